#pragma once
// The part catalogue headers' service over the generic entity service.

#include "core/Container.h"
#include "rest/CrudService.h"
#include "rest/PartCatalogueServiceIntf.h"

namespace vardell {

extern template class TCRUDService<IPartCatalogue, IPartCatalogueService>;

class TPartCatalogueService : public TCRUDService<IPartCatalogue, IPartCatalogueService> {
public:
    using TCRUDService::TCRUDService;

protected:
    const char* ServiceClassName() const override { return "TPartCatalogueService"; }
};

// Registers TPartCatalogueService under IPartCatalogueService, transient.
void RegisterPartCatalogueService(TContainer& AContainer);

} // namespace vardell
