#pragma once
// Opens a cartridge file dropped on the main window: exactly one file.

#include <wx/dnd.h>

namespace quillot {

class QuillotFrame;

class QuillotDropTarget : public wxFileDropTarget {
public:
    explicit QuillotDropTarget(QuillotFrame* target) : frame(target) {}

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames) override;

    QuillotFrame* frame;  // not owned
};

}  // namespace quillot
