// The "Fitting Details" tab on a measured 10-panel design with its hardware placed, offscreen, in
// the demo back end's logged-in session with its table store:
// - a choice of the other design finish in "Selected Part Finish" up to the next paints of the
//   fittings grid and of the Quote Details tab's quote: the finish given to every part, the
//   finish check, the quote rebuilt, the notification, both tabs' rebuilds and the paints that
//   show them;
// - beside it the quote rebuilt alone (GenerateQuote).
// The ratio of the two medians is the tab's share of one finish change.
#include "../support/DesignerBench.h"
#include "forms/designer/ufrmBOFittings.h"
#include "forms/designer/ufrmBOQuote.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace vardell;
using namespace vardell::bench;

namespace {

// The hardware's catalogue whose part finishes are those of the finish master list.
class TFinishCatalogue : public THardwareCatalogue {
public:
    std::unique_ptr<TPartFinish> GetPartFinish(int AId) const override {
        return GetPartCatalogueFinishMasterList()->GetPartFinish(AId);
    }
};

// Two finishes in the finish master list, every catalogue part offered in both, and the design's
// catalogue giving them.
void OfferTwoFinishes() {
    for (int id : {1, 2}) {
        auto finish = std::make_unique<TPartCatalogueFinish>();
        finish->SetId(id);
        finish->SetFinishCode(id == 1 ? "CP" : "SS");
        finish->SetDescription(id == 1 ? "Chrome" : "Satin");
        finish->SetPartCatalogue("Bench");
        GetPartCatalogueFinishMasterList()->Add(std::move(finish));
    }
    const std::shared_ptr<IPartMasterList> masters = GetPartMasterList();
    for (int i = 0; i < masters->Count(); ++i)
        masters->Item(i)->Finishes() = TPartFinishIdList{1, 2};
    SetDesignServices({std::make_shared<TFinishCatalogue>(), nullptr});
}

void BM_FittingsFinishChangeToPaint(benchmark::State& AState) {
    TBenchDesign design(static_cast<int>(AState.range(0)), true);
    OfferTwoFinishes();
    {
        TFormPtr<TfrmBOFittings> tab = TfrmCustom::Create<TfrmBOFittings>(nullptr, design.Shower.get());
        tab->resize(1200, 700);
        tab->show();
        // The quote tab beside it; the administrator's override (which asks the login service)
        // is not used here.
        TFormPtr<TfrmBOQuote> quote = TfrmCustom::Create<TfrmBOQuote>(nullptr, design.Shower.get(), nullptr);
        quote->resize(1200, 700);
        quote->show();
        design.Shower->Notify();
        QCoreApplication::processEvents();
        if (tab->cbxPartCatalogueFinish->count() < 2)
            throw std::runtime_error("the measured design's parts offer fewer than two finishes");
        if (tab->tvFittings->RecordCount() == 0)
            throw std::runtime_error("the measured design lists no parts");
        TPaintWatch watch(tab->grdFittings->viewport());
        TPaintWatch quoteWatch(quote->grdDetailedQuote->viewport());
        int item = tab->cbxPartCatalogueFinish->currentIndex() == 0 ? 1 : 0;
        for (auto _ : AState) {
            const int painted = watch.Paints;
            const int quotePainted = quoteWatch.Paints;
            tab->cbxPartCatalogueFinish->setCurrentIndex(item);
            QElapsedTimer waited;
            waited.start();
            while ((watch.Paints == painted || quoteWatch.Paints == quotePainted) && waited.elapsed() < 5000)
                QCoreApplication::processEvents();
            if (watch.Paints == painted)
                throw std::runtime_error("the fittings grid was not painted after the finish change");
            if (quoteWatch.Paints == quotePainted)
                throw std::runtime_error("the quote was not painted after the finish change");
            item = 1 - item;
        }
        AState.counters["rows"] = tab->tvFittings->RecordCount();
        AState.counters["parts"] = design.Shower->Parts().Count();
    }
}
BENCHMARK(BM_FittingsFinishChangeToPaint)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_FittingsGenerateQuoteAlone(benchmark::State& AState) {
    TBenchDesign design(static_cast<int>(AState.range(0)), true);
    for (auto _ : AState)
        design.Shower->GenerateQuote();
    AState.counters["parts"] = design.Shower->Parts().Count();
}
BENCHMARK(BM_FittingsGenerateQuoteAlone)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
