// A cut or modified copy of the demo cartridge opens as it is, with what is
// doubtful about it in the title bar and the status line, for as long as it
// is open; the next image that is what its header says clears both.

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "tests/gui/GuiHarness.h"

namespace quillot::gui {
namespace {

std::vector<uint8_t> Demo() {
    std::ifstream in(DemoRom(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The whole status line: where it is wider than the bar, the bar shows its
// first clauses and its tooltip the whole line.
std::string Status(MainWindow* frame) {
    wxStatusBar* bar = frame->GetStatusBar();
    const wxString shown = bar->GetStatusText(), whole = bar->GetToolTipText();
    if (whole.empty()) return std::string(shown.utf8_str());
    // What the bar shows is the line's start, cut between clauses.
    EXPECT_TRUE(shown.EndsWith(wxString::FromUTF8(" \u2026"))) << shown;
    EXPECT_TRUE(whole.StartsWith(shown.Left(shown.length() - 2))) << shown;
    return std::string(whole.utf8_str());
}
std::string Title(MainWindow* frame) { return std::string(frame->GetTitle().utf8_str()); }

TEST(ImageDoubts, TheTitleAndStatusLineSayWhatTheImageIs) {
    const std::vector<uint8_t> demo = Demo();
    ASSERT_EQ(demo.size(), 1024u * 1024u);
    std::vector<uint8_t> modified = demo;
    modified[0x20 * 0x4000 + 17] ^= 0x01;
    const std::vector<uint8_t> cut(demo.begin(), demo.begin() + 512 * 1024);

    MainWindow* frame = StartProgram({"quillot"});
    // Nothing here is refused, nor asked about: the tables all lie inside.
    DialogAnswerer dialogs(wxID_OK);
    const struct Case {
        std::string name;
        const std::vector<uint8_t>* image;
        std::string title, status;
    } cases[] = {
        {"cut.gbc", &cut, "Quillot - cut.gbc (Ages) - cut dump, modified or damaged image",
         "The image has 512 KiB, its header says 1 MiB: a cut dump; rooms past the cut are drawn from missing "
         "bytes. The global checksum (0x14E-0x14F) is "},
        {"modified.gbc", &modified, "Quillot - modified.gbc (Ages) - modified or damaged image",
         "The global checksum (0x14E-0x14F) is "},
        {"plain.gbc", &demo, "Quillot - plain.gbc (Ages)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each file written empties the scratch folder: one at a time.
        ASSERT_TRUE(frame->OpenRomFile(WriteScratchFile(c.name, *c.image)));
        Settle();
        EXPECT_EQ(Title(frame), c.title);
        const std::string status = Status(frame);
        EXPECT_EQ(status.substr(0, c.status.size()), c.status);
        if (!c.status.empty()) EXPECT_EQ(status.substr(status.size() - 27), ": modified or damaged image");
        else EXPECT_EQ(status, "");
    }
    EXPECT_TRUE(dialogs.seen.empty());
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
