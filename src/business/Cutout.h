#pragma once
// A cutout placed on one edge of one glass panel of a design, and the design's lists of
// cutouts: the references to the cutouts its parts make, the cutouts the user adds by hand,
// the plain lists queries answer, and the list of one cutout per distinct label.
//
// A cutout is measured along the glass edge it sits on; its offset runs to the middle of its
// extent along the edge from the side its offset position names.

#include "business/CutoutShape.h"
#include "core/DualMode.h"
#include "core/Types.h"
#include "core/ZRValue.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

class TShower;
class TPart;
class TEdge;
class TGlassPanel;
class TQuoteItem;
class IQuoteDefaults;

inline constexpr const char* rsCutoutNotPositioned = "Not Positioned";
inline constexpr const char* rsCutoutOn = "on";
inline constexpr const char* rsCutoutEdge = "Edge";
inline constexpr const char* rsCutoutUnknownTypeOffset =
    "TOffset.mfGetStart: An offset centre was attempted to be retrieved by a cutout with an unknown type.";

// The label text of a label number: "" for 0 or less, "A" .. "Z" for 1 .. 26, then "AA",
// "AB", ... like spreadsheet columns.
std::string CutoutLabelText(int ALabelNumber);

class TCutout : public TCutoutBase {
public:
    // AParent: the part whose properties own the cutout, or the shower for a cutout added by
    // hand.
    explicit TCutout(TkwBusinessObjectBase* AParent = nullptr);
    TCutout(const TCutout&) = delete;
    TCutout& operator=(const TCutout&) = delete;
    ~TCutout() override;

    std::string ClassName() const override { return "TCutout"; }

    TkwBusinessObjectBase* Parent() const noexcept { return FParent; }
    void SetParent(TkwBusinessObjectBase* AValue) noexcept { FParent = AValue; }
    // The parent when it is a part.
    TPart* ParentPart() const noexcept;
    // The parent when it is the shower, the part's shower when it is a part, else nullptr.
    TShower* ParentShower() const noexcept;

    TEdge* Edge() const noexcept { return FEdge; }
    // Only stores the edge.
    void SetEdge(TEdge* AValue) noexcept { FEdge = AValue; }
    // The edge's panel; nullptr without an edge.
    TGlassPanel* Panel() const noexcept;

    TCutoutPosition Position() const noexcept { return FPosition; }
    // Align To Cutout raises error 111 while cutouts of the design are aligned to this one;
    // Align To Cutout to itself, or to a target whose alignment leads back here, and Align To
    // Adjacent without a main cutout of the part other than this one, raise EkwException.
    // Any position but Align To Cutout drops the target. The position is unchanged on failure.
    void SetPosition(TCutoutPosition APosition);

    // The side the offset is measured from; recomputed (and stored) for the aligned positions.
    TOffsetPosition OffsetPosition() const;
    void SetOffsetPosition(TOffsetPosition AValue) noexcept { FOffsetPosition = AValue; }

    // The offset along the edge from the offset side; recomputed for the aligned positions of a
    // positioned cutout, else the stored value.
    TZRValue& GetOffsetAmount();
    TZRValue& OffsetAmount() { return GetOffsetAmount(); }
    // The stored value as it is, without recomputing it.
    const TZRValue& StoredOffsetAmount() const noexcept { return FOffsetAmount; }
    // Both systems.
    void SetOffsetAmount(const TZRValue& AValue);
    // The current system only.
    void SetOffsetAmount(TLength AValue);
    // The offset; for the hole kinds the distance to the first hole.
    TZRValue& OffsetDisplayValue();
    // A copy of the properties' extent along the edge; 0 for ctNone.
    TZRValue& Height();

