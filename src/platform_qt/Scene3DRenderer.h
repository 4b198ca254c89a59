#pragma once
// Draws a 3D scene, seen by one of its cameras, into the current OpenGL context: the surfaces of
// every visible drawable lit by the scene's first visible light, its line sets, opaque surfaces
// first and then the transparent ones back to front. The screen viewer and the offscreen
// snapshots share it. The draw lists are built afresh on every render from the scene as it is,
// so a change anywhere in the tree shows on the next frame. Its shaders are GLSL 1.20 (ES 1.00 on
// OpenGL ES): on the desktop it needs a compatibility profile or a 2.1 context, never a core one.

#include "geometry/unit3DObjects.h"

#include <QOpenGLFunctions>
#include <QSurfaceFormat>

#include <cstdint>
#include <memory>
#include <vector>

class QMatrix4x4;
class QOpenGLBuffer;
class QOpenGLShaderProgram;
class QOpenGLVertexArrayObject;

namespace vardell {

// The background of every 3D view and picture.
inline constexpr T3DColor c3DBackgroundColour{1, 1, 1, 1};

// What one render draws, in the scene's frame, ready to go to the GPU. Made without OpenGL.
struct T3DDrawList {
    // Interleaved vertices: position X, Y, Z and normal X, Y, Z, three per triangle.
    static constexpr int cFloatsPerVertex = 6;

    struct TSurfaceRun {
        const T3DMaterial* Material = nullptr; // nullptr: the library defaults
        bool TwoSided = true;
        std::size_t FirstVertex = 0;
        std::size_t VertexCount = 0;
    };
    struct TLineStrip {
        T3DColor Colour;
        double Width = 1;
        bool AntiAliased = false;
        std::size_t FirstVertex = 0;
        std::size_t VertexCount = 0;
    };

    // Triangles of opaque materials, one run per material and sidedness.
    std::vector<TSurfaceRun> Opaque;
    // Triangles of transparent materials, farthest first (by the view depth of each triangle's
    // centroid), in runs of neighbours that share material and sidedness.
    std::vector<TSurfaceRun> Transparent;
    std::vector<TLineStrip> Lines;
    // Surface vertices (opaque runs, then transparent runs), cFloatsPerVertex floats each.
    std::vector<float> SurfaceVertices;
    // Line vertices, three floats (X, Y, Z) each.
    std::vector<float> LineVertices;

    bool HasLight = false;
    T3DVector LightPosition;
    T3DColor LightAmbient{0, 0, 0, 1};
    T3DColor LightDiffuse{0, 0, 0, 1};
};

// Collects what ACamera sees of AScene: the visible objects (an invisible one hides its
// subtree) through their matrices, and the first visible light. A camera's children sit in its
// view frame (T3DCamera::ViewToScene), so a light under a camera moves and turns with its view.
T3DDrawList Build3DDrawList(const T3DScene& AScene, const T3DCamera& ACamera);

// Column-major 4 x 4 matrices as OpenGL takes them.
struct T3DGLMatrix {
    float M[16] = {};
};
// The camera's perspective: a length shows on screen at the size T3DCamera::Project gives it,
// clipped at the camera's near plane and depth of view. A depth of view not beyond the near
// plane: EkwDeveloperException.
T3DGLMatrix Camera3DProjection(const T3DCamera& ACamera, int AWidth, int AHeight, double ADpi);

// AFormat with what the renderer needs of its context: a depth buffer of 24 bits at least and,
// on the desktop, a compatibility profile (a core profile refuses the GLSL 1.20 shaders).
QSurfaceFormat Renderer3DSurfaceFormat(QSurfaceFormat AFormat);

// Clears colour and depth of the bound framebuffer to the background.
void Clear3DBackground(QOpenGLFunctions& AFunctions);

class T3DSceneRenderer : protected QOpenGLFunctions {
public:
    T3DSceneRenderer();
    T3DSceneRenderer(const T3DSceneRenderer&) = delete;
    T3DSceneRenderer& operator=(const T3DSceneRenderer&) = delete;
    ~T3DSceneRenderer();

    // Makes the shaders and buffers in the current context; a shader the driver refuses:
    // EkwException with the driver's log. Called once per context, before the first Render.
    void Initialise();
    bool Initialised() const { return FProgram != nullptr; }
    // Clears to the background and draws ACamera's view of AScene into the bound framebuffer,
    // a viewport of AWidth x AHeight logical pixels at ADpi logical dots per inch, with
    // ADevicePixelRatio framebuffer pixels to the logical pixel. A size of zero or less:
    // EkwDeveloperException.
    void Render(const T3DScene& AScene, const T3DCamera& ACamera, int AWidth, int AHeight, double ADpi,
                double ADevicePixelRatio = 1.0);
    // Frees the shaders and buffers; the context Initialise ran in must be current.
    void Release();

private:
    // Binds the surface program with the surface buffer's positions and normals as its
    // attributes; ReleaseSurfaceProgram undoes it.
    void BindSurfaceProgram();
    void ReleaseSurfaceProgram();
    void DrawSurfaces(const std::vector<T3DDrawList::TSurfaceRun>& ARuns, const T3DDrawList& AList,
                      bool ATransparent);
    void DrawLines(const T3DDrawList& AList, const QMatrix4x4& ATransform, double ADevicePixelRatio);

    std::unique_ptr<QOpenGLShaderProgram> FProgram;
    std::unique_ptr<QOpenGLShaderProgram> FLineProgram;
    std::unique_ptr<QOpenGLBuffer> FSurfaceBuffer;
    std::unique_ptr<QOpenGLBuffer> FLineBuffer;
    std::unique_ptr<QOpenGLVertexArrayObject> FVertexArray;
};

} // namespace vardell
