/*
 * Builds the outlines of cutouts in a panel's edge from straight lines and arcs. Each view reads
 * its sizes from the cutout's shape, multiplies them by ScaleFactor and steps from StartPoint
 * along LengthRotation and InwardRotation to the corners, centres and meeting points.
 * CreatePrimitives runs the inherited version first and then passes the pieces to
 * AddCutoutOutline, which turns them into child views and, where asked, into a second set for
 * grinding. The pieces hold functions that capture the view, not fixed points, so they follow
 * later changes of the shape and must not be used after the view is gone. Where a slot or side
 * meets a hole, the point comes from intersecting a circle with a line, and a miss raises a
 * developer error.
 */
#include "views/EdgeCutoutViews.h"

#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "core/Raise.h"
#include "core/ZRValue.h"
#include "views/EdgeViews.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace vardell {

namespace {

// Texts of the errors raised when a construction has no solution. The double key hole has two, so
// that the message tells which of its holes the slot side missed.
constexpr const char* rsKeyHoleNotchDoesNotWork = "KeyHole Notch does not work!";
constexpr const char* rsDoubleKeyHole1DoesNotWork = "Double KeyHole (1) Notch does not work!";
constexpr const char* rsDoubleKeyHole2DoesNotWork = "Double KeyHole (2) Notch does not work!";
constexpr const char* rsMouseEarsNotchDoesNotWork = "Mouse Ears Notch does not work!";
constexpr const char* rsRoundNotchNoGrinding = "Round Notch is not currently able to display on a grinding layer!";

// How far the rays that find where a slot meets its hole reach.
constexpr double cRayReach = 500;

// The cutout's shape as the class the view draws; another class raises EkwDeveloperException.
template <class T>
T& ShapeOf(const TCutoutViewBase& AView) {
    // A cutout whose Properties is null fails this cast too and raises the same error. The
    // reference returned points at the cutout's own shape, not at a copy.
    auto* shape = dynamic_cast<T*>(AView.Cutout().Properties());
    if (shape == nullptr) {
        RaiseDeveloperError(AView.ClassName() + ": the cutout's shape is not the kind the view draws");
    }
    return *shape;
}

// The hit of the circle on the line nearer AReference (the second on a tie).
TPointDouble NearestCircleHit(const TPointDouble& ACentre, double ARadius, const TLineDouble& ALine,
                              const TPointDouble& AReference, const std::string& AMessage) {
    TPointDouble hit1;
    TPointDouble hit2;
    const int hits = CircleLineIntersection(ACentre, ALine, hit1, hit2, ARadius);
    // No hit means the sizes do not fit together, for example a hole narrower than its slot, and
    // there is no point to fall back on, so the caller's message is raised.
    if (hits == 0) {
        RaiseDeveloperError(AMessage);
    }
    // A line that only touches the circle has one meeting point, and hit2 is not read in that
    // case.
    if (hits == 1) {
        return hit1;
    }
    // With the reference at 0 and hits at 3 and 9 along the line, the result is the one at 3,
    // where the line first enters the circle.
    return DistanceBetweenPoints(hit1, AReference) < DistanceBetweenPoints(hit2, AReference) ? hit1 : hit2;
}

using TView = TCutoutViewBase;

} // namespace

// --- Outline pieces ----------------------------------------------------------------------

TCutoutOutlinePiece OutlineLine(TPointDoubleMethod AFrom, TPointDoubleMethod ATo) {
    // The empty centre is what marks a piece as straight; MakePiece tests it to choose between a
    // line and an arc.
    return TCutoutOutlinePiece{std::move(AFrom), std::move(ATo), nullptr, nullptr};
}

// The canvas draws arcs counter-clockwise from the first end to the second, so swapping AFrom and
// ATo gives the rest of the circle instead. Outlines below are listed from StartPoint towards the
// far end of the notch, which is why their arcs name the far end first.
TCutoutOutlinePiece OutlineArc(TPointDoubleMethod ACentre, TDoubleMethod ARadius, TPointDoubleMethod AFrom,
                               TPointDoubleMethod ATo) {
    return TCutoutOutlinePiece{std::move(AFrom), std::move(ATo), std::move(ACentre), std::move(ARadius)};
}

namespace {

std::unique_ptr<TkwViewObjectBase> MakePiece(TCutoutViewBase& AView, const TCutoutOutlinePiece& APiece,
                                             TLayerType ALayerType) {
    if (!APiece.Centre) {
        return std::make_unique<TLineView>(&AView, APiece.From, APiece.To, ALayerType);
    }
    // Copied so that the functions below own what they call: the piece belongs to the caller's
    // list, which is gone once the outline has been added.
    TPointDoubleMethod centre = APiece.Centre;
    TDoubleMethod radius = APiece.Radius;
    // The arc view takes the box around its circle and not a centre and radius, so both box
    // corners are worked out from them whenever they are asked for.
    return std::make_unique<TArcView>(
        &AView, [centre, radius] { return TView::CircleTopLeft(centre(), radius()); },
        [centre, radius] { return TView::CircleBottomRight(centre(), radius()); }, APiece.From, APiece.To,
        ALayerType);
}

} // namespace

