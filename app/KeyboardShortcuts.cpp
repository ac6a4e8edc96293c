/*
 * A fixed table of window, keys and action is shown row by row in a modal dialog. The table is
 * text only and binds no key: Ctrl+O, for one, takes effect through the menu label in
 * MainFrame.cpp, so a changed key must be changed in both places.
 */
#include "app/KeyboardShortcuts.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace quillot {

// Built at the first call and kept for the rest of the run, so the returned reference stays valid.
// Rows appear in the dialog in this order, with each window's keys kept together.
const std::vector<Shortcut>& KeyboardShortcuts() {
    static const std::vector<Shortcut> shortcuts = {
        {"Main window", "Ctrl+O", "Open a cartridge"},
        {"Main window", "Ctrl+C", "Copy the room picture"},
        {"Main window", "Ctrl+M", "Show the plane map"},
        {"Main window", "Ctrl+G", "Go to a room by its group and number"},
        {"Main window", "Ctrl+P", "Find a place, dungeon, sign or what a room holds by name, and go there"},
        {"Main window", "Ctrl+=, Ctrl++", "Zoom the room view in (the window grows to hold it)"},
        {"Main window", "Ctrl+-", "Zoom the room view out"},
        {"Main window", "Ctrl+0", "Room view at actual size (1x); View > Fit to Window fits it again"},
        {"Main window", "Ctrl+Q", "Exit"},
        {"Main window", "F1", "This list of keys"},
        {"Main window", "Arrow keys", "Go to the next room (map or minimap focused)"},
        {"Main window", "Page Up, Page Down", "Previous or next plane (map or minimap focused)"},
        {"Main window", "Click on the minimap", "Go to that room"},
        {"Main window", "Click on a warp's marker", "Go where the warp leads (Room Contents shown)"},
        {"Main window", "Tab, Shift+Tab", "Move between the controls"},
        {"Plane map", "Ctrl+=, Ctrl++", "Zoom in"},
        {"Plane map", "Ctrl+-", "Zoom out"},
        {"Plane map", "Ctrl+0", "Fit the plane to the window"},
        {"Plane map", "Ctrl+Wheel", "Zoom in or out at the mouse"},
        {"Plane map", "Arrow keys", "Pan by one block"},
        {"Plane map", "Shift+Arrow keys", "Pan by one room"},
        {"Plane map", "Wheel, Shift+Wheel", "Scroll up and down, left and right"},
        {"Plane map", "Drag", "Pan"},
        {"Plane map", "Click", "Show that room in the main window"},
        {"Plane map", "Click on a warp's marker", "Go where the warp leads (Room Contents shown)"},
        {"Plane map", "G", "Room grid lines on or off"},
        {"Plane map", "Ctrl+C", "Copy the whole plane picture"},
        {"Plane map", "Esc, Ctrl+W", "Close the plane map"},
        {"Screen viewer", "Esc", "Close the screen viewer"},
    };
    return shortcuts;
}

void ShowKeyboardShortcuts(wxWindow* parent) {
    // The dialog can live on the stack because ShowModal returns only after it is closed; its list
    // and button are child windows and go with it.
    wxDialog dialog(parent, wxID_ANY, "Keyboard Shortcuts", wxDefaultPosition, wxDefaultSize,
                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* list = new wxListView(&dialog, wxID_ANY, wxDefaultPosition, wxSize(560, 420),
                                wxLC_REPORT | wxLC_SINGLE_SEL);
    list->AppendColumn("Window");
    list->AppendColumn("Keys");
    list->AppendColumn("Action");
    long row = 0;
    for (const Shortcut& shortcut : KeyboardShortcuts()) {
        // InsertItem creates the row and fills column 0; SetItem can only fill further columns of
        // a row that exists.
        list->InsertItem(row, shortcut.window);
        list->SetItem(row, 1, shortcut.keys);
        list->SetItem(row, 2, shortcut.action);
        ++row;
    }
    // Done after the rows are in, since wxLIST_AUTOSIZE measures the items' text. The 3 must match
    // the columns appended above.
    for (int column = 0; column < 3; ++column) list->SetColumnWidth(column, wxLIST_AUTOSIZE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 gives the list all the extra height when the dialog is resized, while the
    // button keeps its own.
    sizer->Add(list, 1, wxEXPAND | wxALL, 8);
    sizer->Add(new wxButton(&dialog, wxID_CLOSE, "&Close"), 0, wxALIGN_RIGHT | wxALL, 8);
    // Makes Esc act as the Close button, and lets that button end the modal loop without a handler
    // of its own.
    dialog.SetEscapeId(wxID_CLOSE);
    dialog.SetSizerAndFit(sizer);
    dialog.ShowModal();
}

}  // namespace quillot
