/*
 * Builds the sentences for the status bar and the room information from a room's contents, keeping
 * nothing between calls. ContentHoverText finds the markers under a pixel and hands their places
 * in the list to ContentHoverWords, which a caller that already has the places can use directly.
 * ContentsInfoText goes the other way and reports objects that have no marker, after setting aside
 * those whose condition cannot hold in the given state.
 */
#include "document/ContentWords.h"

#include <cstdio>
#include <vector>

#include "export/contents/ContentsListing.h"
#include "export/contents/EntryWords.h"
#include "model/RoomConditions.h"

namespace quillot {
namespace {

// Why an object with no marker has none.
std::string WhyUnmarked(const RoomObject& o) {
    // Kind is tested before place, so a random enemy gets this reason whatever its place says.
    if (o.kind == ObjectKind::RandomEnemy) return "at random places";
    if (o.place == ObjectPlace::NotPosition) return "its Y and X bytes are not a position";
    return "places itself";
}

}  // namespace

std::string ContentHoverText(GameId game, const MarkerRoom& room, const RoomContents& contents,
                             const std::optional<int>& state, int x, int y) {
    const std::vector<PlacedMarker> placed = PlaceContentMarkers(room, contents, state);
    std::vector<size_t> under;
    // Walks from the end because later markers lie on top. Testing before the decrement lets the
    // unsigned index stop after 0 instead of wrapping: three markers are visited as 2, 1, 0.
    for (size_t i = placed.size(); i-- > 0;)
        if (placed[i].Covers(x, y)) under.push_back(i);
    return ContentHoverWords(game, contents, placed, under);
}

std::string ContentHoverWords(GameId game, const RoomContents& contents, const std::vector<PlacedMarker>& placed,
                              const std::vector<size_t>& under) {
    // What the game uses first, then records it never takes. A status line
    // shows a few: bad tables can stack hundreds of entries on one spot.
    constexpr int kNamed = 8;
    int named = 0, more = 0;
    std::string used, unused;
    const PlacedMarker* last = nullptr;
    for (const size_t i : under) {
        const PlacedMarker* m = &placed[i];
        // An edge warp across two corners is one entry.
        if (last && last->kind == m->kind && last->index == m->index) continue;
        // Set before the limit is tested, so a repeat of an entry beyond the limit is not counted
        // in `more` either. Only neighbours in `under` are compared.
        last = m;
        // With 11 different entries, eight are put into words and the text ends in "; and 3 more".
        if (named == kNamed) {
            ++more;
            continue;
        }
        ++named;
        std::string words;
        // Only chests and warps can clear this; objects stay with the used entries.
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
    // With one list empty, joining the two gives the other without a stray separator.
    std::string text = used.empty() || unused.empty() ? used + unused : used + "; " + unused;
    if (more > 0) text += "; and " + std::to_string(more) + " more";
    return text;
}

std::string ContentsInfoText(GameId game, const RoomContents& contents, const std::optional<int>& state) {
    if (contents.Empty()) return std::string();
    const auto count = [](size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string text = "Contents of room " + RoomNumberWords(contents.group, contents.room) + ": " +
                       count(contents.chests.size(), "chest", "chests") + ", " +
                       count(contents.warps.size(), "warp", "warps") + ", " +
                       count(contents.objects.objects.size(), "object", "objects") + "\n";
    size_t ruledOut = 0, listed = 0;
    for (const RoomObject& o : contents.objects.objects) {
        // Tested before the position, so a ruled-out object is only counted, never listed.
        if (!ConditionMayHold(o.mask, state)) {
            ++ruledOut;
            continue;
        }
        if (o.y && o.x && o.kind != ObjectKind::RandomEnemy) continue;
        // Counting goes on past the limit to give the remainder: 35 such objects make 32 lines and
        // "... and 3 more".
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

std::string SeasonOverrideWord(const std::optional<int>& season) {
    // No season, a negative one or one above 3 reads "none", which also keeps the index inside the
    // four words.
    return season && *season >= 0 && *season < 4 ? kSeasonWords[*season] : "none";
}

}  // namespace quillot
