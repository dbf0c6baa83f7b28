#!/usr/bin/env python3
"""Runs the real program in a real window under its own X server.

usage: window_test.py PROGRAM CASE
       CASE: picture, record, record_killed, close_button, terminate, break_and_pause,
             held_with_keys_waiting, side_view, side_view_fits, fast_keys_no_fullscreen,
             flood_terminate, flood_close_button, experiment_title, no_display

Keys go in through xdotool, pictures come out through ImageMagick's import,
and the window manager's close button is played by a WM_DELETE_WINDOW client
message. Each step waits for what the window shows (a picture, a title) up
to a deadline, not for a set time, so a loaded machine makes a case slower,
not failed. Exits 77 (a skipped test for CTest) only when no X server can be
started here.
"""

import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77
TITLE = "Chaos and catastrophe for a vibrated pendulum"


# A recording takes its number only once it is finished: till then the
# title names the series.
RECORDING_SERIES = "vibrated-pendulum-NNN.gif"


def recording_title(name):
    return f"{TITLE} (recording to {name})"


def saved_title(name):
    """The title for a few seconds after the file was saved."""
    return f"{TITLE} (saved {name})"


# How long an ending may take here. The program ends at its next check point,
# well within a frame, but a loaded machine (and the sanitizers' exit work) can
# delay any process by seconds: the test says that it ends, not how fast.
ENDING_PATIENCE = 10
# How long to wait for what the window shows within moments, for the same reason.
PATIENCE = 20
# The program's own pause after its closing prompt, in which it drops the keys
# typed: nothing outside shows that it is over, so the test waits it out.
PROMPT_PAUSE = 0.25
# A picture that has not changed for this long is still: a running animation
# changes it sixty times a second.
STILL = 0.5
WIDTH, HEIGHT = 1280, 960  # --scale 2

BLACK = (0x00, 0x00, 0x00)
LIGHT_BLUE = (0x55, 0x55, 0xFF)
YELLOW = (0xFF, 0xFF, 0x55)
LIGHT_MAGENTA = (0xFF, 0x55, 0xFF)
LIGHT_RED = (0xFF, 0x55, 0x55)
LIGHT_GREY = (0xAA, 0xAA, 0xAA)
WHITE = (0xFF, 0xFF, 0xFF)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def eventually(what, condition, timeout=PATIENCE):
    """What condition gives once it is true, looked at again and again up to the
    deadline. The condition may raise Failure to say what it still lacks."""
    deadline = time.monotonic() + timeout
    while True:
        lacking = None
        try:
            value = condition()
        except Failure as failure:
            value, lacking = None, failure
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}" + (f": {lacking}" if lacking else ""))
        time.sleep(0.05)


class XServer:
    """An Xvfb of our own, kept alive between clients.

    The server picks its own free display number and writes it down once it
    takes connections: tests that start servers at the same moment cannot then
    take the same number, nor connect to another test's server."""

    def __init__(self, screen):
        if shutil.which("Xvfb") is None:
            print("SKIP: Xvfb is not installed (scripts/test installs it)")
            sys.exit(SKIP)
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{screen[0]}x{screen[1]}x24", "-noreset",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = self._display_number(read_end)
        os.close(read_end)
        if number is None:
            self.stop()
            print("SKIP: Xvfb did not start")
            sys.exit(SKIP)
        self.display = f":{number}"
        self.screen = screen

    @staticmethod
    def _display_number(read_end):
        """The number the server writes once it is ready, or None if it ends first."""
        written = b""
        deadline = time.monotonic() + PATIENCE
        while not written.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([read_end], [], [], left)[0]:
                return None
            more = os.read(read_end, 16)
            if not more:
                return None
            written += more
        return int(written)

    def stop(self):
        self.process.terminate()
        self.process.wait()


