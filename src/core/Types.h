#pragma once

// The enumerations every subsystem shares, with their
// display texts.
//
// Stored formats (files, XML, server tables) hold these enumerations as their ordinal,
// so the order and the numbers below must never change. Every enumeration is an
// `enum class` over `int` whose ordinals are exactly the stored ones; the
// enumerations the design keeps "without named values" (TCornerType, TCutoutPosition,
// TJunctionIntersection, TPanelType, TTransomType) are enum classes too, with
// descriptive enumerator names and their stored numbers.
//
// Reading an ordinal from outside: `EnumFromOrdinal<E>(n)` gives std::nullopt for a
// number outside the enumeration. Display texts: every look-up takes the enumeration
// or a plain int and gives an EMPTY text for a value outside its list (values come
// from files and servers); it never reads out of bounds.
//
// The texts are the user-interface resource texts, all kept in one place (Types.cpp);
// the proxy authentication scheme and SSL type texts are plain constants (below).

#include "core/EnumSet.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vardell {

// ---------------------------------------------------------------------------------------
// Enumerations with named values (ordinal from 0)
// ---------------------------------------------------------------------------------------

enum class TAlertDefaultSeverity : int { adsOff, adsHint, adsWarning, adsFailure };

enum class TCustomerType : int { ctDummy, ctAccountOwned, ctSubAccount, ctLinkedAccount };

enum class TCornerLocation : int { clTopLeft, clBottomLeft, clBottomRight, clTopRight };

enum class TCutoutInsetType : int { citNone, citRadius, citRound, citSquare, citRake };

enum class TCutoutType : int {
    ctNone,                          // 0
    ctHoleSingle,                    // 1
    ctHoleDouble,                    // 2
    ctHoleTriple,                    // 3
    ctMouseEars,                     // 4
    ctRound,                         // 5
    ctRectangle,                     // 6
    ctRoundedRectangle,              // 7
    ctRoundedRectangleSingleHole,    // 8
    ctRoundedRectangleDoubleHole,    // 9
    ctUNotch,                        // 10
    ctInsetRect,                     // 11 legacy
    ctInsetRound,                    // 12 legacy
    ctHoleCountersunk,               // 13
    ctSquareInsetUNotch,             // 14 legacy
    ctRoundedInsetRoundedRectangle,  // 15 legacy
    ctSquareInsetMouseEars,          // 16 legacy
    ctRakedInsetRoundedRectangle,    // 17 legacy
    ctHoleQuadruple,                 // 18
    ctNotchRectRoundedSingleKeyHole, // 19
    ctHoleDoubleCountersunk,         // 20
    ctMouseEarsAlt,                  // 21
    ctKeyHole,                       // 22
    ctDoubleKeyHole                  // 23
};

// The kind of server record a quote item or a reference points at.
enum class TDBTable : int {
    dttttNone,               // 0
    dtAccount,               // 1
    dtAccountGlassCatalogue, // 2
    dtAccountPartCatalogue,  // 3
    dtAddress,               // 4
    dtChangeLog,             // 5
    dtContact,               // 6
    dtContactPriceList,      // 7
    dtDesignType,            // 8
    dtFavourites,            // 9
    dtGlassCatalogue,        // 10
    dtGlassEdgeFinishType,   // 11
    dtGlassProduct,          // 12
    dtGlassTreatment,        // 13
    dtGlassType,             // 14
    dtImage,                 // 15
    dtJob,                   // 16
    dtJobItem,               // 17
    dtJobItemGlass,          // 18
    dtJobItemPart,           // 19
    dtJobStatus,             // 20
    dtPartCatalogue,         // 21
    dtPartCatalogueCutout,   // 22
    dtPartCatalogueFinish,   // 23
    dtPartFinishType,        // 24
    dtPartMaster,            // 25
    dtPriceList,             // 26
    dtPriceListPrice,        // 27
    dtSeries,                // 28
    dtSeriesPart,            // 29
    dtSettings,              // 30
    dtTemplate,              // 31
    dtUser,                  // 32
    dtUserSession,           // 33
    dtGlassProcess,          // 34
    dtGlassHolesCutouts      // 35
};

