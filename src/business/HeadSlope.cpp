/*
 * Sums a signed rise along the design's panel chain to get the calculated head slope, compares it
 * with the sum of what was entered on the top edges, and can spread the calculated value over
 * those edges. Calculate or FromXml fills the stored calculated amount, which the tests, Validate
 * and ApplyEvenlyAcrossShower then read without working it out again. The entered and unresolved
 * amounts are worked out on each call into mutable members, so a returned reference shows the new
 * result after the next call. Under a double transom the left door stands for both doors, so that
 * one top edge is counted once.
 */
#include "business/HeadSlope.h"

#include "business/Alerts.h"
#include "business/GlassPanel.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "business/Transom.h"
#include "core/Raise.h"

#include <cmath>
#include <map>
#include <memory>

namespace vardell {

namespace {

// A signed amount of the current measuring system as a horizontal outage: a rise when
// positive, a fall of its size when negative, none when 0.
void SignToOutage(double AAmount, TOutage& AOutage) {
    AOutage.SetOutageType(AAmount > 0   ? TOutageType::otHorzRise
                          : AAmount < 0 ? TOutageType::otHorzFall
                                        : TOutageType::otNone);
    // The type alone carries the sign, the amount is a size: -0.25 becomes a horizontal fall of
    // 0.25.
    AOutage.Amount().Assign(std::fabs(AAmount));
}

void ResetOutage(TOutage& AOutage) {
    AOutage.SetOutageType(TOutageType::otNone);
    AOutage.Amount().Clear();
}

// The transom panel over a transom's left door, or nullptr.
const TGlassPanel* TransomPanelOver(const TGlassPanel& ADoor) {
    if (!ADoor.IsTransomLeftDoor()) {
        return nullptr;
    }
    const TTransom* transom = ADoor.Transom();
    return transom != nullptr ? transom->Panel() : nullptr;
}

// Replaces the first "%s" only. AFormat must contain one: without it find returns npos and replace
// throws std::out_of_range.
std::string FilledIn(const char* AFormat, const std::string& AText) {
    std::string message = AFormat;
    message.replace(message.find("%s"), 2, AText);
    return message;
}

// Calls AVisit for every panel along the design's chain from its extreme left panel; the
// walk is bounded by the panel count, so a damaged chain cannot keep it going.
template <class FVisit>
void ForEachChainPanel(const TShower& AShower, FVisit AVisit) {
    const int bound = AShower.Panels().Count();
    TGlassPanel* panel = AShower.ExtremeLeftPanel();
    for (int step = 0; panel != nullptr && step < bound; ++step, panel = panel->Next()) {
        AVisit(*panel);
    }
}

} // namespace

void THeadSlope::Calculate() {
    // Reset comes before the parent check, so a head slope without a parent ends up as none and
    // not with an earlier result.
    ResetOutage(FAmountCalculated);
    if (FParent == nullptr) {
        return;
    }
    double rise = 0;
    // A panel 80 high on the left and 79.5 on the right, over a floor rising 0.25, adds -80 + 0.25
    // + 79.5 = -0.25: the head falls by 0.25.
    ForEachChainPanel(*FParent, [&rise](const TGlassPanel& APanel) {
        rise -= APanel.LeftOverall().Value();
        if (const TEdge* bottom = APanel.BottomEdge()) {
            rise += bottom->TightOutage().RelativeAmount();
        }
        rise += APanel.RightOverall().Value();
        if (const TGlassPanel* transomPanel = TransomPanelOver(APanel)) {
            rise -= transomPanel->LeftOverall().Value();
            rise += transomPanel->RightOverall().Value();
        }
    });
    SignToOutage(rise, FAmountCalculated);
}

TOutage& THeadSlope::AmountSpecified() const {
    ResetOutage(FAmountSpecified);
    if (FParent == nullptr) {
        return FAmountSpecified;
    }
    double specified = 0;
    ForEachChainPanel(*FParent, [&specified](const TGlassPanel& APanel) {
        // Both doors of a double transom lie under one transom, so taking the right door too would
        // add the same entered outage twice.
        if (APanel.IsTransomRightDoor()) {
            return;
        }
        if (const TEdge* top = APanel.TopMostEdge()) {
            specified += top->TightOutage().RelativeAmount();
        }
    });
    SignToOutage(specified, FAmountSpecified);
    return FAmountSpecified;
}

TOutage& THeadSlope::AmountUnresolved() const {
    ResetOutage(FAmountUnresolved);
    // Signed amounts are subtracted, so opposite directions add up: a calculated rise of 0.5
    // against an entered fall of 0.25 leaves a rise of 0.75. The call also rewrites
    // FAmountSpecified.
    const double unresolved = FAmountCalculated.RelativeAmount() - AmountSpecified().RelativeAmount();
    SignToOutage(unresolved, FAmountUnresolved);
    return FAmountUnresolved;
}

bool THeadSlope::Exists() const {
    return FAmountCalculated.Amount().NotEqual(0);
}

bool THeadSlope::Specified() const {
    return AmountSpecified().Amount().NotEqual(0);
}

bool THeadSlope::Resolved() const {
    return Exists() && FAmountCalculated.Equal(AmountSpecified());
}

// Not the opposite of Resolved: when no head slope exists, both are false.
bool THeadSlope::Unresolved() const {
    return Exists() && FAmountCalculated.NotEqual(AmountSpecified());
}

void THeadSlope::Validate() {
    TkwBusinessObject::Validate();
    // Set first so that the failing branches, which do nothing more when there is no parent, still
    // leave the result invalid.
    FIsValid = false;
    if (Unresolved()) {
        if (FParent != nullptr) {
            FParent->Alerts().Add(std::make_unique<TAlertFailure>(
                FilledIn(rsUnresolvedHeadSlope, AmountUnresolved().AsString(true))));
        }
    } else if (Exists() || !Specified()) {
        // Unresolved was ruled out above, so this is either a head slope entered as it is or one
        // that neither exists nor was entered.
        FIsValid = true;
    } else if (FParent != nullptr) {
        FParent->Alerts().Add(std::make_unique<TAlertFailure>(
            FilledIn(rsHeadSlopeEnteredButNoneExists, AmountSpecified().AsString(true))));
    }
}

void THeadSlope::ValidateInputs() const {
    // An entered head slope where none exists passes here, because Unresolved requires a
    // calculated one; Validate is what reports that case.
    if (Unresolved()) {
        RaiseException(rsIncorrectHeadSlopeEntered);
    }
}

TZRValue THeadSlope::TotalTopLength() const {
    TZRValue total(TUnitType::utLinear);
    if (FParent == nullptr) {
        return total;
    }
    ForEachChainPanel(*FParent, [&total](const TGlassPanel& APanel) {
        const TEdge* top = nullptr;
        if (!APanel.HasTransom()) {
            top = APanel.TopEdge();
        } else if (const TGlassPanel* transomPanel = TransomPanelOver(APanel)) {
            // A right door under a transom gets nullptr from TransomPanelOver and adds nothing,
            // which keeps the shared top edge from being counted twice.
            top = transomPanel->TopEdge();
        }
        if (top != nullptr) {
            total.Add(top->TightLength());
        }
    });
    return total;
}

void THeadSlope::ApplyEvenlyAcrossShower() {
    if (FParent == nullptr) {
        return;
    }
    const TZRValue total = TotalTopLength();
    // The total is the divisor of every share below, so a zero length must stop here.
    if (!total.GreaterThan(0)) {
        return;
    }
    // The top lengths met so far under each composite: a composite that does not span the whole
    // chain shares out only its own part of the head slope.
    std::map<const TCompositeTightMeasure*, double> spanned;
    // Chain order matters: the running length in spanned, the restart at a composite's first child
    // and the remainder for the last open one rely on earlier children having been visited.
    ForEachChainPanel(*FParent, [this, &total, &spanned](const TGlassPanel& APanel) {
        if (APanel.IsTransomRightDoor()) {
            return;
        }
        TEdge* top = APanel.TopMostEdge();
        TTightMeasure* measure = FParent->GetMeasure(top);
        if (measure == nullptr) {
            return;
        }
        TOutage& outage = measure->Outage();
        outage.SetOutageType(FAmountCalculated.OutageType());
        outage.Amount().Assign(FAmountCalculated.Amount());
        // Share by length: a slope of 0.5 over a total of 100 gives an edge of 40 a part of 0.2.
        outage.Amount().Multiply(top->TightLength().Value() / total.Value());
        if (TCompositeTightMeasure* composite = measure->Parent()) {
            spanned[composite] += top->TightLength().Value();
            if (measure->IsLastOutageUnlocked()) {
                // The rounding remainder goes to the last open child: the composite's part of the
                // head slope less what its children before it took.
                outage.Amount().Assign(FAmountCalculated.Amount());
                // The running length already includes this edge. With a slope of 1 on three edges
                // of 30 in one composite, if the first two shares were rounded to 0.3125, the last
                // takes 1 - 0.625 = 0.375, and the parts still add up to 1.
                outage.Amount().Multiply(spanned[composite] / total.Value());
                for (TTightMeasure* child : composite->Measures()) {
                    if (child == measure) {
                        break;
                    }
                    outage.Amount().Subtract(child->Outage().Amount());
                }
            }
            TOutage& whole = composite->Outage();
            // The first child restarts the composite's total, so applying again does not add to
            // the sum of an earlier run.
            if (composite->Measures().IndexOf(measure) == 0) {
                whole.SetOutageType(outage.StoredOutageType());
                whole.Amount().Clear();
            }
            whole.Amount().Add(outage.Amount());
        }
        top->Outage().SetOutageType(outage.StoredOutageType());
        top->Outage().Amount().Assign(outage.Amount());
    });
}

void THeadSlope::Clear() {
    TkwBusinessObject::Clear();
    if (FParent == nullptr) {
        return;
    }
    ForEachChainPanel(*FParent, [this](const TGlassPanel& APanel) {
        if (APanel.IsTransomRightDoor()) {
            return;
        }
        TTightMeasure* measure = FParent->GetMeasure(APanel.TopMostEdge());
        if (measure == nullptr) {
            return;
        }
        // A composite is reached through its children and may be cleared several times in one
        // walk.
        measure->Outage().Clear();
        if (TCompositeTightMeasure* composite = measure->Parent()) {
            composite->Outage().Clear();
        }
    });
}

void THeadSlope::FromXml(TXmlNode ANode) {
    // Checked before the base class reads, so a missing element raises before any member changes.
    if (ANode.IsNil()) {
        RaiseConvertError("The design has no head slope");
    }
    TkwBusinessObject::FromXml(ANode);
    FAmountCalculated.FromXml(ANode.ChildNamed("AmountCalculated"));
}

void THeadSlope::ToXml(TXmlNode ANode) const {
    TkwBusinessObject::ToXml(ANode);
    // The entered and unresolved amounts are not written, since both can be derived again from the
    // edges and this value.
    FAmountCalculated.ToXml(ANode.AddChild("AmountCalculated"));
}

} // namespace vardell
