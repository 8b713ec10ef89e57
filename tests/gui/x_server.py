"""A private X server with the game running in it, and the means to drive it.

The server is Xvfb on a display it picks itself, unless the environment
variable CHECKERS_TEST_DISPLAY names one to use instead (":5", say): then
that server is used as it is and left running. Either way the tests expect no
window manager and a 1024 x 768 screen, and one test at a time on a given
display (ctest -j1), as their windows must not cover each other. A test that
needs a larger screen (the window at 200 %) asks for it; on a given display
it must then be at least that large.

The program runs with a home directory of its own in the test's work
directory, whose preferences file sets the view: 100 % and no animation
unless the test asks for other settings. Keys go to a
window that has been given the input focus explicitly, and closing a window
is asked for the way a window manager asks: with a WM_DELETE_WINDOW client
message.
"""

import ctypes
import ctypes.util
import itertools
import os
import shutil
import signal
import subprocess
import time
import zlib
import struct

# The tools the tests run, with the Debian package of each.
TOOLS = {
    "Xvfb": "xvfb",
    "xdotool": "xdotool",
    "xwininfo": "x11-utils",
    "xprop": "x11-utils",
    "import": "imagemagick",
}

DEFAULT_TIMEOUT = 20.0
DISPLAY_VARIABLE = "CHECKERS_TEST_DISPLAY"
DEFAULT_SCREEN = "1024x768"
# Where the toolkit keeps the program's preferences, under the home directory.
PREFERENCES_FILE = os.path.join(".fltk", "checkersdevelopers", "checkers.prefs")


def preferences_text(size=100, animate=False, threads=2):
    """A preferences file as the toolkit writes it; the strong levels think on
    two threads, so that tests running side by side leave the machine some."""
    return ("; FLTK preferences file format 1.0\n; vendor: checkersdevelopers\n"
            "; application: checkers\n\n[.]\n\nsize:%d\nanimate:%d\nthreads:%d\n"
            % (size, int(animate), threads))


class Failure(Exception):
    pass


def require_tools():
    for tool, package in TOOLS.items():
        if shutil.which(tool) is None:
            raise Failure("%s is missing (Debian package %s; scripts/install-deps.sh --test "
                          "installs it)" % (tool, package))


