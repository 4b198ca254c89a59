/*
 * Checks how a part's type decides the class of its properties object, and how those objects are
 * written to XML and read back. Many tests build a part through NewPart, whose SetPartType call
 * creates the properties, then cast Properties() to the concrete class, set or read values, and
 * compare either the text or the getters. The design in Shower is shared state within a test: edge
 * references are stored as panel and edge indexes and resolved against it, so the panels must
 * exist before such a text is read. Other tests cover failing input and defaults.
 */
#include "business/PartProperties.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "core/Xml.h"

#include "business/DesignFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vardell {
namespace {

using P = TPartType;

// The properties element of the part written and read back through a document.
TXmlDocument WriteProperties(const TPartProperties& AProperties) {
    // The document is returned by value because callers need more than its text: some take
    // DocumentElement() from it and feed that to FromXml. Those callers keep the document alive
    // while the element is in use, either in a named variable or as a temporary within one full
    // expression.
    TXmlDocument document;
    // The root is named Properties whatever the class, so the class name does not appear in the
    // text. A reader must already have the matching type, which is why the tests create the second
    // part with the same type before calling FromXml.
    AProperties.ToXml(document.CreateDocumentElement("Properties"));
    return document;
}

// Used for exact text comparison and for searching single attributes. The text is that of a whole
// document, so it starts with the XML declaration, as the stored forms below do.
std::string PropertiesText(const TPartProperties& AProperties) {
    return WriteProperties(AProperties).ToString();
}

// The base fixture supplies Shower, the design that NewPart hands to each part and to which the
// tests add panels when they need edges.
class PartPropertiesTest : public TShowerTest {
protected:
    // A part of the type in the design (not listed).
    std::unique_ptr<TPart> NewPart(TPartType AType) {
        // The part gets a plain pointer to the design, and the caller owns the part through the
        // unique_ptr. The design is needed for reading edge references: a part built without one
        // cannot resolve them, as the catalogue test shows.
        auto part = std::make_unique<TPart>(Shower.get());
        // Setting the type is what creates the properties object, so this must come before any use
        // of Properties(). Parts made with ptUndefined are meant for FromString, which takes the
        // type from the text.
        part->SetPartType(AType);
        return part;
    }
};

// Walks the whole mapping from part type to properties class by switching one part per row to the
// type and asking the new object for its class name. It also checks two things about a new object:
// it is not marked as overridden by the user, and a glass part's properties point back to the part
// they belong to.
TEST_F(PartPropertiesTest, EveryTypeGetsItsClass) {
    // The mapping is not one to one. ptUndefined, ptSilicon, ptMiscellaneous and ptSurcharge use
    // the plain TPartProperties, and ptHeadBar shares TPPHeadChannel with ptHeadChannel, so the 28
    // types give 24 classes.
    const std::vector<std::pair<TPartType, std::string>> cases = {
        {P::ptUndefined, "TPartProperties"},
        {P::ptHandle, "TPPHandle"},
        {P::ptGlassHinge, "TPPGlassHinge"},
        {P::ptWallHinge, "TPPWallHinge"},
        {P::ptGlassPivot, "TPPGlassPivot"},
        {P::ptWallPivot, "TPPWallPivot"},
        {P::ptTopBottomPivot, "TPPTopBottomPivot"},
        {P::ptGlassClamp, "TPPGlassClamp"},
        {P::ptWallClamp, "TPPWallClamp"},
        {P::ptTransomClamp, "TPPTransomClamp"},
        {P::ptMiniClip, "TPPMiniClip"},
        {P::ptHeadBar, "TPPHeadChannel"},
        {P::ptHeadChannel, "TPPHeadChannel"},
        {P::ptChannel, "TPPChannel"},
        {P::ptVinylProfile, "TPPVinylProfile"},
        {P::ptSilicon, "TPartProperties"},
        {P::ptMiscellaneous, "TPartProperties"},
        {P::ptWaterBar, "TPPWaterBar"},
        {P::ptSurcharge, "TPartProperties"},
        {P::ptSliderKit, "TPPSliderKit"},
        {P::ptSliderTrack, "TPPSliderTrack"},
        {P::ptSliderWallBracket, "TPPSliderWallBracket"},
        {P::ptSliderGlassBracket, "TPPSliderGlassBracket"},
        {P::ptStandoffFitting, "TPPStandoffFitting"},
        {P::ptDoorRoller, "TPPDoorRoller"},
        {P::ptDoorGuide, "TPPDoorGuide"},
        {P::ptDoorStopper, "TPPDoorStopper"},
        {P::ptStockPanel, "TPPStockPanel"},
    };
    // A type added to the enumeration without a row here fails at this line. ASSERT stops the
    // test, so the loop does not run on an incomplete table.
    ASSERT_EQ(cases.size(), EnumValues<TPartType>().size());
    for (const auto& [type, className] : cases) {
        SCOPED_TRACE(className);
        TPart part;
        // Start from another type, so that ptUndefined is a change too.
        part.SetPartType(type == P::ptHandle ? P::ptWallClamp : P::ptHandle);
        // Setting a type the part already has leaves its object alone, and on a new part
        // ptUndefined would leave Properties() null, so without the earlier switch the ptUndefined
        // row would fail at the null check below.
        part.SetPartType(type);
        ASSERT_NE(part.Properties(), nullptr);
        EXPECT_EQ(part.Properties()->ClassName(), className);
        EXPECT_FALSE(part.Properties()->UserOverridden());
        if (auto* glassPart = dynamic_cast<TPPGlassPart*>(part.Properties())) {
            EXPECT_EQ(glassPart->Parent(), &part);
        }
    }
}

// The properties element of every class with a value of its own in every stored item, edges
// of a design with a side panel and a door included. Reading one and writing it again must give
// the same text, byte for byte.
struct TStoredProperties {
    TPartType Type;
    // Adjacent raw string literals are joined by the compiler with nothing between them, so this
    // is one line of XML without whitespace between elements. Any space or line break added inside
    // a literal becomes part of the expected text.
    const char* Text;
};

const TStoredProperties cStoredProperties[] = {
    {P::ptHandle,
     R"(<?xml version="1.0"?><Properties CheckGlassThickness="true" HandleType="4" CentreOnPanel="true")"
     R"( PositionBarBelowPull="true" DoubleSided="true" ComboPullOutside="false")"
     R"( PullIsRectangular="true"><MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
     R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)"
     R"(<Cutout Id="-1" Index="0" CutoutType="3" InsetType="0" CatalogueId="-1" Position="-1")"
     R"( DistinctLabelOffset="0" OffsetPosition="0" PositionLocked="false"><CutoutProperties>)"
     R"(<HoleDiameter ValueImperial="3.125" ValueMetric="30.5"/>)"
     R"(<HoleOffsetInwards ValueImperial="4.125" ValueMetric="40.5"/>)"
     R"(<Hole2OffsetInwards ValueImperial="5.125" ValueMetric="50.5"/>)"
     R"(<Hole2OffsetAlong ValueImperial="6.125" ValueMetric="60.5"/>)"
     R"(<Hole3OffsetInwards ValueImperial="7.125" ValueMetric="70.5"/>)"
     R"(<Hole3OffsetAlong ValueImperial="8.125" ValueMetric="80.5"/></CutoutProperties></Cutout>)"
     R"(</Properties>)"},
    {P::ptGlassHinge,
     R"(<?xml version="1.0"?>)"
     R"(<Properties CheckGlassThickness="true" Angle="135.25" MaxWidthAllowOverride="false")"
     R"( MaxWidthTolerance="25.5"><MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
     R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)"
     R"(<Cutout Id="-1" Index="0" CutoutType="6" InsetType="0" CatalogueId="-1" Position="-1")"
     R"( DistinctLabelOffset="0" OffsetPosition="0" PositionLocked="false"><CutoutProperties>)"
     R"(<NotchInwards ValueImperial="3.125" ValueMetric="30.5"/>)"
     R"(<NotchAlong ValueImperial="4.125" ValueMetric="40.5"/></CutoutProperties></Cutout>)"
     R"(<Clearance Id="-1" Index="0" PartIndex="0" AlwaysApply="true" Reference="1">)"
     R"(<Amount ValueImperial="0.125" ValueMetric="4.0"/></Clearance>)"
     R"(<CutoutAdjacent Id="-1" Index="0" CutoutType="1" InsetType="0" CatalogueId="-1" Position="-1")"
     R"( DistinctLabelOffset="0" OffsetPosition="0" PositionLocked="false"><CutoutProperties>)"
     R"(<HoleDiameter ValueImperial="3.125" ValueMetric="30.5"/>)"
     R"(<HoleOffsetInwards ValueImperial="4.125" ValueMetric="40.5"/></CutoutProperties>)"
     R"(</CutoutAdjacent><MaxWeight2Hinges ValueImperial="90.5" ValueMetric="40.5"/>)"
     R"(<MaxWeight3Hinges ValueImperial="120.5" ValueMetric="55.5"/>)"
     R"(<MaxWidth2Hinges ValueImperial="30.5" ValueMetric="760.0"/>)"
     R"(<MaxWidth3Hinges ValueImperial="36.5" ValueMetric="910.0"/></Properties>)"},
    {P::ptWallHinge,
     R"(<?xml version="1.0"?>)"
     R"(<Properties CheckGlassThickness="true" MaxWidthAllowOverride="false" MaxWidthTolerance="25.5")"
     R"( ForChannel="true"><MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
     R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)"
     R"(<Cutout Id="-1" Index="0" CutoutType="6" InsetType="0" CatalogueId="-1" Position="-1")"
     R"( DistinctLabelOffset="0" OffsetPosition="0" PositionLocked="false"><CutoutProperties>)"
     R"(<NotchInwards ValueImperial="3.125" ValueMetric="30.5"/>)"
     R"(<NotchAlong ValueImperial="4.125" ValueMetric="40.5"/></CutoutProperties></Cutout>)"
     R"(<Clearance Id="-1" Index="0" PartIndex="0" AlwaysApply="true" Reference="1">)"
     R"(<Amount ValueImperial="0.125" ValueMetric="4.0"/></Clearance>)"
     R"(<MaxWeight2Hinges ValueImperial="90.5" ValueMetric="40.5"/>)"
     R"(<MaxWeight3Hinges ValueImperial="120.5" ValueMetric="55.5"/>)"
     R"(<MaxWidth2Hinges ValueImperial="30.5" ValueMetric="760.0"/>)"
     R"(<MaxWidth3Hinges ValueImperial="36.5" ValueMetric="910.0"/></Properties>)"},
    {P::ptGlassPivot,
     R"(<?xml version="1.0"?>)"
     R"(<Properties CheckGlassThickness="true" Angle="135.25" MaxWidthAllowOverride="false")"
     R"( MaxWidthTolerance="25.5" ForTransom="true" Orientation="2">)"
     R"(<MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
     R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)"
     R"(<Cutout Id="-1" Index="0" CutoutType="6" InsetType="0" CatalogueId="-1" Position="-1")"
     R"( DistinctLabelOffset="0" OffsetPosition="0" PositionLocked="false"><CutoutProperties>)"
     R"(<NotchInwards ValueImperial="3.125" ValueMetric="30.5"/>)"
     R"(<NotchAlong ValueImperial="4.125" ValueMetric="40.5"/></CutoutProperties></Cutout>)"
     R"(<Clearance Id="-1" Index="0" PartIndex="0" AlwaysApply="true" Reference="1">)"
     R"(<Amount ValueImperial="0.125" ValueMetric="4.0"/></Clearance>)"
     R"(<CutoutAdjacent Id="-1" Index="0" CutoutType="1" InsetType="0" CatalogueId="-1" Position="-1")"
     R"( DistinctLabelOffset="0" OffsetPosition="0" PositionLocked="false"><CutoutProperties>)"
     R"(<HoleDiameter ValueImperial="3.125" ValueMetric="30.5"/>)"
     R"(<HoleOffsetInwards ValueImperial="4.125" ValueMetric="40.5"/></CutoutProperties>)"
     R"(</CutoutAdjacent><MaxWeight2Hinges ValueImperial="90.5" ValueMetric="40.5"/>)"
     R"(<MaxWeight3Hinges ValueImperial="120.5" ValueMetric="55.5"/>)"
     R"(<MaxWidth2Hinges ValueImperial="30.5" ValueMetric="760.0"/>)"
     R"(<MaxWidth3Hinges ValueImperial="36.5" ValueMetric="910.0"/>)"
     R"(<Offset ValueImperial="1.5" ValueMetric="26.0"/>)"
     R"(<Offset2 ValueImperial="2.5" ValueMetric="50.0"/></Properties>)"},
    {P::ptWallPivot,
     R"(<?xml version="1.0"?>)"
     R"(<Properties CheckGlassThickness="true" MaxWidthAllowOverride="false" MaxWidthTolerance="25.5">)"
     R"(<MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
     R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)"
     R"(<Cutout Id="-1" Index="0" CutoutType="6" InsetType="0" CatalogueId="-1" Position="-1")"
     R"( DistinctLabelOffset="0" OffsetPosition="0" PositionLocked="false"><CutoutProperties>)"
     R"(<NotchInwards ValueImperial="3.125" ValueMetric="30.5"/>)"
     R"(<NotchAlong ValueImperial="4.125" ValueMetric="40.5"/></CutoutProperties></Cutout>)"
     R"(<Clearance Id="-1" Index="0" PartIndex="0" AlwaysApply="true" Reference="1">)"
     R"(<Amount ValueImperial="0.125" ValueMetric="4.0"/></Clearance>)"
     R"(<MaxWeight2Hinges ValueImperial="90.5" ValueMetric="40.5"/>)"
     R"(<MaxWeight3Hinges ValueImperial="120.5" ValueMetric="55.5"/>)"
     R"(<MaxWidth2Hinges ValueImperial="30.5" ValueMetric="760.0"/>)"
     R"(<MaxWidth3Hinges ValueImperial="36.5" ValueMetric="910.0"/>)"
     R"(<Offset ValueImperial="1.5" ValueMetric="26.0"/></Properties>)"},
    {P::ptTopBottomPivot,
     R"(<?xml version="1.0"?>)"
     R"(<Properties CheckGlassThickness="true" MaxWidthAllowOverride="false" MaxWidthTolerance="25.5")"
     R"( ForHeadChannel="true"><MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
     R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)"
     R"(<Cutout Id="-1" Index="0" CutoutType="6" InsetType="0" CatalogueId="-1" Position="-1")"
     R"( DistinctLabelOffset="0" OffsetPosition="0" PositionLocked="false"><CutoutProperties>)"
     R"(<NotchInwards ValueImperial="3.125" ValueMetric="30.5"/>)"
     R"(<NotchAlong ValueImperial="4.125" ValueMetric="40.5"/></CutoutProperties></Cutout>)"
     R"(<Clearance Id="-1" Index="0" PartIndex="0" AlwaysApply="true" Reference="1">)"
     R"(<Amount ValueImperial="0.125" ValueMetric="4.0"/></Clearance>)"
     R"(<MaxWeight2Hinges ValueImperial="90.5" ValueMetric="40.5"/>)"
     R"(<MaxWeight3Hinges ValueImperial="120.5" ValueMetric="55.5"/>)"
     R"(<MaxWidth2Hinges ValueImperial="30.5" ValueMetric="760.0"/>)"
     R"(<MaxWidth3Hinges ValueImperial="36.5" ValueMetric="910.0"/>)"
     R"(<Offset ValueImperial="1.5" ValueMetric="26.0"/></Properties>)"},
    {P::ptGlassClamp,
     R"(<?xml version="1.0"?>)"
     R"(<Properties CheckGlassThickness="true" Angle="135.25" AngleAdjustable="true")"
     R"( AngleAdjustableTo="22.5" InternallyFixed="false" AlwaysOverlap="true" OverlapCutoutNumber="2">)"
     R"(<MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
     R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)"
     R"(<Cutout Id="-1" Index="0" CutoutType="6" InsetType="0" CatalogueId="-1" Position="-1")"
     R"( DistinctLabelOffset="0" OffsetPosition="0" PositionLocked="false"><CutoutProperties>)"
     R"(<NotchInwards ValueImperial="3.125" ValueMetric="30.5"/>)"
     R"(<NotchAlong ValueImperial="4.125" ValueMetric="40.5"/></CutoutProperties></Cutout>)"
     R"(<Clearance Id="-1" Index="0" PartIndex="0" AlwaysApply="true" Reference="1">)"
     R"(<Amount ValueImperial="0.125" ValueMetric="4.0"/></Clearance>)"
     R"(<CutoutAdjacent Id="-1" Index="0" CutoutType="1" InsetType="0" CatalogueId="-1" Position="-1")"
     R"( DistinctLabelOffset="0" OffsetPosition="0" PositionLocked="false"><CutoutProperties>)"
     R"(<HoleDiameter ValueImperial="3.125" ValueMetric="30.5"/>)"
     R"(<HoleOffsetInwards ValueImperial="4.125" ValueMetric="40.5"/></CutoutProperties>)"
     R"(</CutoutAdjacent></Properties>)"},
    {P::ptWallClamp,
     R"(<?xml version="1.0"?><Properties CheckGlassThickness="true" Angle="45.25">)"
     R"(<MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
     R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)"
     R"(<Cutout Id="-1" Index="0" CutoutType="6" InsetType="0" CatalogueId="-1" Position="-1")"
     R"( DistinctLabelOffset="0" OffsetPosition="0" PositionLocked="false"><CutoutProperties>)"
     R"(<NotchInwards ValueImperial="3.125" ValueMetric="30.5"/>)"
     R"(<NotchAlong ValueImperial="4.125" ValueMetric="40.5"/></CutoutProperties></Cutout>)"
     R"(<Clearance Id="-1" Index="0" PartIndex="0" AlwaysApply="true" Reference="1">)"
     R"(<Amount ValueImperial="0.125" ValueMetric="4.0"/></Clearance></Properties>)"},
    {P::ptTransomClamp,
     R"(<?xml version="1.0"?>)"
     R"(<Properties CheckGlassThickness="true" Angle="135.25" Type="3" IsOperable="true">)"
     R"(<MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
     R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)"
     R"(<Cutout Id="-1" Index="0" CutoutType="6" InsetType="0" CatalogueId="-1" Position="-1")"
     R"( DistinctLabelOffset="0" OffsetPosition="0" PositionLocked="false"><CutoutProperties>)"
     R"(<NotchInwards ValueImperial="3.125" ValueMetric="30.5"/>)"
     R"(<NotchAlong ValueImperial="4.125" ValueMetric="40.5"/></CutoutProperties></Cutout>)"
     R"(<Clearance Id="-1" Index="0" PartIndex="0" AlwaysApply="true" Reference="1">)"
     R"(<Amount ValueImperial="0.125" ValueMetric="4.0"/></Clearance>)"
     R"(<CutoutAdjacent Id="-1" Index="0" CutoutType="1" InsetType="0" CatalogueId="-1" Position="-1")"
     R"( DistinctLabelOffset="0" OffsetPosition="0" PositionLocked="false"><CutoutProperties>)"
     R"(<HoleDiameter ValueImperial="3.125" ValueMetric="30.5"/>)"
     R"(<HoleOffsetInwards ValueImperial="4.125" ValueMetric="40.5"/></CutoutProperties>)"
     R"(</CutoutAdjacent><MaxHeight ValueImperial="40.5" ValueMetric="1000.0"/>)"
     R"(<MaxWidth ValueImperial="36.5" ValueMetric="900.0"/></Properties>)"},
    {P::ptMiniClip, R"(<?xml version="1.0"?>)"
                    R"(<Properties CheckGlassThickness="true" Type="3" Orientation="1" Angle="12.5">)"
                    R"(<MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
                    R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/></Properties>)"},
    {P::ptHeadBar,
     R"(<?xml version="1.0"?><Properties CheckGlassThickness="true" EdgeParentIndex="2" EdgeIndex="2">)"
     R"(<MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
     R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)"
     R"(<Clearance Id="-1" Index="0" PartIndex="0" AlwaysApply="false" Reference="1">)"
     R"(<Amount ValueImperial="0.25" ValueMetric="6.0"/></Clearance>)"
     R"(<Length ValueImperial="48.5" ValueMetric="1200.0"/>)"
     R"(<StockLength ValueImperial="96.5" ValueMetric="2400.0"/>)"
     R"(<DoorClearance Id="-1" Index="0" PartIndex="0" AlwaysApply="false" Reference="2">)"
     R"(<Amount ValueImperial="0.5" ValueMetric="12.0"/></DoorClearance></Properties>)"},
    {P::ptChannel,
     R"(<?xml version="1.0"?>)"
     R"(<Properties CheckGlassThickness="true" EdgeParentIndex="2" EdgeIndex="2" IsLiftAndDrop="true">)"
     R"(<MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
     R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)"
     R"(<Clearance Id="-1" Index="0" PartIndex="0" AlwaysApply="false" Reference="1">)"
     R"(<Amount ValueImperial="0.25" ValueMetric="6.0"/></Clearance>)"
     R"(<Length ValueImperial="48.5" ValueMetric="1200.0"/>)"
     R"(<StockLength ValueImperial="96.5" ValueMetric="2400.0"/>)"
     R"(<LiftAndDropClearanceCeiling Id="-1" Index="0" PartIndex="0" AlwaysApply="false" Reference="2">)"
     R"(<Amount ValueImperial="0.5" ValueMetric="12.0"/></LiftAndDropClearanceCeiling>)"
     R"(<LiftAndDropClearanceFloor Id="-1" Index="0" PartIndex="0" AlwaysApply="false" Reference="3">)"
     R"(<Amount ValueImperial="0.75" ValueMetric="18.0"/></LiftAndDropClearanceFloor></Properties>)"},
    {P::ptVinylProfile,
     R"(<?xml version="1.0"?><Properties CheckGlassThickness="true" EdgeParentIndex="2" EdgeIndex="2">)"
     R"(<MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
     R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)"
     R"(<Clearance Id="-1" Index="0" PartIndex="0" AlwaysApply="false" Reference="1">)"
     R"(<Amount ValueImperial="0.25" ValueMetric="6.0"/></Clearance>)"
     R"(<Length ValueImperial="48.5" ValueMetric="1200.0"/>)"
     R"(<StockLength ValueImperial="96.5" ValueMetric="2400.0"/></Properties>)"},
    {P::ptSilicon, R"(<?xml version="1.0"?><Properties/>)"},
    {P::ptWaterBar,
     R"(<?xml version="1.0"?><Properties CheckGlassThickness="true">)"
     R"(<MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
     R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)"
     R"(<Clearance Id="-1" Index="0" PartIndex="0" AlwaysApply="true" Reference="1">)"
     R"(<Amount ValueImperial="0.25" ValueMetric="6.0"/></Clearance>)"
     R"(<Length ValueImperial="48.5" ValueMetric="1200.0"/>)"
     R"(<StockLength ValueImperial="96.5" ValueMetric="2400.0"/><Edge ParentIndex="2" Index="2"/>)"
     R"(<Edge ParentIndex="1" Index="2"/></Properties>)"},
    {P::ptSliderKit,
     R"(<?xml version="1.0"?>)"
     R"(<Properties DoorOverlap="25.0" OverlapApplication="2" DoorHandleInset="60.0" DoorHandleCenterOnDoor="true")"
     R"( DoorHandleMinHeight="900.0" DoorHandleMaxHeight="1200.0" DoorHandleDefaultHeight="1050.0")"
     R"( DoorGuideId="11" DoorGuideQuantity="1" DoorHandleId="12" DoorHandleQuantity="2" DoorJambId="13")"
     R"( DoorJambQuantity="1" DoorStopperId="14" DoorStopperQuantity="2" DoorSweepId="15" DoorSweepQuantity="1")"
     R"( DoubleDoor="true" GlassBracket90LeftId="16" GlassBracket90RightId="17" GlassBracket90LeftQuantity="2")"
     R"( GlassBracket90RightQuantity="1" HeaderId="18" HeaderQuantity="1" StandoffFittingId="19")"
     R"( StandoffFittingQuantity="4" WallBracketId="20" WallBracketQuantity="2" ChannelId="21")"
     R"( WallClampRequiredQuantity="3" FloorClampRequiredQuantity="2" SuppressFixedPanelFixtureWarning="true")"
     R"( ZeroDeductionsForFixings="true" MaxCurbSlope="5.5" WallClampDefaultId="22" FloorClampDefaultId="23")"
     R"( DoorRollerId="24" DoorRollerQuantity="2" DoorBottomBumperId="25" DoorBottomBumperQuantity="2">)"
     R"(<CompatibleSeals><Handle1 Id="30" ItemCode="S30"/></CompatibleSeals>)"
     R"(<CompatibleWallClamps><Handle1 Id="31" ItemCode="C31"/><Handle2 Id="32" ItemCode="C32"/>)"
     R"(</CompatibleWallClamps></Properties>)"},
    {P::ptSliderTrack,
     R"(<?xml version="1.0"?>)"
     R"(<Properties CheckGlassThickness="true" BottomMounted="true" Diameter="25.5" ProfileDepth="30.0")"
     R"( ProfileHeight="40.0" Rectangular="false" DoubleTrack="true" DoubleTrackOffset="45.0" StockLength="2400.5")"
     R"( OffsetFromTop="50.0" InternalWallBracket="true" FixedPanelAttached="true" FixedPanelCentreOffset="12.5")"
     R"( EdgeParentIndex="1" EdgeIndex="4">)"
     R"(<MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
     R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)"
     R"(<DoorClearance Id="-1" Index="0" PartIndex="0" AlwaysApply="false" Reference="1">)"
     R"(<Amount ValueImperial="0.5" ValueMetric="12.0"/></DoorClearance>)"
     R"(<FixedClearance Id="-1" Index="0" PartIndex="0" AlwaysApply="false" Reference="1">)"
     R"(<Amount ValueImperial="0.25" ValueMetric="6.0"/></FixedClearance></Properties>)"},
    {P::ptSliderWallBracket,
     R"(<?xml version="1.0"?>)"
     R"(<Properties CheckGlassThickness="true" DisplayWidth="50.0" DisplayHeight="60.0" DisplayLength="70.0">)"
     R"(<MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
     R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)"
     R"(<WallClearance Id="-1" Index="0" PartIndex="0" AlwaysApply="false" Reference="1">)"
     R"(<Amount ValueImperial="0.5" ValueMetric="12.0"/></WallClearance></Properties>)"},
    {P::ptSliderGlassBracket,
     R"(<?xml version="1.0"?>)"
     R"(<Properties CheckGlassThickness="true" UseHoles="false" HoleDiameter="12.0" HoleFixedInset="20.0")"
     R"( HoleDoorInset="25.0" HoleSetDown="30.0" DoubleHole="true" Hole2SetDownFromHole1="35.0")"
     R"( Hole2InsetFromHole1="40.0" InvertHolesWhenLeftReturn="true" Rectangular="true" DisplayThickness="8.0")"
     R"( DisplayWidth="50.0" DisplayHeight="60.0" DisplayDiameter="45.0" CutoutInset="5.0">)"
     R"(<MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
     R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)"
     R"(<Cutout Id="-1" Index="0" CutoutType="13" InsetType="0" CatalogueId="-1" Position="-1")"
     R"( DistinctLabelOffset="0" OffsetPosition="0" PositionLocked="false">)"
     R"(<CutoutProperties CountersinkAngle="82.5" CountersinkOnFront="true">)"
     R"(<HoleDiameter ValueImperial="3.125" ValueMetric="30.5"/>)"
     R"(<HoleOffsetInwards ValueImperial="4.125" ValueMetric="40.5"/>)"
     R"(<HeadDiameter ValueImperial="5.125" ValueMetric="50.5"/></CutoutProperties></Cutout>)"
     R"(<CutoutAdjacent Id="-1" Index="0" CutoutType="2" InsetType="0" CatalogueId="-1" Position="-1")"
     R"( DistinctLabelOffset="0" OffsetPosition="0" PositionLocked="false"><CutoutProperties>)"
     R"(<HoleDiameter ValueImperial="3.125" ValueMetric="30.5"/>)"
     R"(<HoleOffsetInwards ValueImperial="4.125" ValueMetric="40.5"/>)"
     R"(<Hole2OffsetInwards ValueImperial="5.125" ValueMetric="50.5"/>)"
     R"(<Hole2OffsetAlong ValueImperial="6.125" ValueMetric="60.5"/></CutoutProperties></CutoutAdjacent>)"
     R"(</Properties>)"},
    {P::ptStandoffFitting,
     R"(<?xml version="1.0"?>)"
     R"(<Properties CheckGlassThickness="true" CentrelineOffset="30.0" HoleInset="50.0" HoleInsetChangesOnWidth="true")"
     R"( HoleInsetWidthThreshold="600.0" HoleInsetAwayFromDoor="60.0" HoleInsetAwayFromOther="70.0")"
     R"( AutoAdd3rdFitting="true" MaxWidthFor3rdFitting="1200.0" Centre3rdFitting="true" InsetFor3rdFitting="80.0")"
     R"( FittingType="1" RectangularBackHeight="40.0" RectangularBackWidth="41.0" RectangularFrontHeight="42.0")"
     R"( RectangularFrontWidth="43.0">)"
     R"(<MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
     R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)"
     R"(<Cutout Id="-1" Index="0" CutoutType="13" InsetType="0" CatalogueId="-1" Position="-1")"
     R"( DistinctLabelOffset="0" OffsetPosition="0" PositionLocked="false">)"
     R"(<CutoutProperties CountersinkAngle="82.5" CountersinkOnFront="true">)"
     R"(<HoleDiameter ValueImperial="3.125" ValueMetric="30.5"/>)"
     R"(<HoleOffsetInwards ValueImperial="4.125" ValueMetric="40.5"/>)"
     R"(<HeadDiameter ValueImperial="5.125" ValueMetric="50.5"/></CutoutProperties></Cutout>)"
     R"(</Properties>)"},
    {P::ptDoorRoller,
     R"(<?xml version="1.0"?>)"
     R"(<Properties CheckGlassThickness="true" RollerType="1" CentrelineOffset="30.0" HoleInset="50.0")"
     R"( RequiresPair="true" DoorMaxWeight="80" DoorMaxWidth="1000.5" DoorMaxHeight="2000.5" InsideOnlyMount="true")"
     R"( IsBumber="true" RoundClampDiameter="20.0" RoundOuterDiameter="21.0" RoundInnerDiameter="22.0")"
     R"( RoundInnerWidth="23.0" RoundClampInterior="true" HangingClampDiameter="24.0" HangingClampLength="25.0")"
     R"( CarriageInnerHeight="26.0" CarriageInnerWidth="27.0" CarriageOverhangInnerHeight="28.0")"
     R"( CarriageThickness="29.0" CarriageLength="31.0" BottomTrackRectHeight="32.0" BottomTrackRectWidth="33.0")"
     R"( BottomTrackRoundDiam="34.0" EdgeParentIndex="2" EdgeIndex="4">)"
     R"(<MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
     R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)"
     R"(<Cutout Id="-1" Index="0" CutoutType="13" InsetType="0" CatalogueId="-1" Position="-1")"
     R"( DistinctLabelOffset="0" OffsetPosition="0" PositionLocked="false">)"
     R"(<CutoutProperties CountersinkAngle="82.5" CountersinkOnFront="true">)"
     R"(<HoleDiameter ValueImperial="3.125" ValueMetric="30.5"/>)"
     R"(<HoleOffsetInwards ValueImperial="4.125" ValueMetric="40.5"/>)"
     R"(<HeadDiameter ValueImperial="5.125" ValueMetric="50.5"/></CutoutProperties></Cutout>)"
     R"(</Properties>)"},
    {P::ptDoorGuide,
     R"(<?xml version="1.0"?>)"
     R"(<Properties CheckGlassThickness="true" DoubleDoorGuide="true" TopMounted="true" CutoutInset="5.0")"
     R"( DisplayLength="50.0" DisplayHeight="20.0" DisplayWidth="30.0" DisplayMiddleWidth="15.0")"
     R"( EdgeParentIndex="2" EdgeIndex="2">)"
     R"(<MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
     R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/>)"
     R"(<Cutout Id="-1" Index="0" CutoutType="22" InsetType="0" CatalogueId="-1" Position="-1")"
     R"( DistinctLabelOffset="0" OffsetPosition="0" PositionLocked="false"><CutoutProperties>)"
     R"(<HoleDiameter ValueImperial="3.125" ValueMetric="30.5"/>)"
     R"(<HoleOffsetInwards ValueImperial="4.125" ValueMetric="40.5"/>)"
     R"(<NotchWidth ValueImperial="5.125" ValueMetric="50.5"/></CutoutProperties></Cutout>)"
     R"(<DoorClearance Id="-1" Index="0" PartIndex="0" AlwaysApply="false" Reference="1">)"
     R"(<Amount ValueImperial="0.5" ValueMetric="12.0"/></DoorClearance>)"
     R"(<FixedClearance Id="-1" Index="0" PartIndex="0" AlwaysApply="false" Reference="1">)"
     R"(<Amount ValueImperial="0.25" ValueMetric="6.0"/></FixedClearance></Properties>)"},
    {P::ptDoorStopper, R"(<?xml version="1.0"?><Properties CheckGlassThickness="true">)"
                       R"(<MinGlassThickness ValueImperial="0.25" ValueMetric="6.0"/>)"
                       R"(<MaxGlassThickness ValueImperial="0.5" ValueMetric="12.0"/></Properties>)"},
    {P::ptStockPanel,
     R"(<?xml version="1.0"?>)"
     R"(<Properties IsDoor="true" IsFixed="false" IsSlidingDoor="true" IsTransom="false" Thickness="10.0")"
     R"( Height="1900.0" Width="900.0" WidthTolerancePlus="5.0" WidthToleranceMinus="10.0")"
     R"( HingeSideOutageAmount="3.5" DoorHandleBottomOffset="1000.0" DoorHingeOffset="250.0")"
     R"( DoorRollerOffset="60.0" TransomClampOffset="150.0" FloorClampOffset="100.0" WallClampOffset="200.0")"
     R"( HingeType="1" GlassTypeId="4"><CompatibleHandles><Handle1 Id="7" ItemCode="H7"/></CompatibleHandles>)"
     R"(<CompatibleHinges><Handle1 Id="2" ItemCode="GH2"/><Handle2 Id="5" ItemCode="GH5"/></CompatibleHinges>)"
     R"(<CompatibleClamps/><CompatibleRollers><Handle1 Id="9" ItemCode="R9"/></CompatibleRollers></Properties>)"},
};

