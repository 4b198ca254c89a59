// The out-of-square picture painted offscreen on a QImage through the screen canvas: the ink lies
// on what the views asked for and nowhere else. The same drawing is recorded on the recording
// canvas and its world points are mapped with the screen canvas's own mapping, so no reference
// bitmap is stored.

#include "platform_qt/GDICanvas.h"
#include "platform_qt/InkCheck.h"

#include "business/DesignFixture.h"
#include "business/Outage.h"
#include "business/TightMeasure.h"
#include "views/EnclosureViews.h"
#include "views/RecordingCanvas.h"
#include "views/ViewTestSupport.h"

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
        AddRecordedCalls(picture, recording.Calls(), canvas);
        canvas.CheckBalanced();
        painter.end();
        return picture;
    }

    TEnclosureView View;
    TTightMeasureBase* Left = nullptr;

private:
    // Painting measures the shared text metrics; they are put back afterwards.
    TSavedTextMetrics FSavedMetrics;
};

TEST_F(EnclosureViewPaintTest, TheInkLiesOnTheRecordedLinesCirclesAndTextsAndNowhereElse) {
    const TScreenPicture picture = Paint();
    // The outline and its outages: three segments, the wall's and the floor's outage lines, the
    // elbow's two lines and its middle line; circles at the segments' ends; four amounts.
    ASSERT_EQ(picture.Lines.size(), 8U);
    ASSERT_EQ(picture.Circles.size(), 6U);
    ASSERT_EQ(picture.Texts.size(), 4U);

    ExpectNoInkOffThePicture(picture);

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
        ExpectSolidLineInked(picture.Image, line);
    }
    for (const TScreenCircle& circle : picture.Circles) {
        EXPECT_GE(circle.Radius, 2) << "the circles are big enough to tell from a dot";
        ExpectCircleInked(picture.Image, circle);
    }
    for (const TScreenBox& box : picture.Texts) {
        EXPECT_GT(InkedPixels(picture.Image, box), 5) << "the text \"" << box.Text << "\"";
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
