// The view settings kept between runs, in the toolkit's preferences file of
// the user (under ~/.fltk/checkersdevelopers/).
#ifndef CHECKERS_UI_PREFERENCES_H
#define CHECKERS_UI_PREFERENCES_H

#include "fltk/view_settings.h"

struct StoredView {
    ViewSettings settings;
    // False when the file holds no valid size: the program has not chosen one yet.
    bool sizeStored = false;
};

// Reads the file; a missing, unreadable or damaged file, or a value out of
// range, gives the defaults for what it lacks.
StoredView load_view_settings();
// Writes the settings over what the file held. A file that cannot be written
// is left as it is: the settings then hold for this run only.
void save_view_settings(const ViewSettings& settings);

#endif
