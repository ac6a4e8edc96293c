// View > Object Sprites in the real windows: the room view, Copy, This Map,
// the plane window, its copy and This Plane carry the pixels of
// `quillot-export map|plane --sprites` (with `--contents` when Room
// Contents is on too), a sprite is named on hover as its marker would be,
// and the setting is remembered apart from Room Contents.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ExportCommands.h"
#include "document/ContentWords.h"
#include "export/contents/EntryWords.h"
#include "export/pictures/ContentSprites.h"
#include "model/RoomConditions.h"
#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"
#include "tests/support/CliRun.h"
#include "tests/support/ContentsSample.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/SpritesSample.h"
#include "tests/support/TwoAreaCartridge.h"
#include "views/PictureBitmaps.h"

namespace quillot::gui {
namespace {

std::string StatusOf(wxFrame* frame) { return std::string(frame->GetStatusBar()->GetStatusText().utf8_str()); }
int SpritesItem(wxFrame* frame) { return MenuId(frame, "View", "Object Sprites"); }
int ContentsItem(wxFrame* frame) { return MenuId(frame, "View", "Room Contents"); }

// A file that can't be read gives an image that is not Ok, which the callers assert before
// comparing pixels.
wxImage LoadPng(const std::string& path) {
    wxImage image;
    image.LoadFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG);
    return image;
}

// The room of plane 0 whose picture shows the most sprites, and one pixel
// of a sprite there that no other sprite or marker covers, with the words
// its entry is named in.
struct SpriteRoom {
    // Stays -1 when no room qualifies; the test asserts on x before using the rest.
    int x = -1, y = -1;
    int group = 0, room = 0;
    int sprites = 0;
    // Counted from the room's top left corner. The room view takes it as it is, while the plane
    // window needs the room's own offset added.
    wxPoint pixel{-1, -1};
    std::string words;
};

// Goes through the grid of plane 0 row by row and builds each room's markers and painted sprites
// straight from the model, without the windows. The result is therefore an independent expectation
// for what the windows draw and name.
SpriteRoom FindSpriteRoom(const GameData& game) {
    ObjectSpriteBook book(game.Image());
    SpriteRoom best;
    const int floor = game.PlaneFloor(0);
    const int group = PlaneVariantGroup(game, 0, false);
    for (int y = 0; y < game.PlaneGridHeight(0); ++y)
        for (int x = 0; x < game.PlaneGridWidth(0); ++x) {
            const int room = game.RoomIndex(x, y, floor) & 0xFF;
            const RoomContents contents = ReadRoomContents(game, group, room);
            const ResolvedRoom place = game.ResolveRoom(RoomSelection{0, x, y, false, std::nullopt});
            // Some entries depend on a room condition, so the markers are placed for the state
            // that goes with the season the room resolves to.
            const std::optional<int> state = RoomConditionState(game, group, room, place.season);
            const MarkerRoom shape = MarkerRoomFor(game, game.PlaneHasLargeRooms(0));
            const std::vector<PlacedMarker> placed = PlaceContentMarkers(shape, contents, state);
            const std::vector<PaintedSprite> painted =
                PaintedRoomSprites(book, shape, contents, placed, shape.height, shape.width);
            // Only a strictly higher count goes on, so the first room wins a tie and a room
            // without sprites is never taken. `best` changes only once a clear pixel turns up, so
            // a fuller room whose sprites are all covered leaves the earlier choice standing.
            if (int(painted.size()) <= best.sprites) continue;
            // A pixel of one sprite alone, clear of every marker box.
            const auto opaque = [](const PaintedSprite& p, int px, int py) {
                // The box test comes first, so At is asked only for pixels inside the painted
                // part. `left` and `top` are the sprite's origin in the room: with left 20, room
                // column 23 reads sprite column 3. Colour 0 counts as transparent.
                return px >= p.x0 && px < p.x1 && py >= p.y0 && py < p.y1 &&
                       p.sprite->pixels.At(px - p.left, py - p.top) != 0;
            };
            // Ends the two pixel loops at the first hit. The loop over the sprites still runs on,
            // but its inner loops then stop at once.
            bool clear = false;
            for (const PaintedSprite& p : painted)
                for (int py = p.y0; py < p.y1 && !clear; ++py)
                    for (int px = p.x0; px < p.x1 && !clear; ++px) {
                        // Counts every sprite with an opaque pixel here and every marker box over
                        // it, the sprite's own marker included. A total of 1 with `p` opaque means
                        // that the one is `p`. A total of 1 without it means another sprite or a
                        // marker, so both conditions are needed.
                        int under = 0;
                        for (const PaintedSprite& q : painted) under += opaque(q, px, py);
                        for (const PlacedMarker& m : placed) under += m.Covers(px, py);
                        if (under != 1 || !opaque(p, px, py)) continue;
                        clear = true;
                        best = SpriteRoom{x, y, group, room, int(painted.size()), wxPoint(px, py), ""};
                        // Two steps of indexing: the sprite knows its marker's position in
                        // `placed`, and the marker holds an index into either the chests or the
                        // objects, depending on its kind.
                        const PlacedMarker& entry = placed[p.marker];
                        best.words = entry.kind == MarkerKind::Chest
                                         ? HoverChest(game.Game(), contents.chests[entry.index])
                                         : HoverObject(game.Game(), contents.objects.objects[entry.index]);
                    }
        }
    return best;
}

struct SpritesCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of characters that
    // googletest accepts in names.
    const char* what;
    GameId game;  // Unknown: the demo cartridge
    bool contents;
};

