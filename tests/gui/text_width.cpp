/*
 * Selects the font first, as fl_measure uses the current one; starting w at 0 turns wrapping off.
 */
#include "text_width.h"

#include <FL/fl_draw.H>

int text_width(const std::string& text, int font, int size) {
    fl_font(font, size);
    int w = 0;
    int h = 0;
    fl_measure(text.c_str(), w, h, 0);
    return w;
}
