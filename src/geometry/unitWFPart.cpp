/*
 * Builds a part's outline around a local origin, with the edge line at X = 0 and Y running along
 * the edge, as it lies on a left edge. The constructor does all the work in a fixed order: it
 * builds the points for the part type, turns them to the edge type, shifts them to the start point
 * and, for some double-hole fittings, shifts them once more. All steps change the same point list
 * in place, so turning has to come before moving. A type without an outline ends with an empty
 * list.
 */
#include "geometry/unitWFPart.h"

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
#include "geometry/unitVMCutout.h"
#include "geometry/unitVMEdge.h"
#include "geometry/unitVMPart.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace vardell {

namespace {

void AddPoint(TVMVectorList& AList, double AX, double AY) {
    AList.Add(std::make_unique<TVMVector>(AX, AY, 0.0));
}

// An open box W across and H along, centred on the start point; its side on the edge line is
// left out.
void BoxOutline(TVMVectorList& AList, double W, double H) {
    AddPoint(AList, 0, -H / 2);
    AddPoint(AList, W, -H / 2);
    AddPoint(AList, W, H / 2);
    AddPoint(AList, 0, H / 2);
}

// Whether the edge is of one of the types; false without an edge.
bool EdgeIs(const TEdge* AEdge, std::initializer_list<TEdgeType> ATypes) {
    return AEdge != nullptr && std::find(ATypes.begin(), ATypes.end(), AEdge->EdgeType()) != ATypes.end();
}

// The double-hole dimensions of a cutout; nullptr when the cutout is of no such kind.
TCPHoleDouble* DoubleHoleOf(const TCutout& ACutout) {
    return dynamic_cast<TCPHoleDouble*>(ACutout.Properties());
}

// Whether the panel's parts include a channel or head channel on AEdge.
bool EdgeHasChannel(const TGlassPanel* APanel, const TEdge* AEdge) {
    // Accepts null for both, so that BuildChannelOutline can pass an edge's parent and neighbours
    // straight in.
    if (APanel == nullptr || AEdge == nullptr) {
        return false;
    }
    for (const TPart* part : APanel->GetParts()) {
        if (part->IsChannel() && part->Edge() == AEdge) {
            return true;
        }
    }
    return false;
}

} // namespace

TWFPart::TWFPart(TVMPart* arVMPart)
    : moVectors(std::make_unique<TVMVectorList>(true))
    , mrVMPart(arVMPart) {
    if (mrVMPart == nullptr) {
        RaiseDeveloperError("TWFPart: no vector-model part");
    }
    TPart* part = Part();
    // Without a business part the outline stays empty, and the build methods below may take Part()
    // as present.
    if (part == nullptr) {
        return;
    }
    switch (part->PartType()) {
    case TPartType::ptHandle:
        BuildHandleOutline();
        break;
    case TPartType::ptGlassHinge:
    case TPartType::ptWallHinge:
    case TPartType::ptGlassPivot:
    case TPartType::ptWallPivot:
    case TPartType::ptTopBottomPivot:
        BoxOutline(*moVectors, DualConstValue(HingeDepth), DualConstValue(HingeHeight));
        break;
    case TPartType::ptGlassClamp:
    case TPartType::ptWallClamp:
    case TPartType::ptTransomClamp:
        BoxOutline(*moVectors, DualConstValue(ClampDepth), DualConstValue(ClampHeight));
        break;
    case TPartType::ptHeadChannel:
    case TPartType::ptChannel:
        BuildChannelOutline();
        break;
    case TPartType::ptSliderTrack:
        BuildSliderTrackOutline();
        break;
    default:
        break;
    }

    // Turned to the edge the part sits on.
    const TEdge* edge = mrVMPart->Edge();
    // Left edges need no turn, since the outlines are built for them. At a right edge 180 degrees
    // takes a box corner at (2, -1) to (-2, 1), so it reaches the other way from the edge line.
    if (edge != nullptr) {
        switch (edge->EdgeType()) {
        case TEdgeType::etBottom:
        case TEdgeType::etNotchLeftHorz:
        case TEdgeType::etNotchRightHorz:
            RotateXY(-90);
            break;
        case TEdgeType::etRight:
        case TEdgeType::etNotchRightVert:
            RotateXY(180);
            break;
        case TEdgeType::etTop:
            RotateXY(90);
            break;
        case TEdgeType::etRakeLeft:
        case TEdgeType::etRakeRight:
            if (mrVMPart->VMEdge() != nullptr) {
                RotateXY(mrVMPart->VMEdge()->angle());
            }
            break;
        default:
            break;
        }
    }

    const TVMVector& start = mrVMPart->StartPoint();
    // The start point's Y changes sign here: (10, 30) moves the outline by 10 and -30.
    Translate(start.X(), -start.Y(), 0);

    // A fitting with a second hole in the neighbouring glass sits between its two cutouts.
    TCutout* cutout = part->Cutout();
    if (cutout != nullptr && cutout->CutoutType() == TCutoutType::ctHoleDouble &&
        part->CutoutAdj() != nullptr) {
        double a = cutout->Height().GetValue() / 2;
        // The sign tells the two cutouts apart: the part's own cutout gives -a, otherwise a stays
        // positive, and a right edge reverses either. With a height of 6 the own cutout shifts by
        // -3, or by 3 on a right edge.
        if (mrVMPart->VMCutout() != nullptr && mrVMPart->VMCutout()->cutout() == cutout) {
            a = -a;
        }
        Translate(0, EdgeIs(cutout->Edge(), {TEdgeType::etRight}) ? -a : a, 0);
    }
}

