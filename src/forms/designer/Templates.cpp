/*
 * Builds the template list, turns a template into a design's panels and draws a template as nested
 * 3D frames. The list constructor makes one template per table row and door type, and
 * MakeTemplatePanel fills each with panel objects that refer back to it. GenerateShower needs no
 * drawing: it walks the panels and adds their types to a shower. DrawTo walks the same panels,
 * hanging each frame in the one before it, while every AddFrame stores a width and turn angle in
 * its panel. AngleToDoor and GetMaxExtents read those stored values, so they describe the last
 * drawing and must be called after it.
 */
#include "forms/designer/Templates.h"

#include "business/Shower.h"
#include "core/Container.h"
#include "core/Raise.h"
#include "forms/designer/BaseTemplates.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

namespace vardell {

namespace {

// The outlines below repeat these widths as plain numbers (600 for the door leaf, 400 for fixed
// glass and for each leaf of a pair), so a width and its outlines have to change together.
constexpr int cFixedWidth = 400;
constexpr int cDoorWidth = 600;
constexpr int cPairWidth = 800;
constexpr double cGlassThickness = 10;
constexpr char cGlass[] = "matGlass";
constexpr char cHardware[] = "matHardware";

using TOutline = std::vector<T3DContourPoint>;

// Outlines run anticlockwise from the lower left with Y upwards, and the glass ends at 1500. Fixed
// panels keep a reference to their outline instead of a copy, which is why these live as long as
// the program.
const TOutline cDoorLeaf{{0, 0}, {600, 0}, {600, 1500}, {0, 1500}};
const TOutline cFixedGlass{{0, 0}, {400, 0}, {400, 1500}, {0, 1500}};
// The nib glass starts 500 up over its whole width, while each notch glass starts 500 up over only
// half of it: X 0 to 200 for the left notch, 200 to 400 for the right one.
const TOutline cNibGlass{{0, 500}, {400, 500}, {400, 1500}, {0, 1500}};
const TOutline cNotchLeftGlass{{0, 500}, {200, 500}, {200, 0}, {400, 0}, {400, 1500}, {0, 1500}};
const TOutline cNotchRightGlass{{0, 0}, {200, 0}, {200, 500}, {400, 500}, {400, 1500}, {0, 1500}};
const TOutline cHingeProfile{{0, 0}, {50, 0}, {50, 10}, {10, 10}, {10, 20}, {50, 20}, {50, 30}, {0, 30}};
const TOutline cTrackProfile{{0, 0}, {30, 0}, {30, 14}, {0, 14}};

// The parent takes ownership, so the returned reference holds only until the parent deletes its
// children, as DrawTo does at the start of the next drawing.
template <class T>
T& AddObject(T3DSceneObject& AParent, const char* AName) {
    return *AParent.AddChild(std::make_unique<T>(AName));
}

T3DExtrusionSolid& AddExtrusion(T3DSceneObject& AParent, const char* AName, const TOutline& AOutline,
                                double AHeight, const T3DSolidParts& AParts, const T3DMaterialLibrary& AMatLib,
                                const char* AMaterial) {
    auto& solid = AddObject<T3DExtrusionSolid>(AParent, AName);
    solid.AddContour(AOutline);
    solid.SetHeight(AHeight);
    solid.SetParts(AParts);
    solid.SetMaterial(AMatLib, AMaterial);
    return solid;
}

void AddGlass(T3DSceneObject& AParent, const TOutline& AOutline, const T3DMaterialLibrary& AMatLib) {
    AddExtrusion(AParent, "Glass", AOutline, cGlassThickness, T3DSolidParts{true, false, true, true}, AMatLib, cGlass);
}

// A holder at AX, AY (Z 5), turned 180 for hardware on the leaf's right edge.
T3DDummyCube& AddHolder(T3DSceneObject& ALeaf, const char* AName, double AX, double AY, bool ARightEdge) {
    auto& holder = AddObject<T3DDummyCube>(ALeaf, AName);
    holder.SetPosition(AX, AY, 5);
    // The half turn reverses the holder's X, so the offsets written for the left edge also point
    // into the leaf from the right edge.
    if (ARightEdge)
        holder.SetTurnAngle(180);
    return holder;
}

// The top and bottom hinges on the leaf's left edge at AX, or on its right edge.
void AddHinges(T3DSceneObject& ALeaf, double AX, bool ARightEdge, const T3DMaterialLibrary& AMatLib) {
    // Both hinges sit 150 from an end of the 1500 high glass: 150 from the bottom, and 1350, which
    // is 150 below the top.
    for (const auto& [name, height] : {std::pair{"BottomHinge", 150.0}, std::pair{"TopHinge", 1350.0}}) {
        T3DDummyCube& holder = AddHolder(ALeaf, name, AX, height, ARightEdge);
        T3DExtrusionSolid& hinge = AddExtrusion(holder, "Hinge", cHingeProfile, 100,
                                                T3DSolidParts{true, true, false, false}, AMatLib, cHardware);
        hinge.SetPosition(-10, 50, -15);
        hinge.SetPitchAngle(-90);
    }
}

// A quarter circle about ACentre from AFromDegrees to AToDegrees as 21 points; the first point,
// which the path already holds, is left out.
void AddQuarter(T3DPipe& APipe, double ACentreX, double ACentreY, double AFromDegrees, double AToDegrees) {
    constexpr double radius = 20;
    // Counting from 1 skips the start point. From -90 to 0 degrees the step is 4.5, so the first
    // node is at -85.5 and the last exactly at 0, where the next straight piece begins.
    for (int i = 1; i <= 20; ++i) {
        const double angle = (AFromDegrees + (AToDegrees - AFromDegrees) * i / 20.0) * std::numbers::pi / 180.0;
        APipe.AddNode(T3DVector{ACentreX + radius * std::cos(angle), ACentreY + radius * std::sin(angle), 0});
    }
}

// The pull handle: a closed loop across the glass, 45 out on one face and 65 on the other.
void AddPullHandle(T3DSceneObject& ALeaf, double AX, const T3DMaterialLibrary& AMatLib) {
    auto& handle = AddObject<T3DPipe>(ALeaf, "PullHandle");
    handle.SetRadius(10);
    handle.AddNode(T3DVector{0, 0, 0});
    handle.AddNode(T3DVector{25, 0, 0});
    // Each quarter relies on the node before it being its start point. Here that is (25, 0), and
    // the arc about (25, 20) ends at (45, 20); the next node (45, 180) in turn starts the arc
    // about (25, 180), which ends at (25, 200).
    AddQuarter(handle, 25, 20, -90, 0);
    handle.AddNode(T3DVector{45, 180, 0});
    AddQuarter(handle, 25, 180, 0, 90);
    handle.AddNode(T3DVector{0, 200, 0});
    handle.AddNode(T3DVector{-45, 200, 0});
    AddQuarter(handle, -45, 180, 90, 180);
    handle.AddNode(T3DVector{-65, 20, 0});
    AddQuarter(handle, -45, 20, 180, 270);
    handle.AddNode(T3DVector{0, 0, 0});
    handle.SetMaterial(AMatLib, cHardware);
    // The loop is drawn in X and Y; the quarter turn swings its X reach to run through the glass,
    // leaving the 200 height upright from 600 to 800.
    handle.SetTurnAngle(-90);
    handle.SetPosition(AX, 600, 15);
}

// The finger pull of a slider leaf, on the front face or the other one.
void AddFingerPull(T3DSceneObject& ALeaf, double AX, bool AOtherFace, const T3DMaterialLibrary& AMatLib) {
    auto& pull = AddObject<T3DPipe>(ALeaf, "FingerPull");
    pull.SetRadius(25);
    pull.AddNode(T3DVector{0, 0, 0});
    pull.AddNode(T3DVector{14, 0, 0});
    pull.SetMaterial(AMatLib, cHardware);
    pull.SetRollAngle(-90);
    // The opposite turns and the opposite Z offsets belong together: they put the same 14 long
    // pipe on one face or the other.
    pull.SetTurnAngle(AOtherFace ? 90 : -90);
    pull.SetPosition(AX, 600, AOtherFace ? 7 : -7);
}

// The slider track over the leaf, ALength long, starting AStart along the holder's X.
void AddTrack(T3DSceneObject& ALeaf, bool ARightEdge, double ALength, double AStart,
              const T3DMaterialLibrary& AMatLib) {
    // The holder stands 10 above the 1500 high glass. For a right door it is at X 600 and
    // reversed, so the track runs back over the leaf and a negative AStart still moves it outwards
    // past the holder's edge.
    T3DDummyCube& holder = AddHolder(ALeaf, "TrackHolder", ARightEdge ? cDoorWidth : 0, 1510, ARightEdge);
    T3DExtrusionSolid& track =
        AddExtrusion(holder, "SliderTrack", cTrackProfile, ALength, T3DSolidParts{}, AMatLib, cHardware);
    track.SetRollAngle(90);
    track.SetPitchAngle(270);
    track.SetPosition(AStart, -30, -7);
}

// --- the kinds -----------------------------------------------------------------------------

class TTemplatePanelSideBase : public TTemplateBasePanel {
public:
    using TTemplateBasePanel::TTemplateBasePanel;
    // A side panel continues the line of its left neighbour whatever the template's corner is; the
    // return kinds keep the base answer and take the template's configuration.
    TShowerConfiguration GetJoinConfiguration(TShowerConfiguration) const override {
        return TShowerConfiguration::scInline;
    }
    bool IsSide() const override { return true; }
};

class TTemplatePanelReturnBase : public TTemplateBasePanel {
public:
    using TTemplateBasePanel::TTemplateBasePanel;
    bool IsReturn() const override { return true; }
};

// A fixed panel of one glass shape, in line or turned by the corner.
template <class TBase>
class TFixedTemplatePanel : public TBase {
public:
    // AClassName and AGlass are kept by pointer and reference, not copied, so both must outlive
    // the panel. MakeTemplatePanel passes string literals and the outlines above.
    TFixedTemplatePanel(TTemplate& AParent, const char* AClassName, TPanelType APanelType, const TOutline& AGlass,
                        bool ANib)
        : TBase(AParent)
        , FClassName(AClassName)
        , FPanelType(APanelType)
        , FGlass(AGlass)
        , FNib(ANib) {}
    std::string ClassName() const override { return FClassName; }
    TPanelType GetPanelType() const override { return FPanelType; }
    bool HasNib() const override { return FNib; }
    T3DDummyCube& CreateGLPanel(T3DDummyCube& AParentFrame, bool) override {
        // The glass starts at the frame's X 0, so the gap lies behind it, before the next panel: a
        // gap of 5 gives a frame width of 405. IsReturn of the base class decides whether the
        // frame turns by the corner angle.
        TGLTemplatePanel& frame =
            this->AddFrame(AParentFrame, this->FPanelGap + cFixedWidth, this->IsReturn() ? this->ReturnTurnAngle() : 0);
        AddGlass(frame, FGlass, *this->FMatLib);
        return frame;
    }

private:
    const char* FClassName;
    TPanelType FPanelType;
    const TOutline& FGlass;
    bool FNib;
};

// One class serves both door kinds, since they differ only in how they join and turn. Whether the
// door is left, right or a pair is read from the template when drawing, not stored here.
class TTemplatePanelDoorBase : public TTemplateBasePanel {
public:
    TTemplatePanelDoorBase(TTemplate& AParent, bool AReturn)
        : TTemplateBasePanel(AParent)
        , FReturn(AReturn) {}
    std::string ClassName() const override {
        return FReturn ? "TTemplatePanelReturnDoor" : "TTemplatePanelSideDoor";
    }
    TShowerConfiguration GetJoinConfiguration(TShowerConfiguration AConfiguration) const override {
        return FReturn ? AConfiguration : TShowerConfiguration::scInline;
    }
    // GenerateShower does not add this type: it tests IsDoor first and chooses the hinged types
    // from the template's door type.
    TPanelType GetPanelType() const override { return TPanelType::DoorPanel; }
    bool IsDoor() const override { return true; }
    bool IsReturn() const override { return FReturn; }
    bool IsSide() const override { return !FReturn; }