enum class TDesignType : int { dtNone, dtShower, dtSlider };

enum class TDoorIndicator : int { diDummy, diPointsToHandle, diPointsToHinge };

enum class TDoorRollerType : int {
    drtRound,
    drtCarriage,
    drtHanging,
    drtInternal,
    drtBottomTrackRect,
    drtBottomTrackRound
};

enum class TEdgeType : int {
    etLeft,           // 0
    etBottom,         // 1
    etRight,          // 2
    etTop,            // 3
    etNotchLeftHorz,  // 4
    etNotchLeftVert,  // 5
    etNotchRightHorz, // 6
    etNotchRightVert, // 7
    etRakeLeft,       // 8
    etRakeRight,      // 9
    etRadiusLeft,     // 10
    etRadiusRight     // 11
};

enum class TElbowLocation : int { elNone, elBefore, elAfter };

enum class TGlassStampPosition : int {
    gspDefault,
    gspBottomLeft,
    gspBottomRight,
    gspTopLeft,
    gspTopRight,
    gspCustom
};

enum class THandleType : int { htUndefined, htKnob, htPull, htTowelBar, htCombo, htThruGlassPull };

enum class THeadSupportType : int {
    hstNone,               // 0
    hstHeadChannel,        // 1
    hstClamps,             // 2
    hstChannelSlide,       // 3
    hstSupportBar,         // 4
    hstChannelLiftAndDrop, // 5
    hstGlassHeader,        // 6
    hstSliderTrack         // 7
};

enum class THingeType : int { htStandard, htPivot };

enum class TImageType : int { itNone, itBMP, itJPG, itGIF, itPNG, itWMF };

enum class TImperialRoundingType : int { irtNone, irtNearestInch, irtNearestEvenInch };

enum class TMiniClipType : int { mcWall, mcGlass, mc90Interior, mc90Kneewall };

enum class TOffsetPosition : int { opNone, opFromLeft, opFromRight, opFromTop, opFromBottom };

enum class TOutageType : int {
    otNone,           // 0
    otVertLeft,       // 1
    otVertRight,      // 2
    otHorzRise,       // 3
    otHorzFall,       // 4
    otElbowLeftLeft,  // 5
    otElbowLeftRight, // 6
    otElbowRightLeft, // 7
    otElbowRightRight // 8
};

enum class TPageSize : int { psA4, psLetter };

enum class TPartOrientation : int { poUndefined, poLeft, poRight, poBoth };

enum class TPartType : int {
    ptUndefined,          // 0
    ptHandle,             // 1
    ptGlassHinge,         // 2
    ptWallHinge,          // 3
    ptGlassPivot,         // 4
    ptWallPivot,          // 5
    ptTopBottomPivot,     // 6
    ptGlassClamp,         // 7
    ptWallClamp,          // 8
    ptTransomClamp,       // 9
    ptMiniClip,           // 10
    ptHeadBar,            // 11
    ptHeadChannel,        // 12
    ptChannel,            // 13
    ptVinylProfile,       // 14
    ptSilicon,            // 15
    ptMiscellaneous,      // 16
    ptWaterBar,           // 17
    ptSurcharge,          // 18
    ptSliderKit,          // 19
    ptSliderTrack,        // 20
    ptSliderWallBracket,  // 21
    ptSliderGlassBracket, // 22
    ptStandoffFitting,    // 23
    ptDoorRoller,         // 24
    ptDoorGuide,          // 25
    ptDoorStopper,        // 26
    ptStockPanel          // 27
};

enum class TPrintType : int { ptPrinter, ptScreen, ptPDF, ptEmail };

enum class TProxyAuthScheme : int {
    pasBasic,
    pasDigest,
    pasProprietary,
    pasNone,
    pasNtlm,
    pasNegotiate,
    pasOAuth
};

enum class TProxySSLType : int { pstAutomatic, pstAlways, pstNever, pstTunnel };

enum class TQuoteTotalFormat : int { qtfSubTotalTaxTotal, qtfTaxTotal, qtfTotal };

