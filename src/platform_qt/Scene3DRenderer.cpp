/*
 * Flattens a scene tree into vertex lists on the CPU and then draws them with OpenGL.
 * CollectDrawList walks the tree once through a TCollector, carries vertices into the scene's
 * frame, groups opaque triangles by material and sorts transparent ones by view depth. Render
 * uploads that list and draws opaque surfaces, then lines, then transparent surfaces, under one
 * projection-times-view matrix. The programs, buffers and vertex array come from Initialise, which
 * has to run in the current context before Render; Release drops them and makes Initialise
 * necessary again.
 */
#include "platform_qt/Scene3DRenderer.h"

#include "core/Raise.h"

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace vardell {

namespace {

// --- Collecting the draw list ------------------------------------------------------------------

struct TTriangle {
    const T3DMaterial* Material = nullptr;
    bool TwoSided = true;
    // Distance in front of the camera along its view axis; the larger value is farther away and is
    // drawn earlier.
    double Depth = 0;
    // Three vertices of six floats, already in the scene's frame, so a sorted triangle is copied
    // to the vertex list as one block.
    float Data[3 * T3DDrawList::cFloatsPerVertex] = {};
};

// State carried through the tree walk. Opaque vertices gather in one group per key, so meshes that
// share a material end in one run; transparent triangles stay single, because they are sorted
// across object borders.
struct TCollector {
    // Serves the depth of transparent triangles alone; the collected vertices stay in the scene's
    // frame.
    T3DMatrix View;
    // Opaque triangles by material and sidedness, in the order the keys first appear.
    std::vector<std::pair<std::pair<const T3DMaterial*, bool>, std::vector<float>>> OpaqueGroups;
    // Holds positions in OpaqueGroups rather than pointers, since growing that vector moves its
    // groups. The map itself sorts by pointer value, which is why the drawing order is taken from
    // the vector.
    std::map<std::pair<const T3DMaterial*, bool>, std::size_t> OpaqueIndex;
    std::vector<TTriangle> Transparent;
    T3DDrawList List;
    // Points into the scene and is not owned; null until the walk meets a visible light, and later
    // lights do not replace it.
    const T3DLightSource* Light = nullptr;
    T3DVector LightPosition;
};

// AOut needs room for six floats. The narrowing from double to float happens here, after the
// transforms were done in double.
void PutVertex(float* AOut, const T3DVector& APosition, const T3DVector& ANormal) {
    AOut[0] = static_cast<float>(APosition.X);
    AOut[1] = static_cast<float>(APosition.Y);
    AOut[2] = static_cast<float>(APosition.Z);
    AOut[3] = static_cast<float>(ANormal.X);
    AOut[4] = static_cast<float>(ANormal.Y);
    AOut[5] = static_cast<float>(ANormal.Z);
}

// Transforms each vertex once and then expands the indices into separate triangles, since the draw
// calls use no index buffer. A vertex shared by six triangles is transformed once and copied six
// times.
void CollectMesh(TCollector& ACollector, const T3DSceneObject& AObject, const T3DMesh& AMesh,
                 const T3DMatrix& AMatrix) {
    if (AMesh.Indices.empty()) {
        return;
    }
    // An object that is no T3DDrawable has a null material here, which counts as opaque and is
    // drawn with the default material.
    const auto* Drawable = dynamic_cast<const T3DDrawable*>(&AObject);
    const T3DMaterial* Material = Drawable ? Drawable->Material() : nullptr;
    const bool Transparent = Material && Material->IsTransparent();
    const std::pair<const T3DMaterial*, bool> Key{Material, AMesh.TwoSided};

    std::vector<T3DVector> Positions(AMesh.Vertices.size());
    std::vector<T3DVector> Normals(AMesh.Vertices.size());
    for (std::size_t Index = 0; Index < AMesh.Vertices.size(); ++Index) {
        Positions[Index] = AMatrix.TransformPoint(AMesh.Vertices[Index].Position);
        // Normalised again because a matrix with scaling changes the length of a normal.
        Normals[Index] = Normalised(AMatrix.TransformDirection(AMesh.Vertices[Index].Normal));
    }
    const std::size_t Triangles = AMesh.TriangleCount();
    std::vector<float>* Opaque = nullptr;
    if (!Transparent) {
        auto Found = ACollector.OpaqueIndex.find(Key);
        if (Found == ACollector.OpaqueIndex.end()) {
            // The size is read before the push_back, so it is the index the new group gets: with
            // two groups present the key maps to 2, and the group then lands there.
            Found = ACollector.OpaqueIndex.emplace(Key, ACollector.OpaqueGroups.size()).first;
            ACollector.OpaqueGroups.push_back({Key, {}});
        }
        // This pointer stays good for the rest of the call, because no group is added while the
        // triangles are expanded.
        Opaque = &ACollector.OpaqueGroups[Found->second].second;
        Opaque->reserve(Opaque->size() + Triangles * 3 * T3DDrawList::cFloatsPerVertex);
    }
    for (std::size_t Triangle = 0; Triangle < Triangles; ++Triangle) {
        std::uint32_t Corners[3];
        bool InRange = true;
        for (int Corner = 0; Corner < 3; ++Corner) {
            Corners[Corner] = AMesh.Indices[Triangle * 3 + static_cast<std::size_t>(Corner)];
            InRange = InRange && Corners[Corner] < Positions.size();
        }
        // Checked for the three corners together before Positions or Normals is read with them.
        // Raising here abandons the whole draw list, not just this mesh.
        if (!InRange) {
            RaiseDeveloperError("3D renderer: the mesh of \"" + AObject.Name() +
                                "\" indexes a vertex it does not have");
        }
        if (Transparent) {
            TTriangle Item;
            Item.Material = Material;
            Item.TwoSided = AMesh.TwoSided;
            const T3DVector Centroid =
                (Positions[Corners[0]] + Positions[Corners[1]] + Positions[Corners[2]]) * (1.0 / 3.0);
            // The camera looks along negative Z in its view frame, so the sign is turned: a
            // centroid at Z = -5 gets depth 5 and is drawn before one at Z = -2 with depth 2.
            Item.Depth = -ACollector.View.TransformPoint(Centroid).Z;
            for (int Corner = 0; Corner < 3; ++Corner) {
                PutVertex(Item.Data + Corner * T3DDrawList::cFloatsPerVertex, Positions[Corners[Corner]],
                          Normals[Corners[Corner]]);
            }
            ACollector.Transparent.push_back(Item);
        } else {
            for (int Corner = 0; Corner < 3; ++Corner) {
                float Vertex[T3DDrawList::cFloatsPerVertex];
                PutVertex(Vertex, Positions[Corners[Corner]], Normals[Corners[Corner]]);
                Opaque->insert(Opaque->end(), Vertex, Vertex + T3DDrawList::cFloatsPerVertex);
            }
        }
    }
}

void CollectLines(TCollector& ACollector, const T3DLines& ALines, const T3DMatrix& AMatrix) {
    // A strip needs two nodes to make a segment; a shorter one would add a draw call that shows
    // nothing.
    if (ALines.Nodes().size() < 2) {
        return;
    }
    T3DDrawList::TLineStrip Strip;
    Strip.Colour = ALines.LineColor();
    Strip.Width = ALines.LineWidth();
    Strip.AntiAliased = ALines.AntiAliased();
    // Counted in vertices, not floats, and taken before this strip's own nodes are added: 30
    // floats already stored make the first vertex 10.
    Strip.FirstVertex = ACollector.List.LineVertices.size() / 3;
    Strip.VertexCount = ALines.Nodes().size();
    for (const T3DVector& Node : ALines.Nodes()) {
        const T3DVector Point = AMatrix.TransformPoint(Node);
        ACollector.List.LineVertices.push_back(static_cast<float>(Point.X));
        ACollector.List.LineVertices.push_back(static_cast<float>(Point.Y));
        ACollector.List.LineVertices.push_back(static_cast<float>(Point.Z));
    }
    ACollector.List.Lines.push_back(Strip);
}

// Visits an object before its children and siblings by index; that order decides which light is
// the first and in which order opaque groups appear.
void CollectObject(TCollector& ACollector, const T3DSceneObject& AObject, const T3DMatrix& AParentMatrix) {
    if (!AObject.Visible()) {
        return;
    }
    // The object's own matrix applies first and its ancestors' after it, which leads from local
    // coordinates to the scene's frame.
    const T3DMatrix Matrix = AParentMatrix * AObject.LocalMatrix();
    // The kinds exclude each other in this order: an object that returns a mesh is not examined as
    // lines or as a light.
    if (const T3DMesh* Mesh = AObject.Mesh()) {
        CollectMesh(ACollector, AObject, *Mesh, Matrix);
    } else if (const auto* Lines = dynamic_cast<const T3DLines*>(&AObject)) {
        CollectLines(ACollector, *Lines, Matrix);
    } else if (const auto* Light = dynamic_cast<const T3DLightSource*>(&AObject);
               Light && !ACollector.Light) {
        ACollector.Light = Light;
        // A light shines from its local origin, so that point alone is carried into the scene's
        // frame.
        ACollector.LightPosition = Matrix.TransformPoint(T3DVector{});
    }
    if (AObject.Count() == 0) {
        return;
    }
    // A camera's children sit in its view frame and follow where it looks.
    const auto* Camera = dynamic_cast<const T3DCamera*>(&AObject);
    const T3DMatrix ChildrenMatrix = Camera ? Camera->ViewToScene() : Matrix;
    for (std::size_t Index = 0; Index < AObject.Count(); ++Index) {
        CollectObject(ACollector, *AObject.Child(Index), ChildrenMatrix);
    }
}

// Adds vertices to the last run if they follow it directly and share its material and sidedness.
// Triangles at vertices 0 and 3 of one material become a run of 6; another material at 6 starts a
// new run. Earlier runs are not searched, as joining one would break the back-to-front order.
void AppendRun(std::vector<T3DDrawList::TSurfaceRun>& ARuns, const T3DMaterial* AMaterial, bool ATwoSided,
               std::size_t AFirstVertex, std::size_t AVertexCount) {
    if (!ARuns.empty() && ARuns.back().Material == AMaterial && ARuns.back().TwoSided == ATwoSided &&
        ARuns.back().FirstVertex + ARuns.back().VertexCount == AFirstVertex) {
        ARuns.back().VertexCount += AVertexCount;
        return;
    }
    ARuns.push_back(T3DDrawList::TSurfaceRun{AMaterial, ATwoSided, AFirstVertex, AVertexCount});
}

// --- Shaders -----------------------------------------------------------------------------------

// GLSL 1.20 for desktop contexts (Mesa's llvmpipe included), GLSL ES 1.00 for ES contexts. A
// core profile refuses GLSL 1.20, so the renderer needs a compatibility (or 2.1) context on the
// desktop: the snapshot renderer and the viewer ask for one.
const char* const cSurfaceVertexShader = R"(
attribute vec3 aPosition;
attribute vec3 aNormal;
uniform mat4 uViewProjection;
varying vec3 vPosition;
varying vec3 vNormal;
void main() {
    vPosition = aPosition;
    vNormal = aNormal;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Ambient and diffuse arrive multiplied by the light's; the diffuse term follows |n.l|, and the
// back side takes the back colours with the normal reversed.
const char* const cSurfaceFragmentShader = R"(
uniform vec3 uLightPosition;
uniform vec4 uFrontAmbient;
uniform vec4 uFrontDiffuse;
uniform vec4 uBackAmbient;
uniform vec4 uBackDiffuse;
varying vec3 vPosition;
varying vec3 vNormal;
void main() {
    vec3 normal = normalize(vNormal);
    vec4 ambient = uFrontAmbient;
    vec4 diffuse = uFrontDiffuse;
    if (!gl_FrontFacing) {
        normal = -normal;
        ambient = uBackAmbient;
        diffuse = uBackDiffuse;
    }
    vec3 toLight = uLightPosition - vPosition;
    float strength = 0.0;
    if (dot(toLight, toLight) > 0.0)
        strength = abs(dot(normal, normalize(toLight)));
    gl_FragColor = vec4(clamp(ambient.rgb + diffuse.rgb * strength, 0.0, 1.0), diffuse.a);
}
)";

const char* const cLineVertexShader = R"(
attribute vec3 aPosition;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Lines take no lighting: the strip's colour goes out unchanged, and its alpha feeds the blending.
const char* const cLineFragmentShader = R"(
uniform vec4 uColour;
void main() {
    gl_FragColor = uColour;
}
)";

// Fits one shader body to the kind of context that is current, so it has to run with the target
// context current. Without one it falls back to the desktop header.
QString ShaderSource(const char* ABody, bool AFragment) {
    const QOpenGLContext* Context = QOpenGLContext::currentContext();
    QString Header;
    if (Context && Context->isOpenGLES()) {
        // Positions are scene lengths of thousands: the fragment shader takes them in high
        // precision where the device has it (vertex shaders have it always).
        Header = AFragment ? QStringLiteral("#version 100\n"
                                            "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
                                            "precision highp float;\n"
                                            "#else\n"
                                            "precision mediump float;\n"
                                            "#endif\n")
                           : QStringLiteral("#version 100\nprecision highp float;\n");
    } else {
        Header = QStringLiteral("#version 120\n");
    }
    // The header goes in front because GLSL accepts nothing but white space and comments before
    // the #version line.
    return Header + QString::fromLatin1(ABody);
}

// Compiles both shaders and links them in the current context. A failed step stops the ones after
// it, so the log in the message belongs to the first failure; AName appears only in that message.
std::unique_ptr<QOpenGLShaderProgram> MakeProgram(const char* AVertex, const char* AFragment,
                                                  const char* AName) {
    auto Program = std::make_unique<QOpenGLShaderProgram>();
    const bool Built =
        Program->addShaderFromSourceCode(QOpenGLShader::Vertex, ShaderSource(AVertex, false)) &&
        Program->addShaderFromSourceCode(QOpenGLShader::Fragment, ShaderSource(AFragment, true));
    if (!Built || !Program->link()) {
        RaiseException(std::string("3D renderer: the ") + AName +
                       " shaders were refused: " + Program->log().toStdString());
    }
    return Program;
}

// Multiplies colour by colour, so a material red of 0.8 under a light red of 0.5 gives 0.4. Alpha
// comes from the caller, and neither colour's own alpha is read.
QVector4D Modulated(const T3DColor& AMaterial, const T3DColor& ALight, float AAlpha) {
    return QVector4D(static_cast<float>(AMaterial.R * ALight.R), static_cast<float>(AMaterial.G * ALight.G),
                     static_cast<float>(AMaterial.B * ALight.B), AAlpha);
}

QMatrix4x4 ToQMatrix(const T3DGLMatrix& AMatrix) {
    return QMatrix4x4(AMatrix.M).transposed(); // QMatrix4x4 takes rows; AMatrix holds columns
}

// Both sides are addressed by row and column, so this overload needs no transposing, unlike the
// one for T3DGLMatrix.
QMatrix4x4 ToQMatrix(const T3DMatrix& AMatrix) {
    QMatrix4x4 Result;
    for (int Row = 0; Row < 4; ++Row) {
        for (int Column = 0; Column < 4; ++Column) {
            Result(Row, Column) = static_cast<float>(AMatrix.M[Row][Column]);
        }
    }
    return Result;
}

// The draw list of AScene seen through the view matrix AView of the camera.
T3DDrawList CollectDrawList(const T3DScene& AScene, const T3DMatrix& AView) {
    TCollector Collector;
    Collector.View = AView;
    CollectObject(Collector, AScene.Objects(), T3DMatrix::Identity());

    T3DDrawList& List = Collector.List;
    for (const auto& [Key, Data] : Collector.OpaqueGroups) {
        // Taken before the insert, so it is where this group begins. If the first group has 36
        // floats, it starts at vertex 0 with 6 vertices and the next one starts at 6.
        const std::size_t First = List.SurfaceVertices.size() / T3DDrawList::cFloatsPerVertex;
        List.SurfaceVertices.insert(List.SurfaceVertices.end(), Data.begin(), Data.end());
        List.Opaque.push_back(T3DDrawList::TSurfaceRun{Key.first, Key.second, First,
                                                       Data.size() / T3DDrawList::cFloatsPerVertex});
    }
    // Farthest first, as blending needs. The stable sort keeps triangles of equal depth in the
    // order of the walk, so they do not change places between renders of an unchanged scene.
    std::stable_sort(Collector.Transparent.begin(), Collector.Transparent.end(),
                     [](const TTriangle& A, const TTriangle& B) { return A.Depth > B.Depth; });
    List.SurfaceVertices.reserve(List.SurfaceVertices.size() +
                                 Collector.Transparent.size() * 3 * T3DDrawList::cFloatsPerVertex);
    for (const TTriangle& Triangle : Collector.Transparent) {
        const std::size_t First = List.SurfaceVertices.size() / T3DDrawList::cFloatsPerVertex;
        List.SurfaceVertices.insert(List.SurfaceVertices.end(), std::begin(Triangle.Data),
                                    std::end(Triangle.Data));
        // Runs are formed after the sort, so triangles of one material are split into several runs
        // where another material lies between them in depth.
        AppendRun(List.Transparent, Triangle.Material, Triangle.TwoSided, First, 3);
    }
    // Without a light the list keeps its default black light colours and HasLight stays false.
    if (Collector.Light) {
        List.HasLight = true;
        List.LightPosition = Collector.LightPosition;
        List.LightAmbient = Collector.Light->Ambient();
        List.LightDiffuse = Collector.Light->Diffuse();
    }
    // The list is a member of a local object, which a return statement would copy; the move hands
    // its vectors over instead.
    return std::move(Collector.List);
}

} // namespace

