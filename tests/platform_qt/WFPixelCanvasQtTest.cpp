// The wire-frame pixel canvas on a QPainter over a QImage: where lines, pixels, rectangles and
// texts put their ink, the pen colour, the default white solid brush, and the font's size and style
// measured on the device. No reference bitmap is stored.

#include "platform_qt/WFPixelCanvasQt.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace vardell {

namespace {

// Dots per metre of 96 and 192 dots per inch.
constexpr int c96Dpi = 3780;
// 96 / 0.0254 gives 3779.5, rounded up to 3780. This value is exactly twice that, not the nearer
// 7559, so measures on the two devices compare by a plain factor of two.
constexpr int c192Dpi = 7560;

// The ground is mid-grey so that both black ink and a white fill stand out from it. The resolution
// is set explicitly because fonts are sized from it, and the measures must not depend on the
// machine's default.
QImage GreyImage(int AWidth, int AHeight, int ADotsPerMetre = c96Dpi) {
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    image.setDotsPerMeterX(ADotsPerMetre);
    image.setDotsPerMeterY(ADotsPerMetre);
    image.fill(qRgb(128, 128, 128));
    return image;
}

// Must stay the colour GreyImage fills with: the tests take every pixel that differs from it as
// ink.
const QRgb cGrey = qRgb(128, 128, 128);

// Every pixel of the image that is not the ground must satisfy AOn, and every pixel AOn names
// must be inked in AColor.
void ExpectInkExactly(const QImage& AImage, QRgb AColor, const std::function<bool(int, int)>& AOn) {
    int wrong = 0;
    std::string first;
    for (int y = 0; y < AImage.height(); ++y) {
        for (int x = 0; x < AImage.width(); ++x) {
            const QRgb pixel = AImage.pixel(x, y);
            const bool ok = AOn(x, y) ? pixel == AColor : pixel == cGrey;
            // wrong++ runs only for a bad pixel, so it counts them all, while the comparison with
            // 0 holds just once and keeps the first position for the message.
            if (!ok && wrong++ == 0) {
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "first wrong pixel at " << first;
}

} // namespace

// Both end points of a line are inked: 5 to 30 is 26 pixels, not 25.
TEST(WFPixelCanvasQt, HorizontalAndVerticalLinesInThePenColour) {
    QImage image = GreyImage(40, 30);
    {
        // The inner block destroys the painter, which ends the painting, before the pixels are
        // read.
        QPainter painter(&image);
        TWFPixelCanvasQt canvas(painter);
        EXPECT_EQ(canvas.PenColor(), 0);
        canvas.SetPenColor(0x00FF0000); // blue, $00BBGGRR
        EXPECT_EQ(canvas.PenColor(), 0x00FF0000);
        canvas.Line(5, 10, 30, 10);
        canvas.Line(20, 2, 20, 25);
    }
    // The canvas takes blue in its high byte, 0x00FF0000, whereas a QRgb keeps it in the low one.
    // A swap of red and blue would show here.
    ExpectInkExactly(image, qRgb(0, 0, 255), [](int x, int y) {
        return (y == 10 && x >= 5 && x <= 30) || (x == 20 && y >= 2 && y <= 25);
    });
}

TEST(WFPixelCanvasQt, SlantedLineStaysOnItsSegment) {
    QImage image = GreyImage(50, 50);
    {
        QPainter painter(&image);
        TWFPixelCanvasQt canvas(painter);
        canvas.Line(3, 40, 43, 5);
    }
    // Counted because the checks in the loop would all pass on an image without ink.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == cGrey) {
                continue;
            }
            ++ink;
            // Exactly the pen's initial black: a smoothed line would leave shades between black
            // and the ground and fail here.
            EXPECT_EQ(image.pixel(x, y), qRgb(0, 0, 0));
            // Distance to the line through (3, 40) and (43, 5), within the segment's columns.
            const double distance = std::abs(35.0 * (x - 3) + 40.0 * (y - 40)) / std::hypot(35.0, 40.0);
            // The distance is 0 at both ends. At (23, 23) it is |35 * 20 - 40 * 17| / 53.15 = 20 /
            // 53.15, about 0.38, so a pixel rounded to its nearest row passes easily.
            EXPECT_LE(distance, 1.0) << x << ", " << y;
            EXPECT_GE(x, 3);
            EXPECT_LE(x, 43);
        }
    }
    EXPECT_GE(ink, 40); // one pixel per column at least
}

