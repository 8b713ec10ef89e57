/*
 * Times the opening of a game collection stage by stage and prints the figures. The stages must
 * run in this order, as each uses what the one before made: the text read is moved into the
 * collection, which then supplies the games to replay. A file that cannot be read or indexed is
 * refused before any figure is printed.
 */
#include "bench/collection.h"

#include <chrono>
#include <cstdio>

#include "bench/command_line.h"
#include "common/output_check.h"
#include "core/checkers.h"
#include "games/game_collection.h"
#include "games/game_file_reading.h"
#include "games/game_loading.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int runCollection(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        return refuse("collection takes one FILE");
    }
    const auto start = Clock::now();
    std::string text;
    FileRefusal refusal;
    if (!read_game_file(args[0], text, refusal)) {
        return refuse(describe(refusal));
    }
    // Taken now because the text is moved into the collection below and its size can't be relied
    // on after that.
    const std::size_t bytes = text.size();
    const double readMs = millisecondsSince(start);
    const auto indexStart = Clock::now();
    GameCollection collection;
    ReadingError error;
    if (!collection.read(std::move(text), error)) {
        return refuse(args[0] + ": " + describe(error));
    }
    const double indexMs = millisecondsSince(indexStart);
    const auto replayStart = Clock::now();
    int readable = 0;
    int opened = 0;
    for (int i = 0; i < collection.size(); ++i) {
        if (collection.entries()[static_cast<std::size_t>(i)].error.empty()) {
            ++readable;
        }
    }
    GameRecord record;
    LoadNote note;
    // Stops at the first game that replays. opened is its number counted from 1, so 0 means none
    // has been found yet: if games 1 and 2 fail and 3 replays, it ends as 3.
    for (int i = 0; i < collection.size() && opened == 0; ++i) {
        if (read_chosen_game(collection.game(i), Checkers::RUSSIAN, true, record, error, note)) {
            opened = i + 1;
        }
    }
    const double replayMs = millisecondsSince(replayStart);
    std::printf("games: %d (%d without a fault of syntax)\n", collection.size(), readable);
    std::printf("bytes: %zu\n", bytes);
    std::printf("read: %.1f ms\n", readMs);
    std::printf("index: %.1f ms\n", indexMs);
    std::printf("first game replayed (game %d, %d plies): %.1f ms\n", opened,
                static_cast<int>(record.plies().size()), replayMs);
    std::printf("open: %.1f ms\n", millisecondsSince(start));
    // The figures are the whole result, so a failed write of them gives status 1.
    return flushOutput() ? 0 : 1;
}
