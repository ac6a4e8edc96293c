// The room information names the place the game names: its first line for
// a named room (with the other names of a special map cell), nothing more
// for a room the cartridge does not name.

#include <gtest/gtest.h>

#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"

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

}  // namespace
}  // namespace quillot::gui
