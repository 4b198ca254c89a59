// The DXF file of one panel of a 10-panel design with doors, notches and holes, in the cutting and
// grinding preset: the whole export (select, build the single-panel picture, draw, save), the
// drawing of the built picture onto the DXF canvas and its saving, and beside them the same
// canvas calls, recorded once from the picture, replayed straight onto the DXF canvas and saved.
// The last two also run without saving, to show the drawing apart from the file.

#include "views/BenchShowerDesign.h"

#include "core/SystemUtils.h"
#include "views/DXFCanvas.h"
#include "views/PanelDXF.h"
#include "views/ShowerViews.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace vardell;
using namespace vardell::bench;

constexpr TStandardLayer cPreset = TStandardLayer::slDXFCuttingAndGrindingWithCutouts;

std::string BenchFile() {
    return (std::filesystem::path(TempFolder()) / ("bench-panel-" + NewGuidStr() + ".dxf")).string();
}

// The design with the single-panel picture of its fourth panel (a door) attached and built.
struct TPanelPicture {
    std::unique_ptr<TShower> Shower = BenchShowerDesign();
    TShowerViewScaled Root{true};

    TPanelPicture() {
        Shower->SetSelectedPanel(Shower->Panels()[3]);
        Shower->Attach(&Root);
        Shower->Notify();
    }
    ~TPanelPicture() { Shower->Detach(&Root); }
    TPanelPicture(const TPanelPicture&) = delete;
    TPanelPicture& operator=(const TPanelPicture&) = delete;
};

void BM_PanelDXFExport(benchmark::State& AState) {
    std::unique_ptr<TShower> shower = BenchShowerDesign();
    TGlassPanel* panel = shower->Panels()[3];
    const std::string file = BenchFile();
    for (auto _ : AState) {
        benchmark::DoNotOptimize(WritePanelDXF(*shower, *panel, cPreset, false, file));
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_PanelDXFExport)->Unit(benchmark::kMicrosecond);

void BM_PanelDXFDrawBuiltPicture(benchmark::State& AState) {
    TPanelPicture picture;
    const std::string file = BenchFile();
    for (auto _ : AState) {
        TDXFCanvas canvas(cPreset);
        canvas.Initialise();
        picture.Root.Draw2D(canvas);
        canvas.Finalise();
        canvas.SaveToFile(file);
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_PanelDXFDrawBuiltPicture)->Unit(benchmark::kMicrosecond);

void BM_PanelDXFRecordedCallsReplayed(benchmark::State& AState) {
    TPanelPicture picture;
    TRecordingCanvas recording(cPreset);
    picture.Root.Draw2D(recording);
    const std::vector<TCanvasCall> calls = recording.Calls();
    const std::string file = BenchFile();
    int64_t lines = 0;
    for (auto _ : AState) {
        TDXFCanvas canvas(cPreset);
        canvas.Initialise();
        ReplayCalls(calls, canvas, TkwWorldExtents{}, TRect{});
        canvas.Finalise();
        canvas.SaveToFile(file);
        lines = static_cast<int64_t>(canvas.Lines().size());
    }
    AState.counters["calls"] = static_cast<double>(calls.size());
    AState.counters["file_lines"] = static_cast<double>(lines);
    std::filesystem::remove(file);
}
BENCHMARK(BM_PanelDXFRecordedCallsReplayed)->Unit(benchmark::kMicrosecond);

void BM_PanelDXFDrawBuiltPictureInMemory(benchmark::State& AState) {
    TPanelPicture picture;
    for (auto _ : AState) {
        TDXFCanvas canvas(cPreset);
        canvas.Initialise();
        picture.Root.Draw2D(canvas);
        canvas.Finalise();
        benchmark::DoNotOptimize(canvas.Lines().data());
    }
}
BENCHMARK(BM_PanelDXFDrawBuiltPictureInMemory)->Unit(benchmark::kMicrosecond);

void BM_PanelDXFRecordedCallsReplayedInMemory(benchmark::State& AState) {
    TPanelPicture picture;
    TRecordingCanvas recording(cPreset);
    picture.Root.Draw2D(recording);
    const std::vector<TCanvasCall> calls = recording.Calls();
    for (auto _ : AState) {
        TDXFCanvas canvas(cPreset);
        canvas.Initialise();
        ReplayCalls(calls, canvas, TkwWorldExtents{}, TRect{});
        canvas.Finalise();
        benchmark::DoNotOptimize(canvas.Lines().data());
    }
}
BENCHMARK(BM_PanelDXFRecordedCallsReplayedInMemory)->Unit(benchmark::kMicrosecond);

} // namespace
