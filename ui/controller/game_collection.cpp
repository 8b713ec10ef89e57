/*
 * Turns PDN text into games with a row of display fields for each, puts a changed game back into
 * the text, and filters and sorts the rows for a chooser. Reading fills the text, the games and
 * the rows together, so one index serves games and rows, and the offsets in each game fit the
 * stored text. A replacement is proved by reading the new text into a fresh collection, which then
 * takes the place of the old one.
 */
#include "controller/game_collection.h"

#include <algorithm>

#include "controller/case_fold.h"

namespace {

CollectionEntry entry_of(const PdnGame& game) {
    CollectionEntry entry;
    entry.number = game.number;
    entry.white = game.tag("White");
    entry.black = game.tag("Black");
    entry.event = game.tag("Event");
    entry.date = game.tag("Date");
    entry.result = game.result;
    // An odd count rounds up: 5 entries give 3 moves, 4 give 2.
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
        default:
            return entry.result;
    }
}

}  // namespace

bool GameCollection::read(const std::string& text, std::string& error) {
    std::vector<PdnGame> games;
    std::string plain;
    // Parsing goes into locals, so a failure leaves the collection as it was. The text kept is the
    // one the parser hands back, since replaced() cuts it at the games' offsets.
    if (!parsePdn(text, games, error, plain)) {
        return false;
    }
    text_ = std::move(plain);
    games_ = std::move(games);
    entries_.clear();
    entries_.reserve(games_.size());
    for (const PdnGame& game : games_) {
        entries_.push_back(entry_of(game));
    }
    return true;
}

// On false neither the collection nor `text` has changed.
bool GameCollection::replaced(int index, const std::string& pdn, std::string& text) {
    const PdnGame& old = game(index);
    std::string separated = pdn;
    // The next game begins after a blank line.
    if (old.textEnd < text_.size()) {
        separated += "\n";
    }
    // textEnd is the first character after the old game: with offsets 20 and 50, the first 20
    // characters stay and the rest goes on from character 50.
    const std::string written =
        text_.substr(0, old.textBegin) + separated + text_.substr(old.textEnd);
    std::string error;
    GameCollection alone;
    GameCollection again;
    // The order of the tests matters: the sizes must agree before game(index) is asked of the new
    // collection. The new text must hold exactly one game, and its moves must come out the same
    // inside the collection as alone.
    if (!alone.read(pdn, error) || alone.size() != 1 || !again.read(written, error) ||
        again.size() != size() || again.game(index).moves != alone.game(0).moves ||
        !again.game(index).error.empty()) {
        return false;
    }
    // The games around it must read as they did.
    for (int other = 0; other < size(); ++other) {
        const PdnGame& before = game(other);
        const PdnGame& after = again.game(other);
        // For a neighbour's error only its presence must match; the wording may differ.
        if (other != index &&
            (after.moves != before.moves || after.tags != before.tags ||
             after.result != before.result || after.error.empty() != before.error.empty())) {
            return false;
        }
    }
    *this = std::move(again);
    text = written;
    return true;
}

std::vector<int> chooser_order(const std::vector<CollectionEntry>& entries,
                               const std::string& filter, CollectionColumn column,
                               bool descending) {
    std::vector<int> order;
    const std::string wanted = case_folded(filter);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const CollectionEntry& e = entries[static_cast<std::size_t>(i)];
        // The newlines keep a filter from matching across two fields: "ab" does not match a White
        // ending in "a" followed by a Black beginning with "b".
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
                return text_of(x, column) < text_of(y, column);
        }
    };
    // Descending swaps the arguments instead of negating the result, which would call equal rows
    // less than each other and break the sort. Equal rows keep their file order both ways.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return descending ? less(b, a) : less(a, b); });
    return order;
}
