#pragma once
// The edges of a glass panel's outline, their two lengths (the opening's tight length and
// the glass length) with itemised adjustments, their outages, tight gaps, finishes and
// mitres, and the panel's edge list.
//
// The outline is walked left, (notch-left horizontal, notch-left vertical), bottom,
// (notch-right vertical, notch-right horizontal), right, (rake or radius right), top, (rake
// or radius left) and back to the left edge.

#include "business/Adjustment.h"
#include "business/Cutout.h"
#include "business/Glass.h"
#include "business/Outage.h"
#include "business/TightMeasureIntf.h"
#include "core/DBObjects.h"
#include "core/DualMode.h"
#include "core/Types.h"
#include "core/ZRValue.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class TGlassPanel;
class TCorner;
class TEdge;
class TTightMeasure;
class TPart;
class TShower;
class TQuoteItem;
class IQuoteDefaults;

// The display name, whether vertical, the drawing rotation and the corner of an edge type.
bool EdgeTypeIsVertical(TEdgeType AType) noexcept;
double EdgeTypeRotation(TEdgeType AType) noexcept;
bool EdgeTypeIsNotch(TEdgeType AType) noexcept;
bool EdgeTypeIsRake(TEdgeType AType) noexcept;
bool EdgeTypeIsRadius(TEdgeType AType) noexcept;

// One edge-finishing line on the quote: under AParent, the item group of the panel's glass
// product and finish (found among AParent's direct children, or appended), priced from the
// glass price tables of the job of the panel's design and counting its children's quantities,
// and in it one line ADescription for ALength: in metres (whole millimetres up, metric) or in
// inches rounded up to an even inch (imperial), priced as its group. Without a finish the group
// is that of the finish Id -1.
void AddEdgeFinishToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults,
                          const TGlassPanel& APanel, const TGlassEdgeFinishType* AFinish,
                          const TZRValue& ALength, const std::string& ADescription);

// A length along an edge that keeps every change made to it.
class TEdgeLength : public TZRValue {
public:
    explicit TEdgeLength(TEdge* AParent);
    TEdgeLength(const TEdgeLength&) = delete;
    TEdgeLength& operator=(const TEdgeLength&) = delete;
    ~TEdgeLength() override;

    std::string ClassName() const override { return "TEdgeLength"; }

    TEdge* Parent() const noexcept { return FParent; }
    TEdgeAdjustmentList& Adjustments() noexcept { return FAdjustments; }
    const TEdgeAdjustmentList& Adjustments() const noexcept { return FAdjustments; }
    TEdgeAdjustmentList& Redistributions() noexcept { return FRedistributions; }
    const TEdgeAdjustmentList& Redistributions() const noexcept { return FRedistributions; }

    // Whether this is its edge's tight length.
    bool IsTight() const noexcept;

    // Moves the edge by the adjustment's amount and carries the change to the edges it
    // bounds, the sloping neighbours, raked corners and, on a tight length, the panel's
    // overall sizes. Takes ownership of AAdjustment. Raises EkwDeveloperException for an
    // edge type the length does not handle.
    void AdjustBy(std::unique_ptr<TEdgeAdjustment> AAdjustment, bool ARedistributable);

    // The value form, then children "Adjustments" and "Redistributions" (a zero value
    // removes its element, and the lists go with it: reading a missing element empties them).
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

    using TZRValue::Assign;

private:
    TEdge* FParent;
    TEdgeAdjustmentList FAdjustments;
    TEdgeAdjustmentList FRedistributions;
};

class TEdge : public TIndexedDBObject, public ITightMeasureEdge {
public:
    // A bare edge (no panel) is a placeholder a reader fills.
    explicit TEdge(TGlassPanel* AParent = nullptr, TEdgeType AType = TEdgeType::etLeft);
    TEdge(const TEdge&) = delete;
    TEdge& operator=(const TEdge&) = delete;
    ~TEdge() override;

    std::string ClassName() const override { return "TEdge"; }

    TGlassPanel* Parent() const noexcept { return FParent; }
    TEdgeType EdgeType() const noexcept { return FEdgeType; }
    void SetEdgeType(TEdgeType AValue) noexcept { FEdgeType = AValue; }

    TEdgeLength& Length() noexcept { return FLength; }
    const TEdgeLength& Length() const noexcept { return FLength; }
    TEdgeLength& TightLength() noexcept { return FTightLength; }
    const TEdgeLength& TightLength() const noexcept { return FTightLength; }
    TOutage& Outage() noexcept { return FOutage; }
    const TOutage& Outage() const noexcept { return FOutage; }
    TOutage& TightOutage() noexcept { return FTightOutage; }
    const TOutage& TightOutage() const noexcept { return FTightOutage; }
    TTightGap& TightGap() noexcept { return FTightGap; }
    const TTightGap& TightGap() const noexcept { return FTightGap; }

