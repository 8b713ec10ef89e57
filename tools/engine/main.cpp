// checkers-engine: the strong search behind a line protocol on standard
// input and output, for other programs to play and measure it.
#include <cstdio>
#include <string>

#include "common/output_check.h"
#include "engine_session.h"

namespace {

// Longer lines are refused whole: a position with a whole game's moves is
// far shorter.
constexpr std::size_t kMaxLine = 64 * 1024;

enum class LineRead { Line, TooLong, End };

// One line of standard input without its end ("\n" or "\r\n"); the last line
// may lack its newline.
LineRead readLine(std::string& line) {
    line.clear();
    bool tooLong = false;
    int c;
    while ((c = std::getchar()) != EOF && c != '\n') {
        if (line.size() < kMaxLine) {
            line += static_cast<char>(c);
        } else {
            tooLong = true;
        }
    }
    if (c == EOF && line.empty() && !tooLong) {
        return LineRead::End;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return tooLong ? LineRead::TooLong : LineRead::Line;
}

}  // namespace

int main(int argc, char** argv) {
    bool book = true;
    for (int k = 1; k < argc; ++k) {
        const std::string argument = argv[k];
        if (argument == "--no-book") {
            book = false;
        } else if (argument == "--help" || argument == "-h") {
            std::fputs("usage: checkers-engine [--no-book]\n", stdout);
            return finishOutput("checkers-engine", 0);
        } else {
            std::fprintf(
                stderr,
                "checkers-engine: unknown argument '%s' (usage: checkers-engine [--no-book])\n",
                argument.c_str());
            return 2;
        }
    }
    {
        EngineSession session([](const std::string& line) {
            std::fputs(line.c_str(), stdout);
            std::fputc('\n', stdout);
            // The client waits for each line: none may sit in a buffer.
            std::fflush(stdout);
        });
        session.useBook(book);
        std::string line;
        for (;;) {
            const LineRead read = readLine(line);
            if (read == LineRead::End) {
                break;  // the client is gone: as quit
            }
            if (read == LineRead::TooLong) {
                session.refuse("line longer than " + std::to_string(kMaxLine) + " bytes");
                continue;
            }
            if (!session.command(line)) {
                break;
            }
        }
    }
    return finishOutput("checkers-engine", 0);
}
