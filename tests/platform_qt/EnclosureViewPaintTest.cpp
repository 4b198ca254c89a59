// The out-of-square picture painted offscreen on a QImage through the screen canvas: the ink lies
// on what the views asked for and nowhere else. The same drawing is recorded on the recording
// canvas and its world points are mapped with the screen canvas's own mapping, so no reference
// bitmap is stored.

#include "platform_qt/GDICanvas.h"

#include "business/DesignFixture.h"
#include "business/Outage.h"
#include "business/TightMeasure.h"
#include "views/EnclosureViews.h"
#include "views/RecordingCanvas.h"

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

class EnclosureViewPaintTest : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        Shower->DisableNotifyUpdates();
        AddPanels(*Shower, {{cSide, cInline}});
        Shower->ReindexPanels();
        Shower->GenerateTightMeasures();
        View.Update(Shower.get());
        ASSERT_EQ(View.Children().Count(), 3);
        // The left wall leans, the floor rises and the right wall has an elbow leaning the same
        // way on both sides: a line, a text and a dashed middle line of each kind.
        Left = &dynamic_cast<TEnclosureMeasureView&>(*View.Children().Items(0)).TightMeasure();
        TTightMeasureBase& base = dynamic_cast<TEnclosureMeasureView&>(*View.Children().Items(1)).TightMeasure();
        TTightMeasureBase& right = dynamic_cast<TEnclosureMeasureView&>(*View.Children().Items(2)).TightMeasure();
        Left->Outage().SetOutageType(TOutageType::otVertLeft);
        Left->Outage().Amount().Assign(6 / 25.4, 6);
        base.Outage().SetOutageType(TOutageType::otHorzRise);
        base.Outage().Amount().Assign(4 / 25.4, 4);
        right.Outage().SetOutageType(TOutageType::otElbowRightRight);
        right.Outage().Elbow().HighOutage().Assign(8 / 25.4, 8);
        right.Outage().Elbow().LowOutage().Assign(3 / 25.4, 3);
        View.Update(Shower.get());
    }

    // Paints the picture fitted into the image, and maps the same drawing recorded on the
    // recording canvas through the screen canvas's mapping.
    TScreenPicture Paint() {
        TScreenPicture picture;
        picture.Image = QImage(cImageSize, cImageSize, QImage::Format_RGB32);
        picture.Image.fill(Qt::white);
        QPainter painter(&picture.Image);
        TGDICanvas canvas(painter);
        canvas.Layers().InitialiseFromStandard(TStandardLayer::slEnclosure);
        canvas.SetWorldExtents(View.GetMaxExtents(canvas), TRect{0, 0, cImageSize, cImageSize});
        View.Draw2D(canvas);
        canvas.CheckBalanced();
        EXPECT_TRUE(canvas.SkippedNotes().empty());
        picture.Scale = canvas.Scale();
        picture.Origin = canvas.ScreenOrigin();

        TRecordingCanvas recording(TStandardLayer::slEnclosure);
        View.Draw2D(recording);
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
                // The canvas's own measures, in whole world units, so at least the text's pixels.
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

    TEnclosureView View;
    TTightMeasureBase* Left = nullptr;
};

