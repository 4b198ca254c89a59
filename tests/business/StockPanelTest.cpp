/*
 * Checks stock panels from their XML form through to their use in a design. The first tests read
 * and write the properties and the lists of compatible items. The later ones build a shower, size
 * its panels, add hardware and then match the panels against stock parts, assign a stock part or
 * validate. The order of those steps matters: hardware is moved at the moment of assignment, so
 * parts must be on the panel by then, and a stock panel restored from stored text moves nothing.
 * Matching depends on the panel's size, glass, kind and outages, and the alerts depend on the
 * hardware present when the panel is validated.
 */
#include "business/StockPanel.h"

#include "business/Alerts.h"
#include "business/CompatibleItems.h"
#include "business/Cutout.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "business/PartMasterList.h"
#include "business/PartPredicates.h"
#include "business/PartProperties.h"
#include "business/Shower.h"
#include "business/Transom.h"

#include "business/DesignFixture.h"
#include "business/PanelFixture.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vardell {
namespace {

using P = TPartType;

// ---------------------------------------------------------------------------------------------
// The stored form

// A stock panel whose every stored value differs from the defaults.
const char* const cStoredStockPanel =
    R"(<?xml version="1.0"?>)"
    R"(<Properties IsDoor="true" IsFixed="true" IsSlidingDoor="true" IsTransom="true" Thickness="10.0")"
    R"( Height="1900.0" Width="900.0" WidthTolerancePlus="5.0" WidthToleranceMinus="10.0")"
    R"( HingeSideOutageAmount="3.0" DoorHandleBottomOffset="1000.0" DoorHingeOffset="250.0")"
    R"( DoorRollerOffset="60.0" TransomClampOffset="150.0" FloorClampOffset="100.0" WallClampOffset="200.0")"
    R"( HingeType="1" GlassTypeId="4"><CompatibleHandles><Handle1 Id="7" ItemCode="H7"/></CompatibleHandles>)"
    R"(<CompatibleHinges/><CompatibleClamps><Handle1 Id="3" ItemCode="C3"/><Handle2 Id="8" ItemCode="C8"/>)"
    R"(</CompatibleClamps><CompatibleRollers/></Properties>)";

TEST(StockPanelXml, ANewStockPanelIsAStandardPanelWithEmptyLists) {
    const TPPStockPanel stock;
    EXPECT_EQ(stock.HingeType(), THingeType::htStandard);
    for (const TCompatibleItemsRef* list : {&stock.CompatibleHandles(), &stock.CompatibleHinges(),
                                            &stock.CompatibleClamps(), &stock.CompatibleRollers()}) {
        // The lists are held through pointers, so the null check has to stop the test before the
        // next line dereferences one.
        ASSERT_NE(*list, nullptr);
        EXPECT_TRUE((*list)->empty());
    }
    // Setting the part type is what gives the part its TPPStockPanel properties. StockOf relies on
    // this when it casts them.
    TPart part;
    part.SetPartType(P::ptStockPanel);
    EXPECT_EQ(part.Properties()->ClassName(), "TPPStockPanel");
}

TEST(StockPanelXml, ReadsEveryValueAndWritesThemBackInOrder) {
    TPPStockPanel stock;
    ReadXml(stock, cStoredStockPanel);
    // These four flags are joined in one expectation, so a failure here does not tell which of
    // them was read as false.
    EXPECT_TRUE(stock.IsDoor() && stock.IsFixed() && stock.IsSlidingDoor() && stock.IsTransom());
    EXPECT_EQ(stock.GlassThickness(), TLength(10.0));
    EXPECT_EQ(stock.Height(), TLength(1900.0));
    EXPECT_EQ(stock.Width(), TLength(900.0));
    EXPECT_EQ(stock.WidthTolerancePlus(), TLength(5.0));
    EXPECT_EQ(stock.WidthToleranceMinus(), TLength(10.0));
    EXPECT_EQ(stock.HingeSideOutageAmount(), TLength(3.0));
    EXPECT_EQ(stock.DoorHandleBottomOffset(), TLength(1000.0));
    EXPECT_EQ(stock.DoorHingeOffset(), TLength(250.0));
    EXPECT_EQ(stock.DoorRollerOffset(), TLength(60.0));
    EXPECT_EQ(stock.TransomClampOffset(), TLength(150.0));
    EXPECT_EQ(stock.FloorClampOffset(), TLength(100.0));
    EXPECT_EQ(stock.WallClampOffset(), TLength(200.0));
    // A new stock panel is htStandard, so htPivot shows that the stored 1 was read and not merely
    // left at its default.
    EXPECT_EQ(stock.HingeType(), THingeType::htPivot);
    EXPECT_EQ(stock.GlassTypeId(), 4);
    EXPECT_EQ(*stock.CompatibleHandles(), (TCompatibleItems{{7, "H7"}}));
    EXPECT_EQ(*stock.CompatibleClamps(), (TCompatibleItems{{3, "C3"}, {8, "C8"}}));
    EXPECT_TRUE(stock.CompatibleHinges()->empty());
    // The whole text is compared, so the order of the attributes, the one decimal of the lengths,
    // the numbering Handle1, Handle2 and the empty elements for empty lists all belong to the
    // stored form.
    EXPECT_EQ(XmlOf(stock, "Properties"), cStoredStockPanel);
}

TEST(StockPanelXml, EveryAlwaysReadAttributeIsRequired) {
    // IsFixed, IsSlidingDoor, HingeType and GlassTypeId are not in this list, as documents without
    // them still read. The roller, floor clamp and wall clamp offsets are listed, although the
    // next test reads a document that lacks them: there the flags IsFixed and IsSlidingDoor are
    // gone as well.
    ExpectEveryAttributeIsNeeded<TPPStockPanel>(
        cStoredStockPanel,
        {"IsDoor", "IsTransom", "Thickness", "Height", "Width", "WidthTolerancePlus", "WidthToleranceMinus",
         "HingeSideOutageAmount", "DoorHandleBottomOffset", "DoorHingeOffset", "TransomClampOffset",
         "DoorRollerOffset", "FloorClampOffset", "WallClampOffset"});
}

TEST(StockPanelXml, OlderDocumentsKeepTheValuesTheyDoNotHold) {
    TPPStockPanel stock;
    // These values are chosen so that keeping them can be told from reading them or from resetting
    // them: roller offset 7 against the stored 60, glass type 9 against the stored 4, and htPivot
    // against the default htStandard.
    stock.SetDoorRollerOffset(7);
    stock.SetGlassTypeId(9);
    stock.SetHingeType(THingeType::htPivot);
    TXmlDocument document = TXmlDocument::Parse(cStoredStockPanel);
    TXmlNode node = document.DocumentElement();
    for (const char* name : {"IsFixed", "FloorClampOffset", "WallClampOffset", "IsSlidingDoor",
                             "DoorRollerOffset", "HingeType", "GlassTypeId"}) {
        node.RemoveAttribute(name);
    }
    stock.FromXml(node);
    // The flags and the clamp offsets were not set beforehand, so they come out as false and 0 and
    // not as the stored true, 100 and 200.
    EXPECT_FALSE(stock.IsFixed());
    EXPECT_EQ(stock.FloorClampOffset(), TLength(0.0));
    EXPECT_EQ(stock.WallClampOffset(), TLength(0.0));
    EXPECT_FALSE(stock.IsSlidingDoor());
    EXPECT_EQ(stock.DoorRollerOffset(), TLength(7.0));
    EXPECT_EQ(stock.GlassTypeId(), 9);
    EXPECT_EQ(stock.HingeType(), THingeType::htPivot);
    EXPECT_TRUE(stock.IsDoor()); // the rest was read
}

TEST(StockPanelXml, AHingeTypeOutsideTheEnumerationDoesNotRead) {
    // The stored text uses 1 for htPivot. The value 2 lies just above it and -1 is negative, so
    // both ends of the range are tried; a number without an enumerator must throw and not be cast.
    for (const char* value : {"2", "-1"}) {
        SCOPED_TRACE(value);
        TXmlDocument document = TXmlDocument::Parse(cStoredStockPanel);
        // DocumentElement() gives a handle to the node in the document, not a copy of it, so the
        // value set through this temporary is what FromXml reads below.
        document.DocumentElement().SetAttribute("HingeType", value);
        TPPStockPanel stock;
        EXPECT_THROW(stock.FromXml(document.DocumentElement()), EConvertError);
    }
}

TEST(StockPanelXml, AFailedReadChangesNothing) {
    // The attributes and the handles in the document are valid and differ from what is set here:
    // width 900 against 500, handle 7 against 1. If FromXml assigned values as it went, they would
    // already be overwritten when the last list throws. It therefore has to finish reading before
    // it changes the object.
    TPPStockPanel stock;
    stock.SetWidth(500);
    (*stock.CompatibleHandles())[1] = "KEEP";
    TXmlDocument document = TXmlDocument::Parse(cStoredStockPanel);
    // The last list holds an item without its item code.
    document.DocumentElement().ChildNamed("CompatibleRollers").AddChild("Handle1").SetAttribute("Id", 4);
    EXPECT_THROW(stock.FromXml(document.DocumentElement()), EConvertError);
    EXPECT_EQ(stock.Width(), TLength(500.0));
    EXPECT_EQ(*stock.CompatibleHandles(), (TCompatibleItems{{1, "KEEP"}}));
}

TEST(CompatibleItems, ItemsAreNamedHandleWhateverTheListHolds) {
    TXmlDocument document;
    TXmlNode list = document.CreateDocumentElement("CompatibleRollers");
    // The items are given as 12 and 3 but written as 3 and 12: the list is ordered by Id, and the
    // number in the element name merely counts the elements from 1.
    WriteCompatibleItems(list, TCompatibleItems{{12, "R12"}, {3, "R3"}});
    EXPECT_EQ(document.ToString(),
              R"(<?xml version="1.0"?><CompatibleRollers><Handle1 Id="3" ItemCode="R3"/>)"
              R"(<Handle2 Id="12" ItemCode="R12"/></CompatibleRollers>)");
}

TEST(CompatibleItems, ReadingAddsToTheListAndTheLaterItemWins) {
    TCompatibleItems items{{1, "OLD1"}, {2, "OLD2"}};
    const TXmlDocument document = TXmlDocument::Parse(
        R"(<List><Roller Id="2" ItemCode="A"/><Handle7 Id="5" ItemCode="B"/><X Id="2" ItemCode="C"/></List>)");
    // The element names Roller, Handle7 and X play no part in reading; the Id alone is the key.
    // Item 2 goes from OLD2 to A and then to C, item 5 is added, and item 1 stays because reading
    // does not clear the list first.
    ReadCompatibleItems(document.DocumentElement(), items);
    EXPECT_EQ(items, (TCompatibleItems{{1, "OLD1"}, {2, "C"}, {5, "B"}}));
    ReadCompatibleItems(TXmlNode(), items); // no list element: nothing
    EXPECT_EQ(items.size(), 3u);
    // The three lists lack the item code, lack the Id, and hold an Id that is no number. Each must
    // throw EConvertError and leave the three items in place.
    for (const char* broken : {R"(<List><Handle1 Id="2"/></List>)", R"(<List><Handle1 ItemCode="A"/></List>)",
                               R"(<List><Handle1 Id="x" ItemCode="A"/></List>)"}) {
        SCOPED_TRACE(broken);
        // The parsed document is a temporary. It lives until the end of this full expression, long
        // enough for the read that uses its node.
        EXPECT_THROW(ReadCompatibleItems(TXmlDocument::Parse(broken).DocumentElement(), items),
                     EConvertError);
        EXPECT_EQ(items.size(), 3u);
    }
}

// ---------------------------------------------------------------------------------------------
// Stock panels in a design

constexpr int cGlassTypeId = 4;

// Fixture for the tests that need a design. Hardware starts at offset 50, and the offsets in the
// base stock part are 1000, 250, 60, 150, 100 and 200, all different from 50 and from one another.
// An offset read after an assignment therefore tells which rule moved a cutout, or that it was
// left alone.
class StockPanelTest : public TWithPartMasterLists<TShowerTest> {
protected:
    // A panel of the design with its sizes set (metric) and 10 mm glass of the type cGlassTypeId.
    void Size(TGlassPanel* APanel, double AWidth, double AHeight = 1900) {
        SetPanelSize(*APanel, AWidth, AHeight);
        // The type and thickness must equal those NewStockPart sets, or the predicates refuse the
        // stock part whatever its size.
        APanel->Glass().GlassType().SetId(cGlassTypeId);
        // Assign takes the thickness in inches and in millimetres: 10 / 25.4 is about 0.394 inch
        // for 10 mm.
        APanel->Glass().Thickness().Assign(10 / 25.4, 10.0);
    }

