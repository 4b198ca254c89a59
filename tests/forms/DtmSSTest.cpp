// The shared lookup and style module on the demo account: the items of its image combos, its glass
// tables, skin and styles, and the customer, job status, user and part surcharge lookups it builds
// from the session's lists and the table store, also when the change messages ask for them.
#include "FormsFixture.h"

#include "forms/framework/AppNotifier.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Grid.h"
#include "forms/framework/udtmSS.h"

#include "core/Exceptions.h"
#include "core/SessionLookups.h"
#include "data_access/Storage.h"
#include "rest/Customer.h"
#include "server/EntityRoutes.h"

#include <QApplication>
#include <QObject>
#include <QStyle>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace vardell;

namespace {

using TItems = std::vector<std::pair<int64_t, std::string>>;

// The pairs keep order and repeated values, which a map would lose; cbxCustomerType lists 1, 2 and
// 3 twice.
TItems ItemsOf(const TImageComboProperties& AProperties) {
    TItems items;
    for (const TImageComboItem& item : AProperties.Items)
        items.emplace_back(item.Value.AsInteger(), item.Description);
    return items;
}

} // namespace

// Creates a fresh module for each test and publishes it through the global dtmSS. The usual path
// in the tests is back end, then the session cache, then the module's lookups; a row inserted in
// the first is not seen by the last until both later steps have run.
class TDtmSSTest : public TFormsTest {
protected:
    void SetUp() override {
        TFormsTest::SetUp();
        // A fatal failure in the base set-up does not stop this function by itself, and the module
        // should not be created without the session that the base prepares.
        if (HasFatalFailure())
            return;
        Module = std::make_unique<TdtmSS>();
        // The global only points at the module; the unique_ptr owns it.
        dtmSS = Module.get();
    }
    void TearDown() override {
        // The module goes before the base fixture is taken down, the reverse of the order in
        // SetUp. Resetting is harmless when a test has already freed it.
        Module.reset();
        TFormsTest::TearDown();
    }

    // Writes straight to the back end and returns the new id. Neither the cached customer list nor
    // the lookups know the row until RefreshCustomers and then LoadCustomers have run. AName is
    // set last and so wins over a companyName in AFields.
    int64_t NewCustomerWith(const std::string& AName, const nlohmann::json& AFields) {
        nlohmann::json body = AFields;
        body["companyName"] = AName;
        return InsertEntity(Db(), "customers", AccountId, body.dump());
    }

    std::unique_ptr<TdtmSS> Module;
};

// --- creation ------------------------------------------------------------------------------------

struct TComboCase {
    const char* Name;
    TItems Items;
};

