#include "document/RoomStateWords.h"

#include <cstdio>

#include "model/RoomStates.h"

namespace quillot {

std::string RoomStateLines(RoomState state, const RoomStateChanges& changes) {
    if (state == RoomState::Decoded) return {};
    std::string text = std::string("State: ") + RoomStateText(state) + "\n";
    if (changes.changes.empty()) text += "No changes\n";
    for (const TileChange& c : changes.changes) {
        char line[64];
        std::snprintf(line, sizeof line, "YX %02X: %02X -> %02X (", unsigned(c.yx), unsigned(c.before),
                      unsigned(c.after));
        text += line + c.condition + ")\n";
    }
    if (changes.byCode) text += "Changes by story (code)\n";
    return text;
}

}  // namespace quillot

namespace quillot {
namespace {

std::string Count(size_t n, const char* when) {
    return std::to_string(n) + (n == 1 ? " change " : " changes ") + when;
}

}  // namespace

std::string RoomStateInfo(const GameData& model, int group, int room, int season) {
    const RoomState state = model.RoomStateChoice();
    const std::vector<RoomVariantOffer> offers = RoomVariants(model, group, room);
    std::string text;
    if (state != RoomState::Decoded) {
        text = RoomStateLines(state, model.RoomChanges());
    } else {
        GameData walker;
        walker.Attach(model.Image());
        const int area = model.RoomArea(room, group) & 0x7F;
        const RoomVariantPicks& picks = model.RoomVariantChoice();
        const RoomStateChanges first = RoomStateOf(walker, group, room, area, season, RoomState::FirstSeen, picks);
        const RoomStateChanges changed = RoomStateOf(walker, group, room, area, season, RoomState::Changed, picks);
        if (!first.changes.empty() || !changed.changes.empty() || !offers.empty())
            text += "Room states: " + Count(first.changes.size(), "as first seen") + ", " +
                    Count(changed.changes.size(), "after the room's changes") + " (View > Room State)\n";
        if (changed.byCode) text += "Changes by story (code)\n";
    }
    for (const RoomVariantOffer& offer : offers) {
        const int option = model.RoomVariantChoice().OptionFor(group, room, offer.kind, state);
        std::string options;
        for (const std::string& o : VariantOptions(offer.kind)) options += (options.empty() ? "" : ", ") + o;
        text += std::string("Variant: ") + VariantKindText(offer.kind) + ": " +
                (state == RoomState::Decoded ? options + " (View > Room Variant)"
                                             : VariantOptions(offer.kind)[static_cast<size_t>(option)]) +
                "\n";
    }
    return text;
}

}  // namespace quillot
