// Tools > Screen Viewer: a modal dialog over the editing panel's cartridge,
// driven here from inside its own modal loop.

#include <gtest/gtest.h>

#include "GuiHarness.h"
#include "views/PictureBitmaps.h"
#include "views/ScreenViewDialog.h"

namespace quillot::gui {
namespace {

// Tile pictures of one graphics set, map bytes of another.
wxImage MapOf(const Bytes& image, int tilesSet, int mapsSet, int palette) {
    GameData tiles, maps;
    tiles.Attach(image);
    maps.Attach(image);
    tiles.LoadPaletteAlone(palette);
    tiles.LoadGraphics(tilesSet, 0, 255);
    maps.LoadGraphics(mapsSet, 0, 255);
    return ToBitmap(RenderBgMap(tiles.Tiles(), maps.At(0, 0x9800)), tiles.Colours())
        .ConvertToImage();
}

wxImage TilesOf(GameData& game, int set) {
    game.LoadGraphics(set, 0, 255);
    return ToBitmap(RenderTileSheet(game.Tiles()), GreyPalette()).ConvertToImage();
}

// Opens the viewer and runs `drive` while it is up.
void WithViewer(QuillotFrame* frame, std::function<void(ScreenViewDialog*)> drive) {
    bool ran = false;
    DialogAnswerer hook(wxID_NONE, [&](wxDialog* dialog) {
        auto* viewer = dynamic_cast<ScreenViewDialog*>(dialog);
        ASSERT_NE(viewer, nullptr);
        Settle();
        drive(viewer);
        ran = true;
        viewer->EndModal(wxID_OK);
    });
    EXPECT_TRUE(ChooseMenu(frame, MainFrame::ID_SCREEN_VIEWER));
    EXPECT_TRUE(ran);
    ASSERT_EQ(hook.seen.size(), 1u);
    EXPECT_EQ(hook.seen[0].title, "Screen Viewer");
}

TEST(ScreenViewer, OpensOnTheLoadedCartridgeAtSetZero) {
    QuillotFrame* frame = StartProgram({"quillot", DemoRom()});
    const wxImage mapBefore = Shown(frame->panel->mapView);
    WithViewer(frame, [&](ScreenViewDialog* dialog) {
        QuillotScreenViewPanel* v = dialog->viewPanel;
        EXPECT_EQ(dialog->GetSize(), wxSize(869, 494));
        EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
        EXPECT_EQ(&v->Model().Image(), &frame->panel->Image());  // the same bytes
        EXPECT_TRUE(v->sameAsVramCheck->GetValue());
        EXPECT_EQ(v->sameAsVramCheck->GetLabel(), "Same as &VRAM");
        GameData oracle;
        oracle.Attach(frame->panel->Image());
        EXPECT_TRUE(SameImage(Shown(v->tileMap0View), MapOf(frame->panel->Image(), 0, 0, 0)));
        EXPECT_TRUE(SameImage(Shown(v->vramView), TilesOf(oracle, 0)));
        EXPECT_EQ(Shown(v->paletteView).GetSize(), wxSize(128, 64));
        EXPECT_EQ(Shown(v->tileMap1View).GetSize(), wxSize(256, 256));
        // Kept beside the main window's screenshot.
        if (const char* shot = std::getenv("QUILLOT_SCREENSHOT")) {
            wxString path(shot);
            path.Replace("gui-screenshot", "gui-screen-viewer");
            EXPECT_TRUE(ScreenOf(dialog).SaveFile(path, wxBITMAP_TYPE_PNG));
        }
    });
    // The editing panel is untouched.
    EXPECT_TRUE(SameImage(Shown(frame->panel->mapView), mapBefore));
    CloseProgram(frame);
}

TEST(ScreenViewer, SameAsVramMovesBothNumbersUntilSwitchedOff) {
    QuillotFrame* frame = StartProgram({"quillot", DemoRom()});
    WithViewer(frame, [&](ScreenViewDialog* dialog) {
        QuillotScreenViewPanel* v = dialog->viewPanel;
        GameData oracle;
        oracle.Attach(frame->panel->Image());

        ChangeSpin(v->vramSpin, 3);  // on: the maps follow
        EXPECT_EQ(v->mapsVramSpin->GetValue(), 3);
        EXPECT_EQ(v->mapsVramNumber, 3);
        EXPECT_TRUE(SameImage(Shown(v->tileMap0View), MapOf(frame->panel->Image(), 3, 3, 0)));
        ChangeSpin(v->mapsVramSpin, 5);  // and the other way round
        EXPECT_EQ(v->vramSpin->GetValue(), 5);
        EXPECT_EQ(v->vramNumber, 5);

        ClickCheck(v->sameAsVramCheck, false);  // off: nothing changes on screen
        const wxImage tilesBefore = Shown(v->vramView);
        ChangeSpin(v->vramSpin, 3);
        ChangeSpin(v->mapsVramSpin, 7);
        EXPECT_EQ(v->vramNumber, 3);
        EXPECT_EQ(v->mapsVramNumber, 7);
        EXPECT_TRUE(SameImage(Shown(v->vramView), TilesOf(oracle, 3)));
        EXPECT_TRUE(SameImage(Shown(v->tileMap0View), MapOf(frame->panel->Image(), 3, 7, 0)));
        // The viewer's video RAM holds the tiles' set.
        GameData set3;
        set3.Attach(frame->panel->Image());
        set3.LoadGraphics(3, 0, 255);
        EXPECT_EQ(v->Model().Memory().vram, set3.Memory().vram);

        // On again: the maps take the tiles' number.
        ClickCheck(v->sameAsVramCheck, true);
        EXPECT_EQ(v->mapsVramNumber, 3);
        EXPECT_EQ(v->mapsVramSpin->GetValue(), 3);
        EXPECT_EQ(v->vramSpin->GetValue(), 3);
        EXPECT_TRUE(SameImage(Shown(v->tileMap0View), MapOf(frame->panel->Image(), 3, 3, 0)));

        // The palette number redraws swatch and maps, not the tile sheet.
        const wxImage tiles = Shown(v->vramView);
        ChangeSpin(v->paletteSpin, 2);
        EXPECT_EQ(v->shownPaletteNumber, 2);
        EXPECT_TRUE(SameImage(Shown(v->tileMap0View), MapOf(frame->panel->Image(), 3, 3, 2)));
        EXPECT_TRUE(SameImage(Shown(v->vramView), tiles));
        (void)tilesBefore;
    });
    CloseProgram(frame);
}

TEST(ScreenViewer, WithoutACartridgeShowsNothing) {
    QuillotFrame* frame = StartProgram();
    WithViewer(frame, [&](ScreenViewDialog* dialog) {
        QuillotScreenViewPanel* v = dialog->viewPanel;
        EXPECT_FALSE(v->Model().HasImage());
        EXPECT_FALSE(v->vramView->bitmap.IsOk());
        ChangeSpin(v->vramSpin, 4);
        EXPECT_FALSE(v->tileMap0View->bitmap.IsOk());
    });
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
