/*
 * Runs an engine as a child process and exchanges lines of text with it over two pipes.
 * splitCommand cuts the command into words, start forks and runs them, and send and readLine carry
 * the talk, with bytes read ahead kept in buffer_ between calls. endReason and close both collect
 * the child's exit and share reaped_ and status_ for it. The caller has to ignore SIGPIPE for a
 * write to a dead engine to come back as false.
 */
#include "bench/engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

namespace {

// Longer lines from an engine are cut here: no reply of the protocol is
// near it, and a runaway engine must not fill the memory.
constexpr std::size_t kMaxLine = 1 << 20;

using Clock = std::chrono::steady_clock;

int millisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

// Quotes may open inside a word and join what they hold to it: eng "a b"c gives "eng" and "a bc".
// An opening quote sets inWord by itself, so '' yields an empty word instead of vanishing.
bool splitCommand(const std::string& command, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (const char c : command) {
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            } else {
                word += c;
            }
        } else if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quote != 0) {
        error = std::string("unclosed ") + quote + " in the engine command";
        return false;
    }
    if (inWord) {
        words.push_back(word);
    }
    if (words.empty()) {
        error = "an empty engine command";
        return false;
    }
    return true;
}

bool EngineProcess::start(const std::vector<std::string>& words, std::string& error) {
    int input[2];
    int output[2];
    int report[2];  // closed by a successful exec; carries errno otherwise
    // Close-on-exec keeps these ends out of this engine and of those other threads start
    // meanwhile; a stray write end would stop an engine from seeing its input close. The copies
    // made by dup2 do not carry the flag.
    if (pipe2(input, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    if (pipe2(output, O_CLOEXEC) != 0 || pipe2(report, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        ::close(input[0]);
        ::close(input[1]);
        return false;
    }
    // Built before the fork because it allocates memory, which the child must not do.
    std::vector<char*> argv;
    for (const std::string& word : words) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec: other threads
        // of the match may hold locks.
        // The match ignores SIGPIPE; the engine gets the default back.
        signal(SIGPIPE, SIG_DFL);
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        execvp(argv[0], argv.data());
        const int code = errno;
        ssize_t ignored = write(report[1], &code, sizeof code);
        (void)ignored;
        // _exit skips the exit handlers and the stdio buffers copied from the parent, which exit
        // would run and flush a second time.
        _exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    ::close(report[1]);
    if (pid < 0) {
        error = std::string("cannot start the engine: ") + std::strerror(errno);
        ::close(input[1]);
        ::close(output[0]);
        ::close(report[0]);
        return false;
    }
    pid_ = pid;
    toEngine_ = input[1];
    fromEngine_ = output[0];
    int code = 0;
    ssize_t got;
    // Blocks until a successful exec closes the last write end (0 bytes) or a failed one sends its
    // errno. The parent has to close its own copy first, or the end would not come.
    do {
        got = read(report[0], &code, sizeof code);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof code)) {
        error = "cannot run '" + words[0] + "': " + std::strerror(code);
        // pid_ is already set, so this also reaps the child that could not run the program.
        close();
        return false;
    }
    return true;
}

bool EngineProcess::send(const std::string& line) {
    if (toEngine_ < 0) {
        return false;
    }
    const std::string text = line + '\n';
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(toEngine_, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;  // EPIPE: the engine is gone (SIGPIPE is ignored meanwhile)
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

EngineProcess::Read EngineProcess::readLine(std::string& line, int timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Searched before reading more: one chunk can hold several lines, handed out one per call
        // even after the output has closed. An unfinished line that reaches 1048576 characters is
        // cut there and its rest begins the next one.
        const std::size_t end = buffer_.find('\n');
        if (end != std::string::npos || buffer_.size() >= kMaxLine) {
            const std::size_t cut = end != std::string::npos ? end : kMaxLine;
            line = buffer_.substr(0, cut);
            buffer_.erase(0, end != std::string::npos ? cut + 1 : cut);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return Read::Line;
        }
        if (fromEngine_ < 0) {
            return Read::Ended;
        }
        pollfd ready{fromEngine_, POLLIN, 0};
        // The time left is worked out afresh on each pass, so signals and partial lines do not
        // stretch the wait. At 0 ms poll still reports data that is ready.
        const int polled = poll(&ready, 1, millisecondsLeft(deadline));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled == 0) {
            return Read::TimedOut;
        }
        char chunk[4096];
        const ssize_t got = read(fromEngine_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            ::close(fromEngine_);
            fromEngine_ = -1;
            if (!buffer_.empty()) {
                line = buffer_;  // a last line without its newline
                buffer_.clear();
                return Read::Line;
            }
            return Read::Ended;
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }
}

std::string EngineProcess::endReason() {
    if (pid_ < 0) {
        return "not started";
    }
    // At most 50 waits of 10 ms, half a second. Once reaped_ is set, later calls answer from
    // status_ instead of waiting for a child already collected.
    for (int k = 0; k < 50 && !reaped_; ++k) {
        reaped_ = waitpid(pid_, &status_, WNOHANG) == pid_;
        if (!reaped_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (!reaped_) {
        return "still running";
    }
    if (WIFSIGNALED(status_)) {
        return std::string("killed by signal ") + std::to_string(WTERMSIG(status_)) + " (" +
               strsignal(WTERMSIG(status_)) + ")";
    }
    return "exited with status " + std::to_string(WEXITSTATUS(status_));
}

void EngineProcess::close() {
    if (toEngine_ >= 0) {
        ::close(toEngine_);
        toEngine_ = -1;
    }
    if (fromEngine_ >= 0) {
        ::close(fromEngine_);
        fromEngine_ = -1;
    }
    if (pid_ > 0 && !reaped_) {
        // Its input is closed, which a well-behaved engine takes for quit.
        for (int k = 0; k < 100 && !reaped_; ++k) {
            reaped_ = waitpid(pid_, &status_, WNOHANG) == pid_;
            if (!reaped_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        // Reached after 100 waits of 10 ms, one second. The blocking waitpid after the kill leaves
        // no zombie, and the reaped_ test keeps the signal from a process that has since been
        // given the same number.
        if (!reaped_) {
            kill(pid_, SIGKILL);
            reaped_ = waitpid(pid_, &status_, 0) == pid_;
        }
    }
}

EngineProcess::~EngineProcess() {
    if (toEngine_ >= 0) {
        send("quit");
    }
    close();
}
