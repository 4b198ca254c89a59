/*
 * Checks the template views, which draw a row of panels at fixed sizes instead of their real ones.
 * Tests build a design, then either let a clearance view create the row through Update or
 * construct a template for one panel directly. A template holds its edge views as children, and
 * those hold the clearances, mitre marks and mitre texts, so the helpers that search direct
 * children are used level by level. Positions come from the constants below, and a canvas that
 * also notes pens and fonts checks what is drawn.
 */
#include "views/TemplateViews.h"

#include "business/DesignFixture.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Shower.h"
#include "business/Transom.h"
#include "core/Exceptions.h"
#include "core/TestEntity.h"
#include "models/ReportSettings.h"
#include "views/RecordingCanvas.h"
#include "views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vardell {
namespace {

using L = TLayerType;
using E = TEdgeType;

// The template sizes (metric): height, length, notch, corner, gap, transom box and its gap.
constexpr double HT = 1800;
constexpr double LT = 1300;
constexpr double N = 600;
constexpr double C = 325;
constexpr double G = 550;

// Records the pen style each line is drawn with and the font colour of each text.
class TPenCanvas : public TRecordingCanvas {
public:
    using TRecordingCanvas::TRecordingCanvas;
    // The base class records the call, and the style is noted right after it. Entry n of Styles
    // therefore belongs to the nth Line call, as long as the call list is not cleared in between.
    void Line(const TPointDouble& AP1, const TPointDouble& AP2) override {
        TRecordingCanvas::Line(AP1, AP2);
        Styles.push_back(Pen().Style);
    }
    // Pairs colours with texts in the same way: entry n of Colours belongs to the nth TextOut
    // call.
    void TextOut(const std::string& AText, const TPointDouble& ATextCentre, int AOrientation) override {
        TRecordingCanvas::TextOut(AText, ATextCentre, AOrientation);
        Colours.push_back(Font().Color);
    }
    std::vector<TPenStyle> Styles;
    std::vector<TColor> Colours;
};

// An account whose report settings put three panels in a row of the installation sheet.
class TSheetAccount : public TTestAccountBase {
public:
    TSheetAccount() {
        Id = TVariant(1);
        Reports->GetInstallSheet()->SetPanelsPerRow(3);
    }
    std::shared_ptr<IReportSettings> GetReportSettings() const override { return Reports; }

    std::shared_ptr<TReportSettings> Reports = std::make_shared<TReportSettings>();
};

class TemplateViewTest : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        // The tests call Update on the view themselves or build a template directly, so they do
        // not rely on the design announcing its changes.
        Shower->DisableNotifyUpdates();
        Account = std::make_shared<TSheetAccount>();
        UseSessionAccount(Account);
    }

    // Sets the override flag together with the amount, and stores the amount in inches as well as
    // in millimetres, since Assign takes the imperial value first. A gap of 4 is stored as about
    // 0.157 and 4.
    static void SetGap(TEdge* AEdge, double AMetric) {
        AEdge->TightGap().SetOverrideGap(true);
        AEdge->TightGap().StoredAmount().Assign(AMetric / 25.4, AMetric);
    }

    // Looks at direct children and returns the first edge of that type, or a null pointer. A
    // transom box keeps its edges as its own children, so asking the door for its right edge
    // cannot return the box's.
    static TPanelTemplateEdgeView* EdgeView(TPanelTemplateView& ATemplate, TEdgeType AType) {
        for (int index = 0; index < ATemplate.Children().Count(); ++index) {
            if (auto* view = dynamic_cast<TPanelTemplateEdgeView*>(ATemplate.Children().Items(index))) {
                if (view->Edge().EdgeType() == AType) {
                    return view;
                }
            }
        }
        return nullptr;
    }

    // Collects direct children in list order. The dynamic_cast also accepts derived classes, so
    // asking for TPanelTemplateView would include door templates. The container keeps ownership of
    // what is returned.
    template <class T>
    static std::vector<T*> ChildrenOf(const TkwViewObjectContainer& AContainer) {
        std::vector<T*> result;
        for (int index = 0; index < AContainer.Children().Count(); ++index) {
            if (auto* child = dynamic_cast<T*>(AContainer.Children().Items(index))) {
                result.push_back(child);
            }
        }
        return result;
    }

    std::shared_ptr<TSheetAccount> Account;

