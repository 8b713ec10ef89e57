#!/usr/bin/env python3
"""The game in Russian in a real window: the same views in English and under
LANGUAGE=ru, compared picture by picture.

    test_translation.py --program PATH --pieces DIR [--shots DIR] SCENARIO
"""

import sys

sys.dont_write_bytecode = True  # keeps the source tree free of caches

from board_view import BOARD_Y, INITIAL, SQUARE, ink_rows, status_line_drawn
from test_gui import GAME_ITEMS, GAME_MENU_X, has_text, run_scenarios

MENU_BAR_BOTTOM = 25
GRID_BOTTOM = BOARD_Y + 8 * SQUARE
STRIP_BOTTOM = GRID_BOTTOM + 40
# A white man on the bottom row, which cannot move at the start.
BLOCKED_MAN = 29


def rows(img, top, bottom):
    return img.data[3 * img.width * top:3 * img.width * bottom]


def look(t, language):
    """Opens the main window, the Game menu, the settings dialog and the third
    line under the board in a language (None: the tests' English), and returns
    the titles and the pictures."""
    s = t.s
    name = language or "en"
    t.main = s.start_game(language=language)
    t.wait_board("the board to be drawn (%s)" % name, lambda p, sel: p == INITIAL)
    seen = {"title": s.prop(t.main, "_NET_WM_NAME")}
    seen["start"] = t.shot(t.main, name + "-start", status_line_drawn)

    popup, _ = t.open_popup(t.main, (GAME_MENU_X, 12), len(GAME_ITEMS),
                            "the Game menu (%s)" % name)
    seen["menu"] = t.shot(popup, name + "-menu", has_text)
    s.tool("xdotool", "key", "Escape")
    t.wait_gone(popup, "Escape closes the Game menu (%s)" % name)

    dialog = t.open_dialog(lambda: t.game_menu("Settings"), "the settings dialog (%s)" % name)
    seen["dialog title"] = s.prop(dialog, "_NET_WM_NAME")
    seen["dialog"] = t.shot(dialog, name + "-dialog", has_text)
    s.key(dialog, "Escape")
    t.wait_gone(dialog, "Escape closes the settings dialog (%s)" % name)

    t.game_menu("New 2 player")
    t.wait_game_started()
    t.select(BLOCKED_MAN)
    seen["note"] = t.shot(t.main, name + "-note", lambda img: ink_rows(img, 423, 432))
    s.stop_game()
    return seen


def russian(t):
    """Russian in the title, the menu, the dialog and the lines under the
    board; the board itself as in English."""
    english = look(t, None)
    russian = look(t, "ru")
    t.check(english["title"].endswith('= "Checkers"'), "the English title (%s)" % english["title"])
    t.check(russian["title"].endswith('= "Шашки"'), "the Russian title (%s)" % russian["title"])
    t.check(russian["dialog title"].endswith('= "Настройки"'),
            "the settings dialog is titled in Russian (%s)" % russian["dialog title"])
    t.check(rows(russian["menu"], 0, russian["menu"].height) !=
            rows(english["menu"], 0, english["menu"].height),
            "the Game menu shows other texts than in English")
    t.check((russian["dialog"].width, russian["dialog"].height) == (195, 125) and
            russian["dialog"].data != english["dialog"].data,
            "the settings dialog keeps its size and shows other texts than in English")
    for view in ("start", "note"):
        ru, en = russian[view], english[view]
        t.check(rows(ru, 0, MENU_BAR_BOTTOM) != rows(en, 0, MENU_BAR_BOTTOM),
                "%s: the menu bar's titles differ from English" % view)
        t.check(rows(ru, BOARD_Y, GRID_BOTTOM) == rows(en, BOARD_Y, GRID_BOTTOM),
                "%s: the board is drawn as in English" % view)
        t.check(rows(ru, GRID_BOTTOM, STRIP_BOTTOM) != rows(en, GRID_BOTTOM, STRIP_BOTTOM),
                "%s: the lines under the board differ from English" % view)
    note_top, note_bottom = BOARD_Y + 423, BOARD_Y + 432
    t.check(rows(russian["note"], note_top, note_bottom) !=
            rows(english["note"], note_top, note_bottom),
            "the third line under the board is in Russian")


SCENARIOS = {f.__name__: f for f in (russian,)}

if __name__ == "__main__":
    sys.exit(run_scenarios(SCENARIOS, __doc__.splitlines()[0]))
