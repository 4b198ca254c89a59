/*
 * Drives a TPantoGraph against a canvas that records what is drawn, then compares the recorded
 * integers. A world point goes through the current transform, is clipped to the window and is
 * mapped to a pixel of the viewport, with a projection in between for 3D points. Pixel rows handed
 * back to the caller count up from the bottom, while canvas rows count down from the top. The
 * world point where the next line starts and the pixel pen both persist between calls, and
 * clipping can make them differ.
 */
#include "geometry/unitWFPantograph.h"

#include "geometry/RecordingPixelCanvas.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace vardell {
namespace {

using pixeltest::TLine;
using pixeltest::TRecordingCanvas;
using pixeltest::TText;

// Gives each test a fresh canvas and gathers the error texts the class reports in Boxes, so tests
// can check a message as well as the exception that follows it.
class WFPantograph : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback is set on the class, not on one object, and captures this fixture by
        // pointer.
        TPantoGraph::SetErrorCallback([this](const std::string& AText) { Boxes.push_back(AText); });
    }
    // Must run before the fixture is destroyed; a callback left in place would append to a Boxes
    // that no longer exists.
    void TearDown() override { TPantoGraph::SetErrorCallback(nullptr); }

    TRecordingCanvas canvas;
    std::vector<std::string> Boxes;
};

TEST_F(WFPantograph, FullViewPortSpansTheCanvas) {
    TPantoGraph p(&canvas, 300, 300);
    EXPECT_EQ(p.IWest(), 0);
    EXPECT_EQ(p.JSouth(), 0);
    EXPECT_EQ(p.IEast(), 300);
    EXPECT_EQ(p.JNorth(), 300);
    // The arguments are fractions of the canvas: 0.25 x 300 = 75, 0.75 x 300 = 225, 0.1 x 300 = 30
    // and 0.5 x 300 = 150.
    p.ViewPort(0.25, 0.75, 0.1, 0.5);
    EXPECT_EQ(p.IWest(), 75);
    EXPECT_EQ(p.IEast(), 225);
    EXPECT_EQ(p.JSouth(), 30);
    EXPECT_EQ(p.JNorth(), 150);
    // Round half to even: 0.5 x 5 = 2.5 -> 2, 0.7 x 5 = 3.5 -> 4.
    TPantoGraph q(&canvas, 5, 5);
    q.ViewPort(0.5, 0.7, 0.5, 0.7);
    EXPECT_EQ(q.IWest(), 2);
    EXPECT_EQ(q.IEast(), 4);
}

TEST_F(WFPantograph, WorldToPixelAndBack) {
    TPantoGraph p(&canvas, 300, 200);
    // 300 pixels over 30 units give 10 per unit across, and 200 over 100 give 2 per unit up. World
    // (0, 50) is then pixel ((0 + 10) x 10, 50 x 2) = (100, 100).
    p.WorldCoordinatesRange(-10, 20, 0, 100);
    EXPECT_DOUBLE_EQ(p.XPixel(), 10.0);
    EXPECT_DOUBLE_EQ(p.YPixel(), 2.0);
    int i = -1;
    int j = -1;
    ASSERT_TRUE(p.WorldToPixel(MakeVector2(0, 50), i, j));
    EXPECT_EQ(i, 100);
    EXPECT_EQ(j, 100);
    bool visible = false;
    double x = 0;
    double y = 0;
    p.PixelToWorld(100, 200 - 100, visible, x, y);
    EXPECT_TRUE(visible);
    EXPECT_DOUBLE_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(y, 50.0);
    // Column 301 is one past the east side at 300, so the pixel counts as not visible.
    p.PixelToWorld(301, 10, visible, x, y);
    EXPECT_FALSE(visible);
    EXPECT_EQ(x, 0.0);
    // A point with no finite pixel is refused, not converted.
    i = 7;
    EXPECT_FALSE(p.WorldToPixel(MakeVector2(std::numeric_limits<double>::infinity(), 0), i, j));
    // Finite, but its pixel is far beyond the range of int, and converting such a double is
    // undefined in C++.
    EXPECT_FALSE(p.WorldToPixel(MakeVector2(1E300, 0), i, j));
    EXPECT_EQ(i, 7);
}

