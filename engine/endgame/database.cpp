/*
 * Answers position lookups from per-material slices of values and picks moves from those answers.
 * attach() records only which directory has a slice's file; the file is read later by
 * loadLocked(), which makes room within the memory bound and publishes a pointer that lookup()
 * reads without taking loading_. Slices loaded for lookup() can be let go again, while those given
 * to put() or fetched through pinned() are permanent and skip the reader count. With the
 * background reader on, lookup() queues a missing slice and answers false instead of waiting.
 * moveValue() and bestMove() rest on lookup() alone.
 */
#include "endgame/database.h"

#include <algorithm>
#include <thread>

#include "endgame/slice_file.h"

namespace endgame {

Database::Database(Rules rules) : rules_(rules) {
    for (int k = 0; k < kMaterialKeys; ++k) {
        ready_[k].store(nullptr);
        permanent_[k].store(false);
        readers_[k].store(0);
        used_[k].store(false);
        attached_[k].store(false);
        // With -1 as the source, the search for a later directory in refuseLocked() would start at
        // directory 0.
        source_[k] = -1;
        wanted_[k].store(false);
    }
}

Database::~Database() {
    if (reader_.joinable()) {
        {
            // The flag is set under the queue's lock so that the reader cannot test it, miss the
            // change and then sleep through the notification. The join must finish before the
            // members the reader uses are destroyed.
            std::lock_guard<std::mutex> lock(queueLock_);
            stopping_ = true;
        }
        queued_.notify_one();
        reader_.join();
    }
}

namespace {

// Splits a key into its base-6 digits, as the inverse of Material::key(): key 217 is 1*216 + 0*36
// + 0*6 + 1 and gives {1, 0, 0, 1}. The queue carries only keys, so the reader needs this to
// rebuild the material.
Material materialOfKey(int k) {
    return {k / 216, k / 36 % 6, k / 6 % 6, k % 6};
}

}  // namespace

void Database::readInBackground() {
    // A second call does nothing; assigning a new thread over a running one would end the program.
    if (!background_) {
        background_ = true;
        reader_ = std::thread([this] { readWanted(); });
    }
}

void Database::want(int k) const {
    // The plain load spares repeated lookups the costlier exchange. The exchange then lets a
    // single caller through, so a key is queued once until readWanted() clears its flag.
    if (wanted_[k].load(std::memory_order_relaxed) || wanted_[k].exchange(true)) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(queueLock_);
        queue_.push_back(k);
    }
    queued_.notify_one();
}

