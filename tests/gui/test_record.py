#!/usr/bin/env python3
"""The game record in a real window: the last move's frame on the board, the
move list window, and games and positions through the clipboard. Each
scenario runs in an X server of its own, as in test_gui.py.

    test_record.py --program PATH --pieces DIR [--shots DIR] SCENARIO
"""

import re
import subprocess
import sys

sys.dont_write_bytecode = True  # keeps the source tree free of caches

from board_view import BLACK, INITIAL, game_over_line_drawn
from test_gui import VIEW_ITEMS, VIEW_MENU_X, has_text, run_scenarios
from x_server import DEFAULT_TIMEOUT, wait_for

HIGHLIGHT = (255, 255, 0)  # FL_YELLOW, the last move in the move list
LIST_TITLE = "^Move list$"
LIST_BUTTONS_HEIGHT = 25  # the browsing buttons under the list


def colour_count(img, colour):
    wanted = bytes(colour)
    return sum(1 for i in range(0, len(img.data), 3) if img.data[i:i + 3] == wanted)


def play_first_move(t):
    """New game, e3-f4 and the computer's reply; returns the board after it."""
    t.s.key(t.main, "alt+n")
    t.wait_game_started()
    t.select(22)
    t.click_square(18)
    return t.wait_board(
        "the move e3-f4 and the computer's reply",
        lambda p, sel: p[18] == "w" and p[0:12].count("b") == 11 and p.count("b") == 12)


def last_move_and_move_list(t):
    """The computer's reply is framed; the move list follows moves, Undo and Redo."""
    main = t.start()
    s = t.s
    img = t.shot(main, "start")
    t.check(t.view.last_move(img) == [], "at start-up no square is framed")

    s.key(main, "ctrl+l")
    moves = wait_for("the move list window", lambda: s.find_window(LIST_TITLE))
    t.check(moves != main, "Ctrl+L opens a window of its own")
    t.check("_NET_WM_STATE_MODAL" not in s.prop(moves, "_NET_WM_STATE"),
            "the move list is not modal")
    mx, my, mw, _ = s.geometry(main)
    lx, ly, _, _ = s.geometry(moves)
    t.check(lx >= mx + mw and abs(ly - my) < 50, "the move list stands beside the main window")
    empty_ink = colour_count(t.shot(moves, "empty"), BLACK)

    # The board takes moves while the list is open, and the list follows them.
    after = play_first_move(t)
    img = t.shot(main, "reply", lambda img: t.view.last_move(img))
    framed = t.view.last_move(img)
    moved_from = [sq for sq in range(12) if INITIAL[sq] == "b" and after[sq] == "."]
    moved_to = [sq for sq in range(12, 20) if after[sq] == "b"]
    t.check(sorted(framed) == sorted(moved_from + moved_to) and len(framed) == 2,
            "the computer's reply is framed: from %s to %s (framed %s)" %
            (moved_from, moved_to, framed))
    img = t.shot(moves, "two-plies",
                 lambda img: colour_count(img, BLACK) > empty_ink and colour_count(img, HIGHLIGHT))
    t.check(True, "the list shows the moves, the last one highlighted")
    text_ink = colour_count(img, BLACK)

    s.key(main, "ctrl+z")
    t.wait_board("Ctrl+Z to take back the move and the reply", lambda p, sel: p == INITIAL)
    t.shot(moves, "undone", lambda img: colour_count(img, BLACK) == empty_ink)
    t.check(True, "after Undo to the start the list is empty")
    t.check(t.view.last_move(t.board()[1]) == [], "after Undo to the start nothing is framed")

    s.key(main, "ctrl+y")
    t.wait_board("Ctrl+Y to bring the move back", lambda p, sel: p == after)
    img = t.shot(moves, "redone", lambda img: colour_count(img, BLACK) == text_ink)
    t.check(colour_count(img, HIGHLIGHT) > 0, "after Redo the last move is highlighted again")

    t.choose_from_popup(main, (VIEW_MENU_X, 12), VIEW_ITEMS.index("Last move"),
                        len(VIEW_ITEMS), "View")
    t.shot(main, "no-frame", lambda img: not t.view.last_move(img))
    t.check(True, "View > Last move turns the frame off")


def clip_out(s, selection):
    done = subprocess.run(["xclip", "-o", "-selection", selection], env=s.env,
                          capture_output=True, timeout=DEFAULT_TIMEOUT)
    return done.stdout.decode(errors="replace")


