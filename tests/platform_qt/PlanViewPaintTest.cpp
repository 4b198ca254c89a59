// The plan of an L-shaped shower and the overhead strips of a mitred junction painted offscreen on
// a QImage through the screen canvas: the ink lies on the lines, circles and texts the views asked
// for and nowhere else. The same drawing is recorded on the recording canvas and its world points
// are mapped with the screen canvas's own mapping, so no reference bitmap is stored.

#include "platform_qt/GDICanvas.h"
#include "platform_qt/InkCheck.h"

#include "business/DesignFixture.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "views/JunctionViews.h"
#include "views/PlanViews.h"
#include "views/RecordingCanvas.h"
#include "views/TopDownViews.h"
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
    AddRecordedCalls(picture, recording.Calls(), canvas);
    canvas.CheckBalanced();
    painter.end();
    return picture;
}

// Every inked pixel lies on something recorded, every recorded line and circle is inked all
// along and every text box holds ink.
void ExpectInkOnThePictureOnly(const TScreenPicture& APicture) {
    ExpectNoInkOffThePicture(APicture);
    for (const TScreenLine& line : APicture.Lines) {
        ExpectSolidLineInked(APicture.Image, line);
    }
    for (const TScreenCircle& circle : APicture.Circles) {
        ExpectCircleInked(APicture.Image, circle);
    }
    for (const TScreenBox& box : APicture.Texts) {
        EXPECT_TRUE(box.Left >= 0 && box.Top >= 0 && box.Right < APicture.Image.width() &&
                    box.Bottom < APicture.Image.height())
            << "the text \"" << box.Text << "\" lies inside the picture";
        EXPECT_GT(InkedPixels(APicture.Image, box), 5) << "the text \"" << box.Text << "\"";
    }
}

class PlanViewPaintTest : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        Shower->DisableNotifyUpdates();
        // A door and a side panel meeting at 90 degrees: the door runs along 0, the side panel up.
        Panels = AddInlinePanels(*Shower, {cLeftDoor, cSide});
        const double widths[] = {800, 600};
        for (size_t index = 0; index < Panels.size(); ++index) {
            Panels[index]->BottomEdge()->Length().Assign(widths[index] / 25.4, widths[index]);
            Panels[index]->Glass().Thickness().Assign(10 / 25.4, 10);
        }
        Junction().StoreAngle(90);
    }
    TJunction& Junction() { return *Panels[1]->LeftJunction(); }

    std::vector<TGlassPanel*> Panels;

private:
    // Painting measures the shared text metrics; they are put back afterwards.
    TSavedTextMetrics FSavedMetrics;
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
