#!/usr/bin/env python3
"""Game files in a real window: a file opened from the command line and
through the Open dialog, a game chosen from a collection, Next game, a move
saved and read back, and a Cyrillic name entered and written. Each scenario
runs in an X server of its own, as in test_gui.py.

    test_files.py --program PATH --pieces DIR [--shots DIR] SCENARIO
"""

import os
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # keeps the source tree free of caches

from board_view import INITIAL
from test_gui import run_scenarios
from test_record import clip_out
from x_server import wait_for

# Squares as the board view counts them: 0 is b8, 31 is g1.
C3, D4, F6, G5, B2, E3, F4, B4 = 21, 17, 10, 15, 24, 22, 18, 16

ONE_GAME = ('[Event "Кубок города"]\n[Date "1990.01.02"]\n[White "Иванов"]\n'
            '[Black "Петров"]\n[Round "3"]\n[Result "*"]\n[GameType "25"]\n\n'
            '1. c3-d4 {начало} f6-g5 *\n')

COLLECTION = ('[Event "A"]\n[White "Adams"]\n[GameType "25"]\n\n1. c3-d4 *\n\n'
              '[Event "B"]\n[White "Brown"]\n[GameType "25"]\n\n1. c3-b4 *\n\n'
              '[Event "C"]\n[White "Сидоров"]\n[GameType "25"]\n\n1. e3-f4 *\n')


def write(t, name, data):
    path = os.path.join(t.s.workdir, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


def title(t, window):
    value = t.s.prop(window, "_NET_WM_NAME")
    found = re.search(r'= "(.*)"$', value)
    return found.group(1) if found else value


def wait_title(t, window, wanted):
    wait_for("the title %r (%r)" % (wanted, title(t, window)), lambda: title(t, window) == wanted)
    t.check(True, "the window's title reads %r" % wanted)


def use_toolkit_chooser(t):
    """The toolkit's native chooser is GTK's where GTK is installed, else the
    toolkit's own; the toolkit's option, set in the test's home, takes its
    own chooser, the same on every machine."""
    folder = os.path.join(t.s.home, ".fltk", "fltk.org")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "fltk.prefs"), "w") as f:
        f.write("; FLTK preferences file format 1.0\n[.]\n\n[./options]\n\nFNFCUsesGTK:0\n")


def type_path(t, chooser, path):
    """Types a file's name into the file name field of the toolkit's chooser,
    which opens in the program's working directory, and opens it. (A '/'
    typed there moves the chooser to that folder at once.)"""
    t.s.tool("xdotool", "windowfocus", "--sync", str(chooser))
    t.s.tool("xdotool", "key", "End", "shift+Home", "BackSpace")
    t.s.tool("xdotool", "type", "--delay", "20", os.path.basename(path))
    time.sleep(0.3)
    t.shot(chooser, "path typed")
    t.s.tool("xdotool", "key", "Return")


def after_first_moves(p):
    return p[C3] == "." and p[D4] == "w" and p[F6] == "." and p[G5] == "b"


def start_with(t, args, main_title):
    t.main = t.s.start_game(args=args, title=main_title)
    return t.main


def open_from_command_line(t):
    """A Windows-1251 file named in Cyrillic opens from the command line."""
    path = write(t, "партия.pdn", ONE_GAME.encode("cp1251"))
    main = start_with(t, [path], " - Checkers$")
    t.wait_board("the game's two moves on the board", lambda p, sel: after_first_moves(p))
    wait_title(t, main, "партия.pdn - Checkers")
    # The tags were read in their encoding: Copy game writes them in UTF-8.
    t.s.key(main, "ctrl+c")
    pdn = wait_for("the game on the clipboard",
                   lambda: (lambda text: text if "Иванов" in text else None)(
                       clip_out(t.s, "clipboard")))
    t.check('[Event "Кубок города"]' in pdn and '[Round "3"]' in pdn and "{начало}" in pdn,
            "the tags and the comment of the file are kept")


def name_after_end_of_options(t):
    """After "--" a name that starts with a dash is the file to open, not an
    option for the toolkit."""
    write(t, "-game.pdn", ONE_GAME.encode())
    main = t.main = t.s.start_game(args=["--", "-game.pdn"], title=" - Checkers$",
                                   cwd=t.s.workdir)
    t.wait_board("the game's two moves on the board", lambda p, sel: after_first_moves(p))
    wait_title(t, main, "-game.pdn - Checkers")
    t.check("-geometry" not in t.s.game_output(),
            "no list of the toolkit's options: " + t.s.game_output())


