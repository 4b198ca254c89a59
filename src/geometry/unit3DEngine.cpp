#include "geometry/unit3DEngine.h"

#include "business/Shower.h"
#include "geometry/unit3DShower.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vardell {

T3DEngine::T3DEngine()
    : FGLScene(std::make_unique<T3DScene>()) {
    FGLScene->SetObjectSorting(T3DScene::TObjectSorting::RenderFarthestFirst);
    T3DDummyCube& Root = FGLScene->Objects();
    FGLCamera = Root.AddChild(std::make_unique<T3DCamera>("camera"));
    // A child of the camera, so that the light moves with it.
    FGLLightSource = FGLCamera->AddChild(std::make_unique<T3DLightSource>("light"));
    FGLLightSource->SetDiffuse(T3DColor{0.42, 0.42, 0.42, 1});
    FGLLightSource->SetAmbient(T3DColor{0.38, 0.38, 0.38, 1});
    FGLLightSource->SetPosition(0, 0, 2000);
    FGLDummyCubeTarget = Root.AddChild(std::make_unique<T3DDummyCube>("target"));
    FGLCamera->SetTargetObject(FGLDummyCubeTarget);
    FGLDummyCubeShower = Root.AddChild(std::make_unique<T3DDummyCube>("showerCube"));
}

// The scene is the only member that owns anything; the tree refers to nothing else the engine
// holds, so freeing it with the scene is enough.
T3DEngine::~T3DEngine() = default;

void T3DEngine::UpdateShower(TShower* AShower) {
    T3DSceneUpdate Update(*FGLScene);
    FShower = AShower;
    F3DShower = nullptr;
    FGLDummyCubeShower->DeleteChildren();
    if (AShower == nullptr || !AShower->IsValid()) {
        FGLCamera->SetFocalLength(100);
        return;
    }
    try {
        F3DShower = FGLDummyCubeShower->AddChild(std::make_unique<T3DShower>(*AShower, FViewState));
        F3DShower->renderShower();
    } catch (...) {
        // No half-built scene is left behind: the view shows nothing until the next update.
        F3DShower = nullptr;
        FGLDummyCubeShower->DeleteChildren();
        throw;
    }
    ResetCameraPosition();
    ResetView();
}

void T3DEngine::ResetCameraPosition() {
    FGLCamera->SetPosition(0, 250, 5000);
    FGLCamera->SetDepthOfView(100000);
    FGLCamera->SetNearPlaneBias(1);
}

void T3DEngine::ResetView() {
    if (FShower == nullptr) {
        return;
    }
    FGLDummyCubeShower->ResetRotations();
    const double Rotation = F3DShower != nullptr ? F3DShower->RotationAngle() : 0;
    double Turn = 0;
    if (Rotation > 0 && Rotation < 350) {
        Turn = -Rotation / 2;
    }
    if (Rotation > 170 && Rotation < 190) {
        Turn += 45;
    }
    FGLDummyCubeShower->SetTurnAngle(Turn);
}

void T3DEngine::Rotate(double AByX, double AByY) {
    FGLCamera->MoveAroundTarget(AByY, -AByX);
}

void T3DEngine::Zoom(double AZoomBy) {
    FGLCamera->SetFocalLength(FGLCamera->FocalLength() + AZoomBy);
}

void T3DEngine::FitToWindow(double AWidth, double AHeight) {
    if (F3DShower == nullptr) {
        return;
    }
    const double Height = std::abs(F3DShower->ExtremeTop() - F3DShower->ExtremeBottom());
    const double Width = std::abs(F3DShower->ExtremeLeft() - F3DShower->ExtremeRight());
    // A design of no extent in one direction is fitted by the other; one of none at all keeps
    // the focal length.
    if (Height == 0 && Width == 0) {
        return;
    }
    double Scale = 0;
    if (Height == 0) {
        Scale = std::abs(AWidth) / Width;
    } else if (Width == 0) {
        Scale = std::abs(AHeight) / Height;
    } else {
        Scale = std::min(std::abs(AHeight) / Height, std::abs(AWidth) / Width);
    }
    FGLCamera->SetFocalLength(500 * Scale);
}

void T3DEngine::SetWireFrame(bool AValue) {
    const T3DViewState State = AValue ? vsWireFrame : vsSolid;
    if (State == FViewState) {
        return;
    }
    FViewState = State;
    if (F3DShower != nullptr) {
        F3DShower->SetViewState(State);
    }
}

void T3DEngine::SetAnimateAngle(double AValue) {
    if (F3DShower != nullptr) {
        F3DShower->SetAnimateAngle(AValue);
    }
}

} // namespace vardell
