/*
 * Checks the enclosure picture, which shows a shower's measures as a chain of walls, steps and
 * bases, by comparing recorded drawing calls with fixed coordinates. Panels are added to a shower,
 * its measures are generated, View.Update builds one child view per shown measure, and drawing
 * records the calls. The tests change outages through the measures, which belong to the design and
 * outlive a rebuild of the view. A newly added outage needs another Update before it is drawn,
 * while the child views must be fetched again after each Update.
 */
#include "views/EnclosureViews.h"

#include "business/DesignFixture.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "core/Exceptions.h"
#include "views/RecordingCanvas.h"
#include "views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <ostream>
#include <string>
#include <vector>

namespace vardell {
namespace {

using L = TLayerType;
using TOT = TOutageType;

// Makes a failed comparison readable: the checks on points print the recorded point through this.
std::string Text(const TPointDouble& APoint) {
    return "(" + std::to_string(APoint.X) + ", " + std::to_string(APoint.Y) + ")";
}

// Turns an offset from a segment's start, as the case tables give it, into a position in the
// picture.
TPointDouble Plus(const TPointDouble& APoint, const TPointDouble& AOffset) {
    return P(APoint.X + AOffset.X, APoint.Y + AOffset.Y);
}

// The calls of the picture's segments: everything drawn between the circle at a segment's start
// and the circle at its end, the segment's own line first.
std::vector<std::vector<TCanvasCall>> SegmentCalls(const std::vector<TCanvasCall>& ACalls) {
    std::vector<std::vector<TCanvasCall>> segments;
    // The count's parity tells where the loop is: odd means between the two circles of a segment,
    // even means outside. Six circles therefore give three segments.
    int ellipses = 0;
    for (const TCanvasCall& call : ACalls) {
        if (call.Method == "Ellipse") {
            if (ellipses % 2 == 0) {
                segments.emplace_back();
            }
            ++ellipses;
            continue;
        }
        // Layer pushes and pops are passed over. The list has an entry whenever the count is odd,
        // because the opening circle has just added one.
        if (ellipses % 2 == 1 && (call.Method == "Line" || call.Method == "TextOut")) {
            segments.back().push_back(call);
        }
    }
    return segments;
}

class EnclosureViewTest : public TShowerTest {
protected:
    void SetUp() override {
        // The base class's set-up has to come first, since the shower it provides is used on the
        // next line. A test that replaces the shower must switch the updates off again.
        TShowerTest::SetUp();
        // Built without recalculating, so that the measures are the ones generated here.
        Shower->DisableNotifyUpdates();
    }

    // Inline panels of the types, numbered 1.. from the left, with their generated measures.
    std::vector<TGlassPanel*> Build(const std::vector<TPanelType>& ATypes) {
        std::vector<TGlassPanel*> panels = AddInlinePanels(*Shower, ATypes);
        // With updates off nothing else in the fixture generates the measures, so this has to
        // follow the adding of the panels.
        Shower->GenerateTightMeasures();
        return panels;
    }

    // Returns the design's own measure, not a copy, so an outage set through the pointer changes
    // the shower. The index counts the shown measures, not the entries of the shower's measure
    // list.
    TTightMeasureBase* Shown(int AIndex) {
        return &dynamic_cast<TEnclosureMeasureView*>(View.Children().Items(AIndex))->TightMeasure();
    }

    // Rebuilds the picture from the design and draws it on a fresh enclosure canvas.
    TRecordingCanvas& Draw() {
        // The update replaces the child views, so a child fetched before this call must not be
        // used after it. Pointers to measures stay usable.
        View.Update(Shower.get());
        // The new canvas drops the calls of an earlier drawing, so the counts in a test cover one
        // picture.
        Canvas = TRecordingCanvas(TStandardLayer::slEnclosure);
        View.Draw2D(Canvas);
        // This is the fixture's own canvas: a second Draw also changes what a reference from the
        // first one shows.
        return Canvas;
    }

