/*
 * Derives the lengths and outages of site measures that share one run. Values flow both ways:
 * locked children add up to the composite, and unlocked children divide what the composite has
 * left. For the sharing kinds the getters may recalculate on a read and return a reference to a
 * field that a later read overwrites. The child list keeps the parent pointers in step, while the
 * shower's list owns the objects. After XML is read, composites are linked from stored indexes
 * first, and edges follow through LinkEdges.
 */
#include "business/TightMeasure.h"

#include "core/XmlValues.h"

#include "core/Raise.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace vardell {

namespace {

const char* const rsSumOfPartsGreaterThanWhole = "The sum of the parts cannot be greater than the whole.";
const char* const rsAllLengthsLocked = "This change cannot be applied. All lengths involved are locked.";
const char* const rsWholeLessThanSumOfParts = "The whole cannot be less than the sum of the parts.";

const char* const rsMeasureIndex = "MeasureIndex";

} // namespace

bool IsSharingTightMeasureKind(TTightMeasureKind AKind) noexcept {
    return AKind == TTightMeasureKind::tmkBase || AKind == TTightMeasureKind::tmkNotchLeftHorz ||
           AKind == TTightMeasureKind::tmkNotchRightHorz;
}

// ---------------------------------------------------------------------------------------------
// TTightMeasureBase

TTightMeasureBase::TTightMeasureBase(TTightMeasureKind AKind)
    : FKind(AKind) {}

void TTightMeasureBase::CalculateOutage() {}

TZRValue& TTightMeasureBase::GetCalculatedLength() {
    return FCalculatedLength;
}

TZRValue& TTightMeasureBase::GetLength() {
    return FLength;
}

void TTightMeasureBase::AssignLength(const std::string& /*ALength*/) {
    RaiseDeveloperError("Abstract Error: TTightMeasureBase.AssignLength");
}

bool TTightMeasureBase::GetLengthLocked() const {
    return FLengthLocked;
}

TOutage& TTightMeasureBase::GetOutage() {
    return FOutage;
}

bool TTightMeasureBase::GetOutageLocked() const {
    return FOutageLocked;
}

void TTightMeasureBase::SetLengthLocked(bool AValue) {
    FLengthLocked = AValue;
}

TTightMeasure& TTightMeasureBase::AsTightMeasure() {
    return dynamic_cast<TTightMeasure&>(*this);
}

TCompositeTightMeasure& TTightMeasureBase::AsCompositeTightMeasure() {
    return dynamic_cast<TCompositeTightMeasure&>(*this);
}

bool TTightMeasureBase::IsComposite() const {
    return dynamic_cast<const TCompositeTightMeasure*>(this) != nullptr;
}

// For a sharing kind, either the composite shows one outage for all its children or the children
// show it per run of equal types. With types A, A, B the composite is hidden, the first and third
// child show, and the second does not.
bool TTightMeasureBase::ShowOnEnclosureView() {
    switch (FKind) {
    case TTightMeasureKind::tmkNone:
    case TTightMeasureKind::tmkHead:
    case TTightMeasureKind::tmkRakeLeftVert:
    case TTightMeasureKind::tmkRakeLeftHorz:
    case TTightMeasureKind::tmkRakeRightVert:
    case TTightMeasureKind::tmkRakeRightHorz:
    case TTightMeasureKind::tmkTransom:
    case TTightMeasureKind::tmkDoor:
    case TTightMeasureKind::tmkRadiusLeftVert:
    case TTightMeasureKind::tmkRadiusLeftHorz:
    case TTightMeasureKind::tmkRadiusRightVert:
    case TTightMeasureKind::tmkRadiusRightHorz:
        return false;
    default:
        break;
    }
    // The switch's default lets through numbers that name no enumerator; they are rejected here.
    if (!IsValidValue(FKind)) {
        return false;
    }
    if (IsStandaloneKind()) {
        return true;
    }
    if (IsComposite()) {
        return AsCompositeTightMeasure().AllChildrenSameOutageType();
    }
    TTightMeasure& measure = AsTightMeasure();
    if (measure.Parent() == nullptr) {
        return true;
    }
    if (measure.Parent()->ShowOnEnclosureView()) {
        return false;
    }
    return measure.IsFirstOutageTypeInSequence();
}

