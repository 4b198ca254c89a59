/*
 * Checks matrix and vector arithmetic in which a point is a row multiplied by a matrix, so the
 * left matrix of a product acts first. Vectors carry a trailing 1 after their coordinates: 2D
 * vectors go with 3 x 3 matrices and 3D ones with 4 x 4, and elements are counted from 1. Matrices
 * are built for rotation, translation, scaling and viewing, then applied to small points with
 * known results. The snap tolerance is shared between calls, so the test that changes it also sets
 * it back.
 */
#include "geometry/unitWFMathLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace vardell {
namespace {

TEST(WFMathLibrary, SnapToZeroIsStrictlyBelowTheTolerance) {
    EXPECT_EQ(SnapToZero(1E-7), 0.0);
    EXPECT_EQ(SnapToZero(-1E-7), 0.0);
    EXPECT_EQ(SnapToZero(1E-6), 1E-6);
    EXPECT_EQ(SnapToZero(-2.5), -2.5);
    // Comparisons with NaN are false, so a snap that asked whether the value is below the
    // tolerance would let it through. Getting 0 requires the test to be for values large enough to
    // keep.
    EXPECT_EQ(SnapToZero(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

TEST(WFMathLibrary, SetZeroToleranceChangesTheSnap) {
    SetZeroTolerance(1E-3);
    EXPECT_EQ(SnapToZero(5E-4), 0.0);
    // Puts the tolerance back for later tests in the same process. The expectation before it is
    // non-fatal, so this runs even when that one fails.
    SetZeroTolerance(1E-6);
    EXPECT_EQ(SnapToZero(5E-4), 5E-4);
}

TEST(WFMathLibrary, RotationAtQuarterTurnHasExactEntries) {
    const TMatrix m = RotationMatrix(TDimension::dimen3D, TAxis::axisX, false, std::numbers::pi / 2);
    ASSERT_EQ(m.size, 4);
    // The negative sine stands above the diagonal. The zeros are compared exactly although the
    // cosine of pi / 2 is about 6e-17 in floating point, so the entries must have been snapped.
    const double expected[4][4] = {{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}};
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 4; ++j) {
            EXPECT_EQ(m(i, j), expected[i - 1][j - 1]) << i << "," << j;
        }
    }
}

TEST(WFMathLibrary, RotationAxesAndReverse) {
    // About Y the signs are the reverse of those about X and Z: the positive sine is above the
    // diagonal, at (1, 3).
    const TMatrix y = RotationMatrix(TDimension::dimen3D, TAxis::axisY, false, std::numbers::pi / 2);
    EXPECT_EQ(y(1, 3), 1.0);
    EXPECT_EQ(y(3, 1), -1.0);
    EXPECT_EQ(y(1, 1), 0.0);
    const TMatrix z = RotationMatrix(TDimension::dimen3D, TAxis::axisZ, true, std::numbers::pi / 2);
    EXPECT_EQ(z(1, 2), 1.0); // -sin(-pi/2)
    EXPECT_EQ(z(2, 1), -1.0);
    EXPECT_EQ(z(3, 3), 1.0);
    // In 2D the third row and column belong to the trailing 1, not to a Z coordinate.
    const TMatrix z2 = RotationMatrix(TDimension::dimen2D, TAxis::axisZ, false, std::numbers::pi / 2);
    ASSERT_EQ(z2.size, 3);
    EXPECT_EQ(z2(1, 2), -1.0);
    EXPECT_EQ(z2(2, 1), 1.0);
    EXPECT_EQ(z2(3, 3), 1.0);
}

TEST(WFMathLibrary, TwoDimensionalRotationNeedsAxisZ) {
    try {
        (void)RotationMatrix(TDimension::dimen2D, TAxis::axisX, false, 1.0);
        FAIL() << "no exception";
    } catch (const EMatrixError& e) {
        EXPECT_EQ(std::string(e.what()), "Invalid 2D rotation matrix.  Specify axisZ");
    }
}

TEST(WFMathLibrary, ErrorsAreStandardExceptions) {
    // Reading the text through the base pointer shows that a handler for std::exception gets the
    // right message from each type.
    const std::exception* p = nullptr;
    EVectorError v("a");
    EMatrixError m("b");
    EGraphicsError g("c");
    p = &v;
    EXPECT_STREQ(p->what(), "a");
    p = &m;
    EXPECT_STREQ(p->what(), "b");
    p = &g;
    EXPECT_STREQ(p->what(), "c");
}

TEST(WFMathLibrary, SizeMismatchesRaise) {
    const TVector v2 = MakeVector2(1, 2);
    const TVector v3 = MakeVector3(1, 2, 3);
    EXPECT_THROW((void)AddVectors(v2, v3), EVectorError);
    // Equal sizes are not enough: two empty vectors are refused as well.
    EXPECT_THROW((void)AddVectors(TVector{}, TVector{}), EVectorError);
    EXPECT_THROW((void)TransformVector(v2, TranslationMatrix(v3)), EMatrixError);
    EXPECT_THROW((void)MultiplyMatrices(TranslationMatrix(v2), TranslationMatrix(v3)), EMatrixError);
    // EXPECT_THROW has already shown that each call throws, so these blocks only compare the
    // messages.
    try {
        (void)AddVectors(v2, v3);
    } catch (const EVectorError& e) {
        EXPECT_STREQ(e.what(), "Vector Addition Mismatch");
    }
    try {
        (void)TransformVector(v2, TranslationMatrix(v3));
    } catch (const EMatrixError& e) {
        EXPECT_STREQ(e.what(), "Transform multiply error");
    }
    try {
        (void)MultiplyMatrices(TranslationMatrix(v2), TranslationMatrix(v3));
    } catch (const EMatrixError& e) {
        EXPECT_STREQ(e.what(), "MultiplyMatrices error");
    }
}

TEST(WFMathLibrary, VectorsAndTranslation) {
    // The second and third arguments change places, giving (1, 3, 2).
    const TVector s = MakeVector3SwapYZ(1, 2, 3);
    EXPECT_EQ(s.size, 4);
    EXPECT_EQ(s[2], 3.0);
    EXPECT_EQ(s[3], 2.0);
    EXPECT_EQ(s[4], 1.0);
    const TVector sum = AddVectors(MakeVector3(1, 2, 3), MakeVector3(10, 20, 30));
    EXPECT_EQ(sum[1], 11.0);
    EXPECT_EQ(sum[3], 33.0);
    // The trailing 1 is not added up with the rest; 1 + 1 would give 2 and weight any later
    // translation twice.
    EXPECT_EQ(sum[4], 1.0);
    // Row vector times matrix: the translation sits in the last row.
    const TVector moved = TransformVector(MakeVector3(1, 2, 3), TranslationMatrix(MakeVector3(10, 20, 30)));
    EXPECT_EQ(moved[1], 11.0);
    EXPECT_EQ(moved[2], 22.0);
    EXPECT_EQ(moved[3], 33.0);
    EXPECT_EQ(moved[4], 1.0);
    const TVector scaled = TransformVector(MakeVector2(3, 4), ScalingMatrix(MakeVector2(2, -1)));
    EXPECT_EQ(scaled[1], 6.0);
    EXPECT_EQ(scaled[2], -4.0);
    EXPECT_EQ(scaled[3], 1.0);
    // A vector without coordinates raises no error here, unlike in AddVectors.
    EXPECT_EQ(ScalingMatrix(TVector{}).size, 1);
}

TEST(WFMathLibrary, MatrixProductOrderAndSnap) {
    // Translate then rotate a quarter turn about Z: (1,0,0) -> (2,0,0) -> row vector times the
    // rotation rows (c,-s),(s,c) gives (0,-2).
    const TMatrix m = MultiplyMatrices(TranslationMatrix(MakeVector3(1, 0, 0)),
                                       RotationMatrix(TDimension::dimen3D, TAxis::axisZ, false, std::numbers::pi / 2));
    // The opposite order would turn (1, 0, 0) to (0, -1, 0) and then move it to (1, -1, 0), so
    // these values tell the two orders apart.
    const TVector r = TransformVector(MakeVector3(1, 0, 0), m);
    EXPECT_EQ(r[1], 0.0);
    EXPECT_EQ(r[2], -2.0);
    EXPECT_EQ(r[3], 0.0);
}

TEST(WFMathLibrary, ToCartesian) {
    // Radius, angle and height: X = 2 cos(pi / 2) = 0 and Y = 2 sin(pi / 2) = 2, with the height
    // passed through.
    const TVector c = ToCartesian(TCoordinate::coordCylindrical, MakeVector3(2, std::numbers::pi / 2, 5));
    EXPECT_NEAR(c[1], 0.0, 1E-12);
    EXPECT_NEAR(c[2], 2.0, 1E-12);
    EXPECT_EQ(c[3], 5.0);
    // Radius, angle about Z, then angle down from the Z axis: X = 2 sin(pi / 2) cos 0 = 2 and Z =
    // 2 cos(pi / 2) = 0.
    const TVector s = ToCartesian(TCoordinate::coordSpherical, MakeVector3(2, 0, std::numbers::pi / 2));
    EXPECT_NEAR(s[1], 2.0, 1E-12);
    EXPECT_NEAR(s[2], 0.0, 1E-12);
    EXPECT_NEAR(s[3], 0.0, 1E-12);
    const TVector same = ToCartesian(TCoordinate::coordCartesian, MakeVector3(7, 8, 9));
    EXPECT_EQ(same[1], 7.0);
    EXPECT_NEAR(DegToRad(180), std::numbers::pi, 1E-15);
}

TEST(WFMathLibrary, ViewingMatrixPutsTheTargetAheadOfTheEye) {
    // Eye straight in front (azimuth 0, no elevation) at distance 100: the origin lies on the
    // view axis 100 ahead (positive depth), and world Z up stays up on the screen.
    const TMatrix sph = ViewingMatrix(TCoordinate::coordSpherical, 0, 0, 100, 2, 2, 1);
    const TVector o = TransformVector(MakeVector3(0, 0, 0), sph);
    EXPECT_EQ(o[1], 0.0);
    EXPECT_EQ(o[2], 0.0);
    EXPECT_NEAR(o[3], 100.0, 1E-9);
    const TVector up = TransformVector(MakeVector3(0, 0, 10), sph);
    EXPECT_NEAR(up[1], 0.0, 1E-9);
    EXPECT_NEAR(up[2], 10.0, 1E-9);
    EXPECT_NEAR(up[3], 100.0, 1E-9);
    // The Cartesian eye at the same place gives the same transform of a point off the axis.
    const TMatrix car = ViewingMatrix(TCoordinate::coordCartesian, 0, -100, 0, 2, 2, 1);
    // This point is off the axis both sideways and upwards, so a swapped or mirrored screen axis
    // would show, which the origin could not reveal.
    const TVector a = TransformVector(MakeVector3(3, 0, 4), sph);
    const TVector b = TransformVector(MakeVector3(3, 0, 4), car);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(a[i], b[i], 1E-9) << i;
    }
}

} // namespace
} // namespace vardell
