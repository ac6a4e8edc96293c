#include "app/QuillotApp.h"

#include <cstdio>
#include <vector>

#include <wx/image.h>
#include <wx/msgdlg.h>

#include "app/MainWindow.h"
#include "app/ProgramArguments.h"
#include "resources/Icons.h"

namespace quillot {
namespace {

// Help and version go to standard output, mistakes to standard error; a
// windowed Windows program has neither, so there they are a message box.
void Answer(const ProgramArguments& arguments) {
#ifdef __WXMSW__
    wxMessageBox(arguments.text, "Quillot",
                 arguments.exitStatus == 0 ? wxOK | wxICON_INFORMATION : wxOK | wxICON_ERROR);
#else
    std::FILE* stream = arguments.exitStatus == 0 ? stdout : stderr;
    std::fputs(arguments.text.utf8_str(), stream);
    std::fflush(stream);
#endif
}

}  // namespace

bool QuillotApp::OnInit() {
    // Pictures go to the clipboard as PNG files on toolkits that offer them
    // that way, which needs the toolkit's PNG handler.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);

    std::vector<wxString> words;
    for (int i = 0; i < argc; ++i) words.push_back(argv[i]);
    const ProgramArguments arguments = ReadProgramArguments(words);
    if (arguments.action != ProgramArguments::Action::ShowWindow) {
        Answer(arguments);
        answeredStatus_ = arguments.exitStatus;
        return true;
    }

    auto* frame = new MainWindow(nullptr, wxID_ANY);
    frame->SetIcons(ProgramIcons());
    frame->Show(true);
    if (!arguments.cartridge.empty()) frame->OpenRomFile(arguments.cartridge);
    return true;
}

int QuillotApp::OnRun() {
    // A command-line answer needs no window and no event loop.
    if (answeredStatus_) return *answeredStatus_;
    return wxApp::OnRun();
}

}  // namespace quillot
