#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1, on the first free port from 8000, until
interrupted; prints the address of its index.html."""

import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}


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
