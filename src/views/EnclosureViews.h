#pragma once
// The out-of-square picture of the installation sheet: a schematic outline of the measured walls
// and floor, one segment per tight measure shown on it, each wall's or floor's outage drawn as a
// slanted line beside its segment with the amount written next to it. Segment lengths and
// offsets are fixed world units, not the measured sizes; the canvas scales the whole to fit.
// Everything is drawn on the root's layer except the dashed middle line of an elbow.

#include "views/ShowerView.h"

#include <string>

namespace vardell {

class TEdge;
class TOutage;
class TTightMeasureBase;

// The root: one measure view per tight measure of the design shown on the enclosure view, in
// the order of the design's list.
class TEnclosureView : public TAbstractViewBase {
public:
    TEnclosureView() = default;

    std::string ClassName() const override { return "TEnclosureView"; }
    TLayerType LayerType() const override { return TLayerType::layShower; }
    // ASubject is the design; its tree is rebuilt and the observers told once, afterwards.
    void Update(TkwInterfacedObject* ASubject) override;
};

// One segment of the outline: circles of radius 5 at its ends, the line between them and the
// outage view when the measure's outage has a type.
class TEnclosureMeasureView : public TkwViewObjectContainer {
public:
    // The measure is the design's; it must have an edge (a composite, a first child with one).
    TEnclosureMeasureView(TkwViewObjectBase* AOwner, TTightMeasureBase* ATightMeasure);

    std::string ClassName() const override { return "TEnclosureMeasureView"; }
    // (0, 0) when first in its list, else where the previous segment ends.
    TPointDouble StartPoint() const override;
    TPointDouble EndPoint() const override;
    // 600 for a left or right wall, 400 when its panel has a notch on that side or a nib, 200
    // for every other kind.
    double Length() const override;
    // The rotation of the measure's edge (of its first child's for a composite).
    double Rotation() const override;

    TTightMeasureBase& TightMeasure() const { return *FTightMeasure; }

private:
    // The measure's edge, or its first child's; EkwDeveloperException when there is none.
    TEdge& MeasureEdge() const;

    TTightMeasureBase* FTightMeasure;
};

// Placed on its measure view's segment and turned a quarter clockwise from it, so that it
// points to the outside of the outline.
class TEnclosureOutageViewBase : public TkwViewObjectContainer {
public:
    TEnclosureOutageViewBase(TkwViewObjectBase* AOwner, TEnclosureMeasureView* AMeasureView);

    std::string ClassName() const override { return "TEnclosureOutageViewBase"; }
    TPointDouble StartPoint() const override;
    TPointDouble EndPoint() const override;
    double Length() const override;
    double Rotation() const override;

    TEnclosureMeasureView& MeasureView() const { return *FMeasureView; }

protected:
    TOutage& Outage() const;
    // The measure's segment direction.
    double MeasureRotation() const;

private:
    TEnclosureMeasureView* FMeasureView;
};

// A lean, rise or fall: one slanted line set off 50 from the segment at the outage's side, and
// the measure's enclosure display value beside it.
class TEnclosureNormalOutageView : public TEnclosureOutageViewBase {
public:
    TEnclosureNormalOutageView(TkwViewObjectBase* AOwner, TEnclosureMeasureView* AMeasureView);

    std::string ClassName() const override { return "TEnclosureNormalOutageView"; }
    TPointDouble StartPoint() const override;
    TPointDouble EndPoint() const override;

    // Whether the outage lies at the segment's start; it lies at the end otherwise.
    bool OutageAtStart() const;
    TPointDouble TextCentre() const;
};

// An elbow on a left or right wall or a step: a line with its amount for the part above and for
// the part below the elbow, each drawn only when its amount is above 0, and a dashed middle line
// when the wall leans the same way on both sides of the elbow.
class TEnclosureElbowOutageView : public TEnclosureOutageViewBase {
public:
    TEnclosureElbowOutageView(TkwViewObjectBase* AOwner, TEnclosureMeasureView* AMeasureView);

    std::string ClassName() const override { return "TEnclosureElbowOutageView"; }

    // Whether an elbow can be drawn on a measure of the kind: left and right walls and steps.
    static bool DrawsElbowFor(TTightMeasureKind AKind);

    // The first value (the high outage on the left, the low one on the right) and the second.
    double FirstValue() const;
    double SecondValue() const;
    // Both the high and the low outage are above 0.
    bool Both() const;

    TPointDouble A1() const;
    TPointDouble B1() const;
    TPointDouble C1() const;
    TPointDouble A2() const;
    TPointDouble B2() const;
    TPointDouble C2() const;
    TPointDouble MiddleStart() const;
    TPointDouble MiddleEnd() const;

private:
    TTightMeasureKind Kind() const;
    TOutageType Type() const;
    // The offsets of A1 and B2 away from the segment.
    double A1Offset() const;
    double B2Offset() const;
    // The first value's outage text, or the second's.
    std::string FirstText() const;
    std::string SecondText() const;
};

} // namespace vardell
