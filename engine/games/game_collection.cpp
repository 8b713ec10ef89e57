/*
 * Keeps a text of several games together with its parsed games and one chooser line for each. A
 * successful read fills all three at once, so an index names the same game in games_ and entries_,
 * and the places stored in a game count in text_. To replace a game, the new text is spliced in
 * and read into a separate collection, which takes over this one only after the comparison with
 * the old games succeeds. The chooser's order is worked out from the entries alone and refers to
 * them by index, leaving them unmoved.
 */
#include "games/game_collection.h"

#include <algorithm>

#include "games/case_fold.h"

namespace {

CollectionEntry entry_of(const PdnGame& game) {
    CollectionEntry entry;
    entry.number = game.number;
    entry.white = game.writtenTag("White");
    entry.black = game.writtenTag("Black");
    entry.event = game.writtenTag("Event");
    entry.date = game.writtenTag("Date");
    entry.result = game.result;
    // Rounds up, so that a last move with one ply counts: 5 plies give (5 + 1) / 2 = 3 moves, and
    // no plies give 0.
    entry.moves = static_cast<int>(game.moves.size() + 1) / 2;
    entry.error = game.error;
    return entry;
}

const std::string& text_of(const CollectionEntry& entry, CollectionColumn column) {
    switch (column) {
        case CollectionColumn::White:
            return entry.white;
        case CollectionColumn::Black:
            return entry.black;
        case CollectionColumn::Event:
            return entry.event;
        case CollectionColumn::Date:
            return entry.date;
        // Number and Moves would also end here; chooser_order compares those two as integers and
        // does not ask for their text.
        default:
            return entry.result;
    }
}

}  // namespace

bool GameCollection::read(std::string text, ReadingError& error) {
    std::vector<PdnGame> games;
    // Parsed into a local list first, so that a refused text leaves the collection as it was.
    if (!parsePdn(text, games, error)) {
        return false;
    }
    text_ = std::move(text);
    games_ = std::move(games);
    entries_.clear();
    entries_.reserve(games_.size());
    for (const PdnGame& game : games_) {
        entries_.push_back(entry_of(game));
    }
    return true;
}

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The end of a text's part [begin, end) less its trailing white space.
std::size_t content_end(const std::string& text, std::size_t begin, std::size_t end) {
    // A part that is blank throughout ends at its own begin, so the result never falls before it.
    while (end > begin && is_blank(text[end - 1])) {
        --end;
    }
    return end;
}

// The game's text with the line ends that the collection uses.
std::string with_line_ends_of(const std::string& collection, const std::string& game) {
    // The first line end found speaks for the whole collection; with none, or with a plain '\n',
    // the game is returned unchanged.
    const std::size_t first = collection.find_first_of("\r\n");
    if (first == std::string::npos || collection[first] == '\n') {
        return game;
    }
    const std::string end = first + 1 < collection.size() && collection[first + 1] == '\n'
                                ? std::string("\r\n")
                                : std::string("\r");
    std::string out;
    out.reserve(game.size() + game.size() / 16);
    for (char c : game) {
        if (c == '\n') {
            out += end;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

bool GameCollection::replaced(int index, const std::string& pdn, std::string& text) {
    // This reference points into games_, so it must not be used after the collection is
    // overwritten below. An index out of range throws from at().
    const PdnGame& old = game(index);
    // The game's own text gives way; the white space after it, which parts
    // it from the next game, stays as it was.
    const std::size_t oldEnd = content_end(text_, old.textBegin, old.textEnd);
    // For a game in [0, 12) whose last two bytes are line ends, oldEnd is 10: the new text
    // replaces bytes 0 to 9, and both line ends are copied with the rest.
    const std::string newGame =
        with_line_ends_of(text_, pdn.substr(0, content_end(pdn, 0, pdn.size())));
    std::string written;
    written.reserve(text_.size() + newGame.size());
    written.append(text_, 0, old.textBegin);
    written += newGame;
    written.append(text_, oldEnd, std::string::npos);
    if (oldEnd == text_.size()) {
        written += with_line_ends_of(text_, "\n");  // a text file ends with a line end
    }
    ReadingError error;
    GameCollection alone;
    GameCollection again;
    // The new game is also read alone, to learn which moves to expect in its place. The order of
    // the tests matters: sizes are compared before any game is fetched, so index is valid in the
    // new collection too.
    if (!alone.read(pdn, error) || alone.size() != 1 || !again.read(written, error) ||
        again.size() != size() || again.game(index).moves != alone.game(0).moves ||
        !again.game(index).error.empty()) {
        return false;
    }
    // The games around it must read as they did.
    for (int other = 0; other < size(); ++other) {
        const PdnGame& before = game(other);
        const PdnGame& after = again.game(other);
        // Errors are compared only by their presence: a game that was unreadable before may stay
        // so with a different error.
        if (other != index &&
            (after.moves != before.moves || after.tags != before.tags ||
             after.result != before.result || after.error.empty() != before.error.empty())) {
            return false;
        }
    }
    *this = std::move(again);
    // The new collection read its own copy of this string, so it is still whole here. The caller's
    // text is set on success only.
    text = std::move(written);
    return true;
}

std::vector<int> chooser_order(const std::vector<CollectionEntry>& entries,
                               const std::string& filter, CollectionColumn column,
                               bool descending) {
    std::vector<int> order;
    const std::string wanted = case_folded(filter);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const CollectionEntry& e = entries[static_cast<std::size_t>(i)];
        // The line ends between the fields stop a filter from matching across two of them: with
        // "Ann" against "Bo", "nb" finds nothing.
        const std::string all = case_folded(e.white + "\n" + e.black + "\n" + e.event + "\n" +
                                            e.date + "\n" + e.result);
        if (wanted.empty() || all.find(wanted) != std::string::npos) {
            order.push_back(i);
        }
    }
    const auto less = [&](int a, int b) {
        const CollectionEntry& x = entries[static_cast<std::size_t>(a)];
        const CollectionEntry& y = entries[static_cast<std::size_t>(b)];
        switch (column) {
            case CollectionColumn::Number:
                return x.number < y.number;
            case CollectionColumn::Moves:
                return x.moves < y.moves;
            default:
                // Compares the text as written, with case, so "Zoe" sorts before "adam" although
                // the filter ignores case.
                return text_of(x, column) < text_of(y, column);
        }
    };
    // Descending swaps the arguments instead of negating the result, which would call equal
    // entries less than each other and break the sort's contract. Ties keep their order too: moves
    // of 30, 40, 30 give the indices 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return descending ? less(b, a) : less(a, b); });
    return order;
}
