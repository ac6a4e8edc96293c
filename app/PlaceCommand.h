#pragma once
// Go > Place: the place search over the open cartridge's names, and the
// chosen entry's room shown in the document (on a plane, or alone).

#include <wx/window.h>

#include "document/CartridgeDocument.h"

namespace quillot {

// False when no cartridge is open (nothing is asked then).
bool GoToPlace(wxWindow* parent, CartridgeDocument& document);

}  // namespace quillot
