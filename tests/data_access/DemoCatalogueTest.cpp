// The demo account's catalogue read the way the program reads it: the store opened on the demo
// account, and every part, finish, series, cutout and glass product built from its row.
#include "StorageFixture.h"

#include "business/CatalogueRows.h"
#include "business/CutoutShape.h"
#include "business/Glass.h"
#include "business/Part.h"
#include "business/PartFinish.h"
#include "business/PartMasterList.h"
#include "business/PartProperties.h"
#include "business/Series.h"

#include <gtest/gtest.h>

#include <set>

namespace vardell {
namespace {

class DemoCatalogueTest : public TStorageTest {
protected:
    // The program-wide part lists are pointed at this container, so it has to live until TearDown
    // has let go of it.
    TContainer Lists;

    void SetUp() override {
        TStorageTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the steps below would run on a fixture that was not set up.
        if (HasFatalFailure())
            return;
        RegisterPartMasterLists(Lists);
        Lists.Build();
        // The container is built before it is made the program-wide one, and both come before the
        // store is opened.
        ResetPartMasterLists(&Lists);
        // Given before Initialise, so the reload functions are in place when the account's
        // catalogue is opened.
        Store().SetCatalogueRebuilds(ReloadPartMaster, ReloadPartCatalogueFinishMaster);
        Store().Initialise(static_cast<int>(AccountId));
    }
    void TearDown() override {
        TStorageTest::TearDown();
        // The call without a container replaces the one given in SetUp, which is destroyed with
        // the fixture right after this.
        ResetPartMasterLists();
    }
};

TEST_F(DemoCatalogueTest, EveryPartReadsWithAndWithoutItsOverrideAndOffersFinishesOfItsCatalogue) {
    TDBPartMaster& parts = Store().Parts();
    // Holds the ids of the whole finish catalogue. A repeated id would be kept once, so the count
    // compared at the end is that of distinct ids.
    std::set<int> finishes;
    for (Store().PartCatalogueFinishes().First(); !Store().PartCatalogueFinishes().Eof();
         Store().PartCatalogueFinishes().Next())
        finishes.insert(Store().PartCatalogueFinishes().Current().GetIdValue());
    int active = 0;
    int overridden = 0;
    for (parts.First(); !parts.Eof(); parts.Next()) {
        const int id = parts.Current().GetIdValue();
        SCOPED_TRACE(parts.Current().GetItemCodeValue());
        // Without an id the part is built from the row the walk stands on; the next call asks for
        // the same part by id, with the account's own properties applied.
        const std::unique_ptr<TPart> own = GetPart(Store(), false);
        const std::unique_ptr<TPart> withOverride = GetPart(Store(), id, true);
        // Fatal, because the checks below go through both pointers.
        ASSERT_NE(own, nullptr);
        ASSERT_NE(withOverride, nullptr);
        EXPECT_EQ(own->Id(), id);
        EXPECT_EQ(own->ItemCode(), parts.Current().GetItemCodeValue());
        EXPECT_EQ(static_cast<int>(own->PartType()), parts.Current().GetPartTypeValue());
        EXPECT_NE(own->PartType(), TPartType::ptUndefined);
        EXPECT_NE(own->Properties(), nullptr);
        EXPECT_FALSE(own->Properties()->UserOverridden());
        // Only rows that carry account properties must show the override; for the others only the
        // plain reading is checked.
        if (!parts.Current().GetAccountPropertiesIsNull()) {
            ++overridden;
            EXPECT_TRUE(withOverride->Properties()->UserOverridden());
        }
        // Each finish a part offers must be an id gathered above, so a part cannot point outside
        // the catalogue.
        for (int i = 0; i < own->Finishes().Count(); ++i)
            EXPECT_TRUE(finishes.count(own->Finishes()[i]) == 1) << own->Finishes()[i];
        if (parts.Current().GetIsActiveValue())
            ++active;
    }
    // Keeps the test from passing on a catalogue where no part is active.
    EXPECT_GT(active, 0);
    // The demo data has exactly one overridden part; a second one there means changing this
    // number.
    EXPECT_EQ(overridden, 1);
    // The program-wide list holds the active parts, built at start.
    EXPECT_EQ(GetPartMasterList()->Count(), active);
    EXPECT_EQ(GetPartCatalogueFinishMasterList()->Count(), static_cast<int>(finishes.size()));
}

TEST_F(DemoCatalogueTest, EverySeriesReadsWithItsRowsIdAndNamesPartsOfTheCatalogue) {
    // Gathered before the series are walked, so each position can be checked by a simple look-up.
    std::set<int> partIds;
    for (Store().Parts().First(); !Store().Parts().Eof(); Store().Parts().Next())
        partIds.insert(Store().Parts().Current().GetIdValue());
    TDBPartSeries& series = Store().PartSeries();
    // Fatal, since a walk over no rows would check nothing and pass.
    ASSERT_GE(series.RecordCount(), 2);
    for (series.First(); !series.Eof(); series.Next()) {
        SCOPED_TRACE(series.Current().GetDescriptionValue());
        const std::unique_ptr<TPartSeries> read = GetSeries(Store());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Id(), series.Current().GetIdValue());
        int named = 0;
        // A sample of eight positions. An id of 0 or less counts as no part named and is skipped,
        // as a series need not fill each position.
        for (TSeriesPart* position : {&read->HingeWall(), &read->HingeGlass90(), &read->PivotTop(),
                                      &read->ClampWall(), &read->ChannelFloor(), &read->DoorHandle(),
                                      &read->WaterBar(), &read->DoorSweep()}) {
            if (position->Id() <= 0)
                continue;
            ++named;
            EXPECT_EQ(partIds.count(position->Id()), 1u) << position->Id();
        }
        // The slider kit and the head support count as naming something but are not looked up
        // among the parts. A series with only a head support gives 0 + 0 + 1 and passes.
        EXPECT_GT(named + (read->SliderKitId() ? 1 : 0) + (read->HeadSupport().Id() > 0 ? 1 : 0), 0);
    }
}

TEST_F(DemoCatalogueTest, EveryCutoutAndGlassProductReadsFromItsRow) {
    TDBPartCatalogueCutout& cutouts = Store().PartCatalogueCutouts();
    ASSERT_GT(cutouts.RecordCount(), 0);
    for (cutouts.First(); !cutouts.Eof(); cutouts.Next()) {
        // Takes no id: the cutout is built from the current row, which the checks below compare it
        // with.
        const std::unique_ptr<TCutoutBase> cutout = GetCutout(Store());
        ASSERT_NE(cutout, nullptr);
        EXPECT_EQ(static_cast<int>(cutout->CutoutType()), cutouts.Current().GetCutoutTypeValue());
        EXPECT_EQ(cutout->CatalogueId(), cutouts.Current().GetPartCatalogueIdValue());
    }
    TDBGlassProduct& products = Store().GlassCatalogues().Catalogue().Products();
    ASSERT_GT(products.RecordCount(), 0);
    for (products.First(); !products.Eof(); products.Next()) {
        // The three ids are copied before the product is looked up, so the comparisons do not
        // depend on where the look-up leaves the cursor.
        const int typeId = products.Current().GetGlassTypeIdValue();
        const int thicknessId = products.Current().GetGlassThicknessIdValue();
        const int id = products.Current().GetIdValue();
        const std::unique_ptr<TGlassProduct> product = GetGlassProduct(Store(), thicknessId, typeId);
        ASSERT_NE(product, nullptr);
        // The product is found by thickness and type alone, so this also shows that no two rows
        // share the same pair.
        EXPECT_EQ(product->Id(), id);
        EXPECT_EQ(product->GlassType().Id(), typeId);
        EXPECT_EQ(product->Thickness().Id(), thicknessId);
        EXPECT_FALSE(product->GlassType().Description().empty());
        // Puts the cursor back on this pass's row, so that Next goes on from there; from another
        // row the walk could skip products or repeat them.
        products.Locate(id);
    }
}

} // namespace
} // namespace vardell