    // The cutout this one is aligned to. The link is known at both ends: a cutout that is freed
    // first drops the links to it, so none is left naming a freed cutout.
    TCutout* AlignToCutout() const noexcept { return FAlignToCutout; }
    void SetAlignToCutout(TCutout* AValue);
    // Every other cutout aligned to this one leaves it: one at Align To Cutout keeps its last
    // offset and side as a manual position. Called while this cutout and its part are whole,
    // before they go.
    void ReleaseAlignedCutouts();
    // The Index of the target as read from XML (-1 when none), used to re-link after reading.
    int AlignToCutoutIndex() const noexcept { return FAlignToCutoutIndex; }
    void SetAlignToCutoutIndex(int AValue) noexcept { FAlignToCutoutIndex = AValue; }

    int DistinctLabelOffset() const noexcept { return FDistinctLabelOffset; }
    void SetDistinctLabelOffset(int AValue) noexcept { FDistinctLabelOffset = AValue; }
    // CutoutLabelText of the label number.
    std::string DistinctLabel() const { return CutoutLabelText(FDistinctLabelOffset); }

    bool PositionLocked() const noexcept { return FPositionLocked; }
    void SetPositionLocked(bool AValue) noexcept { FPositionLocked = AValue; }

    // An edge is set, the position is not Not Positioned and the offset side is not opNone.
    bool IsPositioned() const;
    bool AlignedLeft() const;
    bool AlignedRight() const;
    bool AlignedTop() const;
    bool AlignedBottom() const;
    // Manually Positioned or Align To Centre.
    bool CanBeAlignedTo() const noexcept;
    // False when the alignment is damaged: aligned to itself, an alignment that leads back to
    // the cutout, or Align To Adjacent without a main cutout of the part other than this one.
    bool AlignmentIsSound() const;
    bool IsOffsetFromEdgeStart() const;
    bool IsHoleCounterSunkType() const noexcept;
    // Which side of an elbow outage of its edge the cutout lies on.
    TElbowLocation ElbowLocation();
    // Whether the cutout views lay the cutout out from its end point: a combo handle's cutout
    // whose pull bar and position bar are swapped on its edge.
    bool FlipVertical() const;
    // The offset less half the extent along the edge (current system).
    TLength StartAsMM();

    std::string LegendText();
    std::string Description() const;
    std::string PrintDescription() const;
    std::string AsString() const { return Description(); }
    std::string PositionString(bool AIncludePanelDescription);
    // Same kind, inset type and dimensions (hole offsets corrected).
    bool SameAsCutout(TCutout& AOtherCutout);

    // The glass-processing charges of the cutout under the panel's quote item.
    void AddToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults);

    // The part and edge the hole corrections need.
    std::optional<TCutoutOwner> OwnerPart() const override;

    TkwDualModePoint GetAbsXY() const override;
    TkwDualModePoint GetRelXY() const override;

    void AfterAssign(const TkwBusinessObjectBase& ASource) override;
    bool CanAssignFrom() const override { return true; }

    // The shape, then "OffsetAmount", "Position", "DistinctLabelOffset", "OffsetPosition",
    // "PositionLocked", "EdgeIndex" and "EdgeParentIndex", "AlignToCutoutIndex". Reading looks
    // the edge up in the parent shower's panels (a missing panel or edge raises EConvertError);
    // the target is linked after the whole design is read.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    // The target of an aligned position, following Align To Adjacent through the parts' main
    // cutouts a bounded number of steps; nullptr when none.
    TCutout* AlignmentTarget() const;
    TOffsetPosition EffectiveSide() const;
    bool HasCutoutsAlignedToMe() const;

    TkwBusinessObjectBase* FParent;
    TEdge* FEdge = nullptr;
    TCutoutPosition FPosition = TCutoutPosition::NotPositioned;
    mutable TOffsetPosition FOffsetPosition = TOffsetPosition::opNone;
    TZRValue FOffsetAmount{TUnitType::utLinear};
    TZRValue FOffsetDisplayValue{TUnitType::utLinear};
    TZRValue FHeight{TUnitType::utLinear};
    TCutout* FAlignToCutout = nullptr;
    // The cutouts whose FAlignToCutout is this one.
    std::vector<TCutout*> FAlignedToMe;
    int FAlignToCutoutIndex = -1;
    int FDistinctLabelOffset = 0;
    bool FPositionLocked = false;
};

