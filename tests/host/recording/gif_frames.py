#!/usr/bin/python3
"""Decodes an animated GIF with Pillow, a reader independent of the writer,
and compares chosen frames with PNG pictures.

usage: gif_frames.py GIF [MS=PNG ...]

Prints "frames N", "duration MS" (the sum of the frame delays), then for
each MS=PNG "MS DIFFERING": the number of pixels whose colour differs
between the PNG and the frame shown MS milliseconds into the animation
("last" for the last frame; -1 when there is none). A GIF larger than the
PNG is compared with the PNG's pixels repeated as the program repeats them:
pixel (x, y) of a W x H frame shows pixel (x * w // W, y * h // H) of a
w x h picture. Exit status 1 if the GIF cannot be read.
"""
import sys

from PIL import Image, ImageSequence


def rgb_frames(path):
    with Image.open(path) as gif:
        for frame in ImageSequence.Iterator(gif):
            yield frame.convert("RGB").tobytes(), frame.info.get("duration", 0)


def repeated(picture, size):
    width, height = size
    source = picture.load()
    shown = Image.new("RGB", size)
    target = shown.load()
    for y in range(height):
        row = y * picture.height // height
        for x in range(width):
            target[x, y] = source[x * picture.width // width, row]
    return shown


def shown_at(frames, moment):
    start = 0
    for pixels, duration in frames:
        if start <= moment < start + duration:
            return pixels
        start += duration
    return None


def differing_pixels(a, b):
    return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])


def main():
    gif, pairs = sys.argv[1], [arg.split("=", 1) for arg in sys.argv[2:]]
    try:
        frames = list(rgb_frames(gif))
    except (OSError, SyntaxError) as error:
        print("cannot read %s: %s" % (gif, error))
        return 1
    print("frames %d" % len(frames))
    print("duration %d" % sum(duration for _, duration in frames))
    with Image.open(gif) as first:
        size = first.size
    for moment, png in pairs:
        with Image.open(png) as picture:
            picture = picture.convert("RGB")
            if picture.size != size:
                picture = repeated(picture, size)
            wanted = picture.tobytes()
        pixels = frames[-1][0] if moment == "last" else shown_at(frames, int(moment))
        print("%s %d" % (moment, differing_pixels(pixels, wanted)
                         if pixels is not None and len(pixels) == len(wanted) else -1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
