"""A headless Chromium driven straight through the DevTools protocol over
its pipe (--remote-debugging-pipe): commands, their answers and the events,
with no WebDriver between, so that a trace of a page's start-up can be taken
from the browser itself.
"""

import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(here)), "tests", "web"))
from engines import CHROMIUM_FLAGS  # noqa: E402

# The longest any answer or event is waited for: a page of ours loads in well
# under a second, so one that has not come by then never will.
WAIT = 30


class Unsettled(Exception):
    """A wait that ran out: what was waited for, and for how long."""


class Chromium:
    def __init__(self, width=800, height=600):
        self.profile = tempfile.mkdtemp(prefix="startup-")
        to_browser, self._commands = os.pipe()
        self._answers, from_browser = os.pipe()

        def pipes():  # the browser reads on 3 and writes on 4
            reads, writes = os.dup(to_browser), os.dup(from_browser)
            os.dup2(reads, 3)
            os.dup2(writes, 4)

        self.process = subprocess.Popen(
            ["/usr/bin/chromium"] + CHROMIUM_FLAGS
            + ["--remote-debugging-pipe", f"--user-data-dir={self.profile}",
               f"--window-size={width},{height}", "about:blank"],
            pass_fds=(3, 4), preexec_fn=pipes,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser)
        os.close(from_browser)
        self._buffer = b""
        self._next = 0
        self.events = []
        try:
            self._attach()
        except BaseException:
            self.close()
            raise

    def _attach(self):
        page = next(t for t in self.call("Target.getTargets")["targetInfos"]
                    if t["type"] == "page")
        self.session = self.call("Target.attachToTarget",
                                 {"targetId": page["targetId"], "flatten": True})["sessionId"]

    def _message(self, deadline):
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self._answers], [], [], left)[0]:
                raise TimeoutError
            data = os.read(self._answers, 1 << 20)
            if not data:
                raise EOFError("Chromium closed its pipe")
            self._buffer += data
        message, _, self._buffer = self._buffer.partition(b"\0")
        return json.loads(message.decode("utf-8"))

    def send(self, method, params=None, session=None):
        self._next += 1
        message = {"id": self._next, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._commands, json.dumps(message).encode("utf-8") + b"\0")
        return self._next

    def call(self, method, params=None, session=None, timeout=WAIT):
        """Sends a command and waits for its answer, at most `timeout`
        seconds; events that come before it are kept in `events`."""
        wanted = self.send(method, params, session)
        deadline = time.monotonic() + timeout
        while True:
            try:
                message = self._message(deadline)
            except TimeoutError:
                raise Unsettled(f"no answer to {method} in {timeout} s") from None
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def wait_event(self, *methods, timeout=WAIT):
        """The first event of one of `methods`, kept or still to come
        within `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while True:
            for at, event in enumerate(self.events):
                if event["method"] in methods:
                    return self.events.pop(at)
            try:
                message = self._message(deadline)
            except TimeoutError:
                raise Unsettled(f"no {' or '.join(methods)} in {timeout} s") from None
            if "method" in message:
                self.events.append(message)

    def close(self):
        try:
            self.send("Browser.close")
            self.process.wait(10)
        except (OSError, ValueError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()
        os.close(self._answers)
        os.close(self._commands)
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def trace(self, categories, action, session=None):
        """The trace events recorded while `action` runs."""
        self.call("Tracing.start", {"traceConfig": {"includedCategories": categories},
                                    "transferMode": "ReportEvents"}, session)
        action()
        self.call("Tracing.end", session=session)
        events = []
        while True:
            message = self.wait_event("Tracing.dataCollected", "Tracing.tracingComplete")
            if message["method"] == "Tracing.tracingComplete":
                return events
            events += message["params"]["value"]
