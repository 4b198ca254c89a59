// The Builder tab on a measured 10-panel design with its hardware placed, offscreen, in the demo
// back end's logged-in session with its table store:
// - a click on "To Ceiling?" up to the schematic's next paint: the change, the recalculation,
//   the tab's rebuild of its tool bar and schematic and the paint that shows it;
// - beside it the recalculation alone, the same change in a bracket without the tab.
// The ratio of the two medians is the tab's share of one change.
#include "../support/DesignerBench.h"
#include "forms/designer/ufrmBOShowerDesigner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace vardell;
using namespace vardell::bench;

namespace {

void BM_DesignerToCeilingClickToPaint(benchmark::State& AState) {
    // "To Ceiling?" is offered only without a head support: the series' support bar goes.
    TBenchDesign design(static_cast<int>(AState.range(0)), false);
    {
        TFormPtr<TfrmBOShowerDesigner> tab =
            TfrmCustom::Create<TfrmBOShowerDesigner>(nullptr, design.Shower.get());
        tab->resize(1600, 700);
        tab->show();
        design.Shower->Notify();
        QCoreApplication::processEvents();
        if (!tab->chkToCeiling->isEnabled())
            throw std::runtime_error("To Ceiling? is not enabled on the measured design");
        TPaintWatch watch(tab->Schematic());
        const QPoint box(8, tab->chkToCeiling->height() / 2);
        for (auto _ : AState) {
            const int painted = watch.Paints;
            QTest::mouseClick(tab->chkToCeiling, Qt::LeftButton, {}, box);
            QElapsedTimer waited;
            waited.start();
            while (watch.Paints == painted && waited.elapsed() < 5000)
                QCoreApplication::processEvents();
            if (watch.Paints == painted)
                throw std::runtime_error("the schematic was not painted after the click");
        }
        AState.counters["controls"] = tab->BuilderControls().Count();
        AState.counters["parts"] = design.Shower->Parts().Count();
    }
}
BENCHMARK(BM_DesignerToCeilingClickToPaint)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DesignerToCeilingRecalculationAlone(benchmark::State& AState) {
    TBenchDesign design(static_cast<int>(AState.range(0)), false);
    for (auto _ : AState) {
        TShowerUpdate update(design.Shower.get());
        design.Shower->SetToCeiling(!design.Shower->ToCeiling());
    }
    AState.counters["parts"] = design.Shower->Parts().Count();
}
BENCHMARK(BM_DesignerToCeilingRecalculationAlone)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
