// Building, saving and reading a typical design: a door between a side panel and a return,
// with a bottom-left notch on the return.
#include "business/StandaloneShower.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

void BM_DesignBuild(benchmark::State& AState) {
    for (auto _ : AState) {
        auto shower = TypicalDesign();
        benchmark::DoNotOptimize(shower.get());
    }
}
BENCHMARK(BM_DesignBuild);

void BM_DesignToString(benchmark::State& AState) {
    const auto shower = TypicalDesign();
    for (auto _ : AState) {
        std::string text = shower->ToString();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_DesignToString);

void BM_DesignFromString(benchmark::State& AState) {
    const std::string text = TypicalDesign()->ToString();
    for (auto _ : AState) {
        auto shower = NewStandaloneShower();
        shower->FromString(text);
        benchmark::DoNotOptimize(shower.get());
    }
}
BENCHMARK(BM_DesignFromString);

} // namespace
