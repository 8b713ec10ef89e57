#include "fltk/game_files.h"

#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

#include <optional>

#include "controller/game_text.h"
#include "controller/reading_texts.h"
#include "fltk/collection_chooser.h"
#include "fltk/fl_board.h"
#include "fltk/game_exchange.h"
#include "fltk/menu.h"
#include "fltk/person_name.h"
#include "games/atomic_save.h"
#include "games/game_collection.h"
#include "games/game_file_reading.h"
#include "i18n/translate.h"
#include "record/record_text.h"

namespace {

// What the game on the board came from. With no path and no collection the
// program is as it is without files.
struct GameFile {
    std::string path;           // the file, empty for a paste or nothing
    GameCollection collection;  // when the file or paste held several games
    bool isCollection = false;
    int index = 0;            // the game's index in the collection
    bool tracked = false;     // whether unsaved moves are looked for
    std::string saved;        // the game as the file holds it
    FileStamp stamp;          // the file as it was read or last saved
    bool rulesNoted = false;  // said once that games without GameType took the other rules
};

GameFile current;

// The game as it would be written, less the date of today, which is not
// part of the moves.
std::string fingerprint() {
    return game_as_pdn(*brd, "", person_name());
}

// The fingerprint is asked for at every event; it is worked out again only
// when the game moved.
struct Cache {
    CheckersBoard::Moment moment{};
    int cursor = -1;
    std::size_t plies = 0;
    bool unsaved = false;
};
Cache cache;

std::string shown_name() {
    return printable(file_name_of(current.path));
}

void message(const std::string& text) {
    // Texts from files and the reader: never a format.
    fl_message("%s", text.c_str());
}

// Makes the loaded game the file's, as the file holds it.
void take_as_saved() {
    current.tracked = true;
    current.saved = fingerprint();
    cache.cursor = -1;
}

bool load_index(int index) {
    ReadingError error;
    LoadNote note;
    const PdnGame& game = current.collection.game(index);
    if (!brd->load_chosen_game(game, error, note)) {
        message(format_text(_("Game %d of %s: %s"), game.number,
                            current.path.empty() ? _("the pasted text") : shown_name().c_str(),
                            reading_error_text(error).c_str()));
        return false;
    }
    current.index = index;
    take_as_saved();
    // A collection of the other rules without GameType: said for its first
    // such game, not again for each one browsed.
    if (note.rulesGuessed && !current.rulesNoted) {
        current.rulesNoted = true;
        message(current.isCollection
                    ? rules_guessed_text(note) + "\n" +
                          _("The other games of this file that name no GameType are read the "
                            "same way without a word.")
                    : rules_guessed_text(note));
    }
    return true;
}

// Opens the collection's chooser, or its only game.
void open_collection(GameCollection&& collection, const std::string& path, const FileStamp& stamp) {
    const std::string title =
        path.empty() ? std::string(_("Pasted games")) : printable(file_name_of(path));
    int chosen = 0;
    if (collection.size() > 1) {
        chosen = choose_game(collection, title, 0);
        if (chosen < 0) {
            return;
        }
    }
    GameFile opened;
    opened.path = path;
    opened.isCollection = collection.size() > 1;
    opened.collection = std::move(collection);
    opened.stamp = stamp;
    std::swap(current, opened);
    if (!load_index(chosen)) {
        std::swap(current, opened);
    }
}

std::string with_extension(const std::string& path) {
    const std::string name = file_name_of(path);
    return name.find('.') == std::string::npos ? path + ".pdn" : path;
}

// The text the file gets: the game, within its collection when it has one.
// False when the game cannot stand in its place in the collection.
bool text_to_save(std::string& text) {
    const std::string game = game_as_pdn(*brd, today_as_pdn_date(), person_name());
    if (!current.isCollection) {
        text = game;
        return true;
    }
    return current.collection.replaced(current.index, game, text);
}

// Whether the file may be written over: it is the one read or saved last,
// or the person says so after hearing that another program changed it.
bool may_overwrite(const std::string& path) {
    if (path != current.path || !changed_since(path, current.stamp)) {
        return true;
    }
    return fl_choice(_("%s was changed by another program since it was opened here. Saving "
                       "replaces those changes. Save all the same?"),
                     fl_no, fl_yes, nullptr, shown_name().c_str()) == 1;
}

bool save_to(const std::string& path) {
    std::string text;
    if (!text_to_save(text)) {
        message(format_text(_("Cannot save %s: %s"), printable(path).c_str(),
                            _("the text around the game in its collection would not read back "
                              "as the same games; nothing was written")));
        return false;
    }
    if (!may_overwrite(path)) {
        return false;
    }
    // A file found in an 8-bit encoding is saved in it, so that the other
    // games of a collection keep their bytes.
    const TextEncoding encoding =
        path == current.path ? current.stamp.encoding : TextEncoding::Utf8;
    FileRefusal refusal;
    if (!save_atomically(path, utf8_to_encoding(text, encoding), refusal)) {
        message(file_refusal_text(refusal));
        return false;
    }
    if (path != current.path) {
        current.rulesNoted = false;
    }
    current.path = path;
    // What was written is what the file holds now.
    FileRefusal unread;
    std::string bytes;
    if (!read_file_bytes(path, bytes, unread, kLargestGameFile, &current.stamp)) {
        current.stamp = FileStamp();
    }
    current.stamp.encoding = encoding;
    take_as_saved();
    return true;
}

std::optional<std::string> choose_file(bool saving) {
    Fl_Native_File_Chooser chooser;
    chooser.title(saving ? _("Save game") : _("Open game"));
    chooser.type(saving ? Fl_Native_File_Chooser::BROWSE_SAVE_FILE
                        : Fl_Native_File_Chooser::BROWSE_FILE);
    const std::string filter = std::string(_("PDN games")) + "\t*.{pdn,PDN}\n" + _("Text files") +
                               "\t*.{txt,TXT}\n" + _("All files") + "\t*";
    chooser.filter(filter.c_str());
    if (saving) {
        chooser.options(Fl_Native_File_Chooser::SAVEAS_CONFIRM |
                        Fl_Native_File_Chooser::NEW_FOLDER);
        chooser.preset_file(current.path.empty() ? "game.pdn" : file_name_of(current.path).c_str());
    }
    if (chooser.show() != 0 || chooser.filename() == nullptr || *chooser.filename() == '\0') {
        return std::nullopt;
    }
    return std::string(chooser.filename());
}

void after_change() {
    brd->redraw();
    update_menus();
}

void step_game(int step) {
    if (!current.isCollection || !may_leave_game()) {
        return;
    }
    for (int index = current.index + step; index >= 0 && index < current.collection.size();
         index += step) {
        if (load_index(index)) {
            break;
        }
    }
    after_change();
}

}  // namespace

