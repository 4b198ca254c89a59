/*
 * Follows the shower templates from the fixed table of rows to what is built from them. Each
 * TBaseTemplateList row becomes three entries of TTemplateList, one for each door type, and an
 * entry can then fill a business shower through GenerateShower or a 3D scene through DrawTo. Rows
 * are numbered from 1 in the tables below and the lists count from 0, so row r with door d is item
 * 3 * (r - 1) + (d - 1). The helpers in the middle walk the drawn scene, where each panel's frame
 * hangs below the frame of the panel before it.
 */
#include "forms/designer/BaseTemplates.h"
#include "forms/designer/Templates.h"

#include "business/Observer.h"
#include "business/StandaloneShower.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vardell {
namespace {

using K = TTemplatePanelType;

bool IsDoorKind(K AKind) {
    return AKind == K::tptSideDoor || AKind == K::tptReturnDoor;
}

// Indexes 0 to 16 are in-line, 17 to 63 square and 64 to 110 quadrant. The general rules are
// checked on all rows, and a few single rows are then spelled out.
TEST(TBaseTemplateListTest, HoldsTheInlineRowsThenTheCornerRowsSquareThenAsQuadrants) {
    const TBaseTemplateList rows;
    ASSERT_EQ(rows.Count(), 111u);
    // Indexed by the number of panels, so slot 0 stays unused. The two asserts on the size stand
    // before the increment and keep the index within 1 to 4.
    int byPanels[5] = {0, 0, 0, 0, 0};
    for (std::size_t r = 0; r < rows.Count(); ++r) {
        SCOPED_TRACE(r + 1);
        const TBaseTemplate& row = rows.Item(r);
        EXPECT_EQ(row.Id(), -1);
        const TShowerConfiguration expected = r < 17   ? TShowerConfiguration::scInline
                                              : r < 64 ? TShowerConfiguration::scSquare
                                                       : TShowerConfiguration::scQuadrant;
        EXPECT_EQ(row.Configuration(), expected);
        ASSERT_GE(row.Panels().size(), 1u);
        ASSERT_LE(row.Panels().size(), 4u);
        ++byPanels[row.Panels().size()];
        const auto doors = std::count_if(row.Panels().begin(), row.Panels().end(), IsDoorKind);
        const auto& sliders = row.SliderCompatibleDoors();
        // Index 1, which is row 2, is a lone side panel and has no door. Every other row has
        // exactly one door panel, and that door can slide as a pair.
        EXPECT_EQ(doors, r == 1 ? 0 : 1);
        EXPECT_EQ(std::find(sliders.begin(), sliders.end(), cDoorPair) != sliders.end(), doors == 1);
        if (r >= 17 && r < 64) {
            // Each square row comes back 47 places later as a quadrant with the same panels and
            // sliders: index 17 pairs with 64, index 63 with 110.
            const TBaseTemplate& quadrant = rows.Item(r + 47);
            EXPECT_EQ(quadrant.Panels(), row.Panels());
            EXPECT_EQ(quadrant.SliderCompatibleDoors(), row.SliderCompatibleDoors());
        }
    }
    EXPECT_EQ(byPanels[1], 2);
    EXPECT_EQ(byPanels[2], 14);
    EXPECT_EQ(byPanels[3], 55);
    // The four groups add up to the whole table: 2 + 14 + 55 + 40 = 111.
    EXPECT_EQ(byPanels[4], 40);
    // A few rows as the table gives them.
    EXPECT_EQ(rows.Item(1).Panels(), (std::vector<K>{K::tptSide}));
    EXPECT_TRUE(rows.Item(1).SliderCompatibleDoors().empty());
    EXPECT_EQ(rows.Item(13).Panels(), (std::vector<K>{K::tptSideNotchLeft, K::tptSideDoor, K::tptSideNotchRight}));
    EXPECT_EQ(rows.Item(28).Panels(), (std::vector<K>{K::tptSideNib, K::tptReturnNotchLeft, K::tptSideDoor}));
    EXPECT_EQ(rows.Item(63).Panels(), (std::vector<K>{K::tptSideNib, K::tptReturnNib, K::tptSideDoor, K::tptSideNib}));
    EXPECT_EQ(rows.Item(11).SliderCompatibleDoors(), (std::vector<TDoorType>{2, 3}));
    // The last valid index is 110; the first one past the end throws instead of returning a row.
    EXPECT_THROW(rows.Item(111), EkwDeveloperException);
}

// Builds both lists side by side and checks each template against the row it comes from. The list
// holds 3 * 111 = 333 entries.
TEST(TTemplateListTest, MakesThreeTemplatesPerRowInDoorTypeOrder) {
    const TTemplateList list;
    const TBaseTemplateList rows;
    ASSERT_EQ(list.Count(), 333u);
    for (std::size_t r = 0; r < rows.Count(); ++r) {
        for (TDoorType d = 1; d <= 3; ++d) {
            SCOPED_TRACE(std::to_string(r + 1) + "/" + std::to_string(d));
            // The row index is counted from 0 here and the door type from 1, so r = 12 with d = 2
            // is item 37, row 13 with its second door.
            const TTemplate& item = list.Item(3 * r + (d - 1));
            const TBaseTemplate& row = rows.Item(r);
            EXPECT_EQ(item.DoorType(), d);
            EXPECT_EQ(item.Configuration(), row.Configuration());
            EXPECT_EQ(item.DBTemplateId(), -1);
            EXPECT_EQ(item.ShowerType(), TShowerType::stSwing);
            const auto& sliders = row.SliderCompatibleDoors();
            EXPECT_EQ(item.IsSliderCompatible(), std::find(sliders.begin(), sliders.end(), d) != sliders.end());
            ASSERT_EQ(item.Panels().size(), row.Panels().size());
        }
    }
    // Row 2 is never a slider; the in-line "Single-Sliding Left" rows are those the table gives.
    for (TDoorType d = 1; d <= 3; ++d)
        EXPECT_FALSE(list.Item(3 + (d - 1)).IsSliderCompatible());
    // Item 3 * (r - 1) is the first door type of row r. The template browser's test expects the
    // same eight rows for sliding left, so a change to the table affects both.
    std::vector<int> slidingLeft;
    for (int r = 1; r <= 17; ++r)
        if (list.Item(3 * (r - 1)).IsSliderCompatible())
            slidingLeft.push_back(r);
    EXPECT_EQ(slidingLeft, (std::vector<int>{4, 6, 9, 10, 11, 13, 14, 16}));
    EXPECT_EQ(list.Item(332).Configuration(), TShowerConfiguration::scQuadrant);
    EXPECT_EQ(list.Item(332).DoorType(), cDoorPair);
    EXPECT_THROW(list.Item(333), EkwDeveloperException);
}

// Goes through all ten panel kinds. Both door kinds report DoorPanel as their type, so the side
// and return flags are what tells them apart.
TEST(TTemplateListTest, EachKindHasItsPanelTypeJoinAndFlags) {
    struct TCase {
        K Kind;
        TPanelType PanelType;
        bool JoinsInLine; // else the template's configuration
        bool Door, Return, Side, Nib;
        const char* ClassName;
    };
    // The flags are ordered Door, Return, Side, Nib. Side kinds always join in line, while return
    // kinds take over the configuration they are given.
    const TCase cases[] = {
        {K::tptSide, TPanelType::SidePanel, true, false, false, true, false, "TTemplatePanelSide"},
        {K::tptSideDoor, TPanelType::DoorPanel, true, true, false, true, false, "TTemplatePanelSideDoor"},
        {K::tptSideNotchLeft, TPanelType::SideNotchLeft, true, false, false, true, false, "TTemplatePanelSideNotchLeft"},
        {K::tptSideNotchRight, TPanelType::SideNotchRight, true, false, false, true, false,
         "TTemplatePanelSideNotchRight"},
        {K::tptSideNib, TPanelType::SideNib, true, false, false, true, true, "TTemplatePanelSideNib"},
        {K::tptReturn, TPanelType::ReturnPanel, false, false, true, false, false, "TTemplatePanelReturn"},
        {K::tptReturnDoor, TPanelType::DoorPanel, false, true, true, false, false, "TTemplatePanelReturnDoor"},
        {K::tptReturnNotchLeft, TPanelType::ReturnNotchLeft, false, false, true, false, false,
         "TTemplatePanelReturnNotchLeft"},
        {K::tptReturnNotchRight, TPanelType::ReturnNotchRight, false, false, true, false, false,
         "TTemplatePanelReturnNotchRight"},
        {K::tptReturnNib, TPanelType::ReturnNib, false, false, true, false, true, "TTemplatePanelReturnNib"},
    };
    // The panels are made for this owner, so it is declared outside the loop and outlives each of
    // them.
    TTemplate owner;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ClassName);
        const auto panel = MakeTemplatePanel(c.Kind, owner);
        EXPECT_EQ(panel->GetPanelType(), c.PanelType);
        // A quadrant is passed in because it differs from the in-line answer; with scInline both
        // sorts of kind would give the same result.
        EXPECT_EQ(panel->GetJoinConfiguration(TShowerConfiguration::scQuadrant),
                  c.JoinsInLine ? TShowerConfiguration::scInline : TShowerConfiguration::scQuadrant);
        EXPECT_EQ(panel->IsDoor(), c.Door);
        EXPECT_EQ(panel->IsReturn(), c.Return);
        EXPECT_EQ(panel->IsSide(), c.Side);
        EXPECT_EQ(panel->HasNib(), c.Nib);
        EXPECT_EQ(panel->ClassName(), c.ClassName);
        // A new panel has no width and no turn yet; the drawing tests below see them set after
        // DrawTo.
        EXPECT_EQ(panel->Width(), 0);
        EXPECT_EQ(panel->TurnAngle(), 0);
    }
}

