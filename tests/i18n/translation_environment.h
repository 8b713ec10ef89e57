// Runs a test in Russian, with the catalogue of this build tree, and puts the
// program's English back afterwards.
#ifndef CHECKERS_TESTS_I18N_TRANSLATION_ENVIRONMENT_H
#define CHECKERS_TESTS_I18N_TRANSLATION_ENVIRONMENT_H

#include <clocale>
#include <cstdlib>

#include "i18n/translate.h"

#ifndef CHECKERS_BUILD_LOCALEDIR
#error "CHECKERS_BUILD_LOCALEDIR must name the build tree's locale directory"
#endif

inline void speak_russian() {
    setenv("LANGUAGE", "ru", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("CHECKERS_LOCALEDIR", CHECKERS_BUILD_LOCALEDIR, 1);
    start_translations();
}

inline void speak_english() {
    std::setlocale(LC_ALL, "C");
}

#endif
