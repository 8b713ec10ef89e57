#include "controller/game_loading.h"

#include <vector>

#include "record/legal_moves.h"
#include "record/notation.h"
#include "record/pdn.h"
#include "rules/rules.h"

namespace {

const char* rulesWord(int rules) {
    return rules == Checkers::RUSSIAN ? "Russian" : "English";
}

std::string plural(int count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

}  // namespace

bool read_pasted_game(const std::string& text, int currentRules, bool humanFirst, GameRecord& out,
                      std::string& error, std::string& note) {
    note.clear();
    std::vector<PdnGame> games;
    if (!parsePdn(text, games, error)) {
        return false;
    }
    if (games.empty()) {
        error = "The text holds no game.";
        return false;
    }
    // The first game that replays; those before it and the faulty ones
    // after it are refused.
    int refused = 0;
    std::string firstError;
    const PdnGame* loaded = nullptr;
    GameRecord record;
    ReplayOutcome outcome;
    for (const PdnGame& game : games) {
        if (!game.error.empty()) {
            ++refused;
            firstError = firstError.empty() ? game.error : firstError;
            continue;
        }
        if (loaded != nullptr) {
            continue;
        }
        outcome = replayByItsRules(game, currentRules, humanFirst, record);
        if (outcome.ok) {
            loaded = &game;
        } else {
            ++refused;
            firstError = firstError.empty() ? outcome.error : firstError;
        }
    }
    if (loaded == nullptr) {
        error = firstError;
        return false;
    }
    record.setResult(GameResult::None);
    out = record;
    if (outcome.rulesGuessed) {
        note = std::string("The game names no GameType and is not legal under ") +
               rulesWord(currentRules) + " rules: it was read by " +
               rulesWord(record.layout().rules) + " rules.";
    }
    if (refused > 0) {
        note += std::string(note.empty() ? "" : "\n") + "Game " + std::to_string(loaded->number) +
                " of the text was read; " + plural(refused, "game") + " of " +
                std::to_string(games.size()) + " could not be read (" + firstError + ").";
    }
    return true;
}

bool replay_on(Checkers& engine, const GameRecord& record) {
    if (!engine.fromString(record.start())) {
        return false;
    }
    const std::vector<Ply>& plies = record.plies();
    for (int i = 0; i < record.cursor(); ++i) {
        const Ply& ply = plies[static_cast<std::size_t>(i)];
        playMove(engine, ply.move, ply.side1);
        if (engine.toString(false) != ply.move.after) {
            return false;
        }
    }
    return engine.toString(false) == record.position();
}
