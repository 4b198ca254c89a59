/*
 * Turns one glass panel of the vector model into scene objects: two glass faces, the edges, the
 * hardware and, where given, a glass header. The panel's constructor builds all of it through
 * Build, which then calls Place for the position and ApplyViewState for the visibility. Whatever
 * moves with a door hangs under FBitsContainer; whatever stays put goes into the channel cube the
 * caller hands in, which Place sets to the same spot and turn. AddChild hands each new object to
 * the tree, and the members keep plain pointers for later view-state changes.
 */
#include "geometry/unit3DGlassPanel.h"

#include "business/Edge.h"
#include "business/GlassHeader.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "business/Shower.h"
#include "core/Draw.h"
#include "core/Raise.h"
#include "geometry/unitVMEdge.h"
#include "geometry/unitVMPart.h"
#include "geometry/unitVMShower.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace vardell {

namespace {

// A list that refers to the given vectors in order.
std::unique_ptr<TVMVectorList> ReferringList(const std::vector<TVMVector*>& AVectors) {
    // The list must not own its vectors (false): they are members of the edge pairs, and freeing
    // them with this temporary list would break the vector model.
    auto Result = std::make_unique<TVMVectorList>(false);
    for (TVMVector* Vector : AVectors) {
        Result->Add(Vector);
    }
    return Result;
}

// Hardware the 3D view does not draw.
bool IsSkippedPartType(TPartType AType) {
    switch (AType) {
    case TPartType::ptMiniClip:
    case TPartType::ptHeadBar:
    case TPartType::ptVinylProfile:
    case TPartType::ptSilicon:
    case TPartType::ptMiscellaneous:
    case TPartType::ptSurcharge:
        return true;
    default:
        return false;
    }
}

// Channels, slider tracks and door guides that are not top mounted stay where the panel stands
// while the door swings or slides.
bool HangsInChannelCube(const TPart& APart) {
    switch (APart.PartType()) {
    case TPartType::ptHeadChannel:
    case TPartType::ptChannel:
    case TPartType::ptSliderTrack:
        return true;
    case TPartType::ptDoorGuide: {
        const auto* Guide = dynamic_cast<const TPPDoorGuide*>(APart.Properties());
        // A guide without door guide properties counts as not top mounted and stays with the
        // channels.
        return Guide == nullptr || !Guide->TopMounted();
    }
    default:
        return false;
    }
}

// How much further an end of the glass header reaches when the plane turns forward there by
// less than a right angle: AWidth x tan(AAngle - 90).
double HeaderEndReach(double AAngle, double AWidth) {
    const double PastSquare = AAngle - 90;
    // For 135 degrees and a width of 100 the reach is tan(45) x 100 = 100. Angles up to 90 add
    // nothing, and 180 is shut out because the tangent has no finite value at 90.
    if (PastSquare > 0 && PastSquare < 90) {
        return TanDeg(PastSquare) * AWidth;
    }
    return 0;
}

// The solid state shows the face whole; the wire-frame state its outline frame only.
void ShowFace(T3DFace& AFace, bool AVisible, bool AWireFrame) {
    // AVisible reaches only the face itself; plane and frame get their flags without regard to it.
    AFace.SetVisible(AVisible);
    AFace.plane().SetVisible(!AWireFrame);
    if (AFace.frame() != nullptr) {
        AFace.frame()->SetVisible(true);
    }
}

} // namespace

// --- T3DEdge -----------------------------------------------------------------------------------

