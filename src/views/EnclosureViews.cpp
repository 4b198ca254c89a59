/*
 * Builds and places the schematic enclosure outline: Update goes through the design's tight
 * measures and adds a segment view for each one to be shown. A segment view creates its circles,
 * its line and, where the outage calls for it, an outage view as children in its constructor.
 * Positions are worked out later through callables, and each segment starts where the one before
 * it in the list ends, so list order shapes the drawing. Outage views take their placing from
 * their segment view and shift points sideways by fixed steps. Amounts appear as text and, on an
 * elbow, decide which lines exist; the slant is not in proportion to them.
 */
#include "views/EnclosureViews.h"

#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "core/Raise.h"
#include "views/PrimitiveViews.h"

#include <memory>

namespace vardell {

namespace {

// The schematic sizes of the outline, in world units whatever the measuring system.
constexpr double cWallLength = 600;
constexpr double cShortWallLength = 400;
constexpr double cOtherLength = 200;
constexpr double cCornerRadius = 5;
// Outage lines are set off by this step or twice it, whatever the measured amount: 50 for a simple
// lean, 100 at the far end of an elbow that leans the same way in both halves.
constexpr double cOutageOffset = 50;
// Half of cOutageOffset, so a text moved back by it from a line end 50 out lies midway between
// that end and the segment.
constexpr double cTextOffset = 25;

} // namespace

// --- TEnclosureView ----------------------------------------------------------------------

void TEnclosureView::Update(TkwInterfacedObject* ASubject) {
    // BeginUpdate needs its EndUpdate on both ways out: a measure view's constructor raises for a
    // measure without a panel edge, and the update would otherwise stay open.
    BeginUpdate();
    try {
        TAbstractViewBase::Update(ASubject);
        TShowerTightMeasureList& measures = ShowerParent(ASubject).TightMeasures();
        for (int index = 0; index < measures.Count(); ++index) {
            TTightMeasureBase* measure = measures[index];
            // A measure that is not shown gets no view, so its neighbours join up: with the second
            // of three hidden, the third starts where the first ends.
            if (measure->ShowOnEnclosureView()) {
                Children().Add(std::make_unique<TEnclosureMeasureView>(this, measure));
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// --- TEnclosureMeasureView ---------------------------------------------------------------

TEnclosureMeasureView::TEnclosureMeasureView(TkwViewObjectBase* AOwner, TTightMeasureBase* ATightMeasure)
    : TkwViewObjectContainer(AOwner)
    , FTightMeasure(ATightMeasure) {
    // Must come first, as everything below dereferences the pointer. The view keeps the measure
    // without owning it, so the measure has to outlive the view.
    if (FTightMeasure == nullptr) {
        RaiseDeveloperError("TEnclosureMeasureView: a measure view needs its tight measure");
    }
    // Fails now, while the picture is built, rather than half-way through a drawing.
    static_cast<void>(MeasureEdge());

    // The points are passed as callables because this view joins its list only after the
    // constructor has returned. A start point computed here could not yet depend on the preceding
    // segment. Where two segments meet, the end circle of one and the start circle of the next
    // coincide.
    Children().Add(std::make_unique<THoleView>(
        this, [this] { return StartPoint(); }, FixedValue(cCornerRadius), TLayerType::layDefault));
    Children().Add(std::make_unique<TLineView>(
        this, [this] { return StartPoint(); }, [this] { return EndPoint(); }, TLayerType::layDefault));
    const TOutage& outage = FTightMeasure->Outage();
    if (outage.IsElbow()) {
        // The editor makes elbows only on walls and steps; on any other measure the segment
        // stands alone.
        if (TEnclosureElbowOutageView::DrawsElbowFor(FTightMeasure->Kind())) {
            Children().Add(std::make_unique<TEnclosureElbowOutageView>(this, this));
        }
    } else if (outage.OutageType() != TOutageType::otNone) {
        // The first argument is the owner, the second the segment to follow; here both are this
        // view, so the outage view's back pointer refers to the view that holds it.
        Children().Add(std::make_unique<TEnclosureNormalOutageView>(this, this));
    }
    Children().Add(std::make_unique<THoleView>(
        this, [this] { return EndPoint(); }, FixedValue(cCornerRadius), TLayerType::layDefault));
}

// For a composite the first child stands for the whole: its edge gives the segment's direction and
// the panel that Length examines. Later children are not looked at.
TEdge& TEnclosureMeasureView::MeasureEdge() const {
    ITightMeasureEdge* edge = nullptr;
    if (FTightMeasure->IsComposite()) {
        const TTightMeasureList& children = FTightMeasure->AsCompositeTightMeasure().Measures();
        if (!children.Empty()) {
            edge = children[0]->Edge();
        }
    } else {
        edge = FTightMeasure->AsTightMeasure().Edge();
    }
    // dynamic_cast of a null pointer gives null, so this one test covers an empty composite, a
    // measure without an edge and an edge that is not a TEdge.
    auto* result = dynamic_cast<TEdge*>(edge);
    if (result == nullptr) {
        RaiseDeveloperError("TEnclosureMeasureView: tight measure " + std::to_string(FTightMeasure->Index()) +
                            " has no panel edge to draw along");
    }
    return *result;
}

// Goes back through the list by way of the previous EndPoint, which calls that view's StartPoint
// in turn, until the first segment gives the origin. Nothing is cached, so a call costs one step
// per preceding segment and follows any change in their lengths or rotations.
TPointDouble TEnclosureMeasureView::StartPoint() const {
    if (InList() == nullptr || IsFirst()) {
        return TPointDouble{};
    }
    return InList()->Items(MyIndex() - 1)->EndPoint();
}

TPointDouble TEnclosureMeasureView::EndPoint() const {
    return Translated(StartPoint(), Length(), Rotation());
}

double TEnclosureMeasureView::Length() const {
    const TTightMeasureKind kind = FTightMeasure->Kind();
    if (kind != TTightMeasureKind::tmkLeft && kind != TTightMeasureKind::tmkRight) {
        return cOtherLength;
    }
    const TGlassPanel* panel = MeasureEdge().Parent();
    if (panel == nullptr) {
        return cWallLength;
    }
    const bool notch = kind == TTightMeasureKind::tmkLeft ? panel->HasLeftNotch() : panel->HasRightNotch();
    // The condition groups as (notch or nib). The notch has to be on the measure's own side, while
    // a nib shortens either wall: a left wall whose panel has only a right notch stays at 600.
    return notch || panel->HasNib() ? cShortWallLength : cWallLength;
}

double TEnclosureMeasureView::Rotation() const {
    return MeasureEdge().Rotation();
}

// --- TEnclosureOutageViewBase ------------------------------------------------------------

TEnclosureOutageViewBase::TEnclosureOutageViewBase(TkwViewObjectBase* AOwner,
                                                   TEnclosureMeasureView* AMeasureView)
    : TkwViewObjectContainer(AOwner)
    , FMeasureView(AMeasureView) {
    // ClassName() called from this constructor gives the base class's name even when a derived
    // view is being built, because the derived part does not exist yet.
    if (FMeasureView == nullptr) {
        RaiseDeveloperError(ClassName() + ": an outage view needs its measure view");
    }
}

TPointDouble TEnclosureOutageViewBase::StartPoint() const {
    return FMeasureView->StartPoint();
}

TPointDouble TEnclosureOutageViewBase::EndPoint() const {
    return FMeasureView->EndPoint();
}

// The length of the segment, not of the slanted line: on a 600 segment a line set off 50 at one
// end is about 602 long. The elbow view halves this value to find the elbow.
double TEnclosureOutageViewBase::Length() const {
    return FMeasureView->Length();
}

// This is the direction in which points are set off from the segment, not the direction of the
// drawn line. Its opposite therefore leads back to the segment, which the text positions rely on.
double TEnclosureOutageViewBase::Rotation() const {
    return NormaliseAngle(MeasureRotation() - 90);
}

TOutage& TEnclosureOutageViewBase::Outage() const {
    return FMeasureView->TightMeasure().Outage();
}

double TEnclosureOutageViewBase::MeasureRotation() const {
    return FMeasureView->Rotation();
}

// --- TEnclosureNormalOutageView ----------------------------------------------------------

TEnclosureNormalOutageView::TEnclosureNormalOutageView(TkwViewObjectBase* AOwner,
                                                       TEnclosureMeasureView* AMeasureView)
    : TEnclosureOutageViewBase(AOwner, AMeasureView) {
    // StartPoint and EndPoint resolve to this class's overrides, so the line is the slanted one;
    // the segment view draws the straight one itself.
    Children().Add(std::make_unique<TLineView>(
        this, [this] { return StartPoint(); }, [this] { return EndPoint(); }, TLayerType::layDefault));
    // The text is read once, here, while its centre is computed on demand. A changed amount shows
    // only after the views are rebuilt.
    Children().Add(std::make_unique<TTextViewBase>(
        this, MeasureView().TightMeasure().EnclosureViewDisplayValue(), [this] { return TextCentre(); }, 0,
        TLayerType::layDefault));
}

// Horizontal measures put a rise at the start, upright ones and steps a left lean. Any other type,
// and any kind not listed, places the offset at the end.
bool TEnclosureNormalOutageView::OutageAtStart() const {
    const TOutageType outageType = Outage().OutageType();
    switch (MeasureView().TightMeasure().Kind()) {
    case TTightMeasureKind::tmkBase:
    case TTightMeasureKind::tmkNotchLeftHorz:
    case TTightMeasureKind::tmkNotchRightHorz:
        return outageType == TOutageType::otHorzRise;
    case TTightMeasureKind::tmkLeft:
    case TTightMeasureKind::tmkRight:
    case TTightMeasureKind::tmkNotchLeftVert:
    case TTightMeasureKind::tmkNotchRightVert:
    case TTightMeasureKind::tmkLeftStepDown:
    case TTightMeasureKind::tmkRightStepUp:
        return outageType == TOutageType::otVertLeft;
    default:
        return false;
    }
}

// Exactly one of the two ends is set off, since EndPoint tests the same condition the other way
// round. With the outage at the start of a 600 segment, the line runs from 50 out at 0 to 0 out at
// 600.
TPointDouble TEnclosureNormalOutageView::StartPoint() const {
    const TPointDouble start = TEnclosureOutageViewBase::StartPoint();
    return OutageAtStart() ? Translated(start, cOutageOffset, Rotation()) : start;
}

TPointDouble TEnclosureNormalOutageView::EndPoint() const {
    const TPointDouble end = TEnclosureOutageViewBase::EndPoint();
    return OutageAtStart() ? end : Translated(end, cOutageOffset, Rotation());
}

// Starts from the end that is set off, goes 25 back towards the segment and 25 towards its middle.
// On a 600 segment with the outage at the end, the text is centred 25 out at 575, between segment
// and line.
TPointDouble TEnclosureNormalOutageView::TextCentre() const {
    const double inwards = OppositeAngle(Rotation());
    const double along = MeasureRotation();
    if (OutageAtStart()) {
        return Translated(Translated(StartPoint(), cTextOffset, inwards), cTextOffset, along);
    }
    return Translated(Translated(EndPoint(), cTextOffset, inwards), cTextOffset, OppositeAngle(along));
}

// --- TEnclosureElbowOutageView -----------------------------------------------------------

TEnclosureElbowOutageView::TEnclosureElbowOutageView(TkwViewObjectBase* AOwner,
                                                     TEnclosureMeasureView* AMeasureView)
    : TEnclosureOutageViewBase(AOwner, AMeasureView) {
    // The point formulas below tell only these four kinds apart, so another kind would be drawn as
    // if it were a wall. Kind() can be called here because the base constructor has already
    // refused a null measure view.
    if (!DrawsElbowFor(Kind())) {
        RaiseDeveloperError(ClassName() + ": an elbow is drawn on walls and steps only");
    }
    // Whether a half is drawn and what its text says are settled here, but the points read the
    // outage again when asked. After a change of amounts the view must be rebuilt, or lines and
    // offsets no longer agree.
    if (FirstValue() > 0) {
        Children().Add(std::make_unique<TLineView>(
            this, [this] { return A1(); }, [this] { return B1(); }, TLayerType::layDefault));
        Children().Add(std::make_unique<TTextViewBase>(
            this, FirstText(), [this] { return C1(); }, 0, TLayerType::layDefault));
    }
    if (SecondValue() > 0) {
        Children().Add(std::make_unique<TLineView>(
            this, [this] { return A2(); }, [this] { return B2(); }, TLayerType::layDefault));
        Children().Add(std::make_unique<TTextViewBase>(
            this, SecondText(), [this] { return C2(); }, 0, TLayerType::layDefault));
    }
    // With both halves leaning the same way, the second lean starts from where the first one
    // stops, 50 out; the middle line marks that level. With one amount at 0 the offsets stay
    // within 50 and no such line is needed.
    const TOutageType outageType = Type();
    if ((outageType == TOutageType::otElbowLeftLeft || outageType == TOutageType::otElbowRightRight) &&
        Both()) {
        Children().Add(std::make_unique<TLineView>(
            this, [this] { return MiddleStart(); }, [this] { return MiddleEnd(); },
            TLayerType::layEdgeOutages));
    }
}

bool TEnclosureElbowOutageView::DrawsElbowFor(TTightMeasureKind AKind) {
    return AKind == TTightMeasureKind::tmkLeft || AKind == TTightMeasureKind::tmkRight ||
           AKind == TTightMeasureKind::tmkLeftStepDown || AKind == TTightMeasureKind::tmkRightStepUp;
}

TTightMeasureKind TEnclosureElbowOutageView::Kind() const {
    return MeasureView().TightMeasure().Kind();
}

TOutageType TEnclosureElbowOutageView::Type() const {
    return Outage().OutageType();
}

namespace {

// The high outage comes first on the left wall and the step down, the low one on the right wall
// and the step up.
bool HighFirst(TTightMeasureKind AKind) {
    return AKind == TTightMeasureKind::tmkLeft || AKind == TTightMeasureKind::tmkLeftStepDown;
}

} // namespace

// Must choose its side by the same HighFirst test as FirstText, SecondValue and SecondText, or an
// amount would be written beside the other half's line.
double TEnclosureElbowOutageView::FirstValue() const {
    const TElbow& elbow = Outage().Elbow();
    return (HighFirst(Kind()) ? elbow.HighOutage() : elbow.LowOutage()).Value();
}

double TEnclosureElbowOutageView::SecondValue() const {
    const TElbow& elbow = Outage().Elbow();
    return (HighFirst(Kind()) ? elbow.LowOutage() : elbow.HighOutage()).Value();
}

std::string TEnclosureElbowOutageView::FirstText() const {
    const TElbow& elbow = Outage().Elbow();
    return (HighFirst(Kind()) ? elbow.HighOutage() : elbow.LowOutage()).AsString(false, true);
}

std::string TEnclosureElbowOutageView::SecondText() const {
    const TElbow& elbow = Outage().Elbow();
    return (HighFirst(Kind()) ? elbow.LowOutage() : elbow.HighOutage()).AsString(false, true);
}

bool TEnclosureElbowOutageView::Both() const {
    const TElbow& elbow = Outage().Elbow();
    return elbow.HighOutage().Value() > 0 && elbow.LowOutage().Value() > 0;
}

// How far out the first line starts. Leaning left in both halves of a 600 wall, the lines run from
// 100 out at 0 through 50 at 300 to 0 at 600; with only one amount above 0, that half's line drops
// from 50 to 0.
double TEnclosureElbowOutageView::A1Offset() const {
    const TOutageType type = Type();
    const TTightMeasureKind kind = Kind();
    if (type == TOutageType::otElbowLeftLeft) {
        return Both() ? 2 * cOutageOffset : cOutageOffset;
    }
    if ((type == TOutageType::otElbowLeftRight && kind == TTightMeasureKind::tmkRight) ||
        (type == TOutageType::otElbowRightLeft && kind == TTightMeasureKind::tmkLeft)) {
        return cOutageOffset;
    }
    return 0;
}

// The mirror of A1Offset for the end of the second line: leaning right in both halves gives 0 at
// the start, 50 at the elbow and 100 here. The two mixed types give the same offset as in
// A1Offset, so both outer ends are set off together or not at all.
double TEnclosureElbowOutageView::B2Offset() const {
    const TOutageType type = Type();
    const TTightMeasureKind kind = Kind();
    if (type == TOutageType::otElbowRightRight) {
        return Both() ? 2 * cOutageOffset : cOutageOffset;
    }
    if ((type == TOutageType::otElbowLeftRight && kind == TTightMeasureKind::tmkRight) ||
        (type == TOutageType::otElbowRightLeft && kind == TTightMeasureKind::tmkLeft)) {
        return cOutageOffset;
    }
    return 0;
}

TPointDouble TEnclosureElbowOutageView::A1() const {
    return Translated(MeasureView().StartPoint(), A1Offset(), Rotation());
}

TPointDouble TEnclosureElbowOutageView::B1() const {
    const TOutageType type = Type();
    const TTightMeasureKind kind = Kind();
    const double lm = Length();
    // On a step up the first line covers the whole 200 of the segment; elsewhere it stops at the
    // elbow, halfway along.
    const double along = kind == TTightMeasureKind::tmkRightStepUp ? lm : lm / 2;
    const bool offset = (type == TOutageType::otElbowLeftLeft && Both()) ||
                        (type == TOutageType::otElbowLeftRight && kind == TTightMeasureKind::tmkLeft) ||
                        (type == TOutageType::otElbowRightLeft && kind == TTightMeasureKind::tmkRight) ||
                        type == TOutageType::otElbowRightRight;
    return Translated(Translated(MeasureView().StartPoint(), along, MeasureRotation()),
                      offset ? cOutageOffset : 0, Rotation());
}

// Places the text by whichever end of the first line is set off, trying A1 first. From A1 at 100
// out it lands 75 out and 25 along, between the middle line and the slanted one; from B1 at 50 out
// on a 600 wall it lands 25 out at 275.
TPointDouble TEnclosureElbowOutageView::C1() const {
    const double inwards = OppositeAngle(Rotation());
    const double m = MeasureRotation();
    if (A1Offset() != 0) {
        return Translated(Translated(A1(), cTextOffset, inwards), cTextOffset, m);
    }
    // A step up leaning right has its text past the end of the segment instead: with B1 at 200
    // along, the centre is at 225.
    const bool forwards =
        Kind() == TTightMeasureKind::tmkRightStepUp && Type() == TOutageType::otElbowRightRight;
    return Translated(Translated(B1(), cTextOffset, inwards), cTextOffset, forwards ? m : OppositeAngle(m));
}

// The start of the second line: the elbow, or the very start on a step down, whose second line
// covers the whole segment. When both amounts are above 0 on a wall, A2 coincides with B1, so the
// two lines meet at the elbow.
TPointDouble TEnclosureElbowOutageView::A2() const {
    const TOutageType type = Type();
    const TTightMeasureKind kind = Kind();
    const double along = kind == TTightMeasureKind::tmkLeftStepDown ? 0 : Length() / 2;
    const bool offset = type == TOutageType::otElbowLeftLeft ||
                        (type == TOutageType::otElbowLeftRight && kind == TTightMeasureKind::tmkLeft) ||
                        (type == TOutageType::otElbowRightLeft && kind == TTightMeasureKind::tmkRight) ||
                        (type == TOutageType::otElbowRightRight && Both());
    return Translated(Translated(MeasureView().StartPoint(), along, MeasureRotation()),
                      offset ? cOutageOffset : 0, Rotation());
}

TPointDouble TEnclosureElbowOutageView::B2() const {
    return Translated(MeasureView().EndPoint(), B2Offset(), Rotation());
}

TPointDouble TEnclosureElbowOutageView::C2() const {
    const double inwards = OppositeAngle(Rotation());
    const double m = MeasureRotation();
    if (B2Offset() != 0) {
        return Translated(Translated(B2(), cTextOffset, inwards), cTextOffset, OppositeAngle(m));
    }
    // The counterpart of the step up in C1: on a step down leaning left A2 is at 0 along, so the
    // text goes 25 before the segment's start.
    const bool backwards =
        Kind() == TTightMeasureKind::tmkLeftStepDown && Type() == TOutageType::otElbowLeftLeft;
    return Translated(Translated(A2(), cTextOffset, inwards), cTextOffset, backwards ? OppositeAngle(m) : m);
}

// The middle line lies 50 out and parallel to the segment, over the half whose slanted line
// reaches 100 out. On a 600 wall that is 0 to 300 when leaning left and 300 to 600 when leaning
// right.
TPointDouble TEnclosureElbowOutageView::MiddleStart() const {
    TPointDouble result = Translated(MeasureView().StartPoint(), cOutageOffset, Rotation());
    if (Type() == TOutageType::otElbowRightRight) {
        result = Translated(result, Length() / 2, MeasureRotation());
    }
    return result;
}

TPointDouble TEnclosureElbowOutageView::MiddleEnd() const {
    return Translated(MiddleStart(), Length() / 2, MeasureRotation());
}

} // namespace vardell
