/*
 * Checks a quantity type that holds an imperial and a metric number side by side, along with the
 * measuring system settings and the plain length type used with it. The two numbers are never
 * converted into each other: setters, arithmetic and comparisons work on one side or on both, and
 * the current system decides which side is shown, compared or set by a single number. Linear
 * values snap to sixteenths of an inch and whole millimetres, while areas and weights keep their
 * fractions. The tests expect metric at the start and call UseImperial partway through, so the
 * order of lines within a test matters.
 */
#include "core/Exceptions.h"
#include "core/ZRValue.h"

#include "TestLocale.h"

#include "MeasuringSystemTest.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vardell;

namespace {

class ZRValue : public TMeasuringSystemTest {};

// Returns the owner, not the new child, so that a test can see whether Height is still there after
// ToXml has run.
TXmlNode WriteInto(TXmlDocument& ADocument, const TZRValue& AValue) {
    TXmlNode root = ADocument.CreateDocumentElement("Owner");
    AValue.ToXml(root.AddChild("Height"));
    return root;
}

} // namespace

TEST_F(ZRValue, LinearSettersKeepTheGrids) {
    TZRValue value(TUnitType::utLinear);
    value.SetValueMetric(500);
    // 47.3 inches are 756.8 sixteenths, which round to 757, and 757/16 is 47.3125.
    value.SetValueImperial(47.3);
    EXPECT_DOUBLE_EQ(value.ValueImperial(), 47.3125);
    EXPECT_DOUBLE_EQ(value.ValueMetric(), 500) << "the metric value is left as it was";
    // Both halves go to the even millimetre: 1200.5 goes down to 1200, while 1201.5 goes up to
    // 1202.
    value.SetValueMetric(1200.5);
    EXPECT_DOUBLE_EQ(value.ValueMetric(), 1200);
    value.SetValueMetric(1201.5);
    EXPECT_DOUBLE_EQ(value.ValueMetric(), 1202);
}

TEST_F(ZRValue, AreasAndWeightsAreStoredAsGiven) {
    // The constructor takes the imperial number first and the metric one second. Mixing them up
    // compiles without complaint, since both are doubles.
    TZRValue area(TUnitType::utArea, 26.9, 2.537);
    EXPECT_DOUBLE_EQ(area.ValueMetric(), 2.537);
    EXPECT_DOUBLE_EQ(area.ValueImperial(), 26.9);
    TZRValue weight(TUnitType::utWeight);
    weight.SetValue(45.4);
    EXPECT_DOUBLE_EQ(weight.ValueMetric(), 45.4);
}

TEST_F(ZRValue, SetValueTouchesOnlyTheCurrentSystem) {
    // A lone number makes a linear value with only the metric side filled; the imperial side stays
    // 0 and is not worked out from 1200.
    TZRValue value(1200.0);
    EXPECT_DOUBLE_EQ(value.ValueMetric(), 1200);
    EXPECT_DOUBLE_EQ(value.ValueImperial(), 0);
    EXPECT_EQ(value.AsString(true, false), "1200mm");
    UseImperial();
    value.SetValue(36.5);
    EXPECT_DOUBLE_EQ(value.ValueMetric(), 1200);
    // The first flag adds the unit, the second joins whole inches and fraction with a hyphen
    // instead of a space.
    EXPECT_EQ(value.AsString(false, false), "36 1/2");
    EXPECT_EQ(value.AsString(false, true), "36-1/2");
    // InchesToStr has no hyphen flag of its own and follows the last AsString call. This check
    // must therefore stay between the call that asks for a hyphen and the next one, which asks for
    // a space.
    EXPECT_EQ(InchesToStr(true, 36.5), "36-1/2") << "the choice stays until the next AsString";
    EXPECT_EQ(value.AsString(true, false), "36 1/2\"");
}

