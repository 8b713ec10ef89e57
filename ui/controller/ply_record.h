// Keeps the game record in step with the engine: a change of the board
// becomes a ply, Undo and Redo move the record by the engine's own unit.
#ifndef CHECKERS_UI_PLY_RECORD_H
#define CHECKERS_UI_PLY_RECORD_H

#include <string>

#include "core/checkers.h"
#include "record/game_record.h"

// Finds the legal move of one side that led from `before` to the engine's
// position and adds it to the record; false, with the record unchanged, when
// no legal move does. The engine's board is as it was on return; it is
// borrowed rather than a new one made, because making an engine reseeds rand().
bool record_ply(GameRecord& record, Checkers& engine, bool side1, const std::string& before);

// The engine's history saves one position per move of side 1, so one Undo
// takes back the last ply of side 1 and every ply after it, and one Redo
// replays the next ply of side 1 and the plies of side 2 that followed it.
void undo_person_move(GameRecord& record);
void redo_person_move(GameRecord& record);

#endif
