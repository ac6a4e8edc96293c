// The recent-files list in the per-user settings store: read at start,
// written at close, file1 to file9 at the store's root.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include <wx/app.h>

#include "tests/gui/GuiHarness.h"

namespace quillot::gui {
namespace {

namespace fs = std::filesystem;

// A cartridge per name: a copy of the demo.
std::string Cartridge(const std::string& name) { return CopyOfDemo(name); }

// Seeds the store before StartProgram reads it. The application name, vendor name and
// wxCONFIG_USE_LOCAL_FILE must match those in StoredFiles, or the two helpers would work on
// different files. Keys not named in `values` keep what the store already holds.
void WriteSettings(const std::vector<std::pair<std::string, std::string>>& values) {
    wxFileConfig config("QuillotStudio", "Harnwick", wxEmptyString, wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    for (const auto& [name, value] : values) config.Write(name, wxString::FromUTF8(value));
    config.Flush();
}

// Opens a fresh config object on every call, so it sees what is on disk and not what a running
// program still holds in memory. The result has nine elements, with file1 at index 0.
std::vector<std::string> StoredFiles() {
    wxFileConfig config("QuillotStudio", "Harnwick", wxEmptyString, wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    std::vector<std::string> files;
    for (int i = 1; i <= 9; ++i) {
        // Read leaves the variable alone when the key is absent, so "<missing>" tells a slot that
        // was never written from one written as an empty string.
        wxString value = "<missing>";
        config.Read(wxString::Format("file%d", i), &value);
        files.push_back(std::string(value.utf8_str()));
    }
    return files;
}

// The file history in its own order, index 0 being the file opened last. Paths come out as UTF-8
// so they compare equal to the strings the tests passed in.
std::vector<std::string> Listed(MainWindow* frame) {
    std::vector<std::string> files;
    for (size_t i = 0; i < frame->RecentFiles().GetCount(); ++i)
        files.push_back(std::string(frame->RecentFiles().GetHistoryFile(i).utf8_str()));
    return files;
}

// Relies on the menu layout: the recent files must be the submenu at position 1 of the first menu.
// Moving that entry breaks this helper and the label checks in LoadStopsAtTheFirstEmptySlot.
size_t RecentItems(MainWindow* frame) {
    return frame->GetMenuBar()->GetMenu(0)->FindItemByPosition(1)->GetSubMenu()->GetMenuItemCount();
}

TEST(Settings, StoreLivesInTheHomeFolderAndIsWrittenAtClose) {
    EXPECT_FALSE(fs::exists(SettingsFile()));
    MainWindow* frame = StartProgram();
    EXPECT_FALSE(fs::exists(SettingsFile()));  // read at start only
    const std::string a = Cartridge("a.gbc");
    ASSERT_TRUE(frame->OpenRomFile(a));
    EXPECT_FALSE(fs::exists(SettingsFile()));  // changes stay in memory until close
    CloseProgram(frame);
    ASSERT_TRUE(fs::exists(SettingsFile()));
    const std::vector<std::string> stored = StoredFiles();
    EXPECT_EQ(stored[0], a);
    // The eight unused slots must be written as empty strings; a slot left out would read as
    // "<missing>" and fail.
    for (int i = 1; i < 9; ++i) EXPECT_EQ(stored[i], "") << "file" << i + 1;
}

TEST(Settings, LoadStopsAtTheFirstEmptySlot) {
    // file5 sits behind the empty file4, so it must not be loaded even though it holds a path.
    WriteSettings({{"file1", "/x/one.gbc"}, {"file2", "/x/two.gbc"}, {"file3", "/y/three.gbc"},
                   {"file4", ""}, {"file5", "/x/five.gbc"}});
    MainWindow* frame = StartProgram();
    EXPECT_EQ(Listed(frame),
              (std::vector<std::string>{"/x/one.gbc", "/x/two.gbc", "/y/three.gbc"}));
    EXPECT_EQ(RecentItems(frame), 3u);
    wxMenu* recent = frame->GetMenuBar()->GetMenu(0)->FindItemByPosition(1)->GetSubMenu();
    // Numbered entries, named as the toolkit's file history names them.
    const char* names[] = {"one.gbc", "two.gbc", "/y/three.gbc"};
    // The toolkit drops the folder for files in the same folder as the first entry. two.gbc shares
    // /x with one.gbc and shows its bare name, while three.gbc lies in /y and keeps its full path.
    for (int i = 0; i < 3; ++i) {
        const wxString label = recent->FindItemByPosition(i)->GetItemLabelText();
        EXPECT_TRUE(label.StartsWith(wxString::Format("%d ", i + 1))) << label;
        EXPECT_TRUE(label.EndsWith(names[i])) << label;
        EXPECT_EQ(recent->FindItemByPosition(i)->GetId(), wxID_FILE1 + i);
    }
    CloseProgram(frame);
    // Closing rewrites all nine slots from the list in memory, so the path that stood in file5 is
    // gone too.
    EXPECT_EQ(StoredFiles(), (std::vector<std::string>{"/x/one.gbc", "/x/two.gbc",
                                                       "/y/three.gbc", "", "", "", "", "", ""}));
}

TEST(Settings, FourEntriesWriteFourPathsAndFiveEmptySlots) {
    MainWindow* frame = StartProgram();
    std::vector<std::string> opened;
    for (const char* name : {"1.gbc", "2.gbc", "3.gbc", "4.gbc"}) {
        // Inserted at the front because the list runs newest first: after four files it reads 4,
        // 3, 2, 1.
        opened.insert(opened.begin(), Cartridge(name));
        ASSERT_TRUE(frame->OpenRomFile(opened.front()));
    }
    CloseProgram(frame);
    std::vector<std::string> expected = opened;
    expected.resize(9, "");
    EXPECT_EQ(StoredFiles(), expected);

    // Read back by the next run.
    frame = StartProgram();
    // Loading must keep the stored order; adding the paths one by one from file1 on would turn it
    // round.
    EXPECT_EQ(Listed(frame), opened);
    CloseProgram(frame);
}

TEST(Settings, TenthFileDropsTheOldest) {
    MainWindow* frame = StartProgram();
    std::vector<std::string> newestFirst;
    for (int i = 0; i < 10; ++i) {
        newestFirst.insert(newestFirst.begin(), Cartridge("c" + std::to_string(i) + ".gbc"));
        ASSERT_TRUE(frame->OpenRomFile(newestFirst.front()));
    }
    newestFirst.pop_back();  // c0 was ninth when c9 came
    EXPECT_EQ(Listed(frame), newestFirst);
    EXPECT_EQ(RecentItems(frame), 9u);
    CloseProgram(frame);
    EXPECT_EQ(StoredFiles(), newestFirst);
}

TEST(Settings, SamePathInOtherLetterCaseMovesToTheTopOnce) {
    const std::string lower = Cartridge("game.gbc");
    const std::string upper = Cartridge("GAME.GBC");
    const std::string other = Cartridge("other.gbc");
    MainWindow* frame = StartProgram();
    ASSERT_TRUE(frame->OpenRomFile(lower));
    ASSERT_TRUE(frame->OpenRomFile(other));
    // The list is other, lower at this point. Opening the upper-case spelling removes the
    // lower-case entry and puts the new spelling on top, giving upper, other.
    ASSERT_TRUE(frame->OpenRomFile(upper));
    EXPECT_EQ(Listed(frame), (std::vector<std::string>{upper, other}));
    ASSERT_TRUE(frame->OpenRomFile(other));
    EXPECT_EQ(Listed(frame), (std::vector<std::string>{other, upper}));
    EXPECT_EQ(RecentItems(frame), 2u);
    CloseProgram(frame);
}

TEST(Settings, KilledProgramLeavesTheStoreAsItWas) {
    WriteSettings({{"file1", "/x/kept.gbc"}});
    MainWindow* frame = StartProgram();
    ASSERT_TRUE(frame->OpenRomFile(Cartridge("new.gbc")));
    // No close event: the window simply goes away.
    frame->Destroy();
    // Destroy only queues a top-level window for deletion; the idle pass is what really deletes
    // it, so the store is read after the window is gone.
    wxTheApp->ProcessIdle();
    EXPECT_EQ(StoredFiles()[0], "/x/kept.gbc");
}

}  // namespace
}  // namespace quillot::gui

namespace quillot::gui {
namespace {

// The windows come back as they were left: the main window's size and
// place, the plane window's zoom and grid lines.
TEST(Settings, WindowsComeBackAsTheyWereLeft) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    const wxRect place(40, 60, 1000, 700);
    frame->SetSize(place);
    Settle();
    // Reads the rectangle back instead of trusting `place`, since the window manager may adjust
    // what was asked for.
    const wxRect left = frame->GetRect();
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Plane Map")));
    PlaneWindow* plane = frame->PlaneMap();
    ASSERT_NE(plane, nullptr);
    plane->View()->SetZoom(3);
    // The menu item is a toggle, so this turns the grid on only because it starts out off.
    ASSERT_TRUE(ChooseMenu(plane, PlaneWindow::ID_GRID));
    CloseProgram(frame);

    frame = StartProgram({"quillot", DemoRom()});
    Settle();
    EXPECT_EQ(frame->GetRect(), left);
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Plane Map")));
    plane = frame->PlaneMap();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->View()->Zoom(), 3.0);
    EXPECT_TRUE(plane->View()->GridShown());
    EXPECT_TRUE(plane->GetMenuBar()->IsChecked(PlaneWindow::ID_GRID));
    CloseProgram(frame);
}

TEST(Settings, AWindowPlaceOffEveryScreenIsNotTaken) {
    WriteSettings({{"windowX", "-30000"}, {"windowY", "-30000"}, {"windowWidth", "900"},
                   {"windowHeight", "600"}});
    MainWindow* frame = StartProgram();
    Settle();
    // At x -30000 and width 900 the stored right edge would be -29101, so a right edge of 0 or
    // more shows the place was refused. The width check shows that the stored size is refused
    // along with it.
    const wxRect shown = frame->GetScreenRect();
    EXPECT_GE(shown.GetRight(), 0);
    EXPECT_GE(shown.GetBottom(), 0);
    EXPECT_NE(shown.GetWidth(), 900);
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
