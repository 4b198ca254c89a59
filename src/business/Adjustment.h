#pragma once
// The explained amounts of a panel edge: the clearances that make up the tight gap between
// the glass and the opening, and the itemised entries that changed an edge length (its
// adjustments, which change the length, and its redistributions, which record what a door
// passes on to its neighbour).
//
// Every list owns its items; removing an item frees it. The source references an entry or a
// clearance reads from a design (an entry's source adjustment, a clearance's part clearance)
// are held as detached placeholder objects owned by the object that read them, until the
// design's reader resolves them; each placeholder is released exactly once.

#include "core/DBObjects.h"
#include "core/ZRValue.h"

#include <memory>
#include <optional>
#include <string>

namespace vardell {

class TEdge;
class TEdgeLength;
class TPart;
class TEdgeClearance;

// Base of the four kinds of amount.
class TAdjustment : public TIndexedDBObject {
public:
    explicit TAdjustment(TIndexedDBObject* AParent = nullptr);
    TAdjustment(const TAdjustment&) = delete;
    TAdjustment& operator=(const TAdjustment&) = delete;
    ~TAdjustment() override = default;

    std::string ClassName() const override { return "TAdjustment"; }

    TIndexedDBObject* Parent() const noexcept { return FParent; }
    void SetParent(TIndexedDBObject* AValue) noexcept { FParent = AValue; }

    // The amount that counts: the own amount here; the subclasses may answer another
    // object's amount.
    virtual const TZRValue& GetAmount() const { return FAmount; }
    const TZRValue& Amount() const { return GetAmount(); }
    // The amount this object holds itself (the one that is written and read).
    TZRValue& OwnAmount() noexcept { return FAmount; }
    const TZRValue& OwnAmount() const noexcept { return FAmount; }

    // "Id", "Index", child "Amount". Reading takes the amount from the element itself when
    // it carries "UnitType" (the older form), else from its child "Amount".
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TIndexedDBObject* FParent;
    TZRValue FAmount{TUnitType::utLinear};
};

// The clearance a hardware part asks for on the edge it sits on. Parent is the part.
class TPartClearance : public TAdjustment {
public:
    explicit TPartClearance(TPart* APart = nullptr);

    std::string ClassName() const override { return "TPartClearance"; }

    TPart* Part() const noexcept;
    // 1 the part's main clearance; 2 and 3 its secondary clearances.
    int Reference() const noexcept { return FReference; }
    void SetReference(int AValue) noexcept { FReference = AValue; }
    bool AlwaysApply() const noexcept { return FAlwaysApply; }
    void SetAlwaysApply(bool AValue) noexcept { FAlwaysApply = AValue; }

    // The part Index read from "PartIndex" when this clearance was read as a reference of a
    // design (no part of its own); empty otherwise.
    std::optional<int> ReferencedPartIndex() const noexcept { return FReferencedPartIndex; }

    // The adjustment form, then "PartIndex" (the part's Index, or the one read), "AlwaysApply",
    // "Reference". Reading takes the three only when "PartIndex" is present (all required
    // then); the part's own Index is never changed.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    int FReference = 1;
    bool FAlwaysApply = false;
    std::optional<int> FReferencedPartIndex;
};

// One clearance on one edge's tight gap. Parent is the edge.
class TEdgeClearance : public TAdjustment {
public:
    explicit TEdgeClearance(TEdge* AEdge = nullptr);
    ~TEdgeClearance() override;

    std::string ClassName() const override { return "TEdgeClearance"; }

    TEdge* Edge() const noexcept;
    void SetEdge(TEdge* AValue) noexcept;

    // The part clearance this one follows; nullptr for a clearance entered by hand.
    TPartClearance* PartClearance() const noexcept { return FPartClearance; }
    // Any other object than the placeholder frees the placeholder (read what you need of it
    // first).
    void SetPartClearance(TPartClearance* AValue) noexcept;
    // The placeholder part clearance read from a design, owned here until the design's
    // reader replaces it (nullptr when there is none).
    TPartClearance* PlaceholderPartClearance() const noexcept { return FPlaceholder.get(); }

