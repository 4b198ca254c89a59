// The schematic's screen controls: the junction marker, the glass panel box and the dimensions,
// made directly on a design and grabbed from a white schematic shown offscreen; the list that
// owns them and finds them again.

#include "ScreenControlsFixture.h"

#include "business/Corner.h"
#include "business/Edge.h"
#include "business/Glass.h"
#include "business/Junction.h"
#include "business/Outage.h"
#include "business/TightMeasure.h"
#include "business/Transom.h"
#include "core/Exceptions.h"
#include "forms/designer/unitSCGlassPanel.h"
#include "forms/designer/unitSCJunction.h"
#include "forms/designer/unitSCTightMeasure.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPainterPath>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vardell {
namespace {

using K = TTightMeasureKind;

// Counts the presses that reach a widget itself.
class TPressCounter : public QObject {
public:
    // Starts at zero and is never reset by the filter, so a test that runs several cases with one
    // counter must set it back itself.
    int Presses = 0;
    // Works once installed on a widget with installEventFilter. Qt offers a press that a child
    // ignores to its parent next, so a filter on the schematic also sees the presses its controls
    // let through.
    bool eventFilter(QObject*, QEvent* AEvent) override {
        // The second press of a double-click arrives as a MouseButtonDblClick event and is not
        // counted here.
        if (AEvent->type() == QEvent::MouseButtonPress)
            ++Presses;
        // Returning false lets the event go on to the widget, so counting changes nothing in what
        // is being tested.
        return false;
    }
};

// Sends the enter event straight to the widget instead of moving the pointer. The event is handled
// before sendEvent returns, so the hot state can be checked on the next line.
void Enter(QWidget& AWidget) {
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), AWidget.mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(&AWidget, &enter);
}

// The counterpart of Enter, also handled at once. A plain QEvent is enough because a leave carries
// no position.
void Leave(QWidget& AWidget) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&AWidget, &leave);
}

// The tooltip a hover over AWidget shows.
QString ToolTipShown(QWidget& AWidget) {
    // The event goes first and the property is read afterwards, so a control that works out its
    // hint only when it is asked for is read with the fresh text.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), AWidget.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&AWidget, &help);
    return AWidget.toolTip();
}

// The leftmost and rightmost column of the band of rows whose pixel differs from ABackground,
// between the columns AFrom and ATo; {-1, -1} when none does.
std::pair<int, int> InkColumns(const QImage& AImage, int ATop, int ABottom, int AFrom, int ATo,
                               const QColor& ABackground) {
    // Stays at -1 when the band holds only the background, which lets callers tell "no ink" from
    // ink at column 0.
    std::pair<int, int> columns{-1, -1};
    for (int x = AFrom; x <= ATo; ++x)
        for (int y = ATop; y <= ABottom; ++y)
            if (AImage.pixelColor(x, y) != ABackground) {
                // Columns are visited from left to right, so the first hit is the leftmost one and
                // is kept.
                if (columns.first < 0)
                    columns.first = x;
                // Overwritten at every hit, so the last value left is the rightmost column with
                // ink.
                columns.second = x;
            }
    return columns;
}

// Adds makers for the controls and for the measures behind them. Controls owns the controls and
// FMeasures owns the measures; TearDown clears Controls while FMeasures still exists, so no
// control outlives its measure.
class ScreenControlsTest : public TScreenControlsTest {
protected:
    // The list takes ownership and hands back a plain pointer, which is good until
    // Controls.Clear() or until the schematic is destroyed.
    TSCJunction* AddJunction(TJunction* AJunction, QPoint AAt = {10, 2}) {
        auto* control = Controls.Add(std::make_unique<TSCJunction>(Schematic.get(), AJunction, Style));
        // The schematic is already visible when the control is made, and Qt keeps a child added to
        // a visible parent hidden until show() is called. Without it the marker would be missing
        // from the grabs.
        control->move(AAt);
        control->show();
        return control;
    }
    // At the default place a box of 120 by 180 covers columns 10 to 129 and rows 40 to 219, well
    // inside the schematic of 700 by 300. Ownership is as in AddJunction.
    TSCGlassPanel* AddPanel(TGlassPanel* APanel, bool AEnabled = true, QPoint AAt = {10, 40}) {
        auto* control =
            Controls.Add(std::make_unique<TSCGlassPanel>(Schematic.get(), APanel, Style, AEnabled));
        // The move comes before the show, so the box never appears at the origin first.
        control->move(AAt);
        control->show();
        return control;
    }
    // A measure of AKind with a length, on the edge given (none: a measure of no panel).
    TTightMeasure* NewMeasure(K AKind, double ALength, TEdge* AEdge = nullptr) {
        // Each measure has its own allocation, so the pointers handed out stay good when the
        // vector grows and moves its elements.
        auto& measure = FMeasures.emplace_back(std::make_unique<TTightMeasure>(AKind));
        // Assign takes the inches first and the millimetres second: 1200 mm is stored as about
        // 47.24 and 1200.
        measure->StoredLength().Assign(ALength / 25.4, ALength);
        // The edge is set only when one is given, so a measure of no panel keeps the state it was
        // constructed with.
        if (AEdge != nullptr)
            measure->SetEdge(AEdge);
        return measure.get();
    }
    // T is the horizontal or the vertical control and can't be deduced from the arguments, so
    // callers name it. The measure comes before the parent widget here, the reverse of the order
    // the other two controls take.
    template <class T>
    T* AddMeasure(TTightMeasureBase* AMeasure, QRect ABounds) {
        auto* control = Controls.Add(std::make_unique<T>(AMeasure, Schematic.get()));
        // The bounds are in schematic coordinates. There is no show() call here, unlike in the two
        // helpers above.
        control->SetBounds(ABounds.x(), ABounds.y(), ABounds.width(), ABounds.height());
        return control;
    }

private:
    // Holds every measure until the test object goes, so those of earlier cases in a loop stay
    // alive after their controls are cleared.
    std::vector<std::unique_ptr<TTightMeasure>> FMeasures;
};

// ---- junction marker ---------------------------------------------------------------------

TEST_F(ScreenControlsTest, AJunctionMarkerIsSizedByTheStyleSheetAndOnlyAnEnabledOneInvitesAClick) {
    // The size is not in the table because it must be the same in both states; the cursor and the
    // hint depend on the junction being enabled.
    const struct {
        bool Enabled;
        Qt::CursorShape Cursor;
        QString Hint;
    } cases[] = {{true, Qt::PointingHandCursor, QStringLiteral("Click to Edit Junction...")},
                 {false, Qt::ArrowCursor, QString()}};
    const std::vector<TGlassPanel*> panels = AddInlinePanels(*Shower, {cSide, cSide});
    // The left junction of the second panel is the one where the two panels meet.
    TJunction* junction = panels[1]->LeftJunction();
    ASSERT_NE(junction, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Enabled);
        // Set before the marker is made, so each case starts with a new control for a junction
        // already in its final state.
        junction->SetEnabled(c.Enabled);
        TSCJunction* marker = AddJunction(junction);
        EXPECT_EQ(marker->size(), QSize(31, 35));
        EXPECT_EQ(marker->cursor().shape(), c.Cursor);
        EXPECT_EQ(ToolTipShown(*marker), c.Hint);
        EXPECT_EQ(marker->Junction(), junction);
        // Every marker is put at the same default place, so the old one has to go before the next
        // is added.
        Controls.Clear();
    }
}

