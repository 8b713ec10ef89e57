#include "endgame/database.h"

#include <algorithm>

#include "endgame/slice_file.h"

namespace endgame {

Database::Database(Rules rules) : rules_(rules) {
    for (int k = 0; k < kMaterialKeys; ++k) {
        ready_[k].store(nullptr);
        attached_[k].store(false);
    }
}

Database::~Database() = default;

bool Database::holds(const Material& material) const {
    return material.valid() && (ready_[material.key()].load(std::memory_order_acquire) != nullptr ||
                                attached_[material.key()].load(std::memory_order_relaxed));
}

const Database::Slice* Database::slice(const Material& material) const {
    if (!material.valid()) {
        return nullptr;
    }
    const int k = material.key();
    const Slice* ready = ready_[k].load(std::memory_order_acquire);
    if (ready != nullptr || !attached_[k].load(std::memory_order_relaxed)) {
        return ready;
    }
    std::lock_guard<std::mutex> lock(loading_);
    if (ready_[k].load(std::memory_order_relaxed) == nullptr) {
        std::vector<Value> values;
        std::string error;
        if (readValues(directory_, rules_, material, values, error)) {
            owned_[k].reset(new Slice{SliceIndex(material), std::move(values)});
            ready_[k].store(owned_[k].get(), std::memory_order_release);
        }
    }
    return ready_[k].load(std::memory_order_relaxed);
}

const SliceIndex* Database::index(const Material& material) const {
    const Slice* s = slice(material);
    return s != nullptr ? &s->index : nullptr;
}

const std::vector<Value>* Database::values(const Material& material) const {
    const Slice* s = slice(material);
    return s != nullptr ? &s->values : nullptr;
}

void Database::put(const Material& material, std::vector<Value> values) {
    std::lock_guard<std::mutex> lock(loading_);
    const int k = material.key();
    owned_[k].reset(new Slice{SliceIndex(material), std::move(values)});
    ready_[k].store(owned_[k].get(), std::memory_order_release);
}

int Database::attach(const std::string& directory, int pieces) {
    directory_ = directory;
    int found = 0;
    for (const Material& m : materialsUpTo(pieces)) {
        if (sliceFileExists(directory, rules_, m)) {
            attached_[m.key()].store(true);
            ++found;
        }
    }
    return found;
}

int Database::completePieces() const {
    int complete = 0;
    for (int n = 2; n <= kMaxPieces; ++n) {
        for (const Material& m : materialsUpTo(n)) {
            if (!holds(m)) {
                return complete;
            }
        }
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
    const Position p = normalised(position);
    if (p.pieces[0] == 0) {
        value = lossIn(0);
        return true;
    }
    const Slice* s = slice(materialOf(p));
    if (s == nullptr) {
        return false;
    }
    value = s->values[s->index.indexOf(p)];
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
            return false;
        }
        const int p = preference(move, v);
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
