#pragma once
// Go > Back and Go > Forward: the document's history of rooms shown, the
// items enabled while there is somewhere to go.

#include <functional>

#include <wx/frame.h>
#include <wx/menuitem.h>

#include "document/CartridgeDocument.h"

namespace quillot {

// `shown` runs after each step back or forward (the map takes the keys
// again). The items follow the document while the subscription lives.
[[nodiscard]] CartridgeDocument::Subscription BindHistoryCommands(wxFrame& frame, CartridgeDocument& document, wxMenuItem* back,
                         wxMenuItem* forward, std::function<void()> shown);

}  // namespace quillot
