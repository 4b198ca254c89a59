#include "core/Types.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vardell {

namespace {

// =======================================================================================
// User-interface resource texts: every translatable display text of the shared
// enumerations, in one place. Each table is indexed from its list's first value (stated
// beside it); the tables of enumerations are checked against the enumeration's size.
// =======================================================================================
namespace rs {

template <std::size_t N>
using TTexts = std::array<std::string_view, N>;

// TAlertDefaultSeverity, from adsOff.
constexpr TTexts<4> AlertDefaultSeverityLong{
    "Off - Do not alert",
    "Hint - Information Only",
    "Warning - Can save with acknowledgement",
    "Failure - Cannot save until rectified",
};
// TAlertDefaultSeverity, from adsHint.
constexpr TTexts<3> AlertDefaultSeverityShort{"Hint", "Warning", "Failure"};

// TCustomerType, from ctDummy.
constexpr TTexts<4> CustomerType{"", "Customer", "Sub Account", "Linked Account"};

// TCornerLocation, from clTopLeft.
constexpr TTexts<4> CornerLocation{"Top Left", "Bottom Left", "Bottom Right", "Top Right"};

// TCutoutInsetType, from citNone.
constexpr TTexts<5> CutoutInsetType{"None", "Radius Inset", "Rounded Inset", "Square Inset", "Raked Inset"};

// TCutoutType, from ctNone.
constexpr TTexts<24> CutoutType{
    "None",                                           // 0
    "Single Hole",                                    // 1
    "Double Hole",                                    // 2
    "Triple Hole",                                    // 3
    "Mouse Ears",                                     // 4
    "Round Notch",                                    // 5
    "Rectangular Notch",                              // 6
    "Rounded Rectangular Notch",                      // 7
    "Rounded Rectangular Notch with Single Hole",     // 8
    "Rounded Rectangular Notch with Double Hole",     // 9
    "U Notch",                                        // 10
    "Inset Rectangular",                              // 11
    "Inset Round",                                    // 12
    "Countersunk Hole",                               // 13
    "Square Inset U Notch",                           // 14
    "Rounded Inset Rounded Rectangular Notch",        // 15
    "Square Inset Mouse Ears",                        // 16
    "Raked Inset Rounded Rectangular Notch",          // 17
    "Quadruple Hole",                                 // 18
    "Rounded Rectangular Notch with Single Key Hole", // 19
    "Double Countersunk Hole",                        // 20
    "Mouse Ears Alternate",                           // 21
    "Key Hole",                                       // 22
    "Double Key Hole",                                // 23
};

// TDesignType, from dtNone.
constexpr TTexts<3> DesignType{"None", "Shower", "Slider"};

// TDoorIndicator, from diDummy.
constexpr TTexts<3> DoorIndicator{"", "Points To Handle", "Points To Hinges"};

// TDoorRollerType, from drtRound.
constexpr TTexts<6> DoorRollerType{
    "Round", "Carriage", "Hanging", "Internal", "Bottom Track (Rectangular)", "Bottom Track (Round)",
};

// TEdgeType, from etLeft.
constexpr TTexts<12> EdgeType{
    "Left",
    "Bottom",
    "Right",
    "Top",
    "Notch Left Horizontal",
    "Notch Left Vertical",
    "Notch Right Horizontal",
    "Notch Right Vertical",
    "Rake Left",
    "Rake Right",
    "Radius Left",
    "Radius Right",
};

// TGlassStampPosition, from gspDefault.
constexpr TTexts<6> GlassStampPosition{"Default",  "Bottom Left", "Bottom Right",
                                       "Top Left", "Top Right",   "Custom"};

// THandleType, from htUndefined.
constexpr TTexts<6> HandleType{"Undefined", "Knob", "Pull", "Towel Bar", "Combo", "Thru Glass Pull"};

// THeadSupportType, from hstNone.
constexpr TTexts<8> HeadSupportType{
    "None",      "Header",       "Clamps", "Channel (Slide)", "Support Bar", "Channel (Lift and Drop)",
    "Glass Lid", "Slider Track",
};

// TImperialRoundingType, from irtNone.
constexpr TTexts<3> ImperialRoundingType{"None", "Up To Nearest Inch", "Up To Nearest Even Inch"};

// TOffsetPosition, from opNone.
constexpr TTexts<5> OffsetPosition{"Not positioned", "From Left", "From Right", "From Top", "From Bottom"};

// TOutageType, from otNone.
constexpr TTexts<9> OutageType{
    "None",
    "Top Lean Left",
    "Top Lean Right",
    "Left To Right Rise",
    "Left To Right Fall",
    "Left / Left Elbow",
    "Left / Right Elbow",
    "Right / Left Elbow",
    "Right / Right Elbow",
};

// TPageSize, from psA4.
constexpr TTexts<2> PageSize{"A4", "Letter"};

// TPartOrientation, from poUndefined.
constexpr TTexts<4> PartOrientation{"Undefined", "Left", "Right", "Both"};

// TPartType, from ptUndefined.
constexpr TTexts<28> PartType{
    "Undefined",            // 0
    "Handle",               // 1
    "Glass Hinge",          // 2
    "Wall Hinge",           // 3
    "Glass Pivot",          // 4
    "Wall Pivot",           // 5
    "Top/Bottom Pivot",     // 6
    "Glass Clamp",          // 7
    "Wall Clamp",           // 8
    "Transom Clamp",        // 9
    "Mini Clip",            // 10
    "Support Bar",          // 11 ptHeadBar
    "Header Channel",       // 12 ptHeadChannel
    "Channel",              // 13
    "Vinyl Profile",        // 14
    "Silicon",              // 15
    "Miscellaneous",        // 16
    "Threshold",            // 17 ptWaterBar
    "Surcharge",            // 18
    "Slider Kit",           // 19
    "Slider Track",         // 20
    "Slider Wall Bracket",  // 21
    "Slider Glass Bracket", // 22
    "Standoff Fitting",     // 23
    "Door Roller",          // 24
    "Door Guide",           // 25
    "Door Stopper",         // 26
    "Stock Panel",          // 27
};

// TReportType, from rtGlassOrder.
constexpr TTexts<4> ReportType{"Glass Order", "Hardware Order", "Installation", "Quotation"};
// E-mail subject format of each TReportType, from rtGlassOrder.
constexpr TTexts<4> ReportTypeEmailSubject{
    "%s received from %s",
    "%s received from %s",
    "%s received from %s",
    "%s received from %s",
};

// TShowerConfiguration, from scCustom.
constexpr TTexts<4> ShowerConfiguration{"Custom", "In-Line", "Square", "Quadrant"};

// TShowerType, from stSwing.
constexpr TTexts<2> ShowerType{"Swing Door", "Sliding Door"};

// TTaxType, from taxNone.
constexpr TTexts<3> TaxType{"No Tax", "Tax Inclusive", "Tax Exclusive"};

// TTransomClampType, from tcUndefined.
constexpr TTexts<4> TransomClampType{"Undefined", "Wall", "Glass", "Head Channel"};

// TUnit, from uomNone.
constexpr TTexts<10> Unit{"", "ea", "mm", "lm", "in", "ft", "m2", "sqft", "kg", "lb"};

// TVoidMeasureSystem, from vmDummy.
constexpr TTexts<3> VoidMeasureSystem{"", "Centreline", "Exterior"};

// TCornerType, from 1.
constexpr TTexts<4> CornerType{"Normal", "Notch", "Rake", "Radius"};

// TCutoutPosition, from -1.
constexpr TTexts<5> CutoutPosition{
    "Not Positioned", "Manually Positioned", "Align To Centre", "Align To Adjacent", "Align To Cutout",
};

// TJunctionIntersection, from 1: left/right panels, and front/back panels.
constexpr TTexts<4> JunctionIntersection{
    "No Overlap - Square",
    "No Overlap - Miter",
    "Left Panel Overlaps",
    "Right Panel Overlaps",
};
constexpr TTexts<4> JunctionIntersectionFrontBack{
    "No Overlap - Square",
    "No Overlap - Miter",
    "Front Panel Overlaps",
    "Back Panel Overlaps",
};

// TPanelType, from 1.
constexpr TTexts<23> PanelType{
    "Undefined",                  // 1
    "Gap",                        // 2
    "Transom Panel",              // 3
    "Door Panel",                 // 4
    "Door Hinged Left",           // 5
    "Door Hinged Left Inswing",   // 6
    "Door Hinged Left Outswing",  // 7
    "Door Hinged Right",          // 8
    "Door Hinged Right Inswing",  // 9
    "Door Hinged Right Outswing", // 10
    "Glass Panel",                // 11 (a return panel)
    "Return Notch-Left",          // 12
    "Return Notch-Right",         // 13
    "Return Nib",                 // 14
    "Return Nib Notch-Left",      // 15
    "Return Nib Notch-Right",     // 16
    "Glass Panel",                // 17 (a side panel)
    "Side Notch-Left",            // 18
    "Side Notch-Right",           // 19
    "Side Nib",                   // 20
    "Side Nib Notch-Left",        // 21
    "Side Nib Notch-Right",       // 22
    "Gap Nib",                    // 23
};

// TTransomType, from 1.
constexpr TTexts<4> TransomType{"None", "Fixed Transom", "Operable Transom", "Head Gap"};

// Measuring systems, from 1 (metric), 2 (imperial).
constexpr TTexts<2> MeasuringSystemShort{"Metric", "Imperial"};
constexpr TTexts<2> MeasuringSystemLong{"Metric (mm, sqm, kgs)", "Imperial (inches, sqft, lbs)"};

// Unit texts by TUnitType, from utLinear.
constexpr TTexts<3> MetricUnitShort{"mm", "m2", "kg"};
constexpr TTexts<3> ImperialUnitShort{"\"", "sqft", "lb"};
constexpr TTexts<3> MetricUnitLong{"mm", "m2", "kgs"};
constexpr TTexts<3> ImperialUnitLong{"inches", "sqft", "lbs"};

// Distribution of the door-height clearance, from 1.
constexpr TTexts<3> DoorHeightClearanceDistribution{"Always", "When Gap", "Never"};

// Pricing methods, from 1.
constexpr TTexts<6> PricingMethod{"Manual",           "Markup",          "Margin",
                                  "Discount Percent", "Discount Amount", "Override"};

// Door types of shower templates, from 0: three swing captions, then three slider captions.
constexpr TTexts<6> TemplateDoorType{
    "Hinged Left",         "Hinged Right",         "Double Door",
    "Single-Sliding Left", "Single-Sliding Right", "Double-Sliding",
};

// Glass processes, from 0.
constexpr TTexts<9> GlassProcessLong{
    "Undefined",
    "Single Outage",
    "Multiple Outages",
    "Notched Corner (Small)",
    "Notched Corner (Large)",
    "Raked Corner",
    "Radius Corner",
    "Simple Panel Charge",
    "Complex Panel Charge",
};
constexpr TTexts<9> GlassProcessShort{
    "Undefined", "Single Outage", "Mult. Outages", "Sml Notch Cnr", "Lrg Notch Cnr",
    "Raked Cnr", "Radius Cnr",    "Simple Chrg",   "Complex Chrg",
};

// Glass holes and cutouts, from 0.
constexpr TTexts<7> GlassHoleCutoutLong{
    "Undefined", "Rectangle Cutout", "Standard Hole",    "Large Hole",
    "U Notch",   "Round Notch",      "Countersunk Hole",
};
constexpr TTexts<7> GlassHoleCutoutShort{
    "Undefined", "Rect. Cutout", "Std Hole", "Lrg Hole", "U Notch", "Rnd Notch", "C-sunk Hole",
};

// Output kinds of document commands, from 0.
constexpr TTexts<4> OutputKindSingular{"Preview", "PDF", "Print", "Email"};
constexpr TTexts<4> OutputKindPlural{"Previews", "PDFs", "Prints", "Emails"};

// E-mail delivery states, from 1.
constexpr TTexts<13> EmailDeliveryState{
    "Queued",   "Sent",   "Failed", "Processing", "Processed",   "Dropped",     "Delivered",
    "Deferred", "Bounce", "Open",   "Click",      "Spam Report", "Unsubscribe",
};

// E-mail kinds, from 1.
constexpr TTexts<9> EmailKind{
    "User Welcome",   "Account Welcome",     "Glass Order",        "Quotation", "Install Sheet",
    "Hardware Order", "User Reset Password", "Multiple Printouts", "DXF Files",
};

// Part categories for searching parts, from 0.
constexpr TTexts<6> PartCategory{"Hinges", "Clamps", "Channel", "Handles", "Vinyl", "Other"};

} // namespace rs

// =======================================================================================
// Input masks (regular expressions, not translated)
// =======================================================================================

// Metric lengths: whole millimetres.
constexpr std::string_view cMaskWholeNumber = R"(\d+)";
// Areas and weights in both systems: digits with an optional decimal part.
constexpr std::string_view cMaskDecimal = R"(\d+(\x2e(\d+)?)?)";

// Imperial lengths: the fractions in sixteenths and the decimal sixteenths, in the
// order of the input mask.
#define VARDELL_FRACTIONS                                                                                    \
    R"((1\x2f2|1\x2f4|3\x2f4|1\x2f8|3\x2f8|5\x2f8|7\x2f8|1\x2f16|3\x2f16|5\x2f16|7\x2f16|9\x2f16|11\x2f16|13\x2f16|15\x2f16))"
#define VARDELL_DECIMALS R"(\x2e(0625|125|1875|25|3125|375|4375|5|5625|625|6875|75|8125|875|9375))"
// A whole number of inches, optionally followed by a blank or a hyphen and a fraction or
// by a decimal part; or a fraction alone; or a decimal part alone.
constexpr std::string_view cMaskImperialLinear =
    R"(\d+((\x20|\x2d))" VARDELL_FRACTIONS "|" VARDELL_DECIMALS ")?|" VARDELL_FRACTIONS "|" VARDELL_DECIMALS;
#undef VARDELL_FRACTIONS
#undef VARDELL_DECIMALS

// =======================================================================================
// Look-up helpers: every index is range-checked, "" outside the table
// =======================================================================================

template <std::size_t N>
std::string TextAt(const rs::TTexts<N>& aTable, long long aIndex) {
    if (aIndex < 0 || aIndex >= static_cast<long long>(N)) {
        return {};
    }
    return std::string(aTable[static_cast<std::size_t>(aIndex)]);
}

// The text of a list whose first entry stands for aFirst.
template <std::size_t N>
std::string TextFrom(const rs::TTexts<N>& aTable, long long aFirst, long long aValue) {
    return TextAt(aTable, aValue - aFirst);
}

// The text of an enumeration's value from a table covering the whole enumeration.
template <RangedEnum E, std::size_t N>
std::string EnumText(const rs::TTexts<N>& aTable, long long aOrdinal) {
    static_assert(N == static_cast<std::size_t>(EnumCount<E>),
                  "display table and enumeration differ in size");
    return TextFrom(aTable, TEnumRange<E>::First, aOrdinal);
}

template <std::size_t N>
std::string ConstantAt(const std::array<std::string_view, N>& aTable, long long aIndex) {
    return TextAt(aTable, aIndex);
}

// Index of a measuring system (1 metric, 2 imperial) from 0, or -1.
constexpr int MeasuringSystemIndex(int aMeasuringSystem) noexcept {
    return aMeasuringSystem == cMeasuringSystemMetric     ? 0
           : aMeasuringSystem == cMeasuringSystemImperial ? 1
                                                          : -1;
}

constexpr std::array<THeadSupportType, 6> cSwingHeadSupportChoices{
    THeadSupportType::hstHeadChannel,  THeadSupportType::hstClamps,
    THeadSupportType::hstChannelSlide, THeadSupportType::hstChannelLiftAndDrop,
    THeadSupportType::hstGlassHeader,  THeadSupportType::hstSupportBar,
};
constexpr std::array<THeadSupportType, 1> cSliderHeadSupportChoices{THeadSupportType::hstSliderTrack};

static_assert(cCurrentCutoutTypes.size() == 18);
static_assert(!cCurrentCutoutTypes.Contains(TCutoutType::ctInsetRect));

} // namespace

