// Designs placed and priced from the back end's demo account the way the program does it: the
// store opened on the demo account, the design's catalogue and default surcharges read through
// it, its hardware placed from a demo series and its quote priced from its own job's prices.
#include "StorageFixture.h"

#include "business/AutoHardware.h"
#include "business/CatalogueRows.h"
#include "business/DesignServices.h"
#include "business/Edge.h"
#include "business/GlassPanel.h"
#include "business/Part.h"
#include "business/PartFinish.h"
#include "business/PartMasterList.h"
#include "business/Quote.h"
#include "business/Series.h"
#include "business/Shower.h"
#include "business/StorageCatalogue.h"
#include "business/StoragePrices.h"
#include "business/StorageSurcharges.h"
#include "core/Container.h"
#include "core/UnitConversions.h"
#include "models/QuoteDefaults.h"
#include "models/ShowerDefaults.h"

#include "business/DesignFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vardell {
namespace {

class DemoDesignTest : public TStorageTest {
protected:
    TContainer Lists;
    TContainer Models;
    TDefaultMeasuringSystem SavedSystem;
    std::shared_ptr<TRecordingNotifier> Notifier = std::make_shared<TRecordingNotifier>();
    int64_t PartCatalogue = 0;
    int64_t Chrome = 0;
    int64_t TradeParts = 0;
    int64_t TradeGlass = 0;
    int64_t Harbour = 0;   // on the trade lists
    int64_t Northside = 0; // its own prices against the trade lists

    void SetUp() override {
        SavedSystem.Assign(&DefaultMeasuringSystem());
        DefaultMeasuringSystem().SetMetric(true);
        TStorageTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterPartMasterLists(Lists);
        Lists.Build();
        ResetPartMasterLists(&Lists);
        RegisterQuoteDefaults(Models);
        Models.Build();
        Store().SetCatalogueRebuilds(ReloadPartMaster, ReloadPartCatalogueFinishMaster);
        Store().Initialise(static_cast<int>(AccountId));
        SetDesignServices({std::make_shared<TStorageDesignCatalogue>(Store()), Notifier,
                           std::make_shared<TStorageDesignSurcharges>(Store())});

        PartCatalogue =
            Db().QueryInt("SELECT \"Id\" FROM \"PartCatalogue\" WHERE \"AccountId\" = " + Account());
        Chrome = Db().QueryInt("SELECT \"Id\" FROM \"PartCatalogueFinish\" WHERE \"FinishCode\" = 'CP'");
        TradeParts = Db().QueryInt("SELECT \"Id\" FROM \"PriceList\" WHERE \"ListName\" = 'Trade hardware'");
        TradeGlass = Db().QueryInt("SELECT \"Id\" FROM \"PriceList\" WHERE \"ListName\" = 'Trade glass'");
        Harbour = Customer("Harbour Bathrooms Ltd");
        Northside = Customer("Northside Builders");
    }

    void TearDown() override {
        SetDesignServices({});
        TStorageTest::TearDown();
        ResetPartMasterLists();
        DefaultMeasuringSystem().Assign(&SavedSystem);
    }

    std::string Account() const { return std::to_string(AccountId); }

    int64_t Customer(const std::string& AName) {
        return Db().QueryInt("SELECT \"Id\" FROM \"Customer\" WHERE \"Name\" = '" + AName + "'");
    }

    // The demo's hinged series with its chrome hardware on a door hung on the left wall beside
    // a fixed panel against the right wall, 2000 high and 900 wide each, in clear 10 mm glass,
    // placed and recalculated.
    std::unique_ptr<TShower> NewDesign() {
        auto defaults = std::make_shared<TShowerDefaults>();
        defaults->GetGlass()->SetProductId(static_cast<int>(
            Db().QueryInt("SELECT \"Id\" FROM \"GlassProduct\" WHERE \"ItemCode\" = 'CL10'")));
        defaults->GetGlass()->SetDefaultEdgeFinishId(static_cast<int>(Db().QueryInt(
            "SELECT \"Id\" FROM \"GlassEdgeFinishType\" WHERE \"Description\" = 'Flat polished'")));
        defaults->GetHardware()->GetHingeSetDown1()->GetValue().Assign(200 / 25.4, 200);
        auto shower = std::make_unique<TShower>(defaults, Models.Resolve<IQuoteDefaults>());
        // A new design starts from the defaults.
        shower->ClearDesign();
        const int series = static_cast<int>(Db().QueryInt(
            "SELECT \"Id\" FROM \"PartSeries\" WHERE \"Description\" = 'Hinged door with support bar'"));
        shower->SetPartSeries(DesignCatalogue()->GetSeries(series, shower.get()));
        shower->SetPartCatalogueFinish(static_cast<int>(Chrome), static_cast<int>(PartCatalogue));
        AddPanels(*shower, {{cLeftDoor, cInline}, {cSide, cInline}});
        EnterLevelMeasures(*shower, 2000, 900);
        shower->AutoHardwareEngine().ApplySeries(*shower);
        Recalculate(*shower);
        return shower;
    }

