#include "core/Draw.h"

#include "core/Raise.h"
#include "core/UnitConversions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vardell {

namespace {

constexpr long double cDegreesPerRadian = 57.295779513082320877L;

long double Radians(double AAngle) {
    return static_cast<long double>(AAngle) * cPi / 180.0L;
}

// The plain cosine and sine of an angle first held as a double, for the XZ rotations.
double PlainCos(double AAngle) {
    return static_cast<double>(std::cos(Radians(AAngle)));
}
double PlainSin(double AAngle) {
    return static_cast<double>(std::sin(Radians(AAngle)));
}

int32_t RoundToPixel(long double AValue) {
    const long double rounded = RoundHalfEven(AValue);
    if (!(rounded >= static_cast<long double>(std::numeric_limits<int32_t>::min()) &&
          rounded <= static_cast<long double>(std::numeric_limits<int32_t>::max()))) {
        RaiseDeveloperError("A rotated screen point lies outside the range of pixel coordinates");
    }
    return static_cast<int32_t>(rounded);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Degree trigonometry

double SinDeg(double AAngle) {
    if (AAngle == 90) {
        return 1;
    }
    if (AAngle == 0 || AAngle == 180) {
        return 0;
    }
    if (AAngle == -90 || AAngle == 270) {
        return -1;
    }
    return static_cast<double>(std::sin(Radians(AAngle)));
}

double CosDeg(double AAngle) {
    if (AAngle == 0) {
        return 1;
    }
    if (AAngle == 90 || AAngle == -90 || AAngle == 270) {
        return 0;
    }
    if (AAngle == 180) {
        return -1;
    }
    return static_cast<double>(std::cos(Radians(AAngle)));
}

double TanDeg(double AAngle) {
    return static_cast<double>(std::tan(Radians(AAngle)));
}

double TanOffset(double ALength, double AAngle) {
    return AAngle == 0 ? 0 : ALength * TanDeg(AAngle);
}

double SlopeLength(double AAngle, double ALength) {
    return AAngle == 0 ? 0 : static_cast<double>(ALength / std::cos(Radians(AAngle)));
}

double SlopeRise(double AAngle, double ALength) {
    return AAngle == 0 ? 0 : static_cast<double>(ALength * std::tan(Radians(AAngle)));
}

double NormaliseAngle(double AAngle) {
    if (!std::isfinite(AAngle)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // fmod is exact, so this equals adding or subtracting 360 until the angle is in range, without
    // the loop that a huge angle would make endless.
    double result = std::fmod(AAngle, 360.0);
    if (result < 0) {
        result += 360.0;
    }
    if (result >= 360.0) {
        // A tiny negative angle plus 360 rounds to 360 itself.
        result -= 360.0;
    }
    return result == 0 ? 0.0 : result; // no -0
}

int NormaliseAngleInt(int AAngle) {
    const int result = AAngle % 360;
    return result < 0 ? result + 360 : result;
}

double OppositeAngle(double AAngle) {
    return NormaliseAngle(AAngle - 180);
}

// ---------------------------------------------------------------------------------------------
// TPointDouble

TPointDouble& TPointDouble::Add(double AX, double AY, double AZ) {
    X += AX;
    Y += AY;
    Z += AZ;
    return *this;
}

TPointDouble& TPointDouble::Add(const TPointDouble& APoint) {
    return Add(APoint.X, APoint.Y, APoint.Z);
}

TPointDouble& TPointDouble::Subtract(double AX, double AY, double AZ) {
    X -= AX;
    Y -= AY;
    Z -= AZ;
    return *this;
}

TPointDouble& TPointDouble::Subtract(const TPointDouble& APoint) {
    return Subtract(APoint.X, APoint.Y, APoint.Z);
}

void TPointDouble::RotateXY(double AAngleInDegrees) {
    const double c = CosDeg(AAngleInDegrees);
    const double s = SinDeg(AAngleInDegrees);
    const double x = X;
    const double y = Y;
    X = c * x - s * y;
    Y = s * x + c * y;
}

void TPointDouble::RotateXZ(double AAngleInDegrees) {
    const double c = PlainCos(AAngleInDegrees);
    const double s = PlainSin(AAngleInDegrees);
    const double x = X;
    const double z = Z;
    X = c * x - s * z;
    Z = s * x + c * z;
}

TPointDouble& TPointDouble::Translate(TPointDouble& APoint, double ARotation) {
    APoint.RotateXY(ARotation);
    return Add(APoint);
}

TPointDouble& TPointDouble::Translate(double ADistance, double ARotation) {
    TPointDouble offset{ADistance, 0, 0};
    return Translate(offset, ARotation);
}

TPointDouble& TPointDouble::TranslateXZ(TPointDouble& APoint, double ARotation) {
    APoint.RotateXZ(ARotation);
    return Add(APoint);
}

TPointDouble& TPointDouble::TranslateXZ(double ADistance, double ARotation) {
    TPointDouble offset{ADistance, 0, 0};
    return TranslateXZ(offset, ARotation);
}

TPointDouble Translated(TPointDouble APoint, double ADistance, double ARotation) {
    APoint.Translate(ADistance, ARotation);
    return APoint;
}

double TPointDouble::AngleToPoint(const TPointDouble& AOtherPoint) const {
    return AngleBetweenPoints(*this, AOtherPoint);
}

void TPointDouble::ToXml(TXmlNode ANode) const {
    ANode.SetAttribute("X", X);
    ANode.SetAttribute("Y", Y);
}

// ---------------------------------------------------------------------------------------------
// TIPoint

void TIPoint::RotateXY(double AAngleInDegrees) {
    const long double c = CosDeg(AAngleInDegrees);
    const long double s = SinDeg(AAngleInDegrees);
    const int32_t x = RoundToPixel(c * X - s * Y);
    const int32_t y = RoundToPixel(s * X + c * Y);
    X = x;
    Y = y;
}

void TIPoint::Translate(const TIPoint& APoint) {
    X += APoint.X;
    Y += APoint.Y;
}

void TIPoint::Translate(int32_t AX, int32_t AY, int32_t /*AZ*/) {
    X += AX;
    Y += AY;
}

// ---------------------------------------------------------------------------------------------
// TRectDouble

bool TRectDouble::IsApartFrom(const TRectDouble& AOtherRect) const {
    return AOtherRect.FRight < FLeft || AOtherRect.FLeft > FRight || AOtherRect.FTop < FBottom ||
           AOtherRect.FBottom > FTop;
}

void TRectDouble::SetTopLeft(const TPointDouble& APoint) {
    FLeft = APoint.X;
    FTop = APoint.Y;
}

void TRectDouble::SetBottomRight(const TPointDouble& APoint) {
    FRight = APoint.X;
    FBottom = APoint.Y;
}

// ---------------------------------------------------------------------------------------------
// TLineDouble

TPointDouble TLineDouble::MidPoint() const {
    return LineMidPoint(*this);
}

double TLineDouble::Angle() const {
    return AngleBetweenPoints(StartPoint(), EndPoint());
}

// ---------------------------------------------------------------------------------------------
// TkwWorldExtents

void TkwWorldExtents::Initialise() {
    *this = TkwWorldExtents{};
}

void TkwWorldExtents::Update(double AX, double AY, double AZ) {
    Left = std::min(Left, AX);
    Right = std::max(Right, AX);
    Bottom = std::min(Bottom, AY);
    Top = std::max(Top, AY);
    Front = std::min(Front, AZ);
    Back = std::max(Back, AZ);
}

void TkwWorldExtents::Update(const TPointDouble& APoint) {
    Update(APoint.X, APoint.Y, APoint.Z);
}

void TkwWorldExtents::Update(const TkwWorldExtents& AMaxExtents) {
    // The corners of an empty box are the sentinels; taking them in would stretch this box to
    // the whole range.
    if (AMaxExtents.IsEmpty()) {
        return;
    }
    Update(AMaxExtents.Left, AMaxExtents.Bottom, AMaxExtents.Front);
    Update(AMaxExtents.Right, AMaxExtents.Top, AMaxExtents.Back);
}

void TkwWorldExtents::Finalise() {
    if (IsEmpty()) {
        *this = TkwWorldExtents{0, 0, 0, 0, 0, 0};
    }
}

// ---------------------------------------------------------------------------------------------
// Lines

TLineDouble LineFromPoints(const TPointDouble& AStart, const TPointDouble& AEnd) {
    TLineDouble line{AStart.X, AEnd.X, AStart.Y, AEnd.Y, 0, 0};
    const double run = line.X2 - line.X1;
    if (run != 0) {
        line.Slope = (line.Y2 - line.Y1) / run;
        line.Intercept = line.Y1 - line.X1 * line.Slope;
    }
    return line;
}

TLineDouble LineFromCoords(double AX1, double AY1, double AX2, double AY2) {
    return LineFromPoints(PointDouble(AX1, AY1), PointDouble(AX2, AY2));
}

TLineDouble LineThroughPoint(const TPointDouble& APoint, double AAngle, double AHalfLength) {
    TPointDouble start = APoint;
    start.Translate(AHalfLength, AAngle);
    TPointDouble end = APoint;
    end.Translate(AHalfLength, OppositeAngle(AAngle));
    return LineFromPoints(start, end);
}

TPointDouble LineMidPoint(const TLineDouble& ALine) {
    return PointDouble(ALine.X1 + (ALine.X2 - ALine.X1) / 2, ALine.Y1 + (ALine.Y2 - ALine.Y1) / 2);
}

std::optional<TPointDouble> TryLineIntersection(const TLineDouble& ALine1, const TLineDouble& ALine2) {
    const TLineDouble line1 = LineFromCoords(ALine1.X1, ALine1.Y1, ALine1.X2, ALine1.Y2);
    const TLineDouble line2 = LineFromCoords(ALine2.X1, ALine2.Y1, ALine2.X2, ALine2.Y2);
    const bool vertical1 = line1.X1 == line1.X2;
    const bool vertical2 = line2.X1 == line2.X2;
    if (vertical1 && vertical2) {
        return std::nullopt;
    }
    if (vertical1) {
        const double x = line1.X1;
        return PointDouble(x, line2.Slope * x + line2.Intercept);
    }
    if (vertical2) {
        const double x = line2.X1;
        return PointDouble(x, line1.Slope * x + line1.Intercept);
    }
    const double m1 = line1.Slope;
    const double m2 = line2.Slope;
    if (m1 == m2) {
        return std::nullopt;
    }
    const double b1 = line1.Intercept;
    const double b2 = line2.Intercept;
    return PointDouble((b2 - b1) / (m1 - m2), (b1 * m2 - b2 * m1) / (m2 - m1));
}

TPointDouble LineIntersection(const TLineDouble& ALine1, const TLineDouble& ALine2) {
    const auto point = TryLineIntersection(ALine1, ALine2);
    if (!point) {
        RaiseDeveloperError("The lines are parallel and have no single intersection");
    }
    return *point;
}

int CircleLineIntersection(const TPointDouble& ACentre, const TLineDouble& ALine, TPointDouble& AP1,
                           TPointDouble& AP2, double ARadius) {
    const double x1 = ALine.X1;
    const double y1 = ALine.Y1;
    const double dx = ALine.X2 - x1;
    const double dy = ALine.Y2 - y1;
    const double cx = ACentre.X;
    const double cy = ACentre.Y;

    const double a = dx * dx + dy * dy;
    if (!(a > 0)) {
        // A segment of length 0 has no direction to solve along.
        return 0;
    }
    const double b = 2 * (dx * (x1 - cx) + dy * (y1 - cy));
    const double c = cx * cx + cy * cy + x1 * x1 + y1 * y1 - 2 * (x1 * cx + y1 * cy) - ARadius * ARadius;
    const double d = b * b - 4 * a * c;
    if (!(d >= 0)) {
        // No real solution, or not-a-number from input that is not finite.
        return 0;
    }
    const double root = std::sqrt(d);
    const double t1 = (-root - b) / (2 * a);
    const double t2 = (root - b) / (2 * a);
    const TPointDouble p1 = PointDouble(x1 + dx * t1, y1 + dy * t1);
    const TPointDouble p2 = PointDouble(x1 + dx * t2, y1 + dy * t2);

    // A steep segment is tested along Y, any other along X; the ends belong to the segment.
    const bool steep = std::fabs(ALine.X1 - ALine.X2) < std::fabs(ALine.Y1 - ALine.Y2);
    const double low = steep ? std::min(ALine.Y1, ALine.Y2) : std::min(ALine.X1, ALine.X2);
    const double high = steep ? std::max(ALine.Y1, ALine.Y2) : std::max(ALine.X1, ALine.X2);
    const auto inside = [&](const TPointDouble& APoint) {
        const double v = steep ? APoint.Y : APoint.X;
        return v >= low && v <= high;
    };
    const bool inside1 = inside(p1);
    const bool inside2 = inside(p2);
    if (inside1 && inside2) {
        AP1 = p1;
        AP2 = p2;
        return p1.Equal(p2) ? 1 : 2;
    }
    if (inside1) {
        AP1 = p1;
        AP2 = p1;
        return 1;
    }
    if (inside2) {
        AP1 = p2;
        AP2 = p2;
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Distances and scale

double AngleBetweenPoints(const TPointDouble& AFrom, const TPointDouble& ATo) {
    if (AFrom.Equal(ATo)) {
        return 0;
    }
    if (ATo.Y == AFrom.Y) {
        return ATo.X <= AFrom.X ? 180 : 0;
    }
    if (ATo.X == AFrom.X) {
        return ATo.Y > AFrom.Y ? 90 : 270;
    }
    const long double dx = static_cast<long double>(ATo.X) - AFrom.X;
    const long double dy = static_cast<long double>(ATo.Y) - AFrom.Y;
    return NormaliseAngle(static_cast<double>(std::atan2(dy, dx) * cDegreesPerRadian));
}

double DistanceBetweenPoints(const TPointDouble& AP1, const TPointDouble& AP2) {
    const double dx = AP2.X - AP1.X;
    const double dy = AP2.Y - AP1.Y;
    const double sum = dx * dx + dy * dy;
    return sum > 0 ? std::sqrt(sum) : 0;
}

double ScaleToFit(double AWorldWidth, double AWorldHeight, double APixelWidth, double APixelHeight) {
    const double width = AWorldWidth == 0 ? 1 : AWorldWidth;
    const double height = AWorldHeight == 0 ? 1 : AWorldHeight;
    return std::min(APixelWidth / width, APixelHeight / height);
}

} // namespace vardell