TEST_F(TDtmSSTest, ImageCombosHoldTheirValuesAndCaptionsInOrder) {
    // The lists are in display order, which is not always numeric: the swing head supports end
    // with 5, 6, 4, and the quadruple hole (18) follows the triple hole (3). Comparing whole lists
    // also catches an extra item or a repeated value.
    const TComboCase cases[] = {
        {"cbxAlertSeverity", {{1, "Hint"}, {2, "Warning"}, {3, "Failure"}}},
        {"cbxCutoutInsetType",
         {{0, "None"}, {1, "Radius Inset"}, {2, "Rounded Inset"}, {3, "Square Inset"}, {4, "Raked Inset"}}},
        {"cbxHeadSupportTypeSwing",
         {{1, "Header"},
          {2, "Clamps"},
          {3, "Channel (Slide)"},
          {5, "Channel (Lift and Drop)"},
          {6, "Glass Lid"},
          {4, "Support Bar"}}},
        {"cbxHeadSupportTypeSlider", {{7, "Slider Track"}}},
        {"cbxPaperSize", {{0, "A4"}, {1, "Letter"}}},
        {"cbxDoorIndicator", {{1, "Points To Handle"}, {2, "Points To Hinges"}}},
        {"cbxLinearUnits", {{1, "Metric"}, {2, "Imperial"}}},
        {"cbxLinearUnitsPlusUnits", {{1, "Metric (mm, sqm, kgs)"}, {2, "Imperial (inches, sqft, lbs)"}}},
        {"cbxGlassStampPosition",
         {{0, "Default"},
          {1, "Bottom Left"},
          {2, "Bottom Right"},
          {3, "Top Left"},
          {4, "Top Right"},
          {5, "Custom"}}},
        {"cbxDistributeDoorHeightClearanceType", {{1, "Always"}, {2, "When Gap"}, {3, "Never"}}},
        {"cbxPartOrientation", {{1, "Left"}, {2, "Right"}, {3, "Both"}}},
        {"cbxHandleType", {{1, "Knob"}, {2, "Pull"}, {3, "Towel Bar"}, {4, "Combo"}, {5, "Thru Glass Pull"}}},
        {"cbxTransomClampType", {{1, "Wall"}, {2, "Glass"}, {3, "Head Channel"}}},
        {"cbxTaxType", {{0, "No Tax"}, {1, "Tax Inclusive"}, {2, "Tax Exclusive"}}},
        {"cbxCutoutType",
         {{0, "None"},
          {1, "Single Hole"},
          {2, "Double Hole"},
          {3, "Triple Hole"},
          {18, "Quadruple Hole"},
          {13, "Countersunk Hole"},
          {20, "Double Countersunk Hole"},
          {10, "U Notch"},
          {5, "Round Notch"},
          {4, "Mouse Ears"},
          {21, "Mouse Ears Alternate"},
          {6, "Rectangular Notch"},
          {7, "Rounded Rectangular Notch"},
          {8, "Rounded Rectangular Notch with Single Hole"},
          {9, "Rounded Rectangular Notch with Double Hole"},
          {19, "Rounded Rectangular Notch with Single Key Hole"},
          {22, "Key Hole"},
          {23, "Double Key Hole"}}},
        {"cbxGlassCutoutType",
         {{0, "Undefined"},
          {1, "Rectangle Cutout"},
          {2, "Standard Hole"},
          {3, "Large Hole"},
          {4, "U Notch"},
          {5, "Round Notch"},
          {6, "Countersunk Hole"}}},
        {"cbxGlassProcessType",
         {{0, "Undefined"},
          {1, "Single Outage"},
          {2, "Multiple Outages"},
          {3, "Notched Corner (Small)"},
          {4, "Notched Corner (Large)"},
          {5, "Raked Corner"},
          {6, "Radius Corner"},
          {7, "Simple Panel Charge"},
          {8, "Complex Panel Charge"}}},
        {"cbxImperialRoundType", {{0, "None"}, {1, "Up To Nearest Inch"}, {2, "Up To Nearest Even Inch"}}},
        {"cbxJunctionType",
         {{1, "No Overlap - Square"},
          {2, "No Overlap - Miter"},
          {3, "Front Panel Overlaps"},
          {4, "Back Panel Overlaps"}}},
        {"cbxIntersectionType",
         {{1, "No Overlap - Square"},
          {2, "No Overlap - Miter"},
          {3, "Left Panel Overlaps"},
          {4, "Right Panel Overlaps"}}},
        {"cbxEmailStatus", {{1, "Queued"}, {2, "Sent"}, {3, "Failed"}, {4, "Processing"}}},
        {"cbxEmailType",
         {{1, "User Welcome"},
          {2, "Account Welcome"},
          {3, "Glass Order"},
          {4, "Quotation"},
          {5, "Install Sheet"},
          {6, "Hardware Order"},
          {7, "User Reset Password"},
          {8, "Multiple Printouts"},
          {9, "DXF Files"}}},
        {"cbxReportType", {{0, "Glass Order"}, {1, "Hardware Order"}, {2, "Installation"}, {3, "Quotation"}}},
        {"cbxCustomerType",
         {{1, "Customer"},
          {2, "Sub-Account"},
          {3, "LinkedCatalogue"},
          {0, "DUMMY"},
          {1, "Customer"},
          {2, "Sub Account"},
          {3, "Linked Account"}}},
        {"cbxEventsBlockIcon", {{0, "UnBlock"}, {1, "Block"}}},
    };
    for (const TComboCase& test : cases) {
        // Adds the combo's name to any failure in this round, since all rounds share the same
        // lines.
        SCOPED_TRACE(test.Name);
        TImageComboProperties* combo = Module->FindImageCombo(test.Name);
        // Ends the whole test when a name is unknown, because the next line dereferences the
        // result.
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(ItemsOf(*combo), test.Items);
    }
}

TEST_F(TDtmSSTest, PartTypeCombosOfferTwentyEightAndTwentyTypes) {
    const TItems all = ItemsOf(Module->cbxPartType);
    ASSERT_EQ(all.size(), 28u);
    // Establishes that each value equals its position, which lets the code below use a value as an
    // index into this list.
    for (int value = 0; value < 28; ++value)
        EXPECT_EQ(all[static_cast<size_t>(value)].first, value);
    EXPECT_EQ(all.front().second, "Undefined");
    EXPECT_EQ(all[1].second, "Handle");
    EXPECT_EQ(all[18].second, "Surcharge");
    EXPECT_EQ(all.back().second, "Stock Panel");

    const TItems noSliders = ItemsOf(Module->cbxPartTypeNoSliders);
    ASSERT_EQ(noSliders.size(), 20u);
    std::vector<int64_t> values;
    for (const auto& [value, caption] : noSliders) {
        values.push_back(value);
        // The shorter list must reuse the captions of the full one; value 27, for example, has to
        // read "Stock Panel" in both.
        EXPECT_EQ(caption, all[static_cast<size_t>(value)].second);
    }
    // The values 0 to 18 are nineteen, and 27 makes twenty: 19 to 26 are the types left out.
    std::vector<int64_t> expected;
    for (int value = 0; value <= 18; ++value)
        expected.push_back(value);
    expected.push_back(27);
    EXPECT_EQ(values, expected);
}