TEST(WFPixelCanvasQt, SetPixelInksOnePixelAndLeavesThePen) {
    QImage image = GreyImage(20, 20);
    {
        QPainter painter(&image);
        TWFPixelCanvasQt canvas(painter);
        canvas.SetPenColor(0x000000FF);
        // The colour belongs to this one call. If it went through the pen without being restored,
        // the line below would come out green.
        canvas.SetPixel(7, 11, 0x0000FF00);
        EXPECT_EQ(canvas.PenColor(), 0x000000FF);
        // The pen still draws red afterwards.
        canvas.Line(1, 1, 4, 1);
    }
    EXPECT_EQ(image.pixel(7, 11), qRgb(0, 255, 0));
    // ExpectInkExactly knows a single ink colour, so the green pixel, already checked, is put back
    // to the ground first.
    image.setPixel(7, 11, cGrey);
    ExpectInkExactly(image, qRgb(255, 0, 0), [](int x, int y) { return y == 1 && x >= 1 && x <= 4; });
}

TEST(WFPixelCanvasQt, RectangleOutlinedWithThePenAndFilledWhiteByDefault) {
    QImage image = GreyImage(40, 40);
    {
        QPainter painter(&image);
        TWFPixelCanvasQt canvas(painter);
        EXPECT_EQ(canvas.BrushStyle(), TWFBrushStyle::bsSolid);
        canvas.SetPenColor(0x000000FF); // red
        // Corners given in either order.
        canvas.Rectangle(30, 25, 10, 5);
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The right and bottom sides are exclusive, once the corners are put in order: 10 and
            // 30 ink columns 10 to 29, and 5 and 25 ink rows 5 to 24. The rectangle is 20 by 20
            // pixels with its border.
            const bool inside = x >= 10 && x <= 29 && y >= 5 && y <= 24;
            const bool border = inside && (x == 10 || x == 29 || y == 5 || y == 24);
            const QRgb expected = border ? qRgb(255, 0, 0) : inside ? qRgb(255, 255, 255) : cGrey;
            // ASSERT stops at the first wrong pixel; a shifted rectangle would otherwise report
            // hundreds of them.
            ASSERT_EQ(image.pixel(x, y), expected) << x << ", " << y;
        }
    }
}

TEST(WFPixelCanvasQt, ClearBrushOutlinesOnly) {
    QImage image = GreyImage(40, 40);
    {
        QPainter painter(&image);
        TWFPixelCanvasQt canvas(painter);
        canvas.SetBrushStyle(TWFBrushStyle::bsClear);
        EXPECT_EQ(canvas.BrushStyle(), TWFBrushStyle::bsClear);
        canvas.Rectangle(10, 5, 30, 25);
    }
    // Pixels within the border are not named, so they must still be grey. A white fill would give
    // 18 * 18 = 324 wrong pixels.
    ExpectInkExactly(image, qRgb(0, 0, 0), [](int x, int y) {
        const bool inside = x >= 10 && x <= 29 && y >= 5 && y <= 24;
        return inside && (x == 10 || x == 29 || y == 5 || y == 24);
    });
}

TEST(WFPixelCanvasQt, TextMeasuresFollowTheFontSizeInPointsOnTheDevice) {
    // Nothing is drawn on these two images. They only lend their resolution to the measuring, so
    // it does not matter that the text is larger than they are.
    QImage screen = GreyImage(10, 10, c96Dpi);
    QImage fine = GreyImage(10, 10, c192Dpi);
    QPainter screenPainter(&screen);
    QPainter finePainter(&fine);
    TWFPixelCanvasQt onScreen(screenPainter);
    TWFPixelCanvasQt onFine(finePainter);
    const std::string text = "1000";
    for (int size : {8, 12, 24}) {
        onScreen.SetFontSize(size);
        onFine.SetFontSize(size);
        const int height = onScreen.TextHeight(text);
        const int width = onScreen.TextWidth(text);
        // The font is sized in pixels for the device: size points at 96 dpi.
        QFont font("Arial");
        // A point is 1/72 inch, so the sizes 8, 12 and 24 become 11 (from 10.67), 16 and 32
        // pixels.
        font.setPixelSize(static_cast<int>(std::lround(size * 96 / 72.0)));
        const QFontMetrics metrics(font, &screen);
        EXPECT_EQ(height, metrics.height()) << size;
        EXPECT_EQ(width, metrics.horizontalAdvance(QString::fromStdString(text))) << size;
        EXPECT_EQ(onScreen.TextHeight("x"), height); // the line's height, whatever the text
        // Twice the resolution, about twice the pixels.
        EXPECT_NEAR(onFine.TextHeight(text), 2 * height, 2) << size;
        // The slack is for rounding: 8 points are 11 pixels at 96 dpi but 21 (from 21.33) at 192
        // dpi, not 22.
        EXPECT_NEAR(onFine.TextWidth(text), 2 * width, 2) << size;
    }
    onScreen.SetFontSize(8);
    const int small = onScreen.TextWidth(text);
    onScreen.SetFontSize(24);
    // Three times the points are 32 pixels against 11, a factor of 2.9, so more than double leaves
    // room for the rounding of glyph widths.
    EXPECT_GT(onScreen.TextWidth(text), 2 * small);
    EXPECT_EQ(onScreen.TextWidth(""), 0);
}