T3DEdge::T3DEdge(T3DViewState aeViewState, const T3DMaterialLibrary& arMatLib, TVMEdge& arVMEdge)
    : meViewState(aeViewState)
    , mrEdge(arVMEdge.edge())
    , mrVMEdge(arVMEdge)
    , mrMatLib(arMatLib) {
    // Checked before any building, because AddFace reads the design edge's type for the face name.
    if (mrEdge == nullptr) {
        RaiseDeveloperError("T3DEdge: the vector-model edge has no design edge");
    }
    // The class of the vector-model edge picks the builder. BuildRadius and BuildElbow cast with
    // static_cast, relying on this test, so neither may be called for another kind of edge.
    if (dynamic_cast<TVMEdgeRadius*>(&mrVMEdge) != nullptr) {
        BuildRadius();
    } else if (dynamic_cast<TVMEdgeElbow*>(&mrVMEdge) != nullptr) {
        BuildElbow();
    } else {
        BuildStraight();
    }
    // Comes last because it walks the faces and strip planes the builder has just added.
    SetViewState(meViewState);
}

const TVMVector& T3DEdge::StartPoint() const {
    return mrVMEdge.StartPair().front();
}

const TVMVector& T3DEdge::EndPoint() const {
    return mrVMEdge.EndPair().front();
}

const TVMVector& T3DEdge::midPoint() const {
    return mrVMEdge.midPair().front();
}

// An edge without a parent panel, or whose parent has no design panel, counts as not of a gap and
// is therefore drawn.
bool T3DEdge::IsOfGap() const {
    const TVMGlassPanel* Panel = mrVMEdge.parent();
    return Panel != nullptr && Panel->glassPanel() != nullptr && Panel->glassPanel()->IsGap();
}

void T3DEdge::AddFace(std::initializer_list<TVMVector*> AVectors) {
    const std::unique_ptr<TVMVectorList> Vectors = ReferringList(AVectors);
    auto Face = std::make_unique<T3DFace>(*Vectors, EdgeColour, mrMatLib, cMatGlassFace, false);
    // The name holds only the edge type, so both faces of an elbow edge carry the same one.
    Face->SetName("edge" + std::to_string(static_cast<int>(mrEdge->EdgeType())));
    moFaces.Add(AddChild(std::move(Face)));
}

void T3DEdge::AddStripPolygon(const std::vector<TVMVector*>& AVectors) {
    const std::unique_ptr<TVMVectorList> Vectors = ReferringList(AVectors);
    FStrip.push_back(AddChild(std::make_unique<T3DPlane>(*Vectors, mrMatLib, cMatGlassFace)));
}

void T3DEdge::BuildStraight() {
    TVMEdgeVectorPair& Start = mrVMEdge.StartPair();
    TVMEdgeVectorPair& End = mrVMEdge.EndPair();
    // Along the front, across the thickness, back along the rear and across again: this order
    // keeps the outline from crossing itself.
    AddFace({&Start.front(), &End.front(), &End.back(), &Start.back()});
}

void T3DEdge::BuildElbow() {
    // The bend pair closes the first face and opens the second, so the two meet without a gap.
    auto& Elbow = static_cast<TVMEdgeElbow&>(mrVMEdge);
    TVMEdgeVectorPair& Start = mrVMEdge.StartPair();
    TVMEdgeVectorPair& Bend = Elbow.elbowPair();
    TVMEdgeVectorPair& End = mrVMEdge.EndPair();
    AddFace({&Start.front(), &Bend.front(), &Bend.back(), &Start.back()});
    AddFace({&Bend.front(), &End.front(), &End.back(), &Bend.back()});
}

