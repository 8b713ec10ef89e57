// The game as a document: its record, the file or collection it came from,
// and whether it has changed since it was opened or saved. Changes are
// counted: every change of the game moves the revision on, and opening or
// saving notes the revision that the file holds.
#ifndef CHECKERS_UI_CONTROLLER_GAME_DOCUMENT_H
#define CHECKERS_UI_CONTROLLER_GAME_DOCUMENT_H

#include <string>

#include "games/game_collection.h"
#include "games/game_file_reading.h"
#include "record/game_record.h"

class GameDocument {
  public:
    const GameRecord& record() const { return record_; }
    GameRecord& record() { return record_; }

    // Counts the games begun, so that a new game on the same position is
    // still told apart.
    unsigned long game_number() const { return gamesBegun_; }
    // A new game, with an empty record or one that it goes on from.
    void begin(bool fromRecord);
    // Whether the game went on from a record (opened, pasted, set up, or
    // played on from a position shown).
    bool from_record() const { return fromRecord_; }

    // The file the game came from, empty for none or a paste.
    const std::string& path() const { return path_; }
    // Whether it came from a collection of several games, and which one.
    bool in_collection() const { return collection_.size() > 1; }
    int index() const { return index_; }
    const GameCollection& collection() const { return collection_; }
    // The file as it was read or last saved: its size, time and contents,
    // to tell a change by another program, and the encoding it is saved in.
    const FileStamp& stamp() const { return stamp_; }
    // The game is game `index` of `collection`, read from `path`, as the
    // file holds it.
    void take_file(std::string path, GameCollection collection, int index, const FileStamp& stamp);
    // Another game of the same collection, as the file holds it.
    void take_index(int index);
    // The game has been written to `path`, which `stamp` now describes.
    void saved_to(std::string path, const FileStamp& stamp);
    // Whether the person has been told that the file's games without
    // GameType are read by the other rules (said once a file).
    bool rules_guess_told() const { return rulesGuessTold_; }
    void set_rules_guess_told(bool told) { rulesGuessTold_ = told; }
    // The game belongs to no file.
    void forget_file();
    // The text to write to the file: `game` alone, or within the collection
    // it came from. False when it cannot stand in its place there.
    bool file_text(const std::string& game, std::string& text);

    // Undo and Redo over the record. Ply by ply (between two people) each
    // steps one ply; otherwise Undo takes back the last move of side 1 and
    // every ply after it, Redo replays the next move of side 1 and the
    // replies after it.
    bool can_undo(bool plyByPly) const;
    void undo(bool plyByPly);
    void redo(bool plyByPly);

    // Called for every change of the game.
    void changed() { ++revision_; }
    unsigned long revision() const { return revision_; }
    // Whether the game has changed since its file was opened or saved;
    // false for a game that belongs to no file.
    bool unsaved() const { return tracked_ && revision_ != savedRevision_; }

  private:
    void take_as_saved();

    GameRecord record_;
    unsigned long gamesBegun_ = 0;
    bool fromRecord_ = false;

    std::string path_;
    GameCollection collection_;
    int index_ = 0;
    FileStamp stamp_;
    bool rulesGuessTold_ = false;
    // Whether changes are looked for: the game is a file's.
    bool tracked_ = false;
    unsigned long revision_ = 0;
    unsigned long savedRevision_ = 0;
};

#endif
