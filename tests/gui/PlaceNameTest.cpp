// The room information names the place the game names: its first line for
// a named room (with the other names of a special map cell), nothing more
// for a room the cartridge does not name. The status bars of the main
// window and the plane window name the place under the mouse and the text
// of a sign there.

#include <gtest/gtest.h>

#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"
#include "tests/support/NamedCartridge.h"

namespace quillot::gui {
namespace {

// A Seasons cartridge (its overworld names rooms by group) with names for
// the cells of rooms (0,0) and (0,1), the latter a keep standing or ruined.
std::string NamedCartridge() {
    cart::CartridgeDescription desc;
    desc.game = Seasons;
    desc.roomAreas[0] = Bytes(256, 1);
    desc.areas[1] = cart::AreaDesc{};
    desc.layoutGroups[0].small = true;
    cart::TextsDesc texts;
    std::vector<cart::TextDesc>& places = texts.groups[0x03];
    places.resize(0x10, cart::TextDesc{});
    places[0x01] = {{cart::Chars("  Horon"), cart::LineBreak(), cart::Chars(" Village ")}};
    places[0x0B] = {{cart::Chars("Ruined Keep")}};
    places[0x0C] = {{cart::Chars("Moblin's Keep")}};
    texts.mapCells[0] = Bytes(256, 0x00);
    texts.mapCells[0][0x00] = 0x01;
    texts.mapCells[0][0x01] = 0x82;
    desc.texts = texts;
    const cart::BuildResult built = cart::BuildCartridge(desc);
    if (!built.Ok()) ADD_FAILURE() << built.error;
    return WriteScratchFile("named.gbc", built.image);
}

std::string Info(EditingPanel* panel) { return std::string(Controls(panel).infoText->GetValue().utf8_str()); }

TEST(PlaceName, TheRoomInformationNamesThePlace) {
    MainWindow* frame = StartProgram({"quillot", NamedCartridge()});
    ASSERT_NE(frame, nullptr);
    EditingPanel* panel = PanelOf(frame);
    ASSERT_EQ(DocumentOf(panel).Model().Game(), Seasons);
    EXPECT_EQ(Info(panel).substr(0, Info(panel).find('\n')), "Horon Village");
    EXPECT_NE(Info(panel).find("\nX=0, Y=0, "), std::string::npos) << Info(panel);
    PressKey(Controls(panel).mapView, WXK_RIGHT);
    EXPECT_EQ(Info(panel).substr(0, Info(panel).find('\n')), "Moblin's Keep (once the keep is destroyed: Ruined Keep)");
    PressKey(Controls(panel).mapView, WXK_RIGHT);
    EXPECT_EQ(Info(panel).rfind("X=2, Y=0, ", 0), 0u) << Info(panel);  // no name, the numbers first
    CloseProgram(frame);
}

std::string Status(wxFrame* frame) { return std::string(frame->GetStatusBar()->GetStatusText().utf8_str()); }

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

std::string NamedFile(GameId game) {
    const cart::BuildResult built = cart::BuildCartridge(test::NamedDescription(game));
    if (!built.Ok()) ADD_FAILURE() << built.error;
    return WriteScratchFile(game == Ages ? "named-ages.gbc" : "named-seasons.gbc", built.image);
}

using test::NamedPlaces;

// The mouse over the room view: the sign's text where a sign list has one,
// the room's name, then the metatile's numbers; room by room as the arrow
// keys walk them.
TEST(PlaceName, TheMainStatusBarNamesThePlaceAndTheSignUnderTheMouse) {
    for (GameId game : {Ages, Seasons}) {
        SCOPED_TRACE(game == Ages ? "Ages" : "Seasons");
        MainWindow* frame = StartProgram({"quillot", NamedFile(game)});
        ASSERT_NE(frame, nullptr);
        const NamedPlaces names = test::NamedPlacesOf(game);
        BackedPanelWithGrid* map = Controls(frame).mapView;
        auto hover = [&](int yx) {
            SendPictureMouse(map, wxEVT_MOTION, (yx & 15) * 16 + 7, (yx >> 4) * 16 + 9);
            return Status(frame);
        };
        const std::string at53 = "Metatile 0x00 at 5, 3  ";
        EXPECT_TRUE(StartsWith(hover(NamedPlaces::kSignYX), "Sign: " + names.sign + "  " + names.town + "  " + at53))
            << Status(frame);
        EXPECT_TRUE(StartsWith(hover(0x36), names.town + "  Metatile 0x00 at 6, 3  ")) << Status(frame);
        PressKey(map, WXK_RIGHT);  // room 1, the town's other room
        EXPECT_TRUE(StartsWith(hover(NamedPlaces::kSignYX), names.town + "  " + at53)) << Status(frame);
        PressKey(map, WXK_RIGHT);
        EXPECT_TRUE(StartsWith(hover(NamedPlaces::kSecondSignYX),
                               "Sign: " + names.secondSign + "  " + names.suburb + "  Metatile 0x00 at 2, 2  "))
            << Status(frame);
        PressKey(map, WXK_RIGHT);
        EXPECT_TRUE(StartsWith(hover(0x11), names.keep + "  Metatile")) << Status(frame);  // the first name only
        PressKey(map, WXK_RIGHT);
        EXPECT_TRUE(StartsWith(hover(0x11), "Metatile 0x00 at 1, 1  ")) << Status(frame);  // no name
        SendPictureMouse(map, wxEVT_LEAVE_WINDOW, -1, -1);
        EXPECT_EQ(Status(frame), "");
        CloseProgram(frame);
    }
}

// The plane window names the room under the mouse, each room its own, and
// the sign at the metatile.
TEST(PlaceName, ThePlaneWindowNamesThePlaceUnderTheMouse) {
    MainWindow* frame = StartProgram({"quillot", NamedFile(Seasons)});
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Plane Map")));
    PlaneWindow* window = frame->PlaneMap();
    ASSERT_NE(window, nullptr);
    window->Raise();
    Settle();
    const NamedPlaces names = test::NamedPlacesOf(Seasons);
    const struct {
        int plane, roomX, roomY, yx;
        std::string start;
    } cases[] = {
        {0, NamedPlaces::kTownRoom, 0, NamedPlaces::kSignYX, "Sign: " + names.sign + "  " + names.town + "  Room 0, 0 "},
        {0, NamedPlaces::kTownRoom, 0, 0x11, names.town + "  Room 0, 0 "},
        {0, NamedPlaces::kTownRoom + 1, 0, NamedPlaces::kSignYX, names.town + "  Room 1, 0 "},
        {0, NamedPlaces::kSuburbRoom, 0, 0x11, names.suburb + "  Room 2, 0 "},
        {0, NamedPlaces::kKeepRoom, 0, 0x11, names.keep + "  Room 3, 0 "},
        {0, NamedPlaces::kEntranceRoom & 15, NamedPlaces::kEntranceRoom >> 4, 0x11, names.entrance + "  Room 0, 1 "},
        {0, 4, 0, 0x11, "Room 4, 0 "},
        {names.dungeonPlane, 0, 0, 0x11, names.dungeon + "  Room 0, 0 (0x24) "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        if (Controls(frame).planeChoice->GetSelection() != c.plane) ChooseEntry(Controls(frame).planeChoice, c.plane);
        const PlaneSize size = frame->Document().Model().PlaneDimensions(c.plane);
        const wxPoint pixel(c.roomX * 16 * size.metatilesAcross + 16 * (c.yx & 15) + 5,
                            c.roomY * 16 * size.metatilesDown + 16 * (c.yx >> 4) + 6);
        window->View()->ShowArea(wxRect(pixel, wxSize(1, 1)));
        Settle();
        const wxPoint at = window->View()->WindowPointOf(pixel);
        SendMouse(window->View(), wxEVT_MOTION, at.x, at.y);
        EXPECT_TRUE(StartsWith(Status(window), c.start)) << Status(window);
    }
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
