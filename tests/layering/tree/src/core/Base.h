#pragma once
// Allowed: the core reaches a service of a higher area through its interface.
#include "models/SettingsIntf.h"

#include <string>
