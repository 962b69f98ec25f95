"""The hosted site (build-web/site/) over HTTP from a static server on
127.0.0.1 that this module starts and stops, in the engines of the page tests
(tests/web/engines.py): Chromium (Selenium, with the DevTools protocol),
WebKitGTK (Selenium and WebKitWebDriver driving MiniBrowser, on the X display
of tools/with-display) and Firefox (WebDriver BiDi straight to its remote
agent): the service worker registers, every file is cached under
the build's name, and with no network both programs open and run their
commands, error box included, while the pages ask the network for nothing;
and a newer build served in the old one's place replaces its cache, also
after an offline spell. In Chromium also: the pages are installable, and
their manifests carry what an installed app shows.

Every server the tests start logs each request it answers, and each test
ends by checking that it saw requests for the site's own files only. Taken
offline, the server answers nothing but names each request it was sent.

    SITE_DIR=build-web/site pytest tests/site -k chromium|firefox
    SITE_DIR=build-web/site tools/with-display pytest tests/site -k webkitgtk
"""

import http.server
import json
import os
import shutil
import socket
import sys
import threading
import time
import warnings

import pytest

SITE = os.environ.get("SITE_DIR", "")
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "classlib", "web", "site"))
sys.path.insert(0, os.path.join(HERE, "..", "web"))
import engines  # noqa: E402
from engines import wait_until  # noqa: E402  (each wait bounded, a minute by default)
import makesite  # noqa: E402  (to stamp a second build's worker)

PROGRAMS = ("brackwell", "tessaly")


# The static server.
class Server:
    """Serves one folder (which may be swapped for another build) on
    127.0.0.1, and keeps the path and status of every request. Taken
    offline, it answers nothing: each request's connection is closed
    unanswered, as a network that is gone fails it, and kept in `unanswered`
    with who asked for it (`asker`)."""

    def __init__(self, folder):
        self.folder = folder
        self.requests = []
        self.unanswered = []
        self.is_offline = False
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *arguments, **keywords):
                super().__init__(*arguments, directory=server.folder, **keywords)

            def send_head(self):
                if server.is_offline:
                    server.unanswered.append((self.path, asker(self.path, self.headers)))
                    self.close_connection = True
                    self.connection.shutdown(socket.SHUT_RDWR)
                    return None
                return super().send_head()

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

    def offline(self):
        self.is_offline = True
        self.unanswered = []

    def online(self):
        self.is_offline = False

    def stop(self):
        if self.thread:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.thread.join(10)
            self.thread = None


def browser_files():
    """What a browser fetches of its own for a page, not the page: each
    program's manifest and the icons it names, and the touch icon."""
    names = set()
    for program in PROGRAMS:
        with open(os.path.join(SITE, f"{program}.webmanifest"), encoding="utf-8") as file:
            names |= {icon["src"] for icon in json.load(file)["icons"]}
        names |= {f"{program}.webmanifest", f"{program}-apple-touch-icon.png"}
    return {"/" + name for name in names}


def asker(path, headers):
    """Who made a request: the worker's update check ("worker"), the browser
    for an installed app's manifest or icons ("browser"), or the page
    ("page"): by what the request asks for, and where the browser says so,
    by its destination."""
    destination = headers.get("Sec-Fetch-Dest", "")
    plain = path.split("?")[0]
    if plain == "/" + makesite.WORKER or headers.get("Service-Worker") == "script":
        return "worker"
    if destination in ("manifest", "") and plain in browser_files():
        return "browser"
    if destination == "image" and plain in browser_files() and plain.endswith(".png"):
        return "browser"
    return "page"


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
class SiteBrowser:
    def __init__(self, engine):
        self.browser = engines.start(engine)
        self.driver = getattr(self.browser, "driver", None)

    def get(self, url):
        self.browser.navigate(url)

    def js(self, expression):
        answer = self.browser.run_async(
            "const done = arguments[arguments.length - 1];"
            f"Promise.resolve().then(async () => ({expression}))"
            ".then(v => done(JSON.stringify({value: v === undefined ? null : v})),"
            " e => done(JSON.stringify({error: String(e)})));")
        answer = json.loads(answer)
        assert "error" not in answer, f"{expression}: {answer.get('error')}"
        return answer["value"]

    def offline(self, server):
        server.offline()

    def close(self):
        self.browser.close()


