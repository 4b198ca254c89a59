/*
 * Builds the vector model of a shower from its design: TVMShower::update walks the panels from
 * left to right, and a TVMGlassPanel lays out the edges, cutouts and parts of each. An outline
 * runs down the left edge, along the bottom, up the right and back along the top, with X growing
 * to the right and Y downwards. Cutouts sit on edges, and parts on edges or cutouts, so each is
 * built after what it refers to. The edges own their points and cutouts; the pair list, the
 * distinct cutout list and the corner pointers only borrow them.
 */
#include "geometry/unitVMShower.h"

#include "business/Corner.h"
#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "business/Shower.h"
#include "business/Transom.h"
#include "core/Logging.h"
#include "core/Raise.h"
#include "core/Types.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace vardell {

namespace {

bool IsVertOutage(TOutageType AType) {
    return AType == TOutageType::otVertLeft || AType == TOutageType::otVertRight;
}

bool IsHorzOutage(TOutageType AType) {
    return AType == TOutageType::otHorzRise || AType == TOutageType::otHorzFall;
}

bool IsRakeOrRadius(const TCorner* ACorner) {
    return ACorner != nullptr &&
           (ACorner->CornerType() == TCornerType::Rake || ACorner->CornerType() == TCornerType::Radius);
}

bool IsNotch(const TCorner* ACorner) {
    return ACorner != nullptr && ACorner->CornerType() == TCornerType::Notch;
}

bool IsLeftMitreType(TEdgeType AType) {
    return AType == TEdgeType::etLeft || AType == TEdgeType::etNotchLeftVert;
}

bool IsRightMitreType(TEdgeType AType) {
    return AType == TEdgeType::etRight || AType == TEdgeType::etNotchRightVert;
}

double EdgeLength(const TEdge& AEdge) {
    return AEdge.Length().GetValue();
}

double OutageAmount(const TEdge& AEdge) {
    return AEdge.Outage().RelativeAmount();
}

double TightGapAmount(const TEdge* AEdge) {
    return AEdge != nullptr ? AEdge->TightGap().Amount().GetValue() : 0;
}

TCorner& NeededCorner(TCorner* ACorner) {
    if (ACorner == nullptr) {
        RaiseDeveloperError("TVMGlassPanel: the panel has no corner there");
    }
    return *ACorner;
}

// How far a point moved by AX across the edge falls along its neighbour AEdge, so that it stays
// on that neighbour's line.
double SlopeOffset(const TEdge* AEdge, double AX) {
    if (AEdge == nullptr) {
        return 0;
    }
    TGlassPanel* Panel = AEdge->Parent();
    double A = 0;
    double B = 0;
    // A rake takes its slope from the corner's width and height, other edges from their length and
    // outage. Moving 10 across a left rake 400 wide and 100 high gives 10 / 400 * 100 = 2.5; a
    // right rake slopes the other way and gives -2.5.
    if (AEdge->EdgeType() == TEdgeType::etRakeLeft) {
        TCorner& Corner = NeededCorner(Panel != nullptr ? Panel->TopLeftCorner() : nullptr);
        A = Corner.Width().GetValue();
        B = Corner.Height().GetValue();
    } else if (AEdge->EdgeType() == TEdgeType::etRakeRight) {
        TCorner& Corner = NeededCorner(Panel != nullptr ? Panel->TopRightCorner() : nullptr);
        A = Corner.Width().GetValue();
        B = -Corner.Height().GetValue();
    } else {
        A = EdgeLength(*AEdge);
        B = OutageAmount(*AEdge);
    }
    // No outage means no slope, whatever the edge's length (a 0 / 0 would give NaN here).
    if (B == 0) {
        return 0;
    }
    return AX / A * B;
}

} // namespace

// --- TVMGlassPanel --------------------------------------------------------------------------