TEST(WFPixelCanvasQt, BoldTextIsWider) {
    QImage image = GreyImage(10, 10);
    QPainter painter(&image);
    TWFPixelCanvasQt canvas(painter);
    canvas.SetFontSize(14);
    const std::string text = "Wire frame 1234";
    const int plain = canvas.TextWidth(text);
    TWFFontStyle bold;
    bold.Bold = true;
    canvas.SetFontStyle(bold);
    EXPECT_GT(canvas.TextWidth(text), plain);
    // The style has to reach the painter's own font as well, since a width alone could come from a
    // separate measuring font.
    EXPECT_TRUE(painter.font().bold());
    canvas.SetFontStyle(TWFFontStyle{});
    // Exact equality: going back to the default style must leave nothing of the bold font behind.
    EXPECT_EQ(canvas.TextWidth(text), plain);
    EXPECT_FALSE(painter.font().bold());
}

TEST(WFPixelCanvasQt, TextInkLiesInItsBoxBelowAndRightOfItsCorner) {
    QImage image = GreyImage(200, 80);
    int width = 0;
    int height = 0;
    const std::string text = "1250";
    {
        QPainter painter(&image);
        TWFPixelCanvasQt canvas(painter);
        canvas.SetFontSize(12);
        // Measured with the same font settings as the drawing below, so the box is the one a
        // caller would reserve for the text.
        width = canvas.TextWidth(text);
        height = canvas.TextHeight(text);
        canvas.TextOut(40, 20, text);
    }
    int ink = 0;
    // Both minimums start beyond the last pixel, so an image without ink also fails the position
    // checks at the end.
    int minX = image.width();
    int minY = image.height();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Any shade other than the ground counts as ink, which takes in the smoothed edges of
            // glyphs.
            if (image.pixel(x, y) == cGrey) {
                continue;
            }
            ++ink;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            // The box is half-open: its last column is 39 + width and its last row 19 + height.
            EXPECT_TRUE(x >= 40 && x < 40 + width && y >= 20 && y < 20 + height) << x << ", " << y;
        }
    }
    EXPECT_GT(ink, 20);
    // The digits start near the corner and sit in the upper part of the line, above the descent.
    EXPECT_LE(minX, 40 + 3);
    EXPECT_LE(minY, 20 + height / 2);
}

TEST(WFPixelCanvasQt, UnderlinedTextInksBelowItsBaseline) {
    // These capitals have no descenders, so their lowest ink lies at the baseline and anything
    // clearly below it is the underline.
    const std::string text = "ABC";
    auto lowestInk = [&](const TWFFontStyle& AStyle, QImage& AImage) {
        QPainter painter(&AImage);
        TWFPixelCanvasQt canvas(painter);
        canvas.SetFontSize(20);
        canvas.SetFontStyle(AStyle);
        canvas.TextOut(10, 10, text);
        // Ended by hand, because the painter is still in scope while the image is read.
        painter.end();
        int lowest = -1;
        for (int y = 0; y < AImage.height(); ++y) {
            for (int x = 0; x < AImage.width(); ++x) {
                if (AImage.pixel(x, y) != cGrey) {
                    // Rows are visited from the top down, so the last assignment holds the lowest
                    // inked row; -1 remains if there is no ink.
                    lowest = y;
                }
            }
        }
        return lowest;
    };
    QImage plainImage = GreyImage(150, 80);
    QImage underlinedImage = GreyImage(150, 80);
    TWFFontStyle underline;
    underline.Underline = true;
    const int plain = lowestInk(TWFFontStyle{}, plainImage);
    const int underlined = lowestInk(underline, underlinedImage);
    // Guards the comparison below: with no plain text drawn, plain would be -1 and any underlined
    // ink would pass.
    ASSERT_GT(plain, 10);
    EXPECT_GT(underlined, plain);
}

} // namespace vardell
