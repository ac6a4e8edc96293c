#pragma once
// What the program's command line asks for: the window (with a cartridge to
// open, or none), or an answer on the terminal instead (--help, --version,
// a mistake in the options).

#include <vector>

#include <wx/string.h>

namespace quillot {

struct ProgramArguments {
    enum class Action { ShowWindow, PrintHelp, PrintVersion, Refuse };
    Action action = Action::ShowWindow;
    // The cartridge to open in the window; empty for none.
    wxString cartridge;
    // What to print for the three terminal answers.
    wxString text;
    // The process's exit status for the terminal answers.
    int exitStatus = 0;
};

// The first argument is a cartridge whenever a file of that name exists, so
// any file still opens as `quillot FILE`, whatever its name; otherwise the
// options are read by the toolkit's parser ("--" ends them).
// `words` starts with the program's name, as argv does.
ProgramArguments ReadProgramArguments(const std::vector<wxString>& words);

}  // namespace quillot
