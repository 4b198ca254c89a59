#pragma once
// The schematic's style sheet: every size, spacing, colour, font and pen the designer's
// schematic is drawn and laid out with. One program-wide object holds them; its values are the
// ones its constructor sets, and no one changes them at run time.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>

#include <memory>

namespace vardell {

// A horizontal and a vertical spacing in pixels.
class TssSpacingProperties {
public:
    int Horz = 0;
    int Vert = 0;

    void Assign(const TssSpacingProperties& ASource);
};

// What a canvas paints with. The font is the program's default font at creation; brush, font
// colour and pen start as a plain window: a white solid brush, window-text (black) font and a
// black solid pen one pixel wide.
class TssCanvasProperties {
public:
    TssCanvasProperties();

    QBrush Brush;
    QFont Font;
    QPen Pen;

    // The font's colour (a font carries none of its own here).
    QColor FontColor;

    void Assign(const TssCanvasProperties& ASource);
};

// A height and a width in pixels (0 at creation) and a spacing.
class TssGeneralProperties {
public:
    virtual ~TssGeneralProperties() = default;

    int Height = 0;
    int Width = 0;
    TssSpacingProperties Spacing;

    // Copies the height, width and spacing; a descendant also copies its own values when the
    // source is of its class.
    virtual void Assign(const TssGeneralProperties& ASource);
};

class TssJunctionProperties : public TssGeneralProperties {
public:
    int ArrowHeight = 0;

    void Assign(const TssGeneralProperties& ASource) override;
};

class TssMeasureProperties : public TssGeneralProperties {
public:
    int SquareSize = 0;

    void Assign(const TssGeneralProperties& ASource) override;
};

class TssGlassPanelProperties : public TssGeneralProperties {
public:
    // The pen style of the lines that show how a door opens.
    Qt::PenStyle DoorIndicator = Qt::SolidLine;

    void Assign(const TssGeneralProperties& ASource) override;
};

// Sizes only.
class TssStyleBase {
public:
    TssGeneralProperties& Properties() noexcept { return FProperties; }
    const TssGeneralProperties& Properties() const noexcept { return FProperties; }

    void Assign(const TssStyleBase& ASource);

private:
    TssGeneralProperties FProperties;
};

// The four canvas styles of a kind of control. At creation the disabled style has a
// button-face brush and silver font and pen, the hot style a blue underlined font and a blue
// pen; the normal and focused styles are plain.
class TssStyleCanvasBase {
public:
    TssStyleCanvasBase();
    virtual ~TssStyleCanvasBase() = default;

    TssCanvasProperties StyleDisabled;
    TssCanvasProperties StyleNormal;
    TssCanvasProperties StyleFocused;
    TssCanvasProperties StyleHot;

    // Copies the four canvas styles; a descendant also copies its own parts when the source is
    // of its class.
    virtual void Assign(const TssStyleCanvasBase& ASource);
    // The four canvas styles alone, whatever the two classes are.
    void AssignCanvasStyles(const TssStyleCanvasBase& ASource);
};

// Canvas styles and sizes. A descendant makes the sizes an object of its own properties class
// and answers it typed; there is only the one object, so a reader through this class sees the
// same values.
class TssStyleCanvas : public TssStyleCanvasBase {
public:
    TssStyleCanvas();

    TssGeneralProperties& Properties() noexcept { return *FProperties; }
    const TssGeneralProperties& Properties() const noexcept { return *FProperties; }

    void Assign(const TssStyleCanvasBase& ASource) override;

protected:
    explicit TssStyleCanvas(std::unique_ptr<TssGeneralProperties> AProperties);

private:
    std::unique_ptr<TssGeneralProperties> FProperties;
};

class TssStyleGlassPanel : public TssStyleCanvas {
public:
    TssStyleGlassPanel();

    TssGlassPanelProperties& Properties() noexcept {
        return static_cast<TssGlassPanelProperties&>(TssStyleCanvas::Properties());
    }
    const TssGlassPanelProperties& Properties() const noexcept {
        return static_cast<const TssGlassPanelProperties&>(TssStyleCanvas::Properties());
    }
};

class TssStyleJunction : public TssStyleCanvas {
public:
    TssStyleJunction();

    TssJunctionProperties& Properties() noexcept {
        return static_cast<TssJunctionProperties&>(TssStyleCanvas::Properties());
    }
    const TssJunctionProperties& Properties() const noexcept {
        return static_cast<const TssJunctionProperties&>(TssStyleCanvas::Properties());
    }
};

class TssStyleMeasure : public TssStyleCanvas {
public:
    TssStyleMeasure();

    TssMeasureProperties& Properties() noexcept {
        return static_cast<TssMeasureProperties&>(TssStyleCanvas::Properties());
    }
    const TssMeasureProperties& Properties() const noexcept {
        return static_cast<const TssMeasureProperties&>(TssStyleCanvas::Properties());
    }
};

// The style sheet of the schematic. Sizes in pixels; colours as red, green, blue.
class TssBuildViewStyle {
public:
    TssBuildViewStyle();
    TssBuildViewStyle(const TssBuildViewStyle&) = delete;
    TssBuildViewStyle& operator=(const TssBuildViewStyle&) = delete;

    // The general spacing (2 by 2).
    TssGeneralProperties Properties;
    // The schematic's own canvas: its brush colour (white) is the schematic's background.
    TssCanvasProperties StyleNormal;
    // The in-line measure edit (20 x 55).
    TssStyleBase Edit;
    // A gap between panels (180 x 120), drawn grey and dotted.
    TssStyleCanvas GapPanel;
    // A glass panel (180 x 120, 15 apart) in blues; doors show a dotted indicator.
    TssStyleGlassPanel GlassPanel;
    // The joint marker above two panels (35 x 31, arrow 16), in the glass panel's colours.
    TssStyleJunction Junction;
    // A dimension (16 x 16, 3 apart, squares of 8).
    TssStyleMeasure Measure;
    // The sizes a nib, a notch, a radius and a rake take in a panel's outline.
    TssStyleBase Nib;
    TssStyleBase Notch;
    // A dimension of a run that is out of plumb or level: the measure's look with red pens.
    TssStyleCanvas Outage;
    TssStyleBase Radius;
    TssStyleBase Rake;
    // A transom's box (38 x 120, 2 above the doors).
    TssStyleBase Transom;

    void Assign(const TssBuildViewStyle& ASource);

private:
    // A wall's canvas styles, all defaults.
    TssStyleCanvas FWall;
};

// The program's style sheet: resolved from the program-wide container on first use and kept
// afterwards.
TssBuildViewStyle& BuildViewStyle();

} // namespace vardell