    // A part of the design on AEdge, its cutout placed from the top at 50.
    TPart* AddPart(P AType, TEdge* AEdge, int AId, const std::string& AItemCode = "P") {
        // A part may come without a cutout, in which case there is nothing to place. The tests
        // that read an offset back dereference Cutout() directly, so they must use part types that
        // have one.
        TPart* added = AddDesignPart(*Shower, AType, AEdge, AId, AItemCode);
        if (TCutout* cutout = added->Cutout()) {
            cutout->SetPosition(TCutoutPosition::ManuallyPositioned);
            cutout->SetOffsetPosition(TOffsetPosition::opFromTop);
            cutout->SetOffsetAmount(TLength(50.0));
        }
        return added;
    }

    // A stock panel 900 x 1900, +5 / -10, of the panel glass (10 mm, type cGlassTypeId) and of the
    // kinds ASetUp sets.
    static std::unique_ptr<TPart> NewStockPart(int AId, const std::function<void(TPPStockPanel&)>& ASetUp) {
        auto part = std::make_unique<TPart>();
        part->SetId(AId);
        part->SetItemCode("SP" + std::to_string(AId));
        part->SetDescription("Stock " + std::to_string(AId));
        // The type has to be set before StockOf is called below, because it decides the class of
        // the properties.
        part->SetPartType(P::ptStockPanel);
        auto& stock = StockOf(*part);
        stock.SetWidth(900);
        stock.SetHeight(1900);
        stock.SetWidthTolerancePlus(5);
        stock.SetWidthToleranceMinus(10);
        stock.SetGlassThickness(10);
        stock.SetGlassTypeId(cGlassTypeId);
        stock.SetDoorHandleBottomOffset(1000);
        stock.SetDoorHingeOffset(250);
        stock.SetDoorRollerOffset(60);
        stock.SetTransomClampOffset(150);
        stock.SetFloorClampOffset(100);
        stock.SetWallClampOffset(200);
        // The set-up runs last so that it can replace a base value, such as thickness 12 for 10.
        // The base sets no kind, so a set-up that does nothing leaves a stock part that is neither
        // door, fixed panel, sliding door nor transom.
        ASetUp(stock);
        return part;
    }
    // Casts to a reference, so a part with properties of another class throws std::bad_cast
    // instead of giving null. The part is const but its properties are not, which lets callers
    // change them through the result.
    static TPPStockPanel& StockOf(const TPart& APart) {
        return dynamic_cast<TPPStockPanel&>(*APart.Properties());
    }
    static std::function<void(TPPStockPanel&)> Door() {
        return [](TPPStockPanel& AStock) { AStock.SetIsDoor(true); };
    }

