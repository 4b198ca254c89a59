#include "views/DimensionViews.h"

#include "RecordingCanvas.h"
#include "core/Exceptions.h"
#include "core/MeasuringSystemTest.h"
#include "core/RaisedMessage.h"
#include "core/ZRValue.h"
#include "views/DXFCanvas.h"
#include "views/PanelViews.h"
#include "views/PrimitiveViews.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {
namespace {

using L = TLayerType;
using Lines = std::vector<std::string>;

// A length that is not a number makes any ordering comparison false, which shows which way round
// the arrowhead check is written.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// An absolute margin for coordinates, because turning a point by 90 or 180 degrees through sines
// and cosines leaves tiny remainders.
constexpr double Tolerance = 1e-9;

// A dimension with a fixed start and length, as each kind computes its own; the row, the text
// angle and the direction the text moves off the line can be given to stand in for a kind that
// overrides them.
class TFixedDimension : public TDimensionViewBase {
public:
    // AValue may be null, which one of the raising cases uses. The tests otherwise pass the
    // address of a value that outlives the dimension.
    TFixedDimension(TkwViewObjectBase* AOwner, const TZRValue* AValue, TPointDouble AStart, double ALength)
        : TDimensionViewBase(AOwner, AValue)
        , FStart(AStart)
        , FLength(ALength) {}

    std::string ClassName() const override { return "TFixedDimension"; }
    TPointDouble StartPoint() const override { return FStart; }
    double Length() const override { return FLength; }
    double Height() const override { return FHeight; }
    // value_or evaluates its argument even when FRow is set, so the base's answer is computed on
    // every call and dropped when a row was given.
    int TranslateIndex() const override { return FRow.value_or(TDimensionViewBase::TranslateIndex()); }
    int TextOrientation() const override {
        // The base is asked here even when FOrientation is set. Setting it therefore does not
        // avoid the error the base raises for a parent that is not a dimension list.
        return FOrientation.value_or(TDimensionViewBase::TextOrientation());
    }
    double TextOffsetRotation() const override {
        return FTextOffsetRotation.value_or(TDimensionViewBase::TextOffsetRotation());
    }

    // Left at 0 except in the end point test, where a height of 7 would show up if it were added.
    double FHeight = 0;
    // Unset optionals leave the base's answer in force, so a test overrides just what it is about.
    // They are public so that a test can set them before handing the dimension to a list.
    std::optional<int> FRow;
    std::optional<int> FOrientation;
    std::optional<double> FTextOffsetRotation;

private:
    TPointDouble FStart;
    double FLength;
};

// An owner that only gives its rotation, as the edge and cutout views that make dimensions do.
class TRotatedOwner : public TkwViewObject {
public:
    explicit TRotatedOwner(double ARotation)
        : TkwViewObject(nullptr)
        , FRotation(ARotation) {}
    std::string ClassName() const override { return "TRotatedOwner"; }
    double Rotation() const override { return FRotation; }

private:
    double FRotation;
};

// A panel view whose edge container spans the box of two points.
class TTestPanelView : public TGlassPanelViewBase {
public:
    TTestPanelView(TPointDouble ACorner1, TPointDouble ACorner2)
        : TGlassPanelViewBase(nullptr, nullptr) {
        // Add hands back a plain pointer to the container that the children now hold. It serves
        // both as the line's owner and for SetEdgeContainer.
        auto* edges = Children().Add(std::make_unique<TkwViewObjectContainer>(this));
        edges->Children().Add(
            std::make_unique<TLineView>(edges, FixedPoint(ACorner1), FixedPoint(ACorner2), L::layEdge));
        // Without this call the panel has no edge container, and a dimension list asking for its
        // origin raises an error. The constructor without corners leaves it out for that purpose.
        SetEdgeContainer(edges);
    }
    // A panel view that has not made its edge container yet.
    TTestPanelView()
        : TGlassPanelViewBase(nullptr, nullptr) {}

