#pragma once
// The scene object that holds one design: it builds the design's vector model with glass,
// cutouts and hardware, makes a 3D panel for each vector-model panel, keeps the material
// library the panels and parts draw with, centres the model on the origin and drives the door
// animation.

#include "geometry/unit3DConst.h"
#include "geometry/unit3DGlassPanel.h"
#include "geometry/unit3DObjects.h"
#include "geometry/unit3DPart.h"

#include <memory>

namespace vardell {

class TGlassPanel;
class TShower;
class TVMShower;

class T3DShower : public T3DDummyCube {
public:
    // Models arShower (not owned; it must outlive this object). The panels and parts are built
    // in aeBuildViewState, the state of the view that makes the scene; the 3D shower's own view
    // state stays 0 until it is first set.
    T3DShower(TShower& arShower, T3DViewState aeBuildViewState);
    ~T3DShower() override;

    TShower& shower() const { return mrShower; }
    TVMShower& VMShower() const { return *mrVMShower; }
    const T3DGlassPanelList& panels() const { return mo3DPanels; }
    const T3DPartList& parts() const { return mo3DParts; }
    const T3DMaterialLibrary& MaterialLibrary() const { return *moGLMaterialLibrary; }

    // Builds the scene from the vector model: a channel cube and a 3D panel per panel, the
    // shower's own parts, then centres the model.
    void renderShower();
    // Empties both lists and frees every child.
    void clearShower();

    // The absolute rotation of the design's extreme right panel, as of the last render.
    double RotationAngle() const { return mfRotationAngle; }

    // Plan extremes over the design's panels (0 without panels).
    double ExtremeLeft() const;
    double ExtremeRight() const;
    double ExtremeFront() const;
    double ExtremeBack() const;
    // Scene heights over the 3D panels (0 without panels): the lowest extremeTop and the
    // highest extremeBottom.
    double ExtremeTop() const;
    double ExtremeBottom() const;

    T3DViewState ViewState() const { return meViewState; }
    // Ignored when unchanged; otherwise passed to every part and then to every panel.
    void SetViewState(T3DViewState AValue);
    // Opens the doors by AValue: a swing door turns by AValue degrees away from its closed
    // position, a sliding door slides by AValue percent; 0 closes every door.
    void SetAnimateAngle(double AValue);

private:
    // The panel that carries the glass header: the first panel of the first door's plane when
    // the series' head support uses a glass header; nullptr otherwise.
    TGlassPanel* GlassHeaderPanel() const;
    void Centre();

    std::unique_ptr<TVMShower> mrVMShower;
    TShower& mrShower;
    T3DViewState meViewState = vsNone;
    T3DViewState FBuildViewState;
    T3DGlassPanelList mo3DPanels;
    T3DPartList mo3DParts;
    std::unique_ptr<T3DMaterialLibrary> moGLMaterialLibrary;
    double mfRotationAngle = 0;
};

} // namespace vardell
