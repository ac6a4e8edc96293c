/*
 * Finds an open viewer by its window name under the parent, so no pointer has to be kept between
 * commands.
 */
#include "app/ObjectsCommand.h"

#include "views/ObjectViewer.h"

namespace quillot {

bool ShowObjectViewer(wxWindow* parent, CartridgeDocument& document) {
    if (!document.HasImage()) return false;
    wxWindow* open = wxWindow::FindWindowByName(ObjectViewer::kWindowName, parent);
    if (!open) open = new ObjectViewer(parent, document);
    open->Show();
    open->Raise();
    return true;
}

}  // namespace quillot
