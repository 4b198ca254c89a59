#pragma once
// The site measures of a design: one measure per measured panel edge and kind, with a length
// and an outage that are locked when the user entered them and derived otherwise. A composite
// measure holds one physical run across several edges (the base under a row of panels, the
// head across their tops) and shares what is left of its whole, after its locked children,
// among its unlocked children.
//
// The shower's list owns every measure, simple and composite; a composite only refers to its
// children, which are items of the same list. A simple measure's Parent is set exactly while
// it is one of that composite's children.

#include "business/Outage.h"
#include "business/TightMeasureIntf.h"
#include "core/DBObjects.h"
#include "core/Types.h"
#include "core/ZRValue.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vardell {

class TTightMeasure;
class TCompositeTightMeasure;

// Only the measures of these kinds derive lengths and outages from each other.
bool IsSharingTightMeasureKind(TTightMeasureKind AKind) noexcept;

class TTightMeasureBase : public TIndexedDBObject {
public:
    explicit TTightMeasureBase(TTightMeasureKind AKind = TTightMeasureKind::tmkNone);
    TTightMeasureBase(const TTightMeasureBase&) = delete;
    TTightMeasureBase& operator=(const TTightMeasureBase&) = delete;
    ~TTightMeasureBase() override = default;

    std::string ClassName() const override { return "TTightMeasureBase"; }

    TTightMeasureKind Kind() const noexcept { return FKind; }
    void SetKind(TTightMeasureKind AValue) noexcept { FKind = AValue; }
    bool Enabled() const noexcept { return FEnabled; }
    void SetEnabled(bool AValue) noexcept { FEnabled = AValue; }

    // The measure's length, derived or stored; a caller changes a stored length by assigning
    // into the object returned.
    TZRValue& Length() { return GetLength(); }
    TZRValue& CalculatedLength() { return GetCalculatedLength(); }
    TOutage& Outage() { return GetOutage(); }
    bool LengthLocked() const { return GetLengthLocked(); }
    bool OutageLocked() const { return GetOutageLocked(); }
    void SetOutageLocked(bool AValue) noexcept { FOutageLocked = AValue; }

    // The stored values, whatever the getters derive.
    TZRValue& StoredLength() noexcept { return FLength; }
    const TZRValue& StoredLength() const noexcept { return FLength; }
    const TOutage& StoredOutage() const noexcept { return FOutage; }
    bool StoredLengthLocked() const noexcept { return FLengthLocked; }
    bool StoredOutageLocked() const noexcept { return FOutageLocked; }

    // The base measure derives nothing: no outage is calculated and both lengths are the
    // stored objects. (The owning list needs a base it can make, so these are not pure.)
    virtual void CalculateOutage();
    virtual TZRValue& GetCalculatedLength();
    virtual TZRValue& GetLength();
    virtual bool GetLengthLocked() const;
    virtual TOutage& GetOutage();
    virtual bool GetOutageLocked() const;
    virtual void SetLengthLocked(bool AValue);
    // Sets the length from text typed in the current measuring system; EkwException when the
    // value does not fit the composite involved. The base raises EkwDeveloperException.
    virtual void AssignLength(const std::string& ALength);

    // std::bad_cast when the measure is of the other class.
    TTightMeasure& AsTightMeasure();
    TCompositeTightMeasure& AsCompositeTightMeasure();
    bool IsComposite() const;
    // Whether the installation report's enclosure picture shows this measure's outage, and the
    // text it shows (empty when none).
    bool ShowOnEnclosureView();
    std::string EnclosureViewDisplayValue();
    bool IsStandaloneKind() const noexcept { return !IsSharingTightMeasureKind(FKind); }

    // After "Id" and "Index": "Kind", "Enabled", the element "Length", "LengthLocked", the
    // element "Outage" and "OutageLocked", the stored values and flags. Reading raises
    // EConvertError for a missing attribute or a kind outside the enumeration.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

protected:
    TTightMeasureKind FKind;
    bool FEnabled = true;
    TZRValue FLength{TUnitType::utLinear};
    bool FLengthLocked = false;
    TZRValue FCalculatedLength{TUnitType::utLinear};
    TOutage FOutage;
    bool FOutageLocked = false;
};

// The children of one composite: a list of references that keeps each child's Parent in step.
class TTightMeasureList {
public:
    explicit TTightMeasureList(TCompositeTightMeasure* AParent);
    TTightMeasureList(const TTightMeasureList&) = delete;
    TTightMeasureList& operator=(const TTightMeasureList&) = delete;
    // Releases the children (their Parent becomes nil).
    ~TTightMeasureList();

    TCompositeTightMeasure* Parent() const noexcept { return FParent; }
    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    bool Empty() const noexcept { return FItems.empty(); }
    // std::out_of_range outside the list.
    TTightMeasure* GetItem(int APos) const { return FItems.at(static_cast<size_t>(APos)); }
    TTightMeasure* operator[](int APos) const { return GetItem(APos); }
    int IndexOf(const TTightMeasure* AMeasure) const;
    auto begin() const noexcept { return FItems.begin(); }
    auto end() const noexcept { return FItems.end(); }

