/*
 * Tests the cutout shapes: their kinds and insets, template names, legends, heights, XML forms and
 * the corrections of hole offsets at panel junctions. Two tables, one of kinds and one of insets,
 * name the dimensions each class stores; helpers turn a row into XML with the values 10, 11, 12
 * and so on, and many tests read that XML and compare results worked out from those numbers. The
 * order of the dimensions in the tables therefore decides the expected legends and heights. Tests
 * on older documents check how retired kinds and parameter names become current ones. The
 * correction tests use a shower with two joined panels and a cutout whose owning part is set by
 * the test.
 */
#include "business/CutoutShape.h"

#include "DesignFixture.h"
#include "PanelFixture.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "core/Exceptions.h"
#include "core/MeasuringSystemTest.h"
#include "core/Xml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vardell {

namespace {

// The diameter sign of the legend texts as UTF-8 bytes. It is a separate constant added with +
// because a hex escape takes in every hex digit after it: written in one literal, a following 1
// would become part of the escape.
const std::string cDia = "\xC3\x98";

// Sets both measuring systems to the same length, at 25.4 mm to the inch: 100 mm also stores about
// 3.937 in. Tests that must tell the two systems apart call Assign with unrelated numbers instead.
void SetMm(TZRValue& AValue, double AMetric) {
    AValue.Assign(AMetric / 25.4, AMetric);
}

// The written form as one string, used both for searching single attributes and for comparing
// whole cutouts.
std::string CutoutXml(const TCutoutBase& ACutout) {
    return XmlOf(ACutout, "Cutout");
}

// What the tests need to know of one kind: its class, whether it cuts into the edge of the glass,
// and the names of its dimensions.
struct TKindCase {
    TCutoutType Kind;
    const char* ClassName;
    bool IsEdge;
    // Every dimension the kind stores, as its element name.
    std::vector<std::string> Dimensions;
};

// The table of all kinds that have a class. The order of the rows matters, since the test of the
// stored forms expects its texts in the same order, and so does the order within a row, since the
// dimensions get their values 10, 11, 12 by position. The static is built on the first call and
// shared afterwards.
const std::vector<TKindCase>& KindCases() {
    static const std::vector<TKindCase> cases = {
        {TCutoutType::ctHoleSingle, "TCPHoleSingle", false, {"HoleDiameter", "HoleOffsetInwards"}},
        {TCutoutType::ctHoleDouble,
         "TCPHoleDouble",
         false,
         {"HoleDiameter", "HoleOffsetInwards", "Hole2OffsetInwards", "Hole2OffsetAlong"}},
        {TCutoutType::ctHoleTriple,
         "TCPHoleTriple",
         false,
         {"HoleDiameter", "HoleOffsetInwards", "Hole2OffsetInwards", "Hole2OffsetAlong", "Hole3OffsetInwards",
          "Hole3OffsetAlong"}},
        {TCutoutType::ctMouseEars,
         "TCPMouseEars",
         true,
         {"HoleDiameter", "HoleOffsetInwards", "HoleOffsetAlong", "NotchInwards", "NotchAlong"}},
        {TCutoutType::ctRound, "TCPNotchRound", true, {"HoleDiameter", "HoleOffsetInwards"}},
        {TCutoutType::ctRectangle, "TCPRectangle", true, {"NotchInwards", "NotchAlong"}},
        {TCutoutType::ctRoundedRectangle,
         "TCPRoundedRectangle",
         true,
         {"CornerRadius", "NotchInwards", "NotchAlong"}},
        {TCutoutType::ctRoundedRectangleSingleHole,
         "TCPNotchRectRoundedSingleHole",
         true,
         {"HoleDiameter", "HoleOffsetInwards", "HoleOffsetAlong", "CornerRadius", "NotchInwards",
          "NotchAlong"}},
        {TCutoutType::ctRoundedRectangleDoubleHole,
         "TCPNotchRectRoundedDoubleHole",
         true,
         {"CornerRadius", "HoleDiameter", "Hole1OffsetInwards", "Hole1OffsetAlong", "Hole2OffsetInwards",
          "Hole2OffsetAlong", "NotchInwards", "NotchAlong"}},
        {TCutoutType::ctUNotch, "TCPUNotch", true, {"HoleOffsetInwards", "HoleDiameter", "NotchAlong"}},
        {TCutoutType::ctHoleCountersunk,
         "TCPHoleCounterSunk",
         false,
         {"HoleDiameter", "HoleOffsetInwards", "HeadDiameter"}},
        {TCutoutType::ctHoleQuadruple,
         "TCPHoleQuadruple",
         false,
         {"HoleDiameter", "HoleOffsetInwards", "Hole2OffsetInwards", "Hole2OffsetAlong"}},
        {TCutoutType::ctNotchRectRoundedSingleKeyHole,
         "TCPNotchRectRoundedSingleKeyHole",
         true,
         {"HoleDiameter", "HoleOffsetInwards", "HoleOffsetAlong", "CornerRadius", "NotchInwards",
          "NotchAlong", "NotchKeyWidth"}},
        {TCutoutType::ctHoleDoubleCountersunk,
         "TCPDoubleHoleCounterSunk",
         false,
         {"HoleDiameter", "HoleOffsetInwards", "Hole2OffsetInwards", "Hole2OffsetAlong", "HeadDiameter"}},
        {TCutoutType::ctMouseEarsAlt,
         "TCPMouseEarsAlt",
         true,
         {"HoleDiameter", "HoleOffsetInwards", "HoleOffsetAlong", "NotchInwards", "NotchAlong",
          "Hole2OffsetInwards"}},
        {TCutoutType::ctKeyHole, "TCPKeyHole", true, {"HoleDiameter", "HoleOffsetInwards", "NotchWidth"}},
        {TCutoutType::ctDoubleKeyHole,
         "TCPDoubleKeyHole",
         true,
         {"HoleDiameter", "HoleOffsetInwards", "NotchWidth", "KeyHoleOffset"}},
    };
    return cases;
}

// These two kinds carry an angle and a side besides their dimensions. Both attributes are required
// on reading, so the helper below has to write them for these kinds.
bool IsCountersunk(TCutoutType AKind) {
    return AKind == TCutoutType::ctHoleCountersunk || AKind == TCutoutType::ctHoleDoubleCountersunk;
}

// A properties element with every dimension set to its own value (10, 11, 12 ... mm).
std::string PropertiesElement(const TKindCase& ACase, const std::string& AName = "CutoutProperties") {
    std::string text = "<" + AName;
    if (IsCountersunk(ACase.Kind)) {
        text += " CountersinkAngle=\"82.5\" CountersinkOnFront=\"true\"";
    }
    text += ">";
    // Counts up by one per dimension, so each has a value of its own and a mix-up of two shows.
    // For a rectangle NotchInwards gets 10 mm and NotchAlong 11 mm; the imperial values are 10.5
    // and 11.5, so exchanged systems show as well.
    int value = 10;
    for (const std::string& name : ACase.Dimensions) {
        text += "<" + name + " ValueImperial=\"" + std::to_string(value) + ".5\" ValueMetric=\"" +
                std::to_string(value) + "\"/>";
        ++value;
    }
    return text + "</" + AName + ">";
}

// One inset type with its class, its dimensions and the legend they lead to.
struct TInsetCase {
    TCutoutInsetType Type;
    const char* ClassName;
    std::vector<std::string> Dimensions;
    const char* Legend; // with the dimensions 10, 11, 12 mm in order
};

// The rows must stay in the order of the enum values 1 to 4, because the round trip test picks a
// row by inset number minus 1.
const std::vector<TInsetCase>& InsetCases() {
    static const std::vector<TInsetCase> cases = {
        {TCutoutInsetType::citRadius, "TCutoutInsetRadius", {"Radius"}, "R2: 10"},
        {TCutoutInsetType::citRound,
         "TCutoutInsetRound",
         {"Radius", "InsetInwards", "InsetAlong"},
         "R2: 10\rX: 11\rY: 12"},
        {TCutoutInsetType::citSquare, "TCutoutInsetSquare", {"InsetInwards", "InsetAlong"}, "X: 10\rY: 11"},
        {TCutoutInsetType::citRake, "TCutoutInsetRake", {"InsetInwards", "InsetAlong"}, "X: 10\rY: 11"},
    };
    return cases;
}

// Numbers the metric values like the properties helper does, starting again at 10. The imperial
// value is 0.5 throughout, as the expected legends are metric.
std::string InsetElement(const TInsetCase& ACase, const std::string& AName = "Inset") {
    std::string text = "<" + AName + ">";
    int value = 10;
    for (const std::string& name : ACase.Dimensions) {
        text += "<" + name + " ValueImperial=\"0.5\" ValueMetric=\"" + std::to_string(value) + "\"/>";
        ++value;
    }
    return text + "</" + AName + ">";
}

// Takes plain numbers rather than enums, so that tests can also write retired and unknown kinds.
// The Id 7, Index 3 and CatalogueId 42 are fixed, and other tests check for exactly these.
std::string ShapeElement(int AKind, int AInset, const std::string& AChildren = {}) {
    return "<Cutout Id=\"7\" Index=\"3\" CutoutType=\"" + std::to_string(AKind) + "\" InsetType=\"" +
           std::to_string(AInset) + "\" CatalogueId=\"42\">" + AChildren + "</Cutout>";
}

// A shape whose owning part is given by the test.
class TOwnedCutout : public TCutoutBase {
public:
    std::optional<TCutoutOwner> Owner;
    // The offset getters learn from this answer whether a part is present and which correction
    // applies. An empty optional stands for a cutout without a part.
    std::optional<TCutoutOwner> OwnerPart() const override { return Owner; }
};

} // namespace

// For the tests that need no shower; those with panels and a junction use CutoutCorrectionTest.
class CutoutShapeTest : public TMeasuringSystemTest {};

