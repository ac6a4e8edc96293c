// The main window's additions: the title names the file and the game, the
// map view has the focus after an open, hovering describes what is under
// the mouse, the room picture goes to the clipboard, a failed open says
// why, and the recent list keeps absolute paths.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include "export/batch/Exports.h"
#include "export/batch/FileNaming.h"
#include "tests/cartbuilder/Oracle.h"
#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"
#include "tools/demo/DemoCartridge.h"

namespace quillot::gui {
namespace {

namespace fs = std::filesystem;


// A copy of the demo cartridge whose header title is neither game's.
std::string UnknownCartridge() {
    // Opening with in and out but no trunc keeps the copied image as it is, so only the bytes
    // written below change. The stream closes on return, before the caller opens the path.
    const std::string path = CopyOfDemo("unknown.gbc");
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // 0x134 is where the title field of a Game Boy header starts. The 11 bytes cover 0x134 to
    // 0x13E, inside the range the header checksum sums, and the stored checksum is left alone, so
    // it no longer matches.
    file.seekp(0x134);
    file.write("NOT A TITLE", 11);
    return path;
}

std::string Hex(int value, int digits) { return "0x" + HexDigits(static_cast<uint32_t>(value), digits); }

TEST(MainWindow, TitleNamesTheFileAndTheGame) {
    MainWindow* frame = StartProgram();
    EXPECT_EQ(frame->GetTitle(), "Quillot");
    EXPECT_TRUE(frame->OpenRomFile(CopyOfDemo("demo cart.gbc")));
    EXPECT_EQ(frame->GetTitle(), "Quillot - demo cart.gbc (Ages)");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), "");

    // Created before the open because the warning comes up while OpenRomFile runs.
    DialogAnswerer warning(wxID_OK);
    EXPECT_TRUE(frame->OpenRomFile(UnknownCartridge()));
    ASSERT_EQ(warning.seen.size(), 1u);
    EXPECT_NE(warning.seen[0].message.find("\"NOT A TITLE\", neither ZELDA NAYRU nor ZELDA DIN"),
              std::string::npos)
        << warning.seen[0].message;
    // Its title was written over a copy of the demo: the header checksum tells.
    EXPECT_EQ(frame->GetTitle(), "Quillot - unknown.gbc (unrecognised) - modified or damaged image");
    // An unknown title only warns: the open still returns true and the image stays loaded.
    EXPECT_TRUE(frame->Document().HasImage());
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText().Contains("neither ZELDA NAYRU nor ZELDA DIN"));
    CloseProgram(frame);
}

TEST(MainWindow, AfterAnOpenTheArrowKeysWalkTheRooms) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    // Keyboard focus depends on the window being active, so it is raised and pending events are
    // handled before the focus is read.
    frame->Raise();
    Settle();
    EXPECT_EQ(wxWindow::FindFocus(), Controls(frame).mapView);
    CloseProgram(frame);
}

// The path is a function so that its file is prepared when the loop reaches the case, not during
// static initialization. The reason is the system's own error text, which the dialog must repeat
// word for word.
const struct FailedOpenCase {
    const char* what;
    std::string (*path)();
    const char* reason;
} kFailedOpens[] = {
    {"missing file", [] { return HomeDir() + "/no-such.gbc"; }, "No such file or directory"},
    {"folder", [] { return HomeDir(); }, "Is a directory"},
    {"unreadable file",
     [] {
         const std::string path = CopyOfDemo("locked.gbc");
         fs::permissions(path, fs::perms::none);
         return path;
     },
     "Permission denied"},
};

