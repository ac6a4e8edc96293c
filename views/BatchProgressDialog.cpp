/*
 * Shows how far a batch export has come, then turns into a summary of it. The first Step shows the
 * dialog and disables the other windows; later ones update the words and gauge and repaint them
 * from inside the running batch. Finish enables the windows again, sets what the folder and
 * browser buttons open and leaves the dialog up until it is closed, when it destroys itself.
 */
#include "views/BatchProgressDialog.h"

#include <algorithm>

#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/sizer.h>

namespace quillot {

BatchProgressDialog::BatchProgressDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Exporting", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, "batchProgress") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    text_ = new wxStaticText(this, wxID_ANY, wxEmptyString);
    top->Add(text_, 0, wxEXPAND | wxALL, 10);
    gauge_ = new wxGauge(this, wxID_ANY, 1, wxDefaultPosition, wxSize(40 * GetCharWidth(), -1));
    top->Add(gauge_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    openFolderButton = new wxButton(this, wxID_ANY, "Open &Folder");
    openAtlasButton = new wxButton(this, wxID_ANY, "Open in &Browser");
    closeButton = new wxButton(this, wxID_CLOSE, "&Close");
    for (wxButton* button : {openFolderButton, openAtlasButton, closeButton}) {
        buttons->Add(button, 0, wxLEFT, 5);
        button->Hide();
    }
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    openFolderButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { wxLaunchDefaultApplication(folder_); });
    openAtlasButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        wxLaunchDefaultBrowser(wxFileName::FileNameToURL(wxFileName(atlasPage_)));
    });
    closeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    // Closed, it goes: the next batch makes its own.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
}

void BatchProgressDialog::ShowText(const wxString& text) {
    // Compared with the words as given, since Wrap puts line breaks into the label, which would
    // then differ from the same text.
    if (text == words_) return;
    words_ = text;
    text_->SetLabel(text);
    // Long paths wrap rather than widen the dialog past the screen.
    text_->Wrap(60 * GetCharWidth());
    GetSizer()->SetSizeHints(this);
}

void BatchProgressDialog::Step(const wxString& text, int done, int total) {
    if (finished_) return;
    if (!IsShown()) {
        CentreOnParent();
        Show();
        others_ = std::make_unique<wxWindowDisabler>(this);
    }
    ShowText(text);
    // A total of 0 counts as 1, so that the gauge has a range; done is held within it, so 5 of 3
    // shows as 3 of 3.
    gauge_->SetRange(std::max(total, 1));
    gauge_->SetValue(std::clamp(done, 0, std::max(total, 1)));
    Update();
    // The batch runs on this thread: let the screen show the step.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->YieldFor(wxEVT_CATEGORY_UI);
}

void BatchProgressDialog::Finish(const wxString& summary, const wxString& warning,
                                 const wxString& folder, const wxString& atlasPage) {
    finished_ = true;
    // Dropping the disabler lets the other windows take input again; it is still null if no Step
    // came before.
    others_.reset();
    folder_ = folder;
    atlasPage_ = atlasPage;
    SetTitle("Export finished");
    gauge_->SetValue(gauge_->GetRange());
    // The buttons are switched before ShowText, whose refit for new words then counts the visible
    // ones.
    openFolderButton->Show(!folder.empty());
    openAtlasButton->Show(!atlasPage.empty());
    closeButton->Show();
    // The status bar's words.
    ShowText(warning.empty() ? summary : summary + ". " + warning);
    if (!IsShown()) {
        CentreOnParent();
        Show();
    }
    closeButton->SetFocus();
    Raise();
}

}  // namespace quillot
