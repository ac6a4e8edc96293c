#!/usr/bin/env python3
"""Reads an animated PNG with Pillow, a reader of its own, and writes each
frame as a player shows it: frames.txt (the loop count on the first line,
then one line per frame: width, height, duration in milliseconds) and
frame-N.rgb (the composed picture, 8-bit RGB rows).

Pillow 9 blends a frame "over" the one before without the frame's tRNS
transparency (its alpha comes from convert("RGBA") of the bare frame), so
its pixels of the transparent palette index or colour key come out opaque.
They are put back here as the APNG rules say: such a pixel shows what was
beneath it."""

import os
import sys

from PIL import Image


def transparent(picture):
    """A test for pixel values (palette indices or RGB) that are see-through."""
    key = picture.info.get("transparency")
    if key is None:
        return lambda value: False
    if picture.mode == "P" and isinstance(key, bytes):
        clear = {i for i, alpha in enumerate(key) if alpha == 0}
        return lambda value: value in clear
    return lambda value: value == key


def main(path, folder):
    with Image.open(path) as picture:
        if not getattr(picture, "is_animated", False):
            print("not an animated PNG", file=sys.stderr)
            return 1
        lines = ["loop %d" % picture.info.get("loop", -1)]
        before = None
        for index in range(picture.n_frames):
            picture.seek(index)
            rgb = list(picture.convert("RGB").getdata())
            if before is not None and picture.info.get("blend") == 1:
                see_through = transparent(picture)
                for at, value in enumerate(picture.getdata()):
                    if see_through(value):
                        rgb[at] = before[at]
            before = rgb
            with open(os.path.join(folder, "frame-%d.rgb" % index), "wb") as out:
                out.write(bytes(channel for pixel in rgb for channel in pixel))
            lines.append("%d %d %r" % (picture.width, picture.height, float(picture.info.get("duration", 0))))
    with open(os.path.join(folder, "frames.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