std::string TTightMeasureBase::EnclosureViewDisplayValue() {
    if (!ShowOnEnclosureView() || Outage().OutageType() == TOutageType::otNone) {
        return {};
    }
    TZRValue amount(TUnitType::utLinear);
    amount.Assign(Outage().Amount());
    if (!IsComposite() && AsTightMeasure().Parent() != nullptr) {
        const TTightMeasureList& siblings = AsTightMeasure().Parent()->Measures();
        const int position = siblings.IndexOf(&AsTightMeasure());
        // A shown child adds up the rest of its run. With amounts 2, 3, 4 and types A, A, B the
        // first child adds 3, stops at B and shows 5. Comparing neighbours is enough, since each
        // earlier one in the run already matched.
        for (int i = position + 1; i < siblings.Count(); ++i) {
            TOutage& outage = siblings[i]->Outage();
            if (outage.OutageType() != siblings[i - 1]->Outage().OutageType()) {
                break;
            }
            amount.Add(outage.Amount());
        }
    }
    return amount.AsString(false, true);
}

void TTightMeasureBase::ToXml(TXmlNode ANode) const {
    TIndexedDBObject::ToXml(ANode);
    ANode.SetAttribute("Kind", static_cast<int>(Ord(FKind)));
    ANode.SetAttribute("Enabled", FEnabled);
    FLength.ToXml(ANode.AddChild("Length"));
    ANode.SetAttribute("LengthLocked", FLengthLocked);
    FOutage.ToXml(ANode.AddChild("Outage"));
    ANode.SetAttribute("OutageLocked", FOutageLocked);
}

void TTightMeasureBase::FromXml(TXmlNode ANode) {
    TIndexedDBObject::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FKind = ReadXmlOrdinal<TTightMeasureKind>(ANode, "Kind");
    FEnabled = ANode.AttributeAsBoolean("Enabled");
    FLength.FromXml(ANode.ChildNamed("Length"));
    FLengthLocked = ANode.AttributeAsBoolean("LengthLocked");
    FOutage.FromXml(ANode.ChildNamed("Outage"));
    FOutageLocked = ANode.AttributeAsBoolean("OutageLocked");
}

// ---------------------------------------------------------------------------------------------
// TTightMeasureList

TTightMeasureList::TTightMeasureList(TCompositeTightMeasure* AParent)
    : FParent(AParent) {}

TTightMeasureList::~TTightMeasureList() {
    Clear();
    FParent = nullptr;
}

int TTightMeasureList::IndexOf(const TTightMeasure* AMeasure) const {
    const auto where = std::find(FItems.begin(), FItems.end(), AMeasure);
    return where == FItems.end() ? -1 : static_cast<int>(where - FItems.begin());
}

void TTightMeasureList::Prepare(TTightMeasure* AMeasure) {
    if (AMeasure == nullptr) {
        RaiseDeveloperError("A tight measure must not be nil");
    }
    // Leaving the old composite comes first, because its Remove sets FParent to nil and would
    // otherwise wipe the new parent. The caller still has to put the measure into FItems.
    if (AMeasure->FParent != nullptr) {
        AMeasure->FParent->Measures().Remove(AMeasure);
    }
    AMeasure->FParent = FParent;
}

void TTightMeasureList::Add(TTightMeasure* AMeasure) {
    if (AMeasure != nullptr && AMeasure->FParent == FParent && IndexOf(AMeasure) >= 0) {
        return;
    }
    Prepare(AMeasure);
    FItems.push_back(AMeasure);
}

void TTightMeasureList::Insert(int APos, TTightMeasure* AMeasure) {
    // Checked before Prepare, so a bad position leaves the measure with its previous composite.
    // Count() itself is allowed and appends.
    if (APos < 0 || APos > Count()) {
        throw std::out_of_range("Tight measure list position " + std::to_string(APos) + " is outside 0.." +
                                std::to_string(Count()));
    }
    if (AMeasure != nullptr && AMeasure->FParent == FParent && IndexOf(AMeasure) >= 0) {
        return;
    }
    Prepare(AMeasure);
    FItems.insert(FItems.begin() + APos, AMeasure);
}

int TTightMeasureList::Remove(TTightMeasure* AMeasure) {
    const int position = IndexOf(AMeasure);
    if (position < 0) {
        return -1;
    }
    AMeasure->FParent = nullptr;
    FItems.erase(FItems.begin() + position);
    return position;
}

void TTightMeasureList::Clear() {
    for (TTightMeasure* measure : FItems) {
        measure->FParent = nullptr;
    }
    FItems.clear();
}

// ---------------------------------------------------------------------------------------------
// TTightMeasure

TTightMeasure::TTightMeasure(TTightMeasureKind AKind)
    : TTightMeasureBase(AKind) {}

