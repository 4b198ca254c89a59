/*
 * Gives each piece of hardware a position on its edge and, for some kinds, a simple solid. A
 * constructor resolves the design part and the edge it sits on, then picks a builder by part type;
 * the builders end in AddBox and AddChannel, which append vectors and the faces that point to
 * them. StartPoint is separate from that geometry: it reads the edge or the cutout afresh at each
 * call, while the vectors stay as they were built. Head channels and water bars can reach past
 * their own edge, so they look up other edges in the shower's model and depend on which panels it
 * already holds.
 */
#include "geometry/unitVMPart.h"

#include "business/Adjustment.h"
#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "business/Shower.h"
#include "business/Transom.h"
#include "core/Raise.h"
#include "core/Types.h"
#include "geometry/unitVMConst.h"
#include "geometry/unitVMCutout.h"
#include "geometry/unitVMEdge.h"
#include "geometry/unitVMShower.h"

namespace vardell {

namespace {

double AmountOf(const TPartClearance* AClearance) {
    return AClearance != nullptr ? AClearance->Amount().Value() : 0.0;
}

bool IsDoorOrOperableTransom(const TGlassPanel* APanel) {
    return APanel != nullptr && (APanel->IsDoor() || APanel->IsOperableTransom());
}

// These kinds take their start point from a cutout. The list is wider than the set of kinds that
// get a body: head bars, slider brackets, standoff fittings and door rollers have a position but
// no vectors.
bool IsPlacedByCutout(TPartType AType) {
    switch (AType) {
    case TPartType::ptHandle:
    case TPartType::ptGlassHinge:
    case TPartType::ptWallHinge:
    case TPartType::ptGlassPivot:
    case TPartType::ptWallPivot:
    case TPartType::ptTopBottomPivot:
    case TPartType::ptGlassClamp:
    case TPartType::ptWallClamp:
    case TPartType::ptTransomClamp:
    case TPartType::ptHeadBar:
    case TPartType::ptSliderGlassBracket:
    case TPartType::ptStandoffFitting:
    case TPartType::ptDoorRoller:
        return true;
    default:
        return false;
    }
}

} // namespace

TGlassPanel* TransomDoorOrSelf(TGlassPanel* APanel) {
    if (APanel == nullptr || !APanel->IsTransom()) {
        return APanel;
    }
    const TTransom* Transom = APanel->Transom();
    return Transom != nullptr && Transom->LeftDoor() != nullptr ? Transom->LeftDoor() : APanel;
}

std::vector<TGlassPanel*> StraightRunToTheLeft(TGlassPanel* APanel) {
    std::vector<TGlassPanel*> Run;
    if (APanel == nullptr) {
        return Run;
    }
    const TShower* Shower = APanel->Shower();
    const int MaxSteps = Shower != nullptr ? Shower->Panels().Count() : 0;
    TGlassPanel* Panel = APanel;
    // HasPrev is asked before the junction is used, and the angle must match exactly. For panels
    // A, B, C with 180 between B and C but 135 between A and B, the run from C is just B. APanel
    // itself is not part of the run.
    for (int Step = 0; Step < MaxSteps && Panel->HasPrev() && Panel->LeftJunction()->Angle() == 180; ++Step) {
        Panel = Panel->Prev();
        if (Panel == nullptr) {
            break;
        }
        Run.push_back(Panel);
    }
    return Run;
}

// --- TVMPart --------------------------------------------------------------------------------

TVMPart::TVMPart(TVMShower* AParent, TPart* arPart, TVMEdge* arVMEdge)
    : FParent(AParent)
    , mrVMEdge(arVMEdge)
    , mrEdge(nullptr)
    , mrPart(arPart)
    , moStartPoint(std::make_unique<TVMVector>())
    , moVMFaces(std::make_unique<TVMFaceList>())
    , moVMVectors(std::make_unique<TVMVectorList>(true)) {
    if (mrPart == nullptr) {
        RaiseDeveloperError("TVMPart.Create: a part placed along an edge needs its design part.");
    }
    if (mrVMEdge == nullptr) {
        RaiseDeveloperError("TVMPart.Create: a part placed along an edge needs its vector-model edge.");
    }
    mrEdge = mrVMEdge->edge();
    switch (mrPart->PartType()) {
    case TPartType::ptHeadChannel:
    case TPartType::ptChannel:
        BuildChannelProfile();
        break;
    case TPartType::ptWaterBar:
        BuildWaterBar();
        break;
    default:
        break;
    }
}

TVMPart::TVMPart(TVMShower* AParent, TVMCutout* arVMCutout)
    : FParent(AParent)
    , mrVMEdge(nullptr)
    , mrVMCutout(arVMCutout)
    , mrEdge(nullptr)
    , mrPart(nullptr)
    , moStartPoint(std::make_unique<TVMVector>())
    , moVMFaces(std::make_unique<TVMFaceList>())
    , moVMVectors(std::make_unique<TVMVectorList>(true)) {
    if (mrVMCutout == nullptr) {
        RaiseDeveloperError("TVMPart.Create: a part placed by a cutout needs its vector-model cutout.");
    }
    mrVMEdge = mrVMCutout->VMEdge();
    // The cutout's own edge: always the design edge of the vector-model edge it sits on.
    mrEdge = mrVMCutout->edge();
    // A vector-model cutout without a design cutout and a design cutout without a part end in the
    // same error, because the builders read mrPart unchecked.
    mrPart = mrVMCutout->cutout() != nullptr ? mrVMCutout->cutout()->ParentPart() : nullptr;
    if (mrPart == nullptr) {
        RaiseDeveloperError("TVMPart.Create: the cutout that places a part belongs to no part.");
    }
    switch (mrPart->PartType()) {
    case TPartType::ptHandle:
        BuildHandle();
        break;
    case TPartType::ptGlassHinge:
    case TPartType::ptWallHinge:
    case TPartType::ptGlassPivot:
    case TPartType::ptWallPivot:
    case TPartType::ptTopBottomPivot:
        BuildBody(DualConstValue(HingeGlassGap), DualConstValue(HingeDepth),
                  DualConstValue(HingeWallThickness), DualConstValue(HingeHeight));
        break;
    case TPartType::ptGlassClamp:
    case TPartType::ptWallClamp:
    case TPartType::ptTransomClamp:
        BuildBody(DualConstValue(ClampGlassGap), DualConstValue(ClampDepth),
                  DualConstValue(ClampWallThickness), DualConstValue(ClampHeight));
        break;
    default:
        break;
    }
}

TVMPart::~TVMPart() = default;

// The next call writes into the same vector, so a caller that needs the old position must copy it.
// Kinds without a branch here, water bars among them, leave the vector as it was constructed.
TVMVector& TVMPart::StartPoint() {
    const TPartType Type = mrPart->PartType();
    if (IsPlacedByCutout(Type)) {
        if (mrVMCutout != nullptr) {
            PlaceAtCutout();
        }
    } else if (Type == TPartType::ptHeadChannel || Type == TPartType::ptChannel ||
               Type == TPartType::ptVinylProfile) {
        moStartPoint->Assign(mrVMEdge->StartPair().front());
    } else if (Type == TPartType::ptDoorGuide) {
        const auto* Guide = dynamic_cast<const TPPDoorGuide*>(mrPart->Properties());
        // A guide goes to a cutout only when it is top mounted and was built from one; a guide
        // made by the edge constructor has no cutout and goes to the start of its edge.
        if (Guide != nullptr && Guide->TopMounted() && mrVMCutout != nullptr) {
            moStartPoint->SetX(mrVMCutout->centrePoint().X());
            moStartPoint->SetY(mrVMCutout->StartPoint().Y());
        } else {
            moStartPoint->Assign(mrVMEdge->StartPair().front());
        }
    }
    return *moStartPoint;
}

// The coordinate that runs along the edge comes from the cutout's centre, the other from its start
// point. On a top edge a cutout with start (100, 5) and centre (130, 20) gives (130, 5).
void TVMPart::PlaceAtCutout() {
    if (mrEdge == nullptr) {
        return;
    }
    switch (mrEdge->EdgeType()) {
    case TEdgeType::etBottom:
    case TEdgeType::etTop:
    case TEdgeType::etNotchLeftHorz:
    case TEdgeType::etNotchRightHorz:
        moStartPoint->SetX(mrVMCutout->centrePoint().X());
        moStartPoint->SetY(mrVMCutout->StartPoint().Y());
        break;
    case TEdgeType::etLeft:
    case TEdgeType::etRight:
    case TEdgeType::etNotchLeftVert:
    case TEdgeType::etNotchRightVert:
        moStartPoint->SetX(mrVMCutout->StartPoint().X());
        moStartPoint->SetY(mrVMCutout->centrePoint().Y());
        break;
    // On a slope neither coordinate alone runs along the edge, so the whole start point is taken.
    case TEdgeType::etRakeLeft:
    case TEdgeType::etRakeRight:
        moStartPoint->Assign(mrVMCutout->StartPoint());
        break;
    case TEdgeType::etRadiusLeft:
    case TEdgeType::etRadiusRight:
        break;
    }
}

double TVMPart::GlassThickness() const {
    const TGlassPanel* Panel = mrPart->Panel();
    if (Panel == nullptr && mrEdge != nullptr) {
        Panel = mrEdge->Parent();
    }
    return Panel != nullptr ? Panel->Thickness() : 0.0;
}

TVMVector* TVMPart::AddVector(double AX, double AY, double AZ) {
    auto Vector = std::make_unique<TVMVector>(AX, AY, AZ);
    TVMVector* Result = Vector.get();
    moVMVectors->Add(std::move(Vector));
    return Result;
}

// Corner numbers are local to one solid, and AFirst is the vector count before that solid was
// added. For a second box AFirst is 8, so corner 3 means vector 11. The vectors must be in the
// list before their face is made.
void TVMPart::AddFace(std::size_t AFirst, std::initializer_list<std::size_t> ACorners) {
    auto Face = std::make_unique<TVMFace>();
    for (const std::size_t Corner : ACorners) {
        Face->Add(moVMVectors->mGetItem(AFirst + Corner));
    }
    moVMFaces->Add(std::move(Face));
}

// AWidth is added to X at both ends, so an AX1 different from AX0 gives a slanted box of even
// width. Vectors 0 to 3 lie on the upper Z plane and 4 to 7 below them in the same order.
// AddBox(2, 1, 0, 0, 0, 3, 10) puts vector 2 at (5, 10, 1) and vector 7 at (3, 10, 0).
void TVMPart::AddBox(double AWidth, double ADepth, double AX0, double AY0, double AZ0, double AX1,
                     double AY1) {
    const std::size_t First = moVMVectors->Count();
    AddVector(AX0, AY0, AZ0 + ADepth);
    AddVector(AX0 + AWidth, AY0, AZ0 + ADepth);
    AddVector(AX1 + AWidth, AY1, AZ0 + ADepth);
    AddVector(AX1, AY1, AZ0 + ADepth);
    AddVector(AX0, AY0, AZ0);
    AddVector(AX0 + AWidth, AY0, AZ0);
    AddVector(AX1 + AWidth, AY1, AZ0);
    AddVector(AX1, AY1, AZ0);
    AddFace(First, {0, 1, 2, 3});
    AddFace(First, {4, 5, 6, 7});
    AddFace(First, {0, 4, 7, 3});
    AddFace(First, {1, 5, 6, 2});
    AddFace(First, {0, 4, 5, 1});
    AddFace(First, {3, 7, 6, 2});
}

// The test for 0 covers hole offsets with no extent in one direction: two holes in line along the
// edge, offset 0 inwards and 200 along, still give a block one handle size wide and 200 long.
void TVMPart::AddHandleBlock(double AWidth, double AHeight, double AX0, double AY0) {
    const double Size = DualConstValue(HandleSize);
    const double Width = AWidth == 0 ? Size : AWidth;
    const double Height = AHeight == 0 ? Size : AHeight;
    AddBox(Width, DualConstValue(HandleThickness), AX0, AY0, 0, AX0, AY0 + Height);
}

// Four rows of four vectors, from outer front to outer back, form a U around the glass. Each row
// goes start at the web, start at the leg tip, end at the leg tip, end at the web. The outer rows
// begin AWall further out in X, which gives the web its thickness.
void TVMPart::AddChannel(double ALegLength, double AWall, double AX0, double AY0, double AFrontZ, double AX1,
                         double AY1, double ABackZ) {
    const std::size_t First = moVMVectors->Count();
    const double L = ALegLength;
    const double W = AWall;
    // Outer front face, inner front face, inner back face, outer back face.
    AddVector(AX0 - W, AY0, AFrontZ + W);
    AddVector(AX0 + L, AY0, AFrontZ + W);
    AddVector(AX1 + L, AY1, AFrontZ + W);
    AddVector(AX1 - W, AY1, AFrontZ + W);
    AddVector(AX0, AY0, AFrontZ);
    AddVector(AX0 + L, AY0, AFrontZ);
    AddVector(AX1 + L, AY1, AFrontZ);
    AddVector(AX1, AY1, AFrontZ);
    AddVector(AX0, AY0, ABackZ);
    AddVector(AX0 + L, AY0, ABackZ);
    AddVector(AX1 + L, AY1, ABackZ);
    AddVector(AX1, AY1, ABackZ);
    AddVector(AX0 - W, AY0, ABackZ - W);
    AddVector(AX0 + L, AY0, ABackZ - W);
    AddVector(AX1 + L, AY1, ABackZ - W);
    AddVector(AX1 - W, AY1, ABackZ - W);
    AddFace(First, {0, 1, 2, 3});
    AddFace(First, {4, 5, 6, 7});
    AddFace(First, {8, 9, 10, 11});
    AddFace(First, {12, 13, 14, 15});
    AddFace(First, {4, 8, 11, 7});
    AddFace(First, {0, 12, 15, 3});
    // Each end is one outline of eight corners that follows the U along its inner and outer sides;
    // the order matters, since another one could make the outline cross itself.
    AddFace(First, {4, 8, 9, 13, 12, 0, 1, 5});
    AddFace(First, {7, 11, 10, 14, 15, 3, 2, 6});
    AddFace(First, {1, 5, 6, 2});
    AddFace(First, {9, 13, 14, 10});
}

// The inner faces stand AGlassGap off both glass faces, and the web stands as far outside the
// edge. With a gap of 2 and glass of 10 they lie at Z 2 and -12, an opening of 14. The legs cover
// ADepth minus the gap of glass.
void TVMPart::BuildBody(double AGlassGap, double ADepth, double AWall, double AHeight) {
    const double T = GlassThickness();
    AddChannel(ADepth, AWall, -AGlassGap, -AHeight / 2, AGlassGap, -AGlassGap, AHeight / 2, -(AGlassGap + T));
}

TVMGlassPanel* TVMPart::VMPanelOf(const TGlassPanel* APanel) const {
    if (APanel == nullptr) {
        return nullptr;
    }
    // The own panel is tried first because parts can be built while that panel is still being
    // constructed and is not yet in the shower's list.
    TVMGlassPanel* Own = mrVMEdge->parent();
    if (Own != nullptr && Own->glassPanel() == APanel) {
        return Own;
    }
    return FParent != nullptr ? FParent->VMPanels().itemBy(APanel) : nullptr;
}

TVMEdge* TVMPart::VMEdgeOf(const TEdge* AEdge) const {
    if (AEdge == nullptr) {
        return nullptr;
    }
    if (AEdge == mrEdge) {
        return mrVMEdge;
    }
    TVMGlassPanel* Panel = VMPanelOf(AEdge->Parent());
    return Panel != nullptr ? Panel->VMEdges().itemBy(AEdge) : nullptr;
}

// Y grows downwards, so a smaller result is higher up. When there is no run to the left, or the
// panel or edge it leads to cannot be found, the end of the channel's own edge is used.
double TVMPart::HeadChannelEndY(const TPPHeadChannel& AHeadChannel) const {
    const double OwnEndY = mrVMEdge->EndPair().front().Y();
    TGlassPanel* P = TransomDoorOrSelf(mrEdge->Parent());
    if (P == nullptr) {
        return OwnEndY;
    }
    const std::vector<TGlassPanel*> Run = StraightRunToTheLeft(P);
    if (Run.empty()) {
        return OwnEndY;
    }
    TGlassPanel* Q = Run.back();
    // Above a door with a transom the head channel runs along the transom panel's top.
    const TGlassPanel* Top = Q;
    if (Q->HasTransom() && Q->Transom() != nullptr && Q->Transom()->Panel() != nullptr) {
        Top = Q->Transom()->Panel();
    }
    TVMGlassPanel* TopPanel = VMPanelOf(Top);
    const TEdge* TopEdge = Top->TopMostEdge();
    TVMEdge* TopVMEdge =
        TopPanel != nullptr && TopEdge != nullptr ? TopPanel->VMEdges().itemBy(TopEdge) : nullptr;
    if (TopVMEdge == nullptr) {
        // That panel is not (yet) in the model: the channel ends where its own edge does.
        return OwnEndY;
    }
    double M = TopVMEdge->EndPair().front().Y();
    // BuildChannelProfile shifts the whole channel by its own panel's clearance, so only the
    // difference is corrected here. With a door clearance of 5 and a side clearance of 2, H is 3:
    // a channel starting on a door is shifted 5 up, and 3 down at the far end leaves the 2 that a
    // side panel needs. Two panels of the same kind need no correction.
    const double H =
        AHeadChannel.DoorClearance().Amount().Value() - AHeadChannel.SideClearance().Amount().Value();
    const bool QIsDoor = IsDoorOrOperableTransom(Q);
    const bool PIsDoor = IsDoorOrOperableTransom(P);
    if (QIsDoor && !PIsDoor) {
        M -= H;
    } else if (PIsDoor && !QIsDoor) {
        M += H;
    }
    return M;
}

void TVMPart::BuildChannelProfile() {
    const double G = DualConstValue(ChannelGlassGap);
    const double T = GlassThickness();
    const auto* HeadChannel = dynamic_cast<const TPPHeadChannel*>(mrPart->Properties());
    const TGlassPanel* Panel = mrEdge->Parent();
    double X0 = -G - AmountOf(mrPart->Clearance());
    // On a door the head channel's door clearance replaces the part's own; the offset is negative
    // because it moves the web away from the glass.
    if (HeadChannel != nullptr && IsDoorOrOperableTransom(Panel)) {
        X0 = -G - HeadChannel->DoorClearance().Amount().Value();
    }
    const TVMVector& S = mrVMEdge->StartPair().front();
    const TVMVector& N = mrVMEdge->EndPair().front();
    double D = 0;
    // D is how much deeper in the glass the edge's end lies than its start, so each case subtracts
    // in the direction that points into the glass. A left edge running from X 3 to X 8 gives 5,
    // and the channel's far end moves 5 along local X.
    switch (mrEdge->EdgeType()) {
    case TEdgeType::etLeft:
    case TEdgeType::etNotchLeftVert:
        D = N.X() - S.X();
        break;
    case TEdgeType::etRight:
    case TEdgeType::etNotchRightVert:
        D = S.X() - N.X();
        break;
    case TEdgeType::etTop:
        D = (HeadChannel != nullptr ? HeadChannelEndY(*HeadChannel) : N.Y()) - S.Y();
        break;
    case TEdgeType::etBottom:
    case TEdgeType::etNotchLeftHorz:
    case TEdgeType::etNotchRightHorz:
        D = S.Y() - N.Y();
        break;
    case TEdgeType::etRakeLeft:
    case TEdgeType::etRakeRight:
    case TEdgeType::etRadiusLeft:
    case TEdgeType::etRadiusRight:
        D = 0;
        break;
    }
    // The part's quantity serves as the channel's length along the edge.
    AddChannel(DualConstValue(ChannelDepth), DualConstValue(ChannelWallThickness), X0, 0, G, X0 + D,
               mrPart->Quantity(), -(G + T));
}

void TVMPart::BuildWaterBar() {
    auto* WaterBar = dynamic_cast<TPPWaterBar*>(mrPart->Properties());
    if (WaterBar == nullptr) {
        return;
    }
    TVMEdge* E = mrVMEdge;
    TVMEdge* EL = E;
    if (WaterBar->Edges().Count() > 0) {
        // A last edge that is not in the model leaves the bar on its own edge.
        if (TVMEdge* Last = VMEdgeOf(WaterBar->Edges()[WaterBar->Edges().Count() - 1])) {
            EL = Last;
        }
    }
    const TVMVector& S = E->StartPair().front();
    const double Gap = mrEdge->TightGap().Amount().Value();
    const double T = GlassThickness();
    const double B = WaterBar->Clearance().Amount().Value();
    double X1 = E->EndPair().front().X();
    if (EL != E) {
        X1 = E->EndPair().front().X() + EL->StartPair().front().X() + EL->EndPair().front().X();
    }
    // A depth of T counted up from S.Z() - T keeps the bar within the thickness of the glass: with
    // a front Z of 0 and glass of 10 it reaches from -10 to 0.
    AddBox(B, T, S.X(), -(Gap + S.Y()), S.Z() - T, X1, -(Gap + EL->EndPair().front().Y()));
}

void TVMPart::BuildHandle() {
    auto* Handle = dynamic_cast<TPPHandle*>(mrPart->Properties());
    if (Handle == nullptr) {
        return;
    }
    TCutout& Cutout = Handle->Cutout();
    const TCutoutType Kind = Cutout.CutoutType();
    const double Size = DualConstValue(HandleSize);
    const double Pull = DualConstValue(PullLength);
    const bool OnRight = mrEdge != nullptr && mrEdge->EdgeType() == TEdgeType::etRight;
    const bool OnLeft = mrEdge != nullptr && mrEdge->EdgeType() == TEdgeType::etLeft;
    switch (Handle->HandleType()) {
    case THandleType::htKnob:
    case THandleType::htThruGlassPull: {
        // A right edge is walked upwards, so local Y points up there. With a size of 20 the block
        // covers -20 to 0 on a right edge and 0 to 20 on a left one, which is below the start
        // point on both sides.
        const double C = OnRight ? -Size : 0.0;
        const double F = Kind == TCutoutType::ctHoleSingle ? CutoutHoleOffsetInwards(Cutout) : Size;
        AddBox(Size, DualConstValue(HandleThickness), F, C, 0, F, C + Size);
        break;
    }
    case THandleType::htPull:
    case THandleType::htTowelBar: {
        const bool TowelBar = Handle->HandleType() == THandleType::htTowelBar;
        const double B = TowelBar && OnRight ? -Size : 0.0;
        if (Kind == TCutoutType::ctHoleDouble) {
            AddHandleBlock(CutoutHole2OffsetInwards(Cutout), CutoutHole2OffsetAlong(Cutout),
                           CutoutHoleOffsetInwards(Cutout), B);
        } else if (TowelBar) {
            AddHandleBlock(10 * Size, Size, Size, B);
        } else {
            AddHandleBlock(Size, Pull, Size, B);
        }
        break;
    }
    case THandleType::htCombo: {
        if (Kind != TCutoutType::ctHoleTriple) {
            AddHandleBlock(10 * Size, Size, Size, 0);
            AddHandleBlock(Size, Pull, Size, 0);
        } else {
            const double Inwards = CutoutHoleOffsetInwards(Cutout);
            const double Along2 = CutoutHole2OffsetAlong(Cutout);
            AddHandleBlock(CutoutHole2OffsetInwards(Cutout), Along2, Inwards, 0);
            const double E = OnRight ? -Size : 0.0;
            const bool BarBelow = Handle->PositionBarBelowPull();
            // Local Y grows downwards on a left edge and upwards on a right one, so a bar below
            // the pull needs Along2 added on the left and left out on the right. With a size of 20
            // and Along2 of 200, below gives 200 on the left and -20 on the right; above gives 0
            // and 180.
            const double Y0 = (OnLeft && BarBelow) || (OnRight && !BarBelow) ? E + Along2 : E;
            AddHandleBlock(CutoutHole3OffsetInwards(Cutout), CutoutHole3OffsetAlong(Cutout), Inwards, Y0);
        }
        break;
    }
    case THandleType::htUndefined:
        break;
    }
}

} // namespace vardell
