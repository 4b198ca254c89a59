// The corrections of a panel's side edges where two panels meet at a junction: square cuts,
// mitres and overlaps, by the centreline or the exterior-glass way of measuring, and the
// mitre correction of a notch's vertical edge.

#include "business/Adjustment.h"
#include "business/Corner.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Shower.h"
#include "core/Draw.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace vardell {

namespace {

// Except for the notch text, these are tails of a reason: each opens with a space because it is
// appended directly to ReasonPrefix, which puts no separator after the edge's name.
inline constexpr const char* rsCentrelineMiter = " Edge: centreline miter adjustment";
inline constexpr const char* rsSquareCutCentreline = " Edge: No-overlap square cut - centreline adjustment";
inline constexpr const char* rsSquareCutExterior = " Edge: No-overlap square cut - exterior glass adjustment";
inline constexpr const char* rsMiterCentreline = " Edge: No-overlap miter - centreline adjustment";
inline constexpr const char* rsPanelOverlapCentreline = " Edge: Panel overlap - centreline adjustment";
inline constexpr const char* rsPanelOverlapExterior = " Edge: Panel overlap - exterior glass adjustment";
inline constexpr const char* rsLeftOverlapCentreline = " Edge: Left panel overlap - centreline adjustment";
inline constexpr const char* rsLeftOverlapExterior = " Edge: Left panel overlap - exterior glass adjustment";
inline constexpr const char* rsRightOverlapCentreline = " Edge: Right panel overlap - centreline adjustment";
inline constexpr const char* rsRightOverlapExterior =
    " Edge: Right panel overlap - exterior glass adjustment";
// Both spellings are in use: AngledJunctionAdjustment gives a right edge the second, while other
// front mitre additions get the first. They become part of the reason code, so merging them would
// change the recorded text.
inline constexpr const char* rsFrontMitreAddition = " Edge - front mitre addition";
inline constexpr const char* rsFrontMiterAddition = " Edge - front miter addition";
// Has no leading space, as AddNotchMitreAdjustment passes it as the whole reason, without
// ReasonPrefix.
inline constexpr const char* rsNotchMiterCentreline = "Notch Vertical Edge: Miter - centreline adjustment";

// Angles are kept in degrees here, while std::cos takes radians.
constexpr double cDegreesToRadians = 0.017453292519943295;

// An angle whose cosine is (nearly) 0 has no finite tangent or slope length: a correction
// that would divide by it is not made.
bool HasNoSlope(double AAngle) {
    // The finiteness test makes NaN and infinity count as having no slope. The cosine needs a
    // tolerance because 90 degrees has no exact radian value: its cosine comes out near 6e-17
    // instead of 0, and 270 behaves alike. The absolute value lets angles with an ordinary
    // negative cosine, such as 135, pass.
    return !std::isfinite(AAngle) || std::fabs(std::cos(AAngle * cDegreesToRadians)) < 1e-9;
}

// SlopeRise and SlopeLength, empty where the angle has no slope.
std::optional<double> Rise(double AAngle, double ALength) {
    // The caller decides what an empty result means: value_or(0) makes it no correction, while
    // passing it on to ApplyToTightLength leaves the edge without an entry.
    if (HasNoSlope(AAngle)) {
        return std::nullopt;
    }
    return SlopeRise(AAngle, ALength);
}

std::optional<double> Slope(double AAngle, double ALength) {
    if (HasNoSlope(AAngle)) {
        return std::nullopt;
    }
    return SlopeLength(AAngle, ALength);
}

// Empty stays empty, so a correction that could not be calculated does not turn into a number.
std::optional<double> Negated(std::optional<double> AValue) {
    return AValue ? std::optional<double>(-*AValue) : std::nullopt;
}

// Both terms must exist. If one has no slope, the whole correction is dropped instead of being
// made from the other term alone.
std::optional<double> Difference(std::optional<double> A, std::optional<double> B) {
    return A && B ? std::optional<double>(*A - *B) : std::nullopt;
}

// A missing corner counts as 0 steps, so the tests built on this treat it like a plain one.
int StepCountAt(const TGlassPanel* APanel, bool ALeftSide) {
    const TCorner* corner = ALeftSide ? APanel->BottomLeftCorner() : APanel->BottomRightCorner();
    return corner != nullptr ? corner->StepCount() : 0;
}

// No nib and no step at the bottom corner of the side that meets the joint.
bool PlainOnJointSide(const TGlassPanel* APanel, bool ALeftSide) {
    // A null panel is not plain. At a joint without a neighbour, OverlapApplies therefore depends
    // only on the panel's own nib or steps.
    return APanel != nullptr && !APanel->HasNib() && StepCountAt(APanel, ALeftSide) == 0;
}

// The overlapped panel P of a joint takes its overlap adjustment when the overlapping
// neighbour is plain at the joint, or P itself carries a nib or a step there.
bool OverlapApplies(const TGlassPanel* APanel, const TGlassPanel* ANeighbour, bool APanelLeftSide) {
    // The neighbour is tested on the opposite side, since a panel's left edge meets the right side
    // of the panel before it. ANeighbour may be null, APanel may not.
    return PlainOnJointSide(ANeighbour, !APanelLeftSide) || APanel->HasNib() ||
           StepCountAt(APanel, APanelLeftSide) > 0;
}

// The panel across the junction from the edge's side, and its glass thickness (0 without one).
TGlassPanel* NeighbourAcross(const TJunction* AJunction, bool ALeftEdge) {
    // The junction names its panels by their place around it. Seen from a left edge, the neighbour
    // is therefore the junction's left panel and the edge's own panel is the right one.
    return ALeftEdge ? AJunction->LeftPanel() : AJunction->RightPanel();
}

double ThicknessOf(const TGlassPanel* APanel) {
    return APanel != nullptr ? APanel->Thickness() : 0;
}

// The intersection as seen from the edge's panel: for a right edge the two overlaps swap, so
// that 3 means the neighbour overlaps the panel and 4 the panel overlaps the neighbour.
int RelativeIntersection(const TJunction* AJunction, bool ALeftEdge) {
    // The switches on this result use plain numbers, so they depend on the numeric values of
    // TJunctionIntersection. Renumbering that enum would send joints to the wrong case.
    const int intersection = static_cast<int>(AJunction->Intersection());
    if (!ALeftEdge && (intersection == 3 || intersection == 4)) {
        // 7 - 3 gives 4 and 7 - 4 gives 3. The other values mean the same from both sides and pass
        // unchanged.
        return 7 - intersection;
    }
    return intersection;
}

// The edge must have a parent panel, whose name opens the reason.
std::string ReasonPrefix(const TEdge* AEdge) {
    return AEdge->Parent()->AsString(true) + ": " + AEdge->AsString(false);
}

// A new adjustment of the amount (current measuring system) for the reason; nullptr when the
// amount comes to 0 there.
std::unique_ptr<TEdgeAdjustment> NewAdjustment(double AAmount, const std::string& AReason) {
    auto adjustment = std::make_unique<TEdgeAdjustment>();
    adjustment->OwnAmount().Assign(AAmount);
    // The stored value is tested, not AAmount, so an amount that only becomes 0 through Assign is
    // dropped as well.
    if (adjustment->OwnAmount().Value() == 0) {
        return nullptr;
    }
    adjustment->SetReasonCode(AReason);
    return adjustment;
}

// An empty amount and an amount of 0 both leave the edge without an entry, so callers need not
// test for either. Otherwise the tight length takes ownership of the new entry, and
// ARedistributable tells it whether the entry may later be passed on to other edges.
void ApplyToTightLength(TEdge* AEdge, std::optional<double> AAmount, const std::string& AReason,
                        bool ARedistributable) {
    if (!AAmount) {
        return;
    }
    if (std::unique_ptr<TEdgeAdjustment> adjustment = NewAdjustment(*AAmount, AReason)) {
        AEdge->TightLength().AdjustBy(std::move(adjustment), ARedistributable);
    }
}

// The second adjustment of a front-mitred edge, not redistributed.
void AddFrontMitreAddition(TEdge* AEdge, const char* AText) {
    if (!AEdge->IsFrontMitred()) {
        return;
    }
    // The full thickness is used here, not the half of the centreline mitres, and a positive rise
    // is turned into a deduction. A mitre without a slope adds nothing.
    ApplyToTightLength(AEdge, Negated(Rise(AEdge->Mitre(), AEdge->Parent()->Thickness())),
                       ReasonPrefix(AEdge) + AText, false);
}

} // namespace

