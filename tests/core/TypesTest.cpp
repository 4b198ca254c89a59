// Tests of the shared enumerations, their display texts and TEnumSet.

#include "core/Types.h"
#include "core/EnumSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vardell {
namespace {

// ---------------------------------------------------------------------------------------
// Ordinals: the stored formats depend on them.
// ---------------------------------------------------------------------------------------

struct TOrdinalCase {
    const char* Name;
    int Actual;
    int Expected;
};

template <typename E>
constexpr TOrdinalCase OrdinalCase(const char* aName, E aValue, int aExpected) {
    return {aName, static_cast<int>(aValue), aExpected};
}

#define ORD(E, V, N) OrdinalCase(#E "::" #V, E::V, N)

const TOrdinalCase cOrdinalCases[] = {
    ORD(TAlertDefaultSeverity, adsOff, 0),
    ORD(TAlertDefaultSeverity, adsWarning, 2),
    ORD(TAlertDefaultSeverity, adsFailure, 3),
    ORD(TCustomerType, ctDummy, 0),
    ORD(TCustomerType, ctLinkedAccount, 3),
    ORD(TCornerLocation, clBottomLeft, 1),
    ORD(TCornerLocation, clTopRight, 3),
    ORD(TCutoutInsetType, citSquare, 3),
    ORD(TCutoutInsetType, citRake, 4),
    ORD(TCutoutType, ctNone, 0),
    ORD(TCutoutType, ctUNotch, 10),
    ORD(TCutoutType, ctInsetRect, 11),
    ORD(TCutoutType, ctHoleCountersunk, 13),
    ORD(TCutoutType, ctRakedInsetRoundedRectangle, 17),
    ORD(TCutoutType, ctHoleQuadruple, 18),
    ORD(TCutoutType, ctMouseEarsAlt, 21),
    ORD(TCutoutType, ctDoubleKeyHole, 23),
    ORD(TDBTable, dttttNone, 0),
    ORD(TDBTable, dtGlassEdgeFinishType, 11),
    ORD(TDBTable, dtGlassProduct, 12),
    ORD(TDBTable, dtGlassTreatment, 13),
    ORD(TDBTable, dtPartCatalogueFinish, 23),
    ORD(TDBTable, dtPartMaster, 25),
    ORD(TDBTable, dtGlassProcess, 34),
    ORD(TDBTable, dtGlassHolesCutouts, 35),
    ORD(TDesignType, dtShower, 1),
    ORD(TDesignType, dtSlider, 2),
    ORD(TDoorIndicator, diPointsToHinge, 2),
    ORD(TDoorRollerType, drtInternal, 3),
    ORD(TDoorRollerType, drtBottomTrackRound, 5),
    ORD(TEdgeType, etTop, 3),
    ORD(TEdgeType, etNotchRightVert, 7),
    ORD(TEdgeType, etRadiusRight, 11),
    ORD(TElbowLocation, elAfter, 2),
    ORD(TGlassStampPosition, gspTopLeft, 3),
    ORD(TGlassStampPosition, gspCustom, 5),
    ORD(THandleType, htTowelBar, 3),
    ORD(THandleType, htThruGlassPull, 5),
    ORD(THeadSupportType, hstSupportBar, 4),
    ORD(THeadSupportType, hstGlassHeader, 6),
    ORD(THeadSupportType, hstSliderTrack, 7),
    ORD(THingeType, htPivot, 1),
    ORD(TImageType, itGIF, 3),
    ORD(TImageType, itWMF, 5),
    ORD(TImperialRoundingType, irtNearestEvenInch, 2),
    ORD(TMiniClipType, mc90Interior, 2),
    ORD(TMiniClipType, mc90Kneewall, 3),
    ORD(TOffsetPosition, opFromTop, 3),
    ORD(TOffsetPosition, opFromBottom, 4),
    ORD(TOutageType, otHorzFall, 4),
    ORD(TOutageType, otElbowRightRight, 8),
    ORD(TPageSize, psLetter, 1),
    ORD(TPartOrientation, poBoth, 3),
    ORD(TPartType, ptHandle, 1),
    ORD(TPartType, ptMiniClip, 10),
    ORD(TPartType, ptHeadBar, 11),
    ORD(TPartType, ptHeadChannel, 12),
    ORD(TPartType, ptWaterBar, 17),
    ORD(TPartType, ptSurcharge, 18),
    ORD(TPartType, ptStandoffFitting, 23),
    ORD(TPartType, ptStockPanel, 27),
    ORD(TPrintType, ptPDF, 2),
    ORD(TPrintType, ptEmail, 3),
    ORD(TProxyAuthScheme, pasNone, 3),
    ORD(TProxyAuthScheme, pasOAuth, 6),
    ORD(TProxySSLType, pstTunnel, 3),
    ORD(TQuoteTotalFormat, qtfTotal, 2),
    ORD(TReportType, rtInstallation, 2),
    ORD(TReportType, rtQuotation, 3),
    ORD(TShowerConfiguration, scSquare, 2),
    ORD(TShowerConfiguration, scQuadrant, 3),
    ORD(TShowerDirection, sdRightToLeft, 1),
    ORD(TShowerType, stSlider, 1),
    ORD(TSliderOverlapApplication, SlidingPanelOnly, 1),
    ORD(TSliderOverlapApplication, FixedPanelOnly, 2),
    ORD(TStandoffFittingType, sftRectangular, 1),
    ORD(TTaxType, taxExclusive, 2),
    ORD(TTemplatePanelType, tptSideNib, 4),
    ORD(TTemplatePanelType, tptReturn, 5),
    ORD(TTemplatePanelType, tptReturnNib, 9),
    ORD(TTightMeasureKind, tmkHead, 4),
    ORD(TTightMeasureKind, tmkNotchRightHorz, 12),
    ORD(TTightMeasureKind, tmkTransom, 15),
    ORD(TTightMeasureKind, tmkDoor, 16),
    ORD(TTightMeasureKind, tmkRadiusRightHorz, 20),
    ORD(TTransomClampType, tcHeadChannel, 3),
    ORD(TUnit, uomNone, 0),
    ORD(TUnit, uomMetres, 3),
    ORD(TUnit, uomSquareFeet, 7),
    ORD(TUnit, uomPounds, 9),
    ORD(TUnitType, utArea, 1),
    ORD(TUnitType, utWeight, 2),
    ORD(TVoidMeasureSystem, vmExteriorGlass, 2),
    // Enumerations without named values keep their stored numbers.
    ORD(TCornerType, Normal, 1),
    ORD(TCornerType, Radius, 4),
    ORD(TCutoutPosition, NotPositioned, -1),
    ORD(TCutoutPosition, ManuallyPositioned, 0),
    ORD(TCutoutPosition, AlignToCutout, 3),
    ORD(TJunctionIntersection, NoOverlapSquare, 1),
    ORD(TJunctionIntersection, RightPanelOverlaps, 4),
    ORD(TPanelType, Undefined, 1),
    ORD(TPanelType, DoorHingedRightOutswing, 10),
    ORD(TPanelType, ReturnPanel, 11),
    ORD(TPanelType, SidePanel, 17),
    ORD(TPanelType, GapNib, 23),
    ORD(TTransomType, None, 1),
    ORD(TTransomType, HeadGap, 4),
};
#undef ORD

TEST(TypesTest, OrdinalsAreTheStoredOnes) {
    for (const auto& c : cOrdinalCases) {
        EXPECT_EQ(c.Actual, c.Expected) << c.Name;
    }
}

TEST(TypesTest, EnumerationSizes) {
    EXPECT_EQ(EnumCount<TCutoutType>, 24);
    EXPECT_EQ(EnumCount<TDBTable>, 36);
    EXPECT_EQ(EnumCount<TPartType>, 28);
    EXPECT_EQ(EnumCount<TTightMeasureKind>, 21);
    EXPECT_EQ(EnumCount<TPanelType>, 23);
    EXPECT_EQ(EnumCount<TCutoutPosition>, 5);
    EXPECT_EQ(EnumCount<TProxyAuthScheme>, 7);
}

TEST(TypesTest, EnumFromOrdinalRangeChecks) {
    EXPECT_EQ(EnumFromOrdinal<TPartType>(17), TPartType::ptWaterBar);
    EXPECT_EQ(EnumFromOrdinal<TPartType>(27), TPartType::ptStockPanel);
    EXPECT_FALSE(EnumFromOrdinal<TPartType>(28).has_value());
    EXPECT_FALSE(EnumFromOrdinal<TPartType>(-1).has_value());
    EXPECT_EQ(EnumFromOrdinal<TCutoutPosition>(-1), TCutoutPosition::NotPositioned);
    EXPECT_FALSE(EnumFromOrdinal<TCutoutPosition>(-2).has_value());
    EXPECT_FALSE(EnumFromOrdinal<TCornerType>(0).has_value());
    EXPECT_EQ(EnumFromOrdinal<TCornerType>(4), TCornerType::Radius);
    EXPECT_FALSE(EnumFromOrdinal<TCornerType>(5).has_value());
    EXPECT_FALSE(EnumFromOrdinal<TDBTable>(std::numeric_limits<long long>::max()).has_value());
    EXPECT_TRUE(IsValidValue(TUnit::uomPounds));
    EXPECT_FALSE(IsValidValue(static_cast<TUnit>(10)));

    const auto values = EnumValues<TCutoutPosition>();
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values.front(), TCutoutPosition::NotPositioned);
    EXPECT_EQ(values.back(), TCutoutPosition::AlignToCutout);
}

