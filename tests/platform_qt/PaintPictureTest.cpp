// The paint helper: a root view measured from the start metrics, mapped and drawn into a
// rectangle of a painter until its extents stay, and errors raised while drawing answered to the
// caller instead of leaving the paint.

#include "platform_qt/PaintPicture.h"
#include "cloud/CapturedLog.h"
#include "core/Exceptions.h"
#include "platform_qt/GDICanvas.h"
#include "views/PrimitiveViews.h"
#include "views/ShowerView.h"
#include "views/ViewTestSupport.h"

#include <QImage>
#include <QPainter>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace vardell {

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

QImage FilledImage(int AWidth, int AHeight, QRgb AColour) {
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    image.fill(AColour);
    return image;
}

// A picture on the shower's layer that counts its drawings.
class TTestRoot : public TAbstractViewBase {
public:
    TLayerType LayerType() const override { return TLayerType::layShower; }
    void Draw2D(IVirtual2DCanvas& ACanvas) override {
        ++Draws;
        TAbstractViewBase::Draw2D(ACanvas);
    }
    int Draws = 0;
};

// A leaf from (0, 0) to (100, 50) that records the text height each measure saw, and on its
// drawing does what the test asks.
class TTestLeaf : public TkwViewObject {
public:
    enum class TAction { None, Raise, RaiseWithBrushPushed, LeaveBrushPushed, Note };

    TTestLeaf(TkwViewObjectBase* AOwner, TAction AAction)
        : TkwViewObject(AOwner)
        , FAction(AAction) {}

    TPointDouble StartPoint() const override { return PointDouble(0, 0); }
    TPointDouble EndPoint() const override { return PointDouble(100, 50); }
    TkwWorldExtents GetMaxExtents(IVirtual2DCanvas& ACanvas) const override {
        MeasuredTextHeights.push_back(TextHeightM.FValueMetric);
        return TkwViewObject::GetMaxExtents(ACanvas);
    }
    void Draw2D(IVirtual2DCanvas& ACanvas) override {
        switch (FAction) {
        case TAction::None:
            break;
        case TAction::Raise:
            throw EkwException("The hinge could not be placed.");
        case TAction::RaiseWithBrushPushed:
            ACanvas.PushBrush();
            throw std::runtime_error("The hinge could not be placed.");
        case TAction::LeaveBrushPushed:
            ACanvas.PushBrush();
            break;
        case TAction::Note:
            ACanvas.NoteSkipped("A hole of radius 0 was left out.");
            break;
        }
    }

    mutable std::vector<double> MeasuredTextHeights;

private:
    TAction FAction;
};

class PaintPictureTest : public ::testing::Test {
protected:
    // A root holding a line (0, 0)-(100, 50) and a leaf doing AAction, inside a container on the
    // edge layer.
    TTestLeaf& Build(TTestLeaf::TAction AAction) {
        Root.Children().Add(std::make_unique<TLineView>(
            &Root, [] { return PointDouble(0, 0); }, [] { return PointDouble(100, 50); },
            TLayerType::layDefault));
        auto* container = Root.Children().Add(std::make_unique<TTestContainer>(&Root));
        return *container->Children().Add(std::make_unique<TTestLeaf>(container, AAction));
    }

    TPaintPictureResult Paint(const QRect& ARect, TPictureCanvas ACanvas = TPictureCanvas::pcScreen) {
        QPainter painter(&Image);
        return PaintPicture(painter, ARect, Root, ACanvas, TStandardLayer::slCADPanel);
    }

    class TTestContainer : public TkwViewObjectContainer {
    public:
        using TkwViewObjectContainer::TkwViewObjectContainer;
        TLayerType LayerType() const override { return TLayerType::layEdge; }
    };

    // The drawings here set the text metrics every view reads; they are put back afterwards.
    TSavedTextMetrics SavedMetrics;
    QImage Image = FilledImage(300, 200, qRgb(255, 0, 0));
    TTestRoot Root;
};

TEST_F(PaintPictureTest, MeasuresFromTheStartMetricsAndStopsOnceTheExtentsStay) {
    TTestLeaf& leaf = Build(TTestLeaf::TAction::None);
    // Stale metrics from an earlier drawing elsewhere.
    TextHeightM = TkwDualModeValue::Create(40, 40);
    const QRect rect(50, 20, 200, 120);
    const TPaintPictureResult result = Paint(rect);
    EXPECT_FALSE(result.Failed()) << result.Error;
    // The extents here do not follow the texts: measured again with this canvas's metrics
    // they stay, so one drawing is enough.
    EXPECT_EQ(Root.Draws, 1);

    QImage probe = FilledImage(1, 1, qRgb(255, 255, 255));
    QPainter probePainter(&probe);
    TGDICanvas canvas(probePainter);
    canvas.SetWorldExtents(Root.GetMaxExtents(canvas), TRect{0, 0, rect.width(), rect.height()});
    const double canvasHeight = canvas.TextHeight("M");
    // The start value, never the stale one; then this canvas's, twice (the second by the probe).
    EXPECT_THAT(leaf.MeasuredTextHeights, ElementsAre(0, canvasHeight, canvasHeight));

    // The rectangle is filled with the canvas's white brush, the rest of the image is untouched,
    // and the line lies inside the rectangle.
    int lineInk = 0;
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            const QRgb pixel = Image.pixel(x, y);
            if (!rect.contains(x, y)) {
                ASSERT_EQ(pixel, qRgb(255, 0, 0)) << x << "," << y;
            } else if (pixel != qRgb(255, 255, 255)) {
                ASSERT_EQ(pixel, qRgb(0, 0, 0)) << x << "," << y;
                ++lineInk;
            }
        }
    }
    // The line's 5 % margins of a 100 x 50 box fitted into 200 x 120: about 180 pixels across.
    EXPECT_GT(lineInk, 170);
    EXPECT_LT(lineInk, 200);
}