TEST_F(ZRValue, TextsWithUnits) {
    EXPECT_EQ(TZRValue(TUnitType::utArea, 26.91, 2.5).AsString(true, false), "2.5m2");
    EXPECT_EQ(TZRValue(TUnitType::utWeight, 99, 45).AsString(true, false), "45kg");
    UseImperial();
    EXPECT_EQ(TZRValue(TUnitType::utArea, 26.91, 2.5).AsString(true, false), "26.91sqft");
    EXPECT_EQ(TZRValue(TUnitType::utWeight, 99, 45).AsString(true, false), "99lb");
    EXPECT_EQ(TZRValue(TUnitType::utLinear, 47.25, 1200).AsString(true, true), "47-1/4\"");
    // The AsString call just before asked for a hyphen, yet a space is expected here, so that
    // choice must not carry over into LengthToStr.
    EXPECT_EQ(LengthToStr(12.0625), "12 1/16\"");
}

TEST_F(ZRValue, ComparisonsSeeOnlyTheCurrentSystem) {
    // The inches are equal and the millimetres differ, so the same pair is unequal in metric and
    // equal in imperial.
    const TZRValue a(TUnitType::utLinear, 12, 300);
    const TZRValue b(TUnitType::utLinear, 12, 305);
    EXPECT_FALSE(a.Equal(b));
    EXPECT_TRUE(a.LessThan(b));
    UseImperial();
    EXPECT_TRUE(a.Equal(b));
    EXPECT_FALSE(a.NotEqual(b));
    // A bare number is compared with the current side: 12 is not greater than 12.0, but it is
    // greater than 11.9375, one sixteenth less.
    EXPECT_FALSE(a.GreaterThan(12.0));
    EXPECT_TRUE(a.GreaterThan(11.9375));
}

TEST_F(ZRValue, ArithmeticGoesThroughTheSetters) {
    TZRValue value(TUnitType::utLinear, 10, 254);
    // Each side is added to its own counterpart: 10 + 0.5 inches and 254 + 13 millimetres.
    value.Add(TZRValue(TUnitType::utLinear, 0.5, 13));
    EXPECT_DOUBLE_EQ(value.ValueImperial(), 10.5);
    EXPECT_DOUBLE_EQ(value.ValueMetric(), 267);
    value.Divide(3); // 3.5 and 89
    EXPECT_DOUBLE_EQ(value.ValueImperial(), 3.5);
    EXPECT_DOUBLE_EQ(value.ValueMetric(), 89);
    value.Multiply(1.01); // 3.535 -> 3.5 (56.56 sixteenths), 89.89 -> 90
    // 56.56 sixteenths round up to 57, and 57/16 is 3.5625.
    EXPECT_DOUBLE_EQ(value.ValueImperial(), 3.5625);
    EXPECT_DOUBLE_EQ(value.ValueMetric(), 90);
    value.Subtract(TZRValue(TUnitType::utLinear, 0.5625, 10));
    EXPECT_DOUBLE_EQ(value.ValueImperial(), 3);
    EXPECT_DOUBLE_EQ(value.ValueMetric(), 80);
    value.Add(0.4); // metric only: 80.4 -> 80
    EXPECT_DOUBLE_EQ(value.ValueMetric(), 80);
    EXPECT_DOUBLE_EQ(value.ValueImperial(), 3);
}

TEST_F(ZRValue, NonFiniteValuesAreRefusedAndChangeNothing) {
    TZRValue value(TUnitType::utLinear, 10, 254);
    // In floating point 10/0 gives infinity, not a trap, so the refusal has to come from the
    // value's own check.
    EXPECT_THROW(value.Divide(0), EkwDeveloperException);
    EXPECT_THROW(value.SetValue(std::numeric_limits<double>::quiet_NaN()), EkwDeveloperException);
    // Only the second number is bad. Both must be checked before either is stored, or the checks
    // at the end would find the 1.0 in place of the old value.
    EXPECT_THROW(value.Assign(1.0, std::numeric_limits<double>::infinity()), EkwDeveloperException);
    EXPECT_THROW(TZRValue(TUnitType::utArea, std::numeric_limits<double>::infinity(), 0),
                 EkwDeveloperException);
    EXPECT_DOUBLE_EQ(value.ValueImperial(), 10);
    EXPECT_DOUBLE_EQ(value.ValueMetric(), 254);
}

