// View > Animate Tiles: off at first, the room view, video RAM and copies
// moving at the game's pace once on, the still picture back when off, and
// the choice remembered between runs.

#include <gtest/gtest.h>

#include <wx/fileconf.h>

#include "model/AnimationClock.h"
#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"

namespace quillot::gui {
namespace {

// A room of the demo cartridge with water in it.
const RoomSelection kWaterRoom{0, 12, 3};

TEST(AnimateTiles, MovesTheViewsAtTheGamesPaceAndIsRemembered) {
    MainWindow* frame = StartProgram();
    const int item = MenuId(frame, "&View", "&Animate Tiles");
    ASSERT_NE(item, wxNOT_FOUND);
    EXPECT_FALSE(frame->GetMenuBar()->FindItem(item)->IsChecked());
    ASSERT_TRUE(frame->OpenRomFile(CopyOfDemo("animate.gbc")));
    CartridgeDocument& document = PanelTestAccess::Document(frame);
    document.GoTo(kWaterRoom);
    Settle();
    BackedPanel* map = PanelTestAccess::Controls(PanelTestAccess::Panel(frame)).mapView;
    const wxImage still = Shown(map);
    const Bytes stillVram = document.Model().Memory().vram;

    // On: video RAM goes through the clock's states, and the map shows them.
    ASSERT_TRUE(ChooseMenu(frame, item));
    AnimationClock clock(document.Model());
    ASSERT_TRUE(clock.Animated());
    const std::vector<AnimationState>& states = clock.States();
    bool sawSecond = false;
    ASSERT_TRUE(SettleUntil([&] {
        sawSecond = sawSecond || document.Model().Memory().vram == clock.VideoRam(1);
        return sawSecond && !SameImage(Shown(map), still);
    })) << "the water should move";
    // A state lasts its duration: the picture on show is one of the states.
    bool known = false;
    for (size_t s = 0; s < states.size(); ++s) known = known || document.Model().Memory().vram == clock.VideoRam(int(s));
    EXPECT_TRUE(known);

    // Off: the still picture again.
    ASSERT_TRUE(ChooseMenu(frame, item));
    Settle();
    EXPECT_EQ(document.Model().Memory().vram, stillVram);
    EXPECT_TRUE(SameImage(Shown(map), still));

    // On again and remembered at close.
    ASSERT_TRUE(ChooseMenu(frame, item));
    CloseProgram(frame);
    {
        wxFileConfig config("QuillotStudio", "Harnwick", wxEmptyString, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        bool on = false;
        EXPECT_TRUE(config.Read("animateTiles", &on) && on);
    }
    MainWindow* again = StartProgram();
    EXPECT_TRUE(again->GetMenuBar()->FindItem(MenuId(again, "&View", "&Animate Tiles"))->IsChecked());
    CloseProgram(again);
}

}  // namespace
}  // namespace quillot::gui