void AddCutoutOutline(TCutoutViewBase& AView, const std::vector<TCutoutOutlinePiece>& APieces, bool AGrinding) {
    for (const TCutoutOutlinePiece& piece : APieces) {
        // Inserting at the current count appends, which keeps the children in the order of the
        // pieces.
        AView.Children().Insert(AView.Children().Count(), MakePiece(AView, piece, TLayerType::layDefault));
    }
    if (!AGrinding) {
        return;
    }
    // The grinding set needs views of its own, since each list takes over the objects it is given.
    // Both sets call the same point functions, so they keep the same geometry and differ in the
    // layer.
    TkwViewObjectList& grinding = AView.GrindingContainer().Children();
    for (const TCutoutOutlinePiece& piece : APieces) {
        grinding.Insert(grinding.Count(), MakePiece(AView, piece, TLayerType::layGrindingCutouts));
    }
}

TPointDouble CircleRayHit(const TPointDouble& ACentre, double ARadius, const TPointDouble& APoint, double ARotation,
                          const std::string& AMessage) {
    // For a slot side starting at (0, 0) and going straight up, and a hole of radius 10 about (5,
    // 20), the line crosses at 20 - 8.66 = 11.34 and at 28.66. The nearer one, 11.34, is where the
    // slot opens into the hole. APoint has to lie outside the hole on its near side for that to
    // hold.
    const TLineDouble ray = LineFromPoints(APoint, Translated(APoint, cRayReach, ARotation));
    return NearestCircleHit(ACentre, ARadius, ray, APoint, AMessage);
}

// --- Rectangle ---------------------------------------------------------------------------

double TRectangleCutoutView::Length() const {
    // The numbers in the comments on the views below take StartPoint as (0, 0), the edge running
    // right, inwards as up, a scale of 1 and no shift from PlusHeight.
    return ScaleFactor() * ShapeOf<TCPRectangle>(*this).NotchAlong().Value();
}

double TRectangleCutoutView::Depth() const {
    return ScaleFactor() * ShapeOf<TCPRectangle>(*this).NotchInwards().Value();
}

TPointDouble TRectangleCutoutView::FloorStart() const {
    // PlusHeight is applied here and not again in FloorEnd, which starts from this point; applying
    // it in both would shift the far corner twice.
    return PlusHeight(Translated(StartPoint(), Depth(), InwardRotation()));
}

TPointDouble TRectangleCutoutView::FloorEnd() const {
    return Translated(FloorStart(), Length(), LengthRotation());
}

void TRectangleCutoutView::CreatePrimitives() {
    TEdgeCutoutViewBase::CreatePrimitives();
    // A notch 100 along and 40 inwards goes (0, 0), (0, 40), (100, 40), (100, 0). The side on the
    // edge itself stays open, because there is no glass to cut there.
    AddCutoutOutline(*this,
                     {OutlineLine([this] { return StartPoint(); }, [this] { return FloorStart(); }),
                      OutlineLine([this] { return FloorStart(); }, [this] { return FloorEnd(); }),
                      OutlineLine([this] { return FloorEnd(); }, [this] { return EndPoint(); })},
                     true);
}

// --- Rounded rectangle -------------------------------------------------------------------

double TRoundedRectangleCutoutView::Length() const {
    return ScaledNotchAlong();
}

double TRoundedRectangleCutoutView::ScaledNotchAlong() const {
    return ScaleFactor() * ShapeOf<TCPRoundedRectangle>(*this).NotchAlong().Value();
}

double TRoundedRectangleCutoutView::ScaledNotchInwards() const {
    return ScaleFactor() * ShapeOf<TCPRoundedRectangle>(*this).NotchInwards().Value();
}

double TRoundedRectangleCutoutView::ScaledCornerRadius() const {
    return ScaleFactor() * ShapeOf<TCPRoundedRectangle>(*this).CornerRadius().Value();
}

TPointDouble TRoundedRectangleCutoutView::SideEnd1() const {
    // The straight side stops one corner radius short of the floor: 40 inwards with a radius of 10
    // ends it at (0, 30).
    return PlusHeight(
        Translated(StartPoint(), ScaledNotchInwards() - ScaledCornerRadius(), InwardRotation()));
}

TPointDouble TRoundedRectangleCutoutView::CornerCentre1() const {
    // One radius in from the side and one radius short of the floor, (10, 30) in the same example,
    // so the arc touches both lines without a kink.
    const TPointDouble along = Translated(StartPoint(), ScaledCornerRadius(), LengthRotation());
    return PlusHeight(Translated(along, ScaledNotchInwards() - ScaledCornerRadius(), InwardRotation()));
}

TPointDouble TRoundedRectangleCutoutView::FloorStart() const {
    const double radius = ScaledCornerRadius();
    // Built from SideEnd1, so it takes over that point's height shift: (0, 30) goes up to (0, 40)
    // and along to (10, 40).
    return Translated(Translated(SideEnd1(), radius, InwardRotation()), radius, LengthRotation());
}

TPointDouble TRoundedRectangleCutoutView::SideEnd2() const {
    return Translated(SideEnd1(), ScaledNotchAlong(), LengthRotation());
}

TPointDouble TRoundedRectangleCutoutView::CornerCentre2() const {
    // A notch 100 along with a radius of 10 moves the centre by 100 - 20 = 80, from (10, 30) to
    // (90, 30). When the length is exactly two radii, both centres fall together and the floor
    // line shrinks to a point.
    return Translated(CornerCentre1(), ScaledNotchAlong() - 2 * ScaledCornerRadius(), LengthRotation());
}

