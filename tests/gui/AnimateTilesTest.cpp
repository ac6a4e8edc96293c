// View > Animate Tiles: off at first, the room view, video RAM and copies
// moving at the game's pace once on, the still picture back when off, and
// the choice remembered between runs; each step paints only what changed,
// the minimap's room and the plane window move too.

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include <wx/fileconf.h>

#include "export/pictures/PictureAssembly.h"
#include "model/AnimationClock.h"
#include "views/PictureBitmaps.h"
#include "views/PlaneWindow.h"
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

TEST(AnimateTiles, StepsPaintOnlyWhatChangedAndEveryViewMoves) {
    MainWindow* frame = StartProgram();
    ASSERT_TRUE(frame->OpenRomFile(CopyOfDemo("animate-parts.gbc")));
    CartridgeDocument& document = PanelTestAccess::Document(frame);
    document.GoTo(kWaterRoom);
    // Off first, whatever an earlier run left in the store.
    const int animate = MenuId(frame, "&View", "&Animate Tiles");
    if (frame->GetMenuBar()->FindItem(animate)->IsChecked()) {
        ASSERT_TRUE(ChooseMenu(frame, animate));
    }
    Settle();
    EditingPanel* panel = PanelTestAccess::Panel(frame);
    const PanelControls views = PanelTestAccess::Controls(panel);
    const wxImage stillMinimap = Shown(views.minimapView);
    const RgbImage stillPlane = ComposePlane(document.Model(), kWaterRoom.plane);

    // What each step asks the room, tileset and video RAM views to paint.
    std::vector<std::pair<BackedPanel*, wxRect>> painted;
    for (BackedPanel* view : {views.mapView, views.tilesetView, views.vramView})
        view->Bind(wxEVT_PAINT, [&painted, view](wxPaintEvent& event) {
            painted.emplace_back(view, view->GetUpdateRegion().GetBox());
            event.Skip();
        });
    ASSERT_TRUE(ChooseMenu(frame, animate));
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Plane Map")));
    PlaneWindow* plane = frame->PlaneMap();
    ASSERT_NE(plane, nullptr);
    EXPECT_TRUE(plane->TilesAnimated());

    // Steps come; each paints a part of every view, never the whole.
    painted.clear();
    std::set<BackedPanel*> seen;
    ASSERT_TRUE(SettleUntil([&] {
        for (const auto& [view, box] : painted) seen.insert(view);
        return seen.size() == 3 && !SameImage(Shown(views.minimapView), stillMinimap);
    })) << "every view should move: " << seen.size() << " views painted, minimap "
        << (SameImage(Shown(views.minimapView), stillMinimap) ? "still" : "moved");
    const wxImage stillPlaneImage = ToImage(stillPlane);
    ASSERT_TRUE(SettleUntil([&] { return !SameImage(ToImage(plane->Picture()), stillPlaneImage); }))
        << "the plane window should move (" << (plane->TilesAnimated() ? "running" : "stopped") << ")";
    for (const auto& [view, box] : painted) {
        const wxSize whole = view->GetClientSize();
        EXPECT_LT(box.GetWidth() * box.GetHeight(), whole.GetWidth() * whole.GetHeight())
            << view->GetName() << ": " << box.GetWidth() << " x " << box.GetHeight();
    }

    // What the parts add up to is the whole picture of the moment.
    const wxImage map = Shown(views.mapView), tileset = Shown(views.tilesetView), vram = Shown(views.vramView);
    PanelTestAccess::RedrawWhole(panel);
    EXPECT_TRUE(SameImage(map, Shown(views.mapView)));
    EXPECT_TRUE(SameImage(tileset, Shown(views.tilesetView)));
    EXPECT_TRUE(SameImage(vram, Shown(views.vramView)));
    // The plane window shows, and copies, the picture of the moment.
    EXPECT_TRUE(SameImage(ToImage(plane->Picture()), plane->View()->Picture()));

    // Off: the plane window and the minimap are still again.
    ASSERT_TRUE(ChooseMenu(frame, animate));
    Settle();
    EXPECT_FALSE(plane->TilesAnimated());
    EXPECT_TRUE(SameImage(ToImage(plane->Picture()), ToImage(stillPlane)));
    EXPECT_TRUE(SameImage(Shown(views.minimapView), stillMinimap));
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