TEST_F(ZRValue, Assignments) {
    TZRValue value(TUnitType::utLinear);
    // Assigning from another value takes over its unit type too. As an area, 2.5371 keeps all its
    // decimals; as a length it would have been rounded.
    value.Assign(TZRValue(TUnitType::utArea, 2.5371, 0.2357));
    EXPECT_EQ(value.UnitType(), TUnitType::utArea);
    EXPECT_DOUBLE_EQ(value.ValueImperial(), 2.5371);

    TZRValue length(TUnitType::utLinear);
    // Text is read into the side of the current system, so this fills millimetres, and the same
    // call after UseImperial fills inches.
    length.Assign(std::string("1200"));
    EXPECT_DOUBLE_EQ(length.ValueMetric(), 1200);
    length.Assign(TLength(1300.4));
    EXPECT_DOUBLE_EQ(length.ValueMetric(), 1300);
    UseImperial();
    length.Assign(std::string("36 1/2"));
    EXPECT_DOUBLE_EQ(length.ValueImperial(), 36.5);
    EXPECT_THROW(length.Assign(std::string("1/0")), EkwException);
    EXPECT_DOUBLE_EQ(length.ValueImperial(), 36.5) << "unreadable text leaves the value";

    // Construction from a pointer gives a linear value whatever the source's type, so the area's
    // numbers now go to the grids: 2.5371 is 40.59 sixteenths, rounded to 41/16 = 2.5625, and
    // 0.2357 mm becomes 0.
    const TZRValue copied(&value);
    EXPECT_EQ(copied.UnitType(), TUnitType::utLinear);
    EXPECT_DOUBLE_EQ(copied.ValueImperial(), 2.5625);
    EXPECT_DOUBLE_EQ(copied.ValueMetric(), 0);

    // The text-form copy brings the values as written and leaves the unit type.
    TZRValue target(TUnitType::utWeight);
    // The cast selects the overload for the base class. The target is a weight, so 2.5371 arrives
    // without rounding.
    target.Assign(static_cast<const TkwBusinessObjectBase*>(&value));
    EXPECT_EQ(target.UnitType(), TUnitType::utWeight);
    EXPECT_DOUBLE_EQ(target.ValueImperial(), 2.5371);

    target.Clear();
    EXPECT_DOUBLE_EQ(target.ValueImperial(), 0);
    EXPECT_EQ(target.UnitType(), TUnitType::utWeight);
}

TEST_F(ZRValue, XmlWritesOnlyNonZeroValuesInTheFixedFormat) {
    TXmlDocument document;
    TXmlNode root = WriteInto(document, TZRValue(TUnitType::utLinear, 47.25, 1200));
    TXmlNode height = root.ChildNamed("Height");
    EXPECT_EQ(height.AttributeText("ValueImperial"), "47.25");
    // The stored form has at least one decimal, so a whole 1200 is written as 1200.0.
    EXPECT_EQ(height.AttributeText("ValueMetric"), "1200.0");

    root = WriteInto(document, TZRValue(TUnitType::utLinear, 12, 0));
    height = root.ChildNamed("Height");
    EXPECT_EQ(height.AttributeText("ValueImperial"), "12.0");
    EXPECT_FALSE(height.HasAttribute("ValueMetric"));
}

