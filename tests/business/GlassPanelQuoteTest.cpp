// The glass block of a panel and the panel's lines on the quote: block, edge finishing by
// edges or by block sides, cutouts, glass processes, surface treatments and per-panel labour.
#include "business/GlassBlock.h"

#include "business/Corner.h"
#include "business/Cutout.h"
#include "business/CutoutShape.h"
#include "business/DesignServices.h"
#include "business/Edge.h"
#include "business/Glass.h"
#include "business/GlassPanel.h"
#include "business/Outage.h"
#include "business/Quote.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "models/QuoteDefaultsIntf.h"

#include "business/DesignFixture.h"
#include "business/PanelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vardell {
namespace {

using E = TEdgeType;
using QIT = TQuoteItemType;

// These are the table tags checked on quote lines. The product tag goes with DataId, and the
// finish, process and treatment tags go with Data2Id. The last three are also the second key when
// a price is set.
constexpr TDBTable cProduct = TDBTable::dtGlassProduct;
constexpr TDBTable cFinish = TDBTable::dtGlassEdgeFinishType;
constexpr TDBTable cProcess = TDBTable::dtGlassProcess;
constexpr TDBTable cTreatment = TDBTable::dtGlassTreatment;

// Each test starts from one side panel of 250 x 1900 mm in glass product 1, with the block
// settings made neutral. A test changes settings, edges or corners, builds the quote lines through
// Details(), AddToQuote or UpdateQuote, and checks the resulting tree of items.
class PanelQuote : public TWithGlassCatalogue<TShowerTest> {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the panel is added to its Shower and the block
        // settings are reached through its FCatalogue.
        TWithGlassCatalogue<TShowerTest>::SetUp();
        Shower->DisableNotifyUpdates();
        Panel = AddPanels(*Shower, {{cSide, cInline}})[0];
        auto glass = std::make_unique<TGlassProduct>();
        glass->SetId(1);
        glass->SetItemCode("clear10");
        // Assign takes the imperial value first and the metric one second, here and for the
        // lengths below. The 10 mm shows up again in group descriptions such as "Polished
        // Edges(10mm Glass)".
        glass->Thickness().Assign(10 / 25.4, 10);
        Panel->SetGlass(std::move(glass));
        SetSize(*Panel, 250, 1900);
        // No minimum sizes, no rounding: each test sets what it needs.
        Block().GetMinSquareSize().Assign(0, 0);
        Block().GetMinWidth().Assign(0, 0);
        Block().GetMinLength().Assign(0, 0);
        Block().SetRoundToDP(0);
        Block().SetImperialRoundingType(TImperialRoundingType::irtNone);
    }

    IGlassBlockSettings& Block() { return *FCatalogue->Settings->GetGlassBlockSettings(); }
    IGlassPriceSettings& GlassPrices() { return *FCatalogue->Settings->GetGlassPriceSettings(); }
    IQuoteDefaults& Defaults() { return *Shower->QuoteDefaults(); }
    // Prices reach the design only through this call. Tests fill Prices first and install it
    // afterwards, and a test that checks only quantities can leave it out.
    void InstallPrices() { Shower->SetJobPrices(Prices); }

    // A rectangle of that width and height in millimetres (and the matching inches).
    static void SetSize(TGlassPanel& APanel, double AWidth, double AHeight) {
        // The top and bottom edges carry the width, the left and right edges the height. Only
        // Length is set; TightLength is left as it was.
        for (TEdge* edge : {APanel.TopEdge(), APanel.BottomEdge()}) {
            edge->Length().Assign(AWidth / 25.4, AWidth);
        }
        for (TEdge* edge : {APanel.LeftEdge(), APanel.RightEdge()}) {
            edge->Length().Assign(AHeight / 25.4, AHeight);
        }
    }
    void SetAllFinishes(int AId) {
        // Name and code are left to the defaults of SetEdgeFinish, which turn up in the quote as
        // "Polished" and "FP".
        for (TEdge* edge : Panel->Edges()) {
            SetEdgeFinish(edge, AId);
        }
    }

    // The panel's details under a fresh line.
    TQuoteItem& Details() {
        // The new item replaces the one held in Line, so a reference or pointer from an earlier
        // call dangles after the next call. Until then the result stays valid, even beyond the
        // statement that called Details().
        Line = std::make_unique<TQuoteItem>(QIT::qitGlassPanel, false, true, false);
        Panel->AddQuoteDetails(*Line, Defaults());
        return *Line;
    }
    // Only direct children are listed, in order. Edge and cutout lines sit one level deeper, so
    // they show here as the qitItemGroup that holds them.
    static std::vector<QIT> Types(const TQuoteItem& AItem) {
        std::vector<QIT> types;
        for (const auto& child : AItem.QuoteItems()) {
            types.push_back(child->ItemType());
        }
        return types;
    }
    static std::vector<int> ProcessNumbers(const TQuoteItem& AItem) {
        std::vector<int> numbers;
        for (const auto& child : AItem.QuoteItems()) {
            if (child->ItemType() == QIT::qitProcess) {
                // A process line keeps its process number in Data2Id.
                numbers.push_back(child->Data2Id());
            }
        }
        return numbers;
    }
    // The pointer refers to a child owned by AItem and is valid only while that item lives. It is
    // null when no direct child has the type.
    static const TQuoteItem* FirstOfType(const TQuoteItem& AItem, QIT AType) {
        for (const auto& child : AItem.QuoteItems()) {
            if (child->ItemType() == AType) {
                return child.get();
            }
        }
        return nullptr;
    }

