#pragma once
// Filters over catalogue parts and catalogue finishes, to be handed to a "where" over the part
// master list or the finish master list. Each function returns a new predicate that keeps the
// arguments it was made with and nothing else; calling it changes neither the item nor what
// it keeps.

#include "business/Part.h"
#include "business/PartFinish.h"
#include "core/Types.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vardell {

class TGlassPanel;

using TPartPredicate = std::function<bool(const TPart&)>;
using TPartCatalogueFinishPredicate = std::function<bool(const TPartCatalogueFinish&)>;

class TPartPredicates {
public:
    TPartPredicates() = delete;

    // The part's Id is AId.
    static TPartPredicate IdEquals(int AId);
    // The part's Id is a key of ADict; the predicate shares ADict. A null dictionary accepts
    // nothing.
    static TPartPredicate IdInDict(std::shared_ptr<const std::map<int, std::string>> ADict);
    // The part is of type APartType.
    static TPartPredicate IsPartType(TPartType APartType);
    // The part's type is in APartTypeSet (never for a type beyond the set's range).
    static TPartPredicate IsPartType(TPartTypes APartTypeSet);
    // A channel whose properties make it a lift-and-drop channel.
    static TPartPredicate IsChannelLiftAndDrop();
    // A glass clamp (hinge, pivot) whose properties' Angle is AAngle degrees.
    static TPartPredicate IsGlassClampOfAngle(int AAngle);
    static TPartPredicate IsGlassHingeOfAngle(int AAngle);
    static TPartPredicate IsGlassPivotOfAngle(int AAngle);
    // An operable transom clamp of the clamp type AType and, unless AAngle is 0, of that
    // angle.
    static TPartPredicate IsOperableTransomClamp(TTransomClampType AType, int AAngle);
    // A slider kit whose DoubleDoor equals AIncludeDoubleDoor.
    static TPartPredicate IsSliderKit(bool AIncludeDoubleDoor);

    // A stock panel (business/StockPanel.h) that fits APanel as a door, a fixed panel, a sliding
    // door or a transom panel: its kind flag is set, its glass thickness and glass type are the
    // panel's, and the panel's size (bottom edge by right edge) is within its sizes. A fixed or
    // transom panel must have no outage; a door may lean on its hinge side only, by no more than
    // the stock panel's HingeSideOutageAmount. A sliding door also needs its first door roller
    // among the stock panel's compatible rollers. The predicate keeps APanel without owning it:
    // it must not be called after the panel is freed.
    static TPartPredicate StockDoorsFor(const TGlassPanel& APanel);
    static TPartPredicate StockPanelsFor(const TGlassPanel& APanel);
    static TPartPredicate StockSlidingPanelsFor(const TGlassPanel& APanel);
    static TPartPredicate StockTransomsFor(const TGlassPanel& APanel);
};

class TPartCatalogueFinishPredicates {
public:
    TPartCatalogueFinishPredicates() = delete;

    // The finish's Id is AId.
    static TPartCatalogueFinishPredicate IdEquals(int AId);
    // The finish's Id is one of AList's Ids. AList is not copied: it must outlive the
    // predicate.
    static TPartCatalogueFinishPredicate InList(const TPartFinishIdList& AList);
    // The finish's Id is contained in AList; the predicate shares AList. A null list accepts
    // nothing.
    static TPartCatalogueFinishPredicate InList(std::shared_ptr<const std::vector<int>> AList);
};

} // namespace vardell
