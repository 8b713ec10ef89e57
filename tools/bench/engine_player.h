// The match's side of the engine protocol (docs/engine-protocol.md): an
// engine program as a player, asked for a move after the game's moves in
// notation. Every failure (an engine that cannot be run, crashes, ends,
// refuses a command or stays silent past the time-out) is a reason in one
// line, after which the player is not asked again.
#ifndef CHECKERS_TOOLS_BENCH_ENGINE_PLAYER_H
#define CHECKERS_TOOLS_BENCH_ENGINE_PLAYER_H

#include <string>
#include <vector>

#include "bench/engine_process.h"

class EnginePlayer {
  public:
    // Starts the engine and greets it: protocol (answered by ok, its name
    // taken from "id name"), the rules, isready. `timeoutMs` bounds every wait
    // for an answer.
    bool open(const std::string& command, bool russian, int timeoutMs, std::string& error);

    bool newGame(std::string& error);

    // The move the engine plays after `moves` from the initial position,
    // thinking `moveTimeMs`: the text of its bestmove line.
    bool bestMove(const std::vector<std::string>& moves, int moveTimeMs, std::string& move,
                  std::string& error);

    // The name the engine gave, else the program's.
    const std::string& name() const { return name_; }

  private:
    // Sends `line` and reads up to the line starting with `answer`, within
    // the time-out; its rest in `rest`. The engine's "error" lines end the
    // wait as a refusal; an "id name" line on the way names the engine.
    bool ask(const std::string& line, const std::string& answer, std::string& rest,
             std::string& error);

    EngineProcess process_;
    std::string name_;
    int timeoutMs_ = 0;
};

#endif