TEST_F(WFPantograph, LinesDrawInCanvasRowsFromTheTop) {
    TPantoGraph p(&canvas, 100, 100);
    p.WorldCoordinatesRange(0, 10, 0, 10);
    int x = 0;
    int y = 0;
    p.MoveTo(MakeVector2(1, 1), x, y);
    // Y = 1 is pixel 10 from the bottom, which is what the caller gets back, and row 100 - 10 = 90
    // on the canvas.
    p.LineTo(MakeVector2(9, 1), x, y);
    EXPECT_EQ(x, 90);
    EXPECT_EQ(y, 10);
    ASSERT_EQ(canvas.Lines.size(), 1u);
    EXPECT_EQ(canvas.Lines[0], (TLine{10, 90, 90, 90}));
}

TEST_F(WFPantograph, LineWhollyOutsideTheWindowDrawsNothing) {
    TPantoGraph p(&canvas, 100, 100);
    p.WorldCoordinatesRange(0, 10, 0, 10);
    int x = 0;
    int y = 0;
    p.MoveTo(MakeVector2(5, 5), x, y);
    p.MoveTo(MakeVector2(-5, 20), x, y); // outside: the pen stays at (50, 50)
    EXPECT_EQ(x, -50);
    // Both ends lie west of X = 0, so no part of the line can cross the window. Had x been updated
    // it would read -10.
    p.LineTo(MakeVector2(-1, 12), x, y);
    EXPECT_TRUE(canvas.Lines.empty());
    EXPECT_EQ(x, -50); // left as it was
    // The pen did not move, so a later unclipped pixel line starts at (50, 50).
    p.LineToIJ(60, 50);
    ASSERT_EQ(canvas.Lines.size(), 1u);
    EXPECT_EQ(canvas.Lines[0], (TLine{50, 50, 60, 50}));
}

TEST_F(WFPantograph, LineEnteringTheWindowStartsAtTheCrossing) {
    TPantoGraph p(&canvas, 100, 100);
    p.WorldCoordinatesRange(0, 10, 0, 10);
    int x = 0;
    int y = 0;
    p.MoveTo(MakeVector2(-10, 5), x, y);
    // The line enters the window at (0, 5), so drawing starts at column 0 and not at -100.
    p.LineTo(MakeVector2(5, 5), x, y);
    ASSERT_EQ(canvas.Lines.size(), 1u);
    EXPECT_EQ(canvas.Lines[0], (TLine{0, 50, 50, 50}));
    // Leaving the window: clipped at the east side, and the next line continues from the
    // unclipped point outside.
    p.LineTo(MakeVector2(15, 10), x, y);
    ASSERT_EQ(canvas.Lines.size(), 2u);
    // From (5, 5) to (15, 10) the line rises half a unit per unit, so it meets X = 10 at Y = 7.5:
    // column 100, row 100 - 75 = 25.
    EXPECT_EQ(canvas.Lines[1], (TLine{50, 50, 100, 25}));
    p.LineTo(MakeVector2(15, 0), x, y);
    EXPECT_EQ(canvas.Lines.size(), 2u);
    // Without clipping everything is drawn, from the pen (the last clipped end, (10, 7.5)).
    p.SetClipping(false);
    p.LineTo(MakeVector2(20, 0), x, y);
    ASSERT_EQ(canvas.Lines.size(), 3u);
    // The end (20, 0) is drawn at column 200, beyond the canvas width of 100, because clipping is
    // off.
    EXPECT_EQ(canvas.Lines[2], (TLine{100, 25, 200, 100}));
}

TEST_F(WFPantograph, ThreeDimensionalClipAgainstTheViewingPyramid) {
    TPantoGraph p(&canvas, 100, 100);
    // In 3D the window limits scale with depth: X may run from -Z to Z here, so at depth 1 the
    // sides are at -1 and 1.
    p.WorldCoordinatesRange(-1, 1, -1, 1);
    TVector a = MakeVector3(-3, 0, 1);
    TVector b = MakeVector3(0, 0, 1);
    bool visible = false;
    // Clip shortens the line by changing its arguments: the start moves from X = -3 to the side at
    // -1 and keeps its depth.
    p.Clip(a, b, visible);
    EXPECT_TRUE(visible);
    EXPECT_DOUBLE_EQ(a[1], -1.0);
    EXPECT_DOUBLE_EQ(a[3], 1.0);
    TVector c = MakeVector3(-3, 0, 1);
    TVector d = MakeVector3(-2, 0, 1);
    // Both ends are beyond the same side, so nothing remains to be shown.
    p.Clip(c, d, visible);
    EXPECT_FALSE(visible);
    // A NaN coordinate never loops forever.
    TVector e = MakeVector2(std::numeric_limits<double>::quiet_NaN(), 5);
    TVector f = MakeVector2(5, 5);
    p.Clip(e, f, visible);
    EXPECT_FALSE(visible);
}