    // Never nullptr after construction; the setter frees the finish held before and owns the
    // new one (nullptr allowed).
    TGlassEdgeFinishType* FinishType() const noexcept { return FFinishType.get(); }
    void SetFinishType(std::unique_ptr<TGlassEdgeFinishType> AValue);
    bool FinishOverridden() const noexcept { return FFinishOverridden; }
    void SetFinishOverridden(bool AValue) noexcept { FFinishOverridden = AValue; }

    // Degrees; positive a back mitre, negative a front mitre. Taken from the junction on a
    // left or right edge unless OverrideMitre is set.
    double Mitre() const;
    // Stores the mitre only; nothing is recalculated.
    void SetMitre(double AValue) noexcept { FMitre = AValue; }
    double StoredMitre() const noexcept { return FMitre; }
    bool OverrideMitre() const noexcept { return FOverrideMitre; }
    void SetOverrideMitre(bool AValue) noexcept { FOverrideMitre = AValue; }
    bool IsMitred() const { return Mitre() != 0; }
    bool IsBackMitred() const { return Mitre() > 0; }
    bool IsFrontMitred() const { return Mitre() < 0; }

    bool IsVertical() const noexcept { return EdgeTypeIsVertical(FEdgeType); }
    bool IsHorizontal() const noexcept { return !IsVertical(); }
    bool IsNotchEdge() const noexcept { return EdgeTypeIsNotch(FEdgeType); }
    bool IsRake() const noexcept { return EdgeTypeIsRake(FEdgeType); }
    bool IsRadius() const noexcept { return EdgeTypeIsRadius(FEdgeType); }
    double Rotation() const noexcept { return EdgeTypeRotation(FEdgeType); }
    // The panel's corner the edge belongs to; nullptr for the four main edges.
    TCorner* Corner() const;

    // Neighbours around the outline (nullptr without a panel).
    TEdge* NextEdge() const;
    TEdge* PrevEdge() const;
    // The facing edge on the neighbouring glass; nullptr when there is none.
    TEdge* NeighourEdge() const;

    TZRValue& LengthBeforeElbow();
    TZRValue& LengthAfterElbow();
    TEdge* EdgeWhichAdjustsMyLength() const;
    bool OutageIsInternal() const;
    // The glass length less the internal outage of the notch edge that adjusts it.
    TZRValue& AdjustedDisplayLength();
    bool SquareToPrev() const;

    // The edge type's display name; with " Edge" appended when asked.
    std::string AsString(bool AIncludeTheWordEdge) const;
    // An older design's mitred edge with the print label "FP" gets "{1} Polished {2}".
    void HandleLegacyFPMitreBug();
    // The absolute mitre in the user's number format and a degree sign ("22.5°"); empty when
    // the edge is not mitred.
    std::string MitreDegString() const;
    // The degree text, a blank and "Back Miter" / "Front Miter" (ALongString) or "Back" /
    // "Front"; empty when the edge is not mitred.
    std::string MitreString(bool ALongString) const;
    // The edge's text on the glass order and on edge labels: the finish's print label; on a
    // mitred edge every "{1}" replaced by the degree text, then every "{2}" by "Back Miter" or
    // "Front Miter". Empty without a finish.
    std::string GlassOrderDescription() const;

    // The tight gap applied to the glass length as a redistributable adjustment.
    void CalculateLength();
    // TightLength := the measure's length plus the tight length's own adjustments;
    // TightOutage := a copy of the measure's outage.
    void AssignMeasure(TTightMeasure& AMeasure);

    // The parts of the design on this edge (new non-owning list, in the design's order).
    // Raises EkwException "ShowerParent not a TShower!" when the panel is not in a design.
    std::vector<TPart*> GetParts() const;
    std::vector<TPart*> GetParts(TPartTypes APartTypes) const;
    int PartTypeCount(TPartTypes APartTypes) const;
    // Deletes (frees) every part of the design on this edge, walking the design's part list
    // from the last to the first. Raises as GetParts does.
    void RemoveHardware();
    // The design's cutouts on this edge (new non-owning list): the part cutouts, then the
    // manually added ones, each in the design's order; with AElbowLocation other than elNone
    // only those on that side of the edge's elbow. Raises as GetParts does.
    TCutoutList GetCutouts(TElbowLocation AElbowLocation) const;

