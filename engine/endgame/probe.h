// The databases as the strong search asks them: the installed (or built)
// files of both rule sets, read once.
#ifndef CHECKERS_ENGINE_ENDGAME_PROBE_H
#define CHECKERS_ENGINE_ENDGAME_PROBE_H

#include <memory>
#include <string>
#include <vector>

#include "endgame/database.h"
#include "strong/endgame_probe.h"

namespace endgame {

// Where the program looks for the files, in order: the build tree when the
// program runs from it, then share/checkers/endgame beside the program's own
// directory (prefix/games or prefix/bin), then the configured install prefix.
std::vector<std::string> searchDirectories();

// The database of the rules in the first of `directories` that holds any
// slice of it, with at most `pieces` pieces, each slice read on first use;
// an empty database when there is none.
std::shared_ptr<const Database> readDatabase(Rules rules,
                                             const std::vector<std::string>& directories,
                                             int pieces);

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

    // Both rule sets from searchDirectories(), read on first use and shared
    // by every caller.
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