// N radius pairs give N + 1 quadrilaterals, the last one reaching the end pair; with no pairs a
// single one joins start and end.
void T3DEdge::BuildRadius() {
    auto& Radius = static_cast<TVMEdgeRadius&>(mrVMEdge);
    TVMEdgeVectorPairList& Pairs = Radius.radiusPairs();
    // Each quadrilateral runs across the thickness, along one face, back across and along the
    // other face; taking the next pair in the opposite order each time keeps its outline from
    // crossing itself.
    std::vector<TVMVector*> Working = {&mrVMEdge.StartPair().front(), &mrVMEdge.StartPair().back()};
    for (std::size_t K = 0; K < Pairs.Count(); ++K) {
        TVMEdgeVectorPair& Pair = *Pairs.mrGetItem(K);
        if (K % 2 == 0) {
            Working.push_back(&Pair.back());
            Working.push_back(&Pair.front());
        } else {
            Working.push_back(&Pair.front());
            Working.push_back(&Pair.back());
        }
        AddStripPolygon(Working);
        // Dropping the two oldest vectors leaves the pair just added as the first side of the next
        // quadrilateral.
        Working.erase(Working.begin(), Working.begin() + 2);
    }
    TVMEdgeVectorPair& End = mrVMEdge.EndPair();
    // Continues the alternation: after one pair, Working holds its back and front, so the end pair
    // must follow as front, back. After an even count it follows as back, front.
    if (Pairs.Count() % 2 == 1) {
        Working.push_back(&End.front());
        Working.push_back(&End.back());
    } else {
        Working.push_back(&End.back());
        Working.push_back(&End.front());
    }
    AddStripPolygon(Working);
}

void T3DEdge::SetViewState(T3DViewState AValue) {
    meViewState = AValue;
    // Edges are shown in any state but the wire frame; those of a gap stay hidden in that one too.
    const bool Visible = meViewState != vsWireFrame && !IsOfGap();
    for (T3DFace* Face : moFaces) {
        Face->SetVisible(Visible);
    }
    for (T3DPlane* Plane : FStrip) {
        Plane->SetVisible(Visible);
    }
}

// --- T3DGlassHeader ----------------------------------------------------------------------------

T3DGlassHeader::T3DGlassHeader(T3DViewState aeViewState, const T3DMaterialLibrary& arMatLib,
                               TGlassHeader& arGlassHeader)
    : FGlassHeader(arGlassHeader)
    , FMatLib(arMatLib)
    , FViewState(aeViewState)
    , FVectors(std::make_unique<TVMVectorList>(true)) {
    // The outline is drawn flat, X across the width and Y along the length. With length 1000,
    // width 100, a right angle of 135 and a left angle of 90, the far corners are (100, 1100) and
    // (100, 0): only the side away from the origin line is stretched.
    const double Width = FGlassHeader.Width().Value();
    const double Length = FGlassHeader.Length().Value();
    const double RightReach = HeaderEndReach(FGlassHeader.RightAngle(), Width);
    const double LeftReach = HeaderEndReach(FGlassHeader.LeftAngle(), Width);
    FVectors->Add(std::make_unique<TVMVector>(0, 0));
    FVectors->Add(std::make_unique<TVMVector>(0, Length));
    FVectors->Add(std::make_unique<TVMVector>(Width, Length + RightReach));
    FVectors->Add(std::make_unique<TVMVector>(Width, -LeftReach));
    auto Face = std::make_unique<T3DFace>(*FVectors, EdgeColour, FMatLib, cMatGlassFace, true);
    Face->SetName("front");
    FFace = AddChild(std::move(Face));
    // Needs FFace, so it can only follow the AddChild above.
    SetViewState(FViewState);
    // Laid flat along the top of the plane: the sheet's length runs along the glass and its
    // width out of the back face.
    SetY(Y() + 1);
    SetRollAngle(90);
    SetTurnAngle(90);
}

void T3DGlassHeader::SetRotationAngle(double AValue) {
    FRotationAngle = AValue;
    // AValue is passed on as the whole turn angle; nothing is added for the 90 set by the
    // constructor.
    SetTurnAngle(AValue);
}

void T3DGlassHeader::SetViewState(T3DViewState AValue) {
    FViewState = AValue;
    ShowFace(*FFace, true, FViewState == vsWireFrame);
}

// --- T3DGlassPanel -----------------------------------------------------------------------------

