"""Presses a button of a running program through AT-SPI, as a screen reader
would, where there is no seat to click with (weston's headless back end):

    press.py APPLICATION [BUTTON [EDIT=TEXT]]

APPLICATION is the name the program has on AT-SPI (its desktop id), BUTTON
the button's name; without one, only waits for the application. EDIT=TEXT
first puts TEXT into the edit box of that name. Waits up to 20 s.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def find_button(application, button, role="push button"):
    """The button, or with no button's name the application; None if not yet
    there."""
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is None or app.get_name() != application:
            continue
        if button is None:
            return app
        pending = [app]
        while pending:
            node = pending.pop()
            if node.get_role_name() == role and node.get_name() == button:
                return node
            pending.extend(c for c in (node.get_child_at_index(i)
                                       for i in range(node.get_child_count())) if c)
    return None


def main():
    application = sys.argv[1]
    button = sys.argv[2] if len(sys.argv) > 2 else None
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        found = find_button(application, button)
        if found is not None and len(sys.argv) > 3:
            name, text = sys.argv[3].split("=", 1)
            edit = find_button(application, name, "text")
            if edit is None or not Atspi.EditableText.set_text_contents(edit, text):
                sys.exit(f"press.py: cannot put '{text}' into '{name}'")
        if found is not None:
            sys.exit(0 if button is None or Atspi.Action.do_action(found, 0) else 1)
        time.sleep(0.2)
    sys.exit(f"press.py: no button '{button}' of {application} on AT-SPI within 20 s")


if __name__ == "__main__":
    main()
