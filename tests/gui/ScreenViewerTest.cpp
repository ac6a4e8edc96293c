// Tools > Screen Viewer: a modal dialog over the editing panel's cartridge,
// driven here from inside its own modal loop.

#include <gtest/gtest.h>

#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"
#include "views/PictureBitmaps.h"
#include "views/ScreenViewDialog.h"

#include <cstdio>
#include <cstring>

namespace quillot::gui {
namespace {

// Tile pictures of one graphics set, map bytes of another.
// A cartridge whose graphics sets each write one thing: set 1 two tiles
// (tile byte 0 all colour 1, tile byte 1 all colour 2) and nothing else; set
// 2 the two background maps, map 0 all tile byte 0 and map 1 all tile byte 1.
// Palette set 3 gives palette 0 black, red, green and blue.
std::string TwoMapCartridge() {
    cart::CartridgeDescription desc;
    desc.game = Ages;
    desc.bankCount = 32;
    Bytes tiles;
    for (int row = 0; row < 8; ++row) tiles.insert(tiles.end(), {0xFF, 0x00});
    for (int row = 0; row < 8; ++row) tiles.insert(tiles.end(), {0x00, 0xFF});
    desc.primaryGfx[1] = {cart::GfxTransfer{cart::GfxMode::Copy, 0, 0x9000, tiles, {}, {}}};
    Bytes maps(0x400, 0x00);
    maps.insert(maps.end(), 0x400, 0x01);
    desc.primaryGfx[2] = {cart::GfxTransfer{cart::GfxMode::Copy, 0, 0x9800, maps, {}, {}}};
    desc.paletteSets[3] = {cart::PaletteTransfer{0, {{0x0000, 0x001F, 0x03E0, 0x7C00}}}};
    const cart::BuildResult built = cart::BuildCartridge(desc);
    if (!built.Ok()) ADD_FAILURE() << built.error;
    return WriteScratchFile("two-maps.gbc", built.image);
}

// The colour the whole picture has, or a note that it has more than one.
std::string OneColour(const wxImage& picture) {
    const unsigned char* p = picture.GetData();
    const size_t n = size_t(picture.GetWidth()) * size_t(picture.GetHeight());
    for (size_t i = 1; i < n; ++i)
        if (std::memcmp(p, p + 3 * i, 3) != 0) return "several colours";
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X", p[0], p[1], p[2]);
    return text;
}

// The colour of one pixel, as OneColour words it.
std::string ColourAt(const wxImage& picture, int x, int y) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X", picture.GetRed(x, y), picture.GetGreen(x, y),
                  picture.GetBlue(x, y));
    return text;
}

constexpr char kRed[] = "FF0000";
constexpr char kGreen[] = "00FF00";

// Opens the viewer and runs `drive` while it is up.
void WithViewer(MainWindow* frame, std::function<void(ScreenViewDialog*)> drive) {
    bool ran = false;
    DialogAnswerer hook(wxID_NONE, [&](wxDialog* dialog) {
        auto* viewer = dynamic_cast<ScreenViewDialog*>(dialog);
        ASSERT_NE(viewer, nullptr);
        Settle();
        drive(viewer);
        ran = true;
        viewer->EndModal(wxID_OK);
    });
    EXPECT_TRUE(ChooseMenu(frame, MainWindowLayout::ID_SCREEN_VIEWER));
    EXPECT_TRUE(ran);
    ASSERT_EQ(hook.seen.size(), 1u);
    EXPECT_EQ(hook.seen[0].title, "Screen Viewer");
}

TEST(ScreenViewer, OpensOnTheLoadedCartridgeAtSetZero) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    const wxImage mapBefore = Shown(Controls(frame).mapView);
    WithViewer(frame, [&](ScreenViewDialog* dialog) {
        ScreenView* v = dialog->viewPanel;
        EXPECT_EQ(dialog->GetSize(), wxSize(869, 494));
        EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
        EXPECT_EQ(&v->Model().Image(), &frame->Document().Image());  // the same bytes
        EXPECT_TRUE(v->sameAsVramCheck->GetValue());
        EXPECT_EQ(v->sameAsVramCheck->GetLabel(), "Same as &VRAM");
        EXPECT_EQ(v->VramNumber(), 0);
        EXPECT_EQ(v->Model().Loaded().primaryGfx, 0);
        EXPECT_EQ(Shown(v->paletteView).GetSize(), wxSize(128, 64));
        EXPECT_EQ(Shown(v->vramView).GetSize(), wxSize(256, 256));
        EXPECT_EQ(Shown(v->tileMap0View).GetSize(), wxSize(256, 256));
        EXPECT_EQ(Shown(v->tileMap1View).GetSize(), wxSize(256, 256));
        // Kept beside the main window's screenshot.
        if (const char* shot = std::getenv("QUILLOT_SCREENSHOT")) {
            wxString path(shot);
            path.Replace("gui-screenshot", "gui-screen-viewer");
            EXPECT_TRUE(ScreenOf(dialog).SaveFile(path, wxBITMAP_TYPE_PNG));
        }
    });
    // The editing panel is untouched.
    EXPECT_TRUE(SameImage(Shown(Controls(frame).mapView), mapBefore));
    CloseProgram(frame);
}

