"""Reads the board from a picture of the main window.

Each dark square is compared pixel for pixel with what it must look like: the
dark square, the cyan frame of the last move when it belongs to it, the blue
selection mark when it is selected, and one of the four piece images (read
from their XPM files) drawn in the middle of it. Pixels in the colours of the
marks that help the player are passed over.
"""

import re

BOARD_X = 5  # the board widget's place in the main window
BOARD_Y = 30
SQUARE = 50
IMAGE_INSET = 9
MARK_INSET = 4
LAST_MOVE_FRAME = 3  # the width of the last move's frame at the square's edge

# FL_DARK3. The toolkit's built-in map has it at (85, 85, 85), but show(argc,
# argv) loads the system colours, and setting the background (192, 192, 192)
# rebuilds the grey ramp, which puts FL_DARK3 at (83, 83, 83) on the screen.
DARK = (83, 83, 83)
LIGHT = (255, 255, 255)  # FL_WHITE
BLUE = (0, 0, 255)  # FL_BLUE
CYAN = (0, 255, 255)  # FL_CYAN, the last move's frame
BLACK = (0, 0, 0)
STRIP = (192, 192, 192)  # FL_BACKGROUND_COLOR
# The marks drawn over the board to help the player (FL_GREEN, FL_YELLOW,
# FL_MAGENTA): no piece image uses them, so a square is read through them.
MARK_COLOURS = {(0, 255, 0), (255, 255, 0), (255, 0, 255)}

# Letters for what a square holds: men in lower case, kings in upper case.
PIECE_FILES = {"w": "manwhite.xpm", "b": "manblack.xpm", "W": "kingwhite.xpm",
               "B": "kingblack.xpm"}
EMPTY = "."

INITIAL = "b" * 12 + "." * 8 + "w" * 12


def read_xpm(path):
    """The pixels of an XPM image: an RGB triple, or None where transparent."""
    with open(path) as f:
        strings = re.findall(r'"((?:[^"\\]|\\.)*)"', f.read())
    width, height, colours, per_pixel = (int(v) for v in strings[0].split()[:4])
    palette = {}
    for line in strings[1:1 + colours]:
        key, fields = line[:per_pixel], line[per_pixel:].split()
        value = fields[fields.index("c") + 1]
        palette[key] = None if value.lower() == "none" else tuple(
            int(value[i:i + 2], 16) for i in (1, 3, 5))
    rows = strings[1 + colours:1 + colours + height]
    return [[palette[row[per_pixel * x:per_pixel * (x + 1)]] for x in range(width)]
            for row in rows]


def square_origin(square):
    """Top-left corner of a dark square in the window."""
    row, col = divmod(square, 4)
    col = 2 * col + (1 if row % 2 == 0 else 0)
    return BOARD_X + SQUARE * col, BOARD_Y + SQUARE * row


def square_centre(square):
    x, y = square_origin(square)
    return x + SQUARE // 2, y + SQUARE // 2


class BoardView:
    def __init__(self, pieces_dir):
        # (letter, selected, on the last move) -> the square's rows of pixels.
        self.templates = {}
        images = {letter: read_xpm("%s/%s" % (pieces_dir, name))
                  for letter, name in PIECE_FILES.items()}
        images[EMPTY] = None
        for selected in (False, True):
            for marked in (False, True):
                for letter, image in images.items():
                    self.templates[(letter, selected, marked)] = self._square(
                        image, selected, marked)
        self.light = bytes(LIGHT) * SQUARE

    @staticmethod
    def _square(image, selected, marked):
        rows = []
        for y in range(SQUARE):
            row = []
            for x in range(SQUARE):
                inside_mark = MARK_INSET <= x < SQUARE - MARK_INSET and \
                    MARK_INSET <= y < SQUARE - MARK_INSET
                on_frame = min(x, y, SQUARE - 1 - x, SQUARE - 1 - y) < LAST_MOVE_FRAME
                colour = BLUE if selected and inside_mark else DARK
                if marked and on_frame:
                    colour = CYAN
                ix, iy = x - IMAGE_INSET, y - IMAGE_INSET
                if image is not None and 0 <= iy < len(image) and 0 <= ix < len(image[0]) \
                        and image[iy][ix] is not None:
                    colour = image[iy][ix]
                row.extend(colour)
            rows.append(bytes(row))
        return rows

    def classify_all(self, img, square):
        """(letter, selected, marked) of a dark square, or None when nothing
        matches."""
        x, y = square_origin(square)
        block = [img.row(x, y + dy, SQUARE) for dy in range(SQUARE)]
        for key, rows in self.templates.items():
            if block == rows:
                return key
        marks = [[tuple(row[i:i + 3]) in MARK_COLOURS for i in range(0, len(row), 3)]
                 for row in block]
        if not any(any(row) for row in marks):
            return None
        for key, rows in self.templates.items():
            if all(marked or got[3 * x:3 * x + 3] == want[3 * x:3 * x + 3]
                   for got, want, row_marks in zip(block, rows, marks)
                   for x, marked in enumerate(row_marks)):
                return key
        return None

    def classify(self, img, square):
        """(letter, selected) of a dark square, or None when nothing matches."""
        key = self.classify_all(img, square)
        return key[:2] if key else None

    def last_move(self, img):
        """The squares that show the last move's frame."""
        return [square for square in range(32)
                if (self.classify_all(img, square) or (None, None, False))[2]]

    def closest(self, img, square):
        """For failure messages: the best template and how many rows differ."""
        x, y = square_origin(square)
        block = [img.row(x, y + dy, SQUARE) for dy in range(SQUARE)]
        scored = sorted((sum(a != b for a, b in zip(block, rows)), key)
                        for key, rows in self.templates.items())
        return scored[0]

    def read(self, img):
        """The board as 32 letters and the selected square (None for none);
        unknown squares show as '?'."""
        letters = []
        selected = None
        for square in range(32):
            key = self.classify(img, square)
            if key is None:
                letters.append("?")
                continue
            letters.append(key[0])
            if key[1]:
                selected = square
        return "".join(letters), selected

    def light_squares_white(self, img):
        """The light squares that are not all white."""
        wrong = []
        for row in range(8):
            for col in range(8):
                if (row + col) % 2:
                    continue
                x, y = BOARD_X + SQUARE * col, BOARD_Y + SQUARE * row
                if any(img.row(x, y + dy, SQUARE) != self.light for dy in range(SQUARE)):
                    wrong.append((col, row))
        return wrong


def ink_rows(img, top, bottom):
    """Whether black text is drawn between two heights under the grid, measured
    from the board's top edge."""
    black = bytes(BLACK)
    for y in range(BOARD_Y + top, BOARD_Y + bottom):
        row = img.row(BOARD_X + 2, y, 8 * SQUARE - 4)
        for i in range(0, len(row), 3):
            if row[i:i + 3] == black:
                return True
    return False


def status_line_drawn(img):
    return ink_rows(img, 401, 410)


def game_over_line_drawn(img):
    return ink_rows(img, 414, 422)
