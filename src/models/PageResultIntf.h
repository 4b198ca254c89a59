#pragma once
// One page of a list answer: {"count": total, "items": [records]}.

#include <string>

namespace vardell {

class IPageResult {
public:
    virtual ~IPageResult() = default;

    // The number of records of the whole list as the server reports it (not the page's size).
    virtual int GetCount() const = 0;
    // The page's records as the JSON text of an array, read again as a list of entities.
    virtual std::string GetItems() const = 0;
    virtual void SetCount(int AValue) = 0;
    virtual void SetItems(const std::string& AValue) = 0;
};

} // namespace vardell