// ---------------------------------------------------------------------------------------
// Enumerations with named values
// ---------------------------------------------------------------------------------------

#define VARDELL_ENUM_TEXT(FUNC, E, TABLE)                                                                    \
    std::string FUNC(E aValue) {                                                                             \
        return EnumText<E>(rs::TABLE, Ord(aValue));                                                          \
    }                                                                                                        \
    std::string FUNC(int aOrdinal) {                                                                         \
        return EnumText<E>(rs::TABLE, aOrdinal);                                                             \
    }

VARDELL_ENUM_TEXT(AlertDefaultSeverityText, TAlertDefaultSeverity, AlertDefaultSeverityLong)
VARDELL_ENUM_TEXT(CustomerTypeText, TCustomerType, CustomerType)
VARDELL_ENUM_TEXT(CornerLocationText, TCornerLocation, CornerLocation)
VARDELL_ENUM_TEXT(CutoutInsetTypeText, TCutoutInsetType, CutoutInsetType)
VARDELL_ENUM_TEXT(CutoutTypeText, TCutoutType, CutoutType)
VARDELL_ENUM_TEXT(DesignTypeText, TDesignType, DesignType)
VARDELL_ENUM_TEXT(DoorIndicatorText, TDoorIndicator, DoorIndicator)
VARDELL_ENUM_TEXT(DoorRollerTypeText, TDoorRollerType, DoorRollerType)
VARDELL_ENUM_TEXT(EdgeTypeText, TEdgeType, EdgeType)
VARDELL_ENUM_TEXT(GlassStampPositionText, TGlassStampPosition, GlassStampPosition)
VARDELL_ENUM_TEXT(HandleTypeText, THandleType, HandleType)
VARDELL_ENUM_TEXT(HeadSupportTypeText, THeadSupportType, HeadSupportType)
VARDELL_ENUM_TEXT(ImperialRoundingTypeText, TImperialRoundingType, ImperialRoundingType)
VARDELL_ENUM_TEXT(OffsetPositionText, TOffsetPosition, OffsetPosition)
VARDELL_ENUM_TEXT(OutageTypeText, TOutageType, OutageType)
VARDELL_ENUM_TEXT(PageSizeText, TPageSize, PageSize)
VARDELL_ENUM_TEXT(PartOrientationText, TPartOrientation, PartOrientation)
VARDELL_ENUM_TEXT(PartTypeText, TPartType, PartType)
VARDELL_ENUM_TEXT(ReportTypeText, TReportType, ReportType)
VARDELL_ENUM_TEXT(ReportTypeEmailSubjectFormat, TReportType, ReportTypeEmailSubject)
VARDELL_ENUM_TEXT(ShowerConfigurationText, TShowerConfiguration, ShowerConfiguration)
VARDELL_ENUM_TEXT(ShowerTypeText, TShowerType, ShowerType)
VARDELL_ENUM_TEXT(TaxTypeText, TTaxType, TaxType)
VARDELL_ENUM_TEXT(TransomClampTypeText, TTransomClampType, TransomClampType)
VARDELL_ENUM_TEXT(UnitText, TUnit, Unit)
VARDELL_ENUM_TEXT(VoidMeasureSystemText, TVoidMeasureSystem, VoidMeasureSystem)