TPart* TWFPart::Part() const {
    return mrVMPart != nullptr ? mrVMPart->Part() : nullptr;
}

void TWFPart::BuildHandleOutline() {
    auto* handle = dynamic_cast<TPPHandle*>(Part()->Properties());
    if (handle == nullptr) {
        return;
    }
    const double I = handle->Inset().GetValue();
    const double U = DualConstValue(WFOutlineWidth);
    TCPHoleDouble* holes = DoubleHoleOf(handle->Cutout());
    const double P = holes != nullptr ? holes->Hole2OffsetAlong().GetValue() : 0.0;
    // Stays 0 for knobs, through-glass pulls and towel bars, so the edge shift at the end moves
    // just pulls and combos.
    double s = 0;
    TVMVectorList& v = *moVectors;
    switch (handle->HandleType()) {
    case THandleType::htKnob:
    case THandleType::htThruGlassPull:
        AddPoint(v, I, 0);
        AddPoint(v, I + U, 0);
        AddPoint(v, I + U, U);
        AddPoint(v, I, U);
        AddPoint(v, I, 0);
        break;
    case THandleType::htPull:
        // Runs along the edge from hole to hole: I = 2, U = 1 and P = 6 give a strip from (2, 0)
        // to (3, 6).
        AddPoint(v, I, 0);
        AddPoint(v, I + U, 0);
        AddPoint(v, I + U, P);
        AddPoint(v, I, P);
        AddPoint(v, I, 0);
        s = P / 2;
        break;
    case THandleType::htTowelBar: {
        // The towel bar runs inwards from the edge instead, so its length comes from the second
        // hole's inward offset.
        const double Q = holes != nullptr ? holes->Hole2OffsetInwards().GetValue() : 0.0;
        AddPoint(v, I, 0);
        AddPoint(v, I + Q, 0);
        AddPoint(v, I + Q, U);
        AddPoint(v, I, U);
        AddPoint(v, I, 0);
        break;
    }
    case THandleType::htCombo: {
        auto* triple = dynamic_cast<TCPHoleTriple*>(handle->Cutout().Properties());
        const double R = triple != nullptr ? triple->Hole3OffsetInwards().GetValue() : 0.0;
        // An L in one closed line: a bar of length R + U across and a pull of length P on its near
        // end. I = 3, U = 1, R = 10 and P = 6 give x0 = 2.5 and x1 = 13.5, with the inner corner
        // at (3.5, 1) and the top at Y = 7.
        const double x0 = I - U / 2;
        const double x1 = x0 + R + U;
        AddPoint(v, x0, 0);
        AddPoint(v, x1, 0);
        AddPoint(v, x1, U);
        AddPoint(v, x1 - R, U);
        AddPoint(v, x1 - R, U + P);
        AddPoint(v, x0, U + P);
        AddPoint(v, x0, 0);
        s = P / 2;
        if (handle->PositionBarBelowPull()) {
            // Together the two steps map Y to P - Y, which puts the bar at the other end of the
            // pull: with P = 6 and U = 1 it moves from 0..1 to 5..6.
            FlipVertical();
            Translate(0, P, 0);
        }
        break;
    }
    case THandleType::htUndefined:
        break;
    }
    const TEdge* edge = mrVMPart->Edge();
    if (EdgeIs(edge, {TEdgeType::etLeft, TEdgeType::etNotchLeftVert})) {
        Translate(0, s, 0);
        FlipVertical();
    } else if (EdgeIs(edge, {TEdgeType::etRight, TEdgeType::etNotchRightVert})) {
        Translate(0, -s, 0);
    }
}