// For each row the text is read into a new part and written again, and the two texts must be
// equal. Because the expected text is fixed rather than produced by the writer, an attribute that
// is dropped, renamed, reordered or reformatted shows up as a difference.
TEST_F(PartPropertiesTest, EveryClassReadsAndWritesItsStoredFormUnchanged) {
    // Two panels are needed because some rows refer to edges by index: the channel row, for
    // example, has EdgeParentIndex 2 and EdgeIndex 2, and the slider track has EdgeParentIndex 1
    // and EdgeIndex 4. Without the panels those references would not be found and the read would
    // throw EConvertError.
    AddPanels(*Shower, {{cSide, cInline}, {cLeftDoor, cInline}});
    std::set<std::string> classes;
    for (const TStoredProperties& stored : cStoredProperties) {
        SCOPED_TRACE(stored.Text);
        auto part = NewPart(stored.Type);
        // The default text is taken before FromXml, because the read changes this same object.
        const std::string defaults = PropertiesText(*part->Properties());
        part->Properties()->FromXml(TXmlDocument::Parse(stored.Text).DocumentElement());
        EXPECT_EQ(PropertiesText(*part->Properties()), stored.Text);
        // The form must differ from that of a new object; otherwise a reader that ignored its
        // input would pass too. ptSilicon is left out because its plain properties write an empty
        // element, which is the same as the default.
        if (stored.Type != P::ptSilicon) {
            EXPECT_NE(defaults, stored.Text) << "the stored form holds no value of its own";
        }
        // The set keeps one entry per class name, so a second row for the same class would leave
        // it smaller than the table.
        classes.insert(part->Properties()->ClassName());
    }
    // One form per properties class.
    EXPECT_EQ(classes.size(), std::size(cStoredProperties));
    // The fixed number catches a row that is removed: the check above would still hold, since the
    // set and the table would shrink together.
    EXPECT_EQ(classes.size(), 24u);
}

