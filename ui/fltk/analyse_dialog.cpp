/*
 * Lets the user analyse the current game from a modal dialog, with the work done by one shared
 * GameAnalyser. Opening the dialog only resets the progress bar; start launches the analysis and a
 * repeating timeout, and poll updates the bar until the work has finished. It then closes the
 * dialog and hands the result to the board, the mistakes window and the move list. The game number
 * and revision passed at the start tie the result to the game it was made from.
 */
#include "fltk/analyse_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Return_Button.H>

#include <string>

#include "controller/game_analyser.h"
#include "fltk/fl_board.h"
#include "fltk/main_window.h"
#include "fltk/menu.h"
#include "fltk/message_box.h"
#include "fltk/mistakes_window.h"
#include "fltk/move_list_window.h"
#include "i18n/translate.h"

namespace {

constexpr double kPollSeconds = 0.1;

// The widgets are built on first use and then kept: closing hides the dialog, so the time chosen
// is still there when it opens again.
Fl_Double_Window* dialog = nullptr;
Fl_Choice* ch_time = nullptr;
Fl_Progress* progress = nullptr;
Fl_Return_Button* bt_analyse = nullptr;
Fl_Button* bt_cancel = nullptr;
// FLTK's label() keeps the pointer and does not copy the text, so the string has to outlive the
// call that sets it.
std::string progressText;

GameAnalyser& analyser() {
    static GameAnalyser running;
    return running;
}

int chosen_time_ms() {
    const int index = ch_time->value();
    constexpr int count = sizeof GameAnalyser::kTimeChoices / sizeof GameAnalyser::kTimeChoices[0];
    // The choice gives -1 when nothing is selected, which falls back to the default time.
    return index >= 0 && index < count ? GameAnalyser::kTimeChoices[index]
                                       : GameAnalyser::kDefaultTimeMs;
}

void show_progress(int done, int total) {
    // The maximum is at least 1, so that a total of 0 does not leave the bar with an empty range.
    progress->maximum(static_cast<float>(total > 0 ? total : 1));
    progress->value(static_cast<float>(done));
    progressText = format_text(_("Move %d of %d"), done, total);
    progress->label(progressText.c_str());
}

void poll(void*);

void close_dialog() {
    // Each way of closing passes through here, so no timeout is left pending and the controls that
    // start disabled work again next time.
    Fl::remove_timeout(poll);
    dialog->hide();
    ch_time->activate();
    bt_analyse->activate();
}

void poll(void*) {
    GameAnalyser& running = analyser();
    if (!running.running()) {
        return;
    }
    show_progress(running.done(), running.total());
    if (!running.finished()) {
        // The timeout fires once, so it is set again for as long as the analysis runs; returning
        // without this ends the polling.
        Fl::repeat_timeout(kPollSeconds, poll);
        return;
    }
    analysis::GameAnalysis result;
    const bool complete = running.take(result);
    close_dialog();
    if (!complete || brd == nullptr) {
        return;
    }
    // The numbers are those the analysis started with. When the board refuses the result, nothing
    // further is updated.
    if (!brd->annotate(result, running.game_number(), running.revision())) {
        show_message(_("The game changed during the analysis: its marks were not kept."));
        return;
    }
    // Here the numbers are read from the document again, after annotate, and are not the ones the
    // analysis started with.
    take_analysis(result, brd->document().game_number(), brd->document().revision(),
                  chosen_time_ms());
    if (MainWindow* window = main_window()) {
        window->menus_stale();
        update_menus();
    }
    show_move_list(*brd, brd->window());
}

void cancel() {
    Fl::remove_timeout(poll);
    analyser().cancel();
    close_dialog();
}

void start(Fl_Widget*, void*) {
    if (brd == nullptr) {
        return;
    }
    // The time and the Analyse button stay disabled during the run, so a second analysis cannot be
    // started over the first.
    ch_time->deactivate();
    bt_analyse->deactivate();
    analyser().start(brd->record(), chosen_time_ms(), brd->document().game_number(),
                     brd->document().revision());
    show_progress(0, analyser().total());
    Fl::add_timeout(kPollSeconds, poll);
}

std::string seconds_label(int ms) {
    // Whole seconds are shown without decimals: 2000 ms gives "2 s", while 500 ms gives "0.5 s".
    return ms % 1000 == 0 ? format_text(_("%d s"), ms / 1000)
                          : format_text(_("%.2g s"), ms / 1000.0);
}

void build() {
    dialog = new Fl_Double_Window(280, 105, _("Analyse game"));
    ch_time = new Fl_Choice(kAnalyseLabelRoom, 10, 150, 25, _("Time a move:"));
    for (int ms : GameAnalyser::kTimeChoices) {
        // '/' would open a submenu in the choice's labels.
        ch_time->add(seconds_label(ms).c_str());
        if (ms == GameAnalyser::kDefaultTimeMs) {
            // size() counts the menu's closing empty item too, so the entry just added is at
            // size() - 2: after the third add, size() is 4 and the index is 2.
            ch_time->value(ch_time->size() - 2);
        }
    }
    progress = new Fl_Progress(10, 42, 260, 22);
    progress->selection_color(fl_rgb_color(80, 140, 220));
    bt_analyse = new Fl_Return_Button(70, 72, kAnalyseButtonWidth, 25, _("Analyse"));
    bt_analyse->callback(start);
    bt_cancel = new Fl_Button(180, 72, kAnalyseCancelWidth, 25, _("Cancel"));
    bt_cancel->callback([](Fl_Widget*, void*) { cancel(); });
    dialog->callback([](Fl_Widget*, void*) { cancel(); });
    dialog->end();
    dialog->set_modal();
}

}  // namespace

void cb_analyse_game(Fl_Widget*, void*) {
    if (brd == nullptr || !brd->game_started() || brd->record().cursor() == 0) {
        show_message(_("The game has no moves to analyse."));
        return;
    }
    if (dialog == nullptr) {
        build();
    }
    progress->maximum(1);
    progress->value(0);
    progress->label("");
    if (Fl_Window* main = brd->window()) {
        // Centres the dialog across the main window: with that window at x 100 and 410 wide, the
        // 280 wide dialog goes to 100 + 65 = 165.
        dialog->position(main->x() + (main->w() - dialog->w()) / 2, main->y() + 120);
    }
    dialog->show();
}
