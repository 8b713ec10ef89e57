/*
 * Replays PDN games into records and plays a record out on an engine. Both readers work on a local
 * record and copy it to `out` only on success, so a failed read leaves the caller's game alone.
 * They clear `note` first, so it never carries over from an earlier read.
 */
#include "controller/game_loading.h"

#include <vector>

#include "core/board_adapter.h"
#include "i18n/translate.h"
#include "record/legal_moves.h"
#include "record/notation.h"
#include "record/pdn.h"
#include "rules/rules.h"

namespace {

// Says by which rules a game without GameType was read.
const char* rulesGuessedText(int currentRules) {
    // The text names the rules that are not current, since a guess is only reported when the
    // current ones did not fit.
    return currentRules == Checkers::RUSSIAN
               ? _("The game names no GameType and is not legal under Russian rules: it was read "
                   "by English rules.")
               : _("The game names no GameType and is not legal under English rules: it was read "
                   "by Russian rules.");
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
        error = _("The text holds no game.");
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
        // Tested before `loaded`, so unreadable games are still counted after a good one is found.
        // If game 1 is faulty, 2 replays, 3 is faulty and 4 is readable, the note says that game 2
        // was read and 2 games of 4 could not be.
        if (!game.error.empty()) {
            ++refused;
            firstError = firstError.empty() ? game.error : firstError;
            continue;
        }
        // Later games are not replayed, so `record` and `outcome` stay those of the loaded game.
        if (loaded != nullptr) {
            continue;
        }
        outcome = replayByItsRules(game, board::rulesOf(currentRules), humanFirst, record);
        if (outcome.ok) {
            // Points into `games`, which must not change until the note below has used the number.
            loaded = &game;
        } else {
            ++refused;
            // The first message is kept and later ones dropped; it is the error when no game
            // replays, and the reason in brackets when one does.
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
        note = rulesGuessedText(currentRules);
    }
    if (refused > 0) {
        // The newline is put in only when the note on the rules already stands before it.
        note += std::string(note.empty() ? "" : "\n") +
                format_text(
                    ngettext("Game %d of the text was read; %d game of %d could not be read "
                             "(%s).",
                             "Game %d of the text was read; %d games of %d could not be "
                             "read (%s).",
                             static_cast<unsigned long>(refused)),
                    loaded->number, refused, static_cast<int>(games.size()), firstError.c_str());
    }
    return true;
}

bool read_chosen_game(const PdnGame& game, int currentRules, bool humanFirst, GameRecord& out,
                      std::string& error, std::string& note) {
    note.clear();
    // A game that the reader found faulty is refused with that message, before any replay.
    if (!game.error.empty()) {
        error = game.error;
        return false;
    }
    GameRecord record;
    const ReplayOutcome outcome =
        replayByItsRules(game, board::rulesOf(currentRules), humanFirst, record);
    if (!outcome.ok) {
        error = outcome.error;
        return false;
    }
    record.setResult(GameResult::None);
    out = record;
    if (outcome.rulesGuessed) {
        note = rulesGuessedText(currentRules);
    }
    return true;
}

// The engine is changed even when the answer is false: it is left where the plies took it.
bool replay_on(Checkers& engine, const GameRecord& record) {
    record.start().placeOn(engine);
    const std::vector<Ply>& plies = record.plies();
    // Plies beyond the cursor have been undone and are not played.
    for (int i = 0; i < record.cursor(); ++i) {
        const Ply& ply = plies[static_cast<std::size_t>(i)];
        playMove(engine, ply.move, ply.side1);
    }
    return Position::of(engine) == record.position();
}
