/*
 * Reads PDN text into games and replays a game into a GameRecord. parsePdn first turns the input
 * into plain text with a map back to the original; Reader then walks it, gathering tags, moves,
 * comments and NAGs into the current game and moving that to the list when it ends. Moves stay
 * unchecked tokens until replayGame matches each against the legal moves of the position reached
 * so far. replayByItsRules tries a second rule set for a game without a GameType, and readGame
 * parses a text and replays its first game.
 */
#include "record/pdn.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <memory>

#include "core/board_adapter.h"
#include "record/fen.h"
#include "record/legal_moves.h"
#include "record/move_nag.h"
#include "record/record_text.h"
#include "rules/rules.h"

namespace {

bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool isResultToken(const std::string& token) {
    return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*" ||
           token == "2-0" || token == "0-2" || token == "1-1" || token == "0-0";
}

std::string lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Whether a text is a FEN on its own: "W:W..." or "B:..." (spaces allowed).
bool looksLikeFen(const std::string& text) {
    std::string compact;
    for (char c : text) {
        if (!isSpace(c) && c != '"') {
            compact += c;
        }
    }
    return compact.size() >= 2 && (compact[0] == 'W' || compact[0] == 'B') && compact[1] == ':';
}

bool isLineEnd(const std::string& text, std::size_t k) {
    // A "\r\n" pair counts once, at its "\n"; a lone "\r" counts by itself.
    return text[k] == '\n' || (text[k] == '\r' && (k + 1 == text.size() || text[k + 1] != '\n'));
}

// Splits a text into games. Each tag section begins a game; a game with a
// fault of syntax is kept with its refusal, and reading goes on at the next
// tag section. Every part of the text is looked at a bounded number of
// times, so that a text of many faulty games reads in linear time.
class Reader {
  public:
    Reader(const std::string& text, const std::string& original, const PlainTextMap& map,
           std::vector<PdnGame>& games)
        : text_(text),
          original_(original),
          map_(map),
          games_(games),
          lastBraceClose_(text.rfind('}')),
          budget_(text.size() * kIndexBytesPerTextByte + (1u << 16)) {}

    // False when the games would take more memory than the budget.
    bool run() {
        const bool fits = readAll();
        // Into the games' array of its exact size, each game's block of the
        // list let go as it is moved, so that the games are never held twice.
        games_.clear();
        if (fits) {
            games_.reserve(read_.size());
            while (!read_.empty()) {
                games_.push_back(std::move(read_.front()));
                read_.pop_front();
            }
        }
        return fits;
    }

  private:
    bool readAll() {
        while (pos_ < text_.size()) {
            ReadingError error;
            if (!step(error)) {
                // The faulty game is closed with what it had so far. hasContent_ is forced, as the
                // fault may have come before a tag or move and the refusal would then be lost.
                // recover goes forward to a later line or to the end, so the loop ends.
                current_.error = std::move(error);
                hasContent_ = true;
                finishGame();
                recover();
            }
            if (overBudget()) {
                return false;
            }
        }
        finishGame();
        return !overBudget();
    }

    // Reads one element at pos_; false with the refusal for a fault of syntax.
    bool step(ReadingError& error) {
        const char c = text_[pos_];
        if (isSpace(c)) {
            // Spaces and tabs between two line ends do not reset the count, so a line of blanks
            // also ends the section.
            if (isLineEnd(text_, pos_) && ++lineEndsInARow_ >= 2) {
                tagSectionOpen_ = false;  // a blank line ends a tag section
            }
            ++pos_;
            return true;
        }
        lineEndsInARow_ = 0;
        // The game's text begins at its first character that is not white space, a comment
        // included. readTag moves this on when the tag turns out to open another game.
        if (!begun_) {
            begun_ = true;
            current_.textBegin = pos_;
        }
        if (c == '[') {
            return readTag(error);
        }
        if (c == '{') {
            const std::size_t opened = pos_;
            if (!skipComment(error)) {
                return false;
            }
            // pos_ now stands behind the closing brace: for "{ab}" opened at 0 it is 4, and 4 - 0
            // - 2 leaves the two characters inside.
            keepComment(text_.substr(opened + 1, pos_ - opened - 2));
            return true;
        }
        if (c == ';') {
            const std::size_t opened = pos_;
            // Stops before the line end, which the next step has to count.
            while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r') {
                ++pos_;
            }
            keepComment(text_.substr(opened + 1, pos_ - opened - 1));
            return true;
        }
        // Variations are dropped: their moves are not part of the line replayed.
        if (c == '(') {
            return skipVariation(error);
        }
        if (c == ')' || c == '}' || c == ']') {
            refuse(error, ReadingFault::UnexpectedCharacter, pos_);
            error.token = std::string(1, c);
            return false;
        }
        readToken();
        return true;
    }

