#include "endgame/database.h"

#include <algorithm>

namespace endgame {

bool Database::holds(const Material& material) const {
    return material.valid() && slices_[material.key()] != nullptr;
}

const SliceIndex* Database::index(const Material& material) const {
    return holds(material) ? &slices_[material.key()]->index : nullptr;
}

const std::vector<Value>* Database::values(const Material& material) const {
    return holds(material) ? &slices_[material.key()]->values : nullptr;
}

void Database::put(const Material& material, std::vector<Value> values) {
    slices_[material.key()].reset(new Slice{SliceIndex(material), std::move(values)});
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
    const Material m = materialOf(p);
    if (!holds(m)) {
        return false;
    }
    const Slice& slice = *slices_[m.key()];
    value = slice.values[slice.index.indexOf(p)];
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

bool moveValue(const Database& db, const Position& position, const strong::Move& move,
               Value& value) {
    Value theirs = kDraw;
    if (!db.lookup(strong::afterMove(position, move), theirs)) {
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
int preference(const strong::Move& move, Value value) {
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

bool bestMove(const Database& db, const Position& position, strong::Move& best, Value& value) {
    strong::MoveList moves;
    strong::generateMoves(position, db.rules(), moves);
    bool found = false;
    int bestPreference = 0;
    for (const strong::Move& move : moves) {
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
