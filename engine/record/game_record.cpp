#include "record/game_record.h"

#include "record/fen.h"
#include "rules/rules.h"

namespace {

void tag(std::string& out, const char* name, const std::string& value) {
    out += "[";
    out += name;
    out += " \"" + value + "\"]\n";
}

// Adds words to lines shorter than 80 columns.
class LineFiller {
  public:
    explicit LineFiller(std::string& out) : out_(out) {}
    void word(const std::string& w) {
        if (column_ > 0 && column_ + 1 + static_cast<int>(w.size()) >= 80) {
            out_ += "\n";
            column_ = 0;
        }
        if (column_ > 0) {
            out_ += " ";
            ++column_;
        }
        out_ += w;
        column_ += static_cast<int>(w.size());
    }
    void end() {
        if (column_ > 0) {
            out_ += "\n";
        }
    }

  private:
    std::string& out_;
    int column_ = 0;
};

}  // namespace

GameRecord::GameRecord() : GameRecord(layoutFor(Checkers::RUSSIAN, true)) {}

GameRecord::GameRecord(const Layout& layout) {
    reset(layout);
}

GameRecord::GameRecord(const Layout& layout, const Position& start, bool side1First) {
    reset(layout, start, side1First);
}

void GameRecord::reset(const Layout& layout) {
    reset(layout, Position::initial(), side1MovesFirst(layout));
}

void GameRecord::reset(const Layout& layout, const Position& start, bool side1First) {
    layout_ = layout;
    start_ = start;
    side1First_ = side1First;
    plies_.clear();
    cursor_ = 0;
    result_ = GameResult::None;
    reason_.clear();
    resultPly_ = -1;
}

void GameRecord::add(const LegalMove& move, bool side1, const std::vector<LegalMove>& all) {
    plies_.resize(cursor_);
    if (resultPly_ > cursor_) {
        result_ = GameResult::None;
        reason_.clear();
        resultPly_ = -1;
    }
    plies_.push_back({move, moveText(move, all, layout_), side1});
    ++cursor_;
}

bool GameRecord::undo() {
    if (!canUndo()) {
        return false;
    }
    --cursor_;
    return true;
}

bool GameRecord::redo() {
    if (!canRedo()) {
        return false;
    }
    ++cursor_;
    return true;
}

bool GameRecord::fromInitial() const {
    return start_ == Position::initial() && side1First_ == side1MovesFirst(layout_);
}

const Ply* GameRecord::lastPly() const {
    return cursor_ > 0 ? &plies_[cursor_ - 1] : nullptr;
}

const Position& GameRecord::position() const {
    return positionAfter(cursor_);
}

bool GameRecord::side1ToMove() const {
    return side1ToMoveAfter(cursor_);
}

const Position& GameRecord::positionAfter(int plies) const {
    return plies > 0 ? plies_[plies - 1].move.after : start_;
}

bool GameRecord::side1ToMoveAfter(int plies) const {
    return plies > 0 ? !plies_[plies - 1].side1 : side1First_;
}

void GameRecord::truncate(int plies) {
    if (plies < 0 || plies > static_cast<int>(plies_.size())) {
        return;
    }
    plies_.resize(plies);
    cursor_ = plies;
    if (resultPly_ > plies) {
        result_ = GameResult::None;
        reason_.clear();
        resultPly_ = -1;
    }
}

void GameRecord::setResult(GameResult result, const std::string& reason) {
    result_ = result;
    reason_ = result == GameResult::Draw ? reason : std::string();
    resultPly_ = result == GameResult::None ? -1 : cursor_;
}

GameResult GameRecord::result() const {
    return resultPly_ == cursor_ ? result_ : GameResult::None;
}

std::string GameRecord::resultReason() const {
    return result() == GameResult::Draw ? reason_ : std::string();
}

DrawVerdict GameRecord::draw() const {
    return findDraw(layout_, start_, side1First_, plies_, cursor_);
}

GameResult GameRecord::decidedResult() const {
    const GameResult shown = result();
    if (shown == GameResult::NobodyCanMove) {
        return side1ToMove() ? GameResult::Side2Won : GameResult::Side1Won;
    }
    return shown;
}

std::string GameRecord::resultToken() const {
    switch (decidedResult()) {
        case GameResult::Draw:
            return "1/2-1/2";
        case GameResult::Side1Won:
            return layout_.side1IsWhite ? "1-0" : "0-1";
        case GameResult::Side2Won:
            return layout_.side1IsWhite ? "0-1" : "1-0";
        default:
            return "*";
    }
}

std::string GameRecord::toPdn(const PdnTags& tags) const {
    std::string out;
    tag(out, "Event", tags.event);
    tag(out, "Date", tags.date.empty() ? "????.??.??" : tags.date);
    tag(out, "White", tags.white);
    tag(out, "Black", tags.black);
    tag(out, "Result", resultToken());
    tag(out, "GameType", std::to_string(layout_.rules));
    if (!fromInitial()) {
        tag(out, "SetUp", "1");
        tag(out, "FEN", toFen(start_.text(), side1First_, layout_));
    }
    out += "\n";
    LineFiller line(out);
    // Moves are numbered in pairs from the opening colour's first move.
    const bool firstColourIsWhite = whiteMovesFirst(layout_.rules);
    int number = 1;
    for (int p = 0; p < cursor_; ++p) {
        const Ply& ply = plies_[p];
        const bool white = ply.side1 == layout_.side1IsWhite;
        const bool opensPair = white == firstColourIsWhite;
        if (opensPair) {
            line.word(std::to_string(number) + ". " + ply.text);
        } else {
            if (p == 0) {
                line.word(std::to_string(number) + "... " + ply.text);
            } else {
                line.word(ply.text);
            }
            ++number;
        }
    }
    line.word(resultToken());
    line.end();
    return out;
}
