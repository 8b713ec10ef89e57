#!/usr/bin/env python3
"""Studying a game in a real window: browsing with the keys, the buttons and
clicks in the move list, Play from here, play on against the computer, and
the turned board. Each scenario runs in an X server of its own, as in
test_gui.py.

    test_study.py --program PATH --pieces DIR [--shots DIR] SCENARIO
"""

import os
import sys

sys.dont_write_bytecode = True  # keeps the source tree free of caches

from board_view import BLACK, BOARD_X, BOARD_Y, INITIAL
from test_gui import GAME_ITEMS, GAME_MENU_X, VIEW_ITEMS, VIEW_MENU_X, has_text, run_scenarios
from test_record import LIST_BUTTONS_HEIGHT, LIST_TITLE, clip_in
from test_view import start_at, wait_settled
from x_server import wait_for

# 1. c3-d4 f6-g5 2. b2-c3 g7-f6 under Russian rules, and the board after each ply.
GAME = b'[GameType "25"]\n1. c3-d4 f6-g5 2. b2-c3 g7-f6 *\n'


def after_plies(n):
    board = list(INITIAL)
    for start, end in [(21, 17), (10, 15), (24, 21), (7, 10)][:n]:
        board[end], board[start] = board[start], "."
    return "".join(board)


# The first line of the move list: its number cell, then each move's cell.
FIRST_MOVE_CELL = (90, 9)
SECOND_MOVE_CELL = (170, 9)
# The list's step buttons, 25 pixels wide, from the left: |<, <, >, >|; then Play from here.
STEP_BUTTONS = {"start": 12, "back": 37, "forward": 62, "end": 87}
PLAY_FROM_HERE_BUTTON = 165

BROWSE_NOTE_ROWS = (420, 434)  # the third line under the board, from the board's top


def note_drawn(img):
    """Whether the third line is as long as the browsing note: "White to move",
    which it replaces, ends before the middle of the board."""
    black = bytes(BLACK)
    for y in range(BOARD_Y + BROWSE_NOTE_ROWS[0], BOARD_Y + BROWSE_NOTE_ROWS[1]):
        row = img.row(BOARD_X + 220, y, 170)
        if any(row[i:i + 3] == black for i in range(0, len(row), 3)):
            return True
    return False


def paste_game(t):
    t.s.key(t.main, "ctrl+v")
    t.wait_board("the pasted game", lambda p, sel: p == after_plies(4))


def open_move_list(t):
    s = t.s
    s.key(t.main, "ctrl+l")
    return wait_for("the move list window", lambda: s.find_window(LIST_TITLE))