// ---- kinds and insets ----

TEST_F(CutoutShapeTest, EveryKindCreatesItsClassWithZeroDimensionsAndItsTemplateName) {
    // Each kind gets a new cutout, so nothing can be left from the kind before.
    for (const TKindCase& c : KindCases()) {
        SCOPED_TRACE(c.ClassName);
        TCutoutBase cutout;
        cutout.SetCutoutType(c.Kind);
        EXPECT_EQ(cutout.CutoutType(), c.Kind);
        ASSERT_NE(cutout.Properties(), nullptr);
        EXPECT_EQ(cutout.Properties()->ClassName(), c.ClassName);
        EXPECT_EQ(cutout.Properties()->Parent(), &cutout);
        // The plain name holds because all dimensions are 0 and there is no inset: a U notch is
        // not wider than its circle and a round notch has no negative offset, either of which
        // would change the name.
        EXPECT_EQ(cutout.TemplateResourceName(), std::string("PNG_") + c.ClassName);
        EXPECT_FALSE(cutout.TemplateIncludesInset());
        EXPECT_EQ(cutout.IsEdgeCutout(), c.IsEdge);
        // Nothing but the cutout's own attributes is written for a fresh kind (all dimensions 0).
        TXmlDocument document;
        // Only child elements are looked at, as dimensions are stored as children. The countersunk
        // kinds may still write their attributes.
        TXmlNode node = document.CreateDocumentElement("P");
        cutout.Properties()->ToXml(node);
        EXPECT_TRUE(node.ChildNodes().empty());
    }
}

TEST_F(CutoutShapeTest, NoneAndTheLegacyKindsHaveNoClassAndAreEdgeCutoutsExceptNone) {
    // A new cutout starts as ctNone: no properties, no catalogue entry (-1), and no picture to
    // name, so asking for one counts as a programming error and throws.
    TCutoutBase cutout;
    EXPECT_EQ(cutout.CutoutType(), TCutoutType::ctNone);
    EXPECT_EQ(cutout.Properties(), nullptr);
    EXPECT_FALSE(cutout.IsEdgeCutout());
    EXPECT_EQ(cutout.CatalogueId(), -1);
    EXPECT_THROW(cutout.TemplateResourceName(), EkwDeveloperException);

    cutout.SetCutoutType(TCutoutType::ctRectangle);
    // 11, 12 and 14 to 17 are retired kinds, which reading converts but which cannot be set; 24
    // and -1 lie outside the range of the kinds.
    for (const int kind : {11, 12, 14, 15, 16, 17, 24, -1}) {
        SCOPED_TRACE(kind);
        // Caught by hand instead of with EXPECT_THROW, because the message has to be checked too:
        // it must contain the refused number.
        try {
            cutout.SetCutoutType(static_cast<TCutoutType>(kind));
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& error) {
            EXPECT_NE(std::string(error.what()).find(std::to_string(kind)), std::string::npos)
                << error.what();
        }
        // A refused kind must leave the cutout as it was, with the rectangle and its properties
        // still in place. The check runs after each bad value, so one failure cannot hide behind
        // another.
        EXPECT_EQ(cutout.CutoutType(), TCutoutType::ctRectangle); // unchanged
        EXPECT_NE(cutout.Properties(), nullptr);
    }
    cutout.SetCutoutType(TCutoutType::ctNone);
    EXPECT_EQ(cutout.Properties(), nullptr);
}

// Unlike a corner, which ignores its current type, a cutout treats the same kind as a fresh start.
TEST_F(CutoutShapeTest, SettingTheSameKindResetsEveryDimension) {
    TCutoutBase cutout;
    cutout.SetCutoutType(TCutoutType::ctRectangle);
    auto* rectangle = static_cast<TCPRectangle*>(cutout.Properties());
    SetMm(rectangle->NotchAlong(), 100);
    cutout.SetCutoutType(TCutoutType::ctRectangle);
    // The properties are fetched again, because setting the kind starts afresh and the pointer
    // from before must not be relied on.
    auto* fresh = static_cast<TCPRectangle*>(cutout.Properties());
    EXPECT_EQ(fresh->NotchAlong().ValueMetric(), 0);
    EXPECT_EQ(fresh->NotchAlong().ValueImperial(), 0);
}

// Covers both directions for insets: valid types create their class, citNone removes it, and bad
// numbers leave the present inset alone.
TEST_F(CutoutShapeTest, EveryInsetCreatesItsClassLegendAndPicture) {
    for (const TInsetCase& c : InsetCases()) {
        SCOPED_TRACE(c.ClassName);
        TCutoutBase cutout;
        cutout.SetInsetType(c.Type);
        ASSERT_NE(cutout.Inset(), nullptr);
        EXPECT_EQ(cutout.Inset()->ClassName(), c.ClassName);
        EXPECT_EQ(cutout.Inset()->TemplateResourceName(), std::string("PNG_") + c.ClassName);
        // The values are read straight into the inset, without a cutout element around it. The
        // numbers 10, 11, 12 then show up in the legend in the order of the table.
        const TXmlDocument document = TXmlDocument::Parse(InsetElement(c));
        cutout.Inset()->FromXml(document.DocumentElement());
        EXPECT_EQ(cutout.Inset()->LegendText(), c.Legend);
    }
    TCutoutBase cutout;
    cutout.SetInsetType(TCutoutInsetType::citSquare);
    cutout.SetInsetType(TCutoutInsetType::citNone);
    EXPECT_EQ(cutout.Inset(), nullptr);
    for (const int bad : {5, -1}) {
        // Set again for each bad number, so each attempt starts from a valid inset and the checks
        // can see whether it survived.
        cutout.SetInsetType(TCutoutInsetType::citRake);
        EXPECT_THROW(cutout.SetInsetType(static_cast<TCutoutInsetType>(bad)), EConvertError);
        EXPECT_EQ(cutout.InsetType(), TCutoutInsetType::citRake);
        EXPECT_NE(cutout.Inset(), nullptr);
    }
}

// ---- template names and legends ----

TEST_F(CutoutShapeTest, TemplateNamesAndIncludedInsetsFollowTheInset) {
    struct TCase {
        TCutoutType Kind;
        TCutoutInsetType Inset;
        const char* Template;
        // True when one picture shows the cutout and the inset together, so the name of the inset
        // is part of the template name.
        bool Includes;
    };
    // In these rows a square inset joins the picture of the U notch, both kinds of mouse ears, the
    // rectangle and the round notch, and a round or rake inset that of the rounded rectangle. The
    // other pairs keep the plain name, and the inset is then not included.
    const std::vector<TCase> cases = {
        {TCutoutType::ctUNotch, TCutoutInsetType::citSquare, "TCPUNotchInsetSquare", true},
        {TCutoutType::ctUNotch, TCutoutInsetType::citRake, "TCPUNotch", false},
        {TCutoutType::ctMouseEars, TCutoutInsetType::citSquare, "TCPMouseEarsInsetSquare", true},
        {TCutoutType::ctMouseEarsAlt, TCutoutInsetType::citSquare, "TCPMouseEarsAltInsetSquare", true},
        {TCutoutType::ctMouseEars, TCutoutInsetType::citRound, "TCPMouseEars", false},
        {TCutoutType::ctRectangle, TCutoutInsetType::citSquare, "TCPRectangleInsetSquare", true},
        {TCutoutType::ctRectangle, TCutoutInsetType::citRadius, "TCPRectangle", false},
        {TCutoutType::ctRound, TCutoutInsetType::citSquare, "TCPNotchRoundInsetSquare", true},
        {TCutoutType::ctRoundedRectangle, TCutoutInsetType::citRound, "TCPRoundedRectangleInsetRound", true},
        {TCutoutType::ctRoundedRectangle, TCutoutInsetType::citRake, "TCPRoundedRectangleInsetRake", true},
        {TCutoutType::ctRoundedRectangle, TCutoutInsetType::citRadius, "TCPRoundedRectangle", false},
        {TCutoutType::ctRoundedRectangle, TCutoutInsetType::citSquare, "TCPRoundedRectangle", false},
        {TCutoutType::ctHoleSingle, TCutoutInsetType::citSquare, "TCPHoleSingle", false},
        {TCutoutType::ctKeyHole, TCutoutInsetType::citSquare, "TCPKeyHole", false},
    };
    for (const TCase& c : cases) {
        // The inset number is added because some template names occur in more than one row.
        SCOPED_TRACE(std::string(c.Template) + " " + std::to_string(static_cast<int>(c.Inset)));
        TCutoutBase cutout;
        cutout.SetCutoutType(c.Kind);
        cutout.SetInsetType(c.Inset);
        EXPECT_EQ(cutout.TemplateResourceName(), std::string("PNG_") + c.Template);
        EXPECT_EQ(cutout.TemplateIncludesInset(), c.Includes);
    }
}

// Compares the width along the edge with the diameter of the circle. Equal values, 20 and 20,
// still make a U; only a greater width, 30 over 20, makes a V.
TEST_F(CutoutShapeTest, AUNotchWiderThanItsCircleIsAVNotch) {
    TCutoutBase cutout;
    cutout.SetCutoutType(TCutoutType::ctUNotch);
    auto* notch = static_cast<TCPUNotch*>(cutout.Properties());
    SetMm(notch->NotchAlong(), 20);
    SetMm(notch->HoleDiameter(), 20);
    EXPECT_FALSE(notch->IsVNotch());
    EXPECT_EQ(cutout.TemplateResourceName(), "PNG_TCPUNotch");
    SetMm(notch->NotchAlong(), 30);
    EXPECT_TRUE(notch->IsVNotch());
    EXPECT_EQ(cutout.TemplateResourceName(), "PNG_TCPUNotchRake");
    // Written through the stored value, since the plain getter can answer a corrected one. In the
    // legend A is this offset, B the width along the edge, and the diameter comes last.
    SetMm(notch->StoredHoleOffsetInwards(), 15);
    EXPECT_EQ(notch->LegendText(), "A: 15\rB: 30\r" + cDia + ": 20");
}

