// The design checks of a glass panel. They never raise for what they find: each finding is an
// alert in the shower's list, whose class decides whether the design may still be saved.

#include "business/GlassPanel.h"

#include "business/Alerts.h"
#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/GlassBlock.h"
#include "business/Outage.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "business/Series.h"
#include "business/Shower.h"
#include "business/StockPanel.h"
#include "business/Transom.h"
#include "core/DualMode.h"
#include "models/GlassCatalogueSettingsIntf.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

namespace {

using P = TPartType;

// The part types that count as hinges when a swinging door is checked; a door may reach the
// required number by mixing them.
constexpr TPartTypes cHingeLikeTypes{P::ptGlassHinge, P::ptWallHinge, P::ptGlassPivot, P::ptWallPivot,
                                     P::ptTopBottomPivot};

// How much narrower than a sliding door the panel it slides along may be. One pair of values
// for both systems (4 mm, and 3/16 inch, which is 4 mm on the 1/16 inch grid), so that the same
// door does not fail in millimetres and pass in inches.
double SlideSpaceAllowance() {
    // With 4 mm allowed, a door 700 mm wide still passes beside a panel of 696 mm but not beside
    // one of 695 mm.
    return TkwDualModeValue::Create(3.0 / 16.0, 4.0).GetValue();
}

std::string SizeText(const TZRValue& AValue) {
    return AValue.AsString(true, false);
}

// The load limits of a hinge or pivot; nullptr for a part of another class.
const THingeLimits* HingeLimitsOf(const TPart& APart) {
    // Each class of properties holds its own limits, so they are tried in turn. A part without
    // properties fails both casts and also ends in nullptr.
    const TPartProperties* properties = APart.Properties();
    if (const auto* glass = dynamic_cast<const TPPGlassHinge*>(properties)) {
        return &glass->Limits();
    }
    if (const auto* wall = dynamic_cast<const TPPWallPropsLoaded*>(properties)) {
        return &wall->Limits();
    }
    return nullptr;
}

// The length of the panel's bottom edge; nothing without one.
std::optional<double> BottomLength(const TGlassPanel& APanel) {
    // The caller treats a missing length as no space to slide, so a panel without a bottom edge
    // fails that check instead of being dereferenced.
    const TEdge* bottom = APanel.BottomEdge();
    if (bottom == nullptr) {
        return std::nullopt;
    }
    return bottom->Length().Value();
}

} // namespace

// Defined here rather than in the header because converting the shower to its base class needs the
// full class, which the header only declares.
TkwBusinessObjectBase* TGlassPanel::Parent() const {
    return FParent;
}

