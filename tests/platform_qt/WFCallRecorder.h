/*
 * Captures drawing as a list of plain records while it still takes effect on a real canvas, so the
 * same drawing can be examined or made again elsewhere. Each drawing or state-setting call is
 * appended to the list and then passed to the inner canvas, while questions about text size, pen
 * and brush go straight through unrecorded. Replay walks the list and turns each record back into
 * the call it came from. Order matters, since colour, brush and font records affect the drawing
 * calls after them.
 */
#pragma once
// A wire-frame pixel canvas that records every drawing call and forwards it to another canvas,
// which also answers the text measures; and the replay of recorded calls onto a canvas.

#include "geometry/WFPixelCanvas.h"

#include <string>
#include <vector>

namespace vardell {

enum class TWFCallKind { Line, Pixel, Rectangle, Text, PenColor, BrushStyle, FontSize, FontStyle };

// One record serves all kinds, and Kind tells which fields count; the others keep their defaults.
// A pixel uses X1, Y1 and Color, for instance, and a pen change Color alone.
struct TWFCall {
    TWFCallKind Kind = TWFCallKind::Line;
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    TWFColor Color = 0;
    TWFBrushStyle Brush = TWFBrushStyle::bsSolid;
    TWFFontStyle Style;
    int Size = 0;
    std::string Text;
    // A text's measures on the inner canvas when it was written.
    int TextWidth = 0, TextHeight = 0;

    static TWFCall At(TWFCallKind AKind, int AX1 = 0, int AY1 = 0, int AX2 = 0, int AY2 = 0) {
        TWFCall call;
        call.Kind = AKind;
        call.X1 = AX1;
        call.Y1 = AY1;
        call.X2 = AX2;
        call.Y2 = AY2;
        return call;
    }
};

class TWFCallRecorder : public IWFPixelCanvas {
public:
    // Keeps a reference and does not own the canvas, so AInner must outlive the recorder.
    explicit TWFCallRecorder(IWFPixelCanvas& AInner)
        : FInner(AInner) {}

    // Grows with each recorded call and is never emptied here; a caller wanting one stretch of
    // drawing clears it first.
    std::vector<TWFCall> Calls;

    void Line(int x1, int y1, int x2, int y2) override {
        Calls.push_back(TWFCall::At(TWFCallKind::Line, x1, y1, x2, y2));
        FInner.Line(x1, y1, x2, y2);
    }
    void SetPixel(int x, int y, TWFColor AColor) override {
        TWFCall call = TWFCall::At(TWFCallKind::Pixel, x, y);
        call.Color = AColor;
        Calls.push_back(call);
        FInner.SetPixel(x, y, AColor);
    }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        Calls.push_back(TWFCall::At(TWFCallKind::Rectangle, x1, y1, x2, y2));
        FInner.Rectangle(x1, y1, x2, y2);
    }
    void TextOut(int x, int y, const std::string& AText) override {
        TWFCall call = TWFCall::At(TWFCallKind::Text, x, y);
        call.Text = AText;
        // Measured on the inner canvas before the text is drawn, under the font size and style
        // already forwarded to it, so a later font change does not alter the record.
        call.TextWidth = FInner.TextWidth(AText);
        call.TextHeight = FInner.TextHeight(AText);
        Calls.push_back(call);
        FInner.TextOut(x, y, AText);
    }
    int TextHeight(const std::string& AText) override { return FInner.TextHeight(AText); }
    int TextWidth(const std::string& AText) override { return FInner.TextWidth(AText); }
    // Answered by the inner canvas, which holds the state; the recorder keeps no copy of it.
    TWFColor PenColor() const override { return FInner.PenColor(); }
    void SetPenColor(TWFColor AColor) override {
        TWFCall call = TWFCall::At(TWFCallKind::PenColor);
        call.Color = AColor;
        Calls.push_back(call);
        FInner.SetPenColor(AColor);
    }
    TWFBrushStyle BrushStyle() const override { return FInner.BrushStyle(); }
    void SetBrushStyle(TWFBrushStyle AStyle) override {
        TWFCall call = TWFCall::At(TWFCallKind::BrushStyle);
        call.Brush = AStyle;
        Calls.push_back(call);
        FInner.SetBrushStyle(AStyle);
    }
    void SetFontSize(int ASize) override {
        TWFCall call = TWFCall::At(TWFCallKind::FontSize);
        call.Size = ASize;
        Calls.push_back(call);
        FInner.SetFontSize(ASize);
    }
    void SetFontStyle(const TWFFontStyle& AStyle) override {
        TWFCall call = TWFCall::At(TWFCallKind::FontStyle);
        call.Style = AStyle;
        Calls.push_back(call);
        FInner.SetFontStyle(AStyle);
    }

private:
    IWFPixelCanvas& FInner;
};

// Makes the recorded calls again on ACanvas, in order.
inline void ReplayWFCalls(const std::vector<TWFCall>& ACalls, IWFPixelCanvas& ACanvas) {
    // Only recorded state is set: a pen colour chosen before recording began is not in the list,
    // so ACanvas draws with its own until a record changes it. ACanvas must not be the recorder
    // that owns ACalls, as its appends would grow the vector during this loop.
    for (const TWFCall& call : ACalls) {
        // There is no default branch, so a new kind needs its own case here or its calls are
        // silently skipped.
        switch (call.Kind) {
        case TWFCallKind::Line:
            ACanvas.Line(call.X1, call.Y1, call.X2, call.Y2);
            break;
        case TWFCallKind::Pixel:
            ACanvas.SetPixel(call.X1, call.Y1, call.Color);
            break;
        case TWFCallKind::Rectangle:
            ACanvas.Rectangle(call.X1, call.Y1, call.X2, call.Y2);
            break;
        case TWFCallKind::Text:
            // The recorded measures are not used; ACanvas lays the text out with its own font.
            ACanvas.TextOut(call.X1, call.Y1, call.Text);
            break;
        case TWFCallKind::PenColor:
            ACanvas.SetPenColor(call.Color);
            break;
        case TWFCallKind::BrushStyle:
            ACanvas.SetBrushStyle(call.Brush);
            break;
        case TWFCallKind::FontSize:
            ACanvas.SetFontSize(call.Size);
            break;
        case TWFCallKind::FontStyle:
            ACanvas.SetFontStyle(call.Style);
            break;
        }
    }
}

} // namespace vardell
