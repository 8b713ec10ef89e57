// The game's file: Open, Save and Save as through the toolkit's native file
// chooser, the collection a game came from with its Next and Previous game,
// the window's title, and the question before unsaved moves are left.
#ifndef CHECKERS_UI_GAME_FILES_H
#define CHECKERS_UI_GAME_FILES_H

#include <FL/Fl_Widget.H>

#include <string>

void cb_open(Fl_Widget* widget, void* data);
void cb_save(Fl_Widget* widget, void* data);
void cb_save_as(Fl_Widget* widget, void* data);
void cb_next_game(Fl_Widget* widget, void* data);
void cb_previous_game(Fl_Widget* widget, void* data);
void cb_your_name(Fl_Widget* widget, void* data);

// Opens a file of games: one game at once, a collection through the
// chooser. A refusal is a message naming the file and the reason.
void open_game_file(const std::string& path);
// A pasted text of several games: the chooser, as for a file. False when the
// text holds fewer than two games, for the paste to go on as before.
bool open_pasted_collection(const std::string& text);
// The game on the board no longer belongs to a file or a collection (a new
// game, a single game pasted).
void forget_game_file();

// Whether the game of a file has changed since it was opened or saved (see
// GameDocument::unsaved).
bool has_unsaved_moves();
// Asks before the game with unsaved moves is left; true to go on (also when
// nothing is unsaved).
bool may_leave_game();

// The window's title after the file and its state ("name.pdn* - Checkers");
// "Checkers" when no file is open. Whether Save, Next and Previous game are
// offered.
void update_file_menus();
bool next_game_offered();
bool previous_game_offered();

#endif