private:
    // Views read and change metrics shared by all drawings, so they are saved around each test.
    TSavedTextMetrics FSavedMetrics;
};

// The heights add up to the full template: 1200 for the door, 300 of clearance and 300 for the
// transom box make 1800. The box is a child of the door's template, so the row still has two
// entries.
TEST_F(TemplateViewTest, ADoorTransomAndFixedRowGivesTwoTemplatesTheDoorShorterUnderItsTransomBox) {
    std::vector<TGlassPanel*> panels = AddInlinePanels(*Shower, {cLeftDoor, cSide});
    TTransom* transom = AddTransom(*Shower, panels[0]);
    TClearanceView view(0);
    view.Update(Shower.get());

    ASSERT_EQ(view.Children().Count(), 2);
    auto* door = dynamic_cast<TDoorPanelTemplateView*>(view.Children().Items(0));
    auto* fixed = dynamic_cast<TPanelTemplateView*>(view.Children().Items(1));
    ASSERT_NE(door, nullptr);
    ASSERT_NE(fixed, nullptr);
    // The cast to the base class above would succeed for a door too; this line shows that the
    // fixed panel did not get a door template.
    EXPECT_EQ(dynamic_cast<TDoorPanelTemplateView*>(fixed), nullptr);
    EXPECT_DOUBLE_EQ(door->Height(), HT - 600);
    EXPECT_DOUBLE_EQ(fixed->Height(), HT);

    const std::vector<TTransomPanelTemplateView*> boxes = ChildrenOf<TTransomPanelTemplateView>(*door);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(&boxes[0]->Transom(), transom);
    EXPECT_DOUBLE_EQ(boxes[0]->Height(), 300);
    EXPECT_DOUBLE_EQ(boxes[0]->Length(), LT);
    // The box starts 300 above the door's top at 1200, that is at 1500.
    EXPECT_TRUE(Near(boxes[0]->StartPoint(), P(0, HT - 600 + 300)));
    // The box's outline: its bottom edge along the door's width, its sides the box's height.
    TPanelTemplateEdgeView* boxBottom = EdgeView(*boxes[0], E::etBottom);
    ASSERT_NE(boxBottom, nullptr);
    EXPECT_TRUE(Near(boxBottom->StartPoint(), P(0, 1500)));
    EXPECT_TRUE(Near(boxBottom->EndPoint(), P(LT, 1500)));
    EXPECT_DOUBLE_EQ(EdgeView(*boxes[0], E::etRight)->Length(), 300);

    // The door's own right side is its shortened height; the fixed panel starts a gap further on.
    EXPECT_DOUBLE_EQ(EdgeView(*door, E::etRight)->Length(), HT - 600);
    // The door's template is 1300 long and the gap 550, so the fixed panel starts at X = 1850.
    EXPECT_TRUE(Near(fixed->StartPoint(), P(LT + G, 0)));

    TRecordingCanvas canvas(TStandardLayer::slClearances);
    view.Draw2D(canvas);
    EXPECT_TRUE(canvas.Balanced());
}