// Runs one comparison per cartridge and choice of layers. The fixture owns the window pointer, so
// that TearDown can restore the settings and close the program even when an assertion ends the
// test early.
class SpritesShown : public testing::TestWithParam<SpritesCase> {
protected:
    void SetUp() override {
        dir = ScratchDir();
        if (GetParam().game == Unknown) {
            rom = DemoRom();
        } else {
            cart::CartridgeDescription desc = test::TwoAreaDescription(GetParam().game);
            desc.contents = test::SampleContents(GetParam().game);
            test::AddSampleSprites(desc);
            rom = WriteScratchFile("sprites.gbc", test::BuildTwoAreaCartridge(desc));
        }
        // Stands in for the save dialog. The lambda reads `answer` when it is called, not now, so
        // Export can set a new path before each use.
        SetSavePathAnswer([this](wxWindow*, const wxString&) { return wxString::FromUTF8(answer.c_str()); });
    }
    void TearDown() override {
        // The answer holds a pointer to this fixture, so it must be removed before the fixture is
        // destroyed.
        SetSavePathAnswer({});
        // Null when the test never got as far as starting the program.
        if (frame) {
            // The settings are remembered: off again for the next test.
            const auto off = [this](int item) {
                // Choosing an item toggles it, so one that is already off must be left alone or it
                // would be switched on.
                if (frame->GetMenuBar()->IsChecked(item)) ChooseMenu(frame, item);
            };
            off(SpritesItem(frame));
            off(ContentsItem(frame));
            CloseProgram(frame);
        }
    }
    // The exporter's file for these arguments and the layers of the case.
    std::string Exported(std::vector<std::string> args, const std::string& name) {
        // The output path follows the positional arguments and the layer switches come last, as
        // in: map, rom, 0, x, y, out, --sprites.
        const std::string out = dir + "/" + name;
        args.push_back(out);
        args.push_back("--sprites");
        if (GetParam().contents) args.push_back("--contents");
        const test::CliOutcome run = test::RunCli(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return out;
    }
    bool Export(const char* label, const std::string& path) {
        // Must be set before the menu is chosen, because the save path is asked for while the
        // command runs.
        answer = path;
        return ChooseMenu(frame, MenuId(frame, "&Export to .PNG", label));
    }

    std::string dir, rom, answer;
    MainWindow* frame = nullptr;
};

TEST_P(SpritesShown, TheWindowsCarryTheExportersPixels) {
    frame = StartProgram({"quillot", rom});
    ASSERT_NE(frame, nullptr);
    CartridgeDocument& document = PanelTestAccess::Document(frame);
    const GameData& model = document.Model();
    // Found before any layer is switched on, from the same model the document shows. GoTo below
    // uses the same plane, season and floor choices as the search, so the pixel and the words fit
    // the room on screen.
    const SpriteRoom found = FindSpriteRoom(model);
    ASSERT_GE(found.x, 0) << "no room of plane 0 shows a sprite";
    document.GoTo(RoomSelection{0, found.x, found.y, false, std::nullopt});
    Settle();
    // Both layers are off here. The end of the test compares against this picture to show that
    // switching them off leaves nothing behind.
    const wxImage before = Shown(Controls(frame).mapView);
    if (GetParam().contents) {
        ASSERT_TRUE(ChooseMenu(frame, ContentsItem(frame)));
    }
    // Equal to `before` in the cases without Room Contents; otherwise it has the markers and no
    // sprites yet.
    const wxImage markersOnly = Shown(Controls(frame).mapView);
    ASSERT_TRUE(ChooseMenu(frame, SpritesItem(frame)));
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(SpritesItem(frame)));
    EXPECT_EQ(frame->GetMenuBar()->IsChecked(ContentsItem(frame)), GetParam().contents);