TEST_F(TDtmSSTest, IconCombosShowImagesAndTheFirstItemOfAValueWins) {
    EXPECT_FALSE(Module->cbxCustomerType.ShowDescriptions);
    EXPECT_FALSE(Module->cbxEventsBlockIcon.ShowDescriptions);
    EXPECT_TRUE(Module->cbxPartType.ShowDescriptions);

    const auto& customerType = Module->cbxCustomerType;
    // Value 2 occurs at positions 1 and 5 of this combo, and the search must stop at the first.
    // The image expected on the next line belongs to that first item.
    EXPECT_EQ(customerType.IndexOfValue(2), 1);
    EXPECT_EQ(customerType.Items[1].ImageIndex, 0);
    // Value 3 is first found at position 2, whose image is the second in its list.
    EXPECT_EQ(customerType.Items[customerType.IndexOfValue(3)].ImageIndex, 1);
    EXPECT_EQ(customerType.Items[customerType.IndexOfValue(0)].Description, "DUMMY");
    EXPECT_EQ(Module->cbxEventsBlockIcon.Items[Module->cbxEventsBlockIcon.IndexOfValue(1)].ImageIndex, 1);

    std::vector<int> alertImages;
    for (const TImageComboItem& item : Module->cbxAlertSeverity.Items)
        alertImages.push_back(item.ImageIndex);
    // Each severity has its own image, in item order, so the image list needs at least three
    // entries.
    EXPECT_EQ(alertImages, (std::vector<int>{0, 1, 2}));
    // Every image an item names is in its list.
    EXPECT_EQ(Module->ilAlerts16.size(), 3u);
    // Images 0 and 1 are named by the items, so two is the minimum; more would do no harm.
    EXPECT_GE(Module->ilCustomerAccount.size(), 2u);
    EXPECT_GE(Module->ilEventsBlock.size(), 2u);
}

TEST_F(TDtmSSTest, GlassTablesHoldTheirKindsAtCreationAndCloseBeforeDestruction) {
    const std::vector<std::string> fields = {"Id", "Description", "IsActive", "IsStandard"};
    // The tables begin at kind 1. The "Undefined" entry with value 0, which the matching combos
    // offer, has no row here.
    EXPECT_EQ(RowsOf(Module->tblGlassHolesCutouts, fields),
              (std::vector<std::vector<std::string>>{{"1", "Rectangle Cutout", "True", "True"},
                                                     {"2", "Standard Hole", "True", "True"},
                                                     {"3", "Large Hole", "True", "True"},
                                                     {"4", "U Notch", "True", "True"},
                                                     {"5", "Round Notch", "True", "True"},
                                                     {"6", "Countersunk Hole", "True", "True"}}));
    const auto processes = RowsOf(Module->tblGlassProcess, fields);
    ASSERT_EQ(processes.size(), 8u);
    EXPECT_EQ(processes.front(), (std::vector<std::string>{"1", "Single Outage", "True", "True"}));
    EXPECT_EQ(processes.back(), (std::vector<std::string>{"8", "Complex Panel Charge", "True", "True"}));

    // Called by hand, so the tables can be examined after closing while the module still exists.
    Module->BeforeDestruction();
    EXPECT_FALSE(Module->tblGlassHolesCutouts.Active());
    EXPECT_FALSE(Module->tblGlassProcess.Active());
    Module->BeforeDestruction(); // closed tables stay closed
    EXPECT_FALSE(Module->tblGlassProcess.Active());
}

TEST_F(TDtmSSTest, TheModuleInstallsItsSkinAndForgetsItWhenFreed) {
    // Compares addresses, not settings: the module's own controller must be the one in force, so a
    // change to it takes effect everywhere.
    EXPECT_EQ(&CurrentSkinController(), &Module->SkinController);
    EXPECT_EQ(CurrentSkinController().SkinName, "Office2013White");
    EXPECT_FALSE(CurrentSkinController().NativeStyle);
    EXPECT_TRUE(CurrentSkinController().UseSkins);
    // Turning skins on replaces the application's Qt style as soon as the module is created, not
    // at a later call.
    EXPECT_EQ(QApplication::style()->name().toLower().toStdString(), "fusion") << "skins on at creation";

    // Freeing the module must clear the global pointer and also withdraw its controller; the call
    // below would otherwise reach an object that no longer exists.
    Module.reset();
    EXPECT_EQ(dtmSS, nullptr);
    EXPECT_EQ(CurrentSkinController().SkinName, "Office2013White"); // the default one
}

