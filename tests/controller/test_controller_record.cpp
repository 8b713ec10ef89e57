// The controller's game record: it follows the moves, Undo and Redo; Undo
// after the end lets the game go on and Redo ends it again; draws by the
// rules end the game; games come in from PDN or FEN text and go out as PDN.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/checkers_board.h"
#include "controller/game_text.h"
#include "controller/last_move_squares.h"
#include "controller/move_list_text.h"
#include "controller/reading_texts.h"
#include "support/test_board.h"
#include "support/test_support.h"

namespace {

using testing_support::TestBoard;

// Squares are indices of the engine's board, from 0; with White at the bottom index 22 is square
// 23, e3. Clicks that make no legal move leave the record as it was, which the searching loops
// below rely on. Against the computer its reply is on record when play() returns.
void play(CheckersBoard& board, int from, int to) {
    board.click(from, nullptr);
    board.click(to, nullptr);
}

// Stops at the cursor, so moves taken back by Undo are not listed although Redo can still bring
// them back.
std::vector<std::string> texts(const GameRecord& record) {
    std::vector<std::string> out;
    for (int i = 0; i < record.cursor(); ++i) {
        out.push_back(record.plies()[static_cast<std::size_t>(i)].text);
    }
    return out;
}

// The engine's board shows the position that the record has reached.
void expect_in_step(const CheckersBoard& board) {
    EXPECT_EQ(testing_support::piecesOf(board.record().position()),
              testing_support::piecesOf(*board.game));
}

// Starts a game from a pasted text, then makes it a game against the
// computer when twoPlayers is false.
void start_from(CheckersBoard& board, const std::string& text, bool twoPlayers) {
    // The ASSERT leaves only this helper; the calling test goes on.
    ReadingError error;
    ASSERT_TRUE(board.load_game(text, error)) << describe(error);
    // load_game makes it a two-person game, so the choice has to be set after it.
    board.twoPlayer = twoPlayers;
}

}  // namespace

TEST(RecordFollowsPlay, EveryPlyIsRecordedInNotation) {
    TestBoard board;
    board.new_game(false);
    play(board, 22, 18);
    // One play() makes two plies, the person's and the computer's reply.
    ASSERT_EQ(board.record().cursor(), 2);
    EXPECT_EQ(board.record().plies()[0].text, "e3-f4");
    EXPECT_TRUE(board.record().plies()[0].side1);
    EXPECT_FALSE(board.record().plies()[1].side1);
    expect_in_step(board);
}

TEST(RecordFollowsPlay, TheComputersOpeningIsTheFirstPly) {
    TestBoard board;
    // Set before new_game(), which makes the computer's first move at once when the person does
    // not start.
    board.humanFirst = false;
    board.new_game(false);
    ASSERT_EQ(board.record().cursor(), 1);
    EXPECT_FALSE(board.record().plies()[0].side1);
    expect_in_step(board);
    // The computer plays White and moved first: its move opens row 1.
    const std::vector<MoveListRow> rows = move_list_rows(board.record());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].number, "1.");
    EXPECT_FALSE(rows[0].first.empty());
    EXPECT_EQ(rows[0].last, 1);
}

// Each Undo and Redo moves the cursor by two plies, 4 to 2 to 0 and back, so the person is to move
// after each step.
TEST(RecordFollowsPlay, UndoAndRedoStepByThePersonsMoveAndTheReply) {
    TestBoard board;
    board.new_game(false);
    play(board, 22, 18);
    const std::string afterFirst = board.game->toString(false);
    const std::vector<std::string> firstPair = texts(board.record());
    // Any move of the person will do for the second one.
    for (int from = 20; from < 32 && board.record().cursor() == 2; ++from) {
        // Tries the person's squares against the middle ones until a pair makes a legal move. The
        // cursor is then 4, with the reply, and both loop conditions end the search before a third
        // pair is played.
        for (int to = 12; to < 20 && board.record().cursor() == 2; ++to) {
            play(board, from, to);
        }
    }
    ASSERT_EQ(board.record().cursor(), 4);
    const std::vector<std::string> both = texts(board.record());

    board.undo();
    EXPECT_EQ(board.game->toString(false), afterFirst);
    EXPECT_EQ(texts(board.record()), firstPair);
    expect_in_step(board);
    board.undo();
    EXPECT_EQ(board.record().cursor(), 0);
    expect_in_step(board);
    board.redo();
    board.redo();
    EXPECT_EQ(texts(board.record()), both);
    expect_in_step(board);
    EXPECT_FALSE(board.gameOver());
}

