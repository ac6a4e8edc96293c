#include "views/StillScrollBars.h"

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

namespace quillot {

void KeepScrollBarsStill(wxWindow* scrolled) {
#ifdef __WXGTK3__
    // The toolkit's widget of a window with scroll bars is their scrolled window.
    GtkWidget* widget = scrolled->GetHandle();
    if (widget && GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
#else
    (void)scrolled;
#endif
}

}  // namespace quillot
