// The slider kit and the hardware of sliding doors: what each reads from its stored form, the
// defaults of values older documents lack, the hole values of older fittings, the length and
// last edge of a track, and a kit applied to a design's part series.
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "business/Shower.h"
#include "core/Errors.h"
#include "core/Exceptions.h"
#include "core/Xml.h"
#include "models/ShowerDefaultsIntf.h"

#include "business/DesignFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardell {
namespace {

using P = TPartType;

// The root element has the same name that ReadProperties builds, so a text written here can be
// parsed and handed straight back to FromXml, as the test of the kit's stable text does.
std::string PropertiesText(const TPartProperties& AProperties) {
    return XmlOf(AProperties, "Properties");
}

// Both strings are pasted unescaped into one element, so they must already be well-formed XML, and
// fragments joined by a caller need a space between them. A conversion error passes through to the
// caller; ReadError is the variant that turns it into text.
void ReadProperties(TPartProperties& AProperties, const std::string& AAttributes,
                    const std::string& AChildren = "") {
    ReadXml(AProperties, "<Properties " + AAttributes + ">" + AChildren + "</Properties>");
}

// The message of the conversion error reading raises, or "" when it reads.
std::string ReadError(TPartProperties& AProperties, const std::string& AAttributes,
                      const std::string& AChildren = "") {
    // Just EConvertError becomes a text. An exception of another type leaves the function and
    // fails the test, so a refusal of the wrong kind is not mistaken for the expected one.
    try {
        ReadProperties(AProperties, AAttributes, AChildren);
    } catch (const EConvertError& error) {
        return error.what();
    }
    return "";
}

// AText without the attribute AName (and its value).
std::string Without(const std::string& AText, const std::string& AName) {
    // The added =" makes the name match up to its end: "DoubleTrack" does not stop at
    // "DoubleTrackOffset". What stands before the name is not checked, so a longer name with the
    // same ending would match if it came first.
    const std::size_t start = AText.find(AName + "=\"");
    if (start == std::string::npos) {
        // A misspelt name must fail here. Returned unchanged and unreported, the text would still
        // be complete, and the caller would look for the cause in the reader.
        ADD_FAILURE() << AName << " is not in " << AText;
        return AText;
    }
    // The 2 skips the equals sign and the opening quote, so the search finds the closing one. For
    // A="1" B="2" without A, start is 0, the search begins at 3 and finds 4, and the result is
    // B="2" with its leading space.
    const std::size_t end = AText.find('"', start + AName.size() + 2);
    return AText.substr(0, start) + AText.substr(end + 1);
}

// What every kit document names.
const std::string cKitRequired =
    R"(DoorGuideId="1" DoorGuideQuantity="1" DoorRollerId="2" DoorRollerQuantity="2")"
    R"( DoorStopperId="3" DoorStopperQuantity="1" DoubleDoor="false" HeaderId="4")"
    R"( WallBracketId="5" WallBracketQuantity="2")";

// AType selects the kind of cutout and AShape holds the child elements with its sizes, so the two
// have to fit each other. The types used here are 0 for no cutout, 1 for a single hole, 2 for a
// double hole and 6 for a notch; without AShape the CutoutProperties element is empty.
std::string CutoutElement(int AType, const std::string& AShape = "") {
    return R"(<Cutout Id="-1" Index="0" CutoutType=")" + std::to_string(AType) +
           R"(" InsetType="0" CatalogueId="-1" Position="-1" DistinctLabelOffset="0" OffsetPosition="0")"
           R"( PositionLocked="false"><CutoutProperties>)" +
           AShape + "</CutoutProperties></Cutout>";
}

// The imperial and metric numbers are not conversions of each other (1.0 beside 25.0), so an
// expected value shows which of the two was read. The tests expect the metric ones, 12 and 25.
const std::string cSingleHole =
    CutoutElement(1, R"(<HoleDiameter ValueImperial="0.5" ValueMetric="12.0"/>)"
                     R"(<HoleOffsetInwards ValueImperial="1.0" ValueMetric="25.0"/>)");
// The second offset, 50, differs from the first, 25, so that a mix-up of the two holes shows.
const std::string cDoubleHole =
    CutoutElement(2, R"(<HoleDiameter ValueImperial="0.5" ValueMetric="12.0"/>)"
                     R"(<HoleOffsetInwards ValueImperial="1.0" ValueMetric="25.0"/>)"
                     R"(<Hole2OffsetInwards ValueImperial="2.0" ValueMetric="50.0"/>)");
// A notch: no hole at all.
const std::string cNotch = CutoutElement(6, R"(<NotchInwards ValueImperial="1.0" ValueMetric="25.0"/>)");

// FittingType and the four rectangular sizes are left out on purpose: without them a standoff
// still reads, as a round one. Tests that need them append them.
const std::string cStandoffRequired =
    R"(CentrelineOffset="30.0" HoleInset="50.0" HoleInsetChangesOnWidth="false" HoleInsetWidthThreshold="600.0")"
    R"( HoleInsetAwayFromDoor="60.0" HoleInsetAwayFromOther="70.0" AutoAdd3rdFitting="false")"
    R"( MaxWidthFor3rdFitting="1200.0" Centre3rdFitting="false" InsetFor3rdFitting="80.0")";

// RollerType 2 reads as drtHanging while a new roller is drtRound, so the type shows that the
// document was really read. The carriage and bottom track sizes are not needed for reading and are
// appended where a test wants them.
const std::string cRollerRequired =
    R"(CentrelineOffset="30.0" RequiresPair="true" HoleInset="50.0" DoorMaxWeight="80" DoorMaxWidth="1000.0")"
    R"( RollerType="2" RoundClampDiameter="20.0" RoundOuterDiameter="21.0" RoundInnerDiameter="22.0")"
    R"( RoundInnerWidth="23.0" HangingClampDiameter="24.0" HangingClampLength="25.0")";

// Rectangular is false here because a new track starts as true. The fixed panel's attributes are
// left out, since their absence is a case of its own.
const std::string cTrackRequired =
    R"(Diameter="25.0" ProfileDepth="30.0" ProfileHeight="40.0" Rectangular="false" StockLength="2400.0")"
    R"( OffsetFromTop="50.0" DoubleTrack="true" DoubleTrackOffset="45.0")";

// The door inset, 25, and the fixed inset, 20, differ so that a reader that swaps them is caught.
const std::string cBracketRequired =
    R"(HoleDiameter="12.0" HoleDoorInset="25.0" HoleFixedInset="20.0" HoleSetDown="30.0" DoubleHole="false")"
    R"( Hole2SetDownFromHole1="35.0" Hole2InsetFromHole1="40.0" InvertHolesWhenLeftReturn="false")"
    R"( Rectangular="false" DisplayThickness="8.0" DisplayWidth="50.0" DisplayHeight="60.0" DisplayDiameter="45.0")";