enum class TReportType : int { rtGlassOrder, rtHardwareOrder, rtInstallation, rtQuotation };

enum class TShowerConfiguration : int { scCustom, scInline, scSquare, scQuadrant };

enum class TShowerDirection : int { sdLeftToRight, sdRightToLeft };

enum class TShowerType : int { stSwing, stSlider };

enum class TSliderOverlapApplication : int { BothPanelsEqually, SlidingPanelOnly, FixedPanelOnly };

enum class TStandoffFittingType : int { sftRound, sftRectangular };

enum class TTaxType : int { taxNone, taxInclusive, taxExclusive };

enum class TTemplatePanelType : int {
    tptSide,             // 0
    tptSideDoor,         // 1
    tptSideNotchLeft,    // 2
    tptSideNotchRight,   // 3
    tptSideNib,          // 4
    tptReturn,           // 5
    tptReturnDoor,       // 6
    tptReturnNotchLeft,  // 7
    tptReturnNotchRight, // 8
    tptReturnNib         // 9
};

enum class TTightMeasureKind : int {
    tmkNone,            // 0
    tmkLeft,            // 1
    tmkBase,            // 2
    tmkRight,           // 3
    tmkHead,            // 4
    tmkRakeLeftVert,    // 5
    tmkRakeLeftHorz,    // 6
    tmkRakeRightVert,   // 7
    tmkRakeRightHorz,   // 8
    tmkNotchLeftVert,   // 9
    tmkNotchLeftHorz,   // 10
    tmkNotchRightVert,  // 11
    tmkNotchRightHorz,  // 12
    tmkLeftStepDown,    // 13
    tmkRightStepUp,     // 14
    tmkTransom,         // 15
    tmkDoor,            // 16
    tmkRadiusLeftVert,  // 17
    tmkRadiusLeftHorz,  // 18
    tmkRadiusRightVert, // 19
    tmkRadiusRightHorz  // 20
};

enum class TTransomClampType : int { tcUndefined, tcWall, tcGlass, tcHeadChannel };

enum class TUnit : int {
    uomNone,         // 0
    uomEach,         // 1
    uomMillimetres,  // 2
    uomMetres,       // 3
    uomInches,       // 4
    uomFeet,         // 5
    uomSquareMetres, // 6
    uomSquareFeet,   // 7
    uomKilograms,    // 8
    uomPounds        // 9
};

enum class TUnitType : int { utLinear, utArea, utWeight };

enum class TVoidMeasureSystem : int { vmDummy, vmCentreline, vmExteriorGlass };

// ---------------------------------------------------------------------------------------
// Enumerations without named values in the design: stored as the number shown.
// The enumerator names are ours; the numbers are the stored ones.
// ---------------------------------------------------------------------------------------

// 1 .. 4. A new corner holds 0 (TCornerType{}) until it gets its first type; 0 has no
// display text.
enum class TCornerType : int { Normal = 1, Notch = 2, Rake = 3, Radius = 4 };

// -1 .. 3 (stored as a signed integer).
enum class TCutoutPosition : int {
    NotPositioned = -1,
    ManuallyPositioned = 0,
    AlignToCentre = 1,
    AlignToAdjacent = 2,
    AlignToCutout = 3
};

// 1 .. 4. For front and back panels 3 and 4 read "Front Panel Overlaps" and "Back Panel
// Overlaps" (JunctionIntersectionFrontBackText).
enum class TJunctionIntersection : int {
    NoOverlapSquare = 1,
    NoOverlapMiter = 2,
    LeftPanelOverlaps = 3, // front panel overlaps, for front/back panels
    RightPanelOverlaps = 4 // back panel overlaps, for front/back panels
};

// 1 .. 23.
enum class TPanelType : int {
    Undefined = 1,
    Gap = 2,
    TransomPanel = 3,
    DoorPanel = 4,
    DoorHingedLeft = 5,
    DoorHingedLeftInswing = 6,
    DoorHingedLeftOutswing = 7,
    DoorHingedRight = 8,
    DoorHingedRightInswing = 9,
    DoorHingedRightOutswing = 10,
    ReturnPanel = 11, // "Glass Panel" (a return panel)
    ReturnNotchLeft = 12,
    ReturnNotchRight = 13,
    ReturnNib = 14,
    ReturnNibNotchLeft = 15,
    ReturnNibNotchRight = 16,
    SidePanel = 17, // "Glass Panel" (a side panel)
    SideNotchLeft = 18,
    SideNotchRight = 19,
    SideNib = 20,
    SideNibNotchLeft = 21,
    SideNibNotchRight = 22,
    GapNib = 23
};

