/*
 * Runs a modal dialog in which a position is set up by clicks on a board, by buttons or by typing
 * FEN, and starts a game from it. The controls share one PositionSetup, and show_position brings
 * them back in step after a change to it. The widgets have no callbacks of their own, so FLTK
 * queues those that fire and run() takes them from that queue one by one. The game itself is
 * replaced only when Ok gets through start_game.
 */
#include "fltk/position_setup_dialog.h"

// clang-format off
// Before fl_draw.H, whose X11 headers define None.
#include "fltk/fl_board.h"
// clang-format on

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <string>

#include "controller/position_setup.h"
#include "controller/reading_texts.h"
#include "core/board_adapter.h"
#include "core/square_geometry.h"
#include "fltk/main_window.h"
#include "fltk/piece_images.h"
#include "i18n/translate.h"

namespace {

constexpr int kSquare = 40;
constexpr int kPiece = 32;
constexpr int kGrid = 8 * kSquare;
constexpr int kMargin = 5;
constexpr int kColumnX = kGrid + 2 * kMargin;
constexpr int kColumnWidth = 160;
// The sizes build on each other: the board is 320 wide, the column starts at 330, and the window
// is 330 + 160 + 5 = 495 wide.
constexpr int kWidth = kColumnX + kColumnWidth + kMargin;
constexpr int kRow = 25;
constexpr int kFenY = kGrid + 2 * kMargin;
constexpr int kMessageY = kFenY + kRow + kMargin;
constexpr int kMessageHeight = 2 * kRow;
constexpr int kButtonsY = kMessageY + kMessageHeight + kMargin;
constexpr int kHeight = kButtonsY + kRow + kMargin;
constexpr int kButtonWidth = 75;

// The board of the dialog: a click puts the next piece on a dark square, a
// click with the right button the one before.
class SetupBoard : public Fl_Widget {
  public:
    // Holds the setup by reference, so the setup must outlive the widget and stay at its address.
    SetupBoard(int x, int y, PositionSetup& setup) : Fl_Widget(x, y, kGrid, kGrid), setup_(setup) {}
    void set_turned(bool turned) { turned_ = turned; }

    void draw() override {
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                const int sx = x() + c * kSquare;
                const int sy = y() + r * kSquare;
                // A negative square is a light one and stays empty. handle() uses the same
                // mapping, so a click reaches the square drawn there on a turned board too.
                const int square = CheckersBoard::turned_square(draughts::squareAt(r, c), turned_);
                fl_rectf(sx, sy, kSquare, kSquare, square < 0 ? FL_WHITE : FL_DARK3);
                if (square >= 0) {
                    draw_piece(board::codeAt(setup_.board, square), sx, sy);
                }
            }
        }
    }

    int handle(int event) override {
        if (event != FL_PUSH) {
            return Fl_Widget::handle(event);
        }
        const int dx = Fl::event_x() - x();
        const int dy = Fl::event_y() - y();
        // Division rounds towards zero, so without this check -5 / 40 would count as row or column
        // 0.
        if (dx < 0 || dy < 0) {
            return 1;
        }
        const int square =
            CheckersBoard::turned_square(draughts::squareAt(dy / kSquare, dx / kSquare), turned_);
        if (square >= 0) {
            setup_.click(square, Fl::event_button() == FL_RIGHT_MOUSE);
            redraw();
            // Puts the board in FLTK's queue, from which run() refreshes the FEN and the other
            // controls.
            do_callback();
        }
        return 1;
    }

  private:
    void draw_piece(int code, int sx, int sy) const {
        const bool side1 = Checkers::isSide1(code);
        if (!side1 && !Checkers::isSide2(code)) {
            return;
        }
        // The layout decides which side is white. With side1IsWhite false, a side 1 piece gives
        // true == false, black, and a side 2 piece false == false, white.
        const PieceLook look{side1 == setup_.layout.side1IsWhite,
                             code == Checkers::KING1 || code == Checkers::KING2};
        // Centres the piece: (40 - 32) / 2 leaves 4 pixels on each side.
        const int inset = (kSquare - kPiece) / 2;
        smooth_piece(look, kPiece)->draw(sx + inset, sy + inset);
    }

    PositionSetup& setup_;
    bool turned_ = false;
};

}  // namespace

