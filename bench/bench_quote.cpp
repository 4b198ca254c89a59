// Quoting one glass panel: a 900 x 2000 mm side panel with polished edges, one outage, a hole
// cutout, a surface treatment and labour per panel, under a glass catalogue with minimum block
// sizes, against a catalogue and price tables held in memory. Each iteration adds the panel's
// line with its details and frees it again. The argument chooses edge pricing by the panel's
// edges (0) or by the block's sides (1).
#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/DesignServices.h"
#include "business/Glass.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "business/PartFinish.h"
#include "business/Quote.h"
#include "business/Series.h"
#include "business/StandaloneShower.h"
#include "core/SessionLookups.h"
#include "models/CatalogueSettings.h"

#include "support/PanelSetUp.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

using namespace vardell;

namespace {

class TBenchCatalogue : public IDesignCatalogue {
public:
    std::unique_ptr<TGlassProduct> GetGlassProduct(int) const override { return nullptr; }
    std::unique_ptr<TGlassType> GetGlassType(int) const override { return nullptr; }
    std::unique_ptr<TGlassEdgeFinishType> GetEdgeFinishType(int) const override { return nullptr; }
    std::unique_ptr<TPartSeries> GetSeries(int, ISeriesShower* AShower) const override {
        return std::make_unique<TPartSeries>(AShower);
    }
    std::unique_ptr<TPartFinish> GetPartFinish(int) const override { return nullptr; }
    std::optional<TGlassTreatmentEntry> FindGlassTreatment(const std::string& ADescription) const override {
        return ADescription == "Acid Etch" ? std::optional<TGlassTreatmentEntry>({4, ADescription})
                                           : std::nullopt;
    }
};

// Every row costs 10 and sells for 25.
class TBenchPrices : public IDesignPrices {
public:
    Currency GetPrice(TJobPriceTable ATable, int, TDBTable, int, TDBTable,
                      std::optional<int>) const override {
        return ATable == TJobPriceTable::jptGlassCost || ATable == TJobPriceTable::jptPartCost ? Currency(10)
                                                                                               : Currency(25);
    }
    std::optional<int> JobGlassSellContactId() const override { return 3; }
    std::optional<int> JobPartSellContactId() const override { return std::nullopt; }
};

void BM_PanelAddToQuote(benchmark::State& AState) {
    auto cache = std::make_shared<TCatalogueDataCache>();
    auto glassCatalogue = std::make_shared<TTestGlassCatalogue>();
    glassCatalogue->Settings->GetGlassBlockSettings()->SetUseBlockSizeForEdgeFinishes(AState.range(0) != 0);
    cache->Catalogues->push_back(glassCatalogue);
    ResetSessionLookups();
    SetSessionDataCache(cache);
    SetDesignServices({std::make_shared<TBenchCatalogue>(), nullptr});
    {
        auto shower = NewStandaloneShower();
        shower->DisableNotifyUpdates();
        shower->SetJobPrices(std::make_shared<TBenchPrices>());
        TGlassPanel* panel = shower->AddPanel(TPanelType::SidePanel, TShowerConfiguration::scInline);
        auto glass = std::make_unique<TGlassProduct>();
        glass->SetId(1);
        glass->SetItemCode("CLEAR10");
        glass->Thickness().Assign(10 / 25.4, 10);
        panel->SetGlass(std::move(glass));
        for (TEdge* edge : panel->Edges()) {
            const bool vertical = edge->IsVertical();
            edge->Length().Assign(vertical ? 2000 / 25.4 : 900 / 25.4, vertical ? 2000 : 900);
            SetEdgeFinish(edge, 7);
        }
        panel->LeftEdge()->Outage().SetOutageType(TOutageType::otVertLeft);
        panel->LeftEdge()->Outage().Amount().SetValue(20);
        AddHandPlacedHole(*shower, panel->RightEdge(), TCutoutType::ctHoleSingle, 300);
        panel->GlassTreatments() = {"Acid Etch"};
        const auto extras = shower->QuoteDefaults()->GetExtraChargeSettings();
        extras->SetAddChargePerPanel(true);
        extras->SetAddPanelChargesToPanel(true);

        TQuoteItem quote(TQuoteItemType::qitShower, true, true, false);
        for (auto _ : AState) {
            panel->AddToQuote(quote, *shower->QuoteDefaults());
            benchmark::DoNotOptimize(quote.QuoteItems()[0]->SellPrice());
            quote.QuoteItems().Clear();
        }
    }
    SetDesignServices({});
    SetSessionDataCache(nullptr);
    ResetSessionLookups();
}
BENCHMARK(BM_PanelAddToQuote)->Arg(0)->Arg(1);

} // namespace
