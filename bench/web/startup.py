"""Start-up of each page against a bare hand-written HTML page with the same
controls and font (bare.html), in each browser engine, alternating (A B,
B A, A B, ... after a warm-up of each): from navigation start to the first
frame in which every control is drawn and the focus is in the first
control, with nothing added to the page. Writes the runs as Google
Benchmark's JSON, for benchtable.py:

startup.py BUILD-WEB OUTPUT.json RUNS [ENGINE...]

The engines (all by default):
  chromium  headless Chromium, the pages opened from disk; the frames are
            read from a trace of the browser's own frames (the screenshot the
            compositor records of each frame it draws): the first frame that
            equals the settled page's final one (either of two, if the caret
            blinks)
  phone     the same Chromium as a phone: the pages served over HTTP from
            loopback by a server of the bench's own (gzip, as static hosts
            serve them), the CPU slowed 4 times,
            1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip, a 360 x 740
            screen at 3 device pixels a pixel, touch, no cache
  webkit    WebKitGTK's MiniBrowser driven by WebKitWebDriver (Selenium),
  firefox   Firefox driven through WebDriver BiDi, each on the X display of
            $DISPLAY, the pages opened from disk: they give no trace of their
            frames, so the X screen's pixels of the page's view are read at
            each change (bench/x11/framewatch, FRAMEWATCH in the environment
            or beside the build), and the first full paint is the first frame
            from which on the view shows only its final frames, counted from
            the page's own navigation start (performance.timeOrigin)

Every wait has a bound. A start-up that does not settle is reported and tried
once more in a fresh browser; if it fails again the bench ends with its
reason.
"""

import functools
import gzip
import http.server
import json
import os
import re
import select
import subprocess
import sys
import tempfile
import threading
import time
from datetime import datetime, timezone

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))
sys.path.insert(0, here)
from devtools import WAIT, Chromium, Unsettled  # noqa: E402
import engines  # noqa: E402  (beside devtools' own, on its path)

FRAMES = ["blink.user_timing", "disabled-by-default-devtools.screenshot"]
# Time given to a page after its load event to reach its final frame;
# a caret blinks twice a second.
SETTLE = 1.2
# How long the X screen's frames must hold still to count as final: a whole
# blink of a caret and more, as for the desktop programs.
SETTLE_X_MS = 1500
PROGRAMS = (("brackwell", "Brackwell"), ("tessaly", "Tessaly"))
# The JSON names of each engine's rows.
PREFIX = {"chromium": "WebStartup", "phone": "WebPhone", "webkit": "WebKitGTK",
          "firefox": "WebFirefox"}
# A colour no page of ours shows, to find where a browser's view is on the
# screen.
MARKER = "ff00fe"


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


class Served:
    """The pages of a folder over HTTP on loopback, from a thread of ours,
    compressed with gzip for a browser that takes it, as a static host
    serves them."""

    def __init__(self, folder):
        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                name = os.path.basename(self.path.split("?")[0])
                path = os.path.join(folder, name)
                if not name.endswith(".html") or not os.path.isfile(path):
                    self.send_error(404)
                    return
                with open(path, "rb") as page:
                    body = page.read()
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                if "gzip" in self.headers.get("Accept-Encoding", ""):
                    body = gzip.compress(body, 9, mtime=0)
                    self.send_header("Content-Encoding", "gzip")
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Cache-Control", "no-store")
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *_):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.base = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join(WAIT)


class ChromiumStartup:
    """Chromium's own trace of its frames; as a phone if asked."""

    def __init__(self, phone=False):
        self.phone = phone
        self.chromium = Chromium(800, 600)
        call = functools.partial(self.chromium.call, session=self.chromium.session)
        call("Page.enable")
        if phone:
            call("Network.enable")
            call("Network.setCacheDisabled", {"cacheDisabled": True})
            call("Network.emulateNetworkConditions", {
                "offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8,
                "uploadThroughput": 750e3 / 8})
            call("Emulation.setCPUThrottlingRate", {"rate": 4})
            call("Emulation.setDeviceMetricsOverride", {
                "width": 360, "height": 740, "deviceScaleFactor": 3, "mobile": True})
            call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def open_settled(self, url):
        self.chromium.events.clear()
        self.chromium.call("Page.navigate", {"url": url}, self.chromium.session)
        self.chromium.wait_event("Page.loadEventFired")
        time.sleep(SETTLE)

    def start_up(self, url):
        self.open_settled("about:blank")  # nothing of the last page in the first frames
        events = self.chromium.trace(FRAMES, lambda: self.open_settled(url),
                                     self.chromium.session)
        return first_full_frame(events, url)

    def close(self):
        self.chromium.close()