// The composite holds a plain pointer, which would dangle if a destroyed child stayed listed. When
// the composite goes first, its list has already set FParent to nil and nothing is called here.
TTightMeasure::~TTightMeasure() {
    if (FParent != nullptr) {
        FParent->Measures().Remove(this);
    }
}

void TTightMeasure::SetEdge(ITightMeasureEdge* AValue) noexcept {
    FEdge = AValue;
    FEdgePlaceholder.reset();
}

// The length is derived only for an unlocked child of a sharing kind in a composite. The result is
// then FCalculatedLength, which each read rebuilds; a value assigned into it does not reach
// FLength.
TZRValue& TTightMeasure::GetLength() {
    if (IsSharingTightMeasureKind(FKind) && FParent != nullptr && !LengthLocked()) {
        return GetCalculatedLength();
    }
    return FLength;
}

// Gives an equal share of what the locked children leave. With a whole of 100, one child locked at
// 40 and two unlocked, the total is 60 and a share 30. The last unlocked child takes the total
// less the other shares, 60 - 30 * 1, so a rounding difference ends up there. Without a composite
// or an unlocked child the result is the cleared value.
TZRValue& TTightMeasure::GetCalculatedLength() {
    FCalculatedLength.Clear();
    if (FParent == nullptr) {
        return FCalculatedLength;
    }
    const int unlocked = FParent->ChildLengthUnlockedCount();
    if (unlocked == 0) {
        return FCalculatedLength;
    }
    const TZRValue total(FParent->TotalLengthLessLengthLockedChildren());
    TZRValue share(total);
    share.Divide(unlocked);
    if (IsLastLengthUnlocked()) {
        share.Multiply(unlocked - 1);
        FCalculatedLength.Assign(total);
        FCalculatedLength.Subtract(share);
    } else {
        FCalculatedLength.Assign(share);
    }
    return FCalculatedLength;
}

TOutage& TTightMeasure::GetOutage() {
    if (IsSharingTightMeasureKind(FKind) && FParent != nullptr && !OutageLocked()) {
        CalculateOutage();
    }
    return FOutage;
}

// Spreads the composite's outage over the outage-unlocked children in proportion to their lengths.
// With an outage of 6 and unlocked lengths 20 and 40, the first gets 6 * 20 / 60 = 2 and the last
// takes the rest, 6 - 2 = 4.
void TTightMeasure::CalculateOutage() {
    if (FParent == nullptr) {
        return;
    }
    FOutage.Assign(FParent->Outage());
    if (IsLastOutageUnlocked()) {
        for (TTightMeasure* sibling : FParent->Measures()) {
            if (sibling == this) {
                break;
            }
            // Locked siblings are passed over, as their outage is no part of what is shared. An
            // earlier unlocked sibling takes the proportional path below when this child is
            // unlocked too, so the calls do not loop.
            if (!sibling->OutageLocked()) {
                FOutage.Amount().Subtract(sibling->Outage().Amount());
            }
        }
        return;
    }
    const double whole = FParent->TotalLengthLessOutageLockedChildren().Value();
    if (whole == 0) {
        // Nothing to share the outage along: the share is 0 rather than 0/0.
        FOutage.Amount().Clear();
        return;
    }
    FOutage.Amount().Multiply(Length().Value() / whole);
}

// Example: two children locked at 40 and 60 under a stored whole of 0. Unlocking the second stores
// 100 first, so its derived length is still 100 - 40 = 60.
void TTightMeasure::SetLengthLocked(bool AValue) {
    if (FLengthLocked && !AValue && FParent != nullptr) {
        // A whole that follows the locked children is frozen at what they give while this
        // child still counts as locked; a whole the user typed stays as typed.
        const TZRValue locked(FParent->CalculatedLength());
        TZRValue& whole = FParent->StoredLength();
        if (whole.Equal(0) || whole.Equal(locked)) {
            whole.Assign(locked);
        }
    }
    FLengthLocked = AValue;
}

void TTightMeasure::AssignLength(const std::string& ALength) {
    // With every child locked the whole is their sum and grows with the typed length, so no limit
    // applies; a stored whole of 0 sets none either.
    if (FParent != nullptr && !FParent->AllChildrenLengthLocked() && FParent->StoredLength().GreaterThan(0)) {
        TZRValue typed(TUnitType::utLinear);
        typed.Assign(ALength);
        if (typed.GreaterThan(FParent->Length())) {
            RaiseException(rsSumOfPartsGreaterThanWhole);
        }
    }
    Length().Assign(ALength);
}

