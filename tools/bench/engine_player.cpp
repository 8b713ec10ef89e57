/*
 * Plays one side of a match through an engine program, turning requests into protocol lines and
 * failures into one-line reasons. Commands that get no answer of their own here (rules, newgame,
 * position) are followed by isready, so its readyok shows that the engine has got through them.
 * ask carries these exchanges, each under one deadline, over the child process held in process_.
 * open has to succeed before newGame or bestMove is called.
 */
#include "bench/engine_player.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// What is left of a wait until `deadline`, in milliseconds: a chatty engine
// gets no more time than a silent one.
int leftUntil(Clock::time_point deadline) {
    // The cast drops fractions, so a last 0.9 ms counts as 0 and the wait is over.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// The word must end at a space or at the end of the line: "ok" matches "ok" and "ok 2" but not
// "okay". A line shorter than the word compares unequal.
bool startsWith(const std::string& line, const std::string& word) {
    return line.compare(0, word.size(), word) == 0 &&
           (line.size() == word.size() || line[word.size()] == ' ');
}

// Expects a line that startsWith has accepted, since substr throws when the start lies past the
// end. "bestmove" alone gives an empty text.
std::string afterWord(const std::string& line, const std::string& word) {
    std::size_t start = word.size();
    while (start < line.size() && line[start] == ' ') {
        ++start;
    }
    return line.substr(start);
}

}  // namespace

bool EnginePlayer::open(const std::string& command, bool russian, int timeoutMs,
                        std::string& error) {
    timeoutMs_ = timeoutMs;
    std::vector<std::string> words;
    if (!splitCommand(command, words, error) || !process_.start(words, error)) {
        return false;
    }
    // Set before the greeting, because an "id name" line read inside ask may replace it.
    name_ = words[0];
    std::string rest;
    return ask("protocol", "ok", rest, error) &&
           process_.send(russian ? "rules russian" : "rules english") &&
           ask("isready", "readyok", rest, error);
}

bool EnginePlayer::newGame(std::string& error) {
    std::string rest;
    return process_.send("newgame") && ask("isready", "readyok", rest, error);
}

bool EnginePlayer::bestMove(const std::vector<std::string>& moves, int moveTimeMs,
                            std::string& move, std::string& error) {
    std::string position = "position startpos";
    if (!moves.empty()) {
        position += " moves";
        for (const std::string& text : moves) {
            position += ' ' + text;
        }
    }
    std::string rest;
    if (!process_.send(position) || !ask("isready", "readyok", rest, error)) {
        // ask gives a reason for its own failures, so an empty one here means that sending the
        // position failed.
        if (error.empty()) {
            error = "the engine " + process_.endReason() + " while given the position";
        }
        return false;
    }
    if (!ask("go movetime " + std::to_string(moveTimeMs), "bestmove", rest, error)) {
        return false;
    }
    move = rest.substr(0, rest.find(' '));
    if (move.empty()) {
        error = "an empty bestmove line";
        return false;
    }
    return true;
}

bool EnginePlayer::ask(const std::string& line, const std::string& answer, std::string& rest,
                       std::string& error) {
    if (!process_.send(line)) {
        error = "the engine " + process_.endReason() + " before '" + line + "'";
        return false;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs_);
    for (;;) {
        std::string reply;
        const EngineProcess::Read read = process_.readLine(reply, leftUntil(deadline));
        if (read == EngineProcess::Read::Ended) {
            error = "the engine " + process_.endReason() + " before answering '" + line + "'";
            return false;
        }
        if (read == EngineProcess::Read::Line) {
            if (startsWith(reply, "error")) {
                error = "the engine refused: " + reply;
                return false;
            }
            if (startsWith(reply, answer)) {
                rest = afterWord(reply, answer);
                return true;
            }
            // "id name " takes eight characters, so a ninth is needed before there is a name to
            // take.
            if (startsWith(reply, "id name") && reply.size() > 8) {
                name_ = afterWord(reply, "id name");
            }
        }
        // Checked after every line too: a chatty engine is timed as a silent one.
        if (read == EngineProcess::Read::TimedOut || leftUntil(deadline) == 0) {
            error = "no answer to '" + line + "' within " + std::to_string(timeoutMs_) + " ms";
            return false;
        }
    }
}
