#pragma once
// The glass catalogue headers' service over the generic entity service.

#include "core/Container.h"
#include "rest/CrudService.h"
#include "rest/GlassCatalogueServiceIntf.h"

namespace vardell {

extern template class TCRUDService<IGlassCatalogue, IGlassCatalogueService>;

class TGlassCatalogueService : public TCRUDService<IGlassCatalogue, IGlassCatalogueService> {
public:
    using TCRUDService::TCRUDService;

protected:
    const char* ServiceClassName() const override { return "TGlassCatalogueService"; }
};

// Registers TGlassCatalogueService under IGlassCatalogueService, transient.
void RegisterGlassCatalogueService(TContainer& AContainer);

} // namespace vardell