// TopMounted is missing here on purpose, because a guide ignores its CutoutInset without it.
const std::string cGuideRequired =
    R"(DoubleDoorGuide="true" DisplayLength="50.0" DisplayHeight="20.0" DisplayWidth="30.0" DisplayMiddleWidth="15.0")";

const std::string cWallBracketRequired = R"(DisplayWidth="50.0" DisplayHeight="60.0" DisplayLength="70.0")";

// Adds to the base fixture a way to make loose parts for its Shower and to reach their properties
// under their concrete class. A test makes the part, takes a reference to its properties and keeps
// the part alive while it uses that reference.
class SliderHardwareTest : public TShowerTest {
protected:
    // The type has to be set before the properties are asked for, because it decides their class.
    // The part is given the shower but is not added to its Parts list, so the caller owns it.
    std::unique_ptr<TPart> NewPart(TPartType AType) {
        auto part = std::make_unique<TPart>(Shower.get());
        part->SetPartType(AType);
        return part;
    }
    template <class T>
    static T& PropertiesOf(TPart& APart) {
        // A cast to a reference throws std::bad_cast when the part's properties are of another
        // class, so a wrong type ends the test at once. T may also be a common base, such as
        // TPPGlassPart for both standoffs and rollers.
        return dynamic_cast<T&>(*APart.Properties());
    }
};

// ---------------------------------------------------------------------------------------------
// The slider kit

TEST_F(SliderHardwareTest, AKitDocumentReadsTheDefaultsOfWhatItLacks) {
    using TCheck = std::function<void(const TPPSliderKit&)>;
    // Some of the checks below capture this by reference; it is declared before the table so that
    // it is still alive when the loop runs them.
    const std::optional<int> empty;
    // One row of the table: the attributes are appended to the required ones, the kit is read and
    // Check looks at the result. The loop also searches the attributes' text to decide which
    // common checks apply.
    struct TCase {
        std::string Name;
        std::string Attributes;
        TCheck Check;
    };
    const std::vector<TCase> cases = {
        {"only what is required", "",
         [&](const TPPSliderKit& AKit) {
             // The optional Ids and quantities of the handle, jamb, sweep, standoff fitting,
             // bumper and brackets read 0 and then hold a value.
             for (const std::optional<int>& value :
                  {AKit.DoorHandleId(), AKit.DoorHandleQuantity(), AKit.DoorJambId(), AKit.DoorSweepId(),
                   AKit.DoorSweepQuantity(), AKit.StandoffFittingId(), AKit.StandoffFittingQuantity(),
                   AKit.DoorBottomBumperId(), AKit.GlassBracket90LeftId(), AKit.GlassBracket90RightId()}) {
                 EXPECT_EQ(value, std::optional<int>(0));
             }
             // The header is the quantity whose default is 1 instead of 0. The next case shows
             // that a stored 0 is kept and not taken for a missing value.
             EXPECT_EQ(AKit.HeaderQuantity(), 1);
             EXPECT_EQ(AKit.DoorJambQuantity(), 0);
             EXPECT_EQ(AKit.DoorBottomBumperQuantity(), 0);
             // Unlike the Ids above, these three do not become 0. The channel keeps what the kit
             // held, which is nothing in a new kit, and the two clamps are emptied when the
             // document names neither.
             EXPECT_EQ(AKit.ChannelId(), empty);
             EXPECT_EQ(AKit.WallClampDefaultId(), empty);
             EXPECT_EQ(AKit.FloorClampDefaultId(), empty);
             EXPECT_EQ(AKit.OverlapApplication(), TSliderOverlapApplication::BothPanelsEqually);
             EXPECT_TRUE(AKit.GlassBracket90SameForBoth());
             EXPECT_EQ(AKit.DoorGuideId(), 1);
             EXPECT_EQ(AKit.DoorRollerQuantity(), 2);
             EXPECT_EQ(AKit.WallBracketId(), 5);
         }},
        {"a header quantity of 0", R"(HeaderQuantity="0")",
         [](const TPPSliderKit& AKit) { EXPECT_EQ(AKit.HeaderQuantity(), 0); }},
        {"an older kit's one bracket",
         R"(GlassBracket90Id="17" GlassBracket90LeftId="3" GlassBracket90RightId="4")",
         [](const TPPSliderKit& AKit) {
             // The old single Id wins over the two newer ones: 17 replaces both 3 and 4. The sides
             // are then equal, which is why the kit also answers that they are the same for both.
             EXPECT_EQ(AKit.GlassBracket90LeftId(), std::optional<int>(17));
             EXPECT_EQ(AKit.GlassBracket90RightId(), std::optional<int>(17));
             EXPECT_TRUE(AKit.GlassBracket90SameForBoth());
         }},
        {"a floor clamp without a wall clamp", R"(FloorClampDefaultId="9")",
         [&](const TPPSliderKit& AKit) {
             // The wall clamp's Id decides whether the floor clamp's is read at all, so the 9 is
             // dropped and both stay empty.
             EXPECT_EQ(AKit.WallClampDefaultId(), empty);
             EXPECT_EQ(AKit.FloorClampDefaultId(), empty);
         }},
        {"a wall clamp without a floor clamp", R"(WallClampDefaultId="8")",
         [](const TPPSliderKit& AKit) {
             // Once the wall clamp is named, a missing floor clamp reads 0 and not empty. Code
             // that tests the floor clamp for a value therefore finds one here.
             EXPECT_EQ(AKit.WallClampDefaultId(), std::optional<int>(8));
             EXPECT_EQ(AKit.FloorClampDefaultId(), std::optional<int>(0));
         }},
        {"a bumper quantity without its part", R"(DoorBottomBumperQuantity="3")",
         [](const TPPSliderKit& AKit) {
             // The quantity counts only beside the bumper's Id: the 3 is ignored, and the 5 the
             // loop sets beforehand is not kept either.
             EXPECT_EQ(AKit.DoorBottomBumperId(), std::optional<int>(0));
             EXPECT_EQ(AKit.DoorBottomBumperQuantity(), 0);
         }},
        {"a bumper without its quantity", R"(DoorBottomBumperId="6")",
         [](const TPPSliderKit& AKit) {
             // The result is 0 although the kit held 5 before reading, so an absent quantity is
             // reset even when the bumper itself is named.
             EXPECT_EQ(AKit.DoorBottomBumperId(), std::optional<int>(6));
             EXPECT_EQ(AKit.DoorBottomBumperQuantity(), 0);
         }},
        {"a right bracket quantity without the left one", R"(GlassBracket90RightQuantity="2")",
         [](const TPPSliderKit& AKit) { EXPECT_EQ(AKit.GlassBracket90RightQuantity(), 0); }},
        {"bracket quantities", R"(GlassBracket90LeftQuantity="2" GlassBracket90RightQuantity="1")",
         [](const TPPSliderKit& AKit) {
             // The right quantity is read because the left one is in the document too; the case
             // before, with the right one alone, gives 0.
             EXPECT_EQ(AKit.GlassBracket90LeftQuantity(), 2);
             EXPECT_EQ(AKit.GlassBracket90RightQuantity(), 1);
         }},
        {"the stored names of the clamp quantities",
         R"(WallClampRequiredQuantity="3" FloorClampRequiredQuantity="2")",
         [](const TPPSliderKit& AKit) {
             // The stored attributes say "Required" where the accessors say "Default". Existing
             // documents depend on the stored names, so renaming them to match the accessors would
             // lose these quantities on reading.
             EXPECT_EQ(AKit.WallClampDefaultQuantity(), 3);
             EXPECT_EQ(AKit.FloorClampDefaultQuantity(), 2);
         }},
        {"a handle place",
         R"(DoorHandleCenterOnDoor="true" DoorHandleMinHeight="900.0" DoorHandleMaxHeight="1200.0")"
         R"( DoorHandleDefaultHeight="1050.0")",
         [](const TPPSliderKit& AKit) {
             // The four handle attributes belong together: a kit with the flag and both limits but
             // no default height is refused, as a later test shows.
             EXPECT_TRUE(AKit.DoorHandleCenterOnDoor());
             EXPECT_EQ(AKit.DoorHandleMinHeight(), TLength(900.0));
             EXPECT_EQ(AKit.DoorHandleDefaultHeight(), TLength(1050.0));
         }},
        {"an overlap on the fixed panel", R"(DoorOverlap="25.0" OverlapApplication="2" MaxCurbSlope="4.0")",
         [](const TPPSliderKit& AKit) {
             // The stored number 2 stands for FixedPanelOnly. The next number, 3, is outside the
             // enumeration and makes the document unreadable.
             EXPECT_EQ(AKit.DoorOverlap(), TLength(25.0));
             EXPECT_EQ(AKit.OverlapApplication(), TSliderOverlapApplication::FixedPanelOnly);
             EXPECT_EQ(AKit.MaxCurbSlope(), TLength(4.0));
         }},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Name);
        TPPSliderKit kit;
        // Values the document does not hold are not kept from before.
        kit.SetDoorHandleCenterOnDoor(true);
        kit.SetDoorHandleMinHeight(5);
        kit.SetDoorOverlap(7);
        kit.SetOverlapApplication(TSliderOverlapApplication::SlidingPanelOnly);
        kit.SetMaxCurbSlope(3);
        // This left quantity is held by the kit and not by the document. It does not help the case
        // that stores a right quantity alone, so what the kit held before cannot stand in for the
        // missing attribute.
        kit.SetGlassBracket90LeftQuantity(4);
        kit.SetDoorBottomBumperQuantity(5);
        ReadProperties(kit, cKitRequired + " " + item.Attributes);
        item.Check(kit);
        // The search looks in the case's own attributes and finds the handle place case alone. For
        // the other cases the handle's flag and height have to be back at false and 0 in spite of
        // the values set above.
        if (item.Attributes.find("DoorHandle") == std::string::npos) {
            EXPECT_FALSE(kit.DoorHandleCenterOnDoor());
            EXPECT_EQ(kit.DoorHandleMinHeight(), TLength(0.0));
        }
        // The same for the overlap: every case but the last one must have lost the 7, the
        // sliding-panel application and the slope of 3. DoorOverlap stands for all three because
        // that case stores them together.
        if (item.Attributes.find("DoorOverlap") == std::string::npos) {
            EXPECT_EQ(kit.DoorOverlap(), TLength(0.0));
            EXPECT_EQ(kit.OverlapApplication(), TSliderOverlapApplication::BothPanelsEqually);
            EXPECT_EQ(kit.MaxCurbSlope(), TLength(0.0));
        }
    }
}

