/*
 * Connects the game on the board with its file: opening, saving, stepping through a collection,
 * and the window's title. The state lives in the board's GameDocument, which holds the path, the
 * collection, the index in it and the file's stamp; the functions here read it and change it
 * through brd. Opening reads the bytes, splits them into a GameCollection, loads one game and only
 * then hands the collection to the board. Saving builds the text, asks about changes made by
 * others, writes, and takes a new stamp. Each refusal is told in a message where it arises, so
 * callers need not report it again.
 */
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
#include "fltk/message_box.h"
#include "fltk/person_name.h"
#include "games/atomic_save.h"
#include "games/game_collection.h"
#include "games/game_file_reading.h"
#include "i18n/translate.h"
#include "record/record_text.h"

namespace {

// Dereferences brd, so where the board may not exist yet the caller tests it first, as
// has_unsaved_moves does.
const GameDocument& document() {
    return brd->document();
}

std::string shown_name() {
    return printable(file_name_of(document().path()));
}

void message(const std::string& text) {
    // Texts from files and the reader: never a format.
    show_message(text);
}

// Loads game `index` of a collection read from `path` (empty for a paste);
// a refusal is told, and so is a game read by the other rules for want of a
// GameType, unless `rulesTold` says that the file has told it already.
bool load_game_of(const GameCollection& collection, const std::string& path, int index,
                  bool& rulesTold) {
    ReadingError error;
    LoadNote note;
    const PdnGame& game = collection.game(index);
    if (!brd->load_chosen_game(game, error, note)) {
        message(
            format_text(_("Game %d of %s: %s"), game.number,
                        path.empty() ? _("the pasted text") : printable(file_name_of(path)).c_str(),
                        reading_error_text(error).c_str()));
        return false;
    }
    // A collection of the other rules without GameType: said for its first
    // such game, not again for each one browsed.
    if (note.rulesGuessed && !rulesTold) {
        rulesTold = true;
        message(collection.size() > 1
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
    // A collection of one game skips the chooser and loads its game 0.
    int chosen = 0;
    if (collection.size() > 1) {
        chosen = choose_game(collection, title, 0);
        // A negative choice means that none was made; the board and its file stay untouched.
        if (chosen < 0) {
            return;
        }
    }
    bool rulesTold = false;
    if (load_game_of(collection, path, chosen, rulesTold)) {
        // Comes after the load, which still reads from the collection that is moved away here.
        // When the load is refused, the document keeps its former file.
        brd->take_file(path, std::move(collection), chosen, stamp, rulesTold);
    }
}

std::string with_extension(const std::string& path) {
    const std::string name = file_name_of(path);
    // Only the name is searched for a dot, not the folders before it: "game" becomes "game.pdn",
    // while "game.txt" stays as it is.
    return name.find('.') == std::string::npos ? path + ".pdn" : path;
}

// The text the file gets: the game, within its collection when it has one.
// False when the game cannot stand in its place in the collection.
bool text_to_save(std::string& text) {
    return brd->file_text(game_as_pdn(*brd, today_as_pdn_date(), person_name()), text);
}

// Whether the file may be written over: it is the one read or saved last,
// or the person says so after hearing that another program changed it.
bool may_overwrite(const std::string& path) {
    if (path != document().path() || !changed_since(path, document().stamp())) {
        return true;
    }
    // ask_choice gives 1 for the second button, here fl_yes; other answers count as no.
    return ask_choice(format_text(_("%s was changed by another program since it was opened here. "
                                    "Saving replaces those changes. Save all the same?"),
                                  shown_name().c_str()),
                      fl_no, fl_yes) == 1;
}

// False means that the document was not told of a save: its path and stamp stay as before. The
// text is built first, so that a game which cannot be placed in its collection is refused before
// the person is asked anything.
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
        path == document().path() ? document().stamp().encoding : TextEncoding::Utf8;
    FileRefusal refusal;
    if (!save_atomically(path, utf8_to_encoding(text, encoding), refusal)) {
        message(file_refusal_text(refusal));
        return false;
    }
    // What was written is what the file holds now.
    FileStamp stamp;
    FileRefusal unread;
    std::string bytes;
    // Read back only for the stamp that later change checks compare with. The save has already
    // succeeded, so a failure here is not reported and leaves a default stamp.
    if (!read_file_bytes(path, bytes, unread, kLargestGameFile, &stamp)) {
        stamp = FileStamp();
    }
    // Set whether or not the reading worked, so that the next save to this path picks the same
    // encoding again.
    stamp.encoding = encoding;
    brd->saved_to(path, stamp);
    return true;
}

std::optional<std::string> choose_file(bool saving) {
    Fl_Native_File_Chooser chooser;
    chooser.title(saving ? _("Save game") : _("Open game"));
    chooser.type(saving ? Fl_Native_File_Chooser::BROWSE_SAVE_FILE
                        : Fl_Native_File_Chooser::BROWSE_FILE);
    // FLTK's filter format: one line for each entry, with the label and the pattern parted by a
    // tab.
    const std::string filter = std::string(_("PDN games")) + "\t*.{pdn,PDN}\n" + _("Text files") +
                               "\t*.{txt,TXT}\n" + _("All files") + "\t*";
    chooser.filter(filter.c_str());
    if (saving) {
        chooser.options(Fl_Native_File_Chooser::SAVEAS_CONFIRM |
                        Fl_Native_File_Chooser::NEW_FOLDER);
        const std::string& path = document().path();
        chooser.preset_file(path.empty() ? "game.pdn" : file_name_of(path).c_str());
    }
    // show() gives 0 when a file was picked, 1 on cancel and -1 on an error; the last two end as
    // "no file", without a message.
    if (chooser.show() != 0 || chooser.filename() == nullptr || *chooser.filename() == '\0') {
        return std::nullopt;
    }
    // Copied, since the name belongs to the chooser, which is destroyed on return.
    return std::string(chooser.filename());
}

// Goes from game to game in the direction of step (1 or -1) until one loads. A refused game is
// told and passed over: from index 2 with step 1, a refusal of 3 leads on to 4. When none loads,
// the document's index stays as it was.
void step_game(int step) {
    if (!document().in_collection() || !may_leave_game()) {
        return;
    }
    const GameCollection& collection = document().collection();
    // A local copy is enough: load_game_of changes it only when it also returns true, and then
    // take_file_index stores it.
    bool rulesTold = document().rules_guess_told();
    for (int index = document().index() + step; index >= 0 && index < collection.size();
         index += step) {
        if (load_game_of(collection, document().path(), index, rulesTold)) {
            brd->take_file_index(index, rulesTold);
            break;
        }
    }
}

}  // namespace

// Three checks come before the board is touched: the file can be read, its text parses, and it
// holds at least one game. Failing one leaves the present game in place. The question about
// unsaved moves is the caller's task, as in cb_open.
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
}

