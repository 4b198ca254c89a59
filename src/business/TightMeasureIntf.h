#pragma once
// What a tight measure needs of the panel edge it measures, and how a design's reader finds
// an edge again from the indexes stored with a measure. Panel edges implement the first; the
// shower, which owns the panels, the second.

namespace vardell {

class ITightMeasureEdge {
public:
    virtual ~ITightMeasureEdge() = default;

    // The edge's Index within its panel.
    virtual int EdgeIndex() const = 0;
    // The Index of the edge's panel along the chain (1 for the leftmost).
    virtual int PanelIndex() const = 0;
};

class ITightMeasureEdgeLookup {
public:
    virtual ~ITightMeasureEdgeLookup() = default;

    // The edge with AEdgeIndex on the panel with APanelIndex, or nullptr when the design has
    // none.
    virtual ITightMeasureEdge* FindTightMeasureEdge(int APanelIndex, int AEdgeIndex) const = 0;
};

} // namespace vardell
