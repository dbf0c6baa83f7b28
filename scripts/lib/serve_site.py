#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1, on the first free port from 8000, until
interrupted; prints the address of its index.html."""

import functools
import http
import http.server
import sys

# Chromium takes addresses of up to 2 MB, and the page takes a script in its
# address: the server must read a request line that long, where Python's
# own stops at 64 KiB.
LONGEST_REQUEST_LINE = 2 * 1024 * 1024 + 4096


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def handle_one_request(self):
        self.raw_requestline = self.rfile.readline(LONGEST_REQUEST_LINE + 1)
        if len(self.raw_requestline) > LONGEST_REQUEST_LINE:
            self.requestline = self.request_version = self.command = ""
            self.send_error(http.HTTPStatus.REQUEST_URI_TOO_LONG)
            return
        if not self.raw_requestline:
            self.close_connection = True
            return
        if not self.parse_request():
            return
        method = getattr(self, "do_" + self.command, None)
        if method is None:
            self.send_error(http.HTTPStatus.NOT_IMPLEMENTED, f"Unsupported method ({self.command!r})")
            return
        method()
        self.wfile.flush()


def main():
    folder = sys.argv[1]
    handler = functools.partial(Handler, directory=folder)
    for port in range(8000, 8100):
        try:
            server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
            break
        except OSError:
            continue
    else:
        sys.exit("serve_site: no free port from 8000 to 8099 on 127.0.0.1")
    print(f"The page: http://127.0.0.1:{port}/index.html  (Ctrl+C stops the server)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()


if __name__ == "__main__":
    main()
