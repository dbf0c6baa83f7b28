#!/usr/bin/env python3
"""Runs the program's web page in real headless Chromium through Selenium.

usage: page_test.py PROGRAM SITE CASE
       PROGRAM: the native program, whose headless runs give the pictures to match
       SITE: the built site folder (index.html, vibrated-pendulum.html, .js, .wasm)
       CASE: one of CASES below
The readme_picture case makes the README's picture of the page, docs/page.png.

The site is served from 127.0.0.1 on a free port; the self-contained page is
also opened straight from its file. Keys go in as real key events through
the driver, button presses as real clicks; only a key that must come within
a moment the program takes is dispatched from inside the page. Each step waits for what the page
shows up to a deadline; the few set times are spans watched for something
that must not happen, or measured. Exits 77 (a skipped test for CTest) only
when Chromium, its driver or Selenium is not installed.
"""

import base64
import functools
import http.server
import io
import os
import pathlib
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts" / "lib"))
import serve_site  # noqa: E402  (the page's own server, found beside the scripts)
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
import lessons_test  # noqa: E402  (the lessons' experiments and their page links)

SOURCE_TREE = pathlib.Path(__file__).resolve().parents[2]

SKIP = 77
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
WIDTH, HEIGHT = 640, 350
CLOSING_SCREENS = ["This software was designed to", "A slightly more technical account",
                   "Kept running on today's desktops"]

try:
    from PIL import Image
    from selenium import webdriver
    from selenium.common.exceptions import WebDriverException
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
except ImportError as missing:
    print(f"SKIP: {missing.name} is not installed for {sys.executable} "
          "(scripts/test installs python3-selenium and python3-pil)")
    sys.exit(SKIP)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# The page's pace.
FRAMES_PER_SECOND = 60


def wait_for(what, condition, timeout=20):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.05)


class QuietHandler(serve_site.Handler):
    def log_message(self, *args):
        pass


class Site:
    """The site folder served on the loopback address."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=str(folder))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


class Page:
    """One headless Chromium showing the page."""

    def __init__(self, url, downloads=None, picture=True):
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ("--headless=new", "--no-sandbox", "--window-size=1024,900",
                         "--disable-gpu", "--disable-dev-shm-usage"):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        if downloads is not None:
            options.add_experimental_option("prefs", {"download.default_directory": str(downloads),
                                                      "download.prompt_for_download": False})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        if downloads is not None:
            self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                        {"behavior": "allow", "downloadPath": str(downloads)})
        self.driver.set_script_timeout(30)
        self.driver.get(url)
        if picture:
            wait_for("the first picture", lambda: self.run("firstPictureMs()") is not None)

    def run(self, call):
        return self.driver.execute_script("return window.vibratedPendulum." + call)

    def keys(self, *keys):
        for key in keys:
            ActionChains(self.driver).send_keys(key).perform()

    def ctrl_key(self, key):
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys(key).key_up(Keys.CONTROL).perform()

    def button(self, name):
        """A button by the key or command it stands for: a, Break, any, record..."""
        return self.driver.find_element(
            By.CSS_SELECTOR, f"#buttons button[data-key='{name}'], #buttons button[data-command='{name}']")

    def click(self, name):
        self.button(name).click()

    def screen_lines(self):
        text = self.run("textOnScreen()")
        return text.split("\n")[:25] if text else []

    def screen_shows(self, words):
        return any(words in line for line in self.screen_lines())

    def wait_for_screen(self, words, timeout=20):
        wait_for(f'"{words}" on screen', lambda: self.screen_shows(words), timeout)

    def picture_rgb(self, canvas="picture"):
        """A 640 x 350 canvas (the picture's, the phase view's) as red, green, blue bytes."""
        data = self.driver.execute_script("""
            const canvas = document.getElementById(arguments[0]);
            const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            let text = '';
            for (let i = 0; i < rgba.length; i += 0x8000) {
              text += String.fromCharCode.apply(null, rgba.subarray(i, i + 0x8000));
            }
            return btoa(text);""", canvas)
        rgba = base64.b64decode(data)
        check(len(rgba) == WIDTH * HEIGHT * 4, "the picture canvas is not 640 x 350")
        return bytes(b for i, b in enumerate(rgba) if i % 4 != 3)

    def view_mismatches(self, canvas="picture", view="view"):
        """Pixels of the shown view that are not their picture pixel repeated
        by the view's whole factors."""
        return self.driver.execute_script("""
            const picture = document.getElementById(arguments[0]);
            const view = document.getElementById(arguments[1]);
            const across = view.width / picture.width, down = view.height / picture.height;
            if (!Number.isInteger(across) || !Number.isInteger(down)) return -1;
            const p = new Uint32Array(picture.getContext('2d')
                .getImageData(0, 0, picture.width, picture.height).data.buffer);
            const v = new Uint32Array(view.getContext('2d')
                .getImageData(0, 0, view.width, view.height).data.buffer);
            let mismatches = 0;
            for (let y = 0; y < view.height; ++y) {
              for (let x = 0; x < view.width; ++x) {
                if (v[y * view.width + x] !== p[Math.floor(y / down) * picture.width + Math.floor(x / across)]) {
                  ++mismatches;
                }
              }
            }
            return mismatches;""", canvas, view)

    def screenshot(self, name):
        data = self.run(f"screenshot({name!r})")
        check(data is not None, f"the page kept no screenshot {name}")
        return base64.b64decode(data)

    def errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] == "SEVERE"]

    def quit(self):
        self.driver.quit()


def headless_outputs(program, script, names, text_names=()):
    """The native program's screenshots for a script (name -> colour numbers
    and palette), its text files, its transcript, and the names of every file
    it wrote."""
    with tempfile.TemporaryDirectory() as folder:
        run = subprocess.run([program, "--headless", "-"], input=script, text=True, cwd=folder,
                             capture_output=True, timeout=600)
        check(run.returncode == 0, f"the native headless run failed: {run.stderr}")
        pictures = {}
        for name in names:
            with Image.open(pathlib.Path(folder) / name) as image:
                check(image.mode == "P", f"{name} is not an indexed picture")
                pictures[name] = (image.tobytes(), image.getpalette()[:48])
        texts = {name: (pathlib.Path(folder) / name).read_text() for name in text_names}
        return pictures, texts, run.stdout, sorted(os.listdir(folder))


def headless_pictures(program, script, names, text_names=()):
    """The native program's screenshots, text files and transcript."""
    return headless_outputs(program, script, names, text_names)[:3]


def rgb_of(indices, palette):
    return bytes(c for index in indices for c in palette[3 * index:3 * index + 3])


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return f"first at x={i % WIDTH}, y={i // WIDTH}: {x} against {y}"
    return "sizes differ"


def script_url(site, script):
    return site.url + "index.html?script=" + urllib.parse.quote(script)