TEST_F(TemplateViewTest, ATransomOverTwoDoorsSpansBothTemplatesAndTheGap) {
    std::vector<TGlassPanel*> panels = AddInlinePanels(*Shower, {cLeftDoor, cRightDoor});
    AddTransom(*Shower, panels[0], panels[1]);
    TClearanceView view(0);
    view.Update(Shower.get());
    ASSERT_EQ(view.Children().Count(), 2);
    auto* left = dynamic_cast<TDoorPanelTemplateView*>(view.Children().Items(0));
    auto* right = dynamic_cast<TDoorPanelTemplateView*>(view.Children().Items(1));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const std::vector<TTransomPanelTemplateView*> boxes = ChildrenOf<TTransomPanelTemplateView>(*left);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_TRUE(ChildrenOf<TTransomPanelTemplateView>(*right).empty()) << "only the left door draws the box";
    // Two templates and the gap between them: 2 x 1300 + 550 = 3150. The box's top and bottom
    // edges have to follow that length, not the width of the door that holds it.
    EXPECT_DOUBLE_EQ(boxes[0]->Length(), 2 * LT + G);
    EXPECT_DOUBLE_EQ(EdgeView(*boxes[0], E::etBottom)->Length(), 2 * LT + G);
    EXPECT_DOUBLE_EQ(EdgeView(*boxes[0], E::etTop)->Length(), 2 * LT + G);
    // The right door draws no box but is shortened all the same, since the transom lies over it
    // too.
    EXPECT_DOUBLE_EQ(right->Height(), HT - 600);
}