    TEnclosureView View;
    TRecordingCanvas Canvas{TStandardLayer::slEnclosure};
};

// --- The outline --------------------------------------------------------------------------

TEST_F(EnclosureViewTest, ASidePanelBetweenWallsDrawsLeftBaseAndRightWithCirclesAtTheirEnds) {
    Build({cSide});
    TRecordingCanvas& canvas = Draw();

    ASSERT_EQ(View.Children().Count(), 3);
    EXPECT_EQ(Shown(0)->Kind(), TTightMeasureKind::tmkLeft);
    EXPECT_EQ(Shown(1)->Kind(), TTightMeasureKind::tmkBase);
    EXPECT_EQ(Shown(2)->Kind(), TTightMeasureKind::tmkRight);

    const std::vector<double> lengths = {600, 200, 600};
    // Segment n runs from corner n to corner n + 1: down 600, right 200 and up 600. The picture is
    // open at the top, between (200, 0) and (0, 0).
    const std::vector<TPointDouble> corners = {P(0, 0), P(0, -600), P(200, -600), P(200, 0)};
    const std::vector<TCanvasCall> lines = CallsNamed(canvas.Calls(), "Line");
    const std::vector<TCanvasCall> circles = CallsNamed(canvas.Calls(), "Ellipse");
    ASSERT_EQ(lines.size(), 3U) << "no outage, no outage line";
    // Three segments with a circle at either end make six, though there are just four corners: at
    // the two inner corners both neighbours draw their own circle.
    ASSERT_EQ(circles.size(), 6U);
    for (size_t segment = 0; segment < 3; ++segment) {
        SCOPED_TRACE("segment " + std::to_string(segment));
        const TPointDouble start = corners[segment];
        const TPointDouble end = corners[segment + 1];
        EXPECT_DOUBLE_EQ(View.Children().Items(static_cast<int>(segment))->Length(), lengths[segment]);
        EXPECT_TRUE(Near(lines[segment].Points[0], start)) << Text(lines[segment].Points[0]);
        EXPECT_TRUE(Near(lines[segment].Points[1], end)) << Text(lines[segment].Points[1]);
        EXPECT_EQ(lines[segment].Layer, L::layShower);
        // A circle of radius 5 is the box 5 each way around its centre.
        for (size_t side = 0; side < 2; ++side) {
            const TPointDouble centre = side == 0 ? start : end;
            // Circles come in pairs per segment, so the end of segment 1 is circle 2 * 1 + 1 = 3.
            const TCanvasCall& circle = circles[2 * segment + side];
            EXPECT_TRUE(Near(circle.Points[0], P(centre.X - 5, centre.Y + 5))) << Text(circle.Points[0]);
            EXPECT_TRUE(Near(circle.Points[1], P(centre.X + 5, centre.Y - 5))) << Text(circle.Points[1]);
            EXPECT_EQ(circle.Layer, L::layShower);
        }
    }
    EXPECT_TRUE(CallsNamed(canvas.Calls(), "TextOut").empty());
    EXPECT_TRUE(canvas.Balanced());
}

TEST_F(EnclosureViewTest, OnlyTheMeasuresShownOnTheEnclosureViewGetASegment) {
    Build({cSide, cSide});
    Draw();

    std::vector<TTightMeasureBase*> expected;
    // The expected list is collected in the order of the shower's measures, so the check below
    // covers the order of the segments as well as their selection.
    TShowerTightMeasureList& measures = Shower->TightMeasures();
    for (int index = 0; index < measures.Count(); ++index) {
        if (measures[index]->ShowOnEnclosureView()) {
            expected.push_back(measures[index]);
        }
    }
    // If no measure were left out, the test would not show that the view leaves any out.
    ASSERT_LT(expected.size(), static_cast<size_t>(measures.Count())) << "heads and bases in a run are left out";
    ASSERT_EQ(View.Children().Count(), static_cast<int>(expected.size()));
    for (size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(Shown(static_cast<int>(index)), expected[index]);
    }
}

TEST_F(EnclosureViewTest, AWallWhosePanelHasANotchOrANibOnItsSideIs400Long) {
    struct TCase {
        const char* Name;
        TPanelType Type;
        bool LeftNotch;
        bool RightNotch;
        double Left;
        // The last two numbers are the expected wall lengths: 400 on a side with a notch or a nib,
        // 600 otherwise.
        double Right;
    };
    const std::vector<TCase> cases = {
        {"left notch", cSide, true, false, 400, 600},
        {"right notch", cSide, false, true, 600, 400},
        {"nib", TPanelType::SideNib, false, false, 400, 400},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Shower = NewShower();
        Shower->DisableNotifyUpdates();
        // Adds the panel without the Build helper, because the corners have to be set before the
        // measures are generated.
        TGlassPanel* panel = AddPanels(*Shower, {{c.Type, cInline}})[0];
        if (c.LeftNotch) {
            panel->BottomLeftCorner()->SetCornerType(TCornerType::Notch);
        }
        if (c.RightNotch) {
            panel->BottomRightCorner()->SetCornerType(TCornerType::Notch);
        }
        Shower->ReindexPanels();
        Shower->GenerateTightMeasures();
        View.Update(Shower.get());

        // Counts the walls met, so that the test cannot pass on a picture in which a wall is
        // missing.
        int walls = 0;
        for (int index = 0; index < View.Children().Count(); ++index) {
            const TTightMeasureKind kind = Shown(index)->Kind();
            const double length = View.Children().Items(index)->Length();
            if (kind == TTightMeasureKind::tmkLeft) {
                EXPECT_DOUBLE_EQ(length, c.Left);
                ++walls;
            } else if (kind == TTightMeasureKind::tmkRight) {
                EXPECT_DOUBLE_EQ(length, c.Right);
                ++walls;
            } else {
                // Whatever is not a wall, a base or a step, has the fixed length 200.
                EXPECT_DOUBLE_EQ(length, 200) << "kind " << static_cast<int>(kind);
            }
        }
        EXPECT_EQ(walls, 2);
    }
}

TEST_F(EnclosureViewTest, EachSegmentStartsWhereThePreviousOneEnds) {
    Build({cSide, cSide});
    Draw();

    // The left wall, the base run under both panels (its two bases are not shown) and the right
    // wall.
    ASSERT_EQ(View.Children().Count(), 3);
    // The run is a single segment of 200 although it stands for two panels, so the right wall is
    // at x = 200, as with one panel.
    ASSERT_TRUE(Shown(1)->IsComposite());
    EXPECT_TRUE(Near(View.Children().Items(0)->StartPoint(), P(0, 0)));
    for (int index = 1; index < View.Children().Count(); ++index) {
        EXPECT_TRUE(Near(View.Children().Items(index)->StartPoint(), View.Children().Items(index - 1)->EndPoint()));
    }
    // The composite base run turns with the edge of its first child.
    EXPECT_DOUBLE_EQ(View.Children().Items(1)->Rotation(), 0);
    // Angles count counterclockwise from pointing right: 270 runs down the left wall and 90 up the
    // right one.
    EXPECT_DOUBLE_EQ(View.Children().Items(0)->Rotation(), 270);
    EXPECT_DOUBLE_EQ(View.Children().Items(2)->Rotation(), 90);
    EXPECT_TRUE(Near(View.Children().Items(2)->EndPoint(), P(200, 0))) << "the outline closes";
}

// --- Normal outages -----------------------------------------------------------------------

struct TNormalCase {
    const char* Name;
    int Segment; // 0 left, 1 base, 2 right
    TOutageType Type;
    // Relative to the segment's start.
    TPointDouble LineStart;
    TPointDouble LineEnd;
    // The centre of the text, not its corner.
    TPointDouble TextCentre;
};

// The line is 50 away from the segment at the end where the gap is and touches it at the other,
// whatever the amount. The text sits 25 outwards and 25 along from the set-off end. For the left
// wall leaning left that is (-25, -25); leaning right, the gap is at the bottom and the text is at
// 600 - 25 = 575 down. On the base, 200 long, the falling floor's text is at 200 - 25 = 175.
TEST_F(EnclosureViewTest, ANormalOutageIsASlantedLineSetOff50AtItsSideWithTheDisplayValueBesideIt) {
    // Left runs down from (0, 0), the base right from (0, -600), the right wall up from
    // (200, -600); the outside of each is a quarter turn clockwise from its direction.
    const std::vector<TNormalCase> cases = {
        {"left leaning left", 0, TOT::otVertLeft, P(-50, 0), P(0, -600), P(-25, -25)},
        {"left leaning right", 0, TOT::otVertRight, P(0, 0), P(-50, -600), P(-25, -575)},
        {"rising floor", 1, TOT::otHorzRise, P(0, -50), P(200, 0), P(25, -25)},
        {"falling floor", 1, TOT::otHorzFall, P(0, 0), P(200, -50), P(175, -25)},
        {"right leaning left", 2, TOT::otVertLeft, P(50, 0), P(0, 600), P(25, 25)},
        {"right leaning right", 2, TOT::otVertRight, P(0, 0), P(50, 600), P(25, 575)},
    };
    for (const TNormalCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Shower = NewShower();
        Shower->DisableNotifyUpdates();
        Build({cSide});
        // This first update exists just to find the measure by its segment. Draw updates again
        // later, which adds the outage to the picture.
        View.Update(Shower.get());
        TTightMeasureBase* measure = Shown(c.Segment);
        measure->Outage().SetOutageType(c.Type);
        // The same amount twice, first in inches and then in millimetres: 6 / 25.4 is about 0.236.
        // The display value below is the millimetre one.
        measure->Outage().Amount().Assign(6 / 25.4, 6);
        const std::string display = measure->EnclosureViewDisplayValue();
        ASSERT_EQ(display, "6");

        TRecordingCanvas& canvas = Draw();
        const std::vector<std::vector<TCanvasCall>> segments = SegmentCalls(canvas.Calls());
        ASSERT_EQ(segments.size(), 3U);
        // Read after Draw, because Draw has rebuilt the segments.
        const TPointDouble start = View.Children().Items(c.Segment)->StartPoint();
        for (int other = 0; other < 3; ++other) {
            if (other != c.Segment) {
                EXPECT_EQ(segments[static_cast<size_t>(other)].size(), 1U) << "segment " << other << " has no outage";
            }
        }
        const std::vector<TCanvasCall>& mine = segments[static_cast<size_t>(c.Segment)];
        // The segment's own line, the outage line and the text, in that order; the checks below go
        // by these positions.
        ASSERT_EQ(mine.size(), 3U);
        EXPECT_EQ(mine[0].Method, "Line");
        ASSERT_EQ(mine[1].Method, "Line");
        EXPECT_TRUE(Near(mine[1].Points[0], Plus(start, c.LineStart))) << Text(mine[1].Points[0]);
        EXPECT_TRUE(Near(mine[1].Points[1], Plus(start, c.LineEnd))) << Text(mine[1].Points[1]);
        EXPECT_EQ(mine[1].Layer, L::layShower);
        ASSERT_EQ(mine[2].Method, "TextOut");
        EXPECT_EQ(mine[2].Text, display);
        // The text stays level, also beside the upright walls.
        EXPECT_EQ(mine[2].Orientation, 0);
        EXPECT_TRUE(Near(mine[2].Points[0], Plus(start, c.TextCentre))) << Text(mine[2].Points[0]);
        EXPECT_EQ(mine[2].Layer, L::layShower);
        EXPECT_TRUE(canvas.Balanced());
    }
}

TEST_F(EnclosureViewTest, TheOutageLineFollowsTheDesignWithoutARebuild) {
    Build({cSide});
    View.Update(Shower.get());
    TTightMeasureBase* left = Shown(0);
    left->Outage().SetOutageType(TOT::otVertLeft);
    left->Outage().Amount().Assign(6 / 25.4, 6);
    // This update is needed once, to give the measure view its outage child. After it the type is
    // changed again without another.
    View.Update(Shower.get());

    // Draws on local canvases because the Draw helper would rebuild the view, and the test is
    // about drawing without that.
    TRecordingCanvas first(TStandardLayer::slEnclosure);
    View.Draw2D(first);
    left->Outage().SetOutageType(TOT::otVertRight);
    TRecordingCanvas second(TStandardLayer::slEnclosure);
    View.Draw2D(second);

    // The first index picks the left wall, the second the call after the segment's own line, which
    // is the outage line.
    const TCanvasCall before = SegmentCalls(first.Calls())[0][1];
    const TCanvasCall after = SegmentCalls(second.Calls())[0][1];
    EXPECT_TRUE(Near(before.Points[0], P(-50, 0)));
    EXPECT_TRUE(Near(after.Points[0], P(0, 0)));
    EXPECT_TRUE(Near(after.Points[1], P(-50, -600)));
}

// --- Elbows -------------------------------------------------------------------------------

struct TElbowCase {
    const char* Name;
    std::vector<TPanelType> Design;
    TTightMeasureKind Kind;
    TOutageType Type;
    // The amounts above and below the elbow, in millimetres. Zero means that this part gets
    // neither line nor text.
    double High;
    double Low;
    // Relative to the segment's start: the lines with their texts in drawing order, then the
    // middle line, if any.
    std::vector<std::pair<TPointDouble, TPointDouble>> Lines;
    // In the same order as the lines: the first text belongs to the first line.
    std::vector<std::pair<std::string, TPointDouble>> Texts;
    std::optional<std::pair<TPointDouble, TPointDouble>> Middle;
};

class EnclosureElbowTest : public EnclosureViewTest {
protected:
    // Updates the view first, so it can be called straight after Build. Gives the first shown
    // measure of the kind, or null when there is none.
    TTightMeasureBase* MeasureOfKind(TTightMeasureKind AKind) {
        View.Update(Shower.get());
        for (int index = 0; index < View.Children().Count(); ++index) {
            if (Shown(index)->Kind() == AKind) {
                return Shown(index);
            }
        }
        return nullptr;
    }
    // Looks in the view as it is now, so the result holds until the next update changes the
    // design's shown measures. It serves as index for the view's children and for SegmentCalls
    // alike; -1 means the measure is not shown.
    int SegmentOf(const TTightMeasureBase* AMeasure) {
        for (int index = 0; index < View.Children().Count(); ++index) {
            if (Shown(index) == AMeasure) {
                return index;
            }
        }
        return -1;
    }
};

// On a wall each line covers half the length, 0 to 300 and 300 to 600. When both parts lean the
// same way their gaps add up: for left-left the upper line goes from 100 to 50 away and the lower
// from 50 to 0, and the middle line at 50 parts the upper gap. When they lean opposite ways, or
// one amount is zero, a line is at most 50 away and there is no middle line.
TEST_F(EnclosureElbowTest, AnElbowDrawsALineAndATextForEachAmountAboveZeroAndAMiddleLineWhenBothLeanTheSameWay) {
    using K = TTightMeasureKind;
    const std::vector<TPanelType> side = {cSide};
    // A side panel with a nib beside a fixed panel: the left wall, a step down, a base and the
    // right wall.
    const std::vector<TPanelType> nib = {TPanelType::SideNib, cSide};
    const std::vector<TPanelType> nibOnTheRight = {cSide, TPanelType::SideNib};
    // The outside of the left wall and the step down is at negative x, that of the right wall and
    // the step up at positive x. The texts lie halfway across their gap of 50, so the outer one is
    // at 50 + 25 = 75.
    const std::vector<TElbowCase> cases = {
        // Down from the start: M = 270, outside R = 180, length 600.
        {"left, left-left, both",
         side,
         K::tmkLeft,
         TOT::otElbowLeftLeft,
         8,
         3,
         {{P(-100, 0), P(-50, -300)}, {P(-50, -300), P(0, -600)}},
         {{"8", P(-75, -25)}, {"3", P(-25, -325)}},
         std::make_pair(P(-50, 0), P(-50, -300))},
        {"left, left-left, no low",
         side,
         K::tmkLeft,
         TOT::otElbowLeftLeft,
         8,
         0,
         {{P(-50, 0), P(0, -300)}},
         {{"8", P(-25, -25)}},
         std::nullopt},
        {"left, left-left, no high",
         side,
         K::tmkLeft,
         TOT::otElbowLeftLeft,
         0,
         3,
         {{P(-50, -300), P(0, -600)}},
         {{"3", P(-25, -325)}},
         std::nullopt},
        {"left, right-left",
         side,
         K::tmkLeft,
         TOT::otElbowRightLeft,
         8,
         3,
         {{P(-50, 0), P(0, -300)}, {P(0, -300), P(-50, -600)}},
         {{"8", P(-25, -25)}, {"3", P(-25, -575)}},
         std::nullopt},
        {"left, left-right",
         side,
         K::tmkLeft,
         TOT::otElbowLeftRight,
         8,
         3,
         {{P(0, 0), P(-50, -300)}, {P(-50, -300), P(0, -600)}},
         {{"8", P(-25, -275)}, {"3", P(-25, -325)}},
         std::nullopt},
        // Up from the start: M = 90, outside R = 0, length 600; the low amount comes first.
        {"right, right-right, both",
         side,
         K::tmkRight,
         TOT::otElbowRightRight,
         8,
         3,
         {{P(0, 0), P(50, 300)}, {P(50, 300), P(100, 600)}},
         {{"3", P(25, 275)}, {"8", P(75, 575)}},
         std::make_pair(P(50, 300), P(50, 600))},
        {"right, left-right",
         side,
         K::tmkRight,
         TOT::otElbowLeftRight,
         8,
         3,
         {{P(50, 0), P(0, 300)}, {P(0, 300), P(50, 600)}},
         {{"3", P(25, 25)}, {"8", P(25, 575)}},
         std::nullopt},
        // The step down of the nib panel: M = 270, R = 180, length 200.
        {"step down, left-left, both",
         nib,
         K::tmkLeftStepDown,
         TOT::otElbowLeftLeft,
         8,
         3,
         {{P(-100, 0), P(-50, -100)}, {P(-50, 0), P(0, -200)}},
         {{"8", P(-75, -25)}, {"3", P(-25, 25)}},
         std::make_pair(P(-50, 0), P(-50, -100))},
        // The step up before a nib panel: M = 90, R = 0, length 200; the first line runs the
        // whole step.
        {"step up, right-right, both",
         nibOnTheRight,
         K::tmkRightStepUp,
         TOT::otElbowRightRight,
         8,
         3,
         {{P(0, 0), P(50, 200)}, {P(50, 100), P(100, 200)}},
         {{"3", P(25, 225)}, {"8", P(75, 175)}},
         std::make_pair(P(50, 100), P(50, 200))},
    };
    for (const TElbowCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new shower per case keeps the panels and outages of one case out of the next.
        Shower = NewShower();
        Shower->DisableNotifyUpdates();
        Build(c.Design);
        TTightMeasureBase* measure = MeasureOfKind(c.Kind);
        ASSERT_NE(measure, nullptr);
        TOutage& outage = measure->Outage();
        outage.SetOutageType(c.Type);
        // Both amounts are given in inches and millimetres together, as for a normal outage.
        outage.Elbow().HighOutage().Assign(c.High / 25.4, c.High);
        outage.Elbow().LowOutage().Assign(c.Low / 25.4, c.Low);

        TRecordingCanvas& canvas = Draw();
        const int segment = SegmentOf(measure);
        ASSERT_GE(segment, 0);
        const TkwViewObjectBase* measureView = View.Children().Items(segment);
        const bool step = c.Kind == K::tmkLeftStepDown || c.Kind == K::tmkRightStepUp;
        EXPECT_DOUBLE_EQ(measureView->Length(), step ? 200 : 600);
        const TPointDouble start = measureView->StartPoint();
        auto at = [&](const TPointDouble& AOffset) { return Plus(start, AOffset); };

        // One pair of circles per segment makes the index among the children valid for the
        // recorded calls too.
        const std::vector<TCanvasCall> mine = SegmentCalls(canvas.Calls())[static_cast<size_t>(segment)];
        // The calls are sorted by method and layer: the middle line is the one on the edge outage
        // layer, while the outage lines are on the shower layer.
        std::vector<TCanvasCall> lines;
        std::vector<TCanvasCall> texts;
        std::vector<TCanvasCall> middles;
        // Starts at 1 to skip the segment's own line.
        for (size_t index = 1; index < mine.size(); ++index) {
            if (mine[index].Method == "TextOut") {
                texts.push_back(mine[index]);
            } else if (mine[index].Layer == L::layEdgeOutages) {
                middles.push_back(mine[index]);
            } else {
                EXPECT_EQ(mine[index].Layer, L::layShower);
                lines.push_back(mine[index]);
            }
        }
        ASSERT_EQ(lines.size(), c.Lines.size());
        for (size_t index = 0; index < lines.size(); ++index) {
            EXPECT_TRUE(Near(lines[index].Points[0], at(c.Lines[index].first))) << Text(lines[index].Points[0]);
            EXPECT_TRUE(Near(lines[index].Points[1], at(c.Lines[index].second))) << Text(lines[index].Points[1]);
        }
        ASSERT_EQ(texts.size(), c.Texts.size());
        for (size_t index = 0; index < texts.size(); ++index) {
            EXPECT_EQ(texts[index].Text, c.Texts[index].first);
            EXPECT_EQ(texts[index].Layer, L::layShower);
            EXPECT_TRUE(Near(texts[index].Points[0], at(c.Texts[index].second))) << Text(texts[index].Points[0]);
        }
        ASSERT_EQ(middles.size(), c.Middle ? 1U : 0U);
        if (c.Middle) {
            EXPECT_TRUE(Near(middles[0].Points[0], at(c.Middle->first))) << Text(middles[0].Points[0]);
            EXPECT_TRUE(Near(middles[0].Points[1], at(c.Middle->second))) << Text(middles[0].Points[1]);
        }
        EXPECT_TRUE(canvas.Balanced());
    }
}

TEST_F(EnclosureElbowTest, WithTheOutageLayerHiddenTheElbowKeepsItsLinesAndTextsButNotTheMiddleLine) {
    Build({cSide});
    TTightMeasureBase* left = MeasureOfKind(TTightMeasureKind::tmkLeft);
    ASSERT_NE(left, nullptr);
    left->Outage().SetOutageType(TOT::otElbowLeftLeft);
    left->Outage().Elbow().HighOutage().Assign(8 / 25.4, 8);
    left->Outage().Elbow().LowOutage().Assign(3 / 25.4, 3);
    View.Update(Shower.get());

    // A local canvas is needed, since Draw would replace it with one on which the layer has not
    // been hidden.
    TRecordingCanvas canvas(TStandardLayer::slEnclosure);
    canvas.Layers().GetItem(L::layEdgeOutages)->SetVisible(false);
    View.Draw2D(canvas);

    const std::vector<TCanvasCall> leftCalls = SegmentCalls(canvas.Calls())[0];
    // With the layer visible there would be a fourth line, the middle one, because both parts lean
    // left.
    EXPECT_EQ(CallsNamed(leftCalls, "Line").size(), 3U) << "the segment and the two outage lines";
    EXPECT_EQ(CallsNamed(leftCalls, "TextOut").size(), 2U);
    for (const TCanvasCall& call : canvas.Calls()) {
        EXPECT_FALSE(call.Method == "Line" && call.Layer == L::layEdgeOutages);
    }
    EXPECT_TRUE(canvas.Balanced());
}

TEST_F(EnclosureElbowTest, AnElbowOnAMeasureThatIsNoWallNorStepDrawsTheSegmentAndItsCirclesOnly) {
    Build({cSide});
    TTightMeasureBase* base = MeasureOfKind(TTightMeasureKind::tmkBase);
    ASSERT_NE(base, nullptr);
    base->Outage().SetOutageType(TOT::otElbowLeftLeft);
    base->Outage().Elbow().HighOutage().Assign(8 / 25.4, 8);
    base->Outage().Elbow().LowOutage().Assign(3 / 25.4, 3);
    // Shows that the measure did take the elbow type, so the missing outage lines are the view's
    // decision and not a refused setting.
    ASSERT_EQ(base->Outage().OutageType(), TOT::otElbowLeftLeft);

    TRecordingCanvas& canvas = Draw();
    const int segment = SegmentOf(base);
    ASSERT_EQ(segment, 1);
    const auto* measureView = dynamic_cast<const TkwViewObjectContainer*>(View.Children().Items(segment));
    ASSERT_NE(measureView, nullptr);
    // Just the two circles and the line: the view has no outage child here, rather than one that
    // draws nothing.
    ASSERT_EQ(measureView->Children().Count(), 3);
    EXPECT_EQ(measureView->Children().Items(0)->ClassName(), "THoleView");
    EXPECT_EQ(measureView->Children().Items(1)->ClassName(), "TLineView");
    EXPECT_EQ(measureView->Children().Items(2)->ClassName(), "THoleView");

    const std::vector<TCanvasCall> mine = SegmentCalls(canvas.Calls())[1];
    ASSERT_EQ(mine.size(), 1U);
    EXPECT_TRUE(Near(mine[0].Points[0], P(0, -600)));
    EXPECT_TRUE(Near(mine[0].Points[1], P(200, -600)));
    EXPECT_EQ(CallsNamed(canvas.Calls(), "Ellipse").size(), 6U);
    EXPECT_TRUE(CallsNamed(canvas.Calls(), "TextOut").empty());
}

TEST_F(EnclosureViewTest, TheMeasureViewHoldsItsCirclesLineAndOutageInOrder) {
    Build({cSide});
    View.Update(Shower.get());
    Shown(0)->Outage().SetOutageType(TOT::otVertLeft);
    Shown(0)->Outage().Amount().Assign(6 / 25.4, 6);
    // The base in between is left without an outage, to show the plain list of children next to
    // the two longer ones.
    Shown(2)->Outage().SetOutageType(TOT::otElbowRightRight);
    Shown(2)->Outage().Elbow().HighOutage().Assign(8 / 25.4, 8);
    View.Update(Shower.get());

    // The outage stands before the closing circle. SegmentCalls depends on this order, as it stops
    // collecting at the second circle.
    const std::vector<std::vector<std::string>> expected = {
        {"THoleView", "TLineView", "TEnclosureNormalOutageView", "THoleView"},
        {"THoleView", "TLineView", "THoleView"},
        {"THoleView", "TLineView", "TEnclosureElbowOutageView", "THoleView"},
    };
    ASSERT_EQ(View.Children().Count(), 3);
    for (int index = 0; index < 3; ++index) {
        const auto& measureView = dynamic_cast<const TkwViewObjectContainer&>(*View.Children().Items(index));
        std::vector<std::string> classes;
        for (int child = 0; child < measureView.Children().Count(); ++child) {
            classes.push_back(measureView.Children().Items(child)->ClassName());
            // The elbow view too is on the shower layer, although its middle line is drawn on the
            // outage layer.
            EXPECT_EQ(measureView.Children().Items(child)->LayerType(), L::layShower);
        }
        EXPECT_EQ(classes, expected[static_cast<size_t>(index)]) << "measure view " << index;
    }
}

// --- The root -----------------------------------------------------------------------------

TEST_F(EnclosureViewTest, UpdateRebuildsTheTreeAndTellsTheObserversOnceWhenItIsComplete) {
    Build({cSide});
    // Counts the children at the moment of the notification: 3 means that the tree was already
    // complete, a smaller number that the observer was told too early.
    struct TCheckingObserver : IqvObserver {
        TEnclosureView* View = nullptr;
        int Updates = 0;
        int ChildrenSeen = -1;
        void Update(TkwInterfacedObject* ASubject) override {
            ++Updates;
            EXPECT_EQ(ASubject, View);
            ChildrenSeen = View->Children().Count();
        }
    } observer;
    observer.View = &View;
    View.Attach(&observer);

    View.Update(Shower.get());
    // One notification for the whole rebuild, not one for each of the three children.
    EXPECT_EQ(observer.Updates, 1);
    EXPECT_EQ(observer.ChildrenSeen, 3);

    View.Update(Shower.get());
    EXPECT_EQ(observer.Updates, 2);
    EXPECT_EQ(View.Children().Count(), 3) << "rebuilt, not appended to";
    // The observer is local and ends with the test, while the view belongs to the fixture and
    // lives longer, so it must not keep the pointer.
    View.Detach(&observer);
}

TEST_F(EnclosureViewTest, TheRootDrawsOnTheShowerLayerAndBalancesTheCanvas) {
    Build({cSide});
    TRecordingCanvas& canvas = Draw();
    EXPECT_EQ(View.LayerType(), L::layShower);
    const std::vector<TCanvasCall> pushes = CallsNamed(canvas.Calls(), "PushLayerVisible");
    ASSERT_FALSE(pushes.empty());
    EXPECT_EQ(pushes[0].Layer, L::layShower);
    // A push that answers false is not matched by a pop, so the pops are compared with the pushes
    // that answered true.
    EXPECT_EQ(CallsNamed(canvas.Calls(), "PopLayer").size(),
              static_cast<size_t>(std::count_if(pushes.begin(), pushes.end(),
                                                [](const TCanvasCall& ACall) { return ACall.Answer; })));
    EXPECT_TRUE(canvas.Balanced());
}

TEST_F(EnclosureViewTest, AShownMeasureWithoutAnEdgeFailsClearlyWhenThePictureIsBuilt) {
    // The null is the missing edge. The measure is added by hand, because the test needs one
    // without a panel behind it.
    TTightMeasure* left = AddMeasure(*Shower, nullptr, TTightMeasureKind::tmkLeft);
    // A measure that is not shown gets no view, so the update would not come to the missing edge.
    ASSERT_TRUE(left->ShowOnEnclosureView());
    // Written out instead of using EXPECT_THROW because the message is checked as well. FAIL
    // leaves the test by returning, so the handler below does not catch it.
    try {
        View.Update(Shower.get());
        FAIL() << "no error";
    } catch (const EkwDeveloperException& error) {
        EXPECT_NE(std::string(error.what()).find("has no panel edge"), std::string::npos) << error.what();
    }
}

TEST_F(EnclosureViewTest, UpdateWithoutADesignFails) {
    EXPECT_THROW(View.Update(nullptr), EkwDeveloperException);
    // The refused update leaves the view empty, as it was before.
    EXPECT_EQ(View.Children().Count(), 0);
}

} // namespace
} // namespace vardell
