// The quote lines of a glass panel: its glass-panel line and the lines below it that make up
// its price.
#include "business/GlassPanel.h"

#include "business/Corner.h"
#include "business/Cutout.h"
#include "business/DesignServices.h"
#include "business/Edge.h"
#include "business/Glass.h"
#include "business/GlassBlock.h"
#include "business/Quote.h"
#include "business/Shower.h"
#include "core/Logging.h"
#include "models/QuoteDefaultsIntf.h"

#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace vardell {

namespace {

// AddLabour puts one of these two texts on the labour line, following the answer of
// ChargedAsFirstPanel.
const char* const rsFirstPanelLaborCharge = "First Panel Labor Charge";
const char* const rsExtraPanelsLaborCharge = "Extra Panels Labor Charge";

// The glass processes by their number, as the price lists key them.
enum class TGlassProcess : int {
    // The numbers must run from 1 to 8 without a hole: AddProcess uses them as the price key and,
    // less one, as the position in cGlassProcessTexts.
    SingleOutage = 1,
    MultipleOutages = 2,
    NotchedCornerSmall = 3,
    NotchedCornerLarge = 4,
    RakedCorner = 5,
    RadiusCorner = 6,
    SimplePanelCharge = 7,
    ComplexPanelCharge = 8
};

// Kept in the order of TGlassProcess, so that NotchedCornerLarge, number 4, reads the entry at
// position 3. A new process needs its text at the matching place and a larger array size.
const std::array<const char*, 8> cGlassProcessTexts = {
    "Single Outage", "Multiple Outages", "Notched Corner (Small)", "Notched Corner (Large)",
    "Raked Corner",  "Radius Corner",    "Simple Panel Charge",    "Complex Panel Charge"};

// A missing price method counts as not taxable, so callers can pass on whatever the quote defaults
// answer.
bool Taxable(const std::shared_ptr<IPriceMethodSettings>& APriceMethod) {
    return APriceMethod && APriceMethod->GetTaxable();
}

// A corner that is not there has no type, which lets AddProcesses ask without checking each
// pointer first.
bool HasCornerType(const TCorner* ACorner, TCornerType AType) {
    return ACorner != nullptr && ACorner->CornerType() == AType;
}

// Whether the panel carries the first-panel labour: it is the first panel of the design's list
// that is neither a gap nor a transom panel, as the design's own labour counts them. IsFirst
// would not do: a transom panel answers it through its door, and a row may start with a gap.
bool ChargedAsFirstPanel(const TGlassPanel& APanel) {
    // A transom panel is charged at the extra-panel rate even when it stands first in the list.
    if (APanel.IsTransom()) {
        return false;
    }
    const TShower* shower = APanel.Shower();
    // Outside a design there is no list to compare with, so the panel counts as the first.
    if (shower == nullptr) {
        return true;
    }
    // In a list of gap, transom panel, door and fixed panel, the door is the first one that passes
    // the test: it answers true and the fixed panel false. Panels are compared by address, not by
    // Index.
    for (const auto& panel : shower->Panels()) {
        if (!panel->IsGap() && !panel->IsTransom()) {
            return panel.get() == &APanel;
        }
    }
    return false;
}

// The surface treatment of the catalogue with that description; nullopt when there is none or
// the look-up fails.
std::optional<TGlassTreatmentEntry> FindTreatment(const std::string& ADescription) {
    // No catalogue gives the same answer as an unknown description, so AddTreatments has one case
    // to handle.
    const IDesignCatalogue* catalogue = DesignCatalogue();
    if (catalogue == nullptr) {
        return std::nullopt;
    }
    try {
        // A failing look-up is logged and answered as not found, so that one treatment cannot stop
        // the whole quote from being built.
        return catalogue->FindGlassTreatment(ADescription);
    } catch (const std::exception& error) {
        Log().Warning(std::string("Surface treatment look-up failed: ") + error.what());
        return std::nullopt;
    }
}

// Adds one process line of quantity 1. Its prices are found by the pair of glass product Id and
// process number, and the same pair is stored on the line as its data Ids.
void AddProcess(TQuoteItem& AParent, const TGlassPanel& APanel, bool ATaxable, TGlassProcess AProcess) {
    const int glassId = APanel.Glass().Id();
    const int process = static_cast<int>(AProcess);
    TQuoteItem* line = AParent.QuoteItems().Add(
        std::make_unique<TQuoteItem>(TQuoteItemType::qitProcess, ATaxable, false, false));
    line->SetQuantity(1);
    line->SetUnits(TUnit::uomEach);
    line->SetDescription(cGlassProcessTexts[static_cast<size_t>(process - 1)]);
    // Cost and sell price come from separate tables but use the same key pair, so the two calls
    // must change together.
    line->SetCostPrice(JobPrice(JobPricesOf(APanel.Shower()), TJobPriceTable::jptGlassCost, glassId,
                                TDBTable::dtGlassProduct, process, TDBTable::dtGlassProcess));
    line->SetSellPrice(JobPrice(JobPricesOf(APanel.Shower()), TJobPriceTable::jptGlassSell, glassId,
                                TDBTable::dtGlassProduct, process, TDBTable::dtGlassProcess));
    line->SetDataId(glassId);
    line->SetMyDataType(TDBTable::dtGlassProduct);
    line->SetData2Id(process);
    line->SetMyData2Type(TDBTable::dtGlassProcess);
    // The line's own Id is that of the panel, unlike a treatment line, which carries the Id of the
    // treatment.
    line->SetId(APanel.Id());
}

void AddProcesses(TQuoteItem& AParent, const TGlassPanel& APanel, bool ATaxable) {
    // Outages give one line whatever their number: one outage is charged as single, while two or
    // four both give one line for multiple outages.
    const int outages = APanel.OutageCount();
    if (outages > 0) {
        AddProcess(AParent, APanel, ATaxable,
                   outages == 1 ? TGlassProcess::SingleOutage : TGlassProcess::MultipleOutages);
    }
    // One notch is charged, the bottom-left one before the bottom-right one.
    TCorner* notch = HasCornerType(APanel.BottomLeftCorner(), TCornerType::Notch) ? APanel.BottomLeftCorner()
                     : HasCornerType(APanel.BottomRightCorner(), TCornerType::Notch)
                         ? APanel.BottomRightCorner()
                         : nullptr;
    // The size class is that of the notch chosen above, so with notches in both bottom corners the
    // left one alone decides between small and large.
    if (notch != nullptr) {
        AddProcess(AParent, APanel, ATaxable,
                   notch->IsLarge() ? TGlassProcess::NotchedCornerLarge : TGlassProcess::NotchedCornerSmall);
    }
    const TCorner* topLeft = APanel.TopLeftCorner();
    const TCorner* topRight = APanel.TopRightCorner();
    // The two top corners are charged together by one line at most, and a rake goes before a
    // radius: a radius on the left with a rake on the right gives one raked-corner line.
    const bool rake = HasCornerType(topLeft, TCornerType::Rake) || HasCornerType(topRight, TCornerType::Rake);
    const bool radius =
        HasCornerType(topLeft, TCornerType::Radius) || HasCornerType(topRight, TCornerType::Radius);
    if (rake || radius) {
        AddProcess(AParent, APanel, ATaxable,
                   rake ? TGlassProcess::RakedCorner : TGlassProcess::RadiusCorner);
    }
    // Without price settings neither charge is added. The two exclude each other, as a complex
    // panel has no square corner and a simple one has at least one; a panel with square corners
    // but no outage gets neither.
    if (const auto priceSettings = CurrentGlassPriceSettings()) {
        if (priceSettings->GetAddSimpleCharge() && APanel.PanelIsSimple()) {
            AddProcess(AParent, APanel, ATaxable, TGlassProcess::SimplePanelCharge);
        }
        if (priceSettings->GetAddComplexCharge() && APanel.PanelIsComplex()) {
            AddProcess(AParent, APanel, ATaxable, TGlassProcess::ComplexPanelCharge);
        }
    }
}

// One line per treatment, charged by the block's area as calculated (the minimum square size
// charges the block line only).
void AddTreatments(TQuoteItem& AParent, const TGlassPanel& APanel, bool ATaxable) {
    const int glassId = APanel.Glass().Id();
    for (const std::string& treatment : APanel.GlassTreatments()) {
        // The line is added before the treatment is looked up, so an empty or unknown treatment
        // still shows as a line with quantity and unit, but with no description or price set.
        TQuoteItem* line = AParent.QuoteItems().Add(
            std::make_unique<TQuoteItem>(TQuoteItemType::qitSurfaceTreatment, ATaxable, false, false));
        line->SetQuantity(APanel.GlassBlock().Quantity().Value());
        line->SetUnits(DefaultMeasuringSystem().GetUnits(TUnitType::utArea));
        if (treatment.empty()) {
            continue;
        }
        const std::optional<TGlassTreatmentEntry> found = FindTreatment(treatment);
        if (!found) {
            continue;
        }
        // From here on the treatment is known; its Id serves both as the line's Id and as the
        // second half of the price key.
        line->SetId(found->Id);
        line->SetDescription(found->Description);
        line->SetCostPrice(JobPrice(JobPricesOf(APanel.Shower()), TJobPriceTable::jptGlassCost, glassId,
                                    TDBTable::dtGlassProduct, found->Id, TDBTable::dtGlassTreatment));
        line->SetSellPrice(JobPrice(JobPricesOf(APanel.Shower()), TJobPriceTable::jptGlassSell, glassId,
                                    TDBTable::dtGlassProduct, found->Id, TDBTable::dtGlassTreatment));
        line->SetDataId(glassId);
        line->SetMyDataType(TDBTable::dtGlassProduct);
        line->SetData2Id(found->Id);
        line->SetMyData2Type(TDBTable::dtGlassTreatment);
    }
}

// Adds a line only when extra charge settings exist, labour is charged per panel and that labour
// is to be placed on the panels; if one of these is missing the panel's price holds no labour.
void AddLabour(TQuoteItem& AParent, const TGlassPanel& APanel, const IQuoteDefaults& AQuoteDefaults) {
    const std::shared_ptr<IExtraChargeSettings> extras = AQuoteDefaults.GetExtraChargeSettings();
    if (!extras || !extras->GetAddChargePerPanel() || !extras->GetAddPanelChargesToPanel()) {
        return;
    }
    // Labour follows the tax setting of the labour price method, not the glass one used for the
    // other lines built here.
    TQuoteItem* line = AParent.QuoteItems().Add(std::make_unique<TQuoteItem>(
        TQuoteItemType::qitExtra, Taxable(AQuoteDefaults.GetLabourPriceMethod()), false, false));
    line->SetQuantity(1);
    line->SetUnits(TUnit::uomEach);
    line->SetCostPrice(Currency());
    if (ChargedAsFirstPanel(APanel)) {
        line->SetDescription(rsFirstPanelLaborCharge);
        line->SetSellPrice(extras->GetFirstPanelRate());
    } else {
        line->SetDescription(rsExtraPanelsLaborCharge);
        line->SetSellPrice(extras->GetExtraPanelsRate());
    }
}

} // namespace

