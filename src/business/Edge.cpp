/*
 * Models the outline of a glass panel as a ring of edges, each with a glass length and a tight
 * length, and moves one edge while keeping its neighbours consistent. CalculateLength turns a
 * tight gap into an adjustment and hands it to TEdgeLength::AdjustBy, which runs a short-lived
 * TLengthAdjuster. That finds the neighbours through NextEdge and PrevEdge, records entries on
 * their lengths and corrects outages and corner sizes. Positions come from the same ring, walked
 * back to the first outline edge. TEdgeList holds the edges and, when it owns them, numbers and
 * frees them; quote lines, order texts and XML are built from the edges' state.
 */
#include "business/Edge.h"

#include "business/Alerts.h"
#include "business/Corner.h"
#include "business/DesignServices.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Part.h"
#include "business/Quote.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "business/Transom.h"
#include "core/Draw.h"
#include "core/Raise.h"
#include "core/UnitConversions.h"
#include "core/UserLocale.h"
#include "core/XmlValues.h"
#include "models/QuoteDefaultsIntf.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace vardell {

namespace {

const char* const rsAdjustByTight = "TEdgeLength.adjustBy: 1";
const char* const rsAdjustByLength = "TEdgeLength.adjustBy: (length) - type ";
// This and the prefixes down to rsRakeCornerWidthHeight go in front of the reason of the
// adjustment that caused a follow-up entry, so a chain of consequences can be traced back to its
// origin. The trailing blank matters, because the reason is appended directly.
const char* const rsRedistributionOf = "redistribution of: ";
const char* const rsRakeCornerHeight = "rake corner height adjustment because of: ";
const char* const rsTopEdgeOutage = "top edge outage adjustment because of: ";
const char* const rsBottomEdgeOutage = "bottom edge outage adjustment because of: ";
const char* const rsNotchEdgeOutage = "notch edge outage adjustment because of: ";
const char* const rsLeftRakeCornerWidth = "left rake corner width adjustment because of: ";
const char* const rsRightRakeCornerWidth = "right rake corner width adjustment because of: ";
const char* const rsLeftEdgeOutage = "left edge outage adjustment because of: ";
const char* const rsRightEdgeOutage = "right edge outage adjustment because of: ";
const char* const rsPrevEdgeOutage = "prev edge outage adjustment because of: ";
const char* const rsNextEdgeOutage = "next edge outage adjustment because of: ";
const char* const rsHorzNotchEdgeOutage = "horz notch edge outage adjustment because of: ";
const char* const rsBaseEdgeOutage = "base edge outage adjustment because of: ";
const char* const rsVertEdgeOutage = "vert edge outage adjustment because of: ";
const char* const rsNotchVertEdgeOutage = "notch vert edge outage adjustment because of: ";
const char* const rsRakeEdgeLength = "rake edge length adjustment because of: ";
const char* const rsRakeCornerWidthHeight = "rake corner width/height adjustment because of: ";
const char* const rsEdge = "Edge";
const char* const rsPolished = "Polished";
const char* const rsEdges = "Edges";
const char* const rsGlass = "Glass";
const char* const rsBackMiter = "Back Miter";
const char* const rsFrontMiter = "Front Miter";
const char* const rsBack = "Back";
const char* const rsFront = "Front";
const char* const cDegreeSign = "\xC2\xB0";
// Place in a finish's print label that GlassOrderDescription fills with the mitre angle; {2} takes
// the words for a back or front mitre.
const char* const cMitrePlaceholder = "{1}";
const char* const cMiterWordPlaceholder = "{2}";
// Starts with a blank because CalculateLength appends it straight to the edge type's text.
const char* const rsEdgeTightGap = " edge tight gap";
const char* const rsEdgeTightGapOverridden = " edge tight gap (overridden)";
const char* const rsEdgeListNotOwning = "A list of edge references cannot read edges";

// A missing corner counts as Normal, so callers can ask about a corner without checking for null
// first.
TCornerType TypeOf(const TCorner* ACorner) {
    return ACorner != nullptr ? ACorner->CornerType() : TCornerType::Normal;
}

TCorner* CornerAt(const TGlassPanel* APanel, TCornerLocation ALocation) {
    return APanel != nullptr ? APanel->Corners().ItemByLocation(ALocation) : nullptr;
}

// The first of the edge types the panel has.
TEdge* FirstPresent(const TGlassPanel* APanel, std::initializer_list<TEdgeType> ATypes) {
    // The order of ATypes is the order of preference. The panel itself is not checked here and
    // must not be null.
    for (const TEdgeType type : ATypes) {
        if (TEdge* edge = APanel->Edges().ItemByType(type)) {
            return edge;
        }
    }
    return nullptr;
}

// Across a top corner: its rake or radius edge when it has one, else the edge beyond it.
TEdge* AcrossTopCorner(const TGlassPanel* APanel, TCornerLocation ALocation, TEdgeType ARake,
                       TEdgeType ARadius, TEdgeType ABeyond) {
    // A corner may be marked Rake or Radius while the panel has no such edge; the edge beyond is
    // then the answer, so the ring stays closed.
    switch (TypeOf(CornerAt(APanel, ALocation))) {
    case TCornerType::Rake:
        return FirstPresent(APanel, {ARake, ABeyond});
    case TCornerType::Radius:
        return FirstPresent(APanel, {ARadius, ABeyond});
    default:
        return FirstPresent(APanel, {ABeyond});
    }
}

// The first edge of the outline: the left notch's horizontal edge when the panel has a left
// notch, else the bottom edge.
TEdge* FirstOutlineEdge(const TGlassPanel* APanel) {
    // This edge is the origin of the outline: GetRelXY gives it no offset and GetAbsXY ends its
    // walk here. The result is null when the panel has neither a usable notch edge nor a bottom
    // edge.
    if (TypeOf(CornerAt(APanel, TCornerLocation::clBottomLeft)) == TCornerType::Notch) {
        if (TEdge* edge = APanel->Edges().ItemByType(TEdgeType::etNotchLeftHorz)) {
            return edge;
        }
    }
    return APanel->Edges().ItemByType(TEdgeType::etBottom);
}

// x / l x o: the change of an outage o when the length l of its edge changes by x. A length
// of 0 gives no change.
double ProportionalChange(double AX, double AOutage, double ALength) {
    if (ALength == 0) {
        return 0;
    }
    // Keeps the slope of the edge the same: an edge of 1000 with an outage of 6 that grows by 10
    // gives 10 / 1000 * 6 = 0.06. The sign follows both the movement and the outage. An overflow
    // or a NaN from the inputs becomes no change, so it cannot spread into the stored sizes.
    const double change = AX / ALength * AOutage;
    return std::isfinite(change) ? change : 0;
}

// A difference of squares can come out slightly below zero through rounding; that gives 0 here
// instead of a NaN.
double SafeSqrt(double AValue) {
    return AValue > 0 ? std::sqrt(AValue) : 0;
}

double Diagonal(double AHeight, double AWidth) {
    return std::sqrt(AHeight * AHeight + AWidth * AWidth);
}

double Magnitude(const TPointDouble& APoint) {
    return std::sqrt(APoint.X * APoint.X + APoint.Y * APoint.Y);
}

// The transom whose panel is APanel (a transom panel), and the transom above a door.
// Every occurrence of AFind in AText replaced by AReplacement, left to right.
std::string ReplaceAll(std::string AText, const std::string& AFind, const std::string& AReplacement) {
    // The search resumes after the inserted text, so a replacement that contains AFind is not
    // expanded again. AFind must not be empty, since an empty string matches at every position.
    size_t position = 0;
    while ((position = AText.find(AFind, position)) != std::string::npos) {
        AText.replace(position, AFind.size(), AReplacement);
        position += AReplacement.size();
    }
    return AText;
}

int CompareValues(double AValue1, double AValue2) {
    // Gives the three-way result -1, 0 or 1. A NaN on either side compares as equal, because both
    // tests are false.
    if (AValue1 < AValue2) {
        return -1;
    }
    return AValue1 > AValue2 ? 1 : 0;
}

double AbsX(const TkwBusinessObject* AItem) {
    return AItem->AbsXY().FX.GetValue();
}

double AbsY(const TkwBusinessObject* AItem) {
    return AItem->AbsXY().FY.GetValue();
}

// One run of TEdgeLength.AdjustBy: the moved length, its edge and panel, and the adjustment.
class TLengthAdjuster {
public:
    // Needs a length whose edge and panel exist, which AdjustBy checks beforehand. Reason, amount
    // and value are copied out of the adjustment here because TakeA later gives the adjustment
    // away while the steps after it still need them.
    TLengthAdjuster(TEdgeLength& ASelf, std::unique_ptr<TEdgeAdjustment> AAdjustment, bool ARedistributable)
        : FSelf(ASelf)
        , FEdge(*ASelf.Parent())
        , FPanel(FEdge.Parent())
        , FTight(ASelf.IsTight())
        , FRedistributable(ARedistributable)
        , FA(std::move(AAdjustment))
        , FReason(FA->ReasonCode())
        , FAmount(FA->Amount())
        , FValue(FAmount.Value()) {}

