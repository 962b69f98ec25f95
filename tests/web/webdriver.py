"""A small WebDriver client for headless Chromium through chromedriver:
real key and pointer input (the Actions API), scripts, screenshots, and the
DevTools protocol for what WebDriver does not reach (the accessibility
tree, device metrics, the clipboard permission, the network log).

Chromium starts with a fresh profile each time, with every background
service of its own off: nothing but the page may reach the network.
"""

import base64
import contextlib
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.request

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"

# The WebDriver code points of the keys the tests press.
KEYS = {
    "Tab": "\ue004", "Enter": "\ue007", "Escape": "\ue00c", "Space": " ",
    "Backspace": "\ue003", "ArrowUp": "\ue013", "ArrowDown": "\ue015",
    "ArrowLeft": "\ue012", "ArrowRight": "\ue014", "Shift": "\ue008", "Control": "\ue009",
}

CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-default-apps", "--disable-extensions", "--no-default-browser-check",
    "--allow-file-access-from-files", "--hide-scrollbars", "--font-render-hinting=none",
]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def has_lone_surrogate(text):
    try:
        text.encode("utf-8")
        return False
    except UnicodeEncodeError:
        return True


class WebDriverError(Exception):
    pass


class Browser:
    def __init__(self, width=800, height=600, performance_log=False):
        self.profile = tempfile.mkdtemp(prefix="pagetest-")
        self.port = free_port()
        self.driver = subprocess.Popen(
            [shutil.which("chromedriver") or "/usr/bin/chromedriver", f"--port={self.port}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = f"http://127.0.0.1:{self.port}"
        for _ in range(200):
            try:
                self._call("GET", "/status")
                break
            except OSError:
                time.sleep(0.05)
        options = {"binary": "/usr/bin/chromium",
                   "args": CHROMIUM_FLAGS + [f"--user-data-dir={self.profile}",
                                             f"--window-size={width},{height}"]}
        capabilities = {"browserName": "chrome", "goog:chromeOptions": options}
        capabilities["goog:loggingPrefs"] = {"browser": "ALL"}
        if performance_log:
            capabilities["goog:loggingPrefs"]["performance"] = "ALL"
        session = self._call("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}})
        self.session = f"/session/{session['sessionId']}"

    def _call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode("utf-8")
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=300) as response:
                answer = json.loads(response.read().decode("utf-8"))
        except urllib.error.HTTPError as error:
            answer = json.loads(error.read().decode("utf-8"))
            raise WebDriverError(answer.get("value", answer)) from None
        return answer.get("value")

    def call(self, method, path, body=None):
        return self._call(method, self.session + path, body)

    def close(self):
        with contextlib.suppress(Exception):
            self._call("DELETE", self.session)
        self.driver.terminate()
        with contextlib.suppress(Exception):
            self.driver.wait(10)
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    # Pages and scripts.
    def open(self, path):
        self.call("POST", "/url", {"url": "file://" + os.path.abspath(path)})
        self.wait_for("return document.documentElement.dataset.ready === 'true'")

    def run(self, script, *args):
        return self.call("POST", "/execute/sync", {"script": script, "args": list(args)})

    def text(self, expression, *args):
        """A text the page computes, whatever code units it holds (JSON's
        escapes carry lone surrogates)."""
        return json.loads(self.run(f"return JSON.stringify({expression})", *args))

    def run_async(self, script, *args):
        return self.call("POST", "/execute/async", {"script": script, "args": list(args)})

    def wait_for(self, script, *args, timeout=10.0):
        deadline = time.monotonic() + timeout
        while True:
            value = self.run(script, *args)
            if value or time.monotonic() > deadline:
                return value
            time.sleep(0.01)

    def element(self, css):
        found = self.call("POST", "/element", {"using": "css selector", "value": css})
        return found[ELEMENT]

    def cdp(self, command, params=None):
        return self.call("POST", "/goog/cdp/execute", {"cmd": command, "params": params or {}})

    def log(self, kind):
        return self.call("POST", "/se/log", {"type": kind})

    def screenshot(self, path):
        with open(path, "wb") as out:
            out.write(base64.b64decode(self.call("GET", "/screenshot")))

    # Input, as a user gives it.
    def actions(self, *sources):
        self.call("POST", "/actions", {"actions": list(sources)})

    def click(self, css):
        target = {ELEMENT: self.element(css)}
        self.actions({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                      "actions": [{"type": "pointerMove", "origin": target, "x": 0, "y": 0},
                                  {"type": "pointerDown", "button": 0},
                                  {"type": "pointerUp", "button": 0}]})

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

    def allow_clipboard(self):
        self.cdp("Browser.grantPermissions",
                 {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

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
        """Through the clipboard: the text put on it, then click, Ctrl+A,
        Ctrl+V. The text is `text`, then `piece` `times` times, then `tail`,
        put together in the page: a mebibyte need not cross WebDriver."""
        if any(has_lone_surrogate(t) for t in (text, piece, tail)):
            self.insert_into(css, text + piece * times + tail)
            return
        self.click(css)
        done = self.run_async(
            "const done = arguments[arguments.length - 1];"
            "const text = arguments[0] + arguments[1].repeat(arguments[2]) + arguments[3];"
            "navigator.clipboard.writeText(text).then(() => done(true),"
            " (e) => done(String(e)));", text, piece, times, tail)
        if done is not True:
            raise WebDriverError(f"the clipboard took no text: {done}")
        self.press("a", held=("Control",))
        self.press("v", held=("Control",))
