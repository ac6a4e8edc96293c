// Each area's clock gives its states; each state's video RAM gives the
// metatiles' pictures, and those that differ from the still picture in
// some state become a column of the area's sheets.

#include "export/atlas/AtlasAnimation.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>
#include <utility>

#include <nlohmann/json.hpp>

#include "export/atlas/AtlasTiles.h"
#include "export/batch/FileNaming.h"
#include "export/pictures/PictureAssembly.h"
#include "export/rooms/RoomWalk.h"
#include "model/AnimationClock.h"
#include "model/Renderers.h"

namespace quillot {

// Makes, for each pair of area and season, the sheets of pictures its moving metatiles need, and
// lists for each plane the cells those sheets are shown in. ForPlane walks a plane's rooms and
// asks AreaOf for each room's area; the first thread to ask runs MakeArea, while others wait and
// then read the same record. The mutex guards the map of areas and the set of sheet names; what
// MakeArea fills in is written only inside the area's call_once and read only after it.
// AtlasAnimationScript then turns the plane's list into a data script.
struct AtlasAnimationSheets::Area {
    int area = 0, season = 0;
    std::once_flag made;
    // A failure stays here: the area is not tried again, and every plane that needs it gets the
    // same result.
    FileResult result = FileResult::Success();
    std::string failedPath;
    // Empty when nothing of the area moves.
    AtlasAnimatedArea schedule;
    std::vector<int> columnOf = std::vector<int>(256, -1);  // per metatile, its sheet column or -1
};

// File names are appended to the folder as it stands, so it must already end in a separator.
AtlasAnimationSheets::AtlasAnimationSheets(const GameData& game, std::string folder)
    : image_(game.Image()), state_(game.RoomStateChoice()), folder_(std::move(folder)) {}

AtlasAnimationSheets::~AtlasAnimationSheets() = default;

// The lock covers only the lookup. Making the area happens outside it, so different areas can be
// made at once, and because MakeArea takes the same mutex, which would deadlock if it were still
// held.
std::shared_ptr<AtlasAnimationSheets::Area> AtlasAnimationSheets::AreaOf(int area, int season) {
    std::shared_ptr<Area> found;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Area 0x12 in season 3 gets the key 0x312; ForPlane splits such a key again with & 0xFF
        // and >> 8.
        std::shared_ptr<Area>& slot = areas_[area + 256 * season];
        if (!slot) {
            slot = std::make_shared<Area>();
            slot->area = area;
            slot->season = season;
        }
        found = slot;
    }
    std::call_once(found->made, [&] {
        try {
            // An exception that left call_once would leave the flag unset, and the next caller
            // would run MakeArea again on a half-filled record; so running out of memory becomes a
            // stored result.
            MakeArea(*found);
        } catch (const std::bad_alloc&) {
            found->result = FileResult::FromErrno(ENOMEM);
        }
    });
    return found;
}

