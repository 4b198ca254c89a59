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
#include "support/MeasuredDesign.h"
#include "support/PanelSetUp.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace vardell;
using namespace vardell::bench;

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

// The recalculation of BM_DesignRecalculate with a series, a catalogue and prices: with the
// second argument 1 the design places its hardware on every run and quotes it; with 0 it has
// no automatic hardware, places only its head support and quotes that and its glass. The counters give the parts placed and the
// quote's sell total.
void BM_DesignRecalculateWithHardware(benchmark::State& AState) {
    const TSessionAccount session;
    const TBenchPartMasterLists lists;
    AddHardwareParts();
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