TPointDouble TRoundedRectangleCutoutView::FloorEnd() const {
    const double radius = ScaledCornerRadius();
    // Mirrors FloorStart: up one radius from (100, 30), then back against the edge direction to
    // (90, 40).
    return Translated(Translated(SideEnd2(), radius, InwardRotation()), radius,
                      OppositeAngle(LengthRotation()));
}

void TRoundedRectangleCutoutView::CreatePrimitives() {
    TEdgeCutoutViewBase::CreatePrimitives();
    const TDoubleMethod radius = [this] { return ScaledCornerRadius(); };
    // The first corner turns counter-clockwise from the floor at (10, 40) to the side at (0, 30),
    // the second from the side at (100, 30) to the floor at (90, 40).
    AddCutoutOutline(
        *this,
        {OutlineLine([this] { return StartPoint(); }, [this] { return SideEnd1(); }),
         OutlineArc([this] { return CornerCentre1(); }, radius, [this] { return FloorStart(); },
                    [this] { return SideEnd1(); }),
         OutlineLine([this] { return FloorStart(); }, [this] { return FloorEnd(); }),
         OutlineArc([this] { return CornerCentre2(); }, radius, [this] { return SideEnd2(); },
                    [this] { return FloorEnd(); }),
         OutlineLine([this] { return SideEnd2(); }, [this] { return EndPoint(); })},
        true);
}

// --- Rounded rectangle with holes --------------------------------------------------------

double TRoundedRectangleSingleHoleCutoutView::ScaledNotchAlong() const {
    // The sizes are read again from this view's own shape class, because ShapeOf raises when the
    // shape cannot be cast to the class asked for. The double hole view does the same with its
    // class.
    return ScaleFactor() * ShapeOf<TCPNotchRectRoundedSingleHole>(*this).NotchAlong().Value();
}

double TRoundedRectangleSingleHoleCutoutView::ScaledNotchInwards() const {
    return ScaleFactor() * ShapeOf<TCPNotchRectRoundedSingleHole>(*this).NotchInwards().Value();
}

double TRoundedRectangleSingleHoleCutoutView::ScaledCornerRadius() const {
    return ScaleFactor() * ShapeOf<TCPNotchRectRoundedSingleHole>(*this).CornerRadius().Value();
}

std::string TRoundedRectangleSingleHoleCutoutView::HoleDiameterText() const {
    return ShapeOf<TCPNotchRectRoundedSingleHole>(*this).HoleDiameterString();
}

double TRoundedRectangleSingleHoleCutoutView::ScaledHole1OffsetAlong() const {
    return ScaleFactor() * ShapeOf<TCPNotchRectRoundedSingleHole>(*this).HoleOffsetAlong().Value();
}

double TRoundedRectangleSingleHoleCutoutView::ScaledHole1OffsetInwards() const {
    return ScaleFactor() * ShapeOf<TCPNotchRectRoundedSingleHole>(*this).HoleOffsetInwards().Value();
}

double TRoundedRectangleSingleHoleCutoutView::HoleAlongRotation() const {
    // A vertical flip reverses the direction in which the hole offsets are counted. Both hole
    // centres go through this method, so they turn round together.
    return Cutout().FlipVertical() ? OppositeAngle(LengthRotation()) : LengthRotation();
}

double TRoundedRectangleSingleHoleCutoutView::GrindingHoleRadius() const {
    return ScaledCornerRadius() - EdgeView().GrindingAllowance();
}

TPointDouble TRoundedRectangleSingleHoleCutoutView::Hole1Centre() const {
    // Both offsets are counted from the start of the notch on the edge, not from its floor.
    return Translated(Translated(StartPoint(), ScaledHole1OffsetAlong(), HoleAlongRotation()),
                      ScaledHole1OffsetInwards(), InwardRotation());
}

void TRoundedRectangleSingleHoleCutoutView::CreatePrimitives() {
    TRoundedRectangleCutoutView::CreatePrimitives();
    const TPointDoubleMethod centre = [this] { return Hole1Centre(); };
    // The hole has to be created before its diameter text, which is given the hole.
    FInsetHole1 = AddPrimitive<THoleView>(centre, [this] { return ScaledCornerRadius(); }, TLayerType::layDefault);
    // The text is read once, at this point, while the centre is passed as a function and is worked
    // out again when asked for.
    AddPrimitive<THoleDiameterTextView>(FInsetHole1, HoleDiameterText(), centre);
    AddGrindingPrimitive<THoleView>(centre, [this] { return GrindingHoleRadius(); }, TLayerType::layGrindingCutouts);
}

double TRoundedRectangleDoubleHoleCutoutView::ScaledNotchAlong() const {
    return ScaleFactor() * ShapeOf<TCPNotchRectRoundedDoubleHole>(*this).NotchAlong().Value();
}

double TRoundedRectangleDoubleHoleCutoutView::ScaledNotchInwards() const {
    return ScaleFactor() * ShapeOf<TCPNotchRectRoundedDoubleHole>(*this).NotchInwards().Value();
}

double TRoundedRectangleDoubleHoleCutoutView::ScaledCornerRadius() const {
    return ScaleFactor() * ShapeOf<TCPNotchRectRoundedDoubleHole>(*this).CornerRadius().Value();
}

