/*
 * Builds small glass designs in memory and checks the answers the design gives about itself: its
 * text, its configuration, its end panels and planes, and the measures and parts that belong to
 * it. The tests work on the Shower held by the base fixture, and table-driven ones swap in a new
 * design per row so that no panels carry over. Setup runs from panels to what hangs on them:
 * adding a panel beside another yields the junction whose angle is then stored, and measures,
 * transoms and clamps are attached to panels or edges that already exist. Expected lists are
 * compared element by element, so the order of results counts as well as their content.
 */
#include "business/Cutout.h"
#include "business/Part.h"
#include "business/Shower.h"
#include "business/Transom.h"

#include "business/DesignFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vardell {
namespace {

// Stores the thickness in both units, inches first: 10 mm goes in as 10 / 25.4, about 0.394. The
// caller owns the result and either hands it to the design or lets it die after use.
std::unique_ptr<TGlassProduct> Product(int AId, double AThicknessMetric) {
    auto product = std::make_unique<TGlassProduct>();
    product->SetId(AId);
    product->Thickness().Assign(AThicknessMetric / 25.4, AThicknessMetric);
    product->GlassType().SetDescription("Clear");
    return product;
}

// Gives each test a design that already has 10 mm Clear glass. A test that replaces Shower with
// NewShower() loses that glass and has to set it again if it reads the description.
class ShowerQueriesTest : public TShowerTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the next line already dereferences Shower.
        TShowerTest::SetUp();
        Shower->SetGlass(Product(1, 10));
    }

    // Side panels joined by junctions of the angles given, left to right.
    std::vector<TGlassPanel*> Run(const std::vector<double>& AAngles) {
        // The first panel has no neighbour and so uses no angle; n angles therefore give n + 1
        // panels. For example {180, 90} gives three panels, with a straight joint and then a
        // right-angled one.
        std::vector<TGlassPanel*> panels{Shower->AddPanel(cSide, cInline)};
        for (const double angle : AAngles) {
            panels.push_back(Shower->AddPanel(cSide, cInline));
            // Last() is the junction made by the AddPanel just above, so the angle must be stored
            // before another panel is added.
            Shower->Junctions().Last()->StoreAngle(angle);
        }
        return panels;
    }
};

// --- Description and configuration ------------------------------------------------------

TEST_F(ShowerQueriesTest, TheDescriptionNamesTheKindTheConfigurationAndTheGlass) {
    // With no panels the text is a fixed phrase, and the glass set in SetUp is not mentioned.
    EXPECT_EQ(Shower->Description(), "No Panels Exist");

    struct TCase {
        std::vector<double> Angles;
        const char* Expected;
    };
    // Straight joints do not affect the name unless all joints are straight: {180, 90} reads as
    // 90° and {135, 180} as 135°. Two different bends, or a lone 45, read as Custom. The empty row
    // still yields one panel, whose text has neither configuration nor count.
    const std::vector<TCase> cases = {
        {{}, "Single Glass Panel (10mm Clear)"},
        {{180, 90}, "90\u00B0 Shower 3 Panels (10mm Clear)"},
        {{90, 135}, "Custom Shower 3 Panels (10mm Clear)"},
        {{180, 180}, "180\u00B0 Shower 3 Panels (10mm Clear)"},
        {{135, 180}, "135\u00B0 Shower 3 Panels (10mm Clear)"},
        {{45}, "Custom Shower 2 Panels (10mm Clear)"},
    };
    for (const TCase& c : cases) {
        Shower = NewShower();
        Shower->SetGlass(Product(1, 10));
        Run(c.Angles);
        EXPECT_EQ(Shower->Description(), c.Expected);
    }
}

TEST_F(ShowerQueriesTest, ASingleGapAndASliderAreNamedAsSuch) {
    Shower->AddPanel(TPanelType::Gap, cInline);
    EXPECT_EQ(Shower->Description(), "Single Gap (10mm Clear)");

    Shower = NewShower();
    Shower->SetGlass(Product(1, 10));
    Shower->SetShowerType(TShowerType::stSlider);
    // Two doors in line are enough for the 180° wording; the shower type changes only the noun,
    // from Shower to Slider.
    AddPanels(*Shower, {{cRightDoor, cInline}, {cLeftDoor, cInline}});
    EXPECT_EQ(Shower->Description(), "180\u00B0 Slider 2 Panels (10mm Clear)");
}