// Counts notifications and ignores who sent them, which is enough to tell one update from several.
class TCountingObserver : public IqvObserver {
public:
    void Update(TkwInterfacedObject*) override { ++Count; }
    int Count = 0;
};

std::vector<TPanelType> PanelTypes(const TShower& AShower) {
    std::vector<TPanelType> types;
    for (const auto& panel : AShower.Panels())
        types.push_back(panel->PanelType());
    return types;
}

// Generates a real shower from a template and reads it back through the business classes. The
// shower already holds a panel, so the test also shows that the old content goes, and that
// observers hear of the whole change once.
TEST(TTemplateTest, GenerateShowerLaysOutThePanelsWithTheirJoinsInOneUpdate) {
    using T = TPanelType;
    // JunctionAngles has one entry for each pair of neighbouring panels, so four panels need three
    // angles. An empty LeftNotches means that the notches are not compared for that case.
    struct TCase {
        int Row;
        TDoorType Door;
        TShowerType ShowerType;
        std::vector<T> Panels;
        std::vector<double> JunctionAngles;
        TShowerConfiguration Configuration; // as the design reads it from its junctions
        std::vector<bool> LeftNotches;
    };
    // A pair of doors depends on the shower type: swing puts the left-hinged door first, a slider
    // the right-hinged one. A lone panel has no junction to read a configuration from and comes
    // out as scCustom, although its row is in-line.
    const TCase cases[] = {
        {2, 1, TShowerType::stSwing, {T::SidePanel}, {}, TShowerConfiguration::scCustom, {}},
        {13, 1, TShowerType::stSwing, {T::SidePanel, T::DoorHingedLeft, T::SidePanel}, {180, 180},
         TShowerConfiguration::scInline, {}},
        {13, 2, TShowerType::stSwing, {T::SidePanel, T::DoorHingedRight, T::SidePanel}, {180, 180},
         TShowerConfiguration::scInline, {}},
        {13, 3, TShowerType::stSwing, {T::SidePanel, T::DoorHingedLeft, T::DoorHingedRight, T::SidePanel},
         {180, 180, 180}, TShowerConfiguration::scInline, {}},
        {13, 3, TShowerType::stSlider, {T::SidePanel, T::DoorHingedRight, T::DoorHingedLeft, T::SidePanel},
         {180, 180, 180}, TShowerConfiguration::scInline, {}},
        // A return door of a quadrant turns by its corner; the second door of a pair is in line.
        {66, 1, TShowerType::stSwing, {T::SidePanel, T::DoorHingedLeft}, {135}, TShowerConfiguration::scQuadrant, {}},
        {19, 3, TShowerType::stSwing, {T::SidePanel, T::DoorHingedLeft, T::DoorHingedRight}, {90, 180},
         TShowerConfiguration::scSquare, {}},
        // A notched kind becomes a plain panel of its side with the notch in its corner.
        {29, 2, TShowerType::stSwing, {T::SideNib, T::ReturnPanel, T::DoorHingedRight}, {90, 180},
         TShowerConfiguration::scSquare, {false, true, false}},
    };
    TTemplateList list;
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Row) + "/" + std::to_string(c.Door));
        TTemplate& item = list.Item(3 * (c.Row - 1) + (c.Door - 1));
        item.SetShowerType(c.ShowerType);
        auto shower = NewStandaloneShower();
        shower->AddPanel(T::SidePanel, TShowerConfiguration::scInline); // replaced
        TCountingObserver observer;
        // Attached only after the first panel has been added, so the count covers GenerateShower
        // alone. It is detached again right after the call, as the observer goes out of scope
        // before the shower does.
        shower->Attach(&observer);
        item.GenerateShower(*shower);
        shower->Detach(&observer);
        // The list serves all cases, so the entry gets back the swing type it started with.
        item.SetShowerType(TShowerType::stSwing);
        EXPECT_EQ(observer.Count, 1);
        EXPECT_EQ(PanelTypes(*shower), c.Panels);
        EXPECT_EQ(shower->Configuration(), c.Configuration);
        EXPECT_EQ(shower->ShowerType(), c.ShowerType);
        ASSERT_TRUE(shower->TemplateId().has_value());
        EXPECT_EQ(*shower->TemplateId(), -1);
        std::vector<double> angles;
        // Looking only at right junctions counts each join once. The last panel may have a right
        // junction with nothing beyond it, and that one is left out.
        for (const auto& panel : shower->Panels())
            if (TJunction* junction = panel->RightJunction(); junction != nullptr && junction->RightPanel() != nullptr)
                angles.push_back(junction->Angle());
        EXPECT_EQ(angles, c.JunctionAngles);
        std::vector<bool> notches;
        for (const auto& panel : shower->Panels())
            notches.push_back(panel->HasLeftNotch());
        if (!c.LeftNotches.empty()) {
            EXPECT_EQ(notches, c.LeftNotches);
        }
        EXPECT_EQ(shower->Panels()[0]->HasNib(), c.Panels[0] == T::SideNib);
    }
}

