#!/usr/bin/python3
"""Runs the experiments of docs/lessons.md as the document gives them and
checks that each makes the very picture the document shows.

usage: lessons_test.py PROGRAM SOURCE_TREE NAME    check one experiment's picture
       lessons_test.py PROGRAM SOURCE_TREE --write  make every picture again

An experiment is the command a teacher types, `vibrated-pendulum OPTIONS`
in a code block, and the key script that takes its picture: the document
names both in the line `vibrated-pendulum OPTIONS --headless
docs/lessons/NAME.txt` (with no window, so without the window's --phase),
and shows lessons/NAME.png, which the script writes.
Exit status 0 when the picture is the program's, 1 when it is not.
"""
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

PICTURE_COMMAND = re.compile(r"`vibrated-pendulum ([^`]*?) --headless docs/lessons/(\w+)\.txt`")
# What the window shows beside the picture; a headless run has no window.
WINDOW_ONLY = ["--phase"]
PAGE_LINK = re.compile(r"\]\(vibrated-pendulum\.html\?([^)\s]*)\)")


def page_link_options(query):
    """The command line's options that a page link's address gives: phase=1
    is the window's --phase."""
    options = []
    for name, value in urllib.parse.parse_qsl(query, keep_blank_values=True):
        if name == "phase" and value == "1":
            options.append("--phase")
        elif name != "caption":
            options += ["--" + name, value]
    return options


def check_page_links(document, set_ups):
    """Each set-up command has a link that opens the page set up the same way."""
    links = [page_link_options(query) for query in PAGE_LINK.findall(document)]
    for set_up in set_ups:
        if set_up not in links:
            sys.exit(f"no page link sets up `vibrated-pendulum {shlex.join(set_up)}`")


def experiments(document):
    """NAME -> OPTIONS for every experiment the document shows, after
    checking that it also shows the set-up command and the picture."""
    set_ups = [line.split()[1:] for line in document.splitlines()
               if line.startswith("vibrated-pendulum ")]
    check_page_links(document, set_ups)
    found = {}
    for options, name in PICTURE_COMMAND.findall(document):
        if not any([word for word in set_up if word not in WINDOW_ONLY] == shlex.split(options)
                   for set_up in set_ups):
            sys.exit(f"{name}: no code block sets up `vibrated-pendulum {options}`")
        if f'<img src="lessons/{name}.png"' not in document:
            sys.exit(f"{name}: the document does not show lessons/{name}.png")
        found[name] = options
    return found


def make_picture(program, tree, name, options, folder):
    script = os.path.join(tree, "docs", "lessons", name + ".txt")
    command = [program, *shlex.split(options), "--headless", script]
    run = subprocess.run(command, cwd=folder, capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        sys.exit(f"{name}: {shlex.join(command)} ended with status {run.returncode}: {run.stderr}")
    return os.path.join(folder, name + ".png")


def main():
    program, tree, which = sys.argv[1], sys.argv[2], sys.argv[3]
    with open(os.path.join(tree, "docs", "lessons.md"), encoding="utf-8") as file:
        lessons = experiments(file.read())
    names = sorted(lessons) if which == "--write" else [which]
    for name in names:
        if name not in lessons:
            sys.exit(f"docs/lessons.md has no experiment {name}")
        shown = os.path.join(tree, "docs", "lessons", name + ".png")
        with tempfile.TemporaryDirectory() as folder:
            made = make_picture(program, tree, name, lessons[name], folder)
            if which == "--write":
                shutil.copyfile(made, shown)
                print(f"wrote {shown}")
                continue
            with open(made, "rb") as new, open(shown, "rb") as old:
                if new.read() != old.read():
                    print(f"{name}: the program's picture differs from {shown}; if the change is"
                          " meant, make the pictures again (the lesson_pictures target)")
                    return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