// The enumerations without named values.
VARDELL_ENUM_TEXT(CornerTypeText, TCornerType, CornerType)
VARDELL_ENUM_TEXT(CutoutPositionText, TCutoutPosition, CutoutPosition)
VARDELL_ENUM_TEXT(JunctionIntersectionText, TJunctionIntersection, JunctionIntersection)
VARDELL_ENUM_TEXT(JunctionIntersectionFrontBackText, TJunctionIntersection, JunctionIntersectionFrontBack)
VARDELL_ENUM_TEXT(PanelTypeText, TPanelType, PanelType)
VARDELL_ENUM_TEXT(TransomTypeText, TTransomType, TransomType)

#undef VARDELL_ENUM_TEXT

// The short alert texts start at adsHint.
std::string AlertDefaultSeverityShortText(TAlertDefaultSeverity aValue) {
    return AlertDefaultSeverityShortText(Ord(aValue));
}
std::string AlertDefaultSeverityShortText(int aOrdinal) {
    return TextFrom(rs::AlertDefaultSeverityShort, Ord(TAlertDefaultSeverity::adsHint), aOrdinal);
}

std::string ProxyAuthSchemeText(TProxyAuthScheme aValue) {
    return ProxyAuthSchemeText(Ord(aValue));
}
std::string ProxyAuthSchemeText(int aOrdinal) {
    return ConstantAt(cProxyAuthSchemeTexts, aOrdinal);
}
std::string ProxySSLTypeText(TProxySSLType aValue) {
    return ProxySSLTypeText(Ord(aValue));
}
std::string ProxySSLTypeText(int aOrdinal) {
    return ConstantAt(cProxySSLTypeTexts, aOrdinal);
}

