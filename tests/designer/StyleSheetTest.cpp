/*
 * Holds the style sheet to a fixed set of default sizes, colours, pens and fonts, then to the way
 * its parts are copied and shared. Two tables carry the expected defaults: each row pairs its
 * numbers with a small function that picks one part out of a TssBuildViewStyle, and a loop reads
 * that part from a freshly built style. The copying tests change fields away from those defaults
 * first, so a part left out of Assign would still show its old value. Apart from the last test,
 * which reads the style sheet of the process-wide container, each test builds its own objects.
 */
#include "forms/designer/unitStyleSheet.h"

#include "cloud/SessionFixture.h"
#include "core/Container.h"
#include "forms/framework/Layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vardell {
namespace {

const QColor cWhite(255, 255, 255);
const QColor cBlack(0, 0, 0);
const QColor cSilver(192, 192, 192);
const QColor cGrey(128, 128, 128);
const QColor cBlue(0, 0, 255);
const QColor cRed(255, 0, 0);
const QColor cButtonFace(240, 240, 240);

// One row of expected sizes. Of is a plain function pointer, so the lambdas given to it cannot
// capture anything, and the reference it returns points into the style passed in, which has to
// outlive it.
struct TSizeCase {
    const char* Name;
    const TssGeneralProperties& (*Of)(const TssBuildViewStyle&);
    int Height;
    int Width;
    int Horz;
    int Vert;
};

// The four numbers follow the field order Height, Width, Horz, Vert. All are int, so a reordering
// of the fields would compile and silently shift them: Junction's 35, 31, 0, -5 means 35 high, 31
// wide and a vertical spacing of -5. The written return type matters too, because a deduced one
// would return a copy and the lambda would no longer convert to Of.
const std::vector<TSizeCase> cSizes{
    {"Properties", [](const TssBuildViewStyle& S) -> const TssGeneralProperties& { return S.Properties; }, 0,
     0, 2, 2},
    {"Edit", [](const TssBuildViewStyle& S) -> const TssGeneralProperties& { return S.Edit.Properties(); },
     20, 55, 0, 0},
    {"GapPanel",
     [](const TssBuildViewStyle& S) -> const TssGeneralProperties& { return S.GapPanel.Properties(); }, 180,
     120, 0, 0},
    {"GlassPanel",
     [](const TssBuildViewStyle& S) -> const TssGeneralProperties& { return S.GlassPanel.Properties(); }, 180,
     120, 15, 0},
    {"Junction",
     [](const TssBuildViewStyle& S) -> const TssGeneralProperties& { return S.Junction.Properties(); }, 35,
     31, 0, -5},
    {"Measure",
     [](const TssBuildViewStyle& S) -> const TssGeneralProperties& { return S.Measure.Properties(); }, 16, 16,
     3, 3},
    {"Nib", [](const TssBuildViewStyle& S) -> const TssGeneralProperties& { return S.Nib.Properties(); }, 30,
     120, 0, 0},
    {"Notch", [](const TssBuildViewStyle& S) -> const TssGeneralProperties& { return S.Notch.Properties(); },
     30, 50, 0, 0},
    {"Radius",
     [](const TssBuildViewStyle& S) -> const TssGeneralProperties& { return S.Radius.Properties(); }, 30, 30,
     0, 0},
    {"Rake", [](const TssBuildViewStyle& S) -> const TssGeneralProperties& { return S.Rake.Properties(); },
     30, 30, 0, 0},
    {"Transom",
     [](const TssBuildViewStyle& S) -> const TssGeneralProperties& { return S.Transom.Properties(); }, 38,
     120, 0, 2},
};

TEST(StyleSheetTest, SizesAndSpacingsAreTheDefaultsOfTheConstructor) {
    const TssBuildViewStyle style;
    for (const TSizeCase& c : cSizes) {
        // The row's name goes into each failure message, as the loop's expectations share the same
        // source lines for all parts.
        SCOPED_TRACE(c.Name);
        const TssGeneralProperties& properties = c.Of(style);
        EXPECT_EQ(properties.Height, c.Height);
        EXPECT_EQ(properties.Width, c.Width);
        EXPECT_EQ(properties.Spacing.Horz, c.Horz);
        EXPECT_EQ(properties.Spacing.Vert, c.Vert);
    }
    // These fields belong to single parts, so they have no column in the table and are read
    // through the part's own Properties().
    EXPECT_EQ(style.Junction.Properties().ArrowHeight, 16);
    EXPECT_EQ(style.Measure.Properties().SquareSize, 8);
    EXPECT_EQ(style.GlassPanel.Properties().DoorIndicator, Qt::DotLine);
}

// A reference to the base class has to reach the same sizes as the full type does. Comparing the
// two addresses goes further than comparing values: a derived Properties() that returned a second
// object with equal numbers would pass the first checks and fail the last.
TEST(StyleSheetTest, AStyleReadThroughItsBaseClassShowsTheSameSizes) {
    const TssBuildViewStyle style;
    const TssStyleCanvas& junction = style.Junction;
    const TssStyleCanvas& panel = style.GlassPanel;
    EXPECT_EQ(junction.Properties().Height, 35);
    EXPECT_EQ(junction.Properties().Width, 31);
    EXPECT_EQ(panel.Properties().Spacing.Horz, 15);
    EXPECT_EQ(&junction.Properties(), &style.Junction.Properties());
}

// One row of expected drawing attributes for a single state of a single part. Brush, Font and Pen
// are colours here; Font is compared with FontColor, not with the font itself.
struct TCanvasCase {
    const char* Name;
    const TssCanvasProperties& (*Of)(const TssBuildViewStyle&);
    QColor Brush;
    QColor Font;
    bool Underline;
    QColor Pen;
    Qt::PenStyle PenStyle;
};

// Fills the first two fields of a row at once, so that the name in a failure message cannot drift
// from the member being read. CANVAS(Junction, StyleHot) becomes the text "Junction.StyleHot" and
// a lambda returning S.Junction.StyleHot. The style sheet's own StyleNormal has no part in front
// of it and is therefore written out by hand.
#define CANVAS(STYLE, STATE)                                                                                 \
#STYLE "." #STATE, [](const TssBuildViewStyle& S) -> const TssCanvasProperties& { return S.STYLE.STATE; }

// After name and lambda come brush colour, font colour, underline, pen colour and pen style.
// GapPanel, GlassPanel and Junction are underlined when focused and when hot, Measure and Outage
// only when hot. GapPanel alone has dotted pens.
const std::vector<TCanvasCase> cCanvases{
    {"StyleNormal", [](const TssBuildViewStyle& S) -> const TssCanvasProperties& { return S.StyleNormal; },
     cWhite, cBlack, false, cBlack, Qt::SolidLine},
    {CANVAS(GapPanel, StyleDisabled), cButtonFace, cSilver, false, cSilver, Qt::DotLine},
    {CANVAS(GapPanel, StyleNormal), cButtonFace, cSilver, false, cSilver, Qt::DotLine},
    {CANVAS(GapPanel, StyleFocused), cButtonFace, cGrey, true, cGrey, Qt::DotLine},
    {CANVAS(GapPanel, StyleHot), cButtonFace, cGrey, true, cGrey, Qt::DotLine},
    {CANVAS(GlassPanel, StyleDisabled), cButtonFace, cSilver, false, cSilver, Qt::SolidLine},
    {CANVAS(GlassPanel, StyleNormal), QColor(229, 238, 255), QColor(81, 133, 255), false,
     QColor(81, 133, 255), Qt::SolidLine},
    {CANVAS(GlassPanel, StyleFocused), QColor(193, 215, 255), QColor(53, 114, 255), true,
     QColor(53, 114, 255), Qt::SolidLine},
    {CANVAS(GlassPanel, StyleHot), QColor(208, 224, 255), cBlue, true, cBlue, Qt::SolidLine},
    {CANVAS(Junction, StyleDisabled), cButtonFace, cSilver, false, cSilver, Qt::SolidLine},
    {CANVAS(Junction, StyleNormal), QColor(229, 238, 255), QColor(81, 133, 255), false, QColor(81, 133, 255),
     Qt::SolidLine},
    {CANVAS(Junction, StyleFocused), QColor(193, 215, 255), QColor(53, 114, 255), true, QColor(53, 114, 255),
     Qt::SolidLine},
    {CANVAS(Junction, StyleHot), QColor(208, 224, 255), cBlue, true, cBlue, Qt::SolidLine},
    {CANVAS(Measure, StyleDisabled), cButtonFace, cSilver, false, cSilver, Qt::SolidLine},
    {CANVAS(Measure, StyleNormal), cWhite, cBlack, false, cBlack, Qt::SolidLine},
    {CANVAS(Measure, StyleFocused), cWhite, cBlack, false, cBlack, Qt::SolidLine},
    {CANVAS(Measure, StyleHot), cWhite, cBlue, true, cBlue, Qt::SolidLine},
    {CANVAS(Outage, StyleDisabled), cButtonFace, cSilver, false, cSilver, Qt::SolidLine},
    {CANVAS(Outage, StyleNormal), cWhite, cBlack, false, cRed, Qt::SolidLine},
    {CANVAS(Outage, StyleFocused), cWhite, cBlack, false, cRed, Qt::SolidLine},
    {CANVAS(Outage, StyleHot), cWhite, cBlue, true, cRed, Qt::SolidLine},
};

#undef CANVAS

TEST(StyleSheetTest, CanvasStylesHaveTheirColoursPensAndFonts) {
    const TssBuildViewStyle style;
    for (const TCanvasCase& c : cCanvases) {
        SCOPED_TRACE(c.Name);
        const TssCanvasProperties& canvas = c.Of(style);
        EXPECT_EQ(canvas.Brush.color(), c.Brush);
        // A solid brush, a pen one wide and the skin's font hold for all rows, so they are checked
        // here instead of taking up columns. The font is compared with the current skin and not
        // with a literal, which lets the default font change without touching this test.
        EXPECT_EQ(canvas.Brush.style(), Qt::SolidPattern);
        EXPECT_EQ(canvas.FontColor, c.Font);
        EXPECT_EQ(canvas.Font.underline(), c.Underline);
        EXPECT_EQ(canvas.Pen.color(), c.Pen);
        EXPECT_EQ(canvas.Pen.style(), c.PenStyle);
        EXPECT_EQ(canvas.Pen.width(), 1);
        EXPECT_EQ(canvas.Font.family(), CurrentSkinController().DefaultFontFamily);
        EXPECT_EQ(canvas.Font.pointSize(), CurrentSkinController().DefaultFontPointSize);
    }
}

// Pairs each state of Measure with the same state of Outage and compares whole brushes, fonts and
// pens, so attributes that the table above leaves out are covered as well.
TEST(StyleSheetTest, TheOutageStyleDiffersFromTheMeasureStyleOnlyByItsRedPens) {
    const TssBuildViewStyle style;
    const std::vector<std::pair<const TssCanvasProperties*, const TssCanvasProperties*>> pairs{
        {&style.Measure.StyleDisabled, &style.Outage.StyleDisabled},
        {&style.Measure.StyleNormal, &style.Outage.StyleNormal},
        {&style.Measure.StyleFocused, &style.Outage.StyleFocused},
        {&style.Measure.StyleHot, &style.Outage.StyleHot}};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& [measure, outage] = pairs[i];
        EXPECT_EQ(outage->Brush, measure->Brush);
        EXPECT_EQ(outage->Font, measure->Font);
        EXPECT_EQ(outage->FontColor, measure->FontColor);
        // The expected pen starts as Measure's own and gets another colour at most, so width, line
        // style and the rest still have to match. Index 0 is the disabled pair, where both pens
        // stay silver; indexes 1 to 3 turn red.
        QPen redOnly = measure->Pen;
        if (i > 0)
            redOnly.setColor(cRed);
        EXPECT_EQ(outage->Pen, redOnly);
    }
}