    // This points into the current Shower, so a test that replaces the design must set Panel again
    // before using it.
    TGlassPanel* Panel = nullptr;
    std::shared_ptr<TTestPrices> Prices = std::make_shared<TTestPrices>();
    std::unique_ptr<TQuoteItem> Line;
};

// ---- the glass block ----

TEST_F(PanelQuote, TheMetricBlockIsRaisedToTheMinimumsAndItsAreaRounded) {
    struct TCase {
        double MinWidth, MinLength;
        int Decimals;
        double Width, Height;
        double BlockWidth, BlockHeight, Quantity;
        const char* Text;
    };
    // Block area is width times height in square metres: 250 raised to 300 gives 0.3 x 1.9 = 0.57,
    // or 0.6 at one decimal. Zero decimals means no rounding at all, as 0.475 in the fourth case
    // shows; rounding to whole numbers would give 0. That case also has minimums below the panel's
    // size, which change nothing.
    const std::vector<TCase> cases = {
        {300, 0, 0, 250, 1900, 300, 1900, 0.57, "300 x 1900"},
        {300, 0, 1, 250, 1900, 300, 1900, 0.6, "300 x 1900"},
        {0, 2000, 0, 250, 1900, 250, 2000, 0.5, "250 x 2000"},
        {200, 1000, 0, 250, 1900, 250, 1900, 0.475, "250 x 1900"},
        {0, 0, 2, 335, 1000, 335, 1000, 0.34, "335 x 1000"}, // 0.335 rounds half away from zero
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        Block().GetMinWidth().Assign(c.MinWidth / 25.4, c.MinWidth);
        Block().GetMinLength().Assign(c.MinLength / 25.4, c.MinLength);
        Block().SetRoundToDP(c.Decimals);
        SetSize(*Panel, c.Width, c.Height);

        TGlassBlock& block = Panel->GlassBlock();
        EXPECT_EQ(block.BlockSizeFormattedString(), c.Text);
        EXPECT_DOUBLE_EQ(block.OverallWidth().Value(), c.BlockWidth);
        EXPECT_DOUBLE_EQ(block.OverallHeight().Value(), c.BlockHeight);
        EXPECT_DOUBLE_EQ(block.Quantity().Value(), c.Quantity);
    }
}

TEST_F(PanelQuote, TheImperialBlockIsRoundedUpToWholeOrEvenInches) {
    UseImperial();
    struct TCase {
        TImperialRoundingType Rounding;
        double BlockWidth, BlockHeight, Quantity;
    };
    // Sizes only ever go up: 30.0625 becomes 31 as a whole inch and 32 as an even one, while 71.5
    // becomes 72 either way. The area is in square feet, so 32 x 72 / 144 = 16 and 31 x 72 / 144 =
    // 15.5.
    const std::vector<TCase> cases = {
        {TImperialRoundingType::irtNearestEvenInch, 32, 72, 16},
        {TImperialRoundingType::irtNearestInch, 31, 72, 15.5},
        {TImperialRoundingType::irtNone, 30.0625, 71.5, 30.0625 * 71.5 / 144},
    };
    // The imperial values decide the results here; the millimetres are only their rounded
    // counterparts.
    for (TEdge* edge : {Panel->TopEdge(), Panel->BottomEdge()}) {
        edge->Length().Assign(30.0625, 764);
    }
    for (TEdge* edge : {Panel->LeftEdge(), Panel->RightEdge()}) {
        edge->Length().Assign(71.5, 1816);
    }
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Rounding));
        Block().SetImperialRoundingType(c.Rounding);
        TGlassBlock& block = Panel->GlassBlock();
        // Only the rounding setting differs between the cases, so the block is worked out again
        // under each one before it is read.
        block.Calculate();
        EXPECT_DOUBLE_EQ(block.OverallWidth().Value(), c.BlockWidth);
        EXPECT_DOUBLE_EQ(block.OverallHeight().Value(), c.BlockHeight);
        EXPECT_DOUBLE_EQ(block.Quantity().Value(), c.Quantity);
    }
    // The last case left rounding off, so it is switched back on for the quote line to read 32 x
    // 72 and 16 square feet.
    Block().SetImperialRoundingType(TImperialRoundingType::irtNearestEvenInch);
    TQuoteItem parent;
    Panel->GlassBlock().AddToQuote(parent, Defaults());
    ASSERT_EQ(parent.QuoteItems().Count(), 1);
    EXPECT_EQ(parent.QuoteItems()[0]->Description(), "Glass Block Size (32 x 72)");
    EXPECT_EQ(parent.QuoteItems()[0]->Units(), TUnit::uomSquareFeet);
    EXPECT_DOUBLE_EQ(parent.QuoteItems()[0]->Quantity(), 16);
}