void TGlassPanel::AddToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults) {
    // The line gets no price of its own here; AddQuoteDetails fills in the children that make it
    // up, so the line must exist first.
    TQuoteItem* line = AParent.QuoteItems().Add(std::make_unique<TQuoteItem>(
        TQuoteItemType::qitGlassPanel, Taxable(AQuoteDefaults.GetGlassPriceMethod()), true, false));
    line->SetItemCode(FGlass->ItemCode());
    line->SetDescription(AsString(true));
    line->SetUnits(TUnit::uomEach);
    line->SetQuantity(1);
    AddQuoteDetails(*line, AQuoteDefaults);
}

void TGlassPanel::UpdateQuote(TQuoteItem& AQuoteItem, const IQuoteDefaults& AQuoteDefaults) {
    // Clearing first keeps a repeated update from doubling the details. The line itself stays,
    // with the item code and description it already had.
    AQuoteItem.QuoteItems().Clear();
    AddQuoteDetails(AQuoteItem, AQuoteDefaults);
}

void TGlassPanel::AddQuoteDetails(TQuoteItem& AQuoteItem, const IQuoteDefaults& AQuoteDefaults) {
    // This flag serves the processes and treatments. The block, edges and cutouts receive the
    // quote defaults instead, and AddLabour works out its own.
    const bool taxable = Taxable(AQuoteDefaults.GetGlassPriceMethod());
    FGlassBlock->AddToQuote(AQuoteItem, AQuoteDefaults);

    const auto blockSettings = CurrentGlassBlockSettings();
    // Edge finishing is charged one way or the other, never both. Missing block settings lead to
    // the panel's own edges.
    if (blockSettings && blockSettings->GetUseBlockSizeForEdgeFinishes()) {
        for (const TGlassBlockEdge* side : {&FGlassBlock->TopEdge(), &FGlassBlock->BottomEdge(),
                                            &FGlassBlock->LeftEdge(), &FGlassBlock->RightEdge()}) {
            side->AddToQuote(AQuoteItem, AQuoteDefaults);
        }
    } else {
        FEdges->AddToQuote(AQuoteItem, AQuoteDefaults);
    }

    for (TCutout* cutout : GetCutouts(true, true, TCutoutTypes{})) {
        cutout->AddToQuote(AQuoteItem, AQuoteDefaults);
    }

    AddProcesses(AQuoteItem, *this, taxable);
    AddTreatments(AQuoteItem, *this, taxable);
    AddLabour(AQuoteItem, *this, AQuoteDefaults);
}

} // namespace vardell
