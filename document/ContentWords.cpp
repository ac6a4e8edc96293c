#include "document/ContentWords.h"

#include <cstdio>
#include <vector>

#include "export/contents/ContentsListing.h"
#include "model/ContentNames.h"
#include "model/RoomConditions.h"

namespace quillot {
namespace {

std::string H2(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

std::string RoomName(int group, int room) { return std::to_string(group) + ":" + H2(room); }

std::string TransitionWords(GameId game, int transition) {
    switch (transition & 0xF) {
        case 0x0:
        case 0xA:
        case 0xC: return "basic";
        case 0x1: return "normal";
        case 0x3: return "walk in";
        case 0x4: return "no respawn";
        case 0x5: return "fall in";
        case 0x6: return game == Ages ? "time portal" : "trampoline";
        case 0x7: return "fall into a house";
        case 0xB: return "slow fall";
        case 0xE: return "normal, 8 px to the left";
        case 0xF: return "invisible";
        default: return std::to_string(transition & 0xF);
    }
}

// Where the player arrives: a metatile, or the side of the room walked in
// from, as a player says it.
std::string Arrival(const WarpDestination& to) {
    if (to.transition == 3 && (to.yx >> 4) == 0xF) {
        const char* side = to.param == 9 ? "the south" : to.param == 0xF ? "the north" : "an edge";
        return std::string(" arriving from ") + side;
    }
    return " at " + H2(to.yx);
}

const char* KindWord(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Interaction: return "Interaction";
        case ObjectKind::Enemy: return "Enemy";
        case ObjectKind::Part: return "Part";
        case ObjectKind::RandomEnemy: return "Random enemy";
        case ObjectKind::ItemDrop: return "Item drop";
    }
    return "";
}

// Why an object with no marker has none.
std::string WhyUnmarked(const RoomObject& o) {
    if (o.kind == ObjectKind::RandomEnemy) return "at random places";
    if (o.place == ObjectPlace::NotPosition) return "its Y and X bytes are not a position";
    return "places itself";
}

}  // namespace

// Bits 0 and 1 are the top edge's left and right halves, 2 and 3 the bottom's.
std::string EdgeWarpWords(uint8_t mask) {
    std::string text;
    const struct {
        const char* side;
        int left, right;
    } edges[] = {{"north", 0, 1}, {"south", 2, 3}};
    for (const auto& edge : edges) {
        const bool left = mask & (1 << edge.left), right = mask & (1 << edge.right);
        if (!left && !right) continue;
        text += (text.empty() ? "leaving " : " or ") + std::string(edge.side);
        if (left != right) text += left ? ", left half" : ", right half";
    }
    return text.empty() ? "leaving by no edge" : text;
}

std::string SeasonOverrideWord(const std::optional<int>& season) {
    return season && *season >= 0 && *season < 4 ? kSeasonWords[*season] : "none";
}

std::string ConditionWords(GameId game, uint8_t mask) {
    if (game != Seasons) return mask == 0 ? "never loaded" : "condition " + H2(mask);
    const char* const* seasons = kSeasonWords;
    std::vector<int> in, out;
    for (int s = 0; s < 4; ++s) ((mask >> s) & 1 ? in : out).push_back(s);
    if (in.empty()) return "never loaded";
    if (out.empty()) return "every season";
    if (out.size() == 1) return std::string("not ") + seasons[out[0]];
    std::string text;
    for (size_t i = 0; i < in.size(); ++i)
        text += (i == 0 ? "" : i + 1 == in.size() ? " and " : ", ") + std::string(seasons[in[i]]);
    return text + " only";
}

std::string HoverChest(GameId game, const Chest& chest) {
    std::string text = "Chest: " + ChestName(game, chest);
    if (!chest.used) text += ", never given: an earlier chest of the room is the one used";
    return text;
}

std::string HoverWarp(GameId game, const Warp& w) {
    std::string text = "Warp to room " + RoomName(w.to.group, w.to.room) + Arrival(w.to);
    switch (w.kind) {
        case WarpKind::Screen: text += ", every warp tile"; break;
        case WarpKind::Edge: text += ", " + EdgeWarpWords(w.mask); break;
        case WarpKind::Position:
            text += ", warp tile " + (w.yx ? H2(*w.yx) : std::string("?"));
            if (w.isDefault) text += " and any other without a record";
            break;
    }
    text += ", " + TransitionWords(game, w.to.transition);
    if (w.growthStage) text += ", plus the growth stage";
    if (!w.reachable) text += ", never taken: an earlier record of the room wins";
    if (w.noDefaultAfter) text += std::string(", other warp tiles: ") + kTileWarpFallback;
    return text;
}

std::string HoverObject(GameId game, const RoomObject& o) {
    std::string text = std::string(KindWord(o.kind)) + " " + H2(o.id) + ":" + H2(o.subid) + " (" + ObjectName(game, o) + ")";
    if (o.count) text += " x" + std::to_string(*o.count);
    if (o.mask) text += ", " + ConditionWords(game, *o.mask);
    for (const ObjectVia& via : o.via) {
        if (via.op == 4) text += ", before the room's event";
        if (via.op == 5) text += ", after the room's event";
    }
    if (o.place == ObjectPlace::PackedYX) text += ", placed by its packed YX " + H2(o.rawY);
    return text;
}

std::string ContentHoverText(GameId game, const MarkerRoom& room, const RoomContents& contents,
                             const std::optional<int>& state, int x, int y) {
    const std::vector<PlacedMarker> placed = PlaceContentMarkers(room, contents, state);
    // What the game uses first, then records it never takes. A status line
    // shows a few: bad tables can stack hundreds of entries on one spot.
    constexpr int kNamed = 8;
    int named = 0, more = 0;
    std::string used, unused;
    const PlacedMarker* last = nullptr;
    for (auto m = placed.rbegin(); m != placed.rend(); ++m) {
        if (!m->Covers(x, y)) continue;
        // An edge warp across two corners is one entry.
        if (last && last->kind == m->kind && last->index == m->index) continue;
        last = &*m;
        if (named == kNamed) {
            ++more;
            continue;
        }
        ++named;
        std::string words;
        bool taken = true;
        switch (m->kind) {
            case MarkerKind::Chest:
                words = HoverChest(game, contents.chests[m->index]);
                taken = contents.chests[m->index].used;
                break;
            case MarkerKind::WarpTile:
            case MarkerKind::WarpEdge:
            case MarkerKind::WarpScreen:
                words = HoverWarp(game, contents.warps[m->index]);
                taken = contents.warps[m->index].reachable;
                break;
            default: words = HoverObject(game, contents.objects.objects[m->index]); break;
        }
        std::string& into = taken ? used : unused;
        into += (into.empty() ? "" : "; ") + words;
    }
    std::string text = used.empty() || unused.empty() ? used + unused : used + "; " + unused;
    if (more > 0) text += "; and " + std::to_string(more) + " more";
    return text;
}

std::string ContentsInfoText(GameId game, const RoomContents& contents, const std::optional<int>& state) {
    if (contents.Empty()) return std::string();
    const auto count = [](size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string text = "Contents of room " + RoomName(contents.group, contents.room) + ": " +
                       count(contents.chests.size(), "chest", "chests") + ", " +
                       count(contents.warps.size(), "warp", "warps") + ", " +
                       count(contents.objects.objects.size(), "object", "objects") + "\n";
    size_t ruledOut = 0, listed = 0;
    for (const RoomObject& o : contents.objects.objects) {
        if (!ConditionMayHold(o.mask, state)) {
            ++ruledOut;
            continue;
        }
        if (o.y && o.x && o.kind != ObjectKind::RandomEnemy) continue;
        if (++listed <= kInfoObjectLines) text += HoverObject(game, o) + ", " + WhyUnmarked(o) + "\n";
    }
    if (listed > kInfoObjectLines) text += "... and " + std::to_string(listed - kInfoObjectLines) + " more\n";
    if (ruledOut > 0)
        text += count(ruledOut, "object is", "objects are") + " not loaded " +
                (state ? std::string("this season") : std::string("in any state")) + "\n";
    if (contents.TileWarpFallback()) text += std::string("Other warp tiles: ") + kTileWarpFallback + "\n";
    if (!contents.objects.error.empty()) text += "Objects end early: " + contents.objects.error + "\n";
    return text;
}

}  // namespace quillot
