#pragma once
// The common base of the REST entities and the routes under which the server keeps them.

#include "core/Json.h"
#include "core/Variant.h"
#include "entities/DBEntityIntf.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace vardell {

// The route a class declares; it counts only for Owner itself, never for a class derived from it.
struct TAPIRoute {
    const std::type_info* Owner = nullptr;
    std::string_view Route;
};

template <class TClass>
TAPIRoute APIRouteOf(std::string_view ARoute) {
    return {&typeid(TClass), ARoute};
}

// Implemented by entity classes that have a route of their own.
class IAPIRouted {
public:
    virtual ~IAPIRouted() = default;
    virtual TAPIRoute APIRoute() const = 0;
};

// The route that the object's own class declares; empty for no object or a class without one
// (a class that only inherits its parent's declaration has none).
std::string GetAPIRoute(const IDBEntity* AObject);
template <class T>
std::string GetAPIRoute(const std::shared_ptr<T>& AObject) {
    return GetAPIRoute(static_cast<const IDBEntity*>(AObject.get()));
}

// Base of every entity: the key "id", Null until the server has stored the record.
class TDBEntity : public virtual IDBEntity, public IJsonProperties {
public:
    TVariant GetId() const override { return FId; }
    // Sets the key to Null; entities with more to reset override it and call this first.
    void Clear() override { FId = TVariant(); }
    void SetId(const TVariant& AValue) override { FId = AValue; }

    void DeclareJsonProperties(TJsonProperties& AProps) override;

protected:
    TVariant FId;
};

} // namespace vardell
