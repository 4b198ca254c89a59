// Reads arbitrary bytes as a stored design. A damaged design must be refused with error 109
// and nothing else, in bounded time, and the refused shower must be safe to free. The bytes
// are read into a design without panels and into a live design: when they are refused, each
// design's text is what it was. A design that reads must write again and read back; after one
// such round trip (which settles what the reader infers, such as a stamp or a template Id left
// empty) its text is stable. Then it is recalculated, as closing an edit does: that may raise
// the program's own errors, never a developer exception (a NaN or a broken link shows as one),
// and what it leaves must still write and read back.
//
// Then the design is fitted with automatic hardware from a small catalogue held in memory and
// quoted against prices made up from the keys asked for. The input may carry a NUL byte: what
// comes before it is the design; after it, a block of setting bytes (which series positions
// are selected, with which part, and a few hardware defaults) and then a text read as the
// properties of one catalogue part. Without a NUL the settings come from a hash of the design
// text and the catalogue keeps its own properties. Placing, recalculating and quoting may raise
// the program's own errors only; a design that recalculated fully holds its quote's totals as
// its price, places the same parts when recalculated again, and writes and reads back.
#include "business/AutoHardware.h"
#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/DesignServices.h"
#include "business/Glass.h"
#include "business/Part.h"
#include "business/PartFinish.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Price.h"
#include "business/Quote.h"
#include "business/Series.h"
#include "business/StandaloneShower.h"
#include "core/Container.h"
#include "core/Currency.h"
#include "core/Errors.h"
#include "core/Exceptions.h"
#include "core/SessionLookups.h"
#include "core/TestEntity.h"
#include "models/ShowerDefaultsIntf.h"
#include "support/PanelSetUp.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace vardell;