// Notch edges come first and are corrected only when measuring by centreline; then each side edge
// is matched with the junction on its own side. A null junction is passed on deliberately
// unfiltered, because ApplyJunctionAdjustment can still correct a mitre there. Only tight lengths
// are changed, so this has to run before glass lengths are derived from them.
void TShower::ApplyEdgeAdjustments(TGlassPanel* APanel) {
    if (APanel == nullptr) {
        return;
    }
    if (FVoidMeasureSystem == TVoidMeasureSystem::vmCentreline) {
        const TCorner* bottomLeft = APanel->BottomLeftCorner();
        if (bottomLeft != nullptr && bottomLeft->CornerType() == TCornerType::Notch) {
            AddNotchMitreAdjustment(APanel, TEdgeType::etNotchLeftVert);
        }
        const TCorner* bottomRight = APanel->BottomRightCorner();
        if (bottomRight != nullptr && bottomRight->CornerType() == TCornerType::Notch) {
            AddNotchMitreAdjustment(APanel, TEdgeType::etNotchRightVert);
        }
    }
    if (TEdge* left = APanel->LeftEdge()) {
        ApplyJunctionAdjustment(left, APanel->LeftJunction());
    }
    if (TEdge* right = APanel->RightEdge()) {
        ApplyJunctionAdjustment(right, APanel->RightJunction());
    }
}