def clip_in(s, data):
    """Puts data on the clipboard. xclip stays behind to hand it out; it ends
    with the X server or when another program takes the clipboard."""
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], env=s.env, input=data,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=DEFAULT_TIMEOUT, check=True)


def copy_and_paste(t):
    """Copy game and Copy position fill the clipboard; Paste game reads one."""
    main = t.start()
    s = t.s
    play_first_move(t)

    s.key(main, "ctrl+c")
    def copied(selection):
        text = clip_out(s, selection)
        return text if '[GameType "25"]' in text else None
    pdn = wait_for("the game on the clipboard", lambda: copied("clipboard"))
    t.check("1. e3-f4 " in pdn and re.search(r'\[Black "Computer \(\w+\)"\]', pdn)
            and '[White "?"]' not in pdn and '[Result "*"]' in pdn,
            "Ctrl+C puts the game on the clipboard as PDN, with the players' names")
    t.check(wait_for("the game in the primary selection", lambda: copied("primary")) == pdn,
            "the primary selection holds the same game")

    t.game_menu("Copy position")
    fen = wait_for("the position on the clipboard",
                   lambda: (lambda text: text if text.startswith("W:W") else None)(
                       clip_out(s, "clipboard")))
    t.check(fen.count(",") == 22 and ":B" in fen,
            "Copy position puts the FEN, White to move, 24 pieces: %s" % fen)

    # A game of English rules: Black (at the bottom) opens 9-13, squares
    # numbered from White's side, which is 23 to 19 on the board as drawn.
    clip_in(s, b'[GameType "21"]\r\n1. 9-13 *\r\n')
    s.key(main, "ctrl+v")
    english = "w" * 12 + "." * 8 + "b" * 12
    pasted = english[:19] + "b" + english[20:23] + "." + english[24:]
    t.wait_board("Ctrl+V to load the pasted English game", lambda p, sel: p == pasted)
    t.shot(main, "pasted")

    known = set(s.visible_windows())
    clip_in(s, b'[GameType "21"]\n1. 9-13 9-14 *\n')
    s.key(main, "ctrl+v")
    box = t.new_window(known, "the message on an illegal game", lambda w: True)
    t.shot(box, "refused", has_text)
    s.key(box, "Return")
    t.wait_gone(box, "the message closes")
    t.check(t.board()[0][0] == pasted, "the refused game changed nothing")

    # Kings shuffling until the start position stands for the third time: the
    # pasted game is a draw by the rules, and the game-over line says so.
    clip_in(s, b'[GameType "25"][FEN "W:WK1:BK32"]\n1. b8-a7 g1-h2 2. a7-b8 h2-g1 3. b8-a7 g1-h2 '
               b'4. a7-b8 h2-g1 *\n')
    s.key(main, "ctrl+v")
    t.wait_board("the pasted kings", lambda p, sel: p == "W" + "." * 30 + "B")
    t.shot(main, "drawn", game_over_line_drawn)
    t.check(True, "a pasted game drawn by the rules shows the game-over line")


def list_bottom_is_blank(img):
    """No horizontal scroll bar: the list's bottom rows are its white ground
    across the width the vertical scroll bar leaves, above the row of buttons."""
    y = img.height - LIST_BUTTONS_HEIGHT - 6
    return all(img.pixel(x, y) == (255, 255, 255) for x in range(4, img.width - 24))


def move_list_texts(t):
    """Moves starting with a digit keep their highlight; long routes and a
    long draw reason are wrapped, with no horizontal scroll bar."""
    main = t.start()
    s = t.s
    s.key(main, "ctrl+l")
    moves = wait_for("the move list window", lambda: s.find_window(LIST_TITLE))

    clip_in(s, b'[GameType "21"]\n1. 9-13 22-18 *\n')
    s.key(main, "ctrl+v")
    t.wait_board("the pasted English game", lambda p, sel: p[18] == "w" or p[13] == "w"
                 or p.count(".") == 8)
    t.shot(moves, "english", lambda img: colour_count(img, HIGHLIGHT) > 0)
    t.check(True, "the last English move, which starts with a digit, is highlighted in yellow")

    # Two routes from e3 to a7 take different men: the long one is written
    # whole; then kings shuffle to a draw by repetition.
    clip_in(s, b'[GameType "25"][FEN "W:We3,h2:Bd4,b6,f4,f6,d6,b8,h8"]\n'
               b'1. e3:g5:e7:c5:a7 h8-g7 2. h2-g3 g7-h6 *\n')
    s.key(main, "ctrl+v")
    t.wait_board("the pasted long route", lambda p, sel: p[4] == "w")
    img = t.shot(moves, "long-route", lambda img: colour_count(img, HIGHLIGHT) > 0)
    t.check(list_bottom_is_blank(img), "no horizontal scroll bar under a long route")

    clip_in(s, b'[GameType "25"][FEN "W:WK1,K2,K3:BK32"]\n1. b8-a7 g1-h2 2. a7-b8 h2-g1 '
               b'3. b8-a7 g1-h2 4. a7-b8 h2-g1 *\n')
    s.key(main, "ctrl+v")
    t.wait_board("the pasted kings", lambda p, sel: p[0] == "W" and p[31] == "B")
    img = t.shot(moves, "drawn", lambda img: colour_count(img, BLACK) > 0)
    t.check(list_bottom_is_blank(img), "no horizontal scroll bar under a long draw reason")