// The sign of the offset picks the picture, while the legend shows only its size: -5 is read as A:
// 5 beside the picture for the negative case. The dimension itself must not be changed by making
// the legend.
TEST_F(CutoutShapeTest, ARoundNotchOutsideTheGlassShowsItsOffsetAsAPositiveNumber) {
    TCutoutBase cutout;
    cutout.SetCutoutType(TCutoutType::ctRound);
    auto* round = static_cast<TCPNotchRound*>(cutout.Properties());
    SetMm(round->HoleOffsetInwards(), -5);
    SetMm(round->HoleDiameter(), 30);
    EXPECT_EQ(cutout.TemplateResourceName(), "PNG_TCPNotchRoundNegative");
    EXPECT_EQ(round->LegendText(), "A: 5\r" + cDia + ": 30");
    EXPECT_EQ(round->HoleOffsetInwards().ValueMetric(), -5); // the stored value keeps its sign
    SetMm(round->HoleOffsetInwards(), 5);
    EXPECT_EQ(cutout.TemplateResourceName(), "PNG_TCPNotchRound");
}

// Each kind is filled from its table row and compared with a full legend. For mouse ears the
// values are diameter 10, hole inwards 11, hole along 12, notch inwards 13 and notch along 14, so
// A: 13 is the notch depth and B: 11 the hole offset. The four plain hole kinds have no legend at
// all. Lines are parted by a carriage return alone.
TEST_F(CutoutShapeTest, LegendTextsListTheDimensionsInTheirOrder) {
    struct TCase {
        TCutoutType Kind;
        std::string Legend; // dimensions 10, 11, ... mm in the order of the kind table
    };
    const std::vector<TCase> cases = {
        {TCutoutType::ctHoleSingle, ""},
        {TCutoutType::ctHoleDouble, ""},
        {TCutoutType::ctHoleTriple, ""},
        {TCutoutType::ctHoleQuadruple, ""},
        {TCutoutType::ctMouseEars, "A: 13\rB: 11\rC: 14\rD: 12\r" + cDia + ": 10"},
        {TCutoutType::ctMouseEarsAlt, "A: 13\rB: 11\rC: 14\rD: 12\rE: 15\r" + cDia + ": 10"},
        {TCutoutType::ctRectangle, "A: 10\rB: 11"},
        {TCutoutType::ctRoundedRectangle, "A: 11\rB: 12\rR: 10"},
        {TCutoutType::ctRoundedRectangleSingleHole, "A: 14\rB: 15\rC: 11\rD: 12\rR: 13\r" + cDia + ": 10"},
        {TCutoutType::ctNotchRectRoundedSingleKeyHole,
         "A: 14\rB: 15\rC: 11\rD: 12\rE: 16\rR: 13\r" + cDia + ": 10"},
        {TCutoutType::ctRoundedRectangleDoubleHole,
         "A: 16\rB: 17\rC: 12\rD: 13\rE: 15\rR: 10\r" + cDia + ": 11"},
        {TCutoutType::ctKeyHole, "A: 12\rB: 11\r" + cDia + ": 10"},
        {TCutoutType::ctDoubleKeyHole, "A: 12\rB: 11\r" + cDia + ": 10\rC: 13"},
        {TCutoutType::ctHoleCountersunk,
         "A: 11\r" + cDia + "1: 10\r" + cDia + "2: 12\rAngle: 82.5\xC2\xB0\rCountersink front: True"},
        {TCutoutType::ctHoleDoubleCountersunk, "A: 11\rB: 12\rC: 13\r" + cDia + "1: 10\r" + cDia +
                                                   "2: 14\rAngle: 82.5\xC2\xB0\rCountersink front: True"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        // The row is looked up because the legend depends on the order of the dimensions in it.
        // Without a row the test must stop, as the pointer is used next.
        const TKindCase* kind = nullptr;
        for (const TKindCase& k : KindCases()) {
            if (k.Kind == c.Kind) {
                kind = &k;
            }
        }
        ASSERT_NE(kind, nullptr);
        TCutoutBase cutout;
        // Filled by reading XML rather than by setters, which works the same way for all classes
        // and brings the countersink angle and side along.
        ReadXml(cutout, ShapeElement(static_cast<int>(c.Kind), 0, PropertiesElement(*kind)));
        EXPECT_EQ(cutout.Properties()->LegendText(), c.Legend);
    }
}

// These texts carry the unit mm, while the legends show bare numbers.
TEST_F(CutoutShapeTest, DiameterTextsCarryTheirUnits) {
    TCutoutBase cutout;
    cutout.SetCutoutType(TCutoutType::ctHoleCountersunk);
    auto* hole = static_cast<TCPHoleCounterSunk*>(cutout.Properties());
    SetMm(hole->HoleDiameter(), 12);
    SetMm(hole->HeadDiameter(), 20);
    EXPECT_EQ(hole->HoleDiameterString(), cDia + " 12mm");
    EXPECT_EQ(hole->CounterSunkHoleDiameterString(), cDia + " 20mm");
    // A fresh countersink has the angle 0 and is not on the front, as neither was set here.
    EXPECT_EQ(hole->CountersinkAngle(), 0);
    EXPECT_FALSE(hole->CountersinkOnFront());
}

// Height means the length a cutout takes up along the edge, whichever dimensions that comes from
// in its kind.
TEST_F(CutoutShapeTest, HeightsAreTheExtentAlongTheEdge) {
    struct TCase {
        TCutoutType Kind;
        double Metric; // with the dimensions 10, 11, ... mm
    };
    // A single hole has no extent, two holes their distance along the edge. The triple hole adds
    // both distances, 13 + 15 = 28, and the double key hole its notch width and the offset of the
    // second hole, 12 + 13 = 25. A round notch answers its diameter, and most other notches their
    // width along the edge, such as 12 for the U notch.
    const std::vector<TCase> cases = {
        {TCutoutType::ctHoleSingle, 0},
        {TCutoutType::ctHoleCountersunk, 0},
        {TCutoutType::ctHoleDouble, 13},
        {TCutoutType::ctHoleQuadruple, 13},
        {TCutoutType::ctHoleDoubleCountersunk, 13},
        {TCutoutType::ctHoleTriple, 13 + 15},
        {TCutoutType::ctMouseEars, 14},
        {TCutoutType::ctMouseEarsAlt, 14},
        {TCutoutType::ctRound, 10},
        {TCutoutType::ctRectangle, 11},
        {TCutoutType::ctRoundedRectangle, 12},
        {TCutoutType::ctUNotch, 12},
        {TCutoutType::ctRoundedRectangleSingleHole, 15},
        {TCutoutType::ctNotchRectRoundedSingleKeyHole, 15},
        {TCutoutType::ctRoundedRectangleDoubleHole, 17},
        {TCutoutType::ctKeyHole, 12},
        {TCutoutType::ctDoubleKeyHole, 12 + 13},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        for (const TKindCase& k : KindCases()) {
            if (k.Kind == c.Kind) {
                TCutoutBase cutout;
                ReadXml(cutout, ShapeElement(static_cast<int>(c.Kind), 0, PropertiesElement(k)));
                EXPECT_EQ(cutout.Properties()->Height().ValueMetric(), c.Metric);
            }
        }
    }
}

// The hole can reach further along the edge than the notch, so the height is the larger of the
// two. It must be chosen for both systems: 120 over 100 in metric and 5 over 4 in imperial.
TEST_F(CutoutShapeTest, TheSingleHoleNotchHeightIsTheLargerValueInBothSystems) {
    TCutoutBase cutout;
    cutout.SetCutoutType(TCutoutType::ctRoundedRectangleSingleHole);
    auto* notch = static_cast<TCPNotchRectRoundedSingleHole*>(cutout.Properties());
    notch->NotchAlong().Assign(4, 100);
    notch->HoleOffsetAlong().Assign(5, 120);
    EXPECT_EQ(notch->Height().ValueMetric(), 120);
    EXPECT_EQ(notch->Height().ValueImperial(), 5);
}

// ---- XML ----

TEST_F(CutoutShapeTest, EveryKindWithEveryInsetRoundTripsThroughTheShapeElement) {
    for (const TKindCase& k : KindCases()) {
        for (int inset = 0; inset <= 4; ++inset) {
            SCOPED_TRACE(std::string(k.ClassName) + " inset " + std::to_string(inset));
            std::string children = PropertiesElement(k);
            if (inset > 0) {
                // Inset numbers start at 1 and rows at 0, hence the minus 1. For inset 0 no inset
                // element is written.
                children += InsetElement(InsetCases()[static_cast<size_t>(inset - 1)]);
            }
            TCutoutBase first;
            ReadXml(first, ShapeElement(static_cast<int>(k.Kind), inset, children));
            EXPECT_EQ(first.Id(), 7);
            EXPECT_EQ(first.Index(), 3);
            EXPECT_EQ(first.CatalogueId(), 42);
            EXPECT_EQ(static_cast<int>(first.InsetType()), inset);
            const std::string written = CutoutXml(first);
            // Every dimension was read and is written back with its value.
            int value = 10;
            for (const std::string& name : k.Dimensions) {
                // Looks for the name and both values together, with the imperial one first. A
                // whole number read as 10 is written as 10.0, so the text differs from the input
                // although the value is the same.
                EXPECT_NE(written.find("<" + name + " ValueImperial=\"" + std::to_string(value) +
                                       ".5\" ValueMetric=\"" + std::to_string(value) + ".0\""),
                          std::string::npos)
                    << name << " in " << written;
                ++value;
            }
            // The input is not in the written form, so it cannot be compared directly. What the
            // program wrote itself must come back unchanged.
            TCutoutBase second;
            ReadXml(second, written);
            EXPECT_EQ(CutoutXml(second), written);
        }
    }
}

// Covers the text form of the properties and insets alone, in which the element is named after the
// class and not after its role in the cutout.
TEST_F(CutoutShapeTest, TheCatalogueTextFormsRoundTrip) {
    for (const TKindCase& k : KindCases()) {
        SCOPED_TRACE(k.ClassName);
        TCutoutBase source;
        ReadXml(source, ShapeElement(static_cast<int>(k.Kind), 0, PropertiesElement(k)));
        const std::string text = source.Properties()->ToString();
        EXPECT_NE(text.find(std::string("<") + k.ClassName), std::string::npos) << text;
        TCutoutBase target;
        // The text does not create the class: the target must be of the right kind before it can
        // read it.
        target.SetCutoutType(k.Kind);
        target.Properties()->FromString(text);
        EXPECT_EQ(target.Properties()->ToString(), text);
        // The text holds the dimensions only, so the target's catalogue id stays at -1 and is not
        // taken from the source, which has 42.
        EXPECT_EQ(CutoutXml(target).find("CatalogueId=\"-1\"") != std::string::npos, true);
    }
    for (const TInsetCase& c : InsetCases()) {
        SCOPED_TRACE(c.ClassName);
        // Insets are made without a cutout here, which shows that their text form does not depend
        // on one.
        auto source = CreateCutoutInset(c.Type);
        ReadXml(*source, InsetElement(c));
        const std::string text = source->ToString();
        auto target = CreateCutoutInset(c.Type);
        target->FromString(text);
        EXPECT_EQ(target->ToString(), text);
        EXPECT_EQ(target->LegendText(), c.Legend);
    }
}

// The names are compared as a list, so their order is fixed as well as their number. Without a
// kind and an inset there is nothing to put into child elements.
TEST_F(CutoutShapeTest, ANoneShapeWritesItsFiveAttributesAndNoChild) {
    TCutoutBase cutout;
    TXmlDocument document;
    TXmlNode node = document.CreateDocumentElement("Cutout");
    cutout.ToXml(node);
    EXPECT_EQ(AttributeNames(node),
              (std::vector<std::string>{"Id", "Index", "CutoutType", "InsetType", "CatalogueId"}));
    EXPECT_EQ(node.AttributeText("CutoutType"), "0");
    EXPECT_EQ(node.AttributeText("InsetType"), "0");
    EXPECT_TRUE(node.ChildNodes().empty());
}

// Leaving out zeros is only sound if reading treats a missing dimension as 0 and not as unchanged.
// Therefore the target gets 9 mm first, which reading must clear.
TEST_F(CutoutShapeTest, AZeroDimensionIsLeftOutAndReadsBackAsZero) {
    TCutoutBase cutout;
    cutout.SetCutoutType(TCutoutType::ctRectangle);
    auto* rectangle = static_cast<TCPRectangle*>(cutout.Properties());
    SetMm(rectangle->NotchAlong(), 100);
    const std::string written = CutoutXml(cutout);
    EXPECT_NE(written.find("NotchAlong"), std::string::npos);
    EXPECT_EQ(written.find("NotchInwards"), std::string::npos);
    TCutoutBase back;
    // The comma operator sets the kind first and then yields the properties, which would not exist
    // before that call.
    SetMm(static_cast<TCPRectangle*>((back.SetCutoutType(TCutoutType::ctRectangle), back.Properties()))
              ->NotchInwards(),
          9);
    ReadXml(back, written);
    auto* read = static_cast<TCPRectangle*>(back.Properties());
    EXPECT_EQ(read->NotchInwards().ValueMetric(), 0);
    EXPECT_EQ(read->NotchAlong().ValueMetric(), 100);
}

// A missing CatalogueId is no error and leaves -1, the value of a new cutout. Id and Index are
// absent here too and are just as optional.
TEST_F(CutoutShapeTest, ACatalogueIdIsReadOnlyWhenPresent) {
    TCutoutBase cutout;
    ReadXml(cutout, "<Cutout CutoutType=\"6\" InsetType=\"0\"/>");
    EXPECT_EQ(cutout.CatalogueId(), -1);
    EXPECT_EQ(cutout.CutoutType(), TCutoutType::ctRectangle);
}

// Every kind with a value of its own in every stored item: each dimension, the countersink and
// (in turn) each inset, as the shape element stores them. Reading one and writing it again must
// give the same text, byte for byte.
const char* const cStoredShapes[] = {
    R"(<?xml version="1.0"?><Cutout Id="21" Index="1" CutoutType="1" InsetType="0" CatalogueId="101">)"
    R"(<CutoutProperties><HoleDiameter ValueImperial="1.125" ValueMetric="10.5"/>)"
    R"(<HoleOffsetInwards ValueImperial="2.125" ValueMetric="20.5"/></CutoutProperties></Cutout>)",
    R"(<?xml version="1.0"?><Cutout Id="22" Index="2" CutoutType="2" InsetType="1" CatalogueId="102">)"
    R"(<CutoutProperties><HoleDiameter ValueImperial="1.125" ValueMetric="10.5"/>)"
    R"(<HoleOffsetInwards ValueImperial="2.125" ValueMetric="20.5"/>)"
    R"(<Hole2OffsetInwards ValueImperial="3.125" ValueMetric="30.5"/>)"
    R"(<Hole2OffsetAlong ValueImperial="4.125" ValueMetric="40.5"/></CutoutProperties><Inset>)"
    R"(<Radius ValueImperial="7.125" ValueMetric="70.5"/></Inset></Cutout>)",
    R"(<?xml version="1.0"?><Cutout Id="23" Index="3" CutoutType="3" InsetType="2" CatalogueId="103">)"
    R"(<CutoutProperties><HoleDiameter ValueImperial="1.125" ValueMetric="10.5"/>)"
    R"(<HoleOffsetInwards ValueImperial="2.125" ValueMetric="20.5"/>)"
    R"(<Hole2OffsetInwards ValueImperial="3.125" ValueMetric="30.5"/>)"
    R"(<Hole2OffsetAlong ValueImperial="4.125" ValueMetric="40.5"/>)"
    R"(<Hole3OffsetInwards ValueImperial="5.125" ValueMetric="50.5"/>)"
    R"(<Hole3OffsetAlong ValueImperial="6.125" ValueMetric="60.5"/></CutoutProperties><Inset>)"
    R"(<Radius ValueImperial="7.125" ValueMetric="70.5"/>)"
    R"(<InsetInwards ValueImperial="8.125" ValueMetric="80.5"/>)"
    R"(<InsetAlong ValueImperial="9.125" ValueMetric="90.5"/></Inset></Cutout>)",
    R"(<?xml version="1.0"?><Cutout Id="24" Index="4" CutoutType="4" InsetType="3" CatalogueId="104">)"
    R"(<CutoutProperties><HoleDiameter ValueImperial="1.125" ValueMetric="10.5"/>)"
    R"(<HoleOffsetInwards ValueImperial="2.125" ValueMetric="20.5"/>)"
    R"(<HoleOffsetAlong ValueImperial="3.125" ValueMetric="30.5"/>)"
    R"(<NotchInwards ValueImperial="4.125" ValueMetric="40.5"/>)"
    R"(<NotchAlong ValueImperial="5.125" ValueMetric="50.5"/></CutoutProperties><Inset>)"
    R"(<InsetInwards ValueImperial="7.125" ValueMetric="70.5"/>)"
    R"(<InsetAlong ValueImperial="8.125" ValueMetric="80.5"/></Inset></Cutout>)",
    R"(<?xml version="1.0"?><Cutout Id="25" Index="5" CutoutType="5" InsetType="4" CatalogueId="105">)"
    R"(<CutoutProperties><HoleDiameter ValueImperial="1.125" ValueMetric="10.5"/>)"
    R"(<HoleOffsetInwards ValueImperial="2.125" ValueMetric="20.5"/></CutoutProperties><Inset>)"
    R"(<InsetInwards ValueImperial="7.125" ValueMetric="70.5"/>)"
    R"(<InsetAlong ValueImperial="8.125" ValueMetric="80.5"/></Inset></Cutout>)",
    R"(<?xml version="1.0"?><Cutout Id="26" Index="6" CutoutType="6" InsetType="0" CatalogueId="106">)"
    R"(<CutoutProperties><NotchInwards ValueImperial="1.125" ValueMetric="10.5"/>)"
    R"(<NotchAlong ValueImperial="2.125" ValueMetric="20.5"/></CutoutProperties></Cutout>)",
    R"(<?xml version="1.0"?><Cutout Id="27" Index="7" CutoutType="7" InsetType="1" CatalogueId="107">)"
    R"(<CutoutProperties><CornerRadius ValueImperial="1.125" ValueMetric="10.5"/>)"
    R"(<NotchInwards ValueImperial="2.125" ValueMetric="20.5"/>)"
    R"(<NotchAlong ValueImperial="3.125" ValueMetric="30.5"/></CutoutProperties><Inset>)"
    R"(<Radius ValueImperial="7.125" ValueMetric="70.5"/></Inset></Cutout>)",
    R"(<?xml version="1.0"?><Cutout Id="28" Index="8" CutoutType="8" InsetType="2" CatalogueId="108">)"
    R"(<CutoutProperties><HoleDiameter ValueImperial="1.125" ValueMetric="10.5"/>)"
    R"(<HoleOffsetInwards ValueImperial="2.125" ValueMetric="20.5"/>)"
    R"(<HoleOffsetAlong ValueImperial="3.125" ValueMetric="30.5"/>)"
    R"(<CornerRadius ValueImperial="4.125" ValueMetric="40.5"/>)"
    R"(<NotchInwards ValueImperial="5.125" ValueMetric="50.5"/>)"
    R"(<NotchAlong ValueImperial="6.125" ValueMetric="60.5"/></CutoutProperties><Inset>)"
    R"(<Radius ValueImperial="7.125" ValueMetric="70.5"/>)"
    R"(<InsetInwards ValueImperial="8.125" ValueMetric="80.5"/>)"
    R"(<InsetAlong ValueImperial="9.125" ValueMetric="90.5"/></Inset></Cutout>)",
    R"(<?xml version="1.0"?><Cutout Id="29" Index="9" CutoutType="9" InsetType="3" CatalogueId="109">)"
    R"(<CutoutProperties><CornerRadius ValueImperial="1.125" ValueMetric="10.5"/>)"
    R"(<HoleDiameter ValueImperial="2.125" ValueMetric="20.5"/>)"
    R"(<Hole1OffsetInwards ValueImperial="3.125" ValueMetric="30.5"/>)"
    R"(<Hole1OffsetAlong ValueImperial="4.125" ValueMetric="40.5"/>)"
    R"(<Hole2OffsetInwards ValueImperial="5.125" ValueMetric="50.5"/>)"
    R"(<Hole2OffsetAlong ValueImperial="6.125" ValueMetric="60.5"/>)"
    R"(<NotchInwards ValueImperial="7.125" ValueMetric="70.5"/>)"
    R"(<NotchAlong ValueImperial="8.125" ValueMetric="80.5"/></CutoutProperties><Inset>)"
    R"(<InsetInwards ValueImperial="7.125" ValueMetric="70.5"/>)"
    R"(<InsetAlong ValueImperial="8.125" ValueMetric="80.5"/></Inset></Cutout>)",
    R"(<?xml version="1.0"?><Cutout Id="30" Index="10" CutoutType="10" InsetType="4" CatalogueId="110">)"
    R"(<CutoutProperties><HoleOffsetInwards ValueImperial="1.125" ValueMetric="10.5"/>)"
    R"(<HoleDiameter ValueImperial="2.125" ValueMetric="20.5"/>)"
    R"(<NotchAlong ValueImperial="3.125" ValueMetric="30.5"/></CutoutProperties><Inset>)"
    R"(<InsetInwards ValueImperial="7.125" ValueMetric="70.5"/>)"
    R"(<InsetAlong ValueImperial="8.125" ValueMetric="80.5"/></Inset></Cutout>)",
    R"(<?xml version="1.0"?><Cutout Id="31" Index="11" CutoutType="13" InsetType="0" CatalogueId="111">)"
    R"(<CutoutProperties CountersinkAngle="82.5" CountersinkOnFront="true">)"
    R"(<HoleDiameter ValueImperial="1.125" ValueMetric="10.5"/>)"
    R"(<HoleOffsetInwards ValueImperial="2.125" ValueMetric="20.5"/>)"
    R"(<HeadDiameter ValueImperial="3.125" ValueMetric="30.5"/></CutoutProperties></Cutout>)",
    R"(<?xml version="1.0"?><Cutout Id="32" Index="12" CutoutType="18" InsetType="1" CatalogueId="112">)"
    R"(<CutoutProperties><HoleDiameter ValueImperial="1.125" ValueMetric="10.5"/>)"
    R"(<HoleOffsetInwards ValueImperial="2.125" ValueMetric="20.5"/>)"
    R"(<Hole2OffsetInwards ValueImperial="3.125" ValueMetric="30.5"/>)"
    R"(<Hole2OffsetAlong ValueImperial="4.125" ValueMetric="40.5"/></CutoutProperties><Inset>)"
    R"(<Radius ValueImperial="7.125" ValueMetric="70.5"/></Inset></Cutout>)",
    R"(<?xml version="1.0"?><Cutout Id="33" Index="13" CutoutType="19" InsetType="2" CatalogueId="113">)"
    R"(<CutoutProperties><HoleDiameter ValueImperial="1.125" ValueMetric="10.5"/>)"
    R"(<HoleOffsetInwards ValueImperial="2.125" ValueMetric="20.5"/>)"
    R"(<HoleOffsetAlong ValueImperial="3.125" ValueMetric="30.5"/>)"
    R"(<CornerRadius ValueImperial="4.125" ValueMetric="40.5"/>)"
    R"(<NotchInwards ValueImperial="5.125" ValueMetric="50.5"/>)"
    R"(<NotchAlong ValueImperial="6.125" ValueMetric="60.5"/>)"
    R"(<NotchKeyWidth ValueImperial="7.125" ValueMetric="70.5"/></CutoutProperties><Inset>)"
    R"(<Radius ValueImperial="7.125" ValueMetric="70.5"/>)"
    R"(<InsetInwards ValueImperial="8.125" ValueMetric="80.5"/>)"
    R"(<InsetAlong ValueImperial="9.125" ValueMetric="90.5"/></Inset></Cutout>)",
    R"(<?xml version="1.0"?><Cutout Id="34" Index="14" CutoutType="20" InsetType="3" CatalogueId="114">)"
    R"(<CutoutProperties CountersinkAngle="82.5" CountersinkOnFront="true">)"
    R"(<HoleDiameter ValueImperial="1.125" ValueMetric="10.5"/>)"
    R"(<HoleOffsetInwards ValueImperial="2.125" ValueMetric="20.5"/>)"
    R"(<Hole2OffsetInwards ValueImperial="3.125" ValueMetric="30.5"/>)"
    R"(<Hole2OffsetAlong ValueImperial="4.125" ValueMetric="40.5"/>)"
    R"(<HeadDiameter ValueImperial="5.125" ValueMetric="50.5"/></CutoutProperties><Inset>)"
    R"(<InsetInwards ValueImperial="7.125" ValueMetric="70.5"/>)"
    R"(<InsetAlong ValueImperial="8.125" ValueMetric="80.5"/></Inset></Cutout>)",
    R"(<?xml version="1.0"?><Cutout Id="35" Index="15" CutoutType="21" InsetType="4" CatalogueId="115">)"
    R"(<CutoutProperties><HoleDiameter ValueImperial="1.125" ValueMetric="10.5"/>)"
    R"(<HoleOffsetInwards ValueImperial="2.125" ValueMetric="20.5"/>)"
    R"(<HoleOffsetAlong ValueImperial="3.125" ValueMetric="30.5"/>)"
    R"(<NotchInwards ValueImperial="4.125" ValueMetric="40.5"/>)"
    R"(<NotchAlong ValueImperial="5.125" ValueMetric="50.5"/>)"
    R"(<Hole2OffsetInwards ValueImperial="6.125" ValueMetric="60.5"/></CutoutProperties><Inset>)"
    R"(<InsetInwards ValueImperial="7.125" ValueMetric="70.5"/>)"
    R"(<InsetAlong ValueImperial="8.125" ValueMetric="80.5"/></Inset></Cutout>)",
    R"(<?xml version="1.0"?><Cutout Id="36" Index="16" CutoutType="22" InsetType="0" CatalogueId="116">)"
    R"(<CutoutProperties><HoleDiameter ValueImperial="1.125" ValueMetric="10.5"/>)"
    R"(<HoleOffsetInwards ValueImperial="2.125" ValueMetric="20.5"/>)"
    R"(<NotchWidth ValueImperial="3.125" ValueMetric="30.5"/></CutoutProperties></Cutout>)",
    R"(<?xml version="1.0"?><Cutout Id="37" Index="17" CutoutType="23" InsetType="1" CatalogueId="117">)"
    R"(<CutoutProperties><HoleDiameter ValueImperial="1.125" ValueMetric="10.5"/>)"
    R"(<HoleOffsetInwards ValueImperial="2.125" ValueMetric="20.5"/>)"
    R"(<NotchWidth ValueImperial="3.125" ValueMetric="30.5"/>)"
    R"(<KeyHoleOffset ValueImperial="4.125" ValueMetric="40.5"/></CutoutProperties><Inset>)"
    R"(<Radius ValueImperial="7.125" ValueMetric="70.5"/></Inset></Cutout>)",
};

// Compares whole texts, so the order of attributes and elements, the number format and the XML
// declaration all count. The values end in .125 and .5, which a binary floating point number holds
// exactly, so rounding cannot disturb the comparison.
TEST_F(CutoutShapeTest, EveryKindReadsAndWritesItsStoredFormUnchanged) {
    std::vector<TCutoutType> kinds;
    std::vector<TCutoutInsetType> insets;
    for (const char* text : cStoredShapes) {
        // The whole text serves as the trace, which tells which of the stored forms failed.
        SCOPED_TRACE(text);
        TCutoutBase cutout;
        ReadXml(cutout, text);
        EXPECT_EQ(CutoutXml(cutout), text);
        kinds.push_back(cutout.CutoutType());
        insets.push_back(cutout.InsetType());
    }
    // The kinds read from the texts must match the kind table row by row. A new row there
    // therefore needs a stored text at the same place.
    std::vector<TCutoutType> expected;
    for (const TKindCase& k : KindCases()) {
        expected.push_back(k.Kind);
    }
    EXPECT_EQ(kinds, expected);
    // Insets are spread over the texts in turn, so it is enough that each occurs somewhere.
    for (const TInsetCase& c : InsetCases()) {
        EXPECT_NE(std::find(insets.begin(), insets.end(), c.Type), insets.end()) << c.ClassName;
    }
}

// ---- older documents ----

TEST_F(CutoutShapeTest, TheRetiredKindsBecomeAKindWithAnInset) {
    {
        TCutoutBase cutout;
        // Kind 12 keeps its dimensions directly in the cutout element. The hole becomes a round
        // notch, with the radius of 10 doubled to a diameter of 20, and the notch sizes of 60 and
        // 20 go to a square inset.
        ReadXml(cutout, "<Cutout CutoutType=\"12\" InsetType=\"0\"><HoleRadius ValueMetric=\"10\"/>"
                        "<HoleOffsetInwards ValueMetric=\"5\"/><NotchAlong ValueMetric=\"60\"/>"
                        "<NotchInwards ValueMetric=\"20\"/></Cutout>");
        ASSERT_EQ(cutout.CutoutType(), TCutoutType::ctRound);
        ASSERT_EQ(cutout.InsetType(), TCutoutInsetType::citSquare);
        auto* round = static_cast<TCPNotchRound*>(cutout.Properties());
        auto* inset = static_cast<TCutoutInsetSquare*>(cutout.Inset());
        EXPECT_EQ(round->HoleDiameter().ValueMetric(), 20);
        EXPECT_EQ(round->HoleOffsetInwards().ValueMetric(), 5);
        EXPECT_EQ(inset->InsetAlong().ValueMetric(), 60);
        EXPECT_EQ(inset->InsetInwards().ValueMetric(), 20);
        const std::string written = CutoutXml(cutout);
        // Written back as kind 5 with inset 3, so the retired number disappears on the first save.
        EXPECT_NE(written.find("CutoutType=\"5\" InsetType=\"3\""), std::string::npos) << written;
    }
    {
        TCutoutBase cutout;
        // Kind 11 has two nested notches. The second, 80 by 30, becomes the rectangle itself, and
        // the first, 120 by 10, its square inset.
        ReadXml(cutout, "<Cutout CutoutType=\"11\" InsetType=\"0\"><Notch2Along ValueMetric=\"80\"/>"
                        "<Notch2Inwards ValueMetric=\"30\"/><NotchAlong ValueMetric=\"120\"/>"
                        "<NotchInwards ValueMetric=\"10\"/></Cutout>");
        ASSERT_EQ(cutout.CutoutType(), TCutoutType::ctRectangle);
        ASSERT_EQ(cutout.InsetType(), TCutoutInsetType::citSquare);
        auto* rectangle = static_cast<TCPRectangle*>(cutout.Properties());
        auto* inset = static_cast<TCutoutInsetSquare*>(cutout.Inset());
        EXPECT_EQ(rectangle->NotchAlong().ValueMetric(), 80);
        EXPECT_EQ(rectangle->NotchInwards().ValueMetric(), 30);
        EXPECT_EQ(inset->InsetAlong().ValueMetric(), 120);
        EXPECT_EQ(inset->InsetInwards().ValueMetric(), 10);
    }
    // The retired number with the kind and inset that it must turn into.
    struct TCase {
        int Stored;
        TCutoutType Kind;
        TCutoutInsetType Inset;
    };
    // The stored "InsetType" (here 1) and "Inset" are not read for these.
    const std::string children =
        "<CutoutProperties><NotchAlong ValueMetric=\"70\"/></CutoutProperties>"
        "<InsetInwards ValueMetric=\"8\"/><InsetAlong ValueMetric=\"9\"/>"
        "<InsetCornerRadius ValueMetric=\"4\"/><Inset><Radius ValueMetric=\"99\"/></Inset>";
    // For these four the notch sizes are in the properties element, but the inset sizes stand
    // beside it under names of their own. Kinds 15 and 17 become the same rounded rectangle and
    // differ only in the inset.
    for (const TCase& c : {TCase{14, TCutoutType::ctUNotch, TCutoutInsetType::citSquare},
                           TCase{15, TCutoutType::ctRoundedRectangle, TCutoutInsetType::citRound},
                           TCase{16, TCutoutType::ctMouseEars, TCutoutInsetType::citSquare},
                           TCase{17, TCutoutType::ctRoundedRectangle, TCutoutInsetType::citRake}}) {
        SCOPED_TRACE(c.Stored);
        TCutoutBase cutout;
        ReadXml(cutout, ShapeElement(c.Stored, 1, children));
        ASSERT_EQ(cutout.CutoutType(), c.Kind);
        ASSERT_EQ(cutout.InsetType(), c.Inset);
        // The height is the 70 mm of NotchAlong for all three resulting kinds, which shows that
        // the properties element was read.
        EXPECT_EQ(cutout.Properties()->Height().ValueMetric(), 70);
        EXPECT_EQ(cutout.CatalogueId(), 42);
        // The inset sizes 8 and 9 come from the older elements. The radius of 99 in the stored
        // inset must not appear; only the round inset has a radius, and it takes the 4 of
        // InsetCornerRadius.
        std::string legend = "X: 8\rY: 9";
        if (c.Inset == TCutoutInsetType::citRound) {
            legend = "R2: 4\r" + legend;
        }
        EXPECT_EQ(cutout.Inset()->LegendText(), legend);
    }
}

// These kinds are still current, but older documents name or measure some of their parameters
// differently. Each block checks one such conversion.
TEST_F(CutoutShapeTest, OlderParameterNamesAreConverted) {
    {
        TCutoutBase cutout;
        // Mouse ears in the older form: the radius 6 becomes a diameter of 12, the inward offset
        // 10 grows by the notch depth 20 to 30, and the offset along goes from 15 to 70, which is
        // 100 - 2 x 15.
        ReadXml(cutout,
                ShapeElement(4, 0,
                             "<CutoutProperties><HoleRadius ValueMetric=\"6\"/>"
                             "<HoleOffsetInwards ValueMetric=\"10\"/><HoleOffsetAlong ValueMetric=\"15\"/>"
                             "<NotchInwards ValueMetric=\"20\"/><NotchAlong ValueMetric=\"100\"/>"
                             "</CutoutProperties>"));
        auto* ears = static_cast<TCPMouseEars*>(cutout.Properties());
        EXPECT_EQ(ears->HoleDiameter().ValueMetric(), 12);
        EXPECT_EQ(ears->HoleOffsetInwards().ValueMetric(), 30);
        EXPECT_EQ(ears->HoleOffsetAlong().ValueMetric(), 70);
    }
    // One form of the older BaseInset element and the hole offset it must lead to.
    struct TBaseInsetCase {
        const char* BaseInset;
        double Expected;
    };
    // A BaseInset with a value takes the place of the hole offset, 25 instead of 40. A missing
    // element or one without a value leaves the offset of 40 as it is.
    for (const auto& c : {TBaseInsetCase{"", 40}, TBaseInsetCase{"<BaseInset/>", 40},
                          TBaseInsetCase{"<BaseInset ValueMetric=\"25\"/>", 25}}) {
        SCOPED_TRACE(c.BaseInset);
        TCutoutBase cutout;
        ReadXml(cutout, ShapeElement(2, 0,
                                     std::string("<CutoutProperties>") + c.BaseInset +
                                         "<HoleOffsetInwards ValueMetric=\"40\"/></CutoutProperties>"));
        EXPECT_EQ(static_cast<TCPHoleDouble*>(cutout.Properties())->StoredHoleOffsetInwards().ValueMetric(),
                  c.Expected);
    }
    // Round and U notches: when both are stored, the radius wins over the diameter, so the 3 mm
    // are ignored. Doubling covers both systems, 11 to 22 mm and 0.5 to 1.0 in.
    for (const int kind : {5, 10}) {
        SCOPED_TRACE(kind);
        TCutoutBase cutout;
        ReadXml(cutout,
                ShapeElement(kind, 0,
                             "<CutoutProperties><HoleRadius ValueMetric=\"11\" ValueImperial=\"0.5\"/>"
                             "<HoleDiameter ValueMetric=\"3\"/></CutoutProperties>"));
        const std::string written = CutoutXml(cutout);
        EXPECT_NE(written.find("<HoleDiameter ValueImperial=\"1.0\" ValueMetric=\"22.0\"/>"),
                  std::string::npos)
            << written;
    }
}

// ---- damaged texts ----

TEST_F(CutoutShapeTest, AnUnknownStoredKindIsNotHandled) {
    for (const int kind : {24, 100, -1}) {
        SCOPED_TRACE(kind);
        TCutoutBase cutout;
        try {
            ReadXml(cutout, ShapeElement(kind, 0));
            ADD_FAILURE() << "no exception";
        } catch (const EkwException& error) {
            EXPECT_STREQ(error.what(), "Legacy Inset Notch not handled!");
        }
    }
}

// The texts are well-formed XML with missing attributes, values that are not numbers or booleans,
// or numbers out of range. All must end in the same error type, so that a caller needs to handle
// only one.
TEST_F(CutoutShapeTest, DamagedShapeElementsFailWithAConversionError) {
    // The last three rows hold valid numbers that overflow only in the conversion of older forms:
    // a double ends near 1.8e308, so twice 1e308 no longer fits, nor does the sum of two such
    // values. The empty HoleRadius in the mouse ears row is what marks it as the older form.
    const std::vector<std::string> damaged = {
        "<Cutout InsetType=\"0\"/>",
        "<Cutout CutoutType=\"x\" InsetType=\"0\"/>",
        "<Cutout CutoutType=\"6\"/>",
        "<Cutout CutoutType=\"6\" InsetType=\"5\"/>",
        "<Cutout CutoutType=\"6\" InsetType=\"-1\"/>",
        "<Cutout CutoutType=\"6\" InsetType=\"0\" CatalogueId=\"a\"/>",
        "<Cutout CutoutType=\"6\" InsetType=\"0\"><CutoutProperties><NotchAlong ValueMetric=\"ten\"/>"
        "</CutoutProperties></Cutout>",
        "<Cutout CutoutType=\"6\" InsetType=\"3\"><Inset><InsetAlong "
        "ValueImperial=\"1e999\"/></Inset></Cutout>",
        "<Cutout CutoutType=\"13\" InsetType=\"0\"><CutoutProperties CountersinkOnFront=\"true\"/></Cutout>",
        "<Cutout CutoutType=\"13\" InsetType=\"0\"><CutoutProperties CountersinkAngle=\"90\"/></Cutout>",
        "<Cutout CutoutType=\"20\" InsetType=\"0\"><CutoutProperties CountersinkAngle=\"90\" "
        "CountersinkOnFront=\"maybe\"/></Cutout>",
        "<Cutout CutoutType=\"20\" InsetType=\"0\"><CutoutProperties CountersinkAngle=\"ninety\" "
        "CountersinkOnFront=\"true\"/></Cutout>",
        // Doubling a radius at the end of the number range.
        "<Cutout CutoutType=\"12\" InsetType=\"0\"><HoleRadius ValueMetric=\"1e308\"/></Cutout>",
        "<Cutout CutoutType=\"10\" InsetType=\"0\"><CutoutProperties><HoleRadius ValueMetric=\"-1e308\"/>"
        "</CutoutProperties></Cutout>",
        "<Cutout CutoutType=\"4\" InsetType=\"0\"><CutoutProperties><HoleRadius/><NotchInwards "
        "ValueMetric=\"1e308\"/>"
        "<HoleOffsetInwards ValueMetric=\"1e308\"/></CutoutProperties></Cutout>",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // A new cutout for each text, so a half-read one cannot influence the next.
        TCutoutBase cutout;
        EXPECT_THROW(ReadXml(cutout, text), EConvertError);
    }
}

// Catalogue texts come in through FromString, where the text itself may be no XML at all. The
// error must be one of the program's own, but not the developer error, which stands for wrong use
// of the code and not for bad data.
TEST_F(CutoutShapeTest, BrokenCatalogueTextsFailWithTheProgramsError) {
    const std::vector<std::string> broken = {
        "<DocumentData><TCPRectangle>",
        "not xml at all",
        "<DocumentData><TCPHoleCounterSunk CountersinkAngle=\"x\" "
        "CountersinkOnFront=\"true\"/></DocumentData>",
        "<DocumentData><TCPHoleCounterSunk/></DocumentData>",
        "<DocumentData><TCPHoleCounterSunk CountersinkAngle=\"1\" CountersinkOnFront=\"true\">"
        "<HoleDiameter ValueMetric=\"nan\"/></TCPHoleCounterSunk></DocumentData>",
    };
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        TCutoutBase cutout;
        cutout.SetCutoutType(TCutoutType::ctHoleCountersunk);
        // The handlers are tried from top to bottom, so the developer error has to come before the
        // general one. Landing in the last, empty handler is the expected result.
        try {
            cutout.Properties()->FromString(text);
            ADD_FAILURE() << "no exception";
        } catch (const EkwDeveloperException&) {
            ADD_FAILURE() << "developer exception";
        } catch (const EkwException&) {
        }
        // The same demand on an inset: its XML is sound, but the radius is not a number. It does
        // not depend on the text of the loop and is simply repeated with it.
        auto inset = CreateCutoutInset(TCutoutInsetType::citRound);
        EXPECT_THROW(inset->FromString("<DocumentData><TCutoutInsetRound><Radius ValueMetric=\"?\"/>"
                                       "</TCutoutInsetRound></DocumentData>"),
                     EConvertError);
    }
    // An empty document element and blank text read nothing.
    TCutoutBase cutout;
    // Empty input is not an error and must not clear anything either: the 50 mm set here are still
    // there after both calls.
    cutout.SetCutoutType(TCutoutType::ctRectangle);
    SetMm(static_cast<TCPRectangle*>(cutout.Properties())->NotchAlong(), 50);
    cutout.Properties()->FromString("");
    cutout.Properties()->FromString("<DocumentData/>");
    EXPECT_EQ(static_cast<TCPRectangle*>(cutout.Properties())->NotchAlong().ValueMetric(), 50);
}