class Program:
    """The program in a window of the X server, in a scratch folder."""

    def __init__(self, program, server, folder, arguments, size, environment=None):
        self.server = server
        self.folder = folder
        self.size = size
        self.env = dict(os.environ, DISPLAY=server.display, **(environment or {}))
        self.env.pop("SDL_VIDEODRIVER", None)
        self.process = subprocess.Popen([program, *arguments], cwd=folder, env=self.env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        found = self.tool("xdotool", "search", "--sync", "--onlyvisible", "--name", TITLE, timeout=30)
        self.window = found.split()[0]
        self.tool("xdotool", "windowfocus", "--sync", self.window)

    def tool(self, *command, timeout=20):
        result = subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=timeout)
        check(result.returncode == 0, f"{' '.join(command)} failed: {result.stderr.strip()}")
        return result.stdout

    def keys(self, *names, delay=None):
        """The keys in order: the program queues what it has not yet taken.
        delay: the milliseconds between them, xdotool's own when None."""
        spacing = [] if delay is None else ["--delay", str(delay)]
        self.tool("xdotool", "key", "--clearmodifiers", *spacing, *names)

    def screenshot(self, size=None, picture_size=None):
        """The window's pixels; a window of another size than the one expected
        (the side view shown or not) fails the check."""
        raw = subprocess.run(["import", "-window", self.window, "-depth", "8", "ppm:-"], env=self.env,
                             capture_output=True, timeout=20)
        check(raw.returncode == 0, f"import failed: {raw.stderr.decode().strip()}")
        return Picture(raw.stdout, size or self.size, picture_size or self.size)

    def geometry(self):
        """The window's place and size on the screen: x, y, width, height."""
        fields = dict(line.split("=", 1) for line in
                      self.tool("xdotool", "getwindowgeometry", "--shell", self.window).split())
        return tuple(int(fields[name]) for name in ("X", "Y", "WIDTH", "HEIGHT"))

    def title(self):
        return self.tool("xdotool", "getwindowname", self.window).strip()

    def wait_for_title(self, title):
        eventually(f"the title {title!r}", lambda: self.title() == title)

    def wait_for_animation(self):
        """Once the readout shows A, which only the animation does."""
        eventually("the animation", lambda: showing_animation(self.screenshot()))

    def wait_for_changes(self, count):
        """Once the picture has changed count times: so many frames at least have
        been shown since."""
        last = self.screenshot()

        def changed():
            now = self.screenshot()
            return now if now.pixels != last.pixels else None
        for change in range(count):
            last = eventually(f"change {change + 1} of the picture", changed)

    def pause(self, *typed_before, delay=None):
        """Types typed_before, then Pause and F12 (which the program never
        sees), and returns the picture once the run is known to be paused.

        A picture that stands still proves nothing alone: a busy machine may
        hold the program up for longer than STILL before it takes the Pause,
        and it then draws on. But the window takes keys in order, and the
        pause is taken at the frame's next check point, before anything more
        is drawn: once F12's screenshot is there, nothing more is drawn."""
        name = f"vibrated-pendulum-{len(self.screenshots()) + 1:03}.png"
        self.keys(*typed_before, "Pause", "F12", delay=delay)
        eventually(f"{name}, the screenshot behind the Pause", lambda: name in self.screenshots())
        return self.wait_until_still()

    def screenshots(self):
        return [name for name in os.listdir(self.folder) if name.startswith("vibrated-pendulum-")
                and name.endswith(".png")]

    def wait_until_still(self):
        """The picture once it has not changed for STILL seconds. If it never
        stands still, the wait fails, saying so."""
        last, since = self.screenshot(), time.monotonic()

        def still():
            nonlocal last, since
            now = self.screenshot()
            if now.pixels != last.pixels:
                last, since = now, time.monotonic()
                return None
            return now if time.monotonic() - since >= STILL else None
        return eventually("the picture to stand still", still)

    def close_button(self):
        """What a window manager sends when its close button is clicked."""
        from Xlib import X, display, protocol
        connection = display.Display(self.server.display)
        window = connection.create_resource_object("window", int(self.window))
        message = protocol.event.ClientMessage(
            window=window, client_type=connection.intern_atom("WM_PROTOCOLS"),
            data=(32, [connection.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=0)
        # A flush only writes the request. A server that sees the connection
        # hang up before it has read that far drops what is still unread, and
        # a loaded server often has not, so the close never reaches the
        # program. The round trip returns once the event has been sent on.
        connection.sync()
        connection.close()

    def wait(self, seconds):
        try:
            status = self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None
        return status

    def output(self):
        """Standard output and error, once the program has ended."""
        if not hasattr(self, "_output"):
            out, err = self.process.communicate(timeout=10)
            self._output = out.decode(errors="replace"), err.decode(errors="replace")
        return self._output

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class Picture:
    """The window's pixels; picture_size is the part of the window that shows
    the program's 640 x 350 picture, from its top left corner."""

    def __init__(self, ppm, size, picture_size):
        fields = []
        position = 0
        while len(fields) < 4:  # magic, width, height, maximum, separated by white space
            while ppm[position:position + 1].isspace():
                position += 1
            end = position
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[position:end])
            position = end
        check(fields[0] == b"P6" and fields[3] == b"255", "import gave no 8-bit PPM")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = ppm[position + 1:]
        check((self.width, self.height) == size,
              f"window is {self.width} x {self.height}, expected {size[0]} x {size[1]}")
        self.picture_width, self.picture_height = picture_size

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def columns(self, x0, x1):
        """The window's pixels from column x0 up to x1, row by row."""
        return [self.at(x, y) for y in range(self.height) for x in range(x0, x1)]

    def region(self, x0, y0, x1, y1):
        """The window pixels of the frame-buffer rectangle (x0, y0)-(x1, y1),
        inclusive: every window row from the middle of the first frame-buffer
        row to that of the last, and the window column at the middle of each
        frame-buffer column."""
        top, bottom = self.window_row(y0), self.window_row(y1)
        return [self.at(self.window_column(x), y) for y in range(top, bottom + 1)
                for x in range(x0, x1 + 1)]

    def window_row(self, frame_y):
        """The window row at the middle of a frame-buffer row."""
        return int((frame_y + 0.5) * self.picture_height / 350)

    def window_column(self, frame_x):
        """The window column at the middle of a frame-buffer column."""
        return int((frame_x + 0.5) * self.picture_width / 640)


def near(a, b, tolerance=24):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def share(pixels, colour):
    return sum(near(p, colour) for p in pixels) / len(pixels)


def expect_share(picture, rectangle, colour, at_least, what):
    found = share(picture.region(*rectangle), colour)
    check(found >= at_least, f"{what}: {found:.0%} of {rectangle} is {colour}, expected {at_least:.0%}")


def expect_some(picture, rectangle, colour, what):
    check(any(near(p, colour) for p in picture.region(*rectangle)), f"{what}: no {colour} in {rectangle}")


def showing_animation(picture):
    """The readout's value on the panel's third row, which the screens before
    the animation leave blank."""
    return any(near(p, YELLOW) for p in picture.region(48, 28, 79, 41))


def check_animation_picture(picture):
    for rectangle in [(0, 0, 639, 10), (600, 20, 639, 340), (0, 270, 170, 349), (180, 336, 600, 349)]:
        expect_share(picture, rectangle, LIGHT_BLUE, 0.99, "light-blue surround")
    for x in (179, 596):
        expect_share(picture, (x, 20, x, 325), YELLOW, 0.99, "yellow frame, left and right")
    for y in (16, 331):
        # A one-pixel row stretched by 960/350 covers at least two full window rows.
        expect_share(picture, (185, y, 590, y), YELLOW, 0.6, "yellow frame, top and bottom")
    expect_share(picture, (190, 25, 300, 120), BLACK, 0.99, "black picture area")
    panel = [(3, YELLOW), (9, LIGHT_MAGENTA), (10, LIGHT_MAGENTA), (11, WHITE), (16, WHITE),
             (19, LIGHT_RED)]
    for row, colour in panel:
        top, bottom = 14 * (row - 1), 14 * row - 1
        expect_share(picture, (8, top + 1, 175, bottom - 1), BLACK, 0.5, f"panel strip of row {row}")
        expect_some(picture, (8, top, 175, bottom), colour, f"panel text of row {row}")
        expect_share(picture, (0, top + 1, 6, bottom - 1), LIGHT_BLUE, 0.99, f"left of row {row}")
    expect_some(picture, (386, 140, 390, 205), LIGHT_BLUE, "pivot track")
    expect_some(picture, (385, 285, 420, 320), YELLOW, "bob path")
    return picture


def case_picture(program):
    """Print Screen, and F12 for desktops that take Print Screen: a screenshot
    each, named in the title for a few seconds; neither reaches the program."""
    program.keys("x", "y", "a", "a", "a")
    eventually("the animation's picture", lambda: check_animation_picture(program.screenshot()))
    program.keys("Print")  # a screenshot of its own, which the program never sees
    program.wait_for_title(saved_title("vibrated-pendulum-001.png"))
    # A paused run (its screenshot 002): any key the program saw would resume it.
    frozen = program.pause()
    program.keys("F12")
    program.wait_for_title(saved_title("vibrated-pendulum-003.png"))
    program.wait_for_title(TITLE)
    check(program.screenshot().pixels == frozen.pixels, "F12 reached the program: the run resumed")
    program.keys("a", "e", "q", "q", "q")  # a resumes the run, e ends it
    status = program.wait(20)
    check(status == 0, f"exit status after the closing screens: {status}")
    names = [f"vibrated-pendulum-00{number}.png" for number in (1, 2, 3)]
    check(sorted(os.listdir(program.folder)) == names, f"the folder holds {sorted(os.listdir(program.folder))}")
    _, err = program.output()
    for name in names:
        with open(os.path.join(program.folder, name), "rb") as png:
            check(png.read(8) == b"\x89PNG\r\n\x1a\n", f"{name} is not a PNG")
        check(f"screenshot saved as {name}" in err, f"{name} is not named on standard error: {err}")


def case_record(program):
    program.keys("x", "y")
    program.wait_for_animation()
    pressed = time.monotonic()
    program.keys("ctrl+Print")  # which the program never sees
    program.wait_for_title(recording_title(RECORDING_SERIES))
    # One change may be a frame drawn before the press: seven more are frames
    # recorded, 7/60 s of recording at the least.
    program.wait_for_changes(8)
    program.keys("ctrl+Print")
    program.wait_for_title(saved_title("vibrated-pendulum-001.gif"))
    recorded_for = time.monotonic() - pressed
    saved = os.path.join(program.folder, "vibrated-pendulum-001.gif")
    check(sorted(os.listdir(program.folder)) == ["vibrated-pendulum-001.gif"],
          f"the folder holds {sorted(os.listdir(program.folder))}")
    with open(saved, "rb") as gif:
        check(gif.read(6) == b"GIF89a", "the recording is not a GIF")
    try:
        from PIL import Image
    except ImportError:
        Image = None
    if Image is not None:
        with Image.open(saved) as gif:
            check(gif.size == (1280, 960), f"the recording is {gif.size}, not the export size")
            played = 0
            for frame in range(gif.n_frames):
                gif.seek(frame)
                played += gif.info.get("duration", 0)
        # No longer than the presses were apart: the frames come at 60 a second
        # at the most (fewer on a machine that cannot keep the pace).
        longest = 1000 * recorded_for + 50
        print(f"the recording plays for {played} ms; the presses were {1000 * recorded_for:.0f} ms apart")
        check(100 <= played <= longest, f"the recording plays for {played} ms, expected 100 to "
                                        f"{longest:.0f}")
    # A second recording, by Ctrl+F12, still running when the window is
    # closed, is finished too.
    program.wait_for_title(TITLE)
    program.keys("ctrl+F12")
    program.wait_for_title(recording_title(RECORDING_SERIES))
    program.wait_for_changes(2)
    program.close_button()
    status = program.wait(ENDING_PATIENCE)
    check(status == 0, f"exit status after the close button: {status}")
    second = os.path.join(program.folder, "vibrated-pendulum-002.gif")
    check(sorted(os.listdir(program.folder)) == ["vibrated-pendulum-001.gif",
                                                "vibrated-pendulum-002.gif"],
          f"the folder holds {sorted(os.listdir(program.folder))}")
    with open(second, "rb") as gif:
        data = gif.read()
    check(data.startswith(b"GIF89a") and data.endswith(b";"), "the second recording is not whole")
    _, err = program.output()
    for name in ("vibrated-pendulum-001.gif", "vibrated-pendulum-002.gif"):
        check(err.count(name) == 1, f"standard error does not name {name} once: {err!r}")


def case_record_killed(program):
    """A recording cut short by SIGKILL, which nothing can finish, leaves no
    broken GIF under the series' names: the number is taken only once the file
    is complete, and till then only the hidden temporary file is there."""
    program.keys("x", "y")
    program.wait_for_animation()
    program.keys("ctrl+Print")
    program.wait_for_title(recording_title(RECORDING_SERIES))
    program.wait_for_changes(2)
    program.process.kill()
    status = program.wait(ENDING_PATIENCE)
    check(status == -signal.SIGKILL, f"exit status after SIGKILL: {status}")
    left = sorted(os.listdir(program.folder))
    check(not any(name.startswith("vibrated-pendulum-") for name in left),
          f"a killed recording left {left}")
    check(len(left) == 1 and left[0].startswith(".vibrated-pendulum."),
          f"the recording's temporary file is not the one entry left: {left}")


# The window opens with its title: the values that differ from the program's own.
def case_experiment_title(program):
    title = program.tool("xdotool", "getwindowname", program.window).strip()
    expected = TITLE + ", A = 0.3, drive frequency 20"
    check(title == expected, f"the title is {title!r}, not {expected!r}")
    program.close_button()
    status = program.wait(ENDING_PATIENCE)
    check(status == 0, f"exit status after the close button: {status}")


def case_close_button(program):
    program.keys("x", "y")
    program.wait_for_animation()
    check(program.process.poll() is None, "the program ended before the window was closed")
    program.close_button()
    status = program.wait(ENDING_PATIENCE)
    check(status == 0, f"exit status after the close button: {status}")


def case_terminate(program):
    program.keys("x", "y")
    program.wait_for_animation()
    program.process.send_signal(signal.SIGTERM)
    status = program.wait(ENDING_PATIENCE)
    check(status == 0, f"exit status after SIGTERM: {status}")


def check_break_prompt(picture):
    for row, length in ((4, 7), (5, 22)):  # "*Break*", then the prompt up to the frame
        top = 14 * (row - 1)
        rectangle = (0, top + 1, 8 * length - 1, top + 12)
        expect_share(picture, rectangle, BLACK, 0.4, f"console text on row {row}")
        check(share(picture.region(*rectangle), BLACK) < 0.99, f"row {row} is blank")
    return picture


def case_break_and_pause(program):
    program.keys("x", "y")
    program.wait_for_animation()
    frozen = program.pause()
    program.keys("a")  # resumes, and is not a command
    eventually("the animation to resume", lambda: program.screenshot().pixels != frozen.pixels)

    before = program.screenshot()
    expect_share(before, (0, 43, 175, 68), LIGHT_BLUE, 0.99, "rows 4 and 5 before the break")
    program.keys("ctrl+Pause")
    eventually("the prompt after *Break*", lambda: check_break_prompt(program.screenshot()))
    time.sleep(PROMPT_PAUSE + 0.5)
    check(program.process.poll() is None, "the program did not wait at the prompt")
    # Pause and Break are no keys for the prompt: it idles on, waiting for one.
    program.keys("Pause", "ctrl+Pause")
    used = processor_time_over(program)
    check(program.process.poll() is None, "Pause or Break answered the prompt")
    check(used < IDLE_PROCESSOR_TIME, f"the prompt used {used:.2f} s of processor time in {IDLE_SPAN} s")
    program.keys("space")
    status = program.wait(ENDING_PATIENCE)
    check(status == 0, f"exit status after the prompt's key: {status}")
    _, err = program.output()
    check("*Break*\nHit any key to return to system\n" in err,
          f"the console's text is not on standard error once the window is gone: {err!r}")


# A run that waits for a key idles: over IDLE_SPAN seconds it uses less
# processor time than this, where looking again and again would use it all.
IDLE_SPAN = 2.0
IDLE_PROCESSOR_TIME = 0.5


def cpu_seconds(process):
    """User and system time the process has used so far."""
    with open(f"/proc/{process.pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def processor_time_over(program):
    """The processor time the program uses in the next IDLE_SPAN seconds."""
    before = cpu_seconds(program.process)
    time.sleep(IDLE_SPAN)  # the time over which the processor time is measured
    return cpu_seconds(program.process) - before


def case_held_with_keys_waiting(program):
    program.keys("x", "y")
    program.wait_for_animation()
    # Typed in one burst, the c presses are still queued when the pause is
    # taken; a held run must idle on them, not look again and again.
    frozen = program.pause(*(["c"] * 20), delay=0)
    used = processor_time_over(program)
    check(program.screenshot().pixels == frozen.pixels, "the picture moved while paused")
    check(used < IDLE_PROCESSOR_TIME, f"the held run used {used:.2f} s of processor time in {IDLE_SPAN} s")
    program.close_button()
    status = program.wait(ENDING_PATIENCE)
    check(status == 0, f"exit status after the close button: {status}")


def run_without_display(program_path):
    """No X server and no other display (not even a session's runtime folder):
    a report, one line of hint and nothing else on standard error, and no
    prompt to hang on."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR")}
    result = subprocess.run([program_path], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                            text=True, timeout=30)
    check(result.returncode == 1, f"exit status {result.returncode}, expected 1")
    check("Illegal function call in module 2207Z318 at address " in result.stdout,
          f"no report on standard output: {result.stdout!r}")
    check("Hit any key" not in result.stdout, "a prompt no key could answer")
    check("no display: run it in a desktop session, or use --headless SCRIPT" in result.stderr,
          f"no hint on standard error: {result.stderr!r}")
    check(result.stderr.count("\n") == 1, f"more than the one line: {result.stderr!r}")


def case_side_view(program):
    """Alt+P widens the window by one picture and shows the view there; the
    picture itself stays as it was, pixel for pixel, and the program never
    sees the key: a paused run stays paused through it."""
    program.keys("x", "y")
    program.wait_for_animation()
    alone = program.pause()
    program.keys("alt+p")

    def view_drawn():
        both = program.screenshot((2 * SMALL[0], SMALL[1]))
        view = both.columns(SMALL[0], 2 * SMALL[0])
        check(any(near(p, WHITE) for p in view), "no white caption in the view")
        check(any(near(p, LIGHT_GREY) for p in view), "no light-grey axes in the view")
        return both
    both = eventually("the view beside the picture", view_drawn)
    check(both.columns(0, SMALL[0]) == alone.columns(0, SMALL[0]),
          "the picture changed when the view beside it came")
    check(all(p == BLACK for p in both.columns(SMALL[0] + 300, SMALL[0] + 301)[60:70]),
          "the view's plot is not black inside")
    program.keys("alt+p")
    # Only a run that stayed paused shows the same picture again.
    eventually("the picture alone as it was", lambda: program.screenshot().pixels == alone.pixels)
    program.close_button()
    status = program.wait(10)
    check(status == 0, f"exit status after the close button: {status}")


def case_side_view_fits(program):
    """From the default window on a 1920 x 1080 screen, Alt+P cannot widen the
    window by a whole picture: the two pictures share the screen's width,
    each at the screen's 4:3 shape, and Alt+P again gives the window back its
    size, its place and, a paused run, its very pixels."""
    screen_width, screen_height = program.server.screen
    former = program.geometry()
    check(former[2:] == (WIDTH, HEIGHT), f"the default window is {former[2:]}, not {WIDTH} x {HEIGHT}")
    program.keys("x", "y")
    program.wait_for_animation()
    alone = program.pause()
    program.keys("alt+p")
    # Each picture 4:3, side by side across the whole width.
    picture = (screen_width // 2, screen_width * 3 // 8)

    def placed():
        x, y, width, height = program.geometry()
        check((width, height) == (2 * picture[0], picture[1]),
              f"the window is {width} x {height}, expected {2 * picture[0]} x {picture[1]}")
        check(0 <= x and x + width <= screen_width and 0 <= y and y + height <= screen_height,
              f"the window at {x},{y} {width} x {height} leaves the {screen_width} x {screen_height} screen")
        return True
    eventually("the widened window within the screen", placed)

    def both_drawn():
        both = program.screenshot((2 * picture[0], picture[1]), picture)
        check_animation_picture(both)
        view = both.columns(picture[0], 2 * picture[0])
        check(any(near(p, WHITE) for p in view), "no white caption in the view")
        check(any(near(p, LIGHT_GREY) for p in view), "no light-grey axes in the view")
        return both
    eventually("the picture and the view, each 4:3", both_drawn)
    program.keys("alt+p")
    eventually("the former place and size", lambda: program.geometry() == former)
    eventually("the picture alone as it was", lambda: program.screenshot().pixels == alone.pixels)
    program.close_button()
    status = program.wait(ENDING_PATIENCE)
    check(status == 0, f"exit status after the close button: {status}")


class FullScreenRequests:
    """Counts the full-screen requests the window sends to the root window.

    Without a window manager Xvfb never resizes the window, so the request
    itself is what shows a toggle."""

    def __init__(self, server):
        from Xlib import X, display
        self.connection = display.Display(server.display)
        self.state = self.connection.intern_atom("_NET_WM_STATE")
        self.connection.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.connection.sync()

    def count(self):
        """The requests sent since the last count, once the server has sent
        on all that it had taken before this call."""
        from Xlib import X
        self.connection.sync()
        requests = 0
        while self.connection.pending_events():
            event = self.connection.next_event()
            if event.type == X.ClientMessage and event.client_type == self.state:
                requests += 1
        return requests

    def close(self):
        self.connection.close()


def case_fast_keys_no_fullscreen(program):
    """Alt+X and Enter typed faster than the window reads them: the burst's
    Alt releases can be lost, yet no Enter in it may toggle full screen. A
    real Alt+Enter afterwards still does, once.

    The window takes its keys in order, so a recording started or stopped
    after them, seen in the title, shows that it has taken them all."""
    program.keys("x", "y")
    program.wait_for_animation()
    requests = FullScreenRequests(program.server)
    try:
        program.tool("xdotool", "key", "--delay", "0", *(["alt+x", "a", "Return"] * 70), timeout=60)
        program.keys("ctrl+Print")
        program.wait_for_title(recording_title(RECORDING_SERIES))
        check(program.process.poll() is None, "the program ended during the burst")
        stray = requests.count()
        check(stray == 0, f"{stray} full-screen requests from a burst with no Alt+Enter")
        program.keys("alt+Return", "ctrl+Print")
        program.wait_for_title(saved_title("vibrated-pendulum-001.gif"))
        asked = requests.count()
        check(asked == 1, f"{asked} full-screen requests from one Alt+Enter")
    finally:
        requests.close()
    program.close_button()
    status = program.wait(ENDING_PATIENCE)
    check(status == 0, f"exit status after the close button: {status}")


class KeyFlood:
    """Presses and releases of one key, sent to the focused window through the
    X server's test extension (as xdotool sends them) at a steady rate from a
    thread of the test, until the flood is left."""

    def __init__(self, server, key, rate):
        from Xlib import XK, display
        self.connection = display.Display(server.display)
        self.keycode = self.connection.keysym_to_keycode(XK.string_to_keysym(key))
        self.rate = rate
        self.sent = 0
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._send)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exception):
        self.stopping.set()
        self.thread.join()
        self.connection.close()

    def _send(self):
        from Xlib import X
        from Xlib.ext import xtest
        started = time.monotonic()
        while not self.stopping.is_set():
            due = int((time.monotonic() - started) * self.rate)
            while self.sent < due:
                kind = X.KeyPress if self.sent % 2 == 0 else X.KeyRelease
                xtest.fake_input(self.connection, kind, self.keycode)
                self.sent += 1
            self.connection.flush()
            time.sleep(0.002)  # the pace of the flood, not a wait for the program
        if self.sent % 2 == 1:
            xtest.fake_input(self.connection, X.KeyRelease, self.keycode)
        self.connection.sync()


# A flood of about 3,000 key events a second, at which the window once fell
# minutes behind. SDL keeps up with it as long as it has little to look
# through; a window that has stood still while the flood went on (a machine
# busy elsewhere, a shell's Ctrl+Z and fg) comes back to a backlog of this
# many events, past which it used to fall ever further behind.
FLOOD_RATE = 3000
FLOOD_BACKLOG = 24000
# The ending is asked to come within a second of the request; unloaded, it
# comes in about a tenth. The check allows two seconds more, as a machine
# busy with other work (the tests beside it, other builds) has been seen to
# hold the process back by more than one; the time taken is printed. The
# leak check's scan at exit is left out of the time (see ENVIRONMENTS).
FLOOD_ANSWER = 1.0
FLOOD_MARGIN = 2.0


def end_under_flood(program, end, what):
    program.keys("x", "y")
    program.wait_for_animation()
    with KeyFlood(program.server, "c", FLOOD_RATE) as flood:
        program.process.send_signal(signal.SIGSTOP)
        backlog_at = flood.sent + FLOOD_BACKLOG
        eventually(f"{FLOOD_BACKLOG} events sent to the stopped window",
                   lambda: flood.sent >= backlog_at, timeout=FLOOD_BACKLOG / FLOOD_RATE + PATIENCE)
        program.process.send_signal(signal.SIGCONT)
        asked = time.monotonic()
        end(program)
        status = program.wait(FLOOD_ANSWER + FLOOD_MARGIN)
        took = time.monotonic() - asked
        print(f"{what} under the flood ({flood.sent} events sent): the run ended {took:.2f} s later")
    check(status is not None, f"the run had not ended {took:.1f} s after {what} under the flood")
    check(status == 0, f"exit status after {what} under the flood: {status}")


def case_flood_terminate(program):
    end_under_flood(program, lambda p: p.process.send_signal(signal.SIGTERM), "SIGTERM")


def case_flood_close_button(program):
    end_under_flood(program, Program.close_button, "the close button")


CASES = {
    "picture": case_picture,
    "record": case_record,
    "record_killed": case_record_killed,
    "close_button": case_close_button,
    "terminate": case_terminate,
    "break_and_pause": case_break_and_pause,
    "held_with_keys_waiting": case_held_with_keys_waiting,
    "side_view": case_side_view,
    "side_view_fits": case_side_view_fits,
    "experiment_title": case_experiment_title,
    "fast_keys_no_fullscreen": case_fast_keys_no_fullscreen,
    "flood_terminate": case_flood_terminate,
    "flood_close_button": case_flood_close_button,
}

# The side view doubles the window's width: at scale 1 that still fits the screen.
SMALL = (640, 480)
ARGUMENTS = {"side_view": (["--scale", "1"], SMALL),
             "side_view_fits": ([], (WIDTH, HEIGHT)),
             "experiment_title": (["--scale", "2", "--amplitude", "0.3", "--drive-frequency", "20"],
                                  (WIDTH, HEIGHT))}


# The screen of a common laptop or monitor, where the default window is
# 1280 x 960 and two of it do not fit side by side.
SCREENS = {"side_view_fits": (1920, 1080)}
# The flood's cases time the ending: the sanitizers' leak check, which the
# other cases keep, would add its own scan of the memory at exit.
NO_LEAK_CHECK = {"ASAN_OPTIONS": ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"),
                                                        "detect_leaks=0"]))}
ENVIRONMENTS = {"flood_terminate": NO_LEAK_CHECK, "flood_close_button": NO_LEAK_CHECK}


def main():
    program_path, case = sys.argv[1], sys.argv[2]
    for tool in ("xdotool", "import"):
        if shutil.which(tool) is None:
            print(f"FAIL: {tool} is not installed (scripts/test installs it)")
            return 1
    if case == "no_display":
        try:
            run_without_display(program_path)
        except (Failure, subprocess.TimeoutExpired) as failure:
            print(f"FAIL: {case}: {failure}")
            return 1
        print(f"PASS: {case}")
        return 0
    server = XServer(SCREENS.get(case, (1280, 1024)))
    program = None
    try:
        with tempfile.TemporaryDirectory() as folder:
            arguments, size = ARGUMENTS.get(case, (["--scale", "2"], (WIDTH, HEIGHT)))
            program = Program(program_path, server, folder, arguments, size,
                              ENVIRONMENTS.get(case))
            CASES[case](program)
            out, err = program.output()
            sys.stdout.write(out)
            sys.stderr.write(err)
        print(f"PASS: {case}")
        return 0
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAIL: {case}: {failure}")
        if program is not None:
            program.kill()
            out, err = program.output()
            print(f"program output:\n{out}\nprogram errors:\n{err}")
        return 1
    finally:
        if program is not None:
            program.kill()
        server.stop()


if __name__ == "__main__":
    sys.exit(main())