namespace {

// The part catalogue lists the recalculation looks parts, stock panels and finishes up in:
// empty, as for an account without a catalogue.
void InstallPartMasterLists() {
    static TContainer* container = [] {
        auto* made = new TContainer();
        RegisterPartMasterLists(*made);
        made->Build();
        ResetPartMasterLists(made);
        return made;
    }();
    (void)container;
}

// The live design a refused text must leave as it was: a door between a side panel and a
// return, with its wall and base measures.
std::unique_ptr<TShower> LiveDesign() {
    static const std::string text = [] {
        auto shower = NewStandaloneShower();
        shower->DisableNotifyUpdates();
        {
            TShowerUpdate update(shower.get());
            shower->AddPanel(TPanelType::SidePanel, TShowerConfiguration::scInline);
            shower->AddPanel(TPanelType::DoorHingedLeft, TShowerConfiguration::scInline);
            shower->AddPanel(TPanelType::ReturnPanel, TShowerConfiguration::scSquare);
        }
        shower->SetTemplateId(5);
        shower->GlassTreatments() = {"Frosted"};
        return shower->ToString();
    }();
    auto shower = NewStandaloneShower();
    shower->FromString(text);
    return shower;
}

// Reads the text; false when the design was refused (with error 109 only).
bool Read(TShower& AShower, const std::string& AText) {
    try {
        AShower.FromString(AText);
        return true;
    } catch (const EkwError& error) {
        if (error.ErrorCode() != errDesignRead) {
            std::abort();
        }
        return false;
    }
}

// The text of a design that has read; writing it must never fail.
std::string Written(const TShower& AShower) {
    try {
        return AShower.ToString();
    } catch (...) {
        std::abort();
    }
}

// Recalculates as closing the outermost edit bracket does. The program's own errors may stop
// it; a developer exception is a fault.
void Recalculate(TShower& AShower) {
    try {
        TShowerUpdate update(&AShower);
    } catch (const EkwDeveloperException&) {
        std::abort();
    } catch (const EkwException&) {
    }
}

// ---------------------------------------------------------------------------------------------
// The hardware run: its catalogue, part master, prices and settings

// Glass products, glass types and edge finishes by small Ids (finish 4 is a mitre), two part
// finishes, and a series for every Id.
class TFuzzCatalogue : public IDesignCatalogue {
public:
    std::unique_ptr<TGlassProduct> GetGlassProduct(int AId) const override {
        if (AId < 1 || AId > 3) {
            return nullptr;
        }
        auto product = std::make_unique<TGlassProduct>();
        product->SetId(AId);
        product->SetItemCode("GLASS" + std::to_string(AId));
        product->Thickness().Assign(10 / 25.4, 10);
        product->GlassType().SetDescription("Clear");
        return product;
    }
    std::unique_ptr<TGlassType> GetGlassType(int AId) const override {
        if (AId < 1 || AId > 3) {
            return nullptr;
        }
        auto type = std::make_unique<TGlassType>();
        type->SetId(AId);
        type->SetDescription("Clear");
        return type;
    }
    std::unique_ptr<TGlassEdgeFinishType> GetEdgeFinishType(int AId) const override {
        if (AId < 1 || AId > 4) {
            return nullptr;
        }
        auto finish = std::make_unique<TGlassEdgeFinishType>();
        finish->SetId(AId);
        finish->SetDescription("Finish " + std::to_string(AId));
        finish->SetPrintLabel("F" + std::to_string(AId));
        finish->SetIsMitred(AId == 4);
        return finish;
    }
    std::unique_ptr<TPartSeries> GetSeries(int AId, ISeriesShower* AShower) const override {
        auto series = std::make_unique<TPartSeries>(AShower);
        series->SetId(AId);
        return series;
    }
    std::unique_ptr<TPartFinish> GetPartFinish(int AId) const override {
        if (AId < 1 || AId > 2) {
            return nullptr;
        }
        auto finish = std::make_unique<TPartFinish>();
        finish->SetId(AId);
        finish->SetDescription(AId == 1 ? "Chrome" : "Brass");
        return finish;
    }
    std::optional<TGlassTreatmentEntry> FindGlassTreatment(const std::string& ADescription) const override {
        if (ADescription == "Frosted") {
            return TGlassTreatmentEntry{1, ADescription};
        }
        return std::nullopt;
    }
};

class TQuietNotifier : public IDesignNotifier {
public:
    void Warning(const std::string& /*AMessage*/) override {}
};

// The catalogue parts, by Id.
enum TFuzzPartId : int {
    cWallHinge = 1,
    cGlassHinge,
    cGlassPivot,
    cWallPivot,
    cTopBottomPivot,
    cGlassClamp,
    cWallClamp,
    cTransomClamp,
    cHeadChannel,
    cChannel,
    cVinyl,
    cWaterBar,
    cHandle,
    cKit,
    cTrack,
    cWallBracket,
    cRoller,
    cGuide,
    cStopper,
    cStandoff,
    cGlassBracket,
    cHeadBar,
    cMiniClip,
    cSurcharge,
    cBumper,
    cPartCount = cBumper
};

// The account charges the surcharge part on every design.
class TFuzzSurcharges : public IDesignSurcharges {
public:
    void ForEachDefaultSurcharge(const std::function<void(int APartId)>& AVisit) const override {
        AVisit(cSurcharge);
    }
};

// Prices made up from the keys; a sell price is twice the cost.
class TFuzzPrices : public IDesignPrices {
public:
    Currency GetPrice(TJobPriceTable ATable, int ADataId, TDBTable /*ADataType*/, int AData2Id,
                      TDBTable /*AData2Type*/, std::optional<int> /*AContactId*/) const override {
        const unsigned key = static_cast<unsigned>(ADataId) * 31U + static_cast<unsigned>(AData2Id);
        const bool sell = ATable == TJobPriceTable::jptGlassSell || ATable == TJobPriceTable::jptPartSell;
        return Currency(static_cast<double>(key % 97U) * (sell ? 2 : 1) / 4);
    }
    std::optional<int> JobGlassSellContactId() const override { return 3; }
    std::optional<int> JobPartSellContactId() const override { return 4; }
};

// The catalogue, the notifier and the default surcharges of the designs, and the session of
// an account without settings with one glass catalogue (the validation and the quote read it).
void InstallDesignServices() {
    static const bool installed = [] {
        auto cache = std::make_shared<TCatalogueDataCache>();
        cache->Account = std::make_shared<TNoSettingsAccount>();
        cache->Catalogues->push_back(std::make_shared<TTestGlassCatalogue>());
        ResetSessionLookups();
        SetSessionDataCache(cache);
        SetDesignServices({std::make_shared<TFuzzCatalogue>(), std::make_shared<TQuietNotifier>(),
                           std::make_shared<TFuzzSurcharges>()});
        return true;
    }();
    (void)installed;
}

// The setting bytes: which positions are selected and with which part, the hardware defaults,
// the catalogue's switches. Missing bytes read 0.
constexpr std::size_t cSettingCount = 64;
using TSettings = std::array<std::uint8_t, cSettingCount>;

enum TSetting : std::size_t {
    sPropertiesPart = 0, // the catalogue part the properties text is read into
    sFlags,              // bit 0 pivots, 1 kit, 2 third hinges, 3 centre handles, 4 centre single
                         // clamps, 5 wall fittings with head support, 6 pivot for transoms, 7 pull handles
    sKitFlags,           // bit 0 no deductions, 1 double door, 2 handle centred, 3 standoff,
                         // 4 glass brackets, 5 bumper, 6 channel, 7 part finish 2
    sHeadSupport,        // type, bit 3 selected
    sHingeSetDown,
    sHandleHeight,
    sHandleInset,
    sCentreHandles,
    sAlignTolerance,
    sKitHandleInset,
    sKitHandleHeight,
    sHingeLimit,
    sThresholds,                   // 10 bytes: run 1, run 2, run else, rise 1, rise 2, rise else, inset 1,
                                   // inset else, notch rise 1, notch run 1
    sPositions = sThresholds + 10, // one byte per series position
};

// The series positions in the order their setting bytes come, with the part each takes.
struct TPositionPart {
    TSeriesPart& (*Position)(TPartSeries&);
    int Id;
};

#define VARDELL_POSITION(NAME, ID)                                                                           \
    TPositionPart {                                                                                          \
        [](TPartSeries& ASeries) -> TSeriesPart& { return ASeries.NAME(); }, ID                              \
    }
const TPositionPart cPositions[] = {
    VARDELL_POSITION(HingeWall, cWallHinge),
    VARDELL_POSITION(HingeGlass90, cGlassHinge),
    VARDELL_POSITION(HingeGlass135, cGlassHinge),
    VARDELL_POSITION(HingeGlass180, cGlassHinge),
    VARDELL_POSITION(PivotTop, cTopBottomPivot),
    VARDELL_POSITION(PivotBottom, cTopBottomPivot),
    VARDELL_POSITION(PivotLeft90, cGlassPivot),
    VARDELL_POSITION(PivotRight90, cGlassPivot),
    VARDELL_POSITION(PivotLeft135, cGlassPivot),
    VARDELL_POSITION(PivotRight135, cGlassPivot),
    VARDELL_POSITION(PivotGlass180, cGlassPivot),
    VARDELL_POSITION(PivotWall, cWallPivot),
    VARDELL_POSITION(PivotTransom, cGlassPivot),
    VARDELL_POSITION(ChannelWall, cChannel),
    VARDELL_POSITION(ChannelFloor, cChannel),
    VARDELL_POSITION(ClampWall, cWallClamp),
    VARDELL_POSITION(ClampFloor, cWallClamp),
    VARDELL_POSITION(ClampGlass90, cGlassClamp),
    VARDELL_POSITION(ClampGlass135, cGlassClamp),
    VARDELL_POSITION(ClampGlass180, cGlassClamp),
    VARDELL_POSITION(DoorHandle, cHandle),
    VARDELL_POSITION(DoorVinylHandleSide, cVinyl),
    VARDELL_POSITION(DoorVinylHingeSide, cVinyl),
    VARDELL_POSITION(DoorSweep, cVinyl),
    VARDELL_POSITION(WaterBar, cWaterBar),
    VARDELL_POSITION(Transoms().OperableWall, cTransomClamp),
    VARDELL_POSITION(Transoms().OperableGlass90, cTransomClamp),
    VARDELL_POSITION(Transoms().OperableGlass135, cTransomClamp),
    VARDELL_POSITION(Transoms().OperableGlass180, cTransomClamp),
};
#undef VARDELL_POSITION
static_assert(sPositions + std::size(cPositions) <= cSettingCount);

// The settings after the NUL, or, without one, bytes made from a hash of the design text.
TSettings SettingsOf(const std::string& AText, std::size_t ANul) {
    TSettings settings{};
    if (ANul != std::string::npos) {
        const std::size_t count = std::min(cSettingCount, AText.size() - ANul - 1);
        std::memcpy(settings.data(), AText.data() + ANul + 1, count);
        return settings;
    }
    std::uint64_t state = 1469598103934665603ULL;
    for (const char c : AText) {
        state = (state ^ static_cast<std::uint8_t>(c)) * 1099511628211ULL;
    }
    for (std::uint8_t& byte : settings) {
        state += 0x9E3779B97F4A7C15ULL;
        std::uint64_t mixed = state;
        mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
        mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
        byte = static_cast<std::uint8_t>(mixed ^ (mixed >> 31));
    }
    return settings;
}

bool Bit(std::uint8_t AByte, int ABit) {
    return ((AByte >> ABit) & 1U) != 0;
}

void SetMetric(TZRValue& AValue, double AMetric) {
    AValue.Assign(AMetric / 25.4, AMetric);
}

std::unique_ptr<TPart> NewCataloguePart(int AId) {
    static const TPartType types[] = {
        TPartType::ptWallHinge,
        TPartType::ptGlassHinge,
        TPartType::ptGlassPivot,
        TPartType::ptWallPivot,
        TPartType::ptTopBottomPivot,
        TPartType::ptGlassClamp,
        TPartType::ptWallClamp,
        TPartType::ptTransomClamp,
        TPartType::ptHeadChannel,
        TPartType::ptChannel,
        TPartType::ptVinylProfile,
        TPartType::ptWaterBar,
        TPartType::ptHandle,
        TPartType::ptSliderKit,
        TPartType::ptSliderTrack,
        TPartType::ptSliderWallBracket,
        TPartType::ptDoorRoller,
        TPartType::ptDoorGuide,
        TPartType::ptDoorStopper,
        TPartType::ptStandoffFitting,
        TPartType::ptSliderGlassBracket,
        TPartType::ptHeadBar,
        TPartType::ptMiniClip,
        TPartType::ptSurcharge,
        TPartType::ptDoorRoller,
    };
    static_assert(std::size(types) == cPartCount);
    auto part = std::make_unique<TPart>();
    part->SetId(AId);
    part->SetItemCode("P" + std::to_string(AId));
    part->SetPartType(types[AId - 1]);
    return part;
}

// A rectangular cutout 90 along and 20 in where the part has a cutout of no kind yet.
void ShapeCutout(TCutout* ACutout) {
    if (ACutout == nullptr) {
        return;
    }
    if (ACutout->CutoutType() == TCutoutType::ctNone) {
        ACutout->SetCutoutType(TCutoutType::ctRectangle);
    }
    if (auto* rectangle = dynamic_cast<TCPRectangle*>(ACutout->Properties())) {
        SetMetric(rectangle->NotchAlong(), 90);
        SetMetric(rectangle->NotchInwards(), 20);
    }
}

// The catalogue part as the account would hold it, shaped by the settings.
void ShapeCataloguePart(TPart& APart, const TSettings& ASettings) {
    const std::uint8_t flags = ASettings[sFlags];
    const std::uint8_t kitFlags = ASettings[sKitFlags];
    if (auto* handle = dynamic_cast<TPPHandle*>(APart.Properties())) {
        handle->SetHandleType(Bit(flags, 7) ? THandleType::htPull : THandleType::htKnob);
    }
    ShapeCutout(APart.Cutout());
    ShapeCutout(APart.CutoutAdj());
    if (TPartClearance* clearance = APart.Clearance()) {
        SetMetric(clearance->OwnAmount(), 4);
    }
    const double limit = ASettings[sHingeLimit] * 8.0;
    if (auto* wall = dynamic_cast<TPPWallPropsLoaded*>(APart.Properties())) {
        SetMetric(wall->MaxWidth2Hinges(), limit);
        wall->MaxWeight2Hinges().Assign(limit / 20 / 2.2, limit / 20);
    } else if (auto* glass = dynamic_cast<TPPGlassHinge*>(APart.Properties())) {
        SetMetric(glass->MaxWidth2Hinges(), limit);
        glass->MaxWeight2Hinges().Assign(limit / 20 / 2.2, limit / 20);
    }
    if (auto* pivot = dynamic_cast<TPPGlassPivot*>(APart.Properties())) {
        SetMetric(pivot->Offset(), 60);
        SetMetric(pivot->Offset2(), 35);
        pivot->SetForTransom(Bit(flags, 6));
    } else if (auto* wallPivot = dynamic_cast<TPPWallPivot*>(APart.Properties())) {
        SetMetric(wallPivot->Offset(), 60);
    }
    if (auto* roller = dynamic_cast<TPPDoorRoller*>(APart.Properties())) {
        roller->SetIsBumber(APart.Id() == cBumper);
        roller->SetHoleInset(40);
        roller->SetCentrelineOffset(12);
    }
    if (auto* guide = dynamic_cast<TPPDoorGuide*>(APart.Properties())) {
        guide->SetCutoutInset(30);
    }
    if (auto* kit = dynamic_cast<TPPSliderKit*>(APart.Properties())) {
        kit->SetHeaderId(cTrack);
        kit->SetDoorRollerId(cRoller);
        kit->SetDoorRollerQuantity(2);
        kit->SetDoorGuideId(cGuide);
        kit->SetDoorGuideQuantity(1);
        kit->SetDoorStopperId(cStopper);
        kit->SetDoorStopperQuantity(1);
        kit->SetWallBracketId(cWallBracket);
        kit->SetWallBracketQuantity(2);
        kit->SetZeroDeductionsForFixings(Bit(kitFlags, 0));
        kit->SetDoubleDoor(Bit(kitFlags, 1));
        kit->SetDoorHandleCenterOnDoor(Bit(kitFlags, 2));
        kit->SetDoorHandleMinHeight(ASettings[sKitHandleHeight] * 4.0);
        kit->SetDoorHandleMaxHeight(ASettings[sKitHandleHeight] * 8.0);
        kit->SetDoorHandleDefaultHeight(ASettings[sKitHandleHeight] * 6.0);
        kit->SetDoorHandleInset(ASettings[sKitHandleInset] / 2.0);
        if (Bit(kitFlags, 3)) {
            kit->SetStandoffFittingId(cStandoff);
            kit->SetStandoffFittingQuantity(2);
        }
        if (Bit(kitFlags, 4)) {
            kit->SetGlassBracket90LeftId(cGlassBracket);
            kit->SetGlassBracket90RightId(cGlassBracket);
            kit->SetGlassBracket90LeftQuantity(1);
            kit->SetGlassBracket90RightQuantity(1);
        }
        if (Bit(kitFlags, 5)) {
            kit->SetDoorBottomBumperId(cBumper);
            kit->SetDoorBottomBumperQuantity(1);
        }
        if (Bit(kitFlags, 6)) {
            kit->SetChannelId(cChannel);
        }
    }
}

// Fills the part master with the catalogue parts; the properties text, when there is one,
// replaces the properties of the part the settings name when it reads.
void FillPartMaster(const TSettings& ASettings, const std::string& AProperties) {
    const auto list = GetPartMasterList();
    list->Clear();
    const int chosen = ASettings[sPropertiesPart] % cPartCount + 1;
    for (int id = 1; id <= cPartCount; ++id) {
        std::unique_ptr<TPart> part;
        if (id == chosen && !AProperties.empty()) {
            part = NewCataloguePart(id);
            try {
                part->Properties()->FromString(AProperties);
            } catch (const EkwDeveloperException&) {
                std::abort();
            } catch (const EkwException&) {
                part.reset();
            }
        }
        if (part == nullptr) {
            part = NewCataloguePart(id);
            ShapeCataloguePart(*part, ASettings);
        }
        list->Add(std::move(part), {1, 2});
    }
}

// A small clamp count or distance threshold from a setting byte.
void SetThreshold(const std::shared_ptr<IThreshold>& AThreshold, std::uint8_t AByte, bool ACount) {
    if (AThreshold == nullptr) {
        return;
    }
    SetMetric(AThreshold->GetThreshold(), (AByte >> 3) * 100.0);
    if (ACount) {
        // Counts stay small: halves and the rounding of the count matter, not their size.
        const double count = (AByte & 7U) / 2.0;
        AThreshold->GetValue().Assign(count, count);
    } else {
        SetMetric(AThreshold->GetValue(), (AByte & 7U) * 25.0);
    }
}

// The design's series, part finish and hardware defaults from the settings.
void Configure(TShower& AShower, const TSettings& ASettings) {
    const std::uint8_t flags = ASettings[sFlags];
    if (const auto hardware = AShower.ShowerDefaults()->GetHardware()) {
        if (const auto setDown = hardware->GetHingeSetDown1()) {
            SetMetric(setDown->GetValue(), ASettings[sHingeSetDown] * 2.0);
        }
        hardware->SetHingeAdd3rd(Bit(flags, 2));
        hardware->SetCentreHandlesOnDoorsLessThan(Bit(flags, 3));
        hardware->SetClampCentreWhenSingle(Bit(flags, 4));
        hardware->SetUseWallFittingsWithHeadSupport(Bit(flags, 5));
        SetMetric(hardware->GetHandleOffsetFromBottom(), ASettings[sHandleHeight] * 8.0);
        SetMetric(hardware->GetHandleInsetFromEdge(), ASettings[sHandleInset] / 2.0);
        SetMetric(hardware->GetCentreHandlesOnDoorsLessThanValue(), ASettings[sCentreHandles] * 10.0);
        SetMetric(hardware->GetAlignToTolerance(), ASettings[sAlignTolerance] / 8.0);
        const std::uint8_t* thresholds = &ASettings[sThresholds];
        SetThreshold(hardware->GetClampRun1(), thresholds[0], true);
        SetThreshold(hardware->GetClampRun2(), thresholds[1], true);
        SetThreshold(hardware->GetClampRunElse(), thresholds[2], true);
        SetThreshold(hardware->GetClampRise1(), thresholds[3], true);
        SetThreshold(hardware->GetClampRise2(), thresholds[4], true);
        SetThreshold(hardware->GetClampRiseElse(), thresholds[5], true);
        SetThreshold(hardware->GetClampInset1(), thresholds[6], false);
        SetThreshold(hardware->GetClampInsetElse(), thresholds[7], false);
        SetThreshold(hardware->GetNotchRise1(), thresholds[8], true);
        SetThreshold(hardware->GetNotchRiseElse(), thresholds[8], true);
        SetThreshold(hardware->GetNotchRun1(), thresholds[9], true);
        SetThreshold(hardware->GetNotchRunElse(), thresholds[9], true);
    }
    AShower.PartFinish().SetId(Bit(ASettings[sKitFlags], 7) ? 2 : 1);

    TPartSeries& series = AShower.PartSeries();
    series.SetHingeType(Bit(flags, 0) ? THingeType::htPivot : THingeType::htStandard);
    series.SetSliderKitId(Bit(flags, 1) ? std::optional<int>(cKit) : std::nullopt);
    for (std::size_t i = 0; i < std::size(cPositions); ++i) {
        const std::uint8_t byte = ASettings[sPositions + i];
        TSeriesPart& position = cPositions[i].Position(series);
        // Now and then a part of another kind, or one the part master lacks.
        const int other = byte >> 2;
        position.SetId(!Bit(byte, 1) ? cPositions[i].Id : other >= cPartCount ? 99 : other + 1);
        position.SetSelected(Bit(byte, 0));
    }
    static const int headSupportParts[] = {-1,       cHeadChannel, cGlassClamp, cChannel,
                                           cHeadBar, cChannel,     -1,          cTrack};
    const std::uint8_t headSupport = ASettings[sHeadSupport];
    const auto type = static_cast<THeadSupportType>(headSupport % std::size(headSupportParts));
    TSeriesHeadSupport& support = series.HeadSupport();
    support.SetHeadSupportType(type);
    support.SetId(headSupportParts[static_cast<int>(type)]);
    support.SetSelected(Bit(headSupport, 3));
}

// The item codes of the design's parts and the panel and edge each sits on, in part-list order.
std::vector<std::string> PartsOf(const TShower& AShower) {
    std::vector<std::string> parts;
    for (const auto& part : AShower.Parts()) {
        const TEdge* edge = part->Edge();
        parts.push_back(part->ItemCode() + (edge != nullptr ? " " + std::to_string(edge->PanelIndex()) + ":" +
                                                                  std::to_string(edge->EdgeIndex())
                                                            : std::string()));
    }
    return parts;
}

// Runs AStep; false when one of the program's own errors stopped it. A developer exception or
// anything else is a fault.
template <class TStep>
bool Runs(TStep&& AStep) {
    try {
        AStep();
        return true;
    } catch (const EkwDeveloperException& error) {
        std::fprintf(stderr, "developer exception: %s\n", error.what());
        std::abort();
    } catch (const EkwException&) {
        return false;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "exception: %s\n", error.what());
        std::abort();
    } catch (...) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
    InstallPartMasterLists();
    InstallDesignServices();
    // The reading and the plain recalculation see an empty part catalogue.
    GetPartMasterList()->Clear();
    const std::string input(reinterpret_cast<const char*>(AData), ASize);
    const std::size_t nul = input.find('\0');
    const std::string text = input.substr(0, nul);
    const TSettings settings = SettingsOf(input, nul);
    const std::string properties = nul != std::string::npos && input.size() > nul + 1 + cSettingCount
                                       ? input.substr(nul + 1 + cSettingCount)
                                       : std::string();
    // A design without panels takes another way back after a refusal than one with them.
    auto bare = NewStandaloneShower();
    bare->SetTemplateId(std::nullopt);
    const std::string bareBefore = Written(*bare);
    if (!Read(*bare, text) && (Written(*bare) != bareBefore || bare->UpdateCount() != 0)) {
        std::abort();
    }
    auto shower = LiveDesign();
    const std::string before = Written(*shower);
    if (!Read(*shower, text)) {
        if (Written(*shower) != before || shower->UpdateCount() != 0) {
            std::abort();
        }
        return 0;
    }
    auto settled = NewStandaloneShower();
    if (!Read(*settled, Written(*shower))) {
        std::abort();
    }
    const std::string written = Written(*settled);
    auto again = NewStandaloneShower();
    if (!Read(*again, written) || Written(*again) != written) {
        std::abort();
    }

