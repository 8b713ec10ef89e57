// The game record (cursor, result, PDN out) and the PDN reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/board_adapter.h"
#include "record/fen.h"
#include "record/game_record.h"
#include "record/legal_moves.h"
#include "record/pdn.h"
#include "rules/rules.h"
#include "support/random_game.h"
#include "support/test_support.h"

namespace {

constexpr board::Rules R = board::Rules::Russian;
constexpr board::Rules E = board::Rules::English;

using testing_support::playRandom;

// Neither side can move: the side to move has lost (White is side 1 here).
TEST(GameRecord, NobodyCanMoveIsWrittenAsALossOfTheSideToMove) {
    // Side 1 opens, so after two plies it is to move again and the token is 0-1; after three plies
    // side 2 is to move and it is 1-0. The result is set by hand, so the position need not be
    // blocked.
    for (const int plies : {2, 3}) {
        std::mt19937 random(1);
        GameRecord record(layoutFor(R, true));
        playRandom(record, plies, random);
        record.setResult(GameResult::NobodyCanMove);
        EXPECT_EQ(record.result(), GameResult::NobodyCanMove);
        EXPECT_EQ(record.resultToken(), record.side1ToMove() ? "0-1" : "1-0") << plies;
        EXPECT_EQ(record.resultReason(), board::DrawKind::None);
    }
}

// Follows the cursor through six plies: back to 4, forward to 6, then back to 3, where one new ply
// replaces the old plies 4 to 6. The result belongs to the end of the line, so it shows only while
// the cursor stands there.
TEST(GameRecord, CursorKeepsRedoUntilANewPly) {
    std::mt19937 random(1);
    GameRecord record(layoutFor(R, true));
    playRandom(record, 6, random);
    ASSERT_EQ(record.cursor(), 6);
    const board::Position end = record.position();
    record.setResult(GameResult::Draw, board::DrawKind::Repetition);
    EXPECT_EQ(record.resultToken(), "1/2-1/2");
    EXPECT_TRUE(record.undo());
    EXPECT_TRUE(record.undo());
    EXPECT_EQ(record.result(), GameResult::None) << "Undo hides the result";
    EXPECT_EQ(record.resultToken(), "*");
    EXPECT_TRUE(record.side1ToMove());
    // With the cursor at 4 the position is the one after the fourth ply, index 3. The undone plies
    // stay in plies() for redo.
    EXPECT_EQ(record.position(), record.plies()[3].move.after);
    EXPECT_TRUE(record.redo());
    EXPECT_TRUE(record.redo());
    EXPECT_FALSE(record.redo());
    EXPECT_EQ(record.position(), end);
    EXPECT_EQ(record.result(), GameResult::Draw) << "Redo back to the end shows it again";
    EXPECT_EQ(record.resultReason(), board::DrawKind::Repetition);

    // Three steps back from 6 leave the cursor at 3, so the new ply becomes the fourth and the
    // stored draw has no end to belong to any more.
    record.undo();
    record.undo();
    record.undo();
    playRandom(record, 1, random);
    EXPECT_EQ(record.cursor(), 4);
    EXPECT_EQ(record.plies().size(), 4u) << "a new ply drops the plies after the cursor";
    EXPECT_FALSE(record.canRedo());
    EXPECT_EQ(record.result(), GameResult::None);
    // The body is empty on purpose: undo() itself steps back, and it returns false once the cursor
    // is at the start.
    while (record.undo()) {
    }
    EXPECT_EQ(record.cursor(), 0);
    EXPECT_EQ(record.lastPly(), nullptr);
    EXPECT_TRUE(record.fromInitial());
}

TEST(GameRecord, PdnOut) {
    std::mt19937 random(2);
    for (bool humanFirst : {true, false}) {
        for (board::Rules rules : {R, E}) {
            GameRecord record(layoutFor(rules, humanFirst));
            playRandom(record, 120, random);
            // A result is set only if the random play left none, so that the token differs from
            // the "*" of an unfinished game.
            if (record.result() == GameResult::None) {
                record.setResult(GameResult::Side1Won);
            }
            // Black's name is left unset, and the expected text shows it written as "?".
            PdnTags tags;
            tags.date = "2024.06.01";
            tags.white = "Person";
            const std::string pdn = record.toPdn(tags);
            SCOPED_TRACE(pdn);
            EXPECT_NE(
                pdn.find("[Event \"Casual game\"]\n[Date \"2024.06.01\"]\n[White \"Person\"]\n"
                         "[Black \"?\"]\n[Result \"" +
                         record.resultToken() + "\"]\n[GameType \"" +
                         std::to_string(board::checkersRulesOf(rules)) + "\"]\n\n1. "),
                std::string::npos);
            // A game from the initial position needs no SetUp or FEN tag; these are written for
            // other starts.
            EXPECT_EQ(pdn.find("SetUp"), std::string::npos);
            std::istringstream lines(pdn);
            std::string line;
            std::string last;
            while (std::getline(lines, line)) {
                EXPECT_LT(line.size(), 80u);
                last = line;
            }
            // The text must close with the same token as the Result tag, so the last word of the
            // last line is compared.
            EXPECT_EQ(last.substr(last.rfind(' ') + 1), record.resultToken());
            // Ply index 2 is the third half-move, which opens move number 2.
            EXPECT_NE(pdn.find(" 2. " + record.plies()[2].text + " "), std::string::npos);
        }
    }
}

TEST(GameRecord, PdnFromASetUpPosition) {
    const Layout layout = layoutFor(E, true);
    FenPosition start;
    std::string error;
    // Side 1 is Black in this layout, so the W at the head of the FEN makes side 2 the side to
    // move.
    ASSERT_TRUE(fromFen("W:W18,K32:B14", layout, start, error)) << error;
    GameRecord record(layout, testing_support::positionOf(start.position), start.side1ToMove);
    // The record does not supply the legal moves itself: an engine is loaded with the same
    // position, and its list goes to add() together with the chosen move.
    auto engine = makeEngine(E);
    engine->fromString(start.position);
    const std::vector<LegalMove> moves = legalMoves(*engine, start.side1ToMove);
    // The capture from 18 over 14 to 9 is compulsory, so the moves of the king on 32 drop out and
    // one move is left.
    ASSERT_EQ(moves.size(), 1u);
    record.add(moves[0], start.side1ToMove, moves);
    record.setResult(GameResult::Side2Won);  // White, the computer here, took the last piece
    const std::string pdn = record.toPdn();
    // Black opens under English rules, so a game that starts with White to move begins at the
    // second half of move 1 and is written "1...". Side 2 is White, which turns Side2Won into 1-0.
    EXPECT_NE(
        pdn.find("[Result \"1-0\"]\n[GameType \"21\"]\n[SetUp \"1\"]\n[FEN \"W:W18,K32:B14\"]\n"
                 "\n1... 18x9 1-0\n"),
        std::string::npos)
        << pdn;
}

void expectSameGame(const GameRecord& a, const GameRecord& b) {
    // ASSERT leaves only this helper, not the calling test, but that is enough to keep the loop
    // below from indexing past the shorter game.
    ASSERT_EQ(a.cursor(), b.cursor());
    EXPECT_EQ(a.start(), b.start());
    EXPECT_EQ(a.side1First(), b.side1First());
    for (int p = 0; p < a.cursor(); ++p) {
        EXPECT_EQ(a.plies()[p].text, b.plies()[p].text);
        EXPECT_EQ(a.plies()[p].move.after, b.plies()[p].move.after);
        // Text and final position could agree while the recorded route differs, so the path is
        // compared as well.
        EXPECT_EQ(a.plies()[p].move.path, b.plies()[p].move.path);
    }
    EXPECT_EQ(a.resultToken(), b.resultToken());
}

TEST(Pdn, RoundTripsRandomGamesInEveryLayout) {
    std::mt19937 random(3);
    for (int n = 0; n < 40; ++n) {
        // n % 2 picks the rules and n % 4 the seat, so four games in a row cover the four layouts.
        // Every fifth game starts from a set-up position, and as 4 and 5 share no factor, those
        // starts reach each layout too: n = 0, 5, 10 and 15 give n % 4 = 0, 1, 2 and 3.
        const Layout layout = layoutFor(n % 2 ? R : E, n % 4 < 2);
        GameRecord written(layout);
        if (n % 5 == 0) {
            // From a position part way into another game.
            GameRecord opening(layout);
            playRandom(opening, 9, random);
            // Reset takes over the side to move along with the position. After an odd number of
            // plies it is not the side that opened, which exercises the "1..." form.
            written.reset(layout, opening.position(), opening.side1ToMove());
        }
        playRandom(written, 150, random);
        GameRecord read;
        ReadingError error;
        // Pasting keeps the colours of the program's layout.
        ASSERT_TRUE(readGame(written.toPdn(), {E, layout.side1IsWhite}, read, error))
            << describe(error);
        expectSameGame(written, read);
    }
}

std::string russianGame(const std::string& moves) {
    return "[GameType \"25\"]\n" + moves;
}

TEST(Pdn, ReadsOddButReadableText) {
    struct Case {
        const char* name;
        std::string text;
        int plies;
        // The move as the record writes it, not as the text had it: c3xd4 comes back as c3-d4. It
        // is null when no move is played.
        const char* lastMove;
    };
    // Moves inside a variation or a comment are skipped and do not count as plies. The numeric
    // Russian game reads as c3-d4 f6-e5 d4:f6 g7:e5, since 22 is c3, 11 is f6 and 8 is g7.
    const Case cases[] = {
        {"tags in any order, missing ones", "[Black \"b\"][GameType \"25\"]\n1. c3-d4 f6-g5 *", 2,
         "f6-g5"},
        {"comments, $n, !?, variations",
         russianGame(
             "1. c3-d4 {a comment, then another} {} $1 f6-g5!? (1... f6-e5 2. d4:f6) 2. g3-h4?! *"),
         3, "g3-h4"},
        {"1... numbers and glued numbers", russianGame("1.c3-d4 1...f6-g5 2.g3-h4 *"), 3, "g3-h4"},
        {"x, : and numeric squares in a Russian game",
         russianGame("1. 22-18 11-15 2. 18x11 8x15 *"), 4, "g7:e5"},
        {"a plain move written with x", russianGame("1. c3xd4 *"), 1, "c3-d4"},
        {"CRLF and a byte-order mark", "\xEF\xBB\xBF[GameType \"21\"]\r\n1. 11-15 23-19\r\n*\r\n",
         2, "23-19"},
        {"no result token", "[GameType \"21\"]\n1. 11-15 23-19", 2, "23-19"},
        {"Russian results", russianGame("1. c3-d4 1-1"), 1, "c3-d4"},
        {"a set-up position with numeric squares and ranges",
         "[GameType \"21\"]\n[SetUp \"1\"]\n[FEN \"B:W18-19:B14\"]\n1... 14x23 *", 1, "14x23"},
        {"a bare FEN", "W:W21,22:B5", 0, nullptr},
        {"a ; comment", "[GameType \"21\"]\n1. 11-15 ; to the end of the line 99-99\n23-19 *", 2,
         "23-19"},
        {"the rules of the program", "1. 11-15 *", 1, "11-15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRecord record;
        ReadingError error;
        // English is the default here, so the Russian cases depend on their GameType tag and the
        // last case, which has none, is read as English.
        ASSERT_TRUE(readGame(c.text, layoutFor(E, false), record, error)) << describe(error);
        EXPECT_EQ(record.cursor(), c.plies);
        if (c.lastMove != nullptr) {
            EXPECT_EQ(record.lastPly()->text, c.lastMove);
        }
    }
}

TEST(Pdn, PartialAndFullCapturePaths) {
    // e3:c5:a7 and e3:g5:e7:c5:a7 as in the legal-move tests, from a FEN.
    const std::string setUp = "[GameType \"25\"]\n[FEN \"W:Wc3,e3:Bd4,b6,f4,f6,d6,h8\"]\n1. ";
    // A path may leave out squares as long as one capture still fits: g5 or e7 on the way to a7
    // occurs only on the long route.
    for (const char* move :
         {"e3:c5:a7", "e3:g5:e7:c5:a7", "e3:g5:a7", "e3:e7:a7", "e3xg5xe7xc5xa7"}) {
        GameRecord record;
        ReadingError error;
        EXPECT_TRUE(readGame(setUp + move + " *", layoutFor(R, true), record, error))
            << move << ": " << describe(error);
    }
    GameRecord record;
    ReadingError error;
    // e3:a7 fits both routes, and the reader reports an ambiguous text as an illegal move.
    EXPECT_FALSE(readGame(setUp + "e3:a7 *", layoutFor(R, true), record, error));
    EXPECT_NE(describe(error).find("move 1: illegal move e3:a7"), std::string::npos)
        << describe(error);
}

TEST(Pdn, RefusesUnreadableTextNamingThePlace) {
    struct Case {
        std::string text;
        const char* message;
    };
    // A fault in a move is placed by game and move number, so a legal beginning does not help: in
    // the first case d4-e5 is played, and then f6-e5 aims at an occupied square.
    const Case cases[] = {
        {russianGame("1. c3-d4 f6-g5 2. d4-e5 f6-e5 *"), "game 1, move 2: illegal move f6-e5"},
        {"[GameType \"21\"]\n1. 11-15 23-19 2. 9-14 24-19 *", "game 1, move 2: illegal move 24-19"},
        {"[GameType \"21\"]\n1. 11-15 zz *", "move 1: illegal move zz"},
        {"[GameType \"20\"]\n1. 32-28 *", "GameType 20"},
        {"[GameType \"21\"]\n1. 11-15 {open comment", "comment is not closed"},
        {"[GameType \"21\"]\n1. 11-15 (1. 9-13", "variation is not closed"},
        {"[Event \"open\n", "is not closed"},
        {"[Event]\n1. 11-15", "quoted value"},
        {"1. 11-15 ) *", "unexpected ')'"},
        {"[FEN \"W:W33\"]\n*", "bad square"},
        {"", "no game"},
        {"   \n", "no game"},
        {"[GameType \"21\"]\n[FEN \"W:W29:B5\"]\n1. 29-25 2. 25-22 *",
         "game 1, move 2: illegal move 25-22"},
    };
    for (const Case& c : cases) {
        GameRecord record(layoutFor(E, false));
        ReadingError error;
        EXPECT_FALSE(readGame(c.text, layoutFor(E, false), record, error)) << c.text;
        EXPECT_NE(describe(error).find(c.message), std::string::npos)
            << c.text << " -> " << describe(error);
        // Some texts have legal plies before the fault. None of them may reach the caller's
        // record, which has to stay as it was constructed.
        EXPECT_EQ(record.cursor(), 0) << "nothing changes";
        EXPECT_TRUE(record.fromInitial());
    }
}

TEST(Pdn, SeveralGamesInOneText) {
    // A result token ends a game, so the last line starts a fourth game although it has no tags.
    // The third game has tags but no GameType.
    const std::string text =
        "[Event \"1\"]\n[GameType \"21\"]\n1. 11-15 1-0\n\n"
        "[Event \"2\"]\n[GameType \"25\"]\n1. c3-d4 f6-g5 0-2\n"
        "[Event \"3\"]\n1. 9-13 *\n1. 10-14 *";
    std::vector<PdnGame> games;
    ReadingError error;
    ASSERT_TRUE(parsePdn(text, games, error)) << describe(error);
    ASSERT_EQ(games.size(), 4u);
    // The tag is written "Event" in the text and looked up as "event", so the lookup must ignore
    // case.
    EXPECT_EQ(games[1].tag("event"), "2");
    // The parser keeps the result as written; turning 0-2 into 0-1 happens in the replay, as the
    // last check shows.
    EXPECT_EQ(games[1].result, "0-2");
    EXPECT_EQ(games[1].moves.list(), (std::vector<std::string>{"c3-d4", "f6-g5"}));
    EXPECT_EQ(games[3].moves.list(), (std::vector<std::string>{"10-14"}));
    EXPECT_EQ(games[3].number, 4);
    GameRecord record;
    const ReplayOutcome outcome = replayGame(games[1], layoutFor(E, true), record);
    EXPECT_TRUE(outcome.ok) << describe(outcome.error);
    // The tag of the game wins over the English layout passed in.
    EXPECT_EQ(record.layout().rules, R);
    EXPECT_EQ(record.resultToken(), "0-1");
}

// How a text splits into games: the moves each game holds, -1 for a game
// refused for its syntax.
TEST(Pdn, SplitsTextIntoGames) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> moves;
    };
    // A game may end without a result token: a repeated tag, or tags after a blank line, begin the
    // next one. The same breaks limit a fault, so an unclosed comment or variation spoils its own
    // game and the following ones are still read.
    const Case cases[] = {
        {"positions only, a blank line between",
         "[FEN \"W:W21:B5\"]\n\n[FEN \"W:W22:B6\"]\n\n[FEN \"W:W23:B7\"]\n",
         {0, 0, 0}},
        {"a repeated tag begins a game", "[FEN \"W:W21:B5\"]\n[FEN \"W:W22:B6\"]\n", {0, 0}},
        {"a position only before a game",
         "[SetUp \"1\"]\n[FEN \"W:W21:B5\"]\n\n[Event \"b\"]\n1. 11-15 *",
         {0, 1}},
        {"a ; comment ends at CR",
         "[Event \"a\"]\r1. 11-15 ; c\r23-19 *\r\r[Event \"b\"]\r1. 9-13 *\r",
         {2, 1}},
        {"a ; comment ends at CR LF", "1. 11-15 ; c\r\n23-19 *", {2}},
        {"byte-order marks before each game",
         "\xEF\xBB\xBF[Event \"a\"]\n1. 11-15 *\n\xEF\xBB\xBF[Event \"b\"]\n1. 9-13 *\n",
         {1, 1}},
        {"a fault in a game's moves",
         "[Event \"1\"]\n1. 11-15 *\n\n[Event \"2\"]\n1. 9-13 ) 22-18 *\n\n[Event \"3\"]\n1. 10-14 "
         "*",
         {1, -1, 1}},
        {"a fault in a game's tags",
         "[Event \"1\"]\n[Site]\n[Round \"2\"]\n1. 11-15 *\n[Event \"2\"]\n1. 9-13 *",
         {-1, 1}},
        {"a comment never closed",
         "[Event \"1\"]\n1. 11-15 {open\n\n[Event \"2\"]\n1. 9-13 *",
         {-1, 1}},
        {"a variation never closed",
         "[Event \"1\"]\n1. 11-15 (9-13\n\n[Event \"2\"]\n1. 9-13 *\n\n[Event \"3\"]\n1. 10-14 *",
         {-1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PdnGame> games;
        ReadingError error;
        // A faulty game does not make parsePdn fail. It stays in the list with its own error, and
        // the games after it keep their numbers.
        EXPECT_TRUE(parsePdn(c.text, games, error)) << describe(error);
        ASSERT_EQ(games.size(), c.moves.size());
        for (std::size_t g = 0; g < games.size(); ++g) {
            EXPECT_EQ(games[g].number, static_cast<int>(g) + 1);
            if (c.moves[g] < 0) {
                EXPECT_NE(
                    describe(games[g].error).find("game " + std::to_string(g + 1) + ", line "),
                    std::string::npos)
                    << describe(games[g].error);
            } else {
                EXPECT_TRUE(games[g].error.empty()) << describe(games[g].error);
                EXPECT_EQ(static_cast<int>(games[g].moves.size()), c.moves[g]);
            }
        }
    }
}

TEST(Pdn, PositionsOnlyKeepTheirOwnStart) {
    std::vector<PdnGame> games;
    ReadingError error;
    // Were the two blocks joined into one game, the FEN would apply to 11-15 and the move would be
    // illegal, since square 11 is empty in that position.
    ASSERT_TRUE(parsePdn("[FEN \"B:W21:B5\"]\n\n[GameType \"21\"]\n1. 11-15 *", games, error));
    ASSERT_EQ(games.size(), 2u);
    GameRecord record;
    EXPECT_TRUE(replayGame(games[1], layoutFor(E, true), record).ok);
    EXPECT_TRUE(record.fromInitial()) << "the second game starts from the initial position";
}

TEST(Pdn, ReadsTextFromWebPages) {
    struct Case {
        const char* name;
        std::string text;
        const char* lastMove;
    };
    // The bytes are UTF-8. The literals are split after the escapes because a hex escape takes in
    // every hex digit that follows: \x93 directly before 15, or \x90 before d4, would become one
    // overlong escape.
    const Case cases[] = {
        {"no-break and thin spaces, en dash, minus sign",
         "[GameType \"21\"]\n1.\xC2\xA0"
         "11\xE2\x80\x93"
         "15\xE2\x80\x89"
         "23\xE2\x88\x92"
         "19 *",
         "23-19"},
        {"hyphen character, ideographic space",
         "[GameType \"25\"]\n1. c3\xE2\x80\x90"
         "d4\xE3\x80\x80"
         "f6-g5 *",
         "f6-g5"},
        {"full-width colon",
         "[GameType \"25\"]\n[FEN \"W:Wc3:Bd4\"]\n1. c3\xEF\xBC\x9A"
         "e5 *",
         "c3:e5"},
        {"multiplication sign",
         "[GameType \"21\"]\n[FEN \"W:W18:B14\"]\n1. 18\xC3\x97"
         "9 *",
         "18x9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRecord record;
        ReadingError error;
        ASSERT_TRUE(readGame(c.text, layoutFor(E, true), record, error)) << describe(error);
        // The record writes plain ASCII separators whatever sign the text used.
        EXPECT_EQ(record.lastPly()->text, c.lastMove);
    }
}

TEST(Pdn, MessagesShowUnprintableBytes) {
    GameRecord record;
    ReadingError error;
    // The length is given because the text holds a zero byte: 16 bytes for the tag line, 8 for "1.
    // 11-15", then the zero, a space and the star make 27. The zero is no white space, so it
    // belongs to the move token and shows up in the message.
    const std::string text("[GameType \"21\"]\n1. 11-15\0 *", 27);
    EXPECT_FALSE(readGame(text, layoutFor(E, true), record, error));
    EXPECT_NE(describe(error).find("illegal move 11-15\\x00"), std::string::npos)
        << describe(error);
}

// Without GameType: the rules tried first when the game is legal under them,
// else the other rules, else the fault under the first with a note.
// A token of any length is quoted cut short, as a FEN is.
TEST(Pdn, ALongTokenIsQuotedCutShort) {
    const std::string longWord(40000, 'x');
    const struct {
        std::string text;
        ReadingFault fault;
    } cases[] = {
        {"[GameType \"21\"]\n\n1. " + longWord + " *", ReadingFault::IllegalMove},
        {"[GameType \"7" + longWord + "\"]\n\n1. 11-15 *", ReadingFault::UnknownGameType},
        {"[GameType \"21\"]\n[" + longWord + " \"value\"\n\n1. 11-15 *",
         ReadingFault::TagNotClosed},
    };
    for (const auto& c : cases) {
        GameRecord record;
        ReadingError error;
        EXPECT_FALSE(readGame(c.text, layoutFor(E, true), record, error));
        EXPECT_EQ(error.fault, c.fault) << describe(error);
        // The 3 extra bytes leave room for the ellipsis, which takes three bytes in UTF-8.
        EXPECT_LE(error.token.size(), kQuotedTextLimit + 3);
        EXPECT_LT(describe(error).size(), 200u) << describe(error);
    }
}

// Reading holds the games in memory of a bounded multiple of the text's
// size: one-letter tokens read as moves, a text made of nothing but game
// ends (each a game) is refused.
TEST(Pdn, ATextDenserInGamesThanAnyCollectionIsRefused) {
    std::string letters;
    for (int k = 0; k < 100000; ++k) {
        // Parsing checks syntax alone, so "a" counts as a move; whether it is legal matters only
        // in the replay.
        letters += "a ";
    }
    std::vector<PdnGame> games;
    ReadingError error;
    ASSERT_TRUE(parsePdn(letters, games, error)) << describe(error);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].moves.size(), 100000u);
    std::string ends;
    for (int k = 0; k < 100000; ++k) {
        // Two bytes per game, for the same 200,000 bytes as the letters above. What differs is the
        // number of games, and that is what gets refused.
        ends += "*\n";
    }
    EXPECT_FALSE(parsePdn(ends, games, error));
    EXPECT_EQ(error.fault, ReadingFault::TooDense);
    // The vector still held the game from the first call, so this also shows that a refusal
    // empties it.
    EXPECT_TRUE(games.empty());
}

// A fault in each of many games is placed on its own line.
TEST(Pdn, FaultsInManyGamesArePlacedOnTheirLines) {
    std::string text;
    for (int k = 0; k < 300; ++k) {
        // Either variant takes exactly four lines, with its moves on the third. The line expected
        // below depends on that, so a change to one text has to keep the count.
        text += k % 2 == 0 ? "[Event \"a\"]\n\n1. 11-15 ) *\n\n"
                           : "[Event \"b\"]\n\n1. 11-15 ( 23-19\n\n";
    }
    text += "[GameType \"21\"]\n\n1. 11-15 *\n";
    std::vector<PdnGame> games;
    ReadingError error;
    ASSERT_TRUE(parsePdn(text, games, error)) << describe(error);
    ASSERT_EQ(games.size(), 301u);
    for (int k = 0; k < 300; ++k) {
        EXPECT_EQ(games[k].error.line, 4 * k + 3) << k;
        EXPECT_EQ(games[k].error.fault, k % 2 == 0 ? ReadingFault::UnexpectedCharacter
                                                   : ReadingFault::VariationNotClosed);
    }
    // The faults before it must not spill over into the last game.
    EXPECT_TRUE(games[300].error.empty());
    EXPECT_EQ(games[300].moves.size(), 1u);
}

TEST(Pdn, RulesOfAGameWithoutGameType) {
    struct Case {
        std::string text;
        board::Rules first;
        bool ok;
        board::Rules rules;
        // True only when the game was read under the rules that were not tried first.
        bool guessed;
    };
    // 11-15 as a first move fails under Russian rules because White opens there and 11 is a Black
    // man, so the other rules are taken. With a GameType tag there is no second try.
    const Case cases[] = {
        {"1. 11-15 23-19 *", E, true, E, false},
        {"1. 11-15 23-19 *", R, true, E, true},
        {"1. c3-d4 f6-g5 *", E, true, R, true},
        {"1. 22-18 11-15 *", R, true, R, false},  // numeric squares read under both
        {"[GameType \"25\"]\n1. 11-15 *", E, false, R, false},
        {"1. 11-15 99-1 *", R, false, R, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<PdnGame> games;
        ReadingError error;
        ASSERT_TRUE(parsePdn(c.text, games, error));
        GameRecord record;
        const ReplayOutcome outcome = replayByItsRules(games.front(), c.first, true, record);
        EXPECT_EQ(outcome.ok, c.ok) << describe(outcome.error);
        EXPECT_EQ(outcome.rulesGuessed, c.guessed);
        // After a failure the rules of the record are not looked at, so the rules field of those
        // cases has no effect.
        if (c.ok) {
            EXPECT_EQ(record.layout().rules, c.rules);
        }
        // The note is expected only when the replay failed and the game had no GameType; a correct
        // guess is reported through rulesGuessed alone.
        const bool noted = describe(outcome.error).find("names no GameType") != std::string::npos;
        EXPECT_EQ(noted, !c.ok && games.front().tag("GameType").empty()) << describe(outcome.error);
    }
}

// A circular capture is written with its whole path, and read back as itself.
TEST(Pdn, CircularCaptureWrittenWhole) {
    struct Case {
        board::Rules rules;
        const char* fen;
        std::size_t squares;
    };
    // In one direction the Russian man goes c3:e5:g3:e1:c3 over d4, f4, f2 and d2, and the English
    // king 22x15x24x31x22. Four jumps make five squares, as the start is named again at the end.
    // English needs a king here because its men do not capture backwards.
    const Case cases[] = {
        {R, "W:Wc3:Bd4,f4,f2,d2", 5},
        {E, "W:WK22:B18,19,26,27", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        const Layout layout = layoutFor(c.rules, true);
        FenPosition start;
        std::string error;
        ASSERT_TRUE(fromFen(c.fen, layout, start, error)) << error;
        GameRecord record(layout, testing_support::positionOf(start.position), start.side1ToMove);
        auto engine = makeEngine(c.rules);
        engine->fromString(start.position);
        const std::vector<LegalMove> moves = legalMoves(*engine, start.side1ToMove);
        ASSERT_FALSE(moves.empty());
        // Start and end are one square, so the shortened form would name no route at all.
        ASSERT_EQ(moves[0].from, moves[0].to());
        record.add(moves[0], start.side1ToMove, moves);
        const std::string text = record.lastPly()->text;
        const char separator = c.rules == R ? ':' : 'x';
        // Separators stand between squares, so their count plus one is the number of squares: four
        // give 5.
        EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), separator)) + 1,
                  c.squares)
            << text;
        GameRecord read;
        ReadingError refusal;
        ASSERT_TRUE(readGame(record.toPdn(), layout, read, refusal)) << describe(refusal);
        expectSameGame(record, read);
    }
}

}  // namespace