TVMGlassPanel::TVMGlassPanel(TGlassPanel* arGlassPanel, TVMShower* arParent, const TVMVector* arStartingVector,
                             bool abUpdateCutouts, bool abUpdateHardware)
    : mrParent(arParent)
    , mrGlassPanel(arGlassPanel)
    , moDistinctVMCutouts(std::make_unique<TVMCutoutList>(false))
    , moVMParts(std::make_unique<TVMPartList>())
    , moPairs(std::make_unique<TVMEdgeVectorPairList>(false))
    , moVMXEdges(std::make_unique<TVMEdgeList>()) {
    if (mrGlassPanel == nullptr) {
        RaiseDeveloperError("TVMGlassPanel: nil glass panel");
    }
    // These two first hold the point where the outline begins, tight gap plus starting vector, and
    // BuildOutline reads them as that before it turns them into extremes. The back face must be
    // set before it too, because AddEdge puts the back points on it.
    mfExtremeLeft = TightGapAmount(mrGlassPanel->LeftEdge());
    mfExtremeTop = TightGapAmount(mrGlassPanel->TopEdge());
    if (arStartingVector != nullptr) {
        mfExtremeLeft += arStartingVector->X();
        mfExtremeTop += arStartingVector->Y();
    }
    mfExtremeRight = 0;
    mfExtremeBottom = 0;
    mfFrontFaceZ = 0;
    mfBackFaceZ = -mrGlassPanel->Thickness();

    BuildOutline();
    if (abUpdateCutouts) {
        updateCutouts();
    }
    if (abUpdateHardware) {
        updateHardware();
    }
}

TVMGlassPanel::~TVMGlassPanel() {
    // Parts point to edges and cutouts, and the pair list to points inside the edges, so both go
    // before the edges that own them.
    moVMParts.reset();
    moPairs.reset();
    moVMXEdges.reset();
    moDistinctVMCutouts.reset();
}

// A positive mitre moves the back points and a negative one the front points, in both cases into
// the glass: to the right on a left edge, to the left on a right edge. At 45 degrees in glass of
// 10 the shift is 10.
void TVMGlassPanel::MitreOffset(TEdge& AEdge, TVMVectorFrontBack& AStart, TVMVectorFrontBack& AEnd) const {
    const TEdgeType Type = AEdge.EdgeType();
    const bool Left = IsLeftMitreType(Type);
    const bool Right = IsRightMitreType(Type);
    if (!Left && !Right) {
        return;
    }
    const double Mitre = AEdge.Mitre();
    if (Mitre == 0) {
        return;
    }
    TVMVector& MovedStart = Mitre > 0 ? AStart.back() : AStart.front();
    TVMVector& MovedEnd = Mitre > 0 ? AEnd.back() : AEnd.front();
    const double D = std::fabs(std::tan(-Mitre * std::numbers::pi / 180) * mrGlassPanel->Thickness());
    const double Sign = Left ? 1.0 : -1.0;
    MovedStart.SetX(MovedStart.X() + Sign * D);
    MovedEnd.SetX(MovedEnd.X() + Sign * D);
    // Moving X alone would take the point off a sloping neighbour, so Y follows that neighbour's
    // slope: the previous edge at the start, the next edge at the end.
    MovedStart.SetY(MovedStart.Y() - Sign * SlopeOffset(AEdge.PrevEdge(), D));
    MovedEnd.SetY(MovedEnd.Y() - Sign * SlopeOffset(AEdge.NextEdge(), D));
}

// Appends one edge and moves the walk on: afterwards ACurrent equals ANext and AEdge is the
// following edge, which may be null. AEdge must not be null on entry; BuildOutline calls Current
// before each use to make sure of that.
void TVMGlassPanel::AddEdge(TEdge*& AEdge, TVMVector& ACurrent, const TVMVector& ANext) {
    TVMVectorFrontBack Start(ACurrent, TVMVector(ACurrent.X(), ACurrent.Y(), mfBackFaceZ));
    TVMVectorFrontBack End(ANext, TVMVector(ANext.X(), ANext.Y(), mfBackFaceZ));
    MitreOffset(*AEdge, Start, End);

    std::unique_ptr<TVMEdge> Edge;
    TVMEdgeElbow* Elbow = nullptr;
    TVMEdgeRadius* Radius = nullptr;
    const TEdgeType Type = AEdge->EdgeType();
    if (AEdge->Outage().IsElbow()) {
        auto Made = std::make_unique<TVMEdgeElbow>(this, AEdge, Start, End);
        Elbow = Made.get();
        Edge = std::move(Made);
    } else if (Type == TEdgeType::etRadiusLeft || Type == TEdgeType::etRadiusRight) {
        auto Made = std::make_unique<TVMEdgeRadius>(this, AEdge, Start, End);
        Radius = Made.get();
        Edge = std::move(Made);
    } else {
        Edge = std::make_unique<TVMEdgeStraight>(this, AEdge, Start, End);
    }
    TVMEdge* Added = Edge.get();
    moVMXEdges->Add(std::move(Edge));
    // The end pair is not added, because the next edge starts there. Elbow and arc points follow
    // the start pair, which keeps the list in outline order.
    moPairs->add(&Added->StartPair());
    if (Elbow != nullptr) {
        moPairs->add(&Elbow->elbowPair());
    }
    if (Radius != nullptr) {
        for (std::size_t I = 0; I < Radius->radiusPairs().Count(); ++I) {
            moPairs->add(Radius->radiusPairs().mrGetItem(I));
        }
    }
    ACurrent.Assign(ANext);
    AEdge = AEdge->NextEdge();
}