def open_through_dialog(t):
    """Ctrl+O opens the file chooser; the path typed and Enter open the file."""
    path = write(t, "game.pdn", ONE_GAME.encode())
    use_toolkit_chooser(t)
    main = t.main = t.s.start_game(cwd=t.s.workdir)
    t.wait_board("the board to be drawn", lambda p, sel: "?" not in p)
    known = set(t.s.visible_windows())
    t.s.key(main, "ctrl+o")
    chooser = t.new_window(known, "the Open dialog", lambda w: not t.s.is_popup(w))
    type_path(t, chooser, path)
    t.wait_board("the game opened through the dialog", lambda p, sel: after_first_moves(p))
    wait_title(t, main, "game.pdn - Checkers")


def choose_from_collection(t):
    """A collection opens its chooser; a double click opens a game, Ctrl+Page
    Down the next one, the filter narrows the list."""
    path = write(t, "games.pdn", COLLECTION.encode())
    use_toolkit_chooser(t)
    main = t.s.start_game(args=[path], cwd=t.s.workdir)
    chooser = wait_for("the chooser", lambda: t.s.find_window("^games.pdn$"))
    t.shot(chooser, "chooser")
    # The second line of the list (the list starts 60 pixels down).
    t.s.tool("xdotool", "mousemove", "--window", str(chooser), "120", "95", "click",
             "--repeat", "2", "--delay", "80", "1")
    t.main = main
    t.wait_board("game 2 (c3-b4) on the board", lambda p, sel: p[B4] == "w" and p[C3] == ".")
    wait_title(t, main, "games.pdn - Checkers")
    t.s.key(main, "ctrl+Next")
    t.wait_board("Next game shows game 3 (e3-f4)",
                 lambda p, sel: p[F4] == "w" and p[E3] == "." and p[C3] == "w")
    t.s.key(main, "ctrl+Prior")
    t.wait_board("Previous game shows game 2 again", lambda p, sel: p[B4] == "w")

    # Open again: the filter keeps the Cyrillic name's game only; Enter opens it.
    known = set(t.s.visible_windows())
    t.s.key(main, "ctrl+o")
    dialog = t.new_window(known, "the Open dialog", lambda w: not t.s.is_popup(w))
    type_path(t, dialog, path)
    chooser = wait_for("the chooser again", lambda: t.s.find_window("^games.pdn$"))
    t.s.tool("xdotool", "windowfocus", "--sync", str(chooser))
    t.s.tool("xdotool", "type", "--delay", "50", "Сидоров")
    t.shot(chooser, "filtered")
    t.s.tool("xdotool", "key", "Return")
    t.wait_board("the filtered game (e3-f4) opened", lambda p, sel: p[F4] == "w" and p[E3] == ".")


def save_and_read_back(t):
    """A move played on an opened game marks the title; Ctrl+S saves it, and
    the saved file opens with the move and every tag."""
    path = write(t, "saved.pdn", ONE_GAME.encode())
    main = start_with(t, [path], "saved.pdn - Checkers")
    t.wait_board("the game on the board", lambda p, sel: after_first_moves(p))
    t.select(B2)
    t.click_square(C3)
    t.wait_board("b2-c3 played", lambda p, sel: p[C3] == "w" and p[B2] == ".")
    wait_title(t, main, "saved.pdn* - Checkers")
    # Leaving the unsaved move asks; No keeps the game.
    known = set(t.s.visible_windows())
    t.s.key(main, "alt+n")
    question = t.new_window(known, "the question before New", lambda w: not t.s.is_popup(w))
    t.s.key(question, "Escape")  # the shortcut of "No"
    t.wait_gone(question, "No closes the question")
    t.wait_board("the game stays after No", lambda p, sel: p[C3] == "w" and p[B2] == ".")
    wait_title(t, main, "saved.pdn* - Checkers")
    t.s.key(main, "ctrl+s")
    wait_title(t, main, "saved.pdn - Checkers")
    with open(path, encoding="utf-8") as f:
        saved = f.read()
    t.check("1. c3-d4 {начало} f6-g5 2. b2-c3" in saved, "the file holds the moves: " + saved)
    t.check(all(tag in saved for tag in ('[White "Иванов"]', '[Round "3"]',
                                          '[Event "Кубок города"]')),
            "the file keeps the tags")
    t.check([n for n in os.listdir(t.s.workdir) if n.startswith(".saved")] == [],
            "no temporary file is left")
    t.s.stop_game()
    start_with(t, [path], "saved.pdn - Checkers")
    t.wait_board("the saved game read back", lambda p, sel: p[C3] == "w" and p[D4] == "w")


