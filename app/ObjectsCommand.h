#pragma once
// Tools > Objects: the object viewer of the open cartridge, one window at a
// time (a second command brings it to the front).

#include <wx/window.h>

#include "document/CartridgeDocument.h"

namespace quillot {

// False when no cartridge is open (no window opens then).
bool ShowObjectViewer(wxWindow* parent, CartridgeDocument& document);

}  // namespace quillot
