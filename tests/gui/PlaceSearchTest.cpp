// Go > Place through the real windows, typed through the X server: Ctrl+P
// opens it, typing narrows the list as one types, the arrow keys move in
// the list from the field, Enter goes to the chosen room (on its plane, a
// dungeon's included), Esc closes and nothing moves.

#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"
#include "tests/support/NamedCartridge.h"
#include "views/PlaceSearchDialog.h"

namespace quillot::gui {
namespace {

using test::NamedPlaces;

std::string NamedFile(GameId game) {
    const cart::BuildResult built = cart::BuildCartridge(test::NamedDescription(game));
    if (!built.Ok()) ADD_FAILURE() << built.error;
    return WriteScratchFile("named.gbc", built.image);
}

std::string Text(const wxString& text) { return std::string(text.utf8_str()); }

// The names the dialog lists, in order.
std::vector<std::string> ListedNames(PlaceSearchDialog* dialog) {
    std::vector<std::string> names;
    for (long row = 0; row < dialog->resultsList->GetItemCount(); ++row)
        names.push_back(Text(dialog->resultsList->GetItemText(row, 0)));
    return names;
}

std::string SelectedName(PlaceSearchDialog* dialog) {
    const long row = dialog->resultsList->GetFirstSelected();
    return row < 0 ? std::string() : Text(dialog->resultsList->GetItemText(row, 0));
}

bool Key(int key, const std::function<bool()>& done, int modifiers = wxMOD_NONE) {
    wxUIActionSimulator user;
    user.Char(key, modifiers);
    return SettleUntil(done);
}

bool Type(const char* text, const std::function<bool()>& done) {
    wxUIActionSimulator user;
    user.Text(text);
    return SettleUntil(done);
}

class PlaceSearch : public testing::Test {
protected:
    void SetUp() override {
        frame = StartProgram({"quillot", NamedFile(Seasons)});
        ASSERT_NE(frame, nullptr);
        frame->Raise();
        ASSERT_TRUE(FocusOn(Controls(frame).mapView));
    }
    void TearDown() override { CloseProgram(frame); }

    // Opens Go > Place with Ctrl+P and runs `use` while it is shown;
    // whether it was shown.
    bool WithDialog(const std::function<void(PlaceSearchDialog*)>& use) {
        bool shown = false;
        DialogAnswerer answer(wxID_NONE, [&](wxDialog* dialog) {
            auto* search = dynamic_cast<PlaceSearchDialog*>(dialog);
            shown = search != nullptr;
            if (search) {
                EXPECT_EQ(Text(search->GetTitle()), "Go to Place");
                EXPECT_TRUE(FocusOn(search->searchText));
                use(search);
            }
            // A case that failed part-way leaves the dialog up: close it.
            if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
        });
        Key('P', [&] { return !answer.seen.empty(); }, wxMOD_CONTROL);
        Settle();
        return shown;
    }

    std::pair<int, int> Shown() const { return ShownRoom(frame->Document()); }

