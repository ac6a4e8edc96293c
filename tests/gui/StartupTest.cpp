// Start-up: the window, its menus and their states, the panel's designed
// size, and a screenshot of the program on the demo cartridge.

#include <filesystem>

#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/stockitem.h>

#include <wx/app.h>

#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"

namespace quillot::gui {
namespace {

struct ItemCase {
    const char* menu;
    const char* label;  // as built, mnemonic and accelerator included
    int id;             // 0: handed out by the toolkit
    wxItemKind kind;
    bool enabled;
    const char* help;
};

const ItemCase kItems[] = {
    {"&File", "&Open...\tCtrl+O", wxID_OPEN, wxITEM_NORMAL, true, ""},
    {"&File", "Open &Recent", 0, wxITEM_NORMAL, true, ""},
    {"&File", "E&xit\tCtrl+Q", wxID_EXIT, wxITEM_NORMAL, true, "Exit the application"},
    {"&Edit", "&Copy Room Picture\tCtrl+C", 0, wxITEM_NORMAL, true, ""},
    {"&View", "Show &Area Class", 0, wxITEM_CHECK, true, ""},
    {"&View", "Show &VRAM and Palette", 0, wxITEM_CHECK, true, ""},
    {"&View", "Show &Tileset", 0, wxITEM_CHECK, true, ""},
    {"&View", "Show &Map", 0, wxITEM_CHECK, true, ""},
    {"&View", "Show Mi&nimap", 0, wxITEM_CHECK, true, ""},
    {"&View", "&Plane Map\tCtrl+M", 0, wxITEM_NORMAL, true, ""},
    {"&View", "Room &Contents", 0, wxITEM_CHECK, true, ""},
    {"&View", "&Animate Tiles", 0, wxITEM_CHECK, true, ""},
    {"&Go", "&Room...\tCtrl+G", 0, wxITEM_NORMAL, true, ""},
    {"&Go", "&Place...\tCtrl+P", 0, wxITEM_NORMAL, true, ""},
    {"&Tools", "&Screen Viewer...", 1000, wxITEM_NORMAL, true, ""},
    {"&Tools", "&Objects...", 0, wxITEM_NORMAL, true, "Every object id with its sprites, bytes and rooms"},
    {"&Export to .PNG", "This &Tileset...", 0, wxITEM_NORMAL, true, ""},
    {"&Export to .PNG", "&All Tilesets...", 0, wxITEM_NORMAL, true, ""},
    {"&Export to .PNG", "This &Map...", 0, wxITEM_NORMAL, true, ""},
    {"&Export to .PNG", "This &Plane...", 0, wxITEM_NORMAL, true, ""},
    {"&Export to .PNG", "A&ll Planes...", 0, wxITEM_NORMAL, true, ""},
    {"&Export to .PNG", "All &Minimaps...", 0, wxITEM_NORMAL, true, ""},
    {"&Help", "&About", wxID_ABOUT, wxITEM_NORMAL, true, ""},
};

TEST(Startup, EmptyWindowWithMenusAsBuilt) {
    MainWindow* frame = StartProgram();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Quillot");
    EXPECT_FALSE(frame->Document().HasImage());
    EXPECT_TRUE(Controls(frame).infoText->GetValue().empty());
    EXPECT_FALSE(Controls(frame).mapView->Bitmap().IsOk());

    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 7u);
    const char* titles[] = {"&File", "&Edit", "&View", "&Go", "&Tools", "&Export to .PNG", "&Help"};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);

    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(c.label);
        wxMenu* menu = bar->GetMenu(bar->FindMenu(c.menu));
        ASSERT_NE(menu, nullptr);
        wxMenuItem* found = nullptr;
        for (wxMenuItem* item : menu->GetMenuItems())
            if (item->GetItemLabel() == c.label) found = item;
        ASSERT_NE(found, nullptr);
        if (c.id != 0) {
            EXPECT_EQ(found->GetId(), c.id);
        }
        EXPECT_EQ(found->GetKind(), c.kind);
        EXPECT_EQ(found->IsEnabled(), c.enabled);
        // wxWidgets 3.2 gives stock ids (Open) its own help
        // texts and cannot clear them; every other item has just its own.
        if (!wxIsStockID(found->GetId()) || c.id == wxID_EXIT) {
            EXPECT_EQ(found->GetHelp(), c.help);
        }
        // Every column is shown at first; the rooms' contents and the
        // tile animation are not.
        if (c.kind == wxITEM_CHECK) {
            EXPECT_EQ(found->IsChecked(),
                      std::string(c.label) != "Room &Contents" && std::string(c.label) != "&Animate Tiles");
        }
        const bool hasIcon = c.id == wxID_OPEN || c.id == wxID_EXIT;
        EXPECT_EQ(found->GetBitmap().IsOk(), hasIcon);
        if (hasIcon) {
            EXPECT_EQ(found->GetBitmap().GetWidth(), 16);
            EXPECT_EQ(found->GetBitmap().GetHeight(), 15);
        }
    }
    // The File menu holds only what works: Open, Open Recent and, after a
    // separator, Exit. Another separator follows "All Tilesets...".
    EXPECT_EQ(bar->GetMenu(0)->GetMenuItemCount(), 4u);
    EXPECT_TRUE(bar->GetMenu(0)->FindItemByPosition(2)->IsSeparator());
    EXPECT_TRUE(bar->GetMenu(5)->FindItemByPosition(2)->IsSeparator());

    wxMenuItem* recent = bar->GetMenu(0)->FindItemByPosition(1);
    ASSERT_TRUE(recent->IsSubMenu());
    EXPECT_EQ(recent->GetSubMenu()->GetMenuItemCount(), 0u);  // first start

    ASSERT_NE(frame->GetStatusBar(), nullptr);
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 1);
    EXPECT_TRUE(frame->GetStatusBar()->HasFlag(wxSTB_SIZEGRIP));
    EXPECT_TRUE(frame->GetIcons().GetIcon(wxSize(48, 48)).IsOk());
    EXPECT_EQ(frame->GetIcons().GetIconCount(), 3u);

    CloseProgram(frame);
}

