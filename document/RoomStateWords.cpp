/*
 * Turns the model's room state into lines of text. RoomStateInfo and RoomVariantsOnOffer split the
 * work by state: in the decoded state only the second gives text, in the others only the first.
 * Both get their variant lines from VariantLines, which picks the wording by the same state.
 */
#include "document/RoomStateWords.h"

#include <cstdio>

#include "model/RoomStates.h"

namespace quillot {

std::string RoomStateLines(RoomState state, const RoomStateChanges& changes) {
    if (state == RoomState::Decoded) return {};
    std::string text = std::string("State: ") + RoomStateText(state) + "\n";
    if (changes.changes.empty()) text += "No changes\n";
    for (const TileChange& c : changes.changes) {
        // Holds only the numbers, at most 35 characters even with three eight-digit values. The
        // condition is joined as a string afterwards, so its length has no limit here.
        char line[64];
        std::snprintf(line, sizeof line, "YX %02X: %02X -> %02X (", unsigned(c.yx), unsigned(c.before),
                      unsigned(c.after));
        text += line + c.condition + ")\n";
    }
    if (changes.byCode) text += "Changes by story (code)\n";
    return text;
}

namespace {

// "Variant: Companion: Ricky" for each kind the room has, as the state
// shown takes them; in the decoded state each kind with its options.
std::string VariantLines(const GameData& model, int group, int room, RoomState state) {
    std::string text;
    for (const RoomVariantOffer& offer : RoomVariants(model, group, room)) {
        // Outside the decoded state this indexes the kind's options directly, so it has to be a
        // position in that list. The decoded state lists all options and leaves it unused.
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

}  // namespace

std::string RoomStateInfo(const GameData& model, int group, int room, int /*season*/) {
    const RoomState state = model.RoomStateChoice();
    if (state == RoomState::Decoded) return std::string();
    // RoomChanges takes no room, so group and room steer the variant lines alone. They have to
    // name the room the model has loaded, or the two halves would speak of different rooms.
    return RoomStateLines(state, model.RoomChanges()) + VariantLines(model, group, room, state);
}

std::string RoomVariantsOnOffer(const GameData& model, int group, int room) {
    if (model.RoomStateChoice() != RoomState::Decoded) return std::string();
    return VariantLines(model, group, room, RoomState::Decoded);
}

}  // namespace quillot
