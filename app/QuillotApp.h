#pragma once
// The application object: reads the command line, then builds and shows the
// main window and opens the cartridge it names; --help and --version are
// answered on the terminal instead.

#include <optional>

#include <wx/app.h>

namespace quillot {

class QuillotApp : public wxApp {
public:
    bool OnInit() override;
    int OnRun() override;

private:
    // Set when the command line was answered without a window.
    std::optional<int> answeredStatus_;
};

}  // namespace quillot
