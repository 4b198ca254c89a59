#pragma once
// The glass catalogue headers on the route "glasscatalogues".

#include "entities/GlassCatalogueIntf.h"
#include "rest/CrudServiceIntf.h"

namespace vardell {

class IGlassCatalogueService : public ICRUDService<IGlassCatalogue> {};

} // namespace vardell
