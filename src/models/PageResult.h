#pragma once
// The page of a list answer, read from {"count": n, "items": [...]}.

#include "core/Container.h"
#include "core/Json.h"
#include "models/PageResultIntf.h"

#include <string>

namespace vardell {

// Reads its own JSON: "items" is kept as the text of the array, to be read again as a list of
// the entity type. A missing or non-integer "count" (or one beyond 32 bits) reads as 0; a
// missing "items", one that is not an array, or one nested beyond what any entity nests reads
// as empty text.
class TPageResult : public IPageResult, public IJsonSerialisable {
public:
    int GetCount() const override { return FCount; }
    std::string GetItems() const override { return FItems; }
    void SetCount(int AValue) override { FCount = AValue; }
    void SetItems(const std::string& AValue) override { FItems = AValue; }

    void FromJson(const nlohmann::json& AJson) override;
    void ToJson(nlohmann::json& AJson) const override;

private:
    int FCount = 0;
    std::string FItems;
};

// IPageResult as TPageResult, a new one on every Resolve.
void RegisterPageResult(TContainer& AContainer);

} // namespace vardell
