/*
 * Builds small yes-or-no tests for searches over catalogue parts and finishes. A test on
 * part-specific data first checks the part's type, then casts its properties, and answers false
 * when either does not match. The stock panel tests share one path: StockPanelOfKind settles kind
 * and glass, then PanelFits or DoorFits compares size and lean, and sliding doors add a roller
 * check. Those tests, and one of the finish tests, hold only the address of what they were given,
 * so they read its state at the time of each call.
 */
#include "business/PartPredicates.h"

#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "business/PartProperties.h"
#include "business/StockPanel.h"

#include <algorithm>
#include <utility>

namespace vardell {

TPartPredicate TPartPredicates::IdEquals(int AId) {
    return [AId](const TPart& APart) { return APart.Id() == AId; };
}

TPartPredicate TPartPredicates::IdInDict(std::shared_ptr<const std::map<int, std::string>> ADict) {
    return [dict = std::move(ADict)](const TPart& APart) { return dict && dict->contains(APart.Id()); };
}

TPartPredicate TPartPredicates::IsPartType(TPartType APartType) {
    return [APartType](const TPart& APart) { return APart.PartType() == APartType; };
}

TPartPredicate TPartPredicates::IsPartType(TPartTypes APartTypeSet) {
    return [APartTypeSet](const TPart& APart) { return APartTypeSet.Contains(APart.PartType()); };
}

namespace {

// The part's properties as T when the part is of type AType.
template <class T>
const T* PropertiesOfType(const TPart& APart, TPartType AType) {
    // Both checks are needed: several part types share a base class such as TPPGlassProps, so the
    // cast alone would let a hinge through as a clamp, while the cast guards against properties of
    // another class or none.
    return APart.PartType() == AType ? dynamic_cast<const T*>(APart.Properties()) : nullptr;
}

TPartPredicate IsGlassPropsOfAngle(TPartType AType, int AAngle) {
    return [AType, AAngle](const TPart& APart) {
        const auto* properties = PropertiesOfType<TPPGlassProps>(APart, AType);
        // Exact comparison with no tolerance: asking for 90 finds a part of 90 and not one of 91.
        return properties != nullptr && properties->Angle() == AAngle;
    };
}

} // namespace

TPartPredicate TPartPredicates::IsChannelLiftAndDrop() {
    return [](const TPart& APart) {
        const auto* channel = PropertiesOfType<TPPChannel>(APart, TPartType::ptChannel);
        return channel != nullptr && channel->IsLiftAndDrop();
    };
}

TPartPredicate TPartPredicates::IsGlassClampOfAngle(int AAngle) {
    return IsGlassPropsOfAngle(TPartType::ptGlassClamp, AAngle);
}

TPartPredicate TPartPredicates::IsGlassHingeOfAngle(int AAngle) {
    return IsGlassPropsOfAngle(TPartType::ptGlassHinge, AAngle);
}

TPartPredicate TPartPredicates::IsGlassPivotOfAngle(int AAngle) {
    return IsGlassPropsOfAngle(TPartType::ptGlassPivot, AAngle);
}

TPartPredicate TPartPredicates::IsOperableTransomClamp(TTransomClampType AType, int AAngle) {
    return [AType, AAngle](const TPart& APart) {
        const auto* clamp = PropertiesOfType<TPPTransomClamp>(APart, TPartType::ptTransomClamp);
        // Angle 0 switches the angle test off, so a request for 0 accepts clamps of 90 and of 135
        // alike, and clamps whose own angle is 0 cannot be singled out.
        return clamp != nullptr && clamp->IsOperable() && clamp->TransomClampType() == AType &&
               (AAngle == 0 || clamp->Angle() == AAngle);
    };
}

TPartPredicate TPartPredicates::IsSliderKit(bool AIncludeDoubleDoor) {
    return [AIncludeDoubleDoor](const TPart& APart) {
        const auto* kit = PropertiesOfType<TPPSliderKit>(APart, TPartType::ptSliderKit);
        // Equality, so the flag picks one group and does not widen the result: true finds the
        // double door kits alone, false the other kits alone.
        return kit != nullptr && kit->DoubleDoor() == AIncludeDoubleDoor;
    };
}

namespace {

// The flag of a stock panel that names the kind of panel it replaces.
using TStockKind = bool (TPPStockPanel::*)() const noexcept;

// The stock panel's properties when the part is a stock panel of that kind whose glass is the
// panel's: the same thickness (current system) and the same glass type.
const TPPStockPanel* StockPanelOfKind(const TPart& APart, TStockKind AKind, const TGlassPanel& APanel) {
    const auto* stock = PropertiesOfType<TPPStockPanel>(APart, TPartType::ptStockPanel);
    // The member function pointer is called on the properties, so the null test must stay first.
    if (stock == nullptr || !(stock->*AKind)()) {
        return nullptr;
    }
    const TGlassProduct& glass = APanel.Glass();
    if (glass.Thickness().Value() != static_cast<double>(stock->GlassThickness()) ||
        glass.GlassType().Id() != stock->GlassTypeId()) {
        return nullptr;
    }
    return stock;
}

// The panel's width (its bottom edge) lies within the stock panel's tolerances and its height
// (its right edge) is the stock panel's.
bool SizeFits(const TPPStockPanel& AStock, const TGlassPanel& APanel) {
    const TEdge* bottom = APanel.BottomEdge();
    const TEdge* right = APanel.RightEdge();
    if (bottom == nullptr || right == nullptr) {
        return false;
    }
    const TLength width(bottom->Length().Value());
    const TLength height(right->Length().Value());
    // Both width limits are inclusive. A stock width of 30 with tolerances of 0.5 down and 0.25 up
    // takes panels from 29.5 to 30.25, while the height gets no tolerance of its own.
    return AStock.Width() - AStock.WidthToleranceMinus() <= width &&
           width <= AStock.Width() + AStock.WidthTolerancePlus() && height == AStock.Height();
}

bool PanelFits(const TPPStockPanel& AStock, const TGlassPanel& APanel) {
    return !APanel.HasOutage() && SizeFits(AStock, APanel);
}

// A door without outage fits a stock door that absorbs no lean; a door leaning on its hinge side
// only fits one that absorbs at least that lean.
bool DoorFits(const TPPStockPanel& AStock, const TGlassPanel& APanel) {
    if (!APanel.HasOutage()) {
        // A stock door made to absorb a lean is refused for an upright door, even when the size
        // fits.
        return SizeFits(AStock, APanel) && AStock.HingeSideOutageAmount() == TLength(0.0);
    }
    if (!APanel.HasHingeSideOutageOnly() || !SizeFits(AStock, APanel)) {
        return false;
    }
    // The hinge side decides both which edge is measured and which outage type is expected, so the
    // two choices must follow the same flag.
    const bool hingedLeft = APanel.IsDoorHingedLeft();
    const TEdge* hingeSide = hingedLeft ? APanel.LeftEdge() : APanel.RightEdge();
    if (hingeSide == nullptr) {
        return false;
    }
    const TOutage& outage = hingeSide->Outage();
    // The amount is an upper limit: with a stock amount of 0.375, a lean of 0.25 passes and one of
    // 0.5 does not.
    return outage.OutageType() == (hingedLeft ? TOutageType::otVertLeft : TOutageType::otVertRight) &&
           TLength(outage.Amount().Value()) <= AStock.HingeSideOutageAmount();
}

// The panel's first door roller is one the stock panel is drilled for.
bool RollerFits(const TPPStockPanel& AStock, const TGlassPanel& APanel) {
    const std::vector<TPart*> rollers = APanel.GetParts(TPartType::ptDoorRoller);
    // The empty test guards front(), and a panel without rollers matches no stock panel. Rollers
    // after the first are not looked at.
    return !rollers.empty() && AStock.CompatibleRollers()->contains(rollers.front()->Id());
}

} // namespace

TPartPredicate TPartPredicates::StockDoorsFor(const TGlassPanel& APanel) {
    return [panel = &APanel](const TPart& APart) {
        const TPPStockPanel* stock = StockPanelOfKind(APart, &TPPStockPanel::IsDoor, *panel);
        return stock != nullptr && DoorFits(*stock, *panel);
    };
}

TPartPredicate TPartPredicates::StockPanelsFor(const TGlassPanel& APanel) {
    return [panel = &APanel](const TPart& APart) {
        const TPPStockPanel* stock = StockPanelOfKind(APart, &TPPStockPanel::IsFixed, *panel);
        return stock != nullptr && PanelFits(*stock, *panel);
    };
}

TPartPredicate TPartPredicates::StockSlidingPanelsFor(const TGlassPanel& APanel) {
    return [panel = &APanel](const TPart& APart) {
        const TPPStockPanel* stock = StockPanelOfKind(APart, &TPPStockPanel::IsSlidingDoor, *panel);
        // The roller test comes last, so the panel's rollers are gathered only for stock panels
        // whose kind, glass, size and lean already fit.
        return stock != nullptr && DoorFits(*stock, *panel) && RollerFits(*stock, *panel);
    };
}

TPartPredicate TPartPredicates::StockTransomsFor(const TGlassPanel& APanel) {
    return [panel = &APanel](const TPart& APart) {
        const TPPStockPanel* stock = StockPanelOfKind(APart, &TPPStockPanel::IsTransom, *panel);
        return stock != nullptr && PanelFits(*stock, *panel);
    };
}

TPartCatalogueFinishPredicate TPartCatalogueFinishPredicates::IdEquals(int AId) {
    return [AId](const TPartCatalogueFinish& AFinish) { return AFinish.Id() == AId; };
}

TPartCatalogueFinishPredicate TPartCatalogueFinishPredicates::InList(const TPartFinishIdList& AList) {
    return [list = &AList](const TPartCatalogueFinish& AFinish) { return list->Contains(AFinish.Id()); };
}

TPartCatalogueFinishPredicate
TPartCatalogueFinishPredicates::InList(std::shared_ptr<const std::vector<int>> AList) {
    return [list = std::move(AList)](const TPartCatalogueFinish& AFinish) {
        // A linear search, so the list need not be sorted and may hold duplicates.
        return list && std::find(list->begin(), list->end(), AFinish.Id()) != list->end();
    };
}

} // namespace vardell
