"""The window tests of the pages: each page opened from disk in headless
Chromium and used as a user would, with the rows of the shared tables of
cases (tests/cases/, printed as JSON by printcases.cpp).

pagetests.py --pages BUILD-WEB --cases cases.json SUITE...

Each suite runs in one browser; each row on a freshly opened page. A row
that fails is reported by name; the run fails if any did.
"""

import argparse
import json
import os
import sys
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import ELEMENT, Browser  # noqa: E402

ELLIPSIS = "\u2026"


def expand(text):
    return text["head"] + text["piece"] * text["times"] + text["tail"]


class Failed(AssertionError):
    pass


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

    def value(self, name):
        return self.browser.run("return document.getElementById(arguments[0]).value", name)

    def caption(self, name):
        return self.browser.run("return document.getElementById(arguments[0]).textContent", name)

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
        self.browser.wait_for("return !document.querySelector('dialog')")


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


# The suites. Each takes (browser, pages folder, cases) and yields rows:
# (name, function) pairs, run in turn on a freshly opened page.

def window_rows(page, look, controls, tab_order, tab_stop):
    def starts_as_described():
        b = page.browser
        equal(b.run("return document.title"), look["title"], "page title")
        frame = b.run(
            "const c = document.querySelector('.client'); const s = getComputedStyle(c);"
            "return {w: c.clientWidth, h: c.clientHeight, bg: s.backgroundColor,"
            " bar: document.querySelector('.titlebar').textContent, font: s.fontFamily,"
            " size: s.fontSize, buttonFace: (() => { const p = document.createElement('div');"
            " p.style.background = 'ButtonFace'; document.body.append(p);"
            " const v = getComputedStyle(p).backgroundColor; p.remove(); return v; })()}")
        equal([frame["w"], frame["h"]], [look["clientWidth"], look["clientHeight"]], "client size")
        equal(frame["bar"], look["title"], "title bar")
        expected_bg = "rgb(255, 255, 255)" if look["colour"] == "white" else frame["buttonFace"]
        equal(frame["bg"], expected_bg, "colour")
        check(frame["font"].split(",")[0].strip('"') == look["fontFamily"], frame["font"])
        equal(frame["size"], f"{look['fontPixelHeight']}px", "font size")
        check(b.run("return document.fonts.check('11px Tahoma')"), "the design face is missing")
        equal(page.focused(), look["focus"], "focus")
        for control in controls:
            shown = b.run(
                "const e = document.getElementById(arguments[0]);"
                "const c = document.querySelector('.client').getBoundingClientRect();"
                "const r = e.getBoundingClientRect(); const s = getComputedStyle(e);"
                "return {x: r.left - c.left, y: r.top - c.top, w: r.width, h: r.height,"
                " text: e.tagName === 'INPUT' ? e.value : e.tagName === 'FIELDSET' ? '' :"
                " e.textContent, font: s.fontFamily, size: s.fontSize}", control["name"])
            left, top, width, height = control["designed"]
            equal([shown["x"], shown["y"]], [left, top], control["name"] + " corner")
            if control["kind"] != "label":
                equal([shown["w"], shown["h"]], [width, height], control["name"] + " size")
            else:
                check(shown["w"] > 0 and shown["h"] == 13, f"{control['name']} {shown}")
            equal(shown["text"], control["text"], control["name"] + " text")
            equal(shown["size"], "11px", control["name"] + " font size")

    def tab_visits_every_stop_and_back():
        stops = len(tab_order)
        for i in range(1, stops + 1):
            page.browser.press("Tab")
            equal(page.focused(), tab_stop(tab_order[i % stops]), f"after {i} Tab")
        page.browser.press("Tab", held=("Shift",))
        equal(page.focused(), tab_stop(tab_order[-1]), "after Shift+Tab")

    def typing_at_start_replaces_the_first_box():
        page.browser.type_text("5")
        equal(page.value(look["focus"]), "5", "first box")

    def tab_into_a_box_selects_all_of_it():
        edits = [name for name in tab_order if any(
            c["name"] == name and c["kind"] == "edit" for c in controls)]
        target = edits[-1]
        while page.focused() != target:
            page.browser.press("Tab")
        page.browser.type_text("7")
        equal(page.value(target), "7", target)

    def down_and_up_on_a_button_move_along_the_tab_order():
        buttons = [i for i, name in enumerate(tab_order) if any(
            c["name"] == name and c["kind"] == "button" for c in controls)]
        first = buttons[0]
        for _ in range(first):
            page.browser.press("Tab")
        equal(page.focused(), tab_order[first], "on the button")
        page.browser.press("ArrowDown")
        equal(page.focused(), tab_stop(tab_order[(first + 1) % len(tab_order)]), "after Down")
        page.browser.press("Tab", held=("Shift",))
        equal(page.focused(), tab_order[first], "back on the button")
        page.browser.press("ArrowUp")
        equal(page.focused(), tab_stop(tab_order[first - 1]), "after Up")

    def enter_and_escape_run_nothing():
        before = {c["name"]: page.caption(c["name"]) for c in controls if c["kind"] == "label"}
        values = {c["name"]: page.value(c["name"]) for c in controls if c["kind"] == "edit"}
        for name in tab_order:
            if page.focused() != tab_stop(name):
                page.browser.press("Tab")
            page.browser.press("Enter")
            page.browser.press("Escape")
        check(page.box() is None, "a box opened")
        equal({n: page.caption(n) for n in before}, before, "labels")
        equal({n: page.value(n) for n in values}, values, "edit boxes")

    return [(f.__name__, f) for f in (
        starts_as_described, tab_visits_every_stop_and_back, typing_at_start_replaces_the_first_box,
        tab_into_a_box_selects_all_of_it, down_and_up_on_a_button_move_along_the_tab_order,
        enter_and_escape_run_nothing)]


