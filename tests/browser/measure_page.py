#!/usr/bin/env python3
"""Hand-run figures of the web page (not a test): load time, transferred
size, the browser's CPU at 60 frames a second, the cost of showing a
picture, unpaced frames a second in the page against the native program,
and the page's memory over a long unpaced run.

usage: /usr/bin/python3 tests/browser/measure_page.py NATIVE_PROGRAM SITE [MEMORY_MINUTES]
       NATIVE_PROGRAM: an optimised build (build/release/vibrated-pendulum)
       SITE: build/web/site
       MEMORY_MINUTES: how long the unpaced run whose memory is followed
                       lasts (default 10; 0 leaves it out)
"""

import gzip
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import page_test  # noqa: E402

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def descendants(pid):
    children = {}
    for entry in pathlib.Path("/proc").iterdir():
        if entry.name.isdigit():
            try:
                fields = (entry / "stat").read_text().rsplit(")", 1)[1].split()
            except OSError:
                continue
            children.setdefault(int(fields[1]), []).append(int(entry.name))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def cpu_seconds(pids, kinds):
    total = 0
    for pid in pids:
        try:
            command = pathlib.Path(f"/proc/{pid}/cmdline").read_bytes().decode(errors="replace")
            fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if any(f"--type={kind}" in command for kind in kinds):
            total += (int(fields[11]) + int(fields[12])) / CLOCK_TICKS
    return total


def compressed_size(path):
    return len(gzip.compress(path.read_bytes(), compresslevel=9))


def load_times(site, count=7):
    """The first load in a new browser, then loads of the page again in it."""
    page = page_test.Page(site.url + "index.html")
    try:
        first = page.run("firstPictureMs()")
        again = []
        for number in range(count):
            page.driver.get(site.url + f"index.html?load={number}")
            page_test.wait_for("the first picture", lambda: page.run("firstPictureMs()") is not None)
            again.append(page.run("firstPictureMs()"))
        return first, again
    finally:
        page.quit()


def animated_page(site, query=""):
    page = page_test.Page(site.url + "index.html" + query)
    page_test.start_animation(page, page_test.KeyboardInput(page))
    return page


def frames_per_second(page, seconds=5):
    sample = "return [performance.now(), window.vibratedPendulum.framesShown()]"
    start_ms, start_frames = page.driver.execute_script(sample)
    time.sleep(seconds)
    end_ms, end_frames = page.driver.execute_script(sample)
    return (end_frames - start_frames) * 1000 / (end_ms - start_ms)


def browser_cpu_share(site, seconds=10):
    page = animated_page(site)
    try:
        pids = descendants(page.driver.service.process.pid)
        kinds = ("renderer", "gpu-process")
        before = cpu_seconds(pids, kinds)
        start = time.monotonic()
        time.sleep(seconds)
        return (cpu_seconds(pids, kinds) - before) / (time.monotonic() - start)
    finally:
        page.quit()


def showing_cost_ms(site):
    page = animated_page(site)
    try:
        page.driver.execute_script("""
            const page = Module.page;
            const show = page.showPicture.bind(page);
            page.showCost = [];
            page.showPicture = (...picture) => {
              const start = performance.now();
              show(...picture);
              page.showCost.push(performance.now() - start);
            };""")
        time.sleep(5)
        costs = page.driver.execute_script("return Module.page.showCost")
        return statistics.mean(costs), statistics.median(costs)
    finally:
        page.quit()


def native_frames_per_second(program, frames=200000):
    script = f"key x y\nwait {frames + 2}\n"
    with tempfile.TemporaryDirectory() as folder:
        start = time.monotonic()
        subprocess.run([program, "--headless", "-"], input=script, text=True, cwd=folder,
                       capture_output=True, check=True)
        return frames / (time.monotonic() - start)


def resident_mib(pids, kinds):
    total = 0
    for pid in pids:
        try:
            command = pathlib.Path(f"/proc/{pid}/cmdline").read_bytes().decode(errors="replace")
            status = pathlib.Path(f"/proc/{pid}/status").read_text()
        except OSError:
            continue
        if any(f"--type={kind}" in command for kind in kinds):
            total += int(status.split("VmRSS:")[1].split()[0]) / 1024
    return total


def memory_over_time(site, minutes):
    """Each minute of an unpaced run: the frames so far, the program's memory
    (WebAssembly), the page's script heap and the renderer's resident memory."""
    page = animated_page(site, "?fps=0")
    try:
        pids = descendants(page.driver.service.process.pid)
        sample = """return [window.vibratedPendulum.framesShown(), Module.HEAPU8.buffer.byteLength,
                           performance.memory.usedJSHeapSize]"""
        for minute in range(minutes + 1):
            if minute > 0:
                time.sleep(60)
            frames, program_bytes, heap_bytes = page.driver.execute_script(sample)
            print(f"  after {minute:2d} min: {frames:11,} frames, program memory "
                  f"{program_bytes / 2**20:.1f} MiB, script heap {heap_bytes / 2**20:.1f} MiB, "
                  f"renderer resident {resident_mib(pids, ('renderer',)):.0f} MiB", flush=True)
    finally:
        page.quit()


def unpaced_side_by_side(program, site, rounds=3):
    """The page and the native program in turn, so that both see the same
    machine; the medians' ratio."""
    in_page, native = [], []
    for _ in range(rounds):
        page = animated_page(site, "?fps=0")
        try:
            in_page.append(frames_per_second(page))
        finally:
            page.quit()
        native.append(native_frames_per_second(program))
    print(f"unpaced in the page: {', '.join(f'{f:.0f}' for f in in_page)} frames/s; native "
          f"headless: {', '.join(f'{f:.0f}' for f in native)} frames/s; the page at "
          f"1/{statistics.median(native) / statistics.median(in_page):.2f} of native (medians)")


def main():
    program, site_folder = os.path.abspath(sys.argv[1]), pathlib.Path(sys.argv[2])
    memory_minutes = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    site = page_test.Site(site_folder)
    try:
        served = ["index.html", "vibrated-pendulum.js", "vibrated-pendulum.wasm"]
        sizes = {name: compressed_size(site_folder / name) for name in served}
        print(f"compressed (gzip -9): {sizes}, together {sum(sizes.values()) / 1024:.1f} KiB; "
              f"self-contained page {compressed_size(site_folder / 'vibrated-pendulum.html') / 1024:.1f} KiB")
        first, again = load_times(site)
        print(f"load to first picture: {first:.0f} ms in a new browser; loaded again, median "
              f"{statistics.median(again):.0f} ms (from {min(again):.0f} to {max(again):.0f} ms "
              f"over {len(again)} loads)")
        print(f"browser CPU at 60 frames/s (renderer and GPU process): "
              f"{100 * browser_cpu_share(site):.1f} % of one core")
        mean, median = showing_cost_ms(site)
        print(f"showing a picture's changed part (colours, canvas, whole-factor view): mean {mean:.3f} ms, median {median:.3f} ms")
        unpaced_side_by_side(program, site)
        if memory_minutes > 0:
            print(f"memory of an unpaced run (?fps=0) over {memory_minutes} minutes:")
            memory_over_time(site, memory_minutes)
    finally:
        site.stop()


if __name__ == "__main__":
    main()