TEST_F(ShowerQueriesTest, TheCountLeavesOutGapsAndTransomPanels) {
    auto panels = AddPanels(
        *Shower, {{cSide, cInline}, {cLeftDoor, cInline}, {cSide, cInline}, {TPanelType::Gap, cInline}});
    // The design now holds five panels: two sides, a door, a gap and the transom's own. The
    // expected count is 3, since the last two are left out.
    TTransom* transom = AddTransom(*Shower, panels[1], nullptr, TTransomPanelPlace::AfterTheLeftDoor);
    // The transom panel gets the design's own glass, so the expected text names a single product.
    transom->Panel()->Glass().Assign(&Shower->Glass());
    EXPECT_EQ(Shower->Description(), "180\u00B0 Shower 3 Panels (10mm Clear)");
}

TEST_F(ShowerQueriesTest, TheGlassTextListsTheDistinctProductsWhenThePanelsDiffer) {
    auto panels = Run({180, 180});
    // The temporary product is destroyed at the end of this statement, so the description read
    // afterwards cannot depend on that object. The panels now hold 10, 12 and 10 mm, and the
    // repeated 10 is listed once.
    panels[1]->Glass().Assign(Product(2, 12).get());
    EXPECT_EQ(Shower->Description(), "180\u00B0 Shower 3 Panels (10mm Clear,12mm Clear)");

    // The design's own product is named only when some panel has it.
    panels[0]->Glass().Assign(Product(2, 12).get());
    // The panels are now 12, 12 and 8 mm. The design itself still has 10 mm glass, which drops out
    // of the text.
    panels[2]->Glass().Assign(Product(3, 8).get());
    EXPECT_EQ(Shower->Description(), "180\u00B0 Shower 3 Panels (12mm Clear,8mm Clear)");
}

TEST_F(ShowerQueriesTest, TheConfigurationIsDerivedFromTheJunctionsAndStored) {
    struct TCase {
        std::vector<double> Angles;
        TShowerConfiguration Expected;
    };
    // Bends of one kind decide the result and straight joints between them are ignored, so {180,
    // 90, 180} is square. Mixed bends, an angle such as 100 and a single panel without junctions
    // all give scCustom.
    const std::vector<TCase> cases = {
        {{}, TShowerConfiguration::scCustom},
        {{180, 180}, TShowerConfiguration::scInline},
        {{180, 90, 180}, TShowerConfiguration::scSquare},
        {{90, 90}, TShowerConfiguration::scSquare},
        {{135, 180, 135}, TShowerConfiguration::scQuadrant},
        {{90, 135}, TShowerConfiguration::scCustom},
        {{90, 180, 135}, TShowerConfiguration::scCustom},
        {{100}, TShowerConfiguration::scCustom},
    };
    for (const TCase& c : cases) {
        Shower = NewShower();
        Run(c.Angles);
        // Seeds a stored value so that the getter has something to replace: for {180, 180} it must
        // answer scInline although scQuadrant was just set.
        Shower->SetConfiguration(TShowerConfiguration::scQuadrant);
        // This read has to come before ToXml, because reading is what brings the stored value up
        // to date.
        EXPECT_EQ(Shower->Configuration(), c.Expected);
        // What the getter derived is what the design now holds.
        TXmlDocument document;
        TXmlNode node = document.CreateDocumentElement("TShower");
        Shower->ToXml(node);
        EXPECT_EQ(node.AttributeAsInteger("Configuration"), static_cast<int>(c.Expected));
    }
}

// --- End panels, doors, transoms --------------------------------------------------------

TEST_F(ShowerQueriesTest, TheEndPanelsComeFromTheJunctions) {
    // An empty design has no ends and answers null. A lone panel, which no junction mentions, is
    // both ends at once.
    EXPECT_EQ(Shower->ExtremeLeftPanel(), nullptr);
    EXPECT_EQ(Shower->ExtremeRightPanel(), nullptr);
    TGlassPanel* only = Shower->AddPanel(cSide, cInline);
    EXPECT_EQ(Shower->ExtremeLeftPanel(), only);
    EXPECT_EQ(Shower->ExtremeRightPanel(), only);
    TGlassPanel* right = Shower->AddPanel(cSide, cInline);
    // Inserting at 0 puts the new panel left of the existing ones, so the left end changes while
    // the right end stays the same.
    TGlassPanel* left = Shower->InsertPanel(0, cReturn, cSquare);
    EXPECT_EQ(Shower->ExtremeLeftPanel(), left);
    EXPECT_EQ(Shower->ExtremeRightPanel(), right);
    EXPECT_TRUE(Shower->HasPanel());
}

