/*
 * Tests how the edges of a glass panel become quote lines. Quoting an edge looks among the parent
 * item's direct children for a group of the same glass and finish, makes a priced one if there is
 * none, and adds a line for the edge to it. The tests give edges a finish and a length, quote them
 * into a parent and read back the group and its lines. Within a test the parent keeps what was
 * added, so the result depends on the order of the calls. Prices must be installed before quoting,
 * because they are asked for when the group is made.
 */
#include "business/Edge.h"

#include "business/DesignFixture.h"
#include "business/DesignServices.h"
#include "business/Glass.h"
#include "business/GlassPanel.h"
#include "business/Quote.h"
#include "business/Shower.h"
#include "support/PanelSetUp.h"

#include <gtest/gtest.h>

#include <compare>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace vardell;

namespace {

using E = TEdgeType;

// A group is recognised by two pairs: the glass product's Id with this table, and the finish's Id
// with the next one. The same pairs form part of the key for prices.
constexpr TDBTable cProduct = TDBTable::dtGlassProduct;
constexpr TDBTable cFinish = TDBTable::dtGlassEdgeFinishType;

// gtest builds a new fixture object for each test, so Parent and Prices start out empty. SetUp
// provides one side panel of 10 mm glass with Id 1.
class EdgeQuote : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        Panel = Shower->AddPanel(TPanelType::SidePanel, TShowerConfiguration::scInline);
        ASSERT_NE(Panel, nullptr);
        Panel->SetGlass(Glass(1, 10));
    }

    // A glass product of that Id and thickness (millimetres).
    static std::unique_ptr<TGlassProduct> Glass(int AId, double AThicknessMetric) {
        auto glass = std::make_unique<TGlassProduct>();
        glass->SetId(AId);
        glass->Thickness().Assign(AThicknessMetric / 25.4, AThicknessMetric);
        return glass;
    }

    TEdge* Edge(TEdgeType AType) const { return Panel->Edges().ItemByType(AType); }

    static void SetLength(TEdge* AEdge, double AMetric, double AImperial) {
        // The arguments change places: this helper takes the metric value first, Assign the
        // imperial one.
        AEdge->Length().Assign(AImperial, AMetric);
    }

    void Quote(TEdge* AEdge) { AEdge->AddToQuote(Parent, *Shower->QuoteDefaults()); }
    // Kept as a separate step so that a test can also run with no prices installed.
    void InstallPrices() { Shower->SetJobPrices(Prices); }

    // The parent keeps ownership of the item. The tests assert the number of groups before they
    // use an index.
    TQuoteItem* Group(int APosition) const { return Parent.QuoteItems()[APosition]; }

    TGlassPanel* Panel = nullptr;
    TQuoteItem Parent{TQuoteItemType::qitGlassPanel, false, false, false};
    // Shared with the shower, so a test can still read what was asked after InstallPrices.
    std::shared_ptr<TTestPrices> Prices = std::make_shared<TTestPrices>();
};

TEST_F(EdgeQuote, EdgesOfOneGlassAndFinishShareAGroupThatCountsTheirMetres) {
    TEdge* left = Edge(E::etLeft);
    TEdge* right = Edge(E::etRight);
    SetEdgeFinish(left, 7);
    SetEdgeFinish(right, 7);
    SetLength(left, 1000, 39.375);
    SetLength(right, 850, 33.5);

    Quote(left);
    Quote(right);

    ASSERT_EQ(Parent.QuoteItems().Count(), 1);
    const TQuoteItem* group = Group(0);
    EXPECT_EQ(group->ItemType(), TQuoteItemType::qitItemGroup);
    EXPECT_TRUE(group->GroupQuantity());
    EXPECT_FALSE(group->GroupPrice());
    EXPECT_EQ(group->DataId(), 1);
    EXPECT_EQ(group->MyDataType(), cProduct);
    EXPECT_EQ(group->Data2Id(), 7);
    EXPECT_EQ(group->MyData2Type(), cFinish);
    // The group and its lines all carry the finish's Id as their own, so Id cannot tell two lines
    // apart.
    EXPECT_EQ(group->Id(), 7);
    EXPECT_EQ(group->Description(), "Polished Edges(10mm Glass)");
    EXPECT_EQ(group->ItemCode(), "FP");
    EXPECT_EQ(group->Units(), TUnit::uomMetres);
    // The group's quantity is the sum of its lines: 1000 mm and 850 mm become 1.0 and 0.85 metres,
    // together 1.85.
    EXPECT_DOUBLE_EQ(group->Quantity(), 1.85);

    ASSERT_EQ(group->QuoteItems().Count(), 2);
    const std::vector<std::pair<std::string, double>> expected = {{"Left Edge", 1.0}, {"Right Edge", 0.85}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TQuoteItem* line = group->QuoteItems()[i];
        EXPECT_EQ(line->ItemType(), TQuoteItemType::qitEdgeProcessing);
        EXPECT_FALSE(line->GroupQuantity());
        EXPECT_FALSE(line->GroupPrice());
        EXPECT_EQ(line->Description(), expected[static_cast<size_t>(i)].first);
        EXPECT_DOUBLE_EQ(line->Quantity(), expected[static_cast<size_t>(i)].second);
        EXPECT_EQ(line->Units(), TUnit::uomMetres);
        EXPECT_EQ(line->DataId(), 1);
        EXPECT_EQ(line->MyDataType(), cProduct);
        EXPECT_EQ(line->Data2Id(), 7);
        EXPECT_EQ(line->MyData2Type(), cFinish);
        EXPECT_EQ(line->Id(), 7);
        EXPECT_EQ(line->QuoteItems().Count(), 0);
    }
}

