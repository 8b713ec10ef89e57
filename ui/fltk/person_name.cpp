/*
 * Keeps the person's name in the user's FLTK preferences; the dialog saves through
 * set_person_name, and names are fitted both when stored and when read.
 */
#include "fltk/person_name.h"

#include <FL/Fl_Preferences.H>
#include <FL/fl_ask.H>

#include <vector>

#include "controller/login_name.h"
#include "controller/player_name.h"
#include "fltk/message_box.h"
#include "i18n/translate.h"

namespace {

constexpr const char* kVendor = "checkersdevelopers";
constexpr const char* kApplication = "player";
constexpr const char* kNameKey = "name";

}  // namespace

// Read when a game is written (saved or copied), which is seldom enough
// for the preferences to be asked each time.
std::string person_name() {
    Fl_Preferences preferences(Fl_Preferences::USER, kVendor, kApplication);
    // One byte more than the longest name, for the terminating zero.
    std::vector<char> value(kLongestPlayerName + 1, '\0');
    preferences.get(kNameKey, value.data(), "", static_cast<int>(value.size()));
    const std::string stored = fit_player_name(value.data());
    // When nothing is stored, or nothing remains after fitting, the login's name stands in.
    return stored.empty() ? fit_player_name(login_full_name()) : stored;
}

void set_person_name(const std::string& name) {
    Fl_Preferences preferences(Fl_Preferences::USER, kVendor, kApplication);
    preferences.set(kNameKey, fit_player_name(name).c_str());
    preferences.flush();
}

void ask_person_name() {
    const char* given = ask_text(_("Your name in the games you play:"), person_name().c_str());
    // Null means the dialog was cancelled, so the stored name stays untouched.
    if (given != nullptr) {
        set_person_name(given);
    }
}