TEST_F(TemplateViewTest, ALeftNotchedPanelStartsAtTheNotchEdgeHalfTheTemplateLong) {
    TGlassPanel* panel = AddInlinePanels(*Shower, {TPanelType::SideNotchLeft})[0];
    ASSERT_TRUE(panel->HasLeftNotch());
    // Built without an owner, the template starts at the origin, so the points below are absolute.
    TPanelTemplateView view(nullptr, panel);
    auto* first = dynamic_cast<TPanelTemplateEdgeView*>(view.Children().Items(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Edge().EdgeType(), E::etNotchLeftHorz);
    EXPECT_DOUBLE_EQ(first->Length(), LT / 2);
    // Around the outline: notch across and down, the rest of the bottom, up the right side, across
    // the top, down the left side to where the notch begins.
    const std::vector<TPanelTemplateEdgeView*> edges = ChildrenOf<TPanelTemplateEdgeView>(view);
    ASSERT_EQ(edges.size(), 6U);
    // With the numbers: the notch runs 650 across and 600 down, so the bottom lies at Y = -600.
    // The right side is 1800 long and ends at 1200, while the left side is just 1200 long because
    // the notch takes the rest.
    const std::vector<TPointDouble> ends = {P(LT / 2, 0), P(LT / 2, -N), P(LT, -N), P(LT, HT - N),
                                            P(0, HT - N), P(0, 0)};
    for (size_t index = 0; index < edges.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(Near(edges[index]->EndPoint(), ends[index]));
    }
    // The template ends at its bottom right corner, not at (0, 0) where the outline closes.
    EXPECT_TRUE(Near(view.EndPoint(), P(LT, -N)));
    EXPECT_EQ(view.LeftEdge()->Edge().EdgeType(), E::etLeft);
    EXPECT_EQ(view.TopEdge()->Edge().EdgeType(), E::etTop);
}

TEST_F(TemplateViewTest, RakeAndRadiusCornersSpanACornerSquareAndShowNoLengthText) {
    TGlassPanel* panel = AddInlinePanels(*Shower, {cSide})[0];
    TCorner* topRight = panel->TopRightCorner();
    ASSERT_NE(topRight, nullptr);
    topRight->SetCornerType(TCornerType::Radius);
    // Drops the edges worked out for the old corner; the next call to Edges() then includes the
    // radius.
    panel->ForgetEdges();
    TEdge* radius = panel->Edges().ItemByType(E::etRadiusRight);
    ASSERT_NE(radius, nullptr) << "the radius corner makes an edge of its own";
    TPanelTemplateView view(nullptr, panel);
    TPanelTemplateEdgeView* corner = EdgeView(view, E::etRadiusRight);
    ASSERT_NE(corner, nullptr);
    // The corner square has sides of 325, so the arc's edge runs from (1300, 1475) to (975, 1800).
    // The right side and the top each give up 325 of their length.
    EXPECT_TRUE(Near(corner->StartPoint(), P(LT, HT - C)));
    EXPECT_TRUE(Near(corner->EndPoint(), P(LT - C, HT)));
    EXPECT_DOUBLE_EQ(EdgeView(view, E::etRight)->Length(), HT - C);
    EXPECT_DOUBLE_EQ(EdgeView(view, E::etTop)->Length(), LT - C);

    TRecordingCanvas canvas(TStandardLayer::slClearances);
    view.Draw2D(canvas);
    const std::vector<TCanvasCall> arcs = CallsNamed(canvas.Calls(), "Arc");
    ASSERT_EQ(arcs.size(), 1U);
    // The circle about the corner square's inner corner, from the right side up to the top.
    EXPECT_TRUE(Near(arcs[0].Points[0], P(LT - 2 * C, HT)));
    EXPECT_TRUE(Near(arcs[0].Points[1], P(LT, HT - 2 * C)));
    EXPECT_TRUE(Near(arcs[0].Points[2], P(LT, HT - C)));
    EXPECT_TRUE(Near(arcs[0].Points[3], P(LT - C, HT)));
    // On the edge layer: the clearances' values and one length per edge but the radius.
    size_t clearances = 0;
    for (TPanelTemplateEdgeView* edge : ChildrenOf<TPanelTemplateEdgeView>(view)) {
        clearances += ChildrenOf<TEdgeClearanceDimensionView>(*edge).size();
    }
    EXPECT_TRUE(ChildrenOf<TEdgeClearanceDimensionView>(*corner).empty());
    size_t texts = 0;
    for (const TCanvasCall& text : CallsNamed(canvas.Calls(), "TextOut")) {
        // Texts on other layers, such as the panel's own description, are left out of the count.
        texts += text.Layer == L::layEdge ? 1 : 0;
    }
    // The outline has five edges, and the four straight ones show a length.
    EXPECT_EQ(texts, clearances + 4);
}

TEST_F(TemplateViewTest, AVerticalClearanceIs300LongAndShowsBothTightGapsTogether) {
    std::vector<TGlassPanel*> panels = AddInlinePanels(*Shower, {cLeftDoor});
    TTransom* transom = AddTransom(*Shower, panels[0]);
    // The two edges face each other across the same gap, so their amounts are added: 4 + 6 = 10.
    SetGap(panels[0]->TopEdge(), 4);
    SetGap(transom->Panel()->BottomEdge(), 6);
    TDoorPanelTemplateView door(nullptr, panels[0]);
    TPanelTemplateEdgeView* top = EdgeView(door, E::etTop);
    ASSERT_NE(top, nullptr);
    const std::vector<TEdgeClearanceDimensionView*> clearances = ChildrenOf<TEdgeClearanceDimensionView>(*top);
    ASSERT_EQ(clearances.size(), 2U) << "a door under a transom has a clearance at both ends of its top";
    for (const TEdgeClearanceDimensionView* clearance : clearances) {
        EXPECT_DOUBLE_EQ(clearance->Rotation(), 90);
        // Equals the space between the door's top at 1200 and the box at 1500, so the arrow
        // reaches from edge to edge.
        EXPECT_DOUBLE_EQ(clearance->Length(), 300);
        EXPECT_DOUBLE_EQ(clearance->TotalClearance().Value(), 10);
        EXPECT_EQ(clearance->TextOrientation(), 0);
    }
    // Half an arrow in from each end of the edge, which runs right to left along the top.
    EXPECT_TRUE(Near(clearances[0]->StartPoint(), P(LT - HalfArrowSize.GetValue(), HT - 600)));
    EXPECT_TRUE(Near(clearances[1]->StartPoint(), P(-HalfArrowSize.GetValue(), HT - 600)));

    // A side clearance runs across: 550 long.
    TPanelTemplateEdgeView* left = EdgeView(door, E::etLeft);
    const std::vector<TEdgeClearanceDimensionView*> sides = ChildrenOf<TEdgeClearanceDimensionView>(*left);
    ASSERT_FALSE(sides.empty());
    EXPECT_DOUBLE_EQ(sides[0]->Length(), 550);

    TRecordingCanvas canvas(TStandardLayer::slClearances);
    door.Draw2D(canvas);
    bool shown = false;
    for (const TCanvasCall& text : CallsNamed(canvas.Calls(), "TextOut")) {
        // Keeps an earlier match, since the texts of other clearances and lengths follow in the
        // same list.
        shown = shown || text.Text == clearances[0]->TotalClearance().AsString(false, true);
    }
    EXPECT_TRUE(shown);
    // The sum is written exactly like a plain value of 10, not as two amounts.
    EXPECT_EQ(clearances[0]->TotalClearance().AsString(false, true), TZRValue(10.0).AsString(false, true));
}

TEST_F(TemplateViewTest, TheClearancesEachEdgeNeeds) {
    std::vector<TGlassPanel*> panels = AddInlinePanels(*Shower, {cSide, cSide});
    // Without a ceiling the glass ends free at the top, so the top edge needs no clearance in the
    // cases below.
    Shower->SetToCeiling(false);
    struct TCase {
        int Panel;
        TEdgeType Edge;
        bool Start;
        bool End;
    };
    // Between walls: the first panel's left side and the last one's right side meet walls.
    const std::vector<TCase> cases = {
        {0, E::etLeft, true, true},   {0, E::etBottom, true, true}, {0, E::etRight, false, false},
        {0, E::etTop, false, false},  {1, E::etLeft, false, true},  {1, E::etRight, true, true},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(std::to_string(item.Panel) + " " + std::to_string(static_cast<int>(item.Edge)));
        TPanelTemplateView view(nullptr, panels[static_cast<size_t>(item.Panel)]);
        TPanelTemplateEdgeView* edge = EdgeView(view, item.Edge);
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->NeedsStartClearance(), item.Start);
        EXPECT_EQ(edge->NeedsEndClearance(), item.End);
    }
    Shower->SetToCeiling(true);
    // A new template, because the one built in the loop belonged to the design without a ceiling.
    // The same top edge now goes from no clearance to one at each end.
    TPanelTemplateView view(nullptr, panels[0]);
    EXPECT_TRUE(EdgeView(view, E::etTop)->NeedsStartClearance());
    EXPECT_TRUE(EdgeView(view, E::etTop)->NeedsEndClearance());
}