    // Comments at the same place join into one, their white space made single.
    void keepComment(const std::string& text) {
        std::string plain;
        for (char c : text) {
            if (!isSpace(c)) {
                plain += c;
            } else if (!plain.empty() && plain.back() != ' ') {
                plain += ' ';
            }
        }
        while (!plain.empty() && plain.back() == ' ') {
            plain.pop_back();
        }
        if (plain.empty()) {
            return;
        }
        used_ += plain.size();
        // The number of moves so far is the number of plies before the comment. It cannot shrink
        // within a game, so looking at the last entry is enough to find a comment at the same
        // place.
        const int at = static_cast<int>(current_.moves.size());
        if (!current_.comments.empty() && current_.comments.back().first == at) {
            current_.comments.back().second += " " + plain;
        } else {
            current_.comments.push_back({at, plain});
            used_ += sizeof(current_.comments.back());
        }
    }

    // After a fault: on to the first tag that opens a line after a line that
    // is not a tag, that is the next tag section.
    void recover() {
        const std::size_t lineStart = text_.find_last_of("\r\n", pos_);
        std::size_t first = lineStart == std::string::npos ? 0 : lineStart + 1;
        while (first < pos_ && isSpace(text_[first])) {
            ++first;
        }
        // When the fault lies on a tag line, the tags after it belong to the same section and are
        // passed over; otherwise they would be read as a game of their own. Blank lines are
        // skipped with the other white space and so do not separate two tag lines here.
        bool previousIsTag = text_[first] == '[';
        std::size_t line = text_.find_first_of("\r\n", pos_);
        while (line != std::string::npos) {
            first = line;
            while (first < text_.size() && isSpace(text_[first])) {
                ++first;
            }
            if (first >= text_.size()) {
                break;
            }
            const bool isTag = text_[first] == '[';
            if (isTag && !previousIsTag) {
                pos_ = first;
                return;
            }
            previousIsTag = isTag;
            line = text_.find_first_of("\r\n", first);
        }
        pos_ = text_.size();
    }

    // The refusal's kind and place: the game and the line of `at`.
    void refuse(ReadingError& error, ReadingFault fault, std::size_t at) {
        error.fault = fault;
        error.game = static_cast<int>(read_.size()) + 1;
        error.line = lineAt(at);
    }

    // Lines are counted on from the last place asked for, which is before
    // the next one but for a fault within a game already counted past.
    int lineAt(std::size_t at) {
        if (at < countedTo_) {
            countedTo_ = 0;
            countedLine_ = 1;
        }
        for (; countedTo_ < at && countedTo_ < text_.size(); ++countedTo_) {
            countedLine_ += isLineEnd(text_, countedTo_);
        }
        return countedLine_;
    }

    bool skipComment(ReadingError& error) {
        // The last closing brace of the text is known beforehand, so an unclosed comment behind it
        // is refused without a search to the end. Many such comments would otherwise make the
        // reading quadratic.
        const std::size_t end = lastBraceClose_ == std::string::npos || lastBraceClose_ <= pos_
                                    ? std::string::npos
                                    : text_.find('}', pos_ + 1);
        if (end == std::string::npos) {
            refuse(error, ReadingFault::CommentNotClosed, pos_);
            return false;
        }
        pos_ = end + 1;
        return true;
    }

