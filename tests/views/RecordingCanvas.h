/*
 * Stands in for a real canvas in tests by appending each drawing call, layer query, text measure
 * and stack operation to one list in the order it happens. Layer visibility comes from a list
 * filled from a standard, and the layer on top of the stack is noted with each thing drawn. A
 * pushed layer, brush or font must be popped again, which Balanced reports, and a pop without a
 * push throws. Text sizes come from two tables that a test fills before drawing.
 */
#pragma once
// A canvas for tests that records every call with its arguments, keeps a layer list and stacks
// like a real canvas, and answers text measures from a table.

#include "core/Exceptions.h"
#include "views/Draw2D.h"

#include <map>
#include <string>
#include <vector>

namespace vardell {

// The canvas fills this with positional braces, so the order of the fields matters. Fields that do
// not concern a call keep their empty or zero values.
struct TCanvasCall {
    std::string Method;
    std::vector<TPointDouble> Points;
    std::string Text;
    int Orientation = 0;
    // The layer asked about, or the layer on top of the stack when something was drawn.
    TLayerType Layer = TLayerType::layDefault;
    // The visibility found by LayerVisible or PushLayerVisible; false for all other calls.
    bool Answer = false;
};

class TRecordingCanvas : public IVirtual2DCanvas {
public:
    explicit TRecordingCanvas(TStandardLayer AStandard = TStandardLayer::slCADPanel) {
        FLayers.InitialiseFromStandard(AStandard);
    }

    TLayerList& Layers() { return FLayers; }
    // The list grows over several drawings, as the canvas does not clear it. A reference to one of
    // its elements may become invalid with the next recorded call.
    std::vector<TCanvasCall>& Calls() { return FCalls; }
    const TLayerStack& LayerStack() const { return FLayerStack; }
    // Also true for a canvas that was never used. It finds only missing pops, since a pop too many
    // throws at once.
    bool Balanced() const { return FLayerStack.empty() && FBrushStack.empty() && FFontStack.empty(); }
    // The measures TextHeight and TextWidth answer for a text; 1 for texts not in the table.
    std::map<std::string, double> TextHeights;
    std::map<std::string, double> TextWidths;

    // The names of the calls in order.
    std::vector<std::string> Methods() const {
        std::vector<std::string> result;
        for (const TCanvasCall& call : FCalls) {
            result.push_back(call.Method);
        }
        return result;
    }