TEST_F(EdgeQuote, AnotherFinishOrAnotherGlassMakesAnotherGroup) {
    SetEdgeFinish(Edge(E::etLeft), 7);
    SetEdgeFinish(Edge(E::etRight), 8, "Mitred", "M");
    SetEdgeFinish(Edge(E::etTop), 7);
    TGlassPanel* second = Shower->AddPanel(TPanelType::SidePanel, TShowerConfiguration::scInline);
    ASSERT_NE(second, nullptr);
    second->SetGlass(Glass(2, 12));
    TEdge* otherGlass = second->Edges().ItemByType(E::etLeft);
    SetEdgeFinish(otherGlass, 7);

    Quote(Edge(E::etLeft));
    Quote(Edge(E::etRight));
    Quote(Edge(E::etTop));
    otherGlass->AddToQuote(Parent, *Shower->QuoteDefaults());

    // The edges were quoted as glass 1 finish 7, glass 1 finish 8, glass 1 finish 7 and glass 2
    // finish 7. The third goes back to the first group although another was made in between, and
    // the fourth needs a new one because its glass differs. Groups stand in the order in which
    // they were first needed.
    ASSERT_EQ(Parent.QuoteItems().Count(), 3);
    EXPECT_EQ(Group(0)->Data2Id(), 7);
    EXPECT_EQ(Group(0)->QuoteItems().Count(), 2);
    EXPECT_EQ(Group(1)->Data2Id(), 8);
    EXPECT_EQ(Group(1)->ItemCode(), "M");
    EXPECT_EQ(Group(1)->QuoteItems().Count(), 1);
    EXPECT_EQ(Group(2)->DataId(), 2);
    EXPECT_EQ(Group(2)->Data2Id(), 7);
    EXPECT_EQ(Group(2)->QuoteItems().Count(), 1);
}

TEST_F(EdgeQuote, ImperialLengthsRoundUpToAnEvenInch) {
    UseImperial();
    struct TCase {
        double Inches;
        double Quantity;
    };
    // An even whole length stays as it is, like 36. Others go up to the next even inch: 36.125 and
    // the odd 37 both give 38, and 0.0625 gives 2.
    const std::vector<TCase> cases = {{35.0625, 36}, {36, 36}, {36.125, 38}, {37, 38}, {0.0625, 2}};
    TEdge* left = Edge(E::etLeft);
    SetEdgeFinish(left, 7);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Inches);
        // A new parent for each length; in a shared one the lines would gather in a single group
        // and its quantity would be a running sum.
        TQuoteItem parent(TQuoteItemType::qitGlassPanel, false, false, false);
        // The metric 1 has no part in the expected quantity, which follows the inches alone.
        SetLength(left, 1, c.Inches);
        left->AddToQuote(parent, *Shower->QuoteDefaults());
        ASSERT_EQ(parent.QuoteItems().Count(), 1);
        const TQuoteItem* group = parent.QuoteItems()[0];
        EXPECT_EQ(group->Units(), TUnit::uomInches);
        ASSERT_EQ(group->QuoteItems().Count(), 1);
        EXPECT_EQ(group->QuoteItems()[0]->Units(), TUnit::uomInches);
        EXPECT_DOUBLE_EQ(group->QuoteItems()[0]->Quantity(), c.Quantity);
        EXPECT_DOUBLE_EQ(group->Quantity(), c.Quantity);
    }
}