TEST_F(SliderHardwareTest, AKitReadKeepsItsChannelAndEmptiesItsDefaultClampsWhenTheDocumentHasNone) {
    TPPSliderKit kit;
    // Values are set for all three so that keeping and emptying can be told apart; in a new kit
    // both would look the same.
    kit.SetChannelId(5);
    kit.SetWallClampDefaultId(8);
    kit.SetFloorClampDefaultId(9);
    ReadProperties(kit, cKitRequired);
    EXPECT_EQ(kit.ChannelId(), std::optional<int>(5));
    EXPECT_EQ(kit.WallClampDefaultId(), std::nullopt);
    EXPECT_EQ(kit.FloorClampDefaultId(), std::nullopt);
    // A stored 0 replaces the 5 and is a value of its own, different from an empty channel.
    ReadProperties(kit, cKitRequired + R"( ChannelId="0")");
    EXPECT_EQ(kit.ChannelId(), std::optional<int>(0));
}

TEST_F(SliderHardwareTest, AKitDocumentWithoutARequiredValueCannotBeRead) {
    for (const std::string name :
         {"DoorGuideId", "DoorGuideQuantity", "DoorRollerId", "DoorRollerQuantity", "DoorStopperId",
          "DoorStopperQuantity", "DoubleDoor", "HeaderId", "WallBracketId", "WallBracketQuantity"}) {
        SCOPED_TRACE(name);
        TPPSliderKit kit;
        // The document has no HeaderQuantity, which would read as 1. A surviving 6 therefore shows
        // that the required values are checked before anything is assigned.
        kit.SetHeaderQuantity(6);
        const std::string error = ReadError(kit, Without(cKitRequired, name));
        // The message has to contain the missing attribute's name, so that whoever meets the error
        // knows what the document lacks.
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_EQ(kit.HeaderQuantity(), 6) << "a refused document changes nothing";
    }
    TPPSliderKit kit;
    // Three different refusals on top of a complete document: a handle place without its default
    // height, an overlap number past the end of the enumeration, and an Id that is not a number.
    for (const std::string& attributes :
         {std::string(
              R"(DoorHandleCenterOnDoor="false" DoorHandleMinHeight="1.0" DoorHandleMaxHeight="2.0")"),
          std::string(R"(OverlapApplication="3")"), std::string(R"(DoorHandleId="x")")}) {
        SCOPED_TRACE(attributes);
        EXPECT_NE(ReadError(kit, cKitRequired + " " + attributes), "");
    }
    // A list item needs both its Id and its item code; the lists keep what they held.
    (*kit.CompatibleSeals())[1] = "S1";
    EXPECT_NE(ReadError(kit, cKitRequired, R"(<CompatibleSeals><Handle1 Id="2"/></CompatibleSeals>)"), "");
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping:
    // without them the comma in {1, "S1"} would split the macro's arguments.
    EXPECT_EQ(*kit.CompatibleSeals(), (TCompatibleItems{{1, "S1"}}));
}

