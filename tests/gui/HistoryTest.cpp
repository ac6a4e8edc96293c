// Go > Back and Forward in the real window: the keys a person presses
// (Alt+Left, Alt+Right through the X server), the rooms each way of
// moving leaves behind, the menu items enabled while there is somewhere to
// go; a plane change landing on a room with a layout; an empty room's
// contents list; the controls that say what they do.

#include <string>

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "model/RoomContents.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"

namespace quillot::gui {
namespace {

std::string Where(const CartridgeDocument& document) {
    const RoomSelection& room = document.Current();
    return std::to_string(room.plane) + ":" + std::to_string(room.x) + "," + std::to_string(room.y);
}

bool ItemEnabled(MainWindow* frame, const char* label) {
    const int id = MenuId(frame, "Go", label);
    return id != wxNOT_FOUND && frame->GetMenuBar()->IsEnabled(id);
}

TEST(History, AltLeftAndAltRightWalkTheRoomsShown) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    ASSERT_NE(frame, nullptr);
    const CartridgeDocument& document = frame->Document();
    EXPECT_FALSE(ItemEnabled(frame, "Back"));
    EXPECT_FALSE(ItemEnabled(frame, "Forward"));

    // A minimap click, a run of arrow steps, another plane from the list.
    ClickPicture(Controls(frame).minimapView, 2 * 10 + 5, 1 * 8 + 4);
    ASSERT_EQ(Where(document), "0:2,1");
    PressKey(Controls(frame).mapView, WXK_RIGHT);
    PressKey(Controls(frame).mapView, WXK_RIGHT);
    PressKey(Controls(frame).mapView, WXK_DOWN);
    ASSERT_EQ(Where(document), "0:4,2");
    ChooseEntry(Controls(frame).planeChoice, 1);
    const std::string onPlane = Where(document);
    ASSERT_EQ(onPlane.substr(0, 2), "1:");
    EXPECT_TRUE(ItemEnabled(frame, "Back"));

    frame->Raise();
    ASSERT_TRUE(FocusOn(Controls(frame).mapView));
    wxUIActionSimulator user;
    const auto press = [&](int key, const std::string& expected) {
        user.Char(key, wxMOD_ALT);
        EXPECT_TRUE(SettleUntil([&] { return Where(document) == expected; })) << Where(document);
    };
    press(WXK_LEFT, "0:4,2");  // the end of the run
    press(WXK_LEFT, "0:2,1");  // the minimap click
    press(WXK_LEFT, "0:0,0");  // the room the cartridge opened at
    EXPECT_FALSE(ItemEnabled(frame, "Back"));
    EXPECT_TRUE(ItemEnabled(frame, "Forward"));
    press(WXK_RIGHT, "0:2,1");
    press(WXK_RIGHT, "0:4,2");
    press(WXK_RIGHT, onPlane);
    EXPECT_FALSE(ItemEnabled(frame, "Forward"));
    // The pictures are the room's: Back shows what the step showed.
    const wxImage there = Shown(Controls(frame).mapView);
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "Go", "Back")));
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "Go", "Forward")));
    EXPECT_TRUE(SameImage(Shown(Controls(frame).mapView), there));
    // Alt with an arrow never steps: the map leaves it to the menu.
    EXPECT_EQ(Where(document), onPlane);
    CloseProgram(frame);
}

// An empty room says so in the contents list.
TEST(History, AnEmptyRoomsListSaysSo) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Room Contents")));
    const GameData& model = frame->Document().Model();
    // The first room of the first plane that holds nothing.
    int found = -1;
    for (int i = 0; i < 256 && found < 0; ++i) {
        const RoomSelection at{0, i % 16, i / 16};
        const ResolvedRoom place = model.ResolveRoom(at);
        if (ReadRoomContents(model, place.roomGroup, place.room & 0xFF).Empty()) found = i;
    }
    ASSERT_GE(found, 0) << "the demo cartridge has an empty room";
    PanelTestAccess::Document(frame).GoToRoomAt(found % 16, found / 16);
    Settle();
    ASSERT_EQ(Controls(frame).contentsLines->Lines().size(), 1u);
    EXPECT_EQ(Controls(frame).contentsLines->Lines().front(), "Nothing in this room");
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Room Contents")));
    CloseProgram(frame);
}

// The season override says its value in words; every control says what it
// does; the add-2 rule is the Ages cartridge's only.
TEST(History, ControlsSayWhatTheyDo) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    ASSERT_NE(frame, nullptr);
    const PanelControls c = Controls(frame);
    const struct {
        int value;
        const char* word;
    } words[] = {{-1, "none"}, {0, "spring"}, {1, "summer"}, {2, "autumn"}, {3, "winter"}};
    for (const auto& w : words) {
        ChangeSpin(c.seasonSpin, w.value);
        EXPECT_EQ(c.seasonWord->GetLabel(), w.word);
        EXPECT_EQ(c.seasonSpin->GetValue(), w.value);  // the number stays
        // Never cut: the label has room for its word.
        EXPECT_GE(c.seasonWord->GetSize().x, c.seasonWord->GetTextExtent(w.word).x) << w.word;
    }
    wxWindow* const controls[] = {c.areaClassSpin,    c.addTwoCheck,      c.seasonSpin,  c.paletteSpin,
                                  c.primaryGfxSpin,   c.secondaryGfxSpin, c.animationGfxSpin,
                                  c.tilesetSpin,      c.infoText,         c.planeChoice, c.contentsLines};
    for (wxWindow* control : controls) EXPECT_FALSE(control->GetToolTipText().empty()) << control->GetName();
    // The pictures name what is under the pointer in the status bar: no
    // tip covers them.
    for (wxWindow* view : {static_cast<wxWindow*>(c.mapView), static_cast<wxWindow*>(c.minimapView)})
        EXPECT_TRUE(view->GetToolTipText().empty());
    // The plane list's tip is the whole name of the plane shown.
    EXPECT_EQ(c.planeChoice->GetToolTipText(), c.planeChoice->GetStringSelection());
    EXPECT_TRUE(c.addTwoCheck->IsEnabled());

    // A Seasons cartridge has no second room group: the box is off and says why.
    cart::CartridgeDescription desc;
    desc.game = Seasons;
    desc.bankCount = 32;
    const cart::BuildResult built = cart::BuildCartridge(desc);
    ASSERT_TRUE(built.Ok()) << built.error;
    DialogAnswerer anyWarning(wxID_OK);
    ASSERT_TRUE(frame->OpenRomFile(wxString::FromUTF8(WriteScratchFile("seasons.gbc", built.image).c_str())));
    EXPECT_FALSE(c.addTwoCheck->IsEnabled());
    EXPECT_TRUE(c.addTwoCheck->GetToolTipText().Contains("not Ages")) << c.addTwoCheck->GetToolTipText();
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