void Database::readWanted() {
    for (;;) {
        int k = 0;
        {
            std::unique_lock<std::mutex> lock(queueLock_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping comes before the queue, so slices still waiting are dropped and the
            // destructor waits for at most the read in progress.
            if (stopping_) {
                return;
            }
            k = queue_.front();
            queue_.erase(queue_.begin());
        }
        {
            // The queue's lock has been given up by now, so want() does not block while a file is
            // read under loading_.
            std::lock_guard<std::mutex> lock(loading_);
            loadLocked(k, materialOfKey(k));
        }
        // Cleared only after the load, so requests made meanwhile are not queued twice; a slice
        // let go later can then be asked for again.
        wanted_[k].store(false);
    }
}

bool Database::holds(const Material& material) const {
    // Validity is tested first because the key indexes the arrays. An attached slice counts as
    // held before its file has been read, so a lookup in it can still fail.
    return material.valid() && (ready_[material.key()].load(std::memory_order_acquire) != nullptr ||
                                attached_[material.key()].load(std::memory_order_acquire));
}

void Database::refuseLocked(int k, const Material& material, const std::string& message) const {
    refusals_.push_back(message);
    if (listener_) {
        listener_(message);
    }
    // Only directories after the refused one are tried, so the retries in loadLocked() come to an
    // end. With the source at 0 and the file also in directory 2, the source becomes 2 and the
    // slice stays attached; with no other file it is detached.
    for (int d = source_[k] + 1; d < static_cast<int>(directories_.size()); ++d) {
        if (sliceFileExists(directories_[d], rules_, material)) {
            source_[k] = d;
            return;
        }
    }
    attached_[k].store(false, std::memory_order_release);
}

bool Database::letOneGoLocked() const {
    // A clock: a slice used since the hand last passed it is passed once more.
    for (std::size_t step = 0; step <= 2 * evictable_.size(); ++step) {
        if (evictable_.empty()) {
            return false;
        }
        hand_ %= evictable_.size();
        const int k = evictable_[hand_];
        if (used_[k].exchange(false, std::memory_order_relaxed)) {
            ++hand_;
            continue;
        }
        evictable_.erase(evictable_.begin() + static_cast<std::ptrdiff_t>(hand_));
        // Unpublishing must come before the count is read. lookup() does the reverse, raising the
        // count and then loading the pointer, and with sequentially consistent order either it
        // sees null or its count is seen here and waited for.
        ready_[k].store(nullptr, std::memory_order_seq_cst);
        while (readers_[k].load(std::memory_order_seq_cst) != 0) {
            std::this_thread::yield();
        }
        resident_ -= owned_[k]->values.size();
        owned_[k].reset();
        return true;
    }
    return false;
}

const Database::Slice* Database::loadLocked(int k, const Material& material) const {
    for (;;) {
        // Looked at again under the lock: another thread may have loaded the slice, or refused its
        // file, while this one waited.
        const Slice* ready = ready_[k].load(std::memory_order_relaxed);
        if (ready != nullptr || !attached_[k].load(std::memory_order_relaxed)) {
            return ready;
        }
        const std::string& directory = directories_[source_[k]];
        const SliceIndex index(material);
        // One byte is kept per index, so the size is known before any file is read. Other
        // directories are not tried, since the slice would be as large from there.
        if (index.size() > bound_) {
            refusals_.push_back(
                slicePath(directory, rules_, material) + ": " + std::to_string(index.size()) +
                " bytes, larger than the memory bound of " + std::to_string(bound_));
            if (listener_) {
                listener_(refusals_.back());
            }
            attached_[k].store(false, std::memory_order_release);
            return nullptr;
        }
        std::vector<Value> values;
        std::string error;
        if (!readValues(directory, rules_, material, values, error)) {
            refuseLocked(k, material, error);
            // Goes round again: either the source now names another directory, or the slice is
            // detached and the test at the top returns null.
            continue;
        }
        ++filesRead_;
        // The work is done in the condition. When nothing more can be let go the slice is loaded
        // all the same, so the bound can be exceeded for a time.
        while (resident_ + values.size() > bound_ && letOneGoLocked()) {
        }
        resident_ += values.size();
        owned_[k].reset(new Slice{index, std::move(values)});
        evictable_.push_back(k);
        ready_[k].store(owned_[k].get(), std::memory_order_seq_cst);
        return owned_[k].get();
    }
}

const Database::Slice* Database::pinned(const Material& material) const {
    if (!material.valid()) {
        return nullptr;
    }
    const int k = material.key();
    if (permanent_[k].load(std::memory_order_acquire)) {
        return ready_[k].load(std::memory_order_acquire);
    }
    std::lock_guard<std::mutex> lock(loading_);
    const Slice* s = loadLocked(k, material);
    // The first pin takes the slice off the clock's list and out of the resident bytes, so
    // letOneGoLocked() can no longer choose it and pointers handed out stay good. A failed load
    // leaves nothing pinned, and a later call tries again.
    if (s != nullptr && !permanent_[k].load(std::memory_order_relaxed)) {
        evictable_.erase(std::remove(evictable_.begin(), evictable_.end(), k), evictable_.end());
        resident_ -= s->values.size();
        permanent_[k].store(true, std::memory_order_release);
    }
    return s;
}

const SliceIndex* Database::index(const Material& material) const {
    const Slice* s = pinned(material);
    return s != nullptr ? &s->index : nullptr;
}

const std::vector<Value>* Database::values(const Material& material) const {
    const Slice* s = pinned(material);
    return s != nullptr ? &s->values : nullptr;
}

void Database::put(const Material& material, std::vector<Value> values) {
    std::lock_guard<std::mutex> lock(loading_);
    const int k = material.key();
    // A copy loaded by lookup() may be on the clock's list; its entry and bytes are taken off
    // before the new values replace it, or the permanent slice could be let go later.
    const auto listed = std::find(evictable_.begin(), evictable_.end(), k);
    if (listed != evictable_.end()) {
        evictable_.erase(listed);
        resident_ -= owned_[k]->values.size();
    }
    owned_[k].reset(new Slice{SliceIndex(material), std::move(values)});
    // The pointer is published before the permanent flag, because lookup() uses the pointer
    // without a null test once it sees the flag.
    ready_[k].store(owned_[k].get(), std::memory_order_release);
    permanent_[k].store(true, std::memory_order_release);
}

void Database::release(const Material& material) {
    std::lock_guard<std::mutex> lock(loading_);
    const int k = material.key();
    // Slices that lookup() loaded are left to the clock; only permanent ones are dropped here.
    if (!permanent_[k].load(std::memory_order_relaxed)) {
        return;
    }
    ready_[k].store(nullptr, std::memory_order_release);
    permanent_[k].store(false, std::memory_order_release);
    owned_[k].reset();
}

int Database::attach(const std::string& directory, int pieces) {
    std::lock_guard<std::mutex> lock(loading_);
    const int d = static_cast<int>(directories_.size());
    directories_.push_back(directory);
    int found = 0;
    for (const Material& m : materialsUpTo(pieces)) {
        const int k = m.key();
        // The first directory to supply a slice keeps it, and slices already in memory are passed
        // over. A file refused below leaves the slice unattached, so a directory attached later
        // can still supply it.
        if (!sliceFileNamed(directory, rules_, m) || attached_[k].load(std::memory_order_relaxed) ||
            ready_[k].load(std::memory_order_relaxed) != nullptr) {
            continue;
        }
        // The header and the length are checked now, so that a truncated or
        // foreign file is named at once; damaged data only when read.
        std::string error;
        if (!checkSliceFile(directory, rules_, m, error)) {
            refusals_.push_back(error);
            if (listener_) {
                listener_(refusals_.back());
            }
            continue;
        }
        source_[k] = d;
        attached_[k].store(true, std::memory_order_release);
        ++found;
    }
    return found;
}

std::size_t Database::residentBytes() const {
    // The same lock is held while a slice file is read, so this call may wait for a read to
    // finish.
    std::lock_guard<std::mutex> lock(loading_);
    return resident_;
}

int Database::filesRead() const {
    std::lock_guard<std::mutex> lock(loading_);
    return filesRead_;
}

std::vector<std::string> Database::refusals() const {
    std::lock_guard<std::mutex> lock(loading_);
    return refusals_;
}

int Database::completePieces() const {
    int complete = 0;
    for (int n = 2; n <= kMaxPieces; ++n) {
        for (const Material& m : materialsUpTo(n)) {
            if (!holds(m)) {
                return complete;
            }
        }
        // Set only when the whole round for n passed: with all slices up to 3 pieces held and one
        // of 4 missing, the result is 3.
        complete = n;
    }
    return complete;
}

std::vector<Material> Database::materials() const {
    std::vector<Material> held;
    for (const Material& m : materialsUpTo(kMaxPieces)) {
        if (holds(m)) {
            held.push_back(m);
        }
    }
    return held;
}

bool Database::lookup(const Position& position, Value& value) const {
    // After normalising, the side to move is side 0, so one slice layout serves both colours and
    // an empty side 0 is a lost game. The value is written only when the result is true.
    const Position p = normalised(position);
    if (p.pieces[0] == 0) {
        value = lossIn(0);
        return true;
    }
    const Material material = materialOf(p);
    if (!material.valid()) {
        return false;
    }
    const int k = material.key();
    if (permanent_[k].load(std::memory_order_acquire)) {
        const Slice* s = ready_[k].load(std::memory_order_acquire);
        value = s->values[s->index.indexOf(p)];
        return true;
    }
    // The count goes up before the pointer is loaded and comes down only after the value is copied
    // out; between the two, letOneGoLocked() will not free the slice.
    readers_[k].fetch_add(1, std::memory_order_seq_cst);
    const Slice* s = ready_[k].load(std::memory_order_seq_cst);
    if (s != nullptr) {
        value = s->values[s->index.indexOf(p)];
    }
    readers_[k].fetch_sub(1, std::memory_order_release);
    if (s == nullptr) {
        if (!attached_[k].load(std::memory_order_acquire)) {
            return false;
        }
        if (background_) {
            want(k);
            return false;
        }
        // Read under the lock, which a slice must hold to be let go.
        std::lock_guard<std::mutex> lock(loading_);
        s = loadLocked(k, material);
        if (s == nullptr) {
            return false;
        }
        value = s->values[s->index.indexOf(p)];
    }
    // Tested before it is stored, so that threads reading the same busy slice do not keep writing
    // to a shared cache line.
    if (!used_[k].load(std::memory_order_relaxed)) {
        used_[k].store(true, std::memory_order_relaxed);
    }
    return true;
}

std::vector<Material> materialsUpTo(int pieces) {
    std::vector<Material> all;
    for (int om = 0; om <= kMaxSidePieces; ++om) {
        for (int ok = 0; ok <= kMaxSidePieces; ++ok) {
            for (int tm = 0; tm <= kMaxSidePieces; ++tm) {
                for (int tk = 0; tk <= kMaxSidePieces; ++tk) {
                    const Material m{om, ok, tm, tk};
                    if (m.valid() && m.pieces() <= pieces) {
                        all.push_back(m);
                    }
                }
            }
        }
    }
    // Sorting by rank puts a slice after those its conversions lead to. {1, 0, 0, 1} has 2 pieces
    // and 1 man, rank 3; crowning the man gives {0, 1, 0, 1}, rank 2, which comes earlier.
    std::stable_sort(all.begin(), all.end(), [](const Material& a, const Material& b) {
        return conversionRank(a) < conversionRank(b);
    });
    return all;
}

bool moveValue(const Database& db, const Position& position, const board::Move& move,
               Value& value) {
    Value theirs = kDraw;
    if (!db.lookup(board::afterMove(position, move), theirs)) {
        return false;
    }
    // A conversion is itself the end of the distance.
    const int distance = move.isCapture() || move.crowns != 0 ? 1 : distanceOf(theirs) + 1;
    // The successor is valued for the opponent, so its loss is the mover's win. A quiet move to a
    // loss in 4 gives a win in 5; a capture to the same loss gives a win in 1.
    if (isLoss(theirs)) {
        value = winIn(distance);
    } else if (isWin(theirs)) {
        value = lossIn(distance);
    } else {
        value = kDraw;
    }
    return true;
}

namespace {

// Larger is better for the mover: wins before draws before losses; among
// wins a conversion (the successor in a smaller slice) first, then the
// shortest; among losses the longest, staying in the slice first.
int preference(const board::Move& move, Value value) {
    const bool converts = move.isCapture() || move.crowns != 0;
    const int distance = distanceOf(value);
    if (isWin(value)) {
        // A winning conversion scores 3999 and a quiet win in 5 scores 2995; a quiet loss in 7
        // scores -2993 and a losing conversion -3999. The groups keep apart from each other and
        // from a draw's 0 while distances stay below 3000.
        return 3000 + (converts ? 1000 : 0) - distance;
    }
    if (isLoss(value)) {
        return -3000 - (converts ? 1000 : 0) + distance;
    }
    return 0;
}

}  // namespace

bool bestMove(const Database& db, const Position& position, board::Move& best, Value& value) {
    board::MoveList moves;
    board::generateMoves(position, db.rules(), moves);
    bool found = false;
    int bestPreference = 0;
    for (const board::Move& move : moves) {
        Value v = kDraw;
        if (!moveValue(db, position, move, v)) {
            // One unknown successor could be the best, so the choice is given up. The outputs may
            // already hold an earlier move by then and count only when the result is true.
            return false;
        }
        const int p = preference(move, v);
        // The first move is taken whatever its score, since losing moves score below the initial
        // 0. On equal scores the earlier move stays.
        if (!found || p > bestPreference) {
            found = true;
            bestPreference = p;
            best = move;
            value = v;
        }
    }
    return found;
}

}  // namespace endgame