// Works without an OpenGL context. Render calls CollectDrawList directly, as it needs the same
// view matrix again for its transform.
T3DDrawList Build3DDrawList(const T3DScene& AScene, const T3DCamera& ACamera) {
    return CollectDrawList(AScene, ACamera.ViewMatrix());
}

// Fills the matrix by columns, so M[column * 4 + row] is an element; entries not set here stay 0.
// AWidth and AHeight are divisors and must not be 0, which Render checks beforehand.
T3DGLMatrix Camera3DProjection(const T3DCamera& ACamera, int AWidth, int AHeight, double ADpi) {
    const double Near = ACamera.NearPlane();
    const double Far = ACamera.DepthOfView();
    // Written as a negated comparison so that a NaN plane is refused too.
    if (!(Far > Near)) {
        RaiseDeveloperError("3D renderer: the camera's depth of view " + std::to_string(Far) +
                            " does not reach beyond its near plane " + std::to_string(Near));
    }
    // A point at view depth d and view offset x lands Scale x x / d pixels from the centre,
    // as T3DCamera::Project puts it; in clip space that is 2 x Scale / width per unit of x / d.
    const double Scale = ACamera.ProjectionScale(ADpi);
    T3DGLMatrix Result;
    // With Scale 800 and a width of 1600 this is 1: a point at offset 1 and depth 2 lands at 0.5
    // in clip space, which is 0.5 x 800 = 400 pixels from the centre, the same as 800 x 1 / 2.
    Result.M[0] = static_cast<float>(2.0 * Scale / AWidth);
    Result.M[5] = static_cast<float>(2.0 * Scale / AHeight);
    // Together with M[14] this maps the near plane to -1 and the far plane to 1. For Near 1 and
    // Far 3 the two are -2 and -3: Z = -1 gives (2 - 3) / 1 = -1, and Z = -3 gives (6 - 3) / 3 =
    // 1.
    Result.M[10] = static_cast<float>(-(Far + Near) / (Far - Near));
    // Makes clip W the view depth, -Z, so the division by W produces the perspective.
    Result.M[11] = -1.0F;
    Result.M[14] = static_cast<float>(-2.0 * Far * Near / (Far - Near));
    return Result;
}