    // Whether the '[' at `k` is the first thing on its line.
    bool opensLine(std::size_t k) const {
        while (k > 0 && (text_[k - 1] == ' ' || text_[k - 1] == '\t')) {
            --k;
        }
        return k == 0 || text_[k - 1] == '\n' || text_[k - 1] == '\r';
    }

    // A variation that is not closed before a tag opens a line is not
    // closed: it does not swallow the games after it.
    bool skipVariation(ReadingError& error) {
        int depth = 0;
        const std::size_t opened = pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            // A comment is passed over whole, so that parentheses in it do not change the depth.
            if (c == '{') {
                if (!skipComment(error)) {
                    return false;
                }
                continue;
            }
            if (c == '[' && opensLine(pos_)) {
                break;
            }
            // For "(a (b) c)" the depth goes 1, 2, 1, 0, and the variation ends where it is 0
            // again.
            depth += c == '(';
            depth -= c == ')';
            ++pos_;
            if (depth == 0) {
                return true;
            }
        }
        refuse(error, ReadingFault::VariationNotClosed, opened);
        // Reading goes on at the next tag section after the variation's start.
        pos_ = opened;
        return false;
    }

    // Whether a tag of this name starts another game: the current one has
    // moves or a result, its tag section has ended, or it has the tag already.
    bool startsAGame(const std::string& name) const {
        if (!current_.moves.empty() || ended_) {
            return true;
        }
        if (current_.tags.empty()) {
            return false;
        }
        return !tagSectionOpen_ || hasTag(name);
    }

    bool hasTag(const std::string& name) const {
        for (const auto& tag : current_.tags) {
            if (lower(tag.first) == lower(name)) {
                return true;
            }
        }
        return false;
    }

    // A quoted value from `from` (after its opening quote) to `to` (its
    // closing quote), its escapes undone.
    static std::string unquoted(const std::string& text, std::size_t from, std::size_t to) {
        std::string value;
        for (std::size_t k = from; k < to; ++k) {
            if (text[k] == '\\' && k + 1 < to) {
                ++k;
            }
            value += text[k];
        }
        return value;
    }

    bool readTag(ReadingError& error) {
        const std::size_t opened = pos_;
        ++pos_;
        const std::size_t nameStart = pos_;
        while (pos_ < text_.size() && !isSpace(text_[pos_]) && text_[pos_] != '"' &&
               text_[pos_] != ']') {
            ++pos_;
        }
        const std::string name = text_.substr(nameStart, pos_ - nameStart);
        // Decided before the rest of the tag is read, so that a fault in it is charged to the new
        // game and not to the one before. finishGame clears the marks of a begun game, which is
        // why they are set again afterwards.
        if (startsAGame(name)) {
            finishGame(opened);
            begun_ = true;
            current_.textBegin = opened;
        }
        tagSectionOpen_ = true;
        hasContent_ = true;
        while (pos_ < text_.size() && isSpace(text_[pos_])) {
            ++pos_;
        }
        if (name.empty() || pos_ >= text_.size() || text_[pos_] != '"') {
            refuse(error, ReadingFault::TagMalformed, opened);
            return false;
        }
        const std::size_t valueStart = ++pos_;
        // An escaped quote is stepped over and does not end the value.
        for (; pos_ < text_.size() && text_[pos_] != '"'; ++pos_) {
            if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) {
                ++pos_;
            }
        }
        const std::size_t close = pos_ < text_.size() ? text_.find(']', pos_) : std::string::npos;
        if (close == std::string::npos) {
            refuse(error, ReadingFault::TagNotClosed, opened);
            error.token = quoted(name);
            return false;
        }
        std::string value = unquoted(text_, valueStart, pos_);
        // The same stretch of the original text, found through the map. It is stored when the
        // plain text differs from it, under the index the tag is about to get, so this has to come
        // before the push into tags.
        std::string written = unquoted(original_, map_.original(valueStart), map_.original(pos_));
        if (written != value) {
            used_ += written.size() + sizeof(current_.writtenValues.front());
            current_.writtenValues.push_back({current_.tags.size(), std::move(written)});
        }
        pos_ = close + 1;
        used_ += name.size() + value.size() + sizeof(current_.tags.front());
        current_.tags.push_back({name, std::move(value)});
        return true;
    }

    void readToken() {
        const std::size_t start = pos_;
        // step sends no delimiter or white space here, so the token has at least one character and
        // token[0] exists.
        while (pos_ < text_.size() && !isSpace(text_[pos_]) &&
               std::string("{}()[];").find(text_[pos_]) == std::string::npos) {
            ++pos_;
        }
        std::string token = text_.substr(start, pos_ - start);
        if (token[0] == '$') {
            keepNag(token.substr(1));
            return;
        }
        if (isResultToken(token)) {
            current_.result = token;
            ended_ = true;
            hasContent_ = true;
            finishGame();
            return;
        }
        // A move number, maybe glued to its move: "12.", "12...", "12.c3-d4".
        std::size_t k = 0;
        while (k < token.size() && isDigit(token[k])) {
            ++k;
        }
        // Digits count as a move number when a dot follows: "12.c3-d4" leaves "c3-d4", while
        // "22-18" is kept whole.
        if (k > 0 && k < token.size() && token[k] == '.') {
            while (k < token.size() && token[k] == '.') {
                ++k;
            }
            token.erase(0, k);
        }
        std::size_t suffix = token.size();
        while (suffix > 0 && (token[suffix - 1] == '!' || token[suffix - 1] == '?')) {
            --suffix;
        }
        const int suffixNag = nagOfSuffix(std::string_view(token).substr(suffix));
        token.erase(suffix);
        // Reached by a bare move number such as "12." too; its suffix is empty, the NAG is 0 and
        // nothing is kept.
        if (token.empty()) {
            // A suffix written apart judges the move before it.
            if (!ended_) {
                keepNag(suffixNag);
            }
            return;
        }
        if (ended_) {
            finishGame();
        }
        used_ += token.size() + 1;
        current_.moves.push_back(token);
        hasContent_ = true;
        // After the push, since keepNag attaches to the latest move in the list.
        keepNag(suffixNag);
    }

    // "$4": the digits after the dollar; anything else is no annotation.
    void keepNag(const std::string& digits) {
        // Three digits are enough for 255 and keep the sum far from overflow; 256 to 999 are
        // turned away by the other keepNag.
        if (digits.empty() || digits.size() > 3) {
            return;
        }
        int nag = 0;
        for (char c : digits) {
            if (!isDigit(c)) {
                return;
            }
            nag = nag * 10 + (c - '0');
        }
        if (!ended_) {
            keepNag(nag);
        }
    }

    // A NAG of the move before it; those before the first move, and one
    // written twice for a move, are left out.
    void keepNag(int nag) {
        const int at = static_cast<int>(current_.moves.size());
        if (nag <= 0 || nag > kLargestNag || at == 0) {
            return;
        }
        // NAGs are stored in move order, so those of this move are at the back and the scan stops
        // at the first of an earlier one.
        for (auto k = current_.nags.rbegin(); k != current_.nags.rend() && k->first == at; ++k) {
            if (k->second == nag) {
                return;
            }
        }
        // sizeof does not evaluate its operand, so front() is not called on a list that may be
        // empty.
        used_ += sizeof(current_.nags.front());
        current_.nags.push_back({at, nag});
    }

    void finishGame() { finishGame(pos_); }
    void finishGame(std::size_t end) {
        // Without content, such as a lone comment at the end of the text, no game is stored, but
        // the state is cleared all the same.
        if (hasContent_) {
            if (current_.result.empty()) {
                // The tag stands in for a missing result token; the token wins when both are
                // there.
                const std::string tagged = current_.tag("Result");
                current_.result = tagged.empty() ? "*" : tagged;
            }
            current_.number = static_cast<int>(read_.size()) + 1;
            // Positions so far refer to the plain text; from here on they refer to the original.
            current_.textBegin = map_.original(current_.textBegin);
            current_.textEnd = map_.original(end);
            current_.moves.shrink_to_fit();
            current_.tags.shrink_to_fit();
            current_.nags.shrink_to_fit();
            used_ += sizeof(PdnGame);
            read_.push_back(std::move(current_));
        }
        current_ = PdnGame();
        begun_ = false;
        hasContent_ = false;
        ended_ = false;
        tagSectionOpen_ = false;
    }

    // Whether the games hold more memory than the budget allows.
    bool overBudget() const { return used_ > budget_; }

    // text_ is the plain text and original_ the input as it came; both, like map_, are references
    // and must outlive the Reader.
    const std::string& text_;
    const std::string& original_;
    const PlainTextMap& map_;
    std::vector<PdnGame>& games_;
    // The games while they are read: a list that grows without copying.
    std::deque<PdnGame> read_;
    const std::size_t lastBraceClose_;
    // 65536 bytes more than the text's share, which leaves room for the fixed cost of a game in a
    // short text.
    const std::size_t budget_;
    std::size_t used_ = 0;
    std::size_t pos_ = 0;
    std::size_t countedTo_ = 0;
    int countedLine_ = 1;
    PdnGame current_;
    bool hasContent_ = false;
    bool begun_ = false;
    bool ended_ = false;
    bool tagSectionOpen_ = false;
    int lineEndsInARow_ = 0;
};