std::string TRoundedRectangleDoubleHoleCutoutView::HoleDiameterText() const {
    return ShapeOf<TCPNotchRectRoundedDoubleHole>(*this).HoleDiameterString();
}

double TRoundedRectangleDoubleHoleCutoutView::ScaledHole1OffsetAlong() const {
    return ScaleFactor() * ShapeOf<TCPNotchRectRoundedDoubleHole>(*this).Hole1OffsetAlong().Value();
}

double TRoundedRectangleDoubleHoleCutoutView::ScaledHole1OffsetInwards() const {
    return ScaleFactor() * ShapeOf<TCPNotchRectRoundedDoubleHole>(*this).Hole1OffsetInwards().Value();
}

TPointDouble TRoundedRectangleDoubleHoleCutoutView::Hole2Centre() const {
    // The second offset is counted from the first hole, not from the notch: with hole 1 at 30 and
    // an offset of 40, hole 2 lies at 70, at the same depth.
    const double along = ScaleFactor() * ShapeOf<TCPNotchRectRoundedDoubleHole>(*this).Hole2OffsetAlong().Value();
    return Translated(Hole1Centre(), along, HoleAlongRotation());
}

void TRoundedRectangleDoubleHoleCutoutView::CreatePrimitives() {
    // The inherited call adds the outline, the first hole and its diameter text, so just the
    // second hole and its grinding copy remain. The second hole gets no text of its own.
    TRoundedRectangleSingleHoleCutoutView::CreatePrimitives();
    const TPointDoubleMethod centre = [this] { return Hole2Centre(); };
    FInsetHole2 = AddPrimitive<THoleView>(centre, [this] { return ScaledCornerRadius(); }, TLayerType::layDefault);
    AddGrindingPrimitive<THoleView>(centre, [this] { return GrindingHoleRadius(); }, TLayerType::layGrindingCutouts);
}

// --- Rounded rectangle with key hole -----------------------------------------------------

namespace {

TCPNotchRectRoundedSingleKeyHole& KeyHoleNotchShape(const TCutoutViewBase& AView) {
    return ShapeOf<TCPNotchRectRoundedSingleKeyHole>(AView);
}

} // namespace

double TRoundedRectangleSingleKeyHoleCutoutView::Length() const {
    return ScaleFactor() * KeyHoleNotchShape(*this).NotchAlong().Value();
}

TPointDouble TRoundedRectangleSingleKeyHoleCutoutView::SideEnd1() const {
    TCPNotchRectRoundedSingleKeyHole& shape = KeyHoleNotchShape(*this);
    const double k = ScaleFactor();
    const double depth = k * shape.NotchInwards().Value() - k * shape.CornerRadius().Value();
    return PlusHeight(Translated(StartPoint(), depth, InwardRotation()));
}

TPointDouble TRoundedRectangleSingleKeyHoleCutoutView::CornerCentre1() const {
    TCPNotchRectRoundedSingleKeyHole& shape = KeyHoleNotchShape(*this);
    const double k = ScaleFactor();
    const double radius = k * shape.CornerRadius().Value();
    const TPointDouble along = Translated(StartPoint(), radius, LengthRotation());
    return Translated(along, k * shape.NotchInwards().Value() - radius, InwardRotation());
}

TPointDouble TRoundedRectangleSingleKeyHoleCutoutView::FloorStart() const {
    const double radius = ScaleFactor() * KeyHoleNotchShape(*this).CornerRadius().Value();
    return Translated(Translated(SideEnd1(), radius, InwardRotation()), radius, LengthRotation());
}

TPointDouble TRoundedRectangleSingleKeyHoleCutoutView::SideEnd2() const {
    // Depends on SideEnd1 and Length alone, so both sides end at the same depth.
    return Translated(SideEnd1(), Length(), LengthRotation());
}

TPointDouble TRoundedRectangleSingleKeyHoleCutoutView::CornerCentre2() const {
    const double radius = ScaleFactor() * KeyHoleNotchShape(*this).CornerRadius().Value();
    return Translated(CornerCentre1(), Length() - 2 * radius, LengthRotation());
}

TPointDouble TRoundedRectangleSingleKeyHoleCutoutView::FloorEnd() const {
    const double radius = ScaleFactor() * KeyHoleNotchShape(*this).CornerRadius().Value();
    return Translated(Translated(SideEnd2(), radius, InwardRotation()), radius,
                      OppositeAngle(LengthRotation()));
}

TPointDouble TRoundedRectangleSingleKeyHoleCutoutView::SlotStart1() const {
    TCPNotchRectRoundedSingleKeyHole& shape = KeyHoleNotchShape(*this);
    const double k = ScaleFactor();
    // The slot is centred on the hole: an offset of 50 with a key width of 20 starts it at 40, and
    // SlotStart2 then lies at 60, both on the notch floor.
    const double along = k * shape.HoleOffsetAlong().Value() - k * shape.NotchKeyWidth().Value() / 2;
    return Translated(Translated(StartPoint(), along, LengthRotation()), k * shape.NotchInwards().Value(),
                      InwardRotation());
}

TPointDouble TRoundedRectangleSingleKeyHoleCutoutView::SlotStart2() const {
    return Translated(SlotStart1(), ScaleFactor() * KeyHoleNotchShape(*this).NotchKeyWidth().Value(),
                      LengthRotation());
}