    // Picks the steps by edge type. A tight length can be adjusted on the left, right and notch
    // vertical edges; another type raises a developer error. A glass length also allows top,
    // bottom, notch horizontal and rake edges, while radius edges end in the default case and
    // raise.
    void Run() {
        const TEdgeType type = FEdge.EdgeType();
        if (FTight) {
            switch (type) {
            case TEdgeType::etLeft:
                AdjustLeftSide();
                return;
            case TEdgeType::etRight:
                AdjustRightSide();
                return;
            case TEdgeType::etNotchLeftVert:
            case TEdgeType::etNotchRightVert:
                AdjustNotchVertical();
                return;
            default:
                RaiseDeveloperError(rsAdjustByTight);
            }
        }
        switch (type) {
        case TEdgeType::etLeft:
            AdjustLeftSide();
            return;
        case TEdgeType::etBottom:
            AdjustBottom();
            return;
        case TEdgeType::etRight:
            AdjustRightSide();
            return;
        case TEdgeType::etTop:
            AdjustTop();
            return;
        case TEdgeType::etNotchLeftHorz:
        case TEdgeType::etNotchRightHorz:
            AdjustNotchHorizontal();
            return;
        case TEdgeType::etNotchLeftVert:
        case TEdgeType::etNotchRightVert:
            AdjustNotchVertical();
            return;
        case TEdgeType::etRakeLeft:
        case TEdgeType::etRakeRight:
            AdjustRakeEdge();
            return;
        default:
            RaiseDeveloperError(rsAdjustByLength + std::to_string(static_cast<int>(type)));
        }
    }

private:
    // ---- the values a run works on: tight or glass ----
    TEdgeLength& Len(TEdge& AEdge) const { return FTight ? AEdge.TightLength() : AEdge.Length(); }
    // These accessors let the same steps serve a tight run and a glass run. A step that calls
    // Length() or Outage() directly works on the glass values whatever FTight says.
    TOutage& Out(TEdge& AEdge) const { return FTight ? AEdge.TightOutage() : AEdge.Outage(); }
    TZRValue& CornerWidth(TCorner& ACorner) const { return FTight ? ACorner.TightWidth() : ACorner.Width(); }
    TZRValue& CornerHeight(TCorner& ACorner) const {
        return FTight ? ACorner.TightHeight() : ACorner.Height();
    }
    TCorner* Corner(TCornerLocation ALocation) const { return CornerAt(FPanel, ALocation); }
    bool IsRake(const TCorner* ACorner) const { return TypeOf(ACorner) == TCornerType::Rake; }

    // A new entry of the number AValue (current system) whose reason is APrefix followed by the
    // adjustment's reason.
    std::unique_ptr<TEdgeAdjustment> Item(double AValue, const char* APrefix) const {
        // SetValue takes a plain number, unlike Copy, which assigns the whole amount; derived
        // corrections exist only as a double.
        auto item = std::make_unique<TEdgeAdjustment>();
        item->OwnAmount().SetValue(AValue);
        item->SetReasonCode(APrefix + FReason);
        return item;
    }
    // A new entry with the adjustment's reason and amount (both systems).
    std::unique_ptr<TEdgeAdjustment> Copy() const {
        // Copy reads FAmount and FReason rather than FA, which is already null when TakeA comes
        // here for a second neighbour.
        auto copy = std::make_unique<TEdgeAdjustment>();
        copy->OwnAmount().Assign(FAmount);
        copy->SetReasonCode(FReason);
        return copy;
    }
    // The adjustment itself the first time, a copy after that.
    std::unique_ptr<TEdgeAdjustment> TakeA() { return FA ? std::move(FA) : Copy(); }
    // The list takes the entry over; the returned pointer is a borrowed view of it, used by
    // callers to add the same amount to an overall size.
    static TEdgeAdjustment* AddTo(TEdgeLength& ALength, std::unique_ptr<TEdgeAdjustment> AItem) {
        return ALength.Adjustments().Add(std::move(AItem));
    }
    TEdgeAdjustment* AddToSelf(double AValue, const char* APrefix) {
        return AddTo(FSelf, Item(AValue, APrefix));
    }

    // The outage's amount grows or shrinks with its edge's length.
    static void Scale(TZRValue& AAmount, double ARelative, double AChange) {
        // AChange was worked out from the signed relative amount, so it is negated for a negative
        // one. With a relative outage of -6 on a length of 1000 and a movement of 10, AChange is
        // -0.06 and the amount gets +0.06: the outage grows with its edge in either direction.
        AAmount.Add(ARelative < 0 ? -AChange : AChange);
    }
    static void ScaleOutage(TOutage& AOutage, double AChange) {
        Scale(AOutage.Amount(), AOutage.RelativeAmount(), AChange);
    }
    static void ScaleLowOrOutage(TOutage& AOutage, double AChange) {
        // With an elbow the edge has two slopes. A movement at its low end touches the part below
        // the elbow, so the low outage alone is scaled and the high one stays.
        if (AOutage.IsElbow()) {
            Scale(AOutage.Elbow().LowOutage(), AOutage.Elbow().GetRelativeLowOutage(), AChange);
        } else {
            ScaleOutage(AOutage, AChange);
        }
    }
    static void ScaleHighOrOutage(TOutage& AOutage, double AChange) {
        if (AOutage.IsElbow()) {
            Scale(AOutage.Elbow().HighOutage(), AOutage.Elbow().GetRelativeHighOutage(), AChange);
        } else {
            ScaleOutage(AOutage, AChange);
        }
    }
    // The slope change at the low (bottom) end of a side edge: the elbow's low outage over its
    // height, or the whole outage over the edge's length.
    double LowEndChange(TEdge& AEdge, double AX) {
        // With an elbow at height 800, a low outage of 4 and a movement of 8, the change is 8 /
        // 800 * 4 = 0.04. Without an elbow, an outage of 10 over a length of 2000 gives the same
        // 0.04.
        TOutage& outage = Out(AEdge);
        if (outage.IsElbow()) {
            return ProportionalChange(AX, outage.Elbow().GetRelativeLowOutage(),
                                      outage.Elbow().Height().Value());
        }
        return ProportionalChange(AX, outage.RelativeAmount(), Len(AEdge).Value());
    }
    // The same at the high (top) end: the elbow's high outage over the part above the elbow.
    double HighEndChange(TEdge& AEdge, double AX) {
        // For a length of 2000 with the elbow at 800, the upper part is 1200; a high outage of 12
        // and a movement of -6 give -6 / 1200 * 12 = -0.06. An elbow at the very top leaves a
        // divisor of 0 and so no change.
        TOutage& outage = Out(AEdge);
        if (outage.IsElbow()) {
            return ProportionalChange(AX, outage.Elbow().GetRelativeHighOutage(),
                                      Len(AEdge).Value() - outage.Elbow().Height().Value());
        }
        return ProportionalChange(AX, outage.RelativeAmount(), Len(AEdge).Value());
    }

    // Notes the movement on the adjusted length's own redistribution list, as a separate entry
    // from the ones put on the neighbours.
    void Redistribute(bool AWithMitre) {
        auto entry = std::make_unique<TEdgeAdjustment>();
        entry->SetReasonCode(rsRedistributionOf + FReason);
        entry->OwnAmount().Assign(FAmount);
        if (AWithMitre && FTight && FEdge.IsMitred() && FPanel != nullptr) {
            const double mitre = FEdge.Mitre() * std::numbers::pi / 180.0;
            // On a mitred tight edge the amount is reduced by half the glass thickness times the
            // tangent of the mitre. With a thickness of 10, a mitre of 45 degrees and an amount of
            // -3, the correction is 5 and the entry becomes -8. A negative mitre gives a negative
            // tangent and so raises the amount. Mitre() is in degrees and std::tan wants radians,
            // hence the conversion.
            const double correction = FPanel->Thickness() / 2.0 * std::tan(mitre);
            if (std::isfinite(correction)) {
                entry->OwnAmount().Subtract(correction);
            }
        }
        FSelf.Redistributions().Add(std::move(entry));
    }

    // A raked top corner moves instead of the top edge: its width by the amount, its height in
    // proportion, and the rake edge becomes the corner's diagonal.
    void MoveRakeCornerSideways(TCorner& ACorner, TEdge* ARakeEdge, bool ALeft) {
        TZRValue& width = CornerWidth(ACorner);
        TZRValue& height = CornerHeight(ACorner);
        // Has to come before the width changes, since the old width is the divisor. The sign of d
        // is mirrored for the right side, and the calls below mirror it back, so both sides end
        // alike: a corner 200 wide and 100 high moved by 10 becomes 210 by 105, and the side edge
        // gets an entry of -5 for the height the corner took from it.
        const double d = ProportionalChange(FValue, ALeft ? height.Value() : -height.Value(), width.Value());
        width.Add(FAmount);
        if (d != 0) {
            AddToSelf(ALeft ? -d : d, rsRakeCornerHeight);
            height.Add(ALeft ? d : -d);
        }
        if (ARakeEdge != nullptr) {
            ARakeEdge->Length().Assign(Diagonal(ACorner.Height().Value(), ACorner.Width().Value()));
        }
    }