GameResult resultOf(const std::string& token, const Layout& layout) {
    const bool whiteWon = token == "1-0" || token == "2-0";
    const bool blackWon = token == "0-1" || token == "0-2";
    if (whiteWon || blackWon) {
        // For "0-1" with side 1 Black, whiteWon and side1IsWhite are both false, so side 1 won.
        return whiteWon == layout.side1IsWhite ? GameResult::Side1Won : GameResult::Side2Won;
    }
    return token == "1/2-1/2" || token == "1-1" ? GameResult::Draw : GameResult::None;
}

// The number of the full move a ply belongs to, as a record numbers it.
int moveNumberOf(int ply, bool side1First, const Layout& layout) {
    // ply counts from 0. When the other colour begins, its move fills the second half of move 1:
    // ply 1 is then in move 1 + (1 + 1) / 2 = 2, against 1 + 1 / 2 = 1 otherwise.
    const bool firstIsOpening =
        (side1First == layout.side1IsWhite) == whiteMovesFirst(layout.rules);
    return 1 + (ply + (firstIsOpening ? 0 : 1)) / 2;
}

}  // namespace

namespace {

// A token's length as seven bits a byte, the last byte below 0x80.
void appendLength(std::string& text, std::size_t length) {
    // The low seven bits go first: 200 is 128 + 72 and becomes the bytes 0xC8 0x01.
    while (length >= 0x80) {
        text += static_cast<char>(0x80 | (length & 0x7F));
        length >>= 7;
    }
    text += static_cast<char>(length);
}

// at must stand on the first byte of a length and is left on the first character of the token:
// 0xC8 0x01 gives 72 + 128 = 200.
std::size_t readLength(const std::string& text, std::size_t& at) {
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(text[at++]);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (byte < 0x80) {
            return length;
        }
    }
}

}  // namespace