TEST_F(TemplateViewTest, AnAngledJunctionGetsAMarkerAStraightOneNone) {
    std::vector<TGlassPanel*> panels = AddInlinePanels(*Shower, {cSide, cSide, cSide});
    TJunction& angled = *panels[1]->LeftJunction();
    // The junction between the first and second panels gets the angle; the one before the third is
    // left alone and serves as the straight case.
    angled.StoreAngle(90);
    angled.SetIndex(2);
    TClearanceView view(0);
    view.Update(Shower.get());
    ASSERT_EQ(view.Children().Count(), 3);
    // A cast to a reference throws when the class is wrong, so no null check is needed here.
    auto& second = dynamic_cast<TPanelTemplateView&>(*view.Children().Items(1));
    auto& third = dynamic_cast<TPanelTemplateView&>(*view.Children().Items(2));
    EXPECT_EQ(ChildrenOf<THoleView>(second).size(), 1U);
    EXPECT_TRUE(ChildrenOf<THoleView>(third).empty());
    const std::vector<TTextViewBase*> texts = ChildrenOf<TTextViewBase>(second);
    // The template's own text comes first and the marker's second, hence index 1 below.
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_EQ(texts[1]->Text(), "J2");
    // Two thirds up, in the middle of the gap before the template.
    EXPECT_TRUE(Near(texts[1]->Centre(), P(LT + G / 2, 2.0 / 3.0 * HT)));
    EXPECT_DOUBLE_EQ(ChildrenOf<THoleView>(second)[0]->Radius(), G / 4);
}