    // ---- left and right edges (tight or glass) ----
    void AdjustSide(bool ALeft) {
        // Moving a side edge changes the edges it meets, not mainly itself: the amount goes to the
        // top (or to the raked corner) and to the edge below. The side's own length gets just the
        // small corrections that come from sloping neighbours. Left and right share the code, with
        // sign mirroring the corrections.
        TCorner* corner = Corner(ALeft ? TCornerLocation::clTopLeft : TCornerLocation::clTopRight);
        TEdge* top = FPanel->Edges().ItemByType(TEdgeType::etTop);
        TEdge* near = ALeft ? FEdge.NextEdge() : FEdge.PrevEdge();
        TZRValue& overall = ALeft ? FPanel->LeftOverall() : FPanel->RightOverall();
        const double sign = ALeft ? -1 : 1;

        if (IsRake(corner)) {
            // The rake edge lies just before the left edge, or just before the top on the right
            // side. PrevEdge falls back to another edge when the rake edge is absent, so the
            // result is kept only if it really is a rake.
            TEdge* rakeEdge = ALeft ? FPanel->Edges().ItemByType(TEdgeType::etLeft) : top;
            rakeEdge = rakeEdge != nullptr ? rakeEdge->PrevEdge() : nullptr;
            if (rakeEdge != nullptr && !rakeEdge->IsRake()) {
                rakeEdge = nullptr;
            }
            MoveRakeCornerSideways(*corner, rakeEdge, ALeft);
        } else if (top != nullptr) {
            // The change is taken from the top's length before the entry is added to it. For a
            // left edge moved by -3, a top of 900 with a relative outage of 6 gives d = -3 / 900 *
            // 6 = -0.02: the left edge gets an entry of +0.02 and the top's outage loses 0.02.
            const double d = ProportionalChange(FValue, Out(*top).RelativeAmount(), Len(*top).Value());
            AddTo(Len(*top), TakeA());
            if (d != 0) {
                const TEdgeAdjustment* item = AddToSelf(sign * d, rsTopEdgeOutage);
                if (FTight) {
                    // A tight run keeps the panel's overall height on this side in step with the
                    // entry just added to the side's length; a glass run leaves the overall sizes
                    // alone.
                    overall.Add(item->Amount());
                }
                ScaleOutage(Out(*top), d);
            }
        }

        if (near != nullptr) {
            const bool nearIsBottom = near->EdgeType() == TEdgeType::etBottom;
            // Near is the bottom, or the notch's horizontal edge when there is a notch on this
            // side. Its correction has the opposite sign to the top's, as it acts on the other end
            // of the side. The side's overall size follows it only when near is the bottom.
            const double d = ProportionalChange(FValue, Out(*near).RelativeAmount(), Len(*near).Value());
            if (d != 0) {
                const TEdgeAdjustment* item =
                    AddToSelf(-sign * d, nearIsBottom ? rsBottomEdgeOutage : rsNotchEdgeOutage);
                if (nearIsBottom && FTight) {
                    overall.Add(item->Amount());
                }
                ScaleOutage(Out(*near), d);
            }
            const TEdgeAdjustment* added = AddTo(Len(*near), TakeA());
            // The overall width takes the full amount in a tight run, whether near is the bottom
            // or a notch edge.
            if (FTight) {
                FPanel->BottomOverall().Add(added->Amount());
            }
        }

        if (FRedistributable && FPanel->IsDoor()) {
            Redistribute(true);
        }
    }

    void AdjustLeftSide() { AdjustSide(true); }
    void AdjustRightSide() { AdjustSide(false); }

    // ---- the top edge (glass) ----
    void AdjustTopEnd(bool ALeft) {
        TCorner* corner = Corner(ALeft ? TCornerLocation::clTopLeft : TCornerLocation::clTopRight);
        if (IsRake(corner)) {
            TZRValue& width = corner->Width();
            TZRValue& height = corner->Height();
            // The counterpart of a sideways move: here the height takes the amount and the width
            // follows in proportion. A corner 200 wide and 100 high raised by 10 gives d = 10 /
            // 100 * 200 = 20, so the corner becomes 220 by 110 and the top gets an entry of -20.
            // The divisor is the height before it is changed.
            const double d = ProportionalChange(FValue, width.Value(), height.Value());
            height.Add(FAmount);
            if (d != 0) {
                AddToSelf(-d, ALeft ? rsLeftRakeCornerWidth : rsRightRakeCornerWidth);
                width.Add(d);
            }
            TEdge* rakeEdge = ALeft ? FEdge.NextEdge() : FEdge.PrevEdge();
            // NextEdge or PrevEdge gives the side edge instead when there is no rake edge, and
            // that length must not be overwritten with a diagonal.
            if (rakeEdge != nullptr && rakeEdge->IsRake()) {
                rakeEdge->Length().Assign(Diagonal(corner->Height().Value(), corner->Width().Value()));
            }
            return;
        }
        TEdge* side = FPanel->Edges().ItemByType(ALeft ? TEdgeType::etLeft : TEdgeType::etRight);
        if (side == nullptr) {
            return;
        }
        // Taken before the side's length gets its entry, so the slope is that of the old shape.
        // The correction to the top is mirrored: -d for the left end and +d for the right.
        const double d = HighEndChange(*side, FValue);
        AddTo(side->Length(), TakeA());
        if (d != 0) {
            AddToSelf(ALeft ? -d : d, ALeft ? rsLeftEdgeOutage : rsRightEdgeOutage);
            ScaleHighOrOutage(side->Outage(), d);
        }
    }

    void AdjustTop() {
        // The two ends are handled independently, so a panel may have a rake on one side and a
        // straight edge on the other. The first end that needs the adjustment takes the original;
        // the other gets a copy.
        AdjustTopEnd(true);
        AdjustTopEnd(false);
        if (FPanel->IsDoor() || FPanel->IsTransom()) {
            Redistribute(false);
        }
    }

    // ---- the bottom edge (glass) ----
    void AdjustBottom() {
        TEdge* prev = FEdge.PrevEdge();
        TEdge* next = FEdge.NextEdge();
        // Read here, ahead of the changes below, because it divides by prev's length or elbow
        // height, and both are about to move.
        const double d1 = prev != nullptr ? LowEndChange(*prev, FValue) : 0;
        if (prev != nullptr) {
            AddTo(prev->Length(), TakeA());
        }
        // Both elbows sit higher above the moved bottom.
        if (prev != nullptr && prev->Outage().IsElbow()) {
            prev->Outage().Elbow().Height().Add(FValue);
        }
        // The test against prev keeps one elbow from being raised twice when both sides lead to
        // the same edge.
        if (next != nullptr && next != prev && next->Outage().IsElbow()) {
            next->Outage().Elbow().Height().Add(FValue);
        }
        if (prev != nullptr && d1 != 0) {
            // The two ends correct the bottom's length with opposite signs, +d1 for the edge
            // before it and -d2 for the edge after it, because the relative outages of both sides
            // count in the same direction.
            AddToSelf(d1, rsPrevEdgeOutage);
            ScaleLowOrOutage(prev->Outage(), d1);
        }
        if (next != nullptr) {
            const double d2 = LowEndChange(*next, FValue);
            AddTo(next->Length(), TakeA());
            if (d2 != 0) {
                AddToSelf(-d2, rsNextEdgeOutage);
                ScaleLowOrOutage(next->Outage(), d2);
            }
        }
        if (FPanel->IsDoor() || FPanel->IsTransom()) {
            Redistribute(false);
        }
    }

    // ---- a notch's vertical edge (tight or glass) ----
    void AdjustNotchVertical() {
        const bool left = FEdge.EdgeType() == TEdgeType::etNotchLeftVert;
        // Moving the notch's upright trades length between its two neighbours: the base gets the
        // amount and the horizontal edge gets its negative, so their sum stays the same. PrevEdge
        // and NextEdge swap roles between left and right notches, and k mirrors the signs of the
        // outages to match.
        TEdge* horizontal = left ? FEdge.PrevEdge() : FEdge.NextEdge();
        TEdge* base = left ? FEdge.NextEdge() : FEdge.PrevEdge();
        const double k = left ? 1 : -1;
        if (horizontal != nullptr) {
            const double a = k * Out(*horizontal).RelativeAmount();
            // The horizontal edge shortens, so its outage shrinks as well. On a left notch with a
            // horizontal edge of 200, a relative outage of 4 and a movement of 10, x is 10 / 200 *
            // 4 = 0.2: the upright gets -0.2 and the outage loses 0.2. For a negative outage x is
            // negative too, and adding it also reduces the amount.
            const double x = ProportionalChange(FValue, a, Len(*horizontal).Value());
            if (x != 0) {
                AddToSelf(-x, rsHorzNotchEdgeOutage);
                Out(*horizontal).Amount().Add(a > 0 ? -x : x);
            }
        }
        if (base != nullptr) {
            const double b = k * Out(*base).RelativeAmount();
            // The base lengthens, so its outage grows. With a length of 700 and a relative outage
            // of 7, the same movement gives y = 0.1, which goes to both the upright and the base's
            // outage. The side's overall size follows in a tight run.
            const double y = ProportionalChange(FValue, b, Len(*base).Value());
            if (y != 0) {
                const TEdgeAdjustment* item = AddToSelf(y, rsBaseEdgeOutage);
                if (FTight) {
                    (left ? FPanel->LeftOverall() : FPanel->RightOverall()).Add(item->Amount());
                }
                Out(*base).Amount().Add(b >= 0 ? y : -y);
            }
            AddTo(Len(*base), TakeA());
        }
        if (horizontal != nullptr) {
            // Comes last, after x has been worked out from the horizontal edge's old length.
            AddTo(Len(*horizontal), Item(-FValue, ""));
        }
    }