void TVMGlassPanel::BuildOutline() {
    TGlassPanel& P = *mrGlassPanel;
    TEdge* LeftEdge = P.LeftEdge();
    TCorner* TopLeft = P.TopLeftCorner();
    TCorner* TopRight = P.TopRightCorner();
    // C is the start of the edge being laid and N its end. N carries over from edge to edge, so
    // each step adds only that edge's own extent.
    TVMVector C(mfExtremeLeft, mfExtremeTop, 0);
    TVMVector N;
    TEdge* E = LeftEdge;
    // The edge the walk has reached; an outline that ends early is a damaged design.
    const auto Current = [&E]() -> TEdge& {
        if (E == nullptr) {
            RaiseDeveloperError("TVMGlassPanel: the panel's outline ends before it closes");
        }
        return *E;
    };
    // One step along a horizontal edge; ASign is 1 from left to right and -1 back along the top,
    // and it turns the outage as well. With a length of 1000 and a rise of 5, the bottom goes 1000
    // right and 5 up, the top 1000 left and 5 down.
    const auto Across = [&N](TEdge& AEdge, double ASign) {
        N.SetX(N.X() + ASign * EdgeLength(AEdge));
        if (IsHorzOutage(AEdge.Outage().OutageType())) {
            N.SetY(N.Y() - ASign * OutageAmount(AEdge));
        }
    };

    // Down the left edge.
    {
        TEdge& Left = Current();
        const TOutageType Kind = Left.Outage().OutageType();
        const double Amount = OutageAmount(Left);
        // The start moves by the outage here, and the end is moved back by the same amount below:
        // from X 5 with an amount of 10 the edge runs from 15 to 5. The listed elbow kinds do so
        // only for a positive amount.
        if (Kind == TOutageType::otVertRight) {
            C.SetX(C.X() + Amount);
        } else if ((Kind == TOutageType::otElbowLeftRight || Kind == TOutageType::otElbowRightLeft ||
                    Kind == TOutageType::otElbowRightRight) &&
                   Amount > 0) {
            C.SetX(C.X() + Amount);
        }
        if (IsRakeOrRadius(TopLeft)) {
            C.SetY(C.Y() + TopLeft->Height().GetValue());
        }
        N.Assign(C);
        if (IsVertOutage(Kind) || Left.Outage().IsElbow()) {
            N.SetX(N.X() - Amount);
        }
        N.SetY(N.Y() + EdgeLength(Left));
        AddEdge(E, C, N);
    }
    // The notch at the bottom left: across, then down.
    if (IsNotch(P.BottomLeftCorner())) {
        Across(Current(), 1);
        AddEdge(E, C, N);
        TEdge& Down = Current();
        if (IsVertOutage(Down.Outage().OutageType())) {
            N.SetX(N.X() - OutageAmount(Down));
        }
        N.SetY(N.Y() + EdgeLength(Down));
        AddEdge(E, C, N);
    }
    // Along the bottom.
    Across(Current(), 1);
    AddEdge(E, C, N);
    // The notch at the bottom right: up, then across.
    if (IsNotch(P.BottomRightCorner())) {
        TEdge& Up = Current();
        if (IsVertOutage(Up.Outage().OutageType())) {
            N.SetX(N.X() + OutageAmount(Up));
        }
        N.SetY(N.Y() - EdgeLength(Up));
        AddEdge(E, C, N);
        Across(Current(), 1);
        AddEdge(E, C, N);
    }
    // Up the right edge.
    {
        TEdge& Right = Current();
        // Walking up adds the outage where the left edge, walked down, subtracts it, so a positive
        // amount leans both sides to the right at the top.
        if (IsVertOutage(Right.Outage().OutageType()) || Right.Outage().IsElbow()) {
            N.SetX(N.X() + OutageAmount(Right));
        }
        N.SetY(N.Y() - EdgeLength(Right));
        AddEdge(E, C, N);
    }
    // The rake or radius at the top right.
    if (IsRakeOrRadius(TopRight)) {
        // Called only for its check, since AddEdge reads the edge without one.
        Current();
        N.SetX(N.X() - TopRight->Width().GetValue());
        N.SetY(N.Y() - TopRight->Height().GetValue());
        AddEdge(E, C, N);
    }
    // Along the top, right to left.
    Across(Current(), -1);
    AddEdge(E, C, N);
    // The rake or radius at the top left, back to the first point.
    if (IsRakeOrRadius(TopLeft)) {
        Current();
        N.SetX(N.X() - TopLeft->Width().GetValue());
        N.SetY(N.Y() + TopLeft->Height().GetValue());
        AddEdge(E, C, N);
    }

    // The first pair goes in a second time to close the loop, so the list counts it twice.
    TVMEdge* VMLeft = moVMXEdges->itemBy(LeftEdge);
    moPairs->add(&VMLeft->StartPair());

    // The neighbours of a mitred edge meet its moved corners. The walk is bounded by the edge
    // count, so an outline whose edges do not lead back to the left edge still ends.
    TEdge* M = LeftEdge;
    for (int Steps = 0; M != nullptr && Steps < P.EdgeCount(); ++Steps) {
        if (M->IsMitred()) {
            TVMEdge* VMM = moVMXEdges->itemBy(M);
            TVMEdge* VMPrev = moVMXEdges->itemBy(M->PrevEdge());
            TVMEdge* VMNext = moVMXEdges->itemBy(M->NextEdge());
            // The pair list borrows these same pairs, so it shows the copied positions without
            // being rebuilt.
            if (VMM != nullptr && VMPrev != nullptr) {
                VMPrev->EndPair().Assign(VMM->StartPair());
            }
            if (VMM != nullptr && VMNext != nullptr) {
                VMNext->StartPair().Assign(VMM->EndPair());
            }
        }
        M = M->NextEdge();
        if (M == LeftEdge) {
            break;
        }
    }

    // Both corner pointers lead into pairs owned by the edges and last only as long as those
    // edges. Next to a rake or radius they mark its lower end, where the upright edge stops.
    mrTopLeft = &VMLeft->StartPair().front();
    TVMEdge* VMRight = moVMXEdges->itemBy(P.RightEdge());
    if (VMRight == nullptr) {
        RaiseDeveloperError("TVMGlassPanel: the panel's outline has no right edge");
    }
    mrTopRight = &VMRight->EndPair().front();

    // The left extreme is not reset, so the starting position stays its upper limit, while the
    // exterior one comes from the outline points alone. 10000 is just a start value for the
    // minimum and relies on an outline point below it.
    mfExtremeExteriorLeft = 10000;
    mfExtremeTop = 10000;
    for (std::size_t I = 0; I < moPairs->Count(); ++I) {
        const TVMVector& O = moPairs->mrGetItem(I)->outer();
        mfExtremeExteriorLeft = std::min(mfExtremeExteriorLeft, O.X());
        mfExtremeLeft = std::min(mfExtremeLeft, O.X());
        mfExtremeExteriorRight = std::max(mfExtremeExteriorRight, O.X());
        mfExtremeRight = std::max(mfExtremeRight, O.X());
        mfExtremeTop = std::min(mfExtremeTop, O.Y());
        mfExtremeBottom = std::max(mfExtremeBottom, O.Y());
    }
}

