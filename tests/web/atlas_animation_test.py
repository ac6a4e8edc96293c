#!/usr/bin/python3
"""The atlas's moving tiles in headless Chromium, against the exporter's
animated PNG of the same plane, composed frame by frame here.

    atlas_animation_test.py EXPORTER ANIMATED_ROM STILL_ROM WORK

Checks: an atlas of a cartridge where nothing moves has no "Animate" box and
none of the animation's files; one where tiles move has the box, on; with
the clock held at frames over a whole cycle, every pixel in view is the
animated PNG's pixel at that frame (at 1x, 4x and 1/2x, halved as the
atlas halves), so moving cells show exactly the states' pictures and still
cells the still picture; with the clock running, a moving cell shows more
than one state's picture, each one of them; the box off gives the still
plane picture back, on again the moving one.
"""

import json
import os
import shutil
import struct
import sys
import tempfile
import zlib

from selenium.webdriver.common.by import By

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atlas_browser_test import Page, check, plane_data, rgb_pixels, run, start_browser, verdict, wait_until  # noqa: E402

FRAMES_PER_SECOND = 59.7275
# What stands over the picture: markers, labels, the grid, the controls.
HIDE_OVERLAYS = """
    var style = document.createElement('style');
    style.textContent = '.leaflet-marker-pane, .leaflet-tooltip-pane, .leaflet-labels-pane, ' +
                        '.leaflet-overlay-pane, .leaflet-control-container { visibility: hidden; }';
    document.head.appendChild(style);"""


def animation_data(atlas):
    """Plane number -> the plane's animation data, from data/animationNN.js."""
    found = {}
    folder = os.path.join(atlas, "data")
    for name in sorted(os.listdir(folder)):
        if name.startswith("animation"):
            text = open(os.path.join(folder, name)).read()
            start = text.index(".push(") + len(".push(")
            data = json.loads(text[start:text.rindex(");")])
            found[data["plane"]] = data
    return found


def unfiltered_rows(data, width, height, channels):
    """The rows of a PNG image's data, 8 bits a sample, filters undone."""
    raw = zlib.decompress(data)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride if kind else 0):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return rows


def apng_frames(path, start):
    """The animated PNG's pictures, composed frame by frame (8-bit palette
    or true colour, blend over with the palette's transparent entries),
    each with the screen frames (from the load) it shows from and to:
    [(begin, end, RGB bytes)], and its size."""
    blob = open(path, "rb").read()
    at, chunks = 8, []
    while at < len(blob):
        length = struct.unpack(">I", blob[at:at + 4])[0]
        chunks.append((blob[at + 4:at + 8].decode(), blob[at + 8:at + 8 + length]))
        at += 12 + length
    header = dict(chunks)["IHDR"]
    width, height, depth, colour = struct.unpack(">IIBB", header[:10])
    check(depth == 8 and colour in (2, 3), "%s: bit depth %d, colour type %d" % (path, depth, colour))
    check("acTL" in dict(chunks), "%s is not animated" % path)
    palette = dict(chunks).get("PLTE", b"")
    clear = dict(chunks).get("tRNS", b"")
    canvas = bytearray(width * height * 3)
    entries = [palette[3 * i:3 * i + 3] for i in range(256)]
    seen_through = [i < len(clear) and clear[i] == 0 for i in range(256)]
    controls, datas = [], []
    for name, body in chunks:
        if name == "fcTL":
            controls.append(struct.unpack(">IIIIIHHBB", body))
            datas.append(b"")
        elif name in ("IDAT", "fdAT") and controls:
            datas[-1] += body if name == "IDAT" else body[4:]
    frames, begin = [], start
    for (_, w, h, x0, y0, numerator, denominator, _, blend), data in zip(controls, datas):
        for y, row in enumerate(unfiltered_rows(data, w, h, 3 if colour == 2 else 1)):
            at = ((y0 + y) * width + x0) * 3
            if colour == 2:
                canvas[at:at + 3 * w] = row
            elif blend == 0:
                canvas[at:at + 3 * w] = b"".join(entries[i] for i in row)
            else:
                for x, index in enumerate(row):
                    if not seen_through[index]:
                        canvas[at + 3 * x:at + 3 * x + 3] = entries[index]
        seconds = numerator / (denominator or 100)
        end = begin + round(seconds * FRAMES_PER_SECOND)
        frames.append((begin, end, bytes(canvas)))
        begin = end
    return frames, (width, height)


def picture_at(frames, frame):
    """The picture the animation shows at a frame counted from the load
    (before the repetition, its first; after it, round the cycle)."""
    first, end = frames[0][0], frames[-1][1]
    if frame >= first:
        frame = first + (frame - first) % (end - first)
    for begin, stop, pixels in frames:
        if begin <= frame < stop:
            return pixels
    return frames[0][2]