void TShower::AddNotchMitreAdjustment(TGlassPanel* APanel, TEdgeType AEdgeType) {
    TEdge* edge = APanel->Edges().ItemByType(AEdgeType);
    if (edge == nullptr) {
        return;
    }
    // Half the thickness, as the centreline runs through the middle of the glass. The absolute
    // value below makes the correction an addition whichever way the mitre leans, whereas
    // CentrelineJunctionAdjustment keeps the sign of the rise.
    const std::optional<double> rise = Rise(edge->Mitre(), APanel->Thickness() / 2);
    if (rise && *rise != 0) {
        ApplyToTightLength(edge, std::fabs(*rise), rsNotchMiterCentreline, true);
    }
}

// Tries the square-joint formulas first. Any amount they return, even 0, settles the joint, and
// the front mitre addition follows. An empty amount means that the angle needs the angled formulas
// instead.
void TShower::ApplyJunctionAdjustment(TEdge* AEdge, TJunction* AJunction) {
    const bool leftEdge = AEdge->EdgeType() == TEdgeType::etLeft;
    bool skipMain = false;
    if (AJunction != nullptr) {
        // The overlapping neighbour carries a nib or step at the joint and this panel does not.
        const TJunctionIntersection neighbourOverlaps =
            leftEdge ? TJunctionIntersection::LeftPanelOverlaps : TJunctionIntersection::RightPanelOverlaps;
        const TGlassPanel* own = leftEdge ? AJunction->RightPanel() : AJunction->LeftPanel();
        // Only the main correction is left out; the front mitre addition below is still made. For
        // a right edge, the left panel is tested at its bottom right corner and the neighbour at
        // its bottom left. A missing neighbour is not plain, so it also leads to the skip when
        // this panel is plain.
        skipMain = AJunction->Intersection() == neighbourOverlaps && PlainOnJointSide(own, leftEdge) &&
                   !PlainOnJointSide(NeighbourAcross(AJunction, leftEdge), !leftEdge);
    }
    if (!skipMain) {
        std::string reason;
        const std::optional<double> amount = FVoidMeasureSystem == TVoidMeasureSystem::vmCentreline
                                                 ? CentrelineJunctionAdjustment(AEdge, AJunction, reason)
                                                 : ExteriorJunctionAdjustment(AEdge, AJunction, reason);
        // Returns without reaching the addition at the end, because AngledJunctionAdjustment
        // finishes with a front mitre addition of its own and the edge must not get two.
        if (!amount) {
            if (leftEdge) {
                LeftAngledJunctionAdjustment(AEdge);
            } else {
                RightAngledJunctionAdjustment(AEdge);
            }
            return;
        }
        ApplyToTightLength(AEdge, amount, ReasonPrefix(AEdge) + reason, true);
    }
    AddFrontMitreAddition(AEdge, rsFrontMitreAddition);
}

