#include "core/DualMode.h"
#include "core/Exceptions.h"

#include "MeasuringSystemTest.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vardell;

namespace {

class DualMode : public TMeasuringSystemTest {};

TkwDualModePoint Point(double AXImperial, double AYImperial, double AXMetric, double AYMetric) {
    TkwDualModePoint point;
    point.FX = TkwDualModeValue::Create(AXImperial, AXMetric);
    point.FY = TkwDualModeValue::Create(AYImperial, AYMetric);
    return point;
}

void ExpectPoint(const TkwDualModePoint& APoint, double AXImperial, double AYImperial, double AXMetric,
                 double AYMetric, const char* ACase) {
    EXPECT_EQ(APoint.FX.FValueImperial, AXImperial) << ACase;
    EXPECT_EQ(APoint.FY.FValueImperial, AYImperial) << ACase;
    EXPECT_EQ(APoint.FX.FValueMetric, AXMetric) << ACase;
    EXPECT_EQ(APoint.FY.FValueMetric, AYMetric) << ACase;
}

} // namespace

TEST_F(DualMode, SettersSnapToTheGrids) {
    struct TCase {
        double Imperial;
        double Metric;
        double StoredImperial;
        double StoredMetric;
    };
    const TCase cases[] = {
        {0.03125, 2.5, 0, 2},          // halves to the even neighbour
        {0.09375, 3.5, 0.125, 4},      // 1.5 sixteenths and 3.5 mm round up to even
        {47.3, 1200.4, 47.3125, 1200}, // nearest sixteenth, nearest millimetre
        {-0.03125, -2.5, 0, -2},       {-10.1, -0.6, -10.125, -1},
    };
    for (const auto& c : cases) {
        TkwDualModeValue value;
        value.SetValueImperial(c.Imperial);
        value.SetValueMetric(c.Metric);
        EXPECT_EQ(value.FValueImperial, c.StoredImperial) << c.Imperial;
        EXPECT_EQ(value.FValueMetric, c.StoredMetric) << c.Metric;
    }
}

TEST_F(DualMode, NonFiniteValuesAreRefused) {
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    for (double value : bad) {
        TkwDualModeValue held = TkwDualModeValue::Create(1, 25);
        EXPECT_THROW(held.SetValueImperial(value), EkwDeveloperException);
        EXPECT_THROW(held.SetValueMetric(value), EkwDeveloperException);
        EXPECT_THROW(held.Assign(2, value), EkwDeveloperException);
        EXPECT_THROW(held.Add(value), EkwDeveloperException);
        EXPECT_THROW(TkwDualModeValue::Create(value), EkwDeveloperException);
        EXPECT_EQ(held.FValueImperial, 1) << "a refused value changes nothing";
        EXPECT_EQ(held.FValueMetric, 25);
    }
}

TEST_F(DualMode, CreateFromOneValueConvertsForTheOtherSystem) {
    TkwDualModeValue metric = TkwDualModeValue::Create(1000);
    EXPECT_EQ(metric.FValueMetric, 1000);
    EXPECT_EQ(metric.FValueImperial, 39.375) << "39.37 inches is 629.92 sixteenths";
    EXPECT_EQ(metric.GetValue(), 1000);

    UseImperial();
    TkwDualModeValue imperial = TkwDualModeValue::Create(10);
    EXPECT_EQ(imperial.FValueImperial, 10);
    EXPECT_EQ(imperial.FValueMetric, 254);
    EXPECT_EQ(imperial.GetValue(), 10);
    const TkwDualModeValue fraction = TkwDualModeValue::Create(36.53);
    EXPECT_EQ(fraction.FValueImperial, 36.5);
    EXPECT_EQ(fraction.FValueMetric, 928) << "36.53 x 25.4 = 927.862";
}

TEST_F(DualMode, CreateAndAssignGoThroughTheSetters) {
    const TkwDualModeValue both = TkwDualModeValue::Create(10.01, 254.7);
    EXPECT_EQ(both.FValueImperial, 10);
    EXPECT_EQ(both.FValueMetric, 255);

    // A record filled directly is snapped when copied through Create or Assign.
    const TkwDualModeValue raw{10.04, 254.4};
    const TkwDualModeValue copy = TkwDualModeValue::Create(raw);
    EXPECT_EQ(copy.FValueImperial, 10.0625);
    EXPECT_EQ(copy.FValueMetric, 254);

    const TZRValue area(TUnitType::utArea, 27.3, 2.537);
    const TkwDualModeValue fromArea = TkwDualModeValue::Create(area);
    EXPECT_EQ(fromArea.FValueMetric, 3) << "an area is rounded as a length";
    EXPECT_EQ(fromArea.FValueImperial, 27.3125);

    TkwDualModeValue value = TkwDualModeValue::Create(1, 2);
    value.Assign(TZRValue(TUnitType::utLinear, 47.25, 1200));
    EXPECT_EQ(value.FValueImperial, 47.25);
    EXPECT_EQ(value.FValueMetric, 1200);
    value.Assign(3.3, 4.4);
    EXPECT_EQ(value.FValueImperial, 3.3125);
    EXPECT_EQ(value.FValueMetric, 4);
    value.Assign(raw);
    EXPECT_EQ(value.FValueImperial, 10.0625);
    value.Assign(99.6);
    EXPECT_EQ(value.FValueMetric, 100) << "Assign of one number sets the current system";
    EXPECT_EQ(value.FValueImperial, 10.0625);
    value.Clear();
    EXPECT_EQ(value.FValueImperial, 0);
    EXPECT_EQ(value.FValueMetric, 0);
}

