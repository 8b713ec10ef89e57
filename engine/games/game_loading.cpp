/*
 * Turns parsed PDN games into a replayed GameRecord: the first one in a text that can be played
 * through, or one picked beforehand. Both readers check the parser's error first, then replay by
 * the rules the game calls for, and hand over the record and the optional engine only once the
 * replay has succeeded. The last function goes the other way, bringing an engine up to an existing
 * record by playing its stored plies.
 */
#include "games/game_loading.h"

#include <vector>

#include "core/board_adapter.h"
#include "record/legal_moves.h"
#include "record/notation.h"
#include "record/pdn.h"
#include "rules/rules.h"

bool read_pasted_game(const std::string& text, int currentRules, bool humanFirst, GameRecord& out,
                      ReadingError& error, LoadNote& note, std::unique_ptr<Checkers>* engine) {
    note = LoadNote();
    std::vector<PdnGame> games;
    if (!parsePdn(text, games, error)) {
        return false;
    }
    if (games.empty()) {
        error = ReadingError();
        error.fault = ReadingFault::TextWithoutGame;
        return false;
    }
    // The first game that replays; those before it and the faulty ones
    // after it are refused.
    int refused = 0;
    ReadingError firstError;
    const PdnGame* loaded = nullptr;
    GameRecord record;
    ReplayOutcome outcome;
    for (const PdnGame& game : games) {
        if (!game.error.empty()) {
            ++refused;
            firstError = firstError.empty() ? game.error : firstError;
            continue;
        }
        // Later games are not replayed, since that would overwrite the record and outcome of the
        // one loaded, but the loop runs on to count those the parser refused. With five games, the
        // first failing its replay, the second loading and the fourth faulty as text, refused ends
        // at 2.
        if (loaded != nullptr) {
            continue;
        }
        outcome = replayByItsRules(game, board::rulesOf(currentRules), humanFirst, record,
                                   engine != nullptr);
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
    out = std::move(record);
    note.rulesGuessed = outcome.rulesGuessed;
    note.currentRules = currentRules;
    note.loadedNumber = loaded->number;
    note.refused = refused;
    note.games = static_cast<int>(games.size());
    note.firstRefusal = firstError;
    if (engine != nullptr) {
        *engine = std::move(outcome.engine);
    }
    return true;
}

bool read_chosen_game(const PdnGame& game, int currentRules, bool humanFirst, GameRecord& out,
                      ReadingError& error, LoadNote& note, std::unique_ptr<Checkers>* engine) {
    note = LoadNote();
    if (!game.error.empty()) {
        error = game.error;
        return false;
    }
    GameRecord record;
    ReplayOutcome outcome =
        replayByItsRules(game, board::rulesOf(currentRules), humanFirst, record, engine != nullptr);
    if (!outcome.ok) {
        error = outcome.error;
        return false;
    }
    record.setResult(GameResult::None);
    out = std::move(record);
    // The counts refused and games keep their zeros here, so the note is empty unless the rules
    // were guessed.
    note.rulesGuessed = outcome.rulesGuessed;
    note.currentRules = currentRules;
    note.loadedNumber = game.number;
    if (engine != nullptr) {
        *engine = std::move(outcome.engine);
    }
    return true;
}

bool replay_on(Checkers& engine, const GameRecord& record) {
    board::toEngine(record.start(), engine);
    const std::vector<Ply>& plies = record.plies();
    // Plies past the cursor are left out: with the cursor at 3 in a record of ten, plies 0 to 2
    // are played.
    for (int i = 0; i < record.cursor(); ++i) {
        const Ply& ply = plies[static_cast<std::size_t>(i)];
        playMove(engine, ply.move, ply.side1);
    }
    return board::fromEngine(engine, record.position().toMove) == record.position();
}
