#pragma once
// The scene graph of the 3D view: named objects in a parent/child tree, each with a visible
// flag, a position and pitch, turn and roll angles; materials in a named library; the drawable
// objects (two-sided polygons, line sets, pipes and extrusion solids), which give their
// surfaces as triangle meshes in their own frame; a perspective camera and a light. Plain C++:
// the OpenGL renderer on the Qt side draws what this tree holds.
//
// Frames: the scene's X runs to the right, Y up and Z out of the screen towards the viewer.
// Angles are in degrees. An object's orientation is built up in the order its angles are set:
// setting an angle rotates the object by the change about its own current axis, so "turn 90,
// then roll 90" and "roll 90, then turn 90" give different orientations, as they do for a
// real body. Turn rotates about the object's Y axis (X towards -Z), roll about its Z axis
// (X towards Y) and pitch about its X axis (Y towards -Z).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vardell {

struct T3DVector {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

T3DVector operator+(const T3DVector& A, const T3DVector& B);
T3DVector operator-(const T3DVector& A, const T3DVector& B);
T3DVector operator*(const T3DVector& A, double AFactor);
double Dot(const T3DVector& A, const T3DVector& B);
T3DVector Cross(const T3DVector& A, const T3DVector& B);
double Length(const T3DVector& A);
// A with length 1; the zero vector stays zero.
T3DVector Normalised(const T3DVector& A);

// A point of a contour in the contour's own plane.
struct T3DContourPoint {
    double X = 0;
    double Y = 0;
};

// Colour components from 0 to 1.
struct T3DColor {
    double R = 0;
    double G = 0;
    double B = 0;
    double A = 1;
};

// An affine transform of column vectors, M[row][column].
struct T3DMatrix {
    double M[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static T3DMatrix Identity() { return T3DMatrix{}; }
    static T3DMatrix Translation(double AX, double AY, double AZ);
    // Right-handed rotation by AAngle degrees about the unit axis AAxis.
    static T3DMatrix Rotation(const T3DVector& AAxis, double AAngle);

    T3DMatrix operator*(const T3DMatrix& AOther) const;
    T3DVector TransformPoint(const T3DVector& APoint) const;
    // The linear part only, no translation.
    T3DVector TransformDirection(const T3DVector& ADirection) const;
};

// --- Materials ---------------------------------------------------------------------------------

enum class T3DBlendingMode { Opaque, Transparency };

// One side's colours; a new side has the library default ambient 0.2 and diffuse 0.8.
struct T3DFaceProperties {
    T3DColor Ambient{0.2, 0.2, 0.2, 1};
    T3DColor Diffuse{0.8, 0.8, 0.8, 1};
};

class T3DMaterial {
public:
    explicit T3DMaterial(std::string AName);

    const std::string& Name() const { return FName; }
    T3DFaceProperties& FrontProperties() { return FFront; }
    T3DFaceProperties& BackProperties() { return FBack; }
    const T3DFaceProperties& FrontProperties() const { return FFront; }
    const T3DFaceProperties& BackProperties() const { return FBack; }
    T3DBlendingMode BlendingMode() const { return FBlendingMode; }
    void SetBlendingMode(T3DBlendingMode AValue) { FBlendingMode = AValue; }
    // Drawn after the opaque objects, back to front, without writing depth.
    bool IsTransparent() const { return FBlendingMode == T3DBlendingMode::Transparency; }

private:
    std::string FName;
    T3DFaceProperties FFront;
    T3DFaceProperties FBack;
    T3DBlendingMode FBlendingMode = T3DBlendingMode::Opaque;
};

// Named materials, owned, in the order they were added.
class T3DMaterialLibrary {
public:
    T3DMaterialLibrary() = default;
    T3DMaterialLibrary(const T3DMaterialLibrary&) = delete;
    T3DMaterialLibrary& operator=(const T3DMaterialLibrary&) = delete;

