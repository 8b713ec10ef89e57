#!/usr/bin/env python3
"""The README's picture: a short game analysed, its graph and marks in the
move list, the live analysis of the position shown, and the board beside
them, saved as readme.png among the pictures taken.

    readme_picture.py --program PATH --pieces DIR --shots DIR readme_picture
"""

import os
import sys

sys.dont_write_bytecode = True  # keeps the source tree free of caches

from test_analysis import ANALYSE_BUTTON, GAME, GRAPH_DARK, GRAPH_HEIGHT, colours_in
from test_gui import run_scenarios
from test_record import LIST_BUTTONS_HEIGHT, LIST_TITLE, clip_in
from test_study import LIST_HEIGHT, PANE_HEIGHT, pane_row_has_text
from x_server import Image, wait_for

GAP = 12  # between the two windows in the picture
BACKGROUND = b"\xff\xff\xff"


def side_by_side(left, right):
    height = max(left.height, right.height)
    width = left.width + GAP + right.width
    rows = []
    for y in range(height):
        row = left.row(0, y, left.width) if y < left.height else BACKGROUND * left.width
        row += BACKGROUND * GAP
        row += right.row(0, y, right.width) if y < right.height else BACKGROUND * right.width
        rows.append(row)
    return Image(width, height, b"".join(rows))


def readme_picture(t):
    """Analyse game, then View > Analysis on the position before the blunder."""
    main = t.start()
    s = t.s
    clip_in(s, GAME)
    s.key(main, "ctrl+v")
    t.wait_board("the pasted game", lambda p, sel: p.count("w") == 11)
    dialog = t.open_dialog(lambda: t.game_menu("Analyse game"), "the analysis dialog")
    s.click(dialog, *ANALYSE_BUTTON)
    t.wait_gone(dialog, "the dialog closes when the analysis has ended")
    moves = wait_for("the move list", lambda: s.find_window(LIST_TITLE))
    s.key(main, "Left")
    s.key(main, "a")
    wait_for("the window grown by the pane",
             lambda: s.geometry(moves)[3] == LIST_HEIGHT + PANE_HEIGHT)
    wait_for("the pane's value and line", lambda: pane_row_has_text(s.screenshot(moves), 0))

    def list_drawn(img):
        bottom = img.height - PANE_HEIGHT - LIST_BUTTONS_HEIGHT
        return (GRAPH_DARK in colours_in(img, bottom - GRAPH_HEIGHT + 3, bottom - 3) and
                pane_row_has_text(img, 1))

    listed = t.shot(moves, "list", list_drawn)
    picture = side_by_side(t.shot(main, "board"), listed)
    t.check(t.shots is not None, "a folder for the picture")
    picture.save_png(os.path.join(t.shots, "readme.png"))


SCENARIOS = {f.__name__: f for f in [readme_picture]}

if __name__ == "__main__":
    sys.exit(run_scenarios(SCENARIOS, __doc__.splitlines()[0]))
