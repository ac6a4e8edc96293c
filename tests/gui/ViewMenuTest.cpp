// The View menu shows and hides the five columns of the editing panel.

#include <gtest/gtest.h>

#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"

namespace quillot::gui {
namespace {

TEST(ViewMenu, ItemsHideAndShowTheirColumns) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    EditingPanel* panel = PanelOf(frame);
    const struct {
        const char* label;
        wxWindow* column;
    } items[] = {{"Show &Area Class", Controls(panel).areaClassColumn},
                 {"Show &VRAM and Palette", Controls(panel).vramPaletteColumn},
                 {"Show &Tileset", Controls(panel).tilesetColumn},
                 {"Show &Map", Controls(panel).mapColumn},
                 {"Show Mi&nimap", Controls(panel).minimapColumn}};

    // The tileset column: hidden, the map column moves into its place and the
    // frame keeps its size.
    const wxSize frameSize = frame->GetSize();
    const int tilesetX = Controls(panel).tilesetColumn->GetPosition().x;
    const int id = MenuId(frame, "&View", "Show &Tileset");
    ASSERT_NE(id, wxNOT_FOUND);
    EXPECT_TRUE(ChooseMenu(frame, id));
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(id));
    EXPECT_FALSE(Controls(panel).tilesetColumn->IsShown());
    EXPECT_EQ(Controls(panel).mapColumn->GetPosition().x, tilesetX);
    EXPECT_EQ(frame->GetSize(), frameSize);
    EXPECT_TRUE(ChooseMenu(frame, id));
    EXPECT_TRUE(Controls(panel).tilesetColumn->IsShown());
    EXPECT_GT(Controls(panel).mapColumn->GetPosition().x, tilesetX);

    // All five off leaves an empty panel; all on restores them in order.
    for (const auto& item : items) {
        SCOPED_TRACE(item.label);
        const int itemId = MenuId(frame, "&View", item.label);
        ASSERT_NE(itemId, wxNOT_FOUND);
        EXPECT_TRUE(ChooseMenu(frame, itemId));
        EXPECT_FALSE(item.column->IsShown());
    }
    for (const auto& item : items) EXPECT_TRUE(ChooseMenu(frame, MenuId(frame, "&View", item.label)));
    int lastX = -1;
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_TRUE(items[i].column->IsShown());
        EXPECT_GT(items[i].column->GetPosition().x, lastX);
        lastX = items[i].column->GetPosition().x;
    }
    EXPECT_TRUE(Controls(panel).areaClassColumn->IsShown());
    EXPECT_LT(Controls(panel).areaClassColumn->GetPosition().y, Controls(panel).mapColumn->GetPosition().y);
    CloseProgram(frame);
}

TEST(ViewMenu, AreaClassItemAlsoShrinksTheFrame) {
    MainWindow* frame = StartProgram();
    const wxSize before = frame->GetSize();
    const int id = MenuId(frame, "&View", "Show &Area Class");
    EXPECT_TRUE(ChooseMenu(frame, id));
    EXPECT_FALSE(Controls(frame).areaClassColumn->IsShown());
    const wxSize shrunk = frame->GetSize();
    // The columns below may need the whole width; the row's height goes.
    EXPECT_LE(shrunk.x, before.x);
    EXPECT_LT(shrunk.y, before.y);
    EXPECT_EQ(frame->GetClientSize(), frame->GetMinClientSize());
    EXPECT_TRUE(ChooseMenu(frame, id));
    EXPECT_TRUE(Controls(frame).areaClassColumn->IsShown());
    // Checking it again gives the smallest window that holds the row: the
    // row is not cut.
    EXPECT_GT(frame->GetSize().y, shrunk.y);
    EXPECT_EQ(frame->GetClientSize(), frame->GetMinClientSize());
    EXPECT_GE(Controls(frame).areaClassColumn->GetSize().y, Controls(frame).areaClassColumn->GetBestSize().y);
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