def run_script_in_page(site, script):
    page = Page(script_url(site, script))
    try:
        wait_for("the end of the scripted run", lambda: page.run("exitStatus()") is not None,
                 timeout=600)
        return page, page.run("exitStatus()")
    except BaseException:
        page.quit()
        raise


def compare_scripted_run(program, site, script, names, text_names, also_check=None):
    expected, texts, transcript, written = headless_outputs(program, script, names, text_names)
    check(sorted([*names, *text_names]) == written, f"the native run wrote {written}")
    page, status = run_script_in_page(site, script)
    try:
        check(status == 0, f"the scripted run in the page ended with status {status}")
        check(page.run("keptNames()") == written,
              f"the page kept {page.run('keptNames()')}, the native run wrote {written}")
        for name in names:
            indices = page.screenshot(name)
            check(indices == expected[name][0],
                  f"{name} differs from the native picture ({first_difference(indices, expected[name][0])})")
        for name in text_names:
            check(page.run(f"text({name!r})") == texts[name], f"{name} differs from the native file")
        check(page.run("transcript()") == transcript, "the page's transcript differs from the native one")
        if also_check:
            also_check(page)
        check(not page.errors(), f"the page reported errors: {page.errors()}")
    finally:
        page.quit()


# The title screen, read back from the canvas, as the native program draws it;
# and the page's promises: nothing from other hosts, no cookies, no eval.
def case_title(program, site):
    expected, _, _ = headless_pictures(program, "screenshot title.png\n", ["title.png"])
    indices, palette = expected["title.png"]
    page = Page(site.url + "index.html")
    try:
        picture = page.picture_rgb()
        check(picture == rgb_of(indices, palette),
              f"the title screen differs ({first_difference(picture, rgb_of(indices, palette))})")
        origins = page.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => new URL(e.name).origin)")
        check(all(origin == site.url.rstrip("/") for origin in origins),
              f"the page loaded from other hosts: {origins}")
        check(page.driver.execute_script("return document.cookie") == "", "the page set a cookie")
        check(page.driver.get_cookies() == [], "the page set a cookie")
        check(not page.errors(), f"the page reported errors (a refused eval among them?): {page.errors()}")
    finally:
        page.quit()


FRAME_SCRIPT = """key x y
trace frames.csv
wait 2
screenshot frame1.png
wait 299
screenshot frame300.png
wait 1200
screenshot frame1500.png
screenshot frame1500-4x3.png 4:3
textdump frame1500.txt
phaseshot view1500.png
phaseshot view1500-4x3.png 4:3
trace stop
key e
wait 1
key q q q
"""


def case_frames(program, site):
    compare_scripted_run(program, site, FRAME_SCRIPT,
                         ["frame1.png", "frame300.png", "frame1500.png", "frame1500-4x3.png",
                          "view1500.png", "view1500-4x3.png"],
                         ["frame1500.txt", "frames.csv"])


# After 59 presses of a the motion is chaotic: any last-bit difference in the
# arithmetic shows in the picture long before 20,000 frames.
CHAOS_SCRIPT = "key x y\nwait 2\nkey" + " a" * 59 + "\nwait 20000\nscreenshot chaos.png\n"


def case_chaos(program, site):
    compare_scripted_run(program, site, CHAOS_SCRIPT, ["chaos.png"], [])


# Memory grows where it must: a trace of 100,000 frames is kept whole for the
# script, while the trajectory button keeps only its bounded latest frames.
LONG_TRACE_SCRIPT = "key x y\ntrace long.csv\nwait 100001\ntrace stop\nkey e\nwait 1\nkey q q q\n"


def case_long_trace(program, site):
    compare_scripted_run(program, site, LONG_TRACE_SCRIPT, [], ["long.csv"],
                         lambda page: check(page.run("trajectoryLines()") == 36000,
                                            "the trajectory button keeps more than its latest frames"))


# A line of 400,000 characters, in an address that long.
LONG_TEXT_SCRIPT = "key x y\nwait 2\ntext " + "x" * 400000 + "\nwait 3\nscreenshot long.png\n"


def case_long_text(program, site):
    compare_scripted_run(program, site, LONG_TEXT_SCRIPT, ["long.png"], [])


# A program that aborts says so on the page and offers a fresh start.
def case_abort(_program, site):
    page = Page(site.url + "index.html")
    try:
        start_animation(page, KeyboardInput(page))
        page.run("failOnPurpose()")
        wait_for("the failure's message", lambda: "stopped unexpectedly" in page.run("status()"))
        check("on purpose" in page.run("failure()"), f"the failure is {page.run('failure()')!r}")
        check(page.driver.find_element(By.ID, "restart").is_displayed(), "no offer to start again")
        check(page.run("exitStatus()") is None, "an aborted run claims an exit status")
    finally:
        page.quit()


# A script from a file, picked or dropped, runs as from the address; a NUL
# byte in it is refused as the native program refuses it.
FILE_SCRIPT = "key x y\nwait 31\nscreenshot frame30.png\nkey e\nwait 1\nkey q q q\n"
NUL_SCRIPT = "key x y\ntext a\0b\n"


def drop_file(page, name, text):
    page.driver.execute_script("""
        const files = new DataTransfer();
        files.items.add(new File([arguments[1]], arguments[0], {type: 'text/plain'}));
        document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: files, bubbles: true}));""",
        name, text)


def case_script_file(program, site):
    expected, _, _ = headless_pictures(program, FILE_SCRIPT, ["frame30.png"])
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / "lesson.txt"
        path.write_text(FILE_SCRIPT)
        page = Page(site.url + "index.html")
        try:
            page.driver.find_element(By.ID, "script-file").send_keys(str(path))
            wait_for("the picked script's end", lambda: page.run("exitStatus()") == 0, timeout=60)
            check(page.screenshot("frame30.png") == expected["frame30.png"][0],
                  "the picked script's picture differs from the native one")
            drop_file(page, "nul.txt", NUL_SCRIPT)
            wait_for("the dropped script's refusal", lambda: "cannot start" in page.run("status()"))
            check("line 2: text can type only printable characters, not code 0" in page.run("status()"),
                  f"the NUL byte is refused with {page.run('status()')!r}")
            check(not page.driver.find_element(By.ID, "restart").is_displayed(),
                  "a refused script offers to start again")
        finally:
            page.quit()


# Addresses the page refuses, each with the reason it gives.
REFUSED_ADDRESSES = [
    ("?fps=201", "fps must be a whole number from 0 to 200"),
    ("?fps=-1", "fps must be a whole number from 0 to 200"),
    ("?script=" + urllib.parse.quote(NUL_SCRIPT), "text can type only printable characters, not code 0"),
    ("?phase=yes", 'phase: 1 (the phase view shown) or 0 is expected, not "yes"'),
]


