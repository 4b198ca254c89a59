#pragma once
// Small checks the 3D tests share: a scene point compared axis by axis, and where a point of an
// object's own frame lies in the scene.

#include "geometry/unit3DObjects.h"

#include <gtest/gtest.h>

namespace vardell {

inline void ExpectNear(const T3DVector& AActual, const T3DVector& AExpected, double AEps = 1e-6) {
    EXPECT_NEAR(AActual.X, AExpected.X, AEps);
    EXPECT_NEAR(AActual.Y, AExpected.Y, AEps);
    EXPECT_NEAR(AActual.Z, AExpected.Z, AEps);
}

inline T3DVector InScene(const T3DSceneObject& AObject, const T3DVector& APoint) {
    return AObject.AbsoluteMatrix().TransformPoint(APoint);
}

} // namespace vardell
