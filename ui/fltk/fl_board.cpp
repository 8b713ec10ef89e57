/*
 * Draws the board and feeds clicks, pastes and the computer's replies to the game kept by
 * CheckersBoard. A move is in the record before it is seen: callers note the record's cursor and
 * the position, let the game change, then animate_since plays the plies added since. While the
 * computer thinks, a timer calls poll_reply, which redraws the thinking line and takes the reply.
 * draw shows the animation's frame while there is a valid one, and the game's own position
 * otherwise.
 */
#include "fltk/fl_board.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <cmath>

#include "assets/pieces/kingblack.xpm"
#include "assets/pieces/kingwhite.xpm"
#include "assets/pieces/manblack.xpm"
#include "assets/pieces/manwhite.xpm"
#include "controller/strip_text.h"
#include "controller/window_geometry.h"
#include "core/board_adapter.h"
#include "core/square_geometry.h"
#include "fltk/fl_board_marks.h"
#include "fltk/game_exchange.h"
#include "fltk/last_move_mark.h"
#include "fltk/menu.h"
#include "fltk/piece_images.h"
#include "fltk/scale.h"
#include "rules/rules.h"

namespace {

using namespace geometry;

// How often the thinking line and the worker's reply are looked at, in seconds.
constexpr double kThinkingPoll = 0.05;

// Shared by every board. smooth_piece_like recognises a piece by the address of its image, so the
// board's image pointers must point at these four and not at copies.
Fl_Pixmap man1(manwhite_xpm);
Fl_Pixmap man2(manblack_xpm);
Fl_Pixmap king1(kingwhite_xpm);
Fl_Pixmap king2(kingblack_xpm);

// The smooth image drawn in place of one of the XPM images at other sizes.
Fl_Image* smooth_piece_like(const Fl_Pixmap* image) {
    const PieceLook look{image == &man1 || image == &king1, image == &king1 || image == &king2};
    return smooth_piece(look, scaled(32));
}

// The engine's board with the record's side to move, as the record's
// positions are compared.
board::Position engine_position(const Checkers& game, const GameRecord& record) {
    return board::fromEngine(game, record.side1ToMove() ? board::kSide1 : board::kSide2);
}

}  // namespace

Fl_Board::Fl_Board(int x, int y)
    : Fl_Widget(x, y, scaled(kBoardWidth), scaled(kBoardHeight), nullptr), CheckersBoard() {
    box(FL_ENGRAVED_BOX);
    set_checkers();
    on_game_changed([this] { follow_game(); });
}

Fl_Board::~Fl_Board() {
    // The timer holds a bare pointer to this board and would otherwise call into a destroyed
    // object.
    Fl::remove_timeout(poll_thinking, this);
}

void Fl_Board::follow_game() {
    redraw();
    follow_thinking();
}

void Fl_Board::resume_thinking() {
    // Comes first, because follow_thinking starts the timer only if a search is already running.
    think_if_due();
    follow_thinking();
    redraw();
}

void Fl_Board::follow_thinking() {
    // The check for a waiting timer keeps it to one; every further one would poll and repeat
    // itself beside the first.
    if (thinking() && !Fl::has_timeout(poll_thinking, this)) {
        Fl::add_timeout(kThinkingPoll, poll_thinking, this);
    }
}

void Fl_Board::poll_thinking(void* board) {
    static_cast<Fl_Board*>(board)->poll_reply();
}

void Fl_Board::poll_reply() {
    // Returning without repeating the timer ends the polling; follow_thinking starts it again with
    // the next search. The redraw clears the thinking line.
    if (!thinking()) {
        redraw();
        return;
    }
    // The person's move is shown to its end before the reply.
    if (!animation.running()) {
        // Noted before take_reply, which adds to the record: with the cursor at 11, the reply's
        // plies are those from index 11 on.
        const int firstReplyPly = record().cursor();
        const board::Position before = engine_position(*game, record());
        if (take_reply()) {
            animate_since(firstReplyPly, before);
        }
        if (!thinking()) {
            redraw();
            return;
        }
    }
    // draw stores the depth it has written in shownDepth, so ticks that find the same depth cost
    // no redraw.
    if (thinking_depth() != shownDepth) {
        redraw();
    }
    Fl::repeat_timeout(kThinkingPoll, poll_thinking, this);
}