TEST_F(DualMode, SetValueAndAddTouchOnlyTheCurrentSystem) {
    TkwDualModeValue value = TkwDualModeValue::Create(10, 254);
    const TkwDualModeValue returned = value.Add(5.0);
    EXPECT_EQ(value.FValueMetric, 259);
    EXPECT_EQ(value.FValueImperial, 10);
    EXPECT_EQ(returned.FValueMetric, 259) << "the result is a copy of the changed value";

    UseImperial();
    value.Add(0.51);
    EXPECT_EQ(value.FValueImperial, 10.5);
    EXPECT_EQ(value.FValueMetric, 259);
    value.SetValue(12.2);
    EXPECT_EQ(value.FValueImperial, 12.1875);
    EXPECT_EQ(value.FValueMetric, 259);
    EXPECT_EQ(value.GetValue(), 12.1875);
}

TEST_F(DualMode, ArithmeticOfBothSystems) {
    TkwDualModeValue value = TkwDualModeValue::Create(10, 254);
    value.Add(TkwDualModeValue::Create(2.5, 63));
    EXPECT_EQ(value.FValueImperial, 12.5);
    EXPECT_EQ(value.FValueMetric, 317);
    value.Subtract(TkwDualModeValue::Create(0.5, 17));
    EXPECT_EQ(value.FValueImperial, 12);
    EXPECT_EQ(value.FValueMetric, 300);
    value.Add(TZRValue(TUnitType::utLinear, 1.03, 25.6));
    EXPECT_EQ(value.FValueImperial, 13.0) << "1.03 is snapped to 1 before it is added";
    EXPECT_EQ(value.FValueMetric, 326);
    const TkwDualModeValue returned = value.Subtract(TZRValue(TUnitType::utLinear, 3, 76));
    EXPECT_EQ(value.FValueImperial, 10);
    EXPECT_EQ(value.FValueMetric, 250);
    EXPECT_EQ(returned.FValueMetric, 250);
}

TEST_F(DualMode, ComparisonsUseTheCurrentSystem) {
    const TkwDualModeValue value = TkwDualModeValue::Create(10, 100);
    const TkwDualModeValue other = TkwDualModeValue::Create(20, 50);
    struct TCase {
        bool Metric;
        bool Greater;
        bool Less;
    };
    const TCase cases[] = {{true, true, false}, {false, false, true}};
    for (const auto& c : cases) {
        DefaultMeasuringSystem().SetMetric(c.Metric);
        EXPECT_EQ(value.GreaterThan(other), c.Greater) << c.Metric;
        EXPECT_EQ(value.LessThan(other), c.Less) << c.Metric;
        EXPECT_EQ(value.GreaterThan(value.GetValue()), false) << "exact: equal is not greater";
        EXPECT_EQ(value.LessThan(value.GetValue()), false);
    }
    DefaultMeasuringSystem().SetMetric(true);
    EXPECT_TRUE(value.GreaterThan(99.5));
    EXPECT_TRUE(value.LessThan(100.5));
}

TEST_F(DualMode, ValueXmlAlwaysWritesBothAttributes) {
    TXmlDocument document;
    TXmlNode root = document.CreateDocumentElement("Owner");
    TkwDualModeValue value = TkwDualModeValue::Create(3, 76);
    value.Clear();
    TXmlNode cleared = root.AddChild("Cleared");
    value.ToXml(cleared);
    EXPECT_EQ(cleared.AttributeText("ValueImperial"), "0.0");
    EXPECT_EQ(cleared.AttributeText("ValueMetric"), "0.0");

    TXmlNode held = root.AddChild("Held");
    TkwDualModeValue::Create(47.3125, 1200).ToXml(held);
    EXPECT_EQ(held.AttributeText("ValueImperial"), "47.3125");
    EXPECT_EQ(held.AttributeText("ValueMetric"), "1200.0");

    TXmlNode pointNode = root.AddChild("Position");
    Point(1.5, -2, 38, -51).ToXml(pointNode);
    EXPECT_EQ(pointNode.ChildNamed("X").AttributeText("ValueImperial"), "1.5");
    EXPECT_EQ(pointNode.ChildNamed("X").AttributeText("ValueMetric"), "38.0");
    EXPECT_EQ(pointNode.ChildNamed("Y").AttributeText("ValueImperial"), "-2.0");
    EXPECT_EQ(pointNode.ChildNamed("Y").AttributeText("ValueMetric"), "-51.0");
}

