// Learning and using the program by keyboard, typed through the X server:
// the list of shortcuts (F1), Esc and Ctrl+W on
// the plane window and the screen viewer, arrow keys panning the plane, the
// plane window's zoom field and title.

#include <functional>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

#include "tests/gui/GuiHarness.h"
#include "tests/gui/PanelTestAccess.h"
#include "app/KeyboardShortcuts.h"
#include "views/ScreenViewDialog.h"

namespace quillot::gui {
namespace {

// Types a key and lets the program answer until `done` holds.
bool Typed(int key, int modifiers, const std::function<bool()>& done) {
    // The key goes to whichever window has the focus, so callers use FocusOn() first. The
    // condition is evaluated once more after the wait, and a timeout is returned as false for the
    // caller to judge.
    wxUIActionSimulator user;
    user.Char(key, modifiers);
    SettleUntil(done);
    return done();
}

// Opens the plane window with Ctrl+M and moves the focus into its view, so that the next typed key
// reaches it. Returns null when the window does not appear in time; the condition checks the
// pointer before IsShown() because there may be no plane window yet.
PlaneWindow* OpenPlaneWindowByKey(MainWindow* frame) {
    EXPECT_TRUE(FocusOn(Controls(frame).mapView));
    if (!Typed('M', wxMOD_CONTROL, [&] { return frame->PlaneMap() && frame->PlaneMap()->IsShown(); }))
        return nullptr;
    PlaneWindow* window = frame->PlaneMap();
    EXPECT_TRUE(FocusOn(window->View()));
    return window;
}

// The accelerators of a menu bar as the menus write them ("Ctrl+C").
std::set<std::string> MenuKeys(wxMenuBar* bar) {
    std::set<std::string> keys;
    // A std::function, so that the lambda can call itself for submenus.
    std::function<void(wxMenu*)> walk = [&](wxMenu* menu) {
        for (wxMenuItem* item : menu->GetMenuItems()) {
            if (item->GetSubMenu()) walk(item->GetSubMenu());
            // GetAccel() returns a new object that the caller owns, or null for an item without an
            // accelerator.
            if (std::unique_ptr<wxAcceleratorEntry> accel{item->GetAccel()})
                keys.insert(std::string(accel->ToString().utf8_str()));
        }
    };
    for (size_t m = 0; m < bar->GetMenuCount(); ++m) walk(bar->GetMenu(m));
    return keys;
}

bool Listed(const std::string& window, const std::string& key) {
    for (const Shortcut& shortcut : KeyboardShortcuts()) {
        // Wrapping the list in separators makes the search match whole entries: "F1, Ctrl+C"
        // becomes ", F1, Ctrl+C,", where " F1," is found but " C," is not. An entry such as F10
        // does not pass for F1 either.
        const std::string keys = std::string(", ") + shortcut.keys + ",";
        if (shortcut.window == window && keys.find(" " + key + ",") != std::string::npos) return true;
    }
    return false;
}

// The check runs from the menus to the list: a new accelerator in either menu bar needs an entry
// under that window's name, while the list may hold keys that no menu has.
TEST(Keyboard, F1ListsEveryKeyOfEveryMenu) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    PlaneWindow* plane = OpenPlaneWindowByKey(frame);
    ASSERT_NE(plane, nullptr);
    for (const std::string& key : MenuKeys(frame->GetMenuBar()))
        EXPECT_TRUE(Listed("Main window", key)) << key << " of the main window is not listed";
    for (const std::string& key : MenuKeys(plane->GetMenuBar()))
        EXPECT_TRUE(Listed("Plane map", key)) << key << " of the plane map is not listed";

    // F1 in the main window shows the list, row for row.
    EXPECT_TRUE(FocusOn(Controls(frame).mapView));
    // Stays -1 if the dialog has no list view, so the row count check below fails.
    long rows = -1;
    wxString firstKeys;
    DialogAnswerer shown(wxID_NONE, [&](wxDialog* dialog) {
        for (wxWindow* child : dialog->GetChildren())
            if (auto* list = dynamic_cast<wxListView*>(child)) {
                rows = list->GetItemCount();
                firstKeys = list->GetItemText(0, 1);
                // Sized to its text: every column as wide as its longest
                // entry, and the list wide enough for all columns.
                int columns = 0;
                for (int c = 0; c < list->GetColumnCount(); ++c) {
                    columns += list->GetColumnWidth(c);
                    for (long r = 0; r < list->GetItemCount(); ++r)
                        EXPECT_GE(list->GetColumnWidth(c), list->GetTextExtent(list->GetItemText(r, c)).x)
                            << list->GetItemText(r, c);
                }
                EXPECT_GE(list->GetClientSize().x, columns);
            }
        // Ends the modal loop; without it the dialog would stay open and the wait around the F1
        // key would not return.
        dialog->EndModal(wxID_CLOSE);
    });
    // The dialog runs nested inside this wait, so `rows` and `firstKeys` are filled in before the
    // checks below.
    EXPECT_TRUE(Typed(WXK_F1, wxMOD_NONE, [&] { return !shown.seen.empty(); }));
    ASSERT_EQ(shown.seen.size(), 1u);
    EXPECT_EQ(shown.seen[0].title, "Keyboard Shortcuts");
    EXPECT_EQ(rows, long(KeyboardShortcuts().size()));
    EXPECT_EQ(firstKeys, KeyboardShortcuts().front().keys);
    CloseProgram(frame);
}

TEST(Keyboard, EscAndCtrlWCloseThePlaneWindow) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    PlaneWindow* window = OpenPlaneWindowByKey(frame);
    ASSERT_NE(window, nullptr);
    // IsShown() is asked through the pointer obtained before closing, so this relies on the plane
    // window being hidden, not destroyed, by Esc; the same holds for Ctrl+W below.
    EXPECT_TRUE(Typed(WXK_ESCAPE, wxMOD_NONE, [&] { return !window->IsShown(); }));
    window = OpenPlaneWindowByKey(frame);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Typed('W', wxMOD_CONTROL, [&] { return !window->IsShown(); }));
    CloseProgram(frame);
}

