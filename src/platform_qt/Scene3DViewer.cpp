/*
 * Paints a 3D scene in a QOpenGLWidget. SetEngine and SetScene only note what to show and ask for
 * a repaint; paintGL then takes the scene and camera from the engine if there is one, else from
 * the caller's pair. The renderer belongs to one OpenGL context: the first paint that has
 * something to draw makes it, and it is released with that context current, before the context or
 * the viewer goes.
 */
#include "platform_qt/Scene3DViewer.h"

#include "core/Logging.h"
#include "geometry/unit3DEngine.h"
#include "platform_qt/Scene3DRenderer.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>

#include <exception>
#include <string>

namespace vardell {

bool OpenGLViewsAvailable() {
    static const bool available = [] {
        QOpenGLContext context;
        // Asks for the same kind of format as the viewer does, so the answer holds for it. The
        // trial context is dropped at once and the answer, even a false one, is kept until the
        // program ends.
        context.setFormat(Renderer3DSurfaceFormat(QSurfaceFormat::defaultFormat()));
        return context.create();
    }();
    return available;
}

T3DSceneViewer::T3DSceneViewer(QWidget* AParent)
    : QOpenGLWidget(AParent) {
    // Has to happen before the widget is first shown, when Qt creates the context from this
    // format.
    setFormat(Renderer3DSurfaceFormat(format()));
}

T3DSceneViewer::~T3DSceneViewer() {
    // The base class destroys the context after this class is gone: no call back into it then.
    if (context()) {
        disconnect(context(), nullptr, this, nullptr);
    }
    if (FRenderer && context()) {
        makeCurrent();
        ReleaseRenderer();
        doneCurrent();
    }
}

void T3DSceneViewer::SetEngine(T3DEngine* AEngine) {
    FEngine = AEngine;
    // SetEngine and SetScene each clear what the other set, so there is one source at a time.
    FScene = nullptr;
    FCamera = nullptr;
    update();
}

void T3DSceneViewer::SetScene(T3DScene* AScene, T3DCamera* ACamera) {
    FEngine = nullptr;
    FScene = AScene;
    FCamera = ACamera;
    update();
}

void T3DSceneViewer::initializeGL() {
    // A widget moved to another window gets a new context; the old one's resources go with it.
    FRenderer.reset();
    FInitialiseFailed = false;
    // Qt sends this while the old context still works, the last moment at which the renderer's
    // objects can be freed in it.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        ReleaseRenderer();
        doneCurrent();
    });
}

void T3DSceneViewer::ReleaseRenderer() {
    if (FRenderer) {
        // Expects the context to be current, which both callers see to. A second call finds no
        // renderer and does nothing.
        FRenderer->Release();
        FRenderer.reset();
    }
}

void T3DSceneViewer::paintGL() {
    try {
        T3DScene* Scene = FEngine ? &FEngine->Scene() : FScene;
        T3DCamera* Camera = FEngine ? &FEngine->Camera() : FCamera;
        if (Scene && Camera && width() > 0 && height() > 0 && !FInitialiseFailed) {
            if (!FRenderer) {
                auto Renderer = std::make_unique<T3DSceneRenderer>();
                try {
                    Renderer->Initialise();
                } catch (...) {
                    // Tried once per context: the next context (initializeGL) tries again.
                    FInitialiseFailed = true;
                    throw;
                }
                // Kept only once Initialise has succeeded, so a renderer in FRenderer is ready to
                // draw.
                FRenderer = std::move(Renderer);
            }
            // width() and height() are logical pixels: a 400 x 300 widget at a ratio of 2 has an
            // 800 x 600 framebuffer, so the ratio is passed along.
            FRenderer->Render(*Scene, *Camera, width(), height(), logicalDpiX(),
                              devicePixelRatioF());
            return;
        }
    } catch (const std::exception& E) {
        Log().Error(std::string("3D view: the scene could not be drawn: ") + E.what());
    } catch (...) {
        Log().Error("3D view: the scene could not be drawn");
    }
    // Reached with nothing to draw, after a failure just logged, and silently on later paints once
    // Initialise has failed in this context.
    Clear3DBackground(*context()->functions());
}

} // namespace vardell
