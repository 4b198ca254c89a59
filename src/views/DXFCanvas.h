#pragma once
// The canvas that turns a drawing's lines, circles, arcs and elliptic arcs into the text of a DXF
// cutting file: a header holding only $MEASUREMENT, then the ENTITIES section, every entity on
// layer "0". Text, filled polygons and the drawing tools do not reach the file; which of the
// program's layers do is decided by the canvas's layer list.

#include "core/InterfacedObject.h"
#include "views/Draw2D.h"

#include <string>
#include <vector>

namespace vardell {

class TDXFCanvas : public TkwInterfacedObject, public IVirtual2DCanvas {
public:
    // The layer list starts from the preset; a preset outside its enumeration raises
    // EkwDeveloperException.
    explicit TDXFCanvas(TStandardLayer AStandardLayer);

    // Writes the header ($MEASUREMENT 0 when the measuring system uses imperial, else 1) and
    // opens the entities section.
    void Initialise();
    // Closes the entities section and ends the file.
    void Finalise();
    // Writes every line followed by CR LF to a temporary file in the target's folder and renames
    // it over AFileName. On failure the temporary file is removed, an existing file keeps its
    // content, and EkwException names the path.
    void SaveToFile(const std::string& AFileName) const;

    // The file's lines so far, two per group (the code, then the value).
    const std::vector<std::string>& Lines() const { return FExportFile; }
    // The whole text as SaveToFile writes it.
    std::string Text() const;
    // One note per entity left out because one of its numbers was not finite, and per item a view
    // left out, in drawing order.
    const std::vector<std::string>& SkippedNotes() const { return FSkippedNotes; }

    TLayerList& Layers() { return FLayers; }
    TStandardLayer StandardLayer() const { return FStandardLayer; }

    bool LayerVisible(TLayerType ALayerType) override;
    bool PushLayerVisible(TLayerType ALayerType) override;
    // Raises EkwDeveloperException when no layer is pushed.
    void PopLayer() override;
    TBrush& Brush() override { return FBrush; }
    TFont& Font() override { return FFont; }
    TPen& Pen() override { return FPen; }
    void PushBrush() override { ++FBrushDepth; }
    // Each raises EkwDeveloperException when nothing was pushed.
    void PopBrush() override;
    void PushFont() override { ++FFontDepth; }
    void PopFont() override;

    void Line(const TPointDouble& AP1, const TPointDouble& AP2) override;
    // A CIRCLE at the box's centre with half the box's width as radius.
    void Ellipse(const TPointDouble& AP1, const TPointDouble& AP2) override;
    void Arc(const TPointDouble& ARectTopLeft, const TPointDouble& ARectBottomRight,
             const TPointDouble& ARadius1End, const TPointDouble& ARadius2End) override;
    void EllipticArc(const TPointDouble& ARectTopLeft, const TPointDouble& ARectBottomRight,
                     const TPointDouble& ARadius1End, const TPointDouble& ARadius2End) override;
    void Polygon(const std::vector<TPointDouble>& /*APoints*/) override {}
    void TextOut(const std::string& /*AText*/, const TPointDouble& /*ATextCentre*/,
                 int /*AOrientation*/) override {}
    void SetWorldExtents(const TkwWorldExtents& /*AWorldExtents*/, const TRect& /*AClipRect*/) override {}
    double TextHeight(const std::string& /*AText*/) override { return 1.0; }
    double TextWidth(const std::string& /*AText*/) override { return 1.0; }
    void NoteSkipped(const std::string& ANote) override { FSkippedNotes.push_back(ANote); }

private:
    struct TGroup {
        int Code;
        double Value;
    };

    void Add(int ACode, const std::string& AValue);
    // The entity on layer "0" with its real groups; left out and noted when a value is not finite.
    void AddEntity(const std::string& AName, const std::vector<TGroup>& AGroups);
    void NoteSkippedEntity(const std::string& AName);

    std::vector<std::string> FExportFile;
    TStandardLayer FStandardLayer;
    TBrush FBrush;
    TFont FFont;
    TPen FPen;
    TLayerList FLayers;
    std::vector<std::string> FSkippedNotes;
    int FLayerDepth = 0;
    int FBrushDepth = 0;
    int FFontDepth = 0;
};

// A real as a DXF value: rounded to 15 significant digits, fixed notation with ".", trailing
// zeros and a bare "." removed ("12.5", "100", "0", "-3.25", "0.333333333333333"), whatever the
// locale. The value must be finite.
std::string DXFRealStr(double AValue);

} // namespace vardell
