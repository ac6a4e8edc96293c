// Export > Web Atlas...: the folder asked for, the progress dialog, the
// same files as the exporter's atlas of the same cartridge, and a folder
// that cannot be written named in the failure message.

#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/stattext.h>

#include "app/ExportCommands.h"
#include "export/atlas/Atlas.h"
#include "tests/gui/GuiHarness.h"
#include "views/BatchProgressDialog.h"

namespace quillot::gui {
namespace {

namespace fs = std::filesystem;

// Drives the atlas export through the menu of the running program, with the question for a path
// answered by the fixture. A test sets the answer, calls Run, then checks the disk, the open
// windows and the messages. An event filter counts progress dialogs while Run is busy, because a
// look at the window list afterwards could not tell when they appeared.
class ProgressShown : public wxEventFilter {
public:
    ProgressShown() { wxEvtHandler::AddFilter(this); }
    ~ProgressShown() override { wxEvtHandler::RemoveFilter(this); }
    // Event_Skip lets every event go on to its usual handlers. wxWidgets sends wxEVT_SHOW on
    // hiding too, so the count may exceed the number of dialogs; the test asks only for at least
    // one.
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_SHOW && dynamic_cast<BatchProgressDialog*>(event.GetEventObject()))
            ++shown;
        return Event_Skip;
    }
    int shown = 0;
};

// Keys are paths relative to the folder, with forward slashes, so exports under different roots
// compare equal when names and bytes match. Folders holding no file leave no trace in the map.
std::map<std::string, std::string> FolderFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), folder).generic_string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
    return files;
}

class AtlasExport : public testing::Test {
protected:
    void SetUp() override {
        dir = ScratchDir();
        // The answer is read when the question comes, not here, so a test can set it after SetUp.
        SetSavePathAnswer([this](wxWindow*, const wxString& suggested) {
            proposed.push_back(std::string(suggested.utf8_str()));
            return wxString::FromUTF8(answer.c_str());
        });
        frame = StartProgram({"quillot", DemoRom()});
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override {
        // The hook captures this fixture, so it must go before the fixture does.
        SetSavePathAnswer({});
        if (frame) CloseProgram(frame);
    }
    bool Run() {
        const int id = MenuId(frame, "&Export to .PNG", "Web &Atlas...");
        EXPECT_NE(id, wxNOT_FOUND);
        return ChooseMenu(frame, id);
    }

    MainWindow* frame = nullptr;
    std::string dir, answer;
    std::vector<std::string> proposed;
};

TEST_F(AtlasExport, WritesTheExportersAtlasWithProgress) {
    ProgressShown progress;
    answer = dir + "/atlas";
    EXPECT_TRUE(Run());
    // Comparing the whole vector also proves the question was asked exactly once.
    ASSERT_EQ(proposed, std::vector<std::string>{"AGES_ATLAS"});
    EXPECT_GE(progress.shown, 1);
    // The dialog stays with what was written, and opens the folder or the
    // page; Close closes it.
    std::vector<BatchProgressDialog*> open;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<BatchProgressDialog*>(window)) open.push_back(dialog);
    ASSERT_EQ(open.size(), 1u);
    BatchProgressDialog* last = open[0];
    EXPECT_TRUE(last->IsShown());
    EXPECT_TRUE(last->Finished());
    EXPECT_EQ(last->Text(), frame->GetStatusBar()->GetStatusText());
    // rfind with position 0 can match only at the start, so this is a prefix test; the folder
    // after it is left open.
    EXPECT_EQ(last->Text().rfind(wxString::Format("%d planes written to ", frame->Document().Model().PlaneCount()), 0), 0u)
        << last->Text();
    EXPECT_TRUE(last->openFolderButton->IsShown());
    EXPECT_TRUE(last->openAtlasButton->IsShown());
    EXPECT_TRUE(last->IsEnabled());
    EXPECT_TRUE(frame->IsEnabled());  // the window takes input again
    wxCommandEvent close(wxEVT_BUTTON, last->closeButton->GetId());
    close.SetEventObject(last->closeButton);
    last->closeButton->ProcessWindowEvent(close);
    // wxWidgets deletes destroyed top-level windows in idle time, so events must run before the
    // window list is checked.
    Settle();
    for (wxWindow* window : wxTopLevelWindows) EXPECT_EQ(dynamic_cast<BatchProgressDialog*>(window), nullptr);

    const GameData& live = frame->Document().Model();
    ASSERT_TRUE(ExportAtlas(live, dir + "/reference"));
    const auto written = FolderFiles(answer);
    EXPECT_TRUE(written.count("index.html"));
    // Planes count from 0, so this is the last plane's file.
    EXPECT_TRUE(written.count(AtlasPlaneDataName(live.PlaneCount() - 1)));
    EXPECT_TRUE(written == FolderFiles(dir + "/reference"));
}

TEST_F(AtlasExport, CancelWritesNothing) {
    answer = "";
    EXPECT_TRUE(Run());
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(AtlasExport, FolderThatCannotBeMadeIsNamed) {
    answer = dir + "/taken";
    // The temporary stream closes at the end of the statement, so the file is in place before Run.
    std::ofstream(answer) << "a file, not a folder";
    DialogAnswerer messages(wxID_OK);
    EXPECT_TRUE(Run());
    ASSERT_EQ(messages.seen.size(), 1u);
    const std::string expected = "A file failed to save, aborting operation.\n\n" + answer + "/";
    // A failed batch leaves no progress dialog behind its message.
    for (wxWindow* window : wxTopLevelWindows) EXPECT_EQ(dynamic_cast<BatchProgressDialog*>(window), nullptr);
    EXPECT_EQ(messages.seen[0].message.rfind(expected, 0), 0u) << messages.seen[0].message;
    EXPECT_EQ(messages.seen[0].title, "Message");
}

}  // namespace
}  // namespace quillot::gui
