#pragma once
// The wire frame of a whole shower: every glass panel's outer outline seen from above at an
// angle, the outlines of its hardware, an optional glass header, and the site measures beside
// the edges they belong to. Built from the vector model, with Y negated, the panels turned and
// moved into their places around the enclosure, and plotted with a fixed viewing transform.

#include "geometry/OwnedList.h"
#include "geometry/WFPixelCanvas.h"
#include "geometry/unitVMVector.h"
#include "geometry/unitWFPart.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vardell {

class TGlassHeader;
class TGlassPanel;
class TPantoGraph;
class TShower;
class TVMEdge;
class TVMGlassPanel;
class TVMShower;

class TWFEdge {
public:
    // Copies of the two points with Y negated; arVMEdge is nil for the glass header's edges.
    TWFEdge(TPantoGraph* APantoGraph, const TVMVector& AStartPoint, const TVMVector& AEndPoint,
            TVMEdge* arVMEdge);
    // From the outer points of the edge's start and end pairs.
    TWFEdge(TPantoGraph* PantoGraph, TVMEdge* arVMEdge);
    TWFEdge(const TWFEdge&) = delete;
    TWFEdge& operator=(const TWFEdge&) = delete;

    TVMVector& StartPoint() { return *moStartPoint; }
    TVMVector& EndPoint() { return *moEndPoint; }
    const TVMVector& StartPoint() const { return *moStartPoint; }
    const TVMVector& EndPoint() const { return *moEndPoint; }
    TVMEdge* VMEdge() const { return mrVMEdge; }

    double ExtremeLeft() const;
    double ExtremeRight() const;
    double ExtremeTop() const;
    double ExtremeBottom() const;
    double ExtremeFront() const;
    double ExtremeBack() const;

private:
    std::unique_ptr<TVMVector> moStartPoint;
    std::unique_ptr<TVMVector> moEndPoint;
    TVMEdge* mrVMEdge;
    TPantoGraph* mrPantoGraph;
};

class TWFEdgeList : public TOwnedList<TWFEdge> {
public:
    TWFEdgeList()
        : TOwnedList("TWFEdgeList") {}

    TWFEdge* mrGetItem(std::size_t AIndex) const { return Item(AIndex); }
    void mSetItem(std::size_t AIndex, std::unique_ptr<TWFEdge> AItem) { SetItem(AIndex, std::move(AItem)); }
};

class TWFGlassPanel {
public:
    // The panel's edges and parts, and the glass header's four edges when arGlassHeader is set.
    TWFGlassPanel(TPantoGraph* PantoGraph, TVMGlassPanel* arVMGlassPanel, TGlassHeader* arGlassHeader);
    TWFGlassPanel(const TWFGlassPanel&) = delete;
    TWFGlassPanel& operator=(const TWFGlassPanel&) = delete;

    TWFEdgeList& Edges() { return *moEdges; }
    TWFPartList& Parts() { return *moParts; }
    // The last translation and XZ rotation applied.
    const TVMVector& RelativeXYZ() const { return *moRelativeXYZ; }
    double RelativeRot() const { return mfRelativeRot; }
    TVMGlassPanel* VMGlassPanel() const { return mrVMGlassPanel; }
    TGlassPanel* GlassPanel() const { return mrGlassPanel; }
    TGlassHeader* GlassHeader() const { return FGlassHeader; }

    // Over the edges' points, and always including 0.
    double ExtremeLeft() const;
    double ExtremeRight() const;
    double ExtremeTop() const;
    double ExtremeBottom() const;
    double ExtremeFront() const;
    double ExtremeBack() const;

    // Turns every edge point and part vector about the Y axis (degrees).
    void RotateXZ(double afAngle);
    void Translate(double afDX, double afDY, double afDZ);

private:
    std::unique_ptr<TWFEdgeList> moEdges;
    std::unique_ptr<TWFPartList> moParts;
    std::unique_ptr<TVMVector> moRelativeXYZ;
    TVMGlassPanel* mrVMGlassPanel;
    TGlassPanel* mrGlassPanel;
    TPantoGraph* mrPantoGraph;
    double mfRelativeRot = 0;
    TGlassHeader* FGlassHeader;
};

