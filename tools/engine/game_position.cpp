/*
 * Reads the client's words into a GamePosition. readGamePosition() sets up the start from startpos
 * or a FEN, then playMoves() matches each move text against the legal moves of the position
 * reached so far and steps to the position after it. The work is done on a local copy that is
 * handed out only when every word has been accepted. splitWords() and quotedWord() serve the
 * command reader as well.
 */
#include "game_position.h"

#include "bench/strong_play.h"
#include "core/board_adapter.h"
#include "record/fen.h"

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : line) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
        } else {
            word += c;
        }
    }
    // The last word has no separator after it to push it.
    if (!word.empty()) {
        words.push_back(word);
    }
    return words;
}

std::string quotedWord(const std::string& word) {
    constexpr std::size_t kShown = 40;
    std::string text = "'";
    for (std::size_t k = 0; k < word.size() && k < kShown; ++k) {
        const unsigned char c = static_cast<unsigned char>(word[k]);
        // Replaced byte by byte, so a character of several bytes shows as several question marks.
        text += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    if (word.size() > kShown) {
        text += "...";
    }
    return text + "'";
}

namespace {

bool playMoves(const std::vector<std::string>& texts, strong::Rules rules, const Layout& layout,
               GamePosition& game, std::string& error) {
    for (std::size_t k = 0; k < texts.size(); ++k) {
        // Generated afresh for each move, since legality depends on the position just reached.
        const std::vector<LegalMove> all = recordMoves(game.current, rules);
        const std::string where = " (move " + std::to_string(k + 1) + ")";
        if (all.empty()) {
            error = "move " + quotedWord(texts[k]) + " after the end of the game" + where;
            return false;
        }
        const int index = findMove(texts[k], all, layout);
        if (index < 0) {
            error = "illegal or ambiguous move " + quotedWord(texts[k]) + where;
            return false;
        }
        // Must precede the next line: history takes the position the move was played from and
        // never holds the current one.
        game.history.push_back(game.current);
        game.current = all[static_cast<std::size_t>(index)].after;
    }
    return true;
}

}  // namespace

bool readGamePosition(const std::vector<std::string>& words, strong::Rules rules,
                      const Layout& layout, GamePosition& out, std::string& error) {
    if (words.empty()) {
        error = "position needs startpos or fen";
        return false;
    }
    std::size_t next = 1;
    GamePosition game;
    if (words[0] == "fen") {
        // A FEN may hold spaces: it runs to "moves" or the end of the line.
        std::string fen;
        // For "fen A B moves M1" the FEN becomes "A B" and next stops at 3, the index of "moves".
        // Words are joined by one space, however they were separated.
        for (; next < words.size() && words[next] != "moves"; ++next) {
            fen += (fen.empty() ? "" : " ") + words[next];
        }
        if (fen.empty()) {
            error = "position fen needs a FEN";
            return false;
        }
        std::string reason;
        if (!fromFen(fen, layout, game.current, reason)) {
            error = "bad FEN: " + reason;
            return false;
        }
    } else if (words[0] != "startpos") {
        error = "position needs startpos or fen, not " + quotedWord(words[0]);
        return false;
    }
    if (next < words.size()) {
        // Only startpos can fail here, because the FEN loop stops at "moves" or the end. "moves"
        // with nothing after it is accepted as an empty list.
        if (words[next] != "moves") {
            error = "expected moves, not " + quotedWord(words[next]);
            return false;
        }
        const std::vector<std::string> moves(words.begin() + static_cast<long>(next) + 1,
                                             words.end());
        if (!playMoves(moves, rules, layout, game, error)) {
            return false;
        }
    }
    out = game;
    return true;
}
