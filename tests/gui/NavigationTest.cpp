// Moving from room to room: arrow keys, Page Up and Page Down, the plane
// list and minimap clicks, with the map, the red marker and the
// information text following.

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "document/RoomInfo.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"
#include "tests/support/PlaneEntry.h"
#include "tests/support/gui/ViewPictures.h"

#include <array>

namespace quillot::gui {
namespace {

class Navigation : public testing::Test {
protected:
    void SetUp() override {
        frame = StartProgram({"quillot", DemoRom()});
        ASSERT_NE(frame, nullptr);
        panel = PanelOf(frame);
        ASSERT_TRUE(DocumentOf(panel).HasImage());
        ASSERT_EQ(DocumentOf(panel).Model().Game(), Ages);
        oracle.Attach(DocumentOf(panel).Image());
    }
    void TearDown() override { CloseProgram(frame); }

    const CellMarker& Marker() const { return Controls(panel).minimapView->Marker(0); }

    // Everything the panel shows for the room the oracle selects.
    void ExpectShowing(int x, int y, int plane, bool addTwo = false, int season = -1) {
        SCOPED_TRACE(testing::Message() << "room " << x << "," << y << " plane " << plane);
        oracle.SelectRoom({plane, x & 15, y & 15, addTwo, SeasonOverrideFrom(season)});
        EXPECT_EQ(DocumentOf(panel).Current().x, x);
        EXPECT_EQ(DocumentOf(panel).Current().y, y);
        EXPECT_EQ(DocumentOf(panel).Current().plane, plane);
        EXPECT_TRUE(SameImage(Shown(Controls(panel).mapView), test::MapPicture(oracle)));
        EXPECT_TRUE(SameImage(Shown(Controls(panel).vramView), test::TileSheetPicture(oracle)));
        EXPECT_TRUE(SameImage(Shown(Controls(panel).tilesetView), test::MetatileSheetPicture(oracle)));
        EXPECT_TRUE(SameImage(Shown(Controls(panel).paletteView), test::PalettePicture(oracle)));
        // The numbers from the separate model; the text's format is pinned by
        // the literal cases of RoomInfoTest.
        const LoadedNumbers& n = oracle.Loaded();
        // The room group the room was loaded from: the add-2 rule ORs in 2.
        const RoomInfo expected{x, y, n.layoutGroup, n.roomIndex,
                                oracle.PlaneRoomGroup(plane) | (addTwo ? 2 : 0),
                                oracle.PlaneFloor(plane), n.flags1, n.flags2, Ages};
        EXPECT_EQ(std::string(Controls(panel).infoText->GetValue().utf8_str()), FormatRoomInfo(expected));
        EXPECT_EQ(Controls(panel).areaClassSpin->GetValue(), oracle.Loaded().areaKey & 0x7F);
        EXPECT_EQ(Controls(panel).primaryGfxSpin->GetValue(), oracle.Loaded().primaryGfx);
        EXPECT_EQ(Controls(panel).paletteSpin->GetValue(), oracle.Loaded().paletteId);
        EXPECT_EQ(Controls(panel).tilesetSpin->GetValue(), oracle.Loaded().tilesetKey);
        if (plane < 32) {
            EXPECT_TRUE(Marker().visible);
            EXPECT_EQ(Marker().column, (x & 15) & (oracle.PlaneGridWidth(plane) - 1));
            EXPECT_EQ(Marker().row, (y & 15) & (oracle.PlaneGridHeight(plane) - 1));
            EXPECT_EQ(Controls(panel).planeChoice->GetSelection(), plane);
            EXPECT_TRUE(SameImage(Shown(Controls(panel).minimapView),
                                  PanelTestAccess::MinimapBitmaps(panel)[plane].ConvertToImage()));
        }
    }