TEST(Startup, MenuHelpTextGoesToTheStatusBar) {
    MainWindow* frame = StartProgram();
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, wxID_EXIT);
    highlight.SetEventObject(frame);
    frame->ProcessWindowEvent(highlight);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), "Exit the application");
    CloseProgram(frame);
}

TEST(Startup, PanelFillsTheClientAreaAtItsDesignedSize) {
    MainWindow* frame = StartProgram();
    const wxSize panelSize = PanelOf(frame)->GetSize();
    // At least the designed 1018 x 482; wider where the toolkit's controls need it.
    EXPECT_GE(panelSize.x, 1018);
    EXPECT_GE(panelSize.y, 482);
    EXPECT_EQ(frame->GetClientSize(), panelSize);
    // Every column lies inside the panel: nothing is cut off.
    for (wxWindow* column : {Controls(frame).areaClassColumn, Controls(frame).vramPaletteColumn,
                             Controls(frame).tilesetColumn, Controls(frame).mapColumn,
                             Controls(frame).minimapColumn}) {
        EXPECT_LE(column->GetRect().GetRight(), panelSize.x);
        EXPECT_LE(column->GetRect().GetBottom(), panelSize.y);
    }
    EXPECT_EQ(Controls(frame).planeChoice->GetCount(), 40u);  // the Ages list before any load
    EXPECT_EQ(Controls(frame).planeChoice->GetSelection(), wxNOT_FOUND);
    CloseProgram(frame);
}

TEST(Startup, ExitClosesTheProgram) {
    MainWindow* frame = StartProgram();
    EXPECT_TRUE(ChooseMenu(frame, wxID_EXIT));
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(wxTopLevelWindows.empty());
}

TEST(Startup, ScreenshotOnTheDemoCartridge) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    ASSERT_TRUE(frame->Document().HasImage());
    frame->Raise();
    Settle();
    const wxImage shot = ScreenOf(frame);
    ASSERT_TRUE(shot.IsOk());
    // The map on screen is the map the panel drew.
    const wxImage map = Shown(Controls(frame).mapView);
    const wxImage mapOnScreen = ScreenOf(Controls(frame).mapView);
    // GTK's sunken frame rounds the view's corners off: a few pixels differ.
    // The two outermost rows and columns carry the focus mark (the map has
    // the focus).
    const wxRect inside(2, 2, 252, 172);
    EXPECT_LT(DifferingPixels(map.GetSubImage(inside), mapOnScreen.GetSubImage(inside)), 64);
    const char* out = std::getenv("QUILLOT_SCREENSHOT");
    if (out) {
        EXPECT_TRUE(shot.SaveFile(out, wxBITMAP_TYPE_PNG));
    }
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui

namespace quillot::gui {
namespace {

// Accelerators typed on the keyboard, through the X server.
TEST(Startup, AcceleratorsOpenAndQuitButNeverSave) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    EXPECT_TRUE(FocusOn(Controls(frame).mapView));
    wxUIActionSimulator user;
    {
        DialogAnswerer dialogs(wxID_CANCEL);
        // No Save command: nothing opens. The keys arrive in order, so a
        // dialog from Ctrl+S would be seen before the one Ctrl+O opens.
        user.Char('S', wxMOD_CONTROL);
        user.Char('O', wxMOD_CONTROL);
        SettleUntil([&] { return !dialogs.seen.empty(); });
        Settle();
        ASSERT_EQ(dialogs.seen.size(), 1u);
        EXPECT_EQ(dialogs.seen[0].title, "Select a file");
    }
    EXPECT_TRUE(FocusOn(Controls(frame).mapView));
    user.Char('Q', wxMOD_CONTROL);
    SettleUntil([&] { return wxTopLevelWindows.empty(); });
    EXPECT_TRUE(wxTopLevelWindows.empty());
    EXPECT_TRUE(std::filesystem::exists(SettingsFile()));  // closed the normal way
}

}  // namespace
}  // namespace quillot::gui
