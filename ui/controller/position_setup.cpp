/*
 * Holds the position being set up, changes it by clicks or from FEN text, and tells why a game
 * cannot start from it. The side to move is kept as a colour in whiteToMove, while the board and
 * the FEN functions speak of side 1, so each crossing compares whiteToMove with
 * layout.side1IsWhite. The board's own toMove is not kept in step with it; refusal() sets it on a
 * copy before asking for legal moves.
 */
#include "controller/position_setup.h"

#include <algorithm>
#include <iterator>

#include "controller/engine_texts.h"
#include "controller/reading_texts.h"
#include "core/board_adapter.h"
#include "core/checkers.h"
#include "i18n/translate.h"
#include "record/fen.h"
#include "record/legal_moves.h"
#include "rules/rules.h"

namespace {

bool side1_has_pieces(const board::Position& board, bool side1) {
    return board.pieces[side1 ? board::kSide1 : board::kSide2] != 0;
}

}  // namespace

int PositionSetup::next_piece(int code, bool back) const {
    const bool w = layout.side1IsWhite;
    // The order is empty, white man, white king, black man, black king, whichever side has White.
    const int cycle[] = {Checkers::FREE, w ? Checkers::MAN1 : Checkers::MAN2,
                         w ? Checkers::KING1 : Checkers::KING2, w ? Checkers::MAN2 : Checkers::MAN1,
                         w ? Checkers::KING2 : Checkers::KING1};
    const int count = static_cast<int>(std::size(cycle));
    const int at =
        static_cast<int>(std::find(std::begin(cycle), std::end(cycle), code) - std::begin(cycle));
    // A code outside the cycle counts as an empty square. Going back adds 4 modulo 5, which is one
    // step back without a negative index: from empty, 0 + 4 gives the black king.
    const int from = at < count ? at : 0;
    return cycle[(from + (back ? count - 1 : 1)) % count];
}

void PositionSetup::click(int square, bool back) {
    // A click outside the board changes nothing.
    if (square >= 0 && square < Checkers::kSquares) {
        board::setCode(board, square, next_piece(board::codeAt(board, square), back));
    }
}

void PositionSetup::clear() {
    // The side to move stays as it was; initial() sets it by the rules.
    board = board::Position();
}

void PositionSetup::initial() {
    board = board::initialPosition();
    whiteToMove = whiteMovesFirst(layout.rules);
}

std::string PositionSetup::fen() const {
    // Side 1 is to move when both flags are true or both are false.
    return toFen(board::toText(board), whiteToMove == layout.side1IsWhite, layout);
}

bool PositionSetup::read_fen(const std::string& text, std::string& error) {
    FenPosition read;
    int codes[Checkers::kSquares];
    FenError refusal;
    // The members are written after both readings have succeeded, so a refused text leaves the
    // board and the side to move as they were.
    if (!fromFen(text, layout, read, refusal)) {
        error = fen_error_text(refusal);
        return false;
    }
    if (!Checkers::readPosition(read.position, codes)) {
        error = _("The position could not be read.");
        return false;
    }
    board = board::fromCodes(codes, board::kSide1);
    whiteToMove = read.side1ToMove == layout.side1IsWhite;
    return true;
}

std::string PositionSetup::refusal() const {
    // The position is written out and read back into a copy, so it meets the same checks as FEN
    // text typed in, and this object stays unchanged.
    PositionSetup checked = *this;
    std::string error;
    if (!checked.read_fen(fen(), error)) {
        return error;
    }
    const bool side1ToMove = whiteToMove == layout.side1IsWhite;
    // The side not to move is tested by its pieces, because the search for legal moves below
    // concerns the side to move alone.
    if (!side1_has_pieces(board, !side1ToMove)) {
        return whiteToMove ? _("Black, not to move, has no pieces: the game would be over.")
                           : _("White, not to move, has no pieces: the game would be over.");
    }
    board::Position toMove = board;
    toMove.toMove = side1ToMove ? board::kSide1 : board::kSide2;
    if (legalMoves(toMove, layout.rules).empty()) {
        return whiteToMove ? _("White, to move, has no move.") : _("Black, to move, has no move.");
    }
    return "";
}