    // ---- a notch's horizontal edge (glass) ----
    void AdjustNotchHorizontal() {
        const bool left = FEdge.EdgeType() == TEdgeType::etNotchLeftHorz;
        TEdge* side = left ? FEdge.PrevEdge() : FEdge.NextEdge();
        TEdge* vertical = left ? FEdge.NextEdge() : FEdge.PrevEdge();
        double y = 0;
        if (vertical != nullptr) {
            // Worked out early and used at the end, because the upright's length gets its entry in
            // between and y must rest on the old length.
            y = ProportionalChange(FValue, vertical->Outage().RelativeAmount(), vertical->Length().Value());
        }
        if (side != nullptr) {
            const double x =
                ProportionalChange(FValue, side->Outage().RelativeAmount(), side->Length().Value());
            if (x != 0) {
                AddToSelf(left ? x : -x, rsVertEdgeOutage);
                ScaleLowOrOutage(side->Outage(), x);
            }
            // The side takes the amount and the notch's upright its negative: moving the
            // horizontal edge trades height between the two.
            AddTo(side->Length(), TakeA());
        }
        if (vertical != nullptr) {
            AddTo(vertical->Length(), Item(-FValue, ""));
        }
        if (side != nullptr && side->Outage().IsElbow()) {
            side->Outage().Elbow().Height().Add(-FValue);
        }
        if (vertical != nullptr && y != 0) {
            AddToSelf(left ? -y : y, rsNotchVertEdgeOutage);
            // The upright becomes shorter for a positive amount, so the signs are those of Scale
            // turned round and its outage shrinks in proportion.
            vertical->Outage().Amount().Add(vertical->Outage().RelativeAmount() < 0 ? y : -y);
        }
    }

    // ---- a rake edge (glass) ----
    void AdjustRakeEdge() {
        const bool left = FEdge.EdgeType() == TEdgeType::etRakeLeft;
        TCorner* corner = Corner(left ? TCornerLocation::clTopLeft : TCornerLocation::clTopRight);
        TEdge* top = left ? FEdge.PrevEdge() : FEdge.NextEdge();
        TEdge* side = left ? FEdge.NextEdge() : FEdge.PrevEdge();
        if (corner == nullptr) {
            return;
        }
        TZRValue& width = corner->Width();
        TZRValue& height = corner->Height();
        // This copy of the corner is made once, before either neighbour is handled. The pass for
        // the top changes width and height through the references, and the pass for the side must
        // still see the old rake direction. Turning the vector by 90 degrees makes it
        // perpendicular to the rake, the direction in which the edge moves.
        TPointDouble v1 = TPointDouble::Create(width.Value(), height.Value());
        v1.RotateXY(90);
        if (top != nullptr) {
            TPointDouble v2 = TPointDouble::Create(top->Length().Value(), top->Outage().RelativeAmount());
            if (!left) {
                // The right side is treated as a mirror image of the left by flipping the outage's
                // sign, so that AdjustRakeNeighbour needs no notion of sides.
                v2.Y = -v2.Y;
            }
            AdjustRakeNeighbour(v1, v2, height, width, *top);
        }
        if (side != nullptr) {
            TPointDouble v2 = TPointDouble::Create(side->Outage().RelativeAmount(), -side->Length().Value());
            if (!left) {
                v2.X = -v2.X;
            }
            // Both vectors are turned by the same 270 degrees, which keeps the angle between them
            // and lays the side edge along the axis used for the top. The corner sizes are passed
            // in swapped order: along the top the width changes, along the side the height does.
            TPointDouble v1Turned = v1;
            v1Turned.RotateXY(270);
            v2.RotateXY(270);
            AdjustRakeNeighbour(v1Turned, v2, width, height, *side);
        }
        // No list keeps the adjustment itself.
        FA.reset();
    }

    void AdjustRakeNeighbour(const TPointDouble& AV1, const TPointDouble& AV2, TZRValue& AFirst,
                             TZRValue& ASecond, TEdge& ANeighbour) {
        const double divisor = Magnitude(AV1) * Magnitude(AV2);
        // Either vector may have no length, for instance a corner without size, and then there is
        // no angle to work with.
        if (divisor == 0) {
            return;
        }
        // Rounding can push the quotient just past 1 or -1, where acos gives a NaN, so it is
        // clamped. A cosine of exactly 0 means the neighbour runs parallel to the rake; the
        // tangent has no usable value there and the two lines never meet.
        const double cosine = std::clamp((AV1.X * AV2.X + AV1.Y * AV2.Y) / divisor, -1.0, 1.0);
        if (cosine == 0) {
            return;
        }
        const double theta = std::acos(cosine);
        // The rake moves by FValue at right angles to itself, but its end slides along the
        // neighbour. In that right triangle t is the part along the rake and m the way along the
        // neighbour. With a corner of 100 by 100, a level top and a movement of 10, t has the size
        // 10 and m is 14.14.
        const double t = std::tan(theta) * FValue;
        // The distance the corner point moves, and its parts along and across the neighbour.
        const double m = std::sqrt(FValue * FValue + t * t);
        double k = m;
        double o = 0;
        if (AV2.Y != 0) {
            // A neighbour with an outage is not level, so m is split by its direction. For a
            // vector of (800, 6) and an m of 14.14, k is about 14.14 and o about 0.11. Without an
            // outage all of m lies along the edge and o stays 0.
            k = m / Magnitude(AV2) * AV2.X;
            o = SafeSqrt(m * m - k * k);
        }
        // Checked before the first change, so a result that is not finite leaves this neighbour,
        // its corner sizes and the rake's length untouched.
        if (!std::isfinite(t) || !std::isfinite(k) || !std::isfinite(o)) {
            return;
        }
        AddToSelf(-t, rsRakeEdgeLength);
        if (AV2.Y != 0) {
            ANeighbour.Outage().Amount().Add(FValue > 0 ? o : -o);
            if ((AV2.Y < 0 && FValue < 0) || (AV2.Y > 0 && FValue > 0)) {
                AFirst.Add(-o);
            } else {
                AFirst.Add(o);
            }
        }
        // A rake moved outwards makes the corner smaller and the neighbour longer. In the example
        // above k becomes -14.14: the corner size loses 14.14 and the neighbour's length gets an
        // entry of +14.14. A negative movement does the reverse.
        if (FValue > 0) {
            k = -k;
        }
        ASecond.Add(k);
        AddTo(ANeighbour.Length(), Item(-k, rsRakeCornerWidthHeight));
    }

