// Reading games in PDN as other programs and old collections write them, and
// replaying them through the engine.
#ifndef CHECKERS_ENGINE_PDN_H
#define CHECKERS_ENGINE_PDN_H

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "record/game_record.h"
#include "record/notation.h"
#include "record/reading_error.h"

// The move tokens of a game in one buffer, each after its length: a large
// collection holds one allocation a game rather than one a move. Read in
// order; operator[] walks from the first token.
class MoveTokens {
  public:
    class const_iterator {
      public:
        const_iterator(const std::string& text, std::size_t at) : text_(&text), at_(at) {}
        std::string operator*() const;
        const_iterator& operator++();
        bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

      private:
        const std::string* text_;
        std::size_t at_;  // the length's first byte
    };

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::string operator[](std::size_t index) const;
    void push_back(const std::string& token);
    // Gives back the room kept for growth.
    void shrink_to_fit() { text_.shrink_to_fit(); }
    // Each token, for a caller that wants them apart.
    std::vector<std::string> list() const;
    const_iterator begin() const { return {text_, 0}; }
    const_iterator end() const { return {text_, text_.size()}; }

    bool operator==(const MoveTokens& other) const { return text_ == other.text_; }
    bool operator!=(const MoveTokens& other) const { return !(*this == other); }

  private:
    std::string text_;
    std::uint32_t count_ = 0;
};

// One game as read: its tags and its move tokens, comments, NAGs,
// variations and move numbers removed.
struct PdnGame {
    int number = 0;  // in the text, from 1
    std::vector<std::pair<std::string, std::string>> tags;
    // The tags' values as the text writes them (web-page dashes, spaces and
    // signs kept), for the tags whose value differs from its plain form.
    std::vector<std::pair<std::size_t, std::string>> writtenValues;
    MoveTokens moves;
    // The comments, by the number of move tokens before each.
    std::vector<std::pair<int, std::string>> comments;
    // The NAGs of the moves ($4, or the suffix "??"), by the number of move
    // tokens up to the move each judges.
    std::vector<std::pair<int, int>> nags;
    std::string result;  // the result token after the moves, or the Result tag, or "*"
    // Where the game stands in the text that parsePdn read, as given: from
    // its first tag, comment or move to the start of the next game.
    std::size_t textBegin = 0;
    std::size_t textEnd = 0;
    // A fault of syntax that ended the reading of this game, with its place;
    // empty for a game read whole.
    ReadingError error;

    // The value of a tag (names compare without case), empty when missing.
    std::string tag(const std::string& name) const;
    // The same as the text writes it.
    std::string writtenTag(const std::string& name) const;
};

// The most games and moves that a text is indexed into, in bytes of memory
// for each byte of text (beyond a small allowance): a text of games denser
// than any real collection is refused rather than held at many times its
// size.
constexpr std::size_t kIndexBytesPerTextByte = 10;

// Splits a text into games; each tag section begins one. A text that holds
// only a FEN is one game from that position. A game with a fault of syntax
// is kept with its message (PdnGame::error) and the reading goes on at the
// next tag section. False, with the first game's refusal, when every game
// read has a fault, and when the games would take more memory than
// kIndexBytesPerTextByte allows. Web-page characters (Unicode spaces,
// dashes, a full-width colon, the multiplication sign) and byte-order marks
// anywhere read as their plain counterparts. Time and memory are linear in
// the text's length.
bool parsePdn(const std::string& text, std::vector<PdnGame>& games, ReadingError& error);

// The rules of a game: its GameType tag (25 Russian, 21 English), else
// `fallback`. False with the refusal for a GameType of other rules.
bool gameRules(const PdnGame& game, board::Rules fallback, board::Rules& rules,
               ReadingError& error);

// How far a replay got.
struct ReplayOutcome {
    bool ok = false;
    int plies = 0;           // plies replayed
    int failedPly = 0;       // 1-based ply that could not be replayed, 0 when none
    std::string failedMove;  // its text
    ReadingError error;      // e.g. game 2, move 14: illegal move 22x31
    board::Rules rules = board::Rules::Russian;  // the rules it was replayed by
    bool rulesGuessed = false;  // no GameType, and not legal under the rules tried first
    // When asked for: the engine the game was replayed on, at its last
    // position, its history holding the plies as if played one by one.
    std::unique_ptr<Checkers> engine;
};

// Replays a game through the engine into `record` (started afresh with the
// layout with the game's rules, from its FEN or the initial position). The plies before a
// failure stay in the record; the result token sets the record's result. The
// record's header keeps the game's tags, its comments up to the plies
// replayed and the result written.
// With keepEngine the outcome hands over the engine, so that a game loaded
// to be played on is replayed once.
ReplayOutcome replayGame(const PdnGame& game, const Layout& layout, GameRecord& record,
                         bool keepEngine = false);

// Replays a game by the rules its GameType names. A game that names none
// is replayed by `first` when it is legal under them, else by the other
// rules when it is legal under those (rulesGuessed); when neither fits, the
// outcome under `first`, its refusal noting that no GameType was given.
// Side 1 plays the colour that humanFirst gives it under the rules used.
ReplayOutcome replayByItsRules(const PdnGame& game, board::Rules first, bool humanFirst,
                               GameRecord& record, bool keepEngine = false);

// Reads the first game of a text (PDN or a bare FEN) and replays it. The
// layout's rules are used when the game names none. False with a refusal
// naming the move number and the text of the move; `record` is then untouched.
// The record takes the rules of the game and the layout's colours.
bool readGame(const std::string& text, const Layout& layout, GameRecord& record,
              ReadingError& error);

#endif
