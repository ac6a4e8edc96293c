// How long the windows take on the demo cartridge, with every view drawn:
//
//   ArrowKeyStep     one arrow key in the map view, and the window repainted
//                    (room, video RAM, tileset, palette, minimap marker, text);
//                    steps alternate between two rooms of two areas, so every
//                    view has something new to draw
//   ArrowKeyStepWithContents
//                    the same with View > Room Contents on: each room's
//                    contents read, its markers drawn and listed
//   ArrowKeyStepContentsRooms/0, /1
//                    steps between two rooms that both hold contents
//                    (chest, warps, objects), contents off and on
//   PlaneWindowOpen  View > Plane Map on the largest plane: compose, convert,
//                    first paint
//
// The cartridge is the demo one, built in memory and written to a scratch
// file that the window opens as any other.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include "app/MyWxApp.h"
#include "app/QuillotFrame.h"
#include "model/RoomContents.h"
#include "tests/gui/PanelTestAccess.h"
#include "tools/cartbuilder/CartridgeBuilder.h"
#include "tools/demo/DemoCartridge.h"

namespace quillot {
namespace {

using gui::Controls;
using gui::DocumentOf;
using gui::PanelOf;

std::string Scratch() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillot-guibench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        return pattern;
    }();
    return dir;
}

std::string DemoFile() {
    static const std::string path = [] {
        cart::BuildResult built = cart::BuildCartridge(demo::MakeDemoDescription());
        if (!built.Ok()) throw std::runtime_error("cannot build the demo cartridge: " + built.error);
        const std::string file = Scratch() + "/demo.gbc";
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(built.image.data()), std::streamsize(built.image.size()));
        return file;
    }();
    return path;
}

void Drain() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

QuillotFrame* OpenDemo() {
    auto* frame = new QuillotFrame(nullptr, wxID_ANY);
    frame->Show();
    if (!frame->OpenRomFile(DemoFile())) throw std::runtime_error("cannot open the demo cartridge");
    for (int i = 0; i < 5; ++i) {
        wxYield();
        Drain();
    }
    return frame;
}

void Close(QuillotFrame* frame) {
    frame->Close(true);
    Drain();
    wxYield();
}

void PressKey(wxWindow* window, int keyCode) {
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = keyCode;
    down.SetEventObject(window);
    window->ProcessWindowEvent(down);
}

// Two horizontally neighbouring rooms of plane 0 in different areas, so
// that a step reloads graphics, palette and tileset; false if there are none.
bool FirstAreaChange(const GameData& game, int& column, int& row) {
    for (row = 0; row < game.PlaneGridHeight(0); ++row)
        for (column = 0; column + 1 < game.PlaneGridWidth(0); ++column)
            if (game.RoomAreaAt(column, row, 0) != game.RoomAreaAt(column + 1, row, 0)) return true;
    column = row = 0;
    return false;
}

// One timed step: the key, then the window repainted. Kept out of line so
// that an instruction count can be taken of the steps alone
// (valgrind --tool=callgrind --toggle-collect='*OneStep*').
[[gnu::noinline]] void OneStep(QuillotFrame* frame, wxWindow* map, int keyCode) {
    PressKey(map, keyCode);
    frame->Update();  // paints every view that was invalidated
    wxYield();
}

// View > Room Contents as the menu delivers it; false when there is no such item.
bool ShowContents(QuillotFrame* frame, bool show) {
    wxMenuBar* bar = frame->GetMenuBar();
    const int id = bar ? bar->FindMenuItem("View", "Room Contents") : wxNOT_FOUND;
    wxMenuItem* item = id == wxNOT_FOUND ? nullptr : bar->FindItem(id);
    if (!item) return false;
    if (item->IsChecked() == show) return true;
    item->Check(show);
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetInt(show ? 1 : 0);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
    return true;
}

