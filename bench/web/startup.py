"""Start-up of each page against a bare hand-written HTML page with the same
controls and font (bare.html), in one headless Chromium, alternating
(A B, B A, A B, ... after a warm-up of each): from navigation start to the
first frame in which every control is drawn and the focus is in the first
control, read from a trace of the browser's own frames (the screenshot the
compositor records of each frame it draws), with nothing added to the page:
the first frame that equals the settled page's final one (either of two, if
the caret blinks). Writes the runs as Google Benchmark's JSON, for
benchtable.py:

startup.py BUILD-WEB OUTPUT.json RUNS
"""

import json
import os
import re
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))
sys.path.insert(0, here)
from devtools import Chromium  # noqa: E402

FRAMES = ["blink.user_timing", "disabled-by-default-devtools.screenshot"]
# Time given to a page after its load event to reach its final frame;
# a caret blinks twice a second.
SETTLE = 1.2


def bare_page(build, program, title, folder):
    """bare.html for one program, with the pages' style sheet and font."""
    with open(os.path.join(root, "classlib", "web", "page.css"), encoding="utf-8") as css:
        style = css.read()
    with open(os.path.join(build, f"{program}.html"), encoding="utf-8") as page:
        font = re.search(r"url\((data:font/woff2;base64,[^)]*)\)", page.read()).group(1)
    style = style.replace("@FONT@", font).replace("@ERRORICON@", "data:,")
    with open(os.path.join(here, "bare.html"), encoding="utf-8") as template:
        text = template.read()
    other = "tessaly" if program == "brackwell" else "brackwell"
    for key, value in (("@TITLE@", title), ("@STYLE@", style), ("@OTHER@", other)):
        text = text.replace(key, value)
    path = os.path.join(folder, f"bare-{program}.html")
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    return path


def open_settled(chromium, url):
    chromium.events.clear()
    chromium.call("Page.navigate", {"url": url}, chromium.session)
    chromium.wait_event("Page.loadEventFired")
    time.sleep(SETTLE)


def first_full_frame(events, url):
    """Milliseconds from the navigation start of `url` to the first frame
    that equals a final one."""
    starts = [e["ts"] for e in events if e["name"] == "navigationStart"
              and e["args"].get("data", {}).get("documentLoaderURL") == url]
    if not starts:
        raise RuntimeError(f"no navigation start of {url} in the trace")
    shots = sorted((e["ts"], e["args"]["snapshot"]) for e in events
                   if e["name"] == "Screenshot" and e["ts"] >= starts[0])
    if not shots:
        raise RuntimeError(f"no frame of {url} in the trace")
    final = {shots[-1][1]}
    if len(shots) >= 3 and shots[-3][1] == shots[-1][1]:
        final.add(shots[-2][1])  # the caret's other phase
    return (next(ts for ts, shot in shots if shot in final) - starts[0]) / 1000


def start_up(chromium, path):
    url = "file://" + path
    open_settled(chromium, "about:blank")  # nothing of the last page in the first frames
    events = chromium.trace(FRAMES, lambda: open_settled(chromium, url), chromium.session)
    return first_full_frame(events, url)


def main(build, output, runs):
    runs = int(runs)
    version = subprocess.run(["/usr/bin/chromium", "--version"], capture_output=True,
                             text=True).stdout.strip().split(" built")[0]
    entries = []
    with tempfile.TemporaryDirectory() as folder, Chromium(800, 600) as chromium:
        chromium.call("Page.enable", session=chromium.session)
        for program, title in (("brackwell", "Brackwell"), ("tessaly", "Tessaly")):
            sides = [(program, os.path.abspath(os.path.join(build, f"{program}.html"))),
                     ("bare_" + program, bare_page(build, program, title, folder))]
            for _, path in sides:
                start_up(chromium, path)  # warm-up
            for run in range(runs):
                for name, path in sides if run % 2 == 0 else reversed(sides):
                    entries.append({
                        "name": f"WebStartup/{name}", "run_name": f"WebStartup/{name}",
                        "repetition_index": run, "real_time": start_up(chromium, path),
                        "time_unit": "ms", "executable": os.path.basename(path),
                        "executable_bytes": os.path.getsize(path), "host": version})
    with open(output, "w", encoding="utf-8") as out:
        json.dump({"context": {}, "benchmarks": entries}, out, indent=1)


if __name__ == "__main__":
    main(*sys.argv[1:])