TEST_F(ZRValue, AZeroValueIsNotStoredAndReadsBackAsZero) {
    TXmlDocument document;
    TXmlNode root = WriteInto(document, TZRValue(TUnitType::utLinear));
    // WriteInto did add a Height element, so an empty owner means that ToXml took its own element
    // out again.
    EXPECT_TRUE(root.ChildNodes().empty());
    TZRValue read(TUnitType::utLinear, 5, 5);
    // There is no Height to find here. FromXml has to accept what ChildNamed gives for that and
    // set both sides to 0 instead of keeping the 5s.
    read.FromXml(root.ChildNamed("Height"));
    EXPECT_DOUBLE_EQ(read.ValueImperial(), 0);
    EXPECT_DOUBLE_EQ(read.ValueMetric(), 0);

    TZRValue zero(TUnitType::utLinear);
    TZRValue again(TUnitType::utLinear, 1, 1);
    again.FromString(zero.ToString());
    EXPECT_DOUBLE_EQ(again.ValueMetric(), 0);
}

TEST_F(ZRValue, XmlReading) {
    struct Case {
        const char* Xml;
        double Imperial;
        double Metric;
    };
    // Two pairs of attribute names are understood. With ValueImperial and ValueMetric, an absent
    // one reads as 0, and reading skips the grids that the setters apply.
    const Case cases[] = {
        {R"(<V ValueInches="10" ValueMM="254"/>)", 10, 254},
        {R"(<V ValueImperial="47.3" ValueMetric="1200.4"/>)", 47.3, 1200.4}, // stored without rounding
        {R"(<V ValueMetric="5.0"/>)", 0, 5},
        {R"(<V/>)", 0, 0},
    };
    for (const auto& c : cases) {
        // Starting from 3 and 3 shows that an absent attribute resets its side and does not leave
        // the earlier number.
        TZRValue value(TUnitType::utLinear, 3, 3);
        value.FromXml(TXmlDocument::Parse(c.Xml).DocumentElement());
        EXPECT_DOUBLE_EQ(value.ValueImperial(), c.Imperial) << c.Xml;
        EXPECT_DOUBLE_EQ(value.ValueMetric(), c.Metric) << c.Xml;
    }
    // ValueInches without ValueMM is an error, unlike ValueMetric on its own. A decimal comma, NaN
    // and INF are refused as well.
    for (const char* bad : {R"(<V ValueInches="10"/>)", R"(<V ValueMetric="12,5"/>)",
                            R"(<V ValueMetric="NaN"/>)", R"(<V ValueImperial="INF"/>)"}) {
        TZRValue value(TUnitType::utLinear);
        EXPECT_THROW(value.FromXml(TXmlDocument::Parse(bad).DocumentElement()), EConvertError) << bad;
    }
}

TEST_F(ZRValue, StoredTextNeverFollowsTheUserLocale) {
    // A machine need not have the comma locale, so a std::runtime_error raised in this block ends
    // in a skip and not in a failure.
    try {
        TScopedLocale locale(CommaLocale);
        const TZRValue value(TUnitType::utLinear, 47.3125, 1201);
        const std::string text = value.ToString();
        EXPECT_NE(text.find("ValueImperial=\"47.3125\""), std::string::npos) << text;
        EXPECT_NE(text.find("ValueMetric=\"1201.0\""), std::string::npos) << text;
        TZRValue read(TUnitType::utLinear);
        read.FromString(text);
        EXPECT_DOUBLE_EQ(read.ValueImperial(), 47.3125);
        EXPECT_EQ(read.AsString(false, false), "1201");
        // Only stored text is independent of the locale; text meant for display does follow it,
        // hence the comma.
        EXPECT_EQ(TZRValue(TUnitType::utArea, 0, 2.5).AsString(true, false), "2,5m2");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "the comma-decimal locale is not installed";
    }
}

