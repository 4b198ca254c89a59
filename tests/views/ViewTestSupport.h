#pragma once
// Support shared by the view tests: the shared text metrics kept as a test found them, recorded
// calls picked by method, point checks, and an account for real panel views.

#include "business/Cutout.h"
#include "business/Shower.h"
#include "core/Draw.h"
#include "core/DualMode.h"
#include "core/SessionLookups.h"
#include "core/TestDataCache.h"
#include "core/TestEntity.h"
#include "models/DXFAllowances.h"
#include "models/ReportSettings.h"
#include "views/RecordingCanvas.h"
#include "views/ShowerView.h"
#include "views/ViewDesignSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vardell {

// Saves the shared text metrics (text width and height, arrow and half arrow, double text
// height) when made and puts them back when it goes: a root measures them when it draws, and a
// test may fix them. Held as a fixture member, it saves before SetUp and restores after TearDown.
class TSavedTextMetrics {
public:
    TSavedTextMetrics()
        : FTextWidth(TextWidthM)
        , FTextHeight(TextHeightM)
        , FArrow(ArrowSize)
        , FHalfArrow(HalfArrowSize)
        , FDouble(DoubleTextHeight) {}
    TSavedTextMetrics(const TSavedTextMetrics&) = delete;
    TSavedTextMetrics& operator=(const TSavedTextMetrics&) = delete;
    ~TSavedTextMetrics() {
        TextWidthM = FTextWidth;
        TextHeightM = FTextHeight;
        ArrowSize = FArrow;
        HalfArrowSize = FHalfArrow;
        DoubleTextHeight = FDouble;
    }

private:
    TkwDualModeValue FTextWidth;
    TkwDualModeValue FTextHeight;
    TkwDualModeValue FArrow;
    TkwDualModeValue FHalfArrow;
    TkwDualModeValue FDouble;
};

inline TPointDouble P(double AX, double AY) {
    return PointDouble(AX, AY);
}

// Whether the points agree in X and Y within 1e-9; the failure names both.
inline ::testing::AssertionResult Near(const TPointDouble& AActual, const TPointDouble& AExpected) {
    constexpr double tolerance = 1e-9;
    if (std::abs(AActual.X - AExpected.X) < tolerance && std::abs(AActual.Y - AExpected.Y) < tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << AActual.X << ", " << AActual.Y << ") is not ("
                                         << AExpected.X << ", " << AExpected.Y << ")";
}

// Expects AActual at (AX, AY) within ATolerance, X and Y checked apart.
inline void ExpectPoint(const TPointDouble& AActual, double AX, double AY, double ATolerance = 1e-9) {
    EXPECT_NEAR(AActual.X, AX, ATolerance);
    EXPECT_NEAR(AActual.Y, AY, ATolerance);
}

// The calls of AMethod (e.g. "Line") among ACalls, in the order they were made.
inline std::vector<TCanvasCall> CallsNamed(const std::vector<TCanvasCall>& ACalls,
                                           const std::string& AMethod) {
    std::vector<TCanvasCall> result;
    for (const TCanvasCall& call : ACalls) {
        if (call.Method == AMethod) {
            result.push_back(call);
        }
    }
    return result;
}

} // namespace vardell
