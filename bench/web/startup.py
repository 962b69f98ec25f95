"""Start-up of each page against a bare hand-written HTML page with the same
controls and font (bare.html), in one headless Chromium, alternating
(A B, B A, A B, ... after a warm-up of each): from navigation start until
the page marks itself usable (performance mark "usable": every control
drawn, the focus in the first control). Writes the runs as Google
Benchmark's JSON, for benchtable.py:

startup.py BUILD-WEB OUTPUT.json RUNS
"""

import json
import os
import re
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))
sys.path.insert(0, os.path.join(root, "tests", "web"))
from webdriver import Browser  # noqa: E402

USABLE = ("const m = performance.getEntriesByName('usable')[0];"
          "return m ? m.startTime : null")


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


def start_up(browser, path):
    browser.call("POST", "/url", {"url": "file://" + path})
    return browser.wait_for(USABLE, timeout=30)


def main(build, output, runs):
    runs = int(runs)
    version = subprocess.run(["/usr/bin/chromium", "--version"], capture_output=True,
                             text=True).stdout.strip().split(" built")[0]
    entries = []
    with tempfile.TemporaryDirectory() as folder, Browser(800, 600) as browser:
        for program, title in (("brackwell", "Brackwell"), ("tessaly", "Tessaly")):
            sides = [(program, os.path.abspath(os.path.join(build, f"{program}.html"))),
                     ("bare_" + program, bare_page(build, program, title, folder))]
            for _, path in sides:
                start_up(browser, path)  # warm-up
            for run in range(runs):
                for name, path in sides if run % 2 == 0 else reversed(sides):
                    entries.append({
                        "name": f"WebStartup/{name}", "run_name": f"WebStartup/{name}",
                        "repetition_index": run, "real_time": start_up(browser, path),
                        "time_unit": "ms", "executable": os.path.basename(path),
                        "executable_bytes": os.path.getsize(path), "host": version})
    with open(output, "w", encoding="utf-8") as out:
        json.dump({"context": {}, "benchmarks": entries}, out, indent=1)


if __name__ == "__main__":
    main(*sys.argv[1:])