TEST_F(TDtmSSTest, StylesCarryTheirColours) {
    // An empty QColor is invalid and stands for "not set". It does not compare equal to black, so
    // the table tells a style without a colour from one that sets black, as the white one does for
    // its text.
    struct TCase {
        const char* Name;
        // Refers to the module's style without copying it, so the cases are valid only while the
        // module lives.
        const TStyleValues& Style;
        QColor Color;
        QColor TextColor;
        bool Bold;
    };
    const TCase cases[] = {
        {"stlBold", Module->stlBold, {}, {}, true},
        {"stlSearchText", Module->stlSearchText, {}, QColor(0, 0, 255), false},
        {"stlBoldBlue", Module->stlBoldBlue, {}, QColor(0, 0, 255), true},
        {"stlDisabled", Module->stlDisabled, QColor(192, 192, 192), {}, false},
        {"StyleCostPrice", Module->StyleCostPrice, {}, QColor(0, 64, 128), false},
        {"StyleProfitPlus", Module->StyleProfitPlus, {}, QColor(0, 128, 0), false},
        {"StyleProfitMinus", Module->StyleProfitMinus, {}, QColor(255, 0, 0), false},
        {"styleError_HasPriceHasNoFinish",
         Module->styleError_HasPriceHasNoFinish,
         QColor(255, 0, 255),
         {},
         false},
        {"styleWhite_HasFinish_PriceNull", Module->styleWhite_HasFinish_PriceNull, QColor(255, 255, 255),
         QColor(0, 0, 0), false},
        {"styleRed_PriceAsZero", Module->styleRed_PriceAsZero, QColor(255, 0, 0), {}, false},
        {"StyleControllerInfoText", Module->StyleControllerInfoText, {}, QColor(55, 105, 205), true},
        {"StyleControllerInfoTextError", Module->StyleControllerInfoTextError, {}, QColor(255, 0, 0), false},
        {"StyleControllerInfoTextOk", Module->StyleControllerInfoTextOk, {}, QColor(0, 128, 0), false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(test.Style.Color, test.Color);
        EXPECT_EQ(test.Style.TextColor, test.TextColor);
        EXPECT_EQ(test.Style.Bold, test.Bold);
    }
    // This style has two separate colours for its font and its text, so it is checked apart from
    // the table above.
    EXPECT_EQ(Module->StyleControllerBold.FontColor, QColor(0, 128, 255));
    EXPECT_EQ(Module->StyleControllerBold.TextColor, QColor(255, 255, 0));
}

TEST_F(TDtmSSTest, CustomerLookupsReadTheirTables) {
    // The name and number lookups read different tables, each sorted by its own leading field, and
    // list the same two fields in opposite order.
    EXPECT_EQ(Module->cbxCustomerName.ListSource, &Module->dsCustomersByName);
    EXPECT_EQ(Module->cbxCustomerName.ListFieldNames, "CompanyName;CompanyNumber");
    EXPECT_EQ(Module->cbxCustomerNumber.ListSource, &Module->dsCustomersByNumber);
    EXPECT_EQ(Module->cbxCustomerNumber.ListFieldNames, "CompanyNumber;CompanyName");
    // Only the number lookup is compared with the editable style; the name lookup must stay
    // limited to its list.
    EXPECT_EQ(Module->cbxCustomerNumber.DropDownListStyle, TDropDownListStyle::Editable);
    EXPECT_EQ(Module->cbxCustomerName.DropDownListStyle, TDropDownListStyle::FixedList);
    EXPECT_EQ(Module->cbxCustomerEmail.ListFieldNames, "Email");
    // The loop goes over pointers, so the module's own properties are read and not copies.
    for (const TLookupComboProperties* combo :
         {&Module->cbxCustomerName, &Module->cbxCustomerNumber, &Module->cbxCustomerPhone,
          &Module->cbxCustomerMobile, &Module->cbxCustomerEmail}) {
        EXPECT_EQ(combo->KeyFieldNames, "Id");
        EXPECT_EQ(combo->DropDownRows, 20);
        EXPECT_TRUE(combo->DropDownAutoSize);
    }
}

// --- customers -----------------------------------------------------------------------------------

TEST_F(TDtmSSTest, CustomersWithoutACompanyNumberAreListedByNameOnly) {
    // Inserted in an order that is neither by name nor by number, so a correct listing has to come
    // from sorting.
    const int64_t zeta = NewCustomerWith("Zeta Glass", {{"companyNumber", "C-200"},
                                                        {"contactName", "Zoe"},
                                                        {"phone", "555-1"},
                                                        {"mobile", "07-1"},
                                                        {"email", "zoe@zeta.test"}});
    const int64_t alpha = NewCustomerWith("Alpha Baths", {{"companyNumber", "C-100"}});
    const int64_t none = NewCustomerWith("Middle Homes", nlohmann::json::object());
    // A number made of spaces counts as no number: this customer belongs in the name list but not
    // in the number list.
    const int64_t blanks = NewCustomerWith("Blank Number Ltd", {{"companyNumber", "   "}});
    // LoadCustomers reads the session's list, so the rows just inserted have to be fetched into it
    // first.
    Cache->RefreshCustomers();

    Module->LoadCustomers();

    std::vector<std::string> names;
    std::set<std::string> numbered;
    for (const auto& row : RowsOf(Module->tblCustomersByName, {"CompanyName"}))
        names.push_back(row[0]);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // No customer may be dropped from the name list, whatever fields are missing.
    EXPECT_EQ(names.size(), CustomerList()->size());
    for (const auto& row : RowsOf(Module->tblCustomersByNumber, {"Id", "CompanyNumber"})) {
        numbered.insert(row[0]);
        // The search gives npos for an empty text and for one made of spaces only, so both forms
        // of a blank number are caught.
        EXPECT_FALSE(row[1].find_first_not_of(' ') == std::string::npos) << "a blank number is listed";
    }
    for (const int64_t id : {zeta, alpha, none, blanks})
        EXPECT_TRUE(Module->tblCustomersByName.Locate("Id", TDAValue::Integer(id))) << id;
    EXPECT_TRUE(numbered.count(std::to_string(zeta)));
    EXPECT_TRUE(numbered.count(std::to_string(alpha)));
    EXPECT_FALSE(numbered.count(std::to_string(none)));
    EXPECT_FALSE(numbered.count(std::to_string(blanks)));

    // Moves the cursor to the row that the field reads below depend on.
    ASSERT_TRUE(Module->tblCustomersByName.Locate("Id", TDAValue::Integer(zeta)));
    std::vector<std::string> zetaRow;
    // Reads all six fields from one row, so a value copied into the wrong column shows up in the
    // comparison.
    for (const char* field : {"CompanyName", "CompanyNumber", "ContactName", "Phone", "Mobile", "Email"})
        zetaRow.push_back(Module->tblCustomersByName.FieldByName(field).AsString());
    EXPECT_EQ(zetaRow,
              (std::vector<std::string>{"Zeta Glass", "C-200", "Zoe", "555-1", "07-1", "zoe@zeta.test"}));

    // By number: C-100 before C-200.
    std::vector<std::string> numbers;
    for (const auto& row : RowsOf(Module->tblCustomersByNumber, {"CompanyNumber"}))
        numbers.push_back(row[0]);
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_LT(std::find(numbers.begin(), numbers.end(), "C-100"),
              std::find(numbers.begin(), numbers.end(), "C-200"));
}

TEST_F(TDtmSSTest, LoadingCustomersAgainReplacesTheRowsAndLeavesControlsEnabled) {
    Cache->RefreshCustomers();
    Module->LoadCustomers();
    // The count after the first load is the reference. A second load that appended would double
    // it.
    const size_t before = RowsOf(Module->tblCustomersByName, {"Id"}).size();
    Module->LoadCustomers();
    EXPECT_EQ(RowsOf(Module->tblCustomersByName, {"Id"}).size(), before);
    EXPECT_FALSE(Module->tblCustomersByName.ControlsDisabled());
    EXPECT_FALSE(Module->tblCustomersByNumber.ControlsDisabled());
}

TEST_F(TDtmSSTest, PostingCustomersChangedRebuildsTheLookupsAndStillReachesOtherReceivers) {
    Cache->RefreshCustomers();
    Module->LoadCustomers();
    // Declared before listPage: the connection writes into this vector and ends when listPage is
    // destroyed, which happens first.
    std::vector<std::pair<int, qint64>> seen;
    QObject listPage;
    QObject::connect(&TAppNotifier::Instance(), &TAppNotifier::Changed, &listPage,
                     [&](int AMessage, qint64 AWParam) { seen.emplace_back(AMessage, AWParam); });

    TLookupComboBox byName;
    // The combo is attached to the shared properties before the change, so it has to pick up the
    // rebuilt rows by itself.
    byName.SetRepositoryItem(&Module->cbxCustomerName);
    byName.show();
    const int shownBefore = byName.count();

    const int64_t id = NewCustomerWith("Posted Customer", {{"companyNumber", "P-1"}});
    // The cache is refreshed before the message is posted, because the rebuild reads the cached
    // list and does not fetch the customers itself.
    Cache->RefreshCustomers();
    // Posting only queues the message. The lookups stay as they are until the pending events run,
    // which the next check proves.
    PostAppMessage(cMsgCustomersChanged, 3);
    EXPECT_FALSE(Module->tblCustomersByName.Locate("Id", TDAValue::Integer(id))) << "posted, not yet run";

    RunPending();
    EXPECT_TRUE(Module->tblCustomersByName.Locate("Id", TDAValue::Integer(id)));
    EXPECT_TRUE(Module->tblCustomersByNumber.Locate("Id", TDAValue::Integer(id)));
    // A combo showing the shared lookup lists the new customer by name.
    EXPECT_EQ(byName.count(), shownBefore + 1);
    byName.SetEditValue(id);
    EXPECT_EQ(byName.currentText().toStdString(), "Posted Customer");
    // The other receiver gets the message once, with its parameter 3 intact, so the module's
    // handling neither swallows nor repeats it.
    EXPECT_EQ(seen, (std::vector<std::pair<int, qint64>>{{cMsgCustomersChanged, 3}}));
    EXPECT_TRUE(Asked->Messages.empty());
}

TEST_F(TDtmSSTest, ARebuildThatFailsOnItsMessageShowsOneErrorAndTheMessageStillReachesOthers) {
    Cache->RefreshCustomers();
    auto broken = std::make_shared<TCustomer>(std::make_shared<TAddress>(), std::make_shared<TAddress>());
    // An id that cannot be read as an integer makes the rebuild raise while it is filling the
    // tables.
    broken->SetId(TVariant("not a number"));
    broken->SetCompanyName("Broken");
    // Goes into the live cached list, since that is what the message handler reads.
    CustomerList()->push_back(broken);
    int seen = 0;
    QObject listPage;
    QObject::connect(&TAppNotifier::Instance(), &TAppNotifier::Changed, &listPage,
                     [&](int, qint64) { ++seen; });

    // The answer is queued before the message runs, so the error box has a reply waiting when it
    // appears.
    Asked->MessageAnswers.push_back(TMsgDlgBtn::mbOK);
    PostAppMessage(cMsgCustomersChanged, 0);
    RunPending();

    // The error is dealt with inside the module's own handling; the other receiver still hears of
    // the change.
    EXPECT_EQ(seen, 1);
    ASSERT_EQ(Asked->Messages.size(), 1u) << "one error box";
    EXPECT_NE(Asked->Messages[0].Text.find("not a number"), std::string::npos) << Asked->Messages[0].Text;
    // The failed rebuild has to enable the controls again, or bound editors would stay frozen.
    EXPECT_FALSE(Module->tblCustomersByName.ControlsDisabled());
    EXPECT_FALSE(Module->tblCustomersByNumber.ControlsDisabled());
    // Takes the broken entry out again, so nothing later in the session trips over it.
    CustomerList()->pop_back();
}

TEST_F(TDtmSSTest, OtherMessagesLeaveTheCustomerLookupsAlone) {
    Cache->RefreshCustomers();
    Module->LoadCustomers();
    const int64_t id = NewCustomerWith("Not Yet Listed", nlohmann::json::object());
    // The cached list already contains the new customer, so its absence from the lookup proves
    // that no rebuild took place.
    Cache->RefreshCustomers();
    PostAppMessage(cMsgJobsChanged, 0);
    PostAppMessage(cMsgLookupsChanged, 0);
    RunPending();
    EXPECT_FALSE(Module->tblCustomersByName.Locate("Id", TDAValue::Integer(id)));
}

// --- job statuses and users ----------------------------------------------------------------------

TEST_F(TDtmSSTest, JobStatusesAreRebuiltInListOrderAndOnTheirMessage) {
    int rebuilds = 0;
    // Counts announcements: clearing and refilling the items must reach a listener as one change,
    // however many statuses there are.
    Module->cbxJobStatus.Subscribe([&] { ++rebuilds; });
    Cache->RefreshJobStatuses();
    Module->LoadJobStatuses();
    EXPECT_EQ(rebuilds, 1) << "one rebuild, told once";
    TItems expected;
    for (const auto& status : *JobStatusList())
        expected.emplace_back(status->GetId().AsInteger(), status->GetDescription());
    // Without this, two empty lists would compare equal and the check would prove nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ItemsOf(Module->cbxJobStatus), expected);

    const int64_t added =
        InsertEntity(Db(), "jobstatuses", AccountId,
                     nlohmann::json({{"description", "Awaiting glass"}, {"sortOrder", 99}}).dump());
    Cache->RefreshJobStatuses();
    PostAppMessage(cMsgJobStatusesChanged, 0);
    // The message is still queued, so the new status must not be found yet.
    EXPECT_EQ(Module->cbxJobStatus.IndexOfValue(added), -1);
    TImageComboBox statusCombo;
    // Attached before the pending message runs, so the combo shows the new status only if it
    // follows the change of its items.
    statusCombo.SetRepositoryItem(&Module->cbxJobStatus);
    RunPending();
    statusCombo.SetEditValue(added);
    EXPECT_EQ(statusCombo.currentText().toStdString(), "Awaiting glass")
        << "a combo showing the items follows";
    const int index = Module->cbxJobStatus.IndexOfValue(added);
    // The index is used to read an item next, so a missing status has to end the test here.
    ASSERT_GE(index, 0);
    EXPECT_EQ(Module->cbxJobStatus.Items[static_cast<size_t>(index)].Description, "Awaiting glass");
    EXPECT_EQ(Module->cbxJobStatus.Items.size(), expected.size() + 1);
}

TEST_F(TDtmSSTest, UsersAreListedByDisplayName) {
    Module->LoadUsers();
    TItems expected;
    // The expected pairs come from the cached list itself, so ids, names and order must all match
    // it.
    for (const auto& user : *Cache->GetUserList())
        expected.emplace_back(user->GetId().AsInteger(), user->GetDisplayName());
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ItemsOf(Module->cbxUsers), expected);
    // Loading a second time onto a filled list must not repeat the users.
    Module->LoadUsers();
    EXPECT_EQ(ItemsOf(Module->cbxUsers), expected) << "a second load replaces the items";
}

