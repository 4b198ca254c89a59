/*
 * Checks the geometry of the top-down strip that pictures a glass panel from above: its four
 * corners, its text and its start point. The fixtures supply inline panels; a test sets mitres, or
 * a junction's angle and intersection, and then builds a view and reads its points. That order
 * matters, so the table-driven tests build a new view for each case after changing the shared
 * design. Expected points are worked out from thickness H, length LT and gap Q, except in the
 * imperial and panel view tests, which take other sizes.
 */
#include "views/TopDownViews.h"

#include "business/DesignFixture.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "core/TestEntity.h"
#include "models/DXFAllowances.h"
#include "models/ReportSettings.h"
#include "views/DimensionViews.h"
#include "views/JunctionViews.h"
#include "views/PanelViews.h"
#include "views/RecordingCanvas.h"
#include "views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vardell {
namespace {

using L = TLayerType;
using TJI = TJunctionIntersection;

// The strip's thickness, its length outside a panel view and a quarter of the thickness (metric).
constexpr double H = 101;
constexpr double LT = 1300;
constexpr double Q = H / 4;

class TopDownViewTest : public TShowerTest {
protected:
    // The base set-up runs before Shower is touched. Update notifications go off before the panels
    // are added, and nothing in these fixtures turns them on again, so later edits to edges and
    // junctions are made with them off.
    void SetUp() override {
        TShowerTest::SetUp();
        Shower->DisableNotifyUpdates();
        Panels = AddInlinePanels(*Shower, {cSide, cSide});
    }

    // Fixes the mitre of the panel's side edge whatever its junction says.
    static void SetMitre(TEdge* AEdge, double AMitre) {
        // The override goes on even when AMitre is 0, so a zero is an explicit square end and not
        // a return to what the junction gives.
        AEdge->SetOverrideMitre(true);
        AEdge->SetMitre(AMitre);
    }

    // Order matters: index 0 is the panel whose strip is measured, and index 1 is the one whose
    // left junction the junction tests alter.
    std::vector<TGlassPanel*> Panels;
};

TEST_F(TopDownViewTest, APanelWithoutMitresIsAPlainRectangleWithItsTextInTheMiddle) {
    TGlassPanelTopDownViewStandardised view(nullptr, Panels[0]);
    TRecordingCanvas canvas(TStandardLayer::slJunctionTopDown);
    // Made visible here so that the text check below does not hang on the layer's default state.
    canvas.Layers().GetItem(L::latGlassPanelOverheadText)->SetVisible(true);
    view.Draw2D(canvas);

    const std::vector<TCanvasCall> lines = CallsNamed(canvas.Calls(), "Line");
    // Asserted, not expected, because the loop indexes four entries and must not run on a shorter
    // list.
    ASSERT_EQ(lines.size(), 4U);
    const std::vector<TPointDouble> corners = {P(0, 0), P(LT, 0), P(LT, H), P(0, H)};
    for (size_t index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(Near(lines[index].Points[0], corners[index]));
        EXPECT_TRUE(Near(lines[index].Points[1], corners[(index + 1) % 4]));
        EXPECT_EQ(lines[index].Layer, L::latGlassPanelOverhead);
    }
    const std::vector<TCanvasCall> texts = CallsNamed(canvas.Calls(), "TextOut");
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0].Text, "Overhead view");
    EXPECT_EQ(texts[0].Orientation, 0);
    EXPECT_EQ(texts[0].Layer, L::latGlassPanelOverheadText);
    EXPECT_TRUE(Near(texts[0].Points[0], P(LT / 2, H / 2)));
    EXPECT_TRUE(canvas.Balanced());
    EXPECT_DOUBLE_EQ(view.Length(), LT);
    EXPECT_DOUBLE_EQ(view.Height(), H);
    EXPECT_TRUE(Near(view.EndPoint(), P(LT, H)));
}

TEST_F(TopDownViewTest, TheStripIsFourInchesThickInImperial) {
    UseImperial();
    TGlassPanelTopDownViewScaled view(nullptr, Panels[0]);
    EXPECT_DOUBLE_EQ(view.Height(), 4);
    // The imperial length is a size of its own, not LT converted: 50 inches is 1270 mm, while the
    // metric strip is 1300.
    EXPECT_DOUBLE_EQ(view.Length(), 50);
    EXPECT_TRUE(Near(view.BackRight(), P(50, 4)));
}

