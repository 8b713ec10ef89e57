/*
 * Checks the wording of the program's texts first in English, with no catalogue in use, and then
 * in Russian through the catalogue of the build tree. A table of reader refusals serves both
 * languages, so one error value is worded twice and compared with the sentence written beside it.
 * The Russian tests share a fixture that switches the language before each test and back after it.
 * The language is state of the whole process, so the English tests depend on that switch back. The
 * endgame summaries are made from small databases, generated or refused on the spot.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "controller/checkers_board.h"
#include "controller/endgame_summary.h"
#include "controller/engine_texts.h"
#include "controller/move_list_text.h"
#include "controller/position_setup.h"
#include "controller/reading_texts.h"
#include "controller/strip_text.h"
#include "controller/value_words.h"
#include "core/board_adapter.h"
#include "core/levels.h"
#include "endgame/generator.h"
#include "i18n/translate.h"
#include "i18n/translation_environment.h"
#include "record/pdn.h"

namespace {

ReadingError refusal(ReadingFault fault, int game, int line, int move, const char* token = "") {
    ReadingError error;
    error.fault = fault;
    error.game = game;
    error.line = line;
    error.move = move;
    error.token = token;
    return error;
}

// The item keeps its leading blank, and both languages must quote it with the blank, since that
// shows the reader why " 6" was refused as a square. The details of the FEN hang on the error
// through a shared pointer to const, so copies of the error share one FenError.
ReadingError bad_square() {
    ReadingError error = refusal(ReadingFault::BadFen, 1, 0, 0);
    FenError fen;
    fen.fault = FenFault::BadSquare;
    fen.fen = "W:W5: 6:B1";
    fen.item = " 6";
    error.fen = std::make_shared<const FenError>(fen);
    return error;
}

// Setting untypedRules is what brings in the long remark in brackets: the rules the game was read
// by, and that it is no legal game under the other rules either. The plain illegal move in the
// table leaves the field alone and gets no such remark.
ReadingError untyped_illegal_move() {
    ReadingError error = refusal(ReadingFault::IllegalMove, 2, 0, 5, "11-15");
    error.untypedRules = Checkers::RUSSIAN;
    return error;
}

// Reader refusals, each with its English and its Russian.
const struct {
    // The table is filled before main runs, so it holds the bare errors and not their wording. The
    // text is made inside each test, in the language set at that moment.
    ReadingError error;
    // Expected from reading_error_text and from describe alike when no catalogue is in use.
    const char* english;
    // The quotation marks are part of the translation: the English ']' becomes «]», and the
    // doubled quotes around a FEN become « » too.
    const char* russian;
} kReaderMessages[] = {
    {refusal(ReadingFault::IllegalMove, 1, 0, 3, "c3-d4"), "game 1, move 3: illegal move c3-d4",
     "партия 1, ход 3: невозможный ход c3-d4"},
    {refusal(ReadingFault::CommentNotClosed, 2, 7, 0), "game 2, line 7: a comment is not closed",
     "партия 2, строка 7: комментарий не закрыт"},
    {refusal(ReadingFault::UnexpectedCharacter, 1, 1, 0, "]"), "game 1, line 1: unexpected ']'",
     "партия 1, строка 1: неожиданный знак «]»"},
    {bad_square(), "game 1: FEN \"W:W5: 6:B1\": bad square \" 6\"",
     "партия 1: FEN «W:W5: 6:B1»: неверное поле « 6»"},
    {refusal(ReadingFault::GameAlreadyOver, 4, 0, 12, "21-17"),
     "game 4, move 12: the game is already over at 21-17",
     "партия 4, ход 12: партия уже окончена перед ходом 21-17"},
    {refusal(ReadingFault::NoGame, 0, 0, 0), "no game found", "партия не найдена"},
    {untyped_illegal_move(),
     "game 2, move 5: illegal move 11-15 (by Russian rules: the game names no GameType, and it "
     "is no legal game under English rules either)",
     "партия 2, ход 5: невозможный ход 11-15 (по русским правилам: в партии нет тега GameType, "
     "и по правилам чекерса она тоже невозможна)"},
};

// GoogleTest makes a new fixture object for each test and runs TearDown even after a failed
// ASSERT, so a failing Russian test does not leave its language to the next one.
class InRussian : public ::testing::Test {
  protected:
    void SetUp() override { speak_russian(); }
    // This resets the locale and leaves the environment variables as they are. That is enough,
    // because gettext does not translate in the "C" locale, whatever LANGUAGE says.
    void TearDown() override { speak_english(); }
};

// Russian rules: every ending of two pieces and two slices of three; English
// rules: one file, refused.
struct SmallDatabases {
    // The process id keeps test processes that run side by side out of each other's folder.
    std::string folder = ::testing::TempDir() + "/summary-" + std::to_string(getpid());
    // Members are initialised in the order of their declaration, so folder must stay above this
    // line, which reads it.
    std::string refused = folder + "/english-0m1k-0m1k.egdb";
    std::shared_ptr<endgame::Database> russian =
        std::make_shared<endgame::Database>(endgame::Rules::Russian);
    std::shared_ptr<endgame::Database> english =
        std::make_shared<endgame::Database>(endgame::Rules::English);

    SmallDatabases() {
        mkdir(folder.c_str(), 0755);
        russian->setMemoryBound(endgame::kProbeMemoryBound);
        english->setMemoryBound(endgame::kProbeMemoryBound);
        endgame::Material threePieces;
        endgame::parseMaterial("0m2k-0m1k", threePieces);
        // The arguments ask for the endings of two pieces and, in the last list, for the one
        // three-piece material parsed above. The summary counts that single material as 2 slices.
        endgame::generate(*russian, 2, 1, {}, {threePieces});
        // The name is that of the slice with one king a side, while the content is plain text, so
        // the file is found under a proper name and then refused for what it holds.
        std::FILE* f = std::fopen(refused.c_str(), "wb");
        std::fputs("not a slice", f);
        std::fclose(f);
        english->attach(folder, 2);
        endgame::Material kings;
        endgame::parseMaterial("0m1k-0m1k", kings);
        // The position belongs to the very slice the bad file is named after. The answer in v is
        // not used; the tests look at the refusal that the summary reports.
        const auto p = endgame::SliceIndex(kings).positionAt(0);
        endgame::Value v;
        english->lookup(p, v);
    }
    ~SmallDatabases() {
        // The file goes first, because rmdir removes a folder only when it is empty.
        std::remove(refused.c_str());
        rmdir(folder.c_str());
    }
    // The text is made at the call, from a new Probe over both databases, so the same object can
    // be summed up in either language.
    std::string summary() const { return endgame_summary(endgame::Probe(russian, english)); }
};

}  // namespace

// Without a catalogue every text is the program's English one.
TEST(WithoutACatalogue, EngineTextsKeepTheirEnglish) {
    for (int i = 0; i < kLevelCount; ++i) {
        // STREQ compares the characters, so the functions may return a pointer of their own as
        // long as the words are those of kLevels.
        EXPECT_STREQ(level_status_name(i), kLevels[i].statusName);
        EXPECT_STREQ(level_dialog_name(i), kLevels[i].dialogName);
    }
    // Each kind is put to draw_reason_text and to drawRuleName below, and the two have to agree
    // word for word while no catalogue is in use.
    const std::pair<board::DrawKind, const char*> reasons[] = {
        {board::DrawKind::Repetition, "threefold repetition"},
        {board::DrawKind::QuietMoves, "40 moves without a man move or capture"},
        {board::DrawKind::KingMoves, "15 moves with kings only"},
        {board::DrawKind::ThreeKingsAgainstOne,
         "three kings against lone king not won in 15 moves"},
        {board::DrawKind::MainRoad, "lone king on the long diagonal not won in 5 moves"},
        {board::DrawKind::TooLittleToWin, "a lone king against too little to win in 5 moves"},
        {board::DrawKind::SmallKingEnding, "30 moves in a 4 or 5 piece king ending"},
        {board::DrawKind::LargeKingEnding, "60 moves in a 6 or 7 piece king ending"}};
    for (const auto& [kind, english] : reasons) {
        EXPECT_EQ(draw_reason_text(kind), english);
        EXPECT_STREQ(board::drawRuleName(kind), english);
    }
    // No draw means an empty text and not a placeholder, so a caller can test for it.
    EXPECT_EQ(draw_reason_text(board::DrawKind::None), "");
    for (const auto& message : kReaderMessages) {
        EXPECT_EQ(reading_error_text(message.error), message.english);
        EXPECT_EQ(describe(message.error), message.english);
    }
    // The blank at the end belongs to the line, here and in the Russian one.
    EXPECT_EQ(status_line(Checkers::RUSSIAN, Checkers::BEGINNER),
              "Game type:Russian    Level:Beginner ");
    EXPECT_EQ(game_over_line(CheckersBoard::kDraw, board::DrawKind::Repetition),
              "Game Over! Draw: threefold repetition");
}

TEST(WithoutACatalogue, TheEndgameSummary) {
    // The object has to live to the end of the test: the expected text quotes its file path, and
    // its destructor deletes the file.
    const SmallDatabases db;
    EXPECT_EQ(db.summary(),
              "Endgame databases (at most 128 MB in memory a rule set):\n"
              "Russian: every ending of up to 2 pieces, and 2 slices of more.\n"
              "English: none.\n"
              "Refused: " +
                  db.refused + ": not an endgame file of this slice");
}

TEST_F(InRussian, TheEndgameSummary) {
    const SmallDatabases db;
    // The frame is translated, but the reason after the path stays in English, as the database
    // gave it.
    EXPECT_EQ(db.summary(),
              "Базы окончаний (не более 128 МБ в памяти на каждые правила):\n"
              "Русские: все окончания до 2 фигур и ещё 2 раздела с большим числом фигур.\n"
              "Чекерс: нет.\n"
              "Отвергнут: " +
                  db.refused + ": not an endgame file of this slice");
}

TEST_F(InRussian, PluralsAgreeWithTheNumber) {
    // Russian has three plural forms. Numbers ending in 1 take the first, those ending in 2 to 4
    // the second and the rest the third, with 11 to 14 going to the third as well. So 21 is worded
    // like 1 and 22 like 2, while 111 ends in 11 and is worded like 5.
    const struct {
        int n;
        const char* text;
    } cases[] = {{1, "1 ход только дамками"},      {2, "2 хода только дамками"},
                 {4, "4 хода только дамками"},     {5, "5 ходов только дамками"},
                 {11, "11 ходов только дамками"},  {12, "12 ходов только дамками"},
                 {21, "21 ход только дамками"},    {22, "22 хода только дамками"},
                 {111, "111 ходов только дамками"}};
    for (const auto& c : cases) {
        // The number is needed twice: ngettext picks the form by it, and format_text then puts it
        // in place of %d.
        EXPECT_EQ(format_text(ngettext("%d move with kings only", "%d moves with kings only",
                                       static_cast<unsigned long>(c.n)),
                              c.n),
                  c.text);
    }
}

TEST_F(InRussian, TheLinesUnderTheBoard) {
    EXPECT_EQ(status_line(Checkers::ENGLISH, Checkers::MASTER),
              "Шашки: Чекерс    Уровень: Мастер ");
    EXPECT_EQ(game_over_line(CheckersBoard::kDraw, board::DrawKind::KingMoves),
              "Игра окончена! Ничья: 15 ходов только дамками");
    // With DrawKind::None the line stops after the result, with no colon and no reason.
    EXPECT_EQ(game_over_line(CheckersBoard::kPersonWon, board::DrawKind::None),
              "Игра окончена! Вы победили!");
}

TEST_F(InRussian, TheAnalysissCommentsAndVerdicts) {
    // The set phrases are translated, while the score, the moves and the number of moves to the
    // win pass through unchanged.
    EXPECT_EQ(shown_comment("-1.50. Better g3-h4 (White wins in 9). Refutation: h6-g5"),
              "-1.50. Лучше g3-h4 (белые выигрывают за 9). Опровержение: h6-g5.");
    // The word before the dashes is translated; the remark after them is kept as it was written.
    EXPECT_EQ(shown_comment("draw -- ничья согласована"), "ничья -- ничья согласована");
    // A comment that holds none of the known phrases comes back unchanged.
    EXPECT_EQ(shown_comment("a note of the game's"), "a note of the game's");
    EXPECT_STREQ(C_("mistakes", "Good"), "Хорошо");
    EXPECT_STREQ(C_("menu", "Analyse game"), "Анализ партии");
}

TEST_F(InRussian, TheSameWordInTwoPlacesByContext) {
    // One English word has two Russian ones, so the context has to be part of the key. Dropping it
    // from either call would let one place show the other's word.
    EXPECT_STREQ(C_("menu", "Rules"), "Правила игры");
    EXPECT_STREQ(C_("settings", "Rules"), "Игра");
    // A text the catalogue lacks, and a known one in a context it lacks.
    EXPECT_STREQ(C_("menu", "No such entry"), "No such entry");
    // A missing entry must come back as the bare English text, with no trace of the context.
    EXPECT_STREQ(C_("nowhere", "Rules"), "Rules");
}

TEST_F(InRussian, ReaderMessagesPartByPart) {
    for (const auto& message : kReaderMessages) {
        EXPECT_EQ(reading_error_text(message.error), message.russian);
    }
}

// The reader's real messages come through in Russian in every part.
TEST_F(InRussian, ARealReaderMessage) {
    std::vector<PdnGame> games;
    ReadingError error;
    // The brace is never closed, so parsing has to fail; the assertion stops the test here, as
    // error means nothing after a success.
    ASSERT_FALSE(parsePdn("1. c3-d4 {open", games, error));
    EXPECT_EQ(reading_error_text(error), "партия 1, строка 1: комментарий не закрыт")
        << describe(error);
}

// A refusal quoting a 40,000-character token is worded, in Russian too, with
// the token cut short.
TEST_F(InRussian, ALongTokenComesThroughCutShort) {
    const std::string text = "[GameType \"21\"]\n\n1. " + std::string(40000, 'x') + " *";
    std::vector<PdnGame> games;
    ReadingError error;
    // Parsing succeeds because the reader does not judge moves. The token is refused later, when
    // the game is replayed.
    ASSERT_TRUE(parsePdn(text, games, error));
    GameRecord record;
    const ReplayOutcome outcome =
        replayByItsRules(games.at(0), board::Rules::English, true, record);
    ASSERT_FALSE(outcome.ok);
    const std::string worded = reading_error_text(outcome.error);
    // size() counts bytes, and a Cyrillic letter takes two of them in UTF-8, so the bound is
    // tighter than 200 letters. With the token uncut the text would exceed 40,000.
    EXPECT_LT(worded.size(), 200u);
    EXPECT_NE(worded.find("невозможный ход xxxx"), std::string::npos) << worded;
    // The three bytes are the ellipsis in UTF-8, the mark of the cut.
    EXPECT_NE(worded.find("\xE2\x80\xA6"), std::string::npos) << worded;
}

// The set-up dialog's refusal of a side with more pieces than it starts with.
TEST_F(InRussian, TheSetUpRefusesThirteenPiecesInRussian) {
    PositionSetup setup;
    setup.layout = Layout{board::Rules::Russian, true};
    setup.initial();
    // The square is empty in the starting position, so this man is the thirteenth beside the
    // twelve already there.
    board::setCode(setup.board, 16, Checkers::MAN1);
    EXPECT_NE(setup.refusal().find("шашек у белых: 13, а у стороны их не больше 12"),
              std::string::npos)
        << setup.refusal();
}
