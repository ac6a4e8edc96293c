#pragma once
// Go > Room: asks for a room group and a room number, both in hex. OK
// closes the dialog only when both are numbers in range; otherwise the
// dialog says what is wrong and stays.

#include <optional>

#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "document/RoomTarget.h"

namespace quillot {

class GoToRoomDialog : public wxDialog {
public:
    GoToRoomDialog(wxWindow* parent, const RoomAddress& start);

    // The room typed, once OK has accepted it.
    std::optional<RoomAddress> Address() const;

    wxTextCtrl* groupText;
    wxTextCtrl* roomText;
    wxStaticText* problemText;

private:
    void OnOk(wxCommandEvent& event);
};

}  // namespace quillot
