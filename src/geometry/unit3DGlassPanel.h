#pragma once
// The scene object of one vector-model panel: the glass as a front and a back face joined by
// edge faces, the panel's hardware and, on one panel of the door plane, the glass header. The
// panel places itself in plan from the design panel's absolute plan point and rotation, carries
// the door animation (a swing door turns, a sliding door's glass shifts) and switches its
// objects between the solid and the wire-frame states.
//
// Scene coordinates: X = model X, Y = -(model Y) (the scene's Y points up), Z = model Z. The
// faces, edges and parts are built in the vector-model frame; the panel object itself is moved
// and turned into plan.

#include "geometry/OwnedList.h"
#include "geometry/unit3DConst.h"
#include "geometry/unit3DObjects.h"
#include "geometry/unit3DObjectsNew.h"
#include "geometry/unit3DPart.h"
#include "geometry/unitVMVector.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace vardell {

class TEdge;
class TGlassHeader;
class TGlassPanel;
class TVMEdge;
class TVMGlassPanel;

// The 3D faces of one vector-model edge: one face for a straight edge, two for an edge with an
// elbow, a strip of plain polygons along the arc of a radius edge. Faces are named "edge" and
// the decimal ordinal of the design edge's type ("edge2" for a right edge).
class T3DEdge : public T3DDummyCube {
public:
    T3DEdge(T3DViewState aeViewState, const T3DMaterialLibrary& arMatLib, TVMEdge& arVMEdge);

    TEdge* edge() const { return mrEdge; }
    TVMEdge& VMEdge() const { return mrVMEdge; }
    // The named faces (straight and elbow edges); the radius strip is not among them.
    const T3DFaceList& faces() const { return moFaces; }
    // The polygons of a radius edge's strip, from its start to its end.
    const std::vector<T3DPlane*>& strip() const { return FStrip; }
    T3DViewState ViewState() const { return meViewState; }
    // Shows the faces and the strip in the solid state, hides them in the wire-frame state;
    // an edge of a gap panel never shows them.
    void SetViewState(T3DViewState AValue);

    // The front points of the vector-model edge's start, end and mid pairs.
    const TVMVector& StartPoint() const;
    const TVMVector& EndPoint() const;
    const TVMVector& midPoint() const;

private:
    void BuildStraight();
    void BuildElbow();
    void BuildRadius();
    void AddFace(std::initializer_list<TVMVector*> AVectors);
    void AddStripPolygon(const std::vector<TVMVector*>& AVectors);
    bool IsOfGap() const;

    T3DViewState meViewState;
    TEdge* mrEdge;
    TVMEdge& mrVMEdge;
    const T3DMaterialLibrary& mrMatLib;
    T3DFaceList moFaces;
    std::vector<T3DPlane*> FStrip;
};

// The glass header as a flat sheet along the top of its plane: a face over (0, 0), (0, Length),
// (Width, Length + ro), (Width, -lo), where an end whose angle lies between square and straight
// reaches Width x tan(angle - 90) further; laid flat by a roll of 90 and a turn of 90, one unit
// above the panel's top.
class T3DGlassHeader : public T3DDummyCube {
public:
    T3DGlassHeader(T3DViewState aeViewState, const T3DMaterialLibrary& arMatLib, TGlassHeader& arGlassHeader);

    TGlassHeader& GlassHeader() const { return FGlassHeader; }
    double RotationAngle() const { return FRotationAngle; }
    // Sets the turn angle too.
    void SetRotationAngle(double AValue);
    // The four corners in the header's own frame, before they become scene points.
    const TVMVectorList& Vectors() const { return *FVectors; }
    // The face named "front".
    T3DFace* face() const { return FFace; }
    T3DViewState ViewState() const { return FViewState; }
    // The solid state shows the sheet with its outline, the wire-frame state the outline only.
    void SetViewState(T3DViewState AValue);

private:
    TGlassHeader& FGlassHeader;
    const T3DMaterialLibrary& FMatLib;
    T3DViewState FViewState;
    double FRotationAngle = 0;
    std::unique_ptr<TVMVectorList> FVectors;
    T3DFace* FFace = nullptr;
};

