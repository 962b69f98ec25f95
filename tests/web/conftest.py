"""The page tests' options, their rows' data, and their one browser per run
(see test_pages.py): a session's browser, which a crash or a hang of the
engine replaces, and the rule that such a crash costs the row it happened
in one more run in a fresh browser, not the suite."""

import collections
import fnmatch
import json
import os
import sys

import pytest
from _pytest.runner import runtestprotocol

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engines  # noqa: E402
import pagecases  # noqa: E402
from pagecases import Failed  # noqa: E402
import pageserver  # noqa: E402

# Suites whose browser must show every request its pages make.
LOGGED = {"network"}


def pytest_addoption(parser):
    parser.addoption("--pages", required=True, help="the build folder of the pages")
    parser.addoption("--cases", required=True, help="the shared cases, as JSON")
    parser.addoption("--font", required=True, help="the face the pages embed a cut of")
    parser.addoption("--engine", choices=engines.ENGINES, default="chromium")
    parser.addoption("--suite", action="append", required=True)


def pytest_configure(config):
    # The rows' data, read before the tests are collected: they are
    # parametrized over its rows.
    with open(config.getoption("cases"), encoding="utf-8") as data:
        pagecases.CASES.update(json.load(data))
    config.addinivalue_line("markers", "suite(name): the suite (CTest test) the row runs in")


# Rows that fail for want of a mend of the pages, or where an engine or its
# automation falls short, per engine: (engine, pattern of test ids, reason).
# Each is a strict xfail, so that the row passing is noticed too.
PENDING = [
    ("webkit", "test_a_screen_reader_hears_the_results_politely*",
     "WebKitGTK tells AT-SPI of no change to a static text, a live region's included (no "
     "text-changed or children-changed event, though its tree then holds the new text)"),
]


def suite_of(item):
    marker = item.get_closest_marker("suite")
    return marker.args[0] if marker else None


def pytest_collection_modifyitems(config, items):
    """Only the rows of the suites asked for run; the pending ones are
    marked for the engine."""
    suites = set(config.getoption("suite"))
    engine = config.getoption("engine")
    kept, left = [], []
    for item in items:
        (kept if suite_of(item) in suites else left).append(item)
        for e, pattern, reason in PENDING:
            if e in (engine, "*") and fnmatch.fnmatchcase(item.name, pattern):
                item.add_marker(pytest.mark.xfail(reason=reason, strict=True))
    if left:
        config.hook.pytest_deselected(items=left)
        items[:] = kept


# A crash or hang of the engine in a row: why it was taken for one, what the
# engine printed, and whether the row made it on purpose.
Crash = collections.namedtuple("Crash", "row why words deliberate")


class Session:
    """The one browser of a run, which a crash or a hang replaces: `restart`
    ends it and starts a fresh one with the same options. Every crash is
    kept, to be reported when the suite ends, retried or not."""

    def __init__(self, engine, options, server, font):
        self.engine, self.options, self.server, self.font = engine, options, server, font
        self.crashes = []
        # Set by a row that is about to crash the engine itself.
        self.deliberate = False
        self.browser = self._start()

    def _start(self):
        started = engines.start(self.engine, **self.options)
        started.server = self.server
        started.font = self.font
        return started

    def ident(self, item):
        return f"{self.engine}:{suite_of(item)}/{item.name}"

    def guard(self, item, action):
        """Runs a row's part (opening its page, its body). A failure in which
        the engine ended is noted on the row, which then runs once more."""
        browser = self.browser
        try:
            return action()
        except NotImplementedError as missing:
            pytest.skip(str(missing))
        except Exception as failure:
            why = browser.ended()
            if not why:
                if isinstance(failure, engines.WebDriverException) and browser.last_words():
                    raise Failed(f"{failure.msg}\nthe engine's last words:\n"
                                 f"{browser.last_words()}") from failure
                raise
            ident = self.ident(item)
            words = browser.last_words()
            self.crashes.append(Crash(ident, why, words, self.deliberate))
            item.engine_ended = f"{ident}: the engine ended ({why}); its last words:\n{words}"
            if getattr(item, "attempt", 1) == 2:
                raise Failed(f"the engine ended in this row twice: {why}\n"
                             f"its last words:\n{words}") from failure
            raise

    def restart(self):
        self.browser.kill()
        self.browser.close()
        self.browser = self._start()

    def close(self):
        self.browser.close()