TEST_F(ShowerQueriesTest, DoorsAndTransomsAreFound) {
    // Two fixed panels come first, so the first door is not simply the first panel.
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    EXPECT_FALSE(Shower->HasDoor());
    EXPECT_FALSE(Shower->HasDoubleDoor());
    EXPECT_EQ(Shower->GetFirstDoorPanel(), nullptr);

    TGlassPanel* door = Shower->AddPanel(cLeftDoor, cInline);
    EXPECT_TRUE(Shower->HasDoor());
    EXPECT_FALSE(Shower->HasDoubleDoor());
    EXPECT_EQ(Shower->GetFirstDoorPanel(), door);
    // A second door of the opposite hand makes the pair a double door, and the first door found is
    // still the left one.
    Shower->AddPanel(cRightDoor, cInline);
    EXPECT_TRUE(Shower->HasDoubleDoor());
    EXPECT_EQ(Shower->GetFirstDoorPanel(), door);

    auto* transomPanel = AddUnjoinedPanel(*Shower, TPanelType::TransomPanel);
    // The design's list takes ownership; the raw pointer it returns is used to link the transom to
    // its panel, which is what GetTransom searches by.
    auto* transom = Shower->Transoms().Add(std::make_unique<TTransom>(Shower.get()));
    transom->SetPanel(transomPanel);
    EXPECT_EQ(Shower->GetTransom(transomPanel), transom);
    EXPECT_EQ(Shower->GetTransom(door), nullptr);
    EXPECT_EQ(Shower->GetTransom(panels[0]), nullptr);
}

TEST_F(ShowerQueriesTest, ADoubleSliderNeedsTheKitProperties) {
    Shower->SetShowerType(TShowerType::stSlider);
    auto* kit = Shower->Parts().Add(std::make_unique<TPart>(Shower.get()));
    // The slider type and a kit part are both present, but no properties are given to the kit, so
    // the design counts as a slider and not as a double one.
    kit->SetPartType(TPartType::ptSliderKit);
    EXPECT_TRUE(Shower->IsSlider());
    EXPECT_FALSE(Shower->IsDoubleSlider());
}

// --- Tight measures ---------------------------------------------------------------------

TEST_F(ShowerQueriesTest, GetMeasureFindsSimpleMeasuresOnlyAndTheirComposites) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}, {cSide, cInline}});
    // The measures are the test's own, not those the recalculation generated.
    Shower->TightMeasures().Clear();
    TCompositeTightMeasure* base = AddComposite(*Shower, TKind::tmkBase, {});
    std::vector<TTightMeasure*> children;
    for (TGlassPanel* panel : panels) {
        children.push_back(AddMeasure(*Shower, panel->BottomEdge(), TKind::tmkBase, 800));
        // Each bottom measure is registered with the design and also as a child of the composite,
        // so a bottom edge can be resolved to either of them.
        base->Measures().Add(children.back());
    }
    TTightMeasure* step = AddMeasure(*Shower, panels[1]->LeftEdge(), TKind::tmkLeftStepDown, 20);
    TTightMeasure* left = AddMeasure(*Shower, panels[0]->LeftEdge(), TKind::tmkLeft, 2000);
    TTightMeasure* alone = AddMeasure(*Shower, panels[2]->TopEdge(), TKind::tmkHead, 2000);

    // The bottom edge belongs to both a child and the composite, and the lookup must return the
    // child. GetMeasureInComposite further requires membership, so the head measure, which stands
    // alone, gives null there.
    EXPECT_EQ(Shower->GetMeasure(panels[1]->BottomEdge()), children[1]);
    EXPECT_EQ(Shower->GetMeasureInComposite(panels[1]->BottomEdge()), children[1]);
    EXPECT_EQ(Shower->GetMeasureInComposite(panels[2]->TopEdge()), nullptr);
    EXPECT_EQ(Shower->GetMeasure(panels[0]->LeftEdge()), left);
    EXPECT_EQ(Shower->GetMeasure(panels[1]->LeftEdge()), step);
    // The optional kind narrows the search: the edge carries a step-down measure, so asking for
    // tmkLeft on it finds nothing.
    EXPECT_EQ(Shower->GetMeasure(panels[1]->LeftEdge(), TKind::tmkLeftStepDown), step);
    EXPECT_EQ(Shower->GetMeasure(panels[1]->LeftEdge(), TKind::tmkLeft), nullptr);
    EXPECT_EQ(Shower->GetMeasure(panels[2]->TopEdge()), alone);
    EXPECT_EQ(Shower->GetMeasure(panels[2]->RightEdge()), nullptr);
    EXPECT_EQ(Shower->GetMeasure(nullptr), nullptr);

    // The composite can be reached from an edge or from one of its child measures; both give null
    // for the measure that stands alone.
    EXPECT_EQ(Shower->GetComposite(panels[2]->BottomEdge()), base);
    EXPECT_EQ(Shower->GetComposite(panels[2]->TopEdge()), nullptr);
    EXPECT_EQ(Shower->GetComposite(children[0]), base);
    EXPECT_EQ(Shower->GetComposite(alone), nullptr);
}

