// Every hole cutout kind on a real panel, drawn in every standard layer set on the recording
// canvas and on the DXF canvas; each DXF is read back from disk by ezdxf and audited.

#include "views/HoleCutoutViews.h"

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/DesignFixture.h"
#include "business/PanelFixture.h"
#include "core/SystemUtils.h"
#include "core/TestEntity.h"
#include "models/DXFAllowances.h"
#include "models/ReportSettings.h"
#include "views/DXFCanvas.h"
#include "views/DXFReaders.h"
#include "views/EdgeCutoutTestFixture.h"
#include "views/PanelViews.h"
#include "views/RecordingCanvas.h"
#include "views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace vardell {
namespace {

namespace fs = std::filesystem;
using C = TCutoutType;
using O = TOffsetPosition;

// The list is kept by hand, so a new layer set is drawn by these tests only once it is added here.
const TStandardLayer cAllSets[] = {
    TStandardLayer::slCADPanel,
    TStandardLayer::slPrintCADPanel,
    TStandardLayer::slBuilder,
    TStandardLayer::slEnclosure,
    TStandardLayer::slClearances,
    TStandardLayer::slJunctionTopDown,
    TStandardLayer::slJunctionInstallSheet,
    TStandardLayer::slPlanView,
    TStandardLayer::slPlanViewInstallSheet,
    TStandardLayer::sl3DWireFrame,
    TStandardLayer::sl3DOpenGL,
    TStandardLayer::slDXFFinishedWithCutouts,
    TStandardLayer::slDXFFinishedWithoutCutouts,
    TStandardLayer::slDXFCutting,
    TStandardLayer::slDXFGrindingWithCutouts,
    TStandardLayer::slDXFGrindingWithoutCutouts,
    TStandardLayer::slDXFCuttingAndGrindingWithCutouts,
    TStandardLayer::slDXFCuttingAndGrindingWithoutCutouts,
};

// Runs each test twice, the bool parameter choosing the scaled or the standardised panel view. The
// panel is 900 by 1900 with a grinding allowance of 2, and DXF files go to a folder made for the
// single test.
class HoleCutoutDrawing : public TShowerTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        Account = std::make_shared<TDrawingAccount>();
        UseSessionAccount(Account);
        Panel = AddInlinePanels(*Shower, {cSide})[0];
        SetPanelSize(*Panel, 900, 1900);
        AddGrindingAllowance(*Account, *Panel, 2);
        // A fresh GUID in the name keeps the two parameter runs, and test processes running side
        // by side, out of each other's files.
        FFolder = fs::path(TempFolder()) / ("hole-cutouts-" + NewGuidStr());
        fs::create_directories(FFolder);
    }
    void TearDown() override {
        // With an error code passed in, remove_all reports a failed deletion there instead of
        // throwing, so a leftover file cannot fail the test.
        std::error_code ignored;
        fs::remove_all(FFolder, ignored);
        TShowerTest::TearDown();
    }
    // A hole kind on the edge with every spacing and inset set, of two diameters over the panel.
    void AddHoles(TEdge* AEdge, C AType, O ASide, double AOffset, double ADiameter) {
        // An ASSERT in here returns from this helper alone; the calling test carries on and is
        // marked as failed.
        auto cutout = NewManualCutout(*Shower, AEdge, AType, ASide, AOffset);
        // The kind's own number serves as the label offset, so the six cutouts have different
        // values.
        cutout->SetDistinctLabelOffset(static_cast<int>(AType));
        auto* holes = dynamic_cast<TCPHoleSingle*>(cutout->Properties());
        ASSERT_NE(holes, nullptr);
        SetValidHoleShape(*holes, ADiameter);
        Shower->ManuallyAddedCutouts().Add(std::move(cutout));
    }
    // Spreads the six kinds over the four edges, 13 holes in all, of which 3 are countersunk. The
    // circle count in the DXF test depends on this list, so a change here means a change there.
    void AddEveryKind() {
        AddHoles(Panel->BottomEdge(), C::ctHoleSingle, O::opFromLeft, 150, 10);
        AddHoles(Panel->BottomEdge(), C::ctHoleDouble, O::opFromRight, 250, 12);
        AddHoles(Panel->LeftEdge(), C::ctHoleTriple, O::opFromTop, 400, 10);
        AddHoles(Panel->RightEdge(), C::ctHoleCountersunk, O::opFromBottom, 300, 8);
        AddHoles(Panel->RightEdge(), C::ctHoleDoubleCountersunk, O::opFromTop, 500, 8);
        AddHoles(Panel->TopEdge(), C::ctHoleQuadruple, O::opFromRight, 400, 10);
    }
    std::unique_ptr<TGlassPanelViewBase> NewView() {
        if (GetParam()) {
            return NewPanelView<TGlassPanelViewScaled>(nullptr, Panel);
        }
        return NewPanelView<TGlassPanelViewStandardised>(nullptr, Panel);
    }

    std::shared_ptr<TDrawingAccount> Account;
    TGlassPanel* Panel = nullptr;
    fs::path FFolder;
};