    std::string ClassName() const override { return "TTestPanelView"; }
    L LayerType() const override { return L::layGlassPanel; }
};

// The outermost view for tests that draw a whole tree. It sits on its own layer, layShower, so
// drawing through it nests root, list and dimension layers.
class TTestRoot : public TAbstractViewBase {
public:
    std::string ClassName() const override { return "TTestRoot"; }
    L LayerType() const override { return L::layShower; }
};

// A group that is not a dimension list.
class TPlainGroup : public TkwViewObjectContainer {
public:
    // Asking a dimension in this group for its text angle raises an error, which makes the group
    // the wrong parent the error test needs.
    TPlainGroup()
        : TkwViewObjectContainer(nullptr) {}
    std::string ClassName() const override { return "TPlainGroup"; }
    L LayerType() const override { return L::layEdgeDimensions; }
};

// A list turned any way, as the lists of the panel views' sides are turned by theirs.
class TTurnedList : public TDimensionViewListBottom {
public:
    // Only the rotation differs from a bottom list, so the layer stays layEdgeDimensions. A
    // rotation of 90 here does not make it a right-hand list.
    explicit TTurnedList(double ARotation)
        : TDimensionViewListBottom(nullptr)
        , FRotation(ARotation) {}
    std::string ClassName() const override { return "TTurnedList"; }
    double Rotation() const override { return FRotation; }

private:
    double FRotation;
};

// A group that is not a dimension list, turned any way.
class TTurnedGroup : public TPlainGroup {
public:
    // Serves the extents test, which needs a turned parent but never asks the dimension for a text
    // angle, so the parent need not be a dimension list.
    explicit TTurnedGroup(double ARotation)
        : FRotation(ARotation) {}
    std::string ClassName() const override { return "TTurnedGroup"; }
    double Rotation() const override { return FRotation; }

private:
    double FRotation;
};

// Records the brush each polygon is filled with; can be told to fail on a polygon.
class TBrushRecordingCanvas : public TRecordingCanvas {
public:
    void Polygon(const std::vector<TPointDouble>& APoints) override {
        // Raised before anything is recorded, so a refused polygon appears neither in
        // PolygonBrushes nor among the calls. The drawing code has pushed its brush by then and
        // must still pop it.
        if (FailPolygons) {
            throw EkwException("The device refused the polygon");
        }
        // The brush is noted at the moment of the call, because the drawing code restores the
        // former brush afterwards and a later look would find that one.
        PolygonBrushes.push_back(Brush());
        TRecordingCanvas::Polygon(APoints);
    }
    bool FailPolygons = false;
    std::vector<TBrush> PolygonBrushes;
};

// Gives copies of the matching calls in the order they were drawn, so an index such as lines[1]
// means the second line drawn. A method that was not called gives an empty list.
std::vector<TCanvasCall> CallsOf(TRecordingCanvas& ACanvas, const std::string& AMethod) {
    std::vector<TCanvasCall> result;
    for (const TCanvasCall& call : ACanvas.Calls()) {
        if (call.Method == AMethod) {
            result.push_back(call);
        }
    }
    return result;
}

// The text an EkwDeveloperException with the message shows.
std::string DeveloperMessage(const std::string& AMessage) {
    // The expected text goes through the same exception class as the raised one, so the tests need
    // not know what that class does to the message.
    return EkwDeveloperException(AMessage).Message();
}

void ExpectPoint(const TPointDouble& AActual, double AX, double AY, const std::string& AWhat) {
    EXPECT_NEAR(AActual.X, AX, Tolerance) << AWhat;
    EXPECT_NEAR(AActual.Y, AY, Tolerance) << AWhat;
}

void ExpectPoints(const std::vector<TPointDouble>& AActual, const std::vector<TPointDouble>& AExpected,
                  const std::string& AWhat) {
    // Stops before the loop could index past the shorter list. A fatal assertion leaves just this
    // helper, so the calling test carries on with its next check.
    ASSERT_EQ(AActual.size(), AExpected.size()) << AWhat;
    for (size_t index = 0; index < AActual.size(); ++index) {
        ExpectPoint(AActual[index], AExpected[index].X, AExpected[index].Y,
                    AWhat + " point " + std::to_string(index));
    }
}

// Text 5 mm high everywhere: A = Round(0.3 x 5) = 2 mm, H = 1 mm, D = 10 mm. The text metrics
// are process-wide, so each test gets back what it found.
class DimensionViewTest : public TMeasuringSystemTest {
protected:
    void SetUp() override {
        TMeasuringSystemTest::SetUp();
        // The metrics have to be copied before MeasureTextMetrics overwrites them. TearDown reads
        // them back by position, so the order here and the indices there must change together.
        FSaved = {TextWidthM, TextHeightM, ArrowSize, HalfArrowSize, DoubleTextHeight};
        TRecordingCanvas measuring;
        // The heights are keyed by the text being measured, and these three get the same 5 mm. 0.3
        // x 5 is 1.5, which rounds to the arrow size of 2 that the expected points are built on.
        measuring.TextHeights = {{"M", 5}, {"/", 5}, {"0", 5}};
        MeasureTextMetrics(measuring);
    }
    // Undoes SetUp in reverse: the metrics go back first, then the base fixture closes down.
    void TearDown() override {
        TextWidthM = FSaved[0];
        TextHeightM = FSaved[1];
        ArrowSize = FSaved[2];
        HalfArrowSize = FSaved[3];
        DoubleTextHeight = FSaved[4];
        TMeasuringSystemTest::TearDown();
    }