// The edges replace their cutouts, so borrowed pointers to the old ones must go. The distinct list
// is emptied first; parts placed by cutouts need updateHardware or clearHardware afterwards, as
// TVMShower::update does.
void TVMGlassPanel::updateCutouts() {
    moDistinctVMCutouts->Clear();
    for (std::size_t I = 0; I < moVMXEdges->Count(); ++I) {
        moVMXEdges->mrGetItem(I)->processCutouts();
    }
}

// Empties the borrowed list only; the edges keep their cutouts, and GetCutouts still returns them.
void TVMGlassPanel::clearCutouts() {
    moDistinctVMCutouts->Clear();
}

void TVMGlassPanel::updateHardware() {
    moVMParts->Clear();
    const std::vector<TPart*> Parts = mrGlassPanel->GetParts();
    for (TPart* Part : Parts) {
        if (Part == nullptr) {
            continue;
        }
        // A door guide whose cutout type is ctNone has no hole to place it by, so it goes along
        // its edge like a profile.
        const bool Profile = Part->IsProfile() && Part->IsPositioned();
        const bool LooseGuide = Part->PartType() == TPartType::ptDoorGuide && Part->Cutout() != nullptr &&
                                Part->Cutout()->CutoutType() == TCutoutType::ctNone;
        if (Profile || LooseGuide) {
            TVMEdge* VMEdge = moVMXEdges->itemBy(Part->Edge());
            if (VMEdge == nullptr) {
                // Nothing to place it along: the model goes on without it.
                Log().Warning("TVMGlassPanel.updateHardware: a part whose edge is not in the panel's outline "
                              "is left out of the model");
                continue;
            }
            moVMParts->Add(std::make_unique<TVMPart>(mrParent, Part, VMEdge));
        }
    }
    const std::unique_ptr<TVMCutoutList> Cutouts = GetCutouts();
    for (std::size_t I = 0; I < Cutouts->Count(); ++I) {
        TVMCutout* VMCutout = Cutouts->mGetItem(I);
        TCutout* Cutout = VMCutout->cutout();
        TPart* Parent = Cutout != nullptr ? Cutout->ParentPart() : nullptr;
        if (Parent == nullptr) {
            continue;
        }
        bool Wanted = Cutout->IsPositioned();
        // A bracket with two holes must give one part, not two: only its second cutout, compared
        // by address, counts, whatever IsPositioned says.
        if (Parent->PartType() == TPartType::ptSliderGlassBracket) {
            const auto* Bracket = dynamic_cast<const TPPSliderGlassBracket*>(Parent->Properties());
            if (Bracket != nullptr && Bracket->DoubleHole()) {
                Wanted = Cutout == &Bracket->Cutout2();
            }
        }
        if (Wanted) {
            moVMParts->Add(std::make_unique<TVMPart>(mrParent, VMCutout));
        }
    }
}

