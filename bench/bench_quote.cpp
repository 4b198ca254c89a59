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
#include "core/TestDataCache.h"
#include "models/CatalogueSettings.h"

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

class TBenchGlassCatalogue : public IGlassCatalogue {
public:
    std::shared_ptr<TGlassCatalogueSettings> Settings = std::make_shared<TGlassCatalogueSettings>();
    TVariant GetId() const override { return TVariant(1); }
    void Clear() override {}
    void SetId(const TVariant&) override {}
    std::shared_ptr<IGlassCatalogueSettings> GetSettings() const override { return Settings; }
};

class TBenchDataCache : public TTestDataCache<> {
public:
    std::shared_ptr<TGlassCatalogueList> Catalogues = std::make_shared<TGlassCatalogueList>();
    std::shared_ptr<TGlassCatalogueList> GetGlassCatalogueList() override { return Catalogues; }
};

void BM_PanelAddToQuote(benchmark::State& AState) {
    auto cache = std::make_shared<TBenchDataCache>();
    auto glassCatalogue = std::make_shared<TBenchGlassCatalogue>();
    glassCatalogue->Settings->GetGlassBlockSettings()->SetUseBlockSizeForEdgeFinishes(AState.range(0) != 0);
    cache->Catalogues->push_back(glassCatalogue);
    ResetSessionLookups();
    SetSessionDataCache(cache);
    SetDesignServices({std::make_shared<TBenchCatalogue>(), nullptr, std::make_shared<TBenchPrices>()});
    {
        auto shower = NewStandaloneShower();
        shower->DisableNotifyUpdates();
        TGlassPanel* panel = shower->AddPanel(TPanelType::SidePanel, TShowerConfiguration::scInline);
        auto glass = std::make_unique<TGlassProduct>();
        glass->SetId(1);
        glass->SetItemCode("CLEAR10");
        glass->Thickness().Assign(10 / 25.4, 10);
        panel->SetGlass(std::move(glass));
        for (TEdge* edge : panel->Edges()) {
            const bool vertical = edge->IsVertical();
            edge->Length().Assign(vertical ? 2000 / 25.4 : 900 / 25.4, vertical ? 2000 : 900);
            auto finish = std::make_unique<TGlassEdgeFinishType>();
            finish->SetId(7);
            finish->SetDescription("Polished");
            finish->SetPrintLabel("FP");
            edge->SetFinishType(std::move(finish));
        }
        panel->LeftEdge()->Outage().SetOutageType(TOutageType::otVertLeft);
        panel->LeftEdge()->Outage().Amount().SetValue(20);
        auto cutout = std::make_unique<TCutout>();
        cutout->SetCutoutType(TCutoutType::ctHoleSingle);
        TCutout* hole = shower->ManuallyAddedCutouts().Add(std::move(cutout));
        hole->SetEdge(panel->RightEdge());
        hole->SetOffsetAmount(TZRValue(TUnitType::utLinear, 300 / 25.4, 300));
        hole->SetOffsetPosition(TOffsetPosition::opFromTop);
        hole->SetPosition(TCutoutPosition::ManuallyPositioned);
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
