#pragma once
// Plain geometry records of the plan and elevation drawings (points, lines, rectangles and the
// bounding box of a drawing) and the degree-based helpers around them. Angles are in degrees,
// counter-clockwise from the +X axis in the XY plane; Y grows upward.

#include "core/Xml.h"

#include <cstdint>
#include <optional>

namespace vardell {

// Pi in extended precision.
inline constexpr long double cPi = 3.1415926535897932385L;

// --- Degree trigonometry ------------------------------------------------------------------

// Exact at the right angles 0, 90, 180, -90 and 270 (compared exactly: 360 and -180 are plain).
double SinDeg(double AAngle);
double CosDeg(double AAngle);
// The plain tangent, no exact cases.
double TanDeg(double AAngle);
// The run of a mitre of depth ALength: 0 when AAngle is 0, else ALength x TanDeg(AAngle).
double TanOffset(double ALength, double AAngle);
// The sloped length of a mitred edge: 0 when AAngle is 0 (no mitre), else ALength / cos.
double SlopeLength(double AAngle, double ALength);
// The rise of a mitred edge: 0 when AAngle is 0, else ALength x tan.
double SlopeRise(double AAngle, double ALength);

// AAngle brought into [0, 360). Not-a-number and the infinities have no direction: they give
// not-a-number.
double NormaliseAngle(double AAngle);
// AAngle brought into 0..359.
int NormaliseAngleInt(int AAngle);
// NormaliseAngle(AAngle - 180).
double OppositeAngle(double AAngle);

// --- Records ------------------------------------------------------------------------------

struct TPointDouble {
    double X = 0;
    double Y = 0;
    double Z = 0;

    static TPointDouble Create(double AX, double AY, double AZ = 0) { return TPointDouble{AX, AY, AZ}; }
    static TPointDouble Create(const TPointDouble& APoint) { return APoint; }

    TPointDouble& Add(double AX, double AY, double AZ);
    TPointDouble& Add(const TPointDouble& APoint);
    TPointDouble& Subtract(double AX, double AY, double AZ);
    TPointDouble& Subtract(const TPointDouble& APoint);

    // Rotation about the origin in the XY plane, exact at right angles (CosDeg / SinDeg).
    void RotateXY(double AAngleInDegrees);
    // Rotation in the XZ plane with the plain cosine and sine; Y is untouched.
    void RotateXZ(double AAngleInDegrees);

    // APoint is rotated in place by ARotation (the caller's offset comes back rotated), then
    // added to this point.
    TPointDouble& Translate(TPointDouble& APoint, double ARotation);
    // Moves the point ADistance in the direction ARotation.
    TPointDouble& Translate(double ADistance, double ARotation);
    TPointDouble& TranslateXZ(TPointDouble& APoint, double ARotation);
    TPointDouble& TranslateXZ(double ADistance, double ARotation);

    // X and Y exactly equal; Z is not compared.
    bool Equal(const TPointDouble& AOtherPoint) const { return X == AOtherPoint.X && Y == AOtherPoint.Y; }
    double AngleToPoint(const TPointDouble& AOtherPoint) const;

    // The attributes "X" and "Y" as invariant float text; Z is not written.
    void ToXml(TXmlNode ANode) const;
};

// APoint moved ADistance in the direction ARotation: Translate on a copy.
TPointDouble Translated(TPointDouble APoint, double ADistance, double ARotation);

// A screen point in pixels.
struct TIPoint {
    int32_t X = 0;
    int32_t Y = 0;

    static TIPoint Create(int32_t AX, int32_t AY) { return TIPoint{AX, AY}; }
    // AZ is ignored: a screen point has no Z.
    static TIPoint Create(int32_t AX, int32_t AY, int32_t /*AZ*/) { return TIPoint{AX, AY}; }
    static TIPoint Create(const TIPoint& APoint) { return APoint; }

    // Rotation about the origin with CosDeg / SinDeg, rounded to whole pixels (halves to even).
    // A result outside the 32-bit range raises EkwDeveloperException and leaves the point as it was.
    void RotateXY(double AAngleInDegrees);
    // A screen point has no Z: does nothing.
    void RotateXZ(double /*AAngleInDegrees*/) {}
    void Translate(const TIPoint& APoint);
    void Translate(int32_t AX, int32_t AY, int32_t /*AZ*/);
};

// A rectangle in world units; FTop is the larger Y.
struct TRectDouble {
    double FLeft = 0;
    double FRight = 0;
    double FTop = 0;
    double FBottom = 0;