T3DGlassPanel::T3DGlassPanel(TVMGlassPanel& arVMGlassPanel, TGlassHeader* arGlassHeader,
                             const T3DMaterialLibrary& arMatLib, T3DDummyCube& arChannelCube,
                             T3DViewState aeViewState)
    : mrGlassPanel(arVMGlassPanel.glassPanel())
    , mrVMGlassPanel(arVMGlassPanel)
    , mrMatLib(arMatLib)
    , mrChannelCube(arChannelCube)
    , FGlassHeader(arGlassHeader)
    , meViewState(aeViewState) {
    // Place and ApplyViewState use the design panel without testing it, so a missing one has to
    // stop here.
    if (mrGlassPanel == nullptr) {
        RaiseDeveloperError("T3DGlassPanel: the vector-model panel has no design panel");
    }
    FBitsContainer = AddChild(std::make_unique<T3DDummyCube>("bits"));
    mo3DPartsCube = FBitsContainer->AddChild(std::make_unique<T3DDummyCube>("parts"));
    Build();
}

T3DFace* T3DGlassPanel::AddGlassFace(TVMVectorList& AVectors, const char* AName) {
    auto Face = std::make_unique<T3DFace>(AVectors, EdgeColour, mrMatLib, cMatGlassFace, true);
    Face->SetName(AName);
    return FBitsContainer->AddChild(std::move(Face));
}

void T3DGlassPanel::AddPart(TVMPart& AVMPart) {
    TPart* Part = AVMPart.Part();
    // Vector-model parts without a design part are passed over, as there is no type to judge them
    // by.
    if (Part == nullptr || IsSkippedPartType(Part->PartType())) {
        return;
    }
    auto Made = std::make_unique<T3DPart>(meViewState, mrMatLib, AVMPart);
    T3DDummyCube& Holder = HangsInChannelCube(*Part) ? mrChannelCube : *mo3DPartsCube;
    // Listed whichever cube holds it, so that SetViewState also reaches the parts hung in the
    // channel cube.
    mo3DParts.Add(Holder.AddChild(std::move(Made)));
}

void T3DGlassPanel::Build() {
    TVMEdgeVectorPairList& Pairs = mrVMGlassPanel.pairs();
    for (std::size_t I = 0; I < Pairs.Count(); ++I) {
        // mfExtremeTop takes the smallest scene height and mfExtremeBottom the largest, measured
        // on the front vectors only. A height worked out from them needs the absolute difference,
        // as T3DEngine::FitToWindow takes it from the shower's extremes.
        const double Height = ScenePoint(Pairs.mrGetItem(I)->front()).Y;
        mfExtremeTop = std::min(mfExtremeTop, Height);
        mfExtremeBottom = std::max(mfExtremeBottom, Height);
    }
    FFrontFace = AddGlassFace(Pairs.front(), "front");
    FBackFace = AddGlassFace(Pairs.back(), "back");
    for (const std::unique_ptr<TVMEdge>& Edge : mrVMGlassPanel.VMEdges()) {
        FEdges.push_back(FBitsContainer->AddChild(std::make_unique<T3DEdge>(meViewState, mrMatLib, *Edge)));
    }
    for (const std::unique_ptr<TVMPart>& Part : mrVMGlassPanel.VMParts()) {
        AddPart(*Part);
    }
    if (FGlassHeader != nullptr) {
        // Held by the channel cube, so the header stays in place while the door moves.
        moGlassHeader = mrChannelCube.AddChild(std::make_unique<T3DGlassHeader>(meViewState, mrMatLib, *FGlassHeader));
    }
    Place();
    // Must follow the creation of both faces, which it uses without a nil test. The parts are not
    // touched here: each received the view state in its constructor.
    ApplyViewState();
}

