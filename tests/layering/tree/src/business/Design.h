#pragma once
// Allowed: the core, the cloud area's interface, the data store's interface.
#include "core/Base.h"
#include "data_access/unitDBRowClient_Intf.h"
#include "models/SettingsIntf.h"
// Broken: the design model includes a settings model of the cloud area (spaced-out directive).
  #  include   "models/Settings.h"

#include <vector>