@pytest.fixture(scope="session")
def session(request):
    """The engine's browser for the run (a crash replaces it)."""
    config = request.config
    engine = config.getoption("engine")
    logged = bool(LOGGED & set(config.getoption("suite")))
    server = None
    options = {}
    if engine == "firefox" and "platform" in config.getoption("suite"):
        options["accessible"] = True
    if engine == "webkit":
        options["narrow_chrome"] = True  # the phone rows' width
    if logged and engine == "chromium":
        options["performance_log"] = True
    elif logged:
        server = pageserver.Server(config.getoption("pages"))
        if engine == "firefox":
            options["network_log"] = True
        else:
            options["proxy"] = server.address
    opened = None
    try:
        opened = Session(engine, options, server, config.getoption("font"))
        config.page_session = opened
        yield opened
    finally:
        if opened:
            opened.close()
        if server:
            server.close()


@pytest.fixture
def browser(session):
    """The session's browser as the row starts: a fresh one after a crash."""
    session.browser.mark()
    session.deliberate = False
    return session.browser


@pytest.fixture(scope="session")
def pages(request):
    return request.config.getoption("pages")


@pytest.hookimpl(tryfirst=True)
def pytest_pyfunc_call(pyfuncitem):
    session = getattr(pyfuncitem.config, "page_session", None)
    if session is None or "session" not in pyfuncitem.fixturenames:
        return None
    args = {name: pyfuncitem.funcargs[name] for name in pyfuncitem._fixtureinfo.argnames}
    session.guard(pyfuncitem, lambda: pyfuncitem.obj(**args))
    return True


@pytest.hookimpl(tryfirst=True)
def pytest_runtest_protocol(item, nextitem):
    """Runs the row. If the engine crashed or hangs in it (its page process
    or the browser ended, or no script runs), the row is told so with the
    engine's last words, the browser is replaced by a fresh one, and the
    row runs once more: a crash costs that row a retry, not the suite. A
    second crash fails it."""
    item.ihook.pytest_runtest_logstart(nodeid=item.nodeid, location=item.location)
    item.attempt = 1
    # The first run takes down the row's own fixtures alone, keeping the
    # session's up for a second run or the next row.
    reports = runtestprotocol(item, nextitem=item.parent, log=False)
    if getattr(item, "engine_ended", None):
        print(item.engine_ended, file=sys.stderr)
        session = item.config.page_session
        session.restart()
        print(f"{session.ident(item)}: running it once more in a fresh browser", file=sys.stderr)
        item.attempt = 2
        item.engine_ended = None
        reports = runtestprotocol(item, nextitem=nextitem, log=False)
        if getattr(item, "engine_ended", None) and nextitem is not None:
            print(item.engine_ended, file=sys.stderr)
            session.restart()  # for the rows after it
    else:
        # Down to what the next row needs (at the end, all).
        item.session._setupstate.teardown_exact(nextitem)
    for report in reports:
        item.ihook.pytest_runtest_logreport(report=report)
    item.ihook.pytest_runtest_logfinish(nodeid=item.nodeid, location=item.location)
    return True


def pytest_terminal_summary(terminalreporter, config):
    """Every crash of the engine, also those a retry made good, so that
    none is hidden; with CRASH_LOG set they are also added to that file,
    which tools/test prints at the end of its run."""
    opened = getattr(config, "page_session", None)
    if not opened or not opened.crashes:
        return
    lines = [f"{row}: {why.splitlines()[0]}" + (" (on purpose)" if deliberate else "")
             + "".join(f"\n    {line}" for line in words.splitlines())
             for row, why, words, deliberate in opened.crashes]
    terminalreporter.section(f"{opened.engine}: {len(lines)} crash(es) of the engine")
    for line in lines:
        terminalreporter.write_line(line)
    log = os.environ.get("CRASH_LOG")
    if log:
        with open(log, "a", encoding="utf-8") as out:
            out.write("".join(f"{opened.engine} {line}\n" for line in lines))