TPointDouble TRoundedRectangleSingleKeyHoleCutoutView::KeyHoleCentre() const {
    TCPNotchRectRoundedSingleKeyHole& shape = KeyHoleNotchShape(*this);
    const double k = ScaleFactor();
    // The depth of the hole is counted from the edge, not from the notch floor, so it has to
    // exceed the floor's depth for the slot to have any length.
    return Translated(Translated(StartPoint(), k * shape.HoleOffsetAlong().Value(), LengthRotation()),
                      k * shape.HoleOffsetInwards().Value(), InwardRotation());
}

double TRoundedRectangleSingleKeyHoleCutoutView::KeyHoleRadius() const {
    return ScaleFactor() * KeyHoleNotchShape(*this).HoleDiameter().Value() / 2;
}

TPointDouble TRoundedRectangleSingleKeyHoleCutoutView::SlotEnd1() const {
    // From a floor at 40 with a hole of radius 15 centred at 70, a slot side 10 off the centre
    // meets the hole at 70 - 11.18 = 58.82. A radius below half the key width has no such point
    // and raises.
    return CircleRayHit(KeyHoleCentre(), KeyHoleRadius(), SlotStart1(), InwardRotation(), rsKeyHoleNotchDoesNotWork);
}

TPointDouble TRoundedRectangleSingleKeyHoleCutoutView::SlotEnd2() const {
    return CircleRayHit(KeyHoleCentre(), KeyHoleRadius(), SlotStart2(), InwardRotation(), rsKeyHoleNotchDoesNotWork);
}

void TRoundedRectangleSingleKeyHoleCutoutView::CreatePrimitives() {
    // Calls the general edge cutout's version and not a rounded rectangle's, since the slot splits
    // the floor in two and the whole outline is listed here.
    TEdgeCutoutViewBase::CreatePrimitives();
    const TDoubleMethod cornerRadius = [this] { return ScaleFactor() * KeyHoleNotchShape(*this).CornerRadius().Value(); };
    // The hole's arc runs from SlotEnd2 round the far side to SlotEnd1, the long way, which leaves
    // the slot's mouth open. The right part of the floor is given from FloorEnd to the slot,
    // against the order of the rest; for a straight line that makes no difference.
    AddCutoutOutline(
        *this,
        {OutlineLine([this] { return StartPoint(); }, [this] { return SideEnd1(); }),
         OutlineArc([this] { return CornerCentre1(); }, cornerRadius, [this] { return FloorStart(); },
                    [this] { return SideEnd1(); }),
         OutlineLine([this] { return FloorStart(); }, [this] { return SlotStart1(); }),
         OutlineLine([this] { return SlotStart1(); }, [this] { return SlotEnd1(); }),
         OutlineArc([this] { return KeyHoleCentre(); }, [this] { return KeyHoleRadius(); },
                    [this] { return SlotEnd2(); }, [this] { return SlotEnd1(); }),
         OutlineLine([this] { return SlotEnd2(); }, [this] { return SlotStart2(); }),
         OutlineLine([this] { return FloorEnd(); }, [this] { return SlotStart2(); }),
         OutlineArc([this] { return CornerCentre2(); }, cornerRadius, [this] { return SideEnd2(); },
                    [this] { return FloorEnd(); }),
         OutlineLine([this] { return SideEnd2(); }, [this] { return EndPoint(); })},
        true);
}

// --- Key hole ----------------------------------------------------------------------------

double TKeyHoleCutoutView::Length() const {
    // The view's length along the edge is the width of the slot; the hole may be wider than that
    // without changing it.
    return ScaleFactor() * ShapeOf<TCPKeyHole>(*this).NotchWidth().Value();
}

double TKeyHoleCutoutView::HoleRadius() const {
    return ScaleFactor() * ShapeOf<TCPKeyHole>(*this).HoleDiameter().Value() / 2;
}

TPointDouble TKeyHoleCutoutView::HoleCentre() const {
    const double inwards = ScaleFactor() * ShapeOf<TCPKeyHole>(*this).HoleOffsetInwards().Value();
    // Half the slot width puts the centre on the slot's middle line, so both sides meet the hole
    // at the same depth.
    return Translated(Translated(StartPoint(), Length() / 2, LengthRotation()), inwards, InwardRotation());
}

TPointDouble TKeyHoleCutoutView::SlotEnd() const {
    return Translated(StartPoint(), Length(), LengthRotation());
}

TPointDouble TKeyHoleCutoutView::HoleMeetsStart() const {
    // A slot 10 wide with a hole 20 across and 20 inwards meets it at a depth of 11.34. With a
    // hole exactly as wide as the slot the side touches it once, at the depth of the centre.
    return CircleRayHit(HoleCentre(), HoleRadius(), StartPoint(), InwardRotation(), rsKeyHoleNotchDoesNotWork);
}

TPointDouble TKeyHoleCutoutView::HoleMeetsSlotEnd() const {
    return CircleRayHit(HoleCentre(), HoleRadius(), SlotEnd(), InwardRotation(), rsKeyHoleNotchDoesNotWork);
}

