"""A page as a screen reader meets it, read through AT-SPI over the test's
own D-Bus session (for the engines whose automation gives no accessibility
tree): (role, name, description) of each node of the page's document, the
roles named as the browsers' own trees name them."""

import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

ROLES = {"entry": "textbox", "text": "textbox", "push button": "button", "radio button": "radio",
         "alert": "alertdialog", "dialog": "alertdialog"}


def subtree(accessible, out):
    out.append(accessible)
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            subtree(child, out)
    return out


def documents(title):
    desktop = Atspi.get_desktop(0)
    found = []
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is None:
            continue
        for node in subtree(application, []):
            if node.get_role_name() == "document web" and node.get_name() == title:
                found.append(node)
    return found


def read(title):
    nodes = []
    for document in documents(title):
        for node in subtree(document, [])[1:]:
            role = node.get_role_name()
            nodes.append((ROLES.get(role, role), node.get_name(), node.get_description()))
    return nodes


def page_nodes(title, timeout=10.0):
    """The nodes once the tree has settled: two readings a moment apart
    that agree, within the time given, else TimeoutError."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        nodes = read(title)
        if nodes and nodes == last:
            return nodes
        last = nodes
        time.sleep(0.3)
    raise TimeoutError(f"gave up after {timeout} s waiting for the accessibility tree of"
                       f" {title!r} to settle: last read {len(last or [])} nodes")


def text_of(node):
    try:
        return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
    except Exception:  # noqa: BLE001 (a node without text)
        return ""


def live_regions(title):
    """(politeness, text) of each live region of the page: the nodes whose
    own attributes say how they are told of."""
    regions = []
    for document in documents(title):
        for node in subtree(document, [])[1:]:
            attributes = node.get_attributes() or {}
            live = attributes.get("live")
            if live and live != "off":
                regions.append((live, text_of(node)))
    return regions


class TextEvents:
    """The texts put into the page's nodes, as AT-SPI tells a screen reader
    of them (object:text-changed:insert), each with the live politeness of
    the node that took it (its own or its region's; None outside one)."""

    def __init__(self):
        self.seen = []
        self.listener = Atspi.EventListener.new(self._heard)

    def _heard(self, event):
        attributes = {}
        try:
            attributes = event.source.get_attributes() or {}
        except Exception:  # noqa: BLE001 (a node already gone)
            pass
        live = attributes.get("live") or attributes.get("container-live")
        self.seen.append((live, str(event.any_data)))

    def __enter__(self):
        self.listener.register("object:text-changed:insert")
        return self

    def __exit__(self, *_):
        self.listener.deregister("object:text-changed:insert")

    def wait_for(self, what, condition, timeout=10.0):
        """Takes in each event as it arrives until `condition` holds of the
        texts heard; after `timeout` seconds raises TimeoutError naming
        `what` and all that was heard."""
        from gi.repository import GLib
        context = GLib.MainContext.default()
        deadline = time.monotonic() + timeout
        while not condition(self.seen):
            if time.monotonic() > deadline:
                raise TimeoutError(f"gave up after {timeout} s waiting to hear {what};"
                                   f" heard {self.seen!r}")
            if not context.iteration(False):
                time.sleep(0.02)
