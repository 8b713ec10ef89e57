// The databases as the strong search asks them: the installed (or built)
// files of both rule sets, read once.
#ifndef CHECKERS_ENGINE_ENDGAME_PROBE_H
#define CHECKERS_ENGINE_ENDGAME_PROBE_H

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "endgame/database.h"
#include "strong/endgame_probe.h"

namespace endgame {

// The user's own folder of further slices: $XDG_DATA_HOME/checkers/endgame,
// or ~/.local/share/checkers/endgame when that is unset or not absolute
// (the values of the two variables, each possibly null); empty without a
// home.
std::string userDirectory(const char* xdgDataHome, const char* home);

// Where the program looks for the files, in order: the build tree when the
// program runs from it, then share/checkers/endgame beside the program's own
// directory (prefix/games or prefix/bin), then the configured install
// prefix, then the user's folder (userDirectory() of the environment). A
// slice is read from the first of them that has its file, or from the next
// when that file is refused.
std::vector<std::string> searchDirectories();

// At most this many bytes of values a rule set in memory for the search,
// unless the environment's CHECKERS_ENDGAME_MEMORY names another number of
// megabytes (probeMemoryBound()).
constexpr std::size_t kProbeMemoryBound = std::size_t{128} << 20;

// The bound a CHECKERS_ENDGAME_MEMORY value (possibly null) asks for, 16 to
// 65536 megabytes; kProbeMemoryBound for no value, and for any other value
// with a message in `error`.
std::size_t probeMemoryBound(const char* megabytes, std::string& error);

// How readDatabase() reads: at most `memoryBound` bytes of values in
// memory, the files read by a thread of the database's own when
// `inBackground`, each file refused reported once to `onRefusal`.
struct Reading {
    std::size_t memoryBound = static_cast<std::size_t>(-1);
    bool inBackground = false;
    std::function<void(const std::string&)> onRefusal;
};

// The database of the rules with the slices of at most `pieces` pieces that
// `directories` hold, each read on first use.
std::shared_ptr<const Database> readDatabase(Rules rules,
                                             const std::vector<std::string>& directories,
                                             int pieces, const Reading& reading = {});

// Probes `db` for the search. The distance it reports is the distance to
// conversion after a term for the material (128 plies for each piece and
// each man), so that the search, which keeps the smaller distance of two
// wins, prefers every winning conversion to a longer stay in the slice: the
// win is then made by the shortest way inside each slice and never circled.
class Probe : public strong::EndgameProbe {
  public:
    // Databases of either rules; a null one or one of other rules is never
    // asked.
    Probe(std::shared_ptr<const Database> russian, std::shared_ptr<const Database> english);

    int maxPieces() const override { return maxPieces_; }
    bool probe(const Position& position, Rules rules, strong::ProbeResult& result) override;

    // The database of the rules; null when there is none.
    const Database* database(Rules rules) const {
        return (rules == Rules::Russian ? russian_ : english_).get();
    }

    // Both rule sets from searchDirectories(), read on first use in the
    // background within probeMemoryBound() of the environment each and
    // shared by every caller; a file refused, and a bad bound, is named once
    // on standard error.
    static Probe& installed();

  private:
    std::shared_ptr<const Database> russian_;
    std::shared_ptr<const Database> english_;
    int maxPieces_ = 0;
};

// The distance Probe reports for a value of a position of the material.
int reportedDistance(const Material& material, Value value);

}  // namespace endgame

#endif
