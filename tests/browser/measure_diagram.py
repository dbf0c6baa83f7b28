#!/usr/bin/env python3
"""Hand-run figures of the page's bifurcation diagram (not a test): the
README's 200-column diagram drawn in the page on 1, 2, 4 and 8 workers,
beside the native --sweep on as many threads, each picture checked against
the native one byte for byte; and what the diagram's workers add to what the
page transfers, compressed.

usage: /usr/bin/python3 tests/browser/measure_diagram.py NATIVE_PROGRAM SITE [WORKERS...]
       NATIVE_PROGRAM: an optimised build (build/release/vibrated-pendulum)
       SITE: build/web/site
       WORKERS: the worker counts to measure (1 2 4 8 unless given)
"""

import base64
import gzip
import os
import pathlib
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import page_test  # noqa: E402
from page_test import By  # noqa: E402

# The README's diagram: --sweep 0:0.55:200 --size 640x480.
README_DIAGRAM = {"from": "0", "to": "0.55", "columns": "200", "size": "640x480"}
PAGE_FILES = ["index.html", "vibrated-pendulum.js", "vibrated-pendulum.wasm"]
# What the diagram brings when its form is opened and a diagram asked for.
DIAGRAM_FILES = ["diagram-panel.js", "vibrated-pendulum-diagram.js", "vibrated-pendulum-diagram.wasm"]


def compressed_size(site, names):
    return sum(len(gzip.compress((site / name).read_bytes(), compresslevel=9)) for name in names)


def native_seconds(program, threads):
    with tempfile.TemporaryDirectory() as folder:
        started = time.monotonic()
        subprocess.run([program, *page_test.native_sweep_arguments(README_DIAGRAM), "--threads", str(threads),
                        "--out", "d.png"], cwd=folder, check=True, capture_output=True)
        seconds = time.monotonic() - started
        return seconds, (pathlib.Path(folder) / "d.png").read_bytes()


def page_seconds(page, workers, native_png):
    page.driver.execute_script("window.vibratedPendulum.drawDiagram(arguments[0])", workers)
    diagram = page_test.diagram_ends(page, f"the diagram on {workers} workers", timeout=3600)
    page_test.check(diagram["state"] == "done", f"the diagram ended {diagram['state']}: {diagram['status']}")
    page_test.check(diagram["workers"] == workers, f"the diagram ran on {diagram['workers']} workers")
    page_test.check(base64.b64decode(diagram["png"]) == native_png, "the page's PNG differs from the native one")
    return diagram["seconds"]


def main():
    program, site_folder = str(pathlib.Path(sys.argv[1]).resolve()), pathlib.Path(sys.argv[2])
    counts = [int(count) for count in sys.argv[3:]] or [1, 2, 4, 8]
    page_kb = compressed_size(site_folder, PAGE_FILES) / 1000
    diagram_kb = compressed_size(site_folder, DIAGRAM_FILES) / 1000
    print(f"transferred, gzip -9: the page {page_kb:.1f} KB; the diagram's script and workers add "
          f"{diagram_kb:.1f} KB")
    site = page_test.Site(site_folder)
    page = page_test.Page(site.url + "index.html")
    try:
        page.driver.set_script_timeout(3600)
        page.driver.find_element(By.CSS_SELECTOR, "#diagram summary").click()
        cores = page.driver.execute_script("return navigator.hardwareConcurrency")
        # The form filled in, but not yet sent: drawDiagram sends it.
        form = page.driver.find_element(By.ID, "diagram-form")
        for name, value in README_DIAGRAM.items():
            field = form.find_element(By.NAME, name)
            field.clear()
            field.send_keys(value)
        print(f"the README's diagram (--sweep 0:0.55:200 --size 640x480), the browser seeing {cores} cores:")
        for count in counts:
            native, png = native_seconds(program, count)
            seconds = page_seconds(page, count, png)
            print(f"  {count} workers: {seconds:.1f} s in the page, {native:.1f} s natively on {count} threads"
                  f" ({seconds / native:.1f}x); the same PNG bytes; the machine's load "
                  f"{os.getloadavg()[0]:.1f}")
    finally:
        page.quit()
        site.stop()


if __name__ == "__main__":
    main()
