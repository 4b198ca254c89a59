// Building, saving and reading a typical design: a door between a side panel and a return,
// with a bottom-left notch on the return.
#include "business/Shower.h"
#include "core/Container.h"
#include "models/QuoteDefaults.h"
#include "models/ShowerDefaults.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace vardell;

namespace {

TContainer& Container() {
    static TContainer* container = [] {
        auto* made = new TContainer();
        RegisterQuoteDefaults(*made);
        made->Build();
        return made;
    }();
    return *container;
}

std::unique_ptr<TShower> NewShower() {
    return std::make_unique<TShower>(std::make_shared<TShowerDefaults>(),
                                     Container().Resolve<IQuoteDefaults>());
}

std::unique_ptr<TShower> TypicalDesign() {
    auto shower = NewShower();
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
        auto shower = NewShower();
        shower->FromString(text);
        benchmark::DoNotOptimize(shower.get());
    }
}
BENCHMARK(BM_DesignFromString);

} // namespace
