// Offscreen snapshots: made lazily, exactly the size asked for, clear errors for a refused
// context and for bad sizes, and the caller's current context left as it was.

#include "GLSceneFixture.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <gmock/gmock.h>

namespace vardell::gltest {
namespace {

using ::testing::HasSubstr;

// A scene with a red quad in the middle of the view.
struct TQuadScene : TTestScene {
    TQuadScene() {
        Material("red", T3DColor{1, 0, 0, 1});
        Add(std::make_unique<TTestQuad>("quad", 1000, 1000, true), "red", {});
    }
};

TEST(T3DSnapshotTest, TheContextIsMadeOnTheFirstSnapshotOnly) {
    int Made = 0;
    T3DSnapshotRenderer Snapshots([&Made] {
        ++Made;
        return T3DSnapshotRenderer::MakeDefaultContext();
    });
    EXPECT_EQ(Made, 0);
    EXPECT_FALSE(Snapshots.HasContext());
    TQuadScene Scene;
    // A bad size is refused before any context is made.
    EXPECT_THROW(Snapshots.Snapshot(Scene.Scene, *Scene.Camera, QSize(0, 10)), EkwDeveloperException);
    EXPECT_EQ(Made, 0);
    Snapshots.Snapshot(Scene.Scene, *Scene.Camera, QSize(100, 100));
    Snapshots.Snapshot(Scene.Scene, *Scene.Camera, QSize(200, 50));
    EXPECT_EQ(Made, 1);
    EXPECT_TRUE(Snapshots.HasContext());
}

TEST(T3DSnapshotTest, APictureHasExactlyTheSizeAskedFor) {
    T3DSnapshotRenderer Snapshots;
    TQuadScene Scene;
    Scene.Camera->SetFocalLength(10);
    for (const QSize& Size : {QSize(1, 1), QSize(333, 97), QSize(97, 333), QSize(728, 525)}) {
        SCOPED_TRACE(std::to_string(Size.width()) + " x " + std::to_string(Size.height()));
        const QImage Picture = Snapshots.Snapshot(Scene.Scene, *Scene.Camera, Size);
        ASSERT_EQ(Picture.size(), Size);
        // The quad in the middle, square, as the camera model puts it.
        const QPointF Centre = Scene.Project({}, Size.width(), Size.height());
        EXPECT_TRUE(Near(PixelAt(Picture, Centre), QColor(255, 0, 0)));
        if (Size.width() > 1) {
            const QRect Ink = InkBounds(Picture);
            const QPointF Corner = Scene.Project({-500, 500, 0}, Size.width(), Size.height());
            EXPECT_NEAR(Ink.left(), Corner.x(), 1.0);
            EXPECT_NEAR(Ink.top(), Corner.y(), 1.0);
        }
    }
}

TEST(T3DSnapshotTest, ARefusedContextRaisesAndTheSceneStaysUsable) {
    TQuadScene Scene;
    const std::size_t Objects = Scene.Scene.Objects().Count();
    int Asked = 0;
    T3DSnapshotRenderer Refused([&Asked] {
        ++Asked;
        return std::unique_ptr<QOpenGLContext>();
    });
    for (int Attempt = 0; Attempt < 2; ++Attempt) {
        try {
            Refused.Snapshot(Scene.Scene, *Scene.Camera, QSize(728, 525));
            ADD_FAILURE() << "a snapshot without OpenGL gave a picture";
        } catch (const EkwDeveloperException& E) {
            ADD_FAILURE() << "a refused context is not a programming error: " << E.what();
        } catch (const EkwException& E) {
            EXPECT_THAT(E.what(), HasSubstr("no OpenGL context could be created"));
        }
    }
    // Asked again each time: a later snapshot may find OpenGL.
    EXPECT_EQ(Asked, 2);
    EXPECT_FALSE(Refused.HasContext());
    EXPECT_EQ(Scene.Scene.Objects().Count(), Objects);
    EXPECT_EQ(Scene.Scene.Objects().FindChild("quad")->Mesh()->TriangleCount(), 2U);

    T3DSnapshotRenderer Working;
    const QImage Picture = Working.Snapshot(Scene.Scene, *Scene.Camera, QSize(728, 525));
    EXPECT_TRUE(Near(Picture.pixelColor(364, 262), QColor(255, 0, 0)));
}

TEST(T3DSnapshotTest, BadSizesRaiseADeveloperErrorNamingTheSize) {
    T3DSnapshotRenderer Snapshots;
    TQuadScene Scene;
    for (const QSize& Size : {QSize(0, 525), QSize(728, 0), QSize(-5, 10), QSize(10, -1), QSize(0, 0),
                              QSize(1000000, 10), QSize(10, 1000000)}) {
        const std::string Text = std::to_string(Size.width()) + " x " + std::to_string(Size.height());
        SCOPED_TRACE(Text);
        try {
            Snapshots.Snapshot(Scene.Scene, *Scene.Camera, Size);
            ADD_FAILURE() << "no error";
        } catch (const EkwDeveloperException& E) {
            EXPECT_THAT(E.what(), HasSubstr(Text));
        }
    }
    // A refused size leaves the renderer working.
    EXPECT_EQ(Snapshots.Snapshot(Scene.Scene, *Scene.Camera, QSize(64, 48)).size(), QSize(64, 48));
}

TEST(T3DSnapshotTest, TheCallersCurrentContextStaysCurrent) {
    auto Mine = T3DSnapshotRenderer::MakeDefaultContext();
    ASSERT_NE(Mine, nullptr);
    QOffscreenSurface Surface;
    Surface.setFormat(Mine->format());
    Surface.create();
    ASSERT_TRUE(Mine->makeCurrent(&Surface));
    {
        T3DSnapshotRenderer Snapshots;
        TQuadScene Scene;
        Snapshots.Snapshot(Scene.Scene, *Scene.Camera, QSize(50, 50));
        EXPECT_EQ(QOpenGLContext::currentContext(), Mine.get());
    }
    // Freeing the renderer's OpenGL objects leaves the caller's context current too.
    EXPECT_EQ(QOpenGLContext::currentContext(), Mine.get());
    Mine->doneCurrent();
}

} // namespace
} // namespace vardell::gltest
