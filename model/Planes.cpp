// The plane list: which room group and dungeon floor each entry shows, its
// grid and room sizes, its season, and the list's texts.

#include "model/GameData.h"
#include "model/RoomStates.h"

namespace quillot {

namespace {

PlaneDescription DescribeAgesPlane(int plane) {
    if (plane < 4) return {kOverworldFloor, plane};
    int floor = plane - 4;
    int roomGroup = floor < 14 ? 4 : 5;
    // Past the last dungeon floor come the two fixed room lists,
    // then lists that hold only room 0.
    if (floor > 25) {
        roomGroup = 4 + (floor & 1);
        floor = 24 - floor;
    }
    return {floor, roomGroup};
}

PlaneDescription DescribeSeasonsPlane(int plane) {
    if (plane < 4) return {kOverworldFloor, 0};
    if (plane == 4) return {kOverworldFloor, 1};
    int floor = plane - 5;
    int roomGroup = floor < 14 ? 4 : 5;
    if (floor >= 22) {
        roomGroup = floor == 22 ? 4 : 5;
        floor = 20 - floor;
    }
    return {floor, roomGroup};
}

constexpr int kRoomGroups = 8;

// The map planes' texts, then "Group g: all rooms" for each room group, then
// the planes after those.
std::vector<std::string> WithGroupPlanes(std::vector<std::string> names, const std::vector<std::string>& after) {
    for (int g = 0; g < kRoomGroups; ++g) names.push_back("Group " + std::to_string(g) + ": all rooms");
    names.insert(names.end(), after.begin(), after.end());
    return names;
}

}  // namespace

int GameData::PlaneCount() const { return Tables().planeCount; }

// An Unknown image has no plane list of its own; it is read with the
// Seasons mapping so that every request still has an answer. The planes of
// whole room groups come after the map planes; numbers past the list keep
// the map list's rule.
PlaneDescription GameData::DescribePlane(int plane) const {
    const int groupPlane = plane - Tables().mapPlaneCount;
    if (groupPlane >= 0 && groupPlane < kRoomGroups) return {kOverworldFloor, groupPlane};
    if (PlaneIsFirstSeen(plane)) return {kOverworldFloor, 0};
    return gameId_ == Ages ? DescribeAgesPlane(plane) : DescribeSeasonsPlane(plane);
}

std::optional<int> GameData::PlaneWholeGroup(int plane) const {
    const int groupPlane = plane - Tables().mapPlaneCount;
    if (groupPlane >= 0 && groupPlane < kRoomGroups) return groupPlane;
    return std::nullopt;
}

bool GameData::PlaneIsFirstSeen(int plane) const {
    return gameId_ != Ages && plane == Tables().mapPlaneCount + kRoomGroups && plane < PlaneCount();
}

int GameData::PlaneFloor(int plane) const { return DescribePlane(plane).floor; }
int GameData::PlaneRoomGroup(int plane) const { return DescribePlane(plane).roomGroup; }
bool GameData::PlaneHasLargeRooms(int plane) const { return PlaneRoomGroup(plane) > 3; }
int GameData::PlaneGridWidth(int plane) const { return PlaneFloor(plane) == kOverworldFloor ? 16 : 8; }
int GameData::PlaneGridHeight(int plane) const { return PlaneGridWidth(plane); }
int GameData::PlaneRoomWidth(int plane) const { return PlaneHasLargeRooms(plane) ? 15 : 10; }
int GameData::PlaneRoomHeight(int plane) const { return PlaneHasLargeRooms(plane) ? 11 : 8; }

PlaneSize GameData::PlaneDimensions(int plane) const {
    return {PlaneGridWidth(plane), PlaneGridHeight(plane), PlaneRoomWidth(plane), PlaneRoomHeight(plane)};
}

int GameData::SeasonFor(int plane, std::optional<int> seasonOverride) const {
    if (gameId_ == Ages) return 0;
    if (seasonOverride) return *seasonOverride;
    return plane >= 0 && plane <= 3 ? plane : 0;
}

int GameData::RoomSeason(int plane, int x, int y, std::optional<int> seasonOverride) const {
    if (gameId_ == Ages || seasonOverride || !PlaneIsFirstSeen(plane)) return SeasonFor(plane, seasonOverride);
    return FirstSeenSeason(*this, RoomIndex(x, y, kOverworldFloor));
}

const std::vector<std::string>& PlaneNames(GameId id) {
    static const std::vector<std::string> ages = WithGroupPlanes({
        "Overworld (Present)", "Overworld (Past)", "Present Underwater", "Past Underwater",
        "Maku Path (Present)", "Maku Road (past)", "Level 1 - 1F", "Level 2 - B1", "Level 2 - 1F",
        "Level 3 - B1", "Level 3 - 1F", "Level 4 - B1", "Level 4 - 1F", "Level 5 - B1",
        "Level 5 - 1F", "Hero's Cave - B1", "Hero's Cave - 1F", "Black Tower",
        "Level 6 (Present)", "Level 6 (Past) - B1", "Level 6 (Past) - 1F", "Level 7 - 1F",
        "Level 7 - 2F", "Level 7 - 3F", "Level 8 - B3", "Level 8 - B2", "Level 8 - B1",
        "Level 8 - 1F", "Caves", "Final Dungeon",
        "*Missing dungeons on plane 4", "*Missing dungeons on plane 5"}, {});
    static const std::vector<std::string> seasons = WithGroupPlanes({
        "Overworld (Spring)", "Overworld (Summer)", "Overworld (Fall)", "Overworld (Winter)",
        "Subrosia", "Hero's Cave", "Level 1", "Level 2", "Level 3 1F", "Level 3 2F",
        "Level 4 B2", "Level 4 B1", "Level 4 1F", "Level 5", "Level 6 1F", "Level 6 2F",
        "Level 6 3F", "Level 6 4F", "Level 6 5F", "Hero's Cave 2", "Level 7 B2", "Level 7 B1",
        "Level 7 1F", "Level 8 B1", "Level 8 1F", "Last level", "Ganon Dungeon",
        "*Missing dungeons on plane 4", "*Missing dungeons on plane 5"}, {"Overworld (as first seen)"});
    static const std::vector<std::string> none;
    if (id == Ages) return ages;
    if (id == Seasons) return seasons;
    return none;
}

}  // namespace quillot