// ---------------------------------------------------------------------------------------
// Measuring systems and units
// ---------------------------------------------------------------------------------------

std::string MeasuringSystemText(int aMeasuringSystem) {
    return TextAt(rs::MeasuringSystemShort, MeasuringSystemIndex(aMeasuringSystem));
}
std::string MeasuringSystemLongText(int aMeasuringSystem) {
    return TextAt(rs::MeasuringSystemLong, MeasuringSystemIndex(aMeasuringSystem));
}

std::string UnitShortText(int aMeasuringSystem, TUnitType aUnitType) {
    return UnitShortText(aMeasuringSystem, Ord(aUnitType));
}
std::string UnitShortText(int aMeasuringSystem, int aUnitType) {
    switch (MeasuringSystemIndex(aMeasuringSystem)) {
    case 0:
        return EnumText<TUnitType>(rs::MetricUnitShort, aUnitType);
    case 1:
        return EnumText<TUnitType>(rs::ImperialUnitShort, aUnitType);
    default:
        return {};
    }
}

std::string UnitLongText(int aMeasuringSystem, TUnitType aUnitType) {
    return UnitLongText(aMeasuringSystem, Ord(aUnitType));
}
std::string UnitLongText(int aMeasuringSystem, int aUnitType) {
    switch (MeasuringSystemIndex(aMeasuringSystem)) {
    case 0:
        return EnumText<TUnitType>(rs::MetricUnitLong, aUnitType);
    case 1:
        return EnumText<TUnitType>(rs::ImperialUnitLong, aUnitType);
    default:
        return {};
    }
}