// ---- hole offset corrections ----

class CutoutCorrectionTest : public TShowerTest {
protected:
    // A side panel and a return panel joined square (90 degrees), 10 mm glass.
    void SetUp() override {
        // The base has to run first, since the next line adds panels to its Shower.
        TShowerTest::SetUp();
        Panels = AddPanels(*Shower, {{cSide, cInline}, {cReturn, cSquare}});
        // Two panels in a row share one junction, the first in the list. It exists only after the
        // panels have been added.
        Junction = Shower->Junctions()[0];
        Junction->StoreAngle(90);
        for (TGlassPanel* panel : Panels) {
            // Each panel gets a product of its own, as SetGlass takes over the pointer. The
            // thickness of 10 mm is the number behind all corrections expected below.
            auto glass = std::make_unique<TGlassProduct>();
            glass->Thickness().Assign(0.375, 10);
            panel->SetGlass(std::move(glass));
        }
    }
    // Mitres fixed on the edges, whatever the junction says.
    static void FixMitre(TEdge* AEdge, double AMitre) {
        // The override makes the edge answer the mitre set here, so a test can combine any mitre
        // with any kind of junction.
        AEdge->SetOverrideMitre(true);
        AEdge->SetMitre(AMitre);
    }
    // The left edge of the second panel and the right edge of the first are the two that meet at
    // the junction.
    TEdge* LeftOfReturn() const { return Panels[1]->LeftEdge(); }
    TEdge* RightOfSide() const { return Panels[0]->RightEdge(); }