TEST_F(WFPantograph, ThreeDimensionalLineThroughTheViewingTransform) {
    // The eye 100 in front of the origin, seeing a field of +-1 at unit distance.
    TPantoGraph p(&canvas, 100, 100);
    p.WorldCoordinatesRange(-1, 1, -1, 1);
    p.SetTransform(ViewingMatrix(TCoordinate::coordSpherical, 0, 0, 100, 2, 2, 1));
    int x = 0;
    int y = 0;
    p.MoveTo(MakeVector3(0, 0, 0), x, y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 50);
    // At depth 100 the offsets of 10 project to 10 / 100 = 0.1. With 50 pixels per unit that is 5
    // pixels from the centre: column 55, row 100 - 55 = 45.
    p.LineTo(MakeVector3(10, 0, 10), x, y);
    ASSERT_EQ(canvas.Lines.size(), 1u);
    EXPECT_EQ(canvas.Lines[0], (TLine{50, 50, 55, 45}));
    // Wholly behind the eye: nothing is drawn.
    p.MoveTo(MakeVector3(0, -150, 0), x, y);
    p.LineTo(MakeVector3(0, -200, 0), x, y);
    EXPECT_EQ(canvas.Lines.size(), 1u);
}

TEST_F(WFPantograph, PerspectiveProjection) {
    TPantoGraph p(&canvas, 100, 100);
    p.WorldCoordinatesRange(-2, 2, -2, 2);
    TVector v;
    p.Project(MakeVector3(1, 2, 2), v);
    ASSERT_EQ(v.size, 3);
    EXPECT_DOUBLE_EQ(v[1], 1.0); // 2 x 1 / 2 + 0
    EXPECT_DOUBLE_EQ(v[2], 2.0);
    // Depth 0 would mean dividing by zero; the result is the point (0, 0) instead of infinity.
    p.Project(MakeVector3(1, 2, 0), v);
    EXPECT_EQ(v[1], 0.0);
    EXPECT_EQ(v[2], 0.0);
    // A 2D vector has no depth to divide by, so perspective answers with a vector of size 1 and
    // raises no error.
    p.Project(MakeVector2(1, 2), v);
    EXPECT_EQ(v.size, 1);
    // This projection drops X and passes Y and Z on without dividing by anything.
    p.SetProjection(TProjection::pOrthoYZ);
    p.Project(MakeVector3(1, 2, 3), v);
    EXPECT_EQ(v[1], 2.0);
    EXPECT_EQ(v[2], 3.0);
}

TEST_F(WFPantograph, TransformsAndRelativePositioning) {
    TPantoGraph p(&canvas, 100, 100);
    p.WorldCoordinatesRange(0, 10, 0, 10);
    p.SetTransform(TranslationMatrix(MakeVector2(1, 2)));
    TVector v;
    p.VectorTransform(MakeVector2(3, 3), v);
    EXPECT_EQ(v[1], 4.0);
    EXPECT_EQ(v[2], 5.0);
    p.ClearTransform(TDimension::dimen2D);
    p.VectorTransform(MakeVector2(3, 3), v);
    EXPECT_EQ(v[1], 3.0);
    // The base is where the first relative line starts, so no MoveTo is needed. Each offset is
    // added to the end of the previous line: (1, 1), then (3, 1), then (3, 5).
    p.SetRelativeBase(MakeVector2(1, 1));
    p.SetPositioning(TPositioning::positionRelative);
    int x = 0;
    int y = 0;
    p.LineTo(MakeVector2(2, 0), x, y); // to (3, 1)
    p.LineTo(MakeVector2(0, 4), x, y); // to (3, 5)
    ASSERT_EQ(canvas.Lines.size(), 2u);
    EXPECT_EQ(canvas.Lines[0], (TLine{10, 90, 30, 90}));
    EXPECT_EQ(canvas.Lines[1], (TLine{30, 90, 30, 50}));
}

