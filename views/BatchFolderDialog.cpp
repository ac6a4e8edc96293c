/*
 * Asks for the folder of a batch export and, on request, a file name prefix, and lists the names
 * that prefix would give. Each edit of the prefix calls the owner's names function again and puts
 * its answer, shortened, into the dialog. OK is held back while the folder is empty; after the
 * dialog closes the owner reads the folder, or the folder and prefix joined.
 */
#include "views/BatchFolderDialog.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/sizer.h>

namespace quillot {

// Two names are joined by a comma; from three on, the first two and the last stand for the rest.
// So a, b, c, d gives "a, b ... d (4 files)", and an empty list gives no words rather than a count
// of 0.
std::string FileNamesWords(const std::vector<std::string>& names) {
    if (names.empty()) return std::string();
    std::string text = names.front();
    if (names.size() > 1) text += names.size() > 2 ? ", " + names[1] + " ... " : ", ";
    if (names.size() > 1) text += names.back();
    return text + " (" + std::to_string(names.size()) + (names.size() == 1 ? " file)" : " files)");
}

BatchFolderDialog::BatchFolderDialog(wxWindow* parent, const wxString& title, const wxString& folder,
                                     const wxString& prefix, bool askPrefix, Names names)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      names_(std::move(names)) {
    auto* fields = new wxFlexGridSizer(2, 8, 8);
    fields->Add(new wxStaticText(this, wxID_ANY, "&Folder:"), 0, wxALIGN_CENTER_VERTICAL);
    // The text field takes a typed path; the button browses.
    folderPicker = new wxDirPickerCtrl(this, wxID_ANY, folder, "Select a folder", wxDefaultPosition,
                                       wxSize(420, -1), wxDIRP_USE_TEXTCTRL);
    folderPicker->SetToolTip("The folder the files go into: type a path or browse; a missing folder is made");
    fields->Add(folderPicker, 1, wxEXPAND);
    if (askPrefix) {
        fields->Add(new wxStaticText(this, wxID_ANY, "File names &start with:"), 0, wxALIGN_CENTER_VERTICAL);
        prefixText = new wxTextCtrl(this, wxID_ANY, prefix);
        prefixText->SetToolTip("Each file's name is this followed by its number");
        fields->Add(prefixText, 1, wxEXPAND);
        prefixText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ShowNames(); });
    }
    fields->Add(new wxStaticText(this, wxID_ANY, "Writes:"), 0);
    namesText = new wxStaticText(this, wxID_ANY, wxEmptyString);
    fields->Add(namesText, 1, wxEXPAND);
    fields->AddGrowableCol(1);

    problemText = new wxStaticText(this, wxID_ANY, wxEmptyString);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(fields, 1, wxEXPAND | wxALL, 10);
    sizer->Add(problemText, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    ShowNames();
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &BatchFolderDialog::OnOk, this, wxID_OK);
}

wxString BatchFolderDialog::Folder() const { return folderPicker->GetPath(); }

// Adds a separator when the typed folder does not end in one. An empty folder gets none, as that
// would turn the prefix into a path from the root.
wxString BatchFolderDialog::Base() const {
    wxString base = Folder();
    if (!base.empty() && !wxFileName::IsPathSeparator(base.Last())) base += wxFileName::GetPathSeparator();
    return base + (prefixText ? prefixText->GetValue() : wxString());
}

void BatchFolderDialog::ShowNames() {
    if (!names_) return;
    const std::string prefix = prefixText ? std::string(prefixText->GetValue().utf8_str()) : std::string();
    namesText->SetLabel(wxString::FromUTF8(FileNamesWords(names_(prefix)).c_str()));
    Layout();
}

void BatchFolderDialog::OnOk(wxCommandEvent& event) {
    // Skip passes the event on to wxDialog, which closes with OK; without it the dialog stays open
    // for the message below.
    if (!Folder().empty()) {
        event.Skip();
        return;
    }
    problemText->SetLabel("Type or choose the folder the files go into.");
    Layout();
    Fit();
}

}  // namespace quillot
