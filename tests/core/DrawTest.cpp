#include "core/Draw.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vardell;

namespace {

constexpr double cNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double cInf = std::numeric_limits<double>::infinity();

void ExpectPoint(const TPointDouble& APoint, double AX, double AY, const char* ACase) {
    EXPECT_NEAR(APoint.X, AX, 1e-9) << ACase;
    EXPECT_NEAR(APoint.Y, AY, 1e-9) << ACase;
}

} // namespace

TEST(Draw, SinAndCosAreExactAtRightAnglesOnly) {
    struct TCase {
        double Angle;
        double Sin;
        double Cos;
    };
    const TCase exact[] = {{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {-90, -1, 0}, {270, -1, 0}};
    for (const auto& c : exact) {
        EXPECT_EQ(SinDeg(c.Angle), c.Sin) << c.Angle;
        EXPECT_EQ(CosDeg(c.Angle), c.Cos) << c.Angle;
    }
    // Other multiples are plain: the values of the long double sine and cosine, not the exact ones.
    const double plain[] = {360, -180, 450, -270};
    for (double angle : plain) {
        const long double radians = static_cast<long double>(angle) * 3.1415926535897932385L / 180.0L;
        EXPECT_EQ(SinDeg(angle), static_cast<double>(std::sin(radians))) << angle;
        EXPECT_EQ(CosDeg(angle), static_cast<double>(std::cos(radians))) << angle;
    }
    EXPECT_NE(SinDeg(-180), 0.0) << "-180 is not one of the exact cases";
    EXPECT_NEAR(SinDeg(-180), 0.0, 1e-15);
    EXPECT_NEAR(CosDeg(360), 1.0, 1e-15);
    EXPECT_NEAR(SinDeg(30), 0.5, 1e-15);
    EXPECT_NEAR(CosDeg(60), 0.5, 1e-15);
    EXPECT_NEAR(TanDeg(45), 1.0, 1e-15);
}

TEST(Draw, MitreAmountsAreZeroWithoutAMitre) {
    struct TCase {
        double Angle;
        double Length;
        double Offset;
        double SlopeLen;
        double Rise;
    };
    const TCase cases[] = {
        {0, 10, 0, 0, 0},
        {45, 10, 10, 10 * std::sqrt(2.0), 10},
        {60, 10, 10 * std::sqrt(3.0), 20, 10 * std::sqrt(3.0)},
        {-45, 10, -10, 10 * std::sqrt(2.0), -10},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(TanOffset(c.Length, c.Angle), c.Offset, 1e-12) << c.Angle;
        EXPECT_NEAR(SlopeLength(c.Angle, c.Length), c.SlopeLen, 1e-12) << c.Angle;
        EXPECT_NEAR(SlopeRise(c.Angle, c.Length), c.Rise, 1e-12) << c.Angle;
    }
}

TEST(Draw, NormaliseAngle) {
    struct TCase {
        double Angle;
        double Expected;
    };
    const TCase cases[] = {
        {-90, 270},  {360, 0},       {725, 5},
        {0, 0},      {359.5, 359.5}, {-360, 0},
        {-720, 0},   {-725, 355},    {1e300, std::fmod(1e300, 360.0)},
        {-1e-20, 0},
    };
    for (const auto& c : cases) {
        const double result = NormaliseAngle(c.Angle);
        EXPECT_EQ(result, c.Expected) << c.Angle;
        EXPECT_FALSE(std::signbit(result)) << c.Angle << " gives no negative zero";
        EXPECT_GE(result, 0.0) << c.Angle;
        EXPECT_LT(result, 360.0) << c.Angle;
    }
    // Angles without a direction give not-a-number instead of looping.
    for (double angle : {cNaN, cInf, -cInf}) {
        EXPECT_TRUE(std::isnan(NormaliseAngle(angle))) << angle;
    }
    EXPECT_EQ(OppositeAngle(90), 270);
    EXPECT_EQ(OppositeAngle(270), 90);
    EXPECT_EQ(OppositeAngle(180), 0);

    struct TIntCase {
        int Angle;
        int Expected;
    };
    const TIntCase intCases[] = {{-1, 359},
                                 {360, 0},
                                 {725, 5},
                                 {0, 0},
                                 {-360, 0},
                                 {std::numeric_limits<int>::min(), 232},
                                 {std::numeric_limits<int>::max(), 127}};
    for (const auto& c : intCases) {
        EXPECT_EQ(NormaliseAngleInt(c.Angle), c.Expected) << c.Angle;
    }
}

TEST(Draw, PointArithmeticChangesThePoint) {
    TPointDouble point = TPointDouble::Create(1, 2, 3);
    point.Add(10, 20, 30).Subtract(PointDouble(1, 1, 1));
    EXPECT_EQ(point.X, 10);
    EXPECT_EQ(point.Y, 21);
    EXPECT_EQ(point.Z, 32);
    EXPECT_EQ(PointDouble(4, 5).Z, 0);
    EXPECT_TRUE(PointDouble(1, 2, 3).Equal(PointDouble(1, 2, 99))) << "Z is not compared";
    EXPECT_FALSE(PointDouble(1, 2).Equal(PointDouble(1, 2.0000001)));
    const TIPoint ip = TIPoint::Create(3, 4, 99);
    EXPECT_EQ(ip.X, 3);
    EXPECT_EQ(ip.Y, 4);
}

TEST(Draw, RotationsAboutTheOrigin) {
    struct TCase {
        TPointDouble Start;
        double Angle;
        double X;
        double Y;
    };
    const TCase cases[] = {
        {{10, 0, 0}, 90, 0, 10}, {{10, 0, 0}, 180, -10, 0}, {{10, 0, 0}, -90, 0, -10},
        {{3, 4, 0}, 270, 4, -3}, {{3, 4, 0}, 0, 3, 4},
    };
    // At the right angles the rotation is exact.
    for (const auto& c : cases) {
        TPointDouble point = c.Start;
        point.RotateXY(c.Angle);
        EXPECT_EQ(point.X, c.X) << c.Angle;
        EXPECT_EQ(point.Y, c.Y) << c.Angle;
    }
    TPointDouble diagonal = PointDouble(1, 0, 7);
    diagonal.RotateXY(45);
    ExpectPoint(diagonal, std::sqrt(0.5), std::sqrt(0.5), "45 degrees");
    EXPECT_EQ(diagonal.Z, 7);

    // XZ: the plain cosine and sine, Y untouched.
    TPointDouble xz = PointDouble(10, 5, 0);
    xz.RotateXZ(90);
    EXPECT_NEAR(xz.X, 0, 1e-12);
    EXPECT_NEAR(xz.Z, 10, 1e-12);
    EXPECT_EQ(xz.Y, 5);

    // Screen points are rounded to whole pixels: (10, 5) by 45 is (3.54, 10.61).
    struct TIntCase {
        TIPoint Start;
        double Angle;
        TIPoint Expected;
    };
    const TIntCase intCases[] = {
        {{10, 5}, 45, {4, 11}}, {{10, 0}, 90, {0, 10}}, {{7, -3}, 30, {8, 1}}, {{2, 3}, -90, {3, -2}}};
    for (const auto& c : intCases) {
        TIPoint point = c.Start;
        point.RotateXY(c.Angle);
        EXPECT_EQ(point.X, c.Expected.X) << c.Angle;
        EXPECT_EQ(point.Y, c.Expected.Y) << c.Angle;
    }
    TIPoint still{7, 8};
    still.RotateXZ(90);
    EXPECT_EQ(still.X, 7);
    EXPECT_EQ(still.Y, 8);
    TIPoint huge{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
    EXPECT_THROW(huge.RotateXY(45), EkwDeveloperException);
    EXPECT_EQ(huge.X, std::numeric_limits<int32_t>::max()) << "a refused rotation changes nothing";
    TIPoint moved{1, 2};
    moved.Translate(TIPoint{10, 20});
    moved.Translate(100, 200, 300);
    EXPECT_EQ(moved.X, 111);
    EXPECT_EQ(moved.Y, 222);
}

TEST(Draw, TranslationsRotateTheOffset) {
    TPointDouble point = PointDouble(1, 1, 1);
    TPointDouble offset = PointDouble(10, 0, 0);
    point.Translate(offset, 90);
    EXPECT_EQ(offset.X, 0) << "the caller's offset comes back rotated";
    EXPECT_EQ(offset.Y, 10);
    EXPECT_EQ(point.X, 1);
    EXPECT_EQ(point.Y, 11);

    TPointDouble walker = PointDouble(0, 0);
    walker.Translate(5.0, 180).Translate(2.0, 270);
    EXPECT_EQ(walker.X, -5);
    EXPECT_EQ(walker.Y, -2);

    TPointDouble xz = PointDouble(0, 3, 0);
    xz.TranslateXZ(4.0, 90);
    EXPECT_NEAR(xz.X, 0, 1e-12);
    EXPECT_NEAR(xz.Z, 4, 1e-12);
    EXPECT_EQ(xz.Y, 3);
    TPointDouble xzOffset = PointDouble(2, 0, 0);
    TPointDouble base = PointDouble(1, 0, 1);
    base.TranslateXZ(xzOffset, 180);
    EXPECT_NEAR(xzOffset.X, -2, 1e-12);
    EXPECT_NEAR(base.X, -1, 1e-12);
    EXPECT_NEAR(base.Z, 1, 1e-12);
}

TEST(Draw, AngleBetweenPoints) {
    struct TCase {
        TPointDouble From;
        TPointDouble To;
        double Expected;
    };
    const TCase cases[] = {
        {{0, 0, 0}, {1, 1, 0}, 45},   {{0, 0, 0}, {-1, -1, 0}, 225},
        {{0, 0, 0}, {0, -5, 0}, 270}, {{0, 0, 0}, {-3, 0, 0}, 180},
        {{0, 0, 0}, {3, 0, 0}, 0},    {{0, 0, 0}, {0, 5, 0}, 90},
        {{2, 3, 0}, {2, 3, 9}, 0},    {{1, 1, 0}, {0, 2, 0}, 135},
        {{0, 0, 0}, {1, -1, 0}, 315}, {{5, 5, 0}, {5 + std::sqrt(3.0), 6, 0}, 30},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(AngleBetweenPoints(c.From, c.To), c.Expected, 1e-12)
            << "(" << c.From.X << "," << c.From.Y << ") to (" << c.To.X << "," << c.To.Y << ")";
        EXPECT_EQ(c.From.AngleToPoint(c.To), AngleBetweenPoints(c.From, c.To));
    }
    // Along the axes the answer is exact.
    EXPECT_EQ(AngleBetweenPoints(PointDouble(0, 0), PointDouble(0, -5)), 270);
    EXPECT_EQ(AngleBetweenPoints(PointDouble(0, 0), PointDouble(-3, 0)), 180);
    EXPECT_EQ(LineFromCoords(0, 0, 0, 4).Angle(), 90);
}

TEST(Draw, LinesFromPoints) {
    const TLineDouble sloped = LineFromCoords(1, 3, 3, 7);
    EXPECT_EQ(sloped.X1, 1);
    EXPECT_EQ(sloped.Y1, 3);
    EXPECT_EQ(sloped.X2, 3);
    EXPECT_EQ(sloped.Y2, 7);
    EXPECT_EQ(sloped.Slope, 2);
    EXPECT_EQ(sloped.Intercept, 1);
    const TLineDouble vertical = LineFromPoints(PointDouble(2, 0), PointDouble(2, 9));
    EXPECT_EQ(vertical.Slope, 0);
    EXPECT_EQ(vertical.Intercept, 0);
    ExpectPoint(sloped.MidPoint(), 2, 5, "mid point");
    ExpectPoint(LineMidPoint(LineFromCoords(-4, 2, 4, -2)), 0, 0, "mid point through the origin");
    ExpectPoint(sloped.StartPoint(), 1, 3, "start");
    ExpectPoint(sloped.EndPoint(), 3, 7, "end");

    const TLineDouble through = LineThroughPoint(PointDouble(5, 5), 90, 3);
    ExpectPoint(through.StartPoint(), 5, 8, "through, start");
    ExpectPoint(through.EndPoint(), 5, 2, "through, end");
}

TEST(Draw, LineIntersections) {
    struct TCase {
        const char* Name;
        TLineDouble Line1;
        TLineDouble Line2;
        double X;
        double Y;
    };
    const TCase cases[] = {
        {"vertical and diagonal", LineFromCoords(2, -5, 2, 5), LineFromCoords(0, 0, 4, 4), 2, 2},
        {"diagonal and vertical", LineFromCoords(0, 0, 4, 4), LineFromCoords(2, -5, 2, 5), 2, 2},
        {"two sloped lines", LineFromCoords(0, 0, 4, 4), LineFromCoords(0, 4, 4, 0), 2, 2},
        {"outside the segments", LineFromCoords(0, 1, 1, 1), LineFromCoords(5, 0, 6, 2), 5.5, 1},
        {"horizontal and vertical", LineFromCoords(-1, 3, 1, 3), LineFromCoords(7, 0, 7, 1), 7, 3},
    };
    for (const auto& c : cases) {
        const auto point = TryLineIntersection(c.Line1, c.Line2);
        ASSERT_TRUE(point.has_value()) << c.Name;
        ExpectPoint(*point, c.X, c.Y, c.Name);
        ExpectPoint(LineIntersection(c.Line1, c.Line2), c.X, c.Y, c.Name);
    }
    // The slopes come from the end points, not from the stored fields.
    TLineDouble stale{0, 4, 0, 4, 99, 99};
    ExpectPoint(LineIntersection(stale, LineFromCoords(0, 4, 4, 0)), 2, 2, "stale slope");

    const TCase parallel[] = {
        {"two vertical lines", LineFromCoords(1, 0, 1, 5), LineFromCoords(3, 0, 3, 5), 0, 0},
        {"the same vertical line", LineFromCoords(1, 0, 1, 5), LineFromCoords(1, 2, 1, 8), 0, 0},
        {"parallel sloped lines", LineFromCoords(0, 0, 1, 1), LineFromCoords(0, 2, 1, 3), 0, 0},
        {"parallel horizontal lines", LineFromCoords(0, 0, 1, 0), LineFromCoords(0, 2, 5, 2), 0, 0},
        {"the same line", LineFromCoords(0, 0, 1, 1), LineFromCoords(2, 2, 3, 3), 0, 0},
    };
    for (const auto& c : parallel) {
        EXPECT_FALSE(TryLineIntersection(c.Line1, c.Line2).has_value()) << c.Name;
        EXPECT_THROW(LineIntersection(c.Line1, c.Line2), EkwDeveloperException) << c.Name;
    }
}

TEST(Draw, CircleLineIntersections) {
    struct TCase {
        const char* Name;
        TLineDouble Segment;
        int Hits;
        TPointDouble P1;
        TPointDouble P2;
    };
    const TPointDouble untouched{111, 222, 333};
    const TCase cases[] = {
        {"through the circle", LineFromCoords(-10, 0, 10, 0), 2, {-5, 0, 0}, {5, 0, 0}},
        {"through, reversed", LineFromCoords(10, 0, -10, 0), 2, {5, 0, 0}, {-5, 0, 0}},
        {"from the centre", LineFromCoords(0, 0, 10, 0), 1, {5, 0, 0}, {5, 0, 0}},
        {"towards the centre", LineFromCoords(-10, 0, 0, 0), 1, {-5, 0, 0}, {-5, 0, 0}},
        {"beyond the circle", LineFromCoords(6, 0, 10, 0), 0, untouched, untouched},
        {"inside the circle", LineFromCoords(-1, 0, 1, 0), 0, untouched, untouched},
        {"tangent", LineFromCoords(-10, 5, 10, 5), 1, {0, 5, 0}, {0, 5, 0}},
        {"missing", LineFromCoords(-10, 6, 10, 6), 0, untouched, untouched},
        {"vertical up to the edge", LineFromCoords(3, -10, 3, -4), 1, {3, -4, 0}, {3, -4, 0}},
        {"length 0", LineFromCoords(5, 0, 5, 0), 0, untouched, untouched},
        {"not a number", LineFromCoords(cNaN, 0, 10, 0), 0, untouched, untouched},
        {"infinite", LineFromCoords(-cInf, 0, 10, 0), 0, untouched, untouched},
    };
    for (const auto& c : cases) {
        TPointDouble p1 = untouched;
        TPointDouble p2 = untouched;
        EXPECT_EQ(CircleLineIntersection(PointDouble(0, 0), c.Segment, p1, p2, 5), c.Hits) << c.Name;
        if (c.Hits == 0) {
            EXPECT_EQ(p1.X, untouched.X) << c.Name;
            EXPECT_EQ(p2.Y, untouched.Y) << c.Name;
            continue;
        }
        ExpectPoint(p1, c.P1.X, c.P1.Y, c.Name);
        ExpectPoint(p2, c.P2.X, c.P2.Y, c.Name);
    }
    // A sloped steep segment, x = (y + 10) / 20: both hits, from the quadratic in y worked here.
    {
        TPointDouble p1;
        TPointDouble p2;
        ASSERT_EQ(CircleLineIntersection(PointDouble(0, 0), LineFromCoords(0, -10, 1, 10), p1, p2, 5), 2);
        const double a = 401.0 / 400.0;
        const double b = 20.0 / 400.0;
        const double c = 100.0 / 400.0 - 25;
        const double root = std::sqrt(b * b - 4 * a * c);
        const double y1 = (-b - root) / (2 * a);
        const double y2 = (-b + root) / (2 * a);
        ExpectPoint(p1, (y1 + 10) / 20, y1, "steep, first");
        ExpectPoint(p2, (y2 + 10) / 20, y2, "steep, second");
    }
    // A circle away from the origin.
    TPointDouble p1;
    TPointDouble p2;
    EXPECT_EQ(CircleLineIntersection(PointDouble(10, 10), LineFromCoords(10, 0, 10, 20), p1, p2, 2), 2);
    ExpectPoint(p1, 10, 8, "off-centre, first");
    ExpectPoint(p2, 10, 12, "off-centre, second");
}

TEST(Draw, DistanceAndScale) {
    struct TDistance {
        TPointDouble P1;
        TPointDouble P2;
        double Expected;
    };
    const TDistance distances[] = {
        {{0, 0, 0}, {3, 4, 0}, 5},
        {{-1, -1, 0}, {2, 3, 100}, 5},
        {{7, 7, 0}, {7, 7, 50}, 0},
        {{0, 0, 0}, {cNaN, 0, 0}, 0},
    };
    for (const auto& c : distances) {
        EXPECT_EQ(DistanceBetweenPoints(c.P1, c.P2), c.Expected) << c.P2.X << "," << c.P2.Y;
    }

    struct TScale {
        double WorldWidth;
        double WorldHeight;
        double PixelWidth;
        double PixelHeight;
        double Expected;
    };
    const TScale scales[] = {
        {0, 200, 800, 600, 3},   {400, 0, 800, 600, 2},      {0, 0, 800, 600, 600},
        {100, 100, 800, 600, 6}, {1000, 100, 800, 600, 0.8},
    };
    for (const auto& c : scales) {
        EXPECT_DOUBLE_EQ(ScaleToFit(c.WorldWidth, c.WorldHeight, c.PixelWidth, c.PixelHeight), c.Expected)
            << c.WorldWidth << " x " << c.WorldHeight;
    }
}

TEST(Draw, WorldExtents) {
    TkwWorldExtents empty;
    empty.Initialise();
    EXPECT_EQ(empty.Left, 2147483647.0);
    EXPECT_EQ(empty.Back, -2147483647.0);
    empty.Finalise();
    for (double value : {empty.Left, empty.Right, empty.Bottom, empty.Top, empty.Front, empty.Back}) {
        EXPECT_EQ(value, 0);
    }

    TkwWorldExtents box;
    box.Initialise();
    box.Update(1, 2, 3);
    box.Update(PointDouble(-1, 5, -3));
    box.Finalise();
    EXPECT_EQ(box.Width(), 2);
    EXPECT_EQ(box.Height(), 3);
    EXPECT_EQ(box.Depth(), 6);
    const TPointDouble origin = box.Origin();
    EXPECT_EQ(origin.X, -1);
    EXPECT_EQ(origin.Y, 2);
    EXPECT_EQ(origin.Z, -3);
    const TRectDouble rect = box.Rect();
    EXPECT_EQ(rect.FLeft, -1);
    EXPECT_EQ(rect.FRight, 1);
    EXPECT_EQ(rect.FTop, 5);
    EXPECT_EQ(rect.FBottom, 2);

    // One box taken into another; an empty box taken in changes nothing.
    TkwWorldExtents total;
    total.Update(10, 10, 10);
    total.Update(box);
    TkwWorldExtents nothing;
    total.Update(nothing);
    EXPECT_EQ(total.Left, -1);
    EXPECT_EQ(total.Right, 10);
    EXPECT_EQ(total.Bottom, 2);
    EXPECT_EQ(total.Top, 10);
    EXPECT_EQ(total.Front, -3);
    EXPECT_EQ(total.Back, 10);

    TkwWorldExtents single;
    single.Update(4, 4, 4);
    single.Finalise();
    EXPECT_EQ(single.Left, 4) << "a box of one point is not empty";
    EXPECT_EQ(single.Width(), 0);
}

TEST(Draw, RectangleOverlap) {
    const TRectDouble base{0, 10, 10, 0};
    struct TCase {
        const char* Name;
        TRectDouble Other;
        bool Overlaps;
    };
    const TCase cases[] = {
        {"inside", {2, 8, 8, 2}, true},
        {"crossing", {5, 15, 15, 5}, true},
        {"around", {-5, 15, 15, -5}, true},
        {"touching the right edge", {10, 20, 10, 0}, true},
        {"touching the top edge", {0, 10, 20, 10}, true},
        {"touching a corner", {-5, 0, 0, -5}, true},
        {"to the left", {-5, -0.1, 10, 0}, false},
        {"to the right", {10.1, 20, 10, 0}, false},
        {"below", {0, 10, -0.1, -5}, false},
        {"above", {0, 10, 20, 10.1}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base.OverlapsWith(c.Other), c.Overlaps) << c.Name;
        EXPECT_EQ(base.IsApartFrom(c.Other), !c.Overlaps) << c.Name;
        EXPECT_EQ(c.Other.OverlapsWith(base), c.Overlaps) << c.Name << ", the other way";
    }
    TRectDouble rect;
    rect.SetTopLeft(PointDouble(1, 9));
    rect.SetBottomRight(PointDouble(8, 2));
    EXPECT_EQ(rect.FLeft, 1);
    EXPECT_EQ(rect.FTop, 9);
    EXPECT_EQ(rect.FRight, 8);
    EXPECT_EQ(rect.FBottom, 2);
}

TEST(Draw, PointXmlWritesXAndYOnly) {
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("Point");
    PointDouble(1.5, -2.25, 7).ToXml(node);
    EXPECT_EQ(node.AttributeText("X"), "1.5");
    EXPECT_EQ(node.AttributeText("Y"), "-2.25");
    EXPECT_FALSE(node.HasAttribute("Z"));
}
