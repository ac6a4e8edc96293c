#include "views/EditingPanelLayout.h"

#include <wx/font.h>
#include <wx/sizer.h>

#include "views/LayoutHelpers.h"

namespace quillot {
namespace {

BackedPanelWithGrid* GridView(wxPanel* frame, wxWindowID id, const wxSize& size, long style,
                              int flags, int border) {
    return FramedView<BackedPanelWithGrid>(frame, id, size, style, flags, border);
}

}  // namespace

EditingPanelLayout::EditingPanelLayout(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, "panel") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* rows = FlexGrid(2, 1, 0, 0);

    areaClassColumn = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL, "panel");
    BuildAreaClassColumn();
    rows->Add(areaClassColumn, 1, wxEXPAND, 5);

    auto* columns = FlexGrid(1, 4, 0, 5);
    vramPaletteColumn = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxTAB_TRAVERSAL, "panel");
    BuildVramPaletteColumn();
    columns->Add(vramPaletteColumn, 1, wxEXPAND, 5);
    tilesetColumn = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL, "panel");
    BuildTilesetColumn();
    columns->Add(tilesetColumn, 1, wxEXPAND, 5);
    mapColumn = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                            "panel");
    BuildMapColumn();
    columns->Add(mapColumn, 1, wxEXPAND, 5);
    minimapColumn = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL, "panel");
    BuildMinimapColumn();
    columns->Add(minimapColumn, 1, wxEXPAND, 5);
    rows->Add(columns, 1, wxEXPAND, 5);
    // Room the views do not need goes to the room view and the minimap,
    // which draw their pictures in the middle of it; the other columns'
    // boxes stretch down beside them.
    rows->AddGrowableCol(0);
    rows->AddGrowableRow(1);
    columns->AddGrowableRow(0);
    columns->AddGrowableCol(2, 3);
    columns->AddGrowableCol(3, 1);

    top->Add(rows, 1, wxEXPAND | wxALL, 5);
    SetSizer(top);
    GiveToolTips();
    // The designed size, unless the platform's controls need more room
    // (GTK's spin controls are wider than the design allows for).
    wxSize fitted = GetSize();
    fitted.IncTo(top->GetMinSize());
    SetSize(fitted);
    // The room view and the minimap grow by whole factors into the room
    // the window gives them; at the designed size they stay at 1x.
    scales_.emplace(this, mapView, mapView->GetMinSize(), minimapView, minimapView->GetMinSize());
    Layout();
}

bool EditingPanelLayout::Layout() {
    if (scales_) scales_->Apply();
    return wxPanel::Layout();
}

