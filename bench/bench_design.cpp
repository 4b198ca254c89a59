// Building, saving and reading designs. The typical design is a door between a side panel and a
// return, with a bottom-left notch on the return; the larger ones repeat side panels and doors in
// line and carry a glass clamp with a hole on every panel and a manual hole cutout per panel.
// The round trip (read the text into a new design, write it back) runs beside a plain pugixml
// parse and print of the same text. The recalculation runs on measured designs of 3 and 10
// panels, each run changing one measure inside an update bracket, as an edit does; the same
// recalculation runs again with the hardware of a series placed and the design quoted from
// prices and a catalogue held in memory, beside the same design without automatic hardware.
#include "business/AutoHardware.h"
#include "business/Cutout.h"
#include "business/DesignServices.h"
#include "business/Glass.h"
#include "business/Part.h"
#include "business/PartFinish.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Quote.h"
#include "business/Series.h"
#include "business/StandaloneShower.h"
#include "business/TightMeasure.h"
#include "core/Container.h"
#include "core/SessionLookups.h"

#include "core/TestEntity.h"
#include "support/PanelSetUp.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace vardell;

namespace {

std::unique_ptr<TShower> TypicalDesign() {
    auto shower = NewStandaloneShower();
    TShowerUpdate update(shower.get());
    shower->AddPanel(TPanelType::SidePanel, TShowerConfiguration::scInline);
    shower->AddPanel(TPanelType::DoorHingedLeft, TShowerConfiguration::scInline);
    shower->AddPanel(TPanelType::ReturnNotchLeft, TShowerConfiguration::scSquare);
    return shower;
}

// The typical design for 3 panels; otherwise APanels panels with parts and hole cutouts.
std::unique_ptr<TShower> Design(int APanels) {
    if (APanels <= 3) {
        return TypicalDesign();
    }
    auto shower = NewStandaloneShower();
    TShowerUpdate update(shower.get());
    for (int i = 0; i < APanels; ++i) {
        TGlassPanel* panel = shower->AddPanel(i % 2 == 0 ? TPanelType::SidePanel : TPanelType::DoorHingedLeft,
                                              TShowerConfiguration::scInline);
        auto part = std::make_unique<TPart>(shower.get());
        part->SetId(i + 1);
        part->SetPartType(TPartType::ptGlassClamp);
        part->SetItemCode("GC-" + std::to_string(i + 1));
        TPart* added = shower->Parts().Add(std::move(part));
        added->Cutout()->SetCutoutType(TCutoutType::ctHoleSingle);
        added->Cutout()->SetPosition(TCutoutPosition::ManuallyPositioned);
        added->Cutout()->SetOffsetPosition(TOffsetPosition::opFromTop);
        added->SetEdge(panel->LeftEdge());
        AddHandPlacedHole(*shower, panel->RightEdge(), TCutoutType::ctHoleSingle, 300);
    }
    return shower;
}

void PanelCounts(benchmark::internal::Benchmark* ABenchmark) {
    ABenchmark->Arg(3)->Arg(10)->Arg(100);
}

struct TStringWriter : pugi::xml_writer {
    std::string Text;
    void write(const void* AData, size_t ASize) override {
        Text.append(static_cast<const char*>(AData), ASize);
    }
};

void BM_DesignBuild(benchmark::State& AState) {
    for (auto _ : AState) {
        auto shower = TypicalDesign();
        benchmark::DoNotOptimize(shower.get());
    }
}
BENCHMARK(BM_DesignBuild);

void BM_DesignToString(benchmark::State& AState) {
    const auto shower = Design(static_cast<int>(AState.range(0)));
    for (auto _ : AState) {
        std::string text = shower->ToString();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_DesignToString)->Apply(PanelCounts);

void BM_DesignFromString(benchmark::State& AState) {
    const std::string text = Design(static_cast<int>(AState.range(0)))->ToString();
    for (auto _ : AState) {
        auto shower = NewStandaloneShower();
        shower->FromString(text);
        benchmark::DoNotOptimize(shower.get());
    }
}
BENCHMARK(BM_DesignFromString)->Apply(PanelCounts);

// Reading the text into a new design and writing it back.
void BM_DesignRoundTrip(benchmark::State& AState) {
    const std::string text = Design(static_cast<int>(AState.range(0)))->ToString();
    for (auto _ : AState) {
        auto shower = NewStandaloneShower();
        shower->FromString(text);
        std::string written = shower->ToString();
        benchmark::DoNotOptimize(written);
    }
    AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DesignRoundTrip)->Apply(PanelCounts);

// The baseline: pugixml alone parses the same text and prints it again.
void BM_DesignPugixmlBaseline(benchmark::State& AState) {
    const std::string text = Design(static_cast<int>(AState.range(0)))->ToString();
    for (auto _ : AState) {
        pugi::xml_document document;
        document.load_buffer(text.data(), text.size());
        TStringWriter writer;
        document.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
        benchmark::DoNotOptimize(writer.Text);
    }
    AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DesignPugixmlBaseline)->Apply(PanelCounts);

// While it lives, the session of an account without settings and with one glass catalogue:
// the validation and the quote read them.
struct TSessionAccount {
    TSessionAccount() {
        auto cache = std::make_shared<TCatalogueDataCache>();
        cache->Account = std::make_shared<TNoSettingsAccount>();
        cache->Catalogues->push_back(std::make_shared<TTestGlassCatalogue>());
        ResetSessionLookups();
        SetSessionDataCache(cache);
    }
    ~TSessionAccount() {
        SetSessionDataCache(nullptr);
        ResetSessionLookups();
    }
    TSessionAccount(const TSessionAccount&) = delete;
    TSessionAccount& operator=(const TSessionAccount&) = delete;
};

// The measure of AKind on AEdge, made when the design has none, with the length entered.
TTightMeasure* EnterMeasure(TShower& AShower, TEdge* AEdge, TTightMeasureKind AKind, double ALengthMetric) {
    TTightMeasure* measure = AShower.GetMeasure(AEdge, AKind);
    if (measure == nullptr) {
        measure =
            static_cast<TTightMeasure*>(AShower.TightMeasures().Add(std::make_unique<TTightMeasure>(AKind)));
        measure->SetEdge(AEdge);
    }
    measure->StoredLength().Assign(ALengthMetric / 25.4, ALengthMetric);
    measure->SetLengthLocked(true);
    return measure;
}

// A measured design between two walls: for 3 panels a door between a side panel and a return
// at 90 degrees, otherwise side panels and doors in turn in line. Answers the base measure of
// its first panel.
TTightMeasure* BuildMeasuredDesign(TShower& AShower, int APanels) {
    std::vector<TGlassPanel*> panels;
    {
        TShowerUpdate update(&AShower);
        for (int i = 0; i < APanels; ++i) {
            const bool door = i % 2 == 1;
            const bool squareReturn = APanels <= 3 && i == APanels - 1;
            panels.push_back(AShower.AddPanel(
                door ? TPanelType::DoorHingedLeft
                     : (squareReturn ? TPanelType::ReturnPanel : TPanelType::SidePanel),
                squareReturn ? TShowerConfiguration::scSquare : TShowerConfiguration::scInline));
        }
    }
    TShowerUpdate update(&AShower);
    EnterMeasure(AShower, panels.front()->LeftEdge(), TTightMeasureKind::tmkLeft, 2000);
    EnterMeasure(AShower, panels.back()->RightEdge(), TTightMeasureKind::tmkRight, 2000);
    TTightMeasure* firstWidth = nullptr;
    for (TGlassPanel* panel : panels) {
        TTightMeasure* width = EnterMeasure(AShower, panel->BottomEdge(), TTightMeasureKind::tmkBase,
                                            panel->IsDoor() ? 700 : 800);
        firstWidth = firstWidth != nullptr ? firstWidth : width;
        if (panel->IsDoor()) {
            EnterMeasure(AShower, panel->LeftEdge(), TTightMeasureKind::tmkDoor, 1900);
        }
    }
    return firstWidth;
}

// Empty program-wide part and finish master lists of a container of their own while the
// benchmark runs; the lists are forgotten again when it ends.
class TBenchPartMasterLists {
public:
    TBenchPartMasterLists() {
        RegisterPartMasterLists(FContainer);
        FContainer.Build();
        ResetPartMasterLists(&FContainer);
    }
    ~TBenchPartMasterLists() { ResetPartMasterLists(); }
    TBenchPartMasterLists(const TBenchPartMasterLists&) = delete;
    TBenchPartMasterLists& operator=(const TBenchPartMasterLists&) = delete;

private:
    TContainer FContainer;
};

// The recalculation that closing an edit runs: each run enters the first panel's width anew
// (800 and 801 mm in turn) inside a bracket. The part catalogue lists are empty, so the
// design's validation finds its hardware missing.
void BM_DesignRecalculate(benchmark::State& AState) {
    const TSessionAccount session;
    const TBenchPartMasterLists lists;
    {
        auto shower = NewStandaloneShower();
        TTightMeasure* width = BuildMeasuredDesign(*shower, static_cast<int>(AState.range(0)));
        double length = 800;
        for (auto _ : AState) {
            TShowerUpdate update(shower.get());
            length = length == 800 ? 801 : 800;
            width->StoredLength().Assign(length / 25.4, length);
        }
        AState.counters["valid"] = shower->IsValid() ? 1 : 0;
        AState.counters["alerts"] = shower->Alerts().Count();
    }
}
BENCHMARK(BM_DesignRecalculate)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

// The catalogue the hardware's edge finishes and the quote read: every edge finish exists.
class THardwareCatalogue : public IDesignCatalogue {
public:
    std::unique_ptr<TGlassProduct> GetGlassProduct(int) const override { return nullptr; }
    std::unique_ptr<TGlassType> GetGlassType(int) const override { return nullptr; }
    std::unique_ptr<TGlassEdgeFinishType> GetEdgeFinishType(int AId) const override {
        auto finish = std::make_unique<TGlassEdgeFinishType>();
        finish->SetId(AId);
        finish->SetPrintLabel("POL");
        return finish;
    }
    std::unique_ptr<TPartSeries> GetSeries(int, ISeriesShower* AShower) const override {
        return std::make_unique<TPartSeries>(AShower);
    }
    std::unique_ptr<TPartFinish> GetPartFinish(int) const override { return nullptr; }
    std::optional<TGlassTreatmentEntry> FindGlassTreatment(const std::string&) const override {
        return std::nullopt;
    }
};

// Every cost is the item's Id, every sell price twice that; an item without an Id is free.
class THardwarePrices : public IDesignPrices {
public:
    Currency GetPrice(TJobPriceTable ATable, int ADataId, TDBTable, int, TDBTable,
                      std::optional<int>) const override {
        const bool cost = ATable == TJobPriceTable::jptGlassCost || ATable == TJobPriceTable::jptPartCost;
        const int id = ADataId > 0 ? ADataId : 0;
        return Currency(static_cast<double>(cost ? id : 2 * id));
    }
    std::optional<int> JobGlassSellContactId() const override { return std::nullopt; }
    std::optional<int> JobPartSellContactId() const override { return std::nullopt; }
};

// A part of the part master with a rectangular cutout (and a second one for glass-to-glass
// parts) and a clearance of 2 mm.
void AddHardwarePart(int AId, TPartType AType, const char* AItemCode) {
    auto part = std::make_unique<TPart>();
    part->SetId(AId);
    part->SetItemCode(AItemCode);
    part->SetDescription(AItemCode);
    part->SetPartType(AType);
    if (auto* cutoutPart = dynamic_cast<TPPCutoutPartProps*>(part->Properties())) {
        cutoutPart->Cutout().SetCutoutType(TCutoutType::ctRectangle);
        cutoutPart->Clearance().OwnAmount().Assign(2 / 25.4, 2);
    }
    if (auto* doublePart = dynamic_cast<TPPDoubleCutoutPartProps*>(part->Properties())) {
        doublePart->Cutout2().SetCutoutType(TCutoutType::ctRectangle);
    }
    GetPartMasterList()->Add(std::move(part));
}

void Select(TSeriesPart& APosition, int AId) {
    APosition.SetId(AId);
    APosition.SetSelected(true);
}

// Hinges on the wall and on glass in line, clamps, a floor channel, the door fittings and a
// support bar; wall clamps counted 2 below 1000 mm, 3 below 2000 mm; hinges set down 200 mm.
void SelectHardware(TShower& AShower) {
    TPartSeries& series = AShower.PartSeries();
    series.SetHingeType(THingeType::htStandard);
    Select(series.HingeWall(), 1);
    Select(series.HingeGlass180(), 2);
    Select(series.ClampWall(), 3);
    Select(series.ClampGlass180(), 4);
    Select(series.ChannelFloor(), 5);
    Select(series.DoorHandle(), 6);
    Select(series.DoorSweep(), 7);
    Select(series.DoorVinylHandleSide(), 7);
    Select(series.WaterBar(), 8);
    series.HeadSupport().SetHeadSupportType(THeadSupportType::hstSupportBar);
    Select(series.HeadSupport(), 9);
    const auto hardware = AShower.ShowerDefaults()->GetHardware();
    hardware->GetHingeSetDown1()->GetValue().Assign(200 / 25.4, 200);
    hardware->GetClampRise1()->GetThreshold().Assign(1000 / 25.4, 1000);
    hardware->GetClampRise1()->GetValue().Assign(2, 2);
    hardware->GetClampRise2()->GetThreshold().Assign(2000 / 25.4, 2000);
    hardware->GetClampRise2()->GetValue().Assign(3, 3);
}

// The recalculation of BM_DesignRecalculate with a series, a catalogue and prices: with the
// second argument 1 the design places its hardware on every run and quotes it; with 0 it has
// no automatic hardware, places only its head support and quotes that and its glass. The counters give the parts placed and the
// quote's sell total.
void BM_DesignRecalculateWithHardware(benchmark::State& AState) {
    const TSessionAccount session;
    const TBenchPartMasterLists lists;
    AddHardwarePart(1, TPartType::ptWallHinge, "WH");
    AddHardwarePart(2, TPartType::ptGlassHinge, "GH");
    AddHardwarePart(3, TPartType::ptWallClamp, "WC");
    AddHardwarePart(4, TPartType::ptGlassClamp, "GC");
    AddHardwarePart(5, TPartType::ptChannel, "CH");
    AddHardwarePart(6, TPartType::ptHandle, "HD");
    AddHardwarePart(7, TPartType::ptVinylProfile, "VP");
    AddHardwarePart(8, TPartType::ptWaterBar, "WB");
    AddHardwarePart(9, TPartType::ptHeadBar, "SB");
    SetDesignServices({std::make_shared<THardwareCatalogue>(), nullptr});
    {
        auto shower = NewStandaloneShower();
        shower->SetJobPrices(std::make_shared<THardwarePrices>());
        // Adding a panel turns the automatic hardware on: the series is chosen afterwards.
        TTightMeasure* width = BuildMeasuredDesign(*shower, static_cast<int>(AState.range(0)));
        shower->SetAutoHardware(false);
        SelectHardware(*shower);
        if (AState.range(1) != 0) {
            shower->AutoHardwareEngine().ApplySeries(*shower);
        }
        double length = 800;
        for (auto _ : AState) {
            TShowerUpdate update(shower.get());
            length = length == 800 ? 801 : 800;
            width->StoredLength().Assign(length / 25.4, length);
        }
        AState.counters["parts"] = shower->Parts().Count();
        AState.counters["sell"] = shower->Quote().SellTotal().ToDouble();
    }
    SetDesignServices({});
}
BENCHMARK(BM_DesignRecalculateWithHardware)
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