    // True when AOtherRect lies wholly to one side of this one.
    bool IsApartFrom(const TRectDouble& AOtherRect) const;
    // Rectangles that only touch overlap.
    bool OverlapsWith(const TRectDouble& AOtherRect) const { return !IsApartFrom(AOtherRect); }
    void SetTopLeft(const TPointDouble& APoint);
    void SetBottomRight(const TPointDouble& APoint);
};

// A straight line from (X1, Y1) to (X2, Y2) with its slope and Y intercept (both 0 for a
// vertical line).
struct TLineDouble {
    double X1 = 0;
    double X2 = 0;
    double Y1 = 0;
    double Y2 = 0;
    double Slope = 0;
    double Intercept = 0;

    TPointDouble StartPoint() const { return TPointDouble{X1, Y1, 0}; }
    TPointDouble EndPoint() const { return TPointDouble{X2, Y2, 0}; }
    TPointDouble MidPoint() const;
    // The direction from the start to the end.
    double Angle() const;
};

// A 3D bounding box. A default-made box is the empty box that Initialise makes, so points can
// be added to it straight away.
struct TkwWorldExtents {
    double Left = 2147483647.0;
    double Right = -2147483647.0;
    double Bottom = 2147483647.0;
    double Top = -2147483647.0;
    double Front = 2147483647.0;
    double Back = -2147483647.0;

    // The empty box: Left, Bottom, Front 2147483647; Right, Top, Back -2147483647.
    void Initialise();
    // Widens the box to hold the point.
    void Update(double AX, double AY, double AZ);
    void Update(const TPointDouble& APoint);
    // Widens the box to hold the other box; an empty other box (nothing added to it, Right less
    // than Left) changes nothing.
    void Update(const TkwWorldExtents& AMaxExtents);
    // An empty box becomes all zeros.
    void Finalise();

    bool IsEmpty() const { return Right < Left; }
    double Width() const { return Right - Left; }
    double Height() const { return Top - Bottom; }
    double Depth() const { return Back - Front; }
    TPointDouble Origin() const { return TPointDouble{Left, Bottom, Front}; }
    TRectDouble Rect() const { return TRectDouble{Left, Right, Top, Bottom}; }
};

// --- Points and lines ---------------------------------------------------------------------

inline TPointDouble PointDouble(double AX, double AY) {
    return TPointDouble{AX, AY, 0};
}
inline TPointDouble PointDouble(double AX, double AY, double AZ) {
    return TPointDouble{AX, AY, AZ};
}

// The line with its slope and intercept; both are 0 when the line is vertical (X1 = X2).
TLineDouble LineFromPoints(const TPointDouble& AStart, const TPointDouble& AEnd);
TLineDouble LineFromCoords(double AX1, double AY1, double AX2, double AY2);
// The line from APoint moved AHalfLength in the direction AAngle to APoint moved AHalfLength
// the opposite way.
TLineDouble LineThroughPoint(const TPointDouble& APoint, double AAngle, double AHalfLength);
// Only X and Y are computed.
TPointDouble LineMidPoint(const TLineDouble& ALine);

// The crossing point (X and Y) of the two lines taken as infinite, from the slopes and
// intercepts recomputed from their end points; empty when the lines are parallel (equal slopes,
// or both vertical), where there is no single crossing point.
std::optional<TPointDouble> TryLineIntersection(const TLineDouble& ALine1, const TLineDouble& ALine2);
// TryLineIntersection for lines known to cross; parallel lines raise EkwDeveloperException.
TPointDouble LineIntersection(const TLineDouble& ALine1, const TLineDouble& ALine2);

// The hits of the circle on the segment ALine (ends included): 0, 1 or 2. With 2, AP1 is the hit
// nearer the segment's start; with 1, AP1 and AP2 both hold the single hit. With 0, AP1 and AP2
// are untouched; a segment of length 0, or input that gives no real solution (not-a-number),
// gives 0. The hits have Z = 0.
int CircleLineIntersection(const TPointDouble& ACentre, const TLineDouble& ALine, TPointDouble& AP1,
                           TPointDouble& AP2, double ARadius);

// --- Distances and scale ------------------------------------------------------------------

// The direction from AFrom to ATo in [0, 360): 0 for equal points, exact 0, 90, 180 and 270 along
// the axes.
double AngleBetweenPoints(const TPointDouble& AFrom, const TPointDouble& ATo);
// The distance in the XY plane (Z ignored); 0 when dx² + dy² is not positive.
double DistanceBetweenPoints(const TPointDouble& AP1, const TPointDouble& AP2);
// The smaller of APixelWidth / AWorldWidth and APixelHeight / AWorldHeight; a world width or
// height of exactly 0 is taken as 1.
double ScaleToFit(double AWorldWidth, double AWorldHeight, double APixelWidth, double APixelHeight);

} // namespace vardell
