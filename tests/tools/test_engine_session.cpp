// The engine protocol's session in-process: the greeting, positions and
// searches, every malformed command answered by one error line with the
// session still working, and a stop or quit while the search runs on its
// own thread.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "bench/strong_play.h"
#include "engine/engine_session.h"
#include "record/notation.h"
#include "strong/levels.h"
#include "strong/search.h"

namespace {

// What the session writes, as the client reads it.
class Transcript {
  public:
    // The callback keeps a pointer to this transcript, so the transcript must outlive the session.
    // The tests declare it first for that reason: locals are destroyed in reverse order, and a
    // session may still write while it goes.
    EngineSession::Writer writer() {
        return [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
            added_.notify_all();
        };
    }

    // A copy of the whole transcript, taken under the lock because the search thread may be adding
    // to it. It leaves `read_` alone, so lines already taken by `fresh` or `waitFor` are still
    // counted here.
    std::vector<std::string> lines() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

    // The lines written since the last call.
    std::vector<std::string> fresh() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> out(lines_.begin() + static_cast<long>(read_), lines_.end());
        read_ = lines_.size();
        return out;
    }

    // Waits for a line that starts with `prefix`, written after the lines
    // already taken; the guard only keeps a broken session from hanging
    // the test.
    std::string waitFor(const std::string& prefix) {
        // A unique_lock, since the wait has to release the mutex for the writer to add a line and
        // take it again before the lines are searched.
        std::unique_lock<std::mutex> lock(mutex_);
        std::string found;
        // The condition is tested before the first wait and under the same mutex the writer holds,
        // so a line written before this call is found at once and no wake-up is lost.
        const bool seen = added_.wait_for(lock, std::chrono::seconds(60), [&] {
            for (std::size_t k = read_; k < lines_.size(); ++k) {
                if (lines_[k].compare(0, prefix.size(), prefix) == 0) {
                    found = lines_[k];
                    // Takes the found line and those it passed over: with "info depth 1 ..." and
                    // "info depth 2 ..." unread, waiting for "info depth 2 " moves `read_` from 0
                    // to 2. When the time runs out, `read_` stays where it was and the text
                    // returned is empty.
                    read_ = k + 1;
                    return true;
                }
            }
            return false;
        });
        EXPECT_TRUE(seen) << "no line starting with '" << prefix << "'";
        return found;
    }

  private:
    // Guards both `lines_` and `read_`.
    std::mutex mutex_;
    std::condition_variable added_;
    std::vector<std::string> lines_;
    // Index of the first line that neither `fresh` nor `waitFor` has taken; it never passes the
    // end of `lines_`.
    std::size_t read_ = 0;
};

// A line shorter than the prefix compares unequal and is not counted. The callers end most
// prefixes with a space, so that "info depth 1 " would not also count depth 10.
int countStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    int count = 0;
    for (const std::string& line : lines) {
        count += line.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
    }
    return count;
}

// Whether `text` is a legal move of the initial position under the rules.
bool legalAtStart(const std::string& text, strong::Rules rules) {
    const std::vector<LegalMove> all = recordMoves(strong::initialPosition(), rules);
    return findMove(text, all, layoutFor(rules, true)) >= 0;
}

TEST(EngineSession, GreetsWithItsNameAndOptionsThenOk) {
    Transcript out;
    EngineSession session(out.writer());
    EXPECT_TRUE(session.command("protocol"));
    const std::vector<std::string> lines = out.fresh();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "id name checkers-engine");
    EXPECT_EQ(lines.back(), "ok");
    EXPECT_EQ(countStarting(lines, "option name Hash "), 1);
    EXPECT_EQ(countStarting(lines, "option name Level "), 1);
    EXPECT_EQ(countStarting(lines, "option name Threads "), 1);
    EXPECT_EQ(countStarting(lines, "option name Book type check default true"), 1);
    EXPECT_EQ(countStarting(lines, "option name Contempt type spin default 0 "), 1);
    EXPECT_TRUE(session.command("isready"));
    // The greeting was taken by the earlier `fresh`, so exactly one new line may stand here.
    EXPECT_EQ(out.fresh(), std::vector<std::string>{"readyok"});
}