TEST(UndoAfterTheEnd, TheGameGoesOnAndRedoEndsItAgain) {
    TestBoard board;
    // White's man on e3 takes Black's last man on f4.
    start_from(board, "W:W23:B19", false);
    const std::string before = board.game->toString(false);
    play(board, 22, 15);
    ASSERT_TRUE(board.gameOver());
    EXPECT_EQ(board.result(), 2);

    // The capture ended the game before any reply, so this Undo takes back one ply and not two.
    board.undo();
    EXPECT_FALSE(board.gameOver());
    EXPECT_EQ(board.result(), 0);
    EXPECT_TRUE(board.side1ToMove());
    EXPECT_EQ(board.game->toString(false), before);
    EXPECT_EQ(board.record().cursor(), 0);

    board.redo();
    EXPECT_TRUE(board.gameOver());
    EXPECT_EQ(board.result(), 2);
    EXPECT_EQ(board.record().cursor(), 1);

    // After Undo the game really goes on: the move can be made again.
    board.undo();
    play(board, 22, 15);
    EXPECT_TRUE(board.gameOver());
    EXPECT_EQ(board.result(), 2);
}

TEST(UndoAfterTheEnd, AComputersWinIsTakenBackWithTheMoveBeforeIt) {
    TestBoard board;
    // White's man on a1 can only step to b2; the computer's man on a3 then
    // must take it, and White has nothing left.
    start_from(board, "W:W29:B21,26", false);
    const std::string before = board.game->toString(false);
    play(board, 28, 24);
    ASSERT_TRUE(board.gameOver());
    ASSERT_EQ(board.result(), 1);
    // Here the computer's capture ended the game, and one Undo takes back both plies, its move and
    // the person's, so that the person can choose again.
    board.undo();
    EXPECT_FALSE(board.gameOver());
    EXPECT_EQ(board.game->toString(false), before);
    board.redo();
    EXPECT_TRUE(board.gameOver());
    EXPECT_EQ(board.result(), 1);
}

struct DrawCase {
    const char* name;
    const char* fen;
    // Two squares each side's king shuttles between.
    int side1[2];
    // Indices of the engine's board again. With White at the bottom square n has index n - 1, so
    // the king on 1 stands at 0. With Black at the bottom the board is turned and the index is 32
    // - n: Black's king on 1 stands at 31 and White's on 32 at 0.
    int side2[2];
};

class DrawByRules : public testing::TestWithParam<DrawCase> {};

