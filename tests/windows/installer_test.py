#!/usr/bin/env python3
"""The Windows installer under wine, in a wine prefix of its own made afresh:
a silent install puts the program under %LOCALAPPDATA%\\Programs with a
Start-menu entry and an entry among the installed apps; the installed
program (the one the Start menu starts) draws the same picture as this
machine's; the silent uninstall leaves nothing of it behind.

    installer_test.py SETUP.EXE NATIVE_PROGRAM SCRATCH_FOLDER

Exits 77 (skipped) where there is no installer yet.
"""
import glob
import os
import shutil
import subprocess
import sys
import time

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\vibrated-pendulum"
SCRIPT = "key x y\nwait 300\nkey a a a\nwait 300\nscreenshot shot.png\nkey e\nwait 1\nkey q q q\n"
# wine with the same address-space layout at every start (see
# cmake/mingw-w64-x86_64.cmake: a randomized one makes a start fail now and then).
WINE = ["setarch", "x86_64", "-R", "wine"]
INSTALLED = ["LICENSE.txt", "README.txt", "licenses", "uninstall.exe", "vibrated-pendulum-window.exe",
             "vibrated-pendulum.exe"]


def main():
    setup, native, scratch = (os.path.abspath(path) for path in sys.argv[1:4])
    if not os.path.exists(setup):
        print(f"no installer at {setup}: run scripts/package windows first")
        return 77
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    env = dict(os.environ, WINEDEBUG="-all", WINEPREFIX=os.path.join(scratch, "wine"))

    def wine(*args, check=True):
        return subprocess.run([*WINE, *args], env=env, check=check, capture_output=True, text=True,
                              timeout=120)

    try:
        wine(setup, "/S")
        users = os.path.join(env["WINEPREFIX"], "drive_c", "users")
        folder = only(glob.glob(os.path.join(users, "*", "AppData", "Local", "Programs",
                                             "vibrated-pendulum")))
        link = only(glob.glob(os.path.join(users, "*", "AppData", "Roaming", "Microsoft", "Windows",
                                           "Start Menu", "Programs", "Vibrated pendulum.lnk")))
        check(sorted(os.listdir(folder)) == INSTALLED, f"installed: {sorted(os.listdir(folder))}")
        check(wine("reg", "query", UNINSTALL_KEY, check=False).returncode == 0,
              "no entry among the installed apps")

        for program, where in ((native, "native"), (os.path.join(folder, "vibrated-pendulum-window.exe"),
                                                    "installed")):
            run_folder = os.path.join(scratch, where)
            os.makedirs(run_folder)
            with open(os.path.join(run_folder, "script.txt"), "w") as script:
                script.write(SCRIPT)
            command = [*WINE, program] if where == "installed" else [program]
            result = subprocess.run(command + ["--headless", "script.txt"], cwd=run_folder, env=env,
                                    capture_output=True, timeout=120)
            check(result.returncode == 0, f"{where} run: status {result.returncode} {result.stderr!r}")
        with open(os.path.join(scratch, "native", "shot.png"), "rb") as a, \
                open(os.path.join(scratch, "installed", "shot.png"), "rb") as b:
            check(a.read() == b.read(), "the installed program drew another picture")

        wine(os.path.join(folder, "uninstall.exe"), "/S")
        # The uninstaller runs on from a copy of itself in the temporary folder.
        deadline = time.monotonic() + 60
        while os.path.exists(folder) and time.monotonic() < deadline:
            time.sleep(0.1)
        check(not os.path.exists(folder), f"left behind: {os.listdir(folder) if os.path.exists(folder) else ''}")
        check(not os.path.exists(link), "the Start-menu entry is left behind")
        check(wine("reg", "query", UNINSTALL_KEY, check=False).returncode != 0,
              "the entry among the installed apps is left behind")
    finally:
        subprocess.run(["wineserver", "-k"], env=env, capture_output=True)
    print("installed, drew the same picture, uninstalled without a trace")
    return 0


def only(paths):
    check(len(paths) == 1, f"expected one, found {paths}")
    return paths[0]


def check(condition, message):
    if not condition:
        raise SystemExit(message)


if __name__ == "__main__":
    sys.exit(main())
