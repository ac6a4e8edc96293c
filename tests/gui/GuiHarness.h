#pragma once
// Drives the real program in this process: starts it as the application
// object does, sends real toolkit events to its windows, answers its modal
// dialogs, and lets the event loop run until the state settles.

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/modalhook.h>

#include "app/MainWindow.h"

namespace quillot::gui {

// The per-test home folder (the settings store lives there) and the demo
// cartridge the build made.
std::string HomeDir();
std::string DemoRom();
std::string SettingsFile();  // $HOME/.QuillotStudio
// A copy of the demo cartridge in the home folder under `name`; its path.
std::string CopyOfDemo(const std::string& name);
// A scratch folder of this test, emptied at start.
std::string ScratchDir();
// Writes `image` into the scratch folder under `name`; its path.
std::string WriteScratchFile(const std::string& name, const std::vector<uint8_t>& image);

// Runs QuillotApp::OnInit with this command line (program name first) and
// returns the main window it made.
MainWindow* StartProgram(const std::vector<std::string>& args = {"quillot"});
// Closes the window as the close box does and lets the toolkit destroy it.
void CloseProgram(MainWindow* frame);

// Handles pending events, idle time and repaints a few rounds.
void Settle();
// Settles until `done` holds, for at most `seconds`: the window system and
// the X server answer late on a busy machine. Whether it held.
bool SettleUntil(const std::function<bool()>& done, int seconds = 60);
// Gives `window` the keyboard focus and waits until the X server has given
// it to its window: keys typed through the X server go there then.
bool FocusOn(wxWindow* window);

void PressKey(wxWindow* window, int keyCode);
void SendMouse(wxWindow* window, wxEventType type, int x, int y);
// A motion to (x, y), then a left press and release there.
void Click(wxWindow* window, int x, int y);
// The same at a pixel of a view's picture (at 1x), wherever the view shows
// its picture and at whatever factor.
void SendPictureMouse(BackedPanel* view, wxEventType type, int x, int y);
void ClickPicture(BackedPanel* view, int x, int y);
// The user sets a spin control: its value, then its change event.
void ChangeSpin(wxSpinCtrl* spin, int value);
// The user clicks a check box to this state.
void ClickCheck(wxCheckBox* check, bool on);
// The user picks a list entry.
void ChooseEntry(wxChoice* choice, int index);
// A menu command as the menu or an accelerator delivers it (check items
// toggle first).
bool ChooseMenu(wxFrame* frame, int id);
int MenuId(wxFrame* frame, const wxString& menuTitle, const wxString& itemLabel);

// The picture a view shows.
wxImage Shown(const BackedPanel* view);
bool SameImage(const wxImage& a, const wxImage& b);
// Pixels that differ between two pictures of one size (all of them otherwise).
int DifferingPixels(const wxImage& a, const wxImage& b);
// What the screen shows of a window (client area), read back from the X server.
wxImage ScreenOf(wxWindow* window);
// The same, read by another program (ImageMagick's import): after the
// toolkit's own screen context has read the screen, GTK draws nothing new
// in a window that is resized or redrawn later, so a test that reads the
// screen more than once uses this. A part of `size` from the window's top
// left corner (the whole window when empty); not valid when it fails.
wxImage ScreenByImport(wxWindow* window, wxSize size = wxSize());
// The picture on the clipboard, read in this process; not ok when there is none.
wxImage ClipboardImage();

// Answers every modal dialog while alive: records it, then either lets it
// run (wxID_NONE, with `whileShown` called inside its modal loop) or
// returns `answer` at once without showing it.
class DialogAnswerer : public wxModalDialogHook {
public:
    struct Seen {
        std::string className, title, message;
        long style = 0;
        wxString filename, wildcard;
    };
    explicit DialogAnswerer(int answer, std::function<void(wxDialog*)> whileShown = {});
    ~DialogAnswerer() override;
    std::vector<Seen> seen;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    int answer_;
    std::function<void(wxDialog*)> whileShown_;
};

}  // namespace quillot::gui
