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

std::string RoomStateInfo(const GameData& model, int group, int room, int /*season*/) {
    const RoomState state = model.RoomStateChoice();
    const std::vector<RoomVariantOffer> offers = RoomVariants(model, group, room);
    std::string text;
    if (state != RoomState::Decoded) {
        text = RoomStateLines(state, model.RoomChanges());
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