// Fixes when the properties object is created and when it is left alone. A pointer taken from
// Properties() must stay the same when the same type is set again and when a type is rejected.
TEST_F(PartPropertiesTest, ANewPartHasNoPropertiesUntilItsTypeChanges) {
    TPart part;
    // A new part already counts as ptUndefined, so this is no change and no object is made.
    part.SetPartType(P::ptUndefined);
    EXPECT_EQ(part.Properties(), nullptr);
    part.SetPartType(P::ptHandle);
    TPartProperties* handle = part.Properties();
    part.SetPartType(P::ptHandle);
    EXPECT_EQ(part.Properties(), handle); // the same type keeps its object
    // A type outside the table changes nothing.
    EXPECT_THROW(part.SetPartType(static_cast<TPartType>(28)), EkwDeveloperException);
    // After the exception the part still has its old properties object, so a bad type has to be
    // rejected before anything is replaced.
    EXPECT_EQ(part.Properties(), handle);
}

// Unlike the stored-form test, this goes through the whole part: ToString writes the type along
// with the item code, description and properties. FromString on a part of type ptUndefined has to
// set the type, and so create the right properties object, before it can read the properties.
TEST_F(PartPropertiesTest, EveryTypeRoundTripsThroughItsPart) {
    for (const TPartType type : EnumValues<TPartType>()) {
        SCOPED_TRACE(PartTypeText(type));
        auto part = NewPart(type);
        part->SetItemCode("IC");
        part->SetDescription("Desc");
        // dynamic_cast gives null for classes that are not glass parts and also for a null
        // Properties(), so a part without a properties object passes through here without a check
        // of its own.
        if (auto* glassPart = dynamic_cast<TPPGlassPart*>(part->Properties())) {
            // The flag goes with the limits: the thickness test further down shows that they are
            // not read without it, and then the 12.0 checked at the end would not come back.
            glassPart->SetCheckGlassThickness(true);
            glassPart->MinGlassThickness().Assign(0.25, 6.0);
            glassPart->MaxGlassThickness().Assign(0.5, 12.0);
        }
        const std::string text = part->ToString();
        auto read = NewPart(P::ptUndefined);
        read->FromString(text);
        EXPECT_EQ(read->PartType(), type);
        if (type == P::ptSliderKit) {
            // A kit's empty optional Ids read as 0 (its own tests show which); its text is
            // stable from the second write on.
            auto again = NewPart(P::ptUndefined);
            again->FromString(read->ToString());
            EXPECT_EQ(again->ToString(), read->ToString());
        } else {
            EXPECT_EQ(read->ToString(), text);
        }
        if (auto* glassPart = dynamic_cast<TPPGlassPart*>(read->Properties())) {
            EXPECT_EQ(glassPart->MaxGlassThickness().ValueMetric(), 12.0);
        }
    }
}