TEST_F(PanelQuote, TheBlockLineChargesAtLeastTheMinimumSquareSizeAndTreatmentsTheBlockArea) {
    Block().GetMinWidth().Assign(300 / 25.4, 300);
    // The map key 4 is the treatment's id, and the panel refers to the treatment by its name.
    Catalogue->Treatments[4] = "Acid Etch";
    Panel->GlassTreatments() = {"Acid Etch"};
    struct TCase {
        double MinSquareSize;
        double Charged;
    };
    // The minimums lie below, at and above the block's 0.57. The charge is the larger of the two,
    // so 0.5 still charges 0.57 and 0.58 charges 0.58.
    for (const TCase& c : std::vector<TCase>{{0, 0.57}, {0.5, 0.57}, {0.57, 0.57}, {0.58, 0.58}, {1, 1}}) {
        SCOPED_TRACE(c.MinSquareSize);
        // One square metre is about 10.7639 square feet, so both units describe the same minimum.
        Block().GetMinSquareSize().Assign(c.MinSquareSize * 10.7639, c.MinSquareSize);
        const TQuoteItem& details = Details();
        const TQuoteItem* block = FirstOfType(details, QIT::qitBlockSize);
        ASSERT_NE(block, nullptr);
        EXPECT_DOUBLE_EQ(block->Quantity(), c.Charged);
        EXPECT_EQ(block->Description(), "Glass Block Size (300 x 1900)");
        const TQuoteItem* treatment = FirstOfType(details, QIT::qitSurfaceTreatment);
        ASSERT_NE(treatment, nullptr);
        // The minimum raises only the block line. With a minimum of 1 the block is charged as 1,
        // but the treatment keeps the real block area of 0.57.
        EXPECT_DOUBLE_EQ(treatment->Quantity(), 0.57);
    }
}

TEST_F(PanelQuote, TheBlockLineIsPricedByTheGlassProduct) {
    Prices->GlassContact = 42;
    // The -1 with dttttNone stands for no second key, so this is the price of the glass itself and
    // not of a finish, process or treatment on it.
    Prices->SetGlassPrices(1, -1, TDBTable::dttttNone, Currency(40), Currency(100));
    InstallPrices();
    for (const bool taxable : {true, false}) {
        SCOPED_TRACE(taxable);
        Defaults().GetGlassPriceMethod()->SetTaxable(taxable);
        // A fresh parent for each round keeps the count at one, since AddToQuote appends a line to
        // whatever it is given.
        TQuoteItem parent;
        Panel->GlassBlock().AddToQuote(parent, Defaults());
        ASSERT_EQ(parent.QuoteItems().Count(), 1);
        const TQuoteItem& line = *parent.QuoteItems()[0];
        EXPECT_EQ(line.ItemType(), QIT::qitBlockSize);
        EXPECT_EQ(line.Taxable(), taxable);
        EXPECT_FALSE(line.GroupPrice());
        EXPECT_FALSE(line.GroupQuantity());
        // Both ids are that of the glass product, set to 1 in SetUp. A process line differs: its
        // Id is the panel's.
        EXPECT_EQ(line.Id(), 1);
        EXPECT_EQ(line.DataId(), 1);
        EXPECT_EQ(line.MyDataType(), cProduct);
        EXPECT_EQ(line.Units(), TUnit::uomSquareMetres);
        EXPECT_DOUBLE_EQ(line.Quantity(), 0.475);
        EXPECT_EQ(line.CostPrice(), Currency(40));
        EXPECT_EQ(line.SellPrice(), Currency(100));
    }
}

// ---- edge finishing ----

TEST_F(PanelQuote, WithBlockSizeEdgePricingTheFourSidesMakeOneGroupOfTheBlockPerimeter) {
    // The minimum makes the block 300 wide against the panel's 250. The two ways of measuring
    // edges therefore give different totals: 2 x 0.3 + 2 x 1.9 = 4.4 for the block, 4.3 for the
    // panel.
    Block().GetMinWidth().Assign(300 / 25.4, 300);
    Block().SetUseBlockSizeForEdgeFinishes(true);
    SetAllFinishes(7);
    Prices->SetGlassPrices(1, 7, cFinish, Currency(5), Currency(12));
    InstallPrices();

    const TQuoteItem& details = Details();

    // All four sides share finish 7, so they fall into one group behind the block line.
    ASSERT_EQ(Types(details), (std::vector<QIT>{QIT::qitBlockSize, QIT::qitItemGroup}));
    const TQuoteItem& group = *details.QuoteItems()[1];
    EXPECT_EQ(group.Description(), "Polished Edges(10mm Glass)");
    EXPECT_EQ(group.ItemCode(), "FP");
    EXPECT_EQ(group.Data2Id(), 7);
    EXPECT_EQ(group.MyData2Type(), cFinish);
    EXPECT_TRUE(group.GroupQuantity());
    EXPECT_DOUBLE_EQ(group.Quantity(), 4.4);
    // Block sides come in the order top, bottom, left, right. The panel's own edges come in
    // another order, starting with the left one.
    const std::vector<std::pair<std::string, double>> expected = {
        {"Top Edge", 0.3}, {"Bottom Edge", 0.3}, {"Left Edge", 1.9}, {"Right Edge", 1.9}};
    ASSERT_EQ(group.QuoteItems().Count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TQuoteItem& line = *group.QuoteItems()[i];
        EXPECT_EQ(line.ItemType(), QIT::qitEdgeProcessing);
        EXPECT_EQ(line.Description(), expected[static_cast<size_t>(i)].first);
        EXPECT_DOUBLE_EQ(line.Quantity(), expected[static_cast<size_t>(i)].second);
        EXPECT_EQ(line.Units(), TUnit::uomMetres);
        EXPECT_EQ(line.CostPrice(), Currency(5));
        EXPECT_EQ(line.SellPrice(), Currency(12));
        EXPECT_EQ(line.Data2Id(), 7);
    }
    // 4.4 m at 5 and 12 a metre.
    EXPECT_EQ(group.CostTotal(), Currency(22));
    EXPECT_EQ(group.SellTotal(), Currency(52.8));
}