    // A member rather than a local, so its address stays good for the whole test. It is shown as
    // "100", which is why the canvases below set text sizes under that key.
    const TZRValue FHundred{100.0};

private:
    std::vector<TkwDualModeValue> FSaved;
};

// Guards the numbers the other tests rely on. If this fails, the failures in drawn coordinates
// probably have the same cause.
TEST_F(DimensionViewTest, TheTextMetricsOfFiveMillimetreText) {
    EXPECT_DOUBLE_EQ(ArrowSize.GetValue(), 2);
    EXPECT_DOUBLE_EQ(HalfArrowSize.GetValue(), 1);
    EXPECT_DOUBLE_EQ(DoubleTextHeight.GetValue(), 10);
}

// --- Drawing -----------------------------------------------------------------------------

TEST_F(DimensionViewTest, DrawsTheExactLinesArrowheadsAndTextOfAHorizontalDimension) {
    TRotatedOwner owner(0);
    // Drawn on the layer of the list it is in.
    TDimensionViewListBottom list(nullptr);
    // The owner and the parent differ on purpose: the dimension belongs to the rotated owner but
    // is held by the list, and the layer checked below is the list's.
    TFixedDimension* drawn =
        list.Children().Add(std::make_unique<TFixedDimension>(&owner, &FHundred, PointDouble(10, 20), 100));
    TBrushRecordingCanvas canvas;
    canvas.TextHeights["100"] = 4;
    canvas.TextWidths["100"] = 12;
    // A brush unlike the solid black one the arrowheads need, so both the change for the polygons
    // and the return to this one can be seen.
    canvas.Brush() = TBrush{clWhite, TBrushStyle::bsClear};
    drawn->Draw2D(canvas);

    // The order matters as much as the calls. The brush is pushed just around the two polygons,
    // and the text height is measured before TextOut because the text centre depends on it.
    EXPECT_EQ(canvas.Methods(),
              (std::vector<std::string>{"PushLayerVisible", "Line", "Line", "Line", "PushBrush", "Polygon",
                                        "Polygon", "PopBrush", "TextHeight", "TextOut", "PopLayer"}));
    const std::vector<TCanvasCall> lines = CallsOf(canvas, "Line");
    ASSERT_EQ(lines.size(), 3u);
    // The extension lines run A = 2 downwards from the ends of the measured edge, from y 20 to 18.
    // The dimension line crosses them halfway, H = 1 below the edge, at y 19 from x 10 to 10 +
    // 100.
    ExpectPoints(lines[0].Points, {PointDouble(10, 20), PointDouble(10, 18)}, "first extension line");
    ExpectPoints(lines[1].Points, {PointDouble(10, 19), PointDouble(110, 19)}, "dimension line");
    ExpectPoints(lines[2].Points, {PointDouble(110, 20), PointDouble(110, 18)}, "second extension line");
    const std::vector<TCanvasCall> polygons = CallsOf(canvas, "Polygon");
    ASSERT_EQ(polygons.size(), 2u);
    // An arrowhead has its tip on the end of the dimension line and its base A = 2 further in, H =
    // 1 to either side: tip (10, 19), base (12, 20) and (12, 18). The tip is repeated to close the
    // outline. The other one mirrors it, with its base at 110 - 2 = 108.
    ExpectPoints(polygons[0].Points,
                 {PointDouble(10, 19), PointDouble(12, 20), PointDouble(12, 18), PointDouble(10, 19)},
                 "start arrowhead");
    ExpectPoints(polygons[1].Points,
                 {PointDouble(110, 19), PointDouble(108, 20), PointDouble(108, 18), PointDouble(110, 19)},
                 "end arrowhead");
    for (const TBrush& brush : canvas.PolygonBrushes) {
        EXPECT_EQ(brush, (TBrush{clBlack, TBrushStyle::bsSolid}));
    }
    EXPECT_EQ(canvas.Brush(), (TBrush{clWhite, TBrushStyle::bsClear})) << "the brush is given back";
    const std::vector<TCanvasCall> texts = CallsOf(canvas, "TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, "100");
    EXPECT_EQ(texts[0].Orientation, 0);
    // The middle of the dimension line (60, 19), then 1.5 H + 4 / 2 further down.
    ExpectPoint(texts[0].Points[0], 60, 15.5, "text centre");
    for (const TCanvasCall& call : canvas.Calls()) {
        if (call.Method != "PushLayerVisible") {
            EXPECT_EQ(call.Layer, L::layEdgeDimensions) << call.Method;
        }
    }
    EXPECT_TRUE(canvas.Balanced());
}

// Polygons counts arrowheads, which come in pairs or not at all. Half of it is therefore the
// number of brush pushes expected: 2 gives one push, 0 gives none.
struct TArrowCase {
    const char* Name;
    double Length;
    size_t Polygons;
};

TEST_F(DimensionViewTest, ArrowheadsOnlyWhenTheLineIsLongerThanThreeArrows) {
    // The limit is 3 x A = 6. Lengths 5 and 6 get no arrowheads and 6.5 gets both. The length that
    // is not a number gets them too, so the code must leave them out on "not longer than 6" rather
    // than draw them on "longer than 6"; the two differ only there.
    const std::vector<TArrowCase> cases = {
        {"a 100 mm edge", 100, 2},
        {"a 5 mm notch edge", 5, 0},
        {"exactly three arrows", 6, 0},
        {"just over three arrows", 6.5, 2},
        {"a length that cannot be compared", NaN, 2},
    };
    for (const TArrowCase& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        TDimensionViewListBottom list(nullptr);
        list.Children().Add(
            std::make_unique<TFixedDimension>(&list, &FHundred, PointDouble(0, 0), testCase.Length));
        TRecordingCanvas canvas;
        list.Children().Items(0)->Draw2D(canvas);
        EXPECT_EQ(CallsOf(canvas, "Polygon").size(), testCase.Polygons);
        EXPECT_EQ(CallsOf(canvas, "PushBrush").size(), testCase.Polygons / 2);
        // The lines and the text do not depend on the length, so a short dimension loses nothing
        // but its arrowheads.
        EXPECT_EQ(CallsOf(canvas, "Line").size(), 3u);
        EXPECT_EQ(CallsOf(canvas, "TextOut").size(), 1u);
        EXPECT_TRUE(canvas.Balanced());
    }
}

// X and Y are the expected centre of the text. An unset TextOffsetRotation leaves the base's
// direction, which is the side the dimension line lies on.
struct TTextCase {
    const char* Name;
    double Rotation;
    int Orientation;
    std::optional<double> TextOffsetRotation;
    double X, Y;
};

// S (10, 20), L 100, A 2, H 1, the text 4 high and 12 wide. Along the line the text moves off the
// middle of the dimension line by 1.5 H + 2 = 3.5, across it by H + 6 = 7.
TEST_F(DimensionViewTest, TheTextCentreMovesByItsHeightAlongTheLineAndByItsWidthAcrossIt) {
    // For the upwards line the dimension line lies to the right, so its middle is (10 + 1, 20 +
    // 50) = (11, 70). Upright text runs along it and moves 3.5, to x 14.5; level text lies across
    // it and moves 7, to x 18. Text at 90 and at 270 has the same centre, since only whether it
    // runs along or across the line counts.
    const std::vector<TTextCase> cases = {
        {"horizontal line, level text", 0, 0, std::nullopt, 60, 15.5},
        {"horizontal line, upright text", 0, 90, std::nullopt, 60, 12},
        {"horizontal line, text at 270", 0, 270, std::nullopt, 60, 12},
        {"upwards line, upright text", 90, 90, std::nullopt, 14.5, 70},
        {"upwards line, text at 270", 90, 270, std::nullopt, 14.5, 70},
        {"upwards line, level text", 90, 0, std::nullopt, 18, 70},
        {"leftwards line, level text", 180, 0, std::nullopt, -40, 24.5},
        {"downwards line, upright text", 270, 90, std::nullopt, 5.5, -30},
        {"downwards line, level text", 270, 0, std::nullopt, 2, -30},
        {"text moved off the other way", 0, 0, 90.0, 60, 22.5},
        {"text moved along the line", 0, 0, 0.0, 63.5, 19},
    };
    for (const TTextCase& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        TRecordingCanvas canvas;
        canvas.TextHeights["100"] = 4;
        canvas.TextWidths["100"] = 12;
        // There is no owner, so the rotation can come only from the list. The overrides are set
        // before the move below, after which this pointer is empty.
        auto listed = std::make_unique<TFixedDimension>(nullptr, &FHundred, PointDouble(10, 20), 100);
        listed->FOrientation = testCase.Orientation;
        listed->FTextOffsetRotation = testCase.TextOffsetRotation;
        TTurnedList turned(testCase.Rotation);
        TFixedDimension* drawn = turned.Children().Add(std::move(listed));
        drawn->Draw2D(canvas);
        const std::vector<TCanvasCall> texts = CallsOf(canvas, "TextOut");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Orientation, testCase.Orientation);
        ExpectPoint(texts[0].Points[0], testCase.X, testCase.Y, "text centre");
    }
}

TEST_F(DimensionViewTest, TheTextHasNoUnitAndHyphenatedInches) {
    // Switches the measuring system for this test, so 12.5 appears as whole inches and a fraction
    // joined by a hyphen, with no inch mark.
    UseImperial();
    // Declared ahead of the list, so it is destroyed after the dimension that was given its
    // address.
    const TZRValue value(12.5);
    TDimensionViewListBottom list(nullptr);
    list.Children().Add(std::make_unique<TFixedDimension>(&list, &value, PointDouble(0, 0), 12.5));
    TRecordingCanvas canvas;
    list.Children().Items(0)->Draw2D(canvas);
    const std::vector<TCanvasCall> texts = CallsOf(canvas, "TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, "12-1/2");
}

TEST_F(DimensionViewTest, AHiddenLayerDrawsNothing) {
    TDimensionViewListBottomCutouts list(nullptr);
    list.Children().Add(std::make_unique<TFixedDimension>(&list, &FHundred, PointDouble(0, 0), 100));
    TRecordingCanvas canvas;
    canvas.Layers().GetItem(L::layCutouts)->SetVisible(false);
    list.Children().Items(0)->Draw2D(canvas);
    // A push that finds the layer hidden is not followed by a pop. The drawing code may pop only
    // after a push that reported the layer visible, or it would unbalance the stack.
    EXPECT_EQ(canvas.Methods(), (std::vector<std::string>{"PushLayerVisible"}));
    EXPECT_EQ(canvas.Calls()[0].Layer, L::layCutouts);
}

TEST_F(DimensionViewTest, OnTheDXFCanvasOnlyTheLinesOfAVisibleDimensionLayerAreWritten) {
    // A DXF file alternates group codes and values, one per line. The header and footer are
    // expected even when nothing is drawn between them.
    const Lines header = {"0", "SECTION", "2", "HEADER",  "9", "$MEASUREMENT", "70", "1",
                          "0", "ENDSEC",  "0", "SECTION", "2", "ENTITIES"};
    const Lines footer = {"0", "ENDSEC", "0", "EOF"};
    // Code 8 is the layer, 10 and 20 the start, 11 and 21 the end. With arrow sizes of 0 the
    // extension lines shrink to points at (10, 20) and (110, 20), and the dimension line lies on
    // the edge itself at y 20 instead of 1 below it.
    const Lines dimensionLines = {
        "0", "LINE", "8", "0", "10", "10",  "20", "20", "11", "10",  "21", "20", // zero-length extension
        "0", "LINE", "8", "0", "10", "10",  "20", "20", "11", "110", "21", "20", // dimension line
        "0", "LINE", "8", "0", "10", "110", "20", "20", "11", "110", "21", "20", // zero-length extension
    };
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked ? "dimension layer ticked" : "dimension layer unticked");
        TTestRoot root;
        auto* list = root.Children().Add(std::make_unique<TDimensionViewListBottom>(&root));
        list->Children().Add(std::make_unique<TFixedDimension>(list, &FHundred, PointDouble(10, 20), 100));
        TDXFCanvas canvas(TStandardLayer::slDXFCutting);
        // The root is on layShower, so that layer is shown in both passes. The dimension layer is
        // then the one thing that differs between them.
        canvas.Layers().GetItem(L::layShower)->SetVisible(true);
        canvas.Layers().GetItem(L::layEdgeDimensions)->SetVisible(ticked);
        canvas.Initialise();
        root.Draw2D(canvas);
        canvas.Finalise();

        // The fixture had set these to 2 and 1. They read 0 after either pass, whether or not the
        // dimension layer was shown, and TearDown puts the shared metrics back.
        EXPECT_DOUBLE_EQ(ArrowSize.GetValue(), 0);
        EXPECT_DOUBLE_EQ(HalfArrowSize.GetValue(), 0);
        Lines expected = header;
        if (ticked) {
            expected.insert(expected.end(), dimensionLines.begin(), dimensionLines.end());
        }
        expected.insert(expected.end(), footer.begin(), footer.end());
        EXPECT_EQ(canvas.Lines(), expected);
        // Arrowheads and text are left out of the file without a note, so an absent dimension text
        // is not reported as something skipped.
        EXPECT_TRUE(canvas.SkippedNotes().empty());
    }
}