// 1 .. 4.
enum class TTransomType : int { None = 1, FixedTransom = 2, OperableTransom = 3, HeadGap = 4 };

// ---------------------------------------------------------------------------------------
// Ranges of the enumerations and safe conversion from stored ordinals
// ---------------------------------------------------------------------------------------

// First and last ordinal of an enumeration; every number in between is a value.
template <typename E>
struct TEnumRange;

#define VARDELL_ENUM_RANGE(E, FIRST, LAST)                                                                   \
    template <>                                                                                              \
    struct TEnumRange<E> {                                                                                   \
        static constexpr int First = static_cast<int>(E::FIRST);                                             \
        static constexpr int Last = static_cast<int>(E::LAST);                                               \
    }

VARDELL_ENUM_RANGE(TAlertDefaultSeverity, adsOff, adsFailure);
VARDELL_ENUM_RANGE(TCustomerType, ctDummy, ctLinkedAccount);
VARDELL_ENUM_RANGE(TCornerLocation, clTopLeft, clTopRight);
VARDELL_ENUM_RANGE(TCutoutInsetType, citNone, citRake);
VARDELL_ENUM_RANGE(TCutoutType, ctNone, ctDoubleKeyHole);
VARDELL_ENUM_RANGE(TDBTable, dttttNone, dtGlassHolesCutouts);
VARDELL_ENUM_RANGE(TDesignType, dtNone, dtSlider);
VARDELL_ENUM_RANGE(TDoorIndicator, diDummy, diPointsToHinge);
VARDELL_ENUM_RANGE(TDoorRollerType, drtRound, drtBottomTrackRound);
VARDELL_ENUM_RANGE(TEdgeType, etLeft, etRadiusRight);
VARDELL_ENUM_RANGE(TElbowLocation, elNone, elAfter);
VARDELL_ENUM_RANGE(TGlassStampPosition, gspDefault, gspCustom);
VARDELL_ENUM_RANGE(THandleType, htUndefined, htThruGlassPull);
VARDELL_ENUM_RANGE(THeadSupportType, hstNone, hstSliderTrack);
VARDELL_ENUM_RANGE(THingeType, htStandard, htPivot);
VARDELL_ENUM_RANGE(TImageType, itNone, itWMF);
VARDELL_ENUM_RANGE(TImperialRoundingType, irtNone, irtNearestEvenInch);
VARDELL_ENUM_RANGE(TMiniClipType, mcWall, mc90Kneewall);
VARDELL_ENUM_RANGE(TOffsetPosition, opNone, opFromBottom);
VARDELL_ENUM_RANGE(TOutageType, otNone, otElbowRightRight);
VARDELL_ENUM_RANGE(TPageSize, psA4, psLetter);
VARDELL_ENUM_RANGE(TPartOrientation, poUndefined, poBoth);
VARDELL_ENUM_RANGE(TPartType, ptUndefined, ptStockPanel);
VARDELL_ENUM_RANGE(TPrintType, ptPrinter, ptEmail);
VARDELL_ENUM_RANGE(TProxyAuthScheme, pasBasic, pasOAuth);
VARDELL_ENUM_RANGE(TProxySSLType, pstAutomatic, pstTunnel);
VARDELL_ENUM_RANGE(TQuoteTotalFormat, qtfSubTotalTaxTotal, qtfTotal);
VARDELL_ENUM_RANGE(TReportType, rtGlassOrder, rtQuotation);
VARDELL_ENUM_RANGE(TShowerConfiguration, scCustom, scQuadrant);
VARDELL_ENUM_RANGE(TShowerDirection, sdLeftToRight, sdRightToLeft);
VARDELL_ENUM_RANGE(TShowerType, stSwing, stSlider);
VARDELL_ENUM_RANGE(TSliderOverlapApplication, BothPanelsEqually, FixedPanelOnly);
VARDELL_ENUM_RANGE(TStandoffFittingType, sftRound, sftRectangular);
VARDELL_ENUM_RANGE(TTaxType, taxNone, taxExclusive);
VARDELL_ENUM_RANGE(TTemplatePanelType, tptSide, tptReturnNib);
VARDELL_ENUM_RANGE(TTightMeasureKind, tmkNone, tmkRadiusRightHorz);
VARDELL_ENUM_RANGE(TTransomClampType, tcUndefined, tcHeadChannel);
VARDELL_ENUM_RANGE(TUnit, uomNone, uomPounds);
VARDELL_ENUM_RANGE(TUnitType, utLinear, utWeight);
VARDELL_ENUM_RANGE(TVoidMeasureSystem, vmDummy, vmExteriorGlass);
VARDELL_ENUM_RANGE(TCornerType, Normal, Radius);
VARDELL_ENUM_RANGE(TCutoutPosition, NotPositioned, AlignToCutout);
VARDELL_ENUM_RANGE(TJunctionIntersection, NoOverlapSquare, RightPanelOverlaps);
VARDELL_ENUM_RANGE(TPanelType, Undefined, GapNib);
VARDELL_ENUM_RANGE(TTransomType, None, HeadGap);

