// The placement rules of the automatic hardware: clamps holding fixed glass to the walls, the
// floor, the ceiling and the glass beside it, and the clamps at the ends of transoms.

#include "business/AutoHardware.h"

#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Part.h"
#include "business/Series.h"
#include "business/Shower.h"
#include "business/Transom.h"

#include <cmath>
#include <initializer_list>

namespace vardell {

namespace {

// The count a family of thresholds gives an edge of ALength: the value of the first member
// whose threshold the length is below, else the value of AElse (whose threshold is not read),
// rounded to the nearest whole number, halves to even. Kept as a floating-point number so a
// huge count compares as it is.
double ClampCount(double ALength, std::initializer_list<IThreshold*> ALimits, IThreshold& AElse) {
    // Starting from the fallback means a length that is below none of the thresholds still gets a
    // count, and an empty list would too.
    IThreshold* chosen = &AElse;
    for (IThreshold* limit : ALimits) {
        // The first match wins, so callers list the limits from the smallest threshold up. The
        // test is strict: with thresholds 20 and 40, a length of 19 takes the first member,
        // exactly 20 takes the second, and 40 takes AElse.
        if (ALength < limit->GetThreshold().Value()) {
            chosen = limit;
            break;
        }
    }
    // With the default rounding mode a stored 0.5 becomes 0 and places nothing, while 1.5 becomes
    // 2. The callers rely on a whole number when they test for exactly 1 or for more than 2.
    return std::nearbyint(chosen->GetValue().Value());
}

// Anything other than opFromLeft, opNone included, turns into opFromLeft, so this is a true swap
// only for the left and right values its callers pass.
TOffsetPosition OtherSide(TOffsetPosition ASide) {
    return ASide == TOffsetPosition::opFromLeft ? TOffsetPosition::opFromRight : TOffsetPosition::opFromLeft;
}

// The position for a junction of exactly 90, 135 or 180 degrees; nullptr for any other angle
// or no junction.
TSeriesPart* ByAngle(const TJunction* AJunction, TSeriesPart& A90, TSeriesPart& A135, TSeriesPart& A180) {
    // A missing junction is read as angle 0, which matches none of the three cases. The comparison
    // is exact, so 90.5 degrees yields no position and therefore no clamp.
    const double angle = AJunction != nullptr ? AJunction->Angle() : 0;
    return angle == 90 ? &A90 : angle == 135 ? &A135 : angle == 180 ? &A180 : nullptr;
}

// The hinge set-down, which clamps on vertical edges keep from the top and the bottom.
double SetDown(IHardwareDefaults& AHardware) {
    // Only the value of this threshold is read; its limit plays no part, so the set-down is the
    // same for edges of every length.
    return AHardware.GetHingeSetDown1()->GetValue().Value();
}

} // namespace

// Walks the panels from left to right and, for each fixed one, works round its edges: left wall,
// left notch, floor, right notch, ceiling, glass joint, right wall. Parts are created in that
// order. Each step checks that the series has the clamp and that the edge exists before handing
// over to a placement method.
void TAutoHardware::ApplyClamps() {
    TPartSeries& series = FShower->PartSeries();
    if (!series.HasClamps()) {
        return;
    }
    for (TGlassPanel* panel = FShower->ExtremeLeftPanel(); panel != nullptr; panel = panel->Next()) {
        if (!panel->IsFixed()) {
            continue;
        }
        TEdgeList& edges = panel->Edges();
        // A notch is handled as a pair, so if either of its edges is absent neither gets clamps.
        const auto notch = [&](TEdgeType AHorizontal, TEdgeType AVertical) {
            TEdge* horizontal = edges.ItemByType(AHorizontal);
            TEdge* vertical = edges.ItemByType(AVertical);
            if (horizontal != nullptr && vertical != nullptr) {
                ApplyNotchClamps(*panel, *horizontal, *vertical);
            }
        };
        if (panel->PrevIsWall() && series.HasClampWall() && panel->LeftEdge() != nullptr) {
            ApplyRiseClamps(*panel, *panel->LeftEdge());
        }
        // The floor clamp choice alone decides whether a notch is clamped, although
        // ApplyNotchClamps puts the wall clamp on the vertical edge.
        if (panel->HasLeftNotch() && series.HasClampFloor()) {
            notch(TEdgeType::etNotchLeftHorz, TEdgeType::etNotchLeftVert);
        }
        if (series.HasClampFloor() && panel->BottomEdge() != nullptr) {
            ApplyRunClamps(*panel, *panel->BottomEdge(), series.ClampFloor());
        }
        if (panel->HasRightNotch() && series.HasClampFloor()) {
            notch(TEdgeType::etNotchRightHorz, TEdgeType::etNotchRightVert);
        }
        // The head support's Id is the clamp chosen for the ceiling.
        if (FShower->ToCeiling() && series.HasClampCeiling() && panel->TopEdge() != nullptr) {
            ApplyRunClamps(*panel, *panel->TopEdge(), series.HeadSupport());
        }
        // A joint between two fixed panels is handled only from its left panel. Looking at the
        // previous panel as well would clamp the same joint twice.
        if (panel->NextIsFixed()) {
            ApplyGlassClamps(*panel, *panel->Next(), panel->RightJunction());
        }
        if (panel->NextIsWall() && series.HasClampWall() && panel->RightEdge() != nullptr) {
            ApplyRiseClamps(*panel, *panel->RightEdge());
        }
    }
}

// Also used by ApplyHeadSupport for ceiling clamps, which is why the series position is a
// parameter. However large the count is, at most three clamps are placed: one at each end and one
// in the middle.
void TAutoHardware::ApplyRunClamps(TGlassPanel& APanel, TEdge& AEdge, TSeriesPart& APosition) {
    const auto hardware = Hardware();
    if (hardware == nullptr) {
        return;
    }
    const double length = AEdge.Length().Value();
    const double count = ClampCount(length, {hardware->GetClampRun1().get(), hardware->GetClampRun2().get()},
                                    *hardware->GetClampRunElse());
    if (count < 1) {
        return;
    }
    IThreshold& inset1 = *hardware->GetClampInset1();
    // The inset is held to half the length so that a clamp cannot be measured past the middle of a
    // short edge. With a first inset of 3 and its threshold at 30, a length of 5 gives 2.5, a
    // length of 20 gives 3, and a length of 40 gives the other inset.
    const double inset = length < 2 * inset1.GetValue().Value() ? length / 2
                         : length < inset1.GetThreshold().Value()
                             ? inset1.GetValue().Value()
                             : hardware->GetClampInsetElse()->GetValue().Value();
    // Picks the end for the first clamp, which is the only one when the count is 1. The tests run
    // in priority order: away from a wall first, then the end next to a door, else the left. A
    // panel between two walls therefore starts from the right.
    const TOffsetPosition side = APanel.PrevIsWall()   ? TOffsetPosition::opFromRight
                                 : APanel.NextIsWall() ? TOffsetPosition::opFromLeft
                                 : APanel.PrevIsDoor() ? TOffsetPosition::opFromLeft
                                 : APanel.NextIsDoor() ? TOffsetPosition::opFromRight
                                                       : TOffsetPosition::opFromLeft;
    // When the slider kit calls for zero deductions the clamps are still placed, but the edge is
    // not given their clearance.
    const bool clearances = !KitZeroDeductions();
    const auto place = [&](TOffsetPosition ASide, bool ACentre) {
        TPart* clamp = PlaceSeriesPart(APosition, &AEdge, nullptr, ASide, inset, ACentre);
        if (clamp != nullptr && clearances) {
            AddClearance(*clamp, AEdge);
        }
    };
    // Centring applies only to a lone clamp; with two or more the first one stays at its end,
    // leaving the middle to the third.
    place(side, count == 1 && hardware->GetClampCentreWhenSingle());
    if (count > 2) {
        place(TOffsetPosition::opNone, true);
    }
    if (count > 1) {
        place(OtherSide(side), false);
    }
}

// Places clamps up a vertical edge at a wall. Unlike ApplyRunClamps it has no centring option for
// a single clamp, which goes at the top, and it uses the hinge set-down instead of an inset that
// depends on length.
void TAutoHardware::ApplyRiseClamps(TGlassPanel& /*APanel*/, TEdge& AEdge) {
    const auto hardware = Hardware();
    if (hardware == nullptr) {
        return;
    }
    const double count =
        ClampCount(AEdge.Length().Value(), {hardware->GetClampRise1().get(), hardware->GetClampRise2().get()},
                   *hardware->GetClampRiseElse());
    if (count < 1) {
        return;
    }
    const double setDown = SetDown(*hardware);
    const bool clearances = !KitZeroDeductions();
    TSeriesPart& position = FShower->PartSeries().ClampWall();
    const auto place = [&](TOffsetPosition ASide, bool ACentre) {
        TPart* clamp = PlaceSeriesPart(position, &AEdge, nullptr, ASide, setDown, ACentre);
        if (clamp != nullptr && clearances) {
            AddClearance(*clamp, AEdge);
        }
    };
    // A count of 1 gives the top only, 2 gives top and bottom, and 3 or more adds the middle one.
    place(TOffsetPosition::opFromTop, false);
    if (count > 2) {
        place(TOffsetPosition::opNone, true);
    }
    if (count > 1) {
        place(TOffsetPosition::opFromBottom, false);
    }
}

// The two edges are counted separately, so a horizontal edge too short for a clamp does not stop
// the vertical one from getting its own. Neither edge gets a middle clamp, so two is the most for
// each.
void TAutoHardware::ApplyNotchClamps(TGlassPanel& /*APanel*/, TEdge& AHorizontal, TEdge& AVertical) {
    const auto hardware = Hardware();
    if (hardware == nullptr) {
        return;
    }
    TPartSeries& series = FShower->PartSeries();
    // Notch clamps take their clearance whatever the slider kit says.
    const auto place = [&](TSeriesPart& APosition, TEdge& AEdge, TOffsetPosition ASide, double AAmount,
                           bool ACentre) {
        if (TPart* clamp = PlaceSeriesPart(APosition, &AEdge, nullptr, ASide, AAmount, ACentre)) {
            AddClearance(*clamp, AEdge);
        }
    };

    const double length = AHorizontal.Length().Value();
    const double count = ClampCount(length, {hardware->GetNotchRun1().get()}, *hardware->GetNotchRunElse());
    IThreshold& inset1 = *hardware->GetClampInset1();
    const double inset = length < inset1.GetThreshold().Value()
                             ? inset1.GetValue().Value()
                             : hardware->GetClampInsetElse()->GetValue().Value();
    // From the notch's inner corner: the right end of a left notch's horizontal edge.
    const TOffsetPosition side = AHorizontal.EdgeType() == TEdgeType::etNotchLeftHorz
                                     ? TOffsetPosition::opFromRight
                                     : TOffsetPosition::opFromLeft;
    // The count is already rounded to a whole number, so this test and the `rise > 0` test below
    // both mean at least one clamp.
    if (count >= 1) {
        place(series.ClampFloor(), AHorizontal, side, inset,
              count == 1 && hardware->GetClampCentreWhenSingle());
    }
    if (count > 1) {
        place(series.ClampFloor(), AHorizontal, OtherSide(side), inset, false);
    }

    const double rise = ClampCount(AVertical.Length().Value(), {hardware->GetNotchRise1().get()},
                                   *hardware->GetNotchRiseElse());
    const double setDown = SetDown(*hardware);
    // A single clamp on the vertical edge goes at the bottom, the reverse of ApplyRiseClamps, and
    // the top one is added only from a count of 2.
    if (rise > 0) {
        place(series.ClampWall(), AVertical, TOffsetPosition::opFromBottom, setDown, false);
    }
    if (rise > 1) {
        place(series.ClampWall(), AVertical, TOffsetPosition::opFromTop, setDown, false);
    }
}

// Clamps two neighbouring fixed panels together. One edge carries the clamps and sets their number
// and spacing; the length of the facing edge then decides which of them can be placed and may
// shift them.
void TAutoHardware::ApplyGlassClamps(TGlassPanel& APanel, TGlassPanel& ANext, const TJunction* AJunction) {
    const auto hardware = Hardware();
    TPartSeries& series = FShower->PartSeries();
    TSeriesPart* position =
        ByAngle(AJunction, series.ClampGlass90(), series.ClampGlass135(), series.ClampGlass180());
    // This return also covers a missing junction, because ByAngle gives no position for one.
    // AJunction is dereferenced further down on the strength of that.
    if (hardware == nullptr || position == nullptr || !position->Selected()) {
        return;
    }
    // The clamp goes into the panel that overlaps.
    const bool nextOverlaps = AJunction->Intersection() == TJunctionIntersection::RightPanelOverlaps;
    TEdge* edge = nextOverlaps ? ANext.LeftEdge() : APanel.RightEdge();
    TEdge* facing = nextOverlaps ? APanel.RightEdge() : ANext.LeftEdge();
    if (edge == nullptr || facing == nullptr) {
        return;
    }
    const double edgeLength = edge->Length().Value();
    const double facingLength = facing->Length().Value();
    // The count uses the same rise thresholds as the wall clamps and the length of the carrying
    // edge, not the facing one.
    const double count =
        ClampCount(edgeLength, {hardware->GetClampRise1().get(), hardware->GetClampRise2().get()},
                   *hardware->GetClampRiseElse());
    const double setDown = SetDown(*hardware);
    // The top clamp has no reach test, since the amounts below treat the two edges as level at the
    // top.
    if (count >= 1) {
        AddGlassClamp(*edge, *facing, TOffsetPosition::opFromTop, setDown, AJunction);
    }
    // The middle and bottom clamps only where the facing glass reaches them.
    if (count > 2 && facingLength >= edgeLength / 2) {
        // If the facing glass ends less than a set-down below the middle, the clamp moves up to
        // keep that distance from its end. For an edge of 80 and a set-down of 10, a facing length
        // of 60 gives 40 from the top, 45 gives 35, and 39 gives no middle clamp.
        const double amount =
            facingLength < edgeLength / 2 + setDown ? facingLength - setDown : edgeLength / 2;
        AddGlassClamp(*edge, *facing, TOffsetPosition::opFromTop, amount, AJunction);
    }
    if (count > 1 && facingLength >= edgeLength - setDown) {
        // Measured from the bottom of the carrying edge, so the shortfall of the facing glass is
        // added. With an edge of 80 and a set-down of 10, a facing length of 75 gives 15, a longer
        // one gives 10, and anything under 70 gets no bottom clamp.
        const double amount = setDown + (facingLength < edgeLength ? edgeLength - facingLength : 0);
        AddGlassClamp(*edge, *facing, TOffsetPosition::opFromBottom, amount, AJunction);
    }
}

// Chooses the position from the junction itself because the transom step calls it directly,
// without passing through ApplyGlassClamps. The clearance goes to AEdge alone and does not depend
// on the slider kit. Returns nullptr when the angle has no position or no part could be placed.
TPart* TAutoHardware::AddGlassClamp(TEdge& AEdge, TEdge& AFacing, TOffsetPosition ASide, double AAmount,
                                    const TJunction* AJunction) {
    TPartSeries& series = FShower->PartSeries();
    TSeriesPart* position =
        ByAngle(AJunction, series.ClampGlass90(), series.ClampGlass135(), series.ClampGlass180());
    TPart* clamp =
        position != nullptr ? PlaceSeriesPart(*position, &AEdge, &AFacing, ASide, AAmount) : nullptr;
    if (clamp != nullptr) {
        AddClearance(*clamp, AEdge);
    }
    return clamp;
}

// The counterpart of AddGlassClamp for operable transoms, drawing on the transom's own glass
// positions. It serves only the top; for any other side nothing is placed and nullptr is returned.
TPart* TAutoHardware::AddOperableTransomClamp(TEdge& AEdge, TEdge& AFacing, TOffsetPosition ASide,
                                              const TJunction* AJunction) {
    if (ASide != TOffsetPosition::opFromTop) {
        return nullptr;
    }
    TSeriesTransom& transoms = FShower->PartSeries().Transoms();
    TSeriesPart* position = ByAngle(AJunction, transoms.OperableGlass90(), transoms.OperableGlass135(),
                                    transoms.OperableGlass180());
    TPart* clamp = position != nullptr ? PlaceSeriesPart(*position, &AEdge, &AFacing, ASide, 0) : nullptr;
    if (clamp != nullptr) {
        AddClearance(*clamp, AEdge);
    }
    return clamp;
}

// Fits each fixed or operable transom with up to one clamp at each end of its panel, then ties the
// cutouts of the two together. What an end gets depends on what stands beside the door below it.
void TAutoHardware::ApplyTransomHardware() {
    TPartSeries& series = FShower->PartSeries();
    for (const auto& transom : FShower->Transoms()) {
        const bool fixed = transom->TransomType() == TTransomType::FixedTransom;
        const bool operable = transom->TransomType() == TTransomType::OperableTransom;
        TGlassPanel* leftDoor = transom->LeftDoor();
        // Over a single door both names refer to the same door, so its left neighbour serves the
        // left end and its right neighbour the right end.
        TGlassPanel* rightDoor = transom->IsDouble() ? transom->RightDoor() : leftDoor;
        TGlassPanel* panel = transom->Panel();
        if ((!fixed && !operable) || leftDoor == nullptr || panel == nullptr) {
            continue;
        }
        TSeriesPart& wallPosition = fixed ? series.ClampWall() : series.Transoms().OperableWall();
        // An operable transom uses its own wall position whether or not the series has a wall
        // clamp; only a fixed one depends on that choice.
        const bool wallClamps = operable || series.HasClampWall();
        // One end of the transom panel: a wall clamp, or a clamp into the fixed glass beside
        // the door.
        const auto end = [&](TEdge* AEdge, bool AAtWall, TGlassPanel* ABeside, bool ABesideIsLeft,
                             const TJunction* AJunction) -> TPart* {
            if (AEdge == nullptr) {
                return nullptr;
            }
            if (AAtWall && wallClamps) {
                TPart* clamp = PlaceSeriesPart(wallPosition, AEdge, nullptr, TOffsetPosition::opFromTop, 0);
                if (clamp != nullptr) {
                    AddClearance(*clamp, *AEdge);
                }
                return clamp;
            }
            // Reached when the end is not at a wall, or when a fixed transom has no wall clamp to
            // use. A neighbour that is not fixed glass cannot hold a clamp, so the end stays
            // empty.
            if (ABeside == nullptr || !ABeside->IsFixed()) {
                return nullptr;
            }
            // The facing edge is the one turned towards the door: the right edge of glass on the
            // left, the left edge of glass on the right.
            TEdge* facing = ABesideIsLeft ? ABeside->RightEdge() : ABeside->LeftEdge();
            if (facing == nullptr) {
                return nullptr;
            }
            return fixed ? AddGlassClamp(*AEdge, *facing, TOffsetPosition::opFromTop, 0, AJunction)
                         : AddOperableTransomClamp(*AEdge, *facing, TOffsetPosition::opFromTop, AJunction);
        };
        TPart* left =
            end(panel->LeftEdge(), leftDoor->PrevIsWall(), leftDoor->Prev(), true, leftDoor->LeftJunction());
        TPart* right = end(panel->RightEdge(), rightDoor->NextIsWall(), rightDoor->Next(), false,
                           rightDoor->RightJunction());
        // Alignment needs a clamp with a cutout at both ends. The left cutout stays as placed and
        // the right one follows it.
        if (left != nullptr && right != nullptr && left->HasCutout() && right->HasCutout()) {
            TCutout* cutout = right->Cutout();
            cutout->SetAlignToCutout(left->Cutout());
            cutout->SetPosition(TCutoutPosition::AlignToCutout);
        }
    }
}

} // namespace vardell