def case_addresses(_program, site):
    page = Page(site.url + "index.html")
    try:
        for query, reason in REFUSED_ADDRESSES:
            page.driver.get(site.url + "index.html" + query)
            wait_for(f"the refusal of {query[:20]}", lambda: page.run("exitStatus()") is not None)
            check(reason in page.run("status()"), f"{query[:20]}: the page says {page.run('status()')!r}")
            check(not page.driver.find_element(By.ID, "restart").is_displayed(),
                  f"{query[:20]}: a refused address offers to start again")
        # Opened from a disk, the page that needs a server says what to open instead.
        page.driver.get((site.folder / "index.html").resolve().as_uri())
        wait_for("the disk's explanation", lambda: "vibrated-pendulum.html" in page.run("status()"))
    finally:
        page.quit()


def phase_view_box(page):
    return box(page, page.driver.find_element(By.ID, "phase-view"))


def near(box_a, box_b):
    """Two boxes the same to within a CSS pixel's rounding."""
    return all(abs(a - b) <= 1 for a, b in zip(box_a, box_b))


def alt_key(page, key):
    ActionChains(page.driver).key_down(Keys.ALT).send_keys(key).key_up(Keys.ALT).perform()


# The phase view is the window's: Alt+P or its button shows it beside the
# picture (below it on a narrow portrait screen), it follows the run, and at
# a held frame it is the very view the native phaseshot writes at that frame.
def case_phase(program, site):
    page = Page(site.url + "index.html")
    try:
        typed = KeyboardInput(page)
        button = page.button("phase")
        check(button.get_attribute("aria-label").startswith("show the phase view") and
              button.get_attribute("aria-keyshortcuts") == "Alt+P" and "Alt+P" in button.text,
              "the phase view's button does not say what it does and its key")
        check(not page.driver.find_element(By.ID, "phase-view").is_displayed(), "the view is shown at first")
        alt_key(page, "p")
        wait_for("the phase view", lambda: button.get_attribute("aria-pressed") == "true")
        left, top, width, height = view_box(page)
        beside = phase_view_box(page)
        check(near(beside, [left + width, top, width, height]),
              f"the view {beside} is not beside the picture {[left, top, width, height]}")
        start_animation(page, typed)
        before = page.picture_rgb("phase-picture")
        frames_go_on(page, FRAMES_PER_SECOND // 2)
        check(page.picture_rgb("phase-picture") != before, "the phase view does not follow the run")
        hold(page, typed)
        frame = page.run("framesShown()")
        # A script's line at the poll of a frame comes before that frame's
        # report: the view that has followed `frame` frames is the one at
        # the poll of the frame after, `frame + 2` ticks after the panel's key.
        expected, _, _ = headless_pictures(program, f"key x y\nwait {frame + 2}\nphaseshot view.png\n",
                                           ["view.png"])
        shown = page.picture_rgb("phase-picture")
        check(shown == rgb_of(*expected["view.png"]),
              f"the phase view at frame {frame} differs from the native phaseshot "
              f"({first_difference(shown, rgb_of(*expected['view.png']))})")
        check(page.view_mismatches("phase-picture", "phase-view") == 0,
              "the shown view is not the phase view's pixels repeated")
        emulate_screen(page, 360, 640, True)
        wait_for("the narrow layout", lambda: view_box(page)[2] < width)
        left, top, width, height = view_box(page)
        check(near(phase_view_box(page), [left, top + height, width, height]),
              f"on a narrow portrait screen the view {phase_view_box(page)} is not below the "
              f"picture {[left, top, width, height]}")
        page.click("phase")
        wait_for("the phase view hidden", lambda: button.get_attribute("aria-pressed") == "false")
        check(not page.driver.find_element(By.ID, "phase-view").is_displayed(), "the view stays shown")
        check(not page.errors(), f"the page reported errors: {page.errors()}")
    finally:
        page.quit()


# A lesson's link opens the page set up as the lesson's command line sets up
# the program: after the lesson's own script the page shows the native
# picture (or phase view), the lesson's caption beside it, and the phase view
# where the command line asks for it.
def case_lesson(program, site):
    document = (SOURCE_TREE / "docs" / "lessons.md").read_text(encoding="utf-8")
    for name in ("upside_down", "period_doubling"):
        options = shlex.split(lessons_test.experiments(document)[name])
        query = next(query for query in lessons_test.PAGE_LINK.findall(document)
                     if [word for word in lessons_test.page_link_options(query)
                         if word not in lessons_test.WINDOW_ONLY] == options)
        script_path = SOURCE_TREE / "docs" / "lessons" / f"{name}.txt"
        with tempfile.TemporaryDirectory() as folder:
            run = subprocess.run([program, *options, "--headless", str(script_path)], cwd=folder,
                                 capture_output=True, text=True, timeout=600)
            check(run.returncode == 0, f"the native lesson failed: {run.stderr}")
            with Image.open(pathlib.Path(folder) / f"{name}.png") as image:
                expected = image.tobytes()
        script = urllib.parse.quote(script_path.read_text(encoding="utf-8"))
        page = Page(f"{site.url}vibrated-pendulum.html?{query}&script={script}")
        try:
            wait_for("the end of the lesson", lambda: page.run("exitStatus()") is not None, timeout=600)
            check(page.run("exitStatus()") == 0, f"{name} ended with status {page.run('exitStatus()')}")
            indices = page.screenshot(f"{name}.png")
            check(indices == expected,
                  f"{name}: the picture differs from the native one ({first_difference(indices, expected)})")
            caption = dict(urllib.parse.parse_qsl(query))["caption"]
            check(page.driver.find_element(By.ID, "caption").text == caption,
                  f"{name}: the page does not show the lesson's caption")
            phase = "--phase" in lessons_test.page_link_options(query)
            check(page.driver.find_element(By.ID, "phase-view").is_displayed() == phase and
                  page.button("phase").get_attribute("aria-pressed") == str(phase).lower(),
                  f"{name}: the phase view is {'not ' if phase else ''}shown")
        finally:
            page.quit()


# The form starts a run with the values filled in, and a value out of range is
# refused in the words of the native command line.
def case_start_values(program, site):
    native = subprocess.run([program, "--amplitude", "0.9"], capture_output=True, text=True, timeout=60)
    refusal = native.stderr.splitlines()[0].removeprefix("--")
    page = Page(site.url + "index.html")
    try:
        page.driver.find_element(By.CSS_SELECTOR, "#experiment summary").click()
        for field, value in (("amplitude", "0.9"), ("drive-frequency", "20")):
            page.driver.find_element(By.NAME, field).send_keys(value)
        page.driver.find_element(By.CSS_SELECTOR, "#start-values button").click()
        wait_for("the refusal", lambda: page.run("exitStatus()") is not None)
        check(page.driver.execute_script("return location.search") == "?amplitude=0.9&drive-frequency=20",
              f"the form opened {page.driver.execute_script('return location.search')}")
        check(refusal in page.run("status()"),
              f"the page says {page.run('status()')!r}, the command line {refusal!r}")
        amplitude = page.driver.find_element(By.NAME, "amplitude")
        check(amplitude.get_attribute("value") == "0.9", "the form lost the refused value")
        amplitude.clear()
        amplitude.send_keys("0.3")
        page.driver.find_element(By.CSS_SELECTOR, "#start-values button").click()
        wait_for("the run with the mended value",
                 lambda: page.driver.execute_script("return location.search") == "?amplitude=0.3&drive-frequency=20"
                 and page.run("firstPictureMs()") is not None and page.run("exitStatus()") is None)
        check(not page.errors(), f"the page reported errors: {page.errors()}")
    finally:
        page.quit()


# The diagram form's fields under the native options they stand for, and two
# small sweeps: independent runs over the workers, with the lab's
# parameters and another size, and a continued sweep on one worker.
DIAGRAM_SWEEPS = [
    {"from": "0.15", "to": "0.5", "columns": "9", "settle": "30", "periods": "20", "size": "700x400",
     "damping": "0.3", "angle": "0.5"},
    {"from": "0.2", "to": "0.5", "columns": "4", "settle": "10", "periods": "10", "continue": True},
]


def native_sweep_arguments(fields):
    arguments = ["--sweep", f"{fields['from']}:{fields['to']}:{fields['columns']}"]
    for name, value in fields.items():
        if name == "continue":
            arguments.append("--continue")
        elif name not in ("from", "to", "columns"):
            arguments += [f"--{name}", value]
    return arguments


def native_diagram(program, fields):
    with tempfile.TemporaryDirectory() as folder:
        run = subprocess.run([program, *native_sweep_arguments(fields), "--out", "d.png", "--out", "d.csv"],
                             cwd=folder, capture_output=True, timeout=600)
        check(run.returncode == 0, f"the native sweep failed: {run.stderr}")
        return (pathlib.Path(folder) / "d.png").read_bytes(), (pathlib.Path(folder) / "d.csv").read_text()


def fill_diagram_form(page, fields):
    form = page.driver.find_element(By.ID, "diagram-form")
    submit = form.find_element(By.CSS_SELECTOR, "button[type=submit]")
    wait_for("the diagram's script", submit.is_enabled)
    for element in form.find_elements(By.CSS_SELECTOR, "input:not([type=checkbox])"):
        element.clear()
        element.send_keys(fields.get(element.get_attribute("name"), ""))
    box = form.find_element(By.NAME, "continue")
    if box.is_selected() != bool(fields.get("continue")):
        box.click()
    submit.click()


def runs_done(status):
    """The N of the diagram's "N of M runs done", or 0 before it says so."""
    count, of, _ = status.partition(" of ")
    return int(count) if of and count.isdigit() else 0


def diagram_ends(page, what, timeout=120):
    wait_for(what, lambda: page.run("diagram()")["state"] != "running", timeout)
    return page.run("diagram()")


# The page's diagram is the native sweep's, byte for byte, PNG and CSV; the
# form refuses what the command line refuses, in its words; the cancel
# button stops a sweep; the save buttons save the very files.
def case_diagram(program, site):
    native = [native_diagram(program, fields) for fields in DIAGRAM_SWEEPS]
    refused = subprocess.run([program, "--sweep", "0:0.5:1", "--out", "d.png"], capture_output=True,
                             text=True, timeout=60)
    refusal = refused.stderr.splitlines()[0].removeprefix("--")
    with tempfile.TemporaryDirectory() as folder:
        page = Page(site.url + "index.html", downloads=folder)
        try:
            page.driver.find_element(By.CSS_SELECTOR, "#diagram summary").click()
            for fields, (png, csv) in zip(DIAGRAM_SWEEPS, native):
                fill_diagram_form(page, fields)
                diagram = diagram_ends(page, f"the diagram of {fields}")
                check(diagram["state"] == "done", f"the diagram ended {diagram['state']}: {diagram['status']}")
                check(base64.b64decode(diagram["png"]) == png, f"the PNG of {fields} differs from the native one")
                check(diagram["csv"] == csv, f"the CSV of {fields} differs from the native one")
            picture = page.driver.find_element(By.ID, "diagram-picture")
            wait_for("the diagram shown", lambda: picture.get_property("naturalWidth") == 1280)
            page.driver.find_element(By.ID, "diagram-save-png").click()
            check(downloaded(folder, "bifurcation.png") == native[-1][0], "the saved PNG is not the diagram")
            page.driver.find_element(By.ID, "diagram-save-csv").click()
            check(downloaded(folder, "bifurcation.csv").decode() == native[-1][1],
                  "the saved CSV is not the diagram's")

            fill_diagram_form(page, {**DIAGRAM_SWEEPS[0], "columns": "1"})
            diagram = diagram_ends(page, "the refusal")
            check(diagram["state"] == "refused" and refusal in diagram["status"],
                  f"the page says {diagram['status']!r}, the command line {refusal!r}")

            fill_diagram_form(page, {"from": "0", "to": "0.55", "columns": "100000"})
            # Several workers may finish their first columns between two looks.
            wait_for("a run done", lambda: runs_done(page.run("diagram()")["status"]) >= 1)
            page.driver.find_element(By.ID, "diagram-cancel").click()
            diagram = page.run("diagram()")
            check(diagram["state"] == "stopped" and "nothing was drawn" in diagram["status"],
                  f"after cancel the diagram is {diagram['state']}: {diagram['status']!r}")
            check(not page.errors(), f"the page reported errors: {page.errors()}")

            # The self-contained page has no workers beside it, and says where the diagram is.
            page.driver.get(site.url + "vibrated-pendulum.html")
            page.driver.find_element(By.CSS_SELECTOR, "#diagram summary").click()
            status = page.driver.find_element(By.ID, "diagram-status")
            wait_for("the self-contained page's word", lambda: "index.html" in status.text)
        finally:
            page.quit()


def accessible_names(page):
    """Each node of the accessibility tree as the browser's protocol gives it:
    (role, name)."""
    tree = page.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})
    return [(node.get("role", {}).get("value", ""), node.get("name", {}).get("value", ""))
            for node in tree["nodes"] if not node.get("ignored")]


