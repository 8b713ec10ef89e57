// The computer's side of a game. At the levels of core/levels.h it replies
// at once, its search playing on the game's own engine (the quick form). At
// the strong levels the strong search looks for the reply on a worker thread
// while the window stays live, and the reply is taken once it is there (the
// worker form). The player knows nothing of whose turn it is: the controller
// asks it for a reply when one is due.
#ifndef CHECKERS_UI_CONTROLLER_COMPUTER_PLAYER_H
#define CHECKERS_UI_CONTROLLER_COMPUTER_PLAYER_H

#include <memory>
#include <optional>
#include <vector>

#include "controller/game_moment.h"
#include "core/checkers.h"
#include "record/game_record.h"
#include "record/legal_moves.h"

class ReplyThinker;

class ComputerPlayer {
  public:
    ComputerPlayer();
    ~ComputerPlayer();
    ComputerPlayer(const ComputerPlayer&) = delete;
    ComputerPlayer& operator=(const ComputerPlayer&) = delete;

    // The strong level, an index of strong::kStrongLevels, or -1 when the
    // level is one of core/levels.h.
    int strong_level() const { return strongLevel_; }
    bool strong() const;
    void set_strong_level(int level) { strongLevel_ = level; }
    // The strong levels' thinking time of a move in ms: the one set, else
    // the level's own.
    int budget_ms() const;
    // 0 for the level's own.
    void set_budget_ms(int budgetMs) { budgetMs_ = budgetMs; }
    // What a draw costs the strong level in its replies (its own; 0 for the
    // others). The hint, the person's advice, takes none.
    int contempt() const;
    // The threads of the strong levels' search, 1 or more.
    int threads() const { return threads_; }
    void set_threads(int threads) { threads_ = threads < 1 ? 1 : threads; }
    // Whether the strong levels' replies come from the opening book where it
    // has the position (on at first).
    void set_book(bool on) { book_ = on; }
    // The eight levels by one index: 0 to 5 the six of core/levels.h at
    // `skill`, then the strong ones.
    int level_index(Checkers::GameSkill skill) const;
    // Takes the level of an index (one that is none means the first level)
    // and gives the skill the engine plays it at.
    Checkers::GameSkill set_level_index(int index);

    // The quick form: side 2's search move played on `game`, and the move
    // among `moves` (side 2's legal moves before it) that leads there; none
    // when the engine made a move that the list lacks.
    static std::optional<LegalMove> reply_now(Checkers& game, const std::vector<LegalMove>& moves);

    // The worker form. Starts the search for side 2's reply where `record`
    // stands, the moment `asked`; `moves` are side 2's legal moves there.
    void think(const GameRecord& record, std::vector<LegalMove> moves, const GameMoment& asked);
    // A search started whose reply has not been taken or dropped.
    bool thinking() const;
    bool thinking_at(const GameMoment& moment) const;
    // The worker has finished: take() has the reply.
    bool ready() const;
    // The last depth completed, 0 before the first.
    int depth() const;
    // Ends the search and drops its reply.
    void stop();
    // The finished search's move, one of the moves given to think(); false
    // when it found none. asked_at() tells the moment it was asked for.
    bool take(LegalMove& reply);
    const GameMoment& asked_at() const { return thinkingFor_; }

    // Pondering, at Champion: after its reply the search goes on, without a
    // limit, on the position after the person's expected answer (the second
    // move of the reply's line). When the person plays that answer, think()
    // takes the search over with the move's budget from then on; any other
    // move starts afresh. A hint, stop() and every new search end it.
    bool ponders() const;
    // Starts it where `record` stands, the person to move after the reply
    // just taken; nothing when the reply's line has no answer.
    void ponder(const GameRecord& record);
    bool pondering() const;
    void stop_pondering();
    // The position pondered on, while pondering; and how many replies have
    // been found where the computer pondered.
    board::Position pondered_position() const;
    int ponder_hits() const { return ponderHits_; }

    // The move the player would choose for `side1` (or side 2) where the
    // game stands: the engine's search at `skill` on a copy of `game`, or at
    // a strong level the strong search for at most `limitMs`. False when it
    // found none.
    bool hint(Checkers& game, const GameRecord& record, bool side1, Checkers::GameSkill skill,
              int limitMs, LegalMove& move);

  private:
    bool strong_hint(const GameRecord& record, bool side1, const std::vector<LegalMove>& moves,
                     int limitMs, LegalMove& move);
    ReplyThinker& thinker();

    int strongLevel_ = -1;
    int budgetMs_ = 0;
    int threads_ = 1;
    bool book_ = true;
    // Made at the first search of a strong level.
    std::unique_ptr<ReplyThinker> thinker_;
    GameMoment thinkingFor_{};
    int ponderHits_ = 0;
};

#endif
