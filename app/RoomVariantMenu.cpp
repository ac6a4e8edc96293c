/*
 * Keeps a menu of radio items in step with the room on show and passes the chosen option back to
 * the document. A document change schedules a rebuild, which empties the menu and fills it from
 * the variants offered for the current room. A chosen item's id gives its position in items_, and
 * the room change that SetRoomVariant announces leads to the next rebuild.
 */
#include "app/RoomVariantMenu.h"

#include "model/RoomVariants.h"

namespace quillot {
namespace {

// Every option of every kind: more than any one room can have.
constexpr int kMaxItems = 24;

}  // namespace

RoomVariantMenu::RoomVariantMenu(wxFrame* frame, wxMenu* menu, CartridgeDocument& document)
    : frame_(frame), menu_(menu), document_(document), firstId_(wxWindow::NewControlId(kMaxItems)) {
    frame->Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event) {
            const size_t i = static_cast<size_t>(event.GetId() - firstId_);
            // The whole id range is bound once, while items_ may hold fewer entries.
            if (i < items_.size()) document_.SetRoomVariant(items_[i].first, items_[i].second);
        },
        firstId_, firstId_ + kMaxItems - 1);
    // Built after the event that showed the room: a chosen item is not
    // destroyed while its own event runs.
    subscription_ = document_.Subscribe([this](DocumentChange change) {
        // Loads changes, which animation frames send too, leave the room and its variants alone.
        // Several other changes before the rebuild runs share one rebuild.
        if (change == DocumentChange::Loads || rebuildPending_) return;
        rebuildPending_ = true;
        frame_->CallAfter([this] { Rebuild(); });
    });
    Rebuild();
}

void RoomVariantMenu::Rebuild() {
    rebuildPending_ = false;
    while (menu_->GetMenuItemCount() > 0) menu_->Destroy(menu_->FindItemByPosition(0));
    items_.clear();
    const GameData& model = document_.Model();
    std::vector<RoomVariantOffer> offers;
    ResolvedRoom place{};
    if (document_.HasImage()) {
        place = model.ResolveRoom(document_.Current());
        offers = RoomVariants(model, place.roomGroup, place.room);
    }
    if (offers.empty()) {
        menu_->Append(wxID_ANY, "No Variants in This Room")->Enable(false);
        return;
    }
    const RoomState state = model.RoomStateChoice();
    const bool acting = state != RoomState::Decoded;
    for (const RoomVariantOffer& offer : offers) {
        // Adjacent radio items form one group, so without a separator the options of two kinds
        // would exclude each other.
        if (!items_.empty()) menu_->AppendSeparator();
        const int chosen = model.RoomVariantChoice().OptionFor(place.roomGroup, place.room, offer.kind, state);
        const std::vector<std::string>& options = VariantOptions(offer.kind);
        for (int option = 0; option < static_cast<int>(options.size()) && items_.size() < kMaxItems; ++option) {
            const wxString label = wxString::FromUTF8(VariantKindText(offer.kind)) + ": " +
                                   wxString::FromUTF8(options[static_cast<size_t>(option)].c_str());
            // The id is taken before the entry is added: the first item gets firstId_, the last
            // possible one firstId_ + 23.
            wxMenuItem* item = menu_->AppendRadioItem(firstId_ + static_cast<int>(items_.size()), label);
            items_.push_back({offer.kind, option});
            item->Check(option == chosen);
            item->Enable(acting);
        }
    }
}

}  // namespace quillot
