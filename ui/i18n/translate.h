// The program's texts through GNU gettext, in the domain "checkers". Shared
// by the controller, the command line and the FLTK front end; no toolkit.
//
//   _("text")             the text in the user's language
//   N_("text")            marks a text for the catalogue, translated later
//   C_("ctx", "text")     a text whose translation depends on where it stands
//   NC_("ctx", "text")    marks such a text, translated later by C_
//   NP_("one", "many")    marks a plural pair, translated later by ngettext
//   ngettext(one, many, n) a text that agrees with the number n
#ifndef CHECKERS_UI_I18N_TRANSLATE_H
#define CHECKERS_UI_I18N_TRANSLATE_H

#include <libintl.h>

#include <string>

#define _(text) gettext(text)
#define N_(text) text
#define C_(context, text) translate_in_context(context, text)
#define NC_(context, text) text
#define NP_(one, many) one, many

// Reads the user's locale from the environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) and opens the catalogue: from the directory named in
// CHECKERS_LOCALEDIR when it is set, else from share/locale beside the
// program's directory (an install under any prefix, or the build tree), else
// from the configured install's locale directory. Numbers stay in the C
// locale's form.
void start_translations();

// The translation of text in a context, or text itself when there is none.
const char* translate_in_context(const char* context, const char* text);

// printf into a string; the format usually comes from the catalogue.
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

#endif
