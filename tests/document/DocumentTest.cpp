// The document the windows share: what it tells its listeners, when, and
// that a listener can come and go at any time.

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/CartridgeDocument.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/support/TempFolder.h"
#include "tools/demo/DemoCartridge.h"

namespace quillot {
namespace {

using Heard = std::vector<DocumentChange>;

// The files a test opens, in a folder of its own.
class Document : public ::testing::Test {
protected:
    std::string WriteFile(const std::string& name, const Bytes& bytes) const {
        const std::string path = folder.File(name);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::string DemoRom() const {
        const cart::BuildResult built = cart::BuildCartridge(demo::MakeDemoDescription());
        EXPECT_TRUE(built.Ok()) << built.error;
        return WriteFile("demo.gbc", built.image);
    }

    test::TempFolder folder;
};

CartridgeDocument::Subscription Record(CartridgeDocument& document, Heard& heard) {
    return document.Subscribe([&heard](DocumentChange change) { heard.push_back(change); });
}

TEST_F(Document, EachStepTellsTheListenersWhatChanged) {
    CartridgeDocument document;
    Heard heard;
    const auto subscription = Record(document, heard);

    ASSERT_TRUE(document.Open(DemoRom()));
    document.GoToRoomAt(1, 0);
    document.GoToPlane(2);
    document.OverrideSeason(1);
    document.SetAddTwoRule(true);
    document.LoadArea(3);
    document.LoadGraphics(1, 2, 3);
    document.LoadPalette(4);
    document.LoadTileset(5);
    using C = DocumentChange;
    EXPECT_EQ(heard, (Heard{C::Image, C::Room, C::Room, C::Room, C::Room, C::Loads, C::Loads,
                            C::Loads, C::Loads}));
    // The number loads reached the model.
    EXPECT_EQ(document.Model().Loaded().paletteId, 4);
    EXPECT_EQ(document.Model().Loaded().tilesetKey, 5);
}

TEST_F(Document, AFailedOpenChangesNothingAndTellsNoOne) {
    CartridgeDocument document;
    ASSERT_TRUE(document.Open(DemoRom()));
    document.GoToRoomAt(3, 2);
    const Bytes before = document.Image();
    Heard heard;
    const auto subscription = Record(document, heard);
    EXPECT_FALSE(document.Open(folder.File("no-such.gbc")));
    EXPECT_FALSE(document.Open(WriteFile("empty.gbc", {})));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(document.Image(), before);
    EXPECT_EQ(document.Current().x, 3);
    EXPECT_EQ(document.Current().y, 2);
}

// A new cartridge shows its first room without the add-2 rule; the next
// step follows the rule again.
TEST_F(Document, TheAddTwoRuleOutlivesAnOpen) {
    CartridgeDocument document;
    ASSERT_TRUE(document.Open(DemoRom()));
    document.SetAddTwoRule(true);
    EXPECT_TRUE(document.Current().addTwo);
    ASSERT_TRUE(document.Open(DemoRom()));
    EXPECT_FALSE(document.Current().addTwo);
    EXPECT_TRUE(document.AddTwoRule());
    document.GoToRoomAt(1, 0);
    EXPECT_TRUE(document.Current().addTwo);
}

TEST_F(Document, ListenersComeAndGoSafely) {
    Heard first, second;
    auto document = std::make_unique<CartridgeDocument>();
    auto keep = Record(*document, first);
    {
        const auto gone = Record(*document, second);
    }
    ASSERT_TRUE(document->Open(DemoRom()));
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(second.empty());

    // A listener that cancels a later one while being told: the later one
    // is not told any more.
    CartridgeDocument::Subscription later;
    auto canceller = document->Subscribe([&later](DocumentChange) {
        later = CartridgeDocument::Subscription();
    });
    later = Record(*document, second);
    document->GoToRoomAt(1, 1);
    EXPECT_TRUE(second.empty());

    // A subscription may outlive its document (a window closing late).
    document.reset();
    keep = CartridgeDocument::Subscription();
    EXPECT_EQ(first.size(), 2u);
}

}  // namespace
}  // namespace quillot