TEST(MainWindow, AFailedOpenNamesTheFileAndTheReasonAndChangesNothing) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    // Stepping off the first room makes the comparison below stricter: a failed open that went
    // back to room (0, 0) would change the information text.
    PressKey(Controls(frame).mapView, WXK_DOWN);
    const wxString title = frame->GetTitle();
    const wxString info = Controls(frame).infoText->GetValue();
    for (const FailedOpenCase& c : kFailedOpens) {
        SCOPED_TRACE(c.what);
        const std::string path = c.path();
        // Root reads any file: the unreadable case cannot happen there.
        if (std::string(c.what) == "unreadable file" && std::ifstream(path).good()) continue;
        // A new answerer for each case starts with an empty list, so exactly one dialog must
        // belong to this open.
        DialogAnswerer answer(wxID_OK);
        EXPECT_FALSE(frame->OpenRomFile(path));
        ASSERT_EQ(answer.seen.size(), 1u);
        EXPECT_EQ(answer.seen[0].title, "Message");
        EXPECT_EQ(answer.seen[0].message,
                  "Could not open the file!\n\n" + fs::absolute(path).string() + ": " + c.reason);
        EXPECT_TRUE(answer.seen[0].style & wxICON_ERROR);
        EXPECT_EQ(frame->GetTitle(), title);
        EXPECT_EQ(Controls(frame).infoText->GetValue(), info);
        // The one entry is the demo from the command line; a path that failed to open must not
        // join it.
        EXPECT_EQ(frame->RecentFiles().GetCount(), 1u);
    }
    CloseProgram(frame);
}

TEST(MainWindow, AMissingCommandLineFileIsNamedToo) {
    // The dialog appears during startup, so the answerer has to exist before StartProgram.
    DialogAnswerer answer(wxID_OK);
    MainWindow* frame = StartProgram({"quillot", HomeDir() + "/gone.gbc"});
    ASSERT_EQ(answer.seen.size(), 1u);
    EXPECT_NE(answer.seen[0].message.find("gone.gbc: No such file or directory"), std::string::npos);
    EXPECT_FALSE(frame->Document().HasImage());
    EXPECT_EQ(frame->GetTitle(), "Quillot");
    CloseProgram(frame);
}

TEST(MainWindow, RecentFilesKeepAbsolutePaths) {
    const std::string path = CopyOfDemo("relative.gbc");
    // The bare name on the command line resolves against this folder, so the change must come
    // before the start.
    fs::current_path(HomeDir());
    MainWindow* frame = StartProgram({"quillot", "relative.gbc"});
    ASSERT_TRUE(frame->Document().HasImage());
    ASSERT_EQ(frame->RecentFiles().GetCount(), 1u);
    EXPECT_EQ(frame->RecentFiles().GetHistoryFile(0), fs::absolute(path).string());
    // From another folder the entry still opens the same file.
    fs::create_directories(HomeDir() + "/elsewhere");
    // A stored "relative.gbc" would now resolve inside this new, empty folder and fail to open.
    fs::current_path(HomeDir() + "/elsewhere");
    EXPECT_TRUE(ChooseMenu(frame, wxID_FILE1));
    EXPECT_EQ(frame->GetTitle(), "Quillot - relative.gbc (Ages)");
    CloseProgram(frame);
}