// The disabled row has the same colour for normal and hot: hovering must leave no trace on it.
TEST_F(ScreenControlsTest, AJunctionMarkerIsABoxPointingDownInThePanelColoursAndHotOnlyWhenEnabled) {
    const struct {
        bool Enabled;
        QColor Normal;
        QColor Hot;
        QColor Pen;
    } cases[] = {{true, cPanelNormal, cPanelHot, cPanelPen},
                 {false, cButtonFace, cButtonFace, QColor(192, 192, 192)}};
    const std::vector<TGlassPanel*> panels = AddInlinePanels(*Shower, {cSide, cSide});
    TJunction* junction = panels[1]->LeftJunction();
    // Gives the box a known text, whose width is measured further down.
    junction->StoreAngle(90);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Enabled);
        junction->SetEnabled(c.Enabled);
        TSCJunction* marker = AddJunction(junction);
        // Taken before the hover and kept as the reference for the two image comparisons at the
        // end of the loop.
        const QImage normal = GrabOn(*marker);
        EXPECT_EQ(Pixel(normal, 4, 17), c.Normal) << ColourText(Pixel(normal, 4, 17));
        // Column 0 is the left side of the box, so this pixel belongs to the pen and not to the
        // fill.
        EXPECT_EQ(Pixel(normal, 0, 10), c.Pen);
        // The point at the bottom: inside below the middle, white beside it.
        EXPECT_EQ(Pixel(normal, 15, 31), c.Normal);
        // Columns 2 and 28 lie 13 to each side of the middle column 15. On row 31 of 35 the marker
        // has already narrowed, so both show the schematic behind it.
        EXPECT_EQ(Pixel(normal, 2, 31), cWhite);
        EXPECT_EQ(Pixel(normal, 28, 31), cWhite);
        // The angle is written in the box.
        const auto ink = InkColumns(normal, 2, 17, 2, 28, c.Normal);
        // The scan itself starts at column 2, so what this check rules out is the -1 that stands
        // for no ink.
        EXPECT_GE(ink.first, 2);
        EXPECT_LE(ink.second, 28);
        // A difference above 8 means the ink spans at least ten columns, so a stray dot or a
        // single thin stroke would not pass.
        EXPECT_GT(ink.second - ink.first, 8);

        // Hot() must turn true for the disabled marker as well; what differs is only how the hot
        // state is painted.
        Enter(*marker);
        EXPECT_TRUE(marker->Hot());
        const QImage hot = GrabOn(*marker);
        EXPECT_EQ(Pixel(hot, 4, 17), c.Hot);
        // The whole picture is compared here, not one pixel, so the pen and the text may not
        // change either.
        if (!c.Enabled) {
            EXPECT_EQ(hot, normal);
        }
        Leave(*marker);
        EXPECT_FALSE(marker->Hot());
        // Leaving must bring back exactly the picture from before the hover, with no hot pixel
        // left over.
        EXPECT_EQ(GrabOn(*marker), normal);
        Controls.Clear();
    }
}

// One marker is used for both angles, so the text has to be read from the junction at painting
// time and not remembered from construction.
TEST_F(ScreenControlsTest, AJunctionMarkerWritesTheAngleOfItsJunction) {
    const std::vector<TGlassPanel*> panels = AddInlinePanels(*Shower, {cSide, cSide});
    TJunction* junction = panels[1]->LeftJunction();
    // The wider text comes first; its junction is given the narrower one only after the grab.
    junction->StoreAngle(180);
    TSCJunction* marker = AddJunction(junction);
    const QImage straight = GrabOn(*marker);
    junction->StoreAngle(90);
    // Changing the junction is followed by an explicit request to repaint the marker.
    marker->update();
    const QImage square = GrabOn(*marker);
    EXPECT_NE(straight, square);
    // "180°" is wider than "90°" by one digit, centred alike.
    const auto wide = InkColumns(straight, 2, 17, 2, 28, cPanelNormal);
    const auto narrow = InkColumns(square, 2, 17, 2, 28, cPanelNormal);
    // Text centred on the same middle grows on both sides, so the wider one has to start further
    // left and also end further right. A text aligned to one side would fail one of the two
    // checks.
    EXPECT_LT(wide.first, narrow.first);
    EXPECT_GT(wide.second, narrow.second);
}

// ---- glass panel box ---------------------------------------------------------------------

TEST_F(ScreenControlsTest, APanelBoxIsSizedForItsKind) {
    // The positions matter below: 0 is the plain panel, 1 has the nibs, 2 and 3 share the double
    // transom and 4 stands under the single one.
    const std::vector<TGlassPanel*> panels =
        AddInlinePanels(*Shower, {cSide, TPanelType::SideNib, cLeftDoor, cRightDoor, cLeftDoor});
    // Both transoms exist before any box is made, so the box of panel 4 is already sized for a
    // door with a transom above it.
    TTransom* single = AddTransom(*Shower, panels[4]);
    TTransom* twin = AddTransom(*Shower, panels[2], panels[3]);
    // The double transom is as wide as its two doors, 2 x 120 = 240. A door of 140 and its transom
    // of 38 together take 178 of the plain panel's 180 rows.
    const struct {
        const char* Name;
        TGlassPanel* Panel;
        QSize Size;
    } cases[] = {
        {"plain", panels[0], {120, 180}},
        {"with nibs", panels[1], {120, 150}},
        {"door under a transom", panels[4], {120, 140}},
        {"single transom", single->Panel(), {120, 38}},
        {"double transom", twin->Panel(), {240, 38}},
    };
    // The boxes pile up at the default place without a Clear, which does no harm because only
    // their sizes are read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(AddPanel(c.Panel)->size(), c.Size);
    }
}

TEST_F(ScreenControlsTest, TheSelectedPanelIsFilledInTheFocusedBlueAndTheOthersInTheNormalOne) {
    const std::vector<TGlassPanel*> panels = AddInlinePanels(*Shower, {cSide, cSide, cSide});
    // The selection belongs to the shower and not to a box, so it is made once, before the boxes
    // are painted.
    Shower->SetSelectedPanel(panels[1]);
    std::vector<TSCGlassPanel*> boxes;
    // The boxes start at columns 10, 145 and 280. With a width of 120 and a step of 135 there are
    // 15 free columns between them, so no box covers another.
    for (int i = 0; i < 3; ++i)
        boxes.push_back(AddPanel(panels[static_cast<std::size_t>(i)], true, {10 + 135 * i, 32}));
    // One grab of the whole schematic serves all three boxes, so the colours compared come from
    // the same moment.
    const QImage grab = GrabSchematic();
    const QColor expected[] = {cPanelNormal, cPanelSelected, cPanelNormal};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // geometry() is relative to the schematic and so fits the grab directly. The first box, at
        // (10, 32) and 120 by 180, has its centre at (69, 121).
        const QPoint centre = boxes[static_cast<std::size_t>(i)]->geometry().center();
        EXPECT_EQ(Pixel(grab, centre.x(), centre.y()), expected[i])
            << ColourText(Pixel(grab, centre.x(), centre.y()));
    }
}

