#pragma once
// Checks of a picture painted offscreen on a QImage through the screen canvas against the same
// drawing recorded on the recording canvas: the recorded lines, circles and texts are mapped to
// device pixels with the screen canvas's own mapping, then every inked pixel must lie on one of
// them and each of them must be inked. No reference bitmap is stored.

#include "platform_qt/GDICanvas.h"

#include "views/RecordingCanvas.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vardell {

// How far ink may lie from the line or circle it belongs to, in pixels.
inline constexpr double cInkTolerance = 1.0;
// How far from a point of a line or circle the next ink may lie for the point to count as drawn:
// the rasterised pixels of a slanted line step, so a point between two of them may be a pixel's
// diagonal from both.
inline constexpr double cCoverageTolerance = 1.5;

struct TScreenLine {
    double X1, Y1, X2, Y2;
    TLayerType Layer;
};

struct TScreenCircle {
    double CentreX, CentreY, Radius;
};

// A text's box on the device, inclusive.
struct TScreenBox {
    int Left, Top, Right, Bottom;
    std::string Text;
    bool Contains(int AX, int AY) const { return AX >= Left && AX <= Right && AY >= Top && AY <= Bottom; }
};

struct TScreenPicture {
    QImage Image;
    double Scale = 0;
    TIPoint Origin;
    std::vector<TScreenLine> Lines;
    std::vector<TScreenCircle> Circles;
    std::vector<TScreenBox> Texts;
};

inline double DistanceToSegment(double APx, double APy, const TScreenLine& ALine) {
    const double dx = ALine.X2 - ALine.X1;
    const double dy = ALine.Y2 - ALine.Y1;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0;
    if (lengthSquared > 0) {
        t = std::clamp(((APx - ALine.X1) * dx + (APy - ALine.Y1) * dy) / lengthSquared, 0.0, 1.0);
    }
    return std::hypot(APx - (ALine.X1 + t * dx), APy - (ALine.Y1 + t * dy));
}

inline double DistanceToCircle(double APx, double APy, const TScreenCircle& ACircle) {
    return std::abs(std::hypot(APx - ACircle.CentreX, APy - ACircle.CentreY) - ACircle.Radius);
}

inline bool IsInk(const QImage& AImage, int AX, int AY) {
    return AImage.pixel(AX, AY) != qRgb(255, 255, 255);
}

// Whether some ink lies within the coverage tolerance of the point.
inline bool InkNear(const QImage& AImage, double AX, double AY) {
    const double reach = cCoverageTolerance;
    for (int y = static_cast<int>(std::floor(AY - reach)); y <= static_cast<int>(std::ceil(AY + reach));
         ++y) {
        for (int x = static_cast<int>(std::floor(AX - reach)); x <= static_cast<int>(std::ceil(AX + reach));
             ++x) {
            if (x >= 0 && y >= 0 && x < AImage.width() && y < AImage.height() && IsInk(AImage, x, y) &&
                std::hypot(x - AX, y - AY) <= reach + 1e-9) {
                return true;
            }
        }
    }
    return false;
}

inline bool OnLine(int AX, int AY, const TScreenLine& ALine) {
    return DistanceToSegment(AX, AY, ALine) <= cInkTolerance;
}

inline bool OnCircle(int AX, int AY, const TScreenCircle& ACircle) {
    return DistanceToCircle(AX, AY, ACircle) <= cInkTolerance;
}

// Whether the pixel belongs to something the picture holds.
inline bool Explained(const TScreenPicture& APicture, int AX, int AY) {
    return std::any_of(APicture.Lines.begin(), APicture.Lines.end(),
                       [&](const TScreenLine& ALine) { return OnLine(AX, AY, ALine); }) ||
           std::any_of(APicture.Circles.begin(), APicture.Circles.end(),
                       [&](const TScreenCircle& ACircle) { return OnCircle(AX, AY, ACircle); }) ||
           std::any_of(APicture.Texts.begin(), APicture.Texts.end(),
                       [&](const TScreenBox& ABox) { return ABox.Contains(AX, AY); });
}