void TKeyHoleCutoutView::CreatePrimitives() {
    TEdgeCutoutViewBase::CreatePrimitives();
    // Up the near side, round the far side of the hole and back down to the edge; the arc again
    // starts at the second meeting point to run counter-clockwise.
    AddCutoutOutline(*this,
                     {OutlineLine([this] { return StartPoint(); }, [this] { return HoleMeetsStart(); }),
                      OutlineArc([this] { return HoleCentre(); }, [this] { return HoleRadius(); },
                                 [this] { return HoleMeetsSlotEnd(); }, [this] { return HoleMeetsStart(); }),
                      OutlineLine([this] { return HoleMeetsSlotEnd(); }, [this] { return SlotEnd(); })},
                     true);
}

// --- Double key hole ---------------------------------------------------------------------

double TDoubleKeyHoleCutoutView::SlotWidth() const {
    return ScaleFactor() * ShapeOf<TCPDoubleKeyHole>(*this).NotchWidth().Value();
}

double TDoubleKeyHoleCutoutView::KeyHoleOffset() const {
    return ScaleFactor() * ShapeOf<TCPDoubleKeyHole>(*this).KeyHoleOffset().Value();
}

double TDoubleKeyHoleCutoutView::Length() const {
    // The offset is the distance between the two slots' starts, so one slot width has to be added:
    // slots 10 wide and 40 apart take up 50 of the edge.
    return SlotWidth() + KeyHoleOffset();
}

double TDoubleKeyHoleCutoutView::HoleRadius() const {
    return ScaleFactor() * ShapeOf<TCPDoubleKeyHole>(*this).HoleDiameter().Value() / 2;
}

TPointDouble TDoubleKeyHoleCutoutView::HoleCentre1() const {
    const double inwards = ScaleFactor() * ShapeOf<TCPDoubleKeyHole>(*this).HoleOffsetInwards().Value();
    // With those numbers the first hole is centred at 5 along the edge and the second at 45, each
    // over the middle of its slot.
    return Translated(Translated(StartPoint(), SlotWidth() / 2, LengthRotation()), inwards, InwardRotation());
}

TPointDouble TDoubleKeyHoleCutoutView::HoleCentre2() const {
    return Translated(HoleCentre1(), KeyHoleOffset(), LengthRotation());
}

TPointDouble TDoubleKeyHoleCutoutView::SlotPoint1() const {
    // The three slot points and StartPoint bound the two slots on the edge: 0 to 10 for the first,
    // 40 to 50 for the second.
    return Translated(StartPoint(), SlotWidth(), LengthRotation());
}

TPointDouble TDoubleKeyHoleCutoutView::SlotPoint2() const {
    return Translated(StartPoint(), KeyHoleOffset(), LengthRotation());
}

TPointDouble TDoubleKeyHoleCutoutView::SlotPoint3() const {
    return Translated(SlotPoint2(), SlotWidth(), LengthRotation());
}

TPointDouble TDoubleKeyHoleCutoutView::HoleMeets1() const {
    // The first two meeting points use the first hole and its message, the last two the second
    // hole and its message; mixing them would report the wrong hole.
    return CircleRayHit(HoleCentre1(), HoleRadius(), StartPoint(), InwardRotation(), rsDoubleKeyHole1DoesNotWork);
}

TPointDouble TDoubleKeyHoleCutoutView::HoleMeets2() const {
    return CircleRayHit(HoleCentre1(), HoleRadius(), SlotPoint1(), InwardRotation(), rsDoubleKeyHole1DoesNotWork);
}

TPointDouble TDoubleKeyHoleCutoutView::HoleMeets3() const {
    return CircleRayHit(HoleCentre2(), HoleRadius(), SlotPoint2(), InwardRotation(), rsDoubleKeyHole2DoesNotWork);
}

TPointDouble TDoubleKeyHoleCutoutView::HoleMeets4() const {
    return CircleRayHit(HoleCentre2(), HoleRadius(), SlotPoint3(), InwardRotation(), rsDoubleKeyHole2DoesNotWork);
}

void TDoubleKeyHoleCutoutView::CreatePrimitives() {
    TEdgeCutoutViewBase::CreatePrimitives();
    const TDoubleMethod radius = [this] { return HoleRadius(); };
    // The line from SlotPoint1 to SlotPoint2 follows the edge, joining the two key holes into one
    // continuous outline from 0 to 50.
    AddCutoutOutline(*this,
                     {OutlineLine([this] { return StartPoint(); }, [this] { return HoleMeets1(); }),
                      OutlineArc([this] { return HoleCentre1(); }, radius, [this] { return HoleMeets2(); },
                                 [this] { return HoleMeets1(); }),
                      OutlineLine([this] { return HoleMeets2(); }, [this] { return SlotPoint1(); }),
                      OutlineLine([this] { return SlotPoint1(); }, [this] { return SlotPoint2(); }),
                      OutlineLine([this] { return SlotPoint2(); }, [this] { return HoleMeets3(); }),
                      OutlineArc([this] { return HoleCentre2(); }, radius, [this] { return HoleMeets4(); },
                                 [this] { return HoleMeets3(); }),
                      OutlineLine([this] { return HoleMeets4(); }, [this] { return SlotPoint3(); })},
                     true);
}

// --- U notch -----------------------------------------------------------------------------

double TUNotchCutoutView::Length() const {
    return ScaleFactor() * ShapeOf<TCPUNotch>(*this).NotchAlong().Value();
}

