// The chooser of a collection: its games in a list that sorts by a click on
// a column's head and narrows to a filter; Open or a double click opens the
// chosen game.
#ifndef CHECKERS_UI_COLLECTION_CHOOSER_H
#define CHECKERS_UI_COLLECTION_CHOOSER_H

#include <string>

#include "controller/game_collection.h"

// Shows the chooser until the person opens a game or cancels; the game's
// index in the collection, or -1. `title` names the file or the paste.
int choose_game(const GameCollection& collection, const std::string& title, int current);

#endif