MIB = 1024 * 1024
PASTE_LIMIT = 64 * MIB


def padded_game(size, reply):
    """A Russian game of two plies, c3-d4 and the reply, exactly size bytes
    long: a comment fills the middle, so that a text cut anywhere before its
    end leaves the comment open and is refused."""
    head = b'[GameType "25"]\n1. c3-d4 {'
    tail = b"} " + reply + b" *\n"
    return head + b"." * (size - len(head) - len(tail)) + tail


def after_two_plies(reply_to):
    board = list(INITIAL)
    board[21], board[17] = ".", "w"  # c3-d4
    board[10], board[reply_to] = ".", "b"  # f6 to g5 (15) or e5 (14)
    return "".join(board)


def shuffling_kings(cycles):
    """A legal Russian game of 4 * cycles + 1 plies: the kings go to and fro,
    then White's king leaves for c7."""
    parts = [b'[GameType "25"][FEN "W:WK1:BK32"]\n']
    for n in range(cycles):
        parts.append(b"%d. b8-a7 g1-h2 %d. a7-b8 h2-g1\n" % (2 * n + 1, 2 * n + 2))
    parts.append(b"%d. b8-c7 *\n" % (2 * cycles + 1))
    return b"".join(parts)


def large_pastes(t):
    """Texts of 1, 2, 8 and 64 MB pasted from xclip are received whole; one
    above 64 MB is refused with a message and the game stays."""
    main = t.start()
    s = t.s
    slow = 15 * DEFAULT_TIMEOUT  # the sanitizer build replays slowly
    cases = [("just over 1 MiB", padded_game(MIB + 1, b"f6-g5"), after_two_plies(15)),
             ("8 MiB", padded_game(8 * MIB, b"f6-e5"), after_two_plies(14)),
             ("64 MiB, the limit", padded_game(PASTE_LIMIT, b"f6-g5"), after_two_plies(15))]
    for what, text, board in cases:
        clip_in(s, text)
        s.key(main, "ctrl+v")
        t.wait_board("the %s paste (%d bytes) read whole" % (what, len(text)),
                     lambda p, sel, board=board: p == board, timeout=slow)

    game = shuffling_kings(50000)
    t.check(len(game) > 2 * MIB - MIB // 4, "the long game is about 2 MB (%d bytes)" % len(game))
    clip_in(s, game)
    s.key(main, "ctrl+v")
    kings = "." * 5 + "W" + "." * 25 + "B"
    t.wait_board("the 200 001-ply game read to its last move",
                 lambda p, sel: p == kings, timeout=slow)

    known = set(s.visible_windows())
    clip_in(s, padded_game(PASTE_LIMIT + 1, b"f6-e5"))
    s.key(main, "ctrl+v")
    box = t.new_window(known, "the message on a paste over 64 MB", lambda w: True)
    t.shot(box, "too-large", has_text)
    s.key(box, "Return")
    t.wait_gone(box, "the message closes")
    t.check(t.board()[0][0] == kings, "the refused paste left the game as it was")


def empty_clipboard(t):
    """A clipboard with no owner: the paste says so."""
    main = t.start()
    s = t.s
    known = set(s.visible_windows())
    s.key(main, "ctrl+v")
    box = t.new_window(known, "the message on an empty clipboard", lambda w: True)
    t.shot(box, "empty", has_text)
    s.key(box, "Return")
    t.wait_gone(box, "the message closes")


SCENARIOS = {f.__name__: f for f in (last_move_and_move_list, copy_and_paste, move_list_texts,
                                     large_pastes, empty_clipboard)}


if __name__ == "__main__":
    sys.exit(run_scenarios(SCENARIOS, __doc__.splitlines()[0]))