TEST_F(DualMode, PointRotations) {
    struct TCase {
        const char* Name;
        TkwDualModePoint Start;
        double Angle;
        TkwDualModePoint Expected;
    };
    const TCase cases[] = {
        {"90", Point(10, 0, 254, 0), 90, Point(0, 10, 0, 254)},
        {"180", Point(10, 2, 254, 51), 180, Point(-10, -2, -254, -51)},
        {"-90", Point(10, 0, 254, 0), -90, Point(0, -10, 0, -254)},
        // Each system on its own grid: 10 x cos 45 = 7.07 is 7.0625; 254 x cos 45 = 179.6 is 180.
        {"45", Point(10, 0, 254, 0), 45, Point(7.0625, 7.0625, 180, 180)},
        {"30", Point(0, 12, 0, 304), 30, Point(-6, 10.375, -152, 263)},
    };
    for (const auto& c : cases) {
        TkwDualModePoint point = c.Start;
        TkwDualModePoint& returned = point.RotateXY(c.Angle);
        EXPECT_EQ(&returned, &point) << c.Name;
        ExpectPoint(point, c.Expected.FX.FValueImperial, c.Expected.FY.FValueImperial,
                    c.Expected.FX.FValueMetric, c.Expected.FY.FValueMetric, c.Name);
    }

    // XZ: X becomes X x cos, Y stays.
    TkwDualModePoint xz = Point(10, 3, 254, 76);
    xz.RotateXZ(60);
    ExpectPoint(xz, 5, 3, 127, 76, "XZ 60");
    TkwDualModePoint edge = Point(10, 3, 254, 76);
    edge.RotateXZ(90);
    ExpectPoint(edge, 0, 3, 0, 76, "XZ 90");
}

TEST_F(DualMode, PointDistance) {
    const TkwDualModePoint origin;
    const TkwDualModeValue distance = origin.DistanceTo(Point(3, 4, 76, 102));
    EXPECT_EQ(distance.FValueImperial, 5);
    EXPECT_EQ(distance.FValueMetric, 127) << "127.2 rounded";
    const TkwDualModeValue none = Point(1, 1, 25, 25).DistanceTo(Point(1, 1, 25, 25));
    EXPECT_EQ(none.FValueImperial, 0);
    EXPECT_EQ(none.FValueMetric, 0);
    const TkwDualModeValue back = Point(3, 4, 76, 102).DistanceTo(origin);
    EXPECT_EQ(back.FValueImperial, 5);
    EXPECT_EQ(back.FValueMetric, 127);
}

TEST_F(DualMode, PointTranslations) {
    TkwDualModePoint point = Point(1, 2, 25, 51);
    point.Translate(Point(10, 20, 254, 508));
    ExpectPoint(point, 11, 22, 279, 559, "plain translation");

    TkwDualModePoint offset = Point(10, 0, 254, 0);
    TkwDualModePoint moved = Point(1, 1, 25, 25);
    moved.Translate(offset, 90);
    ExpectPoint(offset, 0, 10, 0, 254, "the caller's offset comes back rotated");
    ExpectPoint(moved, 1, 11, 25, 279, "translation by a rotated offset");

    // By a distance: each system moves its own value in the direction.
    TkwDualModePoint walker = Point(1, 1, 25, 25);
    walker.Translate(TZRValue(TUnitType::utLinear, 10, 254), 180);
    ExpectPoint(walker, -9, 1, -229, 25, "a distance at 180");
    TkwDualModePoint diagonal;
    diagonal.Translate(TZRValue(TUnitType::utLinear, 10, 254), 45);
    ExpectPoint(diagonal, 7.0625, 7.0625, 180, 180, "a distance at 45");

    TkwDualModePoint copy = TkwDualModePoint::Create(TkwDualModePoint{{1.01, 2.6}, {3.0, 4.4}});
    ExpectPoint(copy, 1, 3, 3, 4, "Create snaps");
    copy.Assign(Point(5, 6, 127, 152));
    ExpectPoint(copy, 5, 6, 127, 152, "Assign");
    copy.Clear();
    ExpectPoint(copy, 0, 0, 0, 0, "Clear");
}