void open_game_file(const std::string& path) {
    std::string text;
    FileRefusal refusal;
    FileStamp stamp;
    if (!read_game_file(path, text, refusal, kLargestGameFile, &stamp)) {
        message(file_refusal_text(refusal));
        return;
    }
    GameCollection collection;
    ReadingError error;
    if (!collection.read(std::move(text), error)) {
        message(format_text(_("Cannot open %s: %s"), printable(path).c_str(),
                            reading_error_text(error).c_str()));
        return;
    }
    if (collection.size() == 0) {
        message(format_text(_("Cannot open %s: %s"), printable(path).c_str(),
                            _("The text holds no game.")));
        return;
    }
    open_collection(std::move(collection), path, stamp);
    after_change();
}

bool open_pasted_collection(const std::string& text) {
    GameCollection collection;
    ReadingError error;
    if (!collection.read(text, error) || collection.size() < 2) {
        return false;
    }
    open_collection(std::move(collection), "", FileStamp());
    return true;
}

void forget_game_file() {
    current = GameFile();
    cache.cursor = -1;
}

bool has_unsaved_moves() {
    if (!current.tracked || brd == nullptr) {
        return false;
    }
    const CheckersBoard::Moment now = brd->now();
    const GameRecord& record = brd->record();
    if (cache.cursor != record.cursor() || cache.plies != record.plies().size() ||
        !(cache.moment == now)) {
        cache = {now, record.cursor(), record.plies().size(), fingerprint() != current.saved};
    }
    return cache.unsaved;
}

bool may_leave_game() {
    if (!has_unsaved_moves()) {
        return true;
    }
    return fl_choice("%s", fl_no, fl_yes, nullptr,
                     _("The game has moves that are not saved. Leave it?")) == 1;
}

void update_file_menus() {
    if (brd == nullptr) {
        return;
    }
    Fl_Window* window = brd->window();
    if (window != nullptr) {
        const std::string title = current.path.empty()
                                      ? std::string(_("Checkers"))
                                      : format_text(_("%s%s - Checkers"), shown_name().c_str(),
                                                    has_unsaved_moves() ? "*" : "");
        if (window->label() == nullptr || title != window->label()) {
            window->copy_label(title.c_str());
        }
    }
}

bool next_game_offered() {
    return current.isCollection && current.index + 1 < current.collection.size();
}

bool previous_game_offered() {
    return current.isCollection && current.index > 0;
}

void cb_open(Fl_Widget*, void*) {
    if (!may_leave_game()) {
        return;
    }
    if (const auto path = choose_file(false)) {
        brd->drop_animation();
        open_game_file(*path);
    }
}

void cb_save(Fl_Widget* widget, void* data) {
    if (current.path.empty()) {
        cb_save_as(widget, data);
        return;
    }
    save_to(current.path);
    after_change();
}

void cb_save_as(Fl_Widget*, void*) {
    if (const auto path = choose_file(true)) {
        save_to(with_extension(*path));
    }
    after_change();
}

void cb_next_game(Fl_Widget*, void*) {
    step_game(1);
}

void cb_previous_game(Fl_Widget*, void*) {
    step_game(-1);
}

void cb_your_name(Fl_Widget*, void*) {
    ask_person_name();
}
