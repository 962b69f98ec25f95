"""The hosted site (build-web/site/) over HTTP from a static server on
127.0.0.1 that this module starts and stops, in Chromium (Selenium, with the
DevTools protocol), WebKitGTK (Selenium and WebKitWebDriver driving
MiniBrowser on an Xvfb of its own) and Firefox (WebDriver BiDi straight to
its remote agent): the service worker registers, every file is cached under
the build's name, and with no network both programs open and run their
commands, error box included. In Chromium also: the pages are installable,
their manifests carry what an installed app shows, and a newer build served
in the old one's place replaces its cache.

Every server the tests start logs each request it answers, and each test
ends by checking that it saw requests for the site's own files only.

    SITE_DIR=build-web/site pytest tests/site -k chromium|webkitgtk|firefox
"""

import contextlib
import functools
import http.server
import json
import os
import select
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

import pytest

SITE = os.environ.get("SITE_DIR", "")
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "classlib", "web", "site"))
import makesite  # noqa: E402  (to stamp a second build's worker)

WAIT = 60  # seconds: the bound of every wait for the browser
PROGRAMS = ("brackwell", "tessaly")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def stop_process(process):
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(10)


def wait_until(what, condition, timeout=WAIT):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"gave up after {timeout} s waiting for {what}")
        time.sleep(0.1)


# The static server.
class Server:
    """Serves one folder (which may be swapped for another build) on
    127.0.0.1, and keeps the path and status of every request."""

    def __init__(self, folder):
        self.folder = folder
        self.requests = []
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *arguments, **keywords):
                super().__init__(*arguments, directory=server.folder, **keywords)

            def log_request(self, code="-", size="-"):
                server.requests.append((self.path, int(code)))

            def log_message(self, *_):
                pass

            # Nothing in the browser's HTTP cache: with the network gone,
            # only the worker can answer.
            def end_headers(self):
                self.send_header("Cache-Control", "no-store")
                super().end_headers()

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        if self.thread:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.thread.join(10)
            self.thread = None


@pytest.fixture
def server():
    assert os.path.isfile(os.path.join(SITE, makesite.WORKER)), f"no site in {SITE!r}"
    served = Server(SITE)
    yield served
    served.stop()
    own = {"/"} | {"/" + name for name in makesite.site_files(SITE) + [makesite.WORKER]}
    strangers = [(path, code) for path, code in served.requests
                 if path.split("?")[0] not in own or code not in (200, 304)]
    assert not strangers, f"requests for what the site does not hold: {strangers}"


# The engines, each behind the same three calls: get(url), js(expression),
# which awaits the expression in the page and returns its value through
# JSON, and offline(server), which takes the network away.
class SeleniumBrowser:
    def __init__(self, driver):
        self.driver = driver
        driver.set_script_timeout(WAIT)
        driver.set_page_load_timeout(WAIT)

    def get(self, url):
        self.driver.get(url)

    def js(self, expression):
        answer = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            f"Promise.resolve().then(async () => ({expression}))"
            ".then(v => done(JSON.stringify({value: v === undefined ? null : v})),"
            " e => done(JSON.stringify({error: String(e)})));")
        answer = json.loads(answer)
        assert "error" not in answer, f"{expression}: {answer.get('error')}"
        return answer["value"]

    def offline(self, server):
        server.stop()

    def close(self):
        with contextlib.suppress(Exception):
            self.driver.quit()


class Chromium(SeleniumBrowser):
    FLAGS = ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--disable-default-apps", "--disable-extensions", "--no-default-browser-check"]

    def __init__(self):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        self.profile = tempfile.mkdtemp(prefix="sitetest-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in self.FLAGS + [f"--user-data-dir={self.profile}"]:
            options.add_argument(flag)
        super().__init__(webdriver.Chrome(service=Service("/usr/bin/chromedriver"),
                                          options=options))

    def offline(self, server):
        # The browser's own offline mode: the server stays up, and the test
        # sees that nothing reaches it.
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.server_requests = len(server.requests)

    def close(self):
        super().close()
        shutil.rmtree(self.profile, ignore_errors=True)


class Xvfb:
    """An X server of its own; -displayfd gives a free display number."""

    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(read, 16) if ready else b""
            if not chunk:
                os.close(read)
                self.close()
                raise RuntimeError("Xvfb gave no display number")
            number += chunk
        os.close(read)
        self.display = ":" + number.decode().strip()

    def close(self):
        stop_process(self.process)


class WebKitGTK(SeleniumBrowser):
    def __init__(self):
        from selenium import webdriver
        from selenium.webdriver.webkitgtk.options import Options
        self.xvfb = Xvfb()
        options = Options()
        options.binary_location = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
        options.add_argument("--automation")
        # The driver starts the browser in its own environment.
        saved = os.environ.get("DISPLAY")
        os.environ["DISPLAY"] = self.xvfb.display
        try:
            driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver",
                                         options=options)
        except Exception:
            self.xvfb.close()
            raise
        finally:
            if saved is None:
                os.environ.pop("DISPLAY", None)
            else:
                os.environ["DISPLAY"] = saved
        super().__init__(driver)

    def close(self):
        super().close()
        self.xvfb.close()