def wait_for(what, probe, timeout=DEFAULT_TIMEOUT, interval=0.05):
    """Calls probe until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        last = probe()
        if last:
            return last
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for %s" % what)
        time.sleep(interval)


class Image:
    """An RGB picture of a window."""

    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def row(self, x, y, n):
        i = 3 * (y * self.width + x)
        return self.data[i:i + 3 * n]

    def save_png(self, path):
        rows = b"".join(b"\0" + self.row(0, y, self.width) for y in range(self.height))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                    chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class _XClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessage), ("pad", ctypes.c_long * 24)]


def _xlib():
    name = ctypes.util.find_library("X11") or "libX11.so.6"
    lib = ctypes.CDLL(name)
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XInternAtom.restype = ctypes.c_ulong
    lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_XEvent)]
    lib.XFlush.argtypes = [ctypes.c_void_p]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return lib


class XSession:
    """Xvfb on a free display, and one run of the program in it."""

    def __init__(self, program, workdir, screen=DEFAULT_SCREEN):
        self.program = program
        self.workdir = workdir
        self.screen = screen
        self.home = os.path.join(workdir, "home")
        self.server = None
        self.game = None
        self.env = None

    @property
    def preferences_path(self):
        return os.path.join(self.home, PREFERENCES_FILE)

    def write_preferences(self, text):
        """Sets what the program finds in its preferences file at its next start;
        None leaves no file."""
        if os.path.exists(self.preferences_path):
            os.remove(self.preferences_path)
        if text is not None:
            os.makedirs(os.path.dirname(self.preferences_path), exist_ok=True)
            with open(self.preferences_path, "w") as f:
                f.write(text)

    # --- the X server -----------------------------------------------------

    def start_server(self):
        given = os.environ.get(DISPLAY_VARIABLE)
        if given:
            self.env = dict(os.environ, DISPLAY=given, HOME=self.home)
            if not self._display_opens():
                raise Failure("cannot open display %s given by %s" % (given, DISPLAY_VARIABLE))
            return
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.workdir, "xvfb.log"), "wb")
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0",
             self.screen + "x24"], pass_fds=(write_end,), stdout=log, stderr=log)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + DEFAULT_TIMEOUT
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.server.poll() is not None:
                raise Failure("Xvfb did not start; see %s" % log.name)
            chunk = os.read(read_end, 16)
            if not chunk:
                raise Failure("Xvfb closed its display pipe; see %s" % log.name)
            number += chunk
        os.close(read_end)
        self.env = dict(os.environ, DISPLAY=":" + number.decode().strip(), HOME=self.home)
        wait_for("the X server to take clients", self._display_opens)

    def _display_opens(self):
        x = _xlib()
        display = x.XOpenDisplay(self.env["DISPLAY"].encode())
        if not display:
            return False
        x.XCloseDisplay(display)
        return True

    def stop(self):
        self.stop_game()
        self._stop_process(self.server)

    def stop_game(self):
        self._stop_process(self.game)

    @staticmethod
    def _stop_process(proc):
        if proc is not None and proc.poll() is None:
            proc.send_signal(signal.SIGTERM)
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()

    def tool(self, *args, timeout=DEFAULT_TIMEOUT):
        done = subprocess.run(list(args), env=self.env, capture_output=True, timeout=timeout)
        if done.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(args), done.stderr.decode(errors="replace")))
        return done.stdout.decode(errors="replace")

    # --- the program ------------------------------------------------------

    def start_game(self, args=(), language=None, preferences=preferences_text(),
                   title="^Checkers$", cwd=None):
        """Starts the program with the given arguments and preferences file
        (None: none) and returns its main window. A fresh server can still
        turn a client away now and then while many start at once; the program
        is then started again, a few times at most. language, a gettext
        language such as "ru", runs it in that language: its main window is
        then the first one that shows. title is the main window's title
        when it is found, a pattern; cwd the program's working directory."""
        self.write_preferences(preferences)
        path = os.path.join(self.workdir, "checkers.log")
        env = self.env
        if language is not None:
            env = {k: v for k, v in self.env.items() if not k.startswith("LC_")}
            env.update(LANGUAGE=language, LANG="C.UTF-8")

        def main_window():
            if language is None:
                return self.find_window(title)
            shown = self.visible_windows() if self.running() else []
            return shown[0] if shown else None

        for _ in range(3):
            with open(path, "wb") as log:
                self.game = subprocess.Popen([self.program, *args], env=env, stdout=log,
                                             stderr=log, stdin=subprocess.DEVNULL, cwd=cwd)
            window = wait_for("the main window", lambda: main_window() or not self.running())
            if window is not True:
                return window
            with open(path, errors="replace") as log:
                # The message of this program (in any language: it names the
                # display), or of the toolkit itself; or no message at all
                # when the server dropped the connection under its first
                # request (SIGPIPE).
                said = log.read()
                display = env.get("DISPLAY", "")
                named = ('"%s"' % display) in said or ("«%s»" % display) in said
                dropped = self.game.returncode == -signal.SIGPIPE
                if "open display" not in said and not named and not dropped:
                    break
            print("note - the program could not open the display; starting it again")
        raise Failure("the program ended before its window opened (status %s)" %
                      self.game.returncode)

    def game_output(self):
        """What the program has written to stdout and stderr so far."""
        with open(os.path.join(self.workdir, "checkers.log"), errors="replace") as log:
            return log.read()

    def running(self):
        return self.game.poll() is None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.game.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    # --- windows ----------------------------------------------------------

    def visible_windows(self):
        """The program's mapped top-level windows."""
        if not self.running():
            raise Failure("the program has ended (status %s)" % self.game.returncode)
        done = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                               str(self.game.pid)], env=self.env, capture_output=True,
                              timeout=DEFAULT_TIMEOUT)
        return [int(w) for w in done.stdout.split()]

    def find_window(self, title_pattern):
        if not self.running():
            return None
        done = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                               str(self.game.pid), "--name", title_pattern],
                              env=self.env, capture_output=True, timeout=DEFAULT_TIMEOUT)
        found = done.stdout.split()
        return int(found[0]) if found else None

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        out = self.tool("xwininfo", "-id", str(window))
        values = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def is_popup(self, window):
        """Whether a window is a menu's popup, which no window manager handles."""
        return "Override Redirect State: yes" in self.tool("xwininfo", "-id", str(window))

    def new_windows(self, known, accept=lambda w: True):
        """The program's visible windows, not among known, that accept takes."""
        found = []
        for window in self.visible_windows():
            try:
                if window not in known and accept(window):
                    found.append(window)
            except Failure:  # gone again meanwhile
                pass
        return found

    # --- menus ------------------------------------------------------------

    def is_menu_of(self, window, count):
        """Whether a window is a popup menu of count entries: the menu bar also
        pops up a box around a menu's title, too low for them."""
        return self.is_popup(window) and self.geometry(window)[3] >= 15 * count

    def entry_points(self, popup, count):
        """A function giving the point of an entry of a popup menu of count entries."""
        _, _, width, height = self.geometry(popup)
        entry = (height - 6) / count  # the popup's frame is 3 pixels wide
        return lambda index: (width // 2, int(3 + entry * (index + 0.5)))

    def open_submenu(self, menu, point, count, what, timeout=DEFAULT_TIMEOUT):
        """Points at a submenu's title in an open menu and returns the submenu
        of count entries that opens. The pointer's motion opens it; no click,
        since a click on a title that the pointer has already selected may
        close the whole menu. On a loaded machine the motion is repeated, a
        pixel to one side and back, until the submenu opens."""
        known = set(self.visible_windows())
        deadline = time.monotonic() + timeout
        x, y = point
        for nudge in itertools.cycle((0, 1)):
            self.tool("xdotool", "mousemove", "--window", str(menu), str(x + nudge), str(y))
            try:
                return wait_for(what, lambda: self.new_windows(
                    known, lambda w: self.is_menu_of(w, count)), timeout=1.0)[0]
            except Failure:
                if time.monotonic() > deadline:
                    raise

    def prop(self, window, name):
        return self.tool("xprop", "-id", str(window), name).strip()

    def screenshot(self, window):
        _, _, width, height = self.geometry(window)
        done = subprocess.run(["import", "-window", str(window), "-depth", "8", "rgb:-"],
                              env=self.env, capture_output=True, timeout=DEFAULT_TIMEOUT)
        if done.returncode != 0 or len(done.stdout) != 3 * width * height:
            raise Failure("no picture of window %d: %s" % (window, done.stderr.decode()))
        return Image(width, height, done.stdout)

    # --- input ------------------------------------------------------------

    def click(self, window, x, y):
        self.tool("xdotool", "mousemove", "--window", str(window), str(x), str(y), "click", "1")

    def key(self, window, keys):
        """Types keys into a window: the pointer goes over it and it gets the focus."""
        _, _, width, height = self.geometry(window)
        self.tool("xdotool", "mousemove", "--window", str(window), str(width // 2),
                  str(height // 2))
        self.tool("xdotool", "windowfocus", "--sync", str(window))
        self.tool("xdotool", "key", keys)

    def close_window(self, window):
        """Asks the program to close a window, as a window manager would."""
        x = _xlib()
        display = x.XOpenDisplay(self.env["DISPLAY"].encode())
        if not display:
            raise Failure("cannot open the display")
        try:
            event = _XEvent()
            event.xclient.type = 33  # ClientMessage
            event.xclient.window = window
            event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
            event.xclient.format = 32
            event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
            event.xclient.data[1] = 0  # CurrentTime
            if not x.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
                raise Failure("the close request was not sent")
            x.XFlush(display)
        finally:
            x.XCloseDisplay(display)
