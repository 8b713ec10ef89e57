#!/usr/bin/env python3
"""The game in a real window: a handful of scenarios, each in an X server of
its own, driven with the mouse and the keyboard and checked from pictures of
the windows and from their properties.

    test_gui.py --program PATH --pieces DIR [--shots DIR] SCENARIO
"""

import argparse
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keeps the source tree free of caches

from board_view import (BLUE, DARK, INITIAL, STRIP, BOARD_X, BOARD_Y, BoardView,
                        game_over_line_drawn, square_centre, square_origin, status_line_drawn)
from x_server import (DEFAULT_SCREEN, DEFAULT_TIMEOUT, Failure, XSession, require_tools,
                      wait_for)

GAME_MENU_X = 20  # the "Game" title in the menu bar
GAME_ITEMS = ["New", "New 2 player", "Open...", "Save", "Save as...", "Next game",
              "Previous game", "Undo", "Redo", "Hint", "Analyse game", "Your mistakes",
              "Copy game", "Copy position", "Paste game", "Set up position", "Play from here",
              "Play on", "Problems", "Settings", "Threads (Grandmaster, Champion)",
              "Your name...", "Exit"]
VIEW_MENU_X = 84  # the "View" title
VIEW_ITEMS = ["Move list", "Analysis", "Analysis lines", "Last move", "Square names",
              "Animate moves", "Size", "Flip board", "Start of game", "Previous move", "Next move",
              "Current position"]
HELP_MENU_X = 134  # the "Help" title, after "View"
HELP_ITEMS = ["Rules", "About"]

# The settings dialog's controls, in the dialog's own coordinates.
RULES_CHOICE = (100, 17)
HUMAN_FIRST_BOX = (15, 77)
OK_BUTTON = (165, 107)


class Scenario:
    def __init__(self, session, view, shots, name):
        self.s = session
        self.view = view
        self.shots = shots
        self.name = name
        self.main = None
        self.checks = 0

    # --- checks and pictures ------------------------------------------------

    def check(self, condition, what):
        if not condition:
            raise Failure(what)
        self.checks += 1
        print("ok - %s" % what)

    def shot(self, window, label, drawn=lambda img: True):
        """Saves a picture of a window once drawn(picture) holds."""
        def drawn_picture():
            img = self.s.screenshot(window)
            return img if drawn(img) else None

        img = wait_for("a picture of " + label, drawn_picture)
        if self.shots:
            img.save_png(os.path.join(self.shots, "%s-%s.png" % (self.name, label)))
        return img

    def board(self):
        img = self.s.screenshot(self.main)
        return self.view.read(img), img

    def wait_board(self, what, predicate, timeout=DEFAULT_TIMEOUT):
        """Waits until the board read from the window satisfies predicate(pieces,
        selected); returns the pieces."""
        last = {}

        def probe():
            (pieces, selected), img = self.board()
            last.update(pieces=pieces, selected=selected, img=img)
            return predicate(pieces, selected)

        try:
            wait_for(what, probe, timeout)
        except Failure:
            detail = "board %s, selected %s" % (last.get("pieces"), last.get("selected"))
            unknown = [i for i, c in enumerate(last.get("pieces", "")) if c == "?"]
            if unknown:
                detail += "; unreadable squares %s, closest %s" % (
                    unknown, [self.view.closest(last["img"], i) for i in unknown[:3]])
            raise Failure("timed out waiting for %s (%s)" % (what, detail))
        self.check(True, what)
        return last["pieces"]

    # --- the program's windows ----------------------------------------------

    def start(self):
        self.main = self.s.start_game()
        # Mapped is not yet painted.
        self.wait_board("the board to be drawn", lambda p, sel: "?" not in p)
        return self.main

    def click_square(self, square):
        self.s.click(self.main, *square_centre(square))

    def select(self, square):
        """Clicks a square until it shows selected. The board refuses a click
        that comes while it is still busy with the one before (it lets the
        toolkit paint a move before it returns), so a refused click is sent
        again; clicking the selected square again changes nothing."""
        for _ in range(3):
            self.click_square(square)
            try:
                wait_for("square %d to be selected" % square,
                         lambda: self.board()[0][1] == square, timeout=5)
                return
            except Failure:
                pass
        raise Failure("square %d does not get selected" % square)

    def new_window(self, known, what, accept):
        """Waits for a window of the program that is not among known and that
        accept takes; the tallest, when several appear at once."""
        def height_if_accepted(window):
            try:
                return self.s.geometry(window)[3] if accept(window) else None
            except Failure:  # gone again meanwhile
                return None

        def probe():
            fresh = [(height_if_accepted(w), w) for w in self.s.visible_windows()
                     if w not in known]
            fresh = [(h, w) for h, w in fresh if h is not None]
            return max(fresh)[1] if fresh else None
        return wait_for(what, probe)

    def wait_gone(self, window, what):
        wait_for(what, lambda: window not in self.s.visible_windows())
        self.check(True, what)

    def open_popup(self, opener, point, count, what):
        """Clicks point in window opener and returns the popup menu of count
        entries that opens, with a function giving the point of an entry."""
        known = set(self.s.visible_windows())
        self.s.click(opener, *point)
        popup = self.new_window(known, what, lambda w: self.s.is_menu_of(w, count))
        return popup, self.s.entry_points(popup, count)

    def choose_from_popup(self, opener, point, index, count, what):
        """Clicks point in window opener, then item index of the popup menu
        that opens."""
        popup, entry_at = self.open_popup(opener, point, count, "the menu of " + what)
        self.s.click(popup, *entry_at(index))

    def game_menu(self, item):
        self.choose_from_popup(self.main, (GAME_MENU_X, 12), GAME_ITEMS.index(item),
                               len(GAME_ITEMS), "Game")

    def help_menu(self, item):
        self.choose_from_popup(self.main, (HELP_MENU_X, 12), HELP_ITEMS.index(item),
                               len(HELP_ITEMS), "Help")

    def wait_game_started(self):
        wait_for("the game-over line to go", lambda: not game_over_line_drawn(self.board()[1]))
        self.check(True, "a game is in progress: the game-over line is gone")

    def open_dialog(self, opener, what):
        """Runs opener and returns the modal window that it opens."""
        known = set(self.s.visible_windows())
        opener()
        # A menu's popup may still be up for a moment after its item was chosen;
        # the dialog is the window that declares itself the main window's.
        owner = "window id # 0x%x" % self.main
        dialog = self.new_window(known, what,
                                 lambda w: owner in self.s.prop(w, "WM_TRANSIENT_FOR"))
        self.check(True, "%s belongs to the main window" % what)
        self.check(not self.s.is_popup(dialog) and
                   "_NET_WM_STATE_MODAL" in self.s.prop(dialog, "_NET_WM_STATE"),
                   "%s is a modal window" % what)
        return dialog