// The scene's materials and a parent for the pictures.
struct TPicture {
    T3DMaterialLibrary Library;
    T3DScene Scene;
    // These are the two materials the drawing asks for by name; the last test shows that DrawTo
    // throws when the hardware one is absent.
    TPicture() {
        Library.AddMaterial("matGlass");
        Library.AddMaterial("matHardware");
    }
    T3DDummyCube& Parent() { return Scene.Objects(); }
};

// The frames of the drawn panels, first to last (each is a child of the one before).
std::vector<const TGLTemplatePanel*> Frames(const T3DSceneObject& AParent) {
    // Goes down one level at a time, taking the first child that is a panel frame, and stops at
    // the level that has none. For a drawn side and door it returns two entries, the second being
    // a child of the first. Hardware and glass next to a frame are passed over.
    std::vector<const TGLTemplatePanel*> frames;
    const T3DSceneObject* at = &AParent;
    for (;;) {
        const TGLTemplatePanel* next = nullptr;
        for (std::size_t i = 0; i < at->Count() && next == nullptr; ++i)
            next = dynamic_cast<const TGLTemplatePanel*>(at->Child(i));
        if (next == nullptr)
            return frames;
        frames.push_back(next);
        at = next;
    }
}

// The nearest object of that name below ARoot (breadth first), leaving out other panels' frames.
const T3DSceneObject* FindNamed(const T3DSceneObject& ARoot, const std::string& AName) {
    // Searches level by level, so the match closest to the root wins. The root's own name is not
    // compared, and the result is null when nothing matches, which the tests also use to show that
    // something is absent.
    std::vector<const T3DSceneObject*> level{&ARoot};
    while (!level.empty()) {
        std::vector<const T3DSceneObject*> next;
        for (const T3DSceneObject* at : level) {
            for (std::size_t i = 0; i < at->Count(); ++i) {
                const T3DSceneObject* child = at->Child(i);
                // The next panel hangs below this one, so without this skip a search in one panel
                // could return hardware belonging to its neighbour.
                if (dynamic_cast<const TGLTemplatePanel*>(child) != nullptr)
                    continue;
                if (child->Name() == AName)
                    return child;
                next.push_back(child);
            }
        }
        level = std::move(next);
    }
    return nullptr;
}

