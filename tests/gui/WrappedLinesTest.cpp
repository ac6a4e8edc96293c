// How the contents list breaks a line into rows: at spaces, a word wider
// than a row cut where it stops fitting, nothing lost or repeated; and how
// its text engines draw the rows.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "tests/gui/GuiHarness.h"
#include "views/TextRows.h"
#include "views/WrappedLinesView.h"

namespace quillot {
namespace {

// Prefix widths of a line whose characters are all 10 pixels wide.
wxArrayInt EvenWidths(const wxString& line) {
    wxArrayInt extents;
    for (size_t i = 0; i < line.length(); ++i) extents.push_back(int(10 * (i + 1)));
    return extents;
}

TEST(WrapLine, BreaksAtSpacesAndCutsLongWords) {
    const struct {
        const char* line;
        int width;
        std::vector<wxString> rows;
    } cases[] = {
        {"", 50, {""}},
        {"short", 50, {"short"}},
        {"short", 49, {"shor", "t"}},                       // a word wider than the row
        {"ab cd ef", 50, {"ab cd", "ef"}},                   // the space at the break goes
        {"ab cd ef", 80, {"ab cd ef"}},
        {"ab    cd", 30, {"ab", "cd"}},                      // spaces at a break all go
        {"abcdefgh ij", 40, {"abcd", "efgh", "ij"}},
        {"Random enemy 18:00 (Buzzblob) x3", 130, {"Random enemy", "18:00", "(Buzzblob) x3"}},
        {"xyz", 5, {"x", "y", "z"}},                         // narrower than a character: one each
        {"a b", 0, {"a", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(WrapLine(c.line, EvenWidths(c.line), c.width), c.rows) << c.line << " in " << c.width;
    // Without the widths (a line not measured) the line is one row.
    EXPECT_EQ(WrapLine("not measured", wxArrayInt(), 10), std::vector<wxString>{"not measured"});
}

// A row drawn on white by `draw`, in the window's font.
wxImage RowPicture(wxWindow& window, const std::function<void(wxDC&)>& draw) {
    wxBitmap bitmap(300, window.GetCharHeight() + 4, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(window.GetFont());
        dc.SetTextForeground(*wxBLACK);
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

// The rows a text engine gives and draws, for the platform's own engine and
// the device context's: the rows hold the line, fit the width, and a row is
// drawn as the toolkit draws the row's text (the same pixels), though the
// platform's engine draws it from the whole line's shapes.
TEST(TextRows, RowsHoldTheLineFitTheWidthAndAreDrawnAsTheToolkitDrawsText) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "rows");
    frame->Show();
    gui::Settle();
    const wxString line = "Random enemy 18:00 (Buzzblob) x3, at random places; Chest: Rupees (30)";
    wxString squeezed = line;
    squeezed.Replace(" ", "");
    const wxString longWord = "Abcdefghijklmnopqrstuvwxyz0123456789";
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "the platform's engine" : "the device context's");
        const std::unique_ptr<TextRows> engine = own ? MakeTextRows(*frame) : MakeDcTextRows(*frame);
        for (const int width : {400, 160, 90, 25}) {
            SCOPED_TRACE(width);
            const std::vector<TextRow> rows = engine->Wrap(line, width);
            EXPECT_EQ(rows.size() > 1, width < frame->GetTextExtent(line).x);
            wxString joined;
            for (size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(rows[i].index, i);
                EXPECT_LE(frame->GetTextExtent(rows[i].text).x, width) << rows[i].text;
                EXPECT_FALSE(rows[i].text.StartsWith(" ") || rows[i].text.EndsWith(" ")) << rows[i].text;
                joined += rows[i].text;
                const wxImage drawn = RowPicture(*frame, [&](wxDC& dc) { engine->Draw(dc, line, rows[i], 2, 1); });
                const wxImage expected = RowPicture(*frame, [&](wxDC& dc) { dc.DrawText(rows[i].text, 2, 1); });
                EXPECT_EQ(gui::DifferingPixels(drawn, expected), 0) << rows[i].text;
            }
            joined.Replace(" ", "");
            EXPECT_EQ(joined, squeezed);
        }
        // A word wider than the row is cut; no width, no wrapping.
        const std::vector<TextRow> cut = engine->Wrap(longWord, frame->GetTextExtent("Abcdef").x);
        ASSERT_GT(cut.size(), 3u);
        wxString whole;
        for (const TextRow& row : cut) whole += row.text;
        EXPECT_EQ(whole, longWord);
        EXPECT_EQ(engine->Wrap(line, 0).size(), 1u);
    }
    frame->Destroy();
    gui::Settle();
}

// The list scrolls only when its rows do not fit, and leaves the scroll bar
// as it was between texts that all fit (setting it anew has GTK lay the
// whole window out again on every arrow step).
TEST(WrappedLinesView, ScrollsOnlyWhenTheRowsDoNotFit) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "lines");
    auto* list = new WrappedLinesView(frame, wxID_ANY, wxSize(200, 6 * frame->GetCharHeight()));
    frame->SetClientSize(list->GetSize());
    frame->Show();
    gui::Settle();
    const auto scrolls = [list] { return list->GetScrollRange(wxVERTICAL) > list->GetScrollThumb(wxVERTICAL); };
    list->SetText("one\ntwo\n");
    const int range = list->GetScrollRange(wxVERTICAL);
    EXPECT_FALSE(scrolls());
    list->SetText("one\ntwo\nthree\n");
    EXPECT_EQ(list->GetScrollRange(wxVERTICAL), range);
    EXPECT_FALSE(scrolls());
    std::string many;
    for (int i = 0; i < 20; ++i) many += "line " + std::to_string(i) + "\n";
    list->SetText(many);
    EXPECT_EQ(list->Rows().size(), 20u);
    EXPECT_TRUE(scrolls());
    list->ScrollToRow(15);
    EXPECT_EQ(list->GetVisibleRowsBegin(), 15u);
    list->SetText("one\ntwo\n");  // a new text starts at its top
    EXPECT_EQ(list->GetVisibleRowsBegin(), 0u);
    EXPECT_FALSE(scrolls());
    EXPECT_EQ(list->GetScrollRange(wxVERTICAL), range);
    frame->Destroy();
    gui::Settle();
}

}  // namespace
}  // namespace quillot
