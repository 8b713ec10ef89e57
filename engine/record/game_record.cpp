/*
 * Keeps a game as plies with a cursor and writes it out as PDN. Undo and redo move the cursor
 * alone; add cuts off what lies behind it, then appends the move with its text and hands the
 * resulting position to draws_, so that plies_ and draws_ stay in step. A result is stored with
 * the ply it belongs to and shows only while the cursor stands there. toPdn writes the tags and
 * then the moves up to the cursor, preferring what the header brought from a game read to the
 * caller's values.
 */
#include "record/game_record.h"

#include "core/board_adapter.h"
#include "record/fen.h"
#include "rules/rules.h"

namespace {

// A quote or backslash in a value is escaped with a backslash, as the reader
// takes it.
void tag(std::string& out, const std::string& name, const std::string& value) {
    out += "[" + name + " \"";
    for (char c : value) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += "\"]\n";
}

// The tags that toPdn writes from the record itself or in their own place.
bool writtenApart(const std::string& name) {
    for (const char* own :
         {"Event", "Date", "White", "Black", "Result", "GameType", "SetUp", "FEN"}) {
        if (sameTagName(name, own)) {
            return true;
        }
    }
    return false;
}

std::string orDefault(const std::string& kept, const std::string& fallback) {
    return kept.empty() ? fallback : kept;
}

// Adds words to lines shorter than 80 columns.
class LineFiller {
  public:
    explicit LineFiller(std::string& out) : out_(out) {}
    void word(const std::string& w) {
        // The 1 is the space before the word. At column 74 a word of five characters would give 80
        // and goes to a new line, while one of four fits at 79. A word too long for a line stands
        // alone on its own, uncut.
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
    // A comment in braces, its words filled into the lines as the moves are.
    void comment(std::string text) {
        for (char& c : text) {
            c = c == '}' ? ')' : c;  // a comment cannot hold the brace that ends it
        }
        // The opening brace is glued to the first word and the closing one to the last, so a line
        // break cannot part them from the text: "good move" goes out as "{good" and "move}".
        std::string w = "{";
        bool first = true;
        std::size_t k = 0;
        while (k <= text.size()) {
            const std::size_t space = text.find_first_of(" \t\r\n", k);
            const std::size_t stop = space == std::string::npos ? text.size() : space;
            if (stop > k) {
                if (!first) {
                    word(w);
                    w.clear();
                }
                w += text.substr(k, stop - k);
                first = false;
            }
            k = stop + 1;
        }
        word(w + "}");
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

GameRecord::GameRecord() : GameRecord(layoutFor(board::Rules::Russian, true)) {}

GameRecord::GameRecord(const Layout& layout) {
    reset(layout);
}

GameRecord::GameRecord(const Layout& layout, const board::Position& start, bool side1First) {
    reset(layout, start, side1First);
}

void GameRecord::reset(const Layout& layout) {
    reset(layout, board::initialPosition(), side1MovesFirst(layout));
}

void GameRecord::reset(const Layout& layout, const board::Position& start, bool side1First) {
    layout_ = layout;
    start_ = start;
    // The turn is put into start_ before draws_ takes it, whatever the position passed in said.
    start_.toMove = side1First ? board::kSide1 : board::kSide2;
    side1First_ = side1First;
    plies_.clear();
    cursor_ = 0;
    result_ = GameResult::None;
    reason_ = DrawKind::None;
    resultPly_ = -1;
    header_ = GameHeader();
    draws_.reset(layout.rules, start_);
}

void GameRecord::add(const LegalMove& move, bool side1, const std::vector<LegalMove>& all) {
    // Cutting to the cursor first keeps plies_ and draws_ in step for the pushes below; after two
    // undos in a game of ten plies both are cut to eight.
    plies_.resize(cursor_);
    draws_.truncate(cursor_);
    // A result at the cursor itself stays: it is hidden once the cursor moves on, and an undo
    // shows it again.
    if (resultPly_ > cursor_) {
        result_ = GameResult::None;
        reason_ = DrawKind::None;
        resultPly_ = -1;
    }
    // A comment keyed by the cursor stands before the new move, and a NAG keyed by it judges the
    // last move kept, so just the later keys go.
    header_.comments.erase(header_.comments.upper_bound(cursor_), header_.comments.end());
    header_.nags.erase(header_.nags.upper_bound(cursor_), header_.nags.end());
    // Unlike resultPly_, the written result goes even when it stood exactly at the cursor, since
    // the game read no longer ends there.
    if (header_.resultPly >= cursor_) {
        header_.result.clear();
        header_.resultPly = -1;
    }
    plies_.push_back({move, moveText(move, all, layout_), side1});
    draws_.push(move.after);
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
    // The turn is copied so that the comparison covers the rest of the position; who begins is
    // checked by side1First_.
    board::Position initial = board::initialPosition();
    initial.toMove = start_.toMove;
    return start_ == initial && side1First_ == side1MovesFirst(layout_);
}

const Ply* GameRecord::lastPly() const {
    return cursor_ > 0 ? &plies_[cursor_ - 1] : nullptr;
}

const board::Position& GameRecord::position() const {
    return positionAfter(cursor_);
}

bool GameRecord::side1ToMove() const {
    return side1ToMoveAfter(cursor_);
}

const board::Position& GameRecord::positionAfter(int plies) const {
    // The reference points into plies_ or at start_, so it must not be held across add, truncate
    // or reset.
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
    draws_.truncate(plies);
    cursor_ = plies;
    if (resultPly_ > plies) {
        result_ = GameResult::None;
        reason_ = DrawKind::None;
        resultPly_ = -1;
    }
}

void GameRecord::setResult(GameResult result, DrawKind reason) {
    result_ = result;
    reason_ = result == GameResult::Draw ? reason : DrawKind::None;
    // -1 matches no cursor, so a cleared result stays cleared wherever the cursor goes.
    resultPly_ = result == GameResult::None ? -1 : cursor_;
}

GameResult GameRecord::result() const {
    return resultPly_ == cursor_ ? result_ : GameResult::None;
}

DrawKind GameRecord::resultReason() const {
    return result() == GameResult::Draw ? reason_ : DrawKind::None;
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

std::string GameRecord::writtenResult() const {
    // The result written came with these very plies: it is kept as written
    // ("2-0" as much as "1-0").
    if (cursor_ == header_.resultPly && !header_.result.empty()) {
        return header_.result;
    }
    return resultToken();
}

std::string GameRecord::toPdn(const PdnTags& tags) const {
    std::string out;
    tag(out, "Event", orDefault(header_.tag("Event"), tags.event));
    tag(out, "Date", orDefault(header_.tag("Date"), tags.date.empty() ? "????.??.??" : tags.date));
    tag(out, "White", orDefault(header_.tag("White"), tags.white));
    tag(out, "Black", orDefault(header_.tag("Black"), tags.black));
    tag(out, "Result", writtenResult());
    tag(out, "GameType", std::to_string(gameTypeOf(layout_.rules)));
    if (!fromInitial()) {
        tag(out, "SetUp", "1");
        tag(out, "FEN", toFen(board::toText(start_), side1First_, layout_));
    }
    for (const auto& [name, value] : header_.tags) {
        if (!writtenApart(name)) {
            tag(out, name, value);
        }
    }
    out += "\n";
    LineFiller line(out);
    const auto comment = [&](int plies) {
        const auto found = header_.comments.find(plies);
        if (found != header_.comments.end()) {
            line.comment(found->second);
        }
    };
    comment(0);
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
            // Where White opens, a game set up with Black to move starts with "1... " and its next
            // move is already number 2.
            if (p == 0) {
                line.word(std::to_string(number) + "... " + ply.text);
            } else {
                line.word(ply.text);
            }
            ++number;
        }
        // Keys count the plies up to and including the move, so ply index p has key p + 1. The
        // NAGs go before the comment, directly after their move.
        const auto nags = header_.nags.find(p + 1);
        if (nags != header_.nags.end()) {
            for (int nag : nags->second) {
                line.word("$" + std::to_string(nag));
            }
        }
        comment(p + 1);
    }
    line.word(writtenResult());
    line.end();
    return out;
}
