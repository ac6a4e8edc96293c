#pragma once
// The game-data model: the model's copy of the console's memory map beside a
// cartridge image, and every operation the engine performs on entering a
// room (graphics into video RAM, palettes into palette RAM, tilesets into
// work RAM, metatiles, room layouts). The model only reads the image.
//
// Fields are public on purpose: the views and the exports read the keys and
// caches directly, and the editing panel makes a key stale (areaKey = -1) to
// force the next load.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameConstants.h"
#include "MemoryCursor.h"
#include "Picture.h"
#include "Renderers.h"

namespace quillot {

// Reads a whole file into `image`; false when it cannot be opened or read in
// full (a file that cannot be opened leaves `image` as it was).
bool LoadImageFile(const std::string& path, Bytes& image);

struct PlaneDescription {
    int floor;      // -1: 16 x 16 grid; 0 and up: dungeon floor; -2, -3: fixed room lists
    int roomGroup;  // 0-7
};

struct PlaneSize {
    int roomsAcross, roomsDown, metatilesAcross, metatilesDown;
};

// Called after every file a batch export has written.
using ExportProgress = std::function<void(int done, int total)>;

class GameData {
public:
    static constexpr uint64_t kStaleKey = ~uint64_t{0};

    GameData();

    // ---- Cartridge image and addressing ----
    // Points the model at an image (not copied; it must outlive the model or
    // the next Attach), drops every cached state and detects the game.
    void Attach(const Bytes& image);
    // The model keeps a pointer to the image: a temporary would dangle.
    void Attach(Bytes&&) = delete;
    bool HasImage() const { return image != nullptr && !image->empty(); }

    // Addresses are taken wide so that table arithmetic on bad numbers can
    // not overflow; anything outside 0x0000-0xFFFF is unmapped.
    MemoryCursor At(unsigned bank, int64_t address) const;    // read resolver
    MemoryCursor RamAt(unsigned bank, int64_t address);       // write resolver, RAM only
    uint16_t BankWord(unsigned bank, int64_t address) const;  // little-endian word in the switchable window
    const GameTables& Tables() const { return TablesFor(gameId); }

    // ---- Video RAM graphics and palettes ----
    void LoadGraphics(int primary, int secondary, int animation);
    void LoadPalette(int id, bool overlay);
    void ResetPalettes();
    void ConvertPalette();
    void DecodeTiles();

    // ---- Areas, tilesets and metatiles ----
    MemoryCursor AreaRecord(int area, int season) const;
    bool AreaHasSeasons(int area) const;
    uint8_t AreaLayoutGroup(int area, int season) const;
    void LoadArea(int area, int season);
    void LoadTileset(int key);  // tileset number + 0x100 for the palette-6 rule
    void BuildMetatiles();
    uint64_t GraphicsStateKey() const;
    void TileHistogram(int tile, uint32_t counts[4]) const;
    uint32_t MetatileAverageColour(int metatile) const;

    // ---- Planes, rooms and room layouts ----
    int PlaneCount() const;
    PlaneDescription DescribePlane(int plane) const;
    int PlaneFloor(int plane) const;
    int PlaneRoomGroup(int plane) const;
    bool PlaneHasLargeRooms(int plane) const;
    int PlaneGridWidth(int plane) const;
    int PlaneGridHeight(int plane) const;
    int PlaneRoomWidth(int plane) const;
    int PlaneRoomHeight(int plane) const;
    PlaneSize PlaneDimensions(int plane) const;
    int RoomIndex(int x, int y, int floor) const;
    uint8_t RoomArea(int room, int roomGroup) const;
    int RoomAreaAt(int x, int y, int plane) const;
    int SeasonFor(int plane, int seasonOverride) const;
    void SelectRoom(int x, int y, int plane, bool addTwo, int seasonOverride, bool loadGraphics);
    void LoadRoomLayout(int room, int layoutGroup);

    // ---- Picture assembly and export (built in export/) ----
    bool ExportTileset(const std::string& path);
    bool ExportMap(const std::string& path);
    bool ExportPlane(const std::string& path, int plane);
    void BuildPlaneMinimaps(std::vector<RgbImage>& images);
    bool ExportAllTilesets(const std::string& base, int first, int end,
                           const ExportProgress& progress = {});
    bool ExportAllPlanes(const std::string& base, const ExportProgress& progress = {});

    // ---- State, in the engine's terms ----
    const Bytes* image = nullptr;
    MemoryCursor base;
    Bytes vram;        // 16 384: bank 0 at 0x0000, bank 1 at 0x2000
    Bytes cartRam;     // 8 192
    Bytes wram;        // 16 384: banks 0-3 of 4 096
    Bytes paletteRam;  // 128: 16 palettes x 4 colours x 2 bytes
    IndexedImage roomLayout;
    GameId gameId = Unknown;
    int areaKey = -1;
    int tilesetKey = -1;
    int primaryGfx = -1;
    int secondaryGfx = -1;
    int paletteId = -1;
    int layoutGroup = -1;
    int roomIndex = -1;
    int flags1 = -1;
    int flags2 = -1;
    int animationGfx = -1;
    TileCache tiles;          // 1 024 of 8 x 8
    int tileKey = -1;
    MetatileCache metatiles;  // 256 of 16 x 16
    uint64_t metatileKey = kStaleKey;
    RgbPalette rgbPalette;    // 64 colours; 0-31 converted, 32-63 black
    int rgbKey = -1;

private:
    void ResetCaches();
    void DetectGame();

    void RunGfxList(unsigned bank, int address);
    void TransferGfx(int mode, unsigned srcBank, int srcAddress, unsigned dstBank, int dstAddress,
                     int blocks);
    void LoadPrimaryGfx(int id);
    void LoadSecondaryGfx(int id);
    void LoadAnimationSet(int id);

    void DecodeTilesetLayout(int number);
    void BuildMetatileTable();
    void ApplyPaletteSixRule();
};

// The plane list's texts for a game id (empty for neither game).
const std::vector<std::string>& PlaneNames(GameId id);

}  // namespace quillot