TUnit UnitOfMeasure(int aMeasuringSystem, TUnitType aUnitType) {
    return UnitOfMeasure(aMeasuringSystem, Ord(aUnitType));
}
TUnit UnitOfMeasure(int aMeasuringSystem, int aUnitType) {
    static constexpr std::array<std::array<TUnit, EnumCount<TUnitType>>, 2> units{{
        {TUnit::uomMillimetres, TUnit::uomSquareMetres, TUnit::uomKilograms},
        {TUnit::uomInches, TUnit::uomSquareFeet, TUnit::uomPounds},
    }};
    const int system = MeasuringSystemIndex(aMeasuringSystem);
    if (system < 0 || !IsValidOrdinal<TUnitType>(aUnitType)) {
        return TUnit::uomNone;
    }
    return units[static_cast<std::size_t>(system)][static_cast<std::size_t>(aUnitType)];
}

std::string InputMask(int aMeasuringSystem, TUnitType aUnitType) {
    return InputMask(aMeasuringSystem, Ord(aUnitType));
}
std::string InputMask(int aMeasuringSystem, int aUnitType) {
    static constexpr std::array<std::array<std::string_view, EnumCount<TUnitType>>, 2> masks{{
        {cMaskWholeNumber, cMaskDecimal, cMaskDecimal},
        {cMaskImperialLinear, cMaskDecimal, cMaskDecimal},
    }};
    const int system = MeasuringSystemIndex(aMeasuringSystem);
    if (system < 0 || !IsValidOrdinal<TUnitType>(aUnitType)) {
        return {};
    }
    return std::string(masks[static_cast<std::size_t>(system)][static_cast<std::size_t>(aUnitType)]);
}