    TEdgeLength& FSelf;
    TEdge& FEdge;
    TGlassPanel* FPanel;
    bool FTight;
    bool FRedistributable;
    // Null as soon as TakeA has handed the adjustment to a list, so the steps read the copies
    // below instead. Those copies are initialised from FA and must stay declared after it, since
    // members are set up in the order of declaration.
    std::unique_ptr<TEdgeAdjustment> FA;
    std::string FReason;
    TZRValue FAmount;
    double FValue;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Edge types

bool EdgeTypeIsVertical(TEdgeType AType) noexcept {
    switch (AType) {
    case TEdgeType::etLeft:
    case TEdgeType::etRight:
    case TEdgeType::etNotchLeftVert:
    case TEdgeType::etNotchRightVert:
        return true;
    default:
        return false;
    }
}

double EdgeTypeRotation(TEdgeType AType) noexcept {
    // The direction in degrees in which the outline runs along each edge: down the left side,
    // rightwards along the bottom, up the right side and back along the top. The bottom and the
    // notch horizontals fall to the default of 0. GetRelXY steps along an edge with this angle.
    switch (AType) {
    case TEdgeType::etLeft:
    case TEdgeType::etNotchLeftVert:
        return 270;
    case TEdgeType::etRight:
    case TEdgeType::etNotchRightVert:
    case TEdgeType::etRakeRight:
    case TEdgeType::etRadiusRight:
        return 90;
    case TEdgeType::etTop:
    case TEdgeType::etRakeLeft:
    case TEdgeType::etRadiusLeft:
        return 180;
    default:
        return 0;
    }
}

bool EdgeTypeIsNotch(TEdgeType AType) noexcept {
    // Tests a range of ordinals, so it depends on the order in which TEdgeType is declared. The
    // same ordinals are written to XML, which is a second reason not to insert or move values in
    // that enumeration.
    const int ordinal = static_cast<int>(AType);
    return ordinal >= 4 && ordinal <= 7;
}

bool EdgeTypeIsRake(TEdgeType AType) noexcept {
    return AType == TEdgeType::etRakeLeft || AType == TEdgeType::etRakeRight;
}

bool EdgeTypeIsRadius(TEdgeType AType) noexcept {
    return AType == TEdgeType::etRadiusLeft || AType == TEdgeType::etRadiusRight;
}

// ---------------------------------------------------------------------------------------------
// TEdgeLength

TEdgeLength::TEdgeLength(TEdge* AParent)
    : TZRValue(TUnitType::utLinear)
    , FParent(AParent)
    , FAdjustments(this, true)
    , FRedistributions(this, false) {}

TEdgeLength::~TEdgeLength() = default;

bool TEdgeLength::IsTight() const noexcept {
    // Decided by address: a length is tight when it is the very object its edge returns as
    // TightLength(). A copy of a tight length therefore does not count as one.
    return FParent != nullptr && &FParent->TightLength() == this;
}

// Takes the adjustment over in all cases; without an edge or a panel it is simply dropped. The
// amount describes a movement of the edge, so for a left edge it lands on the top and bottom
// lengths and not in full on this one.
void TEdgeLength::AdjustBy(std::unique_ptr<TEdgeAdjustment> AAdjustment, bool ARedistributable) {
    if (!AAdjustment || FParent == nullptr || FParent->Parent() == nullptr) {
        return;
    }
    TLengthAdjuster(*this, std::move(AAdjustment), ARedistributable).Run();
}

void TEdgeLength::FromXml(TXmlNode ANode) {
    TZRValue::FromXml(ANode);
    // A length stored without its element (a zero length) comes back without its itemisation.
    FAdjustments.FromXml(ANode.IsNil() ? TXmlNode() : ANode.ChildNamed("Adjustments"));
    FRedistributions.FromXml(ANode.IsNil() ? TXmlNode() : ANode.ChildNamed("Redistributions"));
}

void TEdgeLength::ToXml(TXmlNode ANode) const {
    TZRValue::ToXml(ANode);
    // Both systems must be zero for the element to be gone. After that ANode must not be used, so
    // the lists cannot be written.
    if (ValueImperial() == 0 && ValueMetric() == 0) {
        return; // the element is gone, and the lists with it
    }
    FAdjustments.ToXml(ANode.AddChild("Adjustments"));
    FRedistributions.ToXml(ANode.AddChild("Redistributions"));
}

// ---------------------------------------------------------------------------------------------
// TEdge

TEdge::TEdge(TGlassPanel* AParent, TEdgeType AType)
    : FParent(AParent)
    , FEdgeType(AType) {
    FFinishType = std::make_unique<TGlassEdgeFinishType>();
}

TEdge::~TEdge() = default;

void TEdge::SetFinishType(std::unique_ptr<TGlassEdgeFinishType> AValue) {
    // Null is accepted. The order text, the quote and ToXml each deal with an edge that has no
    // finish.
    FFinishType = std::move(AValue);
}

double TEdge::Mitre() const {
    // Unless overridden, a side edge takes its angle from the junction it shares with the next
    // panel. This panel lies to the right of its left junction, hence RightPanelMitre there and
    // LeftPanelMitre at the other side. FMitre serves for an override, for edges of another type
    // and for a side without a junction.
    if (!FOverrideMitre && FParent != nullptr) {
        if (FEdgeType == TEdgeType::etLeft) {
            if (const TJunction* junction = FParent->LeftJunction()) {
                return junction->RightPanelMitre();
            }
        } else if (FEdgeType == TEdgeType::etRight) {
            if (const TJunction* junction = FParent->RightJunction()) {
                return junction->LeftPanelMitre();
            }
        }
    }
    return FMitre;
}

// Gives the corner that a notch, rake or radius edge belongs to. Both edges of a notch share one
// corner; the four plain edges have none.
TCorner* TEdge::Corner() const {
    switch (FEdgeType) {
    case TEdgeType::etNotchLeftHorz:
    case TEdgeType::etNotchLeftVert:
        return CornerAt(FParent, TCornerLocation::clBottomLeft);
    case TEdgeType::etNotchRightHorz:
    case TEdgeType::etNotchRightVert:
        return CornerAt(FParent, TCornerLocation::clBottomRight);
    case TEdgeType::etRakeLeft:
    case TEdgeType::etRadiusLeft:
        return CornerAt(FParent, TCornerLocation::clTopLeft);
    case TEdgeType::etRakeRight:
    case TEdgeType::etRadiusRight:
        return CornerAt(FParent, TCornerLocation::clTopRight);
    default:
        return nullptr;
    }
}

TEdge* TEdge::NextEdge() const {
    const TGlassPanel* panel = FParent;
    if (panel == nullptr) {
        return nullptr;
    }
    using E = TEdgeType;
    // Goes round the outline in the order left, left notch, bottom, right notch, right, right rake
    // or radius, top, left rake or radius, and back to left. Each case lists the next candidates
    // in that order, so an edge the panel lacks is passed over: after left comes the notch's
    // horizontal edge, its upright if that is absent, and then the bottom. PrevEdge is the exact
    // reverse, and the two have to be changed together.
    switch (FEdgeType) {
    case E::etLeft:
        if (TypeOf(CornerAt(panel, TCornerLocation::clBottomLeft)) == TCornerType::Notch) {
            return FirstPresent(panel, {E::etNotchLeftHorz, E::etNotchLeftVert, E::etBottom});
        }
        return FirstPresent(panel, {E::etBottom});
    case E::etNotchLeftHorz:
        return FirstPresent(panel, {E::etNotchLeftVert, E::etBottom});
    case E::etNotchLeftVert:
        return FirstPresent(panel, {E::etBottom});
    case E::etBottom:
        if (TypeOf(CornerAt(panel, TCornerLocation::clBottomRight)) == TCornerType::Notch) {
            return FirstPresent(panel, {E::etNotchRightVert, E::etNotchRightHorz, E::etRight});
        }
        return FirstPresent(panel, {E::etRight});
    case E::etNotchRightVert:
        return FirstPresent(panel, {E::etNotchRightHorz, E::etRight});
    case E::etNotchRightHorz:
        return FirstPresent(panel, {E::etRight});
    case E::etRight:
        return AcrossTopCorner(panel, TCornerLocation::clTopRight, E::etRakeRight, E::etRadiusRight,
                               E::etTop);
    case E::etRakeRight:
    case E::etRadiusRight:
        return FirstPresent(panel, {E::etTop});
    case E::etTop:
        return AcrossTopCorner(panel, TCornerLocation::clTopLeft, E::etRakeLeft, E::etRadiusLeft, E::etLeft);
    case E::etRakeLeft:
    case E::etRadiusLeft:
        return FirstPresent(panel, {E::etLeft});
    }
    return nullptr;
}

TEdge* TEdge::PrevEdge() const {
    const TGlassPanel* panel = FParent;
    if (panel == nullptr) {
        return nullptr;
    }
    using E = TEdgeType;
    // The same ring walked backwards. Positions depend on it, because GetAbsXY goes back edge by
    // edge, and so do the adjustment steps, which take their neighbours from here and from
    // NextEdge.
    switch (FEdgeType) {
    case E::etLeft:
        return AcrossTopCorner(panel, TCornerLocation::clTopLeft, E::etRakeLeft, E::etRadiusLeft, E::etTop);
    case E::etNotchLeftHorz:
        return FirstPresent(panel, {E::etLeft});
    case E::etNotchLeftVert:
        return FirstPresent(panel, {E::etNotchLeftHorz, E::etLeft});
    case E::etBottom:
        if (TypeOf(CornerAt(panel, TCornerLocation::clBottomLeft)) == TCornerType::Notch) {
            return FirstPresent(panel, {E::etNotchLeftVert, E::etNotchLeftHorz, E::etLeft});
        }
        return FirstPresent(panel, {E::etLeft});
    case E::etNotchRightVert:
        return FirstPresent(panel, {E::etBottom});
    case E::etNotchRightHorz:
        return FirstPresent(panel, {E::etNotchRightVert, E::etBottom});
    case E::etRight:
        if (TypeOf(CornerAt(panel, TCornerLocation::clBottomRight)) == TCornerType::Notch) {
            return FirstPresent(panel, {E::etNotchRightHorz, E::etNotchRightVert, E::etBottom});
        }
        return FirstPresent(panel, {E::etBottom});
    case E::etRakeRight:
    case E::etRadiusRight:
        return FirstPresent(panel, {E::etRight});
    case E::etTop:
        return AcrossTopCorner(panel, TCornerLocation::clTopRight, E::etRakeRight, E::etRadiusRight,
                               E::etRight);
    case E::etRakeLeft:
    case E::etRadiusLeft:
        return FirstPresent(panel, {E::etTop});
    }
    return nullptr;
}

// Finds the edge of another panel that this one faces, in contrast to NextEdge and PrevEdge, which
// stay within the panel. Gaps, notches, rakes and radius edges have no such neighbour.
TEdge* TEdge::NeighourEdge() const {
    const TGlassPanel* panel = FParent;
    if (panel == nullptr || panel->IsGap()) {
        return nullptr;
    }
    switch (FEdgeType) {
    case TEdgeType::etLeft: {
        const TGlassPanel* base = panel;
        // A transom panel has no place of its own in the row here, so the search starts from the
        // door below it: the left door for this side. The result is then an edge of the panel next
        // to that door.
        if (panel->IsTransom()) {
            const TTransom* transom = panel->Transom();
            base = transom != nullptr ? transom->LeftDoor() : nullptr;
        }
        if (base != nullptr && base->PrevIsGlass() && base->Prev() != nullptr) {
            return base->Prev()->Edges().ItemByType(TEdgeType::etRight);
        }
        return nullptr;
    }
    case TEdgeType::etRight: {
        const TGlassPanel* base = panel;
        if (panel->IsTransom()) {
            const TTransom* transom = panel->Transom();
            // Uses the right door of a pair, or the one door there is when no right door is set.
            base = transom == nullptr                ? nullptr
                   : transom->RightDoor() != nullptr ? transom->RightDoor()
                                                     : transom->LeftDoor();
        }
        if (base != nullptr && base->NextIsGlass() && base->Next() != nullptr) {
            return base->Next()->Edges().ItemByType(TEdgeType::etLeft);
        }
        return nullptr;
    }
    case TEdgeType::etTop: {
        if (!panel->HasTransom()) {
            return nullptr;
        }
        const TTransom* transom = panel->Transom();
        if (transom != nullptr && transom->Panel() != nullptr) {
            return transom->Panel()->Edges().ItemByType(TEdgeType::etBottom);
        }
        return nullptr;
    }
    case TEdgeType::etBottom: {
        if (!panel->IsTransom()) {
            return nullptr;
        }
        const TTransom* transom = panel->Transom();
        // Over a pair of doors the answer is the left door's top edge; the right door is not
        // considered.
        if (transom != nullptr && transom->LeftDoor() != nullptr) {
            return transom->LeftDoor()->Edges().ItemByType(TEdgeType::etTop);
        }
        return nullptr;
    }
    default:
        return nullptr;
    }
}

TZRValue& TEdge::LengthBeforeElbow() {
    // The result is a member that is refilled on each call, so changing it through the reference
    // does not change the edge. For a length of 2000 with an elbow at 800, this gives 800 and
    // LengthAfterElbow gives 1200. Edges other than left and right give a cleared value.
    if (FEdgeType == TEdgeType::etLeft || FEdgeType == TEdgeType::etRight) {
        FLengthBeforeElbow.Assign(FOutage.Elbow().Height());
    } else {
        FLengthBeforeElbow.Clear();
    }
    return FLengthBeforeElbow;
}

TZRValue& TEdge::LengthAfterElbow() {
    if (FEdgeType == TEdgeType::etLeft || FEdgeType == TEdgeType::etRight) {
        FLengthAfterElbow.Assign(static_cast<const TZRValue&>(FLength));
        FLengthAfterElbow.Subtract(FOutage.Elbow().Height());
    } else {
        FLengthAfterElbow.Clear();
    }
    return FLengthAfterElbow;
}

TEdge* TEdge::EdgeWhichAdjustsMyLength() const {
    // Pairs the two edges of a notch with each other. If the partner is absent, the walk returns
    // some other edge; that is harmless to AdjustedDisplayLength, because a bottom edge's outage
    // does not count as internal.
    switch (FEdgeType) {
    case TEdgeType::etNotchLeftHorz:
    case TEdgeType::etNotchRightVert:
        return NextEdge();
    case TEdgeType::etNotchLeftVert:
    case TEdgeType::etNotchRightHorz:
        return PrevEdge();
    default:
        return nullptr;
    }
}

bool TEdge::OutageIsInternal() const {
    // Each edge has one outage type that counts as internal; other types, and edges not listed, do
    // not. AdjustedDisplayLength uses this for the notch edges.
    const TOutageType type = FOutage.OutageType();
    switch (FEdgeType) {
    case TEdgeType::etLeft:
        return type == TOutageType::otElbowRightLeft;
    case TEdgeType::etRight:
        return type == TOutageType::otElbowLeftRight;
    case TEdgeType::etNotchLeftHorz:
        return type == TOutageType::otHorzRise;
    case TEdgeType::etNotchLeftVert:
        return type == TOutageType::otVertRight;
    case TEdgeType::etNotchRightHorz:
        return type == TOutageType::otHorzFall;
    case TEdgeType::etNotchRightVert:
        return type == TOutageType::otVertLeft;
    default:
        return false;
    }
}

TZRValue& TEdge::AdjustedDisplayLength() {
    if (!FAdjustedDisplayLength) {
        FAdjustedDisplayLength = std::make_unique<TZRValue>(TUnitType::utLinear);
    }
    // Started afresh from FLength on each call, so repeated calls do not subtract twice. A left
    // notch horizontal of 200 whose upright has an otVertRight outage of 5 is shown as 195, while
    // FLength itself stays at 200.
    FAdjustedDisplayLength->Assign(static_cast<const TZRValue&>(FLength));
    const TEdge* adjusting = EdgeWhichAdjustsMyLength();
    if (adjusting != nullptr && adjusting->OutageIsInternal()) {
        FAdjustedDisplayLength->Subtract(adjusting->Outage().Amount());
    }
    return *FAdjustedDisplayLength;
}

bool TEdge::SquareToPrev() const {
    const auto square = [](const TEdge* AEdge) {
        return AEdge == nullptr || (!AEdge->IsRake() && !AEdge->IsRadius() &&
                                    AEdge->Outage().OutageType() == TOutageType::otNone);
    };
    // Both edges must be straight and free of outage. A missing previous edge counts as square, so
    // it does not decide against this one.
    return square(this) && square(PrevEdge());
}

std::string TEdge::AsString(bool AIncludeTheWordEdge) const {
    std::string text = EdgeTypeText(FEdgeType);
    if (AIncludeTheWordEdge) {
        text += " ";
        text += rsEdge;
    }
    return text;
}

void TEdge::HandleLegacyFPMitreBug() {
    // Turns a plain "FP" label on a mitred edge into one with places for angle and direction, as
    // GlassOrderDescription would otherwise print no mitre for it. After the change the label no
    // longer equals "FP", so a second call does nothing.
    if (FFinishType && IsMitred() && FFinishType->PrintLabel() == "FP") {
        FFinishType->SetPrintLabel(std::string("{1} ") + rsPolished + " {2}");
    }
}

std::string TEdge::MitreDegString() const {
    if (!IsMitred()) {
        return {};
    }
    // The sign is dropped, because MitreString and GlassOrderDescription say in words whether the
    // mitre is back or front.
    return UserFloatToStr(std::fabs(Mitre())) + cDegreeSign;
}

std::string TEdge::MitreString(bool ALongString) const {
    if (!IsMitred()) {
        return {};
    }
    const char* word =
        IsBackMitred() ? (ALongString ? rsBackMiter : rsBack) : (ALongString ? rsFrontMiter : rsFront);
    return MitreDegString() + " " + word;
}

std::string TEdge::GlassOrderDescription() const {
    if (!FFinishType) {
        return {};
    }
    if (!IsMitred()) {
        return FFinishType->PrintLabel();
    }
    // With an angle text of 45° on a back mitre, "{1} Polished {2}" becomes "45° Polished Back
    // Miter". A label without the places comes out unchanged.
    const std::string text = ReplaceAll(FFinishType->PrintLabel(), cMitrePlaceholder, MitreDegString());
    return ReplaceAll(text, cMiterWordPlaceholder, IsBackMitred() ? rsBackMiter : rsFrontMiter);
}

void TEdge::CalculateLength() {
    const TZRValue& gap = FTightGap.Amount();
    // A gap of zero adds no entry at all, which keeps the itemisation free of empty lines.
    if (gap.Equal(0)) {
        return;
    }
    auto adjustment = std::make_unique<TEdgeAdjustment>();
    // Glass must be smaller than the opening, so the gap goes in negated: a gap of 3 moves the
    // edge by -3. Entries are added and nothing is reset, so calling this twice without a reset
    // takes the gap off twice.
    adjustment->OwnAmount().SetValue(-gap.Value());
    adjustment->SetReasonCode(AsString(false) +
                              (FTightGap.OverrideGap() ? rsEdgeTightGapOverridden : rsEdgeTightGap));
    FLength.AdjustBy(std::move(adjustment), true);
}

void TEdge::AssignMeasure(TTightMeasure& AMeasure) {
    FTightLength.Assign(static_cast<const TZRValue&>(AMeasure.Length()));
    // The measure gives the bare figure; adjustments already recorded on the tight length are put
    // back on top. A measured 2000 with adjustments totalling -3 becomes 1997.
    FTightLength.Add(FTightLength.Adjustments().Total());
    FTightOutage.Assign(AMeasure.Outage());
}

std::vector<TPart*> TEdge::GetParts() const {
    // Parts are kept by the shower and not by the edge, so an edge outside a shower cannot answer
    // and raises. The returned pointers are borrowed and end with the parts, for example after
    // RemoveHardware.
    if (FParent == nullptr || FParent->Shower() == nullptr) {
        RaiseException(rsAlertShowerParentNotAShower);
    }
    std::vector<TPart*> parts;
    for (const auto& part : FParent->Shower()->Parts()) {
        if (part->Edge() == this) {
            parts.push_back(part.get());
        }
    }
    return parts;
}

std::vector<TPart*> TEdge::GetParts(TPartTypes APartTypes) const {
    std::vector<TPart*> parts = GetParts();
    std::erase_if(parts, [&](const TPart* APart) { return !APartTypes.Contains(APart->PartType()); });
    return parts;
}

int TEdge::PartTypeCount(TPartTypes APartTypes) const {
    return static_cast<int>(GetParts(APartTypes).size());
}

TCutoutList TEdge::GetCutouts(TElbowLocation AElbowLocation) const {
    if (FParent == nullptr || FParent->Shower() == nullptr) {
        RaiseException(rsAlertShowerParentNotAShower);
    }
    TCutoutList cutouts;
    auto take = [&](const TCutoutListBase& AList) {
        for (TCutout* cutout : AList) {
            // elNone stands for no restriction and takes cutouts at any position. The result lists
            // the cutouts of parts first and then those added by hand.
            if (cutout->Edge() == this &&
                (AElbowLocation == TElbowLocation::elNone || cutout->ElbowLocation() == AElbowLocation)) {
                cutouts.push_back(cutout);
            }
        }
    };
    take(FParent->Shower()->PartCutoutReferences());
    take(FParent->Shower()->ManuallyAddedCutouts());
    return cutouts;
}

void TEdge::RemoveHardware() {
    if (FParent == nullptr || FParent->Shower() == nullptr) {
        RaiseException(rsAlertShowerParentNotAShower);
    }
    TShowerPartList& parts = FParent->Shower()->Parts();
    // Runs backwards because a deletion shifts the later positions down; going forwards would step
    // over the part after each deleted one.
    for (int position = parts.Count() - 1; position >= 0; --position) {
        if (parts[position]->Edge() == this) {
            parts.Delete(position);
        }
    }
}

void AddEdgeFinishToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults,
                          const TGlassPanel& APanel, const TGlassEdgeFinishType* AFinish,
                          const TZRValue& ALength, const std::string& ADescription) {
    const TGlassProduct& glass = APanel.Glass();
    const IDesignPrices* prices = JobPricesOf(APanel.Shower());
    const int glassId = glass.Id();
    // An edge without a finish is grouped under -1, apart from the finishes that have an Id.
    const int finishId = AFinish != nullptr ? AFinish->Id() : -1;
    const std::shared_ptr<IPriceMethodSettings> priceMethod = AQuoteDefaults.GetGlassPriceMethod();
    const bool taxable = priceMethod && priceMethod->GetTaxable();
    const bool metric = DefaultMeasuringSystem().Metric();

    // Edges with the same glass and the same finish share one group; the first of them creates it
    // with its prices, and later ones just add a line.
    TQuoteItem* group = AParent.QuoteItems().GetItemByItemDataId(glassId, TDBTable::dtGlassProduct, finishId,
                                                                 TDBTable::dtGlassEdgeFinishType);
    if (group == nullptr) {
        group = AParent.QuoteItems().Add(
            std::make_unique<TQuoteItem>(TQuoteItemType::qitItemGroup, taxable, false, true));
        group->SetCostPrice(JobPrice(prices, TJobPriceTable::jptGlassCost, glassId, TDBTable::dtGlassProduct,
                                     finishId, TDBTable::dtGlassEdgeFinishType));
        group->SetSellPrice(JobPrice(prices, TJobPriceTable::jptGlassSell, glassId, TDBTable::dtGlassProduct,
                                     finishId, TDBTable::dtGlassEdgeFinishType));
        group->SetDataId(glassId);
        group->SetMyDataType(TDBTable::dtGlassProduct);
        group->SetData2Id(finishId);
        group->SetMyData2Type(TDBTable::dtGlassEdgeFinishType);
        group->SetId(finishId);
        const std::string finishDescription = AFinish != nullptr ? AFinish->Description() : std::string();
        // No blank between the word and the parenthesis: "Polished Edges(10mm Glass)".
        group->SetDescription(finishDescription + " " + rsEdges + "(" +
                              glass.Thickness().AsString(true, false) + " " + rsGlass + ")");
        const std::string printLabel = AFinish != nullptr ? AFinish->PrintLabel() : std::string();
        group->SetItemCode(printLabel.empty() ? finishDescription : printLabel);
        group->SetUnits(metric ? TUnit::uomMetres : TUnit::uomInches);
    }

    TQuoteItem* line = group->QuoteItems().Add(
        std::make_unique<TQuoteItem>(TQuoteItemType::qitEdgeProcessing, taxable, false, false));
    if (metric) {
        // Rounds up to a whole millimetre before converting to metres: 1234.2 is charged as 1.235.
        // The imperial branch has a rounding rule of its own, so the two systems need not give
        // equal amounts.
        line->SetQuantity(std::ceil(ALength.ValueMetric()) / 1000.0);
        line->SetUnits(TUnit::uomMetres);
    } else {
        line->SetQuantity(RoundUpToEvenInch(ALength.ValueImperial()));
        line->SetUnits(TUnit::uomInches);
    }
    // The line gets its prices from the group, so they must be set on the group before the first
    // line is added.
    line->TakePricingFrom(*group);
    line->SetId(finishId);
    line->SetDescription(ADescription);
}

void TEdge::AddToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults) const {
    if (FParent == nullptr) {
        return;
    }
    // Charged by the glass length, not the tight length, so the gap and outage adjustments must be
    // done before quoting.
    AddEdgeFinishToQuote(AParent, AQuoteDefaults, *FParent, FFinishType.get(), FLength, AsString(true));
}

