#!/usr/bin/python3
"""Runs the README's trace-plotting snippet on a trajectory the program
wrote, with matplotlib's Agg backend (no display), and checks that it writes
a PNG.

usage: readme_trace_plot.py PROGRAM README

Exit status 0 when it does, 1 when it does not, 77 (skipped) when
matplotlib is not installed.
"""
import os
import re
import subprocess
import sys
import tempfile

SKIP = 77
MARKER = "<!-- trace plot: tests run this snippet -->"


def snippet(readme):
    with open(readme, encoding="utf-8") as file:
        text = file.read()
    found = re.search(re.escape(MARKER) + r"\s*```python\n(.*?)```", text, re.S)
    if not found:
        sys.exit("no trace-plotting snippet after %r in %s" % (MARKER, readme))
    return found.group(1)


def main():
    program, readme = sys.argv[1], sys.argv[2]
    try:
        import matplotlib  # noqa: F401
    except ImportError:
        print("matplotlib is missing (install python3-matplotlib): skipped")
        return SKIP
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "script.txt"), "w") as script:
            script.write("key x y\nwait 2\n" + "key a\nwait 1\n" * 20 + "wait 600\nclose\n")
        subprocess.run([program, "--headless", "script.txt", "--trace", "trace.csv"],
                       cwd=folder, check=True, stdout=subprocess.DEVNULL)
        environment = dict(os.environ, MPLBACKEND="Agg", MPLCONFIGDIR=folder)
        subprocess.run([sys.executable, "-c", snippet(readme)], cwd=folder, env=environment,
                       check=True)
        with open(os.path.join(folder, "trace.png"), "rb") as png:
            header = png.read(8)
            size = len(header) + len(png.read())
        if header != b"\x89PNG\r\n\x1a\n" or size < 10000:
            print("trace.png is not a plot: %d bytes starting %r" % (size, header))
            return 1
    print("the snippet wrote a %d-byte PNG" % size)
    return 0


if __name__ == "__main__":
    sys.exit(main())
