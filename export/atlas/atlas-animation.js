// The atlas's moving tiles: the "Animate" box, and a canvas over the plane
// tiles (which hold the still picture) where each moving cell shows its
// area's state of the moment, on one clock started when the page loaded, at
// the game's 59.7275 frames a second. Each plane's data
// (quillotAtlas.animations) gives, per area, its states' start frames, the
// sheets that hold the states' pictures (a row per state, a column per
// metatile, at each level the page has tiles for) and the cells showing
// them. Only the cells in view are drawn, and a cell only when its area's
// state changes or the view moves.
(function () {
  'use strict';

  var atlas = window.quillotAtlas || {};
  var map = window.quillotAtlasMap;
  var animations = atlas.animations || [];
  if (!map || !animations.length) return;

  var FRAMES_PER_SECOND = 59.7275;
  var LOWEST = atlas.info && atlas.info.lowestLevel !== undefined ? atlas.info.lowestLevel : -2;
  var byPlane = {};
  animations.forEach(function (animation) { byPlane[animation.plane] = animation; });

  // The box, after the room grid's.
  var label = document.createElement('label');
  label.title = 'Tiles that move in the game move here, at its pace';
  var box = document.createElement('input');
  box.type = 'checkbox';
  box.id = 'animate';
  box.checked = true;
  label.appendChild(box);
  label.appendChild(document.createTextNode(' Animate'));
  var gridLabel = document.getElementById('grid') && document.getElementById('grid').parentNode;
  if (gridLabel && gridLabel.parentNode) gridLabel.parentNode.insertBefore(label, gridLabel.nextSibling);
  else document.getElementById('bar').appendChild(label);

  // Over the tiles, under everything else.
  var pane = map.createPane('animation');
  pane.style.zIndex = 250;
  pane.style.pointerEvents = 'none';
  var canvas = document.createElement('canvas');
  canvas.id = 'animation-canvas';
  canvas.style.position = 'absolute';
  pane.appendChild(canvas);
  var context = canvas.getContext('2d');

  // Each sheet once loaded, copied to a canvas of its own: a canvas is a
  // cheaper source to draw many small pieces from than an image.
  var sheets = {};  // file name -> {image, canvas}
  function sheet(name) {
    var entry = sheets[name];
    if (!entry) {
      var image = new Image();
      entry = sheets[name] = {image: image, canvas: null};
      image.onload = function () {
        var copy = document.createElement('canvas');
        copy.width = image.naturalWidth;
        copy.height = image.naturalHeight;
        copy.getContext('2d').drawImage(image, 0, 0);
        entry.canvas = copy;
        full = true;
      };
      image.onerror = function () { console.error('Missing tile: ' + image.src); };
      image.src = 'animation/' + name + '.png';
    }
    return entry.canvas;
  }

  var start = performance.now();
  var held = null;  // a frame the clock stays at (for scripts and tests)
  function frameNow() {
    return held !== null ? held : Math.floor((performance.now() - start) * FRAMES_PER_SECOND / 1000);
  }

  // An area's state at a frame counted from the load: the first until its
  // repetition starts, then round and round its cycle.
  function stateAt(area, frame) {
    if (frame < area.repeatsFrom) return 0;
    var at = area.repeatsFrom + (frame - area.repeatsFrom) % area.cycle;
    var low = 0, high = area.starts.length - 1;
    while (low < high) {
      var middle = (low + high + 1) >> 1;
      if (area.starts[middle] <= at) low = middle;
      else high = middle - 1;
    }
    return low;
  }

  // The plane shown is the one whose tile names the map's tile layer uses.
  function shownPlane() {
    var found = null;
    map.eachLayer(function (layer) {
      if (!found && layer instanceof L.TileLayer && layer.options.names)
        (atlas.planes || []).forEach(function (plane) {
          if (plane.tileNames === layer.options.names) found = plane;
        });
    });
    return found;
  }

  var view = null;   // what is in view: the plane's areas with their visible cells
  var full = true;   // the view moved: every cell in view is drawn again
  var cellsDrawn = 0;

  function placeView() {
    var size = map.getSize();
    var ratio = window.devicePixelRatio || 1;
    if (canvas.width !== Math.round(size.x * ratio) || canvas.height !== Math.round(size.y * ratio)) {
      canvas.width = Math.round(size.x * ratio);
      canvas.height = Math.round(size.y * ratio);
      canvas.style.width = size.x + 'px';
      canvas.style.height = size.y + 'px';
    }
    L.DomUtil.setPosition(canvas, map.containerPointToLayerPoint([0, 0]).round());
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    context.imageSmoothingEnabled = false;
    context.clearRect(0, 0, size.x, size.y);
    var plane = shownPlane();
    var animation = plane && byPlane[plane.plane];
    if (!animation) { view = null; return; }
    var zoom = map.getZoom();
    var scale = Math.pow(2, zoom);
    var origin = map.latLngToContainerPoint(map.unproject([0, 0], 0)).round();
    var cell = animation.cell;
    // The plane's pixels in view, a cell more at each side.
    var left = -origin.x / scale - cell, top = -origin.y / scale - cell;
    var right = (size.x - origin.x) / scale, bottom = (size.y - origin.y) / scale;
    var level = Math.max(LOWEST, Math.min(0, zoom));
    view = {
      origin: origin,
      scale: scale,
      level: -level,                                 // index into a sheet's names
      source: cell * Math.pow(2, level),             // a cell's size in the sheet
      size: cell * scale,                            // and on the screen
      areas: animation.areas.map(function (area) {
        var visible = [];
        for (var i = 0; i + 2 < area.cells.length; i += 3) {
          var x = area.cells[i], y = area.cells[i + 1];
          if (x >= left && x < right && y >= top && y < bottom) visible.push(x, y, area.cells[i + 2]);
        }
        return {area: area, visible: visible, shown: -1};
      }).filter(function (shown) { return shown.visible.length > 0; })
    };
  }

  function drawArea(shown, state) {
    var area = shown.area;
    var perSheet = area.statesPerSheet;
    var image = sheet(area.sheets[Math.floor(state / perSheet)][view.level]);
    if (!image) return false;
    var row = (state % perSheet) * view.source;
    var cells = shown.visible;
    for (var i = 0; i < cells.length; i += 3) {
      var x = view.origin.x + cells[i] * view.scale, y = view.origin.y + cells[i + 1] * view.scale;
      context.drawImage(image, cells[i + 2] * view.source, row, view.source, view.source, x, y, view.size, view.size);
    }
    cellsDrawn += cells.length / 3;
    return true;
  }

  function draw() {
    if (full) {
      placeView();
      full = false;
    }
    if (!view) return;
    var frame = frameNow();
    view.areas.forEach(function (shown) {
      var state = stateAt(shown.area, frame);
      if (state !== shown.shown && drawArea(shown, state)) shown.shown = state;
    });
  }

  var running = false;
  function tick() {
    if (!box.checked) { running = false; return; }
    draw();
    requestAnimationFrame(tick);
  }
  function run() {
    if (running || !box.checked) return;
    running = true;
    full = true;
    requestAnimationFrame(tick);
  }

  function redrawAll() { full = true; }
  map.on('move zoom zoomend moveend resize viewreset layeradd', redrawAll);
  box.addEventListener('change', function () {
    pane.style.display = box.checked ? '' : 'none';
    if (box.checked) run();
  });
  run();

  // For scripts and tests: the clock's frame, held at one or running.
  window.quillotAtlasAnimation = {
    frame: frameNow,
    hold: function (frame) { held = frame; },
    release: function () {
      if (held !== null) start = performance.now() - held * 1000 / FRAMES_PER_SECOND;
      held = null;
    },
    cellsInView: function () {
      return view ? view.areas.reduce(function (sum, shown) { return sum + shown.visible.length / 3; }, 0) : 0;
    },
    cellsDrawn: function () { return cellsDrawn; },
    // One step of the drawing, now (what each frame of the page runs).
    drawNow: draw,
    stateAt: stateAt
  };
})();
