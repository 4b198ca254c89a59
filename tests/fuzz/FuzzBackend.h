#pragma once
// What the back end's fuzz targets share: one back end started for the whole run over a fresh
// temporary database, records added straight through its entity routes, and the check that
// stops the run as a crash.

#include "server/Backend.h"
#include "server/BackendDatabase.h"
#include "server/EntityRoutes.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>

namespace vardell {

inline constexpr const char* cFuzzEnvelopePassword = "fuzzing envelope password";

inline TBackendOptions FuzzBackendOptions() {
    TBackendOptions options;
    options.EnvelopePassword = cFuzzEnvelopePassword;
    options.Workers = 1;
    return options;
}

// The back end of the run, started on first use with a single worker.
inline TBackend& FuzzBackend() {
    static TBackend backend(FuzzBackendOptions());
    if (!backend.Running())
        backend.Start();
    return backend;
}

inline void Expect(bool ACondition) {
    if (!ACondition)
        std::abort();
}

inline int64_t Add(TBackendDatabase& ADb, int64_t AAccount, const char* ARoute, const nlohmann::json& ABody) {
    return InsertEntity(ADb, ARoute, AAccount, ABody.dump());
}

} // namespace vardell