class Firefox:
    """Firefox through WebDriver BiDi on its remote agent: a WebSocket of
    JSON commands, each answered by its id."""

    PREFERENCES = {"browser.shell.checkDefaultBrowser": False,
                   "datareporting.policy.dataSubmissionEnabled": False,
                   "toolkit.telemetry.reportingpolicy.firstRun": False,
                   "app.update.disabledForTesting": True,
                   "network.captive-portal-service.enabled": False,
                   "network.connectivity-service.enabled": False,
                   "browser.safebrowsing.malware.enabled": False,
                   "browser.safebrowsing.phishing.enabled": False}

    def __init__(self):
        import websocket
        self.profile = tempfile.mkdtemp(prefix="sitetest-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as prefs:
            for name, value in self.PREFERENCES.items():
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        port = free_port()
        self.process = subprocess.Popen(
            ["firefox-esr", "--headless", "--no-remote", "--profile", self.profile,
             f"--remote-debugging-port={port}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.next_id = 0
        try:
            self.socket = wait_until("Firefox's remote agent", functools.partial(
                self._connect, websocket, f"ws://127.0.0.1:{port}/session"))
            self.command("session.new", {"capabilities": {}})
            self.context = self.command("browsingContext.getTree", {})["contexts"][0]["context"]
        except Exception:
            self.close()
            raise

    @staticmethod
    def _connect(websocket, url):
        try:
            # The agent refuses connections that name an origin.
            return websocket.create_connection(url, timeout=WAIT, suppress_origin=True)
        except (OSError, websocket.WebSocketException):
            return None

    def command(self, method, params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        deadline = time.monotonic() + WAIT
        while True:
            if time.monotonic() > deadline:
                raise AssertionError(f"{method}: no answer in {WAIT} s")
            message = json.loads(self.socket.recv())
            if message.get("id") != self.next_id:
                continue  # an event
            if message.get("type") == "error":
                raise AssertionError(f"{method}: {message.get('error')}: {message.get('message')}")
            return message["result"]

    def get(self, url):
        self.command("browsingContext.navigate",
                     {"context": self.context, "url": url, "wait": "complete"})

    def js(self, expression):
        result = self.command("script.evaluate", {
            "expression": f"(async () => JSON.stringify({{value: await ({expression})}}))()",
            "target": {"context": self.context}, "awaitPromise": True})
        assert result["type"] == "success", f"{expression}: {result.get('exceptionDetails')}"
        return json.loads(result["result"]["value"]).get("value")

    def offline(self, server):
        server.stop()

    def close(self):
        with contextlib.suppress(Exception):
            self.command("session.end", {})
        with contextlib.suppress(Exception):
            self.socket.close()
        stop_process(self.process)
        shutil.rmtree(self.profile, ignore_errors=True)


ENGINES = {"chromium": Chromium, "webkitgtk": WebKitGTK, "firefox": Firefox}


@pytest.fixture(params=list(ENGINES))
def browser(request):
    opened = ENGINES[request.param]()
    yield opened
    opened.close()


@pytest.fixture
def chromium():
    opened = Chromium()
    yield opened
    opened.close()


# What the tests ask of a page.
CACHED_PATHS = ("caches.keys().then(names => Promise.all(names.map(name => caches.open(name)"
                ".then(c => c.keys()).then(keys => [name, keys.map(r => new URL(r.url).pathname)"
                ".sort()]))))")


def open_program(browser, url):
    browser.get(url)
    wait_until(f"{url} to start", lambda: browser.js(
        "document.documentElement.dataset.ready === 'true'"))


def wait_for_worker(browser):
    """Until the worker has taken over: it is installed only once its cache
    is whole, and activated once older caches are gone."""
    wait_until("the worker to take over", lambda: browser.js(
        "navigator.serviceWorker.ready.then(r => r.active.state)") == "activated")


def site_paths():
    return sorted(["/"] + ["/" + name for name in makesite.site_files(SITE)])


def run(browser, values, button):
    """Puts texts into the boxes and clicks a button, as the user would."""
    browser.js(f"(() => {{ for (const [id, v] of Object.entries({json.dumps(values)}))"
               " document.getElementById(id).value = v;"
               f" document.getElementById({json.dumps(button)}).click(); }})()")


def box_text(browser):
    return browser.js("(document.querySelector('dialog[open] #box-text') || {}).textContent")


def both_commands_work(browser, url):
    open_program(browser, url + "brackwell.html")
    assert browser.js("!!navigator.serviceWorker.controller"), "the page is not the worker's"
    run(browser, {"CodeInput": "021BA4C8 0A", "Difference": "100"}, "PortButton")
    assert browser.js("document.getElementById('CodeInput').value") == "21BA52C 0A"
    assert box_text(browser) is None

    open_program(browser, url + "tessaly.html")
    run(browser, {"InputEdit": "FF"}, "HexButton")
    assert browser.js("['HexLabel', 'DecLabel'].map(id =>"
                      " document.getElementById(id).textContent)") == ["FF", "255"]
    run(browser, {"InputEdit": "12 "}, "DecButton")
    assert box_text(browser) == "'12 ' is not a valid integer value."


# The tests.
def test_offline_after_one_visit(browser, server):
    """One visit to the index caches the whole site; then, with no network,
    both programs open from the cache and their commands work."""
    browser.get(server.url)
    wait_for_worker(browser)
    cached = browser.js(CACHED_PATHS)
    assert len(cached) == 1 and cached[0][0].startswith(makesite.CACHE_PREFIX), cached
    assert cached[0][1] == site_paths()

    browser.offline(server)
    both_commands_work(browser, server.url)
    if isinstance(browser, Chromium):
        assert len(server.requests) == browser.server_requests, "requests while offline"


@pytest.mark.parametrize("program", PROGRAMS)
def test_chromium_installable_with_its_manifest(chromium, server, program):
    open_program(chromium, f"{server.url}{program}.html")
    wait_for_worker(chromium)
    errors = wait_until("the installability check", lambda: chromium.driver.execute_cdp_cmd(
        "Page.getInstallabilityErrors", {}))
    assert errors["installabilityErrors"] == []

    answer = chromium.driver.execute_cdp_cmd("Page.getAppManifest", {})
    assert answer["url"] == f"{server.url}{program}.webmanifest"
    assert answer["errors"] == []
    manifest = json.loads(answer["data"])
    title = program.capitalize()
    page = f"{program}.html"
    assert {key: manifest[key] for key in ("name", "short_name", "start_url", "scope", "display")} \
        == {"name": title, "short_name": title, "start_url": page, "scope": page,
            "display": "standalone"}
    # The colours are the design's: the title bar's and the one around the window.
    shown = chromium.js("[document.querySelector('.titlebar'), document.documentElement].map(e =>"
                        " getComputedStyle(e).backgroundColor)")
    assert [rgb(manifest["theme_color"]), rgb(manifest["background_color"])] == shown
    icons = {(icon["sizes"], icon.get("purpose", "any")) for icon in manifest["icons"]}
    assert {("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")} <= icons
    # Every icon is there, at the size it claims (loaded as an image: the
    # page's policy allows it no other fetch).
    for icon in manifest["icons"]:
        size = chromium.js("new Promise((done, failed) => { const i = new Image();"
                           " i.onload = () => done(i.naturalWidth + 'x' + i.naturalHeight);"
                           f" i.onerror = failed; i.src = {json.dumps(icon['src'])}; }})")
        assert size == icon["sizes"], icon
    touch = chromium.js("document.querySelector('link[rel=apple-touch-icon]').href")
    assert touch == f"{server.url}{program}-apple-touch-icon.png"
    # Its policy allows those and nothing else: not even a fetch from its own host.
    assert chromium.js("fetch('index.html').then(() => 'fetched', () => 'refused')") == "refused"


def rgb(colour):
    digits = colour.lstrip("#")
    if len(digits) == 3:
        digits = "".join(d * 2 for d in digits)
    return "rgb({}, {}, {})".format(*(int(digits[i:i + 2], 16) for i in (0, 2, 4)))


def test_chromium_newer_build_replaces_the_cache(chromium, server, tmp_path):
    open_program(chromium, server.url + "tessaly.html")
    wait_for_worker(chromium)
    [(old, _)] = chromium.js(CACHED_PATHS)

    # A second build: one file changed, and its worker stamped anew.
    newer = tmp_path / "site"
    shutil.copytree(SITE, newer)
    with open(newer / "index.html", "a", encoding="utf-8") as index:
        index.write("<!-- the second build -->\n")
    new = makesite.write_worker(str(newer), "next")
    assert new != old
    server.folder = str(newer)

    chromium.get(server.url)
    wait_until("the new build's cache alone", lambda: [
        name for name, _ in chromium.js(CACHED_PATHS)] == [new])
    assert chromium.js("caches.match('index.html').then(r => r.text())").endswith(
        "<!-- the second build -->\n")
    wait_until("the new worker in control", lambda: chromium.js(
        "navigator.serviceWorker.controller &&"
        " navigator.serviceWorker.controller.scriptURL") == server.url + makesite.WORKER)
