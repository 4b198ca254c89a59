/*
 * Maps a time zone's three values to JSON and registers the type.
 */
#include "rest/TimeZone.h"

namespace vardell {

// The base properties are declared first, then the time zone's own, under the names used in the
// JSON.
void TTimeZone::DeclareJsonProperties(TJsonProperties& AProps) {
    TDBEntity::DeclareJsonProperties(AProps);
    AProps.Add("offset", this, &TTimeZone::FOffset, &TTimeZone::FOffset);
    AProps.Add("timeZoneId", this, &TTimeZone::FTimeZoneId, &TTimeZone::FTimeZoneId);
    AProps.Add("friendlyName", this, &TTimeZone::FFriendlyName, &TTimeZone::FFriendlyName);
}

void RegisterTimeZoneEntities(TContainer& AContainer) {
    AContainer.Register<ITimeZone, TTimeZone>(TLifetime::Transient);
}

} // namespace vardell
