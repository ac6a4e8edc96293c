// The atlas's state switch: the rooms as decoded, as first seen, or after
// their changes, from the tiles data/statesNN.js lists (quillotAtlas.states)
// for every state besides the one the plane's own data shows.
(window.quillotAtlasParts = window.quillotAtlasParts || []).push(function (page) {
  'use strict';

  var data = (window.quillotAtlas && window.quillotAtlas.states) || {};
  var STATES = [
    {key: 'decoded', text: 'as decoded'},
    {key: 'first-seen', text: 'as first seen'},
    {key: 'changed', text: "after the room's changes"}
  ];
  var first = page.planes.filter(function (plane) { return data[plane.plane]; })[0];
  if (!first) return;
  var chosen = data[first.plane].shown;

  var label = document.createElement('label');
  label.title = 'The rooms as the game changes them';
  label.appendChild(document.createTextNode('State '));
  var picker = document.createElement('select');
  picker.id = 'state';
  STATES.forEach(function (state) {
    var option = document.createElement('option');
    option.value = state.key;
    option.textContent = state.text;
    picker.appendChild(option);
  });
  picker.value = chosen;
  label.appendChild(picker);
  var planeLabel = document.getElementById('plane').parentNode;
  planeLabel.parentNode.insertBefore(label, planeLabel.nextSibling);

  // The plane's tiles in the chosen state: its own where the state changes
  // nothing on it.
  function tilesOf(plane) {
    var states = data[plane.plane];
    var other = states && states.shown !== chosen ? states.states[chosen] : null;
    return other || {tileNames: plane.tileNames, levels: plane.levels};
  }

  function showState(plane) {
    var tiles = page.tiles();
    if (!tiles || !plane) return;
    var wanted = tilesOf(plane);
    if (tiles.options.names === wanted.tileNames) return;
    var levels = {};
    wanted.levels.forEach(function (level) { levels[level.zoom] = level; });
    tiles.options.levels = levels;
    tiles.options.names = wanted.tileNames;
    tiles.redraw();
  }

  page.map.on('atlasplane', function (event) { showState(event.plane); });
  picker.addEventListener('change', function () {
    chosen = picker.value;
    showState(page.current());
    var text = STATES.filter(function (state) { return state.key === chosen; })[0].text;
    page.say('Rooms ' + text);
    page.map.getContainer().focus();
  });
});
