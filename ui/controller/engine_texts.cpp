/*
 * Maps level indexes and draw kinds to English keys in constant tables and translates them when
 * asked. N_ and NP_ only mark the strings for extraction; the gettext and ngettext calls do the
 * lookup, so the answer follows the language in force at the call.
 */
#include "controller/engine_texts.h"

#include "core/levels.h"
#include "i18n/translate.h"

namespace {

// Each form is a whole key of its own, so a translation words the dialog's capitals separately
// instead of having them made from the status name.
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

// Both bounds are tested before the table is read, so -1 and kAllLevelCount give entry 0 instead
// of reading outside it.
const LevelWords& level_words(int index) {
    return kLevelWords[index >= 0 && index < kAllLevelCount ? index : 0];
}

// A draw rule that counts moves, in words with that number
// (board::drawMoves); the English words are the plural filled with it.
struct CountedReason {
    board::DrawKind kind;
    const char* one;
    const char* many;
};

// A counted draw kind needs a row here: without one, draw_reason_text finds no match and gives an
// empty text. Both forms of a row keep the %d that the count fills.
const CountedReason kCountedReasons[] = {
    {board::DrawKind::QuietMoves,
     NP_("%d move without a man move or capture", "%d moves without a man move or capture")},
    {board::DrawKind::KingMoves, NP_("%d move with kings only", "%d moves with kings only")},
    {board::DrawKind::ThreeKingsAgainstOne,
     NP_("three kings against lone king not won in %d move",
         "three kings against lone king not won in %d moves")},
    {board::DrawKind::MainRoad, NP_("lone king on the long diagonal not won in %d move",
                                    "lone king on the long diagonal not won in %d moves")},
    {board::DrawKind::TooLittleToWin, NP_("a lone king against too little to win in %d move",
                                          "a lone king against too little to win in %d moves")},
    {board::DrawKind::SmallKingEnding,
     NP_("%d move in a 4 or 5 piece king ending", "%d moves in a 4 or 5 piece king ending")},
    {board::DrawKind::LargeKingEnding,
     NP_("%d move in a 6 or 7 piece king ending", "%d moves in a 6 or 7 piece king ending")},
};

}  // namespace

const char* level_status_name(int index) {
    return gettext(level_words(index).status);
}

const char* level_dialog_name(int index) {
    return gettext(level_words(index).dialog);
}

std::string draw_reason_text(board::DrawKind reason) {
    // Handled apart from the table because its words hold no count to fill in.
    if (reason == board::DrawKind::Repetition) {
        return _("threefold repetition");
    }
    for (const CountedReason& counted : kCountedReasons) {
        if (reason == counted.kind) {
            // The same number picks the plural form and fills the %d, so the two cannot disagree:
            // in English 1 takes `one` and 15 takes `many`.
            const int moves = board::drawMoves(reason);
            return format_text(ngettext(counted.one, counted.many, moves), moves);
        }
    }
    return "";
}