// ---------------------------------------------------------------------------------------
// Other display lists
// ---------------------------------------------------------------------------------------

std::optional<double> JunctionAngle(int aAngleCode) {
    static constexpr std::array<double, 4> angles{0.0, 180.0, 90.0, 135.0};
    if (aAngleCode < 0 || aAngleCode >= static_cast<int>(angles.size())) {
        return std::nullopt;
    }
    return angles[static_cast<std::size_t>(aAngleCode)];
}

std::span<const THeadSupportType> HeadSupportChoices(TShowerType aShowerType) {
    return HeadSupportChoices(Ord(aShowerType));
}
std::span<const THeadSupportType> HeadSupportChoices(int aShowerType) {
    switch (aShowerType) {
    case Ord(TShowerType::stSwing):
        return cSwingHeadSupportChoices;
    case Ord(TShowerType::stSlider):
        return cSliderHeadSupportChoices;
    default:
        return {};
    }
}

std::string DoorHeightClearanceDistributionText(int aValue) {
    return TextFrom(rs::DoorHeightClearanceDistribution, 1, aValue);
}

std::string PricingMethodText(int aValue) {
    return TextFrom(rs::PricingMethod, 1, aValue);
}

std::string TemplateDoorTypeText(int aIndex) {
    return TextAt(rs::TemplateDoorType, aIndex);
}
std::string TemplateDoorTypeText(TShowerType aShowerType, int aDoorType) {
    if (!IsValidValue(aShowerType) || aDoorType < 1 || aDoorType > 3) {
        return {};
    }
    const int first = aShowerType == TShowerType::stSwing ? 0 : 3;
    return TextAt(rs::TemplateDoorType, first + aDoorType - 1);
}