std::string MoveTokens::const_iterator::operator*() const {
    std::size_t at = at_;
    const std::size_t length = readLength(*text_, at);
    return text_->substr(at, length);
}

MoveTokens::const_iterator& MoveTokens::const_iterator::operator++() {
    const std::size_t length = readLength(*text_, at_);
    at_ += length;
    return *this;
}

// Tokens have no fixed size, so this walks from the start each time; going through a whole game is
// cheaper with the iterator. index must be below size().
std::string MoveTokens::operator[](std::size_t index) const {
    const_iterator at = begin();
    for (std::size_t k = 0; k < index; ++k) {
        ++at;
    }
    return *at;
}

std::vector<std::string> MoveTokens::list() const {
    std::vector<std::string> tokens;
    tokens.reserve(size());
    for (const std::string& token : *this) {
        tokens.push_back(token);
    }
    return tokens;
}

void MoveTokens::push_back(const std::string& token) {
    appendLength(text_, token.size());
    text_ += token;
    ++count_;
}

std::string PdnGame::tag(const std::string& name) const {
    for (const auto& [key, value] : tags) {
        if (lower(key) == lower(name)) {
            return value;
        }
    }
    return {};
}

std::string PdnGame::writtenTag(const std::string& name) const {
    // The first tag of the name decides, as in tag(). An entry in writtenValues refers to it by
    // index, so tags must keep their order; without an entry the plain value is what was written.
    for (std::size_t k = 0; k < tags.size(); ++k) {
        if (lower(tags[k].first) == lower(name)) {
            for (const auto& [index, written] : writtenValues) {
                if (index == k) {
                    return written;
                }
            }
            return tags[k].second;
        }
    }
    return {};
}

