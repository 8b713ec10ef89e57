/*
 * Keeps one open-ended search in step with the position on show and turns what it finds into text
 * rows. follow() builds a Target from the record and hands it to begin(), which restarts the
 * runner, unless that same target is being searched already. poll() then takes the runner's latest
 * update and rewrites rows_ from it. The text is written from target_.start, so target_ must
 * belong to the running search, and begin() therefore stops the old search before it replaces
 * target_.
 */
#include "controller/live_analysis.h"

#include <algorithm>
#include <utility>

#include "controller/strong_request.h"
#include "endgame/probe.h"
#include "i18n/translate.h"
#include "record/legal_moves.h"

LiveAnalysis::LiveAnalysis(strong::EndgameProbe* probe) : probe_(probe) {}

LiveAnalysis::~LiveAnalysis() = default;

void LiveAnalysis::set_enabled(bool on) {
    enabled_ = on;
    if (!on) {
        stop();
        paused_ = false;
        set_rows({});
    }
}

void LiveAnalysis::set_line_count(int lines) {
    // A count out of range is brought to the nearest end, so 0 becomes 1 and 5 becomes 3. With no
    // search running the number waits for the next begin().
    lineCount_ = std::clamp(lines, 1, kMaxLines);
    if (active_) {
        begin(target_);
    }
}

// The colour of side 1 and the move number are not part of the request, but rows_of() writes from
// them, so a change in either needs a new start. hasMove is left out because it follows from the
// position and the rules.
bool LiveAnalysis::Target::same_as(const Target& other) const {
    return request.rules == other.request.rules && request.position == other.request.position &&
           request.history == other.request.history &&
           start.layout.side1IsWhite == other.start.layout.side1IsWhite &&
           start.moveNumber == other.start.moveNumber;
}

LiveAnalysis::Target LiveAnalysis::target_of(const GameRecord& record, int shownPlies) {
    // A copy is cut back to the plies shown, so the request's history ends at the position on the
    // board and the caller's record keeps its later moves.
    GameRecord shown = record;
    shown.truncate(std::clamp(shownPlies, 0, static_cast<int>(record.plies().size())));
    Target target;
    target.request = strong_request(shown, shown.side1ToMove(), 0);
    const bool firstColourStarts = record.side1First() == side1MovesFirst(record.layout());
    target.start =
        line_start(target.request.position, record.layout(), shown.cursor(), firstColourStarts);
    target.hasMove = board::hasMove(target.request.position, target.request.rules);
    return target;
}

void LiveAnalysis::follow(const GameRecord& record, int shownPlies, bool computerThinking) {
    if (!enabled_) {
        return;
    }
    if (computerThinking) {
        stop();
        paused_ = true;
        set_rows({C_("analysis pane", "The computer is thinking.")});
        return;
    }
    const Target target = target_of(record, shownPlies);
    // After stop(), or at a position without a move, active_ is false, so even an equal target
    // goes through begin() again.
    if (active_ && !paused_ && target.same_as(target_)) {
        return;
    }
    paused_ = false;
    begin(target);
}

void LiveAnalysis::begin(const Target& target) {
    stop();
    // set_line_count() passes target_ itself here, which makes this a harmless self-assignment.
    target_ = target;
    if (!target_.hasMove) {
        set_rows({C_("analysis pane", "No move to analyse.")});
        return;
    }
    if (!runner_) {
        runner_ = std::make_unique<AnalysisRunner>(
            probe_ != nullptr ? probe_ : &endgame::Probe::installed());
    }
    runner_->start(target_.request, lineCount_);
    active_ = true;
    set_rows({C_("analysis pane", "Analysing...")});
}

void LiveAnalysis::stop() {
    if (runner_) {
        runner_->stop();
    }
    // rows_ keeps its last text; clearing active_ is what makes poll() ignore anything the runner
    // still holds.
    active_ = false;
}

bool LiveAnalysis::poll() {
    const std::vector<std::string> before = rows_;
    AnalysisUpdate update;
    // An update without lines is dropped, so "Analysing..." stays until there is a line to show.
    if (active_ && runner_ && runner_->take(update) && !update.lines.empty()) {
        set_rows(rows_of(update));
    }
    return rows_ != before;
}

void LiveAnalysis::set_rows(std::vector<std::string> rows) {
    rows_ = std::move(rows);
}

std::vector<std::string> LiveAnalysis::rows_of(const AnalysisUpdate& update) const {
    std::vector<std::string> rows;
    // Nodes and seconds belong to the whole search, so each line's head repeats the same speed.
    // Every line gives two rows: three lines make six.
    const std::string speed = speed_text(update.nodes, update.seconds);
    for (const AnalysisLine& line : update.lines) {
        std::string head = value_text(line_value(line.value, line.provenDraw, target_.start)) +
                           "   " + depth_text(line.depth);
        if (!speed.empty()) {
            head += "   " + speed;
        }
        rows.push_back(head);
        rows.push_back(line_moves_text(line.pv, target_.start));
    }
    return rows;
}