TkwDualModePoint TEdge::GetAbsXY() const {
    TkwDualModePoint point;
    point.Clear();
    if (FParent == nullptr) {
        return point;
    }
    // Walk back to the first edge of the outline (never further than the edges there are),
    // then add the steps forward again.
    const TEdge* first = FirstOutlineEdge(FParent);
    // Holds this edge and those before it, nearest first, without the first outline edge, whose
    // offset is zero. For a right edge without a notch the chain is that edge alone, and its
    // offset is the run along the bottom.
    std::vector<const TEdge*> chain{this};
    const TEdge* edge = this;
    // The ring has no natural end: if the first edge is null or cannot be reached, the count of
    // edges stops the walk.
    for (int steps = 0; edge != first && steps < FParent->EdgeCount(); ++steps) {
        edge = edge->PrevEdge();
        if (edge == nullptr) {
            break;
        }
        if (edge != first) {
            chain.push_back(edge);
        }
    }
    point.Translate(FParent->GetAbsXY());
    for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
        point.Translate((*step)->GetRelXY());
    }
    return point;
}

TkwDualModePoint TEdge::GetRelXY() const {
    TkwDualModePoint point;
    point.Clear();
    // Gives the start of this edge measured from the start of the previous one, which means
    // stepping along the previous edge and then across its outage.
    if (FParent == nullptr || this == FirstOutlineEdge(FParent)) {
        return point;
    }
    const TEdge* prev = PrevEdge();
    if (prev == nullptr) {
        return point;
    }
    if (prev->IsRake() || prev->IsRadius()) {
        TCorner* corner = prev->Corner();
        if (corner != nullptr) {
            const bool right =
                prev->EdgeType() == TEdgeType::etRakeRight || prev->EdgeType() == TEdgeType::etRadiusRight;
            // The corner's height and width are used instead of the sloping length: up and to the
            // left for a right corner, down and to the left for a left one.
            point.Translate(corner->Height(), right ? 90 : 270);
            point.Translate(corner->Width(), 180);
        }
    } else {
        point.Translate(prev->Length(), prev->Rotation());
    }
    const TOutage& outage = prev->Outage();
    if (outage.OutageType() != TOutageType::otNone) {
        if (outage.IsElbow()) {
            // The two parts of an elbow can lean in different directions, so each outage is
            // stepped with its own rotation.
            point.Translate(outage.Elbow().LowOutage(), outage.Rotation(TElbowLocation::elBefore));
            point.Translate(outage.Elbow().HighOutage(), outage.Rotation(TElbowLocation::elAfter));
        } else {
            double angle = outage.Rotation(TElbowLocation::elNone);
            if (FEdgeType == TEdgeType::etLeft || FEdgeType == TEdgeType::etRakeLeft) {
                // For these two edges the direction of the outage is turned round. The sum can
                // pass 360, for example 270 + 180 = 450, and is therefore normalised.
                angle = NormaliseAngle(angle + 180);
            }
            point.Translate(outage.Amount(), angle);
        }
    }
    return point;
}