TEST_F(EnclosureViewPaintTest, TheInkLiesOnTheRecordedLinesCirclesAndTextsAndNowhereElse) {
    const TScreenPicture picture = Paint();
    // The outline and its outages: three segments, the wall's and the floor's outage lines, the
    // elbow's two lines and its middle line; circles at the segments' ends; four amounts.
    ASSERT_EQ(picture.Lines.size(), 8U);
    ASSERT_EQ(picture.Circles.size(), 6U);
    ASSERT_EQ(picture.Texts.size(), 4U);

    int ink = 0;
    int unexplained = 0;
    std::string first;
    for (int y = 0; y < picture.Image.height(); ++y) {
        for (int x = 0; x < picture.Image.width(); ++x) {
            if (!IsInk(picture.Image, x, y)) {
                continue;
            }
            ++ink;
            if (!Explained(picture, x, y)) {
                if (unexplained++ == 0) {
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
    }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(unexplained, 0) << "ink off the picture, the first at " << first;

    // And everything asked for was drawn: the solid lines all along, the dashed middle line in
    // part, each circle all round and some ink in every text's box.
    for (const TScreenLine& line : picture.Lines) {
        if (line.Layer == TLayerType::layEdgeOutages) {
            // The dashed middle line runs along the wall: pixel by pixel, dashes and gaps.
            ASSERT_EQ(line.X1, line.X2) << "the right wall's middle line is upright";
            int inked = 0;
            int blank = 0;
            for (int y = static_cast<int>(std::min(line.Y1, line.Y2)) + 3; y <= static_cast<int>(std::max(line.Y1, line.Y2)) - 3;
                 ++y) {
                (IsInk(picture.Image, static_cast<int>(line.X1), y) ? inked : blank) += 1;
            }
            EXPECT_GT(inked, blank / 2) << "the dashed middle line";
            EXPECT_GT(blank, 0) << "a dashed line has gaps";
            continue;
        }
        const int samples = 40;
        int inked = 0;
        for (int sample = 0; sample <= samples; ++sample) {
            const double t = static_cast<double>(sample) / samples;
            inked += InkNear(picture.Image, line.X1 + t * (line.X2 - line.X1), line.Y1 + t * (line.Y2 - line.Y1)) ? 1 : 0;
        }
        EXPECT_EQ(inked, samples + 1) << "a solid line from (" << line.X1 << ", " << line.Y1 << ") to (" << line.X2
                                      << ", " << line.Y2 << ")";
    }
    for (const TScreenCircle& circle : picture.Circles) {
        EXPECT_GE(circle.Radius, 2) << "the circles are big enough to tell from a dot";
        for (int step = 0; step < 8; ++step) {
            const double angle = static_cast<double>(step * cPi / 4);
            EXPECT_TRUE(InkNear(picture.Image, circle.CentreX + circle.Radius * std::cos(angle),
                                circle.CentreY + circle.Radius * std::sin(angle)))
                << "circle at (" << circle.CentreX << ", " << circle.CentreY << ") angle " << step * 45;
        }
    }
    for (const TScreenBox& box : picture.Texts) {
        int inked = 0;
        for (int y = box.Top; y <= box.Bottom; ++y) {
            for (int x = box.Left; x <= box.Right; ++x) {
                inked += IsInk(picture.Image, x, y) ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 5) << "the text \"" << box.Text << "\"";
    }
}

TEST_F(EnclosureViewPaintTest, ChangingOneOutageMovesOnlyItsLineAndText) {
    const TScreenPicture before = Paint();
    Left->Outage().SetOutageType(TOutageType::otVertRight);
    const TScreenPicture after = Paint();
    // The outage stays within the picture's box, so the mapping is the same.
    ASSERT_DOUBLE_EQ(after.Scale, before.Scale);
    ASSERT_EQ(after.Origin.X, before.Origin.X);
    ASSERT_EQ(after.Origin.Y, before.Origin.Y);

    // The left wall's outage line and text are the second line and the first text drawn.
    const TScreenLine& oldLine = before.Lines[1];
    const TScreenLine& newLine = after.Lines[1];
    ASSERT_TRUE(std::abs(oldLine.X1 - newLine.X1) > 10 || std::abs(oldLine.Y1 - newLine.Y1) > 10);
    const TScreenBox& oldText = before.Texts[0];
    const TScreenBox& newText = after.Texts[0];

    int changed = 0;
    int unexplained = 0;
    for (int y = 0; y < cImageSize; ++y) {
        for (int x = 0; x < cImageSize; ++x) {
            if (before.Image.pixel(x, y) == after.Image.pixel(x, y)) {
                continue;
            }
            ++changed;
            if (!OnLine(x, y, oldLine) && !OnLine(x, y, newLine) && !oldText.Contains(x, y) &&
                !newText.Contains(x, y)) {
                ++unexplained;
            }
        }
    }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(unexplained, 0);
    // The old line's ink went where nothing else lies; the new line has ink all along.
    EXPECT_TRUE(InkNear(after.Image, newLine.X1, newLine.Y1));
    EXPECT_TRUE(InkNear(before.Image, oldLine.X1, oldLine.Y1));
    EXPECT_FALSE(InkNear(after.Image, oldLine.X1, oldLine.Y1)) << "the old line's start is blank now";
}

} // namespace
} // namespace vardell