// ---------------------------------------------------------------------------------------
// Display texts
// ---------------------------------------------------------------------------------------

struct TTextCase {
    const char* Name;
    std::string Actual;
    std::string Expected;
};

#define TXT(CALL, EXPECTED)                                                                                  \
    TTextCase {                                                                                              \
#CALL, CALL, EXPECTED                                                                                \
    }

TEST(TypesTest, DisplayTexts) {
    const TTextCase cases[] = {
        // Texts that are easy to get wrong.
        TXT(UnitText(TUnit::uomNone), ""),
        TXT(UnitText(TUnit::uomMetres), "lm"),
        TXT(PartTypeText(TPartType::ptWaterBar), "Threshold"),
        TXT(PartTypeText(TPartType::ptHeadBar), "Support Bar"),
        TXT(PartTypeText(TPartType::ptHeadChannel), "Header Channel"),
        // First, middle and last texts of every list.
        TXT(AlertDefaultSeverityText(TAlertDefaultSeverity::adsOff), "Off - Do not alert"),
        TXT(AlertDefaultSeverityText(TAlertDefaultSeverity::adsFailure),
            "Failure - Cannot save until rectified"),
        TXT(AlertDefaultSeverityShortText(TAlertDefaultSeverity::adsOff), ""),
        TXT(AlertDefaultSeverityShortText(TAlertDefaultSeverity::adsHint), "Hint"),
        TXT(AlertDefaultSeverityShortText(TAlertDefaultSeverity::adsFailure), "Failure"),
        TXT(CustomerTypeText(TCustomerType::ctDummy), ""),
        TXT(CustomerTypeText(TCustomerType::ctSubAccount), "Sub Account"),
        TXT(CustomerTypeText(TCustomerType::ctLinkedAccount), "Linked Account"),
        TXT(CornerLocationText(TCornerLocation::clBottomRight), "Bottom Right"),
        TXT(CutoutInsetTypeText(TCutoutInsetType::citRound), "Rounded Inset"),
        TXT(CutoutInsetTypeText(TCutoutInsetType::citRake), "Raked Inset"),
        TXT(CutoutTypeText(TCutoutType::ctNone), "None"),
        TXT(CutoutTypeText(TCutoutType::ctRoundedRectangleDoubleHole),
            "Rounded Rectangular Notch with Double Hole"),
        TXT(CutoutTypeText(TCutoutType::ctInsetRound), "Inset Round"),
        TXT(CutoutTypeText(TCutoutType::ctNotchRectRoundedSingleKeyHole),
            "Rounded Rectangular Notch with Single Key Hole"),
        TXT(CutoutTypeText(TCutoutType::ctDoubleKeyHole), "Double Key Hole"),
        TXT(DesignTypeText(TDesignType::dtSlider), "Slider"),
        TXT(DoorIndicatorText(TDoorIndicator::diDummy), ""),
        TXT(DoorIndicatorText(TDoorIndicator::diPointsToHinge), "Points To Hinges"),
        TXT(DoorRollerTypeText(TDoorRollerType::drtBottomTrackRect), "Bottom Track (Rectangular)"),
        TXT(EdgeTypeText(TEdgeType::etNotchLeftHorz), "Notch Left Horizontal"),
        TXT(EdgeTypeText(TEdgeType::etRadiusRight), "Radius Right"),
        TXT(GlassStampPositionText(TGlassStampPosition::gspCustom), "Custom"),
        TXT(HandleTypeText(THandleType::htThruGlassPull), "Thru Glass Pull"),
        TXT(HeadSupportTypeText(THeadSupportType::hstHeadChannel), "Header"),
        TXT(HeadSupportTypeText(THeadSupportType::hstChannelLiftAndDrop), "Channel (Lift and Drop)"),
        TXT(HeadSupportTypeText(THeadSupportType::hstGlassHeader), "Glass Lid"),
        TXT(HeadSupportTypeText(THeadSupportType::hstSliderTrack), "Slider Track"),
        TXT(ImperialRoundingTypeText(TImperialRoundingType::irtNearestEvenInch), "Up To Nearest Even Inch"),
        TXT(OffsetPositionText(TOffsetPosition::opNone), "Not positioned"),
        TXT(OffsetPositionText(TOffsetPosition::opFromBottom), "From Bottom"),
        TXT(OutageTypeText(TOutageType::otVertLeft), "Top Lean Left"),
        TXT(OutageTypeText(TOutageType::otElbowRightRight), "Right / Right Elbow"),
        TXT(PageSizeText(TPageSize::psLetter), "Letter"),
        TXT(PartOrientationText(TPartOrientation::poBoth), "Both"),
        TXT(PartTypeText(TPartType::ptTopBottomPivot), "Top/Bottom Pivot"),
        TXT(PartTypeText(TPartType::ptStockPanel), "Stock Panel"),
        TXT(ProxyAuthSchemeText(TProxyAuthScheme::pasNtlm), "Ntlm"),
        TXT(ProxyAuthSchemeText(TProxyAuthScheme::pasOAuth), "OAuth"),
        TXT(ProxySSLTypeText(TProxySSLType::pstTunnel), "Tunnel"),
        TXT(ReportTypeText(TReportType::rtHardwareOrder), "Hardware Order"),
        TXT(ReportTypeEmailSubjectFormat(TReportType::rtGlassOrder), "%s received from %s"),
        TXT(ReportTypeEmailSubjectFormat(TReportType::rtQuotation), "%s received from %s"),
        TXT(ShowerConfigurationText(TShowerConfiguration::scInline), "In-Line"),
        TXT(ShowerTypeText(TShowerType::stSwing), "Swing Door"),
        TXT(ShowerTypeText(TShowerType::stSlider), "Sliding Door"),
        TXT(TaxTypeText(TTaxType::taxNone), "No Tax"),
        TXT(TransomClampTypeText(TTransomClampType::tcHeadChannel), "Head Channel"),
        TXT(UnitText(TUnit::uomEach), "ea"),
        TXT(UnitText(TUnit::uomSquareMetres), "m2"),
        TXT(UnitText(TUnit::uomPounds), "lb"),
        TXT(VoidMeasureSystemText(TVoidMeasureSystem::vmDummy), ""),
        TXT(VoidMeasureSystemText(TVoidMeasureSystem::vmExteriorGlass), "Exterior"),
        // Enumerations without named values.
        TXT(CornerTypeText(TCornerType::Normal), "Normal"),
        TXT(CornerTypeText(TCornerType::Radius), "Radius"),
        TXT(CutoutPositionText(TCutoutPosition::NotPositioned), "Not Positioned"),
        TXT(CutoutPositionText(TCutoutPosition::ManuallyPositioned), "Manually Positioned"),
        TXT(CutoutPositionText(TCutoutPosition::AlignToCutout), "Align To Cutout"),
        TXT(JunctionIntersectionText(TJunctionIntersection::NoOverlapMiter), "No Overlap - Miter"),
        TXT(JunctionIntersectionText(TJunctionIntersection::LeftPanelOverlaps), "Left Panel Overlaps"),
        TXT(JunctionIntersectionFrontBackText(TJunctionIntersection::NoOverlapSquare), "No Overlap - Square"),
        TXT(JunctionIntersectionFrontBackText(TJunctionIntersection::LeftPanelOverlaps),
            "Front Panel Overlaps"),
        TXT(JunctionIntersectionFrontBackText(TJunctionIntersection::RightPanelOverlaps),
            "Back Panel Overlaps"),
        TXT(PanelTypeText(TPanelType::Undefined), "Undefined"),
        TXT(PanelTypeText(TPanelType::ReturnPanel), "Glass Panel"),
        TXT(PanelTypeText(TPanelType::ReturnNibNotchRight), "Return Nib Notch-Right"),
        TXT(PanelTypeText(TPanelType::SidePanel), "Glass Panel"),
        TXT(PanelTypeText(TPanelType::GapNib), "Gap Nib"),
        TXT(TransomTypeText(TTransomType::None), "None"),
        TXT(TransomTypeText(TTransomType::HeadGap), "Head Gap"),
        // Look-ups by plain number give the same texts.
        TXT(PartTypeText(17), "Threshold"),
        TXT(CutoutPositionText(-1), "Not Positioned"),
        TXT(PanelTypeText(23), "Gap Nib"),
        TXT(AlertDefaultSeverityShortText(1), "Hint"),
        // Other lists.
        TXT(MeasuringSystemText(cMeasuringSystemMetric), "Metric"),
        TXT(MeasuringSystemText(cMeasuringSystemImperial), "Imperial"),
        TXT(MeasuringSystemLongText(1), "Metric (mm, sqm, kgs)"),
        TXT(MeasuringSystemLongText(2), "Imperial (inches, sqft, lbs)"),
        TXT(UnitShortText(1, TUnitType::utLinear), "mm"),
        TXT(UnitShortText(1, TUnitType::utWeight), "kg"),
        TXT(UnitShortText(2, TUnitType::utLinear), "\""),
        TXT(UnitShortText(2, TUnitType::utArea), "sqft"),
        TXT(UnitShortText(2, TUnitType::utWeight), "lb"),
        TXT(UnitLongText(1, TUnitType::utArea), "m2"),
        TXT(UnitLongText(1, TUnitType::utWeight), "kgs"),
        TXT(UnitLongText(2, TUnitType::utLinear), "inches"),
        TXT(UnitLongText(2, TUnitType::utWeight), "lbs"),
        TXT(DoorHeightClearanceDistributionText(1), "Always"),
        TXT(DoorHeightClearanceDistributionText(2), "When Gap"),
        TXT(DoorHeightClearanceDistributionText(3), "Never"),
        TXT(PricingMethodText(1), "Manual"),
        TXT(PricingMethodText(4), "Discount Percent"),
        TXT(PricingMethodText(6), "Override"),
        TXT(TemplateDoorTypeText(0), "Hinged Left"),
        TXT(TemplateDoorTypeText(2), "Double Door"),
        TXT(TemplateDoorTypeText(5), "Double-Sliding"),
        TXT(TemplateDoorTypeText(TShowerType::stSwing, 2), "Hinged Right"),
        TXT(TemplateDoorTypeText(TShowerType::stSlider, 1), "Single-Sliding Left"),
        TXT(TemplateDoorTypeText(TShowerType::stSlider, 3), "Double-Sliding"),
        TXT(GlassProcessText(0), "Undefined"),
        TXT(GlassProcessText(2), "Multiple Outages"),
        TXT(GlassProcessText(8), "Complex Panel Charge"),
        TXT(GlassProcessShortText(2), "Mult. Outages"),
        TXT(GlassProcessShortText(3), "Sml Notch Cnr"),
        TXT(GlassProcessShortText(8), "Complex Chrg"),
        TXT(GlassHoleCutoutText(1), "Rectangle Cutout"),
        TXT(GlassHoleCutoutText(6), "Countersunk Hole"),
        TXT(GlassHoleCutoutShortText(1), "Rect. Cutout"),
        TXT(GlassHoleCutoutShortText(6), "C-sunk Hole"),
        TXT(OutputKindText(0), "Preview"),
        TXT(OutputKindText(3), "Email"),
        TXT(OutputKindPluralText(1), "PDFs"),
        TXT(OutputKindPluralText(3), "Emails"),
        TXT(EmailDeliveryStateText(1), "Queued"),
        TXT(EmailDeliveryStateText(4), "Processing"),
        TXT(EmailDeliveryStateText(12), "Spam Report"),
        TXT(EmailDeliveryStateText(13), "Unsubscribe"),
        TXT(EmailKindText(1), "User Welcome"),
        TXT(EmailKindText(7), "User Reset Password"),
        TXT(EmailKindText(9), "DXF Files"),
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Actual, c.Expected) << c.Name;
    }
}

