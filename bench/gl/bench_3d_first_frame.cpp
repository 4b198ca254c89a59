// The first frame of the 3D view of a measured design with its hardware: the glass order's
// 728 x 525 report picture (the scene built from the design, fitted, rendered offscreen and read
// back), on a renderer already set up and on a fresh one, beside the wire frame of the same
// design drawn as the reports draw it. Then the parts of a frame on a scene already built: the
// draw list alone, and a render with its read-back.
#include "geometry/unit3DEngine.h"
#include "geometry/unitWF.h"
#include "platform_qt/Scene3DRenderer.h"
#include "platform_qt/Scene3DSnapshot.h"
#include "platform_qt/WireFramePicture.h"
#include "support/MeasuredDesign.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace vardell;
using namespace vardell::bench;

namespace {

const QSize cPictureSize(728, 525);
constexpr int cWireFrameSize = 450;

// The snapshot renderer has its context made before the timing starts, as for every 3D picture
// after the program's first.
void WarmUp(T3DSnapshotRenderer& ASnapshots) {
    T3DEngine Engine;
    ASnapshots.Snapshot(Engine.Scene(), Engine.Camera(), cPictureSize);
}

void BM_3DFirstFrame(benchmark::State& AState) {
    const TBenchHardwareDesign Design(static_cast<int>(AState.range(0)));
    T3DSnapshotRenderer Snapshots;
    WarmUp(Snapshots);
    T3DEngine Engine;
    for (auto _ : AState) {
        QImage Picture = Snapshots.ReportPicture(Engine, Design.Shower.get(), cPictureSize);
        benchmark::DoNotOptimize(Picture.constBits());
    }
}
BENCHMARK(BM_3DFirstFrame)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

// The very first frame of a program: a fresh snapshot renderer each time, so the context, the
// shaders and the framebuffer are made inside the timing too.
void BM_3DFirstFrameCold(benchmark::State& AState) {
    const TBenchHardwareDesign Design(static_cast<int>(AState.range(0)));
    T3DEngine Engine;
    for (auto _ : AState) {
        T3DSnapshotRenderer Snapshots;
        QImage Picture = Snapshots.ReportPicture(Engine, Design.Shower.get(), cPictureSize);
        benchmark::DoNotOptimize(Picture.constBits());
    }
}
BENCHMARK(BM_3DFirstFrameCold)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_DrawWireFrame(benchmark::State& AState) {
    const TBenchHardwareDesign Design(static_cast<int>(AState.range(0)));
    QImage Image(cWireFrameSize, cWireFrameSize, QImage::Format_RGB32);
    Image.fill(Qt::white);
    for (auto _ : AState) {
        QPainter Painter(&Image);
        DrawWireFrame(Painter, cWireFrameSize, *Design.Shower);
    }
}
BENCHMARK(BM_DrawWireFrame)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

// What each render spends gathering the scene into its draw list, on a scene already built.
void BM_3DDrawList(benchmark::State& AState) {
    const TBenchHardwareDesign Design(static_cast<int>(AState.range(0)));
    T3DEngine Engine;
    Engine.UpdateShower(Design.Shower.get());
    Engine.FitToWindow(cPictureSize.width(), cPictureSize.height());
    std::size_t Vertices = 0;
    for (auto _ : AState) {
        const T3DDrawList List = Build3DDrawList(Engine.Scene(), Engine.Camera());
        Vertices = List.SurfaceVertices.size() / T3DDrawList::cFloatsPerVertex;
        benchmark::DoNotOptimize(List.SurfaceVertices.data());
    }
    AState.counters["vertices"] = static_cast<double>(Vertices);
}
BENCHMARK(BM_3DDrawList)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

// A render and its read-back on a scene already built, as a frame after the first.
void BM_3DSnapshot(benchmark::State& AState) {
    const TBenchHardwareDesign Design(static_cast<int>(AState.range(0)));
    T3DSnapshotRenderer Snapshots;
    WarmUp(Snapshots);
    T3DEngine Engine;
    Engine.UpdateShower(Design.Shower.get());
    Engine.FitToWindow(cPictureSize.width(), cPictureSize.height());
    for (auto _ : AState) {
        QImage Picture = Snapshots.Snapshot(Engine.Scene(), Engine.Camera(), cPictureSize);
        benchmark::DoNotOptimize(Picture.constBits());
    }
}
BENCHMARK(BM_3DSnapshot)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
