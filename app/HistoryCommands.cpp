/*
 * Two menu items step through the document's history, and a subscription keeps their enabled state
 * in line with it.
 */
#include "app/HistoryCommands.h"

#include "document/CartridgeDocument.h"

namespace quillot {

CartridgeDocument::Subscription BindHistoryCommands(wxFrame& frame, CartridgeDocument& document, wxMenuItem* back,
                         wxMenuItem* forward, std::function<void()> shown) {
    frame.Bind(wxEVT_MENU, [&document, shown](wxCommandEvent&) {
        // `shown` runs only when the step was made, and may be empty.
        if (document.GoBack() && shown) shown();
    }, back->GetId());
    frame.Bind(wxEVT_MENU, [&document, shown](wxCommandEvent&) {
        if (document.GoForward() && shown) shown();
    }, forward->GetId());
    const auto enable = [&document, back, forward] {
        back->Enable(document.History().CanGoBack());
        forward->Enable(document.History().CanGoForward());
    };
    // Sets the first state now, as the subscription acts only on later changes.
    enable();
    return document.Subscribe([enable](DocumentChange change) {
        if (change != DocumentChange::Loads) enable();
    });
}

}  // namespace quillot