    // The Ids of the master list's parts the predicate accepts.
    static std::vector<int> IdsWhere(const TPartPredicate& APredicate) {
        std::vector<int> ids;
        for (const TPart* part : GetPartMasterList()->Where(APredicate)) {
            ids.push_back(part->Id());
        }
        return ids;
    }
    // Keeps the order of the list, so comparing the result with a vector checks the order of the
    // parts as well as the choice.
    static std::vector<int> Ids(const TPartList& AParts) {
        std::vector<int> ids;
        for (const TPart* part : AParts) {
            ids.push_back(part->Id());
        }
        return ids;
    }
    static bool Fits(const TPartPredicate& APredicate, const TPart& APart) { return APredicate(APart); }

    std::vector<std::string> Messages() const { return AlertMessages(*Shower); }
};

TEST_F(StockPanelTest, ADoorFitsFromTheWidthLessItsMinusToleranceToTheWidthPlusItsPlusTolerance) {
    TGlassPanel* door = AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}})[1];
    const auto stock = NewStockPart(1, Door());
    // The predicate is made once, before the door has a size, and must follow each later change of
    // it. It refers to the door and does not copy its values, so the door has to outlive it.
    const TPartPredicate predicate = TPartPredicates::StockDoorsFor(*door);
    const struct {
        double Width;
        bool Fits;
    } cases[] = {{889, false}, {890, true}, {900, true}, {905, true}, {906, false}, {1000, false}};
    // The stock door is 900 wide with +5 and -10, so the range is 890 to 905 and both limits fit.
    // 889 and 906 lie 1 mm outside.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Width);
        Size(door, c.Width);
        EXPECT_EQ(Fits(predicate, *stock), c.Fits);
    }
}

