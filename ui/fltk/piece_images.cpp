/*
 * Keeps a painted image for each look and size, so that painting happens on the first request and
 * later ones get the same pointer. The cache owns the images; callers must not delete them.
 */
#include "fltk/piece_images.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace {

struct SmoothPiece {
    std::vector<unsigned char> pixels;  // the image reads them and does not copy them
    std::unique_ptr<Fl_RGB_Image> image;
};

}  // namespace

Fl_Image* smooth_piece(PieceLook look, int side) {
    static std::map<std::tuple<bool, bool, int>, SmoothPiece> made;
    // A new key gets an empty entry here, filled below. Map entries stay in place as others are
    // added, so earlier pointers remain good.
    SmoothPiece& piece = made[{look.white, look.king, side}];
    if (!piece.image) {
        piece.pixels = paint_piece(look, side);
        piece.image = std::make_unique<Fl_RGB_Image>(piece.pixels.data(), side, side, 4);
    }
    return piece.image.get();
}