    static void Recalculate(TShower& AShower) { TShowerUpdate update(&AShower); }

    // The sell price, in cents, that the back end holds for the line's item (and finish) for
    // the customer: its own price row when it has one, else the trade list's row; 0 when the
    // customer has neither.
    int64_t StoredSellCents(const TQuoteItem& ALine, int64_t ACustomer) {
        const bool glass = ALine.MyDataType() == TDBTable::dtGlassProduct;
        const std::string finish = ALine.Data2Id() == -1 ? "\"Data2ID\" IS NULL"
                                                         : "\"Data2ID\" = " + std::to_string(ALine.Data2Id());
        const std::string contact = ACustomer == Northside
                                        ? "\"ContactId\" = " + std::to_string(ACustomer)
                                        : "\"ContactId\" IS NULL AND \"PriceListTypeId\" = 3";
        return Db().QueryInt(
            "SELECT COALESCE((SELECT CAST(ROUND(\"PriceValue\" * 100) AS INTEGER) FROM \"PriceListPrice\" "
            "WHERE \"AccountId\" = " +
            Account() + " AND \"PriceListId\" = " + std::to_string(glass ? TradeGlass : TradeParts) +
            " AND \"DataID\" = " + std::to_string(ALine.DataId()) +
            " AND \"DataTypeId\" = " + std::to_string(static_cast<int>(ALine.MyDataType())) + " AND " +
            finish + " AND " + contact + " ORDER BY \"Id\" LIMIT 1), 0)");
    }

    // The glass block and part lines below AItem: each priced from one price row of its item.
    static void PricedLines(const TQuoteItem& AItem, std::vector<const TQuoteItem*>& ALines) {
        for (const auto& child : AItem.QuoteItems()) {
            if (child->ItemType() == TQuoteItemType::qitBlockSize ||
                child->ItemType() == TQuoteItemType::qitPart)
                ALines.push_back(child.get());
            PricedLines(*child, ALines);
        }
    }

