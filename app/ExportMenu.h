#pragma once
// The Export menu's commands bound to the window: each export's report on
// the status bar ("32 planes written to /path"), and Open Export Folder /
// Open Atlas in Browser for the last export.

#include <functional>

#include <wx/frame.h>
#include <wx/menuitem.h>

#include "app/ExportCommands.h"

namespace quillot {

class CartridgeDocument;

class ExportMenu {
public:
    using Command = ExportReport (*)(wxWindow*, const CartridgeDocument&, const ShownView&);
    ExportMenu(wxFrame& frame, const CartridgeDocument& document, std::function<ShownView()> view);

    // Binds an export item to its command.
    void Bind(wxMenuItem* item, Command command);
    // The items that open what the last export wrote.
    void BindOpeners(wxMenuItem* openFolder, wxMenuItem* openAtlas);

    const ExportReport& Last() const { return last_; }
    // Opens the last export's folder, or its atlas in the browser; false
    // when there is none or the desktop could not open it.
    bool OpenFolder() const;
    bool OpenAtlas() const;

private:
    void Report(const ExportReport& report);

    wxFrame& frame_;
    const CartridgeDocument& document_;
    std::function<ShownView()> view_;
    ExportReport last_;
    wxMenuItem* openFolder_ = nullptr;
    wxMenuItem* openAtlas_ = nullptr;
};

}  // namespace quillot
