#pragma once
// The part catalogue headers on the route "partcatalogues".

#include "entities/PartCatalogueIntf.h"
#include "rest/CrudServiceIntf.h"

namespace vardell {

class IPartCatalogueService : public ICRUDService<IPartCatalogue> {};

} // namespace vardell