TEST_F(TemplateViewTest, AGapPanelShowsItsTypeInGreyWithoutClearances) {
    std::vector<TGlassPanel*> panels = AddInlinePanels(*Shower, {cSide, cGap, cSide});
    TPanelTemplateView view(nullptr, panels[1]);
    EXPECT_EQ(view.PanelText(), "Gap");
    EXPECT_EQ(view.LayerType(), L::layGapPanel);
    for (TPanelTemplateEdgeView* edge : ChildrenOf<TPanelTemplateEdgeView>(view)) {
        EXPECT_EQ(edge->LayerType(), L::layGapEdge);
        EXPECT_TRUE(ChildrenOf<TEdgeClearanceDimensionView>(*edge).empty());
    }
    TPenCanvas canvas(TStandardLayer::slClearances);
    // Both gap layers are switched on so that lines and texts on them get recorded; a refused
    // layer would leave nothing to check.
    canvas.Layers().GetItem(L::layGapPanel)->SetVisible(true);
    canvas.Layers().GetItem(L::layGapEdge)->SetVisible(true);
    view.Draw2D(canvas);
    EXPECT_TRUE(canvas.Balanced());
    // The four edge lengths in grey, the type name in the layer's colour.
    const std::vector<TCanvasCall> texts = CallsNamed(canvas.Calls(), "TextOut");
    // Also guards the loop, which uses the same index for the texts and for the colours noted
    // beside them.
    ASSERT_EQ(texts.size(), 5U);
    int grey = 0;
    for (size_t index = 0; index < texts.size(); ++index) {
        if (texts[index].Text == "Gap") {
            EXPECT_NE(canvas.Colours[index], clGray);
        } else {
            EXPECT_EQ(texts[index].Layer, L::layGapEdge);
            grey += canvas.Colours[index] == clGray ? 1 : 0;
        }
    }
    EXPECT_EQ(grey, 4);
    EXPECT_EQ(canvas.Font().Color, clBlack) << "the font is put back";
    TGlassPanel* glass = panels[0];
    TPanelTemplateView glassView(nullptr, glass);
    // The counterpart: a panel with glass shows the description of its glass instead of a type
    // name.
    EXPECT_EQ(glassView.PanelText(), glass->Glass().Description());
}

TEST_F(TemplateViewTest, TheDoorIndicatorPointsAtTheHandleOrTheHingeAsTheAccountSays) {
    std::vector<TGlassPanel*> panels = AddInlinePanels(*Shower, {cLeftDoor, cRightDoor});
    struct TCase {
        TDoorIndicator Setting;
        int Panel;
        bool FromLeft;
    };
    // A left door has its hinge at the left, so pointing to the handle means a base at X = 0 and
    // an apex at (1300, 900). Switching the setting or the door's side mirrors the sign; switching
    // both brings it back.
    const std::vector<TCase> cases = {
        {TDoorIndicator::diPointsToHandle, 0, true},
        {TDoorIndicator::diPointsToHandle, 1, false},
        {TDoorIndicator::diPointsToHinge, 0, false},
        {TDoorIndicator::diPointsToHinge, 1, true},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(item.Setting)) + " " + std::to_string(item.Panel));
        // Set before the template is made, so that its construction already sees the setting.
        Defaults->SetDoorIndicator(item.Setting);
        TDoorPanelTemplateView door(nullptr, panels[static_cast<size_t>(item.Panel)]);
        const TPointDouble base = item.FromLeft ? P(0, 0) : P(LT, 0);
        const TPointDouble apex = item.FromLeft ? P(LT, HT / 2) : P(0, HT / 2);
        EXPECT_TRUE(Near(door.IndicatorBase(), base));
        EXPECT_TRUE(Near(door.IndicatorApex(), apex));
        const std::vector<TDoorPanelIndicatorView*> lines = ChildrenOf<TDoorPanelIndicatorView>(door);
        ASSERT_EQ(lines.size(), 2U);
        EXPECT_EQ(lines[0]->LayerType(), L::layDoorIndicator);
        // The two lines form a V on its side: from the bottom of the base to the apex and back to
        // the top at Y = 1800. The second line has to end on the base's side.
        EXPECT_TRUE(Near(lines[1]->EndPoint(), P(base.X, HT)));
    }
}