#undef VARDELL_ENUM_RANGE

template <typename E>
concept RangedEnum = std::is_enum_v<E> && requires {
    { TEnumRange<E>::First } -> std::convertible_to<int>;
    { TEnumRange<E>::Last } -> std::convertible_to<int>;
};

// Number of values of an enumeration.
template <RangedEnum E>
inline constexpr int EnumCount = TEnumRange<E>::Last - TEnumRange<E>::First + 1;

// Whether a number (read from a file or a server) is a value of the enumeration.
template <RangedEnum E>
constexpr bool IsValidOrdinal(long long aOrdinal) noexcept {
    return aOrdinal >= TEnumRange<E>::First && aOrdinal <= TEnumRange<E>::Last;
}
template <RangedEnum E>
constexpr bool IsValidValue(E aValue) noexcept {
    return IsValidOrdinal<E>(Ord(aValue));
}

// The enumerator with a stored ordinal, or std::nullopt when the number is outside it.
template <RangedEnum E>
constexpr std::optional<E> EnumFromOrdinal(long long aOrdinal) noexcept {
    if (!IsValidOrdinal<E>(aOrdinal)) {
        return std::nullopt;
    }
    return static_cast<E>(aOrdinal);
}

// Every value of an enumeration in ordinal order.
template <RangedEnum E>
constexpr std::array<E, EnumCount<E>> EnumValues() noexcept {
    std::array<E, EnumCount<E>> result{};
    for (int i = 0; i < EnumCount<E>; ++i) {
        result[static_cast<std::size_t>(i)] = static_cast<E>(TEnumRange<E>::First + i);
    }
    return result;
}

// ---------------------------------------------------------------------------------------
// Display texts of the enumerations. Each look-up takes the enumeration or its ordinal
// as an int and gives "" for a value outside the list.
// ---------------------------------------------------------------------------------------

// Long texts ("Off - Do not alert", ...) for adsOff .. adsFailure.
std::string AlertDefaultSeverityText(TAlertDefaultSeverity aValue);
std::string AlertDefaultSeverityText(int aOrdinal);
// Short texts for adsHint .. adsFailure only ("Hint", "Warning", "Failure"); adsOff gives "".
std::string AlertDefaultSeverityShortText(TAlertDefaultSeverity aValue);
std::string AlertDefaultSeverityShortText(int aOrdinal);

