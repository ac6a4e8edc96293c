/*
 * Builds the screen viewer's controls and nests them in sizers: palette above tiles on the left,
 * the two maps side by side on the right. It binds no events and draws no pictures; a derived
 * class does that through the view, spin and check box members set here, which exist once this
 * constructor has run.
 */
#include "views/ScreenViewLayout.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "views/LayoutHelpers.h"

namespace quillot {
namespace {

// A number box with its label before it, so that a person (and a screen
// reader) knows which number it is.
wxSizer* Labelled(wxWindow* parent, const wxString& text, wxWindow* box) {
    // The box must already be a child of the same parent as the label; the row only places the
    // two. The caller adds the row to another sizer, which then owns it.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    row->Add(box, 0, 0, 0);
    return row;
}

// The view becomes a child of the frame, not of the panel, so the sizers below place the frame and
// the view moves with it.
BackedPanel* PlainView(wxPanel* frame, const wxSize& size, int flags) {
    return FramedView<BackedPanel>(frame, wxID_ANY, size, wxTAB_TRAVERSAL, flags, 5);
}

}  // namespace

ScreenViewLayout::ScreenViewLayout(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, "panel") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* outer = FlexGrid(1, 2, 0, 0);
    auto* left = FlexGrid(2, 1, 0, 0);

    auto* paletteBox = GroupBox(this, "Palette", wxVERTICAL);
    auto* paletteRow = FlexGrid(1, 2, 0, 0);
    paletteFrame = ViewFrame(this);
    paletteView = PlainView(paletteFrame, wxSize(128, 64), 0);
    // With no side named in the flags, the border of 5 adds no space here.
    paletteRow->Add(paletteFrame, 1, 0, 5);
    paletteSpin = NumberSpin(this, wxID_ANY, 0, 255, 0);
    // The letters marked with & must stay different within the panel: P, G, M and V are taken.
    paletteRow->Add(Labelled(this, "&Palette set", paletteSpin), 0, wxLEFT, 5);
    paletteBox->Add(paletteRow, 1, wxEXPAND, 5);
    left->Add(paletteBox, 1, wxEXPAND, 5);

    auto* vramBox = GroupBox(this, "VRAM", wxVERTICAL);
    auto* vramRows = FlexGrid(2, 1, 0, 0);
    vramFrame = ViewFrame(this);
    vramView = PlainView(vramFrame, wxSize(256, 256), wxEXPAND);
    vramRows->Add(vramFrame, 1, wxALL, 5);
    auto* vramRow = new wxBoxSizer(wxHORIZONTAL);
    vramSpin = NumberSpin(this, wxID_ANY, 0, 255, 0);
    vramRow->Add(Labelled(this, "&Graphics set", vramSpin), 0, wxLEFT, 5);
    vramRows->Add(vramRow, 1, 0, 5);
    vramBox->Add(vramRows, 1, wxEXPAND, 5);
    left->Add(vramBox, 1, wxEXPAND, 5);
    outer->Add(left, 1, wxEXPAND, 5);

    auto* mapsBox = GroupBox(this, "Maps", wxVERTICAL);
    auto* mapsRows = FlexGrid(2, 1, 0, 0);
    auto* mapsRow = new wxBoxSizer(wxHORIZONTAL);
    tileMap0Frame = ViewFrame(this);
    // A background map is 32 by 32 tiles of 8 pixels, hence 256 each way.
    tileMap0View = PlainView(tileMap0Frame, wxSize(256, 256), wxEXPAND);
    mapsRow->Add(tileMap0Frame, 1, wxALL, 5);
    tileMap1Frame = ViewFrame(this);
    tileMap1View = PlainView(tileMap1Frame, wxSize(256, 256), 0);
    mapsRow->Add(tileMap1Frame, 1, wxALL, 5);
    mapsRows->Add(mapsRow, 1, 0, 5);
    auto* controlsRow = new wxBoxSizer(wxHORIZONTAL);
    mapsVramSpin = NumberSpin(this, wxID_ANY, 0, 255, 0);
    controlsRow->Add(Labelled(this, "&Maps' graphics set", mapsVramSpin), 0, wxLEFT | wxRIGHT, 5);
    sameAsVramCheck = new wxCheckBox(this, wxID_ANY, "Same as &VRAM", wxDefaultPosition,
                                     wxDefaultSize, 0, wxDefaultValidator, "check");
    // Ticked from the start, which agrees with both graphics boxes starting at 0. Setting it from
    // code sends no event.
    sameAsVramCheck->SetValue(true);
    controlsRow->Add(sameAsVramCheck, 0, wxLEFT, 5);
    mapsRows->Add(controlsRow, 1, wxEXPAND, 5);
    mapsBox->Add(mapsRows, 1, wxEXPAND, 5);
    outer->Add(mapsBox, 1, wxEXPAND | wxLEFT, 5);

    top->Add(outer, 1, wxEXPAND, 5);
    // The panel takes over the top sizer and, with it, the sizers nested inside.
    SetSizer(top);
    Layout();
}

}  // namespace quillot
