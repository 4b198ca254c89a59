/*
 * Turns one shower design into a tree of 3D objects. The constructor updates the vector model and
 * fills the material library; renderShower then makes a 3D object for each vector-model panel and
 * part and moves the whole group to the origin. The tree owns those objects, while mo3DPanels and
 * mo3DParts only refer to them so that later view state and door animation calls can reach them.
 */
#include "geometry/unit3DShower.h"

#include "business/GlassHeader.h"
#include "business/GlassPanel.h"
#include "business/Series.h"
#include "business/Shower.h"
#include "geometry/unitVMShower.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace vardell {

namespace {

// A null AAmbient leaves the ambient colour of both sides as it was.
void SetBothSides(T3DMaterial& AMaterial, const T3DColor* AAmbient, const T3DColor& ADiffuse) {
    for (T3DFaceProperties* Side : {&AMaterial.FrontProperties(), &AMaterial.BackProperties()}) {
        if (AAmbient != nullptr) {
            Side->Ambient = *AAmbient;
        }
        Side->Diffuse = ADiffuse;
    }
}

double Least(double A, double B) {
    return std::min(A, B);
}

double Greatest(double A, double B) {
    return std::max(A, B);
}

// APick over AValue of every item of ARange; 0 for an empty range.
template <class TRange, class TValue, class TPick>
double Extreme(const TRange& ARange, TValue AValue, TPick APick) {
    // Any lets the first value in unchanged, so the starting 0 never competes: -5 and -3 under
    // Greatest give -3, not 0.
    bool Any = false;
    double Result = 0;
    for (const auto& Item : ARange) {
        const double Value = std::invoke(AValue, *Item);
        Result = Any ? APick(Result, Value) : Value;
        Any = true;
    }
    return Result;
}

} // namespace

// mrVMShower is declared before mrShower and so initialised first; it has to take arShower, as
// mrShower is not yet bound.
T3DShower::T3DShower(TShower& arShower, T3DViewState aeBuildViewState)
    : T3DDummyCube("shower")
    , mrVMShower(std::make_unique<TVMShower>(&arShower))
    , mrShower(arShower)
    , FBuildViewState(aeBuildViewState)
    , moGLMaterialLibrary(std::make_unique<T3DMaterialLibrary>()) {
    mrVMShower->update(true, true, true);

    const T3DColor White{1, 1, 1, 1};
    const T3DColor Hardware{0.8, 0.8, 0.8, 1};
    T3DMaterial& Glass = moGLMaterialLibrary->AddMaterial(cMatGlassFace);
    SetBothSides(Glass, &White, GlassColour);
    Glass.SetBlendingMode(T3DBlendingMode::Transparency);
    SetBothSides(moGLMaterialLibrary->AddMaterial(cMatHardwareFace), &Hardware, Hardware);
    SetBothSides(moGLMaterialLibrary->AddMaterial(cMatHardwareFaceHighlight), nullptr, T3DColor{0.3, 0.3, 1.0, 0.7});
    SetBothSides(moGLMaterialLibrary->AddMaterial(cMatWaterBar), nullptr, T3DColor{0.9, 0.81, 0.81, 1});
}

T3DShower::~T3DShower() {
    // The panels and parts refer to the material library and the vector model: they go first.
    clearShower();
}

void T3DShower::clearShower() {
    // The lists hold plain references, so they are emptied before DeleteChildren frees the objects
    // they point to.
    mo3DPanels.Clear();
    mo3DParts.Clear();
    DeleteChildren();
}

TGlassPanel* T3DShower::GlassHeaderPanel() const {
    if (!mrShower.PartSeries().HeadSupport().GlassHeaderInUse()) {
        return nullptr;
    }
    TGlassPanel* Door = mrShower.GetFirstDoorPanel();
    if (Door == nullptr) {
        return nullptr;
    }
    const TGlassPanelList Plane = mrShower.GetPlane(Door);
    return Plane.empty() ? nullptr : Plane.front();
}