    T3DDummyCube& CreateGLPanel(T3DDummyCube& AParentFrame, bool ASwingDoor) override {
        const TDoorType door = FParent.DoorType();
        const int width = FPanelGap + (door == cDoorPair ? cPairWidth : cDoorWidth);
        TGLTemplatePanel& frame = AddFrame(AParentFrame, width, FReturn ? ReturnTurnAngle() : 0);
        const T3DMaterialLibrary& lib = *FMatLib;
        auto& leaf = AddObject<T3DDummyCube>(frame, "Leaf");
        if (door == cDoorPair) {
            AddGlass(leaf, cFixedGlass, lib);
            auto& second = AddObject<T3DDummyCube>(leaf, "SecondLeaf");
            // The first glass is 400 wide, so this leaves 5 between the two leaves, independent of
            // the panel gap.
            second.SetX(405);
            AddGlass(second, cFixedGlass, lib);
            if (ASwingDoor) {
                AddHinges(leaf, 0, false, lib);
                // Both handles end up 65 from the meeting edge: 335 on the 400 wide first leaf and
                // 65 on the second. The hinges go to the outer edges, 0 and 400.
                AddPullHandle(leaf, 535 - 200, lib);
                AddHinges(second, cDoorWidth - 200, true, lib);
                AddPullHandle(second, 65, lib);
            } else {
                // The pair has a single track, hung on the first leaf and long enough for both;
                // the finger pulls sit 50 from the outer edges, on opposite faces.
                AddSliderTrack(leaf, cPairWidth);
                AddFingerPull(leaf, 50, false, lib);
                AddFingerPull(second, 350, true, lib);
            }
            return frame;
        }
        AddGlass(leaf, cDoorLeaf, lib);
        // A right door mirrors a left one: hinges at 600 instead of 0 and the handle at 65 instead
        // of 535, always on the side away from the hinges.
        const bool right = door == cDoorRight;
        if (ASwingDoor) {
            AddHinges(leaf, right ? cDoorWidth : 0, right, lib);
            AddPullHandle(leaf, right ? 65 : 535, lib);
        } else {
            AddSliderTrack(leaf, cDoorWidth);
            AddFingerPull(leaf, right ? 50 : 550, false, lib);
        }
        return frame;
    }

private:
    // The track reaches over the in-line neighbours: it grows by a fixed panel and its gap for
    // each, and starts further back on the side away from its holder's edge.
    void AddSliderTrack(T3DDummyCube& ALeaf, double ALength) {
        const TDoorType door = FParent.DoorType();
        const double over = cFixedWidth + FPanelGap;
        double length = ALength;
        double start = 0;
        // The left neighbour counts only when this door is itself in line with it, so a return
        // door gets no extension there. Left doors and pairs have their holder at the left edge
        // and must start further back; a right door's reversed track reaches that side by its
        // length alone.
        if (!IsFirst() && IsSide()) {
            length += over;
            if (door == cDoorLeft || door == cDoorPair)
                start -= over;
        }
        const TTemplateBasePanel* next = GetNext();
        // Here the next panel's own kind decides, because a return turns away from the track.
        // Example with gap 5 and in-line neighbours on both sides: a 600 track becomes 600 + 405 +
        // 405 = 1410 and starts at -405, for a left and a right door alike.
        if (next != nullptr && next->IsSide()) {
            length += over;
            if (door == cDoorRight)
                start -= over;
        }
        AddTrack(ALeaf, door == cDoorRight, length, start, *FMatLib);
    }