TEST(TypesTest, EveryValueOfADisplayedEnumerationHasItsText) {
    for (auto value : EnumValues<TCutoutType>()) {
        EXPECT_FALSE(CutoutTypeText(value).empty()) << Ord(value);
    }
    for (auto value : EnumValues<TPartType>()) {
        EXPECT_FALSE(PartTypeText(value).empty()) << Ord(value);
    }
    for (auto value : EnumValues<TPanelType>()) {
        EXPECT_FALSE(PanelTypeText(value).empty()) << Ord(value);
    }
    for (auto value : EnumValues<TUnit>()) {
        EXPECT_EQ(UnitText(value).empty(), value == TUnit::uomNone) << Ord(value);
    }
}

TEST(TypesTest, LookupsOutsideTheirListGiveAnEmptyText) {
    constexpr int big = std::numeric_limits<int>::max();
    constexpr int small = std::numeric_limits<int>::min();
    const TTextCase cases[] = {
        TXT(PartTypeText(-1), ""),
        TXT(PartTypeText(28), ""),
        TXT(PartTypeText(static_cast<TPartType>(28)), ""),
        TXT(PartTypeText(big), ""),
        TXT(PartTypeText(small), ""),
        TXT(CutoutTypeText(-1), ""),
        TXT(CutoutTypeText(24), ""),
        TXT(UnitText(-1), ""),
        TXT(UnitText(10), ""),
        TXT(AlertDefaultSeverityText(-1), ""),
        TXT(AlertDefaultSeverityText(4), ""),
        TXT(AlertDefaultSeverityShortText(0), ""),
        TXT(AlertDefaultSeverityShortText(4), ""),
        TXT(AlertDefaultSeverityShortText(small), ""),
        TXT(CustomerTypeText(4), ""),
        TXT(CornerLocationText(4), ""),
        TXT(CutoutInsetTypeText(5), ""),
        TXT(DesignTypeText(3), ""),
        TXT(DoorIndicatorText(3), ""),
        TXT(DoorRollerTypeText(6), ""),
        TXT(EdgeTypeText(12), ""),
        TXT(EdgeTypeText(-1), ""),
        TXT(GlassStampPositionText(6), ""),
        TXT(HandleTypeText(6), ""),
        TXT(HeadSupportTypeText(8), ""),
        TXT(ImperialRoundingTypeText(3), ""),
        TXT(OffsetPositionText(5), ""),
        TXT(OutageTypeText(9), ""),
        TXT(PageSizeText(2), ""),
        TXT(PartOrientationText(4), ""),
        TXT(ProxyAuthSchemeText(7), ""),
        TXT(ProxyAuthSchemeText(-1), ""),
        TXT(ProxySSLTypeText(4), ""),
        TXT(ReportTypeText(4), ""),
        TXT(ReportTypeEmailSubjectFormat(4), ""),
        TXT(ShowerConfigurationText(4), ""),
        TXT(ShowerTypeText(2), ""),
        TXT(TaxTypeText(3), ""),
        TXT(TransomClampTypeText(4), ""),
        TXT(VoidMeasureSystemText(3), ""),
        TXT(CornerTypeText(0), ""),
        TXT(CornerTypeText(TCornerType{}), ""),
        TXT(CornerTypeText(5), ""),
        TXT(CutoutPositionText(-2), ""),
        TXT(CutoutPositionText(4), ""),
        TXT(JunctionIntersectionText(0), ""),
        TXT(JunctionIntersectionText(5), ""),
        TXT(JunctionIntersectionFrontBackText(0), ""),
        TXT(JunctionIntersectionFrontBackText(5), ""),
        TXT(PanelTypeText(0), ""),
        TXT(PanelTypeText(24), ""),
        TXT(TransomTypeText(0), ""),
        TXT(TransomTypeText(5), ""),
        TXT(MeasuringSystemText(0), ""),
        TXT(MeasuringSystemText(3), ""),
        TXT(MeasuringSystemLongText(0), ""),
        TXT(MeasuringSystemLongText(3), ""),
        TXT(UnitShortText(0, TUnitType::utLinear), ""),
        TXT(UnitShortText(1, 3), ""),
        TXT(UnitShortText(2, -1), ""),
        TXT(UnitLongText(3, TUnitType::utArea), ""),
        TXT(UnitLongText(1, 3), ""),
        TXT(InputMask(0, TUnitType::utLinear), ""),
        TXT(InputMask(1, 3), ""),
        TXT(InputMask(2, -1), ""),
        TXT(DoorHeightClearanceDistributionText(0), ""),
        TXT(DoorHeightClearanceDistributionText(4), ""),
        TXT(PricingMethodText(0), ""),
        TXT(PricingMethodText(7), ""),
        TXT(TemplateDoorTypeText(-1), ""),
        TXT(TemplateDoorTypeText(6), ""),
        TXT(TemplateDoorTypeText(TShowerType::stSwing, 0), ""),
        TXT(TemplateDoorTypeText(TShowerType::stSlider, 4), ""),
        TXT(TemplateDoorTypeText(static_cast<TShowerType>(2), 1), ""),
        TXT(GlassProcessText(-1), ""),
        TXT(GlassProcessText(9), ""),
        TXT(GlassProcessShortText(9), ""),
        TXT(GlassHoleCutoutText(7), ""),
        TXT(GlassHoleCutoutShortText(-1), ""),
        TXT(OutputKindText(4), ""),
        TXT(OutputKindPluralText(-1), ""),
        TXT(EmailDeliveryStateText(0), ""),
        TXT(EmailDeliveryStateText(14), ""),
        TXT(EmailKindText(0), ""),
        TXT(EmailKindText(10), ""),
        TXT(PartCategoryText(-1), ""),
        TXT(PartCategoryText(6), ""),
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Actual, c.Expected) << c.Name;
    }
}
#undef TXT

