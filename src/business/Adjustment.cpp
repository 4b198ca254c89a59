/*
 * Models the clearances and adjustments that change a glass edge's size, with their XML form. A
 * part's clearance is wrapped in an edge clearance; the edge's list decides which ones apply, and
 * the tight gap adds those up. Edge adjustments can in turn point to a clearance or to another
 * adjustment as their source, and their list can pass amounts on to the edge length. Sources are
 * bare pointers to objects owned elsewhere, except after reading XML: then each holder owns a
 * placeholder until the setter replaces it with the real object.
 */
#include "business/Adjustment.h"

#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/Shower.h"
#include "core/Raise.h"
#include "core/Types.h"
#include "models/ShowerDefaultsIntf.h"

#include <string>
#include <utility>

namespace vardell {

namespace {

// The two placeholders take the part's item code and the text of its part type, in that order.
const char* const rsHardwareClearance = "Hardware Clearance: %s (%s)";
const char* const rsHardwareClearanceAdj = "Hardware Clearance Adj.: %s (%s)";
const char* const rsAdjustmentOf = "Adjustment of: ";
const char* const rsTooManyNestedSources =
    "The element \"EdgeAdjustment\" nests its sources deeper than %s levels";
const char* const rsTooManyNestedSourcesToWrite =
    "An edge adjustment's chain of sources is deeper than %s levels and cannot be written";

// Fills the "%s" placeholders of ATemplate in order; percent signs inside the values are kept.
std::string FormatText(const std::string& ATemplate, std::initializer_list<std::string> AValues) {
    std::string result;
    auto value = AValues.begin();
    for (size_t i = 0; i < ATemplate.size(); ++i) {
        // Inserted values are not scanned again, so a "%s" inside an item code stays as text. With
        // the values "H1" and "Hinge", "Hardware Clearance: %s (%s)" becomes "Hardware Clearance:
        // H1 (Hinge)". A "%s" left over when the values run out is copied as it stands.
        if (ATemplate[i] == '%' && i + 1 < ATemplate.size() && ATemplate[i + 1] == 's' &&
            value != AValues.end()) {
            result += *value++;
            ++i;
        } else {
            result += ATemplate[i];
        }
    }
    return result;
}

// The hardware override of the clearance defaults of the design the edge's panel belongs to.
bool DesignHardwareOverride(const TEdge* AEdge) {
    // Each link from the edge to the defaults may be absent, for instance for an edge not yet on a
    // panel; the answer is then false. TEdgeClearanceList asks once, in its constructor, and keeps
    // the result.
    if (AEdge == nullptr || AEdge->Parent() == nullptr) {
        return false;
    }
    const TShower* shower = AEdge->Parent()->Shower();
    if (shower == nullptr || !shower->ShowerDefaults()) {
        return false;
    }
    const auto clearances = shower->ShowerDefaults()->GetClearances();
    return clearances && clearances->GetHardwareOverride();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TAdjustment

TAdjustment::TAdjustment(TIndexedDBObject* AParent)
    : FParent(AParent) {}

// A missing element leaves the amount as it was; the derived classes repeat the nil check before
// they read their own attributes.
void TAdjustment::FromXml(TXmlNode ANode) {
    TIndexedDBObject::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    // The older form kept the amount's attributes on the adjustment's own element.
    if (ANode.HasAttribute("UnitType")) {
        FAmount.FromXml(ANode);
    } else {
        FAmount.FromXml(ANode.ChildNamed("Amount"));
    }
}

void TAdjustment::ToXml(TXmlNode ANode) const {
    TIndexedDBObject::ToXml(ANode);
    // Writes the stored amount, even in the derived classes whose GetAmount answers with a
    // source's amount. Those write the source as a child element of its own.
    FAmount.ToXmlChild(ANode, "Amount");
}

// ---------------------------------------------------------------------------------------------
// TPartClearance

TPartClearance::TPartClearance(TPart* APart)
    : TAdjustment(APart) {}

TPart* TPartClearance::Part() const noexcept {
    return dynamic_cast<TPart*>(Parent());
}

void TPartClearance::FromXml(TXmlNode ANode) {
    TAdjustment::FromXml(ANode);
    // PartIndex marks an element that refers to a part. Without it the two attributes below are
    // not read either, and the fields keep their values.
    if (ANode.IsNil() || !ANode.HasAttribute("PartIndex")) {
        return;
    }
    // The part is linked by the design's reader through this Index; a real part keeps its own.
    FReferencedPartIndex = ANode.AttributeAsInteger("PartIndex");
    FAlwaysApply = ANode.AttributeAsBoolean("AlwaysApply");
    FReference = ANode.AttributeAsInteger("Reference");
}

void TPartClearance::ToXml(TXmlNode ANode) const {
    TAdjustment::ToXml(ANode);
    // A linked part's current index wins. The index remembered from reading is used when no part
    // is linked, so a reference that was never resolved survives being saved again.
    if (const TPart* part = Part()) {
        ANode.SetAttribute("PartIndex", part->Index());
    } else if (FReferencedPartIndex) {
        ANode.SetAttribute("PartIndex", *FReferencedPartIndex);
    }
    ANode.SetAttribute("AlwaysApply", FAlwaysApply);
    ANode.SetAttribute("Reference", FReference);
}

// ---------------------------------------------------------------------------------------------
// TEdgeClearance

TEdgeClearance::TEdgeClearance(TEdge* AEdge)
    : TAdjustment(AEdge) {}

TEdgeClearance::~TEdgeClearance() = default;

TEdge* TEdgeClearance::Edge() const noexcept {
    return dynamic_cast<TEdge*>(Parent());
}

void TEdgeClearance::SetEdge(TEdge* AValue) noexcept {
    SetParent(AValue);
}

void TEdgeClearance::SetPartClearance(TPartClearance* AValue) noexcept {
    FPartClearance = AValue;
    if (AValue != FPlaceholder.get()) {
        FPlaceholder.reset();
    }
}

// With a part clearance linked, its amount is returned by reference, so a change of the part's
// amount shows here at once. The clearance's own amount counts only for a hand-entered one.
const TZRValue& TEdgeClearance::GetAmount() const {
    return FPartClearance != nullptr ? FPartClearance->Amount() : TAdjustment::GetAmount();
}

void TEdgeClearance::FromXml(TXmlNode ANode) {
    TAdjustment::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FIsApplied = ANode.AttributeAsBoolean("IsApplied");
    FReasonCode = ANode.AttributeText("ReasonCode");
    // The pointer may refer to the old placeholder, so it is cleared before that is destroyed.
    FPartClearance = nullptr;
    FPlaceholder.reset();
    const TXmlNode partClearance = ANode.ChildNamed("PartClearance");
    if (!partClearance.IsNil()) {
        auto placeholder = std::make_unique<TPartClearance>();
        placeholder->FromXml(partClearance);
        FPlaceholder = std::move(placeholder);
        FPartClearance = FPlaceholder.get();
    }
}

// Used for a clearance that is the source of an edge adjustment. It has no edge of its own, so the
// edge and panel indexes are kept to tell which real clearance is meant.
void TEdgeClearance::FromXmlAsReference(TXmlNode ANode) {
    FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FReferencedEdgeIndex = ANode.AttributeAsInteger("EdgeIndex");
    FReferencedPanelIndex = ANode.AttributeAsInteger("PanelIndex");
}

void TEdgeClearance::ToXml(TXmlNode ANode) const {
    TAdjustment::ToXml(ANode);
    ANode.SetAttribute("IsApplied", FIsApplied);
    ANode.SetAttribute("ReasonCode", FReasonCode);
    const TEdge* edge = Edge();
    // Edge and panel fall back separately: an edge that has no panel writes its own index, but the
    // panel index remembered from reading, if there is one.
    if (edge != nullptr) {
        ANode.SetAttribute("EdgeIndex", edge->Index());
    } else if (FReferencedEdgeIndex) {
        ANode.SetAttribute("EdgeIndex", *FReferencedEdgeIndex);
    }
    if (edge != nullptr && edge->Parent() != nullptr) {
        ANode.SetAttribute("PanelIndex", edge->Parent()->Index());
    } else if (FReferencedPanelIndex) {
        ANode.SetAttribute("PanelIndex", *FReferencedPanelIndex);
    }
    if (FPartClearance != nullptr) {
        FPartClearance->ToXml(ANode.AddChild("PartClearance"));
    }
}

// ---------------------------------------------------------------------------------------------
// TEdgeClearanceList

TEdgeClearanceList::TEdgeClearanceList(TEdge* AParent)
    : TIndexedDBObjectList<TEdgeClearance>(true, true)
    , FParent(AParent)
    , FHardwareOverride(DesignHardwareOverride(AParent)) {}

TEdgeClearance* TEdgeClearanceList::Add(std::unique_ptr<TEdgeClearance> AItem) {
    if (AItem) {
        // The edge is set before the item enters the list, and the choice below is made afterwards
        // so that the new item takes part in it.
        AItem->SetEdge(FParent);
    }
    TEdgeClearance* item = TIndexedDBObjectList<TEdgeClearance>::Add(std::move(AItem));
    SelectAppliedClearances();
    return item;
}

TEdgeClearance* TEdgeClearanceList::Add(TPartClearance* ASource) {
    auto clearance = std::make_unique<TEdgeClearance>(FParent);
    clearance->SetPartClearance(ASource);
    if (ASource != nullptr) {
        if (const TPart* part = ASource->Part()) {
            // The part's main clearance is recognised by its address; any other clearance of the
            // same part is labelled as an adjustment.
            const char* format = ASource == part->Clearance() ? rsHardwareClearance : rsHardwareClearanceAdj;
            clearance->SetReasonCode(FormatText(format, {part->ItemCode(), PartTypeText(part->PartType())}));
        }
    }
    TEdgeClearance* item = TIndexedDBObjectList<TEdgeClearance>::Add(std::move(clearance));
    SelectAppliedClearances();
    return item;
}

int TEdgeClearanceList::Remove(const TEdgeClearance* AItem) {
    const int position = IndexOf(AItem);
    if (position < 0) {
        return -1;
    }
    TIndexedDBObjectList<TEdgeClearance>::Remove(AItem);
    // If the removed clearance was the applied one, the next best takes its place.
    SelectAppliedClearances();
    return position;
}

void TEdgeClearanceList::SelectAppliedClearances() {
    // At most one clearance besides the always-applied ones is applied: the largest, the later
    // one on a tie, and with the hardware override a part's clearance before a hand-entered one.
    TEdgeClearance* winner = nullptr;
    // Going from the last item to the first with a strict comparison makes the later one win a
    // tie. For amounts 3, 5, 5 the last 5 is taken first, the middle 5 is not larger, and 3 is
    // smaller, so the last stays applied.
    for (int i = Count() - 1; i >= 0; --i) {
        TEdgeClearance* clearance = GetItem(i);
        const TPartClearance* partClearance = clearance->PartClearance();
        if (partClearance != nullptr && partClearance->AlwaysApply()) {
            clearance->SetIsApplied(true);
            continue;
        }
        // The first candidate leads whatever its amount, but a zero amount is not marked as
        // applied.
        if (winner == nullptr) {
            winner = clearance;
            clearance->SetIsApplied(clearance->Amount().NotEqual(0));
            continue;
        }
        clearance->SetIsApplied(false);
        const bool larger = winner->Amount().LessThan(clearance->Amount());
        // With the override on, a hand-entered 8 followed up the list by a part's 3 loses to the
        // 3. In the opposite order the 8 cannot displace the 3. Between two part clearances the
        // larger wins.
        const bool wins = partClearance == nullptr
                              ? !FHardwareOverride && larger
                              : larger || (FHardwareOverride && winner->PartClearance() == nullptr);
        if (wins) {
            clearance->SetIsApplied(true);
            winner->SetIsApplied(false);
            winner = clearance;
        }
    }
}

void TEdgeClearanceList::FromXml(TXmlNode ANode) {
    Clear();
    if (ANode.IsNil()) {
        return;
    }
    // The destructor turns automatic indexing on again, also when reading a child raises an
    // exception.
    struct TAutoIndexOn {
        TEdgeClearanceList* List;
        ~TAutoIndexOn() { List->SetAutoIndex(true); }
    } autoIndexOn{this};
    SetAutoIndex(false);
    for (const TXmlNode& child : ANode.Children()) {
        auto clearance = std::make_unique<TEdgeClearance>();
        clearance->FromXml(child);
        // Add chooses the applied clearances anew after each item, so the IsApplied flags end up
        // following the rule and not the values read from the XML.
        Add(std::move(clearance));
    }
}

void TEdgeClearanceList::ToXml(TXmlNode ANode) const {
    for (const auto& item : FItems) {
        item->ToXml(ANode.AddChild("Clearance"));
    }
}

// ---------------------------------------------------------------------------------------------
// TEdgeAdjustment

TEdgeAdjustment::TEdgeAdjustment()
    : TAdjustment(nullptr) {}

TEdgeAdjustment::~TEdgeAdjustment() = default;

TEdge* TEdgeAdjustment::Edge() const noexcept {
    return dynamic_cast<TEdge*>(Parent());
}

void TEdgeAdjustment::SetEdge(TEdge* AValue) noexcept {
    SetParent(AValue);
}

void TEdgeAdjustment::SetAdjustment(TAdjustment* AValue) noexcept {
    FAdjustment = AValue;
    if (AValue != FPlaceholder.get()) {
        FPlaceholder.reset();
    }
}

// Only a clearance as source supplies the amount. An adjustment made from another adjustment keeps
// its own, which may differ from its source's.
const TZRValue& TEdgeAdjustment::GetAmount() const {
    if (const auto* clearance = dynamic_cast<const TEdgeClearance*>(FAdjustment)) {
        return clearance->Amount();
    }
    return TAdjustment::GetAmount();
}

void TEdgeAdjustment::FromXml(TXmlNode ANode) {
    ReadXml(ANode, 0);
}

void TEdgeAdjustment::ReadXml(TXmlNode ANode, int ADepth) {
    // The outermost element has depth 0 and each source adds one, so MaxNestedSources levels below
    // it are accepted. The check comes before any reading and bounds the recursion.
    if (ADepth > MaxNestedSources) {
        RaiseConvertError(FormatText(rsTooManyNestedSources, {std::to_string(MaxNestedSources)}));
    }
    TAdjustment::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FReasonCode = ANode.AttributeText("ReasonCode");
    FIsRedistributed = ANode.AttributeAsBoolean("IsRedistributed");
    FAdjustment = nullptr;
    FPlaceholder.reset();
    const TXmlNode sourceAdjustment = ANode.ChildNamed("EdgeAdjustment");
    if (!sourceAdjustment.IsNil()) {
        auto placeholder = std::make_unique<TEdgeAdjustment>();
        // The source is read completely before it is stored; if that raises, the half-read
        // placeholder is freed and this adjustment is left without a source.
        placeholder->ReadXml(sourceAdjustment, ADepth + 1);
        FPlaceholder = std::move(placeholder);
        FAdjustment = FPlaceholder.get();
        return;
    }
    const TXmlNode sourceClearance = ANode.ChildNamed("EdgeClearance");
    if (!sourceClearance.IsNil()) {
        auto placeholder = std::make_unique<TEdgeClearance>();
        placeholder->FromXmlAsReference(sourceClearance);
        FPlaceholder = std::move(placeholder);
        FAdjustment = FPlaceholder.get();
    }
}

void TEdgeAdjustment::ToXml(TXmlNode ANode) const {
    WriteXml(ANode, 0);
}

void TEdgeAdjustment::WriteXml(TXmlNode ANode, int ADepth) const {
    // The same limit as in ReadXml, so a chain that can be written can also be read back. It also
    // ends the recursion if a chain of sources leads back to itself.
    if (ADepth > MaxNestedSources) {
        RaiseDeveloperError(FormatText(rsTooManyNestedSourcesToWrite, {std::to_string(MaxNestedSources)}));
    }
    TAdjustment::ToXml(ANode);
    ANode.SetAttribute("IsRedistributed", FIsRedistributed);
    ANode.SetAttribute("ReasonCode", FReasonCode);
    if (const auto* adjustment = dynamic_cast<const TEdgeAdjustment*>(FAdjustment)) {
        adjustment->WriteXml(ANode.AddChild("EdgeAdjustment"), ADepth + 1);
    } else if (const auto* clearance = dynamic_cast<const TEdgeClearance*>(FAdjustment)) {
        clearance->ToXml(ANode.AddChild("EdgeClearance"));
    }
}

// ---------------------------------------------------------------------------------------------
// TEdgeAdjustmentList

TEdgeAdjustmentList::TEdgeAdjustmentList(TEdgeLength* AParent, bool AAffectsLength)
    : TIndexedDBObjectList<TEdgeAdjustment>(true, true)
    , FParent(AParent)
    , FAffectsLength(AAffectsLength) {}

TEdgeAdjustment* TEdgeAdjustmentList::Add(std::unique_ptr<TEdgeAdjustment> AItem) {
    if (AItem) {
        AItem->SetEdge(FParent != nullptr ? FParent->Parent() : nullptr);
    }
    TEdgeAdjustment* item = TIndexedDBObjectList<TEdgeAdjustment>::Add(std::move(AItem));
    // Reading XML must not change the length, or each load would add the same amounts again.
    if (FAffectsLength && !FSettingXml && FParent != nullptr) {
        FParent->Add(item->Amount());
    }
    return item;
}

TEdgeAdjustment* TEdgeAdjustmentList::Add(TEdgeClearance* AItem) {
    auto entry = std::make_unique<TEdgeAdjustment>();
    // The source must be set before Add, which reads the entry's amount for the length; a
    // clearance's amount is reached through this link.
    entry->SetAdjustment(AItem);
    entry->SetReasonCode(rsAdjustmentOf + (AItem != nullptr ? AItem->ReasonCode() : std::string()));
    return Add(std::move(entry));
}

int TEdgeAdjustmentList::Remove(const TEdgeAdjustment* AItem) {
    const int position = IndexOf(AItem);
    if (position < 0) {
        return -1;
    }
    // An entry made from another adjustment had marked it as redistributed; with the entry gone,
    // the source counts as not redistributed again.
    if (auto* source = dynamic_cast<TEdgeAdjustment*>(AItem->Adjustment())) {
        source->SetIsRedistributed(false);
    }
    // Only a list whose entries changed the length takes their amounts off again.
    if (FAffectsLength && FParent != nullptr) {
        // The amount has to be read before the base class removes the entry. Entries that came
        // from XML are subtracted too, although Add did not add them, so the length read with them
        // is expected to include them.
        FParent->Subtract(AItem->Amount());
    }
    TIndexedDBObjectList<TEdgeAdjustment>::Remove(AItem);
    return position;
}

const TZRValue& TEdgeAdjustmentList::Total() const {
    // The sum is rebuilt in a member on each call, so a reference kept by a caller changes its
    // value with the next call.
    FTotal.Clear();
    for (const auto& item : FItems) {
        FTotal.Add(item->Amount());
    }
    return FTotal;
}

void TEdgeAdjustmentList::FromXml(TXmlNode ANode) {
    // Resets both states when the function is left, whether by the early return, normally or by an
    // exception. A flag left set would keep later entries from changing the length.
    struct TReading {
        TEdgeAdjustmentList* List;
        ~TReading() {
            List->FSettingXml = false;
            List->SetAutoIndex(true);
        }
    } reading{this};
    FSettingXml = true;
    Clear();
    if (ANode.IsNil()) {
        return;
    }
    SetAutoIndex(false);
    for (const TXmlNode& child : ANode.Children()) {
        if (child.NodeName() != "Adjustment") {
            continue;
        }
        auto entry = std::make_unique<TEdgeAdjustment>();
        entry->FromXml(child);
        Add(std::move(entry));
    }
}

void TEdgeAdjustmentList::ToXml(TXmlNode ANode) const {
    for (const auto& item : FItems) {
        item->ToXml(ANode.AddChild("Adjustment"));
    }
}

// ---------------------------------------------------------------------------------------------
// TTightGap

TTightGap::TTightGap(TEdge* AParent)
    : FParent(AParent)
    , FClearances(AParent) {}

// An overridden gap is returned as stored. Otherwise the stored amount is overwritten with the sum
// of the applied clearances: an always-applied 2 and a winning 5 give 7, while a losing 3 is left
// out.
const TZRValue& TTightGap::Amount() const {
    if (FOverrideGap) {
        return FAmount;
    }
    FAmount.Clear();
    for (const auto& clearance : FClearances) {
        if (clearance->IsApplied()) {
            FAmount.Add(clearance->Amount());
        }
    }
    return FAmount;
}

void TTightGap::FromXml(TXmlNode ANode) {
    TkwBusinessObject::FromXml(ANode);
    if (ANode.IsNil()) {
        return;
    }
    FOverrideGap = ANode.AttributeAsBoolean("OverrideGap");
    // This amount matters when the gap is overridden; otherwise the next call of Amount() replaces
    // it with the sum.
    FAmount.FromXml(ANode.ChildNamed("Amount"));
    FClearances.FromXml(ANode.ChildNamed("Clearances"));
}

void TTightGap::ToXml(TXmlNode ANode) const {
    TkwBusinessObject::ToXml(ANode);
    ANode.SetAttribute("OverrideGap", FOverrideGap);
    // Calls Amount() instead of writing FAmount, so the saved value matches the clearances as they
    // are now.
    Amount().ToXmlChild(ANode, "Amount");
    FClearances.ToXml(ANode.AddChild("Clearances"));
}

} // namespace vardell
