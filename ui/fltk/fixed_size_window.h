// A double-buffered window whose size only the program changes. Every resize
// keeps the size it was given and takes only the position: -geometry and the
// window manager can place the window but not stretch it, and the X window
// is never made at any other size.
#ifndef CHECKERS_UI_FIXED_SIZE_WINDOW_H
#define CHECKERS_UI_FIXED_SIZE_WINDOW_H

#include <FL/Fl_Double_Window.H>

class FixedSizeWindow : public Fl_Double_Window {
  public:
    FixedSizeWindow(int width, int height, const char* title)
        : Fl_Double_Window(width, height, title), width_(width), height_(height) {
        size_range(width, height, width, height);
    }

    void resize(int x, int y, int, int) override {
        Fl_Double_Window::resize(x, y, width_, height_);
    }

    // Another fixed size, where the window stands; the caller places the children.
    void set_fixed_size(int width, int height) {
        width_ = width;
        height_ = height;
        size_range(width, height, width, height);
        Fl_Double_Window::resize(x(), y(), width, height);
    }

  private:
    int width_;
    int height_;
};

#endif