// --- part surcharges and the part grid view ------------------------------------------------------

class TDtmSSSurchargeTest : public TDtmSSTest {
protected:
    // Appends a part of APartType to the account's first catalogue and stores it.
    int64_t AddPart(int APartType, const std::string& AItemCode, const std::string& ADescription) {
        // The back end gives the part its id, so the Id is read only after PostApplyUpdates has
        // stored the row, which must still be the current one.
        TDBPartMaster& parts = DAStorage().Parts();
        parts.Append();
        parts.SetFieldByName("PartType", TDAValue::Integer(APartType));
        parts.SetFieldByName("ItemCode", TDAValue::Text(AItemCode));
        parts.SetFieldByName("Description", TDAValue::Text(ADescription));
        parts.SetFieldByName("Properties", TDAValue::Text(""));
        parts.PostApplyUpdates();
        return parts.FieldByName("Id").AsInteger();
    }

    // Fetches the expected ids directly with SQL, independent of the table store. QueryInt returns
    // one number, so the rows are counted first and then read one at a time by offset. Part type
    // 18 is "Surcharge".
    std::set<int64_t> AccountSurchargesOnTheBackEnd() {
        std::set<int64_t> ids;
        const int count =
            static_cast<int>(Db().QueryInt("SELECT COUNT(*) FROM \"PartMaster\" p JOIN \"PartCatalogue\" c "
                                           "ON c.\"Id\" = p.\"PartCatalogueId\" "
                                           "WHERE p.\"PartType\" = 18 AND c.\"AccountId\" = " +
                                           Account()));
        // The offsets give each row once only because every query sorts by Id.
        for (int i = 0; i < count; ++i)
            ids.insert(Db().QueryInt("SELECT p.\"Id\" FROM \"PartMaster\" p JOIN \"PartCatalogue\" c ON "
                                     "c.\"Id\" = p.\"PartCatalogueId\" "
                                     "WHERE p.\"PartType\" = 18 AND c.\"AccountId\" = " +
                                     Account() + " ORDER BY p.\"Id\" LIMIT 1 OFFSET " + std::to_string(i)));
        return ids;
    }

