#include "business/GlassBlock.h"

#include "business/DesignServices.h"
#include "business/Edge.h"
#include "business/Glass.h"
#include "business/GlassPanel.h"
#include "business/Quote.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "core/SessionLookups.h"
#include "core/UnitConversions.h"
#include "models/QuoteDefaultsIntf.h"

#include <memory>
#include <string>

namespace vardell {

namespace {

std::shared_ptr<IGlassCatalogueSettings> CatalogueSettingsOrNone() {
    try {
        return CurrentGlassCatalogueSettings();
    } catch (const EkwException&) {
        // No glass catalogue: no minimum sizes, no rounding, no charges.
        return nullptr;
    }
}

} // namespace

std::shared_ptr<IGlassBlockSettings> CurrentGlassBlockSettings() {
    const auto settings = CatalogueSettingsOrNone();
    return settings ? settings->GetGlassBlockSettings() : nullptr;
}

std::shared_ptr<IGlassPriceSettings> CurrentGlassPriceSettings() {
    const auto settings = CatalogueSettingsOrNone();
    return settings ? settings->GetGlassPriceSettings() : nullptr;
}

// ---- TGlassBlockEdge ----

TEdge* TGlassBlockEdge::Edge() const {
    const TGlassPanel* panel = FParent != nullptr ? FParent->Parent() : nullptr;
    return panel != nullptr ? (panel->*FEdge)() : nullptr;
}

const TZRValue& TGlassBlockEdge::Length() const {
    const TEdge* edge = Edge();
    return edge != nullptr && edge->IsVertical() ? FParent->OverallHeight() : FParent->OverallWidth();
}

void TGlassBlockEdge::AddToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults) const {
    const TEdge* edge = Edge();
    if (edge == nullptr) {
        return;
    }
    AddEdgeFinishToQuote(AParent, AQuoteDefaults, *FParent->Parent(), edge->FinishType(), Length(),
                         edge->AsString(true));
}

// ---- TGlassBlock ----

TGlassBlock::TGlassBlock(TGlassPanel* AParent)
    : FParent(AParent)
    , FTopEdge(this, &TGlassPanel::TopEdge)
    , FBottomEdge(this, &TGlassPanel::BottomEdge)
    , FLeftEdge(this, &TGlassPanel::LeftEdge)
    , FRightEdge(this, &TGlassPanel::RightEdge) {}

TGlassBlock::~TGlassBlock() = default;

void TGlassBlock::Calculate() {
    if (FParent == nullptr) {
        return;
    }
    FOverallWidth.Assign(FParent->Width());
    FOverallHeight.Assign(FParent->Height());
    const auto settings = CurrentGlassBlockSettings();
    if (settings) {
        const double minWidth = settings->GetMinWidth().Value();
        if (minWidth > 0 && FOverallWidth.Value() < minWidth) {
            FOverallWidth.SetValue(minWidth);
        }
        const double minLength = settings->GetMinLength().Value();
        if (minLength > 0 && FOverallHeight.Value() < minLength) {
            FOverallHeight.SetValue(minLength);
        }
    }
    if (DefaultMeasuringSystem().Metric()) {
        FQuantity.SetValue(FOverallWidth.Value() * FOverallHeight.Value() / 1000000.0);
    } else {
        const TImperialRoundingType rounding =
            settings ? settings->GetImperialRoundingType() : TImperialRoundingType::irtNone;
        // A stored ordinal outside the enumeration rounds nothing.
        if (rounding == TImperialRoundingType::irtNearestInch) {
            FOverallWidth.SetValue(RoundUpToInch(FOverallWidth.Value()));
            FOverallHeight.SetValue(RoundUpToInch(FOverallHeight.Value()));
        } else if (rounding == TImperialRoundingType::irtNearestEvenInch) {
            FOverallWidth.SetValue(RoundUpToEvenInch(FOverallWidth.Value()));
            FOverallHeight.SetValue(RoundUpToEvenInch(FOverallHeight.Value()));
        }
        FQuantity.SetValue(FOverallWidth.Value() * FOverallHeight.Value() / 144.0);
    }
    if (settings && settings->GetRoundToDP() > 0) {
        FQuantity.SetValue(RoundToDecimals(settings->GetRoundToDP(), FQuantity.Value()));
    }
}

std::string TGlassBlock::BlockSizeFormattedString() {
    Calculate();
    return FOverallWidth.AsString(false, true) + " x " + FOverallHeight.AsString(false, true);
}

void TGlassBlock::AddToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults) {
    if (FParent == nullptr) {
        return;
    }
    const int glassId = FParent->Glass().Id();
    const std::shared_ptr<IPriceMethodSettings> priceMethod = AQuoteDefaults.GetGlassPriceMethod();
    TQuoteItem* line = AParent.QuoteItems().Add(std::make_unique<TQuoteItem>(
        TQuoteItemType::qitBlockSize, priceMethod && priceMethod->GetTaxable(), false, false));
    line->SetId(glassId);
    line->SetDataId(glassId);
    line->SetMyDataType(TDBTable::dtGlassProduct);
    Calculate();
    line->SetUnits(DefaultMeasuringSystem().GetUnits(TUnitType::utArea));
    const auto settings = CurrentGlassBlockSettings();
    const double minSquareSize = settings ? settings->GetMinSquareSize().Value() : 0.0;
    line->SetQuantity(minSquareSize > 0 && FQuantity.Value() < minSquareSize ? minSquareSize
                                                                             : FQuantity.Value());
    line->SetCostPrice(JobPrice(JobPricesOf(FParent->Shower()), TJobPriceTable::jptGlassCost, glassId,
                                TDBTable::dtGlassProduct));
    line->SetSellPrice(JobPrice(JobPricesOf(FParent->Shower()), TJobPriceTable::jptGlassSell, glassId,
                                TDBTable::dtGlassProduct));
    line->SetDescription(std::string(rsGlassBlockSize) + " (" + FOverallWidth.AsString(false, true) + " x " +
                         FOverallHeight.AsString(false, true) + ")");
}

} // namespace vardell
