#include "views/EdgeViews.h"

#include "business/Edge.h"
#include "core/Raise.h"

namespace vardell {

TEdgeViewBase* TkwViewObjectBase::EdgeViewOwner() const {
    return NearestOwner<TEdgeViewBase>();
}

TEdgeViewBase::TEdgeViewBase(TkwViewObjectBase* AOwner, TEdge* AEdge, TElbowLocation AElbowLocation)
    : TkwViewObject(AOwner)
    , FEdge(AEdge)
    , FElbowLocation(AElbowLocation) {
    if (FEdge == nullptr) {
        RaiseDeveloperError("TEdgeViewBase: an edge view needs its edge");
    }
}

TEdgeType TEdgeViewBase::EdgeType() const {
    return FEdge->EdgeType();
}

} // namespace vardell
