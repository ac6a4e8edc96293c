/*
 * Keeps the rooms shown in a list with at_ as the place in it: Record writes at that place or adds
 * after it, while Back and Forward only move it. inRun_ is true only while at_ is the last entry,
 * so overwriting during a run never leaves stale entries ahead.
 */
#include "document/RoomHistory.h"

namespace quillot {

bool SamePlace(const ShownRoom& a, const ShownRoom& b) {
    if (a.alone != b.alone) return false;
    if (a.alone) return a.aloneGroup == b.aloneGroup && a.aloneRoom == b.aloneRoom;
    return a.room.plane == b.room.plane && a.room.x == b.room.x && a.room.y == b.room.y;
}

void RoomHistory::Clear() {
    entries_.clear();
    at_ = 0;
    inRun_ = false;
}

void RoomHistory::Record(const ShownRoom& shown, Way way) {
    if (!entries_.empty() && SamePlace(entries_[at_], shown)) {
        entries_[at_] = shown;
        return;
    }
    // The first step after a jump adds an entry, later ones overwrite it: jump to J, then steps A,
    // B, C leave J and C.
    const bool continuesRun = way == Way::Step && inRun_;
    inRun_ = way == Way::Step;
    if (continuesRun) {
        entries_[at_] = shown;
        return;
    }
    // A new place drops the entries Back had gone past.
    if (!entries_.empty()) entries_.resize(at_ + 1);
    entries_.push_back(shown);
    // Erasing moves the others down one, so at_ is taken from the size afterwards.
    if (entries_.size() > kMostEntries) entries_.erase(entries_.begin());
    at_ = entries_.size() - 1;
}

std::optional<ShownRoom> RoomHistory::Back() {
    if (!CanGoBack()) return std::nullopt;
    // Without this a step from here would overwrite the entry just returned to.
    inRun_ = false;
    return entries_[--at_];
}

std::optional<ShownRoom> RoomHistory::Forward() {
    if (!CanGoForward()) return std::nullopt;
    inRun_ = false;
    return entries_[++at_];
}

}  // namespace quillot