// --- Errors while drawing ------------------------------------------------------------------

TEST_F(DimensionViewTest, TheBaseHasNoStartPoint) {
    TDimensionViewBase dimension(nullptr, &FHundred);
    EXPECT_EQ(Message([&] { dimension.StartPoint(); }),
              DeveloperMessage("Could not calculate dimension start point"));
    // Message compares just the text, so the exception's type needs a check of its own.
    EXPECT_THROW(dimension.StartPoint(), EkwDeveloperException);
}

// Make builds the faulty dimension once its list exists, because the list is needed as the owner.
// FailPolygons moves the fault from the dimension to the canvas.
struct TRaisingCase {
    const char* Name;
    std::function<std::unique_ptr<TDimensionViewBase>(TkwViewObjectBase*, const TZRValue*)> Make;
    std::string Message;
    bool FailPolygons;
};

TEST_F(DimensionViewTest, TheLayerAndBrushArePoppedWhenDrawingRaises) {
    const std::vector<TRaisingCase> cases = {
        {"a kind without a start point",
         [](TkwViewObjectBase* AOwner, const TZRValue* AValue) {
             return std::make_unique<TDimensionViewBase>(AOwner, AValue);
         },
         DeveloperMessage("Could not calculate dimension start point"), false},
        {"a dimension without a value",
         [](TkwViewObjectBase* AOwner, const TZRValue*) {
             // Ignores the value it is offered and passes null, so that drawing reaches the point
             // where the text is needed and finds none.
             return std::make_unique<TFixedDimension>(AOwner, nullptr, PointDouble(0, 0), 100);
         },
         DeveloperMessage("TFixedDimension: the dimension has no value to show"), false},
        {"a canvas that refuses the arrowheads",
         [](TkwViewObjectBase* AOwner, const TZRValue* AValue) {
             // The length must stay above three arrows, here 100 against 6, or no polygon would be
             // drawn and the canvas would have nothing to refuse.
             return std::make_unique<TFixedDimension>(AOwner, AValue, PointDouble(0, 0), 100);
         },
         "The device refused the polygon", true},
    };
    for (const TRaisingCase& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        TTestRoot root;
        auto* list = root.Children().Add(std::make_unique<TDimensionViewListRight>(&root));
        list->Children().Add(testCase.Make(list, &FHundred));
        TBrushRecordingCanvas canvas;
        canvas.FailPolygons = testCase.FailPolygons;
        // Through the root, so the list's and the root's layers are on the stack as well.
        EXPECT_EQ(Message([&] { root.Draw2D(canvas); }), testCase.Message);
        EXPECT_TRUE(canvas.Balanced());
        // One pop each for the dimension, its list and the root. The error passes through three
        // levels of drawing, and each must undo its own push on the way out.
        EXPECT_EQ(CallsOf(canvas, "PopLayer").size(), 3u);
    }
}