namespace {

// What a round trip must keep of a game: its tags (in any order), moves,
// comments and written result.
struct KeptGame {
    std::vector<std::pair<std::string, std::string>> tags;
    std::vector<std::string> moves;
    // The key is the number of plies played before the comment: one after the first move is stored
    // under 1.
    std::map<int, std::string> comments;
    std::string result;
};

std::vector<PdnGame> parseOk(const std::string& text) {
    std::vector<PdnGame> games;
    ReadingError error;
    // EXPECT rather than ASSERT, because ASSERT can be used only in functions returning void. The
    // list is returned even after a failure, and callers take games with at(), which throws on an
    // empty one.
    EXPECT_TRUE(parsePdn(text, games, error)) << describe(error);
    return games;
}

KeptGame readKept(const std::string& text) {
    GameRecord record;
    const std::vector<PdnGame> games = parseOk(text);
    EXPECT_EQ(games.size(), 1u) << text;
    const ReplayOutcome outcome =
        replayByItsRules(games.at(0), board::Rules::Russian, true, record);
    EXPECT_TRUE(outcome.ok) << describe(outcome.error) << "\n" << text;
    KeptGame kept;
    kept.tags = record.header().tags;
    // Writing may change the order of the tags, so they are sorted before they are compared.
    std::sort(kept.tags.begin(), kept.tags.end());
    for (const Ply& ply : record.plies()) {
        kept.moves.push_back(ply.text);
    }
    kept.comments = record.header().comments;
    // The result in the form it was read, such as 2-0, where resultToken() would give 1-0.
    kept.result = record.writtenResult();
    return kept;
}

}  // namespace