void Fl_Board::new_game(bool twoPlayers) {
    // The old game's animation must not run on over the new one.
    animation.stop();
    CheckersBoard::new_game(twoPlayers);
    // The computer's first move, when it has one.
    animate_since(0, record().start());
}

void Fl_Board::set_checkers() {
    // The images are chosen by who moves first, not by a fixed colour: when White begins, manFirst
    // is the white man, otherwise the black one.
    const bool firstIsWhite = whiteMovesFirst(board::rulesOf(rules));
    manFirst = firstIsWhite ? &man1 : &man2;
    manSecond = firstIsWhite ? &man2 : &man1;
    kingFirst = firstIsWhite ? &king1 : &king2;
    kingSecond = firstIsWhite ? &king2 : &king1;
}

void Fl_Board::draw_chess(int code, int squareX, int squareY) {
    Fl_Pixmap* image = nullptr;
    // Piece codes belong to side 1 and side 2, the images to the first and second mover. If side 2
    // moves first, MAN1 is drawn with manSecond.
    const bool side1First = side1MovesFirst(record().layout());
    switch (code) {
        case Checkers::MAN1:
            image = side1First ? manFirst : manSecond;
            break;
        case Checkers::KING1:
            image = side1First ? kingFirst : kingSecond;
            break;
        case Checkers::KING2:
            image = side1First ? kingSecond : kingFirst;
            break;
        case Checkers::MAN2:
            image = side1First ? manSecond : manFirst;
            break;
        default:
            return;
    }
    // At 100 % the pixel image is drawn as it is; at other sizes a smooth one made for that size
    // takes its place.
    Fl_Image* shown = scale_percent() == 100 ? image : smooth_piece_like(image);
    shown->draw(squareX + scaled(kImageInset), squareY + scaled(kImageInset));
}

void Fl_Board::draw() {
    draw_box();
    // Taken once, so that the squares and the moving piece come from the same moment of the
    // animation.
    const std::optional<AnimationFrame> frame = animation_frame();
    const int squareSide = scaled(kSquarePixels);
    for (int r = 0; r < kGridSide; ++r) {
        for (int c = 0; c < kGridSide; ++c) {
            const int square = turned_square(draughts::squareAt(r, c), flipped());
            // The product is scaled, not the single square, so that rounding does not add up
            // across the board.
            const int squareX = x() + scaled(kSquarePixels * c);
            const int squareY = y() + scaled(kSquarePixels * r);
            if ((r + c) % 2 == 0) {
                fl_rectf(squareX, squareY, squareSide, squareSide, FL_WHITE);
                continue;
            }
            fl_rectf(squareX, squareY, squareSide, squareSide, FL_DARK3);
            if (showLastMove_) {
                draw_last_move_mark(shown_last_ply(), square, squareX, squareY);
            }
            // Painted before the piece, which therefore stands on top of the blue.
            if (selected == square) {
                const int inset = scaled(kMarkInset);
                const int side = squareSide - 2 * inset;
                fl_rectf(squareX + inset, squareY + inset, side, side, FL_BLUE);
            }
            draw_chess(frame ? frame->codes[square] : board::codeAt(shown_position(), square),
                       squareX, squareY);
        }
    }
    if (frame) {
        // Scales and rounds to the nearest pixel: 33.4 at 150 % is 50.1 and gives 50.
        const auto at = [](double pixels) {
            return static_cast<int>(std::lround(pixels * scale_percent() / 100.0));
        };
        // The frame's corner is that of the unturned board.
        const double far = kGridPixels - kSquarePixels;
        // The moving piece is drawn after all the squares, so none of them covers it. On a turned
        // board its corner is mirrored: a piece at 0 is drawn at `far`, one at `far` at 0.
        draw_chess(frame->moverCode, x() + at(flipped() ? far - frame->x : frame->x),
                   y() + at(flipped() ? far - frame->y : frame->y));
    }

    fl_color(FL_BLACK);
    fl_font(FL_HELVETICA_BOLD, scaled(10));
    fl_draw(level_status_line(rules, level_index()).c_str(), x() + scaled(kTextLeft),
            y() + scaled(kStatusBaseline));
    if (gameOver()) {
        fl_draw(game_over_line(result(), drawReason()).c_str(), x() + scaled(kTextLeft),
                y() + scaled(kResultBaseline));
    } else if (thinking()) {
        // Remembers the depth on show, which poll_reply compares with the current one.
        shownDepth = thinking_depth();
        fl_draw(thinking_line(shownDepth).c_str(), x() + scaled(kTextLeft),
                y() + scaled(kResultBaseline));
    }
    draw_board_marks(marks(), x(), y(), flipped());
    if (square_names()) {
        draw_square_names(record().layout(), x(), y(), flipped());
    }
}

