/*
 * Derives a display name from the system's password database: login_full_name fetches the running
 * user's entry and name_from_account picks the name.
 */
#include "controller/login_name.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

std::string name_from_account(const char* gecos, const char* login) {
    std::string full = gecos != nullptr ? gecos : "";
    full = full.substr(0, full.find(','));
    const auto first = full.find_first_not_of(' ');
    const auto last = full.find_last_not_of(' ');
    // A field of nothing but spaces counts as empty, so the login name is used.
    full = first == std::string::npos ? std::string() : full.substr(first, last - first + 1);
    return !full.empty() ? full : login != nullptr ? login : "";
}

std::string login_full_name() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    // A missing entry can return 0 with found null, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr) {
        return {};
    }
    return name_from_account(entry.pw_gecos, entry.pw_name);
}
