// The whole-shower standardised picture of a 10-panel design with doors, notches and holes:
// rebuilding the view tree on a design notification; measuring the tree and drawing it through
// the screen canvas onto a 1600 x 900 QImage; beside them the same canvas calls, recorded once
// from the tree, replayed straight onto the screen canvas over the same image.

#include "views/BenchShowerDesign.h"

#include "platform_qt/GDICanvas.h"
#include "views/ShowerViews.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace vardell;
using namespace vardell::bench;

constexpr int cImageWidth = 1600;
constexpr int cImageHeight = 900;
constexpr TStandardLayer cLayers = TStandardLayer::slCADPanel;

const TRect cClipRect{0, 0, cImageWidth, cImageHeight};

// The design with its standardised whole-shower picture attached and built.
struct TPicture {
    std::unique_ptr<TShower> Shower = BenchShowerDesign();
    TShowerViewStandardised Root{false};

    TPicture() {
        Shower->Attach(&Root);
        Shower->Notify();
    }
    ~TPicture() { Shower->Detach(&Root); }
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;
};

// One measured drawing of the tree on ACanvas: extents, mapping, drawing.
TkwWorldExtents MeasureAndDraw(TAbstractViewBase& ARoot, IVirtual2DCanvas& ACanvas) {
    const TkwWorldExtents extents = ARoot.GetMaxExtents(ACanvas);
    ACanvas.SetWorldExtents(extents, cClipRect);
    ARoot.Draw2D(ACanvas);
    return extents;
}

void BM_ShowerViewRebuildOnNotify(benchmark::State& AState) {
    TPicture picture;
    for (auto _ : AState) {
        picture.Shower->Notify();
        benchmark::DoNotOptimize(picture.Root.Children().Count());
    }
}
BENCHMARK(BM_ShowerViewRebuildOnNotify)->Unit(benchmark::kMicrosecond);

void BM_ShowerViewMeasureAndDrawOnImage(benchmark::State& AState) {
    TPicture picture;
    QImage image(cImageWidth, cImageHeight, QImage::Format_RGB32);
    for (auto _ : AState) {
        image.fill(Qt::white);
        QPainter painter(&image);
        TGDICanvas canvas(painter);
        canvas.Layers().InitialiseFromStandard(cLayers);
        MeasureAndDraw(picture.Root, canvas);
        canvas.CheckBalanced();
    }
}
BENCHMARK(BM_ShowerViewMeasureAndDrawOnImage)->Unit(benchmark::kMicrosecond);

void BM_ShowerViewRecordedCallsReplayedOnImage(benchmark::State& AState) {
    TPicture picture;
    QImage image(cImageWidth, cImageHeight, QImage::Format_RGB32);
    TkwWorldExtents extents;
    {
        // The extents the screen canvas measures, so that the replay maps as the tree does.
        image.fill(Qt::white);
        QPainter painter(&image);
        TGDICanvas canvas(painter);
        canvas.Layers().InitialiseFromStandard(cLayers);
        extents = MeasureAndDraw(picture.Root, canvas);
    }
    TRecordingCanvas recording(cLayers);
    MeasureAndDraw(picture.Root, recording);
    const std::vector<TCanvasCall> calls = recording.Calls();
    for (auto _ : AState) {
        image.fill(Qt::white);
        QPainter painter(&image);
        TGDICanvas canvas(painter);
        canvas.Layers().InitialiseFromStandard(cLayers);
        ReplayCalls(calls, canvas, extents, cClipRect);
        canvas.CheckBalanced();
    }
    AState.counters["calls"] = static_cast<double>(calls.size());
}
BENCHMARK(BM_ShowerViewRecordedCallsReplayedOnImage)->Unit(benchmark::kMicrosecond);

} // namespace