// Groups are formed by finish id and follow the order of the sides. Top and bottom come first, so
// finish 7 leads and finish 8 follows.
TEST_F(PanelQuote, BlockSidesOfTwoFinishesMakeTwoGroupsAndImperialSidesRoundToEvenInches) {
    UseImperial();
    Block().SetImperialRoundingType(TImperialRoundingType::irtNearestEvenInch);
    Block().SetUseBlockSizeForEdgeFinishes(true);
    for (TEdge* edge : {Panel->TopEdge(), Panel->BottomEdge()}) {
        edge->Length().Assign(30.0625, 764);
        SetEdgeFinish(edge, 7);
    }
    for (TEdge* edge : {Panel->LeftEdge(), Panel->RightEdge()}) {
        edge->Length().Assign(71.5, 1816);
        SetEdgeFinish(edge, 8, "Seamed", "");
    }

    const TQuoteItem& details = Details();

    ASSERT_EQ(Types(details), (std::vector<QIT>{QIT::qitBlockSize, QIT::qitItemGroup, QIT::qitItemGroup}));
    const TQuoteItem& polished = *details.QuoteItems()[1];
    const TQuoteItem& seamed = *details.QuoteItems()[2];
    EXPECT_EQ(polished.Data2Id(), 7);
    EXPECT_EQ(polished.Units(), TUnit::uomInches);
    // Each side is rounded before the sum: 30.0625 goes to 32 twice. Rounding the sum of 60.125
    // instead would give 62.
    EXPECT_DOUBLE_EQ(polished.Quantity(), 64); // 32 + 32
    EXPECT_EQ(seamed.Data2Id(), 8);
    EXPECT_EQ(seamed.ItemCode(), "Seamed");
    EXPECT_DOUBLE_EQ(seamed.Quantity(), 144); // 72 + 72
    ASSERT_EQ(seamed.QuoteItems().Count(), 2);
    EXPECT_EQ(seamed.QuoteItems()[0]->Description(), "Left Edge");
    EXPECT_EQ(seamed.QuoteItems()[1]->Description(), "Right Edge");
}

TEST_F(PanelQuote, WithoutBlockSizeEdgePricingThePanelsOwnEdgesAreCharged) {
    // The block becomes 300 wide, but UseBlockSizeForEdgeFinishes is not switched on here, so the
    // edges keep their own lengths: 0.25 + 0.25 + 1.9 + 1.9 = 4.3.
    Block().GetMinWidth().Assign(300 / 25.4, 300);
    SetAllFinishes(7);

    const TQuoteItem& details = Details();

    ASSERT_EQ(Types(details), (std::vector<QIT>{QIT::qitBlockSize, QIT::qitItemGroup}));
    const TQuoteItem& group = *details.QuoteItems()[1];
    ASSERT_EQ(group.QuoteItems().Count(), 4);
    EXPECT_EQ(group.QuoteItems()[0]->Description(), "Left Edge");
    EXPECT_DOUBLE_EQ(group.QuoteItems()[1]->Quantity(), 0.25); // the real bottom edge, not the block's
    EXPECT_DOUBLE_EQ(group.Quantity(), 4.3);
}

// ---- cutouts ----

TEST_F(PanelQuote, ALargeDoubleHoleIsChargedOnceAsTwoLargeHoles) {
    // The hole set below is 14 mm against this 12 mm limit, which makes it a large one.
    GlassPrices().GetLargeHoleDiameter().Assign(12 / 25.4, 12);
    TCutout* hole = AddHandPlacedHole(*Shower, Panel->RightEdge(), TCutoutType::ctHoleDouble, 300);
    // A double hole's properties are reached through the single hole's class. Casting to a
    // reference throws std::bad_cast if the type does not fit, so a mismatch fails the test at
    // this line.
    dynamic_cast<TCPHoleSingle&>(*hole->Properties()).HoleDiameter().Assign(14 / 25.4, 14);

    const TQuoteItem& details = Details();

    // This test assigns no edge finish, yet the edges still form the group at index 1, which puts
    // the cutouts at index 2.
    ASSERT_EQ(Types(details), (std::vector<QIT>{QIT::qitBlockSize, QIT::qitItemGroup, QIT::qitItemGroup}));
    const TQuoteItem& group = *details.QuoteItems()[2];
    EXPECT_EQ(group.Description(), "Large Hole (10mm Glass)");
    ASSERT_EQ(group.QuoteItems().Count(), 1);
    EXPECT_EQ(group.QuoteItems()[0]->ItemType(), QIT::qitCutout);
    // The two holes are one cutout, so they make one line with a quantity of 2 and not two lines.
    EXPECT_DOUBLE_EQ(group.QuoteItems()[0]->Quantity(), 2);
}

// ---- glass processes ----

