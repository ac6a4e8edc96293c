#pragma once
// View > Room Variant: the kinds of variant the room on show has, each a
// group of radio items with its options, the one in effect checked. Built
// again whenever another room or state is shown; the items act in the
// first-seen and changed states (the decoded state shows the layouts as
// stored, so there they are greyed).

#include <utility>
#include <vector>

#include <wx/frame.h>
#include <wx/menu.h>

#include "document/CartridgeDocument.h"

namespace quillot {

class RoomVariantMenu {
public:
    RoomVariantMenu(wxFrame* frame, wxMenu* menu, CartridgeDocument& document);

private:
    void Rebuild();

    wxFrame* frame_;
    wxMenu* menu_;
    bool rebuildPending_ = false;
    CartridgeDocument& document_;
    wxWindowID firstId_;
    std::vector<std::pair<VariantKind, int>> items_;  // by id - firstId_
    CartridgeDocument::Subscription subscription_;
};

}  // namespace quillot
