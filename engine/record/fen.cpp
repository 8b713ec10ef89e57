/*
 * Converts between FEN text and positions, in both directions. Reading strips the text, splits it
 * at colons, puts each colour's list on one shared array of square codes and checks the piece
 * counts before anything is handed over. Writing goes from the codes to two sorted lists. Colours
 * and sides are matched through layout.side1IsWhite throughout, and the overloads for
 * board::Position go through the engine's position text.
 */
#include "record/fen.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

#include "core/board_adapter.h"
#include "record/reading_error.h"
#include "record/record_text.h"

namespace {

constexpr int kPiecesASide = 12;

// Needs a code for each square, separated by white space, and fails on too few or on one outside
// MAN1 to MAN2. Text after the last code is not looked at.
bool readCodes(const std::string& position, int (&codes)[Checkers::kSquares]) {
    std::istringstream in(position);
    for (int& code : codes) {
        if (!(in >> code) || code < Checkers::MAN1 || code > Checkers::MAN2) {
            return false;
        }
    }
    return true;
}

std::string pieceList(const int (&codes)[Checkers::kSquares], bool white, const Layout& layout) {
    std::vector<std::pair<int, bool>> pieces;  // PDN number, king
    for (int s = 0; s < Checkers::kSquares; ++s) {
        const int code = codes[s];
        const bool side1 = Checkers::isSide1(code);
        // The inner comparison tells whether the wanted colour is side 1. When White is wanted and
        // side 1 plays Black it is false, so side 2's pieces are taken.
        if ((side1 || Checkers::isSide2(code)) && side1 == (white == layout.side1IsWhite)) {
            pieces.push_back(
                {squareNumber(s, layout), code == Checkers::KING1 || code == Checkers::KING2});
        }
    }
    // Numbers are seen from White, so they need not rise with the board's own square order.
    std::sort(pieces.begin(), pieces.end());
    std::string text;
    for (const auto& [number, king] : pieces) {
        text += (text.empty() ? "" : ",") + std::string(king ? "K" : "") + std::to_string(number);
    }
    return text;
}

// Drops white space and quotes everywhere, not just at the ends, and then the trailing dots. The
// dots come last so that one hidden behind a closing quote or a space goes too.
std::string trimmed(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c)) && c != '"') {
            out += c;
        }
    }
    while (!out.empty() && out.back() == '.') {
        out.pop_back();
    }
    return out;
}

// Gives at least one part even for empty text, which is why fromFen may read fields[0] unchecked.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// The limit of two digits keeps std::stoi from overflowing in readList.
bool isNumber(const std::string& text) {
    return !text.empty() && text.size() <= 2 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

// Puts one colour's list ("K30,21,1-4") on the board codes.
bool readList(const std::string& list, bool white, const Layout& layout,
              int (&codes)[Checkers::kSquares], FenError& error) {
    // A colour may have no pieces, as White in "W:W:B1".
    if (list.empty()) {
        return true;
    }
    const bool side1 = white == layout.side1IsWhite;
    for (std::string item : split(list, ',')) {
        if (item.empty()) {
            continue;  // "1,,2" and a trailing comma
        }
        // The prefix is taken off before the range is looked for, so "K1-3" sets three kings.
        const bool king = item[0] == 'K' || item[0] == 'k';
        if (king) {
            item.erase(0, 1);
        }
        std::vector<int> squares;
        const std::size_t dash = item.find('-');
        // Both ends must be numbers; anything else with a dash goes on to parseSquare as a single
        // square.
        if (dash != std::string::npos && isNumber(item.substr(0, dash)) &&
            isNumber(item.substr(dash + 1))) {
            const int first = std::stoi(item.substr(0, dash));
            const int last = std::stoi(item.substr(dash + 1));
            if (first < 1 || last > Checkers::kSquares || first > last) {
                error.fault = FenFault::BadRange;
                error.item = quoted(item, 12);
                return false;
            }
            for (int n = first; n <= last; ++n) {
                squares.push_back(whiteView(n - 1, layout));
            }
        } else {
            const int square = parseSquare(item, layout);
            const bool algebraic = !isNumber(item);
            // Whatever isNumber rejects counts as algebraic here, so outside Russian rules it is
            // refused even if parseSquare could read it.
            if (square < 0 || (algebraic && layout.rules != board::Rules::Russian)) {
                error.fault = FenFault::BadSquare;
                error.item = quoted(item, 12);
                return false;
            }
            squares.push_back(square);
        }
        for (int s : squares) {
            // Both colours fill the same array, so this catches a square repeated in one list,
            // overlapping ranges such as "1-4,3", and a square claimed by both colours.
            if (codes[s] != Checkers::FREE) {
                error.fault = FenFault::SquareTwice;
                error.square = squareNumber(s, layout);
                return false;
            }
            // Men of side 1 crown on the top row as drawn, side 2's on the bottom row.
            if (!king && (side1 ? s < 4 : s >= Checkers::kSquares - 4)) {
                error.fault = FenFault::ManOnCrowningRow;
                error.square = squareNumber(s, layout);
                return false;
            }
            codes[s] = side1 ? (king ? Checkers::KING1 : Checkers::MAN1)
                             : (king ? Checkers::KING2 : Checkers::MAN2);
        }
    }
    return true;
}

}  // namespace