    static int64_t Cents(Currency AValue) { return AValue.Raw() / 100; }
};

TEST_F(DemoDesignTest, ADemoSeriesPlacesItsHardwareInTheDesignsFinishAndEveryLineIsPriced) {
    const std::unique_ptr<TShower> shower = NewDesign();
    shower->SetJobPrices(std::make_shared<TStoragePrices>(Store().PrepareJobQuotingForPrices([this] {
        TTestJob job;
        job.CustomerId = static_cast<int>(Harbour);
        return job;
    }())));
    Recalculate(*shower);

    TGlassPanel* door = shower->ExtremeLeftPanel();
    ASSERT_NE(door, nullptr);
    int hinges = 0;
    for (const auto& part : shower->Parts()) {
        SCOPED_TRACE(part->ItemCode());
        EXPECT_TRUE(part->AutoAdded());
        if (part->PartType() == TPartType::ptWallHinge) {
            ++hinges;
            EXPECT_EQ(part->Edge(), door->LeftEdge());
            EXPECT_EQ(part->ItemCode(), "WH-90");
            EXPECT_EQ(part->PartFinish().Id(), Chrome);
        }
    }
    EXPECT_EQ(hinges, 2);
    // Both hinges ask for their clearance at the door's hinge edge.
    int hingeClearances = 0;
    for (const auto& clearance : door->LeftEdge()->TightGap().Clearances())
        if (clearance->PartClearance() != nullptr &&
            clearance->PartClearance()->Part()->PartType() == TPartType::ptWallHinge)
            ++hingeClearances;
    EXPECT_EQ(hingeClearances, 2);

    std::vector<const TQuoteItem*> lines;
    PricedLines(shower->Quote(), lines);
    bool hingeLine = false;
    for (const TQuoteItem* line : lines) {
        SCOPED_TRACE(line->Description());
        EXPECT_EQ(Cents(line->SellPrice()), StoredSellCents(*line, Harbour));
        hingeLine = hingeLine || line->ItemCode() == "WH-90CP";
    }
    EXPECT_TRUE(hingeLine);
    EXPECT_GT(shower->Price().SellPriceOriginal(), Currency());
    EXPECT_EQ(shower->Price().SellPriceOriginal(), shower->Quote().SellTotal());

    // Recalculating again places the same parts on the same edges, and the account's default
    // surcharge is charged once however often the quote is made.
    const auto placed = [&shower] {
        std::vector<std::pair<std::string, const TEdge*>> parts;
        for (const auto& part : shower->Parts())
            parts.emplace_back(part->ItemCode(), part->Edge());
        return parts;
    };
    const auto before = placed();
    EXPECT_GE(before.size(), 8u);
    Recalculate(*shower);
    EXPECT_EQ(placed(), before);
    int surcharges = 0;
    for (const auto& item : shower->Quote().QuoteItems().GetItemByItemCode("EXTRAS")->QuoteItems())
        surcharges += item->Description() == "Installation surcharge" ? 1 : 0;
    EXPECT_EQ(surcharges, 1);
}

TEST_F(DemoDesignTest, DesignsOfTwoCustomersJobsEachKeepTheirCustomersPricesWhenRecalculated) {
    const std::unique_ptr<TShower> trade = NewDesign();
    const std::unique_ptr<TShower> builder = NewDesign();
    const std::unique_ptr<TShower> unprepared = NewDesign();
    for (auto [shower, customer] : {std::pair{trade.get(), Harbour}, std::pair{builder.get(), Northside}}) {
        TTestJob job;
        job.CustomerId = static_cast<int>(customer);
        shower->SetJobPrices(std::make_shared<TStoragePrices>(Store().PrepareJobQuotingForPrices(job)));
    }
    // Prepared one after the other, and recalculated after both were prepared.
    for (TShower* shower : {trade.get(), builder.get(), unprepared.get()})
        Recalculate(*shower);

    std::vector<const TQuoteItem*> tradeLines;
    std::vector<const TQuoteItem*> builderLines;
    std::vector<const TQuoteItem*> unpreparedLines;
    PricedLines(trade->Quote(), tradeLines);
    PricedLines(builder->Quote(), builderLines);
    PricedLines(unprepared->Quote(), unpreparedLines);
    ASSERT_FALSE(tradeLines.empty());
    ASSERT_EQ(tradeLines.size(), builderLines.size());
    ASSERT_EQ(tradeLines.size(), unpreparedLines.size());
    int differ = 0;
    for (size_t i = 0; i < tradeLines.size(); ++i) {
        SCOPED_TRACE(tradeLines[i]->Description());
        ASSERT_EQ(tradeLines[i]->DataId(), builderLines[i]->DataId());
        EXPECT_EQ(Cents(tradeLines[i]->SellPrice()), StoredSellCents(*tradeLines[i], Harbour));
        EXPECT_EQ(Cents(builderLines[i]->SellPrice()), StoredSellCents(*builderLines[i], Northside));
        EXPECT_EQ(tradeLines[i]->CostPrice(), builderLines[i]->CostPrice());
        EXPECT_EQ(unpreparedLines[i]->SellPrice(), Currency());
        EXPECT_EQ(unpreparedLines[i]->CostPrice(), Currency());
        differ += tradeLines[i]->SellPrice() != builderLines[i]->SellPrice() ? 1 : 0;
    }
    // The demo builder's own chrome prices are below the trade list's.
    EXPECT_GT(differ, 0);
    EXPECT_NE(trade->Price().SellPriceOriginal(), builder->Price().SellPriceOriginal());
}

} // namespace
} // namespace vardell