    // A new material with the library defaults. An empty name or one already in the library:
    // EkwDeveloperException.
    T3DMaterial& AddMaterial(const std::string& AName);
    // nullptr when the library has no material of that name.
    T3DMaterial* MaterialByName(std::string_view AName) const;
    std::size_t Count() const { return FMaterials.size(); }
    T3DMaterial& Item(std::size_t AIndex) const;

private:
    std::vector<std::unique_ptr<T3DMaterial>> FMaterials;
};

// --- Meshes ------------------------------------------------------------------------------------

struct T3DVertex {
    T3DVector Position;
    T3DVector Normal;
};

// Triangles in the frame of the object that made them, three vertex indices each, wound
// anticlockwise as seen from the side the normals point to.
struct T3DMesh {
    std::vector<T3DVertex> Vertices;
    std::vector<std::uint32_t> Indices;
    // Seen from both sides (the back side lit with the material's back colours and the normal
    // reversed); false: seen only from the side the normals point to.
    bool TwoSided = true;

    std::size_t TriangleCount() const { return Indices.size() / 3; }
    void Clear();
};

// --- Scene objects -----------------------------------------------------------------------------

class T3DSceneObject {
public:
    explicit T3DSceneObject(std::string AName = {});
    T3DSceneObject(const T3DSceneObject&) = delete;
    T3DSceneObject& operator=(const T3DSceneObject&) = delete;
    virtual ~T3DSceneObject();

    const std::string& Name() const { return FName; }
    void SetName(std::string AValue) { FName = std::move(AValue); }
    // An object that is not visible hides its children too.
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue) { FVisible = AValue; }

    const T3DVector& Position() const { return FPosition; }
    void SetPosition(const T3DVector& AValue) { FPosition = AValue; }
    void SetPosition(double AX, double AY, double AZ) { FPosition = T3DVector{AX, AY, AZ}; }
    double X() const { return FPosition.X; }
    double Y() const { return FPosition.Y; }
    double Z() const { return FPosition.Z; }
    void SetX(double AValue) { FPosition.X = AValue; }
    void SetY(double AValue) { FPosition.Y = AValue; }
    void SetZ(double AValue) { FPosition.Z = AValue; }

    // The angles as last set; setting one rotates the object by the change about its own
    // current axis (see the top of this file).
    double PitchAngle() const { return FPitchAngle; }
    double TurnAngle() const { return FTurnAngle; }
    double RollAngle() const { return FRollAngle; }
    void SetPitchAngle(double AValue);
    void SetTurnAngle(double AValue);
    void SetRollAngle(double AValue);
    // The orientation back to none and the three angles to 0.
    void ResetRotations();

    // The object's axes in its parent's frame.
    const T3DMatrix& Orientation() const { return FOrientation; }
    // From the object's frame to its parent's: the position after the orientation.
    T3DMatrix LocalMatrix() const;
    // From the object's frame to the scene's, through every parent.
    T3DMatrix AbsoluteMatrix() const;
    T3DVector AbsolutePosition() const;

    T3DSceneObject* Parent() const { return FParent; }
    std::size_t Count() const { return FChildren.size(); }
    // EkwDeveloperException outside 0 .. Count - 1.
    T3DSceneObject* Child(std::size_t AIndex) const;
    // Appends AChild (nil: EkwDeveloperException) as the last child and returns it.
    template <class T>
    T* AddChild(std::unique_ptr<T> AChild) {
        T* Result = AChild.get();
        AdoptChild(std::unique_ptr<T3DSceneObject>(std::move(AChild)));
        return Result;
    }
    // Takes AChild out of this object's children and hands it to the caller; nullptr when it
    // is not a direct child.
    std::unique_ptr<T3DSceneObject> RemoveChild(T3DSceneObject* AChild);
    // Frees every child (and so their children), last first.
    void DeleteChildren();
    // The first direct child of that name; nullptr when none. Grandchildren are not searched.
    T3DSceneObject* FindChild(std::string_view AName) const;

