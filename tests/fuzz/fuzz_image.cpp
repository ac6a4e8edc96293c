// A whole cartridge image through the model, as the program meets it:
// detection, one room of every plane (with the season and add-2 choices)
// and the next room's layout, every plane's minimap (one input in four), an
// area, a tileset, graphics sets and palettes loaded by number, the tile
// animation clock of every area, and every
// picture the views draw from them; and what every room holds, listed,
// as JSON, as markers over one plane and as the sprites of every object of
// every room; every text, room name, dungeon name and sign; the rooms in a
// chosen state, the state of one room in each, and which rooms the map
// planes and warps reach.

#include <algorithm>
#include <set>
#include <utility>
#include <vector>
#include <cstdint>

#include "document/ContentWords.h"
#include "document/ObjectBytes.h"
#include "document/ObjectCatalog.h"
#include "document/ObjectRooms.h"
#include "document/PlaceHover.h"
#include "document/PlaceSearch.h"
#include "document/PlaneLabels.h"
#include "export/contents/ContentsListing.h"
#include "export/diff/ContentsDiff.h"
#include "export/pictures/ContentMarkers.h"
#include "export/pictures/ContentSprites.h"
#include "export/pictures/Minimaps.h"
#include "export/pictures/PictureAssembly.h"
#include "model/AnimationClock.h"
#include "model/GameData.h"
#include "model/ImageChecks.h"
#include "model/ImageCoverage.h"
#include "model/RoomConditions.h"
#include "model/RoomContents.h"
#include "model/PlaceNames.h"
#include "model/RoomPlaces.h"
#include "model/RoomReach.h"
#include "model/RoomStates.h"
#include "model/objects/RoomSprites.h"
#include "model/objects/SpritePictures.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/ImageInput.h"

