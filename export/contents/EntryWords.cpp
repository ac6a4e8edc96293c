/*
 * Puts chests, warps and objects into fuller sentences than the listing does, for hover texts.
 * Each Hover function starts with what the entry is and appends clauses only where they apply,
 * using helpers for transitions, arrival places, edges and conditions. The game is passed along
 * because some values read differently in Ages and Seasons.
 */
#include "export/contents/EntryWords.h"

#include <cstdio>
#include <vector>

#include "export/contents/ContentsListing.h"
#include "model/ContentNames.h"

namespace quillot {
namespace {

std::string H2(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// Only the low four bits choose the words, so 0x13 reads as "walk in" just as 0x03 does. Values
// without words of their own come out as a decimal number, such as "13" for 0xD.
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

// Where the player arrives: a metatile, or the side walked in from (param
// 9 walks up from the bottom edge, F down from the top).
std::string Arrival(const WarpDestination& to) {
    // With transition 3, a high digit of F marks an edge instead of a metatile row. So F7 with
    // param 9 reads "walking in from the south", while 57 falls through to "at 57".
    if (to.transition == 3 && (to.yx >> 4) == 0xF) {
        const char* side = to.param == 9 ? "the south" : to.param == 0xF ? "the north" : "an edge";
        return std::string(" walking in from ") + side;
    }
    return " at " + H2(to.yx);
}

// The screen exits of an edge warp's corner mask as a player names them:
// bits 0-1 the top edge's left and right halves, bits 2-3 the bottom's.
std::string LeavingWords(uint8_t mask) {
    std::string text;
    const struct {
        const char* side;
        int bits;
    } sides[] = {{"north", mask & 3}, {"south", (mask >> 2) & 3}};
    // A side with both bits set is named without a half. Mask 6 has north bits 2 and south bits 1,
    // which gives "leaving north, right half or south, left half"; mask 3 gives just "leaving
    // north".
    for (const auto& s : sides) {
        if (!s.bits) continue;
        if (!text.empty()) text += " or ";
        text += s.side;
        if (s.bits == 1) text += ", left half";
        if (s.bits == 2) text += ", right half";
    }
    return "leaving " + text;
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

}  // namespace

std::string RoomNumberWords(int group, int room) { return std::to_string(group) + ":" + H2(room); }

// In Seasons bits 0 to 3 of the mask stand for spring to winter and higher bits are ignored;
// otherwise the mask is shown as a hex number. A mask of zero reads "never loaded" in both cases.
std::string ConditionWords(GameId game, uint8_t mask) {
    if (game != Seasons) return mask == 0 ? "never loaded" : "condition " + H2(mask);
    static const char* const seasons[] = {"spring", "summer", "autumn", "winter"};
    std::vector<int> in, out;
    // Sorting the seasons into two lists lets the shorter wording win. Mask 7 leaves out only
    // winter and reads "not winter", while mask 5 gives "spring and autumn only".
    for (int s = 0; s < 4; ++s) ((mask >> s) & 1 ? in : out).push_back(s);
    // This must come before the last return, which would otherwise have no season to put before
    // "only".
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

// The clauses run from destination and arrival through the trigger and transition to the
// exceptions. An unreachable warp is still described in full, with the reason it is never taken
// near the end.
std::string HoverWarp(GameId game, const Warp& w) {
    std::string text = "Warp to room " + RoomNumberWords(w.to.group, w.to.room) + Arrival(w.to);
    switch (w.kind) {
        case WarpKind::Screen: text += ", every warp tile"; break;
        case WarpKind::Edge: text += ", " + LeavingWords(w.mask); break;
        case WarpKind::Position:
            // The question mark stands in for a missing tile, so the optional is not read while
            // empty.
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
    // A missing mask adds no words, but a mask of zero is present and reads "never loaded", so the
    // two must stay distinct.
    if (o.mask) text += ", " + ConditionWords(game, *o.mask);
    // Each step with op 4 or 5 adds its own clause, so an object reached through both names both.
    // Other ops add nothing here.
    for (const ObjectVia& via : o.via) {
        if (via.op == 4) text += ", before the room's event";
        if (via.op == 5) text += ", after the room's event";
    }
    // For this kind of place the position is packed into the raw Y byte, so that byte is shown as
    // it is stored.
    if (o.place == ObjectPlace::PackedYX) text += ", placed by its packed YX " + H2(o.rawY);
    return text;
}

}  // namespace quillot
