#include "controller/engine_texts.h"

#include "core/levels.h"
#include "i18n/translate.h"

namespace {

struct LevelWords {
    const char* status;
    const char* dialog;
};

// In the order of the engine's levels, then the strong search's.
constexpr LevelWords kLevelWords[kAllLevelCount] = {
    {N_("Beginner"), N_("BEGINNER")},       {N_("Novice"), N_("NOVICE")},
    {N_("Average"), N_("AVERAGE")},         {N_("Good"), N_("GOOD")},
    {N_("Expert"), N_("EXPERT")},           {N_("Master"), N_("MASTER")},
    {N_("Grandmaster"), N_("GRANDMASTER")}, {N_("Champion"), N_("CHAMPION")},
};

const LevelWords& level_words(int index) {
    return kLevelWords[index >= 0 && index < kAllLevelCount ? index : 0];
}

// A draw reason with the number of moves it counts; the English text is the
// plural form filled with that number.
struct CountedReason {
    const char* english;
    const char* one;
    const char* many;
    int moves;
};

const CountedReason kCountedReasons[] = {
    {"40 moves without a man move or capture",
     NP_("%d move without a man move or capture", "%d moves without a man move or capture"), 40},
    {"15 moves with kings only", NP_("%d move with kings only", "%d moves with kings only"), 15},
    {"three kings against lone king not won in 15 moves",
     NP_("three kings against lone king not won in %d move",
         "three kings against lone king not won in %d moves"),
     15},
    {"lone king on the long diagonal not won in 5 moves",
     NP_("lone king on the long diagonal not won in %d move",
         "lone king on the long diagonal not won in %d moves"),
     5},
    {"a lone king against too little to win in 5 moves",
     NP_("a lone king against too little to win in %d move",
         "a lone king against too little to win in %d moves"),
     5},
    {"30 moves in a 4 or 5 piece king ending",
     NP_("%d move in a 4 or 5 piece king ending", "%d moves in a 4 or 5 piece king ending"), 30},
    {"60 moves in a 6 or 7 piece king ending",
     NP_("%d move in a 6 or 7 piece king ending", "%d moves in a 6 or 7 piece king ending"), 60},
};

}  // namespace

const char* level_status_name(int index) {
    return gettext(level_words(index).status);
}

const char* level_dialog_name(int index) {
    return gettext(level_words(index).dialog);
}

std::string draw_reason_text(const std::string& reason) {
    if (reason == "threefold repetition") {
        return _("threefold repetition");
    }
    for (const CountedReason& counted : kCountedReasons) {
        if (reason == counted.english) {
            return format_text(ngettext(counted.one, counted.many, counted.moves), counted.moves);
        }
    }
    return reason;
}
