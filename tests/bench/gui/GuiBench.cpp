// How long the windows take, with every view drawn, on two cartridges
// (the argument): 0 the demo, 1 the demo with overworlds as dense as a real
// game's (every room its own layout, dozens of small areas).
//
//   ArrowKeyStep          one arrow key in the map view, and the window
//                         repainted (room, video RAM, tileset, palette,
//                         minimap marker, text); steps alternate between two
//                         rooms of two areas, so every view has something
//                         new to draw
//   ArrowKeyStepRoomZoom/zoom:2
//                         ArrowKeyStep with the room view at 2x (View > Zoom
//                         In; the display must have room for it)
//   ArrowKeyStepPlaneOpen the same with the plane window open on the plane
//                         (it moves its room frame and scrolls to it)
//   ArrowKeyStepWithContents
//                         ArrowKeyStep with View > Room Contents on: each
//                         room's contents read, its markers drawn and listed
//   ArrowKeyStepContentsRooms/realSize/contents
//                         steps between two rooms that both hold contents
//                         (chest, warps, objects), contents off (0) and on
//                         (1), and on with each room's lines met as for the
//                         first time (2: the list's shapes forgotten before
//                         each step)
//   ArrowKeyWalkPlane/realSize/contents/planeWindow
//                         every room of plane 0, one step at a time
//   PlaneWindowOpen       View > Plane Map on the largest plane: compose,
//                         convert, first paint
//   PlaneWindowOpenOverworld/realSize/contents
//                         the same on the overworld, contents off and on
//   PlaneWindowZoomSteps  Zoom In 1x to 8x and Zoom Out back, each step
//   PlaneWindowShiftPans/realSize/zoom
//                         Shift+arrow pans by a room, at a zoom
//
// The walk and the plane window's steps give each step's CPU time too:
// median, mean, 90th percentile and maximum (StepFigures.h).
//
// The cartridge is built in memory and written to a scratch file that the
// window opens as any other.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include "app/MainWindow.h"
#include "app/QuillotApp.h"
#include "model/RoomContents.h"
#include "tests/bench/gui/StepFigures.h"
#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tests/gui/PanelTestAccess.h"
#include "tools/demo/DemoCartridge.h"
#include "tools/demo/RealSizeCartridge.h"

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

std::string WriteCartridge(const cart::CartridgeDescription& description, const std::string& name) {
    cart::BuildResult built = cart::BuildCartridge(description);
    if (!built.Ok()) throw std::runtime_error("cannot build the " + name + " cartridge: " + built.error);
    const std::string file = Scratch() + "/" + name + ".gbc";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(built.image.data()), std::streamsize(built.image.size()));
    return file;
}

std::string CartridgeFile(const benchmark::State& state) {
    static const std::string demo = WriteCartridge(demo::MakeDemoDescription(), "demo");
    static const std::string realSize = WriteCartridge(demo::MakeRealSizeDescription(), "real-size");
    return state.range(0) == 0 ? demo : realSize;
}

void Drain() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

MainWindow* OpenCartridge(const benchmark::State& state) {
    auto* frame = new MainWindow(nullptr, wxID_ANY);
    frame->Show();
    if (!frame->OpenRomFile(CartridgeFile(state))) throw std::runtime_error("cannot open the cartridge");
    for (int i = 0; i < 5; ++i) {
        wxYield();
        Drain();
    }
    return frame;
}

void Close(MainWindow* frame) {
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

// View > Plane Map, as the menu runs it.
PlaneWindow* OpenPlaneWindow(MainWindow* frame) {
    wxCommandEvent command(wxEVT_MENU, frame->GetMenuBar()->FindMenuItem("View", "Plane Map"));
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);
    PlaneWindow* window = frame->PlaneMap();
    if (!window) throw std::runtime_error("no plane window");
    window->Update();
    wxYield();
    return window;
}

// One arrow key and what it has the windows draw (a function of its own,
// so that a profiler can count instructions inside it alone).
[[gnu::noinline]] void OneStep(MainWindow* frame, wxWindow* mapView, PlaneWindow* window, int key) {
    PressKey(mapView, key);
    frame->Update();  // paints every view that was invalidated
    if (window) window->Update();
    wxYield();
}