TEST_F(SliderHardwareTest, AKitsTextIsStableFromItsSecondWriteOn) {
    // Reading fills Ids that were left out with 0, so the text written after the first read has
    // attributes the first text lacks. From then on nothing is missing and the text no longer
    // changes. Comparing the first text with the second for equality would therefore be wrong.
    TPPSliderKit kit;
    kit.SetDoorGuideId(3);
    kit.SetChannelId(std::nullopt);
    // Just the right bracket is set. The left one is left out of the first text and comes back as
    // 0, which makes the two sides differ.
    kit.SetGlassBracket90RightId(5);
    kit.SetWallClampDefaultId(8);
    (*kit.CompatibleSeals())[4] = "S4";
    (*kit.CompatibleClamps())[2] = "C2";
    const std::string first = PropertiesText(kit);
    // Empty optional values are left out.
    for (const std::string name : {"DoorHandleId", "DoorSweepId", "GlassBracket90LeftId", "ChannelId",
                                   "FloorClampDefaultId", "DoorBottomBumperId"}) {
        // The leading space and the equals sign limit the search to a whole attribute name, so a
        // longer name that contains this one does not count.
        EXPECT_EQ(first.find(" " + name + "="), std::string::npos) << name;
    }
    // The clamps are stored under CompatibleWallClamps although the accessor is CompatibleClamps,
    // and an item's key in the list becomes its Id attribute.
    EXPECT_NE(first.find(R"(<CompatibleWallClamps><Handle1 Id="2" ItemCode="C2"/></CompatibleWallClamps>)"),
              std::string::npos);

    TPPSliderKit read;
    // The parsed document is a temporary that lives until the end of this statement, just long
    // enough for FromXml to read from its root element. Keeping the element for later would need a
    // named document.
    read.FromXml(TXmlDocument::Parse(first).DocumentElement());
    EXPECT_EQ(read.GlassBracket90LeftId(), std::optional<int>(0));
    // The left Id now reads 0 and the right one is 5, so they count as different.
    EXPECT_FALSE(read.GlassBracket90SameForBoth());
    EXPECT_EQ(read.FloorClampDefaultId(), std::optional<int>(0)) << "the wall clamp held a value";
    // The channel is the Id that does not turn into 0: reading leaves it alone when it is absent,
    // and the new kit had none.
    EXPECT_EQ(read.ChannelId(), std::nullopt);
    EXPECT_EQ(*read.CompatibleSeals(), *kit.CompatibleSeals());
    EXPECT_EQ(*read.CompatibleClamps(), *kit.CompatibleClamps());
    const std::string second = PropertiesText(read);
    // The zeros that reading filled in are now written out, which is the difference between the
    // two texts.
    EXPECT_NE(second, first);
    TPPSliderKit again;
    // This round goes through ToString and FromString instead of the XML element, so both ways of
    // storing a kit have to agree on the same content.
    again.FromString(read.ToString());
    EXPECT_EQ(PropertiesText(again), second);
}

TEST_F(SliderHardwareTest, TheBracketsAreTheSameForBothReturnsWhenTheirIdsAreEqual) {
    const std::optional<int> empty;
    // The optionals themselves are compared, so an Id of 0 differs from an empty one, while two
    // empty ones are equal. A read document without bracket Ids gives 0 on both sides and so also
    // counts as the same.
    const struct {
        std::optional<int> Left, Right;
        bool Same;
    } cases[] = {{empty, empty, true}, {5, 5, true}, {empty, 5, false}, {0, empty, false}, {5, 6, false}};
    for (const auto& item : cases) {
        TPPSliderKit kit;
        kit.SetGlassBracket90LeftId(item.Left);
        kit.SetGlassBracket90RightId(item.Right);
        EXPECT_EQ(kit.GlassBracket90SameForBoth(), item.Same)
            << item.Left.value_or(-1) << " " << item.Right.value_or(-1);
    }
}

TEST_F(SliderHardwareTest, AKitsListsTakeTheLaterItemOfAnIdAndAddToWhatTheyHold) {
    TPPSliderKit kit;
    (*kit.CompatibleClamps())[1] = "C1";
    // Kept to compare the object itself at the end: code that took hold of the list before a read
    // must go on seeing the kit's current clamps.
    const auto clamps = kit.CompatibleClamps();
    // The names of the item elements do not matter, since Seal and Handle2 are both read. The
    // names of the lists do: the clamps come from CompatibleWallClamps, and C4 under
    // CompatibleClamps is ignored.
    ReadProperties(
        kit, cKitRequired,
        R"(<CompatibleSeals><Seal Id="7" ItemCode="A"/><Handle2 Id="7" ItemCode="B"/></CompatibleSeals>)"
        R"(<CompatibleWallClamps><Handle1 Id="3" ItemCode="C3"/></CompatibleWallClamps>)"
        R"(<CompatibleClamps><Handle1 Id="4" ItemCode="C4"/></CompatibleClamps>)");
    // Both seals have Id 7, so the later one, B, replaces A.
    EXPECT_EQ(*kit.CompatibleSeals(), (TCompatibleItems{{7, "B"}}));
    // C1 was held before the read and stays, and C3 joins it. Reading twice into one kit therefore
    // adds up; a clean list needs a new kit.
    EXPECT_EQ(*kit.CompatibleClamps(), (TCompatibleItems{{1, "C1"}, {3, "C3"}}));
    EXPECT_EQ(kit.CompatibleClamps(), clamps) << "the list stays the same object";
}

