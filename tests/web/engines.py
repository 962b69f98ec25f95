"""The three browser engines, behind one small interface, for the page
tests, the site tests and the page start-up bench: headless Chromium through
chromedriver and WebKitGTK's MiniBrowser through WebKitWebDriver (both with
Selenium), and Firefox through its own WebDriver BiDi (bidi.py). Input is
real key and pointer input (WebDriver actions) in all three.

Each browser starts with a fresh profile and every background service of its
own off: nothing but the page may reach the network. Every command and every
wait has a bound. The browsers that show a window (MiniBrowser, which has no
headless mode, and Firefox where it must show one) take the caller's X
display: run them under tools/with-display, which gives each run its own.
"""

import base64
import contextlib
import json
import os
import re
import select
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.options import Options as ChromeOptions
from selenium.webdriver.chrome.service import Service as ChromeService
from selenium.webdriver.chrome.webdriver import WebDriver as ChromeDriver
from selenium.webdriver.remote.command import Command
from selenium.webdriver.remote.remote_connection import RemoteConnection
from selenium.webdriver.remote.webdriver import WebDriver as RemoteWebDriver
from selenium.webdriver.webkitgtk.options import Options as WebKitOptions
from selenium.webdriver.webkitgtk.service import Service as WebKitService

from bidi import Bidi, local, remote

ENGINES = ("chromium", "webkit", "firefox")

# The WebDriver code points of the keys the tests press.
KEYS = {
    "Tab": "\ue004", "Enter": "\ue007", "Escape": "\ue00c", "Space": " ",
    "Backspace": "\ue003", "ArrowUp": "\ue013", "ArrowDown": "\ue015",
    "ArrowLeft": "\ue012", "ArrowRight": "\ue014", "Shift": "\ue008", "Control": "\ue009",
    "Alt": "\ue00a",
}

# The same keys as X names them (xdotool's names).
X_KEYS = {
    "Tab": "Tab", "Enter": "Return", "Escape": "Escape", "Space": "space",
    "Backspace": "BackSpace", "ArrowUp": "Up", "ArrowDown": "Down",
    "ArrowLeft": "Left", "ArrowRight": "Right", "Shift": "shift", "Control": "ctrl",
    "Alt": "alt",
}


MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
START_TIMEOUT = 60.0
# The longest a page's load or a script is waited for.
PAGE_TIMEOUT = 60

# No command to a driver waits for ever.
RemoteConnection.set_timeout(120)

CHROMIUM_FLAGS = [
    "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-default-apps", "--disable-extensions", "--no-default-browser-check",
    "--allow-file-access-from-files", "--hide-scrollbars", "--font-render-hinting=none",
]
# Chromium will not start as root with its sandbox on; a user keeps it.
if os.geteuid() == 0:
    CHROMIUM_FLAGS.append("--no-sandbox")


class StartFailed(RuntimeError):
    """The browser or its driver ended, or never answered, before a page
    could be opened."""

# A fresh Firefox profile that asks nothing at start and whose own services
# stay off the network.
FIREFOX_PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "browser.sessionstore.resume_from_crash": False,
    "dom.events.asyncClipboard.clipboardItem": True,
    "security.fileuri.strict_origin_policy": False,
    "ui.caretBlinkTime": -1,
    "services.settings.server": "data:,", "app.normandy.enabled": False,
    "messaging-system.rsexperimentloader.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.captive-portal-service.enabled": False,
    "browser.safebrowsing.update.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "extensions.update.enabled": False, "browser.region.update.enabled": False,
    "app.update.disabledForTesting": True,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.enabled": False, "toolkit.telemetry.reportingpolicy.firstRun": False,
}


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def process_tree(root):
    """The processes below `root` (its children, theirs, and so on), as
    (pid, command line) pairs, read from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="utf-8", errors="replace") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            with open(f"/proc/{entry}/cmdline", "rb") as line:
                command = line.read().replace(b"\0", b" ").decode("utf-8", "replace")
        except (OSError, IndexError, ValueError):
            continue  # ended while it was read
        children.setdefault(parent, []).append((int(entry), command))
    found, waiting = [], [root]
    while waiting:
        for child in children.get(waiting.pop(), []):
            found.append(child)
            waiting.append(child[0])
    return found


def kill_all(pids):
    for pid in pids:
        with contextlib.suppress(ProcessLookupError):
            os.kill(pid, signal.SIGKILL)


def has_lone_surrogate(text):
    try:
        text.encode("utf-8")
        return False
    except UnicodeEncodeError:
        return True


def x_environment(**settings):
    """The environment of a browser that shows a window: on the caller's X
    display, never on Wayland."""
    if not os.environ.get("DISPLAY"):
        raise RuntimeError("no DISPLAY: run under tools/with-display")
    environment = dict(os.environ, GDK_BACKEND="x11", **settings)
    environment.pop("WAYLAND_DISPLAY", None)
    return environment


def wait_until(what, condition, timeout=PAGE_TIMEOUT, shown=None):
    """Polls `condition` until it gives a true value, which it returns, for
    at most `timeout` seconds; then raises TimeoutError naming `what`, and
    what `shown` (if given) says of the state it was left in."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            said = f": {shown()}" if shown else ""
            raise TimeoutError(f"gave up after {timeout} s waiting for {what}{said}")
        time.sleep(0.02)


