#include "geometry/unitWF.h"

#include "core/Raise.h"
#include "geometry/unitVMShower.h"
#include "geometry/unitWFPantograph.h"

namespace vardell {

TWFEdge::TWFEdge(TPantoGraph* APantoGraph, const TVMVector&, const TVMVector&, TVMEdge* arVMEdge)
    : mrVMEdge(arVMEdge), mrPantoGraph(APantoGraph) {
    RaiseDeveloperError("TWFEdge::TWFEdge is not built yet");
}
TWFEdge::TWFEdge(TPantoGraph* PantoGraph, TVMEdge* arVMEdge) : mrVMEdge(arVMEdge), mrPantoGraph(PantoGraph) {
    RaiseDeveloperError("TWFEdge::TWFEdge is not built yet");
}
double TWFEdge::ExtremeLeft() const { RaiseDeveloperError("TWFEdge::ExtremeLeft is not built yet"); }
double TWFEdge::ExtremeRight() const { RaiseDeveloperError("TWFEdge::ExtremeRight is not built yet"); }
double TWFEdge::ExtremeTop() const { RaiseDeveloperError("TWFEdge::ExtremeTop is not built yet"); }
double TWFEdge::ExtremeBottom() const { RaiseDeveloperError("TWFEdge::ExtremeBottom is not built yet"); }
double TWFEdge::ExtremeFront() const { RaiseDeveloperError("TWFEdge::ExtremeFront is not built yet"); }
double TWFEdge::ExtremeBack() const { RaiseDeveloperError("TWFEdge::ExtremeBack is not built yet"); }

std::size_t TWFEdgeList::Add(std::unique_ptr<TWFEdge>) { RaiseDeveloperError("TWFEdgeList::Add is not built yet"); }
TWFEdge* TWFEdgeList::mrGetItem(std::size_t) const { RaiseDeveloperError("TWFEdgeList::mrGetItem is not built yet"); }
void TWFEdgeList::mSetItem(std::size_t, std::unique_ptr<TWFEdge>) {
    RaiseDeveloperError("TWFEdgeList::mSetItem is not built yet");
}

TWFGlassPanel::TWFGlassPanel(TPantoGraph* PantoGraph, TVMGlassPanel* arVMGlassPanel, TGlassHeader* arGlassHeader)
    : mrVMGlassPanel(arVMGlassPanel), mrGlassPanel(nullptr), mrPantoGraph(PantoGraph), FGlassHeader(arGlassHeader) {
    RaiseDeveloperError("TWFGlassPanel::TWFGlassPanel is not built yet");
}
double TWFGlassPanel::ExtremeLeft() const { RaiseDeveloperError("TWFGlassPanel::ExtremeLeft is not built yet"); }
double TWFGlassPanel::ExtremeRight() const { RaiseDeveloperError("TWFGlassPanel::ExtremeRight is not built yet"); }
double TWFGlassPanel::ExtremeTop() const { RaiseDeveloperError("TWFGlassPanel::ExtremeTop is not built yet"); }
double TWFGlassPanel::ExtremeBottom() const { RaiseDeveloperError("TWFGlassPanel::ExtremeBottom is not built yet"); }
double TWFGlassPanel::ExtremeFront() const { RaiseDeveloperError("TWFGlassPanel::ExtremeFront is not built yet"); }
double TWFGlassPanel::ExtremeBack() const { RaiseDeveloperError("TWFGlassPanel::ExtremeBack is not built yet"); }
void TWFGlassPanel::RotateXZ(double) { RaiseDeveloperError("TWFGlassPanel::RotateXZ is not built yet"); }
void TWFGlassPanel::Translate(double, double, double) {
    RaiseDeveloperError("TWFGlassPanel::Translate is not built yet");
}

std::size_t TWFGlassPanelList::Add(std::unique_ptr<TWFGlassPanel>) {
    RaiseDeveloperError("TWFGlassPanelList::Add is not built yet");
}
TWFGlassPanel* TWFGlassPanelList::mrGetItem(std::size_t) const {
    RaiseDeveloperError("TWFGlassPanelList::mrGetItem is not built yet");
}
void TWFGlassPanelList::mSetItem(std::size_t, std::unique_ptr<TWFGlassPanel>) {
    RaiseDeveloperError("TWFGlassPanelList::mSetItem is not built yet");
}
TWFGlassPanel* TWFGlassPanelList::itemBy(const TGlassPanel*) const {
    RaiseDeveloperError("TWFGlassPanelList::itemBy is not built yet");
}

TWFShower::TWFShower(TPantoGraph* PantoGraph, TShower* arShower) : mrShower(arShower), mrPantoGraph(PantoGraph) {
    RaiseDeveloperError("TWFShower::TWFShower is not built yet");
}
TWFShower::~TWFShower() = default;
void TWFShower::Translate(double, double, double) { RaiseDeveloperError("TWFShower::Translate is not built yet"); }
void TWFShower::Plot() { RaiseDeveloperError("TWFShower::Plot is not built yet"); }
void TWFShower::ArrangePanels() { RaiseDeveloperError("TWFShower::ArrangePanels is not built yet"); }

void DrawWireFrameOnCanvas(IWFPixelCanvas&, int, TShower&) {
    RaiseDeveloperError("DrawWireFrameOnCanvas is not built yet");
}
void DrawWireFrame(IWFPixelCanvas&, int, TShower&) { RaiseDeveloperError("DrawWireFrame is not built yet"); }

} // namespace vardell