TEST_F(ZRValue, MeasuringSystem) {
    TDefaultMeasuringSystem system;
    EXPECT_TRUE(system.Metric());
    EXPECT_FALSE(system.DualMode());
    // Square millimetres in a square metre, 1000 x 1000. The imperial figure further down is
    // square inches in a square foot, 12 x 12 = 144.
    EXPECT_DOUBLE_EQ(system.AreaDivisor(), 1000000);
    EXPECT_DOUBLE_EQ(system.MinimumUnit(), 1);
    EXPECT_EQ(system.GetUnitDisplayString(TUnitType::utLinear), "mm");
    EXPECT_EQ(system.GetUnits(TUnitType::utWeight), TUnit::uomKilograms);
    EXPECT_EQ(system.GetMeasuringSystemString(), "Metric");
    EXPECT_EQ(system.GetUnitEditMask(TUnitType::utLinear), "\\d+");
    system.SetImperial(true);
    // This number is also what the XML form stores, so changing it would change the meaning of
    // saved settings.
    EXPECT_EQ(system.MeasuringSystem(), 2);
    EXPECT_DOUBLE_EQ(system.AreaDivisor(), 144);
    EXPECT_DOUBLE_EQ(system.MinimumUnit(), 0.0625);
    EXPECT_EQ(system.GetUnitDisplayString(TUnitType::utLinear), "\"");
    EXPECT_EQ(system.GetUnitDisplayString(TUnitType::utArea), "sqft");
    EXPECT_EQ(system.GetUnitDisplayString(TUnitType::utWeight), "lb");
    EXPECT_EQ(system.GetUnits(TUnitType::utArea), TUnit::uomSquareFeet);
    EXPECT_EQ(system.GetMeasuringSystemString(), "Imperial");
    // Picking the current system and allowing a system are separate settings; DualMode is expected
    // once imperial is allowed beside the default for metric.
    system.SetUseImperial(true);
    EXPECT_TRUE(system.DualMode());
}

TEST_F(ZRValue, MeasuringSystemXmlRoundTrip) {
    TDefaultMeasuringSystem system;
    system.SetImperial(true);
    system.SetUseImperial(true);
    system.SetUseMetric(false);
    const std::string text = system.ToString();
    EXPECT_NE(
        text.find("<TDefaultMeasuringSystem MeasuringSystem=\"2\" UseImperial=\"true\" UseMetric=\"false\""),
        std::string::npos)
        << text;
    TDefaultMeasuringSystem read;
    read.FromString(text);
    EXPECT_TRUE(read.Imperial());
    EXPECT_TRUE(read.UseImperial());
    EXPECT_FALSE(read.UseMetric());

    TDefaultMeasuringSystem missing;
    // The text has no UseMetric and must be refused, not completed with a default.
    EXPECT_THROW(missing.FromString("<D><M MeasuringSystem=\"2\" UseImperial=\"true\"/></D>"), EConvertError);
}

TEST_F(ZRValue, Length) {
    TLength a = 5.0;
    const TLength b = -5.0;
    // Unary plus gives the absolute value here, so +(-5) is 5, unlike the built-in operator.
    EXPECT_EQ(static_cast<double>(+b), 5);
    EXPECT_EQ(static_cast<double>(-a), -5);
    EXPECT_TRUE(a > b);
    EXPECT_TRUE(a == TLength(5.0));
    EXPECT_EQ(static_cast<double>(a + b * TLength(2.0)), -5);
    // A length reads a fraction even while metric is current, and it keeps the half, since this
    // type has no grid.
    EXPECT_EQ(static_cast<double>(TLength(std::string("36 1/2"))), 36.5);
    EXPECT_EQ(a.ToString(true, false), "5mm");
    EXPECT_EQ(static_cast<std::string>(TLength(12.5)), "12.5");
    UseImperial();
    EXPECT_EQ(TLength(36.5).ToString(true, true), "36-1/2\"");
    EXPECT_EQ(static_cast<std::string>(TLength(36.5)), "36-1/2");

    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("E");
    // Unlike TZRValue, a length writes its zero, and an absent attribute leaves the earlier number
    // as it was.
    TLength(0.0).ToXml(node, "Gap");
    EXPECT_EQ(node.AttributeText("Gap"), "0.0");
    TLength read = 3.0;
    read.FromXml(node, "Missing");
    EXPECT_EQ(static_cast<double>(read), 3);
    read.FromXml(node, "Gap");
    EXPECT_EQ(static_cast<double>(read), 0);
}