@contextlib.contextmanager
def x_clipboard(text):
    """The X clipboard holding `text`, as another program that copied it
    holds it, for as long as the block runs."""
    owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"],
                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
    try:
        owner.stdin.write(text.encode("utf-8"))
        owner.stdin.close()
        # It says so once it owns the clipboard.
        ready, _, _ = select.select([owner.stderr], [], [], 10.0)
        if not ready or not owner.stderr.readline():
            raise RuntimeError("xclip took no hold of the clipboard")
        yield
    finally:
        owner.kill()
        owner.wait(10)
        owner.stderr.close()


class Browser:
    """What the tests do with a browser, on each engine's few primitives."""

    engine = None
    # What the engine's automation reaches besides the page (see the rows
    # that need them).
    has_devtools = False
    # Whether a text with a NUL crosses the clipboard whole (on X it travels
    # as a C string).
    clipboard_carries_nul = False
    has_console = True

    # A command line of the engine's that runs pages (a renderer, a web or
    # a content process), told from its other processes.
    page_process_mark = None
    # How long an engine that still works takes at most to run a script.
    ANSWER_TIMEOUT = 30.0

    def log_path(self):
        """The file the engine's own output goes to, or None."""
        return None

    def mark(self):
        """Where the engine's output stands now: last_words and ended read
        only what comes after it, so that one row's crash is not the next's."""
        path = self.log_path()
        self.log_mark = os.path.getsize(path) if path and os.path.exists(path) else 0

    def printed_since_mark(self):
        path = self.log_path()
        if not path or not os.path.exists(path):
            return ""
        with open(path, "rb") as out:
            out.seek(getattr(self, "log_mark", 0))
            return out.read().decode("utf-8", "replace")

    def last_words(self, lines=40):
        """The end of what the engine itself printed since the mark, where
        it is kept: for a failure in which its page ended."""
        return "\n".join(self.printed_since_mark().splitlines()[-lines:])

    def root_pid(self):
        """The process the browser's others descend from."""
        raise NotImplementedError

    def page_processes(self):
        return [pid for pid, command in process_tree(self.root_pid())
                if re.search(self.page_process_mark, command)]

    def kill_page_processes(self):
        """Kills every process of the engine that runs a page, as a crash
        would end it; the browser itself stays."""
        pids = self.page_processes()
        if not pids:
            raise RuntimeError(f"{self.engine} runs no page process to kill")
        kill_all(pids)
        wait_until("the killed page processes to end",
                   lambda: not set(pids) & {pid for pid, _ in process_tree(self.root_pid())}, 10)

    def answers(self, timeout=ANSWER_TIMEOUT):
        """None if the page runs a script, else why not: what the engine
        said, or that it said nothing in `timeout` seconds (it hangs). The
        script runs on a thread of its own, so that a hung engine cannot
        hold the caller."""
        said = []

        def probe():
            try:
                said.append(None if self.run("return 1") == 1 else "a script gave a wrong answer")
            except Exception as failure:  # noqa: BLE001  (any failure is the answer)
                said.append(f"{type(failure).__name__}: {failure}".strip())

        thread = threading.Thread(target=probe, daemon=True)
        thread.start()
        thread.join(timeout)
        return said[0] if said else f"no answer to a script in {timeout} s: it hangs"

    def ended(self):
        """Why the browser or its page can no longer serve (it crashed, or
        hangs), or None while it works."""
        if self.root_ended():
            return "the browser ended"
        crashed = self.crash_printed()
        if crashed:
            return crashed
        return self.answers()

    def root_ended(self):
        try:
            os.kill(self.root_pid(), 0)
        except ProcessLookupError:
            return True
        return False

    def crash_printed(self):
        """A line in which the engine says its page ended, since the mark."""
        return None

    def kill(self):
        """Ends the browser and all its processes at once, whatever state it
        is in: for one that crashed or hangs, before close()."""
        root = self.root_pid()
        kill_all([pid for pid, _ in process_tree(root)] + [root])

    # Primitives, per engine.
    def navigate(self, url, wait=True):
        """Opens `url`; with `wait`, returns once it has loaded."""
        raise NotImplementedError

    def run(self, script, *args):
        raise NotImplementedError

    def run_async(self, script, *args):
        raise NotImplementedError

    def actions(self, *sources):
        raise NotImplementedError

    def origin(self, css):
        """A pointer origin at the element's centre."""
        raise NotImplementedError

    def screenshot_png(self):
        raise NotImplementedError

    def console(self):
        """The console messages printed since the last call."""
        raise NotImplementedError

    def set_viewport(self, width, height, scale=1, mobile=False):
        raise NotImplementedError

    def clear_viewport(self):
        raise NotImplementedError

    def set_phone_viewport(self, width, height):
        """A phone's screen: touch and 3 device pixels to the CSS pixel,
        where the engine's automation gives them."""
        self.set_viewport(width, height, 3, mobile=True)

    def back(self):
        raise NotImplementedError

    def element_png(self, css):
        """The element's pixels as the screen shows them, in device pixels."""
        raise NotImplementedError

    def accessible_nodes(self):
        """Through AT-SPI, where the engine's automation reaches no tree."""
        import atspi
        return atspi.page_nodes(self.run("return document.title"))

    def live_regions(self):
        """(politeness, text) of each live region, through AT-SPI."""
        import atspi
        return atspi.live_regions(self.run("return document.title"))

    @contextlib.contextmanager
    def keyboard(self):
        """This browser, or where its automation's keys do less than a
        keyboard's, another one that takes real keys."""
        yield self

    @contextlib.contextmanager
    def scaled(self, scale):
        """This browser at `scale` device pixels to the CSS pixel, or where
        the engine takes its scale at start only, another one."""
        self.set_viewport(800, 600, scale)
        try:
            yield self
        finally:
            self.clear_viewport()

    def close(self):
        raise NotImplementedError

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    # Pages and scripts.
    def open(self, path):
        self.navigate("file://" + os.path.abspath(path))
        wait_until(f"{os.path.basename(path)} to be ready", lambda: self.run(
            "return document.documentElement.dataset.ready === 'true'"), 10.0)

    def text(self, expression, *args):
        """A text the page computes, whatever code units it holds (JSON's
        escapes carry lone surrogates)."""
        return json.loads(self.run(f"return JSON.stringify({expression})", *args))

    def wait_for(self, script, *args, what=None, timeout=10.0, shown=None):
        """The script's value once it is true. After `timeout` seconds it
        raises TimeoutError naming `what` (else the script), with what
        `shown` says of the page then."""
        return wait_until(what or script, lambda: self.run(script, *args), timeout, shown)

    # Input, as a user gives it.
    def pointer(self, actions, kind="mouse"):
        self.actions({"type": "pointer", "id": kind, "parameters": {"pointerType": kind},
                      "actions": actions})

    def click(self, css, clicks=1, kind="mouse"):
        press = [{"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]
        self.pointer([{"type": "pointerMove", "origin": self.origin(css), "x": 0, "y": 0}]
                     + press * clicks, kind)

    def tap(self, css):
        self.click(css, kind="touch")

    def drag(self, css, dx, dy, kind="mouse"):
        """Presses on the element's centre, moves by (dx, dy) in steps and lets go."""
        steps = [{"type": "pointerMove", "origin": "pointer", "x": round(dx / 4), "y": round(dy / 4),
                  "duration": 20} for _ in range(3)]
        rest = {"type": "pointerMove", "origin": "pointer", "x": dx - 3 * round(dx / 4),
                "y": dy - 3 * round(dy / 4), "duration": 20}
        self.pointer([{"type": "pointerMove", "origin": self.origin(css), "x": 0, "y": 0},
                      {"type": "pointerDown", "button": 0}] + steps
                     + [rest, {"type": "pointerUp", "button": 0}], kind)

    def press(self, *keys, held=()):
        """Presses each key of `keys` in turn, with the keys `held` down."""
        down = [{"type": "keyDown", "value": KEYS[k]} for k in held]
        up = [{"type": "keyUp", "value": KEYS[k]} for k in reversed(held)]
        strokes = []
        for key in keys:
            value = KEYS.get(key, key)
            strokes += [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
        self.actions({"type": "key", "id": "keyboard", "actions": down + strokes + up})

    def type_text(self, text):
        strokes = []
        for character in text:
            strokes += [{"type": "keyDown", "value": character},
                        {"type": "keyUp", "value": character}]
        if strokes:
            self.actions({"type": "key", "id": "keyboard", "actions": strokes})

    def type_into(self, css, text):
        """Clicks into the box, selects all and types over it."""
        self.click(css)
        self.press("a", held=("Control",))
        if text:
            self.type_text(text)
        else:
            self.press("Backspace")

    def insert_into(self, css, text):
        """Click, Ctrl+A, and the text put in as an input method puts it:
        the way a text the clipboard cannot carry (a lone surrogate: it
        holds UTF-8) still reaches the box. Crosses as JSON of its code
        units, which WebDriver's own JSON would refuse."""
        self.click(css)
        self.press("a", held=("Control",))
        self.run("document.execCommand('insertText', false, JSON.parse(arguments[0]))",
                 json.dumps(text))

    def paste_into(self, css, text, piece="", times=0, tail=""):
        """Through the clipboard, with real keys: click the box, Ctrl+A,
        Ctrl+C (the copy event puts the text on the clipboard, as a program
        copying it would, before the page's own copy of the box's text can
        run), Ctrl+V. The text is `text`, then `piece` `times` times, then
        `tail`, put together in the page: a mebibyte need not cross
        WebDriver."""
        if any(has_lone_surrogate(t) or ("\0" in t and not self.clipboard_carries_nul)
               for t in (text, piece, tail)):
            self.insert_into(css, text + piece * times + tail)
            return
        self.click(css)
        self.run(
            "const text = arguments[0] + arguments[1].repeat(arguments[2]) + arguments[3];"
            "window.addEventListener('copy', (e) => { e.clipboardData.setData('text/plain', text);"
            " e.preventDefault(); e.stopImmediatePropagation(); }, {once: true, capture: true});",
            text, piece, times, tail)
        self.press("a", held=("Control",))
        self.press("c", held=("Control",))
        self.press("v", held=("Control",))


class SeleniumBrowser(Browser):
    # "none": the driver leaves waiting for a page's load to us.
    page_load = "normal"

    def __init__(self, driver, service):
        self.driver, self.service = driver, service
        driver.set_page_load_timeout(PAGE_TIMEOUT)
        driver.set_script_timeout(PAGE_TIMEOUT)

    def navigate(self, url, wait=True):
        self.driver.get(url)
        if wait and self.page_load == "none":
            wait_until(f"{url} to load", lambda: self._loaded(url))

    def _loaded(self, url):
        try:
            return self.run("return document.readyState === 'complete' && location.href") == url
        except WebDriverException:
            return False  # asked while the last page went (its script is cut off): not yet

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def run_async(self, script, *args):
        return self.driver.execute_async_script(script, *args)

    def actions(self, *sources):
        self.driver.execute(Command.W3C_ACTIONS, {"actions": list(sources)})

    def origin(self, css):
        return self.driver.find_element("css selector", css)

    def screenshot_png(self):
        return self.driver.get_screenshot_as_png()

    def element_png(self, css):
        return self.driver.find_element("css selector", css).screenshot_as_png

    def back(self):
        self.driver.back()

    def close(self):
        with contextlib.suppress(Exception):
            self.driver.quit()
        with contextlib.suppress(Exception):
            self.service.stop()


class Chromium(SeleniumBrowser):
    engine = "chromium"
    has_devtools = True
    clipboard_carries_nul = True
    # Its renderers, but for the one of its own headless user interface.
    page_process_mark = r"--type=renderer(?!.*--top-chrome-webui)"

    def __init__(self, width=800, height=600, performance_log=False, prefs=None, proxy=None):
        self.profile = tempfile.mkdtemp(prefix="pagetest-")
        options = ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in CHROMIUM_FLAGS + [f"--user-data-dir={self.profile}",
                                      f"--window-size={width},{height}"]:
            options.add_argument(flag)
        if prefs:
            options.add_experimental_option("prefs", prefs)
        logging = {"browser": "ALL"}
        if performance_log:
            logging["performance"] = "ALL"
        options.set_capability("goog:loggingPrefs", logging)
        self.output = tempfile.NamedTemporaryFile(prefix="pagetest-chromedriver-", suffix=".log")
        service = ChromeService(shutil.which("chromedriver") or "/usr/bin/chromedriver",
                                log_path=self.output.name, service_args=["--log-level=WARNING"])
        try:
            driver = ChromeDriver(service=service, options=options)
        except WebDriverException as failure:
            shutil.rmtree(self.profile, ignore_errors=True)
            self.output.close()
            raise StartFailed(f"Chromium did not start: {failure}") from failure
        super().__init__(driver, service)

    def log_path(self):
        return self.output.name

    def root_pid(self):
        return self.service.process.pid

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def log(self, kind):
        return self.driver.get_log(kind)

    def console(self):
        return [entry["message"].replace('\\"', '"') for entry in self.log("browser")]

    def set_viewport(self, width, height, scale=1, mobile=False):
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})
        if mobile:
            self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def clear_viewport(self):
        self.cdp("Emulation.clearDeviceMetricsOverride")
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def element_png(self, css):
        rect = self.run(f"const r = document.querySelector({json.dumps(css)})"
                        ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height]")
        shot = self.cdp("Page.captureScreenshot", {"format": "png", "clip": {
            "x": rect[0], "y": rect[1], "width": rect[2], "height": rect[3], "scale": 1}})
        return base64.b64decode(shot["data"])

    def close(self):
        super().close()
        shutil.rmtree(self.profile, ignore_errors=True)
        self.output.close()


# MiniBrowser's own toolbar in a tiny font, with no room around its parts:
# its window, else no narrower than 447 px, then narrows to a phone's width.
# (The page's controls are WebKit's own drawing, which GTK's style leaves
# alone.)
NARROW_CHROME_CSS = ("* { font-size: 1px; padding: 0; margin: 0; min-width: 0; min-height: 0;"
                     " border-width: 0; }\n")


class WebKit(SeleniumBrowser):
    """MiniBrowser in automation mode on an X server of its own (it has no
    headless mode). Its console goes to the driver's output, which is read
    back from a file. `page_load` "none" leaves a navigation that is not
    waited for to go on while the caller watches it. `narrow_chrome` lets
    its window narrow to a phone's width (NARROW_CHROME_CSS)."""

    engine = "webkit"
    # MiniBrowser prints no console message in automation mode.
    has_console = False
    page_process_mark = r"/WebKitWebProcess "

    def __init__(self, width=800, height=600, scale=1, arguments=(), proxy=None,
                 page_load="normal", narrow_chrome=False):
        self.wrapper = None
        self.output = tempfile.NamedTemporaryFile(prefix="pagetest-webkit-", suffix=".log")
        self.read_to = 0
        env = x_environment(GDK_SCALE=str(scale))
        self.config = None
        if narrow_chrome:
            self.config = tempfile.mkdtemp(prefix="pagetest-gtk-")
            env["XDG_CONFIG_HOME"] = self.config
            os.makedirs(os.path.join(self.config, "gtk-3.0"))
            with open(os.path.join(self.config, "gtk-3.0", "gtk.css"), "w", encoding="utf-8") as out:
                out.write(NARROW_CHROME_CSS)
        service = WebKitService("/usr/bin/WebKitWebDriver", log_path=self.output.name, env=env)
        try:
            service.start()
            options = WebKitOptions()
            options.page_load_strategy = self.page_load = page_load
            # The browser's console goes to its standard output, which the
            # driver does not pass on: a wrapper sends it to the file.
            self.wrapper = tempfile.NamedTemporaryFile("w", prefix="pagetest-minibrowser-",
                                                       delete=False)
            self.wrapper.write(f"#!/bin/sh\nexec {MINIBROWSER} \"$@\" >>{self.output.name} 2>&1\n")
            self.wrapper.close()
            os.chmod(self.wrapper.name, 0o755)
            options.binary_location = self.wrapper.name
            for argument in ["--automation", "--enable-write-console-messages-to-stdout=true",
                             "--allow-file-access-from-file-urls=true", *arguments]:
                options.add_argument(argument)
            if proxy:
                options.set_capability("proxy", {"proxyType": "manual", "httpProxy": proxy,
                                                 "sslProxy": proxy})
            driver = RemoteWebDriver(command_executor=service.service_url, options=options)
        except Exception as failure:
            service.stop()
            self.output.close()
            if self.wrapper:
                os.unlink(self.wrapper.name)
            if self.config:
                shutil.rmtree(self.config, ignore_errors=True)
            if isinstance(failure, WebDriverException):
                raise StartFailed(f"MiniBrowser did not start: {failure}") from failure
            raise
        super().__init__(driver, service)
        self.scale = scale
        self.driver.set_window_rect(0, 0, width, height)

    def console(self):
        with open(self.output.name, "rb") as out:
            out.seek(self.read_to)
            printed = out.read()
            self.read_to += len(printed)
        return printed.decode("utf-8", "replace").splitlines()

    def log_path(self):
        return self.output.name

    def root_pid(self):
        return self.service.process.pid

    def crash_printed(self):
        # MiniBrowser's words when its page's process ends.
        found = re.search(r".*WebProcess CRASHED.*", self.printed_since_mark())
        return found.group(0).strip() if found else None

    def zoom_text(self, steps):
        """Zooms in `steps` times as a user does, with Ctrl and +, through X
        onto MiniBrowser's window (with no window manager the keys go to the
        window under the pointer). Started with --zoom-text-only=true, only
        the text grows, by a fifth a step."""
        size = self.run("return innerWidth")
        subprocess.run(["xdotool", "mousemove", str(size // 2), "100"], timeout=10, check=True)
        for _ in range(steps):
            subprocess.run(["xdotool", "key", "ctrl+plus"], timeout=10, check=True)

    def set_viewport(self, width, height, scale=1, mobile=False):
        if scale != self.scale:
            raise NotImplementedError("WebKitGTK takes its scale at start (GDK_SCALE)")
        inner = self.run("return [innerWidth, innerHeight, outerWidth, outerHeight]")
        self.driver.set_window_rect(0, 0, width + inner[2] - inner[0], height + inner[3] - inner[1])
        try:
            self.wait_for("return innerWidth === arguments[0]", width, timeout=5,
                          what=f"a view {width} px wide")
        except TimeoutError:
            shown = self.run("return innerWidth")
            self.clear_viewport()
            raise NotImplementedError(f"MiniBrowser's window is no narrower than {shown} px") from None

    def clear_viewport(self):
        self.driver.set_window_rect(0, 0, 800, 600)

    def set_phone_viewport(self, width, height):
        # Its automation gives neither touch nor another scale: the width alone.
        self.set_viewport(width, height)

    def paste_into(self, css, text, piece="", times=0, tail=""):
        """A text with a CR is copied by another program: WebKitGTK gives a
        text the page copied back to its own paste with each CR made LF,
        and one another program copied as it is."""
        whole = text + piece * times + tail
        if "\r" not in whole or "\0" in whole or has_lone_surrogate(whole):
            super().paste_into(css, text, piece, times, tail)
            return
        with x_clipboard(whole):
            self.click(css)
            self.press("a", held=("Control",))
            self.press("v", held=("Control",))
            # The clipboard is read from the other program while the page waits.
            self.wait_for("return document.querySelector(arguments[0]).value.length ==="
                          " arguments[1]", css, len(whole.encode("utf-16-le")) // 2, timeout=5,
                          what=f"the pasted text in {css}")

    @contextlib.contextmanager
    def scaled(self, scale):
        if scale == self.scale:
            yield self
            return
        with WebKit(scale=scale) as other:
            yield other

    def close(self):
        super().close()
        self.output.close()
        with contextlib.suppress(OSError):
            os.unlink(self.wrapper.name)
        if self.config:
            shutil.rmtree(self.config, ignore_errors=True)


class Firefox(Browser):
    """Firefox, driven over its own WebDriver BiDi socket: headless, or
    with a window on the X display where a screen reader (`accessible`:
    headless, it tells AT-SPI nothing), the screen (`kiosk`: full screen,
    at the display's size) or the keyboard (`keyed`) must reach it.

    A headless Firefox never makes its window active, and Gecko presses no
    focused button on a Space while its window is inactive, whoever sends
    the key. A `keyed` one is made active by a click through X, as a user's
    first click does, and its keys are pressed through X (xdotool's XTEST
    input), as a keyboard's are."""

    engine = "firefox"
    # Its content processes for web pages (not its extension or utility ones).
    page_process_mark = r"-contentproc .*-isForBrowser"

    def __init__(self, width=800, height=600, prefs=None, proxy=None, accessible=False,
                 network_log=False, kiosk=False, keyed=False):
        self.profile = tempfile.mkdtemp(prefix="pagetest-firefox-")
        self.output = tempfile.NamedTemporaryFile(prefix="pagetest-firefox-", suffix=".log")
        settings = {**FIREFOX_PREFERENCES, **(prefs or {})}
        if proxy:
            host, port = proxy.split(":")
            for scheme in ("http", "ssl"):
                settings[f"network.proxy.{scheme}"] = host
                settings[f"network.proxy.{scheme}_port"] = int(port)
            settings["network.proxy.type"] = 1
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as out:
            for key, value in settings.items():
                out.write(f"user_pref({json.dumps(key)}, {json.dumps(value)});\n")
        port = free_port()
        windowed = accessible or kiosk or keyed
        if windowed:
            env = x_environment(**({"GNOME_ACCESSIBILITY": "1"} if accessible else {}))
            env.pop("MOZ_HEADLESS", None)
        else:
            env = dict(os.environ, MOZ_HEADLESS="1")
        # A crash at start is reported by StartFailed, not by a dump in /tmp.
        env["MOZ_CRASHREPORTER_DISABLE"] = "1"
        shape = ["--kiosk"] if kiosk else [f"--width={width}", f"--height={height}"]
        self.process = subprocess.Popen(
            ["/usr/bin/firefox-esr", "--no-remote", "--profile", self.profile,
             f"--remote-debugging-port={port}", *shape, "about:blank"]
            + ([] if windowed else ["--headless"]),
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
        self.bidi = None
        self.window = None
        try:
            url = self._listening(port)
            self.bidi = Bidi(url + "/session")
            self.bidi.send("session.new", {"capabilities": {"alwaysMatch": {
                "acceptInsecureCerts": True, "unhandledPromptBehavior": {"default": "ignore"}}}})
            self.context = self.bidi.send("browsingContext.getTree")["contexts"][0]["context"]
            events = ["log.entryAdded"] + (["network.beforeRequestSent"] if network_log else [])
            self.bidi.send("session.subscribe", {"events": events})
            self.size = None if kiosk else (width, height)
            if self.size:
                self.set_viewport(width, height)
            if keyed:
                self._activate(width, height)
        except BaseException:
            self.close()
            raise

    def _activate(self, width, height):
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                str(self.process.pid)], capture_output=True, text=True,
                               timeout=START_TIMEOUT, check=True)
        window = found.stdout.split()[-1]
        subprocess.run(["xdotool", "mousemove", "--window", window, str(width // 2),
                        str(height // 2), "click", "1"], timeout=10, check=True)
        wait_until("Firefox's window to be active", lambda: self.run("return document.hasFocus()"))
        self.window = window

    def press(self, *keys, held=()):
        if not self.window:
            super().press(*keys, held=held)
            return
        for key in keys:
            # Each key once the page has seen it let go, as after a BiDi action.
            self.run("const root = document.documentElement; delete root.dataset.keyUp;"
                     "addEventListener('keyup', () => { root.dataset.keyUp = 'seen'; },"
                     " {capture: true, once: true});")
            chord = "+".join([X_KEYS[k] for k in held] + [X_KEYS.get(key, key)])
            subprocess.run(["xdotool", "key", chord], timeout=10, check=True)
            wait_until(f"{chord} to reach the page",
                       lambda: self.run("return document.documentElement.dataset.keyUp === 'seen'"),
                       10)

    @contextlib.contextmanager
    def keyboard(self):
        if self.window:
            yield self
            return
        with start("firefox", keyed=True) as other:
            yield other

    def _listening(self, port):
        deadline = time.monotonic() + START_TIMEOUT
        printed = b""
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.process.stderr], [], [], 1.0)
            if ready:
                chunk = os.read(self.process.stderr.fileno(), 4096)
                if not chunk:
                    break
                printed += chunk
                found = re.search(rb"WebDriver BiDi listening on (ws://\S+)", printed)
                if found:
                    # Kept from here on, so that a full pipe never blocks it
                    # and its last words can be read after a crash.
                    self.output.write(printed)
                    self.output.flush()
                    subprocess.Popen(["cat"], stdin=self.process.stderr, stdout=self.output)
                    return found.group(1).decode()
        self.process.kill()
        raise StartFailed(f"Firefox did not listen on {port}: {printed[-500:]!r}")

    def navigate(self, url, wait=True):
        self.bidi.send("browsingContext.navigate", {
            "context": self.context, "url": url, "wait": "complete" if wait else "none"})

    def _call(self, body, args, await_promise):
        result = self.bidi.send("script.callFunction", {
            "functionDeclaration": body, "arguments": [local(a) for a in args],
            "target": {"context": self.context}, "awaitPromise": await_promise,
            "userActivation": True})
        if result["type"] == "exception":
            details = result["exceptionDetails"]
            raise RuntimeError(f"script failed: {details.get('text')}")
        return remote(result["result"])

    def run(self, script, *args):
        return self._call("function () {\n" + script + "\n}", args, False)

    def run_async(self, script, *args):
        return self._call(
            "function () { const args = Array.from(arguments);"
            " return new Promise((resolve) => { args.push(resolve);"
            " (function () {\n" + script + "\n}).apply(null, args); }); }", args, True)

    def _element(self, css):
        found = self.bidi.send("script.callFunction", {
            "functionDeclaration": "function (css) { const e = document.querySelector(css);"
                                   " e.scrollIntoView({block: 'nearest', inline: 'nearest'});"
                                   " return e; }",
            "arguments": [local(css)], "target": {"context": self.context}, "awaitPromise": False})
        if found["type"] == "exception" or found["result"]["type"] != "node":
            raise RuntimeError(f"no element {css}")
        return {"sharedId": found["result"]["sharedId"]}

    def origin(self, css):
        return {"type": "element", "element": self._element(css)}

    def actions(self, *sources):
        self.bidi.send("input.performActions", {"context": self.context, "actions": list(sources)})
        self.bidi.send("input.releaseActions", {"context": self.context})

    def screenshot_png(self):
        shot = self.bidi.send("browsingContext.captureScreenshot", {"context": self.context})
        return base64.b64decode(shot["data"])

    def read_events(self):
        """Takes in the events sent so far: they are read only while an
        answer is awaited, so a command's answer brings those before it."""
        self.bidi.send("script.evaluate", {"expression": "0", "target": {"context": self.context},
                                           "awaitPromise": False})

    def console(self):
        self.read_events()
        return [entry.get("text") or "" for entry in self.bidi.take_events("log.entryAdded")]

    def requests(self):
        """The URLs the page's tab asked for since the last call (its own
        loads among them); Firefox's own requests are another tab's."""
        self.read_events()
        return [event["request"]["url"] for event in self.bidi.take_events(
            "network.beforeRequestSent") if event.get("context") == self.context]

    def element_png(self, css):
        shot = self.bidi.send("browsingContext.captureScreenshot", {
            "context": self.context, "clip": {"type": "element", "element": self._element(css)}})
        return base64.b64decode(shot["data"])

    def back(self):
        self.bidi.send("browsingContext.traverseHistory", {"context": self.context, "delta": -1})

    def set_viewport(self, width, height, scale=1, mobile=False):
        self.bidi.send("browsingContext.setViewport", {
            "context": self.context, "viewport": {"width": width, "height": height},
            "devicePixelRatio": scale})

    def clear_viewport(self):
        if self.size:
            self.set_viewport(*self.size)
        else:
            self.bidi.send("browsingContext.setViewport",
                           {"context": self.context, "viewport": None, "devicePixelRatio": None})

    def close(self):
        if self.bidi:
            with contextlib.suppress(Exception):
                self.bidi.send("browser.close", timeout=10)
            with contextlib.suppress(Exception):
                self.bidi.close()
        try:
            self.process.wait(20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(10)
        shutil.rmtree(self.profile, ignore_errors=True)
        self.output.close()

    def log_path(self):
        return self.output.name

    def root_pid(self):
        return self.process.pid

    def root_ended(self):
        return self.process.poll() is not None


def start(engine, **options):
    """The engine started with `options`. A start that fails is tried once
    more: in a full run Firefox once crashed before it listened (a null
    pointer in its start-up), and it starts when asked again. A second
    failure is the caller's."""
    kind = {"chromium": Chromium, "webkit": WebKit, "firefox": Firefox}[engine]
    try:
        return kind(**options)
    except StartFailed as failure:
        print(f"{engine} did not start, trying once more: {failure}", file=sys.stderr)
        return kind(**options)
