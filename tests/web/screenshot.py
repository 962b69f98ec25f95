"""Takes a picture of a page as a user sees it, in headless Chromium:
screenshot.py PAGE.html OUTPUT.png [WIDTH]

Without WIDTH: the window with a margin of the page around it, on a wide
screen. With WIDTH: the whole screen of a phone that wide (held upright),
as its browser shows the page.
"""

import base64
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from engines import Chromium  # noqa: E402


def main(page, output, width=None):
    with Chromium(800, 600) as browser:
        if width:
            browser.cdp("Emulation.setDeviceMetricsOverride",
                        {"width": int(width), "height": 300, "deviceScaleFactor": 1,
                         "mobile": True})
        browser.open(page)
        if width:
            clip = {"x": 0, "y": 0, "width": int(width), "height": browser.run(
                "return document.querySelector('.window').getBoundingClientRect().bottom + 16")}
        else:
            r = browser.run("const r = document.querySelector('.window').getBoundingClientRect();"
                            "return [r.left, r.top, r.width, r.height]")
            clip = {"x": r[0] - 12, "y": r[1] - 12, "width": r[2] + 24, "height": r[3] + 24}
        clip["scale"] = 1
        shot = browser.cdp("Page.captureScreenshot", {"format": "png", "clip": clip})
        with open(output, "wb") as out:
            out.write(base64.b64decode(shot["data"]))


if __name__ == "__main__":
    main(*sys.argv[1:])
