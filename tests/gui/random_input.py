#!/usr/bin/env python3
"""The program fed a long stream of random input, in an X server of its own.

Every burst starts under settings of its own, chosen in the settings dialog:
every third one plays a game of two people, and the others go through every
combination of rules, level and who moves first against the computer (36
bursts cover them all). Then come random commands from COMMANDS: clicks on the
board (mostly pairs of squares a step or a jump apart, some of them moves read
off the board's picture, so that games go on and the computer answers), clicks
anywhere under the menu bar, the shortcuts (Undo and Redo among them, and the
keys that browse the game), menu entries, Play from here and Play on with
their question about the moves they drop answered Yes or No, the settings
dialog answered with Ok or closed, and Ctrl+X or Escape answered with No.
After every burst the program must still run with no window open but its main
one, the board read from its picture must be a position the rules allow, and
it must still answer: a new game shows the initial position (after the
computer's opening move, when it moves first) and a click selects a square. It
ends with Ctrl+X and Yes, which must end the program with exit status 0.

    random_input.py --program PATH --pieces DIR [--bursts N] [--seed S] [--shots DIR]
"""

import argparse
import os
import random
import sys
import tempfile
import time

from board_view import BOARD_X, BOARD_Y, SQUARE, BoardView, square_centre
from x_server import DEFAULT_TIMEOUT, Failure, XSession, preferences_text, require_tools, wait_for

ACTIONS_PER_BURST = 40
MENU_BAR_HEIGHT = 25
WINDOW_WIDTH, WINDOW_HEIGHT = 410, 480

# The menus: where each title stands in the menu bar, and its entries in order.
MENUS = {
    "Game": (20, ["New", "New 2 player", "Open...", "Save", "Save as...", "Next game",
                  "Previous game", "Undo", "Redo", "Hint", "Analyse game", "Your mistakes",
                  "Copy game", "Copy position", "Paste game", "Set up position", "Play from here",
                  "Play on", "Problems", "Settings", "Threads (Grandmaster, Champion)",
                  "Your name...", "Exit"]),
    "View": (84, ["Move list", "Analysis", "Analysis lines", "Last move", "Square names",
                  "Animate moves", "Size", "Flip board", "Start of game", "Previous move",
                  "Next move", "Current position"]),
    "Help": (134, ["Rules", "About"]),
}
# The entries of Game > Play on.
PLAY_ON = ["Against the computer", "Computer to move", "Two players"]

# The settings dialog's controls, in the dialog's own coordinates, and the
# entries of its choices.
RULES_CHOICE = (100, 17)
LEVEL_CHOICE = (100, 47)
HUMAN_FIRST_BOX = (15, 77)
OK_BUTTON = (165, 107)
RULES = ["Russian", "English"]
LEVELS = ["BEGINNER", "NOVICE", "AVERAGE", "GOOD", "EXPERT", "MASTER", "GRANDMASTER", "CHAMPION"]
# The bursts play the six levels that reply at once; the two that think on a
# worker have a test of their own (test_thinking.py).
BURST_LEVELS = 6

# Every combination of the settings, for the bursts to go through: all three
# for games against the computer, rules and who moves first for two people.
ALL_SETTINGS = [(rules, level, first) for rules in range(len(RULES))
                for level in range(BURST_LEVELS) for first in (True, False)]
TWO_PLAYER_SETTINGS = [(rules, first) for rules in range(len(RULES)) for first in (True, False)]