int Fl_Board::handle(int event) {
    // True while a click is being processed, so that a click arriving while the
    // toolkit paints the person's move is refused.
    static bool move = false;
    update_menus();
    // Handled before the tests below, so a paste is taken in a finished game too. The text is
    // built from its length, and a null pointer counts as an empty text.
    if (event == FL_PASTE) {
        animation.stop();
        const char* text = Fl::event_text();
        paste_received(*this, text != nullptr ? std::string(text, Fl::event_length()) : "");
        redraw();
        return 1;
    }
    // This comes before the refusal below, so a click during wait_for_animation is refused as a
    // move but still ends the animation and with it the wait.
    if (event == FL_PUSH) {
        // A click during an animation ends it and then counts as usual.
        animation.stop();
    }
    // Try again takes clicks in a game over too.
    if (event != FL_PUSH || move || (gameOver() && !takes_clicks())) {
        return 0;
    }
    move = true;
    // The person's move is shown before the reply is searched, the reply after.
    int firstUnshown = record().cursor();
    board::Position unshownFrom = engine_position(*game, record());
    // The function passed in shows the moves made so far and then moves both notes forward. If the
    // person's move was ply 10, firstUnshown becomes 11, and the call after the click plays only
    // what came later. Fl::check paints at once, as redraw alone only marks the widget for
    // drawing.
    click(square_shown_at(unscaled(Fl::event_x() - x()), unscaled(Fl::event_y() - y())),
          [this, &firstUnshown, &unshownFrom] {
              animate_since(firstUnshown, unshownFrom);
              firstUnshown = record().cursor();
              unshownFrom = engine_position(*game, record());
              redraw();
              Fl::check();
              wait_for_animation();
          });
    move = false;
    // Plays what is still unshown. With nothing added since the notes were last taken there are no
    // plies, and a reply still being searched is left to poll_reply.
    animate_since(firstUnshown, unshownFrom);
    redraw();
    return 1;
}

void Fl_Board::animate_since(int firstPly, const board::Position& before) {
    if (!animateMoves_) {
        return;
    }
    std::vector<AnimatedPly> plies = plies_since(record(), firstPly);
    // The position must match as well as the index: a replaced game can be long enough to have
    // plies at firstPly, but they would not start from what was on the board.
    if (!plies.empty() && plies.front().before == before) {
        animation.play(std::move(plies));
    }
}

void Fl_Board::wait_for_animation() {
    // Fl::wait runs the timer before it sleeps, so it is given a limit: the
    // timer's last call may leave nothing to wake it.
    while (animation.running()) {
        // Other events are handled here as well, so handle can be entered again while an earlier
        // click is still in progress.
        Fl::wait(0.05);
    }
}

// Gives nothing while an earlier position is browsed, or when the animation ends in a position
// other than the game's, so that draw falls back to the position to be shown.
std::optional<AnimationFrame> Fl_Board::animation_frame() const {
    if (browsing() || !animation.running() ||
        animation.final_position() != engine_position(*game, record())) {
        return std::nullopt;
    }
    return animation.frame();
}
