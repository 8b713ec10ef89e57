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
#include "controller/strip_text.h"
#include "core/levels.h"
#include "endgame/generator.h"
#include "i18n/translate.h"
#include "i18n/translation_environment.h"
#include "record/pdn.h"

namespace {

// Reader messages as the game reader writes them, each with its Russian.
const struct {
    const char* english;
    const char* russian;
} kReaderMessages[] = {
    {"game 1, move 3: illegal move c3-d4", "партия 1, ход 3: невозможный ход c3-d4"},
    {"game 2, line 7: a comment is not closed", "партия 2, строка 7: комментарий не закрыт"},
    {"game 1, line 1: unexpected ']'", "партия 1, строка 1: неожиданный знак «]»"},
    {"game 1: FEN \"W:W5: 6:B1\": bad square \" 6\"",
     "партия 1: FEN «W:W5: 6:B1»: неверное поле « 6»"},
    {"game 4, move 12: the game is already over at 21-17",
     "партия 4, ход 12: партия уже окончена перед ходом 21-17"},
    {"no game found", "партия не найдена"},
    // Not a message of the reader: shown as it is.
    {"game one: something else", "game one: something else"},
};

class InRussian : public ::testing::Test {
  protected:
    void SetUp() override { speak_russian(); }
    void TearDown() override { speak_english(); }
};

// Russian rules: every ending of two pieces and two slices of three; English
// rules: one file, refused.
struct SmallDatabases {
    std::string folder = ::testing::TempDir() + "/summary-" + std::to_string(getpid());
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
        endgame::generate(*russian, 2, 1, {}, {threePieces});
        std::FILE* f = std::fopen(refused.c_str(), "wb");
        std::fputs("not a slice", f);
        std::fclose(f);
        english->attach(folder, 2);
        endgame::Material kings;
        endgame::parseMaterial("0m1k-0m1k", kings);
        const auto p = endgame::SliceIndex(kings).positionAt(0);
        endgame::Value v;
        english->lookup(p, v);
    }
    ~SmallDatabases() {
        std::remove(refused.c_str());
        rmdir(folder.c_str());
    }
    std::string summary() const { return endgame_summary(endgame::Probe(russian, english)); }
};

}  // namespace

// Without a catalogue every text is the program's English one.
TEST(WithoutACatalogue, EngineTextsKeepTheirEnglish) {
    for (int i = 0; i < kLevelCount; ++i) {
        EXPECT_STREQ(level_status_name(i), kLevels[i].statusName);
        EXPECT_STREQ(level_dialog_name(i), kLevels[i].dialogName);
    }
    for (const char* reason :
         {"threefold repetition", "40 moves without a man move or capture",
          "15 moves with kings only", "three kings against lone king not won in 15 moves",
          "lone king on the long diagonal not won in 5 moves",
          "a lone king against too little to win in 5 moves",
          "30 moves in a 4 or 5 piece king ending", "60 moves in a 6 or 7 piece king ending"}) {
        EXPECT_EQ(draw_reason_text(reason), reason);
    }
    for (const auto& message : kReaderMessages) {
        EXPECT_EQ(reading_error_text(message.english), message.english);
    }
    EXPECT_EQ(status_line(Checkers::RUSSIAN, Checkers::BEGINNER),
              "Game type:Russian    Level:Beginner ");
    EXPECT_EQ(game_over_line(CheckersBoard::kDraw, "threefold repetition"),
              "Game Over! Draw: threefold repetition");
}

TEST(WithoutACatalogue, TheEndgameSummary) {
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
    EXPECT_EQ(db.summary(),
              "Базы окончаний (не более 128 МБ в памяти на каждые правила):\n"
              "Русские: все окончания до 2 фигур и ещё 2 раздела с большим числом фигур.\n"
              "Чекерс: нет.\n"
              "Отвергнут: " +
                  db.refused + ": not an endgame file of this slice");
}

TEST_F(InRussian, PluralsAgreeWithTheNumber) {
    const struct {
        int n;
        const char* text;
    } cases[] = {{1, "1 ход только дамками"},      {2, "2 хода только дамками"},
                 {4, "4 хода только дамками"},     {5, "5 ходов только дамками"},
                 {11, "11 ходов только дамками"},  {12, "12 ходов только дамками"},
                 {21, "21 ход только дамками"},    {22, "22 хода только дамками"},
                 {111, "111 ходов только дамками"}};
    for (const auto& c : cases) {
        EXPECT_EQ(format_text(ngettext("%d move with kings only", "%d moves with kings only",
                                       static_cast<unsigned long>(c.n)),
                              c.n),
                  c.text);
    }
}

TEST_F(InRussian, TheLinesUnderTheBoard) {
    EXPECT_EQ(status_line(Checkers::ENGLISH, Checkers::MASTER),
              "Шашки: Чекерс    Уровень: Мастер ");
    EXPECT_EQ(game_over_line(CheckersBoard::kDraw, "15 moves with kings only"),
              "Игра окончена! Ничья: 15 ходов только дамками");
    EXPECT_EQ(game_over_line(CheckersBoard::kPersonWon, ""), "Игра окончена! Вы победили!");
}

TEST_F(InRussian, TheSameWordInTwoPlacesByContext) {
    EXPECT_STREQ(C_("menu", "Rules"), "Правила игры");
    EXPECT_STREQ(C_("settings", "Rules"), "Игра");
    // A text the catalogue lacks, and a known one in a context it lacks.
    EXPECT_STREQ(C_("menu", "No such entry"), "No such entry");
    EXPECT_STREQ(C_("nowhere", "Rules"), "Rules");
}

TEST_F(InRussian, ReaderMessagesPartByPart) {
    for (const auto& message : kReaderMessages) {
        EXPECT_EQ(reading_error_text(message.english), message.russian);
    }
}

// The reader's real messages come through in Russian in every part.
TEST_F(InRussian, ARealReaderMessage) {
    std::vector<PdnGame> games;
    std::string error;
    ASSERT_FALSE(parsePdn("1. c3-d4 {open", games, error));
    EXPECT_EQ(reading_error_text(error), "партия 1, строка 1: комментарий не закрыт") << error;
}
