// The size the window is drawn at, in per cent of the sizes in
// window_geometry.h, and the conversions between the two.
#ifndef CHECKERS_UI_SCALE_H
#define CHECKERS_UI_SCALE_H

// The size of the main window's view settings (one of kViewSizes,
// view_settings.h).
int scale_percent();

// A length or place of the 100 % layout at the current size, rounded.
int scaled(int pixels);
// A point on the screen relative to the board, back in 100 % pixels; points
// left of or above the board stay negative.
int unscaled(int pixels);

#endif
