// The engine's side of its line protocol: one command a line in, replies a
// line each out (docs/engine-protocol.md describes both). The search runs on
// a thread of its own, so that stop, quit and isready are answered during
// it; a command that would change what is searched is refused meanwhile.
// Nothing the client writes ends the session but quit: every unknown or
// malformed command is answered by one "error REASON" line.
#ifndef CHECKERS_TOOLS_ENGINE_ENGINE_SESSION_H
#define CHECKERS_TOOLS_ENGINE_ENGINE_SESSION_H

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "game_position.h"
#include "search_thread.h"

class EngineSession {
  public:
    // Takes every reply line, without its newline; called from the reading
    // thread and from the search's, never from both at once.
    using Writer = std::function<void(const std::string& line)>;

    explicit EngineSession(Writer write);
    // With a table of `hashMegabytes` (1 to the Hash option's maximum) to
    // start with, as if the option had been set.
    EngineSession(Writer write, int hashMegabytes);
    // Stops a search still running.
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    // One line of input, without its newline. False once the client has quit.
    bool command(const std::string& line);
    // Waits for a search to end by itself (a client that wants the answer
    // before it quits, such as a test).
    void waitForSearch() { thread_.wait(); }
    // Answers "error REASON" for input refused before it became a command.
    void refuse(const std::string& reason) { say("error " + reason); }

    enum class Level { Grandmaster, Champion, Search };

    // The Book option (on at first): the levels' first moves from the
    // opening book.
    void useBook(bool on) { book_ = on; }

  private:
    void say(const std::string& line);
    void error(const std::string& reason) { refuse(reason); }
    bool refusedWhileSearching(const std::string& command);

    void protocol();
    void setOption(const std::vector<std::string>& words);
    void setRules(const std::vector<std::string>& words);
    void newGame();
    void position(const std::vector<std::string>& words);
    void go(const std::vector<std::string>& words);
    void show();

    Writer write_;
    std::mutex output_;
    Level level_ = Level::Grandmaster;
    bool book_ = true;
    int hashMegabytes_;
    int threads_ = 1;
    int contempt_ = 0;  // the Level's own until the Contempt option is set
    std::unique_ptr<strong::Search> search_;
    strong::Rules rules_ = strong::Rules::Russian;
    GamePosition game_;
    std::uint64_t seed_;
    // Declared last: destroyed first, so that a search still running ends
    // while everything it uses is there.
    SearchThread thread_;
};

#endif