TEST_P(DrawByRules, EndsTheGameOnThePlyTheRulesName) {
    const DrawCase& c = GetParam();
    TestBoard board;
    start_from(board, c.fen, true);
    // The limit of 200 plies keeps the test from running on if no draw comes; the ASSERT on
    // gameOver after the loop then fails.
    for (int ply = 0; ply < 200 && !board.gameOver(); ++ply) {
        const bool side1 = board.side1ToMove();
        const int* squares = side1 ? c.side1 : c.side2;
        // The king stands on one of its two squares: if the first is free it goes from the second
        // back to the first, else the other way.
        const int from = board.game->item(squares[0]) == Checkers::FREE ? squares[1] : squares[0];
        const int to = from == squares[0] ? squares[1] : squares[0];
        const int cursor = board.record().cursor();
        play(board, from, to);
        // A two-person game gets no reply, so an accepted move adds exactly one ply. A refused
        // move would leave everything as it was and be tried again on the next round.
        ASSERT_EQ(board.record().cursor(), cursor + 1) << "ply " << ply << " was refused";
        if (!board.gameOver()) {
            EXPECT_FALSE(board.record().draw().found());
        }
    }
    ASSERT_TRUE(board.gameOver());
    EXPECT_EQ(board.result(), CheckersBoard::kDraw);
    const DrawVerdict verdict = board.record().draw();
    // The draw has to be found on the very ply that brings it about, the last one made.
    EXPECT_EQ(verdict.ply, board.record().cursor());
    EXPECT_EQ(board.drawReason(), verdict.kind);
    // Without this the line above would also hold if both kinds were None.
    EXPECT_NE(board.drawReason(), board::DrawKind::None);
    EXPECT_EQ(result_words(board.result(), board.drawReason()),
              std::string("Draw: ") + board::drawRuleName(verdict.kind));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawByRules,
    testing::Values(DrawCase{"RussianKingAgainstKing", "W:WK1:BK32", {0, 4}, {31, 27}},
                    // Black, side 1 at the bottom, moves first under English rules.
                    DrawCase{"EnglishKingsShuffle",
                             "[GameType \"21\"]\n[FEN \"B:WK32:BK1\"]\n*",
                             {31, 27},
                             {0, 4}}),
    [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST(DrawAgainstTheComputer, ADrawOnThePersonsMoveEndsTheGameWithoutAReply) {
    TestBoard board;
    // The person plays Black, at the bottom; the position with White to move
    // has come up twice, and Black's h2-g1 brings it a third time.
    board.humanFirst = false;
    start_from(board,
               "[FEN \"W:WK1:BK32\"]\n1. b8-a7 g1-h2 2. a7-b8 h2-g1 3. b8-a7 g1-h2 4. a7-b8 *",
               false);
    ASSERT_FALSE(board.gameOver());
    ASSERT_TRUE(board.side1ToMove());
    // The start position counts as the first time, the fourth ply brings it back and this move,
    // the eighth, does so again. Index 4 is h2 and 0 is g1, the board being turned for Black. A
    // reply would make the cursor 9.
    play(board, 4, 0);
    EXPECT_EQ(board.record().cursor(), 8) << "the computer does not reply";
    EXPECT_TRUE(board.gameOver());
    EXPECT_EQ(board.result(), CheckersBoard::kDraw);
    EXPECT_EQ(board.record().lastPly()->text, "h2-g1");

    // There is no reply to take back, so Undo goes back by one ply, from 8 to 7.
    board.undo();
    EXPECT_FALSE(board.gameOver());
    EXPECT_EQ(board.record().cursor(), 7);
    board.redo();
    EXPECT_TRUE(board.gameOver());
    EXPECT_EQ(board.result(), CheckersBoard::kDraw);
}

TEST(PasteGame, AGoodGameBecomesATwoPersonGameFromItsLastPosition) {
    TestBoard board;
    board.new_game(false);
    ReadingError error;
    ASSERT_TRUE(board.load_game("[GameType \"25\"]\n1. c3-d4 f6-g5 2. d4-c5 *\n", error))
        << describe(error);
    EXPECT_TRUE(board.twoPlayer);
    EXPECT_FALSE(board.gameOver());
    EXPECT_FALSE(board.side1ToMove());
    EXPECT_EQ(texts(board.record()), (std::vector<std::string>{"c3-d4", "f6-g5", "d4-c5"}));
    expect_in_step(board);
    // Black's man on b6 takes c5.
    play(board, 8, 17);
    // Four and not five: after loading it is a two-person game, and the computer does not answer.
    EXPECT_EQ(board.record().cursor(), 4);
    EXPECT_EQ(board.record().plies()[3].text, "b6:d4");
}

TEST(PasteGame, AnIllegalMoveIsNamedAndNothingChanges) {
    TestBoard board;
    board.new_game(false);
    play(board, 22, 18);
    // The address is kept because a refused text must leave the same engine object in place, not
    // one that is merely equal.
    const Checkers* engine = board.game.get();
    const std::string position = engine->toString(false);
    const std::vector<std::string> moves = texts(board.record());
    // The texts fail in different ways: a second move from the now empty c3, a move to a square
    // that is not played on, an open comment, no text at all, and a square number beyond 32.
    for (const char* text : {"1. c3-d4 f6-g5 2. c3-d4 *", "[GameType \"25\"]\n1. c3-d4 h6-h5 *",
                             "1. c3-d4 {unclosed", "", "W:W99:B1"}) {
        ReadingError error;
        EXPECT_FALSE(board.load_game(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(board.game.get(), engine);
        EXPECT_EQ(board.game->toString(false), position);
        EXPECT_EQ(texts(board.record()), moves);
        EXPECT_FALSE(board.twoPlayer);
    }
    ReadingError error;
    board.load_game("1. c3-d4 f6-g5 2. c3-d4 *", error);
    EXPECT_NE(describe(error).find("c3-d4"), std::string::npos) << describe(error);
    EXPECT_NE(describe(error).find('2'), std::string::npos) << describe(error);
}

// What the person is told of a game loaded: rules taken for want of a
// GameType, games of the text refused.
TEST(PasteGame, ANoteTellsOfGuessedRulesAndRefusedGames) {
    struct Case {
        const char* name;
        std::string text;
        int rules;  // of the game loaded
        std::vector<std::string> moves;
        std::vector<std::string> noteParts;  // empty: no note
    };
    const Case cases[] = {
        {"Russian game, Russian rules",
         "1. c3-d4 f6-g5 *",
         Checkers::RUSSIAN,
         {"c3-d4", "f6-g5"},
         {}},
        {"English game, no GameType",
         "1. 11-15 23-19 *",
         Checkers::ENGLISH,
         {"11-15", "23-19"},
         {"names no GameType", "read by English rules"}},
        {"a broken game first",
         "[Event \"1\"]\n1. c3-d4 ) *\n\n[Event \"2\"]\n1. c3-d4 *\n\n[Event \"3\"]\n1. ( *",
         Checkers::RUSSIAN,
         {"c3-d4"},
         {"Game 2 of the text was read; 2 games of 3 could not be read", "game 1, line 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board;
        board.new_game(false);
        ASSERT_EQ(board.rules, Checkers::RUSSIAN);
        ReadingError error;
        LoadNote note;
        ASSERT_TRUE(board.load_game(c.text, error, note)) << describe(error);
        EXPECT_EQ(board.rules, c.rules);
        EXPECT_EQ(texts(board.record()), c.moves);
        // Compared both ways: a game read without trouble must give no note, and the others must
        // give one.
        EXPECT_EQ(note.empty(), c.noteParts.empty()) << load_note_text(note);
        for (const std::string& part : c.noteParts) {
            EXPECT_NE(load_note_text(note).find(part), std::string::npos) << load_note_text(note);
        }
    }
}

TEST(CopyGame, ACopiedGamePastesBackAsTheSameGame) {
    for (int rules : {Checkers::RUSSIAN, Checkers::ENGLISH}) {
        for (bool humanFirst : {true, false}) {
            TestBoard board;
            board.rules = rules;
            board.humanFirst = humanFirst;
            board.new_game(false);
            // Plays whatever legal moves turn up. The count is looked at once for each from, so
            // the game may run past five plies; all that matters is that both boards end the same.
            for (int from = 20; from < 32 && board.record().cursor() < 5; ++from) {
                for (int to = 12; to < 24; ++to) {
                    play(board, from, to);
                }
            }
            const std::string pdn = game_as_pdn(board, "2026.01.02", "Иван Петров");
            EXPECT_NE(pdn.find("[Date \"2026.01.02\"]"), std::string::npos) << pdn;
            const std::string computer = "\"" + computer_name(board) + "\"]";
            // The side that starts is White under Russian rules and Black under English ones. The
            // person is thus White when humanFirst and Russian rules are both true or both false:
            // English rules with the computer starting compares false with false and puts the
            // person's name after White.
            EXPECT_NE(pdn.find(humanFirst == (rules == Checkers::RUSSIAN)
                                   ? "[White \"Иван Петров\"]\n[Black " + computer
                                   : "[White " + computer + "\n[Black \"Иван Петров\"]"),
                      std::string::npos)
                << pdn;

            TestBoard copy;
            // The choice of side turns the engine's board, so both boards need the same one for
            // their toString() texts to match.
            copy.humanFirst = humanFirst;
            ReadingError error;
            ASSERT_TRUE(copy.load_game(pdn, error)) << describe(error) << "\n" << pdn;
            EXPECT_EQ(copy.rules, rules);
            EXPECT_EQ(texts(copy.record()), texts(board.record()));
            EXPECT_EQ(copy.game->toString(false), board.game->toString(false));
            EXPECT_EQ(position_as_fen(copy), position_as_fen(board));
        }
    }
}

TEST(CopyPosition, APositionPastesBackAsAGameWithoutMoves) {
    TestBoard board;
    board.new_game(false);
    play(board, 22, 18);
    TestBoard copy;
    ReadingError error;
    // A FEN holds no moves: the pieces match, but the record starts anew at cursor 0.
    ASSERT_TRUE(copy.load_game(position_as_fen(board), error)) << describe(error);
    EXPECT_EQ(copy.game->toString(false), board.game->toString(false));
    EXPECT_EQ(copy.record().cursor(), 0);
    EXPECT_TRUE(copy.side1ToMove());
}

TEST(LastMove, ACaptureShowsItsStartAndEveryLandingButNotThePiecesTaken) {
    TestBoard board;
    start_from(board, "W:W23:B19,11", true);
    EXPECT_TRUE(last_move_squares(board.record()).empty());
    // e3 takes f4 and f6: landing on g5, then e7.
    play(board, 22, 6);
    // Indices of e3, g5 and e7 in the order of the jump; the men taken stood on 18 and 10, which
    // must not appear.
    EXPECT_EQ(last_move_squares(board.record()), (std::vector<int>{22, 15, 6}));
    EXPECT_EQ(board.record().lastPly()->text, "e3:e7");
}

struct MoveListCase {
    const char* name;
    const char* game;
    std::vector<std::vector<std::string>> rows;  // number, first, second
    // Where the last move stands in the last row: 1 for the first column, 2 for the second, 0 when
    // there are no moves.
    int last;
};

class MoveList : public testing::TestWithParam<MoveListCase> {};

TEST_P(MoveList, NumbersTheMovesInPairsAndMarksTheLast) {
    const MoveListCase& c = GetParam();
    TestBoard board;
    start_from(board, c.game, true);
    const std::vector<MoveListRow> rows = move_list_rows(board.record());
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ((std::vector<std::string>{rows[i].number, rows[i].first, rows[i].second}),
                  c.rows[i]);
        // Only the last row may carry the mark; every row before it has 0.
        EXPECT_EQ(rows[i].last, i + 1 == rows.size() ? c.last : 0);
    }
}

// When the side that moves second starts, row 1 has an empty first column and the number 1..., and
// the next move opens row 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveList,
    testing::Values(MoveListCase{"Pairs",
                                 "1. c3-d4 f6-g5 2. d4-c5 *",
                                 {{"1.", "c3-d4", "f6-g5"}, {"2.", "d4-c5", ""}},
                                 1},
                    MoveListCase{"SecondColourFirst",
                                 "[FEN \"B:W21,22:B9,11\"]\n1... f6-g5 2. a3-b4 *",
                                 {{"1...", "", "f6-g5"}, {"2.", "a3-b4", ""}},
                                 1},
                    MoveListCase{"EnglishBlackFirst",
                                 "[GameType \"21\"]\n1. 9-13 22-18 *",
                                 {{"1.", "9-13", "22-18"}},
                                 2},
                    MoveListCase{"NoMoves", "W:W21:B12", {}, 0}),
    [](const testing::TestParamInfo<MoveListCase>& info) { return std::string(info.param.name); });

TEST(GameOverWords, WinsAndBlocksKeepTheirTextsAndDrawsNameTheirReason) {
    EXPECT_EQ(result_words(1, board::DrawKind::None), "Winner Computer");
    EXPECT_EQ(result_words(2, board::DrawKind::None), "You Win!");
    EXPECT_EQ(result_words(3, board::DrawKind::None), "Nobody can move!");
    // Code 0, which result() gives while a game goes on, gets the same words as 3.
    EXPECT_EQ(result_words(0, board::DrawKind::None), "Nobody can move!");
    EXPECT_EQ(result_words(CheckersBoard::kDraw, board::DrawKind::Repetition),
              "Draw: threefold repetition");
}

TEST(ComputerName, NamesTheLevelPlayed) {
    const struct {
        int levelIndex;
        const char* name;
    } cases[] = {{0, "Computer (Beginner)"},
                 {5, "Computer (Master)"},
                 {6, "Computer (Grandmaster)"},
                 {7, "Computer (Champion)"}};
    for (const auto& c : cases) {
        // A fresh board for each index, so no name depends on the level set before.
        TestBoard board;
        board.set_level_index(c.levelIndex);
        EXPECT_EQ(computer_name(board), c.name) << c.levelIndex;
    }
}