// The dialog's widgets, made at its first opening and kept for the next,
// and the position being set up.
struct PositionSetupDialog::Dialog {
    PositionSetup setup;
    Fl_Window* window = nullptr;
    SetupBoard* board = nullptr;
    Fl_Round_Button* whiteToMove = nullptr;
    Fl_Round_Button* blackToMove = nullptr;
    Fl_Button* clear = nullptr;
    Fl_Button* initial = nullptr;
    Fl_Input* fen = nullptr;
    Fl_Box* message = nullptr;
    Fl_Return_Button* ok = nullptr;
    Fl_Button* cancel = nullptr;
    // The message box's label points into this string, so it has to live as long as the box.
    std::string messageText;
};

namespace {

using Dialog = PositionSetupDialog::Dialog;

void say(Dialog& dialog, const std::string& text) {
    // Stored before the label is set, because label() keeps the pointer and does not copy the
    // text.
    dialog.messageText = text;
    dialog.message->label(dialog.messageText.c_str());
    dialog.message->redraw();
}

// The controls after a change of the position on the board or by a button.
void show_position(Dialog& dialog) {
    // Both radio buttons are set, since value() on one does not clear the other.
    dialog.whiteToMove->value(dialog.setup.whiteToMove ? 1 : 0);
    dialog.blackToMove->value(dialog.setup.whiteToMove ? 0 : 1);
    // Setting the value from code does not fire the field, so this does not come back as typed
    // input.
    dialog.fen->value(dialog.setup.fen().c_str());
    dialog.board->redraw();
    say(dialog, "");
}

void build(Dialog& dialog) {
    dialog.window = new Fl_Window(kWidth, kHeight, _("Set up position"));
    dialog.board = new SetupBoard(kMargin, kMargin, dialog.setup);
    dialog.whiteToMove =
        new Fl_Round_Button(kColumnX, kMargin, kColumnWidth, kRow, _("White to move"));
    dialog.blackToMove =
        new Fl_Round_Button(kColumnX, kMargin + kRow, kColumnWidth, kRow, _("Black to move"));
    dialog.whiteToMove->type(FL_RADIO_BUTTON);
    dialog.blackToMove->type(FL_RADIO_BUTTON);
    dialog.clear = new Fl_Button(kColumnX, kMargin + 3 * kRow, kColumnWidth, kRow, _("Clear"));
    dialog.initial = new Fl_Button(kColumnX, kMargin + 4 * kRow + kMargin, kColumnWidth, kRow,
                                   _("Initial position"));
    const int labelWidth = 40;
    dialog.fen =
        new Fl_Input(kMargin + labelWidth, kFenY, kWidth - 2 * kMargin - labelWidth, kRow, "FEN");
    // Fires at each change, so the board follows the text while it is typed.
    dialog.fen->when(FL_WHEN_CHANGED);
    dialog.message = new Fl_Box(kMargin, kMessageY, kWidth - 2 * kMargin, kMessageHeight);
    dialog.message->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_WRAP);
    dialog.message->labelcolor(FL_RED);
    dialog.ok = new Fl_Return_Button(kWidth - kMargin - 2 * kButtonWidth - kMargin, kButtonsY,
                                     kButtonWidth, kRow, _("Ok"));
    dialog.cancel =
        new Fl_Button(kWidth - kMargin - kButtonWidth, kButtonsY, kButtonWidth, kRow, _("Cancel"));
    // Widgets made since the window was opened became its children; end() stops later ones from
    // joining it.
    dialog.window->end();
    dialog.window->set_modal();
}