std::string toFen(const std::string& position, bool side1ToMove, const Layout& layout) {
    int codes[Checkers::kSquares];
    if (!readCodes(position, codes)) {
        return {};
    }
    // White is to move when both flags agree: with side 2 to move and side 2 playing White, both
    // are false and the result is "W".
    const bool whiteToMove = side1ToMove == layout.side1IsWhite;
    return std::string(whiteToMove ? "W" : "B") + ":W" + pieceList(codes, true, layout) + ":B" +
           pieceList(codes, false, layout);
}

namespace {

// A side never has more than the twelve pieces it starts with.
bool countsFit(const int (&codes)[Checkers::kSquares], const Layout& layout, FenError& error) {
    int side1 = 0;
    int side2 = 0;
    for (int code : codes) {
        side1 += Checkers::isSide1(code);
        side2 += Checkers::isSide2(code);
    }
    const int white = layout.side1IsWhite ? side1 : side2;
    const int black = layout.side1IsWhite ? side2 : side1;
    // White comes first, so it is the colour reported when both have too many.
    for (const auto& [count, isWhite] : {std::pair<int, bool>{white, true}, {black, false}}) {
        if (count > kPiecesASide) {
            error.fault = FenFault::TooManyPieces;
            error.white = isWhite;
            error.count = count;
            return false;
        }
    }
    return true;
}

}  // namespace

bool fromFen(const std::string& fen, const Layout& layout, FenPosition& out, FenError& error) {
    error = FenError();
    error.fen = quoted(fen);
    const std::vector<std::string> fields = split(trimmed(fen), ':');
    const std::string& turn = fields[0];
    // Also refuses an empty FEN, whose only field is empty.
    if (turn.size() != 1 || std::string("WwBb").find(turn[0]) == std::string::npos) {
        error.fault = FenFault::SideToMove;
        return false;
    }
    int codes[Checkers::kSquares];
    std::fill(codes, codes + Checkers::kSquares, static_cast<int>(Checkers::FREE));
    bool seen[2] = {false, false};
    for (std::size_t k = 1; k < fields.size(); ++k) {
        const std::string& field = fields[k];
        if (field.empty()) {
            continue;
        }
        const char colour = static_cast<char>(std::toupper(static_cast<unsigned char>(field[0])));
        // One flag for each colour: the lists may come in either order, but a second list for the
        // same colour is refused, as is a field starting with another letter.
        if ((colour != 'W' && colour != 'B') || seen[colour == 'W']) {
            error.fault = FenFault::UnexpectedField;
            error.item = quoted(field, 12);
            return false;
        }
        seen[colour == 'W'] = true;
        if (!readList(field.substr(1), colour == 'W', layout, codes, error)) {
            return false;
        }
    }
    // Counted only after both lists are in, and still before out is written, so a refusal leaves
    // out as it was.
    if (!countsFit(codes, layout, error)) {
        return false;
    }
    std::ostringstream position;
    for (int code : codes) {
        position << code << '\t';
    }
    out.position = position.str();
    // The comparison of toFen run backwards: Black to move with side 1 playing Black gives false
    // == false, so side 1 moves.
    out.side1ToMove =
        (std::toupper(static_cast<unsigned char>(turn[0])) == 'W') == layout.side1IsWhite;
    return true;
}

bool fromFen(const std::string& fen, const Layout& layout, FenPosition& out, std::string& error) {
    FenError refusal;
    if (!fromFen(fen, layout, out, refusal)) {
        error = describe(refusal);
        return false;
    }
    return true;
}

std::string toFen(const board::Position& position, const Layout& layout) {
    return toFen(board::toText(position), position.toMove == board::kSide1, layout);
}

bool fromFen(const std::string& fen, const Layout& layout, board::Position& out,
             std::string& error) {
    // Read into a local first, as the text must still be turned into a board position, and that
    // can fail too.
    FenPosition read;
    if (!fromFen(fen, layout, read, error)) {
        return false;
    }
    if (!board::fromText(read.position, read.side1ToMove ? board::kSide1 : board::kSide2, out)) {
        error = "the position cannot stand on a board";
        return false;
    }
    return true;
}
