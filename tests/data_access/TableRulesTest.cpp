// The business rules of the store's tables against the local back end with the demo account:
// defaults of new rows, calculated fields, fixed parameters and details on opening, the
// protection of standard and default catalogue items, the checks before a post or delete and
// their collected messages, and the side effects of posting (part overrides, series, e-mail
// addresses, image stamps). Each test makes the rows it works on itself.

#include "StorageFixture.h"

#include "server/ServerTables.h"

#include "core/DateTime.h"
#include "core/Errors.h"
#include "core/Exceptions.h"
#include "core/SystemUtils.h"
#include "models/ShowerDefaults.h"

#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vardell {
namespace {

// Each message ends in a carriage return, so the text expected when several checks fail is the
// plain sum of the messages in check order, such as M1 + M2.
const std::string M1 = "You cannot delete a standard database item.\r";
const std::string M2 =
    "You cannot delete an item set as a default in settings. You must select a different default first.\r";
const std::string M3 = "You cannot set this item to inactive as it is set as a default in settings. You must "
                       "select a different default first.\r";
const std::string M4 = "You must enter the Description.\r";
const std::string M5 = "You must enter an Item Code\r";
// One message covers both weights of a product, so it appears once even when the imperial and the
// metric value are both wrong.
const std::string cWeight = "You must enter a greater than zero weight value.\r";
const std::string cPartType = "You must select a Part Type\r";
const std::string cAssignedTwice =
    "This Customer has already been assigned to a Price List.\r\rYou can not have "
    "a Customer assigned to more than one Price List.\r";

using TValues = std::vector<std::pair<const char*, TDAValue>>;

// Writes the values in the given order into the current row. The caller has to have called Append
// or Edit before, and posts or cancels afterwards.
void SetFields(TDATable& ATable, const TValues& AValues) {
    for (const auto& [name, value] : AValues)
        ATable.SetFieldByName(name, value);
}

// Uses EXPECT rather than ASSERT, so one run reports each field that differs, with its name.
void ExpectFields(const TDATable& ATable, const TValues& AValues) {
    for (const auto& [name, value] : AValues)
        EXPECT_EQ(ATable.FieldByName(name), value) << name;
}

// The messages of the validation error AAction raises, without the error's head; "" when it
// raises none.
std::string ValidationMessages(const std::function<void()>& AAction) {
    // The head is checked and cut off here, so the cases can list the bare messages.
    const std::string head = "Validation Error:\r\r";
    try {
        AAction();
    } catch (const EkwValidationException& e) {
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a test for a prefix.
        EXPECT_EQ(e.Message().rfind(head, 0), 0u) << e.Message();
        return e.Message().substr(head.size());
    }
    // Other exception types are not caught above; they leave this function and fail the test
    // instead of passing for "no message".
    return "";
}

// Fixture with an opened store whose shower defaults the test holds as well. The rules read those
// defaults through the store, so changing them in a test changes what the next check of a delete
// or post sees.
class TTableRulesTest : public TStorageTest {
protected:
    // Shared with the store by SetUp, so the test and the rules look at the same object until a
    // test gives the store another one.
    std::shared_ptr<TShowerDefaults> Defaults = std::make_shared<TShowerDefaults>();
    // Number of the last generated name. The framework builds a new fixture for each test, so it
    // starts at 0 every time.
    int FNextName = 0;

    void SetUp() override {
        TStorageTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // The base class has already created the store, so this call does no more than replace its
        // shower defaults. It comes before Initialise, so the tables open with the defaults in
        // place.
        CreateDAStorage(Defaults);
        Store().Initialise(static_cast<int>(AccountId));
    }

    // Goes through the test's own Defaults and not through the store. Once a test has handed the
    // store other defaults, changes made here no longer reach the rules.
    IGlassDefaults& Glass() { return *Defaults->GetGlass(); }
    TDBGlassCatalogue& Catalogue() { return Store().GlassCatalogues().Catalogue(); }
    // The Id of the catalogue's current row, so the account tables must be open.
    int GlassCatalogueId() { return Catalogue().Current().GetIdValue(); }
    int PartCatalogueId() { return Store().PartCatalogues().Current().GetIdValue(); }
    // Raises the counter before using it, so the first name with prefix "GP" is "GP 1".
    // AddGlassRow relies on the new number being in FNextName afterwards.
    std::string UniqueName(const std::string& APrefix) { return APrefix + " " + std::to_string(++FNextName); }

    // Asks the database directly, so rows that are posted but not yet applied are not counted.
    // AWhere goes into the statement as it stands, so column names in it need their double quotes.
    int64_t Count(const std::string& ATable, const std::string& AWhere) {
        return Db().QueryInt("SELECT COUNT(*) FROM \"" + ATable + "\" WHERE " + AWhere);
    }

