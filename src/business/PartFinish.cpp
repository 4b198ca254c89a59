#include "business/PartFinish.h"

#include <utility>

namespace vardell {

void TPartFinish::Clear() {
    TDBObject::Clear();
    FFinishCode.clear();
    FDescription.clear();
    FSeperator.clear();
}

void TPartFinish::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    // The required texts first, so that a damaged element changes nothing.
    std::string finishCode = ANode.AttributeText("FinishCode");
    std::string description = ANode.AttributeText("Description");
    std::string seperator = ANode.AttributeText("Seperator");
    TDBObject::FromXml(ANode);
    FFinishCode = std::move(finishCode);
    FDescription = std::move(description);
    FSeperator = std::move(seperator);
}

void TPartFinish::ToXml(TXmlNode ANode) const {
    TDBObject::ToXml(ANode);
    ANode.SetAttribute("FinishCode", FFinishCode);
    ANode.SetAttribute("Description", FDescription);
    ANode.SetAttribute("Seperator", FSeperator);
}

} // namespace vardell