TEST_F(StockPanelTest, TheCommonTestsAndTheHeightMustMatch) {
    TGlassPanel* door = AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}})[1];
    Size(door, 900);
    const TPartPredicate predicate = TPartPredicates::StockDoorsFor(*door);
    // The unchanged stock door must fit first. Otherwise the refusals below could have some other
    // cause than the one value each case changes.
    ASSERT_TRUE(Fits(predicate, *NewStockPart(1, Door())));
    // Each change takes the place of the Door() set-up, so the cases that are to fail for another
    // reason must set IsDoor themselves. The height has no tolerance, unlike the width: 1900.5
    // against 1900 is refused. The last case shows that a stock door made for a lean of 3 does not
    // fit an upright door.
    const struct {
        const char* What;
        std::function<void(TPPStockPanel&)> Change;
    } cases[] = {
        {"not a door", [](TPPStockPanel& AStock) { AStock.SetIsFixed(true); }},
        {"thicker glass",
         [](TPPStockPanel& AStock) { AStock.SetIsDoor(true), AStock.SetGlassThickness(12); }},
        {"another glass type",
         [](TPPStockPanel& AStock) { AStock.SetIsDoor(true), AStock.SetGlassTypeId(5); }},
        {"half a millimetre taller",
         [](TPPStockPanel& AStock) { AStock.SetIsDoor(true), AStock.SetHeight(1900.5); }},
        {"absorbs a lean",
         [](TPPStockPanel& AStock) { AStock.SetIsDoor(true), AStock.SetHingeSideOutageAmount(3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_FALSE(Fits(predicate, *NewStockPart(1, c.Change)));
    }
    // Another part type with the same properties' values is no stock panel.
    TPart hinge;
    // For a part of another type the predicate has to answer false and not throw.
    hinge.SetPartType(P::ptGlassHinge);
    EXPECT_FALSE(Fits(predicate, hinge));
}

TEST_F(StockPanelTest, ADoorLeaningOnItsHingeSideFitsAStockDoorThatAbsorbsTheLean) {
    const auto panels = AddPanels(*Shower, {{cLeftDoor, cInline}, {cSide, cInline}, {cRightDoor, cInline}});
    // A left door hangs on its left edge and a right door on its right edge, so the lean is put on
    // a different edge, with a different outage type, for each.
    const struct {
        TGlassPanel* Door;
        TEdge* HingeSide;
        TOutageType Lean;
    } doors[] = {{panels[0], panels[0]->LeftEdge(), TOutageType::otVertLeft},
                 {panels[2], panels[2]->RightEdge(), TOutageType::otVertRight}};
    for (const auto& d : doors) {
        SCOPED_TRACE(d.Door->AsString(true));
        Size(d.Door, 900);
        SetOutage(d.HingeSide->Outage(), d.Lean, 3);
        // Makes sure the outage set above counts as a hinge-side lean; without that the loop below
        // would test a different rule.
        ASSERT_TRUE(d.Door->HasHingeSideOutageOnly());
        const TPartPredicate predicate = TPartPredicates::StockDoorsFor(*d.Door);
        // The lean is 3, so 0 and 2.5 are too little, 3 just suffices and 4 is more than enough. A
        // stock door may absorb more than a leaning door needs.
        for (const double absorbs : {0.0, 2.5, 3.0, 4.0}) {
            SCOPED_TRACE(absorbs);
            const auto stock = NewStockPart(1, [absorbs](TPPStockPanel& AStock) {
                AStock.SetIsDoor(true);
                AStock.SetHingeSideOutageAmount(absorbs);
            });
            EXPECT_EQ(Fits(predicate, *stock), absorbs >= 3.0);
        }
        // A lean on another edge as well fits no stock door.
        SetOutage(d.Door->TopEdge()->Outage(), TOutageType::otHorzRise, 2);
        // The stock door absorbs 5, well above the lean of 3, so the refusal comes from the outage
        // on the top edge and not from too small an amount.
        EXPECT_FALSE(Fits(predicate, *NewStockPart(1, [](TPPStockPanel& AStock) {
                              AStock.SetIsDoor(true);
                              AStock.SetHingeSideOutageAmount(5);
                          })));
    }
}

TEST_F(StockPanelTest, FixedAndTransomPanelsWithAnOutageFitNone) {
    const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}});
    TGlassPanel* fixed = panels[0];
    TGlassPanel* transom = AddTransom(*Shower, panels[1])->Panel();
    // The predicates are made here, before the loop sizes the panels, which works because they
    // look at the panel when they are called.
    const struct {
        TGlassPanel* Panel;
        TPartPredicate Predicate;
        std::function<void(TPPStockPanel&)> Kind;
    } cases[] = {
        {fixed, TPartPredicates::StockPanelsFor(*fixed),
         [](TPPStockPanel& AStock) { AStock.SetIsFixed(true); }},
        {transom, TPartPredicates::StockTransomsFor(*transom),
         [](TPPStockPanel& AStock) { AStock.SetIsTransom(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Panel->AsString(true));
        Size(c.Panel, 900);
        const auto stock = NewStockPart(1, c.Kind);
        EXPECT_TRUE(Fits(c.Predicate, *stock));
        EXPECT_FALSE(Fits(c.Predicate, *NewStockPart(1, Door())));
        // The outage stays on the panel, so the fitting cases have to be checked before it is set.
        // A lean of 1 is enough, since these panels have no allowance like the hinge side of a
        // door.
        SetOutage(c.Panel->LeftEdge()->Outage(), TOutageType::otVertLeft, 1);
        EXPECT_FALSE(Fits(c.Predicate, *stock));
    }
}

TEST_F(StockPanelTest, ASlidingDoorNeedsItsFirstRollerAmongTheCompatibleRollers) {
    Shower->SetShowerType(TShowerType::stSlider);
    TGlassPanel* door = AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}})[1];
    Size(door, 900);
    const auto stock = NewStockPart(1, [](TPPStockPanel& AStock) {
        AStock.SetIsSlidingDoor(true);
        (*AStock.CompatibleRollers())[40] = "R40";
    });
    const TPartPredicate predicate = TPartPredicates::StockSlidingPanelsFor(*door);
    EXPECT_FALSE(Fits(predicate, *stock)); // no roller
    // The roller added first is the one that counts. With 41 first and 40 second the door is
    // refused, although 40 is in the list; changing the Id of the first to 40 makes it fit.
    TPart* roller = AddPart(P::ptDoorRoller, door->TopEdge(), 41);
    AddPart(P::ptDoorRoller, door->TopEdge(), 40);
    EXPECT_FALSE(Fits(predicate, *stock)); // the first roller does not suit it
    roller->SetId(40);
    EXPECT_TRUE(Fits(predicate, *stock));
    // A sliding stock door is no swing stock door.
    EXPECT_FALSE(Fits(TPartPredicates::StockDoorsFor(*door), *stock));
}