void AtlasAnimationSheets::MakeArea(Area& area) {
    GameData walker;
    walker.Attach(image_);
    walker.LoadArea(area.area, area.season);
    AnimationClock clock(walker);
    // An area that does not move is a success with no sheets, which ForPlane takes as nothing to
    // add.
    if (!clock.Animated()) return;
    const std::vector<AnimationState>& states = clock.States();

    // Every metatile in every state against the still one (a state can
    // differ from the still picture in tiles no change of the cycle
    // touches, so each state is compared whole): a column for each that
    // differs in some state.
    std::vector<IndexedImage> still;
    // Copies, taken before the first ShowAnimationVideoRam below changes what Metatile gives.
    for (int m = 0; m < 256; ++m) still.push_back(walker.Metatile(m));
    uint32_t colours[256];
    for (int c = 0; c < 256; ++c) colours[c] = PaletteColour(walker.Colours(), c) & 0xFFFFFFu;
    std::vector<bool> moves(256, false);
    for (size_t s = 0; s < states.size(); ++s) {
        walker.ShowAnimationVideoRam(clock.VideoRam(static_cast<int>(s)));
        for (int m = 0; m < 256; ++m)
            if (!moves[static_cast<size_t>(m)] && walker.Metatile(m).Pixels() != still[static_cast<size_t>(m)].Pixels())
                moves[static_cast<size_t>(m)] = true;
    }
    std::vector<int> columns;
    for (int m = 0; m < 256; ++m)
        if (moves[static_cast<size_t>(m)]) {
            // Columns are numbered in metatile order: if 5, 9 and 40 move, they get columns 0, 1
            // and 2.
            area.columnOf[static_cast<size_t>(m)] = static_cast<int>(columns.size());
            columns.push_back(m);
        }
    if (columns.empty()) return;

    AtlasAnimatedArea& schedule = area.schedule;
    schedule.area = area.area;
    schedule.season = area.season;
    schedule.repeatsFrom = clock.RepeatsFrom();
    schedule.cycle = clock.CycleFrames();
    for (const AnimationState& state : states) {
        schedule.starts.push_back(state.start);
        schedule.durations.push_back(state.duration);
    }
    const int width = static_cast<int>(columns.size()) * kMetatilePixels;
    // With n states to a sheet, state s lies in sheet s / n at row s % n; the last sheet is only
    // as tall as the states left over.
    for (size_t first = 0; first < states.size(); first += kAtlasStatesPerSheet) {
        const size_t rows = std::min(states.size() - first, size_t{kAtlasStatesPerSheet});
        RgbImage sheet(width, static_cast<int>(rows) * kMetatilePixels);
        for (size_t r = 0; r < rows; ++r) {
            walker.ShowAnimationVideoRam(clock.VideoRam(static_cast<int>(first + r)));
            for (size_t column = 0; column < columns.size(); ++column) {
                const IndexedImage& picture = walker.Metatile(columns[column]);
                for (int y = 0; y < kMetatilePixels; ++y)
                    for (int x = 0; x < kMetatilePixels; ++x)
                        sheet.Row(static_cast<int>(r) * kMetatilePixels + y)[static_cast<int>(column) * kMetatilePixels + x] =
                            colours[picture.Row(y)[x]];
            }
        }
        // The lower levels halve the sheet as the plane's levels halve the
        // plane: metatiles sit on even pixels, so each stays its own.
        std::vector<std::string> names;
        for (int level = 0; level >= kAtlasLowestLevel; --level) {
            if (level < 0) sheet = HalvePicture(sheet);
            const std::string name = TileName(sheet);
            // Listed before the claim is checked, so a sheet that another area has already claimed
            // is still named here.
            names.push_back(name);
            bool firstClaim;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Only the thread whose insert succeeds writes the file. The lock is released
                // before writing, so a slow disk does not hold up the lookups in AreaOf.
                firstClaim = written_.insert(name).second;
            }
            if (!firstClaim) continue;
            const std::string path = folder_ + kAtlasAnimationFolder + name + kPngExtension;
            std::error_code error;
            std::filesystem::create_directories(std::filesystem::u8path(folder_ + kAtlasAnimationFolder), error);
            if (FileResult made = WriteTile(path, sheet, TileColoursOf(sheet)); !made) {
                // Earlier sheets may already be in the schedule, so callers must look at the
                // result before the sheets.
                area.result = made;
                area.failedPath = path;
                return;
            }
        }
        schedule.sheets.push_back(std::move(names));
    }
}

