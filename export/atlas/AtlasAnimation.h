#pragma once
// The moving tiles of a web atlas. The plane tiles hold the still picture;
// for each area whose tiles move, the atlas adds sprite sheets of the
// metatiles that change (one row per distinct state of the area's cycle,
// one column per metatile, at each level the page has files for) and, per
// plane, the cells that show them with each area's schedule in screen
// frames. The page lays the sheets' cells over the tiles on one clock.

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "model/FileResult.h"
#include "model/GameData.h"

namespace quillot {

// The page's script that animates the atlas, carried beside atlas.js and
// written only into an atlas with something that moves.
constexpr char kAtlasAnimationScript[] = "atlas-animation.js";
// Rows of states per sheet, so that no picture grows past what browsers draw.
constexpr int kAtlasStatesPerSheet = 128;

// One area's moving cells on a plane.
struct AtlasAnimatedArea {
    int area = 0, season = 0;
    int repeatsFrom = 0;  // the frame the repetition starts at; earlier frames show state 0
    int cycle = 1;        // screen frames of one repetition
    std::vector<int> starts, durations;  // each state's start frame and length
    // Per sheet (kAtlasStatesPerSheet states each), the sheet's file names
    // (no folder, no extension) at levels 0, -1 and -2.
    std::vector<std::vector<std::string>> sheets;
    // x, y (the cell's top left in plane pixels) and sheet column, per cell.
    std::vector<int> cells;
};

struct AtlasPlaneAnimation {
    int plane = 0;
    std::vector<AtlasAnimatedArea> areas;
    bool Empty() const { return areas.empty(); }
};

// The areas' sheets, each worked out and written once for every plane that
// shows the area; safe to use from several threads.
class AtlasAnimationSheets {
public:
    // Reads `game`'s image through models of its own, with its rooms in
    // the state `game` draws them in; writes into `folder` (ending in "/").
    AtlasAnimationSheets(const GameData& game, std::string folder);
    ~AtlasAnimationSheets();

    // The plane's moving cells (none when nothing on it moves); the sheets
    // they need are written if no plane wrote them yet. A failure names the
    // file in `failedPath`.
    FileResult ForPlane(int plane, AtlasPlaneAnimation& out, std::string& failedPath);

private:
    struct Area;
    std::shared_ptr<Area> AreaOf(int area, int season);
    void MakeArea(Area& area);

    const Bytes& image_;
    RoomState state_;
    std::string folder_;
    std::mutex mutex_;
    std::map<int, std::shared_ptr<Area>> areas_;
    std::set<std::string> written_;
};

// "data/animation0A.js", the script of a plane's moving cells.
std::string AtlasAnimationDataName(int plane);
// The script: quillotAtlas.animations gains the plane's.
std::string AtlasAnimationScript(const AtlasPlaneAnimation& animation);
// Where the sheets lie inside the atlas.
constexpr char kAtlasAnimationFolder[] = "animation/";

}  // namespace quillot
