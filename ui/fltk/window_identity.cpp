/*
 * Sets the window's class and icons, and the default title of FLTK's message boxes.
 */
#include "fltk/window_identity.h"

#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

#include "assets/icon/checkers_16.xpm"
#include "assets/icon/checkers_32.xpm"
#include "assets/icon/checkers_48.xpm"
#include "assets/icon/checkers_64.xpm"
#include "i18n/translate.h"

namespace {

// The window keeps copies of the icons it is given.
void set_icons(Fl_Window& window) {
    const Fl_Pixmap pixmap16(checkers_16), pixmap32(checkers_32), pixmap48(checkers_48),
        pixmap64(checkers_64);
    const Fl_RGB_Image icon16(&pixmap16), icon32(&pixmap32), icon48(&pixmap48), icon64(&pixmap64);
    // Offers four sizes so that the desktop can take a near one instead of scaling a single
    // picture.
    const Fl_RGB_Image* icons[] = {&icon16, &icon32, &icon48, &icon64};
    window.icons(icons, sizeof icons / sizeof icons[0]);
}

}  // namespace

void give_window_identity(Fl_Window& window) {
    window.xclass("checkers");
    set_icons(window);
    // Applies to message boxes in general, not to this window, and is translated once here, so
    // translations must already be started.
    fl_message_title_default(_("Checkers"));
}