    // A set ignores the order of the rows, which this comparison does not check.
    std::set<int64_t> SurchargeIds() {
        std::set<int64_t> ids;
        for (const auto& row : RowsOf(Module->tblPartSurcharges, {"Id"}))
            ids.insert(std::stoll(row[0]));
        return ids;
    }
};

TEST_F(TDtmSSSurchargeTest, SurchargesAreExactlyTheAccountsOnesUnselectedAndThePartsFilterIsKept) {
    const int64_t delivery = AddPart(18, "SUR-DEL", "Delivery surcharge");
    const int64_t weekend = AddPart(18, "SUR-WKD", "Weekend surcharge");
    // A part of the same account but of another type, so the type has to be tested. It also serves
    // as the row on which the parts table stands.
    const int64_t handle = AddPart(1, "H-TEST", "A handle, not a surcharge");
    // A catalogue of another account with a surcharge part of its own, held in the store only.
    TDBPartCatalogue& catalogues = DAStorage().PartCatalogues();
    catalogues.Append();
    catalogues.SetFieldByName("Id", TDAValue::Integer(990001));
    // Any account other than the current one will do. The part below is a surcharge in every other
    // respect, so only the account of its catalogue can keep it out.
    catalogues.SetFieldByName("AccountId", TDAValue::Integer(AccountId + 1000));
    catalogues.SetFieldByName("Description", TDAValue::Text("Somebody else's catalogue"));
    catalogues.SetFieldByName("IsMetric", TDAValue::Boolean(true));
    catalogues.Post();
    TDBPartMaster& parts = DAStorage().Parts();
    parts.Append();
    parts.SetFieldByName("Id", TDAValue::Integer(990002));
    parts.SetFieldByName("PartCatalogueId", TDAValue::Integer(990001));
    // Same type as the real surcharges. A walk that looked at the parts alone would list it.
    parts.SetFieldByName("PartType", TDAValue::Integer(18));
    parts.SetFieldByName("ItemCode", TDAValue::Text("SUR-OTHER"));
    parts.SetFieldByName("Description", TDAValue::Text("Another account's surcharge"));
    parts.Post();

    parts.SetFilter("IsActive = True");
    parts.SetFiltered(true);
    // Puts the cursor on a row that passes the filter, so the place can be compared after the
    // walk.
    ASSERT_TRUE(parts.Locate("Id", TDAValue::Integer(handle)));
    // A filter that hides the account's own catalogues: every catalogue row is still walked.
    catalogues.SetFilter("Id = 990001");
    catalogues.SetFiltered(true);
    // The visible catalogue is the foreign one. If the walk respected the filter, the result would
    // hold none of the account's surcharges.
    ASSERT_TRUE(catalogues.Locate("Id", TDAValue::Integer(990001)));

    Module->LoadPartSurcharges();

    const std::set<int64_t> expected = AccountSurchargesOnTheBackEnd();
    EXPECT_TRUE(expected.count(delivery));
    EXPECT_TRUE(expected.count(weekend));
    EXPECT_GE(expected.size(), 3u) << "the demo's own surcharge and the two added";
    EXPECT_EQ(SurchargeIds(), expected);
    // The rows start unticked; the user selects from them afterwards.
    for (const auto& row : RowsOf(Module->tblPartSurcharges, {"Selected"}))
        EXPECT_EQ(row[0], "False");
    ASSERT_TRUE(Module->tblPartSurcharges.Locate("Id", TDAValue::Integer(weekend)));
    EXPECT_EQ(Module->tblPartSurcharges.FieldByName("Description").AsString(), "Weekend surcharge");

    // The walk needs its own view of the parts, so filter text, filter state, row and enabled
    // controls each have to be put back.
    EXPECT_EQ(parts.Filter(), "IsActive = True");
    EXPECT_TRUE(parts.Filtered());
    EXPECT_EQ(parts.FieldByName("Id").AsInteger(), handle);
    EXPECT_FALSE(parts.ControlsDisabled());
    EXPECT_EQ(catalogues.FieldByName("Id").AsInteger(), 990001);
    EXPECT_EQ(catalogues.Filter(), "Id = 990001");
    EXPECT_TRUE(catalogues.Filtered());
    EXPECT_FALSE(catalogues.ControlsDisabled());
    // Removes the foreign part and its catalogue, which were posted to the store but not sent.
    parts.CancelUpdates();
    catalogues.CancelUpdates();
}

