#pragma once
// Measurement values held in both measuring systems at once, and the program-wide
// measuring system that decides which of the two is current.

#include "core/BaseObjects.h"
#include "core/Types.h"
#include "core/UnitConversions.h"

#include <cstdint>
#include <string>

namespace vardell {

class TDefaultMeasuringSystem : public TkwBusinessObjectBase {
public:
    TDefaultMeasuringSystem() = default;
    std::string ClassName() const override { return "TDefaultMeasuringSystem"; }

    bool Metric() const noexcept { return FMeasuringSystem == 1; }
    void SetMetric(bool AValue) noexcept { FMeasuringSystem = AValue ? 1 : 2; }
    bool Imperial() const noexcept { return !Metric(); }
    void SetImperial(bool AValue) noexcept { SetMetric(!AValue); }
    bool UseImperial() const noexcept { return FUseImperial; }
    void SetUseImperial(bool AValue) noexcept { FUseImperial = AValue; }
    bool UseMetric() const noexcept { return FUseMetric; }
    void SetUseMetric(bool AValue) noexcept { FUseMetric = AValue; }
    // The stored system: 1 metric, 2 imperial.
    int MeasuringSystem() const noexcept { return FMeasuringSystem; }

    // Both systems are shown and entered.
    bool DualMode() const noexcept { return FUseImperial && FUseMetric; }
    double AreaDivisor() const noexcept { return Metric() ? 1000000.0 : 144.0; }
    double MinimumUnit() const noexcept { return Metric() ? 1.0 : 0.0625; }

    std::string GetMeasuringSystemString() const;
    std::string GetUnitDisplayString(TUnitType AUnitType) const;
    std::string GetUnitEditMask(TUnitType AUnitType) const;
    TUnit GetUnits(TUnitType AUnitType) const;

    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    uint8_t FMeasuringSystem = 1;
    bool FUseImperial = false;
    bool FUseMetric = true;
};

// The one measuring system of the program, made on first use (metric).
TDefaultMeasuringSystem& DefaultMeasuringSystem();

struct TLength;

// A length, area or weight in both systems. Linear values keep their imperial part on the
// grid of 1/16 inch and their metric part on whole millimetres; areas and weights are
// stored as given. A value that is not finite is refused (EkwDeveloperException).
class TZRValue : public TkwBusinessObjectBase {
public:
    explicit TZRValue(TUnitType AUnitType = TUnitType::utLinear);
    TZRValue(TUnitType AUnitType, double AValueImperial, double AValueMetric);
    // A linear value with only the current system's value set.
    explicit TZRValue(double AValue);
    // A linear value with AValue's two values passed through the rounding setters.
    explicit TZRValue(const TZRValue* AValue);
    TZRValue(const TZRValue&) = default;
    TZRValue& operator=(const TZRValue&) = default;

    std::string ClassName() const override { return "TZRValue"; }

    TUnitType UnitType() const noexcept { return FUnitType; }
    void SetUnitType(TUnitType AValue) noexcept { FUnitType = AValue; }

    virtual double GetValue() const;
    virtual double GetValueImperial() const;
    virtual double GetValueMetric() const;
    double Value() const { return GetValue(); }
    double ValueImperial() const { return GetValueImperial(); }
    double ValueMetric() const { return GetValueMetric(); }
    void SetValue(double AValue);
    void SetValueImperial(double AValue);
    void SetValueMetric(double AValue);

    TConvertUnitsFunction ImperialToMetric() const;
    TConvertUnitsFunction MetricToImperial() const;
    TUnitsToStrFunction ImperialToStr() const;
    TUnitsToStrFunction MetricToStr() const;
    TStrToUnitsFunction StrToImperial() const;
    TStrToUnitsFunction StrToMetric() const;
    TValidUnitsStr ValidImperialStr() const;
    TValidUnitsStr ValidMetricStr() const;

    // Through the text form: the values arrive as written and the unit type is not copied.
    using TkwBusinessObjectBase::Assign;
    virtual void Assign(const TZRValue& AValue);
    virtual void Assign(double AValue);
    virtual void Assign(const std::string& AValue);
    virtual void Assign(TLength AValue);
    virtual void Assign(double AValueImperial, double AValueMetric);
    void Clear() override;

    TZRValue& Add(double AOtherValue);
    TZRValue& Add(const TZRValue& AOtherValue);
    TZRValue& Add(double AValueImperial, double AValueMetric);
    TZRValue& Subtract(double AOtherValue);
    TZRValue& Subtract(const TZRValue& AOtherValue);
    TZRValue& Multiply(double AMultiplier);
    TZRValue& Divide(double ADivisor);

    // Exact comparisons of the current system's values.
    bool Equal(double AValue) const { return AValue == Value(); }
    bool Equal(const TZRValue& AValue) const { return Equal(AValue.Value()); }
    bool NotEqual(double AValue) const { return !Equal(AValue); }
    bool NotEqual(const TZRValue& AValue) const { return !Equal(AValue); }
    bool LessThan(double AValue) const { return Value() < AValue; }
    bool LessThan(const TZRValue& AValue) const { return LessThan(AValue.Value()); }
    bool GreaterThan(double AValue) const { return Value() > AValue; }
    bool GreaterThan(const TZRValue& AValue) const { return GreaterThan(AValue.Value()); }

    // The current system's text, with the unit appended when AWantUnits ("1200mm").
    std::string AsString(bool AWantUnits, bool AHyphenateInches) const;

    // Writes "ValueImperial" and "ValueMetric" when non-zero; a value whose two numbers are
    // both 0 removes its element from the parent instead.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;
    void ToXmlChild(TXmlNode AParent, TXmlName AName) const override;

protected:
    TUnitType FUnitType = TUnitType::utLinear;
    double FValueImperial = 0;
    double FValueMetric = 0;
};

// The text of a length in the current system with its unit.
std::string LengthToStr(double AValue);

// One length in whatever system is current when it is used.
struct TLength {
    double FValue = 0;

    TLength() = default;
    TLength(double AValue)
        : FValue(AValue) {}            // NOLINT: converts implicitly, like a number
    TLength(const std::string& AText); // NOLINT: parses implicitly
    explicit operator double() const noexcept { return FValue; }
    explicit operator std::string() const;

    friend bool operator==(TLength A, TLength B) { return A.FValue == B.FValue; }
    friend auto operator<=>(TLength A, TLength B) { return A.FValue <=> B.FValue; }
    friend TLength operator+(TLength A, TLength B) { return TLength(A.FValue + B.FValue); }
    friend TLength operator-(TLength A, TLength B) { return TLength(A.FValue - B.FValue); }
    friend TLength operator*(TLength A, TLength B) { return TLength(A.FValue * B.FValue); }
    friend TLength operator/(TLength A, TLength B) { return TLength(A.FValue / B.FValue); }
    TLength operator-() const { return TLength(-FValue); }
    // The absolute value.
    TLength operator+() const;

    void FromXml(TXmlNode ANode, const std::string& AAttributeName);
    void ToXml(TXmlNode ANode, const std::string& AAttributeName) const;
    std::string ToString(bool AWantUnits, bool AHyphenateInches) const;
};

} // namespace vardell