void Clear3DBackground(QOpenGLFunctions& AFunctions) {
    AFunctions.glClearColor(
        static_cast<GLclampf>(c3DBackgroundColour.R), static_cast<GLclampf>(c3DBackgroundColour.G),
        static_cast<GLclampf>(c3DBackgroundColour.B), static_cast<GLclampf>(c3DBackgroundColour.A));
    // glClear leaves the depth buffer alone while depth writes are masked, so the mask has to be
    // opened first.
    AFunctions.glDepthMask(GL_TRUE);
    AFunctions.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

QSurfaceFormat Renderer3DSurfaceFormat(QSurfaceFormat AFormat) {
    // An unset depth size is -1 and becomes 24; a request for 32 stays 32.
    AFormat.setDepthBufferSize(std::max(24, AFormat.depthBufferSize()));
    if (AFormat.renderableType() != QSurfaceFormat::OpenGLES) {
        AFormat.setProfile(QSurfaceFormat::CompatibilityProfile);
    }
    return AFormat;
}

// The constructor and destructor are defined here because the header only declares the Qt classes,
// and unique_ptr needs the complete types to delete them.
T3DSceneRenderer::T3DSceneRenderer() = default;

T3DSceneRenderer::~T3DSceneRenderer() = default;

// Builds everything in locals and moves it into the members at the end. If a step raises, the
// members keep what they had, so Initialised() does not report a half-made renderer.
void T3DSceneRenderer::Initialise() {
    if (!QOpenGLContext::currentContext()) {
        RaiseDeveloperError("3D renderer: no OpenGL context is current");
    }
    // Resolves the OpenGL functions for this context; the gl calls in the drawing methods go
    // through them.
    initializeOpenGLFunctions();
    auto Program = MakeProgram(cSurfaceVertexShader, cSurfaceFragmentShader, "surface");
    auto LineProgram = MakeProgram(cLineVertexShader, cLineFragmentShader, "line");
    auto SurfaceBuffer = std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::VertexBuffer);
    auto LineBuffer = std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::VertexBuffer);
    if (!SurfaceBuffer->create() || !LineBuffer->create()) {
        RaiseException("3D renderer: no OpenGL vertex buffer could be made");
    }
    // Both buffers are refilled by renders that use them, which is what StreamDraw tells the
    // driver to expect.
    SurfaceBuffer->setUsagePattern(QOpenGLBuffer::StreamDraw);
    LineBuffer->setUsagePattern(QOpenGLBuffer::StreamDraw);
    // A core profile draws nothing without a vertex array object; older contexts may lack one.
    auto VertexArray = std::make_unique<QOpenGLVertexArrayObject>();
    // The result is not checked, since a context without vertex array objects can still draw.
    VertexArray->create();
    FProgram = std::move(Program);
    FLineProgram = std::move(LineProgram);
    FSurfaceBuffer = std::move(SurfaceBuffer);
    FLineBuffer = std::move(LineBuffer);
    FVertexArray = std::move(VertexArray);
}