// Meant to run once per panel: shiftLeft moves the container relative to where it is, so a second
// run would displace a right-hinged door again.
void T3DGlassPanel::Place() {
    const double Rotation = mrGlassPanel->AbsRotation();
    const TPointDouble At = mrGlassPanel->AbsXZ();
    SetRotationAngle(Rotation);
    // The plan's Z runs against the scene's, hence the changed sign here and for the hinge and the
    // channel cube.
    SetPosition(At.X, 0, -At.Z);
    const TShower* Shower = mrGlassPanel->Shower();
    if (mrGlassPanel->IsDoorHingedRight() && (Shower == nullptr || !Shower->IsSlider())) {
        // Hinged at its right end, so that the animation swings it about that end.
        const double Width = mrGlassPanel->Width().Value();
        // Two moves that cancel out: for a width of 700 the contents go 700 to the left inside the
        // panel, and the panel's origin goes 700 along its direction. The glass stays where it
        // was, but the origin now lies at the hinge.
        shiftLeft(Width);
        TPointDouble Hinge = At;
        Hinge.TranslateXZ(Width, Rotation);
        SetPosition(Hinge.X, 0, -Hinge.Z);
    }
    // Uses the unshifted point, not the hinge, because the contents of the channel cube were not
    // moved to the left.
    mrChannelCube.SetPosition(At.X, 0, -At.Z);
    mrChannelCube.SetTurnAngle(Rotation);
}

void T3DGlassPanel::ApplyViewState() {
    const bool WireFrame = meViewState == vsWireFrame;
    const bool Gap = mrGlassPanel->IsGap();
    // Both faces of a gap are hidden in either state.
    for (T3DFace* Face : {FFrontFace, FBackFace}) {
        ShowFace(*Face, !Gap, WireFrame);
    }
    for (T3DEdge* Edge : FEdges) {
        Edge->SetViewState(meViewState);
    }
    if (moGlassHeader != nullptr) {
        moGlassHeader->SetViewState(meViewState);
    }
    // May be nil; when there is one it is shown in the wire frame only.
    if (T3DSceneObject* Frame = flatFrame()) {
        Frame->SetVisible(WireFrame);
    }
    for (std::size_t I = 2; I < Count(); ++I) {
        Child(I)->SetVisible(!WireFrame);
    }
}

void T3DGlassPanel::SetViewState(T3DViewState AValue) {
    meViewState = AValue;
    // A gap only records the new state; the visibility set while building stays as it is.
    if (mrGlassPanel->IsGap()) {
        return;
    }
    ApplyViewState();
    for (T3DPart* Part : mo3DParts) {
        Part->SetViewState(meViewState);
    }
}

void T3DGlassPanel::SetRotationAngle(double AValue) {
    // Turns this panel alone. The channel cube keeps the angle from Place, so the tracks and
    // channels do not swing along.
    mfRotationAngle = AValue;
    SetTurnAngle(AValue);
}

void T3DGlassPanel::shiftLeft(double afAmount) {
    FBitsContainer->SetX(FBitsContainer->X() - afAmount);
}

void T3DGlassPanel::SetSliderAnimationPercent(double AValue) {
    // With a top of 800, 50 percent gives 400: a left-hinged door moves to -400, another to +400.
    // X is set outright, so 0 percent returns to the start, and an earlier shiftLeft would be
    // lost; Place makes none for sliders.
    const double Amount = mrGlassPanel->TopOverall().Value() * AValue / 100;
    FBitsContainer->SetX(mrGlassPanel->IsDoorHingedLeft() ? -Amount : Amount);
}

T3DFace* T3DGlassPanel::frontFace() const {
    // Found by the name Build gave the face, so the two must change together; nullptr when the
    // object found is not a T3DFace.
    return dynamic_cast<T3DFace*>(FindChild("front"));
}

T3DFace* T3DGlassPanel::backFace() const {
    return dynamic_cast<T3DFace*>(FindChild("back"));
}

T3DSceneObject* T3DGlassPanel::flatFrame() const {
    return FindChild("flatFrame");
}

// --- T3DGlassPanelList -------------------------------------------------------------------------

T3DGlassPanel* T3DGlassPanelList::itemBy(const TGlassPanel* arGlassPanel) const {
    // Compares addresses, not contents. As the panel's constructor refuses a missing design panel,
    // asking for nullptr finds nothing.
    return FindFirst(
        [arGlassPanel](const T3DGlassPanel& AItem) { return AItem.glassPanel() == arGlassPanel; });
}

} // namespace vardell
