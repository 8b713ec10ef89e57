#!/usr/bin/env python3
"""The program fed a long stream of random input, in an X server of its own.

Bursts of random clicks on the board (mostly pairs of squares a step or a jump
apart, some of them moves read off the board's picture, so that games go on
and the computer answers), clicks anywhere under the menu bar, Alt+N, Ctrl+Z and Ctrl+Y, "New 2 player" from the menu, and Ctrl+X or
Escape answered with No. After every burst the program must still run with
no window open but its main one, the board read from its picture must be a
position the rules allow, and it must still answer: a new game shows the
initial position and a click selects a square. It ends with Ctrl+X and Yes,
which must end the program with exit status 0.

    random_input.py --program PATH --pieces DIR [--bursts N] [--seed S] [--shots DIR]
"""

import argparse
import os
import random
import sys
import tempfile
import time

from board_view import BOARD_X, BOARD_Y, INITIAL, SQUARE, BoardView, square_centre
from xsession import Failure, XSession, require_tools, wait_for

ACTIONS_PER_BURST = 40
GAME_MENU = (20, 12)  # the "Game" title in the menu bar
MENU_BAR_HEIGHT = 25
WINDOW_WIDTH, WINDOW_HEIGHT = 410, 480


class RandomInput:
    def __init__(self, session, view, rng, shots):
        self.s = session
        self.view = view
        self.rng = rng
        self.shots = shots
        self.main = None
        self.pending = []  # xdotool commands not yet sent
        self.counts = {}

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
        """A move read off the board: a capture of one of the colour's pieces
        when it has one (captures are compulsory), else a step; white goes up,
        black down, kings either way."""
        self.flush()
        pieces, _ = self.view.read(self.picture())
        if "?" in pieces:  # caught in the middle of a repaint
            return
        white = self.rng.random() < 0.8
        own, foe = ("wW", "bB") if white else ("bB", "wW")
        forward = -1 if white else 1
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

    def two_player_game(self):
        """New 2 player, the second entry of the Game menu, by the keyboard."""
        self.flush()
        self.s.click(self.main, *GAME_MENU)
        # The menu bar pops up a box around the title and the menu under it.
        wait_for("the Game menu", lambda: len(self.s.visible_windows()) > 1)
        self.s.tool("xdotool", "key", "Down", "Down", "Return")
        self.wait_windows(1, "the Game menu to close")

    def decline_exit(self, keys):
        """Ctrl+X or Escape asks "Exit Game?"; No must leave the program running."""
        self.flush()
        known = set(self.s.visible_windows())
        self.s.key(self.main, keys)
        question = wait_for("the question after " + keys,
                            lambda: [w for w in self.s.visible_windows() if w not in known])[0]
        self.s.key(question, "Escape")  # the shortcut of "No"
        self.wait_windows(1, "the question to go after No")

    def burst(self):
        for _ in range(ACTIONS_PER_BURST):
            roll = self.rng.randrange(100)
            if roll < 50:
                self.queue_move_clicks()
                self.count("move clicks")
            elif roll < 70:
                self.informed_move()
                self.count("moves read off the board")
            elif roll < 85:
                # Anywhere under the menu bar: light squares, the text strip, the frame.
                self.queue_click(self.rng.randrange(WINDOW_WIDTH),
                                 self.rng.randrange(MENU_BAR_HEIGHT, WINDOW_HEIGHT))
                self.count("other clicks")
            elif roll < 88:
                self.queue_keys("alt+n")
                self.count("Alt+N")
            elif roll < 93:
                self.queue_keys("ctrl+z")
                self.count("Ctrl+Z")
            elif roll < 97:
                self.queue_keys("ctrl+y")
                self.count("Ctrl+Y")
            elif roll < 99:
                self.two_player_game()
                self.count("New 2 player")
            else:
                self.decline_exit(self.rng.choice(("ctrl+x", "Escape")))
                self.count("exit declined")
        self.flush()

    # --- checks -------------------------------------------------------------

    def picture(self):
        return self.s.screenshot(self.main)

    def settled_board(self, what):
        """The board once two pictures in a row show the same."""
        last = {}

        def probe():
            reading = self.view.read(self.picture())
            same = reading == last.get("reading")
            last["reading"] = reading
            return reading if same else None
        return wait_for(what, probe, interval=0.1)

    def check_position(self, number):
        pieces, _ = self.settled_board("the board to settle after burst %d" % number)
        problems = []
        if "?" in pieces:
            problems.append("unreadable squares %s" % [i for i, c in enumerate(pieces) if c == "?"])
        # Russian rules with the person first: white (side 1) at the bottom.
        white = sum(pieces.count(c) for c in "wW")
        black = sum(pieces.count(c) for c in "bB")
        if white > 12 or black > 12:
            problems.append("%d white and %d black pieces" % (white, black))
        if "w" in pieces[0:4] or "b" in pieces[28:32]:
            problems.append("a man on the row where it is crowned")
        if pieces != INITIAL:
            self.count("bursts that left a game under way")
        if white + black < 24:
            self.count("bursts that left pieces taken")
        if problems:
            self.save("burst-%d" % number)
            raise Failure("after burst %d the board %s shows %s" % (number, pieces,
                                                                     ", ".join(problems)))

    def wait_reading(self, what, predicate):
        wait_for(what, lambda: predicate(*self.view.read(self.picture())), interval=0.1)

    def check_answers(self, number):
        """A new game shows the initial position, and a click selects a square."""
        self.s.key(self.main, "alt+n")
        self.s.click(self.main, BOARD_X + 10, BOARD_Y + 10)  # a light square: no selection
        self.wait_reading("a new game after burst %d" % number,
                          lambda pieces, selected: pieces == INITIAL and selected is None)
        self.s.click(self.main, *square_centre(20))
        self.wait_reading("a click after burst %d to select square 20" % number,
                          lambda pieces, selected: selected == 20)

    def save(self, label):
        if self.shots:
            self.picture().save_png(os.path.join(self.shots, "random_input-%s.png" % label))

    def run(self, bursts):
        self.main = self.s.start_game()
        self.check_answers(0)
        for number in range(1, bursts + 1):
            self.burst()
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--pieces", required=True, help="the directory of the XPM images")
    parser.add_argument("--bursts", type=int, default=50)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--shots", help="where to keep a picture of a failure")
    args = parser.parse_args()

    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="checkers-random-") as work:
        session = XSession(args.program, work)
        test = RandomInput(session, BoardView(args.pieces), random.Random(args.seed), args.shots)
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
