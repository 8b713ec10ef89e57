// The name that the person's games carry until the person gives another.
#ifndef CHECKERS_UI_LOGIN_NAME_H
#define CHECKERS_UI_LOGIN_NAME_H

#include <string>

// The full name of a password entry's comment field (its part before the
// first comma), else the login name; empty when both are.
std::string name_from_account(const char* gecos, const char* login);

// name_from_account for the user running the program; empty when the user
// has no entry.
std::string login_full_name();

#endif
