// Broken: the core includes an implementation header of the design model.
#include "core/Base.h"
#include "business/Design.h"
