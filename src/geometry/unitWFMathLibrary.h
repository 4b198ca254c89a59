#pragma once
// Homogeneous-coordinate math for the wire-frame plotter: points are row vectors and a transform
// is applied as vector x matrix, so translations sit in the last row. Angles are in radians.
// Every product and every transformed coordinate is snapped to zero below the zero tolerance.

#include <array>
#include <cstdint>
#include <stdexcept>

namespace vardell {

class EVectorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EMatrixError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EGraphicsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TCoordinate : int { coordCartesian, coordSpherical, coordCylindrical };
enum class TDimension : int { dimen2D, dimen3D };
enum class TProjection : int { pOrthoXY, pOrthoXZ, pOrthoYZ, pPerspective };
enum class TPositioning : int { positionAbsolute, positionRelative };
enum class TAxis : int { axisX, axisY, axisZ };

// size 3: a 2D point (x, y, 1); size 4: a 3D point (x, y, z, 1); size 1: a missing point.
// Components are numbered 1 to 4.
struct TVector {
    std::uint8_t size = 1;
    std::array<double, 4> v{};

    double& operator[](int AIndex) { return v[static_cast<std::size_t>(AIndex - 1)]; }
    double operator[](int AIndex) const { return v[static_cast<std::size_t>(AIndex - 1)]; }
};

// size 3 (2D) or 4 (3D); size 1: a missing transform. Rows and columns are numbered 1 to 4.
struct TMatrix {
    std::uint8_t size = 1;
    std::array<std::array<double, 4>, 4> m{};

    double& operator()(int ARow, int ACol) {
        return m[static_cast<std::size_t>(ARow - 1)][static_cast<std::size_t>(ACol - 1)];
    }
    double operator()(int ARow, int ACol) const {
        return m[static_cast<std::size_t>(ARow - 1)][static_cast<std::size_t>(ACol - 1)];
    }
};

TVector MakeVector2(double x, double y);
TVector MakeVector3(double x, double y, double z);
// (a, c, b, 1): the second and third arguments exchanged.
TVector MakeVector3SwapYZ(double a, double b, double c);

TMatrix MakeMatrix2(double a11, double a12, double a13, double a21, double a22, double a23, double a31,
                    double a32, double a33);
TMatrix MakeMatrix3(double a11, double a12, double a13, double a14, double a21, double a22, double a23,
                    double a24, double a31, double a32, double a33, double a34, double a41, double a42,
                    double a43, double a44);

TVector AddVectors(const TVector& A, const TVector& B);
TVector TransformVector(const TVector& V, const TMatrix& M);
TMatrix MultiplyMatrices(const TMatrix& A, const TMatrix& B);
TMatrix RotationMatrix(TDimension ADimension, TAxis AAxis, bool AReverse, double AAngle);
TMatrix ScalingMatrix(const TVector& V);
TMatrix TranslationMatrix(const TVector& V);
TVector ToCartesian(TCoordinate ACoordinate, const TVector& V);
TMatrix ViewingMatrix(TCoordinate ACoordinate, double P1, double P2, double P3, double AWidth, double AHeight,
                      double ADistance);

double DegToRad(double ADegrees);
// 0 when |x| is strictly below the zero tolerance, and for a NaN; otherwise x.
double SnapToZero(double x);
void SetZeroTolerance(double AValue);
double ZeroTolerance();

} // namespace vardell
