// Arbitrary bytes as a pasted or collected PDN text. Every game the reader
// finds is replayed under both rules as checkers-bench replay does; the
// position reached round-trips through FEN, the record's own PDN reads back
// as the same game with the same draw verdict and NAGs, and the text pasted
// into the controller either leaves the board as it was or loads a game that
// Undo and Redo take all the way back and forth.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "controller/checkers_board.h"
#include "core/board_adapter.h"
#include "record/fen.h"
#include "record/game_record.h"
#include "record/pdn.h"
#include "record/record_text.h"
#include "rules/rules.h"
#include "support/test_support.h"

namespace {

// Parses the input, replays up to its first six games under each rule set into a fresh record, and
// then hands the same raw text to a board controller. Replayed records go to checkRecord, which
// compares a record with what its own FEN and PDN text read back as; pasteIntoTheController
// compares snapshots of the board taken around loading, undoing and redoing. A broken expectation
// ends in fault, which aborts the process, so each check can rely on the ones before it.
class Board : public CheckersBoard {
  public:
    void set_checkers() override { std::srand(1); }
};

[[noreturn]] void fault(const std::string& what, const std::string& text) {
    std::fprintf(stderr, "fuzz_pdn_reader: %s\n  text: \"%s\"\n", what.c_str(),
                 printable(text.substr(0, 2000)).c_str());
    std::abort();
}

void check(bool holds, const std::string& what, const std::string& text) {
    if (!holds) {
        fault(what, text);
    }
}

// Stops at the cursor, so plies that were undone but can still be redone are left out.
std::vector<std::string> texts(const GameRecord& record) {
    std::vector<std::string> out;
    for (int p = 0; p < record.cursor(); ++p) {
        out.push_back(record.plies()[static_cast<std::size_t>(p)].text);
    }
    return out;
}

void checkRecord(const GameRecord& record, const ReplayOutcome& outcome, const std::string& text) {
    check(outcome.plies == record.cursor(), "plies replayed differ from the record's", text);
    // A replay that stopped early still leaves a record to check: with 12 plies replayed,
    // failedPly must be 13, or 0 when no ply failed.
    check(outcome.failedPly == 0 || outcome.failedPly == outcome.plies + 1,
          "the failed ply is not the one after those replayed", text);
    FenPosition back;
    std::string error;
    const std::string fen =
        toFen(board::toText(record.position()), record.side1ToMove(), record.layout());
    check(fromFen(fen, record.layout(), back, error), "the FEN of a reached position: " + error,
          text);
    check(back.position == board::toText(record.position()) &&
              back.side1ToMove == record.side1ToMove(),
          "the FEN does not round-trip: " + fen, text);

    GameRecord read;
    ReadingError refusal;
    check(readGame(record.toPdn(), record.layout(), read, refusal),
          "the record's own PDN does not read back: " + describe(refusal), text);
    check(texts(read) == texts(record) && read.position() == record.position(),
          "the record's own PDN reads back as another game", text);
    check(read.header().nags == record.header().nags, "the NAGs changed on reading back", text);
    const DrawVerdict a = record.draw();
    const DrawVerdict b = read.draw();
    check(a.found() == b.found() && a.ply == b.ply && a.kind == b.kind,
          "the draw verdict changed on reading back", text);
}

// Holds copies, so a snapshot stays as it was while the board moves on. The position comes from
// the engine and the moves from the record, so a change in either one shows.
struct BoardState {
    std::string position;
    std::vector<std::string> moves;
    int rules;
    bool twoPlayer;
    bool gameOver;
    bool operator==(const BoardState& o) const {
        return position == o.position && moves == o.moves && rules == o.rules &&
               twoPlayer == o.twoPlayer && gameOver == o.gameOver;
    }
};

BoardState stateOf(const CheckersBoard& board) {
    return {board.game->toString(false), texts(board.record()), board.rules, board.twoPlayer,
            board.gameOver()};
}

void pasteIntoTheController(const std::string& text) {
    // Seeded again for each input, so that numbers drawn from std::rand do not depend on the
    // inputs run earlier in the same process.
    std::srand(1);
    Board board;
    board.new_game(false);
    const BoardState before = stateOf(board);
    ReadingError error;
    LoadNote note;
    if (!board.load_game(text, error, note)) {
        check(!error.empty(), "a refused paste without a message", text);
        check(stateOf(board) == before, "a refused paste changed the board", text);
        return;
    }
    // The board keeps the game both as a record and as an engine position, and loading must leave
    // the two with the same pieces.
    check(testing_support::piecesOf(board.record().position()) ==
              testing_support::piecesOf(*board.game),
          "the loaded record and the engine disagree", text);
    const BoardState loaded = stateOf(board);
    const int plies = board.record().cursor();
    // The count bounds the loop: after 40 plies, 40 calls must be enough, and an undo that does
    // nothing fails the check below instead of looping forever. The cursor test ends it sooner if
    // one call takes back several plies.
    for (int k = 0; k < plies && board.record().cursor() > 0; ++k) {
        board.undo();
    }
    check(board.record().cursor() == 0, "Undo does not reach the game's start", text);
    check(
        testing_support::piecesOf(*board.game) == testing_support::piecesOf(board.record().start()),
        "Undo to the start: another position", text);
    for (int k = 0; k < plies && board.record().canRedo(); ++k) {
        board.redo();
    }
    check(board.record().cursor() == plies, "Redo does not reach the game's end", text);
    // The rules, the two-player flag and the game-over flag are left out of this comparison.
    check(stateOf(board).position == loaded.position && stateOf(board).moves == loaded.moves,
          "Redo to the end: another position", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<PdnGame> games;
    ReadingError error;
    const bool read = parsePdn(text, games, error);
    check(read || !error.empty(), "a refusal without a message", text);
    // A few games are enough to reach every path; long collections cost time.
    for (std::size_t g = 0; g < games.size() && g < 6; ++g) {
        // The result of parsePdn is not consulted here, so games it stored before refusing the
        // text are replayed too.
        for (board::Rules rules : {board::Rules::Russian, board::Rules::English}) {
            GameRecord record;
            const ReplayOutcome outcome = replayByItsRules(games[g], rules, g % 2 == 0, record);
            // A game with a reading error of its own is replayed but its record is not checked,
            // nor is one laid out for other rules than the replay reports.
            if (games[g].error.empty() && record.layout().rules == outcome.rules) {
                checkRecord(record, outcome, text);
            }
        }
    }
    pasteIntoTheController(text);
    return 0;
}