namespace quillot::fuzz {
namespace {

constexpr int kMapSide = 256;

// A room layout is a small room, a large one, or none.
void CheckLayout(const GameData& game) {
    const int w = game.RoomLayout().Width(), h = game.RoomLayout().Height();
    Expect((w == 0 && h == 0) || (w == 10 && h == 8) || (w == 16 && h == 11), "room layout size");
}

void CheckRoom(const GameData& game) {
    const IndexedImage& layout = game.RoomLayout();
    ExpectPicture(RenderRoom(game.Metatiles(), layout, RoomColumns::All), layout.Width() * 16,
                  layout.Height() * 16, 32, "room picture");
}

// The sheets the views draw; they cost more than a room, so an input draws
// them for one plane and for its loads by number.
void CheckViews(const GameData& game) {
    Expect(game.Colours().size() == 64 * 3, "64 colours");
    ExpectPicture(RenderTileSheet(game.Tiles()), kMapSide, kMapSide, 4, "tile sheet");
    ExpectPicture(RenderMetatileSheet(game.Metatiles()), kMapSide, kMapSide, 32, "metatile sheet");
    CheckRoom(game);
    (void)RenderPaletteSwatch(game.Colours());
}

// One room in every state: the layout keeps its size, every change lies in
// it, and the decoded state changes nothing.
void CheckStates(const GameData& game, int group, int room) {
    const int area = game.RoomArea(room, group) & 0x7F;
    const int season = FirstSeenSeason(game, room);
    Expect(season >= 0 && season < 4, "a first-seen season");
    IndexedImage decoded(16, 11, 0x29);
    for (const RoomState state : kRoomStates) {
        IndexedImage layout = decoded;
        const RoomStateChanges changes = ApplyRoomState(game, group, room, area, season, state, layout);
        Expect(layout.Width() == 16 && layout.Height() == 11, "a state keeps the layout's size");
        Expect(state != RoomState::Decoded || changes.changes.empty(), "the decoded state changes nothing");
        for (const TileChange& c : changes.changes)
            Expect((c.yx & 15) < 16 && (c.yx >> 4) < 11 && !c.condition.empty(), "a change inside the room, in words");
    }
    const RoomReach reach(game);
    Expect(reach.Unreached().size() <= 8 * 256, "unreached rooms are rooms");
}

void CheckScreens(const GameData& game) {
    // Both background maps, as the screen viewer shows them.
    for (int map : {0x9800, 0x9C00})
        ExpectPicture(RenderBgMap(game.Tiles(), game.At(0, map)), kMapSide, kMapSide, 32,
                      "background map");
}

// Every object and chest treasure of every room drawn: a frame has a
// bounded sprite list and a picture exactly its box, or a reason.
void CheckSprites(const GameData& game, const std::vector<RoomContents>& all) {
    ObjectSpriteBook book(game.Image());
    const int paletteSet = game.Loaded().paletteId < 0 ? kStandardSpritePalettes : game.Loaded().paletteId;
    for (const RoomContents& room : all) {
        for (const SpriteRef& ref : RoomSpriteRefs(room)) {
            const ObjectFrame& frame = book.Frame(ref.kind, ref.id, ref.subid);
            Expect(frame.sprites.size() <= 255 && frame.headers <= 8, "a bounded frame");
            const SpritePicture& picture = book.Picture(ref.kind, ref.id, ref.subid, paletteSet);
            if (frame.Drawable())
                Expect(picture.pixels.Width() == frame.Width() && picture.pixels.Height() == frame.Height() &&
                           frame.Width() <= 256 + 8 && frame.Height() <= 256 + 16,
                       "a picture its frame's box");
            else
                Expect(picture.pixels.Empty() && !frame.reason.empty(), "no picture, and why");
        }
    }
}

// Tools > Objects over the image: every id listed with a bounded subid
// count, each first frame's bytes bounded, the rooms index as large as the
// rooms' entries.
void CheckObjectViewer(const GameData& game, const std::vector<RoomContents>& all) {
    ObjectSpriteBook book(game.Image());
    const ObjectCatalog catalog(game, book);
    Expect(catalog.Entries().size() <= 3 * 256, "a bounded object list");
    for (const ObjectEntry& e : catalog.Entries()) {
        Expect(e.subids >= 1 && e.subids <= 256, "a bounded subid count");
        for (const ByteBlock& block : ObjectByteBlocks(game, book.Frame(e.kind, e.id, 0)))
            Expect(block.bytes.size() <= 1 + 4 * 255, "a bounded byte block");
    }
    const ObjectRoomIndex index(game);
    size_t entries = 0, held = 0;
    for (const RoomContents& room : all) entries += room.objects.objects.size() + room.chests.size();
    for (SpriteKind kind : {SpriteKind::Interaction, SpriteKind::Enemy, SpriteKind::Part})
        for (int id = 0; id < 256; ++id) held += index.Of(kind, id).size();
    Expect(held <= entries, "rooms held by the entries in them");
}

// Every room's chests, warps and objects: bounded, in order, listed, and
// drawn over a blank picture of one plane.
void CheckContents(const GameData& game, int plane) {
    const std::vector<RoomContents> all = ReadAllRoomContents(game);
    int last = -1;
    for (const RoomContents& room : all) {
        const int key = room.group * 256 + room.room;
        Expect(room.group >= 0 && room.group < 8 && key > last, "contents in group then room order");
        last = key;
        Expect(!room.Empty(), "only rooms with contents");
        Expect(room.objects.objects.size() <= 128, "a bounded object list");
        Expect(room.warps.size() <= 0x1000 && room.chests.size() <= 1024, "bounded lists");
        for (const RoomObject& o : room.objects.objects) {
            Expect(o.y.has_value() == o.x.has_value(), "a position has both coordinates");
            Expect(!o.y || (*o.y >= 0 && *o.y < 0x110 && *o.x >= 0 && *o.x < 0x110), "a position in the room");
            Expect(o.via.size() <= 8, "bounded nesting");
        }
        for (const Warp& w : room.warps) Expect(w.to.group >= 0 && w.to.group < 8, "a destination group");
    }
    // Listing a few rooms covers the listings; all of a garbage image's would
    // be slow, and so would a garbage room's thousands of warps (as JSON they
    // took four fifths of an input's time).
    std::vector<RoomContents> some(all.begin(), all.begin() + static_cast<long>(std::min<size_t>(all.size(), 32)));
    constexpr size_t kListed = 64;
    for (RoomContents& room : some) {
        if (room.warps.size() > kListed) room.warps.erase(room.warps.begin() + kListed, room.warps.end());
        if (room.chests.size() > kListed) room.chests.erase(room.chests.begin() + kListed, room.chests.end());
    }
    (void)ContentsJson(game, some);
    (void)ContentsText(game, some);
    // The diff's words: a room against itself differs nowhere, and against
    // its neighbour in every entry at most.
    for (size_t i = 0; i < some.size(); ++i) {
        Expect(DiffRoomContents(game.Game(), some[i], some[i]).empty(), "a room differs from itself nowhere");
        const RoomContents& next = some[(i + 1) % some.size()];
        const size_t entries = some[i].chests.size() + some[i].warps.size() + some[i].objects.objects.size() +
                               next.chests.size() + next.warps.size() + next.objects.objects.size();
        Expect(DiffRoomContents(game.Game(), some[i], next).size() <= entries, "a difference per entry at most");
    }
    // The window's words: the room information and a hover on each marker.
    for (const RoomContents& room : some) {
        const std::optional<int> state = RoomConditionState(game, room.group, room.room, room.room & 3);
        (void)ContentsInfoText(game.Game(), room, state);
        const MarkerRoom at = MarkerRoomFor(game, room.group >= 4);
        // A few markers each: every hover places all of the room's markers.
        const std::vector<PlacedMarker> placed = PlaceContentMarkers(at, room, state);
        for (size_t i = 0; i < std::min<size_t>(placed.size(), 16); ++i)
            (void)ContentHoverText(game.Game(), at, room, state, placed[i].x0, placed[i].y0);
    }
    const RoomPlaces places(game);
    for (const RoomContents& room : all)
        for (const RoomPlace& place : places.Of(room.group, room.room))
            Expect(place.plane >= 0 && place.plane < game.PlaneCount(), "a room's plane");
    const PlaneSize size = game.PlaneDimensions(plane);
    RgbImage picture(size.roomsAcross * size.metatilesAcross * 16, size.roomsDown * size.metatilesDown * 16);
    DrawPlaneContentMarkers(picture, game, plane, PlaneVariant{true, std::nullopt});
    CheckSprites(game, all);
    CheckObjectViewer(game, all);
    DrawPlaneContents(picture, game, plane, ContentLayers{true, true});
}

// Every text of the table, each room's name, the dungeons and the signs:
// each bounded.
void CheckNames(const GameData& game) {
    const PlaceNames names(game);
    const TextReader& texts = names.Texts();
    Expect(texts.AllIds().size() <= 96 * 256, "at most 256 texts in each of 96 groups");
    // A text reads the same from the same place of the same group: a table
    // that points every id of a group at one long text decodes it once.
    std::set<std::pair<int, int64_t>> decoded;
    for (uint16_t id : texts.AllIds()) {
        if (!decoded.emplace(id >> 8, texts.Offset(id)).second) continue;
        const std::string text = texts.Decode(id);
        Expect(text.size() <= kMaxTextBytes, "a bounded text");
        Expect(texts.Stored(id).size() <= kMaxTextBytes, "bounded stored bytes");
        Expect(PlaceNameOf(text).size() <= text.size(), "a name no longer than its text");
    }
    for (int group = 0; group < 8; ++group)
        for (int room = 0; room < 256; ++room) {
            const RoomName& name = names.Of(group, room);
            Expect(name.choices.size() <= 3, "at most three names");
            Expect(name.Has() == !name.Name().empty(), "a name is never empty");
        }
    Expect(names.Dungeons().size() == 16, "sixteen dungeon names");
    for (int floor = 0; floor < 64; ++floor) Expect(names.FloorLabel(floor).size() <= 3, "a short floor label");
    Expect(names.Signs().size() <= 8 * 256, "bounded sign lists");
    // What the windows make of them: the plane list, the place and sign
    // under the mouse, Go > Place's index and a search of it.
    Expect(PlaneLabels(game, names).size() == PlaneNames(game.Game()).size(), "a label for each plane");
    for (int room = 0; room < 256; room += 17)
        for (int yx = 0; yx < 256; yx += 7)
            (void)WithPlaceText(names, room & 7, room, yx & 15, yx >> 4, "rest");
    const PlaceIndex index(game, names);
    for (const size_t found : index.Find("a e", 64))
        Expect(found < index.Entries().size() && index.Entries()[found].room.group >= 0, "an entry with a room");
}

// The animation clock of every area's graphics: bounded, its states
// covering one cycle of at most 60 seconds.
void CheckAnimations(GameData& game) {
    std::vector<int> seen;
    for (int season = 0; season < (game.Game() == Seasons ? 4 : 1); ++season)
        for (int area = 0; area < 128; ++area) {
            game.LoadArea(area, season);
            const LoadedNumbers& n = game.Loaded();
            const int key = n.primaryGfx | (n.secondaryGfx << 8) | (n.animationGfx << 16);
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
            seen.push_back(key);
            AnimationClock clock(game);
            const std::vector<AnimationState>& states = clock.States();
            Expect(!states.empty() && states[0].start == clock.RepeatsFrom(), "the first state starts the cycle");
            Expect(clock.CycleFrames() >= 1 && clock.CycleFrames() <= kAnimationFrameLimit, "a cycle within 60 seconds");
            int total = 0;
            for (const AnimationState& state : states) {
                Expect(state.duration >= 1, "every state lasts");
                total += state.duration;
                for (int tile : state.changedTiles) Expect(tile >= 0 && tile < 1024, "changed tiles are tiles");
            }
            Expect(total == clock.CycleFrames(), "the states fill the cycle");
            Expect(clock.VideoRam(static_cast<int>(states.size()) - 1).size() == game.Memory().vram.size(),
                   "video RAM of the last state");
            Expect(clock.StateAt(int64_t{1} << 40) < static_cast<int>(states.size()), "any frame has a state");
        }
}

}  // namespace
}  // namespace quillot::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillot;
    using namespace quillot::fuzz;
    ImageInput input(data, size);
    const Choices& choose = input.choices;

    GameData game;
    game.Attach(input.image);
    (void)DescribeMissingTables(game);
    const ImageChecks checks = CheckImage(input.image);
    Expect(checks.hasHeader == (input.image.size() >= 0x150), "a header when the image holds one");
    Expect(DescribeImageDoubts(checks).empty() == ImageDoubtWords(checks).empty(), "doubts in words and sentences");
    (void)ImageWarnings(game);

    const int viewedPlane = choose[15] % game.PlaneCount();
    game.SetRoomState(kRoomStates[choose[13] % 3]);
    for (int plane = 0; plane < game.PlaneCount(); ++plane) {
        const PlaneSize dims = game.PlaneDimensions(plane);
        Expect(dims.roomsAcross > 0 && dims.roomsDown > 0, "a plane has rooms");
        RoomSelection room{plane, choose[0] % dims.roomsAcross, choose[1] % dims.roomsDown,
                           (choose[2] & 1) != 0, SeasonOverrideFrom(choose[3] % 5 - 1)};
        // Drawing is the costly part: every plane's rooms are loaded, one
        // plane's are drawn.
        game.SelectRoom(room);
        CheckLayout(game);
        if (plane == viewedPlane) CheckViews(game);
        room.x = (room.x + 1) % dims.roomsAcross;
        game.SelectRoomLayout(room);
        CheckLayout(game);
        if (plane == viewedPlane) CheckRoom(game);
    }
    // Minimaps walk every room of every plane: one input in four.
    if ((choose[2] & 6) == 0) {
        const std::vector<RgbImage> minimaps = BuildPlaneMinimaps(game);
        Expect(static_cast<int>(minimaps.size()) == game.PlaneCount(), "a minimap per plane");
    }

    CheckContents(game, viewedPlane);
    CheckNames(game);
    CheckStates(game, choose[4] & 7, choose[5]);

    CheckAnimations(game);

    game.LoadArea(choose[4], choose[5] % 4);
    CheckViews(game);
    CheckScreens(game);
    game.LoadTileset(choose[6] | ((choose[7] & 1) << 8));
    game.LoadGraphics(choose[8], choose[9], choose[10]);
    game.LoadPalette(choose[11]);
    CheckViews(game);
    game.LoadPaletteAlone(choose[12]);
    CheckScreens(game);
    uint32_t counts[4];
    game.TileHistogram(choose[13] | (choose[14] << 8), counts);
    (void)game.MetatileAverageColour(choose[14]);
    // The model reads the image and nothing else: it must come out unchanged.
    Expect(input.image == ImageInput(data, size).image, "the image is unchanged");
    return 0;
}
