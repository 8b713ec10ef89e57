// The person's progress in the problems, kept between runs in a
// preferences file of its own beside the view settings' (which are written
// over whole).
#ifndef CHECKERS_UI_FLTK_PROBLEM_PREFERENCES_H
#define CHECKERS_UI_FLTK_PROBLEM_PREFERENCES_H

#include "controller/problem_progress.h"

// A missing or unreadable file holds nothing solved.
ProblemProgress load_problem_progress();
// A file that cannot be written is left as it is.
void save_problem_progress(const ProblemProgress& progress);

#endif
