/*
 * Turns a vector-model part into scene objects. T3DPart places itself at the part's start point,
 * picks a material and, by part type, adds either a parametric object built from the part's
 * properties or plain polygons copied from the vector model's faces; the view state comes last, as
 * it works on the children present. The parametric objects share T3DBasePart, which supplies the
 * typed properties, the glass thickness and whether the panel is the inner one. They take the
 * glass to lie between Z 0, its front face, and minus its thickness, and several use the inner
 * flag to choose a face.
 */
#include "geometry/unit3DPart.h"

#include "business/Adjustment.h"
#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/PartProperties.h"
#include "core/Raise.h"
#include "core/Types.h"
#include "geometry/unit3DObjectsNew.h"
#include "geometry/unit3DPartFamily.h"
#include "geometry/unitVMConst.h"
#include "geometry/unitVMCutout.h"
#include "geometry/unitVMEdge.h"
#include "geometry/unitVMPart.h"
#include "geometry/unitVMVector.h"

#include <memory>
#include <string>
#include <vector>

namespace vardell {

namespace {

// A missing cutout counts as no double hole.
bool IsDoubleHole(const TCutout* ACutout) {
    return ACutout != nullptr && (ACutout->CutoutType() == TCutoutType::ctHoleDouble ||
                                  ACutout->CutoutType() == TCutoutType::ctHoleDoubleCountersunk);
}

// The roll that lays faces drawn in their edge's local frame (X into the glass, Y along the
// edge) onto the edge in the panel: none on a left edge.
double RollForEdge(const TEdge& AEdge, TVMEdge* AVMEdge) {
    // The roll turns local X into the glass: 90 points it up from a bottom edge, 180 to the left
    // from a right edge, 270 down from a top edge. Raked edges have no fixed direction and take
    // the vector-model edge's angle, or 0 without one.
    switch (AEdge.EdgeType()) {
    case TEdgeType::etBottom:
    case TEdgeType::etNotchLeftHorz:
    case TEdgeType::etNotchRightHorz:
        return 90;
    case TEdgeType::etRight:
    case TEdgeType::etNotchRightVert:
        return 180;
    case TEdgeType::etTop:
        return 270;
    case TEdgeType::etRakeLeft:
    case TEdgeType::etRakeRight:
        return AVMEdge != nullptr ? AVMEdge->angle() : 0.0;
    default:
        return 0;
    }
}

// A missing edge matches no type, so callers fall through to their side for other edges.
bool OnEdgeOfType(const TEdge* AEdge, TEdgeType AType) {
    return AEdge != nullptr && AEdge->EdgeType() == AType;
}

// A straight pipe of ARadius along X from 0 to ALength, every part drawn.
std::unique_ptr<T3DPipe> NewStraightPipe(const T3DMaterialLibrary& AMatLib, const std::string& AMatName,
                                         double ARadius, double ALength) {
    // Takes a radius, so callers halve the diameters they read from the properties. The caller
    // adds the pipe to the tree and places it.
    auto Pipe = std::make_unique<T3DPipe>();
    Pipe->SetMaterial(AMatLib, AMatName);
    Pipe->SetRadius(ARadius);
    Pipe->SetParts(T3DSolidParts::All());
    Pipe->SetSplineMode(T3DPipe::TSplineMode::Linear);
    Pipe->AddNode(T3DVector{0, 0, 0});
    Pipe->AddNode(T3DVector{ALength, 0, 0});
    return Pipe;
}

// A bolt of radius AH through glass AT thick, a clamp disc of radius AC on each face and a
// wheel of radius AR grooved to AI over AW, along X from -AT/2: the round roller and the round
// standoff fitting.
std::unique_ptr<T3DPipe> NewRollerPipe(const T3DMaterialLibrary& AMatLib, const std::string& AMatName,
                                       double AR, double AC, double AH, double AI, double AW, double AT) {
    auto Pipe = std::make_unique<T3DPipe>();
    Pipe->SetMaterial(AMatLib, AMatName);
    // AR is the base radius, and the nodes carry their radii as multiples of it: with AR 20 a
    // clamp radius of 15 becomes the factor 0.75.
    Pipe->SetRadius(AR);
    Pipe->SetParts(T3DSolidParts::All());
    // Two nodes at the same X make a sharp step in radius. That needs straight joins; a smooth
    // spline would round the steps off.
    Pipe->SetSplineMode(T3DPipe::TSplineMode::Linear);
    // For AT 10 and AW 10 the near clamp runs from X -5 to 0, the bolt from 0 to 10, the far clamp
    // to 15 and the wheel from 15 to 30, grooved between 17.5 and 27.5. The bolt begins at the
    // pipe's origin, so callers put that origin on a glass face.
    const std::vector<std::pair<double, double>> Nodes = {
        {-AT / 2, AC},         {0, AC},           {0, AH},          {AT, AH},         {AT, AC},
        {3 * AT / 2, AC},      {3 * AT / 2, AR},  {7 * AT / 4, AR}, {7 * AT / 4, AI}, {7 * AT / 4 + AW, AI},
        {7 * AT / 4 + AW, AR}, {2 * AT + AW, AR},
    };
    for (const auto& [X, Radius] : Nodes) {
        // A wheel without a size draws nothing rather than dividing by its radius.
        Pipe->AddNode(T3DVector{X, 0, 0}, AR != 0 ? Radius / AR : 0.0);
    }
    return Pipe;
}

} // namespace

// --- the family ---------------------------------------------------------------------------

void RaiseWrongPartProperties(const char* AMember, const char* AExpected, const TPart& APart) {
    // A part without properties is reported as "none". The callers dereference their null pointer
    // right after this call, so it must not return.
    const TPartProperties* Properties = APart.Properties();
    RaiseDeveloperError(std::string(AMember) + ": the part's properties are " +
                        (Properties != nullptr ? Properties->ClassName() : std::string("none")) + ", not " +
                        AExpected + ".");
}

template <class T>
T& T3DBasePart<T>::PropertiesOf(TPart& APart, const char* AMember, const char* AExpected) {
    // The cast gives null both for missing properties and for properties of another class, so one
    // check covers the two.
    auto* Properties = dynamic_cast<T*>(APart.Properties());
    if (Properties == nullptr) {
        RaiseWrongPartProperties(AMember, AExpected, APart);
    }
    return *Properties;
}

template <class T>
TGlassPanel* T3DBasePart<T>::Panel() const {
    return FPart.Panel();
}

template <class T>
double T3DBasePart<T>::GlassThickness() const {
    const TGlassPanel* GlassPanel = Panel();
    // Without a panel the thickness is 0, and the front and back faces fall together at Z 0.
    return GlassPanel != nullptr ? GlassPanel->Thickness() : 0.0;
}

template <class T>
bool T3DBasePart<T>::IsInner() const {
    const TGlassPanel* GlassPanel = Panel();
    // A part without a panel is treated as belonging to an outer one.
    return GlassPanel != nullptr && GlassPanel->IsInner();
}

// The member templates are defined in this source file, so other files can link against them just
// for the types instantiated here. A new properties class needs its own line, below the
// definitions.
template class T3DBasePart<TPPHandle>;
template class T3DBasePart<TPPDoorRoller>;
template class T3DBasePart<TPPDoorGuide>;
template class T3DBasePart<TPPSliderTrack>;
template class T3DBasePart<TPPSliderGlassBracket>;
template class T3DBasePart<TPPStandoffFitting>;

// --- handles ------------------------------------------------------------------------------

T3DHandleBase::T3DHandleBase(TPart& APart, const T3DMaterialLibrary& AMatLib, const std::string& AMatName,
                             const char* AMember)
    : T3DBasePart(APart, AMatLib, AMatName, AMember, "TPPHandle") {}

// The hole measures below are all read from this one cutout of the handle's properties.
TCutout& T3DHandleBase::Cutout() const {
    return Properties().Cutout();
}

double T3DHandleBase::HoleDiameter() const {
    return CutoutHoleDiameter(Cutout());
}

double T3DHandleBase::HoleOffsetInwards() const {
    return CutoutHoleOffsetInwards(Cutout());
}

double T3DHandleBase::Hole2OffsetAlong() const {
    return CutoutHole2OffsetAlong(Cutout());
}

double T3DHandleBase::Hole2OffsetInwards() const {
    return CutoutHole2OffsetInwards(Cutout());
}

double T3DHandleBase::Hole3OffsetInwards() const {
    return CutoutHole3OffsetInwards(Cutout());
}

// Handles are drawn with Y pointing into the glass and then rolled as a whole by this angle, so
// hole offsets set on their children turn with them. Without an edge they stay unrolled.
double T3DHandleBase::EdgeRotation() const {
    const TEdge* Edge = Cutout().Edge();
    return Edge != nullptr ? Edge->Rotation() : 0.0;
}

std::unique_ptr<T3DSceneObject> T3DHandleBase::NewPipeHandle(double ALength) const {
    return std::make_unique<T3DPipeHandle>(MatLib(), MatName(), DualConstValue(PipeDiameter), ALength,
                                           Properties().Depth().Value());
}

// Pitching by half a turn about X reverses the direction out of the glass and keeps the direction
// of the length. With glass 10 thick, a handle reaching from Z 0 to 50 then reaches from -10 to
// -60. Z is overwritten, not added to, so an offset set on the object beforehand is lost.
void T3DHandleBase::ToBackFace(T3DSceneObject& AObject) const {
    AObject.SetPitchAngle(AObject.PitchAngle() + 180);
    AObject.SetZ(-GlassThickness());
}

// AMake is called once per body, since a scene object has one owner and a second face needs a
// second object. Double-sided is tested first: with both faces occupied the inner flag makes no
// difference. Otherwise the single body moves to the back face on an inner panel.
template <class TMake>
void T3DHandleBase::AddBodies(T3DSceneObject& AParent, TMake AMake) const {
    T3DSceneObject* First = AParent.AddChild(AMake());
    if (Properties().DoubleSided()) {
        ToBackFace(*AParent.AddChild(AMake()));
    } else if (IsInner()) {
        ToBackFace(*First);
    }
}

T3DPipe* T3DKnobHandle::AddKnob() {
    auto Knob = std::make_unique<T3DPipe>();
    Knob->SetMaterial(MatLib(), MatName());
    Knob->SetRadius(DualConstValue(KnobRadius));
    Knob->SetParts(T3DSolidParts::All());
    Knob->SetSplineMode(T3DPipe::TSplineMode::CubicSpline);
    const double D = Properties().Depth().Value();
    // Fractions place the nodes along the depth and Factors scale the radius there. With a depth
    // of 30 the knob keeps its full radius up to 6, narrows to 0.6 at 12, widens to 0.9 at 18 and
    // is full again at 30. The two arrays and the loop's bound of 5 have to change together.
    const double Fractions[] = {0, 0.2, 0.4, 0.6, 1};
    const double Factors[] = {1, 1, 0.6, 0.9, 1};
    for (std::size_t I = 0; I < 5; ++I) {
        Knob->AddNode(T3DVector{D * Fractions[I], 0, 0}, Factors[I]);
    }
    // Y is the offset into the glass, measured before the handle's roll.
    Knob->SetY(HoleOffsetInwards());
    // Its axis out of the front face.
    Knob->SetTurnAngle(-90);
    return AddChild(std::move(Knob));
}

void T3DKnobHandle::BuildPart() {
    T3DPipe* Knob = AddKnob();
    const double T = GlassThickness();
    if (Properties().DoubleSided()) {
        T3DPipe* Back = AddKnob();
        // AddKnob leaves the turn at -90; adding 180 gives 90, which sends the axis to -Z.
        // Together with Z at -T the knob then starts on the back face and points away from it. A
        // turn leaves Y alone, so both knobs stay on the same hole.
        Back->SetTurnAngle(Back->TurnAngle() + 180);
        Back->SetZ(-T);
    } else if (IsInner()) {
        Knob->SetTurnAngle(Knob->TurnAngle() + 180);
        Knob->SetZ(-T);
    }
    SetRollAngle(EdgeRotation());
}

void T3DPullHandle::BuildPart() {
    // The holder carries the offset into the glass, so that ToBackFace can pitch the bodies about
    // their own origins without disturbing it.
    T3DDummyCube* Holder = AddChild(std::make_unique<T3DDummyCube>());
    Holder->SetY(HoleOffsetInwards());
    const double HD = HoleDiameter();
    const double Along = Hole2OffsetAlong();
    if (Properties().PullIsRectangular()) {
        AddBodies(*Holder, [&]() -> std::unique_ptr<T3DSceneObject> {
            // The bar is two hole diameters high and two longer than the hole spacing: a diameter
            // of 12 and a spacing of 200 give 24 by 224.
            auto Bar = std::make_unique<T3DRectangularBar>(MatLib(), MatName(), 2 * HD,
                                                           DualConstValue(BarWidth), 2 * HD + Along);
            Bar->SetY(-2 * HD);
            return Bar;
        });
    } else {
        AddBodies(*Holder, [&] { return NewPipeHandle(Along); });
    }
    SetRollAngle(EdgeRotation());
}

void T3DTowelBarHandle::BuildPart() {
    T3DDummyCube* Holder = AddChild(std::make_unique<T3DDummyCube>());
    Holder->SetX(Holder->X() + HoleOffsetInwards());
    const double Length = Hole2OffsetInwards();
    AddBodies(*Holder, [&] { return NewPipeHandle(Length); });
    // A towel bar runs into the glass, not along the edge. The pipe handle lies along X, so the
    // extra 90 turns X to where the other handles have Y; the holder's offset is set on X for the
    // same reason.
    SetRollAngle(EdgeRotation() + 90);
}

void T3DComboHandle::BuildPart() {
    T3DDummyCube* Holder = AddChild(std::make_unique<T3DDummyCube>());
    const double Height = Properties().Height().Value();
    const bool BarBelow = Properties().PositionBarBelowPull();

    T3DSceneObject* Pull = Holder->AddChild(NewPipeHandle(Hole2OffsetAlong()));
    // The pull starts at the same height as the bar; half a turn more makes it run the other way
    // when the bar is to be below it.
    Pull->SetRollAngle(EdgeRotation() + (BarBelow ? 180 : 0));
    Pull->SetY(-Height / 2);
    T3DSceneObject* Bar = Holder->AddChild(NewPipeHandle(Hole3OffsetInwards()));
    Bar->SetY(-Height / 2);
    // One of the two bodies goes to the back face and the other stays in front. The properties
    // alone decide which; the inner flag is not consulted. Just pitch and Z change here, so the
    // roll and Y set above stay.
    ToBackFace(Properties().ComboPullOutside() ? *Bar : *Pull);

    // The bodies sit half the height off the holder's origin, and the whole handle moves by half
    // the height, in a direction that depends on which body is below.
    SetY(Y() + (BarBelow ? -Height / 2 : Height / 2));
    Holder->SetX(Holder->X() + HoleOffsetInwards());
    SetRollAngle(EdgeRotation() + 90);
}

void T3DThruGlassPullHandle::BuildPart() {
    const double T = GlassThickness();
    T3DDisk* Disk =
        AddChild(std::make_unique<T3DDisk>(MatLib(), MatName(), Properties().Width().Value(), 1.5 * T));
    // Through the glass, standing out by a quarter of its thickness on each face.
    Disk->SetY(HoleOffsetInwards());
    // With glass 10 thick the disk is 15 long and runs from Z -12.5 to 2.5, round glass from -10
    // to 0.
    Disk->SetZ(-1.25 * T);
    SetRollAngle(EdgeRotation());
}

// --- door rollers -------------------------------------------------------------------------

void T3DDoorRoller::AddRoundRoller(double AY) {
    const TPPDoorRoller& Roller = Properties();
    const double T = GlassThickness();
    T3DPipe* Pipe =
        AddChild(NewRollerPipe(MatLib(), MatName(), Roller.RoundOuterDiameter().FValue / 2,
                               Roller.RoundClampDiameter().FValue / 2, Roller.HoleDiameter().FValue / 2,
                               Roller.RoundInnerDiameter().FValue / 2, Roller.RoundInnerWidth().FValue, T));
    Pipe->SetY(AY);
    // The bolt has to fill the glass whichever way the axis points. On an inner panel the pipe
    // starts at the back face and runs forward, with the wheel in front; on an outer one it starts
    // at the front face and runs back, with the wheel behind.
    if (IsInner()) {
        Pipe->SetZ(-T);
        Pipe->SetTurnAngle(-90);
    } else {
        Pipe->SetTurnAngle(90);
    }
    if (!Roller.RoundClampInterior()) {
        // Turning the roller round reverses its axis, and the bolt runs t along that axis from
        // the pipe's origin: the origin moves to the other face so that the bolt stays in the
        // glass and only the wheel changes sides.
        Pipe->SetTurnAngle(Pipe->TurnAngle() + 180);
        // On an outer panel with glass 10 thick and a groove 10 wide, the wheel moves from Z -15
        // to -30 over to Z 5 to 20.
        Pipe->SetZ(IsInner() ? 0.0 : -T);
    }
}

void T3DDoorRoller::BuildCarriage() {
    const TPPDoorRoller& Roller = Properties();
    const double T = GlassThickness();
    const double SetDown = Roller.HoleSetDown().FValue;
    const double Length = Roller.CarriageLength().FValue;
    const double Thickness = Roller.CarriageThickness().FValue;
    const double InnerHeight = Roller.CarriageInnerHeight().FValue;
    const double V = CutoutHole2OffsetAlong(Roller.Cutout());
    // The length beyond each hole. The start at -V / 2 - A centres profile and bar on the part's
    // X: a length of 160 over a hole spacing of 100 gives A = 30 and a start at -80.
    const double A = (Length - V) / 2;

    T3DCProfile* Profile = AddChild(
        std::make_unique<T3DCProfile>(MatLib(), MatName(), InnerHeight, Roller.CarriageInnerWidth().FValue,
                                      Roller.CarriageOverhangInnerHeight().FValue, Thickness, Length));
    Profile->SetX(-V / 2 - A);
    // The bar is as high as the profile is outside, inner height plus both walls. Its origin is at
    // its lower side, so half the height is taken off to centre it on the hole line.
    const double BarHeight = InnerHeight + 2 * Thickness;
    T3DRectangularBar* Bar =
        AddChild(std::make_unique<T3DRectangularBar>(MatLib(), MatName(), BarHeight, Thickness, Length));
    Bar->SetX(-V / 2 - A);
    Bar->SetY(-SetDown - BarHeight / 2);
    if (IsInner()) {
        Profile->SetY(-SetDown - InnerHeight / 2);
        Bar->SetZ(-T);
    } else {
        // The profile's origin is at one end of its inner height. Pitching by 180 turns that
        // height downwards, so half of it is added here where the unpitched profile has it
        // subtracted; both come out centred on the hole line.
        Profile->SetY(-SetDown + InnerHeight / 2);
        Profile->SetZ(-T);
        Profile->SetPitchAngle(180);
        Bar->SetZ(T);
    }
}

void T3DDoorRoller::BuildHanging() {
    const TPPDoorRoller& Roller = Properties();
    T3DPipe* Pipe = AddChild(NewStraightPipe(MatLib(), MatName(), Roller.HangingClampDiameter().FValue / 2,
                                             Roller.HangingClampLength().FValue));
    Pipe->SetY(-Roller.HoleSetDown().FValue);
    // Stands the pipe upright: it starts at the hole line and runs up by the clamp length.
    Pipe->SetRollAngle(90);
}

void T3DDoorRoller::BuildBottomTrackRect() {
    const TPPDoorRoller& Roller = Properties();
    const double Width = Roller.BottomTrackRectWidth().FValue;
    const double Height = Roller.BottomTrackRectHeight().FValue;
    const double O = Roller.Cutout().OffsetAmount().Value();
    T3DRectangularBar* Plates[2];
    for (T3DRectangularBar*& Plate : Plates) {
        Plate = AddChild(std::make_unique<T3DRectangularBar>(MatLib(), MatName(), Height,
                                                             DualConstValue(BarWidth), Width));
        // The offset amount cancels out, which centres the plate on the part's X: a width of 80
        // with O 20 gives -10 - 30 = -40.
        Plate->SetX(-O / 2 - (Width - O) / 2);
    }
    // The plates are equal, so one lies on each face in either case; the index decides which
    // object that is.
    Plates[IsInner() ? 0 : 1]->SetZ(-GlassThickness());
}

void T3DDoorRoller::BuildPart() {
    const TPPDoorRoller& Roller = Properties();
    switch (Roller.RollerType()) {
    case TDoorRollerType::drtRound: {
        // A bumper of the round type adds no object at all.
        if (Roller.IsBumber()) {
            return;
        }
        const double SetDown = Roller.HoleSetDown().FValue;
        AddRoundRoller(-SetDown);
        if (Roller.RequiresPair()) {
            const double Hole2 = Roller.Hole2OffsetInwards().FValue;
            // Without a second hole offset the set-down is used again as the distance: a set-down
            // of 40 puts the second roller at -80, while an offset of 60 puts it at -100.
            AddRoundRoller(-SetDown - (Hole2 != 0 ? Hole2 : SetDown));
        }
        break;
    }
    case TDoorRollerType::drtCarriage:
        BuildCarriage();
        break;
    case TDoorRollerType::drtHanging:
        BuildHanging();
        break;
    case TDoorRollerType::drtBottomTrackRect:
        BuildBottomTrackRect();
        break;
    // These types add no object, so T3DDoorRoller stays without children.
    case TDoorRollerType::drtInternal:
    case TDoorRollerType::drtBottomTrackRound:
        break;
    }
}

// --- door guides --------------------------------------------------------------------------

void T3DDoorGuide::BuildPart() {
    const TPPDoorGuide& Guide = Properties();
    const double G = GlassThickness();
    const double Length = Guide.DisplayLength().FValue;
    const double Height = Guide.DisplayHeight().FValue;
    const double Width = Guide.DisplayWidth().FValue;
    TGlassPanel* GlassPanel = Panel();
    const bool HingedRight = GlassPanel != nullptr && GlassPanel->IsDoorHingedRight();
    // From the panel's far end for a door hinged on the right.
    const double FarEndX =
        GlassPanel != nullptr ? GlassPanel->Width().Value() - Length - cDoorGuideInset : 0.0;

    if (Guide.DoubleDoorGuide()) {
        const double Middle = Guide.DisplayMiddleWidth().FValue;
        T3DWProfile* Profile = AddChild(std::make_unique<T3DWProfile>(
            MatLib(), MatName(), Height, G, (Width - Middle - G) / 2, Middle, Length));
        // Centres the guide over a span as long as the cutout's height, starting at X 0: a guide
        // of 60 over 20 starts at -20 and ends at 40.
        if (Part().HasCutout()) {
            Profile->SetX(-(Length - Part().Cutout()->Height().Value()) / 2);
        } else if (HingedRight) {
            SetX(FarEndX);
        } else {
            Profile->SetX(cDoorGuideInset);
        }
        if (IsInner()) {
            // The profile is built with its first slot on the glass. For an inner panel the second
            // slot has to hold it: with G 10 and a middle wall of 5 that slot lies at Z -15 to
            // -25, and moving it by 15 brings it to 0 to -10.
            Profile->SetZ(Middle + G);
        }
    } else {
        // The walls share what the glass leaves of the width: 30 over glass of 10 gives two walls
        // of 10.
        T3DUProfile* Profile =
            AddChild(std::make_unique<T3DUProfile>(MatLib(), MatName(), Height, G, (Width - G) / 2, Length));
        Profile->SetX(HingedRight ? FarEndX : cDoorGuideInset);
    }
    // The roll turns the children about the guide's origin and so opens the profile downwards. An
    // X set on the profile turns with it; an X set on the guide itself does not.
    if (Guide.TopMounted()) {
        SetRollAngle(180);
    }
}

// --- slider tracks ------------------------------------------------------------------------

void T3DSliderTrack::BuildPart() {
    const TPPSliderTrack& Track = Properties();
    const double T = GlassThickness();
    const double Length = Track.Length().FValue;
    const TGlassPanel* GlassPanel = Panel();
    const double Centreline = GlassPanel != nullptr ? GlassPanel->CentrelineOffset().FValue : 0.0;
    // The track lies off the glass by the centreline offset, in front of an inner panel and behind
    // an outer one. With T 10 and an offset of 25 that is Z 25 or Z -35.
    const double Z = IsInner() ? Centreline : -T - Centreline;
    const double OffsetFromTop = Track.OffsetFromTop().FValue;

    if (!Track.Rectangular()) {
        T3DPipe* Pipe = AddChild(NewStraightPipe(MatLib(), MatName(), Track.Diameter().FValue / 2, Length));
        Pipe->SetY(-OffsetFromTop);
        Pipe->SetZ(Z);
        // A round track ends here: the double track and the wall brackets below apply to
        // rectangular ones.
        return;
    }

    const double Height = Track.ProfileHeight().FValue;
    const double Depth = Track.ProfileDepth().FValue;
    const bool Double = Track.DoubleTrack();
    const double DoubleOffset = Track.DoubleTrackOffset().FValue;
    auto AddBar = [&] {
        T3DRectangularBar* Bar =
            AddChild(std::make_unique<T3DRectangularBar>(MatLib(), MatName(), Height, Depth, Length));
        // The bar's origin is at its lower side, so half the height is taken off to bring its
        // middle to the offset from the top.
        Bar->SetY(-OffsetFromTop - Height / 2);
        Bar->SetZ(Z);
        return Bar;
    };
    T3DRectangularBar* First = AddBar();
    if (Double) {
        T3DRectangularBar* Second = AddBar();
        // Both bars were added at the same Z and now move apart evenly: an offset of 40 puts them
        // 20 to either side of it.
        First->SetZ(First->Z() + DoubleOffset / 2);
        Second->SetZ(Second->Z() - DoubleOffset / 2);
    }

    if (Track.InternalWallBracket() || Track.BottomMounted()) {
        return;
    }
    auto AddWallBracket = [&](double AX) {
        // The bracket hangs on the first bar, so its position counts from that bar's origin. It is
        // 1.3 times the bar's height and shifted down by 0.15 of it to stand out evenly: over a
        // bar of 20 it is 26 high, from -3 to 23.
        T3DRectangularBar* Bracket = First->AddChild(std::make_unique<T3DRectangularBar>(
            MatLib(), MatName(), 1.3 * Height, 1.3 * Depth + (Double ? DoubleOffset : 0.0),
            cWallBracketLength));
        Bracket->SetX(AX);
        Bracket->SetY(-0.15 * Height);
        if (Double) {
            // The first bar lies half the offset in front of the middle, so this brings the
            // bracket back between the two. Its depth includes the offset to cover both bars.
            Bracket->SetZ(-DoubleOffset / 2);
        }
    };
    const TEdge* StartEdge = Track.Edge();
    // An end gets a bracket when its edge is known and borders a wall; a missing edge or parent
    // means none.
    if (StartEdge != nullptr && StartEdge->Parent() != nullptr && StartEdge->Parent()->PrevIsWall()) {
        AddWallBracket(0);
    }
    const TEdge* LastEdge = Track.LastEdge();
    if (LastEdge != nullptr && LastEdge->Parent() != nullptr && LastEdge->Parent()->NextIsWall()) {
        // Ends flush with the track, since the bracket extends along X from its own origin.
        AddWallBracket(Length - cWallBracketLength);
    }
}

// --- slider glass brackets ----------------------------------------------------------------

void T3DSliderGlassBracket::BuildPart() {
    const TPPSliderGlassBracket& Bracket = Properties();
    const double DisplayWidth = Bracket.DisplayWidth().FValue;
    const double DisplayHeight = Bracket.DisplayHeight().FValue;
    if (Bracket.Rectangular()) {
        T3DRectangularBar* Bar = AddChild(std::make_unique<T3DRectangularBar>(
            MatLib(), MatName(), DisplayHeight, DisplayWidth, Bracket.DisplayThickness().FValue));
        // The bar's length holds the bracket's thickness, and the turn points it out of the front
        // face. The width is then centred on X, which is why half of it appears in the offsets
        // below, while Y still runs up from 0.
        Bar->SetTurnAngle(-90);
        if (Bracket.UseHoles()) {
            const TEdge* Edge = Bracket.DoubleHole() ? Bracket.Cutout2().Edge() : Bracket.Cutout().Edge();
            // For a fixed inset of 50, holes 20 apart and a width of 40 this gives 50 - 10 + 20 =
            // 60. It counts into the glass, hence the negative sign on a right edge.
            const double Inset =
                Bracket.HoleFixedInset().FValue - Bracket.Hole2InsetFromHole1().FValue / 2 + DisplayWidth / 2;
            Bar->SetX(OnEdgeOfType(Edge, TEdgeType::etRight) ? -Inset : Inset);
            if (!Bracket.DoubleHole()) {
                // Centres the bracket's height on a single hole; with a double hole it rises from
                // the part's origin.
                Bar->SetY(-DisplayHeight / 2);
            }
        } else {
            // Without holes one side of the bracket lies on X 0 and its top on Y 0.
            Bar->SetX(Bracket.Cutout().AlignedRight() ? DisplayWidth / 2 : -DisplayWidth / 2);
            Bar->SetY(-DisplayHeight);
        }
    } else {
        const double Diameter = Bracket.DisplayDiameter().FValue;
        T3DDisk* Disk = AddChild(
            std::make_unique<T3DDisk>(MatLib(), MatName(), Diameter, Bracket.DisplayThickness().FValue));
        // The disk's origin is its centre, so its radius is added to the inset: a diameter of 40
        // and an inset of 15 give 35.
        const double X = Diameter / 2 + Bracket.HoleDoorInset().FValue;
        Disk->SetX(OnEdgeOfType(Part().Edge(), TEdgeType::etRight) ? -X : X);
    }
}

// --- standoff fittings --------------------------------------------------------------------

void T3DStandoffFitting::BuildPart() {
    const TPPStandoffFitting& Fitting = Properties();
    const double T = GlassThickness();
    const double SetDown = Fitting.HoleSetDown().FValue;
    if (Fitting.FittingType() == TStandoffFittingType::sftRound) {
        const double H = Fitting.HoleDiameter().FValue / 2;
        // The round fitting is sized from its hole: a hole of 12 gives H 6, a wheel radius of 18
        // and 14.4 for clamps and groove. The groove is as wide as the glass is thick.
        const double R = 3 * H;
        T3DPipe* Pipe = AddChild(NewRollerPipe(MatLib(), MatName(), R, 0.8 * R, H, 0.8 * R, T, T));
        Pipe->SetY(-SetDown);
        // As with the round roller, the bolt fills the glass and the wheel is in front of an inner
        // panel and behind an outer one.
        if (IsInner()) {
            Pipe->SetZ(-T);
            Pipe->SetTurnAngle(-90);
        } else {
            Pipe->SetTurnAngle(90);
        }
        return;
    }
    const double V = CutoutHole2OffsetAlong(Fitting.Cutout());
    auto AddPlate = [&](double AWidth, double AHeight) {
        T3DRectangularBar* Plate = AddChild(std::make_unique<T3DRectangularBar>(
            MatLib(), MatName(), AHeight, DualConstValue(BarWidth), AWidth));
        // V cancels out, so plates of different widths are both centred on the part's X: with V
        // 60, a width of 100 gives -30 - 20 = -50.
        Plate->SetX(-V / 2 - (AWidth - V) / 2);
        Plate->SetY(-SetDown - AHeight / 2);
        return Plate;
    };
    T3DRectangularBar* Front =
        AddPlate(Fitting.RectangularFrontWidth().FValue, Fitting.RectangularFrontHeight().FValue);
    // AddPlate leaves both plates at Z 0; the next statement sends one of them to the back face,
    // the front plate on an inner panel and the back plate otherwise.
    T3DRectangularBar* Back =
        AddPlate(Fitting.RectangularBackWidth().FValue, Fitting.RectangularBackHeight().FValue);
    (IsInner() ? Front : Back)->SetZ(-T);
}

// Selection comes before the kind of part, so a selected water bar shows the highlight and not its
// own material.
std::string PartMaterialName(const TPart& APart) {
    // Only a part of a design can be its selected part.
    if (APart.Shower() != nullptr && APart.Selected()) {
        return cMatHardwareFaceHighlight;
    }
    return APart.IsWaterBar() ? cMatWaterBar : cMatHardwareFace;
}

// --- T3DPart ------------------------------------------------------------------------------

T3DPart::T3DPart(T3DViewState aeViewState, const T3DMaterialLibrary& arMatLib, TVMPart& arVMPart)
    : mrVMPart(arVMPart)
    , mrPart(arVMPart.Part())
    , mrEdge(arVMPart.Edge())
    , mrMatLib(arMatLib)
    , meViewState(aeViewState) {
    // Checked before anything else because the material and the choice by type both read the
    // design part.
    if (mrPart == nullptr) {
        RaiseDeveloperError("T3DPart.Create: the vector-model part has no design part.");
    }
    const T3DVector Start = ScenePoint(mrVMPart.StartPoint());
    // Z starts at 0, the front face; the objects added below apply their own Z offsets.
    SetPosition(Start.X, Start.Y, 0);
    const std::string MatName = PartMaterialName(*mrPart);
    TPart& Part = *mrPart;
    switch (Part.PartType()) {
    case TPartType::ptHandle:
        BuildHandle(MatName);
        break;
    case TPartType::ptSliderTrack: {
        auto Track = T3DBasePart<TPPSliderTrack>::Create<T3DSliderTrack>(Part, mrMatLib, MatName);
        const TPPSliderTrack& Properties = Track->Properties();
        double TrackY = 0;
        if (Properties.BottomMounted() && Part.Panel() != nullptr) {
            // A bottom track goes below the panel by half its own height: a panel of 2000 and a
            // profile of 30 give -2015. The track still takes its offset from the top off this.
            TrackY = -Part.Panel()->Height().Value() - Properties.ProfileHeight().FValue / 2;
        }
        // Replaces the start point set above: a track is measured from the panel's origin. Its
        // properties have been read by now, as the next line gives the object away.
        SetPosition(0, TrackY, 0);
        AddChild(std::move(Track));
        break;
    }
    case TPartType::ptSliderGlassBracket:
        AddChild(T3DBasePart<TPPSliderGlassBracket>::Create<T3DSliderGlassBracket>(Part, mrMatLib, MatName));
        break;
    case TPartType::ptStandoffFitting:
        AddChild(T3DBasePart<TPPStandoffFitting>::Create<T3DStandoffFitting>(Part, mrMatLib, MatName));
        break;
    case TPartType::ptDoorRoller:
        AddChild(T3DBasePart<TPPDoorRoller>::Create<T3DDoorRoller>(Part, mrMatLib, MatName));
        break;
    case TPartType::ptDoorGuide:
        AddChild(T3DBasePart<TPPDoorGuide>::Create<T3DDoorGuide>(Part, mrMatLib, MatName));
        break;
    default:
        // Part types without a parametric object of their own show the vector model's faces.
        BuildFaces(MatName);
        break;
    }
    // Has to follow the building, because it sets the visibility of the children that exist at
    // this moment.
    SetViewState(aeViewState);
}

void T3DPart::BuildHandle(const std::string& AMatName) {
    auto* Handle = dynamic_cast<TPPHandle*>(mrPart->Properties());
    if (Handle == nullptr) {
        RaiseWrongPartProperties("T3DPart", "TPPHandle", *mrPart);
    }
    using THandlePart = T3DBasePart<TPPHandle>;
    switch (Handle->HandleType()) {
    case THandleType::htKnob:
        AddChild(THandlePart::Create<T3DKnobHandle>(*mrPart, mrMatLib, AMatName));
        break;
    case THandleType::htPull:
        AddChild(THandlePart::Create<T3DPullHandle>(*mrPart, mrMatLib, AMatName));
        break;
    case THandleType::htTowelBar:
        AddChild(THandlePart::Create<T3DTowelBarHandle>(*mrPart, mrMatLib, AMatName));
        break;
    case THandleType::htCombo:
        AddChild(THandlePart::Create<T3DComboHandle>(*mrPart, mrMatLib, AMatName));
        break;
    case THandleType::htThruGlassPull:
        AddChild(THandlePart::Create<T3DThruGlassPullHandle>(*mrPart, mrMatLib, AMatName));
        break;
    // Nothing is added; flatFrame then returns null and the view state has no child to set.
    case THandleType::htUndefined:
        break;
    }
}

void T3DPart::BuildFaces(const std::string& AMatName) {
    TVMFaceList& Faces = mrVMPart.VMFaces();
    for (std::size_t I = 0; I < Faces.Count(); ++I) {
        const TVMFace& Face = *Faces.Item(I);
        auto Polygon = std::make_unique<T3DPolygon>();
        // Drawn on both sides, so a face stays visible whichever way its nodes run.
        Polygon->SetSides(T3DPolygon::TSides::Both);
        Polygon->SetMaterial(mrMatLib, AMatName);
        for (std::size_t K = 0; K < Face.Count(); ++K) {
            Polygon->AddNode(ScenePoint(*Face.mGetItem(K)));
        }
        AddChild(std::move(Polygon));
    }

    // A glass pivot placed by its own main cutout stands off the edge by its clearance.
    if (mrPart->PartType() == TPartType::ptGlassPivot && mrVMPart.VMCutout() != nullptr &&
        mrVMPart.VMCutout()->cutout() == mrPart->Cutout() && mrPart->Clearance() != nullptr) {
        SetY(Y() + mrPart->Clearance()->Amount().Value());
    }

    // A fitting of two glasses placed by the second cutout moves along the edge by half the
    // double hole of its main cutout.
    TCutout* Main = mrPart->Cutout();
    TCutout* Adj = mrPart->CutoutAdj();
    // Tells by pointer which of the two cutouts the vector model used to place the part.
    const bool PlacedByAdj =
        mrVMPart.VMCutout() != nullptr && Adj != nullptr && mrVMPart.VMCutout()->cutout() == Adj;
    if (PlacedByAdj && Main != nullptr) {
        const double Half = Main->Height().Value() / 2;
        const bool OnLeft = Main->Edge() != nullptr && Main->Edge()->EdgeType() == TEdgeType::etLeft;
        // The moves add to the position set in the constructor. With a main cutout 60 high on a
        // left edge, one double hole moves the part by 30 and double holes in both cutouts by 60;
        // on other edges it moves the other way.
        const double Move = OnLeft ? Half : -Half;
        if (IsDoubleHole(Main)) {
            SetY(Y() + Move);
        }
        if (IsDoubleHole(Adj)) {
            SetY(Y() + Move);
        }
    }

    // The faces are drawn in the edge's own frame, so the roll goes on the part as a whole. It
    // turns about the part's origin and leaves the shifts above unaffected.
    if (mrEdge != nullptr) {
        SetRollAngle(RollForEdge(*mrEdge, mrVMPart.VMEdge()));
    }
}

// The first child added, or null for a part that drew nothing. SetViewState keeps this same child
// visible in wire frame.
T3DSceneObject* T3DPart::flatFrame() const {
    return Count() > 0 ? Child(0) : nullptr;
}

void T3DPart::SetViewState(T3DViewState AValue) {
    meViewState = AValue;
    const bool WireFrame = AValue == vsWireFrame;
    for (std::size_t I = 0; I < Count(); ++I) {
        // A part with six faces shows just the first in wire frame and all six in any other state.
        // Children added later keep their own visibility until this runs again.
        Child(I)->SetVisible(I == 0 || !WireFrame);
    }
}

} // namespace vardell