def brackwell_page(browser, pages):
    return Page(browser, os.path.join(pages, "brackwell.html"))


def brackwell_tab_stop(page, cases):
    def stop(name):
        return f"{name}:{page_radio_index(page, name)}" if name == "RadioGroup1" else name
    return stop


def page_radio_index(page, name):
    return page.browser.run(
        "return Array.from(document.getElementById(arguments[0]).querySelectorAll('input'))"
        ".findIndex((i) => i.checked)", name)


def suite_brackwell_window(browser, pages, cases):
    c = cases["brackwell"]
    page = brackwell_page(browser, pages)
    rows = window_rows(page, c["window"], c["controls"], c["tabOrder"],
                       brackwell_tab_stop(page, c))

    def labels_name_their_boxes():
        for label, box in c["buddies"]:
            equal(browser.run("const e = document.getElementById(arguments[0]);"
                              "return [e.tagName, e.htmlFor]", label), ["LABEL", box], label)

    def radio_group_starts_on_add():
        items = browser.run("return Array.from(document.querySelectorAll('#RadioGroup1 label'))"
                            ".map((l) => l.textContent)")
        equal(items, c["directionItems"], "items")
        equal(page_radio_index(page, "RadioGroup1"), c["startItemIndex"], "selected")
        equal(browser.run("return document.querySelector('#RadioGroup1').tagName"), "FIELDSET",
              "group")

    def arrows_in_the_group_choose_and_wrap():
        for _ in range(3):
            browser.press("Tab")
        equal(page.focused(), "RadioGroup1:0", "on the group")
        browser.press("ArrowDown")
        equal(page_radio_index(page, "RadioGroup1"), c["subtractIndex"], "after Down")
        browser.press("ArrowDown")
        equal(page_radio_index(page, "RadioGroup1"), 0, "wrapped")
        browser.press("ArrowUp")
        equal(page_radio_index(page, "RadioGroup1"), c["subtractIndex"], "after Up")
        equal(page.focused(), "RadioGroup1:1", "focus follows")

    def several_clicks_move_the_line_each_time():
        r = c["repeatedClicks"]
        browser.type_into("#CodeInput", r["codeLine"])
        browser.type_into("#Difference", r["difference"])
        for expected in r["afterEachClick"]:
            browser.click("#PortButton")
            equal(page.value("CodeInput"), expected, "code line")

    def space_on_the_button_runs_the_command():
        for _ in range(2):
            browser.press("Tab")
        equal(page.focused(), "PortButton", "on the button")
        browser.press("Space")
        expect_one_box(page, c["window"]["title"], whole(c["failures"][0]["shownText"]), "Enter")
        equal(page.focused(), "PortButton", "focus after the box")
        browser.type_into("#CodeInput", "1 2")
        browser.type_into("#Difference", "1")
        browser.press("Tab")
        browser.press("Tab")
        browser.press("Space")
        equal(page.value("CodeInput"), "2 2", "code line")

    return page, rows + [(f.__name__, f) for f in (
        labels_name_their_boxes, radio_group_starts_on_add, arrows_in_the_group_choose_and_wrap,
        several_clicks_move_the_line_each_time, space_on_the_button_runs_the_command)]


def choose_subtract(page):
    page.browser.click("#RadioGroup1 label:nth-of-type(2) input")
    equal(page_radio_index(page, "RadioGroup1"), 1, "Subtract chosen")


