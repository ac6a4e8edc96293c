/*
 * A menu event runs the export command bound to its item, and Report keeps the result for the two
 * opener items. The frame's handlers capture `this`, so the object must live as long as the frame
 * can still deliver menu events.
 */
#include "app/ExportMenu.h"

#include <wx/filename.h>
#include <wx/utils.h>

namespace quillot {

ExportMenu::ExportMenu(wxFrame& frame, const CartridgeDocument& document, std::function<ShownView()> view)
    : frame_(frame), document_(document), view_(std::move(view)) {}

void ExportMenu::Bind(wxMenuItem* item, Command command) {
    frame_.Bind(wxEVT_MENU, [this, command](wxCommandEvent&) {
        // The view is asked at each click, so the export follows the switches as they are then;
        // without a view function both count as off.
        Report(command(&frame_, document_, view_ ? view_() : ShownView{}));
    }, item->GetId());
}

void ExportMenu::BindOpeners(wxMenuItem* openFolder, wxMenuItem* openAtlas) {
    openFolder_ = openFolder;
    openAtlas_ = openAtlas;
    openFolder_->Enable(false);
    openAtlas_->Enable(false);
    frame_.Bind(wxEVT_MENU, [this](wxCommandEvent&) { OpenFolder(); }, openFolder->GetId());
    frame_.Bind(wxEVT_MENU, [this](wxCommandEvent&) { OpenAtlas(); }, openAtlas->GetId());
}

void ExportMenu::Report(const ExportReport& report) {
    // A cancelled or failed export keeps `last_`, so the openers still lead to the earlier one.
    if (!report.written) return;
    last_ = report;
    // A warning about another cartridge's files comes first: it is what
    // the person did not expect.
    frame_.SetStatusText(report.warning.empty() ? report.summary : report.summary + ". " + report.warning);
    if (openFolder_) openFolder_->Enable(!report.folder.empty());
    // A plane export after an atlas disables this again, as its report has no atlas page.
    if (openAtlas_) openAtlas_->Enable(!report.atlasPage.empty());
}

bool ExportMenu::OpenFolder() const {
    if (last_.folder.empty()) return false;
    const bool opened = wxLaunchDefaultApplication(last_.folder);
    if (!opened) frame_.SetStatusText("Could not open " + last_.folder);
    return opened;
}

bool ExportMenu::OpenAtlas() const {
    if (last_.atlasPage.empty()) return false;
    const bool opened = wxLaunchDefaultBrowser(wxFileName::FileNameToURL(wxFileName(last_.atlasPage)));
    if (!opened) frame_.SetStatusText("Could not open " + last_.atlasPage + " in the browser");
    return opened;
}

}  // namespace quillot
