#pragma once
// The program-wide list of the time zones the server offers, which the account's time zone is
// chosen from. Created empty on first use; the session data cache empties and refills it, never
// replaces it, so a list taken earlier stays current. Main thread only.

#include "entities/TimeZoneIntf.h"

#include <memory>

namespace vardell {

std::shared_ptr<TTimeZoneList> GetTimeZoneList();

} // namespace vardell
