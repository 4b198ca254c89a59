// Broken: a relative include reaches up into the data store.
#include "Wire.h"
#include "../data_access/Table.h"