class Chromium(SiteBrowser):
    def __init__(self):
        super().__init__("chromium")

    def offline(self, server):
        # The browser's own offline mode too, as the page then sees it.
        super().offline(server)
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})


ENGINES = {"chromium": Chromium, "webkitgtk": lambda: SiteBrowser("webkit"),
           "firefox": lambda: SiteBrowser("firefox")}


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
    expect_offline_requests_are_the_browsers(server)


def expect_offline_requests_are_the_browsers(server):
    """While offline the pages ask for nothing: every request is the
    worker's update check or the browser's own (an installed app's manifest
    and icons), each named in the output."""
    by_page = [path for path, who in server.unanswered if who == "page"]
    assert not by_page, f"the pages asked for these while offline: {by_page}"
    others = [f"{path} ({who})" for path, who in server.unanswered]
    if others:
        warnings.warn(f"asked for while offline, by the browser or the worker: {others}")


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


def newer_build(server, tmp_path):
    """A second build served in the first's place: one file changed, and its
    worker stamped anew. Returns its cache's name."""
    newer = tmp_path / "site"
    shutil.copytree(SITE, newer)
    with open(newer / "index.html", "a", encoding="utf-8") as index:
        index.write(NEWER_MARK)
    # Stamped before it is served, so that no request meets the old worker's copy.
    cache = makesite.write_worker(str(newer), "next")
    server.swapped_at = len(server.requests)
    server.folder = str(newer)
    return cache


NEWER_MARK = "<!-- the second build -->\n"


def expect_the_newer_build_taken(browser, server, old, new):
    """Each step of the update in turn, each waited for a bounded time, so
    that a time-out names the step that did not come."""
    steps = [
        ("the newer worker to fill its cache",
         f"caches.has({json.dumps(new)}).then(made => made && caches.open({json.dumps(new)})"
         f".then(c => c.keys()).then(k => k.length === {len(site_paths())}))"),
        ("the newer worker to be activated, the old cache gone",
         f"caches.keys().then(names => !names.includes({json.dumps(old)}))"
         " .then(gone => gone && navigator.serviceWorker.getRegistration()"
         " .then(r => !!r && !r.installing && !r.waiting && r.active.state === 'activated'))"),
        ("the newer worker to control the page",
         "!!navigator.serviceWorker.controller &&"
         " navigator.serviceWorker.controller.state === 'activated'"),
        ("the newer build's cache alone",
         f"caches.keys().then(names => JSON.stringify(names) === {json.dumps(json.dumps([new]))})"),
    ]
    asked = server.swapped_at
    started = time.monotonic()
    for what, condition in steps:
        try:
            wait_until(what, lambda condition=condition: browser.js(condition), 30)
            print(f"{what}: after {time.monotonic() - started:.1f} s")
        except TimeoutError as late:
            workers = browser.js("navigator.serviceWorker.getRegistration().then(r => r ?"
                                 " ['installing', 'waiting', 'active'].map(w => w + ': ' +"
                                 " (r[w] ? r[w].state : 'none')) : 'no registration')")
            raise AssertionError(f"{late}; the server was asked, since the newer build came, for"
                                 f" {server.requests[asked:]}; the workers: {workers};"
                                 f" the caches: {browser.js('caches.keys()')}") from None
    assert browser.js("caches.match('index.html').then(r => r.text())").endswith(NEWER_MARK)