def browse_and_play_from_here(t):
    """Keys in both windows, the buttons and clicks in the move list show the
    positions of the game; the board takes no move meanwhile; End comes back to
    the game as it was; Play from here drops the later moves, and the two
    people going on from there take back and replay one move at a time."""
    main = t.start()
    s = t.s
    clip_in(s, GAME)
    paste_game(t)
    moves = open_move_list(t)
    # The note of a game of two people ("White to move") is on the same line.
    s.key(main, "Home")
    t.wait_board("Home to show the start", lambda p, sel: p == INITIAL)
    t.check(t.view.last_move(t.board()[1]) == [], "at the start no move is framed")
    s.key(main, "Right")
    t.wait_board("Right to show the first move", lambda p, sel: p == after_plies(1))
    t.check(sorted(t.view.last_move(t.board()[1])) == [17, 21], "the first move is framed")
    t.check(note_drawn(t.board()[1]), "a line under the board tells of the browsed move")

    s.key(moves, "End")
    t.wait_board("End in the move list to come back", lambda p, sel: p == after_plies(4))
    s.key(moves, "Left")
    t.wait_board("Left in the move list to step back", lambda p, sel: p == after_plies(3))

    s.click(moves, *FIRST_MOVE_CELL)
    t.wait_board("a click on the first move", lambda p, sel: p == after_plies(1))
    s.click(moves, *SECOND_MOVE_CELL)
    t.wait_board("a click on the second move", lambda p, sel: p == after_plies(2))
    list_height = s.geometry(moves)[3]
    button_y = list_height - LIST_BUTTONS_HEIGHT // 2
    s.click(moves, STEP_BUTTONS["start"], button_y)
    t.wait_board("the |< button", lambda p, sel: p == INITIAL)
    s.click(moves, STEP_BUTTONS["forward"], button_y)
    t.wait_board("the > button", lambda p, sel: p == after_plies(1))

    # A click on the board is no move while browsing.
    t.click_square(10)
    t.click_square(14)
    t.check(t.board()[0][0] == after_plies(1), "the board takes no move while browsing")

    s.click(moves, STEP_BUTTONS["forward"], button_y)
    t.wait_board("the > button again", lambda p, sel: p == after_plies(2))
    # Asked from the move list, the question belongs to that window.
    known = set(s.visible_windows())
    s.click(moves, PLAY_FROM_HERE_BUTTON, button_y)
    question = t.new_window(known, "the question before dropping two moves",
                            lambda w: "_NET_WM_STATE_MODAL" in s.prop(w, "_NET_WM_STATE"))
    s.key(question, "Return")  # "Yes"
    t.wait_gone(question, "the question closes")
    s.key(main, "End")
    t.wait_board("End now stays at the position played from", lambda p, sel: p == after_plies(2))
    t.shot(main, "played-from-here", lambda img: not note_drawn(img))
    t.check(True, "the browsing line is gone")
    two_moves_listed = s.screenshot(moves).data

    # The game goes on from there, the dropped moves gone: Home then End
    # come back to the move just played.
    t.select(25)
    t.click_square(21)
    played = t.wait_board("white plays d2-c3", lambda p, sel: p[21] == "w" and p[25] == ".")
    s.key(main, "Home")
    t.wait_board("Home shows the start", lambda p, sel: p == INITIAL)
    s.key(main, "End")
    t.wait_board("End shows the move just played", lambda p, sel: p == played)

    # Two people who went on from a record take back one move at a time:
    # Ctrl+Z takes back d2-c3 alone, and the move list is again the one of
    # the two moves played from; Ctrl+Y plays it again.
    s.key(main, "ctrl+z")
    t.wait_board("Ctrl+Z to take back d2-c3 alone", lambda p, sel: p == after_plies(2))
    wait_for("the move list to show the two moves again",
             lambda: s.screenshot(moves).data == two_moves_listed)
    s.key(main, "ctrl+z")
    t.wait_board("Ctrl+Z again to take back f6-g5 alone", lambda p, sel: p == after_plies(1))
    s.key(main, "ctrl+y")
    t.wait_board("Ctrl+Y to play f6-g5 again", lambda p, sel: p == after_plies(2))
    s.key(main, "ctrl+y")
    t.wait_board("Ctrl+Y to play d2-c3 again", lambda p, sel: p == played)


def play_on_against_the_computer(t):
    """Game > Play on > Against the computer: the computer answers the person's
    move in a pasted game."""
    main = t.start()
    s = t.s
    clip_in(s, GAME)
    paste_game(t)
    menu, entry_at = t.open_popup(main, (GAME_MENU_X, 12), len(GAME_ITEMS), "the Game menu")
    submenu = s.open_submenu(menu, entry_at(GAME_ITEMS.index("Play on")), 3, "the Play on submenu")
    s.click(submenu, *s.entry_points(submenu, 3)(0))  # "Against the computer"
    t.wait_board("the game's position stays", lambda p, sel: p == after_plies(4))
    t.select(21)
    t.click_square(16)
    t.wait_board("the person's c3-b4 and the computer's reply",
                 lambda p, sel: p[16] == "w" and p[21] == "." and
                 sum(1 for k, (a, b) in enumerate(zip(p, after_plies(4)))
                     if a != b and k not in (16, 21)) >= 2)


def flip_and_click(t):
    """View > Flip board (F) turns the board and its clicks; it holds through a
    new game until it is turned off."""
    main = t.start()
    s = t.s
    s.key(main, "alt+n")
    t.wait_game_started()
    s.key(main, "f")
    turned_initial = INITIAL[::-1]
    t.wait_board("F to turn the board", lambda p, sel: p == turned_initial)
    # White's man on e3 (square 22) is drawn on square 9, f4 (18) on 13.
    t.select(9)
    t.click_square(13)
    t.wait_board("e3-f4 clicked on the turned board and the computer's reply",
                 lambda p, sel: p[13] == "w" and p[9] == "." and p[20:32].count("b") == 11)
    t.check(sorted(t.view.last_move(t.board()[1])) != [], "the last move is framed")
    s.key(main, "alt+n")
    t.wait_board("a new game stays turned", lambda p, sel: p == turned_initial)
    with open(s.preferences_path) as f:
        t.check("flip:1" in f.read(), "the turned board is kept in the preferences file")
    t.choose_from_popup(main, (VIEW_MENU_X, 12), VIEW_ITEMS.index("Flip board"), len(VIEW_ITEMS),
                        "View")
    t.wait_board("View > Flip board to turn it back", lambda p, sel: p == INITIAL)


