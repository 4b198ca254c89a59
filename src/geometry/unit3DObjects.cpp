#include "geometry/unit3DObjects.h"

#include "core/Draw.h"
#include "core/Raise.h"
#include "geometry/unit3DTessellate.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace vardell {

namespace {

// The rotation part of a rigid transform transposed, which inverts it; no translation.
T3DMatrix TransposedRotation(const T3DMatrix& AMatrix) {
    T3DMatrix Result;
    for (int Row = 0; Row < 3; ++Row) {
        for (int Column = 0; Column < 3; ++Column) {
            Result.M[Row][Column] = AMatrix.M[Column][Row];
        }
    }
    return Result;
}

} // namespace

// --- Vectors and matrices ----------------------------------------------------------------------

T3DVector operator+(const T3DVector& A, const T3DVector& B) {
    return T3DVector{A.X + B.X, A.Y + B.Y, A.Z + B.Z};
}

T3DVector operator-(const T3DVector& A, const T3DVector& B) {
    return T3DVector{A.X - B.X, A.Y - B.Y, A.Z - B.Z};
}

T3DVector operator*(const T3DVector& A, double AFactor) {
    return T3DVector{A.X * AFactor, A.Y * AFactor, A.Z * AFactor};
}

double Dot(const T3DVector& A, const T3DVector& B) {
    return A.X * B.X + A.Y * B.Y + A.Z * B.Z;
}

