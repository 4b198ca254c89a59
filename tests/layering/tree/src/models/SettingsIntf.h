#pragma once
// Allowed: interface headers, core headers and the standard library.
#include "core/Base.h"
#include "entities/EntityIntf.h"

#include <memory>
#include <string>
