#pragma once
#include "models/SettingsIntf.h"
// Broken: a library header in an interface header.
#include <nlohmann/json.hpp>
