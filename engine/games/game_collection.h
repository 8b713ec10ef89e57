// The games of a file or a paste of several: an index of their tags and
// move counts, read once; a game is replayed only when it is chosen.
#ifndef CHECKERS_ENGINE_GAME_COLLECTION_H
#define CHECKERS_ENGINE_GAME_COLLECTION_H

#include <string>
#include <vector>

#include "record/pdn.h"

// One line of the chooser, its tags as the text writes them.
struct CollectionEntry {
    int number = 0;  // in the text, from 1
    std::string white, black, event, date, result;
    int moves = 0;       // moves as numbered: a pair of plies each
    ReadingError error;  // a fault of syntax that makes it unreadable
};

// The chooser's columns, in their order.
enum class CollectionColumn { Number, White, Black, Event, Date, Result, Moves };

class GameCollection {
  public:
    // Reads the index of a text. False with the reader's refusal when no
    // game can be read from it.
    bool read(std::string text, ReadingError& error);

    int size() const { return static_cast<int>(games_.size()); }
    const PdnGame& game(int index) const { return games_.at(static_cast<std::size_t>(index)); }
    const std::vector<CollectionEntry>& entries() const { return entries_; }

    // The text with game `index` written as `pdn` and every other byte as it
    // was read: the other games, the white space between the games, the
    // text's line ends (which the new game takes); the collection is then
    // read from it. False, with nothing changed, when that text does not
    // read back as the same number of games with the new game's moves in its
    // place (text around the game that the reader would join to it): saving
    // it would lose a game.
    bool replaced(int index, const std::string& pdn, std::string& text);

  private:
    std::string text_;  // as read, which the games' places count in
    std::vector<PdnGame> games_;
    std::vector<CollectionEntry> entries_;
};

// The indices of the entries that hold `filter` (without case, in any column
// but the number and the moves; everything for an empty filter), sorted by
// a column, equal values in their order in the text.
std::vector<int> chooser_order(const std::vector<CollectionEntry>& entries,
                               const std::string& filter, CollectionColumn column, bool descending);

#endif