TEST(TypesTest, UnitsOfMeasure) {
    EXPECT_EQ(UnitOfMeasure(1, TUnitType::utLinear), TUnit::uomMillimetres);
    EXPECT_EQ(UnitOfMeasure(1, TUnitType::utArea), TUnit::uomSquareMetres);
    EXPECT_EQ(UnitOfMeasure(1, TUnitType::utWeight), TUnit::uomKilograms);
    EXPECT_EQ(UnitOfMeasure(2, TUnitType::utLinear), TUnit::uomInches);
    EXPECT_EQ(UnitOfMeasure(2, TUnitType::utArea), TUnit::uomSquareFeet);
    EXPECT_EQ(UnitOfMeasure(2, TUnitType::utWeight), TUnit::uomPounds);
    EXPECT_EQ(UnitOfMeasure(0, TUnitType::utLinear), TUnit::uomNone);
    EXPECT_EQ(UnitOfMeasure(2, 3), TUnit::uomNone);
    EXPECT_EQ(UnitOfMeasure(1, -1), TUnit::uomNone);
}

TEST(TypesTest, JunctionAngles) {
    EXPECT_EQ(JunctionAngle(0), 0.0);
    EXPECT_EQ(JunctionAngle(1), 180.0);
    EXPECT_EQ(JunctionAngle(2), 90.0);
    EXPECT_EQ(JunctionAngle(3), 135.0);
    EXPECT_FALSE(JunctionAngle(-1).has_value());
    EXPECT_FALSE(JunctionAngle(4).has_value());
}

