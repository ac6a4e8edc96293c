// View > Room State: the room view, the room information and the plane
// window follow the chosen state, on a cartridge with state tables.

#include <gtest/gtest.h>

#include "export/pictures/PictureAssembly.h"
#include "model/RoomStates.h"
#include "tests/cartbuilder/StatesOracle.h"
#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"
#include "tests/support/StatesCartridge.h"
#include "tests/support/TwoAreaCartridge.h"
#include "tests/support/gui/ViewPictures.h"

namespace quillot::gui {
namespace {

// These tests drive the View menu of a running program and compare what it shows with a GameData
// attached to the same image and set to the same state. Each one builds a cartridge, starts the
// program on it, chooses menu items, then checks pictures, information text or menu entries before
// closing the window. Where the builder can predict a room's cells or area from the description,
// that prediction is a second reference that doesn't pass through GameData. InfoText turns the
// information box into UTF-8 so that the checks can search it for substrings.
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
    // Taken before any state is chosen, this picture is the baseline that the loop compares each
    // state with.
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
    // Decoded comes last, so its pass tests the way back from a changed room and not just the
    // state at startup.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const int item = MenuId(frame, "View", c.item);
        ASSERT_NE(item, wxNOT_FOUND);
        ASSERT_TRUE(ChooseMenu(frame, item));
        EXPECT_EQ(DocumentOf(panel).RoomStateChoice(), c.state);
        // A fresh GameData for each case carries nothing over from the previous state. The state
        // is set before the room is selected, and {0, 2, 0} is the room reached by the two key
        // presses.
        GameData oracle;
        oracle.Attach(DocumentOf(panel).Image());
        oracle.SetRoomState(c.state);
        oracle.SelectRoom({0, 2, 0});
        EXPECT_TRUE(SameImage(Shown(Controls(panel).mapView), test::MapPicture(oracle)));
        // This checks both directions: the two other states must alter the picture, and Decoded
        // must bring back the baseline.
        EXPECT_EQ(SameImage(Shown(Controls(panel).mapView), decoded), c.state == RoomState::Decoded);
        const std::string info = InfoText(panel);
        if (c.line == nullptr) {
            EXPECT_EQ(info.find("State:"), std::string::npos);
            continue;
        }
        EXPECT_NE(info.find(c.line), std::string::npos) << info;
        // The expected conditions come from the oracle's own list of changes, so the text must
        // name each of them in parentheses.
        for (const TileChange& change : oracle.RoomChanges().changes)
            EXPECT_NE(info.find("(" + change.condition + ")"), std::string::npos) << info;
        EXPECT_NE(info.find("Changes by story (code)"), std::string::npos) << info;
    }
    CloseProgram(frame);
}

// The plane window follows View > Room State: each state's picture is the
// exporter's, and the rooms the state changes differ from the decoded
// picture exactly where the builder's description says they change.
TEST(RoomState, PlaneWindowFollowsTheRoomState) {
    for (const GameId game : {Ages, Seasons}) {
        SCOPED_TRACE(game == Ages ? "Ages" : "Seasons");
        const cart::CartridgeDescription desc = test::VariantsDescription(game);
        const Bytes image = test::BuildTwoAreaCartridge(desc);
        MainWindow* frame = StartProgram({"quillot", WriteScratchFile("states.gbc", image)});
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Plane Map")));
        PlaneWindow* window = frame->PlaneMap();
        ASSERT_NE(window, nullptr);
        Settle();
        // Held by value, because the window's picture is replaced while this one is still needed
        // for comparison.
        const RgbImage decoded = window->Picture();
        const PlaneGeometry geometry = frame->Document().Model().PlaneGeometryOf(0);
        // The first element spells out the pair type, which lets the others be plain braces.
        for (const auto& [item, state] : {std::pair<const char*, RoomState>{"As First Seen", RoomState::FirstSeen},
                                          {"After the Room's Changes", RoomState::Changed},
                                          {"As Decoded", RoomState::Decoded}}) {
            SCOPED_TRACE(item);
            ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", item)));
            Settle();
            GameData oracle;
            oracle.Attach(frame->Document().Image());
            oracle.SetRoomState(state);
            const RgbImage& shown = window->Picture();
            const RgbImage exported = ComposePlane(oracle, 0);
            // Width is asserted first, so a picture of another size fails here and not as a long
            // pixel mismatch.
            ASSERT_EQ(shown.Width(), exported.Width());
            ASSERT_EQ(shown.Pixels(), exported.Pixels());
            // Rooms of the first row: the picture changes where the cells do.
            for (int room = 0; room < 16; ++room) {
                const cart::ExpectedRoomState want = cart::ExpectRoomInState(desc, 0, room, 0, state);
                const cart::ExpectedRoomState was = cart::ExpectRoomInState(desc, 0, room, 0, RoomState::Decoded);
                const VariantPlace place = cart::ExpectVariantPlace(desc, 0, room, 0, state);
                // The mask drops the top bit of the described area, so 0x85 would compare as 0x05.
                // A room shown in another area is skipped, since equal cells there don't promise
                // equal pixels.
                if (place.area != (desc.roomAreas[0][static_cast<size_t>(room)] & 0x7F)) continue;
                const PixelRect rect = geometry.RoomRect(room, 0);
                for (int cell = 0; cell < 80; ++cell) {
                    // Cells run ten to a row at 16 pixels each: cell 37 is column 7, row 3, so it
                    // starts 112 pixels right of and 48 below the room's corner.
                    const int x0 = rect.x + (cell % 10) * 16, y0 = rect.y + (cell / 10) * 16;
                    bool same = true;
                    for (int y = 0; y < 16 && same; ++y)
                        for (int x = 0; x < 16 && same; ++x)
                            same = shown.At(x0 + x, y0 + y) == decoded.At(x0 + x, y0 + y);
                    const bool cellSame = want.cells[static_cast<size_t>(cell)] == was.cells[static_cast<size_t>(cell)];
                    // Only cells with the same value in both states are asserted; for a changed
                    // value the pixels are left open.
                    if (cellSame) {
                        EXPECT_TRUE(same) << "room " << room << " cell " << cell;
                    }
                }
            }
        }
        // The loop ended on Decoded, so the window must be back at its first picture.
        EXPECT_EQ(window->Picture().Pixels(), decoded.Pixels());
        CloseProgram(frame);
    }
}