def tree_has(page, role, words):
    return any(role in (None, node_role) and words in name for node_role, name in accessible_names(page))


def watch_default_actions(page):
    """Which keys the page kept from the browser, recorded after its own
    handlers have run."""
    page.driver.execute_script("""
        window.keptKeys = [];
        document.addEventListener('keydown', (event) => window.keptKeys.push(
            [event.key, event.ctrlKey, event.altKey, event.defaultPrevented]));""")


def kept_keys(page):
    return [tuple(entry) for entry in page.driver.execute_script("return window.keptKeys")]


# The picture has the focus on load and takes the program's keys; the
# browser keeps its own shortcuts; Tab leaves the picture for the buttons,
# which act as buttons; a screen reader finds the picture, the buttons by
# action, the title screen's text and the readout.
def case_focus(_program, site):
    page = Page(site.url + "index.html")
    try:
        check(page.driver.execute_script("return document.activeElement.id") == "screen",
              "the picture has no focus on load")
        check(tree_has(page, "application", "The pendulum's picture"), "the tree names no picture")
        check(tree_has(page, "button", "raise A by 1 %"), "no button is named by its action")
        wait_for("the title screen's text in the tree",
                 lambda: tree_has(page, None, "Software illustrating page 145"))
        watch_default_actions(page)
        page.keys("x")
        page.wait_for_screen("While animation is")
        page.ctrl_key("f")
        page.keys("x")
        wait_for("the animation", lambda: page.run("framesShown()") > 2)
        kept = kept_keys(page)
        check(("x", False, False, True) in kept, f"the picture let the browser have x: {kept}")
        check(("f", True, False, False) in kept, f"the picture kept Ctrl+F from the browser: {kept}")
        wait_for("A in the tree", lambda: tree_has(page, None, "A = 0.25, time step = "))
        page.keys(Keys.TAB)
        focused = page.driver.switch_to.active_element
        check(focused.get_attribute("data-key") == "a", "Tab does not lead to the first button")
        page.keys(Keys.ENTER)
        page.wait_for_screen("A = .2525")
        page.keys(Keys.SPACE)
        page.wait_for_screen("A = .255")
        wait_for("the raised A in the tree", lambda: tree_has(page, None, "A = 0.255,"))
        page.driver.execute_script("document.getElementById('screen').focus()")
        page.keys(Keys.PAUSE)
        wait_for("the pause in the tree", lambda: tree_has(page, None, ", paused"))
        check(not page.errors(), f"the page reported errors: {page.errors()}")
    finally:
        page.quit()