def no_new_window(t, known, what, seconds=1.5):
    """Checks that no window of the program beyond known appears for a while."""
    time.sleep(seconds)
    fresh = [w for w in t.s.visible_windows() if w not in known and not t.s.is_popup(w)]
    t.check(fresh == [], what)


def others_changes_asked_about(t):
    """Ctrl+S on a file that another program changed since it was opened
    asks first: No keeps that program's text, Yes saves over it. A file
    nobody may write is refused with a message and kept as it is."""
    path = write(t, "shared.pdn", ONE_GAME.encode())
    main = start_with(t, [path], "shared.pdn - Checkers")
    t.wait_board("the game on the board", lambda p, sel: after_first_moves(p))
    t.select(B2)
    t.click_square(C3)
    t.wait_board("b2-c3 played", lambda p, sel: p[C3] == "w" and p[B2] == ".")
    theirs = ONE_GAME.replace("{начало}", "{their note}").encode()
    write(t, "shared.pdn", theirs)
    question = t.open_dialog(lambda: t.s.key(main, "ctrl+s"), "the question before saving")
    t.s.key(question, "Escape")  # "No"
    t.wait_gone(question, "No closes the question")
    with open(path, "rb") as f:
        t.check(f.read() == theirs, "No keeps the other program's text")
    question = t.open_dialog(lambda: t.s.key(main, "ctrl+s"), "the question again")
    t.s.key(question, "Return")  # "Yes"
    t.wait_gone(question, "Yes closes the question")
    wait_title(t, main, "shared.pdn - Checkers")
    with open(path, encoding="utf-8") as f:
        t.check("2. b2-c3" in f.read(), "Yes saves the game over it")
    # Saved here, the file is this program's again: no question.
    known = set(t.s.visible_windows())
    t.s.key(main, "ctrl+s")
    no_new_window(t, known, "a file saved here is saved without a question")

    os.chmod(path, 0o444)
    with open(path, "rb") as f:
        before = f.read()
    box = t.open_dialog(lambda: t.s.key(main, "ctrl+s"), "the refusal of a read-only file")
    t.shot(box, "read-only refused")
    t.s.key(box, "Return")
    t.wait_gone(box, "the refusal closes")
    with open(path, "rb") as f:
        t.check(f.read() == before, "the read-only file is kept as it was")


# English games without GameType (11-15 is no Russian move), and between
# them a Russian game that names its rules, which makes them current again.
UNTYPED_ENGLISH = ('[Event "A"]\n\n1. 11-15 23-19 *\n\n'
                   '[Event "B"]\n[GameType "25"]\n\n1. c3-d4 *\n\n'
                   '[Event "C"]\n\n1. 11-15 23-19 2. 9-13 22-18 *\n')


def untyped_collection_said_once(t):
    """A collection of English games without GameType, opened under Russian
    rules, says once that its games are read by English rules, not again for
    each game browsed (here after a Russian game between them)."""
    path = write(t, "english.pdn", UNTYPED_ENGLISH.encode())
    main = t.s.start_game(args=[path], cwd=t.s.workdir)
    chooser = wait_for("the chooser", lambda: t.s.find_window("^english.pdn$"))
    known = set(t.s.visible_windows())
    t.s.tool("xdotool", "windowfocus", "--sync", str(chooser))
    t.s.tool("xdotool", "key", "Return")
    t.main = main
    note = t.new_window(known, "the note on the rules", lambda w: not t.s.is_popup(w))
    t.shot(note, "note")
    t.s.key(note, "Return")
    t.wait_gone(note, "the note closes")
    first = t.wait_board("game 1 on the board", lambda p, sel: p != INITIAL and "?" not in p)
    known = set(t.s.visible_windows())
    t.s.key(main, "ctrl+Next")
    second = t.wait_board("Next game shows game 2", lambda p, sel: p != first and p != INITIAL)
    no_new_window(t, known, "no note for the second game")
    t.s.key(main, "ctrl+Next")
    t.wait_board("Next game shows game 3", lambda p, sel: p != second and p != first)
    no_new_window(t, known, "no note for the third game")