bool parsePdn(const std::string& input, std::vector<PdnGame>& games, ReadingError& error) {
    games.clear();
    error = ReadingError();
    PlainTextMap map;
    const std::string text = plainRecordText(input, map);
    if (text.find('[') == std::string::npos && looksLikeFen(text)) {
        PdnGame game;
        game.number = 1;
        game.tags = {{"SetUp", "1"}, {"FEN", text}};
        game.result = "*";
        game.textEnd = input.size();
        games.push_back(game);
        return true;
    }
    if (!Reader(text, input, map, games).run()) {
        games.clear();
        error.fault = ReadingFault::TooDense;
        return false;
    }
    // One readable game is enough for success; the faulty ones stay in the list with their own
    // errors. When all are faulty the first error is reported, and a text with no game at all
    // succeeds with an empty list.
    for (const PdnGame& game : games) {
        if (game.error.empty()) {
            return true;
        }
    }
    if (!games.empty()) {
        error = games.front().error;
        return false;
    }
    return true;
}

bool gameRules(const PdnGame& game, board::Rules fallback, board::Rules& rules,
               ReadingError& error) {
    const std::string type = game.tag("GameType");
    std::size_t k = 0;
    while (k < type.size() && isSpace(type[k])) {
        ++k;
    }
    std::string digits;
    // Just the leading number matters, so text after it is ignored. Six digits at most keep stoi
    // in range.
    while (k < type.size() && isDigit(type[k]) && digits.size() < 6) {
        digits += type[k++];
    }
    // A missing tag, or one that does not begin with a number, is no error.
    if (digits.empty()) {
        rules = fallback;
        return true;
    }
    const int value = std::stoi(digits);
    if (!rulesOfGameType(value, rules)) {
        error = ReadingError();
        error.fault = ReadingFault::UnknownGameType;
        error.game = game.number;
        error.token = quoted(type);
        return false;
    }
    return true;
}

namespace {

void keepHeader(const PdnGame& game, int plies, GameRecord& record) {
    GameHeader header;
    header.tags = game.tags;
    for (const auto& [at, text] : game.comments) {
        if (at <= plies) {
            header.comments[at] = text;
        }
    }
    for (const auto& [at, nag] : game.nags) {
        if (at <= plies) {
            header.nags[at].push_back(nag);
        }
    }
    // A Result tag that holds no result is not written back as one.
    header.result = isResultToken(game.result) ? game.result : "";
    // Ties the written result to the end of the replayed moves, where writtenResult looks for it.
    header.resultPly = plies;
    record.setHeader(header);
}

}  // namespace

namespace {

// A position text as the engine's own reader takes it.
bool positionOfText(const std::string& text, bool side1ToMove, board::Position& out) {
    int codes[Checkers::kSquares];
    if (!Checkers::readPosition(text, codes)) {
        return false;
    }
    out = board::fromCodes(codes, side1ToMove ? board::kSide1 : board::kSide2);
    return true;
}

}  // namespace

