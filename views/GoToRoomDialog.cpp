/*
 * Fills two text fields from a starting room and turns them back into an address through
 * ParseRoomAddress. The fields are the only store of the answer: OnOk and the caller both read
 * them through Address(), so what OK accepts is what the caller gets.
 */
#include "views/GoToRoomDialog.h"

#include <cstdio>

#include <wx/button.h>
#include <wx/sizer.h>

namespace quillot {

GoToRoomDialog::GoToRoomDialog(wxWindow* parent, const RoomAddress& start)
    : wxDialog(parent, wxID_ANY, "Go to Room") {
    char group[8], room[8];
    // The masks keep the prefilled text within the ranges on the labels: group 9 shows as 1, and
    // room 5 is padded to 05.
    std::snprintf(group, sizeof group, "%X", start.group & 7);
    std::snprintf(room, sizeof room, "%02X", start.room & 0xFF);

    auto* fields = new wxFlexGridSizer(2, 8, 8);
    fields->Add(new wxStaticText(this, wxID_ANY, "&Group (hex, 0-7):"), 0, wxALIGN_CENTER_VERTICAL);
    groupText = new wxTextCtrl(this, wxID_ANY, group);
    fields->Add(groupText, 1, wxEXPAND);
    fields->Add(new wxStaticText(this, wxID_ANY, "&Room (hex, 00-FF):"), 0, wxALIGN_CENTER_VERTICAL);
    roomText = new wxTextCtrl(this, wxID_ANY, room);
    fields->Add(roomText, 1, wxEXPAND);
    fields->AddGrowableCol(1);

    problemText = new wxStaticText(this, wxID_ANY, wxEmptyString);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(fields, 0, wxEXPAND | wxALL, 10);
    sizer->Add(problemText, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &GoToRoomDialog::OnOk, this, wxID_OK);
    // Typing starts over the room number: it is what changes most.
    roomText->SetFocus();
    roomText->SelectAll();
}

std::optional<RoomAddress> GoToRoomDialog::Address() const {
    return ParseRoomAddress(std::string(groupText->GetValue().utf8_str()), std::string(roomText->GetValue().utf8_str()));
}

void GoToRoomDialog::OnOk(wxCommandEvent& event) {
    // Without Skip() the event ends here, which is what keeps the dialog open on bad input.
    if (Address()) {
        event.Skip();  // the dialog's own handling ends it with wxID_OK
        return;
    }
    problemText->SetLabel("The group is a hex number from 0 to 7 and the room one from 00 to FF.");
    // The dialog was fitted while this label was empty, so it must be measured again for the
    // message to show.
    Layout();
    Fit();
}

}  // namespace quillot