    MainWindow* frame = nullptr;
    NamedPlaces n = test::NamedPlacesOf(Seasons);
};

TEST_F(PlaceSearch, TypingNarrowsTheListAndEnterGoesToTheChosenRoom) {
    ASSERT_EQ(Shown(), std::make_pair(0, 0));
    bool closed = false;
    ASSERT_TRUE(WithDialog([&](PlaceSearchDialog* dialog) {
        // Nothing typed: everything, the places first, the first selected.
        EXPECT_GT(dialog->resultsList->GetItemCount(), 10);
        EXPECT_EQ(SelectedName(dialog), n.town);
        // The town's rooms (0:00 and 3:98, which shows its cell), then North Horon.
        EXPECT_TRUE(Type("horon", [&] { return dialog->resultsList->GetItemCount() == 3; }))
            << dialog->resultsList->GetItemCount();
        EXPECT_EQ(ListedNames(dialog), (std::vector<std::string>{n.town, n.town, n.entrance}));
        EXPECT_EQ(Text(dialog->countText->GetLabel()), "3 found");
        auto row = [&] { return dialog->resultsList->GetFirstSelected(); };
        EXPECT_EQ(row(), 0);
        // Down moves in the list while the field keeps the keyboard.
        EXPECT_TRUE(Key(WXK_DOWN, [&] { return row() == 1; }));
        EXPECT_EQ(wxWindow::FindFocus(), dialog->searchText);
        EXPECT_TRUE(Key(WXK_DOWN, [&] { return row() == 2; }));
        Key(WXK_DOWN, [] { return true; });
        Settle();
        EXPECT_EQ(row(), 2);  // the last stays
        EXPECT_TRUE(Key(WXK_UP, [&] { return row() == 1; }));
        EXPECT_TRUE(Key(WXK_PAGEDOWN, [&] { return row() == 2; }));
        EXPECT_EQ(SelectedName(dialog), n.entrance);
        closed = Key(WXK_RETURN, [&] { return !dialog->IsModal(); });
    }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(Shown(), std::make_pair(0, NamedPlaces::kEntranceRoom));
    EXPECT_EQ(frame->Document().Current().plane, 0);
    // The room information follows: the entrance's first name.
    EXPECT_EQ(Text(Controls(frame).infoText->GetValue()).rfind(n.entrance, 0), 0u);
}

TEST_F(PlaceSearch, FindsDungeonsSignsAndContentsInAnyCase) {
    const struct {
        const char* typed;
        std::string first;
        int group, room, plane;
    } cases[] = {
        {"OCTOROK", n.enemy, 0, NamedPlaces::kSuburbRoom, 0},
        {"gnarled 1f", n.dungeon, NamedPlaces::kDungeonGroup, NamedPlaces::kDungeonEntrance, n.dungeonPlane},
        {"West", n.sign, 0, NamedPlaces::kSignRoom, 0},
        {"rupees", n.chest, 0, NamedPlaces::kChestRoom, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(WithDialog([&](PlaceSearchDialog* dialog) {
            EXPECT_TRUE(Type(c.typed, [&] { return dialog->resultsList->GetItemCount() == 1; }))
                << dialog->resultsList->GetItemCount();
            EXPECT_EQ(SelectedName(dialog), c.first);
            EXPECT_TRUE(Key(WXK_RETURN, [&] { return !dialog->IsModal(); }));
        }));
        EXPECT_EQ(Shown(), std::make_pair(c.group, c.room));
        EXPECT_EQ(frame->Document().Current().plane, c.plane);
        // Back to the map for the next Ctrl+P.
        ASSERT_TRUE(FocusOn(Controls(frame).mapView));
    }
}

TEST_F(PlaceSearch, EscClosesAndEnterOnNothingStays) {
    bool closed = false;
    ASSERT_TRUE(WithDialog([&](PlaceSearchDialog* dialog) {
        EXPECT_TRUE(Type("zzz", [&] { return dialog->resultsList->GetItemCount() == 0; }));
        EXPECT_EQ(Text(dialog->countText->GetLabel()), "Nothing has these words");
        // Enter with nothing to go to keeps the dialog.
        Key(WXK_RETURN, [] { return true; });
        Settle();
        EXPECT_TRUE(dialog->IsModal());
        EXPECT_EQ(dialog->Chosen(), nullptr);
        closed = Key(WXK_ESCAPE, [&] { return !dialog->IsModal(); });
    }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(Shown(), std::make_pair(0, 0));
}

TEST(PlaceSearchWithoutCartridge, SaysWhatIsMissing) {
    MainWindow* frame = StartProgram();
    DialogAnswerer none(wxID_CANCEL);
    EXPECT_TRUE(ChooseMenu(frame, MenuId(frame, "Go", "Place...")));
    EXPECT_TRUE(none.seen.empty());
    EXPECT_EQ(Text(frame->GetStatusBar()->GetStatusText()), "Open a cartridge to find its places");
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