TEST(GameRecord, ReadWriteReadKeepsTagsCommentsAndTheResultWritten) {
    // Between them the texts cover non-ASCII names, a comment before the first move, a line
    // comment, a comment too long for one line, a set-up position, a game without tags, and quotes
    // and backslashes inside a tag value.
    const char* const texts[] = {
        "[Event \"Чемпионат СССР\"]\n[Site \"Москва\"]\n[Date \"1975.05.04\"]\n"
        "[Round \"7\"]\n[White \"Иванов\"]\n[Black \"Петров\"]\n[Result \"2-0\"]\n"
        "[GameType \"25\"]\n\n{Before the first move} 1. c3-d4 {a classic} f6-g5 "
        "2. b2-c3 ; a line comment\n g7-f6 2-0\n",
        "[White \"A\"]\n[Black \"B\"]\n[Event \"Open\"]\n[Annotator \"X\"]\n[GameType \"21\"]\n\n"
        "1. 11-15 23-19 {a very long comment that will need more than one line of the file to "
        "be written out in lines of fewer than eighty columns} 2. 8-11 1/2-1/2\n",
        "[GameType \"21\"]\n[SetUp \"1\"]\n[FEN \"W:W18:B14\"]\n[Result \"1-0\"]\n\n1. 18x9 1-0\n",
        "1. c3-d4 {no tags at all} *\n",
        "[Event \"The \\\"Big\\\" one \\\\ 2\"]\n[GameType \"25\"]\n\n1. c3-d4 *\n",
    };
    for (const char* text : texts) {
        const KeptGame first = readKept(text);
        GameRecord record;
        // The outcome is not checked again: readKept has just replayed the same text with the same
        // arguments.
        replayByItsRules(parseOk(text).at(0), board::Rules::Russian, true, record);
        const std::string written = record.toPdn();
        const KeptGame second = readKept(written);
        // Each tag read must come back, but the writer may add others, for example to the game
        // that had none, so the lists are not compared as a whole.
        for (const auto& [name, value] : first.tags) {
            EXPECT_NE(
                std::find(second.tags.begin(), second.tags.end(), std::make_pair(name, value)),
                second.tags.end())
                << name << " of\n"
                << text << "\nin\n"
                << written;
        }
        EXPECT_EQ(second.moves, first.moves) << written;
        EXPECT_EQ(second.comments, first.comments) << written;
        EXPECT_EQ(second.result, first.result) << written;
        GameRecord again;
        replayByItsRules(parseOk(written).at(0), board::Rules::Russian, true, again);
        // The first writing may differ from the source in layout and tag order. From then on the
        // text must be stable: reading and writing it once more gives the same bytes.
        EXPECT_EQ(again.toPdn(), written);
    }
}