TEST_F(EdgeQuote, PricesComeFromTheJobsGlassTablesByGlassAndFinish) {
    Prices->GlassContact = 42;
    // The key is the price table, glass Id and its table, finish Id and its table, then a contact.
    // The cost is filed without a contact, the sell price under 42, the same value as
    // GlassContact.
    Prices->Prices[{TJobPriceTable::jptGlassCost, 1, cProduct, 7, cFinish, std::nullopt}] = Currency(12.5);
    Prices->Prices[{TJobPriceTable::jptGlassSell, 1, cProduct, 7, cFinish, 42}] = Currency(20);
    InstallPrices();
    TEdge* left = Edge(E::etLeft);
    TEdge* right = Edge(E::etRight);
    SetEdgeFinish(left, 7);
    SetEdgeFinish(right, 7);
    SetLength(left, 1000, 39.375);
    SetLength(right, 850, 33.5);

    Quote(left);
    Quote(right);

    // Asked once, when the group is made.
    EXPECT_EQ(Prices->Asked.size(), 2U);
    ASSERT_EQ(Parent.QuoteItems().Count(), 1);
    const TQuoteItem* group = Group(0);
    EXPECT_EQ(group->CostPrice(), Currency(12.5));
    EXPECT_EQ(group->SellPrice(), Currency(20));
    // Both lines take their prices from the group. The two questions counted above are one for
    // cost and one for sell, so the second edge asked nothing.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(group->QuoteItems()[i]->CostPrice(), Currency(12.5));
        EXPECT_EQ(group->QuoteItems()[i]->SellPrice(), Currency(20));
    }
    // 0.85 x 12.5 = 10.625 and 0.85 x 20 = 17. The cost total is expected with its third decimal,
    // not rounded to two.
    EXPECT_EQ(group->QuoteItems()[1]->CostTotal(), Currency(10.625));
    EXPECT_EQ(group->QuoteItems()[1]->SellTotal(), Currency(17));
}

TEST_F(EdgeQuote, WithoutInstalledPricesEveryPriceIsZero) {
    TEdge* left = Edge(E::etLeft);
    SetEdgeFinish(left, 7);
    Quote(left);
    ASSERT_EQ(Parent.QuoteItems().Count(), 1);
    // Currency() is zero. Missing prices do not keep the edge out of the quote; the group and its
    // line are still made.
    EXPECT_EQ(Group(0)->CostPrice(), Currency());
    EXPECT_EQ(Group(0)->SellPrice(), Currency());
    EXPECT_EQ(Group(0)->QuoteItems()[0]->SellPrice(), Currency());
}

TEST_F(EdgeQuote, GroupAndLinesAreTaxedAsTheGlassPriceMethodSays) {
    TEdge* left = Edge(E::etLeft);
    SetEdgeFinish(left, 7);
    for (const bool taxable : {true, false}) {
        SCOPED_TRACE(taxable);
        Shower->QuoteDefaults()->GetGlassPriceMethod()->SetTaxable(taxable);
        // A fresh parent makes each pass create its group under the setting just changed. In a
        // shared one the group of the first pass would be found and reused.
        TQuoteItem parent(TQuoteItemType::qitGlassPanel, false, false, false);
        left->AddToQuote(parent, *Shower->QuoteDefaults());
        ASSERT_EQ(parent.QuoteItems().Count(), 1);
        EXPECT_EQ(parent.QuoteItems()[0]->Taxable(), taxable);
        EXPECT_EQ(parent.QuoteItems()[0]->QuoteItems()[0]->Taxable(), taxable);
    }
}

TEST_F(EdgeQuote, TheItemCodeFallsBackToTheFinishDescription) {
    TEdge* left = Edge(E::etLeft);
    SetEdgeFinish(left, 7, "Flat Polish", "");
    Quote(left);
    ASSERT_EQ(Parent.QuoteItems().Count(), 1);
    EXPECT_EQ(Group(0)->ItemCode(), "Flat Polish");
}

