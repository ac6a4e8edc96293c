#pragma once
// The commands of the "Export to .PNG" menu: propose a name, ask for a
// path (a folder and the names' start for the batches), export, report a
// failed write, and say what was written.

#include <functional>

#include <wx/string.h>
#include <wx/window.h>
#include "export/batch/BatchExport.h"

namespace quillot {

class CartridgeDocument;

// Shows the "Select a file" save dialog for PNG files; the full chosen path,
// or an empty one when the user cancels.
wxString AskPngSavePath(wxWindow* parent, const wxString& suggested);

// Tests answer the save dialog (and the batches' folder dialog, with the
// folder joined with the names' start) through this seam; an empty function
// (the default) shows the real dialog.
using SavePathAnswer = std::function<wxString(wxWindow* parent, const wxString& suggested)>;
void SetSavePathAnswer(SavePathAnswer answer);

// What the window shows of itself that the pictures carry.
struct ShownView {
    bool contents = false;  // View > Room Contents: the markers
    bool sprites = false;   // View > Object Sprites: the objects' sprites
};

// What an export wrote, for the status bar: "32 planes written to /path".
struct ExportReport {
    bool written = false;
    wxString summary;
    wxString folder;     // where the files went
    wxString atlasPage;  // the atlas's index.html; empty for the others
    wxString warning;    // files of another cartridge found in the folder
};

ExportReport ExportThisTileset(wxWindow* parent, const CartridgeDocument& document, const ShownView& view);
ExportReport ExportAllTilesets(wxWindow* parent, const CartridgeDocument& document, const ShownView& view);
ExportReport ExportThisMap(wxWindow* parent, const CartridgeDocument& document, const ShownView& view);
ExportReport ExportThisPlane(wxWindow* parent, const CartridgeDocument& document, const ShownView& view);
ExportReport ExportAllPlanes(wxWindow* parent, const CartridgeDocument& document, const ShownView& view);
// Every plane's minimap, named as the plane batch names its files.
ExportReport ExportAllMinimaps(wxWindow* parent, const CartridgeDocument& document, const ShownView& view);
// The web atlas of every plane into a folder the user picks.
ExportReport ExportWebAtlas(wxWindow* parent, const CartridgeDocument& document, const ShownView& view);

}  // namespace quillot
