/*
 * Finds a strong level by scanning kStrongLevels for a status name equal to the given one but for
 * case.
 */
#include "strong/levels.h"

#include <cctype>

namespace strong {

const StrongLevel* findStrongLevel(const std::string& name) {
    for (const StrongLevel& level : kStrongLevels) {
        const std::string wanted = level.statusName;
        // Equal lengths keep wanted[k] inside the string in the loop below.
        if (wanted.size() != name.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t k = 0; k < name.size(); ++k) {
            same = same && std::tolower(static_cast<unsigned char>(name[k])) ==
                               std::tolower(static_cast<unsigned char>(wanted[k]));
        }
        if (same) {
            return &level;
        }
    }
    return nullptr;
}

}  // namespace strong