    // The room view, Copy and This Map: the pixels of `map --sprites`.
    const std::string mapFile = Exported(
        {"map", rom, "0", std::to_string(found.x), std::to_string(found.y)}, "exporter-map.png");
    const wxImage expectedMap = LoadPng(mapFile);
    ASSERT_TRUE(expectedMap.IsOk());
    const wxImage shown = Shown(Controls(frame).mapView);
    ASSERT_GE(shown.GetWidth(), expectedMap.GetWidth());
    ASSERT_GE(shown.GetHeight(), expectedMap.GetHeight());
    // The view may be larger than the room, so only its top left part, the size of the exported
    // picture, is compared.
    const wxRect roomRect(wxPoint(0, 0), expectedMap.GetSize());
    EXPECT_EQ(DifferingPixels(shown.GetSubImage(roomRect), expectedMap), 0);
    // The sprites drew something the markers alone did not.
    EXPECT_GE(DifferingPixels(shown.GetSubImage(roomRect), markersOnly.GetSubImage(roomRect)), 8 * found.sprites);
    ASSERT_TRUE(frame->CopyRoomPicture());
    EXPECT_EQ(DifferingPixels(ClipboardImage(), expectedMap), 0);
    ASSERT_TRUE(Export("This &Map...", dir + "/this-map.png"));
    // The clipboard can only be compared by pixels, but the saved file must match the exporter's
    // byte for byte, its PNG encoding included.
    EXPECT_EQ(test::ReadFileBytes(dir + "/this-map.png"), test::ReadFileBytes(mapFile));

    // Hovering a sprite names its entry, then the place as always.
    SendPictureMouse(Controls(frame).mapView, wxEVT_MOTION, found.pixel.x, found.pixel.y);
    // rfind with position 0 looks only at the start of the text, so this is a starts-with test.
    // The two spaces part the entry's words from the place that follows.
    EXPECT_EQ(StatusOf(frame).rfind(found.words + "  ", 0), 0u) << StatusOf(frame);