TEST(TypesTest, HeadSupportChoices) {
    using enum THeadSupportType;
    const std::vector<THeadSupportType> swing{hstHeadChannel,        hstClamps,      hstChannelSlide,
                                              hstChannelLiftAndDrop, hstGlassHeader, hstSupportBar};
    const auto swingChoices = HeadSupportChoices(TShowerType::stSwing);
    EXPECT_EQ(std::vector<THeadSupportType>(swingChoices.begin(), swingChoices.end()), swing);
    const auto sliderChoices = HeadSupportChoices(TShowerType::stSlider);
    EXPECT_EQ(std::vector<THeadSupportType>(sliderChoices.begin(), sliderChoices.end()),
              std::vector<THeadSupportType>{hstSliderTrack});
    EXPECT_TRUE(HeadSupportChoices(2).empty());
    EXPECT_TRUE(HeadSupportChoices(-1).empty());
}

// ---------------------------------------------------------------------------------------
// Input masks
// ---------------------------------------------------------------------------------------

bool Accepts(const std::string& aMask, const std::string& aText) {
    return std::regex_match(aText, std::regex(aMask, std::regex::ECMAScript));
}

TEST(TypesTest, MetricAndAreaMasksAreTheGivenExpressions) {
    EXPECT_EQ(InputMask(1, TUnitType::utLinear), R"(\d+)");
    for (const auto& [system, unitType] :
         {std::pair{1, TUnitType::utArea}, std::pair{1, TUnitType::utWeight}, std::pair{2, TUnitType::utArea},
          std::pair{2, TUnitType::utWeight}}) {
        EXPECT_EQ(InputMask(system, unitType), R"(\d+(\x2e(\d+)?)?)") << system << " " << Ord(unitType);
    }
}

