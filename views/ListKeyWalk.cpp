/*
 * Turns a navigation key into a target row for a list, reading the list's state without changing
 * it.
 */
#include "views/ListKeyWalk.h"

#include <algorithm>

namespace quillot {

bool WalksList(int keyCode) {
    return keyCode == WXK_DOWN || keyCode == WXK_UP || keyCode == WXK_PAGEDOWN || keyCode == WXK_PAGEUP;
}

std::optional<long> RowAfterKey(const wxListView& list, int keyCode) {
    const long count = list.GetItemCount();
    const long page = std::max(1, list.GetCountPerPage());
    // This is -1 with nothing selected, so Down gives row 0, and Up gives -2, which the clamp
    // raises to 0.
    const long at = list.GetFirstSelected();
    long to = at;
    switch (keyCode) {
        case WXK_DOWN: to = at + 1; break;
        case WXK_UP: to = at - 1; break;
        case WXK_PAGEDOWN: to = at + page; break;
        case WXK_PAGEUP: to = at - page; break;
        default: return std::nullopt;
    }
    if (count <= 0) return std::nullopt;
    return std::clamp(to, 0L, count - 1);
}

}  // namespace quillot
