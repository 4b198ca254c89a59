/*
 * Builds the generic entity service's code for time zones here and registers the service.
 */
#include "rest/TimeZoneService.h"

namespace vardell {

template class TCRUDService<ITimeZone, ITimeZoneService>;

void RegisterTimeZoneService(TContainer& AContainer) {
    RegisterCRUDService<ITimeZoneService, TTimeZoneService>(AContainer);
}

} // namespace vardell
