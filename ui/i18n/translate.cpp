#include "i18n/translate.h"

#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#ifndef CHECKERS_LOCALEDIR
#error "CHECKERS_LOCALEDIR must be defined by the build"
#endif

namespace {

constexpr const char* kDomain = "checkers";

// share/locale beside the directory of the running program (games/ or bin/
// of an install, ui/ of a build tree, where the build puts the catalogue),
// when it exists; else the install's locale directory.
std::string locale_directory() {
    const char* given = std::getenv("CHECKERS_LOCALEDIR");
    if (given != nullptr && *given != '\0') {
        return given;
    }
    char program[4096];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length > 0) {
        std::string path(program, static_cast<std::size_t>(length));
        const std::size_t slash = path.rfind('/');
        if (slash != std::string::npos) {
            path.erase(slash);
            const std::string beside = path + "/../share/locale";
            struct stat found {};
            if (stat(beside.c_str(), &found) == 0 && S_ISDIR(found.st_mode)) {
                return beside;
            }
        }
    }
    return CHECKERS_LOCALEDIR;
}

}  // namespace

void start_translations() {
    std::setlocale(LC_ALL, "");
    // Numbers written and read by the program keep one form in every language.
    std::setlocale(LC_NUMERIC, "C");
    bindtextdomain(kDomain, locale_directory().c_str());
    // The toolkit draws UTF-8 whatever the locale's own character set.
    bind_textdomain_codeset(kDomain, "UTF-8");
    textdomain(kDomain);
}

const char* translate_in_context(const char* context, const char* text) {
    // The catalogue keeps a text with context as "context\004text".
    const std::string key = std::string(context) + '\004' + text;
    const char* found = dcgettext(nullptr, key.c_str(), LC_MESSAGES);
    return found == key.c_str() ? text : found;
}

std::string format_text(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, again);
        out.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(again);
    return out;
}