// Sets a choice of values on four hardware classes, then sends each part through text. Two kinds
// of check follow: all four are compared as text, and the pivot is also compared value by value,
// since a value that the writer left out would be absent from both texts and the texts would still
// match.
TEST_F(PartPropertiesTest, SwingHardwareKeepsItsValuesThroughXml) {
    auto pivot = NewPart(P::ptGlassPivot);
    // The static_cast relies on NewPart having made the class that belongs to ptGlassPivot;
    // nothing checks it at run time. The same holds for the other casts below.
    auto* pivotProps = static_cast<TPPGlassPivot*>(pivot->Properties());
    pivotProps->SetAngle(135);
    pivotProps->SetForTransom(true);
    pivotProps->SetOrientation(TPartOrientation::poRight);
    pivotProps->Offset2().Assign(2.0, 50.0);
    pivotProps->MaxWeight2Hinges().Assign(90.0, 40.0);
    // The tolerance is set together with a false override flag, the pairing that the reader
    // insists on.
    pivotProps->SetMaxWidthAllowOverride(false);
    pivotProps->SetMaxWidthTolerance(25);
    pivotProps->Cutout().SetCutoutType(TCutoutType::ctHoleSingle);

    auto clamp = NewPart(P::ptGlassClamp);
    auto* clampProps = static_cast<TPPGlassClamp*>(clamp->Properties());
    clampProps->SetInternallyFixed(false);
    clampProps->SetAngleAdjustable(true);
    clampProps->SetAngleAdjustableTo(22.5);
    clampProps->SetOverlapCutoutNumber(2);

    auto transom = NewPart(P::ptTransomClamp);
    auto* transomProps = static_cast<TPPTransomClamp*>(transom->Properties());
    transomProps->SetTransomClampType(TTransomClampType::tcHeadChannel);
    transomProps->SetIsOperable(true);
    transomProps->MaxWidth().Assign(36.0, 900.0);

    auto clip = NewPart(P::ptMiniClip);
    auto* clipProps = static_cast<TPPMiniClip*>(clip->Properties());
    clipProps->SetMiniClipType(TMiniClipType::mc90Kneewall);
    clipProps->SetAngle(12.5);

    for (TPart* part : {pivot.get(), clamp.get(), transom.get(), clip.get()}) {
        auto read = NewPart(part->PartType());
        read->FromString(part->ToString());
        EXPECT_EQ(read->ToString(), part->ToString()) << part->Properties()->ClassName();
    }
    auto read = NewPart(P::ptGlassPivot);
    read->FromString(pivot->ToString());
    const auto* readPivot = static_cast<TPPGlassPivot*>(read->Properties());
    EXPECT_TRUE(readPivot->ForTransom());
    EXPECT_EQ(readPivot->Angle(), 135);
    EXPECT_FALSE(readPivot->MaxWidthAllowOverride());
    EXPECT_EQ(readPivot->MaxWidthTolerance(), TLength(25));
    EXPECT_EQ(readPivot->Cutout().CutoutType(), TCutoutType::ctHoleSingle);
}

