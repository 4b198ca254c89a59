// The design editor's 3D view window after a length change: "1000" (then "800" again, in turn)
// entered as the first panel's width of a 10-panel design with hardware, recalculated in one
// update bracket, and the window's rebuild from the notification up to the finished frame on
// its viewer; beside it the recalculation alone.
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "forms/designer/ufrmView3DShower.h"
#include "geometry/unit3DEngine.h"
#include "geometry/unit3DShower.h"
#include "platform_qt/Scene3DViewer.h"
#include "support/MeasuredDesign.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <benchmark/benchmark.h>

using namespace vardell;
using namespace vardell::bench;

namespace {

constexpr int cPanels = 10;

// Enters the first panel's width, 1000 and 800 by turns, and recalculates.
class TLengthChange {
public:
    explicit TLengthChange(TShower& AShower)
        : FShower(AShower)
        , FMeasure(AShower.GetMeasure(AShower.ExtremeLeftPanel()->BottomEdge(), TTightMeasureKind::tmkBase)) {
    }

    void Enter() {
        FWide = !FWide;
        const double length = FWide ? 1000 : 800;
        TShowerUpdate update(&FShower);
        FMeasure->StoredLength().Assign(length / 25.4, length);
        FMeasure->SetLengthLocked(true);
    }

private:
    TShower& FShower;
    TTightMeasure* FMeasure;
    bool FWide = false;
};

void BM_RecalculateOnLengthChange(benchmark::State& AState) {
    TBenchHardwareDesign design(cPanels);
    TLengthChange change(*design.Shower);
    for (auto _ : AState) {
        change.Enter();
        benchmark::DoNotOptimize(design.Shower->IsValid());
    }
}
BENCHMARK(BM_RecalculateOnLengthChange)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

void BM_View3DRebuildOnLengthChange(benchmark::State& AState) {
    TBenchHardwareDesign design(cPanels);
    TFormPtr<TfrmView3DShower> view = TfrmCustom::Create<TfrmView3DShower>(nullptr, true);
    view->resize(640, 480);
    view->show();
    view->SetShower(design.Shower.get());
    design.Shower->Notify();
    QApplication::processEvents();
    T3DSceneViewer* viewer = view->Viewer();
    if (viewer == nullptr) {
        AState.SkipWithError("no OpenGL on this display");
        return;
    }
    TLengthChange change(*design.Shower);
    for (auto _ : AState) {
        change.Enter();
        // The frame the notification asked for, drawn and finished.
        viewer->repaint();
        viewer->makeCurrent();
        viewer->context()->functions()->glFinish();
        viewer->doneCurrent();
    }
    AState.counters["panels"] = static_cast<double>(view->Engine().Current3DShower()->panels().Count());
    view->SetShower(nullptr);
}
BENCHMARK(BM_View3DRebuildOnLengthChange)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

} // namespace