TEST(EngineSession, AnswersEachBadCommandWithOneErrorLineAndGoesOn) {
    struct Case {
        const char* command;
        const char* reply;
    };
    // Each reply is only the start of the expected line, which lets entries such as "error bad
    // FEN: " stop before the variable part. The unprintable bytes come back as question marks;
    // their literal is split because two question marks followed by an apostrophe would form a
    // trigraph. In the two-move case c3-d4 is legal and c3-b4 is not, so the error names move 2.
    const Case cases[] = {
        {"bogus", "error unknown command 'bogus'"},
        {"GO", "error unknown command 'GO'"},
        {"\x01\xff",
         "error unknown command '?"
         "?'"},
        {"position", "error position needs startpos or fen"},
        {"position here", "error position needs startpos or fen, not 'here'"},
        {"position startpos c3-d4", "error expected moves, not 'c3-d4'"},
        {"position startpos moves c3-d4 c3-b4", "error illegal or ambiguous move 'c3-b4' (move 2)"},
        {"position startpos moves 11-15", "error illegal or ambiguous move '11-15' (move 1)"},
        {"position fen", "error position fen needs a FEN"},
        {"position fen W:W99:B1", "error bad FEN: "},
        {"go depth", "error go: depth needs plies, 1 to "},
        {"go depth 0", "error go: depth needs plies, 1 to "},
        {"go depth 3 depth 4", "error go: depth given twice"},
        {"go movetime -5", "error go: movetime needs milliseconds"},
        {"go movetime 100 infinite", "error go: infinite and movetime together"},
        {"go fast", "error go: unknown word 'fast'"},
        {"rules", "error rules needs russian or english"},
        {"rules chinese", "error rules needs russian or english"},
        {"setoption Hash 16", "error setoption needs: name NAME value VALUE"},
        {"setoption name Hash value 0", "error bad Hash '0'"},
        {"setoption name Hash value 99999", "error bad Hash '99999'"},
        {"setoption name Level value master", "error bad Level 'master'"},
        {"setoption name Colour value red", "error unknown option 'Colour'"},
        {"setoption name Threads value 0", "error bad Threads '0'"},
        {"setoption name Threads value 65", "error bad Threads '65'"},
        {"setoption name Book value maybe", "error bad Book 'maybe' (true or false)"},
        {"setoption name Contempt value 1001", "error bad Contempt '1001'"},
        {"setoption name Contempt value 0.5", "error bad Contempt '0.5'"},
    };
    Transcript out;
    EngineSession session(out.writer());
    for (const Case& c : cases) {
        // True means that the session goes on, which a refused command must not change.
        EXPECT_TRUE(session.command(c.command));
        const std::vector<std::string> lines = out.fresh();
        ASSERT_EQ(lines.size(), 1u) << c.command;
        EXPECT_EQ(lines[0].compare(0, std::string(c.reply).size(), c.reply), 0)
            << c.command << " -> " << lines[0];
    }
    // Nothing refused has changed the position, and the session still plays.
    EXPECT_TRUE(session.command("show"));
    // One string, joined from two literals. White is still to move with all twelve men at home, so
    // the legal c3-d4 that preceded a refused move in the table was not kept either.
    EXPECT_EQ(out.fresh(), std::vector<std::string>{"fen W:W21,22,23,24,25,26,27,28,29,30,31,32:"
                                                    "B1,2,3,4,5,6,7,8,9,10,11,12"});
    EXPECT_TRUE(session.command("go depth 3"));
    session.waitForSearch();
    const std::string best = out.waitFor("bestmove ");
    // "bestmove " is nine characters long, so the move's text starts at index 9.
    EXPECT_TRUE(legalAtStart(best.substr(9), strong::Rules::Russian)) << best;
}

