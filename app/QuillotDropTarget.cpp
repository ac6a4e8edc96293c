/*
 * Hands a single dropped file to the frame's OpenRomFile and refuses several at once.
 */
#include "app/QuillotDropTarget.h"

#include "app/MainWindow.h"

namespace quillot {

bool QuillotDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& filenames) {
    if (filenames.GetCount() != 1) return false;
    return frame->OpenRomFile(filenames[0]);
}

}  // namespace quillot
