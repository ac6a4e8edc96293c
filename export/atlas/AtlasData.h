#pragma once
// The text files of a web atlas: the data of each plane and of the whole
// atlas as scripts that fill one global object, `quillotAtlas`, in any
// order, and the page that loads them. A plane's rooms are lists of facts
// (room, area, layoutGroup, contents, name, signs), one entry per room row
// by row; a
// later fact is one more list, or a script of its own that fills the same
// object.

#include <string>
#include <vector>

#include "export/atlas/AtlasContents.h"
#include "export/atlas/AtlasPlaces.h"
#include "export/atlas/AtlasTiles.h"
#include "export/rooms/RoomFacts.h"
#include "model/GameData.h"

namespace quillot {

// A sign's text at its metatile's centre in the room.
struct AtlasSign {
    int x = 0, y = 0;
    std::string text;
};

struct AtlasPlane {
    int plane = 0;
    std::string text;  // the plane's name in the plane list
    PlaneDescription where{};
    PlaneSize size{};
    int width = 0, height = 0;  // the plane picture, in pixels
    std::vector<AtlasLevel> levels;
    std::vector<RoomFacts> rooms;
    // Each room's contents, in the order of `rooms` (empty: none listed).
    std::vector<std::vector<AtlasContent>> contents;
    // Each room's place name ("" for none) and signs, in the order of `rooms`.
    std::vector<std::string> names;
    std::vector<std::vector<AtlasSign>> signs;
    std::string dungeon;  // the dungeon whose floor the plane is, or ""
    std::vector<AtlasLabel> labels;
};

// quillotAtlas.planes gains the plane.
std::string AtlasPlaneScript(const AtlasPlane& plane);
// {"tileNames": [...], "levels": [...]}: levels as a plane's data lists them.
std::string AtlasLevelsJson(const std::vector<AtlasLevel>& levels);
// quillotAtlas.info: the cartridge, the tile size, the zooms.
std::string AtlasInfoScript(const GameData& game);
// The page: `page` with {{TITLE}}, {{WARNINGS}} (AtlasWarningsMarkup),
// {{DATA}} (the data scripts' tags) and {{SCRIPTS}} (the tags of page
// scripts run after atlas.js, one a line) filled in.
std::string AtlasPageText(const std::string& page, const GameData& game,
                          const std::vector<std::string>& dataScripts,
                          const std::vector<std::string>& pageScripts = {});

// What the page's bar says of a cut, long or modified image: a span of the
// warnings' sentences, or nothing when the image is what its header says.
std::string AtlasWarningsMarkup(const GameData& game);

// "ZELDA NAYRU (Ages)", or the header's printable title for another image.
std::string AtlasTitle(const GameData& game);

}  // namespace quillot