TEST_P(HoleCutoutDrawing, EveryKindDrawsInEveryLayerSetOnTheRecordingCanvas) {
    AddEveryKind();
    // One view serves the whole loop, so drawing one set must not spoil it for the next.
    const auto view = NewView();
    int holes = 0;
    for (const TStandardLayer set : cAllSets) {
        SCOPED_TRACE(static_cast<int>(set));
        TRecordingCanvas canvas(set);
        ASSERT_NO_THROW(view->Draw2D(canvas));
        EXPECT_TRUE(canvas.Balanced());
        ASSERT_NO_THROW(view->GetMaxExtents(canvas));
        for (const TCanvasCall& call : canvas.Calls()) {
            // The count runs over the sets together because some of them show no cutouts; a check
            // per set would fail on those.
            holes += call.Method == "Ellipse" ? 1 : 0;
        }
    }
    // Some set shows the holes.
    EXPECT_GT(holes, 0);
}

TEST_P(HoleCutoutDrawing, EveryKindWritesADXFThatEzdxfAuditsClean) {
    AddEveryKind();
    const auto view = NewView();
    for (const TStandardLayer set : cAllSets) {
        // Skips sets by enum value, not by place in the array, so the DXF sets have to stay at or
        // after slDXFFinishedWithCutouts in the enum.
        if (set < TStandardLayer::slDXFFinishedWithCutouts) {
            continue;
        }
        SCOPED_TRACE(static_cast<int>(set));
        TDXFCanvas canvas(set);
        // The calls are kept in this order: Initialise before drawing, Finalise after it, and
        // saving last, so that the file read back holds the finished drawing.
        canvas.Initialise();
        ASSERT_NO_THROW(view->Draw2D(canvas));
        canvas.Finalise();
        const fs::path file = FFolder / ("set" + std::to_string(static_cast<int>(set)) + ".dxf");
        canvas.SaveToFile(file.string());
        const TEzdxfAnswer answer = ReadWithEzdxf(file);
        const std::string& output = answer.Output;
        // Ran and Loaded are asserted one after the other so that a reader that did not run is
        // told apart from a file it could not load.
        ASSERT_TRUE(answer.Ran) << output;
        ASSERT_TRUE(answer.Loaded()) << output;
        EXPECT_EQ(answer.AuditErrors(), 0) << output;
        int circles = 0;
        for (const TDXFEntity& entity : EzdxfEntities(answer)) {
            circles += entity.Type == "CIRCLE" ? 1 : 0;
        }
        // 1 + 2 + 3 + 1 + 2 + 4 holes, and the heads of the 3 countersunk holes on the finished sets.
        if (set == TStandardLayer::slDXFFinishedWithCutouts) {
            // That is 13 holes and 3 heads.
            EXPECT_EQ(circles, 16) << output;
        }
        // The grinding sets get no count here; for them the test asks for a file that loads and
        // has no audit errors.
        if (set == TStandardLayer::slDXFFinishedWithoutCutouts || set == TStandardLayer::slDXFCutting) {
            EXPECT_EQ(circles, 0) << output;
        }
    }
}

// The name generator puts Scaled or Standardised into the test names in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Views, HoleCutoutDrawing, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& AInfo) {
                             return AInfo.param ? std::string("Scaled") : std::string("Standardised");
                         });

} // namespace
} // namespace vardell