// The rows fix an order of precedence: disabled beats everything, then selected beats hovered, and
// hovered beats normal. The gap goes through the same states with its own pair of pens.
TEST_F(ScreenControlsTest, APanelBoxPaintsTheStyleOfItsStateAndADisabledOneNeverTheFocusedOne) {
    const std::vector<TGlassPanel*> panels = AddInlinePanels(*Shower, {cSide, cGap, cSide});
    const struct {
        const char* Name;
        std::size_t Panel;
        bool Enabled;
        bool Selected;
        bool Hot;
        QColor Brush;
        QColor Pen;
    } cases[] = {
        {"normal", 0, true, false, false, cPanelNormal, cPanelPen},
        {"selected", 0, true, true, false, cPanelSelected, cPanelFocusedPen},
        {"hovered", 0, true, false, true, cPanelHot, cBlue},
        {"selected and hovered", 0, true, true, true, cPanelSelected, cPanelFocusedPen},
        {"disabled and selected", 0, false, true, false, cButtonFace, QColor(192, 192, 192)},
        {"disabled and hovered", 0, false, false, true, cButtonFace, QColor(192, 192, 192)},
        {"gap", 1, true, false, false, cButtonFace, QColor(192, 192, 192)},
        {"hovered gap", 1, true, false, true, cButtonFace, QColor(128, 128, 128)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGlassPanel* panel = panels[c.Panel];
        // The selection outlasts a case, so it is set every time. Cases that want an unselected
        // box give it to panel 2, which gets no box in this test.
        Shower->SetSelectedPanel(c.Selected ? panel : panels[2]);
        TSCGlassPanel* box = AddPanel(panel, c.Enabled);
        // Sets the hot state without a mouse event, so it can be combined freely with the other
        // states.
        box->SetHot(c.Hot);
        const QImage grab = GrabOn(*box);
        // Row 100 lies below the two lines of text at the top, so the pixel shows the bare fill.
        EXPECT_EQ(Pixel(grab, 60, 100), c.Brush) << ColourText(Pixel(grab, 60, 100));
        // The left side, solid or dotted.
        EXPECT_GT(CountColour(grab, QRect(0, 40, 1, 100), c.Pen), 20);
        // Compares addresses and not colours: CurrentStyle has to give the style object itself out
        // of KindStyle. Two styles with the same brush would pass a comparison of colours but not
        // this one. The nested choice repeats the precedence of the table.
        EXPECT_EQ(&box->CurrentStyle().Brush, &(c.Enabled ? (c.Selected ? box->KindStyle().StyleFocused
                                                             : c.Hot    ? box->KindStyle().StyleHot
                                                                        : box->KindStyle().StyleNormal)
                                                          : box->KindStyle().StyleDisabled)
                                                   .Brush);
        // The next case puts its box in the same place, often for the same panel.
        Controls.Clear();
    }
}

// The points are local to a box of 120 by 180, whose last column is 119 and last row 179. White
// points must lie outside the outline and Inside points within it; Arcs counts its curves.
TEST_F(ScreenControlsTest, AnOutlineFollowsTheCornersRakesRadiiAndNotches) {
    const struct {
        const char* Name;
        TPanelType Type;
        TCornerType TopLeft;
        TCornerType TopRight;
        std::vector<QPoint> White;
        std::vector<QPoint> Inside;
        int Arcs;
    } cases[] = {
        {"square",
         cSide,
         TCornerType::Normal,
         TCornerType::Normal,
         {},
         {{1, 1}, {118, 1}, {1, 178}, {118, 178}},
         0},
        {"two radii",
         cSide,
         TCornerType::Radius,
         TCornerType::Radius,
         {{1, 1}, {118, 1}, {3, 3}, {116, 3}},
         {{60, 1}, {1, 40}, {118, 40}, {12, 12}, {107, 12}},
         2},
        {"two rakes",
         cSide,
         TCornerType::Rake,
         TCornerType::Rake,
         {{1, 1}, {118, 1}, {10, 10}, {109, 10}},
         {{60, 1}, {20, 20}, {99, 20}, {1, 40}},
         0},
        {"radius left, square right",
         cSide,
         TCornerType::Radius,
         TCornerType::Normal,
         {{1, 1}},
         {{118, 1}},
         1},
        {"left notch",
         TPanelType::SideNotchLeft,
         TCornerType::Normal,
         TCornerType::Normal,
         {{5, 175}, {45, 155}},
         {{55, 175}, {118, 178}},
         0},
        {"right notch",
         TPanelType::SideNotchRight,
         TCornerType::Normal,
         TCornerType::Normal,
         {{114, 175}, {74, 155}},
         {{65, 175}, {1, 178}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case builds its own panel, because the notches come from the panel's type while the
        // radii and rakes come from its top corners.
        TGlassPanel* panel = AddInlinePanels(*Shower, {c.Type})[0];
        // The corners are set before the box is made, so both its size and its outline are worked
        // out from the final shape.
        panel->TopLeftCorner()->SetCornerType(c.TopLeft);
        panel->TopRightCorner()->SetCornerType(c.TopRight);
        TSCGlassPanel* box = AddPanel(panel);
        // All the points in the table assume this size, so with another one the pixel checks would
        // say nothing.
        ASSERT_EQ(box->size(), QSize(120, 180));
        // Taken from the box itself because a different state means a different fill; the test is
        // about the shape and not about the colour.
        const QColor inside = box->CurrentStyle().Brush.color();
        const QImage grab = GrabOn(*box);
        // For the radius of 30 the arc is centred at (30, 30). Point (3, 3) is 27 away both ways,
        // about 38, and so outside; (12, 12) is 18 away both ways, about 25, and so inside. The
        // right side mirrors this at 116 and 107.
        for (const QPoint& point : c.White)
            EXPECT_EQ(Pixel(grab, point.x(), point.y()), cWhite) << point.x() << ", " << point.y();
        // For the rakes the pairs close in on the slanted cut: (10, 10) is cut off and (20, 20) is
        // kept. The notch pairs do the same with columns 45 and 55 on the left, and 74 and 65 on
        // the right.
        for (const QPoint& point : c.Inside)
            EXPECT_EQ(Pixel(grab, point.x(), point.y()), inside) << point.x() << ", " << point.y();
        // The pixels alone can't tell a smooth arc from a chain of short lines, so the path itself
        // is examined too.
        const QPainterPath outline = box->Outline();
        int arcs = 0;
        // Qt stores a cubic curve as one CurveToElement followed by two data elements. Counting
        // only the first kind gives one for each rounded corner.
        for (int i = 0; i < outline.elementCount(); ++i)
            if (outline.elementAt(i).type == QPainterPath::CurveToElement)
                ++arcs;
        EXPECT_EQ(arcs, c.Arcs);
        // The boxes go before the panels they were made for. Clearing the shower then leaves the
        // next case with a single panel again.
        Controls.Clear();
        Shower->Clear();
    }
}

// Checks the order and the exact ends of the segments, which the pixel samples of the other
// outline test can't show.
TEST_F(ScreenControlsTest, TwoRadiusedTopCornersMakeAnOutlineOfThreeSidesTheTopBetweenAndTwoArcs) {
    TGlassPanel* panel = AddInlinePanels(*Shower, {cSide})[0];
    panel->TopLeftCorner()->SetCornerType(TCornerType::Radius);
    panel->TopRightCorner()->SetCornerType(TCornerType::Radius);
    const QPainterPath outline = AddPanel(panel)->Outline();
    // Where each segment ends: a straight line or the end point of an arc.
    std::vector<std::pair<std::string, QPointF>> segments;
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element element = outline.elementAt(i);
        // A curve takes three elements, two control points and then its end, so the end is found
        // two places after the element that opens it. The two data elements match none of the
        // branches and add no segment.
        if (element.isMoveTo())
            segments.emplace_back("start", QPointF(element));
        else if (element.isLineTo())
            segments.emplace_back("line", QPointF(element));
        else if (element.isCurveTo())
            segments.emplace_back("arc", QPointF(outline.elementAt(i + 2)));
    }
    // The path starts below the left arc, goes down the left side, along the bottom and up the
    // right side, then over the top back to its start. The right and bottom edges are at 119 and
    // 179, one less than the size, and the right arc ends at 119 - 30 = 89.
    const std::vector<std::pair<std::string, QPointF>> expected{
        {"start", {0, 30}}, {"line", {0, 179}}, {"line", {119, 179}}, {"line", {119, 30}},
        {"arc", {89, 0}},   {"line", {30, 0}},  {"arc", {0, 30}}};
    // Must stop the test on a mismatch, because the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(segments.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(segments[i].first, expected[i].first);
        // The ends of arcs come out of floating-point arithmetic, so they are compared with a
        // tolerance instead of exactly.
        EXPECT_NEAR(segments[i].second.x(), expected[i].second.x(), 1e-6);
        EXPECT_NEAR(segments[i].second.y(), expected[i].second.y(), 1e-6);
    }
}

TEST_F(ScreenControlsTest, APanelNamesItselfAndItsGlassAndAGapReadsGapWithNoGlassLine) {
    const std::vector<TGlassPanel*> panels = AddInlinePanels(*Shower, {cSide, cGap, cSide});
    // Without a description there would be no glass line to look for, and the first case would
    // fail for the wrong reason.
    ASSERT_FALSE(panels[0]->Glass().Description().empty());
    const struct {
        const char* Name;
        TGlassPanel* Panel;
        QString Text;
        bool GlassLine;
        QColor Brush;
    } cases[] = {
        {"glass", panels[0], QString::fromStdString(panels[0]->AsString(true)), true, cPanelNormal},
        {"gap", panels[1], QStringLiteral("Gap"), false, cButtonFace},
    };
    // Makes sure the fixed text in the gap's row is the one the panel really gives.
    ASSERT_EQ(panels[1]->AsString(true), "Gap");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSCGlassPanel* box = AddPanel(c.Panel);
        const QImage grab = GrabOn(*box);
        // Taken from the box's current style, so the expected height and width follow the font
        // that is in use.
        const QFontMetrics metrics(box->CurrentStyle().Font);
        // The first line of text begins at row 7. Columns 2 to 117 leave out the sides at 0 and
        // 119, whose pen would otherwise count as ink.
        const auto name = InkColumns(grab, 7, 7 + metrics.height() - 2, 2, 117, c.Brush);
        // Stops the case when there is no text, because the width and centre worked out from -1
        // would mean nothing.
        ASSERT_GE(name.first, 0);
        // Both columns belong to the ink, hence the + 1. The advance also includes the small blank
        // space around the letters, so a difference of up to 3 is allowed.
        EXPECT_NEAR(name.second - name.first + 1, metrics.horizontalAdvance(c.Text), 3);
        // 60 is half the box's width of 120, so this is the check that the name is centred.
        EXPECT_NEAR((name.first + name.second) / 2.0, 60, 2.5);
        // The second line begins at row 21 and the scan at row 23, so a letter of the name that
        // reaches down into the first two rows is not taken for glass text.
        const auto glass = InkColumns(grab, 21 + 2, 21 + metrics.height() - 2, 2, 117, c.Brush);
        // Any ink at all counts as a glass line; its wording is not checked.
        EXPECT_EQ(glass.first >= 0, c.GlassLine);
        Controls.Clear();
    }
}

