// The wire frame of the 10-panel measured design with its hardware at the glass order's 450
// pixels onto a QImage, recorded into a picture and replayed as the reports do, beside the same
// pixel-canvas calls, recorded once, made straight onto a QPainter.
#include "geometry/unitWF.h"
#include "platform_qt/WFCallRecorder.h"
#include "platform_qt/WFPixelCanvasQt.h"
#include "platform_qt/WireFramePicture.h"
#include "support/MeasuredDesign.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace vardell;
using namespace vardell::bench;

namespace {

constexpr int cGlassOrderSize = 450;
constexpr int cPanels = 10;

QImage PictureImage() {
    QImage image(cGlassOrderSize, cGlassOrderSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void BM_DrawWireFrame(benchmark::State& AState) {
    const TBenchHardwareDesign design(cPanels);
    QImage image = PictureImage();
    for (auto _ : AState) {
        QPainter painter(&image);
        DrawWireFrame(painter, cGlassOrderSize, *design.Shower);
    }
}
BENCHMARK(BM_DrawWireFrame)->Unit(benchmark::kMicrosecond);

void BM_ReplayWireFrameCalls(benchmark::State& AState) {
    const TBenchHardwareDesign design(cPanels);
    QImage image = PictureImage();
    std::vector<TWFCall> calls;
    {
        QPainter painter(&image);
        TWFPixelCanvasQt canvas(painter);
        TWFCallRecorder recorder(canvas);
        DrawWireFrame(recorder, cGlassOrderSize, *design.Shower);
        calls = recorder.Calls;
    }
    for (auto _ : AState) {
        QPainter painter(&image);
        TWFPixelCanvasQt canvas(painter);
        ReplayWFCalls(calls, canvas);
    }
    AState.counters["calls"] = static_cast<double>(calls.size());
}
BENCHMARK(BM_ReplayWireFrameCalls)->Unit(benchmark::kMicrosecond);

} // namespace
