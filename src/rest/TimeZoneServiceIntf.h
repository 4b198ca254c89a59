#pragma once
// The time zones the server offers, on the route "timezones".

#include "entities/TimeZoneIntf.h"
#include "rest/CrudServiceIntf.h"

namespace vardell {

class ITimeZoneService : public ICRUDService<ITimeZone> {};

} // namespace vardell
