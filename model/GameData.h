#pragma once
// The game-data model: the model's copy of the console's memory map beside a
// cartridge image, and every operation the engine performs on entering a
// room (graphics into video RAM, palettes into palette RAM, tilesets into
// work RAM, metatiles, room layouts). The model only reads the image.
//
// The engine state is readable by anyone; it changes only through the
// loads. The decoded tiles, the metatile pictures and the converted palette
// are caches: their accessors bring them up to date, so a caller can never
// see one that lags behind the memory it was made from.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/FileResult.h"
#include "model/GameConstants.h"
#include "model/MemoryCursor.h"
#include "model/Picture.h"
#include "model/PlaneGeometry.h"
#include "model/Renderers.h"
#include "model/RoomState.h"
#include "model/RoomVariants.h"

namespace quillot {

// Reads a whole file into `image`; on failure `image` is left as it was and
// the result says why.
FileResult LoadImageFile(const std::string& path, Bytes& image);

// The floors of the plane list that are not dungeon floors (0 and up).
constexpr int kOverworldFloor = -1;  // a 16 x 16 grid of rooms 0-255
constexpr int kFirstRoomList = -2;   // two fixed lists of rooms on an 8 x 8 grid
constexpr int kSecondRoomList = -3;

struct PlaneDescription {
    int floor;      // kOverworldFloor, a dungeon floor, or one of the fixed room lists
    int roomGroup;  // 0-7
};

// Which room to show: a grid position on a plane, with the Ages rule that
// adds 2 to the room group and, optionally, a season other than the plane's.
struct RoomSelection {
    int plane = 0;
    int x = 0;
    int y = 0;
    bool addTwo = false;
    std::optional<int> season = std::nullopt;  // none: the plane's own season
};

// Everything about the room a selection names, as the engine works it out:
// the plane gives a floor and a room group (with 2 ORed in under the add-2
// rule), the grid position a room number, the room-to-area table an area,
// the area record a layout group.
struct ResolvedRoom {
    int floor;
    int roomGroup;    // 0-7
    int room;         // the room number within the room group
    int area;         // 0-127; in the first-seen and changed states, the room's variant's (RoomVariants)
    int season;       // the plane's own or the override (or the variant's)
    int layoutGroup;  // the area's
    bool hasLayout;   // the layout group is one the table has
    int layoutRoom;   // the room whose layout the layout group holds: the room, or the variant's
};

// A season override as controls and command lines spell it: -1 (or any
// negative number) for none.
inline std::optional<int> SeasonOverrideFrom(int value) {
    return value < 0 ? std::nullopt : std::optional<int>(value);
}

// One metatile a room state changed, with the condition the game tests for it.
struct TileChange {
    uint8_t yx = 0;      // row in the high nibble, column in the low
    uint8_t before = 0;  // the metatile the earlier steps left
    uint8_t after = 0;
    std::string condition;  // "after the room's event", "door/wall opened", "switch 1 on" ...
};

struct RoomStateChanges {
    std::vector<TileChange> changes;  // in the order the game makes them
    bool byCode = false;              // the room runs code after the tables: "changes by story (code)"
};

// The numbers the loaded state was made from; -1 where nothing is loaded.
struct LoadedNumbers {
    int areaKey = -1;  // area + 256 x season
    int tilesetKey = -1;
    int primaryGfx = -1;
    int secondaryGfx = -1;
    int animationGfx = -1;
    int paletteId = -1;
    int layoutGroup = -1;
    int roomIndex = -1;
    int flags1 = -1;
    int flags2 = -1;
};

// How many times the loads have rewritten each piece of engine memory. The
// counts only grow, across Attach too, so whatever was made from a piece is
// current exactly while its count is the one it was made at.
struct MemoryGenerations {
    uint64_t videoRam = 0;       // the tiles of the graphics sets
    uint64_t metatileTable = 0;  // the tileset's table in work RAM
    uint64_t paletteRam = 0;
    // Changes whenever any of the three does (each only grows): the
    // metatile pictures in colour depend on all of them.
    uint64_t Graphics() const { return videoRam + metatileTable + paletteRam; }
};

// One quarter of a metatile: a tile byte and its attribute byte.
struct AttributedTile {
    uint8_t tile;
    uint8_t attribute;
};

// The model's copy of the console's memory map.
struct EngineMemory {
    Bytes vram;        // 16 384: bank 0 at 0x0000, bank 1 at 0x2000
    Bytes cartRam;     // 8 192
    Bytes wram;        // 16 384: banks 0-3 of 4 096
    Bytes paletteRam;  // 128: 16 palettes x 4 colours x 2 bytes
};

class GameData {
public:
    GameData();