TEST_F(PanelQuote, ProcessesFollowTheOutagesCornersAndPanelCharges) {
    using C = TCornerType;
    // Expected holds the process numbers in the order in which their lines are added.
    // LargeNotchWidth is the limit in millimetres that a notch's width is compared with.
    struct TCase {
        const char* Name;
        std::vector<std::pair<E, TOutageType>> Outages;
        C TopLeft, TopRight, BottomLeft, BottomRight;
        bool Simple, Complex;
        double LargeNotchWidth;
        std::vector<int> Expected;
    };
    const C N = C::Normal;
    // The cases yield 1 for a single outage, 2 for several, 3 for a small notch, 4 for a large
    // one, 5 for radius with rake, 6 for radius alone and 7 for the simple charge. A plain
    // rectangle gets nothing, even with both charges on. With two notches the left one decides: at
    // a limit of 200, 150 gives 3 although the right notch is 250.
    const std::vector<TCase> cases = {
        {"plain rectangle", {}, N, N, N, N, true, true, 0, {}},
        {"one outage", {{E::etLeft, TOutageType::otVertLeft}}, N, N, N, N, false, false, 0, {1}},
        {"one outage, simple charge",
         {{E::etLeft, TOutageType::otVertLeft}},
         N,
         N,
         N,
         N,
         true,
         true,
         0,
         {1, 7}},
        {"three outages",
         {{E::etLeft, TOutageType::otVertLeft},
          {E::etRight, TOutageType::otVertRight},
          {E::etTop, TOutageType::otHorzRise}},
         N,
         N,
         N,
         N,
         false,
         false,
         0,
         {2}},
        // The bottom-left notch is 150 wide, the bottom-right one 250.
        {"two notches, the left one small", {}, N, N, C::Notch, C::Notch, false, false, 200, {3}},
        {"two notches, the left one large", {}, N, N, C::Notch, C::Notch, false, false, 100, {4}},
        {"right notch only, large", {}, N, N, N, C::Notch, false, false, 200, {4}},
        {"right notch only, small", {}, N, N, N, C::Notch, false, false, 300, {3}},
        {"radius and rake", {}, C::Radius, C::Rake, N, N, false, false, 0, {5}},
        {"radius only", {}, N, C::Radius, N, N, false, false, 0, {6}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new design per case keeps corners and outages from carrying over. Panel has to be
        // fetched again, because the old pointer belongs to the design just replaced.
        Shower = NewShower();
        Shower->DisableNotifyUpdates();
        Panel = AddPanels(*Shower, {{cSide, cInline}})[0];
        SetSize(*Panel, 800, 1900);
        // These settings live in the catalogue and not in the design, so they outlast NewShower()
        // and each case has to set all three.
        GlassPrices().SetAddSimpleCharge(c.Simple);
        GlassPrices().SetAddComplexCharge(c.Complex);
        GlassPrices().GetLargeNotchWidth().Assign(c.LargeNotchWidth / 25.4, c.LargeNotchWidth);
        Panel->TopLeftCorner()->SetCornerType(c.TopLeft);
        Panel->TopRightCorner()->SetCornerType(c.TopRight);
        Panel->BottomLeftCorner()->SetCornerType(c.BottomLeft);
        Panel->BottomRightCorner()->SetCornerType(c.BottomRight);
        for (const auto& [type, width] :
             {std::pair{E::etNotchLeftHorz, 150.0}, std::pair{E::etNotchRightHorz, 250.0}}) {
            // A notch edge exists only where the corner was set to Notch, so the corner types must
            // be set before this loop. For the other corners the look-up gives null and the width
            // is skipped.
            if (TEdge* notch = EdgeOf(*Panel, type)) {
                notch->TightLength().Assign(width / 25.4, width);
            }
        }
        for (const auto& [edge, type] : c.Outages) {
            SetOutage(EdgeOf(*Panel, edge)->Outage(), type, 20);
        }
        EXPECT_EQ(ProcessNumbers(Details()), c.Expected);
    }
}

TEST_F(PanelQuote, AComplexPanelGetsTheComplexChargeWhenItIsOn) {
    for (TEdge* edge : {Panel->TopEdge(), Panel->BottomEdge()}) {
        // These are the tight outages, not the ones the process cases set. They make the panel
        // complex without adding an outage process, so with the charge off the list is empty.
        SetOutage(edge->TightOutage(), TOutageType::otHorzRise, 20);
    }
    // This makes sure that the empty list below comes from the setting and not from a panel that
    // is not complex.
    ASSERT_TRUE(Panel->PanelIsComplex());
    GlassPrices().SetAddComplexCharge(false);
    EXPECT_EQ(ProcessNumbers(Details()), std::vector<int>{});
    GlassPrices().SetAddComplexCharge(true);
    EXPECT_EQ(ProcessNumbers(Details()), std::vector<int>{8});
}

TEST_F(PanelQuote, AProcessLineIsPricedByGlassAndProcessNumber) {
    Prices->GlassContact = 42;
    // The price is keyed by glass product 1 together with process 1, the number a single outage
    // gets.
    Prices->SetGlassPrices(1, 1, cProcess, Currency(8), Currency(15));
    InstallPrices();
    // An id unlike the glass's 1 lets the checks tell the two apart: the line's Id is the panel's
    // 31, while its DataId is the glass product's 1.
    Panel->SetId(31);
    SetOutage(Panel->LeftEdge()->Outage(), TOutageType::otVertLeft, 20);
    Defaults().GetGlassPriceMethod()->SetTaxable(true);

    const TQuoteItem* line = FirstOfType(Details(), QIT::qitProcess);

    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Description(), "Single Outage");
    EXPECT_TRUE(line->Taxable());
    EXPECT_FALSE(line->GroupPrice());
    EXPECT_FALSE(line->GroupQuantity());
    EXPECT_DOUBLE_EQ(line->Quantity(), 1);
    EXPECT_EQ(line->Units(), TUnit::uomEach);
    EXPECT_EQ(line->CostPrice(), Currency(8));
    EXPECT_EQ(line->SellPrice(), Currency(15));
    EXPECT_EQ(line->DataId(), 1);
    EXPECT_EQ(line->MyDataType(), cProduct);
    EXPECT_EQ(line->Data2Id(), 1);
    EXPECT_EQ(line->MyData2Type(), cProcess);
    EXPECT_EQ(line->Id(), 31);
}

