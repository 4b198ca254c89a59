#include "business/PartPredicates.h"

#include "business/PartProperties.h"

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

namespace {

// The part's properties as T when the part is of type AType.
template <class T>
const T* PropertiesOfType(const TPart& APart, TPartType AType) {
    return APart.PartType() == AType ? dynamic_cast<const T*>(APart.Properties()) : nullptr;
}

TPartPredicate IsGlassPropsOfAngle(TPartType AType, int AAngle) {
    return [AType, AAngle](const TPart& APart) {
        const auto* properties = PropertiesOfType<TPPGlassProps>(APart, AType);
        return properties != nullptr && properties->Angle() == AAngle;
    };
}

} // namespace

TPartPredicate TPartPredicates::IsChannelLiftAndDrop() {
    return [](const TPart& APart) {
        const auto* channel = PropertiesOfType<TPPChannel>(APart, TPartType::ptChannel);
        return channel != nullptr && channel->IsLiftAndDrop();
    };
}

TPartPredicate TPartPredicates::IsGlassClampOfAngle(int AAngle) {
    return IsGlassPropsOfAngle(TPartType::ptGlassClamp, AAngle);
}

TPartPredicate TPartPredicates::IsGlassHingeOfAngle(int AAngle) {
    return IsGlassPropsOfAngle(TPartType::ptGlassHinge, AAngle);
}

TPartPredicate TPartPredicates::IsGlassPivotOfAngle(int AAngle) {
    return IsGlassPropsOfAngle(TPartType::ptGlassPivot, AAngle);
}

TPartPredicate TPartPredicates::IsOperableTransomClamp(TTransomClampType AType, int AAngle) {
    return [AType, AAngle](const TPart& APart) {
        const auto* clamp = PropertiesOfType<TPPTransomClamp>(APart, TPartType::ptTransomClamp);
        return clamp != nullptr && clamp->IsOperable() && clamp->TransomClampType() == AType &&
               (AAngle == 0 || clamp->Angle() == AAngle);
    };
}

TPartPredicate TPartPredicates::IsSliderKit(bool AIncludeDoubleDoor) {
    return [AIncludeDoubleDoor](const TPart& APart) {
        const auto* kit = PropertiesOfType<TPPSliderKit>(APart, TPartType::ptSliderKit);
        return kit != nullptr && kit->DoubleDoor() == AIncludeDoubleDoor;
    };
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