TEST_F(SliderHardwareTest, AKitPartSetsTheDesignsClampThresholdsAndPositions) {
    auto hardware = Shower->ShowerDefaults()->GetHardware();
    ASSERT_NE(hardware, nullptr);
    // A marker for the wall side: the kit below has no wall clamp quantity, so this 2 must survive
    // although the kit is applied.
    hardware->GetClampRise1()->GetValue().SetValue(2);
    TPartSeries& series = Shower->PartSeries();
    // A handle is chosen beforehand because the kit names none. Its Id reads 0, and applying the
    // kit must not replace 70 with that.
    series.DoorHandle().SetId(70);
    series.DoorHandle().SetSelected(true);

    auto part = NewPart(P::ptSliderKit);
    part->SetId(900);
    // Read from a catalogue text, as the part master list gives it.
    PropertiesOf<TPPSliderKit>(*part).FromString(
        "<DocumentData><TPPSliderKit " + cKitRequired +
        R"( FloorClampRequiredQuantity="3" WallClampDefaultId="44" DoorSweepId="41" ChannelId="42")"
        R"( DoorJambId="43"/></DocumentData>)");
    // The wrapper accepts slider kit parts alone, which the end of this test checks with a door
    // roller.
    const TSliderKitPart kit(*part);
    // One call passes the kit's Id, clamp thresholds and fitting Ids on to the design. The
    // properties have to be read before it, since it works with what the kit holds at that moment.
    series.ApplySliderKit(&kit);

    EXPECT_EQ(series.SliderKitId(), std::optional<int>(900));
    // The one floor clamp quantity of 3 goes into all three run thresholds.
    for (const auto& threshold :
         {hardware->GetClampRun1(), hardware->GetClampRun2(), hardware->GetClampRunElse()}) {
        EXPECT_DOUBLE_EQ(threshold->GetValue().Value(), 3);
    }
    EXPECT_DOUBLE_EQ(hardware->GetClampRise1()->GetValue().Value(), 2) << "no wall clamp quantity";
    // Naming a wall clamp also selects it, so the position takes effect without a further step.
    EXPECT_EQ(series.ClampWall().Id(), 44);
    EXPECT_TRUE(series.ClampWall().Selected());
    // The floor clamp Id read 0 beside the wall clamp's and is taken as it is.
    EXPECT_EQ(series.ClampFloor().Id(), 0);
    EXPECT_TRUE(series.ClampFloor().Selected());
    EXPECT_EQ(series.DoorHandle().Id(), 70) << "the handle Id read 0, which names nothing";
    EXPECT_EQ(series.DoorSweep().Id(), 41);
    // The kit's channel becomes the floor channel of the series.
    EXPECT_EQ(series.ChannelFloor().Id(), 42);
    // The kit's door jamb goes to the position of the vinyl on the handle side; the series uses
    // another name for it than the kit.
    EXPECT_EQ(series.DoorVinylHandleSide().Id(), 43);

    auto notAKit = NewPart(P::ptDoorRoller);
    // Braces are needed here: with parentheses the statement would declare a pointer called
    // notAKit instead of building a wrapper, and nothing would be thrown.
    EXPECT_THROW(TSliderKitPart{*notAKit}, EkwDeveloperException);
}

// ---------------------------------------------------------------------------------------------
// Tracks

TEST_F(SliderHardwareTest, ATrackSpansTheDoorPlaneFromItsEdge) {
    // Two side panels and a door stand in line and form the door plane. The fourth panel is a
    // return at a right angle, where a track has to end.
    auto panels =
        AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}, {cSide, cInline}, {cReturn, cSquare}});
    // The four lengths differ so that a sum shows which panels went into it: 1600 is the first
    // three, and 2400 would include the return.
    const double tops[] = {400, 700, 500, 800};
    for (int i = 0; i < 4; ++i) {
        panels[i]->TopEdge()->Length().SetValue(tops[i]);
    }
    // The gaps are asked from the panel instead of being written as numbers, so the expected
    // lengths stay right when the fixture's default gaps change.
    const auto gaps = [](const TGlassPanel* APanel) {
        return APanel->LeftEdge()->TightGap().Amount().Value() +
               APanel->RightEdge()->TightGap().Amount().Value();
    };
    auto part = NewPart(P::ptSliderTrack);
    auto& track = PropertiesOf<TPPSliderTrack>(*part);
    // Without an edge a track has no place in the design: its length is 0 and there is no last
    // edge. Callers have to expect the null pointer.
    EXPECT_EQ(track.GetLength(), TLength(0.0));
    EXPECT_EQ(track.LastEdge(), nullptr);

    // From the first panel: every panel of the door plane, but not the return.
    track.SetEdge(panels[0]->TopEdge());
    // The walk starts at the first panel and adds 400, 700 and 500 with both gaps of each of these
    // panels. The return's 800 is missing from the sum.
    EXPECT_DOUBLE_EQ(static_cast<double>(track.GetLength()),
                     400 + 700 + 500 + gaps(panels[0]) + gaps(panels[1]) + gaps(panels[2]));
    EXPECT_EQ(track.LastEdge(), panels[2]->TopEdge());
    // From the last panel of the door plane: that edge and its panel's gaps. The start edge
    // counts with its own length even when it is not the top edge.
    panels[2]->BottomEdge()->Length().SetValue(450);
    track.SetEdge(panels[2]->BottomEdge());
    // The bottom edge's 450 counts and not the 500 of the same panel's top edge.
    EXPECT_DOUBLE_EQ(static_cast<double>(track.GetLength()), 450 + gaps(panels[2]));
    // The last edge is a top edge even though the track was set on the bottom one, so it need not
    // be the edge the track started from.
    EXPECT_EQ(track.LastEdge(), panels[2]->TopEdge());
    // On the return, off the door plane, the walk stops at the last panel.
    track.SetEdge(panels[3]->TopEdge());
    // The walk does not turn back into the door plane either: the return's own 800 and its gaps
    // are the whole length.
    EXPECT_DOUBLE_EQ(static_cast<double>(track.GetLength()), 800 + gaps(panels[3]));
    EXPECT_EQ(track.LastEdge(), panels[3]->TopEdge());
}

TEST_F(SliderHardwareTest, ATrackReadsItsFixedPanelOnlyWithItsFlag) {
    auto part = NewPart(P::ptSliderTrack);
    auto& track = PropertiesOf<TPPSliderTrack>(*part);
    EXPECT_TRUE(track.Rectangular());
    // The track is filled with values that differ from those of the document, to show which
    // survive a document without the FixedPanelAttached flag.
    track.SetFixedPanelAttached(true);
    track.SetFixedPanelCentreOffset(12);
    track.FixedPanelClearance().OwnAmount().Assign(0.25, 6.0);
    track.SetInternalWallBracket(true);
    track.SetBottomMounted(true);
    ReadProperties(track, cTrackRequired,
                   R"(<FixedClearance Id="-1" Index="0" PartIndex="0" AlwaysApply="false" Reference="1">)"
                   R"(<Amount ValueImperial="1.0" ValueMetric="25.0"/></FixedClearance>)");
    // Without the flag the whole fixed panel group stays as it was, and even the clearance element
    // that the document does contain is passed over: 6.0 remains and not 25.0.
    EXPECT_TRUE(track.FixedPanelAttached());
    EXPECT_EQ(track.FixedPanelCentreOffset(), TLength(12.0));
    EXPECT_EQ(track.FixedPanelClearance().Amount().ValueMetric(), 6.0);
    // These two flags lie outside the group and fall back to false when they are absent.
    EXPECT_FALSE(track.InternalWallBracket());
    EXPECT_FALSE(track.BottomMounted());
    EXPECT_FALSE(track.Rectangular());
    EXPECT_EQ(track.DoubleTrackOffset(), TLength(45.0));
    EXPECT_EQ(track.OffsetFromTop(), TLength(50.0));

    // The presence of the flag opens the group, not its value: it says false here and the offset
    // of 3.0 is still read.
    ReadProperties(track, cTrackRequired + R"( FixedPanelAttached="false" FixedPanelCentreOffset="3.0")");
    EXPECT_FALSE(track.FixedPanelAttached());
    EXPECT_EQ(track.FixedPanelCentreOffset(), TLength(3.0));
    EXPECT_EQ(track.FixedPanelClearance().Amount().ValueMetric(), 6.0) << "no clearance element keeps it";
}