    // The surfaces of a drawable object in its own frame; nullptr for an object that draws no
    // surface (grouping objects, lines, the camera, lights).
    virtual const T3DMesh* Mesh() const { return nullptr; }

private:
    void AdoptChild(std::unique_ptr<T3DSceneObject> AChild);
    void RotateAboutOwnAxis(const T3DVector& AAxis, double ADelta);

    std::string FName;
    bool FVisible = true;
    T3DVector FPosition;
    double FPitchAngle = 0;
    double FTurnAngle = 0;
    double FRollAngle = 0;
    T3DMatrix FOrientation;
    T3DSceneObject* FParent = nullptr;
    std::vector<std::unique_ptr<T3DSceneObject>> FChildren;
};

// An invisible grouping object: it draws nothing and moves, turns and hides its children as
// one.
class T3DDummyCube : public T3DSceneObject {
public:
    using T3DSceneObject::T3DSceneObject;
};

// An object that draws surfaces with one material of a library. Its mesh is made on the first
// read after a change.
class T3DDrawable : public T3DSceneObject {
public:
    using T3DSceneObject::T3DSceneObject;

    // nullptr: the library defaults (ambient 0.2, diffuse 0.8, opaque).
    const T3DMaterial* Material() const { return FMaterial; }
    // The library's material of that name, which must outlive this object; a name the library
    // does not hold: EkwDeveloperException naming it.
    void SetMaterial(const T3DMaterialLibrary& ALibrary, std::string_view AName);
    const std::string& MaterialName() const { return FMaterialName; }

    const T3DMesh* Mesh() const final;

protected:
    // Makes the mesh from the object's current values into an empty AMesh.
    virtual void BuildMesh(T3DMesh& AMesh) const = 0;
    // Every setter that changes the shape calls this.
    void ShapeChanged() { FMeshValid = false; }

private:
    const T3DMaterial* FMaterial = nullptr;
    std::string FMaterialName;
    mutable T3DMesh FMesh;
    mutable bool FMeshValid = false;
};

// A flat polygon over its nodes in order, which may be concave but must not cross itself.
// Fewer than three distinct nodes, or nodes all on one line, draw nothing.
class T3DPolygon : public T3DDrawable {
public:
    // Top: seen from the side from which the nodes run anticlockwise; Bottom: from the other
    // side; Both: from either.
    enum class TSides { Top, Bottom, Both };

    using T3DDrawable::T3DDrawable;

    const std::vector<T3DVector>& Nodes() const { return FNodes; }
    void AddNode(const T3DVector& ANode);
    void ClearNodes();
    TSides Sides() const { return FSides; }
    void SetSides(TSides AValue);

protected:
    void BuildMesh(T3DMesh& AMesh) const override;

private:
    std::vector<T3DVector> FNodes;
    TSides FSides = TSides::Both;
};

// A polyline through its nodes in order, in one colour.
class T3DLines : public T3DSceneObject {
public:
    using T3DSceneObject::T3DSceneObject;

    const std::vector<T3DVector>& Nodes() const { return FNodes; }
    void AddNode(const T3DVector& ANode) { FNodes.push_back(ANode); }
    void ClearNodes() { FNodes.clear(); }
    const T3DColor& LineColor() const { return FLineColor; }
    void SetLineColor(const T3DColor& AValue) { FLineColor = AValue; }
    double LineWidth() const { return FLineWidth; }
    void SetLineWidth(double AValue) { FLineWidth = AValue; }
    bool AntiAliased() const { return FAntiAliased; }
    void SetAntiAliased(bool AValue) { FAntiAliased = AValue; }
    // Markers drawn at the nodes.
    bool NodesVisible() const { return FNodesVisible; }
    void SetNodesVisible(bool AValue) { FNodesVisible = AValue; }

private:
    std::vector<T3DVector> FNodes;
    T3DColor FLineColor{1, 1, 1, 1};
    double FLineWidth = 1;
    bool FAntiAliased = false;
    bool FNodesVisible = true;
};

// Which surfaces of a pipe or an extrusion solid are drawn. Both are drawn from either side, so
// their inside shows through an open end without a surface of its own: Inside adds nothing.
struct T3DSolidParts {
    bool Outside = true;
    bool Inside = false;
    bool Start = false;
    bool Stop = false;

