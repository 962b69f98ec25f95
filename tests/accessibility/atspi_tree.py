"""Starts a program with Qt's accessibility bridge on and reads its window the
way a screen reader does, through AT-SPI over D-Bus.

    tools/with-display dbus-run-session -- atspi_tree.py PROGRAM BINARY
    tools/with-wayland atspi_tree.py PROGRAM BINARY

Run on an X server of its own (tools/with-display) inside a D-Bus session
of its own (dbus-run-session), or on a Wayland session of its own, which
has its D-Bus session (tools/with-wayland): the program runs on the Qt
platform of that display, and the accessibility bus starts on demand. Checks
that every control is announced by the right name (and, for edit boxes,
shows its text), then uses the window through the same interface and checks
what it shows afterwards.
"""

import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

START_TIMEOUT = 20.0

# Per program: the application's name (its desktop id, which it carries as
# the toolkit's application name so that the X11 WM_CLASS names its desktop
# entry), the window's title, the controls a screen reader must find as
# (role, name, text of an edit box or None), the edit boxes that a label
# names, an action as (button, the edit boxes to fill first by name), and
# the controls after it.
EXPECTED = {
    "brackwell": {
        "application": "org.brackwell.Brackwell",
        "title": "Brackwell",
        "controls": [
            ("label", "ARDS Code", None),
            ("label", "Decimal Difference to +/-", None),
            ("text", "Decimal Difference to +/-", "--"),
            ("text", "ARDS Code", "--"),
            ("push button", "Port Code", None),
            ("radio button", "Add", None),
            ("radio button", "Subtract", None),
        ],
        "labelled": ["ARDS Code", "Decimal Difference to +/-"],
        "press": ("Port Code", {"ARDS Code": "021BA4C8 0A", "Decimal Difference to +/-": "100"}),
        "after": [("text", "ARDS Code", "21BA52C 0A")],
    },
    "tessaly": {
        "application": "org.brackwell.Tessaly",
        "title": "Tessaly",
        "controls": [
            ("label", "--", None),
            ("label", "Equals", None),
            ("label", "--", None),
            ("label", "Hexadecimal", None),
            ("label", "--", None),
            ("label", "Decimal", None),
            ("text", "Number", "0"),
            ("push button", "Hex -- Dec", None),
            ("push button", "Dec -- Hex", None),
        ],
        # No label names the input box: it carries its own name.
        "labelled": [],
        # The result labels are announced by what they show now.
        "press": ("Dec -- Hex", {"Number": "255"}),
        "after": [
            ("label", "Dec", None),
            ("label", "FF", None),
            ("label", "255", None),
            ("text", "Number", "255"),
        ],
    },
}


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, timeout=START_TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.2)
    fail(f"gave up waiting for {what} after {timeout:.0f} s")


def has(accessible, interface):
    return interface in accessible.get_interfaces()


def text_of(accessible):
    if not has(accessible, "Text"):
        return None
    return Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))


def describe(accessible):
    role = accessible.get_role_name()
    text = text_of(accessible) if role == "text" else None
    return (role, accessible.get_name(), text)


def descendants(accessible):
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find_window(application_name, title):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is None or application.get_name() != application_name:
            continue
        for window_index in range(application.get_child_count()):
            window = application.get_child_at_index(window_index)
            if window is not None and window.get_name() == title:
                return window
    return None


def controls(window):
    return [(child, describe(child)) for child in descendants(window)]


def check_controls(window, expected, when):
    shown = [description for _, description in controls(window)]
    missing = [control for control in expected if control not in shown]
    for control in expected:
        if control in shown:
            shown.remove(control)
    if missing:
        listing = "\n  ".join(map(str, (d for _, d in controls(window))))
        fail(f"{when}: not announced: {missing}\nthe tree has:\n  {listing}")


def check_labelled_by(window, labelled):
    """An edit box that a label names points to that label, and no other."""
    for child, (role, name, _) in controls(window):
        if role != "text":
            continue
        labels = [
            relation.get_target(index).get_name()
            for relation in child.get_relation_set()
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY
            for index in range(relation.get_n_targets())
        ]
        wanted = [name] if name in labelled else []
        if labels != wanted:
            fail(f"edit box '{name}' is labelled by {labels}, not {wanted}")


def find(window, role, name):
    for child, (child_role, child_name, _) in controls(window):
        if child_role == role and child_name == name:
            return child
    fail(f"no {role} named '{name}'")


def use_window(window, press):
    button, entries = press
    for name, text in entries.items():
        edit = find(window, "text", name)
        if not has(edit, "EditableText") or not Atspi.EditableText.set_text_contents(edit, text):
            fail(f"cannot type into '{name}'")
    pushed = find(window, "push button", button)
    if not has(pushed, "Action") or not Atspi.Action.do_action(pushed, 0):
        fail(f"cannot press '{button}'")


def main():
    program, binary = sys.argv[1], sys.argv[2]
    expected = EXPECTED[program]
    if os.environ.get("DISPLAY"):
        # A runtime folder of the program's own, as on a desktop.
        platform = {"QT_QPA_PLATFORM": "xcb", "XDG_RUNTIME_DIR": None}
    elif os.environ.get("WAYLAND_DISPLAY"):
        # The compositor's socket is in the session's runtime folder.
        platform = {"QT_QPA_PLATFORM": "wayland"}
    else:
        fail("no display: run under tools/with-display or tools/with-wayland")
    with tempfile.TemporaryDirectory() as work:
        environment = dict(os.environ, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           **{k: v or work for k, v in platform.items()})
        process = subprocess.Popen([binary], env=environment, stdin=subprocess.DEVNULL)
        try:
            def running_window():
                if process.poll() is not None:
                    fail(f"{program} ended with status {process.returncode}")
                return find_window(expected["application"], expected["title"])

            window = wait_for(f"the window of {program} on AT-SPI", running_window)
            check_controls(window, expected["controls"], "at start")
            check_labelled_by(window, expected["labelled"])
            use_window(window, expected["press"])
            wait_for("the window to show the result",
                     lambda: all(c in [d for _, d in controls(window)]
                                 for c in expected["after"]), timeout=5)
            check_controls(window, expected["after"], "after pressing")
            for _, description in controls(window):
                print(description)
        finally:
            if process.poll() is None:
                process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
    print(f"{program}: every control announced with its name through AT-SPI")


if __name__ == "__main__":
    main()