ReplayOutcome replayGame(const PdnGame& game, const Layout& given, GameRecord& record,
                         bool keepEngine) {
    ReplayOutcome outcome;
    Layout layout = given;
    outcome.rules = given.rules;
    if (!game.error.empty()) {
        record.reset(layout);
        outcome.error = game.error;
        return outcome;
    }
    if (!gameRules(game, given.rules, layout.rules, outcome.error)) {
        record.reset(layout);
        return outcome;
    }
    const std::string fen = game.tag("FEN");
    // A FEN without a SetUp tag is used; an explicit "0" turns it off.
    if (!fen.empty() && game.tag("SetUp") != "0") {
        FenPosition start;
        FenError error;
        board::Position position;
        if (!fromFen(fen, layout, start, error) ||
            !positionOfText(start.position, start.side1ToMove, position)) {
            record.reset(layout);
            outcome.error.fault = ReadingFault::BadFen;
            outcome.error.game = game.number;
            outcome.error.fen = std::make_shared<const FenError>(error);
            return outcome;
        }
        record.reset(layout, position, start.side1ToMove);
    } else {
        record.reset(layout);
    }
    outcome.rules = layout.rules;
    // The engine is only played along for a caller that takes it.
    std::unique_ptr<Checkers> engine;
    if (keepEngine) {
        engine = makeEngine(layout.rules);
        board::toEngine(record.position(), *engine);
    }
    bool side1 = record.side1ToMove();
    for (const std::string& token : game.moves) {
        // The list serves twice: findMove gives an index into it, and add needs it to write the
        // move's text.
        const std::vector<LegalMove> legal = legalMoves(record.position(), layout.rules);
        const int found = findMove(token, legal, layout);
        if (found < 0) {
            // The record keeps the moves before the fault, without header or result. failedPly
            // counts from 1, while moveNumberOf takes the ply from 0.
            outcome.failedPly = outcome.plies + 1;
            outcome.failedMove = printable(token);
            outcome.error.fault =
                legal.empty() ? ReadingFault::GameAlreadyOver : ReadingFault::IllegalMove;
            outcome.error.game = game.number;
            outcome.error.move = moveNumberOf(outcome.plies, record.side1First(), layout);
            outcome.error.token = quoted(token);
            return outcome;
        }
        record.add(legal[found], side1, legal);
        if (keepEngine) {
            playMove(*engine, legal[found], side1);
        }
        side1 = !side1;
        ++outcome.plies;
    }
    // Set after the moves, because add drops comments, NAGs and a written result beyond its
    // cursor.
    keepHeader(game, outcome.plies, record);
    const GameResult result = resultOf(game.result, layout);
    // The result token alone does not say why a game was drawn; the rule, if one applied, comes
    // from the replayed positions.
    const DrawVerdict draw = record.draw();
    record.setResult(result, result == GameResult::Draw ? draw.kind : DrawKind::None);
    outcome.ok = true;
    if (keepEngine) {
        outcome.engine = std::move(engine);
    }
    return outcome;
}

ReplayOutcome replayByItsRules(const PdnGame& game, board::Rules first, bool humanFirst,
                               GameRecord& record, bool keepEngine) {
    board::Rules rules = first;
    ReadingError unknown;
    if (!gameRules(game, first, rules, unknown)) {
        rules = first;  // the replay reports the GameType
    }
    ReplayOutcome outcome = replayGame(game, layoutFor(rules, humanFirst), record, keepEngine);
    // A second attempt is made for a game that parsed and names no GameType; otherwise the first
    // outcome stands.
    if (outcome.ok || !game.error.empty() || !game.tag("GameType").empty()) {
        return outcome;
    }
    const board::Rules other =
        first == board::Rules::Russian ? board::Rules::English : board::Rules::Russian;
    // Replayed into a record of its own, so that when both attempts fail the caller still has the
    // first one with its error.
    GameRecord otherRecord;
    ReplayOutcome otherOutcome =
        replayGame(game, layoutFor(other, humanFirst), otherRecord, keepEngine);
    if (otherOutcome.ok) {
        otherOutcome.rulesGuessed = true;
        record = std::move(otherRecord);
        return otherOutcome;
    }
    outcome.error.untypedRules = board::checkersRulesOf(first);
    return outcome;
}

bool readGame(const std::string& text, const Layout& layout, GameRecord& record,
              ReadingError& error) {
    std::vector<PdnGame> games;
    if (!parsePdn(text, games, error)) {
        return false;
    }
    if (games.empty()) {
        error = ReadingError();
        error.fault = ReadingFault::NoGame;
        return false;
    }
    // record is replaced on success alone; a failure leaves the caller's game as it was.
    GameRecord read(layout);
    const ReplayOutcome outcome = replayGame(games.front(), layout, read);
    if (!outcome.ok) {
        error = outcome.error;
        return false;
    }
    record = read;
    return true;
}
