// The screen and print canvases on a QImage: the mapping of the world box into the device
// rectangle, text measures and placement, arcs, the layer and tool stacks, the print canvas's
// geometric pen, and points that cannot be mapped. Pictures are checked by where the ink lies,
// worked out from the geometry.

#include "platform_qt/GDICanvas.h"
#include "core/Exceptions.h"
#include "core/SessionLookups.h"
#include "core/TestDataCache.h"
#include "core/TestEntity.h"
#include "models/ReportSettings.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>

namespace vardell {

namespace {

using ::testing::HasSubstr;

constexpr double cNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double cInf = std::numeric_limits<double>::infinity();
constexpr double cPiD = std::numbers::pi;

// Dots per metre of 72 and 96 dots per inch.
constexpr int c72Dpi = 2835;
constexpr int c96Dpi = 3780;

// The resolution matters to the text tests, where point sizes are turned into pixels. The fill is
// needed because a new QImage holds uninitialised pixels, and IsInk takes anything but pure white
// for ink.
QImage WhiteImage(int AWidth, int AHeight, int ADotsPerMetre = c96Dpi) {
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    image.setDotsPerMeterX(ADotsPerMetre);
    image.setDotsPerMeterY(ADotsPerMetre);
    image.fill(Qt::white);
    return image;
}

bool IsInk(const QImage& AImage, int AX, int AY) {
    // The valid() test lets callers probe beyond the edges: a position outside the image counts as
    // blank. Faint antialiased pixels count as ink.
    return AImage.valid(AX, AY) && AImage.pixel(AX, AY) != qRgb(255, 255, 255);
}

// The bounding box of every pixel that is not white; a null rectangle on a white image.
QRect InkBox(const QImage& AImage) {
    QRect box;
    for (int y = 0; y < AImage.height(); ++y) {
        for (int x = 0; x < AImage.width(); ++x) {
            if (IsInk(AImage, x, y)) {
                // Uniting a null rectangle with another gives the other, so the first ink pixel
                // starts the box without a special case.
                box = box.united(QRect(x, y, 1, 1));
            }
        }
    }
    return box;
}

// Whether any ink lies within ARadius pixels of (AX, AY).
bool InkNear(const QImage& AImage, double AX, double AY, int ARadius = 2) {
    // The centre is rounded to the nearest pixel and a square around it is searched, not a disc:
    // radius 2 covers 5 x 5 pixels, with corners about 2.8 pixels away.
    const int cx = static_cast<int>(std::lround(AX));
    const int cy = static_cast<int>(std::lround(AY));
    for (int y = cy - ARadius; y <= cy + ARadius; ++y) {
        for (int x = cx - ARadius; x <= cx + ARadius; ++x) {
            if (IsInk(AImage, x, y)) {
                return true;
            }
        }
    }
    return false;
}

// The mean position of the ink.
QPointF InkCentroid(const QImage& AImage) {
    double sumX = 0;
    double sumY = 0;
    int count = 0;
    for (int y = 0; y < AImage.height(); ++y) {
        for (int x = 0; x < AImage.width(); ++x) {
            if (IsInk(AImage, x, y)) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    // A blank image gives (0, 0) instead of a division by zero. That looks like a real position,
    // so callers should first make sure that there is ink.
    return count == 0 ? QPointF() : QPointF(sumX / count, sumY / count);
}

// The arguments run left, bottom, right, top. World Y grows upwards, so ATop is the larger of the
// two heights in a box that is not flat.
TkwWorldExtents Box(double ALeft, double ABottom, double ARight, double ATop) {
    TkwWorldExtents box;
    box.Left = ALeft;
    box.Bottom = ABottom;
    box.Right = ARight;
    box.Top = ATop;
    return box;
}

TRect ClipRect(int AWidth, int AHeight) {
    return TRect{0, 0, AWidth, AHeight};
}

TIPoint Screen(const TGDICanvas& ACanvas, double AX, double AY) {
    TIPoint point;
    ACanvas.WorldToScreen(PointDouble(AX, AY), point);
    return point;
}

// The message of the developer error AAction raises, as the error box would show it.
std::string DeveloperErrorOf(const std::function<void()>& AAction) {
    // An exception of another type passes through and fails the test by itself. When nothing is
    // raised, the fixed text below cannot match an expected message, so the comparison fails and
    // shows why.
    try {
        AAction();
    } catch (const EkwDeveloperException& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

// Passes the text through the exception's own formatting, so the expected strings keep matching if
// that formatting changes.
std::string DeveloperMessage(const std::string& AText) {
    return EkwDeveloperException(AText).Message();
}

// --- Mapping ---------------------------------------------------------------------------------

struct TMappingCase {
    const char* Name;
    TkwWorldExtents World;
    TRect Clip;
    // The smaller of the two ratios of clip size to world size, so that the whole box fits. For
    // 200 x 100 in 400 x 400 that is min(400 / 200, 400 / 100) = 2.
    double Scale;
    // Half of the scaled world size minus the clip size, per axis; negative where there is room to
    // spare. For 200 x 100 at scale 2 in 400 x 400: X is (400 - 400) / 2 = 0 and Y is (200 - 400)
    // / 2 = -100. A zero extent counts as 1 for the scale but stays 0 here, hence (0 - 400) / 2 =
    // -200 in the zero width case.
    TIPoint Origin;
    TPointDouble WorldPoint;
    // X is (x - left) x scale - origin X. Y is measured up from the bottom of the clip rectangle:
    // clip height - ((y - bottom) x scale - origin Y). For the first case that gives 400 - (0 +
    // 100) = 300.
    TIPoint ScreenPoint;
};

TEST(GDICanvasMapping, FitsAndCentresTheWorldBoxWithHalvesRoundedToEven) {
    const TMappingCase cases[] = {
        {"box's bottom-left",
         Box(0, 0, 200, 100),
         ClipRect(400, 400),
         2,
         {0, -100},
         PointDouble(0, 0),
         {0, 300}},
        {"box's top-right",
         Box(0, 0, 200, 100),
         ClipRect(400, 400),
         2,
         {0, -100},
         PointDouble(200, 100),
         {400, 100}},
        {"zero width counts as 1",
         Box(50, 0, 50, 100),
         ClipRect(400, 400),
         4,
         {-200, 0},
         PointDouble(50, 100),
         {200, 0}},
        {"zero height counts as 1",
         Box(0, 10, 100, 10),
         ClipRect(400, 200),
         4,
         {0, -100},
         PointDouble(0, 10),
         {0, 100}},
        // (2 x 2 - 7) / 2 = -1.5 rounds to -2; (1 x 2 - 7) / 2 = -2.5 rounds to -2 as well.
        {"origin half to even", Box(0, 0, 2, 1), ClipRect(4, 7), 2, {0, -2}, PointDouble(0, 0), {0, 5}},
        // 1.25 x 2 = 2.5 rounds to 2; 1.75 x 2 = 3.5 rounds to 4.
        {"point half down to even",
         Box(0, 0, 2, 1),
         ClipRect(4, 7),
         2,
         {0, -2},
         PointDouble(1.25, 0),
         {2, 5}},
        {"point half up to even", Box(0, 0, 2, 1), ClipRect(4, 7), 2, {0, -2}, PointDouble(1.75, 0), {4, 5}},
    };
    QImage image = WhiteImage(8, 8);
    QPainter painter(&image);
    for (const TMappingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new canvas for each case keeps one mapping from leaking into the next. The painter can
        // be shared and the image tiny because nothing is drawn.
        TGDICanvas canvas(painter);
        canvas.SetWorldExtents(c.World, c.Clip);
        EXPECT_DOUBLE_EQ(canvas.Scale(), c.Scale);
        EXPECT_EQ(canvas.ScreenOrigin().X, c.Origin.X);
        EXPECT_EQ(canvas.ScreenOrigin().Y, c.Origin.Y);
        const TIPoint screen = Screen(canvas, c.WorldPoint.X, c.WorldPoint.Y);
        EXPECT_EQ(screen.X, c.ScreenPoint.X);
        EXPECT_EQ(screen.Y, c.ScreenPoint.Y);
    }
}

TEST(GDICanvasMapping, NonFiniteExtentsRaiseAndLeaveTheMappingAlone) {
    QImage image = WhiteImage(8, 8);
    QPainter painter(&image);
    TGDICanvas canvas(painter);
    EXPECT_DOUBLE_EQ(canvas.Scale(), 1);
    // Each box spoils a different side: left, bottom, right, then top. The scale and origin read
    // afterwards must still be the initial 1 and (0, 0), so a mapping that was partly updated
    // before the raise would show.
    for (const TkwWorldExtents& box :
         {Box(cNaN, 0, 10, 10), Box(0, -cInf, 10, 10), Box(0, 0, cInf, 10), Box(0, 0, 10, cNaN)}) {
        EXPECT_THROW(canvas.SetWorldExtents(box, ClipRect(400, 400)), EkwDeveloperException);
    }
    EXPECT_DOUBLE_EQ(canvas.Scale(), 1);
    EXPECT_EQ(canvas.ScreenOrigin().X, 0);
    EXPECT_EQ(canvas.ScreenOrigin().Y, 0);
}

TEST(GDICanvasMapping, PointsThatCannotBeMappedRaiseFromWorldToScreen) {
    QImage image = WhiteImage(8, 8);
    QPainter painter(&image);
    TGDICanvas canvas(painter);
    canvas.SetWorldExtents(Box(0, 0, 200, 100), ClipRect(400, 400));
    TIPoint point;
    EXPECT_THROW(canvas.WorldToScreen(PointDouble(cNaN, 0), point), EkwDeveloperException);
    EXPECT_THROW(canvas.WorldToScreen(PointDouble(0, cInf), point), EkwDeveloperException);
    // 1e300 is finite, but at scale 2 it is far outside the range of an integer screen coordinate.
    // Checking the input for NaN and infinity is therefore not enough.
    EXPECT_THROW(canvas.WorldToScreen(PointDouble(1e300, 0), point), EkwDeveloperException);
}

// --- Text ------------------------------------------------------------------------------------

// The Arial size (a point is a pixel at 72 dots per inch) whose line is APixels high; 0 when none.
int SizeWithLineHeight(const QImage& AImage, int APixels) {
    // Tries the sizes upwards and returns the first match, so the smallest fitting size wins. The
    // metrics are taken for the image itself, so that they agree with what a painter on it
    // measures.
    for (int candidate = 4; candidate <= 40; ++candidate) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(candidate);
        if (QFontMetrics(font, &AImage).height() == APixels) {
            return candidate;
        }
    }
    return 0;
}

struct TTextHeightCase {
    int Pixels;
    double Scale;
    double Expected;
};

TEST(GDICanvasText, MeasuresArePixelsDividedByTheScaleRoundedUp) {
    // Arial's lines are 12, 14, 15 or 17 pixels high but never 13, so 13 / 4 = 3.25 is met as
    // 14 / (14 / 3.25); 17 / 4 = 4.25 gives 5 where rounding would give 4.
    const TTextHeightCase cases[] = {{14, 14 / 3.25, 4}, {12, 4, 3}, {14, 4, 4}, {15, 4, 4}, {17, 4, 5}};
    QImage image = WhiteImage(400, 400, c72Dpi);
    QPainter painter(&image);
    for (const TTextHeightCase& c : cases) {
        SCOPED_TRACE(c.Pixels);
        TGDICanvas canvas(painter);
        const int size = SizeWithLineHeight(image, c.Pixels);
        // Stops here if the installed font has no such line height; going on with size 0 would
        // make the checks below meaningless.
        ASSERT_NE(size, 0) << "no Arial size gives this line height";
        canvas.Font().Size = size;
        // Before the first mapping the scale is 1.
        EXPECT_EQ(canvas.TextHeight("M"), c.Pixels);
        // A square world of 400 / scale units in 400 pixels gives the wanted scale back: for 4 the
        // box is 100 units wide and 400 / 100 = 4. For 14 / 3.25 the divisions may leave a tiny
        // error, hence the tolerance in the next line.
        canvas.SetWorldExtents(Box(0, 0, 400 / c.Scale, 400 / c.Scale), ClipRect(400, 400));
        ASSERT_NEAR(canvas.Scale(), c.Scale, 1e-9);
        EXPECT_EQ(canvas.TextHeight("M"), c.Expected);
        // "/" must measure the same as "M": the height is that of the font's line and does not
        // depend on the glyphs in the text.
        EXPECT_EQ(canvas.TextHeight("/"), c.Expected);
    }
}

TEST(GDICanvasText, WidthIsTheTextsAdvanceDividedByTheScaleRoundedUp) {
    QImage image = WhiteImage(400, 400, c72Dpi);
    QPainter painter(&image);
    TGDICanvas canvas(painter);
    canvas.Font().Size = 12;
    canvas.SetWorldExtents(Box(0, 0, 100, 100), ClipRect(400, 400));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font, &image);
    for (const char* text : {"M", "1234 mm", "1/16\""}) {
        const int width = metrics.horizontalAdvance(QString::fromUtf8(text));
        ASSERT_GT(width, 0);
        // Dividing by 4.0 keeps the fraction for ceil: an advance of 10 pixels would give 2.5 and
        // so 3, where integer division would already have cut it to 2.
        EXPECT_EQ(canvas.TextWidth(text), std::ceil(width / 4.0)) << text;
    }
}

TEST(GDICanvasText, PointSizesFollowTheDeviceResolution) {
    for (const int dotsPerMetre : {c72Dpi, c96Dpi}) {
        QImage image = WhiteImage(100, 100, dotsPerMetre);
        QPainter painter(&image);
        TGDICanvas canvas(painter);
        canvas.Font().Size = 9;
        // Called for its side effect: measuring puts the canvas's font on the painter, whose pixel
        // size is read next. 9 points are 9 x 72 / 72 = 9 pixels on the first image and 9 x 96 /
        // 72 = 12 on the second.
        canvas.TextHeight("M");
        EXPECT_EQ(painter.font().pixelSize(), dotsPerMetre == c72Dpi ? 9 : 12);
    }
}

struct TTextCase {
    int Orientation;
    // Where the heavy start of "WWWW........" lies from the centre: -1 before, +1 after, along
    // the device's X and Y.
    int StartX;
    int StartY;
};

TEST(GDICanvasText, TurnedTextIsCentredOnThePointAndReadsCounterClockwise) {
    // Device Y grows downwards. Text turned by 90 degrees reads upwards, so its start lies below
    // the centre, at +1 in Y; at 270 degrees it reads downwards and starts above, at -1.
    const TTextCase cases[] = {{0, -1, 0}, {90, 0, 1}, {180, 1, 0}, {270, 0, -1}};
    // The wide letters carry far more ink than the dots, which pulls the centroid towards the
    // start of the text. This makes the reading direction visible; evenly inked text would have
    // its centroid near the middle for every turn.
    const std::string text = "WWWW............";
    for (const TTextCase& c : cases) {
        SCOPED_TRACE(c.Orientation);
        QImage image = WhiteImage(400, 400);
        QPainter painter(&image);
        TGDICanvas canvas(painter);
        canvas.Font().Size = 14;
        canvas.SetWorldExtents(Box(0, 0, 400, 400), ClipRect(400, 400));
        canvas.TextOut(text, PointDouble(200, 200), c.Orientation);
        // The font holds its orientation in tenths of a degree, so 90 degrees are stored as 900.
        EXPECT_EQ(canvas.Font().Orientation, c.Orientation * 10);
        // The font has to be read before painter.end(), since an ended painter no longer has a
        // usable one. Ending it here also finishes the picture before its pixels are examined.
        const QFontMetrics metrics(painter.font(), &image);
        painter.end();

        const int width = metrics.horizontalAdvance(QString::fromStdString(text));
        const int height = metrics.height();
        const bool upright = c.Orientation % 180 == 0;
        // At 90 and 270 degrees the text's width runs along Y and its height along X, so the two
        // change places. The extra pixel makes up for the integer halving and for rounding.
        const int halfX = (upright ? width : height) / 2 + 1;
        const int halfY = (upright ? height : width) / 2 + 1;
        const QRect ink = InkBox(image);
        ASSERT_FALSE(ink.isNull());
        // The ink lies in the text's box turned about the point (200, 200) ...
        EXPECT_GE(ink.left(), 200 - halfX);
        EXPECT_LE(ink.right(), 200 + halfX);
        EXPECT_GE(ink.top(), 200 - halfY);
        EXPECT_LE(ink.bottom(), 200 + halfY);
        // ... spans most of the text's length along the turned direction ...
        EXPECT_GT(upright ? ink.width() : ink.height(), width * 8 / 10);
        // ... and starts on the side the turn says.
        const QPointF centroid = InkCentroid(image);
        if (c.StartX != 0) {
            EXPECT_EQ(centroid.x() < 200 ? -1 : 1, c.StartX);
        }
        if (c.StartY != 0) {
            EXPECT_EQ(centroid.y() < 200 ? -1 : 1, c.StartY);
        }
    }
}

TEST(GDICanvasText, ZeroAnd360DrawTheSame) {
    QImage images[2] = {WhiteImage(200, 100), WhiteImage(200, 100)};
    const int orientations[2] = {0, 360};
    for (int i = 0; i < 2; ++i) {
        // Painter and canvas live for one pass of the loop, so both pictures are finished before
        // they are compared.
        QPainter painter(&images[i]);
        TGDICanvas canvas(painter);
        canvas.SetWorldExtents(Box(0, 0, 200, 100), ClipRect(200, 100));
        canvas.TextOut("100 mm", PointDouble(100, 50), orientations[i]);
    }
    // Without this check two blank images would also pass as equal.
    EXPECT_FALSE(InkBox(images[0]).isNull());
    EXPECT_EQ(images[0], images[1]);
}

// --- Shapes ----------------------------------------------------------------------------------

// World units are pixels and Y is up: world (x, y) is device (x, 400 - y).
class GDICanvasShapes : public ::testing::Test {
protected:
    void SetUp() override {
        // The canvas keeps drawing through this painter, so the painter is made first and outlives
        // the canvas in Picture() as well.
        Painter = std::make_unique<QPainter>(&Image);
        Canvas = std::make_unique<TGDICanvas>(*Painter);
        Canvas->SetWorldExtents(Box(0, 0, 400, 400), ClipRect(400, 400));
    }
    // Ends the painting so the image can be read.
    const QImage& Picture() {
        // The canvas goes first because it draws through the painter; destroying the painter then
        // ends the painting. Both pointers are null afterwards, so a test must do all its drawing
        // and read its notes before it calls this.
        Canvas.reset();
        Painter.reset();
        return Image;
    }
    static double DeviceY(double AWorldY) { return 400 - AWorldY; }

    // Declared before the painter so that it is destroyed after it: a QPainter must not outlive
    // the device it paints on.
    QImage Image = WhiteImage(400, 400);
    std::unique_ptr<QPainter> Painter;
    std::unique_ptr<TGDICanvas> Canvas;
};

// The second ray point, (200, 260), is just 60 units from the centre of a circle of radius 100. It
// sets a direction and need not lie on the arc.
TEST_F(GDICanvasShapes, ArcRunsCounterClockwiseFromTheFirstRayToTheSecond) {
    // The circle of radius 100 about (200, 200), from the ray at 0 degrees to the ray at 90.
    Canvas->Arc(PointDouble(100, 300), PointDouble(300, 100), PointDouble(300, 200), PointDouble(200, 260));
    const QImage& image = Picture();
    // Turns an angle, counter-clockwise from the positive X axis, into a device position. Sine is
    // added in world units and then flipped, so 90 degrees is the top of the circle at device
    // (200, 100).
    const auto onCircle = [](double ADegrees) {
        const double radians = ADegrees * cPiD / 180;
        return QPointF(200 + 100 * std::cos(radians), 400 - (200 + 100 * std::sin(radians)));
    };
    for (const double inside : {5.0, 45.0, 85.0}) {
        const QPointF p = onCircle(inside);
        EXPECT_TRUE(InkNear(image, p.x(), p.y())) << inside;
    }
    // The samples next to the ends, 100 and 350 degrees, are 10 degrees away from them. That is
    // about 17 pixels along this circle, well clear of the 3 pixel search.
    for (const double outside : {100.0, 180.0, 270.0, 350.0}) {
        const QPointF p = onCircle(outside);
        EXPECT_FALSE(InkNear(image, p.x(), p.y(), 3)) << outside;
    }
}

TEST_F(GDICanvasShapes, ArcWithTheRaysSwappedTakesTheLongWayRound) {
    // Same box as in the test before, but starting at 90 degrees. Going counter-clockwise to 0
    // covers 270 degrees, by way of the left and the bottom, so the quarter around 45 degrees is
    // the part that stays blank.
    Canvas->Arc(PointDouble(100, 300), PointDouble(300, 100), PointDouble(200, 260), PointDouble(300, 200));
    const QImage& image = Picture();
    EXPECT_FALSE(InkNear(image, 200 + 100 * std::cos(cPiD / 4), DeviceY(200 + 100 * std::sin(cPiD / 4)), 3));
    EXPECT_TRUE(InkNear(image, 100, DeviceY(200)));
    EXPECT_TRUE(InkNear(image, 200, DeviceY(100)));
    EXPECT_TRUE(InkNear(image, 200 + 100 * std::cos(-cPiD / 4), DeviceY(200 + 100 * std::sin(-cPiD / 4))));
}

TEST_F(GDICanvasShapes, EllipticArcEndsWhereTheRaysMeetTheEllipse) {
    // Half-axes 150 across and 50 up about (200, 200). The ray at 45 degrees meets the ellipse at
    // (a b / sqrt(a^2 + b^2)) along both axes, about 47.4, at the ellipse's parameter 71.6
    // degrees; taken as a parameter the ray's 45 degrees would end the arc at (306, 235).
    const double a = 150;
    const double b = 50;
    // Follows from putting x = y = t into x^2 / a^2 + y^2 / b^2 = 1 and solving for t: 7500 /
    // sqrt(25000) is about 47.4.
    const double hit = a * b / std::sqrt(a * a + b * b);
    const auto atParameter = [&](double ADegrees) {
        const double radians = ADegrees * cPiD / 180;
        return QPointF(200 + a * std::cos(radians), DeviceY(200 + b * std::sin(radians)));
    };
    // From the ray at 0 degrees to the ray at 45 degrees.
    Canvas->EllipticArc(PointDouble(50, 250), PointDouble(350, 150), PointDouble(390, 200),
                        PointDouble(300, 300));
    const QImage& image = Picture();
    EXPECT_TRUE(InkNear(image, 200 + a, DeviceY(200)));
    // This check tells the two readings apart: an arc that ended at parameter 45, near (306, 235),
    // would leave no ink here at about (247, 247) in world units.
    EXPECT_TRUE(InkNear(image, 200 + hit, DeviceY(200 + hit)));
    const QPointF parameter45 = atParameter(45);
    // Parameter 45 comes before the true end at 71.6, so the arc has to pass through it.
    EXPECT_TRUE(InkNear(image, parameter45.x(), parameter45.y()));
    // Nothing beyond the ray's meeting point.
    for (const double beyond : {85.0, 120.0, 200.0, 300.0}) {
        const QPointF p = atParameter(beyond);
        EXPECT_FALSE(InkNear(image, p.x(), p.y(), 3)) << beyond;
    }
}

TEST_F(GDICanvasShapes, EllipticArcBetweenTwoSlopedRays) {
    // From the ray at 45 degrees to the ray at 135: over the top between the two meeting points.
    const double a = 150;
    const double b = 50;
    const double hit = a * b / std::sqrt(a * a + b * b);
    Canvas->EllipticArc(PointDouble(50, 250), PointDouble(350, 150), PointDouble(300, 300),
                        PointDouble(100, 300));
    const QImage& image = Picture();
    EXPECT_TRUE(InkNear(image, 200, DeviceY(250)));
    EXPECT_TRUE(InkNear(image, 200 + hit, DeviceY(200 + hit)));
    EXPECT_TRUE(InkNear(image, 200 - hit, DeviceY(200 + hit)));
    // The point at parameter 45, inked in the test before, must be blank here, because the arc
    // does not begin until parameter 71.6. By symmetry it ends at 108.4, short of the ellipse's
    // left end.
    EXPECT_FALSE(InkNear(image, 200 + a * std::cos(cPiD / 4), DeviceY(200 + b * std::sin(cPiD / 4)), 3));
    EXPECT_FALSE(InkNear(image, 200 + a, DeviceY(200), 3));
    EXPECT_FALSE(InkNear(image, 200 - a, DeviceY(200), 3));
}

TEST_F(GDICanvasShapes, EllipseAndPolygonAreFilledWithTheBrushInItsColour) {
    Canvas->Brush() = TBrush{clRed, TBrushStyle::bsSolid};
    Canvas->Ellipse(PointDouble(50, 350), PointDouble(150, 250));
    Canvas->Brush() = TBrush{clBlue, TBrushStyle::bsSolid};
    Canvas->Polygon({PointDouble(250, 250), PointDouble(350, 250), PointDouble(300, 350)});
    Canvas->Brush() = TBrush{clRed, TBrushStyle::bsClear};
    Canvas->Ellipse(PointDouble(50, 150), PointDouble(150, 50));
    const QImage& image = Picture();
    // The samples are the shapes' middles with Y flipped: the first ellipse is centred on world
    // (100, 300), which is device (100, 100), and the triangle contains world (300, 300), device
    // (300, 100).
    EXPECT_EQ(image.pixel(100, 100), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(300, 100), qRgb(0, 0, 255));
    // The clear brush leaves the inside alone; the black outline is drawn.
    EXPECT_EQ(image.pixel(100, 300), qRgb(255, 255, 255));
    // The top of the third ellipse, world (100, 150), is device row 400 - 150 = 250.
    EXPECT_EQ(image.pixel(100, 250), qRgb(0, 0, 0));
    EXPECT_TRUE(InkNear(image, 50, 300, 1));
}

TEST_F(GDICanvasShapes, LinesAndPensInTheirColourAndStyle) {
    Canvas->Pen() = TPen{clBlue, TPenStyle::psSolid, 1};
    Canvas->Line(PointDouble(10, 300), PointDouble(390, 300));
    Canvas->Pen() = TPen{clBlack, TPenStyle::psClear, 1};
    Canvas->Line(PointDouble(10, 200), PointDouble(390, 200));
    const QImage& image = Picture();
    // World height 300 is device row 100. Going through the columns one by one shows that the
    // solid pen leaves no gaps, and ASSERT stops at the first bad column instead of reporting
    // hundreds.
    for (int x = 10; x <= 390; ++x) {
        ASSERT_EQ(image.pixel(x, 100), qRgb(0, 0, 255)) << x;
    }
    EXPECT_FALSE(InkNear(image, 200, 200, 3));
}

TEST_F(GDICanvasShapes, TextCellIsFilledWithASolidBrushAndLeftAloneWithAClearOne) {
    // Two red lines, each with a text drawn across it: over a solid white brush and a clear one.
    Canvas->Pen() = TPen{clRed, TPenStyle::psSolid, 1};
    Canvas->Line(PointDouble(0, 300), PointDouble(400, 300));
    Canvas->Line(PointDouble(0, 100), PointDouble(400, 100));
    Canvas->Brush() = TBrush{clWhite, TBrushStyle::bsSolid};
    // Full stops put their ink near the baseline, away from the middle of the text cell. The pixel
    // at the centre therefore shows the cell's background: white where the solid brush covered the
    // red line, red where the clear brush left it.
    Canvas->TextOut("....", PointDouble(200, 300), 0);
    Canvas->Brush() = TBrush{clWhite, TBrushStyle::bsClear};
    Canvas->TextOut("....", PointDouble(200, 100), 0);
    const QImage& image = Picture();
    EXPECT_EQ(image.pixel(200, 100), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(200, 300), qRgb(255, 0, 0));
    // Away from the texts both lines are drawn.
    EXPECT_EQ(image.pixel(20, 100), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(20, 300), qRgb(255, 0, 0));
}

TEST_F(GDICanvasShapes, PointsThatCannotBeMappedAreLeftOutAndNoted) {
    // Each call has at least one point that cannot be mapped: NaN, an infinity, or a finite number
    // too large for the screen. The order of the calls is the order in which the notes are
    // checked.
    Canvas->Line(PointDouble(0, 0), PointDouble(cNaN, 10));
    Canvas->Ellipse(PointDouble(cInf, 0), PointDouble(10, 10));
    Canvas->Arc(PointDouble(0, 10), PointDouble(10, 0), PointDouble(10, 5), PointDouble(5, -cInf));
    Canvas->EllipticArc(PointDouble(0, 10), PointDouble(1e300, 0), PointDouble(10, 5), PointDouble(5, 10));
    // Two of the three corners are good, yet the whole polygon is dropped; it is not drawn with
    // the corners that remain.
    Canvas->Polygon({PointDouble(0, 0), PointDouble(10, 0), PointDouble(cNaN, cNaN)});
    Canvas->TextOut("1200", PointDouble(cNaN, 0), 0);
    // Copied now because Picture() destroys the canvas further down.
    const std::vector<std::string> notes = Canvas->SkippedNotes();
    ASSERT_EQ(notes.size(), 6U);
    EXPECT_THAT(notes[0], HasSubstr("line"));
    EXPECT_THAT(notes[1], HasSubstr("ellipse"));
    EXPECT_THAT(notes[2], HasSubstr("arc"));
    EXPECT_THAT(notes[3], HasSubstr("elliptic arc"));
    EXPECT_THAT(notes[4], HasSubstr("polygon"));
    EXPECT_THAT(notes[5], HasSubstr("\"1200\""));
    EXPECT_TRUE(InkBox(Picture()).isNull());
}

TEST_F(GDICanvasShapes, NotesOfTheViewsAreKeptInOrder) {
    // Notes passed in from outside and those the canvas makes itself go into one list, so the
    // caller's earlier note stays at index 0.
    Canvas->NoteSkipped("A hole of radius 0 was left out.");
    Canvas->Line(PointDouble(cNaN, 0), PointDouble(1, 1));
    ASSERT_EQ(Canvas->SkippedNotes().size(), 2U);
    EXPECT_EQ(Canvas->SkippedNotes()[0], "A hole of radius 0 was left out.");
}

// --- Layers and tools ------------------------------------------------------------------------

class GDICanvasTools : public ::testing::Test {
protected:
    // The order of these members matters: the painter is opened on the image and the canvas on the
    // painter, and destruction runs the other way round.
    QImage Image = WhiteImage(100, 100);
    QPainter Painter{&Image};
    TGDICanvas Canvas{Painter};
};

TEST_F(GDICanvasTools, StartsFromThePanelWindowsPreset) {
    const TLayerTypeSet visible = StandardLayerSet(TStandardLayer::slCADPanel);
    // Goes through the whole enumeration, so a layer that is visible but should be hidden fails
    // just like the reverse.
    for (int ord = 0; ord < cLayerTypeCount; ++ord) {
        const auto type = static_cast<TLayerType>(ord);
        EXPECT_EQ(Canvas.LayerVisible(type), visible.Contains(type)) << ord;
    }
}

TEST_F(GDICanvasTools, HiddenLayerAnswersFalseAndPushesNothing) {
    Canvas.Layers().GetItem(TLayerType::layEdgeOutages)->SetVisible(false);
    Canvas.Pen() = TPen{clRed, TPenStyle::psSolid, 3};
    // A false answer means that nothing was pushed, so a caller must not pop either: the pen stays
    // as set, the stack stays balanced, and the PopLayer below raises.
    EXPECT_FALSE(Canvas.PushLayerVisible(TLayerType::layEdgeOutages));
    EXPECT_EQ(Canvas.Pen(), (TPen{clRed, TPenStyle::psSolid, 3}));
    EXPECT_NO_THROW(Canvas.CheckBalanced());
    EXPECT_THROW(Canvas.PopLayer(), EkwDeveloperException);
}

TEST_F(GDICanvasTools, PushedLayerToolsReachThePainterAndPopRestoresTheLayerBelow) {
    // Both layers are switched on first, since a push of a hidden layer would answer false and end
    // the test.
    for (const TLayerType type : {TLayerType::layShower, TLayerType::layEdgeOutages}) {
        Canvas.Layers().GetItem(type)->SetVisible(true);
    }
    // A reference to the canvas's own layer object. What is changed here before the push is what
    // the push hands to the painter.
    TLayer& outages = *Canvas.Layers().GetItem(TLayerType::layEdgeOutages);
    outages.Pen().Color = clRed;
    outages.Brush() = TBrush{clBlue, TBrushStyle::bsClear};
    outages.Font().Bold = true;

    ASSERT_TRUE(Canvas.PushLayerVisible(TLayerType::layShower));
    ASSERT_TRUE(Canvas.PushLayerVisible(TLayerType::layEdgeOutages));
    EXPECT_EQ(Canvas.Pen(), outages.Pen());
    EXPECT_EQ(Painter.pen().style(), Qt::DashLine);
    EXPECT_TRUE(Painter.pen().isCosmetic());
    EXPECT_EQ(Painter.pen().color(), QColor(255, 0, 0));
    EXPECT_EQ(Painter.brush().style(), Qt::NoBrush);
    EXPECT_TRUE(Painter.font().bold());

    // The shower layer's tools must come back on the canvas and on the painter: a solid pen, a
    // white brush and a font that is not bold, with nothing left of the changes to the outage
    // layer.
    Canvas.PopLayer();
    EXPECT_EQ(Canvas.Pen(), Canvas.Layers().GetItem(TLayerType::layShower)->Pen());
    EXPECT_EQ(Painter.pen().style(), Qt::SolidLine);
    EXPECT_EQ(Painter.brush(), QBrush(QColor(255, 255, 255)));
    EXPECT_FALSE(Painter.font().bold());

    // The last pop leaves the tools as the layer set them.
    Canvas.Pen().Color = clBlue;
    Canvas.PopLayer();
    EXPECT_EQ(Canvas.Pen().Color, clBlue);
    EXPECT_NO_THROW(Canvas.CheckBalanced());
}

TEST_F(GDICanvasTools, SavedBrushAndFontAreTheLayersAndComeBackOnPop) {
    ASSERT_TRUE(Canvas.PushLayerVisible(TLayerType::layShower));
    const TBrush layerBrush = Canvas.Brush();
    const TFont layerFont = Canvas.Font();
    // A change made before the save is not what comes back: the layer's own tools are saved.
    Canvas.Brush().Color = clBlue;
    // Saves the layer's own brush and not the blue one set a line earlier, so PopBrush later
    // brings back layerBrush. PushFont does the same with the font of size 20.
    Canvas.PushBrush();
    Canvas.Brush().Color = clRed;
    Canvas.Font().Size = 20;
    Canvas.PushFont();
    Canvas.Font().Size = 30;
    // Measuring puts size 30 on the painter, so the pixel size read after the pop proves that the
    // painter was reset too and not just the canvas's font.
    Canvas.TextHeight("M");
    Canvas.PopFont();
    EXPECT_EQ(Canvas.Font(), layerFont);
    // 12 pixels at 96 dots per inch are 9 points; the discarded sizes 20 and 30 would give about
    // 27 and 40 pixels.
    EXPECT_EQ(Painter.font().pixelSize(), 12);
    Canvas.PopBrush();
    EXPECT_EQ(Canvas.Brush(), layerBrush);
    EXPECT_EQ(Painter.brush().color(), QColor(255, 255, 255));
    Canvas.PopLayer();
    EXPECT_NO_THROW(Canvas.CheckBalanced());
}

TEST_F(GDICanvasTools, EmptyStacksRaiseTheProgramsOwnError) {
    EXPECT_THROW(Canvas.PopLayer(), EkwDeveloperException);
    EXPECT_THROW(Canvas.PopBrush(), EkwDeveloperException);
    EXPECT_THROW(Canvas.PopFont(), EkwDeveloperException);
    // Saving a tool copies the current layer's, so it needs one.
    EXPECT_THROW(Canvas.PushBrush(), EkwDeveloperException);
    EXPECT_THROW(Canvas.PushFont(), EkwDeveloperException);
    // The refused calls must leave no half-made entries on the stacks.
    EXPECT_NO_THROW(Canvas.CheckBalanced());
}

TEST_F(GDICanvasTools, BalanceCheckNamesTheLayerThenTheBrushThenTheFontStack) {
    ASSERT_TRUE(Canvas.PushLayerVisible(TLayerType::layShower));
    Canvas.PushBrush();
    Canvas.PushFont();
    // All three stacks hold an entry here, but the check names the layer stack alone. Popping one
    // stack at a time uncovers the next message, which fixes the order of the tests inside
    // CheckBalanced.
    EXPECT_EQ(DeveloperErrorOf([&] { Canvas.CheckBalanced(); }),
              DeveloperMessage("TGDICanvas - Unbalanced Layer Stack!"));
    // The layer may be popped while its brush and font are still saved; the three stacks are
    // independent of each other.
    Canvas.PopLayer();
    EXPECT_EQ(DeveloperErrorOf([&] { Canvas.CheckBalanced(); }),
              DeveloperMessage("TGDICanvas - Unbalanced Brush Stack!"));
    Canvas.PopBrush();
    EXPECT_EQ(DeveloperErrorOf([&] { Canvas.CheckBalanced(); }),
              DeveloperMessage("TGDICanvas - Unbalanced Font Stack!"));
    Canvas.PopFont();
    EXPECT_NO_THROW(Canvas.CheckBalanced());
}

TEST_F(GDICanvasTools, LayerTypesOutsideTheEnumerationRaise) {
    // One ordinal just below the range, the first one past its end, and one far outside. They must
    // raise before they are used to look up a layer.
    for (const int ordinal : {-1, cLayerTypeCount, 1000}) {
        const auto type = static_cast<TLayerType>(ordinal);
        EXPECT_THROW(Canvas.LayerVisible(type), EkwDeveloperException) << ordinal;
        EXPECT_THROW(Canvas.PushLayerVisible(type), EkwDeveloperException) << ordinal;
    }
    EXPECT_NO_THROW(Canvas.CheckBalanced());
}

// --- The print canvas ------------------------------------------------------------------------

class TReportSettingsAccount : public TTestAccountBase {
public:
    // Left null, it stands for an account that has no report settings, which the last test relies
    // on.
    std::shared_ptr<IReportSettings> ReportSettings;
    std::shared_ptr<IReportSettings> GetReportSettings() const override { return ReportSettings; }
};

class GDIPrintCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops session values remembered from an earlier test before the new cache is installed,
        // so the canvas looks its settings up in this fixture's account.
        ResetSessionLookups();
        auto cache = std::make_shared<TTestDataCache<TReportSettingsAccount>>();
        cache->Account = std::make_shared<TReportSettingsAccount>();
        cache->Account->ReportSettings = Settings;
        Cache = cache;
        SetSessionDataCache(Cache);
    }
    void TearDown() override {
        // The session must not keep this fixture's cache after the test. The lookups are reset as
        // well, so that nothing read from it reaches the next test.
        SetSessionDataCache(nullptr);
        ResetSessionLookups();
    }

    // Draws the layer's horizontal line across a 100 x 40 picture from the print canvas, with
    // the dashed layer pushed on top of the shower's and popped back to when AViaPop.
    QImage DrawOutageLine(bool AViaPop) {
        QImage image = WhiteImage(100, 40);
        QPainter painter(&image);
        TGDIPrintCanvas canvas(painter);
        canvas.SetWorldExtents(Box(0, 0, 100, 40), ClipRect(100, 40));
        // EXPECT is used because ASSERT contains a plain return and does not compile in a function
        // that returns a value.
        EXPECT_TRUE(canvas.PushLayerVisible(TLayerType::layShower));
        EXPECT_TRUE(canvas.PushLayerVisible(TLayerType::layEdgeOutages));
        // Pushing a third layer and popping it leaves the dashed layer on top again, but with its
        // pen set by PopLayer instead of by the push. Both routes must draw the same line.
        if (AViaPop) {
            EXPECT_TRUE(canvas.PushLayerVisible(TLayerType::layGlassPanel));
            canvas.PopLayer();
        }
        canvas.Line(PointDouble(0, 20), PointDouble(100, 20));
        canvas.PopLayer();
        canvas.PopLayer();
        canvas.CheckBalanced();
        return image;
    }

    // Declared before GlassOrder, which is initialised from it. The account gets this same object
    // in SetUp, so a change made through GlassOrder is meant to reach the canvases created later.
    std::shared_ptr<TReportSettings> Settings = std::make_shared<TReportSettings>();
    std::shared_ptr<IGlassOrderSettings> GlassOrder = Settings->GetGlassOrder();
    std::shared_ptr<IDataCache> Cache;
};

// The number of rows with ink in column AX, and the number of columns of row AY that have none.
int InkRows(const QImage& AImage, int AX) {
    int rows = 0;
    for (int y = 0; y < AImage.height(); ++y) {
        rows += IsInk(AImage, AX, y) ? 1 : 0;
    }
    return rows;
}

// The thickness of a horizontal line, in pixels. The maximum is taken because the columns in the
// gaps of a dashed line have no ink at all.
int MaxInkRows(const QImage& AImage) {
    int result = 0;
    for (int x = 0; x < AImage.width(); ++x) {
        result = std::max(result, InkRows(AImage, x));
    }
    return result;
}

// For a horizontal line this is the total width of its gaps: 0 for an unbroken line, the full
// image width when nothing was drawn.
int EmptyColumns(const QImage& AImage) {
    int result = 0;
    for (int x = 0; x < AImage.width(); ++x) {
        result += InkRows(AImage, x) == 0 ? 1 : 0;
    }
    return result;
}

TEST_F(GDIPrintCanvasTest, StartsFromTheGlassOrderPreset) {
    QImage image = WhiteImage(10, 10);
    QPainter painter(&image);
    TGDIPrintCanvas canvas(painter);
    const TLayerTypeSet visible = StandardLayerSet(TStandardLayer::slPrintCADPanel);
    for (int ord = 0; ord < cLayerTypeCount; ++ord) {
        const auto type = static_cast<TLayerType>(ord);
        EXPECT_EQ(canvas.LayerVisible(type), visible.Contains(type)) << ord;
    }
}

TEST_F(GDIPrintCanvasTest, DashedLayerGetsAGeometricPenTwoWideWithExtraThickOutageLines) {
    for (const bool extraThick : {true, false}) {
        SCOPED_TRACE(extraThick);
        // The lookups are cleared on each pass so that the setting is read afresh; a value
        // remembered from the pass with true could otherwise hide the change to false.
        ResetSessionLookups();
        GlassOrder->SetExtraThickOutageLines(extraThick);
        QImage image = WhiteImage(10, 10);
        QPainter painter(&image);
        TGDIPrintCanvas canvas(painter);
        ASSERT_TRUE(canvas.PushLayerVisible(TLayerType::layEdgeOutages));
        EXPECT_EQ(canvas.Pen().Width, extraThick ? 2 : 1);
        EXPECT_EQ(painter.pen().style(), Qt::DashLine);
        // A cosmetic pen keeps its width whatever the painter's transformation, while a geometric
        // one is scaled with it. Dashed layers get the geometric kind here, unlike on the screen
        // canvas.
        EXPECT_FALSE(painter.pen().isCosmetic());
        EXPECT_EQ(painter.pen().width(), extraThick ? 2 : 1);
        EXPECT_EQ(painter.pen().brush(), QBrush(QColor(0, 0, 0), Qt::SolidPattern));
        // A solid layer keeps the plain pen of its own width.
        ASSERT_TRUE(canvas.PushLayerVisible(TLayerType::layShower));
        // The extra thickness applies to the dashed outage layer alone: the solid shower layer
        // stays cosmetic and one wide on both passes.
        EXPECT_TRUE(painter.pen().isCosmetic());
        EXPECT_EQ(painter.pen().width(), 1);
        // Back on the dashed layer the geometric pen is made again.
        canvas.PopLayer();
        EXPECT_FALSE(painter.pen().isCosmetic());
        EXPECT_EQ(painter.pen().style(), Qt::DashLine);
        EXPECT_EQ(painter.pen().width(), extraThick ? 2 : 1);
        canvas.PopLayer();
        canvas.CheckBalanced();
    }
}

TEST_F(GDIPrintCanvasTest, DashedLineIsDrawnTwoPixelsThickWithGaps) {
    GlassOrder->SetExtraThickOutageLines(true);
    for (const bool viaPop : {false, true}) {
        SCOPED_TRACE(viaPop);
        const QImage image = DrawOutageLine(viaPop);
        EXPECT_EQ(MaxInkRows(image), 2);
        // Of the 100 columns more than 10 and fewer than 90 must be blank. An unbroken line would
        // leave none blank and a missing line all 100, so the two bounds together prove that there
        // are both dashes and gaps.
        EXPECT_GT(EmptyColumns(image), 10);
        EXPECT_LT(EmptyColumns(image), 90);
    }
    ResetSessionLookups();
    GlassOrder->SetExtraThickOutageLines(false);
    // Taken through the pop, so the width without the setting is checked on the pen that PopLayer
    // made.
    const QImage thin = DrawOutageLine(true);
    EXPECT_EQ(MaxInkRows(thin), 1);
    EXPECT_GT(EmptyColumns(thin), 10);
}

TEST_F(GDIPrintCanvasTest, WithoutReportSettingsTheLayersWidthIsKept) {
    // An account without report settings, and no account read at all.
    auto noSettings = std::make_shared<TTestDataCache<TReportSettingsAccount>>();
    noSettings->Account = std::make_shared<TReportSettingsAccount>();
    // Its Account is never set, unlike that of noSettings. In both cases the setting cannot be
    // read, and the outage pen must keep the layer's width of 1 while still being geometric.
    auto noAccount = std::make_shared<TTestDataCache<TReportSettingsAccount>>();
    for (const auto& cache : {noSettings, noAccount}) {
        ResetSessionLookups();
        SetSessionDataCache(cache);
        QImage image = WhiteImage(10, 10);
        QPainter painter(&image);
        TGDIPrintCanvas canvas(painter);
        ASSERT_TRUE(canvas.PushLayerVisible(TLayerType::layEdgeOutages));
        EXPECT_EQ(painter.pen().width(), 1);
        EXPECT_FALSE(painter.pen().isCosmetic());
        canvas.PopLayer();
    }
}

} // namespace

} // namespace vardell
