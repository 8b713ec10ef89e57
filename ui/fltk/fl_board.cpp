#include "fltk/fl_board.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "assets/pieces/kingblack.xpm"
#include "assets/pieces/kingwhite.xpm"
#include "assets/pieces/manblack.xpm"
#include "assets/pieces/manwhite.xpm"
#include "controller/board_geometry.h"
#include "controller/strip_text.h"
#include "fltk/fl_board_marks.h"
#include "fltk/game_exchange.h"
#include "fltk/last_move_mark.h"
#include "fltk/menu.h"
#include "fltk/move_list_window.h"
#include "rules/rules.h"

namespace {

using namespace geometry;

Fl_Pixmap man1(manwhite_xpm);
Fl_Pixmap man2(manblack_xpm);
Fl_Pixmap king1(kingwhite_xpm);
Fl_Pixmap king2(kingblack_xpm);

}  // namespace

Fl_Board::Fl_Board(int x, int y)
    : Fl_Widget(x, y, kBoardWidth, kBoardHeight, nullptr), CheckersBoard() {
    box(FL_ENGRAVED_BOX);
    set_checkers();
    // The board, the move list (drawn with it) and the menu states follow the game.
    on_game_changed([this] {
        redraw();
        update_menus();
    });
}

void Fl_Board::set_checkers() {
    const bool firstIsWhite = whiteMovesFirst(rules);
    manFirst = firstIsWhite ? &man1 : &man2;
    manSecond = firstIsWhite ? &man2 : &man1;
    kingFirst = firstIsWhite ? &king1 : &king2;
    kingSecond = firstIsWhite ? &king2 : &king1;
}

void Fl_Board::draw_chess(int code, int squareX, int squareY) {
    Fl_Pixmap* image = nullptr;
    switch (code) {
        case Checkers::MAN1:
            image = humanFirst ? manFirst : manSecond;
            break;
        case Checkers::KING1:
            image = humanFirst ? kingFirst : kingSecond;
            break;
        case Checkers::KING2:
            image = humanFirst ? kingSecond : kingFirst;
            break;
        case Checkers::MAN2:
            image = humanFirst ? manSecond : manFirst;
            break;
        default:
            return;
    }
    image->draw(squareX + kImageInset, squareY + kImageInset);
}

void Fl_Board::draw() {
    draw_box();
    int square = 0;
    for (int r = 0; r < kGridSide; ++r) {
        for (int c = 0; c < kGridSide; ++c) {
            const int squareX = x() + kSquarePixels * c;
            const int squareY = y() + kSquarePixels * r;
            if ((r + c) % 2 == 0) {
                fl_rectf(squareX, squareY, kSquarePixels, kSquarePixels, FL_WHITE);
                continue;
            }
            fl_rectf(squareX, squareY, kSquarePixels, kSquarePixels, FL_DARK3);
            if (showLastMove) {
                draw_last_move_mark(record(), square, squareX, squareY);
            }
            if (selected == square) {
                const int side = kSquarePixels - 2 * kMarkInset;
                fl_rectf(squareX + kMarkInset, squareY + kMarkInset, side, side, FL_BLUE);
            }
            draw_chess(game->item(square), squareX, squareY);
            ++square;
        }
    }

    fl_color(FL_BLACK);
    fl_font(FL_HELVETICA_BOLD, 10);
    fl_draw(status_line(rules, skill).c_str(), x() + kTextLeft, y() + kStatusBaseline);
    if (gameOver()) {
        fl_draw(game_over_line(result(), drawReason()).c_str(), x() + kTextLeft, y() + kResultBaseline);
    }
    draw_board_marks(marks(), x(), y());
    if (squareNames) {
        draw_square_names(rules, humanFirst, x(), y());
    }
    follow_move_list(*this);
}

int Fl_Board::handle(int event) {
    // True while a click is being processed, so that a click arriving while the
    // toolkit paints the person's move is refused.
    static bool move = false;
    update_menus();
    if (event == FL_PASTE) {
        const char* text = Fl::event_text();
        paste_received(*this, text != nullptr ? std::string(text, Fl::event_length()) : "");
        redraw();
        update_menus();
        return 1;
    }
    if (event != FL_PUSH || move || gameOver()) {
        return 0;
    }
    move = true;
    click(square_at(Fl::event_x() - x(), Fl::event_y() - y()), [this] {
        redraw();
        Fl::check();
    });
    move = false;
    redraw();
    return 1;
}