TEST(Keyboard, ArrowKeysPanThePlaneByABlockAndShiftByARoom) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    PlaneWindow* window = OpenPlaneWindowByKey(frame);
    ASSERT_NE(window, nullptr);
    ZoomedPictureView* view = window->View();
    // At zoom 2 a 16-pixel block is 32 pixels wide, which is the arrow step expected below. Zoom
    // and scroll position are fixed first because each step starts where the previous one ended.
    view->SetZoom(2, wxPoint(0, 0));
    view->Scroll(0, 0);
    Settle();
    const PlaneSize size = frame->Document().Model().PlaneDimensions(0);
    // One room in zoomed pixels: 10 by 8 metatiles would give 320 by 256. Shift+Right from 32 then
    // leads to 352, Left back to 320, and Shift+Left to 0.
    const wxPoint room(16 * size.metatilesAcross * 2, 16 * size.metatilesDown * 2);
    // (key, modifiers, where the view starts after it), one after another.
    const struct {
        int key, modifiers;
        wxPoint start;
    } steps[] = {
        {WXK_RIGHT, wxMOD_NONE, {32, 0}},
        {WXK_DOWN, wxMOD_NONE, {32, 32}},
        {WXK_RIGHT, wxMOD_SHIFT, {32 + room.x, 32}},
        {WXK_DOWN, wxMOD_SHIFT, {32 + room.x, 32 + room.y}},
        {WXK_LEFT, wxMOD_NONE, {room.x, 32 + room.y}},
        {WXK_UP, wxMOD_SHIFT, {room.x, 32}},
        {WXK_LEFT, wxMOD_SHIFT, {0, 32}},
        {WXK_LEFT, wxMOD_NONE, {0, 32}},  // already at the left edge
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        EXPECT_TRUE(Typed(step.key, step.modifiers, [&] { return view->GetViewStart() == step.start; }))
            << "view starts at " << view->GetViewStart().x << ", " << view->GetViewStart().y;
    }
    CloseProgram(frame);
}

TEST(Keyboard, ThePlaneWindowShowsItsZoomAndThePlaneAsDrawn) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    PlaneWindow* window = OpenPlaneWindowByKey(frame);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetStatusBar()->GetStatusText(1), "Zoom 1x");
    EXPECT_TRUE(Typed('=', wxMOD_CONTROL, [&] { return window->View()->Zoom() == 2; }));
    EXPECT_EQ(window->GetStatusBar()->GetStatusText(1), "Zoom 2x");
    // Set directly, with no Settle() before the check, so the status field has to be updated
    // within SetZoom() itself. Factors below 1 are shown as a percentage.
    window->View()->SetZoom(0.5);
    EXPECT_EQ(window->GetStatusBar()->GetStatusText(1), "Zoom 50%");

    // Entry 0 is the plane the program opens at, and the plane window's title is built from the
    // same name.
    const wxString plane = Controls(frame).planeChoice->GetString(0);
    EXPECT_EQ(window->GetTitle(), "Plane Map - " + plane);
    ClickCheck(Controls(frame).addTwoCheck, true);
    Settle();
    EXPECT_EQ(window->GetTitle(), "Plane Map - " + plane + " [Add 2]");
    // The add-2 box is still checked, so both settings must appear in one pair of brackets, in
    // this order.
    ChangeSpin(Controls(frame).seasonSpin, 3);
    Settle();
    EXPECT_EQ(window->GetTitle(), "Plane Map - " + plane + " [Add 2, Winter Season]");
    CloseProgram(frame);
}

TEST(Keyboard, EscClosesTheScreenViewerWhereverTheFocusIs) {
    MainWindow* frame = StartProgram({"quillot", DemoRom()});
    frame->Raise();
    Settle();
    bool closedByEsc = false;
    DialogAnswerer viewer(wxID_NONE, [&](wxDialog* dialog) {
        auto* screen = dynamic_cast<ScreenViewDialog*>(dialog);
        ASSERT_NE(screen, nullptr);
        // The focus in a number box, which would keep Esc to itself.
        EXPECT_TRUE(FocusOn(screen->viewPanel->paletteSpin));
        // Waits for the end of the modal state; the result is kept in a variable outside because
        // the callback returns nothing.
        closedByEsc = Typed(WXK_ESCAPE, wxMOD_NONE, [&] { return !dialog->IsModal(); });
        // If Esc did not work, the dialog is ended here, so the test fails on `closedByEsc`
        // instead of hanging in the modal loop.
        if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
    });
    // Returns after the viewer has closed, since its modal loop runs inside the command; the
    // callback's results are therefore final below.
    EXPECT_TRUE(ChooseMenu(frame, MainWindowLayout::ID_SCREEN_VIEWER));
    EXPECT_EQ(viewer.seen.size(), 1u);
    EXPECT_TRUE(closedByEsc);
    CloseProgram(frame);
}

}  // namespace
}  // namespace quillot::gui
