#pragma once
// The time zone service over the generic entity service.

#include "core/Container.h"
#include "rest/CrudService.h"
#include "rest/TimeZoneServiceIntf.h"

namespace vardell {

extern template class TCRUDService<ITimeZone, ITimeZoneService>;

class TTimeZoneService : public TCRUDService<ITimeZone, ITimeZoneService> {
public:
    using TCRUDService::TCRUDService;

protected:
    const char* ServiceClassName() const override { return "TTimeZoneService"; }
};

// Registers TTimeZoneService under ITimeZoneService, transient.
void RegisterTimeZoneService(TContainer& AContainer);

} // namespace vardell