TEST(EngineSession, PlaysTheMovesAfterTheFenInTheRulesNotation) {
    Transcript out;
    EngineSession session(out.writer());
    EXPECT_TRUE(session.command("rules english"));
    EXPECT_TRUE(session.command("position startpos moves 11-15 23-19"));
    EXPECT_TRUE(session.command("show"));
    // Black moves first under these rules: 11-15 takes 11 off Black's list and adds 15, 23-19 does
    // the same for White, and Black is to move again. The single line also shows that the two
    // commands before `show` wrote nothing.
    EXPECT_EQ(out.fresh(), std::vector<std::string>{"fen B:W19,21,22,24,25,26,27,28,29,30,31,32:"
                                                    "B1,2,3,4,5,6,7,8,9,10,12,15"});
    // A FEN with the moves after it; the capture is compulsory.
    EXPECT_TRUE(session.command("position fen B:W19,21,22:B1,2,15 moves 15x24"));
    EXPECT_TRUE(session.command("show"));
    // 15x24 jumps the man on 19, which leaves White 21 and 22 and gives Black 24 for 15.
    EXPECT_EQ(out.fresh(), std::vector<std::string>{"fen W:W21,22:B1,2,24"});
}

TEST(EngineSession, ReportsEachDepthThenTheBestMove) {
    Transcript out;
    EngineSession session(out.writer());
    EXPECT_TRUE(session.command("setoption name Level value Search"));
    EXPECT_TRUE(session.command("go depth 6"));
    session.waitForSearch();
    const std::vector<std::string> lines = out.lines();
    // Six depth lines and the answer make seven; the indexing below relies on it.
    ASSERT_GE(lines.size(), 7u);
    for (int depth = 1; depth <= 6; ++depth) {
        const std::string line = lines[static_cast<std::size_t>(depth - 1)];
        // Searching backwards from position 0 can only match at the start, so this is a test of
        // the prefix. Line `depth - 1` must report that depth, which fixes the order and leaves no
        // room for other lines between them.
        EXPECT_EQ(line.rfind("info depth " + std::to_string(depth) + " value ", 0), 0u) << line;
        for (const char* field : {" nodes ", " nps ", " time ", " pv "}) {
            EXPECT_NE(line.find(field), std::string::npos) << line;
        }
    }
    EXPECT_EQ(countStarting(lines, "bestmove "), 1);
    const std::string best = lines.back().substr(9);
    EXPECT_TRUE(legalAtStart(best, strong::Rules::Russian)) << best;
    // The principal variation starts with the move played.
    const std::string& last = lines[lines.size() - 2];
    EXPECT_NE(last.find(" pv " + best), std::string::npos) << last;
}

TEST(EngineSession, PlaysFromTheBookUnlessItIsSwitchedOff) {
    struct Case {
        const char* what;
        std::function<void(EngineSession&)> setUp;
        const char* go;
        bool fromBook;
    };
    // The two sources are told apart by their report: a book move comes with a line of depth 0, a
    // search with one of depth 1. Each case must show the one and not the other. The last case
    // leaves the book on and still expects a search, because the command names a depth.
    const Case cases[] = {
        {"the book on", [](EngineSession&) {}, "go movetime 50", true},
        {"the bare search",
         [](EngineSession& s) { s.command("setoption name Level value Search"); }, "go movetime 50",
         false},
        {"setoption", [](EngineSession& s) { s.command("setoption name Book value false"); },
         "go movetime 50", false},
        {"--no-book", [](EngineSession& s) { s.useBook(false); }, "go movetime 50", false},
        {"a depth asks for a search", [](EngineSession&) {}, "go depth 3", false},
    };
    for (const Case& c : cases) {
        Transcript out;
        EngineSession session(out.writer());
        c.setUp(session);
        EXPECT_TRUE(session.command("position startpos"));
        EXPECT_TRUE(session.command(c.go));
        // The search answers on its own thread, so the lines are read only once the best move is
        // out; the depth lines come before it.
        const std::string best = out.waitFor("bestmove ");
        const std::vector<std::string> lines = out.lines();
        EXPECT_EQ(countStarting(lines, "info depth 0 value "), c.fromBook ? 1 : 0) << c.what;
        EXPECT_EQ(countStarting(lines, "info depth 1 value "), c.fromBook ? 0 : 1) << c.what;
        EXPECT_TRUE(legalAtStart(best.substr(9), strong::Rules::Russian)) << best;
    }
}