T3DVector Cross(const T3DVector& A, const T3DVector& B) {
    return T3DVector{A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}

double Length(const T3DVector& A) {
    return std::sqrt(Dot(A, A));
}

T3DVector Normalised(const T3DVector& A) {
    const double L = Length(A);
    return L > 0 ? A * (1.0 / L) : T3DVector{};
}

T3DMatrix T3DMatrix::Translation(double AX, double AY, double AZ) {
    T3DMatrix Result;
    Result.M[0][3] = AX;
    Result.M[1][3] = AY;
    Result.M[2][3] = AZ;
    return Result;
}

T3DMatrix T3DMatrix::Rotation(const T3DVector& AAxis, double AAngle) {
    // Exact at the right angles the scene uses most, so that 90-degree turns leave no residue.
    // An angle that is not a number, or an infinite one, takes the plain path and gives NaN.
    double C = 0;
    double S = 0;
    const double Turns = AAngle / 90.0;
    if (std::isfinite(Turns) && Turns == std::floor(Turns)) {
        static constexpr double Cosines[4] = {1, 0, -1, 0};
        static constexpr double Sines[4] = {0, 1, 0, -1};
        // fmod is exact and keeps the sign: -3 .. 3 for a whole number of quarters.
        const double Remainder = std::fmod(Turns, 4.0);
        const int Quarter = static_cast<int>(Remainder < 0 ? Remainder + 4 : Remainder);
        C = Cosines[Quarter];
        S = Sines[Quarter];
    } else {
        C = CosDeg(AAngle);
        S = SinDeg(AAngle);
    }
    const T3DVector U = Normalised(AAxis);
    const double T = 1 - C;
    T3DMatrix Result;
    Result.M[0][0] = C + U.X * U.X * T;
    Result.M[0][1] = U.X * U.Y * T - U.Z * S;
    Result.M[0][2] = U.X * U.Z * T + U.Y * S;
    Result.M[1][0] = U.Y * U.X * T + U.Z * S;
    Result.M[1][1] = C + U.Y * U.Y * T;
    Result.M[1][2] = U.Y * U.Z * T - U.X * S;
    Result.M[2][0] = U.Z * U.X * T - U.Y * S;
    Result.M[2][1] = U.Z * U.Y * T + U.X * S;
    Result.M[2][2] = C + U.Z * U.Z * T;
    return Result;
}

T3DMatrix T3DMatrix::operator*(const T3DMatrix& AOther) const {
    T3DMatrix Result;
    for (int Row = 0; Row < 4; ++Row) {
        for (int Column = 0; Column < 4; ++Column) {
            double Sum = 0;
            for (int K = 0; K < 4; ++K) {
                Sum += M[Row][K] * AOther.M[K][Column];
            }
            Result.M[Row][Column] = Sum;
        }
    }
    return Result;
}

T3DVector T3DMatrix::TransformPoint(const T3DVector& APoint) const {
    return T3DVector{M[0][0] * APoint.X + M[0][1] * APoint.Y + M[0][2] * APoint.Z + M[0][3],
                     M[1][0] * APoint.X + M[1][1] * APoint.Y + M[1][2] * APoint.Z + M[1][3],
                     M[2][0] * APoint.X + M[2][1] * APoint.Y + M[2][2] * APoint.Z + M[2][3]};
}

T3DVector T3DMatrix::TransformDirection(const T3DVector& ADirection) const {
    return T3DVector{M[0][0] * ADirection.X + M[0][1] * ADirection.Y + M[0][2] * ADirection.Z,
                     M[1][0] * ADirection.X + M[1][1] * ADirection.Y + M[1][2] * ADirection.Z,
                     M[2][0] * ADirection.X + M[2][1] * ADirection.Y + M[2][2] * ADirection.Z};
}

// --- Materials ---------------------------------------------------------------------------------

T3DMaterial::T3DMaterial(std::string AName)
    : FName(std::move(AName)) {}

T3DMaterial& T3DMaterialLibrary::AddMaterial(const std::string& AName) {
    if (AName.empty()) {
        RaiseDeveloperError("T3DMaterialLibrary: a material needs a name");
    }
    if (MaterialByName(AName)) {
        RaiseDeveloperError("T3DMaterialLibrary: the material \"" + AName + "\" is already in the library");
    }
    FMaterials.push_back(std::make_unique<T3DMaterial>(AName));
    return *FMaterials.back();
}

T3DMaterial* T3DMaterialLibrary::MaterialByName(std::string_view AName) const {
    for (const std::unique_ptr<T3DMaterial>& Material : FMaterials) {
        if (Material->Name() == AName) {
            return Material.get();
        }
    }
    return nullptr;
}

T3DMaterial& T3DMaterialLibrary::Item(std::size_t AIndex) const {
    if (AIndex >= FMaterials.size()) {
        RaiseDeveloperError("T3DMaterialLibrary: index " + std::to_string(AIndex) + " out of range (count " +
                            std::to_string(FMaterials.size()) + ")");
    }
    return *FMaterials[AIndex];
}

void T3DMesh::Clear() {
    Vertices.clear();
    Indices.clear();
}

// --- Scene objects -----------------------------------------------------------------------------

T3DSceneObject::T3DSceneObject(std::string AName)
    : FName(std::move(AName)) {}

T3DSceneObject::~T3DSceneObject() {
    DeleteChildren();
}

void T3DSceneObject::RotateAboutOwnAxis(const T3DVector& AAxis, double ADelta) {
    if (ADelta != 0) {
        FOrientation = FOrientation * T3DMatrix::Rotation(AAxis, ADelta);
    }
}

void T3DSceneObject::SetPitchAngle(double AValue) {
    RotateAboutOwnAxis(T3DVector{-1, 0, 0}, AValue - FPitchAngle);
    FPitchAngle = AValue;
}

void T3DSceneObject::SetTurnAngle(double AValue) {
    RotateAboutOwnAxis(T3DVector{0, 1, 0}, AValue - FTurnAngle);
    FTurnAngle = AValue;
}

void T3DSceneObject::SetRollAngle(double AValue) {
    RotateAboutOwnAxis(T3DVector{0, 0, 1}, AValue - FRollAngle);
    FRollAngle = AValue;
}

void T3DSceneObject::ResetRotations() {
    FOrientation = T3DMatrix::Identity();
    FPitchAngle = 0;
    FTurnAngle = 0;
    FRollAngle = 0;
}

T3DMatrix T3DSceneObject::LocalMatrix() const {
    T3DMatrix Result = FOrientation;
    Result.M[0][3] = FPosition.X;
    Result.M[1][3] = FPosition.Y;
    Result.M[2][3] = FPosition.Z;
    return Result;
}

T3DMatrix T3DSceneObject::AbsoluteMatrix() const {
    T3DMatrix Result = LocalMatrix();
    for (const T3DSceneObject* Above = FParent; Above; Above = Above->FParent) {
        Result = Above->LocalMatrix() * Result;
    }
    return Result;
}

T3DVector T3DSceneObject::AbsolutePosition() const {
    return FParent ? FParent->AbsoluteMatrix().TransformPoint(FPosition) : FPosition;
}

T3DSceneObject* T3DSceneObject::Child(std::size_t AIndex) const {
    if (AIndex >= FChildren.size()) {
        RaiseDeveloperError("T3DSceneObject \"" + FName + "\": child " + std::to_string(AIndex) +
                            " out of range (count " + std::to_string(FChildren.size()) + ")");
    }
    return FChildren[AIndex].get();
}

void T3DSceneObject::AdoptChild(std::unique_ptr<T3DSceneObject> AChild) {
    if (!AChild) {
        RaiseDeveloperError("T3DSceneObject \"" + FName + "\": nil child");
    }
    AChild->FParent = this;
    FChildren.push_back(std::move(AChild));
}

std::unique_ptr<T3DSceneObject> T3DSceneObject::RemoveChild(T3DSceneObject* AChild) {
    const auto Found =
        std::find_if(FChildren.begin(), FChildren.end(),
                     [AChild](const std::unique_ptr<T3DSceneObject>& Item) { return Item.get() == AChild; });
    if (Found == FChildren.end()) {
        return nullptr;
    }
    std::unique_ptr<T3DSceneObject> Result = std::move(*Found);
    FChildren.erase(Found);
    Result->FParent = nullptr;
    return Result;
}

void T3DSceneObject::DeleteChildren() {
    while (!FChildren.empty()) {
        // Taken out first, so that a child's destructor never sees itself in this list.
        std::unique_ptr<T3DSceneObject> Last = std::move(FChildren.back());
        FChildren.pop_back();
        Last.reset();
    }
}

T3DSceneObject* T3DSceneObject::FindChild(std::string_view AName) const {
    for (const std::unique_ptr<T3DSceneObject>& Item : FChildren) {
        if (Item->FName == AName) {
            return Item.get();
        }
    }
    return nullptr;
}

// --- Drawables ---------------------------------------------------------------------------------

void T3DDrawable::SetMaterial(const T3DMaterialLibrary& ALibrary, std::string_view AName) {
    const T3DMaterial* Found = ALibrary.MaterialByName(AName);
    if (!Found) {
        RaiseDeveloperError("The material library has no material \"" + std::string(AName) + "\"");
    }
    FMaterial = Found;
    FMaterialName = std::string(AName);
}

const T3DMesh* T3DDrawable::Mesh() const {
    if (!FMeshValid) {
        FMesh.Clear();
        BuildMesh(FMesh);
        FMeshValid = true;
    }
    return &FMesh;
}

void T3DPolygon::AddNode(const T3DVector& ANode) {
    FNodes.push_back(ANode);
    ShapeChanged();
}

void T3DPolygon::ClearNodes() {
    FNodes.clear();
    ShapeChanged();
}

void T3DPolygon::SetSides(TSides AValue) {
    FSides = AValue;
    ShapeChanged();
}

void T3DPipe::AddNode(const T3DVector& APosition, double ARadiusFactor) {
    FNodes.push_back(TNode{APosition, ARadiusFactor});
    ShapeChanged();
}

void T3DPipe::ClearNodes() {
    FNodes.clear();
    ShapeChanged();
}

void T3DPipe::SetRadius(double AValue) {
    FRadius = AValue;
    ShapeChanged();
}

void T3DPipe::SetSlices(int AValue) {
    if (AValue < 3) {
        RaiseDeveloperError("T3DPipe: " + std::to_string(AValue) + " slices; a pipe needs at least 3");
    }
    FSlices = AValue;
    ShapeChanged();
}

void T3DPipe::SetSplineMode(TSplineMode AValue) {
    FSplineMode = AValue;
    ShapeChanged();
}

void T3DPipe::SetParts(const T3DSolidParts& AValue) {
    FParts = AValue;
    ShapeChanged();
}

void T3DExtrusionSolid::AddContour(std::vector<T3DContourPoint> AContour) {
    FContours.push_back(std::move(AContour));
    ShapeChanged();
}

void T3DExtrusionSolid::ClearContours() {
    FContours.clear();
    ShapeChanged();
}

void T3DExtrusionSolid::SetHeight(double AValue) {
    FHeight = AValue;
    ShapeChanged();
}

void T3DExtrusionSolid::SetParts(const T3DSolidParts& AValue) {
    FParts = AValue;
    ShapeChanged();
}

// --- Camera ------------------------------------------------------------------------------------

T3DVector T3DCamera::TargetPosition() const {
    if (FTargetObject) {
        return FTargetObject->AbsolutePosition();
    }
    return AbsoluteMatrix().TransformPoint(T3DVector{0, 0, -1});
}

double T3DCamera::DistanceToTarget() const {
    return Length(TargetPosition() - AbsolutePosition());
}

void T3DCamera::MoveAroundTarget(double APitchDelta, double ATurnDelta) {
    if (!FTargetObject) {
        SetTurnAngle(TurnAngle() + ATurnDelta);
        SetPitchAngle(PitchAngle() + APitchDelta);
        return;
    }
    const T3DVector Target = TargetPosition();
    const T3DVector Offset = AbsolutePosition() - Target;
    const double Distance = Length(Offset);
    if (Distance == 0) {
        return;
    }
    // Spherical angles of the camera about the target: elevation above the target's horizontal
    // plane and azimuth round the scene's Y axis.
    const double Horizontal = std::hypot(Offset.X, Offset.Z);
    constexpr double Limit = 89.9;
    double Elevation = std::atan2(Offset.Y, Horizontal) * 180.0 / std::numbers::pi + APitchDelta;
    Elevation = std::clamp(Elevation, -Limit, Limit);
    const double Azimuth = std::atan2(Offset.X, Offset.Z) * 180.0 / std::numbers::pi + ATurnDelta;
    const double NewHorizontal = Distance * CosDeg(Elevation);
    const T3DVector NewAbsolute{Target.X + NewHorizontal * SinDeg(Azimuth),
                                Target.Y + Distance * SinDeg(Elevation),
                                Target.Z + NewHorizontal * CosDeg(Azimuth)};
    if (Parent()) {
        // Back into the parent's frame: the parents' transforms are rigid.
        const T3DMatrix ToScene = Parent()->AbsoluteMatrix();
        const T3DVector Relative{NewAbsolute.X - ToScene.M[0][3], NewAbsolute.Y - ToScene.M[1][3],
                                 NewAbsolute.Z - ToScene.M[2][3]};
        SetPosition(TransposedRotation(ToScene).TransformDirection(Relative));
    } else {
        SetPosition(NewAbsolute);
    }
}

T3DMatrix T3DCamera::ViewMatrix() const {
    const T3DVector Eye = AbsolutePosition();
    T3DVector Forward = Normalised(TargetPosition() - Eye);
    if (Length(Forward) == 0) {
        Forward = T3DVector{0, 0, -1};
    }
    T3DVector Up{0, 1, 0};
    if (std::abs(Dot(Forward, Up)) > 0.999999) {
        Up = T3DVector{0, 0, -1};
    }
    const T3DVector Right = Normalised(Cross(Forward, Up));
    const T3DVector TrueUp = Cross(Right, Forward);
    T3DMatrix Result;
    const T3DVector Rows[3] = {Right, TrueUp, Forward * -1.0};
    for (int Row = 0; Row < 3; ++Row) {
        Result.M[Row][0] = Rows[Row].X;
        Result.M[Row][1] = Rows[Row].Y;
        Result.M[Row][2] = Rows[Row].Z;
        Result.M[Row][3] = -Dot(Rows[Row], Eye);
    }
    return Result;
}

T3DMatrix T3DCamera::ViewToScene() const {
    // The view matrix is rigid: its rotation inverts by its transpose, and its origin is the
    // eye.
    const T3DVector Eye = AbsolutePosition();
    T3DMatrix Result = TransposedRotation(ViewMatrix());
    Result.M[0][3] = Eye.X;
    Result.M[1][3] = Eye.Y;
    Result.M[2][3] = Eye.Z;
    return Result;
}

double T3DCamera::ProjectionScale(double ADpi) const {
    return 2.0 * FFocalLength * ADpi / 25.4;
}

double T3DCamera::NearPlane() const {
    return FNearPlaneBias * std::max(1.0, DistanceToTarget() / 100.0);
}

bool T3DCamera::Project(const T3DVector& APoint, int AWidth, int AHeight, double ADpi, double& AX,
                        double& AY) const {
    const T3DVector InCamera = ViewMatrix().TransformPoint(APoint);
    const double Depth = -InCamera.Z;
    if (Depth < NearPlane()) {
        return false;
    }
    const double Scale = ProjectionScale(ADpi) / Depth;
    AX = AWidth / 2.0 + InCamera.X * Scale;
    AY = AHeight / 2.0 - InCamera.Y * Scale;
    return true;
}

// --- Scene -------------------------------------------------------------------------------------

T3DScene::T3DScene()
    : FObjects(std::make_unique<T3DDummyCube>("root")) {}

T3DScene::~T3DScene() = default;

void T3DScene::EndUpdate() {
    if (FUpdateCount == 0) {
        RaiseDeveloperError("T3DScene: EndUpdate without BeginUpdate");
    }
    if (--FUpdateCount == 0) {
        ++FRevision;
    }
}

// --- Meshes ------------------------------------------------------------------------------------

void T3DPolygon::BuildMesh(T3DMesh& AMesh) const {
    AMesh.TwoSided = FSides == TSides::Both;
    const std::size_t Count = FNodes.size();
    if (Count < 3) {
        return;
    }
    // Newell's normal: the direction from which the nodes run anticlockwise, its length twice
    // the area; it is sound for concave outlines and skips repeated nodes by itself.
    T3DVector Normal;
    T3DVector Low = FNodes[0];
    T3DVector High = FNodes[0];
    for (std::size_t K = 0; K < Count; ++K) {
        const T3DVector& A = FNodes[K];
        const T3DVector& B = FNodes[(K + 1) % Count];
        Normal.X += (A.Y - B.Y) * (A.Z + B.Z);
        Normal.Y += (A.Z - B.Z) * (A.X + B.X);
        Normal.Z += (A.X - B.X) * (A.Y + B.Y);
        Low = T3DVector{std::min(Low.X, A.X), std::min(Low.Y, A.Y), std::min(Low.Z, A.Z)};
        High = T3DVector{std::max(High.X, A.X), std::max(High.Y, A.Y), std::max(High.Z, A.Z)};
    }
    const double Size = std::max({1.0, High.X - Low.X, High.Y - Low.Y, High.Z - Low.Z});
    if (Length(Normal) <= 1e-12 * Size * Size) {
        return;
    }
    Normal = Normalised(Normal);
    // Axes U and V in the polygon's plane with U x V = Normal, so that the nodes run
    // anticlockwise in (U, V) and so do the triangles cut from them.
    const T3DVector Helper = std::abs(Normal.X) < 0.6 ? T3DVector{1, 0, 0} : T3DVector{0, 1, 0};
    const T3DVector U = Normalised(Cross(Helper, Normal));
    const T3DVector V = Cross(Normal, U);
    std::vector<T3DContourPoint> Flat;
    Flat.reserve(Count);
    for (const T3DVector& Node : FNodes) {
        Flat.push_back(T3DContourPoint{Dot(Node, U), Dot(Node, V)});
    }
    TessellateOutline(Flat, AMesh.Indices);
    if (AMesh.Indices.empty()) {
        return;
    }
    const bool Reversed = FSides == TSides::Bottom;
    const T3DVector Facing = Reversed ? Normal * -1.0 : Normal;
    AMesh.Vertices.reserve(Count);
    for (const T3DVector& Node : FNodes) {
        AMesh.Vertices.push_back(T3DVertex{Node, Facing});
    }
    if (Reversed) {
        for (std::size_t K = 0; K + 2 < AMesh.Indices.size(); K += 3) {
            std::swap(AMesh.Indices[K + 1], AMesh.Indices[K + 2]);
        }
    }
}

namespace {

// A point of a pipe's swept path with the radius of the circle there.
struct TPathPoint {
    T3DVector Position;
    double Radius = 0;
};

// Subdivisions of each curved span of a spline path.
constexpr int SplineSteps = 8;

double CatmullRom(double A0, double A1, double A2, double A3, double AT) {
    const double T2 = AT * AT;
    const double T3 = T2 * AT;
    return 0.5 * (2 * A1 + (A2 - A0) * AT + (2 * A0 - 5 * A1 + 4 * A2 - A3) * T2 +
                  (3 * A1 - A0 - 3 * A2 + A3) * T3);
}

bool OnLine(const T3DVector& AFrom, const T3DVector& ADirection, const T3DVector& APoint, double ATolerance) {
    return Length(Cross(ADirection, APoint - AFrom)) <= ATolerance;
}

// Pipe nodes to path points with absolute radii. A spline runs through the nodes as a
// Catmull-Rom curve, radius included; spans that are straight with one radius, and spans of no
// length (a shoulder), are not subdivided.
void PipePath(const std::vector<T3DPipe::TNode>& ANodes, double ARadius, bool ASpline, double ATolerance,
              std::vector<TPathPoint>& APath) {
    const std::size_t Count = ANodes.size();
    APath.reserve(ASpline ? (Count - 1) * SplineSteps + 1 : Count);
    const auto Radius = [&](std::size_t K) { return std::max(0.0, ARadius * ANodes[K].RadiusFactor); };
    for (std::size_t K = 0; K + 1 < Count; ++K) {
        const T3DVector& P1 = ANodes[K].Position;
        const T3DVector& P2 = ANodes[K + 1].Position;
        APath.push_back(TPathPoint{P1, Radius(K)});
        const T3DVector Span = P2 - P1;
        const double SpanLength = Length(Span);
        if (!ASpline || SpanLength <= ATolerance) {
            continue;
        }
        // The end spans borrow a reflected neighbour, which makes the curve leave its end node
        // towards the next one.
        const T3DVector P0 = K > 0 ? ANodes[K - 1].Position : P1 * 2.0 - P2;
        const T3DVector P3 = K + 2 < Count ? ANodes[K + 2].Position : P2 * 2.0 - P1;
        const double R1 = Radius(K);
        const double R2 = Radius(K + 1);
        const double R0 = K > 0 ? Radius(K - 1) : R1;
        const double R3 = K + 2 < Count ? Radius(K + 2) : R2;
        const T3DVector Direction = Span * (1.0 / SpanLength);
        if (OnLine(P1, Direction, P0, ATolerance) && OnLine(P1, Direction, P3, ATolerance) && R0 == R1 &&
            R1 == R2 && R2 == R3) {
            continue;
        }
        for (int Step = 1; Step < SplineSteps; ++Step) {
            const double T = static_cast<double>(Step) / SplineSteps;
            APath.push_back(TPathPoint{T3DVector{CatmullRom(P0.X, P1.X, P2.X, P3.X, T),
                                                 CatmullRom(P0.Y, P1.Y, P2.Y, P3.Y, T),
                                                 CatmullRom(P0.Z, P1.Z, P2.Z, P3.Z, T)},
                                       std::max(0.0, CatmullRom(R0, R1, R2, R3, T))});
        }
    }
    APath.push_back(TPathPoint{ANodes[Count - 1].Position, Radius(Count - 1)});
}

// Any unit vector square to the unit vector A.
T3DVector SquareTo(const T3DVector& A) {
    const T3DVector Helper = std::abs(A.X) < 0.6 ? T3DVector{1, 0, 0} : T3DVector{0, 1, 0};
    return Normalised(Cross(Helper, A));
}

// The mirror image of A in the plane through the origin square to B (B not zero).
T3DVector Reflect(const T3DVector& A, const T3DVector& B) {
    return A - B * (2 * Dot(B, A) / Dot(B, B));
}

// Closes the ring of ACount vertices from AFirst, the last ones of AMesh, with a disc about
// ACentre facing ANormal: the ring's vertices take that normal and a centre vertex is added.
// AForward: the ring runs anticlockwise seen from ANormal.
void CloseRing(T3DMesh& AMesh, const T3DVector& ACentre, const T3DVector& ANormal, std::uint32_t AFirst,
               std::uint32_t ACount, bool AForward) {
    for (std::uint32_t J = 0; J < ACount; ++J) {
        AMesh.Vertices[AFirst + J].Normal = ANormal;
    }
    const auto Centre = static_cast<std::uint32_t>(AMesh.Vertices.size());
    AMesh.Vertices.push_back(T3DVertex{ACentre, ANormal});
    for (std::uint32_t J = 0; J < ACount; ++J) {
        const std::uint32_t A = AFirst + J;
        const std::uint32_t B = AFirst + (J + 1) % ACount;
        if (AForward) {
            AMesh.Indices.insert(AMesh.Indices.end(), {Centre, A, B});
        } else {
            AMesh.Indices.insert(AMesh.Indices.end(), {Centre, B, A});
        }
    }
}

} // namespace

// The pipe is drawn from both sides, so its inside is seen through an open end without a
// surface of its own: the Inside part adds nothing.
void T3DPipe::BuildMesh(T3DMesh& AMesh) const {
    AMesh.TwoSided = true;
    if (FNodes.size() < 2 || !(FRadius > 0)) {
        return;
    }
    double Size = 1;
    for (const TNode& Node : FNodes) {
        Size =
            std::max({Size, std::abs(Node.Position.X), std::abs(Node.Position.Y), std::abs(Node.Position.Z)});
    }
    const double Tolerance = 1e-9 * Size;
    std::vector<TPathPoint> Path;
    PipePath(FNodes, FRadius, FSplineMode == TSplineMode::CubicSpline, Tolerance, Path);
    const std::size_t Count = Path.size();

    // The direction of each span; zero for a span of no length.
    std::vector<T3DVector> Spans(Count - 1);
    bool AnyLength = false;
    for (std::size_t K = 0; K + 1 < Count; ++K) {
        const T3DVector Span = Path[K + 1].Position - Path[K].Position;
        if (Length(Span) > Tolerance) {
            Spans[K] = Normalised(Span);
            AnyLength = true;
        }
    }
    if (!AnyLength) {
        return;
    }
    // At each point the directions of the nearest spans with length before and after it; the
    // tangent halves the bend between them, so the two points of a shoulder share one.
    std::vector<T3DVector> Before(Count);
    std::vector<T3DVector> After(Count);
    for (std::size_t K = 1; K < Count; ++K) {
        Before[K] = Length(Spans[K - 1]) > 0 ? Spans[K - 1] : Before[K - 1];
    }
    for (std::size_t K = Count - 1; K-- > 0;) {
        After[K] = Length(Spans[K]) > 0 ? Spans[K] : After[K + 1];
    }
    std::vector<T3DVector> Tangents(Count);
    for (std::size_t K = 0; K < Count; ++K) {
        const T3DVector Sum = Before[K] + After[K];
        Tangents[K] = Length(Sum) > 1e-9 ? Normalised(Sum) : (Length(After[K]) > 0 ? After[K] : Before[K]);
    }

    // Frames carried along the path by double reflection, which turns them no more than the
    // path does: no twist builds up and no frame jumps.
    std::vector<T3DVector> Normals(Count);
    Normals[0] = SquareTo(Tangents[0]);
    for (std::size_t K = 0; K + 1 < Count; ++K) {
        const T3DVector Span = Path[K + 1].Position - Path[K].Position;
        T3DVector Normal = Normals[K];
        T3DVector Tangent = Tangents[K];
        if (Length(Span) > Tolerance) {
            Normal = Reflect(Normal, Span);
            Tangent = Reflect(Tangent, Span);
        }
        const T3DVector Second = Tangents[K + 1] - Tangent;
        if (Dot(Second, Second) > 1e-18) {
            Normal = Reflect(Normal, Second);
        }
        // Square to the tangent again against rounding.
        Normals[K + 1] = Normalised(Normal - Tangents[K + 1] * Dot(Normal, Tangents[K + 1]));
        if (Length(Normals[K + 1]) == 0) {
            Normals[K + 1] = SquareTo(Tangents[K + 1]);
        }
    }

    const auto Slices = static_cast<std::uint32_t>(FSlices);
    std::vector<double> Cosines(Slices);
    std::vector<double> Sines(Slices);
    for (std::uint32_t J = 0; J < Slices; ++J) {
        const double Angle = 2 * std::numbers::pi * J / Slices;
        Cosines[J] = std::cos(Angle);
        Sines[J] = std::sin(Angle);
    }

    // A ring of Slices vertices about path point AK, ATilt the slope of the surface
    // there (the normal leans back along the path by this angle in radians). At a bend the
    // ring lies in the plane halving the bend and is stretched across it, so that the tube
    // keeps its radius about both spans.
    const auto AddRing = [&](std::size_t AK, double ATilt) {
        const TPathPoint& Point = Path[AK];
        const T3DVector& Tangent = Tangents[AK];
        const T3DVector& Normal = Normals[AK];
        const T3DVector Binormal = Cross(Tangent, Normal);
        T3DVector Across;
        double Stretch = 0;
        const double HalfBend = Dot(Before[AK], Tangent);
        if (Length(Before[AK]) > 0 && Length(After[AK]) > 0 && HalfBend > 0.5 && HalfBend < 1 - 1e-12) {
            Across = Normalised(After[AK] - Before[AK]);
            Stretch = 1 / HalfBend - 1;
        }
        const double CosTilt = std::cos(ATilt);
        const double SinTilt = std::sin(ATilt);
        for (std::uint32_t J = 0; J < Slices; ++J) {
            const T3DVector Radial = Normal * Cosines[J] + Binormal * Sines[J];
            const T3DVector Offset = Radial + Across * (Dot(Radial, Across) * Stretch);
            AMesh.Vertices.push_back(T3DVertex{Point.Position + Offset * Point.Radius,
                                               Normalised(Radial * CosTilt - Tangent * SinTilt)});
        }
    };

    if (FParts.Outside) {
        // Each span is a band of its own, so that a shoulder or a change of slope keeps its
        // edge; the slope of neighbouring spans is shared where the surface runs on smoothly.
        std::vector<double> Tilts(Count - 1, 0);
        std::vector<bool> Drawn(Count - 1, false);
        for (std::size_t K = 0; K + 1 < Count; ++K) {
            const double SpanLength = Length(Path[K + 1].Position - Path[K].Position);
            const double Rise = Path[K + 1].Radius - Path[K].Radius;
            Drawn[K] = (SpanLength > Tolerance || std::abs(Rise) > Tolerance) &&
                       std::max(Path[K].Radius, Path[K + 1].Radius) > Tolerance;
            Tilts[K] = std::atan2(Rise, SpanLength > Tolerance ? SpanLength : 0.0);
        }
        constexpr double Smooth = std::numbers::pi / 6;
        // Path point AK lies between two drawn spans of nearly the same slope.
        const auto Joined = [&](std::size_t AK) {
            return AK > 0 && AK + 1 < Count && Drawn[AK - 1] && Drawn[AK] &&
                   std::abs(Tilts[AK - 1] - Tilts[AK]) < Smooth;
        };
        AMesh.Vertices.reserve(AMesh.Vertices.size() + 2 * Slices * (Count - 1) + 2 * (Slices + 1));
        AMesh.Indices.reserve(AMesh.Indices.size() + 6 * Slices * (Count - 1) + 6 * Slices);
        for (std::size_t K = 0; K + 1 < Count; ++K) {
            if (!Drawn[K]) {
                continue;
            }
            const double StartTilt = Joined(K) ? (Tilts[K - 1] + Tilts[K]) / 2 : Tilts[K];
            const double EndTilt = Joined(K + 1) ? (Tilts[K] + Tilts[K + 1]) / 2 : Tilts[K];
            const auto First = static_cast<std::uint32_t>(AMesh.Vertices.size());
            AddRing(K, StartTilt);
            AddRing(K + 1, EndTilt);
            for (std::uint32_t J = 0; J < Slices; ++J) {
                const std::uint32_t A = First + J;
                const std::uint32_t B = First + (J + 1) % Slices;
                const std::uint32_t C = A + Slices;
                const std::uint32_t D = B + Slices;
                // A ring of radius 0 is a point: its half of the quad would have no area.
                if (Path[K].Radius > Tolerance) {
                    AMesh.Indices.insert(AMesh.Indices.end(), {A, B, D});
                }
                if (Path[K + 1].Radius > Tolerance) {
                    AMesh.Indices.insert(AMesh.Indices.end(), {A, D, C});
                }
            }
        }
    }
    // The rings run anticlockwise seen from ahead along the path.
    if (FParts.Start && Path.front().Radius > Tolerance) {
        const auto First = static_cast<std::uint32_t>(AMesh.Vertices.size());
        AddRing(0, 0);
        CloseRing(AMesh, Path.front().Position, Tangents.front() * -1.0, First, Slices, false);
    }
    if (FParts.Stop && Path.back().Radius > Tolerance) {
        const auto First = static_cast<std::uint32_t>(AMesh.Vertices.size());
        AddRing(Count - 1, 0);
        CloseRing(AMesh, Path.back().Position, Tangents.back(), First, Slices, true);
    }
}

// Drawn from both sides like the pipe, so the Inside part adds nothing either.
void T3DExtrusionSolid::BuildMesh(T3DMesh& AMesh) const {
    AMesh.TwoSided = true;
    if (!(FHeight > 0)) {
        return;
    }
    std::vector<std::uint32_t> Order;
    std::vector<std::uint32_t> Triangles;
    for (const std::vector<T3DContourPoint>& Contour : FContours) {
        // The walls run round the same ring the caps were cut from.
        Triangles.clear();
        const double Area = TessellateOutline(Contour, Triangles, &Order);
        if (Area == 0) {
            continue;
        }
        // Outward is to the right of an anticlockwise contour and to the left of a clockwise one.
        const double Outward = Area > 0 ? 1.0 : -1.0;
        if (FParts.Outside) {
            for (std::size_t K = 0; K < Order.size(); ++K) {
                const T3DContourPoint& P = Contour[Order[K]];
                const T3DContourPoint& Q = Contour[Order[(K + 1) % Order.size()]];
                const double EdgeLength = std::hypot(Q.X - P.X, Q.Y - P.Y);
                const T3DVector Normal{Outward * (Q.Y - P.Y) / EdgeLength,
                                       -Outward * (Q.X - P.X) / EdgeLength, 0};
                const auto First = static_cast<std::uint32_t>(AMesh.Vertices.size());
                AMesh.Vertices.push_back(T3DVertex{T3DVector{P.X, P.Y, 0}, Normal});
                AMesh.Vertices.push_back(T3DVertex{T3DVector{Q.X, Q.Y, 0}, Normal});
                AMesh.Vertices.push_back(T3DVertex{T3DVector{Q.X, Q.Y, FHeight}, Normal});
                AMesh.Vertices.push_back(T3DVertex{T3DVector{P.X, P.Y, FHeight}, Normal});
                if (Outward > 0) {
                    AMesh.Indices.insert(AMesh.Indices.end(),
                                         {First, First + 1, First + 2, First, First + 2, First + 3});
                } else {
                    AMesh.Indices.insert(AMesh.Indices.end(),
                                         {First, First + 2, First + 1, First, First + 3, First + 2});
                }
            }
        }
        // The triangles run anticlockwise in XY: as they are for the cap facing +Z, reversed
        // for the one facing -Z.
        const auto AddCap = [&](double AZ, double ANormalZ) {
            const auto First = static_cast<std::uint32_t>(AMesh.Vertices.size());
            for (const T3DContourPoint& Point : Contour) {
                AMesh.Vertices.push_back(
                    T3DVertex{T3DVector{Point.X, Point.Y, AZ}, T3DVector{0, 0, ANormalZ}});
            }
            for (std::size_t K = 0; K + 2 < Triangles.size(); K += 3) {
                if (ANormalZ > 0) {
                    AMesh.Indices.insert(AMesh.Indices.end(), {First + Triangles[K], First + Triangles[K + 1],
                                                               First + Triangles[K + 2]});
                } else {
                    AMesh.Indices.insert(AMesh.Indices.end(), {First + Triangles[K], First + Triangles[K + 2],
                                                               First + Triangles[K + 1]});
                }
            }
        };
        if (FParts.Start) {
            AddCap(0, -1);
        }
        if (FParts.Stop) {
            AddCap(FHeight, 1);
        }
    }
}

} // namespace vardell