void TWFPart::BuildChannelOutline() {
    TPart* part = Part();
    TEdge* edge = part->Edge();
    if (edge == nullptr) {
        return;
    }
    const double U = DualConstValue(WFOutlineWidth);
    const double L = edge->Length().GetValue();
    TGlassPanel* edgePanel = edge->Parent();
    // b trims the strip at the previous edge, a at the next one. Only horizontal edges are
    // adjusted, so where two channels meet the vertical one keeps its full length. With U = 1 and
    // L = 30, channels on both sides give a strip from -1 to -29.
    double a = 0;
    double b = 0;
    const bool prevHasChannel = EdgeHasChannel(edgePanel, edge->PrevEdge());
    const bool nextHasChannel = EdgeHasChannel(edgePanel, edge->NextEdge());
    switch (edge->EdgeType()) {
    case TEdgeType::etBottom:
    case TEdgeType::etTop:
        b = prevHasChannel ? U : 0;
        a = nextHasChannel ? U : 0;
        break;
    case TEdgeType::etNotchLeftHorz:
        b = prevHasChannel ? U : 0;
        // At the notch's inner corner the sign turns: the strip grows by U instead, so L = 30 ends
        // at -31.
        a = nextHasChannel ? -U : 0;
        break;
    case TEdgeType::etNotchRightHorz:
        b = prevHasChannel ? -U : 0;
        a = nextHasChannel ? U : 0;
        break;
    default:
        break;
    }

    auto* headChannel = part->PartType() == TPartType::ptHeadChannel
                            ? dynamic_cast<TPPHeadChannel*>(part->Properties())
                            : nullptr;
    const bool isHead = part->PartType() == TPartType::ptHeadChannel;
    // A head channel lies on the other side of the edge line from a plain channel, hence the
    // negative start.
    double x0 = isHead ? -U : 0.0;
    double S = 0;
    if (isHead) {
        TGlassPanel* panel = TransomDoorOrSelf(edgePanel);
        if (panel != nullptr) {
            if (panel->IsDoor() && headChannel != nullptr) {
                // Over a door the head channel moves out further by the difference of the two
                // clearances: U = 1, door 0.5 and side 0.25 give x0 = -1.25.
                x0 -= headChannel->DoorClearance().Amount().GetValue() -
                      headChannel->SideClearance().Amount().GetValue();
            }
            // One head channel spans the whole run, so the top edges of the panels to the left add
            // to its length. A panel without a top edge adds nothing. L = 30 and S = 45 end the
            // strip at -75 before the trim a.
            for (const TGlassPanel* previous : StraightRunToTheLeft(panel)) {
                if (const TEdge* top = previous->TopEdge(); top != nullptr) {
                    S += top->Length().GetValue();
                }
            }
        }
    }
    TVMVectorList& v = *moVectors;
    AddPoint(v, x0, -b);
    AddPoint(v, x0 + U, -b);
    AddPoint(v, x0 + U, a - L - S);
    AddPoint(v, x0, a - L - S);
    // Other channels stay open, which leaves out their side on the edge line at X = 0.
    if (isHead) {
        AddPoint(v, x0, -b);
    }
}

void TWFPart::BuildSliderTrackOutline() {
    auto* track = dynamic_cast<TPPSliderTrack*>(Part()->Properties());
    if (track == nullptr) {
        return;
    }
    const double T = static_cast<double>(track->Rectangular() ? track->ProfileHeight() : track->Diameter());
    double length = static_cast<double>(track->GetLength());
    // The offset is to the track's middle: an offset of 4 with T = 2 spans X from 3 to 5.
    double x = static_cast<double>(track->OffsetFromTop()) - T / 2;
    if (track->BottomMounted()) {
        // A bottom track runs the opposite way along Y and lies beyond the panel's height: T = 2
        // and a height of 80 span X from -82 to -80. Without a panel the height counts as 0.
        length = -length;
        TGlassPanel* panel = Part()->Panel();
        x = -T - (panel != nullptr ? panel->Height().GetValue() : 0.0);
    }
    TVMVectorList& v = *moVectors;
    AddPoint(v, x, 0);
    AddPoint(v, x + T, 0);
    AddPoint(v, x + T, length);
    AddPoint(v, x, length);
    AddPoint(v, x, 0);
}

void TWFPart::RotateXY(double afAngle) {
    moVectors->RotateXY(afAngle);
}

void TWFPart::RotateXZ(double afAngle) {
    for (std::size_t i = 0; i < moVectors->Count(); ++i) {
        moVectors->mGetItem(i)->RotateXZ(afAngle);
    }
}

// Moves and flips act on the stored points at once, so their order matters: Y = 2 moved by 3 and
// then flipped vertically gives -5, while flipping first gives 1.
void TWFPart::Translate(double afDX, double afDY, double afDZ) {
    for (std::size_t i = 0; i < moVectors->Count(); ++i) {
        moVectors->mGetItem(i)->Translate(afDX, afDY, afDZ);
    }
}

void TWFPart::FlipHorizontal() {
    for (std::size_t i = 0; i < moVectors->Count(); ++i) {
        moVectors->mGetItem(i)->FlipHorizontal();
    }
}

void TWFPart::FlipVertical() {
    for (std::size_t i = 0; i < moVectors->Count(); ++i) {
        moVectors->mGetItem(i)->FlipVertical();
    }
}

} // namespace vardell
