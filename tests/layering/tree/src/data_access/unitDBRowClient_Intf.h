#pragma once
// Broken: an interface header pulls the implementation of its own area in.
#include "data_access/Table.h"
