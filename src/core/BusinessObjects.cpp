#include "core/BusinessObjects.h"

namespace vardell {

TkwDualModePoint TkwBusinessObject::GetAbsXY() const {
    return TkwDualModePoint{};
}

TkwDualModePoint TkwBusinessObject::GetRelXY() const {
    return TkwDualModePoint{};
}

} // namespace vardell