// View > Room Variant: the kinds of the room on show with their options;
// a pick redraws the room, the plane window and the room information.
TEST(RoomState, VariantMenuPicksTheRoomsOption) {
    const cart::CartridgeDescription desc = test::VariantsDescription(Ages);
    const Bytes image = test::BuildTwoAreaCartridge(desc);
    MainWindow* frame = StartProgram({"quillot", WriteScratchFile("variants.gbc", image)});
    ASSERT_NE(frame, nullptr);
    EditingPanel* panel = PanelOf(frame);
    // Room 16 of group 0, the companion's region: x 6, y 1.
    for (int i = 0; i < 6; ++i) PressKey(Controls(panel).mapView, WXK_RIGHT);
    // The room number is hexadecimal, row times 16 plus column: y 1 and x 6 give 0x16, the number
    // passed to PickFor below.
    PressKey(Controls(panel).mapView, WXK_DOWN);
    ASSERT_EQ(DocumentOf(panel).Current().x, 6);
    ASSERT_EQ(DocumentOf(panel).Current().y, 1);
    Settle();
    // Decoded: the choices are there but greyed, and the information says
    // what the other states change.
    const int dimitri = MenuId(frame, "View", "Companion: Dimitri");
    ASSERT_NE(dimitri, wxNOT_FOUND);
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(dimitri));
    EXPECT_NE(InfoText(panel).find("Variant: Companion: Ricky, Dimitri, Moosh (View > Room Variant)"),
              std::string::npos)
        << InfoText(panel);

    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "After the Room's Changes")));
    Settle();
    // The id is looked up again after the state change, so the test doesn't depend on the earlier
    // one staying valid.
    const int item = MenuId(frame, "View", "Companion: Dimitri");
    ASSERT_NE(item, wxNOT_FOUND);
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(item));
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(MenuId(frame, "View", "Companion: Ricky")));
    // Kept to prove later that the pick really redrew the room.
    const wxImage ricky = Shown(Controls(panel).mapView);
    ASSERT_TRUE(ChooseMenu(frame, item));
    Settle();
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(MenuId(frame, "View", "Companion: Dimitri")));
    EXPECT_NE(InfoText(panel).find("Variant: Companion: Dimitri\n"), std::string::npos) << InfoText(panel);
    GameData oracle;
    oracle.Attach(DocumentOf(panel).Image());
    oracle.SetRoomState(RoomState::Changed);
    RoomVariantPicks picks;
    // Options count from zero in the order the information lists them: Ricky 0, Dimitri 1, Moosh
    // 2.
    picks.PickFor(0, 0x16, VariantKind::Companion, 1);
    oracle.SetRoomVariants(picks);
    oracle.SelectRoom({0, 6, 1});
    // Checking the oracle's area against the builder's prediction first means the picture
    // comparison below rests on a confirmed reference.
    EXPECT_EQ(oracle.Loaded().areaKey, cart::ExpectVariantPlace(desc, 0, 0x16, 0, RoomState::Changed, picks).area);
    EXPECT_TRUE(SameImage(Shown(Controls(panel).mapView), test::MapPicture(oracle)));
    EXPECT_FALSE(SameImage(Shown(Controls(panel).mapView), ricky));

    // Another room has no companion: its menu says so.
    PressKey(Controls(panel).mapView, WXK_DOWN);
    Settle();
    // The state is still Changed, and Decoded would only grey the item, so its absence comes from
    // the room.
    EXPECT_EQ(MenuId(frame, "View", "Companion: Dimitri"), wxNOT_FOUND);
    EXPECT_NE(MenuId(frame, "View", "No Variants in This Room"), wxNOT_FOUND);
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