TEST_F(TopDownViewTest, EachMitreCutsBackOnlyItsOwnFaceAtItsOwnEnd) {
    struct TCase {
        std::string Name;
        bool LeftEdge;
        double Mitre;
        TPointDouble FrontLeft, FrontRight, BackRight, BackLeft;
    };
    // The cut-back is thickness times the tangent of the mitre, 101 * tan 30° ≈ 58.31. The sign
    // picks the face: negative shortens the front, positive the back. A right front mitre
    // therefore ends the front at 1300 - 58.31 = 1241.69 and leaves the back at 1300.
    const double cut = H * std::tan(30 * 3.14159265358979323846 / 180);
    const std::vector<TCase> cases = {
        {"left front", true, -30, P(cut, 0), P(LT, 0), P(LT, H), P(0, H)},
        {"left back", true, 30, P(0, 0), P(LT, 0), P(LT, H), P(cut, H)},
        {"right front", false, -30, P(0, 0), P(LT - cut, 0), P(LT, H), P(0, H)},
        {"right back", false, 30, P(0, 0), P(LT, 0), P(LT - cut, H), P(0, H)},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Name);
        // Both edges are set on every pass because the cases share one panel; the 0 clears the
        // mitre that an earlier case left on the other edge.
        SetMitre(Panels[0]->LeftEdge(), item.LeftEdge ? item.Mitre : 0);
        SetMitre(Panels[0]->RightEdge(), item.LeftEdge ? 0 : item.Mitre);
        TGlassPanelTopDownViewStandardised view(nullptr, Panels[0]);
        EXPECT_TRUE(Near(view.FrontLeft(), item.FrontLeft));
        EXPECT_TRUE(Near(view.FrontRight(), item.FrontRight));
        EXPECT_TRUE(Near(view.BackRight(), item.BackRight));
        EXPECT_TRUE(Near(view.BackLeft(), item.BackLeft));
        // The text stays in the middle of the uncut strip.
        EXPECT_TRUE(Near(view.TextCentre(), P(LT / 2, H / 2)));
    }
}

TEST_F(TopDownViewTest, ATopDownViewWithoutAPanelIsAProgrammingError) {
    EXPECT_THROW(TGlassPanelTopDownViewScaled(nullptr, nullptr), EkwDeveloperException);
}

// The second strip of a junction picture: turned by the junction and placed beside the first strip
// as the junction's intersection asks. The first strip starts at (0, 0) along 0.
class TopDownJunctionTest : public TopDownViewTest {
protected:
    // Dereferenced without a check, so it relies on the second inline panel having a left
    // junction.
    TJunction& Junction() { return *Panels[1]->LeftJunction(); }

    void Join(double AAngle, TJI AIntersection) {
        Junction().StoreAngle(AAngle);
        Junction().SetIntersection(AIntersection);
    }
};

TEST_F(TopDownJunctionTest, TheSecondStripTurnsAndStartsAsTheIntersectionAsks) {
    struct TCase {
        std::string Name;
        double Angle;
        TJI Intersection;
        double Rotation;
        TPointDouble Start;
    };
    // At a mitred corner the gap Q lies along the diagonal, so it splits equally into X and Y:
    // 25.25 * √0.5 ≈ 17.85 each way.
    const double d = Q * std::sqrt(0.5);
    // A mitre of 45 degrees cuts back a whole thickness.
    const std::vector<TCase> cases = {
        {"straight", 180, TJI::NoOverlapSquare, 0, P(LT + Q, 0)},
        {"square inside", 90, TJI::NoOverlapSquare, 90, P(LT + Q + H, H + Q)},
        {"square outside", 270, TJI::NoOverlapSquare, 270, P(LT + Q, -Q)},
        // Back mitres of 45: the first strip's front face is whole.
        {"mitre inside", 90, TJI::NoOverlapMiter, 90, P(LT + d, d)},
        // Front mitres of 45: the first strip's front face ends a thickness early and the second
        // strip starts back by its own cut-back.
        {"mitre outside", 270, TJI::NoOverlapMiter, 270, P(LT - H + d, -d + H)},
        {"left overlaps inside", 90, TJI::LeftPanelOverlaps, 90, P(LT, 1.25 * H)},
        {"left overlaps outside", 270, TJI::LeftPanelOverlaps, 270, P(LT - H, -Q)},
        {"right overlaps inside", 90, TJI::RightPanelOverlaps, 90, P(LT + 1.25 * H, 0)},
        {"right overlaps outside", 270, TJI::RightPanelOverlaps, 270, P(LT + Q, H)},
    };
    // StartPoint is the corner before any mitre is cut. In "mitre outside" it is about (1216.85,
    // 83.15); the second strip's own cut-back of 101 along 270 degrees brings its front face to
    // (1216.85, -17.85), which is Q away from the first strip's front end at (1199, 0).
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Name);
        Join(item.Angle, item.Intersection);
        TJunctionViewBase view(nullptr, &Junction());
        const TGlassPanelTopDownViewBase& first = view.LeftPanelTopDown();
        const TGlassPanelTopDownViewBase& second = view.RightPanelTopDown();
        EXPECT_TRUE(Near(first.StartPoint(), P(0, 0)));
        EXPECT_DOUBLE_EQ(first.Rotation(), 0);
        EXPECT_DOUBLE_EQ(second.Rotation(), item.Rotation);
        EXPECT_TRUE(Near(second.StartPoint(), item.Start));
    }
}

