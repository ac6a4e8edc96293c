#include "app/AboutBox.h"

#include <wx/generic/aboutdlgg.h>
#include <wx/menu.h>

#include "QuillotVersion.h"
#include "app/KeyboardShortcuts.h"
#include "resources/Icons.h"

namespace quillot {

wxAboutDialogInfo AboutInfo() {
    wxAboutDialogInfo info;
    info.SetName("Quillot");
    info.SetVersion(QUILLOT_VERSION);
    info.SetDescription(
        "Views the maps of the Game Boy Color cartridges \"ZELDA NAYRU\" (Ages)\n"
        "and \"ZELDA DIN\" (Seasons) and exports them as PNG pictures.");
    info.SetIcon(ProgramIcons().GetIcon(wxSize(48, 48)));
    return info;
}

// The generic box looks the same on every platform and is a toolkit window
// like any other (GTK's native box is not, so nothing could read it back).
void ShowAboutBox(wxWindow* parent) {
    // Where the box is not modal, asking again brings the open one forward.
    if (parent != nullptr)
        for (wxWindow* child : parent->GetChildren())
            if (auto* open = dynamic_cast<wxGenericAboutDialog*>(child);
                open != nullptr && !open->IsBeingDeleted()) {
                open->Raise();
                return;
            }
    wxGenericAboutBox(AboutInfo(), parent);
}

void AddHelpMenu(wxFrame* frame, wxMenuBar* menuBar) {
    auto* helpMenu = new wxMenu();
    helpMenu->Append(wxID_HELP, "&Keyboard Shortcuts\tF1");
    helpMenu->Append(wxID_ABOUT, "&About");
    menuBar->Append(helpMenu, "&Help");
    frame->Bind(wxEVT_MENU, [frame](wxCommandEvent&) { ShowKeyboardShortcuts(frame); }, wxID_HELP);
    frame->Bind(wxEVT_MENU, [frame](wxCommandEvent&) { ShowAboutBox(frame); }, wxID_ABOUT);
}

}  // namespace quillot
