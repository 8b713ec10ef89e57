/*
 * Stores the view settings as short texts under four keys and reads them back through the parsers
 * of view_settings.h. Loading starts from a default StoredView and overwrites a field when its
 * text parses, so a missing or bad entry costs just that one setting.
 */
#include "fltk/preferences.h"

#include <FL/Fl_Preferences.H>

#include <string>

namespace {

constexpr const char* kVendor = "checkersdevelopers";
constexpr const char* kApplication = "checkers";
constexpr const char* kSizeKey = "size";
constexpr const char* kAnimateKey = "animate";
constexpr const char* kFlipKey = "flip";
constexpr const char* kThreadsKey = "threads";

// A missing key yields an empty text, which the parsers refuse. The valid values are at most three
// characters long, so 32 bytes hold them.
std::string text_of(Fl_Preferences& preferences, const char* key) {
    char value[32] = "";
    preferences.get(key, value, "", sizeof value);
    return value;
}

}  // namespace

StoredView load_view_settings() {
    Fl_Preferences preferences(Fl_Preferences::USER, kVendor, kApplication);
    StoredView stored;
    if (const auto size = parse_size_percent(text_of(preferences, kSizeKey))) {
        stored.settings.sizePercent = *size;
        // Tells start_view_settings that no size need be worked out from the screen.
        stored.sizeStored = true;
    }
    if (const auto animate = parse_switch(text_of(preferences, kAnimateKey))) {
        stored.settings.animate = *animate;
    }
    if (const auto flip = parse_switch(text_of(preferences, kFlipKey))) {
        stored.settings.flip = *flip;
    }
    if (const auto threads = parse_threads(text_of(preferences, kThreadsKey))) {
        stored.settings.threads = *threads;
    }
    return stored;
}

void save_view_settings(const ViewSettings& settings) {
    Fl_Preferences preferences(Fl_Preferences::USER, kVendor, kApplication);
    // Entries of other versions or damaged lines go, so that the file holds
    // exactly the settings.
    preferences.clear();
    preferences.set(kSizeKey, std::to_string(settings.sizePercent).c_str());
    preferences.set(kAnimateKey, settings.animate ? "1" : "0");
    preferences.set(kFlipKey, settings.flip ? "1" : "0");
    // 0 means that no count was chosen; leaving the key out lets the next load keep that default.
    if (settings.threads > 0) {
        preferences.set(kThreadsKey, std::to_string(settings.threads).c_str());
    }
    preferences.flush();
}
