// The glass header's end angles, read from the junctions at the ends of the door plane, and its
// defaults when the catalogue look-up fails.
#include "business/GlassHeader.h"

#include "business/DesignServices.h"
#include "business/GlassPanel.h"
#include "business/Junction.h"
#include "business/Shower.h"

#include "business/DesignFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vardell {
namespace {

// The tests build a row of panels in the fixture's Shower and then ask that design's own header
// for its angles. The last test is the exception: it makes a header of its own to call
// InitialiseDefaults on.
class GlassHeaderTest : public TShowerTest {
protected:
    // The panels come back in the order of the steps, so row[1] is the second step. They are added
    // to the current Shower, so a second row in one test needs a NewShower() first.
    std::vector<TGlassPanel*> Row(const std::vector<TPanelStep>& ASteps) {
        Shower->DisableNotifyUpdates();
        return AddPanels(*Shower, ASteps);
    }
};

TEST_F(GlassHeaderTest, WithoutADoorBothAnglesAreSquare) {
    EXPECT_EQ(Shower->GlassHeader().LeftAngle(), 90);
    EXPECT_EQ(Shower->GlassHeader().RightAngle(), 90);
    Row({{cReturn, cInline}, {cSide, cQuadrant}, {cReturn, cQuadrant}});
    ASSERT_NE(Shower->Panels()[1]->LeftJunction(), nullptr);
    // The row has a junction that is not square, so the 90s below are the doorless default and not
    // an angle read from a junction.
    ASSERT_NE(Shower->Panels()[1]->LeftJunction()->Angle(), 90);
    EXPECT_EQ(Shower->GlassHeader().LeftAngle(), 90);
    EXPECT_EQ(Shower->GlassHeader().RightAngle(), 90);
}

TEST_F(GlassHeaderTest, TheAnglesAreThoseOfTheDoorPlanesEndJunctions) {
    // return | 135 | side - door | wall
    const std::vector<TGlassPanel*> row = Row({{cReturn, cInline}, {cSide, cQuadrant}, {cLeftDoor, cInline}});
    ASSERT_NE(row[1]->LeftJunction(), nullptr);
    ASSERT_EQ(row[1]->LeftJunction()->Angle(), 135);
    EXPECT_EQ(Shower->GlassHeader().LeftAngle(), 135);
    // The door ends at the wall, where no junction follows, so the right angle stays 90.
    EXPECT_EQ(Shower->GlassHeader().RightAngle(), 90);
}

TEST_F(GlassHeaderTest, TheRightAngleIsThatOfTheJunctionAfterTheLastPanelOfThePlane) {
    // wall | door - side | 90 | return
    const std::vector<TGlassPanel*> row = Row({{cLeftDoor, cInline}, {cSide, cInline}, {cReturn, cSquare}});
    ASSERT_NE(row[1]->RightJunction(), nullptr);
    EXPECT_EQ(Shower->GlassHeader().LeftAngle(), 90);
    EXPECT_EQ(Shower->GlassHeader().RightAngle(), row[1]->RightJunction()->Angle());
    // The plane is the door's, not the design's first panel's.
    Shower = NewShower();
    // The door's plane is panels 1 and 2 here, so its ends are the junction before later[1] and
    // the one after later[2].
    const std::vector<TGlassPanel*> later =
        Row({{cReturn, cInline}, {cSide, cQuadrant}, {cRightDoor, cInline}, {cReturn, cQuadrant}});
    ASSERT_NE(later[2]->RightJunction(), nullptr);
    EXPECT_EQ(Shower->GlassHeader().LeftAngle(), later[1]->LeftJunction()->Angle());
    EXPECT_EQ(Shower->GlassHeader().RightAngle(), later[2]->RightJunction()->Angle());
    // Without this check, the comparison above would also pass if both sides were the square
    // default.
    EXPECT_NE(Shower->GlassHeader().RightAngle(), 90);
}

// Every glass type look-up raises something that is no standard exception.
class TOddlyFailingCatalogue : public TTestCatalogue {
public:
    // An int is not derived from std::exception, so only a catch-all handler around the look-up
    // can stop it.
    std::unique_ptr<TGlassType> GetGlassType(int) const override { throw 42; }
};

TEST_F(GlassHeaderTest, AnyFailureOfTheTypeLookUpKeepsTheTypeHeld) {
    TGlassHeader header(Shower.get());
    header.GlassType().SetDescription("kept");
    Defaults->GetGlass()->SetGlassHeaderGlassTypeId(5);
    Defaults->GetGlass()->GetGlassHeaderWidth().Assign(4, 100);
    SetDesignServices({std::make_shared<TOddlyFailingCatalogue>(), Notifier});
    EXPECT_NO_THROW(header.InitialiseDefaults(*Defaults));
    EXPECT_EQ(header.GlassType().Description(), "kept");
    // The width is still taken from the defaults, so the failed look-up costs the header only its
    // new glass type.
    EXPECT_EQ(header.Width().ValueMetric(), 100);
}

} // namespace
} // namespace vardell