def emulate_screen(page, width, height, touch):
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 2, "mobile": touch})
    page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})


def box(page, element):
    return page.driver.execute_script(
        "const r = arguments[0].getBoundingClientRect(); return [r.left, r.top, r.width, r.height]", element)


def tap(page, element):
    left, top, width, height = box(page, element)
    point = {"x": left + width / 2, "y": top + height / 2}
    page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
    page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def view_box(page):
    return box(page, page.driver.find_element(By.ID, "view"))


def check_buttons_reachable(page, where):
    """Every control at least 44 x 44 CSS pixels, and what a tap at its
    middle reaches."""
    for button in page.driver.find_elements(By.CSS_SELECTOR, "#buttons button, #buttons label"):
        left, top, width, height = box(page, button)
        name = button.get_attribute("aria-label") or button.text
        check(width >= 44 and height >= 44, f"{where}: {name!r} is {width} x {height}")
        reached = page.driver.execute_script(
            "const hit = document.elementFromPoint(arguments[1], arguments[2]);"
            "return hit !== null && arguments[0].contains(hit)", button, left + width / 2, top + height / 2)
        check(reached, f"{where}: a tap at the middle of {name!r} ({left:.0f}, {top:.0f}) misses it")


# A phone at 360 x 640 with touch: full screen keeps every control, each a
# finger's size; taps on the picture pass the screens; the picture never
# jumps when the text area fills; the run's end leaves the buttons disabled
# and the focus off "Start again". Sideways and tiny windows keep a picture.
def case_touch(_program, site):
    page = Page(site.url + "index.html")
    try:
        emulate_screen(page, 200, 150, False)
        _, _, width, height = view_box(page)
        check(width >= 40 and height >= 30, f"at 200 x 150 the picture is {width} x {height}")
        emulate_screen(page, 640, 360, True)
        _, _, width, height = view_box(page)
        check(width * height >= 0.45 * 640 * 360, f"sideways the picture is only {width} x {height}")
        check_buttons_reachable(page, "sideways")
        emulate_screen(page, 360, 640, True)
        tap(page, page.button("fullscreen"))
        wait_for("full screen", lambda: page.driver.execute_script(
            "return document.fullscreenElement === document.documentElement"))
        check_buttons_reachable(page, "full screen")
        screen = page.driver.find_element(By.ID, "screen")
        tap(page, screen)
        page.wait_for_screen("While animation is")
        tap(page, screen)
        wait_for("the animation", lambda: page.run("framesShown()") > 2)
        tap(page, page.button("a"))
        page.wait_for_screen("A = .2525")
        before = view_box(page)
        tap(page, page.button("Break"))
        wait_for("*Break* in the text area", lambda: "*Break*" in page.run("terminal()"))
        check(view_box(page) == before, f"the picture moved from {before} to {view_box(page)}")
        wait_for_prompt(page)
        tap(page, screen)
        wait_for("the end of the run", lambda: page.run("exitStatus()") == 0)
        check(page.driver.switch_to.active_element.get_attribute("id") != "restart",
              "the focus is on Start again")
        check(page.button("a").get_attribute("disabled") is not None, "the key buttons are enabled")
        check(not page.errors(), f"the page reported errors: {page.errors()}")
    finally:
        page.quit()


# The served page can be installed, and once visited it loads and runs with
# the network gone.
def case_offline(_program, site):
    page = Page(site.url + "index.html")
    try:
        wait_for("the service worker", lambda: page.driver.execute_script(
            "return navigator.serviceWorker.controller !== null"))
        manifest = page.driver.execute_cdp_cmd("Page.getAppManifest", {})
        check(manifest["url"].endswith("manifest.webmanifest") and not manifest["errors"],
              f"the manifest: {manifest['url']} {manifest['errors']}")
        installability = page.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        check(not installability["installabilityErrors"],
              f"the page cannot be installed: {installability['installabilityErrors']}")
        site.stop()
        page.driver.get(site.url + "index.html?fps=60")
        wait_for("the first picture offline", lambda: page.run("firstPictureMs()") is not None)
        start_animation(page, KeyboardInput(page))
        frames_go_on(page)
    finally:
        page.quit()


# A script's recordings in the page are the native recordings, byte for byte,
# on the grid and at the export size: the title and panel screens, frames
# with keys pressed, a cleared picture.
GIF_SCRIPT = ("record run.gif\nkey x y\nwait 200\nkey a a a\nwait 100\nkey c\nwait 50\n"
              "record stop\nrecord wide.gif 4:3\nwait 30\nkey e\nwait 1\nkey q q q\n")


def native_files(program, script, names):
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([program, "--headless", "-"], input=script, text=True, cwd=folder,
                       capture_output=True, timeout=120, check=True)
        return {name: (pathlib.Path(folder) / name).read_bytes() for name in names}


def case_gif(program, site):
    expected = native_files(program, GIF_SCRIPT, ["run.gif", "wide.gif"])
    page, status = run_script_in_page(site, GIF_SCRIPT)
    try:
        check(status == 0, f"the scripted run in the page ended with status {status}")
        for name, native in expected.items():
            recorded = page.run(f"recording('{name}')")
            check(recorded is not None, f"the page kept no recording {name}")
            gif = base64.b64decode(recorded)
            check(gif == native, f"the page's {name} differs from the native one ({len(gif)} "
                                 f"bytes against {len(native)}; {first_difference(gif, native)})")
    finally:
        page.quit()


