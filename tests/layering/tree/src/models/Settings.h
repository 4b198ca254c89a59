#pragma once
#include "business/Design.h"
#include "entities/EntityIntf.h"
#include "models/SettingsIntf.h"