TEST(EngineSession, ValuesADrawByTheLevelsContemptOrTheOptions) {
    // The lone king in the corner has one move, and it repeats the position
    // after the game's first move: a draw, worth the contempt less.
    const int champion = strong::findStrongLevel("champion")->contempt;
    struct Case {
        std::vector<const char*> options;
        int value;
    };
    // Options apply in the order given and the later one wins: a level replaces a contempt set
    // before it, and a contempt set after a level stands. The value is the contempt with its sign
    // turned, so -15 gives 15.
    const Case cases[] = {
        {{"Level Search"}, 0},
        {{"Level Search", "Contempt 40"}, -40},
        {{"Level Champion"}, -champion},
        {{"Contempt 40", "Level Champion"}, -champion},
        {{"Level Champion", "Contempt -15"}, 15},
        {{"Level Champion", "Level Grandmaster"}, 0},
    };
    for (const Case& c : cases) {
        Transcript out;
        EngineSession session(out.writer());
        std::string setting;
        for (const char* option : c.options) {
            const std::string words = option;
            // Splits at the first space: "Contempt 40" becomes "setoption name Contempt value 40".
            const std::size_t space = words.find(' ');
            setting += words + "; ";
            EXPECT_TRUE(session.command("setoption name " + words.substr(0, space) + " value " +
                                        words.substr(space + 1)));
        }
        EXPECT_TRUE(session.command("rules english"));
        // The four moves bring both kings back to 29 and 4 with White to move. White's only move,
        // 29-25, then gives the position that stood after the first ply.
        EXPECT_TRUE(session.command("position fen W:WK29:BK4 moves 29-25 4-8 25-29 8-4"));
        EXPECT_TRUE(session.command("go depth 3"));
        session.waitForSearch();
        out.waitFor("bestmove ");
        const std::vector<std::string> lines = out.lines();
        // A refused option would leave the old setting in force, so the case ends here before its
        // value is compared.
        ASSERT_EQ(countStarting(lines, "error"), 0) << setting;
        ASSERT_GE(lines.size(), 2u) << setting;
        EXPECT_EQ(lines[lines.size() - 2].rfind(
                      "info depth 3 value " + std::to_string(c.value) + " nodes ", 0),
                  0u)
            << setting << lines[lines.size() - 2];
    }
}

TEST(EngineSession, SearchesWithTheLevelsEvaluation) {
    Transcript out;
    EngineSession session(out.writer());
    EXPECT_TRUE(session.command("setoption name Level value Search"));
    EXPECT_TRUE(session.command("go depth 8"));
    session.waitForSearch();
    // The same search made directly, without the session: same position and depth, with the
    // evaluation looked up for the rules the session starts with.
    strong::SearchRequest request;
    request.position = strong::initialPosition();
    request.timeMs = 0;
    request.maxDepth = 8;
    request.varietyPlies = 0;
    request.learned = strong::levelEvaluation(strong::Rules::Russian);
    strong::Search search;
    const strong::SearchResult result = search.run(request);
    // The same tree: the same nodes at the last depth.
    const std::vector<std::string> lines = out.lines();
    ASSERT_GE(lines.size(), 2u);
    const std::string& last = lines[lines.size() - 2];
    // The spaces around the number keep 123 from matching within 1234.
    EXPECT_NE(last.find(" nodes " + std::to_string(result.nodes) + " "), std::string::npos)
        << last << " against " << result.nodes;
}

TEST(EngineSession, AnswersWithNoneWhenThereIsNoMove) {
    Transcript out;
    EngineSession session(out.writer());
    // White to move has no piece left.
    EXPECT_TRUE(session.command("position fen W:W:B1"));
    EXPECT_TRUE(session.command("go"));
    session.waitForSearch();
    // The whole transcript is compared, so no depth line may come before the answer.
    EXPECT_EQ(out.lines(), std::vector<std::string>{"bestmove none"});
}

