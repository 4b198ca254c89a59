#pragma once
// A point literal for the geometry tests and an owning vector list made of such points.

#include "geometry/unitVMVector.h"

#include <memory>
#include <vector>

namespace vardell {

struct TPoint3 {
    double X, Y, Z;
};

// An owning list of the given points.
inline std::unique_ptr<TVMVectorList> ListOf(const std::vector<TPoint3>& APoints) {
    auto List = std::make_unique<TVMVectorList>(true);
    for (const TPoint3& P : APoints) {
        List->Add(std::make_unique<TVMVector>(P.X, P.Y, P.Z));
    }
    return List;
}

} // namespace vardell
