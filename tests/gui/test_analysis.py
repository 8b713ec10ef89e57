#!/usr/bin/env python3
"""Analyse game, the evaluation graph and Try again in a real window: a short
game with a known blunder is analysed, the graph under the move list shows
the values and the blunder's mark, and Try again in the position before the
blunder judges the move played again a mistake and a better one good.

    test_analysis.py --program PATH --pieces DIR [--shots DIR] SCENARIO
"""

import sys

sys.dont_write_bytecode = True  # keeps the source tree free of caches

from test_gui import run_scenarios
from test_record import LIST_BUTTONS_HEIGHT, LIST_TITLE, clip_in
from x_server import wait_for

# After 4. c1-d2 the man on g5 takes back to c1 and crowns: four men lost.
GAME = b'[GameType "25"]\n1. c3-b4 b6-c5 2. e3-d4 c5:e3 3. d2:f4 f6-g5 4. c1-d2 *\n'
# Russian squares as the board numbers them, 0 at the top left.
C1, D2, B4, C5, C3 = 29, 25, 16, 13, 21

# The analysis dialog's Analyse button, in the dialog's coordinates.
ANALYSE_BUTTON = (120, 84)
# The graph between the move list and its buttons, 110 pixels high.
GRAPH_HEIGHT = 110
GRAPH_DARK = (70, 70, 70)  # Black's share
GRAPH_LIGHT = (235, 235, 225)  # White's share
BLUNDER_MARK = (255, 0, 0)
# Your mistakes: the Try again button and a point of the verdict's box.
MISTAKES_TITLE = "^Your mistakes$"
TRY_AGAIN_BUTTON = (39, 250)
VERDICT_POINT = (150, 224)
GOOD = (200, 240, 200)
STILL_WRONG = (250, 210, 210)


def colours_in(img, top, bottom):
    seen = set()
    for y in range(top, bottom):
        row = img.row(0, y, img.width)
        for i in range(0, len(row), 3):
            seen.add(tuple(row[i:i + 3]))
    return seen


def enter_move(t, start, end):
    t.select(start)
    t.click_square(end)


def analyse_and_try_again(t):
    """Game > Analyse game marks the blunder and draws the graph; Your
    mistakes and Try again take the person's moves in the position before it."""
    main = t.start()
    s = t.s
    clip_in(s, GAME)
    s.key(main, "ctrl+v")
    t.wait_board("the pasted game", lambda p, sel: p[D2] == "w" and p[C1] == ".")

    dialog = t.open_dialog(lambda: t.game_menu("Analyse game"), "the analysis dialog")
    s.click(dialog, *ANALYSE_BUTTON)
    t.shot(dialog, "analysing")
    t.wait_gone(dialog, "the dialog closes when the analysis has ended")
    moves = wait_for("the move list to open on the analysis", lambda: s.find_window(LIST_TITLE))

    def graph_drawn():
        img = s.screenshot(moves)
        bottom = img.height - LIST_BUTTONS_HEIGHT
        seen = colours_in(img, bottom - GRAPH_HEIGHT + 3, bottom - 3)
        return img if {GRAPH_DARK, GRAPH_LIGHT, BLUNDER_MARK} <= seen else None

    t.shot(moves, "analysed", lambda img: graph_drawn() is not None)
    t.check(True, "the graph shows both sides' shares and the blunder's red mark")
    # Seven plies across the graph: a click near its left edge is on the first.
    _, _, _, height = s.geometry(moves)
    s.click(moves, 12, height - LIST_BUTTONS_HEIGHT - GRAPH_HEIGHT // 2)
    t.wait_board("a click on the graph to show the first move",
                 lambda p, sel: p[B4] == "w" and p[C3] == "." and p.count("b") == 12)

    known = set(s.visible_windows())
    t.game_menu("Your mistakes")
    mistakes = t.new_window(known, "the Your mistakes window",
                            lambda w: s.find_window(MISTAKES_TITLE) == w)
    s.click(mistakes, *TRY_AGAIN_BUTTON)
    t.wait_board("the position before the blunder", lambda p, sel: p[C1] == "w" and p[D2] == ".")

    def verdict(colour, what):
        wait_for(what, lambda: s.screenshot(mistakes).pixel(*VERDICT_POINT) == colour, timeout=60)
        t.check(True, what)

    enter_move(t, C1, D2)
    verdict(STILL_WRONG, "c1-d2 again is still a mistake")
    t.shot(mistakes, "still_a_mistake")
    t.check(t.board()[0][0][C1] == "w", "the board stays on the position tried")
    enter_move(t, B4, C5)
    verdict(GOOD, "b4-c5 is good")
    t.shot(mistakes, "good")


SCENARIOS = {f.__name__: f for f in [analyse_and_try_again]}

if __name__ == "__main__":
    sys.exit(run_scenarios(SCENARIOS, __doc__.splitlines()[0]))
