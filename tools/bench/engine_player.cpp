#include "bench/engine_player.h"

namespace {

bool startsWith(const std::string& line, const std::string& word) {
    return line.compare(0, word.size(), word) == 0 &&
           (line.size() == word.size() || line[word.size()] == ' ');
}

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
    name_ = words[0];
    if (!process_.send("protocol")) {
        error = "the engine " + process_.endReason() + " at once";
        return false;
    }
    const std::string rules = russian ? "russian" : "english";
    std::string rest;
    for (;;) {
        std::string line;
        const EngineProcess::Read read = process_.readLine(line, timeoutMs_);
        if (read == EngineProcess::Read::TimedOut) {
            error = "no answer to 'protocol' within " + std::to_string(timeoutMs_) + " ms";
            return false;
        }
        if (read == EngineProcess::Read::Ended) {
            error = "the engine " + process_.endReason() + " before answering 'protocol'";
            return false;
        }
        if (startsWith(line, "id name") && line.size() > 8) {
            name_ = afterWord(line, "id name");
        }
        if (line == "ok") {
            break;
        }
    }
    return process_.send("rules " + rules) && ask("isready", "readyok", rest, error);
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
    for (;;) {
        std::string reply;
        const EngineProcess::Read read = process_.readLine(reply, timeoutMs_);
        if (read == EngineProcess::Read::TimedOut) {
            error = "no answer to '" + line + "' within " + std::to_string(timeoutMs_) + " ms";
            return false;
        }
        if (read == EngineProcess::Read::Ended) {
            error = "the engine " + process_.endReason() + " before answering '" + line + "'";
            return false;
        }
        if (startsWith(reply, "error")) {
            error = "the engine refused: " + reply;
            return false;
        }
        if (startsWith(reply, answer)) {
            rest = afterWord(reply, answer);
            return true;
        }
    }
}