// ---------------------------------------------------------------------------------------------
// Every class: required values and the defaults of those older documents lack

TEST_F(SliderHardwareTest, EveryRequiredValueOfTheHardwareIsNamedWhenItIsMissing) {
    // A row holds a complete document for one part type and the names that may not be missing from
    // it. Some are needed only beside another attribute: a track without FixedPanelAttached reads
    // without its centre offset, and a standoff without FittingType without its rectangular sizes.
    const struct {
        TPartType Type;
        std::string Attributes;
        std::vector<std::string> Required;
    } cases[] = {
        {P::ptSliderTrack,
         cTrackRequired + R"( FixedPanelAttached="true" FixedPanelCentreOffset="1.0")",
         {"Diameter", "ProfileDepth", "ProfileHeight", "Rectangular", "StockLength", "OffsetFromTop",
          "DoubleTrack", "DoubleTrackOffset", "FixedPanelCentreOffset"}},
        {P::ptSliderWallBracket, cWallBracketRequired, {"DisplayWidth", "DisplayHeight", "DisplayLength"}},
        {P::ptSliderGlassBracket,
         cBracketRequired,
         {"HoleDiameter", "HoleDoorInset", "HoleFixedInset", "HoleSetDown", "DoubleHole",
          "Hole2SetDownFromHole1", "Hole2InsetFromHole1", "InvertHolesWhenLeftReturn", "Rectangular",
          "DisplayThickness", "DisplayWidth", "DisplayHeight", "DisplayDiameter"}},
        {P::ptStandoffFitting,
         cStandoffRequired + R"( FittingType="1" RectangularBackHeight="1.0" RectangularBackWidth="2.0")"
                             R"( RectangularFrontHeight="3.0" RectangularFrontWidth="4.0")",
         {"CentrelineOffset", "HoleInset", "HoleInsetChangesOnWidth", "HoleInsetWidthThreshold",
          "HoleInsetAwayFromDoor", "HoleInsetAwayFromOther", "AutoAdd3rdFitting", "MaxWidthFor3rdFitting",
          "Centre3rdFitting", "InsetFor3rdFitting", "RectangularBackHeight", "RectangularBackWidth",
          "RectangularFrontHeight", "RectangularFrontWidth"}},
        {P::ptDoorRoller,
         cRollerRequired +
             R"( CarriageInnerHeight="1.0" CarriageInnerWidth="2.0" CarriageOverhangInnerHeight="3.0")"
             R"( CarriageThickness="4.0" CarriageLength="5.0" BottomTrackRectHeight="6.0")"
             R"( BottomTrackRectWidth="7.0" BottomTrackRoundDiam="8.0")",
         {"CentrelineOffset", "RequiresPair", "HoleInset", "DoorMaxWeight", "DoorMaxWidth", "RollerType",
          "RoundClampDiameter", "RoundOuterDiameter", "RoundInnerDiameter", "RoundInnerWidth",
          "HangingClampDiameter", "HangingClampLength", "CarriageInnerWidth", "CarriageOverhangInnerHeight",
          "CarriageThickness", "CarriageLength", "BottomTrackRectWidth", "BottomTrackRoundDiam"}},
        {P::ptDoorGuide,
         cGuideRequired + R"( TopMounted="true" CutoutInset="5.0")",
         {"DoubleDoorGuide", "DisplayLength", "DisplayHeight", "DisplayWidth", "DisplayMiddleWidth",
          "CutoutInset"}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(PartTypeText(item.Type));
        auto part = NewPart(item.Type);
        // The complete document has to read first. Otherwise the errors below could come from
        // something other than the removed attribute.
        EXPECT_EQ(ReadError(*part->Properties(), item.Attributes), "");
        for (const std::string& name : item.Required) {
            SCOPED_TRACE(name);
            // A new part for every name, so that no value from an earlier read can hide the
            // missing one.
            auto fresh = NewPart(item.Type);
            const std::string error = ReadError(*fresh->Properties(), Without(item.Attributes, name));
            // The quotes are part of the search. Without them an error about HoleInsetAwayFromDoor
            // would also pass for HoleInset.
            EXPECT_NE(error.find("\"" + name + "\""), std::string::npos) << error;
        }
    }
    // Enumerations outside their range do not convert.
    auto roller = NewPart(P::ptDoorRoller);
    // The valid type is taken out before the bad one is added, because an element with the same
    // attribute twice is not well-formed XML and would be refused for that reason.
    EXPECT_NE(ReadError(*roller->Properties(), Without(cRollerRequired, "RollerType") + R"( RollerType="6")"),
              "");
    auto standoff = NewPart(P::ptStandoffFitting);
    // The sizes are complete and FittingType 1 reads with them in the table above, so the 2 is the
    // one reason for the refusal.
    EXPECT_NE(ReadError(*standoff->Properties(),
                        cStandoffRequired +
                            R"( FittingType="2" RectangularBackHeight="1.0" RectangularBackWidth="2.0")"
                            R"( RectangularFrontHeight="3.0" RectangularFrontWidth="4.0")"),
              "");
}

TEST_F(SliderHardwareTest, OlderHardwareDocumentsReadTheDefaultsOfWhatTheyLack) {
    // A new roller has no round clamp inside, one read without the flag has.
    auto roller = NewPart(P::ptDoorRoller);
    auto& rollerProps = PropertiesOf<TPPDoorRoller>(*roller);
    EXPECT_FALSE(rollerProps.RoundClampInterior());
    EXPECT_EQ(rollerProps.RollerType(), TDoorRollerType::drtRound);
    // Missing values behave in two ways. The bumber flag is reset to false, while the maximum
    // height, the inside mount and the carriage and bottom track sizes keep what the roller held.
    // All are set to other than the reset value here to make that visible.
    rollerProps.SetIsBumber(true);
    rollerProps.SetDoorMaxHeight(2000);
    rollerProps.SetInsideOnlyMount(true);
    rollerProps.SetCarriageLength(9);
    rollerProps.SetBottomTrackRoundDiam(8);
    ReadProperties(rollerProps, cRollerRequired);
    EXPECT_TRUE(rollerProps.RoundClampInterior());
    EXPECT_FALSE(rollerProps.IsBumber());
    EXPECT_EQ(rollerProps.DoorMaxHeight(), TLength(2000.0));
    EXPECT_TRUE(rollerProps.InsideOnlyMount());
    EXPECT_EQ(rollerProps.CarriageLength(), TLength(9.0));
    EXPECT_EQ(rollerProps.BottomTrackRoundDiam(), TLength(8.0));
    // The type came from the document, so the values kept above are not the sign of a read that
    // did nothing.
    EXPECT_EQ(rollerProps.RollerType(), TDoorRollerType::drtHanging);

    // A guide without "TopMounted" is floor-mounted without inset, whatever the document says.
    auto guide = NewPart(P::ptDoorGuide);
    auto& guideProps = PropertiesOf<TPPDoorGuide>(*guide);
    guideProps.SetTopMounted(true);
    guideProps.SetCutoutInset(4);
    ReadProperties(guideProps, cGuideRequired + R"( CutoutInset="5.0")");
    EXPECT_FALSE(guideProps.TopMounted());
    // Neither the 5.0 of the document nor the 4 set before remains: the inset has a meaning only
    // for a guide with TopMounted, and without it becomes 0.
    EXPECT_EQ(guideProps.CutoutInset(), TLength(0.0));
    EXPECT_TRUE(guideProps.DoubleDoorGuide());

    // A standoff without "FittingType" is round and keeps its rectangular sizes.
    auto standoff = NewPart(P::ptStandoffFitting);
    auto& standoffProps = PropertiesOf<TPPStandoffFitting>(*standoff);
    // Set to rectangular beforehand, so that the round type afterwards comes from the read and not
    // from construction.
    standoffProps.SetFittingType(TStandoffFittingType::sftRectangular);
    standoffProps.SetRectangularFrontWidth(43);
    ReadProperties(standoffProps, cStandoffRequired);
    EXPECT_EQ(standoffProps.FittingType(), TStandoffFittingType::sftRound);
    EXPECT_EQ(standoffProps.RectangularFrontWidth(), TLength(43.0));
    // The accessor speaks of the panel's width, but the stored name is HoleInsetWidthThreshold.
    EXPECT_EQ(standoffProps.HoleInsetPanelWidthThreshold(), TLength(600.0));

    // A glass bracket without "UseHoles" uses them, and keeps its inset without "CutoutInset".
    auto bracket = NewPart(P::ptSliderGlassBracket);
    auto& bracketProps = PropertiesOf<TPPSliderGlassBracket>(*bracket);
    EXPECT_TRUE(bracketProps.UseHoles());
    EXPECT_FALSE(bracketProps.DoubleHole());
    // A new bracket already has a single hole as its second cutout, although it does not use a
    // double hole.
    EXPECT_EQ(bracketProps.Cutout2().CutoutType(), TCutoutType::ctHoleSingle);
    // Both values are changed first: the flag must come back as true, the inset must stay 6.
    bracketProps.SetUseHoles(false);
    bracketProps.SetCutoutInset(6);
    ReadProperties(bracketProps, cBracketRequired);
    EXPECT_TRUE(bracketProps.UseHoles());
    EXPECT_EQ(bracketProps.CutoutInset(), TLength(6.0));
    EXPECT_EQ(bracketProps.HoleFixedInset(), TLength(20.0));
    EXPECT_EQ(bracketProps.HoleDoorInset(), TLength(25.0));
}

TEST_F(SliderHardwareTest, StandoffsAndRollersAlwaysCheckTheGlassThickness) {
    for (const auto& [type, attributes] :
         {std::pair{P::ptStandoffFitting, cStandoffRequired}, std::pair{P::ptDoorRoller, cRollerRequired}}) {
        SCOPED_TRACE(PartTypeText(type));
        auto part = NewPart(type);
        // Both classes are reached through their common base, which holds the thickness check and
        // its limits.
        auto& fitting = PropertiesOf<TPPGlassPart>(*part);
        ReadProperties(fitting, std::string(R"(CheckGlassThickness="false" )") + attributes,
                       R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)");
        // The document says false and the part still answers true, so for these two types the
        // stored flag has no effect. The text written next says true as well.
        EXPECT_TRUE(fitting.CheckGlassThickness());
        EXPECT_NE(PropertiesText(fitting).find(R"(CheckGlassThickness="true")"), std::string::npos);
        EXPECT_EQ(fitting.MaxGlassThickness().ValueMetric(), 12.0);
    }
    // The thickness views give and set the current system's value only.
    auto roller = NewPart(P::ptDoorRoller);
    auto& rollerProps = PropertiesOf<TPPDoorRoller>(*roller);
    // The two systems' values are set apart, so that the next call shows which one it changes: the
    // metric value goes from 6 to 8 and the imperial 0.25 stays.
    rollerProps.MinGlassThickness().Assign(0.25, 6.0);
    rollerProps.SetGlassThicknessMin(8);
    EXPECT_EQ(rollerProps.GlassThicknessMin(), TLength(8.0));
    EXPECT_EQ(rollerProps.MinGlassThickness().ValueImperial(), 0.25);
    auto standoff = NewPart(P::ptStandoffFitting);
    PropertiesOf<TPPStandoffFitting>(*standoff).SetGlassThicknessMax(12);
    EXPECT_EQ(PropertiesOf<TPPStandoffFitting>(*standoff).MaxGlassThickness().ValueMetric(), 12.0);
    // A limit set through the view leaves the other system's value at 0.0; it is not converted.
    EXPECT_EQ(PropertiesOf<TPPStandoffFitting>(*standoff).MaxGlassThickness().ValueImperial(), 0.0);
}

// ---------------------------------------------------------------------------------------------
// Holes

TEST_F(SliderHardwareTest, StandoffsAndRollersAnswerTheirCutoutsHoles) {
    // SetDown is the first hole's offset inwards and SetDown2 the second's. A 0 stands for a hole
    // the cutout does not have.
    const struct {
        std::string Name;
        std::string Cutout;
        double Diameter, SetDown, SetDown2;
    } cases[] = {
        {"single hole", cSingleHole, 12, 25, 0},
        {"double hole", cDoubleHole, 12, 25, 50},
        {"notch", cNotch, 0, 0, 0},
        {"no cutout", CutoutElement(0), 0, 0, 0},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.Name);
        auto standoff = NewPart(P::ptStandoffFitting);
        auto& standoffProps = PropertiesOf<TPPStandoffFitting>(*standoff);
        ReadProperties(standoffProps, cStandoffRequired, item.Cutout);
        // The fittings take these answers from their cutout. Without a hole they answer 0 instead
        // of failing, and the notch's own 25.0 must not pass for a set-down.
        EXPECT_EQ(standoffProps.HoleDiameter(), TLength(item.Diameter));
        EXPECT_EQ(standoffProps.HoleSetDown(), TLength(item.SetDown));
        EXPECT_EQ(standoffProps.Hole2OffsetInwards(), TLength(item.SetDown2));
        auto roller = NewPart(P::ptDoorRoller);
        auto& rollerProps = PropertiesOf<TPPDoorRoller>(*roller);
        ReadProperties(rollerProps, cRollerRequired, item.Cutout);
        EXPECT_EQ(rollerProps.HoleDiameter(), TLength(item.Diameter));
        EXPECT_EQ(rollerProps.HoleSetDown(), TLength(item.SetDown));
        EXPECT_EQ(rollerProps.Hole2OffsetInwards(), TLength(item.SetDown2));
    }
}

