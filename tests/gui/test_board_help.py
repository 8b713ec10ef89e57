#!/usr/bin/env python3
"""The board's help in a real window: the marks of a selection, the third
line, route entry of a capture, the hint and the square names.

    test_board_help.py --program PATH --pieces DIR [--shots DIR] SCENARIO
"""

import sys

sys.dont_write_bytecode = True  # keeps the source tree free of caches

from board_view import DARK, INITIAL, BOARD_X, BOARD_Y, ink_rows, square_centre, \
    square_origin
from test_gui import VIEW_ITEMS, VIEW_MENU_X, run_scenarios

GREEN = (0, 255, 0)  # FL_GREEN: where the selected piece can go
YELLOW = (255, 255, 0)  # FL_YELLOW: the pieces that can move instead
MAGENTA = (255, 0, 255)  # FL_MAGENTA: the hinted move


# A game of two people under Russian rules, from the initial position, to a
# position in which white's man on 22 (e3) can take two different routes to 4
# (a7): 22-13-4 over two men, or 22-15-6-13-4 over four.
OPENING = [(22, 17), (9, 14), (17, 13), (8, 17), (21, 16), (6, 9), (16, 12), (4, 8), (25, 22),
           (14, 18)]
FORK_START = 22
FORK_END = 4
FORK_PARTING = (13, 15)


def pixel_at(img, square, dx, dy):
    x, y = square_origin(square)
    return img.pixel(x + dx, y + dy)


def centre_colour(img, square):
    return img.pixel(*square_centre(square))


def framed(img, square, colour):
    """Whether a square's edge frame is drawn in a colour."""
    return all(pixel_at(img, square, dx, dy) == colour for dx, dy in ((1, 25), (48, 25), (25, 1)))


def note_drawn(img):
    return ink_rows(img, 423, 434)


def view_menu(t, item):
    t.choose_from_popup(t.main, (VIEW_MENU_X, 12), VIEW_ITEMS.index(item), len(VIEW_ITEMS),
                        "View")


def marks_and_hint(t):
    """Dots on a piece's destinations, frames on the pieces that can move when
    the selected one cannot, the reason on the third line, and the hint."""
    main = t.start()
    t.s.key(main, "alt+n")
    t.wait_game_started()
    (pieces, _), img = t.board()
    t.check(not note_drawn(img), "no third line without a selection")

    t.select(22)
    img = t.shot(main, "destinations",
                 lambda img: all(centre_colour(img, s) == GREEN for s in (17, 18)))
    t.check(centre_colour(img, 16) == DARK and centre_colour(img, 19) == DARK,
            "only the two destinations of the man on 22 are marked")
    t.check(not note_drawn(img), "a piece that can move needs no reason")

    t.select(29)
    img = t.shot(main, "cannot-move", lambda img: all(framed(img, s, YELLOW) for s in (20, 23)))
    t.check(all(framed(img, s, YELLOW) for s in range(20, 24)) and
            not framed(img, 29, YELLOW), "the four men that can move are framed in yellow")
    t.check(note_drawn(img), "the third line says why the man on 29 cannot move")

    t.s.key(main, "ctrl+h")
    img = t.shot(main, "hint",
                 lambda img: any(framed(img, s, MAGENTA) for s in range(20, 24)))
    starts = [s for s in range(20, 24) if framed(img, s, MAGENTA)]
    ends = [s for s in range(16, 20) if framed(img, s, MAGENTA)]
    t.check(len(starts) == 1 and len(ends) == 1,
            "the hint frames one man of the front row and one square in front of it "
            "(%s, %s)" % (starts, ends))

    # A click on a light square takes the marks away: nothing was played.
    t.s.click(main, BOARD_X + 25, BOARD_Y + 25)
    t.wait_board("the initial position, nothing selected, nothing marked",
                 lambda p, sel: p == INITIAL and sel is None)
    t.check(not note_drawn(t.board()[1]), "the third line is gone with the selection")


def square_names(t):
    """View > Square names writes a name in each dark square's corner, and
    turned off leaves the board as it was."""
    main = t.start()
    view_menu(t, "Square names")

    # The toolkit smooths the small font: light ink on the dark square.
    def named(img):
        return all(any(min(pixel_at(img, s, dx, dy)) > 160 for dx in range(1, 16)
                       for dy in range(1, 9)) for s in range(32))

    img = t.shot(main, "names", named)
    t.check(True, "every dark square carries a name in its corner")
    view_menu(t, "Square names")
    t.wait_board("the board as before once the names are off",
                 lambda p, sel: p == INITIAL and sel is None)


def route_entry(t):
    """Two routes from e3 to a7: the program waits at the parting squares."""
    main = t.start()
    t.game_menu("New 2 player")
    t.wait_game_started()
    for start, end in OPENING:
        t.select(start)
        t.click_square(end)
        t.wait_board("the move %d-%d" % (start, end), lambda p, sel, e=end: p[e] != ".")
    t.select(FORK_START)
    before = t.board()[0][0]
    t.click_square(FORK_END)
    img = t.shot(main, "parting",
                 lambda img: all(centre_colour(img, s) == GREEN for s in FORK_PARTING))
    t.check(True, "the landing squares where the routes part are marked")
    t.check(t.board()[0][1] == FORK_START, "nothing is played yet")
    t.click_square(FORK_PARTING[1])
    t.wait_board("the long route to be played, four men taken",
                 lambda p, sel: p[FORK_END] == "w" and p[FORK_START] == "." and
                 p.count("b") == before.count("b") - 4)


SCENARIOS = {f.__name__: f for f in (marks_and_hint, square_names, route_entry)}


if __name__ == "__main__":
    sys.exit(run_scenarios(SCENARIOS, __doc__.splitlines()[0]))
