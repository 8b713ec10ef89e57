/*
 * Puts the strong search's moves into the game record's terms and reads the level names of both
 * searches. recordMoves lists the legal moves of a position through a new engine, and
 * variationText calls it before each move of a line to find that move and write it.
 * parsePlayerLevel tries the classic levels first and the strong ones after them.
 */
#include "bench/strong_play.h"

#include <cctype>

#include "core/board_adapter.h"
#include "core/levels.h"
#include "rules/rules.h"
#include "strong/levels.h"

std::vector<LegalMove> recordMoves(const board::Position& position, board::Rules rules) {
    auto engine = makeEngine(rules);
    // A position the engine does not take gives an empty list, which a caller cannot tell from a
    // side without moves.
    if (!board::toEngine(position, *engine)) {
        return {};
    }
    return legalMoves(*engine, position.toMove == board::kSide1);
}

std::string variationText(const board::Position& start, board::Rules rules,
                          const std::vector<board::Move>& pv, const Layout& layout) {
    std::string text;
    board::Position p = start;
    for (const board::Move& move : pv) {
        const std::vector<LegalMove> all = recordMoves(p, rules);
        const int index = findRecordMove(all, p, move);
        if (index < 0) {
            break;  // a table move that does not belong here ends the line
        }
        if (!text.empty()) {
            text += ' ';
        }
        text += moveText(all[static_cast<std::size_t>(index)], all, layout);
        // The position advances only after the text is written, because the list and the notation
        // belong to the position before the move.
        p = board::afterMove(p, move);
    }
    return text;
}

namespace {

std::string lowerCase(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

bool parsePlayerLevel(const std::string& text, PlayerLevel& level) {
    const std::string name = lowerCase(text);
    for (const Level& classic : kLevels) {
        if (name == lowerCase(classic.statusName)) {
            level = PlayerLevel{classic.statusName, false, classic.skill, 0};
            return true;
        }
    }
    if (const strong::StrongLevel* found = strong::findStrongLevel(text)) {
        level = PlayerLevel{found->statusName, true, 0, found->budgetMs, found->contempt};
        return true;
    }
    return false;
}
