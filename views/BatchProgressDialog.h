#pragma once
// A batch export's progress, and at its end what it wrote: the dialog stays
// open with the summary until it is closed, with buttons that open the
// folder (and, for an atlas, the page in the browser). While the batch runs
// the other windows take no input.

#include <memory>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace quillot {

class BatchProgressDialog : public wxDialog {
public:
    explicit BatchProgressDialog(wxWindow* parent);

    // "Web atlas: 3 of 40 files written"; shown at once, before the batch
    // goes on.
    void Step(const wxString& text, int done, int total);
    // The batch is over: its summary (and a warning, if any) and the
    // buttons; the dialog stays until Close is pressed.
    void Finish(const wxString& summary, const wxString& warning, const wxString& folder,
                const wxString& atlasPage);
    // Whether Finish has been called.
    bool Finished() const { return finished_; }
    // The words shown now (the dialog wraps them to its width).
    wxString Text() const { return words_; }

    wxButton* openFolderButton;
    wxButton* openAtlasButton;
    wxButton* closeButton;

private:
    void ShowText(const wxString& text);

    wxStaticText* text_;
    wxGauge* gauge_;
    wxString words_, folder_, atlasPage_;
    std::unique_ptr<wxWindowDisabler> others_;
    bool finished_ = false;
};

}  // namespace quillot