// The handle is on the side away from the hinge, so a door hinged left points right to its handle,
// and a door hinged right points right to its hinge.
TEST_F(ScreenControlsTest, ADoorsWedgePointsAsTheDoorIndicatorOfTheDefaultsSays) {
    const struct {
        const char* Name;
        TPanelType Type;
        TDoorIndicator Indicator;
        bool Wedge;
        bool PointsRight;
    } cases[] = {
        {"hinged left, points to handle", cLeftDoor, TDoorIndicator::diPointsToHandle, true, true},
        {"hinged left, points to hinge", cLeftDoor, TDoorIndicator::diPointsToHinge, true, false},
        {"hinged right, points to hinge", cRightDoor, TDoorIndicator::diPointsToHinge, true, true},
        {"hinged right, points to handle", cRightDoor, TDoorIndicator::diPointsToHandle, true, false},
        {"side panel", cSide, TDoorIndicator::diPointsToHandle, false, false},
    };
    ASSERT_EQ(DoorIndicatorText(TDoorIndicator::diPointsToHandle), "Points To Handle");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The indicator is a setting of the defaults and not of the door, so it is set before the
        // panel and its box are made.
        Defaults->SetDoorIndicator(c.Indicator);
        TGlassPanel* panel = AddInlinePanels(*Shower, {c.Type})[0];
        TSCGlassPanel* box = AddPanel(panel);
        // This is false for a side panel as well as for a wedge pointing left. Only the pixel
        // counts below tell these two apart.
        EXPECT_EQ(box->DoorWedgePointsRight(), c.PointsRight);
        const QColor inside = box->CurrentStyle().Brush.color();
        const QImage grab = GrabOn(*box);
        // The wedge's point at half height, by the right side or by the left side: pixels of
        // the window that are not the fill.
        const int right = 42 - CountColour(grab, QRect(111, 82, 6, 7), inside);
        // Each window holds 6 x 7 = 42 pixels, so 42 less the filled ones is the number of pixels
        // drawn over the fill. Columns 3 to 8 mirror 111 to 116 in a box whose last column is 119.
        const int left = 42 - CountColour(grab, QRect(3, 82, 6, 7), inside);
        // Both sides are checked in every case, so a wedge drawn on the wrong side, or on both,
        // fails.
        EXPECT_EQ(right > 0, c.Wedge && c.PointsRight) << right;
        EXPECT_EQ(left > 0, c.Wedge && !c.PointsRight) << left;
        Controls.Clear();
        Shower->Clear();
    }
}

TEST_F(ScreenControlsTest, OnlyAnEnabledPanelBoxShowsTheHandTheHintAndTakesClicks) {
    TGlassPanel* panel = AddInlinePanels(*Shower, {cSide})[0];
    TPressCounter schematicPresses;
    // The counter is a local and goes before the schematic does. Qt drops a filter by itself when
    // the filter object is destroyed.
    Schematic->installEventFilter(&schematicPresses);
    const struct {
        bool Enabled;
        Qt::CursorShape Cursor;
        QString Hint;
        int Clicks;
        int SchematicPresses;
    } cases[] = {{true, Qt::PointingHandCursor, QStringLiteral("Click to select this Glass Panel"), 1, 0},
                 {false, Qt::ArrowCursor, QString(), 0, 1}};
    // The last two columns of the table are opposites: a press is either used by the box or
    // reaches the schematic behind it, never both.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Enabled);
        // One counter serves both cases, so the count of the case before is dropped.
        schematicPresses.Presses = 0;
        TSCGlassPanel* box = AddPanel(panel, c.Enabled);
        int clicks = 0;
        // The handler is set on the disabled box too, so its zero clicks come from the box and not
        // from a missing handler.
        box->OnClick = [&clicks, box](QObject* ASender) {
            EXPECT_EQ(ASender, box);
            ++clicks;
        };
        EXPECT_EQ(box->Enabled(), c.Enabled);
        EXPECT_EQ(box->cursor().shape(), c.Cursor);
        EXPECT_EQ(ToolTipShown(*box), c.Hint);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(60, 90));
        EXPECT_EQ(clicks, c.Clicks);
        EXPECT_EQ(schematicPresses.Presses, c.SchematicPresses);
        Controls.Clear();
    }
}

// ---- gestures and hover --------------------------------------------------------------------

