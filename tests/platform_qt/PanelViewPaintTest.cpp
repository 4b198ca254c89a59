// A shaped glass panel (a notch, a rake, a radius corner and holes) painted offscreen on a QImage
// through the screen canvas, scaled and standardised: the ink lies on the lines, arcs, circles,
// arrowheads and texts the views asked for and nowhere else. The same drawing is recorded on the
// recording canvas and its world points mapped with the screen canvas's own mapping, so no
// reference bitmap is stored.

#include "platform_qt/GDICanvas.h"
#include "platform_qt/InkCheck.h"

#include "business/Corner.h"
#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/DesignFixture.h"
#include "business/Edge.h"
#include "core/TestEntity.h"
#include "models/DXFAllowances.h"
#include "models/ReportSettings.h"
#include "views/EdgeViews.h"
#include "views/PanelViews.h"
#include "views/RecordingCanvas.h"
#include "views/PanelViewTestRig.h"
#include "views/ShowerViews.h"
#include "views/ViewDesignSupport.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vardell {
namespace {

constexpr int cImageWidth = 900;
constexpr int cImageHeight = 900;

// An arc (or a whole ellipse) of the ellipse with the centre and radii, counter-clockwise on the
// world's axes from angle A1 to A2 (degrees); a whole ellipse runs from 0 to 360.
struct TScreenArc {
    double CentreX, CentreY, RadiusX, RadiusY, A1, A2;
};

// The painted panel and, in device pixels, what its views asked for.
struct TPanelPicture {
    QImage Image;
    std::vector<TScreenLine> Lines;
    std::vector<TScreenArc> Arcs;
    std::vector<TScreenBox> Boxes; // texts and filled arrowheads
    std::vector<TScreenBox> TextBoxes;
    std::vector<TCanvasCall> Calls;
    TIPoint BottomStart, BottomEnd, LeftStart, LeftEnd;
};

// The world angle (Y up) of the pixel seen from the arc's centre, in [0, 360).
double AngleOf(double AX, double AY, const TScreenArc& AArc) {
    double angle = std::atan2(-(AY - AArc.CentreY) / std::max(AArc.RadiusY, 1e-9),
                              (AX - AArc.CentreX) / std::max(AArc.RadiusX, 1e-9)) * 180 / static_cast<double>(cPi);
    return angle < 0 ? angle + 360 : angle;
}

bool InSweep(double AAngle, const TScreenArc& AArc, double ASlack) {
    if (AArc.A2 - AArc.A1 >= 360) {
        return true;
    }
    const double sweep = std::fmod(AArc.A2 - AArc.A1 + 720, 360);
    const double from = std::fmod(AAngle - AArc.A1 + 720 + ASlack, 360);
    return from <= sweep + 2 * ASlack;
}

bool OnArc(double AX, double AY, const TScreenArc& AArc) {
    const double rx = std::max(AArc.RadiusX, 1e-9);
    const double ry = std::max(AArc.RadiusY, 1e-9);
    const double radial = std::hypot((AX - AArc.CentreX) / rx, (AY - AArc.CentreY) / ry);
    const double distance = std::abs(radial - 1) * std::min(rx, ry);
    if (distance > cInkTolerance + 0.5) {
        return false;
    }
    // Slack of a pixel or two round the ends, as an angle.
    const double slack = 2.5 / std::min(rx, ry) * 180 / static_cast<double>(cPi);
    return InSweep(AngleOf(AX, AY, AArc), AArc, slack);
}

bool Explained(const TPanelPicture& APicture, int AX, int AY) {
    return std::any_of(APicture.Lines.begin(), APicture.Lines.end(),
                       [&](const TScreenLine& ALine) { return OnLine(AX, AY, ALine); }) ||
           std::any_of(APicture.Arcs.begin(), APicture.Arcs.end(),
                       [&](const TScreenArc& AArc) { return OnArc(AX, AY, AArc); }) ||
           std::any_of(APicture.Boxes.begin(), APicture.Boxes.end(),
                       [&](const TScreenBox& ABox) { return ABox.Contains(AX, AY); });
}

// A recording canvas whose text measures are the screen canvas's on the same layer, so the
// dimensions and texts it records stand where the screen canvas drew them.
class TMeasuringRecordingCanvas : public TRecordingCanvas {
public:
    TMeasuringRecordingCanvas(TStandardLayer AStandard, TGDICanvas& AScreen)
        : TRecordingCanvas(AStandard)
        , FScreen(AScreen) {}
    double TextHeight(const std::string& AText) override {
        return Measure([&] { return FScreen.TextHeight(AText); });
    }
    double TextWidth(const std::string& AText) override {
        return Measure([&] { return FScreen.TextWidth(AText); });
    }

private:
    template <class TMeasure>
    double Measure(TMeasure&& AMeasure) {
        const TLayerType layer = LayerStack().empty() ? TLayerType::layShower : LayerStack().back()->LayerType();
        EXPECT_TRUE(FScreen.PushLayerVisible(layer));
        const double result = AMeasure();
        FScreen.PopLayer();
        return result;
    }
    TGDICanvas& FScreen;
};

class PanelViewPaintTest : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        auto cache = std::make_shared<TTestDataCache<TDrawingAccount>>();
        cache->Account = std::make_shared<TDrawingAccount>();
        ResetSessionLookups();
        SetSessionDataCache(cache);
        Panel = AddInlinePanels(*Shower, {cSide})[0];
        Shower->SetSelectedPanel(Panel);
    }

    TEdge* EdgeOf(TEdgeType AType) const {
        for (TEdge* edge : Panel->Edges()) {
            if (edge->EdgeType() == AType) {
                return edge;
            }
        }
        return nullptr;
    }
    // AWidth x 2000 mm with a 100 x 50 notch at the bottom left, a 200 x 300 rake at the top right,
    // a radius at the top left and two 10 mm holes on the bottom edge.
    void ShapePanel(double AWidth, double ARadiusHeight) {
        Panel->BottomLeftCorner()->SetCornerType(TCornerType::Notch);
        Panel->TopRightCorner()->SetCornerType(TCornerType::Rake);
        Panel->TopLeftCorner()->SetCornerType(TCornerType::Radius);
        for (const auto& [type, length] : {std::pair{TEdgeType::etNotchLeftHorz, 100.0}, std::pair{TEdgeType::etNotchLeftVert, 50.0}}) {
            EdgeOf(type)->Length().SetValue(length);
            EdgeOf(type)->TightLength().SetValue(length);
        }
        Panel->TopRightCorner()->Width().SetValue(AWidth / 4);
        Panel->TopRightCorner()->Height().SetValue(300);
        Panel->TopLeftCorner()->Width().SetValue(AWidth / 8);
        Panel->TopLeftCorner()->Height().SetValue(ARadiusHeight);
        Panel->BottomEdge()->Length().SetValue(AWidth - 100);
        Panel->RightEdge()->Length().SetValue(1700);
        Panel->TopEdge()->Length().SetValue(AWidth - AWidth / 4 - AWidth / 8);
        Panel->LeftEdge()->Length().SetValue(2000 - 50 - ARadiusHeight);
        for (const double offset : {AWidth / 3, 2 * AWidth / 3}) {
            TCutout* hole = Shower->ManuallyAddedCutouts().Add(NewManualCutout(
                *Shower, Panel->BottomEdge(), TCutoutType::ctHoleSingle, TOffsetPosition::opFromLeft, offset));
            auto* properties = dynamic_cast<TCPHoleSingle*>(hole->Properties());
            ASSERT_NE(properties, nullptr);
            properties->HoleDiameter().SetValue(10);
            properties->SetHoleOffsetInwards(TLength(150));
        }
    }

    TPanelPicture Paint(TShowerViewBase& AView) {
        AView.Update(Shower.get());
        TPanelPicture picture;
        picture.Image = QImage(cImageWidth, cImageHeight, QImage::Format_RGB32);
        picture.Image.fill(Qt::white);
        QPainter painter(&picture.Image);
        TGDICanvas canvas(painter);
        canvas.Layers().InitialiseFromStandard(TStandardLayer::slCADPanel);
        // Drawn twice, as the paint helper draws: the first drawing measures the text metrics of
        // this canvas, whatever an earlier drawing left, and the second is measured with them.
        for (int pass = 0; pass < 2; ++pass) {
            picture.Image.fill(Qt::white);
            canvas.SetWorldExtents(AView.GetMaxExtents(canvas), TRect{0, 0, cImageWidth, cImageHeight});
            AView.Draw2D(canvas);
        }
        canvas.CheckBalanced();
        EXPECT_TRUE(canvas.SkippedNotes().empty());

        // The panel view drawn again on the recording canvas, without the root measuring the text
        // metrics anew: the texts and dimensions stand where the screen canvas's metrics put them.
        auto* panelView = dynamic_cast<TGlassPanelViewBase*>(AView.Children().Items(0));
        EXPECT_NE(panelView, nullptr);
        TMeasuringRecordingCanvas recording(TStandardLayer::slCADPanel, canvas);
        if (panelView != nullptr) {
            panelView->Draw2D(recording);
        }
        picture.Calls = recording.Calls();
        const auto map = [&](const TPointDouble& APoint) {
            TIPoint screen;
            canvas.WorldToScreen(APoint, screen);
            return screen;
        };
        for (const TCanvasCall& call : recording.Calls()) {
            if (call.Method == "Line") {
                const TIPoint p1 = map(call.Points[0]);
                const TIPoint p2 = map(call.Points[1]);
                picture.Lines.push_back(TScreenLine{static_cast<double>(p1.X), static_cast<double>(p1.Y),
                                                    static_cast<double>(p2.X), static_cast<double>(p2.Y),
                                                    call.Layer});
            } else if (call.Method == "Ellipse" || call.Method == "Arc" || call.Method == "EllipticArc") {
                const TIPoint p1 = map(call.Points[0]);
                const TIPoint p2 = map(call.Points[1]);
                TScreenArc arc{(p1.X + p2.X) / 2.0, (p1.Y + p2.Y) / 2.0, std::abs(p2.X - p1.X) / 2.0,
                               std::abs(p2.Y - p1.Y) / 2.0, 0, 360};
                if (call.Method != "Ellipse") {
                    arc.A1 = AngleOf(map(call.Points[2]).X, map(call.Points[2]).Y, arc);
                    arc.A2 = AngleOf(map(call.Points[3]).X, map(call.Points[3]).Y, arc);
                }
                picture.Arcs.push_back(arc);
            } else if (call.Method == "Polygon") {
                int left = cImageWidth, top = cImageHeight, right = 0, bottom = 0;
                for (const TPointDouble& point : call.Points) {
                    const TIPoint screen = map(point);
                    left = std::min(left, screen.X);
                    right = std::max(right, screen.X);
                    top = std::min(top, screen.Y);
                    bottom = std::max(bottom, screen.Y);
                }
                picture.Boxes.push_back(TScreenBox{left - 1, top - 1, right + 1, bottom + 1, "arrowhead"});
            } else if (call.Method == "TextOut") {
                const TIPoint centre = map(call.Points[0]);
                EXPECT_TRUE(canvas.PushLayerVisible(call.Layer));
                int width = static_cast<int>(std::ceil(canvas.TextWidth(call.Text) * canvas.Scale()));
                int height = static_cast<int>(std::ceil(canvas.TextHeight(call.Text) * canvas.Scale()));
                canvas.PopLayer();
                if (call.Orientation == 90 || call.Orientation == 270) {
                    std::swap(width, height);
                }
                const TScreenBox box{centre.X - width / 2 - 1, centre.Y - height / 2 - 1, centre.X + width / 2 + 1,
                                     centre.Y + height / 2 + 1, call.Text};
                picture.Boxes.push_back(box);
                picture.TextBoxes.push_back(box);
            }
        }
        if (panelView != nullptr) {
            picture.BottomStart = map(panelView->BottomEdge()->StartPoint());
            picture.BottomEnd = map(panelView->BottomEdge()->EndPoint());
            picture.LeftStart = map(panelView->LeftEdge()->StartPoint());
            picture.LeftEnd = map(panelView->LeftEdge()->EndPoint());
        }
        canvas.CheckBalanced();
        painter.end();
        return picture;
    }

    static void ExpectInkOnlyOnThePicture(const TPanelPicture& APicture) {
        const TInkCount count =
            CountInk(APicture.Image, [&](int AX, int AY) { return Explained(APicture, AX, AY); });
        EXPECT_GT(count.Ink, 500);
        EXPECT_EQ(count.Unexplained, 0) << "ink off the picture, the first at " << count.FirstUnexplained;
        if (count.Unexplained > 0 && std::getenv("PANEL_PAINT_DUMP") != nullptr) {
            QImage marked = APicture.Image.copy();
            for (int y = 0; y < marked.height(); ++y) {
                for (int x = 0; x < marked.width(); ++x) {
                    if (IsInk(APicture.Image, x, y) && !Explained(APicture, x, y)) {
                        marked.setPixel(x, y, qRgb(255, 0, 0));
                    }
                }
            }
            for (const TScreenBox& box : APicture.TextBoxes) {
                for (int x = box.Left; x <= box.Right; ++x) {
                    if (x >= 0 && x < marked.width() && box.Top >= 0 && box.Bottom < marked.height()) {
                        marked.setPixel(x, box.Top, qRgb(0, 0, 255));
                        marked.setPixel(x, box.Bottom, qRgb(0, 0, 255));
                    }
                }
            }
            marked.save(std::getenv("PANEL_PAINT_DUMP"));
        }
        // Everything asked for was drawn: lines all along, arcs along their sweep, ink in every
        // text's box.
        for (const TScreenLine& line : APicture.Lines) {
            if (std::hypot(line.X2 - line.X1, line.Y2 - line.Y1) < 2) {
                continue;
            }
            const int samples = 20;
            int inked = 0;
            for (int sample = 0; sample <= samples; ++sample) {
                const double t = static_cast<double>(sample) / samples;
                inked += InkNear(APicture.Image, line.X1 + t * (line.X2 - line.X1), line.Y1 + t * (line.Y2 - line.Y1)) ? 1 : 0;
            }
            EXPECT_EQ(inked, samples + 1) << "a line from (" << line.X1 << ", " << line.Y1 << ") to (" << line.X2
                                          << ", " << line.Y2 << ")";
        }
        for (const TScreenArc& arc : APicture.Arcs) {
            const double sweep = arc.A2 - arc.A1 >= 360 ? 360 : std::fmod(arc.A2 - arc.A1 + 720, 360);
            for (int step = 1; step < 8; ++step) {
                const double angle = (arc.A1 + sweep * step / 8) * static_cast<double>(cPi) / 180;
                EXPECT_TRUE(InkNear(APicture.Image, arc.CentreX + arc.RadiusX * std::cos(angle),
                                    arc.CentreY - arc.RadiusY * std::sin(angle)))
                    << "arc at (" << arc.CentreX << ", " << arc.CentreY << ") step " << step;
            }
        }
        for (const TScreenBox& box : APicture.TextBoxes) {
            // A dimension's extents end at its lines, so a text beyond them may fall off the image.
            if (box.Left < 0 || box.Top < 0 || box.Right >= APicture.Image.width() ||
                box.Bottom >= APicture.Image.height()) {
                continue;
            }
            EXPECT_GT(InkedPixels(APicture.Image, box), 3) << "the text \"" << box.Text << "\"";
        }
    }

    static size_t Count(const TPanelPicture& APicture, const std::string& AMethod) {
        return static_cast<size_t>(std::count_if(APicture.Calls.begin(), APicture.Calls.end(),
                                                 [&](const TCanvasCall& ACall) { return ACall.Method == AMethod; }));
    }

    TGlassPanel* Panel = nullptr;
};

