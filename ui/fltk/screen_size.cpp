/*
 * Works out a resolution for the X screen and turns it into a view size that fits; without a known
 * resolution it aims at 100 %.
 */
#include "fltk/screen_size.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <optional>

#include "controller/window_geometry.h"
#include "fltk/view_settings.h"

namespace {

std::optional<double> screen_dpi() {
    if (const char* resources = XResourceManagerString(fl_display)) {
        if (const auto dpi = xft_dpi(resources)) {
            return dpi;
        }
    }
    const int screen = DefaultScreen(fl_display);
    const int millimetres = DisplayWidthMM(fl_display, screen);
    if (millimetres <= 0) {
        return std::nullopt;
    }
    // 25.4 mm make an inch: 1920 pixels over 508 mm give 96 dots per inch. The check above keeps a
    // width of 0 from being divided by.
    return DisplayWidth(fl_display, screen) * 25.4 / millimetres;
}

}  // namespace

int size_for_screen() {
    const auto dpi = screen_dpi();
    const int wanted = dpi ? size_for_dpi(*dpi) : 100;
    return largest_fitting_size(wanted, geometry::kWindowWidth, geometry::kWindowHeight, Fl::w(),
                                Fl::h());
}
