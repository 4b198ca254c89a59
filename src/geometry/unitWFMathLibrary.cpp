/*
 * Builds the 2D and 3D vectors and matrices the plotter composes, and applies them to points. The
 * size field steers every loop: it must agree between operands, and its last slot holds the
 * homogeneous 1. A transform chain is composed with MultiplyMatrices, leftmost factor acting
 * first, and then applied through TransformVector. Both pass their results through SnapToZero, so
 * the one tolerance kept here affects all later products.
 */
#include "geometry/unitWFMathLibrary.h"

#include <cmath>
#include <numbers>

namespace vardell {

namespace {

double GZeroTolerance = 1E-6;

TMatrix Identity(std::uint8_t ASize) {
    TMatrix r;
    r.size = ASize;
    for (int i = 1; i <= ASize; ++i) {
        r(i, i) = 1.0;
    }
    return r;
}

} // namespace

// Slot 3 is the homogeneous 1, not a z, so a 3 x 3 matrix can translate the point.
TVector MakeVector2(double x, double y) {
    TVector r;
    r.size = 3;
    r[1] = x;
    r[2] = y;
    r[3] = 1.0;
    return r;
}

TVector MakeVector3(double x, double y, double z) {
    TVector r;
    r.size = 4;
    r[1] = x;
    r[2] = y;
    r[3] = z;
    r[4] = 1.0;
    return r;
}

TVector MakeVector3SwapYZ(double a, double b, double c) { return MakeVector3(a, c, b); }

TMatrix MakeMatrix2(double a11, double a12, double a13, double a21, double a22, double a23, double a31,
                    double a32, double a33) {
    TMatrix r;
    r.size = 3;
    // The fourth column is only padding: size 3 keeps the loops out of it.
    r.m[0] = {a11, a12, a13, 0.0};
    r.m[1] = {a21, a22, a23, 0.0};
    r.m[2] = {a31, a32, a33, 0.0};
    return r;
}

TMatrix MakeMatrix3(double a11, double a12, double a13, double a14, double a21, double a22, double a23,
                    double a24, double a31, double a32, double a33, double a34, double a41, double a42,
                    double a43, double a44) {
    TMatrix r;
    r.size = 4;
    r.m[0] = {a11, a12, a13, a14};
    r.m[1] = {a21, a22, a23, a24};
    r.m[2] = {a31, a32, a33, a34};
    r.m[3] = {a41, a42, a43, a44};
    return r;
}

TVector AddVectors(const TVector& A, const TVector& B) {
    if ((A.size != 3 && A.size != 4) || A.size != B.size) {
        throw EVectorError("Vector Addition Mismatch");
    }
    TVector r;
    r.size = A.size;
    for (int i = 1; i < A.size; ++i) {
        r[i] = A[i] + B[i];
    }
    // Adding the last slots would give 2, so it is set back to 1: (1, 2, 1) + (3, 4, 1) gives (4,
    // 6, 1).
    r[A.size] = 1.0;
    return r;
}

TVector TransformVector(const TVector& V, const TMatrix& M) {
    if (V.size != M.size) {
        throw EMatrixError("Transform multiply error");
    }
    TVector r;
    r.size = M.size;
    // The last column of M is never evaluated and the result's last slot is simply 1, so M must be
    // affine; a projective term there would be lost.
    for (int c = 1; c < M.size; ++c) {
        double sum = 0.0;
        for (int k = 1; k <= M.size; ++k) {
            sum += V[k] * M(k, c);
        }
        r[c] = SnapToZero(sum);
    }
    r[M.size] = 1.0;
    return r;
}

// Order matters: with row vectors, V x (A x B) applies A first, then B.
TMatrix MultiplyMatrices(const TMatrix& A, const TMatrix& B) {
    if (A.size != B.size) {
        throw EMatrixError("MultiplyMatrices error");
    }
    TMatrix r;
    r.size = A.size;
    for (int i = 1; i <= A.size; ++i) {
        for (int j = 1; j <= A.size; ++j) {
            double sum = 0.0;
            for (int k = 1; k <= A.size; ++k) {
                sum += A(i, k) * B(k, j);
            }
            r(i, j) = SnapToZero(sum);
        }
    }
    return r;
}

// A positive angle without AReverse turns +x towards -y about Z: at pi/2, (1, 0) becomes (0, -1).
// Snapping the sine and cosine first makes quarter turns exact, as cos(pi/2) otherwise leaves a
// tiny remainder.
TMatrix RotationMatrix(TDimension ADimension, TAxis AAxis, bool AReverse, double AAngle) {
    const double t = AReverse ? -AAngle : AAngle;
    const double c = SnapToZero(std::cos(t));
    const double s = SnapToZero(std::sin(t));
    if (ADimension == TDimension::dimen2D) {
        if (AAxis != TAxis::axisZ) {
            throw EMatrixError("Invalid 2D rotation matrix.  Specify axisZ");
        }
        return MakeMatrix2(c, -s, 0, s, c, 0, 0, 0, 1);
    }
    switch (AAxis) {
    case TAxis::axisX:
        return MakeMatrix3(1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1);
    case TAxis::axisY:
        return MakeMatrix3(c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1);
    case TAxis::axisZ:
        break;
    }
    return MakeMatrix3(c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

TMatrix ScalingMatrix(const TVector& V) {
    if (V.size != 3 && V.size != 4) {
        // The size 1 result raises no error here; multiplying it with a 2D or 3D matrix throws
        // EMatrixError.
        return TMatrix{};
    }
    TMatrix r = Identity(V.size);
    for (int i = 1; i < V.size; ++i) {
        r(i, i) = V[i];
    }
    return r;
}

TMatrix TranslationMatrix(const TVector& V) {
    if (V.size != 3 && V.size != 4) {
        return TMatrix{};
    }
    TMatrix r = Identity(V.size);
    for (int i = 1; i < V.size; ++i) {
        r(V.size, i) = V[i];
    }
    return r;
}

TVector ToCartesian(TCoordinate ACoordinate, const TVector& V) {
    if (ACoordinate == TCoordinate::coordCartesian) {
        return V;
    }
    // Starting from a copy keeps the homogeneous 1, and the z of a cylindrical point.
    TVector r = V;
    const double radius = V[1];
    const double theta = V[2];
    if (V.size == 4 && ACoordinate == TCoordinate::coordSpherical) {
        // Here phi is measured down from the +z axis, unlike the elevation in ViewingMatrix.
        // Results are not snapped.
        const double phi = V[3];
        r[1] = radius * std::cos(theta) * std::sin(phi);
        r[2] = radius * std::sin(theta) * std::sin(phi);
        r[3] = radius * std::cos(phi);
    } else {
        r[1] = radius * std::cos(theta);
        r[2] = radius * std::sin(theta);
    }
    return r;
}

// Moves the eye to the origin, turns the line from eye to world origin onto the depth axis, then
// scales. With spherical P1 = 0, P2 = 0, P3 = 10 the eye is (0, -10, 0), and the world origin goes
// through (0, 10, 0) and (0, 0, -10) to (0, 0, 10).
TMatrix ViewingMatrix(TCoordinate ACoordinate, double P1, double P2, double P3, double AWidth, double AHeight,
                      double ADistance) {
    TVector eye;
    if (ACoordinate == TCoordinate::coordSpherical) {
        const double theta = P1;
        const double phi = P2;
        const double rho = P3;
        eye = MakeVector3(rho * std::cos(phi) * std::sin(theta), -rho * std::cos(phi) * std::cos(theta),
                          rho * std::sin(phi));
    } else {
        eye = MakeVector3(P1, P2, P3);
    }
    TMatrix result = TranslationMatrix(MakeVector3(-eye[1], -eye[2], -eye[3]));
    // Brings world Z onto the view's y axis, which the two following turns rely on.
    result = MultiplyMatrices(result, RotationMatrix(TDimension::dimen3D, TAxis::axisX, false, std::numbers::pi / 2));
    if (ACoordinate == TCoordinate::coordSpherical) {
        // The reverse flag and the minus sign cancel, so the net turn is +P1; the next one is -P2.
        result = MultiplyMatrices(result, RotationMatrix(TDimension::dimen3D, TAxis::axisY, true, -P1));
        result = MultiplyMatrices(result, RotationMatrix(TDimension::dimen3D, TAxis::axisX, true, P2));
    } else {
        // The same two turns, with sines and cosines taken from the eye's position: (3, -4, 0)
        // gives w = 5, cosine 0.8 and sine 0.6. The eye must be off the Z axis, since w is a
        // divisor.
        const double ex = eye[1];
        const double ey = eye[2];
        const double ez = eye[3];
        const double w = std::sqrt(ex * ex + ey * ey);
        result = MultiplyMatrices(result, MakeMatrix3(-ey / w, 0, ex / w, 0, 0, 1, 0, 0, -ex / w, 0, -ey / w, 0, 0,
                                                      0, 0, 1));
        const double g = std::sqrt(ex * ex + ey * ey + ez * ez);
        result = MultiplyMatrices(result, MakeMatrix3(1, 0, 0, 0, 0, w / g, ez / g, 0, 0, -ez / g, w / g, 0, 0, 0, 0,
                                                      1));
    }
    // The -1 makes depth positive in front of the eye. Width 4 at distance 10 scales x by 5, so
    // the view's edge x = 2 becomes 10, equal to its depth.
    return MultiplyMatrices(result,
                            ScalingMatrix(MakeVector3(ADistance / (AWidth / 2), ADistance / (AHeight / 2), -1)));
}

double DegToRad(double ADegrees) { return ADegrees * 0.017453292519943295769; }

double SnapToZero(double x) {
    if (std::isnan(x) || std::fabs(x) < GZeroTolerance) {
        return 0.0;
    }
    return x;
}

// Affects later calculations only; matrices already built keep their values. At 0, only NaN is
// still replaced.
void SetZeroTolerance(double AValue) { GZeroTolerance = AValue; }

double ZeroTolerance() { return GZeroTolerance; }

} // namespace vardell
