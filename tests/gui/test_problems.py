#!/usr/bin/env python3
"""Problems in a real window: Game > Problems shows the first problem of the
shipped Russian collection, the person plays its solution with the mouse, the
computer answers with the defence, and the problem is kept as solved in the
preferences; a second run starts at the next problem, and Previous and Next
step between the two.

    test_problems.py --program PATH --pieces DIR [--shots DIR] SCENARIO
"""

import os
import re
import sys

sys.dont_write_bytecode = True  # keeps the source tree free of caches

from test_gui import GAME_ITEMS, GAME_MENU_X, run_scenarios
from x_server import wait_for

COLLECTION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                          "problems", "russian.pdn")
# The window's buttons, in its own coordinates.
PREVIOUS_BUTTON = (52, 206)
NEXT_BUTTON = (140, 206)
PROGRESS_FILE = os.path.join(".fltk", "checkersdevelopers", "checkers-problems.prefs")


def first_problem():
    """The first problem's name, FEN and solution tokens."""
    with open(COLLECTION) as f:
        text = f.read()
    game = text.split("[Event ")[1]
    name = re.search(r'^"([^"]*)"', game).group(1)
    fen = re.search(r'\[FEN "([^"]*)"\]', game).group(1)
    moves = game.split("\n\n", 1)[1]
    tokens = [t for t in moves.split() if not re.match(r"^\d+\.+$|^\*$", t)]
    tokens = [re.sub(r"^\d+\.+", "", t) for t in tokens]
    return name, fen, [t for t in tokens if t]


def number(square):
    """The PDN number of a Russian square name: 1 is b8, 32 is g1."""
    column = ord(square[0]) - ord("a")
    row = int(square[1])
    return (8 - row) * 4 + column // 2 + 1


def ends(token):
    parts = re.split(r"[-:x]", token)
    return number(parts[0]), number(parts[-1])


def drawn(n, white_below):
    """The square as drawn: the solver's side at the bottom."""
    return n - 1 if white_below else 32 - n


def open_problems(t):
    s = t.s
    t.choose_from_popup(t.main, (GAME_MENU_X, 12), GAME_ITEMS.index("Problems"),
                        len(GAME_ITEMS), "Game")
    return wait_for("the problems window", lambda: s.find_window("^Problems$"))


def solve_first_problem(t):
    """The solution played move by move is answered by the defence and ends
    with the problem solved and kept."""
    name, fen, tokens = first_problem()
    white_below = fen.startswith("W")
    t.start()
    problems = open_problems(t)
    first = t.wait_board("the problem's position", lambda p, sel: p.count(".") > 8)
    for k in range(0, len(tokens), 2):
        start, end = (drawn(n, white_below) for n in ends(tokens[k]))
        t.select(start)
        t.click_square(end)
        # The defence answers at once: the board shows its move, or the
        # solver's last one.
        shown = tokens[k + 1] if k + 1 < len(tokens) else tokens[k]
        start, end = (drawn(n, white_below) for n in ends(shown))
        t.wait_board("%s and the answer %s" % (tokens[k], shown),
                     lambda p, sel: p[start] == "." and p[end] != ".")
    path = os.path.join(t.s.home, PROGRESS_FILE)
    wait_for("the progress to be kept",
             lambda: os.path.exists(path) and name in open(path).read())
    t.check(True, "%s is kept as solved" % name)
    t.shot(t.main, "solved", lambda img: True)
    t.shot(problems, "window", lambda img: True)

    # The next run starts at the next problem: another position.
    solved_board = t.board()[0][0]
    t.s.stop_game()
    t.main = t.s.start_game(preferences=None)
    t.wait_board("the board to be drawn", lambda p, sel: "?" not in p)
    problems = open_problems(t)
    t.check(os.path.exists(path) and name in open(path).read(), "the progress holds")
    second = t.wait_board("the next problem",
                          lambda p, sel: p not in (solved_board, first) and p.count(".") > 8)
    t.s.click(problems, *PREVIOUS_BUTTON)
    t.wait_board("Previous to show the first problem again", lambda p, sel: p == first)
    t.s.click(problems, *NEXT_BUTTON)
    t.wait_board("Next to show the second again", lambda p, sel: p == second)


def closing_returns_to_normal_play(t):
    """Closing the problems window leaves problem mode: the board shows a new
    game, and nothing is solved."""
    name, fen, tokens = first_problem()
    t.start()
    problems = open_problems(t)
    before = t.wait_board("the problem's position", lambda p, sel: p.count(".") > 8)
    path = os.path.join(t.s.home, PROGRESS_FILE)
    t.s.close_window(problems)
    t.wait_board("the initial position again", lambda p, sel: p == "b" * 12 + "." * 8 + "w" * 12)
    t.check(not os.path.exists(path) or name not in open(path).read(), "nothing is solved")
    t.check(before != t.board()[0][0], "normal play is back")


if __name__ == "__main__":
    sys.exit(run_scenarios({"solve_first_problem": solve_first_problem,
                            "closing_returns_to_normal_play": closing_returns_to_normal_play},
                           __doc__))
