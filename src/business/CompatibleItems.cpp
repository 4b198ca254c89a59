/*
 * Writes lists of compatible parts as numbered child elements and reads them back, converting
 * everything into temporaries before a caller's list is touched.
 */
#include "business/CompatibleItems.h"

#include <utility>
#include <vector>

namespace vardell {

void WriteCompatibleItems(TXmlNode ANode, const TCompatibleItems& AItems) {
    if (ANode.IsNil()) {
        return;
    }
    int number = 0;
    for (const auto& [id, itemCode] : AItems) {
        // Numbers start at 1 and follow the map's order, so Ids 40 and 7 give Handle1 for 7 and
        // Handle2 for 40.
        TXmlNode child = ANode.AddChild("Handle" + std::to_string(++number));
        child.SetAttribute("Id", id);
        child.SetAttribute("ItemCode", itemCode);
    }
}

void ReadCompatibleItems(TXmlNode ANode, TCompatibleItems& AItems) {
    if (ANode.IsNil()) {
        return;
    }
    std::vector<std::pair<int, std::string>> read;
    for (const TXmlNode& child : ANode.Children()) {
        read.emplace_back(child.AttributeAsInteger("Id"), child.AttributeText("ItemCode"));
    }
    for (auto& [id, itemCode] : read) {
        AItems[id] = std::move(itemCode);
    }
}

void ReadCompatibleItemsChildren(TXmlNode ANode, std::initializer_list<TCompatibleItemsChild> ALists) {
    std::vector<TCompatibleItems> read;
    read.reserve(ALists.size());
    for (const TCompatibleItemsChild& list : ALists) {
        // Each copy starts with the list's present entries, so the move below keeps those the
        // element does not mention.
        ReadCompatibleItems(ANode.ChildNamed(list.Name), read.emplace_back(list.Items));
    }
    auto next = read.begin();
    for (const TCompatibleItemsChild& list : ALists) {
        list.Items = std::move(*next++);
    }
}

} // namespace vardell