// Each map in the tiles of the tile sheet's set and the palette set alone.
TEST(ScreenViewer, MapsOfOneSetInTheTilesOfAnother) {
    MainWindow* frame = StartProgram({"quillot", TwoMapCartridge()});
    WithViewer(frame, [&](ScreenViewDialog* dialog) {
        ScreenView* v = dialog->viewPanel;
        ChangeSpin(v->paletteSpin, 3);
        ChangeSpin(v->vramSpin, 1);  // same as VRAM: the maps of set 1, which has none
        EXPECT_EQ(OneColour(Shown(v->tileMap0View)), kRed);
        EXPECT_EQ(OneColour(Shown(v->tileMap1View)), kRed);

        ClickCheck(v->sameAsVramCheck, false);
        ChangeSpin(v->mapsVramSpin, 2);  // set 2's maps, set 1's tiles
        EXPECT_EQ(v->VramNumber(), 1);
        EXPECT_EQ(OneColour(Shown(v->tileMap0View)), kRed) << "map 0: tile byte 0";
        EXPECT_EQ(OneColour(Shown(v->tileMap1View)), kGreen) << "map 1: tile byte 1";
        // Set 1's tiles on the sheet: cache tiles 256 and 257, the first two
        // of the left half's row 16, in grey.
        const wxImage sheet = Shown(v->vramView);
        EXPECT_EQ(sheet.GetRed(4, 8 * 16 + 4), 170);
        EXPECT_EQ(sheet.GetRed(12, 8 * 16 + 4), 85);

        ChangeSpin(v->vramSpin, 2);  // set 2's tiles are blank: colour 0, black
        EXPECT_EQ(OneColour(Shown(v->tileMap1View)), "000000");
    });
    CloseProgram(frame);
}

TEST(ScreenViewer, SameAsVramMovesBothNumbersUntilSwitchedOff) {
    MainWindow* frame = StartProgram({"quillot", TwoMapCartridge()});
    WithViewer(frame, [&](ScreenViewDialog* dialog) {
        ScreenView* v = dialog->viewPanel;
        ChangeSpin(v->paletteSpin, 3);
        ChangeSpin(v->vramSpin, 2);  // on: the maps follow
        EXPECT_EQ(v->mapsVramSpin->GetValue(), 2);
        EXPECT_EQ(v->MapsVramNumber(), 2);
        ChangeSpin(v->mapsVramSpin, 1);  // and the other way round
        EXPECT_EQ(v->vramSpin->GetValue(), 1);
        EXPECT_EQ(v->VramNumber(), 1);

        // Off: nothing changes on screen until a number does.
        const wxImage tilesBefore = Shown(v->vramView);
        const wxImage map1Before = Shown(v->tileMap1View);
        ClickCheck(v->sameAsVramCheck, false);
        EXPECT_TRUE(SameImage(Shown(v->vramView), tilesBefore));
        EXPECT_TRUE(SameImage(Shown(v->tileMap1View), map1Before));
        ChangeSpin(v->mapsVramSpin, 2);
        EXPECT_EQ(v->VramNumber(), 1) << "the tiles stay";
        EXPECT_EQ(v->MapsVramNumber(), 2);
        EXPECT_TRUE(SameImage(Shown(v->vramView), tilesBefore));
        EXPECT_EQ(OneColour(Shown(v->tileMap1View)), kGreen);

        // On again: the maps take the tiles' number.
        ClickCheck(v->sameAsVramCheck, true);
        EXPECT_EQ(v->MapsVramNumber(), 1);
        EXPECT_EQ(v->mapsVramSpin->GetValue(), 1);
        EXPECT_EQ(v->vramSpin->GetValue(), 1);
        EXPECT_EQ(OneColour(Shown(v->tileMap1View)), kRed);

        // The palette number redraws swatch and maps, not the tile sheet:
        // set 0 alone is no set here, so every colour is white.
        const wxImage tiles = Shown(v->vramView);
        ChangeSpin(v->paletteSpin, 0);
        EXPECT_EQ(v->ShownPaletteNumber(), 0);
        EXPECT_EQ(OneColour(Shown(v->tileMap1View)), "FFFFFF");
        EXPECT_EQ(OneColour(Shown(v->paletteView)), "FFFFFF");
        EXPECT_TRUE(SameImage(Shown(v->vramView), tiles));
    });
    CloseProgram(frame);
}

// The swatch shows the set alone on palette RAM as a reset leaves it (all
// 0xFF: white), and shows it again after another set.
TEST(ScreenViewer, ThePaletteSetAloneOnUntouchedWhite) {
    MainWindow* frame = StartProgram({"quillot", TwoMapCartridge()});
    WithViewer(frame, [&](ScreenViewDialog* dialog) {
        ScreenView* v = dialog->viewPanel;
        const char* const setThree[] = {"000000", kRed, kGreen, "0000FF"};
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass);
            ChangeSpin(v->paletteSpin, 3);
            const wxImage swatch = Shown(v->paletteView);
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(ColourAt(swatch, 8, 8 + 16 * c), setThree[c]) << "palette 0, colour " << c;
                EXPECT_EQ(ColourAt(swatch, 24, 8 + 16 * c), "FFFFFF") << "palette 1, colour " << c;
            }
            ChangeSpin(v->paletteSpin, 0);
            EXPECT_EQ(OneColour(Shown(v->paletteView)), "FFFFFF");
        }
    });
    CloseProgram(frame);
}

TEST(ScreenViewer, WithoutACartridgeShowsNothing) {
    MainWindow* frame = StartProgram();
    WithViewer(frame, [&](ScreenViewDialog* dialog) {
        ScreenView* v = dialog->viewPanel;
        EXPECT_FALSE(v->Model().HasImage());
        EXPECT_FALSE(v->vramView->Bitmap().IsOk());
        ChangeSpin(v->vramSpin, 4);
        EXPECT_FALSE(v->tileMap0View->Bitmap().IsOk());
    });
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
