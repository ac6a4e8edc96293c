#pragma once
// The commands of the "Export to .PNG" menu: propose a name, ask for a
// path, export, and report a failed write.

#include <functional>

#include <wx/string.h>
#include <wx/window.h>
#include "export/batch/BatchExport.h"

namespace quillot {

class CartridgeDocument;

// Shows the "Select a file" save dialog for PNG files; the full chosen path,
// or an empty one when the user cancels.
wxString AskPngSavePath(wxWindow* parent, const wxString& suggested);

// Tests answer the save dialog through this seam; an empty function (the
// default) shows the real dialog.
using SavePathAnswer = std::function<wxString(wxWindow* parent, const wxString& suggested)>;
void SetSavePathAnswer(SavePathAnswer answer);

void ExportThisTileset(wxWindow* parent, const CartridgeDocument& document);
void ExportAllTilesets(wxWindow* parent, const CartridgeDocument& document);
void ExportThisMap(wxWindow* parent, const CartridgeDocument& document);
void ExportThisPlane(wxWindow* parent, const CartridgeDocument& document);
void ExportAllPlanes(wxWindow* parent, const CartridgeDocument& document);
// Every plane's minimap, named as the plane batch names its files.
void ExportAllMinimaps(wxWindow* parent, const CartridgeDocument& document);
// The web atlas of every plane into a folder the user picks (the save
// dialog's seam answers for it in tests).
void ExportWebAtlas(wxWindow* parent, const CartridgeDocument& document);

}  // namespace quillot
