#include "business/Design.h"
// Allowed: libraries whose names only begin with a Q or a q.
#include <quadmath.h>
#include <QuantLib/ql.hpp>
// Broken: the design model includes Qt, both as a class header and from a module folder.
#include <QString>
#include <QtCore/qlist.h>
