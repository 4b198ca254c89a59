#pragma once
// The catalogue parts that suit another part (the handles a stock panel is drilled for, the
// clamps a slider kit takes, ...): catalogue part Id -> item code. The owner holds the list
// through a shared reference so that a part predicate (TPartPredicates::IdInDict) can share it.

#include "core/Xml.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace vardell {

using TCompatibleItems = std::map<int, std::string>;
using TCompatibleItemsRef = std::shared_ptr<TCompatibleItems>;

// One child element per entry, in Id order, named "Handle1", "Handle2", ... whatever the list
// holds, each with "Id" and "ItemCode". Nothing for a nil element.
void WriteCompatibleItems(TXmlNode ANode, const TCompatibleItems& AItems);
// Every child element of ANode in document order, whatever its name: "Id" and "ItemCode" (both
// required) add or replace the entry of that Id; entries already held stay. A nil element adds
// nothing. The list changes only when every child converted (EConvertError otherwise).
void ReadCompatibleItems(TXmlNode ANode, TCompatibleItems& AItems);

// One list of an owner and the name of its child element.
struct TCompatibleItemsChild {
    const char* Name;
    TCompatibleItems& Items;
};
// ReadCompatibleItems for each child element of ANode so named, into copies: the lists change
// only when every one read, and stay the same objects (predicates may share them).
void ReadCompatibleItemsChildren(TXmlNode ANode, std::initializer_list<TCompatibleItemsChild> ALists);

} // namespace vardell
