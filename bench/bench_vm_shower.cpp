// Building the vector model of a measured design with its hardware placed: the glass outlines,
// the cutouts on their edges and the hardware bodies, for 3 and 10 panels.
#include "geometry/unitVMShower.h"
#include "support/MeasuredDesign.h"

#include <benchmark/benchmark.h>

using namespace vardell;
using namespace vardell::bench;

namespace {

void BM_VMShowerUpdate(benchmark::State& AState) {
    const TBenchHardwareDesign design(static_cast<int>(AState.range(0)));
    TVMShower model(design.Shower.get());
    for (auto _ : AState) {
        model.update(true, true, true);
        benchmark::DoNotOptimize(model.VMPanels().Count());
    }
    std::size_t parts = 0;
    std::size_t cutouts = 0;
    for (std::size_t i = 0; i < model.VMPanels().Count(); ++i) {
        TVMGlassPanel* panel = model.VMPanels().mGetItem(i);
        parts += panel->VMParts().Count();
        cutouts += panel->GetCutouts()->Count();
    }
    AState.counters["panels"] = static_cast<double>(model.VMPanels().Count());
    AState.counters["parts"] = static_cast<double>(parts);
    AState.counters["cutouts"] = static_cast<double>(cutouts);
}
BENCHMARK(BM_VMShowerUpdate)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
