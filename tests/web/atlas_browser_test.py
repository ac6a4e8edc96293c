#!/usr/bin/python3
"""The web atlas in a real browser: headless Chromium driven through
chromedriver (Debian's chromium, chromium-driver and python3-selenium).

    atlas_browser_test.py EXPORTER ROM WORK SCREENSHOT

Writes the atlas of ROM with EXPORTER into WORK and opens it from file://.
Checks: no console error and no missing file; the plane picker lists every
plane; the map's pixels are the plane export's pixels (1x, and 4x as
blocks); the hover text; a click's address and opening an address (at every zoom the buttons reach); the
search box; switching plane; the room grid; the room contents' layers
(listed, switched off and on), a chest's and a warp's marker where the
contents put them with their words on hover, a click on a warp going to its
destination room, entries without a place in the room's hover text; one
zoom step per key ("+" with and without Shift, "=", "-") and per wheel
notch (a trackpad's small deltas adding up), markers growing with the map
from 1x on, the legend and its switch, a bad address's message and plane
list, the layer box folded on a narrow window; place names: one label per
run of rooms sharing a name, standing in its run, never overlapping another
at any zoom, the same size at every zoom; dungeon names in the plane
picker; the hover line naming the place; the search box finding places,
dungeons, signs, treasures and objects by name; the Sprites layer (on at
first, the map then the plane export's --sprites pixels, each sprite in its
box, switched off and on changing exactly the sprites' boxes, the markers
of what it draws stepping aside, a player's words on hover, its own size
below 1x, the engine objects' layer off), an object's name listing the
rooms that hold it, and the state switch (changing exactly the metatiles
the changed state changes, the map then plane --state changed). Keeps a
screenshot as SCREENSHOT.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

FAILURES = []


def check(condition, message):
    if not condition:
        FAILURES.append(message)
        print("FAIL: " + message, flush=True)
    return condition


def verdict(label):
    """The exit status after all the checks, said in words."""
    if FAILURES:
        print("%d check(s) failed" % len(FAILURES))
        return 1
    print(label + ": all checks passed")
    return 0


def wait_until(condition, seconds=60):
    """Asks `condition` until it holds (or `seconds` pass, on a machine
    busy enough for that); its last answer."""
    deadline = time.time() + seconds
    while True:
        answer = condition()
        if answer or time.time() > deadline:
            return answer
        time.sleep(0.05)


def run(*args):
    return subprocess.run(args, check=True, stdout=subprocess.PIPE).stdout


def rgb_pixels(png_path):
    """Width, height and the RGB bytes of a PNG, through ImageMagick."""
    size = run("identify", "-format", "%w %h", png_path).decode().split()
    raw = run("convert", png_path, "-depth", "8", "rgb:-")
    return int(size[0]), int(size[1]), raw


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for arg in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--no-first-run",
                "--disable-dev-shm-usage", "--force-device-scale-factor=1",
                "--window-size=1100,800", "--user-data-dir=" + profile):
        options.add_argument(arg)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class Page:
    def __init__(self, driver, url, still=True):
        self.driver = driver
        self.url = url
        self.still = still

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, fragment=""):
        # A fresh load each time: only the fragment would change otherwise.
        self.driver.get("about:blank")
        self.driver.get(self.url + fragment)
        self.wait_for_tiles()
        # These checks compare with the still pictures: the moving tiles
        # have a test of their own (atlas_animation_test.py).
        if self.still and self.js("var box = document.getElementById('animate');"
                                  "if (box && box.checked) { box.click(); return true; } return false;"):
            self.next_frames()

    def wait_for_tiles(self):
        """Until every tile in view has loaded and been drawn."""
        def loaded():
            return self.js("""
                var map = window.quillotAtlasMap;
                if (!map) return false;
                var tiles = document.querySelectorAll('#map img.leaflet-tile');
                if (!tiles.length) return false;
                for (var i = 0; i < tiles.length; ++i)
                  if (!tiles[i].complete || !tiles[i].classList.contains('leaflet-tile-loaded')) return false;
                return !document.querySelector('.leaflet-zoom-anim');""")
        if check(wait_until(loaded), "tiles still loading after a minute"):
            self.next_frames()

    def next_frames(self):
        """Returns once the browser has drawn two more frames: what the page
        changed is on the screen then."""
        self.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            requestAnimationFrame(function () { requestAnimationFrame(function () { done(); }); });""")

    def errors(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def plane_origin(self):
        """Where pixel 0, 0 of the plane picture is on the screen."""
        return self.js("""
            var map = window.quillotAtlasMap;
            var point = map.latLngToContainerPoint(map.unproject([0, 0], 0));
            var box = map.getContainer().getBoundingClientRect();
            // The page snaps layers to whole screen pixels.
            return [Math.round(point.x + box.left), Math.round(point.y + box.top), box.left, box.top,
                    box.right, box.bottom, map.getZoom()];""")

    def status(self):
        return self.driver.find_element(By.ID, "status").text

    def hash(self):
        return self.js("return location.hash;")


def compare_with_plane(page, plane_png, shot_path, label):
    """Every map pixel over the plane, away from the frame's edges, is the
    plane export's pixel (each a block at zooms above 1x)."""
    page.driver.save_screenshot(shot_path)
    sw, sh, shot = rgb_pixels(shot_path)
    pw, ph, plane = rgb_pixels(plane_png)
    ox, oy, left, top, right, bottom, zoom = page.plane_origin()
    scale = 2 ** zoom
    # The zoom buttons cover the map; the selected room's outline is drawn
    # over its edge.
    controls = page.js("""return Array.from(document.querySelectorAll('.leaflet-control'))
                           .map(function (c) { return c.getBoundingClientRect().toJSON(); });""")
    frames = page.js("""return Array.from(document.querySelectorAll('path.room-frame'))
                         .map(function (c) { return c.getBoundingClientRect().toJSON(); });""")
    # Content markers and their hover texts stand over the picture.
    controls += page.js("""return Array.from(document.querySelectorAll('.content-marker, .leaflet-tooltip'))
                           .map(function (c) { return c.getBoundingClientRect().toJSON(); });""")
    # So do place names, with the shadow around their letters.
    controls += page.js("""return Array.from(document.querySelectorAll('.place-label span')).map(function (c) {
                             var r = c.getBoundingClientRect();
                             return {left: r.left - 6, right: r.right + 6, top: r.top - 6, bottom: r.bottom + 6};
                           });""")

    def covered(x, y):
        for c in controls:
            if c["left"] - 2 <= x <= c["right"] + 2 and c["top"] - 2 <= y <= c["bottom"] + 2:
                return True
        for f in frames:
            inside = f["left"] - 3 <= x <= f["right"] + 3 and f["top"] - 3 <= y <= f["bottom"] + 3
            deep = f["left"] + 3 <= x <= f["right"] - 3 and f["top"] + 3 <= y <= f["bottom"] - 3
            if inside and not deep:
                return True
        return False

    checked = wrong = 0
    first_wrong = None
    for y in range(int(top) + 2, min(int(bottom), sh) - 2, 3):
        for x in range(int(left) + 2, min(int(right), sw) - 2, 3):
            px, py = (x - ox) / scale, (y - oy) / scale
            if px < 0 or py < 0 or px >= pw or py >= ph:
                continue
            if covered(x, y):
                continue
            px, py = int(px), int(py)
            a = (y * sw + x) * 3
            b = (py * pw + px) * 3
            checked += 1
            if shot[a:a + 3] != plane[b:b + 3]:
                wrong += 1
                first_wrong = first_wrong or (x, y, px, py, shot[a:a + 3].hex(), plane[b:b + 3].hex())
    check(checked > 2000, "%s: only %d pixels over the plane" % (label, checked))
    check(wrong == 0, "%s: %d of %d pixels differ, first %s" % (label, wrong, checked, first_wrong))
    print("%s: %d pixels compared" % (label, checked), flush=True)


def mouse_to_plane_pixel(page, px, py):
    ox, oy, left, top, _, _, zoom = page.plane_origin()
    scale = 2 ** zoom
    element = page.driver.find_element(By.ID, "map")
    box = page.js("return document.getElementById('map').getBoundingClientRect().toJSON();")
    # Offsets from the element's centre (Selenium 4).
    x = ox + (px + 0.5) * scale - (box["left"] + box["width"] / 2)
    y = oy + (py + 0.5) * scale - (box["top"] + box["height"] / 2)
    ActionChains(page.driver).move_to_element_with_offset(element, int(x), int(y)).perform()
    return element, int(x), int(y)


def expected_hover(plane, room, px, py, contents=None):
    text = "Room %d, %d (0x%02X)%s  Area 0x%02X  Room group %d  Layout group %d  Pixel %d, %d" % (
        room["x"], room["y"], room["room"], "  " + room["name"] if room["name"] else "", room["area"],
        plane["group"], room["layoutGroup"], px, py)
    unplaced = [e["text"] for e in (contents or {}).get((plane["group"], room["room"]), []) if e["at"] is None]
    return text + "  " + "; ".join(unplaced) if unplaced else text


def plane_data(atlas, number):
    """What a plane's data script hands the page."""
    text = open(os.path.join(atlas, "data", "plane%02X.js" % number)).read()
    return json.loads(text[text.index(".planes.push(") + len(".planes.push("):text.rindex(");")])


def room_contents(exporter, rom, atlas, planes):
    """(group, room) -> the room's entries in listing order, each with its
    layer, its pixel centre (or None), warp destination and name (a chest's
    treasure) from the JSON, and its words from the atlas's data, which
    must be as many as the text listing's."""
    listing = json.loads(run(exporter, "contents", "--json", rom))
    lines = {}
    for line in run(exporter, "contents", rom).decode().splitlines():
        name, parts = line.split("  ", 1)
        group, number = name.split(" ")[0].split(":")  # "0:11 [Lynna City]": the room, its place
        lines[(int(group), int(number, 16))] = [t for t in parts.split("; ") if not t.startswith("objects end early")]
    words = {}
    for plane in planes:
        data = plane_data(atlas, plane["plane"])
        for number, entries in zip(data["rooms"]["room"], data["rooms"]["contents"]):
            words[(plane["group"], number)] = [e["text"] for e in entries]
    layers = {"interaction": "interactions", "enemy": "enemies", "random-enemy": "enemies", "part": "parts",
              "item-drop": "item-drops"}
    rooms = {}
    for room in listing["rooms"]:
        entries = []
        for chest in room["chests"]:
            entries.append({"layer": "chests", "at": ((chest["yx"] & 15) * 16 + 8, (chest["yx"] >> 4) * 16 + 8),
                            "name": chest["name"]})
        for warp in room["warps"]:
            at = None if warp["yx"] is None else ((warp["yx"] & 15) * 16 + 8, (warp["yx"] >> 4) * 16 + 8)
            entries.append({"layer": "warps", "at": at, "to": warp["to"]})
        for thing in room["objects"]:
            at = None if thing["x"] is None else (thing["x"], thing["y"])
            entries.append({"layer": layers[thing["kind"]], "at": at, "name": thing["name"]})
        key = (room["group"], room["room"])
        texts = words.get(key, [])
        for entry, text in zip(entries, texts):
            entry["text"] = text
        check(len(entries) == len(lines[key]), "room %d:%02X lists %d entries, the text %d" %
              (room["group"], room["room"], len(entries), len(lines[key])))
        if key in words:
            check(len(entries) == len(texts), "room %d:%02X has %d entries in the atlas, not %d" %
                  (room["group"], room["room"], len(texts), len(entries)))
        rooms[(room["group"], room["room"])] = entries
    return rooms


def marker_at(page, layer, x, y):
    """The markers of `layer` whose centre is at screen pixel x, y."""
    return page.js("""
        var layer = arguments[0], x = arguments[1], y = arguments[2];
        return Array.from(document.querySelectorAll('.content-marker.content-' + layer))
          .filter(function (m) {
            var r = m.getBoundingClientRect();
            return Math.abs((r.left + r.right) / 2 - x) <= 1 && Math.abs((r.top + r.bottom) / 2 - y) <= 1;
          });""", layer, x, y)


def warp_to_no_plane(page, atlas, copy, plane, room, entry, sx, sy):
    """The same warp in a copy of the atlas whose data places its
    destination on no plane: a click says so and stays."""
    shutil.rmtree(copy, ignore_errors=True)
    shutil.copytree(atlas, copy)
    path = os.path.join(copy, "data", "plane%02X.js" % plane["plane"])
    text = open(path).read()
    start = text.index(".planes.push(") + len(".planes.push(")
    data = json.loads(text[start:text.rindex(");")])
    index = [r["x"] == room["x"] and r["y"] == room["y"] for r in plane["rooms"]].index(True)
    changed = 0
    for e in data["rooms"]["contents"][index]:
        if e["text"] == entry["text"]:
            e["to"].update({"plane": None, "x": None, "y": None})
            changed += 1
    check(changed == 1, "the warp '%s' is in the data %d times" % (entry["text"], changed))
    with open(path, "w") as out:
        out.write(text[:start] + json.dumps(data) + ");\n")
    other = Page(page.driver, "file://" + os.path.abspath(os.path.join(copy, "index.html")))
    fragment = "#%d/%d/%d/1" % (plane["plane"], room["x"], room["y"])
    other.open(fragment)
    found = marker_at(other, "warps", sx, sy)
    if check(len(found) == 1, "no warp marker in the changed atlas"):
        ActionChains(page.driver).move_to_element(found[0]).click().perform()
        to = "%d:%02X" % (entry["to"]["group"], entry["to"]["room"])
        wait_until(lambda: other.status().startswith("Room %s is" % to))
        check(other.status() == "Room %s is on no plane." % to, "a warp to no plane says '%s'" % other.status())
        check(other.hash() == fragment, "a warp to no plane went to %s" % other.hash())


def check_addresses_at_every_zoom(page, plane, work):
    """Zoomed with the map's buttons from one end to the other, the address
    follows; each address, opened afresh (a shared link), shows the same
    room at the same zoom, and at the highest the plane's pixels as blocks."""
    driver = page.driver
    rw, rh = plane["room"]["across"] * 16, plane["room"]["down"] * 16

    def press(button):
        """The zoom button once, unless greyed; whether it was pressed."""
        control = driver.find_element(By.CSS_SELECTOR, ".leaflet-control-zoom-" + button)
        if "leaflet-disabled" in control.get_attribute("class"):
            return False
        before = page.js("return window.quillotAtlasMap.getZoom();")
        control.click()
        wait_until(lambda: page.js("return window.quillotAtlasMap.getZoom();") != before)
        page.wait_for_tiles()
        return True

    page.open("#%d/1/1/0" % plane["plane"])
    seen = []
    for button in ("out", "in"):
        while press(button) and len(seen) < 40:
            seen.append((page.js("return window.quillotAtlasMap.getZoom();"), page.hash()))
    zooms = sorted(set(zoom for zoom, _ in seen))
    check(len(zooms) >= 5 and zooms[0] < 0 < zooms[-1], "the zoom buttons reach only %s" % zooms)
    for zoom, address in seen:
        check(address == "#%d/1/1/%d" % (plane["plane"], zoom), "at zoom %d the address is %s" % (zoom, address))
    for zoom in zooms:
        address = "#%d/1/1/%d" % (plane["plane"], zoom)
        page.open(address)
        label = driver.find_element(By.ID, "zoom-level").text
        want = "%dx" % 2 ** zoom if zoom >= 0 else "1/%dx" % 2 ** -zoom
        centre = page.js("""var map = window.quillotAtlasMap;
                            return map.project(map.getCenter(), 0);""")
        check((page.hash(), page.js("return window.quillotAtlasMap.getZoom();"), label) == (address, zoom, want),
              "the link %s opened %s at zoom %s, labelled %s" %
              (address, page.hash(), page.js("return window.quillotAtlasMap.getZoom();"), label))
        check(abs(centre["x"] - 1.5 * rw) <= 1 and abs(centre["y"] - 1.5 * rh) <= 1,
              "the link %s is not centred on room 1, 1: centre %s" % (address, centre))
    if zooms:
        page.open("#%d/1/1/%d" % (plane["plane"], zooms[-1]))
        compare_with_plane(page, os.path.join(work, "plane%d.png" % plane["plane"]),
                           os.path.join(work, "shot-highest.png"), "plane %d at the highest zoom" % plane["plane"])


def check_contents(page, planes, contents, atlas, work):
    """The layers, a chest's and a warp's marker with their hover texts,
    and a click on the warp."""
    driver = page.driver
    labels = [l.text.strip() for l in driver.find_elements(By.CSS_SELECTOR, ".leaflet-control-layers-overlays label")]
    check(labels == ["Chests", "Warps", "Enemies", "Interactions", "Parts", "Item drops", "Signs", "Sprites",
                     "Engine objects", "Place names", "Legend"],
          "the contents' layers are %s" % labels)

    def place_of(group, number):
        for plane in planes:
            if plane["group"] != group:
                continue
            for room in plane["rooms"]:
                if room["room"] == number:
                    return plane, room
        return None, None

    # A room with a chest, and a position warp whose destination is on a plane.
    chest_room = next(k for k, v in contents.items() if any(e["layer"] == "chests" for e in v) and place_of(*k)[0])
    warp_room, warp = next((k, e) for k, v in contents.items() for e in v
                           if e["layer"] == "warps" and e["at"] and place_of(*k)[0]
                           and place_of(e["to"]["group"], e["to"]["room"])[0])
    for (group, number), layer, entry in ((chest_room, "chests", None), (warp_room, "warps", warp)):
        entry = entry or next(e for e in contents[(group, number)] if e["layer"] == layer)
        plane, room = place_of(group, number)
        rw, rh = plane["room"]["across"] * 16, plane["room"]["down"] * 16
        page.open("#%d/%d/%d/1" % (plane["plane"], room["x"], room["y"]))
        # A chest's treasure is drawn over it, and its marker steps aside.
        layer_box(page, "Sprites").click()
        ox, oy, _, _, _, _, zoom = page.plane_origin()
        sx = ox + (room["x"] * rw + entry["at"][0]) * 2 ** zoom
        sy = oy + (room["y"] * rh + entry["at"][1]) * 2 ** zoom
        found = marker_at(page, layer, sx, sy)
        if not check(len(found) == 1, "no %s marker at %d, %d for %s in %d:%02X" %
                     (layer, sx, sy, entry["text"], group, number)):
            continue
        ActionChains(driver).move_to_element(found[0]).perform()
        tooltips = lambda: [t.text for t in driver.find_elements(By.CSS_SELECTOR, ".leaflet-tooltip")]
        tips = wait_until(lambda: tooltips() if tooltips() else None) or []
        check(tips == [entry["text"]], "hovering the %s marker shows %s, not '%s'" % (layer, tips, entry["text"]))
        # In a sentence, as the window's status bar says it.
        if layer == "chests":
            check(entry["text"].startswith("Chest: " + entry["name"]), "a chest says '%s'" % entry["text"])
        else:
            check(entry["text"].startswith("Warp to room %d:%02X " % (entry["to"]["group"], entry["to"]["room"])),
                  "a warp says '%s'" % entry["text"])
        check(page.status().endswith("  " + entry["text"]), "status over the %s marker '%s'" % (layer, page.status()))

        # Switched off, the layer's markers go; switched on, they come back.
        box = [l for l in driver.find_elements(By.CSS_SELECTOR, ".leaflet-control-layers-overlays label")
               if l.text.strip() == layer.capitalize()][0].find_element(By.TAG_NAME, "input")
        count = lambda: len(driver.find_elements(By.CSS_SELECTOR, ".content-marker.content-" + layer))
        before = count()
        box.click()
        off = count()
        box.click()
        check((before > 0, off, count()) == (True, 0, before), "%s markers on, off, on: %s" % (layer, [before, off, count()]))

        if layer == "warps":
            to_plane, to_room = place_of(entry["to"]["group"], entry["to"]["room"])
            ActionChains(driver).move_to_element(marker_at(page, layer, sx, sy)[0]).click().perform()
            wait_until(lambda: page.hash() == "#%d/%d/%d/1" % (to_plane["plane"], to_room["x"], to_room["y"]))
            check(page.hash() == "#%d/%d/%d/1" % (to_plane["plane"], to_room["x"], to_room["y"]),
                  "the warp to %d:%02X went to %s" % (entry["to"]["group"], entry["to"]["room"], page.hash()))
            warp_to_no_plane(page, atlas, os.path.join(work, "atlas-no-plane"), plane, room, entry, sx, sy)


def zoom(page):
    return page.js("return window.quillotAtlasMap.getZoom();")


def name_runs(plane):
    """The runs of rooms side by side that share a name: name -> a list of
    sets of (x, y)."""
    names = {(r["x"], r["y"]): r["name"] for r in plane["rooms"] if r["name"]}
    runs, seen = {}, set()
    for start in sorted(names):
        if start in seen:
            continue
        run, todo = set(), [start]
        seen.add(start)
        while todo:
            x, y = todo.pop()
            run.add((x, y))
            for step in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if step not in seen and names.get(step) == names[start]:
                    seen.add(step)
                    todo.append(step)
        runs.setdefault(names[start], []).append(run)
    return runs


def labels_on_screen(page):
    return page.js("""
        var map = window.quillotAtlasMap;
        return Array.from(document.querySelectorAll('.place-label span')).map(function (s) {
          var r = s.getBoundingClientRect(), box = map.getContainer().getBoundingClientRect();
          var at = map.project(map.containerPointToLatLng([(r.left + r.right) / 2 - box.left,
                                                          (r.top + r.bottom) / 2 - box.top]), 0);
          return {text: s.textContent, left: r.left, right: r.right, top: r.top, bottom: r.bottom,
                  shown: getComputedStyle(s).visibility === 'visible',
                  size: parseFloat(getComputedStyle(s).fontSize), px: at.x, py: at.y};
        });""")


def check_place_names(page, plane):
    """One label per run of rooms sharing a name, standing in its run; at
    every zoom the labels shown overlap none other, keep their size, and
    where they crowd the smaller runs' give way; the layer box hides them."""
    driver = page.driver
    runs = name_runs(plane)
    check(sum(len(r) for r in runs.values()) >= 4 and any(len(r) > 1 for r in runs.values()),
          "plane %d has only the runs %s" % (plane["plane"], {n: len(r) for n, r in runs.items()}))
    rw, rh = plane["room"]["across"] * 16, plane["room"]["down"] * 16
    hidden_somewhere = all_shown_somewhere = False
    for level in range(-2, 4):
        page.open("#%d/7/7/%d" % (plane["plane"], level))
        labels = labels_on_screen(page)
        found = sorted(l["text"] for l in labels)
        check(found == sorted(n for n, r in runs.items() for _ in r), "zoom %d: the labels are %s" % (level, found))
        unplaced = [l["text"] for l in labels if not any((int(l["px"] // rw), int(l["py"] // rh)) in run
                                                         for run in runs.get(l["text"], []))]
        check(not unplaced, "zoom %d: labels outside their runs: %s" % (level, unplaced))
        shown = [l for l in labels if l["shown"]]
        for i, a in enumerate(shown):
            for b in shown[i + 1:]:
                apart = a["right"] <= b["left"] or b["right"] <= a["left"] or a["bottom"] <= b["top"] or \
                    b["bottom"] <= a["top"]
                check(apart, "zoom %d: the labels %s and %s overlap" % (level, a["text"], b["text"]))
        sizes = set(l["size"] for l in labels)
        check(sizes == {13.0}, "zoom %d: labels of sizes %s" % (level, sizes))
        hidden_somewhere = hidden_somewhere or len(shown) < len(labels)
        crowded = [l for l in labels if l["text"] in ("Talus Peaks Lookout", "Rolling Ridge West")]
        all_shown_somewhere = all_shown_somewhere or (len(crowded) == 2 and all(l["shown"] for l in crowded))
    check(hidden_somewhere, "no label gave way at any zoom")
    check(all_shown_somewhere, "two neighbouring labels are never both shown")

    box = lambda: [l for l in driver.find_elements(By.CSS_SELECTOR, ".leaflet-control-layers-overlays label")
                   if l.text.strip() == "Place names"][0].find_element(By.TAG_NAME, "input")
    box().click()
    off = len(labels_on_screen(page))
    box().click()
    check((off, len(labels_on_screen(page))) == (0, sum(len(r) for r in runs.values())),
          "place names off and on: %s" % [off, len(labels_on_screen(page))])


def check_search_by_name(page, planes, contents):
    """The search box finds places, dungeons, signs, treasures and objects
    by their names, case aside: one find is shown, several are listed."""
    driver = page.driver
    first = planes[0]
    page.open("#%d" % first["plane"])

    def search(text):
        box = driver.find_element(By.ID, "search")
        box.clear()
        box.send_keys(text + "\n")
        return driver.find_element(By.ID, "search-result")

    def room_of(name):
        runs = name_runs(first)[name]
        return next(iter(runs[0]))

    links = lambda: [(a.text, a.get_attribute("href").split("#")[1])
                     for a in driver.find_elements(By.CSS_SELECTOR, "#search-result a")]
    search("GRAVEYARD")
    found = links()
    check(len(found) == 2 and all(t.startswith("Place: Yoll Graveyard (0: ") for t, _ in found),
          "searching GRAVEYARD lists %s" % found)
    x, y = room_of("Talus Peaks Lookout")
    result = search("talus peaks")
    wait_until(lambda: page.hash() == "#%d/%d/%d/1" % (first["plane"], x, y), 10)
    check(page.hash() == "#%d/%d/%d/1" % (first["plane"], x, y) and result.text == "Place: Talus Peaks Lookout.",
          "searching talus peaks went to %s, saying '%s'" % (page.hash(), result.text))
    signs = [(r["x"], r["y"]) for r in first["rooms"] if r["room"] == 0x11]
    result = search("welcome")
    wait_until(lambda: page.hash() == "#%d/%d/%d/1" % ((first["plane"],) + signs[0]), 10)
    check(page.hash() == "#%d/%d/%d/1" % ((first["plane"],) + signs[0]) and
          result.text == "Sign: Welcome to Lynna City.", "searching welcome went to %s, saying '%s'" %
          (page.hash(), result.text))
    dungeon = next(p for p in planes if p["dungeon"] and "Spirit" in p["dungeon"]["name"])
    search("spirit's")
    wait_until(lambda: page.hash() == "#%d" % dungeon["plane"], 10)
    check(page.hash() == "#%d" % dungeon["plane"], "searching spirit's went to %s" % page.hash())

    # A treasure and an object, by the names the contents listing gives.
    for layer in ("chests", "enemies"):
        group, number, entry = next((g, n, e) for (g, n), v in contents.items() for e in v
                                    if e["layer"] == layer and e.get("text") and
                                    any(p["group"] == g for p in planes))
        result = search(entry["name"].lower())
        at = [(p["plane"], r["x"], r["y"]) for p in planes if p["group"] == group
              for r in p["rooms"] if r["room"] == number]
        hit = any(entry["text"] in t and h.split("/")[:3] == [str(v) for v in at[0]] for t, h in links()) or \
            (page.hash().split("/")[:3] == ["#%d" % at[0][0], str(at[0][1]), str(at[0][2])] and
             result.text.startswith(entry["text"]))
        check(hit, "searching %s finds not '%s' in %d:%02X: %s %s" %
              (entry["name"], entry["text"], group, number, result.text, page.hash()))
    result = search("no such place")
    check(result.text == 'Nothing here is named "no such place".', "a search for nothing says '%s'" % result.text)


def check_zoom_steps(page, plane):
    """Each key press and each wheel notch is one step, whatever the key's
    Shift or the wheel's units; a trackpad's small deltas add up to one."""
    driver = page.driver
    page.open("#%d/1/1/0" % plane["plane"])
    element = driver.find_element(By.ID, "map")
    element.click()
    seen = []
    for keys in ("+", "=", "-", "-", "+"):
        before = zoom(page)
        ActionChains(driver).send_keys(keys).perform()
        wait_until(lambda: zoom(page) != before, 10)
        seen.append(zoom(page) - before)
    check(seen == [1, 1, -1, -1, 1], "zoom steps by key %s: %s" % (["+", "=", "-", "-", "+"], seen))
    # Shift held on "=" as a keyboard types "+".
    before = zoom(page)
    ActionChains(driver).key_down(Keys.SHIFT).send_keys("=").key_up(Keys.SHIFT).perform()
    wait_until(lambda: zoom(page) != before, 10)
    check(zoom(page) - before == 1, "Shift and = zoomed %d steps" % (zoom(page) - before))

    page.open("#%d/1/1/0" % plane["plane"])
    element = driver.find_element(By.ID, "map")
    steps = []
    for delta in (100, 100, -100):
        before = zoom(page)
        ActionChains(driver).scroll_from_origin(ScrollOrigin.from_element(element), 0, delta).perform()
        wait_until(lambda: zoom(page) != before, 10)
        steps.append(zoom(page) - before)
    check(steps == [-1, -1, 1], "wheel notches %s zoomed %s" % ([100, 100, -100], steps))

    def wheel(events):
        """Wheel events at the map's centre; the zoom after them."""
        return page.js("""
            var box = document.getElementById('map').getBoundingClientRect();
            arguments[0].forEach(function (e) {
              document.getElementById('map').dispatchEvent(new WheelEvent('wheel', {
                deltaY: e[0], deltaMode: e[1], clientX: box.left + box.width / 2,
                clientY: box.top + box.height / 2, bubbles: true, cancelable: true}));
            });
            return window.quillotAtlasMap.getZoom();""", events)
    page.open("#%d/1/1/0" % plane["plane"])
    cases = [("three lines", [[3, 1]], -1), ("a page", [[-1, 2]], 1), ("a notch of 120 pixels", [[120, 0]], -1),
             ("trackpad, less than a notch", [[10, 0]] * 5, 0), ("trackpad, a notch's worth", [[10, 0]] * 10, -1),
             ("trackpad, two notches' worth", [[-20, 0]] * 10, 2)]
    for name, events, want in cases:
        before = zoom(page)
        after = wheel(events)
        check(after - before == want, "wheel, %s: %d steps, not %d" % (name, after - before, want))
        page.open("#%d/1/1/0" % plane["plane"])


def check_marker_sizes(page, contents, planes):
    """Markers grow with the map from 1x on and keep their 1x size below."""
    for (group, number), entries in contents.items():
        plane = next((p for p in planes if p["group"] == group and any(r["room"] == number for r in p["rooms"])), None)
        if plane and any(e["at"] for e in entries):
            break
    else:
        check(False, "no room with a placed marker")
        return
    room = next(r for r in plane["rooms"] if r["room"] == number)
    sizes = []
    for level in (-2, -1, 0, 1, 2):
        page.open("#%d/%d/%d/%d" % (plane["plane"], room["x"], room["y"], level))
        # A marker the Sprites layer keeps (one it draws steps aside).
        sizes.append(page.js("""var m = document.querySelector('.content-marker:not(.content-drawn)');
                                return m ? Math.round(m.getBoundingClientRect().width) : null;"""))
    check(sizes == [12, 12, 12, 24, 48], "markers at zooms -2..2 are %s pixels wide" % sizes)


def check_legend(page, plane):
    """The legend names every kind of marker; the layer box's Legend and the
    L key hide and show it."""
    driver = page.driver
    page.open("#%d" % plane["plane"])
    legend = lambda: driver.find_elements(By.ID, "legend")
    rows = [r.text for r in driver.find_elements(By.CSS_SELECTOR, "#legend .legend-row")]
    check(len(rows) == 10 and rows[0].startswith("Chest") and rows[1].startswith("Warp tile") and
          rows[7] == "Engine object without graphics",
          "the legend says %s" % rows)
    samples = driver.find_elements(By.CSS_SELECTOR, "#legend .legend-sample")
    colours = [page.js("return getComputedStyle(arguments[0]).backgroundColor;", s) for s in samples[:6]]
    check(len(set(colours)) >= 5, "the legend's samples have colours %s" % colours)
    # The layer box draws its list afresh on every change.
    box = lambda: [l for l in driver.find_elements(By.CSS_SELECTOR, ".leaflet-control-layers-overlays label")
                   if l.text.strip() == "Legend"][0].find_element(By.TAG_NAME, "input")
    shown = [(len(legend()), box().is_selected())]
    box().click()
    shown.append((len(legend()), box().is_selected()))
    driver.find_element(By.ID, "map").click()
    ActionChains(driver).send_keys("l").perform()
    shown.append((len(legend()), box().is_selected()))
    check(shown == [(1, True), (0, False), (1, True)], "legend and its box, by box and key: %s" % shown)


def check_bad_addresses(page, planes, plane):
    """An address naming no plane says so and opens the plane list, whose
    links go to the planes; one naming no room of its plane says that."""
    driver = page.driver
    for address in ("#99/0/0/0", "#abc"):
        page.open(address)
        listed = driver.find_element(By.ID, "plane-list")
        check(page.status().startswith('No plane "%s" in this atlas' % address[1:].split("/")[0]),
              "the address %s says '%s'" % (address, page.status()))
        links = [a.text for a in driver.find_elements(By.CSS_SELECTOR, "#plane-list a")]
        check(listed.is_displayed() and len(links) == len(planes), "the address %s opens a list of %s" %
              (address, links if listed.is_displayed() else "nothing"))
    driver.find_elements(By.CSS_SELECTOR, "#plane-list a")[plane["plane"]].click()
    wait_until(lambda: page.hash() == "#%d" % plane["plane"], 10)
    page.wait_for_tiles()
    check(not driver.find_element(By.ID, "plane-list").is_displayed() and
          Select(driver.find_element(By.ID, "plane")).first_selected_option.get_attribute("value") ==
          str(plane["plane"]), "the plane list's link did not open plane %d" % plane["plane"])
    page.open("#%d/%d/0/0" % (plane["plane"], plane["grid"]["across"]))
    check(page.status().startswith("Plane %d has no room" % plane["plane"]),
          "an address past the plane says '%s'" % page.status())
    check(not driver.find_element(By.ID, "plane-list").is_displayed(), "a known plane opened the plane list")


def check_narrow_window(page, plane):
    """On a narrow window the layer box folds into its button, and opens on it."""
    driver = page.driver
    size = driver.get_window_size()
    driver.set_window_size(520, 700)
    try:
        page.open("#%d" % plane["plane"])
        box = driver.find_element(By.CSS_SELECTOR, ".leaflet-control-layers")
        width = box.rect["width"]
        check("leaflet-control-layers-expanded" not in box.get_attribute("class") and width < 60,
              "the layer box on a narrow window is %d pixels wide" % width)
        ActionChains(driver).move_to_element(box).perform()
        wait_until(lambda: "leaflet-control-layers-expanded" in box.get_attribute("class"), 10)
        check("leaflet-control-layers-expanded" in box.get_attribute("class"), "the folded layer box does not open")
    finally:
        driver.set_window_size(size["width"], size["height"])
    page.open("#%d" % plane["plane"])
    box = driver.find_element(By.CSS_SELECTOR, ".leaflet-control-layers")
    check("leaflet-control-layers-expanded" in box.get_attribute("class") or
          box.find_element(By.CSS_SELECTOR, ".leaflet-control-layers-list").is_displayed(),
          "the layer box is folded on a wide window")


def layer_box(page, label):
    """The layer box's switch labelled `label`."""
    for l in page.driver.find_elements(By.CSS_SELECTOR, ".leaflet-control-layers-overlays label"):
        if l.text.strip() == label:
            return l.find_element(By.TAG_NAME, "input")
    return None


def sprite_data(atlas, number):
    """What a plane's sprites script hands the page."""
    text = open(os.path.join(atlas, "data", "sprites%02X.js" % number)).read()
    start = text.index("] = ", text.index(".sprites[")) + len("] = ")
    return json.loads(text[start:text.rindex(";")])


def room_variants(states, group, number):
    """The kinds of variant `states --json` lists for a room."""
    for room in states["rooms"]:
        if room["group"] == group and room["room"] == number:
            return room.get("variants") or []
    return []


def screen_difference(page, work, name, change):
    """The map's pixels `change` changes, as a set of screen (x, y) every 2
    pixels, away from the controls over the map."""
    page.next_frames()
    area = page.js("return document.getElementById('map').getBoundingClientRect().toJSON();")
    controls = page.js("""return Array.from(document.querySelectorAll('.leaflet-control'))
                           .map(function (c) { return c.getBoundingClientRect().toJSON(); });""")
    before_path, after_path = os.path.join(work, name + "-a.png"), os.path.join(work, name + "-b.png")
    page.driver.save_screenshot(before_path)
    change()
    page.wait_for_tiles()
    page.driver.save_screenshot(after_path)
    w, h, a = rgb_pixels(before_path)
    _, _, b = rgb_pixels(after_path)
    changed = set()
    for y in range(int(area["top"]) + 2, min(h, int(area["bottom"])), 2):
        for x in range(int(area["left"]) + 2, min(w, int(area["right"])), 2):
            if inside((x, y), controls, 2):
                continue
            i = (y * w + x) * 3
            if a[i:i + 3] != b[i:i + 3]:
                changed.add((x, y))
    return changed


def inside(point, boxes, margin=0):
    x, y = point
    return any(b["left"] - margin <= x < b["right"] + margin and b["top"] - margin <= y < b["bottom"] + margin
               for b in boxes)


def check_sprites(page, planes, contents, atlas, work, plane):
    """The Sprites layer: on at first, each sprite in its box, switched off
    and on changing exactly the sprites' boxes, square pixels, named in a
    player's words on hover, its own size below 1x; the engine objects'
    layer off at first; the markers of what the sprites draw stepping aside."""
    driver = page.driver
    data = sprite_data(atlas, plane["plane"])
    check(len(data["sprites"]) >= 3, "plane %d has %d sprites" % (plane["plane"], len(data["sprites"])))
    page.open("#%d/1/1/1" % plane["plane"])
    sprites_box, engine_box = layer_box(page, "Sprites"), layer_box(page, "Engine objects")
    check(sprites_box is not None and sprites_box.is_selected(), "the Sprites layer is not on at first")
    check(engine_box is not None and not engine_box.is_selected(), "the engine objects' layer is on at first")
    shown = page.js("return document.querySelectorAll('.atlas-sprite img').length;")
    check(shown == len(data["sprites"]), "%d sprite pictures for %d sprites" % (shown, len(data["sprites"])))
    check(page.js("return getComputedStyle(document.querySelector('.atlas-sprite img')).imageRendering;")
          == "pixelated", "sprites are smoothed when enlarged")
    drawn = page.js("return document.querySelectorAll('#map.sprites-shown .content-drawn').length;")
    visible = page.js("""return Array.from(document.querySelectorAll('.content-drawn'))
                         .filter(function (m) { return m.getBoundingClientRect().width > 0; }).length;""")
    check(drawn > 0 and visible == 0, "markers of drawn entries: %d, %d visible" % (drawn, visible))

    # Each picture where the data puts it, at 2x.
    ox, oy, _, _, _, _, zoom = page.plane_origin()
    boxes = page.js("""return Array.from(document.querySelectorAll('.atlas-sprite img'))
                       .map(function (i) { return i.getBoundingClientRect().toJSON(); });""")
    placed = sorted((round(b["left"]), round(b["top"]), round(b["width"]), round(b["height"])) for b in boxes)
    want = sorted((ox + s["x"] * 2, oy + s["y"] * 2, s["width"] * 2, s["height"] * 2) for s in data["sprites"])
    check(placed == want, "sprite boxes at 2x %s, not %s" % (placed[:4], want[:4]))

    # Switched off and on with only the sprites shown: exactly their boxes change.
    for label in ("Chests", "Warps", "Enemies", "Interactions", "Parts", "Item drops", "Signs", "Place names",
                  "Legend"):
        box = layer_box(page, label)
        if box.is_selected():
            box.click()
    ActionChains(driver).move_to_element(driver.find_element(By.ID, "title")).perform()
    changed = screen_difference(page, work, "sprites-off", lambda: layer_box(page, "Sprites").click())
    outside = [p for p in changed if not inside(p, boxes)]
    check(changed and not outside, "switching the sprites off changed %d pixels, %d outside their boxes, first %s" %
          (len(changed), len(outside), outside[:3]))
    controls = page.js("""return Array.from(document.querySelectorAll('.leaflet-control'))
                           .map(function (c) { return c.getBoundingClientRect().toJSON(); });""")
    area = page.js("return document.getElementById('map').getBoundingClientRect().toJSON();")
    on_screen = [b for b in boxes if b["left"] >= area["left"] and b["top"] >= area["top"] and
                 b["right"] < area["right"] and b["bottom"] < area["bottom"] and
                 not any(inside(c, [b], 4) for c in
                         [(k["left"], k["top"]) for k in controls] + [(k["right"], k["bottom"]) for k in controls])]
    silent = [b for b in on_screen if not any(inside(p, [b]) for p in changed)]
    check(on_screen and not silent, "%d of %d sprites on the screen did not change" % (len(silent), len(on_screen)))
    check(page.js("return document.querySelectorAll('.atlas-sprite img').length;") == 0, "sprites left when off")
    back = screen_difference(page, work, "sprites-on", lambda: layer_box(page, "Sprites").click())
    check(back == changed, "switched on again, %d pixels changed, not the %d of before" % (len(back), len(changed)))

    # Hover: the sprite's words, in the tooltip and the status bar.
    def on_top(i):
        """Whether no later sprite (painted over it) overlaps sprite i."""
        a = data["sprites"][i]
        return not any(b["x"] < a["x"] + a["width"] and a["x"] < b["x"] + b["width"] and
                       b["y"] < a["y"] + a["height"] and a["y"] < b["y"] + b["height"]
                       for b in data["sprites"][i + 1:])
    enemies = [s for i, s in enumerate(data["sprites"]) if on_top(i) and
               plane_data(atlas, plane["plane"])["rooms"]["contents"][s["room"]][s["entry"]]["layer"] == "enemies"]
    chests = [s for i, s in enumerate(data["sprites"]) if on_top(i) and
              plane_data(atlas, plane["plane"])["rooms"]["contents"][s["room"]][s["entry"]]["layer"] == "chests"]
    for sprite in (enemies[:1] + chests[:1]):
        room = plane["rooms"][sprite["room"]]
        entry = contents[(plane["group"], room["room"])][sprite["entry"]]
        if entry["layer"] == "chests":
            amount = re.match(r"^(.*) \((\d+)\)$", entry["name"])
            words = "Chest: " + ("%s %s" % (amount.group(2), amount.group(1)) if amount else entry["name"])
        else:
            words = entry["name"]
        check(sprite["text"] == words, "a sprite is named '%s', not '%s'" % (sprite["text"], words))
        page.open("#%d/%d/%d/1" % (plane["plane"], room["x"], room["y"]))
        mouse_to_plane_pixel(page, sprite["x"] + sprite["width"] // 2, sprite["y"] + sprite["height"] // 2)
        tips = wait_until(lambda: [t.text for t in driver.find_elements(By.CSS_SELECTOR, ".leaflet-tooltip")]) or []
        check(words in tips, "hovering a sprite shows %s, not '%s'" % (tips, words))
        check(page.status().endswith("  " + words), "status over a sprite '%s'" % page.status())
    check(enemies and chests, "plane %d draws %d enemies and %d treasures" % (plane["plane"], len(enemies), len(chests)))

    # Below 1x each keeps its own size, its centre on its place.
    page.open("#%d/1/1/-1" % plane["plane"])
    ox, oy, _, _, _, _, zoom = page.plane_origin()
    boxes = page.js("""return Array.from(document.querySelectorAll('.atlas-sprite img'))
                       .map(function (i) { return i.getBoundingClientRect().toJSON(); });""")
    placed = sorted((round(b["width"]), round(b["height"]), (b["left"] + b["right"]) / 2, (b["top"] + b["bottom"]) / 2)
                    for b in boxes)
    want = sorted((s["width"], s["height"], ox + (s["x"] + s["width"] / 2) / 2, oy + (s["y"] + s["height"] / 2) / 2)
                  for s in data["sprites"])
    off = [(p, w) for p, w in zip(placed, want)
           if p[:2] != w[:2] or abs(p[2] - w[2]) > 1 or abs(p[3] - w[3]) > 1]
    check(len(placed) == len(want) and not off, "at 1/2x sprites are %s, not %s" % (off[:2], len(want)))


def check_search_by_object(page, planes, contents):
    """An object's name lists every room that holds it, each a link there."""
    driver = page.driver
    holders = {}
    for (group, number), entries in contents.items():
        for entry in entries:
            if entry["layer"] == "enemies" and entry.get("text"):
                holders.setdefault(entry["name"], set()).add((group, number))
    name, rooms = max(holders.items(), key=lambda item: len(item[1]))
    check(len(rooms) >= 2, "no enemy is in two rooms: %s" % holders)
    page.open("#%d" % planes[0]["plane"])
    box = driver.find_element(By.ID, "search")
    box.clear()
    box.send_keys(name + "\n")
    links = [a.get_attribute("href").split("#")[1] for a in driver.find_elements(By.CSS_SELECTOR, "#search-result a")]

    def first_place(group, number):
        for plane in planes:
            if plane["group"] == group:
                for room in plane["rooms"]:
                    if room["room"] == number:
                        return "%d/%d/%d/1" % (plane["plane"], room["x"], room["y"])
        return None
    want = set(first_place(g, n) for g, n in rooms) - {None}
    check(want <= set(links), "searching %s lists %s, not every room of %s" % (name, links, sorted(want)))
    if links:
        driver.find_element(By.CSS_SELECTOR, "#search-result a").click()
        page.wait_for_tiles()
        check(page.hash() == "#" + links[0], "the object's link opened %s" % page.hash())


def check_state_switch(page, exporter, rom, work, planes):
    """The state switch: its three states, the map in each the plane export's
    pixels in that state, and a change of state changing exactly the
    metatiles the state changes."""
    driver = page.driver
    states = json.loads(run(exporter, "states", "--json", rom))
    changed = {}
    for room in states["rooms"]:
        for change in room["changed"]:
            if change["before"] != change["after"]:
                changed.setdefault((room["group"], room["room"]), set()).add(change["yx"])
    # A plane whose picture the changed state changes (a metatile's change
    # may look the same).
    # A room with variants may change as a whole (another area), so the room
    # looked at is one whose own metatiles change its picture.
    def room_differs(before, after, p, r):
        w, _, a = before
        _, _, b = after
        rw, rh = p["room"]["across"] * 16, p["room"]["down"] * 16
        for y in range(r["y"] * rh, (r["y"] + 1) * rh):
            start = (y * w + r["x"] * rw) * 3
            if a[start:start + rw * 3] != b[start:start + rw * 3]:
                return True
        return False

    plane, room = None, None
    for p in planes:
        if not any((p["group"], r["room"]) in changed for r in p["rooms"]):
            continue
        pictures = [os.path.join(work, "plane%d-%s.png" % (p["plane"], state)) for state in ("decoded", "changed")]
        for state, picture in zip(("decoded", "changed"), pictures):
            run(exporter, "plane", "--state", state, rom, str(p["plane"]), picture)
        before, after = rgb_pixels(pictures[0]), rgb_pixels(pictures[1])
        if before == after:
            continue
        room = next((r for r in p["rooms"] if (p["group"], r["room"]) in changed and
                     not room_variants(states, p["group"], r["room"]) and room_differs(before, after, p, r)), None)
        if room:
            plane = p
            break
    if not check(plane, "no plane's picture changes in the changed state: %s" % sorted(changed)):
        return
    page.open("#%d/%d/%d/1" % (plane["plane"], room["x"], room["y"]))
    picker = Select(driver.find_element(By.ID, "state"))
    check([o.text for o in picker.options] == ["as decoded", "as first seen", "after the room's changes"] and
          picker.first_selected_option.get_attribute("value") == "decoded", "the state switch offers %s" %
          [o.text for o in picker.options])
    # Markers and names over the picture would hide part of it.
    for label in ("Chests", "Warps", "Enemies", "Interactions", "Parts", "Item drops", "Signs", "Place names",
                  "Legend", "Sprites"):
        box = layer_box(page, label)
        if box.is_selected():
            box.click()
    ActionChains(driver).move_to_element(driver.find_element(By.ID, "title")).perform()
    diff = screen_difference(page, work, "state", lambda: picker.select_by_value("changed"))
    ox, oy, _, _, _, _, zoom = page.plane_origin()
    scale = 2 ** zoom
    rw, rh = plane["room"]["across"] * 16, plane["room"]["down"] * 16
    boxes, expected = [], 0
    for r in plane["rooms"]:
        for yx in changed.get((plane["group"], r["room"]), ()):
            left, top = ox + (r["x"] * rw + (yx & 15) * 16) * scale, oy + (r["y"] * rh + (yx >> 4) * 16) * scale
            boxes.append({"left": left, "top": top, "right": left + 16 * scale, "bottom": top + 16 * scale})
    outside = [p for p in diff if not inside(p, boxes)]
    area = page.js("return document.getElementById('map').getBoundingClientRect().toJSON();")
    visible = [b for b in boxes if b["left"] >= area["left"] and b["top"] >= area["top"] and
               b["right"] < area["right"] and b["bottom"] < area["bottom"]]
    check(diff and not outside, "the changed state changed %d pixels, %d outside its metatiles, first %s" %
          (len(diff), len(outside), outside[:3]))
    check(any(inside(p, visible) for p in diff), "no changed metatile on the screen changed")
    picture = os.path.join(work, "plane%d-changed.png" % plane["plane"])
    compare_with_plane(page, picture, os.path.join(work, "shot-changed.png"), "plane %d changed" % plane["plane"])
    # Another plane keeps the state chosen.
    back = screen_difference(page, work, "state-back", lambda: picker.select_by_value("decoded"))
    check(back == diff, "back to decoded, %d pixels changed, not the %d of before" % (len(back), len(diff)))


def main():
    exporter, rom, work, screenshot = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    atlas = os.path.join(work, "atlas")
    run(exporter, "atlas", rom, atlas)
    info = json.loads(run(exporter, "info", "--json", rom))
    planes = info["planes"]
    contents = room_contents(exporter, rom, atlas, planes)
    check(len(contents) >= 3, "the cartridge has contents in only %d rooms" % len(contents))

    # Two planes with rooms of some size: the first and one further on.
    usable = [p for p in planes if p["grid"]["across"] >= 3 and p["grid"]["down"] >= 3]
    first, other = usable[0], usable[len(usable) // 2]
    for plane in (first, other):
        # The Sprites layer is on at first: the map shows the plane export's sprites.
        run(exporter, "plane", "--sprites", rom, str(plane["plane"]), os.path.join(work, "plane%d.png" % plane["plane"]))

    profile = tempfile.mkdtemp(prefix="atlas-chromium-")
    driver = start_browser(profile)
    try:
        page = Page(driver, "file://" + os.path.abspath(os.path.join(atlas, "index.html")))
        page.open()
        check(page.errors() == [], "console errors on load: %s" % page.errors())
        broken = page.js("""return Array.from(document.querySelectorAll('img'))
                              .filter(function (i) { return !i.naturalWidth; }).map(function (i) { return i.src; });""")
        check(broken == [], "images that did not load: %s" % broken)
        check(page.js("return typeof L === 'object' && !!window.quillotAtlas.info;"), "Leaflet or the data missing")
        check(page.js("return window.quillotAtlas.planes.length;") == len(planes), "not every plane's data loaded")
        sheets = page.js("return Array.from(document.styleSheets).length;")
        check(sheets == 3, "%d style sheets loaded, not 3" % sheets)

        # The picker: every plane, by its text, in order.
        options = [o.text for o in Select(driver.find_element(By.ID, "plane")).options]
        # Dungeon floors by the dungeon's name too, as the window lists them.
        def title(p):
            text = p["text"] or "plane %d" % p["plane"]
            named = p["dungeon"] and p["dungeon"]["name"].lower() != text.lower()
            return "%d: %s%s" % (p["plane"], text, " \u2014 " + p["dungeon"]["name"] if named else "")
        check(options == [title(p) for p in planes], "the picker lists %s" % options)
        check(any(p["dungeon"] for p in planes), "no plane is a named dungeon's floor")

        # An address opens a room, at 1x; the map's pixels are the plane's.
        rw = first["room"]["across"] * 16
        rh = first["room"]["down"] * 16
        room = [r for r in first["rooms"] if r["x"] == 1 and r["y"] == 1][0]
        page.open("#%d/1/1/0" % first["plane"])
        check(page.hash() == "#%d/1/1/0" % first["plane"], "address changed to %s" % page.hash())
        check(Select(driver.find_element(By.ID, "plane")).first_selected_option.get_attribute("value") ==
              str(first["plane"]), "the picker does not show the address's plane")
        centre = page.js("""var map = window.quillotAtlasMap;
                            return map.project(map.getCenter(), 0);""")
        check(abs(centre["x"] - 1.5 * rw) <= 1 and abs(centre["y"] - 1.5 * rh) <= 1,
              "room 1, 1 is not in the middle: centre %s" % centre)
        compare_with_plane(page, os.path.join(work, "plane%d.png" % first["plane"]),
                           os.path.join(work, "shot-1x.png"), "plane %d at 1x" % first["plane"])

        # A click on another room puts it in the address.
        target = [r for r in first["rooms"] if r["x"] == 2 and r["y"] == 1][0]
        element, x, y = mouse_to_plane_pixel(page, 2 * rw + 5, rh + 5)
        ActionChains(driver).move_to_element_with_offset(element, x, y).click().perform()
        check(page.hash() == "#%d/2/1/0" % first["plane"], "after a click the address is %s" % page.hash())
        check(page.status().startswith("Room 2, 1 (0x%02X)" % target["room"]), "status after click '%s'" % page.status())

        # Enlarged, each pixel is a block of the plane's pixel.
        page.open("#%d/1/1/2" % first["plane"])
        compare_with_plane(page, os.path.join(work, "plane%d.png" % first["plane"]),
                           os.path.join(work, "shot-4x.png"), "plane %d at 4x" % first["plane"])
        check(page.js("return getComputedStyle(document.querySelector('#map img.leaflet-tile')).imageRendering;")
              == "pixelated", "tiles are smoothed when enlarged")

        check_addresses_at_every_zoom(page, first, work)
        page.open("#%d/1/1/2" % first["plane"])

        # Hovering names the room as the window's status bar does (at 4x, so
        # that the mouse is well inside the pixel).
        px, py = rw + 37, rh + 21
        mouse_to_plane_pixel(page, px, py)
        check(page.status() == expected_hover(first, room, px, py, contents), "hover text '%s'" % page.status())

        # Switching plane with the picker.
        Select(driver.find_element(By.ID, "plane")).select_by_value(str(other["plane"]))
        page.wait_for_tiles()
        check(page.hash() == "#%d" % other["plane"], "after switching the address is %s" % page.hash())
        page.js("window.quillotAtlasMap.setZoom(0, {animate: false});")
        page.wait_for_tiles()
        compare_with_plane(page, os.path.join(work, "plane%d.png" % other["plane"]),
                           os.path.join(work, "shot-other.png"), "plane %d after switching" % other["plane"])

        # The search box: a room of this plane is shown; a room elsewhere is
        # listed with its planes.
        wanted = other["rooms"][len(other["rooms"]) // 2]
        box = driver.find_element(By.ID, "search")
        box.clear()
        box.send_keys("0x%02x\n" % wanted["room"])
        found = [r for r in other["rooms"] if r["room"] == wanted["room"]][0]
        wait_until(lambda: page.hash() == "#%d/%d/%d/1" % (other["plane"], found["x"], found["y"]))
        check(page.hash() == "#%d/%d/%d/1" % (other["plane"], found["x"], found["y"]),
              "search went to %s" % page.hash())
        here = set(r["room"] for r in other["rooms"])
        elsewhere = [(p, r) for p in planes if p is not other for r in p["rooms"] if r["room"] not in here]
        if check(elsewhere, "every room number is on plane %d" % other["plane"]):
            number = elsewhere[0][1]["room"]
            holders = [p["plane"] for p in planes if any(r["room"] == number for r in p["rooms"])]
            box.clear()
            box.send_keys("%x\n" % number)
            links = wait_until(lambda: [a.get_attribute("href").split("#")[1]
                                        for a in driver.find_elements(By.CSS_SELECTOR, "#search-result a")]) or []
            check([int(link.split("/")[0]) for link in links] == holders,
                  "search for 0x%02X lists %s, not planes %s" % (number, links, holders))
            driver.find_element(By.CSS_SELECTOR, "#search-result a").click()
            page.wait_for_tiles()
            check(page.hash() == "#" + links[0], "the search result link opened %s" % page.hash())

        # The room grid, shown and hidden with G.
        driver.find_element(By.ID, "map").click()
        before = len(driver.find_elements(By.CSS_SELECTOR, "path.room-grid"))
        ActionChains(driver).send_keys("g").perform()
        shown = len(driver.find_elements(By.CSS_SELECTOR, "path.room-grid"))
        ActionChains(driver).send_keys("g").perform()
        hidden = len(driver.find_elements(By.CSS_SELECTOR, "path.room-grid"))
        check((before, shown, hidden) == (0, 1, 0), "room grid paths %s" % [before, shown, hidden])

        check_contents(page, planes, contents, atlas, work)
        check_zoom_steps(page, first)
        check_marker_sizes(page, contents, planes)
        check_legend(page, first)
        check_bad_addresses(page, planes, other)
        check_narrow_window(page, first)
        check_place_names(page, first)
        check_search_by_name(page, planes, contents)
        check_sprites(page, planes, contents, atlas, work, first)
        check_search_by_object(page, planes, contents)
        check_state_switch(page, exporter, rom, work, planes)

        # The picture kept for the README: the first plane, whole, with its grid.
        page.open("#%d" % first["plane"])
        driver.find_element(By.ID, "grid").click()
        mouse_to_plane_pixel(page, rw * 2 + 40, rh + 30)
        wait_until(lambda: page.status().startswith("Room 2, 1 "))
        page.next_frames()
        driver.save_screenshot(screenshot)
        check(page.errors() == [], "console errors: %s" % page.errors())
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)

    return verdict("atlas in Chromium")


if __name__ == "__main__":
    sys.exit(main())
