// Help > About: the item is there and opens a box that names the program
// and shows the version set in project() (QUILLOT_PROJECT_VERSION).

#include <gtest/gtest.h>
#include <wx/generic/aboutdlgg.h>
#include <wx/stattext.h>

#include "tests/gui/GuiHarness.h"

namespace quillot::gui {
namespace {

// Every text the dialog shows, one per line.
std::string TextsOf(wxWindow* window) {
    std::string texts;
    for (wxWindow* child : window->GetChildren()) {
        if (auto* label = dynamic_cast<wxStaticText*>(child))
            texts += std::string(label->GetLabel().utf8_str()) + "\n";
        texts += TextsOf(child);
    }
    return texts;
}

TEST(About, HelpAboutShowsNameAndVersion) {
    MainWindow* frame = StartProgram();
    const int about = MenuId(frame, "&Help", "&About");
    ASSERT_EQ(about, wxID_ABOUT);

    // On GTK the box is not modal: it is a window of its own beside the frame,
    // and asking again shows the same one.
    EXPECT_TRUE(ChooseMenu(frame, about));
    EXPECT_TRUE(ChooseMenu(frame, about));
    std::vector<wxGenericAboutDialog*> boxes;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* box = dynamic_cast<wxGenericAboutDialog*>(window)) boxes.push_back(box);
    ASSERT_EQ(boxes.size(), 1u);
    wxGenericAboutDialog* box = boxes[0];
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(box->GetTitle(), "About Quillot");
    EXPECT_EQ(box->GetParent(), frame);
    const std::string shown = TextsOf(box);
    // The first line is the name and the version.
    EXPECT_EQ(shown.substr(0, shown.find('\n')), std::string("Quillot ") + QUILLOT_PROJECT_VERSION)
        << shown;
    EXPECT_NE(shown.find("ZELDA NAYRU"), std::string::npos) << shown;
    box->Close();
    Settle();
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
