#pragma once
// Lengths and points held in both measuring systems side by side, each on its own grid: inches
// on multiples of 1/16, millimetres on whole numbers. The two systems are worked separately, so
// a position shown in inches is never a converted and re-rounded millimetre position.

#include "core/Draw.h"
#include "core/Xml.h"
#include "core/ZRValue.h"

namespace vardell {

// A length in inches and in millimetres. Every setter snaps its value to the system's grid
// (halves to the even neighbour) and refuses a value that is not finite with
// EkwDeveloperException. Operations "in the current system" follow DefaultMeasuringSystem().
struct TkwDualModeValue {
    double FValueImperial = 0;
    double FValueMetric = 0;

    // Both values through their setters.
    static TkwDualModeValue Create(double AValueImperial, double AValueMetric);
    // AValue in the current system, converted by 25.4 for the other one.
    static TkwDualModeValue Create(double AValue);
    static TkwDualModeValue Create(const TkwDualModeValue& AValue);
    // AValue's two values rounded as a length, whatever its unit type.
    static TkwDualModeValue Create(const TZRValue& AValue);

    void SetValueImperial(double AValue);
    void SetValueMetric(double AValue);
    // The current system's value.
    double GetValue() const;
    // Sets the current system's value; the other is untouched.
    void SetValue(double AValue);

    void Assign(const TkwDualModeValue& AValue);
    void Assign(const TZRValue& AValue);
    void Assign(double AValueImperial, double AValueMetric);
    // SetValue(AValue).
    void Assign(double AValue);
    void Clear();

    // Each changes this value and returns a copy of it.
    TkwDualModeValue Add(const TkwDualModeValue& AOtherValue);
    TkwDualModeValue Add(const TZRValue& AOtherValue);
    // The current system only.
    TkwDualModeValue Add(double AOtherValue);
    TkwDualModeValue Subtract(const TkwDualModeValue& AOtherValue);
    TkwDualModeValue Subtract(const TZRValue& AOtherValue);

    // Exact comparisons of the current system's values.
    bool GreaterThan(double AValue) const { return GetValue() > AValue; }
    bool GreaterThan(const TkwDualModeValue& AValue) const { return GreaterThan(AValue.GetValue()); }
    bool LessThan(double AValue) const { return GetValue() < AValue; }
    bool LessThan(const TkwDualModeValue& AValue) const { return LessThan(AValue.GetValue()); }

    // The attributes "ValueImperial" and "ValueMetric" in the fixed text of FloatToFixedStr,
    // always written, also when 0.
    void ToXml(TXmlNode ANode) const;
};

// A point of two dual-mode coordinates. The imperial and metric coordinates never mix; each
// result is snapped to its system's grid after every step. The operations change the point and
// return it.
struct TkwDualModePoint {
    TkwDualModeValue FX;
    TkwDualModeValue FY;

    static TkwDualModePoint Create(const TkwDualModePoint& AValue);
    void Assign(const TkwDualModePoint& ASource);
    void Clear();

    // The imperial distance of the imperial coordinates and the metric distance of the metric
    // ones, each snapped to its grid.
    TkwDualModeValue DistanceTo(const TkwDualModePoint& AOtherPoint) const;

    // Rotation about the origin, exact at right angles.
    TkwDualModePoint& RotateXY(double AAngleInDegrees);
    // X of each system becomes X x cos(AAngleInDegrees) (the plain cosine); Y stays.
    TkwDualModePoint& RotateXZ(double AAngleInDegrees);
    // Adds APoint in both systems.
    TkwDualModePoint& Translate(const TkwDualModePoint& APoint);
    // APoint is rotated in place by ARotation (the caller's offset comes back rotated), then added.
    TkwDualModePoint& Translate(TkwDualModePoint& APoint, double ARotation);
    // Moves the point the distance APoint in the direction ARotation, each system by its own value.
    TkwDualModePoint& Translate(const TZRValue& APoint, double ARotation);

    // Child elements "X" and "Y" of ANode holding FX and FY.
    void ToXml(TXmlNode ANode) const;

private:
    TPointDouble MetricPoint() const { return TPointDouble{FX.FValueMetric, FY.FValueMetric, 0}; }
    TPointDouble ImperialPoint() const { return TPointDouble{FX.FValueImperial, FY.FValueImperial, 0}; }
    void SetMetricPoint(const TPointDouble& APoint);
    void SetImperialPoint(const TPointDouble& APoint);
};

} // namespace vardell
