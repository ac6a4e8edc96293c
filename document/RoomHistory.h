#pragma once
// Go > Back and Forward: the rooms shown, in the order they were shown. A
// run of arrow steps is one entry (the room the run ended on), so Back
// returns to where a jump (a warp, Go > Room, a minimap click, another
// plane) left from. Showing the same place again (another season, the add-2
// rule) updates its entry. Knows no toolkit and no document: the document
// records into it and shows what Back and Forward hand out.

#include <cstddef>
#include <optional>
#include <vector>

#include "model/GameData.h"

namespace quillot {

// One room shown: a place on a plane, or a room shown alone (with the place
// on a plane where the next step starts).
struct ShownRoom {
    RoomSelection room;
    bool alone = false;
    int aloneGroup = 0;
    int aloneRoom = 0;
};

// Whether two entries name the same place (the season and add-2 rule aside).
bool SamePlace(const ShownRoom& a, const ShownRoom& b);

class RoomHistory {
public:
    enum class Way { Jump, Step };
    // The most entries kept; the oldest go first.
    static constexpr size_t kMostEntries = 500;

    void Clear();
    void Record(const ShownRoom& shown, Way way);
    bool CanGoBack() const { return at_ > 0; }
    bool CanGoForward() const { return at_ + 1 < entries_.size(); }
    // The entry before (after) the one shown, which becomes the one shown;
    // none at either end.
    std::optional<ShownRoom> Back();
    std::optional<ShownRoom> Forward();
    size_t Size() const { return entries_.size(); }

private:
    std::vector<ShownRoom> entries_;
    size_t at_ = 0;
    bool inRun_ = false;  // the entry shown was reached by a step
};

}  // namespace quillot