// On failure `out` may be partly filled. `failedPath` is set only when an area fails, and is empty
// if that area ran out of memory.
FileResult AtlasAnimationSheets::ForPlane(int plane, AtlasPlaneAnimation& out, std::string& failedPath) {
    out = AtlasPlaneAnimation{};
    out.plane = plane;
    try {
        // The rooms as the plane picture walks them, each within its place.
        GameData walker;
        walker.Attach(image_);
        walker.SetRoomState(state_);
        const PlaneGeometry geometry = walker.PlaneGeometryOf(plane);
        // Rooms the plane dims stand still: their cells would show undimmed.
        const std::vector<PixelRect> dimmed = UnreachedRoomRects(walker, plane, false);
        // Holds positions in `out.areas`, not pointers, since push_back may move the elements.
        std::map<int, size_t> byArea;
        FileResult result = FileResult::Success();
        WalkPlaneRooms(walker, plane, {}, WalkLoads::Everything, [&](const RoomSelection& room) {
            // The callback returns nothing that could end the walk, so after a failure the
            // remaining rooms are passed over.
            if (!result) return;
            const int key = walker.Loaded().areaKey;
            if (key < 0) return;
            const std::shared_ptr<Area> area = AreaOf(key & 0xFF, key >> 8);
            if (!area->result) {
                result = area->result;
                failedPath = area->failedPath;
                return;
            }
            if (area->schedule.sheets.empty()) return;
            auto found = byArea.find(key);
            if (found == byArea.end()) {
                found = byArea.emplace(key, out.areas.size()).first;
                // Each plane gets its own copy to put cells in; the shared schedule's own cells
                // stay empty.
                out.areas.push_back(area->schedule);
            }
            std::vector<int>& cells = out.areas[found->second].cells;
            const PixelRect place = geometry.RoomRect(room.x, room.y);
            if (std::any_of(dimmed.begin(), dimmed.end(),
                            [&](const PixelRect& d) { return d.x == place.x && d.y == place.y; }))
                return;
            const IndexedImage& layout = walker.RoomLayout();
            const int across = RoomPictureColumns(layout);
            for (int y = 0; y < layout.Height(); ++y)
                for (int x = 0; x < across; ++x) {
                    const int column = area->columnOf[layout.Row(y)[x]];
                    const int left = place.x + x * kMetatilePixels, top = place.y + y * kMetatilePixels;
                    // A cell must fit whole within both its room's rectangle and the plane; one
                    // cut by an edge is left out.
                    const bool inside = (x + 1) * kMetatilePixels <= place.width &&
                                        (y + 1) * kMetatilePixels <= place.height && left >= 0 && top >= 0 &&
                                        left + kMetatilePixels <= geometry.Width() &&
                                        top + kMetatilePixels <= geometry.Height();
                    if (column < 0 || !inside) continue;
                    // A flat list of threes: column 2 at (32, 0) and column 5 at (48, 0) give 32,
                    // 0, 2, 48, 0, 5.
                    cells.insert(cells.end(), {left, top, column});
                }
        });
        if (!result) return result;
        // An area whose moving metatiles no room of the plane shows adds nothing.
        out.areas.erase(std::remove_if(out.areas.begin(), out.areas.end(),
                                       [](const AtlasAnimatedArea& a) { return a.cells.empty(); }),
                        out.areas.end());
    } catch (const std::bad_alloc&) {
        return FileResult::FromErrno(ENOMEM);
    }
    return FileResult::Success();
}

std::string AtlasAnimationDataName(int plane) {
    // Two hexadecimal digits, as in the plane's own data: plane 10 gives "data/animation0A.js".
    return "data/animation" + HexDigits(static_cast<uint32_t>(plane), 2) + ".js";
}

std::string AtlasAnimationScript(const AtlasPlaneAnimation& animation) {
    using Json = nlohmann::ordered_json;
    // Set up as an array so that a plane with no areas gives [] and not null.
    Json areas = Json::array();
    for (const AtlasAnimatedArea& area : animation.areas)
        areas.push_back(Json{{"area", area.area},
                             {"season", area.season},
                             {"repeatsFrom", area.repeatsFrom},
                             {"cycle", area.cycle},
                             {"starts", area.starts},
                             {"durations", area.durations},
                             {"statesPerSheet", kAtlasStatesPerSheet},
                             {"sheets", area.sheets},
                             {"cells", area.cells}});
    const Json json{{"plane", animation.plane}, {"cell", kMetatilePixels}, {"areas", std::move(areas)}};
    // Creates whatever is not there yet, so it does not depend on another data script having run
    // first; entries are pushed in load order, and each carries its plane number.
    return "(window.quillotAtlas = window.quillotAtlas || {planes: []});\n"
           "(window.quillotAtlas.animations = window.quillotAtlas.animations || []).push(" +
           json.dump() + ");\n";
}

}  // namespace quillot
