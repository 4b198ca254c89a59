#pragma once
// The drawing both canvas benchmarks draw: 1,000 primitives, a quarter each of lines, circles,
// circular arcs and elliptic arcs, spread over a 1,000 x 1,000 world, the same on every run.

#include "views/Draw2D.h"

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace vardell::bench {

enum class TPrimitiveKind { Line, Circle, Arc, EllipticArc };

struct TBenchPrimitive {
    TPrimitiveKind Kind;
    // A line's ends; for the others the box's top-left and bottom-right corners, then the two
    // radius ends of an arc.
    TPointDouble P1;
    TPointDouble P2;
    TPointDouble P3;
    TPointDouble P4;
};

inline constexpr double cBenchWorldSize = 1000;

inline std::vector<TBenchPrimitive> BenchPrimitives(int ACount = 1000) {
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> place(100, cBenchWorldSize - 100);
    std::uniform_real_distribution<double> size(5, 90);
    std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi);
    std::vector<TBenchPrimitive> result;
    result.reserve(static_cast<size_t>(ACount));
    for (int i = 0; i < ACount; ++i) {
        const auto kind = static_cast<TPrimitiveKind>(i % 4);
        const double cx = place(random);
        const double cy = place(random);
        const double a = size(random);
        const double b = kind == TPrimitiveKind::EllipticArc ? size(random) : a;
        const double start = angle(random);
        const double end = angle(random);
        TBenchPrimitive primitive{kind, {}, {}, {}, {}};
        if (kind == TPrimitiveKind::Line) {
            primitive.P1 = PointDouble(cx, cy);
            primitive.P2 = PointDouble(place(random), place(random));
        } else {
            primitive.P1 = PointDouble(cx - a, cy + b);
            primitive.P2 = PointDouble(cx + a, cy - b);
            primitive.P3 = PointDouble(cx + a * std::cos(start), cy + a * std::sin(start));
            primitive.P4 = PointDouble(cx + a * std::cos(end), cy + a * std::sin(end));
        }
        result.push_back(primitive);
    }
    return result;
}

inline void DrawBenchPrimitives(IVirtual2DCanvas& ACanvas, const std::vector<TBenchPrimitive>& APrimitives) {
    for (const TBenchPrimitive& p : APrimitives) {
        switch (p.Kind) {
        case TPrimitiveKind::Line:
            ACanvas.Line(p.P1, p.P2);
            break;
        case TPrimitiveKind::Circle:
            ACanvas.Ellipse(p.P1, p.P2);
            break;
        case TPrimitiveKind::Arc:
            ACanvas.Arc(p.P1, p.P2, p.P3, p.P4);
            break;
        case TPrimitiveKind::EllipticArc:
            ACanvas.EllipticArc(p.P1, p.P2, p.P3, p.P4);
            break;
        }
    }
}

} // namespace vardell::bench
