"""Firefox driven through WebDriver BiDi, which it speaks itself
(--remote-debugging-port), over one WebSocket: commands and their answers,
with a bound on every wait. Only what the start-up bench needs: open a
page, read a value from it.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import websocket

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(here)), "tests", "web"))
from webdriver import free_port  # noqa: E402

from devtools import WAIT, Unsettled  # noqa: E402

# A fresh profile that asks nothing at start and stays off the network.
PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "browser.sessionstore.resume_from_crash": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "app.normandy.enabled": False,
    "messaging-system.rsexperimentloader.enabled": False,
    "services.settings.server": "http://127.0.0.1:1/",
}


class Firefox:
    def __init__(self, arguments=()):
        self.profile = tempfile.mkdtemp(prefix="startup-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as prefs:
            for name, value in PREFERENCES.items():
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        port = free_port()
        self.process = subprocess.Popen(
            ["/usr/bin/firefox-esr", "--no-remote", "--profile", self.profile,
             "--remote-debugging-port", str(port), *arguments, "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._next = 0
        self.socket = None
        try:
            self.socket = self._connect(f"ws://127.0.0.1:{port}/session")
            self.call("session.new", {"capabilities": {}})
            self.context = self.call("browsingContext.getTree", {})["contexts"][0]["context"]
        except BaseException:
            self.close()
            raise

    def _connect(self, url):
        deadline = time.monotonic() + WAIT
        while True:
            try:
                # No Origin: the browser takes connections only from clients
                # that are no page.
                return websocket.create_connection(url, timeout=WAIT, suppress_origin=True)
            except (OSError, websocket.WebSocketException):
                if time.monotonic() > deadline or self.process.poll() is not None:
                    raise Unsettled(f"Firefox took no connection in {WAIT} s") from None
                time.sleep(0.1)

    def call(self, method, params, timeout=WAIT):
        """Sends a command and waits at most `timeout` seconds for its
        answer; events in between are dropped."""
        self._next += 1
        self.socket.send(json.dumps({"id": self._next, "method": method, "params": params}))
        deadline = time.monotonic() + timeout
        while True:
            self.socket.settimeout(max(deadline - time.monotonic(), 0.01))
            try:
                message = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                raise Unsettled(f"no answer to {method} in {timeout} s") from None
            if message.get("id") != self._next:
                continue
            if message.get("type") == "error":
                raise RuntimeError(f"{method}: {message.get('error')}: {message.get('message')}")
            return message["result"]

    def navigate(self, url, wait="complete"):
        self.call("browsingContext.navigate", {"context": self.context, "url": url, "wait": wait})

    def evaluate(self, expression):
        result = self.call("script.evaluate", {
            "expression": expression, "target": {"context": self.context},
            "awaitPromise": False})
        if result.get("type") != "success":
            raise RuntimeError(f"{expression}: {result}")
        return result["result"].get("value")

    def close(self):
        if self.socket:
            try:
                self.call("browser.close", {}, timeout=10)
            except (Unsettled, RuntimeError, OSError, websocket.WebSocketException):
                pass
            self.socket.close()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