    Recalculate(*again);
    if (again->UpdateCount() != 0) {
        std::abort();
    }
    auto recalculated = NewStandaloneShower();
    if (!Read(*recalculated, Written(*again))) {
        std::abort();
    }

    // Fitted with automatic hardware from the catalogue and quoted.
    FillPartMaster(settings, properties);
    auto fitted = NewStandaloneShower();
    if (!Read(*fitted, written)) {
        std::abort();
    }
    fitted->SetJobPrices(std::make_shared<TFuzzPrices>());
    bool complete = Runs([&] {
        Configure(*fitted, settings);
        fitted->AutoHardwareEngine().ApplySeries(*fitted);
        { TShowerUpdate update(fitted.get()); }
        fitted->GenerateQuote();
    });
    if (fitted->UpdateCount() != 0) {
        std::abort();
    }
    if (complete) {
        // The price summary is the quote's.
        const TPrice& price = fitted->Price();
        if (!(price.CostPrice() == fitted->Quote().CostTotal()) ||
            !(price.SellPriceOriginal() == fitted->Quote().SellTotal())) {
            std::abort();
        }
    }
    // Recalculated once more to settle what the previous layout decided, then again: the same
    // parts on the same edges.
    complete = complete && Runs([&] { TShowerUpdate update(fitted.get()); });
    if (complete) {
        const auto parts = PartsOf(*fitted);
        if (Runs([&] { TShowerUpdate update(fitted.get()); }) && PartsOf(*fitted) != parts) {
            std::abort();
        }
    }
    if (fitted->UpdateCount() != 0) {
        std::abort();
    }
    auto fittedBack = NewStandaloneShower();
    if (!Read(*fittedBack, Written(*fitted))) {
        std::abort();
    }
    return 0;
}