std::string GlassProcessText(int aValue) {
    return TextAt(rs::GlassProcessLong, aValue);
}
std::string GlassProcessShortText(int aValue) {
    return TextAt(rs::GlassProcessShort, aValue);
}

std::string GlassHoleCutoutText(int aValue) {
    return TextAt(rs::GlassHoleCutoutLong, aValue);
}
std::string GlassHoleCutoutShortText(int aValue) {
    return TextAt(rs::GlassHoleCutoutShort, aValue);
}

std::string OutputKindText(int aIndex) {
    return TextAt(rs::OutputKindSingular, aIndex);
}
std::string OutputKindPluralText(int aIndex) {
    return TextAt(rs::OutputKindPlural, aIndex);
}

std::string EmailDeliveryStateText(int aValue) {
    return TextFrom(rs::EmailDeliveryState, 1, aValue);
}

std::string EmailKindText(int aValue) {
    return TextFrom(rs::EmailKind, 1, aValue);
}

// ---------------------------------------------------------------------------------------
// Part categories
// ---------------------------------------------------------------------------------------

std::span<const TPartCategory> PartCategories() {
    using enum TPartType;
    static const std::array<TPartCategory, rs::PartCategory.size()> categories{{
        {std::string(rs::PartCategory[0]),
         TPartTypes{ptGlassHinge, ptWallHinge, ptGlassPivot, ptWallPivot, ptTopBottomPivot}},
        {std::string(rs::PartCategory[1]),
         TPartTypes{ptGlassClamp, ptWallClamp, ptTransomClamp, ptStandoffFitting}},
        {std::string(rs::PartCategory[2]), TPartTypes{ptHeadChannel, ptChannel}},
        {std::string(rs::PartCategory[3]), TPartTypes{ptHandle}},
        {std::string(rs::PartCategory[4]), TPartTypes{ptVinylProfile}},
        {std::string(rs::PartCategory[5]),
         TPartTypes{ptMiniClip, ptHeadBar, ptSilicon, ptMiscellaneous, ptWaterBar, ptSurcharge, ptSliderKit}},
    }};
    return categories;
}

std::string PartCategoryText(int aIndex) {
    const auto categories = PartCategories();
    if (aIndex < 0 || static_cast<std::size_t>(aIndex) >= categories.size()) {
        return {};
    }
    return categories[static_cast<std::size_t>(aIndex)].Name;
}

TPartTypes PartCategoryPartTypes(int aIndex) {
    const auto categories = PartCategories();
    if (aIndex < 0 || static_cast<std::size_t>(aIndex) >= categories.size()) {
        return {};
    }
    return categories[static_cast<std::size_t>(aIndex)].PartTypes;
}

} // namespace vardell