    // A new part of the current catalogue, stored.
    int AddPart(const std::string& AItemCode) {
        // The catalogue is not set because a new part takes the current one by default. The three
        // values written are those the part checks demand, and PartType must not be 0.
        TDBPartMaster& parts = Store().Parts();
        parts.Append();
        SetFields(parts, {{"ItemCode", TDAValue::Text(AItemCode)},
                          {"Description", TDAValue::Text("Wall hinge")},
                          {"PartType", TDAValue::Integer(1)}});
        // Applied at once, so that the Id returned is the stored one and Count can find the row.
        parts.PostApplyUpdates();
        return parts.Current().GetIdValue();
    }
};

// --- New rows --------------------------------------------------------------------------------

TEST_F(TTableRulesTest, ANewRowGetsItsDefaults) {
    const int account = static_cast<int>(AccountId);
    // The part override takes its PartMasterId from the current part, so a known part has to exist
    // and be current before the cases run.
    const int part = AddPart("DEF-1");
    ASSERT_TRUE(Store().Parts().Locate(part));
    // Expected lists the fields that Append itself must have filled. The two sell price lists
    // differ in CatalogueTypeId alone, 1 for glass and 2 for parts.
    const struct TCase {
        const char* Name;
        TDATable* Table;
        TValues Expected;
    } cases[] = {
        {"glass type",
         &Catalogue().Types(),
         {{"StandardId", TDAValue::Integer(-1)},
          {"IsActive", TDAValue::Boolean(true)},
          {"IsStandard", TDAValue::Boolean(false)}}},
        {"glass product",
         &Catalogue().Products(),
         {{"StandardId", TDAValue::Integer(-1)},
          {"IsActive", TDAValue::Boolean(true)},
          {"GlassTypeId", TDAValue::Integer(-1)},
          {"GlassThicknessId", TDAValue::Integer(-1)},
          {"WeightImperial", TDAValue::Float(0)},
          {"WeightMetric", TDAValue::Float(0)},
          {"IsStandard", TDAValue::Boolean(false)}}},
        {"edge finish",
         &Catalogue().EdgeFinishTypes(),
         {{"StandardId", TDAValue::Integer(-1)},
          {"IsActive", TDAValue::Boolean(true)},
          {"IsMitred", TDAValue::Boolean(false)},
          {"IsStandard", TDAValue::Boolean(false)}}},
        {"treatment",
         &Catalogue().Treatments(),
         {{"StandardId", TDAValue::Integer(-1)},
          {"IsActive", TDAValue::Boolean(true)},
          {"IsStandard", TDAValue::Boolean(false)}}},
        {"part",
         &Store().Parts(),
         {{"PartCatalogueId", TDAValue::Integer(PartCatalogueId())},
          {"IsActive", TDAValue::Boolean(true)},
          {"PartType", TDAValue::Integer(0)}}},
        {"part override",
         &Store().PartOverrides(),
         {{"PartMasterId", TDAValue::Integer(part)}, {"AccountId", TDAValue::Integer(account)}}},
        {"cutout",
         &Store().PartCatalogueCutouts(),
         {{"PartCatalogueId", TDAValue::Integer(PartCatalogueId())},
          {"CutoutType", TDAValue::Integer(0)},
          {"InsetType", TDAValue::Integer(0)}}},
        {"finish",
         &Store().PartCatalogueFinishes(),
         {{"PartCatalogueId", TDAValue::Integer(PartCatalogueId())}}},
        {"glass sell price list",
         &Store().GlassSellPriceLists(),
         {{"AccountId", TDAValue::Integer(account)},
          {"PriceListTypeId", TDAValue::Integer(3)},
          {"PriceListKindId", TDAValue::Integer(4)},
          {"CatalogueTypeId", TDAValue::Integer(1)},
          {"PriceValue", TDAValue::Float(0)}}},
        {"part sell price list",
         &Store().PartSellPriceLists(),
         {{"AccountId", TDAValue::Integer(account)},
          {"PriceListTypeId", TDAValue::Integer(3)},
          {"PriceListKindId", TDAValue::Integer(4)},
          {"CatalogueTypeId", TDAValue::Integer(2)},
          {"PriceValue", TDAValue::Float(0)}}},
        {"e-mail",
         &Store().Email(),
         {{"UserId", TDAValue::Text(std::to_string(User->Id.AsInteger()))},
          {"AccountId", TDAValue::Integer(account)},
          {"StatusId", TDAValue::Integer(1)},
          {"FromAddress", TDAValue::Text(Account->ContactEmail)},
          {"SendNow", TDAValue::Boolean(true)}}},
        {"custom report",
         &Store().CustomReport(),
         {{"AccountId", TDAValue::Integer(account)},
          {"IsStandard", TDAValue::Boolean(false)},
          {"IsVisible", TDAValue::Boolean(true)}}},
        {"quote note", &Store().QuoteNotes(), {{"AccountId", TDAValue::Integer(account)}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Repeated for each case, because appending to and cancelling in the parts table may leave
        // another part current, and the override case would then get the wrong id.
        ASSERT_TRUE(Store().Parts().Locate(part));
        c.Table->Append();
        // Compared before any post: these values come from the defaults of a new row, not from the
        // server or from the checks of a post.
        ExpectFields(*c.Table, c.Expected);
        // Drops the new row, so that no case leaves changes behind for the next one.
        c.Table->Cancel();
    }
}

TEST_F(TTableRulesTest, ANewEmailIsDatedNow) {
    // The exact time cannot be known, so it is enclosed between two readings of the clock; equal
    // values are allowed, as all three may fall on the same tick.
    const TDateTime before = Now();
    Store().Email().Append();
    const TDateTime created = Store().Email().Current().GetCreatedDateValue();
    EXPECT_LE(before, created);
    EXPECT_LE(created, Now());
    Store().Email().Cancel();
}

// --- Opening ---------------------------------------------------------------------------------

TEST_F(TTableRulesTest, TablesOpenWithTheirFixedParametersEveryTime) {
    // Fixed holds the parameters a table sets for itself, which the caller of Open does not have
    // to know.
    const struct TCase {
        TDATable* Table;
        std::vector<std::pair<const char*, int>> Fixed;
    } cases[] = {
        {&Store().PriceListRetail(), {{"PriceListTypeId", 1}}},
        {&Store().PriceListCost(), {{"PriceListTypeId", 2}}},
        {&Store().GlassSellPriceLists(), {{"PriceListTypeId", 3}, {"CatalogueTypeId", 1}}},
        {&Store().PartSellPriceLists(), {{"PriceListTypeId", 3}, {"CatalogueTypeId", 2}}},
        {&Store().GlassCustomerPriceLists(), {{"CatalogueTypeId", 1}}},
        {&Store().PartCustomerPriceLists(), {{"CatalogueTypeId", 2}}},
        {&Store().Email(), {{"DateUtcBias", LocalTimeZoneBias()}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Table->LogicalName());
        ASSERT_TRUE(c.Table->Active());
        // This first pass checks the values written when SetUp opened the tables through
        // Initialise.
        for (const auto& [name, value] : c.Fixed)
            EXPECT_EQ(c.Table->Params().ParamByName(name).Value, TDAValue::Integer(value)) << name;
        // Opened again after the values were changed, the table writes them again.
        c.Table->Close();
        // 99 is none of the fixed list numbers, so a table that kept the caller's value would fail
        // the comparison after Open.
        for (const auto& [name, value] : c.Fixed)
            c.Table->Params().ParamByName(name).Value = TDAValue::Integer(99);
        c.Table->Open();
        for (const auto& [name, value] : c.Fixed)
            EXPECT_EQ(c.Table->Params().ParamByName(name).Value, TDAValue::Integer(value)) << name;
    }
}

TEST_F(TTableRulesTest, OpeningAMasterOpensItsDetailsLinkedToIt) {
    TDBAccountGlassCatalogue& accountCatalogues = Store().GlassCatalogues();
    TDBGlassCatalogue& catalogue = accountCatalogues.Catalogue();
    // There are two levels of links: the catalogue follows the account's catalogue row, and the
    // detail tables follow the catalogue. The pointers are compared because the link is to one
    // particular data source.
    EXPECT_EQ(catalogue.MasterSource(), accountCatalogues.DataSource());
    ASSERT_TRUE(catalogue.Active());
    EXPECT_EQ(catalogue.Current().GetIdValue(), accountCatalogues.Current().GetGlassCatalogueIdValue());
    for (TDATable* detail :
         std::vector<TDATable*>{&catalogue.Types(), &catalogue.TypesCategorys(), &catalogue.Products(),
                                &catalogue.EdgeFinishTypes(), &catalogue.Treatments()}) {
        SCOPED_TRACE(detail->LogicalName());
        EXPECT_TRUE(detail->Active());
        EXPECT_EQ(detail->MasterSource(), catalogue.DataSource());
        // Checks row by row that the details belong to the current catalogue; a detail opened
        // without its link could also show rows of other catalogues.
        for (detail->First(); !detail->Eof(); detail->Next())
            EXPECT_EQ(detail->FieldByName("GlassCatalogueId"),
                      TDAValue::Integer(catalogue.Current().GetIdValue()));
    }
    // The attachments open with the e-mail table even when it holds no message to attach them to.
    EXPECT_TRUE(Store().Email().Attachment().Active());
    EXPECT_EQ(Store().Email().Attachment().MasterSource(), Store().Email().DataSource());

    // Closed and opened again, the catalogue opens its details again.
    accountCatalogues.Close();
    catalogue.Close();
    for (TMemDataTable* detail : catalogue.DetailTables())
        detail->Close();
    // Without this check, a table that had never been closed would make the expectations below
    // pass for nothing.
    ASSERT_FALSE(catalogue.Types().Active());
    // Just the outermost table is opened; the catalogue and then its details have to follow
    // through both levels.
    accountCatalogues.OpenForId("AccountId", static_cast<int>(AccountId));
    EXPECT_TRUE(catalogue.Active());
    EXPECT_TRUE(catalogue.Types().Active());
    EXPECT_TRUE(catalogue.Treatments().Active());
}

// --- Calculated fields -----------------------------------------------------------------------

TEST_F(TTableRulesTest, AThicknessShowsItsFractionalInchesAndMillimetres) {
    // A stored row, fetched.
    Db().InsertRow("GlassThickness", AccountId,
                   MakeShapeRow("GlassThickness", {{"ValueImperial", TDAValue::Float(0.375)},
                                                   {"ValueMetric", TDAValue::Float(10)},
                                                   {"WeightImperial", TDAValue::Float(5.1)},
                                                   {"WeightMetric", TDAValue::Float(25)}}));
    TDBGlassThickness& thicknesses = Store().GlassThicknesses();
    // The row was inserted behind the table's back, so it has to be fetched again before it can be
    // found.
    thicknesses.Refresh();
    // The values stand in the same order as the field names in the list. Searching for both makes
    // sure that the row found has the pair whose texts are checked.
    ASSERT_TRUE(
        thicknesses.Locate("ValueMetric;ValueImperial", {TDAValue::Float(10), TDAValue::Float(0.375)}));
    // 0.375 inch is 6/16, shown in lowest terms as 3/8.
    EXPECT_EQ(thicknesses.Current().GetImperialTextValue(), "3/8\"");
    EXPECT_EQ(thicknesses.Current().GetMetricTextValue(), "10mm");

    // Rows entered here, computed when posted; the values are rounded to 1/16 inch and to
    // whole millimetres first.
    const struct TCase {
        // The second case shows the rounding: 0.3 inch is 4.8 sixteenths, which becomes 5/16, and
        // 7.6 mm becomes 8mm. The first case shows the reduction, 8/16 to 1/2. Zero is shown as 0
        // with its unit, not as an empty text.
        double Imperial, Metric;
        const char* ImperialText;
        const char* MetricText;
    } cases[] = {
        {0.5, 12, "1/2\"", "12mm"},
        {0.3, 7.6, "5/16\"", "8mm"},
        {0.25, 6, "1/4\"", "6mm"},
        {0, 0, "0\"", "0mm"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ImperialText);
        thicknesses.Append();
        thicknesses.Current().SetValueImperialValue(c.Imperial);
        thicknesses.Current().SetValueMetricValue(c.Metric);
        // The texts are worked out by the post, so they must be read after it.
        thicknesses.Post();
        EXPECT_EQ(thicknesses.Current().GetImperialTextValue(), c.ImperialText);
        EXPECT_EQ(thicknesses.Current().GetMetricTextValue(), c.MetricText);
    }
    // The rows were posted but never applied; this drops them all, and nothing reaches the
    // database.
    thicknesses.CancelUpdates();
}

// --- Glass catalogue protection --------------------------------------------------------------

enum class TGlassKind { Type, Product, EdgeFinish, Treatment };

// Lets one test body run over the four tables of the glass catalogue, which share the fields
// StandardId, IsActive and IsStandard and the rules built on them.
class TGlassProtectionTest : public TTableRulesTest {
protected:
    TDATable& GlassTable(TGlassKind AKind) {
        switch (AKind) {
        case TGlassKind::Type:
            return Catalogue().Types();
        case TGlassKind::Product:
            return Catalogue().Products();
        case TGlassKind::EdgeFinish:
            return Catalogue().EdgeFinishTypes();
        // Serves Treatment, and would also take any kind added to the enumeration without a case
        // of its own.
        default:
            return Catalogue().Treatments();
        }
    }

    // A stored row of the account's glass catalogue that passes every check of a post.
    int AddGlassRow(TGlassKind AKind, int AStandardId, bool AActive = true) {
        // The row must pass the post's checks by itself, so that a message seen later comes from
        // the action under test. It is left active unless the caller asks otherwise.
        TDATable& table = GlassTable(AKind);
        table.Append();
        SetFields(table, {{"GlassCatalogueId", TDAValue::Integer(GlassCatalogueId())},
                          {"StandardId", TDAValue::Integer(AStandardId)},
                          {"IsActive", TDAValue::Boolean(AActive)}});
        // Products are checked for an item code and two weights, the other kinds for a
        // description. The thickness id follows the name counter, which UniqueName has just
        // raised: the first product of a test is "GP 1" with thickness 9001, so no two products
        // made here share a thickness.
        if (AKind == TGlassKind::Product)
            SetFields(table, {{"ItemCode", TDAValue::Text(UniqueName("GP"))},
                              {"GlassThicknessId", TDAValue::Integer(9000 + FNextName)},
                              {"WeightImperial", TDAValue::Float(2.5)},
                              {"WeightMetric", TDAValue::Float(12)}});
        else
            table.SetFieldByName("Description", TDAValue::Text(UniqueName("Glass row")));
        // Applied at once, because the caller needs the stored Id to name the row in a default
        // setting and to count it in the database.
        table.PostApplyUpdates();
        return static_cast<int>(table.FieldByName("Id").AsInteger());
    }

    // -1 names no row. The settings last for the whole test, so a loop over cases has to clear
    // them, or the row of one case could still be a default in the next.
    void ClearDefaults() {
        Glass().SetProductId(-1);
        Glass().SetDefaultEdgeFinishId(-1);
        Glass().SetEdgeFinishIdChannel(-1);
        Glass().SetEdgeFinishIdMitres(-1);
        Glass().SetGlassHeaderGlassTypeId(-1);
    }
};

TEST_F(TGlassProtectionTest, GlassRowsAreStandardWhenTheirStandardIdIsAboveZero) {
    for (const TGlassKind kind :
         {TGlassKind::Type, TGlassKind::Product, TGlassKind::EdgeFinish, TGlassKind::Treatment}) {
        TDATable& table = GlassTable(kind);
        SCOPED_TRACE(table.LogicalName());
        // The value 0 is the boundary: it does not make a row standard, just as the -1 of a new
        // row does not.
        for (const auto& [standardId, standard] :
             {std::pair{7, true}, std::pair{-1, false}, std::pair{0, false}}) {
            // Computed when the row is posted, and again when it is fetched.
            const int id = AddGlassRow(kind, standardId);
            EXPECT_EQ(table.FieldByName("IsStandard"), TDAValue::Boolean(standard)) << standardId;
            // The fetch discards the value computed by the post, so the second comparison tests
            // the calculation on a row that came from the server. The row must be located again,
            // as the refresh may have moved the cursor.
            table.Refresh();
            ASSERT_TRUE(table.Locate("Id", TDAValue::Integer(id)));
            EXPECT_EQ(table.FieldByName("IsStandard"), TDAValue::Boolean(standard)) << standardId;
        }
    }
}

using TDefaultSetter = void (IGlassDefaults::*)(int);

TEST_F(TGlassProtectionTest, StandardAndDefaultItemsCannotBeDeletedOrMadeInactive) {
    enum class TAction { Delete, Deactivate };
    // Each case stores a new row, may name it in one default setting, and then tries one action.
    // In "standard mitred edge finish, deleted", StandardId 2 brings M1 and the mitre setting
    // brings M2, so M1 + M2 is expected. "Type named by another setting" puts a type's id into the
    // product setting, which must not protect the type, as each setting counts for its own table.
    const struct TCase {
        const char* Name;
        TGlassKind Kind;
        int StandardId;
        bool Active;
        // Held as a pointer to the setter, because the id to set is not known until the row of the
        // case has been stored.
        TDefaultSetter Default; // the setting that names the row, or none
        TAction Action;
        std::string Expected; // "" when the action goes through
    } cases[] = {
        {"standard type of the glass header, deleted", TGlassKind::Type, 7, true,
         &IGlassDefaults::SetGlassHeaderGlassTypeId, TAction::Delete, M1 + M2},
        {"standard type, deleted", TGlassKind::Type, 7, true, nullptr, TAction::Delete, M1},
        {"own type of the glass header, deleted", TGlassKind::Type, -1, true,
         &IGlassDefaults::SetGlassHeaderGlassTypeId, TAction::Delete, M2},
        {"type of the glass header, made inactive", TGlassKind::Type, -1, true,
         &IGlassDefaults::SetGlassHeaderGlassTypeId, TAction::Deactivate, M3},
        {"type named by another setting, made inactive", TGlassKind::Type, -1, true,
         &IGlassDefaults::SetProductId, TAction::Deactivate, ""},
        {"own type, deleted", TGlassKind::Type, -1, true, nullptr, TAction::Delete, ""},
        {"standard product, deleted", TGlassKind::Product, 3, true, nullptr, TAction::Delete, M1},
        {"standard default product, deleted", TGlassKind::Product, 3, true, &IGlassDefaults::SetProductId,
         TAction::Delete, M1 + M2},
        {"default product, deleted", TGlassKind::Product, -1, true, &IGlassDefaults::SetProductId,
         TAction::Delete, M2},
        {"default product, made inactive", TGlassKind::Product, -1, true, &IGlassDefaults::SetProductId,
         TAction::Deactivate, M3},
        {"inactive own product, deleted", TGlassKind::Product, -1, false, nullptr, TAction::Delete, ""},
        {"own product, made inactive", TGlassKind::Product, -1, true, nullptr, TAction::Deactivate, ""},
        {"channel edge finish, made inactive", TGlassKind::EdgeFinish, -1, true,
         &IGlassDefaults::SetEdgeFinishIdChannel, TAction::Deactivate, M3},
        {"channel edge finish, deleted", TGlassKind::EdgeFinish, -1, true,
         &IGlassDefaults::SetEdgeFinishIdChannel, TAction::Delete, M2},
        {"plain edge finish, deleted", TGlassKind::EdgeFinish, -1, true,
         &IGlassDefaults::SetDefaultEdgeFinishId, TAction::Delete, M2},
        {"mitred edge finish, made inactive", TGlassKind::EdgeFinish, -1, true,
         &IGlassDefaults::SetEdgeFinishIdMitres, TAction::Deactivate, M3},
        {"standard mitred edge finish, deleted", TGlassKind::EdgeFinish, 2, true,
         &IGlassDefaults::SetEdgeFinishIdMitres, TAction::Delete, M1 + M2},
        {"own edge finish, deleted", TGlassKind::EdgeFinish, -1, true, nullptr, TAction::Delete, ""},
        {"standard treatment, deleted", TGlassKind::Treatment, 4, true, nullptr, TAction::Delete, M1},
        {"own treatment, deleted", TGlassKind::Treatment, -1, true, nullptr, TAction::Delete, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Comes before the new row is added, so that at most one setting names a row while the
        // case runs.
        ClearDefaults();
        TDATable& table = GlassTable(c.Kind);
        const int id = AddGlassRow(c.Kind, c.StandardId, c.Active);
        if (c.Default != nullptr)
            (Glass().*c.Default)(id);
        // Delete and Edit work on the current row, so the cursor has to be on the row of this
        // case.
        ASSERT_TRUE(table.Locate("Id", TDAValue::Integer(id)));
        // A deletion is checked when Delete is called, a deactivation not before Post; both are
        // wrapped, so the error is caught wherever it is raised.
        const std::string messages = ValidationMessages([&] {
            if (c.Action == TAction::Delete) {
                table.Delete();
            } else {
                table.Edit();
                table.SetFieldByName("IsActive", TDAValue::Boolean(false));
                table.Post();
            }
        });
        EXPECT_EQ(messages, c.Expected);
        if (c.Expected.empty()) {
            table.PostApplyUpdates(false, true);
            // A deactivated row stays in the table and is counted, so 1 is expected for it and 0
            // for a deletion.
            EXPECT_EQ(Count(table.LogicalName(), "\"Id\" = " + std::to_string(id)),
                      c.Action == TAction::Delete ? 0 : 1);
            continue;
        }
        // Refused: the row is kept, the deactivation is still being edited, nothing is pending.
        if (c.Action == TAction::Delete) {
            // A refused deletion leaves the cursor on the row, with no edit open.
            EXPECT_EQ(table.State(), TDataSetState::Browse);
            EXPECT_EQ(table.FieldByName("Id"), TDAValue::Integer(id));
        } else {
            EXPECT_EQ(table.State(), TDataSetState::Edit);
            // The refused edit is still open and has to be ended before the next case uses the
            // same table.
            table.Cancel();
        }
        EXPECT_FALSE(table.HasChanges());
        // The stored row is counted as well, to show that the refusal came before anything was
        // sent.
        EXPECT_EQ(Count(table.LogicalName(), "\"Id\" = " + std::to_string(id)), 1);
    }
}

TEST_F(TGlassProtectionTest, TheDefaultsAreReadAtEachCheck) {
    // An own row (StandardId -1) is used, so that M1 cannot appear and the result depends on the
    // defaults alone.
    const int type = AddGlassRow(TGlassKind::Type, -1);
    ASSERT_TRUE(Catalogue().Types().Locate("Id", TDAValue::Integer(type)));
    Glass().SetGlassHeaderGlassTypeId(type);
    EXPECT_EQ(ValidationMessages([&] { Catalogue().Types().Delete(); }), M2);
    // Names some other id, so the row is no longer a default. The next Delete goes through without
    // the table being reopened, so the rule cannot be working from a remembered value.
    Glass().SetGlassHeaderGlassTypeId(type + 1000);
    EXPECT_EQ(ValidationMessages([&] { Catalogue().Types().Delete(); }), "");
    // The deletion was not applied, so cancelling brings the row back for the second half of the
    // test.
    Catalogue().Types().CancelUpdates();

    // Another set of defaults kept by the store is the one the checks read.
    auto other = std::make_shared<TShowerDefaults>();
    // The first set still holds type + 1000, so M2 below can come from this new set alone.
    other->GetGlass()->SetGlassHeaderGlassTypeId(type);
    // Called on an existing store, this replaces the defaults and leaves the tables open with
    // their rows.
    CreateDAStorage(other);
    ASSERT_TRUE(Catalogue().Types().Locate("Id", TDAValue::Integer(type)));
    EXPECT_EQ(ValidationMessages([&] { Catalogue().Types().Delete(); }), M2);
}

TEST_F(TGlassProtectionTest, WithoutShowerDefaultsOnlyStandardItemsAreProtected) {
    const int header = AddGlassRow(TGlassKind::Type, -1);
    const int standard = AddGlassRow(TGlassKind::Type, 5);
    const int product = AddGlassRow(TGlassKind::Product, -1);
    // Both settings are made before the defaults are taken away. The rows would be protected with
    // them, so their later success is due to the missing defaults.
    Glass().SetGlassHeaderGlassTypeId(header);
    Glass().SetProductId(product);
    CreateDAStorage(nullptr);
    ASSERT_EQ(StorageShowerDefaults(), nullptr);

    TDBGlassType& types = Catalogue().Types();
    ASSERT_TRUE(types.Locate("Id", TDAValue::Integer(standard)));
    // The check for standard items needs nothing but the row itself, so it still applies and its
    // message comes without M2.
    EXPECT_EQ(ValidationMessages([&] { types.Delete(); }), M1);
    ASSERT_TRUE(types.Locate("Id", TDAValue::Integer(header)));
    EXPECT_EQ(ValidationMessages([&] { types.Delete(); }), "");
    TDBGlassProduct& products = Catalogue().Products();
    ASSERT_TRUE(products.Locate("Id", TDAValue::Integer(product)));
    // Making a default product inactive would give M3 if the defaults were there; without them the
    // check must be passed over and not fail on the null pointer.
    EXPECT_EQ(ValidationMessages([&] {
                  products.Edit();
                  products.Current().SetIsActiveValue(false);
                  products.Post();
              }),
              "");
}

// --- Glass products --------------------------------------------------------------------------

TEST_F(TGlassProtectionTest, AProductNeedsATrimmedItemCodeAndWeightsAboveZero) {
    // The item code is trimmed before it is checked, so "   " counts as missing and "\tGP-11 " is
    // kept as "GP-11". Both weights must be above zero: 1.5 with 0 is refused, and so is -2 with
    // 3. The last case breaks both rules and gets the weight message once, after the item code
    // message.
    const struct TCase {
        const char* ItemCode;
        double WeightImperial, WeightMetric;
        std::string Expected;
        const char* Stored; // the item code stored when the post goes through
    } cases[] = {
        {"  GP-10  ", 1.5, 2, "", "GP-10"},
        {"\tGP-11 ", 0.1, 0.5, "", "GP-11"},
        {"GP-12", 1, 1, "", "GP-12"},
        {"   ", 1, 1, M5, nullptr},
        {"", 1, 1, M5, nullptr},
        {"GP-13", 1.5, 0, cWeight, nullptr},
        {"GP-14", 0, 1.5, cWeight, nullptr},
        {"GP-15", -2, 3, cWeight, nullptr},
        {" ", 0, 0, M5 + cWeight, nullptr},
    };
    TDBGlassProduct& products = Catalogue().Products();
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string("'") + c.ItemCode + "'");
        products.Append();
        // The offset of 9100 keeps these thickness ids away from those made by AddGlassRow, and
        // the counter gives each case an id of its own.
        SetFields(products, {{"GlassCatalogueId", TDAValue::Integer(GlassCatalogueId())},
                             {"GlassThicknessId", TDAValue::Integer(9100 + FNextName++)},
                             {"ItemCode", TDAValue::Text(c.ItemCode)},
                             {"WeightImperial", TDAValue::Float(c.WeightImperial)},
                             {"WeightMetric", TDAValue::Float(c.WeightMetric)}});
        EXPECT_EQ(ValidationMessages([&] { products.Post(); }), c.Expected);
        if (c.Stored == nullptr) {
            // A refused post leaves the new row open for correction, so it has to be cancelled
            // before the next Append.
            EXPECT_EQ(products.State(), TDataSetState::Insert);
            products.Cancel();
            continue;
        }
        // The trimmed code must be in the table's own row after the post, and below in the
        // database too.
        EXPECT_EQ(products.Current().GetItemCodeValue(), c.Stored);
        products.PostApplyUpdates(false, true);
        EXPECT_EQ(Count("GlassProduct", "\"ItemCode\" = '" + std::string(c.Stored) + "'"), 1);
    }
}

// One edit breaks three rules: the row is the default product and is made inactive (M3), its code
// is blank (M5) and its metric weight is 0 (cWeight). The checks must all run and be collected,
// not stop at the first failure. The imperial weight keeps the valid 2.5 from AddGlassRow, and one
// bad weight is enough.
TEST_F(TGlassProtectionTest, AllFailedChecksOfAProductComeInOneErrorInTheirOrder) {
    const int id = AddGlassRow(TGlassKind::Product, -1);
    Glass().SetProductId(id);
    TDBGlassProduct& products = Catalogue().Products();
    ASSERT_TRUE(products.Locate("Id", TDAValue::Integer(id)));
    products.Edit();
    SetFields(products, {{"IsActive", TDAValue::Boolean(false)},
                         {"ItemCode", TDAValue::Text("  ")},
                         {"WeightMetric", TDAValue::Float(0)}});
    EXPECT_EQ(ValidationMessages([&] { products.Post(); }), M3 + M5 + cWeight);
    products.Cancel();
}

// --- Parts -----------------------------------------------------------------------------------

TEST_F(TTableRulesTest, APartNeedsAnItemCodeADescriptionAndAType) {
    // The code is trimmed before its check, but the description is just tested for being empty, so
    // " " passes as a description and fails as a code. A part type of 0 and a null one are both
    // taken as not chosen. When several checks fail, the order is code, description, type.
    const struct TCase {
        const char* Name;
        const char* ItemCode;
        const char* Description;
        // An empty optional is written as null, which replaces the 0 that a new part starts with.
        std::optional<int> PartType;
        std::string Expected;
        const char* Stored;
    } cases[] = {
        {"nothing entered", "", "", 0, M5 + M4 + cPartType, nullptr},
        {"blank code, no type", "  ", "Glass clamp", std::nullopt, M5 + cPartType, nullptr},
        {"no description", "CL-1", "", 3, M4, nullptr},
        {"blank description", "CL-2", " ", 3, "", "CL-2"},
        {"code with blanks", "  CL-3 ", "Glass clamp", 3, "", "CL-3"},
    };
    TDBPartMaster& parts = Store().Parts();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        parts.Append();
        SetFields(parts, {{"ItemCode", TDAValue::Text(c.ItemCode)},
                          {"Description", TDAValue::Text(c.Description)},
                          {"PartType", c.PartType ? TDAValue::Integer(*c.PartType) : TDAValue::Null()}});
        // The trimming happens in the post as well, so the code is compared with its trimmed form
        // after this line.
        EXPECT_EQ(ValidationMessages([&] { parts.Post(); }), c.Expected);
        if (c.Stored == nullptr) {
            EXPECT_EQ(parts.State(), TDataSetState::Insert);
            parts.Cancel();
            continue;
        }
        EXPECT_EQ(parts.Current().GetItemCodeValue(), c.Stored);
        parts.PostApplyUpdates(false, true);
        EXPECT_EQ(Count("PartMaster", "\"ItemCode\" = '" + std::string(c.Stored) + "'"), 1);
    }
}

TEST_F(TTableRulesTest, PostingAPartKeepsTheAccountsOverrideRowInStep) {
    const int part = AddPart("OV-1");
    TDBPartMaster& parts = Store().Parts();
    TDBAccountPartMaster& overrides = Store().PartOverrides();
    // Condition used by the counts below: the override rows of this one part.
    const std::string ofPart = "\"PartMasterId\" = " + std::to_string(part);
    ASSERT_EQ(Count("AccountPartMaster", ofPart), 0);

    // Stands for a user editing the part: it finds the part again, writes the texts and applies.
    // The override table is never written by the test itself, so whatever happens there is a side
    // effect of applying the part.
    auto post = [&](const TValues& AValues) {
        ASSERT_TRUE(parts.Locate(part));
        parts.Edit();
        SetFields(parts, AValues);
        parts.PostApplyUpdates();
    };

    // Properties of the account's own: an override row is made and stored at once.
    post({{"AccountProperties", TDAValue::Text("<Properties Colour=\"Brass\"/>")}});
    // The override row has been applied along with the part; a row left pending would be lost if
    // the caller did not know to store it.
    EXPECT_FALSE(overrides.HasChanges());
    ASSERT_TRUE(overrides.Locate("PartMasterId", TDAValue::Integer(part)));
    const int overrideId = overrides.Current().GetIdValue();
    // Remembered, so that the next step can tell an updated row from one that was deleted and made
    // again.
    EXPECT_GT(overrideId, 0);
    EXPECT_EQ(overrides.Current().GetAccountIdValue(), AccountId);
    EXPECT_EQ(overrides.Current().GetPropertiesValue(), "<Properties Colour=\"Brass\"/>");
    // The notes were not given, so the column must be null and not an empty text.
    EXPECT_TRUE(overrides.Current().GetNotesIsNull());
    // All the columns are in one condition, so a count of 1 proves a single stored row with
    // exactly these values.
    EXPECT_EQ(Count("AccountPartMaster", ofPart +
                                             " AND \"Properties\" = '<Properties Colour=\"Brass\"/>' AND "
                                             "\"Notes\" IS NULL AND \"AccountId\" = " +
                                             std::to_string(AccountId)),
              1);

    // Notes as well: the same row is updated, and a null text there leaves its column alone.
    post({{"AccountProperties", TDAValue::Null()}, {"AccountNotes", TDAValue::Text("Fit with care")}});
    // Here the properties are null and the notes are set: one text is enough to keep the row. It
    // must have the same Id as before, and the properties still hold the brass colour from the
    // first step.
    ASSERT_TRUE(overrides.Locate("PartMasterId", TDAValue::Integer(part)));
    EXPECT_EQ(overrides.Current().GetIdValue(), overrideId);
    EXPECT_EQ(Count("AccountPartMaster", ofPart), 1);
    EXPECT_EQ(Count("AccountPartMaster", ofPart + " AND \"Notes\" = 'Fit with care' AND \"Properties\" = "
                                                  "'<Properties Colour=\"Brass\"/>'"),
              1);

    // Both texts null: the override row goes, on the server too.
    post({{"AccountProperties", TDAValue::Null()}, {"AccountNotes", TDAValue::Null()}});
    // The row disappears when both texts are null, from the local table and, as the count below
    // shows, from the database.
    EXPECT_FALSE(overrides.Locate("PartMasterId", TDAValue::Integer(part)));
    EXPECT_FALSE(overrides.HasChanges());
    EXPECT_EQ(Count("AccountPartMaster", ofPart), 0);

    // And again with nothing to delete.
    post({{"Description", TDAValue::Text("Wall hinge, brass")}});
    // Both texts are still null and no override row exists. The post must neither make an empty
    // one nor fail over the missing one, and the change to the part itself is stored as usual.
    EXPECT_EQ(Count("AccountPartMaster", ofPart), 0);
    EXPECT_EQ(Count("PartMaster",
                    "\"Id\" = " + std::to_string(part) + " AND \"Description\" = 'Wall hinge, brass'"),
              1);
}

TEST_F(TTableRulesTest, APartRefusedByItsChecksLeavesTheOverrideRowAlone) {
    const int part = AddPart("OV-2");
    TDBPartMaster& parts = Store().Parts();
    ASSERT_TRUE(parts.Locate(part));
    parts.Edit();
    // The notes alone would make an override row, while the empty description makes the post fail.
    // This shows that the checks run before the side effect.
    SetFields(parts,
              {{"Description", TDAValue::Text("")}, {"AccountNotes", TDAValue::Text("Keep in stock")}});
    EXPECT_EQ(ValidationMessages([&] { parts.Post(); }), M4);
    EXPECT_EQ(parts.State(), TDataSetState::Edit);
    // Looked for in the local table and then in the database, as an override row could be left
    // over in either.
    EXPECT_FALSE(Store().PartOverrides().Locate("PartMasterId", TDAValue::Integer(part)));
    EXPECT_EQ(Count("AccountPartMaster", "\"PartMasterId\" = " + std::to_string(part)), 0);
    parts.Cancel();
}

TEST_F(TTableRulesTest, AnotherAccountsCatalogueIsRefusedOnInsertAndUpdate) {
    // A second account with catalogues of its own supplies ids that exist but belong to somebody
    // else; an id that did not exist would not test the ownership.
    const int64_t other =
        AddTestAccount(*Backend, "Other Glass", "other", "other@other-glass.example", "pw-other");
    const int64_t theirParts =
        Db().InsertRow("PartCatalogue", other,
                       MakeShapeRow("PartCatalogue", {{"Description", TDAValue::Text("Their hardware")}}));
    const int64_t theirGlass =
        Db().InsertRow("GlassCatalogue", other,
                       MakeShapeRow("GlassCatalogue", {{"Description", TDAValue::Text("Their glass")}}));
    // An own part and an own glass type are stored first, as the update half of each case needs a
    // row to edit.
    const int ownPart = AddPart("REF-1");
    TDBGlassType& types = Catalogue().Types();
    types.Append();
    SetFields(types, {{"GlassCatalogueId", TDAValue::Integer(GlassCatalogueId())},
                      {"Description", TDAValue::Text("Bronze tint")}});
    types.PostApplyUpdates();
    const int ownType = types.Current().GetIdValue();

    // Theirs is the foreign catalogue id written into Field, and Reference is the name of the key
    // that the error text must mention. OwnRow is the stored row used for the update.
    const struct TCase {
        const char* Name;
        TDATable* Table;
        const char* Field;
        int64_t Theirs;
        const char* Reference;
        std::function<void()> Insert; // a new row that passes the rules' checks
        int OwnRow;
    } cases[] = {
        {"part", &Store().Parts(), "PartCatalogueId", theirParts,
         "FK_PartMaster_PartCatalogueId_PartCatalogue",
         [&] {
             // Append fills in the account's own catalogue, which refused() then replaces with the
             // foreign one.
             Store().Parts().Append();
             SetFields(Store().Parts(), {{"ItemCode", TDAValue::Text("REF-2")},
                                         {"Description", TDAValue::Text("Pivot")},
                                         {"PartType", TDAValue::Integer(2)}});
         },
         ownPart},
        {"glass type", &types, "GlassCatalogueId", theirGlass, "FK_GlassType_GlassCatalogueId_GlassCatalogue",
         [&] {
             // The catalogue id is not set here, because refused() writes that field afterwards.
             types.Append();
             types.SetFieldByName("Description", TDAValue::Text("Grey tint"));
         },
         ownType},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Runs one attempt: AWrite opens an insert or an edit, the foreign id is put in, and the
        // apply must fail.
        auto refused = [&](const std::function<void()>& AWrite) {
            AWrite();
            // Has to follow AWrite, as Append sets defaults that would overwrite an id written
            // earlier.
            c.Table->SetFieldByName(c.Field, TDAValue::Integer(c.Theirs));
            try {
                c.Table->PostApplyUpdates();
                ADD_FAILURE() << "stored";
            } catch (const EkwError& e) {
                // The row passes the checks made on posting, so the refusal must carry the code of
                // a rejected update and name the broken reference.
                EXPECT_EQ(e.ErrorCode(), errUpdateRejected);
                EXPECT_NE(e.Message().find(c.Reference), std::string::npos) << e.Message();
            }
            // A refused apply also cancels the pending change; otherwise the next apply would send
            // the same bad row again.
            EXPECT_FALSE(c.Table->HasChanges());
        };
        const std::string table = c.Table->LogicalName();
        // The condition "1 = 1" holds for each row, so this counts the whole table across the
        // accounts.
        const int64_t before = Count(table, "1 = 1");
        refused(c.Insert);
        EXPECT_EQ(Count(table, "1 = 1"), before);
        refused([&] {
            ASSERT_TRUE(c.Table->Locate("Id", TDAValue::Integer(c.OwnRow)));
            c.Table->Edit();
        });
        // Found again, because the cancelled update may have moved the cursor. The local row must
        // show its old catalogue, not the refused one.
        ASSERT_TRUE(c.Table->Locate("Id", TDAValue::Integer(c.OwnRow)));
        EXPECT_NE(c.Table->FieldByName(c.Field), TDAValue::Integer(c.Theirs));
        // Looks for the foreign id itself, which covers the insert and the update together.
        EXPECT_EQ(Count(table, "\"" + std::string(c.Field) + "\" = " + std::to_string(c.Theirs)), 0);
    }
}

// --- Part series -----------------------------------------------------------------------------

TEST_F(TTableRulesTest, APartSeriesOfACatalogueCarriesItsDescription) {
    TDBPartSeries& series = Store().PartSeries();
    const std::string catalogue = Store().PartCatalogues().Current().GetDescriptionValue();
    ASSERT_FALSE(catalogue.empty());

    // The catalogue description is written as "old" on purpose: since the series names a
    // catalogue, the post must replace the text with that catalogue's own description.
    series.Append();
    SetFields(series, {{"AccountId", TDAValue::Integer(AccountId)},
                       {"PartCatalogueId", TDAValue::Integer(PartCatalogueId())},
                       {"Description", TDAValue::Text("Frameless 10mm")},
                       {"PartCatalogueDescription", TDAValue::Text("old")}});
    series.PostApplyUpdates();
    EXPECT_EQ(series.Current().GetPartCatalogueDescriptionValue(), catalogue);

    // This series names no catalogue, so there is nothing to copy and the text entered must
    // survive the post.
    series.Append();
    SetFields(series, {{"AccountId", TDAValue::Integer(AccountId)},
                       {"Description", TDAValue::Text("Loose parts")},
                       {"PartCatalogueDescription", TDAValue::Text("kept")}});
    series.Post();
    EXPECT_EQ(series.Current().GetPartCatalogueDescriptionValue(), "kept");
    // The second series was posted but not applied, so this removes it without touching the first,
    // stored one.
    series.CancelUpdates();
}

// --- The checks of the other tables ----------------------------------------------------------

TEST_F(TTableRulesTest, EachTablesChecksGiveTheirMessagesInOrder) {
    // A case starts from a new row, so the defaults count too: "e-mail without recipient" gives no
    // sender message because the sender is filled in, and the case before it has to set the sender
    // to null to get one. The limits differ between tables: a report type of 0 is accepted and -1
    // refused, while a cutout type of 0 is refused. For a series, one blank has its own message
    // but two blanks pass.
    const struct TCase {
        const char* Name;
        TDATable* Table;
        TValues Values; // written into a new row
        std::string Expected;
    } cases[] = {
        {"part catalogue without description or measuring system",
         &Store().PartCatalogues(),
         {{"Description", TDAValue::Text("")},
          {"IsMetric", TDAValue::Boolean(false)},
          {"IsImperial", TDAValue::Boolean(false)}},
         M4 + "You must choose a measure system\r"},
        {"part catalogue with a measuring system",
         &Store().PartCatalogues(),
         {{"Description", TDAValue::Text("Sliders")}, {"IsImperial", TDAValue::Boolean(true)}},
         ""},
        {"cutout without description or type",
         &Store().PartCatalogueCutouts(),
         {{"Description", TDAValue::Text("")}},
         M4 + "You must select a Cutout Type\r"},
        {"cutout with a null type",
         &Store().PartCatalogueCutouts(),
         {{"Description", TDAValue::Text("Hinge notch")}, {"CutoutType", TDAValue::Null()}},
         "You must select a Cutout Type\r"},
        {"cutout",
         &Store().PartCatalogueCutouts(),
         {{"Description", TDAValue::Text("Hinge notch")}, {"CutoutType", TDAValue::Integer(2)}},
         ""},
        {"finish without description or code",
         &Store().PartCatalogueFinishes(),
         {},
         M4 + "You must enter a FinishCode\r"},
        {"finish without code",
         &Store().PartCatalogueFinishes(),
         {{"Description", TDAValue::Text("Brass")}},
         "You must enter a FinishCode\r"},
        {"series described by one blank",
         &Store().PartSeries(),
         {{"Description", TDAValue::Text(" ")}},
         "You must enter the Description. Description can not be a blank space.\r"},
        {"series described by two blanks",
         &Store().PartSeries(),
         {{"Description", TDAValue::Text("  ")}},
         ""},
        {"series without description", &Store().PartSeries(), {}, M4},
        {"custom report without description or type",
         &Store().CustomReport(),
         {{"ReportTypeId", TDAValue::Integer(-1)}},
         M4 + "You must select the Report Type.\r"},
        {"custom report with a null type",
         &Store().CustomReport(),
         {{"Description", TDAValue::Text("Margins")}},
         "You must select the Report Type.\r"},
        {"custom report of type 0",
         &Store().CustomReport(),
         {{"Description", TDAValue::Text("Margins")}, {"ReportTypeId", TDAValue::Integer(0)}},
         ""},
        {"quote note without text", &Store().QuoteNotes(), {}, M4},
        {"glass sell price list without name",
         &Store().GlassSellPriceLists(),
         {},
         "You must enter the List Name.\r"},
        {"part sell price list without name",
         &Store().PartSellPriceLists(),
         {{"ListName", TDAValue::Text("")}},
         "You must enter the List Name.\r"},
        {"e-mail without sender or recipient",
         &Store().Email(),
         {{"FromAddress", TDAValue::Null()}},
         "You must enter the From Email Address.\rYou must enter the To Email Address.\r"},
        {"e-mail without recipient", &Store().Email(), {}, "You must enter the To Email Address.\r"},
        {"glass assignment with neither list nor customer",
         &Store().GlassCustomerPriceLists(),
         {},
         "You must select a Pricelist.\rYou must select a Contact.\r"},
        {"part assignment without customer",
         &Store().PartCustomerPriceLists(),
         {{"PriceListId", TDAValue::Integer(1)}},
         "You must select a Contact.\r"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Table->Append();
        SetFields(*c.Table, c.Values);
        EXPECT_EQ(ValidationMessages([&] { c.Table->Post(); }), c.Expected);
        // A post that succeeds returns the table to browsing, and a refused one leaves the new row
        // open for correction.
        EXPECT_EQ(c.Table->State(), c.Expected.empty() ? TDataSetState::Browse : TDataSetState::Insert);
        c.Table->Cancel();
        // Cancel ends a refused insert and CancelUpdates removes a row that was posted; calling
        // both clears the table whichever way the case went.
        c.Table->CancelUpdates();
    }
}

// --- E-mail ----------------------------------------------------------------------------------

TEST(TBizEmailRulesText, RoundBracketsBecomeAngleBrackets) {
    // Each bracket is replaced by itself, without looking for its partner, which is why ")("
    // becomes "><". Several addresses in one text are all converted, and a text without brackets
    // stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"ann@harbour.example", "ann@harbour.example"},
        {"Ann Lee (ann@harbour.example)", "Ann Lee <ann@harbour.example>"},
        {"a (b); c (d)", "a <b>; c <d>"},
        {")(", "><"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TBizEmailRules::ReplaceRoundBrackets(text), expected) << text;
}

TEST_F(TTableRulesTest, AnEmailIsSentFromTheAccountWithAngleBracketedAddresses) {
    TDBEmail& email = Store().Email();
    email.Append();
    // No sender is given, so the default from the account has to appear. The time bias is
    // deliberately 60 minutes off, to show that the post writes the local one over it.
    SetFields(email, {{"ToAddress", TDAValue::Text("Ann Lee (ann@harbour.example)")},
                      {"CCAddress", TDAValue::Text("Office (office@harbour.example)")},
                      {"ReplyToAddress", TDAValue::Text("Demo Glass (orders@demo-glass.example)")},
                      {"Subject", TDAValue::Text("Your quote")},
                      {"DateUtcBias", TDAValue::Integer(LocalTimeZoneBias() + 60)}});
    email.Post();
    EXPECT_EQ(email.Current().GetFromAddressValue(), Account->ContactEmail);
    EXPECT_EQ(email.Current().GetToAddressValue(), "Ann Lee <ann@harbour.example>");
    EXPECT_EQ(email.Current().GetCCAddressValue(), "Office <office@harbour.example>");
    EXPECT_EQ(email.Current().GetReplyToAddressValue(), "Demo Glass <orders@demo-glass.example>");
    // An address field left null must stay null when the brackets are replaced, and not turn into
    // an empty text; the count below checks the same in the database.
    EXPECT_TRUE(email.Current().GetBCCIsNull());
    EXPECT_EQ(email.Current().GetDateUtcBiasValue(), LocalTimeZoneBias());
    email.PostApplyUpdates(false, true);
    EXPECT_EQ(Count("Email", "\"ToAddress\" = 'Ann Lee <ann@harbour.example>' AND \"FromAddress\" = '" +
                                 Account->ContactEmail + "' AND \"BCC\" IS NULL"),
              1);
}

// --- Customer price-list assignments ---------------------------------------------------------

TEST_F(TTableRulesTest, ACustomerIsOnOnePriceListOfEachKind) {
    // Two customers are needed to show that the limit is counted per customer and not per list.
    const int harbour = static_cast<int>(Db().AddCustomer(AccountId, "Harbour Homes"));
    const int bay = static_cast<int>(Db().AddCustomer(AccountId, "Bay Builders"));
    // Takes the base class, so it serves the glass and the part lists. The list is applied at
    // once, because its stored Id is needed for the assignments.
    auto sellList = [&](TDBPriceListBase& ALists, const char* AName) {
        ALists.Append();
        ALists.Current().SetListNameValue(AName);
        ALists.PostApplyUpdates();
        return ALists.Current().GetIdValue();
    };
    const int glassTrade = sellList(Store().GlassSellPriceLists(), "Glass trade");
    const int glassBuilders = sellList(Store().GlassSellPriceLists(), "Glass builders");
    const int partsTrade = sellList(Store().PartSellPriceLists(), "Parts trade");

    // Tries one assignment and returns its messages, "" if it was stored. A good one is applied
    // and a refused one cancelled, so the table is ready for the next attempt either way.
    auto assign = [&](TDBContactPriceListBase& AAssignments, int AContact, int AList) {
        AAssignments.Append();
        AAssignments.Current().SetContactIdValue(AContact);
        AAssignments.Current().SetPriceListIdValue(AList);
        const std::string messages = ValidationMessages([&] { AAssignments.Post(); });
        if (messages.empty())
            AAssignments.PostApplyUpdates(false, true);
        else
            AAssignments.Cancel();
        return messages;
    };
    TDBGlassCatalogueCustomerPriceLists& glass = Store().GlassCustomerPriceLists();
    TDBPartCatalogueCustomerPriceLists& parts = Store().PartCustomerPriceLists();

    EXPECT_EQ(assign(glass, harbour, glassTrade), "");
    // Taken while the new assignment is still the current row; the refused attempts below move the
    // cursor.
    const int assignment = glass.Current().GetIdValue();
    // The customer's second glass assignment, on another list or the same one, is refused.
    EXPECT_EQ(assign(glass, harbour, glassBuilders), cAssignedTwice);
    // The same customer on the same list is refused as well, so what counts is the customer having
    // an assignment at all, not the pair of customer and list.
    EXPECT_EQ(assign(glass, harbour, glassTrade), cAssignedTwice);
    EXPECT_EQ(Count("ContactPriceList", "\"ContactId\" = " + std::to_string(harbour)), 1);
    // Another customer, and the same customer on a list of parts, are not.
    EXPECT_EQ(assign(glass, bay, glassTrade), "");
    // Glass and part assignments are judged separately, so having a glass list does not stop a
    // customer from getting a list of parts.
    EXPECT_EQ(assign(parts, harbour, partsTrade), "");

    // The customer's one assignment may be edited and moved to another list.
    ASSERT_TRUE(glass.Locate("Id", TDAValue::Integer(assignment)));
    // The row being edited must not be taken for a second assignment of its own customer; if it
    // were, no assignment could ever be changed.
    glass.Edit();
    glass.Current().SetPriceListIdValue(glassBuilders);
    EXPECT_EQ(ValidationMessages([&] { glass.Post(); }), "");
    glass.PostApplyUpdates(false, true);
    EXPECT_EQ(Count("ContactPriceList", "\"Id\" = " + std::to_string(assignment) +
                                            " AND \"PriceListId\" = " + std::to_string(glassBuilders)),
              1);
    // A second assignment without a list: both messages.
    glass.Append();
    // No price list is chosen, so two rules fail together, and the message about the existing
    // assignment comes first.
    glass.Current().SetContactIdValue(harbour);
    EXPECT_EQ(ValidationMessages([&] { glass.Post(); }), cAssignedTwice + "You must select a Pricelist.\r");
    glass.Cancel();
}

// --- Images ----------------------------------------------------------------------------------

TEST_F(TTableRulesTest, ImagesArePartImagesOfTheirKindStampedWhenPosted) {
    // An image belongs to the part that is current when it is posted, so a known part is made
    // current before the tables are used.
    const int part = AddPart("IMG-1");
    ASSERT_TRUE(Store().Parts().Locate(part));
    // The tables are built here on the store's adapter and owned by the case. Kind is the image
    // type each one must write into its parameters and its new rows.
    const struct TCase {
        std::unique_ptr<TDBImageTable> Table;
        int Kind;
    } cases[] = {
        {TDATable::Create<TDBImagePicture>(&Store().RemoteDataAdapter()), 1},
        {TDATable::Create<TDBImageDrawing>(&Store().RemoteDataAdapter()), 2},
        {TDATable::Create<TDBImageTechnical>(&Store().RemoteDataAdapter()), 3},
    };
    for (const TCase& c : cases) {
        TDBImageTable& images = *c.Table;
        SCOPED_TRACE(images.LogicalName());
        // A wrong value on purpose: opening has to replace it with the table's own kind.
        images.Params().ParamByName("ImageType").Value = TDAValue::Integer(99);
        images.OpenForId("AccountId", static_cast<int>(AccountId));
        EXPECT_EQ(images.Params().ParamByName("MasterDataType").Value, TDAValue::Integer(25));
        EXPECT_EQ(images.Params().ParamByName("ImageType").Value, TDAValue::Integer(c.Kind));
        EXPECT_EQ(images.Params().ParamByName("DateModifiedUtcBias").Value,
                  TDAValue::Integer(LocalTimeZoneBias()));

        images.Append();
        // These two fields are already set by Append, before anything is posted.
        EXPECT_EQ(images.Current().GetMasterDataTypeValue(), 25);
        EXPECT_EQ(images.Current().GetImageTypeValue(), c.Kind);
        images.Current().SetImageFormatValue(1);
        // Two hours off, so that the comparison after the post shows whether the bias was written
        // again.
        images.Current().SetDateModifiedUtcBiasValue(LocalTimeZoneBias() + 120);
        const TDateTime before = Now();
        images.Post();
        // The link to the part, the bias and the modification date are checked after the post,
        // which is the step that stamps them.
        EXPECT_EQ(images.Current().GetMasterDataIdValue(), part);
        EXPECT_EQ(images.Current().GetDateModifiedUtcBiasValue(), LocalTimeZoneBias());
        // As the exact time is unknown, the stamp is enclosed between the reading taken just
        // before the post and one taken now.
        EXPECT_LE(before, images.Current().GetDateModifiedValue());
        EXPECT_LE(images.Current().GetDateModifiedValue(), Now());
        // The image was never applied, so dropping it leaves the database unchanged.
        images.CancelUpdates();
    }
}

} // namespace
} // namespace vardell
