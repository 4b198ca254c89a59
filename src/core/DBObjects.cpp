#include "core/DBObjects.h"

#include "core/Raise.h"
#include "core/ResourceStrings.h"

#include <limits>

namespace vardell {

// ---------------------------------------------------------------------------------------------
// TDBObject

void TDBObject::Clear() {
    TkwBusinessObject::Clear();
    SetId(-1);
}

void TDBObject::FromXml(TXmlNode ANode) {
    TkwBusinessObject::FromXml(ANode);
    if (const auto id = ANode.FindInteger("Id")) {
        SetId(*id);
    }
}

void TDBObject::ToXml(TXmlNode ANode) const {
    TkwBusinessObject::ToXml(ANode);
    ANode.SetAttribute("Id", FId);
}

// ---------------------------------------------------------------------------------------------
// TIndexedDBObject

void TIndexedDBObject::FromXml(TXmlNode ANode) {
    TDBObject::FromXml(ANode);
    if (const auto index = ANode.FindInteger("Index")) {
        SetIndex(*index);
    }
}

void TIndexedDBObject::ToXml(TXmlNode ANode) const {
    TDBObject::ToXml(ANode);
    ANode.SetAttribute("Index", FIndex);
}

// ---------------------------------------------------------------------------------------------
// The lists

void RaiseIndexedListConstructor() {
    RaiseDeveloperError(rsIndexedListConstructor);
}

void RaiseNotOwningList() {
    RaiseDeveloperError("An indexed list always owns its items; keep references to items "
                        "owned elsewhere in a plain vector of pointers");
}

void RaiseNilListItem() {
    RaiseDeveloperError("A list item must not be nil");
}

void RaiseListPosition(int APosition, int ACount) {
    throw std::out_of_range("List position " + std::to_string(APosition) + " is out of bounds (" +
                            std::to_string(ACount) + " items)");
}

int NextFreeIndex(int AHighest) {
    if (AHighest == std::numeric_limits<int>::max()) {
        RaiseDeveloperError("No Index is free after " + std::to_string(AHighest));
    }
    return AHighest + 1;
}

} // namespace vardell