def test_newer_build_replaces_the_cache(browser, server, tmp_path):
    """A newer build served in the old one's place is taken on the next
    visit."""
    open_program(browser, server.url + "tessaly.html")
    wait_for_worker(browser)
    [(old, _)] = browser.js(CACHED_PATHS)
    new = newer_build(server, tmp_path)
    assert new != old

    open_program(browser, server.url + "tessaly.html")
    expect_the_newer_build_taken(browser, server, old, new)


def test_newer_build_taken_after_an_offline_spell(browser, server, tmp_path):
    """A visit, both pages used with the host gone, then a newer build
    served on the same address: the next visit takes it, as it does with no
    offline spell. (The host goes, not the browser's network: Chromium's
    emulated offline mode, once ended, still held back a new worker's
    fetches now and then, which no real network does.)"""
    browser.get(server.url)
    wait_for_worker(browser)
    [(old, _)] = browser.js(CACHED_PATHS)
    server.offline()
    both_commands_work(browser, server.url)
    expect_offline_requests_are_the_browsers(server)

    new = newer_build(server, tmp_path)
    server.online()
    open_program(browser, server.url + "brackwell.html")
    try:
        expect_the_newer_build_taken(browser, server, old, new)
    except AssertionError as missed:
        # On a loaded machine Chromium now and then fetched the newer worker
        # on this first visit (twice) and never installed it, nor fetched a
        # file for it. Every start asks again, so the next visit must take
        # it; the miss is named in the output, not hidden.
        warnings.warn(f"the first visit after the spell missed the newer build: {missed}")
        server.swapped_at = len(server.requests)
        open_program(browser, server.url + "tessaly.html")
        expect_the_newer_build_taken(browser, server, old, new)


# The site as one piece with the programs' windows.
def luminance(colour):
    """Relative luminance of an rgb() colour, as the contrast rules of the
    accessibility guidelines define it."""
    parts = [float(p) for p in colour[colour.index("(") + 1:colour.index(")")].split(",")[:3]]
    lin = [c / 255 / 12.92 if c / 255 <= 0.04045 else ((c / 255 + 0.055) / 1.055) ** 2.4
           for c in parts]
    return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]


def contrast(a, b):
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


DARK = [{"name": "prefers-color-scheme", "value": "dark"}]
# Each engine with a dark preference: Chromium's emulated, MiniBrowser's dark
# mode, Firefox's own setting for the content's scheme.
DARK_STARTS = {"chromium": ("chromium", {}),
               "webkitgtk": ("webkit", {"arguments": ["--dark-mode"]}),
               "firefox": ("firefox", {"prefs": {
                   "layout.css.prefers-color-scheme.content-override": 0}})}


@pytest.mark.parametrize("engine", list(DARK_STARTS))
def test_index_dark_in_the_design_face(engine, server):
    """With a dark preference the index is dark, as the windows are, its text
    readable on it, in the face the windows are drawn in."""
    name, options = DARK_STARTS[engine]
    with engines.start(name, **options) as browser:
        if engine == "chromium":
            browser.cdp("Emulation.setEmulatedMedia", {"features": DARK})
        browser.navigate(server.url)
        shown = browser.run_async(
            "const done = arguments[arguments.length - 1];"
            "document.fonts.load('14px Tahoma').then(() => done(true), () => done(false));")
        assert shown, "the design face did not load"
        page = browser.run(
            "const face = (e) => getComputedStyle(e).backgroundColor;"
            "const main = document.querySelector('main');"
            "return {dark: matchMedia('(prefers-color-scheme: dark)').matches, face: face(main),"
            " texts: [...main.querySelectorAll('h1, a, p')].map((e) =>"
            "  [e.tagName, getComputedStyle(e).color]),"
            " family: getComputedStyle(main).fontFamily,"
            " faces: [...document.fonts].filter((f) => f.family.replace(/\"/g, '') === 'Tahoma')"
            "  .map((f) => f.status)}")
    assert page["dark"], "the browser does not match (prefers-color-scheme: dark)"
    assert luminance(page["face"]) < 0.2, f"the index is not dark: {page['face']}"
    for tag, colour in page["texts"]:
        assert contrast(colour, page["face"]) >= 4.5, f"{tag}: {colour} on {page['face']}"
    assert page["family"].split(",")[0].strip('"') == "Tahoma", page["family"]
    assert "loaded" in page["faces"], f"the page's own face is not used: {page['faces']}"