// Initialised() is false afterwards, so Render raises until Initialise has run again. A second
// call finds the pointers empty and does nothing.
void T3DSceneRenderer::Release() {
    FVertexArray.reset();
    FSurfaceBuffer.reset();
    FLineBuffer.reset();
    FLineProgram.reset();
    FProgram.reset();
}

void T3DSceneRenderer::Render(const T3DScene& AScene, const T3DCamera& ACamera, int AWidth, int AHeight,
                              double ADpi, double ADevicePixelRatio) {
    if (AWidth <= 0 || AHeight <= 0) {
        RaiseDeveloperError("3D renderer: cannot draw a view of " + std::to_string(AWidth) + " x " +
                            std::to_string(AHeight) + " pixels");
    }
    if (!Initialised()) {
        RaiseDeveloperError("3D renderer: Render before Initialise");
    }
    // The view, the draw list and the projection are computed before the first OpenGL call, so an
    // error raised by them leaves the framebuffer and the OpenGL state as they were.
    const T3DMatrix View = ACamera.ViewMatrix();
    const T3DDrawList List = CollectDrawList(AScene, View);
    const QMatrix4x4 Transform =
        ToQMatrix(Camera3DProjection(ACamera, AWidth, AHeight, ADpi)) * ToQMatrix(View);

    // The viewport is in framebuffer pixels while the projection uses logical ones; clip space is
    // relative to the view, so the two agree. A width of 333 at ratio 1.5 is 499.5 and rounds to
    // 500.
    glViewport(0, 0, static_cast<GLsizei>(std::lround(AWidth * ADevicePixelRatio)),
               static_cast<GLsizei>(std::lround(AHeight * ADevicePixelRatio)));
    Clear3DBackground(*this);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Counter-clockwise triangles are front faces. Both the culling of one-sided runs and the
    // choice of colours by gl_FrontFacing in the shader depend on it.
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    // Blending keeps the target opaque: colour by the source's alpha, alpha by "over".
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    QOpenGLVertexArrayObject::Binder VertexArrayBinder(FVertexArray.get());

    // Transparent vertices share this buffer, so one upload serves both surface passes, and an
    // empty list means there is no transparent run either.
    if (!List.SurfaceVertices.empty()) {
        BindSurfaceProgram();
        // Needs the buffer bound, and the uniforms below need the program bound, so
        // BindSurfaceProgram comes first. The uniforms stay with the program and hold for the
        // transparent pass too.
        FSurfaceBuffer->allocate(List.SurfaceVertices.data(),
                                 static_cast<int>(List.SurfaceVertices.size() * sizeof(float)));
        FProgram->setUniformValue("uViewProjection", Transform);
        FProgram->setUniformValue("uLightPosition", QVector3D(static_cast<float>(List.LightPosition.X),
                                                              static_cast<float>(List.LightPosition.Y),
                                                              static_cast<float>(List.LightPosition.Z)));
        glDisable(GL_BLEND);
        DrawSurfaces(List.Opaque, List, false);
        ReleaseSurfaceProgram();
    }
    // Lines come after the opaque surfaces, whose depth hides them, and before the transparent
    // ones, which then tint the lines behind them.
    DrawLines(List, Transform, ADevicePixelRatio);
    if (!List.Transparent.empty()) {
        BindSurfaceProgram();
        glEnable(GL_BLEND);
        // Transparent triangles are still tested against the stored depth but leave none of their
        // own, so one does not cut out another that is drawn later.
        glDepthMask(GL_FALSE);
        DrawSurfaces(List.Transparent, List, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        ReleaseSurfaceProgram();
    }
    // DrawSurfaces leaves culling as its last run needed it, so it is switched off here. The
    // viewport, blend factors and clear colour stay as this render set them.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

// Runs anew for the transparent pass, because DrawLines binds its own program and buffer in
// between and sets attributes in the same vertex array. The stride is 6 x 4 = 24 bytes, with the
// normal 12 bytes in.
void T3DSceneRenderer::BindSurfaceProgram() {
    FProgram->bind();
    FSurfaceBuffer->bind();
    const int Stride = T3DDrawList::cFloatsPerVertex * static_cast<int>(sizeof(float));
    FProgram->enableAttributeArray("aPosition");
    FProgram->enableAttributeArray("aNormal");
    FProgram->setAttributeBuffer("aPosition", GL_FLOAT, 0, 3, Stride);
    FProgram->setAttributeBuffer("aNormal", GL_FLOAT, 3 * static_cast<int>(sizeof(float)), 3, Stride);
}

void T3DSceneRenderer::ReleaseSurfaceProgram() {
    // The line program has no normal; its array, left enabled, would remain part of the vertex
    // state while lines are drawn.
    FProgram->disableAttributeArray("aNormal");
    FProgram->disableAttributeArray("aPosition");
    FSurfaceBuffer->release();
    FProgram->release();
}

// Draws the runs in the order given, which for transparent ones is the sorted order. The surface
// program must be bound and the buffer filled.
void T3DSceneRenderer::DrawSurfaces(const std::vector<T3DDrawList::TSurfaceRun>& ARuns,
                                    const T3DDrawList& AList, bool ATransparent) {
    // Without a light both products are black, so surfaces appear black but keep their shape and,
    // if transparent, their alpha.
    const T3DColor NoLight{0, 0, 0, 1};
    const T3DColor& LightAmbient = AList.HasLight ? AList.LightAmbient : NoLight;
    const T3DColor& LightDiffuse = AList.HasLight ? AList.LightDiffuse : NoLight;
    static const T3DMaterial cDefaultMaterial("");
    for (const T3DDrawList::TSurfaceRun& Run : ARuns) {
        const T3DMaterial& Material = Run.Material ? *Run.Material : cDefaultMaterial;
        const T3DFaceProperties& Front = Material.FrontProperties();
        const T3DFaceProperties& Back = Material.BackProperties();
        // An opaque surface covers what is behind it whatever its alpha.
        const float FrontAlpha = ATransparent ? static_cast<float>(Front.Diffuse.A) : 1.0F;
        const float BackAlpha = ATransparent ? static_cast<float>(Back.Diffuse.A) : 1.0F;
        // The shader takes its output alpha from the diffuse colour; the alpha in the two ambient
        // values has no effect on the picture.
        FProgram->setUniformValue("uFrontAmbient", Modulated(Front.Ambient, LightAmbient, FrontAlpha));
        FProgram->setUniformValue("uFrontDiffuse", Modulated(Front.Diffuse, LightDiffuse, FrontAlpha));
        FProgram->setUniformValue("uBackAmbient", Modulated(Back.Ambient, LightAmbient, BackAlpha));
        FProgram->setUniformValue("uBackDiffuse", Modulated(Back.Diffuse, LightDiffuse, BackAlpha));
        // Set for each run in both directions, because the run before may have left culling the
        // other way.
        if (Run.TwoSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(Run.FirstVertex),
                     static_cast<GLsizei>(Run.VertexCount));
    }
}

void T3DSceneRenderer::DrawLines(const T3DDrawList& AList, const QMatrix4x4& ATransform,
                                 double ADevicePixelRatio) {
    if (AList.Lines.empty()) {
        return;
    }
    FLineProgram->bind();
    FLineProgram->setUniformValue("uViewProjection", ATransform);
    FLineBuffer->bind();
    FLineBuffer->allocate(AList.LineVertices.data(),
                          static_cast<int>(AList.LineVertices.size() * sizeof(float)));
    FLineProgram->enableAttributeArray("aPosition");
    FLineProgram->setAttributeBuffer("aPosition", GL_FLOAT, 0, 3, 3 * static_cast<int>(sizeof(float)));
    // Lets the strip's alpha, and the edge coverage of smoothed lines, take effect. Depth writes
    // stay on, so a transparent surface behind a line does not paint over it.
    glEnable(GL_BLEND);
    for (const T3DDrawList::TLineStrip& Strip : AList.Lines) {
        FLineProgram->setUniformValue(
            "uColour", QVector4D(static_cast<float>(Strip.Colour.R), static_cast<float>(Strip.Colour.G),
                                 static_cast<float>(Strip.Colour.B), static_cast<float>(Strip.Colour.A)));
        // Converts the width to framebuffer pixels with a floor of one: width 1.5 at ratio 2 gives
        // 3, width 0.5 at ratio 1 gives 1.
        glLineWidth(static_cast<GLfloat>(std::max(1.0, Strip.Width * ADevicePixelRatio)));
#ifdef GL_LINE_SMOOTH
        // OpenGL ES has no line smoothing. The #ifdef covers headers without the constant, and
        // this test covers an ES context met at run time.
        const bool Smooth = Strip.AntiAliased && !QOpenGLContext::currentContext()->isOpenGLES();
        if (Smooth) {
            glEnable(GL_LINE_SMOOTH);
        }
#endif
        // One call per strip, so the end of a strip is not joined to the start of the next.
        glDrawArrays(GL_LINE_STRIP, static_cast<GLint>(Strip.FirstVertex),
                     static_cast<GLsizei>(Strip.VertexCount));
#ifdef GL_LINE_SMOOTH
        // Switched off after each strip, so a following strip without antialiasing is not
        // smoothed.
        if (Smooth) {
            glDisable(GL_LINE_SMOOTH);
        }
#endif
    }
    glDisable(GL_BLEND);
    glLineWidth(1.0F);
    FLineProgram->disableAttributeArray("aPosition");
    FLineBuffer->release();
    FLineProgram->release();
}

} // namespace vardell