TEST_F(TopDownJunctionTest, ASecondStripTurnedAQuarterRunsItsLengthUpAndItsThicknessLeft) {
    Join(90, TJI::NoOverlapSquare);
    TJunctionViewBase view(nullptr, &Junction());
    const TGlassPanelTopDownViewBase& second = view.RightPanelTopDown();
    const TPointDouble start = second.StartPoint();
    // Thickness runs 90 degrees on from the strip's rotation, hence 90 + 90 = 180, towards smaller
    // X. With the start at (1426.25, 126.25), the front ends at (1426.25, 1426.25) and the back at
    // (1325.25, 1426.25), leaving the gap of 25.25 from the first strip's end at 1300.
    EXPECT_DOUBLE_EQ(second.HeightRotation(), 180);
    EXPECT_TRUE(Near(second.FrontRight(), P(start.X, start.Y + LT)));
    EXPECT_TRUE(Near(second.BackRight(), P(start.X - H, start.Y + LT)));
    EXPECT_TRUE(Near(second.EndPoint(), P(start.X - H, start.Y + LT)));
}

TEST_F(TopDownViewTest, InAPanelViewTheStripIsAsWideAsTheEdgesAndStandsAboveTheTopDimensions) {
    // The account goes in before any panel view is made, so the views are built with its DXF
    // allowances and report settings in the session cache.
    UseSessionAccount(std::make_shared<TDrawingAccount>());
    TGlassPanel& panel = *Panels[0];
    panel.BottomEdge()->Length().SetValue(900);
    panel.TopEdge()->Length().SetValue(900);
    panel.LeftEdge()->Length().SetValue(1900);
    panel.RightEdge()->Length().SetValue(1900);
    SetMitre(panel.LeftEdge(), -30);
    // Stops here if the mitre did not reach the panel, since the cut-back checks at the end depend
    // on it.
    ASSERT_TRUE(panel.HasLeftOrRightMitre());

    for (const bool scaled : {true, false}) {
        SCOPED_TRACE(scaled ? "scaled" : "standardised");
        std::unique_ptr<TGlassPanelViewBase> view =
            scaled ? std::unique_ptr<TGlassPanelViewBase>(NewPanelView<TGlassPanelViewScaled>(nullptr, &panel))
                   : std::unique_ptr<TGlassPanelViewBase>(NewPanelView<TGlassPanelViewStandardised>(nullptr, &panel));
        // Found by type among the view's children, so the test does not depend on their order. It
        // stays null when there is no strip, and the assertion after the loop stops the test
        // before it is used.
        TGlassPanelTopDownViewBase* strip = nullptr;
        for (int index = 0; index < view->Children().Count(); ++index) {
            if (auto* found = dynamic_cast<TGlassPanelTopDownViewBase*>(view->Children().Items(index))) {
                strip = found;
            }
        }
        ASSERT_NE(strip, nullptr);
        // The strip's kind has to follow its owner's: a scaled panel view holds a scaled strip, a
        // standardised one does not.
        EXPECT_EQ(scaled, dynamic_cast<TGlassPanelTopDownViewScaled*>(strip) != nullptr);
        EXPECT_EQ(strip->PanelViewOwner(), view.get());
        const TkwViewObjectContainer& edges = *view->EdgeContainer();
        // Rules out an empty edge container, where the length check that follows could pass by
        // comparing zero with zero.
        EXPECT_GT(edges.BoundsWidth(), 0);
        EXPECT_DOUBLE_EQ(strip->Length(), edges.BoundsWidth());
        EXPECT_DOUBLE_EQ(strip->Rotation(), 0);
        // Straight up from the edges' left side to the top dimensions' height, then two rows more.
        const TPointDouble expected =
            P(edges.TopLeft().X, view->DimensionContainer()->Top().TopLeft().Y + 2 * DoubleTextHeight.GetValue());
        EXPECT_TRUE(Near(strip->StartPoint(), expected));
        // The front-mitred left edge cuts back the strip's front face only.
        EXPECT_NEAR(strip->FrontLeft().X - expected.X, H * std::tan(30 * 3.14159265358979323846 / 180), 1e-9);
        // The back corner stays directly above the start point by one thickness, which shows that
        // the mitre moved the front corner alone.
        EXPECT_TRUE(Near(strip->BackLeft(), P(expected.X, expected.Y + H)));
    }
}

} // namespace
} // namespace vardell
