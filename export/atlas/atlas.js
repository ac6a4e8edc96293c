// The atlas page: a Leaflet map over the tiles of one plane at a time.
// Everything it knows comes from the data scripts loaded before it, which
// fill window.quillotAtlas: `info` (the cartridge, tile size, zooms) and
// `planes` (each plane's size, dungeon, tile names per level, place-name
// labels and rooms, with each room's place name, signs and what it holds).
// A page
// opened from disk may not read files, so nothing here fetches anything.
(function () {
  'use strict';

  var atlas = window.quillotAtlas || {planes: []};
  var info = atlas.info || {};
  var planes = atlas.planes.slice().sort(function (a, b) { return a.plane - b.plane; });
  // The data lists each fact room by room; the page works with one object
  // per room, which keeps every fact a plane's data has.
  planes.forEach(function (plane) {
    var facts = plane.rooms || {};
    var rooms = [];
    for (var i = 0; i < plane.across * plane.down; ++i) {
      var room = {x: i % plane.across, y: Math.floor(i / plane.across)};
      Object.keys(facts).forEach(function (name) { room[name] = facts[name][i]; });
      rooms.push(room);
    }
    plane.rooms = rooms;
  });
  var planeByNumber = {};
  planes.forEach(function (p) { planeByNumber[p.plane] = p; });

  var TILE = info.tileSize || 256;
  var LOWEST = info.lowestLevel !== undefined ? info.lowestLevel : -2;
  var HIGHEST = info.highestZoom !== undefined ? info.highestZoom : 3;
  var ROOM_ZOOM = 1;  // a room opened by address or search: 2x
  // Asked for only past a plane's edge, which the layer's bounds prevent.
  var NO_TILE = 'data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7';

  var picker = document.getElementById('plane');
  var gridBox = document.getElementById('grid');
  var zoomLabel = document.getElementById('zoom-level');
  var status = document.getElementById('status');
  var searchForm = document.getElementById('search-form');
  var searchBox = document.getElementById('search');
  var searchResult = document.getElementById('search-result');

  function hex(value, digits) {
    var text = value.toString(16).toUpperCase();
    while (text.length < digits) text = '0' + text;
    return '0x' + text;
  }

  function zoomText(zoom) {
    return zoom >= 0 ? Math.pow(2, zoom) + 'x' : '1/' + Math.pow(2, -zoom) + 'x';
  }

  var map = L.map('map', {
    crs: L.CRS.Simple,
    minZoom: LOWEST,
    maxZoom: HIGHEST,
    zoomSnap: 1,
    zoomDelta: 1,
    fadeAnimation: false,
    // Each key press and wheel notch is one step (zoomBy below): Leaflet's
    // own handlers take three steps with Shift and two for some notches,
    // and an animated zoom drops a step asked for while it runs.
    zoomAnimation: false,
    keyboard: false,
    scrollWheelZoom: false,
    attributionControl: false
  });
  // For scripts and tests driving the page.
  window.quillotAtlasMap = map;

  // Leaflet's zoom 0 is the plane picture's own pixels; y grows downwards.
  function toLatLng(x, y) { return map.unproject([x, y], 0); }
  function planeBounds(plane) {
    return L.latLngBounds(toLatLng(0, plane.height), toLatLng(plane.width, 0));
  }
  function roomBounds(plane, x, y) {
    return L.latLngBounds(toLatLng(x * plane.roomWidth, (y + 1) * plane.roomHeight),
                          toLatLng((x + 1) * plane.roomWidth, y * plane.roomHeight));
  }

  var AtlasTiles = L.TileLayer.extend({
    getTileUrl: function (coords) {
      var level = this.options.levels[coords.z];
      if (!level || coords.x < 0 || coords.y < 0 || coords.x >= level.columns || coords.y >= level.rows)
        return NO_TILE;
      return 'tiles/' + this.options.names[level.tiles[coords.y * level.columns + coords.x]] + '.png';
    }
  });

  // What rooms hold, one layer per kind, switched on and off together on
  // every plane, each with what the legend says of its markers.
  var CONTENT_LAYERS = [
    {key: 'chests', label: 'Chests', legend: 'Chest (hover: its treasure)'},
    {key: 'warps', label: 'Warps', legend: 'Warp tile (click: go there)'},
    {key: 'enemies', label: 'Enemies', legend: 'Enemy'},
    {key: 'interactions', label: 'Interactions', legend: 'Interaction: person, event'},
    {key: 'parts', label: 'Parts', legend: 'Part: projectile, switch'},
    {key: 'item-drops', label: 'Item drops', legend: 'Item drop'},
    {key: 'signs', label: 'Signs', legend: 'Sign (hover: its text)'}
  ];
  var contentLayers = {};
  var hovered = null;  // the status text of the marker under the mouse
  var overlays = {};
  CONTENT_LAYERS.forEach(function (kind) {
    contentLayers[kind.key] = L.layerGroup().addTo(map);
    overlays[kind.label] = contentLayers[kind.key];
  });

  // The page's other scripts (atlas-*.js, run before this one) add their
  // layers and switches through `page`; showPlane tells them 'atlasplane'.
  var page = {
    map: map, planes: planes, toLatLng: toLatLng, describeRoom: describeRoom,
    current: function () { return current; },
    tiles: function () { return tiles; },
    hover: function (text) { hovered = text; if (text) status.textContent = text; },
    say: function (text) { status.textContent = text; },
    addOverlay: function (label, layer) { overlays[label] = layer; },
    addContentLayer: function (kind, shown) {
      CONTENT_LAYERS.push(kind);
      contentLayers[kind.key] = shown ? L.layerGroup().addTo(map) : L.layerGroup();
      overlays[kind.label] = contentLayers[kind.key];
    }
  };
  (window.quillotAtlasParts || []).forEach(function (part) { part(page); });

  // The legend: what each marker means, shown and hidden from the layer
  // box like the markers themselves (and with L).
  var legendBox = L.control({position: 'bottomright'});
  legendBox.onAdd = function () {
    var box = L.DomUtil.create('div', 'atlas-legend');
    box.id = 'legend';
    var title = L.DomUtil.create('strong', '', box);
    title.textContent = 'Legend';
    CONTENT_LAYERS.forEach(function (kind) {
      var row = L.DomUtil.create('div', 'legend-row', box);
      L.DomUtil.create('span', 'legend-sample content-' + kind.key, row);
      L.DomUtil.create('span', 'legend-text', row).textContent = kind.legend;
    });
    var labelRow = L.DomUtil.create('div', 'legend-row', box);
    L.DomUtil.create('span', 'legend-sample legend-label', labelRow).textContent = 'Aa';
    L.DomUtil.create('span', 'legend-text', labelRow).textContent = 'Place name';
    var frameRow = L.DomUtil.create('div', 'legend-row', box);
    L.DomUtil.create('span', 'legend-sample legend-frame', frameRow);
    L.DomUtil.create('span', 'legend-text', frameRow).textContent = 'Room in the address';
    L.DomEvent.disableClickPropagation(box);
    L.DomEvent.disableScrollPropagation(box);
    return box;
  };
  var legendLayer = L.layerGroup();
  legendLayer.on('add', function () { legendBox.addTo(map); });
  legendLayer.on('remove', function () { legendBox.remove(); });
  // Place names over the map, above the pictures and below the markers.
  map.createPane('labels').style.zIndex = 550;
  var labelLayer = L.layerGroup().addTo(map);
  overlays['Place names'] = labelLayer;
  overlays['Legend'] = legendLayer;
  function toggleLegend() {
    if (map.hasLayer(legendLayer)) map.removeLayer(legendLayer);
    else map.addLayer(legendLayer);
  }

  // The layer box folds into its button on a narrow window, where it would
  // cover much of the map.
  var NARROW = 700;
  var layerBox = null;
  function placeLayerBox() {
    var narrow = map.getContainer().clientWidth < NARROW;
    if (layerBox && layerBox.options.collapsed === narrow) return;
    if (layerBox) layerBox.remove();
    layerBox = L.control.layers(null, overlays, {collapsed: narrow, position: 'topright'}).addTo(map);
  }
  placeLayerBox();
  map.on('resize', placeLayerBox);
  // Shown at first where there is room for it.
  if (map.getContainer().clientWidth >= NARROW) map.addLayer(legendLayer);
  // A marker taken away under the mouse says no mouseout.
  map.on('overlayadd overlayremove', function () { hovered = null; });

  // Markers grow with the map from 1x on (to a size that still shows the
  // picture under them) and keep their 1x size below it.
  var MARKER = 12, MARKER_LARGEST = 48;
  function sizeMarkers() {
    var size = Math.min(MARKER_LARGEST, MARKER * Math.pow(2, Math.max(0, map.getZoom())));
    map.getContainer().style.setProperty('--marker', size + 'px');
  }

  // One zoom step, around a point of the map's box (its centre if none).
  function zoomBy(step, around) {
    var zoom = Math.max(LOWEST, Math.min(HIGHEST, map.getZoom() + step));
    if (zoom === map.getZoom()) return;
    if (around) map.setZoomAround(around, zoom, {animate: false});
    else map.setZoom(zoom, {animate: false});
  }

  // A mouse wheel's notch is one step whatever it reports: lines and pages
  // count one step per event, and so does a jump of pixels the size a notch
  // scrolls; a trackpad's small deltas add up to a notch's worth first,
  // until they change direction or pause.
  var NOTCH_PIXELS = 100, NOTCH_AT_ONCE = 50, WHEEL_PAUSE_MS = 400;
  var wheelSum = 0, wheelLast = -Infinity;
  function wheelStep(event) {
    if (!event.deltaY) return 0;
    var sign = event.deltaY > 0 ? -1 : 1;
    if (event.deltaMode !== 0 || Math.abs(event.deltaY) >= NOTCH_AT_ONCE) {
      wheelSum = 0;
      return sign;
    }
    if (event.timeStamp - wheelLast > WHEEL_PAUSE_MS || (wheelSum && (wheelSum > 0) !== (event.deltaY > 0)))
      wheelSum = 0;
    wheelLast = event.timeStamp;
    wheelSum += event.deltaY;
    if (Math.abs(wheelSum) < NOTCH_PIXELS) return 0;
    wheelSum = 0;
    return sign;
  }
  map.getContainer().addEventListener('wheel', function (event) {
    event.preventDefault();
    var step = wheelStep(event);
    if (step) zoomBy(step, map.mouseEventToContainerPoint(event));
  }, {passive: false});

  var current = null;      // the plane shown
  var tiles = null;        // its tile layer
  var grid = null;         // its room grid, while shown
  var selected = null;     // {x, y}: the room in the address
  var frame = null;        // the selected room's outline
  var shownAddress = '';   // the address this page last set or followed

  function roomAt(plane, x, y) {
    if (x < 0 || y < 0 || x >= plane.across || y >= plane.down) return null;
    var room = plane.rooms[y * plane.across + x];
    return room && room.x === x && room.y === y ? room : null;
  }

  // What the window's status bar says of a room, with its place's name.
  function describeRoom(plane, room) {
    return 'Room ' + room.x + ', ' + room.y + ' (' + hex(room.room, 2) + ')' +
           (room.name ? '  ' + room.name : '') +
           '  Area ' + hex(room.area, 2) +
           '  Room group ' + plane.group +
           '  Layout group ' + room.layoutGroup;
  }

  // "6: Level 1 - 1F \u2014 Level 1 Spirit's Grave": a dungeon's floors by
  // the dungeon's own name too, as the window's plane list has them (not
  // twice where the label already is the name).
  function planeTitle(plane) {
    var text = plane.text || 'plane ' + plane.plane;
    var dungeon = plane.dungeon && plane.dungeon.toLowerCase() !== text.toLowerCase() ? plane.dungeon : '';
    return plane.plane + ': ' + text + (dungeon ? ' \u2014 ' + dungeon : '');
  }

  function roomName(group, room) {
    return group + ':' + hex(room, 2).slice(2);
  }

  function layerShown(key) {
    return !!contentLayers[key] && map.hasLayer(contentLayers[key]);
  }

  function inRoom(plane, entry) {
    return entry.x !== null && entry.y !== null && entry.x >= 0 && entry.y >= 0 &&
           entry.x < plane.roomWidth && entry.y < plane.roomHeight;
  }

  // The room's entries that have no place of their own (random enemies,
  // whole-screen warps, ...), of the layers shown.
  function unplacedContents(plane, room) {
    return roomEntries(room).filter(function (entry) {
      return layerShown(entry.layer) && !inRoom(plane, entry);
    }).map(function (entry) { return entry.text; });
  }

  // A warp leads to its destination's room on the plane that shows it.
  function followWarp(to) {
    var plane = to.plane !== null ? planeByNumber[to.plane] : null;
    if (!plane) {
      status.textContent = 'Room ' + roomName(to.group, to.room) + ' is on no plane' +
          (to.addTwoPlane !== undefined ? ' of this atlas (plane ' + to.addTwoPlane + ' with 2 added to its group).'
                                        : '.');
      return;
    }
    goToRoom(plane, to.x, to.y, Math.max(map.getZoom(), ROOM_ZOOM));
    setAddress();
    status.textContent = 'Room ' + roomName(to.group, to.room) + ' at ' + to.x + ', ' + to.y;
  }

  // A room's entries with a sign's as one more: "Sign: its text".
  function roomEntries(room) {
    return (room.contents || []).concat((room.signs || []).map(function (sign) {
      return {layer: 'signs', text: sign.text ? 'Sign: ' + sign.text : 'Sign (its text is empty)', x: sign.x, y: sign.y};
    }));
  }

  function drawContents(plane) {
    hovered = null;
    CONTENT_LAYERS.forEach(function (kind) { contentLayers[kind.key].clearLayers(); });
    plane.rooms.forEach(function (room) {
      roomEntries(room).forEach(function (entry) {
        var layer = contentLayers[entry.layer];
        if (!layer || !inRoom(plane, entry)) return;
        // Sized by the page's styles, which follow the zoom.
        var marker = L.marker(toLatLng(room.x * plane.roomWidth + entry.x, room.y * plane.roomHeight + entry.y), {
          icon: L.divIcon({className: 'content-marker content-' + entry.layer + (entry.drawn ? ' content-drawn' : ''),
                           iconSize: null}),
          keyboard: false
        });
        marker.bindTooltip(entry.text, {direction: 'top', offset: [0, -6], className: 'content-tip'});
        marker.on('mouseover', function () {
          hovered = describeRoom(plane, room) + '  ' + entry.text;
          status.textContent = hovered;
        });
        marker.on('mouseout', function () { hovered = null; });
        if (entry.to) {
          marker.on('click', function (event) {
            L.DomEvent.stop(event);
            followWarp(entry.to);
          });
        }
        layer.addLayer(marker);
      });
    });
  }

  // One label per run of rooms sharing a name, where the data puts it; on
  // every move the labels that would overlap one already shown (the larger
  // runs come first) are hidden.
  var LABEL_GAP = 4;
  function drawLabels(plane) {
    labelLayer.clearLayers();
    (plane.labels || []).forEach(function (label) {
      var text = document.createElement('span');
      text.textContent = label.name;
      labelLayer.addLayer(L.marker(toLatLng(label.x, label.y), {
        icon: L.divIcon({className: 'place-label', html: text, iconSize: null}),
        pane: 'labels', interactive: false, keyboard: false
      }));
    });
    spaceLabels();
  }

  function spaceLabels() {
    var texts = Array.prototype.slice.call(map.getContainer().querySelectorAll('.place-label span'));
    texts.forEach(function (text) { text.classList.remove('label-hidden'); });
    var boxes = texts.map(function (text) { return text.getBoundingClientRect(); });
    var kept = [];
    boxes.forEach(function (box, i) {
      var clash = kept.some(function (other) {
        return box.left < other.right + LABEL_GAP && other.left < box.right + LABEL_GAP &&
               box.top < other.bottom + LABEL_GAP && other.top < box.bottom + LABEL_GAP;
      });
      if (clash) texts[i].classList.add('label-hidden');
      else kept.push(box);
    });
  }
  map.on('zoomend moveend resize', spaceLabels);
  labelLayer.on('add', spaceLabels);

  function drawGrid() {
    if (grid) { map.removeLayer(grid); grid = null; }
    if (!gridBox.checked || !current) return;
    var lines = [];
    for (var x = 0; x <= current.across; ++x)
      lines.push([toLatLng(x * current.roomWidth, 0), toLatLng(x * current.roomWidth, current.height)]);
    for (var y = 0; y <= current.down; ++y)
      lines.push([toLatLng(0, y * current.roomHeight), toLatLng(current.width, y * current.roomHeight)]);
    grid = L.polyline(lines, {className: 'room-grid', weight: 1, interactive: false}).addTo(map);
  }

  function showFrame() {
    if (frame) { map.removeLayer(frame); frame = null; }
    if (!selected || !current) return;
    frame = L.rectangle(roomBounds(current, selected.x, selected.y),
                        {className: 'room-frame', weight: 2, fill: false, interactive: false}).addTo(map);
  }

  function fitPlane() {
    if (!current) return;
    if (current.width) map.fitBounds(planeBounds(current), {animate: false});
    else map.setView(toLatLng(0, 0), 0, {animate: false});
  }

  function showPlane(plane) {
    if (current === plane) return;
    current = plane;
    selected = null;
    picker.value = String(plane.plane);
    if (tiles) map.removeLayer(tiles);
    var levels = {};
    plane.levels.forEach(function (level) { levels[level.zoom] = level; });
    tiles = new AtlasTiles('', {
      tileSize: TILE,
      minZoom: LOWEST,
      maxZoom: HIGHEST,
      minNativeZoom: LOWEST,
      maxNativeZoom: 0,
      noWrap: true,
      bounds: plane.width ? planeBounds(plane) : undefined,
      levels: levels,
      names: plane.tileNames
    });
    tiles.on('tileerror', function (event) {
      console.error('Missing tile: ' + (event.tile && event.tile.src));
    });
    tiles.addTo(map);
    map.fire('atlasplane', {plane: plane});
    drawContents(plane);
    drawLabels(plane);
    drawGrid();
    showFrame();
    status.textContent = plane.width ? '\u00a0' : 'This plane has no rooms.';
  }

  function address() {
    if (!current) return '';
    var text = '#' + current.plane;
    if (selected) text += '/' + selected.x + '/' + selected.y + '/' + map.getZoom();
    return text;
  }

  function setAddress() {
    shownAddress = address();
    if (location.hash !== shownAddress) location.hash = shownAddress;
  }

  function selectRoom(x, y) {
    selected = {x: x, y: y};
    showFrame();
  }

  function goToRoom(plane, x, y, zoom) {
    showPlane(plane);
    selectRoom(x, y);
    map.setView(roomBounds(plane, x, y).getCenter(), zoom, {animate: false});
  }

  // The plane list, opened over the map when an address names no plane.
  var planeList = document.getElementById('plane-list');
  var planeListItems = document.getElementById('plane-list-items');
  var planeListNote = document.getElementById('plane-list-note');
  function openPlaneList(note) {
    planeListNote.textContent = note;
    planeList.hidden = false;
    var first = planeListItems.querySelector('a');
    if (first) first.focus();
  }
  function closePlaneList() { planeList.hidden = true; }
  document.getElementById('plane-list-close').addEventListener('click', function () {
    closePlaneList();
    map.getContainer().focus();
  });

  // "#plane", "#plane/x/y" or "#plane/x/y/zoom". An address that names no
  // plane of this atlas says so and opens the plane list (false); one that
  // names no room of its plane, or no zoom the map has, shows what it can
  // and says what it could not.
  function followAddress(hash) {
    var text = hash.replace(/^#/, '');
    var parts = text.split('/');
    var plane = /^\d+$/.test(parts[0] || '') ? planeByNumber[parseInt(parts[0], 10)] : null;
    if (!plane) {
      var said = 'No plane "' + decodeURIComponent(parts[0] || '') + '" in this atlas: choose one from the list.';
      status.textContent = said;
      openPlaneList(said);
      return false;
    }
    closePlaneList();
    var numbers = parts.slice(1).map(function (p) { return /^-?\d+$/.test(p) ? parseInt(p, 10) : NaN; });
    var complaint = '';
    if (numbers.length >= 2 && roomAt(plane, numbers[0], numbers[1])) {
      var zoomGood = numbers.length < 3 || (numbers[2] >= LOWEST && numbers[2] <= HIGHEST);
      if (!zoomGood) complaint = 'No zoom "' + parts[3] + '": the zooms are ' + LOWEST + ' to ' + HIGHEST + '.';
      goToRoom(plane, numbers[0], numbers[1], numbers.length >= 3 && zoomGood ? numbers[2] : ROOM_ZOOM);
    } else {
      if (parts.length > 1)
        complaint = 'Plane ' + plane.plane + ' has no room "' + parts.slice(1, 3).join(', ') + '": it has ' +
                    plane.across + ' x ' + plane.down + ' rooms, from 0, 0.';
      var changed = current !== plane;
      showPlane(plane);
      if (changed || selected) { selected = null; showFrame(); fitPlane(); }
    }
    if (complaint) status.textContent = complaint;
    shownAddress = address();
    return true;
  }

  // "0x51", "51", "$51": room numbers are hexadecimal, as everywhere else.
  function parseRoomNumber(text) {
    var t = text.trim().toLowerCase().replace(/^(0x|\$)/, '');
    return /^[0-9a-f]{1,2}$/.test(t) ? parseInt(t, 16) : null;
  }

  function roomLink(plane, room) {
    var link = document.createElement('a');
    link.href = '#' + plane.plane + '/' + room.x + '/' + room.y + '/' + ROOM_ZOOM;
    link.textContent = plane.plane + ': ' + (plane.text || 'plane ' + plane.plane) +
                       ' (' + room.x + ', ' + room.y + ')';
    return link;
  }

  // Everything the search finds by name: each place (one per label), each
  // dungeon, each sign, and each chest and object by its words ("Chest:
  // Small Key", "Enemy 09:00 (Octorok)"), warps aside.
  var NAMED_LIMIT = 20;
  function namedThings() {
    var things = [];
    // A room on several planes (its map plane, its group's plane, the
    // seasons) is found once, on the first plane that shows it.
    var seen = {};
    function add(thing) {
      var where = thing.whole ? 'plane ' + thing.plane.plane : thing.plane.group + ':' + thing.room.room;
      var key = thing.kind + '\n' + thing.text + '\n' + where;
      if (seen[key]) return;
      seen[key] = true;
      things.push(thing);
    }
    planes.forEach(function (plane) {
      if (plane.dungeon) {
        var first = plane.rooms.filter(function (r) { return r.layoutGroup !== undefined; })[0];
        if (first) add({kind: 'Dungeon', text: plane.dungeon, plane: plane, room: first, whole: true});
      }
      (plane.labels || []).forEach(function (label) {
        var room = roomAt(plane, Math.floor(label.x / plane.roomWidth), Math.floor(label.y / plane.roomHeight));
        if (room) add({kind: 'Place', text: label.name, plane: plane, room: room});
      });
    });
    planes.forEach(function (plane) {
      plane.rooms.forEach(function (room) {
        roomEntries(room).forEach(function (entry) {
          if (entry.layer !== 'warps') add({kind: '', text: entry.text, plane: plane, room: room});
        });
      });
    });
    return things;
  }
  var named = null;  // worked out at the first search

  function thingLink(thing) {
    var link = document.createElement('a');
    var plane = thing.plane, room = thing.room;
    link.href = thing.whole ? '#' + plane.plane : '#' + plane.plane + '/' + room.x + '/' + room.y + '/' + ROOM_ZOOM;
    link.textContent = (thing.kind ? thing.kind + ': ' : '') + thing.text + ' (' + planeTitle(plane) +
                       (thing.whole ? '' : ', room ' + room.x + ', ' + room.y) + ')';
    return link;
  }

  function searchNames(text) {
    var wanted = text.trim().toLowerCase();
    if (!wanted) {
      searchResult.textContent = 'Type a room number (0x00 to 0xFF) or a name.';
      return;
    }
    named = named || namedThings();
    var found = named.filter(function (thing) { return thing.text.toLowerCase().indexOf(wanted) >= 0; });
    if (!found.length) {
      searchResult.textContent = 'Nothing here is named "' + text.trim() + '".';
      return;
    }
    if (found.length === 1) {
      var only = found[0];
      if (only.whole) { showPlane(only.plane); selected = null; showFrame(); fitPlane(); }
      else goToRoom(only.plane, only.room.x, only.room.y, Math.max(map.getZoom(), ROOM_ZOOM));
      setAddress();
      searchResult.textContent = (only.kind ? only.kind + ': ' : '') + only.text + '.';
      return;
    }
    searchResult.appendChild(document.createTextNode(
        found.length + ' found' + (found.length > NAMED_LIMIT ? ', the first ' + NAMED_LIMIT : '') + ':'));
    var list = document.createElement('ol');
    list.id = 'search-list';
    found.slice(0, NAMED_LIMIT).forEach(function (thing) {
      var item = document.createElement('li');
      item.appendChild(thingLink(thing));
      list.appendChild(item);
    });
    searchResult.appendChild(list);
  }

  function search(text) {
    searchResult.textContent = '';
    var number = parseRoomNumber(text);
    if (number === null) {
      searchNames(text);
      return;
    }
    var here = current ? current.rooms.filter(function (r) { return r.room === number; }) : [];
    if (here.length) {
      goToRoom(current, here[0].x, here[0].y, Math.max(map.getZoom(), ROOM_ZOOM));
      setAddress();
      searchResult.textContent = 'Room ' + hex(number, 2) + ' is at ' + here[0].x + ', ' + here[0].y + '.';
      return;
    }
    var holders = [];
    planes.forEach(function (plane) {
      var found = plane.rooms.filter(function (r) { return r.room === number; });
      if (found.length) holders.push(roomLink(plane, found[0]));
    });
    if (!holders.length) {
      searchResult.textContent = 'No plane has room ' + hex(number, 2) + '.';
      return;
    }
    searchResult.appendChild(document.createTextNode('Room ' + hex(number, 2) + ' is on:'));
    holders.forEach(function (link) { searchResult.appendChild(link); });
  }

  function roomUnder(latlng) {
    if (!current) return null;
    var point = map.project(latlng, 0);
    var px = Math.floor(point.x), py = Math.floor(point.y);
    if (px < 0 || py < 0 || px >= current.width || py >= current.height) return null;
    var room = roomAt(current, Math.floor(px / current.roomWidth), Math.floor(py / current.roomHeight));
    return room ? {room: room, px: px, py: py} : null;
  }

  planes.forEach(function (plane) {
    var option = document.createElement('option');
    option.value = String(plane.plane);
    option.textContent = planeTitle(plane);
    picker.appendChild(option);
    var item = document.createElement('li');
    var link = document.createElement('a');
    link.href = '#' + plane.plane;
    link.textContent = planeTitle(plane);
    item.appendChild(link);
    planeListItems.appendChild(item);
  });

  picker.addEventListener('change', function () {
    var plane = planeByNumber[parseInt(picker.value, 10)];
    if (!plane) return;
    closePlaneList();
    showPlane(plane);
    fitPlane();
    setAddress();
    map.getContainer().focus();
  });
  gridBox.addEventListener('change', drawGrid);
  searchForm.addEventListener('submit', function (event) {
    event.preventDefault();
    search(searchBox.value);
  });

  map.on('zoomend', function () {
    zoomLabel.textContent = zoomText(map.getZoom());
    sizeMarkers();
    if (selected) setAddress();
  });
  map.on('mousemove', function (event) {
    if (hovered) {
      status.textContent = hovered;
      return;
    }
    var under = roomUnder(event.latlng);
    if (!under) {
      status.textContent = '\u00a0';
      return;
    }
    var text = describeRoom(current, under.room) + '  Pixel ' + under.px + ', ' + under.py;
    var unplaced = unplacedContents(current, under.room);
    status.textContent = unplaced.length ? text + '  ' + unplaced.join('; ') : text;
  });
  map.on('mouseout', function () { status.textContent = '\u00a0'; });
  map.on('click', function (event) {
    var under = roomUnder(event.latlng);
    if (!under) return;
    selectRoom(under.room.x, under.room.y);
    setAddress();
  });

  function closeSearchList() {
    var list = document.getElementById('search-list');
    if (list) list.parentNode.removeChild(list);
  }

  window.addEventListener('hashchange', function () {
    closeSearchList();
    if (location.hash === shownAddress) return;
    followAddress(location.hash);
  });
  // Keys: one zoom step per press ("+" with or without Shift, "=", "-"),
  // the arrows move the map, G the grid, L the legend, 0 the whole plane,
  // Escape closes the plane list.
  var PAN = 128;
  var PAN_KEYS = {ArrowLeft: [-PAN, 0], ArrowRight: [PAN, 0], ArrowUp: [0, -PAN], ArrowDown: [0, PAN]};
  document.addEventListener('keydown', function (event) {
    var target = event.target;
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.key === 'Escape' && (!planeList.hidden || document.getElementById('search-list'))) {
      closePlaneList();
      closeSearchList();
      map.getContainer().focus();
      return;
    }
    if (target && /^(INPUT|SELECT|TEXTAREA|BUTTON|A)$/.test(target.tagName)) return;
    var key = event.key;
    if (key === '+' || key === '=') {
      zoomBy(1);
    } else if (key === '-' || key === '_') {
      zoomBy(-1);
    } else if (PAN_KEYS[key]) {
      map.panBy(PAN_KEYS[key], {animate: false});
    } else if (key === 'g' || key === 'G') {
      gridBox.checked = !gridBox.checked;
      drawGrid();
    } else if (key === 'l' || key === 'L') {
      toggleLegend();
    } else if (key === '0') {
      fitPlane();
    } else {
      return;
    }
    event.preventDefault();
  });

  if (!planes.length) {
    status.textContent = 'This atlas has no planes.';
    return;
  }
  if (!location.hash || !followAddress(location.hash)) {
    showPlane(planes[0]);
    fitPlane();
    // What a bad address said stays until something else is shown.
    if (!planeList.hidden) status.textContent = planeListNote.textContent;
  }
  zoomLabel.textContent = zoomText(map.getZoom());
  sizeMarkers();
  if (planeList.hidden) map.getContainer().focus();
})();
