// View > Room State: the room view, the room information and the plane
// window follow the chosen state, on a cartridge with state tables.

#include <gtest/gtest.h>

#include "model/RoomStates.h"
#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"
#include "tests/support/StatesCartridge.h"
#include "tests/support/TwoAreaCartridge.h"
#include "tests/support/gui/ViewPictures.h"

namespace quillot::gui {
namespace {

std::string InfoText(EditingPanel* panel) { return std::string(Controls(panel).infoText->GetValue().utf8_str()); }

TEST(RoomState, ViewMenuShowsTheRoomInEachState) {
    const Bytes image = test::BuildTwoAreaCartridge(test::StatesDescription(Ages));
    MainWindow* frame = StartProgram({"quillot", WriteScratchFile("states.gbc", image)});
    ASSERT_NE(frame, nullptr);
    EditingPanel* panel = PanelOf(frame);
    ASSERT_TRUE(DocumentOf(panel).HasImage());
    // Room 2 of group 0: polluted tiles, single tile changes and a chest.
    PressKey(Controls(panel).mapView, WXK_RIGHT);
    PressKey(Controls(panel).mapView, WXK_RIGHT);
    ASSERT_EQ(DocumentOf(panel).Current().x, 2);
    const wxImage decoded = Shown(Controls(panel).mapView);
    EXPECT_EQ(InfoText(panel).find("State:"), std::string::npos);

    const struct {
        const char* item;
        RoomState state;
        const char* line;
    } cases[] = {
        {"After the Room's Changes", RoomState::Changed, "State: after the room's changes\n"},
        {"As First Seen", RoomState::FirstSeen, "State: as first seen\n"},
        {"As Decoded", RoomState::Decoded, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const int item = MenuId(frame, "View", c.item);
        ASSERT_NE(item, wxNOT_FOUND);
        ASSERT_TRUE(ChooseMenu(frame, item));
        EXPECT_EQ(DocumentOf(panel).RoomStateChoice(), c.state);
        GameData oracle;
        oracle.Attach(DocumentOf(panel).Image());
        oracle.SetRoomState(c.state);
        oracle.SelectRoom({0, 2, 0});
        EXPECT_TRUE(SameImage(Shown(Controls(panel).mapView), test::MapPicture(oracle)));
        EXPECT_EQ(SameImage(Shown(Controls(panel).mapView), decoded), c.state == RoomState::Decoded);
        const std::string info = InfoText(panel);
        if (c.line == nullptr) {
            EXPECT_EQ(info.find("State:"), std::string::npos);
            continue;
        }
        EXPECT_NE(info.find(c.line), std::string::npos) << info;
        for (const TileChange& change : oracle.RoomChanges().changes)
            EXPECT_NE(info.find("(" + change.condition + ")"), std::string::npos) << info;
        EXPECT_NE(info.find("Changes by story (code)"), std::string::npos) << info;
    }
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
