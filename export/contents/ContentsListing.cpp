/*
 * Renders the chests, warps and objects of rooms as JSON for programs and as short phrases for
 * people. On the JSON side each entry becomes one object, and ContentsJson gathers them by room
 * and adds sprite figures to chests and objects. On the text side small word helpers feed the
 * Describe functions, whose results ContentsText joins into one line per room. Both listings look
 * up room names in a PlaceNames built once per call.
 */
#include "export/contents/ContentsListing.h"
#include "export/contents/ContentsJson.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "export/contents/PlaceNameWords.h"
#include "export/sprites/SpriteExport.h"
#include "model/ContentNames.h"

namespace quillot {
namespace {

using Json = nlohmann::ordered_json;

// The mask keeps the result at two digits whatever comes in: 0x151 gives "51". That also keeps the
// text well inside the buffer.
std::string H2(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// These words serve both as the JSON "kind" and, through ObjectKindWords, as the start of an
// object's text, so changing one alters both outputs. A value outside the enumerators gives an
// empty string.
const char* KindName(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Interaction: return "interaction";
        case ObjectKind::Enemy: return "enemy";
        case ObjectKind::Part: return "part";
        case ObjectKind::RandomEnemy: return "random-enemy";
        case ObjectKind::ItemDrop: return "item-drop";
    }
    return "";
}

const char* WarpKindName(WarpKind kind) {
    switch (kind) {
        case WarpKind::Screen: return "screen";
        case WarpKind::Edge: return "edge";
        case WarpKind::Position: return "position";
    }
    return "";
}

const char* PlaceName(ObjectPlace place) {
    switch (place) {
        case ObjectPlace::Pixel: return "pixel";
        case ObjectPlace::Metatile: return "metatile";
        case ObjectPlace::PackedYX: return "packed-yx";
        case ObjectPlace::NotPosition: return "not-position";
        case ObjectPlace::None: return "none";
    }
    return "";
}

// Any op other than 4 and 5 reads as "pointer".
const char* ViaName(uint8_t op) { return op == 4 ? "before-event" : op == 5 ? "after-event" : "pointer"; }

// Writes null for a missing value, so the key stays present and entries of one type keep the same
// shape.
template <class T>
Json OrNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace

Json ChestJson(GameId game, const Chest& c) {
    return Json{{"yx", c.yx},
                {"treasure", c.treasure},
                {"subid", c.subid},
                {"used", c.used},
                {"name", ChestName(game, c)},
                {"known", c.contents.known},
                {"param", c.contents.param},
                {"value", DescribeTreasureValue(c.contents)}};
}

// The outer "yx" is the tile of the warp itself and can be null, while the one inside "to" is the
// arrival place and is always given.
Json WarpJson(const Warp& w) {
    return Json{{"kind", WarpKindName(w.kind)},
                {"mask", w.mask},
                {"yx", OrNull(w.yx)},
                {"default", w.isDefault},
                {"to", Json{{"group", w.to.group},
                            {"room", w.to.room},
                            {"yx", w.to.yx},
                            {"transition", w.to.transition},
                            {"param", w.to.param}}},
                {"runOn", w.runOn},
                {"reachable", w.reachable},
                {"growthStage", w.growthStage},
                {"sourceTransition", w.sourceTransition}};
}

// The steps in `via` keep the order in which the object holds them, and an object without any gets
// an empty array. "y" and "x" can be null, but the raw bytes are always written, with "place" to
// tell how to read them.
Json ObjectJson(GameId game, const RoomObject& o) {
    Json via = Json::array();
    for (const ObjectVia& v : o.via) via.push_back(Json{{"op", ViaName(v.op)}, {"address", v.address}});
    Json object{{"kind", KindName(o.kind)},
                {"id", o.id},
                {"subid", o.subid},
                {"y", OrNull(o.y)},
                {"x", OrNull(o.x)},
                {"count", OrNull(o.count)},
                {"mask", OrNull(o.mask)},
                {"name", ObjectName(game, o)},
                {"place", PlaceName(o.place)},
                {"rawY", o.rawY},
                {"rawX", o.rawX},
                {"flags", o.flags},
                {"var03", OrNull(o.var03)},
                {"via", std::move(via)}};
    return object;
}

namespace {

// The leading space is part of the result, so a caller can append it without testing for an
// unconditional object.
std::string Condition(const std::optional<uint8_t>& mask) { return mask ? " (condition " + H2(*mask) + ")" : ""; }

}  // namespace

std::string DescribeChest(GameId game, const Chest& c) {
    std::string text = "chest " + H2(c.yx) + " " + ChestName(game, c);
    if (!c.used) text += " (never given: an earlier chest of the room is used)";
    return text;
}

std::string WarpKindWords(const Warp& w) {
    std::string text = std::string("warp ") + WarpKindName(w.kind);
    if (w.kind == WarpKind::Edge) text += " (" + DescribeEdgeMask(w.mask) + ")";
    return text;
}

std::string WarpTileWords(const Warp& w) { return w.yx ? H2(*w.yx) : std::string(); }

// Group and transition are written in decimal, room and position in two hex digits: room 206 of
// group 4 reads "4:CE".
std::string WarpDestinationWords(const Warp& w) {
    std::string text = w.isDefault ? "(default) " : "";
    text += "to room " + std::to_string(w.to.group) + ":" + H2(w.to.room) + " at " + H2(w.to.yx) + ", transition " +
            std::to_string(w.to.transition);
    if (w.growthStage) text += ", plus the growth stage";
    if (w.noDefaultAfter) text += std::string(", other warp tiles: ") + kTileWarpFallback;
    return text;
}

std::string DescribeWarp(const Warp& w) {
    std::string text = WarpKindWords(w);
    // The test avoids a double space, since WarpTileWords is empty for a warp without a tile.
    if (w.yx) text += " " + WarpTileWords(w);
    return text + " " + WarpDestinationWords(w);
}

const char* ObjectKindWords(const RoomObject& o) { return KindName(o.kind); }

std::string ObjectIdentityWords(GameId game, const RoomObject& o) {
    std::string text = H2(o.id) + ":" + H2(o.subid) + " " + ObjectName(game, o);
    if (o.count) text += " x" + std::to_string(*o.count);
    return text;
}

std::string ObjectPlaceWords(const RoomObject& o) {
    // Both coordinates must be there. This comes before the kind test, so a random enemy that does
    // have a position would show it.
    if (o.y && o.x) return "at " + H2(*o.y) + "," + H2(*o.x);
    if (o.kind == ObjectKind::RandomEnemy) return "at random places";
    return "(no position)";
}

std::string ObjectConditionWords(const std::optional<uint8_t>& mask) { return Condition(mask); }

std::string DescribeObject(GameId game, const RoomObject& o) {
    return std::string(ObjectKindWords(o)) + " " + ObjectIdentityWords(game, o) + " " + ObjectPlaceWords(o) +
           Condition(o.mask);
}

std::string ContentsJson(const GameData& game, const std::vector<RoomContents>& rooms) {
    const GameId id = game.Game();
    const PlaceNames names(game);
    // One book serves all rooms of the listing, and the lambda below holds it by reference, so it
    // must outlive the loop.
    ObjectSpriteBook sprites(game.Image());
    // Each chest treasure and object with its sprite's box, or why it has none.
    auto withSprite = [&sprites](Json entry, const SpriteRef& ref) {
        // update replaces keys that both sides have, so a sprite figure named like an entry's key
        // would overwrite it. Only this listing adds the figures; ChestJson and ObjectJson on
        // their own return entries without them.
        entry.update(SpriteFigures(sprites, ref));
        return entry;
    };
    Json list = Json::array();
    for (const RoomContents& room : rooms) {
        Json chests = Json::array(), warps = Json::array(), objects = Json::array();
        for (const Chest& c : room.chests) chests.push_back(withSprite(ChestJson(id, c), SpriteRefOf(c)));
        for (const Warp& w : room.warps) warps.push_back(WarpJson(w));
        for (const RoomObject& o : room.objects.objects) objects.push_back(withSprite(ObjectJson(id, o), SpriteRefOf(o)));
        Json entry{{"group", room.group}, {"room", room.room},         {"chests", std::move(chests)},
                   {"warps", std::move(warps)}, {"objects", std::move(objects)}};
        // From here on keys are added only where they apply, after the five that each room has, so
        // a reader must test for their presence.
        if (const RoomName& name = names.Of(room.group, room.room); name.Has()) {
            entry["name"] = name.Name();
            if (Json choices = RoomNameChoicesJson(name); !choices.is_null()) entry["nameChoices"] = std::move(choices);
        }
        if (room.TileWarpFallback()) entry["tileWarpFallback"] = kTileWarpFallback;
        // A negative value means that the table is not shared. Zero is a real value and is
        // written.
        if (room.objectTableSharedWith >= 0) entry["objectTableSharedWith"] = room.objectTableSharedWith;
        if (!room.objects.error.empty()) entry["objectError"] = room.objects.error;
        list.push_back(std::move(entry));
    }
    const char* variant = id == Ages ? "Ages" : id == Seasons ? "Seasons" : "unknown";
    // The -1 puts the document on a single line, and bytes that are not UTF-8 are replaced instead
    // of making dump throw.
    return Json{{"variant", variant}, {"rooms", std::move(list)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ContentsText(const GameData& game, const std::vector<RoomContents>& rooms) {
    std::string text;
    const PlaceNames names(game);
    for (const RoomContents& room : rooms) {
        std::vector<std::string> parts;
        for (const Chest& c : room.chests) parts.push_back(DescribeChest(game.Game(), c));
        for (const Warp& w : room.warps) parts.push_back(DescribeWarp(w));
        for (const RoomObject& o : room.objects.objects) parts.push_back(DescribeObject(game.Game(), o));
        // The error comes last and does not drop the objects read before it, so a room can list
        // both.
        if (!room.objects.error.empty()) parts.push_back("objects end early: " + room.objects.error);
        std::string line = std::to_string(room.group) + ":" + H2(room.room) + " ";
        if (const RoomName& name = names.Of(room.group, room.room); name.Has()) line += "[" + RoomNameWords(name) + "] ";
        // The line already ends in a space, so the first entry stands two spaces after the room
        // number or name, and later ones follow a semicolon.
        for (size_t i = 0; i < parts.size(); ++i) line += (i == 0 ? " " : "; ") + parts[i];
        text += line + "\n";
    }
    return text;
}

}  // namespace quillot
