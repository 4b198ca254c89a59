#pragma once
// Splitting flat outlines into triangles for the meshes of the 3D view: polygons (glass faces
// with notches and radius corners, hardware plates) and the end caps of extrusion solids.

#include "geometry/unit3DObjects.h"

#include <cstdint>
#include <vector>

namespace vardell {

// Twice the signed area of the outline through APoints[AOrder[0]], APoints[AOrder[1]], ...:
// positive when it runs anticlockwise in the XY plane.
double DoubleSignedArea(const std::vector<T3DContourPoint>& APoints,
                        const std::vector<std::uint32_t>& AOrder);

// Splits the outline through APoints, in order, into triangles by ear clipping. The outline may
// run either way round and may be concave, but must not cross itself; repeated points, a
// closing point equal to the first, points on a straight run and spikes without width (an edge
// that runs out and straight back) are allowed, and a spike gets no triangle. Appends to
// ATriangles three indices into APoints per triangle, each triangle anticlockwise in the XY
// plane whatever the outline's own winding; a simple outline of n distinct corners gives n - 2
// triangles. Fewer than three distinct points, or points all on one line, append nothing.
// Returns the outline's DoubleSignedArea over its distinct points (0 when nothing was added).
// When ARing is given, it receives the indices of APoints round the outline that was cut:
// repeated points (within a tolerance relative to the outline's size), the closing point and
// spike tips left out, so that what is built along the outline matches its triangles.
double TessellateOutline(const std::vector<T3DContourPoint>& APoints, std::vector<std::uint32_t>& ATriangles,
                         std::vector<std::uint32_t>* ARing = nullptr);

} // namespace vardell
