#include "record/pdn.h"

#include <cctype>
#include <memory>

#include "record/fen.h"
#include "record/legal_moves.h"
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
    return text[k] == '\n' || (text[k] == '\r' && (k + 1 == text.size() || text[k + 1] != '\n'));
}

// Splits a text into games. Each tag section begins a game; a game with a
// fault of syntax is kept with its message, and reading goes on at the next
// tag section.
class Reader {
  public:
    Reader(const std::string& text, std::vector<PdnGame>& games) : text_(text), games_(games) {}

    void run() {
        while (pos_ < text_.size()) {
            std::string error;
            if (!step(error)) {
                current_.error = error;
                hasContent_ = true;
                finishGame();
                recover();
            }
        }
        finishGame();
    }

  private:
    // Reads one element at pos_; false with a message for a fault of syntax.
    bool step(std::string& error) {
        const char c = text_[pos_];
        if (isSpace(c)) {
            if (isLineEnd(text_, pos_) && ++lineEndsInARow_ >= 2) {
                tagSectionOpen_ = false;  // a blank line ends a tag section
            }
            ++pos_;
            return true;
        }
        lineEndsInARow_ = 0;
        if (!begun_) {
            begun_ = true;
            current_.textBegin = pos_;
        }
        if (c == '[') {
            return readTag(error);
        }
        if (c == '{') {
            const std::size_t opened = pos_;
            if (!skipTo('}', error, "a comment")) {
                return false;
            }
            keepComment(text_.substr(opened + 1, pos_ - opened - 2));
            return true;
        }
        if (c == ';') {
            const std::size_t opened = pos_;
            while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r') {
                ++pos_;
            }
            keepComment(text_.substr(opened + 1, pos_ - opened - 1));
            return true;
        }
        if (c == '(') {
            return skipVariation(error);
        }
        if (c == ')' || c == '}' || c == ']') {
            error = place() + ": unexpected '" + std::string(1, c) + "'";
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
        const int at = static_cast<int>(current_.moves.size());
        if (!current_.comments.empty() && current_.comments.back().first == at) {
            current_.comments.back().second += " " + plain;
        } else {
            current_.comments.push_back({at, plain});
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

    std::string place() const { return placeAt(pos_); }

    // Only for messages: counts the lines up to `at`.
    std::string placeAt(std::size_t at) const {
        int line = 1;
        for (std::size_t k = 0; k < at && k < text_.size(); ++k) {
            line += isLineEnd(text_, k);
        }
        return "game " + std::to_string(games_.size() + 1) + ", line " + std::to_string(line);
    }

    bool skipTo(char close, std::string& error, const char* what) {
        const std::size_t end = text_.find(close, pos_ + 1);
        if (end == std::string::npos) {
            error = place() + ": " + what + " is not closed";
            return false;
        }
        pos_ = end + 1;
        return true;
    }

    bool skipVariation(std::string& error) {
        int depth = 0;
        const std::size_t opened = pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '{') {
                if (!skipTo('}', error, "a comment")) {
                    return false;
                }
                continue;
            }
            depth += c == '(';
            depth -= c == ')';
            ++pos_;
            if (depth == 0) {
                return true;
            }
        }
        error = placeAt(opened) + ": a variation is not closed";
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

    bool readTag(std::string& error) {
        const std::size_t opened = pos_;
        ++pos_;
        std::string name;
        while (pos_ < text_.size() && !isSpace(text_[pos_]) && text_[pos_] != '"' &&
               text_[pos_] != ']') {
            name += text_[pos_++];
        }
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
            error = placeAt(opened) + ": a tag needs a name and a quoted value";
            return false;
        }
        std::string value;
        for (++pos_; pos_ < text_.size() && text_[pos_] != '"'; ++pos_) {
            if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) {
                ++pos_;
            }
            value += text_[pos_];
        }
        const std::size_t close = text_.find(']', pos_);
        if (pos_ >= text_.size() || close == std::string::npos) {
            error = placeAt(opened) + ": the tag " + printable(name) + " is not closed";
            return false;
        }
        pos_ = close + 1;
        current_.tags.push_back({name, value});
        return true;
    }

    void readToken() {
        std::string token;
        while (pos_ < text_.size() && !isSpace(text_[pos_]) &&
               std::string("{}()[];").find(text_[pos_]) == std::string::npos) {
            token += text_[pos_++];
        }
        if (token[0] == '$') {
            return;  // a numeric annotation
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
        if (k > 0 && k < token.size() && token[k] == '.') {
            number_ = std::stoi(token.substr(0, std::min<std::size_t>(k, 6)));
            while (k < token.size() && token[k] == '.') {
                ++k;
            }
            token.erase(0, k);
        }
        while (!token.empty() && (token.back() == '!' || token.back() == '?')) {
            token.pop_back();
        }
        if (token.empty()) {
            return;
        }
        if (ended_) {
            finishGame();
        }
        current_.moves.push_back(token);
        current_.moveNumbers.push_back(number_);
        number_ = 0;
        hasContent_ = true;
    }

    void finishGame() { finishGame(pos_); }
    void finishGame(std::size_t end) {
        if (hasContent_) {
            if (current_.result.empty()) {
                const std::string tagged = current_.tag("Result");
                current_.result = tagged.empty() ? "*" : tagged;
            }
            current_.number = static_cast<int>(games_.size()) + 1;
            current_.textEnd = end;
            games_.push_back(std::move(current_));
        }
        current_ = PdnGame();
        begun_ = false;
        hasContent_ = false;
        ended_ = false;
        tagSectionOpen_ = false;
        number_ = 0;
    }

    const std::string& text_;
    std::vector<PdnGame>& games_;
    std::size_t pos_ = 0;
    PdnGame current_;
    bool hasContent_ = false;
    bool begun_ = false;
    bool ended_ = false;
    bool tagSectionOpen_ = false;
    int lineEndsInARow_ = 0;
    int number_ = 0;
};

