// The 3D pictures of real designs: a fixed 1000 x 2000 panel as the glass order shows it, its
// hardware, a knob seen through the glass, an empty design, a refused context and bad sizes, and
// the viewer widget painting the same model.

#include "GLSceneFixture.h"

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/Part.h"
#include "business/PartProperties.h"

#include "geometry/unit3DEngine.h"
#include "geometry/unit3DGlassPanel.h"
#include "geometry/unit3DObjectsNew.h"
#include "geometry/unit3DPart.h"
#include "geometry/unit3DShower.h"
#include "platform_qt/Scene3DViewer.h"

#include "geometry/WireFrameDesignTest.h"

#include <QTest>

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <limits>

namespace vardell::gltest {
namespace {

using ::testing::HasSubstr;

// The glass order's 192.6 x 138.9 mm picture at 96 dpi.
const QSize cPictureSize(728, 525);

bool IsGrey(const QColor& AColour) {
    return !IsBackground(AColour) && std::abs(AColour.red() - AColour.green()) <= 4 &&
           std::abs(AColour.green() - AColour.blue()) <= 4 && AColour.red() < 230;
}

class T3DDesignSnapshotTest : public TWireFrameDesignTest {
protected:
    void TearDown() override {
        Engine.reset();
        TWireFrameDesignTest::TearDown();
    }

    // Where the glass's front face lands in a picture of ASize at ADpi: the bounds of its
    // projected corners.
    QRectF ProjectedGlass(const QSize& ASize, double ADpi = 96) const {
        const T3DShower* Shower3D = Engine->Current3DShower();
        EXPECT_NE(Shower3D, nullptr);
        const T3DPolygon& Front = Shower3D->panels().mrGetItem(0)->FrontGlassFace()->plane().polygon();
        const T3DMatrix Matrix = Front.AbsoluteMatrix();
        double Left = std::numeric_limits<double>::max();
        double Top = Left;
        double Right = -Left;
        double Bottom = -Left;
        for (const T3DVector& Node : Front.Nodes()) {
            double X = 0;
            double Y = 0;
            EXPECT_TRUE(Engine->Camera().Project(Matrix.TransformPoint(Node), ASize.width(), ASize.height(),
                                                 ADpi, X, Y));
            Left = std::min(Left, X);
            Right = std::max(Right, X);
            Top = std::min(Top, Y);
            Bottom = std::max(Bottom, Y);
        }
        return QRectF(QPointF(Left, Top), QPointF(Right, Bottom));
    }

    // The bounds of every visible surface in AObject's subtree, projected as ProjectedGlass does.
    QRectF ProjectedSurfaces(const T3DSceneObject& AObject, const QSize& ASize) const {
        QRectF Result;
        if (!AObject.Visible()) {
            return Result;
        }
        if (const T3DMesh* Mesh = AObject.Mesh()) {
            const T3DMatrix Matrix = AObject.AbsoluteMatrix();
            for (const T3DVertex& Vertex : Mesh->Vertices) {
                double X = 0;
                double Y = 0;
                if (Engine->Camera().Project(Matrix.TransformPoint(Vertex.Position), ASize.width(),
                                             ASize.height(), 96, X, Y)) {
                    const QRectF Point(X, Y, 1e-9, 1e-9);
                    Result = Result.isNull() ? Point : Result | Point;
                }
            }
        }
        for (std::size_t Index = 0; Index < AObject.Count(); ++Index) {
            const QRectF Child = ProjectedSurfaces(*AObject.Child(Index), ASize);
            if (!Child.isNull()) {
                Result = Result.isNull() ? Child : Result | Child;
            }
        }
        return Result;
    }