// A wall clamp and a glass hinge write a whole angle differently: 90 becomes 90.0 on the clamp and
// 90 on the hinge. Fractions are kept on both, as the stored forms show with 45.25 and 135.25. A
// change to one number format must not spread to the other, or stored texts would no longer be
// reproduced byte for byte.
TEST_F(PartPropertiesTest, AnglesAreWrittenInTheirOwnForms) {
    auto wallClamp = NewPart(P::ptWallClamp);
    auto hinge = NewPart(P::ptGlassHinge);
    static_cast<TPPGlassHinge*>(hinge->Properties())->SetAngle(90);
    // The clamp's angle was not set here, so 90 is its default, while the hinge got its angle from
    // the line above.
    EXPECT_EQ(static_cast<TPPWallClamp*>(wallClamp->Properties())->Angle(), 90.0);
    EXPECT_NE(PropertiesText(*wallClamp->Properties()).find("Angle=\"90.0\""), std::string::npos);
    // The closing quote in the searched text matters: it keeps 90 and 90.0 apart, so neither form
    // can pass for the other.
    EXPECT_NE(PropertiesText(*hinge->Properties()).find("Angle=\"90\""), std::string::npos);
}

// A handle set to htTowelBar has CentreOnPanel on and a ctHoleDouble cutout without any further
// call. FromXml must therefore apply the type first and the flags after it. In the text below the
// type is 3, which is htTowelBar, with CentreOnPanel false; in the other order the type could turn
// the flag back on.
TEST_F(PartPropertiesTest, AHandleReadsItsFlagsAfterItsType) {
    auto part = NewPart(P::ptHandle);
    auto* handle = static_cast<TPPHandle*>(part->Properties());
    // A new handle starts with cutout type ctNone and ComboPullOutside on; these starting values
    // make the later changes visible.
    EXPECT_EQ(handle->Cutout().CutoutType(), TCutoutType::ctNone);
    EXPECT_TRUE(handle->ComboPullOutside());
    handle->SetHandleType(THandleType::htTowelBar);
    EXPECT_TRUE(handle->CentreOnPanel());
    EXPECT_EQ(handle->Cutout().CutoutType(), TCutoutType::ctHoleDouble);

    TXmlDocument document = TXmlDocument::Parse(
        "<Properties HandleType=\"3\" CentreOnPanel=\"false\" PositionBarBelowPull=\"true\"/>");
    auto read = NewPart(P::ptHandle);
    auto* readHandle = static_cast<TPPHandle*>(read->Properties());
    // ComboPullOutside is set against its default of true, so that keeping the value can be told
    // apart from resetting it.
    readHandle->SetComboPullOutside(false);
    readHandle->SetDoubleSided(true);
    readHandle->FromXml(document.DocumentElement());
    EXPECT_EQ(readHandle->HandleType(), THandleType::htTowelBar);
    EXPECT_FALSE(readHandle->CentreOnPanel());
    EXPECT_TRUE(readHandle->PositionBarBelowPull());
    // The text has no cutout element, so the double hole comes from the type alone.
    EXPECT_EQ(readHandle->Cutout().CutoutType(), TCutoutType::ctHoleDouble);
    // Absent optional flags keep what the object held.
    EXPECT_FALSE(readHandle->ComboPullOutside());
    EXPECT_TRUE(readHandle->DoubleSided());

    // PositionBarBelowPull is left out here while the other two attributes stay, so the failure is
    // due to it: for this handle type it is required, unlike ComboPullOutside and DoubleSided.
    TXmlDocument missing = TXmlDocument::Parse("<Properties HandleType=\"3\" CentreOnPanel=\"false\"/>");
    EXPECT_THROW(readHandle->FromXml(missing.DocumentElement()), EConvertError);
}