TEST_F(TemplateViewTest, AMitredEdgeGetsAMarkInsideItAndItsMitreWrittenOutside) {
    TGlassPanel* panel = AddInlinePanels(*Shower, {cSide, cSide})[0];
    struct TCase {
        double Mitre;
        TPenStyle Style;
    };
    // A front mitre is marked with a solid line, a back mitre with the layer's pen.
    for (const TCase& item : {TCase{-22.5, TPenStyle::psSolid}, TCase{22.5, TPenStyle::psDash}}) {
        SCOPED_TRACE(item.Mitre);
        // The mitre is stored with its override flag. The panel is reused from case to case, so
        // the back mitre of the last one is still on it after the loop.
        panel->RightEdge()->SetOverrideMitre(true);
        panel->RightEdge()->SetMitre(item.Mitre);
        TPanelTemplateView view(nullptr, panel);
        TPanelTemplateEdgeView* right = EdgeView(view, E::etRight);
        ASSERT_NE(right, nullptr);
        const std::vector<TPanelTemplateEdgeMitreView*> marks = ChildrenOf<TPanelTemplateEdgeMitreView>(*right);
        ASSERT_EQ(marks.size(), 1U);
        // The right side runs up from (LT, 0); the mark lies 40 inside it.
        EXPECT_TRUE(Near(marks[0]->StartPoint(), P(LT - 40, 0)));
        EXPECT_TRUE(Near(marks[0]->EndPoint(), P(LT - 40, HT)));
        const std::vector<TTextViewBase*> texts = ChildrenOf<TTextViewBase>(*right);
        ASSERT_EQ(texts.size(), 1U);
        EXPECT_EQ(texts[0]->Text(), panel->RightEdge()->MitreString(true));
        EXPECT_FALSE(texts[0]->Text().empty());
        EXPECT_EQ(texts[0]->Orientation(), 90);
        EXPECT_EQ(texts[0]->LayerType(), L::layEdgeMitres);
        // On the other side of the edge, 80 outside it at X = 1380, so it cannot collide with the
        // mark or the length text.
        EXPECT_TRUE(Near(texts[0]->Centre(), P(LT + 80, HT / 2)));
        // The length text stands inside the edge by 1.2 x half its width and the mark's inset.
        EXPECT_TRUE(Near(right->LabelPoint(10, 50), P(LT - 30 - 40, HT / 2)));

        TPenCanvas canvas(TStandardLayer::slClearances);
        // Starts with a dashed pen so that the cases differ: a front mitre has to change it to
        // solid, and a back mitre has to leave it.
        canvas.Pen().Style = TPenStyle::psDash;
        view.Draw2D(canvas);
        bool found = false;
        const std::vector<TCanvasCall> lines = CallsNamed(canvas.Calls(), "Line");
        // The styles are matched to the lines by index, so the two lists must be equally long.
        ASSERT_EQ(lines.size(), canvas.Styles.size());
        for (size_t index = 0; index < lines.size(); ++index) {
            if (lines[index].Layer == L::layEdgeMitres) {
                found = true;
                EXPECT_EQ(canvas.Styles[index], item.Style);
            }
        }
        // Without this the loop would also pass if no line had been drawn on the mitre layer.
        EXPECT_TRUE(found);
        EXPECT_EQ(canvas.Pen().Style, TPenStyle::psDash) << "the pen is put back";
    }
    // The bottom edge's length text stands above it by 1.2 x half the text's height.
    TPanelTemplateView view(nullptr, panel);
    // The mitre sits on the right edge, so the bottom edge has no mark and no inset of 40: 1.2 x 5
    // = 6 above the edge is all.
    EXPECT_TRUE(Near(EdgeView(view, E::etBottom)->LabelPoint(10, 50), P(LT / 2, 6)));
}

TEST_F(TemplateViewTest, ARowTheDesignDoesNotHaveIsAProgrammingError) {
    AddInlinePanels(*Shower, {cSide});
    // Rows count from 0, and this design has a single one.
    TClearanceView view(3);
    EXPECT_THROW(view.Update(Shower.get()), EkwDeveloperException);
    TClearanceView empty(0);
    std::unique_ptr<TShower> none = NewShower();
    empty.Update(none.get());
    // A design without panels is no error for row 0: the view stays empty instead of raising.
    EXPECT_EQ(empty.Children().Count(), 0);
}

} // namespace
} // namespace vardell