// The values set here differ from the constructor's, for example 9 against a vertical spacing of
// 2, an ArrowHeight of 4 against 16 and a Transom height of 44 against 38. A freshly built copy
// could not pass by accident.
TEST(StyleSheetTest, AssignCopiesEveryPartOfASourceOfTheSameClass) {
    TssBuildViewStyle source;
    source.Properties.Spacing.Vert = 9;
    source.Junction.Properties().ArrowHeight = 4;
    source.Measure.Properties().SquareSize = 5;
    source.GlassPanel.Properties().DoorIndicator = Qt::DashLine;
    source.GlassPanel.StyleHot.Brush.setColor(cRed);
    source.Transom.Properties().Height = 44;
    source.Outage.StyleNormal.Font.setBold(true);

    TssBuildViewStyle copy;
    copy.Assign(source);
    EXPECT_EQ(copy.Properties.Spacing.Vert, 9);
    EXPECT_EQ(copy.Junction.Properties().ArrowHeight, 4);
    EXPECT_EQ(copy.Measure.Properties().SquareSize, 5);
    EXPECT_EQ(copy.GlassPanel.Properties().DoorIndicator, Qt::DashLine);
    EXPECT_EQ(copy.GlassPanel.StyleHot.Brush.color(), cRed);
    EXPECT_EQ(copy.Transom.Properties().Height, 44);
    EXPECT_TRUE(copy.Outage.StyleNormal.Font.bold());
    // The copy keeps its own objects.
    source.Transom.Properties().Height = 1;
    // With a shared object this would read 1, the value just written to the source.
    EXPECT_EQ(copy.Transom.Properties().Height, 44);
}