    static constexpr T3DSolidParts All() { return T3DSolidParts{true, true, true, true}; }
};

// A circle of Radius x the node's radius factor swept along the path through the nodes: a rod,
// a disc stack or a bent bar. Consecutive nodes at one place make a flat ring between their two
// radii (a shoulder). Start and Stop close the ends with discs.
class T3DPipe : public T3DDrawable {
public:
    enum class TSplineMode { Linear, CubicSpline };
    struct TNode {
        T3DVector Position;
        double RadiusFactor = 1;
    };

    using T3DDrawable::T3DDrawable;

    const std::vector<TNode>& Nodes() const { return FNodes; }
    void AddNode(const T3DVector& APosition, double ARadiusFactor = 1);
    void ClearNodes();
    double Radius() const { return FRadius; }
    void SetRadius(double AValue);
    int Slices() const { return FSlices; }
    // At least 3: EkwDeveloperException below.
    void SetSlices(int AValue);
    TSplineMode SplineMode() const { return FSplineMode; }
    void SetSplineMode(TSplineMode AValue);
    const T3DSolidParts& Parts() const { return FParts; }
    void SetParts(const T3DSolidParts& AValue);

protected:
    void BuildMesh(T3DMesh& AMesh) const override;

private:
    std::vector<TNode> FNodes;
    double FRadius = 1;
    int FSlices = 16;
    TSplineMode FSplineMode = TSplineMode::Linear;
    T3DSolidParts FParts;
};

// Closed contours in the object's XY plane, each extruded on its own along the object's Z from
// 0 to Height. A contour may be concave but must not cross itself.
class T3DExtrusionSolid : public T3DDrawable {
public:
    using T3DDrawable::T3DDrawable;

    const std::vector<std::vector<T3DContourPoint>>& Contours() const { return FContours; }
    void AddContour(std::vector<T3DContourPoint> AContour);
    void ClearContours();
    double Height() const { return FHeight; }
    void SetHeight(double AValue);
    const T3DSolidParts& Parts() const { return FParts; }
    void SetParts(const T3DSolidParts& AValue);

protected:
    void BuildMesh(T3DMesh& AMesh) const override;

private:
    std::vector<std::vector<T3DContourPoint>> FContours;
    double FHeight = 1;
    T3DSolidParts FParts;
};

// A perspective camera that looks from its position at its target object, the scene's Y up.
// Its focal length sets the field of view on a surface of a given logical DPI: for either side
// of the viewport, tan(half the field of view) = 25.4 x side in pixels / (4 x focal length x
// DPI). So a length L at distance D from the camera, square to the view, spans
// L x 2 x focal length x DPI / (25.4 x D) pixels, whatever the viewport's size.
//
// Looking at a target does not turn the camera's own axes, so AbsoluteMatrix of a camera's
// child ignores where the camera looks. The camera's children (its light) are meant to sit in
// its view frame and follow the view: they are placed with ViewToScene x their LocalMatrix.
class T3DCamera : public T3DSceneObject {
public:
    using T3DSceneObject::T3DSceneObject;

    double FocalLength() const { return FFocalLength; }
    void SetFocalLength(double AValue) { FFocalLength = AValue; }
    // The far clipping distance.
    double DepthOfView() const { return FDepthOfView; }
    void SetDepthOfView(double AValue) { FDepthOfView = AValue; }
    double NearPlaneBias() const { return FNearPlaneBias; }
    void SetNearPlaneBias(double AValue) { FNearPlaneBias = AValue; }
    // Not owned; nullptr looks along the camera's -Z.
    T3DSceneObject* TargetObject() const { return FTargetObject; }
    void SetTargetObject(T3DSceneObject* AValue) { FTargetObject = AValue; }

