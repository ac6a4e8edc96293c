#pragma once
// The application object: builds and shows the main window and opens the
// cartridge named by the first command-line argument.

#include <wx/app.h>

namespace quillot {

class MyWxApp : public wxApp {
public:
    bool OnInit() override;
};

}  // namespace quillot