void TTightMeasure::AssignLength(const std::string& ALength, bool ALengthLocked) {
    const bool previous = FLengthLocked;
    // The lock comes first because Length() picks its target by it: a locked child hands out
    // FLength, so the text is stored. The check against the whole also counts this child by its
    // new lock.
    FLengthLocked = ALengthLocked;
    try {
        AssignLength(ALength);
    } catch (...) {
        FLengthLocked = previous;
        throw;
    }
}

bool TTightMeasure::IsLastLengthUnlocked() const {
    if (FParent == nullptr) {
        return true;
    }
    const TTightMeasureList& siblings = FParent->Measures();
    // Only the siblings after this one are looked at; its own lock is not tested.
    for (int i = siblings.IndexOf(this) + 1; i < siblings.Count(); ++i) {
        if (!siblings[i]->LengthLocked()) {
            return false;
        }
    }
    return true;
}

bool TTightMeasure::IsLastOutageUnlocked() const {
    if (FParent == nullptr) {
        return true;
    }
    const TTightMeasureList& siblings = FParent->Measures();
    for (int i = siblings.IndexOf(this) + 1; i < siblings.Count(); ++i) {
        if (!siblings[i]->OutageLocked()) {
            return false;
        }
    }
    return true;
}

bool TTightMeasure::IsFirstOutageTypeInSequence() {
    if (FParent == nullptr) {
        return true;
    }
    const TTightMeasureList& siblings = FParent->Measures();
    const int position = siblings.IndexOf(this);
    if (position <= 0) {
        return true;
    }
    return Outage().OutageType() != siblings[position - 1]->Outage().OutageType();
}

void TTightMeasure::ToXml(TXmlNode ANode) const {
    TTightMeasureBase::ToXml(ANode);
    if (FParent != nullptr) {
        ANode.SetAttribute("ParentIndex", FParent->Index());
    }
    if (FEdge != nullptr) {
        ANode.SetAttribute("PanelIndex", FEdge->PanelIndex());
        ANode.SetAttribute("EdgeIndex", FEdge->EdgeIndex());
    } else if (FEdgePlaceholder) {
        // Indexes not yet linked to an edge are written back as they were read, so saving before
        // LinkEdges keeps them.
        ANode.SetAttribute("PanelIndex", FEdgePlaceholder->first);
        ANode.SetAttribute("EdgeIndex", FEdgePlaceholder->second);
    }
}

void TTightMeasure::FromXml(TXmlNode ANode) {
    TTightMeasureBase::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    // The composite's own list of children decides the parent once the whole list is read.
    FEdge = nullptr;
    FEdgePlaceholder.reset();
    if (ANode.HasAttribute("PanelIndex") || ANode.HasAttribute("EdgeIndex")) {
        FEdgePlaceholder.emplace(ANode.AttributeAsInteger("PanelIndex"),
                                 ANode.AttributeAsInteger("EdgeIndex"));
    }
}

// ---------------------------------------------------------------------------------------------
// TCompositeTightMeasure

TCompositeTightMeasure::TCompositeTightMeasure(TTightMeasureKind AKind)
    : TTightMeasureBase(AKind) {
    // These are only the stored flags, which ToXml writes; the getters of this class work out the
    // locks from the children.
    FLengthLocked = true;
    FOutageLocked = true;
}

TZRValue& TCompositeTightMeasure::GetCalculatedLength() {
    FCalculatedLength.Clear();
    for (TTightMeasure* child : FMeasures) {
        // A locked child returns its stored length, so the sum does not call back into this
        // composite.
        if (child->LengthLocked()) {
            FCalculatedLength.Add(child->Length());
        }
    }
    return FCalculatedLength;
}

// For a sharing kind a read may change the stored whole: one equal to the locked sum is cleared,
// and the whole then follows the children. With children locked at 40 and 60 and a stored 100, the
// 100 is cleared and the sum 100 returned; changing the 40 to 50 later gives 110.
TZRValue& TCompositeTightMeasure::GetLength() {
    if (!IsSharingTightMeasureKind(FKind)) {
        return FLength;
    }
    if (FLength.Equal(GetCalculatedLength())) {
        FLength.Clear();
    }
    if (AllChildrenLengthLocked() || (AllChildrenLengthLockedOrZero() && FLength.Equal(0))) {
        return GetCalculatedLength();
    }
    return FLength;
}