    bool IsApplied() const noexcept { return FIsApplied; }
    void SetIsApplied(bool AValue) noexcept { FIsApplied = AValue; }
    const std::string& ReasonCode() const noexcept { return FReasonCode; }
    void SetReasonCode(const std::string& AValue) { FReasonCode = AValue; }

    // The part clearance's amount when linked, else the own amount.
    const TZRValue& GetAmount() const override;

    // The panel and edge Index read from "PanelIndex" and "EdgeIndex" when this clearance was
    // read as the source of an edge adjustment; empty otherwise.
    std::optional<int> ReferencedPanelIndex() const noexcept { return FReferencedPanelIndex; }
    std::optional<int> ReferencedEdgeIndex() const noexcept { return FReferencedEdgeIndex; }
    // Reads the clearance as the source of an edge adjustment: as FromXml, and the two
    // indexes are required and kept.
    void FromXmlAsReference(TXmlNode ANode);

    // The adjustment form, "IsApplied", "ReasonCode", "EdgeIndex", "PanelIndex" (of the edge,
    // or the indexes read as a reference), then child "PartClearance" when linked. Reading:
    // "IsApplied" and "ReasonCode" are required; a child "PartClearance" becomes a
    // placeholder part clearance. The edge's and panel's own Index are never changed.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TPartClearance* FPartClearance = nullptr;
    std::unique_ptr<TPartClearance> FPlaceholder;
    bool FIsApplied = true;
    std::string FReasonCode;
    std::optional<int> FReferencedPanelIndex;
    std::optional<int> FReferencedEdgeIndex;
};

// The clearances of one tight gap: owning and numbering, with the selection rule run after
// every Add and Remove.
class TEdgeClearanceList : public TIndexedDBObjectList<TEdgeClearance> {
public:
    // HardwareOverride is taken once from the clearance defaults of the design the edge's
    // panel belongs to; false for an edge outside a design.
    explicit TEdgeClearanceList(TEdge* AParent);

    TEdge* Parent() const noexcept { return FParent; }
    bool HardwareOverride() const noexcept { return FHardwareOverride; }
    void SetHardwareOverride(bool AValue) noexcept { FHardwareOverride = AValue; }

    // Sets the clearance's edge, numbers it and re-selects. Answers the clearance.
    TEdgeClearance* Add(std::unique_ptr<TEdgeClearance> AItem) override;
    // A new clearance linked to the part clearance, with the reason "Hardware Clearance: %s
    // (%s)" (or "Hardware Clearance Adj.: %s (%s)" when it is not the part's main
    // clearance). Answers the new clearance.
    TEdgeClearance* Add(TPartClearance* ASource);
    // Removes and frees the clearance, then re-selects. Answers its former position or -1.
    int Remove(const TEdgeClearance* AItem);
    TEdgeClearance* ItemBy(int AIndex) const { return ItemByIndex(AIndex); }

    // Decides which clearances are applied (walking from the last to the first).
    void SelectAppliedClearances();

    // One "Clearance" child per item. Reading: each child element is read into a new
    // clearance that is then added (so IsApplied is recomputed).
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TEdge* FParent;
    bool FHardwareOverride = false;
};

// One itemised entry of an edge length. Parent is the edge whose length holds it.
class TEdgeAdjustment : public TAdjustment {
public:
    TEdgeAdjustment();
    ~TEdgeAdjustment() override;

    std::string ClassName() const override { return "TEdgeAdjustment"; }

    TEdge* Edge() const noexcept;
    void SetEdge(TEdge* AValue) noexcept;

    // The entry's source (a clearance, or another edge's adjustment); not owned, nullptr
    // when the entry is not derived. After reading a design it may be a placeholder, see
    // PlaceholderSource.
    TAdjustment* Adjustment() const noexcept { return FAdjustment; }
    // Any other object than the placeholder frees the placeholder (read what you need of it
    // first).
    void SetAdjustment(TAdjustment* AValue) noexcept;
    // The placeholder source read from a design, owned here until the design's reader
    // replaces it (nullptr when there is none).
    TAdjustment* PlaceholderSource() const noexcept { return FPlaceholder.get(); }

