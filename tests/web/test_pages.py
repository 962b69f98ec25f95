"""The window tests of the pages: each page opened from disk in a browser
engine and used as a user would, with the rows of the shared tables of
cases (tests/cases/, printed as JSON by printcases.cpp).

pytest test_pages.py --pages BUILD-WEB --cases cases.json --font FACE.ttf
    --engine chromium|webkit|firefox --suite SUITE [--suite SUITE...]

Each row is a test of its own, on a freshly opened page, parametrized over
the rows of the cases where a table gives them; each belongs to one suite
(its `suite` mark: a CTest test, page_ENGINE_SUITE), and the suites asked
for run in one browser of the engine (conftest.py's `session`, which a
crash of the engine replaces).
"""

import base64
import collections
import contextlib
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile
import time
from unittest import mock

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engines  # noqa: E402
from pagecases import CASES, Failed  # noqa: E402

ELLIPSIS = "\u2026"


def expand(text):
    return text["head"] + text["piece"] * text["times"] + text["tail"]


def plain(text):
    """A text held whole, in the form of a long one."""
    return {"head": text, "piece": "", "times": 0, "tail": ""}


def parts(text):
    return text["head"], text["piece"], text["times"], text["tail"]


def units(numbers):
    """A text from its UTF-16 code units, lone surrogates and all; a pair
    joins into its one character, as the page gives it back."""
    return b"".join(n.to_bytes(2, "little") for n in numbers).decode("utf-16-le", "surrogatepass")


def fnv(text):
    """FNV-1a (32 bits) of the text's UTF-16 code units."""
    units = text.encode("utf-16-le", "surrogatepass")
    value = 0x811C9DC5
    for i in range(0, len(units), 2):
        value = ((value ^ (units[i] | units[i + 1] << 8)) * 16777619) & 0xFFFFFFFF
    return value


def check(condition, message):
    if not condition:
        raise Failed(message)


def equal(actual, expected, what):
    if actual != expected:
        shown = [v if not isinstance(v, str) or len(v) < 200 else v[:80] + "..." + v[-40:]
                 for v in (actual, expected)]
        raise Failed(f"{what}: {shown[0]!r}, expected {shown[1]!r}")


class Page:
    """One program's page in the browser, and what a user sees of it."""

    def __init__(self, browser, path):
        self.browser = browser
        self.path = path

    def open(self):
        self.browser.open(self.path)

    def on(self, browser):
        """The same page in another browser."""
        return Page(browser, self.path)

    def value(self, name):
        return self.browser.text("document.getElementById(arguments[0]).value", name)

    def expect_value(self, name, expected, what):
        """The box shows `expected`. A long text is compared by its length and
        a hash of its code units, so that a mebibyte is not sent back."""
        if len(expected) < 4096:
            equal(self.value(name), expected, what)
            return
        shown = self.browser.run(
            "const v = document.getElementById(arguments[0]).value; let h = 0x811c9dc5;"
            "for (let i = 0; i < v.length; ++i) h = Math.imul(h ^ v.charCodeAt(i), 16777619) >>> 0;"
            "return [v.length, h]", name)
        units = len(expected.encode("utf-16-le", "surrogatepass")) // 2
        equal(shown, [units, fnv(expected)], what + " (length in code units, hash)")

    def caption(self, name):
        return self.browser.text("document.getElementById(arguments[0]).textContent", name)

    def all_selected(self, name):
        return self.browser.run(
            "const e = document.getElementById(arguments[0]);"
            "return e.selectionStart === 0 && e.selectionEnd === e.value.length", name)

    def focused(self):
        return self.browser.run(
            "const e = document.activeElement;"
            "if (e && e.type === 'radio') return e.closest('fieldset').id + ':' + "
            "Array.from(e.closest('fieldset').querySelectorAll('input')).indexOf(e);"
            "return e ? e.id || e.tagName : null;")

    def box(self):
        """The open dialog, as the user and a screen reader meet it; None if
        there is none."""
        return self.browser.run(
            "const d = document.querySelector('dialog[open]'); if (!d) return null;"
            "const n = (id) => document.getElementById(d.getAttribute(id));"
            "return {role: d.getAttribute('role'), modal: d.matches(':modal'),"
            " caption: n('aria-labelledby').textContent, text: n('aria-describedby').textContent,"
            " focus: document.activeElement.textContent,"
            " focusInside: d.contains(document.activeElement),"
            " boxes: document.querySelectorAll('dialog').length}")

    def close_box(self, key):
        self.browser.press(key)
        self.browser.wait_for("return !document.querySelector('dialog')",
                              what=f"{key} to close the box")


def expect_one_box(page, caption, check_text, key):
    """The one failure box: an alert dialog, modal, with the caption, the
    text (check_text judges it) and the focus on OK; closed by `key`."""
    box = page.box()
    check(box is not None, "no box")
    equal(box["boxes"], 1, "boxes")
    equal(box["role"], "alertdialog", "role")
    check(box["modal"], "the box is not modal")
    equal(box["caption"], caption, "caption")
    check_text(box["text"])
    equal(box["focus"], "OK", "focus in the box")
    page.close_box(key)


def whole(expected):
    return lambda text: equal(text, expected, "box text")


def elided(report):
    def judge(text):
        check(ELLIPSIS in text and len(text) < 1000, f"not shortened: {len(text)} characters")
        start, end = text.split(ELLIPSIS, 1)
        check(start and report.startswith(start), "the start is not the report's")
        check(end and report.endswith(end), "the end is not the report's")
    return judge


CLOSE_KEYS = ["Enter", "Space", "Escape"]

# The colours the descriptions name, as the page shows them: a window's
# face ("btnface" is also the error box's), and the window's text.
DESIGN_COLOURS = {"btnface": "rgb(240, 240, 240)", "white": "rgb(255, 255, 255)"}
WINDOW_TEXT = "rgb(0, 0, 0)"


def tabs_to(program, name):
    """How many Tabs take the focus from the window's first focus to `name`."""
    order = program["tabOrder"]
    return (order.index(name) - order.index(program["window"]["focus"])) % len(order)


def designed_text(program, name):
    return next(c["text"] for c in program["controls"] if c["name"] == name)


def designed_conversion(t):
    """The conversion row of the input box's designed text."""
    return next(r for r in t["conversions"] if r["input"] == designed_text(t, "InputEdit"))


