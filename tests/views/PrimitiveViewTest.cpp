/*
 * Checks the basic drawing views (circle, line, arc, elliptic arc and text) by putting each in a
 * small group, drawing it on a recording canvas and comparing the calls it made. A primitive
 * pushes its layer, draws only if that layer is visible, and pops the layer again; a text also
 * pushes and pops the font. A primitive made with layDefault takes the layer of the group that
 * owns it, which is why each test first chooses the group's layer and a canvas standard. The
 * remaining tests cover hidden layers, radii that cannot be drawn, text extents and a failure in
 * the middle of a drawing.
 */
#include "views/PrimitiveViews.h"

#include "core/Exceptions.h"
#include "views/DXFCanvas.h"
#include "views/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace vardell {
namespace {

using L = TLayerType;

// A root container that does nothing but report the layer it was given. Primitives made with
// layDefault ask their owner for its layer, so this sets the layer they end up on.
class TTestGroup : public TkwViewObjectContainer {
public:
    explicit TTestGroup(L ALayer)
        : TkwViewObjectContainer(nullptr)
        , FLayer(ALayer) {}
    std::string ClassName() const override { return "TTestGroup"; }
    L LayerType() const override { return FLayer; }

private:
    L FLayer;
};

// The calls a drawing made between its first layer push and the end, without the layer queries.
std::vector<TCanvasCall> DrawingCalls(TRecordingCanvas& ACanvas) {
    std::vector<TCanvasCall> result;
    for (const TCanvasCall& call : ACanvas.Calls()) {
        if (call.Method != "LayerVisible") {
            result.push_back(call);
        }
    }
    return result;
}

void ExpectPoint(const TPointDouble& AActual, double AX, double AY) {
    EXPECT_NEAR(AActual.X, AX, 1e-9);
    EXPECT_NEAR(AActual.Y, AY, 1e-9);
}

// One row of the table test. Make builds the primitive for an owner and a layer, Methods lists the
// expected calls in order, and Points holds the points of the drawing call in the middle of them.
struct TPrimitiveCase {
    const char* Name;
    std::function<std::unique_ptr<TkwViewObjectBase>(TkwViewObjectBase*, L)> Make;
    std::vector<std::string> Methods;
    std::vector<TPointDouble> Points;
};

TEST(PrimitiveViews, EachDrawsItsShapeOnItsLayerOrItsParents) {
    const TPointDouble centre = PointDouble(10, 20);
    const std::vector<TPrimitiveCase> cases{
        {"circle",
         [&](TkwViewObjectBase* AOwner, L ALayer) {
             // The canvas gets the circle as the top left and bottom right corners of its box.
             // With the centre (10, 20) and radius 5 these are (5, 25) and (15, 15), as y grows
             // upwards.
             return std::make_unique<THoleView>(AOwner, FixedPoint(centre), FixedValue(5), ALayer);
         },
         {"PushLayerVisible", "Ellipse", "PopLayer"},
         {PointDouble(5, 25), PointDouble(15, 15)}},
        {"line",
         [](TkwViewObjectBase* AOwner, L ALayer) {
             return std::make_unique<TLineView>(AOwner, FixedPoint(PointDouble(1, 2)),
                                                FixedPoint(PointDouble(3, 4)), ALayer);
         },
         {"PushLayerVisible", "Line", "PopLayer"},
         {PointDouble(1, 2), PointDouble(3, 4)}},
        {"arc",
         [](TkwViewObjectBase* AOwner, L ALayer) {
             // The first two points are the box, 10 by 10 around (5, 5). The other two are the
             // ends of the arc, here the rightmost and the topmost point of that circle.
             return std::make_unique<TArcView>(AOwner, FixedPoint(PointDouble(0, 10)), FixedPoint(PointDouble(10, 0)),
                                               FixedPoint(PointDouble(10, 5)), FixedPoint(PointDouble(5, 10)), ALayer);
         },
         {"PushLayerVisible", "Arc", "PopLayer"},
         {PointDouble(0, 10), PointDouble(10, 0), PointDouble(10, 5), PointDouble(5, 10)}},
        {"elliptic arc",
         [](TkwViewObjectBase* AOwner, L ALayer) {
             // The box is 10 wide and 4 high around (5, 2), so the ends (10, 2) and (0, 2) are the
             // two ends of its long axis.
             return std::make_unique<TEllipseView>(AOwner, FixedPoint(PointDouble(0, 4)),
                                                   FixedPoint(PointDouble(10, 0)), FixedPoint(PointDouble(10, 2)),
                                                   FixedPoint(PointDouble(0, 2)), ALayer);
         },
         {"PushLayerVisible", "EllipticArc", "PopLayer"},
         {PointDouble(0, 4), PointDouble(10, 0), PointDouble(10, 2), PointDouble(0, 2)}},
        {"text",
         [&](TkwViewObjectBase* AOwner, L ALayer) {
             return std::make_unique<TTextViewBase>(AOwner, "A", FixedPoint(centre), 90, ALayer);
         },
         {"PushLayerVisible", "PushFont", "TextOut", "PopFont", "PopLayer"},
         {centre}},
    };
    for (const TPrimitiveCase& item : cases) {
        // Each primitive is built twice, once with a layer of its own and once with layDefault,
        // which must resolve to the group's layCutouts.
        for (const L layer : {L::layCutoutLabels, L::layDefault}) {
            SCOPED_TRACE(std::string(item.Name) + (layer == L::layDefault ? " on the parent's layer" : ""));
            TTestGroup group(L::layCutouts);
            // The group takes ownership of the new primitive, and the returned pointer is valid as
            // long as the group lives.
            TkwViewObjectBase* primitive = group.Children().Insert(0, item.Make(&group, layer));
            const L expectedLayer = layer == L::layDefault ? L::layCutouts : layer;
            EXPECT_EQ(primitive->LayerType(), expectedLayer);

            TRecordingCanvas canvas(TStandardLayer::slCADPanel);
            // Shown explicitly, since on a hidden layer the primitive would stop after
            // PushLayerVisible and the lists of methods could not match.
            canvas.Layers().GetItem(L::layCutoutLabels)->SetVisible(true);
            primitive->Draw2D(canvas);
            const std::vector<TCanvasCall> calls = DrawingCalls(canvas);
            std::vector<std::string> methods;
            for (const TCanvasCall& call : calls) {
                methods.push_back(call.Method);
            }
            EXPECT_EQ(methods, item.Methods);
            EXPECT_EQ(calls.front().Layer, expectedLayer);
            // The pushes and pops stand evenly on both sides of the drawing call, so it is the
            // middle one: index 1 of 3 calls for a shape and index 2 of 5 for a text.
            const TCanvasCall& shape = calls[calls.size() / 2];
            ASSERT_EQ(shape.Points.size(), item.Points.size());
            for (size_t index = 0; index < item.Points.size(); ++index) {
                ExpectPoint(shape.Points[index], item.Points[index].X, item.Points[index].Y);
            }
            EXPECT_TRUE(canvas.Balanced());
        }
    }
}

TEST(PrimitiveViews, ACircleIsDrawnUnfilledAndTheTextWithItsOrientation) {
    TTestGroup group(L::layShower);
    auto* circle = group.Children().Add(
        std::make_unique<THoleView>(&group, FixedPoint(PointDouble(0, 0)), FixedValue(1), L::layDefault));
    auto* text = group.Children().Add(
        std::make_unique<TTextViewBase>(&group, "J2", FixedPoint(PointDouble(4, 5)), 270, L::layDefault));
    TRecordingCanvas canvas(TStandardLayer::slEnclosure);
    // Starts from a solid brush so that the change to bsClear can be seen. The circle does not
    // restore the brush, so the style can still be read after drawing.
    canvas.Brush().Style = TBrushStyle::bsSolid;
    circle->Draw2D(canvas);
    EXPECT_EQ(canvas.Brush().Style, TBrushStyle::bsClear);
    text->Draw2D(canvas);
    const std::vector<TCanvasCall> calls = DrawingCalls(canvas);
    // The circle makes calls 0 to 2. The text follows with PushLayerVisible at 3, PushFont at 4
    // and TextOut at 5.
    const TCanvasCall& textOut = calls.at(5);
    EXPECT_EQ(textOut.Method, "TextOut");
    EXPECT_EQ(textOut.Text, "J2");
    EXPECT_EQ(textOut.Orientation, 270);
}

TEST(PrimitiveViews, PointsAreAskedForAgainOnEveryDrawing) {
    double x = 1;
    TTestGroup group(L::layShower);
    // The start point is a function that reads x through a reference, so a line that stored its
    // points when it was built would record 1 twice. As x is declared before the group, it
    // outlives the line that refers to it.
    auto* line = group.Children().Add(std::make_unique<TLineView>(
        &group, [&x] { return PointDouble(x, 0); }, FixedPoint(PointDouble(10, 0)), L::layDefault));
    TRecordingCanvas canvas(TStandardLayer::slEnclosure);
    line->Draw2D(canvas);
    x = 7;
    line->Draw2D(canvas);
    std::vector<double> starts;
    for (const TCanvasCall& call : canvas.Calls()) {
        if (call.Method == "Line") {
            starts.push_back(call.Points[0].X);
        }
    }
    EXPECT_EQ(starts, (std::vector<double>{1, 7}));
}

TEST(PrimitiveViews, AHiddenLayerDrawsNothing) {
    TTestGroup group(L::layShower);
    auto* line = group.Children().Add(std::make_unique<TLineView>(&group, FixedPoint(PointDouble(0, 0)),
                                                                  FixedPoint(PointDouble(1, 1)), L::layGrinding));
    TRecordingCanvas canvas(TStandardLayer::slEnclosure);
    line->Draw2D(canvas);
    // The push is refused and nothing is put on the stack, so the view must not pop either;
    // PopLayer on an empty stack throws.
    EXPECT_EQ(canvas.Methods(), (std::vector<std::string>{"PushLayerVisible"}));
}

TEST(PrimitiveViews, ACircleWithoutARadiusIsLeftOutAndNoted) {
    // NaN is listed because every ordered comparison with it is false. A test for radius <= 0
    // would let it through, while one that asks whether the radius is above 0 and negates the
    // answer catches it.
    for (const double radius : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(radius);
        TTestGroup group(L::layCutouts);
        auto* circle = group.Children().Add(
            std::make_unique<THoleView>(&group, FixedPoint(PointDouble(0, 0)), FixedValue(radius), L::layDefault));
        TRecordingCanvas canvas(TStandardLayer::slCADPanel);
        circle->Draw2D(canvas);
        // The layer is pushed and popped as usual, with the note in place of the ellipse.
        EXPECT_EQ(canvas.Methods(), (std::vector<std::string>{"PushLayerVisible", "NoteSkipped", "PopLayer"}));
        EXPECT_NE(canvas.Calls()[1].Text.find("Holes & Cutouts"), std::string::npos) << canvas.Calls()[1].Text;
        EXPECT_NE(canvas.Calls()[1].Text.find("is not above 0"), std::string::npos);

        // The cutting file keeps the note for the export to show.
        TDXFCanvas dxf(TStandardLayer::slDXFCuttingAndGrindingWithCutouts);
        // The cutouts layer must be visible here, or the circle would stop at the push and leave
        // no note.
        dxf.Layers().GetItem(L::layCutouts)->SetVisible(true);
        // The file is begun before the drawing and finished before its text is read.
        dxf.Initialise();
        circle->Draw2D(dxf);
        dxf.Finalise();
        // The file holds no circle at all, and the one note kept is word for word the note the
        // recording canvas got.
        EXPECT_EQ(dxf.Text().find("CIRCLE"), std::string::npos);
        ASSERT_EQ(dxf.SkippedNotes().size(), 1u);
        EXPECT_EQ(dxf.SkippedNotes()[0], canvas.Calls()[1].Text);
    }
}

TEST(PrimitiveViews, ATextMeasuresItsBoxTurnedWithIt) {
    struct TCase {
        int Orientation;
        double Left, Bottom, Right, Top;
    };
    // Text 8 wide and 2 high centred on (100, 50).
    for (const TCase& item : {TCase{0, 96, 49, 104, 51}, TCase{90, 99, 46, 101, 54}, TCase{180, 96, 49, 104, 51}}) {
        SCOPED_TRACE(item.Orientation);
        TTestGroup group(L::layShower);
        auto* text = group.Children().Add(std::make_unique<TTextViewBase>(
            &group, "LABEL", FixedPoint(PointDouble(100, 50)), item.Orientation, L::layDefault));
        TRecordingCanvas canvas(TStandardLayer::slEnclosure);
        // The extents are measured through the canvas, so the size of the text comes from these
        // tables.
        canvas.TextWidths = {{"LABEL", 8}};
        canvas.TextHeights = {{"LABEL", 2}};
        const TkwWorldExtents box = text->GetMaxExtents(canvas);
        EXPECT_NEAR(box.Left, item.Left, 1e-9);
        EXPECT_NEAR(box.Bottom, item.Bottom, 1e-9);
        EXPECT_NEAR(box.Right, item.Right, 1e-9);
        EXPECT_NEAR(box.Top, item.Top, 1e-9);
    }
    // A hidden text adds the zero box.
    TTestGroup group(L::layGrinding);
    auto* text = group.Children().Add(
        std::make_unique<TTextViewBase>(&group, "X", FixedPoint(PointDouble(100, 50)), 0, L::layDefault));
    TRecordingCanvas canvas(TStandardLayer::slEnclosure);
    // The text is on the group's hidden layGrinding. If it were measured, the canvas's default
    // width of 1 would give 99.5 and 100.5 instead of 0.
    const TkwWorldExtents box = text->GetMaxExtents(canvas);
    EXPECT_EQ(box.Left, 0);
    EXPECT_EQ(box.Right, 0);
}

// A text whose font set-up fails.
class TFailingText : public TTextViewBase {
public:
    using TTextViewBase::TTextViewBase;
    // Throws in the middle of the drawing, when the text's layer has already been pushed.
    void SetupFont(IVirtual2DCanvas& /*ACanvas*/) override { throw EkwException("no such font"); }
};

TEST(PrimitiveViews, AFailingTextLeavesTheCanvasBalanced) {
    TTestGroup group(L::layShower);
    group.Children().Add(
        std::make_unique<TFailingText>(&group, "X", FixedPoint(PointDouble(0, 0)), 0, L::layDefault));
    TRecordingCanvas canvas(TStandardLayer::slEnclosure);
    // Drawn through the group, so the exception has to pass through the container's drawing as
    // well. It must reach the caller, and the layer, brush and font stacks must be empty
    // afterwards.
    EXPECT_THROW(group.Draw2D(canvas), EkwException);
    EXPECT_TRUE(canvas.Balanced());
}

} // namespace
} // namespace vardell
