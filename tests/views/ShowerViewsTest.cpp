/*
 * Checks how the shower views turn a design into panel views, either for the selected panel alone
 * or for the whole row. Each test shapes the design first, then hands it to Update, which builds
 * the children, and finally inspects their classes, panels and positions. Nothing in a view exists
 * before Update, so the order matters.
 */
#include "views/PanelViewTestRig.h"

#include "views/DimensionViews.h"
#include "views/EdgeViews.h"
#include "views/ShowerViews.h"

#include <gtest/gtest.h>

namespace vardell {
namespace {

class ShowerViews : public TPanelViewRig {
protected:
    // The rig's panel and two more: a gap and a side panel, each 600 x 2000 mm.
    void AddGapAndSide() {
        // Returns the two new panels; in the shower they follow the rig's own, so the gap is at
        // index 1 and the side panel at index 2.
        const std::vector<TGlassPanel*> more = AddInlinePanels(*Shower, {cGap, cSide});
        for (TGlassPanel* panel : more) {
            // MakeRectangle sizes whichever panel the rig's Panel points to, so it is moved along
            // here and set back to the first panel afterwards.
            Panel = panel;
            MakeRectangle(600, 2000);
        }
        Panel = Shower->Panels()[0];
        MakeRectangle(1000, 2000);
    }
};

TEST_F(ShowerViews, ASinglePanelViewWithoutASelectionHasNothingToDraw) {
    MakeRectangle();
    Shower->SetSelectedPanel(nullptr);
    TShowerViewScaled view(true);
    view.Update(Shower.get());
    EXPECT_EQ(view.Children().Count(), 0);
    TRecordingCanvas canvas(TStandardLayer::slCADPanel);
    view.Draw2D(canvas);
    // The canvas may record other calls, such as layer pushes; the check rules out lines.
    for (const TCanvasCall& call : canvas.Calls()) {
        EXPECT_NE(call.Method, "Line");
    }
}

TEST_F(ShowerViews, ASinglePanelViewDrawsTheSelectedPanel) {
    AddGapAndSide();
    Shower->SetSelectedPanel(Shower->Panels()[2]);
    TShowerViewStandardised view(true);
    view.Update(Shower.get());
    // Three panels in the design, yet one child: the flag passed to the constructor limits the
    // view to the selection.
    ASSERT_EQ(view.Children().Count(), 1);
    auto* panelView = dynamic_cast<TGlassPanelViewStandardised*>(view.Children().Items(0));
    ASSERT_NE(panelView, nullptr);
    EXPECT_EQ(panelView->GlassPanel(), Shower->Panels()[2]);
    EXPECT_FALSE(panelView->IsScaled());
    EXPECT_FALSE(panelView->BottomEdge()->IsScaled());
    EXPECT_DOUBLE_EQ(panelView->GrindingAllowance(), 10);
}

// The gap gets no view; the views stand side by side, 200 apart.
TEST_F(ShowerViews, AWholeShowerViewSkipsGapsAndSetsThePanelsSideBySide) {
    AddGapAndSide();
    TShowerViewScaled view(false);
    TCountingObserver observer;
    view.Attach(&observer);
    view.Update(Shower.get());
    // One notification for the whole update, although two panel views were built.
    EXPECT_EQ(observer.Updates, 1);
    view.Detach(&observer);
    ASSERT_EQ(view.Children().Count(), 2);
    auto* first = dynamic_cast<TGlassPanelViewScaled*>(view.Children().Items(0));
    auto* second = dynamic_cast<TGlassPanelViewScaled*>(view.Children().Items(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GlassPanel(), Shower->Panels()[2]);
    EXPECT_TRUE(first->IsScaled());
    ExpectPoint(first->StartPoint(), 0, 0);
    // The first view is as long as its dimension lists' heights and its bottom width.
    const double firstLength = first->DimensionContainer()->Left().Height() + 1000 +
                               first->DimensionContainer()->Right().Height();
    ExpectPoint(first->EndPoint(), firstLength, 0);
    ExpectPoint(second->StartPoint(), firstLength + 200, 0);
    ExpectPoint(second->BottomEdge()->StartPoint(), firstLength + 200, 0);
    // The side panel is 600 wide, so its bottom edge ends at 200 + 600 = 800 beyond the first
    // view.
    ExpectPoint(second->BottomEdge()->EndPoint(), firstLength + 800, 0);

    // A new notification rebuilds the tree from the design.
    Shower->SetSelectedPanel(Shower->Panels()[0]);
    view.Update(Shower.get());
    // Still two and not four: the old children are replaced, so first and second must not be used
    // from here on.
    EXPECT_EQ(view.Children().Count(), 2);
}

} // namespace
} // namespace vardell