TEST_F(ShowerQueriesTest, TheReaderFindsAnEdgeByPanelAndEdgeIndex) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    TEdge* top = panels[1]->TopEdge();
    // The panel number counts from 1, so 2 means panels[1] and 3 is past the end. An unknown panel
    // or edge number gives null.
    EXPECT_EQ(Shower->FindTightMeasureEdge(2, top->Index()), static_cast<ITightMeasureEdge*>(top));
    EXPECT_EQ(Shower->FindTightMeasureEdge(3, top->Index()), nullptr);
    EXPECT_EQ(Shower->FindTightMeasureEdge(2, 99), nullptr);
}

// --- Planes and angles ------------------------------------------------------------------

TEST_F(ShowerQueriesTest, ThePlaneIsTheStraightRunAroundAPanel) {
    auto panels = Run({180, 180, 180});
    EXPECT_EQ(Shower->GetPlane(panels[2]), panels);
    // Junction 1 joins panels[1] and panels[2]. Bending it to 90 splits the run of four into two
    // planes of two, each listed from left to right whichever member is asked about.
    Shower->Junctions()[1]->StoreAngle(90);
    EXPECT_EQ(Shower->GetPlane(panels[2]), (TGlassPanelList{panels[2], panels[3]}));
    EXPECT_EQ(Shower->GetPlane(panels[0]), (TGlassPanelList{panels[0], panels[1]}));
    EXPECT_TRUE(Shower->GetPlane(nullptr).empty());
}

TEST_F(ShowerQueriesTest, TheAngleForAllPanelsIsTheTotalTurnInPlan) {
    struct TCase {
        std::vector<double> Angles;
        double Expected;
    };
    // Each junction adds 180 minus its angle: {90, 180, 90} gives 90 + 0 + 90 = 180, {135, 135}
    // gives 45 + 45 = 90, and a 270 joint turns the other way for -90.
    for (const TCase& c : {TCase{{}, 0}, TCase{{180, 180}, 0}, TCase{{90}, 90}, TCase{{90, 180, 90}, 180},
                           TCase{{135, 135}, 90}, TCase{{270}, -90}}) {
        Shower = NewShower();
        Run(c.Angles);
        EXPECT_EQ(Shower->AngleForAllPanels(), c.Expected);
    }
}

