// Broken: the core includes an implementation header of the design model.
#include "core/Base.h"
#include "business/Design.h"
// Broken: the core includes the Qt area.
#include "platform_qt/Store.h"
