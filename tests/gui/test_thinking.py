#!/usr/bin/env python3
"""The computer thinking on its worker thread in a real window: at Champion
the line under the board says so while the window stays live; clicks on the
board are refused meanwhile; New and Undo during the search stop it (the
board as they leave it, no reply afterwards), the settings dialog stops it
while open and closed without Ok lets it think again until the reply comes,
and Exit answered Yes ends the program at once with status 0.

    test_thinking.py --program PATH --pieces DIR [--shots DIR] SCENARIO
"""

import os
import sys
import time

sys.dont_write_bytecode = True  # keeps the source tree free of caches

from board_view import INITIAL, BOARD_X, BOARD_Y, game_over_line_drawn
from test_gui import OK_BUTTON, run_scenarios
from x_server import Failure

LEVEL_CHOICE = (100, 47)  # in the settings dialog
LEVEL_COUNT = 8
CHAMPION = 7
# Champion thinks about 10 s a move and never more than 15 s: a reply that
# was not stopped would be on the board by then.
LONGEST_THOUGHT = 16.0
# A watchdog for the end after Exit, well under Champion's thinking time.
EXIT_WATCHDOG = 5.0


def thinking_line(img):
    """The pixels of the second line under the board, where the thinking
    line stands while the game goes on."""
    return b"".join(img.row(BOARD_X + 2, BOARD_Y + y, 396) for y in range(412, 424))


def stays(t, what, probe, seconds):
    """Checks that probe() holds all the time for the given seconds."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not probe():
            raise Failure("no longer true: %s" % what)
        time.sleep(0.2)
    t.check(True, what)


def set_champion(t):
    dialog = t.open_dialog(lambda: t.game_menu("Settings"), "the settings dialog")
    t.choose_from_popup(dialog, LEVEL_CHOICE, CHAMPION, LEVEL_COUNT, "the level choice")
    t.s.click(dialog, *OK_BUTTON)
    t.wait_gone(dialog, "Ok closes the dialog and starts a game at Champion")
    t.wait_board("the new game's initial position", lambda p, sel: p == INITIAL)


def move_and_see_thinking(t, label):
    """Plays 22-18 and waits for the thinking line; checks that its depth
    moves on and that a click on the board is refused meanwhile."""
    t.select(22)
    t.click_square(18)
    t.wait_board("the person's move 22-18, the computer not yet replied",
                 lambda p, sel: p[22] == "." and p[18] == "w" and p[0:12] == "b" * 12)
    first = t.shot(t.main, "thinking-" + label, game_over_line_drawn)
    t.check(True, "the line under the board says that the computer thinks")
    t.shot(t.main, "deeper-" + label,
           lambda img: game_over_line_drawn(img) and thinking_line(img) != thinking_line(first))
    t.check(True, "the thinking line is redrawn as the search goes deeper")
    t.click_square(23)
    stays(t, "a click on the board during the search is refused",
          lambda: t.board()[0][1] is None, 1.0)


def champion(t):
    main = t.start()
    set_champion(t)

    move_and_see_thinking(t, "new")
    t.s.key(main, "alt+n")
    t.wait_board("New during the search gives the initial position", lambda p, sel: p == INITIAL)
    t.check(not game_over_line_drawn(t.board()[1]), "after New no thinking line")

    move_and_see_thinking(t, "settings")
    dialog = t.open_dialog(lambda: t.game_menu("Settings"), "the settings dialog")
    t.shot(main, "settings-open", lambda img: not game_over_line_drawn(img))
    t.check(True, "opening the settings stops the search: the thinking line goes")
    t.s.key(dialog, "Escape")
    t.wait_gone(dialog, "Escape closes the dialog")
    t.shot(main, "settings-closed", game_over_line_drawn)
    t.check(True, "closing the dialog without Ok thinks again")
    t.wait_board("the computer's reply at Champion",
                 lambda p, sel: p[18] == "w" and p[0:12].count("b") == 11 and p.count("b") == 12,
                 timeout=LONGEST_THOUGHT + 5)
    t.check(not game_over_line_drawn(t.board()[1]), "after the reply no thinking line")
    t.s.key(main, "alt+n")
    t.wait_board("New gives the initial position", lambda p, sel: p == INITIAL)

    move_and_see_thinking(t, "undo")
    t.game_menu("Undo")
    t.wait_board("Undo during the search takes the move back", lambda p, sel: p == INITIAL)
    t.shot(main, "undone")
    stays(t, "no reply arrives after Undo or New, and no thinking line",
          lambda: (lambda b: b[0][0] == INITIAL and not game_over_line_drawn(b[1]))(t.board()),
          LONGEST_THOUGHT)

    move_and_see_thinking(t, "exit")
    question = t.open_dialog(lambda: t.s.key(main, "ctrl+x"), "the question on Ctrl+X")
    t.s.key(question, "Return")  # "Yes"
    status = t.s.wait_exit(timeout=EXIT_WATCHDOG)
    t.check(status == 0, "Yes during the search ends the program with status 0 (%s)" % status)


SCENARIOS = {f.__name__: f for f in (champion,)}

if __name__ == "__main__":
    # The opening book would answer at once: these scenarios need a search.
    os.environ["CHECKERS_BOOK"] = "off"
    sys.exit(run_scenarios(SCENARIOS, __doc__.splitlines()[0]))