def collection_saved_in_place(t):
    """A game of a Windows-1251 collection with CR LF line ends, saved after a
    move, leaves the other games byte for byte as they were (dashes and
    no-break spaces included) and takes the file's encoding and line ends;
    saving again does not make the file grow."""
    first = ('[Event "Кубок \u2014 финал"]\r\n[White "Иванов\u00a0И."]\r\n'
             '[GameType "25"]\r\n\r\n1. c3-d4 {начало \u2014 дебют} f6-g5 *\r\n\r\n')
    second = '[Event "Второй"]\r\n[GameType "25"]\r\n\r\n1. c3-b4 *\r\n\r\n'
    third = '[Event "Тур \u2013 2"]\r\n[GameType "25"]\r\n\r\n1. e3-f4 *\r\n'
    head, tail = first.encode("cp1251"), third.encode("cp1251")
    path = write(t, "cup.pdn", head + second.encode("cp1251") + tail)
    use_toolkit_chooser(t)
    main = t.s.start_game(args=[path], cwd=t.s.workdir)
    chooser = wait_for("the chooser", lambda: t.s.find_window("^cup.pdn$"))
    t.s.tool("xdotool", "mousemove", "--window", str(chooser), "120", "95", "click",
             "--repeat", "2", "--delay", "80", "1")
    t.main = main
    t.wait_board("game 2 (c3-b4) on the board", lambda p, sel: p[B4] == "w" and p[C3] == ".")
    t.select(F6)
    t.click_square(G5)
    t.wait_board("f6-g5 played", lambda p, sel: p[G5] == "b" and p[F6] == ".")
    wait_title(t, main, "cup.pdn* - Checkers")
    t.s.key(main, "ctrl+s")
    wait_title(t, main, "cup.pdn - Checkers")
    with open(path, "rb") as f:
        once = f.read()
    t.check(once.startswith(head) and once.endswith(tail),
            "the other games keep every byte: %r" % once)
    saved = once[len(head):len(once) - len(tail)]
    t.check(b"f6-g5" in saved and saved.count(b"\n") == saved.count(b"\r\n"),
            "the saved game has the move and the file's line ends: %r" % saved)
    t.check("Второй".encode("cp1251") in saved, "the saved game is in the file's encoding")
    t.s.key(main, "ctrl+s")
    time.sleep(1)
    with open(path, "rb") as f:
        t.check(f.read() == once, "saving again leaves the file as it was")


def special_file_refused(t):
    """A FIFO named on the command line is refused at once with a message
    naming it (opening it would wait for a writer for ever); the program
    then plays as without a file."""
    fifo = os.path.join(t.s.workdir, "pipe.pdn")
    os.mkfifo(fifo)
    main = t.main = t.s.start_game(args=[fifo], cwd=t.s.workdir)
    box = t.new_window({main}, "the refusal", lambda w: not t.s.is_popup(w))
    t.shot(box, "refusal")
    t.s.key(box, "Return")
    t.wait_gone(box, "the refusal closes")
    t.wait_board("the initial position", lambda p, sel: p == INITIAL)
    wait_title(t, main, "Checkers")


def cyrillic_name(t):
    """The name typed in Cyrillic goes into the games played here."""
    main = t.start()
    known = set(t.s.visible_windows())
    t.game_menu("Your name...")
    dialog = t.new_window(known, "the name dialog", lambda w: not t.s.is_popup(w))
    t.s.tool("xdotool", "windowfocus", "--sync", str(dialog))
    t.s.tool("xdotool", "key", "ctrl+a", "BackSpace")
    t.s.tool("xdotool", "type", "--delay", "50", "Анна Смирнова")
    t.shot(dialog, "name")
    t.s.tool("xdotool", "key", "Return")
    t.wait_gone(dialog, "the name dialog closes")
    t.s.key(main, "alt+n")
    t.wait_game_started()
    t.select(E3)
    t.click_square(F4)
    t.wait_board("e3-f4 played", lambda p, sel: p[F4] == "w")
    t.s.key(main, "ctrl+c")
    pdn = wait_for("the game on the clipboard",
                   lambda: (lambda text: text if "GameType" in text else None)(
                       clip_out(t.s, "clipboard")))
    t.check('[White "Анна Смирнова"]' in pdn, "the person's Cyrillic name is White: " + pdn)


if __name__ == "__main__":
    sys.exit(run_scenarios({
        "open_from_command_line": open_from_command_line,
        "name_after_end_of_options": name_after_end_of_options,
        "open_through_dialog": open_through_dialog,
        "choose_from_collection": choose_from_collection,
        "save_and_read_back": save_and_read_back,
        "cyrillic_name": cyrillic_name,
        "others_changes_asked_about": others_changes_asked_about,
        "untyped_collection_said_once": untyped_collection_said_once,
        "special_file_refused": special_file_refused,
        "collection_saved_in_place": collection_saved_in_place,
    }, __doc__.splitlines()[0]))
