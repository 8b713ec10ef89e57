// The endgame database of one rule set: the values of every position of the
// material slices it holds, one byte a position, and the perfect move from
// them.
#ifndef CHECKERS_ENGINE_ENDGAME_DATABASE_H
#define CHECKERS_ENGINE_ENDGAME_DATABASE_H

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "board/movegen.h"
#include "endgame/slice.h"
#include "endgame/value.h"

namespace endgame {

using board::Rules;

// A slice is held once it is put, or once its file is attached: the file is
// then read on the slice's first use (from any thread), so that a program
// keeps in memory only the slices its games reach, within a bound.
class Database {
  public:
    explicit Database(Rules rules);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Rules rules() const { return rules_; }

    bool holds(const Material& material) const;
    // The slice's index and values; null when the slice is not held or its
    // file cannot be read. A slice read from its file for these stays in
    // memory from then on, so that the pointers stay valid.
    const SliceIndex* index(const Material& material) const;
    const std::vector<Value>* values(const Material& material) const;
    // Takes the values of a slice, one per index of SliceIndex(material).
    void put(const Material& material, std::vector<Value> values);
    // Lets go of a put slice, which is then no longer held (a generator's
    // way to keep only the slices still to be looked up); not while another
    // thread reads the database.
    void release(const Material& material);
    // Holds every slice of `pieces` pieces or fewer whose file `directory`
    // has and no directory attached before has, to be read on first use;
    // the number of slices it adds. A file that is not a regular file, of
    // another slice or of another length than its header says is refused
    // now; one whose data turn out damaged when read is refused then, once,
    // and the slice is read from a later attached directory that has it, or
    // is no longer held.
    int attach(const std::string& directory, int pieces);

    // The most bytes of values kept at once of the slices read by lookup();
    // to read another, the least recently used of them are let go (and read
    // again when asked). A slice larger than the bound is refused. No bound
    // unless one is set; set it before the database is shared.
    void setMemoryBound(std::size_t bytes) { bound_ = bytes; }
    std::size_t memoryBound() const { return bound_; }
    // From then on a lookup() of an attached slice not in memory does not
    // wait for its file: it answers false at once and a thread of the
    // database's own reads the file for the lookups after, so that a search
    // never stalls on a large slice. Call it before the database is shared.
    void readInBackground();

    // The bytes of values in memory of the slices read by lookup(), which
    // may be let go (not of those pinned by index() or values()).
    std::size_t residentBytes() const;
    // The number of slice files read so far.
    int filesRead() const;
    // Called once for each file refused, with its message (on the thread
    // whose lookup found it; under the database's lock).
    void onRefusal(std::function<void(const std::string&)> listener) {
        listener_ = std::move(listener);
    }
    // The messages of the files refused so far.
    std::vector<std::string> refusals() const;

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
    // The slice of key k in memory, read from its file when needed; null
    // when it is not held. Under loading_.
    const Slice* loadLocked(int k, const Material& material) const;
    // The slice, read if needed and never let go from then on.
    const Slice* pinned(const Material& material) const;
    // Asks the background reader for the slice of key k, once.
    void want(int k) const;
    void readWanted();
    void refuseLocked(int k, const Material& material, const std::string& message) const;
    bool letOneGoLocked() const;

    Rules rules_;
    // A slice is written under the lock and read without it once published.
    // Slices read by lookup() may be let go: lookup() counts itself among
    // the slice's readers while it reads, and a slice is freed only once
    // unpublished and without readers. Put and pinned slices are permanent
    // and read without the count.
    mutable std::unique_ptr<Slice> owned_[kMaterialKeys];
    mutable std::atomic<const Slice*> ready_[kMaterialKeys];
    mutable std::atomic<bool> permanent_[kMaterialKeys];
    mutable std::atomic<int> readers_[kMaterialKeys];
    mutable std::atomic<bool> used_[kMaterialKeys];
    mutable std::atomic<bool> attached_[kMaterialKeys];
    // Under loading_: the attached directory each slice is read from, the
    // slices that may be let go (in the order of the clock that picks
    // them), their bytes, the files read and the refusals.
    mutable int source_[kMaterialKeys];
    std::vector<std::string> directories_;
    mutable std::vector<int> evictable_;
    mutable std::size_t hand_ = 0;
    mutable std::size_t resident_ = 0;
    mutable int filesRead_ = 0;
    mutable std::vector<std::string> refusals_;
    std::size_t bound_ = static_cast<std::size_t>(-1);
    std::function<void(const std::string&)> listener_;
    mutable std::mutex loading_;
    // The background reader and the slices asked of it.
    bool background_ = false;
    mutable std::atomic<bool> wanted_[kMaterialKeys];
    mutable std::vector<int> queue_;
    mutable std::mutex queueLock_;
    mutable std::condition_variable queued_;
    bool stopping_ = false;
    std::thread reader_;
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