void T3DShower::renderShower() {
    // Makes a repeated render replace the scene instead of adding to it. The vector model is not
    // updated here.
    clearShower();
    TGlassPanel* HeaderPanel = GlassHeaderPanel();
    for (const std::unique_ptr<TVMGlassPanel>& VMPanel : mrVMShower->VMPanels()) {
        // Made before its panel, whose constructor takes a reference to it.
        T3DDummyCube* ChannelCube = AddChild(std::make_unique<T3DDummyCube>("channels"));
        TGlassHeader* Header =
            HeaderPanel != nullptr && VMPanel->glassPanel() == HeaderPanel ? &mrShower.GlassHeader() : nullptr;
        mo3DPanels.Add(AddChild(std::make_unique<T3DGlassPanel>(*VMPanel, Header, *moGLMaterialLibrary,
                                                                *ChannelCube, FBuildViewState)));
    }
    for (const std::unique_ptr<TVMPart>& VMPart : mrVMShower->VMParts()) {
        mo3DParts.Add(AddChild(std::make_unique<T3DPart>(FBuildViewState, *moGLMaterialLibrary, *VMPart)));
    }
    // Comes last because the top and bottom extremes are read from the 3D panels just added.
    Centre();
}

void T3DShower::Centre() {
    const double L = ExtremeLeft();
    const double R = ExtremeRight();
    const double T = ExtremeTop();
    const double B = ExtremeBottom();
    const double F = ExtremeFront();
    const double K = ExtremeBack();
    SetX(-(L + R) / 2);
    // With T = -80 and B = 2 the middle lies at -39, and Y = 39 brings it to 0.
    SetY(B > 0 ? std::abs(B + T) / 2 : std::abs(T - B) / 2);
    // Equals (F + K) / 2: F = 10 and K = -30 give -(20 - 10) = -10.
    SetZ(-((F - K) / 2 - F));
    const TGlassPanel* Right = mrShower.ExtremeRightPanel();
    mfRotationAngle = Right != nullptr ? Right->AbsRotation() : 0;
}

double T3DShower::ExtremeLeft() const {
    return Extreme(mrShower.Panels(), &TGlassPanel::ExtremeLeft, Least);
}

double T3DShower::ExtremeRight() const {
    return Extreme(mrShower.Panels(), &TGlassPanel::ExtremeRight, Greatest);
}

double T3DShower::ExtremeFront() const {
    return Extreme(mrShower.Panels(), &TGlassPanel::ExtremeFront, Greatest);
}

double T3DShower::ExtremeBack() const {
    return Extreme(mrShower.Panels(), &TGlassPanel::ExtremeBack, Least);
}

// Reads the 3D panels, not the design's, so it stays 0 until renderShower has run.
double T3DShower::ExtremeTop() const {
    return Extreme(mo3DPanels, &T3DGlassPanel::extremeTop, Least);
}

double T3DShower::ExtremeBottom() const {
    return Extreme(mo3DPanels, &T3DGlassPanel::extremeBottom, Greatest);
}

void T3DShower::SetViewState(T3DViewState AValue) {
    // meViewState starts at vsNone whatever the build state, so a first call with the build state
    // still reaches every object.
    if (AValue == meViewState) {
        return;
    }
    meViewState = AValue;
    // Keeps the next renderShower in the state now shown.
    FBuildViewState = AValue;
    for (T3DPart* Part : mo3DParts) {
        Part->SetViewState(AValue);
    }
    for (T3DGlassPanel* Panel : mo3DPanels) {
        Panel->SetViewState(AValue);
    }
}

void T3DShower::SetAnimateAngle(double AValue) {
    const bool Slider = mrShower.IsSlider();
    for (T3DGlassPanel* Panel : mo3DPanels) {
        const TGlassPanel* Design = Panel->glassPanel();
        if (!Design->IsDoor()) {
            continue;
        }
        if (Slider) {
            Panel->SetSliderAnimationPercent(AValue);
        } else {
            // Sets the turn from rotationAngle: at 90 with AValue 30, a left-hinged door goes to
            // 60 and any other to 120.
            Panel->SetTurnAngle(Panel->rotationAngle() + (Design->IsDoorHingedLeft() ? -AValue : AValue));
        }
    }
}

} // namespace vardell