    // The plane window, its copy and This Plane: the pixels of `plane --sprites`.
    ASSERT_TRUE(ChooseMenu(frame, MenuId(frame, "View", "Plane Map")));
    // Opened after the layers were chosen in the main window, so it has to take them over when it
    // is created.
    PlaneWindow* window = frame->PlaneMap();
    ASSERT_NE(window, nullptr);
    Settle();
    const std::string planeFile = Exported({"plane", rom, "0"}, "exporter-plane.png");
    const wxImage expectedPlane = LoadPng(planeFile);
    ASSERT_TRUE(expectedPlane.IsOk());
    EXPECT_EQ(DifferingPixels(ToImage(window->Picture()), expectedPlane), 0);
    ASSERT_TRUE(window->CopyPicture());
    EXPECT_EQ(DifferingPixels(ClipboardImage(), expectedPlane), 0);
    ASSERT_TRUE(Export("This &Plane...", dir + "/this-plane.png"));
    EXPECT_EQ(test::ReadFileBytes(dir + "/this-plane.png"), test::ReadFileBytes(planeFile));
    // The same sprite named there.
    const PixelRect rect = model.PlaneGeometryOf(0).RoomRect(found.x, found.y);
    const wxPoint pixel(rect.x + found.pixel.x, rect.y + found.pixel.y);
    // Scrolls the pixel into sight first, and the window point is worked out only after that,
    // since scrolling and zoom both move it.
    window->View()->ShowArea(wxRect(pixel, wxSize(1, 1)));
    Settle();
    const wxPoint at = window->View()->WindowPointOf(pixel);
    SendMouse(window->View(), wxEVT_MOTION, at.x, at.y);
    EXPECT_EQ(StatusOf(window).rfind(found.words + "  ", 0), 0u) << StatusOf(window);

    // Off again: both windows as before.
    ASSERT_TRUE(ChooseMenu(frame, SpritesItem(frame)));
    Settle();
    EXPECT_TRUE(SameImage(Shown(Controls(frame).mapView), markersOnly));
    if (GetParam().contents) {
        ASSERT_TRUE(ChooseMenu(frame, ContentsItem(frame)));
    }
    EXPECT_TRUE(SameImage(Shown(Controls(frame).mapView), before));
    // The plane window stayed open all this time, so it must have followed both switches by
    // itself. ComposePlane with no layers given is the plain picture.
    EXPECT_TRUE(SameImage(ToImage(window->Picture()), ToImage(ComposePlane(model, 0))));
}

// Each cartridge runs with and without Room Contents, because the markers change the expected
// pixels and the exporter's arguments alike.
INSTANTIATE_TEST_SUITE_P(Cartridges, SpritesShown,
                         testing::Values(SpritesCase{"DemoSprites", Unknown, false},
                                         SpritesCase{"DemoSpritesAndContents", Unknown, true},
                                         SpritesCase{"SeasonsSprites", Seasons, false},
                                         SpritesCase{"SeasonsSpritesAndContents", Seasons, true}),
                         [](const testing::TestParamInfo<SpritesCase>& named) { return named.param.what; });

// Three runs of the program, each reading what the one before left. The two settings hold opposite
// values in runs two and three, so storing both under one key, or swapping them, would fail.
TEST(Sprites, TheSettingIsRememberedApartFromRoomContents) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    ASSERT_NE(SpritesItem(frame), wxNOT_FOUND);
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(SpritesItem(frame)));  // off until turned on
    ASSERT_TRUE(ChooseMenu(frame, SpritesItem(frame)));
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(ContentsItem(frame)));
    CloseProgram(frame);

    frame = StartProgram({"quillot", DemoRom()});
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(SpritesItem(frame)));
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(ContentsItem(frame)));
    // The tick in the menu and the panel's own state are checked apart, since restoring only one
    // of them would leave the menu out of step with the picture.
    EXPECT_TRUE(PanelOf(frame)->SpritesShown());
    // Room Contents turned on and the sprites off: each kept as it was left.
    ASSERT_TRUE(ChooseMenu(frame, ContentsItem(frame)));
    ASSERT_TRUE(ChooseMenu(frame, SpritesItem(frame)));
    CloseProgram(frame);

    frame = StartProgram({"quillot", DemoRom()});
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(SpritesItem(frame)));
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(ContentsItem(frame)));
    EXPECT_FALSE(PanelOf(frame)->SpritesShown());
    // Leaves both settings off in the store, as the next test expects to find them.
    ASSERT_TRUE(ChooseMenu(frame, ContentsItem(frame)));
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
