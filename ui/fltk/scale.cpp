#include "fltk/scale.h"

#include "fltk/main_window.h"

int scale_percent() {
    // The size of the view in use; 100 % before the window is made.
    const MainWindow* window = main_window();
    const int percent = window != nullptr ? window->view().sizePercent : 100;
    return percent > 0 ? percent : 100;
}

int scaled(int pixels) {
    const int product = pixels * scale_percent();
    return product >= 0 ? (product + 50) / 100 : -((-product + 50) / 100);
}

int unscaled(int pixels) {
    if (pixels < 0) {
        return -1;
    }
    return pixels * 100 / scale_percent();
}
