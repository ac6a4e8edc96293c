#pragma once
// Where a batch export goes: a folder, typed or browsed for, and (for the
// picture batches) the start of every file name, with the names the batch
// will write shown as they are typed.

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/filepicker.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace quillot {

class BatchFolderDialog : public wxDialog {
public:
    // The names the batch writes for a prefix ("AGES_PLANE_" gives
    // "AGES_PLANE_00.png", ...); without one the dialog asks for a folder only
    // and `names` gets an empty prefix.
    using Names = std::function<std::vector<std::string>(const std::string& prefix)>;
    BatchFolderDialog(wxWindow* parent, const wxString& title, const wxString& folder,
                      const wxString& prefix, bool askPrefix, Names names);

    // The folder typed or chosen, and the folder joined with the prefix.
    wxString Folder() const;
    wxString Base() const;

    wxDirPickerCtrl* folderPicker;
    wxTextCtrl* prefixText = nullptr;
    wxStaticText* namesText;
    wxStaticText* problemText;

private:
    void ShowNames();
    void OnOk(wxCommandEvent& event);
    Names names_;
};

// "AGES_PLANE_00.png, AGES_PLANE_01.png ... AGES_PLANE_1F.png (32 files)".
std::string FileNamesWords(const std::vector<std::string>& names);

}  // namespace quillot
