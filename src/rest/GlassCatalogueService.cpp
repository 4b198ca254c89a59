/*
 * Holds the single instantiation behind the header's extern template, and registers the glass
 * catalogue service.
 */
#include "rest/GlassCatalogueService.h"

namespace vardell {

template class TCRUDService<IGlassCatalogue, IGlassCatalogueService>;

void RegisterGlassCatalogueService(TContainer& AContainer) {
    RegisterCRUDService<IGlassCatalogueService, TGlassCatalogueService>(AContainer);
}

} // namespace vardell
