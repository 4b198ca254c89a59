// The design editor's 3D view window on OpenGL: the glass of a design pale green on the white
// background, fitted to the viewer and following the buttons; an invalid design and no design
// give only the clear colour.

#include "GLSceneFixture.h"

#include "business/Shower.h"
#include "forms/designer/ufrmView3DShower.h"
#include "geometry/WireFrameDesignTest.h"
#include "geometry/unit3DEngine.h"
#include "platform_qt/Scene3DViewer.h"

#include <QTest>
#include <QToolButton>

namespace vardell::gltest {
namespace {

class View3DShowerGLTest : public TWireFrameDesignTest {
protected:
    void TearDown() override {
        View.reset();
        TWireFrameDesignTest::TearDown();
    }

    // The window shown on the display, on the test's design once it has notified.
    T3DSceneViewer& ShowView() {
        View = TfrmCustom::Create<TfrmView3DShower>(nullptr, true);
        View->resize(640, 480);
        View->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(View.get()));
        View->SetShower(Shower.get());
        Shower->Notify();
        EXPECT_NE(View->Viewer(), nullptr) << "no OpenGL on this display";
        return *View->Viewer();
    }

    static QImage Painted(T3DSceneViewer& AViewer) {
        return AViewer.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    TFormPtr<TfrmView3DShower> View;
};

TEST_F(View3DShowerGLTest, TheGlassIsPaleGreenOnWhiteFittedIntoTheViewer) {
    SingleFixedPanel();
    T3DSceneViewer& viewer = ShowView();
    ASSERT_NE(View->Viewer(), nullptr);
    const QImage picture = Painted(viewer);
    const double ratio = viewer.devicePixelRatioF();
    const QRect glass = Bounds(picture, IsPaleGreen);
    ASSERT_FALSE(glass.isEmpty());
    // The panel stands in the middle, and everything else is the background.
    EXPECT_NEAR(glass.center().x() / ratio, viewer.width() / 2.0, 3);
    EXPECT_NEAR(glass.center().y() / ratio, viewer.height() / 2.0, 3);
    EXPECT_TRUE(IsPaleGreen(picture.pixelColor(picture.width() / 2, picture.height() / 2)));
    EXPECT_TRUE(IsBackground(picture.pixelColor(2, 2)));
    EXPECT_TRUE(glass.contains(InkBounds(picture).adjusted(2, 2, -2, -2)));

    // Zoomed in, the glass is larger about the same middle; a quarter turn shows its edge.
    QTest::mouseClick(View->btnZoomIn, Qt::LeftButton);
    const QRect zoomed = Bounds(Painted(viewer), IsPaleGreen);
    EXPECT_GT(zoomed.height(), glass.height() * 1.05);
    EXPECT_NEAR(zoomed.center().y(), glass.center().y(), 3);
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(View->btnRight, Qt::LeftButton);
    const QRect edgeOn = Bounds(Painted(viewer), IsPaleGreen);
    EXPECT_LT(edgeOn.width(), glass.width() / 4);
}

TEST_F(View3DShowerGLTest, AnInvalidDesignAndNoDesignGiveOnlyTheClearColour) {
    AddPanels(*Shower, {{cSide, cInline}});
    { TShowerUpdate update(Shower.get()); }
    ASSERT_FALSE(Shower->IsValid());
    T3DSceneViewer& viewer = ShowView();
    ASSERT_NE(View->Viewer(), nullptr);
    EXPECT_TRUE(InkBounds(Painted(viewer)).isEmpty());
    EXPECT_FALSE(View->btnReset->isEnabled());

    View->SetShower(nullptr);
    EXPECT_TRUE(InkBounds(Painted(viewer)).isEmpty());
}

} // namespace
} // namespace vardell::gltest