def has_text(img):
    """Whether black text has been drawn into a picture of a dialog."""
    black = bytes(3)
    return any(img.data[i:i + 3] == black for i in range(0, len(img.data), 3))


# --- the scenarios -----------------------------------------------------------


def startup(t):
    """The window, the drawing of the initial position, and selection."""
    main = t.start()
    s = t.s
    t.check(s.prop(main, "WM_NAME") == 'WM_NAME(STRING) = "Checkers"', 'the title is "Checkers"')
    t.check(s.prop(main, "WM_CLASS") == 'WM_CLASS(STRING) = "checkers", "Checkers"',
            'the window class is "checkers", as the desktop entry\'s StartupWMClass says')
    icon = s.prop(main, "_NET_WM_ICON")
    t.check(all("Icon (%d x %d)" % (n, n) in icon for n in (16, 32, 48, 64)),
            "the window carries the program's icon at 16, 32, 48 and 64 pixels")
    _, _, width, height = s.geometry(main)
    t.check((width, height) == (410, 480), "the window is 410 x 480 (%d x %d)" % (width, height))
    hints = s.prop(main, "WM_NORMAL_HINTS")
    t.check("minimum size: 410 by 480" in hints and "maximum size: 410 by 480" in hints,
            "the window's size is fixed")

    (pieces, selected), img = t.board()
    t.shot(main, "start")
    t.check(not t.view.light_squares_white(img), "every light square is white (FL_WHITE)")
    t.check(pieces == INITIAL and selected is None,
            "the initial position: black men on squares 0-11, white men on 20-31 (%s)" % pieces)
    corner = square_origin(12)
    t.check(img.pixel(corner[0] + 25, corner[1] + 25) == DARK,
            "an empty dark square is FL_DARK3 (83, 83, 83 after the grey ramp is set)")
    t.check(img.pixel(BOARD_X + 390, BOARD_Y + 435) == STRIP, "the text strip is grey")
    t.check(status_line_drawn(img), "the status line is drawn")
    t.check(game_over_line_drawn(img), "the game-over line is drawn before the first game")

    # Before New a click changes nothing; New then leaves the selection alone,
    # so a selection made by that click would still show.
    t.click_square(22)
    s.key(main, "alt+n")
    t.wait_game_started()
    pieces, selected = t.board()[0]
    t.check(pieces == INITIAL and selected is None, "the click before New selected nothing")

    t.click_square(22)
    t.wait_board("square 22 to be selected", lambda p, sel: sel == 22 and p == INITIAL)
    img = t.shot(main, "selected")
    x, y = square_origin(22)
    t.check(img.pixel(x + 5, y + 5) == BLUE and img.pixel(x + 2, y + 2) == DARK,
            "the selection is a blue (0, 0, 255) mark inside a dark frame")

    t.click_square(13)
    t.wait_board("the selection to move to empty square 13, no legal destination",
                 lambda p, sel: sel == 13 and p == INITIAL)
    s.click(main, BOARD_X + 120, BOARD_Y + 420)
    t.wait_board("a click in the text strip to clear the selection",
                 lambda p, sel: sel is None and p == INITIAL)


