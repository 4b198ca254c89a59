// Building, saving and reading designs. The typical design is a door between a side panel and a
// return, with a bottom-left notch on the return; the larger ones repeat side panels and doors in
// line and carry a glass clamp with a hole on every panel and a manual hole cutout per panel.
// The round trip (read the text into a new design, write it back) runs beside a plain pugixml
// parse and print of the same text. The recalculation runs on measured designs of 3 and 10
// panels, each run changing one measure inside an update bracket, as an edit does.
#include "business/Cutout.h"
#include "business/Part.h"
#include "business/PartMasterList.h"
#include "business/StandaloneShower.h"
#include "business/TightMeasure.h"
#include "core/Container.h"

#include "support/PanelSetUp.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <memory>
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

// The recalculation that closing an edit runs: each run enters the first panel's width anew
// (800 and 801 mm in turn) inside a bracket. The part catalogue lists are empty, so the
// design's validation finds its hardware missing.
void BM_DesignRecalculate(benchmark::State& AState) {
    TContainer container;
    RegisterPartMasterLists(container);
    container.Build();
    ResetPartMasterLists(&container);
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
    ResetPartMasterLists();
}
BENCHMARK(BM_DesignRecalculate)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