TEST_F(ShowerQueriesTest, EveryWalkAlongADamagedChainEnds) {
    // The last junction leads back to the first panel, so the chain never ends by itself.
    auto panels = Run({180, 180});
    // The chain now runs panels[0], panels[1], panels[0] and so on, and panels[2] can no longer be
    // reached from the left. A walk needs a step limit to finish.
    Shower->Junctions()[1]->SetRightPanel(panels[0]);
    Shower->SetLeftWall(false);
    Shower->SetRightWall(false);
    for (TGlassPanel* panel : panels) {
        // Clearing the indexes shows that the values checked below come from the reindexing.
        panel->SetIndex(0);
        panel->BottomOverall().Assign(1000);
    }

    Shower->ReindexPanels();
    // Three panels allow three steps: panels[0] gets 1, panels[1] gets 2, then panels[0] is met
    // again and gets 3.
    EXPECT_EQ(panels[0]->Index(), 3) << "the walk stopped after as many steps as there are panels";
    EXPECT_EQ(Shower->AngleForAllPanels(), 0);
    EXPECT_FALSE(Shower->Is360());
    // The bound leaves room for a walk of one panel count in each direction plus the starting
    // panel, here 2 * 3 + 1 = 7. Repeated panels are tolerated; only the length is limited.
    EXPECT_LE(Shower->GetPlane(panels[1]).size(), 2U * Shower->Panels().Count() + 1);
    // The update object in the next block is destroyed at its closing brace. Nothing is asserted
    // about it: reaching the following line is the check.
    Shower->HeadSlope().Clear();
    { TShowerUpdate update(Shower.get()); }
    for (TGlassPanel* panel : panels) {
        panel->SetIndex(0);
    }
    EXPECT_NO_THROW(Shower->InsertPanel(1, cSide, cInline));
    EXPECT_EQ(Shower->Panels().Count(), 4);
}

// --- Parts ------------------------------------------------------------------------------

TEST_F(ShowerQueriesTest, PartsAreFoundByType) {
    auto addPart = [this](TPartType AType, const std::string& AItemCode) {
        auto* part = Shower->Parts().Add(std::make_unique<TPart>(Shower.get()));
        part->SetPartType(AType);
        part->SetItemCode(AItemCode);
        return part;
    };
    TPart* hinge = addPart(TPartType::ptWallHinge, "WH");
    addPart(TPartType::ptHandle, "H");
    TPart* secondHinge = addPart(TPartType::ptWallHinge, "WH2");
    TPart* clamp = addPart(TPartType::ptWallClamp, "WC");

    // The types act as alternatives, and matches come back in the order they were added, with the
    // handle skipped.
    EXPECT_EQ(Shower->GetPartsByPartType({TPartType::ptWallHinge, TPartType::ptWallClamp}, false),
              (TPartList{hinge, secondHinge, clamp}));
    EXPECT_TRUE(Shower->GetPartsByPartType({TPartType::ptDoorGuide}, false).empty());
    // Parts carry no cutouts yet.
    EXPECT_TRUE(Shower->GetPartsByPartType({TPartType::ptWallHinge}, true).empty());

    // The text needs both a slider track and the slider type. It is asked for with neither, then
    // with tracks alone, then with both; of the two tracks, the first one added is named.
    EXPECT_EQ(Shower->GetCentrelineOffsetString(), "");
    addPart(TPartType::ptSliderTrack, "TRACK-1");
    addPart(TPartType::ptSliderTrack, "TRACK-2");
    EXPECT_EQ(Shower->GetCentrelineOffsetString(), "") << "a swing design has no centreline offsets";
    Shower->SetShowerType(TShowerType::stSlider);
    EXPECT_EQ(Shower->GetCentrelineOffsetString(), "Offsets are from Centerline TRACK-1");
}

TEST_F(ShowerQueriesTest, ASliderWithoutATrackHasNoCentrelineText) {
    Shower->SetShowerType(TShowerType::stSlider);
    EXPECT_EQ(Shower->GetCentrelineOffsetString(), "");
}

class AlignToQueriesTest : public TShowerTest {
protected:
    // A clamp on AEdge whose hole is placed APosition from the top (or from the left).
    TPart* AddClamp(TEdge* AEdge, double APosition,
                    TCutoutPosition AMode = TCutoutPosition::ManuallyPositioned) {
        auto part = std::make_unique<TPart>(Shower.get());
        part->SetPartType(TPartType::ptWallClamp);
        TPart* added = Shower->Parts().Add(std::move(part));
        // The part is put on its edge before its cutout is fetched, because the lines below write
        // through that pointer without a null check.
        added->SetEdge(AEdge);
        TCutout* cutout = added->Cutout();
        cutout->SetCutoutType(TCutoutType::ctHoleSingle);
        cutout->SetPosition(AMode);
        // The origin follows the edge's direction: 300 on a left edge lies 300 below the top,
        // while 200 on a top edge lies 200 from the left.
        cutout->SetOffsetPosition(AEdge->IsVertical() ? TOffsetPosition::opFromTop
                                                      : TOffsetPosition::opFromLeft);
        cutout->SetOffsetAmount(TLength(APosition));
        return added;
    }
};

