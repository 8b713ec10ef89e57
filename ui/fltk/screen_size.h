// The window size that suits the screen the display shows: from Xft.dpi in
// the X resource database, else from the screen's physical size, and never
// larger than the screen holds.
#ifndef CHECKERS_UI_SCREEN_SIZE_H
#define CHECKERS_UI_SCREEN_SIZE_H

// One of kViewSizes; the display must be open.
int size_for_screen();

#endif
