// The template browser with OpenGL: the cards get pictures, a combination is rendered once, a drag
// on the preview turns its camera and a wheel notch moves it 1.1 times farther.
#include "designer/TemplateBrowserFixture.h"
#include "forms/framework/Editors.h"
#include "platform_qt/Scene3DViewer.h"

#include <QCoreApplication>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace vardell {
namespace {

// Drives a real page built by the fixture through its public controls and counters. Each test
// starts from a fresh page made in SetUp, changes a choice or sends mouse events, and then reads
// the result back from the page, either as a render count and card pictures or as the camera's
// position relative to the previewed container.
class TTemplateBrowserGLTest : public TTemplateBrowserFixture {
protected:
    void SetUp() override {
        // The base fixture has to be set up first, since MakePage builds on it.
        TTemplateBrowserFixture::SetUp();
        MakePage();
    }
};

// Pixels that are not (nearly) white.
int Coloured(const QImage& APicture) {
    int count = 0;
    for (int y = 0; y < APicture.height(); ++y)
        for (int x = 0; x < APicture.width(); ++x)
            count += qGray(APicture.pixel(x, y)) < 235 ? 1 : 0;
    return count;
}

TEST_F(TTemplateBrowserGLTest, CardsHavePicturesAndAChoiceShownBeforeIsNotRenderedAgain) {
    ASSERT_TRUE(Page->PreviewViewer() != nullptr) << "no OpenGL on this display";
    const std::vector<QImage> pictures = Page->CardPictures();
    ASSERT_EQ(pictures.size(), 17u);
    for (const QImage& picture : pictures) {
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(200, 200));
        // More than 200 of the 40000 pixels must be coloured, so a blank card fails even though
        // its size is right.
        EXPECT_GT(Coloured(picture), 200);
    }
    EXPECT_TRUE(Asked->Messages.empty());
    // The count is taken after the first pictures exist, so the checks below measure only what the
    // two changes of door type add.
    const int rendered = Page->RenderCount();
    Page->rgDoorType->SetItemIndex(1);
    RunPending();
    EXPECT_EQ(Page->RenderCount(), rendered + 1);
    Page->rgDoorType->SetItemIndex(0);
    RunPending();
    // Going back to item 0 leaves the count at one above the start: that combination was already
    // rendered for the first pictures.
    EXPECT_EQ(Page->RenderCount(), rendered + 1);
    EXPECT_EQ(Page->CardPictures().size(), 17u);
    // The preview shows the focused card's template.
    ASSERT_NE(Page->SelectedTemplate(), nullptr);
    EXPECT_GT(Page->DCTemplatePreview->Count(), 0u);
}

TEST_F(TTemplateBrowserGLTest, ADragTurnsThePreviewCameraAndAWheelNotchMovesItFarther) {
    QWidget* preview = Page->glsPreview;
    const T3DVector target = Page->DCContainerPreview->AbsolutePosition();
    const T3DVector before = Page->GLCTemplatePreview->Position();
    // The camera's distance from the container is the yardstick for both the drag and the wheel.
    const double distance = Length(before - target);
    QTest::mousePress(preview, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(preview, QPoint(140, 100));
    {
        // A move with the button down (QTest's move carries no buttons).
        QMouseEvent move(QEvent::MouseMove, QPointF(160, 120), preview->mapToGlobal(QPointF(160, 120)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(preview, &move);
    }
    // The release is at the point of the last move, so it adds no further travel to the drag.
    QTest::mouseRelease(preview, Qt::LeftButton, Qt::NoModifier, QPoint(160, 120));
    const T3DVector turned = Page->GLCTemplatePreview->Position();
    EXPECT_GT(Length(turned - before), 1.0);
    // The drag may change the direction but not the distance; the tolerance is relative, so it
    // fits any scale of scene.
    EXPECT_NEAR(Length(turned - target), distance, 1e-6 * distance);

    // An angle delta of -120 is one notch of a usual wheel, turned towards the user.
    QWheelEvent wheel(QPointF(50, 50), preview->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(preview, &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    // The drag kept the distance, so the factor 1.1 applies to the distance measured before it:
    // 100 would become 110.
    EXPECT_NEAR(Length(Page->GLCTemplatePreview->Position() - target), distance * 1.1, 1e-6 * distance);
}

} // namespace
} // namespace vardell