TEST_F(SliderHardwareTest, OlderFittingsGiveTheirHolesSizesToTheirCutouts) {
    // Both numbers differ from those of the cutouts, 12 and 25, so the result shows which source
    // won.
    const std::string legacy = R"( HoleDiameter="14.0" HoleSetDown="35.0")";
    for (const auto& [type, attributes] :
         {std::pair{P::ptStandoffFitting, cStandoffRequired}, std::pair{P::ptDoorRoller, cRollerRequired}}) {
        SCOPED_TRACE(PartTypeText(type));
        auto part = NewPart(type);
        ReadProperties(*part->Properties(), attributes + legacy, cSingleHole);
        // A cast of a pointer gives null for another kind of cutout, and the assertion after it
        // stops the test before the pointer is used.
        const auto* hole = dynamic_cast<TCPHoleSingle*>(part->Cutout()->Properties());
        ASSERT_NE(hole, nullptr);
        EXPECT_EQ(hole->HoleDiameter().ValueMetric(), 14.0) << "the fitting's values win";
        EXPECT_EQ(hole->StoredHoleOffsetInwards().ValueMetric(), 35.0);
        EXPECT_EQ(hole->HoleDiameter().ValueImperial(), 0.5) << "only the current system's value";
        // The space before the name makes this a search for an attribute of the fitting. The
        // cutout's own HoleDiameter is an element, with a bracket before its name, and is not
        // found.
        const std::string written = PropertiesText(*part->Properties());
        EXPECT_EQ(written.find(R"( HoleDiameter=")"), std::string::npos)
            << "the hole is written in the cutout";

        // A cutout that is no hole cannot take them: the document is refused.
        auto notched = NewPart(type);
        // A notch has nowhere to put a diameter, and dropping it silently would lose the hole. The
        // message names the attribute that could not be stored.
        const std::string error = ReadError(*notched->Properties(), attributes + legacy, cNotch);
        EXPECT_NE(error.find("\"HoleDiameter\""), std::string::npos) << error;
        // A hole size needs its set-down.
        auto noSetDown = NewPart(type);
        EXPECT_NE(ReadError(*noSetDown->Properties(), attributes + R"( HoleDiameter="14.0")", cSingleHole),
                  "");
    }
    // A roller's double hole takes the second hole's set-down too, which it then needs.
    auto roller = NewPart(P::ptDoorRoller);
    // The older attribute wins for the second hole as well: 70 replaces the cutout's 50.
    ReadProperties(*roller->Properties(), cRollerRequired + legacy + R"( Hole2SetDown="70.0")", cDoubleHole);
    EXPECT_EQ(PropertiesOf<TPPDoorRoller>(*roller).Hole2OffsetInwards(), TLength(70.0));
    EXPECT_EQ(PropertiesOf<TPPDoorRoller>(*roller).HoleDiameter(), TLength(14.0));
    auto noSecond = NewPart(P::ptDoorRoller);
    const std::string error = ReadError(*noSecond->Properties(), cRollerRequired + legacy, cDoubleHole);
    EXPECT_NE(error.find("\"Hole2SetDown\""), std::string::npos) << error;
    // The diameter is 12 and not 14, so the missing second set-down is noticed before any of the
    // older sizes is written into the cutout.
    EXPECT_EQ(PropertiesOf<TPPDoorRoller>(*noSecond).HoleDiameter(), TLength(12.0))
        << "the cutout is untouched";
}

TEST_F(SliderHardwareTest, AnOlderStandoffWithoutAHoleMakesItsDesignAndItsCatalogueTextUnreadable) {
    // A catalogue text: the program's conversion error.
    TPart catalogue;
    catalogue.SetPartType(P::ptStandoffFitting);
    // The text has the form a catalogue uses, with DocumentData around the element of the
    // properties' class. The older hole sizes stand beside a notch, which cannot take them.
    const std::string text = "<DocumentData><TPPStandoffFitting " + cStandoffRequired +
                             R"( HoleDiameter="14.0" HoleSetDown="35.0">)" + cNotch +
                             "</TPPStandoffFitting></DocumentData>";
    EXPECT_THROW(catalogue.Properties()->FromString(text), EConvertError);

    // A design: error 109.
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
    auto standoff = std::make_unique<TPart>(Shower.get());
    standoff->SetPartType(P::ptStandoffFitting);
    standoff->SetItemCode("SO");
    // Add takes over the part and returns it, so the edge is set through its result; after the
    // move the local pointer is empty.
    Shower->Parts().Add(std::move(standoff))->SetEdge(panels[0]->TopEdge());
    std::string design = Shower->ToString();
    // The searches start at the first part, so that equal attribute names earlier in the design
    // are not changed by mistake. If there were no part, the next search would also fail and the
    // assertion would stop the test.
    const std::size_t part = design.find("<Part ");
    const std::size_t anchor = design.find(R"(CentrelineOffset=")", part);
    ASSERT_NE(anchor, std::string::npos);
    // Inserted right before an attribute of the standoff's properties, the older sizes become
    // attributes of the same element; the space at the end separates them from it.
    design.insert(anchor, R"(HoleDiameter="14.0" HoleSetDown="35.0" )");
    auto read = NewShower();
    EXPECT_NO_THROW(read->FromString(design)) << "the single hole takes them";
    const std::string holeKind = R"(CutoutType="1")";
    // The position of the part is still right after the insertion, because the text was inserted
    // behind it.
    const std::size_t kind = design.find(holeKind, part);
    ASSERT_NE(kind, std::string::npos);
    // Changing the 1 to 0 turns the single hole into no cutout. The design is otherwise the one
    // that was just read without an error, so this change alone causes the refusal.
    design.replace(kind, holeKind.size(), R"(CutoutType="0")");
    auto damaged = NewShower();
    // Caught by hand because the error's code has to be checked too. While a catalogue text gives
    // the bare conversion error, reading a design reports it as the error of the whole design.
    try {
        damaged->FromString(design);
        // Without this line a design that reads would skip the handler, and the test would pass
        // without having checked anything.
        ADD_FAILURE() << "a standoff without a hole took the hole's size";
    } catch (const EkwError& error) {
        EXPECT_EQ(error.ErrorCode(), errDesignRead);
    }
}

} // namespace
} // namespace vardell