// ---- surface treatments ----

TEST_F(PanelQuote, TreatmentsArePricedWhenTheCatalogueKnowsThem) {
    Catalogue->Treatments[4] = "Acid Etch";
    Prices->SetGlassPrices(1, 4, cTreatment, Currency(10), Currency(25));
    InstallPrices();
    // The catalogue knows only the first of these names, but each entry still gets a line.
    Panel->GlassTreatments() = {"Acid Etch", "Sandblast", ""};

    const TQuoteItem& details = Details();

    // The treatments follow the block line and the edge group, so they start at index 2 and keep
    // the order of the panel's list.
    ASSERT_EQ(Types(details),
              (std::vector<QIT>{QIT::qitBlockSize, QIT::qitItemGroup, QIT::qitSurfaceTreatment,
                                QIT::qitSurfaceTreatment, QIT::qitSurfaceTreatment}));
    const TQuoteItem& known = *details.QuoteItems()[2];
    EXPECT_EQ(known.Id(), 4);
    EXPECT_EQ(known.Description(), "Acid Etch");
    EXPECT_EQ(known.CostPrice(), Currency(10));
    EXPECT_EQ(known.SellPrice(), Currency(25));
    EXPECT_EQ(known.DataId(), 1);
    EXPECT_EQ(known.MyDataType(), cProduct);
    EXPECT_EQ(known.Data2Id(), 4);
    EXPECT_EQ(known.MyData2Type(), cTreatment);
    EXPECT_EQ(known.Units(), TUnit::uomSquareMetres);
    EXPECT_DOUBLE_EQ(known.Quantity(), 0.475);
    // A name that is not found loses its description, price and ids, but the line still carries
    // the block area of 0.475.
    for (const int position : {3, 4}) {
        SCOPED_TRACE(position);
        const TQuoteItem& unknown = *details.QuoteItems()[position];
        EXPECT_EQ(unknown.Description(), "");
        EXPECT_EQ(unknown.CostPrice(), Currency());
        EXPECT_EQ(unknown.SellPrice(), Currency());
        EXPECT_EQ(unknown.DataId(), -1);
        EXPECT_EQ(unknown.Data2Id(), -1);
        EXPECT_DOUBLE_EQ(unknown.Quantity(), 0.475);
    }
}

// The look-up raises an exception here, where the plain test catalogue just finds no entry. The
// quote has to treat both alike.
class TThrowingTreatments : public TTestCatalogue {
public:
    std::optional<TGlassTreatmentEntry> FindGlassTreatment(const std::string&) const override {
        throw EkwException("no store");
    }
};

TEST_F(PanelQuote, AFailingTreatmentLookUpAddsAnUnpricedLine) {
    SetDesignServices({std::make_shared<TThrowingTreatments>(), Notifier});
    Shower->SetJobPrices(Prices);
    Panel->GlassTreatments() = {"Acid Etch"};
    // The pointer is declared outside because EXPECT_NO_THROW runs its statement in a block of its
    // own. The item it refers to outlives that statement, since the fixture keeps it in Line.
    const TQuoteItem* line = nullptr;
    EXPECT_NO_THROW(line = FirstOfType(Details(), QIT::qitSurfaceTreatment));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Description(), "");
    EXPECT_EQ(line->Data2Id(), -1);
}

// ---- labour per panel ----

class PanelLabour : public PanelQuote {
protected:
    void SetUp() override {
        // The base set-up comes first, because the charges are set through the quote defaults of
        // the Shower it prepares.
        PanelQuote::SetUp();
        ChargePerPanel();
    }
    // Labour per panel, added to the panels, at 50 for the first panel and 30 for the others.
    void ChargePerPanel() {
        Extras().SetAddChargePerPanel(true);
        Extras().SetAddPanelChargesToPanel(true);
        Extras().SetFirstPanelRate(Currency(50));
        Extras().SetExtraPanelsRate(Currency(30));
    }
    IExtraChargeSettings& Extras() { return *Defaults().GetExtraChargeSettings(); }

    // The labour line of each panel's details: its description, or "" for none.
    std::vector<std::string> LabourOf(const std::vector<TGlassPanel*>& APanels) {
        std::vector<std::string> texts;
        for (TGlassPanel* panel : APanels) {
            // Every panel gets a line of its own, so labour found here cannot come from another
            // panel. The text is copied out before the line is destroyed at the end of the round.
            TQuoteItem line(QIT::qitGlassPanel, false, true, false);
            panel->AddQuoteDetails(line, Defaults());
            const TQuoteItem* labour = FirstOfType(line, QIT::qitExtra);
            texts.push_back(labour != nullptr ? labour->Description() : "");
        }
        return texts;
    }
    // A new design of the steps, charging labour per panel.
    std::vector<TGlassPanel*> Row(const std::vector<TPanelStep>& ASteps) {
        Shower = NewShower();
        Shower->DisableNotifyUpdates();
        // The charges are reached through the Shower's quote defaults, so they are set again for
        // the new design.
        ChargePerPanel();
        return AddPanels(*Shower, ASteps);
    }
};

