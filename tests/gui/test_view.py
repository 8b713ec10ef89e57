#!/usr/bin/env python3
"""The window at 100, 150 and 200 % and moves shown as they happen, in a real
window on a screen large enough for the largest size.

    test_view.py --program PATH --pieces DIR [--shots DIR] SCENARIO
"""

import os
import random
import sys
import time

sys.dont_write_bytecode = True  # keeps the source tree free of caches

from board_view import (BLUE, CYAN, DARK, INITIAL, LIGHT, MARK_COLOURS, STRIP, BOARD_X, BOARD_Y,
                        SQUARE, square_origin)
from test_gui import VIEW_ITEMS, VIEW_MENU_X, run_scenarios
from x_server import Failure, preferences_text, wait_for

SIZES = (100, 150, 200)
SCREEN = "1600x1200"
GREEN = (0, 255, 0)  # the targets of the selected piece
WINDOW = (410, 480)


def scaled(value, size):
    """A length of the 100 % layout at a size, rounded as the program does."""
    return (value * size + 50) // 100


class ScaledBoard:
    """Reads the board at any size from a few pixels of each dark square: the
    colour at the corner of the square, and the brightness around its middle,
    where a piece is drawn."""

    def __init__(self, size):
        self.size = size

    def origin(self, square):
        x, y = square_origin(square)
        return (scaled(BOARD_X, self.size) + scaled(x - BOARD_X, self.size),
                scaled(BOARD_Y, self.size) + scaled(y - BOARD_Y, self.size))

    def centre(self, square):
        x, y = self.origin(square)
        return x + scaled(SQUARE // 2, self.size), y + scaled(SQUARE // 2, self.size)

    def piece(self, img, square):
        """'w', 'b' or '.' for a dark square."""
        cx, cy = self.centre(square)
        reach = scaled(4, self.size)
        box = [img.pixel(cx + dx, cy + dy) for dx in range(-reach, reach + 1)
               for dy in range(-reach, reach + 1)]
        if all(p in (DARK, BLUE, GREEN) for p in box):
            return "."
        brightness = sum(sum(p) for p in box) / (3 * len(box))
        return "w" if brightness > 120 else "b"

    def read(self, img):
        return "".join(self.piece(img, square) for square in range(32))

    def selected(self, img):
        """The square whose blue selection mark shows, or None."""
        inset = scaled(5, self.size)
        for square in range(32):
            x, y = self.origin(square)
            if img.pixel(x + inset, y + inset) == BLUE:
                return square
        return None

    def targets(self, img):
        """The squares marked with a green dot."""
        return [square for square in range(32) if img.pixel(*self.centre(square)) == GREEN]


def start_at(t, size, animate=False):
    t.main = t.s.start_game(preferences=preferences_text(size, animate))
    board = ScaledBoard(size)
    wait_for("the board at %d %% to be drawn" % size,
             lambda: board.read(t.s.screenshot(t.main)) == INITIAL)
    return board


def window_size_checks(t, size):
    width, height = (scaled(v, size) for v in WINDOW)
    _, _, got_width, got_height = t.s.geometry(t.main)
    t.check((got_width, got_height) == (width, height),
            "at %d %% the window is %d x %d (%d x %d)" % (size, width, height, got_width,
                                                          got_height))
    hints = t.s.prop(t.main, "WM_NORMAL_HINTS")
    t.check("minimum size: %d by %d" % (width, height) in hints and
            "maximum size: %d by %d" % (width, height) in hints,
            "at %d %% the window's size is fixed" % size)


def layout_points():
    """Points of the 100 % window away from pieces and text: the corners of
    every square, the strip under the grid and the window's margins."""
    points = []
    for row in range(8):
        for col in range(8):
            x, y = BOARD_X + SQUARE * col, BOARD_Y + SQUARE * row
            points += [(x + 2, y + 2), (x + SQUARE - 3, y + SQUARE - 3)]
    points += [(BOARD_X + 200, BOARD_Y + 435), (BOARD_X + 390, BOARD_Y + 415), (2, 470),
               (407, 200)]
    return points


def ink_rows(img, size):
    """The rows of the status line's text that hold black."""
    left, width = scaled(BOARD_X + 5, size), scaled(200, size)
    return [y for y in range(scaled(BOARD_Y + 398, size), scaled(BOARD_Y + 413, size))
            if any(img.pixel(x, y) == (0, 0, 0) for x in range(left, left + width))]


def game_over(img, size):
    """Whether the game-over line is written under the status line."""
    left, width = scaled(BOARD_X + 5, size), scaled(200, size)
    return any(img.pixel(x, y) == (0, 0, 0) for y in range(scaled(BOARD_Y + 414, size),
                                                           scaled(BOARD_Y + 422, size))
               for x in range(left, left + width))


def colours_in(img, x, y, side):
    return {img.pixel(x + dx, y + dy) for dx in range(side) for dy in range(side)}


def clicks_select(t, board):
    """Clicks just inside the corners of a few squares select the square under
    the pointer (a new game must be under way for clicks to count)."""
    t.s.key(t.main, "alt+n")
    side = scaled(SQUARE, board.size)
    for square in (21, 22, 9, 0, 31):
        x, y = board.origin(square)
        for dx, dy in ((1, 1), (side - 2, side - 2)):
            def shown():
                t.s.click(t.main, x + dx, y + dy)
                return board.selected(t.s.screenshot(t.main)) == square
            wait_for("a click at (%d, %d) to select square %d" % (x + dx, y + dy, square), shown,
                     interval=0.3)
    t.check(True, "at %d %% clicks just inside the squares' corners select those squares" %
            board.size)


def sizes(t):
    """Each size against the 100 % layout: the window's size, the squares'
    colours and the pieces at the scaled places, smooth pieces, the text and
    the menu bar scaled."""
    pictures = {}
    for size in SIZES:
        board = start_at(t, size)
        window_size_checks(t, size)
        pictures[size] = t.shot(t.main, "%d" % size)
        clicks_select(t, board)
        t.s.stop_game()
    base = pictures[100]
    for size in SIZES[1:]:
        img = pictures[size]
        wrong = [(x, y) for x, y in layout_points()
                 if img.pixel(scaled(x, size), scaled(y, size)) != base.pixel(x, y)]
        t.check(not wrong, "at %d %% the squares, the strip and the margins are where the "
                "100 %% layout has them, in its colours (%s)" % (size, wrong[:5]))
        board = ScaledBoard(size)
        t.check(board.read(img) == INITIAL, "at %d %% every piece is in its square" % size)
        # The XPM images have at most 10 colours; a piece drawn for the size
        # blends its edge into the square.
        x, y = board.origin(31)
        side = scaled(SQUARE, size)
        t.check(len(colours_in(img, x, y, side)) > 30,
                "at %d %% the pieces are drawn smoothly (%d colours in a square)" %
                (size, len(colours_in(img, x, y, side))))
        blocky = all(img.pixel(x + 2 * i, y + 2 * j) == img.pixel(x + 2 * i + 1, y + 2 * j + 1)
                     for i in range(side // 2 - 1) for j in range(side // 2 - 1))
        t.check(not blocky, "at %d %% the pieces are not enlarged pixels" % size)
        t.check(len(ink_rows(img, size)) >= len(ink_rows(base, 100)) * size // 100 - 2,
                "at %d %% the status line is written in a larger font (%d rows of ink, %d at "
                "100 %%)" % (size, len(ink_rows(img, size)), len(ink_rows(base, 100))))
        bar = [y for y in range(scaled(30, size)) if img.pixel(scaled(200, size), y) ==
               img.pixel(scaled(200, size), 2)]
        t.check(len(bar) >= scaled(22, size),
                "at %d %% the menu bar is %d pixels high" % (size, scaled(25, size)))


def choose_size(t, size):
    """View > Size > size % from the menu bar at 100 %."""
    menu, entry_at = t.open_popup(t.main, (VIEW_MENU_X, 12), len(VIEW_ITEMS), "the View menu")
    popup = t.s.open_submenu(menu, entry_at(VIEW_ITEMS.index("Size")), len(SIZES),
                             "the Size submenu")
    t.s.click(popup, *t.s.entry_points(popup, len(SIZES))(SIZES.index(size)))


def size_menu(t):
    """View > Size changes the window at once, keeps its size fixed, and is
    remembered for the next start."""
    start_at(t, 100)
    choose_size(t, 200)
    wait_for("the window to grow to 200 %",
             lambda: t.s.geometry(t.main)[2:] == (820, 960))
    window_size_checks(t, 200)
    board = ScaledBoard(200)
    wait_for("the board drawn at 200 %", lambda: board.read(t.s.screenshot(t.main)) == INITIAL)
    t.check(True, "the board is drawn at 200 % after the menu's choice")
    with open(t.s.preferences_path) as f:
        stored = f.read()
    t.check("size:200" in stored, "the choice is written to the preferences file")
    t.s.stop_game()
    t.main = t.s.start_game(preferences=stored)
    window_size_checks(t, 200)
    t.s.stop_game()
    # A damaged file gives the defaults (and a size for this screen), and is
    # written whole again.
    t.main = t.s.start_game(preferences="\0\1garbage\n[[[\nsize:7\n")
    wait_for("the board drawn", lambda: ScaledBoard(100).read(t.s.screenshot(t.main)) == INITIAL)
    with open(t.s.preferences_path) as f:
        rewritten = f.read()
    t.check("animate:1" in rewritten and "size:" in rewritten,
            "a damaged preferences file is written whole (%r)" % rewritten[-30:])


def wait_settled(t, board, what):
    last = {}

    def probe():
        img = t.s.screenshot(t.main)
        reading = (board.read(img), board.selected(img), tuple(board.targets(img)))
        same = reading == last.get("reading")
        last["reading"] = reading
        return (reading, img) if same else None
    return wait_for(what, probe, interval=0.1)


def play_move(t, board, rng):
    """Plays one move of the bottom side by clicks: a piece that shows green
    targets, then targets until the move is made. False when no piece can move."""
    (pieces, _, _), _ = wait_settled(t, board, "the board to settle")
    own = [square for square in range(32) if pieces[square] == "w"]
    rng.shuffle(own)
    for square in own:
        # A click that comes while the board is still busy with the one
        # before is refused, and is sent again.
        for _ in range(3):
            t.s.click(t.main, *board.centre(square))
            (_, selected, targets), img = wait_settled(t, board,
                                                       "square %d to be selected" % square)
            if selected is not None or game_over(img, board.size):
                break
        if game_over(img, board.size):
            return False
        if selected != square:
            raise Failure("a click on square %d at %d %% selected %s" %
                          (square, board.size, selected))
        while targets:
            t.s.click(t.main, *board.centre(rng.choice(targets)))
            (_, selected, targets), _ = wait_settled(t, board, "the move to be made")
            if selected is None:
                return True
        # Not a piece that can move: its targets are empty.
    return False


def game_at_200(t):
    """A game at 200 % played by clicks: every click selects the square under
    the pointer, the computer answers, pieces only go."""
    rng = random.Random(int(time.time()))
    board = start_at(t, 200)
    t.s.key(t.main, "alt+n")
    moves = 0
    count = 24
    for _ in range(20):
        if not play_move(t, board, rng):
            break
        moves += 1
        (pieces, _, _), img = wait_settled(t, board, "the reply")
        now = sum(1 for p in pieces if p != ".")
        if now > count:
            raise Failure("pieces appeared after move %d: %s" % (moves, pieces))
        count = now
    t.shot(t.main, "game")
    t.check(moves >= 3, "at 200 %% %d moves were played by clicks (%s), each click on the "
            "square under the pointer, and the computer answered each" %
            (moves, "the game ended" if game_over(img, 200) else "the game goes on"))


def off_grid(img, size=100):
    """Whether a piece is drawn across the corner where four squares meet,
    which a piece standing on a square never covers."""
    board_colours = {DARK, LIGHT, CYAN, BLUE} | MARK_COLOURS
    for row in range(1, 8):
        for col in range(1, 8):
            x, y = BOARD_X + SQUARE * col, BOARD_Y + SQUARE * row
            for dx in (-3, 0, 2):
                for dy in (-3, 0, 2):
                    if img.pixel(x + dx, y + dy) not in board_colours:
                        return True
    return False


def animation(t):
    """A move slides: a picture during the move shows a piece between squares,
    and the board ends in the move's position with the computer's reply."""
    board = t.view
    t.main = t.s.start_game(preferences=preferences_text(100, True))
    wait_for("the board", lambda: board.read(t.s.screenshot(t.main))[0] == INITIAL)
    seen = False
    for attempt in range(5):
        t.s.key(t.main, "alt+n")
        wait_for("a new game", lambda: board.read(t.s.screenshot(t.main)) == (INITIAL, None))
        t.select(22)
        t.click_square(18)
        pictures = []
        deadline = time.monotonic() + 1.5
        while time.monotonic() < deadline:
            pictures.append(t.s.screenshot(t.main))
        between = [img for img in pictures if off_grid(img)]
        if between:
            seen = True
            if t.shots:
                between[0].save_png(os.path.join(t.shots, "animation-between.png"))
        pieces = t.wait_board("the move and the reply to be shown",
                              lambda p, sel: p[18] == "w" and p[22] == "." and "?" not in p and
                              sum(1 for a, b in zip(p[:12], INITIAL[:12]) if a != b) == 1)
        t.check(pieces.count("b") == 12 and pieces.count("w") == 12,
                "the board ends in the position after the move and its reply")
        if seen:
            break
    t.check(seen, "a picture during the move shows a piece between squares")
    t.check(not off_grid(t.s.screenshot(t.main)), "after the moves no piece is between squares")


SCENARIOS = {f.__name__: f for f in (sizes, size_menu, game_at_200, animation)}

if __name__ == "__main__":
    sys.exit(run_scenarios(SCENARIOS, __doc__.splitlines()[0], SCREEN))