class KeyboardInput:
    """The program's keys typed as real key events."""

    def __init__(self, page):
        self.page = page

    def key(self, name):
        self.page.keys(name)

    def any_key(self):
        self.page.keys("x")

    def brk(self):
        self.page.ctrl_key(Keys.PAUSE)

    def pause(self):
        self.page.keys(Keys.PAUSE)


class ButtonInput:
    """The same keys through the page's buttons, clicked."""

    def __init__(self, page):
        self.page = page

    def key(self, name):
        self.page.click(name)

    def any_key(self):
        self.page.click("any")

    def brk(self):
        self.page.click("Break")

    def pause(self):
        self.page.click("Pause")


def start_animation(page, typed):
    # The page has the keyboard without a click: the title's key comes first.
    typed.any_key()
    page.wait_for_screen("While animation is")
    typed.any_key()
    wait_for("the animation", lambda: page.run("framesShown()") > 2)


def frames_go_on(page, frames=5):
    before = page.run("framesShown()")
    wait_for(f"{frames} more frames", lambda: page.run("framesShown()") >= before + frames)


def hold(page, typed):
    typed.pause()
    wait_for("the run to be held", lambda: page.run("waitsForKey()"))


def keys_scenario(page, typed):
    start_animation(page, typed)
    typed.key("a")
    page.wait_for_screen("A = .2525")
    typed.key("c")
    wait_for("a cleared frame", lambda: page.run("framesCleared()") == 1)
    frames_go_on(page)
    hold(page, typed)
    held = page.picture_rgb(), page.run("framesShown()")
    time.sleep(0.5)  # the time watched for a frame that should not come
    check((page.picture_rgb(), page.run("framesShown()")) == held, "the picture moved while paused")
    mismatches = page.view_mismatches()
    check(mismatches == 0, f"the view is not the picture scaled by whole factors ({mismatches} pixels)")
    typed.any_key()
    frames_go_on(page)
    typed.key("e")
    for words in CLOSING_SCREENS:
        page.wait_for_screen(words)
        typed.any_key()
    wait_for("the end of the run", lambda: page.run("exitStatus()") is not None)
    check(page.run("exitStatus()") == 0, "the run did not end well")
    check("ended" in page.run("status()"), "the page does not say that the run has ended")
    check(page.driver.find_element(By.ID, "restart").is_displayed(), "no offer to start again")


def wait_for_prompt(page):
    """The closing prompt on screen and its key wait begun: the program's
    moment before it, which drops the keys typed in it, is over."""
    page.wait_for_screen("Hit any key to return to system")
    wait_for("the prompt's key wait", lambda: page.run("waitsForKey()"))


def break_scenario(page, typed):
    start_animation(page, typed)
    typed.brk()
    page.wait_for_screen("*Break*")
    wait_for_prompt(page)
    check("*Break*" in page.run("terminal()"), "the terminal does not show *Break*")
    typed.any_key()
    wait_for("the end of the run", lambda: page.run("exitStatus()") == 0)


def error_scenario(page, typed):
    start_animation(page, typed)
    for _ in range(12):
        typed.key("h")
    page.wait_for_screen("Illegal function call")
    wait_for_prompt(page)
    check("Illegal function call" in page.run("terminal()"), "the terminal does not show the report")
    typed.any_key()
    wait_for("the end of the run", lambda: page.run("exitStatus()") == 1)
    check("error" in page.run("status()"), "the page does not say the run failed")


# Keys typed from inside the page, all in one task of the browser's, so that
# the program takes them at one look however slow the machine: [key, code]
# pairs, each pressed and released.
TYPE_AT_ONCE = """
    function typeAtOnce(keys) {
      const screen = document.getElementById('screen');
      for (const [key, code] of keys) {
        for (const type of ['keydown', 'keyup']) {
          screen.dispatchEvent(new KeyboardEvent(type, { key, code, bubbles: true }));
        }
      }
    }"""


def type_at_once(page, keys):
    page.driver.execute_script(TYPE_AT_ONCE + "typeAtOnce(arguments[0]);", keys)


# A key typed the moment the prompt is on the picture, which is within the
# program's moment before the prompt's key wait: the page runs nothing else
# in between. True if the wait had indeed not begun.
KEY_IN_PROMPT_MOMENT = TYPE_AT_ONCE + """
    const done = arguments[arguments.length - 1];
    const run = window.vibratedPendulum;
    (function look() {
      if (!(run.textOnScreen() ?? '').includes('Hit any key to return to system')) return setTimeout(look);
      const inMoment = !run.waitsForKey();
      typeAtOnce([['x', 'KeyX']]);
      done(inMoment);
    })();"""


# A key typed before the prompt was seen (in the moment after it is written)
# does not answer it, nor do Pause and Break, which leave the page waiting
# (not frozen); the next key does.
def prompt_scenario(page, typed):
    start_animation(page, typed)
    typed.brk()
    check(page.driver.execute_async_script(KEY_IN_PROMPT_MOMENT),
          "the prompt's key wait had begun before the key")
    wait_for("the prompt's key wait, or the end of the run",
             lambda: page.run("waitsForKey()") or page.run("exitStatus()") is not None)
    check(page.run("exitStatus()") is None, "a key typed before the prompt was seen answered it")
    typed.pause()
    typed.brk()
    wait_for("the prompt's key wait after Pause and Break",
             lambda: page.run("waitsForKey()") or page.run("exitStatus()") is not None)
    check(page.run("exitStatus()") is None, "Pause or Break answered the prompt")
    typed.any_key()
    wait_for("the end of the run", lambda: page.run("exitStatus()") == 0)


# Keys typed ahead, all taken at one look, are kept as the window and the
# native program keep them: two pass the title and the panel; three c's still
# waiting when Pause is taken stay through the pause, which idles (the page
# looked again and again and froze before), and clear three frames after it;
# e and three more pass the closing screens and end the run.
def typed_ahead_scenario(page, typed):
    type_at_once(page, [["x", "KeyX"], ["y", "KeyY"]])
    wait_for("the animation", lambda: page.run("framesShown()") > 2)
    type_at_once(page, [["c", "KeyC"]] * 3 + [["Pause", "Pause"]])
    wait_for("the run to be held", lambda: page.run("waitsForKey()"))
    typed.any_key()
    wait_for("the waiting keys' cleared frames", lambda: page.run("framesCleared()") == 3)
    type_at_once(page, [["e", "KeyE"]] + [["x", "KeyX"]] * 3)
    wait_for("the end of the run", lambda: page.run("exitStatus()") is not None)
    check(page.run("exitStatus()") == 0, f"the run ended with status {page.run('exitStatus()')}")


def interactive(scenario, input_kind):
    def case(_program, site):
        page = Page(site.url + "index.html")
        try:
            scenario(page, input_kind(page))
            check(not page.errors(), f"the page reported errors: {page.errors()}")
        finally:
            page.quit()
    return case