TEST(EngineSession, StopEndsAnInfiniteSearchWithOneBestMove) {
    Transcript out;
    EngineSession session(out.writer());
    EXPECT_TRUE(session.command("go infinite"));
    // Once depth 2 is reported the search is surely running, so the commands below really meet a
    // busy session.
    out.waitFor("info depth 2 ");
    // The search goes on while the session answers and refuses.
    EXPECT_TRUE(session.command("isready"));
    EXPECT_EQ(out.waitFor("readyok"), "readyok");
    EXPECT_TRUE(session.command("position startpos moves c3-d4"));
    // The refusal leaves the search on the initial position, which is why the best move is checked
    // against that position's moves.
    EXPECT_EQ(out.waitFor("error "), "error position during a search (stop it first)");
    EXPECT_TRUE(session.command("stop"));
    // stop returns once the answer is out.
    const std::vector<std::string> lines = out.lines();
    EXPECT_EQ(countStarting(lines, "bestmove "), 1);
    EXPECT_TRUE(legalAtStart(lines.back().substr(9), strong::Rules::Russian)) << lines.back();
    // The session is idle again: a new search is taken.
    EXPECT_TRUE(session.command("position startpos moves c3-d4"));
    EXPECT_TRUE(session.command("go depth 2"));
    // `stop` waits for the answer by itself, but a search that ends at its depth has to be waited
    // for before the lines are counted.
    session.waitForSearch();
    EXPECT_EQ(countStarting(out.lines(), "bestmove "), 2);
    EXPECT_TRUE(session.command("stop"));  // nothing to stop: no reply
    EXPECT_EQ(countStarting(out.lines(), "bestmove "), 2);
}

TEST(EngineSession, StopEndsASearchOnFourThreads) {
    Transcript out;
    EngineSession session(out.writer());
    EXPECT_TRUE(session.command("setoption name threads value 4"));
    EXPECT_TRUE(session.command("go infinite"));
    out.waitFor("info depth 4 ");
    EXPECT_TRUE(session.command("stop"));
    const std::vector<std::string> lines = out.lines();
    // However many threads search, the client gets a single answer.
    EXPECT_EQ(countStarting(lines, "bestmove "), 1);
    EXPECT_TRUE(legalAtStart(lines.back().substr(9), strong::Rules::Russian)) << lines.back();
}

TEST(EngineSession, InfiniteHoldsTheMoveUntilStopEvenWhenTheSearchIsDone) {
    Transcript out;
    EngineSession session(out.writer());
    // The depth ends the search, while `infinite` keeps its answer back.
    EXPECT_TRUE(session.command("go infinite depth 3"));
    out.waitFor("info depth 3 ");
    EXPECT_EQ(countStarting(out.lines(), "bestmove "), 0);
    EXPECT_TRUE(session.command("go depth 1"));
    // A session that holds back a move still counts as searching, so a new `go` is refused until
    // `stop` has released the answer.
    EXPECT_EQ(out.waitFor("error "), "error go during a search (stop it first)");
    EXPECT_TRUE(session.command("stop"));
    EXPECT_EQ(countStarting(out.lines(), "bestmove "), 1);
}

TEST(EngineSession, QuitDuringASearchEndsItAndTheSession) {
    Transcript out;
    {
        EngineSession session(out.writer());
        EXPECT_TRUE(session.command("go infinite"));
        out.waitFor("info depth 1 ");
        // False tells the caller to send no more commands. The running search has answered by the
        // time `quit` returns, as the count on the next line requires.
        EXPECT_FALSE(session.command("quit"));
        EXPECT_EQ(countStarting(out.lines(), "bestmove "), 1);
    }
    // A session left with a search running stops it when it goes.
    Transcript left;
    {
        // The inner block ends the session before the lines are counted, while the transcript
        // outside it remains to be read. No `stop` or `quit` is sent, so the best move has to come
        // from the session's destruction.
        EngineSession session(left.writer());
        EXPECT_TRUE(session.command("go infinite"));
        left.waitFor("info depth 1 ");
    }
    EXPECT_EQ(countStarting(left.lines(), "bestmove "), 1);
}

}  // namespace
