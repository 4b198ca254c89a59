#pragma once
// The on-screen view of one 3D engine's scene through its camera, drawn at the widget's logical
// DPI; with no engine it shows only the background. It asks for a compatibility context with a
// depth buffer, as the renderer needs.

#include <QOpenGLWidget>

#include <memory>

namespace vardell {

class T3DCamera;
class T3DEngine;
class T3DScene;
class T3DSceneRenderer;

// Whether this platform can show OpenGL widgets (an OpenGL context can be made); asked once. A
// window that would show a 3D view shows a plain panel instead when it cannot.
bool OpenGLViewsAvailable();

class T3DSceneViewer : public QOpenGLWidget {
public:
    explicit T3DSceneViewer(QWidget* AParent = nullptr);
    T3DSceneViewer(const T3DSceneViewer&) = delete;
    T3DSceneViewer& operator=(const T3DSceneViewer&) = delete;
    ~T3DSceneViewer() override;

    T3DEngine* Engine() const { return FEngine; }
    // Not owned; it must outlive the viewer or be replaced first. Repaints.
    void SetEngine(T3DEngine* AEngine);
    // Shows a caller's scene through its camera instead of an engine's (both not owned, both
    // outliving the viewer or replaced first; nullptr shows only the background). Repaints.
    void SetScene(T3DScene* AScene, T3DCamera* ACamera);
    T3DScene* Scene() const { return FScene; }
    T3DCamera* Camera() const { return FCamera; }

protected:
    void initializeGL() override;
    // Never lets an exception out: a failure is logged and the view shows only the background.
    void paintGL() override;

private:
    void ReleaseRenderer();

    T3DEngine* FEngine = nullptr;
    T3DScene* FScene = nullptr;
    T3DCamera* FCamera = nullptr;
    std::unique_ptr<T3DSceneRenderer> FRenderer;
    // The renderer could not be set up in this context: logged once, not tried on every paint.
    bool FInitialiseFailed = false;
};

} // namespace vardell
