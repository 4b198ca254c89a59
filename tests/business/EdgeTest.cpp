#include "business/Edge.h"

#include "business/Corner.h"
#include "business/DesignFixture.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Part.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "business/Transom.h"
#include "core/Exceptions.h"
#include "core/Xml.h"

#include "core/RaisedMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace vardell;

namespace {

using E = TEdgeType;

class Edge : public TDesignTest {};

void Set(TZRValue& AValue, double AMetric) {
    AValue.Assign(AMetric / 25.4, AMetric);
}

void SetOutage(TOutage& AOutage, TOutageType AType, double AMetric) {
    AOutage.SetOutageType(AType);
    Set(AOutage.Amount(), AMetric);
}

// A bare panel (no design) of the given type with its glass and tight lengths set: sides
// AHeight, top and bottom AWidth.
class TPanel {
public:
    explicit TPanel(TPanelType AType = TPanelType::SidePanel, double AWidth = 500, double AHeight = 2000)
        : Panel(nullptr, AType, nullptr) {
        SetSizes(AWidth, AHeight);
    }

    void SetSizes(double AWidth, double AHeight) {
        for (const E type : {E::etLeft, E::etRight}) {
            Set(At(type)->Length(), AHeight);
            Set(At(type)->TightLength(), AHeight);
        }
        for (const E type : {E::etTop, E::etBottom}) {
            Set(At(type)->Length(), AWidth);
            Set(At(type)->TightLength(), AWidth);
        }
        Set(Panel.LeftOverall(), AHeight);
        Set(Panel.RightOverall(), AHeight);
        Set(Panel.BottomOverall(), AWidth);
    }

    TEdge* At(E AType) const { return Panel.Edges().ItemByType(AType); }
    TCorner* CornerAt(TCornerLocation ALocation) const { return Panel.Corners().ItemByLocation(ALocation); }
    double Len(E AType) const { return At(AType)->Length().ValueMetric(); }
    double Tight(E AType) const { return At(AType)->TightLength().ValueMetric(); }