    std::unique_ptr<T3DEngine> Engine = std::make_unique<T3DEngine>();
    T3DSnapshotRenderer Snapshots;
};

// The glass order's picture of one fixed 1000 x 2000 panel: fitted by its height, the glass
// where the camera model puts it, about 396 x 198 pixels from about 5000 away, in the middle of
// the picture, pale green over the white background.
TEST_F(T3DDesignSnapshotTest, AFixedPanelFillsTheGlassOrdersPictureByItsHeight) {
    SingleFixedPanel();
    const QImage Picture = Snapshots.ReportPicture(*Engine, Shower.get(), cPictureSize);
    ASSERT_EQ(Picture.size(), cPictureSize);
    // 500 x min(525 / 2000, 728 / 1000).
    EXPECT_DOUBLE_EQ(Engine->Camera().FocalLength(), 131.25);
    EXPECT_NEAR(Engine->Camera().DistanceToTarget(), 5000, 10);

    const QRect Glass = Bounds(Picture, IsPaleGreen);
    ASSERT_FALSE(Glass.isEmpty());
    EXPECT_NEAR(Glass.height(), 396, 396 * 0.03);
    EXPECT_NEAR(Glass.width(), 198, 198 * 0.03);
    const QRectF Projected = ProjectedGlass(cPictureSize);
    EXPECT_NEAR(Glass.height(), Projected.height(), Projected.height() * 0.03);
    EXPECT_NEAR(Glass.width(), Projected.width(), Projected.width() * 0.03);
    EXPECT_NEAR(Glass.center().x(), Projected.center().x(), 3);
    EXPECT_NEAR(Glass.center().y(), Projected.center().y(), 3);
    // Centred in the picture.
    EXPECT_NEAR(Glass.center().x(), cPictureSize.width() / 2.0, 3);
    EXPECT_NEAR(Glass.center().y(), cPictureSize.height() / 2.0, 3);

    const QColor Middle = Picture.pixelColor(cPictureSize.width() / 2, cPictureSize.height() / 2);
    EXPECT_GT(Middle.green(), Middle.red());
    EXPECT_GT(Middle.green(), Middle.blue());
    EXPECT_GT(Middle.red(), 150) << "not pale";
    EXPECT_FALSE(IsBackground(Middle));
    // Outside the glass only the background.
    EXPECT_TRUE(IsBackground(Picture.pixelColor(Glass.left() - 5, Glass.center().y())));
    EXPECT_TRUE(IsBackground(Picture.pixelColor(Glass.center().x(), Glass.top() - 5)));
    EXPECT_TRUE(IsBackground(Picture.pixelColor(0, 0)));
}

// Hardware is drawn grey where the camera model puts its surfaces.
TEST_F(T3DDesignSnapshotTest, HardwareIsGrey) {
    TGlassPanel* Panel = SingleFixedPanel();
    AddDesignPart(*Shower, TPartType::ptChannel, Panel->BottomEdge(), 1, "CH");
    const QImage Picture = Snapshots.ReportPicture(*Engine, Shower.get(), cPictureSize);
    const T3DGlassPanel& Panel3D = *Engine->Current3DShower()->panels().mrGetItem(0);
    ASSERT_EQ(Panel3D.parts().Count(), 1U);
    const QRectF Channel = ProjectedSurfaces(*Panel3D.parts().mrGetItem(0), cPictureSize);
    ASSERT_FALSE(Channel.isNull());
    ASSERT_GT(Channel.width(), 100);
    // Across the middle of the channel's front, every pixel grey and none of it green.
    int Grey = 0;
    const int Y = static_cast<int>(Channel.center().y());
    for (int X = static_cast<int>(Channel.left()) + 3; X < static_cast<int>(Channel.right()) - 3; ++X) {
        const QColor Colour = Picture.pixelColor(X, Y);
        Grey += IsGrey(Colour) && Colour.red() > 100;
    }
    EXPECT_EQ(Grey, static_cast<int>(Channel.right()) - 3 - (static_cast<int>(Channel.left()) + 3));
}

// The single-sided knob of a slider's inner door stands out of the glass's back face, so the
// camera in front sees it through the glass: the glass over it is the knob changed by the glass,
// unlike the knob alone and darker than the glass alone.
TEST_F(T3DDesignSnapshotTest, AKnobBehindTheGlassShowsThroughIt) {
    Shower->SetShowerType(TShowerType::stSlider);
    TGlassPanel* Door = Design({{cLeftDoor, cInline}}).front();
    Door->SetIsInner(true);
    TPart* Knob = AddDesignPart(*Shower, TPartType::ptHandle, nullptr, 1, "KN");
    auto& Handle = dynamic_cast<TPPHandle&>(*Knob->Properties());
    Handle.SetHandleType(THandleType::htKnob);
    Handle.SetDoubleSided(false);
    Knob->SetEdge(Door->LeftEdge());
    // The design lists the knob's cutout among its parts' cutouts once the part is in it.
    Knob->SetParent(Shower.get());
    ASSERT_EQ(Door->LeftEdge()->GetCutouts(TElbowLocation::elNone).size(), 1U);
    // Well inside the glass, clear of its edge faces: 300 in, 1000 down.
    dynamic_cast<TCPHoleSingle&>(*Knob->Cutout()->Properties()).StoredHoleOffsetInwards().SetValue(300);
    Knob->Cutout()->SetPosition(TCutoutPosition::ManuallyPositioned);
    Knob->Cutout()->SetOffsetPosition(TOffsetPosition::opFromTop);
    Knob->Cutout()->SetOffsetAmount(TLength(1000));
    Engine->UpdateShower(Shower.get());
    Engine->FitToWindow(cPictureSize.width(), cPictureSize.height());
    ASSERT_TRUE(Door->IsInner());

    T3DGlassPanel& Panel3D = *Engine->Current3DShower()->panels().mrGetItem(0);
    ASSERT_EQ(Panel3D.parts().Count(), 1U);
    T3DPart& Knob3D = *Panel3D.parts().mrGetItem(0);
    // The whole knob lies behind the glass's back face, as seen from the camera.
    const T3DVector Eye = Engine->Camera().AbsolutePosition();
    const T3DMatrix GlassMatrix = Panel3D.BackGlassFace()->plane().polygon().AbsoluteMatrix();
    const T3DVector GlassPoint =
        GlassMatrix.TransformPoint(Panel3D.BackGlassFace()->plane().polygon().Nodes().front());
    const T3DVector GlassNormal = Normalised(GlassMatrix.TransformDirection(T3DVector{0, 0, 1}));
    const double EyeSide = Dot(Eye - GlassPoint, GlassNormal);
    std::function<void(const T3DSceneObject&)> ExpectBehind = [&](const T3DSceneObject& AObject) {
        if (const T3DMesh* Mesh = AObject.Mesh()) {
            const T3DMatrix Matrix = AObject.AbsoluteMatrix();
            for (const T3DVertex& Vertex : Mesh->Vertices) {
                const double Side = Dot(Matrix.TransformPoint(Vertex.Position) - GlassPoint, GlassNormal);
                ASSERT_LT(Side * EyeSide, 1e-6) << AObject.Name() << " stands on the camera's side";
            }
        }
        for (std::size_t Index = 0; Index < AObject.Count(); ++Index) {
            ExpectBehind(*AObject.Child(Index));
        }
    };
    ExpectBehind(Knob3D);

    const QRectF KnobArea = ProjectedSurfaces(Knob3D, cPictureSize);
    ASSERT_FALSE(KnobArea.isNull());
    ASSERT_GT(KnobArea.width(), 6);
    const int X = static_cast<int>(KnobArea.center().x());
    const int Y = static_cast<int>(KnobArea.center().y());
    const QColor Through = Snapshots.Snapshot(Engine->Scene(), Engine->Camera(), cPictureSize).pixelColor(X, Y);
    Panel3D.FrontGlassFace()->SetVisible(false);
    Panel3D.BackGlassFace()->SetVisible(false);
    const QColor Direct = Snapshots.Snapshot(Engine->Scene(), Engine->Camera(), cPictureSize).pixelColor(X, Y);
    Panel3D.FrontGlassFace()->SetVisible(true);
    Panel3D.BackGlassFace()->SetVisible(true);
    Knob3D.SetVisible(false);
    const QColor GlassOnly =
        Snapshots.Snapshot(Engine->Scene(), Engine->Camera(), cPictureSize).pixelColor(X, Y);

    EXPECT_TRUE(IsGrey(Direct)) << Direct.red() << ", " << Direct.green() << ", " << Direct.blue();
    EXPECT_TRUE(IsPaleGreen(GlassOnly))
        << GlassOnly.red() << ", " << GlassOnly.green() << ", " << GlassOnly.blue();
    // Changed by the glass: greener than the knob alone.
    EXPECT_GT(Through.green() - Through.red(), Direct.green() - Direct.red() + 3)
        << Through.red() << ", " << Through.green() << ", " << Through.blue();
    // The knob shows: darker than the glass alone in every channel.
    EXPECT_LT(Through.red(), GlassOnly.red() - 10);
    EXPECT_LT(Through.green(), GlassOnly.green() - 10);
    EXPECT_LT(Through.blue(), GlassOnly.blue() - 10);
}

TEST_F(T3DDesignSnapshotTest, AnEmptyDesignGivesOnlyTheBackground) {
    // No design, and a design without panels.
    const QImage None = Snapshots.ReportPicture(*Engine, nullptr, cPictureSize);
    EXPECT_TRUE(InkBounds(None).isEmpty());
    EXPECT_EQ(Engine->Current3DShower(), nullptr);
    const QImage Empty = Snapshots.ReportPicture(*Engine, Shower.get(), cPictureSize);
    ASSERT_EQ(Empty.size(), cPictureSize);
    EXPECT_TRUE(InkBounds(Empty).isEmpty());
    EXPECT_TRUE(IsBackground(Empty.pixelColor(10, 10)));
}

// With OpenGL refused the picture fails with the program's error, not a developer's; the
// engine keeps its scene and builds it again, and a working renderer then draws it.
TEST_F(T3DDesignSnapshotTest, ARefusedContextLeavesTheEngineUsable) {
    SingleFixedPanel();
    T3DSnapshotRenderer Refused([] { return std::unique_ptr<QOpenGLContext>(); });
    try {
        Refused.ReportPicture(*Engine, Shower.get(), cPictureSize);
        ADD_FAILURE() << "a picture without OpenGL";
    } catch (const EkwDeveloperException& E) {
        ADD_FAILURE() << E.what();
    } catch (const EkwException& E) {
        EXPECT_THAT(E.what(), HasSubstr("OpenGL"));
    }
    ASSERT_NE(Engine->Current3DShower(), nullptr);
    EXPECT_EQ(Engine->Current3DShower()->panels().Count(), 1U);
    EXPECT_DOUBLE_EQ(Engine->Camera().FocalLength(), 131.25);

    Engine->UpdateShower(Shower.get());
    ASSERT_NE(Engine->Current3DShower(), nullptr);
    EXPECT_EQ(Engine->Current3DShower()->panels().Count(), 1U);
    EXPECT_NE(Engine->Current3DShower()->panels().mrGetItem(0)->FrontGlassFace(), nullptr);
    const QImage Picture = Snapshots.ReportPicture(*Engine, Shower.get(), cPictureSize);
    EXPECT_NEAR(Bounds(Picture, IsPaleGreen).height(), 396, 396 * 0.03);
}

TEST_F(T3DDesignSnapshotTest, BadPictureSizesRaiseADeveloperErrorNamingTheSize) {
    SingleFixedPanel();
    for (const QSize& Size : {QSize(0, 525), QSize(728, -1), QSize(100000, 525)}) {
        const std::string Text = std::to_string(Size.width()) + " x " + std::to_string(Size.height());
        SCOPED_TRACE(Text);
        try {
            Snapshots.ReportPicture(*Engine, Shower.get(), Size);
            ADD_FAILURE() << "no error";
        } catch (const EkwDeveloperException& E) {
            EXPECT_THAT(E.what(), HasSubstr(Text));
        }
    }
}

// The viewer paints what a snapshot of the same size and DPI shows; without an engine, or
// when the scene cannot be drawn, only the background, and no exception leaves the paint.
TEST_F(T3DDesignSnapshotTest, TheViewerPaintsTheSameModel) {
    SingleFixedPanel();
    T3DSceneViewer Viewer;
    Viewer.resize(cPictureSize);
    Viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Viewer));
    EXPECT_TRUE(InkBounds(Viewer.grabFramebuffer()).isEmpty());

