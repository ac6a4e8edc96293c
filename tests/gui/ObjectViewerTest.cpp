// Tools > Objects through the real windows, keys typed and clicks made
// through the X server: the menu opens the viewer over the demo cartridge,
// the arrow keys walk the list from the field, typing narrows it by name or
// hex id, the picture shown is the object's first frame (against the
// sprites oracle of the demo's description, and on the screen), a room of
// the list goes there through Go's path (Back returns), Esc closes, and
// without a cartridge nothing opens.

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "document/ObjectPreview.h"
#include "document/RoomTarget.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/cartbuilder/SpritesOracle.h"
#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"
#include "tests/support/SpritesSample.h"
#include "tools/demo/DemoCartridge.h"
#include "views/ObjectViewer.h"

namespace quillot::gui {
namespace {

std::string Text(const wxString& text) { return std::string(text.utf8_str()); }

bool Key(int key, const std::function<bool()>& done) {
    wxUIActionSimulator user;
    user.Char(key);
    return SettleUntil(done);
}

bool Type(const char* text, const std::function<bool()>& done) {
    wxUIActionSimulator user;
    user.Text(text);
    return SettleUntil(done);
}

std::string PickedLabel(const ObjectViewer* viewer) {
    const ObjectEntry* e = viewer->Picked();
    return e ? ObjectLabel(*e) : std::string();
}

// The shown colour of every pixel of an enlarged preview: the oracle's
// opaque colour, or the checkerboard where it is transparent.
::testing::AssertionResult ShowsPicture(const wxImage& shown, const RgbImage& picture) {
    if (!shown.IsOk() || picture.Empty()) return ::testing::AssertionFailure() << "no picture";
    const int factor = shown.GetWidth() / picture.Width();
    if (factor < 1 || shown.GetWidth() != factor * picture.Width() || shown.GetHeight() != factor * picture.Height())
        return ::testing::AssertionFailure() << "shown " << shown.GetWidth() << "x" << shown.GetHeight() << " for "
                                             << picture.Width() << "x" << picture.Height();
    for (int y = 0; y < shown.GetHeight(); ++y)
        for (int x = 0; x < shown.GetWidth(); ++x) {
            const uint32_t p = picture.At(x / factor, y / factor);
            const bool light = ((x / kCheckerSquare) + (y / kCheckerSquare)) % 2 == 0;
            const uint32_t want = (p >> 24) ? (p & 0xFFFFFF) : light ? kCheckerLight : kCheckerDark;
            const uint32_t got = shown.GetRed(x, y) | shown.GetGreen(x, y) << 8 | shown.GetBlue(x, y) << 16;
            if (got != want)
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << ": " << std::hex << got
                                                     << " instead of " << want;
        }
    return ::testing::AssertionSuccess();
}

// Whether `part` appears, pixel for pixel, somewhere in `whole`.
bool Contains(const wxImage& whole, const wxImage& part) {
    if (!whole.IsOk() || !part.IsOk()) return false;
    for (int oy = 0; oy + part.GetHeight() <= whole.GetHeight(); ++oy)
        for (int ox = 0; ox + part.GetWidth() <= whole.GetWidth(); ++ox) {
            bool same = true;
            for (int y = 0; y < part.GetHeight() && same; ++y)
                same = std::equal(part.GetData() + 3 * y * part.GetWidth(),
                                  part.GetData() + 3 * (y + 1) * part.GetWidth(),
                                  whole.GetData() + 3 * ((oy + y) * whole.GetWidth() + ox));
            if (same) return true;
        }
    return false;
}

class ObjectViewerWindow : public testing::Test {
protected:
    void SetUp() override {
        frame = StartProgram({"quillot", DemoRom()});
        ASSERT_NE(frame, nullptr);
        frame->Raise();
        ASSERT_TRUE(FocusOn(Controls(frame).mapView));
        ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "Tools", "Objects...")));
        ASSERT_TRUE(SettleUntil([&] { return Viewer() != nullptr && Viewer()->IsShown(); }));
        viewer = Viewer();
        viewer->Raise();
        ASSERT_TRUE(FocusOn(viewer->searchText));
    }
    void TearDown() override { CloseProgram(frame); }

    ObjectViewer* Viewer() const {
        return dynamic_cast<ObjectViewer*>(wxWindow::FindWindowByName(ObjectViewer::kWindowName, frame));
    }
    // Types into the field until the list holds `rows` entries.
    bool Filter(const char* typed, long rows) {
        viewer->searchText->Clear();
        return Type(typed, [&] { return viewer->objectList->GetItemCount() == rows; });
    }

    MainWindow* frame = nullptr;
    ObjectViewer* viewer = nullptr;
    const cart::CartridgeDescription demo = demo::MakeDemoDescription();
};