# The analysis pane under the move list's buttons, in the list's window.
LIST_HEIGHT = 480
PANE_HEIGHT = 170
# The pane's first two rows of text: the best line's value and depth, then
# its moves; the first character of the moves is the move's number.
PANE_ROWS = ((5, 18), (20, 33))
MOVE_NUMBER_COLUMNS = (3, 12)


def pane_row_has_text(img, row):
    top, bottom = PANE_ROWS[row]
    return any(max(img.pixel(x, LIST_HEIGHT + y)) < 100
               for y in range(top, bottom) for x in range(3, 200))


def move_number_glyph(img):
    top, bottom = PANE_ROWS[1]
    left, right = MOVE_NUMBER_COLUMNS
    return b"".join(img.row(left, LIST_HEIGHT + y, right - left) for y in range(top, bottom))


def analysis_of_a_browsed_position(t):
    """View > Analysis (A) opens the move list with the analysis pane under
    it: the value and the best line of the position shown, which follow the
    browsing (the line's first move number is that of the position shown);
    A again takes the pane away."""
    main = t.start()
    s = t.s
    clip_in(s, GAME)
    paste_game(t)
    s.key(main, "a")
    moves = wait_for("the move list window", lambda: s.find_window(LIST_TITLE))
    wait_for("the window grown by the pane",
             lambda: s.geometry(moves)[3] == LIST_HEIGHT + PANE_HEIGHT)
    wait_for("the value and the line in the pane",
             lambda: all(pane_row_has_text(s.screenshot(moves), row) for row in (0, 1)))
    t.shot(moves, "analysis-pane", lambda img: pane_row_has_text(img, 0))
    t.check(True, "the pane shows a value and a line")
    # The line at the game's end starts with move 3; at its start with move 1.
    third = move_number_glyph(s.screenshot(moves))
    s.key(main, "Home")
    t.wait_board("Home to show the start", lambda p, sel: p == INITIAL)
    wait_for("the line of the position shown",
             lambda: pane_row_has_text(s.screenshot(moves), 1) and
             move_number_glyph(s.screenshot(moves)) != third)
    s.key(main, "End")
    t.wait_board("End to come back", lambda p, sel: p == after_plies(4))
    wait_for("the line of the game's end again",
             lambda: move_number_glyph(s.screenshot(moves)) == third)
    t.check(True, "the pane follows the position shown")
    s.key(main, "a")
    wait_for("the pane taken away", lambda: s.geometry(moves)[3] == LIST_HEIGHT)
    t.check(True, "A again switches the analysis off")


THREADS = "Threads (Grandmaster, Champion)"


def threads_chosen(t):
    """Game > Threads: one entry for each of the machine's hardware threads (at
    least two), the choice ticked and kept in the preferences file."""
    main = t.start()
    s = t.s
    offered = min(16, max(2, os.cpu_count() or 1))
    for choice in (1, offered):
        menu, entry_at = t.open_popup(main, (GAME_MENU_X, 12), len(GAME_ITEMS), "the Game menu")
        submenu = s.open_submenu(menu, entry_at(GAME_ITEMS.index(THREADS)), offered,
                                 "the Threads submenu")
        s.click(submenu, *s.entry_points(submenu, offered)(choice - 1))

        def kept():
            with open(s.preferences_path) as f:
                return "threads:%d\n" % choice in f.read()
        wait_for("threads:%d in the preferences file" % choice, kept)
        t.check(True, "Game > Threads > %d is kept in the preferences file" % choice)


# The set-up dialog's controls, in its own coordinates.
SETUP_SQUARE = 40
SETUP_CLEAR = (410, 92)
SETUP_OK = (372, 427)
SETUP_CANCEL = (452, 427)


def setup_square(square):
    row, position = divmod(square, 4)
    column = 2 * position + (1 if row % 2 == 0 else 0)
    return 5 + column * SETUP_SQUARE + SETUP_SQUARE // 2, 5 + row * SETUP_SQUARE + SETUP_SQUARE // 2


