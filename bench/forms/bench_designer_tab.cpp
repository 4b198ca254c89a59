// The Builder tab on a measured 10-panel design with its hardware placed, offscreen, in the demo
// back end's logged-in session with its table store:
// - a click on "To Ceiling?" up to the schematic's next paint: the change, the recalculation,
//   the tab's rebuild of its tool bar and schematic and the paint that shows it;
// - beside it the recalculation alone, the same change in a bracket without the tab.
// The ratio of the two medians is the tab's share of one change.
#include "cloud/SessionFixture.h"
#include "designer/DesignerServices.h"
#include "forms/designer/ufrmBOShowerDesigner.h"
#include "core/MemorySettingsStore.h"
#include "core/Registry.h"
#include "forms/framework/udtmSS.h"
#include "../support/MeasuredDesign.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace vardell;
using namespace vardell::bench;

namespace {

class TBenchSession : public TSessionWithStoreTest {
public:
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
    void TestBody() override {}
};

// Counts the paints of the watched widget.
class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(QWidget* AWidget) { AWidget->installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
        if (AEvent->type() == QEvent::Paint)
            ++Paints;
        return QObject::eventFilter(AWatched, AEvent);
    }
};

// The session, the lookups module and the measured design with hardware while it lives; the
// design's own services (catalogue, prices, part lists) are the benchmark's.
struct TBenchDesign {
    explicit TBenchDesign(int APanels) {
        Session.Start();
        // The tab's measure form keeps its Auto-Popup tick among the per-user values.
        SetSettingsStore(std::make_shared<TMemorySettingsStore>());
        dtmSS = &Module;
        Lists = std::make_unique<TBenchPartMasterLists>();
        // "To Ceiling?" is offered only without a head support: the series' support bar goes.
        Shower = MakeHardwareDesign(APanels, false);
    }
    ~TBenchDesign() {
        Shower.reset();
        SetDesignServices({});
        Lists.reset();
        dtmSS = nullptr;
        SetSettingsStore(nullptr);
        Session.Stop();
    }
    TBenchDesign(const TBenchDesign&) = delete;
    TBenchDesign& operator=(const TBenchDesign&) = delete;

    TBenchSession Session;
    TdtmSS Module;
    std::unique_ptr<TBenchPartMasterLists> Lists;
    std::unique_ptr<TShower> Shower;
};

void BM_DesignerToCeilingClickToPaint(benchmark::State& AState) {
    TBenchDesign design(static_cast<int>(AState.range(0)));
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
    TBenchDesign design(static_cast<int>(AState.range(0)));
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