    // ---- Cartridge image and addressing ----
    // Points the model at an image (not copied; it must outlive the model or
    // the next Attach), drops every loaded state and detects the game.
    void Attach(const Bytes& image);
    // The model keeps a pointer to the image: a temporary would dangle.
    void Attach(Bytes&&) = delete;
    bool HasImage() const { return image_ != nullptr && !image_->empty(); }
    // The attached image; an empty one before the first Attach.
    const Bytes& Image() const;
    GameId Game() const { return gameId_; }

    // Addresses are taken wide so that table arithmetic on bad numbers can
    // not overflow; anything outside 0x0000-0xFFFF is unmapped.
    MemoryCursor At(unsigned bank, int64_t address) const;    // read resolver
    uint16_t BankWord(unsigned bank, int64_t address) const;  // little-endian word in the switchable window
    const GameTables& Tables() const { return TablesFor(gameId_); }

    // ---- Engine state, as the game's own memory holds it ----
    const EngineMemory& Memory() const { return memory_; }
    const IndexedImage& RoomLayout() const { return roomLayout_; }
    const LoadedNumbers& Loaded() const { return loaded_; }
    const MemoryGenerations& Generations() const { return generations_; }
    // Video RAM as the loaded graphics sets left it, before the animation
    // set's frames: what the animation clock starts from.
    const Bytes& TilesetVideoRam() const { return tilesetVram_; }

    // ---- Caches, brought up to date by every call ----
    const TileCache& Tiles() const;          // 1 024 tiles of 8 x 8 from video RAM
    const MetatileCache& Metatiles() const;  // 256 metatiles of 16 x 16
    // One metatile of the cache (0-255), made without the other 255: a
    // plane picture needs only the ones its rooms use.
    const IndexedImage& Metatile(int number) const;
    const RgbPalette& Colours() const;       // 64 colours; 0-31 from palette RAM, 32-63 black

    // ---- Loads ----
    // Graphics sets and tilesets loaded by number stand apart from any area:
    // the next LoadArea reloads its area in full.
    void LoadGraphics(int primary, int secondary, int animation);
    void LoadTileset(int key);  // tileset number + 0x100 for the palette-6 rule
    // A palette set as a normal load: the two shared sets underneath it.
    void LoadPalette(int id);
    // Only this set, on palette RAM cleared to 0xFF (the screen viewer's view).
    // A set loaded one way is loaded again when asked for the other way.
    void LoadPaletteAlone(int id);
    // Bit p: the set's own list writes palette RAM palette p (0-15).
    uint16_t PalettesWrittenBy(int id) const;
    void LoadArea(int area, int season);
    // The room's area (graphics, palette, tileset) and its layout.
    void SelectRoom(const RoomSelection& room);
    // The room's layout only; the loaded graphics stay.
    void SelectRoomLayout(const RoomSelection& room);
    void LoadRoomLayout(int room, int layoutGroup);
    // Video RAM as the loaded area's animation has it at some moment (an
    // AnimationClock's picture; 16 384 bytes, anything else is ignored). The
    // next load of graphics loads them again in full, even the same ones.
    void ShowAnimationVideoRam(const Bytes& vram);
    // The loaded graphics again as a load leaves them (the still picture),
    // after ShowAnimationVideoRam; nothing otherwise.
    void ShowStillVideoRam();
    // The state room selections draw their layouts in (kept across Attach:
    // it is a choice of the viewer, not engine memory), and what it changed
    // in the layout the last selection loaded.
    void SetRoomState(RoomState state);
    RoomState RoomStateChoice() const { return roomState_; }
    // The room variants picked, applied in the first-seen and changed states.
    void SetRoomVariants(const RoomVariantPicks& picks) { roomVariants_ = picks; }
    const RoomVariantPicks& RoomVariantChoice() const { return roomVariants_; }
    const RoomStateChanges& RoomChanges() const { return roomChanges_; }

