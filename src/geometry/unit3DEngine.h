#pragma once
// The 3D scene of one design: a scene with a camera, a light that moves with the camera, the
// camera's target at the origin and a grouping object that holds the 3D shower. Each view (the
// 3D window, a report picture) holds an engine of its own.

#include "geometry/unit3DConst.h"
#include "geometry/unit3DObjects.h"

#include <memory>

namespace vardell {

class TShower;
class T3DShower;

class T3DEngine {
public:
    T3DEngine();
    T3DEngine(const T3DEngine&) = delete;
    T3DEngine& operator=(const T3DEngine&) = delete;
    ~T3DEngine();

    T3DScene& Scene() const { return *FGLScene; }
    T3DCamera& Camera() const { return *FGLCamera; }
    T3DLightSource& LightSource() const { return *FGLLightSource; }
    T3DDummyCube& Target() const { return *FGLDummyCubeTarget; }
    T3DDummyCube& Shower3D() const { return *FGLDummyCubeShower; }
    TShower* Shower() const { return FShower; }
    // nullptr when no valid design is shown.
    T3DShower* Current3DShower() const { return F3DShower; }
    T3DViewState ViewState() const { return FViewState; }

    // Builds the scene of AShower from scratch (nil or an invalid design: an empty scene and
    // focal length 100).
    void UpdateShower(TShower* AShower);
    void ResetCameraPosition();
    void ResetView();
    // Moves the camera round its target: pitch by AByY, turn by -AByX (degrees).
    void Rotate(double AByX, double AByY);
    void Zoom(double AZoomBy);
    // Sets the focal length so that the design fills a view of AWidth x AHeight pixels.
    void FitToWindow(double AWidth, double AHeight);

    bool WireFrame() const { return FViewState == vsWireFrame; }
    void SetWireFrame(bool AValue);
    void SetAnimateAngle(double AValue);

private:
    std::unique_ptr<T3DScene> FGLScene;
    T3DCamera* FGLCamera = nullptr;
    T3DLightSource* FGLLightSource = nullptr;
    T3DDummyCube* FGLDummyCubeTarget = nullptr;
    T3DDummyCube* FGLDummyCubeShower = nullptr;
    TShower* FShower = nullptr;
    T3DShower* F3DShower = nullptr;
    T3DViewState FViewState = vsSolid;
};

} // namespace vardell