// The kind of panel picks the first group of checks: a sliding door, a swinging door or a fixed
// panel. A transom panel has no group of its own and goes straight to the stock-panel and
// minimum-size checks, which the other kinds reach as well.
void TGlassPanel::Validate() {
    TIndexedDBObject::Validate();
    // A gap has no glass to check. The test on the shower must come before the reference to it is
    // taken below.
    if (FParent == nullptr || IsGap()) {
        return;
    }
    TShower& shower = *FParent;
    TAlertList& alerts = shower.Alerts();
    const std::string name = AsString(true);
    const auto add = [&alerts](std::unique_ptr<TAlertBase> AAlert) { alerts.Add(std::move(AAlert)); };

    if (IsDoor()) {
        if (shower.IsSlider()) {
            // Rollers.
            if (GetParts(P::ptDoorRoller).size() < 2) {
                add(std::make_unique<TAlertFailure>(name + " requires 2 Door Rollers"));
            }
            // Slide space: a left-hinged door slides along the panel before it, any other door
            // along the one after it.
            const bool hingedLeft = IsDoorHingedLeft();
            // At the end of the row there is no neighbour; hasSpace then stays false and the door
            // is reported.
            TGlassPanel* neighbour = hingedLeft ? Prev() : Next();
            const double needed = Width().Value() - SlideSpaceAllowance();
            bool hasSpace = false;
            if (neighbour != nullptr) {
                // In a double slider the door has to pass another door, so the neighbour must be
                // one, and its full width is compared instead of its bottom edge.
                if (shower.IsDoubleSlider()) {
                    hasSpace = neighbour->IsDoor() && neighbour->Width().Value() >= needed;
                } else {
                    // The notch that matters is on the neighbour's side facing the door: its right
                    // side when it stands before the door, its left side when it stands after.
                    const bool notched = hingedLeft ? neighbour->HasRightNotch() : neighbour->HasLeftNotch();
                    const std::optional<double> length = BottomLength(*neighbour);
                    // The length is tested for presence before it is read, so this order of
                    // conditions must stay.
                    hasSpace = neighbour->OnADoorPlane() && !neighbour->HasNib() && !notched && length &&
                               *length >= needed;
                }
            }
            if (!hasSpace) {
                // The slope is looked at only once space was found. That also guarantees a
                // neighbour, which is why it is used below without another test.
                add(std::make_unique<TAlertFailure>(name + " does not have space to slide open"));
            } else if (const TPPSliderKit* kit = shower.SliderKit()) {
                // Adjacent slope; a slider without a kit is reported by the shower.
                const double maxSlope = static_cast<double>(kit->MaxCurbSlope());
                const TEdge* curb = neighbour->BottomEdge();
                bool tooSteep = false;
                if (curb != nullptr && hingedLeft) {
                    // The sign that matters depends on the side. With a maximum of 5, a relative
                    // amount of -6 fails a left-hinged door and +6 a right-hinged one, while the
                    // opposite signs pass; a door hinged on neither side is not tested for slope.
                    tooSteep = curb->Outage().RelativeAmount() < -maxSlope;
                } else if (curb != nullptr && IsDoorHingedRight()) {
                    tooSteep = curb->Outage().RelativeAmount() > maxSlope;
                }
                if (tooSteep) {
                    add(std::make_unique<TAlertFailure>(name + " adjacent slope causes problem"));
                }
            }
        } else {
            // Hinges and their loads.
            std::vector<TPart*> hinges = GetParts(cHingeLikeTypes);
            // A single hinge is treated like none: both end in the message that hinges are
            // required, and no load is checked.
            if (hinges.size() > 1) {
                // Two hinges use the limits for two; three or more use the limits for three, so a
                // door with four is judged, and described in the message, as having three.
                const bool two = hinges.size() < 3;
                const std::string count = two ? "2" : "3";
                // Every hinge is measured against its own limits, so one door that is too wide can
                // produce an alert for each of its hinges.
                for (TPart* hinge : hinges) {
                    const THingeLimits* limits = HingeLimitsOf(*hinge);
                    // Hinges without known limits are passed over, though they still counted
                    // towards the number above.
                    if (limits == nullptr) {
                        continue;
                    }
                    const auto message = [&](const char* AWhat, const TZRValue& AValue,
                                             const char* ALimitName, const TZRValue& ALimit) {
                        return name + " is too " + AWhat + " (" + SizeText(AValue) + ") for " +
                               PartTypeText(hinge->PartType()) + " " + hinge->ItemCode() + ". Max " +
                               ALimitName + " for " + count + " Hinges is " + SizeText(ALimit);
                    };
                    const TZRValue& maxWidth = two ? limits->MaxWidth2Hinges : limits->MaxWidth3Hinges;
                    const TZRValue& width = Width();
                    // A maximum of zero means that no limit is set, and a width equal to the
                    // maximum passes.
                    if (maxWidth.Value() > 0 && width.Value() > maxWidth.Value()) {
                        // With a maximum of 800, override allowed and a tolerance of 20, a width
                        // of 815 is critical but 820 is a failure, as the upper bound is excluded.
                        // A tolerance of zero sets no upper bound, so every excess is then
                        // critical.
                        const double tolerance = static_cast<double>(limits->MaxWidthTolerance);
                        std::string text = message(rsPartWide, width, rsPartWidth, maxWidth);
                        if (limits->MaxWidthAllowOverride &&
                            (tolerance == 0 || width.Value() < maxWidth.Value() + tolerance)) {
                            add(std::make_unique<TAlertCritical>(std::move(text)));
                        } else {
                            add(std::make_unique<TAlertFailure>(std::move(text)));
                        }
                    }
                    const TZRValue& maxWeight = two ? limits->MaxWeight2Hinges : limits->MaxWeight3Hinges;
                    const TZRValue& weight = Weight();
                    // Weight has no override or tolerance: anything above the maximum is a
                    // failure.
                    if (maxWeight.Value() > 0 && weight.Value() > maxWeight.Value()) {
                        add(std::make_unique<TAlertFailure>(
                            message(rsPartHeavy, weight, rsPartWeight, maxWeight)));
                    }
                }
            } else {
                add(std::make_unique<TAlertFailure>(name + " requires hinges"));
            }
            // Handle: a drilled hole on the handle edge counts as one.
            if (!IsStockPanel() && PartTypeCount(TPartTypes{P::ptHandle}) == 0) {
                // The handle belongs on the edge opposite the hinges, so a hole elsewhere does not
                // count.
                const TEdge* handleEdge = IsDoorHingedLeft() ? RightEdge() : LeftEdge();
                bool hasHole = false;
                // Only manually added cutouts are asked for, since the test above has already
                // ruled out a handle part.
                for (const TCutout* cutout : GetCutouts(false, true, TCutoutTypes{})) {
                    hasHole = hasHole || (cutout->Edge() == handleEdge && cutout->IsHoleType());
                }
                if (!hasHole) {
                    // A missing handle is only a hint, unlike missing hinges, which are a failure.
                    add(std::make_unique<TAlertHint>(name + " requires a handle"));
                }
            }
        }
    } else if (!IsTransom()) {
        // One wall clamp or one channel is enough to count as fixed.
        const bool fixed = PartTypeCount(TPartTypes{P::ptWallClamp, P::ptChannel}) > 0;
        if (shower.IsSlider()) {
            const TPPSliderKit* kit = shower.SliderKit();
            // In a slider the kit can silence this warning; without a kit there is nothing to
            // silence it.
            if (!fixed && (kit == nullptr || !kit->SuppressFixedPanelFixtureWarning())) {
                add(std::make_unique<TAlertWarning>(name + " requires channel or clamps"));
            }
        } else {
            if (!fixed) {
                add(std::make_unique<TAlertWarning>(name + " requires channel or clamps"));
            }
            if (RequiresHeadSupport()) {
                const TSeriesHeadSupport& headSupport = shower.PartSeries().HeadSupport();
                const THeadSupportType type = headSupport.HeadSupportType();
                const TEdge* top = TopEdge();
                const TGlassPanel* prev = Prev();
                const TGlassPanel* next = Next();
                // One of these is enough: a top edge fastened to the ceiling, the head channel or
                // support bar that the series names and really has, a glass header in use, or a
                // transom over a neighbouring panel. The header type alone does not count. The
                // null tests cover a missing top edge and the ends of the row.
                const bool supported =
                    (shower.ToCeiling() && top != nullptr &&
                     top->PartTypeCount(TPartTypes{P::ptWallClamp, P::ptChannel, P::ptSilicon}) > 0) ||
                    (type == THeadSupportType::hstHeadChannel && shower.PartSeries().HasHeaderChannel()) ||
                    (type == THeadSupportType::hstSupportBar && shower.PartSeries().HasHeaderBar()) ||
                    headSupport.GlassHeaderInUse() || (prev != nullptr && prev->HasTransom()) ||
                    (next != nullptr && next->HasTransom());
                if (!supported) {
                    add(std::make_unique<TAlertWarning>("Head support required for " + name));
                }
            }
        }
    }

    if (IsStockPanel()) {
        // Called only when a stock panel is held, because the method reads it, and the shower,
        // without testing them.
        ValidateStockPanel();
    }

    // Minimum size. Without a glass catalogue there is no minimum to check against.
    const std::shared_ptr<IGlassBlockSettings> block = CurrentGlassBlockSettings();
    // A minimum of zero or less switches the check off. The same value is the limit for both width
    // and height.
    if (block != nullptr && block->GetMinWidth().Value() > 0) {
        const TZRValue& minimum = block->GetMinWidth();
        const auto tooSmall = [&](const char* AWhat, const TZRValue& AValue, const char* ALimitName) {
            return name + " is too " + AWhat + " (" + SizeText(AValue) + "). Minimum Panel " + ALimitName +
                   " is " + SizeText(minimum) + ".";
        };
        // Both alerts can arise together: with a minimum of 150, a panel of 140 by 120 is reported
        // as narrow and as short, while one of exactly 150 by 150 passes.
        if (Width().Value() < minimum.Value()) {
            add(std::make_unique<TAlertCritical>(tooSmall("Narrow", Width(), rsPartWidth)));
        }
        if (Height().Value() < minimum.Value()) {
            add(std::make_unique<TAlertCritical>(tooSmall("Short", Height(), rsPartHeight)));
        }
    }
}

