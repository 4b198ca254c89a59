// The wire frame of whole designs, drawn on a recording pixel canvas: the outline of a single
// panel through the pixels worked out by hand from the viewing transform, the places of the
// measure labels, the view angle of in-line, L and U designs, and the arrangement of the panels.

#include "geometry/unitWF.h"

#include "business/Corner.h"
#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/GlassHeader.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "business/Transom.h"
#include "core/Exceptions.h"
#include "geometry/unitVMShower.h"
#include "geometry/unitWFMathLibrary.h"
#include "geometry/unitWFPantograph.h"

#include "business/DesignFixture.h"
#include "geometry/RecordingPixelCanvas.h"
#include "geometry/WireFrameDesignTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace vardell {
namespace {

using pixeltest::TLine;
using pixeltest::TRecordingCanvas;
using pixeltest::TText;

constexpr double Eps = 1e-9;

class WFShowerTest : public TWireFrameDesignTest {
protected:
    // The lines the panel outlines draw: every line but those of labels (none) and parts.
    std::vector<TLine> Draw(int ASize = 300) {
        canvas = TRecordingCanvas();
        DrawWireFrame(canvas, ASize, *Shower);
        return canvas.Lines;
    }

    const TText* TextOf(const std::string& AText) const {
        for (const TText& text : canvas.Texts) {
            if (text.text == AText) {
                return &text;
            }
        }
        return nullptr;
    }