    // The edge's finishing on the quote: under AParent, one item group per glass product and
    // finish (found among AParent's direct children, or appended), priced from the job's glass
    // price tables and counting its children's quantities, and in it one line for this edge:
    // the length in metres (whole millimetres up, metric) or in inches rounded up to an even
    // inch (imperial). An edge without a finish is quoted under the finish Id -1. An edge
    // without a panel has no glass and adds nothing.
    void AddToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults) const;

    // The edge's start in the elevation, and the step from the previous edge's start.
    TkwDualModePoint GetAbsXY() const override;
    TkwDualModePoint GetRelXY() const override;

    // ITightMeasureEdge
    int EdgeIndex() const override { return Index(); }
    int PanelIndex() const override;

    // "Id", "Index", "EdgeType", "Mitre" (the getter's answer), "OverrideMitre", child
    // "FinishType", "FinishOverridden", children "Length", "Outage", "TightGap",
    // "TightLength", "TightOutage". The four attributes and the child "FinishType" are required
    // on reading; the edge type is range-checked.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TGlassPanel* FParent;
    std::unique_ptr<TZRValue> FAdjustedDisplayLength;
    TEdgeLength FLength{this};
    TOutage FOutage;
    TEdgeLength FTightLength{this};
    TOutage FTightOutage;
    TZRValue FLengthAfterElbow{TUnitType::utLinear};
    TZRValue FLengthBeforeElbow{TUnitType::utLinear};
    TTightGap FTightGap{this};
    TEdgeType FEdgeType;
    std::unique_ptr<TGlassEdgeFinishType> FFinishType;
    bool FFinishOverridden = false;
    double FMitre = 0;
    bool FOverrideMitre = false;
};

// A panel's owning, self-numbering edge list (with a panel), or a plain list of references
// (without one).
class TEdgeList {
public:
    // A non-owning list of references that does not number its edges.
    TEdgeList();
    // The panel's owning, numbering list.
    explicit TEdgeList(TGlassPanel* AParent);
    TEdgeList(const TEdgeList&) = delete;
    TEdgeList& operator=(const TEdgeList&) = delete;
    ~TEdgeList();

    TGlassPanel* Parent() const noexcept { return FParent; }
    bool OwnsObjects() const noexcept { return FParent != nullptr; }

    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    TEdge* GetItem(int APosition) const { return FItems.at(static_cast<size_t>(APosition)); }
    TEdge* operator[](int APosition) const { return GetItem(APosition); }
    auto begin() const noexcept { return FItems.begin(); }
    auto end() const noexcept { return FItems.end(); }
    int IndexOf(const TEdge* AEdge) const;

    // Append / insert at a list position; the owning list takes ownership and numbers the
    // edge (highest Index + 1). Answers the edge.
    TEdge* Add(TEdge* AEdge);
    TEdge* Insert(int APosition, TEdge* AEdge);
    // Removes the edge (freed by the owning list); nothing when it is not listed.
    void Remove(const TEdge* AEdge);
    // Removes (and for the owning list frees) every edge; the panel forgets its cached edges.
    void Clear();

    // Index := list position + 1.
    void Reindex();
    TEdge* ItemByType(TEdgeType AValue) const;
    TEdge* ItemBy(int AIndex) const;

    // Every edge's AddToQuote, in list order.
    void AddToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults) const;

    // One "Edge" child per edge. Reading clears the list and makes one edge per child element,
    // keeping the stored Index values; only the owning list reads (EkwDeveloperException).
    void FromXml(TXmlNode ANode);
    void ToXml(TXmlNode ANode) const;

private:
    TGlassPanel* FParent;
    std::vector<TEdge*> FItems;
};

// Three-way comparison of cutouts by their label number (no label first; "AA" after "Z").
int CompareDistinctLabel(const TCutout* AItem1, const TCutout* AItem2);

// Three-way comparisons of business objects by their absolute position (AbsXY) in the current
// measuring system: negative when the first goes first, positive when the second does, 0 when
// the positions are equal. Equal positions keep no particular order when sorted.
int CompareAbsXAscending(const TkwBusinessObject* AItem1, const TkwBusinessObject* AItem2);
int CompareAbsXDescending(const TkwBusinessObject* AItem1, const TkwBusinessObject* AItem2);
int CompareAbsYAscending(const TkwBusinessObject* AItem1, const TkwBusinessObject* AItem2);
int CompareAbsYDescending(const TkwBusinessObject* AItem1, const TkwBusinessObject* AItem2);

using TBusinessObjectCompare = int (*)(const TkwBusinessObject*, const TkwBusinessObject*);

// One of the comparisons as the "goes first" predicate of std::sort.
struct TCompareLess {
    TBusinessObjectCompare Compare;
    bool operator()(const TkwBusinessObject* AItem1, const TkwBusinessObject* AItem2) const {
        return Compare(AItem1, AItem2) < 0;
    }
};

} // namespace vardell