// Reads the FEN field as it is typed or pasted: a readable one sets the board.
void read_fen_field(Dialog& dialog) {
    std::string error;
    // The field itself is not rewritten here, unlike in show_position, so the person's text and
    // cursor stay as they are while typing.
    if (dialog.setup.read_fen(dialog.fen->value(), error)) {
        dialog.whiteToMove->value(dialog.setup.whiteToMove ? 1 : 0);
        dialog.blackToMove->value(dialog.setup.whiteToMove ? 0 : 1);
        dialog.board->redraw();
        say(dialog, "");
    } else {
        say(dialog, error);
    }
}

// Ok: true when a game has been started from the position.
bool start_game(Dialog& dialog) {
    std::string error;
    // Reads the field into a copy, only to check it. After an unreadable edit the board still
    // shows the last readable position, and Ok must not start from that while the field says
    // something else.
    PositionSetup typed = dialog.setup;
    if (!typed.read_fen(dialog.fen->value(), error)) {
        say(dialog, error);
        return false;
    }
    // A readable position can still be refused; an empty text means there is no objection.
    const std::string refusal = dialog.setup.refusal();
    if (!refusal.empty()) {
        say(dialog, refusal);
        return false;
    }
    ReadingError loadError;
    if (!brd->load_game(dialog.setup.fen(), loadError)) {
        say(dialog, reading_error_text(loadError));
        return false;
    }
    return true;
}

}  // namespace

PositionSetupDialog::PositionSetupDialog() = default;

// Defined here, where Dialog is a complete type, as its deletion through unique_ptr requires.
PositionSetupDialog::~PositionSetupDialog() = default;

void cb_set_up_position(Fl_Widget*, void*) {
    if (MainWindow* window = main_window()) {
        window->position_setup().run();
    }
}

void PositionSetupDialog::run() {
    if (!dialog_) {
        dialog_ = std::make_unique<Dialog>();
        build(*dialog_);
    }
    Dialog& dialog = *dialog_;
    PositionSetup& setup = dialog.setup;
    // Ends a running slide before the position is taken from the board.
    brd->drop_animation();
    setup.layout = brd->record().layout();
    setup.board = brd->shown_position();
    // White is to move when side 1 is to move and is white, or when neither holds: with side 1
    // black and side 2 to move, false == false gives true.
    setup.whiteToMove =
        brd->record().side1ToMoveAfter(brd->shown_plies()) == setup.layout.side1IsWhite;
    // Set at each opening, as the main board may have been flipped since the last one.
    dialog.board->set_turned(brd->flipped());
    show_position(dialog);
    dialog.window->show();
    for (;;) {
        Fl_Widget* fired = Fl::readqueue();
        if (fired == nullptr) {
            // Looked at only once the queue is empty; a window hidden by other means ends the loop
            // here instead of waiting on.
            if (!dialog.window->shown()) {
                return;
            }
            Fl::wait();
        } else if (fired == dialog.board) {
            show_position(dialog);
        } else if (fired == dialog.whiteToMove || fired == dialog.blackToMove) {
            // The FEN names the side to move, so show_position has to write it anew.
            setup.whiteToMove = fired == dialog.whiteToMove;
            show_position(dialog);
        } else if (fired == dialog.clear) {
            setup.clear();
            show_position(dialog);
        } else if (fired == dialog.initial) {
            setup.initial();
            show_position(dialog);
        } else if (fired == dialog.fen) {
            read_fen_field(dialog);
        } else if (fired == dialog.ok) {
            // On failure the dialog stays open with the reason shown, and the position can be
            // corrected.
            if (start_game(dialog)) {
                dialog.window->hide();
                return;
            }
        } else if (fired == dialog.cancel || fired == dialog.window) {
            // Leaves the game as it was. The edited setup needs no reset, since the next run()
            // takes layout, position and side to move from the board again.
            dialog.window->hide();
            return;
        }
    }
}
