#include "app/PlaceCommand.h"

#include "document/PlaceSearch.h"
#include "document/RoomTarget.h"
#include "views/PlaceSearchDialog.h"

namespace quillot {

bool GoToPlace(wxWindow* parent, CartridgeDocument& document) {
    if (!document.HasImage()) return false;
    // Made afresh each time: it reads every room's contents, which is quick,
    // and it can never describe another cartridge.
    const PlaceIndex index(document.Model(), document.Places());
    PlaceSearchDialog dialog(parent, index);
    if (dialog.ShowModal() == wxID_OK && dialog.Chosen()) ShowRoom(document, dialog.Chosen()->room);
    return true;
}

}  // namespace quillot