TEST(TypesTest, MetricLinearMask) {
    const std::string mask = InputMask(1, TUnitType::utLinear);
    for (const char* text : {"0", "12", "1200"}) {
        EXPECT_TRUE(Accepts(mask, text)) << text;
    }
    for (const char* text : {"", "12.5", "-12", "12 ", "abc", "1/2"}) {
        EXPECT_FALSE(Accepts(mask, text)) << text;
    }
}

TEST(TypesTest, AreaAndWeightMasks) {
    for (int system : {1, 2}) {
        for (TUnitType unitType : {TUnitType::utArea, TUnitType::utWeight}) {
            const std::string mask = InputMask(system, unitType);
            for (const char* text : {"12", "12.", "12.5", "0.929", "10.764"}) {
                EXPECT_TRUE(Accepts(mask, text)) << text;
            }
            for (const char* text : {"", ".5", "12.5.1", "-1", "1,5", "abc"}) {
                EXPECT_FALSE(Accepts(mask, text)) << text;
            }
        }
    }
}

TEST(TypesTest, ImperialLinearMaskText) {
    const std::string mask = InputMask(2, TUnitType::utLinear);
    const std::string fractions =
        R"((1\x2f2|1\x2f4|3\x2f4|1\x2f8|3\x2f8|5\x2f8|7\x2f8|1\x2f16|3\x2f16|5\x2f16|)"
        R"(7\x2f16|9\x2f16|11\x2f16|13\x2f16|15\x2f16))";
    const std::string decimals = R"(\x2e(0625|125|1875|25|3125|375|4375|5|5625|625|6875|75|8125|875|9375))";
    EXPECT_EQ(mask, R"(\d+((\x20|\x2d))" + fractions + "|" + decimals + ")?|" + fractions + "|" + decimals);
    // Blank, hyphen, slash and point appear only as escapes.
    EXPECT_EQ(mask.find_first_of(" -/."), std::string::npos);
}

