/*
 * Builds the schematic's default look and copies it from one style object to another. Constructors
 * lay down plain defaults, which the TssBuildViewStyle constructor then overrides kind by kind,
 * some kinds starting from another's finished colours. Copying goes through virtual Assign methods
 * that take over the common values and add a class's own only when the source has them.
 * BuildViewStyle hands out the one shared sheet.
 */
#include "forms/designer/unitStyleSheet.h"

#include "core/Container.h"
#include "forms/framework/Layout.h"

namespace vardell {

namespace {

const QColor clWhite(255, 255, 255);
const QColor clBlack(0, 0, 0);
const QColor clBlue(0, 0, 255);
const QColor clRed(255, 0, 0);
const QColor clSilver(192, 192, 192);
const QColor clGrey(128, 128, 128);
// The system's button face, as the program's look draws it.
const QColor clButtonFace(240, 240, 240);

// The skin's font is read when a style is created; a later change to the skin does not reach
// styles already made.
QFont DefaultFont() {
    const TSkinController& skin = CurrentSkinController();
    return QFont(skin.DefaultFontFamily, skin.DefaultFontPointSize);
}

// Changes colours only: the brush's pattern and the pen's width and line style stay, so a dotted
// pen may be set before or after this call.
void SetColours(TssCanvasProperties& AStyle, const QColor& ABrush, const QColor& AFontAndPen) {
    AStyle.Brush.setColor(ABrush);
    AStyle.FontColor = AFontAndPen;
    AStyle.Pen.setColor(AFontAndPen);
}

} // namespace

void TssSpacingProperties::Assign(const TssSpacingProperties& ASource) {
    Horz = ASource.Horz;
    Vert = ASource.Vert;
}

TssCanvasProperties::TssCanvasProperties()
    : Brush(clWhite, Qt::SolidPattern)
    , Font(DefaultFont())
    , Pen(clBlack, 1, Qt::SolidLine)
    , FontColor(clBlack) {}

void TssCanvasProperties::Assign(const TssCanvasProperties& ASource) {
    Brush = ASource.Brush;
    Font = ASource.Font;
    Pen = ASource.Pen;
    FontColor = ASource.FontColor;
}

void TssGeneralProperties::Assign(const TssGeneralProperties& ASource) {
    Height = ASource.Height;
    Width = ASource.Width;
    Spacing.Assign(ASource.Spacing);
}

// A source of another class still gives its height, width and spacing, while ArrowHeight keeps its
// present value. The measure and glass panel versions treat their own field the same way.
void TssJunctionProperties::Assign(const TssGeneralProperties& ASource) {
    TssGeneralProperties::Assign(ASource);
    if (const auto* source = dynamic_cast<const TssJunctionProperties*>(&ASource))
        ArrowHeight = source->ArrowHeight;
}

void TssMeasureProperties::Assign(const TssGeneralProperties& ASource) {
    TssGeneralProperties::Assign(ASource);
    if (const auto* source = dynamic_cast<const TssMeasureProperties*>(&ASource))
        SquareSize = source->SquareSize;
}

void TssGlassPanelProperties::Assign(const TssGeneralProperties& ASource) {
    TssGeneralProperties::Assign(ASource);
    if (const auto* source = dynamic_cast<const TssGlassPanelProperties*>(&ASource))
        DoorIndicator = source->DoorIndicator;
}

void TssStyleBase::Assign(const TssStyleBase& ASource) {
    FProperties.Assign(ASource.FProperties);
}

// The hot style keeps the white brush, so a kind that wants a hover fill has to set it.
TssStyleCanvasBase::TssStyleCanvasBase() {
    SetColours(StyleDisabled, clButtonFace, clSilver);
    StyleHot.FontColor = clBlue;
    StyleHot.Font.setUnderline(true);
    StyleHot.Pen.setColor(clBlue);
}

void TssStyleCanvasBase::Assign(const TssStyleCanvasBase& ASource) {
    AssignCanvasStyles(ASource);
}

// Not virtual and blind to sizes, so one kind can borrow another's look without taking over its
// height and width.
void TssStyleCanvasBase::AssignCanvasStyles(const TssStyleCanvasBase& ASource) {
    StyleDisabled.Assign(ASource.StyleDisabled);
    StyleNormal.Assign(ASource.StyleNormal);
    StyleFocused.Assign(ASource.StyleFocused);
    StyleHot.Assign(ASource.StyleHot);
}

TssStyleCanvas::TssStyleCanvas()
    : TssStyleCanvas(std::make_unique<TssGeneralProperties>()) {}

// Takes ownership. The object must not be null, as Properties() dereferences it untested.
TssStyleCanvas::TssStyleCanvas(std::unique_ptr<TssGeneralProperties> AProperties)
    : FProperties(std::move(AProperties)) {}

void TssStyleCanvas::Assign(const TssStyleCanvasBase& ASource) {
    TssStyleCanvasBase::Assign(ASource);
    // The sizes are copied into the existing object, not replaced, so its class stays what the
    // constructor made it and references to it stay valid.
    if (const auto* source = dynamic_cast<const TssStyleCanvas*>(&ASource))
        FProperties->Assign(*source->FProperties);
}

// The typed Properties() uses an unchecked static_cast, so each descendant has to pass an object
// of exactly the class it casts to.
TssStyleGlassPanel::TssStyleGlassPanel()
    : TssStyleCanvas(std::make_unique<TssGlassPanelProperties>()) {}

TssStyleJunction::TssStyleJunction()
    : TssStyleCanvas(std::make_unique<TssJunctionProperties>()) {}

TssStyleMeasure::TssStyleMeasure()
    : TssStyleCanvas(std::make_unique<TssMeasureProperties>()) {}

TssBuildViewStyle::TssBuildViewStyle() {
    Properties.Spacing.Horz = 2;
    Properties.Spacing.Vert = 2;

    Edit.Properties().Height = 20;
    Edit.Properties().Width = 55;

    GapPanel.Properties().Height = 180;
    GapPanel.Properties().Width = 120;
    GapPanel.StyleDisabled.Pen.setStyle(Qt::DotLine);
    SetColours(GapPanel.StyleNormal, clButtonFace, clSilver);
    GapPanel.StyleNormal.Pen.setStyle(Qt::DotLine);
    SetColours(GapPanel.StyleFocused, clButtonFace, clGrey);
    // Needed for the focused style only; the hot style is already underlined by the base
    // constructor.
    GapPanel.StyleFocused.Font.setUnderline(true);
    GapPanel.StyleFocused.Pen.setStyle(Qt::DotLine);
    SetColours(GapPanel.StyleHot, clButtonFace, clGrey);
    GapPanel.StyleHot.Pen.setStyle(Qt::DotLine);

    GlassPanel.Properties().Height = 180;
    GlassPanel.Properties().Width = 120;
    GlassPanel.Properties().Spacing.Horz = 15;
    GlassPanel.Properties().Spacing.Vert = 0;
    GlassPanel.Properties().DoorIndicator = Qt::DotLine;
    SetColours(GlassPanel.StyleNormal, QColor(229, 238, 255), QColor(81, 133, 255));
    SetColours(GlassPanel.StyleFocused, QColor(193, 215, 255), QColor(53, 114, 255));
    GlassPanel.StyleFocused.Font.setUnderline(true);
    // Only the fill changes; the blue underlined font and blue pen come from the base constructor.
    GlassPanel.StyleHot.Brush.setColor(QColor(208, 224, 255));

    // Copies values, so it must come after the glass panel's colours are set; later changes to
    // them would not reach the junction.
    Junction.AssignCanvasStyles(GlassPanel);
    Junction.Properties().Height = 35;
    Junction.Properties().Width = 31;
    Junction.Properties().Spacing.Horz = 0;
    Junction.Properties().Spacing.Vert = -5;
    Junction.Properties().ArrowHeight = 16;

    Measure.Properties().Height = 16;
    Measure.Properties().Width = 16;
    Measure.Properties().Spacing.Horz = 3;
    Measure.Properties().Spacing.Vert = 3;
    Measure.Properties().SquareSize = 8;

    // Only the looks are copied; the height and width stay 0, and the dimensions take their sizes
    // from Measure. The pens turn red while the font colours stay, black for normal and blue for
    // hot. The disabled style keeps its silver pen.
    Outage.AssignCanvasStyles(Measure);
    for (TssCanvasProperties* style : {&Outage.StyleNormal, &Outage.StyleFocused, &Outage.StyleHot})
        style->Pen.setColor(clRed);

    Nib.Properties().Height = 30;
    Nib.Properties().Width = 120;
    Notch.Properties().Height = 30;
    Notch.Properties().Width = 50;
    Radius.Properties().Height = 30;
    Radius.Properties().Width = 30;
    Rake.Properties().Height = 30;
    Rake.Properties().Width = 30;

    Transom.Properties().Height = 38;
    Transom.Properties().Width = 120;
    Transom.Properties().Spacing.Horz = 0;
    Transom.Properties().Spacing.Vert = 2;
}

// Copying is written out member by member, so a member added to the class must be added here too,
// or it silently keeps its old value.
void TssBuildViewStyle::Assign(const TssBuildViewStyle& ASource) {
    Properties.Assign(ASource.Properties);
    StyleNormal.Assign(ASource.StyleNormal);
    Edit.Assign(ASource.Edit);
    GapPanel.Assign(ASource.GapPanel);
    GlassPanel.Assign(ASource.GlassPanel);
    Junction.Assign(ASource.Junction);
    Measure.Assign(ASource.Measure);
    Nib.Assign(ASource.Nib);
    Notch.Assign(ASource.Notch);
    Outage.Assign(ASource.Outage);
    Radius.Assign(ASource.Radius);
    Rake.Assign(ASource.Rake);
    Transom.Assign(ASource.Transom);
    FWall.Assign(ASource.FWall);
}

TssBuildViewStyle& BuildViewStyle() {
    // The static pointer keeps a share in the sheet, so the returned reference stays valid between
    // calls. The container must be able to supply the sheet before the first call, as the result
    // is dereferenced untested.
    static const std::shared_ptr<TssBuildViewStyle> held = GlobalContainer().Resolve<TssBuildViewStyle>();
    return *held;
}

} // namespace vardell
