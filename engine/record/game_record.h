// A game as a list of plies from a start position, with a cursor for Undo and
// Redo, its result, and its PDN text.
#ifndef CHECKERS_ENGINE_GAME_RECORD_H
#define CHECKERS_ENGINE_GAME_RECORD_H

#include <string>
#include <vector>

#include "record/draw_rules.h"
#include "record/game_header.h"
#include "record/notation.h"
#include "record/ply.h"

// NobodyCanMove: neither side has a move; written as a loss of the side to move.
enum class GameResult { None, Side2Won, Side1Won, Draw, NobodyCanMove };

// The tags a written game carries besides those the record knows itself.
struct PdnTags {
    std::string event = "Casual game";
    std::string date;  // "YYYY.MM.DD"; empty writes "????.??.??"
    std::string white = "?";
    std::string black = "?";
};

class GameRecord {
  public:
    // A game of `rules` from the initial position, the first mover as the rules say.
    GameRecord();
    explicit GameRecord(const Layout& layout);
    GameRecord(const Layout& layout, const board::Position& start, bool side1First);

    // Starts afresh: no plies, no result.
    void reset(const Layout& layout, const board::Position& start, bool side1First);
    void reset(const Layout& layout);

    // Adds a ply at the cursor, written in notation against `all`, the legal
    // moves of the position it was played from. Plies after the cursor (kept
    // for Redo) are dropped, and so is a result set for them.
    void add(const LegalMove& move, bool side1, const std::vector<LegalMove>& all);

    // Moves the cursor one ply back or forward; false when there is none.
    bool undo();
    bool redo();
    bool canUndo() const { return cursor_ > 0; }
    bool canRedo() const { return cursor_ < static_cast<int>(plies_.size()); }
    // Keeps the first `plies` plies, the cursor after them; a result set for
    // a later ply goes with them.
    void truncate(int plies);

    const Layout& layout() const { return layout_; }
    const board::Position& start() const { return start_; }
    bool side1First() const { return side1First_; }
    // Whether the game began from the initial position.
    bool fromInitial() const;

    // Every ply, those after the cursor included.
    const std::vector<Ply>& plies() const { return plies_; }
    // The number of plies played (the cursor).
    int cursor() const { return cursor_; }
    // The last ply played, or nullptr at the start.
    const Ply* lastPly() const;
    // The position at the cursor and whose turn it is there.
    const board::Position& position() const;
    bool side1ToMove() const;
    // The same after the first `plies` plies (0 to plies().size()).
    const board::Position& positionAfter(int plies) const;
    bool side1ToMoveAfter(int plies) const;

    // The result holds for the position where it is set: Undo hides it, Redo
    // back to that ply shows it again, a new ply before it drops it.
    void setResult(GameResult result, DrawKind reason = DrawKind::None);
    GameResult result() const;
    // The result as PDN writes it: NobodyCanMove is a loss of the side to move.
    GameResult decidedResult() const;
    // The rule of a draw, None otherwise.
    DrawKind resultReason() const;

    // The first draw by the rules within the plies played; kept ply by ply.
    DrawVerdict draw() const { return draws_.firstWithin(cursor_); }

    // The game in PDN up to the cursor: tags, numbered moves, result token;
    // lines under 80 columns.
    std::string toPdn(const PdnTags& tags = {}) const;
    // "1-0", "0-1", "1/2-1/2" or "*".
    std::string resultToken() const;
    // The result that toPdn writes: at the end of a game read, the result
    // written in it; elsewhere the record's own.
    std::string writtenResult() const;

    // The tags, comments and result of a game read from PDN, written back by
    // toPdn; reset clears it. A ply added before the end of the game read
    // drops the comments after it and the written result.
    void setHeader(const GameHeader& header) { header_ = header; }
    const GameHeader& header() const { return header_; }

  private:
    Layout layout_;
    board::Position start_;
    bool side1First_ = true;
    std::vector<Ply> plies_;
    int cursor_ = 0;
    GameResult result_ = GameResult::None;
    DrawKind reason_ = DrawKind::None;
    int resultPly_ = -1;
    GameHeader header_;
    board::GameDraws draws_;  // along plies_
};

#endif