TEST_F(TDtmSSSurchargeTest, AFailingWalkPutsBackTheFiltersAndRowsOfBothTables) {
    TDBPartCatalogue& catalogues = DAStorage().PartCatalogues();
    TDBPartMaster& parts = DAStorage().Parts();
    catalogues.SetFilter("Id > 0");
    catalogues.SetFiltered(true);
    catalogues.Last();
    const int64_t catalogueRow = catalogues.FieldByName("Id").AsInteger();
    // The text is set and the filter is off, so restoring must not switch it on.
    parts.SetFilter("PartType = 1");
    parts.SetFiltered(false);
    parts.Close(); // the walk of the parts fails on the closed table

    // The error appears in the inner walk over the parts while the outer one over the catalogues
    // is under way, so both tables must be restored as it passes through.
    EXPECT_THROW(Module->LoadPartSurcharges(), EkwException);

    EXPECT_EQ(catalogues.Filter(), "Id > 0");
    EXPECT_TRUE(catalogues.Filtered());
    EXPECT_EQ(catalogues.FieldByName("Id").AsInteger(), catalogueRow);
    EXPECT_FALSE(catalogues.ControlsDisabled());
    EXPECT_EQ(parts.Filter(), "PartType = 1");
    EXPECT_FALSE(parts.Filtered());
    EXPECT_FALSE(parts.ControlsDisabled());
    // After the failure the target table is open and empty: a view bound to it shows no rows
    // instead of half a list.
    EXPECT_TRUE(Module->tblPartSurcharges.Active());
    EXPECT_TRUE(Module->tblPartSurcharges.IsEmpty());
}

