// The information text's format and the plane list.

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"
#include "model/GameConstants.h"
#include "views/RoomInfo.h"

namespace quillot {
namespace {

TEST(RoomInfo, FormatsNumbersAndTheFlagLegend) {
    const struct {
        RoomInfo info;
        const char* expected;
    } cases[] = {
        {{3, 5, 2, 0x53, 0, -1, 0x01, 0x89, Ages},
         "X=3, Y=5, MapPlane=2, MapNumber=53\nPlane=0 Floor=-1\nFlags1=01, Flags2=89\n"
         "Flags2:\n1: Update map coordinates\n0: Show Maku tree as location on map\n"
         "0: ??? It's a small cave\n1: This is a dungeon\n0: ??? No dungeon map\n"
         "0: Side view level\n0: Underwater\n1: This is in The Past\n"},
        {{-1, 0, 7, 0x0A, 4, 3, 0x40, 0x42, Seasons},
         "X=-1, Y=0, MapPlane=7, MapNumber=0A\nPlane=4 Floor=3\nFlags1=40, Flags2=42\n"
         "Flags2:\n0: Update map coordinates\n1: Show Maku tree as location on map\n"
         "0: ??? It's a small cave\n0: This is a dungeon\n0: ??? No dungeon map\n"
         "0: Side view level\n1: Underwater\n0: This is in Subrosia\n"},
        {{0, 0, -1, -1, 0, -1, -1, -1, Unknown},
         "X=0, Y=0, MapPlane=-1, MapNumber=FFFFFFFF\nPlane=0 Floor=-1\n"
         "Flags1=FFFFFFFF, Flags2=FFFFFFFF\n"
         "Flags2:\n1: Update map coordinates\n1: Show Maku tree as location on map\n"
         "1: ??? It's a small cave\n1: This is a dungeon\n1: ??? No dungeon map\n"
         "1: Side view level\n1: Underwater\n1: This is in Subrosia\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatRoomInfo(c.info), c.expected);
}

}  // namespace
}  // namespace quillot

namespace quillot::gui {
namespace {

// The plane list is rebuilt for the game of each cartridge opened; a
// cartridge of neither game leaves the list as it was, and the plane window
// names its plane from the same list.
TEST(PlaneList, FollowsTheGameOfEachCartridge) {
    MainWindow* frame = StartProgram();
    wxChoice* list = Controls(frame).planeChoice;
    EXPECT_EQ(list->GetCount(), 32u);  // Ages before any cartridge
    const auto header = [](const char* title, uint8_t fill) {
        std::vector<uint8_t> bytes(0x150, fill);
        std::copy(title, title + std::strlen(title), bytes.begin() + 0x134);
        return bytes;
    };
    DialogAnswerer warnings(wxID_OK);  // header-only images open with a warning
    ASSERT_TRUE(frame->OpenRomFile(WriteScratchFile("seasons.gbc", header("ZELDA DIN", 0))));
    EXPECT_EQ(list->GetCount(), 29u);
    EXPECT_EQ(list->GetString(0), "Overworld (Spring)");
    EXPECT_EQ(list->GetSelection(), 0);

    ASSERT_TRUE(frame->OpenRomFile(DemoRom()));
    EXPECT_EQ(list->GetCount(), 32u);
    EXPECT_EQ(list->GetString(31), "*Missing dungeons on plane 5");

    ASSERT_TRUE(frame->OpenRomFile(WriteScratchFile("other.gbc", header("OTHER GAME", 0))));
    ASSERT_EQ(frame->Document().Model().Game(), Unknown);
    EXPECT_EQ(list->GetCount(), 32u);
    EXPECT_EQ(list->GetString(0), "Overworld (Present)");
    EXPECT_EQ(frame->Document().PlaneName(0), "Overworld (Present)");
    EXPECT_EQ(frame->Document().PlaneName(32), "Plane 32");
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