TEST_F(DimensionViewTest, AParentThatIsNotADimensionListIsAProgrammingError) {
    TPlainGroup group;
    TFixedDimension* dimension =
        group.Children().Add(std::make_unique<TFixedDimension>(&group, &FHundred, PointDouble(0, 0), 100));
    // A wrong parent is an error, while having no parent is allowed and gives a text angle of 0.
    // The message names both classes so that the misplaced dimension can be found.
    EXPECT_EQ(Message([&] { dimension->TextOrientation(); }),
              DeveloperMessage("TFixedDimension: the parent TPlainGroup is not a dimension list"));
    EXPECT_THROW(dimension->TextOrientation(), EkwDeveloperException);
    TRecordingCanvas canvas;
    EXPECT_THROW(group.Draw2D(canvas), EkwDeveloperException);
    EXPECT_TRUE(canvas.Balanced());
}

// --- What every dimension shares -----------------------------------------------------------

TEST_F(DimensionViewTest, RotationTextAngleRowAndLayerComeFromTheList) {
    TRotatedOwner owner(30);
    // In no list, the dimension falls back on its owner's rotation of 30. The height direction is
    // 90 degrees less, and 30 - 90 = -60 is given as 300, within one turn. The text angle and the
    // row have defaults, but the layer has none and asking for it raises an error.
    TFixedDimension lone(&owner, &FHundred, PointDouble(0, 0), 100);
    EXPECT_DOUBLE_EQ(lone.Rotation(), 30) << "the owner's in no list";
    EXPECT_DOUBLE_EQ(lone.HeightRotation(), 300);
    EXPECT_EQ(lone.TextOrientation(), 0);
    EXPECT_EQ(lone.TranslateIndex(), 1);
    EXPECT_EQ(Message([&] { lone.LayerType(); }),
              DeveloperMessage("TFixedDimension: Layer has not been defined!"));

    TFixedDimension orphan(nullptr, &FHundred, PointDouble(0, 0), 100);
    EXPECT_DOUBLE_EQ(orphan.Rotation(), 0);
    EXPECT_DOUBLE_EQ(orphan.HeightRotation(), 270);

    // The same owner, still at 30, is now overruled by the list's 270. The height direction
    // becomes 270 - 90 = 180, and the text moves off in that same direction.
    TDimensionViewListLeftCutouts list(nullptr);
    TFixedDimension* listed =
        list.Children().Add(std::make_unique<TFixedDimension>(&owner, &FHundred, PointDouble(0, 0), 100));
    EXPECT_DOUBLE_EQ(listed->Rotation(), 270) << "the list's, not the owner's";
    EXPECT_DOUBLE_EQ(listed->HeightRotation(), 180);
    EXPECT_DOUBLE_EQ(listed->TextOffsetRotation(), 180);
    EXPECT_EQ(listed->TextOrientation(), 90);
    EXPECT_EQ(listed->LayerType(), L::layCutouts);
}