TEST_F(EdgeQuote, AnEdgeWithoutFinishQuotesUnderFinishIdMinusOne) {
    // The price is filed under finish Id -1, so edges without a finish can still be priced by
    // their glass.
    Prices->Prices[{TJobPriceTable::jptGlassCost, 1, cProduct, -1, cFinish, std::nullopt}] = Currency(3);
    InstallPrices();
    TEdge* left = Edge(E::etLeft);
    TEdge* bottom = Edge(E::etBottom);
    left->SetFinishType(nullptr);
    bottom->SetFinishType(nullptr);

    Quote(left);
    Quote(bottom);

    // Two edges without a finish count as having the same one and share a group.
    ASSERT_EQ(Parent.QuoteItems().Count(), 1);
    const TQuoteItem* group = Group(0);
    EXPECT_EQ(group->Data2Id(), -1);
    EXPECT_EQ(group->Id(), -1);
    EXPECT_EQ(group->CostPrice(), Currency(3));
    EXPECT_EQ(group->ItemCode(), "");
    ASSERT_EQ(group->QuoteItems().Count(), 2);
    EXPECT_EQ(group->QuoteItems()[0]->Id(), -1);
    EXPECT_EQ(group->QuoteItems()[1]->Description(), "Bottom Edge");
}

TEST_F(EdgeQuote, AnExistingGroupAmongTheDirectChildrenIsReused) {
    // This group is given the four fields used for matching but no Id or description, so finding
    // it cannot depend on those. Add takes ownership and returns a pointer that the checks below
    // use.
    TQuoteItem* existing = Parent.QuoteItems().Add(
        std::make_unique<TQuoteItem>(TQuoteItemType::qitItemGroup, false, false, true));
    existing->SetDataId(1);
    existing->SetMyDataType(cProduct);
    existing->SetData2Id(7);
    existing->SetMyData2Type(cFinish);
    existing->SetCostPrice(Currency(5));
    TEdge* left = Edge(E::etLeft);
    SetEdgeFinish(left, 7);

    Quote(left);

    ASSERT_EQ(Parent.QuoteItems().Count(), 1);
    ASSERT_EQ(existing->QuoteItems().Count(), 1);
    // The line takes the 5 set by hand above. No prices are installed, so a newly made group would
    // have given zero.
    EXPECT_EQ(existing->QuoteItems()[0]->CostPrice(), Currency(5));
}

TEST_F(EdgeQuote, TheEdgeListQuotesEveryEdgeInListOrder) {
    const std::pair<E, double> lengths[] = {
        {E::etLeft, 100}, {E::etBottom, 200}, {E::etRight, 300}, {E::etTop, 400}};
    for (const auto& [type, metric] : lengths) {
        SetEdgeFinish(Edge(type), 7);
        SetLength(Edge(type), metric, metric / 25);
    }
    // Makes sure that the four edges prepared above are the whole list, so no other edge can add a
    // line.
    ASSERT_EQ(Panel->Edges().Count(), 4);

    Panel->Edges().AddToQuote(Parent, *Shower->QuoteDefaults());

    ASSERT_EQ(Parent.QuoteItems().Count(), 1);
    const TQuoteItemList& lines = Group(0)->QuoteItems();
    // Lengths in metres, so 100 mm is 0.1, and the four add up to the group's 1.0. The edges share
    // glass and finish, so one group shows the order of the whole list.
    const std::vector<std::pair<std::string, double>> expected = {
        {"Left Edge", 0.1}, {"Bottom Edge", 0.2}, {"Right Edge", 0.3}, {"Top Edge", 0.4}};
    ASSERT_EQ(lines.Count(), 4);
    for (int i = 0; i < lines.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i]->Description(), expected[static_cast<size_t>(i)].first);
        EXPECT_DOUBLE_EQ(lines[i]->Quantity(), expected[static_cast<size_t>(i)].second);
    }
    EXPECT_DOUBLE_EQ(Group(0)->Quantity(), 1.0);
}

TEST_F(EdgeQuote, AnEdgeWithoutAPanelAddsNothing) {
    // With a null panel the edge has no glass to take an Id or a price from. Quoting it must leave
    // the parent without even an empty group.
    TEdge bare(nullptr, E::etLeft);
    bare.AddToQuote(Parent, *Shower->QuoteDefaults());
    EXPECT_EQ(Parent.QuoteItems().Count(), 0);
}

} // namespace