    // Filled by SetUp with the side panel at 0 and the return panel at 1. The pointers refer to
    // panels in the Shower and are not freed here.
    std::vector<TGlassPanel*> Panels;
    TJunction* Junction = nullptr;
};

// Each row sets up one kind of junction and looks at it from one side. Exactly one of the two
// corrections differs from 0 in each row, so a correction that is counted in both functions is
// noticed.
TEST_F(CutoutCorrectionTest, TheMitreAndJunctionCorrectionsOfTheJunctionEdges) {
    struct TCase {
        const char* Name;
        TJunctionIntersection Intersection;
        bool LeftEdgeOfSecond; // else the right edge of the first panel
        double OwnMitre;
        double FarMitre;       // the other upright edge (junction overlap rows)
        double NeighbourMitre; // the neighbour's edge at the junction (mitre overlap rows)
        // Expected results: a positive value moves the hole further in from the edge, a negative
        // one moves it closer to the edge.
        double Mitre;
        double Junction;
    };
    // With 10 mm glass a mitre of 45 degrees gives 10 x tan 45 = 10, and a square joint gives -10.
    // In the overlap rows the glass counts in full, 10 mm, and a mitre of 60 degrees on the edge
    // concerned stretches it to 10 / cos 60 = 20. For the junction correction that is the panel's
    // own far edge, for the mitre correction the neighbour's edge at the junction.
    const std::vector<TCase> cases = {
        {"mitre, left edge", TJunctionIntersection::NoOverlapMiter, true, 45, 0, 0, 10, 0},
        {"mitre, right edge", TJunctionIntersection::NoOverlapMiter, false, 45, 0, 0, 10, 0},
        {"square, left edge", TJunctionIntersection::NoOverlapSquare, true, 0, 0, 0, 0, -10},
        {"square, right edge", TJunctionIntersection::NoOverlapSquare, false, 0, 0, 0, 0, -10},
        // The left panel overlaps: the right panel's hole moves in by its own glass, the left
        // panel's by the neighbour's glass.
        {"left overlaps, left edge", TJunctionIntersection::LeftPanelOverlaps, true, 0, 0, 0, 0, -10},
        {"left overlaps, left edge, far mitre", TJunctionIntersection::LeftPanelOverlaps, true, 0, 60, 0, 0,
         -20},
        {"left overlaps, right edge", TJunctionIntersection::LeftPanelOverlaps, false, 0, 0, 0, 10, 0},
        {"left overlaps, right edge, neighbour mitre", TJunctionIntersection::LeftPanelOverlaps, false, 0, 0,
         60, 20, 0},
        {"right overlaps, left edge", TJunctionIntersection::RightPanelOverlaps, true, 0, 0, 0, 10, 0},
        {"right overlaps, right edge", TJunctionIntersection::RightPanelOverlaps, false, 0, 0, 0, 0, -10},
        {"right overlaps, right edge, far mitre", TJunctionIntersection::RightPanelOverlaps, false, 0, 60, 0,
         0, -20},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Junction->SetIntersection(c.Intersection);
        // The angle is stored again after the intersection, so each row starts from 90 degrees
        // whatever setting the intersection does to it.
        Junction->StoreAngle(90);
        TEdge* edge = c.LeftEdgeOfSecond ? LeftOfReturn() : RightOfSide();
        TGlassPanel* own = c.LeftEdgeOfSecond ? Panels[1] : Panels[0];
        TGlassPanel* neighbour = c.LeftEdgeOfSecond ? Panels[0] : Panels[1];
        // All three mitres are set in each row, also to 0, because the rows share the same panels
        // and a value from the row before would otherwise remain. The edges are mirrored: seen
        // from the second panel, the neighbour's edge at the junction is the right one of the
        // first.
        FixMitre(edge, c.OwnMitre);
        FixMitre(c.LeftEdgeOfSecond ? own->RightEdge() : own->LeftEdge(), c.FarMitre);
        FixMitre(c.LeftEdgeOfSecond ? neighbour->RightEdge() : neighbour->LeftEdge(), c.NeighbourMitre);
        EXPECT_EQ(CutoutMitreCorrection(*edge).Value(), c.Mitre);
        EXPECT_EQ(CutoutJunctionCorrection(*edge).Value(), c.Junction);
    }
}

