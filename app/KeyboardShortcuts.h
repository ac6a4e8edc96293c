#pragma once
// Every key and mouse gesture the program answers, in one list, shown by
// Help > Keyboard Shortcuts (F1).

#include <vector>

#include <wx/string.h>

class wxWindow;

namespace quillot {

struct Shortcut {
    const char* window;  // "Main window", "Plane map", "Screen viewer"
    const char* keys;    // as the menus write them: "Ctrl+C", "Shift+Arrow keys"
    const char* action;
};

const std::vector<Shortcut>& KeyboardShortcuts();

// A window listing them, closed by Esc or its Close button.
void ShowKeyboardShortcuts(wxWindow* parent);

}  // namespace quillot