// Adds the recorded lines, circles and texts to the picture in device pixels, mapped with the
// screen canvas's mapping. A text's box is the canvas's own measure of it on its layer, in whole
// world units, so at least the text's pixels; texts are expected upright.
inline void AddRecordedCalls(TScreenPicture& APicture, const std::vector<TCanvasCall>& ACalls,
                             TGDICanvas& ACanvas) {
    auto map = [&](const TPointDouble& APoint) {
        TIPoint screen;
        ACanvas.WorldToScreen(APoint, screen);
        return screen;
    };
    for (const TCanvasCall& call : ACalls) {
        if (call.Method == "Line") {
            const TIPoint p1 = map(call.Points[0]);
            const TIPoint p2 = map(call.Points[1]);
            APicture.Lines.push_back(TScreenLine{static_cast<double>(p1.X), static_cast<double>(p1.Y),
                                                 static_cast<double>(p2.X), static_cast<double>(p2.Y),
                                                 call.Layer});
        } else if (call.Method == "Ellipse") {
            const TIPoint p1 = map(call.Points[0]);
            const TIPoint p2 = map(call.Points[1]);
            APicture.Circles.push_back(TScreenCircle{(p1.X + p2.X) / 2.0, (p1.Y + p2.Y) / 2.0,
                                                     (std::abs(p2.X - p1.X) + std::abs(p2.Y - p1.Y)) / 4.0});
        } else if (call.Method == "TextOut") {
            EXPECT_EQ(call.Orientation, 0);
            const TIPoint centre = map(call.Points[0]);
            EXPECT_TRUE(ACanvas.PushLayerVisible(call.Layer));
            const int width = static_cast<int>(std::ceil(ACanvas.TextWidth(call.Text) * ACanvas.Scale()));
            const int height = static_cast<int>(std::ceil(ACanvas.TextHeight(call.Text) * ACanvas.Scale()));
            ACanvas.PopLayer();
            APicture.Texts.push_back(TScreenBox{centre.X - width / 2 - 1, centre.Y - height / 2 - 1,
                                                centre.X + width / 2 + 1, centre.Y + height / 2 + 1,
                                                call.Text});
        }
    }
}

// The inked pixels of an image, those of them AExplained(x, y) does not explain and the first of
// those as "(x, y)".
struct TInkCount {
    int Ink = 0;
    int Unexplained = 0;
    std::string FirstUnexplained;
};

template <class TExplained>
TInkCount CountInk(const QImage& AImage, TExplained&& AExplained) {
    TInkCount result;
    for (int y = 0; y < AImage.height(); ++y) {
        for (int x = 0; x < AImage.width(); ++x) {
            if (!IsInk(AImage, x, y)) {
                continue;
            }
            ++result.Ink;
            if (!AExplained(x, y) && result.Unexplained++ == 0) {
                result.FirstUnexplained = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return result;
}

// Expects ink in the picture and every inked pixel on something it holds.
inline void ExpectNoInkOffThePicture(const TScreenPicture& APicture) {
    const TInkCount count =
        CountInk(APicture.Image, [&](int AX, int AY) { return Explained(APicture, AX, AY); });
    EXPECT_GT(count.Ink, 0);
    EXPECT_EQ(count.Unexplained, 0) << "ink off the picture, the first at " << count.FirstUnexplained;
}

// Expects a solid line inked all along: ink near each of 41 points spread evenly over it.
inline void ExpectSolidLineInked(const QImage& AImage, const TScreenLine& ALine) {
    const int samples = 40;
    int inked = 0;
    for (int sample = 0; sample <= samples; ++sample) {
        const double t = static_cast<double>(sample) / samples;
        inked += InkNear(AImage, ALine.X1 + t * (ALine.X2 - ALine.X1), ALine.Y1 + t * (ALine.Y2 - ALine.Y1))
                     ? 1
                     : 0;
    }
    EXPECT_EQ(inked, samples + 1) << "a solid line from (" << ALine.X1 << ", " << ALine.Y1 << ") to ("
                                  << ALine.X2 << ", " << ALine.Y2 << ")";
}

// Expects a circle inked all round: ink near each of its eight points 45 degrees apart.
inline void ExpectCircleInked(const QImage& AImage, const TScreenCircle& ACircle) {
    for (int step = 0; step < 8; ++step) {
        const double angle = static_cast<double>(step * cPi / 4);
        EXPECT_TRUE(InkNear(AImage, ACircle.CentreX + ACircle.Radius * std::cos(angle),
                            ACircle.CentreY + ACircle.Radius * std::sin(angle)))
            << "circle at (" << ACircle.CentreX << ", " << ACircle.CentreY << ") angle " << step * 45;
    }
}

// The inked pixels of the image inside the box; pixels outside the image count as blank.
inline int InkedPixels(const QImage& AImage, const TScreenBox& ABox) {
    int inked = 0;
    for (int y = ABox.Top; y <= ABox.Bottom; ++y) {
        for (int x = ABox.Left; x <= ABox.Right; ++x) {
            inked +=
                x >= 0 && y >= 0 && x < AImage.width() && y < AImage.height() && IsInk(AImage, x, y) ? 1 : 0;
        }
    }
    return inked;
}

} // namespace vardell