const std::string cFirst = "First Panel Labor Charge";
const std::string cExtra = "Extra Panels Labor Charge";

TEST_F(PanelLabour, TheFirstPanelOfTheRowGetsTheFirstPanelChargeAndTheOthersTheExtraCharge) {
    const std::vector<TGlassPanel*> row = Row({{cSide, cInline}, {cLeftDoor, cInline}, {cReturn, cSquare}});
    Defaults().GetLabourPriceMethod()->SetTaxable(true);
    // The charge depends on the panel's place in the row and not on its kind: the side panel comes
    // first, and the door gets the extra charge.
    EXPECT_EQ(LabourOf(row), (std::vector<std::string>{cFirst, cExtra, cExtra}));

    TQuoteItem first(QIT::qitGlassPanel, false, true, false);
    row[0]->AddQuoteDetails(first, Defaults());
    TQuoteItem second(QIT::qitGlassPanel, false, true, false);
    row[1]->AddQuoteDetails(second, Defaults());
    const TQuoteItem* firstLabour = FirstOfType(first, QIT::qitExtra);
    const TQuoteItem* secondLabour = FirstOfType(second, QIT::qitExtra);
    ASSERT_NE(firstLabour, nullptr);
    ASSERT_NE(secondLabour, nullptr);
    // Labour comes after all the other details of the panel.
    EXPECT_EQ(first.QuoteItems().Last(), firstLabour);
    EXPECT_EQ(firstLabour->SellPrice(), Currency(50));
    EXPECT_EQ(secondLabour->SellPrice(), Currency(30));
    // The rate goes into the sell price only, so labour adds nothing to the panel's cost.
    EXPECT_EQ(firstLabour->CostPrice(), Currency());
    EXPECT_DOUBLE_EQ(firstLabour->Quantity(), 1);
    EXPECT_EQ(firstLabour->Units(), TUnit::uomEach);
    EXPECT_TRUE(firstLabour->Taxable());
    EXPECT_FALSE(firstLabour->GroupPrice());
}

TEST_F(PanelLabour, ALeadingGapAndATransomPanelDoNotTakeTheFirstPanelCharge) {
    const std::vector<TGlassPanel*> gapFirst = Row({{cGap, cInline}, {cSide, cInline}, {cLeftDoor, cInline}});
    // The gap at index 0 is left out of the list. The side panel behind it is the first one of
    // glass and takes the first panel charge.
    EXPECT_EQ(LabourOf({gapFirst[1], gapFirst[2]}), (std::vector<std::string>{cFirst, cExtra}));

    const std::vector<TGlassPanel*> doorFirst = Row({{cLeftDoor, cInline}, {cSide, cInline}});
    TTransom* transom = AddTransom(*Shower, doorFirst[0], nullptr, TTransomPanelPlace::AfterTheLeftDoor);
    // IsFirst() is true for the transom panel as well as for its door, so that answer alone cannot
    // decide who gets the first panel charge. Otherwise it would be charged twice.
    ASSERT_TRUE(transom->Panel()->IsFirst()); // it answers through its door
    EXPECT_EQ(LabourOf({doorFirst[0], transom->Panel(), doorFirst[1]}),
              (std::vector<std::string>{cFirst, cExtra, cExtra}));
}

TEST_F(PanelLabour, LabourIsAddedOnlyWhenChargedPerPanelIntoThePanels) {
    struct TCase {
        bool PerPanel, ToPanel;
        bool Added;
    };
    // Both settings must be on. Either one alone leaves the panel's details without a labour line.
    for (const TCase& c :
         std::vector<TCase>{{true, true, true}, {true, false, false}, {false, true, false}}) {
        SCOPED_TRACE(c.PerPanel);
        SCOPED_TRACE(c.ToPanel);
        Extras().SetAddChargePerPanel(c.PerPanel);
        Extras().SetAddPanelChargesToPanel(c.ToPanel);
        EXPECT_EQ(FirstOfType(Details(), QIT::qitExtra) != nullptr, c.Added);
    }
}

// ---- the panel's line ----