    // Makes the list's composite the child's Parent; a child of another composite leaves that
    // one first, and a child already listed stays where it is. nullptr raises
    // EkwDeveloperException.
    void Add(TTightMeasure* AMeasure);
    // At the list position APos (0..Count()); std::out_of_range for any other.
    void Insert(int APos, TTightMeasure* AMeasure);
    // Clears the child's Parent and drops it; its former position, or -1 when not listed.
    int Remove(TTightMeasure* AMeasure);
    void Clear();

private:
    void Prepare(TTightMeasure* AMeasure);

    TCompositeTightMeasure* FParent;
    std::vector<TTightMeasure*> FItems;
};

class TTightMeasure : public TTightMeasureBase {
public:
    explicit TTightMeasure(TTightMeasureKind AKind = TTightMeasureKind::tmkLeft);
    // Leaves its composite.
    ~TTightMeasure() override;

    std::string ClassName() const override { return "TTightMeasure"; }

    TCompositeTightMeasure* Parent() const noexcept { return FParent; }
    ITightMeasureEdge* Edge() const noexcept { return FEdge; }
    void SetEdge(ITightMeasureEdge* AValue) noexcept;

    void CalculateOutage() override;
    TZRValue& GetCalculatedLength() override;
    TZRValue& GetLength() override;
    TOutage& GetOutage() override;
    // Unlocking a child of a composite whose whole follows its locked children (stored 0 or
    // their sum) first stores that sum as the whole; a whole the user typed is kept.
    void SetLengthLocked(bool AValue) override;
    void AssignLength(const std::string& ALength) override;
    // Stores the lock first, then assigns; the lock is put back when the assignment raises.
    void AssignLength(const std::string& ALength, bool ALengthLocked);

    bool IsPartOfComposite() const noexcept { return FParent != nullptr; }
    // No child after this one in its composite is length-unlocked (outage-unlocked).
    bool IsLastLengthUnlocked() const;
    bool IsLastOutageUnlocked() const;
    // The first child, or one whose outage type differs from the child before it.
    bool IsFirstOutageTypeInSequence();

    // Also "ParentIndex" (with a composite), "PanelIndex" and "EdgeIndex".
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    friend class TTightMeasureList;
    friend class TShowerTightMeasureList;

    TCompositeTightMeasure* FParent = nullptr;
    ITightMeasureEdge* FEdge = nullptr;
    // The panel and edge indexes read from XML until the edge is linked.
    std::optional<std::pair<int, int>> FEdgePlaceholder;
};

class TCompositeTightMeasure : public TTightMeasureBase {
public:
    explicit TCompositeTightMeasure(TTightMeasureKind AKind = TTightMeasureKind::tmkBase);

    std::string ClassName() const override { return "TCompositeTightMeasure"; }

    TTightMeasureList& Measures() noexcept { return FMeasures; }
    const TTightMeasureList& Measures() const noexcept { return FMeasures; }

    void CalculateOutage() override;
    // The sum of the lengths of the length-locked children.
    TZRValue& GetCalculatedLength() override;
    TZRValue& GetLength() override;
    // Every child is length-locked or has a stored length of 0.
    bool GetLengthLocked() const override;
    TOutage& GetOutage() override;
    // Every child is outage-locked.
    bool GetOutageLocked() const override;
    void AssignLength(const std::string& ALength) override;

    TZRValue& TotalLengthLessLengthLockedChildren();
    TZRValue& TotalLengthLessOutageLockedChildren();

    int ChildLengthLockedCount() const;
    int ChildLengthUnlockedCount() const;
    int ChildOutageLockedCount() const;
    int ChildOutageUnlockedCount() const;
    bool AllChildrenLengthLocked() const;
    bool AllChildrenLengthLockedOrZero() const;
    bool AllChildrenOutageLocked() const;
    bool AllChildrenSameOutageType();

    // Also "MeasureIndex0", "MeasureIndex1"... with the children's Index values. Reading
    // keeps the indexes until the shower's list links the children.
    void FromXml(TXmlNode ANode) override;
    void ToXml(TXmlNode ANode) const override;

private:
    friend class TShowerTightMeasureList;

    TTightMeasureList FMeasures{this};
    TZRValue FTotalLessLengthLocked{TUnitType::utLinear};
    TZRValue FTotalLessOutageLocked{TUnitType::utLinear};
    std::vector<int> FChildIndexes;
};

// The shower's list of all its measures, owning them and numbering new ones.
class TShowerTightMeasureList : public TIndexedDBObjectList<TTightMeasureBase> {
public:
    TShowerTightMeasureList();

    // Removes and frees the measure; a composite releases its children first and a child
    // leaves its composite. Its former position, or -1 when not in the list.
    int Remove(const TTightMeasureBase* AMeasure);
    // Moves the measure at list position AFrom to list position ATo (both 0..Count()-1);
    // std::out_of_range for any other.
    void Move(int AFrom, int ATo);

    // One "TightMeasure" element per measure, in list order.
    void ToXml(TXmlNode ANode) const override;
    // Reads the measures, then links each composite to the measures its stored indexes name.
    // An index that names no simple measure, or one another composite already holds, links
    // nothing.
    void FromXml(TXmlNode ANode) override;

    // Links every measure read from XML to the design's edge with its stored panel and edge
    // indexes; a measure whose edge the design does not have keeps no edge and leaves its
    // composite.
    void LinkEdges(const ITightMeasureEdgeLookup& ALookup);

protected:
    std::unique_ptr<TTightMeasureBase> CreateItem(TXmlNode AChild) override;

private:
    void LinkComposites();
};

} // namespace vardell