def computer_game(t):
    """A move, the computer's reply, undo and redo."""
    main = t.start()
    t.s.key(main, "alt+n")
    t.wait_game_started()
    t.select(22)
    t.click_square(18)

    def replied(p, sel):
        return (p[22] == "." and p[18] == "w" and p.count("w") == 12 and p.count("b") == 12 and
                p[0:12].count("b") == 11 and p[12:16].count("b") == 1 and sel is None)

    after = t.wait_board("the man to go from 22 to 18 and the computer to move one man", replied)
    t.shot(main, "reply")

    t.s.key(main, "ctrl+z")
    t.wait_board("Ctrl+Z to restore the initial position", lambda p, sel: p == INITIAL)
    t.shot(main, "undo")
    t.s.key(main, "ctrl+y")
    t.wait_board("Ctrl+Y to bring back the move and the reply", lambda p, sel: p == after)


def two_player_capture(t):
    """Two people at one board: turns, a capture, and no undo."""
    main = t.start()
    t.game_menu("New 2 player")
    t.wait_game_started()

    t.select(21)
    t.click_square(17)
    t.wait_board("white to move 21 to 17, the origin staying selected",
                 lambda p, sel: p[21] == "." and p[17] == "w" and sel == 21)
    pieces = t.board()[0][0]
    t.check(pieces[0:12] == "b" * 12, "nobody answers for black")

    t.select(10)
    t.click_square(14)
    t.wait_board("black to move 10 to 14", lambda p, sel: p[10] == "." and p[14] == "b")

    t.select(17)
    t.click_square(10)
    captured = t.wait_board(
        "white to jump from 17 over 14 to 10, the jumped man removed",
        lambda p, sel: p[17] == "." and p[14] == "." and p[10] == "w" and p.count("b") == 11)
    t.shot(main, "capture")

    # Undo is not offered between two people; the selection that follows
    # shows that Ctrl+Z has been handled.
    t.s.key(main, "ctrl+z")
    t.select(9)
    t.check(t.board()[0][0] == captured, "Ctrl+Z changed nothing in a game of two people")


def settings(t):
    """The settings dialog: English rules, then the computer first, then Escape."""
    main = t.start()
    s = t.s
    dialog = t.open_dialog(lambda: t.game_menu("Settings"), "the settings dialog")
    t.check(s.prop(dialog, "WM_NAME") == 'WM_NAME(STRING) = "Settings"',
            'the dialog is titled "Settings"')
    t.check(s.geometry(dialog)[2:] == (195, 125), "the dialog is 195 x 125")
    t.shot(dialog, "dialog", has_text)
    t.choose_from_popup(dialog, RULES_CHOICE, 1, 2, "the rules choice")
    s.click(dialog, *OK_BUTTON)
    t.wait_gone(dialog, "Ok closes the dialog")
    english = "w" * 12 + "." * 8 + "b" * 12
    t.wait_board("an English game: the person, moving first, plays black at the bottom",
                 lambda p, sel: p == english)
    t.wait_game_started()
    t.shot(main, "english")

    dialog = t.open_dialog(lambda: t.game_menu("Settings"), "the settings dialog")
    s.click(dialog, *HUMAN_FIRST_BOX)
    s.click(dialog, *OK_BUTTON)
    t.wait_gone(dialog, "Ok closes the dialog")
    opened = t.wait_board(
        "the computer to open as black, the person playing white at the bottom",
        lambda p, sel: (p[20:32] == "w" * 12 and p[0:12].count("b") == 11 and
                        p[12:16].count("b") == 1 and p.count("b") == 12))
    t.shot(main, "computer-first")

    dialog = t.open_dialog(lambda: t.game_menu("Settings"), "the settings dialog")
    s.key(dialog, "Escape")
    t.wait_gone(dialog, "Escape closes the dialog")
    t.select(24)
    t.check(t.board()[0][0] == opened, "closing the dialog kept the game")