TEST_F(TDtmSSSurchargeTest, TheSurchargeGridViewShowsItsTable) {
    Module->LoadPartSurcharges();
    const auto model = Module->tvPartSurcharges.CreateModel();
    EXPECT_EQ(model->RecordCount(), Module->tblPartSurcharges.RecordCount());
    // The comparison at the end reads record 0, so at least one surcharge must be there.
    ASSERT_GT(model->RecordCount(), 0);
    const int selected = model->ColumnByField("Selected");
    const int description = model->ColumnByField("Description");
    ASSERT_GE(selected, 0);
    ASSERT_GE(description, 0);
    EXPECT_TRUE(model->Column(selected).Visible);
    EXPECT_FALSE(model->Column(model->ColumnByField("Id")).Visible);
    EXPECT_EQ(Module->tvPartSurcharges.EditableFields, (std::vector<std::string>{"Selected"}));
    // Moves the table to its first row, which corresponds to record 0 of the model.
    Module->tblPartSurcharges.First();
    EXPECT_EQ(model->Value(0, description).AsString(),
              Module->tblPartSurcharges.FieldByName("Description").AsString());
}

TEST_F(TDtmSSSurchargeTest, ATickInTheSurchargeGridIsWrittenIntoTheListAtOnce) {
    AddPart(18, "SUR-DEL", "Delivery surcharge");
    Module->LoadPartSurcharges();
    const auto model = Module->tvPartSurcharges.CreateModel();
    const int selected = model->ColumnByField("Selected");
    const int description = model->ColumnByField("Description");
    ASSERT_GT(model->RecordCount(), 0);
    // Only the tick column accepts input, and ImmediatePost makes a change count without leaving
    // the cell.
    EXPECT_TRUE(model->IsEditable(selected));
    EXPECT_TRUE(model->Column(selected).CheckBox);
    EXPECT_TRUE(model->Column(selected).ImmediatePost);
    EXPECT_FALSE(model->IsEditable(description));

    TGridView grid;
    grid.resize(400, 200);
    grid.SetGridModel(model.get());
    grid.show();
    QApplication::setActiveWindow(&grid);
    // Lets the window process its pending events before the cell's position is asked for; the
    // click depends on that position.
    RunPending();
    // The index starts from the record's row and moves sideways to the tick column, so the test
    // does not rely on where that column stands.
    const QModelIndex cell = grid.IndexOfRecord(0).siblingAtColumn(selected);
    // visualRect is given in viewport coordinates, so the click has to go to the viewport and not
    // to the grid widget.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    // Finds the record behind the clicked row by its key, so the check below reads the same row in
    // the table.
    const int64_t id = model->RecordId(0).AsInteger();
    ASSERT_TRUE(Module->tblPartSurcharges.Locate("Id", TDAValue::Integer(id)));
    EXPECT_TRUE(Module->tblPartSurcharges.FieldByName("Selected").AsBoolean());
    // Browse means the edit has been posted. A tick still waiting in an open edit would leave the
    // table in another state.
    EXPECT_EQ(Module->tblPartSurcharges.State(), TDataSetState::Browse);
    // Detaches the grid from the model before either of them is destroyed.
    grid.SetGridModel(nullptr);
}

TEST_F(TDtmSSTest, ThePartsGridViewIsBoundToTheStoresPartsTable) {
    // The view has no data source until HookupGridViewsToDataTable has run, so a model cannot be
    // created from it before then.
    EXPECT_THROW(Module->tvParts.CreateModel(), EkwDeveloperException) << "not bound before the hook-up";
    Module->HookupGridViewsToDataTable();
    // The view shares the data source of the store's own table, so it shows that table's rows and
    // no copy.
    EXPECT_EQ(Module->tvParts.DataSource, DAStorage().Parts().DataSource());
    EXPECT_FALSE(Module->tvParts.FilterBoxVisible);

    const auto model = Module->tvParts.CreateModel();
    EXPECT_EQ(model->RecordCount(), DAStorage().Parts().RecordCount());
    std::vector<std::string> visible;
    for (int column = 0; column < model->ColumnCount(); ++column)
        if (model->Column(column).Visible)
            visible.push_back(model->Column(column).Caption);
    // Only these two columns are shown. PartType and Reserved42 are checked below as columns that
    // exist without being visible.
    EXPECT_EQ(visible, (std::vector<std::string>{"Item Code", "Description"}));
    ASSERT_NE(Module->tvParts.ColumnByField("PartType"), nullptr);
    EXPECT_FALSE(Module->tvParts.ColumnByField("PartType")->Visible);
    ASSERT_NE(Module->tvParts.ColumnByField("Reserved42"), nullptr);
}

TEST_F(TDtmSSTest, StoreProceduresBeforeTheStoreExistsSayTheDatabaseIsNotInitialised) {
    // The module was created while the store existed, so what is tested is a procedure that finds
    // the store gone when it is called.
    FreeDAStorage();
    // Both procedures need the store and must report its absence with the same message, so they
    // share one check.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { Module->HookupGridViewsToDataTable(); },
             [&] { Module->LoadPartSurcharges(); },
         }) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const EkwException& error) {
            // Only part of the text is compared, so wording around the message may vary.
            EXPECT_NE(std::string(error.what()).find("Database not initialised!"), std::string::npos)
                << error.what();
        }
    }
}
