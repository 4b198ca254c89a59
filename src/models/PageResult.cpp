#include "models/PageResult.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace vardell {

namespace {

// Deeper than any entity nests (the serialiser reads no deeper than 128 levels); writing the text
// of hostile nesting back out would recurse once per level.
constexpr std::size_t cMaxItemsDepth = 256;

bool NestsDeeperThan(const nlohmann::json& AJson, std::size_t ALimit) {
    std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&AJson, 1}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (!value->is_structured())
            continue;
        if (depth > ALimit)
            return true;
        for (const nlohmann::json& child : *value)
            pending.emplace_back(&child, depth + 1);
    }
    return false;
}

} // namespace

void TPageResult::FromJson(const nlohmann::json& AJson) {
    FCount = 0;
    FItems.clear();
    if (const nlohmann::json* count = JsonMember(AJson, "count"); count != nullptr) {
        if (count->is_number_unsigned()) {
            const auto value = count->get<uint64_t>();
            if (value <= static_cast<uint64_t>(std::numeric_limits<int>::max()))
                FCount = static_cast<int>(value);
        } else if (count->is_number_integer()) {
            const auto value = count->get<int64_t>();
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
                FCount = static_cast<int>(value);
        }
    }
    const nlohmann::json* items = JsonMember(AJson, "items");
    if (items != nullptr && items->is_array() && !NestsDeeperThan(*items, cMaxItemsDepth))
        FItems = items->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void TPageResult::ToJson(nlohmann::json& AJson) const {
    AJson["count"] = FCount;
    nlohmann::json items = nlohmann::json::parse(FItems, nullptr, false);
    AJson["items"] = items.is_array() ? std::move(items) : nlohmann::json::array();
}

void RegisterPageResult(TContainer& AContainer) {
    AContainer.Register<IPageResult, TPageResult>();
}

} // namespace vardell
