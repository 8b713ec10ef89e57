#include "controller/game_document.h"

#include <utility>

void GameDocument::begin(bool fromRecord) {
    ++gamesBegun_;
    fromRecord_ = fromRecord;
}

void GameDocument::take_file(std::string path, GameCollection collection, int index) {
    path_ = std::move(path);
    collection_ = std::move(collection);
    index_ = index;
    take_as_saved();
}

void GameDocument::take_index(int index) {
    index_ = index;
    take_as_saved();
}

void GameDocument::saved_to(std::string path) {
    path_ = std::move(path);
    take_as_saved();
}

void GameDocument::forget_file() {
    path_.clear();
    collection_ = GameCollection();
    index_ = 0;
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
