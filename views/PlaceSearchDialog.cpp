/*
 * Lets the user search a PlaceIndex while typing and pick one entry. A text change runs ShowFound,
 * which refills found_ with positions in the index, tells the virtual list its new length and
 * selects the first row. The list reads found_ by reference when it needs a text, so the vector
 * and the item count must change together. Enter, the Go button and activating a row all end in
 * Go, which stores the chosen entry and closes the dialog.
 */
#include "views/PlaceSearchDialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/sizer.h>

#include "views/ListKeyWalk.h"

namespace quillot {
namespace {

// The list asks for the texts of the rows it shows, so a long list costs
// nothing to fill.
class ResultsList : public wxListView {
public:
    ResultsList(wxWindow* parent, const PlaceIndex& index, const std::vector<size_t>& found)
        : wxListView(parent, wxID_ANY, wxDefaultPosition, wxSize(640, 320),
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL),
          index_(index),
          found_(found) {
        AppendColumn("Name", wxLIST_FORMAT_LEFT, 340);
        AppendColumn("What", wxLIST_FORMAT_LEFT, 220);
        AppendColumn("Room", wxLIST_FORMAT_LEFT, 60);
    }

    wxString OnGetItemText(long row, long column) const override {
        if (row < 0 || static_cast<size_t>(row) >= found_.size()) return wxString();
        // A row leads to the index by way of found_: with found_ = {7, 12}, row 1 shows entry 12.
        const PlaceEntry& e = index_.Entries()[found_[static_cast<size_t>(row)]];
        const std::string text = column == 0 ? e.name : column == 1 ? e.detail : RoomAddressText(e.room);
        return wxString::FromUTF8(text.c_str());
    }

private:
    const PlaceIndex& index_;
    const std::vector<size_t>& found_;
};

}  // namespace

PlaceSearchDialog::PlaceSearchDialog(wxWindow* parent, const PlaceIndex& index)
    : wxDialog(parent, wxID_ANY, "Go to Place", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      index_(index) {
    auto* label = new wxStaticText(this, wxID_ANY, "&Find a place, dungeon, sign or what a room holds:");
    // Without wxTE_PROCESS_ENTER the field would not send the wxEVT_TEXT_ENTER bound below.
    searchText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_PROCESS_ENTER);
    resultsList = new ResultsList(this, index_, found_);
    countText = new wxStaticText(this, wxID_ANY, wxEmptyString);

    auto* buttons = new wxStdDialogButtonSizer();
    auto* go = new wxButton(this, wxID_OK, "&Go");
    buttons->AddButton(go);
    buttons->AddButton(new wxButton(this, wxID_CANCEL));
    buttons->Realize();
    go->SetDefault();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(searchText, 0, wxEXPAND | wxALL, 10);
    sizer->Add(resultsList, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->Add(countText, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(sizer);

    searchText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ShowFound(); });
    searchText->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Go(); });
    searchText->Bind(wxEVT_KEY_DOWN, &PlaceSearchDialog::OnSearchKey, this);
    resultsList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { Go(); });
    // Handled here and not skipped, so the dialog's own OK handling cannot close it while no row
    // is selected.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Go(); }, wxID_OK);
    // No text event has come yet, so the first list is filled by hand.
    ShowFound();
    searchText->SetFocus();
}

// The pointers lead into the index's own entries and hold as long as those are not changed.
std::vector<const PlaceEntry*> PlaceSearchDialog::Listed() const {
    std::vector<const PlaceEntry*> listed;
    for (size_t i : found_) listed.push_back(&index_.Entries()[i]);
    return listed;
}

void PlaceSearchDialog::ShowFound() {
    found_ = index_.Find(std::string(searchText->GetValue().utf8_str()));
    // Counted before the cut, for the label: 700 matches leave 500 rows in found_ and the text
    // "The first 500 of 700".
    matching_ = found_.size();
    if (found_.size() > kMostListed) found_.resize(kMostListed);
    resultsList->SetItemCount(static_cast<long>(found_.size()));
    resultsList->Refresh();
    if (matching_ == 0) {
        countText->SetLabel("Nothing has these words");
    } else if (matching_ > found_.size()) {
        countText->SetLabel(wxString::Format("The first %zu of %zu: type more to narrow them", found_.size(), matching_));
    } else {
        countText->SetLabel(matching_ == 1 ? wxString("1 found") : wxString::Format("%zu found", matching_));
    }
    Select(found_.empty() ? -1 : 0);
}

// Moves the selection to one row and scrolls it into view; a negative row clears the selection and
// stops there.
void PlaceSearchDialog::Select(long row) {
    const long selected = resultsList->GetFirstSelected();
    if (selected >= 0 && selected != row) resultsList->Select(selected, false);
    if (row < 0) return;
    resultsList->Select(row);
    resultsList->Focus(row);
    resultsList->EnsureVisible(row);
}

// The field keeps the focus while the arrow keys move in the list.
void PlaceSearchDialog::OnSearchKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Other keys go on to the field, so typing still works; a walking key is kept even when it
    // gives no row to move to.
    if (!WalksList(key)) return event.Skip();
    if (const std::optional<long> row = RowAfterKey(*resultsList, key)) Select(*row);
}

void PlaceSearchDialog::Go() {
    const long row = resultsList->GetFirstSelected();
    if (row < 0 || static_cast<size_t>(row) >= found_.size()) return;  // nothing to go to: stay
    // Set before EndModal, so that Chosen() is ready when ShowModal returns.
    chosen_ = &index_.Entries()[found_[static_cast<size_t>(row)]];
    EndModal(wxID_OK);
}

}  // namespace quillot