    bool LayerVisible(TLayerType ALayerType) override {
        const bool visible = IsVisible(ALayerType);
        FCalls.push_back(TCanvasCall{"LayerVisible", {}, {}, 0, ALayerType, visible});
        return visible;
    }
    bool PushLayerVisible(TLayerType ALayerType) override {
        const bool visible = IsVisible(ALayerType);
        // Recorded even when the layer is hidden, so a refused push shows up as a call with Answer
        // false and no matching PopLayer.
        FCalls.push_back(TCanvasCall{"PushLayerVisible", {}, {}, 0, ALayerType, visible});
        // Only a visible layer goes on the stack, so a caller may call PopLayer only after an
        // answer of true.
        if (visible) {
            FLayerStack.push_back(FLayers.GetItem(ALayerType));
        }
        return visible;
    }
    void PopLayer() override {
        if (FLayerStack.empty()) {
            throw EkwDeveloperException("PopLayer without a pushed layer");
        }
        // Recorded before the layer is removed, so the call carries the layer being popped and not
        // the one below it.
        FCalls.push_back(TCanvasCall{"PopLayer", {}, {}, 0, FLayerStack.back()->LayerType(), false});
        FLayerStack.pop_back();
    }
    // Brush, font and pen are handed out by reference and changes to them are not recorded; a test
    // reads the current state instead.
    TBrush& Brush() override { return FBrush; }
    TFont& Font() override { return FFont; }
    TPen& Pen() override { return FPen; }
    void PushBrush() override {
        Record("PushBrush", {});
        // Saves a copy and leaves the current brush as it is, so a drawing goes on with the same
        // settings until it changes them.
        FBrushStack.push_back(FBrush);
    }
    void PopBrush() override {
        // Checked before recording, so a failed pop leaves no call in the list.
        if (FBrushStack.empty()) {
            throw EkwDeveloperException("PopBrush without a pushed brush");
        }
        Record("PopBrush", {});
        FBrush = FBrushStack.back();
        FBrushStack.pop_back();
    }
    void PushFont() override {
        Record("PushFont", {});
        FFontStack.push_back(FFont);
    }
    void PopFont() override {
        if (FFontStack.empty()) {
            throw EkwDeveloperException("PopFont without a pushed font");
        }
        Record("PopFont", {});
        FFont = FFontStack.back();
        FFontStack.pop_back();
    }
    void Line(const TPointDouble& AP1, const TPointDouble& AP2) override { Record("Line", {AP1, AP2}); }
    void Ellipse(const TPointDouble& AP1, const TPointDouble& AP2) override { Record("Ellipse", {AP1, AP2}); }
    void Arc(const TPointDouble& ARectTopLeft, const TPointDouble& ARectBottomRight,
             const TPointDouble& ARadius1End, const TPointDouble& ARadius2End) override {
        Record("Arc", {ARectTopLeft, ARectBottomRight, ARadius1End, ARadius2End});
    }
    void EllipticArc(const TPointDouble& ARectTopLeft, const TPointDouble& ARectBottomRight,
                     const TPointDouble& ARadius1End, const TPointDouble& ARadius2End) override {
        Record("EllipticArc", {ARectTopLeft, ARectBottomRight, ARadius1End, ARadius2End});
    }
    void Polygon(const std::vector<TPointDouble>& APoints) override { Record("Polygon", APoints); }
    void TextOut(const std::string& AText, const TPointDouble& ATextCentre, int AOrientation) override {
        Record("TextOut", {ATextCentre});
        // Record has just added the call at the end of the list, so the text and orientation are
        // filled in there.
        FCalls.back().Text = AText;
        FCalls.back().Orientation = AOrientation;
    }
    void SetWorldExtents(const TkwWorldExtents& AWorldExtents, const TRect& AClipRect) override {
        // The extents are recorded as two points, their origin and their top right corner.
        Record("SetWorldExtents",
               {AWorldExtents.Origin(), PointDouble(AWorldExtents.Right, AWorldExtents.Top)});
        FClipRect = AClipRect;
    }
    double TextHeight(const std::string& AText) override {
        Record("TextHeight", {});
        FCalls.back().Text = AText;
        // Looked up with find, because operator[] would add a zero entry for an unknown text
        // instead of letting it fall back to 1.
        const auto found = TextHeights.find(AText);
        return found != TextHeights.end() ? found->second : 1.0;
    }
    double TextWidth(const std::string& AText) override {
        Record("TextWidth", {});
        FCalls.back().Text = AText;
        const auto found = TextWidths.find(AText);
        return found != TextWidths.end() ? found->second : 1.0;
    }

    void NoteSkipped(const std::string& ANote) override {
        Record("NoteSkipped", {});
        FCalls.back().Text = ANote;
    }

private:
    bool IsVisible(TLayerType ALayerType) const {
        const TLayer* layer = FLayers.GetItem(ALayerType);
        // A layer missing from the list counts as hidden.
        return layer != nullptr && layer->Visible();
    }
    void Record(const std::string& AMethod, std::vector<TPointDouble> APoints) {
        // Taken from the top of the stack at the moment of the call, or layDefault when nothing is
        // pushed.
        const TLayerType layer =
            FLayerStack.empty() ? TLayerType::layDefault : FLayerStack.back()->LayerType();
        FCalls.push_back(TCanvasCall{AMethod, std::move(APoints), {}, 0, layer, false});
    }

    TLayerList FLayers;
    TLayerStack FLayerStack;
    std::vector<TBrush> FBrushStack;
    std::vector<TFont> FFontStack;
    TBrush FBrush;
    TFont FFont;
    TPen FPen;
    TRect FClipRect;
    std::vector<TCanvasCall> FCalls;
};

} // namespace vardell