    // ---- Areas and tilesets ----
    MemoryCursor AreaRecord(int area, int season) const;
    bool AreaHasSeasons(int area) const;
    uint8_t AreaLayoutGroup(int area, int season) const;
    void TileHistogram(int tile, uint32_t counts[4]) const;
    uint32_t MetatileAverageColour(int metatile) const;
    // A quarter of a metatile of the loaded tileset: 0 top left, 1 top
    // right, 2 bottom left, 3 bottom right (as the table in work RAM holds it).
    AttributedTile MetatileQuarter(int metatile, int quarter) const;

    // ---- Planes and rooms ----
    int PlaneCount() const;
    PlaneDescription DescribePlane(int plane) const;
    // The room group a plane of a whole group shows (all 256 rooms on a
    // 16 x 16 grid); none for the other planes.
    std::optional<int> PlaneWholeGroup(int plane) const;
    // The Seasons overworld with each room in the season it is first seen in.
    bool PlaneIsFirstSeen(int plane) const;
    int PlaneFloor(int plane) const;
    int PlaneRoomGroup(int plane) const;
    bool PlaneHasLargeRooms(int plane) const;
    int PlaneGridWidth(int plane) const;
    int PlaneGridHeight(int plane) const;
    int PlaneRoomWidth(int plane) const;
    int PlaneRoomHeight(int plane) const;
    PlaneSize PlaneDimensions(int plane) const;
    PlaneGeometry PlaneGeometryOf(int plane) const { return PlaneGeometry(PlaneDimensions(plane)); }
    ResolvedRoom ResolveRoom(const RoomSelection& room) const;
    int RoomIndex(int x, int y, int floor) const;
    uint8_t RoomArea(int room, int roomGroup) const;
    int RoomAreaAt(int x, int y, int plane) const;
    int SeasonFor(int plane, std::optional<int> seasonOverride = std::nullopt) const;
    // The season a room of a plane is drawn in: the plane's, except on the
    // overworld as first seen, where each room has its own.
    int RoomSeason(int plane, int x, int y, std::optional<int> seasonOverride = std::nullopt) const;

private:
    friend class GameDataTestAccess;  // unit tests set up memory by hand

    void ResetState();
    void DetectGame();
    MemoryCursor RamAt(unsigned bank, int64_t address);  // write resolver, RAM only

    void ResetPalettes();
    void ApplyPaletteSet(int id);
    template <class Visit>
    void WalkPaletteSet(int id, Visit visit) const;
    void LoadAreaGraphics(int primary, int secondary, int animation);
    void RunGfxList(unsigned bank, int address);
    void TransferGfx(int mode, unsigned srcBank, int srcAddress, unsigned dstBank, int dstAddress,
                     int blocks);
    void LoadPrimaryGfx(int id);
    void LoadSecondaryGfx(int id);
    void LoadAnimationSet(int id);

    void LoadAreaTileset(int key);
    void DecodeTilesetLayout(int number);
    void BuildMetatileTable();
    void ApplyPaletteSixRule();
    void LoadRoom(const RoomSelection& room, bool withGraphics);

    void DecodeTiles() const;
    void BuildMetatiles() const;
    void ForgetStaleMetatiles() const;
    void BuildMetatile(int number) const;
    void ConvertPalette() const;

    const Bytes* image_ = nullptr;
    MemoryCursor base_;
    GameId gameId_ = Unknown;
    EngineMemory memory_;
    IndexedImage roomLayout_;
    RoomState roomState_ = RoomState::Decoded;
    RoomVariantPicks roomVariants_;
    RoomStateChanges roomChanges_;
    bool layoutChanged_ = false;  // roomLayout_ holds a state's changes
    LoadedNumbers loaded_;
    bool paletteAlone_ = false;  // the loaded palette set has nothing underneath
    Bytes tilesetVram_;          // video RAM before the animation set's frames
    bool animationShown_ = false;  // video RAM holds a moment of the animation
    MemoryGenerations generations_;

    // Each cache with the generations it was made at (0: never made).
    mutable TileCache tiles_;
    mutable uint64_t tilesMadeAt_ = 0;  // video RAM
    mutable MetatileCache metatiles_;
    mutable MemoryGenerations metatilesMadeAt_;  // video RAM and metatile table
    mutable std::vector<bool> metatileMade_;     // per metatile, since metatilesMadeAt_
    mutable RgbPalette rgbPalette_;
    mutable uint64_t coloursMadeAt_ = 0;  // palette RAM
};

// The plane list's texts for a game id (empty for neither game).
const std::vector<std::string>& PlaneNames(GameId id);

}  // namespace quillot
