/*
 * Tests the overhead drawing of a junction: two panel strips, the angle text and a circled label.
 * The fixture joins three panels in a row. A root view gets its junction view from Update and then
 * draws it to a recording canvas, while other tests build the junction view directly and check
 * computed points. A junction needs both its panels before a view of it can be built.
 */
#include "views/JunctionViews.h"

#include "business/DesignFixture.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "views/RecordingCanvas.h"
#include "views/TopDownViews.h"
#include "views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vardell {
namespace {

using L = TLayerType;
using TJI = TJunctionIntersection;

// The expected points are built from these two. H is the height of the first strip's back-left
// corner and the shift used for overlaps. LT is the strip length, which gives LT / 8 = 162.5 for
// the angle text and LT / 4 = 325 for the gap between two junction views.
constexpr double H = 101;
constexpr double LT = 1300;

class JunctionViewTest : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        Shower->DisableNotifyUpdates();
        Panels = AddInlinePanels(*Shower, {cSide, cSide, cSide});
    }

    // Takes the junction on the left of the panel, so Junction(1) joins panels 0 and 1, and
    // Junction(2) joins panels 1 and 2. The index is not checked.
    TJunction& Junction(int APanel) { return *Panels[static_cast<size_t>(APanel)]->LeftJunction(); }

    std::vector<TGlassPanel*> Panels;

private:
    // A root measures the shared text metrics when it draws; they are put back afterwards.
    TSavedTextMetrics FSavedMetrics;
};

TEST_F(JunctionViewTest, TheRootHoldsOneJunctionViewDrawnWithTheLabelAndTheAngle) {
    TJunction& junction = Junction(1);
    junction.StoreAngle(90);
    junction.SetIntersection(TJI::NoOverlapSquare);
    junction.SetIndex(2);
    TSingleJunctionView root(&junction);
    // The root gets its child here, so Update has to run before the children are read or drawn.
    root.Update(Shower.get());
    ASSERT_EQ(root.Children().Count(), 1);
    auto* view = dynamic_cast<TJunctionViewBase*>(root.Children().Items(0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Children().Count(), 5);
    EXPECT_EQ(&view->LeftPanelTopDown().GlassPanel(), Panels[0]);
    EXPECT_EQ(&view->RightPanelTopDown().GlassPanel(), Panels[1]);
    EXPECT_EQ(view->LeftPanelTopDown().JunctionViewOwner(), view);

    TRecordingCanvas canvas(TStandardLayer::slJunctionInstallSheet);
    root.Draw2D(canvas);
    EXPECT_TRUE(canvas.Balanced());
    const std::vector<TCanvasCall> texts = CallsNamed(canvas.Calls(), "TextOut");
    ASSERT_EQ(texts.size(), 2U) << "the overhead texts are hidden on the installation sheet";
    EXPECT_EQ(texts[0].Text, junction.AngleText());
    EXPECT_EQ(texts[0].Layer, L::layJunctions);
    EXPECT_EQ(texts[1].Text, "J2");
    EXPECT_EQ(texts[1].Layer, L::layJunctionLabels);
    const std::vector<TCanvasCall> circles = CallsNamed(canvas.Calls(), "Ellipse");
    ASSERT_EQ(circles.size(), 1U);
    EXPECT_EQ(circles[0].Layer, L::layJunctionLabels);
    // The label point is the centre of the circle, whose box reaches 125 to every side and so
    // measures 250 across.
    const TPointDouble label = texts[1].Points[0];
    EXPECT_TRUE(Near(circles[0].Points[0], P(label.X - 125, label.Y + 125)));
    EXPECT_TRUE(Near(circles[0].Points[1], P(label.X + 125, label.Y - 125)));
    EXPECT_EQ(CallsNamed(canvas.Calls(), "Line").size(), 8U);

    // The junction editor's set leaves the label out.
    TRecordingCanvas editor(TStandardLayer::slJunctionTopDown);
    root.Draw2D(editor);
    // The text that remains is the angle, which lies on layJunctions. The label and its circle
    // share layJunctionLabels and vanish together.
    EXPECT_EQ(CallsNamed(editor.Calls(), "TextOut").size(), 1U);
    EXPECT_TRUE(CallsNamed(editor.Calls(), "Ellipse").empty());
}

TEST_F(JunctionViewTest, TheAngleSitsOnTheBisectorOutsideTheFirstStripsBackRightCorner) {
    struct TCase {
        std::string Name;
        double Angle;
        TJI Intersection;
        // The shift before the bisector move: along the first strip (0), or none.
        double Shift;
    };
    // The direction depends on the angle alone: 180 - 90 / 2 = 135 degrees for the inside cases
    // and 180 - 270 / 2 = 45 for the outside ones. The overlap decides whether the start point is
    // first shifted by 101 along x.
    const std::vector<TCase> cases = {
        {"square", 90, TJI::NoOverlapSquare, 0},
        {"front overlaps inside", 90, TJI::LeftPanelOverlaps, -H},
        {"front overlaps outside", 270, TJI::LeftPanelOverlaps, 0},
        {"back overlaps outside", 270, TJI::RightPanelOverlaps, H},
        {"back overlaps inside", 90, TJI::RightPanelOverlaps, 0},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Name);
        TJunction& junction = Junction(1);
        junction.StoreAngle(item.Angle);
        junction.SetIntersection(item.Intersection);
        // The junction is shared by the cases, so its angle and intersection are both set anew
        // before a fresh view is built.
        TJunctionViewBase view(nullptr, &junction);
        const TPointDouble backRight = view.LeftPanelTopDown().BackRight();
        const TPointDouble expected = Translated(P(backRight.X + item.Shift, backRight.Y), LT / 8,
                                                 NormaliseAngle(180 - item.Angle / 2));
        EXPECT_TRUE(Near(view.AngleTextPoint(), expected));
    }
}