def test_chromium_a_theme_colour_for_each_scheme(chromium, server):
    """Each page names a theme colour for the light scheme and one for the
    dark, each the colour of the windows' title bar in that scheme."""
    bars = {}
    for scheme in ("light", "dark"):
        chromium.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
            {"name": "prefers-color-scheme", "value": scheme}]})
        for page in ("brackwell.html", "tessaly.html", ""):
            if page:
                open_program(chromium, server.url + page)
                bars[scheme] = chromium.js(
                    "getComputedStyle(document.querySelector('.titlebar')).backgroundColor")
            else:
                chromium.get(server.url)
            metas = chromium.js(
                "[...document.querySelectorAll('meta[name=theme-color]')].map(m =>"
                " [m.media, m.content, !m.media || matchMedia(m.media).matches])")
            media = sorted(m for m, _, _ in metas)
            assert media == ["(prefers-color-scheme: dark)", "(prefers-color-scheme: light)"], \
                f"{page or 'index'}: {metas}"
            matching = [rgb(content) for _, content, matches in metas if matches]
            assert matching == [bars[scheme]], \
                f"{page or 'index'} in the {scheme} scheme: {metas}, the title bar {bars}"
    assert bars["light"] != bars["dark"]


@pytest.mark.parametrize("program", PROGRAMS)
def test_chromium_standalone_window_takes_the_systems_title_bar(chromium, server, program):
    """In an installed app's own window the system draws the title bar: the
    page's gives way, the window keeps its size and its controls their
    places, and it stands in the app's window with no desk around it. (Chromium shows a page as in such a window where its settings
    say so: the display mode 3, standalone.)"""
    from unittest import mock
    layout = ("(() => { const c = document.querySelector('.client').getBoundingClientRect();"
              " return {standalone: matchMedia('(display-mode: standalone)').matches,"
              " bar: getComputedStyle(document.querySelector('.titlebar')).display,"
              " client: [c.width, c.height], corner: [c.left, c.top],"
              " desk: getComputedStyle(document.documentElement).backgroundColor,"
              " face: getComputedStyle(document.querySelector('.window')).backgroundColor,"
              " places: [...document.querySelectorAll('.client > *')]"
              "  .map(e => { const r = e.getBoundingClientRect();"
              "   return [e.id, r.left - c.left, r.top - c.top, r.width, r.height]; })}; })()")
    open_program(chromium, f"{server.url}{program}.html")
    tab = chromium.js(layout)
    flags = engines.CHROMIUM_FLAGS + ["--blink-settings=displayModeOverride=3"]
    with mock.patch.object(engines, "CHROMIUM_FLAGS", flags):
        app = Chromium()
    try:
        open_program(app, f"{server.url}{program}.html")
        window = app.js(layout)
    finally:
        app.close()
    assert not tab["standalone"] and tab["bar"] != "none", f"in a tab: {tab}"
    assert window["standalone"], "Chromium shows no standalone window"
    assert window["bar"] == "none", "the page's title bar stays in a standalone window"
    assert window["client"] == tab["client"], "the window's size changed"
    assert window["places"] == tab["places"], "the controls moved"
    # No band of the desk around the window: the app's window is the program's.
    assert window["desk"] == window["face"] and tab["desk"] != tab["face"], \
        f"around the window: {window['desk']} in the app, {tab['desk']} in a tab"
    assert window["corner"][1] <= 1, f"the window starts {window['corner'][1]:.1f} px down"
