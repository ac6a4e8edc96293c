/*
 * Turns the words of the command line into one ProgramArguments value and prints nothing itself.
 * An existing file named by the first word is taken before any option is read; otherwise the
 * toolkit's parser decides. Help and mistakes return first, then the version, and what is left
 * opens the window with the first parameter, if there is one.
 */
#include "app/ProgramArguments.h"

#include <vector>

#include <wx/cmdline.h>
#include <wx/filename.h>

#include "QuillotVersion.h"

namespace quillot {
namespace {

constexpr int kUsageError = 2;

// The cartridge is optional and may repeat, so extra names are accepted instead of being refused
// as mistakes. The entry of type wxCMD_LINE_NONE ends the table.
const wxCmdLineEntryDesc kOptions[] = {
    {wxCMD_LINE_SWITCH, "h", "help", "show this help and end", wxCMD_LINE_VAL_NONE,
     wxCMD_LINE_OPTION_HELP},
    {wxCMD_LINE_SWITCH, nullptr, "version", "show the program's version and end", wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_PARAM, nullptr, nullptr, "CARTRIDGE", wxCMD_LINE_VAL_STRING,
     wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE},
    {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
};

// Keeps what the parser would have printed, to print it where it belongs.
class KeptMessages : public wxMessageOutput {
public:
    void Output(const wxString& text) override { kept += text; }
    wxString kept;
};

wxString Usage(wxCmdLineParser& parser) {
    return parser.GetUsageString() +
           "\nOpens the cartridge image CARTRIDGE (.gb, .gbc) in the window; further names are "
           "ignored.\nThe keys of the window: Help > Keyboard Shortcuts (F1).\n";
}

}  // namespace

ProgramArguments ReadProgramArguments(const std::vector<wxString>& words) {
    ProgramArguments result;
    if (words.size() < 2) return result;
    // A file that is really called "--help" is opened, not read as an option.
    if (wxFileName::Exists(words[1])) {
        result.cartridge = words[1];
        return result;
    }
    // The parser takes writable C strings, as main() receives them.
    std::vector<std::vector<wxChar>> copies;
    std::vector<wxChar*> argv;
    copies.reserve(words.size());
    for (const wxString& word : words) {
        const std::wstring wide = word.ToStdWstring();
        copies.emplace_back(wide.begin(), wide.end());
        // The parser expects C strings, so each copy needs its closing zero.
        copies.back().push_back(0);
        argv.push_back(copies.back().data());
    }
    wxCmdLineParser parser(kOptions);
    parser.SetCmdLine(int(argv.size()), argv.data());
    parser.SetLogo(wxString("Quillot ") + QUILLOT_VERSION +
                   ": the rooms and maps of the cartridges titled ZELDA NAYRU and ZELDA DIN.");
    wxString errors;
    {
        // The parser reports its mistakes through the message output.
        KeptMessages sink;
        wxMessageOutput* const previous = wxMessageOutput::Set(&sink);
        const int outcome = parser.Parse(false);
        // Put back at once, because sink is a local and must not stay installed after this block.
        wxMessageOutput::Set(previous);
        errors = sink.kept;
        // Parse gives -1 when help was asked for, 0 when all is well and a positive number for a
        // mistake.
        if (outcome == -1) {
            result.action = ProgramArguments::Action::PrintHelp;
            result.text = Usage(parser);
            return result;
        }
        if (outcome != 0) {
            result.action = ProgramArguments::Action::Refuse;
            result.text = errors + Usage(parser);
            result.exitStatus = kUsageError;
            return result;
        }
    }
    if (parser.Found("version")) {
        result.action = ProgramArguments::Action::PrintVersion;
        result.text = wxString("quillot ") + QUILLOT_VERSION + "\n";
        return result;
    }
    if (parser.GetParamCount() > 0) result.cartridge = parser.GetParam(0);
    return result;
}

}  // namespace quillot