TEST_F(ObjectViewerWindow, ListsEveryIdAndTheArrowKeysWalkItFromTheField) {
    EXPECT_EQ(Text(viewer->GetTitle()), "Objects");
    // The demo is an Ages image: 231 interactions, 128 enemies, 91 parts.
    EXPECT_EQ(viewer->objectList->GetItemCount(), 231 + 128 + 91);
    EXPECT_EQ(Text(viewer->countText->GetLabel()), "450 objects");
    EXPECT_EQ(Text(viewer->objectList->GetItemText(231 + 0x2D, 0)), "Enemy 2D");
    EXPECT_EQ(Text(viewer->objectList->GetItemText(231 + 0x2D, 1)), "Podoboo Tower");
    EXPECT_EQ(Text(viewer->objectList->GetItemText(231 + 0x2D, 2)), "yes");  // the demo draws it
    EXPECT_EQ(PickedLabel(viewer), "Interaction 00");
    EXPECT_TRUE(Key(WXK_DOWN, [&] { return PickedLabel(viewer) == "Interaction 01"; })) << PickedLabel(viewer);
    EXPECT_TRUE(Key(WXK_DOWN, [&] { return PickedLabel(viewer) == "Interaction 02"; })) << PickedLabel(viewer);
    EXPECT_EQ(wxWindow::FindFocus(), viewer->searchText);
    EXPECT_TRUE(Key(WXK_UP, [&] { return PickedLabel(viewer) == "Interaction 01"; })) << PickedLabel(viewer);
    EXPECT_EQ(viewer->objectList->GetFirstSelected(), 1);
    // Up from the first stays there.
    EXPECT_TRUE(Key(WXK_UP, [&] { return PickedLabel(viewer) == "Interaction 00"; }));
    Key(WXK_UP, [] { return true; });
    Settle();
    EXPECT_EQ(PickedLabel(viewer), "Interaction 00");
}

TEST_F(ObjectViewerWindow, TypingNarrowsTheListByNameOrHexId) {
    const struct {
        const char* typed;
        long rows;
        std::string first;
    } cases[] = {
        {"2D", 3, "Interaction 2D"},
        {"enemy 2d", 1, "Enemy 2D"},
        {"MOBLIN", 11, "Interaction 72"},
        {"tower podoboo", 1, "Enemy 2D"},
        {"nothing like it", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_TRUE(Filter(c.typed, c.rows)) << viewer->objectList->GetItemCount();
        EXPECT_TRUE(SettleUntil([&] { return PickedLabel(viewer) == c.first; })) << PickedLabel(viewer);
        if (c.rows > 0 && c.rows < 450) {
            EXPECT_EQ(Text(viewer->countText->GetLabel()), std::to_string(c.rows) + " of 450 objects");
        }
    }
    EXPECT_EQ(Text(viewer->countText->GetLabel()), "Nothing has this name or id");
    ASSERT_TRUE(Filter("moblin", 11));
    for (const ObjectEntry* e : viewer->Listed())
        EXPECT_NE(e->name.find("Moblin"), std::string::npos) << e->name;
}

TEST_F(ObjectViewerWindow, ThePictureIsTheObjectsFirstFrameInEverySubid) {
    ASSERT_TRUE(Filter("enemy 48", 1));
    ASSERT_TRUE(SettleUntil([&] { return PickedLabel(viewer) == "Enemy 48"; }));
    // Two subids, the second in the other palette.
    ASSERT_EQ(viewer->subidChoice->GetCount(), 2u);
    for (int subid : {0, 1}) {
        SCOPED_TRACE(subid);
        if (subid) ChooseEntry(viewer->subidChoice, subid);
        ASSERT_EQ(viewer->PickedSubid(), subid);
        const auto expected = cart::ExpectedObjectSprite(demo, cart::OracleKind::Enemy, 0x48, subid);
        ASSERT_TRUE(expected.has_value());
        EXPECT_TRUE(ShowsPicture(Shown(viewer->preview), expected->picture));
        // The model's picture is the oracle's too.
        EXPECT_EQ(viewer->PickedPicture()->pixels.Pixels(), expected->picture.Pixels());
        // The sprites and bytes are listed.
        const std::string details = Text(viewer->detailsText->GetValue());
        EXPECT_NE(details.find("  dy   dx  tiles"), std::string::npos) << details;
        EXPECT_NE(details.find("Frame 13:"), std::string::npos) << details;
        EXPECT_NE(details.find("Graphics header 02 3F:"), std::string::npos) << details;
        EXPECT_NE(Text(viewer->summaryText->GetLabel()).find("16 x 16 pixels at 8x"), std::string::npos);
    }
    // And the screen shows it.
    EXPECT_TRUE(Contains(ScreenByImport(viewer->preview), Shown(viewer->preview)));
    EXPECT_EQ(Shown(viewer->preview).GetWidth(), 128);
}

TEST_F(ObjectViewerWindow, SaysWhyAnObjectCannotBeDrawn) {
    // The demo's time portal spawner (interaction E1) has no sprites the tables give.
    ASSERT_TRUE(Filter("interaction e1", 1));
    ASSERT_TRUE(SettleUntil([&] { return PickedLabel(viewer) == "Interaction E1"; }));
    EXPECT_FALSE(cart::ExpectedObjectSprite(demo, cart::OracleKind::Interaction, 0xE1, 0).has_value());
    EXPECT_EQ(Text(viewer->objectList->GetItemText(0, 2)), "no");
    const std::string summary = Text(viewer->summaryText->GetLabel());
    EXPECT_NE(summary.find("Cannot be drawn: " + viewer->PickedFrame()->reason), std::string::npos) << summary;
    EXPECT_FALSE(viewer->PickedFrame()->reason.empty());
    EXPECT_FALSE(viewer->preview->Bitmap().IsOk());
    // It is in the past's room all the same.
    EXPECT_GE(viewer->roomsList->GetItemCount(), 1);
}

TEST_F(ObjectViewerWindow, AClickOnARoomGoesThereAndBackReturns) {
    ASSERT_EQ(ShownRoom(frame->Document()), std::make_pair(0, 0));
    ASSERT_TRUE(Filter("enemy 48", 1));
    ASSERT_TRUE(SettleUntil([&] { return PickedLabel(viewer) == "Enemy 48"; }));
    ChooseEntry(viewer->subidChoice, 1);  // the guards of the shared sub-list
    ASSERT_GE(viewer->roomsList->GetItemCount(), 1);
    const long row = viewer->roomsList->GetItemCount() - 1;
    const RoomAddress target = viewer->ListedRooms()[static_cast<size_t>(row)].room;
    EXPECT_EQ(Text(viewer->roomsList->GetItemText(row, 0)), RoomAddressText(target));
    ASSERT_NE(std::make_pair(target.group, target.room), std::make_pair(0, 0));
    wxRect rect;
    ASSERT_TRUE(viewer->roomsList->GetItemRect(row, rect));
    wxUIActionSimulator user;
    user.MouseMove(viewer->roomsList->ClientToScreen(rect.GetPosition() + wxPoint(20, rect.height / 2)));
    SettleUntil([] { return true; }, 1);
    user.MouseClick();
    EXPECT_TRUE(SettleUntil([&] {
        return ShownRoom(frame->Document()) == std::make_pair(target.group, target.room);
    })) << RoomAddressText(ShownRoomAddress(frame->Document()));
    // The viewer stays; Go > Back knows the room it came from.
    EXPECT_TRUE(viewer->IsShown());
    ASSERT_TRUE(frame->Document().History().CanGoBack());
    EXPECT_TRUE(ChooseMenu(frame, MenuId(frame, "Go", "Back")));
    EXPECT_TRUE(SettleUntil([&] { return ShownRoom(frame->Document()) == std::make_pair(0, 0); }));
}

TEST_F(ObjectViewerWindow, EscClosesItAndTheMenuOpensItAgain) {
    EXPECT_TRUE(Key(WXK_ESCAPE, [&] { return Viewer() == nullptr; }));
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "Tools", "Objects...")));
    EXPECT_TRUE(SettleUntil([&] { return Viewer() != nullptr && Viewer()->IsShown(); }));
    // A second command brings the same window forward.
    ObjectViewer* first = Viewer();
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "Tools", "Objects...")));
    Settle();
    EXPECT_EQ(Viewer(), first);
}

