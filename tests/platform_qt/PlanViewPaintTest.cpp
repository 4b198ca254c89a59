// The plan of an L-shaped shower and the overhead strips of a mitred junction painted offscreen on
// a QImage through the screen canvas: the ink lies on the lines, circles and texts the views asked
// for and nowhere else. The same drawing is recorded on the recording canvas and its world points
// are mapped with the screen canvas's own mapping, so no reference bitmap is stored.

#include "platform_qt/GDICanvas.h"

#include "business/DesignFixture.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "views/JunctionViews.h"
#include "views/PlanViews.h"
#include "views/RecordingCanvas.h"
#include "views/TopDownViews.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vardell {
namespace {

constexpr int cImageSize = 600;
// How far ink may lie from the line or circle it belongs to, in pixels.
constexpr double cInkTolerance = 1.0;
// How far from a point of a line or circle the next ink may lie for the point to count as drawn:
// the rasterised pixels of a slanted line step, so a point between two of them may be a pixel's
// diagonal from both.
constexpr double cCoverageTolerance = 1.5;

struct TScreenLine {
    double X1, Y1, X2, Y2;
    TLayerType Layer;
};

struct TScreenCircle {
    double CentreX, CentreY, Radius;
};

// A text's box on the device, inclusive.
struct TScreenBox {
    int Left, Top, Right, Bottom;
    std::string Text;
    bool Contains(int AX, int AY) const { return AX >= Left && AX <= Right && AY >= Top && AY <= Bottom; }
};

struct TScreenPicture {
    QImage Image;
    double Scale = 0;
    TIPoint Origin;
    std::vector<TScreenLine> Lines;
    std::vector<TScreenCircle> Circles;
    std::vector<TScreenBox> Texts;
};

double DistanceToSegment(double APx, double APy, const TScreenLine& ALine) {
    const double dx = ALine.X2 - ALine.X1;
    const double dy = ALine.Y2 - ALine.Y1;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0;
    if (lengthSquared > 0) {
        t = std::clamp(((APx - ALine.X1) * dx + (APy - ALine.Y1) * dy) / lengthSquared, 0.0, 1.0);
    }
    return std::hypot(APx - (ALine.X1 + t * dx), APy - (ALine.Y1 + t * dy));
}

double DistanceToCircle(double APx, double APy, const TScreenCircle& ACircle) {
    return std::abs(std::hypot(APx - ACircle.CentreX, APy - ACircle.CentreY) - ACircle.Radius);
}

bool IsInk(const QImage& AImage, int AX, int AY) {
    return AImage.pixel(AX, AY) != qRgb(255, 255, 255);
}

// Whether some ink lies within the coverage tolerance of the point.
bool InkNear(const QImage& AImage, double AX, double AY) {
    const double reach = cCoverageTolerance;
    for (int y = static_cast<int>(std::floor(AY - reach)); y <= static_cast<int>(std::ceil(AY + reach)); ++y) {
        for (int x = static_cast<int>(std::floor(AX - reach)); x <= static_cast<int>(std::ceil(AX + reach)); ++x) {
            if (x >= 0 && y >= 0 && x < AImage.width() && y < AImage.height() && IsInk(AImage, x, y) &&
                std::hypot(x - AX, y - AY) <= reach + 1e-9) {
                return true;
            }
        }
    }
    return false;
}

bool OnLine(int AX, int AY, const TScreenLine& ALine) {
    return DistanceToSegment(AX, AY, ALine) <= cInkTolerance;
}

bool OnCircle(int AX, int AY, const TScreenCircle& ACircle) {
    return DistanceToCircle(AX, AY, ACircle) <= cInkTolerance;
}

// Whether the pixel belongs to something the picture holds.
bool Explained(const TScreenPicture& APicture, int AX, int AY) {
    return std::any_of(APicture.Lines.begin(), APicture.Lines.end(),
                       [&](const TScreenLine& ALine) { return OnLine(AX, AY, ALine); }) ||
           std::any_of(APicture.Circles.begin(), APicture.Circles.end(),
                       [&](const TScreenCircle& ACircle) { return OnCircle(AX, AY, ACircle); }) ||
           std::any_of(APicture.Texts.begin(), APicture.Texts.end(),
                       [&](const TScreenBox& ABox) { return ABox.Contains(AX, AY); });
}

// Paints the root fitted into the image on the layer set, and maps the same drawing recorded on
// the recording canvas through the screen canvas's mapping.
TScreenPicture Paint(TAbstractViewBase& AView, TStandardLayer AStandard) {
    // The strips place their texts by the sizes measured when they last drew, as a window does
    // from its second paint on: draw once on a scratch image first.
    {
        QImage scratch(cImageSize, cImageSize, QImage::Format_RGB32);
        QPainter scratchPainter(&scratch);
        TGDICanvas scratchCanvas(scratchPainter);
        scratchCanvas.Layers().InitialiseFromStandard(AStandard);
        MeasureTextMetrics(scratchCanvas);
        scratchCanvas.SetWorldExtents(AView.GetMaxExtents(scratchCanvas), TRect{0, 0, cImageSize, cImageSize});
        AView.Draw2D(scratchCanvas);
        scratchPainter.end();
    }
    TScreenPicture picture;
    picture.Image = QImage(cImageSize, cImageSize, QImage::Format_RGB32);
    picture.Image.fill(Qt::white);
    QPainter painter(&picture.Image);
    TGDICanvas canvas(painter);
    canvas.Layers().InitialiseFromStandard(AStandard);
    // The metrics the drawing measures come from the canvas it draws on: measure them first, so
    // that the extents see the same ones.
    MeasureTextMetrics(canvas);
    canvas.SetWorldExtents(AView.GetMaxExtents(canvas), TRect{0, 0, cImageSize, cImageSize});
    AView.Draw2D(canvas);
    canvas.CheckBalanced();
    EXPECT_TRUE(canvas.SkippedNotes().empty());
    picture.Scale = canvas.Scale();
    picture.Origin = canvas.ScreenOrigin();

    TRecordingCanvas recording(AStandard);
    // The recording answers the screen canvas's text measures, so the texts stand where they were
    // painted.
    // Each text is measured on the layer it was measured or drawn on, with that layer's font.
    auto measure = [&](const TCanvasCall& ACall) {
        if (ACall.Method != "TextOut" && ACall.Method != "TextHeight" && ACall.Method != "TextWidth") {
            return;
        }
        const bool pushed = ACall.Layer != TLayerType::layDefault && canvas.PushLayerVisible(ACall.Layer);
        recording.TextHeights[ACall.Text] = canvas.TextHeight(ACall.Text);
        recording.TextWidths[ACall.Text] = canvas.TextWidth(ACall.Text);
        if (pushed) {
            canvas.PopLayer();
        }
    };
    for (const std::string& text : {std::string("M"), std::string("/"), std::string("0")}) {
        recording.TextHeights[text] = canvas.TextHeight(text);
        recording.TextWidths[text] = canvas.TextWidth(text);
    }
    {
        // A first pass learns the texts, the second draws with their measures.
        TRecordingCanvas learn(AStandard);
        learn.TextHeights = recording.TextHeights;
        learn.TextWidths = recording.TextWidths;
        AView.Draw2D(learn);
        for (const TCanvasCall& call : learn.Calls()) {
            measure(call);
        }
    }
    AView.Draw2D(recording);
    auto map = [&](const TPointDouble& APoint) {
        TIPoint screen;
        canvas.WorldToScreen(APoint, screen);
        return screen;
    };
    for (const TCanvasCall& call : recording.Calls()) {
        if (call.Method == "Line") {
            const TIPoint p1 = map(call.Points[0]);
            const TIPoint p2 = map(call.Points[1]);
            picture.Lines.push_back(TScreenLine{static_cast<double>(p1.X), static_cast<double>(p1.Y),
                                                static_cast<double>(p2.X), static_cast<double>(p2.Y), call.Layer});
        } else if (call.Method == "Ellipse") {
            const TIPoint p1 = map(call.Points[0]);
            const TIPoint p2 = map(call.Points[1]);
            picture.Circles.push_back(TScreenCircle{(p1.X + p2.X) / 2.0, (p1.Y + p2.Y) / 2.0,
                                                    (std::abs(p2.X - p1.X) + std::abs(p2.Y - p1.Y)) / 4.0});
        } else if (call.Method == "TextOut") {
            EXPECT_EQ(call.Orientation, 0);
            const TIPoint centre = map(call.Points[0]);
            EXPECT_TRUE(canvas.PushLayerVisible(call.Layer));
            const int width = static_cast<int>(std::ceil(canvas.TextWidth(call.Text) * canvas.Scale()));
            const int height = static_cast<int>(std::ceil(canvas.TextHeight(call.Text) * canvas.Scale()));
            canvas.PopLayer();
            picture.Texts.push_back(TScreenBox{centre.X - width / 2 - 1, centre.Y - height / 2 - 1,
                                               centre.X + width / 2 + 1, centre.Y + height / 2 + 1, call.Text});
        }
    }
    canvas.CheckBalanced();
    painter.end();
    return picture;
}

// Every inked pixel lies on something recorded, every recorded line and circle is inked all
// along and every text box holds ink.
void ExpectInkOnThePictureOnly(const TScreenPicture& APicture) {
    int ink = 0;
    int unexplained = 0;
    std::string first;
    for (int y = 0; y < APicture.Image.height(); ++y) {
        for (int x = 0; x < APicture.Image.width(); ++x) {
            if (!IsInk(APicture.Image, x, y)) {
                continue;
            }
            ++ink;
            if (!Explained(APicture, x, y) && unexplained++ == 0) {
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(unexplained, 0) << "ink off the picture, the first at " << first;
    for (const TScreenLine& line : APicture.Lines) {
        const int samples = 40;
        int inked = 0;
        for (int sample = 0; sample <= samples; ++sample) {
            const double t = static_cast<double>(sample) / samples;
            inked += InkNear(APicture.Image, line.X1 + t * (line.X2 - line.X1), line.Y1 + t * (line.Y2 - line.Y1)) ? 1 : 0;
        }
        EXPECT_EQ(inked, samples + 1) << "a solid line from (" << line.X1 << ", " << line.Y1 << ") to (" << line.X2
                                      << ", " << line.Y2 << ")";
    }
    for (const TScreenCircle& circle : APicture.Circles) {
        for (int step = 0; step < 8; ++step) {
            const double angle = static_cast<double>(step * cPi / 4);
            EXPECT_TRUE(InkNear(APicture.Image, circle.CentreX + circle.Radius * std::cos(angle),
                                circle.CentreY + circle.Radius * std::sin(angle)))
                << "circle at (" << circle.CentreX << ", " << circle.CentreY << ") angle " << step * 45;
        }
    }
    for (const TScreenBox& box : APicture.Texts) {
        EXPECT_TRUE(box.Left >= 0 && box.Top >= 0 && box.Right < APicture.Image.width() &&
                    box.Bottom < APicture.Image.height())
            << "the text \"" << box.Text << "\" lies inside the picture";
        int inked = 0;
        for (int y = box.Top; y <= box.Bottom; ++y) {
            for (int x = box.Left; x <= box.Right; ++x) {
                inked += x >= 0 && y >= 0 && x < APicture.Image.width() && y < APicture.Image.height() &&
                                 IsInk(APicture.Image, x, y)
                             ? 1
                             : 0;
            }
        }
        EXPECT_GT(inked, 5) << "the text \"" << box.Text << "\"";
    }
}

class PlanViewPaintTest : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        Shower->DisableNotifyUpdates();
        FSavedDouble = DoubleTextHeight;
        FSavedArrow = ArrowSize;
        FSavedHalfArrow = HalfArrowSize;
        FSavedHeight = TextHeightM;
        FSavedWidth = TextWidthM;
        // A door and a side panel meeting at 90 degrees: the door runs along 0, the side panel up.
        Panels = AddInlinePanels(*Shower, {cLeftDoor, cSide});
        const double widths[] = {800, 600};
        for (size_t index = 0; index < Panels.size(); ++index) {
            Panels[index]->BottomEdge()->Length().Assign(widths[index] / 25.4, widths[index]);
            Panels[index]->Glass().Thickness().Assign(10 / 25.4, 10);
        }
        Junction().StoreAngle(90);
    }
    void TearDown() override {
        DoubleTextHeight = FSavedDouble;
        ArrowSize = FSavedArrow;
        HalfArrowSize = FSavedHalfArrow;
        TextHeightM = FSavedHeight;
        TextWidthM = FSavedWidth;
        TShowerTest::TearDown();
    }

    TJunction& Junction() { return *Panels[1]->LeftJunction(); }

    std::vector<TGlassPanel*> Panels;

private:
    TkwDualModeValue FSavedDouble;
    TkwDualModeValue FSavedArrow;
    TkwDualModeValue FSavedHalfArrow;
    TkwDualModeValue FSavedHeight;
    TkwDualModeValue FSavedWidth;
};

TEST_F(PlanViewPaintTest, TheLShapedPlanInksItsTwoStripsAndWidthsOnly) {
    Junction().SetIntersection(TJunctionIntersection::NoOverlapSquare);
    TPlanView view;
    view.Update(Shower.get());
    ASSERT_EQ(view.Children().Count(), 2);
    const auto& second = dynamic_cast<const TGlassPanelPlanViewBase&>(*view.Children().Items(1));
    ASSERT_DOUBLE_EQ(second.Rotation(), 90);
    const TScreenPicture picture = Paint(view, TStandardLayer::slPlanView);
    ASSERT_EQ(picture.Lines.size(), 8U);
    ASSERT_EQ(picture.Texts.size(), 2U);
    ExpectInkOnThePictureOnly(picture);
    // The second strip stands upright on the screen: its front face is a vertical line.
    EXPECT_NEAR(picture.Lines[4].X1, picture.Lines[4].X2, 0.5);
    EXPECT_LT(picture.Lines[4].Y2, picture.Lines[4].Y1) << "up the screen";
}

TEST_F(PlanViewPaintTest, TheMitredJunctionInksBothCutBackStripsItsAngleAndItsLabel) {
    Junction().SetIntersection(TJunctionIntersection::NoOverlapMiter);
    Junction().SetIndex(2);
    TSingleJunctionView view(&Junction());
    view.Update(Shower.get());
    const auto& junctionView = dynamic_cast<const TJunctionViewBase&>(*view.Children().Items(0));
    // Back mitres of 45 degrees cut each back face by a whole strip thickness.
    const TGlassPanelTopDownViewBase& left = junctionView.LeftPanelTopDown();
    EXPECT_DOUBLE_EQ(left.RightBackCutBack(), left.Height());
    const TScreenPicture picture = Paint(view, TStandardLayer::slJunctionInstallSheet);
    ASSERT_EQ(picture.Lines.size(), 8U);
    ASSERT_EQ(picture.Circles.size(), 1U);
    ASSERT_EQ(picture.Texts.size(), 2U);
    EXPECT_EQ(picture.Texts[1].Text, "J2");
    ExpectInkOnThePictureOnly(picture);
    // The first strip's back face ends short of its front face by the cut-back.
    const TScreenLine& front = picture.Lines[0];
    const TScreenLine& back = picture.Lines[2];
    EXPECT_NEAR(front.X2 - back.X1, left.Height() * picture.Scale, 1.5);
}

} // namespace
} // namespace vardell