int TEdge::PanelIndex() const {
    return FParent != nullptr ? FParent->Index() : 0;
}

void TEdge::FromXml(TXmlNode ANode) {
    if (ANode.IsNil()) {
        return;
    }
    TIndexedDBObject::FromXml(ANode);
    FEdgeType = ReadXmlOrdinal<TEdgeType>(ANode, "EdgeType");
    FMitre = ReadXmlFixedFloat(ANode, "Mitre");
    FOverrideMitre = ANode.AttributeAsBoolean("OverrideMitre");
    // An edge stored without a finish keeps an empty one.
    if (!FFinishType) {
        FFinishType = std::make_unique<TGlassEdgeFinishType>();
    }
    FFinishType->FromXml(ANode.ChildNamed("FinishType"));
    FFinishOverridden = ANode.AttributeAsBoolean("FinishOverridden");
    // Has to wait until the mitre and the finish have been read, because it looks at both.
    HandleLegacyFPMitreBug();
    FLength.FromXml(ANode.ChildNamed("Length"));
    FOutage.FromXml(ANode.ChildNamed("Outage"));
    FTightGap.FromXml(ANode.ChildNamed("TightGap"));
    FTightLength.FromXml(ANode.ChildNamed("TightLength"));
    FTightOutage.FromXml(ANode.ChildNamed("TightOutage"));
}

