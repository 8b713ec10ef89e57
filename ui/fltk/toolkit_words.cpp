/*
 * Points FLTK's global message-box labels at translations, so the catalogue must already be open.
 */
#include "fltk/toolkit_words.h"

#include <FL/fl_ask.H>

#include "i18n/translate.h"

void translate_toolkit_words() {
    fl_yes = C_("button", "Yes");
    fl_no = C_("button", "No");
    fl_ok = C_("button", "OK");
    fl_cancel = C_("button", "Cancel");
    fl_close = C_("button", "Close");
}
