// Material slices and their perfect index.
//
// Every position is seen from the side to move ("us", side 1 of
// board::Position, whose men move toward square 0); a position with side 2
// to move is first turned round (board::turnedRound). A slice is one material: our men and
// kings, their men and kings. Men never stand on the row where they crown, so
// our men use squares 4-31 and theirs 0-27. The index counts exactly the
// placements of the slice's pieces on distinct squares, no more: the men are
// placed by how many stand on their own back row (four squares no man of the
// other side can reach), then the kings on what is left.
#ifndef CHECKERS_ENGINE_ENDGAME_SLICE_H
#define CHECKERS_ENGINE_ENDGAME_SLICE_H

#include <cstdint>
#include <string>

#include "board/position.h"

namespace endgame {

using board::Mask;
using board::Position;

// The most pieces of a side, and of both sides together, a slice may hold.
constexpr int kMaxSidePieces = 5;
constexpr int kMaxPieces = 6;

struct Material {
    int ourMen = 0;
    int ourKings = 0;
    int theirMen = 0;
    int theirKings = 0;

    int pieces() const { return ourMen + ourKings + theirMen + theirKings; }
    int men() const { return ourMen + theirMen; }
    // Both sides have a piece and neither more than kMaxSidePieces.
    bool valid() const;
    // The same material seen from the other side.
    Material swapped() const { return {theirMen, theirKings, ourMen, ourKings}; }
    // A small number unique to the material, below kMaterialKeys.
    int key() const { return ((ourMen * 6 + ourKings) * 6 + theirMen) * 6 + theirKings; }
    // "2m1k-0m1k": our men and kings, then theirs.
    std::string name() const;
    bool operator==(const Material& o) const { return key() == o.key(); }
    bool operator!=(const Material& o) const { return key() != o.key(); }
};

constexpr int kMaterialKeys = 6 * 6 * 6 * 6;

Material materialOf(const Position& position);
// The material a name() stands for; false for any other text.
bool parseMaterial(const std::string& name, Material& material);
// Whether play from `from` can reach a position of `material`: a side's men
// never grow in number, nor its pieces.
bool reachable(const Material& from, const Material& material);

// The position with side 1 to move, turned round when side 2 is to move.
inline Position normalised(const Position& position) {
    return position.toMove == board::kSide1 ? position : board::turnedRound(position);
}

class SliceIndex {
  public:
    explicit SliceIndex(const Material& material);

    const Material& material() const { return material_; }
    std::uint64_t size() const { return size_; }

    // The index of a position of this material with side 1 to move.
    std::uint64_t indexOf(const Position& position) const;
    // The position (side 1 to move) with the index, below size().
    Position positionAt(std::uint64_t index) const;

  private:
    // The blocks by the number of our men on our back row (squares 28-31)
    // and of theirs on their back row (0-3).
    std::uint64_t blockStart(int ourBack, int theirBack) const {
        return blockStart_[ourBack][theirBack];
    }
    Material material_;
    std::uint64_t size_ = 0;
    std::uint64_t blockStart_[kMaxSidePieces + 1][kMaxSidePieces + 1] = {};
    std::uint64_t blockSize_[kMaxSidePieces + 1][kMaxSidePieces + 1] = {};
};

}  // namespace endgame

#endif
