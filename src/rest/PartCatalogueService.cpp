/*
 * Instantiates the part catalogue service's template for this program and registers the service
 * with a container.
 */
#include "rest/PartCatalogueService.h"

namespace vardell {

template class TCRUDService<IPartCatalogue, IPartCatalogueService>;

void RegisterPartCatalogueService(TContainer& AContainer) {
    RegisterCRUDService<IPartCatalogueService, TPartCatalogueService>(AContainer);
}

} // namespace vardell