// 0 means nothing to correct, empty means the angled formulas are needed. Wherever AReason is left
// unset with an amount, that amount is 0, so no entry with a bare prefix is made.
std::optional<double> TShower::CentrelineJunctionAdjustment(TEdge* AEdge, const TJunction* AJunction,
                                                            std::string& AReason) const {
    const bool leftEdge = AEdge->EdgeType() == TEdgeType::etLeft;
    const TGlassPanel* panel = AEdge->Parent();
    const double thickness = panel->Thickness();
    // The edge can be mitred without meeting another panel. A mitre without a slope becomes 0
    // here, since an empty result would lead to the angled formulas, which need a junction.
    if (AJunction == nullptr) {
        AReason = rsCentrelineMiter;
        return Rise(AEdge->Mitre(), thickness / 2).value_or(0);
    }
    if (OverlapsASliderDoorPlane(AJunction, leftEdge)) {
        // These joints take the slider's overlap clearance instead.
        return 0;
    }
    const TGlassPanel* neighbour = NeighbourAcross(AJunction, leftEdge);
    const double neighbourThickness = ThicknessOf(neighbour);
    const double angle = AJunction->Angle();
    switch (RelativeIntersection(AJunction, leftEdge)) {
    case 1:
        AReason = rsSquareCutCentreline;
        // The comparison is exact, so 89.5 goes to the angled formulas. For a panel 10 thick and a
        // neighbour 8 thick, 90 gives 4 - 10 = -6 and 270 gives -4.
        if (angle == 90) {
            return neighbourThickness / 2 - thickness;
        }
        if (angle == 270) {
            return -(neighbourThickness / 2);
        }
        return std::nullopt;
    case 2:
        AReason = rsMiterCentreline;
        return Rise(AEdge->Mitre(), thickness / 2).value_or(0);
    case 3:
        if (!AJunction->IsSquare()) {
            return std::nullopt;
        }
        AReason = rsPanelOverlapCentreline;
        // With a neighbour 10 thick, the overlapped panel gives up 5 here, while the overlapping
        // one in the next case gains 5.
        return OverlapApplies(panel, neighbour, leftEdge) ? -(neighbourThickness / 2) : 0;
    case 4:
        if (!AJunction->IsSquare()) {
            return std::nullopt;
        }
        AReason = rsPanelOverlapCentreline;
        return neighbourThickness / 2;
    default:
        return 0;
    }
}

// Works with whole thicknesses where the centreline method mostly uses halves. A mitre, case 2,
// falls to the default and gets no main correction, so only a front mitre addition can follow.
std::optional<double> TShower::ExteriorJunctionAdjustment(TEdge* AEdge, const TJunction* AJunction,
                                                          std::string& AReason) const {
    if (AJunction == nullptr) {
        return 0;
    }
    const bool leftEdge = AEdge->EdgeType() == TEdgeType::etLeft;
    const double thickness = AEdge->Parent()->Thickness();
    const double neighbourThickness = ThicknessOf(NeighbourAcross(AJunction, leftEdge));
    const double angle = AJunction->Angle();
    switch (RelativeIntersection(AJunction, leftEdge)) {
    case 1:
        AReason = rsSquareCutExterior;
        // For a panel 10 thick and a neighbour 8 thick, 90 gives -8 and 270 gives 8 - 10 = -2.
        if (angle == 90) {
            return -neighbourThickness;
        }
        if (angle == 270) {
            return neighbourThickness - thickness;
        }
        return std::nullopt;
    case 3:
        AReason = rsPanelOverlapExterior;
        // Each overlap changes the length at one of the two angles only: with a neighbour 10
        // thick, the overlapped panel loses 10 at 90 and the overlapping one gains 10 at 270. The
        // other angle returns 0 instead of empty, which keeps the joint away from the angled
        // formulas.
        if (angle == 90) {
            return -neighbourThickness;
        }
        if (angle == 270) {
            return 0;
        }
        return std::nullopt;
    case 4:
        AReason = rsPanelOverlapExterior;
        if (angle == 270) {
            return neighbourThickness;
        }
        if (angle == 90) {
            return 0;
        }
        return std::nullopt;
    default:
        return 0;
    }
}

