// How the desktop knows the program's windows: the class name that the
// desktop entry's StartupWMClass matches, the window icon, and the title of
// the message boxes.
#ifndef CHECKERS_UI_WINDOW_IDENTITY_H
#define CHECKERS_UI_WINDOW_IDENTITY_H

class Fl_Window;

// Gives the main window the class name "checkers" (the toolkit's -name
// option still overrides it) and the program's icon, and the message boxes
// the title "Checkers". Call before the window is shown.
void give_window_identity(Fl_Window& window);

#endif
