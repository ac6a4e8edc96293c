#pragma once
// Go > Place: a field to type into and the places, dungeons, signs and
// contents whose names hold what is typed, found as one types. The arrow
// keys move in the list from the field; Enter, the Go button or a double
// click goes to the chosen entry's room; Esc closes.

#include <vector>

#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "document/PlaceSearch.h"

namespace quillot {

class PlaceSearchDialog : public wxDialog {
public:
    // At most this many entries are listed; typing more narrows the rest.
    static constexpr size_t kMostListed = 500;

    PlaceSearchDialog(wxWindow* parent, const PlaceIndex& index);

    // The entry Go closed the dialog with; null before, or after Esc.
    const PlaceEntry* Chosen() const { return chosen_; }
    // The entries listed, in the list's order.
    std::vector<const PlaceEntry*> Listed() const;

    wxTextCtrl* searchText;
    wxListView* resultsList;
    wxStaticText* countText;

private:
    void ShowFound();
    void OnSearchKey(wxKeyEvent& event);
    void Go();
    void Select(long row);

    const PlaceIndex& index_;
    std::vector<size_t> found_;
    size_t matching_ = 0;
    const PlaceEntry* chosen_ = nullptr;
};

}  // namespace quillot