TEST_F(ZRValue, LinearGridsRoundHalvesToEvenAtAnySize) {
    struct TCase {
        double Given;
        double Imperial; // on the grid of sixteenths
        double Metric;   // on whole millimetres
    };
    // Multiplying the largest double by 16 gives infinity, which the setter would refuse, so the
    // rounding must cope with such sizes without that detour.
    const double big = std::numeric_limits<double>::max();
    const TCase cases[] = {
        {1.03125, 1.0, 1.0},            // half a sixteenth down to the even sixteenth
        {1.09375, 1.125, 1.0},          // and up
        {-1.03125, -1.0, -1.0},         // the same below zero
        {2.5, 2.5, 2.0},                // a whole sixteenth stays, half a millimetre to even
        {3.5, 3.5, 4.0},                // and the other half up
        {-2.5, -2.5, -2.0},             // the same below zero
        {0.03, 0.0, 0.0},               // below half a sixteenth
        {-0.03, -0.0, -0.0},            // and below zero
        {1e15 + 0.5, 1e15 + 0.5, 1e15}, // a sixteenth still counts at this size
        {1e300, 1e300, 1e300},          // already whole on both grids
        {big, big, big},                // sixteenths of it overflow a double, yet it is on the grid
        {-big, -big, -big},             // the same below zero
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Given);
        TZRValue value(TUnitType::utLinear);
        value.SetValueImperial(c.Given);
        value.SetValueMetric(c.Given);
        // Compared exactly, since EXPECT_DOUBLE_EQ would let a few last-place steps pass. The sign
        // of a zero is not tested, because -0.0 equals 0.0.
        EXPECT_EQ(value.ValueImperial(), c.Imperial);
        EXPECT_EQ(value.ValueMetric(), c.Metric);
    }
}

namespace {

// A value whose element also carries a note, so it writes an element even when it is zero.
class TNotedValue : public TZRValue {
public:
    // The base version is not called, so the numbers are never written and the note alone keeps
    // the element.
    void ToXml(TXmlNode ANode) const override { ANode.SetAttribute("Note", "kept"); }
};

} // namespace

TEST_F(ZRValue, WritingAsAChildAddsTheElementThatToXmlWouldKeep) {
    struct TCase {
        const char* Name;
        // Held by pointer so that the derived value keeps its own ToXml; a copy into TZRValue
        // would lose it.
        const TZRValue* Value;
        const char* Expected;
    };
    const TZRValue zero(TUnitType::utLinear);
    const TZRValue metricOnly(TUnitType::utLinear, 0, 3);
    const TZRValue area(TUnitType::utArea, 0.5, 0);
    const TNotedValue noted;
    const TCase cases[] = {
        {"zero", &zero, R"(<?xml version="1.0"?><Owner/>)"},
        {"metric only", &metricOnly, R"(<?xml version="1.0"?><Owner><Height ValueMetric="3.0"/></Owner>)"},
        {"area", &area, R"(<?xml version="1.0"?><Owner><Height ValueImperial="0.5"/></Owner>)"},
        {"derived", &noted, R"(<?xml version="1.0"?><Owner><Height Note="kept"/></Owner>)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TXmlDocument document;
        // ToXmlChild may not decide from the numbers alone: the noted value is zero and must still
        // get its element.
        c.Value->ToXmlChild(document.CreateDocumentElement("Owner"), "Height");
        EXPECT_EQ(document.ToString(), c.Expected);
        // The same text as writing on a new element.
        TXmlDocument added;
        c.Value->ToXml(added.CreateDocumentElement("Owner").AddChild("Height"));
        EXPECT_EQ(added.ToString(), c.Expected);
    }
    // A zero value would write nothing anyway, yet the parent is still checked.
    EXPECT_THROW(zero.ToXmlChild(TXmlNode(), "Height"), EkwDeveloperException) << "a nil parent is refused";
}