std::string CustomerTypeText(TCustomerType aValue); // ctDummy gives ""
std::string CustomerTypeText(int aOrdinal);
std::string CornerLocationText(TCornerLocation aValue);
std::string CornerLocationText(int aOrdinal);
std::string CutoutInsetTypeText(TCutoutInsetType aValue);
std::string CutoutInsetTypeText(int aOrdinal);
std::string CutoutTypeText(TCutoutType aValue);
std::string CutoutTypeText(int aOrdinal);
std::string DesignTypeText(TDesignType aValue);
std::string DesignTypeText(int aOrdinal);
std::string DoorIndicatorText(TDoorIndicator aValue); // diDummy gives ""
std::string DoorIndicatorText(int aOrdinal);
std::string DoorRollerTypeText(TDoorRollerType aValue);
std::string DoorRollerTypeText(int aOrdinal);
std::string EdgeTypeText(TEdgeType aValue);
std::string EdgeTypeText(int aOrdinal);
std::string GlassStampPositionText(TGlassStampPosition aValue);
std::string GlassStampPositionText(int aOrdinal);
std::string HandleTypeText(THandleType aValue);
std::string HandleTypeText(int aOrdinal);
std::string HeadSupportTypeText(THeadSupportType aValue);
std::string HeadSupportTypeText(int aOrdinal);
std::string ImperialRoundingTypeText(TImperialRoundingType aValue);
std::string ImperialRoundingTypeText(int aOrdinal);
std::string OffsetPositionText(TOffsetPosition aValue);
std::string OffsetPositionText(int aOrdinal);
std::string OutageTypeText(TOutageType aValue);
std::string OutageTypeText(int aOrdinal);
std::string PageSizeText(TPageSize aValue);
std::string PageSizeText(int aOrdinal);
std::string PartOrientationText(TPartOrientation aValue);
std::string PartOrientationText(int aOrdinal);
std::string PartTypeText(TPartType aValue);
std::string PartTypeText(int aOrdinal);
std::string ReportTypeText(TReportType aValue);
std::string ReportTypeText(int aOrdinal);
// The e-mail subject format of a report type: "%s received from %s" (the same for all four).
std::string ReportTypeEmailSubjectFormat(TReportType aValue);
std::string ReportTypeEmailSubjectFormat(int aOrdinal);
std::string ShowerConfigurationText(TShowerConfiguration aValue);
std::string ShowerConfigurationText(int aOrdinal);
std::string ShowerTypeText(TShowerType aValue);
std::string ShowerTypeText(int aOrdinal);
std::string TaxTypeText(TTaxType aValue);
std::string TaxTypeText(int aOrdinal);
std::string TransomClampTypeText(TTransomClampType aValue);
std::string TransomClampTypeText(int aOrdinal);
std::string UnitText(TUnit aValue); // uomNone gives "", uomMetres "lm"
std::string UnitText(int aOrdinal);
std::string VoidMeasureSystemText(TVoidMeasureSystem aValue); // vmDummy gives ""
std::string VoidMeasureSystemText(int aOrdinal);

// The enumerations without named values, by their stored number.
std::string CornerTypeText(TCornerType aValue); // 1 .. 4
std::string CornerTypeText(int aValue);
std::string CutoutPositionText(TCutoutPosition aValue); // -1 .. 3
std::string CutoutPositionText(int aValue);
std::string JunctionIntersectionText(TJunctionIntersection aValue); // 1 .. 4, left/right wording
std::string JunctionIntersectionText(int aValue);
std::string JunctionIntersectionFrontBackText(TJunctionIntersection aValue); // front/back wording
std::string JunctionIntersectionFrontBackText(int aValue);
std::string PanelTypeText(TPanelType aValue); // 1 .. 23
std::string PanelTypeText(int aValue);
std::string TransomTypeText(TTransomType aValue); // 1 .. 4
std::string TransomTypeText(int aValue);

// Proxy settings: plain constants, not translated.
inline constexpr std::array<std::string_view, EnumCount<TProxyAuthScheme>> cProxyAuthSchemeTexts{
    "Basic", "Digest", "Proprietary", "None", "Ntlm", "Negotiate", "OAuth"};
inline constexpr std::array<std::string_view, EnumCount<TProxySSLType>> cProxySSLTypeTexts{
    "Automatic", "Always", "Never", "Tunnel"};
