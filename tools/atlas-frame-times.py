#!/usr/bin/python3
"""How smoothly the atlas's moving tiles run in headless Chromium: opens an
atlas at a plane and zoom, lets it animate for a while and prints the times
between the page's frames and the time its animation took in each.

    tools/atlas-frame-times.py ATLAS_DIR PLANE [ZOOM [SECONDS]]

ATLAS_DIR is what `quillot-export atlas` wrote. The figures are the
browser's (performance.now); a measurement, not a test.
"""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from atlas_browser_test import Page, start_browser  # noqa: E402

MEASURE = """
    var seconds = arguments[0], done = arguments[arguments.length - 1];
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
    }
    requestAnimationFrame(step);"""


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
        page.open("#%d/1/1/%d" % (plane, zoom))
        for animate in (False, True):
            on = page.js("var box = document.getElementById('animate'); if (!box) return null;"
                         "if (box.checked !== arguments[0]) box.click(); return box.checked;", animate)
            result = driver.execute_async_script(MEASURE, seconds)
            intervals = result["intervals"]
            drawn_before = result["drawn"]
            mean = sum(intervals) / len(intervals)
            print("Animate %s: %d frames in %.1f s, %.1f fps; between frames: mean %.2f ms, median %.2f, "
                  "95%% %.2f, 99%% %.2f, longest %.2f; frames over 20 ms: %d" % (
                      "on" if on else "off (or absent)" if on is None else "off", len(intervals), seconds,
                      1000 / mean, mean, percentile(intervals, 0.5), percentile(intervals, 0.95),
                      percentile(intervals, 0.99), max(intervals), sum(1 for i in intervals if i > 20)))
            if on:
                print("  moving cells in view: %d; cells drawn since the page opened: %d; clock at frame %d" % (
                    result["cells"], drawn_before, result["frame"]))
        # The animation's own drawing, timed on its own.
        cost = page.js("""
            var animation = window.quillotAtlasAnimation, times = [];
            if (!animation || !document.getElementById('animate').checked) return null;
            for (var f = 0; f < 600; ++f) {
              animation.hold(f);
              var before = performance.now();
              animation.drawNow();
              times.push(performance.now() - before);
            }
            animation.release();
            times.sort(function (a, b) { return a - b; });
            return [times[times.length >> 1], times[Math.floor(times.length * 0.99)], times[times.length - 1]];""")
        if cost:
            print("one animation step (600 frames held in turn): median %.3f ms, 99%% %.3f, longest %.3f" % tuple(cost))
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
