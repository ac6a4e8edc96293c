#pragma once
// The commands of the "Export to .PNG" menu: propose a name, ask for a
// path, export, and report a failed write.

#include <functional>

#include <wx/string.h>
#include <wx/window.h>

namespace quillot {

class QuillotPanel;

// Shows the "Select a file" save dialog for PNG files; the full chosen path,
// or an empty one when the user cancels.
wxString AskPngSavePath(wxWindow* parent, const wxString& suggested);

// Tests answer the save dialog through this seam; an empty function (the
// default) shows the real dialog.
using SavePathAnswer = std::function<wxString(wxWindow* parent, const wxString& suggested)>;
void SetSavePathAnswer(SavePathAnswer answer);

void ExportThisTileset(wxWindow* parent, const QuillotPanel& panel);
void ExportAllTilesets(wxWindow* parent, const QuillotPanel& panel);
void ExportThisMap(wxWindow* parent, const QuillotPanel& panel);
void ExportThisPlane(wxWindow* parent, const QuillotPanel& panel);
void ExportAllPlanes(wxWindow* parent, const QuillotPanel& panel);
// Every plane's minimap, named as the plane batch names its files.
void ExportAllMinimaps(wxWindow* parent, const QuillotPanel& panel);
// The web atlas of every plane into a folder the user picks (the save
// dialog's seam answers for it in tests).
void ExportWebAtlas(wxWindow* parent, const QuillotPanel& panel);

}  // namespace quillot
