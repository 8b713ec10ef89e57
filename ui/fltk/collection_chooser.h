// The chooser of a collection: its games in a list that sorts by a click on
// a column's head and narrows to a filter; Open or a double click opens the
// chosen game.
#ifndef CHECKERS_UI_COLLECTION_CHOOSER_H
#define CHECKERS_UI_COLLECTION_CHOOSER_H

#include <array>
#include <string>
#include <vector>

#include "games/game_collection.h"

// The columns' widths at 100 %: number, White, Black, Event, Date, Result,
// moves; and their heads, in the user's language.
constexpr std::array<int, 7> kChooserColumnWidths = {50, 120, 120, 150, 80, 60, 50};
std::array<const char*, 7> chooser_column_heads();
// The columns' widths in pixels at the current size: those above, the
// number and the moves columns made wider where the largest value of
// `entries` needs it.
std::array<int, 7> chooser_column_widths(const std::vector<CollectionEntry>& entries);
// The room of the filter's label left of its field, and the buttons' width.
constexpr int kChooserFilterLabelRoom = 70;
constexpr int kChooserButtonWidth = 100;

// Shows the chooser until the person opens a game or cancels; the game's
// index in the collection, or -1. `title` names the file or the paste.
int choose_game(const GameCollection& collection, const std::string& title, int current);

#endif
