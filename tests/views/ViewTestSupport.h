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

// A cutout of the kind placed by hand on AEdge, AOffset (mm) from ASide, not yet added to the
// shower: the caller sets its properties, then adds it to the shower's manually added cutouts.
inline std::unique_ptr<TCutout> NewManualCutout(TShower& AShower, TEdge* AEdge, TCutoutType AType,
                                                TOffsetPosition ASide, double AOffset) {
    auto cutout = std::make_unique<TCutout>(&AShower);
    cutout->SetCutoutType(AType);
    cutout->SetEdge(AEdge);
    cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
    cutout->SetOffsetPosition(ASide);
    cutout->SetOffsetAmount(TLength(AOffset));
    return cutout;
}

// An account with fresh DXF allowances and report settings, for real panel views.
class TDrawingAccount : public TTestAccountBase {
public:
    TDrawingAccount() { Id = TVariant(1); }
    std::shared_ptr<IDXFAllowances> GetDXFSettings() const override { return DXF; }
    std::shared_ptr<IReportSettings> GetReportSettings() const override { return Reports; }

    std::shared_ptr<TDXFAllowances> DXF = std::make_shared<TDXFAllowances>();
    std::shared_ptr<TReportSettings> Reports = std::make_shared<TReportSettings>();
};

// Makes AAccount the account of the session's data cache: a test cache that holds only it.
inline void UseSessionAccount(std::shared_ptr<IMyAccount> AAccount) {
    auto cache = std::make_shared<TTestDataCache<>>();
    cache->Account = std::move(AAccount);
    SetSessionDataCache(cache);
}

} // namespace vardell
