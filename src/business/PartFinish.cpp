/*
 * Moves chosen finishes and lists of finish Ids between memory and XML. Both readers take their
 * own values into locals first and touch the object only afterwards. The Id list is kept raw, in
 * stored order and with duplicates, so FromString can append back what ToString wrote. Duplicates
 * are dropped only for look-ups, whose distinct Ids IdCommaText joins.
 */
#include "business/PartFinish.h"

#include "core/Helpers.h"
#include "core/Xml.h"

#include <algorithm>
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

bool TPartFinishIdList::Contains(int AId) const noexcept {
    return std::find(FIds.begin(), FIds.end(), AId) != FIds.end();
}

std::string TPartFinishIdList::ToString() const {
    return TXmlDocument::TextOf([this](TXmlDocument& ADocument) {
        TXmlNode list = ADocument.CreateDocumentElement("DocumentData").AddChild("TPartFinishIdList");
        for (const int id : FIds) {
            list.AddChild("PartCatalogueFinish").SetAttribute("PartCatalogueFinishId", id);
        }
    });
}

void TPartFinishIdList::FromString(const std::string& AData) {
    // Blank text returns before Parse, which raises on text that is not XML, so it counts as a
    // list without Ids.
    if (Trim(AData).empty()) {
        return;
    }
    const TXmlDocument document = TXmlDocument::Parse(AData);
    // Every Id is converted before any is appended, so a damaged text adds nothing.
    std::vector<int> read;
    // Only the position of the list element counts; neither its name nor its children's names are
    // checked.
    for (const TXmlNode& child : document.DocumentElement().FirstChild().Children()) {
        if (child.HasAttribute("PartCatalogueFinishId")) {
            read.push_back(child.AttributeAsInteger("PartCatalogueFinishId"));
        }
    }
    FIds.insert(FIds.end(), read.begin(), read.end());
}

std::vector<int> TPartFinishIdList::GetPartCatalogueFinishIds() const {
    std::vector<int> distinct;
    for (const int id : FIds) {
        // The linear search keeps first-seen order, which a sorted set would lose: 5, 3, 5 gives
        // 5, 3.
        if (std::find(distinct.begin(), distinct.end(), id) == distinct.end()) {
            distinct.push_back(id);
        }
    }
    return distinct;
}

std::string TPartFinishIdList::GetPartCatalogueFinishIdStrings() const {
    return IdCommaText(GetPartCatalogueFinishIds());
}

std::string IdCommaText(const std::vector<int>& AIds) {
    std::string text;
    for (const int id : AIds) {
        // The text is empty only before the first Id, as to_string never yields an empty string.
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(id);
    }
    return text;
}

} // namespace vardell