TEST(TypesTest, ImperialLinearMaskAcceptsAndRejects) {
    const std::string mask = InputMask(2, TUnitType::utLinear);
    for (const char* text : {"12", "0", "12 3/8", "12-3/8", "12.375", "3/8", ".375", "36 1/2", "12 1/16",
                             "12-15/16", "12.0625", "12.5", "12.9375", "1/2", "15/16", ".5", ".0625"}) {
        EXPECT_TRUE(Accepts(mask, text)) << text;
    }
    for (const char* text : {"12 3/7", "12.3", "12/", "abc", "", "12 2/4", "12 3/16x", "12  3/8", "12 .375",
                             "12-", "12 ", "3/8.5", "-12", "12.", ".3", "2/16", "12 3/8 1/2"}) {
        EXPECT_FALSE(Accepts(mask, text)) << text;
    }
}

// ---------------------------------------------------------------------------------------
// Cutout choices and part categories
// ---------------------------------------------------------------------------------------

TEST(TypesTest, CurrentCutoutTypes) {
    const std::vector<int> legacy{11, 12, 14, 15, 16, 17};
    for (auto value : EnumValues<TCutoutType>()) {
        const bool isLegacy = std::ranges::find(legacy, Ord(value)) != legacy.end();
        EXPECT_EQ(IsCurrentCutoutType(value), !isLegacy) << Ord(value);
        EXPECT_EQ(cCurrentCutoutTypes.Contains(value), !isLegacy) << Ord(value);
    }
    EXPECT_EQ(cCurrentCutoutTypes.size(), 18);
    EXPECT_FALSE(IsCurrentCutoutType(static_cast<TCutoutType>(24)));
    EXPECT_FALSE(IsCurrentCutoutType(static_cast<TCutoutType>(-1)));
    // A legacy type still has its text, so a design holding one keeps reading.
    EXPECT_EQ(CutoutTypeText(TCutoutType::ctSquareInsetMouseEars), "Square Inset Mouse Ears");
}

TEST(TypesTest, CutoutChoiceOrderNeverOffersLegacyTypes) {
    std::vector<int> order;
    for (auto value : cCutoutTypeChoices) {
        order.push_back(Ord(value));
        EXPECT_TRUE(IsCurrentCutoutType(value)) << Ord(value);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 18, 13, 20, 10, 5, 4, 21, 6, 7, 8, 9, 19, 22, 23}));
    // Every current type is offered exactly once.
    TCutoutTypes offered;
    for (auto value : cCutoutTypeChoices) {
        EXPECT_FALSE(offered.Contains(value)) << Ord(value);
        offered.Include(value);
    }
    EXPECT_EQ(offered, cCurrentCutoutTypes);
}

TEST(TypesTest, PartCategories) {
    struct TCategoryCase {
        std::string Name;
        std::vector<int> PartTypes;
    };
    const std::vector<TCategoryCase> expected{
        {"Hinges", {2, 3, 4, 5, 6}},
        {"Clamps", {7, 8, 9, 23}},
        {"Channel", {12, 13}},
        {"Handles", {1}},
        {"Vinyl", {14}},
        {"Other", {10, 11, 15, 16, 17, 18, 19}},
    };
    const auto categories = PartCategories();
    ASSERT_EQ(categories.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(categories[i].Name, expected[i].Name);
        std::vector<int> types;
        for (auto type : categories[i].PartTypes) {
            types.push_back(Ord(type));
        }
        EXPECT_EQ(types, expected[i].PartTypes) << expected[i].Name;
        EXPECT_EQ(PartCategoryText(static_cast<int>(i)), expected[i].Name);
        EXPECT_EQ(PartCategoryPartTypes(static_cast<int>(i)), categories[i].PartTypes);
    }
    EXPECT_TRUE(PartCategoryPartTypes(6).empty());
    EXPECT_TRUE(PartCategoryPartTypes(-1).empty());
    // The categories do not overlap.
    TPartTypes seen;
    for (const auto& category : categories) {
        EXPECT_FALSE(seen.Intersects(category.PartTypes)) << category.Name;
        seen |= category.PartTypes;
    }
    EXPECT_FALSE(seen.Contains(TPartType::ptUndefined));
    EXPECT_FALSE(seen.Contains(TPartType::ptStockPanel));
}

