#include "fltk/person_name.h"

#include <FL/Fl_Preferences.H>
#include <FL/fl_ask.H>

#include <vector>

#include "controller/login_name.h"
#include "i18n/translate.h"

namespace {

constexpr const char* kVendor = "checkersdevelopers";
constexpr const char* kApplication = "player";
constexpr const char* kNameKey = "name";
constexpr int kLongestName = 256;

// A name fit for a tag value: one line, no quotes.
std::string plain(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '"' || c == '\n' || c == '\r' || c == '\t') {
            c = c == '"' ? '\'' : ' ';
        }
        out += c;
    }
    return out.substr(0, kLongestName);
}

}  // namespace

// Read when a game is written (saved or copied), which is seldom enough
// for the preferences to be asked each time.
std::string person_name() {
    Fl_Preferences preferences(Fl_Preferences::USER, kVendor, kApplication);
    std::vector<char> value(kLongestName + 1, '\0');
    preferences.get(kNameKey, value.data(), "", static_cast<int>(value.size()));
    const std::string stored = plain(value.data());
    return stored.empty() ? plain(login_full_name()) : stored;
}

void set_person_name(const std::string& name) {
    Fl_Preferences preferences(Fl_Preferences::USER, kVendor, kApplication);
    preferences.set(kNameKey, plain(name).c_str());
    preferences.flush();
}

void ask_person_name() {
    const char* given =
        fl_input("%s", person_name().c_str(), _("Your name in the games you play:"));
    if (given != nullptr) {
        set_person_name(given);
    }
}