TEST_F(PaintPictureTest, AChildThatRaisesLeavesTheCanvasBalancedAndOnlyItsErrorReachesTheCaller) {
    Build(TTestLeaf::TAction::Raise);
    // Straight on a canvas: the containers pop their layers on the way out.
    {
        QPainter painter(&Image);
        TGDICanvas canvas(painter);
        EXPECT_THROW(Root.Draw2D(canvas), EkwException);
        EXPECT_NO_THROW(canvas.CheckBalanced());
    }
    Root.Draws = 0;
    const TCapturedLog log;
    const TPaintPictureResult result = Paint(QRect(0, 0, 300, 200));
    ASSERT_TRUE(result.Failed());
    EXPECT_EQ(result.Error, EkwException("The hinge could not be placed.").Message());
    EXPECT_THAT(log.Text(), HasSubstr("The hinge could not be placed."));
    // The first drawing raised; there is no second.
    EXPECT_EQ(Root.Draws, 1);
}

TEST_F(PaintPictureTest, TheBalanceCheckDoesNotMaskTheErrorOfADrawingThatRaised) {
    Build(TTestLeaf::TAction::RaiseWithBrushPushed);
    const TPaintPictureResult result = Paint(QRect(0, 0, 300, 200));
    EXPECT_EQ(result.Error, "The hinge could not be placed.");
}

TEST_F(PaintPictureTest, AnUnbalancedDrawingIsAnsweredAsTheBalanceError) {
    Build(TTestLeaf::TAction::LeaveBrushPushed);
    const TPaintPictureResult result = Paint(QRect(0, 0, 300, 200), TPictureCanvas::pcPrint);
    EXPECT_THAT(result.Error, HasSubstr("TGDICanvas - Unbalanced Brush Stack!"));
}

TEST_F(PaintPictureTest, NotesOfTheDrawingAreAnsweredOnce) {
    Build(TTestLeaf::TAction::Note);
    const TPaintPictureResult result = Paint(QRect(0, 0, 300, 200));
    EXPECT_FALSE(result.Failed());
    EXPECT_THAT(result.SkippedNotes, ElementsAre("A hole of radius 0 was left out."));
}

TEST_F(PaintPictureTest, LayersFollowTheGivenList) {
    Build(TTestLeaf::TAction::None);
    TLayerList layers;
    layers.InitialiseFromStandard(TStandardLayer::slCADPanel);
    layers.GetItem(TLayerType::layShower)->SetVisible(false);
    QPainter painter(&Image);
    const TPaintPictureResult result =
        PaintPicture(painter, QRect(0, 0, 300, 200), Root, TPictureCanvas::pcScreen, layers);
    painter.end();
    EXPECT_FALSE(result.Failed()) << result.Error;
    // The root's layer is hidden: the rectangle is filled and nothing is drawn on it; the
    // extents stay, so it is drawn once.
    EXPECT_EQ(Root.Draws, 1);
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            ASSERT_EQ(Image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
        }
    }
}

TEST_F(PaintPictureTest, AnEmptyRectangleDrawsNothing) {
    Build(TTestLeaf::TAction::Raise);
    const TPaintPictureResult result = Paint(QRect(10, 10, 0, 50));
    EXPECT_FALSE(result.Failed());
    EXPECT_EQ(Root.Draws, 0);
    EXPECT_EQ(Image.pixel(10, 10), qRgb(255, 0, 0));
}

TEST_F(PaintPictureTest, ThePaintersStateIsAsBefore) {
    Build(TTestLeaf::TAction::Raise);
    QPainter painter(&Image);
    const QPen pen(QColor(1, 2, 3), 5);
    painter.setPen(pen);
    PaintPicture(painter, QRect(20, 20, 100, 100), Root, TPictureCanvas::pcPrint,
                 TStandardLayer::slPrintCADPanel);
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_TRUE(painter.transform().isIdentity());
    EXPECT_FALSE(painter.hasClipping());
}

} // namespace

} // namespace vardell