// ---------------------------------------------------------------------------------------
// TEnumSet
// ---------------------------------------------------------------------------------------

enum class TWide : int { w0 = 0, w1 = 1, w2 = 2, w31 = 31, w32 = 32, w63 = 63, w64 = 64, wNeg = -1 };

// Compile-time use.
constexpr TEnumSet<TPartType> cHinges{TPartType::ptGlassHinge, TPartType::ptWallHinge};
static_assert(cHinges.Contains(TPartType::ptGlassHinge));
static_assert(!cHinges.Contains(TPartType::ptHandle));
static_assert(cHinges.size() == 2);
static_assert((cHinges | TEnumSet<TPartType>{TPartType::ptHandle}).size() == 3);
static_assert((cHinges & TEnumSet<TPartType>{TPartType::ptWallHinge}) ==
              TEnumSet<TPartType>{TPartType::ptWallHinge});
static_assert(TEnumSet<TPartType>{}.empty());
static_assert(*cHinges.begin() == TPartType::ptGlassHinge);

TEST(EnumSetTest, IncludeExcludeContains) {
    TEnumSet<TPartType> set;
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.size(), 0);
    set.Include(TPartType::ptHandle).Include(TPartType::ptStockPanel);
    EXPECT_FALSE(set.empty());
    EXPECT_EQ(set.size(), 2);
    EXPECT_TRUE(set.Contains(TPartType::ptHandle));
    EXPECT_TRUE(set.Contains(TPartType::ptStockPanel));
    EXPECT_FALSE(set.Contains(TPartType::ptUndefined));
    set.Include(TPartType::ptHandle); // already a member
    EXPECT_EQ(set.size(), 2);
    set.Exclude(TPartType::ptHandle);
    EXPECT_FALSE(set.Contains(TPartType::ptHandle));
    set.Exclude(TPartType::ptHandle); // not a member
    EXPECT_EQ(set.size(), 1);
    set.clear();
    EXPECT_TRUE(set.empty());
}

TEST(EnumSetTest, UnionIntersectionDifference) {
    using enum TPartType;
    const TEnumSet<TPartType> a{ptHandle, ptGlassHinge, ptWallHinge};
    const TEnumSet<TPartType> b{ptWallHinge, ptGlassClamp};
    EXPECT_EQ(a | b, (TEnumSet<TPartType>{ptHandle, ptGlassHinge, ptWallHinge, ptGlassClamp}));
    EXPECT_EQ(a & b, (TEnumSet<TPartType>{ptWallHinge}));
    EXPECT_EQ(a - b, (TEnumSet<TPartType>{ptHandle, ptGlassHinge}));
    EXPECT_NE(a, b);
    EXPECT_EQ(a, (TEnumSet<TPartType>{ptWallHinge, ptGlassHinge, ptHandle})); // order does not matter
    EXPECT_TRUE((a & b).IsSubsetOf(a));
    EXPECT_FALSE(a.IsSubsetOf(b));
    EXPECT_TRUE(a.Intersects(b));
    EXPECT_FALSE((a - b).Intersects(b));
    auto c = a;
    c |= b;
    EXPECT_EQ(c, a | b);
    c &= b;
    EXPECT_EQ(c, b);
    c -= TEnumSet<TPartType>{ptGlassClamp};
    EXPECT_EQ(c, (TEnumSet<TPartType>{ptWallHinge}));
}

TEST(EnumSetTest, MembersInOrdinalOrder) {
    using enum TPartType;
    const TEnumSet<TPartType> set{ptStockPanel, ptHandle, ptWaterBar, ptUndefined};
    EXPECT_EQ(set.Members(), (std::vector<TPartType>{ptUndefined, ptHandle, ptWaterBar, ptStockPanel}));
    std::vector<TPartType> iterated;
    for (auto value : set) {
        iterated.push_back(value);
    }
    EXPECT_EQ(iterated, set.Members());
    EXPECT_TRUE(TEnumSet<TPartType>{}.Members().empty());
    EXPECT_EQ(TEnumSet<TPartType>{}.begin(), TEnumSet<TPartType>{}.end());
}

TEST(EnumSetTest, SixtyFourOrdinals) {
    using enum TWide;
    TEnumSet<TWide> set{w0, w31, w32, w63};
    EXPECT_EQ(set.size(), 4);
    EXPECT_TRUE(set.Contains(w63));
    EXPECT_EQ(set.Members(), (std::vector<TWide>{w0, w31, w32, w63}));
    EXPECT_EQ(set.Bits(),
              (std::uint64_t{1} << 63) | (std::uint64_t{1} << 32) | (std::uint64_t{1} << 31) | 1u);
    EXPECT_EQ(TEnumSet<TWide>::FromBits(set.Bits()), set);
    // Values that cannot be members.
    EXPECT_FALSE(set.Contains(w64));
    EXPECT_FALSE(set.Contains(wNeg));
    EXPECT_THROW(set.Include(w64), std::out_of_range);
    EXPECT_THROW(set.Include(wNeg), std::out_of_range);
    set.Exclude(w64);
    EXPECT_EQ(set.size(), 4);
    EXPECT_FALSE(TEnumSet<TWide>::Fits(w64));
    EXPECT_TRUE(TEnumSet<TWide>::Fits(w63));
}

} // namespace
} // namespace vardell
