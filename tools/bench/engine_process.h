// An engine program run as a child process, spoken to through pipes on its
// standard input and output, one line at a time.
//
// The command is split into words here (spaces and tabs separate them, single
// or double quotes keep them together, nothing else is special) and run with
// execvp: no shell sees it, so nothing in it is expanded or run besides the
// program it names.
#ifndef CHECKERS_TOOLS_BENCH_ENGINE_PROCESS_H
#define CHECKERS_TOOLS_BENCH_ENGINE_PROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

// False with a reason for an empty command or an unclosed quote.
bool splitCommand(const std::string& command, std::vector<std::string>& words, std::string& error);

class EngineProcess {
  public:
    EngineProcess() = default;
    // Sends quit, waits briefly, then kills the engine if it is still there.
    ~EngineProcess();
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    // Starts the program; false with a reason when it cannot be run.
    bool start(const std::vector<std::string>& words, std::string& error);

    // Writes one line and its newline; false when the engine is gone.
    bool send(const std::string& line);

    enum class Read { Line, TimedOut, Ended };
    // The next line the engine writes, without its newline, waiting at most
    // `timeoutMs`. Ended: its output was closed (it exited or crashed).
    Read readLine(std::string& line, int timeoutMs);

    // How the engine ended ("exited with status 1", "killed by signal 11"),
    // waiting a moment for it; "still running" when it has not.
    std::string endReason();

  private:
    void close();

    pid_t pid_ = -1;
    int toEngine_ = -1;
    int fromEngine_ = -1;
    std::string buffer_;
    bool reaped_ = false;
    int status_ = 0;
};

#endif
