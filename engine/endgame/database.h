// The endgame database of one rule set: the values of every position of the
// material slices it holds, one byte a position, and the perfect move from
// them.
#ifndef CHECKERS_ENGINE_ENDGAME_DATABASE_H
#define CHECKERS_ENGINE_ENDGAME_DATABASE_H

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "board/movegen.h"
#include "endgame/slice.h"
#include "endgame/value.h"

namespace endgame {

using board::Rules;

// A slice is held once it is put, or once its file is attached: the file is
// then read on the slice's first use (from any thread), so that a program
// keeps in memory only the slices its games reach.
class Database {
  public:
    explicit Database(Rules rules);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Rules rules() const { return rules_; }

    bool holds(const Material& material) const;
    // The slice's index and values; null when the slice is not held or its
    // file cannot be read.
    const SliceIndex* index(const Material& material) const;
    const std::vector<Value>* values(const Material& material) const;
    // Takes the values of a slice, one per index of SliceIndex(material).
    void put(const Material& material, std::vector<Value> values);
    // Holds every slice of `pieces` pieces or fewer whose file `directory`
    // has, to be read on first use; the number of them.
    int attach(const std::string& directory, int pieces);

    // The largest n such that every slice of n pieces or fewer is held (0 for
    // none).
    int completePieces() const;
    std::vector<Material> materials() const;

    // The value of the position for its side to move: false when its slice
    // is not held. A side to move without pieces has lost (distance 0).
    bool lookup(const Position& position, Value& value) const;

  private:
    struct Slice {
        SliceIndex index;
        std::vector<Value> values;
    };
    const Slice* slice(const Material& material) const;

    Rules rules_;
    // Written once a slice under the lock, read without it once published.
    mutable std::unique_ptr<Slice> owned_[kMaterialKeys];
    mutable std::atomic<const Slice*> ready_[kMaterialKeys];
    std::atomic<bool> attached_[kMaterialKeys];
    std::string directory_;
    mutable std::mutex loading_;
};

// Every material of `pieces` pieces or fewer, in an order where each slice
// comes after every slice its captures and crownings lead to.
std::vector<Material> materialsUpTo(int pieces);

// The order of progress toward the end: a capture or a crowning always makes
// it smaller.
inline int conversionRank(const Material& m) {
    return m.pieces() + m.men();
}

// The value of a move for the side that makes it, from the database: the
// successor's value as the mover sees it, a conversion at distance 1. False
// when the successor's slice is not held.
bool moveValue(const Database& db, const Position& position, const board::Move& move, Value& value);

// The best move by the database: in a won position a move that keeps the win
// with the shortest distance (a winning conversion when there is one), in a
// lost one the longest resistance, in a drawn one a move that keeps the draw.
// False when the side to move has no move or a successor is not held.
bool bestMove(const Database& db, const Position& position, board::Move& best, Value& value);

}  // namespace endgame

#endif