TEST(MainWindow, HoveringTheViewsDescribesWhatIsUnderTheMouse) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    EditingPanel* panel = PanelOf(frame);
    const GameData& model = DocumentOf(panel).Model();
    const Bytes& wram = model.Memory().wram;
    // Reads the status bar anew on each call, so every check sees the text left by the latest
    // mouse event.
    auto status = [&] { return std::string(frame->GetStatusBar()->GetStatusText().utf8_str()); };
    auto contains = [](const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    };

    // Map: metatile (2, 1) of the layout, its lower right tile.
    SendPictureMouse(Controls(panel).mapView, wxEVT_MOTION, 2 * 16 + 12, 16 + 9);
    // The mouse is at pixel (44, 25): 44 / 16 is 2 remainder 12 and 25 / 16 is 1 remainder 9. Both
    // remainders are 8 or more, hence the lower right tile.
    const int metatile = model.RoomLayout().At(2, 1);
    // Each metatile takes eight bytes from 0x3000: four tile numbers, then their four attribute
    // bytes. The lower right tile is the last of each four, at offsets 3 and 7.
    const size_t entry = 0x3000 + 8 * size_t(metatile);
    const int tile = AttributedTileNumber(wram[entry + 3], wram[entry + 7]);
    EXPECT_TRUE(contains(status(), "Metatile " + Hex(metatile, 2) + " at 2, 1")) << status();
    EXPECT_TRUE(contains(status(), "tile " + Hex(tile, 3))) << status();
    EXPECT_TRUE(contains(status(), "attributes " + Hex(wram[entry + 7], 2))) << status();
    EXPECT_TRUE(contains(status(), "Pixel 44, 25")) << status();

    // Tileset: metatile 0x23, upper left tile.
    SendMouse(Controls(panel).tilesetView, wxEVT_MOTION, 3 * 16 + 2, 2 * 16 + 1);
    // Pixel (50, 33) is column 3, row 2 of a sheet 16 metatiles wide: 2 * 16 + 3 = 35, or 0x23.
    EXPECT_TRUE(contains(status(), "Metatile 0x23")) << status();
    EXPECT_TRUE(contains(status(), "byte " + Hex(wram[0x3000 + 8 * 0x23], 2))) << status();

    // Video RAM: bank 1, tile 0x21 of the bank.
    SendMouse(Controls(panel).vramView, wxEVT_MOTION, 128 + 8 + 3, 2 * 8 + 3);
    // Bank 1 is drawn from x = 128. Pixel (139, 19) is column 1, row 2 there, so tile 2 * 16 + 1 =
    // 0x21. At 16 bytes a tile the address is 0x8000 + 0x210, and the bank's numbers start at
    // 0x200.
    EXPECT_TRUE(contains(status(), "Tile 0x221  bank 1, address 0x8210")) << status();

    // Palette: palette 5, colour 2, as the swatch shows it.
    SendMouse(Controls(panel).paletteView, wxEVT_MOTION, 5 * 16 + 4, 2 * 16 + 4);
    // The expected colour is read from the displayed picture at (84, 36), the same pixel the mouse
    // was sent to.
    const wxImage swatch = Shown(Controls(panel).paletteView);
    // Seven characters such as "#FF0000" plus the terminating null.
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02X%02X%02X", swatch.GetRed(84, 36),
                  swatch.GetGreen(84, 36), swatch.GetBlue(84, 36));
    EXPECT_TRUE(contains(status(), std::string("Palette 5, colour 2  ") + colour)) << status();

    SendMouse(Controls(panel).paletteView, wxEVT_LEAVE_WINDOW, -1, -1);
    EXPECT_EQ(status(), "");
    CloseProgram(frame);
}

TEST(MainWindow, CopyRoomPicturePutsTheMapExportOnTheClipboard) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    // Leaves the first room, so a copy that ignored the current selection would not match.
    PressKey(Controls(frame).mapView, WXK_RIGHT);
    const int id = MenuId(frame, "Edit", "Copy Room Picture");
    ASSERT_NE(id, wxNOT_FOUND);
    EXPECT_TRUE(ChooseMenu(frame, id));

    const std::string path = ScratchDir() + "/map.png";
    // Exports the same room through the file path. This must succeed, since the picture is read
    // back from that file next.
    ASSERT_TRUE(ExportMap(frame->Document().Model(), path));
    const wxImage exported(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG);
    const wxImage copied = ClipboardImage();
    ASSERT_TRUE(copied.IsOk());
    EXPECT_TRUE(SameImage(copied, exported));
    // The room as the cartridge's description has it.
    const RoomSelection& at = frame->Document().Current();
    // The second comparison does not go through the exporter: an error shared by the copy and the
    // export would pass the first one.
    const cart::CartridgeDescription desc = demo::MakeDemoDescription();
    cart::RoomOracle oracle(desc);
    const cart::ExpectedRoom room = oracle.Expect(at.x, at.y, at.plane, at.addTwo, -1);
    const std::vector<uint8_t> rgb = cart::ExpectedRgbPalette(room.paletteRam);
    wxImage expected(room.picture.Width(), room.picture.Height());
    for (int y = 0; y < room.picture.Height(); ++y)
        for (int x = 0; x < room.picture.Width(); ++x) {
            // The picture holds colour indexes, and the palette holds three bytes per colour, so
            // index 5 takes its red, green and blue from bytes 15, 16 and 17.
            const size_t c = room.picture.At(x, y);
            expected.SetRGB(x, y, rgb[3 * c], rgb[3 * c + 1], rgb[3 * c + 2]);
        }
    EXPECT_TRUE(SameImage(copied, expected));
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
