/*
 * Picks one of two stored sizes at each call, converting nothing.
 */
#include "geometry/unitVMConst.h"

#include "core/ZRValue.h"

namespace vardell {

double DualConstValue(const TDualConst& AValue) {
    return DefaultMeasuringSystem().Metric() ? AValue.Metric : AValue.Imperial;
}

} // namespace vardell
