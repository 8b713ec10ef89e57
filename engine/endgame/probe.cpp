/*
 * Finds, opens and asks the endgame databases on behalf of the strong search. The folder list from
 * the shipped locations and the user's own folder goes to readDatabase(), which attaches each
 * folder to one database per rule set. Probe then holds the two databases and turns a value looked
 * up in them into an outcome and a number of plies. Reading settings are applied to a database
 * before its folders, and background reading is started last.
 */
#include "endgame/probe.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "board/data_folders.h"
#include "endgame/slice_file.h"

namespace endgame {

std::string userDirectory(const char* xdgDataHome, const char* home) {
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return std::string(xdgDataHome) + "/checkers/endgame";
    }
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/checkers/endgame";
    }
    return "";
}

std::vector<std::string> searchDirectories() {
    // The shipped folders come first and the user's last, and readDatabase() attaches them in this
    // order, so the order is the precedence.
    std::vector<std::string> directories =
        board::shippedDataFolders("endgame", CHECKERS_ENDGAME_BUILD_TREE,
                                  CHECKERS_ENDGAME_BUILD_DIR, CHECKERS_ENDGAME_INSTALL_DIR);
    const std::string user = userDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!user.empty()) {
        directories.push_back(user);
    }
    return directories;
}

std::shared_ptr<const Database> readDatabase(Rules rules,
                                             const std::vector<std::string>& directories,
                                             int pieces, const Reading& reading) {
    auto db = std::make_shared<Database>(rules);
    db->setMemoryBound(reading.memoryBound);
    db->onRefusal(reading.onRefusal);
    for (const std::string& directory : directories) {
        db->attach(directory, pieces);
    }
    if (reading.inBackground) {
        db->readInBackground();
    }
    return db;
}

std::size_t probeMemoryBound(const char* megabytes, std::string& error) {
    if (megabytes == nullptr) {
        return kProbeMemoryBound;
    }
    char* end = nullptr;
    // strtoull reports overflow through errno and does not reset it on success, so an old error
    // would otherwise look like a bad number.
    errno = 0;
    const unsigned long long n = std::strtoull(megabytes, &end, 10);
    // No digits at all leave end at the start, and trailing text such as the "MB" of "64MB" leaves
    // it short of the terminator. strtoull accepts a minus sign and wraps the result, hence the
    // separate test for one.
    if (errno != 0 || end == megabytes || *end != '\0' || megabytes[0] == '-' || n < 16 ||
        n > 65536) {
        error = "CHECKERS_ENDGAME_MEMORY takes megabytes from 16 to 65536, not '" +
                std::string(megabytes).substr(0, 40) + "'; " +
                std::to_string(kProbeMemoryBound >> 20) + " it is";
        return kProbeMemoryBound;
    }
    return static_cast<std::size_t>(n) << 20;
}

int reportedDistance(const Material& material, Value value) {
    // At rank 5 a distance of 100 gives 640 + 100 = 740, still below the 768 + 1 = 769 of distance
    // 1 at rank 6. The ranks stay apart in this way while distances are under 128.
    return 128 * conversionRank(material) + distanceOf(value);
}

Probe::Probe(std::shared_ptr<const Database> russian, std::shared_ptr<const Database> english)
    : russian_(std::move(russian)), english_(std::move(english)) {
    // A database of the wrong rules is dropped here, so that later calls need only test for null.
    if (russian_ != nullptr && russian_->rules() != Rules::Russian) {
        russian_.reset();
    }
    if (english_ != nullptr && english_->rules() != Rules::English) {
        english_.reset();
    }
    for (const Database* db : {russian_.get(), english_.get()}) {
        for (const Material& m : db == nullptr ? std::vector<Material>{} : db->materials()) {
            // One maximum serves both rule sets, so a position within it may still be missing from
            // the database asked; probe() then returns false.
            maxPieces_ = std::max(maxPieces_, m.pieces());
        }
    }
}

bool Probe::probe(const Position& position, Rules rules, strong::ProbeResult& result) {
    const Database* db = (rules == Rules::Russian ? russian_ : english_).get();
    Value value = kDraw;
    // A side without pieces has no slice, so it is turned away before the lookup. On false,
    // `result` is left as the caller had it.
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
    std::string error;
    Reading reading;
    reading.memoryBound = probeMemoryBound(std::getenv("CHECKERS_ENDGAME_MEMORY"), error);
    if (!error.empty()) {
        std::fprintf(stderr, "endgame database: %s\n", error.c_str());
    }
    reading.inBackground = true;
    reading.onRefusal = [](const std::string& message) {
        std::fprintf(stderr, "endgame database: refused %s\n", message.c_str());
    };
    // The first call builds this, and concurrent callers wait until it is complete. Each database
    // gets the whole bound, so the two together may hold twice as much.
    static Probe probe(readDatabase(Rules::Russian, searchDirectories(), kMaxPieces, reading),
                       readDatabase(Rules::English, searchDirectories(), kMaxPieces, reading));
    return probe;
}

}  // namespace endgame
