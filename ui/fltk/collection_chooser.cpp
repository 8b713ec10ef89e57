/*
 * Lets the person pick one game of a collection in a modal window and gives back its index.
 * choose_game builds a Chooser on the stack, and its run fills the list and handles events until
 * the window is hidden. The filter and the column heads change what refill asks of chooser_order.
 * The resulting order_ is the one link between a line of the list and a game, so it is rebuilt
 * together with the lines. Open, a double click and cancelling all end in finish, which stores the
 * answer before it hides the window.
 */
#include "fltk/collection_chooser.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "fltk/scale.h"
#include "i18n/translate.h"

namespace {

constexpr int kColumns = static_cast<int>(kChooserColumnWidths.size());
constexpr int kMargin = 5;
constexpr int kRow = 25;
constexpr int kNumberColumn = 0;
constexpr int kMovesColumn = kColumns - 1;
// The toolkit's browser draws a column's text this far in from each side.
constexpr int kCellPadding = 3;

// Takes widths that are already scaled, so only the scroll bar's 20 is scaled here.
int list_width(const std::array<int, kColumns>& widths) {
    int width = 0;
    for (int w : widths) {
        width += w;
    }
    return width + scaled(20);  // the scroll bar
}

// The room of a column that shows numbers up to `largest`, in the list's
// font, or `least` when that is more.
int number_column_width(int largest, int least) {
    // fl_width measures in the font set last, so this must come before the measuring and match the
    // list's font.
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);  // the browser's text, as it is built below
    // Adding 0.999 before the cut rounds a fraction up: 40.2 becomes 41, so the last digit is not
    // squeezed.
    const int text = static_cast<int>(fl_width(std::to_string(largest).c_str()) + 0.999);
    // A text of 41 pixels needs 41 + 6 + 2 = 49, so a least width of 50 stands; one of 48 needs 56
    // and widens the column.
    return std::max(least, text + 2 * kCellPadding + 2);
}

// A tab or line end in a tag would break the list's columns.
std::string cell(const std::string& text) {
    // The result keeps the text's length unless it starts with '@'. Then "@." goes in front, which
    // tells the browser to print the rest as it is: "@home" is stored as "@.@home" and reads
    // "@home".
    std::string out;
    for (char c : text) {
        out += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
    }
    // '@' starts a format in the toolkit's browser.
    return out.empty() || out[0] != '@' ? out : "@." + out;
}

// Holds the collection by reference and the window by value, so it must not outlive the collection
// or the title, whose characters the window's label points to.
class Chooser {
  public:
    Chooser(const GameCollection& collection, const std::string& title)
        : collection_(collection),
          columns_(chooser_column_widths(collection.entries())),
          window_(list_width(columns_) + scaled(2 * kMargin), scaled(420), title.c_str()) {
        // Widgets made from here to window_.end() become children of the window, which deletes
        // them. The pointers kept in the members own nothing.
        filter_ = new Fl_Input(scaled(kMargin + kChooserFilterLabelRoom), scaled(kMargin),
                               scaled(200), scaled(kRow), _("Filter"));
        filter_->when(FL_WHEN_CHANGED);
        filter_->callback(on_filter, this);
        int x = scaled(kMargin);
        const char* heads[kColumns] = {
            C_("collection", "No."),  _("White"), _("Black"), _("Event"), _("Date"), _("Result"),
            C_("collection", "Moves")};
        for (int c = 0; c < kColumns; ++c) {
            auto* head =
                new Fl_Button(x, scaled(2 * kMargin + kRow), columns_[c], scaled(kRow), heads[c]);
            head->callback(on_head, this);
            head->user_data(this);
            heads_[c] = head;
            x += columns_[c];
        }
        // At 100 % the list starts at 60 and is 420 - 60 - 10 - 25 = 325 high, so it ends at 385,
        // one margin above the buttons at 390.
        const int listTop = 2 * kMargin + 2 * kRow;
        list_ = new Fl_Hold_Browser(scaled(kMargin), scaled(listTop), list_width(columns_),
                                    scaled(420 - listTop - 2 * kMargin - kRow));
        for (int c = 0; c < kColumns; ++c) {
            widths_[c] = columns_[c];
        }
        // The browser reads widths up to a zero and keeps the pointer it is given, so the array
        // has one extra element and is a member, not a local.
        widths_[kColumns] = 0;
        list_->column_widths(widths_.data());
        list_->column_char('\t');
        list_->callback(on_list, this);
        // NOT_CHANGED is needed for the double click: its second click lands on a line already
        // selected, which would otherwise cause no callback.
        list_->when(FL_WHEN_CHANGED | FL_WHEN_NOT_CHANGED);
        const int buttonTop = 420 - kMargin - kRow;
        const int button = kChooserButtonWidth;
        const int right = scaled(kMargin) + list_width(columns_);
        // At 100 % Open takes right - 210 to right - 110 and Cancel the last 100, which leaves a
        // gap of 10.
        open_ = new Fl_Return_Button(right - scaled(2 * button + 10), scaled(buttonTop),
                                     scaled(button), scaled(kRow), _("Open"));
        open_->callback(on_open, this);
        auto* cancel = new Fl_Button(right - scaled(button), scaled(buttonTop), scaled(button),
                                     scaled(kRow), fl_cancel);
        cancel->callback(on_cancel, this);
        window_.end();
        window_.set_modal();
        // Closing the window itself counts as cancelling, so run returns -1 then too.
        window_.callback(on_cancel, this);
    }

