#include "strong/levels.h"

#include <cctype>

#include "strong/learned_evaluation.h"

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

const LearnedEvaluation* levelEvaluation(Rules rules) {
    // Grandmaster with each evaluation against the other at 100 ms and 1 s a
    // move (checkers-bench match --eval-a/--eval-b); README has the figures.
    constexpr bool kLearnedRussian = true;
    constexpr bool kLearnedEnglish = true;
    const bool learned = rules == Rules::Russian ? kLearnedRussian : kLearnedEnglish;
    return learned ? installedLearnedEvaluation(rules) : nullptr;
}

}  // namespace strong