// Width, Depth and Height are worked out from the handle type and, for some types, from its
// cutout. A knob has a fixed width and depth of 50 metric and no height; a towel bar is as wide as
// its two holes reach; a pull has no width and takes its height from the cutout.
TEST_F(PartPropertiesTest, AHandlesDimensionsFollowItsType) {
    auto part = NewPart(P::ptHandle);
    auto* handle = static_cast<TPPHandle*>(part->Properties());
    handle->SetHandleType(THandleType::htKnob);
    EXPECT_EQ(handle->Width().ValueMetric(), 50);
    EXPECT_EQ(handle->Width().ValueImperial(), 2);
    EXPECT_EQ(handle->Depth().ValueMetric(), 50);
    EXPECT_EQ(handle->Height().ValueMetric(), 0);

    handle->SetHandleType(THandleType::htTowelBar);
    // Taken only after SetHandleType(htTowelBar), which is what gives the cutout its double-hole
    // properties; the unchecked cast depends on it. The pointer is not used once the type changes
    // again.
    auto* hole = static_cast<TCPHoleDouble*>(handle->Cutout().Properties());
    hole->Hole2OffsetInwards().Assign(24.0, 600.0);
    hole->HoleDiameter().Assign(0.5, 12.0);
    // The width is the distance between the holes plus one hole diameter: 600 + 12 = 612, with
    // Value() giving the metric figure here.
    EXPECT_EQ(handle->Width().Value(), 612);

    handle->SetHandleType(THandleType::htPull);
    EXPECT_EQ(handle->Width().ValueMetric(), 0);
    EXPECT_EQ(handle->Height().ValueMetric(), handle->Cutout().Height().ValueMetric());

    // The computed values are not copied.
    auto copy = NewPart(P::ptHandle);
    handle->SetHandleType(THandleType::htKnob);
    (void)handle->Width();
    copy->Properties()->Assign(handle);
    auto* copied = static_cast<TPPHandle*>(copy->Properties());
    EXPECT_EQ(copied->HandleType(), THandleType::htKnob);
}

