// Every user action on a window without a cartridge, and on images that
// hold no usable tables (one byte, a truncated header, bytes of neither
// game): nothing may fail, and the window keeps answering.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"
#include "app/ExportCommands.h"
#include "views/ScreenViewDialog.h"

namespace quillot::gui {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, closed and flushed when its statement ends, so the bytes are on disk
// before the path is handed to the program.
std::string WriteImage(const std::string& name, const std::vector<char>& bytes) {
    const std::string path = HomeDir() + "/" + name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

// The image must reach past 0x134 plus the title's length. The title goes in without a terminator,
// so fill bytes follow it: "ZELDA NAYRU" takes 0x134 to 0x13E, and 0x13F is still the fill.
std::vector<char> WithTitle(size_t size, const char* title, char fill) {
    std::vector<char> bytes(size, fill);
    std::copy(title, title + std::strlen(title), bytes.begin() + 0x134);
    return bytes;
}

// Some bytes of no game, the same on every run.
std::vector<char> Noise(size_t size) {
    std::vector<char> bytes(size);
    uint32_t state = 12345;
    for (char& b : bytes) {
        // Unsigned arithmetic wraps, so the sequence is the same on each platform. The byte is
        // taken from bit 16 up because the low bits of such a generator repeat after a few steps.
        state = state * 1103515245u + 12345u;
        b = char(state >> 16);
    }
    // Written after the noise, which would otherwise overwrite it; the title is what keeps the
    // image from passing for either game.
    std::copy_n("NOT A GAME", 10, bytes.begin() + 0x134);
    return bytes;
}

// Leaves the panel on plane 0 in room (0, 0), which Options() and the closing position checks
// build on.
void KeysAndMouse(EditingPanel* p) {
    for (BackedPanelWithGrid* view : {Controls(p).mapView, Controls(p).minimapView})
        for (int key : {int(WXK_LEFT), int(WXK_UP), int(WXK_RIGHT), int(WXK_DOWN), int(WXK_PAGEUP),
                        int(WXK_PAGEDOWN), int('A')})
            PressKey(view, key);
    // Far past the end of the plane list and back to its start.
    const int plane = DocumentOf(p).Current().plane;
    // Paging down is not stopped at the list's end, while paging up stops at 0. The keys above
    // leave a small plane number, so it is read rather than assumed: from plane 1 the presses
    // reach 41, and 45 presses up are more than enough to return to 0.
    for (int i = 0; i < 40; ++i) PressKey(Controls(p).mapView, WXK_PAGEDOWN);
    EXPECT_EQ(DocumentOf(p).Current().plane, plane + 40);
    EXPECT_FALSE(Controls(p).minimapView->Marker(0).visible);
    for (int i = 0; i < 45; ++i) PressKey(Controls(p).mapView, WXK_PAGEUP);
    EXPECT_EQ(DocumentOf(p).Current().plane, 0);
    // Unlike the plane, x may go below 0. The LEFT and RIGHT of the first loop cancelled out, so
    // 20 presses from 0 give -20.
    for (int i = 0; i < 20; ++i) PressKey(Controls(p).mapView, WXK_LEFT);
    EXPECT_EQ(DocumentOf(p).Current().x, -20);
    // The click at (0, 0) brings the room back from x = -20. The last point lies off to the side
    // and must not move it again.
    for (const wxPoint& at : {wxPoint(35, 20), wxPoint(159, 127), wxPoint(0, 0), wxPoint(400, 5)})
        ClickPicture(Controls(p).minimapView, at.x, at.y);
    for (wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_MIDDLE_DOWN, wxEVT_MOUSEWHEEL,
                             wxEVT_LEFT_DCLICK, wxEVT_LEAVE_WINDOW}) {
        SendPictureMouse(Controls(p).minimapView, type, 20, 20);
        SendPictureMouse(Controls(p).mapView, type, 20, 20);
    }
    Settle();
}

void Options(EditingPanel* p) {
    for (unsigned i = 0; i < Controls(p).planeChoice->GetCount(); ++i) ChooseEntry(Controls(p).planeChoice, int(i));
    ChooseEntry(Controls(p).planeChoice, 0);
    ClickCheck(Controls(p).addTwoCheck, true);
    for (int season : {0, 1, 2, 3, -1}) ChangeSpin(Controls(p).seasonSpin, season);
    ClickCheck(Controls(p).addTwoCheck, false);
    // 127 and 128 lie on either side of the last of the 128 areas that EveryActionOn() counts; 255
    // is the largest byte.
    for (int value : {0, 1, 127, 128, 255}) {
        ChangeSpin(Controls(p).areaClassSpin, value);
        ChangeSpin(Controls(p).paletteSpin, value);
        ChangeSpin(Controls(p).primaryGfxSpin, value);
        ChangeSpin(Controls(p).secondaryGfxSpin, value);
        ChangeSpin(Controls(p).animationGfxSpin, value);
        ChangeSpin(Controls(p).tilesetSpin, value);
    }
    ChangeSpin(Controls(p).tilesetSpin, 511);
    // This also takes x from 0 to 1, the "X=1, Y=0" that the tests look for at the end.
    PressKey(Controls(p).mapView, WXK_RIGHT);  // the room's own area again
}

// The plane window's commands, hovering and a click on the room on show
// (so the main window stays where it is); then it is closed.
void PlaneWindowActions(MainWindow* frame) {
    EXPECT_TRUE(ChooseMenu(frame, MenuId(frame, "&View", "&Plane Map")));
    PlaneWindow* window = frame->PlaneMap();
    if (!frame->Document().HasImage()) {
        EXPECT_EQ(window, nullptr);
        return;
    }
    ASSERT_NE(window, nullptr);
    // The grid command is a toggle, so it comes twice to leave the grid as it was. The casts give
    // the window's own ids and wxID_COPY one type for the list.
    for (int id : {int(PlaneWindow::ID_ZOOM_IN), int(PlaneWindow::ID_GRID), int(wxID_COPY),
                   int(PlaneWindow::ID_FIT), int(PlaneWindow::ID_ZOOM_OUT), int(PlaneWindow::ID_GRID)})
        EXPECT_TRUE(ChooseMenu(window, id));
    ZoomedPictureView* view = window->View();
    for (const wxPoint& at : {wxPoint(0, 0), wxPoint(5, 7), wxPoint(4000, 4000), wxPoint(-3, 2)})
        SendMouse(view, wxEVT_MOTION, at.x, at.y);
    // The marker is in picture pixels. The view has to scroll first, since the window point
    // depends on the scroll position. The centre keeps clear of the neighbouring rooms: a room 160
    // wide at x = 160 is clicked at 240.
    const wxRect room = view->Marker();
    view->ShowArea(room);
    const wxPoint centre = view->WindowPointOf(wxPoint(room.x + room.width / 2, room.y + room.height / 2));
    Click(view, centre.x, centre.y);
    // The pointer is used again below, so closing must hide the window and keep the object alive.
    window->Close();
    Settle();
    EXPECT_FALSE(window->IsShown());
}

void Menus(MainWindow* frame) {
    PlaneWindowActions(frame);
    EXPECT_TRUE(ChooseMenu(frame, MenuId(frame, "&Edit", "&Copy Room Picture")));
    for (const char* label : {"Show &Area Class", "Show &VRAM and Palette", "Show &Tileset",
                              "Show &Map", "Show Mi&nimap"}) {
        // Chosen twice, so each part of the window ends as shown or hidden as it began.
        const int id = MenuId(frame, "&View", label);
        EXPECT_TRUE(ChooseMenu(frame, id));
        EXPECT_TRUE(ChooseMenu(frame, id));
    }
    {
        DialogAnswerer cancel(wxID_CANCEL);
        EXPECT_TRUE(ChooseMenu(frame, wxID_OPEN));
        EXPECT_EQ(cancel.seen.size(), 1u);
    }
    // The menu choice returns only when the modal dialog ends, so this handler has to end it
    // itself after trying the controls.
    DialogAnswerer viewer(wxID_NONE, [](wxDialog* dialog) {
        auto* v = dynamic_cast<ScreenViewDialog*>(dialog)->viewPanel;
        for (int value : {1, 255, 0}) {
            ChangeSpin(v->paletteSpin, value);
            ChangeSpin(v->vramSpin, value);
        }
        ClickCheck(v->sameAsVramCheck, false);
        ChangeSpin(v->mapsVramSpin, 200);
        ClickCheck(v->sameAsVramCheck, true);
        dialog->EndModal(wxID_OK);
    });
    EXPECT_TRUE(ChooseMenu(frame, MainWindowLayout::ID_SCREEN_VIEWER));
    EXPECT_EQ(viewer.seen.size(), 1u);
}

// Runs every export into a scratch folder; returns the files written. A
// room without a layout has no picture to write: that command reports it,
// before any file is made, and nothing else may report a failure.
size_t Exports(MainWindow* frame) {
    // Each command gets its own file name, e0.png, e1.png and so on, so that no export replaces
    // another's file and lowers the count.
    const std::string dir = ScratchDir();
    int n = 0;
    SetSavePathAnswer([&](wxWindow*, const wxString&) {
        return wxString::FromUTF8((dir + "/e" + std::to_string(n++) + ".png").c_str());
    });
    DialogAnswerer messages(wxID_OK);
    for (const char* label : {"This &Tileset...", "&All Tilesets...", "This &Map...",
                              "This &Plane...", "A&ll Planes...", "All &Minimaps..."})
        EXPECT_TRUE(ChooseMenu(frame, MenuId(frame, "&Export to .PNG", label)));
    // The answer refers to this function's locals, so it must be dropped before they go out of
    // scope.
    SetSavePathAnswer({});
    for (const auto& message : messages.seen)
        EXPECT_EQ(message.message.substr(0, message.message.find('\n')), "Could not save the file!");
    const bool emptyRoom = frame->Document().HasImage() && frame->Document().Model().RoomLayout().Empty();
    EXPECT_EQ(messages.seen.size(), emptyRoom ? 1u : 0u);
    for (const auto& message : messages.seen)
        EXPECT_NE(message.message.find("the picture is empty"), std::string::npos) << message.message;
    // This counts whatever is in the folder, so the result is right only if the folder was empty
    // at the start.
    return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(Robustness, EveryActionWithoutACartridge) {
    MainWindow* frame = StartProgram();
    EditingPanel* p = PanelOf(frame);
    KeysAndMouse(p);
    Options(p);
    Menus(frame);
    EXPECT_EQ(Exports(frame), 0u);  // nothing to export
    EXPECT_FALSE(DocumentOf(p).HasImage());
    EXPECT_FALSE(Controls(p).mapView->Bitmap().IsOk());
    EXPECT_TRUE(Controls(p).infoText->GetValue().StartsWith("X=1, Y=0, "));
    CloseProgram(frame);
}

void EveryActionOn(const std::string& name, const std::vector<char>& bytes, GameId game) {
    MainWindow* frame = nullptr;
    {
        // Such an image opens with a word of warning.
        DialogAnswerer warning(wxID_OK);
        // The warning comes up during the start, so its answerer must exist beforehand; the block
        // ends it before Menus() and Exports() bring their own.
        frame = StartProgram({"quillot", WriteImage(name, bytes)});
        ASSERT_EQ(warning.seen.size(), 1u);
        EXPECT_TRUE(warning.seen[0].style & wxICON_WARNING);
    }
    EditingPanel* p = PanelOf(frame);
    ASSERT_TRUE(DocumentOf(p).HasImage());
    EXPECT_EQ(DocumentOf(p).Model().Game(), game);
    EXPECT_EQ(PanelTestAccess::MinimapBitmaps(p).size(), size_t(DocumentOf(p).Model().PlaneCount()));
    EXPECT_TRUE(Controls(p).mapView->Bitmap().IsOk());
    KeysAndMouse(p);
    Options(p);
    Menus(frame);
    // One tileset, all tilesets (four for an area with seasons), one map
    // (a room without a layout has no picture: refused with a message), one
    // plane, all planes, all minimaps.
    const bool roomHasLayout = !DocumentOf(p).Model().RoomLayout().Empty();
    // The 2 is this tileset and this plane; the doubled count is all planes and all minimaps. With
    // 40 planes, no area with seasons and an empty room: 2 + 0 + 80 + 128 = 210 files.
    size_t expected = 2 + (roomHasLayout ? 1 : 0) + 2 * size_t(DocumentOf(p).Model().PlaneCount());
    for (int area = 0; area < 128; ++area) expected += DocumentOf(p).Model().AreaHasSeasons(area) ? 4 : 1;
    EXPECT_EQ(Exports(frame), expected);
    EXPECT_TRUE(Controls(p).infoText->GetValue().StartsWith("X=1, Y=0, "));
    CloseProgram(frame);
}

// After the refusal the program must behave as if started without a cartridge, down to exporting
// nothing.
TEST(Robustness, AOneByteImageIsRefusedAndEveryActionStillWorks) {
    MainWindow* frame = nullptr;
    {
        DialogAnswerer refusal(wxID_OK);
        frame = StartProgram({"quillot", WriteImage("one-byte.gbc", {char(0xC3)})});
        ASSERT_EQ(refusal.seen.size(), 1u);
        EXPECT_NE(refusal.seen[0].message.find("too small to be a cartridge image"), std::string::npos);
    }
    EditingPanel* p = PanelOf(frame);
    EXPECT_FALSE(DocumentOf(p).HasImage());
    KeysAndMouse(p);
    Options(p);
    Menus(frame);
    EXPECT_EQ(Exports(frame), 0u);
    CloseProgram(frame);
}

// The last byte is at 0x14F, so the title is recognised but a table further on lies past the end
// of the image.
TEST(Robustness, EveryActionOnAnAgesHeaderAlone) {
    EveryActionOn("header-only-ages.gbc", WithTitle(0x150, "ZELDA NAYRU", char(0xFF)), Ages);
}

TEST(Robustness, EveryActionOnASeasonsHeaderAlone) {
    EveryActionOn("header-only-seasons.gbc", WithTitle(0x150, "ZELDA DIN", 0), Seasons);
}

// Here reads do find bytes, but meaningless ones, where the header-only images run out of data.
TEST(Robustness, EveryActionOnBytesOfNoGame) {
    EveryActionOn("noise.gbc", Noise(0x8000), Unknown);
}

}  // namespace
}  // namespace quillot::gui