    bool IsRedistributed() const noexcept { return FIsRedistributed; }
    void SetIsRedistributed(bool AValue) noexcept { FIsRedistributed = AValue; }
    const std::string& ReasonCode() const noexcept { return FReasonCode; }
    void SetReasonCode(const std::string& AValue) { FReasonCode = AValue; }

    // The source clearance's amount when the source is a clearance, else the own amount.
    const TZRValue& GetAmount() const override;

    // The adjustment form, "IsRedistributed", "ReasonCode", then the source as child
    // "EdgeAdjustment" or "EdgeClearance". Both attributes are required on reading; nested
    // "EdgeAdjustment" children deeper than MaxNestedSources fail the read (EConvertError),
    // and a chain of sources deeper than that is refused on writing (EkwDeveloperException).
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

    static constexpr int MaxNestedSources = 64;

private:
    void ReadXml(TXmlNode ANode, int ADepth);
    void WriteXml(TXmlNode ANode, int ADepth) const;

    TAdjustment* FAdjustment = nullptr;
    std::unique_ptr<TAdjustment> FPlaceholder;
    bool FIsRedistributed = false;
    std::string FReasonCode;
};

// One list of an edge length: its adjustments (AAffectsLength true: each entry added
// changes the length) or its redistributions (false: a record only).
class TEdgeAdjustmentList : public TIndexedDBObjectList<TEdgeAdjustment> {
public:
    TEdgeAdjustmentList(TEdgeLength* AParent, bool AAffectsLength);

    TEdgeLength* Parent() const noexcept { return FParent; }
    bool AffectsLength() const noexcept { return FAffectsLength; }
    bool SettingXml() const noexcept { return FSettingXml; }

    // Takes ownership, numbers it, makes the length's edge its parent and, for an affecting
    // list not reading XML, adds its amount to the length. Answers the entry.
    TEdgeAdjustment* Add(std::unique_ptr<TEdgeAdjustment> AItem) override;
    // A new entry whose source is the clearance, with the reason "Adjustment of: " and the
    // clearance's reason, added as above. Answers the entry.
    TEdgeAdjustment* Add(TEdgeClearance* AItem);
    // A source that is an edge adjustment is no longer redistributed; the length (when there
    // is one) drops by the entry's amount; the entry is freed. Answers its former position
    // or -1 when it is not listed.
    int Remove(const TEdgeAdjustment* AItem);

    // The sum of the entries' amounts (both systems), in the list's own holder.
    const TZRValue& Total() const;

    // One "Adjustment" child per entry. Reading never changes the length; children with
    // another name are skipped.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TEdgeLength* FParent;
    bool FAffectsLength;
    mutable TZRValue FTotal{TUnitType::utLinear};
    bool FSettingXml = false;
};

// The gap at one edge.
class TTightGap : public TkwBusinessObject {
public:
    explicit TTightGap(TEdge* AParent);
    TTightGap(const TTightGap&) = delete;
    TTightGap& operator=(const TTightGap&) = delete;

    std::string ClassName() const override { return "TTightGap"; }

    TEdge* Parent() const noexcept { return FParent; }
    bool OverrideGap() const noexcept { return FOverrideGap; }
    void SetOverrideGap(bool AValue) noexcept { FOverrideGap = AValue; }
    TEdgeClearanceList& Clearances() noexcept { return FClearances; }
    const TEdgeClearanceList& Clearances() const noexcept { return FClearances; }

    // The stored amount when overridden, else the sum of the applied clearances (stored and
    // answered).
    const TZRValue& Amount() const;
    // The stored amount, for an overriding entry.
    TZRValue& StoredAmount() noexcept { return FAmount; }

    // "OverrideGap" (required), child "Amount", child "Clearances".
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    TEdge* FParent;
    bool FOverrideGap = false;
    TEdgeClearanceList FClearances;
    mutable TZRValue FAmount{TUnitType::utLinear};
};

} // namespace vardell