    Engine->UpdateShower(Shower.get());
    Engine->FitToWindow(Viewer.width(), Viewer.height());
    Viewer.SetEngine(Engine.get());
    const QImage Painted = Viewer.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    const double Ratio = Viewer.devicePixelRatioF();
    ASSERT_EQ(Painted.size(), cPictureSize * Ratio);
    const QImage Snapped =
        Snapshots.Snapshot(Engine->Scene(), Engine->Camera(), Viewer.size(), Viewer.logicalDpiX());
    const QRect PaintedGlass = Bounds(Painted, IsPaleGreen);
    const QRect SnappedGlass = Bounds(Snapped, IsPaleGreen);
    ASSERT_FALSE(SnappedGlass.isEmpty());
    EXPECT_NEAR(PaintedGlass.left() / Ratio, SnappedGlass.left(), 1.5);
    EXPECT_NEAR(PaintedGlass.top() / Ratio, SnappedGlass.top(), 1.5);
    EXPECT_NEAR(PaintedGlass.width() / Ratio, SnappedGlass.width(), 1.5);
    EXPECT_NEAR(PaintedGlass.height() / Ratio, SnappedGlass.height(), 1.5);
    EXPECT_TRUE(Near(Painted.pixelColor(Painted.width() / 2, Painted.height() / 2),
                     Snapped.pixelColor(Snapped.width() / 2, Snapped.height() / 2), 2));

    // A camera that cannot see: the paint logs, shows the background and returns.
    Engine->Camera().SetDepthOfView(1);
    EXPECT_TRUE(InkBounds(Viewer.grabFramebuffer()).isEmpty());
    Engine->Camera().SetDepthOfView(100000);
    EXPECT_FALSE(Bounds(Viewer.grabFramebuffer(), IsPaleGreen).isEmpty());
    Viewer.SetEngine(nullptr);
    EXPECT_TRUE(InkBounds(Viewer.grabFramebuffer()).isEmpty());
}

} // namespace
} // namespace vardell::gltest
