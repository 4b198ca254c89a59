// 1,000 primitives drawn onto a QImage through the screen canvas, beside the same QPainter calls
// made directly with the mapping worked out inline.

#include "platform_qt/GDICanvas.h"
#include "views/BenchPrimitives.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

using namespace vardell;
using namespace vardell::bench;

constexpr int cImageSize = 1000;

// Y grows upwards in the world, so Top holds the larger value and Bottom is 0; image rows run the
// other way.
TkwWorldExtents WorldBox() {
    TkwWorldExtents box;
    box.Left = 0;
    box.Bottom = 0;
    box.Right = cBenchWorldSize;
    box.Top = cBenchWorldSize;
    return box;
}

// The primitives and the image are made once, outside the timed loop. Clearing the image and
// setting up the painter count towards the time here and in the direct benchmark alike, which
// keeps the two comparable.
void BM_GDICanvasOnImage(benchmark::State& AState) {
    const std::vector<TBenchPrimitive> primitives = BenchPrimitives();
    QImage image(cImageSize, cImageSize, QImage::Format_RGB32);
    for (auto _ : AState) {
        image.fill(Qt::white);
        QPainter painter(&image);
        TGDICanvas canvas(painter);
        canvas.SetWorldExtents(WorldBox(), TRect{0, 0, cImageSize, cImageSize});
        if (!canvas.PushLayerVisible(TLayerType::layShower)) {
            AState.SkipWithError("the shower's layer is hidden in the preset");
            // SkipWithError marks the run as failed but does not leave the loop by itself.
            break;
        }
        DrawBenchPrimitives(canvas, primitives);
        canvas.PopLayer();
        canvas.CheckBalanced();
    }
    AState.SetItemsProcessed(AState.iterations() * static_cast<int64_t>(primitives.size()));
}
BENCHMARK(BM_GDICanvasOnImage)->Unit(benchmark::kMicrosecond);

void BM_QPainterDirectOnImage(benchmark::State& AState) {
    const std::vector<TBenchPrimitive> primitives = BenchPrimitives();
    QImage image(cImageSize, cImageSize, QImage::Format_RGB32);
    const double scale = cImageSize / cBenchWorldSize;
    // Rounds to whole pixels and flips Y: at scale 1 the world point (200, 900) lands on pixel
    // (200, 100).
    const auto toScreen = [&](const TPointDouble& APoint) {
        return QPoint(static_cast<int>(std::nearbyint(APoint.X * scale)),
                      cImageSize - static_cast<int>(std::nearbyint(APoint.Y * scale)));
    };
    // atan2 gives -180 to 180 degrees; negative results move up a turn, so (0, -1) gives 270
    // rather than -90.
    const auto degrees = [](double AX, double AY) {
        const double value = std::atan2(AY, AX) * 180 / std::numbers::pi;
        return value < 0 ? value + 360 : value;
    };
    for (auto _ : AState) {
        image.fill(Qt::white);
        QPainter painter(&image);
        QPen pen(Qt::black);
        pen.setCosmetic(true);
        painter.setPen(pen);
        // drawEllipse fills with this brush, so a circle covers what was drawn beneath it; drawArc
        // ignores it.
        painter.setBrush(Qt::white);
        for (const TBenchPrimitive& p : primitives) {
            if (p.Kind == TPrimitiveKind::Line) {
                painter.drawLine(toScreen(p.P1), toScreen(p.P2));
                continue;
            }
            const QRectF box = QRectF(QPointF(toScreen(p.P1)), QPointF(toScreen(p.P2))).normalized();
            if (p.Kind == TPrimitiveKind::Circle) {
                painter.drawEllipse(box);
                continue;
            }
            const double cx = (p.P1.X + p.P2.X) / 2;
            const double cy = (p.P1.Y + p.P2.Y) / 2;
            const double a = box.width() / 2;
            const double b = box.height() / 2;
            // Qt measures arc angles on the ellipse's parameter, not along the ray from the
            // centre. With a = 2 and b = 1, a ray at 45 degrees gives atan2(2, 1), about 63.4.
            // Only the direction of AEnd counts, so it need not lie on the ellipse.
            const auto parameter = [&](const TPointDouble& AEnd) {
                const double ray = std::atan2(AEnd.Y - cy, AEnd.X - cx);
                return degrees(b * std::cos(ray), a * std::sin(ray));
            };
            const double start = parameter(p.P3);
            // The arc runs counter-clockwise from P3 to P4: from 350 to 10 degrees the difference
            // is -340, which becomes 20. Equal ends give a full turn.
            double span = parameter(p.P4) - start;
            if (span <= 0)
                span += 360;
            // drawArc takes sixteenths of a degree, so 90 degrees is passed as 1440.
            painter.drawArc(box, static_cast<int>(std::lround(start * 16)),
                            static_cast<int>(std::lround(span * 16)));
        }
    }
    AState.SetItemsProcessed(AState.iterations() * static_cast<int64_t>(primitives.size()));
}
BENCHMARK(BM_QPainterDirectOnImage)->Unit(benchmark::kMicrosecond);

} // namespace