TEST_F(DimensionViewTest, TheEndPointLeavesTheHeightOut) {
    TRotatedOwner owner(90);
    TFixedDimension dimension(&owner, &FHundred, PointDouble(10, 20), 100);
    // At rotation 90 the height would point along X, so including it would give (17, 120) instead
    // of (10, 120).
    dimension.FHeight = 7;
    EXPECT_FALSE(dimension.EndPointIncludesHeight());
    ExpectPoint(dimension.EndPoint(), 10, 120, "end point");
}

struct TExtentsCase {
    const char* Name;
    double Rotation;
    bool LayerVisible;
    double Left, Bottom, Right, Top;
};

TEST_F(DimensionViewTest, TheExtentsReachTheEndOfTheSecondExtensionLine) {
    // S (10, 20), L 100, A 2.
    const std::vector<TExtentsCase> cases = {
        {"horizontal", 0, true, 10, 18, 110, 20},
        {"upwards", 90, true, 10, 20, 12, 120},
        {"leftwards", 180, true, -90, 20, 10, 22},
        // The hidden leaf gives the zero box, which the extension line's end still widens.
        {"hidden layer", 0, false, 0, 0, 110, 18},
    };
    for (const TExtentsCase& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        // The owner stays at 0 while the group turns, so the expected boxes also show that a
        // parent's rotation counts even when it is not a dimension list.
        TRotatedOwner owner(0);
        TTurnedGroup turned(testCase.Rotation);
        TFixedDimension* dimension = turned.Children().Add(
            std::make_unique<TFixedDimension>(&owner, &FHundred, PointDouble(10, 20), 100));
        TRecordingCanvas canvas;
        canvas.Layers().GetItem(L::layEdgeDimensions)->SetVisible(testCase.LayerVisible);
        const TkwWorldExtents extents = dimension->GetMaxExtents(canvas);
        EXPECT_NEAR(extents.Left, testCase.Left, Tolerance);
        EXPECT_NEAR(extents.Bottom, testCase.Bottom, Tolerance);
        EXPECT_NEAR(extents.Right, testCase.Right, Tolerance);
        EXPECT_NEAR(extents.Top, testCase.Top, Tolerance);
    }
}