TEST_F(ObjectViewerWindow, AnotherCartridgeFillsTheListAgain) {
    ASSERT_TRUE(Filter("enemy 31", 1));
    const cart::BuildResult built = cart::BuildCartridge(test::SampleSpritesCartridge(Seasons));
    ASSERT_TRUE(built.Ok()) << built.error;
    ASSERT_TRUE(frame->OpenRomFile(WriteScratchFile("seasons.gbc", built.image)));
    // Seasons: 232 interactions, 128 enemies, 84 parts; the field's words still apply.
    EXPECT_TRUE(SettleUntil([&] { return viewer->objectList->GetItemCount() == 1; }));
    EXPECT_EQ(Text(viewer->countText->GetLabel()), "1 of 444 objects");
    EXPECT_EQ(PickedLabel(viewer), "Enemy 31");
    // The sample's enemy 31 has a sub-table of three records.
    EXPECT_EQ(viewer->subidChoice->GetCount(), 3u);
    const auto expected = cart::ExpectedObjectSprite(test::SampleSpritesCartridge(Seasons), cart::OracleKind::Enemy, 0x31, 0);
    ASSERT_TRUE(expected.has_value());
    EXPECT_TRUE(ShowsPicture(Shown(viewer->preview), expected->picture));
}

TEST(ObjectViewerWithoutCartridge, OpensNothingAndSaysWhy) {
    MainWindow* frame = StartProgram();
    EXPECT_TRUE(ChooseMenu(frame, MenuId(frame, "Tools", "Objects...")));
    Settle();
    EXPECT_EQ(wxWindow::FindWindowByName(ObjectViewer::kWindowName, frame), nullptr);
    EXPECT_EQ(Text(frame->GetStatusBar()->GetStatusText()), "Open a cartridge to see its objects");
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
