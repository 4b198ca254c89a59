/*
 * Finds an entity's own route and declares the key property shared by all entities.
 */
#include "rest/DBEntity.h"

namespace vardell {

std::string GetAPIRoute(const IDBEntity* AObject) {
    if (AObject == nullptr) {
        return {};
    }
    const auto* routed = dynamic_cast<const IAPIRouted*>(AObject);
    if (routed == nullptr) {
        return {};
    }
    const TAPIRoute route = routed->APIRoute();
    // Compares the object's runtime class, so a derived class does not inherit its parent's route.
    if (route.Owner == nullptr || *route.Owner != typeid(*AObject)) {
        return {};
    }
    return std::string(route.Route);
}

void TDBEntity::DeclareJsonProperties(TJsonProperties& AProps) {
    AProps.Add("id", this, &TDBEntity::FId, &TDBEntity::FId);
}

} // namespace vardell