// --- Lists ---------------------------------------------------------------------------------

struct TListCase {
    // Compared with the list's own ClassName, and used as the trace text of a failing case.
    const char* ClassName;
    std::function<std::unique_ptr<TDimensionViewList>(TkwViewObjectBase*)> Make;
    double Rotation;
    double HeightRotation;
    int TextOrientation;
    L Layer;
    // The corner of the edge container where the side begins. Start is that corner moved one
    // DoubleTextHeight, 10 mm, in the HeightRotation direction.
    TPointDouble Origin;
    TPointDouble Start;
};

template <class T>
std::function<std::unique_ptr<TDimensionViewList>(TkwViewObjectBase*)> MakeList() {
    // Makes a factory rather than a list, because the panel that owns the list is created anew for
    // each case and does not exist when the table is filled.
    return [](TkwViewObjectBase* AOwner) { return std::make_unique<T>(AOwner); };
}

// The edge container spans (100, 50)-(1100, 850); each list starts D = 10 beyond its corner.
TEST_F(DimensionViewTest, EachSideStartsOneRowOutFromItsCornerOfTheEdgeContainer) {
    // The sides run anticlockwise: bottom to the right, right upwards, top to the left, left
    // downwards. The height direction, 90 degrees less than the rotation, thus points away from
    // the panel: the right side moves from (1100, 50) to (1110, 50). Both upright sides have text
    // at 90, so the left side's text does not follow its rotation of 270. The cutout kinds repeat
    // the geometry on layCutouts.
    const std::vector<TListCase> cases = {
        {"TDimensionViewListBottom", MakeList<TDimensionViewListBottom>(), 0, 270, 0, L::layEdgeDimensions,
         PointDouble(100, 50), PointDouble(100, 40)},
        {"TDimensionViewListRight", MakeList<TDimensionViewListRight>(), 90, 0, 90, L::layEdgeDimensions,
         PointDouble(1100, 50), PointDouble(1110, 50)},
        {"TDimensionViewListTop", MakeList<TDimensionViewListTop>(), 180, 90, 0, L::layEdgeDimensions,
         PointDouble(1100, 850), PointDouble(1100, 860)},
        {"TDimensionViewListLeft", MakeList<TDimensionViewListLeft>(), 270, 180, 90, L::layEdgeDimensions,
         PointDouble(100, 850), PointDouble(90, 850)},
        {"TDimensionViewListBottomCutouts", MakeList<TDimensionViewListBottomCutouts>(), 0, 270, 0,
         L::layCutouts, PointDouble(100, 50), PointDouble(100, 40)},
        {"TDimensionViewListRightCutouts", MakeList<TDimensionViewListRightCutouts>(), 90, 0, 90,
         L::layCutouts, PointDouble(1100, 50), PointDouble(1110, 50)},
        {"TDimensionViewListTopCutouts", MakeList<TDimensionViewListTopCutouts>(), 180, 90, 0, L::layCutouts,
         PointDouble(1100, 850), PointDouble(1100, 860)},
        {"TDimensionViewListLeftCutouts", MakeList<TDimensionViewListLeftCutouts>(), 270, 180, 90,
         L::layCutouts, PointDouble(100, 850), PointDouble(90, 850)},
    };
    for (const TListCase& testCase : cases) {
        SCOPED_TRACE(testCase.ClassName);
        // The corners are given top right first, so the origins must come from the ordered box and
        // not from the order of the line's points.
        TTestPanelView panel(PointDouble(1100, 850), PointDouble(100, 50));
        // The edge container is child 0, so the list goes in behind it. Insert answers a pointer
        // to a more general type; the cast back holds because Make returns a TDimensionViewList.
        auto* list = static_cast<TDimensionViewList*>(panel.Children().Insert(1, testCase.Make(&panel)));
        EXPECT_EQ(list->ClassName(), testCase.ClassName);
        EXPECT_DOUBLE_EQ(list->Rotation(), testCase.Rotation);
        EXPECT_DOUBLE_EQ(list->HeightRotation(), testCase.HeightRotation);
        EXPECT_EQ(list->TextOrientation(), testCase.TextOrientation);
        EXPECT_EQ(list->LayerType(), testCase.Layer);
        ExpectPoint(list->ListOrigin(), testCase.Origin.X, testCase.Origin.Y, "origin");
        ExpectPoint(list->StartPoint(), testCase.Start.X, testCase.Start.Y, "start");
        // An empty list ends where it starts.
        ExpectPoint(list->EndPoint(), testCase.Start.X, testCase.Start.Y, "end");
    }
}