// Collects the cases in which the junction has no say: an upright edge at the open end, a bottom
// edge, a straight joint and an edge without a panel.
TEST_F(CutoutCorrectionTest, OtherEdgesAndOpenEndsTakeTheirOwnMitreOnly) {
    // A square joint is chosen because it gives a junction correction of -10 at the joined edges,
    // so a 0 elsewhere means something.
    Junction->SetIntersection(TJunctionIntersection::NoOverlapSquare);
    // The first panel's left edge has no previous panel: only its own mitre counts.
    TEdge* open = Panels[0]->LeftEdge();
    FixMitre(open, 45);
    EXPECT_EQ(CutoutMitreCorrection(*open).Value(), 10);
    EXPECT_EQ(CutoutJunctionCorrection(*open).Value(), 0);
    FixMitre(open, 0);
    EXPECT_EQ(CutoutMitreCorrection(*open).Value(), 0);
    TEdge* bottom = Panels[0]->BottomEdge();
    EXPECT_EQ(CutoutMitreCorrection(*bottom).Value(), 0);
    // A bottom edge is treated like an open end: its own mitre of 45 degrees gives 10.
    FixMitre(bottom, 45);
    EXPECT_EQ(CutoutMitreCorrection(*bottom).Value(), 10);
    // A straight junction moves nothing.
    Junction->StoreAngle(180);
    // The same edge gives -10 at 90 degrees with this intersection, so the 0 comes from the angle
    // of 180 alone.
    EXPECT_EQ(CutoutJunctionCorrection(*LeftOfReturn()).Value(), 0);
    // An edge without a panel.
    TEdge loose;
    // An edge made without a parent has no glass to measure. Both functions must answer 0 instead
    // of reaching for the panel.
    EXPECT_EQ(CutoutMitreCorrection(loose).Value(), 0);
    EXPECT_EQ(CutoutJunctionCorrection(loose).Value(), 0);
}

