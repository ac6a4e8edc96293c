// The Export menu: proposed names, the save dialog, the files written, the
// batch loops with their progress dialog, and the two failure messages.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "app/ExportCommands.h"
#include "export/batch/BatchExport.h"
#include "export/batch/Exports.h"
#include "tests/gui/GuiHarness.h"
#include "views/BatchProgressDialog.h"
#include "tests/gui/PanelTestAccess.h"

namespace quillot::gui {
namespace {

namespace fs = std::filesystem;

// Notes every progress dialog that shows itself.
class ProgressWatch : public wxEventFilter {
public:
    // wxWidgets keeps its filters in one global list that holds bare pointers and consults it
    // before normal event handling. The watch therefore sees dialogs it has no handle on, and must
    // unregister in its destructor or the list would point at a dead object.
    ProgressWatch() { wxEvtHandler::AddFilter(this); }
    ~ProgressWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        // Counts show events, not distinct dialogs, so the tests ask for at least one and never
        // for an exact number.
        if (event.GetEventType() == wxEVT_SHOW &&
            dynamic_cast<BatchProgressDialog*>(event.GetEventObject()))
            ++shown;
        // Event_Skip lets the event go on to its usual handlers, so watching does not change what
        // the program does.
        return Event_Skip;
    }
    int shown = 0;
};

// Runs each test against a scratch folder with the save dialog replaced by a hook. The hook
// records the suggested name in proposed and returns answer, so a test sets answer, calls Run,
// then checks proposed, Files() and the window. Start is left to the test because the arguments
// differ.
class Export : public testing::Test {
protected:
    void SetUp() override {
        dir = ScratchDir();
        // The lambda reads frame and answer through this at the time of the call, so it can be
        // installed before Start has made the window, and a test can change answer between
        // commands.
        SetSavePathAnswer([this](wxWindow* parent, const wxString& suggested) {
            EXPECT_EQ(parent, frame);
            proposed.push_back(std::string(suggested.utf8_str()));
            return wxString::FromUTF8(answer.c_str());
        });
    }
    // The hook holds a pointer to this fixture, so it is dropped before the fixture goes away.
    // frame is still null when Start failed or was never reached.
    void TearDown() override {
        SetSavePathAnswer({});
        if (frame) CloseProgram(frame);
    }
    // ASSERT_NE returns from this helper alone, not from the calling test, which carries on with a
    // null frame after a failed start.
    void Start(const std::vector<std::string>& args) {
        frame = StartProgram(args);
        ASSERT_NE(frame, nullptr);
    }
    // A label missing from the menu is reported by name but does not stop the test; the returned
    // value is whatever ChooseMenu says.
    bool Run(const char* label) {
        const int id = MenuId(frame, "&Export to .PNG", label);
        EXPECT_NE(id, wxNOT_FOUND) << label;
        return ChooseMenu(frame, id);
    }
    // Directory iteration has no defined order, hence the sort. Subfolders are listed by name too,
    // which the failed batch test relies on.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Two upper-case digits of the low byte: 39 gives "27". In byte order digits sort before A to
    // F, so names built by counting up already match the sorted result of Files().
    static std::string Hex2(int v) {
        char text[8];
        std::snprintf(text, sizeof text, "%02X", v & 0xFF);
        return text;
    }