TEST_F(DimensionViewTest, AListWithoutAnEdgeContainerToStartFromRaises) {
    // Two different gaps have two different messages: first a list with no panel above it, then a
    // panel that has not set its edge container.
    TDimensionViewListTop alone(nullptr);
    EXPECT_EQ(Message([&] { alone.StartPoint(); }),
              DeveloperMessage("TDimensionViewListTop: the dimension list has no panel view to start from"));
    EXPECT_THROW(alone.ListOrigin(), EkwDeveloperException);

    TTestPanelView panel;
    auto* list = panel.Children().Add(std::make_unique<TDimensionViewListLeftCutouts>(&panel));
    EXPECT_EQ(Message([&] { list->ListOrigin(); }),
              DeveloperMessage(
                  "TDimensionViewListLeftCutouts: the panel view has no edge container to start from"));
}

TEST_F(DimensionViewTest, AListIsAsLongAsItsDimensionsAndKnowsItsHighestRow) {
    TTestPanelView panel(PointDouble(0, 0), PointDouble(1000, 500));
    auto* list = panel.Children().Add(std::make_unique<TDimensionViewListBottom>(&panel));
    // A null argument means that no dimension is ignored. An empty list answers 0, the same as a
    // list whose highest row is 0.
    EXPECT_EQ(list->MaxTranslateIndex(nullptr), 0) << "an empty list";
    EXPECT_DOUBLE_EQ(list->Length(), 0);

    std::vector<TFixedDimension*> rows;
    // The highest row is put in the middle, so neither the first nor the last dimension added
    // happens to be the right answer.
    for (const auto& [row, length] : std::vector<std::pair<int, double>>{{0, 100}, {2, 250}, {1, 50}}) {
        auto dimension = std::make_unique<TFixedDimension>(list, &FHundred, PointDouble(0, 0), length);
        dimension->FRow = row;
        rows.push_back(list->Children().Add(std::move(dimension)));
    }
    // 100 + 250 + 50: the lengths are added whatever row a dimension is in.
    EXPECT_DOUBLE_EQ(list->Length(), 400);
    // Rows 0, 2 and 1 give 2. Ignoring the one in row 2 leaves 0 and 1, so 1; ignoring the one in
    // row 1 still leaves 2.
    EXPECT_EQ(list->MaxTranslateIndex(nullptr), 2);
    EXPECT_EQ(list->MaxTranslateIndex(rows[1]), 1) << "ignoring the one in row 2";
    EXPECT_EQ(list->MaxTranslateIndex(rows[2]), 2);
    // A dimension asking for the next free row, as the panel's overall dimension does.
    EXPECT_EQ(list->MaxTranslateIndex(rows[0]) + 1, 3);
    // The start stays one row out from the corner, at 0 - 10, however many rows the list has.
    ExpectPoint(list->StartPoint(), 0, -10, "start");

    // A list whose only dimension is ignored has no rows.
    TDimensionViewListRight single(nullptr);
    TFixedDimension* only =
        single.Children().Add(std::make_unique<TFixedDimension>(&single, &FHundred, PointDouble(0, 0), 10));
    // Row 4 stands alone, so ignoring this dimension must give the empty answer 0 and not a
    // leftover 4.
    only->FRow = 4;
    EXPECT_EQ(single.MaxTranslateIndex(nullptr), 4);
    EXPECT_EQ(single.MaxTranslateIndex(only), 0);
    // The highest row is the answer, not a floor of 0.
    only->FRow = -1;
    EXPECT_EQ(single.MaxTranslateIndex(nullptr), -1);
}

TEST_F(DimensionViewTest, TheDebugXmlNamesTheListAndItsDimensions) {
    TTestPanelView panel(PointDouble(0, 0), PointDouble(1000, 500));
    auto* list = panel.Children().Add(std::make_unique<TDimensionViewListTopCutouts>(&panel));
    list->Children().Add(std::make_unique<TFixedDimension>(list, &FHundred, PointDouble(5, 6), 100));
    // Searched for fragments rather than compared whole, so other attributes may change without
    // breaking the test.
    const std::string xml = list->ToString();
    EXPECT_NE(xml.find("<TDimensionViewListTopCutouts"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<TFixedDimension"), std::string::npos) << xml;
    // The layer's caption keeps its six leading spaces, and its ampersand must be escaped for the
    // XML to be well formed.
    EXPECT_NE(xml.find("Layer=\"      Holes &amp; Cutouts\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("HeightRotation=\"90\""), std::string::npos) << xml;
}

} // namespace
} // namespace vardell
