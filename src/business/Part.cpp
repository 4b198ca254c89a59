#include "business/Part.h"

#include "business/Shower.h"
#include "core/Exceptions.h"
#include "core/XmlValues.h"

namespace vardell {

TPart::TPart(TkwBusinessObjectBase* AParent)
    : FParent(AParent) {}

TPart::~TPart() = default;

TShower* TPart::Shower() const noexcept {
    return dynamic_cast<TShower*>(FParent);
}

void TPart::SetPartType(TPartType AValue) {
    if (!IsValidValue(AValue)) {
        throw EkwDeveloperException("TPart.mSetPartType: part type not handled.");
    }
    FPartType = AValue;
}

void TPart::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    TIndexedDBObject::FromXml(ANode);
    const TPartType partType = ReadXmlOrdinal<TPartType>(ANode, "PartType");
    std::string itemCode = ANode.AttributeText("ItemCode");
    std::string description = ANode.AttributeText("Description");
    const int partCatalogueId = ANode.AttributeAsInteger("PartCatalogueId");
    const bool autoAdded =
        ANode.HasAttribute("AutoAdded") ? ANode.AttributeAsBoolean("AutoAdded") : FAutoAdded;

    SetPartType(partType);
    FItemCode = std::move(itemCode);
    FDescription = std::move(description);
    FPartCatalogueId = partCatalogueId;
    FAutoAdded = autoAdded;
}

void TPart::ToXml(TXmlNode ANode) const {
    TIndexedDBObject::ToXml(ANode);
    ANode.SetAttribute("PartType", static_cast<int>(FPartType));
    ANode.SetAttribute("ItemCode", FItemCode);
    ANode.SetAttribute("Description", FDescription);
    ANode.SetAttribute("PartCatalogueId", FPartCatalogueId);
    ANode.SetAttribute("AutoAdded", FAutoAdded);
}

TShowerPartList::TShowerPartList(TShower* AParent)
    : TIndexedDBObjectList<TPart>(true, true)
    , FParent(AParent) {}

void TShowerPartList::Delete(int APosition) {
    if (APosition < 0 || APosition >= Count()) {
        RaiseListPosition(APosition, Count());
    }
    FItems.erase(FItems.begin() + APosition);
}

void TShowerPartList::FromXml(TXmlNode ANode) {
    TIndexedDBObjectList<TPart>::FromXml(ANode);
}

void TShowerPartList::ToXml(TXmlNode ANode) const {
    TIndexedDBObjectList<TPart>::ToXml(ANode);
}

std::unique_ptr<TPart> TShowerPartList::CreateItem(TXmlNode /*AChild*/) {
    return std::make_unique<TPart>(FParent);
}

} // namespace vardell