GameResult resultOf(const std::string& token, const Layout& layout) {
    const bool whiteWon = token == "1-0" || token == "2-0";
    const bool blackWon = token == "0-1" || token == "0-2";
    if (whiteWon || blackWon) {
        return whiteWon == layout.side1IsWhite ? GameResult::Side1Won : GameResult::Side2Won;
    }
    return token == "1/2-1/2" || token == "1-1" ? GameResult::Draw : GameResult::None;
}

// The number of the full move a ply belongs to, as a record numbers it.
int moveNumberOf(int ply, bool side1First, const Layout& layout) {
    const bool firstIsOpening =
        (side1First == layout.side1IsWhite) == whiteMovesFirst(layout.rules);
    return 1 + (ply + (firstIsOpening ? 0 : 1)) / 2;
}

}  // namespace

std::string PdnGame::tag(const std::string& name) const {
    for (const auto& [key, value] : tags) {
        if (lower(key) == lower(name)) {
            return value;
        }
    }
    return {};
}

bool parsePdn(const std::string& input, std::vector<PdnGame>& games, std::string& error) {
    std::string plain;
    return parsePdn(input, games, error, plain);
}

bool parsePdn(const std::string& input, std::vector<PdnGame>& games, std::string& error,
              std::string& text) {
    games.clear();
    text = plainRecordText(input);
    if (text.find('[') == std::string::npos && looksLikeFen(text)) {
        PdnGame game;
        game.number = 1;
        game.tags = {{"SetUp", "1"}, {"FEN", text}};
        game.result = "*";
        game.textEnd = text.size();
        games.push_back(game);
        return true;
    }
    Reader(text, games).run();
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
               std::string& error) {
    const std::string type = game.tag("GameType");
    std::size_t k = 0;
    while (k < type.size() && isSpace(type[k])) {
        ++k;
    }
    std::string digits;
    while (k < type.size() && isDigit(type[k]) && digits.size() < 6) {
        digits += type[k++];
    }
    if (digits.empty()) {
        rules = fallback;
        return true;
    }
    const int value = std::stoi(digits);
    if (!rulesOfGameType(value, rules)) {
        error = "game " + std::to_string(game.number) + ": GameType " + type +
                " is neither Russian (25) nor English (21) draughts";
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
    // A Result tag that holds no result is not written back as one.
    header.result = isResultToken(game.result) ? game.result : "";
    header.resultPly = plies;
    record.setHeader(header);
}

}  // namespace