// The same, apart for a profiler's sake: a step into another area, and one
// within an area.
[[gnu::noinline]] void StepIntoAnotherArea(MainWindow* frame, wxWindow* mapView, PlaneWindow* window, int key) {
    OneStep(frame, mapView, window, key);
}
[[gnu::noinline]] void StepWithinTheArea(MainWindow* frame, wxWindow* mapView, PlaneWindow* window, int key) {
    OneStep(frame, mapView, window, key);
}

// View > Room Contents as the menu delivers it; false when there is no such item.
bool ShowContents(MainWindow* frame, bool show) {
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
    const auto holds = [&](int x, int y) {
        return !ReadRoomContents(game, group, game.RoomIndex(x, y, floor) & 0xFF).Empty();
    };
    for (row = 0; row < game.PlaneGridHeight(0); ++row)
        for (column = 0; column + 1 < game.PlaneGridWidth(0); ++column)
            if (holds(column, row) && holds(column + 1, row)) return true;
    column = row = 0;
    return false;
}

enum class Rooms { AreaChange, WithContents };

struct StepSetting {
    bool planeWindow = false;
    bool contents = false;
    bool firstSight = false;  // the contents list forgets its shapes before each step
    Rooms rooms = Rooms::AreaChange;
    int roomZoom = kFitRoomZoom;
};

// Arrow steps between two rooms (of two areas, or that hold contents); the
// plane window open and following them, or the contents shown, as set.
void ArrowSteps(benchmark::State& state, const StepSetting& setting) {
    MainWindow* frame = OpenCartridge(state);
    if (!ShowContents(frame, setting.contents)) {
        state.SkipWithError("View > Room Contents is missing");
        Close(frame);
        return;
    }
    if (setting.roomZoom != kFitRoomZoom && !frame->SetRoomZoom(setting.roomZoom)) {
        state.SkipWithError("no room on the display for the zoom");
        Close(frame);
        return;
    }
    EditingPanel* panel = PanelOf(frame);
    int column = 0, row = 0;
    const GameData& model = DocumentOf(panel).Model();
    const bool areasDiffer = setting.rooms == Rooms::AreaChange
                                 ? FirstAreaChange(model, column, row)
                                 : FirstContentsPair(model, column, row) &&
                                       model.RoomAreaAt(column, row, 0) !=
                                           model.RoomAreaAt(column + 1, row, 0);
    for (int y = 0; y < row; ++y) PressKey(Controls(panel).mapView, WXK_DOWN);
    for (int x = 0; x < column; ++x) PressKey(Controls(panel).mapView, WXK_RIGHT);
    PlaneWindow* window = setting.planeWindow ? OpenPlaneWindow(frame) : nullptr;
    frame->Update();
    bool right = true;
    for (auto _ : state) {
        if (setting.firstSight) Controls(panel).contentsLines->ForgetShapes();
        OneStep(frame, Controls(panel).mapView, window, right ? WXK_RIGHT : WXK_LEFT);
        right = !right;
    }
    state.counters["areasDiffer"] = areasDiffer ? 1 : 0;
    // The settings are remembered: leave them as they were.
    ShowContents(frame, false);
    frame->SetRoomZoom(kFitRoomZoom);
    Close(frame);
}

void ArrowKeyStep(benchmark::State& state) { ArrowSteps(state, {}); }
void ArrowKeyStepRoomZoom(benchmark::State& state) {
    StepSetting setting;
    setting.roomZoom = int(state.range(1));
    ArrowSteps(state, setting);
}
void ArrowKeyStepPlaneOpen(benchmark::State& state) { ArrowSteps(state, {true, false}); }
void ArrowKeyStepWithContents(benchmark::State& state) { ArrowSteps(state, {false, true}); }
// Between two rooms that hold contents, without (0) and with (1) them shown.
void ArrowKeyStepContentsRooms(benchmark::State& state) {
    StepSetting setting;
    setting.contents = state.range(1) != 0;
    setting.firstSight = state.range(1) == 2;
    setting.rooms = Rooms::WithContents;
    ArrowSteps(state, setting);
}

