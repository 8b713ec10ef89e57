/*
 * Finds the endgame files for the running program and answers the search from them.
 * Probe::installed() builds the one shared Probe on its first call: searchDirectories() lists the
 * places, readDatabase() settles on a directory for each rule set, and the constructor drops a
 * database of the wrong rules. From then on probe() looks a position up under its rules and turns
 * the stored byte into an outcome and a distance.
 */
#include "endgame/probe.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

#include "endgame/slice_file.h"

namespace endgame {

namespace {

std::string executableDirectory() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return "";
    }
    // readlink writes no terminating zero, so the string is built from the returned length.
    const std::string exe(path, static_cast<std::size_t>(length));
    return exe.substr(0, exe.find_last_of('/'));
}

bool startsWith(const std::string& text, const std::string& start) {
    return !start.empty() && text.compare(0, start.size(), start) == 0;
}

}  // namespace

std::vector<std::string> searchDirectories() {
    std::vector<std::string> directories;
    const std::string own = executableDirectory();
#ifdef CHECKERS_ENDGAME_BUILD_DIR
    // The slash added to both sides makes the match end at a whole directory name: a tree /a/build
    // does not match a program in /a/build2.
    if (startsWith(own + "/", std::string(CHECKERS_ENDGAME_BUILD_TREE) + "/")) {
        directories.push_back(CHECKERS_ENDGAME_BUILD_DIR);
    }
#endif
    if (!own.empty()) {
        directories.push_back(own + "/../share/checkers/endgame");
    }
#ifdef CHECKERS_ENDGAME_INSTALL_DIR
    directories.push_back(CHECKERS_ENDGAME_INSTALL_DIR);
#endif
    return directories;
}

std::shared_ptr<const Database> readDatabase(Rules rules,
                                             const std::vector<std::string>& directories,
                                             int pieces) {
    for (const std::string& directory : directories) {
        auto db = std::make_shared<Database>(rules);
        if (db->attach(directory, pieces) > 0) {
            return db;
        }
    }
    return std::make_shared<Database>(rules);
}

int reportedDistance(const Material& material, Value value) {
    // A distance is at most 127, so it cannot outweigh one step of rank: rank 5 at distance 3
    // gives 643, still more than rank 4 at 127, which gives 639.
    return 128 * conversionRank(material) + distanceOf(value);
}

Probe::Probe(std::shared_ptr<const Database> russian, std::shared_ptr<const Database> english)
    : russian_(std::move(russian)), english_(std::move(english)) {
    if (russian_ != nullptr && russian_->rules() != Rules::Russian) {
        russian_.reset();
    }
    if (english_ != nullptr && english_->rules() != Rules::English) {
        english_.reset();
    }
    for (const Database* db : {russian_.get(), english_.get()}) {
        for (const Material& m : db == nullptr ? std::vector<Material>{} : db->materials()) {
            // The larger of the two sets counts, so a position within maxPieces_ may still be
            // missing under one of the rules; probe() then returns false.
            maxPieces_ = std::max(maxPieces_, m.pieces());
        }
    }
}

bool Probe::probe(const Position& position, Rules rules, strong::ProbeResult& result) {
    const Database* db = (rules == Rules::Russian ? russian_ : english_).get();
    Value value = kDraw;
    // A slice needs a piece on both sides, so a bare side is turned away before the lookup. On
    // false, result is left as it was.
    if (db == nullptr || position.pieces[0] == 0 || position.pieces[1] == 0 ||
        !db->lookup(position, value)) {
        return false;
    }
    using Outcome = strong::ProbeResult::Outcome;
    result.outcome = isWin(value) ? Outcome::Win : isLoss(value) ? Outcome::Loss : Outcome::Draw;
    result.plies = reportedDistance(materialOf(position), value);
    return true;
}

Probe& Probe::installed() {
    // The largest set the package ships; five pieces when they are installed.
    constexpr int kPieces = 5;
    static Probe probe(readDatabase(Rules::Russian, searchDirectories(), kPieces),
                       readDatabase(Rules::English, searchDirectories(), kPieces));
    return probe;
}

}  // namespace endgame
