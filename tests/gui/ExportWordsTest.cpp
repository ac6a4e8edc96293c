// What the window says after an export: the status bar names what was
// written and where, Open Export Folder and Open Atlas in Browser hand the
// folder and the page to the desktop (here a stand-in opener on $PATH and
// $BROWSER that writes down what it was given, so nothing real opens), the
// batches' folder dialog takes a typed path and shows the names it will
// write, and This Map and Copy carry the markers the view shows.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <wx/utils.h>

#include "app/ExportCommands.h"
#include "document/ShownPictures.h"
#include "export/atlas/Atlas.h"
#include "export/batch/Exports.h"
#include "model/RoomConditions.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"
#include "views/BatchFolderDialog.h"

namespace quillot::gui {
namespace {

namespace fs = std::filesystem;

std::string StatusOf(wxFrame* frame) { return std::string(frame->GetStatusBar()->GetStatusText().utf8_str()); }

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ExportWords : public testing::Test {
protected:
    void SetUp() override {
        dir = ScratchDir();
        SetSavePathAnswer([this](wxWindow*, const wxString&) { return wxString::FromUTF8(answer.c_str()); });
        frame = StartProgram({"quillot", DemoRom()});
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override {
        SetSavePathAnswer({});
        if (frame) CloseProgram(frame);
    }
    bool Run(const char* label) {
        const int id = MenuId(frame, "&Export to .PNG", label);
        EXPECT_NE(id, wxNOT_FOUND) << label;
        return ChooseMenu(frame, id);
    }
    bool Enabled(const char* label) {
        const int id = MenuId(frame, "&Export to .PNG", label);
        return id != wxNOT_FOUND && frame->GetMenuBar()->IsEnabled(id);
    }
    // A stand-in for the desktop's opener and browser: every way the
    // toolkit may hand over a path or address ends in this script, which
    // writes its arguments to `opened`.
    void StandInOpener() {
        const std::string bin = dir + "/bin";
        fs::create_directories(bin);
        opened = dir + "/opened.txt";
        const std::string script = "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + opened + "'\n";
        for (const char* name : {"xdg-open", "gio", "gvfs-open", "gnome-open", "kde-open", "stand-in-browser"}) {
            const std::string path = bin + "/" + name;
            std::ofstream(path) << script;
            fs::permissions(path, fs::perms::owner_all);
        }
        wxSetEnv("PATH", bin + ":" + std::getenv("PATH"));
        wxSetEnv("BROWSER", bin + "/stand-in-browser");
        // The toolkit asks the desktop's own settings (GIO) for the
        // application of a page: the stand-in is the default, in this
        // test's home folder (read from there when first asked).
        const std::string config = HomeDir() + "/.config", data = HomeDir() + "/.local/share/applications";
        fs::create_directories(config);
        fs::create_directories(data);
        std::ofstream(data + "/stand-in.desktop")
            << "[Desktop Entry]\nType=Application\nName=Stand-in\nExec=" << bin
            << "/stand-in-browser %u\nMimeType=text/html;inode/directory;x-scheme-handler/http;"
               "x-scheme-handler/https;\n";
        std::ofstream(config + "/mimeapps.list")
            << "[Default Applications]\ntext/html=stand-in.desktop\ninode/directory=stand-in.desktop\n"
               "x-scheme-handler/http=stand-in.desktop\nx-scheme-handler/https=stand-in.desktop\n"
               "[Removed Associations]\ntext/html=chromium.desktop\nx-scheme-handler/http=chromium.desktop\n"
               "x-scheme-handler/https=chromium.desktop\n";
    }
    std::string Opened() const {
        std::string text;
        SettleUntil([&] { return !(text = ReadText(opened)).empty(); }, 30);
        return text;
    }

    MainWindow* frame = nullptr;
    std::string dir, answer, opened;
};

TEST_F(ExportWords, TheStatusBarSaysWhatWasWrittenAndTheFolderOpens) {
    EXPECT_FALSE(Enabled("Open Export &Folder"));
    EXPECT_FALSE(Enabled("Open Atlas in &Browser"));
    const std::string out = dir + "/out";
    fs::create_directories(out);
    const struct {
        const char* item;
        std::string answer, status;
    } cases[] = {
        {"A&ll Planes...", out + "/AGES_PLANE_", "40 planes written to " + out},
        {"All &Minimaps...", out + "/AGES_MINIMAP_", "40 minimaps written to " + out},
        {"This &Map...", out + "/room.png", "Written to " + out + "/room.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        answer = c.answer;
        ASSERT_TRUE(Run(c.item));
        EXPECT_EQ(StatusOf(frame), c.status);
        EXPECT_TRUE(Enabled("Open Export &Folder"));
        EXPECT_FALSE(Enabled("Open Atlas in &Browser"));
    }
    StandInOpener();
    ASSERT_TRUE(Run("Open Export &Folder"));
    EXPECT_EQ(Opened(), out + "\n");
}

TEST_F(ExportWords, TheAtlasOpensInTheBrowserAndNamesAnotherCartridgesFiles) {
    if (!AtlasInThisBuild()) GTEST_SKIP() << "built without Leaflet";
    // A cartridge with other pictures and fewer planes, for later (written
    // first: the scratch folder starts afresh with each file put there).
    cart::CartridgeDescription desc;
    desc.game = Seasons;
    desc.bankCount = 64;
    // Empty chest and object lists: an image without them reads thousands of
    // chests from zeros, and its atlas takes minutes under the sanitizers.
    cart::ContentsDesc contents;
    contents.chestLists = {cart::ChestListDesc{}};
    cart::MainWarpDesc warp;
    warp.room = 0xFF;
    contents.mainLists = {cart::MainListDesc{{warp}, cart::WarpEnd::Default}};
    contents.destinations[0] = {cart::WarpDestinationDesc{}};
    contents.objectTables = {{}};
    desc.contents = contents;
    const cart::BuildResult built = cart::BuildCartridge(desc);
    ASSERT_TRUE(built.Ok()) << built.error;
    const std::string other = WriteScratchFile("other.gbc", built.image);
    const std::string atlas = dir + "/atlas";
    answer = atlas;
    ASSERT_TRUE(Run("Web &Atlas..."));
    EXPECT_EQ(StatusOf(frame), "40 planes written to " + atlas);
    ASSERT_TRUE(Enabled("Open Atlas in &Browser"));
    StandInOpener();
    ASSERT_TRUE(Run("Open Atlas in &Browser"));
    // The page, as a path or as its file address (the desktop's choice).
    const std::string page = Opened();
    EXPECT_TRUE(page == atlas + "/index.html\n" || page == "file://" + atlas + "/index.html\n") << page;

    // The other cartridge: the planes' data replaced, the tiles of the
    // first left, and said so.
    {
        DialogAnswerer anyWarning(wxID_OK);
        ASSERT_TRUE(frame->OpenRomFile(wxString::FromUTF8(other.c_str())));
    }
    ASSERT_TRUE(Run("Web &Atlas..."));
    const std::string status = StatusOf(frame);
    EXPECT_NE(status.find(atlas + " held files of another cartridge: replaced "), std::string::npos) << status;
    EXPECT_NE(status.find("data/atlas.js"), std::string::npos) << status;
    EXPECT_NE(status.find("left "), std::string::npos) << status;
}

// The real dialog: a path typed into its folder field, the names shown.
TEST_F(ExportWords, TheBatchDialogTakesATypedFolderAndShowsTheNames) {
    SetSavePathAnswer({});
    const std::string typed = dir + "/typed";
    fs::create_directories(typed);
    std::string title, names;
    DialogAnswerer answerer(wxID_NONE, [&](wxDialog* dialog) {
        auto* batch = dynamic_cast<BatchFolderDialog*>(dialog);
        ASSERT_NE(batch, nullptr);
        title = std::string(batch->GetTitle().utf8_str());
        batch->folderPicker->GetTextCtrl()->SetValue(wxString::FromUTF8(typed.c_str()));
        batch->prefixText->SetValue("p");
        Settle();
        names = std::string(batch->namesText->GetLabel().utf8_str());
        batch->EndModal(wxID_OK);
    });
    ASSERT_TRUE(Run("A&ll Planes..."));
    EXPECT_EQ(title, "Export All Planes");
    EXPECT_EQ(names, "p00.png, p01.png ... p27.png (40 files)");
    EXPECT_TRUE(fs::exists(typed + "/p00.png"));
    EXPECT_TRUE(fs::exists(typed + "/p27.png"));
    EXPECT_EQ(StatusOf(frame), "40 planes written to " + typed);
}

// With Room Contents on, This Map, This Plane and Copy Room Picture carry
// the markers: the pixels `map --contents` and `plane --contents` write.
TEST_F(ExportWords, PicturesCarryTheMarkersTheViewShows) {
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Room Contents")));
    PressKey(Controls(frame).mapView, WXK_DOWN);
    PressKey(Controls(frame).mapView, WXK_RIGHT);  // room 0:11, with a chest and a warp
    GameData oracle;
    oracle.Attach(frame->Document().Image());
    const RoomSelection room{0, 1, 1};
    oracle.SelectRoom(room);
    const int group = PlaneVariantGroup(oracle, 0, false);
    const int number = oracle.RoomIndex(1, 1, oracle.PlaneFloor(0)) & 0xFF;
    const RgbImage expected =
        MapPictureWithContents(oracle, ReadRoomContents(oracle, group, number), oracle.PlaneHasLargeRooms(0),
                               RoomConditionState(oracle, group, number, oracle.ResolveRoom(room).season));
    const std::string marked = dir + "/marked.png", cli = dir + "/cli.png";
    answer = marked;
    ASSERT_TRUE(Run("This &Map..."));
    ASSERT_TRUE(ExportMap(oracle, dir + "/plain.png"));
    wxImage written(wxString::FromUTF8(marked.c_str()));
    wxImage plain(wxString::FromUTF8((dir + "/plain.png").c_str()));
    ASSERT_TRUE(written.IsOk() && plain.IsOk());
    ASSERT_EQ(written.GetWidth(), expected.Width());
    ASSERT_EQ(written.GetHeight(), expected.Height());
    int differing = 0;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x) {
            const uint32_t c = expected.At(x, y);
            differing += written.GetRed(x, y) != (c & 0xFF) || written.GetGreen(x, y) != ((c >> 8) & 0xFF) ||
                         written.GetBlue(x, y) != ((c >> 16) & 0xFF);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(DifferingPixels(written, plain), 0);  // the markers are there
    ASSERT_TRUE(frame->CopyRoomPicture());
    EXPECT_TRUE(SameImage(ClipboardImage(), written));

    answer = dir + "/plane.png";
    ASSERT_TRUE(Run("This &Plane..."));
    ASSERT_TRUE(ExportPlaneContents(oracle, 0, cli));
    EXPECT_EQ(ReadText(dir + "/plane.png"), ReadText(cli));
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Room Contents")));
}

}  // namespace
}  // namespace quillot::gui