class TWFGlassPanelList : public TOwnedList<TWFGlassPanel> {
public:
    TWFGlassPanelList()
        : TOwnedList("TWFGlassPanelList") {}

    TWFGlassPanel* mrGetItem(std::size_t AIndex) const { return Item(AIndex); }
    void mSetItem(std::size_t AIndex, std::unique_ptr<TWFGlassPanel> AItem) {
        SetItem(AIndex, std::move(AItem));
    }
    // The wire-frame panel of arGlassPanel; nullptr when none.
    TWFGlassPanel* itemBy(const TGlassPanel* arGlassPanel) const;
};

class TWFShower {
public:
    // Builds the vector model (glass, cutouts and hardware), a wire-frame panel of each of its
    // panels, and arranges them around the enclosure. The plotter and the shower are not owned.
    TWFShower(TPantoGraph* PantoGraph, TShower* arShower);
    TWFShower(const TWFShower&) = delete;
    TWFShower& operator=(const TWFShower&) = delete;
    ~TWFShower();

    TVMShower& VMShower() { return *mrVMShower; }
    TShower* Shower() const { return mrShower; }
    TWFGlassPanelList& Panels() { return *moWFPanels; }

    // The extent of the arranged panels, before the final centring move.
    double ExtremeLeft() const { return mfExtremeLeft; }
    double ExtremeRight() const { return mfExtremeRight; }
    double ExtremeTop() const { return mfExtremeTop; }
    double ExtremeBottom() const { return mfExtremeBottom; }
    double ExtremeFront() const { return mfExtremeFront; }
    double ExtremeBack() const { return mfExtremeBack; }

    // Moves every panel.
    void Translate(double afDX, double afDY, double afDZ);
    // Draws every panel that is not a gap, its parts and its measure labels through the plotter.
    void Plot();

private:
    void ArrangePanels();

    std::unique_ptr<TVMShower> mrVMShower;
    TShower* mrShower;
    TPantoGraph* mrPantoGraph;
    std::unique_ptr<TWFGlassPanelList> moWFPanels;
    double mfExtremeLeft = 0;
    double mfExtremeRight = 0;
    double mfExtremeTop = 0;
    double mfExtremeBottom = 0;
    double mfExtremeFront = 0;
    double mfExtremeBack = 0;
};

// The azimuth, in degrees, the wire frame is seen from when the design's panels turn by
// AAngleForAllPanels degrees in all: that angle when it is 0 or less, 45 from 170 to 190 (a U),
// else half of it.
double WireFrameAzimuth(double AAngleForAllPanels);
// The view size of the viewing transform for an arranged extent of AWidth x AHeight: a fortieth
// of the larger, both rounded half to even, and at least 1. An extent that is not a finite
// number counts as 0 (and is logged).
std::int64_t WireFrameViewSize(double AWidth, double AHeight);

// Sets up the plotter (orthographic, the viewport over the whole picture, the world window
// -60 .. 60 both ways, the viewing transform) and the model of AShower, and plots it onto
// PantoCanvas as an ASize x ASize picture. Plotter errors pass through (EGraphicsError and the
// other math errors, std::runtime_error).
void DrawWireFrameOnCanvas(IWFPixelCanvas& PantoCanvas, int ASize, TShower& AShower);

// The picture with its white ground: a white rectangle over (0, 0, ASize, ASize) in a white pen
// and the canvas's default brush (white and solid), then DrawWireFrameOnCanvas. The platform
// gives it a canvas that records the picture and replays it onto the report.
void DrawWireFrame(IWFPixelCanvas& ACanvas, int ASize, TShower& AShower);

} // namespace vardell