void TVMGlassPanel::clearHardware() {
    moVMParts->Clear();
}

TVMCutout* TVMGlassPanel::GetCutout(int aiCutoutIndex) const {
    for (std::size_t I = 0; I < moVMXEdges->Count(); ++I) {
        TVMCutoutList& Cutouts = moVMXEdges->mrGetItem(I)->VMCutouts();
        for (std::size_t J = 0; J < Cutouts.Count(); ++J) {
            TVMCutout* VMCutout = Cutouts.mGetItem(J);
            if (VMCutout->cutout() != nullptr && VMCutout->cutout()->Index() == aiCutoutIndex) {
                return VMCutout;
            }
        }
    }
    return nullptr;
}

// The match is by index, not by address.
TVMCutout* TVMGlassPanel::GetCutout(const TCutout* arCutout) const {
    if (arCutout == nullptr) {
        return nullptr;
    }
    return GetCutout(arCutout->Index());
}

// The caller owns the list but not the cutouts in it, which belong to the edges and do not outlast
// the next updateCutouts.
std::unique_ptr<TVMCutoutList> TVMGlassPanel::GetCutouts() const {
    auto Result = std::make_unique<TVMCutoutList>(false);
    for (std::size_t I = 0; I < moVMXEdges->Count(); ++I) {
        TVMCutoutList& Cutouts = moVMXEdges->mrGetItem(I)->VMCutouts();
        for (std::size_t J = 0; J < Cutouts.Count(); ++J) {
            Result->Add(Cutouts.mGetItem(J));
        }
    }
    return Result;
}