// Two horizontally neighbouring rooms of plane 0 that both hold contents
// (chests, warps or objects); false if there are none.
bool FirstContentsPair(const GameData& game, int& column, int& row) {
    const int group = game.PlaneRoomGroup(0), floor = game.PlaneFloor(0);
    const auto holds = [&](int x, int y) { return !ReadRoomContents(game, group, game.RoomIndex(x, y, floor) & 0xFF).Empty(); };
    for (row = 0; row < game.PlaneGridHeight(0); ++row)
        for (column = 0; column + 1 < game.PlaneGridWidth(0); ++column)
            if (holds(column, row) && holds(column + 1, row)) return true;
    column = row = 0;
    return false;
}

enum class Rooms { AreaChange, WithContents };

void StepArrows(benchmark::State& state, bool contents, Rooms rooms = Rooms::AreaChange) {
    QuillotFrame* frame = OpenDemo();
    if (!ShowContents(frame, contents)) {
        state.SkipWithError("View > Room Contents is missing");
        Close(frame);
        return;
    }
    QuillotPanel* panel = PanelOf(frame);
    int column = 0, row = 0;
    const GameData& model = DocumentOf(panel).Model();
    const bool areasDiffer = rooms == Rooms::AreaChange ? FirstAreaChange(model, column, row)
                                                        : FirstContentsPair(model, column, row) &&
                                                              model.RoomAreaAt(column, row, 0) !=
                                                                  model.RoomAreaAt(column + 1, row, 0);
    for (int y = 0; y < row; ++y) PressKey(Controls(panel).mapView, WXK_DOWN);
    for (int x = 0; x < column; ++x) PressKey(Controls(panel).mapView, WXK_RIGHT);
    frame->Update();
    bool right = true;
    for (auto _ : state) {
        OneStep(frame, Controls(panel).mapView, right ? WXK_RIGHT : WXK_LEFT);
        right = !right;
    }
    state.counters["areasDiffer"] = areasDiffer ? 1 : 0;
    ShowContents(frame, false);  // the setting is remembered: leave it as it was
    Close(frame);
}

void ArrowKeyStep(benchmark::State& state) { StepArrows(state, false); }
void ArrowKeyStepWithContents(benchmark::State& state) { StepArrows(state, true); }
// Between two rooms that hold contents, without (0) and with (1) them shown.
void ArrowKeyStepContentsRooms(benchmark::State& state) {
    StepArrows(state, state.range(0) != 0, Rooms::WithContents);
}

int LargestPlane(const GameData& game) {
    int best = 0;
    long bestPixels = -1;
    for (int p = 0; p < game.PlaneCount(); ++p) {
        const PlaneSize size = game.PlaneDimensions(p);
        const long pixels = long(size.roomsAcross) * size.roomsDown * size.metatilesAcross * size.metatilesDown;
        if (pixels > bestPixels) {
            bestPixels = pixels;
            best = p;
        }
    }
    return best;
}

void PlaneWindowOpen(benchmark::State& state) {
    QuillotFrame* frame = OpenDemo();
    CartridgeDocument& document = PanelTestAccess::Document(frame);
    const int plane = LargestPlane(document.Model());
    RoomSelection room;
    room.plane = plane;
    document.GoTo(room);
    for (auto _ : state) {
        auto* window = new PlaneWindow(frame, document);
        window->Show();
        window->Update();
        wxYield();
        state.PauseTiming();
        window->Destroy();
        Drain();
        state.ResumeTiming();
    }
    state.counters["plane"] = plane;
    Close(frame);
}

BENCHMARK(ArrowKeyStep)->Unit(benchmark::kMillisecond);
BENCHMARK(ArrowKeyStepWithContents)->Unit(benchmark::kMillisecond);
BENCHMARK(ArrowKeyStepContentsRooms)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlaneWindowOpen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillot

int main(int argc, char** argv) {
    // The settings store of the window goes to a scratch home.
    setenv("HOME", quillot::Scratch().c_str(), 1);
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new quillot::MyWxApp);
    if (!wxEntryStart(argc, argv)) return 2;
    wxInitAllImageHandlers();
    benchmark::RunSpecifiedBenchmarks();
    wxEntryCleanup();
    std::filesystem::remove_all(quillot::Scratch());
    return 0;
}
