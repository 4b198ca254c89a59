#include "core/DualMode.h"

#include "core/Helpers.h"
#include "core/Raise.h"
#include "core/UnitConversions.h"

#include <cmath>

namespace vardell {

namespace {

constexpr long double cMmPerInch = 25.4L;

long double Finite(long double AValue) {
    if (!std::isfinite(AValue)) {
        RaiseDeveloperError("A measurement value must be a finite number");
    }
    return AValue;
}

// Inches on the grid of 1/16.
double ImperialGrid(long double AValue) {
    return static_cast<double>(RoundHalfEven(Finite(AValue) * 16.0L) / 16.0L);
}

// Whole millimetres.
double MetricGrid(long double AValue) {
    return static_cast<double>(RoundHalfEven(Finite(AValue)));
}

bool CurrentIsMetric() {
    return DefaultMeasuringSystem().Metric();
}

double Hypotenuse(double ADx, double ADy) {
    const double sum = ADx * ADx + ADy * ADy;
    return sum > 0 ? std::sqrt(sum) : 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TkwDualModeValue

TkwDualModeValue TkwDualModeValue::Create(double AValueImperial, double AValueMetric) {
    TkwDualModeValue result;
    result.Assign(AValueImperial, AValueMetric);
    return result;
}

TkwDualModeValue TkwDualModeValue::Create(double AValue) {
    TkwDualModeValue result;
    const long double value = AValue;
    if (CurrentIsMetric()) {
        result.FValueMetric = MetricGrid(value);
        result.FValueImperial = ImperialGrid(value / cMmPerInch);
    } else {
        result.FValueImperial = ImperialGrid(value);
        result.FValueMetric = MetricGrid(value * cMmPerInch);
    }
    return result;
}

TkwDualModeValue TkwDualModeValue::Create(const TkwDualModeValue& AValue) {
    return Create(AValue.FValueImperial, AValue.FValueMetric);
}

TkwDualModeValue TkwDualModeValue::Create(const TZRValue& AValue) {
    return Create(AValue.ValueImperial(), AValue.ValueMetric());
}

void TkwDualModeValue::SetValueImperial(double AValue) {
    FValueImperial = ImperialGrid(AValue);
}

void TkwDualModeValue::SetValueMetric(double AValue) {
    FValueMetric = MetricGrid(AValue);
}

double TkwDualModeValue::GetValue() const {
    return CurrentIsMetric() ? FValueMetric : FValueImperial;
}

void TkwDualModeValue::SetValue(double AValue) {
    if (CurrentIsMetric()) {
        SetValueMetric(AValue);
    } else {
        SetValueImperial(AValue);
    }
}

void TkwDualModeValue::Assign(const TkwDualModeValue& AValue) {
    Assign(AValue.FValueImperial, AValue.FValueMetric);
}

void TkwDualModeValue::Assign(const TZRValue& AValue) {
    Assign(AValue.ValueImperial(), AValue.ValueMetric());
}

void TkwDualModeValue::Assign(double AValueImperial, double AValueMetric) {
    // Both are checked before either changes, so a refused value leaves the record as it was.
    const double imperial = ImperialGrid(AValueImperial);
    const double metric = MetricGrid(AValueMetric);
    FValueImperial = imperial;
    FValueMetric = metric;
}

void TkwDualModeValue::Assign(double AValue) {
    SetValue(AValue);
}

void TkwDualModeValue::Clear() {
    FValueImperial = 0;
    FValueMetric = 0;
}

TkwDualModeValue TkwDualModeValue::Add(const TkwDualModeValue& AOtherValue) {
    Assign(FValueImperial + AOtherValue.FValueImperial, FValueMetric + AOtherValue.FValueMetric);
    return *this;
}

TkwDualModeValue TkwDualModeValue::Add(const TZRValue& AOtherValue) {
    return Add(Create(AOtherValue));
}

TkwDualModeValue TkwDualModeValue::Add(double AOtherValue) {
    SetValue(GetValue() + AOtherValue);
    return *this;
}

TkwDualModeValue TkwDualModeValue::Subtract(const TkwDualModeValue& AOtherValue) {
    Assign(FValueImperial - AOtherValue.FValueImperial, FValueMetric - AOtherValue.FValueMetric);
    return *this;
}

TkwDualModeValue TkwDualModeValue::Subtract(const TZRValue& AOtherValue) {
    return Subtract(Create(AOtherValue));
}

void TkwDualModeValue::ToXml(TXmlNode ANode) const {
    ANode.SetAttribute("ValueImperial", FloatToFixedStr(FValueImperial));
    ANode.SetAttribute("ValueMetric", FloatToFixedStr(FValueMetric));
}

// ---------------------------------------------------------------------------------------------
// TkwDualModePoint

TkwDualModePoint TkwDualModePoint::Create(const TkwDualModePoint& AValue) {
    TkwDualModePoint result;
    result.Assign(AValue);
    return result;
}

void TkwDualModePoint::Assign(const TkwDualModePoint& ASource) {
    const TkwDualModeValue x = TkwDualModeValue::Create(ASource.FX);
    const TkwDualModeValue y = TkwDualModeValue::Create(ASource.FY);
    FX = x;
    FY = y;
}

void TkwDualModePoint::Clear() {
    FX.Clear();
    FY.Clear();
}

TkwDualModeValue TkwDualModePoint::DistanceTo(const TkwDualModePoint& AOtherPoint) const {
    return TkwDualModeValue::Create(Hypotenuse(AOtherPoint.FX.FValueImperial - FX.FValueImperial,
                                               AOtherPoint.FY.FValueImperial - FY.FValueImperial),
                                    Hypotenuse(AOtherPoint.FX.FValueMetric - FX.FValueMetric,
                                               AOtherPoint.FY.FValueMetric - FY.FValueMetric));
}

void TkwDualModePoint::SetMetricPoint(const TPointDouble& APoint) {
    const double x = MetricGrid(APoint.X);
    const double y = MetricGrid(APoint.Y);
    FX.FValueMetric = x;
    FY.FValueMetric = y;
}

void TkwDualModePoint::SetImperialPoint(const TPointDouble& APoint) {
    const double x = ImperialGrid(APoint.X);
    const double y = ImperialGrid(APoint.Y);
    FX.FValueImperial = x;
    FY.FValueImperial = y;
}

TkwDualModePoint& TkwDualModePoint::RotateXY(double AAngleInDegrees) {
    TPointDouble metric = MetricPoint();
    metric.RotateXY(AAngleInDegrees);
    TPointDouble imperial = ImperialPoint();
    imperial.RotateXY(AAngleInDegrees);
    SetMetricPoint(metric);
    SetImperialPoint(imperial);
    return *this;
}

TkwDualModePoint& TkwDualModePoint::RotateXZ(double AAngleInDegrees) {
    TPointDouble metric = MetricPoint();
    metric.RotateXZ(AAngleInDegrees);
    TPointDouble imperial = ImperialPoint();
    imperial.RotateXZ(AAngleInDegrees);
    SetMetricPoint(metric);
    SetImperialPoint(imperial);
    return *this;
}

TkwDualModePoint& TkwDualModePoint::Translate(const TkwDualModePoint& APoint) {
    FX.Add(APoint.FX);
    FY.Add(APoint.FY);
    return *this;
}

TkwDualModePoint& TkwDualModePoint::Translate(TkwDualModePoint& APoint, double ARotation) {
    APoint.RotateXY(ARotation);
    return Translate(APoint);
}

TkwDualModePoint& TkwDualModePoint::Translate(const TZRValue& APoint, double ARotation) {
    TPointDouble metric = MetricPoint();
    metric.Translate(APoint.ValueMetric(), ARotation);
    TPointDouble imperial = ImperialPoint();
    imperial.Translate(APoint.ValueImperial(), ARotation);
    SetMetricPoint(metric);
    SetImperialPoint(imperial);
    return *this;
}

void TkwDualModePoint::ToXml(TXmlNode ANode) const {
    FX.ToXml(ANode.AddChild("X"));
    FY.ToXml(ANode.AddChild("Y"));
}

} // namespace vardell
