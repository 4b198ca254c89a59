#pragma once
// Pictures of a 3D scene without a window: an offscreen surface, an OpenGL context and a
// framebuffer object, all made on the first snapshot, so a program that never asks for one
// never needs OpenGL. A snapshot renderer frees its OpenGL objects as it goes, so it must be
// destroyed before the QApplication: never hold one in a static.

#include <QImage>
#include <QSize>

#include <functional>
#include <memory>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace vardell {

class T3DCamera;
class T3DEngine;
class T3DScene;
class T3DSceneRenderer;
class TShower;

// A size of zero or less in either direction: EkwDeveloperException naming it.
void Check3DPictureSize(const QSize& ASize);

class T3DSnapshotRenderer {
public:
    // Makes a created context, or nullptr when OpenGL refuses one.
    using TContextMaker = std::function<std::unique_ptr<QOpenGLContext>()>;

    // With the system's own OpenGL contexts.
    T3DSnapshotRenderer();
    explicit T3DSnapshotRenderer(TContextMaker AContextMaker);
    T3DSnapshotRenderer(const T3DSnapshotRenderer&) = delete;
    T3DSnapshotRenderer& operator=(const T3DSnapshotRenderer&) = delete;
    // Frees the OpenGL objects in its own context and makes the caller's current context current
    // again. Before the QApplication goes.
    ~T3DSnapshotRenderer();

    // An OpenGL context of the default format with a depth buffer, a compatibility profile on
    // the desktop (the renderer's shaders need one); nullptr when none can be created.
    static std::unique_ptr<QOpenGLContext> MakeDefaultContext();

    // How a snapshot is drawn: plainly, one sample per pixel, or smoothed with 16 samples per
    // pixel where the context offers them (else with the most it offers).
    enum class TSampling { Plain, Smoothed };

    // ACamera's view of AScene as a picture of exactly ASize pixels at ADpi logical dots per
    // inch. No OpenGL context to be had: EkwException saying so. A size of zero or less in
    // either direction, or larger than the framebuffer the context allows:
    // EkwDeveloperException naming the size.
    QImage Snapshot(const T3DScene& AScene, const T3DCamera& ACamera, const QSize& ASize, double ADpi = 96,
                    TSampling ASampling = TSampling::Plain);
    // The samples per pixel of the last snapshot's framebuffer (0 for a plain one).
    int LastSamples() const { return FSamples; }

    // The 3D picture of a design for a report: AEngine shows ADesign, fitted to ASize, as a
    // snapshot at 96 dpi. Errors as Snapshot's.
    QImage ReportPicture(T3DEngine& AEngine, TShower* ADesign, const QSize& ASize);

    // Whether the context has been made (by an earlier snapshot).
    bool HasContext() const { return FContext != nullptr; }

private:
    void MakeContext();
    int MaximumFramebufferSide();

    TContextMaker FContextMaker;
    std::unique_ptr<QOpenGLContext> FContext;
    std::unique_ptr<QOffscreenSurface> FSurface;
    std::unique_ptr<QOpenGLFramebufferObject> FFramebuffer;
    std::unique_ptr<T3DSceneRenderer> FRenderer;
    int FMaximumSide = 0;
    int FSamples = 0;
};

} // namespace vardell
