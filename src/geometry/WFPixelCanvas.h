#pragma once
// The small pixel canvas the wire-frame plotter draws on: integer device pixels, row 0 at the top.
// The platform implements it on its painting device; tests record its calls.

#include <cstdint>
#include <string>

namespace vardell {

// $00BBGGRR, red in the lowest byte.
using TWFColor = std::int32_t;

enum class TWFBrushStyle : int { bsSolid, bsClear };

struct TWFFontStyle {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    bool operator==(const TWFFontStyle&) const = default;
};

class IWFPixelCanvas {
public:
    virtual ~IWFPixelCanvas() = default;

    // A line from (x1, y1) to (x2, y2) in the pen colour.
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    virtual void SetPixel(int x, int y, TWFColor AColor) = 0;
    // A rectangle from corner (x1, y1) to corner (x2, y2), outlined with the pen, filled with the brush.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    // Text with its top-left corner at (x, y), in the current font.
    virtual void TextOut(int x, int y, const std::string& AText) = 0;
    virtual int TextHeight(const std::string& AText) = 0;
    virtual int TextWidth(const std::string& AText) = 0;

    virtual TWFColor PenColor() const = 0;
    virtual void SetPenColor(TWFColor AColor) = 0;
    virtual TWFBrushStyle BrushStyle() const = 0;
    virtual void SetBrushStyle(TWFBrushStyle AStyle) = 0;
    virtual void SetFontSize(int ASize) = 0;
    virtual void SetFontStyle(const TWFFontStyle& AStyle) = 0;
};

} // namespace vardell