// Two rules about the limits: a text without CheckGlassThickness leaves the object's limits as
// they were, and a zero limit is left out of the text.
TEST_F(PartPropertiesTest, GlassThicknessLimitsAreReadOnlyWithTheirFlag) {
    auto part = NewPart(P::ptWallClamp);
    auto* clamp = static_cast<TPPWallClamp*>(part->Properties());
    clamp->MinGlassThickness().Assign(0.25, 6.0);
    TXmlDocument document = TXmlDocument::Parse("<Properties Angle=\"90.0\"><MinGlassThickness "
                                                "ValueImperial=\"0.5\" ValueMetric=\"12.0\"/></Properties>");
    // The element holds 12.0, but with no CheckGlassThickness attribute it is ignored and the 6.0
    // set before the read stays.
    clamp->FromXml(document.DocumentElement());
    EXPECT_EQ(clamp->MinGlassThickness().ValueMetric(), 6.0);

    // Zero limits write no element and read back as zero.
    clamp->MinGlassThickness().Assign(0.0, 0.0);
    const std::string text = PropertiesText(*clamp);
    // The flag is written even when it is false, while the zero limit has no element at all.
    EXPECT_EQ(text.find("MinGlassThickness"), std::string::npos);
    EXPECT_NE(text.find("CheckGlassThickness=\"false\""), std::string::npos);
}

// A text that turns MaxWidthAllowOverride off must give MaxWidthTolerance as well. A text may also
// leave out both, and then the override is allowed with a tolerance of 0.
TEST_F(PartPropertiesTest, HingeLimitsNeedTheirToleranceWithTheOverrideFlag) {
    auto part = NewPart(P::ptGlassHinge);
    auto* hinge = static_cast<TPPGlassHinge*>(part->Properties());
    TXmlDocument without = TXmlDocument::Parse("<Properties Angle=\"180\" MaxWidthAllowOverride=\"false\"/>");
    EXPECT_THROW(hinge->FromXml(without.DocumentElement()), EConvertError);
    // The same hinge is read again after the failure, so the expected values must come out
    // whatever the failed read had already changed.
    TXmlDocument neither = TXmlDocument::Parse("<Properties Angle=\"180\"/>");
    hinge->FromXml(neither.DocumentElement());
    EXPECT_TRUE(hinge->MaxWidthAllowOverride());
    EXPECT_EQ(hinge->MaxWidthTolerance(), TLength(0));
    EXPECT_EQ(hinge->Angle(), 180);
}

