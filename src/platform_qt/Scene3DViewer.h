#pragma once
// The on-screen view of one 3D engine's scene through its camera, drawn at the widget's logical
// DPI; with no engine it shows only the background. It asks for a compatibility context with a
// depth buffer, as the renderer needs.

#include <QOpenGLWidget>

#include <memory>

namespace vardell {

class T3DEngine;
class T3DSceneRenderer;

class T3DSceneViewer : public QOpenGLWidget {
public:
    explicit T3DSceneViewer(QWidget* AParent = nullptr);
    T3DSceneViewer(const T3DSceneViewer&) = delete;
    T3DSceneViewer& operator=(const T3DSceneViewer&) = delete;
    ~T3DSceneViewer() override;

    T3DEngine* Engine() const { return FEngine; }
    // Not owned; it must outlive the viewer or be replaced first. Repaints.
    void SetEngine(T3DEngine* AEngine);

protected:
    void initializeGL() override;
    // Never lets an exception out: a failure is logged and the view shows only the background.
    void paintGL() override;

private:
    void ReleaseRenderer();

    T3DEngine* FEngine = nullptr;
    std::unique_ptr<T3DSceneRenderer> FRenderer;
    // The renderer could not be set up in this context: logged once, not tried on every paint.
    bool FInitialiseFailed = false;
};

} // namespace vardell
