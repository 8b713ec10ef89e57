// The width of a text as the toolkit draws it. Apart from the test, because
// the toolkit's drawing header brings in the X headers, whose macros clash
// with test and game names.
#ifndef CHECKERS_TESTS_GUI_TEXT_WIDTH_H
#define CHECKERS_TESTS_GUI_TEXT_WIDTH_H

#include <string>

// In pixels, measured by fl_measure without symbols; font is an Fl_Font.
int text_width(const std::string& text, int font, int size);

#endif
