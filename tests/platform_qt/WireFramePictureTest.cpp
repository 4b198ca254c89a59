// The wire frame recorded as a picture and replayed onto a QImage, offscreen: the white ground,
// the outline of a single panel through the pixels worked by hand from the viewing transform, and
// the measure labels beside its edges; no other ink. And the plotter's error box through the
// dialogs. No reference bitmap is stored.

#include "platform_qt/WireFramePicture.h"

#include "core/Exceptions.h"
#include "geometry/WireFrameDesignTest.h"
#include "geometry/unitWF.h"
#include "geometry/unitWFPantograph.h"
#include "platform_qt/InkCheck.h"
#include "platform_qt/ScriptedDialogs.h"
#include "platform_qt/WFCallRecorder.h"
#include "platform_qt/WFPixelCanvasQt.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vardell {
namespace {

constexpr int cSize = 300;
const QRgb cGround = qRgb(128, 128, 128);

QImage GroundImage() {
    QImage image(cSize, cSize, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(cGround);
    return image;
}

class WireFramePictureTest : public TWireFrameDesignTest {
protected:
    // The texts the wire frame writes and their boxes on a canvas like the picture's.
    std::vector<TWFCall> RecordedTexts() {
        QImage image = GroundImage();
        QPainter painter(&image);
        TWFPixelCanvasQt canvas(painter);
        TWFCallRecorder recorder(canvas);
        DrawWireFrame(recorder, cSize, *Shower);
        std::vector<TWFCall> texts;
        std::copy_if(recorder.Calls.begin(), recorder.Calls.end(), std::back_inserter(texts),
                     [](const TWFCall& ACall) { return ACall.Kind == TWFCallKind::Text; });
        return texts;
    }
};

TScreenBox BoxOf(const TWFCall& AText) {
    return TScreenBox{AText.X1 - 1, AText.Y1 - 1, AText.X1 + AText.TextWidth + 1,
                      AText.Y1 + AText.TextHeight + 1, AText.Text};
}

TEST_F(WireFramePictureTest, ASinglePanelIsItsOutlineAndItsThreeMeasureLabelsOnAWhiteGround) {
    SingleFixedPanel();
    const std::vector<TWFCall> texts = RecordedTexts();
    ASSERT_EQ(texts.size(), 3U);

    QImage image = GroundImage();
    {
        QPainter painter(&image);
        DrawWireFrame(painter, cSize, *Shower);
    }
    // The ground covers the whole picture.
    int ground = 0;
    for (int y = 0; y < cSize; ++y) {
        for (int x = 0; x < cSize; ++x) {
            ground += image.pixel(x, y) == cGround ? 1 : 0;
        }
    }
    EXPECT_EQ(ground, 0);

    // The outline through the pixels of the viewing transform: 2000 spans 80 of the 120 world
    // units of the window, seen 15 degrees from above.
    const std::vector<TScreenLine> outline = {{100, 53, 100, 247, TLayerType::layDefault},
                                              {100, 247, 200, 247, TLayerType::layDefault},
                                              {200, 247, 200, 53, TLayerType::layDefault},
                                              {200, 53, 100, 53, TLayerType::layDefault}};
    for (const TScreenLine& line : outline) {
        ExpectSolidLineInked(image, line);
    }

    // The labels: the left wall's to the left of the outline, the base's below it, the right
    // wall's to its right, each beside the middle of its edge.
    std::vector<TScreenBox> boxes;
    for (const TWFCall& text : texts) {
        boxes.push_back(BoxOf(text));
        EXPECT_GT(InkedPixels(image, boxes.back()), 0) << text.Text;
    }
    std::sort(boxes.begin(), boxes.end(),
              [](const TScreenBox& A, const TScreenBox& B) { return A.Left < B.Left; });
    const TScreenBox& left = boxes[0];
    const TScreenBox& base = boxes[1];
    const TScreenBox& right = boxes[2];
    EXPECT_EQ(left.Text, "2000");
    EXPECT_EQ(base.Text, "1000");
    EXPECT_EQ(right.Text, "2000");
    EXPECT_LT(left.Right, 100);
    EXPECT_GT(right.Left, 200);
    EXPECT_LE(left.Top, 150);
    EXPECT_GE(left.Bottom, 150);
    EXPECT_LE(right.Top, 150);
    EXPECT_GE(right.Bottom, 150);
    EXPECT_GT(base.Top, 247);
    EXPECT_LE(base.Left, 150);
    EXPECT_GE(base.Right, 150);

    const TInkCount ink = CountInk(image, [&](int AX, int AY) {
        return std::any_of(outline.begin(), outline.end(),
                           [&](const TScreenLine& L) { return OnLine(AX, AY, L); }) ||
               std::any_of(boxes.begin(), boxes.end(),
                           [&](const TScreenBox& B) { return B.Contains(AX, AY); });
    });
    EXPECT_GT(ink.Ink, 0);
    EXPECT_EQ(ink.Unexplained, 0) << "ink off the wire frame, the first at " << ink.FirstUnexplained;
}

TEST_F(WireFramePictureTest, TheRecordedPictureReplaysAsTheDirectDrawingDoes) {
    SingleFixedPanel();
    QImage direct = GroundImage();
    {
        QPainter painter(&direct);
        TWFPixelCanvasQt canvas(painter);
        DrawWireFrame(canvas, cSize, *Shower);
    }
    QImage replayed = GroundImage();
    {
        QPainter painter(&replayed);
        DrawWireFrame(painter, cSize, *Shower);
    }
    EXPECT_TRUE(direct == replayed);
}

// A printer or a PDF has more dots per inch: the replayed picture keeps its size on paper, with
// its lines and its labels where they are on the screen, each twice as many dots across.
TEST_F(WireFramePictureTest, OnADeviceOfTwiceTheResolutionThePictureKeepsItsSize) {
    SingleFixedPanel();
    const std::vector<TWFCall> texts = RecordedTexts();
    ASSERT_EQ(texts.size(), 3U);
    QImage image(2 * cSize, 2 * cSize, QImage::Format_RGB32);
    image.setDotsPerMeterX(2 * 3780);
    image.setDotsPerMeterY(2 * 3780);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        DrawWireFrame(painter, cSize, *Shower);
    }
    const std::vector<TScreenLine> outline = {{200, 106, 200, 494, TLayerType::layDefault},
                                              {200, 494, 400, 494, TLayerType::layDefault},
                                              {400, 494, 400, 106, TLayerType::layDefault},
                                              {400, 106, 200, 106, TLayerType::layDefault}};
    for (const TScreenLine& line : outline) {
        ExpectSolidLineInked(image, line);
    }
    // Each label's ink lies within its box on the screen, doubled (a pixel of slack for the
    // rounding of the larger font).
    std::vector<TScreenBox> boxes;
    for (const TWFCall& text : texts) {
        const TScreenBox box = BoxOf(text);
        boxes.push_back(
            TScreenBox{2 * box.Left - 2, 2 * box.Top - 2, 2 * box.Right + 2, 2 * box.Bottom + 2, text.Text});
        EXPECT_GT(InkedPixels(image, boxes.back()), 0) << text.Text;
    }
    const TInkCount ink = CountInk(image, [&](int AX, int AY) {
        return std::any_of(outline.begin(), outline.end(),
                           [&](const TScreenLine& L) { return DistanceToSegment(AX, AY, L) <= 2; }) ||
               std::any_of(boxes.begin(), boxes.end(),
                           [&](const TScreenBox& B) { return B.Contains(AX, AY); });
    });
    EXPECT_EQ(ink.Unexplained, 0) << "ink off the wire frame, the first at " << ink.FirstUnexplained;
}

TEST_F(WireFramePictureTest, APictureWithoutPixelsIsRefused) {
    SingleFixedPanel();
    EXPECT_THROW(RecordWireFrame(0, *Shower), EkwDeveloperException);
}

TEST(WireFrameErrorBox, TheBoxTextGoesThroughTheDialogsBeforeTheErrorIsRaised) {
    auto dialogs = std::make_shared<TScriptedDialogs>();
    dialogs->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
    SetDialogs(dialogs);
    InstallWireFrameErrorBox();
    QImage image = GroundImage();
    {
        QPainter painter(&image);
        TWFPixelCanvasQt canvas(painter);
        TPantoGraph plotter(&canvas, cSize, cSize);
        EXPECT_THROW(plotter.WorldCoordinatesRange(1, 1, 0, 1), EGraphicsError);
    }
    TPantoGraph::SetErrorCallback(nullptr);
    SetDialogs(nullptr);
    ASSERT_EQ(dialogs->Messages.size(), 1U);
    EXPECT_EQ(dialogs->Messages[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(dialogs->Messages[0].Text.rfind("Window parameter error(s):", 0), 0U)
        << dialogs->Messages[0].Text;
    EXPECT_EQ(dialogs->Messages[0].Buttons, TMsgDlgButtons{TMsgDlgBtn::mbOK});
}

} // namespace
} // namespace vardell
