/*
 * Keeps the solved problems as one text for the Russian rules and one for the English, which
 * ProblemProgress writes and parses. Saving clears the entries and writes both texts again, so the
 * progress passed in must hold both sets of rules, not just the one being played.
 */
#include "fltk/problem_preferences.h"

#include <FL/Fl_Preferences.H>

#include <string>
#include <vector>

namespace {

constexpr const char* kVendor = "checkersdevelopers";
constexpr const char* kApplication = "checkers-problems";
constexpr const char* kRussianKey = "russian";
constexpr const char* kEnglishKey = "english";

// The value's length is asked first, as the text has no fixed size. No value, or one above
// 1000000, gives an empty text; the extra byte holds the closing zero.
std::string text_of(Fl_Preferences& preferences, const char* key) {
    const int size = preferences.size(key);
    if (size <= 0 || size > 1000000) {
        return {};
    }
    std::vector<char> value(static_cast<std::size_t>(size) + 1, '\0');
    preferences.get(key, value.data(), "", size + 1);
    return value.data();
}

}  // namespace

ProblemProgress load_problem_progress() {
    Fl_Preferences preferences(Fl_Preferences::USER, kVendor, kApplication);
    ProblemProgress progress;
    progress.read(board::Rules::Russian, text_of(preferences, kRussianKey));
    progress.read(board::Rules::English, text_of(preferences, kEnglishKey));
    return progress;
}

void save_problem_progress(const ProblemProgress& progress) {
    Fl_Preferences preferences(Fl_Preferences::USER, kVendor, kApplication);
    preferences.clear();
    preferences.set(kRussianKey, progress.text(board::Rules::Russian).c_str());
    preferences.set(kEnglishKey, progress.text(board::Rules::English).c_str());
    preferences.flush();
}
