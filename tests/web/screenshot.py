"""Takes a picture of a page as a user sees it, in one of the page tests'
engines: screenshot.py [--engine ENGINE] [--dark] PAGE.html OUTPUT.png [WIDTH]

ENGINE is chromium (headless; the default), webkit (MiniBrowser, on the
display of tools/with-display) or firefox (headless). --dark: where the
reader prefers dark colours, set as the page tests set it (Chromium's
emulated media, MiniBrowser's dark mode, Firefox's content scheme). Without WIDTH: the
window with a margin of the page around it, on a wide screen, cropped the
same way in every engine. With WIDTH (Chromium only, through its mobile
emulation): the whole screen of a phone that wide (held upright), as its
browser shows the page.
"""

import base64
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engines  # noqa: E402

# The page around the window in the picture, in CSS pixels.
MARGIN = 12

WINDOW_RECT = ("const r = document.querySelector('.window').getBoundingClientRect();"
               "return [r.left, r.top, r.width, r.height]")


# How each engine is started with a dark preference, as the page tests
# start it (COLOUR_SETTINGS in test_pages.py); Chromium's is emulated.
DARK = {
    "chromium": {},
    "webkit": {"arguments": ["--dark-mode"]},
    "firefox": {"prefs": {"layout.css.prefers-color-scheme.content-override": 0}},
}


def window_box(browser):
    """In whole pixels, as the engines draw the window's edges: a box at a
    half pixel is rounded one way by one engine and the other by another."""
    r = [math.floor(v + 0.5) for v in browser.run(WINDOW_RECT)]
    return {"x": r[0] - MARGIN, "y": r[1] - MARGIN,
            "width": r[2] + 2 * MARGIN, "height": r[3] + 2 * MARGIN}


def settle(browser):
    """Waits for the page's images to be decoded and two frames to be drawn:
    WebKitGTK reports the title bar's icon complete before it paints it."""
    browser.run_async(
        "const done = arguments[arguments.length - 1];"
        "Promise.all([...document.images].map((i) => i.decode().catch(() => null)))"
        ".then(() => requestAnimationFrame(() => requestAnimationFrame(() => done(true))));")


def chromium_png(browser, width):
    if width:
        box = {"x": 0, "y": 0, "width": width, "height": browser.run(
            "return document.querySelector('.window').getBoundingClientRect().bottom + 16")}
    else:
        box = window_box(browser)
    shot = browser.cdp("Page.captureScreenshot",
                       {"format": "png", "clip": {**box, "scale": 1}})
    return base64.b64decode(shot["data"])


def firefox_png(browser):
    shot = browser.bidi.send("browsingContext.captureScreenshot", {
        "context": browser.context, "clip": {"type": "box", **window_box(browser)}})
    return base64.b64decode(shot["data"])


def webkit_png(browser):
    """WebDriver takes the whole view or one element only: the view, cut to
    the box. The view is at one device pixel to the CSS pixel."""
    box = window_box(browser)
    cut = subprocess.run(
        ["convert", "png:-", "-crop", f"{box['width']}x{box['height']}+{box['x']}+{box['y']}",
         "+repage", "png:-"],
        input=browser.screenshot_png(), stdout=subprocess.PIPE, check=True, timeout=60)
    return cut.stdout


def main(arguments):
    engine, dark = "chromium", False
    if arguments[:1] == ["--engine"]:
        engine, arguments = arguments[1], arguments[2:]
    if arguments[:1] == ["--dark"]:
        dark, arguments = True, arguments[1:]
    page, output = arguments[0], arguments[1]
    width = int(arguments[2]) if len(arguments) > 2 else None
    if width and engine != "chromium":
        raise SystemExit("screenshot.py: a phone's width is for chromium only")
    options = {}
    if dark:
        options = DARK[engine]
    with engines.start(engine, width=800, height=600, **options) as browser:
        if dark and engine == "chromium":
            browser.cdp("Emulation.setEmulatedMedia", {
                "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        if width:
            browser.cdp("Emulation.setDeviceMetricsOverride",
                        {"width": width, "height": 300, "deviceScaleFactor": 1, "mobile": True})
        browser.open(page)
        settle(browser)
        if engine == "chromium":
            png = chromium_png(browser, width)
        elif engine == "firefox":
            png = firefox_png(browser)
        else:
            png = webkit_png(browser)
    with open(output, "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main(sys.argv[1:])