std::string ProxyAuthSchemeText(TProxyAuthScheme aValue);
std::string ProxyAuthSchemeText(int aOrdinal);
std::string ProxySSLTypeText(TProxySSLType aValue);
std::string ProxySSLTypeText(int aOrdinal);

// ---------------------------------------------------------------------------------------
// Measuring systems and units. A measuring system is the stored number 1 (metric) or
// 2 (imperial); any other number gives "" (and uomNone) below.
// ---------------------------------------------------------------------------------------

inline constexpr int cMeasuringSystemMetric = 1;
inline constexpr int cMeasuringSystemImperial = 2;

// "Metric", "Imperial".
std::string MeasuringSystemText(int aMeasuringSystem);
// "Metric (mm, sqm, kgs)", "Imperial (inches, sqft, lbs)".
std::string MeasuringSystemLongText(int aMeasuringSystem);

// Short unit text: metric "mm", "m2", "kg"; imperial "\"" (the inch sign), "sqft", "lb".
std::string UnitShortText(int aMeasuringSystem, TUnitType aUnitType);
std::string UnitShortText(int aMeasuringSystem, int aUnitType);
// Long unit text: metric "mm", "m2", "kgs"; imperial "inches", "sqft", "lbs".
std::string UnitLongText(int aMeasuringSystem, TUnitType aUnitType);
std::string UnitLongText(int aMeasuringSystem, int aUnitType);

// Unit of measure: metric uomMillimetres, uomSquareMetres, uomKilograms; imperial uomInches,
// uomSquareFeet, uomPounds; uomNone outside the lists.
TUnit UnitOfMeasure(int aMeasuringSystem, TUnitType aUnitType);
TUnit UnitOfMeasure(int aMeasuringSystem, int aUnitType);

// Input mask (a regular expression, matched against the whole text: std::regex_match,
// or QRegularExpression's anchored pattern): metric linear "\d+"; areas and weights
// "\d+(\x2e(\d+)?)?"; imperial linear whole inches with an optional fraction in
// sixteenths (after a blank or a hyphen) or decimal sixteenth, or such a fraction or
// decimal part alone. "" outside the lists.
std::string InputMask(int aMeasuringSystem, TUnitType aUnitType);
std::string InputMask(int aMeasuringSystem, int aUnitType);

// ---------------------------------------------------------------------------------------
// Other display lists
// ---------------------------------------------------------------------------------------

// Junction angle in degrees by angle code: 0 -> 0, 1 -> 180, 2 -> 90, 3 -> 135; any other
// code gives std::nullopt.
std::optional<double> JunctionAngle(int aAngleCode);

// Head-support choices: swing showers hstHeadChannel, hstClamps, hstChannelSlide,
// hstChannelLiftAndDrop, hstGlassHeader, hstSupportBar; sliding showers hstSliderTrack
// only; an invalid shower type gives an empty list.
std::span<const THeadSupportType> HeadSupportChoices(TShowerType aShowerType);
std::span<const THeadSupportType> HeadSupportChoices(int aShowerType);

// Distribution of the door-height clearance, values 1 .. 3: "Always", "When Gap", "Never".
std::string DoorHeightClearanceDistributionText(int aValue);

// Pricing methods, values 1 .. 6: "Manual", "Markup", "Margin", "Discount Percent",
// "Discount Amount", "Override".
std::string PricingMethodText(int aValue);

// Door types of shower templates. The list in order, positions 0 .. 5: "Hinged Left",
// "Hinged Right", "Double Door", "Single-Sliding Left", "Single-Sliding Right",
// "Double-Sliding".
std::string TemplateDoorTypeText(int aIndex);
// The caption of a door type value 1 .. 3 (1 left door, 2 right door, 3 pair of doors)
// for a shower type: swing the first three texts, slider the last three.
std::string TemplateDoorTypeText(TShowerType aShowerType, int aDoorType);

// Glass processes, values 0 .. 8 ("Undefined", "Single Outage", ...), long and short.
std::string GlassProcessText(int aValue);
std::string GlassProcessShortText(int aValue);

// Glass holes and cutouts, values 0 .. 6 ("Undefined", "Rectangle Cutout", ...), long and short.
std::string GlassHoleCutoutText(int aValue);
std::string GlassHoleCutoutShortText(int aValue);