TEST_F(WFPantograph, TextRectangleAndPixel) {
    TPantoGraph p(&canvas, 100, 100);
    p.WorldCoordinatesRange(0, 10, 0, 10);
    p.SetColor(0x0000FF);
    p.TextOut(MakeVector2(2, 3), "12");
    ASSERT_EQ(canvas.Texts.size(), 1u);
    EXPECT_EQ(canvas.Texts[0].x, 20);
    // The point is 30 from the bottom, row 70; a further 10 up gives the row at which the text
    // starts.
    EXPECT_EQ(canvas.Texts[0].y, 100 - 30 - 10); // bottom of the text at the point
    // The style in force while the text was drawn, recorded with it; the canvas's current brush is
    // checked separately below.
    EXPECT_EQ(canvas.Texts[0].brush, TWFBrushStyle::bsClear);
    EXPECT_EQ(canvas.Texts[0].fontSize, 8);
    EXPECT_EQ(canvas.Style, TWFFontStyle{});
    EXPECT_EQ(canvas.Brush, TWFBrushStyle::bsSolid); // restored
    p.TextOut(MakeVector2(20, 3), "out"); // outside the viewport with clipping on
    EXPECT_EQ(canvas.Texts.size(), 1u);
    p.Rectangle(MakeVector2(1, 2), MakeVector2(3, 4));
    ASSERT_EQ(canvas.Rects.size(), 1u);
    // The corners are ordered for the canvas: Y = 4 is row 60 and comes before Y = 2 at row 80.
    EXPECT_EQ(canvas.Rects[0], (TLine{10, 60, 30, 80}));
    p.PointAt(MakeVector2(5, 5));
    ASSERT_EQ(canvas.Pixels.size(), 1u);
    // TLine serves here as a holder of four numbers: column, row, colour and a zero.
    EXPECT_EQ(canvas.Pixels[0], (TLine{50, 50, 0x0000FF, 0}));
}

TEST_F(WFPantograph, InvalidWindowShowsTheBoxThenRaises) {
    TPantoGraph p(&canvas, 300, 300);
    try {
        // Equal limits in X are enough to be refused, since a window of no width has no scale. The
        // valid Y limits still appear in the message.
        p.WorldCoordinatesRange(5, 5, -1.5, 2);
        FAIL() << "no exception";
    } catch (const EGraphicsError& e) {
        EXPECT_STREQ(e.what(), "Window/Viewport Error");
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0], "Window parameter error(s):\rxMin =5.00  xMax =5.00  \ryMin =-1.50  yMax =2.00");
    }
    // The window stays as it was.
    EXPECT_EQ(p.XWest(), 0.0);
    EXPECT_EQ(p.XEast(), 1.0);
    EXPECT_THROW(p.WorldCoordinatesRange(0, 1, 2, 1), EGraphicsError);
    EXPECT_EQ(Boxes.size(), 2u);
}

TEST_F(WFPantograph, InvalidViewPortShowsTheBoxThenRaises) {
    TPantoGraph p(&canvas, 300, 300);
    struct TCase {
        double a, b, c, d;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In turn: below 0, above 1, no width, reversed height, and NaN. NaN fails ordinary
    // comparisons, so a check that only looked for bad ranges would accept it.
    const TCase cases[] = {{-0.1, 1, 0, 1}, {0, 1.1, 0, 1}, {0.5, 0.5, 0, 1}, {0, 1, 0.6, 0.4}, {nan, 1, 0, 1}};
    for (const TCase& c : cases) {
        // Emptied for each case, so that a count of 1 means this call reported exactly once.
        Boxes.clear();
        EXPECT_THROW(p.ViewPort(c.a, c.b, c.c, c.d), EGraphicsError);
        EXPECT_EQ(Boxes.size(), 1u);
    }
    Boxes.clear();
    EXPECT_THROW(p.ViewPort(0.25, 0.125, 0, 1), EGraphicsError);
    ASSERT_EQ(Boxes.size(), 1u);
    // 0.125 is exact in binary and is shown as 0.13: the half is rounded away from zero, where
    // rounding to even would give 0.12.
    EXPECT_EQ(Boxes[0], "View parameter error(s):\rxMin =0.25  xMax =0.13  \ryMin =0.00  yMax =1.00");
    // The east side is still that of the full canvas, so none of the refused calls changed it.
    EXPECT_EQ(p.IEast(), 300);
}

} // namespace
} // namespace vardell
