#include "controller/game_loading.h"

#include <vector>

#include "i18n/translate.h"
#include "record/legal_moves.h"
#include "record/notation.h"
#include "record/pdn.h"

bool read_pasted_game(const std::string& text, int currentRules, bool humanFirst, GameRecord& out,
                      std::string& error) {
    std::vector<PdnGame> games;
    if (!parsePdn(text, games, error)) {
        return false;
    }
    if (games.empty()) {
        error = _("The text holds no game.");
        return false;
    }
    int rules = currentRules;
    if (!gameRules(games.front(), currentRules, rules, error)) {
        return false;
    }
    GameRecord record(layoutFor(rules, humanFirst));
    const ReplayOutcome outcome = replayGame(games.front(), record.layout(), record);
    if (!outcome.ok) {
        error = outcome.error;
        return false;
    }
    record.setResult(GameResult::None);
    out = record;
    return true;
}

bool replay_on(Checkers& engine, const GameRecord& record) {
    record.start().placeOn(engine);
    const std::vector<Ply>& plies = record.plies();
    for (int i = 0; i < record.cursor(); ++i) {
        const Ply& ply = plies[static_cast<std::size_t>(i)];
        playMove(engine, ply.move, ply.side1);
    }
    return Position::of(engine) == record.position();
}