ReplayOutcome replayGame(const PdnGame& game, const Layout& given, GameRecord& record) {
    ReplayOutcome outcome;
    const std::string name = "game " + std::to_string(game.number);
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
    if (!fen.empty() && game.tag("SetUp") != "0") {
        FenPosition start;
        std::string error;
        Position position;
        if (!fromFen(fen, layout, start, error) || !Position::fromText(start.position, position)) {
            record.reset(layout);
            outcome.error = name + ": " + error;
            return outcome;
        }
        record.reset(layout, position, start.side1ToMove);
    } else {
        record.reset(layout);
    }
    outcome.rules = layout.rules;
    std::unique_ptr<Checkers> engine = makeEngine(layout.rules);
    record.position().placeOn(*engine);
    bool side1 = record.side1ToMove();
    for (const std::string& token : game.moves) {
        const std::vector<LegalMove> legal = legalMoves(*engine, side1);
        const int found = findMove(token, legal, layout);
        if (found < 0) {
            outcome.failedPly = outcome.plies + 1;
            outcome.failedMove = printable(token);
            outcome.error =
                name + ", move " +
                std::to_string(moveNumberOf(outcome.plies, record.side1First(), layout)) + ": " +
                (legal.empty() ? "the game is already over at " : "illegal move ") +
                outcome.failedMove;
            return outcome;
        }
        record.add(legal[found], side1, legal);
        legal[found].after.placeOn(*engine);
        side1 = !side1;
        ++outcome.plies;
    }
    keepHeader(game, outcome.plies, record);
    const GameResult result = resultOf(game.result, layout);
    const DrawVerdict draw = record.draw();
    record.setResult(result, result == GameResult::Draw ? draw.kind : DrawKind::None);
    outcome.ok = true;
    return outcome;
}

ReplayOutcome replayByItsRules(const PdnGame& game, board::Rules first, bool humanFirst,
                               GameRecord& record) {
    board::Rules rules = first;
    std::string unknown;
    if (!gameRules(game, first, rules, unknown)) {
        rules = first;  // the replay reports the GameType
    }
    ReplayOutcome outcome = replayGame(game, layoutFor(rules, humanFirst), record);
    if (outcome.ok || !game.error.empty() || !game.tag("GameType").empty()) {
        return outcome;
    }
    const board::Rules other =
        first == board::Rules::Russian ? board::Rules::English : board::Rules::Russian;
    GameRecord otherRecord;
    ReplayOutcome otherOutcome = replayGame(game, layoutFor(other, humanFirst), otherRecord);
    if (otherOutcome.ok) {
        otherOutcome.rulesGuessed = true;
        record = otherRecord;
        return otherOutcome;
    }
    outcome.error += std::string(" (by ") +
                     (first == board::Rules::Russian ? "Russian" : "English") +
                     " rules: the game names no GameType, and it is no legal game under " +
                     (other == board::Rules::Russian ? "Russian" : "English") + " rules either)";
    return outcome;
}

bool readGame(const std::string& text, const Layout& layout, GameRecord& record,
              std::string& error) {
    std::vector<PdnGame> games;
    if (!parsePdn(text, games, error)) {
        return false;
    }
    if (games.empty()) {
        error = "no game found";
        return false;
    }
    GameRecord read(layout);
    const ReplayOutcome outcome = replayGame(games.front(), layout, read);
    if (!outcome.ok) {
        error = outcome.error;
        return false;
    }
    record = read;
    return true;
}
