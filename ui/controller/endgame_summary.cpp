/*
 * Joins its lines with newlines and ends without one: a heading with the memory limit, a line for
 * each rule set, then the refused files, Russian before English throughout. A rule set without a
 * database still gets its line, worded as none. The probe is only read, and the wording is looked
 * up at each call.
 */
#include "controller/endgame_summary.h"

#include "i18n/translate.h"

namespace {

// File names and their reasons can be long; a few are enough to say what is
// wrong.
constexpr std::size_t kRefusalsShown = 4;

std::string rules_line(const endgame::Database* db, const char* rules) {
    const int complete = db != nullptr ? db->completePieces() : 0;
    int larger = 0;
    for (const endgame::Material& m :
         db != nullptr ? db->materials() : std::vector<endgame::Material>{}) {
        // Only materials above the complete count are slices of their own: with 5 complete, one of
        // 6 pieces counts and one of 4 does not, as the first figure already covers it.
        larger += m.pieces() > complete ? 1 : 0;
    }
    if (complete == 0 && larger == 0) {
        return format_text(_("%s: none."), rules);
    }
    if (larger == 0) {
        return format_text(_("%s: every ending of up to %d pieces."), rules, complete);
    }
    return format_text(ngettext("%s: every ending of up to %d pieces, and %d slice of more.",
                                "%s: every ending of up to %d pieces, and %d slices of more.",
                                static_cast<unsigned long>(larger)),
                       rules, complete, larger);
}

// The first rule set that has a database gives the figure, Russian before English; with neither
// loaded, the default constant is shown.
std::size_t memory_bound(const endgame::Probe& probe) {
    for (const endgame::Rules rules : {endgame::Rules::Russian, endgame::Rules::English}) {
        if (probe.database(rules) != nullptr) {
            return probe.database(rules)->memoryBound();
        }
    }
    return endgame::kProbeMemoryBound;
}

}  // namespace

std::string endgame_summary(const endgame::Probe& probe) {
    using endgame::Rules;
    const std::size_t bound = memory_bound(probe);
    // The largest size_t gets a heading without a figure. Otherwise the shift by 20 turns bytes
    // into whole MB, rounded down: 268435456 gives 256.
    std::string text =
        bound == static_cast<std::size_t>(-1)
            ? std::string(_("Endgame databases:"))
            : format_text(_("Endgame databases (at most %d MB in memory a rule set):"),
                          static_cast<int>(bound >> 20));
    text += "\n" + rules_line(probe.database(Rules::Russian), C_("rules", "Russian"));
    text += "\n" + rules_line(probe.database(Rules::English), C_("rules", "English"));
    std::vector<std::string> refused;
    for (const Rules rules : {Rules::Russian, Rules::English}) {
        if (probe.database(rules) != nullptr) {
            for (const std::string& r : probe.database(rules)->refusals()) {
                refused.push_back(r);
            }
        }
    }
    for (std::size_t i = 0; i < refused.size() && i < kRefusalsShown; ++i) {
        text += "\n" + format_text(_("Refused: %s"), refused[i].c_str());
    }
    // With 6 refusals, four are listed above and this line counts the other 2; with exactly 4 it
    // is left out.
    if (refused.size() > kRefusalsShown) {
        const unsigned long more = refused.size() - kRefusalsShown;
        text +=
            "\n" + format_text(ngettext("and %lu file more.", "and %lu files more.", more), more);
    }
    return text;
}
