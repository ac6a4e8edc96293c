/*
 * Runs the application in the test process, feeds it hand-built toolkit events and reads back its
 * windows, the screen and the clipboard. Paths are worked out from HOME at the time of the call,
 * so they follow the folder set for the running test. The control helpers set the new state, pass
 * the matching event to the window's handlers and run Settle(), so callers can check the result at
 * once; SendMouse() and SendPictureMouse() leave settling to the caller. A DialogAnswerer must
 * exist before the action that opens a modal dialog.
 */
#include "tests/gui/GuiHarness.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

namespace quillot::gui {

namespace fs = std::filesystem;

std::string HomeDir() { return std::getenv("HOME"); }

std::string DemoRom() {
    const char* rom = std::getenv("QUILLOT_DEMO_ROM");
    return rom ? rom : "";
}

std::string SettingsFile() { return HomeDir() + "/.QuillotStudio"; }

// Each call empties the folder again, so a path returned by an earlier WriteScratchFile() no
// longer exists after the next one.
std::string ScratchDir() {
    const std::string dir = HomeDir() + "/scratch";
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string CopyOfDemo(const std::string& name) {
    const std::string path = HomeDir() + "/" + name;
    std::filesystem::copy_file(DemoRom(), path, std::filesystem::copy_options::overwrite_existing);
    return path;
}

std::string WriteScratchFile(const std::string& name, const std::vector<uint8_t>& image) {
    const std::string path = ScratchDir() + "/" + name;
    // The stream is a temporary: it closes at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    return path;
}

MainWindow* StartProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    // The terminating null is not counted in argc: {"quillot", rom} gives argc 2 and three
    // pointers.
    argv.push_back(nullptr);
    wxTheApp->argc = int(args.size());
    wxTheApp->argv.Init(int(args.size()), argv.data());
    // A failed start is recorded without leaving the function; with no main window the result is
    // null, which callers must check.
    EXPECT_TRUE(wxTheApp->OnInit());
    MainWindow* frame = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<MainWindow*>(window)) frame = found;
    Settle();
    return frame;
}

void CloseProgram(MainWindow* frame) {
    // Close(false) lets a close handler veto. wx frees a destroyed top-level window during idle
    // processing, hence the extra idle pass; do not use `frame` afterwards.
    frame->Close(false);
    Settle();
    wxTheApp->ProcessIdle();
}

void Settle() {
    // Handling one event can queue others or leave work for idle time, so one pass is not enough.
    // The rounds are fixed and test no condition; use SettleUntil() for anything that depends on
    // the X server.
    for (int round = 0; round < 5; ++round) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
}

bool SettleUntil(const std::function<bool()>& done, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // A condition that already holds returns without settling. The deadline is checked between
    // Settle() calls, so the wait can overrun it slightly.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Settle();
    }
    return true;
}

bool FocusOn(wxWindow* window) {
    wxGetTopLevelParent(window)->Raise();
    window->SetFocus();
    return SettleUntil([&] { return wxWindow::FindFocus() == window; });
}

void PressKey(wxWindow* window, int keyCode) {
    // Sends just the key-down event, without modifiers or a character event, directly to `window`
    // whatever has the focus.
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = keyCode;
    down.SetEventObject(window);
    down.SetId(window->GetId());
    window->ProcessWindowEvent(down);
    Settle();
}

void SendMouse(wxWindow* window, wxEventType type, int x, int y) {
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.m_leftDown = type == wxEVT_LEFT_DOWN;
    event.SetEventObject(window);
    event.SetId(window->GetId());
    window->ProcessWindowEvent(event);
}

void Click(wxWindow* window, int x, int y) {
    SendMouse(window, wxEVT_MOTION, x, y);
    SendMouse(window, wxEVT_LEFT_DOWN, x, y);
    SendMouse(window, wxEVT_LEFT_UP, x, y);
    Settle();
}

void SendPictureMouse(BackedPanel* view, wxEventType type, int x, int y) {
    const wxPoint at = view->PanelPoint({x, y});
    SendMouse(view, type, at.x, at.y);
}

void ClickPicture(BackedPanel* view, int x, int y) {
    const wxPoint at = view->PanelPoint({x, y});
    Click(view, at.x, at.y);
}

void ChangeSpin(wxSpinCtrl* spin, int value) {
    // SetValue() sends no wxEVT_SPINCTRL, so the event is made by hand. Its position is read back
    // from the control, so the handler gets the value the control really holds.
    spin->SetValue(value);
    wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
    event.SetPosition(spin->GetValue());
    event.SetEventObject(spin);
    spin->ProcessWindowEvent(event);
    Settle();
}

void ClickCheck(wxCheckBox* check, bool on) {
    check->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, check->GetId());
    event.SetInt(on ? 1 : 0);
    event.SetEventObject(check);
    check->ProcessWindowEvent(event);
    Settle();
}

void ChooseEntry(wxChoice* choice, int index) {
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetInt(index);
    event.SetString(choice->GetString(index));
    event.SetEventObject(choice);
    choice->ProcessWindowEvent(event);
    Settle();
}