    bool FReturn;
};

using TSideKind = TFixedTemplatePanel<TTemplatePanelSideBase>;
using TReturnKind = TFixedTemplatePanel<TTemplatePanelReturnBase>;

} // namespace

// --- TTemplateBasePanel -----------------------------------------------------------------------

TTemplateBasePanel::TTemplateBasePanel(TTemplate& AParent)
    : FParent(AParent) {}

// This version does not go through AddFrame, so the panel's stored width and turn angle stay as
// they were.
T3DDummyCube& TTemplateBasePanel::CreateGLPanel(T3DDummyCube& AParentFrame, bool) {
    return AddObject<T3DDummyCube>(AParentFrame, "Panel");
}

TShowerConfiguration TTemplateBasePanel::GetJoinConfiguration(TShowerConfiguration AConfiguration) const {
    return AConfiguration;
}

T3DDummyCube& TTemplateBasePanel::DrawPanel(T3DDummyCube& AParentFrame, const T3DMaterialLibrary& AMatLib,
                                            int APanelGap, bool ASwingDoor) {
    // The drawing code of the fixed and door kinds dereferences this pointer and reads the gap, so
    // a panel has to be drawn through DrawPanel, not by calling CreateGLPanel directly. Only the
    // address is kept; the library stays the caller's.
    FMatLib = &AMatLib;
    FPanelGap = APanelGap;
    return CreateGLPanel(AParentFrame, ASwingDoor);
}

bool TTemplateBasePanel::IsFirst() const {
    const auto& panels = FParent.Panels();
    return !panels.empty() && panels.front().get() == this;
}

bool TTemplateBasePanel::IsLast() const {
    const auto& panels = FParent.Panels();
    return !panels.empty() && panels.back().get() == this;
}

TTemplateBasePanel* TTemplateBasePanel::GetNext() const {
    const auto& panels = FParent.Panels();
    const auto at = std::find_if(panels.begin(), panels.end(), [this](const auto& A) { return A.get() == this; });
    // The result is also nullptr for a panel that its template's list does not hold, as while it
    // is still being made.
    if (at == panels.end() || std::next(at) == panels.end())
        return nullptr;
    return std::next(at)->get();
}

// APoint is a copy, so the caller's point is unchanged. A width of 405 at 90 degrees adds 405 to Y
// and practically nothing to X; a panel not yet drawn has width 0 and leaves the point where it
// is.
TPointDouble TTemplateBasePanel::TranslateExtents(TPointDouble APoint, double AAngle) const {
    const double radians = AAngle * std::numbers::pi / 180.0;
    APoint.X += FWidth * std::cos(radians);
    APoint.Y += FWidth * std::sin(radians);
    return APoint;
}

TGLTemplatePanel& TTemplateBasePanel::AddFrame(T3DDummyCube& AParentFrame, int AWidth, double ATurnAngle) {
    auto& frame = AddObject<TGLTemplatePanel>(AParentFrame, "TemplatePanel");
    frame.SetWidth(AWidth);
    // The panel keeps its own copies of the width and angle, so the extents can be computed
    // without reaching into the scene objects.
    FWidth = AWidth;
    // The first panel's parent is the caller's plain cube, so the cast gives nullptr and the frame
    // starts at X 0. Later frames start where the previous panel and its gap end.
    const auto* parentPanel = dynamic_cast<const TGLTemplatePanel*>(&AParentFrame);
    frame.SetX(parentPanel != nullptr ? parentPanel->Width() : 0);
    frame.SetTurnAngle(ATurnAngle);
    FTurnAngle = frame.TurnAngle();
    return frame;
}

double TTemplateBasePanel::ReturnTurnAngle() const {
    return FParent.ConfigAngle();
}

// The panel keeps a reference to ATemplate, which must therefore outlive it and stay at the same
// address.
std::unique_ptr<TTemplateBasePanel> MakeTemplatePanel(TTemplatePanelType AKind, TTemplate& ATemplate) {
    using K = TTemplatePanelType;
    switch (AKind) {
    case K::tptSide:
        return std::make_unique<TSideKind>(ATemplate, "TTemplatePanelSide", TPanelType::SidePanel, cFixedGlass, false);
    case K::tptSideDoor:
        return std::make_unique<TTemplatePanelDoorBase>(ATemplate, false);
    case K::tptSideNotchLeft:
        return std::make_unique<TSideKind>(ATemplate, "TTemplatePanelSideNotchLeft", TPanelType::SideNotchLeft,
                                           cNotchLeftGlass, false);
    case K::tptSideNotchRight:
        return std::make_unique<TSideKind>(ATemplate, "TTemplatePanelSideNotchRight", TPanelType::SideNotchRight,
                                           cNotchRightGlass, false);
    case K::tptSideNib:
        return std::make_unique<TSideKind>(ATemplate, "TTemplatePanelSideNib", TPanelType::SideNib, cNibGlass, true);
    case K::tptReturn:
        return std::make_unique<TReturnKind>(ATemplate, "TTemplatePanelReturn", TPanelType::ReturnPanel, cFixedGlass,
                                             false);
    case K::tptReturnDoor:
        return std::make_unique<TTemplatePanelDoorBase>(ATemplate, true);
    case K::tptReturnNotchLeft:
        return std::make_unique<TReturnKind>(ATemplate, "TTemplatePanelReturnNotchLeft",
                                             TPanelType::ReturnNotchLeft, cNotchLeftGlass, false);
    case K::tptReturnNotchRight:
        return std::make_unique<TReturnKind>(ATemplate, "TTemplatePanelReturnNotchRight",
                                             TPanelType::ReturnNotchRight, cNotchRightGlass, false);
    case K::tptReturnNib:
        return std::make_unique<TReturnKind>(ATemplate, "TTemplatePanelReturnNib", TPanelType::ReturnNib, cNibGlass,
                                             true);
    }
    // Reached only by a kind that has no case above.
    RaiseDeveloperError("There is no template panel of kind " + std::to_string(static_cast<int>(AKind)));
}

// --- TTemplate ----------------------------------------------------------------------------------

double TTemplate::TotalAngle() const {
    double total = 0;
    for (const auto& panel : FPanels)
        total += panel->TurnAngle();
    return total;
}

// The door's own turn is included: for an undrawn template the result is 0, and for a side panel
// followed by a return door on a square corner it is 90 once drawn.
double TTemplate::AngleToDoor() const {
    double angle = 0;
    for (const auto& panel : FPanels) {
        angle += panel->TurnAngle();
        if (panel->IsDoor())
            break;
    }
    return angle;
}

double TTemplate::ConfigAngle() const {
    switch (FConfiguration) {
    case TShowerConfiguration::scSquare:
        return 90;
    case TShowerConfiguration::scQuadrant:
        return 45;
    default:
        return 0;
    }
}

void TTemplate::GenerateShower(TShower& AShower) const {
    // Lives until the function returns, so clearing the design and adding every panel fall within
    // the same update.
    TShowerUpdate update(&AShower);
    AShower.ClearDesign();
    AShower.SetConfiguration(FConfiguration);
    AShower.SetTemplateId(FDBTemplateId);
    // Has to precede the loop, since the pair branch reads the shower type back from AShower to
    // choose the order of its doors.
    AShower.SetShowerType(FShowerType);
    for (const auto& panel : FPanels) {
        const TShowerConfiguration join = panel->GetJoinConfiguration(FConfiguration);
        if (panel->IsDoor()) {
            if (FDoorType == cDoorLeft) {
                AShower.AddPanel(TPanelType::DoorHingedLeft, join);
            } else if (FDoorType == cDoorRight) {
                AShower.AddPanel(TPanelType::DoorHingedRight, join);
            } else if (FDoorType == cDoorPair) {
                // A slider's pair starts with its right-hand kind; the second door is in line.
                const bool slider = AShower.ShowerType() == TShowerType::stSlider;
                AShower.AddPanel(slider ? TPanelType::DoorHingedRight : TPanelType::DoorHingedLeft, join);
                AShower.AddPanel(slider ? TPanelType::DoorHingedLeft : TPanelType::DoorHingedRight,
                                 TShowerConfiguration::scInline);
            }
        } else if (panel->IsReturn() || panel->IsSide()) {
            AShower.AddPanel(panel->GetPanelType(), join);
        } else {
            AShower.AddPanel(panel->GetPanelType(), TShowerConfiguration::scCustom);
        }
    }
}

void TTemplate::DrawTo(T3DDummyCube& AParent, const T3DMaterialLibrary& AMatLib, int APanelGap, bool ASwingDoor,
                       T3DScene* AScene) {
    // Stays alive to the end of the function when there is a scene, so it also covers the final
    // turn and position; without a scene it stays empty.
    std::optional<T3DSceneUpdate> update;
    if (AScene != nullptr)
        update.emplace(*AScene);
    AParent.DeleteChildren();
    T3DDummyCube* frame = &AParent;
    T3DDummyCube* first = nullptr;
    for (const auto& panel : FPanels) {
        // Each returned frame becomes the parent of the next, so a panel's position and turn are
        // relative to its predecessor and one corner carries all later panels round with it.
        frame = &panel->DrawPanel(*frame, AMatLib, APanelGap, ASwingDoor);
        if (first == nullptr)
            first = frame;
    }
    // Must follow the loop, because it works from the widths and angles the panels have just
    // stored.
    const TkwWorldExtents extents = GetMaxExtents();
    // Turning the first frame turns the whole chain, which brings the door parallel to the X axis.
    // For a side panel and a square return door the first frame goes to -90 and the door ends at
    // 0. The panels' stored angles do not include this shift.
    if (first != nullptr)
        first->SetTurnAngle(first->TurnAngle() - AngleToDoor());
    // Shifts the picture by half its right extent and by 750, half the glass height. Plan Y runs
    // against the scene's Z, hence the plus sign for the plan's middle.
    AParent.SetPosition(-(extents.Right / 2), -750, (extents.Bottom + extents.Top) / 2);
}

TkwWorldExtents TTemplate::GetMaxExtents() const {
    TkwWorldExtents extents;
    extents.Initialise();
    // The loop adds only the far end of each panel, so the starting point of the first one is
    // entered here.
    extents.Update(0, 0, 0);
    TPointDouble point;
    double angle = 0;
    for (std::size_t i = 0; i < FPanels.size(); ++i) {
        // Begins with the shift DrawTo applies to the first frame, then adds each later turn. A
        // side panel of width 405 and a square return door of width 605 give -90 and 0 degrees, so
        // the ends are (0, -405) and (605, -405).
        angle = i == 0 ? -AngleToDoor() : angle + FPanels[i]->TurnAngle();
        point = FPanels[i]->TranslateExtents(point, angle);
        extents.Update(point);
    }
    extents.Finalise();
    return extents;
}

std::string TTemplate::GetDebugText() const {
    std::string text;
    for (const auto& panel : FPanels)
        text += panel->ClassName() + "\r\n";
    return text;
}

// --- TTemplateList ------------------------------------------------------------------------------

TTemplateList::TTemplateList() {
    const TBaseTemplateList rows;
    FItems.reserve(rows.Count() * 3);
    for (std::size_t r = 0; r < rows.Count(); ++r) {
        const TBaseTemplate& row = rows.Item(r);
        // The order of this list fixes the index of each template: the right door of the second
        // row is 3 + 1 = 4.
        for (const TDoorType door : {cDoorLeft, cDoorRight, cDoorPair}) {
            // Each template is a separate heap object because its panels refer to it by address;
            // moving the pointer into FItems below leaves that address unchanged.
            auto item = std::make_unique<TTemplate>();
            item->FDBTemplateId = row.Id();
            item->FConfiguration = row.Configuration();
            item->FDoorType = door;
            const auto& doors = row.SliderCompatibleDoors();
            item->FIsSliderCompatible = std::find(doors.begin(), doors.end(), door) != doors.end();
            item->FPanels.reserve(row.Panels().size());
            for (const TTemplatePanelType kind : row.Panels())
                item->FPanels.push_back(MakeTemplatePanel(kind, *item));
            FItems.push_back(std::move(item));
        }
    }
}

TTemplate& TTemplateList::Item(std::size_t AIndex) const {
    // The index is unsigned, so a negative number passed by a caller arrives as a huge value and
    // is refused here too. The template returned is modifiable although the list is const, and
    // changes to it are seen by every user of the list.
    if (AIndex >= FItems.size())
        RaiseDeveloperError("There is no template " + std::to_string(AIndex));
    return *FItems[AIndex];
}

TTemplateList& TemplateList() {
    // Resolved once, on the first call; the static pointer then keeps the list alive until the
    // program ends. If resolving throws, the next call tries again.
    static const std::shared_ptr<TTemplateList> list = GlobalContainer().Resolve<TTemplateList>();
    return *list;
}

} // namespace vardell