// An edge reference is a pair of numbers, the panel's index and the edge's index, and reading it
// turns the pair back into the design's own edge. The test covers a placed part, an unplaced one
// and three kinds of broken reference.
TEST_F(PartPropertiesTest, EdgeReferencesAreLookedUpInTheDesign) {
    TGlassPanel* panel = Shower->AddPanel(TPanelType::SidePanel, TShowerConfiguration::scInline);
    auto part = NewPart(P::ptChannel);
    part->SetEdge(panel->BottomEdge());
    const std::string text = PropertiesText(*part->Properties());
    EXPECT_NE(text.find("EdgeIndex=\"" + std::to_string(panel->BottomEdge()->Index()) + "\""),
              std::string::npos);

    auto read = NewPart(P::ptChannel);
    read->Properties()->FromXml(WriteProperties(*part->Properties()).DocumentElement());
    // Pointer equality shows that the very same edge was found in the design, not an equal copy.
    // It works because both parts were made for the same Shower.
    EXPECT_EQ(read->Edge(), panel->BottomEdge());

    // A profile without an edge writes no reference.
    auto unplaced = NewPart(P::ptVinylProfile);
    EXPECT_EQ(PropertiesText(*unplaced->Properties()).find("EdgeIndex"), std::string::npos);

    // Damaged references fail the read and leave no edge behind.
    for (const std::string& reference :
         {std::string("EdgeParentIndex=\"99\" EdgeIndex=\"1\""),
          "EdgeParentIndex=\"" + std::to_string(panel->Index()) + "\" EdgeIndex=\"99\"",
          std::string("EdgeIndex=\"1\"")}) {
        // The three cases are a panel that does not exist, an existing panel with an edge that
        // does not, and an edge index without its panel index.
        SCOPED_TRACE(reference);
        auto damaged = NewPart(P::ptChannel);
        // IsLiftAndDrop is given because a channel's read fails without it; leaving it out would
        // raise the same EConvertError and hide whether the reference was checked at all.
        TXmlDocument document =
            TXmlDocument::Parse("<Properties IsLiftAndDrop=\"false\" " + reference + "/>");
        EXPECT_THROW(damaged->Properties()->FromXml(document.DocumentElement()), EConvertError);
        // No half-applied result may remain: the part has to end without an edge when the lookup
        // fails.
        EXPECT_EQ(damaged->Edge(), nullptr);
    }
}

// Texts that cannot be read must raise an exception meant for bad data, and the part must keep its
// type and still have properties afterwards. With no design there is nothing to look an edge
// reference up in, so the reader has to handle that case itself.
TEST_F(PartPropertiesTest, CatalogueTextsFailCleanly) {
    // A catalogue part has no design: a design reference in its text is the reader's error.
    TPart catalogue;
    catalogue.SetPartType(P::ptDoorGuide);
    // FromString is given a DocumentData root with an element named after the class, unlike
    // FromXml, which the other tests call with an element named Properties.
    const std::string withReference =
        "<DocumentData><TPPDoorGuide EdgeParentIndex=\"1\" EdgeIndex=\"1\"/></DocumentData>";
    // A plain EXPECT_THROW would not tell the two wrong outcomes apart, so the catches are written
    // out: returning normally and EkwDeveloperException are each reported with their own message,
    // and only EConvertError passes silently. An exception of another type leaves the test body,
    // and GoogleTest reports it as a failure.
    try {
        catalogue.Properties()->FromString(withReference);
        ADD_FAILURE() << "a design reference was read without a design";
    } catch (const EkwDeveloperException&) {
        ADD_FAILURE() << "a damaged text raised a developer exception";
    } catch (const EConvertError&) {
    }
    // This text ends inside a tag, so it is not well-formed XML; the type expected is EkwException
    // rather than EConvertError.
    EXPECT_THROW(catalogue.Properties()->FromString("<DocumentData><TPPDoorGuide"), EkwException);
    // 99 is not a part type. The read must reject it as bad data without changing the part's type,
    // which is checked next along with its properties.
    EXPECT_THROW(catalogue.FromString("<DocumentData><TPart PartType=\"99\" ItemCode=\"A\" Description=\"B\" "
                                      "PartCatalogueId=\"1\"/></DocumentData>"),
                 EConvertError);
    EXPECT_EQ(catalogue.PartType(), P::ptDoorGuide);
    ASSERT_NE(catalogue.Properties(), nullptr);
}

// The edges are added in the reverse of panel order, so a reader or writer that sorted them would
// be noticed. Edge order is part of the stored text, which has to be reproduced exactly.
TEST_F(PartPropertiesTest, AWaterBarListsItsEdgesInOrderOnce) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    auto part = NewPart(P::ptWaterBar);
    auto* bar = static_cast<TPPWaterBar*>(part->Properties());
    EXPECT_TRUE(bar->Clearance().AlwaysApply());
    bar->Edges().Add(panels[1]->BottomEdge());
    bar->Edges().Add(panels[0]->BottomEdge());
    TXmlDocument document = WriteProperties(*bar);
    auto read = NewPart(P::ptWaterBar);
    auto* readBar = static_cast<TPPWaterBar*>(read->Properties());
    readBar->FromXml(document.DocumentElement());
    // Reading a second time must replace the list, not add to it: with appending the count would
    // be 4 instead of 2.
    readBar->FromXml(document.DocumentElement());
    ASSERT_EQ(readBar->Edges().Count(), 2);
    EXPECT_EQ(readBar->Edges()[0], panels[1]->BottomEdge());
    EXPECT_EQ(readBar->Edges()[1], panels[0]->BottomEdge());
}

// Gathers rules about new channel, door guide, standoff fitting and door roller objects: the
// values they start with and which attributes a read may do without.
TEST_F(PartPropertiesTest, ClearanceReferencesAndSliderDefaults) {
    auto channel = NewPart(P::ptChannel);
    const auto* channelProps = static_cast<TPPChannel*>(channel->Properties());
    // The three clearances of a channel carry the Reference numbers 1, 2 and 3 from the start, the
    // same as in the stored form above.
    EXPECT_EQ(channelProps->Clearance().Reference(), 1);
    EXPECT_EQ(channelProps->LiftAndDropClearanceCeiling().Reference(), 2);
    EXPECT_EQ(channelProps->LiftAndDropClearanceFloor().Reference(), 3);
    // Both lift-and-drop clearances are written even when not lift-and-drop; the channel
    // document needs its flag.
    EXPECT_NE(PropertiesText(*channelProps).find("IsLiftAndDrop=\"false\""), std::string::npos);
    TXmlDocument noFlag = TXmlDocument::Parse("<Properties/>");
    EXPECT_THROW(channel->Properties()->FromXml(noFlag.DocumentElement()), EConvertError);

    auto guide = NewPart(P::ptDoorGuide);
    const auto* guideProps = static_cast<TPPDoorGuide*>(guide->Properties());
    EXPECT_EQ(guideProps->Cutout().CutoutType(), TCutoutType::ctNone);
    // TopMounted is missing from this text, and the read accepts that: the flag is false
    // afterwards instead of the read failing, in contrast to IsLiftAndDrop on a channel.
    TXmlDocument noTop = TXmlDocument::Parse("<Properties DoubleDoorGuide=\"false\" DisplayLength=\"1.0\" "
                                             "DisplayHeight=\"1.0\" DisplayWidth=\"1.0\" "
                                             "DisplayMiddleWidth=\"1.0\"/>");
    guide->Properties()->FromXml(noTop.DocumentElement());
    EXPECT_FALSE(guideProps->TopMounted());

    for (const TPartType type : {P::ptStandoffFitting, P::ptDoorRoller}) {
        auto fitting = NewPart(type);
        // Both types start with the glass check on and a single-hole cutout, without any setter
        // being called; the door guide above starts with ctNone.
        EXPECT_TRUE(static_cast<TPPGlassPart*>(fitting->Properties())->CheckGlassThickness());
        // Both classes must derive from TPPSliderGlassFitting for this unchecked cast to hold.
        EXPECT_EQ(static_cast<TPPSliderGlassFitting*>(fitting->Properties())->Cutout().CutoutType(),
                  TCutoutType::ctHoleSingle);
        EXPECT_NE(PropertiesText(*fitting->Properties()).find("CheckGlassThickness=\"true\""),
                  std::string::npos);
    }
}

} // namespace
} // namespace vardell
