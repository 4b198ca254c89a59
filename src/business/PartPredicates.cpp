#include "business/PartPredicates.h"

#include <algorithm>
#include <utility>

namespace vardell {

TPartPredicate TPartPredicates::IdEquals(int AId) {
    return [AId](const TPart& APart) { return APart.Id() == AId; };
}

TPartPredicate TPartPredicates::IdInDict(std::shared_ptr<const std::map<int, std::string>> ADict) {
    return [dict = std::move(ADict)](const TPart& APart) { return dict && dict->contains(APart.Id()); };
}

TPartPredicate TPartPredicates::IsPartType(TPartType APartType) {
    return [APartType](const TPart& APart) { return APart.PartType() == APartType; };
}

TPartPredicate TPartPredicates::IsPartType(TPartTypes APartTypeSet) {
    return [APartTypeSet](const TPart& APart) { return APartTypeSet.Contains(APart.PartType()); };
}

TPartCatalogueFinishPredicate TPartCatalogueFinishPredicates::IdEquals(int AId) {
    return [AId](const TPartCatalogueFinish& AFinish) { return AFinish.Id() == AId; };
}

TPartCatalogueFinishPredicate TPartCatalogueFinishPredicates::InList(const TPartFinishIdList& AList) {
    return [list = &AList](const TPartCatalogueFinish& AFinish) { return list->Contains(AFinish.Id()); };
}

TPartCatalogueFinishPredicate
TPartCatalogueFinishPredicates::InList(std::shared_ptr<const std::vector<int>> AList) {
    return [list = std::move(AList)](const TPartCatalogueFinish& AFinish) {
        return list && std::find(list->begin(), list->end(), AFinish.Id()) != list->end();
    };
}

} // namespace vardell