TEST_F(StockPanelTest, StockPartsForPanelChoosesThePredicateByThePanelsKind) {
    auto& master = *GetPartMasterList();
    // The stock parts are 1 a door, 2 fixed, 3 a transom, 4 a sliding door for roller 40, and 5
    // both door and fixed. Part 5 must turn up for doors and for fixed panels, as the kinds do not
    // exclude one another.
    master.Add(NewStockPart(1, Door()));
    master.Add(NewStockPart(2, [](TPPStockPanel& AStock) { AStock.SetIsFixed(true); }));
    master.Add(NewStockPart(3, [](TPPStockPanel& AStock) { AStock.SetIsTransom(true); }));
    master.Add(NewStockPart(4, [](TPPStockPanel& AStock) {
        AStock.SetIsSlidingDoor(true);
        (*AStock.CompatibleRollers())[40] = "R40";
    }));
    master.Add(
        NewStockPart(5, [](TPPStockPanel& AStock) { AStock.SetIsDoor(true), AStock.SetIsFixed(true); }));

    const auto panels =
        AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}, {cGap, cInline}, {cLeftDoor, cInline}});
    TGlassPanel* fixedTransom = AddTransom(*Shower, panels[3])->Panel();
    TGlassPanel* transom =
        AddTransom(*Shower, panels[1], nullptr, TTransomPanelPlace::AtTheEnd, TTransomType::OperableTransom)
            ->Panel();
    for (TGlassPanel* panel : {panels[0], panels[1], fixedTransom, transom}) {
        Size(panel, 900);
    }
    // The roller makes no difference while the design is no slider. It is what lets stock part 4
    // fit the same door once the shower type changes below.
    AddPart(P::ptDoorRoller, panels[1]->TopEdge(), 40);
    EXPECT_EQ(Ids(StockPartsForPanel(*panels[0])), (std::vector<int>{2, 5}));
    EXPECT_EQ(Ids(StockPartsForPanel(*panels[1])), (std::vector<int>{1, 5}));
    EXPECT_EQ(Ids(StockPartsForPanel(*transom)), (std::vector<int>{3}));
    // The panel of a Fixed Transom is a fixed panel.
    EXPECT_EQ(Ids(StockPartsForPanel(*fixedTransom)), (std::vector<int>{2, 5}));
    EXPECT_TRUE(StockPartsForPanel(*panels[2]).empty()); // a gap
    // The shower type, not the panel, now makes the same door a sliding one: its list changes from
    // 1 and 5 to 4 alone.
    Shower->SetShowerType(TShowerType::stSlider);
    EXPECT_EQ(Ids(StockPartsForPanel(*panels[1])), (std::vector<int>{4}));

    // A panel outside a design is an error of the caller and throws, whereas a gap in a design
    // simply gets an empty list.
    const TGlassPanel loose;
    EXPECT_THROW(StockPartsForPanel(loose), EkwDeveloperException);
}

TEST_F(StockPanelTest, AStockDoorMovesTheHardwareThatSuitsIt) {
    TGlassPanel* door = AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}})[1];
    Size(door, 900);
    TPart* handle = AddPart(P::ptHandle, door->LeftEdge(), 7);
    TPart* otherHandle = AddPart(P::ptHandle, door->LeftEdge(), 8);
    TPart* hinge = AddPart(P::ptGlassHinge, door->RightEdge(), 2);
    TPart* wallHinge = AddPart(P::ptWallHinge, door->RightEdge(), 3);
    TPart* otherHinge = AddPart(P::ptGlassHinge, door->RightEdge(), 9);
    // This pivot has the same Id as the suitable hinge. It shows that the part type is checked as
    // well as the Id.
    TPart* pivot = AddPart(P::ptGlassPivot, door->RightEdge(), 2);
    // Handle 7 and hinges 2 and 3 are in the lists; handle 8 and hinge 9 are not and must keep
    // their 50 from the top. The hardware is moved inside this call.
    door->SetStockPanel(NewStockPart(1, [](TPPStockPanel& AStock) {
        AStock.SetIsDoor(true);
        (*AStock.CompatibleHandles())[7] = "H7";
        (*AStock.CompatibleHinges())[2] = "GH2";
        (*AStock.CompatibleHinges())[3] = "WH3";
    }));
    ASSERT_TRUE(door->IsStockPanel());
    TCutout& moved = *handle->Cutout();
    EXPECT_EQ(moved.Position(), TCutoutPosition::ManuallyPositioned);
    EXPECT_EQ(moved.OffsetPosition(), TOffsetPosition::opFromBottom);
    EXPECT_EQ(moved.StoredOffsetAmount().Value(), 1000);
    EXPECT_EQ(otherHandle->Cutout()->OffsetPosition(), TOffsetPosition::opFromTop);
    EXPECT_EQ(otherHandle->Cutout()->StoredOffsetAmount().Value(), 50);
    EXPECT_EQ(hinge->Cutout()->StoredOffsetAmount().Value(), 250);
    EXPECT_EQ(wallHinge->Cutout()->StoredOffsetAmount().Value(), 250);
    EXPECT_EQ(otherHinge->Cutout()->StoredOffsetAmount().Value(), 50);
    EXPECT_EQ(pivot->Cutout()->StoredOffsetAmount().Value(), 50); // a standard stock door: hinges only

    // Assigning nothing frees the stock panel and moves nothing.
    hinge->Cutout()->SetOffsetAmount(TLength(70.0));
    door->SetStockPanel(nullptr);
    EXPECT_FALSE(door->IsStockPanel());
    EXPECT_EQ(hinge->Cutout()->StoredOffsetAmount().Value(), 70);
}