double TUNotchCutoutView::Radius() const {
    return ScaleFactor() * ShapeOf<TCPUNotch>(*this).HoleDiameter().Value() / 2;
}

TPointDouble TUNotchCutoutView::ArcCentre() const {
    const double inwards = ScaleFactor() * ShapeOf<TCPUNotch>(*this).HoleOffsetInwards().Value();
    // The centre lies halfway along the notch, at the depth where the sides end, so the rounding
    // reaches one radius further inwards than the hole offset.
    return Translated(Translated(StartPoint(), inwards, InwardRotation()), Length() / 2, LengthRotation());
}

namespace {

// How far each slanted side of a V notch runs along the edge; 0 for a U notch.
double VNotchRun(TCPUNotch& AShape, double ALength, double ARadius) {
    // A V notch 60 long with a radius of 10 gives (60 - 20) / 2 = 20, so the sides lean in to 20
    // and 40 and the arc ends are one diameter apart. For a U notch the sides stay square to the
    // edge, and the arc meets them when the length equals the diameter.
    return AShape.IsVNotch() ? (ALength - 2 * ARadius) / 2 : 0;
}

} // namespace

TPointDouble TUNotchCutoutView::ArcEnd1() const {
    TCPUNotch& shape = ShapeOf<TCPUNotch>(*this);
    const double inwards = ScaleFactor() * shape.HoleOffsetInwards().Value();
    return Translated(Translated(StartPoint(), inwards, InwardRotation()),
                      VNotchRun(shape, Length(), Radius()), LengthRotation());
}

TPointDouble TUNotchCutoutView::ArcEnd2() const {
    TCPUNotch& shape = ShapeOf<TCPUNotch>(*this);
    const double inwards = ScaleFactor() * shape.HoleOffsetInwards().Value();
    // Measured back from EndPoint with the same run as ArcEnd1, which keeps the notch symmetrical.
    return Translated(Translated(EndPoint(), inwards, InwardRotation()), VNotchRun(shape, Length(), Radius()),
                      OppositeAngle(LengthRotation()));
}

void TUNotchCutoutView::CreatePrimitives() {
    TEdgeCutoutViewBase::CreatePrimitives();
    // The arc starts at the far side and turns counter-clockwise over the inner end to the near
    // side, so the rounding bulges away from the edge.
    AddCutoutOutline(*this,
                     {OutlineLine([this] { return StartPoint(); }, [this] { return ArcEnd1(); }),
                      OutlineArc([this] { return ArcCentre(); }, [this] { return Radius(); },
                                 [this] { return ArcEnd2(); }, [this] { return ArcEnd1(); }),
                      OutlineLine([this] { return ArcEnd2(); }, [this] { return EndPoint(); })},
                     true);
}

// --- Mouse ears --------------------------------------------------------------------------

double TMouseEarsCutoutView::Length() const {
    return ScaleFactor() * ShapeOf<TCPMouseEars>(*this).NotchAlong().Value();
}

double TMouseEarsCutoutView::Radius() const {
    return ScaleFactor() * ShapeOf<TCPMouseEars>(*this).HoleDiameter().Value() / 2;
}

TPointDouble TMouseEarsCutoutView::EarCentre1() const {
    TCPMouseEars& shape = ShapeOf<TCPMouseEars>(*this);
    const double k = ScaleFactor();
    // The offset along is the distance between the ears, and what is left of the length is split
    // evenly: 100 long with ears 80 apart puts them at 10 and 90.
    const double along = (Length() - k * shape.HoleOffsetAlong().Value()) / 2;
    return PlusHeight(Translated(Translated(StartPoint(), along, LengthRotation()),
                                 k * shape.HoleOffsetInwards().Value(), InwardRotation()));
}

TPointDouble TMouseEarsCutoutView::EarCentre2() const {
    return Translated(EarCentre1(), ScaleFactor() * ShapeOf<TCPMouseEars>(*this).HoleOffsetAlong().Value(),
                      LengthRotation());
}

TPointDouble TMouseEarsCutoutView::SideMeetsEar1() const {
    const TPointDouble start = StartPoint();
    // The side is extended far beyond the notch so that it crosses the ear; the hit nearer the
    // edge is kept. An ear of radius 15 about (10, 40) is met at 40 - 11.18 = 28.82.
    const TLineDouble side =
        LineFromPoints(start, Translated(start, ConstructionReach.GetValue(), InwardRotation()));
    return NearestCircleHit(EarCentre1(), Radius(), side, start, rsMouseEarsNotchDoesNotWork);
}

TPointDouble TMouseEarsCutoutView::SideMeetsEar2() const {
    // A plain shift is enough because the ears lie equally far from their sides and at the same
    // depth, so (0, 28.82) becomes (100, 28.82).
    return Translated(SideMeetsEar1(), Length(), LengthRotation());
}