def put(browser, css, text):
    """Types a text that can be typed; pastes one with a tab or a control
    character."""
    if any(ord(ch) < 0x20 or ord(ch) > 0x7E for ch in text):
        browser.paste_into(css, text)
    else:
        browser.type_into(css, text)


def suite_brackwell_rows(browser, pages, cases):
    c = cases["brackwell"]
    page = brackwell_page(browser, pages)
    browser.allow_clipboard()
    rows = []
    for row in c["ports"]:
        def port(row=row):
            if row["subtract"]:
                choose_subtract(page)
            put(browser, "#CodeInput", row["codeLine"])
            put(browser, "#Difference", row["difference"])
            browser.click("#PortButton")
            check(page.box() is None, "a box opened")
            equal(page.value("CodeInput"), row["expected"], "code line")
            equal(page.value("Difference"), row["difference"], "difference")
        rows.append(("Ports/" + row["name"], port))
    for i, row in enumerate(c["failures"]):
        def failure(row=row, key=CLOSE_KEYS[i % 3]):
            if row["codeLine"] is not None:
                put(browser, "#CodeInput", row["codeLine"])
            if row["difference"] is not None:
                put(browser, "#Difference", row["difference"])
            code, difference = page.value("CodeInput"), page.value("Difference")
            browser.click("#PortButton")
            expect_one_box(page, c["window"]["title"], whole(row["shownText"]), key)
            equal(page.value("CodeInput"), code, "code line")
            equal(page.value("Difference"), difference, "difference")
            equal(page_radio_index(page, "RadioGroup1"), c["startItemIndex"], "direction")
            equal(page.focused(), "PortButton", "focus after the box")
        rows.append(("Failures/" + row["name"], failure))
    return page, rows


def tessaly_page(browser, pages):
    return Page(browser, os.path.join(pages, "tessaly.html"))


def labels(page):
    return [page.caption(n) for n in ("CurrLabel", "HexLabel", "DecLabel")]