class XKeys:
    """A browser whose keys are pressed through X (xdotool's XTEST input), as
    a keyboard's are: WebKitGTK's automation hands its keys to the page
    another way, on which Shift+Tab is not GTK's back tab."""

    def __init__(self, browser):
        self.__dict__["browser"] = browser

    def __getattr__(self, name):
        return getattr(self.__dict__["browser"], name)

    def press(self, *keys, held=()):
        browser = self.__dict__["browser"]
        # With no window manager the keys go to the window under the pointer.
        width = browser.run("return innerWidth")
        subprocess.run(["xdotool", "mousemove", str(width // 2), "4"], timeout=10, check=True)
        for key in keys:
            # Each key once the page has seen it let go.
            browser.run("const root = document.documentElement; delete root.dataset.keyUp;"
                        "addEventListener('keyup', () => { root.dataset.keyUp = 'seen'; },"
                        " {capture: true, once: true});")
            chord = "+".join([engines.X_KEYS[k] for k in held] + [engines.X_KEYS.get(key, key)])
            subprocess.run(["xdotool", "key", chord], timeout=10, check=True)
            engines.wait_until(f"{chord} to reach the page", lambda: browser.run(
                "return document.documentElement.dataset.keyUp === 'seen'"), 10)


@contextlib.contextmanager
def real_keys(browser):
    """The browser, or another one, whose keys are a keyboard's."""
    if browser.engine == "webkit":
        yield XKeys(browser)
        return
    with browser.keyboard() as keyed:
        yield keyed


def page_radio_index(page, name):
    return page.browser.run(
        "return Array.from(document.getElementById(arguments[0]).querySelectorAll('input'))"
        ".findIndex((i) => i.checked)", name)


def brackwell_announcement(c, line):
    """What a port tells: the code line's box by its name, and its new line."""
    names = {box: label for label, box in c["buddies"]}
    shown = {control["name"]: control["text"] for control in c["controls"]}
    return f"{shown[names['CodeInput']]}: {line}"


def subtract_item(c):
    return f"#RadioGroup1 label:nth-of-type({c['subtractIndex'] + 1}) input"


def choose_subtract(page, c):
    page.browser.click(subtract_item(c))
    equal(page_radio_index(page, "RadioGroup1"), c["subtractIndex"], "Subtract chosen")


def put(browser, css, text):
    """Types a text that can be typed; pastes one with a tab or a control
    character."""
    if any(ord(ch) < 0x20 or ord(ch) > 0x7E for ch in text):
        browser.paste_into(css, text)
    else:
        browser.type_into(css, text)


def port(browser, page, row, c):
    """A port row as a user gives it, and the window after it."""
    if row["subtract"]:
        choose_subtract(page, c)
    put(browser, "#CodeInput", row["codeLine"])
    put(browser, "#Difference", row["difference"])
    browser.click("#PortButton")
    check(page.box() is None, "a box opened")
    equal(page.value("CodeInput"), row["expected"], "code line")
    equal(page.value("Difference"), row["difference"], "difference")


def labels(page):
    return [page.caption(n) for n in ("CurrLabel", "HexLabel", "DecLabel")]


def announced(page):
    """The texts of the page's live regions."""
    return page.browser.run(
        "return Array.from(document.querySelectorAll('[aria-live]'), (e) => e.textContent)")


def first_conversion(page):
    """tessaly's first conversion of the cases, typed and clicked: its row."""
    row = T["conversions"][0]
    convert(page.browser, page, row)
    return row


def convert_and_tell(page):
    """The first conversion, once the page has a live region: its row and
    what it is to tell of it."""
    row = first_conversion(page)
    page.browser.wait_for("return document.querySelector('[aria-live]')", what="a live region")
    return row, tessaly_announcement(page, T, row)


def tessaly_announcement(page, c, row):
    """What a command tells of tessaly's results: each result with the
    caption beside it, in reading order."""
    captions = dict(c["rowNeighbours"])
    shown = {c2["name"]: c2["text"] for c2 in c["controls"]}
    return ", ".join(f"{row[key]} {shown[captions[name]]}"
                     for name, key in (("HexLabel", "hexLabel"), ("DecLabel", "decLabel")))


def convert(browser, page, row):
    """A conversion row as a user gives it, and the labels after it."""
    put(browser, "#InputEdit", row["input"])
    browser.click("#" + row["button"])
    check(page.box() is None, "a box opened")
    equal(labels(page), [row["currLabel"], row["hexLabel"], row["decLabel"]], "labels")



# The soak: thousands of commands, every box shown and closed, with the
# page's node count and its script and WebAssembly heaps level throughout.
# The commands are given by script in the page (a click of the button, the
# box closed by its Enter key), a thousand to a call: real input for ten
# thousand would take the browser minutes.
SOAK_CHUNK = r"""
const [difference, failureText, count, done] = arguments;
const box = document.getElementById('Difference');
const button = document.getElementById('PortButton');
let wrong = null;
for (let i = 0; i < count && wrong === null; ++i) {
  box.value = i % 2 ? difference + ' ' : difference;
  button.click();
  const dialog = document.querySelector('dialog[open]');
  if ((i % 2 === 1) !== (dialog !== null)) wrong = 'command ' + i + ': box ' + (dialog !== null);
  if (dialog) {
    if (document.getElementById('box-text').textContent !== failureText) wrong = 'box text';
    dialog.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true}));
  }
}
done(wrong);
"""


def heap(browser):
    """The script heap after a collection (where the engine's automation
    reports it: Chromium's DevTools; elsewhere None), the node count and
    the WebAssembly heap."""
    # A closed box leaves the page with its close event, which may come
    # after the commands that closed it.
    browser.wait_for("return !document.querySelector('dialog')", what="the last box to go")
    used = None
    if browser.has_devtools:
        browser.cdp("HeapProfiler.collectGarbage")
        used = browser.cdp("Runtime.getHeapUsage")["usedSize"]
    nodes = browser.run("return document.getElementsByTagName('*').length")
    wasm = browser.run("return web.programBytes()")
    return used, nodes, wasm


def ax_nodes(browser):
    """What a screen reader meets: (role, name, description) of each node
    of the page's accessibility tree."""
    if not browser.has_devtools:
        return browser.accessible_nodes()
    browser.cdp("Accessibility.enable")
    nodes = browser.cdp("Accessibility.getFullAXTree")["nodes"]

    def value(node, key):
        return (node.get(key) or {}).get("value")

    return [(value(n, "role"), value(n, "name"), value(n, "description"))
            for n in nodes if not n.get("ignored")]


def live_regions(browser):
    """(politeness, text) of each live region a screen reader is told of."""
    if not browser.has_devtools:
        return browser.live_regions()
    browser.cdp("Accessibility.enable")
    nodes = browser.cdp("Accessibility.getFullAXTree")["nodes"]
    by_id = {n["nodeId"]: n for n in nodes}

    def texts(node):
        if node.get("ignored"):
            return ""
        if (node.get("role") or {}).get("value") in ("StaticText", "text"):
            return (node.get("name") or {}).get("value") or ""
        return "".join(texts(by_id[child]) for child in node.get("childIds", []) if child in by_id)

    def live(node):
        return {p["name"]: p["value"].get("value")
                for p in (node or {}).get("properties", [])}.get("live")

    # Each region once, not each node inside it, which says what it is in.
    return [(live(n), texts(n)) for n in nodes
            if live(n) and not n.get("ignored") and not live(by_id.get(n.get("parentId")))]


def named(nodes, role, name):
    return any(r == role and n == name for r, n, _ in nodes)


def png_size(data):
    import struct
    return struct.unpack(">II", data[16:24])


def script_hash(code):
    """The digest by which the page's Content-Security-Policy allows a script."""
    return "sha256-" + base64.b64encode(hashlib.sha256(code.encode("utf-8")).digest()).decode()


def rewritten_page(browser, folder, path, mark, change):
    """The page at `path`, its script that holds `mark` changed by `change`
    and allowed by the policy in its place, as a Page in `folder`."""
    with open(path, encoding="utf-8") as page:
        text = page.read()
    scripts = re.findall(r"<script>(.*?)</script>", text, re.S)
    code = next((code for code in scripts if mark in code), "")
    check(code, f"no script with {mark!r}")
    changed = change(code)
    check(script_hash(code) in text, "the script's digest is not in the policy")
    text = text.replace(script_hash(code), script_hash(changed)).replace(code, changed)
    rewritten = os.path.join(folder, os.path.basename(path))
    with open(rewritten, "w", encoding="utf-8") as page:
        page.write(text)
    return Page(browser, rewritten)


# What the pages look like: the labels at the face's own widths, the colours
# in each colour mode, a minimum font size, a phone's screen, the size grip.
# Controls are found by their ids, their roles and the window's classes.

def solid_colours_script():
    """Script: for each control, its text colour and the first solid colour
    behind it, as [what, text, face, face-is-the-control's-own]."""
    return r"""
const solid = (e) => {
  for (; e; e = e.parentElement) {
    const c = getComputedStyle(e).backgroundColor;
    if (c !== 'transparent' && !/, 0\)$/.test(c)) return c;
  }
  return 'rgb(255, 255, 255)';
};
const out = [];
const add = (what, e) => out.push([what, getComputedStyle(e).color, solid(e)]);
for (const name of arguments[0]) add(name, document.getElementById(name));
document.querySelectorAll('.titlebar').forEach((e) => add('title bar', e));
const box = document.querySelector('[role=alertdialog]');
if (box) {
  add('box text', document.getElementById(box.getAttribute('aria-describedby')));
  add('box caption', document.getElementById(box.getAttribute('aria-labelledby')));
  add('box button', document.activeElement);
  out.push(['box face', getComputedStyle(box).color, solid(box)]);
}
return out;
"""


def rgb(colour):
    numbers = [float(n) for n in colour[colour.index("(") + 1:colour.index(")")].split(",")[:3]]
    return tuple(numbers)


def luminance(colour):
    """Relative luminance, as the contrast rules of the accessibility
    guidelines define it."""
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb(colour))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


# A dark face is one darker than this relative luminance, a light text one
# lighter than LIGHT.
DARK, LIGHT = 0.2, 0.4

COLOUR_MODES = [
    ("NoPreference", []),
    ("Dark", [{"name": "prefers-color-scheme", "value": "dark"}]),
    ("ForcedColours", [{"name": "forced-colors", "value": "active"}]),
]


# How the other engines are started with a colour preference: MiniBrowser's
# dark mode, Firefox's own settings for the content's scheme and for its
# colours in place of the page's (forced colours).
COLOUR_SETTINGS = {
    "webkit": {"Dark": {"arguments": ["--dark-mode"]}},
    "firefox": {"Dark": {"prefs": {"layout.css.prefers-color-scheme.content-override": 0}},
                "ForcedColours": {"prefs": {"browser.display.document_color_use": 2}}},
}


def advance_width(font, text, pixels):
    """The width the face's own advance widths give the text."""
    from fontTools.ttLib import TTFont
    face = TTFont(font, lazy=True)
    cmap, metrics = face.getBestCmap(), face["hmtx"]
    return sum(metrics[cmap[ord(ch)]][0] for ch in text) * pixels / face["head"].unitsPerEm


def shown_texts(browser, program, texts):
    """Each label (`texts` "Labels") or each button's and radio item's
    caption ("Captions") as laid out: (name, text, left, width, right end of
    its room), relative to the client area's corner. A label's room is the
    client area, a caption's its control."""
    kinds = ["label"] if texts == "Labels" else ["button", "radiogroup"]
    return browser.run(
        "const c = document.querySelector('.client').getBoundingClientRect(); const out = [];"
        "const add = (name, room, caption) => { const text = caption.lastChild;"
        " const range = document.createRange(); if (text) range.selectNodeContents(text);"
        " const r = text ? range.getBoundingClientRect() : caption.getBoundingClientRect();"
        " out.push([name, text ? text.textContent : '', r.left - c.left, text ? r.width : 0,"
        " (room ? room.getBoundingClientRect().right : c.right) - c.left]); };"
        "for (const [n, kind] of arguments[0]) { const e = document.getElementById(n);"
        " if (kind === 'label') add(n, null, e);"
        " else if (kind === 'button') add(n, e, e);"
        " else for (const item of e.querySelectorAll('label')) add(n + ':' + item.textContent,"
        "  item, item); }"
        "return out;", [[c["name"], c["kind"]] for c in program["controls"] if c["kind"] in kinds])


def box_rects(browser, names):
    """Each control's rectangle, relative to the client area's corner."""
    return browser.run(
        "const c = document.querySelector('.client').getBoundingClientRect();"
        "const out = {};"
        "for (const n of arguments[0]) { const r = document.getElementById(n).getBoundingClientRect();"
        " out[n] = [r.left - c.left, r.top - c.top, r.width, r.height]; }"
        "return out;", names)


def nothing_cut(browser, program):
    """Every label inside the client area, every box's, button's and the
    group's text inside its control, the title inside its bar."""
    cut = browser.run(
        "const c = document.querySelector('.client').getBoundingClientRect(); const cut = [];"
        "for (const [n, kind] of arguments[0]) { const e = document.getElementById(n);"
        " const r = e.getBoundingClientRect();"
        " if (kind === 'label' ? r.right > c.right + 0.5 || r.bottom > c.bottom + 0.5"
        "     : e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1) cut.push(n); }"
        "for (const item of document.querySelectorAll('#RadioGroup1 label')) {"
        " if (item.scrollWidth > item.clientWidth + 1) cut.push(item.textContent); }"
        "const bar = document.querySelector('.titlebar');"
        "if (bar.scrollWidth > bar.clientWidth + 1) cut.push('title bar');"
        "return cut;", [[c["name"], c["kind"]] for c in program["controls"]])
    equal(cut, [], "cut off")


@contextlib.contextmanager
def classic_scroll_bars(engine):
    """A browser of its own whose scroll bars take width from the page, as a
    desktop's classic ones do: Chromium without the flag that hides them,
    Firefox and WebKitGTK with GTK's overlay scroll bars off."""
    if engine == "firefox":
        with engines.start(engine, prefs={"widget.gtk.overlay-scrollbars.enabled": False}) as other:
            yield other
        return
    with tempfile.TemporaryDirectory(prefix="pagetest-gtk-") as config:
        os.makedirs(os.path.join(config, "gtk-3.0"))
        with open(os.path.join(config, "gtk-3.0", "settings.ini"), "w", encoding="utf-8") as out:
            out.write("[Settings]\ngtk-overlay-scrolling=false\n")
        flags = [f for f in engines.CHROMIUM_FLAGS if f != "--hide-scrollbars"]
        with mock.patch.object(engines, "CHROMIUM_FLAGS", flags), \
                mock.patch.dict(os.environ, {"XDG_CONFIG_HOME": config}):
            other = engines.start(engine)
        with other:
            yield other


def element_pixels(browser, css):
    """The element's pixels as the screen shows them, in device pixels, as
    (r, g, b) rows: cut from the view's picture (WebKitGTK's picture of an
    element alone is blank), every pixel it touches."""
    import math
    r = browser.run("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                    "return [r.left, r.top, r.right, r.bottom, devicePixelRatio]", css)
    left, top = math.floor(r[0] * r[4]), math.floor(r[1] * r[4])
    width, height = math.ceil(r[2] * r[4]) - left, math.ceil(r[3] * r[4]) - top
    raw = subprocess.run(["convert", "png:-", "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                          "-depth", "8", "rgb:-"], input=browser.screenshot_png(),
                         stdout=subprocess.PIPE, check=True, timeout=60).stdout
    flat = [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]
    return [flat[y * width:(y + 1) * width] for y in range(height)]


def css_rgb(pixel):
    return "rgb({}, {}, {})".format(*pixel)


def edge_run(pixels, face, least=3.0):
    """How many pixels deep, from each of the picture's four sides (at the
    middle of each), the edge stands at `least` contrast or more against
    `face`, leaving out a first pixel blended with the face (an edge laid
    at a fraction of a pixel)."""
    height, width = len(pixels), len(pixels[0])
    lines = [pixels[height // 2], pixels[height // 2][::-1],
             [row[width // 2] for row in pixels], [row[width // 2] for row in pixels][::-1]]
    runs = []
    for line in lines:
        strong = [contrast(css_rgb(p), face) >= least for p in line[:6]]
        start = 0 if strong[0] else 1
        run = 0
        while start + run < len(strong) and strong[start + run]:
            run += 1
        runs.append(run)
    return runs


# A reader's minimum font size of 16 px, per engine; MiniBrowser has none,
# so it is started to zoom text alone, which the rows then do.
MINIMUM_FONT_SIZE = {"chromium": {"prefs": {"webkit.webprefs.minimum_font_size": 16}},
                     "firefox": {"prefs": {"font.minimum-size.x-western": 16}},
                     "webkit": {"arguments": ["--zoom-text-only=true"]}}


# What a phone row reads of the window: its smallest text and the element
# that has it, the edit boxes' text sizes, the controls (by name; a radio
# group's items each) that a point of the 24 x 24 square at their centre
# misses, the page's widths and the viewport's meta.
PHONE_SCRIPT = r"""
const frame = document.querySelector('.window');
let smallest = [Infinity, ''];
for (const e of [frame, ...frame.querySelectorAll('*')]) {
  const own = Array.from(e.childNodes).some((n) => n.nodeType === 3 && n.textContent.trim());
  if (!own && !e.matches('.edit')) continue;
  const size = parseFloat(getComputedStyle(e).fontSize);
  if (size < smallest[0]) smallest = [size, e.id || e.className || e.tagName];
}
const targets = [];
for (const n of arguments[0]) {
  const e = document.getElementById(n);
  if (e.tagName === 'FIELDSET') e.querySelectorAll('label').forEach((item, i) =>
    targets.push([n + ':' + i, item]));
  else targets.push([n, e]);
}
const missed = [];
for (const [n, e] of targets) {
  const r = e.getBoundingClientRect();
  const x = r.left + r.width / 2, y = r.top + r.height / 2;
  for (const [dx, dy] of [[-11.5, -11.5], [11.5, -11.5], [-11.5, 11.5], [11.5, 11.5]]) {
    const hit = document.elementFromPoint(x + dx, y + dy);
    if (!hit || !(hit === e || e.contains(hit))) {
      missed.push(n + ' (' + r.width.toFixed(1) + ' x ' + r.height.toFixed(1) + ')');
      break;
    }
  }
}
const d = document.documentElement;
return {smallest: smallest, k: getComputedStyle(frame).getPropertyValue('--k'),
        boxText: Array.from(frame.querySelectorAll('.edit'), (e) =>
          parseFloat(getComputedStyle(e).fontSize)),
        missed: missed, scroll: d.scrollWidth, client: d.clientWidth,
        viewport: document.querySelector('meta[name=viewport]').content};
"""


# The rows' pages, opened afresh for each row; the row's own opening is
# guarded as its body is, so that a crash while a page opens costs one
# retry too.

def page_in(browser, pages, program):
    return Page(browser, os.path.join(pages, f"{program}.html"))


def opened(session, request, page):
    session.guard(request.node, page.open)
    return page


@pytest.fixture
def shifter(session, browser, pages, request):
    """Brackwell's page, opened."""
    return opened(session, request, page_in(browser, pages, "brackwell"))


@pytest.fixture
def converter(session, browser, pages, request):
    """Tessaly's page, opened."""
    return opened(session, request, page_in(browser, pages, "tessaly"))


@pytest.fixture
def page(session, browser, pages, request, program):
    """The page of the row's program (its `program` parameter), opened."""
    return opened(session, request, page_in(browser, pages, program))


def fixture_folder(pages):
    return os.path.abspath(os.path.join(pages, "tests", "web"))


@pytest.fixture
def throwing(session, browser, pages, request):
    """The fixture page whose handlers throw, opened."""
    return opened(session, request,
                  Page(browser, os.path.join(fixture_folder(pages), "throwing.html")))


def param(suite, *values, id):
    """A row of `suite`, named `id`."""
    return pytest.param(*values, marks=pytest.mark.suite(suite), id=id)


B, T, D = CASES.get("brackwell"), CASES.get("tessaly"), CASES.get("dispatch")
PROGRAMS = ("brackwell", "tessaly")
# The programs' own suites, one per program, for the rows both have.
WINDOWS = [param(f"{p}_window", p, id=p) for p in PROGRAMS]


def kind_of(c, name):
    return next(control["kind"] for control in c["controls"] if control["name"] == name)


def tab_stop(page, c, name):
    """The focus a tab stop shows: a radio group's on its selected item."""
    if kind_of(c, name) == "radiogroup":
        return f"{name}:{page_radio_index(page, name)}"
    return name


def edits_of(c):
    return {control["name"] for control in c["controls"] if control["kind"] == "edit"}


# The windows of both programs.

@pytest.mark.parametrize("program", WINDOWS)
def test_starts_as_described(page, program):
    c = CASES[program]
    look, b = c["window"], page.browser
    equal(b.run("return document.title"), look["title"], "page title")
    frame = b.run(
        "const c = document.querySelector('.client'); const s = getComputedStyle(c);"
        "return {w: c.clientWidth, h: c.clientHeight, bg: s.backgroundColor,"
        " bar: document.querySelector('.titlebar').textContent, font: s.fontFamily,"
        " size: s.fontSize}")
    equal([frame["w"], frame["h"]], [look["clientWidth"], look["clientHeight"]], "client size")
    equal(frame["bar"], look["title"], "title bar")
    # The design's colour, the same in every engine.
    equal(frame["bg"], DESIGN_COLOURS[look["colour"]], "colour")
    check(frame["font"].split(",")[0].strip('"') == look["fontFamily"], frame["font"])
    equal(frame["size"], f"{look['fontPixelHeight']}px", "font size")
    face = f"{look['fontPixelHeight']}px {json.dumps(look['fontFamily'])}"
    check(b.run("return document.fonts.check(arguments[0])", face),
          f"the design face is missing: {face}")
    equal(page.focused(), look["focus"], "focus")
    for control in c["controls"]:
        shown = b.run(
            "const e = document.getElementById(arguments[0]); const kind = arguments[1];"
            "const c = document.querySelector('.client').getBoundingClientRect();"
            "const r = e.getBoundingClientRect(); const s = getComputedStyle(e);"
            "return {x: r.left - c.left, y: r.top - c.top, w: r.width, h: r.height,"
            " text: kind === 'edit' ? e.value : kind === 'radiogroup' ? '' :"
            " e.textContent, font: s.fontFamily, size: s.fontSize}", control["name"],
            control["kind"])
        left, top, width, height = control["designed"]
        equal([shown["x"], shown["y"]], [left, top], control["name"] + " corner")
        if control["kind"] != "label":
            equal([shown["w"], shown["h"]], [width, height], control["name"] + " size")
        else:  # as wide as its text
            check(shown["w"] > 0 and shown["h"] == height, f"{control['name']} {shown}")
        equal(shown["text"], control["text"], control["name"] + " text")
        equal(shown["size"], f"{look['fontPixelHeight']}px", control["name"] + " font size")


@pytest.mark.parametrize("program", WINDOWS)
def test_tab_visits_every_stop_and_back(page, program):
    c = CASES[program]
    tab_order = c["tabOrder"]
    stops = len(tab_order)
    for i in range(1, stops + 1):
        page.browser.press("Tab")
        equal(page.focused(), tab_stop(page, c, tab_order[i % stops]), f"after {i} Tab")
    page.browser.press("Tab", held=("Shift",))
    equal(page.focused(), tab_stop(page, c, tab_order[-1]), "after Shift+Tab")


@pytest.mark.parametrize("program", WINDOWS)
def test_typing_at_start_replaces_the_first_box(page, program):
    c = CASES[program]
    page.browser.type_text(c["startTyping"]["typed"])
    equal(page.value(c["window"]["focus"]), c["startTyping"]["shown"], "first box")


@pytest.mark.parametrize("program", WINDOWS)
def test_tab_into_a_box_selects_all_of_it(page, program):
    c = CASES[program]
    target = [name for name in c["tabOrder"] if name in edits_of(c)][-1]
    while page.focused() != target:
        page.browser.press("Tab")
    page.browser.type_text("7")
    equal(page.value(target), "7", target)


@pytest.mark.parametrize("program", WINDOWS)
def test_shift_tab_into_a_box_selects_all_of_it(page, program):
    # Each box entered backwards from the stop after it, with real keys.
    c = CASES[program]
    tab_order = c["tabOrder"]
    with real_keys(page.browser) as browser:
        page = page.on(browser)
        page.open()
        for target in [name for name in tab_order if name in edits_of(c)]:
            after = tab_stop(page, c, tab_order[(tab_order.index(target) + 1) % len(tab_order)])
            for _ in range(len(tab_order)):
                if page.focused() == after:
                    break
                browser.press("Tab")
            equal(page.focused(), after, "before Shift+Tab")
            browser.press("Tab", held=("Shift",))
            equal(page.focused(), target, "after Shift+Tab")
            check(page.all_selected(target), f"not all of {target} selected")
            browser.type_text("7")
            equal(page.value(target), "7", target)


@pytest.mark.parametrize("program", WINDOWS)
def test_enter_and_escape_run_nothing(page, program):
    c = CASES[program]
    controls = c["controls"]
    before = {x["name"]: page.caption(x["name"]) for x in controls if x["kind"] == "label"}
    values = {x["name"]: page.value(x["name"]) for x in controls if x["kind"] == "edit"}
    for name in c["tabOrder"]:
        if page.focused() != tab_stop(page, c, name):
            page.browser.press("Tab")
        page.browser.press("Enter")
        page.browser.press("Escape")
    check(page.box() is None, "a box opened")
    equal({n: page.caption(n) for n in before}, before, "labels")
    equal({n: page.value(n) for n in values}, values, "edit boxes")


@pytest.mark.parametrize("program", WINDOWS)
def test_page_order_is_reading_order(page, program):
    # Two controls whose designed heights overlap stand in one row, read
    # left to right; else the upper is read first.
    shown = page.browser.run(
        "return Array.from(document.querySelectorAll('.client > [id]'), (e) => e.id)")
    place = {x["name"]: x["designed"] for x in CASES[program]["controls"]}
    equal(sorted(shown), sorted(place), "the client's controls")
    for i, first in enumerate(shown):
        for second in shown[i + 1:]:
            (l1, t1, _, h1), (l2, t2, _, h2) = place[first], place[second]
            one_row = t1 < t2 + h2 and t2 < t1 + h1
            check(l1 < l2 if one_row else t1 < t2, f"{first} stands before {second}")


@pytest.mark.parametrize("program, row", [
    param(f"{p}_window", p, row, id=f"{p}/{row['name']}")
    for p in PROGRAMS for row in CASES.get(p, {}).get("buttonArrows", [])])
def test_button_arrows(page, program, row):
    c = CASES[program]
    for _ in range(tabs_to(c, row["from"])):
        page.browser.press("Tab")
    equal(page.focused(), tab_stop(page, c, row["from"]), "on the button")
    page.browser.press(row["key"])
    equal(page.focused(), tab_stop(page, c, row["to"]), "after " + row["key"])
    if row["to"] in edits_of(c):
        check(page.all_selected(row["to"]), "not all of the box selected")


# Brackwell's window.

@pytest.mark.suite("brackwell_window")
def test_labels_name_their_boxes(shifter):
    # By the label's own link: the page stands in reading order, where
    # brackwell's labels follow their boxes (test_page_order_is_reading_order).
    for label, box in B["buddies"]:
        equal(shifter.browser.run("const e = document.getElementById(arguments[0]);"
                                  "return [e.tagName, e.htmlFor]", label), ["LABEL", box], label)


@pytest.mark.suite("brackwell_window")
def test_radio_group_starts_on_add(shifter):
    browser = shifter.browser
    items = browser.run("return Array.from(document.querySelectorAll('#RadioGroup1 label'))"
                        ".map((l) => l.textContent)")
    equal(items, B["directionItems"], "items")
    equal(page_radio_index(shifter, "RadioGroup1"), B["startItemIndex"], "selected")
    equal(browser.run("return document.querySelector('#RadioGroup1').tagName"), "FIELDSET",
          "group")


def radio_wraps():
    """(key, item the focus starts on, item it ends on): Down and Right from
    the last item to the first, Up and Left from the first to the last."""
    items = len(B["directionItems"]) if B else 0
    for key, step in [("ArrowDown", 1), ("ArrowRight", 1), ("ArrowUp", -1), ("ArrowLeft", -1)]:
        start = items - 1 if step > 0 else 0
        yield param("brackwell_window", key, start, (start + step) % items,
                    id=f"{key}From{B['directionItems'][start]}")


# The arrows choose round the group's items, the focus with them, and wrap
# at either end.
@pytest.mark.parametrize("key, start, end", list(radio_wraps()))
def test_radio_wrap(shifter, key, start, end):
    browser = shifter.browser
    for _ in range(tabs_to(B, "RadioGroup1")):
        browser.press("Tab")
    equal(shifter.focused(), f"RadioGroup1:{B['startItemIndex']}", "on the group")
    for _ in range((start - B["startItemIndex"]) % len(B["directionItems"])):
        browser.press("ArrowDown")
    equal(page_radio_index(shifter, "RadioGroup1"), start, "before")
    browser.press(key)
    equal(page_radio_index(shifter, "RadioGroup1"), end, "after " + key)
    equal(shifter.focused(), f"RadioGroup1:{end}", "focus follows")


@pytest.mark.suite("brackwell_window")
def test_several_clicks_move_the_line_each_time(shifter):
    browser = shifter.browser
    r = B["repeatedClicks"]
    browser.type_into("#CodeInput", r["codeLine"])
    browser.type_into("#Difference", r["difference"])
    for expected in r["afterEachClick"]:
        browser.click("#PortButton")
        equal(shifter.value("CodeInput"), expected, "code line")


@pytest.mark.suite("brackwell_window")
def test_space_on_the_button_runs_the_command(shifter):
    with shifter.browser.keyboard() as browser:
        page = shifter.on(browser)
        page.open()
        for _ in range(tabs_to(B, "PortButton")):
            browser.press("Tab")
        equal(page.focused(), "PortButton", "on the button")
        browser.press("Space")
        expect_one_box(page, B["window"]["title"], whole(B["failures"][0]["shownText"]), "Enter")
        equal(page.focused(), "PortButton", "focus after the box")
        row = B["ports"][0]
        check(not row["subtract"], "the row is no plain one")
        put(browser, "#CodeInput", row["codeLine"])
        put(browser, "#Difference", row["difference"])
        # From the box typed in last, on to the button.
        order = B["tabOrder"]
        for _ in range((order.index("PortButton") - order.index("Difference")) % len(order)):
            browser.press("Tab")
        equal(page.focused(), "PortButton", "on the button")
        browser.press("Space")
        equal(page.value("CodeInput"), row["expected"], "code line")


@pytest.mark.suite("brackwell_window")
def test_a_port_announces_the_new_line(shifter):
    browser = shifter.browser
    row = B["ports"][0]
    port(browser, shifter, row, B)
    expected = brackwell_announcement(B, row["expected"])
    browser.wait_for("return document.querySelector('[aria-live]')", what="a live region")
    equal(announced(shifter), [expected], "announced")
    failure = B["failures"][1]
    put(browser, "#CodeInput", failure["codeLine"])
    put(browser, "#Difference", failure["difference"])
    browser.click("#PortButton")
    expect_one_box(shifter, B["window"]["title"], whole(failure["shownText"]), "Enter")
    equal(announced(shifter), [expected], "announced after the failure")


# Brackwell's tables.

@pytest.mark.parametrize("row", [param("brackwell_rows", row, id=row["name"])
                                 for row in (B or {}).get("ports", [])])
def test_ports(shifter, row):
    port(shifter.browser, shifter, row, B)


@pytest.mark.parametrize("row, key", [
    param("brackwell_rows", row, CLOSE_KEYS[i % 3], id=row["name"])
    for i, row in enumerate((B or {}).get("failures", []))])
def test_brackwell_failures(shifter, row, key):
    browser = shifter.browser
    if row["codeLine"] is not None:
        put(browser, "#CodeInput", row["codeLine"])
    if row["difference"] is not None:
        put(browser, "#Difference", row["difference"])
    code, difference = shifter.value("CodeInput"), shifter.value("Difference")
    browser.click("#PortButton")
    expect_one_box(shifter, B["window"]["title"], whole(row["shownText"]), key)
    equal(shifter.value("CodeInput"), code, "code line")
    equal(shifter.value("Difference"), difference, "difference")
    equal(page_radio_index(shifter, "RadioGroup1"), B["startItemIndex"], "direction")
    equal(shifter.focused(), "PortButton", "focus after the box")


# Tessaly's window.

@pytest.mark.suite("tessaly_window")
def test_result_labels_can_be_selected_and_copied(converter):
    browser = converter.browser
    for name in T["selectableLabels"]:
        equal(browser.run("const s = getComputedStyle(document.getElementById(arguments[0]));"
                          "return s.userSelect || s.webkitUserSelect", name), "text", name)
    row = first_conversion(converter)
    # A double click selects the shown number, as it would be copied.
    browser.click("#DecLabel", clicks=2)
    equal(browser.run("return String(getSelection())"), row["decLabel"], "selection")


@pytest.mark.suite("tessaly_window")
def test_input_box_carries_its_own_name(converter):
    equal(converter.browser.run(
        "return document.getElementById('InputEdit').getAttribute('aria-label')"),
        T["inputAccessibleName"], "name")


@pytest.mark.suite("tessaly_window")
def test_rows_read_left_to_right(converter):
    for left, right in T["rowNeighbours"]:
        edges = converter.browser.run(
            "const r = (n) => document.getElementById(n).getBoundingClientRect();"
            "return [r(arguments[0]).right, r(arguments[1]).left]", left, right)
        check(edges[0] <= edges[1], f"{left} overlaps {right}: {edges}")


@pytest.mark.suite("tessaly_window")
def test_a_long_input_widens_its_label_only(converter):
    browser = converter.browser
    before = browser.run("return document.getElementById('Label4').getBoundingClientRect().left")
    browser.type_into("#InputEdit", "000000000000FF")
    browser.click("#HexButton")
    width = browser.run("return document.getElementById('HexLabel').getBoundingClientRect().width")
    check(width > 40, f"HexLabel is {width} wide")
    equal(browser.run("return document.getElementById('Label4').getBoundingClientRect().left"),
          before, "Label4 moved")


# A drag from the middle of a result over its neighbours selects only the
# result's own text: towards its start or its end.
@pytest.mark.parametrize("towards, at_start", [
    param("tessaly_window", towards, at_start, id=name)
    for name, towards, at_start in (("Leftwards", "DecButton", True),
                                    ("Rightwards", "Label6", False),
                                    ("Upwards", "HexLabel", True))])
def test_drag_over_a_result_stays_in_it(converter, towards, at_start):
    browser = converter.browser
    row = first_conversion(converter)
    result = row["decLabel"]
    equal(converter.caption("DecLabel"), result, "result")
    move = browser.run(
        "const centre = (n) => { const r = document.getElementById(n)"
        ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; };"
        "const [a, b] = [centre('DecLabel'), centre(arguments[0])];"
        "return [b[0] - a[0], b[1] - a[1]]", towards)
    browser.drag("#DecLabel", round(move[0]), round(move[1]))
    inside = ("const s = getSelection(); const l = document.getElementById('DecLabel');"
              "return s.rangeCount === 1 && l.contains(s.getRangeAt(0).startContainer)"
              " && l.contains(s.getRangeAt(0).endContainer)")
    browser.wait_for(inside, what="the selection inside the result", shown=lambda:
                     f"selected {browser.run('return String(getSelection())')!r}")
    selected = browser.run("return String(getSelection())")
    check(selected and (result.startswith(selected) if at_start
                        else result.endswith(selected)), f"selected {selected!r}")


@pytest.mark.suite("tessaly_window")
def test_a_command_announces_its_results(converter):
    browser = converter.browser
    row = first_conversion(converter)
    expected = tessaly_announcement(converter, T, row)
    browser.wait_for("return String(arguments[0]) === JSON.stringify(Array.from("
                     "document.querySelectorAll('[aria-live]'), (e) => e.textContent))",
                     json.dumps([expected]), what=f"{expected!r} announced",
                     shown=lambda: f"announced {announced(converter)!r}")
    # The same command again tells the same results again: as new text.
    browser.run("window.told = document.querySelector('[aria-live]').firstChild")
    browser.click("#" + row["button"])
    browser.wait_for("return document.querySelector('[aria-live]').firstChild"
                     " !== window.told", what="the second command to tell its results")
    equal(announced(converter), [expected], "announced the second time")


@pytest.mark.suite("tessaly_window")
def test_a_failure_is_told_by_its_box_alone(converter):
    browser = converter.browser
    row, expected = convert_and_tell(converter)
    failure = T["failures"][0]
    put(browser, "#InputEdit", failure["input"])
    browser.click("#" + failure["button"])
    expect_one_box(converter, T["window"]["title"], whole(failure["shownText"]), "Escape")
    equal(announced(converter), [expected], "announced after the failure")


# Tessaly's tables.

@pytest.mark.parametrize("row", [param("tessaly_rows", row, id=row["name"])
                                 for row in (T or {}).get("conversions", [])])
def test_conversions(converter, row):
    convert(converter.browser, converter, row)


@pytest.mark.parametrize("row, key", [
    param("tessaly_rows", row, CLOSE_KEYS[i % 3], id=row["name"])
    for i, row in enumerate((T or {}).get("failures", []))])
def test_tessaly_failures(converter, row, key):
    browser = converter.browser
    put(browser, "#InputEdit", row["input"])
    browser.click("#" + row["button"])
    expect_one_box(converter, T["window"]["title"], whole(row["shownText"]), key)
    equal(labels(converter), [row["currLabel"], T["noResult"], T["noResult"]], "labels")
    equal(converter.focused(), row["button"], "focus after the box")


@pytest.mark.suite("tessaly_rows")
def test_failed_hex_keeps_the_last_dec_result(converter):
    browser = converter.browser
    k = T["keepsResult"]
    put(browser, "#InputEdit", k["input"])
    browser.click("#" + k["first"])
    equal(labels(converter), k["afterFirst"], "after the first")
    browser.click("#" + k["second"])
    expect_one_box(converter, T["window"]["title"], whole(k["shownText"]), "Escape")
    equal(labels(converter), k["afterSecond"], "after the second")


# Hostile texts, pasted: each program's half in a browser of its own, so
# that CTest runs them side by side.

def hostile_brackwell_rows():
    for row in (B or {}).get("hostile", []):
        yield param("hostile_brackwell", row["codeLine"], row["difference"], row["box"],
                    expand(row["newCodeLine"]), expand(row["report"]), id=row["name"])
    for row in (B or {}).get("loneSurrogates", []):
        yield param("hostile_brackwell", plain(units(row["codeLine"])),
                    plain(units(row["difference"])), row["box"], units(row["newCodeLine"]),
                    units(row["report"]), id="LoneSurrogates/" + row["name"])


@pytest.mark.parametrize("code_line, difference_line, box, new_code_line, report",
                         list(hostile_brackwell_rows()))
def test_hostile_brackwell(shifter, code_line, difference_line, box, new_code_line, report):
    browser = shifter.browser
    browser.paste_into("#CodeInput", *parts(code_line))
    browser.paste_into("#Difference", *parts(difference_line))
    code, difference = expand(code_line), expand(difference_line)
    shifter.expect_value("CodeInput", code, "pasted code line")
    shifter.expect_value("Difference", difference, "pasted difference")
    browser.click("#PortButton")
    if box == "none":
        check(shifter.box() is None, "a box opened")
        shifter.expect_value("CodeInput", new_code_line, "code line")
    else:
        expect_one_box(shifter, B["window"]["title"],
                       whole(report) if box == "whole" else elided(report), "Enter")
        shifter.expect_value("CodeInput", code, "code line kept")
    shifter.expect_value("Difference", difference, "difference kept")
    port(browser, shifter, B["ports"][0], B)  # afterwards


def hostile_tessaly_rows():
    for row in (T or {}).get("hostile", []):
        yield param("hostile_tessaly", row["button"], row["input"], row["box"],
                    expand(row["hexLabel"]), expand(row["decLabel"]), expand(row["report"]),
                    id=row["name"])
    for row in (T or {}).get("loneSurrogates", []):
        yield param("hostile_tessaly", row["button"], plain(units(row["input"])), "whole", None,
                    None, units(row["report"]), id="LoneSurrogates/" + row["name"])


@pytest.mark.parametrize("button, input_text, box, hex_label, dec_label, report",
                         list(hostile_tessaly_rows()))
def test_hostile_tessaly(converter, button, input_text, box, hex_label, dec_label, report):
    browser = converter.browser
    browser.paste_into("#InputEdit", *parts(input_text))
    text = expand(input_text)
    converter.expect_value("InputEdit", text, "pasted input")
    browser.click("#" + button)
    if box == "none":
        check(converter.box() is None, "a box opened")
        equal(labels(converter)[1:], [hex_label, dec_label], "labels")
    else:
        expect_one_box(converter, T["window"]["title"],
                       whole(report) if box == "whole" else elided(report), "Space")
        equal(labels(converter)[1:], [T["noResult"], T["noResult"]], "labels")
    converter.expect_value("InputEdit", text, "input kept")
    convert(browser, converter, T["conversions"][0])  # afterwards


@pytest.mark.suite("soak")
def test_ten_thousand_commands_leave_nothing_behind(shifter):
    browser = shifter.browser
    soak = B["soak"]
    browser.type_into("#CodeInput", soak["codeLine"])
    samples = []
    chunk = 1000
    for _ in range(soak["commands"] // chunk):
        wrong = browser.run_async(SOAK_CHUNK, soak["difference"], soak["failureText"], chunk)
        check(wrong is None, wrong)
        samples.append(heap(browser))
    equal(shifter.value("CodeInput"), soak["finalCodeLine"], "code line")
    nodes = {sample[1] for sample in samples}
    equal(len(nodes), 1, f"node counts {sorted(nodes)}")
    wasm = {sample[2] for sample in samples[1:]}
    equal(len(wasm), 1, f"WebAssembly heap sizes {sorted(wasm)}")
    first, last = samples[0][0], samples[-1][0]
    if first is not None:
        check(last <= first + 512 * 1024, f"script heap grew from {first} to {last} bytes")


# What the platform gives: screen readers, the device's pixels, a phone.

@pytest.mark.suite("platform")
def test_screen_readers_name_every_control_of_brackwell(shifter):
    browser = shifter.browser
    nodes = ax_nodes(browser)
    captions = {c["name"]: c["text"] for c in B["controls"]}
    for label, box in B["buddies"]:
        check(named(nodes, "textbox", captions[label]), f"no text box named {captions[label]!r}")
    check(named(nodes, "button", captions["PortButton"]), "Port Code")
    for item in B["directionItems"]:
        check(named(nodes, "radio", item), f"no radio item {item!r}")
    browser.click("#PortButton")
    report = B["failures"][0]["shownText"]
    dialogs = [n for n in ax_nodes(browser) if n[0] == "alertdialog"]
    equal(dialogs, [("alertdialog", B["window"]["title"], report)], "the box")
    check(named(ax_nodes(browser), "button", "OK"), "no OK button")


@pytest.mark.suite("platform")
def test_screen_readers_name_every_control_of_tessaly(converter):
    nodes = ax_nodes(converter.browser)
    check(named(nodes, "textbox", T["inputAccessibleName"]), "input box")
    for c in T["controls"]:
        if c["kind"] == "button":
            check(named(nodes, "button", c["text"]), c["text"])


@pytest.mark.suite("platform")
def test_results_reach_the_accessibility_tree_politely(converter):
    browser = converter.browser
    row, expected = convert_and_tell(converter)
    regions = live_regions(browser)
    equal(regions, [("polite", expected)], "live regions")


@pytest.mark.suite("platform")
def test_a_screen_reader_hears_the_results_politely(converter):
    # As the engine tells them through AT-SPI, where a screen reader
    # hears them: the results once, politely; the failure in its box only.
    browser = converter.browser
    if browser.has_devtools:
        raise NotImplementedError("the engine is read through its own tree here")
    import atspi
    with atspi.TextEvents() as events:
        # Read first, as a screen reader reads a page it comes to.
        browser.accessible_nodes()
        _, expected = convert_and_tell(converter)
        hear_told(converter, events, expected)
        failure = T["failures"][0]
        put(browser, "#InputEdit", failure["input"])
        browser.click("#" + failure["button"])
        expect_one_box(converter, T["window"]["title"], whole(failure["shownText"]), "Escape")
        # A command after it, heard once all before it is.
        after = T["conversions"][1]
        convert(browser, converter, after)
        then = tessaly_announcement(converter, T, after)
        hear_told(converter, events, then)
        polite = [text for live, text in events.seen if live == "polite"]
        equal(polite, [expected, then], "told politely")


def hear_told(page, events, text):
    """Waits to hear `text` told politely, once the page is seen to hold it
    in its live region: a time-out then is the engine's telling, not the
    page's."""
    regions = announced(page)
    check(text in regions, f"{text!r} is not in the live region: {regions!r}")
    events.wait_for(f"{text!r} politely", lambda seen: ("polite", text) in seen)


@pytest.mark.suite("platform")
def test_twice_the_device_pixels_at_ratio_two(converter):
    with converter.browser.scaled(2) as scaled:
        converter.on(scaled).open()
        equal(png_size(scaled.element_png(".client")),
              (2 * T["window"]["clientWidth"], 2 * T["window"]["clientHeight"]), "device pixels")


@pytest.mark.suite("platform")
def test_whole_window_on_a_phone_without_sideways_scrolling(browser, pages, converter):
    browser.set_phone_viewport(CASES["phone"]["screenWidth"], 640)
    try:
        for page in (page_in(browser, pages, "brackwell"), converter):
            page.open()
            shown = browser.run(
                "const r = document.querySelector('.window').getBoundingClientRect();"
                "const d = document.documentElement;"
                "return [r.left, r.right, d.scrollWidth, d.clientWidth, innerWidth]")
            check(shown[0] >= 0 and shown[1] <= shown[4], f"window at {shown[:2]} of {shown[4]}")
            check(shown[2] <= shown[3], f"scrolls sideways: {shown[2]} > {shown[3]}")
    finally:
        browser.clear_viewport()


# No request leaves the pages.

def no_request_leaves_the_pages_seen_by_devtools(browser, pages_used):
    browser.log("performance")  # what came before
    for page in pages_used:
        page.open()
        browser.click("button")  # a command, with its box in brackwell's case
    own = {"file://" + os.path.abspath(p.path) for p in pages_used}
    loads, strangers = set(), []
    for entry in browser.log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] != "Network.requestWillBeSent":
            continue
        request = message["params"]
        url = request["request"]["url"]
        if url in own:
            loads.add(url)
        elif request.get("documentURL") in own and not url.startswith("data:"):
            strangers.append(url)
    equal(strangers, [], "requests of the pages")
    equal(loads, own, "page loads seen")


def no_request_leaves_the_pages_served(browser, pages_used):
    # The pages served from a local server. Firefox names the requests of
    # the page's own tab (its own requests are other tabs'); for WebKitGTK
    # the server, which is also the browser's only proxy, sees whatever the
    # page asked for, near or far.
    server = browser.server
    if browser.engine == "firefox":
        def seen():  # what the page holds itself is no request
            return [u for u in browser.requests() if not u.startswith("data:")]
    else:
        seen = server.take
    for page in pages_used:
        seen()
        url = server.url(os.path.basename(page.path))
        browser.navigate(url)
        browser.wait_for("return document.documentElement.dataset.ready === 'true'",
                         what=f"{url} to be ready")
        browser.click("button")
        if page is pages_used[0]:
            page.close_box("Enter")
        time.sleep(0.5)  # what a late request would need to arrive
        own = url if browser.engine == "firefox" else "/" + os.path.basename(page.path)
        equal(seen(), [own], "requests")


@pytest.mark.suite("network")
def test_no_request_leaves_the_pages(shifter, pages):
    browser = shifter.browser
    pages_used = [shifter, page_in(browser, pages, "tessaly")]
    if browser.has_devtools:
        no_request_leaves_the_pages_seen_by_devtools(browser, pages_used)
    else:
        no_request_leaves_the_pages_served(browser, pages_used)


# The class library's start-up and event dispatch, on the fixture pages.

@pytest.mark.suite("dispatch")
def test_misbound_window_is_a_startup_error(throwing, pages):
    browser = throwing.browser
    browser.console()  # what came before
    browser.navigate("file://" + os.path.join(fixture_folder(pages), "misbound.html"))
    browser.wait_for("return document.readyState === 'complete'", what="misbound.html to load")
    if not browser.has_console:
        check(browser.run("return document.querySelector('.window') === null"), "a window shows")
        pytest.skip(f"{browser.engine}'s automation shows no console")
    printed = []

    def all_printed():
        printed.append("\n".join(browser.console()))
        return D["misboundPrinted"] in "".join(printed)
    engines.wait_until(f"{D['misboundPrinted']!r} printed", all_printed, 20,
                       shown=lambda: f"printed {''.join(printed)[:300]!r}")
    printed = "".join(printed)
    for part in D["misboundErrorParts"]:
        check(part in printed.replace('\\"', '"'), f"{part!r} not printed: {printed[:300]!r}")
    check(browser.run("return document.querySelector('.window') === null"), "a window shows")


@pytest.mark.parametrize("row, key", [
    param("dispatch", row, CLOSE_KEYS[i % 3], id=row["name"])
    for i, row in enumerate((D or {}).get("throws", []))])
def test_throws(throwing, row, key):
    browser = throwing.browser
    browser.click("#" + row["button"])
    expect_one_box(throwing, D["throwingTitle"], whole(row["shownText"]), key)
    equal(throwing.focused(), row["button"], "focus after the box")
    browser.click("#" + D["countButton"])
    check(throwing.box() is None, "the counting button showed a box")
    browser.click("#" + row["button"])
    expect_one_box(throwing, D["throwingTitle"], whole(row["shownText"]), "Enter")


# A browser without a native base64 decoder (before 2025) reads the page's
# packed module through the page's own decoding, which the engines here
# would never run: the page with that decoder forced on.
@pytest.mark.suite("dispatch")
def test_starts_with_its_own_base64_decoder(browser, pages):
    with tempfile.TemporaryDirectory(prefix="page-") as folder:
        forced_page = rewritten_page(
            browser, folder, os.path.join(pages, "brackwell.html"), "if(Uint8Array.fromBase64)",
            lambda code: code.replace("if(Uint8Array.fromBase64)", "if(false)", 1))
        forced_page.open()
        check(browser.run("return document.documentElement.dataset.ready === 'true'"),
              "the page never started")
        port(browser, forced_page, B["ports"][0], B)


# What the pages look like: the labels at the face's own widths, the colours
# in each colour mode, a minimum font size, a phone's screen, the size grip.
# Controls are found by their ids, their roles and the window's classes.

@contextlib.contextmanager
def minimum_font_size(engine):
    """Another browser of the engine with that preference, for as long as
    the block runs."""
    with engines.start(engine, **MINIMUM_FONT_SIZE[engine]) as other:
        if engine == "chromium":
            # A new Chromium can hand its first page the preference late, and
            # then leaves some of its text at the old size: the page is opened
            # once the preference holds, as for a user who set it before. (A
            # page that saw the old size keeps it: each try is a new one.)
            def holds():
                other.navigate("data:text/html,<p style='font-size:11px'>x</p>")
                return other.run("return getComputedStyle(document.querySelector('p'))"
                                 ".fontSize === '16px'")
            engines.wait_until("the minimum font size", holds, timeout=10)
        yield other


def open_box(browser, program):
    """A command that fails, to show the error box."""
    if program == "brackwell":
        browser.click("#PortButton")  # on the designed texts
    else:
        failure = CASES[program]["failures"][0]
        put(browser, "#InputEdit", failure["input"])
        browser.click("#" + failure["button"])
    browser.wait_for("return document.querySelector('[role=alertdialog]') !== null",
                     what="the error box")


def in_mode(browser, mode, page, run, active=False):
    """Runs `run(browser, page)` on the page with the colour preference
    `mode`: in Chromium emulated, elsewhere in a browser of its own started
    with it (with `active`, a Firefox whose window is active, as a user's is:
    an inactive one draws a selection in its own grey)."""
    features = dict(COLOUR_MODES)[mode]
    if browser.has_devtools:
        browser.cdp("Emulation.setEmulatedMedia", {"features": features})
        try:
            run(browser, page)
        finally:
            browser.cdp("Emulation.setEmulatedMedia", {"features": []})
        return
    options = dict(COLOUR_SETTINGS.get(browser.engine, {}).get(mode, {}))
    if features and not options:
        pytest.skip(f"{browser.engine} is started with no such preference")
    if active and browser.engine == "firefox":
        options["keyed"] = True
    if not options:
        run(browser, page)
        return
    with engines.start(browser.engine, **options) as other:
        page = page.on(other)
        page.open()
        run(other, page)


def strongest(browser, css, face):
    """The pixel of the element that stands out most against `face`, and by
    how much."""
    pixels = element_pixels(browser, css)
    return max((contrast(css_rgb(p), face), css_rgb(p)) for row in pixels for p in row)


def title_of(program):
    return program.capitalize()


def per_program(suite, *more, name="{title}"):
    """A row for each program, or for each program and each of `more`'s
    values, named by `name`."""
    if not more:
        return [param(suite, p, id=name.format(title=title_of(p))) for p in PROGRAMS]
    return [param(suite, p, value, id=name.format(title=title_of(p), value=value))
            for p in PROGRAMS for value in more[0]]


# The box's OK has the focus: it shows it with the default button's heavier
# frame (two pixels, at 3:1 against the box), however the box was opened.
@pytest.mark.parametrize("how", [param("look", how, id=f"OpenedBy{how}")
                                 for how in ("Mouse", "Keyboard")])
def test_box_button_shows_its_focus(shifter, how):
    with real_keys(shifter.browser) as browser:
        page = shifter.on(browser)
        page.open()
        if how == "Mouse":
            browser.click("#PortButton")
        else:
            for _ in range(tabs_to(B, "PortButton")):
                browser.press("Tab")
            equal(page.focused(), "PortButton", "on the button")
            browser.press("Space")
        browser.wait_for("return document.querySelector('dialog[open]') !== null",
                         what="the error box")
        equal(browser.run("return document.activeElement.textContent"), "OK", "focus")
        face = browser.run("return getComputedStyle(document.querySelector('dialog[open]'))"
                           ".backgroundColor")
        ratio = browser.run("return devicePixelRatio")
        runs = edge_run(element_pixels(browser, "dialog[open] button"), face)
        check(all(run >= 2 * ratio for run in runs),
              f"the focused OK's frame is {runs} px deep at 3:1 against {face}")


# Forced colours keep the size grip, in the system's colours.
@pytest.mark.parametrize("program", per_program("look"))
def test_forced_colours_keep_the_size_grip(page, program):
    def run(browser, page):
        check(browser.run("return matchMedia('(forced-colors: active)').matches"),
              "the browser does not match (forced-colors: active)")
        face = browser.run("return getComputedStyle(document.querySelector('.client'))"
                           ".backgroundColor")
        best, pixel = strongest(browser, ".window .sizegrip", face)
        check(best >= 3, f"the grip is not seen: at most {pixel} on {face}, {best:.2f}")
        system = browser.run(
            "const p = document.createElement('span'); p.style.color = 'ButtonText';"
            "document.body.append(p); const c = getComputedStyle(p).color; p.remove();"
            "return c")
        check(contrast(pixel, system) < 1.5, f"the grip is {pixel}, not the system's {system}")
    in_mode(page.browser, "ForcedColours", page, run)


# The selection in a box stands at 3:1 or more against the box.
@pytest.mark.parametrize("program", per_program("look"))
def test_dark_selection_in_a_box_stands_out(page, program):
    box = CASES[program]["window"]["focus"]

    def run(browser, page):
        check(browser.run("return matchMedia('(prefers-color-scheme: dark)').matches"),
              "the browser does not match (prefers-color-scheme: dark)")
        browser.type_into("#" + box, "00000000")
        browser.press("a", held=("Control",))
        check(page.all_selected(box), "not all of the box selected")
        face = browser.run("return getComputedStyle(document.getElementById(arguments[0]))"
                           ".backgroundColor", box)
        pixels = element_pixels(browser, "#" + box)
        counts = collections.Counter(css_rgb(p) for row in pixels[3:-3] for p in row[3:-3])
        others = [colour for colour, _ in counts.most_common() if colour != face]
        check(others, "nothing drawn in the box")
        check(contrast(others[0], face) >= 3,
              f"the selection is {others[0]} on {face}: {contrast(others[0], face):.2f}")
    in_mode(page.browser, "Dark", page, run, active=True)


# The radio items in each colour mode: the selected one marked, the other
# not. An item not chosen is hollow (its middle under 3:1 against the
# window); the chosen one stands out more, over all of its pixels.
@pytest.mark.parametrize("mode", [param("look", mode, id=mode) for mode in ("NoPreference", "Dark")])
def test_radio_items_marked(shifter, mode):
    chosen = B["startItemIndex"]

    def run(browser, page):
        face = browser.run("return getComputedStyle(document.querySelector('.client'))"
                           ".backgroundColor")
        shown = []
        for i in range(len(B["directionItems"])):
            pixels = element_pixels(browser, f"#RadioGroup1 label:nth-of-type({i + 1}) input")
            middle = css_rgb(pixels[len(pixels) // 2][len(pixels[0]) // 2])
            every = [contrast(css_rgb(p), face) for row in pixels for p in row]
            shown.append((middle, sum(every) / len(every)))
        for i, (middle, ink) in enumerate(shown):
            if i == chosen:
                continue
            check(contrast(middle, face) < 3,
                  f"{B['directionItems'][i]}, not chosen, is filled: {middle} on {face}")
            check(shown[chosen][1] >= 1.25 * ink,
                  f"{B['directionItems'][chosen]}, chosen, stands out no more than"
                  f" {B['directionItems'][i]}: {shown[chosen][1]:.2f} against {ink:.2f}")
    in_mode(shifter.browser, mode, shifter, run)


@pytest.mark.parametrize("program, texts", per_program(
    "look", ("Labels", "Captions"), name="{value}/{title}"))
def test_whole_at_the_faces_widths(page, program, texts):
    browser = page.browser
    c = CASES[program]
    pixels = c["window"]["fontPixelHeight"]
    for name, text, left, width, right in shown_texts(browser, c, texts):
        expected = advance_width(browser.font, text, pixels)
        check(abs(width - expected) <= max(1, 0.02 * expected),
              f"{name} is {width:.2f} px wide, the face gives {expected:.2f}")
        check(left + width <= right + 0.5,
              f"{name} ends at {left + width:.2f}, its room at {right:.2f}")


def check_colours(browser, program, mode):
    c = CASES[program]
    query = {"Dark": "(prefers-color-scheme: dark)",
             "ForcedColours": "(forced-colors: active)"}.get(mode)
    if query:
        check(browser.run("return matchMedia(arguments[0]).matches", query),
              f"the browser does not match {query}")
    names = [x["name"] for x in c["controls"]]
    open_box(browser, program)
    shown = browser.run(solid_colours_script(), names)
    for what, text, face in shown:
        check(contrast(text, face) >= 4.5,
              f"{what}: {text} on {face}, contrast {contrast(text, face):.2f}")
    faces = {what: (text, face) for what, text, face in shown}
    client = browser.run("const s = getComputedStyle(document.querySelector('.client'));"
                         "return [s.color, s.backgroundColor]")
    if mode == "NoPreference":
        equal(client, [WINDOW_TEXT, DESIGN_COLOURS[c["window"]["colour"]]],
              "window text and face")
        equal(faces["box face"][1], DESIGN_COLOURS["btnface"], "the error box's face")
    elif mode == "Dark":
        check(luminance(client[1]) < DARK, f"the face is not dark: {client[1]}")
        check(luminance(client[0]) > LIGHT, f"the text is not light: {client[0]}")
        for what in ["title bar", "box face"] + [
                x["name"] for x in c["controls"] if x["kind"] == "edit"]:
            check(luminance(faces[what][1]) < DARK, f"{what} is not dark: {faces[what][1]}")


@pytest.mark.parametrize("program, mode", per_program(
    "look", [mode for mode, _ in COLOUR_MODES], name="{value}/{title}"))
def test_colours(page, program, mode):
    browser = page.browser
    features = dict(COLOUR_MODES)[mode]
    if browser.has_devtools:
        browser.cdp("Emulation.setEmulatedMedia", {"features": features})
        try:
            check_colours(browser, program, mode)
        finally:
            browser.cdp("Emulation.setEmulatedMedia", {"features": []})
        return
    if not features:
        check_colours(browser, program, mode)
        return
    # Elsewhere a browser of its own, started with the preference.
    options = COLOUR_SETTINGS.get(browser.engine, {}).get(mode)
    if options is None:
        pytest.skip(f"{browser.engine} is started with no such preference")
    with engines.start(browser.engine, **options) as other:
        page.on(other).open()
        check_colours(other, program, mode)


@pytest.mark.parametrize("program", per_program("look"))
def test_minimum_font_size16_cuts_nothing(page, program):
    # MiniBrowser sets no minimum font size: there the text is zoomed alone,
    # as a user does with Ctrl and +, to 15.84 px (two steps of a fifth)
    # from 11.
    c = CASES[program]
    engine = page.browser.engine
    growth = 1.2 ** 2 if engine == "webkit" else 16 / c["window"]["fontPixelHeight"]
    with minimum_font_size(engine) as browser:
        page.on(browser).open()
        client = "const r = document.querySelector('.client').getBoundingClientRect();"
        if engine == "webkit":
            browser.zoom_text(2)
        wide = c["window"]["clientWidth"] * growth * 0.99
        browser.wait_for(client + "return r.width >= arguments[0]", wide,
                         what=f"the window to grow with its text to {wide:.1f} px",
                         shown=lambda: f"{browser.run(client + 'return r.width'):.1f} wide")
        size = browser.run(client + "return [r.width, r.height]")
        nothing_cut(browser, c)
        designed = c["window"]["clientWidth"] / c["window"]["clientHeight"]
        check(abs(size[0] / size[1] / designed - 1) <= 0.01,
              f"client {size[0]:.1f} x {size[1]:.1f}: not in the design's proportions")


def box_at_the_windows_scale(browser, program):
    """The box at the window's scale: its title bar as high as the window's,
    its text as large, its button the design's 75 x 23 at that scale. The
    scale is the page's own: a window in its narrow arrangement is not as
    wide as designed."""
    open_box(browser, program)
    shown = browser.run(
        "const d = document.querySelector('dialog[open]');"
        "const size = (e) => parseFloat(getComputedStyle(e).fontSize);"
        "const bar = (e) => e.querySelector('.titlebar').getBoundingClientRect().height;"
        "const ok = d.querySelector('button').getBoundingClientRect();"
        "const client = document.querySelector('.client');"
        "return {k: parseFloat(getComputedStyle(client).getPropertyValue('--k')),"
        " bars: [bar(d), bar(document.querySelector('.window'))],"
        " texts: [size(document.getElementById('box-text')), size(client)],"
        " ok: [ok.width, ok.height]}")
    check(abs(shown["bars"][0] - shown["bars"][1]) <= 1,
          f"the box's title bar is {shown['bars'][0]:.1f} high, the window's"
          f" {shown['bars'][1]:.1f}")
    check(abs(shown["texts"][0] - shown["texts"][1]) <= 0.5,
          f"the box's text is {shown['texts'][0]:.2f} px, the window's"
          f" {shown['texts'][1]:.2f}")
    k = shown["k"]
    check(shown["ok"][0] >= 75 * k - 1 and shown["ok"][1] >= 23 * k - 1,
          f"OK is {shown['ok'][0]:.1f} x {shown['ok'][1]:.1f} at the scale {k:.2f}")


PHONE = (CASES.get("phone") or {}).get("screenWidth")


@pytest.mark.parametrize("program, where", per_program(
    "look", (f"Phone{PHONE}", "MinimumFontSize16"), name="{value}/{title}"))
def test_box_at_the_windows_scale(page, program, where):
    browser = page.browser
    if where != "MinimumFontSize16":
        browser.set_phone_viewport(PHONE, 740)
        try:
            page.open()
            box_at_the_windows_scale(browser, program)
        finally:
            browser.clear_viewport()
        return
    with minimum_font_size(browser.engine) as other:
        page.on(other).open()
        if other.engine == "webkit":
            other.zoom_text(2)
        other.wait_for(
            "return document.querySelector('.client').getBoundingClientRect().width"
            " >= arguments[0]", CASES[program]["window"]["clientWidth"] * 1.4,
            what="the window to grow with its text")
        box_at_the_windows_scale(other, program)


@pytest.mark.parametrize("program", per_program("look", name=f"Phone{PHONE}/{{title}}"))
def test_fills_a_phones_width(page, program):
    browser = page.browser
    c = CASES[program]
    touch = browser.engine == "chromium"
    tap = browser.tap if touch else browser.click
    browser.set_phone_viewport(PHONE, 740)
    try:
        page.open()
        shown = browser.run(
            "const r = document.querySelector('.window').getBoundingClientRect();"
            "return [r.left, r.right, document.documentElement.scrollWidth, innerWidth]")
        check(shown[1] - shown[0] >= 0.9 * shown[3] and shown[0] >= 0 and shown[1] <= shown[3],
              f"the window spans {shown[0]:.1f} to {shown[1]:.1f} of {shown[3]}")
        check(shown[2] <= shown[3], f"scrolls sideways: {shown[2]} > {shown[3]}")
        for control in c["controls"]:
            if control["kind"] != "edit":
                continue
            before = browser.run("return [visualViewport.scale, scrollX, scrollY]")
            tap("#" + control["name"])
            equal(page.focused(), control["name"], "focus after a tap")
            equal(browser.run("return [visualViewport.scale, scrollX, scrollY]"), before,
                  "zoom and scroll after focusing " + control["name"])
        if program == "brackwell":
            tap(subtract_item(c))
            equal(page_radio_index(page, "RadioGroup1"), c["subtractIndex"], "Subtract tapped")
            tap("#PortButton")
            check(page.box() is not None, "the tapped button ran no command")
        else:
            row = designed_conversion(c)
            tap("#" + row["button"])
            equal(labels(page), [row["currLabel"], row["hexLabel"], row["decLabel"]],
                  "after a tap on " + row["button"])
    finally:
        browser.clear_viewport()


# On a phone no text is smaller than the desktop's (the design's font size),
# a box's text is at the 16 px under which Safari on iOS zooms in when the
# box takes the focus, every control can be hit anywhere in a 24 x 24 square
# at its centre (as the page's hit test finds it), nothing scrolls sideways
# and the page lets the reader pinch to zoom.
@pytest.mark.parametrize("program", per_program("look", name=f"Phone{PHONE}/{{title}}"))
def test_readable_and_tappable(page, program):
    browser = page.browser
    c = CASES[program]
    browser.set_phone_viewport(PHONE, 740)
    try:
        page.open()
        shown = browser.run(PHONE_SCRIPT, [x["name"] for x in c["controls"]
                                           if x["kind"] != "label"])
    finally:
        browser.clear_viewport()
    least = c["window"]["fontPixelHeight"]
    viewport = dict(part.strip().split("=") for part in shown["viewport"].split(","))
    faults = [
        f"text at {shown['smallest'][0]:.2f} px ({shown['smallest'][1]}), under the"
        f" desktop's {least} (scale {float(shown['k']):.3f})"
        for _ in [0] if shown["smallest"][0] < least - 0.01]
    boxes = CASES["phone"]["textPixels"]
    faults += [f"a box's text at {size:.2f} px, under {boxes}" for size in shown["boxText"]
               if size < boxes]
    faults += [f"{missed} not hit all over a 24 x 24 square at its centre"
               for missed in shown["missed"]]
    if shown["scroll"] > shown["client"]:
        faults.append(f"scrolls sideways: {shown['scroll']} > {shown['client']}")
    if viewport.get("user-scalable", "yes") in ("no", "0") \
            or float(viewport.get("maximum-scale", "5")) < 5:
        faults.append(f"the viewport forbids zoom: {shown['viewport']!r}")
    equal(faults, [], f"on a {PHONE}-px phone")


@pytest.mark.parametrize("program", per_program("look", name=f"Phone{PHONE}/{{title}}"))
def test_pinch_zooms(page, program):
    browser = page.browser
    if not browser.has_devtools:
        pytest.skip("a pinch is Chromium's (DevTools) alone")
    browser.set_phone_viewport(PHONE, 740)
    try:
        page.open()

        # Two fingers on the window, moved apart as a reader spreads them.
        def fingers(spread, kind):
            browser.cdp("Input.dispatchTouchEvent", {
                "type": kind, "touchPoints": [{"x": 180 - spread, "y": 100, "id": 0},
                                              {"x": 180 + spread, "y": 100, "id": 1}]})
        fingers(30, "touchStart")
        for step in range(1, 11):
            fingers(30 + 8 * step, "touchMove")
        browser.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        browser.wait_for("return visualViewport.scale > 1.5", what="a pinch to zoom",
                         shown=lambda: f"zoomed to {browser.run('return visualViewport.scale')}")
    finally:
        browser.clear_viewport()


# A desktop's window narrower than twice the design but wide enough for it
# (an installed app's, say) keeps the designed arrangement, scaled to fill
# it: the narrow one is a phone's.
@pytest.mark.parametrize("program", per_program("look", name="DesktopWindow460/{title}"))
def test_a_desktop_window_keeps_the_design(page, program):
    browser = page.browser
    c = CASES[program]["window"]
    width = 460  # (MiniBrowser's window is no narrower than 447)
    check(c["clientWidth"] + 4 < width < 2 * c["clientWidth"], "not a narrow desktop window")
    browser.set_viewport(width, 360)
    try:
        page.open()
        shown = browser.run(
            "const client = document.querySelector('.client');"
            "return [client.getBoundingClientRect().width,"
            " parseFloat(getComputedStyle(client).getPropertyValue('--k'))]")
    finally:
        browser.clear_viewport()
    check(abs(shown[0] / shown[1] - c["clientWidth"]) <= 1,
          f"the client is {shown[0] / shown[1]:.1f} designed px wide, not {c['clientWidth']}")


# A touch phone wider than the design (414 px) still takes the narrow
# arrangement where the designed one would leave a box's text under the
# size at which Safari zooms in on focus.
@pytest.mark.parametrize("program", per_program("look", name="Phone414/BoxTextNeedsNoZoom/{title}"))
def test_a_wider_phone_needs_no_zoom_on_focus(page, program):
    browser = page.browser
    if not browser.has_devtools:
        pytest.skip("a touch screen is Chromium's emulation alone")
    browser.set_phone_viewport(414, 800)
    try:
        page.open()
        sizes = browser.run("return [...document.querySelectorAll('.client .edit')]"
                            ".map((e) => parseFloat(getComputedStyle(e).fontSize))")
    finally:
        browser.clear_viewport()
    least = CASES["phone"]["textPixels"]
    equal([size for size in sizes if size < least], [], f"boxes' text under {least} px")


@pytest.mark.parametrize("program", per_program("look", name="ClassicScrollBar470x180/{title}"))
def test_never_scrolls_sideways_beside_a_scroll_bar(page, program):
    # An installed app's small window on a desktop: narrower than twice the
    # window, and shorter than the window grown to its width.
    c = CASES[program]
    width, height = 470, 180  # (MiniBrowser's window is no narrower than 447)
    check(width < 2 * c["window"]["clientWidth"], "the screen is not narrow")
    with classic_scroll_bars(page.browser.engine) as other:
        other.set_viewport(width, height)
        page.on(other).open()
        shown = other.run(
            "const d = document.documentElement; const out = [];"
            "for (const n of arguments[0]) { const r = document.getElementById(n)"
            ".getBoundingClientRect(); if (r.left < 0 || r.right > d.clientWidth) out.push(n); }"
            "return {bar: innerWidth - d.clientWidth, tall: d.scrollHeight > d.clientHeight,"
            " scroll: d.scrollWidth, client: d.clientWidth, outside: out}",
            [x["name"] for x in c["controls"]])
        check(shown["tall"] and shown["bar"] > 0, f"no classic scroll bar: {shown}")
        check(shown["scroll"] <= shown["client"],
              f"scrolls sideways: {shown['scroll']} > {shown['client']}")
        equal(shown["outside"], [], "controls beyond the screen's width")


@pytest.mark.parametrize("program", per_program("look"))
def test_size_grip_resizes_the_client_area(page, program):
    browser = page.browser
    names = [x["name"] for x in CASES[program]["controls"]]
    corner = browser.run(
        "const w = document.querySelector('.window').getBoundingClientRect();"
        "const g = document.querySelector('.window .sizegrip');"
        "if (!g) return null; const r = g.getBoundingClientRect();"
        "return [w.right - r.right, w.bottom - r.bottom]")
    check(corner is not None, "no size grip")
    check(all(0 <= d <= 4 for d in corner), f"the grip is {corner} from the corner")
    placed = box_rects(browser, names)

    def size():
        return browser.run("const r = document.querySelector('.client').getBoundingClientRect();"
                           "return [r.width, r.height]")
    before = size()
    browser.drag(".window .sizegrip", 60, 30)
    after = size()
    check(abs(after[0] - before[0] - 60) <= 1 and abs(after[1] - before[1] - 30) <= 1,
          f"client {before} became {after} after a drag of (60, 30)")
    equal(box_rects(browser, names), placed, "controls after growing")
    # As far up and left as the page goes: the grip stops at the least size.
    grip = browser.run("const r = document.querySelector('.window .sizegrip')"
                       ".getBoundingClientRect(); return [r.left + r.width / 2,"
                       " r.top + r.height / 2, innerWidth, innerHeight]")
    browser.drag(".window .sizegrip", 2 - round(grip[0]), 2 - round(grip[1]))
    smallest = size()
    check(smallest[0] > 0 and smallest[1] > 0, f"client {smallest}")
    check(browser.run("const b = document.querySelector('.titlebar');"
                      "return b.scrollWidth <= b.clientWidth + 1"), "the title bar is cut")
    if program == "tessaly":
        # Back to the designed size, then a result longer than the window.
        browser.drag(".window .sizegrip", round(before[0] - smallest[0]),
                     round(before[1] - smallest[1]))
        browser.type_into("#InputEdit", "0" * 30 + "FF")
        browser.click("#HexButton")
        edges = browser.run(
            "const c = document.querySelector('.client').getBoundingClientRect();"
            "const r = document.getElementById('HexLabel').getBoundingClientRect();"
            "return [r.right, c.right]")
        if edges[0] > edges[1]:
            browser.drag(".window .sizegrip", round(edges[0] - edges[1]) + 8, 0)
            edges = browser.run(
                "const c = document.querySelector('.client').getBoundingClientRect();"
                "const r = document.getElementById('HexLabel').getBoundingClientRect();"
                "return [r.right, c.right]")
        check(edges[0] <= edges[1], f"the long result still runs off: {edges}")


# Using the pages as a user does: Back and Forward, a page process that
# dies, the window drawn before its program, keys in the error box.

def away_and_back(browser, pages, other, control):
    """To the other program's page and Back, until this page is ready again
    with its `control`."""
    page_in(browser, pages, other).open()
    browser.back()
    browser.wait_for("return document.readyState === 'complete' &&"
                     " document.documentElement.dataset.ready === 'true' &&"
                     " document.getElementById(arguments[0]) !== null", control,
                     what=f"the page back and ready, with its {control}")


@pytest.mark.suite("use")
def test_back_shows_a_state_the_window_can_have(shifter, pages):
    browser = shifter.browser
    row = B["ports"][0]
    check(not row["subtract"], "the row is no plain one")
    put(browser, "#CodeInput", row["codeLine"])
    put(browser, "#Difference", row["difference"])
    away_and_back(browser, pages, "tessaly", "CodeInput")
    shown = [shifter.value("CodeInput"), shifter.value("Difference"),
             page_radio_index(shifter, "RadioGroup1")]
    designed = [designed_text(B, n) for n in ("CodeInput", "Difference")] + [B["startItemIndex"]]
    kept = [row["codeLine"], row["difference"], B["startItemIndex"]]
    check(shown in (kept, designed), f"back shows {shown}: neither as left nor as designed")
    browser.click("#PortButton")
    if shown == kept:
        check(shifter.box() is None, "a box opened")
        equal(shifter.value("CodeInput"), row["expected"], "code line")
    else:
        expect_one_box(shifter, B["window"]["title"], whole(B["failures"][0]["shownText"]),
                       "Enter")


@pytest.mark.suite("use")
def test_back_shows_a_state_the_converter_can_have(converter, pages):
    browser = converter.browser
    typed = T["conversions"][0]
    put(browser, "#InputEdit", typed["input"])
    away_and_back(browser, pages, "brackwell", "InputEdit")
    shown = converter.value("InputEdit")
    designed = designed_conversion(T)
    check(shown in (typed["input"], designed["input"]),
          f"back shows {shown!r}: neither as left nor as designed")
    row = typed if shown == typed["input"] else designed
    browser.click("#" + row["button"])
    check(converter.box() is None, "a box opened")
    equal(labels(converter), [row["currLabel"], row["hexLabel"], row["decLabel"]], "labels")


# The runner's own rule, shown in the middle of a suite: the engine's page
# process killed as a crash would end it costs this row one retry in a fresh
# browser, is reported, and the rows after it run there.
@pytest.mark.suite("use")
def test_a_killed_page_process_costs_one_retry(session, shifter, request):
    browser = shifter.browser
    made = [crash for crash in session.crashes if crash.row == session.ident(request.node)]
    if not made:
        browser.type_into("#Difference", "100")
        session.deliberate = True
        browser.kill_page_processes()
        browser.click("#PortButton")
        raise Failed("the page went on after its process was killed")
    equal([crash.deliberate for crash in made], [True], "the crashes counted in this row")
    port(browser, shifter, B["ports"][0], B)


# The page draws its window before its program has arrived and started (on
# a slow network, a slow phone); the program takes that window as it is.
# Here the program's script runs only when the row says.
def late(browser, folder, shifter):
    return rewritten_page(browser, folder, shifter.path, "if(Uint8Array.fromBase64)",
                          lambda code: "window.startProgram=function(){" + code + "};")


def drawn_before_its_program(page):
    browser = page.browser
    browser.navigate("file://" + os.path.abspath(page.path))
    browser.wait_for("return document.documentElement.dataset.drawn === 'true'",
                     what="the window drawn before its program")
    check(browser.run("return document.documentElement.dataset.ready !== 'true'"),
          "ready without its program")


def start_the_program(browser):
    browser.run("startProgram()")
    browser.wait_for("return document.documentElement.dataset.ready === 'true'",
                     what="the program to start")
    equal(browser.run("return document.querySelectorAll('.window').length"), 1, "windows")


@pytest.mark.suite("use")
def test_typed_and_clicked_before_the_program_runs(shifter):
    browser = shifter.browser
    row = B["ports"][0]
    with tempfile.TemporaryDirectory(prefix="page-") as folder:
        page = late(browser, folder, shifter)
        drawn_before_its_program(page)
        equal(page.focused(), B["window"]["focus"], "focus")
        check(page.all_selected(B["window"]["focus"]), "not all of the first box selected")
        if row["subtract"]:
            choose_subtract(page, B)
        put(browser, "#CodeInput", row["codeLine"])
        put(browser, "#Difference", row["difference"])
        browser.click("#PortButton")
        equal(page.value("CodeInput"), row["codeLine"], "code line before the program")
        start_the_program(browser)
        check(page.box() is None, "a box opened")
        equal(page.value("CodeInput"), row["expected"], "code line")
        equal(page.value("Difference"), row["difference"], "difference")


@pytest.mark.suite("use")
def test_looks_as_the_ready_window(shifter):
    browser = shifter.browser
    with tempfile.TemporaryDirectory(prefix="page-") as folder:
        page = late(browser, folder, shifter)
        drawn_before_its_program(page)
        before = browser.element_png(".window")
        start_the_program(browser)
        check(browser.element_png(".window") == before, "the window changed as its program came")


# The program starts only once the window is on the screen, also when the
# drawing waited for the design face (as on a first visit).
@pytest.mark.suite("use")
def test_program_starts_once_the_window_is_drawn(shifter):
    browser = shifter.browser
    with tempfile.TemporaryDirectory(prefix="page-") as folder:
        page = rewritten_page(
            browser, folder, shifter.path, "if(Uint8Array.fromBase64)",
            lambda code: code.replace("web.later(function(){", "web.later(function(){"
                                      "window.drawnAtStart=document.documentElement"
                                      ".dataset.drawn==='true';", 1))
        page.open()
        check(browser.run("return window.drawnAtStart === true"),
              "the program started before its window was drawn")


# A window drawn by calls other than the program's (which a page built from
# one program never has) is let go, and drawn as the program says.
@pytest.mark.suite("use")
def test_otherwise_drawn_afresh(shifter):
    browser = shifter.browser
    caption = designed_text(B, "PortButton")
    with tempfile.TemporaryDirectory(prefix="page-") as folder:
        page = rewritten_page(browser, folder, shifter.path, "web.drawAhead(",
                              lambda code: code.replace(json.dumps(caption) + "]", '"Other"]'))
        with open(page.path, encoding="utf-8") as text:
            check('"Other"]' in text.read(), "the caption's call not changed")
        page.open()
        equal(browser.run("return document.querySelectorAll('.window').length"), 1, "windows")
        equal(page.caption("PortButton"), caption, "caption")
        equal(page.focused(), B["window"]["focus"], "focus")
        check(page.all_selected(B["window"]["focus"]), "not all of the first box selected")
        port(browser, page, B["ports"][0], B)


def box_keys():
    """Keys pressed in the open error box, and the key that closes it then."""
    for keys, held, closing in [(["Tab"], (), "Enter"), (["Tab"], ("Shift",), "Space"),
                                (["Tab", "Tab", "Tab"], (), "Space"),
                                (["Tab", "Tab"], ("Shift",), "Enter")]:
        name = "".join(h + "+" for h in held) + "Tab" * len(keys)
        yield param("use", keys, held, closing, id=f"{name}Then{closing}")


@pytest.mark.parametrize("keys, held, closing", list(box_keys()))
def test_box_keeps_focus(shifter, keys, held, closing):
    browser = shifter.browser
    browser.click("#PortButton")
    check(shifter.box() is not None, "no box")
    browser.press(*keys, held=held)
    box = shifter.box()
    check(box is not None, "the box closed")
    check(box["focusInside"] and box["focus"] == "OK",
          f"focus on {box['focus'][:60]!r} after {'+'.join(held + tuple(keys))}")
    shifter.close_box(closing)
    equal(shifter.focused(), "PortButton", "focus after the box")
