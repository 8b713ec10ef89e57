// The person's name in the games played here, kept between runs in a
// preferences file of its own (~/.fltk/checkersdevelopers/player.prefs).
#ifndef CHECKERS_UI_PERSON_NAME_H
#define CHECKERS_UI_PERSON_NAME_H

#include <string>

// The name given, else the login's full name.
std::string person_name();
void set_person_name(const std::string& name);
// Asks for the name in a small dialog; Cancel keeps it.
void ask_person_name();

#endif
