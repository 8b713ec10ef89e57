/*
 * Converts lengths between the 100 % layout and the current size, using one percentage shared by
 * the whole program.
 */
#include "fltk/scale.h"

namespace {

int percent = 100;

}  // namespace

int scale_percent() {
    return percent;
}

void set_scale_percent(int value) {
    percent = value;
}

int scaled(int pixels) {
    const int product = pixels * percent;
    // Halves round away from zero on both sides: at 150 %, 5 gives 8 and -5 gives -8.
    return product >= 0 ? (product + 50) / 100 : -((-product + 50) / 100);
}

int unscaled(int pixels) {
    // Division would round a small negative place to 0, which is on the board.
    if (pixels < 0) {
        return -1;
    }
    return pixels * 100 / percent;
}
