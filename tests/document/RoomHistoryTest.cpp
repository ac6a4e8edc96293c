// Go > Back and Forward: the history of rooms shown, on its own and as the
// document records into it.

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "document/CartridgeDocument.h"
#include "document/RoomHistory.h"
#include "document/RoomTarget.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/support/PlaneEntry.h"
#include "tests/support/TempFolder.h"
#include "tools/demo/DemoCartridge.h"

namespace quillot {
namespace {

using Way = RoomHistory::Way;

ShownRoom At(int plane, int x, int y) {
    ShownRoom shown;
    shown.room.plane = plane;
    shown.room.x = x;
    shown.room.y = y;
    return shown;
}

// "p:x,y" of an entry, for readable failures.
std::string Words(const std::optional<ShownRoom>& shown) {
    if (!shown) return "none";
    if (shown->alone) return "alone " + std::to_string(shown->aloneGroup) + ":" + std::to_string(shown->aloneRoom);
    return std::to_string(shown->room.plane) + ":" + std::to_string(shown->room.x) + "," +
           std::to_string(shown->room.y);
}

TEST(RoomHistory, BackAndForwardWalkTheJumpsAndAStepRunIsOneEntry) {
    RoomHistory history;
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_EQ(Words(history.Back()), "none");
    history.Record(At(0, 0, 0), Way::Jump);
    history.Record(At(0, 5, 5), Way::Jump);   // a warp
    history.Record(At(0, 6, 5), Way::Step);   // a run of three arrow steps
    history.Record(At(0, 7, 5), Way::Step);
    history.Record(At(0, 7, 6), Way::Step);
    history.Record(At(3, 1, 1), Way::Jump);   // another plane
    EXPECT_EQ(history.Size(), 4u);
    EXPECT_EQ(Words(history.Back()), "0:7,6");  // where the run ended
    EXPECT_EQ(Words(history.Back()), "0:5,5");
    EXPECT_EQ(Words(history.Back()), "0:0,0");
    EXPECT_EQ(Words(history.Back()), "none");
    EXPECT_EQ(Words(history.Forward()), "0:5,5");
    EXPECT_TRUE(history.CanGoForward());
    // A step after going back is a new run: the rooms ahead go.
    history.Record(At(0, 5, 6), Way::Step);
    EXPECT_FALSE(history.CanGoForward());
    history.Record(At(0, 5, 7), Way::Step);
    EXPECT_EQ(history.Size(), 3u);
    EXPECT_EQ(Words(history.Back()), "0:5,5");
    EXPECT_EQ(Words(history.Forward()), "0:5,7");
    EXPECT_EQ(Words(history.Forward()), "none");
}

TEST(RoomHistory, TheSamePlaceAgainUpdatesItsEntry) {
    RoomHistory history;
    history.Record(At(1, 2, 3), Way::Jump);
    ShownRoom winter = At(1, 2, 3);
    winter.room.season = 3;
    history.Record(winter, Way::Jump);  // another season, same place
    ShownRoom alone;
    alone.alone = true;
    alone.aloneGroup = 5;
    alone.aloneRoom = 0x20;
    alone.room = winter.room;  // a room alone keeps where the next step starts
    history.Record(alone, Way::Jump);
    EXPECT_EQ(history.Size(), 2u);
    const std::optional<ShownRoom> back = history.Back();
    EXPECT_EQ(Words(back), "1:2,3");
    ASSERT_TRUE(back && back->room.season);
    EXPECT_EQ(*back->room.season, 3);
    EXPECT_EQ(Words(history.Forward()), "alone 5:32");
}

TEST(RoomHistory, KeepsTheNewestEntriesOnly) {
    RoomHistory history;
    for (size_t i = 0; i < RoomHistory::kMostEntries + 10; ++i)
        history.Record(At(0, int(i % 16), int(i / 16)), Way::Jump);
    EXPECT_EQ(history.Size(), RoomHistory::kMostEntries);
    size_t backs = 0;
    while (history.Back()) ++backs;
    EXPECT_EQ(backs, RoomHistory::kMostEntries - 1);
}

class DocumentHistory : public ::testing::Test {
protected:
    void SetUp() override {
        const cart::BuildResult built = cart::BuildCartridge(demo::MakeDemoDescription());
        ASSERT_TRUE(built.Ok()) << built.error;
        const std::string path = folder.File("demo.gbc");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(built.image.data()), std::streamsize(built.image.size()));
        ASSERT_TRUE(document.Open(path));
    }
    std::string Shown() const {
        if (const auto& alone = document.Alone())
            return "alone " + std::to_string(alone->group) + ":" + std::to_string(alone->room);
        const RoomSelection& room = document.Current();
        return std::to_string(room.plane) + ":" + std::to_string(room.x) + "," + std::to_string(room.y);
    }
    test::TempFolder folder;
    CartridgeDocument document;
};

TEST_F(DocumentHistory, EveryWayOfShowingARoomCanBeWalkedBack) {
    RoomSelection step = document.Next();
    for (int i = 0; i < 3; ++i) {
        ++step.x;
        document.StepTo(step);
    }
    document.GoToRoomAt(4, 4);  // a minimap click
    const std::string beforePlane = Shown();
    document.GoToPlane(2);
    const std::string onPlane = Shown();
    ShowRoom(document, {0, 0x22});  // Go > Room or a warp
    const std::string atRoom = Shown();
    EXPECT_NE(atRoom, onPlane);
    // The model loads what it showed: Back shows the same pictures again.
    const int roomBefore = document.Model().Loaded().roomIndex;
    ASSERT_TRUE(document.GoBack());
    EXPECT_EQ(Shown(), onPlane);
    ASSERT_TRUE(document.GoBack());
    EXPECT_EQ(Shown(), beforePlane);
    ASSERT_TRUE(document.GoBack());
    EXPECT_EQ(Shown(), "0:3,0");
    ASSERT_TRUE(document.GoBack());
    EXPECT_EQ(Shown(), "0:0,0");
    EXPECT_FALSE(document.GoBack());
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(document.GoForward());
    EXPECT_EQ(Shown(), atRoom);
    EXPECT_EQ(document.Model().Loaded().roomIndex, roomBefore);
    EXPECT_FALSE(document.GoForward());
    // Opening a cartridge starts afresh.
    ASSERT_TRUE(document.Open(folder.File("demo.gbc")));
    EXPECT_FALSE(document.History().CanGoBack());
}

TEST_F(DocumentHistory, ARoomShownAloneComesBackAlone) {
    document.GoToRoomAt(2, 1);
    document.ShowAlone(7, 0xF0);
    ASSERT_TRUE(document.GoBack());
    EXPECT_EQ(Shown(), "0:2,1");
    ASSERT_TRUE(document.GoForward());
    EXPECT_EQ(Shown(), "alone 7:240");
    // Where the next step starts is kept with it.
    EXPECT_EQ(document.Current().x, 2);
    EXPECT_EQ(document.Current().y, 1);
}

// A plane change keeps the grid position where the new plane has a room
// with a layout there, else it lands on the new plane's first such room.
TEST_F(DocumentHistory, AnotherPlaneLandsOnARoomWithALayout) {
    const GameData& model = document.Model();
    int kept = 0, moved = 0;
    for (int plane = 0; plane < model.PlaneCount(); ++plane) {
        SCOPED_TRACE(plane);
        const RoomSelection from{0, 12, 9};
        document.GoTo(from);
        const RoomSelection entry = document.EntryOf(plane);
        EXPECT_EQ(entry.plane, plane);
        const std::pair<int, int> expected = test::PlaneEntryOf(document.Image(), from, plane);
        EXPECT_EQ(std::make_pair(entry.x, entry.y), expected);
        ++(expected == std::make_pair(12, 9) ? kept : moved);
    }
    // The demo cartridge has planes of both kinds.
    EXPECT_GT(kept, 0);
    EXPECT_GT(moved, 0);
}

}  // namespace
}  // namespace quillot
