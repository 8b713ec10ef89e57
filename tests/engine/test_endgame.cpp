// The endgame databases: the index, agreement with a plain exhaustive search,
// the textbook endings and play-outs by the strong search with the probe.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "core/board_adapter.h"
#include "endgame/generator.h"
#include "endgame/probe.h"
#include "endgame/slice_file.h"
#include "strong/search.h"
#include "support/test_support.h"

namespace {

using board::Mask;
using board::Move;
using board::MoveList;
using board::Position;
using board::Rules;
using endgame::Database;
using endgame::Material;
using endgame::Value;

const Rules kBothRules[] = {Rules::Russian, Rules::English};

// The files the build made: up to four pieces, and three kings against two.
std::shared_ptr<const Database> builtDatabase(Rules rules) {
    static std::map<Rules, std::shared_ptr<const Database>> loaded;
    auto& db = loaded[rules];
    if (db == nullptr) {
        db = endgame::readDatabase(rules, {CHECKERS_ENDGAME_BUILD_DIR}, 5);
    }
    return db;
}
const Database& built(Rules rules) {
    return *builtDatabase(rules);
}

Material material(const char* name) {
    Material m;
    EXPECT_TRUE(endgame::parseMaterial(name, m)) << name;
    return m;
}

Position kingsOnlyPosition() {
    Position p;
    p.pieces[0] = board::bit(13);
    p.pieces[1] = board::bit(0);
    p.kings = p.pieces[0] | p.pieces[1];
    return p;
}

// Four threads at once look up random positions of `slices` in `db`; the
// lookups that fail or disagree with `reference`, a count a thread.
// afterLookup(thread) runs in the thread after each lookup.
template <typename AfterLookup>
std::vector<int> threadedDisagreements(const Database& db, const Database& reference,
                                       const std::vector<Material>& slices,
                                       AfterLookup afterLookup) {
    std::vector<std::thread> threads;
    std::vector<int> disagreements(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(t);
            for (int sample = 0; sample < 2000; ++sample) {
                const Material& m = slices[random() % slices.size()];
                const endgame::SliceIndex index(m);
                const std::uint64_t i = random() % index.size();
                Value v = endgame::kDraw;
                if (!db.lookup(index.positionAt(i), v) || v != (*reference.values(m))[i]) {
                    ++disagreements[t];
                }
                afterLookup(t);
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    return disagreements;
}

TEST(EndgameIndex, EveryIndexNamesADistinctLegalPlacementAndBack) {
    for (const char* name : {"1m0k-1m0k", "2m1k-0m1k", "0m2k-1m1k", "1m1k-1m1k", "3m0k-1m0k"}) {
        const Material m = material(name);
        const endgame::SliceIndex index(m);
        for (std::uint64_t i = 0; i < index.size(); ++i) {
            const Position p = index.positionAt(i);
            ASSERT_EQ(endgame::materialOf(p), m) << name << " index " << i;
            ASSERT_EQ(p.men(0) & board::crowningRow(board::kSide1), 0u) << name << " " << i;
            ASSERT_EQ(p.men(1) & board::crowningRow(board::kSide2), 0u) << name << " " << i;
            ASSERT_EQ(index.indexOf(p), i) << name;
        }
    }
}

TEST(EndgameIndex, SizeIsTheNumberOfPlacements) {
    // Our man on 28 squares, theirs on 28 but not on ours, a king anywhere else.
    const std::uint64_t oneManEachAndAKing = (4 * 28 + 24 * 27) * 30;
    EXPECT_EQ(endgame::SliceIndex(material("1m1k-1m0k")).size(), oneManEachAndAKing);
    EXPECT_EQ(endgame::SliceIndex(material("0m2k-0m1k")).size(), 32u * 31 * 30 / 2);
}

TEST(EndgameFiles, TheBuiltFilesAreWhatTheGeneratorMakes) {
    for (const Rules rules : kBothRules) {
        Database fresh(rules);
        endgame::generate(fresh, 3, 2);
        for (const Material& m : fresh.materials()) {
            ASSERT_TRUE(built(rules).holds(m)) << m.name();
            EXPECT_EQ(*fresh.values(m), *built(rules).values(m)) << m.name();
        }
        EXPECT_GE(built(rules).completePieces(), 4);
    }
}

TEST(EndgameFiles, WithoutFilesTheProbeKnowsNothing) {
    const std::string none = ::testing::TempDir() + "/no-endgame-files-here";
    endgame::Probe probe(endgame::readDatabase(Rules::Russian, {none}, 5),
                         endgame::readDatabase(Rules::English, {none}, 5));
    EXPECT_EQ(probe.maxPieces(), 0);
    strong::ProbeResult result;
    EXPECT_FALSE(probe.probe(kingsOnlyPosition(), Rules::Russian, result));
}

TEST(EndgameFiles, ADamagedOrForeignFileIsRefused) {
    const std::string dir = ::testing::TempDir();
    Database db(Rules::English);
    endgame::generate(db, 2, 1);
    const Material m = material("0m1k-0m1k");
    std::string error;
    ASSERT_TRUE(endgame::writeSlice(dir, db, m, error)) << error;
    Database russian(Rules::Russian);
    const std::string path = dir + "/" + endgame::sliceFileName(Rules::English, m);
    std::rename(path.c_str(), (dir + "/" + endgame::sliceFileName(Rules::Russian, m)).c_str());
    EXPECT_FALSE(endgame::readSlice(dir, russian, m, error));
    EXPECT_FALSE(russian.holds(m));

    ASSERT_TRUE(endgame::writeSlice(dir, db, m, error)) << error;
    {
        std::FILE* f = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        std::fseek(f, -3, SEEK_END);
        std::fputc('x', f);
        std::fclose(f);
    }
    Database english(Rules::English);
    EXPECT_FALSE(endgame::readSlice(dir, english, m, error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_FALSE(english.holds(m));
}

TEST(EndgameFiles, SlicesAreReadOnFirstUseFromAnyThread) {
    for (const Rules rules : kBothRules) {
        Database lazy(rules);
        ASSERT_GT(lazy.attach(CHECKERS_ENDGAME_BUILD_DIR, 4), 0);
        const Database& reference = built(rules);
        const std::vector<Material> slices = endgame::materialsUpTo(4);
        const std::vector<int> disagreements =
            threadedDisagreements(lazy, reference, slices, [](int) {});
        EXPECT_EQ(disagreements, std::vector<int>(4, 0)) << endgame::rulesName(rules);
    }
}

// A fresh folder of its own under the test's temporary folder, removed with
// what it holds when the test ends.
class Folder {
  public:
    explicit Folder(const std::string& name)
        : path_(::testing::TempDir() + "/" + name + "-" + std::to_string(getpid())) {
        remove();
        mkdir(path_.c_str(), 0755);
    }
    ~Folder() { remove(); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    operator const std::string&() const { return path_; }

  private:
    void remove() const { std::system(("rm -rf '" + path_ + "'").c_str()); }
    std::string path_;
};

// Copies the build's file of the slice into `dir`, damaged at its end when
// asked.
void copySlice(Rules rules, const Material& m, const std::string& dir, bool damaged) {
    const std::string from = endgame::slicePath(CHECKERS_ENDGAME_BUILD_DIR, rules, m);
    const std::string to = endgame::slicePath(dir, rules, m);
    ASSERT_EQ(std::system(("cp '" + from + "' '" + to + "'").c_str()), 0);
    if (damaged) {
        std::FILE* f = std::fopen(to.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        std::fseek(f, -3, SEEK_END);
        std::fputc('x', f);
        std::fclose(f);
    }
}

// A position of the slice, side 1 to move.
Position someOf(const Material& m) {
    const endgame::SliceIndex index(m);
    return index.positionAt(index.size() / 2);
}

// Whether one of `messages` has `words`.
bool says(const std::vector<std::string>& messages, const std::string& words) {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(words) != std::string::npos; });
}

TEST(EndgameFiles, AFileThatCannotBeReadIsRefusedOnceAndNeverWaitedOn) {
    const Rules rules = Rules::English;
    const Material damaged = material("0m2k-0m1k");
    const Material special = material("0m1k-0m2k");
    const Material replaced = material("0m1k-0m1k");
    const Material truncated = material("1m0k-0m1k");
    const Folder dir("refused-once");
    copySlice(rules, damaged, dir, true);
    copySlice(rules, replaced, dir, false);
    copySlice(rules, truncated, dir, false);
    const std::string cut = endgame::slicePath(dir, rules, truncated);
    struct stat info;
    ASSERT_EQ(stat(cut.c_str(), &info), 0);
    ASSERT_EQ(truncate(cut.c_str(), info.st_size - 5), 0);
    ASSERT_EQ(mkfifo(endgame::slicePath(dir, rules, special).c_str(), 0644), 0);

    Database db(rules);
    std::vector<std::string> said;
    db.onRefusal([&said](const std::string& message) { said.push_back(message); });
    EXPECT_EQ(db.attach(dir, 3), 2);
    EXPECT_FALSE(db.holds(special));
    EXPECT_FALSE(db.holds(truncated));
    // Named when attached: the FIFO and the truncated file.
    EXPECT_EQ(said.size(), 2u);
    EXPECT_TRUE(says(said, "0m1k-0m2k.egdb: not a regular file"));
    EXPECT_TRUE(says(said, "1m0k-0m1k.egdb: damaged (its length)"));
    // A FIFO put in the place of an attached file after the attaching.
    const std::string path = endgame::slicePath(dir, rules, replaced);
    ASSERT_EQ(std::remove(path.c_str()), 0);
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    for (int probe = 0; probe < 1000; ++probe) {
        Value v = endgame::kDraw;
        EXPECT_FALSE(db.lookup(someOf(damaged), v));
        EXPECT_FALSE(db.lookup(someOf(special), v));
        EXPECT_FALSE(db.lookup(someOf(replaced), v));
        EXPECT_FALSE(db.lookup(someOf(truncated), v));
    }
    EXPECT_FALSE(db.holds(damaged));
    EXPECT_FALSE(db.holds(replaced));
    EXPECT_EQ(said.size(), 4u);
    EXPECT_EQ(db.refusals(), said);
    EXPECT_TRUE(says(said, "0m2k-0m1k.egdb: damaged (its data)"));
    EXPECT_TRUE(says(said, "0m1k-0m1k.egdb: not a regular file"));
}

TEST(EndgameFiles, ARefusedFileGivesWayToTheNextFolderWithTheSlice) {
    const Rules rules = Rules::Russian;
    const Material m = material("0m2k-0m1k");
    const Folder first("first-folder");
    const Folder second("second-folder");
    copySlice(rules, m, first, true);
    copySlice(rules, m, second, false);
    auto db = endgame::readDatabase(rules, {first, second}, 3);
    const endgame::SliceIndex index(m);
    for (std::uint64_t i = 0; i < index.size(); i += 97) {
        Value v = endgame::kDraw;
        ASSERT_TRUE(db->lookup(index.positionAt(i), v)) << i;
        ASSERT_EQ(v, (*built(rules).values(m))[i]) << i;
    }
    EXPECT_EQ(db->refusals().size(), 1u);
    EXPECT_EQ(db->filesRead(), 1);
}

TEST(EndgameFiles, TheUsersFolderComesAfterTheProgramsOwn) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/data", "/home/a", "/data/checkers/endgame"},
        {"relative/data", "/home/a", "/home/a/.local/share/checkers/endgame"},
        {"", "/home/a", "/home/a/.local/share/checkers/endgame"},
        {nullptr, "/home/a", "/home/a/.local/share/checkers/endgame"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(endgame::userDirectory(c.xdgDataHome, c.home), c.folder)
            << (c.xdgDataHome ? c.xdgDataHome : "null") << " " << (c.home ? c.home : "null");
    }
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string keep = saved != nullptr ? saved : "";
    setenv("XDG_DATA_HOME", "/somewhere/data", 1);
    const std::vector<std::string> directories = endgame::searchDirectories();
    saved != nullptr ? setenv("XDG_DATA_HOME", keep.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    ASSERT_GE(directories.size(), 3u);
    EXPECT_EQ(directories.front(), CHECKERS_ENDGAME_BUILD_DIR);
    EXPECT_NE(directories[directories.size() - 2].find("share/checkers/endgame"),
              std::string::npos);
    EXPECT_EQ(directories.back(), "/somewhere/data/checkers/endgame");
}

TEST(EndgameFiles, ASliceOnlyInALaterFolderIsReadFromIt) {
    const Rules rules = Rules::English;
    const Material own = material("0m2k-0m1k");
    const Material extra = material("0m1k-0m2k");
    const Folder program("program-folder");
    const Folder user("user-folder");
    copySlice(rules, own, program, false);
    copySlice(rules, extra, user, false);
    auto db = endgame::readDatabase(rules, {program, user}, 3);
    EXPECT_TRUE(db->holds(own));
    EXPECT_TRUE(db->holds(extra));
    Value v = endgame::kDraw;
    EXPECT_TRUE(db->lookup(someOf(extra), v));
    EXPECT_TRUE(db->refusals().empty());
}

TEST(EndgameFiles, LookupsKeepTheSlicesWithinTheMemoryBound) {
    for (const Rules rules : kBothRules) {
        const std::vector<Material> slices = endgame::materialsUpTo(3);
        std::size_t largest = 0;
        for (const Material& m : slices) {
            largest = std::max<std::size_t>(largest, endgame::SliceIndex(m).size());
        }
        Database bounded(rules);
        const std::size_t bound = 2 * largest;
        bounded.setMemoryBound(bound);
        ASSERT_GT(bounded.attach(CHECKERS_ENDGAME_BUILD_DIR, 3), 0);
        const Database& reference = built(rules);
        std::vector<int> overruns(4, 0);
        const std::vector<int> disagreements =
            threadedDisagreements(bounded, reference, slices, [&](int t) {
                if (bounded.residentBytes() > bound) {
                    ++overruns[t];
                }
            });
        EXPECT_EQ(disagreements, std::vector<int>(4, 0)) << endgame::rulesName(rules);
        EXPECT_EQ(overruns, std::vector<int>(4, 0)) << endgame::rulesName(rules);
        // Slices were let go and read again.
        EXPECT_GT(bounded.filesRead(), static_cast<int>(slices.size()));
        EXPECT_TRUE(bounded.refusals().empty());
    }
}

TEST(EndgameFiles, InTheBackgroundALookupNeverWaitsForAFile) {
    const Rules rules = Rules::English;
    Database db(rules);
    db.attach(CHECKERS_ENDGAME_BUILD_DIR, 4);
    db.readInBackground();
    const Material m = material("0m3k-0m1k");
    const Position p = someOf(m);
    Value v = endgame::kDraw;
    EXPECT_FALSE(db.lookup(p, v));
    EXPECT_TRUE(db.holds(m));
    // The reader's thread reads it meanwhile; waiting here stands for the
    // search going on.
    bool found = false;
    for (int wait = 0; wait < 1000 && !found; ++wait) {
        found = db.lookup(p, v);
        if (!found) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(v, (*built(rules).values(m))[endgame::SliceIndex(m).indexOf(p)]);
}

TEST(EndgameFiles, TheMemoryBoundCanBeAskedForInMegabytes) {
    const struct {
        const char* value;
        std::size_t bound;
        bool refused;
    } cases[] = {
        {nullptr, endgame::kProbeMemoryBound, false},
        {"512", std::size_t{512} << 20, false},
        {"16", std::size_t{16} << 20, false},
        {"65536", std::size_t{65536} << 20, false},
        {"15", endgame::kProbeMemoryBound, true},
        {"65537", endgame::kProbeMemoryBound, true},
        {"-512", endgame::kProbeMemoryBound, true},
        {"", endgame::kProbeMemoryBound, true},
        {"256MB", endgame::kProbeMemoryBound, true},
        {"99999999999999999999999", endgame::kProbeMemoryBound, true},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(endgame::probeMemoryBound(c.value, error), c.bound) << c.value;
        EXPECT_EQ(!error.empty(), c.refused) << c.value << ": " << error;
    }
}

TEST(EndgameFiles, ASliceLargerThanTheBoundIsRefused) {
    Database db(Rules::Russian);
    const Material big = material("0m3k-0m1k");
    db.setMemoryBound(endgame::SliceIndex(big).size() - 1);
    ASSERT_GT(db.attach(CHECKERS_ENDGAME_BUILD_DIR, 4), 0);
    Value v = endgame::kDraw;
    EXPECT_FALSE(db.lookup(someOf(big), v));
    EXPECT_TRUE(db.lookup(kingsOnlyPosition(), v));
    ASSERT_EQ(db.refusals().size(), 1u);
    EXPECT_NE(db.refusals()[0].find("larger than the memory bound"), std::string::npos);
}

// --- a plain exhaustive search ------------------------------------------------

// Whether the side to move wins (loses) within `plies`, the game played out
// to its end: the other side without a move.
bool winsWithin(const Position& p, Rules rules, int plies);
bool losesWithin(const Position& p, Rules rules, int plies) {
    MoveList moves;
    board::generateMoves(p, rules, moves);
    if (moves.count == 0) {
        return true;
    }
    for (const Move& m : moves) {
        if (plies < 2 || !winsWithin(board::afterMove(p, m), rules, plies - 1)) {
            return false;
        }
    }
    return true;
}
bool winsWithin(const Position& p, Rules rules, int plies) {
    MoveList moves;
    board::generateMoves(p, rules, moves);
    for (const Move& m : moves) {
        if (losesWithin(board::afterMove(p, m), rules, plies - 1)) {
            return true;
        }
    }
    return false;
}

// The same to a conversion, the value after a capture or crowning read from
// the database's smaller slices.
bool convertsWithin(const Database& db, const Position& p, int plies, bool win) {
    MoveList moves;
    board::generateMoves(p, db.rules(), moves);
    if (moves.count == 0) {
        return !win;
    }
    if (plies <= 0) {
        return false;
    }
    for (const Move& m : moves) {
        const Position after = board::afterMove(p, m);
        bool good;
        if (m.isCapture() || m.crowns != 0) {
            Value theirs = endgame::kDraw;
            EXPECT_TRUE(db.lookup(after, theirs));
            good = win ? endgame::isLoss(theirs) : endgame::isWin(theirs);
        } else {
            good = convertsWithin(db, after, plies - 1, !win);
        }
        if (win && good) {
            return true;
        }
        if (!win && !good) {
            return false;
        }
    }
    return !win;
}

// The shortest distance to conversion up to `most`, or -1.
int shortestConversion(const Database& db, const Position& p, bool win, int most) {
    for (int d = win ? 1 : 0; d <= most; ++d) {
        if (convertsWithin(db, p, d, win)) {
            return d;
        }
    }
    return -1;
}

TEST(EndgameDatabase, AgreesWithTheExhaustiveSearchOnRandomPositions) {
    std::mt19937 random(20);
    for (const Rules rules : kBothRules) {
        const Database& db = built(rules);
        const std::vector<Material> slices = endgame::materialsUpTo(4);
        int decided = 0;
        for (int sample = 0; sample < 400; ++sample) {
            const Material m = slices[random() % slices.size()];
            const endgame::SliceIndex index(m);
            const Position p = index.positionAt(random() % index.size());
            Value v = endgame::kDraw;
            ASSERT_TRUE(db.lookup(p, v));
            const std::string where = endgame::rulesName(rules) + " " + board::toText(p);
            if (winsWithin(p, rules, 5)) {
                EXPECT_TRUE(endgame::isWin(v)) << where;
            }
            if (losesWithin(p, rules, 4)) {
                EXPECT_TRUE(endgame::isLoss(v)) << where;
            }
            constexpr int kMost = 7;
            const int win = shortestConversion(db, p, true, kMost);
            const int loss = win >= 0 ? -1 : shortestConversion(db, p, false, kMost);
            if (win >= 0) {
                EXPECT_EQ(v, endgame::winIn(win)) << where;
                ++decided;
            } else if (loss >= 0) {
                EXPECT_EQ(v, endgame::lossIn(loss)) << where;
                ++decided;
            } else {
                EXPECT_TRUE(v == endgame::kDraw || endgame::distanceOf(v) > kMost) << where;
            }
        }
        EXPECT_GT(decided, 100) << endgame::rulesName(rules);
    }
}

// Every value agrees with the values of its moves: over the slices of up to
// three pieces at every index, and on a sample of the larger ones.
TEST(EndgameDatabase, EveryValueFollowsFromItsMoves) {
    std::mt19937 random(7);
    for (const Rules rules : kBothRules) {
        const Database& db = built(rules);
        for (const Material& m : db.materials()) {
            std::string reason;
            if (m.pieces() <= 3) {
                EXPECT_TRUE(endgame::verifySlice(db, m, reason)) << reason;
                continue;
            }
            const endgame::SliceIndex index(m);
            for (int sample = 0; sample < 300; ++sample) {
                const Position p = index.positionAt(random() % index.size());
                ASSERT_TRUE(endgame::verifyPosition(db, p, reason))
                    << endgame::rulesName(rules) << " " << board::toText(p) << ": " << reason;
            }
        }
    }
}

// --- the textbook endings -----------------------------------------------------

bool onOneDiagonal(int a, int b) {
    for (int d = 0; d < 4; ++d) {
        for (int s = board::neighbour(a, d); s >= 0; s = board::neighbour(s, d)) {
            if (s == b) {
                return true;
            }
        }
    }
    return false;
}

bool quiet(const Position& p, Rules rules) {
    return !board::hasCapture(p, rules, 0) && !board::hasCapture(p, rules, 1);
}

// A win, but for the rare positions where the weaker side forces an
// exchange into a drawn ending or traps the kings of the stronger side in
// the single corner: at most one quiet position in 500.
enum class Expected { MostlyWin, Draw, WinInRussianLimit };

struct Ending {
    const char* name;
    Rules rules;
    const char* slice;  // the stronger side to move
    // Which positions of the slice: all, the lone king (the side to move) on
    // the long diagonal and no other king there, or the lone king (the other
    // side) off it.
    // Apart: the pieces stand on no common diagonal (a lone king on the long
    // diagonal's end facing the other must step toward it and is taken).
    enum { All, HoldsDiagonal, LosesDiagonal, Apart } which;
    Expected expected;
};

const Ending kEndings[] = {
    {"english_3k_v_2k", Rules::English, "0m3k-0m2k", Ending::All, Expected::MostlyWin},
    {"english_2k_v_1k", Rules::English, "0m2k-0m1k", Ending::All, Expected::MostlyWin},
    // The lone king to move.
    {"russian_3k_v_1k_on_diagonal", Rules::Russian, "0m1k-0m3k", Ending::HoldsDiagonal,
     Expected::Draw},
    {"russian_3k_v_1k_off_diagonal", Rules::Russian, "0m3k-0m1k", Ending::LosesDiagonal,
     Expected::WinInRussianLimit},
    {"russian_1k_v_1k", Rules::Russian, "0m1k-0m1k", Ending::Apart, Expected::Draw},
};

class TextbookEnding : public ::testing::TestWithParam<Ending> {};

// The positions of the ending where neither side can capture at once have
// the textbook's value; a win under Russian rules within the 15 moves (30
// plies) the rules give three kings against one from the ply the material
// arose.
TEST_P(TextbookEnding, HasItsValueInEveryQuietPosition) {
    const Ending& e = GetParam();
    const Database& db = built(e.rules);
    const Material m = material(e.slice);
    const endgame::SliceIndex index(m);
    const std::vector<Value>& values = *db.values(m);
    const Mask diagonal = testing_support::longDiagonalByName();
    std::uint64_t checked = 0;
    std::uint64_t exceptions = 0;
    for (std::uint64_t i = 0; i < index.size(); ++i) {
        const Position p = index.positionAt(i);
        if (!quiet(p, e.rules)) {
            continue;
        }
        const bool moverOnDiagonal = (p.pieces[0] & diagonal) != 0;
        const bool otherOnDiagonal = (p.pieces[1] & diagonal) != 0;
        if ((e.which == Ending::HoldsDiagonal && !(moverOnDiagonal && !otherOnDiagonal)) ||
            (e.which == Ending::LosesDiagonal && otherOnDiagonal) ||
            (e.which == Ending::Apart &&
             onOneDiagonal(__builtin_ctz(p.pieces[0]), __builtin_ctz(p.pieces[1])))) {
            continue;
        }
        ++checked;
        const Value v = values[i];
        const std::string where = board::toText(p);
        switch (e.expected) {
            case Expected::Draw:
                ASSERT_EQ(v, endgame::kDraw) << where;
                break;
            case Expected::MostlyWin:
                exceptions += endgame::isWin(v) ? 0 : 1;
                break;
            case Expected::WinInRussianLimit:
                ASSERT_TRUE(endgame::isWin(v)) << where;
                ASSERT_LT(endgame::distanceOf(v), 30) << where;
                break;
        }
    }
    EXPECT_GT(checked, 100u);
    EXPECT_LE(exceptions * 500, checked);
}

INSTANTIATE_TEST_SUITE_P(Endings, TextbookEnding, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// --- play-outs by the strong search with the probe ---------------------------

Position kingsOnly(std::initializer_list<int> strongKings, std::initializer_list<int> weakKings) {
    Position p;
    for (const int s : strongKings) {
        p.pieces[0] |= board::bit(s);
    }
    for (const int s : weakKings) {
        p.pieces[1] |= board::bit(s);
    }
    p.kings = p.pieces[0] | p.pieces[1];
    return p;
}

struct PlayOut {
    const char* name;
    Rules rules;
    // The slice whose longest win (side 1, the stronger side, to move) is
    // played out, or null for `start`.
    const char* slice;
    Position start;
    bool won;  // else drawn: the weaker side must not lose
    // The rules' limit in plies for the win from the start: 40 moves without
    // a capture under English rules (counted again after each), 15 moves for
    // three kings against one under Russian rules; for a draw the plies
    // checked.
    int limit;
};

const PlayOut kPlayOuts[] = {
    {"english_3k_v_2k", Rules::English, "0m3k-0m2k", {}, true, 80},
    {"english_2k_v_1k", Rules::English, "0m2k-0m1k", {}, true, 80},
    // Weak kings in the double corner at squares 0 and 4.
    {"english_3k_v_2k_double_corner", Rules::English, nullptr, kingsOnly({13, 14, 17}, {0, 4}),
     true, 80},
    {"russian_3k_v_1k", Rules::Russian, "0m3k-0m1k", {}, true, 30},
    // Petrov's triangle: the strong side on the long diagonal a1-h8 (square
    // 28 to 3), the lone king off it.
    {"russian_3k_v_1k_petrov", Rules::Russian, nullptr, kingsOnly({28, 9, 22}, {0}), true, 30},
    // The lone king on the long diagonal: the rules' draw comes after 5 moves
    // (10 plies) there; the positions before the tenth ply stay drawn.
    {"russian_3k_v_1k_holding_the_diagonal", Rules::Russian, nullptr, kingsOnly({9, 22, 13}, {28}),
     false, 9},
};

// The first position of the slice with its longest win.
Position longestWin(const Database& db, const char* slice) {
    const Material m = material(slice);
    const std::vector<Value>& values = *db.values(m);
    std::size_t best = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (endgame::isWin(values[i]) &&
            (!endgame::isWin(values[best]) ||
             endgame::distanceOf(values[i]) > endgame::distanceOf(values[best]))) {
            best = i;
        }
    }
    return endgame::SliceIndex(m).positionAt(best);
}

class EndgamePlayOut : public ::testing::TestWithParam<PlayOut> {};

// Both sides played by the strong search at a fixed depth with the probe:
// the won ending ends with the weaker side unable to move, within the
// limit, with no position a third time, every move of the winner the
// database's shortest; the drawn one stays drawn.
TEST_P(EndgamePlayOut, TheSearchWithTheDatabasePlaysItOut) {
    const PlayOut& c = GetParam();
    const Database& db = built(c.rules);
    const bool russian = c.rules == Rules::Russian;
    endgame::Probe probe(russian ? builtDatabase(c.rules) : nullptr,
                         russian ? nullptr : builtDatabase(c.rules));
    strong::Search search(4);
    search.setProbe(&probe);
    const Position first = c.slice != nullptr ? longestWin(db, c.slice) : c.start;
    Value start = endgame::kDraw;
    ASSERT_TRUE(db.lookup(first, start));
    ASSERT_EQ(endgame::isWin(start), c.won);
    strong::SearchRequest request;
    request.rules = c.rules;
    request.position = first;
    request.timeMs = 0;
    request.maxDepth = 8;
    request.varietyPlies = 0;
    std::map<std::string, int> seen;
    int sinceCapture = 0;
    for (int ply = 0; ply < c.limit + 40; ++ply) {
        if (!c.won && ply == c.limit) {
            return;
        }
        const std::string key =
            board::toText(request.position) + std::to_string(request.position.toMove);
        ASSERT_LT(++seen[key], 3) << c.name << ": a third repetition at ply " << ply;
        const strong::SearchResult result = search.run(request);
        if (!result.hasMove) {
            ASSERT_TRUE(c.won) << c.name << ": the side holding the draw lost at ply " << ply;
            ASSERT_EQ(request.position.toMove, board::kSide2) << c.name;
            return;
        }
        ASSERT_LE(sinceCapture, c.limit) << c.name;
        const Position next = board::afterMove(request.position, result.move);
        sinceCapture = result.move.isCapture() && c.rules == Rules::English ? 0 : sinceCapture + 1;
        Value now = endgame::kDraw;
        Value after = endgame::kDraw;
        ASSERT_TRUE(db.lookup(request.position, now));
        ASSERT_TRUE(db.lookup(next, after));
        if (!c.won) {
            ASSERT_EQ(after, endgame::kDraw) << c.name << " at ply " << ply;
        } else if (endgame::isWin(now)) {
            // The shortest way: a winning conversion, or one ply nearer.
            const bool converts = result.move.isCapture() || result.move.crowns != 0;
            ASSERT_TRUE(endgame::isLoss(after)) << c.name << " at ply " << ply;
            ASSERT_EQ(converts ? 1 : endgame::distanceOf(after) + 1, endgame::distanceOf(now))
                << c.name << " at ply " << ply;
        }
        request.history.push_back(request.position);
        request.position = next;
    }
    FAIL() << c.name << ": not converted";
}

INSTANTIATE_TEST_SUITE_P(Endings, EndgamePlayOut, ::testing::ValuesIn(kPlayOuts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