// One return door of a quadrant is enough to show the chain of frames, the turns, the extents and
// the centring together.
TEST(TTemplateTest, DrawToChainsTheFramesTurnsReturnsAndFacesTheDoorToTheViewer) {
    TTemplateList list;
    TPicture picture;
    // Row 66: side, return door, quadrant.
    TTemplate& quadrant = list.Item(3 * 65);
    // The extents come from drawing, so they are still zero here.
    EXPECT_EQ(quadrant.GetMaxExtents().Right, 0);
    EXPECT_EQ(quadrant.GetMaxExtents().Top, 0);
    const std::uint64_t before = picture.Scene.Revision();
    quadrant.DrawTo(picture.Parent(), picture.Library, 30, true, &picture.Scene);
    // A drawing of many objects raises the scene's revision by one, not once for each object.
    EXPECT_EQ(picture.Scene.Revision(), before + 1);
    const auto frames = Frames(picture.Parent());
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]->Width(), 430);
    // A door is 600 plus the gap passed to DrawTo, so 30 gives 630 here and 5 gives 605 below.
    EXPECT_EQ(frames[1]->Width(), 630);
    EXPECT_EQ(frames[0]->X(), 0);
    // Positions are relative to the frame before, so the second frame starts at 430, the right end
    // of the first.
    EXPECT_EQ(frames[1]->X(), 430);
    // The corner of 135 degrees becomes a turn of 180 - 135 = 45 for the second frame.
    EXPECT_DOUBLE_EQ(frames[1]->TurnAngle(), 45);
    EXPECT_DOUBLE_EQ(quadrant.AngleToDoor(), 45);
    EXPECT_DOUBLE_EQ(quadrant.TotalAngle(), 45);
    // The first frame is turned back by the angle to the door. As turns add up along the chain,
    // the door ends at -45 + 45 = 0 and faces the viewer.
    EXPECT_DOUBLE_EQ(frames[0]->TurnAngle(), -45);
    // The plan: the first panel at -45 degrees, the door back to 0.
    const TkwWorldExtents extents = quadrant.GetMaxExtents();
    // A panel of 430 at 45 degrees covers 430 / sqrt(2), about 304.06, in both directions of the
    // plan. The right extent is then 304.06 + 630 = 934.06 and the bottom one -304.06.
    const double step = 430 / std::sqrt(2.0);
    EXPECT_NEAR(extents.Right, step + 630, 1e-9);
    EXPECT_NEAR(extents.Bottom, -step, 1e-9);
    EXPECT_NEAR(extents.Top, 0, 1e-9);
    // The parent is moved by half the plan's size, here about -467.03 in X and -152.03 in Z, which
    // centres the picture.
    EXPECT_NEAR(picture.Parent().X(), -(step + 630) / 2, 1e-9);
    EXPECT_EQ(picture.Parent().Y(), -750);
    EXPECT_NEAR(picture.Parent().Z(), -step / 2, 1e-9);
    EXPECT_EQ(quadrant.GetDebugText(), "TTemplatePanelSide\r\nTTemplatePanelReturnDoor\r\n");

    // Drawing again replaces the picture; a smaller gap gives other widths.
    quadrant.DrawTo(picture.Parent(), picture.Library, 5, true);
    ASSERT_EQ(Frames(picture.Parent()).size(), 2u);
    EXPECT_EQ(Frames(picture.Parent())[1]->Width(), 605);
}