def first_full_frame(events, url):
    """Milliseconds from the navigation start of `url` to the first frame
    that equals a final one."""
    starts = [e["ts"] for e in events if e["name"] == "navigationStart"
              and e["args"].get("data", {}).get("documentLoaderURL") == url]
    if not starts:
        raise Unsettled(f"no navigation start of {url} in the trace")
    shots = sorted((e["ts"], e["args"]["snapshot"]) for e in events
                   if e["name"] == "Screenshot" and e["ts"] >= starts[0])
    if not shots:
        raise Unsettled(f"no frame of {url} in the trace")
    final = {shots[-1][1]}
    if len(shots) >= 3 and shots[-3][1] == shots[-1][1]:
        final.add(shots[-2][1])  # the caret's other phase
    return (next(ts for ts, shot in shots if shot in final) - starts[0]) / 1000


class FrameWatch:
    """bench/x11/framewatch, asked line by line, each answer waited for a
    bounded time."""

    def __init__(self, program):
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, bufsize=1)

    def ask(self, line, timeout=WAIT):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        return self.answer(timeout)

    def answer(self, timeout=WAIT):
        if not select.select([self.process.stdout], [], [], timeout)[0]:
            raise Unsettled(f"framewatch said nothing in {timeout} s")
        line = self.process.stdout.readline()
        if not line:
            raise Unsettled("framewatch ended")
        return line.split()

    def close(self):
        self.process.stdin.close()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class ScreenStartup:
    """A browser on the X display whose view's pixels framewatch reads. A
    subclass opens pages (navigate, blocking or not) and reads a script's
    value (evaluate)."""

    def __init__(self):
        self.watch = FrameWatch(framewatch_program())
        try:
            self.navigate(f"data:text/html,<body style='margin:0;background:%23{MARKER}'>")
            # The view once the marker page is drawn, waited for a bounded time.
            deadline = time.monotonic() + WAIT
            while (area := self.watch.ask(f"find {MARKER}")) == ["none"]:
                if time.monotonic() > deadline:
                    raise Unsettled("the browser's view never showed on the screen")
                time.sleep(0.1)
            self.area = [int(n) for n in area]
            self.watch.ask("area " + " ".join(area))
            self.take_focus()
        except BaseException:
            self.watch.close()
            raise

    def take_focus(self):
        """Makes the browser's window the one the user types into."""

    def start_up(self, url):
        self.navigate("about:blank")
        # The blank page drawn, not only loaded: otherwise the last page,
        # still shown, would be taken for the blank, and the next one that
        # looks the same would never be told from it.
        deadline = time.monotonic() + WAIT
        while self.watch.ask("filled ffffff") != ["yes"]:
            if time.monotonic() > deadline:
                raise Unsettled(f"the blank page was not drawn in {WAIT} s")
            time.sleep(0.01)
        limit_ms = WAIT * 1000
        if self.watch.ask(f"watch {SETTLE_X_MS} {limit_ms}")[0] != "watching":
            raise Unsettled("framewatch did not watch")
        sent = time.monotonic() * 1000
        self.navigate(url, blocking=False)
        answer = self.watch.answer(WAIT + 5)
        if answer[0] != "painted":
            raise Unsettled(f"the page never settled in {WAIT} s ({len(answer) - 1} frames)")
        painted = float(answer[1])
        # The page's navigation start, on framewatch's clock.
        offset = time.time() * 1000 - time.monotonic() * 1000
        start = float(self.evaluate("performance.timeOrigin")) - offset
        if not sent - 50 < start < painted:
            raise Unsettled(f"a navigation start {start - sent:.0f} ms after the command")
        return painted - start

    def close(self):
        self.watch.close()


def framewatch_program():
    program = os.environ.get("FRAMEWATCH") or os.path.join(
        root, "build-bench", "bench", "x11", "framewatch")
    if not os.access(program, os.X_OK):
        sys.exit(f"startup.py: no {program} (build the target framewatch)")
    return program


class BrowserStartup(ScreenStartup):
    """A browser of the engine module (tests/web/engines.py) on the X
    display."""

    def __init__(self, browser):
        self.browser = browser
        try:
            super().__init__()
        except BaseException:
            browser.close()
            raise

    def navigate(self, url, blocking=True):
        self.browser.navigate(url, wait=blocking)

    def evaluate(self, expression):
        return self.browser.run(f"return {expression};")

    def close(self):
        super().close()
        self.browser.close()


class FirefoxStartup(BrowserStartup):
    def take_focus(self):
        # Firefox takes its window for focused only after the user's first
        # click in it, as when a user starts it and clicks into the page;
        # the pointer then leaves the page, so that it hovers over nothing.
        x, y, width, height = self.area
        subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2),
                        "click", "1", "mousemove", str(x + width - 1), str(y + height - 1)],
                       check=True, timeout=WAIT)
        deadline = time.monotonic() + WAIT
        while not self.evaluate("document.hasFocus()"):
            if time.monotonic() > deadline:
                raise Unsettled("Firefox's window never took the focus")
            time.sleep(0.05)


