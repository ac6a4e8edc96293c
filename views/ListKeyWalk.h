#pragma once
// A field that keeps the keyboard while the arrow and Page keys move the
// selection of the list under it (Go > Place, Tools > Objects).

#include <optional>

#include <wx/listctrl.h>

namespace quillot {

// Down, Up, Page Down and Page Up.
bool WalksList(int keyCode);
// The row the key moves the list's selection to, kept inside the list;
// none for any other key (the field takes it) or an empty list.
std::optional<long> RowAfterKey(const wxListView& list, int keyCode);

}  // namespace quillot