// A walk through every room of plane 0, row by row and back along the
// next (each room met once, so nothing drawn for one room is met again),
// without (0) and with (1) the contents shown, and with the plane window
// closed (0) or open on the plane (1). One walk is one iteration. Each step's
// CPU time is counted apart: `across*` the steps into another area,
// `within*` the steps inside one (StepFigures.h).
void ArrowKeyWalkPlane(benchmark::State& state) {
    MainWindow* frame = OpenCartridge(state);
    if (!ShowContents(frame, state.range(1) != 0)) {
        state.SkipWithError("View > Room Contents is missing");
        Close(frame);
        return;
    }
    EditingPanel* panel = PanelOf(frame);
    wxWindow* mapView = Controls(panel).mapView;
    const GameData& model = DocumentOf(panel).Model();
    const int columns = model.PlaneGridWidth(0), rows = model.PlaneGridHeight(0);
    PanelTestAccess::Document(frame).GoTo(RoomSelection{});
    PlaneWindow* window = state.range(2) != 0 ? OpenPlaneWindow(frame) : nullptr;
    frame->Update();
    StepFigures across, within;
    int column = 0, row = 0;
    const auto step = [&](int key) {
        const int toColumn = column + (key == WXK_RIGHT) - (key == WXK_LEFT);
        const int toRow = row + (key == WXK_DOWN);
        const bool crosses = model.RoomAreaAt(toColumn, toRow, 0) != model.RoomAreaAt(column, row, 0);
        const double start = ProcessCpuMs();
        (crosses ? StepIntoAnotherArea : StepWithinTheArea)(frame, mapView, window, key);
        (crosses ? across : within).Add(ProcessCpuMs() - start);
        column = toColumn;
        row = toRow;
    };
    for (auto _ : state) {
        column = row = 0;
        for (int r = 0; r < rows; ++r) {
            const int sideways = r % 2 == 0 ? WXK_RIGHT : WXK_LEFT;
            for (int c = 1; c < columns; ++c) step(sideways);
            if (r + 1 < rows) step(WXK_DOWN);
        }
    }
    across.Report(state, "across");
    within.Report(state, "within");
    ShowContents(frame, false);
    Close(frame);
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
    MainWindow* frame = OpenCartridge(state);
    CartridgeDocument& document = PanelTestAccess::Document(frame);
    const int plane = LargestPlane(document.Model());
    RoomSelection room;
    room.plane = plane;
    document.GoTo(room);
    for (auto _ : state) {
        OpenPlaneWindow(frame);
        state.PauseTiming();
        frame->PlaneMap()->Destroy();
        Drain();
        state.ResumeTiming();
    }
    state.counters["plane"] = plane;
    Close(frame);
}

// The overworld (plane 0) in the plane window, as a person sees it first.
PlaneWindow* OpenOverworldWindow(MainWindow* frame) {
    RoomSelection room;
    room.plane = 0;
    PanelTestAccess::Document(frame).GoTo(room);
    return OpenPlaneWindow(frame);
}

// View > Plane Map on the overworld, the contents off (0) or on (1): each
// opening's CPU time (`open*`).
void PlaneWindowOpenOverworld(benchmark::State& state) {
    MainWindow* frame = OpenCartridge(state);
    if (!ShowContents(frame, state.range(1) != 0)) {
        state.SkipWithError("View > Room Contents is missing");
        Close(frame);
        return;
    }
    StepFigures opens;
    for (auto _ : state) {
        const double start = ProcessCpuMs();
        OpenOverworldWindow(frame);
        opens.Add(ProcessCpuMs() - start);
        state.PauseTiming();
        frame->PlaneMap()->Destroy();
        Drain();
        state.ResumeTiming();
    }
    opens.Report(state, "open");
    ShowContents(frame, false);
    Close(frame);
}

// One step of the plane window's view and its repaint, timed.
template <typename Step>
void TimedViewStep(PlaneWindow* window, StepFigures& figures, Step step) {
    const double start = ProcessCpuMs();
    step();
    window->Update();
    wxYield();
    figures.Add(ProcessCpuMs() - start);
}