def suite_tessaly_window(browser, pages, cases):
    c = cases["tessaly"]
    page = tessaly_page(browser, pages)
    rows = window_rows(page, c["window"], c["controls"], c["tabOrder"], lambda name: name)

    def result_labels_can_be_selected_and_copied():
        for name in c["selectableLabels"]:
            equal(browser.run("return getComputedStyle(document.getElementById(arguments[0]))"
                              ".userSelect", name), "text", name)
        browser.type_into("#InputEdit", "FF")
        browser.click("#HexButton")
        # A double click selects the shown number, as it would be copied.
        target = {ELEMENT: browser.element("#DecLabel")}
        click = [{"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]
        browser.actions({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                         "actions": [{"type": "pointerMove", "origin": target, "x": 0, "y": 0}]
                         + click + click})
        equal(browser.run("return String(getSelection())"), "255", "selection")

    def input_box_carries_its_own_name():
        equal(browser.run("return document.getElementById('InputEdit').getAttribute('aria-label')"),
              c["inputAccessibleName"], "name")

    def rows_read_left_to_right():
        for left, right in c["rowNeighbours"]:
            edges = browser.run(
                "const r = (n) => document.getElementById(n).getBoundingClientRect();"
                "return [r(arguments[0]).right, r(arguments[1]).left]", left, right)
            check(edges[0] <= edges[1], f"{left} overlaps {right}: {edges}")

    def a_long_input_widens_its_label_only():
        before = browser.run("return document.getElementById('Label4').getBoundingClientRect().left")
        browser.type_into("#InputEdit", "000000000000FF")
        browser.click("#HexButton")
        width = browser.run("return document.getElementById('HexLabel').getBoundingClientRect().width")
        check(width > 40, f"HexLabel is {width} wide")
        equal(browser.run("return document.getElementById('Label4').getBoundingClientRect().left"),
              before, "Label4 moved")

    return page, rows + [(f.__name__, f) for f in (
        result_labels_can_be_selected_and_copied, input_box_carries_its_own_name,
        rows_read_left_to_right, a_long_input_widens_its_label_only)]


def suite_tessaly_rows(browser, pages, cases):
    c = cases["tessaly"]
    page = tessaly_page(browser, pages)
    browser.allow_clipboard()
    rows = []
    for row in c["conversions"]:
        def conversion(row=row):
            put(browser, "#InputEdit", row["input"])
            browser.click("#" + row["button"])
            check(page.box() is None, "a box opened")
            equal(labels(page), [row["currLabel"], row["hexLabel"], row["decLabel"]], "labels")
        rows.append(("Conversions/" + row["name"], conversion))
    for i, row in enumerate(c["failures"]):
        def failure(row=row, key=CLOSE_KEYS[i % 3]):
            put(browser, "#InputEdit", row["input"])
            browser.click("#" + row["button"])
            expect_one_box(page, c["window"]["title"], whole(row["shownText"]), key)
            equal(labels(page), [row["currLabel"], c["noResult"], c["noResult"]], "labels")
            equal(page.focused(), row["button"], "focus after the box")
        rows.append(("Failures/" + row["name"], failure))

    def failed_hex_keeps_the_last_dec_result():
        k = c["keepsResult"]
        put(browser, "#InputEdit", k["input"])
        browser.click("#" + k["first"])
        equal(labels(page), k["afterFirst"], "after the first")
        browser.click("#" + k["second"])
        expect_one_box(page, c["window"]["title"], whole(k["shownText"]), "Escape")
        equal(labels(page), k["afterSecond"], "after the second")
    rows.append(("KeepsResult", failed_hex_keeps_the_last_dec_result))
    return page, rows


# A browser's single-line edit box holds no line break: the page drops each
# one as it is pasted (the value rule of HTML text fields), so rows that
# paste them cannot show them back.
def holds_line_breaks(*texts):
    return any("\n" in t or "\r" in t for t in texts)


def suite_hostile(browser, pages, cases):
    b = cases["brackwell"]
    t = cases["tessaly"]
    shifter = brackwell_page(browser, pages)
    converter = tessaly_page(browser, pages)
    browser.allow_clipboard()
    rows = []
    for row in b["hostile"]:
        def brackwell(row=row):
            code, difference = expand(row["codeLine"]), expand(row["difference"])
            browser.paste_into("#CodeInput", code)
            browser.paste_into("#Difference", difference)
            equal(shifter.value("CodeInput"), code, "pasted code line")
            equal(shifter.value("Difference"), difference, "pasted difference")
            browser.click("#PortButton")
            if row["box"] == "none":
                check(shifter.box() is None, "a box opened")
                equal(shifter.value("CodeInput"), expand(row["newCodeLine"]), "code line")
            else:
                report = expand(row["report"])
                expect_one_box(shifter, b["window"]["title"],
                               whole(report) if row["box"] == "whole" else elided(report), "Enter")
                equal(shifter.value("CodeInput"), code, "code line kept")
            browser.type_into("#CodeInput", "1 2")
            browser.type_into("#Difference", "1")
            browser.click("#PortButton")
            equal(shifter.value("CodeInput"), "2 2", "afterwards")
        texts = (expand(row["codeLine"]), expand(row["difference"]))
        rows.append(("Brackwell/" + row["name"], brackwell, shifter, holds_line_breaks(*texts)))
    for row in t["hostile"]:
        def tessaly(row=row):
            text = expand(row["input"])
            browser.paste_into("#InputEdit", text)
            equal(converter.value("InputEdit"), text, "pasted input")
            browser.click("#" + row["button"])
            if row["box"] == "none":
                check(converter.box() is None, "a box opened")
                equal(labels(converter)[1:], [expand(row["hexLabel"]), expand(row["decLabel"])],
                      "labels")
            else:
                report = expand(row["report"])
                expect_one_box(converter, t["window"]["title"],
                               whole(report) if row["box"] == "whole" else elided(report), "Space")
            browser.type_into("#InputEdit", "255")
            browser.click("#DecButton")
            equal(converter.caption("HexLabel"), "FF", "afterwards")
        rows.append(("Tessaly/" + row["name"], tessaly, converter,
                     holds_line_breaks(expand(row["input"]))))
    return None, rows


SUITES = {name[len("suite_"):]: f for name, f in globals().items() if name.startswith("suite_")}


def run_suite(name, pages, cases):
    failures = 0
    with Browser(800, 600) as browser:
        page, rows = SUITES[name](browser, pages, cases)
        for row in rows:
            row_name, test = row[0], row[1]
            row_page = row[2] if len(row) > 2 else page
            if len(row) > 3 and row[3]:
                print(f"SKIPPED {name}/{row_name}: a browser's edit box holds no line break")
                continue
            try:
                row_page.open()
                test()
                print(f"ok      {name}/{row_name}")
            except Exception as error:  # a failed row, whatever failed in it
                failures += 1
                print(f"FAILED  {name}/{row_name}: {error}")
                if not isinstance(error, Failed):
                    traceback.print_exc()
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pages", required=True)
    parser.add_argument("--cases", required=True)
    parser.add_argument("suites", nargs="+", choices=sorted(SUITES))
    arguments = parser.parse_args()
    with open(arguments.cases, encoding="utf-8") as data:
        cases = json.load(data)
    failures = sum(run_suite(name, arguments.pages, cases) for name in arguments.suites)
    print(f"{failures} row(s) failed" if failures else "all rows passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
