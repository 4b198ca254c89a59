#pragma once
// Every REST entity and settings model of the program registered in a container of the caller's
// own, with a design factory that gives each design the construction defaults; the caller builds
// the container.

#include "core/Container.h"
#include "core/UserSecuritySettings.h"
#include "models/CatalogueSettings.h"
#include "models/DXFAllowances.h"
#include "models/EmailSettings.h"
#include "models/QuoteDefaults.h"
#include "models/ReportSettings.h"
#include "models/ShowerDefaults.h"
#include "rest/Account.h"
#include "rest/Catalogue.h"
#include "rest/Customer.h"
#include "rest/Image.h"
#include "rest/Job.h"
#include "rest/JobStatus.h"
#include "rest/TimeZone.h"
#include "rest/User.h"

#include <functional>
#include <memory>

namespace vardell {

inline void RegisterRestEntities(TContainer& AContainer) {
    RegisterCustomerEntities(AContainer);
    RegisterImageEntities(AContainer);
    RegisterDXFAllowances(AContainer);
    RegisterEmailSettings(AContainer);
    RegisterQuoteDefaults(AContainer);
    RegisterReportSettings(AContainer);
    RegisterShowerDefaults(AContainer);
    RegisterUserSecuritySettings(AContainer);
    RegisterGlassCatalogueSettings(AContainer);
    RegisterPartCatalogueSettings(AContainer);
    RegisterAccountEntities(AContainer);
    RegisterCatalogueEntities(AContainer);
    RegisterJobStatusEntities(AContainer);
    RegisterTimeZoneEntities(AContainer);
    RegisterUserEntities(AContainer);
    TContainer* container = &AContainer;
    AContainer.Register<IDesignFactory>(std::function<std::shared_ptr<IDesignFactory>()>(
        [container] { return std::make_shared<TPlainDesignFactory>(*container); }));
    RegisterJobEntities(AContainer);
}

} // namespace vardell
