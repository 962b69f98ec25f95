"""The page tests' options and their one browser per run (see test_pages.py)."""

import collections
import os
import sys

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engines  # noqa: E402
import pageserver  # noqa: E402

# Suites whose browser must show every request its pages make.
LOGGED = {"network"}


def pytest_addoption(parser):
    parser.addoption("--pages", required=True, help="the build folder of the pages")
    parser.addoption("--cases", required=True, help="the shared cases, as JSON")
    parser.addoption("--font", required=True, help="the face the pages embed a cut of")
    parser.addoption("--engine", choices=engines.ENGINES, default="chromium")
    parser.addoption("--suite", action="append", required=True)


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

    def note_crash(self, row, why, words):
        self.crashes.append(Crash(row, why, words, self.deliberate))

    def restart(self):
        self.browser.kill()
        self.browser.close()
        self.browser = self._start()

    def close(self):
        self.browser.close()


@pytest.fixture(scope="session")
def session(request):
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