TPointDouble TMouseEarsCutoutView::FloorMeetsEar(const TPointDouble& AEarCentre) const {
    TCPMouseEars& shape = ShapeOf<TCPMouseEars>(*this);
    // The touching test uses the shape's own values before scaling, so its outcome does not change
    // with the zoom or size of the view.
    const double notchInwards = shape.NotchInwards().Value();
    const double earTop = shape.HoleOffsetInwards().Value() + shape.HoleDiameter().Value() / 2;
    // The tolerance is relative, with a floor of 1e-9 for small values: an ear top of 55 allows a
    // difference of 5.5e-8. Without this case, rounding could move the floor just past the ear,
    // leaving no hit and raising an error for a notch that fits.
    if (std::abs(notchInwards - earTop) <= 1e-9 * std::max(1.0, std::abs(earTop))) {
        // The floor touches the top of the ear.
        return Translated(AEarCentre, Radius(), InwardRotation());
    }
    const double depth = ScaleFactor() * notchInwards;
    const TPointDouble start = StartPoint();
    const TPointDouble floor = PlusHeight(Translated(start, depth, InwardRotation()));
    const double reach = ConstructionReach.GetValue();
    // The line is extended both ways from the notch's start, since the ears can reach beyond the
    // sides.
    const TLineDouble floorLine = LineFromPoints(Translated(floor, reach, OppositeAngle(LengthRotation())),
                                                 Translated(floor, reach, LengthRotation()));
    // The middle of the notch picks the inner hit on either ear. With the floor at 50, the ear
    // about (10, 40) is crossed at -1.18 and 21.18, and 21.18 is nearer to the middle at 50; the
    // ear at 90 gives 78.82.
    const TPointDouble middle =
        Translated(Translated(start, Length() / 2, LengthRotation()), depth, InwardRotation());
    return NearestCircleHit(AEarCentre, Radius(), floorLine, middle, rsMouseEarsNotchDoesNotWork);
}

TPointDouble TMouseEarsCutoutView::FloorMeetsEar1() const {
    return FloorMeetsEar(EarCentre1());
}

TPointDouble TMouseEarsCutoutView::FloorMeetsEar2() const {
    return FloorMeetsEar(EarCentre2());
}

void TMouseEarsCutoutView::CreatePrimitives() {
    TEdgeCutoutViewBase::CreatePrimitives();
    const TDoubleMethod radius = [this] { return Radius(); };
    // The floor line joins the inner hits of both ears. Each arc runs counter-clockwise round the
    // outside of its corner: the first from floor to side, the second from side to floor.
    AddCutoutOutline(*this,
                     {OutlineLine([this] { return StartPoint(); }, [this] { return SideMeetsEar1(); }),
                      OutlineArc([this] { return EarCentre1(); }, radius, [this] { return FloorMeetsEar1(); },
                                 [this] { return SideMeetsEar1(); }),
                      OutlineLine([this] { return FloorMeetsEar1(); }, [this] { return FloorMeetsEar2(); }),
                      OutlineArc([this] { return EarCentre2(); }, radius, [this] { return SideMeetsEar2(); },
                                 [this] { return FloorMeetsEar2(); }),
                      OutlineLine([this] { return SideMeetsEar2(); }, [this] { return EndPoint(); })},
                     true);
}

// --- Round notch -------------------------------------------------------------------------

double TRoundCutoutView::Radius() const {
    return ScaleFactor() * ShapeOf<TCPNotchRound>(*this).HoleDiameter().Value() / 2;
}

double TRoundCutoutView::CentreInwards() const {
    // Distance of the circle's centre from the edge; at 0 the centre lies on the edge and the
    // notch is a half circle.
    return ScaleFactor() * ShapeOf<TCPNotchRound>(*this).HoleOffsetInwards().Value();
}

double TRoundCutoutView::Length() const {
    // The circle about (HI, 0) against the edge line x = 0.
    const TLineDouble edgeLine = LineFromCoords(0, 10000, 0, -10000);
    TPointDouble hit1;
    TPointDouble hit2;
    // The notch is as long as the chord the circle cuts from the edge: a radius of 50 with the
    // centre 30 inwards gives 80. The sum is done about a fixed origin, so the view's position and
    // rotation do not enter it. A circle that misses or only touches the edge gives 0 and no
    // error.
    if (CircleLineIntersection(PointDouble(CentreInwards(), 0), edgeLine, hit1, hit2, Radius()) != 2) {
        return 0;
    }
    return DistanceBetweenPoints(hit1, hit2);
}

TPointDouble TRoundCutoutView::ArcCentre() const {
    // Half the chord along and then inwards: (40, 30) in that example, which is 50 from the start
    // and so puts both ends of the notch on the circle.
    return Translated(Translated(StartPoint(), Length() / 2, LengthRotation()), CentreInwards(),
                      InwardRotation());
}

void TRoundCutoutView::CreatePrimitives() {
    TEdgeCutoutViewBase::CreatePrimitives();
    // One arc makes up the whole outline, counter-clockwise from the end to the start over the
    // inner side. Passing false leaves the grinding container without pieces, in keeping with
    // DrawGrindingOutline below, which refuses this shape.
    AddCutoutOutline(*this,
                     {OutlineArc([this] { return ArcCentre(); }, [this] { return Radius(); },
                                 [this] { return EndPoint(); }, [this] { return StartPoint(); })},
                     false);
}

void TRoundCutoutView::DrawGrindingOutline(IVirtual2DCanvas& ACanvas) {
    TEdgeCutoutViewBase::DrawGrindingOutline(ACanvas);
    // Reached on every call that the inherited drawing completes, so a caller that draws the
    // grinding outline of a round notch has to expect the exception.
    RaiseDeveloperError(rsRoundNotchNoGrinding);
}

} // namespace vardell