// Zoom In from 1x to 8x, then Zoom Out back to 1x, on the overworld: each
// step's CPU time (`zoom*`).
void PlaneWindowZoomSteps(benchmark::State& state) {
    MainWindow* frame = OpenCartridge(state);
    PlaneWindow* window = OpenOverworldWindow(frame);
    ZoomedPictureView* view = window->View();
    view->SetZoom(1);
    window->Update();
    StepFigures steps;
    for (auto _ : state) {
        for (int zoom = 1; zoom < ZoomedPictureView::kMaxZoom; ++zoom)
            TimedViewStep(window, steps, [view] { view->ZoomIn(); });
        for (int zoom = ZoomedPictureView::kMaxZoom; zoom > 1; --zoom)
            TimedViewStep(window, steps, [view] { view->ZoomOut(); });
    }
    steps.Report(state, "zoom");
    Close(frame);
}

// Shift+Right ten times, then Shift+Left ten times (a room at a step) at a
// zoom, on the overworld: each pan's CPU time (`pan*`).
void PlaneWindowShiftPans(benchmark::State& state) {
    MainWindow* frame = OpenCartridge(state);
    PlaneWindow* window = OpenOverworldWindow(frame);
    ZoomedPictureView* view = window->View();
    view->SetZoom(double(state.range(1)));
    view->Scroll(0, 0);
    window->Update();
    const auto pan = [view](int key) {
        wxKeyEvent down(wxEVT_KEY_DOWN);
        down.m_keyCode = key;
        down.m_shiftDown = true;
        down.SetEventObject(view);
        view->ProcessWindowEvent(down);
    };
    StepFigures steps;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) TimedViewStep(window, steps, [&] { pan(WXK_RIGHT); });
        for (int i = 0; i < 10; ++i) TimedViewStep(window, steps, [&] { pan(WXK_LEFT); });
    }
    steps.Report(state, "pan");
    Close(frame);
}

BENCHMARK(ArrowKeyStep)->Unit(benchmark::kMillisecond)->ArgName("realSize")->Arg(0)->Arg(1);
BENCHMARK(ArrowKeyStepRoomZoom)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"realSize", "zoom"})
    ->Args({0, 2});
BENCHMARK(ArrowKeyStepPlaneOpen)->Unit(benchmark::kMillisecond)->ArgName("realSize")->Arg(0)->Arg(1);
BENCHMARK(ArrowKeyStepWithContents)->Unit(benchmark::kMillisecond)->ArgName("realSize")->Arg(0)->Arg(1);
BENCHMARK(ArrowKeyStepContentsRooms)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"realSize", "contents"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({0, 2});
BENCHMARK(ArrowKeyWalkPlane)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"realSize", "contents", "planeWindow"})
    ->Args({0, 0, 0})
    ->Args({0, 1, 0})
    ->Args({1, 0, 0})
    ->Args({1, 1, 0})
    ->Args({1, 0, 1})
    ->Args({1, 1, 1})
    ->Iterations(1);
BENCHMARK(PlaneWindowOpen)->Unit(benchmark::kMillisecond)->ArgName("realSize")->Arg(0)->Arg(1);
BENCHMARK(PlaneWindowOpenOverworld)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"realSize", "contents"})
    ->Args({1, 0})
    ->Args({1, 1});
BENCHMARK(PlaneWindowZoomSteps)->Unit(benchmark::kMillisecond)->ArgName("realSize")->Arg(1);
BENCHMARK(PlaneWindowShiftPans)
    ->Unit(benchmark::kMillisecond)
    ->ArgNames({"realSize", "zoom"})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({1, 8});

}  // namespace
}  // namespace quillot

int main(int argc, char** argv) {
    // The settings store of the window goes to a scratch home.
    setenv("HOME", quillot::Scratch().c_str(), 1);
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new quillot::QuillotApp);
    if (!wxEntryStart(argc, argv)) return 2;
    wxInitAllImageHandlers();
    benchmark::RunSpecifiedBenchmarks();
    wxEntryCleanup();
    std::filesystem::remove_all(quillot::Scratch());
    return 0;
}
