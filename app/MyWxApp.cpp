#include "app/MyWxApp.h"

#include "app/QuillotFrame.h"
#include "resources/Icons.h"

namespace quillot {

bool MyWxApp::OnInit() {
    auto* frame = new QuillotFrame(nullptr, wxID_ANY);
    frame->SetIcons(ProgramIcons());
    frame->Show(true);
    // Only the first argument counts, and it is always a path.
    if (argc > 1) frame->OpenRomFile(argv[1]);
    return true;
}

}  // namespace quillot
