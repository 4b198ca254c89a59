// The measure edit of the Builder tab on a measured 10-panel design with its hardware placed,
// offscreen, in the demo back end's logged-in session with its table store, beside the panel
// view and the plan view that the design editor shows with it:
// - "1000" (or "1010", so that every round changes the design) and Enter in the edit over the
//   first panel's base measure, up to the next paint of the schematic, the panel view and the plan view, with
//   the edit open again on the next measure: the assignment, the recalculation, the tab's
//   rebuild, both views' drawings and the paints that show them;
// - beside it the recalculation alone, the same assignment in a bracket without any window.
// The ratio of the two medians is the windows' share of one typed measure.
#include "../support/DesignerBench.h"
#include "business/TightMeasure.h"
#include "forms/designer/TightMeasureEditor.h"
#include "forms/designer/ufrmBOShowerDesigner.h"
#include "forms/designer/ufrmBOTightMeasureEditor.h"
#include "forms/designer/ufrmPlanView.h"
#include "forms/designer/ufrmView2DPanel.h"
#include "forms/designer/unitSCCollection.h"
#include "forms/designer/unitSCTightMeasure.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace vardell;
using namespace vardell::bench;

namespace {

// The first panel's base measure (800 mm): 1000 or 1010 there keeps the design valid.
TTightMeasureBase& FirstBase(const TShower& AShower) {
    for (const auto& measure : AShower.TightMeasures())
        if (measure->Kind() == TTightMeasureKind::tmkBase && !measure->IsComposite())
            return *measure;
    throw std::runtime_error("the measured design has no base measure");
}

void BM_MeasureEditEnterToPaints(benchmark::State& AState) {
    TBenchDesign design(static_cast<int>(AState.range(0)), true);
    {
        TFormPtr<TfrmBOShowerDesigner> tab =
            TfrmCustom::Create<TfrmBOShowerDesigner>(nullptr, design.Shower.get());
        TFormPtr<TfrmView2DPanel> panelView = TfrmCustom::Create<TfrmView2DPanel>(nullptr, true, true);
        TFormPtr<TPlanViewForm> planView = TfrmCustom::Create<TPlanViewForm>(nullptr);
        panelView->SetShower(design.Shower.get());
        planView->SetShower(design.Shower.get());
        tab->resize(1600, 700);
        panelView->resize(600, 600);
        planView->resize(600, 400);
        tab->show();
        panelView->show();
        planView->show();
        design.Shower->Notify();
        QCoreApplication::processEvents();
        TkwTightMeasureEdit& edit = *tab->TightMeasureEditControl();
        tab->TightMeasureEditForm()->chkAutoPopup->setChecked(false);
        TPaintWatch schematic(tab->Schematic());
        TPaintWatch panelPicture(panelView->Image2D);
        TPaintWatch planPicture(planView->Image2D);
        const int index = FirstBase(*design.Shower).Index();
        bool odd = false;
        for (auto _ : AState) {
            AState.PauseTiming();
            TSCTightMeasure* control = tab->BuilderControls().GetScreenMeasure(index);
            if (control == nullptr)
                throw std::runtime_error("the first measure has no dimension on the schematic");
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(control->width() / 2, control->height() / 2));
            QCoreApplication::processEvents();
            if (!edit.isVisible() || edit.CurrentMeasureIndex() != index)
                throw std::runtime_error("the click did not open the edit on the first base measure");
            edit.selectAll();
            QTest::keyClicks(&edit, odd ? "1010" : "1000");
            odd = !odd;
            const int painted[] = {schematic.Paints, panelPicture.Paints, planPicture.Paints};
            AState.ResumeTiming();

            QTest::keyClick(&edit, Qt::Key_Return);
            QElapsedTimer waited;
            waited.start();
            auto done = [&] {
                return schematic.Paints > painted[0] && panelPicture.Paints > painted[1] &&
                       planPicture.Paints > painted[2] && edit.isVisible() && edit.CurrentMeasureIndex() == index + 1;
            };
            while (!done() && waited.elapsed() < 5000)
                QCoreApplication::processEvents();
            if (!done())
                throw std::runtime_error("the windows were not painted, or the edit not open again, after Enter");
        }
        AState.counters["controls"] = tab->BuilderControls().Count();
        AState.counters["parts"] = design.Shower->Parts().Count();
        AState.counters["valid"] = design.Shower->IsValid() ? 1 : 0;
    }
}
BENCHMARK(BM_MeasureEditEnterToPaints)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_MeasureEditRecalculationAlone(benchmark::State& AState) {
    TBenchDesign design(static_cast<int>(AState.range(0)), true);
    TTightMeasureBase& measure = FirstBase(*design.Shower);
    bool odd = false;
    for (auto _ : AState) {
        TShowerUpdate update(design.Shower.get());
        const std::string text = odd ? "1010" : "1000";
        if (measure.IsComposite())
            measure.AssignLength(text);
        else
            measure.AsTightMeasure().AssignLength(text, true);
        odd = !odd;
    }
    AState.counters["parts"] = design.Shower->Parts().Count();
    AState.counters["valid"] = design.Shower->IsValid() ? 1 : 0;
}
BENCHMARK(BM_MeasureEditRecalculationAlone)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