TEST_F(PanelViewPaintTest, TheScaledPanelsInkLiesOnWhatItsViewsDrew) {
    ShapePanel(1000, 150);
    TShowerViewScaled view(true);
    const TPanelPicture picture = Paint(view);
    EXPECT_EQ(Count(picture, "EllipticArc"), 1U) << "the radius corner";
    EXPECT_EQ(Count(picture, "Ellipse"), 2U) << "the two holes";
    EXPECT_GE(Count(picture, "TextOut"), 8U) << "the dimensions, the finish and the hole text";
    ExpectInkOnlyOnThePicture(picture);
    // True proportions: the bottom (900) and the left (1800) as drawn.
    const double bottom = std::hypot(picture.BottomEnd.X - picture.BottomStart.X, picture.BottomEnd.Y - picture.BottomStart.Y);
    const double left = std::hypot(picture.LeftEnd.X - picture.LeftStart.X, picture.LeftEnd.Y - picture.LeftStart.Y);
    EXPECT_NEAR(bottom / left, 900.0 / 1800.0, 0.01);
}

// A narrow panel: the standardised view stretches its short side by the panel's scales.
TEST_F(PanelViewPaintTest, TheStandardisedPanelStretchesItsShortSide) {
    ShapePanel(400, 100);
    const double widthScale = Panel->GetWidthScale();
    const double heightScale = Panel->GetHeightScale();
    ASSERT_GT(widthScale / heightScale, 1.2) << "the panel is narrow enough to be stretched";
    TShowerViewStandardised view(true);
    const TPanelPicture picture = Paint(view);
    ExpectInkOnlyOnThePicture(picture);
    const double bottom = std::hypot(picture.BottomEnd.X - picture.BottomStart.X, picture.BottomEnd.Y - picture.BottomStart.Y);
    const double left = std::hypot(picture.LeftEnd.X - picture.LeftStart.X, picture.LeftEnd.Y - picture.LeftStart.Y);
    EXPECT_NEAR(bottom / left, (300 * widthScale) / (1850 * heightScale), 0.02);
}

} // namespace
} // namespace vardell