TEST_F(JunctionViewTest, TheLabelLiesInsideTheCornerTheStripsMake) {
    TJunction& junction = Junction(1);
    junction.StoreAngle(90);
    junction.SetIntersection(TJI::NoOverlapSquare);
    // With the numbers put in, the point is (125, 101 + 1300 - 125) = (125, 1276).
    TJunctionViewBase view(nullptr, &junction);
    // The first strip's back-left corner (0, H), up the second strip's length, then 125 right and
    // 125 down.
    EXPECT_TRUE(Near(view.LabelPoint(), P(125, H + LT - 125)));
}

TEST_F(JunctionViewTest, AJunctionWithoutBothPanelsIsInvalid) {
    TJunction loose;
    EXPECT_THROW(
        {
            try {
                TJunctionViewBase view(nullptr, &loose);
            } catch (const EkwException& error) {
                EXPECT_STREQ(error.what(), "Invalid Junction!");
                // Thrown on so that EXPECT_THROW still sees the exception after its text has been
                // compared.
                throw;
            }
        },
        EkwException);
    // A left panel alone is not enough either.
    TGlassPanel* single = AddUnjoinedPanel(*Shower, cSide);
    loose.SetLeftPanel(single);
    EXPECT_THROW(TJunctionViewBase(nullptr, &loose), EkwException);
    TSingleJunctionView root(&loose);
    EXPECT_THROW(root.Update(Shower.get()), EkwException);
    // The failed Update must not leave a half-built child in the root.
    EXPECT_EQ(root.Children().Count(), 0);
    // The junction is a local while the panel was added to the shower, so the link is cleared from
    // both ends before the junction goes away.
    loose.SetLeftPanel(nullptr);
    single->SetRightJunction(nullptr);
}

TEST_F(JunctionViewTest, ASecondJunctionViewStandsAQuarterStripAfterTheFirstOnesBox) {
    // Update is not called here. The children are added by hand, and the second takes its place
    // from the one before it.
    TSingleJunctionView root(&Junction(1));
    auto* first = root.Children().Add(std::make_unique<TJunctionViewBase>(&root, &Junction(1)));
    auto* second = root.Children().Add(std::make_unique<TJunctionViewBase>(&root, &Junction(2)));
    EXPECT_TRUE(Near(first->StartPoint(), P(0, 0)));
    EXPECT_TRUE(Near(second->StartPoint(), Translated(first->BottomRight(), LT / 4, 0)));
    EXPECT_TRUE(Near(second->LeftPanelTopDown().StartPoint(), second->StartPoint()));
}

} // namespace
} // namespace vardell
