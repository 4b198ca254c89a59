#pragma once
// A pixel canvas for the wire-frame tests that records every call. Text is 10 px high and
// 6 px per character.

#include "geometry/WFPixelCanvas.h"

#include <string>
#include <vector>

namespace vardell::pixeltest {

struct TLine {
    int x1, y1, x2, y2;
    bool operator==(const TLine&) const = default;
};

struct TText {
    int x, y;
    std::string text;
    TWFBrushStyle brush;
    int fontSize;
};

class TRecordingCanvas : public IWFPixelCanvas {
public:
    void Line(int x1, int y1, int x2, int y2) override {
        Lines.push_back({x1, y1, x2, y2});
        Calls.push_back("Line");
    }
    void SetPixel(int x, int y, TWFColor AColor) override {
        Pixels.push_back({x, y, AColor, 0});
        Calls.push_back("SetPixel");
    }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        Rects.push_back({x1, y1, x2, y2});
        RectPens.push_back(Pen);
        RectBrushes.push_back(Brush);
        Calls.push_back("Rectangle");
    }
    void TextOut(int x, int y, const std::string& AText) override {
        Texts.push_back({x, y, AText, Brush, FontSize});
        Calls.push_back("TextOut");
    }
    int TextHeight(const std::string&) override { return 10; }
    int TextWidth(const std::string& AText) override { return 6 * static_cast<int>(AText.size()); }
    TWFColor PenColor() const override { return Pen; }
    void SetPenColor(TWFColor AColor) override { Pen = AColor; }
    TWFBrushStyle BrushStyle() const override { return Brush; }
    void SetBrushStyle(TWFBrushStyle AStyle) override { Brush = AStyle; }
    void SetFontSize(int ASize) override { FontSize = ASize; }
    void SetFontStyle(const TWFFontStyle& AStyle) override { Style = AStyle; }

    std::vector<TLine> Lines;
    std::vector<TLine> Pixels;
    std::vector<TLine> Rects;
    // The pen colour and brush style each rectangle was drawn with.
    std::vector<TWFColor> RectPens;
    std::vector<TWFBrushStyle> RectBrushes;
    std::vector<TText> Texts;
    // The drawing calls in order: "Line", "SetPixel", "Rectangle", "TextOut".
    std::vector<std::string> Calls;
    TWFColor Pen = 0;
    TWFBrushStyle Brush = TWFBrushStyle::bsSolid;
    int FontSize = 12;
    TWFFontStyle Style{true, true, false, false};
};

} // namespace vardell::pixeltest
