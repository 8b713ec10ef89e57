#!/usr/bin/env python3
"""Runs a command in an X server of its own (see x_server.py) and ends with
its status.

    run_in_x.py COMMAND [ARG...]
"""

import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keeps the source tree free of caches

from x_server import Failure, XSession


def main(command):
    with tempfile.TemporaryDirectory(prefix="checkers-x-") as work:
        session = XSession(None, work)
        try:
            session.start_server()
            return subprocess.run(command, env=session.env).returncode
        except Failure as failure:
            print("FAIL: %s" % failure)
            return 1
        finally:
            session.stop()


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
