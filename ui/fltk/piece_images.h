// The smooth piece images for the sizes above 100 %, made once per look and
// size and kept for the rest of the run.
#ifndef CHECKERS_UI_PIECE_IMAGES_H
#define CHECKERS_UI_PIECE_IMAGES_H

#include <FL/Fl_Image.H>

#include "fltk/piece_painting.h"

// An image of side x side pixels with a transparent surround.
Fl_Image* smooth_piece(PieceLook look, int side);

#endif
