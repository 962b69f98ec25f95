"""The page tests' options and their one browser per run (see test_pages.py)."""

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


@pytest.fixture(scope="session")
def browser(request):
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
    try:
        with engines.start(engine, **options) as started:
            started.server = server
            started.font = config.getoption("font")
            yield started
    finally:
        if server:
            server.close()