// Output kinds of document commands, positions 0 .. 3: "Preview", "PDF", "Print", "Email",
// and their plurals "Previews", "PDFs", "Prints", "Emails".
std::string OutputKindText(int aIndex);
std::string OutputKindPluralText(int aIndex);

// E-mail delivery states, values 1 .. 13: "Queued", "Sent", ..., "Unsubscribe".
std::string EmailDeliveryStateText(int aValue);

// E-mail kinds, values 1 .. 9: "User Welcome", "Account Welcome", ..., "DXF Files".
std::string EmailKindText(int aValue);

// ---------------------------------------------------------------------------------------
// Part categories and cutout choices
// ---------------------------------------------------------------------------------------

using TPartTypes = TEnumSet<TPartType>;
using TCutoutTypes = TEnumSet<TCutoutType>;

static_assert(TEnumRange<TPartType>::Last < TPartTypes::Capacity);
static_assert(TEnumRange<TCutoutType>::Last < TCutoutTypes::Capacity);

// A category for searching parts: its name and the part types it holds.
struct TPartCategory {
    std::string Name;
    TPartTypes PartTypes;
};

// "Hinges", "Clamps", "Channel", "Handles", "Vinyl", "Other", in this order.
std::span<const TPartCategory> PartCategories();
// The name of the category at a position 0 .. 5; "" outside.
std::string PartCategoryText(int aIndex);
// The part types of the category at a position 0 .. 5; empty outside.
TPartTypes PartCategoryPartTypes(int aIndex);

// The current cutout types: 0 to 10, 13, 18 to 23. Types 11, 12 and 14 to 17 are legacy
// types that designs may still contain and that are converted when read.
inline constexpr TCutoutTypes cCurrentCutoutTypes{
    TCutoutType::ctNone,
    TCutoutType::ctHoleSingle,
    TCutoutType::ctHoleDouble,
    TCutoutType::ctHoleTriple,
    TCutoutType::ctMouseEars,
    TCutoutType::ctRound,
    TCutoutType::ctRectangle,
    TCutoutType::ctRoundedRectangle,
    TCutoutType::ctRoundedRectangleSingleHole,
    TCutoutType::ctRoundedRectangleDoubleHole,
    TCutoutType::ctUNotch,
    TCutoutType::ctHoleCountersunk,
    TCutoutType::ctHoleQuadruple,
    TCutoutType::ctNotchRectRoundedSingleKeyHole,
    TCutoutType::ctHoleDoubleCountersunk,
    TCutoutType::ctMouseEarsAlt,
    TCutoutType::ctKeyHole,
    TCutoutType::ctDoubleKeyHole,
};

// False for the legacy types and for values outside the enumeration.
constexpr bool IsCurrentCutoutType(TCutoutType aValue) noexcept {
    return cCurrentCutoutTypes.Contains(aValue);
}

// The cutout types that choice lists offer, in their order:
// 0, 1, 2, 3, 18, 13, 20, 10, 5, 4, 21, 6, 7, 8, 9, 19, 22, 23.
inline constexpr std::array<TCutoutType, 18> cCutoutTypeChoices{
    TCutoutType::ctNone,
    TCutoutType::ctHoleSingle,
    TCutoutType::ctHoleDouble,
    TCutoutType::ctHoleTriple,
    TCutoutType::ctHoleQuadruple,
    TCutoutType::ctHoleCountersunk,
    TCutoutType::ctHoleDoubleCountersunk,
    TCutoutType::ctUNotch,
    TCutoutType::ctRound,
    TCutoutType::ctMouseEars,
    TCutoutType::ctMouseEarsAlt,
    TCutoutType::ctRectangle,
    TCutoutType::ctRoundedRectangle,
    TCutoutType::ctRoundedRectangleSingleHole,
    TCutoutType::ctRoundedRectangleDoubleHole,
    TCutoutType::ctNotchRectRoundedSingleKeyHole,
    TCutoutType::ctKeyHole,
    TCutoutType::ctDoubleKeyHole,
};

} // namespace vardell