class RandomInput:
    def __init__(self, session, view, rng, shots, preferences=preferences_text()):
        self.s = session
        self.preferences = preferences
        self.view = view
        self.rng = rng
        self.shots = shots
        self.main = None
        self.pending = []  # xdotool commands not yet sent
        self.counts = {}
        self.chosen = (0, 0, True)  # rules, level, human first: the program's own at the start
        self.burst_settings = rng.sample(ALL_SETTINGS, len(ALL_SETTINGS))
        self.computer_bursts = 0
        self.two_player_bursts = 0
        self.burst_level = 0
        # Whether Play on may have turned the record: the person's side, drawn
        # at the bottom, may then be either colour.
        self.maybe_turned = False

    # --- input --------------------------------------------------------------

    def count(self, what):
        self.counts[what] = self.counts.get(what, 0) + 1

    def queue_click(self, x, y):
        self.pending += ["mousemove", "--window", str(self.main), str(x), str(y),
                         "click", "--delay", "0", "1"]

    def queue_keys(self, keys):
        self.pending += ["windowfocus", "--sync", str(self.main), "key", keys]

    def flush(self):
        """Sends the queued input in one go, as fast as a person never could."""
        if self.pending:
            self.s.tool("xdotool", *self.pending)
            self.pending = []

    def queue_move_clicks(self):
        """A dark square, then one a step or a jump away along a diagonal; most
        often upward, the way the person's men go."""
        row = self.rng.randrange(8)
        col = self.rng.randrange(4) * 2 + (row + 1) % 2
        rows = self.rng.choice((1, 2)) * (-1 if self.rng.random() < 0.7 else 1)
        cols = abs(rows) * self.rng.choice((-1, 1))
        for r, c in ((row, col), ((row + rows) % 8, (col + cols) % 8)):
            self.queue_click(BOARD_X + SQUARE * c + SQUARE // 2, BOARD_Y + SQUARE * r + SQUARE // 2)

    def informed_move(self):
        """A move read off the board: a capture of one of the side's pieces
        when it has one (captures are compulsory), else a step; the bottom
        side's men go up, the top side's down, kings either way."""
        self.flush()
        pieces, _ = self.view.read(self.picture())
        if "?" in pieces:  # caught in the middle of a repaint
            return
        bottom, top = self.colours()
        if self.maybe_turned and self.rng.random() < 0.5:
            bottom, top = top, bottom
        mine = self.rng.random() < 0.8  # the bottom side's, the person's in a game
        own, foe = (bottom, top) if mine else (top, bottom)
        forward = -1 if mine else 1
        at = {}
        for square, letter in enumerate(pieces):
            row = square // 4
            at[(row, 2 * (square % 4) + (1 if row % 2 == 0 else 0))] = (square, letter)
        captures, steps = [], []
        for (row, col), (square, letter) in at.items():
            if letter not in own:
                continue
            for dr in (-1, 1):
                for dc in (-1, 1):
                    near = at.get((row + dr, col + dc))
                    far = at.get((row + 2 * dr, col + 2 * dc))
                    if near and near[1] in foe and far and far[1] == ".":
                        captures.append((square, far[0]))
                    elif near and near[1] == "." and (dr == forward or letter.isupper()):
                        steps.append((square, near[0]))
        choices = captures or steps
        if choices:
            for square in self.rng.choice(choices):
                self.queue_click(*square_centre(square))
            self.flush()

    def wait_windows(self, count, what):
        wait_for(what, lambda: len(self.s.visible_windows()) == count)

    def new_windows(self, known, what, accept=lambda w: True, timeout=DEFAULT_TIMEOUT):
        """The windows of the program, not among known, that accept takes."""
        return wait_for(what, lambda: self.s.new_windows(known, accept), timeout=timeout)

    def open_popup(self, opener, point, count, what):
        """Clicks point in window opener and returns the popup menu that opens,
        tall enough to hold count entries (the menu bar also pops up a box
        around the title), with a function giving the point of an entry."""
        self.flush()
        known = set(self.s.visible_windows())
        self.s.click(opener, *point)
        popup = self.new_windows(known, "the menu of " + what,
                                 lambda w: self.s.is_menu_of(w, count))[0]
        return popup, self.s.entry_points(popup, count)

    def choose_from_popup(self, opener, point, index, count, what):
        """Clicks point in window opener, then entry index of the popup menu
        that opens."""
        popup, entry_at = self.open_popup(opener, point, count, what)
        self.s.click(popup, *entry_at(index))

    def menu_entry(self, menu, entry):
        """Chooses an entry that is always active from a menu of the menu bar."""
        x, entries = MENUS[menu]
        self.choose_from_popup(self.main, (x, 12), entries.index(entry), len(entries), menu)
        wait_for("the %s menu to close after %s" % (menu, entry), self.no_popup)

    def answer_question_if_any(self, what):
        """Play from here and Play on ask before they drop the moves after the
        position shown; the question, when there is one, is answered Yes or No.
        It shows within a hundredth of a second of the command; half a second
        without it means that there is none."""
        self.flush()
        owner = "window id # 0x%x" % self.main

        def probe():
            for window in self.s.visible_windows():
                try:
                    if window != self.main and owner in self.s.prop(window, "WM_TRANSIENT_FOR"):
                        return window
                except Failure:  # gone meanwhile
                    pass
            return None
        try:
            question = wait_for("a question after " + what, probe, timeout=0.5)
        except Failure:
            return  # nothing to drop: no question
        yes = self.rng.random() < 0.7
        self.s.key(question, "Return" if yes else "Escape")  # Yes is the return button
        self.count("%s: moves dropped" % what if yes else "%s: declined" % what)
        self.wait_windows(1, "the question after %s to close" % what)

    def play_from_here(self):
        """Ctrl+P. Played from a position where the computer is to move, a game
        against it goes on with the person on that side, the board turned."""
        self.queue_keys("ctrl+p")
        self.answer_question_if_any("Ctrl+P")
        self.maybe_turned = True

    def play_on(self):
        """Game > Play on, then one of its three entries at random."""
        x, entries = MENUS["Game"]
        game, entry_at = self.open_popup(self.main, (x, 12), len(entries), "Game")
        choice = self.rng.randrange(len(PLAY_ON))
        submenu = self.s.open_submenu(game, entry_at(entries.index("Play on")), len(PLAY_ON),
                                      "the menu of Play on")
        submenu_entry_at = self.s.entry_points(submenu, len(PLAY_ON))
        self.s.click(submenu, *submenu_entry_at(choice))
        wait_for("the menu to close after Play on", self.no_popup)
        self.count("Play on > " + PLAY_ON[choice])
        self.answer_question_if_any("Play on")
        # Against the computer, the person may take the side at the top.
        self.maybe_turned = self.maybe_turned or PLAY_ON[choice] != "Two players"

    def no_popup(self):
        for window in self.s.visible_windows():
            try:
                if self.s.is_popup(window):
                    return False
            except Failure:  # gone meanwhile
                pass
        return True

    def new_window_after(self, action, what):
        """Runs action and returns the window of the program that it opens."""
        self.flush()
        known = set(self.s.visible_windows())
        action()
        owner = "window id # 0x%x" % self.main
        return self.new_windows(known, what,
                                lambda w: owner in self.s.prop(w, "WM_TRANSIENT_FOR"))[0]

    def settings(self, rules, level, human_first, ok=True):
        """Sets the three settings in the dialog, then Ok, or Escape to leave
        them as they were."""
        dialog = self.new_window_after(lambda: self.menu_entry("Game", "Settings"),
                                       "the settings dialog")
        self.choose_from_popup(dialog, RULES_CHOICE, rules, len(RULES), "the rules")
        self.choose_from_popup(dialog, LEVEL_CHOICE, level, len(LEVELS), "the levels")
        if human_first != self.chosen[2]:
            self.s.click(dialog, *HUMAN_FIRST_BOX)
        if ok:
            self.s.click(dialog, *OK_BUTTON)
            self.chosen = (rules, level, human_first)
        else:
            self.s.key(dialog, "Escape")
        self.wait_windows(1, "the settings dialog to close")

    def random_settings(self):
        """Other settings within the burst, no higher a level than its own."""
        self.settings(self.rng.randrange(len(RULES)), self.rng.randrange(self.burst_level + 1),
                      self.rng.random() < 0.5, ok=self.rng.random() < 0.8)

    def message_box(self, entry):
        """A Help entry's message box, closed with its one button."""
        box = self.new_window_after(lambda: self.menu_entry("Help", entry), "the %s box" % entry)
        self.s.key(box, "Return")
        self.wait_windows(1, "the %s box to close" % entry)

    def decline_exit(self):
        """Ctrl+X or Escape asks "Exit Game?"; No must leave the program running."""
        keys = self.rng.choice(("ctrl+x", "Escape"))
        question = self.new_window_after(lambda: self.s.key(self.main, keys),
                                         "the question after " + keys)
        self.s.key(question, "Escape")  # the shortcut of "No"
        self.wait_windows(1, "the question to go after No")

    def copy_and_paste(self):
        """Copy game, then Paste game: the game comes back as one of two people."""
        self.queue_keys("ctrl+c")
        self.queue_keys("ctrl+v")
        self.flush()

    def peek_at_move_list(self):
        """Ctrl+L opens the move list beside the board; Escape in it closes it."""
        self.flush()
        known = set(self.s.visible_windows())
        self.s.key(self.main, "ctrl+l")
        moves = self.new_windows(known, "the move list", lambda w: not self.s.is_popup(w))[0]
        self.s.key(moves, "Escape")
        self.wait_windows(1, "the move list to close")

    def peek_at_analysis(self):
        """A (View > Analysis) opens the move list with the analysis under it;
        A again or closing the window (Escape in it) switches it off."""
        self.flush()
        known = set(self.s.visible_windows())
        self.s.key(self.main, "a")
        moves = self.new_windows(known, "the move list", lambda w: not self.s.is_popup(w))[0]
        if self.rng.random() < 0.5:
            self.s.key(self.main, "a")
        self.s.key(moves, "Escape")
        self.wait_windows(1, "the move list to close")

    def other_click(self):
        """Anywhere under the menu bar: light squares, the text strip, the frame."""
        self.queue_click(self.rng.randrange(WINDOW_WIDTH),
                         self.rng.randrange(MENU_BAR_HEIGHT, WINDOW_HEIGHT))

    def start_burst(self, number):
        """The settings of this burst: every third one a game of two people
        under the next of the four combinations of rules and who moves first,
        the others a game against the computer under the next of them all."""
        self.maybe_turned = False
        if number % 3 == 0:
            rules, human_first = TWO_PLAYER_SETTINGS[self.two_player_bursts %
                                                     len(TWO_PLAYER_SETTINGS)]
            self.two_player_bursts += 1
            self.burst_level = 0
            self.settings(rules, 0, human_first)
            self.menu_entry("Game", "New 2 player")
            self.count("bursts: %s, two people, %s first" %
                       (RULES[rules], "side 1" if human_first else "side 2"))
            return
        rules, level, human_first = self.burst_settings[self.computer_bursts %
                                                        len(self.burst_settings)]
        self.computer_bursts += 1
        self.burst_level = level
        self.settings(rules, level, human_first)
        self.count("bursts: %s %s, %s first" % (RULES[rules], LEVELS[level].lower(),
                                               "person" if human_first else "computer"))

    def burst(self, number):
        self.start_burst(number)
        total = sum(weight for _, weight, _ in COMMANDS)
        for _ in range(ACTIONS_PER_BURST):
            roll = self.rng.randrange(total)
            for name, weight, action in COMMANDS:
                if roll < weight:
                    action(self)
                    self.count(name)
                    break
                roll -= weight
        self.flush()

    # --- checks -------------------------------------------------------------

    def picture(self):
        return self.s.screenshot(self.main)

    def settled_board(self, what):
        """The board once four pictures in a row, 0.1 s apart, show the same:
        a program starved of the processor for a moment (a sanitizer build on
        a busy machine) may draw no frame of a sliding piece between two of
        them, while a piece stuck halfway would still be seen."""
        readings = []

        def probe():
            readings.append(self.view.read(self.picture()))
            del readings[:-4]
            return readings[-1] if len(readings) == 4 and all(
                r == readings[-1] for r in readings) else None
        return wait_for(what, probe, interval=0.1)

    def colours(self):
        """The letters of the bottom side's pieces, then the top side's: side 1
        is white when Russian rules and "Human is first" agree."""
        rules, _, human_first = self.chosen
        bottom_white = (rules == 0) == human_first
        return ("wW", "bB") if bottom_white else ("bB", "wW")

    def check_position(self, number):
        pieces, _ = self.settled_board("the board to settle after burst %d" % number)
        problems = []
        if "?" in pieces:
            problems.append("unreadable squares %s" % [i for i, c in enumerate(pieces) if c == "?"])
        (bottom_man, _), (top_man, _) = self.colours()
        bottom = sum(pieces.count(c) for c in self.colours()[0])
        top = sum(pieces.count(c) for c in self.colours()[1])
        if bottom > 12 or top > 12:
            problems.append("%d pieces of the bottom side and %d of the top" % (bottom, top))
        crowned = bottom_man in pieces[0:4] or top_man in pieces[28:32]
        if crowned and self.maybe_turned:
            crowned = top_man in pieces[0:4] or bottom_man in pieces[28:32]
        if crowned:
            problems.append("a man on the row where it is crowned")
        if pieces != self.initial():
            self.count("bursts that left a game under way")
        if bottom + top < 24:
            self.count("bursts that left pieces taken")
        if problems:
            self.save("burst-%d" % number)
            raise Failure("after burst %d the board %s shows %s" % (number, pieces,
                                                                     ", ".join(problems)))

    def initial(self):
        (bottom_man, _), (top_man, _) = self.colours()
        return top_man * 12 + "." * 8 + bottom_man * 12

    def new_game_shown(self, pieces, selected):
        """The initial position, or, when the computer moves first, the
        initial position after one move of the top side's men."""
        if selected is not None:
            return False
        initial = self.initial()
        if self.chosen[2]:
            return pieces == initial
        top_man = initial[0]
        return (pieces[16:] == initial[16:] and pieces.count(top_man) == 12 and
                pieces[0:12].count(top_man) == 11 and pieces[12:16].count(top_man) == 1)

    def wait_reading(self, what, predicate):
        wait_for(what, lambda: predicate(*self.view.read(self.picture())), interval=0.1)

    def check_answers(self, number):
        """A new game shows the initial position, and a click selects a square."""
        self.s.key(self.main, "alt+n")
        self.s.click(self.main, BOARD_X + 10, BOARD_Y + 10)  # a light square: no selection
        self.wait_reading("a new game after burst %d" % number, self.new_game_shown)
        self.s.click(self.main, *square_centre(20))
        self.wait_reading("a click after burst %d to select square 20" % number,
                          lambda pieces, selected: selected == 20)

    def save(self, label):
        if self.shots:
            self.picture().save_png(os.path.join(self.shots, "random_input-%s.png" % label))

    # --- the run ------------------------------------------------------------

    def run(self, bursts):
        self.main = self.s.start_game(preferences=self.preferences)
        self.check_answers(0)
        for number in range(1, bursts + 1):
            self.burst(number)
            if not self.s.running():
                raise Failure("the program ended during burst %d (status %s)" %
                              (number, self.s.game.returncode))
            self.wait_windows(1, "no window but the main one after burst %d" % number)
            self.check_position(number)
            self.check_answers(number)
        known = set(self.s.visible_windows())
        self.s.key(self.main, "ctrl+x")
        question = wait_for("the question after Ctrl+X",
                            lambda: [w for w in self.s.visible_windows() if w not in known])[0]
        self.s.key(question, "Return")  # "Yes", the return button
        status = self.s.wait_exit()
        if status != 0:
            raise Failure("after Yes the program ended with status %s" % status)


# What a burst is made of: a name for the counts, a weight (out of the sum of
# all weights) and the action. A new command is one line here.
COMMANDS = [
    ("move clicks", 50, RandomInput.queue_move_clicks),
    ("moves read off the board", 20, RandomInput.informed_move),
    ("other clicks", 15, RandomInput.other_click),
    ("Alt+N", 3, lambda t: t.queue_keys("alt+n")),
    ("Ctrl+Z", 5, lambda t: t.queue_keys("ctrl+z")),
    ("Ctrl+Y", 4, lambda t: t.queue_keys("ctrl+y")),
    ("New 2 player", 1, lambda t: t.menu_entry("Game", "New 2 player")),
    ("Settings", 1, RandomInput.random_settings),
    ("Ctrl+H", 3, lambda t: t.queue_keys("ctrl+h")),
    ("Copy position", 1, lambda t: t.menu_entry("Game", "Copy position")),
    ("Ctrl+C then Ctrl+V", 1, RandomInput.copy_and_paste),
    ("move list", 1, RandomInput.peek_at_move_list),
    ("View > Last move", 1, lambda t: t.menu_entry("View", "Last move")),
    ("analysis", 1, RandomInput.peek_at_analysis),
    # On and off again: the board is read through the marks, not the names.
    ("View > Square names twice", 1,
     lambda t: [t.menu_entry("View", "Square names") for _ in range(2)]),
    # Off and on again, or on and off: animations are dropped on the way.
    ("View > Animate moves twice", 1,
     lambda t: [t.menu_entry("View", "Animate moves") for _ in range(2)]),
    ("Rules and About", 1, lambda t: t.message_box(t.rng.choice(MENUS["Help"][1]))),
    ("exit declined", 1, RandomInput.decline_exit),
    ("Home, Left, Right or End", 4,
     lambda t: t.queue_keys(t.rng.choice(("Home", "Left", "Right", "End")))),
    ("Ctrl+P", 2, RandomInput.play_from_here),
    ("Play on", 2, RandomInput.play_on),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--pieces", required=True, help="the directory of the XPM images")
    parser.add_argument("--bursts", type=int, default=50)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--shots", help="where to keep a picture of a failure")
    parser.add_argument("--animate", action="store_true", help="with View > Animate moves on")
    args = parser.parse_args()

    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="checkers-random-") as work:
        session = XSession(args.program, work)
        test = RandomInput(session, BoardView(args.pieces), random.Random(args.seed), args.shots,
                           preferences_text(animate=args.animate))
        try:
            require_tools()
            session.start_server()
            test.run(args.bursts)
        except Failure as failure:
            print("FAIL (seed %d): %s" % (args.seed, failure))
            print("input so far: %s" % test.counts)
            log = os.path.join(work, "checkers.log")
            if os.path.exists(log) and os.path.getsize(log):
                with open(log, errors="replace") as f:
                    print("--- checkers.log\n%s" % f.read()[-4000:])
            return 1
        finally:
            session.stop()
    print("random_input: %d bursts of %d actions in %.0f s, exit status 0 (seed %d): %s" %
          (args.bursts, ACTIONS_PER_BURST, time.monotonic() - started, args.seed, test.counts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
