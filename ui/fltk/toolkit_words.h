// The words that the toolkit itself puts on the buttons of its message boxes.
#ifndef CHECKERS_UI_FLTK_TOOLKIT_WORDS_H
#define CHECKERS_UI_FLTK_TOOLKIT_WORDS_H

// Puts "Yes", "No", "OK", "Cancel" and "Close" into the user's language.
void translate_toolkit_words();

#endif
