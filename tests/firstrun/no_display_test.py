#!/usr/bin/env python3
"""A program started where no display can be reached says so in one line on
standard error, naming DISPLAY and WAYLAND_DISPLAY and the display it was
given, and exits with status 1: no abort, no core. A platform chosen that
needs no display still runs.

    no_display_test.py PROGRAM
"""
import os
import resource
import subprocess
import sys
import tempfile

# Long enough for a start that goes wrong to end; a program still running
# then is in its event loop.
SETTLE_SECONDS = 3


def unused_x_display():
    number = 9000
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        number += 1
    return f":{number}"


X = unused_x_display()
WAYLAND = "wayland-nobody-here"

# One row a case: what it shows, the variables set (on top of an environment
# without any display or platform choice), and what the one line must name
# (None: the program runs).
CASES = [
    ("no display named", {}, ["DISPLAY", "WAYLAND_DISPLAY"]),
    ("an X display that does not answer", {"DISPLAY": X}, [f"'{X}'", "WAYLAND_DISPLAY"]),
    ("a Wayland display that does not answer", {"WAYLAND_DISPLAY": WAYLAND,
                                                 "XDG_SESSION_TYPE": "wayland"},
     [f"'{WAYLAND}'", "DISPLAY"]),
    ("both named, neither answers", {"DISPLAY": X, "WAYLAND_DISPLAY": WAYLAND},
     [f"'{X}'", f"'{WAYLAND}'"]),
    ("X chosen as the platform, no display named", {"QT_QPA_PLATFORM": "xcb"},
     ["DISPLAY", "WAYLAND_DISPLAY"]),
    ("offscreen chosen: runs headless", {"QT_QPA_PLATFORM": "offscreen"}, None),
]


def allow_core():
    _, hard = resource.getrlimit(resource.RLIMIT_CORE)
    resource.setrlimit(resource.RLIMIT_CORE, (hard, hard))


def environment(variables, runtime):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
    env["XDG_RUNTIME_DIR"] = runtime
    env.update(variables)
    return env


def failure(program, variables, named):
    """What is wrong with one case, or None."""
    name = os.path.basename(program)
    with tempfile.TemporaryDirectory() as folder:
        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        # A core, if the program aborted, lands in the folder it ran in.
        process = subprocess.Popen([program], cwd=folder, env=environment(variables, runtime),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   preexec_fn=allow_core, text=True, errors="replace")
        try:
            _, stderr = process.communicate(timeout=SETTLE_SECONDS)
        except subprocess.TimeoutExpired:
            process.kill()
            process.communicate()
            return None if named is None else "still running: it found a display"
        if named is None:
            return f"ended with status {process.returncode}: {stderr!r}"
        cores = [f for f in os.listdir(folder) if f.startswith("core")]
        if process.returncode != 1 or cores:
            return f"status {process.returncode}, cores {cores}: {stderr!r}"
        lines = stderr.splitlines()
        if len(lines) != 1 or not stderr.endswith("\n"):
            return f"not one line: {stderr!r}"
        missing = [w for w in [f"{name}: ", "found no display", *named] if w not in lines[0]]
        return f"{lines[0]!r} lacks {missing}" if missing else None


def main():
    program = sys.argv[1]
    failed = 0
    for case, variables, named in CASES:
        problem = failure(program, variables, named)
        print(f"{'FAIL' if problem else 'ok'}: {case}" + (f": {problem}" if problem else ""))
        failed += problem is not None
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
