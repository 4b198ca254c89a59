/*
 * Holds a measurement as two separate numbers, one imperial and one metric, beside a process-wide
 * setting that tells which of them the single-number calls read, write and print. Setting one side
 * never converts it into the other; calls that take a pair, or another value, update both. The
 * setters refuse numbers that are not finite and round lengths, while loading from XML stores what
 * it reads unrounded. The unit type chooses the functions for converting, parsing, checking and
 * printing, so it must be set before a number is stored. A simpler length type keeps one unrounded
 * number.
 */
#include "core/ZRValue.h"

#include "core/Helpers.h"
#include "core/Raise.h"
#include "core/XmlValues.h"

#include <cmath>
#include <memory>
#include <typeinfo>

namespace vardell {

// ---------------------------------------------------------------------------------------------
// TDefaultMeasuringSystem

std::string TDefaultMeasuringSystem::GetMeasuringSystemString() const {
    return MeasuringSystemText(FMeasuringSystem);
}

// A system that Metric() does not report as metric gets the imperial answer, here and in the next
// two methods.
std::string TDefaultMeasuringSystem::GetUnitDisplayString(TUnitType AUnitType) const {
    return UnitShortText(Metric() ? cMeasuringSystemMetric : cMeasuringSystemImperial, AUnitType);
}

std::string TDefaultMeasuringSystem::GetUnitEditMask(TUnitType AUnitType) const {
    return InputMask(Metric() ? cMeasuringSystemMetric : cMeasuringSystemImperial, AUnitType);
}

TUnit TDefaultMeasuringSystem::GetUnits(TUnitType AUnitType) const {
    return UnitOfMeasure(Metric() ? cMeasuringSystemMetric : cMeasuringSystemImperial, AUnitType);
}

void TDefaultMeasuringSystem::ToXml(TXmlNode ANode) const {
    TkwBusinessObjectBase::ToXml(ANode);
    // The cast hands the system over as a plain number, which FromXml reads back with
    // AttributeAsInteger.
    ANode.SetAttribute("MeasuringSystem", static_cast<int>(FMeasuringSystem));
    ANode.SetAttribute("UseImperial", FUseImperial);
    ANode.SetAttribute("UseMetric", FUseMetric);
}

void TDefaultMeasuringSystem::FromXml(TXmlNode ANode) {
    TkwBusinessObjectBase::FromXml(ANode);
    // With a nil node the three settings stay as they were, whereas TZRValue::FromXml resets its
    // numbers to zero.
    if (ANode.IsNil()) {
        return;
    }
    FMeasuringSystem = static_cast<uint8_t>(ANode.AttributeAsInteger("MeasuringSystem"));
    FUseImperial = ANode.AttributeAsBoolean("UseImperial");
    FUseMetric = ANode.AttributeAsBoolean("UseMetric");
}

// Built on the first call and shared by all callers. Changing its system changes at once which
// side the existing values read and print; their stored numbers stay the same.
TDefaultMeasuringSystem& DefaultMeasuringSystem() {
    static TDefaultMeasuringSystem instance;
    return instance;
}

// ---------------------------------------------------------------------------------------------
// TZRValue

namespace {

double Finite(double AValue) {
    if (!std::isfinite(AValue)) {
        RaiseDeveloperError("A measurement value must be a finite number");
    }
    return AValue;
}

// A number read from AText, the text of a value's attribute; stored text that is not a finite
// number is refused.
double ReadNumber(const TXmlNode& ANode, const char* AName, const char* AText) {
    const double value = FixedTextToFloat(AText);
    if (!std::isfinite(value)) {
        RaiseConvertError("The attribute \"" + std::string(AName) + "\" of the element \"" +
                          ANode.NodeName() + "\" is not a valid measurement: \"" + AText + "\"");
    }
    return value;
}

// The nearest sixteenth, halves to even. Scaling by 16 is exact in a double, so the rounding is
// too; a value too large to scale is already whole.
double RoundToSixteenths(double AValue) {
    // For example, 3.3 becomes 52.8, rounds to 53 and gives 3.3125; the half 0.03125 becomes 0.5,
    // rounds to the even 0 and gives 0. Scaling 1e308 overflows to infinity, so that value comes
    // back unchanged.
    const double sixteenths = AValue * 16;
    return std::isfinite(sixteenths) ? std::nearbyint(sixteenths) / 16 : AValue;
}

} // namespace

TZRValue::TZRValue(TUnitType AUnitType)
    : FUnitType(AUnitType) {}

// The unit type is set in the initializer because both setters look at it to decide whether to
// round.
TZRValue::TZRValue(TUnitType AUnitType, double AValueImperial, double AValueMetric)
    : FUnitType(AUnitType) {
    SetValueImperial(AValueImperial);
    SetValueMetric(AValueMetric);
}

// Fills the current system's side only; the other keeps its initial number.
TZRValue::TZRValue(double AValue) {
    SetValue(AValue);
}

// A null pointer gives the same value as no number at all. The two numbers are taken over but not
// the unit type, which Assign does copy.
TZRValue::TZRValue(const TZRValue* AValue) {
    if (AValue != nullptr) {
        SetValueImperial(AValue->ValueImperial());
        SetValueMetric(AValue->ValueMetric());
    }
}

double TZRValue::GetValue() const {
    return DefaultMeasuringSystem().Metric() ? GetValueMetric() : GetValueImperial();
}

double TZRValue::GetValueImperial() const {
    return FValueImperial;
}

double TZRValue::GetValueMetric() const {
    return FValueMetric;
}

void TZRValue::SetValue(double AValue) {
    if (DefaultMeasuringSystem().Metric()) {
        SetValueMetric(AValue);
    } else {
        SetValueImperial(AValue);
    }
}

void TZRValue::SetValueImperial(double AValue) {
    Finite(AValue);
    // Lengths are kept in whole sixteenths; areas and weights keep the number as given.
    FValueImperial = FUnitType == TUnitType::utLinear ? RoundToSixteenths(AValue) : AValue;
}

// Lengths are kept in whole millimetres: 2.5 becomes 2 and 3.5 becomes 4.
void TZRValue::SetValueMetric(double AValue) {
    Finite(AValue);
    // A double rounds exactly to a whole number, halves to even under the default rounding mode.
    FValueMetric = FUnitType == TUnitType::utLinear ? std::nearbyint(AValue) : AValue;
}

// Returns the function, not a converted number; the caller applies it. This and the selectors down
// to ValidMetricStr choose in the same way: whatever is neither area nor weight counts as a
// length, so a new unit type needs its own case in each of them.
TConvertUnitsFunction TZRValue::ImperialToMetric() const {
    switch (FUnitType) {
    case TUnitType::utArea:
        return SqFtToSqM;
    case TUnitType::utWeight:
        return LbToKg;
    default:
        return InchesToMm;
    }
}

TConvertUnitsFunction TZRValue::MetricToImperial() const {
    switch (FUnitType) {
    case TUnitType::utArea:
        return SqMToSqFt;
    case TUnitType::utWeight:
        return KgToLb;
    default:
        return MmToInches;
    }
}

TUnitsToStrFunction TZRValue::ImperialToStr() const {
    switch (FUnitType) {
    case TUnitType::utArea:
        return SqFtToStr;
    case TUnitType::utWeight:
        return LbToStr;
    default:
        return InchesToFractionStr;
    }
}

TUnitsToStrFunction TZRValue::MetricToStr() const {
    switch (FUnitType) {
    case TUnitType::utArea:
        return SqMToStr;
    case TUnitType::utWeight:
        return KgToStr;
    default:
        return MmToStr;
    }
}

TStrToUnitsFunction TZRValue::StrToImperial() const {
    switch (FUnitType) {
    case TUnitType::utArea:
        return StrToSqFt;
    case TUnitType::utWeight:
        return StrToLb;
    default:
        return StrToInches;
    }
}

TStrToUnitsFunction TZRValue::StrToMetric() const {
    switch (FUnitType) {
    case TUnitType::utArea:
        return StrToSqM;
    case TUnitType::utWeight:
        return StrToKg;
    default:
        return StrToMm;
    }
}

TValidUnitsStr TZRValue::ValidImperialStr() const {
    switch (FUnitType) {
    case TUnitType::utArea:
        return IsValidSqFtStr;
    case TUnitType::utWeight:
        return IsValidLbStr;
    default:
        return IsValidInchesStr;
    }
}

TValidUnitsStr TZRValue::ValidMetricStr() const {
    switch (FUnitType) {
    case TUnitType::utArea:
        return IsValidSqMStr;
    case TUnitType::utWeight:
        return IsValidKgStr;
    default:
        return IsValidMmStr;
    }
}

void TZRValue::Assign(const TZRValue& AValue) {
    // The type must come first, since the setters round by it: an area of 2.3 copied into a former
    // length would otherwise be stored as 2 on the metric side.
    FUnitType = AValue.UnitType();
    Assign(AValue.ValueImperial(), AValue.ValueMetric());
}

void TZRValue::Assign(double AValue) {
    SetValue(AValue);
}

// The text is parsed in the current system's unit for this unit type, and the other side keeps its
// old number.
void TZRValue::Assign(const std::string& AValue) {
    if (DefaultMeasuringSystem().Metric()) {
        SetValueMetric(StrToMetric()(AValue));
    } else {
        SetValueImperial(StrToImperial()(AValue));
    }
}

// The length's number is taken as being in the current system's unit already; nothing is
// converted.
void TZRValue::Assign(TLength AValue) {
    SetValue(AValue.FValue);
}

void TZRValue::Assign(double AValueImperial, double AValueMetric) {
    // Both are checked first so that a refused pair leaves the value as it was.
    Finite(AValueImperial);
    Finite(AValueMetric);
    SetValueImperial(AValueImperial);
    SetValueMetric(AValueMetric);
}

// The unit type is kept.
void TZRValue::Clear() {
    FValueImperial = 0;
    FValueMetric = 0;
}

// Changes the current system's side only: with 4 imperial and 100 metric, adding 25 under metric
// gives 125 and leaves the 4. The sum is rounded each time, so adding 0.4 to a metric length of 10
// three times leaves 10, while adding 1.2 once gives 11.
TZRValue& TZRValue::Add(double AOtherValue) {
    SetValue(Value() + AOtherValue);
    return *this;
}

TZRValue& TZRValue::Add(const TZRValue& AOtherValue) {
    return Add(AOtherValue.ValueImperial(), AOtherValue.ValueMetric());
}

TZRValue& TZRValue::Add(double AValueImperial, double AValueMetric) {
    // Both sums are worked out before either side is stored, so a value can be added to itself,
    // and a sum that overflows leaves both sides unchanged.
    Assign(ValueImperial() + AValueImperial, ValueMetric() + AValueMetric);
    return *this;
}

TZRValue& TZRValue::Subtract(double AOtherValue) {
    SetValue(Value() - AOtherValue);
    return *this;
}

TZRValue& TZRValue::Subtract(const TZRValue& AOtherValue) {
    Assign(ValueImperial() - AOtherValue.ValueImperial(), ValueMetric() - AOtherValue.ValueMetric());
    return *this;
}

TZRValue& TZRValue::Multiply(double AMultiplier) {
    Assign(ValueImperial() * AMultiplier, ValueMetric() * AMultiplier);
    return *this;
}

TZRValue& TZRValue::Divide(double ADivisor) {
    // Dividing by zero gives an infinity or a NaN, which Assign refuses before storing anything.
    // Each side is rounded by itself: a metric length of 5 divided by 2 is stored as 2.
    Assign(ValueImperial() / ADivisor, ValueMetric() / ADivisor);
    return *this;
}

std::string TZRValue::AsString(bool AWantUnits, bool AHyphenateInches) const {
    // The printing functions take no hyphen argument, so the choice has to be made before the text
    // is built.
    SetHyphenateInches(AHyphenateInches);
    const TDefaultMeasuringSystem& system = DefaultMeasuringSystem();
    std::string text = system.Metric() ? MetricToStr()(ValueMetric()) : ImperialToStr()(ValueImperial());
    if (AWantUnits) {
        text += system.GetUnitDisplayString(FUnitType);
    }
    return text;
}

void TZRValue::ToXml(TXmlNode ANode) const {
    TkwBusinessObjectBase::ToXml(ANode);
    const double imperial = ValueImperial();
    const double metric = ValueMetric();
    // A value with both sides zero takes its element out of the document, along with anything the
    // base class wrote to it, so the node must not be written to after this.
    if (imperial == 0 && metric == 0) {
        ANode.Remove();
        return;
    }
    // A zero side is left out, and FromXml reads a missing attribute back as zero: 0 and 25 write
    // ValueMetric alone.
    if (imperial != 0) {
        WriteXmlFixedFloat(ANode, "ValueImperial", imperial);
    }
    if (metric != 0) {
        WriteXmlFixedFloat(ANode, "ValueMetric", metric);
    }
}

void TZRValue::ToXmlChild(TXmlNode AParent, TXmlName AName) const {
    // A plain value of zero writes no element, so none is added; a derived value writes its own.
    if (!AParent.IsNil() && typeid(*this) == typeid(TZRValue) && ValueImperial() == 0 && ValueMetric() == 0) {
        return;
    }
    TkwBusinessObjectBase::ToXmlChild(AParent, AName);
}

// Numbers go straight into the fields, past the rounding in the setters: a stored metric length of
// 25.4 stays 25.4 until it is next set.
void TZRValue::FromXml(TXmlNode ANode) {
    TkwBusinessObjectBase::FromXml(ANode);
    if (ANode.IsNil()) {
        FValueImperial = 0;
        FValueMetric = 0;
        return;
    }
    // The presence of ValueInches selects this pair of names; ValueMM is then required, and
    // ValueImperial and ValueMetric are not looked at.
    if (const char* inches = ANode.FindText("ValueInches")) {
        FValueImperial = ReadNumber(ANode, "ValueInches", inches);
        FValueMetric = ReadNumber(ANode, "ValueMM", ANode.RequiredText("ValueMM"));
        return;
    }
    const char* imperial = ANode.FindText("ValueImperial");
    // A missing attribute means zero, but one that is present must hold a finite number.
    FValueImperial = imperial != nullptr ? ReadNumber(ANode, "ValueImperial", imperial) : 0;
    const char* metric = ANode.FindText("ValueMetric");
    FValueMetric = metric != nullptr ? ReadNumber(ANode, "ValueMetric", metric) : 0;
}

// The number is taken in the current system's unit and passes through the setters, so one that is
// not finite is refused.
std::string LengthToStr(double AValue) {
    return TZRValue(AValue).AsString(true, false);
}

// ---------------------------------------------------------------------------------------------
// TLength

TLength::TLength(const std::string& AText)
    : FValue(StrToInches(AText)) {}

TLength::operator std::string() const {
    return DefaultMeasuringSystem().Imperial() ? InchesToStr(true, FValue) : MmToStr(FValue);
}

// Unary plus gives the absolute value: -3.5 becomes 3.5.
TLength TLength::operator+() const {
    return TLength(std::fabs(FValue));
}

// A missing attribute leaves the number as it was, so a default set beforehand stands.
void TLength::FromXml(TXmlNode ANode, const std::string& AAttributeName) {
    if (const char* text = ANode.FindText(AAttributeName)) {
        FValue = FixedTextToFloat(text);
    }
}

// Zero is written too, unlike in TZRValue::ToXml.
void TLength::ToXml(TXmlNode ANode, const std::string& AAttributeName) const {
    WriteXmlFixedFloat(ANode, AAttributeName, FValue);
}

std::string TLength::ToString(bool AWantUnits, bool AHyphenateInches) const {
    // As in TZRValue::AsString, this must come before the text is built.
    SetHyphenateInches(AHyphenateInches);
    if (DefaultMeasuringSystem().Metric()) {
        return MmToStr(FValue) + (AWantUnits ? "mm" : "");
    }
    return InchesToStr(true, FValue) + (AWantUnits ? "\"" : "");
}

} // namespace vardell
