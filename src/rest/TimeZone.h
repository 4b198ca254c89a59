/*
 * Describes a time zone as an entity that is fetched by route and filled from JSON. The accessors
 * and the JSON mapping work on the same three fields.
 */
#pragma once
// The time zones the server offers.

#include "core/Container.h"
#include "entities/TimeZoneIntf.h"
#include "rest/DBEntity.h"

#include <string>

namespace vardell {

class TTimeZone : public TDBEntity, public ITimeZone, public IAPIRouted {
public:
    TAPIRoute APIRoute() const override { return APIRouteOf<TTimeZone>("timezones"); }

    std::string GetFriendlyName() const override { return FFriendlyName; }
    // The offset is passed on as a plain whole number, with no conversion or range check.
    int GetOffset() const override { return FOffset; }
    std::string GetTimeZoneId() const override { return FTimeZoneId; }
    void SetFriendlyName(const std::string& AValue) override { FFriendlyName = AValue; }
    void SetOffset(int AValue) override { FOffset = AValue; }
    void SetTimeZoneId(const std::string& AValue) override { FTimeZoneId = AValue; }

    void DeclareJsonProperties(TJsonProperties& AProps) override;

private:
    // Until a value is set or read, the offset is 0 and both texts are empty.
    int FOffset = 0;
    std::string FTimeZoneId;
    std::string FFriendlyName;
};

// Registers the time zone, transient.
void RegisterTimeZoneEntities(TContainer& AContainer);

} // namespace vardell
