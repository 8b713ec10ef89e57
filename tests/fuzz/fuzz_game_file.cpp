// Arbitrary bytes as a game file: its text decoded as the program decodes
// it, indexed as a collection, and each readable game saved back in its
// place. The decoded text is UTF-8 whenever it was converted; a game saved
// back (when the collection does not refuse it) replays as the same moves in
// the same place, and the other games keep their move counts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "games/game_collection.h"
#include "games/game_loading.h"
#include "games/text_encoding.h"
#include "record/record_text.h"
#include "rules/rules.h"

namespace {

void check(bool holds, const char* what, const std::string& text) {
    if (!holds) {
        std::fprintf(stderr, "fuzz_game_file: %s\n  text: \"%s\"\n", what,
                     printable(text.substr(0, 2000)).c_str());
        std::abort();
    }
}

std::vector<std::string> moves_of(const GameRecord& record) {
    std::vector<std::string> out;
    for (const Ply& ply : record.plies()) {
        out.push_back(ply.text);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = file_text_as_utf8(bytes);
    check(text == bytes || is_valid_utf8(text), "a converted text is no UTF-8", bytes);
    GameCollection collection;
    ReadingError error;
    if (!collection.read(text, error)) {
        return 0;
    }
    const int count = collection.size();
    // A few games are enough to reach every case of a place in the text.
    for (int i = 0; i < count && i < 4; ++i) {
        GameRecord record;
        LoadNote note;
        if (!read_chosen_game(collection.game(i), Checkers::RUSSIAN, true, record, error, note)) {
            continue;
        }
        GameCollection saved = collection;
        std::string written;
        if (!saved.replaced(i, record.toPdn(), written)) {
            continue;  // refused: the file would keep its old text
        }
        GameCollection again;
        check(again.read(written, error), "a collection saved back cannot be read", text);
        check(again.size() == count, "a game saved back changes the number of games", text);
        GameRecord back;
        check(read_chosen_game(again.game(i), Checkers::RUSSIAN, true, back, error, note),
              ("a game saved back cannot be replayed: " + describe(error) + "\n" + record.toPdn())
                  .c_str(),
              text);
        check(moves_of(back) == moves_of(record), "a game saved back has other moves", text);
        for (int j = 0; j < count; ++j) {
            if (j != i) {
                check(again.entries()[static_cast<std::size_t>(j)].moves ==
                          collection.entries()[static_cast<std::size_t>(j)].moves,
                      "another game changed", text);
            }
        }
    }
    return 0;
}