    MainWindow* frame = nullptr;
    std::string dir;
    // Path the hook hands back; left empty, it stands for a cancelled dialog.
    std::string answer;
    // One entry per time the hook was asked, growing through the whole test unless cleared, so a
    // second export is found at index 1.
    std::vector<std::string> proposed;
};

TEST_F(Export, NothingHappensWithoutACartridge) {
    Start({"quillot"});
    DialogAnswerer dialogs(wxID_CANCEL);
    for (const char* label : {"This &Tileset...", "&All Tilesets...", "This &Map...",
                              "This &Plane...", "A&ll Planes..."})
        EXPECT_TRUE(Run(label));
    EXPECT_TRUE(proposed.empty());
    EXPECT_TRUE(dialogs.seen.empty());
    EXPECT_TRUE(Files().empty());
}

TEST_F(Export, ThisTilesetAndThisMapWriteWhatIsShown) {
    Start({"quillot", DemoRom()});
    // Moving off the starting room first makes the export follow the current selection; a command
    // that always wrote the first room would fail here.
    PressKey(Controls(frame).mapView, WXK_RIGHT);
    PressKey(Controls(frame).mapView, WXK_DOWN);
    EditingPanel* panel = PanelOf(frame);
    // The pictures and the info text are copied before exporting, to serve both as the expected
    // file contents and as proof afterwards that the view did not change.
    const wxImage tileset = Shown(Controls(panel).tilesetView);
    const wxImage map = Shown(Controls(panel).mapView);
    const wxString info = Controls(panel).infoText->GetValue();

    answer = dir + "/sheet.png";
    EXPECT_TRUE(Run("This &Tileset..."));
    ASSERT_EQ(proposed.size(), 1u);
    EXPECT_EQ(proposed[0], "AGES_TILESET_" + Hex2(DocumentOf(panel).Model().Loaded().areaKey) + ".png");
    wxImage written(wxString::FromUTF8(answer.c_str()), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(written.IsOk());
    EXPECT_TRUE(SameImage(written, tileset));

    answer = dir + "/room.png";
    EXPECT_TRUE(Run("This &Map..."));
    ASSERT_EQ(proposed.size(), 2u);
    EXPECT_EQ(proposed[1], "AGES_MAP_00_" + Hex2(DocumentOf(panel).Model().Loaded().roomIndex) + ".png");
    written.LoadFile(wxString::FromUTF8(answer.c_str()), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(written.IsOk());
    ASSERT_EQ(written.GetSize(), wxSize(160, 128));
    // The file holds just the 160 by 128 room, so the same area is cut from the view's picture
    // before comparing.
    EXPECT_TRUE(SameImage(written, map.GetSubImage(wxRect(0, 0, 160, 128))));

    EXPECT_EQ(Controls(panel).infoText->GetValue(), info);
    EXPECT_TRUE(SameImage(Shown(Controls(panel).mapView), map));
}

TEST_F(Export, ThisPlaneUsesAModelOfItsOwn) {
    Start({"quillot", DemoRom()});
    EditingPanel* panel = PanelOf(frame);
    ChooseEntry(Controls(panel).planeChoice, 4);
    const wxImage map = Shown(Controls(panel).mapView);
    const wxImage tiles = Shown(Controls(panel).vramView);
    const int area = DocumentOf(panel).Model().Loaded().areaKey;

    answer = dir + "/plane.png";
    EXPECT_TRUE(Run("This &Plane..."));
    ASSERT_EQ(proposed.size(), 1u);
    EXPECT_EQ(proposed[0], "AGES_PLANE_04.png");
    wxImage written(wxString::FromUTF8(answer.c_str()), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(written.IsOk());
    EXPECT_EQ(written.GetSize(), wxSize(1920, 1408));
    // The views' model is untouched.
    EXPECT_EQ(DocumentOf(panel).Model().Loaded().areaKey, area);
    EXPECT_TRUE(SameImage(Shown(Controls(panel).mapView), map));
    // The tiles are compared after a key has gone through the map view, so the check covers what
    // key handling works from and not just the pixels left on screen.
    PressKey(Controls(panel).mapView, 'A');
    EXPECT_TRUE(SameImage(Shown(Controls(panel).vramView), tiles));
}

TEST_F(Export, AllTilesetsWritesOneFilePerAreaWithProgress) {
    Start({"quillot", DemoRom()});
    ProgressWatch progress;
    // The number goes in front of the extension: AGES_TILESET_.png becomes AGES_TILESET_00.png up
    // to AGES_TILESET_7F.png for 128 areas.
    answer = dir + "/AGES_TILESET_.png";
    EXPECT_TRUE(Run("&All Tilesets..."));
    ASSERT_EQ(proposed.size(), 1u);
    EXPECT_EQ(proposed[0], "AGES_TILESET_");
    std::vector<std::string> expected;
    for (int a = 0; a < 128; ++a) expected.push_back("AGES_TILESET_" + Hex2(a) + ".png");
    EXPECT_EQ(Files(), expected);
    EXPECT_GE(progress.shown, 1);
    // The progress dialog stays at the end with what was written, the
    // window takes input again, and the next batch's dialog replaces it.
    const auto finished = [] {
        std::vector<BatchProgressDialog*> open;
        // A top-level window can stay in this list while its deletion is pending, so those already
        // being deleted are left out of the count.
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<BatchProgressDialog*>(window); dialog && !dialog->IsBeingDeleted())
                open.push_back(dialog);
        return open;
    };
    ASSERT_EQ(finished().size(), 1u);
    EXPECT_TRUE(finished()[0]->Finished());
    EXPECT_EQ(finished()[0]->Text(), "128 tilesets written to " + wxString::FromUTF8(dir.c_str()));
    EXPECT_TRUE(finished()[0]->openFolderButton->IsShown());
    EXPECT_FALSE(finished()[0]->openAtlasButton->IsShown());
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_TRUE(Run("&All Tilesets..."));
    // Lets pending events run, so that a replaced dialog is out of the way before counting.
    Settle();
    EXPECT_EQ(finished().size(), 1u);
}

TEST_F(Export, AllPlanesUsesTheWholePathWithoutADot) {
    Start({"quillot", DemoRom()});
    // With no extension to split off, the number and .png are appended to the whole path: out
    // becomes out00.png to out27.png, as 40 planes end at 39, hex 27.
    answer = dir + "/out";
    EXPECT_TRUE(Run("A&ll Planes..."));
    ASSERT_EQ(proposed.size(), 1u);
    EXPECT_EQ(proposed[0], "AGES_PLANE_");
    std::vector<std::string> expected;
    for (int p = 0; p < 40; ++p) expected.push_back("out" + Hex2(p) + ".png");
    EXPECT_EQ(Files(), expected);
}

// The same files, byte for byte, as the command-line exporter's minimaps.
TEST_F(Export, AllMinimapsWritesWhatTheMinimapsBatchWrites) {
    Start({"quillot", DemoRom()});
    ProgressWatch progress;
    answer = dir + "/AGES_MINIMAP_.png";
    EXPECT_TRUE(Run("All &Minimaps..."));
    ASSERT_EQ(proposed.size(), 1u);
    EXPECT_EQ(proposed[0], "AGES_MINIMAP_");
    EXPECT_GE(progress.shown, 1);
    const std::string reference = HomeDir() + "/reference";
    // Clears leftovers of an earlier run, so the comparison can't be made against old files. The
    // folder must lie outside dir, or Files() would list it below.
    fs::remove_all(reference);
    fs::create_directories(reference);
    ASSERT_TRUE(quillot::ExportAllMinimaps(frame->Document().Model(), reference + "/AGES_MINIMAP_"));
    std::vector<std::string> expected;
    for (int p = 0; p < 40; ++p) expected.push_back("AGES_MINIMAP_" + Hex2(p) + ".png");
    // Has to stop the test on a mismatch: the loop below opens these names without checking that
    // the streams opened.
    ASSERT_EQ(Files(), expected);
    for (const std::string& name : expected) {
        std::ifstream a(dir + "/" + name, std::ios::binary), b(reference + "/" + name, std::ios::binary);
        const std::string left((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
        const std::string right((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
        // Two unreadable files would both come back as empty strings and compare equal, so
        // emptiness is ruled out first.
        EXPECT_FALSE(left.empty());
        EXPECT_EQ(left, right) << name;
    }
}

TEST_F(Export, FailedWritesShowTheirMessage) {
    Start({"quillot", DemoRom()});
    DialogAnswerer messages(wxID_OK);

    answer = dir + "/missing-folder/sheet.png";
    for (const char* label : {"This &Tileset...", "This &Map...", "This &Plane..."}) {
        SCOPED_TRACE(label);
        // Emptied per command, so the count of one and index 0 refer to this export's message.
        messages.seen.clear();
        EXPECT_TRUE(Run(label));
        ASSERT_EQ(messages.seen.size(), 1u);
        EXPECT_EQ(messages.seen[0].message, "Could not save the file!\n\n" + answer +
                                                ": No such file or directory");
        EXPECT_EQ(messages.seen[0].title, "Message");
        EXPECT_TRUE(messages.seen[0].style & wxICON_ERROR);
        EXPECT_TRUE(messages.seen[0].style & wxOK);
    }

    // The third file of the batch cannot be written: two files stay, one message.
    fs::create_directories(dir + "/t02.png");
    answer = dir + "/t.png";
    messages.seen.clear();
    EXPECT_TRUE(Run("&All Tilesets..."));
    ASSERT_EQ(messages.seen.size(), 1u);
    EXPECT_EQ(messages.seen[0].message, "A file failed to save, aborting operation.\n\n" + dir +
                                            "/t02.png: Is a directory");
    EXPECT_EQ(messages.seen[0].title, "Message");
    // t02.png is the folder made above, not an output. The missing t03.png shows that the batch
    // stopped at the failure instead of skipping it.
    EXPECT_EQ(Files(), (std::vector<std::string>{"t00.png", "t01.png", "t02.png"}));
    EXPECT_TRUE(fs::is_directory(dir + "/t02.png"));

    messages.seen.clear();
    answer = dir + "/missing-folder/p.png";
    EXPECT_TRUE(Run("A&ll Planes..."));
    ASSERT_EQ(messages.seen.size(), 1u);
    EXPECT_EQ(messages.seen[0].message, "A file failed to save, aborting operation.\n\n" + dir +
                                            "/missing-folder/p00.png: No such file or directory");
}

TEST_F(Export, CancelWritesNothing) {
    Start({"quillot", DemoRom()});
    DialogAnswerer messages(wxID_OK);
    answer = "";
    for (const char* label : {"This &Tileset...", "&All Tilesets...", "This &Map...",
                              "This &Plane...", "A&ll Planes..."})
        EXPECT_TRUE(Run(label));
    // The hook was asked five times, so the commands did get as far as the dialog and stopped
    // because of the empty answer.
    EXPECT_EQ(proposed.size(), 5u);
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(messages.seen.empty());
}

TEST_F(Export, RealSaveDialogAsksForAPngFile) {
    Start({"quillot", DemoRom()});
    // Takes out the hook from SetUp so that the real dialog opens; the answerer records its
    // settings and cancels it.
    SetSavePathAnswer({});
    DialogAnswerer cancel(wxID_CANCEL);
    EXPECT_TRUE(Run("This &Plane..."));
    ASSERT_EQ(cancel.seen.size(), 1u);
    EXPECT_EQ(cancel.seen[0].title, "Select a file");
    EXPECT_EQ(cancel.seen[0].wildcard, "PNG File (*.png)|*.png");
    EXPECT_EQ(cancel.seen[0].filename, "AGES_PLANE_00.png");
    const long style = cancel.seen[0].style;
    EXPECT_TRUE(style & wxFD_SAVE);
    EXPECT_TRUE(style & wxFD_OVERWRITE_PROMPT);
    EXPECT_TRUE(style & wxFD_CHANGE_DIR);
    EXPECT_TRUE(Files().empty());
}

TEST_F(Export, OtherGamesGetTheSeasonsPrefix) {
    // A cartridge of neither game, and one whose title says Seasons.
    for (const char* title : {"NOT A GAME", "ZELDA DIN"}) {
        SCOPED_TRACE(title);
        std::vector<char> image(0x8000, 0);
        // The Game Boy header keeps the title at 0x134. The terminating zero isn't copied, but the
        // image is zero-filled, so the title is padded anyway.
        std::copy(title, title + std::strlen(title), image.begin() + 0x134);
        const std::string path = HomeDir() + "/cart.gbc";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the program opens it. The second round overwrites the same path.
        std::ofstream(path, std::ios::binary).write(image.data(), image.size());
        {
            // Both open with a warning: neither title, or too short.
            DialogAnswerer warning(wxID_OK);
            // The first round starts the program with the cartridge; the second opens the
            // rewritten file in the window already running.
            if (!frame) Start({"quillot", path});
            else ASSERT_TRUE(frame->OpenRomFile(path));
            EXPECT_EQ(warning.seen.size(), 1u);
        }
        proposed.clear();
        answer = dir + "/m.png";
        EXPECT_TRUE(Run("This &Map..."));
        ASSERT_EQ(proposed.size(), 1u);
        // rfind with position 0 is a starts-with test; the room number that follows is left open.
        EXPECT_EQ(proposed[0].rfind("SEASONS_MAP_00_", 0), 0u) << proposed[0];
    }
    // The plane list is shorter here than the 40 planes the demo cartridge exports, so the choice
    // was refilled for the other game and not just the prefix changed.
    EXPECT_EQ(Controls(frame).planeChoice->GetCount(), 38u);
    EXPECT_NE(Controls(frame).infoText->GetValue().Find("This is in Subrosia"), wxNOT_FOUND);
}

}  // namespace
}  // namespace quillot::gui