TEST_F(ScreenControlsTest, PressesReleasesClicksAndDoubleClicksReachTheirEvents) {
    TGlassPanel* panel = AddInlinePanels(*Shower, {cSide})[0];
    TSCGlassPanel* box = AddPanel(panel);
    std::vector<std::string> seen;
    // The place is logged for presses only, so a release outside the box reads the same in the log
    // as one inside.
    box->OnMouseDown = [&seen](QObject*, Qt::MouseButton AButton, Qt::KeyboardModifiers, QPoint APos) {
        seen.push_back(std::string(AButton == Qt::LeftButton ? "down left " : "down right ") +
                       std::to_string(APos.x()) + "," + std::to_string(APos.y()));
    };
    box->OnMouseUp = [&seen](QObject*, Qt::MouseButton AButton, Qt::KeyboardModifiers, QPoint) {
        seen.push_back(AButton == Qt::LeftButton ? "up left" : "up right");
    };
    box->OnClick = [&seen](QObject*) { seen.push_back("click"); };
    box->OnDblClick = [&seen](QObject*) { seen.push_back("double-click"); };

    const struct {
        const char* Name;
        // The gestures hold the box by pointer and send real mouse events to it, so the box's own
        // handling decides what is logged.
        std::function<void()> Gesture;
        std::vector<std::string> Seen;
    } cases[] = {
        {"left click",
         [box] { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 40)); },
         {"down left 30,40", "up left", "click"}},
        {"right click",
         [box] { QTest::mouseClick(box, Qt::RightButton, {}, QPoint(30, 40)); },
         {"down right 30,40", "up right"}},
        {"released outside",
         [box] {
             // Column 300 is far outside the box's 120. The release is still reported to the box,
             // which had the press, but it doesn't make a click.
             QTest::mousePress(box, Qt::LeftButton, {}, QPoint(30, 40));
             QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(300, 40));
         },
         {"down left 30,40", "up left"}},
        {"double-click",
         [box] {
             // The steps add up to the expected log: the click gives down, up and click, the press
             // gives one more down, mouseDClick only the double-click, and the last release an up
             // with no second click.
             QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 40));
             QTest::mousePress(box, Qt::LeftButton, {}, QPoint(30, 40));
             QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(30, 40));
             QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(30, 40));
         },
         {"down left 30,40", "up left", "click", "down left 30,40", "double-click", "up left"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The handlers keep writing to the same list, so it is emptied before each gesture.
        seen.clear();
        c.Gesture();
        EXPECT_EQ(seen, c.Seen);
        // Lets events that are still waiting run before the next gesture begins.
        QTest::qWait(0);
        // Apart, so two gestures never make one double-click.
        QTest::mouseMove(box, QPoint(31, 41), 500);
    }
}

TEST_F(ScreenControlsTest, ARightClickOpensThePopupMenuAtTheMouse) {
    TGlassPanel* panel = AddInlinePanels(*Shower, {cSide})[0];
    TSCGlassPanel* box = AddPanel(panel);
    // The menu is a local that the box only points to, so the box must be given another or none
    // before the test ends.
    QMenu menu;
    menu.addAction(QStringLiteral("Edit Panel"));
    box->SetPopupMenu(&menu);
    // Sent directly because the context menu event is separate from the right button's press and
    // release. It carries the place both in the box and on the screen.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(30, 40), box->mapToGlobal(QPoint(30, 40)));
    QCoreApplication::sendEvent(box, &event);
    // The menu is visible as soon as sendEvent is back, so it has to be opened without waiting for
    // a choice; a call that blocked until the menu closed would hang here.
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), box->mapToGlobal(QPoint(30, 40)));
    // Hidden by hand, so that the last check shows the effect of the second event and not a menu
    // still open from the first.
    menu.hide();

    // With no menu set, the same event must be harmless. This also lets go of the local menu
    // before it is destroyed.
    box->SetPopupMenu(nullptr);
    QContextMenuEvent again(QContextMenuEvent::Mouse, QPoint(30, 40), box->mapToGlobal(QPoint(30, 40)));
    QCoreApplication::sendEvent(box, &again);
    EXPECT_FALSE(menu.isVisible());
}

// This goes through the enter and leave events, where the table of states sets the hot flag
// directly.
TEST_F(ScreenControlsTest, HoveringMakesAControlHotAndLeavingCoolsIt) {
    const std::vector<TGlassPanel*> panels = AddInlinePanels(*Shower, {cSide, cSide});
    // The other panel is selected because a selected box keeps its selected fill when hovered,
    // which would hide the change.
    Shower->SetSelectedPanel(panels[1]);
    TSCGlassPanel* box = AddPanel(panels[0]);
    EXPECT_FALSE(box->Hot());
    const QImage before = GrabOn(*box);
    Enter(*box);
    EXPECT_TRUE(box->Hot());
    EXPECT_EQ(Pixel(GrabOn(*box), 60, 100), cPanelHot);
    Leave(*box);
    EXPECT_FALSE(box->Hot());
    // The full picture is compared, so the pen has to return to normal as well as the fill.
    EXPECT_EQ(GrabOn(*box), before);
}

// ---- dimensions ----------------------------------------------------------------------------

