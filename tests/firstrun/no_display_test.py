#!/usr/bin/env python3
"""A program started where no display can be reached says so in one line on
standard error, naming DISPLAY and WAYLAND_DISPLAY and the display it was
given, and exits with status 1: no abort, no core. Where a Wayland display
answers but the toolkit has no plugin for it, the line names the plugin and
the package that brings it instead. A platform chosen that needs no display
still runs.

    no_display_test.py PROGRAM
"""
import glob
import os
import resource
import shutil
import socket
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
# A display that answers: a socket in the runtime folder that accepts. It
# speaks no Wayland; where the plugin is missing nothing gets that far.
ANSWERING = "wayland-answers"
NO_DISPLAY = ["found no display"]
NO_PLUGIN = ["the Wayland display", "answers", '"wayland"', "qt6-wayland"]

# One row a case: what it shows, the variables set (on top of an environment
# without any display or platform choice), whether the toolkit's Wayland
# plugin is hidden from the program, and what the one line must name (None:
# the program runs).
CASES = [
    ("no display named", {}, False, NO_DISPLAY + ["DISPLAY", "WAYLAND_DISPLAY"]),
    ("an X display that does not answer", {"DISPLAY": X}, False,
     NO_DISPLAY + [f"'{X}'", "WAYLAND_DISPLAY"]),
    ("a Wayland display that does not answer", {"WAYLAND_DISPLAY": WAYLAND,
                                                 "XDG_SESSION_TYPE": "wayland"}, False,
     NO_DISPLAY + [f"'{WAYLAND}'", "DISPLAY"]),
    ("a Wayland display that does not answer, no plugin either", {"WAYLAND_DISPLAY": WAYLAND},
     True, NO_DISPLAY + [f"'{WAYLAND}'", "DISPLAY"]),
    ("both named, neither answers", {"DISPLAY": X, "WAYLAND_DISPLAY": WAYLAND}, False,
     NO_DISPLAY + [f"'{X}'", f"'{WAYLAND}'"]),
    ("a Wayland display that answers, without its plugin", {"WAYLAND_DISPLAY": ANSWERING},
     True, NO_PLUGIN + [f"'{ANSWERING}'"]),
    ("the same with Wayland chosen as the platform",
     {"WAYLAND_DISPLAY": ANSWERING, "QT_QPA_PLATFORM": "wayland"}, True,
     NO_PLUGIN + [f"'{ANSWERING}'"]),
    ("the same beside an X display that does not answer",
     {"WAYLAND_DISPLAY": ANSWERING, "DISPLAY": X}, True, NO_PLUGIN + [f"'{ANSWERING}'"]),
    ("X chosen as the platform, no display named", {"QT_QPA_PLATFORM": "xcb"}, False,
     NO_DISPLAY + ["DISPLAY", "WAYLAND_DISPLAY"]),
    ("offscreen chosen: runs headless", {"QT_QPA_PLATFORM": "offscreen"}, False, None),
]


def qt_plugin_folder():
    """The toolkit's plugin folder, as qmake6 or the system's layout has it."""
    for query in (["qmake6", "-query", "QT_INSTALL_PLUGINS"], ["qtpaths6", "--plugin-dir"]):
        try:
            found = subprocess.run(query, capture_output=True, text=True).stdout.strip()
        except FileNotFoundError:
            continue
        if found and os.path.isdir(found):
            return found
    return glob.glob("/usr/lib/*/qt6/plugins")[0]


def without_wayland_plugin(program, folder):
    """A copy of the program whose qt.conf points the toolkit to a plugin
    folder like its own, less the Wayland platform plugins."""
    installed = qt_plugin_folder()
    plugins = os.path.join(folder, "plugins")
    os.makedirs(os.path.join(plugins, "platforms"))
    for entry in os.listdir(installed):
        if entry != "platforms" and not entry.startswith("wayland-"):
            os.symlink(os.path.join(installed, entry), os.path.join(plugins, entry))
    for entry in os.listdir(os.path.join(installed, "platforms")):
        if not entry.startswith("libqwayland-"):
            os.symlink(os.path.join(installed, "platforms", entry),
                       os.path.join(plugins, "platforms", entry))
    with open(os.path.join(folder, "qt.conf"), "w") as conf:
        conf.write(f"[Paths]\nPlugins = {plugins}\n")
    copy = os.path.join(folder, os.path.basename(program))
    shutil.copy(program, copy)
    return copy


def allow_core():
    _, hard = resource.getrlimit(resource.RLIMIT_CORE)
    resource.setrlimit(resource.RLIMIT_CORE, (hard, hard))


def environment(variables, runtime):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
    env["XDG_RUNTIME_DIR"] = runtime
    env.update(variables)
    return env


def failure(program, variables, hide_wayland, named):
    """What is wrong with one case, or None."""
    name = os.path.basename(program)
    with tempfile.TemporaryDirectory() as folder, socket.socket(socket.AF_UNIX) as listening:
        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        listening.bind(os.path.join(runtime, ANSWERING))
        listening.listen(8)
        if hide_wayland:
            program = without_wayland_plugin(program, os.path.join(folder, "bin"))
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
        missing = [w for w in [f"{name}: ", *named] if w not in lines[0]]
        return f"{lines[0]!r} lacks {missing}" if missing else None


def main():
    program = sys.argv[1]
    failed = 0
    for case, variables, hide_wayland, named in CASES:
        problem = failure(program, variables, hide_wayland, named)
        print(f"{'FAIL' if problem else 'ok'}: {case}" + (f": {problem}" if problem else ""))
        failed += problem is not None
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