// How deep a panel reaches over its neighbour at an angled joint. Only a slider whose neighbour
// lies on a door plane uses the full glass plus the plane offset; otherwise it is half the thinner
// glass, 4 for panels of 8 and 10.
double TShower::AngledOverlapDepth(TGlassPanel* ANeighbour, double AThinner) const {
    if (!IsSlider() || ANeighbour == nullptr || !ANeighbour->OnADoorPlane()) {
        return AThinner / 2;
    }
    return ANeighbour->Thickness() + OuterPlaneOffset(ANeighbour);
}

// The two sides mirror each other but for the sign of a neighbour's overlap onto a reflex joint
// and the spelling of the front mitre addition's reason.
void TShower::AngledJunctionAdjustment(TEdge* AEdge, bool ALeftEdge) {
    const bool centreline = FVoidMeasureSystem == TVoidMeasureSystem::vmCentreline;
    TGlassPanel* panel = AEdge->Parent();
    const TJunction* junction = ALeftEdge ? panel->LeftJunction() : panel->RightJunction();
    if (junction == nullptr) {
        return;
    }
    TGlassPanel* neighbour = ALeftEdge ? junction->LeftPanel() : junction->RightPanel();
    const double thickness = panel->Thickness();
    const double neighbourThickness = ThicknessOf(neighbour);
    const double thinner = std::min(thickness, neighbourThickness);
    const double angle = junction->Angle();
    // e is half the bend away from straight, h the distance from a square joint. 135 and 225 both
    // give e = 22.5 and h = 45, so the direction of the bend is lost and the formulas below must
    // compare the angle with 180 again. At exactly 180, h is 90 and Slope is empty.
    const double e = std::fabs(180 - angle) / 2;
    const double h = std::fabs(std::fabs(180 - angle) - 90);
    const TJunctionIntersection intersection = junction->Intersection();
    std::optional<double> amount;
    // Stays null for an intersection without an angled formula, which then gets only the front
    // mitre addition.
    const char* reason = nullptr;
    if (intersection == TJunctionIntersection::NoOverlapSquare) {
        reason = centreline ? rsSquareCutCentreline : rsSquareCutExterior;
        amount = Negated(Rise(e, centreline ? thinner / 2 : thinner));
    } else if (intersection == TJunctionIntersection::LeftPanelOverlaps ||
               intersection == TJunctionIntersection::RightPanelOverlaps) {
        const bool leftOverlaps = intersection == TJunctionIntersection::LeftPanelOverlaps;
        if (leftOverlaps) {
            reason = centreline ? rsLeftOverlapCentreline : rsLeftOverlapExterior;
        } else {
            reason = centreline ? rsRightOverlapCentreline : rsRightOverlapExterior;
        }
        // The panel on the edge's side of the junction overlaps: that is the neighbour.
        if (leftOverlaps == ALeftEdge) {
            // When the overlap does not apply, the reason is set but the amount stays empty, and
            // ApplyToTightLength adds nothing.
            if (OverlapApplies(panel, neighbour, ALeftEdge)) {
                if (centreline) {
                    const std::optional<double> rise = Rise(e, thinner / 2);
                    amount = angle < 180 ? Difference(rise, Slope(h, neighbourThickness))
                                         : (ALeftEdge ? rise : Negated(rise));
                } else if (angle < 180) {
                    // From 180 on, the exterior method takes nothing off the overlapped panel, in
                    // line with the 0 at 270 in ExteriorJunctionAdjustment.
                    amount = Negated(Slope(h, neighbourThickness));
                }
            }
        } else {
            const double o = AngledOverlapDepth(neighbour, thinner);
            if (centreline) {
                // At 135 the rise for 22.5 degrees is the whole correction; at 225 it is taken off
                // the neighbour's slope length for 45 degrees. At exactly 180 the slope length is
                // empty, so the difference is too and no correction is made.
                amount = angle < 180 ? Rise(e, o) : Difference(Slope(h, neighbourThickness), Rise(e, o));
            } else if (angle > 180) {
                amount = Slope(h, neighbourThickness);
            }
        }
    }
    if (reason != nullptr) {
        ApplyToTightLength(AEdge, amount, ReasonPrefix(AEdge) + reason, true);
    }
    AddFrontMitreAddition(AEdge, ALeftEdge ? rsFrontMitreAddition : rsFrontMiterAddition);
}

} // namespace vardell
