#include "core/Helpers.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

namespace {

// Values as they occur in the XML forms: whole lengths, sixteenths, recurring fractions,
// negatives and large millimetre values.
const double kValues[] = {1200.0, 0.0625, 1.0 / 3, -12.5, 0.0, 0.1234567, 2438.4375, -0.0000001};

void BM_FloatToFixedStr(benchmark::State& AState) {
    const double Value = kValues[AState.range(0)];
    for (auto _ : AState)
        benchmark::DoNotOptimize(vardell::FloatToFixedStr(Value));
}
BENCHMARK(BM_FloatToFixedStr)->DenseRange(0, static_cast<int>(std::size(kValues)) - 1);

void BM_FixedStrToFloat(benchmark::State& AState) {
    const std::string Text = vardell::FloatToFixedStr(kValues[AState.range(0)]);
    for (auto _ : AState)
        benchmark::DoNotOptimize(vardell::FixedStrToFloat(Text));
}
BENCHMARK(BM_FixedStrToFloat)->DenseRange(0, static_cast<int>(std::size(kValues)) - 1);

} // namespace
