// Writing and reading the XML form of measurement values.
#include "core/ZRValue.h"

#include <benchmark/benchmark.h>

using namespace vardell;

static void BM_ZRValueToXml(benchmark::State& AState) {
    const TZRValue value(TUnitType::utLinear, 47.3125, 1201);
    TXmlDocument document;
    TXmlNode root = document.CreateDocumentElement("Panel");
    for (auto _ : AState) {
        TXmlNode node = root.AddChild("Height");
        value.ToXml(node);
        benchmark::DoNotOptimize(node);
        node.Remove();
    }
}
BENCHMARK(BM_ZRValueToXml);

static void BM_ZRValueFromXml(benchmark::State& AState) {
    const TXmlDocument document =
        TXmlDocument::Parse(R"(<Panel><Height ValueImperial="47.3125" ValueMetric="1201.0"/></Panel>)");
    const TXmlNode node = document.DocumentElement().FirstChild();
    TZRValue value(TUnitType::utLinear);
    for (auto _ : AState) {
        value.FromXml(node);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_ZRValueFromXml);

static void BM_ZRValueTextRoundTrip(benchmark::State& AState) {
    const TZRValue value(TUnitType::utLinear, 47.3125, 1201);
    TZRValue read(TUnitType::utLinear);
    for (auto _ : AState) {
        read.FromString(value.ToString());
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ZRValueTextRoundTrip);