// A plain list of cutout references (query results); the caller never frees the items.
using TCutoutList = std::vector<TCutout*>;

// The common part of the design's two cutout lists.
class TCutoutListBase {
public:
    explicit TCutoutListBase(TShower* AParent) noexcept
        : FParent(AParent) {}
    TCutoutListBase(const TCutoutListBase&) = delete;
    TCutoutListBase& operator=(const TCutoutListBase&) = delete;
    virtual ~TCutoutListBase();

    TShower* Parent() const noexcept { return FParent; }
    // Whether items that join are given the next free Index (highest Index + 1).
    bool AutoIndex() const noexcept { return FAutoIndex; }
    void SetAutoIndex(bool AValue) noexcept { FAutoIndex = AValue; }

    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    bool Empty() const noexcept { return FItems.empty(); }
    // std::out_of_range outside the list.
    TCutout* GetItem(int APosition) const { return FItems.at(static_cast<size_t>(APosition)); }
    TCutout* operator[](int APosition) const { return GetItem(APosition); }
    auto begin() const noexcept { return FItems.begin(); }
    auto end() const noexcept { return FItems.end(); }
    const std::vector<TCutout*>& Items() const noexcept { return FItems; }
    int IndexOf(const TCutout* ACutout) const noexcept;
    // The first cutout with the Index, or nullptr.
    TCutout* ItemByIndex(int AIndex) const noexcept;

    // The largest label number of the items; 0 for an empty list.
    int LastDistinctLabelOffset() const noexcept;
    // Numbers the labels from AStartingFrom (0 is taken as 1): plain holes keep theirs; every
    // other cutout takes the number of the first equal cutout before it, or the next number.
    void ReindexDistinctLabels(int AStartingFrom);

    // Releases every other cutout aligned to the cutout (ReleaseAlignedCutouts), then removes
    // it (freeing it when the list owns it); its former position, or -1 (nothing released).
    int Remove(TCutout* ACutout);
    // Drops every item (freeing them when the list owns them).
    void Clear() noexcept;

protected:
    // Numbers the cutout, appends it; nullptr raises EkwDeveloperException.
    int AddReference(TCutout* ACutout);
    int AddOwned(std::unique_ptr<TCutout> ACutout);

private:
    TShower* FParent;
    bool FAutoIndex = true;
    std::vector<TCutout*> FItems;
    // The items of an owning list, in no particular order.
    std::vector<std::unique_ptr<TCutout>> FOwned;
};

// The design's references to the cutouts of all its parts; it never owns them.
class TShowerCutoutList : public TCutoutListBase {
public:
    using TCutoutListBase::TCutoutListBase;
    // Appends the reference (numbering it unless numbering is off) and answers its position.
    int Add(TCutout* ACutout) { return AddReference(ACutout); }
};

// The cutouts the user added by hand: owned, numbered, and stored in the design as the
// element "Cutouts" with one "Cutout" child per cutout.
class TManualCutoutList : public TCutoutListBase {
public:
    using TCutoutListBase::TCutoutListBase;

    TCutout* GetItemByIndex(int AIndex) const noexcept { return ItemByIndex(AIndex); }
    // Takes ownership, gives the cutout the next free Index and the shower as its parent.
    TCutout* Add(std::unique_ptr<TCutout> AItem);
    // Removes as Remove does the first cutout with the Index; its former position, or -1.
    int RemoveByIndex(int AIndex);
    // The charges of every cutout in list order.
    void AddToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults);

    // Reading empties the list, then makes one cutout with the shower as parent per child
    // element, whatever its name, and lets it read itself (keeping the stored Index).
    void FromXml(TXmlNode ANode);
    void ToXml(TXmlNode ANode) const;
};

// One cutout per distinct label.
class TDistinctCutoutList : public TCutoutList {
public:
    // -1 (and nothing added) when a cutout with the same label number is already held;
    // otherwise appends and answers the position.
    int Add(TCutout* ACutout);
    // The cutouts in the order of their label numbers.
    void SortByLabel();
};

} // namespace vardell