def message_boxes(t):
    """Rules and About show a message box each; Escape, closing the window and
    Ctrl+X ask "Exit Game?", after which No goes on and Yes ends the program."""
    main = t.start()
    s = t.s

    for item in HELP_ITEMS:
        box = t.open_dialog(lambda: t.help_menu(item), "the %s box" % item)
        t.check(s.prop(box, "WM_NAME") == 'WM_NAME(STRING) = "Checkers"',
                'the %s box is titled "Checkers"' % item)
        t.shot(box, item.lower(), has_text)
        s.key(box, "Return")  # its one button, "Close"
        t.wait_gone(box, "the %s box closes" % item)

    question = t.open_dialog(lambda: s.key(main, "Escape"), "the question on Escape")
    t.check(s.prop(question, "WM_NAME") == 'WM_NAME(STRING) = "Checkers"',
            'the question is titled "Checkers"')
    t.shot(question, "question", has_text)
    _, _, width, height = s.geometry(question)
    s.click(question, width - 22, height - 22)  # "No", the rightmost button
    t.wait_gone(question, "No closes the question")
    t.check(s.running() and main in s.visible_windows(), "after No the program runs on")

    question = t.open_dialog(lambda: s.close_window(main), "the question on closing the window")
    s.key(question, "Escape")  # the shortcut of "No"
    t.wait_gone(question, "No closes the question")
    t.check(s.running() and main in s.visible_windows(), "after No the window stays open")

    question = t.open_dialog(lambda: s.key(main, "ctrl+x"), "the question on Ctrl+X")
    s.key(question, "Return")  # "Yes", the return button
    status = s.wait_exit()
    t.check(status == 0, "after Yes the program ends with status 0 (%s)" % status)


# -geometry places the window but never changes its size. Columns: the
# argument, then where the window must stand (the toolkit keeps a window
# fully on the screen, so -10-20 puts it 10 and 20 pixels from the far edges
# of the 1024 x 768 screen).
GEOMETRIES = [
    ("600x700+30+40", (30, 40)),
    ("1x1+30+40", (30, 40)),
    ("99999x99999+30+40", (30, 40)),
    ("410x480+200+100", (200, 100)),
    ("-10-20", (1024 - 410 - 10, 768 - 480 - 20)),
]


def geometry(t):
    """The fixed 410 x 480 window at the place -geometry asks for, drawn in
    full, and no complaint from the X server."""
    s = t.s
    for argument, place in GEOMETRIES:
        t.main = s.start_game(["-geometry", argument])
        t.wait_board("the board to be drawn after -geometry %s" % argument,
                     lambda p, sel: p == INITIAL)
        where = s.geometry(t.main)
        t.check(where == place + (410, 480),
                "-geometry %s: a 410 x 480 window at %s (%s)" % (argument, place, where))
        hints = s.prop(t.main, "WM_NORMAL_HINTS")
        t.check("minimum size: 410 by 480" in hints and "maximum size: 410 by 480" in hints,
                "-geometry %s: the size stays fixed" % argument)
        img = t.shot(t.main, "geometry-%s" % argument)
        t.check(img.pixel(BOARD_X + 390, BOARD_Y + 435) == STRIP and status_line_drawn(img),
                "-geometry %s: the text strip is drawn in its place" % argument)
        s.stop_game()
        output = s.game_output()
        t.check(output == "", "-geometry %s: nothing on stdout or stderr (%r)" %
                (argument, output[:200]))


SCENARIOS = {f.__name__: f for f in (startup, computer_game, two_player_capture, settings,
                                     message_boxes, geometry)}


def run_scenarios(scenarios, description, screen=DEFAULT_SCREEN):
    """Runs the scenario named on the command line, one of scenarios (name ->
    function of a Scenario), on an X server with a screen of the given size
    and returns the exit status."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--program", required=True)
    parser.add_argument("--pieces", required=True, help="the directory of the XPM images")
    parser.add_argument("--shots", help="where to keep the pictures taken")
    parser.add_argument("scenario", choices=sorted(scenarios))
    args = parser.parse_args()

    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="checkers-gui-") as work:
        session = XSession(args.program, work, screen)
        t = Scenario(session, BoardView(args.pieces), args.shots, args.scenario)
        try:
            require_tools()
            session.start_server()
            scenarios[args.scenario](t)
        except Failure as failure:
            print("FAIL: %s" % failure)
            for log in ("checkers.log", "xvfb.log"):
                path = os.path.join(work, log)
                if os.path.exists(path) and os.path.getsize(path):
                    with open(path, errors="replace") as f:
                        print("--- %s\n%s" % (log, f.read()[-4000:]))
            return 1
        finally:
            session.stop()
    print("%s: %d checks passed" % (args.scenario, t.checks))
    return 0


if __name__ == "__main__":
    sys.exit(run_scenarios(SCENARIOS, __doc__.splitlines()[0]))
