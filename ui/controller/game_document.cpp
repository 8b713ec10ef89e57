/*
 * Steps a record back and forth and keeps the tie between the game and its file. Opening, choosing
 * another game and saving all end by noting the current revision as the saved one, so a change
 * that belongs to them must be counted before the call, or the game shows as unsaved.
 */
#include "controller/game_document.h"

#include <algorithm>
#include <utility>

void GameDocument::begin(bool fromRecord) {
    ++gamesBegun_;
    fromRecord_ = fromRecord;
}

bool GameDocument::can_undo(bool plyByPly) const {
    if (plyByPly) {
        return record_.canUndo();
    }
    const std::vector<Ply>& plies = record_.plies();
    // Only plies before the cursor are played; if all of them are side 2's, there is no move of
    // side 1 to take back.
    return std::any_of(plies.begin(), plies.begin() + record_.cursor(),
                       [](const Ply& ply) { return ply.side1; });
}

void GameDocument::undo(bool plyByPly) {
    if (plyByPly) {
        record_.undo();
        return;
    }
    // After an undo the cursor stands on the ply just taken back. With side 1, side 2 played, the
    // loop takes back the reply, then side 1's move, and stops.
    while (record_.undo() && !record_.plies()[record_.cursor()].side1) {
    }
}

void GameDocument::redo(bool plyByPly) {
    if (plyByPly) {
        record_.redo();
        return;
    }
    // The next move of side 1 and the replies after it, up to the next move of side 1.
    bool side1Replayed = false;
    while (record_.canRedo()) {
        const bool side1 = record_.plies()[record_.cursor()].side1;
        // Replies at the front do not end the loop: from side 2, 1, 2, 1 it replays three plies
        // and stops before the fourth.
        if (side1 && side1Replayed) {
            break;
        }
        record_.redo();
        side1Replayed = side1Replayed || side1;
    }
}

void GameDocument::take_file(std::string path, GameCollection collection, int index,
                             const FileStamp& stamp) {
    path_ = std::move(path);
    collection_ = std::move(collection);
    index_ = index;
    stamp_ = stamp;
    rulesGuessTold_ = false;
    take_as_saved();
}

void GameDocument::take_index(int index) {
    index_ = index;
    take_as_saved();
}

void GameDocument::saved_to(std::string path, const FileStamp& stamp) {
    // Saving to the same path keeps the notice as told; a new path counts as a new file.
    if (path != path_) {
        rulesGuessTold_ = false;
    }
    path_ = std::move(path);
    stamp_ = stamp;
    take_as_saved();
}

void GameDocument::forget_file() {
    path_.clear();
    collection_ = GameCollection();
    index_ = 0;
    stamp_ = FileStamp();
    rulesGuessTold_ = false;
    tracked_ = false;
}

bool GameDocument::file_text(const std::string& game, std::string& text) {
    if (!in_collection()) {
        text = game;
        return true;
    }
    return collection_.replaced(index_, game, text);
}

void GameDocument::take_as_saved() {
    tracked_ = true;
    savedRevision_ = revision_;
}
