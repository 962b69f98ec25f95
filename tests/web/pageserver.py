"""A local web server for the pages that keeps the path of every request
it is sent, its own pages' and any other's: the browser is pointed at it as
its proxy too, so a request for anywhere reaches it and is counted."""

import http.server
import os
import threading


class Server:
    def __init__(self, folder):
        seen = self.seen = []
        lock = self.lock = threading.Lock()
        root = os.path.abspath(folder)
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=root, **kwargs)

            def log_message(self, *_):
                pass

            def note(self):
                # A browser that sends even its loopback requests through
                # the proxy names the server's own origin in front.
                own = f"http://{server.address}"
                if self.path.startswith(own + "/"):
                    self.path = self.path[len(own):]
                with lock:
                    seen.append(self.path)

            def do_GET(self):
                self.note()
                if self.path.startswith("/"):
                    super().do_GET()
                else:
                    self.send_error(403)

            def do_CONNECT(self):
                self.note()
                self.send_error(403)

            def do_POST(self):
                self.note()
                self.send_error(403)

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.address = f"127.0.0.1:{self.httpd.server_address[1]}"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path):
        return f"http://{self.address}/{path}"

    def take(self):
        """The requests since the last call."""
        with self.lock:
            taken = list(self.seen)
            self.seen.clear()
        return taken

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()
