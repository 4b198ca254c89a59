// A DXF cutting file of 1,000 primitives written by the DXF canvas, beside the same entities
// written with plain formatted output into one string.

#include "views/BenchPrimitives.h"
#include "views/DXFCanvas.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace {

using namespace vardell;
using namespace vardell::bench;

void BM_DXFCanvasFile(benchmark::State& AState) {
    const std::vector<TBenchPrimitive> primitives = BenchPrimitives();
    for (auto _ : AState) {
        TDXFCanvas canvas(TStandardLayer::slDXFCuttingAndGrindingWithCutouts);
        canvas.Initialise();
        if (!canvas.PushLayerVisible(TLayerType::layShower)) {
            AState.SkipWithError("the shower's layer is hidden in the preset");
            break;
        }
        DrawBenchPrimitives(canvas, primitives);
        canvas.PopLayer();
        canvas.Finalise();
        benchmark::DoNotOptimize(canvas.Text());
    }
    AState.SetItemsProcessed(AState.iterations() * static_cast<int64_t>(primitives.size()));
}
BENCHMARK(BM_DXFCanvasFile);

// The groups of one entity appended as "code CR LF value CR LF".
class TPlainDXF {
public:
    explicit TPlainDXF(std::string& AText)
        : FText(AText) {}
    void Text(int ACode, const char* AValue) {
        Code(ACode);
        FText += AValue;
        FText += "\r\n";
    }
    void Real(int ACode, double AValue) {
        Code(ACode);
        char buffer[64];
        const int length = std::snprintf(buffer, sizeof(buffer), "%.15g", AValue);
        FText.append(buffer, static_cast<size_t>(length));
        FText += "\r\n";
    }
    void Entity(const char* AName) {
        Text(0, AName);
        Text(8, "0");
    }

private:
    void Code(int ACode) {
        char buffer[16];
        const int length = std::snprintf(buffer, sizeof(buffer), "%d\r\n", ACode);
        FText.append(buffer, static_cast<size_t>(length));
    }
    std::string& FText;
};

double DegreesFrom(double ACentreX, double ACentreY, const TPointDouble& APoint) {
    double degrees = std::atan2(APoint.Y - ACentreY, APoint.X - ACentreX) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

void BM_DXFPlainFormatted(benchmark::State& AState) {
    const std::vector<TBenchPrimitive> primitives = BenchPrimitives();
    for (auto _ : AState) {
        std::string text;
        TPlainDXF dxf(text);
        dxf.Text(0, "SECTION");
        dxf.Text(2, "HEADER");
        dxf.Text(9, "$MEASUREMENT");
        dxf.Text(70, "1");
        dxf.Text(0, "ENDSEC");
        dxf.Text(0, "SECTION");
        dxf.Text(2, "ENTITIES");
        for (const TBenchPrimitive& p : primitives) {
            const double cx = (p.P1.X + p.P2.X) / 2;
            const double cy = (p.P1.Y + p.P2.Y) / 2;
            switch (p.Kind) {
            case TPrimitiveKind::Line:
                dxf.Entity("LINE");
                dxf.Real(10, p.P1.X);
                dxf.Real(20, p.P1.Y);
                dxf.Real(11, p.P2.X);
                dxf.Real(21, p.P2.Y);
                break;
            case TPrimitiveKind::Circle:
                dxf.Entity("CIRCLE");
                dxf.Real(10, cx);
                dxf.Real(20, cy);
                dxf.Real(40, std::fabs(p.P2.X - p.P1.X) / 2);
                break;
            case TPrimitiveKind::Arc:
                dxf.Entity("ARC");
                dxf.Real(10, cx);
                dxf.Real(20, cy);
                dxf.Real(40, std::hypot(p.P4.X - cx, p.P4.Y - cy));
                dxf.Real(50, DegreesFrom(cx, cy, p.P3));
                dxf.Real(51, DegreesFrom(cx, cy, p.P4));
                break;
            case TPrimitiveKind::EllipticArc: {
                const double width = std::fabs(p.P2.X - p.P1.X);
                const double height = std::fabs(p.P2.Y - p.P1.Y);
                const bool upright = height >= width;
                const double shift = upright ? 90 : 0;
                const double toRadians = std::numbers::pi / 180;
                dxf.Entity("ELLIPSE");
                dxf.Real(10, cx);
                dxf.Real(20, cy);
                dxf.Real(11, upright ? 0 : width / 2);
                dxf.Real(21, upright ? height / 2 : 0);
                dxf.Real(40, upright ? width / height : height / width);
                dxf.Real(41, std::fmod(DegreesFrom(cx, cy, p.P3) - shift + 360, 360) * toRadians);
                dxf.Real(42, std::fmod(DegreesFrom(cx, cy, p.P4) - shift + 360, 360) * toRadians);
                break;
            }
            }
        }
        dxf.Text(0, "ENDSEC");
        dxf.Text(0, "EOF");
        benchmark::DoNotOptimize(text);
    }
    AState.SetItemsProcessed(AState.iterations() * static_cast<int64_t>(primitives.size()));
}
BENCHMARK(BM_DXFPlainFormatted);

} // namespace
