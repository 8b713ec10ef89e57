#include "controller/engine_texts.h"

#include <regex>
#include <vector>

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

// A draw rule that counts moves, in words with that number
// (board::drawMoves); the English words are the plural filled with it.
struct CountedReason {
    board::DrawKind kind;
    const char* one;
    const char* many;
};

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

// One part of a reader's message (they are joined by ": "), with the texts
// it quotes or counts as %s in the order they stand.
struct MessagePart {
    std::regex english;
    const char* msgid;
};

const std::vector<MessagePart>& message_parts() {
    static const std::vector<MessagePart> parts = {
        {std::regex("game (\\d+), line (\\d+)"), N_("game %s, line %s")},
        {std::regex("game (\\d+), move (\\d+)"), N_("game %s, move %s")},
        {std::regex("game (\\d+)"), N_("game %s")},
        {std::regex("unexpected '(.)'"), N_("unexpected '%s'")},
        {std::regex("a comment is not closed"), N_("a comment is not closed")},
        {std::regex("a variation is not closed"), N_("a variation is not closed")},
        {std::regex("a tag needs a name and a quoted value"),
         N_("a tag needs a name and a quoted value")},
        {std::regex("the tag (\\S+) is not closed"), N_("the tag %s is not closed")},
        {std::regex("GameType (.*) is neither Russian \\(25\\) nor English \\(21\\) draughts"),
         N_("GameType %s is neither Russian (25) nor English (21) draughts")},
        {std::regex("FEN \"(.*)\""), N_("FEN \"%s\"")},
        {std::regex("the side to move must be W or B"), N_("the side to move must be W or B")},
        {std::regex("unexpected field \"(.*)\""), N_("unexpected field \"%s\"")},
        {std::regex("bad range \"(.*)\""), N_("bad range \"%s\"")},
        {std::regex("bad square \"(.*)\""), N_("bad square \"%s\"")},
        {std::regex("square (\\d+) given twice"), N_("square %s given twice")},
        {std::regex("a man on its crowning row at (\\d+)"), N_("a man on its crowning row at %s")},
        {std::regex("White has (\\d+) pieces, more than the 12 a side starts with"),
         N_("White has %s pieces, more than the 12 a side starts with")},
        {std::regex("Black has (\\d+) pieces, more than the 12 a side starts with"),
         N_("Black has %s pieces, more than the 12 a side starts with")},
        {std::regex("the game is already over at (\\S+)"), N_("the game is already over at %s")},
        {std::regex("illegal move (\\S+)"), N_("illegal move %s")},
        {std::regex("no game found"), N_("no game found")},
    };
    return parts;
}

std::string part_text(const std::string& part) {
    for (const MessagePart& known : message_parts()) {
        std::smatch found;
        if (std::regex_match(part, found, known.english)) {
            const std::string first = found.size() > 1 ? found[1].str() : "";
            const std::string second = found.size() > 2 ? found[2].str() : "";
            return format_text(gettext(known.msgid), first.c_str(), second.c_str());
        }
    }
    return part;
}

// The parts of a message, split at each ": " outside double quotes (a FEN
// quoted in it may hold one).
std::vector<std::string> parts_of(const std::string& message) {
    std::vector<std::string> parts(1);
    bool quoted = false;
    for (std::size_t i = 0; i < message.size(); ++i) {
        const char c = message[i];
        if (c == '"') {
            quoted = !quoted;
        }
        if (!quoted && c == ':' && i + 1 < message.size() && message[i + 1] == ' ') {
            parts.emplace_back();
            ++i;
            continue;
        }
        parts.back() += c;
    }
    return parts;
}

}  // namespace

const char* level_status_name(int index) {
    return gettext(level_words(index).status);
}

const char* level_dialog_name(int index) {
    return gettext(level_words(index).dialog);
}

std::string draw_reason_text(board::DrawKind reason) {
    if (reason == board::DrawKind::Repetition) {
        return _("threefold repetition");
    }
    for (const CountedReason& counted : kCountedReasons) {
        if (reason == counted.kind) {
            const int moves = board::drawMoves(reason);
            return format_text(ngettext(counted.one, counted.many, moves), moves);
        }
    }
    return "";
}

std::string reading_error_text(const std::string& error) {
    const std::vector<std::string> parts = parts_of(error);
    std::string out = part_text(parts.front());
    for (std::size_t i = 1; i < parts.size(); ++i) {
        out += ": " + part_text(parts[i]);
    }
    return out;
}