// Assign between different property classes carries over height, width and spacing and leaves the
// target's own fields alone. SquareSize therefore stays 6, while 7, 8 and 3 arrive from the
// junction.
TEST(StyleSheetTest, AssignCopiesOnlyThePartsTheTwoClassesShare) {
    TssJunctionProperties junction;
    junction.Height = 7;
    junction.Width = 8;
    junction.Spacing.Horz = 3;
    junction.ArrowHeight = 12;
    TssMeasureProperties measure;
    measure.SquareSize = 6;
    measure.Assign(junction);
    EXPECT_EQ(measure.Height, 7);
    EXPECT_EQ(measure.Width, 8);
    EXPECT_EQ(measure.Spacing.Horz, 3);
    EXPECT_EQ(measure.SquareSize, 6);
    // With the same class on both sides the ArrowHeight is copied too, so what is carried over
    // depends on both classes and not on the source alone.
    TssJunctionProperties other;
    other.Assign(junction);
    EXPECT_EQ(other.ArrowHeight, 12);

    // A canvas style takes the sizes of another canvas style; the canvas styles alone leave
    // them.
    const TssBuildViewStyle style;
    TssStyleCanvas canvas;
    // The order of the two calls matters to the test: the height must still be 0 after the canvas
    // styles alone, and become 35 only through the full Assign.
    canvas.AssignCanvasStyles(style.Junction);
    EXPECT_EQ(canvas.StyleNormal.Brush.color(), QColor(229, 238, 255));
    EXPECT_EQ(canvas.Properties().Height, 0);
    canvas.Assign(style.Junction);
    EXPECT_EQ(canvas.Properties().Height, 35);
    // A style without sizes gives its canvas styles only.
    TssStyleCanvas sized;
    // A height other than 0 is set first, because a reset to the default would otherwise go
    // unnoticed. The red pen below shows that the assignment did take place.
    sized.Properties().Height = 3;
    TssStyleCanvasBase plain;
    plain.StyleHot.Pen.setColor(cRed);
    sized.Assign(plain);
    EXPECT_EQ(sized.Properties().Height, 3);
    EXPECT_EQ(sized.StyleHot.Pen.color(), cRed);
}

// Addresses are compared, not values: two calls and a direct Resolve must yield one object. The
// services are installed before the first call. The width of 120 is the constructor's default from
// the size table.
TEST(StyleSheetTest, TheProgramsStyleSheetIsTheContainersOneSingleton) {
    InstallStoreServices();
    TssBuildViewStyle& first = BuildViewStyle();
    EXPECT_EQ(&first, &BuildViewStyle());
    EXPECT_EQ(&first, GlobalContainer().Resolve<TssBuildViewStyle>().get());
    EXPECT_EQ(first.GlassPanel.Properties().Width, 120);
}

} // namespace
} // namespace vardell
