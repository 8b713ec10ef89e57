/*
 * Writes shots as PDN games and reads collections of such games back as problems. Writing replays
 * the shot's line through the legal moves into a game record and adds the name and level tags.
 * Reading parses the text, then has readProblem check and replay each game before its fields are
 * filled. loadShippedProblems tries the data folders in order until one collection reads in full.
 * Both directions use problemLayout, so side 1 means the same player throughout.
 */
#include "analysis/problem_set.h"

#include <fstream>
#include <sstream>

#include "board/data_folders.h"
#include "record/board_move.h"
#include "record/fen.h"
#include "record/game_record.h"
#include "record/notation.h"
#include "record/pdn.h"

namespace analysis {

namespace {

Layout problemLayout(board::Rules rules) {
    return layoutFor(rules, true);
}

// The record of a shot: its position, then its line.
GameRecord shotRecord(const Shot& shot) {
    GameRecord record(problemLayout(shot.rules), shot.position,
                      shot.position.toMove == board::kSide1);
    board::Position at = shot.position;
    for (const board::Move& move : shot.line) {
        const std::vector<LegalMove> all = legalMoves(at, shot.rules);
        const int index = findRecordMove(all, at, move);
        // A move that is not legal ends the line; the record keeps the moves before it.
        if (index < 0) {
            break;
        }
        record.add(all[static_cast<std::size_t>(index)], at.toMove == board::kSide1, all);
        at = board::afterMove(at, move);
    }
    return record;
}

// On failure problem may already hold its rules, so the caller must discard it.
bool readProblem(const PdnGame& game, Problem& problem, std::string& why) {
    ReadingError error;
    if (!gameRules(game, board::Rules::Russian, problem.rules, error)) {
        why = "a GameType of other rules";
        return false;
    }
    if (game.tag("FEN").empty()) {
        why = "no FEN set-up";
        return false;
    }
    const std::optional<ShotLevel> level = levelFromName(game.tag("Level"));
    if (!level) {
        why = "no Level tag (easy, medium or hard)";
        return false;
    }
    GameRecord record;
    const ReplayOutcome outcome = replayGame(game, problemLayout(problem.rules), record);
    if (!outcome.ok) {
        why = "the line does not replay: " + describe(outcome.error);
        return false;
    }
    // The solver moves first and last, so the count must be odd: 1, 3, 5. An empty line has 0
    // plies and is refused by the same test.
    if (record.plies().size() % 2 == 0) {
        why = "the line does not end with the solver's move";
        return false;
    }
    problem.name = game.tag("Event");
    problem.level = *level;
    problem.start = record.start();
    problem.line.clear();
    problem.texts.clear();
    for (const Ply& ply : record.plies()) {
        problem.line.push_back(ply.move);
        problem.texts.push_back(ply.text);
    }
    // The text is written anew from the replayed record, not copied from the collection.
    problem.pdn = record.toPdn();
    return true;
}

}  // namespace

bool Problem::whiteToMove() const {
    return (start.toMove == board::kSide1) == problemLayout(rules).side1IsWhite;
}

std::vector<board::Move> Problem::boardLine() const {
    std::vector<board::Move> moves;
    board::Position at = start;
    for (const LegalMove& step : line) {
        board::MoveList list;
        board::generateMoves(at, rules, list);
        for (const board::Move& move : list) {
            // A record's move and the board's move are different types, so they are matched by the
            // position they reach; the first match is enough where several routes end alike.
            if (board::afterMove(at, move) == step.after) {
                moves.push_back(move);
                break;
            }
        }
        at = step.after;
    }
    return moves;
}

std::string problemPdn(const Shot& shot, const std::string& name) {
    GameRecord record = shotRecord(shot);
    GameHeader header;
    // readProblem refuses a game without a level it can read, so this tag is needed for the game
    // to be read back.
    header.tags = {{"Event", name}, {"Level", levelName(shot.level)}};
    header.result = "*";
    record.setHeader(header);
    PdnTags tags;
    tags.event = name;
    return record.toPdn(tags);
}

bool readProblems(const std::string& text, std::vector<Problem>& out, std::string& error) {
    std::vector<PdnGame> games;
    ReadingError reading;
    if (!parsePdn(text, games, reading)) {
        error = describe(reading);
        return false;
    }
    for (const PdnGame& game : games) {
        Problem problem;
        std::string why;
        // The parser's error is tested first, so a game that failed to parse is not replayed; the
        // message below picks its reason in the same order.
        if (!game.error.empty() || !readProblem(game, problem, why)) {
            error = "problem " + std::to_string(game.number) + ": " +
                    (game.error.empty() ? why : describe(game.error));
            return false;
        }
        // Problems are appended and out is not cleared, so it keeps what the caller had in it.
        out.push_back(std::move(problem));
    }
    return true;
}

std::string problemsFileName(board::Rules rules) {
    return rules == board::Rules::Russian ? "russian.pdn" : "english.pdn";
}

std::vector<std::string> problemsDirectories() {
    return board::shippedDataFolders("problems", CHECKERS_PROBLEMS_BUILD_TREE,
                                     CHECKERS_PROBLEMS_BUILD_DIR, CHECKERS_PROBLEMS_INSTALL_DIR);
}

bool loadShippedProblems(board::Rules rules, std::vector<Problem>& out, std::string& error) {
    // This message stands only if no folder has a file that opens.
    error = "no " + problemsFileName(rules) + " found";
    for (const std::string& directory : problemsDirectories()) {
        const std::string path = directory + "/" + problemsFileName(rules);
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            continue;
        }
        std::ostringstream text;
        text << file.rdbuf();
        // Reading into a local list keeps a collection that fails halfway from leaving its first
        // problems in out.
        std::vector<Problem> read;
        std::string why;
        if (readProblems(text.str(), read, why)) {
            out = std::move(read);
            return true;
        }
        // A bad file does not end the search: the next folder is tried, and if none succeeds the
        // last file that failed is the one reported.
        error = path + ": " + why;
    }
    return false;
}

}  // namespace analysis