bool TCompositeTightMeasure::GetLengthLocked() const {
    return AllChildrenLengthLockedOrZero();
}

bool TCompositeTightMeasure::GetOutageLocked() const {
    return AllChildrenOutageLocked();
}

TOutage& TCompositeTightMeasure::GetOutage() {
    // The sum is taken only when every child is locked. While one is unlocked, the stored outage
    // is the whole that the children divide, so the two directions do not call each other in a
    // circle.
    if (IsSharingTightMeasureKind(FKind) && AllChildrenOutageLocked()) {
        CalculateOutage();
    }
    return FOutage;
}

void TCompositeTightMeasure::CalculateOutage() {
    FOutage.Amount().Clear();
    for (TTightMeasure* child : FMeasures) {
        if (child->OutageLocked()) {
            FOutage.Amount().Add(child->Outage().Amount());
        }
    }
}

void TCompositeTightMeasure::AssignLength(const std::string& ALength) {
    if (AllChildrenLengthLocked()) {
        RaiseException(rsAllLengthsLocked);
    }
    // Parsed into a local value first, so a refused text leaves FLength as it was. With 40 locked,
    // 30 is refused and 100 is stored, which leaves 60 for the unlocked children.
    TZRValue typed(TUnitType::utLinear);
    typed.Assign(ALength);
    if (typed.LessThan(GetCalculatedLength())) {
        RaiseException(rsWholeLessThanSumOfParts);
    }
    FLength.Assign(ALength);
}

TZRValue& TCompositeTightMeasure::TotalLengthLessLengthLockedChildren() {
    const TZRValue whole(Length());
    FTotalLessLengthLocked.Assign(whole);
    for (TTightMeasure* child : FMeasures) {
        if (child->LengthLocked()) {
            FTotalLessLengthLocked.Subtract(child->Length());
        }
    }
    return FTotalLessLengthLocked;
}

TZRValue& TCompositeTightMeasure::TotalLengthLessOutageLockedChildren() {
    const TZRValue whole(Length());
    // The total needs a field of its own: an outage-locked child may have a derived length, and
    // child->Length() then runs TotalLengthLessLengthLockedChildren on this composite, which would
    // overwrite a running total kept in the same field.
    FTotalLessOutageLocked.Assign(whole);
    for (TTightMeasure* child : FMeasures) {
        if (child->OutageLocked()) {
            FTotalLessOutageLocked.Subtract(child->Length());
        }
    }
    return FTotalLessOutageLocked;
}

int TCompositeTightMeasure::ChildLengthLockedCount() const {
    return static_cast<int>(std::count_if(FMeasures.begin(), FMeasures.end(),
                                          [](const TTightMeasure* m) { return m->LengthLocked(); }));
}

int TCompositeTightMeasure::ChildLengthUnlockedCount() const {
    return FMeasures.Count() - ChildLengthLockedCount();
}

int TCompositeTightMeasure::ChildOutageLockedCount() const {
    return static_cast<int>(std::count_if(FMeasures.begin(), FMeasures.end(),
                                          [](const TTightMeasure* m) { return m->OutageLocked(); }));
}

int TCompositeTightMeasure::ChildOutageUnlockedCount() const {
    return FMeasures.Count() - ChildOutageLockedCount();
}

// An empty composite counts as fully locked, 0 == 0, so AssignLength refuses a length for it.
bool TCompositeTightMeasure::AllChildrenLengthLocked() const {
    return ChildLengthLockedCount() == FMeasures.Count();
}

bool TCompositeTightMeasure::AllChildrenLengthLockedOrZero() const {
    return std::all_of(FMeasures.begin(), FMeasures.end(), [](const TTightMeasure* m) {
        // StoredLength() is needed here: Length() of an unlocked sharing child asks the composite
        // for its length, which would call this method again without end.
        return m->LengthLocked() || m->StoredLength().Equal(0);
    });
}

bool TCompositeTightMeasure::AllChildrenOutageLocked() const {
    return ChildOutageLockedCount() == FMeasures.Count();
}

bool TCompositeTightMeasure::AllChildrenSameOutageType() {
    for (int i = 1; i < FMeasures.Count(); ++i) {
        if (FMeasures[i]->Outage().OutageType() != FMeasures[i - 1]->Outage().OutageType()) {
            return false;
        }
    }
    return true;
}

void TCompositeTightMeasure::ToXml(TXmlNode ANode) const {
    TTightMeasureBase::ToXml(ANode);
    // The numbers run from 0 without a gap, because CreateItem looks for number 0 and FromXml
    // stops at the first one missing.
    for (int i = 0; i < FMeasures.Count(); ++i) {
        ANode.SetAttribute(rsMeasureIndex + std::to_string(i), FMeasures[i]->Index());
    }
}