// Checks which parts make the getter add a correction. The junction is mitred with 45 degrees, so
// the mitre correction is 10 and the junction correction 0; a result of 60 therefore means that
// the mitre correction was used.
TEST_F(CutoutCorrectionTest, TheHoleGetterCorrectsOnlyForPositionedHardware) {
    Junction->SetIntersection(TJunctionIntersection::NoOverlapMiter);
    FixMitre(LeftOfReturn(), 45);
    struct TCase {
        const char* Name;
        // The part the cutout belongs to, or empty for a cutout on its own.
        std::optional<TCutoutOwner> Owner;
        double Hole;   // the single hole's answer
        double UNotch; // the U notch's answer
    };
    // Builds the owner for a row. The edge is the same throughout, the joined left edge of the
    // return panel, so the rows differ only in the part and its flags.
    const auto owner = [this](TCutoutOwnerKind AKind, bool APositioned, bool AFixed, bool ADouble) {
        TCutoutOwner result;
        result.Kind = AKind;
        result.Positioned = APositioned;
        result.InternallyFixed = AFixed;
        result.DoubleHole = ADouble;
        result.Edge = LeftOfReturn();
        return std::optional<TCutoutOwner>(result);
    };
    using K = TCutoutOwnerKind;
    // A positioned clamp uses the mitre correction when fixed internally and the junction
    // correction when not, which is 0 here and leaves 50. A bracket with a single hole corrects
    // the hole but not the U notch, and one with a double hole corrects neither. Handles and other
    // parts leave both alone.
    const std::vector<TCase> cases = {
        {"no part", std::nullopt, 50, 50},
        {"clamp not positioned", owner(K::GlassClamp, false, true, false), 50, 50},
        {"internally fixed clamp", owner(K::GlassClamp, true, true, false), 60, 60},
        {"clamp, junction correction at a mitre", owner(K::GlassClamp, true, false, false), 50, 50},
        {"single-hole bracket", owner(K::SliderGlassBracket, true, false, false), 60, 50},
        {"double-hole bracket", owner(K::SliderGlassBracket, true, false, true), 50, 50},
        {"handle", owner(K::Handle, true, true, false), 50, 50},
        {"other part", owner(K::Other, true, true, false), 50, 50},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOwnedCutout hole;
        hole.Owner = c.Owner;
        // A countersunk hole is used, not a plain single one, because its legend begins with the
        // offset while that of the plain hole is empty. The cast to the single hole class works as
        // the countersunk class builds on it.
        hole.SetCutoutType(TCutoutType::ctHoleCountersunk);
        auto* single = static_cast<TCPHoleSingle*>(hole.Properties());
        // The two values do not match on purpose, so that the imperial 2 can show below that only
        // the current, metric system is corrected.
        single->StoredHoleOffsetInwards().Assign(2, 50);
        EXPECT_EQ(single->HoleOffsetInwards().ValueMetric(), c.Hole);
        EXPECT_EQ(single->HoleOffsetInwards().ValueImperial(), 2); // the other system stays stored
        // The correction is worked out for the answer only. If it were stored, each further
        // question would add another 10 mm.
        EXPECT_EQ(single->StoredHoleOffsetInwards().ValueMetric(), 50);
        // The first five characters are the offset line, such as A: 60, so the legend shows the
        // corrected value and not the stored one.
        EXPECT_EQ(hole.Properties()->LegendText().substr(0, 5),
                  "A: " + std::to_string(static_cast<int>(c.Hole)));

        TOwnedCutout notch;
        notch.Owner = c.Owner;
        notch.SetCutoutType(TCutoutType::ctUNotch);
        // The U notch has its own rule, hence the second column of the table: it follows the clamp
        // but not the bracket.
        auto* u = static_cast<TCPUNotch*>(notch.Properties());
        u->StoredHoleOffsetInwards().Assign(2, 50);
        EXPECT_EQ(u->HoleOffsetInwards().ValueMetric(), c.UNotch);
        // The stored value is written, never the corrected one.
        EXPECT_NE(CutoutXml(notch).find("<HoleOffsetInwards ValueImperial=\"2.0\" ValueMetric=\"50.0\""),
                  std::string::npos);
    }
}

