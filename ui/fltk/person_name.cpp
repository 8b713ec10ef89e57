#include "fltk/person_name.h"

#include <FL/Fl_Preferences.H>
#include <FL/fl_ask.H>

#include <optional>
#include <vector>

#include "controller/login_name.h"
#include "controller/player_name.h"
#include "fltk/message_box.h"
#include "i18n/translate.h"

namespace {

constexpr const char* kVendor = "checkersdevelopers";
constexpr const char* kApplication = "player";
constexpr const char* kNameKey = "name";

// Read once: the name is asked for at every change of the game.
std::optional<std::string> known;

}  // namespace

std::string person_name() {
    if (known) {
        return *known;
    }
    Fl_Preferences preferences(Fl_Preferences::USER, kVendor, kApplication);
    std::vector<char> value(kLongestPlayerName + 1, '\0');
    preferences.get(kNameKey, value.data(), "", static_cast<int>(value.size()));
    const std::string stored = fit_player_name(value.data());
    known = stored.empty() ? fit_player_name(login_full_name()) : stored;
    return *known;
}

void set_person_name(const std::string& name) {
    Fl_Preferences preferences(Fl_Preferences::USER, kVendor, kApplication);
    preferences.set(kNameKey, fit_player_name(name).c_str());
    preferences.flush();
    known.reset();
}

void ask_person_name() {
    const char* given = ask_text(_("Your name in the games you play:"), person_name().c_str());
    if (given != nullptr) {
        set_person_name(given);
    }
}
