// The plane list of the main window and the plane window's names.

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"
#include "model/GameConstants.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/support/NamedCartridge.h"

namespace quillot::gui {
namespace {

// The plane list is rebuilt for the game of each cartridge opened; a
// cartridge of neither game leaves the list as it was, and the plane window
// names its plane from the same list.
TEST(PlaneList, FollowsTheGameOfEachCartridge) {
    MainWindow* frame = StartProgram();
    wxChoice* list = Controls(frame).planeChoice;
    EXPECT_EQ(list->GetCount(), 40u);  // Ages before any cartridge
    const auto header = [](const char* title, uint8_t fill) {
        std::vector<uint8_t> bytes(0x150, fill);
        std::copy(title, title + std::strlen(title), bytes.begin() + 0x134);
        return bytes;
    };
    DialogAnswerer warnings(wxID_OK);  // header-only images open with a warning
    ASSERT_TRUE(frame->OpenRomFile(WriteScratchFile("seasons.gbc", header("ZELDA DIN", 0))));
    EXPECT_EQ(list->GetCount(), 38u);
    EXPECT_EQ(list->GetString(0), "Overworld (Spring)");
    EXPECT_EQ(list->GetSelection(), 0);

    ASSERT_TRUE(frame->OpenRomFile(DemoRom()));
    EXPECT_EQ(list->GetCount(), 40u);
    EXPECT_EQ(list->GetString(31), "*Missing dungeons on plane 5");

    ASSERT_TRUE(frame->OpenRomFile(WriteScratchFile("other.gbc", header("OTHER GAME", 0))));
    ASSERT_EQ(frame->Document().Model().Game(), Unknown);
    EXPECT_EQ(list->GetCount(), 40u);
    EXPECT_EQ(list->GetString(0), "Overworld (Present)");
    EXPECT_EQ(frame->Document().PlaneName(0), "Overworld (Present)");
    EXPECT_EQ(frame->Document().PlaneName(32), "Group 0: all rooms");
    EXPECT_EQ(frame->Document().PlaneName(40), "Plane 40");
    CloseProgram(frame);
}

// A cartridge with dungeon names: the plane of a dungeon's floor shows the
// dungeon's own name after its label, in the list and the plane window's
// title; the other planes keep their labels.
TEST(PlaneList, NamesDungeonPlanesByTheDungeonsOwnName) {
    const cart::BuildResult built = cart::BuildCartridge(test::NamedDescription(Seasons));
    ASSERT_TRUE(built.Ok()) << built.error;
    MainWindow* frame = StartProgram({"quillot", WriteScratchFile("named.gbc", built.image)});
    wxChoice* list = Controls(frame).planeChoice;
    const test::NamedPlaces names = test::NamedPlacesOf(Seasons);
    ASSERT_EQ(list->GetCount(), 38u);
    const std::string label = "Level 1 \u2014 " + names.dungeon;
    EXPECT_EQ(std::string(list->GetString(names.dungeonPlane).utf8_str()), label);
    for (unsigned p = 0; p < list->GetCount(); ++p) {
        if (int(p) == names.dungeonPlane) continue;
        EXPECT_EQ(std::string(list->GetString(p).utf8_str()), PlaneNames(Seasons)[p]);
    }
    ChooseEntry(list, names.dungeonPlane);
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Plane Map")));
    ASSERT_NE(frame->PlaneMap(), nullptr);
    EXPECT_EQ(std::string(frame->PlaneMap()->GetTitle().utf8_str()), "Plane Map - " + label);
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