TEST_F(ScreenControlsTest, AMeasureShowsItsLengthOrAHeadsOutageAndHintsAtItsOutage) {
    const struct {
        const char* Name;
        K Kind;
        double Length;
        TOutageType Outage;
        double Amount;
        QString Text;
        QString Hint;
    } cases[] = {
        {"plain base", K::tmkBase, 1200, TOutageType::otNone, 0, "1200", "Click to edit"},
        {"leaning wall", K::tmkLeft, 2000, TOutageType::otVertLeft, 5, "2000",
         "Top Lean Left 5mm (Click to edit)"},
        {"elbow", K::tmkRight, 1950, TOutageType::otElbowLeftLeft, 0, "1950",
         "Left / Left Elbow Outage (Click to edit)"},
        {"rising head", K::tmkHead, 900, TOutageType::otHorzRise, 6, "6 Rise",
         "Left To Right Rise 6mm (Click to edit)"},
        {"level head", K::tmkHead, 900, TOutageType::otNone, 0, "No Outage", "Click to edit"},
        {"type without amount", K::tmkBase, 800, TOutageType::otHorzFall, 0, "800", "Click to edit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The length is in millimetres here, and so is the amount of the outage below.
        TTightMeasure* measure = NewMeasure(c.Kind, c.Length);
        measure->Outage().SetOutageType(c.Outage);
        measure->Outage().Amount().Assign(c.Amount / 25.4, c.Amount);
        // Even the walls and the elbow use the horizontal control: the text and the hint depend on
        // the measure and not on the direction of the line.
        auto* control = AddMeasure<TSCTightMeasureHorz>(measure, {20, 220, 120, 16});
        EXPECT_EQ(control->MeasureText(), c.Text);
        // The label's text is read only after the schematic has been painted, so it is checked as
        // the user would see it.
        GrabSchematic();
        EXPECT_EQ(control->Label()->text(), c.Text);
        EXPECT_EQ(ToolTipShown(*control), c.Hint);
        // The label is a widget of its own, so it needs its own hint and its own hand cursor to
        // behave like the line it covers.
        EXPECT_EQ(ToolTipShown(*control->Label()), c.Hint);
        EXPECT_EQ(control->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(control->Label()->cursor().shape(), Qt::PointingHandCursor);
        // The outage style needs a type and, for the types before otElbowLeftLeft, an amount other
        // than zero. A fall of 0 stays plain while an elbow of 0 counts. The comparison relies on
        // the elbows coming last in the enum. Addresses are compared, so it must be the very style
        // object.
        EXPECT_EQ(&control->KindStyle(), c.Outage != TOutageType::otNone &&
                                                 (c.Amount != 0 || c.Outage >= TOutageType::otElbowLeftLeft)
                                             ? static_cast<const TssStyleCanvas*>(&Style->Outage)
                                             : &Style->Measure);
        Controls.Clear();
    }
}

TEST_F(ScreenControlsTest, InImperialAMeasureReadsInchesWithoutTheHyphenAndItsHintHasTheUnit) {
    // Called before any measure is made, so every text in the test is worked out in inches.
    UseImperial();
    const struct {
        const char* Name;
        K Kind;
        double Inches;
        TOutageType Outage;
        double AmountInches;
        QString Text;
        QString Hint;
    } cases[] = {
        {"whole inches", K::tmkBase, 47, TOutageType::otNone, 0, "47", "Click to edit"},
        {"inches and a fraction", K::tmkLeft, 78.5, TOutageType::otVertRight, 0.25, "78 1/2",
         "Top Lean Right 1/4\" (Click to edit)"},
        {"head with a fall", K::tmkHead, 60, TOutageType::otHorzFall, 1.5, "1 1/2 Fall",
         "Left To Right Fall 1-1/2\" (Click to edit)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The length of 0 is a placeholder that the next line replaces; NewMeasure takes
        // millimetres while this table is in inches.
        auto& measure = *NewMeasure(c.Kind, 0);
        // 78.5 inches is stored together with 78.5 x 25.4 = 1993.9 mm, so both units describe the
        // same length.
        measure.StoredLength().Assign(c.Inches, c.Inches * 25.4);
        measure.Outage().SetOutageType(c.Outage);
        measure.Outage().Amount().Assign(c.AmountInches, c.AmountInches * 25.4);
        auto* control = AddMeasure<TSCTightMeasureHorz>(&measure, {20, 220, 120, 16});
        EXPECT_EQ(control->MeasureText(), c.Text);
        // The hint keeps the hyphen and the inch sign, as in 1-1/2", where the text in the drawing
        // reads 1 1/2.
        EXPECT_EQ(ToolTipShown(*control), c.Hint);
        Controls.Clear();
    }
}

TEST_F(ScreenControlsTest, AHorizontalMeasureDrawsItsLineTicksAndSquaresForItsKind) {
    const std::vector<TGlassPanel*> panels = AddInlinePanels(*Shower, {cSide, TPanelType::SideNib});
    // Two bottom edges are needed because a base measure is drawn differently under a panel with
    // nibs: its line moves from row 11 to row 3 and its squares hang instead of stand.
    TEdge* plainBottom = panels[0]->Edges().ItemByType(TEdgeType::etBottom);
    TEdge* nibBottom = panels[1]->Edges().ItemByType(TEdgeType::etBottom);
    // Standing squares lie above the line and hanging ones below it. Kinds with no squares have
    // their line at row 7, about the middle of the 16 rows.
    enum TSquares { None, Standing, Hanging };
    const struct {
        const char* Name;
        K Kind;
        TEdge* Edge;
        int LineY;
        TSquares Squares;
        int LabelOffset;
    } cases[] = {
        {"base", K::tmkBase, plainBottom, 11, Standing, 2},
        {"base under nibs", K::tmkBase, nibBottom, 3, Hanging, -2},
        {"head", K::tmkHead, nullptr, 3, Hanging, -2},
        {"left notch", K::tmkNotchLeftHorz, plainBottom, 3, Hanging, -2},
        {"right notch", K::tmkNotchRightHorz, plainBottom, 3, Hanging, -2},
        {"left rake", K::tmkRakeLeftHorz, nullptr, 7, None, 0},
        {"right radius", K::tmkRadiusRightHorz, nullptr, 7, None, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* control = AddMeasure<TSCTightMeasureHorz>(NewMeasure(c.Kind, 1200, c.Edge), {20, 220, 120, 16});
        EXPECT_EQ(control->height(), 16);
        EXPECT_EQ(control->LineY(), c.LineY);
        // The label is a sibling laid over the middle of the line, so it is left out to show the
        // gap in the line itself.
        const QImage image = RenderAlone(*control);
        // The line, broken under the label in the middle.
        EXPECT_EQ(Pixel(image, 25, c.LineY), cBlack);
        // The middle of the 120 columns is blank at 59, while 25 and 94, which mirror each other,
        // still have the line on them.
        EXPECT_EQ(Pixel(image, 94, c.LineY), cBlack);
        EXPECT_EQ(Pixel(image, 59, c.LineY), cWhite);
        // The end ticks, the full height.
        for (const int x : {0, 119})
            for (const int y : {0, 15})
                EXPECT_EQ(Pixel(image, x, y), cBlack) << x << ", " << y;
        // The squares' inner sides.
        const int top = c.Squares == Standing ? c.LineY - 7 : c.LineY;
        // The same pixels are tested for kinds without squares, where they must be white. This
        // shows that the squares are absent and not merely elsewhere.
        const QColor square = c.Squares == None ? cWhite : cBlack;
        // Column 7 is the inner side of the left square and 112 = 119 - 7 that of the right one.
        // Standing squares start at row 11 - 7 = 4 and hanging ones at row 3, so the rows tested
        // are 8 and 7.
        EXPECT_EQ(Pixel(image, 7, top + 4), square);
        EXPECT_EQ(Pixel(image, 112, top + 4), square);
        // One row past the square's lower side, and a point in its middle, have to be white: the
        // square ends where it should and is not filled.
        if (c.Squares != None) {
            EXPECT_EQ(Pixel(image, 7, top + 8), cWhite);
            EXPECT_EQ(Pixel(image, 4, top + 4), cWhite);
        }
        // The label over the middle, off by the kind's offset.
        const QLabel* label = control->Label();
        // The label belongs to the schematic and not to the control, so its place below is in
        // schematic coordinates.
        EXPECT_EQ(label->parentWidget(), Schematic.get());
        EXPECT_FALSE(label->isHidden());
        EXPECT_EQ(label->x(), 20 + 60 - label->width() / 2);
        // The middle row is 220 + 8 = 228. The label sits 2 above being centred there, plus the
        // kind's offset; for the plain base the 2 and the - 2 cancel out.
        EXPECT_EQ(label->y(), c.LabelOffset + 220 + 8 - label->height() / 2 - 2);
        Controls.Clear();
    }
}

TEST_F(ScreenControlsTest, AVerticalMeasureDrawsItsLineTicksAndSquaresForItsKind) {
    const std::vector<TGlassPanel*> panels = AddInlinePanels(*Shower, {cSide, TPanelType::SideNotchLeft});
    TEdge* plainLeft = panels[0]->Edges().ItemByType(TEdgeType::etLeft);
    TEdge* notchedLeft = panels[1]->Edges().ItemByType(TEdgeType::etLeft);
    // The case of the notched corner depends on this panel type giving its bottom left corner a
    // notch, so that is settled first.
    ASSERT_EQ(panels[1]->BottomLeftCorner()->CornerType(), TCornerType::Notch);
    // The names say on which side of the line the squares lie. The step kinds have squares like
    // the plain walls, but their labels are not moved sideways.
    enum TSquares { None, Right, Left };
    const struct {
        const char* Name;
        K Kind;
        TEdge* Edge;
        int LineX;
        TSquares Squares;
        int LabelOffset;
    } cases[] = {
        {"left", K::tmkLeft, plainLeft, 3, Right, -4},
        {"right", K::tmkRight, plainLeft, 11, Left, 4},
        {"left step down", K::tmkLeftStepDown, plainLeft, 3, Right, 0},
        {"right step up", K::tmkRightStepUp, plainLeft, 11, Left, 0},
        {"notch height, plain corner", K::tmkNotchLeftVert, plainLeft, 3, Right, -4},
        {"notch height, notched corner", K::tmkNotchRightVert, notchedLeft, 11, Left, 4},
        {"transom", K::tmkTransom, plainLeft, 7, None, 0},
        {"door", K::tmkDoor, plainLeft, 7, None, 0},
        {"left rake", K::tmkRakeLeftVert, plainLeft, 7, None, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* control = AddMeasure<TSCTightMeasureVert>(NewMeasure(c.Kind, 1900, c.Edge), {300, 20, 16, 180});
        EXPECT_EQ(control->width(), 16);
        EXPECT_EQ(control->LineX(), c.LineX);
        const QImage image = RenderAlone(*control);
        // The line is sampled above and below the label; row 89, near the middle of the 180 rows,
        // must be blank.
        EXPECT_EQ(Pixel(image, c.LineX, 20), cBlack);
        EXPECT_EQ(Pixel(image, c.LineX, 160), cBlack);
        EXPECT_EQ(Pixel(image, c.LineX, 89), cWhite);
        for (const int x : {0, 15})
            for (const int y : {0, 179})
                EXPECT_EQ(Pixel(image, x, y), cBlack) << x << ", " << y;
        // The far side of a square is 7 columns from the line: 3 + 7 = 10 to the right, or 11 - 7
        // = 4 to the left. For a kind without squares this value is not used.
        const int far = c.Squares == Right ? c.LineX + 7 : c.LineX - 7;
        const QColor square = c.Squares == None ? cWhite : cBlack;
        // Columns 10 and 4 are where the far sides would be for the two other layouts, so both
        // must be blank.
        if (c.Squares == None) {
            EXPECT_EQ(Pixel(image, 10, 4), cWhite);
            EXPECT_EQ(Pixel(image, 4, 4), cWhite);
        } else {
            EXPECT_EQ(Pixel(image, far, 4), square);
            // Row 175 = 179 - 4 mirrors row 4, so this is the square at the lower end.
            EXPECT_EQ(Pixel(image, far, 175), square);
            // The column halfway across the square is 6 on the right and 7 on the left. Its lower
            // side is at row 7, and row 8 is already outside.
            EXPECT_EQ(Pixel(image, (far + c.LineX) / 2, 7), cBlack);
            EXPECT_EQ(Pixel(image, (far + c.LineX) / 2, 8), cWhite);
        }
        const QLabel* label = control->Label();
        EXPECT_EQ(label->x(), c.LabelOffset + 300 + 8 - label->width() / 2);
        // The middle row is 20 + 90 = 110, and the label is again lifted by 2. Here the kind's
        // offset moves the label sideways only.
        EXPECT_EQ(label->y(), 20 + 90 - label->height() / 2 - 2);
        Controls.Clear();
    }
}

// Both measures are of one kind and one length, so the texts are equal and every difference must
// come from the outage.
TEST_F(ScreenControlsTest, AnOutageMeasureDiffersFromAPlainOneOnlyInItsRedPen) {
    TTightMeasure* plain = NewMeasure(K::tmkBase, 1200);
    TTightMeasure* outOfLevel = NewMeasure(K::tmkBase, 1200);
    outOfLevel->Outage().SetOutageType(TOutageType::otHorzRise);
    outOfLevel->Outage().Amount().Assign(4 / 25.4, 4);
    auto* plainControl = AddMeasure<TSCTightMeasureHorz>(plain, {20, 220, 120, 16});
    auto* outageControl = AddMeasure<TSCTightMeasureHorz>(outOfLevel, {200, 220, 120, 16});
    // Both controls are taken from a single grab, and equal sizes let the pixels be compared one
    // to one.
    const QImage grab = GrabSchematic();
    const QImage plainImage = grab.copy(plainControl->geometry());
    const QImage outageImage = grab.copy(outageControl->geometry());
    ASSERT_EQ(plainImage.size(), outageImage.size());
    int red = 0;
    for (int y = 0; y < plainImage.height(); ++y)
        for (int x = 0; x < plainImage.width(); ++x) {
            const QColor p = plainImage.pixelColor(x, y);
            const QColor o = outageImage.pixelColor(x, y);
            // Guards the count below: no red may be present without an outage.
            EXPECT_NE(p, cRed);
            if (o == cRed) {
                ++red;
                // The pen's pixels, and the squares' crossings.
                EXPECT_TRUE(p == cBlack || p == cWhite) << x << ", " << y;
            } else {
                // Pixels that are not red must be identical, the label's among them, so the outage
                // changes neither the text nor its place.
                EXPECT_EQ(o, p) << x << ", " << y;
            }
        }
    EXPECT_GT(red, 100);
    // The squares are crossed only with the outage.
    EXPECT_EQ(Pixel(outageImage, 3, 7), cRed);
    // The left square spans columns 0 to 7 and rows 4 to 11. Point (3, 7) is 3 across and 3 down
    // from its corner, so it lies on a diagonal and off every side.
    EXPECT_EQ(Pixel(plainImage, 3, 7), cWhite);
}

// The label covers the middle of the line, so a click there has to do the same as a click on the
// line.
TEST_F(ScreenControlsTest, ClickingAMeasureOrItsLabelRunsTheClickAndNothingReachesTheSchematic) {
    auto* control = AddMeasure<TSCTightMeasureHorz>(NewMeasure(K::tmkBase, 1200), {20, 220, 120, 16});
    int clicks = 0;
    control->OnClick = [&clicks](QObject*) { ++clicks; };
    TPressCounter schematicPresses;
    Schematic->installEventFilter(&schematicPresses);
    // Column 10 is well to the left of the label, so this press goes to the control itself.
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(control->Label(), Qt::LeftButton, {}, control->Label()->rect().center());
    EXPECT_EQ(clicks, 2);
    // The right button must not run the click, but its press is still kept from the schematic, as
    // the last check shows.
    QTest::mouseClick(control->Label(), Qt::RightButton, {}, control->Label()->rect().center());
    EXPECT_EQ(clicks, 2);
    // Covers all three presses: the control and the label have to accept them, or Qt would pass
    // them on to their parent.
    EXPECT_EQ(schematicPresses.Presses, 0);
}

TEST_F(ScreenControlsTest, AHotMeasureGivesItsLabelTheHotFont) {
    auto* control = AddMeasure<TSCTightMeasureHorz>(NewMeasure(K::tmkBase, 1200), {20, 220, 120, 16});
    // A grab comes before every look at the label, so its font and colour are read after the
    // control has been painted in its current state.
    GrabSchematic();
    EXPECT_FALSE(control->Label()->font().underline());
    EXPECT_EQ(control->Label()->palette().color(QPalette::WindowText), cBlack);
    Enter(*control);
    GrabSchematic();
    EXPECT_TRUE(control->Label()->font().underline());
    EXPECT_EQ(control->Label()->palette().color(QPalette::WindowText), cBlue);
    // The pixel is on the left end tick at half height, so the pen turns blue together with the
    // text.
    EXPECT_EQ(Pixel(RenderAlone(*control), 0, 8), cBlue);
    Leave(*control);
    GrabSchematic();
    EXPECT_FALSE(control->Label()->font().underline());
}

TEST_F(ScreenControlsTest, TheLabelStaysCentredWhenTheMeasureMovesOrResizes) {
    // A transom's label has no sideways offset, so it should sit exactly on the middle of the
    // control.
    auto* control = AddMeasure<TSCTightMeasureVert>(NewMeasure(K::tmkTransom, 1900), {300, 20, 16, 180});
    QLabel* label = control->Label();
    // The changes add up: each row's bounds include those before it, so the left of 340 is still
    // there when the top or the height changes. The rows can't be reordered without new bounds.
    const struct {
        const char* Name;
        std::function<void()> Change;
        QRect Bounds;
    } cases[] = {
        {"left", [control] { control->SetLeft(340); }, {340, 20, 16, 180}},
        {"top", [control] { control->SetTop(60); }, {340, 60, 16, 180}},
        {"height", [control] { control->SetHeight(100); }, {340, 60, 16, 100}},
        {"width", [control] { control->SetWidth(30); }, {340, 60, 30, 100}},
        {"geometry", [control] { control->setGeometry(100, 10, 16, 150); }, {100, 10, 16, 150}},
    };
    // Nothing is painted between the change and the checks, so the label has to follow at once.
    // The last row uses Qt's own setGeometry, which must move the label just as the control's
    // setters do.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Change();
        EXPECT_EQ(control->geometry(), c.Bounds);
        // With a left of 340 the middle is at 340 + 8 = 348 for a width of 16, and at 340 + 15 =
        // 355 once the width is 30.
        EXPECT_EQ(label->x(), c.Bounds.x() + c.Bounds.width() / 2 - label->width() / 2);
        EXPECT_EQ(label->y(), c.Bounds.y() + c.Bounds.height() / 2 - label->height() / 2 - 2);
    }
}

// ---- the list of controls ------------------------------------------------------------------

TEST_F(ScreenControlsTest, TheListFindsTheFirstControlOfEachObjectAndNothingForOthers) {
    const std::vector<TGlassPanel*> panels = AddInlinePanels(*Shower, {cSide, cSide, cSide});
    TJunction* first = panels[1]->LeftJunction();
    TJunction* second = panels[2]->LeftJunction();
    TTightMeasure* wall = NewMeasure(K::tmkLeft, 1900);
    // The indexes are chosen apart from the places in the list, so a lookup that confused the two
    // would be noticed.
    wall->SetIndex(4);
    TTightMeasure* base = NewMeasure(K::tmkBase, 900);
    base->SetIndex(7);
    // This measure gets no control, so looking for it by pointer or by index must find nothing.
    TTightMeasure* unshown = NewMeasure(K::tmkRight, 1900);
    unshown->SetIndex(9);

    TSCGlassPanel* panelBox = AddPanel(panels[0]);
    TSCJunction* marker = AddJunction(first);
    auto* wallControl = AddMeasure<TSCTightMeasureVert>(wall, {0, 20, 16, 180});
    auto* baseControl = AddMeasure<TSCTightMeasureHorz>(base, {20, 220, 120, 16});
    // A second control for the same measure, so it matters which of the two a lookup returns.
    auto* secondBase = AddMeasure<TSCTightMeasureHorz>(base, {20, 240, 120, 16});
    // A control put first is found first.
    auto* earlier = static_cast<TSCGlassPanel*>(
        Controls.Insert(0, std::make_unique<TSCGlassPanel>(Schematic.get(), panels[0], Style, true)));

    // Five controls were added at the end and one was inserted at the front.
    EXPECT_EQ(Controls.Count(), 6);
    EXPECT_EQ(Controls.Items(0), earlier);
    // The inserted box was made last but stands first, so the order of the list decides and not
    // the order of creation.
    EXPECT_EQ(Controls.GetScreenPanel(panels[0]), earlier);
    EXPECT_NE(Controls.GetScreenPanel(panels[0]), panelBox);
    EXPECT_EQ(Controls.GetScreenPanel(panels[1]), nullptr);
    EXPECT_EQ(Controls.GetScreenJunction(first), marker);
    EXPECT_EQ(Controls.GetScreenJunction(second), nullptr);
    EXPECT_EQ(Controls.GetScreenMeasure(wall), wallControl);
    EXPECT_EQ(Controls.GetScreenMeasure(base), baseControl);
    EXPECT_NE(Controls.GetScreenMeasure(base), secondBase);
    EXPECT_EQ(Controls.GetScreenMeasure(unshown), nullptr);
    // The number is the measure's own index and not a place in the list: 4 gives the wall,
    // although the control at place 4 is the first base.
    EXPECT_EQ(Controls.GetScreenMeasure(4), wallControl);
    EXPECT_EQ(Controls.GetScreenMeasure(7), baseControl);
    EXPECT_EQ(Controls.GetScreenMeasure(9), nullptr);
    EXPECT_EQ(Controls.GetScreenMeasureVert(wall), wallControl);
    // The control's direction has to match as well. The wall has a control, but a vertical one, so
    // the horizontal lookup finds nothing.
    EXPECT_EQ(Controls.GetScreenMeasureHorz(wall), nullptr);
    EXPECT_EQ(Controls.GetScreenMeasureHorz(base), baseControl);
    EXPECT_EQ(Controls.GetScreenMeasureVert(base), nullptr);
    // The list makes itself known to the controls it takes in, the second one for the same measure
    // included.
    EXPECT_EQ(wallControl->ParentCollection(), &Controls);
    EXPECT_EQ(secondBase->ParentCollection(), &Controls);
}

TEST_F(ScreenControlsTest, ClearingTheListFreesTheControlsAndTheirLabels) {
    TGlassPanel* panel = AddInlinePanels(*Shower, {cSide})[0];
    // A QPointer turns null when its object is destroyed, so the checks below never touch freed
    // memory.
    const QPointer<TSCGlassPanel> box = AddPanel(panel);
    auto* measure = AddMeasure<TSCTightMeasureHorz>(NewMeasure(K::tmkBase, 900), {20, 220, 120, 16});
    const QPointer<TSCTightMeasureHorz> measureControl = measure;
    // The label is a child of the schematic, so it would not vanish through Qt's parent and child
    // rule when the control goes; the control's end has to take it along.
    const QPointer<QLabel> label = measure->Label();
    Controls.Clear();
    EXPECT_EQ(Controls.Count(), 0);
    // No events are processed after Clear, so the controls must be deleted at once and not left
    // for the event loop.
    EXPECT_TRUE(box.isNull());
    EXPECT_TRUE(measureControl.isNull());
    EXPECT_TRUE(label.isNull());
    // Searches all levels below the schematic, so a widget that no pointer here follows would be
    // found too.
    EXPECT_TRUE(Schematic->findChildren<QWidget*>().isEmpty());
}

TEST_F(ScreenControlsTest, ControlsFreedWithTheirSchematicAreSkippedAndNotFreedTwice) {
    TGlassPanel* panel = AddInlinePanels(*Shower, {cSide})[0];
    AddPanel(panel);
    AddMeasure<TSCTightMeasureHorz>(NewMeasure(K::tmkBase, 900), {20, 220, 120, 16});
    // Destroying the schematic destroys its child widgets, so the controls go without the list
    // having asked for it.
    Schematic.reset();
    // The places stay in the list and read as null, so the count does not drop and the lookups
    // have to pass over empty places.
    EXPECT_EQ(Controls.Count(), 2);
    EXPECT_EQ(Controls.Items(0), nullptr);
    EXPECT_EQ(Controls.GetScreenPanel(panel), nullptr);
    // Only the empty places are left to remove; deleting the controls again here would be a double
    // free. TearDown then meets an empty list and an empty Schematic, which is harmless.
    Controls.Clear();
    EXPECT_EQ(Controls.Count(), 0);
}

// With one control in the list, place 2 lies beyond the end and -1 before the start, and both must
// throw.
TEST_F(ScreenControlsTest, APlaceOutsideTheListIsRefused) {
    TGlassPanel* panel = AddInlinePanels(*Shower, {cSide})[0];
    AddPanel(panel);
    EXPECT_THROW(Controls.Insert(2, std::make_unique<TSCGlassPanel>(Schematic.get(), panel, Style, true)),
                 EkwDeveloperException);
    EXPECT_THROW(Controls.Insert(-1, std::make_unique<TSCGlassPanel>(Schematic.get(), panel, Style, true)),
                 EkwDeveloperException);
    // Reading is stricter about its upper end: the only control is at place 0, so 1 is already
    // outside.
    EXPECT_THROW(Controls.Items(1), EkwDeveloperException);
    // A refused insert must leave the list as it was.
    EXPECT_EQ(Controls.Count(), 1);
}

} // namespace
} // namespace vardell