class T3DGlassPanel : public T3DDummyCube {
public:
    // Builds the panel of arVMGlassPanel at once. arChannelCube is a cube the 3D shower made
    // for this panel; the panel places it like itself, and the channels, tracks, untop-mounted
    // door guides and the glass header (when arGlassHeader is given) hang in it, so that the
    // door animation does not move them.
    T3DGlassPanel(TVMGlassPanel& arVMGlassPanel, TGlassHeader* arGlassHeader, const T3DMaterialLibrary& arMatLib,
                  T3DDummyCube& arChannelCube, T3DViewState aeViewState);

    TGlassPanel* glassPanel() const { return mrGlassPanel; }
    TVMGlassPanel& VMGlassPanel() const { return mrVMGlassPanel; }
    T3DDummyCube& channelCube() const { return mrChannelCube; }
    TGlassHeader* GlassHeader() const { return FGlassHeader; }
    // The panel's first child: everything that moves with the glass.
    T3DDummyCube& BitsContainer() const { return *FBitsContainer; }
    // Inside the bits container: the parts that move with the glass.
    T3DDummyCube& PartsCube() const { return *mo3DPartsCube; }
    // Every 3D part made for the panel, wherever it hangs.
    const T3DPartList& parts() const { return mo3DParts; }
    // nullptr on a panel without the glass header.
    T3DGlassHeader* GlassHeader3D() const { return moGlassHeader; }
    // The faces and the edges, as built (they hang in the bits container).
    T3DFace* FrontGlassFace() const { return FFrontFace; }
    T3DFace* BackGlassFace() const { return FBackFace; }
    const std::vector<T3DEdge*>& Edges3D() const { return FEdges; }

    T3DViewState ViewState() const { return meViewState; }
    // In the solid state everything shows; in the wire-frame state only the outline frames of
    // the faces (and of the glass header) show, and the parts follow their own rule. A gap
    // panel keeps everything hidden and takes only the state.
    void SetViewState(T3DViewState AValue);

    double rotationAngle() const { return mfRotationAngle; }
    // Sets the panel's turn angle too.
    void SetRotationAngle(double AValue);
    // The lowest and the highest scene height of the outline.
    double extremeTop() const { return mfExtremeTop; }
    double extremeBottom() const { return mfExtremeBottom; }

    // The bits container's X -= afAmount.
    void shiftLeft(double afAmount);
    // Slides the glass by AValue percent of the panel's TopOverall: to the left for a door
    // hinged on the left, to the right for any other panel.
    void SetSliderAnimationPercent(double AValue);

    // The panel's direct child of that name; nullptr when there is none. The faces hang in the
    // bits container, so on a built panel these find nothing.
    T3DFace* frontFace() const;
    T3DFace* backFace() const;
    T3DSceneObject* flatFrame() const;

private:
    void Build();
    T3DFace* AddGlassFace(TVMVectorList& AVectors, const char* AName);
    void AddPart(TVMPart& AVMPart);
    void Place();
    // Shows and hides the panel's own objects for the state held.
    void ApplyViewState();

    TGlassPanel* mrGlassPanel;
    TVMGlassPanel& mrVMGlassPanel;
    const T3DMaterialLibrary& mrMatLib;
    T3DDummyCube& mrChannelCube;
    TGlassHeader* FGlassHeader;
    T3DDummyCube* FBitsContainer = nullptr;
    T3DDummyCube* mo3DPartsCube = nullptr;
    T3DPartList mo3DParts;
    T3DGlassHeader* moGlassHeader = nullptr;
    T3DViewState meViewState;
    double mfRotationAngle = 0;
    double mfExtremeTop = 0;
    double mfExtremeBottom = 0;
    T3DFace* FFrontFace = nullptr;
    T3DFace* FBackFace = nullptr;
    std::vector<T3DEdge*> FEdges;
};

// 3D panels that hang in the scene tree; the list only refers to them (the tree owns them).
class T3DGlassPanelList : public TRefList<T3DGlassPanel> {
public:
    T3DGlassPanelList()
        : TRefList("T3DGlassPanelList") {}

    // The first item made for arGlassPanel; nullptr when none.
    T3DGlassPanel* itemBy(const TGlassPanel* arGlassPanel) const;
};

} // namespace vardell