void TCompositeTightMeasure::FromXml(TXmlNode ANode) {
    TTightMeasureBase::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FMeasures.Clear();
    FChildIndexes.clear();
    for (int n = 0;; ++n) {
        const std::string name = rsMeasureIndex + std::to_string(n);
        if (!ANode.HasAttribute(name)) {
            break;
        }
        // Kept as a number because the child may stand later in the list and not exist yet.
        FChildIndexes.push_back(ANode.AttributeAsInteger(name));
    }
}

// ---------------------------------------------------------------------------------------------
// TShowerTightMeasureList

TShowerTightMeasureList::TShowerTightMeasureList()
    : TIndexedDBObjectList<TTightMeasureBase>(true, true) {}

int TShowerTightMeasureList::Remove(const TTightMeasureBase* AMeasure) {
    const int position = IndexOf(AMeasure);
    if (position < 0) {
        return -1;
    }
    // The destructors release a composite's children and take a child out of its composite.
    FItems.erase(FItems.begin() + position);
    return position;
}

// Rotates the stretch between the two positions, so the other measures keep their order. From A,
// B, C, D, Move(0, 2) gives B, C, A, D and Move(3, 1) gives A, D, B, C. Equal positions change
// nothing.
void TShowerTightMeasureList::Move(int AFrom, int ATo) {
    if (AFrom < 0 || AFrom >= Count()) {
        RaiseListPosition(AFrom, Count());
    }
    if (ATo < 0 || ATo >= Count()) {
        RaiseListPosition(ATo, Count());
    }
    const auto from = FItems.begin() + AFrom;
    const auto to = FItems.begin() + ATo;
    if (AFrom < ATo) {
        std::rotate(from, from + 1, to + 1);
    } else if (ATo < AFrom) {
        std::rotate(to, from, from + 1);
    }
}

void TShowerTightMeasureList::ToXml(TXmlNode ANode) const {
    for (const auto& measure : FItems) {
        measure->ToXml(ANode.AddChild("TightMeasure"));
    }
}

void TShowerTightMeasureList::FromXml(TXmlNode ANode) {
    TIndexedDBObjectList<TTightMeasureBase>::FromXml(ANode);
    LinkComposites();
}

// The class has to be settled before the measure reads its attributes, and the presence of a first
// child index decides it. The kinds passed here last only until the measure's FromXml reads its
// own.
std::unique_ptr<TTightMeasureBase> TShowerTightMeasureList::CreateItem(TXmlNode AChild) {
    if (AChild.HasAttribute(std::string(rsMeasureIndex) + "0")) {
        return std::make_unique<TCompositeTightMeasure>(TTightMeasureKind::tmkBase);
    }
    return std::make_unique<TTightMeasure>(TTightMeasureKind::tmkLeft);
}

void TShowerTightMeasureList::LinkComposites() {
    for (const auto& item : FItems) {
        auto* composite = dynamic_cast<TCompositeTightMeasure*>(item.get());
        if (composite == nullptr) {
            continue;
        }
        for (const int index : composite->FChildIndexes) {
            auto* child = dynamic_cast<TTightMeasure*>(ItemByIndex(index));
            // The first composite in list order keeps a child that two of them name; without the
            // Parent test, Add would move it to the later one.
            if (child != nullptr && child->Parent() == nullptr) {
                composite->Measures().Add(child);
            }
        }
        composite->FChildIndexes.clear();
    }
}

void TShowerTightMeasureList::LinkEdges(const ITightMeasureEdgeLookup& ALookup) {
    for (const auto& item : FItems) {
        auto* measure = dynamic_cast<TTightMeasure*>(item.get());
        if (measure == nullptr) {
            continue;
        }
        if (measure->FEdgePlaceholder) {
            const auto [panelIndex, edgeIndex] = *measure->FEdgePlaceholder;
            // SetEdge also drops the placeholder, so a second call does not look this edge up
            // again.
            measure->SetEdge(ALookup.FindTightMeasureEdge(panelIndex, edgeIndex));
        }
        // This also applies to a child that had no stored indexes. It only leaves the composite;
        // the shower's list still owns it.
        if (measure->Edge() == nullptr && measure->Parent() != nullptr) {
            measure->Parent()->Measures().Remove(measure);
        }
    }
}

} // namespace vardell