    TGlassPanel Panel;
};

// The reason texts and current-system amounts of a list.
std::vector<std::pair<std::string, double>> Entries(const TEdgeAdjustmentList& AList) {
    std::vector<std::pair<std::string, double>> entries;
    for (const auto& entry : AList) {
        entries.emplace_back(entry->ReasonCode(), entry->Amount().Value());
    }
    return entries;
}

using TEntries = std::vector<std::pair<std::string, double>>;

// ---------------------------------------------------------------------------------------------
// Edge types and the outline

TEST_F(Edge, EdgeTypesAnswerTheirOrientationRotationAndKind) {
    struct TCase {
        E Type;
        bool Vertical;
        double Rotation;
        bool Notch;
        bool Rake;
        bool Radius;
        const char* Name;
    };
    const std::vector<TCase> cases = {
        {E::etLeft, true, 270, false, false, false, "Left"},
        {E::etBottom, false, 0, false, false, false, "Bottom"},
        {E::etRight, true, 90, false, false, false, "Right"},
        {E::etTop, false, 180, false, false, false, "Top"},
        {E::etNotchLeftHorz, false, 0, true, false, false, "Notch Left Horizontal"},
        {E::etNotchLeftVert, true, 270, true, false, false, "Notch Left Vertical"},
        {E::etNotchRightHorz, false, 0, true, false, false, "Notch Right Horizontal"},
        {E::etNotchRightVert, true, 90, true, false, false, "Notch Right Vertical"},
        {E::etRakeLeft, false, 180, false, true, false, "Rake Left"},
        {E::etRakeRight, false, 90, false, true, false, "Rake Right"},
        {E::etRadiusLeft, false, 180, false, false, true, "Radius Left"},
        {E::etRadiusRight, false, 90, false, false, true, "Radius Right"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TEdge edge(nullptr, c.Type);
        EXPECT_EQ(edge.IsVertical(), c.Vertical);
        EXPECT_EQ(edge.IsHorizontal(), !c.Vertical);
        EXPECT_EQ(edge.Rotation(), c.Rotation);
        EXPECT_EQ(edge.IsNotchEdge(), c.Notch);
        EXPECT_EQ(edge.IsRake(), c.Rake);
        EXPECT_EQ(edge.IsRadius(), c.Radius);
        EXPECT_EQ(edge.AsString(false), c.Name);
        EXPECT_EQ(edge.AsString(true), std::string(c.Name) + " Edge");
    }
}

TEST_F(Edge, ARectangleIsWalkedLeftBottomRightTop) {
    TPanel p;
    const std::vector<E> order = {E::etLeft, E::etBottom, E::etRight, E::etTop};
    for (size_t i = 0; i < order.size(); ++i) {
        TEdge* edge = p.At(order[i]);
        EXPECT_EQ(edge->NextEdge(), p.At(order[(i + 1) % 4]));
        EXPECT_EQ(edge->PrevEdge(), p.At(order[(i + 3) % 4]));
        EXPECT_EQ(edge->Corner(), nullptr);
    }
    const TEdge loose;
    EXPECT_EQ(loose.NextEdge(), nullptr);
    EXPECT_EQ(loose.PrevEdge(), nullptr);
}

// Follows NextEdge from the left edge once around; PrevEdge must walk the same ring backwards.
std::vector<E> Ring(const TPanel& APanel) {
    std::vector<E> ring;
    const TEdge* edge = APanel.At(E::etLeft);
    for (int i = 0; i < APanel.Panel.EdgeCount() + 1 && edge != nullptr; ++i) {
        ring.push_back(edge->EdgeType());
        EXPECT_EQ(edge->NextEdge()->PrevEdge(), edge);
        edge = edge->NextEdge();
    }
    return ring;
}

TEST_F(Edge, ExtraCornerEdgesSitInTheOutline) {
    TPanel p;
    p.CornerAt(TCornerLocation::clBottomLeft)->SetCornerType(TCornerType::Notch);
    p.CornerAt(TCornerLocation::clBottomRight)->SetCornerType(TCornerType::Notch);
    p.CornerAt(TCornerLocation::clTopRight)->SetCornerType(TCornerType::Rake);
    p.CornerAt(TCornerLocation::clTopLeft)->SetCornerType(TCornerType::Radius);
    ASSERT_EQ(p.Panel.EdgeCount(), 10);
    EXPECT_EQ(Ring(p), (std::vector<E>{E::etLeft, E::etNotchLeftHorz, E::etNotchLeftVert, E::etBottom,
                                       E::etNotchRightVert, E::etNotchRightHorz, E::etRight, E::etRakeRight,
                                       E::etTop, E::etRadiusLeft, E::etLeft}));
    EXPECT_EQ(p.At(E::etNotchLeftHorz)->Corner(), p.CornerAt(TCornerLocation::clBottomLeft));
    EXPECT_EQ(p.At(E::etNotchRightVert)->Corner(), p.CornerAt(TCornerLocation::clBottomRight));
    EXPECT_EQ(p.At(E::etRakeRight)->Corner(), p.CornerAt(TCornerLocation::clTopRight));
    EXPECT_EQ(p.At(E::etRadiusLeft)->Corner(), p.CornerAt(TCornerLocation::clTopLeft));
    // The notch edges adjust each other's display length.
    EXPECT_EQ(p.At(E::etNotchLeftHorz)->EdgeWhichAdjustsMyLength(), p.At(E::etNotchLeftVert));
    EXPECT_EQ(p.At(E::etNotchLeftVert)->EdgeWhichAdjustsMyLength(), p.At(E::etNotchLeftHorz));
    EXPECT_EQ(p.At(E::etNotchRightHorz)->EdgeWhichAdjustsMyLength(), p.At(E::etNotchRightVert));
    EXPECT_EQ(p.At(E::etNotchRightVert)->EdgeWhichAdjustsMyLength(), p.At(E::etNotchRightHorz));
    EXPECT_EQ(p.At(E::etLeft)->EdgeWhichAdjustsMyLength(), nullptr);

    p.CornerAt(TCornerLocation::clTopLeft)->SetCornerType(TCornerType::Rake);
    p.CornerAt(TCornerLocation::clTopRight)->SetCornerType(TCornerType::Radius);
    p.CornerAt(TCornerLocation::clBottomRight)->SetCornerType(TCornerType::Normal);
    EXPECT_EQ(Ring(p), (std::vector<E>{E::etLeft, E::etNotchLeftHorz, E::etNotchLeftVert, E::etBottom,
                                       E::etRight, E::etRadiusRight, E::etTop, E::etRakeLeft, E::etLeft}));
}

TEST_F(Edge, PositionsFollowTheOutline) {
    TPanel p(TPanelType::SidePanel, 1000, 2000);
    const TkwDualModePoint origin = p.Panel.GetAbsXY();
    const auto at = [&](E AType) {
        const TkwDualModePoint point = p.At(AType)->GetAbsXY();
        return std::pair<double, double>(point.FX.FValueMetric - origin.FX.FValueMetric,
                                         point.FY.FValueMetric - origin.FY.FValueMetric);
    };
    using P = std::pair<double, double>;
    EXPECT_EQ(at(E::etBottom), P(0, 0));
    EXPECT_EQ(at(E::etRight), P(1000, 0));
    EXPECT_EQ(at(E::etTop), P(1000, 2000));
    EXPECT_EQ(at(E::etLeft), P(0, 2000));
    const TkwDualModePoint step = p.At(E::etTop)->GetRelXY();
    EXPECT_EQ(step.FY.FValueMetric, 2000);
    EXPECT_EQ(step.FX.FValueMetric, 0);

    // A rising bottom lifts the right edge; a rise of the top moves the left edge's start down.
    SetOutage(p.At(E::etBottom)->Outage(), TOutageType::otHorzRise, 20);
    SetOutage(p.At(E::etTop)->Outage(), TOutageType::otHorzRise, 30);
    EXPECT_EQ(at(E::etRight), P(1000, 20));
    EXPECT_EQ(at(E::etLeft), P(0, 2020 - 30));

    // A raked corner: the top starts the corner's width left of and its height above the right edge's top.
    TPanel raked(TPanelType::SidePanel, 1000, 2000);
    raked.CornerAt(TCornerLocation::clTopRight)->SetCornerType(TCornerType::Rake);
    Set(raked.CornerAt(TCornerLocation::clTopRight)->Width(), 100);
    Set(raked.CornerAt(TCornerLocation::clTopRight)->Height(), 150);
    Set(raked.At(E::etRight)->Length(), 1850);
    const TkwDualModePoint rakedOrigin = raked.Panel.GetAbsXY();
    const TkwDualModePoint top = raked.At(E::etTop)->GetAbsXY();
    EXPECT_EQ(top.FX.FValueMetric - rakedOrigin.FX.FValueMetric, 900);
    EXPECT_EQ(top.FY.FValueMetric - rakedOrigin.FY.FValueMetric, 2000);

    // With a left notch the outline starts at the notch's horizontal edge.
    TPanel notched(TPanelType::SidePanel, 1000, 2000);
    notched.CornerAt(TCornerLocation::clBottomLeft)->SetCornerType(TCornerType::Notch);
    Set(notched.At(E::etNotchLeftHorz)->Length(), 100);
    Set(notched.At(E::etNotchLeftVert)->Length(), 80);
    const TkwDualModePoint notchOrigin = notched.Panel.GetAbsXY();
    const TkwDualModePoint first = notched.At(E::etNotchLeftHorz)->GetAbsXY();
    EXPECT_EQ(first.FX.FValueMetric, notchOrigin.FX.FValueMetric);
    EXPECT_EQ(first.FY.FValueMetric, notchOrigin.FY.FValueMetric);
    const TkwDualModePoint bottom = notched.At(E::etBottom)->GetAbsXY();
    EXPECT_EQ(bottom.FX.FValueMetric - notchOrigin.FX.FValueMetric, 100);
    EXPECT_EQ(bottom.FY.FValueMetric - notchOrigin.FY.FValueMetric, -80);
}

// ---------------------------------------------------------------------------------------------
// AdjustBy: left and right edges

TEST_F(Edge, MovingTheLeftEdgePassesTheAdjustmentToTopAndACopyToBottom) {
    TPanel p;
    auto adjustment = Entry(10);
    const TEdgeAdjustment* passed = adjustment.get();
    p.At(E::etLeft)->Length().AdjustBy(std::move(adjustment), true);
    EXPECT_EQ(p.Len(E::etTop), 510);
    EXPECT_EQ(p.Len(E::etBottom), 510);
    ASSERT_EQ(p.At(E::etTop)->Length().Adjustments().Count(), 1);
    EXPECT_EQ(p.At(E::etTop)->Length().Adjustments()[0], passed);
    EXPECT_EQ(passed->Edge(), p.At(E::etTop));
    EXPECT_EQ(Entries(p.At(E::etBottom)->Length().Adjustments()), (TEntries{{"joint", 10}}));
    EXPECT_NE(p.At(E::etBottom)->Length().Adjustments()[0], passed);
    EXPECT_EQ(p.Len(E::etLeft), 2000);
    EXPECT_EQ(p.At(E::etLeft)->Length().Adjustments().Count(), 0);
    EXPECT_EQ(p.At(E::etLeft)->Length().Redistributions().Count(), 0);
    // The glass length leaves the overall sizes alone.
    EXPECT_EQ(p.Panel.BottomOverall().ValueMetric(), 500);
    // Both systems follow.
    EXPECT_NEAR(p.At(E::etTop)->Length().ValueImperial(), (500 + 10) / 25.4, 1.0 / 16);
}

TEST_F(Edge, ADoorRecordsARedistributionWhenAsked) {
    for (const E side : {E::etLeft, E::etRight}) {
        SCOPED_TRACE(static_cast<int>(side));
        TPanel door(TPanelType::DoorHingedLeft);
        ASSERT_TRUE(door.Panel.IsDoor());
        door.At(side)->Length().AdjustBy(Entry(10), true);
        EXPECT_EQ(Entries(door.At(side)->Length().Redistributions()),
                  (TEntries{{"redistribution of: joint", 10}}));
        EXPECT_EQ(door.Len(side), 2000);

        door.At(side)->Length().AdjustBy(Entry(4), false);
        EXPECT_EQ(door.At(side)->Length().Redistributions().Count(), 1);

        TPanel fixed;
        fixed.At(side)->Length().AdjustBy(Entry(10), true);
        EXPECT_EQ(fixed.At(side)->Length().Redistributions().Count(), 0);
    }
}

TEST_F(Edge, AMitredDoorEdgeRedistributesLessOnItsTightLength) {
    TPanel door(TPanelType::DoorHingedLeft);
    door.At(E::etLeft)->SetMitre(45);
    door.At(E::etLeft)->SetOverrideMitre(true);
    const double thickness = door.Panel.Thickness();
    door.At(E::etLeft)->TightLength().AdjustBy(Entry(20), true);
    ASSERT_EQ(door.At(E::etLeft)->TightLength().Redistributions().Count(), 1);
    EXPECT_EQ(door.At(E::etLeft)->TightLength().Redistributions()[0]->Amount().Value(),
              std::round(20 - thickness / 2));

    door.At(E::etLeft)->Length().AdjustBy(Entry(20), true);
    EXPECT_EQ(door.At(E::etLeft)->Length().Redistributions()[0]->Amount().Value(), 20);
}

// Slopes along the edges a side edge moves: (side, tight, top outage, bottom outage) and what
// follows, with an adjustment of +10 on sides of 2000 and top and bottom of 500.
struct TSideCase {
    const char* Name;
    E Side;
    bool Tight;
    TOutageType TopType;
    TOutageType BottomType;
    TEntries SelfEntries;
    double TopOutage;
    double BottomOutage;
    double LeftOverallChange;
    double RightOverallChange;
};

TEST_F(Edge, SidesTakeTheSlopeCorrectionsOfTheirEnds) {
    using O = TOutageType;
    const std::vector<TSideCase> cases = {
        {"left, rising top",
         E::etLeft,
         false,
         O::otHorzRise,
         O::otNone,
         {{"top edge outage adjustment because of: joint", -1}},
         51,
         0,
         0,
         0},
        {"left tight, falling top",
         E::etLeft,
         true,
         O::otHorzFall,
         O::otNone,
         {{"top edge outage adjustment because of: joint", 1}},
         51,
         0,
         1,
         0},
        {"right tight, rising top",
         E::etRight,
         true,
         O::otHorzRise,
         O::otNone,
         {{"top edge outage adjustment because of: joint", 1}},
         51,
         0,
         0,
         1},
        {"right, falling top",
         E::etRight,
         false,
         O::otHorzFall,
         O::otNone,
         {{"top edge outage adjustment because of: joint", -1}},
         51,
         0,
         0,
         0},
        {"left, rising bottom",
         E::etLeft,
         false,
         O::otNone,
         O::otHorzRise,
         {{"bottom edge outage adjustment because of: joint", 1}},
         0,
         51,
         0,
         0},
        {"right tight, rising bottom",
         E::etRight,
         true,
         O::otNone,
         O::otHorzRise,
         {{"bottom edge outage adjustment because of: joint", -1}},
         0,
         51,
         0,
         -1},
        {"left tight, falling bottom",
         E::etLeft,
         true,
         O::otNone,
         O::otHorzFall,
         {{"bottom edge outage adjustment because of: joint", -1}},
         0,
         51,
         -1,
         0},
        {"left tight, both",
         E::etLeft,
         true,
         O::otHorzRise,
         O::otHorzRise,
         {{"top edge outage adjustment because of: joint", -1},
          {"bottom edge outage adjustment because of: joint", 1}},
         51,
         51,
         0,
         0},
    };
    for (const TSideCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPanel p;
        const auto outage = [&](E AType) -> TOutage& {
            return c.Tight ? p.At(AType)->TightOutage() : p.At(AType)->Outage();
        };
        const auto length = [&](E AType) -> TEdgeLength& {
            return c.Tight ? p.At(AType)->TightLength() : p.At(AType)->Length();
        };
        if (c.TopType != O::otNone) {
            SetOutage(outage(E::etTop), c.TopType, 50);
        }
        if (c.BottomType != O::otNone) {
            SetOutage(outage(E::etBottom), c.BottomType, 50);
        }
        length(c.Side).AdjustBy(Entry(10), false);
        EXPECT_EQ(Entries(length(c.Side).Adjustments()), c.SelfEntries);
        double selfChange = 0;
        for (const auto& entry : c.SelfEntries) {
            selfChange += entry.second;
        }
        EXPECT_EQ(length(c.Side).Value(), 2000 + selfChange);
        EXPECT_EQ(length(E::etTop).Value(), 510);
        EXPECT_EQ(length(E::etBottom).Value(), 510);
        EXPECT_EQ(outage(E::etTop).Amount().Value(), c.TopOutage);
        EXPECT_EQ(outage(E::etBottom).Amount().Value(), c.BottomOutage);
        EXPECT_EQ(p.Panel.LeftOverall().Value(), 2000 + c.LeftOverallChange);
        EXPECT_EQ(p.Panel.RightOverall().Value(), 2000 + c.RightOverallChange);
        EXPECT_EQ(p.Panel.BottomOverall().Value(), c.Tight ? 510 : 500);
        // The glass run leaves the tight values alone and the other way round.
        EXPECT_EQ(c.Tight ? p.Len(E::etTop) : p.Tight(E::etTop), 500);
    }
}

TEST_F(Edge, DerivedChangesAreInTheCurrentSystemAndCopiesCarryBoth) {
    UseImperial();
    TPanel p;
    TEdge* top = p.At(E::etTop);
    top->Length().Assign(16.0, 406);
    top->Outage().SetOutageType(TOutageType::otHorzRise);
    top->Outage().Amount().Assign(2.0, 51);
    auto adjustment = std::make_unique<TEdgeAdjustment>();
    adjustment->OwnAmount().Assign(1.0, 25);
    adjustment->SetReasonCode("joint");
    p.At(E::etLeft)->Length().AdjustBy(std::move(adjustment), false);
    const TEdgeAdjustment* slope = p.At(E::etLeft)->Length().Adjustments()[0];
    EXPECT_EQ(slope->Amount().ValueImperial(), -0.125);
    EXPECT_EQ(slope->Amount().ValueMetric(), 0);
    EXPECT_EQ(top->Outage().Amount().ValueImperial(), 2.125);
    EXPECT_EQ(top->Outage().Amount().ValueMetric(), 51);
    const TEdgeAdjustment* copy = p.At(E::etBottom)->Length().Adjustments()[0];
    EXPECT_EQ(copy->Amount().ValueImperial(), 1.0);
    EXPECT_EQ(copy->Amount().ValueMetric(), 25);
    EXPECT_EQ(top->Length().ValueImperial(), 17.0);
    EXPECT_EQ(top->Length().ValueMetric(), 431);
}

TEST_F(Edge, ALeftNotchTakesTheLeftEdgesCopy) {
    TPanel p;
    p.CornerAt(TCornerLocation::clBottomLeft)->SetCornerType(TCornerType::Notch);
    TEdge* notch = p.At(E::etNotchLeftHorz);
    Set(notch->Length(), 100);
    SetOutage(notch->Outage(), TOutageType::otHorzRise, 20);
    p.At(E::etLeft)->Length().AdjustBy(Entry(10), false);
    EXPECT_EQ(notch->Length().Value(), 110);
    EXPECT_EQ(p.Len(E::etBottom), 500);
    EXPECT_EQ(Entries(p.At(E::etLeft)->Length().Adjustments()),
              (TEntries{{"notch edge outage adjustment because of: joint", 2}}));
    EXPECT_EQ(notch->Outage().Amount().Value(), 22);
}

TEST_F(Edge, ARakedTopCornerTakesTheSideMoveInsteadOfTheTopEdge) {
    for (const bool tight : {false, true}) {
        SCOPED_TRACE(tight ? "tight" : "glass");
        TPanel p;
        TCorner* corner = p.CornerAt(TCornerLocation::clTopLeft);
        corner->SetCornerType(TCornerType::Rake);
        Set(corner->Width(), 100);
        Set(corner->Height(), 100);
        Set(corner->TightWidth(), 100);
        Set(corner->TightHeight(), 200);
        TEdgeLength& left = tight ? p.At(E::etLeft)->TightLength() : p.At(E::etLeft)->Length();
        left.AdjustBy(Entry(10), false);
        if (tight) {
            EXPECT_EQ(corner->TightWidth().Value(), 110);
            EXPECT_EQ(corner->TightHeight().Value(), 220);
            EXPECT_EQ(Entries(left.Adjustments()),
                      (TEntries{{"rake corner height adjustment because of: joint", -20}}));
            EXPECT_EQ(p.Tight(E::etBottom), 510);
            EXPECT_EQ(p.Tight(E::etTop), 500);
            // The glass rake edge is the diagonal of the glass corner.
            EXPECT_EQ(p.Len(E::etRakeLeft), std::round(std::sqrt(100.0 * 100 + 100 * 100)));
        } else {
            EXPECT_EQ(corner->Width().Value(), 110);
            EXPECT_EQ(corner->Height().Value(), 110);
            EXPECT_EQ(Entries(left.Adjustments()),
                      (TEntries{{"rake corner height adjustment because of: joint", -10}}));
            EXPECT_EQ(p.Len(E::etBottom), 510);
            EXPECT_EQ(p.Len(E::etTop), 500);
            EXPECT_EQ(p.Len(E::etRakeLeft), std::round(std::sqrt(110.0 * 110 + 110 * 110)));
        }
        EXPECT_EQ(p.At(E::etTop)->Length().Adjustments().Count(), 0);
    }

    TPanel right;
    TCorner* corner = right.CornerAt(TCornerLocation::clTopRight);
    corner->SetCornerType(TCornerType::Rake);
    Set(corner->Width(), 200);
    Set(corner->Height(), 100);
    right.At(E::etRight)->Length().AdjustBy(Entry(20), false);
    EXPECT_EQ(corner->Width().Value(), 220);
    EXPECT_EQ(corner->Height().Value(), 110);
    EXPECT_EQ(Entries(right.At(E::etRight)->Length().Adjustments()),
              (TEntries{{"rake corner height adjustment because of: joint", -10}}));
    EXPECT_EQ(right.Len(E::etRakeRight), std::round(std::sqrt(220.0 * 220 + 110 * 110)));
}

// ---------------------------------------------------------------------------------------------
// AdjustBy: top and bottom

TEST_F(Edge, TheTopMovesBothSidesAndTakesTheirSlopes) {
    TPanel p;
    SetOutage(p.At(E::etLeft)->Outage(), TOutageType::otVertLeft, 200);
    SetOutage(p.At(E::etRight)->Outage(), TOutageType::otVertRight, 200);
    auto adjustment = Entry(10);
    const TEdgeAdjustment* passed = adjustment.get();
    p.At(E::etTop)->Length().AdjustBy(std::move(adjustment), true);
    EXPECT_EQ(p.Len(E::etLeft), 2010);
    EXPECT_EQ(p.Len(E::etRight), 2010);
    EXPECT_EQ(p.At(E::etLeft)->Length().Adjustments()[0], passed);
    EXPECT_EQ(Entries(p.At(E::etTop)->Length().Adjustments()),
              (TEntries{{"left edge outage adjustment because of: joint", 1},
                        {"right edge outage adjustment because of: joint", 1}}));
    EXPECT_EQ(p.Len(E::etTop), 502);
    EXPECT_EQ(p.At(E::etLeft)->Outage().Amount().Value(), 201);
    EXPECT_EQ(p.At(E::etRight)->Outage().Amount().Value(), 201);
    EXPECT_EQ(p.At(E::etTop)->Length().Redistributions().Count(), 0);
}

TEST_F(Edge, TheTopOfAnElbowedSideUsesThePartAboveTheElbow) {
    TPanel p;
    TOutage& outage = p.At(E::etLeft)->Outage();
    outage.SetOutageType(TOutageType::otElbowLeftRight);
    Set(outage.Elbow().Height(), 1000);
    Set(outage.Elbow().LowOutage(), 50);
    Set(outage.Elbow().HighOutage(), 100);
    p.At(E::etTop)->Length().AdjustBy(Entry(10), false);
    EXPECT_EQ(Entries(p.At(E::etTop)->Length().Adjustments()),
              (TEntries{{"left edge outage adjustment because of: joint", -1}}));
    EXPECT_EQ(outage.Elbow().HighOutage().Value(), 101);
    EXPECT_EQ(outage.Elbow().LowOutage().Value(), 50);
    EXPECT_EQ(outage.Elbow().Height().Value(), 1000);
}

TEST_F(Edge, ADoorsOrTransomsTopAndBottomAlwaysRedistribute) {
    for (const TPanelType type : {TPanelType::DoorHingedRight, TPanelType::TransomPanel}) {
        SCOPED_TRACE(static_cast<int>(type));
        for (const E edge : {E::etTop, E::etBottom}) {
            TPanel p(type);
            p.At(edge)->Length().AdjustBy(Entry(6), false);
            EXPECT_EQ(Entries(p.At(edge)->Length().Redistributions()),
                      (TEntries{{"redistribution of: joint", 6}}));
            EXPECT_EQ(p.Len(edge), 500);
        }
    }
}

TEST_F(Edge, ATopBetweenTwoRakesChangesOnlyTheCornersAndItself) {
    TPanel p;
    for (const TCornerLocation location : {TCornerLocation::clTopLeft, TCornerLocation::clTopRight}) {
        TCorner* corner = p.CornerAt(location);
        corner->SetCornerType(TCornerType::Rake);
        Set(corner->Width(), 100);
        Set(corner->Height(), 200);
    }
    p.At(E::etTop)->Length().AdjustBy(Entry(20), false);
    for (const TCornerLocation location : {TCornerLocation::clTopLeft, TCornerLocation::clTopRight}) {
        EXPECT_EQ(p.CornerAt(location)->Height().Value(), 220);
        EXPECT_EQ(p.CornerAt(location)->Width().Value(), 110);
    }
    EXPECT_EQ(Entries(p.At(E::etTop)->Length().Adjustments()),
              (TEntries{{"left rake corner width adjustment because of: joint", -10},
                        {"right rake corner width adjustment because of: joint", -10}}));
    EXPECT_EQ(p.Len(E::etTop), 480);
    for (const E type : {E::etLeft, E::etRight}) {
        EXPECT_EQ(p.Len(type), 2000);
        EXPECT_EQ(p.At(type)->Length().Adjustments().Count(), 0);
    }
    EXPECT_EQ(p.Len(E::etRakeLeft), std::round(std::sqrt(110.0 * 110 + 220 * 220)));
    EXPECT_EQ(p.Len(E::etRakeRight), std::round(std::sqrt(110.0 * 110 + 220 * 220)));
}

TEST_F(Edge, TheBottomMovesBothSidesAndRaisesTheirElbows) {
    TPanel p;
    TOutage& left = p.At(E::etLeft)->Outage();
    left.SetOutageType(TOutageType::otElbowLeftLeft);
    Set(left.Elbow().Height(), 500);
    Set(left.Elbow().LowOutage(), 50);
    TOutage& right = p.At(E::etRight)->Outage();
    right.SetOutageType(TOutageType::otElbowRightRight);
    Set(right.Elbow().Height(), 490);
    Set(right.Elbow().LowOutage(), 50);
    p.At(E::etBottom)->Length().AdjustBy(Entry(10), true);
    EXPECT_EQ(p.Len(E::etLeft), 2010);
    EXPECT_EQ(p.Len(E::etRight), 2010);
    EXPECT_EQ(left.Elbow().Height().Value(), 510);
    EXPECT_EQ(right.Elbow().Height().Value(), 500);
    // Left: -50 below an elbow 500 up; right: 50 below an elbow that is 500 up once raised.
    EXPECT_EQ(Entries(p.At(E::etBottom)->Length().Adjustments()),
              (TEntries{{"prev edge outage adjustment because of: joint", -1},
                        {"next edge outage adjustment because of: joint", -1}}));
    EXPECT_EQ(left.Elbow().LowOutage().Value(), 51);
    EXPECT_EQ(right.Elbow().LowOutage().Value(), 51);
    EXPECT_EQ(p.Len(E::etBottom), 498);
    EXPECT_EQ(p.At(E::etBottom)->Length().Redistributions().Count(), 0);

    TPanel plain;
    SetOutage(plain.At(E::etLeft)->Outage(), TOutageType::otVertRight, 200);
    plain.At(E::etBottom)->Length().AdjustBy(Entry(10), false);
    EXPECT_EQ(Entries(plain.At(E::etBottom)->Length().Adjustments()),
              (TEntries{{"prev edge outage adjustment because of: joint", 1}}));
    EXPECT_EQ(plain.At(E::etLeft)->Outage().Amount().Value(), 201);
}

// ---------------------------------------------------------------------------------------------
// AdjustBy: notches and rakes

TEST_F(Edge, ANotchsVerticalEdgeMovesTheBaseAndShortensTheHorizontalEdge) {
    for (const bool left : {true, false}) {
        for (const bool tight : {false, true}) {
            SCOPED_TRACE(std::string(left ? "left" : "right") + (tight ? " tight" : " glass"));
            TPanel p;
            p.CornerAt(left ? TCornerLocation::clBottomLeft : TCornerLocation::clBottomRight)
                ->SetCornerType(TCornerType::Notch);
            TEdge* horizontal = p.At(left ? E::etNotchLeftHorz : E::etNotchRightHorz);
            TEdge* vertical = p.At(left ? E::etNotchLeftVert : E::etNotchRightVert);
            TEdge* base = p.At(E::etBottom);
            const auto length = [&](TEdge* AEdge) -> TEdgeLength& {
                return tight ? AEdge->TightLength() : AEdge->Length();
            };
            const auto outage = [&](TEdge* AEdge) -> TOutage& {
                return tight ? AEdge->TightOutage() : AEdge->Outage();
            };
            Set(length(horizontal), 100);
            Set(length(vertical), 80);
            // The horizontal edge leans into the notch by 10 over 100, the base by 50 over 500.
            SetOutage(outage(horizontal), left ? TOutageType::otHorzRise : TOutageType::otHorzFall, 10);
            SetOutage(outage(base), left ? TOutageType::otHorzRise : TOutageType::otHorzFall, 50);
            length(vertical).AdjustBy(Entry(10), false);
            EXPECT_EQ(Entries(length(vertical).Adjustments()),
                      (TEntries{{"horz notch edge outage adjustment because of: joint", -1},
                                {"base edge outage adjustment because of: joint", 1}}));
            EXPECT_EQ(length(vertical).Value(), 80);
            EXPECT_EQ(outage(horizontal).Amount().Value(), 9);
            EXPECT_EQ(outage(base).Amount().Value(), 51);
            EXPECT_EQ(length(base).Value(), 510);
            EXPECT_EQ(Entries(length(horizontal).Adjustments()), (TEntries{{"joint", -10}}));
            EXPECT_EQ(length(horizontal).Value(), 90);
            EXPECT_EQ(p.Panel.LeftOverall().Value(), tight && left ? 2001 : 2000);
            EXPECT_EQ(p.Panel.RightOverall().Value(), tight && !left ? 2001 : 2000);
            EXPECT_EQ(p.Panel.BottomOverall().Value(), 500);
        }
    }
}

TEST_F(Edge, ANotchsHorizontalEdgeMovesTheSideAndShortensTheVerticalEdge) {
    TPanel p;
    p.CornerAt(TCornerLocation::clBottomLeft)->SetCornerType(TCornerType::Notch);
    TEdge* horizontal = p.At(E::etNotchLeftHorz);
    TEdge* vertical = p.At(E::etNotchLeftVert);
    Set(horizontal->Length(), 100);
    Set(vertical->Length(), 100);
    SetOutage(p.At(E::etLeft)->Outage(), TOutageType::otVertRight, 200);
    SetOutage(vertical->Outage(), TOutageType::otVertLeft, 10);
    horizontal->Length().AdjustBy(Entry(10), false);
    EXPECT_EQ(Entries(horizontal->Length().Adjustments()),
              (TEntries{{"vert edge outage adjustment because of: joint", 1},
                        {"notch vert edge outage adjustment because of: joint", 1}}));
    EXPECT_EQ(p.Len(E::etLeft), 2010);
    EXPECT_EQ(p.At(E::etLeft)->Outage().Amount().Value(), 201);
    EXPECT_EQ(vertical->Length().Value(), 90);
    EXPECT_EQ(vertical->Outage().Amount().Value(), 9);
    EXPECT_EQ(horizontal->Length().Value(), 102);

    // On the right the side is the right edge, whose elbow drops with the notch's edge.
    TPanel r;
    r.CornerAt(TCornerLocation::clBottomRight)->SetCornerType(TCornerType::Notch);
    Set(r.At(E::etNotchRightHorz)->Length(), 100);
    Set(r.At(E::etNotchRightVert)->Length(), 100);
    TOutage& side = r.At(E::etRight)->Outage();
    side.SetOutageType(TOutageType::otElbowRightRight);
    Set(side.Elbow().Height(), 800);
    Set(side.Elbow().LowOutage(), 100);
    Set(side.Elbow().HighOutage(), 100);
    r.At(E::etNotchRightHorz)->Length().AdjustBy(Entry(10), false);
    EXPECT_EQ(Entries(r.At(E::etNotchRightHorz)->Length().Adjustments()),
              (TEntries{{"vert edge outage adjustment because of: joint", -1}}));
    EXPECT_EQ(side.Elbow().Height().Value(), 790);
    EXPECT_EQ(side.Elbow().LowOutage().Value(), 101);
    EXPECT_EQ(r.Len(E::etRight), 2010);
    EXPECT_EQ(r.Len(E::etNotchRightVert), 90);
}

TEST_F(Edge, ARakeEdgeMovesBothNeighboursAlongItsAngle) {
    TPanel p(TPanelType::SidePanel, 900, 1900);
    TCorner* corner = p.CornerAt(TCornerLocation::clTopLeft);
    corner->SetCornerType(TCornerType::Rake);
    Set(corner->Width(), 100);
    Set(corner->Height(), 100);
    TEdge* rake = p.At(E::etRakeLeft);
    Set(rake->Length(), 141);
    rake->Length().AdjustBy(Entry(10), false);
    // A 45 degree rake moved out by 10 grows by 10 at each end; each neighbour by 10 x sqrt 2.
    EXPECT_EQ(Entries(rake->Length().Adjustments()),
              (TEntries{{"rake edge length adjustment because of: joint", 10},
                        {"rake edge length adjustment because of: joint", 10}}));
    EXPECT_EQ(rake->Length().Value(), 161);
    EXPECT_EQ(Entries(p.At(E::etTop)->Length().Adjustments()),
              (TEntries{{"rake corner width/height adjustment because of: joint", 14}}));
    EXPECT_EQ(Entries(p.At(E::etLeft)->Length().Adjustments()),
              (TEntries{{"rake corner width/height adjustment because of: joint", 14}}));
    EXPECT_EQ(corner->Width().Value(), 86);
    EXPECT_EQ(corner->Height().Value(), 86);
}

TEST_F(Edge, ARakeAgainstASlopingTopAlsoMovesTheTopsOutage) {
    TPanel p(TPanelType::SidePanel, 900, 1900);
    TCorner* corner = p.CornerAt(TCornerLocation::clTopLeft);
    corner->SetCornerType(TCornerType::Rake);
    Set(corner->Width(), 100);
    Set(corner->Height(), 100);
    SetOutage(p.At(E::etTop)->Outage(), TOutageType::otHorzRise, 90);
    TEdge* rake = p.At(E::etRakeLeft);
    rake->Length().AdjustBy(Entry(10), false);
    // Against the top (900 run, 90 rise) the corner point moves 15.8 of which 15.7 along the top.
    EXPECT_EQ(Entries(rake->Length().Adjustments()),
              (TEntries{{"rake edge length adjustment because of: joint", 12},
                        {"rake edge length adjustment because of: joint", 10}}));
    EXPECT_EQ(Entries(p.At(E::etTop)->Length().Adjustments()),
              (TEntries{{"rake corner width/height adjustment because of: joint", 16}}));
    EXPECT_EQ(p.At(E::etTop)->Outage().Amount().Value(), 92);
    EXPECT_EQ(corner->Width().Value(), 84);
    EXPECT_EQ(corner->Height().Value(), 84);
}

// ---------------------------------------------------------------------------------------------
// AdjustBy: errors and degenerate shapes

TEST_F(Edge, LengthsTheAdjustmentCannotMoveAreDeveloperErrors) {
    TPanel p;
    p.CornerAt(TCornerLocation::clBottomLeft)->SetCornerType(TCornerType::Notch);
    p.CornerAt(TCornerLocation::clTopLeft)->SetCornerType(TCornerType::Rake);
    p.CornerAt(TCornerLocation::clTopRight)->SetCornerType(TCornerType::Radius);
    for (const E type : {E::etBottom, E::etTop, E::etNotchLeftHorz, E::etRakeLeft, E::etRadiusRight}) {
        SCOPED_TRACE(static_cast<int>(type));
        const std::string message = Message([&] { p.At(type)->TightLength().AdjustBy(Entry(5), false); });
        EXPECT_EQ(message.substr(0, std::string("Developer Exception:").size()), "Developer Exception:");
        EXPECT_EQ(message.substr(message.size() - 23), "TEdgeLength.adjustBy: 1") << message;
    }
    EXPECT_NE(Message([&] {
                  p.At(E::etRadiusRight)->Length().AdjustBy(Entry(5), false);
              }).find("TEdgeLength.adjustBy: (length) - type 11"),
              std::string::npos);
    TPanel q;
    q.CornerAt(TCornerLocation::clTopLeft)->SetCornerType(TCornerType::Radius);
    const std::string message = Message([&] { q.At(E::etRadiusLeft)->Length().AdjustBy(Entry(5), false); });
    EXPECT_NE(message.find("TEdgeLength.adjustBy: (length) - type 10"), std::string::npos) << message;
    EXPECT_EQ(q.Len(E::etTop), 500);
    EXPECT_EQ(q.Len(E::etLeft), 2000);
}

TEST_F(Edge, ZeroLengthsAndCornersGiveNoChangeInsteadOfNaN) {
    // Every edge of a door with zero sizes and sloping outages everywhere: each move only passes
    // the amount on, with no slope correction and nothing that is not a number.
    const auto degenerate = [](TPanel& APanel) {
        APanel.CornerAt(TCornerLocation::clBottomLeft)->SetCornerType(TCornerType::Notch);
        APanel.CornerAt(TCornerLocation::clBottomRight)->SetCornerType(TCornerType::Notch);
        APanel.CornerAt(TCornerLocation::clTopLeft)->SetCornerType(TCornerType::Rake);
        for (TEdge* edge : APanel.Panel.Edges()) {
            const bool vertical = edge->IsVertical();
            SetOutage(edge->Outage(), vertical ? TOutageType::otVertLeft : TOutageType::otHorzRise, 30);
            SetOutage(edge->TightOutage(), vertical ? TOutageType::otVertLeft : TOutageType::otHorzRise, 30);
        }
        TOutage& right = APanel.At(E::etRight)->Outage();
        right.SetOutageType(TOutageType::otElbowLeftLeft);
        Set(right.Elbow().LowOutage(), 20);
        Set(right.Elbow().HighOutage(), 20);
    };
    for (const E type : {E::etLeft, E::etBottom, E::etRight, E::etTop, E::etNotchLeftHorz, E::etNotchLeftVert,
                         E::etNotchRightHorz, E::etNotchRightVert, E::etRakeLeft}) {
        for (const bool tight : {false, true}) {
            if (tight && type != E::etLeft && type != E::etRight && type != E::etNotchLeftVert &&
                type != E::etNotchRightVert) {
                continue;
            }
            SCOPED_TRACE(std::to_string(static_cast<int>(type)) + (tight ? " tight" : " glass"));
            TPanel p(TPanelType::DoorHingedLeft, 0, 0);
            degenerate(p);
            TEdgeLength& length = tight ? p.At(type)->TightLength() : p.At(type)->Length();
            EXPECT_NO_THROW(length.AdjustBy(Entry(10), true));
            for (const TEdge* edge : p.Panel.Edges()) {
                for (const TEdgeLength* l : {&edge->Length(), &edge->TightLength()}) {
                    EXPECT_TRUE(std::isfinite(l->Value()));
                    for (const auto& entry : l->Adjustments()) {
                        EXPECT_TRUE(std::isfinite(entry->Amount().Value())) << entry->ReasonCode();
                        EXPECT_EQ(entry->ReasonCode().find("outage adjustment"), std::string::npos)
                            << entry->ReasonCode();
                        EXPECT_EQ(entry->ReasonCode().find("rake"), std::string::npos) << entry->ReasonCode();
                    }
                }
                EXPECT_EQ(edge->Outage().Amount().Value(), 30);
                EXPECT_EQ(edge->TightOutage().Amount().Value(), 30);
            }
            TCorner* rake = p.CornerAt(TCornerLocation::clTopLeft);
            EXPECT_TRUE(std::isfinite(rake->Width().Value()));
            EXPECT_TRUE(std::isfinite(rake->Height().Value()));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The tight gap step and measures

TEST_F(Edge, ATightGapShortensTheGlassThroughTheEdgesItBounds) {
    TPanel p;
    TEdge* left = p.At(E::etLeft);
    left->CalculateLength();
    EXPECT_EQ(p.Len(E::etTop), 500);
    EXPECT_EQ(p.At(E::etTop)->Length().Adjustments().Count(), 0);

    auto clearance = std::make_unique<TEdgeClearance>();
    clearance->OwnAmount().Assign(0.1875, 5);
    left->TightGap().Clearances().Add(std::move(clearance));
    left->CalculateLength();
    EXPECT_EQ(p.Len(E::etTop), 495);
    EXPECT_EQ(p.Len(E::etBottom), 495);
    EXPECT_EQ(Entries(p.At(E::etTop)->Length().Adjustments()), (TEntries{{"Left edge tight gap", -5}}));
    EXPECT_EQ(Entries(p.At(E::etBottom)->Length().Adjustments()), (TEntries{{"Left edge tight gap", -5}}));
    EXPECT_EQ(p.Len(E::etLeft), 2000);

    left->TightGap().SetOverrideGap(true);
    Set(left->TightGap().StoredAmount(), 3);
    left->CalculateLength();
    EXPECT_EQ(Entries(p.At(E::etTop)->Length().Adjustments()).back(),
              (std::pair<std::string, double>("Left edge tight gap (overridden)", -3)));

    TPanel door(TPanelType::DoorHingedRight);
    Set(door.At(E::etRight)->TightGap().StoredAmount(), 4);
    door.At(E::etRight)->TightGap().SetOverrideGap(true);
    door.At(E::etRight)->CalculateLength();
    EXPECT_EQ(Entries(door.At(E::etRight)->Length().Redistributions()),
              (TEntries{{"redistribution of: Right edge tight gap (overridden)", -4}}));
}

TEST_F(Edge, AssigningAMeasureKeepsTheAdjustmentsMadeSoFar) {
    TPanel p;
    TEdge* left = p.At(E::etLeft);
    left->TightLength().Adjustments().Add(Entry(7));
    TTightMeasure measure(TTightMeasureKind::tmkLeft);
    measure.StoredLength().Assign(59.0, 1500);
    SetOutage(measure.Outage(), TOutageType::otVertLeft, 12);
    left->AssignMeasure(measure);
    EXPECT_EQ(left->TightLength().ValueMetric(), 1507);
    EXPECT_NEAR(left->TightLength().ValueImperial(), 59.0 + 7 / 25.4, 1.0 / 16);
    EXPECT_EQ(left->TightOutage().OutageType(), TOutageType::otVertLeft);
    EXPECT_EQ(left->TightOutage().Amount().ValueMetric(), 12);
    EXPECT_NE(&left->TightOutage(), &measure.Outage());
}

// ---------------------------------------------------------------------------------------------
// Derived values of an edge

TEST_F(Edge, ElbowLengthsSplitASideAtItsElbow) {
    TPanel p;
    for (const E type : {E::etLeft, E::etRight}) {
        TOutage& outage = p.At(type)->Outage();
        outage.SetOutageType(TOutageType::otElbowRightLeft);
        Set(outage.Elbow().Height(), 600);
        EXPECT_EQ(p.At(type)->LengthBeforeElbow().ValueMetric(), 600);
        EXPECT_EQ(p.At(type)->LengthAfterElbow().ValueMetric(), 1400);
    }
    p.At(E::etBottom)->Outage().SetOutageType(TOutageType::otElbowRightLeft);
    Set(p.At(E::etBottom)->Outage().Elbow().Height(), 600);
    EXPECT_EQ(p.At(E::etBottom)->LengthBeforeElbow().Value(), 0);
    EXPECT_EQ(p.At(E::etBottom)->LengthAfterElbow().Value(), 0);
}

TEST_F(Edge, AnInternalNotchOutageShortensTheDisplayedLength) {
    struct TCase {
        E Type;
        TOutageType Internal;
    };
    const std::vector<TCase> cases = {
        {E::etLeft, TOutageType::otElbowRightLeft},     {E::etRight, TOutageType::otElbowLeftRight},
        {E::etNotchLeftHorz, TOutageType::otHorzRise},  {E::etNotchLeftVert, TOutageType::otVertRight},
        {E::etNotchRightHorz, TOutageType::otHorzFall}, {E::etNotchRightVert, TOutageType::otVertLeft},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        TEdge edge(nullptr, c.Type);
        SetOutage(edge.Outage(), c.Internal, 5);
        EXPECT_TRUE(edge.OutageIsInternal());
        SetOutage(edge.Outage(),
                  c.Internal == TOutageType::otHorzRise ? TOutageType::otHorzFall : TOutageType::otHorzRise,
                  5);
        EXPECT_FALSE(edge.OutageIsInternal());
        SetOutage(edge.Outage(), c.Internal, 0);
        EXPECT_EQ(edge.OutageIsInternal(), c.Internal >= TOutageType::otElbowLeftLeft);
    }
    TEdge bottom(nullptr, E::etBottom);
    SetOutage(bottom.Outage(), TOutageType::otHorzRise, 5);
    EXPECT_FALSE(bottom.OutageIsInternal());

    TPanel p;
    p.CornerAt(TCornerLocation::clBottomLeft)->SetCornerType(TCornerType::Notch);
    Set(p.At(E::etNotchLeftHorz)->Length(), 100);
    Set(p.At(E::etNotchLeftVert)->Length(), 80);
    EXPECT_EQ(p.At(E::etNotchLeftHorz)->AdjustedDisplayLength().Value(), 100);
    SetOutage(p.At(E::etNotchLeftVert)->Outage(), TOutageType::otVertRight, 15);
    EXPECT_EQ(p.At(E::etNotchLeftHorz)->AdjustedDisplayLength().Value(), 85);
    SetOutage(p.At(E::etNotchLeftVert)->Outage(), TOutageType::otVertLeft, 15);
    EXPECT_EQ(p.At(E::etNotchLeftHorz)->AdjustedDisplayLength().Value(), 100);
}

TEST_F(Edge, SquareToPrevNeedsStraightUnslopedEdges) {
    TPanel p;
    EXPECT_TRUE(p.At(E::etBottom)->SquareToPrev());
    SetOutage(p.At(E::etLeft)->Outage(), TOutageType::otVertLeft, 3);
    EXPECT_FALSE(p.At(E::etBottom)->SquareToPrev());
    EXPECT_FALSE(p.At(E::etLeft)->SquareToPrev());
    EXPECT_TRUE(p.At(E::etRight)->SquareToPrev());
    p.CornerAt(TCornerLocation::clTopRight)->SetCornerType(TCornerType::Rake);
    EXPECT_FALSE(p.At(E::etTop)->SquareToPrev());
}

TEST_F(Edge, TheMitreComesFromTheJunctionUnlessOverridden) {
    TPanel first;
    TPanel second;
    TJunction junction;
    junction.SetLeftPanel(&first.Panel);
    junction.SetRightPanel(&second.Panel);
    junction.SetRightPanelMitre(22.5);
    TEdge* left = second.At(E::etLeft);
    left->SetMitre(5);
    EXPECT_EQ(left->Mitre(), 22.5);
    EXPECT_TRUE(left->IsBackMitred());
    EXPECT_NE(XmlOf(*left, "Edge").find(R"(Mitre="22.5")"), std::string::npos);
    EXPECT_EQ(first.At(E::etRight)->Mitre(), junction.LeftPanelMitre());

    left->SetOverrideMitre(true);
    EXPECT_EQ(left->Mitre(), 5);
    EXPECT_NE(XmlOf(*left, "Edge").find(R"(Mitre="5.0")"), std::string::npos);
    // Only the side edges take a junction's mitre.
    second.At(E::etTop)->SetMitre(-10);
    EXPECT_EQ(second.At(E::etTop)->Mitre(), -10);
    EXPECT_TRUE(second.At(E::etTop)->IsFrontMitred());
}

TEST_F(Edge, AnOldFPLabelOfAMitredEdgeGetsThePlaceholders) {
    TEdge mitred;
    mitred.SetMitre(45);
    mitred.FinishType()->SetPrintLabel("FP");
    mitred.HandleLegacyFPMitreBug();
    EXPECT_EQ(mitred.FinishType()->PrintLabel(), "{1} Polished {2}");

    TEdge square;
    square.FinishType()->SetPrintLabel("FP");
    square.HandleLegacyFPMitreBug();
    EXPECT_EQ(square.FinishType()->PrintLabel(), "FP");

    TEdge other;
    other.SetMitre(-45);
    other.FinishType()->SetPrintLabel("FPX");
    other.HandleLegacyFPMitreBug();
    EXPECT_EQ(other.FinishType()->PrintLabel(), "FPX");

    TEdge read;
    ReadXml(read,
            R"(<Edge EdgeType="0" Mitre="45.0" OverrideMitre="true" FinishOverridden="false">)"
            R"(<FinishType Id="3" Description="Flat polish" PrintLabel="FP" IsMitred="false"/></Edge>)");
    EXPECT_EQ(read.FinishType()->PrintLabel(), "{1} Polished {2}");
}

// ---------------------------------------------------------------------------------------------
// Parts and neighbours in a design

TEST_F(Edge, PartsOnAnEdgeComeFromTheDesign) {
    auto shower = NewShower();
    TGlassPanel* panel = shower->AddPanel(TPanelType::SidePanel, TShowerConfiguration::scInline);
    ASSERT_NE(panel, nullptr);
    TEdge* left = panel->Edges().ItemByType(E::etLeft);
    TEdge* right = panel->Edges().ItemByType(E::etRight);
    const auto addPart = [&](TPartType AType, TEdge* AEdge) {
        auto part = std::make_unique<TPart>(shower.get());
        part->SetPartType(AType);
        part->SetPanel(panel);
        part->SetEdge(AEdge);
        return shower->Parts().Add(std::move(part));
    };
    TPart* clamp = addPart(TPartType::ptWallClamp, left);
    addPart(TPartType::ptWallClamp, right);
    TPart* hinge = addPart(TPartType::ptWallHinge, left);
    EXPECT_EQ(left->GetParts(), (std::vector<TPart*>{clamp, hinge}));
    EXPECT_EQ(left->GetParts(TPartTypes{TPartType::ptWallHinge}), (std::vector<TPart*>{hinge}));
    EXPECT_EQ(left->PartTypeCount(TPartTypes{TPartType::ptWallHinge, TPartType::ptWallClamp}), 2);
    EXPECT_EQ(left->PartTypeCount(TPartTypes{TPartType::ptHandle}), 0);
    EXPECT_TRUE(panel->Edges().ItemByType(E::etTop)->GetParts().empty());

    TPanel bare;
    EXPECT_EQ(Message([&] { (void)bare.At(E::etLeft)->GetParts(); }), "ShowerParent not a TShower!");
    EXPECT_EQ(Message([&] { (void)bare.At(E::etLeft)->PartTypeCount(TPartTypes{TPartType::ptHandle}); }),
              "ShowerParent not a TShower!");
}

TEST_F(Edge, NeighbouringGlassEdgesFaceEachOther) {
    auto shower = NewShower();
    TGlassPanel* first = shower->AddPanel(TPanelType::SidePanel, TShowerConfiguration::scInline);
    TGlassPanel* second = shower->AddPanel(TPanelType::SidePanel, TShowerConfiguration::scInline);
    TGlassPanel* gap = shower->AddPanel(TPanelType::Gap, TShowerConfiguration::scInline);
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(first->Edges().ItemByType(E::etRight)->NeighourEdge(), second->Edges().ItemByType(E::etLeft));
    EXPECT_EQ(second->Edges().ItemByType(E::etLeft)->NeighourEdge(), first->Edges().ItemByType(E::etRight));
    EXPECT_EQ(first->Edges().ItemByType(E::etLeft)->NeighourEdge(), nullptr);
    EXPECT_EQ(second->Edges().ItemByType(E::etRight)->NeighourEdge(), nullptr);
    EXPECT_EQ(gap->Edges().ItemByType(E::etLeft)->NeighourEdge(), nullptr);
    EXPECT_EQ(first->Edges().ItemByType(E::etTop)->NeighourEdge(), nullptr);
    EXPECT_EQ(first->Edges().ItemByType(E::etBottom)->NeighourEdge(), nullptr);
    EXPECT_EQ(first->Edges().ItemByType(E::etLeft)->PanelIndex(), first->Index());
}

TEST_F(Edge, ATransomPanelFacesItsDoorAndTheDoorsNeighbours) {
    auto shower = NewShower();
    TGlassPanel* before = shower->AddPanel(TPanelType::SidePanel, TShowerConfiguration::scInline);
    TGlassPanel* door = shower->AddPanel(TPanelType::DoorHingedLeft, TShowerConfiguration::scInline);
    TGlassPanel* after = shower->AddPanel(TPanelType::SidePanel, TShowerConfiguration::scInline);
    TGlassPanel* transomPanel = AddTransom(*shower, door)->Panel();
    ASSERT_TRUE(door->HasTransom());

    EXPECT_EQ(door->Edges().ItemByType(E::etTop)->NeighourEdge(),
              transomPanel->Edges().ItemByType(E::etBottom));
    EXPECT_EQ(transomPanel->Edges().ItemByType(E::etBottom)->NeighourEdge(),
              door->Edges().ItemByType(E::etTop));
    EXPECT_EQ(transomPanel->Edges().ItemByType(E::etLeft)->NeighourEdge(),
              before->Edges().ItemByType(E::etRight));
    EXPECT_EQ(transomPanel->Edges().ItemByType(E::etRight)->NeighourEdge(),
              after->Edges().ItemByType(E::etLeft));
    EXPECT_EQ(transomPanel->Edges().ItemByType(E::etTop)->NeighourEdge(), nullptr);
    EXPECT_EQ(before->Edges().ItemByType(E::etTop)->NeighourEdge(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// XML

TEST_F(Edge, AnEdgeRoundTripsThroughItsXml) {
    TPanel p;
    TEdge* edge = p.At(E::etRight);
    edge->SetMitre(-12.5);
    edge->SetOverrideMitre(true);
    edge->FinishType()->SetId(3);
    edge->FinishType()->SetDescription("Flat polish");
    edge->FinishType()->SetPrintLabel("FP {1}");
    edge->SetFinishOverridden(true);
    edge->Length().Adjustments().Add(Entry(-6, "gap"));
    edge->Length().Redistributions().Add(Entry(4, "redistribution of: x"));
    SetOutage(edge->Outage(), TOutageType::otVertLeft, 7);
    auto clearance = std::make_unique<TEdgeClearance>();
    clearance->OwnAmount().SetValue(3);
    clearance->SetReasonCode("cushion");
    edge->TightGap().Clearances().Add(std::move(clearance));
    SetOutage(edge->TightOutage(), TOutageType::otVertRight, 9);
    const std::string text = XmlOf(*edge, "Edge");

    TPanel other;
    TEdge* copy = other.At(E::etLeft);
    ReadXml(*copy, text);
    EXPECT_EQ(XmlOf(*copy, "Edge"), text);
    EXPECT_EQ(copy->EdgeType(), E::etRight);
    EXPECT_EQ(copy->Index(), edge->Index());
    EXPECT_EQ(copy->Mitre(), -12.5);
    EXPECT_EQ(copy->FinishType()->PrintLabel(), "FP {1}");
    EXPECT_EQ(copy->FinishType()->Id(), 3);
    EXPECT_TRUE(copy->FinishOverridden());
    EXPECT_EQ(copy->Length().Value(), 1994);
    EXPECT_EQ(Entries(copy->Length().Adjustments()), (TEntries{{"gap", -6}}));
    EXPECT_EQ(Entries(copy->Length().Redistributions()), (TEntries{{"redistribution of: x", 4}}));
    EXPECT_EQ(copy->Length().Adjustments()[0]->Edge(), copy);
    EXPECT_EQ(copy->Outage().Amount().Value(), 7);
    EXPECT_EQ(copy->TightGap().Amount().Value(), 3);
    EXPECT_EQ(copy->TightGap().Clearances()[0]->Edge(), copy);
    EXPECT_EQ(copy->TightLength().Value(), 2000);
    EXPECT_EQ(copy->TightOutage().OutageType(), TOutageType::otVertRight);
}

TEST_F(Edge, ItsFourAttributesAreRequiredAndTheTypeIsChecked) {
    const std::string full = R"(EdgeType="2" Mitre="0.0" OverrideMitre="false" FinishOverridden="false")";
    const std::string finish = R"(<FinishType Id="1" Description="d" PrintLabel="p" IsMitred="false"/>)";
    TEdge edge;
    ReadXml(edge, "<Edge " + full + ">" + finish + "</Edge>");
    EXPECT_EQ(edge.EdgeType(), E::etRight);
    EXPECT_EQ(edge.FinishType()->PrintLabel(), "p");
    // An edge stored without a finish reads with an empty one.
    TEdge withoutFinish;
    ReadXml(withoutFinish, "<Edge " + full + "/>");
    ASSERT_NE(withoutFinish.FinishType(), nullptr);
    EXPECT_EQ(withoutFinish.FinishType()->Id(), -1);
    // An edge whose finish was taken away is written with an empty one and reads back.
    edge.SetFinishType(nullptr);
    TEdge copy;
    ReadXml(copy, XmlOf(edge, "Edge"));
    ASSERT_NE(copy.FinishType(), nullptr);
    EXPECT_EQ(copy.FinishType()->Id(), -1);
    for (const char* attribute : {"EdgeType", "Mitre", "OverrideMitre", "FinishOverridden"}) {
        SCOPED_TRACE(attribute);
        std::string text = full;
        const size_t start = text.find(attribute);
        const size_t end = text.find('"', text.find('"', start) + 1);
        text.erase(start, end - start + 1);
        TEdge target;
        EXPECT_THROW(ReadXml(target, "<Edge " + text + ">" + finish + "</Edge>"), EConvertError);
    }
    for (const char* bad : {R"(EdgeType="12")", R"(EdgeType="-1")", R"(EdgeType="x")"}) {
        SCOPED_TRACE(bad);
        TEdge target;
        EXPECT_THROW(ReadXml(target, std::string("<Edge ") + bad +
                                         R"( Mitre="0" OverrideMitre="false" FinishOverridden="false"/>)"),
                     EConvertError);
    }
    TEdge target;
    EXPECT_THROW(
        ReadXml(target,
                R"(<Edge EdgeType="1" Mitre="steep" OverrideMitre="false" FinishOverridden="false"/>)"),
        EConvertError);
}

TEST_F(Edge, AZeroLengthIsStoredWithoutItsItemisation) {
    TEdge edge;
    edge.Length().Adjustments().Add(Entry(3));
    edge.Length().Adjustments().Add(Entry(-3));
    ASSERT_EQ(edge.Length().Value(), 0);
    const std::string text = XmlOf(edge, "Edge");
    EXPECT_EQ(text.find("<Length"), std::string::npos);

    TEdge copy;
    copy.Length().Adjustments().Add(Entry(8, "stale"));
    ReadXml(copy, text);
    EXPECT_EQ(copy.Length().Value(), 0);
    EXPECT_EQ(copy.Length().Adjustments().Count(), 0);
}

// ---------------------------------------------------------------------------------------------
// Edge lists

TEST_F(Edge, ThePanelsListNumbersAndFreesItsEdges) {
    TPanel p;
    TEdgeList& list = p.Panel.Edges();
    const int count = list.Count();
    int highest = 0;
    for (const TEdge* edge : list) {
        highest = std::max(highest, edge->Index());
    }
    TEdge* added = list.Add(std::make_unique<TEdge>(&p.Panel, E::etNotchLeftHorz).release());
    EXPECT_EQ(added->Index(), highest + 1);
    TEdge* inserted = list.Insert(0, std::make_unique<TEdge>(&p.Panel, E::etNotchLeftVert).release());
    EXPECT_EQ(inserted->Index(), highest + 2);
    EXPECT_EQ(list.IndexOf(inserted), 0);
    EXPECT_EQ(list.ItemBy(highest + 1), added);
    EXPECT_EQ(list.ItemByType(E::etNotchLeftVert), inserted);
    list.Reindex();
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list[i]->Index(), i + 1);
    }
    EXPECT_THROW(list.Insert(list.Count() + 1, std::make_unique<TEdge>(&p.Panel).release()),
                 std::out_of_range);
    EXPECT_THROW(list.Add(nullptr), EkwDeveloperException);

    list.Remove(inserted);
    list.Remove(added);
    EXPECT_EQ(list.Count(), count);
    EXPECT_EQ(list.ItemByType(E::etNotchLeftVert), nullptr);

    TEdge* left = p.Panel.LeftEdge();
    ASSERT_EQ(left, list.ItemByType(E::etLeft));
    list.Remove(left);
    EXPECT_EQ(p.Panel.LeftEdge(), nullptr);
    EXPECT_EQ(p.Panel.TopEdge(), list.ItemByType(E::etTop));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(p.Panel.TopEdge(), nullptr);
}

TEST_F(Edge, AListOfReferencesNeitherNumbersNorFreesItsEdges) {
    TPanel p;
    TEdge* top = p.At(E::etTop);
    const int index = top->Index();
    {
        TEdgeList references;
        EXPECT_FALSE(references.OwnsObjects());
        references.Add(top);
        references.Add(p.At(E::etLeft));
        EXPECT_EQ(top->Index(), index);
        references.Remove(top);
        EXPECT_EQ(references.Count(), 1);
        references.Clear();
    }
    EXPECT_EQ(p.At(E::etTop), top);
    EXPECT_EQ(top->Length().Value(), 500);
}

TEST_F(Edge, AnEdgeListRoundTripsThroughItsXml) {
    TPanel p;
    p.CornerAt(TCornerLocation::clTopLeft)->SetCornerType(TCornerType::Rake);
    Set(p.At(E::etRakeLeft)->Length(), 140);
    const std::string text = XmlOf(p.Panel.Edges(), "Edges");

    TPanel other;
    ReadXml(other.Panel.Edges(), text);
    ASSERT_EQ(other.Panel.Edges().Count(), p.Panel.Edges().Count());
    for (int i = 0; i < p.Panel.Edges().Count(); ++i) {
        EXPECT_EQ(other.Panel.Edges()[i]->EdgeType(), p.Panel.Edges()[i]->EdgeType());
        EXPECT_EQ(other.Panel.Edges()[i]->Index(), p.Panel.Edges()[i]->Index());
        EXPECT_EQ(other.Panel.Edges()[i]->Parent(), &other.Panel);
    }
    EXPECT_EQ(XmlOf(other.Panel.Edges(), "Edges"), text);

    // A damaged edge fails the read; the edges read so far are freed with the list.
    EXPECT_THROW(ReadXml(other.Panel.Edges(),
                         R"(<Edges><Edge EdgeType="0" Mitre="0" OverrideMitre="false")"
                         R"( FinishOverridden="false"><FinishType Id="1" Description="d")"
                         R"( PrintLabel="p" IsMitred="false"/></Edge><Edge EdgeType="40"/></Edges>)"),
                 EConvertError);
    ReadXml(other.Panel.Edges(), "<Edges/>");
    EXPECT_EQ(other.Panel.Edges().Count(), 0);
}

} // namespace
