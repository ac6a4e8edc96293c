// The atlas's "Sprites" layer: each object and chest treasure drawn with its
// sprite where the plane export's --sprites paints it, from the pictures in
// sprites/ (data/spritesNN.js fills quillotAtlas.sprites). The pictures grow
// with the map by whole steps, their pixels kept square; below 1x they keep
// their own size, centred where they stand. While the layer is shown, the
// markers of what it draws step aside; warps and what has no picture keep
// theirs. Objects that have no graphics at all go in a layer of their own,
// off at first.
(window.quillotAtlasParts = window.quillotAtlasParts || []).push(function (page) {
  'use strict';

  var data = (window.quillotAtlas && window.quillotAtlas.sprites) || {};
  var map = page.map;
  var baked = false;  // --sprites: the tiles show them already, so the layer starts off

  page.planes.forEach(function (plane) {
    var sprites = data[plane.plane];
    if (!sprites) return;
    baked = baked || !!sprites.baked;
    function entryOf(at) {
      var room = plane.rooms[at.room];
      return room && room.contents ? room.contents[at.entry] : null;
    }
    sprites.sprites.forEach(function (sprite) {
      var entry = entryOf(sprite);
      if (entry) entry.drawn = true;
    });
    sprites.engine.forEach(function (at) {
      var entry = entryOf(at);
      if (entry) entry.layer = 'engine';
    });
  });

  // Above the tiles, below the place names and the markers.
  map.createPane('sprites').style.zIndex = 540;
  var layer = L.layerGroup();
  page.addOverlay('Sprites', layer);
  page.addContentLayer({key: 'engine', label: 'Engine objects', legend: 'Engine object without graphics'}, false);
  if (!baked) layer.addTo(map);

  function shown() { map.getContainer().classList.toggle('sprites-shown', map.hasLayer(layer)); }
  layer.on('add remove', shown);
  shown();

  // Whole steps from 1x up; below, the picture's own size, moved so that its
  // centre stays on its place (atlas-sprites.css reads the two values).
  function scaleSprites() {
    var zoom = map.getZoom();
    if (zoom === undefined) return;
    var style = map.getContainer().style;
    style.setProperty('--sprite-scale', String(Math.pow(2, Math.max(0, zoom))));
    style.setProperty('--sprite-shift', String(zoom >= 0 ? 0 : (Math.pow(2, zoom) - 1) / 2));
  }
  map.on('zoomend load', scaleSprites);

  function drawSprites(plane) {
    layer.clearLayers();
    var sprites = data[plane.plane];
    if (!sprites) return;
    // Leaflet stacks markers by their height on the map: the painting order
    // goes first, as the plane export paints them.
    var STACK = 100000;
    sprites.sprites.forEach(function (sprite, index) {
      var room = plane.rooms[sprite.room];
      var img = document.createElement('img');
      img.src = 'sprites/' + sprites.files[sprite.file];
      img.width = sprite.width;
      img.height = sprite.height;
      img.alt = sprite.text;
      img.style.setProperty('--width', sprite.width + 'px');
      img.style.setProperty('--height', sprite.height + 'px');
      var marker = L.marker(page.toLatLng(sprite.x, sprite.y), {
        icon: L.divIcon({className: 'atlas-sprite', html: img, iconSize: null}),
        pane: 'sprites', keyboard: false, zIndexOffset: index * STACK
      });
      marker.bindTooltip(sprite.text, {direction: 'top', className: 'content-tip'});
      marker.on('mouseover', function () { page.hover(page.describeRoom(plane, room) + '  ' + sprite.text); });
      marker.on('mouseout', function () { page.hover(null); });
      layer.addLayer(marker);
    });
  }
  map.on('atlasplane', function (event) { drawSprites(event.plane); });
});