TEST_F(StockPanelTest, PivotAndSlidingStockDoorsMoveOnlyTheirOwnFittings) {
    Shower->SetShowerType(TShowerType::stSlider);
    TGlassPanel* door = AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}})[1];
    TPart* hinge = AddPart(P::ptGlassHinge, door->RightEdge(), 2);
    TPart* pivot = AddPart(P::ptGlassPivot, door->RightEdge(), 2);
    TPart* wallPivot = AddPart(P::ptWallPivot, door->RightEdge(), 2);
    TPart* roller = AddPart(P::ptDoorRoller, door->TopEdge(), 40);
    TPart* otherRoller = AddPart(P::ptDoorRoller, door->TopEdge(), 41);
    // Shared by both stock doors. Hinge, pivots and one roller match by Id each time, so the
    // differences below come from the kind of stock door. The lambdas capture it by reference,
    // which is sound because NewStockPart runs its set-up before it returns.
    const auto compatible = [](TPPStockPanel& AStock) {
        AStock.SetIsDoor(true);
        (*AStock.CompatibleHinges())[2] = "GH2";
        (*AStock.CompatibleRollers())[40] = "R40";
    };

    // The design is a slider, yet this stock door is not marked as sliding, so its roller stays at
    // 50. The flags of the stock part decide what moves, not the shower type.
    door->SetStockPanel(NewStockPart(1, [&](TPPStockPanel& AStock) {
        compatible(AStock);
        AStock.SetHingeType(THingeType::htPivot);
    }));
    EXPECT_EQ(pivot->Cutout()->StoredOffsetAmount().Value(), 250);
    EXPECT_EQ(wallPivot->Cutout()->StoredOffsetAmount().Value(), 250);
    EXPECT_EQ(hinge->Cutout()->StoredOffsetAmount().Value(), 50);
    EXPECT_EQ(roller->Cutout()->StoredOffsetAmount().Value(), 50);

    // Puts the pivot back to 50, so that a move by the next stock door would show as 250.
    pivot->Cutout()->SetOffsetAmount(TLength(50.0));
    // This stock door is a door, sliding and of the pivot type at once. Sliding comes first: the
    // compatible roller goes to 60 while pivot and hinge stay.
    door->SetStockPanel(NewStockPart(2, [&](TPPStockPanel& AStock) {
        compatible(AStock);
        AStock.SetIsSlidingDoor(true);
        AStock.SetHingeType(THingeType::htPivot);
    }));
    EXPECT_EQ(roller->Cutout()->StoredOffsetAmount().Value(), 60);
    EXPECT_EQ(otherRoller->Cutout()->StoredOffsetAmount().Value(), 50);
    EXPECT_EQ(pivot->Cutout()->StoredOffsetAmount().Value(), 50);
    EXPECT_EQ(hinge->Cutout()->StoredOffsetAmount().Value(), 50);
}

TEST_F(StockPanelTest, FixedAndTransomStockPanelsMoveTheirClamps) {
    const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}, {cLeftDoor, cInline}});
    TGlassPanel* fixed = panels[0];
    TGlassPanel* fixedTransom = AddTransom(*Shower, panels[1])->Panel();
    TGlassPanel* operableTransom =
        AddTransom(*Shower, panels[2], nullptr, TTransomPanelPlace::AtTheEnd, TTransomType::OperableTransom)
            ->Panel();
    // The two transoms must differ in kind, since the checks below expect the clamps of a fixed
    // panel on one and those of a transom on the other.
    ASSERT_TRUE(fixedTransom->IsFixed());
    ASSERT_FALSE(operableTransom->IsFixed());
    // Sets no kind on the stock part. What the clamps do therefore depends on the panel that
    // receives it.
    const auto clamps = [](TPPStockPanel& AStock) {
        for (const int id : {3, 4, 5}) {
            (*AStock.CompatibleClamps())[id] = "C" + std::to_string(id);
        }
    };

    for (TGlassPanel* panel : {fixed, fixedTransom}) {
        SCOPED_TRACE(panel->AsString(true));
        TPart* side = AddPart(P::ptWallClamp, panel->LeftEdge(), 3);
        TPart* floor = AddPart(P::ptWallClamp, panel->BottomEdge(), 3);
        TPart* otherClamp = AddPart(P::ptWallClamp, panel->LeftEdge(), 9);
        TPart* glassClamp = AddPart(P::ptGlassClamp, panel->RightEdge(), 4);
        panel->SetStockPanel(NewStockPart(1, clamps));
        // On a fixed panel the edge picks the offset: 200 for a wall clamp on the side, 100 for
        // one at the bottom. Clamp 9 is not in the list, and glass clamp 4 is in it but is of a
        // type that fixed panels leave alone.
        EXPECT_EQ(side->Cutout()->StoredOffsetAmount().Value(), 200);
        EXPECT_EQ(floor->Cutout()->StoredOffsetAmount().Value(), 100);
        EXPECT_EQ(otherClamp->Cutout()->StoredOffsetAmount().Value(), 50);
        EXPECT_EQ(glassClamp->Cutout()->StoredOffsetAmount().Value(), 50);
    }

    TPart* wallClamp = AddPart(P::ptWallClamp, operableTransom->LeftEdge(), 3);
    TPart* glassClamp = AddPart(P::ptGlassClamp, operableTransom->BottomEdge(), 4);
    TPart* transomClamp = AddPart(P::ptTransomClamp, operableTransom->BottomEdge(), 5);
    TPart* otherClamp = AddPart(P::ptTransomClamp, operableTransom->BottomEdge(), 9);
    operableTransom->SetStockPanel(NewStockPart(1, clamps));
    // On an operable transom the three clamp types share the one offset of 150, whichever edge
    // they are on.
    for (const TPart* clamp : {wallClamp, glassClamp, transomClamp}) {
        EXPECT_EQ(clamp->Cutout()->StoredOffsetAmount().Value(), 150) << PartTypeText(clamp->PartType());
    }
    EXPECT_EQ(otherClamp->Cutout()->StoredOffsetAmount().Value(), 50);
}

