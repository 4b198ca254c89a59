#pragma once
// The view of one glass edge of a panel view, or of one of the two segments of an edge whose
// outage is an elbow. The views it owns (its outage, cutouts, mitre and label) are placed from it.

#include "views/ShowerView.h"

#include "core/Types.h"

#include <string>

namespace vardell {

class TEdge;

class TEdgeViewBase : public TkwViewObject {
public:
    // AEdge must be given: without it EkwDeveloperException.
    TEdgeViewBase(TkwViewObjectBase* AOwner, TEdge* AEdge, TElbowLocation AElbowLocation);

    std::string ClassName() const override { return "TEdgeViewBase"; }

    TEdge& Edge() const { return *FEdge; }
    TEdgeType EdgeType() const;
    // elNone for an edge drawn whole, elBefore or elAfter for a segment of an elbow edge.
    TElbowLocation ElbowLocation() const { return FElbowLocation; }

private:
    TEdge* FEdge;
    TElbowLocation FElbowLocation;
};

} // namespace vardell