// --- TVMGlassPanelList ----------------------------------------------------------------------

TVMGlassPanel* TVMGlassPanelList::itemBy(const TGlassPanel* arPanel) const {
    return FindFirst([arPanel](const TVMGlassPanel& AItem) { return AItem.glassPanel() == arPanel; });
}

// --- TVMShower ------------------------------------------------------------------------------

TVMShower::TVMShower(TShower* arParent)
    : FShowerParent(arParent)
    , moVMPanels(std::make_unique<TVMGlassPanelList>())
    , moVMParts(std::make_unique<TVMPartList>()) {}

TVMShower::~TVMShower() {
    moVMPanels.reset();
    moVMParts.reset();
}

void TVMShower::Clear() {
    moVMPanels->Clear();
    moVMParts->Clear();
}

// Without abUpdateGlass the panels stay, and a step that is not asked for is cleared, not kept.
// With it the panels are rebuilt, and a missing or invalid design leaves none.
void TVMShower::update(bool abUpdateGlass, bool abUpdateCutouts, bool abUpdateHardware) {
    if (!abUpdateGlass) {
        for (std::size_t I = 0; I < moVMPanels->Count(); ++I) {
            TVMGlassPanel* Panel = moVMPanels->mGetItem(I);
            if (abUpdateCutouts) {
                Panel->updateCutouts();
            } else {
                Panel->clearCutouts();
            }
            if (abUpdateHardware) {
                Panel->updateHardware();
            } else {
                Panel->clearHardware();
            }
        }
        return;
    }

    moVMPanels->Clear();
    if (FShowerParent == nullptr || !FShowerParent->IsValid()) {
        return;
    }
    // A is where the next panel of the row starts, B where the doors under the current transom
    // start. Only Y is carried on; X stays 0, so each panel is laid out from its own left side.
    TVMVector A(0, 0, 0);
    TVMVector B(0, 0, 0);
    // A panel builds its parts before it joins the list. By then the list holds the panels further
    // left, which a head channel looks up to find its end.
    const auto Make = [&](TGlassPanel* APanel, const TVMVector& AAt) {
        auto Made = std::make_unique<TVMGlassPanel>(APanel, this, &AAt, abUpdateCutouts, abUpdateHardware);
        TVMGlassPanel* Result = Made.get();
        moVMPanels->Add(std::move(Made));
        return Result;
    };
    // The walk is bounded by the panel count, so a row whose junctions loop still ends.
    const int Count = FShowerParent->Panels().Count();
    TGlassPanel* Panel = FShowerParent->ExtremeLeftPanel();
    for (int Steps = 0; Panel != nullptr && Steps < Count; ++Steps, Panel = Panel->Next()) {
        TTransom* Transom = Panel->Transom();
        TGlassPanel* TransomPanel = Transom != nullptr ? Transom->Panel() : nullptr;
        if (Panel->IsTransomLeftDoor() && TransomPanel != nullptr) {
            // The transom panel is made first because its doors hang below it. B gets its lowest
            // point plus its bottom gap, and the door adds its own top gap: with a bottom at 400
            // and two gaps of 5, B is 405 and the door starts at 410.
            B.Assign(A);
            TVMGlassPanel* Above = Make(TransomPanel, A);
            A.SetY(Above->TopRight().Y() - TightGapAmount(TransomPanel->TopEdge()));
            B.SetY(Above->ExtremeBottom() + TightGapAmount(TransomPanel->BottomEdge()));
            Make(Panel, B);
        } else if (Panel->IsTransomRightDoor() && TransomPanel != nullptr) {
            // B still holds the height set at the left door, and A has already moved past the
            // transom.
            Make(Panel, B);
        } else {
            TVMGlassPanel* Made = Make(Panel, A);
            // The top gap is taken off because the next panel adds its own. With the top right at
            // 2 and a gap of 5, A becomes -3, and a next panel with the same gap starts at 2
            // again.
            A.SetY(Made->TopRight().Y() - TightGapAmount(Panel->TopEdge()));
        }
    }
}

} // namespace vardell
