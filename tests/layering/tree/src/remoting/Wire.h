#pragma once
#include "core/Base.h"

#include <zlib.h>