def version(engine):
    if engine in ("chromium", "phone"):
        text = subprocess.run(["/usr/bin/chromium", "--version"], capture_output=True,
                              text=True, timeout=WAIT).stdout.strip().split(" built")[0]
        return text + (" as a phone" if engine == "phone" else "")
    if engine == "firefox":
        return subprocess.run(["/usr/bin/firefox-esr", "--version"], capture_output=True,
                              text=True, timeout=WAIT).stdout.strip()
    package = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libwebkit2gtk-4.1-0"],
                             capture_output=True, text=True, timeout=WAIT).stdout
    return "WebKitGTK " + package.split("-")[0] + " MiniBrowser"


OPEN = {"chromium": ChromiumStartup, "phone": lambda: ChromiumStartup(phone=True),
        # WebKit leaves a navigation to go on while framewatch watches it,
        # under our own bounded wait for its load.
        "webkit": lambda: BrowserStartup(engines.WebKit(page_load="none")),
        "firefox": lambda: FirefoxStartup(engines.Firefox(kiosk=True))}


def failures():
    """What a browser that did not settle raises."""
    kinds = [Unsettled, EOFError, OSError, RuntimeError, subprocess.SubprocessError]
    try:
        from selenium.common.exceptions import WebDriverException
        kinds.append(WebDriverException)
    except ImportError:
        pass
    return tuple(kinds)


class Engine:
    """One engine's browser, opened afresh when it fails to open or a
    start-up fails; a second failure ends the bench with its reason."""

    def __init__(self, name):
        self.name = name
        self.failures = failures()
        self.browser = None
        self.retry("opening the browser", lambda: None)

    def retry(self, what, action):
        try:
            if self.browser is None:
                self.browser = OPEN[self.name]()
            return action()
        except self.failures as error:
            print(f"startup.py: {self.name}: {what}: {error}; tried again in a fresh browser",
                  file=sys.stderr, flush=True)
        self.close()
        try:
            self.browser = OPEN[self.name]()
            action()  # the fresh browser's warm-up
            return action()
        except self.failures as error:
            sys.exit(f"startup.py: {self.name}: {what} failed twice: {error}")

    def start_up(self, url):
        return self.retry(url, lambda: self.browser.start_up(url))

    def close(self):
        browser, self.browser = self.browser, None
        if browser is None:
            return
        try:
            browser.close()
        except self.failures as error:
            print(f"startup.py: {self.name}: closing: {error}", file=sys.stderr)


def measure(engine, sides, runs, host):
    """The runs of both sides of each pair, alternating, after a warm-up."""
    entries = []
    for program_sides in sides:
        for _, path, url in program_sides:
            engine.start_up(url)  # warm-up
        for run in range(runs):
            for name, path, url in program_sides if run % 2 == 0 else reversed(program_sides):
                milliseconds = engine.start_up(url)
                print(f"{engine.name} {name} {run}: {milliseconds:.1f} ms", flush=True)
                entries.append({
                    "name": f"{PREFIX[engine.name]}/{name}",
                    "run_name": f"{PREFIX[engine.name]}/{name}",
                    "repetition_index": run, "real_time": milliseconds, "time_unit": "ms",
                    "executable": os.path.basename(path), "executable_bytes": os.path.getsize(path),
                    "host": host, "date": datetime.now(timezone.utc).isoformat(timespec="seconds"),
                    "load_average": os.getloadavg()[0]})
    return entries


def main(build, output, runs, *engines):
    runs = int(runs)
    engines = engines or tuple(OPEN)
    unknown = set(engines) - set(OPEN)
    if unknown:
        sys.exit(f"startup.py: no engine {', '.join(sorted(unknown))}; the engines: "
                 + ", ".join(OPEN))
    entries = []
    with tempfile.TemporaryDirectory() as folder:
        for program, title in PROGRAMS:
            page = os.path.join(folder, f"{program}.html")
            with open(os.path.join(build, f"{program}.html"), "rb") as source, \
                    open(page, "wb") as copy:
                copy.write(source.read())
            bare_page(build, program, title, folder)
        served = Served(folder)
        try:
            for name in engines:
                def url(path):
                    if name == "phone":
                        return served.base + os.path.basename(path)
                    return "file://" + path
                sides = [[(side, path, url(path)) for side, path in (
                    (program, os.path.join(folder, f"{program}.html")),
                    ("bare_" + program, os.path.join(folder, f"bare-{program}.html")))]
                    for program, _ in PROGRAMS]
                engine = Engine(name)
                try:
                    entries += measure(engine, sides, runs, version(name))
                finally:
                    engine.close()
        finally:
            served.close()
    with open(output, "w", encoding="utf-8") as out:
        json.dump({"context": {"date": datetime.now(timezone.utc).isoformat(timespec="seconds"),
                               "executable": "startup.py"},
                   "benchmarks": entries}, out, indent=1)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