    int run(int current) {
        refill(current);
        window_.show();
        while (window_.shown()) {
            Fl::wait();
        }
        return chosen_;
    }

  private:
    // `keep` is an index in the collection, not a line, so the same game stays selected wherever
    // the new order puts it; -1 matches no game.
    void refill(int keep) {
        order_ = chooser_order(collection_.entries(), filter_->value(), column_, descending_);
        list_->clear();
        for (int index : order_) {
            const CollectionEntry& e = collection_.entries()[static_cast<std::size_t>(index)];
            const std::string line = std::to_string(e.number) + "\t" + cell(e.white) + "\t" +
                                     cell(e.black) + "\t" + cell(e.event) + "\t" + cell(e.date) +
                                     "\t" + cell(e.error.empty() ? e.result : "?") + "\t" +
                                     std::to_string(e.moves);
            list_->add(line.c_str());
            if (index == keep) {
                // The line just added is the last one, so the list's size is its number (lines
                // count from 1).
                list_->select(list_->size());
                list_->middleline(list_->size());
            }
        }
        // When the kept game is filtered out, the first line is selected, so Open still has a
        // game. An empty list keeps no selection.
        if (list_->value() == 0 && list_->size() > 0) {
            list_->select(1);
        }
    }

    int selected_index() const {
        const int line = list_->value();
        return line >= 1 && line <= static_cast<int>(order_.size())
                   ? order_[static_cast<std::size_t>(line - 1)]
                   : -1;
    }

    void finish(int chosen) {
        chosen_ = chosen;
        window_.hide();
    }

    static void on_filter(Fl_Widget*, void* self) {
        auto* chooser = static_cast<Chooser*>(self);
        // The argument is worked out before refill replaces order_; afterwards the old line number
        // would point to another game.
        chooser->refill(chooser->selected_index());
    }
    static void on_head(Fl_Widget* head, void* self) {
        auto* chooser = static_cast<Chooser*>(self);
        for (int c = 0; c < kColumns; ++c) {
            if (chooser->heads_[c] == head) {
                // The head's place is used as the enumerator's value, so CollectionColumn must
                // keep the order of the columns.
                const auto column = static_cast<CollectionColumn>(c);
                // Must run before column_ changes, as it compares with the old column. A second
                // click on Date turns the order round; a first click on another head starts
                // ascending.
                chooser->descending_ = chooser->column_ == column && !chooser->descending_;
                chooser->column_ = column;
            }
        }
        chooser->refill(chooser->selected_index());
    }
    static void on_list(Fl_Widget*, void* self) {
        auto* chooser = static_cast<Chooser*>(self);
        if (Fl::event_clicks() > 0 && chooser->selected_index() >= 0) {
            chooser->finish(chooser->selected_index());
        }
    }
    static void on_open(Fl_Widget*, void* self) {
        auto* chooser = static_cast<Chooser*>(self);
        if (chooser->selected_index() >= 0) {
            chooser->finish(chooser->selected_index());
        }
    }
    static void on_cancel(Fl_Widget*, void* self) { static_cast<Chooser*>(self)->finish(-1); }

    const GameCollection& collection_;
    // Must stay declared before window_: members are built in this order, and the window's width
    // is computed from these.
    std::array<int, kColumns> columns_;
    Fl_Double_Window window_;
    Fl_Input* filter_ = nullptr;
    Fl_Hold_Browser* list_ = nullptr;
    Fl_Return_Button* open_ = nullptr;
    std::array<Fl_Button*, kColumns> heads_{};
    std::array<int, kColumns + 1> widths_{};
    std::vector<int> order_;
    CollectionColumn column_ = CollectionColumn::Number;
    bool descending_ = false;
    int chosen_ = -1;
};

}  // namespace

std::array<const char*, 7> chooser_column_heads() {
    return {C_("collection", "No."),  _("White"), _("Black"), _("Event"), _("Date"), _("Result"),
            C_("collection", "Moves")};
}

std::array<int, 7> chooser_column_widths(const std::vector<CollectionEntry>& entries) {
    std::array<int, kColumns> widths{};
    for (int c = 0; c < kColumns; ++c) {
        widths[c] = scaled(kChooserColumnWidths[c]);
    }
    // Starting from 0 lets an empty collection through: both number columns then measure "0" and
    // do not fall below their scaled widths.
    int largestNumber = 0;
    int mostMoves = 0;
    for (const CollectionEntry& entry : entries) {
        largestNumber = std::max(largestNumber, entry.number);
        mostMoves = std::max(mostMoves, entry.moves);
    }
    widths[kNumberColumn] = number_column_width(largestNumber, widths[kNumberColumn]);
    widths[kMovesColumn] = number_column_width(mostMoves, widths[kMovesColumn]);
    return widths;
}

int choose_game(const GameCollection& collection, const std::string& title, int current) {
    Chooser chooser(collection, title);
    return chooser.run(current);
}