TEST_F(StockPanelTest, ReadingADesignRestoresTheStockPanelWithoutMovingAnything) {
    TGlassPanel* door = AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}})[1];
    door->SetStockPanel(NewStockPart(1, [](TPPStockPanel& AStock) {
        AStock.SetIsDoor(true);
        (*AStock.CompatibleHinges())[2] = "GH2";
    }));
    // Added after the stock panel, so it is still at 50 although it is compatible. Had it been
    // added before, it would be at 250 and the test could not tell whether reading moves hardware.
    AddPart(P::ptGlassHinge, door->RightEdge(), 2);
    const std::string text = Shower->ToString();

    auto read = NewShower();
    read->FromString(text);
    TGlassPanel* readDoor = read->Panels()[1];
    ASSERT_TRUE(readDoor->IsStockPanel());
    EXPECT_EQ(readDoor->GetStockPanel()->ItemCode(), "SP1");
    EXPECT_EQ(*StockOf(*readDoor->GetStockPanel()).CompatibleHinges(), (TCompatibleItems{{2, "GH2"}}));
    const TPartList hinges = read->GetPartsByPartType(TPartTypes{P::ptGlassHinge}, false);
    // Stops the test before hinges[0] is used on an empty list.
    ASSERT_EQ(hinges.size(), 1u);
    EXPECT_EQ(hinges[0]->Cutout()->StoredOffsetAmount().Value(), 50);
}

// ---------------------------------------------------------------------------------------------
// The stock-panel alerts

TEST_F(StockPanelTest, AStockDoorReportsMissingAndUnsuitableHardwareOnceWithThePartTexts) {
    TGlassPanel* door = AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}})[1];
    Size(door, 900);
    // Hinge 2 suits the stock door and hinge 9 does not. There is no handle, so one missing and
    // one unsuitable part are to be reported.
    AddPart(P::ptGlassHinge, door->RightEdge(), 2, "GH2");
    AddPart(P::ptGlassHinge, door->RightEdge(), 9, "GH9");
    door->SetStockPanel(NewStockPart(1, [](TPPStockPanel& AStock) {
        AStock.SetIsDoor(true);
        (*AStock.CompatibleHinges())[2] = "GH2";
    }));
    // Drops the alerts raised while the design was built, so that those found below come from
    // Validate.
    Shower->Alerts().Clear();
    door->Validate();
    // The second run must not add the same two alerts again; the expected list below holds each
    // once.
    door->Validate();

    std::vector<std::string> stockAlerts;
    for (const auto& alert : Shower->Alerts()) {
        if (dynamic_cast<const TStockPanelPartMismatchAlert*>(alert.get()) != nullptr ||
            dynamic_cast<const TStockPanelPartMissingAlert*>(alert.get()) != nullptr) {
            stockAlerts.push_back(alert->Message());
            // Both kinds of alert keep the design from being saved.
            EXPECT_FALSE(alert->AllowSave());
        }
    }
    EXPECT_EQ(stockAlerts,
              (std::vector<std::string>{"Please select matching Handle for Door Panel (2) (Stock Panel)",
                                        "Hinge \"GH9\" not suitable for Door Panel (2) (Stock Panel)"}));
    // A stock door needs no drilled handle hole to be told about its handle.
    for (const std::string& message : Messages()) {
        EXPECT_EQ(message.find("requires a handle"), std::string::npos) << message;
    }

    // The stored part texts read back.
    const std::string stored = XmlOf(Shower->Alerts(), "Alerts");
    TAlertList read;
    ReadXml(read, stored);
    std::vector<std::string> texts;
    // The part text is not in the properties of the panel, so it has to come from the stored alert
    // itself. The order is kept too: the missing handle, then the hinge.
    for (const auto& alert : read) {
        if (const auto* mismatch = dynamic_cast<const TStockPanelPartMismatchAlert*>(alert.get())) {
            texts.push_back(mismatch->PartType());
        } else if (const auto* missing = dynamic_cast<const TStockPanelPartMissingAlert*>(alert.get())) {
            texts.push_back(missing->PartType());
            EXPECT_EQ(missing->PanelIndex(), door->Index());
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Handle", "Hinge"}));
}

TEST_F(StockPanelTest, EachKindOfStockPanelChecksItsOwnHardware) {
    const auto panels = AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}, {cLeftDoor, cInline}});
    TGlassPanel* transom = AddTransom(*Shower, panels[1])->Panel();
    const struct {
        const char* What;
        TGlassPanel* Panel;
        std::function<void(TPPStockPanel&)> Kind;
        // Goes on the left edge with Id 99, which no stock part here lists as compatible.
        P WrongPart;
        std::vector<std::string> Expected; // with the panel's name after "for "
    } cases[] = {
        {"sliding door",
         panels[1],
         [](TPPStockPanel& AStock) { AStock.SetIsSlidingDoor(true); },
         P::ptDoorRoller,
         {"Please select matching Handle for ", "Roller \"X\" not suitable for "}},
        {"pivot door",
         panels[2],
         [](TPPStockPanel& AStock) { AStock.SetHingeType(THingeType::htPivot); },
         P::ptTopBottomPivot,
         {"Please select matching Handle for ", "Pivot Hinge \"X\" not suitable for "}},
        {"transom",
         transom,
         [](TPPStockPanel&) {},
         P::ptWallClamp,
         {"Transom Clamp \"X\" not suitable for "}},
        {"fixed panel", panels[0], [](TPPStockPanel&) {}, P::ptWallClamp, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TPart* wrong = AddPart(c.WrongPart, c.Panel->LeftEdge(), 99, "X");
        c.Panel->SetStockPanel(NewStockPart(1, c.Kind));
        // Adding the part and assigning the stock panel may raise alerts too; clearing them leaves
        // those of this one validation.
        Shower->Alerts().Clear();
        c.Panel->Validate();
        std::vector<std::string> stockAlerts;
        for (const auto& alert : Shower->Alerts()) {
            // Other alerts about the same panel are passed over: those counted are failures whose
            // text ends with the stock panel suffix. For the fixed panel none may remain, even
            // with its unlisted wall clamp.
            if (dynamic_cast<const TAlertFailure*>(alert.get()) != nullptr &&
                alert->Message().ends_with("(Stock Panel)")) {
                stockAlerts.push_back(alert->Message());
            }
        }
        std::vector<std::string> expected;
        for (const std::string& start : c.Expected) {
            expected.push_back(start + c.Panel->AsString(true) + " (Stock Panel)");
        }
        EXPECT_EQ(stockAlerts, expected);
        // With the part gone, the complaint about it must not return. Alerts about missing
        // hardware may still come, so the loop looks for the unsuitable text alone.
        Shower->Parts().Remove(wrong);
        Shower->Alerts().Clear();
        c.Panel->Validate();
        for (const std::string& message : Messages()) {
            EXPECT_EQ(message.find("not suitable"), std::string::npos) << message;
        }
    }
    // The missing texts of the other kinds.
    Shower->Alerts().Clear();
    // The transom still has the stock panel from the loop, and its clamp has been removed. While
    // the wrong clamp was there, it was reported as unsuitable and not as missing.
    transom->Validate();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Please select matching Clamps for " +
                                                    transom->AsString(true) + " (Stock Panel)"}));
}