TEST_F(AlignToQueriesTest, PartsWithCutoutsAreFoundByType) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}});
    AddClamp(panels[0]->LeftEdge(), 300);
    // This clamp is never put on an edge or given a cutout, so it is counted only when the cutout
    // filter is off.
    auto bare = std::make_unique<TPart>(Shower.get());
    bare->SetPartType(TPartType::ptWallClamp);
    Shower->Parts().Add(std::move(bare));

    EXPECT_EQ(Shower->GetPartsByPartType({TPartType::ptWallClamp}, false).size(), 2u);
    EXPECT_EQ(Shower->GetPartsByPartType({TPartType::ptWallClamp}, true).size(), 1u);
    EXPECT_TRUE(Shower->GetPartsByPartType({TPartType::ptGlassClamp}, false).empty());
}

TEST_F(AlignToQueriesTest, AVerticalEdgeIsOfferedThePartsOnOtherPanelsAndTheOppositeSide) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    for (TGlassPanel* panel : panels) {
        panel->LeftEdge()->Length().SetValue(2000);
        panel->RightEdge()->Length().SetValue(2000);
    }
    TPart* ownLeft = AddClamp(panels[0]->LeftEdge(), 300);
    TPart* ownRight = AddClamp(panels[0]->RightEdge(), 300);
    TPart* otherLeft = AddClamp(panels[1]->LeftEdge(), 300);
    // A cutout that is itself aligned to another is not offered as a target, so this clamp is
    // missing from both lists below although its panel and position would fit.
    TPart* notATarget = AddClamp(panels[1]->RightEdge(), 300, TCutoutPosition::AlignToCutout);
    (void)notATarget;

    EXPECT_EQ(Shower->GetAlignToParts(ownLeft), (TPartList{ownRight, otherLeft}));
    // Asking by edge gives the same list as asking by the part on it: parts on the edge itself are
    // left out, and the opposite side of the same panel is included.
    EXPECT_EQ(Shower->GetAlignToParts(panels[0]->LeftEdge()), (TPartList{ownRight, otherLeft}));
}

TEST_F(AlignToQueriesTest, ABottomEdgeIsOfferedThePartsOnItsTopEdge) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}});
    panels[0]->TopEdge()->Length().SetValue(900);
    panels[0]->BottomEdge()->Length().SetValue(900);
    TPart* onTop = AddClamp(panels[0]->TopEdge(), 200);
    TPart* onBottom = AddClamp(panels[0]->BottomEdge(), 200);

    // The relation works both ways: each horizontal edge is offered the part on the opposite one
    // and not its own.
    EXPECT_EQ(Shower->GetAlignToParts(panels[0]->BottomEdge()), (TPartList{onTop}));
    EXPECT_EQ(Shower->GetAlignToParts(panels[0]->TopEdge()), (TPartList{onBottom}));
    // A vertical edge is offered only parts on vertical edges.
    EXPECT_TRUE(Shower->GetAlignToParts(panels[0]->RightEdge()).empty());
}

TEST_F(AlignToQueriesTest, PartsAlignedToAPartLieWithinTheTolerance) {
    auto panels = AddPanels(*Shower, {{cSide, cInline}, {cSide, cInline}});
    for (TGlassPanel* panel : panels) {
        panel->LeftEdge()->Length().SetValue(2000);
        panel->RightEdge()->Length().SetValue(2000);
    }
    // With a tolerance of 10 around the clamp at 300, the one at 305 is 5 away and matches, while
    // the one at 330 is 30 away and does not.
    Shower->ShowerDefaults()->GetHardware()->GetAlignToTolerance().SetValue(10);
    TPart* clamp = AddClamp(panels[0]->RightEdge(), 300);
    TPart* near = AddClamp(panels[1]->LeftEdge(), 305);
    TPart* far = AddClamp(panels[1]->RightEdge(), 330);
    (void)far;

    // The clamp asked about is not part of its own result. The type list filters as well, so
    // asking for glass clamps gives nothing even though a wall clamp is within range.
    EXPECT_EQ(Shower->GetPartsAlignedTo(clamp, {TPartType::ptWallClamp}), (TPartList{near}));
    EXPECT_TRUE(Shower->GetPartsAlignedTo(clamp, {TPartType::ptGlassClamp}).empty());
}

} // namespace
} // namespace vardell