    // Moves the camera over the sphere about its target, keeping its distance: up by
    // APitchDelta degrees (never over the poles) and round the scene's Y axis by ATurnDelta
    // degrees. Without a target it turns on the spot.
    void MoveAroundTarget(double APitchDelta, double ATurnDelta);

    // From the scene's frame to the camera's view frame (the eye at the origin looking along
    // -Z, Y up).
    T3DMatrix ViewMatrix() const;
    // The inverse of ViewMatrix: from the camera's view frame to the scene's.
    T3DMatrix ViewToScene() const;
    // Pixels per unit of length at unit distance: 2 x focal length x DPI / 25.4.
    double ProjectionScale(double ADpi) const;
    // The near clipping distance: NearPlaneBias x 1/100 of the distance to the target, at least
    // NearPlaneBias.
    double NearPlane() const;
    double DistanceToTarget() const;
    // Where a scene point appears in a viewport of AWidth x AHeight pixels (origin top left, Y
    // down); false for a point behind the near plane.
    bool Project(const T3DVector& APoint, int AWidth, int AHeight, double ADpi, double& AX, double& AY) const;

private:
    T3DVector TargetPosition() const;

    double FFocalLength = 50;
    double FDepthOfView = 100;
    double FNearPlaneBias = 1;
    T3DSceneObject* FTargetObject = nullptr;
};

// A point light; the renderer uses the first visible one it finds.
class T3DLightSource : public T3DSceneObject {
public:
    using T3DSceneObject::T3DSceneObject;

    const T3DColor& Ambient() const { return FAmbient; }
    void SetAmbient(const T3DColor& AValue) { FAmbient = AValue; }
    const T3DColor& Diffuse() const { return FDiffuse; }
    void SetDiffuse(const T3DColor& AValue) { FDiffuse = AValue; }

private:
    T3DColor FAmbient{0, 0, 0, 1};
    T3DColor FDiffuse{1, 1, 1, 1};
};

// The tree's root with the scene-wide settings.
class T3DScene {
public:
    enum class TObjectSorting { None, RenderFarthestFirst };

    T3DScene();
    T3DScene(const T3DScene&) = delete;
    T3DScene& operator=(const T3DScene&) = delete;
    ~T3DScene();

    T3DDummyCube& Objects() const { return *FObjects; }
    TObjectSorting ObjectSorting() const { return FObjectSorting; }
    void SetObjectSorting(TObjectSorting AValue) { FObjectSorting = AValue; }

    // Nested; a view need not redraw while an update is open.
    void BeginUpdate() { ++FUpdateCount; }
    // Without an open update: EkwDeveloperException. Closing the outermost update counts a
    // new revision.
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }
    // Counts the completed outermost updates, so a view can tell the scene has changed.
    std::uint64_t Revision() const { return FRevision; }

private:
    std::unique_ptr<T3DDummyCube> FObjects;
    TObjectSorting FObjectSorting = TObjectSorting::None;
    int FUpdateCount = 0;
    std::uint64_t FRevision = 0;
};

// Opens an update of the scene and closes it when the scope ends, also by an exception.
class T3DSceneUpdate {
public:
    explicit T3DSceneUpdate(T3DScene& AScene)
        : FScene(AScene) {
        FScene.BeginUpdate();
    }
    T3DSceneUpdate(const T3DSceneUpdate&) = delete;
    T3DSceneUpdate& operator=(const T3DSceneUpdate&) = delete;
    ~T3DSceneUpdate() { FScene.EndUpdate(); }

private:
    T3DScene& FScene;
};

} // namespace vardell