def set_up_and_play(t):
    """Game > Set up position: Cancel changes nothing, Ok refuses a position
    without a piece of the side not to move and starts a game of two people
    from a possible one, which is then played."""
    main = t.start()
    s = t.s
    s.key(main, "alt+n")
    t.wait_game_started()

    dialog = t.open_dialog(lambda: t.game_menu("Set up position"), "the set-up dialog")
    s.click(dialog, *SETUP_CLEAR)
    s.click(dialog, *SETUP_CANCEL)
    t.wait_gone(dialog, "Cancel closes the dialog")
    t.check(t.board()[0][0] == INITIAL, "after Cancel the game is as it was")

    dialog = t.open_dialog(lambda: t.game_menu("Set up position"), "the set-up dialog again")
    s.click(dialog, *SETUP_CLEAR)
    s.click(dialog, *setup_square(21))  # a white man on c3
    s.click(dialog, *SETUP_OK)
    t.shot(dialog, "refused")
    t.check(dialog in s.visible_windows(), "Ok refuses a position where Black has no piece")
    for _ in range(3):  # white man, white king, black man
        s.click(dialog, *setup_square(10))
    s.click(dialog, *SETUP_OK)
    t.wait_gone(dialog, "Ok takes a possible position")
    expected = "." * 10 + "b" + "." * 10 + "w" + "." * 10
    t.wait_board("the set-up position on the board", lambda p, sel: p == expected)
    t.select(21)
    t.click_square(17)
    t.wait_board("c3-d4 played from it, nobody answering",
                 lambda p, sel: p[17] == "w" and p[21] == "." and p[10] == "b")


def flipped_at_150_animated(t):
    """The turned board at 150 % with moves animated: a click lands on the
    square drawn under it, and browsing shows the positions turned."""
    s = t.s
    board = start_at(t, 150, animate=True)
    s.key(t.main, "alt+n")
    s.key(t.main, "f")
    turned_initial = INITIAL[::-1]
    wait_for("the board turned at 150 %",
             lambda: board.read(s.screenshot(t.main)) == turned_initial)
    s.click(t.main, *board.centre(9))  # White's man on e3, drawn on square 9
    wait_for("e3 selected", lambda: board.selected(s.screenshot(t.main)) == 9)
    s.click(t.main, *board.centre(13))
    (after, _, _), _ = wait_settled(t, board, "the move and the reply to end their slides")
    t.check(after[13] == "w" and after[9] == "." and after[20:32].count("b") == 11,
            "e3-f4 and the reply, on the turned board (%s)" % after)
    s.key(t.main, "Home")
    wait_for("Home to show the start, turned",
             lambda: board.read(s.screenshot(t.main)) == turned_initial)
    s.key(t.main, "End")
    wait_for("End to come back", lambda: board.read(s.screenshot(t.main)) == after)
    t.check(True, "browsing on the turned board at 150 %")


def russian_study_windows(t):
    """The set-up dialog and the move list's buttons speak Russian."""
    s = t.s
    t.main = s.start_game(language="ru")
    t.wait_board("the board to be drawn", lambda p, sel: p == INITIAL)
    dialog = t.open_dialog(lambda: t.game_menu("Set up position"), "the set-up dialog")
    t.check(s.prop(dialog, "_NET_WM_NAME").endswith('"Расстановка позиции"'),
            "the set-up dialog's title is Russian")
    t.shot(dialog, "russian-set-up", has_text)
    s.click(dialog, *SETUP_CANCEL)
    t.wait_gone(dialog, "Cancel closes the dialog")
    known = set(s.visible_windows())
    s.key(t.main, "ctrl+l")
    moves = t.new_window(known, "the move list window",
                         lambda w: s.prop(w, "_NET_WM_NAME").endswith('"Список ходов"'))
    t.shot(moves, "russian-move-list", has_text)
    t.check(True, "the move list and its buttons are drawn")


SCENARIOS = {f.__name__: f for f in (browse_and_play_from_here, play_on_against_the_computer,
                                     flip_and_click, flipped_at_150_animated, set_up_and_play,
                                     russian_study_windows, analysis_of_a_browsed_position,
                                     threads_chosen)}

if __name__ == "__main__":
    sys.exit(run_scenarios(SCENARIOS, __doc__.splitlines()[0]))