void TEdge::ToXml(TXmlNode ANode) const {
    TIndexedDBObject::ToXml(ANode);
    ANode.SetAttribute("EdgeType", static_cast<int>(FEdgeType));
    // Writes the angle in effect, so one taken from a junction is stored too. On reading it lands
    // in FMitre and serves as the fallback when no junction is there.
    WriteXmlFixedFloat(ANode, "Mitre", Mitre());
    ANode.SetAttribute("OverrideMitre", FOverrideMitre);
    // An edge without a finish is written with an empty one, so that it reads back.
    if (FFinishType) {
        FFinishType->ToXml(ANode.AddChild("FinishType"));
    } else {
        TGlassEdgeFinishType().ToXml(ANode.AddChild("FinishType"));
    }
    ANode.SetAttribute("FinishOverridden", FFinishOverridden);
    FLength.ToXml(ANode.AddChild("Length"));
    FOutage.ToXml(ANode.AddChild("Outage"));
    FTightGap.ToXml(ANode.AddChild("TightGap"));
    FTightLength.ToXml(ANode.AddChild("TightLength"));
    FTightOutage.ToXml(ANode.AddChild("TightOutage"));
}

// ---------------------------------------------------------------------------------------------
// TEdgeList

TEdgeList::TEdgeList()
    : FParent(nullptr) {}

TEdgeList::TEdgeList(TGlassPanel* AParent)
    : FParent(AParent) {}

TEdgeList::~TEdgeList() {
    if (OwnsObjects()) {
        for (TEdge* edge : FItems) {
            // The temporary pointer deletes the edge at the end of each pass. Unlike Clear, the
            // destructor does not notify the panel.
            std::unique_ptr<TEdge> owned(edge);
        }
    }
    FItems.clear();
}

int TEdgeList::IndexOf(const TEdge* AEdge) const {
    const auto found = std::find(FItems.begin(), FItems.end(), AEdge);
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

TEdge* TEdgeList::Add(TEdge* AEdge) {
    return Insert(Count(), AEdge);
}

TEdge* TEdgeList::Insert(int APosition, TEdge* AEdge) {
    // An owning list takes the edge over from this line on, so a bad position or a failed
    // insertion frees it; it is released only once the list holds it. A list of references leaves
    // the pointer empty and the caller's ownership unchanged.
    std::unique_ptr<TEdge> owned(OwnsObjects() ? AEdge : nullptr);
    if (AEdge == nullptr) {
        RaiseNilListItem();
    }
    if (APosition < 0 || APosition > Count()) {
        RaiseListPosition(APosition, Count());
    }
    if (OwnsObjects()) {
        int highest = 0;
        for (const TEdge* edge : FItems) {
            // The new Index is derived from the highest one in use and not from the position, so
            // an edge inserted in front does not renumber the others. Lists of references keep the
            // Index the edge already has.
            highest = std::max(highest, edge->Index());
        }
        AEdge->SetIndex(NextFreeIndex(highest));
    }
    FItems.insert(FItems.begin() + APosition, AEdge);
    (void)owned.release();
    return AEdge;
}

void TEdgeList::Remove(const TEdge* AEdge) {
    const int position = IndexOf(AEdge);
    if (position < 0) {
        return;
    }
    TEdge* edge = FItems[static_cast<size_t>(position)];
    FItems.erase(FItems.begin() + position);
    if (OwnsObjects()) {
        // The panel is told while the edge still exists; deletion follows at the end of the block.
        // An owning list is therefore expected to have a panel. In a list of references the edge
        // is just taken out.
        FParent->ForgetEdge(edge);
        std::unique_ptr<TEdge> owned(edge);
    }
}

void TEdgeList::Clear() {
    std::vector<TEdge*> items;
    // The edges are moved out first, so the list is already empty while they are being destroyed.
    items.swap(FItems);
    if (OwnsObjects()) {
        for (TEdge* edge : items) {
            std::unique_ptr<TEdge> owned(edge);
        }
    }
    if (FParent != nullptr) {
        FParent->ForgetEdges();
    }
}

void TEdgeList::Reindex() {
    for (size_t i = 0; i < FItems.size(); ++i) {
        // Numbers the edges from 1 in list order, replacing whatever Index values they had.
        FItems[i]->SetIndex(static_cast<int>(i) + 1);
    }
}

TEdge* TEdgeList::ItemByType(TEdgeType AValue) const {
    for (TEdge* edge : FItems) {
        if (edge->EdgeType() == AValue) {
            return edge;
        }
    }
    return nullptr;
}

TEdge* TEdgeList::ItemBy(int AIndex) const {
    // Looks for the edge's Index and not its position in the list; the two differ after removals
    // or insertions. With duplicates the first one wins.
    for (TEdge* edge : FItems) {
        if (edge->Index() == AIndex) {
            return edge;
        }
    }
    return nullptr;
}

void TEdgeList::AddToQuote(TQuoteItem& AParent, const IQuoteDefaults& AQuoteDefaults) const {
    for (const TEdge* edge : FItems) {
        edge->AddToQuote(AParent, AQuoteDefaults);
    }
}

void TEdgeList::FromXml(TXmlNode ANode) {
    // Existing edges go even when the node is nil, so reading a missing element leaves an empty
    // list.
    Clear();
    if (ANode.IsNil()) {
        return;
    }
    if (!OwnsObjects()) {
        RaiseDeveloperError(rsEdgeListNotOwning);
    }
    for (const TXmlNode& child : ANode.Children()) {
        // Listed first, so that the list frees it when reading fails; the stored Index is kept.
        if (FItems.size() == FItems.capacity()) {
            // Making room beforehand means the push_back below does not have to allocate, so it
            // cannot fail after release() has given up the edge. The capacity starts at 4 and then
            // doubles.
            FItems.reserve(std::max<size_t>(4, 2 * FItems.size()));
        }
        // The type is provisional; FromXml replaces it with the stored one.
        auto edge = std::make_unique<TEdge>(FParent, TEdgeType::etLeft);
        TEdge* listed = edge.get();
        FItems.push_back(edge.release());
        listed->FromXml(child);
    }
}

void TEdgeList::ToXml(TXmlNode ANode) const {
    for (const TEdge* edge : FItems) {
        edge->ToXml(ANode.AddChild("Edge"));
    }
}

int CompareDistinctLabel(const TCutout* AItem1, const TCutout* AItem2) {
    return CompareValues(AItem1->DistinctLabelOffset(), AItem2->DistinctLabelOffset());
}

int CompareAbsXAscending(const TkwBusinessObject* AItem1, const TkwBusinessObject* AItem2) {
    return CompareValues(AbsX(AItem1), AbsX(AItem2));
}

int CompareAbsXDescending(const TkwBusinessObject* AItem1, const TkwBusinessObject* AItem2) {
    // The arguments are swapped instead of negating the result, so equal positions still give 0.
    return CompareValues(AbsX(AItem2), AbsX(AItem1));
}

int CompareAbsYAscending(const TkwBusinessObject* AItem1, const TkwBusinessObject* AItem2) {
    return CompareValues(AbsY(AItem1), AbsY(AItem2));
}

int CompareAbsYDescending(const TkwBusinessObject* AItem1, const TkwBusinessObject* AItem2) {
    return CompareValues(AbsY(AItem2), AbsY(AItem1));
}

} // namespace vardell