// Draws doors of several rows both as swing doors and as sliders, and looks in the door's own
// frame for the hardware that belongs there.
TEST(TTemplateTest, DoorsCarryTheirDoorTypesHardware) {
    // The track numbers are read only for sliders and HandleX only for swing doors; the fields a
    // case does not use hold 0.
    struct TCase {
        int Row;
        TDoorType Door;
        bool Swing;
        int DoorFrame;                        // index of the door's frame
        std::vector<std::string> Hardware;    // objects found in the door's frame
        double TrackLength, TrackStart;       // sliders
        double HandleX;                       // swing: the first handle's X
    };
    // Handles stand 65 from the edge opposite the hinge: 600 - 65 = 535 when hinged left, 65 when
    // hinged right, and 400 - 65 = 335 on the first leaf of a pair, each leaf being half of 800. A
    // track is as long as the door without its gap plus 430 for each in-line neighbour, so with
    // two it is 600 + 860 = 1460.
    const TCase cases[] = {
        {13, 1, true, 1, {"TopHinge", "BottomHinge", "PullHandle"}, 0, 0, 535},
        {13, 2, true, 1, {"TopHinge", "BottomHinge", "PullHandle"}, 0, 0, 65},
        {13, 3, true, 1, {"TopHinge", "BottomHinge", "PullHandle", "SecondLeaf"}, 0, 0, 335},
        // In line on both sides: the track reaches over both neighbours.
        {13, 1, false, 1, {"TrackHolder", "FingerPull"}, 600 + 2 * 430, -430, 0},
        {13, 2, false, 1, {"TrackHolder", "FingerPull"}, 600 + 2 * 430, -430, 0},
        {13, 3, false, 1, {"TrackHolder", "FingerPull", "SecondLeaf"}, 800 + 2 * 430, -430, 0},
        // First panel, in-line neighbour on the right only.
        {3, 1, false, 0, {"TrackHolder"}, 600 + 430, 0, 0},
        {3, 2, false, 0, {"TrackHolder"}, 600 + 430, -430, 0},
        // A return door: its left neighbour is not in line.
        {19, 3, false, 1, {"TrackHolder"}, 800, 0, 0},
    };
    TTemplateList list;
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Row) + "/" + std::to_string(c.Door) + (c.Swing ? " swing" : " slider"));
        TPicture picture;
        TTemplate& item = list.Item(3 * (c.Row - 1) + (c.Door - 1));
        item.DrawTo(picture.Parent(), picture.Library, 30, c.Swing);
        const auto frames = Frames(picture.Parent());
        // Checked before the lookup, because a shorter chain would make the index run past the
        // end.
        ASSERT_GT(frames.size(), static_cast<std::size_t>(c.DoorFrame));
        const TGLTemplatePanel& door = *frames[c.DoorFrame];
        EXPECT_EQ(door.Width(), 30 + (c.Door == 3 ? 800 : 600));
        for (const std::string& name : c.Hardware)
            EXPECT_NE(FindNamed(door, name), nullptr) << name;
        // Each sort of door must also lack the other's hardware, so that a door drawn with both
        // would fail.
        EXPECT_EQ(FindNamed(door, c.Swing ? "TrackHolder" : "TopHinge"), nullptr);
        if (c.Swing) {
            const T3DSceneObject* handle = FindNamed(door, "PullHandle");
            ASSERT_NE(handle, nullptr);
            EXPECT_EQ(handle->X(), c.HandleX);
            EXPECT_EQ(handle->Y(), 600);
            const auto* top = FindNamed(door, "TopHinge");
            ASSERT_NE(top, nullptr);
            EXPECT_EQ(top->Y(), 1350);
            // A right-hinged door has its hinges at the far end, 600, turned by half a circle.
            EXPECT_EQ(top->X(), c.Door == 2 ? 600 : 0);
            EXPECT_EQ(top->TurnAngle(), c.Door == 2 ? 180 : 0);
        } else {
            // The cast gives null both when no track is found and when the object is not an
            // extrusion, so the assert below covers the two.
            const auto* track = dynamic_cast<const T3DExtrusionSolid*>(FindNamed(door, "SliderTrack"));
            ASSERT_NE(track, nullptr);
            EXPECT_EQ(track->Height(), c.TrackLength);
            EXPECT_EQ(track->X(), c.TrackStart);
            EXPECT_EQ(track->MaterialName(), "matHardware");
            // Extruded along the holder's X.
            const T3DVector along = track->LocalMatrix().TransformDirection(T3DVector{0, 0, 1});
            EXPECT_NEAR(along.X, 1, 1e-9);
            EXPECT_EQ(track->Parent()->Y(), 1510);
        }
    }
}

// Row 13 has a door and so needs hardware. With only the glass material in the library the drawing
// has to end in an exception, not in a picture without its fittings.
TEST(TTemplateTest, DrawingNeedsTheGlassAndHardwareMaterials) {
    TTemplateList list;
    T3DMaterialLibrary glassOnly;
    glassOnly.AddMaterial("matGlass");
    T3DDummyCube parent;
    EXPECT_THROW(list.Item(3 * 12).DrawTo(parent, glassOnly, 30, true), EkwDeveloperException);
}

} // namespace
} // namespace vardell