bool ChooseMenu(wxFrame* frame, int id) {
    const bool handled = frame->ProcessCommand(id);
    Settle();
    return handled;
}

int MenuId(wxFrame* frame, const wxString& menuTitle, const wxString& itemLabel) {
    return frame->GetMenuBar()->FindMenuItem(menuTitle, itemLabel);
}

wxImage Shown(const BackedPanel* view) {
    return view->Bitmap().IsOk() ? view->Bitmap().ConvertToImage() : wxImage();
}

bool SameImage(const wxImage& a, const wxImage& b) {
    // Two invalid images count as the same, one invalid image as different. The size check below
    // keeps the byte comparison inside both buffers; alpha is not compared.
    if (!a.IsOk() || !b.IsOk()) return a.IsOk() == b.IsOk();
    if (a.GetSize() != b.GetSize()) return false;
    return std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

int DifferingPixels(const wxImage& a, const wxImage& b) {
    // Pictures that cannot be compared give 1073741824, so a test for a small difference fails.
    // Unlike in SameImage(), two invalid images land here too.
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return 1 << 30;
    int differing = 0;
    for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i)
        if (!std::equal(a.GetData() + 3 * i, a.GetData() + 3 * i + 3, b.GetData() + 3 * i))
            ++differing;
    return differing;
}

wxImage ScreenOf(wxWindow* window) {
    window->Update();
    Settle();
    const wxRect rect = window->GetScreenRect();
    wxBitmap shot(rect.width, rect.height, 24);
    wxMemoryDC memory(shot);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    // The bitmap must be released from the memory DC before it is converted.
    memory.SelectObject(wxNullBitmap);
    return shot.ConvertToImage();
}

wxImage ScreenByImport(wxWindow* window, wxSize size) {
    window->Update();
    for (int i = 0; i < 10; ++i) Settle();
    const wxRect rect = window->GetScreenRect();
    if (size == wxSize()) size = rect.GetSize();
    const std::string file = HomeDir() + "/screen-by-import.png";
    // The geometry is WIDTHxHEIGHT+X+Y in screen coordinates: a 320 by 240 window at (100, 50)
    // gives 320x240+100+50. +repage drops the crop offset from the saved picture.
    const std::string command = "import -silent -window root -crop " + std::to_string(size.x) + "x" +
                                std::to_string(size.y) + "+" + std::to_string(rect.x) + "+" +
                                std::to_string(rect.y) + " +repage png24:" + file;
    if (std::system(command.c_str()) != 0) return wxImage();
    wxImage shot;
    // The size check rejects a crop that came out smaller, as when the window reaches past the
    // edge of the screen.
    if (!shot.LoadFile(wxString::FromUTF8(file.c_str()), wxBITMAP_TYPE_PNG) || shot.GetSize() != size)
        return wxImage();
    return shot;
}

DialogAnswerer::DialogAnswerer(int answer, std::function<void(wxDialog*)> whileShown)
    : answer_(answer), whileShown_(std::move(whileShown)) {
    Register();
}

DialogAnswerer::~DialogAnswerer() { Unregister(); }

int DialogAnswerer::Enter(wxDialog* dialog) {
    Seen s;
    s.className = std::string(wxString(dialog->GetClassInfo()->GetClassName()).utf8_str());
    s.title = std::string(dialog->GetTitle().utf8_str());
    s.style = dialog->GetWindowStyle();
    // Message and file dialogs keep their texts and style in accessors of their own, so these
    // replace the generic values read above.
    if (auto* message = dynamic_cast<wxMessageDialog*>(dialog)) {
        s.message = std::string(message->GetMessage().utf8_str());
        s.title = std::string(message->GetCaption().utf8_str());
        s.style = message->GetMessageDialogStyle();
    }
    if (auto* file = dynamic_cast<wxFileDialog*>(dialog)) {
        s.title = std::string(file->GetMessage().utf8_str());
        s.filename = file->GetFilename();
        s.wildcard = file->GetWildcard();
        s.style = file->GetWindowStyle();
    }
    seen.push_back(s);
    if (answer_ != wxID_NONE) return answer_;
    if (whileShown_) {
        // Runs inside the dialog's own modal loop.
        auto run = whileShown_;
        // Queued because the modal loop has not started yet. The callback is copied, so the queued
        // call does not depend on this hook; it must end the dialog, or ShowModal() does not
        // return.
        wxTheApp->CallAfter([run, dialog] { run(dialog); });
    }
    return wxID_NONE;
}

}  // namespace quillot::gui

namespace quillot::gui {

wxImage ClipboardImage() {
    wxClipboardLocker clipboard;
    if (!clipboard || !wxTheClipboard->IsSupported(wxDF_BITMAP)) return wxImage();
    wxBitmapDataObject data;
    if (!wxTheClipboard->GetData(data)) return wxImage();
    return data.GetBitmap().ConvertToImage();
}

}  // namespace quillot::gui
