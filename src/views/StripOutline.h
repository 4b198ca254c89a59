#pragma once
// The outline of a glass strip, a panel's glass seen from above, as the plan view and the
// top-down views draw it. The front runs from the strip's start point along its length rotation;
// the back lies the strip's height further along its height rotation. A mitred end is cut back
// on the face it is mitred to, by the run of the mitre over the strip's height.

#include "core/Draw.h"

namespace vardell {

class TEdge;
class TGlassPanel;
class TkwViewObjectBase;

// The cut-back of one end on one face: the run of AEdge's mitre over AHeight on the front face
// (AFront) or the back face; 0 without an edge or when the edge is not mitred on that face.
double StripCutBack(const TEdge* AEdge, double AHeight, bool AFront);

// The cut-backs of a strip's ends, as deep as the strip's height.
struct TStripCutBacks {
    double LeftFront = 0;
    double LeftBack = 0;
    double RightFront = 0;
    double RightBack = 0;
};

// AStrip's cut-backs at the left and right edges of APanel.
TStripCutBacks StripCutBacks(const TkwViewObjectBase& AStrip, const TGlassPanel& APanel);

// The corners of AStrip drawing APanel. The front left is the start point moved along the
// rotation by the left front cut-back; the front right lies the length further, less both front
// cut-backs; the back corners lie the height behind, moved by the difference of the front and
// back cut-backs at their end.
TPointDouble StripFrontLeft(const TkwViewObjectBase& AStrip, const TGlassPanel& APanel);
TPointDouble StripFrontRight(const TkwViewObjectBase& AStrip, const TGlassPanel& APanel);
TPointDouble StripBackRight(const TkwViewObjectBase& AStrip, const TGlassPanel& APanel);
TPointDouble StripBackLeft(const TkwViewObjectBase& AStrip, const TGlassPanel& APanel);

} // namespace vardell
