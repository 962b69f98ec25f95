"""The few WebDriver BiDi commands sent to Firefox, over its own WebSocket
(Firefox speaks BiDi itself; there is no driver in between), each answer
waited for a bounded time.

Values cross in BiDi's serialised form; `local` and `remote` convert the
plain ones (strings, numbers, booleans, null, arrays, objects) both ways.
"""

import json
import math
import time

import websocket

TIMEOUT = 120.0


class BidiError(RuntimeError):
    pass


def local(value):
    """A Python value as a BiDi local value."""
    if value is None:
        return {"type": "null"}
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        return {"type": "number", "value": value}
    if isinstance(value, str):
        return {"type": "string", "value": value}
    if isinstance(value, (list, tuple)):
        return {"type": "array", "value": [local(v) for v in value]}
    if isinstance(value, dict):
        return {"type": "object", "value": [[k, local(v)] for k, v in value.items()]}
    raise TypeError(f"cannot send {value!r}")


def remote(value):
    """A BiDi remote value as a Python value; a node becomes its shared id."""
    kind = value["type"]
    if kind in ("null", "undefined"):
        return None
    if kind == "number":
        number = value["value"]
        if isinstance(number, str):  # NaN, -0, Infinity
            return {"NaN": math.nan, "-0": 0, "Infinity": math.inf, "-Infinity": -math.inf}[number]
        return number
    if kind in ("string", "boolean"):
        return value["value"]
    if kind in ("array", "nodelist", "htmlcollection"):
        return [remote(v) for v in value.get("value", [])]
    if kind == "object":
        return {k: remote(v) for k, v in value.get("value", [])}
    if kind == "node":
        return {"sharedId": value["sharedId"]}
    return None


class Bidi:
    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=TIMEOUT, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def close(self):
        self.socket.close()

    def send(self, method, params=None, timeout=TIMEOUT):
        """Sends a command and returns its result, waiting at most `timeout`
        seconds for it (TimeoutError); events that arrive meanwhile are kept
        in `events`."""
        self.next_id += 1
        ident = self.next_id
        self.socket.send(json.dumps({"id": ident, "method": method, "params": params or {}}))
        deadline = time.monotonic() + timeout
        while True:
            self.socket.settimeout(max(deadline - time.monotonic(), 0.01))
            try:
                message = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                raise TimeoutError(f"{method}: no answer in {timeout} s") from None
            if message.get("type") == "event":
                self.events.append(message)
            elif message.get("id") == ident:
                if message.get("type") == "error":
                    raise BidiError(f"{method}: {message.get('error')}: {message.get('message')}")
                return message["result"]

    def take_events(self, method):
        taken = [e["params"] for e in self.events if e["method"] == method]
        self.events = [e for e in self.events if e["method"] != method]
        return taken
