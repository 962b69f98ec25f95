"""Counts how often an engine's page process crashes while opening a page:
each program's page, and the bare page of the same controls and face
(bare.html), opened LOADS times each, alternating, in one browser, as the
page tests open them (from disk, then waiting until the page is ready or,
for a bare page, loaded). After a crash the count goes up and a fresh
browser takes over.

    tools/with-display --no-window-manager python3 bench/web/loadcrashes.py \
        BUILD-WEB LOADS [ENGINE]

ENGINE is webkit (the default), chromium or firefox. Prints one line a page:
its loads, its crashes and the engine's words at each.
"""

import os
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(here)), "tests", "web"))
sys.path.insert(0, here)
import engines  # noqa: E402
from startup import PROGRAMS, bare_page  # noqa: E402

READY = {"page": "return document.documentElement.dataset.ready === 'true'",
         "bare": "return document.readyState === 'complete'"}


def load_once(browser, path, kind):
    """None if the page opened, else what shows that the engine ended."""
    browser.mark()
    try:
        browser.navigate("file://" + path)
        engines.wait_until(f"{path} to be ready", lambda: browser.run(READY[kind]), 30)
        return browser.crash_printed()
    except Exception as failure:  # noqa: BLE001  (judged by the engine's state below)
        ended = browser.ended()
        if not ended:
            raise RuntimeError(f"{path} did not open, the engine working: {failure}") from failure
        return ended


def main(build, loads, engine="webkit"):
    build, loads = os.path.abspath(build), int(loads)
    with tempfile.TemporaryDirectory(prefix="loadcrashes-") as folder:
        pages = []
        for program, title in PROGRAMS:
            pages.append((program, os.path.join(build, f"{program}.html"), "page"))
            pages.append((f"bare {program}", bare_page(build, program, title, folder), "bare"))
        counts = {name: [] for name, _, _ in pages}
        browser = engines.start(engine)
        try:
            for _ in range(loads):
                for name, path, kind in pages:
                    ended = load_once(browser, path, kind)
                    if ended:
                        counts[name].append(f"{ended} | {browser.last_words(3)!r}")
                        print(f"{name}: {counts[name][-1]}", file=sys.stderr, flush=True)
                        browser.kill()
                        browser.close()
                        browser = engines.start(engine)
        finally:
            browser.close()
    for name, crashes in counts.items():
        print(f"{engine} {name}: {loads} loads, {len(crashes)} crash(es)")
        for words in crashes:
            print(f"    {words}")


if __name__ == "__main__":
    main(*sys.argv[1:])
