// The pieces drawn smoothly at any size: the design of the 32-pixel XPM
// images (a shaded disc with a black edge, two grooves, a crown on a king)
// described by shapes and sampled several times a pixel, so that the edges
// are anti-aliased. No toolkit: the result is plain RGBA bytes.
#ifndef CHECKERS_UI_PIECE_PAINTING_H
#define CHECKERS_UI_PIECE_PAINTING_H

#include <vector>

struct PieceLook {
    bool white = true;
    bool king = false;
};

// side x side pixels, 4 bytes each (red, green, blue, alpha), row by row;
// outside the disc the alpha is 0.
std::vector<unsigned char> paint_piece(PieceLook look, int side);

#endif