bool open_pasted_collection(const std::string& text) {
    GameCollection collection;
    ReadingError error;
    // An unreadable text gives false without a message, because paste_received then tries it as a
    // single game and reports the error itself.
    if (!collection.read(text, error) || collection.size() < 2) {
        return false;
    }
    // The empty path marks the games as pasted: messages name "the pasted text", and Save has no
    // file to write to.
    open_collection(std::move(collection), "", FileStamp());
    return true;
}

void forget_game_file() {
    brd->forget_file();
}

bool has_unsaved_moves() {
    // The null test must come first, since document() dereferences brd.
    return brd != nullptr && document().unsaved();
}

bool may_leave_game() {
    if (!has_unsaved_moves()) {
        return true;
    }
    return ask_choice(_("The game has moves that are not saved. Leave it?"), fl_no, fl_yes) == 1;
}

void update_file_menus() {
    if (brd == nullptr) {
        return;
    }
    Fl_Window* window = brd->window();
    if (window != nullptr) {
        const std::string title = document().path().empty()
                                      ? std::string(_("Checkers"))
                                      : format_text(_("%s%s - Checkers"), shown_name().c_str(),
                                                    has_unsaved_moves() ? "*" : "");
        // Set only when it differs, as this runs after each change of the game. copy_label is
        // needed because title is a local string.
        if (window->label() == nullptr || title != window->label()) {
            window->copy_label(title.c_str());
        }
    }
}

bool next_game_offered() {
    // The index counts from 0: of three games, the first two (0 and 1) have a next one.
    return brd != nullptr && document().in_collection() &&
           document().index() + 1 < document().collection().size();
}

bool previous_game_offered() {
    return brd != nullptr && document().in_collection() && document().index() > 0;
}

void cb_open(Fl_Widget*, void*) {
    // Asked before the chooser appears, so that a no costs the person no search for a file.
    if (!may_leave_game()) {
        return;
    }
    if (const auto path = choose_file(false)) {
        brd->drop_animation();
        open_game_file(*path);
    }
}

void cb_save(Fl_Widget* widget, void* data) {
    // Covers a new game as well as pasted ones, whose path is empty.
    if (document().path().empty()) {
        cb_save_as(widget, data);
        return;
    }
    save_to(document().path());
}

void cb_save_as(Fl_Widget*, void*) {
    if (const auto path = choose_file(true)) {
        save_to(with_extension(*path));
    }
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
