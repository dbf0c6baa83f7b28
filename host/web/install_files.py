#!/usr/bin/env python3
"""Writes what makes the page installable and able to run offline, beside
it in the site folder: the web app manifest, its icons and the service
worker that keeps the site's files (its cache named after their contents,
so that a new build replaces the files a browser kept)."""

import argparse
import hashlib
import json
import math
import pathlib
import struct
import zlib

TITLE = "Chaos and catastrophe for a vibrated pendulum"
ICON_SIZES = (192, 512)
# Colours of the program's 16-colour palette.
BLUE, BLACK, WHITE, GREY, YELLOW, LIGHT_BLUE = (
    (0x55, 0x55, 0xFF), (0, 0, 0), (0xFF, 0xFF, 0xFF), (0xAA, 0xAA, 0xAA), (0xFF, 0xFF, 0x55),
    (0x55, 0xFF, 0xFF))
# The files the service worker keeps, as the page asks for them.
SITE_FILES = ["./", "index.html", "vibrated-pendulum.js", "vibrated-pendulum.wasm",
              "diagram-panel.js", "vibrated-pendulum-diagram.js", "vibrated-pendulum-diagram.wasm",
              "manifest.webmanifest"] + [f"icon-{size}.png" for size in ICON_SIZES]


def distance_to_segment(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def icon_colour(u, v):
    """The icon at (u, v), both from 0 to 1: the program's picture in small,
    the framed black field on blue with a rod, its bob and the bob's path."""
    if not (0.1 <= u <= 0.9 and 0.1 <= v <= 0.9):
        return BLUE
    if min(u - 0.1, 0.9 - u, v - 0.1, 0.9 - v) < 0.015:
        return WHITE
    pivot, bob = (0.5, 0.3), (0.5 + 0.32 * math.sin(0.6), 0.3 + 0.32 * math.cos(0.6))
    if math.hypot(u - bob[0], v - bob[1]) < 0.06:
        return YELLOW
    if distance_to_segment(u, v, *pivot, *bob) < 0.018:
        return GREY
    if math.hypot(u - pivot[0], v - pivot[1]) < 0.035:
        return LIGHT_BLUE
    # The bob's path: an arc below the pivot.
    swing = math.atan2(u - pivot[0], v - pivot[1])
    if abs(math.hypot(u - pivot[0], v - pivot[1]) - 0.32) < 0.008 and abs(swing) < 0.9:
        return YELLOW
    return BLACK


def png(size):
    rows = b"".join(b"\0" + bytes(c for x in range(size)
                                  for c in icon_colour((x + 0.5) / size, (y + 0.5) / size))
                    for y in range(size))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def manifest():
    return json.dumps({
        "name": TITLE,
        "short_name": "Pendulum",
        "description": "A damped pendulum whose pivot is shaken up and down: chaos and catastrophe.",
        "start_url": "index.html",
        "scope": "./",
        "display": "standalone",
        "background_color": "#111111",
        "theme_color": "#5555ff",
        "icons": [{"src": f"icon-{size}.png", "sizes": f"{size}x{size}", "type": "image/png",
                   "purpose": "any"} for size in ICON_SIZES],
    }, indent=2) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--service-worker", required=True, type=pathlib.Path)
    parser.add_argument("--site", required=True, type=pathlib.Path)
    args = parser.parse_args()

    (args.site / "manifest.webmanifest").write_text(manifest(), encoding="utf-8")
    for size in ICON_SIZES:
        (args.site / f"icon-{size}.png").write_bytes(png(size))
    version = hashlib.sha256()
    for name in SITE_FILES[1:]:
        version.update((args.site / name).read_bytes())
    worker = (args.service_worker.read_text(encoding="utf-8")
              .replace("@SITE_VERSION@", version.hexdigest()[:16])
              .replace("@SITE_FILES@", json.dumps(SITE_FILES)))
    (args.site / "service-worker.js").write_text(worker, encoding="utf-8")


if __name__ == "__main__":
    main()