TEST_F(StockPanelTest, ThePanelOffersAndTakesTheCatalogueStockPanelsThroughItsAlertView) {
    TGlassPanel* door = AddPanels(*Shower, {{cSide, cInline}, {cRightDoor, cInline}})[1];
    Size(door, 900);
    TPart* hinge = AddPart(P::ptGlassHinge, door->RightEdge(), 2);
    // One stock part fits the door and the other, a fixed one, does not, so the view must offer
    // one of the two.
    GetPartMasterList()->Add(NewStockPart(1, [](TPPStockPanel& AStock) {
        AStock.SetIsDoor(true);
        (*AStock.CompatibleHinges())[2] = "GH2";
    }));
    GetPartMasterList()->Add(NewStockPart(2, [](TPPStockPanel& AStock) { AStock.SetIsFixed(true); }));
    IAlertPanel& view = *door;
    EXPECT_EQ(view.Index(), door->Index());
    EXPECT_EQ(view.Parent(), Shower.get());
    EXPECT_EQ(view.StockPanel(), nullptr);
    const auto available = view.AvailableStockPanels();
    ASSERT_EQ(available.size(), 1u);
    EXPECT_EQ(available[0]->Id(), 1);
    EXPECT_EQ(available[0]->ItemCode(), "SP1");
    EXPECT_EQ(available[0]->Description(), "Stock 1");

    TStockPanelAvailableAlert alert(door);
    // The same alert object is asked again after the assignment and gives another text, so the
    // message is made from the state of the panel at the time of the call.
    EXPECT_EQ(alert.Message(), "1 Stock Panel/s available for Door Panel (2) (None Selected)");
    view.UseStockPanel(1);
    ASSERT_TRUE(door->IsStockPanel());
    // The door owns its copy, so releasing the stock panel below leaves the master list as it was.
    EXPECT_NE(door->GetStockPanel(), GetPartMasterList()->ItemById(1)); // a copy
    EXPECT_EQ(view.StockPanel()->Id(), 1);
    // Choosing through the view also moves the hardware: the compatible hinge goes from 50 to 250,
    // as it does with SetStockPanel.
    EXPECT_EQ(hinge->Cutout()->StoredOffsetAmount().Value(), 250);
    EXPECT_EQ(alert.Message(), "Stock Panel SP1 used for Door Panel (2) (1 available)");
    view.UseStockPanel(std::nullopt);
    EXPECT_FALSE(door->IsStockPanel());

    // A part's view tells its panel and design.
    const IAlertPart& part = *hinge->AlertPart();
    // The cast turns the door into the interface that Panel() returns, so that two pointers of the
    // same type are compared.
    EXPECT_EQ(part.Panel(), static_cast<IAlertPanel*>(door));
    EXPECT_EQ(part.Parent(), Shower.get());
    EXPECT_EQ(part.Index(), hinge->Index());
}

} // namespace
} // namespace vardell