    // The texts of the labels drawn, sorted.
    std::vector<std::string> SortedTexts() const {
        std::vector<std::string> texts;
        for (const TText& text : canvas.Texts) {
            texts.push_back(text.text);
        }
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    TRecordingCanvas canvas;
};

int Span(const TLine& ALine) {
    return std::abs(ALine.x2 - ALine.x1);
}

TEST_F(WFShowerTest, ASingleFixedPanelIsOneClosedOutlineThroughTheWorkedPixels) {
    SingleFixedPanel();
    const std::vector<TLine> lines = Draw();
    // Walked down the left edge, along the bottom, up the right edge and back along the top.
    const std::vector<TLine> expected = {
        {100, 53, 100, 247}, {100, 247, 200, 247}, {200, 247, 200, 53}, {200, 53, 100, 53}};
    EXPECT_EQ(lines, expected);
}

TEST_F(WFShowerTest, ThePictureHasAWhiteGroundDrawnFirstWithTheCanvasBrush) {
    SingleFixedPanel();
    Draw();
    ASSERT_FALSE(canvas.Calls.empty());
    EXPECT_EQ(canvas.Calls.front(), "Rectangle");
    ASSERT_EQ(canvas.Rects.size(), 1u);
    EXPECT_EQ(canvas.Rects[0], (TLine{0, 0, 300, 300}));
    EXPECT_EQ(canvas.RectPens[0], 0xFFFFFF);
    EXPECT_EQ(canvas.RectBrushes[0], TWFBrushStyle::bsSolid);
    // The outline itself is black, and the labels leave the brush as they found it.
    EXPECT_EQ(canvas.Pen, 0);
    EXPECT_EQ(canvas.Brush, TWFBrushStyle::bsSolid);
}

TEST_F(WFShowerTest, MeasureLabelsSitBesideTheMiddleOfTheirEdges) {
    SingleFixedPanel();
    Draw();
    // Text is 10 px high and 6 px a character. The left edge runs from plotter pixel (100, 247)
    // down to (100, 53): its middle is (100, 150); the label's left-bottom pixel is
    // (100 - 24 - 3, 150 - 5), its top row 300 - 145 - 10.
    ASSERT_EQ(canvas.Texts.size(), 3u);
    std::vector<TText> texts = canvas.Texts;
    std::sort(texts.begin(), texts.end(), [](const TText& A, const TText& B) { return A.x < B.x; });
    EXPECT_EQ(texts[0].text, "2000");
    EXPECT_EQ(texts[0].x, 73);
    EXPECT_EQ(texts[0].y, 145);
    // The base under the bottom edge's middle (150, 53): (150 - 12, 53 - 10 - 3).
    EXPECT_EQ(texts[1].text, "1000");
    EXPECT_EQ(texts[1].x, 138);
    EXPECT_EQ(texts[1].y, 300 - 40 - 10);
    // The right wall to the right of the right edge's middle (200, 150).
    EXPECT_EQ(texts[2].text, "2000");
    EXPECT_EQ(texts[2].x, 203);
    EXPECT_EQ(texts[2].y, 145);
    for (const TText& text : texts) {
        EXPECT_EQ(text.brush, TWFBrushStyle::bsClear);
    }
}

TEST_F(WFShowerTest, EveryMeasureKindHasItsLabelPlaceOrNone) {
    TGlassPanel* panel = SingleFixedPanel();
    // On the left edge, drawn from plotter pixel (100, 247) to (100, 53): mx 100, my 150.
    // The label "123" is 18 wide and 10 high.
    struct TCase {
        TTightMeasureKind Kind;
        bool Labelled;
        int I, J;
    };
    const std::vector<TCase> cases = {
        {TTightMeasureKind::tmkLeft, true, 100 - 18 - 3, 150 - 5},
        {TTightMeasureKind::tmkNotchLeftVert, true, 100 - 18 - 3, 150 - 5},
        {TTightMeasureKind::tmkRight, true, 103, 150 - 5},
        {TTightMeasureKind::tmkNotchRightVert, true, 103, 150 - 5},
        {TTightMeasureKind::tmkBase, true, 100 - 9, 150 - 10 - 3},
        {TTightMeasureKind::tmkNotchLeftHorz, true, 100 - 9, 150 - 10 - 3},
        {TTightMeasureKind::tmkNotchRightHorz, true, 100 - 9, 150 - 10 - 3},
        {TTightMeasureKind::tmkLeftStepDown, true, 100 - 18 - 3, 53 + 3},
        {TTightMeasureKind::tmkRightStepUp, true, 103, 247 + 5},
        {TTightMeasureKind::tmkHead, false, 0, 0},
        {TTightMeasureKind::tmkTransom, false, 0, 0},
        {TTightMeasureKind::tmkRakeLeftVert, false, 0, 0},
        {TTightMeasureKind::tmkRadiusLeftVert, false, 0, 0},
        {TTightMeasureKind::tmkDoor, false, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        TTightMeasure* measure = AddMeasure(*Shower, panel->LeftEdge(), c.Kind, 123);
        Draw();
        const TText* text = TextOf("123");
        if (c.Labelled) {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->x, c.I);
            EXPECT_EQ(text->y, 300 - c.J - 10);
        } else {
            EXPECT_EQ(text, nullptr);
        }
        Shower->TightMeasures().Remove(measure);
    }
}

TEST_F(WFShowerTest, CompositeMeasuresAndMeasuresOfOtherEdgesGetNoLabel) {
    TGlassPanel* panel = SingleFixedPanel();
    const std::size_t before = (Draw(), canvas.Texts.size());
    TTightMeasure* child = AddMeasure(*Shower, panel->TopEdge(), TTightMeasureKind::tmkBase, 321);
    TCompositeTightMeasure* composite = AddComposite(*Shower, TTightMeasureKind::tmkBase, {child});
    composite->StoredLength().Assign(654 / 25.4, 654);
    // A measure of an edge of no panel of the design.
    TEdge stray(nullptr, TEdgeType::etLeft);
    AddMeasure(*Shower, &stray, TTightMeasureKind::tmkLeft, 987);
    Draw();
    // Only the child, a simple measure of a drawn edge, adds a label: its share of the whole,
    // under the top edge's middle (150, 247).
    ASSERT_EQ(canvas.Texts.size(), before + 1);
    EXPECT_EQ(TextOf("987"), nullptr);
    const std::string share = child->Length().AsString(false, false);
    EXPECT_EQ(share, "654");
    const TText* text = TextOf(share);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->x, 150 - 9);
    EXPECT_EQ(text->y, 300 - (247 - 13) - 10);
    Shower->TightMeasures().Remove(composite);
}

TEST_F(WFShowerTest, LabelsAreLengthsWithoutUnitsInBothSystems) {
    TGlassPanel* panel = SingleFixedPanel();
    AddMeasure(*Shower, panel->LeftEdge(), TTightMeasureKind::tmkLeft, 0)->StoredLength().Assign(40.5, 1030);
    DefaultMeasuringSystem().SetImperial(true);
    Flatten(*panel, 40, 80);
    Draw();
    // 40 1/2 in: no inch mark and no hyphen between the whole and the fraction.
    EXPECT_NE(TextOf("40 1/2"), nullptr);
    EXPECT_EQ(TextOf("40-1/2"), nullptr);
    DefaultMeasuringSystem().SetMetric(true);
    Flatten(*panel, 1000, 2000);
    Draw();
    EXPECT_NE(TextOf("1030"), nullptr);
}

TEST_F(WFShowerTest, AnInLineDesignIsSeenFromTheFront) {
    Design({{cSide, cInline}, {cSide, cInline}});
    const std::vector<TLine> lines = Draw();
    ASSERT_EQ(lines.size(), 8u);
    // Seen square on: bottoms and tops are level, sides upright, and both panels equally wide.
    for (const TLine& line : lines) {
        EXPECT_TRUE(line.x1 == line.x2 || line.y1 == line.y2)
            << line.x1 << "," << line.y1 << " " << line.x2 << "," << line.y2;
    }
    EXPECT_EQ(Span(lines[1]), Span(lines[5]));
    EXPECT_EQ(lines[1].x2, lines[5].x1);
}

TEST_F(WFShowerTest, AnLAndAUDesignAreSeenFromHalfwayRound) {
    for (const std::vector<TPanelStep>& steps :
         {std::vector<TPanelStep>{{cSide, cInline}, {cReturn, cSquare}},
          std::vector<TPanelStep>{{cReturn, cInline}, {cSide, cSquare}, {cReturn, cSquare}}}) {
        SCOPED_TRACE(steps.size());
        Shower = NewShower();
        std::vector<TGlassPanel*> panels = Design(steps);
        ASSERT_EQ(Shower->AngleForAllPanels(), 90.0 * static_cast<double>(steps.size() - 1));
        const std::vector<TLine> lines = Draw();
        ASSERT_EQ(lines.size(), 4 * steps.size());
        // Seen at 45 degrees the panels at right angles to each other look equally wide, and
        // their bottoms slope.
        const int first = Span(lines[1]);
        EXPECT_GT(first, 10);
        for (std::size_t p = 0; p < steps.size(); ++p) {
            EXPECT_NEAR(Span(lines[4 * p + 1]), first, 1) << p;
            EXPECT_NE(lines[4 * p + 1].y1, lines[4 * p + 1].y2) << p;
        }
    }
}

TEST_F(WFShowerTest, TheViewAngleFollowsTheTurnOfAllPanels) {
    struct TCase {
        double Angle, Azimuth;
    };
    for (const TCase& c : std::vector<TCase>{{0, 0},
                                             {-30, -30},
                                             {90, 45},
                                             {169, 84.5},
                                             {170, 45},
                                             {180, 45},
                                             {190, 45},
                                             {200, 100},
                                             {270, 135}}) {
        EXPECT_DOUBLE_EQ(WireFrameAzimuth(c.Angle), c.Azimuth) << c.Angle;
    }
}

TEST_F(WFShowerTest, TheViewSizeIsAFortiethOfTheLargerExtentAndNeverZero) {
    struct TCase {
        double Width, Height;
        std::int64_t Size;
    };
    for (const TCase& c : std::vector<TCase>{{1000, 2000, 50},
                                             {3000, 2000, 75},
                                             {2000, 1019.6, 50},
                                             {100, 19, 2},
                                             {10, 10, 1},
                                             {0, 0, 1},
                                             // Round half to even, as the plotter rounds.
                                             {100, 20, 2},
                                             {100, 140, 4}}) {
        EXPECT_EQ(WireFrameViewSize(c.Width, c.Height), c.Size) << c.Width << " x " << c.Height;
    }
    // An extent without a size draws at the smallest view.
    EXPECT_EQ(WireFrameViewSize(std::nan(""), 2000), 50);
    EXPECT_EQ(WireFrameViewSize(HUGE_VAL, 10), 1);
}

TEST_F(WFShowerTest, ASmallDesignStillDraws) {
    TGlassPanel* panel = SingleFixedPanel();
    Flatten(*panel, 10, 10);
    const std::vector<TLine> lines = Draw();
    ASSERT_EQ(lines.size(), 4u);
    // A fortieth of 10 rounds to 0; at the smallest view, 1, a unit spans 2 world units, 5 px.
    EXPECT_EQ(Span(lines[1]), 50);
    EXPECT_EQ(lines[1].x1, 125);
}

TEST_F(WFShowerTest, APanelIsCentredOnTheOrigin) {
    SingleFixedPanel();
    TRecordingCanvas recording;
    TPantoGraph plotter(&recording, 300, 300);
    TWFShower model(&plotter, Shower.get());
    // The extent is the arranged one, before the centring move.
    EXPECT_DOUBLE_EQ(model.ExtremeLeft(), 0);
    EXPECT_DOUBLE_EQ(model.ExtremeRight(), 1000);
    EXPECT_DOUBLE_EQ(model.ExtremeTop(), -2000);
    EXPECT_DOUBLE_EQ(model.ExtremeBottom(), 0);
    ASSERT_EQ(model.Panels().Count(), 1u);
    TWFGlassPanel& panel = *model.Panels().mrGetItem(0);
    ASSERT_EQ(panel.Edges().Count(), 4u);
    // Y is the vector model's negated: the left edge walks down from the top.
    const TWFEdge& left = *panel.Edges().mrGetItem(0);
    EXPECT_NEAR(left.StartPoint().X(), -500, Eps);
    EXPECT_NEAR(left.StartPoint().Y(), 1000, Eps);
    EXPECT_NEAR(left.EndPoint().Y(), -1000, Eps);
    EXPECT_NEAR(panel.ExtremeRight(), 500, Eps);
    EXPECT_NEAR(panel.ExtremeLeft(), -500, Eps);
    EXPECT_NEAR(panel.ExtremeTop(), -1000, Eps);
    EXPECT_NEAR(panel.ExtremeBottom(), 1000, Eps);
    EXPECT_EQ(left.VMEdge()->edge(), panel.GlassPanel()->LeftEdge());
    // Nothing is drawn until the model is plotted.
    EXPECT_TRUE(recording.Lines.empty());
}

TEST_F(WFShowerTest, PanelsAreTurnedAndPlacedAroundTheEnclosure) {
    std::vector<TGlassPanel*> panels =
        Design({{cReturn, cInline}, {cSide, cSquare}, {cReturn, cSquare}}, 800);
    panels[0]->RightJunction()->SetIntersection(TJunctionIntersection::NoOverlapSquare);
    panels[1]->RightJunction()->SetIntersection(TJunctionIntersection::NoOverlapMiter);
    for (TGlassPanel* panel : panels) {
        Flatten(*panel, 800, 2000);
    }
    ASSERT_TRUE(Shower->IsValid());
    ASSERT_DOUBLE_EQ(panels[1]->Thickness(), 10);
    TRecordingCanvas recording;
    TPantoGraph plotter(&recording, 300, 300);
    TWFShower model(&plotter, Shower.get());
    ASSERT_EQ(model.Panels().Count(), 3u);
    std::vector<TWFGlassPanel*> wf;
    for (TGlassPanel* panel : panels) {
        wf.push_back(model.Panels().itemBy(panel));
        ASSERT_NE(wf.back(), nullptr);
        EXPECT_NEAR(wf.back()->VMGlassPanel()->exteriorWidth(), 800, Eps);
    }
    EXPECT_EQ(wf[0]->RelativeRot(), 0);
    EXPECT_EQ(wf[1]->RelativeRot(), 90);
    EXPECT_EQ(wf[2]->RelativeRot(), 180);
    // The square butt joint leaves room for the next panel's 10 mm glass (10 x tan 45); the
    // mitred one none. The back runs 810 to the right, the second return 800 to the front.
    EXPECT_NEAR(model.ExtremeLeft(), 0, Eps);
    EXPECT_NEAR(model.ExtremeRight(), 810, 1e-6);
    EXPECT_NEAR(model.ExtremeBack(), 0, Eps);
    EXPECT_NEAR(model.ExtremeFront(), 800, 1e-6);
    EXPECT_NEAR(model.ExtremeTop(), -2000, 1e-6);
    EXPECT_NEAR(model.ExtremeBottom(), 0, 1e-6);
    // Then everything is centred: (-405, 1000, -400).
    struct TCase {
        std::size_t Panel;
        double X1, Z1, X2, Z2;
    };
    for (const TCase& c :
         std::vector<TCase>{{0, 0, 0, 800, 0}, {1, 810, 0, 810, 800}, {2, 810, 800, 10, 800}}) {
        SCOPED_TRACE(c.Panel);
        const TWFEdge& bottom = *wf[c.Panel]->Edges().mrGetItem(1);
        EXPECT_NEAR(bottom.StartPoint().X(), c.X1 - 405, 1e-6);
        EXPECT_NEAR(bottom.StartPoint().Y(), -1000, 1e-6);
        EXPECT_NEAR(bottom.StartPoint().Z(), c.Z1 - 400, 1e-6);
        EXPECT_NEAR(bottom.EndPoint().X(), c.X2 - 405, 1e-6);
        EXPECT_NEAR(bottom.EndPoint().Z(), c.Z2 - 400, 1e-6);
    }
    EXPECT_NEAR(wf[2]->RelativeXYZ().X(), -405, 1e-6);
    EXPECT_NEAR(wf[2]->RelativeXYZ().Y(), 1000, 1e-6);
    EXPECT_NEAR(wf[2]->RelativeXYZ().Z(), -400, 1e-6);
}

TEST_F(WFShowerTest, AnAngledButtJointLeavesRoomForTheThinnerGlass) {
    std::vector<TGlassPanel*> panels = Design({{cSide, cInline}, {cReturn, cQuadrant}}, 800);
    panels[0]->RightJunction()->SetIntersection(TJunctionIntersection::NoOverlapSquare);
    for (TGlassPanel* panel : panels) {
        Flatten(*panel, 800, 2000);
    }
    panels[0]->Glass().Thickness().Assign(0.25, 6);
    panels[1]->Glass().Thickness().Assign(0.5, 12);
    ASSERT_TRUE(Shower->IsValid());
    ASSERT_EQ(panels[0]->RightJunction()->Angle(), 135);
    TRecordingCanvas recording;
    TPantoGraph plotter(&recording, 300, 300);
    TWFShower model(&plotter, Shower.get());
    TWFGlassPanel* second = model.Panels().itemBy(panels[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->RelativeRot(), 45);
    // 6 x tan 22.5 past the first panel's 800, before the centring move.
    const double dx = -(model.ExtremeRight() - model.ExtremeLeft()) / 2;
    const TWFEdge& bottom = *second->Edges().mrGetItem(1);
    EXPECT_NEAR(bottom.StartPoint().X() - dx, 800 + 6 * std::tan(std::numbers::pi / 8), 1e-6);
    EXPECT_NEAR(model.ExtremeRight(),
                800 + 6 * std::tan(std::numbers::pi / 8) + 800 * std::cos(std::numbers::pi / 4), 1e-6);
}

TEST_F(WFShowerTest, AButtJointInLineLeavesNoRoom) {
    std::vector<TGlassPanel*> panels = Design({{cSide, cInline}, {cSide, cInline}});
    panels[0]->RightJunction()->SetIntersection(TJunctionIntersection::NoOverlapSquare);
    panels[0]->Glass().Thickness().Assign(0.25, 6);
    panels[1]->Glass().Thickness().Assign(0.5, 12);
    ASSERT_EQ(panels[0]->RightJunction()->Intersection(), TJunctionIntersection::NoOverlapSquare);
    ASSERT_EQ(panels[0]->RightJunction()->Angle(), 180);
    TRecordingCanvas recording;
    TPantoGraph plotter(&recording, 300, 300);
    TWFShower model(&plotter, Shower.get());
    TWFGlassPanel* second = model.Panels().itemBy(panels[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->RelativeRot(), 0);
    // The second panel starts where the first ends, before the centring move.
    const double dx = -(model.ExtremeRight() - model.ExtremeLeft()) / 2;
    EXPECT_NEAR(second->Edges().mrGetItem(1)->StartPoint().X() - dx, 1000, 1e-9);
    EXPECT_NEAR(model.ExtremeRight(), 2000, 1e-9);
}

TEST_F(WFShowerTest, AGapIsPlacedAndMeasuredButNotDrawn) {
    Design({{cSide, cInline}, {cGap, cInline}, {cSide, cInline}});
    {
        TRecordingCanvas recording;
        TPantoGraph plotter(&recording, 300, 300);
        TWFShower model(&plotter, Shower.get());
        ASSERT_EQ(model.Panels().Count(), 3u);
        EXPECT_NEAR(model.ExtremeRight() - model.ExtremeLeft(), 3000, 1e-6);
    }
    const std::vector<TLine> lines = Draw();
    ASSERT_EQ(lines.size(), 8u);
    // The two glass panels stand a gap's width apart: 3000 span 80 of the 120 world units.
    EXPECT_NEAR(Span(lines[1]), 67, 1);
    EXPECT_NEAR(lines[5].x1 - lines[1].x2, 67, 1);
}

TEST_F(WFShowerTest, ATransomPanelIsTurnedAndPlacedWithItsLeftDoor) {
    std::vector<TGlassPanel*> panels = Design({{cSide, cInline}, {cLeftDoor, cSquare}}, 800);
    TTransom* transom = AddTransom(*Shower, panels[1]);
    ASSERT_TRUE(panels[1]->IsTransomLeftDoor());
    ASSERT_TRUE(Shower->IsValid());
    TGlassPanel* transomPanel = transom->Panel();
    Flatten(*transomPanel, 800, 300);
    transomPanel->Glass().Thickness().Assign(0.375, 10);
    TRecordingCanvas recording;
    TPantoGraph plotter(&recording, 300, 300);
    TWFShower model(&plotter, Shower.get());
    ASSERT_EQ(model.Panels().Count(), 3u);
    TWFGlassPanel* door = model.Panels().itemBy(panels[1]);
    TWFGlassPanel* over = model.Panels().itemBy(transomPanel);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(door->RelativeRot(), 90);
    EXPECT_EQ(over->RelativeRot(), 90);
    // Both start at the side panel's right end and run to the front.
    const TWFEdge& doorLeft = *door->Edges().mrGetItem(0);
    const TWFEdge& overLeft = *over->Edges().mrGetItem(0);
    EXPECT_NEAR(overLeft.StartPoint().X(), doorLeft.StartPoint().X(), 1e-6);
    EXPECT_NEAR(overLeft.StartPoint().Z(), doorLeft.StartPoint().Z(), 1e-6);
    const TWFEdge& overTop = *over->Edges().mrGetItem(3);
    EXPECT_NEAR(overTop.StartPoint().Z() - overTop.EndPoint().Z(), 800, 1e-6);
    // The transom stands above the door.
    EXPECT_GT(overLeft.EndPoint().Y(), doorLeft.StartPoint().Y() - 1e-6);
    // The door plane's two panels are drawn; the transom panel is drawn too.
    EXPECT_EQ(Draw().size(), 12u);
}

TEST_F(WFShowerTest, TheGlassHeaderIsOnTheFirstPanelOfTheDoorPlaneWhenTheSeriesUsesIt) {
    std::vector<TGlassPanel*> panels = Design(
        {{cReturn, cInline}, {cSide, cSquare}, {cLeftDoor, cInline}}, 800, [&](std::vector<TGlassPanel*>&) {
            Shower->PartSeries().HeadSupport().SetHeadSupportType(THeadSupportType::hstGlassHeader);
            Shower->PartSeries().HeadSupport().SetSelected(true);
        });
    ASSERT_TRUE(Shower->PartSeries().HeadSupport().GlassHeaderInUse());
    Shower->GlassHeader().Length().SetValue(1600);
    Shower->GlassHeader().Width().SetValue(100);
    TRecordingCanvas recording;
    TPantoGraph plotter(&recording, 300, 300);
    TWFShower model(&plotter, Shower.get());
    ASSERT_EQ(model.Panels().Count(), 3u);
    // The plane of the door is the side panel and the door; the header goes with the side panel.
    EXPECT_EQ(model.Panels().itemBy(panels[0])->GlassHeader(), nullptr);
    EXPECT_EQ(model.Panels().itemBy(panels[1])->GlassHeader(), &Shower->GlassHeader());
    EXPECT_EQ(model.Panels().itemBy(panels[2])->GlassHeader(), nullptr);
    EXPECT_EQ(model.Panels().itemBy(panels[1])->Edges().Count(), 8u);
    EXPECT_EQ(model.Panels().itemBy(panels[2])->Edges().Count(), 4u);

    // Without the series' glass header there is none.
    Shower->PartSeries().HeadSupport().SetSelected(false);
    TWFShower without(&plotter, Shower.get());
    EXPECT_EQ(without.Panels().itemBy(panels[1])->GlassHeader(), nullptr);
}

TEST_F(WFShowerTest, AGlassHeaderSpansTheDoorPlaneAndGetsNoLabels) {
    std::vector<TGlassPanel*> panels = Design({{cSide, cInline}, {cLeftDoor, cInline}, {cReturn, cQuadrant}});
    TGlassHeader& header = Shower->GlassHeader();
    header.Length().SetValue(1500);
    header.Width().SetValue(100);
    ASSERT_DOUBLE_EQ(header.LeftAngle(), 90);
    ASSERT_DOUBLE_EQ(header.RightAngle(), 135);
    TRecordingCanvas recording;
    TPantoGraph plotter(&recording, 300, 300);
    TVMShower vmShower(Shower.get());
    vmShower.update(true, true, true);
    TVMGlassPanel* vmPanel = vmShower.VMPanels().itemBy(panels[0]);
    ASSERT_NE(vmPanel, nullptr);
    TWFGlassPanel panel(&plotter, vmPanel, &header);
    EXPECT_EQ(panel.GlassHeader(), &header);
    ASSERT_EQ(panel.Edges().Count(), 8u);
    // The right end is cut back by the 45 degrees the plane turns there: 100 x tan 45.
    const std::vector<std::vector<double>> corners = {{0, 0, 0}, {1500, 0, 0}, {1600, 0, 100}, {0, 0, 100}};
    for (std::size_t e = 0; e < 4; ++e) {
        SCOPED_TRACE(e);
        const TWFEdge& edge = *panel.Edges().mrGetItem(4 + e);
        EXPECT_EQ(edge.VMEdge(), nullptr);
        const std::vector<double>& a = corners[e];
        const std::vector<double>& b = corners[(e + 1) % 4];
        EXPECT_NEAR(edge.StartPoint().X(), a[0], 1e-9);
        EXPECT_NEAR(edge.StartPoint().Z(), a[2], 1e-9);
        EXPECT_NEAR(edge.EndPoint().X(), b[0], 1e-9);
        EXPECT_NEAR(edge.EndPoint().Z(), b[2], 1e-9);
    }
    EXPECT_NEAR(panel.ExtremeFront(), 100, Eps);
    EXPECT_NEAR(panel.ExtremeRight(), 1600, Eps);

    // Drawn with and without the header, the labels are the same: a measure of the header's
    // panel's top edge and one of no edge label nothing more when the header is there.
    AddMeasure(*Shower, panels[0]->TopEdge(), TTightMeasureKind::tmkBase, 444);
    AddMeasure(*Shower, nullptr, TTightMeasureKind::tmkBase, 555);
    const std::size_t linesWithout = Draw().size();
    const std::vector<std::string> without = SortedTexts();
    EXPECT_EQ(std::count(without.begin(), without.end(), "444"), 1);
    EXPECT_EQ(std::count(without.begin(), without.end(), "555"), 0);
    Shower->PartSeries().HeadSupport().SetHeadSupportType(THeadSupportType::hstGlassHeader);
    Shower->PartSeries().HeadSupport().SetSelected(true);
    ASSERT_TRUE(Shower->PartSeries().HeadSupport().GlassHeaderInUse());
    EXPECT_EQ(Draw().size(), linesWithout + 4);
    EXPECT_EQ(SortedTexts(), without);
}

TEST_F(WFShowerTest, TheGlassHeaderIsCutBackAtAnEndWhereThePlaneTurnsForward) {
    std::vector<TGlassPanel*> panels =
        Design({{cReturn, cInline}, {cSide, cSquare}, {cLeftDoor, cInline}, {cReturn, cSquare}}, 800);
    TGlassHeader& header = Shower->GlassHeader();
    header.Length().SetValue(1600);
    header.Width().SetValue(100);
    TVMShower vmShower(Shower.get());
    vmShower.update(true, true, true);
    TVMGlassPanel* vmPanel = vmShower.VMPanels().itemBy(panels[1]);
    ASSERT_NE(vmPanel, nullptr);
    TRecordingCanvas recording;
    TPantoGraph plotter(&recording, 300, 300);
    // Only an end whose angle lies between square and straight is cut back, by W x tan of the
    // angle past square: 100 x tan 45 = 100, 100 x tan 30; a square, acute or reflex end is not.
    struct TCase {
        double Left, Right, D, C;
    };
    const double tan30 = 100 * std::tan(std::numbers::pi / 6);
    for (const TCase& c : std::vector<TCase>{{90, 90, 0, 0},
                                             {135, 90, 100, 0},
                                             {90, 135, 0, 100},
                                             {135, 135, 100, 100},
                                             {120, 90, tan30, 0},
                                             {90, 120, 0, tan30},
                                             {270, 90, 0, 0},
                                             {90, 270, 0, 0},
                                             {225, 90, 0, 0},
                                             {90, 225, 0, 0},
                                             {45, 90, 0, 0},
                                             {90, 45, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.Left) + " " + std::to_string(c.Right));
        panels[1]->LeftJunction()->SetAngle(c.Left);
        panels[2]->RightJunction()->SetAngle(c.Right);
        ASSERT_DOUBLE_EQ(header.LeftAngle(), c.Left);
        ASSERT_DOUBLE_EQ(header.RightAngle(), c.Right);
        TWFGlassPanel panel(&plotter, vmPanel, &header);
        ASSERT_EQ(panel.Edges().Count(), 8u);
        // The back corners stay at 0 and L; the front ones reach past them by c and d.
        const TWFEdge& right = *panel.Edges().mrGetItem(5);
        const TWFEdge& front = *panel.Edges().mrGetItem(6);
        EXPECT_NEAR(right.StartPoint().X(), 1600, 1e-9);
        EXPECT_NEAR(right.StartPoint().Z(), 0, 1e-9);
        EXPECT_NEAR(front.StartPoint().X(), 1600 + c.C, 1e-9);
        EXPECT_NEAR(front.StartPoint().Z(), 100, 1e-9);
        EXPECT_NEAR(front.EndPoint().X(), -c.D, 1e-9);
        EXPECT_NEAR(front.EndPoint().Z(), 100, 1e-9);
    }
}

TEST_F(WFShowerTest, ADesignWithACutoutOnARadiusEdgeStillDraws) {
    TGlassPanel* panel = SingleFixedPanel();
    panel->TopLeftCorner()->SetCornerType(TCornerType::Radius);
    panel->TopLeftCorner()->Height().SetValue(100);
    panel->TopLeftCorner()->Width().SetValue(100);
    Flatten(*panel, 1000, 2000);
    // The corner takes its size off the top and the left edge.
    panel->TopEdge()->Length().SetValue(900);
    panel->LeftEdge()->Length().SetValue(1900);
    ASSERT_TRUE(Shower->IsValid());
    TEdge* radius = panel->Edges().ItemByType(TEdgeType::etRadiusLeft);
    ASSERT_NE(radius, nullptr);
    auto cutout = std::make_unique<TCutout>(Shower.get());
    cutout->SetCutoutType(TCutoutType::ctHoleSingle);
    cutout->SetEdge(radius);
    cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
    cutout->SetOffsetPosition(TOffsetPosition::opFromLeft);
    cutout->SetOffsetAmount(TLength(20));
    Shower->ManuallyAddedCutouts().Add(std::move(cutout));
    ASSERT_EQ(radius->GetCutouts(TElbowLocation::elNone).size(), 1u);
    const std::vector<TLine> lines = Draw();
    // The four straight edges and the radius edge, one line from its start to its end, closing
    // the outline.
    ASSERT_EQ(lines.size(), 5u);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const TLine& next = lines[(l + 1) % lines.size()];
        EXPECT_EQ(lines[l].x2, next.x1) << l;
        EXPECT_EQ(lines[l].y2, next.y1) << l;
    }
    // The left edge starts 100 below the top: 10 px at this scale.
    EXPECT_EQ(lines[0], (TLine{100, 63, 100, 247}));
    EXPECT_EQ(lines[4], (TLine{110, 53, 100, 63}));
}

TEST_F(WFShowerTest, AnEdgeClippedAwayEntirelyGetsNoLabels) {
    std::vector<TGlassPanel*> panels = Design({{cSide, cInline}, {cSide, cInline}});
    // Drawn as it is, the left panel's labels lie left of the middle column 150: the left wall
    // and its base; the right panel's are its base and the right wall.
    Draw();
    ASSERT_EQ(canvas.Texts.size(), 4u);
    std::vector<TText> left;
    for (const TText& text : canvas.Texts) {
        if (text.x < 150) {
            left.push_back(text);
        }
    }
    ASSERT_EQ(left.size(), 2u);

    // The same picture with the right panel moved far off to the side, out of the view: its
    // lines are clipped away entirely and its labels go with them.
    TRecordingCanvas recording;
    TPantoGraph plotter(&recording, 300, 300);
    TWFShower model(&plotter, Shower.get());
    ASSERT_EQ(WireFrameViewSize(model.ExtremeRight() - model.ExtremeLeft(),
                                model.ExtremeBottom() - model.ExtremeTop()),
              50);
    ASSERT_NE(model.Panels().itemBy(panels[1]), nullptr);
    model.Panels().itemBy(panels[1])->Translate(1e7, 0, 0);
    plotter.SetProjection(TProjection::pOrthoXY);
    plotter.ViewPort(0, 1, 0, 1);
    plotter.WorldCoordinatesRange(-60, 60, -60, 60);
    plotter.SetTransform(ViewingMatrix(TCoordinate::coordSpherical, 0, DegToRad(15), 10000, 50, 50, 1));
    model.Plot();
    ASSERT_EQ(recording.Lines.size(), 4u);
    ASSERT_EQ(recording.Texts.size(), left.size());
    for (std::size_t t = 0; t < left.size(); ++t) {
        EXPECT_EQ(recording.Texts[t].text, left[t].text);
        EXPECT_EQ(recording.Texts[t].x, left[t].x);
        EXPECT_EQ(recording.Texts[t].y, left[t].y);
    }
}

TEST_F(WFShowerTest, PlotterErrorsPassThroughTheDrawing) {
    SingleFixedPanel();
    // A canvas whose drawing fails part-way.
    class TFailingCanvas : public TRecordingCanvas {
    public:
        void Line(int, int, int, int) override { throw EGraphicsError("Window/Viewport Error"); }
    };
    TFailingCanvas failing;
    EXPECT_THROW(DrawWireFrame(failing, 300, *Shower), EGraphicsError);
    // The next drawing starts afresh.
    EXPECT_EQ(Draw().size(), 4u);
}

TEST_F(WFShowerTest, ListsRefuseIndexesOutsideThemAndMissingItems) {
    TWFEdgeList edges;
    EXPECT_THROW(edges.mrGetItem(0), EkwDeveloperException);
    EXPECT_THROW(edges.Add(nullptr), EkwDeveloperException);
    EXPECT_EQ(edges.Add(std::make_unique<TWFEdge>(nullptr, TVMVector(1, 2, 3), TVMVector(4, 5, 6), nullptr)),
              0u);
    const TWFEdge& edge = *edges.mrGetItem(0);
    // Copies with Y negated.
    EXPECT_EQ(edge.StartPoint().Y(), -2);
    EXPECT_EQ(edge.EndPoint().Y(), -5);
    EXPECT_EQ(edge.ExtremeLeft(), 1);
    EXPECT_EQ(edge.ExtremeRight(), 4);
    EXPECT_EQ(edge.ExtremeTop(), -5);
    EXPECT_EQ(edge.ExtremeBottom(), -2);
    EXPECT_EQ(edge.ExtremeBack(), 3);
    EXPECT_EQ(edge.ExtremeFront(), 6);
    edges.mSetItem(0, std::make_unique<TWFEdge>(nullptr, TVMVector(7, 8, 9), TVMVector(7, 8, 9), nullptr));
    EXPECT_EQ(edges.mrGetItem(0)->StartPoint().X(), 7);
    EXPECT_THROW(edges.mSetItem(1, std::make_unique<TWFEdge>(nullptr, TVMVector(), TVMVector(), nullptr)),
                 EkwDeveloperException);
    EXPECT_THROW(edges.mSetItem(0, nullptr), EkwDeveloperException);

    TWFGlassPanelList panels;
    EXPECT_THROW(panels.mrGetItem(0), EkwDeveloperException);
    EXPECT_THROW(panels.Add(nullptr), EkwDeveloperException);
    EXPECT_EQ(panels.itemBy(nullptr), nullptr);
    EXPECT_THROW(TWFEdge(nullptr, nullptr), EkwDeveloperException);
    EXPECT_THROW(TWFGlassPanel(nullptr, nullptr, nullptr), EkwDeveloperException);
}

} // namespace
} // namespace vardell