// The counterpart with a negative correction: at a square joint the clamp uses the junction
// correction of -10, so 50 becomes 40 and the stored offset stays at 50.
TEST_F(CutoutCorrectionTest, AClampAtASquareJunctionMovesTheHoleTowardsTheEdge) {
    Junction->SetIntersection(TJunctionIntersection::NoOverlapSquare);
    TOwnedCutout cutout;
    TCutoutOwner owner;
    owner.Kind = TCutoutOwnerKind::GlassClamp;
    owner.Positioned = true;
    owner.Edge = LeftOfReturn();
    cutout.Owner = owner;
    cutout.SetCutoutType(TCutoutType::ctHoleDouble);
    auto* hole = static_cast<TCPHoleDouble*>(cutout.Properties());
    SetMm(hole->StoredHoleOffsetInwards(), 50);
    EXPECT_EQ(hole->HoleOffsetInwards().ValueMetric(), 40);
    EXPECT_EQ(hole->StoredHoleOffsetInwards().ValueMetric(), 50);
}

// A centred towel bar gets its offset from the panel width and the distance between its holes:
// (900 - 600) / 2 = 150. In contrast to the junction corrections, this result is also stored.
TEST_F(CutoutCorrectionTest, ACentredTowelBarStoresTheCentredOffset) {
    TEdge* bottom = Panels[0]->BottomEdge();
    bottom->Length().Assign(900 / 25.4, 900);
    TCutoutOwner owner;
    owner.Kind = TCutoutOwnerKind::Handle;
    owner.Positioned = true;
    owner.TowelBarCentreOnPanel = true;
    // The edge tells the cutout which panel it is on, and with it the bottom edge whose length is
    // used.
    owner.Edge = Panels[0]->LeftEdge();
    for (const TCutoutType kind : {TCutoutType::ctHoleDouble, TCutoutType::ctHoleTriple,
                                   TCutoutType::ctHoleQuadruple, TCutoutType::ctHoleDoubleCountersunk}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TOwnedCutout cutout;
        cutout.Owner = owner;
        cutout.SetCutoutType(kind);
        // The triple, quadruple and double countersunk holes are all read as a double hole, whose
        // class they share as a base, so one getter serves the four kinds.
        auto* hole = static_cast<TCPHoleDouble*>(cutout.Properties());
        SetMm(hole->Hole2OffsetInwards(), 600);
        // A starting value that centring has to replace; if it were still there afterwards,
        // nothing would have been centred.
        SetMm(hole->StoredHoleOffsetInwards(), 20);
        EXPECT_EQ(hole->HoleOffsetInwards().ValueMetric(), 150);
        // Must be checked after the getter, as it is the question for the offset that stores the
        // new value.
        EXPECT_EQ(hole->StoredHoleOffsetInwards().ValueMetric(), 150);
    }
    // Not centred, or a single hole: the stored value.
    owner.TowelBarCentreOnPanel = false;
    // The same handle, edge and sizes without the centring flag: the stored 20 mm come back
    // unchanged, since a handle gets no junction correction either.
    TOwnedCutout plain;
    plain.Owner = owner;
    plain.SetCutoutType(TCutoutType::ctHoleDouble);
    auto* hole = static_cast<TCPHoleDouble*>(plain.Properties());
    SetMm(hole->Hole2OffsetInwards(), 600);
    SetMm(hole->StoredHoleOffsetInwards(), 20);
    EXPECT_EQ(hole->HoleOffsetInwards().ValueMetric(), 20);
}

// A setter given one length can fill only the system in use. The imperial 3 stays as it was and no
// longer matches the metric 45; code that needs both has to assign both.
TEST_F(CutoutShapeTest, SetHoleOffsetInwardsSetsTheCurrentSystemOnly) {
    TCutoutBase cutout;
    cutout.SetCutoutType(TCutoutType::ctHoleSingle);
    auto* hole = static_cast<TCPHoleSingle*>(cutout.Properties());
    hole->StoredHoleOffsetInwards().Assign(3, 70);
    hole->SetHoleOffsetInwards(TLength(45));
    EXPECT_EQ(hole->StoredHoleOffsetInwards().ValueMetric(), 45);
    EXPECT_EQ(hole->StoredHoleOffsetInwards().ValueImperial(), 3);
    EXPECT_EQ(hole->HoleOffsetInwards().ValueMetric(), 45); // no part: the stored value
}

} // namespace vardell
