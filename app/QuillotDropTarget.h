#pragma once
// Opens a cartridge file dropped on the main window: exactly one file.

#include <wx/dnd.h>

namespace quillot {

class MainWindow;

class QuillotDropTarget : public wxFileDropTarget {
public:
    explicit QuillotDropTarget(MainWindow* frame) : frame(frame) {}

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames) override;

    MainWindow* frame;  // not owned
};

}  // namespace quillot
