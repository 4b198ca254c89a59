#pragma once
// The demo account of the back end: account "Demo Glass" with the user cDemoUserName and a
// few rows in every server table.

#include <cstdint>
#include <string>

namespace vardell {

class TBackend;

inline constexpr const char* cDemoAccountName = "Demo Glass";

// Adds the demo account to the started back end; APassword is the demo user's password.
// Returns the account's id.
int64_t SeedDemo(TBackend& ABackend, const std::string& APassword);

} // namespace vardell
