#!/usr/bin/python3
"""How smoothly the atlas's moving tiles run in headless Chromium: opens an
atlas at a plane and zoom, lets it animate for a while and prints the times
between the page's frames and the time its animation took in each.

    tools/atlas-frame-times.py ATLAS_DIR PLANE [ZOOM [SECONDS]]

ATLAS_DIR is what `quillot-export atlas` wrote. The view is centred on the
plane's room with the most moving cells. The figures are the browser's
(performance.now); a measurement, not a test.
"""

import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from atlas_browser_test import Page, start_browser  # noqa: E402

MEASURE = """
    var seconds = arguments[0], PLANE_NUMBER = arguments[1], done = arguments[arguments.length - 1];
    var intervals = [], work = [], last = null, end = performance.now() + seconds * 1000;
    var animation = window.quillotAtlasAnimation;
    // Times the animation's own drawing: the frames it draws in the same
    // frame as this callback, which runs after it.
    function step(now) {
      if (last !== null) intervals.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(step);
      else done({intervals: intervals, cells: animation ? animation.cellsInView() : 0,
                 drawn: animation ? animation.cellsDrawn() : 0, frame: animation ? animation.frame() : 0});
      if (now >= end && animation) animation.release();
    }
    requestAnimationFrame(step);"""


# The same, with the clock held at another state of the plane's first area
# each frame, so that every frame draws every moving cell of the areas in view.
STRESS = MEASURE.replace("function step(now) {", """
    var plane = (window.quillotAtlas.animations || []).filter(function (a) { return a.plane === PLANE_NUMBER; })[0];
    var first = plane ? plane.areas[0] : null;
    var states = first && first.starts.length > 1 ? [first.starts[0], first.starts[1]] : [0, 0];
    var turn = 0;
    function step(now) {
      if (animation) animation.hold(states[turn++ % 2]);""")


def busiest_room(atlas, plane):
    """x, y of the plane's room with the most moving cells (0, 0 if none)."""
    def data(name):
        path = os.path.join(atlas, "data", name)
        if not os.path.exists(path):
            return None
        text = open(path).read()
        return json.loads(text[text.index(".push(") + len(".push("):text.rindex(");")])
    moving = data("animation%02X.js" % plane)
    facts = data("plane%02X.js" % plane)
    counts = {}
    for area in (moving or {}).get("areas", []):
        for i in range(0, len(area["cells"]), 3):
            room = (area["cells"][i] // facts["roomWidth"], area["cells"][i + 1] // facts["roomHeight"])
            counts[room] = counts.get(room, 0) + 1
    return max(counts, key=counts.get) if counts else (0, 0)


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    atlas, plane = sys.argv[1], int(sys.argv[2])
    zoom = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 10
    profile = tempfile.mkdtemp(prefix="quillot-chromium-")
    driver = start_browser(profile)
    try:
        driver.set_script_timeout(seconds + 60)
        page = Page(driver, "file://" + os.path.abspath(os.path.join(atlas, "index.html")), still=False)
        x, y = busiest_room(atlas, plane)
        page.open("#%d/%d/%d/%d" % (plane, x, y, zoom))
        for animate in (False, True, "stress"):
            on = page.js("var box = document.getElementById('animate'); if (!box) return null;"
                         "if (box.checked !== arguments[0]) box.click(); return box.checked;", bool(animate))
            result = driver.execute_async_script(STRESS if animate == "stress" else MEASURE, seconds, plane)
            intervals = result["intervals"]
            drawn_before = result["drawn"]
            mean = sum(intervals) / len(intervals)
            if animate == "stress" and on:
                print("Worst case, every frame in another state of the first area (all its cells drawn):")
            print("Animate %s: %d frames in %.1f s, %.1f fps; between frames: mean %.2f ms, median %.2f, "
                  "95%% %.2f, 99%% %.2f, longest %.2f; frames over 20 ms: %d" % (
                      "on" if on else "off (or absent)" if on is None else "off", len(intervals), seconds,
                      1000 / mean, mean, percentile(intervals, 0.5), percentile(intervals, 0.95),
                      percentile(intervals, 0.99), max(intervals), sum(1 for i in intervals if i > 20)))
            if on:
                print("  moving cells in view: %d; cells drawn since the page opened: %d; clock at frame %d" % (
                    result["cells"], drawn_before, result["frame"]))
        # The animation's own drawing, timed on its own.
        cost = page.js(("""
            var animation = window.quillotAtlasAnimation, times = [];
            if (!animation || !document.getElementById('animate').checked) return null;
            // Two frames in different states of the first area, in turn:
            // every step draws every moving cell of the areas in view.
            var plane = (window.quillotAtlas.animations || []).filter(function (a) { return a.plane === PLANE; })[0];
            var first = plane ? plane.areas[0] : null;
            var frames = first && first.starts.length > 1 ? [first.starts[0], first.starts[1]] : [0, 0];
            for (var f = 0; f < 600; ++f) {
              animation.hold(frames[f % 2]);
              var before = performance.now();
              animation.drawNow();
              times.push(performance.now() - before);
            }
            animation.release();
            times.sort(function (a, b) { return a - b; });
            return [times[times.length >> 1], times[Math.floor(times.length * 0.99)], times[times.length - 1],
                    animation.cellsInView()];""").replace("PLANE", str(plane)))
        if cost:
            print("one step drawing all %d moving cells in view (600 steps): median %.3f ms, 99%% %.3f, "
                  "longest %.3f" % (cost[3], cost[0], cost[1], cost[2]))
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