TEST(GameRecord, APlyAddedBeforeTheEndDropsTheResultWrittenAndLaterComments) {
    const std::string text =
        "[GameType \"25\"]\n[Result \"2-0\"]\n\n1. c3-d4 {one} f6-g5 {two} 2-0\n";
    GameRecord record;
    ASSERT_TRUE(replayByItsRules(parseOk(text).at(0), board::Rules::Russian, true, record).ok);
    EXPECT_EQ(record.writtenResult(), "2-0");
    ASSERT_TRUE(record.undo());
    // As with a result set by hand, the written one is hidden while the cursor is before the end.
    EXPECT_EQ(record.writtenResult(), "*");
    std::unique_ptr<Checkers> engine = makeEngine(board::Rules::Russian);
    // The engine has to hold the position after the undo, or the list would contain moves for a
    // different board and side.
    board::toEngine(record.position(), *engine);
    const std::vector<LegalMove> legal = legalMoves(*engine, record.side1ToMove());
    record.add(legal.back(), record.side1ToMove(), legal);
    // Comment one follows the ply that is kept; comment two stood under key 2 and goes with the
    // ply it followed.
    EXPECT_EQ(record.header().comments, (std::map<int, std::string>{{1, "one"}}));
    // The cursor is at the end again, but of a different game, so the old 2-0 must not come back.
    EXPECT_EQ(record.writtenResult(), "*");
    EXPECT_EQ(record.header().tag("GameType"), "25");

    // A Result tag that is no result is not written as the result token.
    GameRecord odd;
    ASSERT_TRUE(replayByItsRules(parseOk("[Result \"won\"]\n[GameType \"25\"]\n\n1. c3-d4\n").at(0),
                                 board::Rules::Russian, true, odd)
                    .ok);
    EXPECT_EQ(odd.writtenResult(), "*");
}