def halved(pixels, width, height, x, y):
    """Pixel x, y of the picture halved as the atlas halves its levels: the
    rounded mean of the 2 x 2 block (fewer at an odd edge)."""
    block = [(x * 2 + dx, y * 2 + dy) for dy in (0, 1) for dx in (0, 1)
             if x * 2 + dx < width and y * 2 + dy < height]
    mean = []
    for c in range(3):
        total = sum(pixels[(py * width + px) * 3 + c] for px, py in block)
        mean.append((total + len(block) // 2) // len(block))
    return bytes(mean)


def compare_view(page, pixels, size, shot_path, label, step=2):
    """Every screen pixel over the plane is the picture's (as blocks above
    1x, halved below); the number of pixels that differ."""
    width, height = size
    page.next_frames()
    page.driver.save_screenshot(shot_path)
    sw, sh, shot = rgb_pixels(shot_path)
    ox, oy, left, top, right, bottom, zoom = page.plane_origin()
    scale = 2.0 ** zoom
    level_width, level_height = (width, height) if zoom >= 0 else ((width + 1) // 2, (height + 1) // 2)
    checked = wrong = 0
    first_wrong = None
    for y in range(int(top) + 1, min(int(bottom), sh) - 1, step):
        for x in range(int(left) + 1, min(int(right), sw) - 1, step):
            if zoom >= 0:
                px, py = int((x - ox) // scale), int((y - oy) // scale)
            else:
                px, py = x - ox, y - oy
            if px < 0 or py < 0 or px >= level_width or py >= level_height:
                continue
            if zoom >= 0:
                want = pixels[(py * width + px) * 3:(py * width + px) * 3 + 3]
            else:
                want = halved(pixels, width, height, px, py)
            got = shot[(y * sw + x) * 3:(y * sw + x) * 3 + 3]
            checked += 1
            if got != want:
                wrong += 1
                first_wrong = first_wrong or (x, y, px, py, got.hex(), want.hex())
    check(checked > 2000, "%s: only %d pixels over the plane" % (label, checked))
    check(wrong == 0, "%s: %d of %d pixels differ, first %s" % (label, wrong, checked, first_wrong))
    print("%s: %d pixels compared" % (label, checked), flush=True)
    return wrong


def cell_picture(pixels, width, x, y, cell):
    return b"".join(pixels[((y + r) * width + x) * 3:((y + r) * width + x + cell) * 3] for r in range(cell))


def check_still_atlas(exporter, rom, work, driver):
    folder = os.path.join(work, "still")
    run(exporter, "atlas", rom, folder)
    check(not os.path.exists(os.path.join(folder, "atlas-animation.js")), "a still atlas has the animation script")
    check(not os.path.exists(os.path.join(folder, "animation")), "a still atlas has an animation folder")
    check(animation_data(folder) == {}, "a still atlas has animation data")
    check("atlas-animation" not in open(os.path.join(folder, "index.html")).read(),
          "a still atlas's page loads the animation script")
    page = Page(driver, "file://" + os.path.abspath(os.path.join(folder, "index.html")), still=False)
    page.open("#0")
    check(driver.find_elements(By.ID, "animate") == [], "a still atlas has an Animate box")
    check(page.errors() == [], "console errors in the still atlas: %s" % page.errors())


def main():
    exporter, rom, still_rom, work = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    profile = tempfile.mkdtemp(prefix="quillot-chromium-")
    driver = start_browser(profile)
    try:
        check_still_atlas(exporter, still_rom, work, driver)

        atlas = os.path.join(work, "atlas")
        run(exporter, "atlas", rom, atlas)
        animations = animation_data(atlas)
        check(os.path.exists(os.path.join(atlas, "atlas-animation.js")), "no animation script in the atlas")
        if not check(animations, "no plane of the animated cartridge has moving cells"):
            return 1
        # The plane with the most moving cells.
        number = max(animations, key=lambda p: sum(len(a["cells"]) for a in animations[p]["areas"]))
        data = animations[number]
        cell = data["cell"]
        for area in data["areas"]:
            check(area["starts"][0] == area["repeatsFrom"] and sum(area["durations"]) == area["cycle"] and
                  all(a + d == b for a, d, b in zip(area["starts"], area["durations"], area["starts"][1:])),
                  "area %d's states do not make up its cycle: %s" % (area["area"], area))
        still_png = os.path.join(work, "plane.png")
        moving_png = os.path.join(work, "plane-animated.png")
        run(exporter, "plane", rom, str(number), still_png)
        run(exporter, "plane", "--animated", rom, str(number), moving_png)
        start = max(area["repeatsFrom"] for area in data["areas"])
        frames, size = apng_frames(moving_png, start)
        width, height, still = rgb_pixels(still_png)
        check((width, height) == size, "the animated plane is %s, the still one %s" % (size, (width, height)))

        # The cells the data moves are where the animation differs from the
        # still picture.
        moving = set()
        for area in data["areas"]:
            for i in range(0, len(area["cells"]), 3):
                moving.add((area["cells"][i], area["cells"][i + 1]))
        differing = set()
        for _, _, pixels in frames:
            for y in range(0, height - cell + 1, cell):
                for x in range(0, width - cell + 1, cell):
                    if (x, y) not in differing and cell_picture(pixels, width, x, y, cell) != \
                            cell_picture(still, width, x, y, cell):
                        differing.add((x, y))
        check(differing <= moving, "%d cells move in the animated PNG and not in the atlas, first %s" %
              (len(differing - moving), sorted(differing - moving)[:3]))
        check(moving <= differing, "%d cells move in the atlas and not in the animated PNG, first %s" %
              (len(moving - differing), sorted(moving - differing)[:3]))
        check(len(moving) > 0, "no cell moves")

        page = Page(driver, "file://" + os.path.abspath(os.path.join(atlas, "index.html")), still=False)
        # The room of the first moving cell, row by row, in the middle of the view.
        plane = plane_data(atlas, number)
        first_cell = min(moving, key=lambda c: (c[1], c[0]))
        room = "%d/%d/%d" % (number, first_cell[0] // plane["roomWidth"], first_cell[1] // plane["roomHeight"])
        page.open("#%s/0" % room)
        page.js(HIDE_OVERLAYS)
        box = driver.find_element(By.ID, "animate")
        check(box.is_selected(), "the Animate box is off at first")
        check(page.js("return window.quillotAtlasAnimation.cellsInView();") > 0, "no moving cell in view")

        # Held at each picture's first and last frame over a cycle and a
        # half (so the clock wraps): the animated PNG's picture.
        held = []
        for begin, end, _ in frames:
            held += [begin, end - 1]
        cycle = frames[-1][1] - frames[0][0]
        held = sorted(set(f for f in held + [f + cycle for f in held[:4]] + [0]))[:14]
        for frame in held:
            page.js("window.quillotAtlasAnimation.hold(arguments[0]);", frame)
            compare_view(page, picture_at(frames, frame), size, os.path.join(work, "shot.png"),
                         "plane %d at frame %d, 1x" % (number, frame), step=3)
        for zoom, frame in ((2, held[1]), (-1, held[2])):
            page.open("#%s/%d" % (room, zoom))
            page.js(HIDE_OVERLAYS)
            page.js("window.quillotAtlasAnimation.hold(arguments[0]);", frame)
            compare_view(page, picture_at(frames, frame), size, os.path.join(work, "shot.png"),
                         "plane %d at frame %d, zoom %d" % (number, frame, zoom))

        # Running: a moving cell in view shows several states' pictures, each
        # one of the animation's.
        page.open("#%s/0" % room)
        page.js(HIDE_OVERLAYS)
        ox, oy, left, top, right, bottom, _ = page.plane_origin()
        in_view = sorted((x, y) for x, y in moving if left + 2 <= ox + x and ox + x + cell <= right - 2 and
                         top + 2 <= oy + y and oy + y + cell <= bottom - 2)
        if check(in_view, "no moving cell wholly in view"):
            x, y = in_view[0]
            pictures = set(cell_picture(pixels, width, x, y, cell) for _, _, pixels in frames)
            check(len(pictures) > 1, "cell %d, %d has one picture in the animated PNG" % (x, y))
            seen = set()
            strangers = []

            def shot_cell():
                page.driver.save_screenshot(os.path.join(work, "running.png"))
                sw, _, shot = rgb_pixels(os.path.join(work, "running.png"))
                picture = cell_picture(shot, sw, ox + x, oy + y, cell)
                if picture in pictures:
                    seen.add(picture)
                else:
                    strangers.append(picture)
                return len(seen) >= 2 or strangers

            wait_until(shot_cell, 120)
            check(not strangers, "cell %d, %d showed a picture of no state" % (x, y))
            check(len(seen) >= 2, "cell %d, %d showed %d picture(s) while the clock ran" % (x, y, len(seen)))

        # Off: the still picture; on again: the animation where the clock is.
        page.js("window.quillotAtlasAnimation.hold(arguments[0]);", held[1])
        box = driver.find_element(By.ID, "animate")
        box.click()
        check(not box.is_selected(), "the Animate box stays on")
        compare_view(page, still, size, os.path.join(work, "shot.png"), "plane %d, Animate off" % number)
        box.click()
        compare_view(page, picture_at(frames, held[1]), size, os.path.join(work, "shot.png"),
                     "plane %d, Animate on again" % number)
        check(page.errors() == [], "console errors: %s" % page.errors())
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)

    return verdict("moving tiles in Chromium")


if __name__ == "__main__":
    sys.exit(main())