void EditingPanelLayout::BuildAreaClassColumn() {
    auto* grid = FlexGrid(2, 2, 0, 0);

    auto* areaBox = GroupBox(areaClassColumn, "Area Class", wxVERTICAL);
    areaClassSpin = NumberSpin(areaClassColumn, ID_AREA_CLASS, 0, 255, 0);
    areaBox->Add(areaClassSpin, 0, wxALL, 5);
    grid->Add(areaBox, 1, wxEXPAND, 5);

    auto* optionsBox = GroupBox(areaClassColumn, "Map Options", wxHORIZONTAL);
    // Ages only: off on other cartridges, with a tooltip that says why.
    addTwoCheck = new wxCheckBox(areaClassColumn, wxID_ANY, "Add 2 To Plane",
                                 wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    optionsBox->Add(addTwoCheck, 0, wxALL, 5);
    auto* seasonRow = new wxBoxSizer(wxHORIZONTAL);
    seasonLabel = new wxStaticText(areaClassColumn, wxID_ANY, "Override Season",
                                   wxDefaultPosition, wxDefaultSize, 0, "staticText");
    seasonLabel->Wrap(-1);
    seasonLabel->SetFont(wxFont(wxNORMAL_FONT->GetPointSize(), wxFONTFAMILY_DEFAULT,
                                wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString));
    seasonRow->Add(seasonLabel, 0, wxALL, 5);
    seasonSpin = NumberSpin(areaClassColumn, wxID_ANY, -1, 3, -1, wxSP_ARROW_KEYS | wxSP_WRAP);
    seasonRow->Add(seasonSpin, 0, 0, 5);
    // Wide enough for the longest word, so that none is cut.
    seasonWord = new wxStaticText(areaClassColumn, wxID_ANY, "none");
    seasonWord->SetMinSize(seasonWord->GetTextExtent("autumn") + wxSize(4, 0));
    seasonRow->Add(seasonWord, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    optionsBox->Add(seasonRow, 1, wxEXPAND, 0);
    grid->Add(optionsBox, 1, wxEXPAND | wxLEFT, 5);

    Adopt(areaClassColumn, grid);
}

void EditingPanelLayout::BuildVramPaletteColumn() {
    wxWindow* column = vramPaletteColumn;
    auto* grid = FlexGrid(2, 1, 0, 0);

    auto* paletteBox = GroupBox(column, "Palette", wxVERTICAL);
    auto* paletteRow = FlexGrid(1, 2, 0, 0);
    paletteFrame = ViewFrame(column);
    paletteView =
        GridView(paletteFrame, wxID_ANY, wxSize(128, 64), wxTAB_TRAVERSAL, wxEXPAND | wxALL, 0);
    paletteRow->Add(paletteFrame, 1, wxALL, 0);
    auto* paletteNumberBox = GroupBox(column, "Palette Number", wxVERTICAL);
    paletteSpin = NumberSpin(column, ID_PALETTE, 0, 255, 0);
    paletteNumberBox->Add(paletteSpin, 0, wxALL, 0);
    paletteRow->Add(paletteNumberBox, 1, wxEXPAND, 0);
    paletteBox->Add(paletteRow, 1, 0, 5);
    grid->Add(paletteBox, 1, wxEXPAND, 0);

    auto* vramBox = GroupBox(column, "VRAM", wxVERTICAL);
    auto* vramRows = FlexGrid(2, 1, 0, 0, wxFLEX_GROWMODE_ALL);
    vramFrame = ViewFrame(column);
    vramView = GridView(vramFrame, wxID_ANY, wxSize(256, 256), wxTAB_TRAVERSAL, wxALL, 0);
    vramRows->Add(vramFrame, 1, wxALL, 0);
    auto* vramNumberBox = GroupBox(column, "VRAM Number", wxHORIZONTAL);
    primaryGfxSpin = NumberSpin(column, ID_PRIMARY_GFX, 0, 255, 0);
    vramNumberBox->Add(primaryGfxSpin, 0, wxALL, 0);
    secondaryGfxSpin = NumberSpin(column, ID_SECONDARY_GFX, 0, 255, 0);
    vramNumberBox->Add(secondaryGfxSpin, 0, wxALL, 0);
    animationGfxSpin = NumberSpin(column, wxID_ANY, 0, 255, 0);
    vramNumberBox->Add(animationGfxSpin, 0, 0, 5);
    vramRows->Add(vramNumberBox, 1, 0, 0);
    vramBox->Add(vramRows, 1, 0, 0);
    grid->Add(vramBox, 1, wxEXPAND, 0);
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);

    Adopt(column, grid);
}

void EditingPanelLayout::BuildTilesetColumn() {
    wxWindow* column = tilesetColumn;
    auto* grid = FlexGrid(1, 1, 0, 0);
    auto* tilesetBox = GroupBox(column, "Tileset", wxVERTICAL);
    auto* tilesetRows = FlexGrid(2, 1, 0, 0);
    tilesetFrame = ViewFrame(column);
    tilesetView = GridView(tilesetFrame, wxID_ANY, wxSize(256, 256), wxTAB_TRAVERSAL, wxALL, 0);
    tilesetRows->Add(tilesetFrame, 1, wxALL, 0);
    auto* tilesetNumberBox = GroupBox(column, "Tileset Number", wxVERTICAL);
    tilesetSpin = NumberSpin(column, ID_TILESET, 0, 511, 0);
    tilesetNumberBox->Add(tilesetSpin, 0, wxALL, 0);
    tilesetRows->Add(tilesetNumberBox, 1, wxALL, 0);
    tilesetBox->Add(tilesetRows, 1, wxEXPAND, 5);
    grid->Add(tilesetBox, 1, wxEXPAND, 0);
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(0);
    Adopt(column, grid);
}

void EditingPanelLayout::BuildMapColumn() {
    wxWindow* column = mapColumn;
    auto* grid = FlexGrid(2, 1, 0, 0);
    auto* mapBox = GroupBox(column, "Map", wxVERTICAL);
    mapFrame = ViewFrame(column);
    mapView = GridView(mapFrame, ID_MAP_VIEW, wxSize(256, 176), wxTAB_TRAVERSAL | wxWANTS_CHARS,
                       wxEXPAND | wxALL, 0);
    mapBox->Add(mapFrame, 1, wxEXPAND | wxALL, 0);
    grid->Add(mapBox, 1, wxEXPAND, 0);
    auto* infoBox = GroupBox(column, "Information", wxVERTICAL);
    infoText = new wxTextCtrl(column, wxID_ANY, wxEmptyString, wxDefaultPosition,
                              wxSize(-1, 192),
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_NO_VSCROLL | wxBORDER_NONE,
                              wxDefaultValidator, "text");
    // The text has 14 lines and no scroll bar: where the toolkit's font is
    // taller than the design's, the control grows so that none is cut off.
    const int infoLines = 14;
    const int needed = infoText->GetCharHeight() * infoLines + 8;
    if (needed > 192) infoText->SetMinSize(wxSize(-1, needed));
    infoBox->Add(infoText, 0, wxEXPAND, 5);
    grid->Add(infoBox, 1, wxEXPAND, 0);
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(0);
    mapView->CentrePicture(true);
    mapView->SetBackgroundColour(wxPanel::GetClassDefaultAttributes().colBg);
    Adopt(column, grid);
}

void EditingPanelLayout::BuildMinimapColumn() {
    wxWindow* column = minimapColumn;
    auto* grid = FlexGrid(2, 1, 0, 0);
    auto* minimapBox = GroupBox(column, "Minimap", wxVERTICAL);
    minimapFrame = ViewFrame(column);
    minimapView = GridView(minimapFrame, wxID_ANY, wxSize(160, 128),
                           wxTAB_TRAVERSAL | wxWANTS_CHARS, wxEXPAND, 5);
    // As tall as the minimap, with the plane list just under it; the
    // width is the column's, the picture in its middle.
    minimapBox->Add(minimapFrame, 0, wxEXPAND, 5);
    planeChoice = new wxChoice(column, wxID_ANY, wxDefaultPosition, wxSize(160, -1), 0, nullptr,
                               0, wxDefaultValidator, "choice");
    minimapBox->Add(planeChoice, 0, wxEXPAND | wxTOP, 5);
    grid->Add(minimapBox, 1, wxEXPAND, 5);
    // View > Room Contents lists what has no marker below the plane list,
    // in the column's free height; hidden while the contents are.
    contentsBox = GroupBox(column, "Room Contents", wxVERTICAL);
    contentsLines = new WrappedLinesView(column, wxID_ANY, wxSize(160, 10 * column->GetCharHeight()));
    contentsBox->Add(contentsLines, 1, wxEXPAND, 0);
    grid->Add(contentsBox, 1, wxEXPAND | wxTOP, 5);
    // The minimap's box takes the height while the list is hidden; shown,
    // the list takes most of it.
    grid->AddGrowableRow(0, 1);
    grid->AddGrowableRow(1, 3);
    grid->AddGrowableCol(0);
    grid->Show(contentsBox, false);
    minimapView->CentrePicture(true);
    minimapView->SetBackgroundColour(wxPanel::GetClassDefaultAttributes().colBg);
    Adopt(column, grid);
}

void EditingPanelLayout::ShowContentsBox(bool show) {
    if (minimapColumn->GetSizer()->IsShown(contentsBox) == show) return;
    minimapColumn->GetSizer()->Show(contentsBox, show);
    minimapColumn->Layout();
}

void EditingPanelLayout::ShowColumn(Column column, bool show) {
    wxWindow* const columns[] = {areaClassColumn, vramPaletteColumn, tilesetColumn, mapColumn,
                                 minimapColumn};
    columns[static_cast<int>(column)]->Show(show);
    Layout();
}

}  // namespace quillot