void TGlassPanel::ValidateStockPanel() {
    TAlertList& alerts = FParent->Alerts();
    // This panel's earlier stock-panel alerts go first, so that checking again leaves one set.
    for (int i = alerts.Count() - 1; i >= 0; --i) {
        // The list is walked from its end because removing an entry moves the later ones down;
        // those have been visited already, so none is skipped.
        TAlertBase* alert = alerts[i];
        bool ours = false;
        if (const auto* mismatch = dynamic_cast<const TStockPanelPartMismatchAlert*>(alert)) {
            // A mismatch alert knows only its part, so the panel is reached through it; a
            // missing-part alert names the panel directly. Alerts of other panels stay in the
            // list.
            ours = mismatch->Part() != nullptr && mismatch->Part()->Panel() == this;
        } else if (const auto* missing = dynamic_cast<const TStockPanelPartMissingAlert*>(alert)) {
            ours = missing->Panel() == this;
        }
        if (ours) {
            alerts.Remove(alert);
        }
    }

    // The old alerts are gone by now, so a part without stock-panel properties ends with none.
    const auto* stock = dynamic_cast<const TPPStockPanel*>(FStockPanel->Properties());
    if (stock == nullptr) {
        return;
    }
    // The parts of those types must be there and suit the stock panel.
    const auto check = [&](TPartTypes ATypes, const TCompatibleItems& AItems, const char* AMissing,
                           const char* AMismatch) {
        // For one group of types the result is either a single missing alert or one mismatch per
        // unsuitable part: two hinges, of which one is compatible, give one mismatch and no
        // missing alert.
        const std::vector<TPart*> parts = GetParts(ATypes);
        if (parts.empty()) {
            alerts.Add(std::make_unique<TStockPanelPartMissingAlert>(this, AMissing));
        }
        for (TPart* part : parts) {
            // Parts are matched by Id, so an empty set of compatible items makes every part found
            // a mismatch.
            if (!AItems.contains(part->Id())) {
                alerts.Add(std::make_unique<TStockPanelPartMismatchAlert>(part->AlertPart(), AMismatch));
            }
        }
    };
    // A door is checked for its handle and then for exactly one group: rollers, pivots or hinges.
    // A fixed panel falls through both branches and has no hardware to match.
    if (IsDoor()) {
        check(TPartTypes{P::ptHandle}, *stock->CompatibleHandles(), "Handle", "Door Handle");
        if (stock->IsSlidingDoor()) {
            // Sliding is tested before the hinge type, so a sliding stock door is never asked for
            // hinges or pivots.
            check(TPartTypes{P::ptDoorRoller}, *stock->CompatibleRollers(), "Rollers", "Roller");
        } else if (stock->HingeType() == THingeType::htPivot) {
            // Pivots and hinges are looked up in the same compatible set; only the part types and
            // the texts differ.
            check(TPartTypes{P::ptGlassPivot, P::ptWallPivot, P::ptTopBottomPivot},
                  *stock->CompatibleHinges(), "Pivot Hinges", "Pivot Hinge");
        } else {
            check(TPartTypes{P::ptGlassHinge, P::ptWallHinge}, *stock->CompatibleHinges(), "Hinges", "Hinge");
        }
    } else if (IsTransom()) {
        // Either kind of clamp satisfies the presence test, but each clamp found must be in the
        // compatible set.
        check(TPartTypes{P::ptGlassClamp, P::ptWallClamp}, *stock->CompatibleClamps(), "Clamps",
              "Transom Clamp");
    }
}

} // namespace vardell