    MainWindow* frame = nullptr;
    EditingPanel* panel = nullptr;
    GameData oracle;
};

TEST_F(Navigation, LoadShowsTheFirstRoomWithARedMarker) {
    ExpectShowing(0, 0, 0);
    const CellMarker& m = Marker();
    EXPECT_EQ(m.thickness, 2);
    EXPECT_EQ(m.columns, 1);
    EXPECT_EQ(m.rows, 1);
    EXPECT_EQ(std::make_tuple(m.red, m.green, m.blue, m.alpha),
              std::make_tuple(255, 0, 0, 255));
    // On screen: a red frame two pixels wide, from one pixel outside room (0, 0)
    // of 10 x 8 minimap pixels; the first pixel is clipped by the window.
    frame->Raise();
    const wxImage screen = ScreenOf(Controls(panel).minimapView);
    // From the corner of the picture, which the view centres in its box.
    const wxPoint origin = Controls(panel).minimapView->Origin();
    auto isRed = [&](int x, int y) {
        x += origin.x;
        y += origin.y;
        return screen.GetRed(x, y) == 255 && screen.GetGreen(x, y) == 0 &&
               screen.GetBlue(x, y) == 0;
    };
    // (GTK's sunken frame rounds off the view's very corner pixel.)
    EXPECT_TRUE(isRed(0, 4));    // left bar: x = -1 and 0
    EXPECT_TRUE(isRed(4, 0));    // top bar
    EXPECT_TRUE(isRed(9, 5));    // right bar: x = 9 and 10
    EXPECT_TRUE(isRed(10, 5));
    EXPECT_TRUE(isRed(5, 7));    // bottom bar: y = 7 and 8
    EXPECT_TRUE(isRed(5, 8));
    EXPECT_FALSE(isRed(11, 5));
    EXPECT_FALSE(isRed(5, 9));
    EXPECT_FALSE(isRed(5, 4));   // inside the room
}

TEST_F(Navigation, ArrowKeysStepAndWrapAroundThePlane) {
    PressKey(Controls(panel).mapView, WXK_LEFT);
    ExpectShowing(-1, 0, 0);  // column 15 of the 16-wide grid, printed as X=-1
    EXPECT_EQ(Marker().column, 15);
    EXPECT_TRUE(Controls(panel).infoText->GetValue().StartsWith("X=-1, Y=0, "));
    PressKey(Controls(panel).mapView, WXK_RIGHT);
    ExpectShowing(0, 0, 0);
    PressKey(Controls(panel).mapView, WXK_DOWN);
    PressKey(Controls(panel).mapView, WXK_DOWN);
    PressKey(Controls(panel).mapView, WXK_RIGHT);
    ExpectShowing(1, 2, 0);
    PressKey(Controls(panel).mapView, WXK_UP);
    ExpectShowing(1, 1, 0);
    // Other keys do nothing.
    PressKey(Controls(panel).mapView, 'A');
    ExpectShowing(1, 1, 0);
}

TEST_F(Navigation, MinimapTakesTheArrowKeysToo) {
    PressKey(Controls(panel).minimapView, WXK_RIGHT);
    PressKey(Controls(panel).minimapView, WXK_DOWN);
    ExpectShowing(1, 1, 0);
}

TEST_F(Navigation, PageKeysChangeThePlane) {
    PressKey(Controls(panel).mapView, WXK_PAGEUP);  // nothing before plane 0
    ExpectShowing(0, 0, 0);
    PressKey(Controls(panel).mapView, WXK_PAGEDOWN);
    ExpectShowing(0, 0, 1);
    PressKey(Controls(panel).mapView, WXK_PAGEUP);
    ExpectShowing(0, 0, 0);

    // Past the last plane: the model gets the number, the minimap keeps its
    // picture, the marker hides and the list keeps its selection.
    ChooseEntry(Controls(panel).planeChoice, 39);
    const wxImage lastMinimap = Shown(Controls(panel).minimapView);
    PressKey(Controls(panel).mapView, WXK_PAGEDOWN);
    EXPECT_EQ(DocumentOf(panel).Current().plane, 40);
    EXPECT_FALSE(Marker().visible);
    EXPECT_EQ(Controls(panel).planeChoice->GetSelection(), 39);
    EXPECT_TRUE(SameImage(Shown(Controls(panel).minimapView), lastMinimap));
    PressKey(Controls(panel).mapView, WXK_PAGEUP);
    ExpectShowing(0, 0, 39);
}

// The plane list keeps the position where the new plane has a room with a
// layout there, else it goes to the plane's first such room.
TEST_F(Navigation, PlaneListKeepsThePositionWhereThePlaneHasARoom) {
    for (int i = 0; i < 12; ++i) PressKey(Controls(panel).mapView, WXK_RIGHT);
    for (int i = 0; i < 9; ++i) PressKey(Controls(panel).mapView, WXK_DOWN);
    const RoomSelection from = DocumentOf(panel).Current();
    const std::pair<int, int> entry = test::PlaneEntryOf(oracle.Image(), from, 4);
    ASSERT_NE(entry, std::make_pair(12, 9));  // a dungeon floor of 8 x 8 rooms
    ChooseEntry(Controls(panel).planeChoice, 4);
    ExpectShowing(entry.first, entry.second, 4);
    EXPECT_EQ(Marker().column, entry.first);
    EXPECT_EQ(Marker().row, entry.second);
    EXPECT_EQ(Controls(panel).minimapView->GridWidth(), 120);
    EXPECT_EQ(Controls(panel).minimapView->GridHeight(), 88);
    EXPECT_EQ(Controls(panel).mapView->GridWidth(), 256);  // large rooms: all 16 columns
    // Back on the overworld, a room of the floor's grid position is there.
    const std::pair<int, int> back = test::PlaneEntryOf(oracle.Image(), DocumentOf(panel).Current(), 0);
    EXPECT_EQ(back, entry);
    ChooseEntry(Controls(panel).planeChoice, 0);
    ExpectShowing(entry.first, entry.second, 0);
    EXPECT_EQ(Controls(panel).minimapView->GridWidth(), 160);
    EXPECT_EQ(Controls(panel).minimapView->GridHeight(), 128);
    EXPECT_EQ(Controls(panel).mapView->GridWidth(), 160);
}

TEST_F(Navigation, MinimapClickSelectsTheRoomUnderThePointer) {
    ClickPicture(Controls(panel).minimapView, 3 * 10 + 4, 2 * 8 + 3);
    ExpectShowing(3, 2, 0);
    // Right and middle clicks do nothing.
    SendPictureMouse(Controls(panel).minimapView, wxEVT_MOTION, 75, 45);
    SendPictureMouse(Controls(panel).minimapView, wxEVT_RIGHT_DOWN, 75, 45);
    SendPictureMouse(Controls(panel).minimapView, wxEVT_MIDDLE_DOWN, 75, 45);
    Settle();
    ExpectShowing(3, 2, 0);
    ClickPicture(Controls(panel).minimapView, 159, 127);
    ExpectShowing(15, 15, 0);

    // An 8 x 8 plane uses only 120 x 88 pixels: a click beyond does nothing.
    const std::pair<int, int> entry = test::PlaneEntryOf(oracle.Image(), DocumentOf(panel).Current(), 4);
    ChooseEntry(Controls(panel).planeChoice, 4);
    ClickPicture(Controls(panel).minimapView, 130, 20);
    ExpectShowing(entry.first, entry.second, 4);
    ClickPicture(Controls(panel).minimapView, 20, 95);
    ExpectShowing(entry.first, entry.second, 4);
    ClickPicture(Controls(panel).minimapView, 2 * 15 + 1, 3 * 11 + 1);
    ExpectShowing(2, 3, 4);
}

TEST_F(Navigation, HoverFrameFollowsThePointerInsideTheGrid) {
    BackedPanelWithGrid* map = Controls(panel).mapView;
    SendPictureMouse(map, wxEVT_MOTION, 159, 10);  // last column of a 10-wide room
    EXPECT_TRUE(map->HoverMarker().visible);
    EXPECT_EQ(map->HoverMarker().column, 9);
    SendPictureMouse(map, wxEVT_MOTION, 160, 10);  // past the grid
    EXPECT_FALSE(map->HoverMarker().visible);
    EXPECT_EQ(map->HoverCell().x, 10);
    SendPictureMouse(map, wxEVT_LEAVE_WINDOW, 10, 10);
    EXPECT_EQ(map->Mouse().x, -1);
    EXPECT_EQ(map->HoverCell().y, -1);
    EXPECT_FALSE(map->HoverMarker().visible);
}

TEST_F(Navigation, AddTwoAndSeasonOptionsReselectTheRoom) {
    ClickCheck(Controls(panel).addTwoCheck, true);
    EXPECT_TRUE(DocumentOf(panel).Current().addTwo);
    ExpectShowing(0, 0, 0, true);
    EXPECT_NE(Controls(panel).infoText->GetValue().Find("\nPlane=2 Floor=-1\n"), wxNOT_FOUND);
    PressKey(Controls(panel).mapView, WXK_RIGHT);
    ExpectShowing(1, 0, 0, true);
    ClickCheck(Controls(panel).addTwoCheck, false);
    ExpectShowing(1, 0, 0);

    ChangeSpin(Controls(panel).seasonSpin, 2);
    EXPECT_EQ(DocumentOf(panel).Current().season.value_or(-1), 2);
    ExpectShowing(1, 0, 0, false, 2);

    // A new load shows room (0, 0) without the options; the controls keep
    // their values.
    ClickCheck(Controls(panel).addTwoCheck, true);
    ASSERT_TRUE(frame->OpenRomFile(DemoRom()));
    Settle();
    ExpectShowing(0, 0, 0);  // the text names the room group loaded, without add-2
    EXPECT_EQ(Controls(panel).seasonSpin->GetValue(), 2);
    EXPECT_TRUE(Controls(panel).addTwoCheck->GetValue());
    PressKey(Controls(panel).mapView, WXK_RIGHT);
    ExpectShowing(1, 0, 0, true);
}

// With add-2 on, the information text names the room group the room was
// really loaded from: the plane's group with 2 ORed in, not the group of
// the plane two places down the list.
TEST_F(Navigation, AddTwoShowsTheRoomGroupLoaded) {
    const struct {
        int plane, roomGroup, floor;
    } cases[] = {{2, 2, -1}, {3, 3, -1}, {4, 6, 0}, {5, 6, 1}, {6, 6, 2}, {7, 6, 3}};
    ClickCheck(Controls(panel).addTwoCheck, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "plane " << c.plane);
        const std::pair<int, int> entry = test::PlaneEntryOf(oracle.Image(), DocumentOf(panel).Next(), c.plane);
        ChooseEntry(Controls(panel).planeChoice, c.plane);
        const std::string expected =
            "\nPlane=" + std::to_string(c.roomGroup) + " Floor=" + std::to_string(c.floor) + "\n";
        EXPECT_NE(std::string(Controls(panel).infoText->GetValue().utf8_str()).find(expected), std::string::npos)
            << Controls(panel).infoText->GetValue();
        ExpectShowing(entry.first, entry.second, c.plane, true);
    }
}

TEST_F(Navigation, NumberControlsLoadWhatTheyNameUntilTheNextStep) {
    PressKey(Controls(panel).mapView, WXK_RIGHT);
    ExpectShowing(1, 0, 0);
    const wxString info = Controls(panel).infoText->GetValue();

    // First VRAM number: tiles, metatiles and map redrawn with that set.
    const wxImage tilesBefore = Shown(Controls(panel).vramView);
    const wxImage sheetBefore = Shown(Controls(panel).tilesetView);
    const wxImage paletteBefore = Shown(Controls(panel).paletteView);
    const int primary = (oracle.Loaded().primaryGfx + 1) & 0xFF;
    ChangeSpin(Controls(panel).primaryGfxSpin, primary);
    EXPECT_FALSE(SameImage(Shown(Controls(panel).vramView), tilesBefore));
    EXPECT_EQ(DocumentOf(panel).Model().Loaded().areaKey, -1);
    oracle.LoadGraphics(primary, oracle.Loaded().secondaryGfx, oracle.Loaded().animationGfx);
    EXPECT_TRUE(SameImage(Shown(Controls(panel).vramView), test::TileSheetPicture(oracle)));
    EXPECT_TRUE(SameImage(Shown(Controls(panel).tilesetView), test::MetatileSheetPicture(oracle)));
    EXPECT_TRUE(SameImage(Shown(Controls(panel).mapView), test::MapPicture(oracle)));
    EXPECT_EQ(Controls(panel).infoText->GetValue(), info);  // the room did not change

    // Tileset number.
    const int tileset = (oracle.Loaded().tilesetKey + 1) & 0xFF;
    ChangeSpin(Controls(panel).tilesetSpin, tileset);
    oracle.LoadTileset(tileset);
    EXPECT_FALSE(SameImage(Shown(Controls(panel).tilesetView), sheetBefore));
    EXPECT_TRUE(SameImage(Shown(Controls(panel).tilesetView), test::MetatileSheetPicture(oracle)));
    EXPECT_TRUE(SameImage(Shown(Controls(panel).mapView), test::MapPicture(oracle)));

    // Palette number.
    const int palette = (oracle.Loaded().paletteId + 1) & 0xFF;
    ChangeSpin(Controls(panel).paletteSpin, palette);
    oracle.LoadPalette(palette);
    EXPECT_FALSE(SameImage(Shown(Controls(panel).paletteView), paletteBefore));
    EXPECT_TRUE(SameImage(Shown(Controls(panel).paletteView), test::PalettePicture(oracle)));
    EXPECT_TRUE(SameImage(Shown(Controls(panel).mapView), test::MapPicture(oracle)));

    // The next arrow step reloads the room's own area in full.
    PressKey(Controls(panel).mapView, WXK_LEFT);
    PressKey(Controls(panel).mapView, WXK_RIGHT);
    GameData fresh;
    fresh.Attach(DocumentOf(panel).Image());
    fresh.SelectRoom({0, 1, 0, false});
    EXPECT_TRUE(SameImage(Shown(Controls(panel).mapView), test::MapPicture(fresh)));
    EXPECT_TRUE(SameImage(Shown(Controls(panel).vramView), test::TileSheetPicture(fresh)));
    EXPECT_EQ(Controls(panel).primaryGfxSpin->GetValue(), fresh.Loaded().primaryGfx);
}

TEST_F(Navigation, AreaClassLoadsItsAreaAndMasksTheNumber) {
    const int area = (DocumentOf(panel).Model().Loaded().areaKey + 1) & 0x7F;
    const wxString info = Controls(panel).infoText->GetValue();
    ChangeSpin(Controls(panel).areaClassSpin, area + 128);
    EXPECT_EQ(DocumentOf(panel).Model().Loaded().areaKey, area + 128);
    oracle.SelectRoom({0, 0, 0, false});
    oracle.LoadArea(area, 0);  // the record of area AND 0x7F
    EXPECT_TRUE(SameImage(Shown(Controls(panel).tilesetView), test::MetatileSheetPicture(oracle)));
    EXPECT_TRUE(SameImage(Shown(Controls(panel).vramView), test::TileSheetPicture(oracle)));
    EXPECT_TRUE(SameImage(Shown(Controls(panel).mapView), test::MapPicture(oracle)));
    EXPECT_EQ(Controls(panel).paletteSpin->GetValue(), oracle.Loaded().paletteId);
    EXPECT_EQ(Controls(panel).tilesetSpin->GetValue(), oracle.Loaded().tilesetKey);
    EXPECT_EQ(Controls(panel).infoText->GetValue(), info);
}

TEST(NavigationWithoutImage, StepsStillUpdateTheText) {
    MainWindow* frame = StartProgram();
    EditingPanel* panel = PanelOf(frame);
    PressKey(Controls(panel).mapView, WXK_LEFT);
    EXPECT_EQ(DocumentOf(panel).Current().x, -1);
    EXPECT_TRUE(Controls(panel).infoText->GetValue().StartsWith(
        "X=-1, Y=0, MapPlane=-1, MapNumber=FFFFFFFF\n"));
    EXPECT_FALSE(Controls(panel).mapView->Bitmap().IsOk());
    // The number controls do nothing without a cartridge.
    ChangeSpin(Controls(panel).primaryGfxSpin, 3);
    EXPECT_FALSE(Controls(panel).vramView->Bitmap().IsOk());
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui

namespace quillot::gui {
namespace {

// The same click and key press through the X server, as a user makes them.
TEST_F(Navigation, RealPointerAndKeyboardThroughTheDisplay) {
    frame->Raise();
    Settle();
    wxUIActionSimulator user;
    const wxPoint cell = Controls(panel).minimapView->ClientToScreen(
        Controls(panel).minimapView->PanelPoint(wxPoint(5 * 10 + 5, 3 * 8 + 4)));
    user.MouseMove(cell);
    Settle();
    user.MouseClick();
    SettleUntil([&] { return DocumentOf(panel).Current().x == 5; });
    ExpectShowing(5, 3, 0);

    EXPECT_TRUE(FocusOn(Controls(panel).mapView));
    user.Char(WXK_RIGHT);
    SettleUntil([&] { return DocumentOf(panel).Current().x == 6; });
    ExpectShowing(6, 3, 0);
}

}  // namespace
}  // namespace quillot::gui

namespace quillot::gui {
namespace {

// The season control wraps: up from 3 gives -1 (no override) and down from
// -1 gives 3, each reselecting the room.
TEST_F(Navigation, SeasonControlWrapsAround) {
    ChangeSpin(Controls(panel).seasonSpin, 3);
    EXPECT_EQ(DocumentOf(panel).Current().season.value_or(-1), 3);
    EXPECT_TRUE(FocusOn(Controls(panel).seasonSpin));
    wxUIActionSimulator user;
    user.Char(WXK_UP);
    SettleUntil([&] { return DocumentOf(panel).Current().season.value_or(-1) == -1; });
    EXPECT_EQ(Controls(panel).seasonSpin->GetValue(), -1);
    EXPECT_EQ(DocumentOf(panel).Current().season.value_or(-1), -1);
    user.Char(WXK_DOWN);
    SettleUntil([&] { return DocumentOf(panel).Current().season.value_or(-1) == 3; });
    EXPECT_EQ(Controls(panel).seasonSpin->GetValue(), 3);
    EXPECT_EQ(DocumentOf(panel).Current().season.value_or(-1), 3);
}

// A Seasons cartridge whose overworld is all area 1, an area with a record
// per season: palette set 10 + season, so the palette number says which
// season was loaded.
std::string SeasonalCartridge() {
    cart::CartridgeDescription desc;
    desc.game = Seasons;
    desc.bankCount = 32;
    std::array<cart::AreaRecordDesc, 4> seasons{};
    for (int season = 0; season < 4; ++season) seasons[season].palette = uint8_t(10 + season);
    desc.areas[1].seasons = seasons;
    desc.roomAreas[0] = Bytes(256, 1);
    desc.layoutGroups[0].small = true;
    const cart::BuildResult built = cart::BuildCartridge(desc);
    if (!built.Ok()) ADD_FAILURE() << built.error;
    return WriteScratchFile("seasonal.gbc", built.image);
}

TEST(NavigationSeasons, TheOverrideChoosesTheSeasonLoaded) {
    MainWindow* frame = StartProgram({"quillot", SeasonalCartridge()});
    EditingPanel* panel = PanelOf(frame);
    ASSERT_EQ(DocumentOf(panel).Model().Game(), Seasons);
    const struct {
        int plane, override_, palette;
    } steps[] = {
        {0, -1, 10},  // spring, the plane's own
        {0, 2, 12},   // fall instead
        {0, 3, 13},
        {2, 3, 13},   // the fall plane, overridden to winter
        {2, -1, 12},  // the fall plane's own
        {1, 0, 10},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "plane " << step.plane << " override " << step.override_);
        ChooseEntry(Controls(panel).planeChoice, step.plane);
        ChangeSpin(Controls(panel).seasonSpin, step.override_);
        PressKey(Controls(panel).mapView, WXK_RIGHT);  // a step keeps the override
        EXPECT_EQ(Controls(panel).paletteSpin->GetValue(), step.palette);
        EXPECT_EQ(DocumentOf(panel).Model().Loaded().areaKey, 1 + 256 * (step.palette - 10));
    }
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
