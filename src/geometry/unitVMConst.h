#pragma once
// Fixed sizes of the vector model's hardware bodies, each held as an imperial (inches) and a
// metric (millimetres) value and read in the current measuring system.

namespace vardell {

struct TDualConst {
    double Imperial = 0;
    double Metric = 0;
};

constexpr TDualConst DualConst(double AImperial, double AMetric) {
    return TDualConst{AImperial, AMetric};
}

// The value of the current measuring system: the metric one when the program measures in
// millimetres.
double DualConstValue(const TDualConst& AValue);

inline constexpr TDualConst ChannelWallThickness = DualConst(0.0625, 2);
inline constexpr TDualConst ChannelGlassGap = DualConst(0.0625, 1);
inline constexpr TDualConst ChannelDepth = DualConst(0.75, 20);
inline constexpr TDualConst HingeWallThickness = DualConst(0.125, 3);
inline constexpr TDualConst HingeGlassGap = DualConst(0.0625, 1);
inline constexpr TDualConst HingeDepth = DualConst(2.375, 60);
inline constexpr TDualConst HingeHeight = DualConst(3.5, 90);
inline constexpr TDualConst ClampWallThickness = DualConst(0.125, 3);
inline constexpr TDualConst ClampGlassGap = DualConst(0.0625, 1);
inline constexpr TDualConst ClampDepth = DualConst(1.375, 45);
inline constexpr TDualConst ClampHeight = DualConst(2.5, 70);
inline constexpr TDualConst HandleThickness = DualConst(0.125, 3);
inline constexpr TDualConst HandleSize = DualConst(1.375, 45);
inline constexpr TDualConst PullLength = DualConst(6, 150);

} // namespace vardell