def case_file(_program, site):
    page = Page((site.folder / "vibrated-pendulum.html").resolve().as_uri())
    try:
        check(any("Chaos and catastrophe" in line for line in page.screen_lines()),
              "the self-contained page shows no title")
        start_animation(page, KeyboardInput(page))
        frames_go_on(page)
        check(not page.errors(), f"the page reported errors: {page.errors()}")
    finally:
        page.quit()


def downloaded(folder, name):
    path = pathlib.Path(folder) / name
    # The browser writes a download under another name and gives it its own
    # once it is whole.
    wait_for(f"the download {name}", lambda: path.exists() and path.stat().st_size > 0)
    return path.read_bytes()


def native_trace_header(program):
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([program, "--headless", "-"], input="trace t.csv\n", text=True, cwd=folder,
                       capture_output=True, timeout=60, check=True)
        return (pathlib.Path(folder) / "t.csv").read_text().splitlines()[0]


# The export size of the buttons' files, and the rule that repeats the
# picture's pixels to it: target (x, y) shows source (x * 640 / W, y * 350 / H).
EXPORT_WIDTH, EXPORT_HEIGHT = 1280, 960


def exported_rgb(rgb):
    rows = [rgb[3 * WIDTH * y:3 * WIDTH * (y + 1)] for y in range(HEIGHT)]
    columns = [x * WIDTH // EXPORT_WIDTH for x in range(EXPORT_WIDTH)]
    return b"".join(bytes(c for x in columns for c in rows[y * HEIGHT // EXPORT_HEIGHT][3 * x:3 * x + 3])
                    for y in range(EXPORT_HEIGHT))


def rgb_of_file(data):
    with Image.open(io.BytesIO(data)) as image:
        check(image.size == (EXPORT_WIDTH, EXPORT_HEIGHT), f"the file is {image.size}")
        return image.convert("RGB").tobytes()


def taken_download(folder, name):
    """A download's bytes; the file goes, so that the next of that name keeps it."""
    data = downloaded(folder, name)
    (pathlib.Path(folder) / name).unlink()
    return data


def last_gif_picture(data):
    with Image.open(io.BytesIO(data)) as image:
        image.seek(image.n_frames - 1)
        return image.n_frames, image.convert("RGB").tobytes()


# The title and the panel that follows it: screens, so the buttons' files of
# them are those of a headless run, to the byte where the native program
# writes them with the page's own encoder (the GIF).
TITLE_EXPORTS_SCRIPT = "screenshot title.png 4:3\nrecord screens.gif 4:3\nkey x\nwait 2\nrecord stop\n"


# The screenshot, trajectory and record buttons save real files, at the
# export size, as the native program saves them.
def case_downloads(program, site):
    native = native_files(program, TITLE_EXPORTS_SCRIPT, ["title.png", "screens.gif"])
    with tempfile.TemporaryDirectory() as folder:
        page = Page(site.url + "index.html", downloads=folder)
        try:
            typed = ButtonInput(page)
            page.click("screenshot")
            title = rgb_of_file(taken_download(folder, "vibrated-pendulum.png"))
            check(title == rgb_of_file(native["title.png"]),
                  "the title's screenshot differs from the native 4:3 screenshot")
            page.click("record")
            typed.any_key()
            page.wait_for_screen("While animation is")
            page.click("record")
            screens = taken_download(folder, "vibrated-pendulum.gif")
            check(screens == native["screens.gif"],
                  f"the recording of the screens differs from the native one ({len(screens)} "
                  f"bytes against {len(native['screens.gif'])}; "
                  f"{first_difference(screens, native['screens.gif'])})")
            typed.any_key()
            wait_for("the animation", lambda: page.run("framesShown()") > 2)
            typed.key("a")
            page.wait_for_screen("A = .2525")
            typed.key("c")
            wait_for("a cleared frame", lambda: page.run("framesCleared()") == 1)
            hold(page, typed)
            page.click("screenshot")
            check(rgb_of_file(downloaded(folder, "vibrated-pendulum.png")) ==
                  exported_rgb(page.picture_rgb()), "the screenshot is not the picture repeated")
            page.click("trajectory")
            lines = downloaded(folder, "vibrated-pendulum-trajectory.csv").decode().splitlines()
            check(lines[0] == native_trace_header(program), f"the trajectory's header is {lines[0]!r}")
            rows = [line.split(",") for line in lines[1:]]
            check(len(rows) == page.run("framesShown()"), "the trajectory lacks frames")
            check([int(row[0]) for row in rows] == list(range(1, len(rows) + 1)), "frames out of order")
            check([row[7].strip() for row in rows].count("1") == 1, "not exactly one cleared frame")
            amplitudes = [float(row[5]) for row in rows]
            check(amplitudes[0] == 0.25 and amplitudes[-1] == 0.25 * 1.01, "A does not follow the key")
            typed.any_key()
            page.click("record")
            frames_go_on(page, FRAMES_PER_SECOND)
            hold(page, typed)
            page.click("record")
            gif = downloaded(folder, "vibrated-pendulum.gif")
            check(gif.startswith(b"GIF89a") and gif.endswith(b";"), "the recording is no GIF file")
            pictures, last = last_gif_picture(gif)
            check(pictures > 10, f"the recording has {pictures} pictures")
            check(last == exported_rgb(page.picture_rgb()),
                  "the recording's last picture is not the picture repeated")
            check(not page.errors(), f"the page reported errors: {page.errors()}")
        finally:
            page.quit()


def set_page_hidden(page, hidden):
    """Headless Chromium shows every tab: the page is told it is hidden as a
    browser tells it, by its visibility state and the change event. Returns
    the page's clock just before it is told."""
    return page.driver.execute_script("""
        const hidden = arguments[0];
        const now = performance.now();
        Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
        document.dispatchEvent(new Event('visibilitychange'));
        return now;""", hidden)


SAMPLE = "return [performance.now(), window.vibratedPendulum.framesShown()]"


def most_frames(elapsed_ms):
    """The frames that the pace allows in a span: one more for the frame under
    way at each end."""
    return elapsed_ms * FRAMES_PER_SECOND / 1000 + 2


# A hidden page waits, and shown again goes on at its pace: no frames pile up.
# A loaded machine may slow the frames, never hurry them, so the frames after
# the page is shown are bounded by the time they took.
def case_hidden(_program, site):
    page = Page(site.url + "index.html")
    try:
        start_animation(page, KeyboardInput(page))
        set_page_hidden(page, True)
        hidden_from = page.run("framesShown()")
        time.sleep(1)  # the time watched for frames that should not come
        hidden_until = page.run("framesShown()")
        # The frame under way when the page was hidden may still end; no other.
        check(hidden_until <= hidden_from + 1,
              f"{hidden_until - hidden_from} frames ran while the page was hidden")
        shown_ms = set_page_hidden(page, False)
        frames_go_on(page, FRAMES_PER_SECOND // 2)
        end_ms, end_frames = page.driver.execute_script(SAMPLE)
        after = end_frames - hidden_until
        print(f"{after} frames in the {end_ms - shown_ms:.0f} ms after the page was shown again")
        check(after <= most_frames(end_ms - shown_ms),
              f"{after} frames in the {end_ms - shown_ms:.0f} ms after the page was shown again")
    finally:
        page.quit()


def record_frame_times(page):
    """From now on the page's clock at each frame, kept in window.frameTimes:
    the page's frame hook, wrapped."""
    page.driver.execute_script("""
        const page = Module.page;
        const shown = page.frameShown.bind(page);
        window.frameTimes = [];
        page.frameShown = (...report) => {
          window.frameTimes.push(performance.now());
          shown(...report);
        };""")


# The frames of a span measured by the median.
SPAN = 5


def median_frame_ms(times):
    """The time a frame takes, from the median of every span of SPAN frames.
    A frame that comes late lengthens the spans that end on it and shortens
    those that start on it as much, and a stall, after which the pace goes on
    from then, lengthens only the spans across it: neither moves the median
    while most spans are free of stalls."""
    spans = sorted(later - earlier for earlier, later in zip(times, times[SPAN:]))
    return spans[len(spans) // 2] / SPAN


# Never faster than the pace, and near it. A loaded machine delays frames
# and loses some (after a stall the pace goes on from then), so the count of
# frames bounds the pace only from above, and the median span, which keeps
# the pace through late frames and stalls, can still lose a few frames a
# second while most spans are delayed: it is asked to be within half a frame
# of the pace. The pace's own arithmetic is the frame pacer's unit test.
def case_pacing(_program, site):
    page = Page(site.url + "index.html")
    try:
        start_animation(page, KeyboardInput(page))
        record_frame_times(page)
        wait_for("four seconds of frames",
                 lambda: page.driver.execute_script("return window.frameTimes.length")
                 > 4 * FRAMES_PER_SECOND, timeout=120)
        times = page.driver.execute_script("return window.frameTimes")
        frames, elapsed_ms = len(times) - 1, times[-1] - times[0]
        frame_ms = median_frame_ms(times)
        print(f"{frames} frames in {elapsed_ms:.0f} ms; the median span {frame_ms:.3f} ms a frame: "
              f"{1000 / frame_ms:.2f} frames/s")
        check(frames <= most_frames(elapsed_ms), f"{frames} frames in {elapsed_ms:.0f} ms")
        period_ms = 1000 / FRAMES_PER_SECOND
        check(1000 / 61 <= frame_ms <= 1.5 * period_ms,
              f"{1000 / frame_ms:.2f} frames a second, not 60")
    finally:
        page.quit()


# The README's picture of the page is made here, so that it cannot drift from
# the page. A script holds the run at a known frame, where the page shows the
# same every time; the browser's picture of it must then be the committed
# file's, pixel for pixel (the bytes are the browser's PNG encoder's, which
# may change with its version while the picture does not). With
# VP_UPDATE_DOCS=1 in the environment it is written over the file first.
README_PICTURE = SOURCE_TREE / "docs" / "page.png"
README_PICTURE_SCRIPT = "key x y\nwait 2\nkey a\nwait 60\n"
# A held run's script ticks pass without frames, and once they have all
# passed the run ends: these last far longer than the test looks.
README_PICTURE_HOLD = "pause\n" + "wait 1000000000\n" * 10


def case_readme_picture(program, site):
    expected, _, _ = headless_pictures(program, README_PICTURE_SCRIPT + "screenshot held.png\n",
                                       ["held.png"])
    held = rgb_of(*expected["held.png"])
    page = Page(script_url(site, README_PICTURE_SCRIPT + README_PICTURE_HOLD))
    try:
        wait_for("the held picture shown", lambda: page.picture_rgb() == held and page.view_mismatches() == 0)
        made = page.driver.get_screenshot_as_png()
        check(page.picture_rgb() == held and page.run("exitStatus()") is None,
              "the run went on while the page's picture was taken")
        check(not page.errors(), f"the page reported errors: {page.errors()}")
    finally:
        page.quit()
    if os.environ.get("VP_UPDATE_DOCS"):
        README_PICTURE.write_bytes(made)
    with Image.open(io.BytesIO(made)) as shown, Image.open(README_PICTURE) as kept:
        same = shown.size == kept.size and shown.convert("RGB").tobytes() == kept.convert("RGB").tobytes()
    check(same, f"{README_PICTURE} is not what the page shows; run this test with VP_UPDATE_DOCS=1")


CASES = {
    "title": case_title,
    "frames": case_frames,
    "chaos": case_chaos,
    "keys": interactive(keys_scenario, KeyboardInput),
    "break": interactive(break_scenario, KeyboardInput),
    "error": interactive(error_scenario, KeyboardInput),
    "buttons": interactive(keys_scenario, ButtonInput),
    "buttons_break": interactive(break_scenario, ButtonInput),
    "buttons_error": interactive(error_scenario, ButtonInput),
    "prompt": interactive(prompt_scenario, KeyboardInput),
    "typed_ahead": interactive(typed_ahead_scenario, KeyboardInput),
    "file": case_file,
    "pacing": case_pacing,
    "downloads": case_downloads,
    "hidden": case_hidden,
    "long_trace": case_long_trace,
    "long_text": case_long_text,
    "abort": case_abort,
    "script_file": case_script_file,
    "addresses": case_addresses,
    "focus": case_focus,
    "touch": case_touch,
    "offline": case_offline,
    "lesson": case_lesson,
    "start_values": case_start_values,
    "gif": case_gif,
    "phase": case_phase,
    "diagram": case_diagram,
    "readme_picture": case_readme_picture,
}


def main():
    program, site_folder, case = os.path.abspath(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
    for tool in (CHROMIUM, CHROMEDRIVER):
        if not os.access(tool, os.X_OK):
            print(f"SKIP: {tool} is not installed (scripts/test installs chromium and chromium-driver)")
            return SKIP
    check_site = [site_folder / name for name in
                  ("index.html", "vibrated-pendulum.html", "vibrated-pendulum.js", "vibrated-pendulum.wasm")]
    missing = [str(path) for path in check_site if not path.exists()]
    if missing and shutil.which("emcmake") is None:
        print("SKIP: emscripten is not installed, so the site is not built (scripts/test installs it)")
        return SKIP
    if missing:
        print(f"FAIL: the site is not built: {', '.join(missing)} missing")
        return 1
    site = Site(site_folder)
    site.folder = site_folder
    try:
        CASES[case](program, site)
    except (Failure, WebDriverException, subprocess.TimeoutExpired) as failure:
        print(f"FAIL: {case}: {failure}")
        return 1
    finally:
        site.stop()
    print(f"PASS: {case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
