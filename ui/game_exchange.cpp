/*
 * Moves games and positions between the board and the clipboard as text. Copying builds PDN or FEN
 * from the board's record and engine and hands it to FLTK at once. Pasting takes two steps:
 * request_paste() asks for the clipboard, and paste_received() loads the text that comes.
 */
#include "game_exchange.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_ask.H>

#include <ctime>

#include "fen.h"

namespace {

GameResult result_of(const CheckersBoard& board) {
    if (!board.gameOver) {
        return GameResult::None;
    }
    // Code 1 means that side 2 won and code 2 that side 1 won, so the numbers run opposite to the
    // sides.
    switch (board.result) {
        case 1:
            return GameResult::Side2Won;
        case 2:
            return GameResult::Side1Won;
        case CheckersBoard::kDrawByRules:
            return GameResult::Draw;
        case 3:
            // Neither side can move: the side to move has lost.
            return board.record().side1ToMove() ? GameResult::Side2Won : GameResult::Side1Won;
        default:
            return GameResult::None;
    }
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Stays empty when the local time cannot be had; the ten-character date and its terminator fit
    // in 16.
    char text[16] = "";
    if (localtime_r(&now, &local) != nullptr) {
        std::strftime(text, sizeof text, "%Y.%m.%d", &local);
    }
    return text;
}

void put_on_clipboard(const std::string& text) {
    const int length = static_cast<int>(text.size());
    // Destination 1 is the clipboard, 0 the selection that X11 pastes with the middle button.
    Fl::copy(text.c_str(), length, 1);
    Fl::copy(text.c_str(), length, 0);
}

}  // namespace

std::string game_as_pdn(const CheckersBoard& board, const std::string& date) {
    // A copy, so that setting the result leaves the board's own record unchanged.
    GameRecord record = board.record();
    record.setResult(result_of(board), board.drawReason);
    PdnTags tags;
    tags.date = date;
    const std::string side1 = board.twoPlayer ? "Player 1" : "Human";
    const std::string side2 = board.twoPlayer ? "Player 2" : "Computer";
    const bool side1IsWhite = record.layout().side1IsWhite;
    tags.white = side1IsWhite ? side1 : side2;
    tags.black = side1IsWhite ? side2 : side1;
    return record.toPdn(tags);
}

std::string position_as_fen(const CheckersBoard& board) {
    const GameRecord& record = board.record();
    return toFen(board.game->toString(false), record.side1ToMove(), record.layout());
}

void copy_game(const CheckersBoard& board) {
    put_on_clipboard(game_as_pdn(board, today()));
}

void copy_position(const CheckersBoard& board) {
    put_on_clipboard(position_as_fen(board));
}

void request_paste(Fl_Widget& receiver) {
    // The text reaches the receiver as an FL_PASTE event, possibly after this call has returned.
    Fl::paste(receiver, 1);
}

void paste_received(CheckersBoard& board, const std::string& text) {
    std::string error;
    if (!board.load_game(text, error)) {
        // The message comes from the pasted text: never a format.
        fl_message("Paste game: %s", error.c_str());
    }
}