TEST_F(PanelQuote, ThePanelLineIsPricedByItsDetails) {
    // 250 x 1900 mm, raised to a 300 mm wide block: 0.3 x 1.9 = 0.57 m2.
    Block().GetMinWidth().Assign(300 / 25.4, 300);
    SetAllFinishes(7);
    // The outage widens the panel from 250 to 270, still under the 300 minimum, so the block
    // remains 300 x 1900. It also brings in the single outage process priced below.
    SetOutage(Panel->LeftEdge()->Outage(), TOutageType::otVertLeft, 20);
    Catalogue->Treatments[4] = "Acid Etch";
    Panel->GlassTreatments() = {"Acid Etch"};
    Defaults().GetExtraChargeSettings()->SetAddChargePerPanel(true);
    Defaults().GetExtraChargeSettings()->SetAddPanelChargesToPanel(true);
    // The design has a single panel, which is the first, so the rate for extra panels is not
    // needed.
    Defaults().GetExtraChargeSettings()->SetFirstPanelRate(Currency(50));
    Defaults().GetGlassPriceMethod()->SetTaxable(true);
    // All four prices share glass 1 and differ in the second key: none for the glass itself, then
    // finish 7, process 1 and treatment 4.
    Prices->SetGlassPrices(1, -1, TDBTable::dttttNone, Currency(40), Currency(100));
    Prices->SetGlassPrices(1, 7, cFinish, Currency(5), Currency(12));
    Prices->SetGlassPrices(1, 1, cProcess, Currency(8), Currency(15));
    Prices->SetGlassPrices(1, 4, cTreatment, Currency(10), Currency(25));
    InstallPrices();

    TQuoteItem quote(QIT::qitShower, true, true, false);
    Panel->AddToQuote(quote, Defaults());

    ASSERT_EQ(quote.QuoteItems().Count(), 1);
    const TQuoteItem& line = *quote.QuoteItems()[0];
    EXPECT_EQ(line.ItemType(), QIT::qitGlassPanel);
    EXPECT_TRUE(line.Taxable());
    // With a group price the line takes its price from its children, which is why the sums below
    // are checked on the panel's own line.
    EXPECT_TRUE(line.GroupPrice());
    EXPECT_FALSE(line.GroupQuantity());
    // The glass was given the code "clear10"; the panel's line shows it in capitals.
    EXPECT_EQ(line.ItemCode(), "CLEAR10");
    EXPECT_EQ(line.Description(), Panel->AsString(true));
    EXPECT_EQ(line.Units(), TUnit::uomEach);
    EXPECT_DOUBLE_EQ(line.Quantity(), 1);
    ASSERT_EQ(Types(line), (std::vector<QIT>{QIT::qitBlockSize, QIT::qitItemGroup, QIT::qitProcess,
                                             QIT::qitSurfaceTreatment, QIT::qitExtra}));
    EXPECT_EQ(line.QuoteItems()[0]->Description(), "Glass Block Size (300 x 1900)");
    // The outage on the left edge does not change the real edges: 0.25 + 1.9 + 0.25 + 1.9.
    EXPECT_DOUBLE_EQ(line.QuoteItems()[1]->Quantity(), 4.3);

    // Cost: block 0.57 x 40 = 22.80, edges 4.3 x 5 = 21.50, single outage 8, treatment
    // 0.57 x 10 = 5.70, labour 0: 58.00.
    // Sell: block 0.57 x 100 = 57.00, edges 4.3 x 12 = 51.60, single outage 15, treatment
    // 0.57 x 25 = 14.25, labour 50: 187.85.
    EXPECT_EQ(line.CostPrice(), Currency(58));
    EXPECT_EQ(line.SellPrice(), Currency(187.85));
    // The quantity is 1, so the totals equal the unit prices.
    EXPECT_EQ(line.CostTotal(), Currency(58));
    EXPECT_EQ(line.SellTotal(), Currency(187.85));
}

TEST_F(PanelQuote, UpdateQuoteReplacesEveryChildByTheNewDetails) {
    TQuoteItem line(QIT::qitGlassPanel, false, true, false);
    // Seven old children are more than the three new ones. An update that only overwrote items in
    // place would leave four stale ones behind.
    for (int i = 0; i < 7; ++i) {
        line.QuoteItems()
            .Add(std::make_unique<TQuoteItem>(QIT::qitProcess, false, false, false))
            ->SetDescription("stale");
    }
    SetAllFinishes(7);
    SetOutage(Panel->LeftEdge()->Outage(), TOutageType::otVertLeft, 20);

    Panel->UpdateQuote(line, Defaults());

    EXPECT_EQ(Types(line), (std::vector<QIT>{QIT::qitBlockSize, QIT::qitItemGroup, QIT::qitProcess}));
    for (const auto& child : line.QuoteItems()) {
        EXPECT_NE(child->Description(), "stale");
    }
    EXPECT_EQ(line.QuoteItems()[2]->Description(), "Single Outage");
}

TEST_F(PanelQuote, WithoutAGlassCatalogueTheBlockIsThePanelAndNothingRaises) {
    // The look-ups are reset after the catalogues are cleared, so that nothing found earlier in
    // the session can stand in for the missing catalogue.
    FCache->Catalogues->clear();
    ResetSessionLookups();
    // The fixture still holds its catalogue object, so this call works, but the quote no longer
    // sees the setting. With the catalogue in place the same outage would give processes 1 and 7;
    // here only 1 is left.
    GlassPrices().SetAddSimpleCharge(true);
    SetOutage(Panel->LeftEdge()->Outage(), TOutageType::otVertLeft, 20);
    TQuoteItem quote(QIT::qitShower, true, true, false);
    // The ASSERT form ends the test on an exception, before the first child of a quote that may be
    // empty is read.
    ASSERT_NO_THROW(Panel->AddToQuote(quote, Defaults()));
    const TQuoteItem& line = *quote.QuoteItems()[0];
    // The outage on the left edge widens the panel to 270: 0.27 x 1.9.
    EXPECT_DOUBLE_EQ(line.QuoteItems()[0]->Quantity(), 0.513);
    EXPECT_EQ(ProcessNumbers(line), std::vector<int>{1});
}

} // namespace
} // namespace vardell
