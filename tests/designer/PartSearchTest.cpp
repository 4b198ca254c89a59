// "Hardware", the part picker, against the demo back end (two part catalogues): the ticks of its
// two lists filter the table store's part table, surcharges never show, a search text with a
// quote finds its parts, the last tick cannot go, the ticks persist per user, the table gets its
// own filter back, and a confirmed row gives independent copies of its part.
#include "designer/ShowerEditorFixture.h"
#include "forms/CheckListClick.h"
#include "forms/designer/ufrmPartSearch.h"
#include "forms/framework/CheckListBox.h"
#include "forms/framework/Grid.h"
#include "forms/framework/GridModels.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <set>

namespace vardell {
namespace {


// A plain copy of one row's fields, so a list of these stays comparable after the filter changes
// or the table's cursor moves on.
struct TShownPart {
    int Id;
    int CatalogueId;
    int Type;
    std::string ItemCode;
    std::string Description;
};

// Tests call Open() before Shown(), KeepOnlyGroup() or TypeSearch(), which all go through Search.
// AllParts() reads the table store directly and works with no form open.
class PartSearchTest : public TShowerEditorTest {
protected:
    // The form's registry key.
    static std::string Key() { return GetFormsRegistryKey() + "\\TfrmPartSearch"; }

    void TearDown() override {
        // The form goes first, while what the base fixture set up is still in place.
        Search.reset();
        TShowerEditorTest::TearDown();
    }

    TfrmPartSearch& Open() {
        // The new form is built before the assignment lets go of an old one, so a test that opens
        // twice resets Search in between.
        Search = TfrmCustom::Create<TfrmPartSearch>(nullptr);
        Search->show();
        // Qt reports hasFocus() only for a widget in the active window, so the focus checks depend
        // on this.
        QApplication::setActiveWindow(Search.get());
        // A failed wait is only recorded and the test goes on: GoogleTest's ASSERT macros need a
        // function that returns void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Search.get()));
        RunPending();
        return *Search;
    }

    // The rows the part table lets through now, as the grid shows them.
    std::vector<TShownPart> Shown() {
        std::vector<TShownPart> rows;
        TDataRowsModel& model = *Search->tvData;
        // Ties the model to what is on screen; with equal counts the rows read below can stand for
        // the visible ones. They keep the model's order, so an index in the result is also a
        // record index.
        EXPECT_EQ(Search->grdData->VisibleRecordCount(), model.RecordCount());
        for (int r = 0; r < model.RecordCount(); ++r)
            rows.push_back({static_cast<int>(model.Value(r, Search->tvDataId).AsInteger()),
                            static_cast<int>(model.Value(r, Search->tvDataPartCatalogueId).AsInteger()),
                            static_cast<int>(model.Value(r, Search->tvDataPartType).AsInteger()),
                            model.Value(r, Search->tvDataItemCode).AsString(),
                            model.Value(r, Search->tvDataDescription).AsString()});
        return rows;
    }

    std::set<int> ShownTypes() {
        // Duplicates collapse, so count() on the result is 0 or 1: it tells whether a type is
        // listed, not how many parts have it.
        std::set<int> types;
        for (const TShownPart& part : Shown())
            types.insert(part.Type);
        return types;
    }

    // Every row of the part table, whatever a filter says.
    std::vector<TShownPart> AllParts() {
        TDBPartMaster& parts = DAStorage().Parts();
        // Must be paired with RestoreFilter() below. Without the pair the table would stay
        // unfiltered for the form and for later checks of its filter and of
        // PreservedFilterCount().
        parts.PreserveFilter();
        parts.SetFiltered(false);
        std::vector<TShownPart> rows;
        for (parts.First(); !parts.Eof(); parts.Next())
            rows.push_back({static_cast<int>(parts.FieldByName("Id").AsInteger()),
                            static_cast<int>(parts.FieldByName("PartCatalogueId").AsInteger()),
                            static_cast<int>(parts.FieldByName("PartType").AsInteger()),
                            parts.FieldByName("ItemCode").AsString(), parts.FieldByName("Description").AsString()});
        parts.RestoreFilter();
        return rows;
    }

    // Unticks, by clicks, every part group but the one captioned ACaption.
    void KeepOnlyGroup(const char* ACaption) {
        TCheckListBox& groups = *Search->lbxPartGroup;
        // Real clicks run the form's own handling of a tick. Items already off are skipped, since
        // a click would turn them on. The group to keep must be ticked beforehand, or the loop
        // would reach the last tick, which the form refuses to clear.
        for (int i = 0; i < groups.Count(); ++i)
            if (groups.ItemText(i).toStdString() != ACaption && groups.Checked(i))
                ClickCheckBoxOf(groups, i);
    }

    void TypeSearch(const QString& AText) {
        Search->edtSearch->setFocus();
        // The keys add to whatever text is already there. Callers read Shown() straight afterwards
        // without RunPending(), so the list has to follow the typing at once.
        QTest::keyClicks(Search->edtSearch, AText);
    }

    // Empty until Open(). It keeps the form alive after it closes, which lets tests read the modal
    // result, the chosen part and the quantity from a hidden form.
    TFormPtr<TfrmPartSearch> Search;
};

TEST_F(PartSearchTest, TheGroupsAreTheFixedSixInTagOrderAllTickedAtFirst) {
    TfrmPartSearch& search = Open();
    TCheckListBox& groups = *search.lbxPartGroup;
    std::vector<std::string> captions;
    for (int i = 0; i < groups.Count(); ++i) {
        captions.push_back(groups.ItemText(i).toStdString());
        // Tags count from 1 and indexes from 0. The registry values carry the tag: "Vinyl" at
        // index 4 has tag 5 and is stored as "lbxPartGroup[5]".
        EXPECT_EQ(groups.Tag(i), i + 1);
        EXPECT_TRUE(groups.Checked(i));
    }
    // Comparing the whole vector also fixes the number of groups, which the loop above takes from
    // the list itself.
    EXPECT_EQ(captions, (std::vector<std::string>{"Hinges", "Clamps", "Channel", "Handles", "Vinyl", "Other"}));
    EXPECT_EQ(search.windowTitle().toStdString(), "Hardware");
    EXPECT_TRUE(search.btnOk->isEnabled()) << "OK can be pressed without a change";
    EXPECT_EQ(search.edtQuantity->value(), 1);
    EXPECT_EQ(search.edtQuantity->minimum(), 1);
    EXPECT_TRUE(search.edtSearch->hasFocus());
}

TEST_F(PartSearchTest, TwoCataloguesShowTheirListAndColumnAndEachFiltersItsParts) {
    TfrmPartSearch& search = Open();
    TCheckListBox& catalogues = *search.lbxCatalogues;
    ASSERT_EQ(catalogues.Count(), 2);
    EXPECT_TRUE(search.grpCatalogueFilter->isVisible());
    EXPECT_TRUE(search.tvData->Column(search.tvDataPartCatalogueId).Visible);
    // The order of the two catalogues is not assumed; the caption decides between index 0 and 1.
    // The tag is the catalogue's Id, so it can be compared with a part's CatalogueId.
    const int accessories = catalogues.Tag(catalogues.ItemText(0).toStdString() == "Bathroom accessories" ? 0 : 1);
    const std::set<int> bothCatalogues = [&] {
        std::set<int> ids;
        for (const TShownPart& part : Shown())
            ids.insert(part.CatalogueId);
        return ids;
    }();
    EXPECT_EQ(bothCatalogues.size(), 2U);
    // The Catalog column shows the catalogue's description.
    const std::vector<TShownPart> rows = Shown();
    const auto hook = std::find_if(rows.begin(), rows.end(), [](const TShownPart& A) { return A.ItemCode == "HK-01"; });
    ASSERT_NE(hook, rows.end());
    // The cell's value is the catalogue Id, while DisplayText gives what the user reads. The
    // iterator's offset serves as the record index because Shown() keeps the model's order.
    EXPECT_EQ(search.tvData->DisplayText(static_cast<int>(hook - rows.begin()), search.tvDataPartCatalogueId)
                  .toStdString(),
              "Bathroom accessories");

    // Unticking the hardware catalogue leaves the accessories only, and the column goes.
    ClickCheckBoxOf(catalogues, catalogues.IndexOfTag(accessories) == 0 ? 1 : 0);
    const std::vector<TShownPart> only = Shown();
    // An empty list would let the loop below pass without checking a part.
    ASSERT_FALSE(only.empty());
    for (const TShownPart& part : only)
        EXPECT_EQ(part.CatalogueId, accessories) << part.ItemCode;
    // The column depends on the ticked catalogues, not on those in the list: two are still listed
    // here.
    EXPECT_FALSE(search.tvData->Column(search.tvDataPartCatalogueId).Visible);
}

TEST_F(PartSearchTest, WithOneCatalogueTheListAndTheColumnAreHidden) {
    TDBPartCatalogue& catalogues = DAStorage().PartCatalogues();
    catalogues.First();
    const int only = static_cast<int>(catalogues.FieldByName("Id").AsInteger());
    // The filter is narrowed before the form opens, because the form fills its catalogue list on
    // opening. The Id was read first, while the cursor stood on the first row.
    catalogues.PreserveFilter();
    catalogues.SetFilter("Id = " + std::to_string(only));
    catalogues.SetFiltered(true);
    TfrmPartSearch& search = Open();
    // Restoring right after opening does not bring the second catalogue back: the count below is
    // still 1.
    catalogues.RestoreFilter();
    ASSERT_EQ(search.lbxCatalogues->Count(), 1);
    EXPECT_FALSE(search.grpCatalogueFilter->isVisible());
    EXPECT_TRUE(search.grpPartGroupFilter->isVisible());
    EXPECT_FALSE(search.tvData->Column(search.tvDataPartCatalogueId).Visible);
    for (const TShownPart& part : Shown())
        EXPECT_EQ(part.CatalogueId, only);
}

TEST_F(PartSearchTest, OnlyHandlesTickedListsHandlesAndSurchargesNeverShow) {
    const std::vector<TShownPart> all = AllParts();
    // Without a surcharge in the table, its absence from the list would prove nothing.
    ASSERT_TRUE(std::any_of(all.begin(), all.end(),
                            [](const TShownPart& A) { return A.Type == static_cast<int>(TPartType::ptSurcharge); }))
        << "the demo has a surcharge part";
    TfrmPartSearch& search = Open();
    // Everything ticked, "Other" included: no surcharge, but the other "Other" types.
    const std::set<int> everything = ShownTypes();
    EXPECT_EQ(everything.count(static_cast<int>(TPartType::ptSurcharge)), 0U);
    EXPECT_EQ(everything.count(static_cast<int>(TPartType::ptSliderKit)), 1U);
    EXPECT_EQ(everything.count(static_cast<int>(TPartType::ptMiscellaneous)), 1U);
    // Types in no group are never listed.
    EXPECT_EQ(everything.count(static_cast<int>(TPartType::ptDoorRoller)), 0U);
    EXPECT_EQ(everything.count(static_cast<int>(TPartType::ptSliderTrack)), 0U);

    KeepOnlyGroup("Handles");
    EXPECT_EQ(ShownTypes(), (std::set<int>{static_cast<int>(TPartType::ptHandle)}));
    // The expected number comes from the unfiltered rows of both catalogues, so it holds only
    // while both are ticked and the search box is empty.
    const size_t handles = static_cast<size_t>(std::count_if(
        all.begin(), all.end(), [](const TShownPart& A) { return A.Type == static_cast<int>(TPartType::ptHandle); }));
    EXPECT_EQ(Shown().size(), handles);

    // The order matters. "Handles" is the only tick left, so turning it off first would be refused
    // with a message; the check for no messages below confirms that neither click was.
    ClickCheckBoxOf(*search.lbxPartGroup, 5); // "Other" on, then "Handles" off
    ClickCheckBoxOf(*search.lbxPartGroup, 3);
    EXPECT_TRUE(Asked->Messages.empty());
    const std::set<int> other = ShownTypes();
    EXPECT_EQ(other.count(static_cast<int>(TPartType::ptSurcharge)), 0U);
    EXPECT_EQ(other.count(static_cast<int>(TPartType::ptHandle)), 0U);
    EXPECT_EQ(other.count(static_cast<int>(TPartType::ptMiscellaneous)), 1U);
}

struct TSearchCase {
    const char* Typed;
    // The test sorts only the codes it finds, so these must be written in sorted order. An empty
    // list means that no part may match.
    std::vector<std::string> ItemCodes; // sorted
};

class PartSearchTextTest : public PartSearchTest, public ::testing::WithParamInterface<TSearchCase> {};

// The text matches item codes and descriptions anywhere, without regard to case; quotes are
// matched as characters and can never change the filter's structure.
TEST_P(PartSearchTextTest, ListsThePartsWhoseCodeOrDescriptionHoldsTheText) {
    TfrmPartSearch& search = Open();
    TypeSearch(QString::fromUtf8(GetParam().Typed));
    std::vector<std::string> codes;
    for (const TShownPart& part : Shown())
        codes.push_back(part.ItemCode);
    std::sort(codes.begin(), codes.end());
    // The filter text is printed on failure, to show which condition let a part in or kept it out.
    EXPECT_EQ(codes, GetParam().ItemCodes) << search.BuildFilter();
    EXPECT_TRUE(DAStorage().Parts().Filtered());
}

// "  ROBE hook " matches only once the outer spaces are trimmed and case is ignored. "clamp 9"
// must come from descriptions, as neither expected code contains it. The two texts with OR would
// add a PartType condition if their quotes closed the literal; taken as plain characters they
// match nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, PartSearchTextTest,
    ::testing::Values(TSearchCase{"'", {"HK-01"}}, TSearchCase{"bather's", {"HK-01"}},
                      TSearchCase{"  ROBE hook ", {"HK-01"}}, TSearchCase{"hd-3", {"HD-300"}},
                      TSearchCase{"towel", {"TB-600"}},
                      TSearchCase{"x' OR PartType = 18 OR Description = 'y", {}},
                      TSearchCase{"') OR (PartType = 18", {}}, TSearchCase{"installation", {}},
                      TSearchCase{"clamp 9", {"GC-90", "WC-90"}}));

TEST_F(PartSearchTest, ClearEmptiesTheTextAndRefocusesTheBox) {
    TfrmPartSearch& search = Open();
    const size_t all = Shown().size();
    TypeSearch("hinge");
    // The text must really have narrowed the list, or the equal sizes after Clear would say
    // nothing.
    ASSERT_LT(Shown().size(), all);
    QTest::mouseClick(search.btnClear, Qt::LeftButton);
    RunPending();
    EXPECT_EQ(search.edtSearch->Text(), "");
    EXPECT_EQ(Shown().size(), all);
    EXPECT_TRUE(search.edtSearch->hasFocus());
}

TEST_F(PartSearchTest, UntickingTheLastItemIsRefusedAndItStaysTicked) {
    TfrmPartSearch& search = Open();
    KeepOnlyGroup("Vinyl");
    const std::string filterBefore = DAStorage().Parts().Filter();
    // The answer is set before the click because the message comes up while the click is handled.
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    TCheckListBox& groups = *search.lbxPartGroup;
    ClickCheckBoxOf(groups, 4);
    ASSERT_EQ(Asked->Messages.size(), 1U);
    EXPECT_EQ(Asked->Messages[0].Text, "You must have at least 1 item selected.");
    EXPECT_TRUE(groups.Checked(4));
    EXPECT_EQ(groups.CheckedCount(), 1);
    // The default is true, so this passes whether the value is absent or stored as true; it fails
    // only if the refused untick was written.
    EXPECT_TRUE(RegReadBool(HKEY_CURRENT_USER, Key(), "lbxPartGroup[5]", true));
    EXPECT_EQ(DAStorage().Parts().Filter(), filterBefore);
    EXPECT_EQ(ShownTypes(), (std::set<int>{static_cast<int>(TPartType::ptVinylProfile)}));

    // The same for the catalogues.
    TCheckListBox& catalogues = *search.lbxCatalogues;
    ClickCheckBoxOf(catalogues, 0);
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    ClickCheckBoxOf(catalogues, 1);
    // Messages accumulate over the test, so the second refusal is entry 1. A total of 2 also shows
    // that unticking the first catalogue raised no message.
    ASSERT_EQ(Asked->Messages.size(), 2U);
    EXPECT_EQ(Asked->Messages[1].Text, "You must have at least 1 item selected.");
    EXPECT_TRUE(catalogues.Checked(1));
}

TEST_F(PartSearchTest, TicksPersistAndTheTableGetsItsFilterBack) {
    TDBPartMaster& parts = DAStorage().Parts();
    parts.SetFilter("IsActive = True");
    // The filter has a text but is switched off, so the form has to put back both the text and the
    // switch.
    parts.SetFiltered(false);
    int accessories = -1;
    {
        TfrmPartSearch& search = Open();
        EXPECT_TRUE(parts.Filtered());
        EXPECT_NE(parts.Filter(), "IsActive = True");
        ClickCheckBoxOf(*search.lbxPartGroup, 1); // "Clamps" off
        // The accessories catalogue off.
        accessories = search.lbxCatalogues->ItemText(0).toStdString() == "Bathroom accessories" ? 0 : 1;
        ClickCheckBoxOf(*search.lbxCatalogues, accessories);
        // Leaving by Cancel still keeps the ticks, as the second opening shows: they are stored
        // when clicked, not on OK.
        search.btnCancel->click();
        RunPending();
        EXPECT_FALSE(search.isVisible());
    }
    // The table has its filter back once the form closes, although the form object lives on until
    // the reset below.
    EXPECT_EQ(parts.Filter(), "IsActive = True");
    EXPECT_FALSE(parts.Filtered());
    EXPECT_EQ(parts.PreservedFilterCount(), 0U);
    // Reading with a default of true means false must really have been stored. Tag 2 is "Clamps",
    // the item at index 1.
    EXPECT_FALSE(RegReadBool(HKEY_CURRENT_USER, Key(), "lbxPartGroup[2]", true));
    EXPECT_FALSE(RegValueExists(HKEY_CURRENT_USER, Key(), "lbxPartGroup[1]"))
        << "a tick not turned is not written";

    Search.reset();
    TfrmPartSearch& again = Open();
    EXPECT_FALSE(again.lbxPartGroup->Checked(1));
    EXPECT_TRUE(again.lbxPartGroup->Checked(0));
    EXPECT_FALSE(again.lbxCatalogues->Checked(accessories));
    // With two catalogues, 1 - accessories is the index of the other one.
    EXPECT_TRUE(again.lbxCatalogues->Checked(1 - accessories));
    EXPECT_EQ(ShownTypes().count(static_cast<int>(TPartType::ptGlassClamp)), 0U);

    // Select All ticks and stores every item of its list.
    QTest::mouseClick(again.lbxPartGroup->SelectAllButton(), Qt::LeftButton);
    EXPECT_EQ(again.lbxPartGroup->CheckedCount(), 6);
    // Here the default is false, so only a stored true passes.
    EXPECT_TRUE(RegReadBool(HKEY_CURRENT_USER, Key(), "lbxPartGroup[2]", false));
    EXPECT_EQ(ShownTypes().count(static_cast<int>(TPartType::ptGlassClamp)), 1U);
    EXPECT_FALSE(again.lbxCatalogues->Checked(accessories)) << "the other list keeps its ticks";
    for (const TShownPart& part : Shown())
        EXPECT_NE(part.ItemCode, "HK-01");
}

TEST_F(PartSearchTest, ACatalogueWithoutAStoredTickStartsTicked) {
    TDBPartCatalogue& catalogues = DAStorage().PartCatalogues();
    catalogues.First();
    const int first = static_cast<int>(catalogues.FieldByName("Id").AsInteger());
    // The value name holds the catalogue's Id, which is also its tag in the list, not its
    // position. The other catalogue has no value and has to come up ticked.
    RegWriteBool(HKEY_CURRENT_USER, Key(), "lbxCatalogues[" + std::to_string(first) + "]", false);
    TfrmPartSearch& search = Open();
    ASSERT_EQ(search.lbxCatalogues->Count(), 2);
    EXPECT_FALSE(search.lbxCatalogues->Checked(search.lbxCatalogues->IndexOfTag(first)));
    EXPECT_EQ(search.lbxCatalogues->CheckedCount(), 1);
    for (const TShownPart& part : Shown())
        EXPECT_NE(part.CatalogueId, first);
}

TEST_F(PartSearchTest, EnterAndEscapeStayInTheSearchBox) {
    TfrmPartSearch& search = Open();
    ASSERT_TRUE(search.edtSearch->hasFocus());
    EXPECT_FALSE(search.btnOk->isDefault());
    // In a Qt dialog, Return would normally press the default button and Escape would reject; from
    // the search box neither may close the form or set a modal result.
    QTest::keyClick(search.edtSearch, Qt::Key_Return);
    QTest::keyClick(search.edtSearch, Qt::Key_Escape);
    RunPending();
    EXPECT_TRUE(search.isVisible());
    EXPECT_EQ(search.ModalResult(), mrNone);
    // Away from the box OK is the default again, and Enter confirms.
    search.grdData->setFocus();
    RunPending();
    EXPECT_TRUE(search.btnOk->isDefault());
}

TEST_F(PartSearchTest, ADoubleClickConfirmsTheRowAndEachGetPartIsANewCopy) {
    TfrmPartSearch& search = Open();
    TypeSearch("HD-300");
    ASSERT_EQ(Shown().size(), 1U);
    // The Id is noted while the form is open, to be compared with the choice after it has closed.
    const int id = Shown()[0].Id;
    search.edtQuantity->setValue(3);
    // The rectangle is in viewport coordinates, so the double click goes to the viewport and not
    // to the grid. Record 0 is the right row because the search left just one.
    const QRect cell =
        search.grdData->visualRect(search.grdData->IndexOfRecord(0).siblingAtColumn(search.tvDataItemCode));
    ASSERT_FALSE(cell.isEmpty());
    QTest::mouseDClick(search.grdData->viewport(), Qt::LeftButton, {}, cell.center());
    RunPending();
    EXPECT_EQ(search.ModalResult(), mrOk);
    EXPECT_FALSE(search.isVisible());
    EXPECT_EQ(search.ChosenPartId(), id);
    EXPECT_EQ(search.edtQuantity->value(), 3);
    std::vector<std::unique_ptr<TPart>> copies;
    // One call for each unit of the quantity, made after the form has closed: the choice outlives
    // the visible form.
    for (int i = 0; i < search.edtQuantity->value(); ++i)
        copies.push_back(search.GetPart());
    for (const auto& copy : copies) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->ItemCode(), "HD-300");
    }
    // All three copies are still held by the vector, so different addresses really mean different
    // objects and not memory used again.
    EXPECT_NE(copies[0].get(), copies[1].get());
    EXPECT_NE(copies[1].get(), copies[2].get());
    // The table's own filter is back, though the choice was read from the filtered rows.
    EXPECT_EQ(DAStorage().Parts().PreservedFilterCount(), 0U);
}

TEST_F(PartSearchTest, OkWithoutARowGivesNoPart) {
    TfrmPartSearch& search = Open();
    TypeSearch("no such part at all");
    ASSERT_TRUE(Shown().empty());
    search.edtQuantity->setFocus();
    QTest::mouseClick(search.btnOk, Qt::LeftButton);
    RunPending();
    // OK closes with mrOk even when no row is chosen, so a caller has to check for an Id of -1 or
    // a null part and not rely on the modal result.
    EXPECT_EQ(search.ModalResult(), mrOk);
    EXPECT_EQ(search.ChosenPartId(), -1);
    EXPECT_EQ(search.GetPart(), nullptr);
}

} // namespace
} // namespace vardell

namespace vardell {
namespace {

// Catalogues holds catalogue Ids and Groups holds group tags counted from 1, not part types.
struct TFilterTextCase {
    std::vector<int> Catalogues;
    std::vector<int> Groups;
    const char* Text;
    const char* Filter;
};

class PartSearchFilterText : public ::testing::TestWithParam<TFilterTextCase> {};

// The conditions in their order, each in parentheses; the text only ever a quoted literal.
TEST_P(PartSearchFilterText, IsBuiltFromTheTicksAndTheText) {
    const TFilterTextCase& c = GetParam();
    // The filter is compared character by character, so spacing, parentheses and the order of the
    // types are fixed too.
    EXPECT_EQ(PartSearchFilter(c.Catalogues, c.Groups, c.Text), c.Filter);
}

// Group tag 4, "Handles", becomes PartType = 1. Tags 2 and 6 bring in type 18, which the separate
// condition then takes out again. No catalogues drops that condition instead of matching nothing,
// and a text of only spaces drops the search condition. " o'k " is trimmed and its quote doubled,
// giving '%o''k%' for both fields.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartSearchFilterText,
    ::testing::Values(
        TFilterTextCase{{7}, {4}, "", "(PartCatalogueId = 7) AND (PartType = 1) AND (PartType <> 18)"},
        TFilterTextCase{{3, 5},
                        {3, 5},
                        "   ",
                        "(PartCatalogueId = 3 OR PartCatalogueId = 5) AND (PartType = 12 OR PartType = 13 OR "
                        "PartType = 14) AND (PartType <> 18)"},
        TFilterTextCase{{1},
                        {1},
                        " o'k ",
                        "(PartCatalogueId = 1) AND (PartType = 2 OR PartType = 3 OR PartType = 4 OR PartType = 5 OR "
                        "PartType = 6) AND (PartType <> 18) AND (ItemCode LIKE '%o''k%' OR Description LIKE "
                        "'%o''k%')"},
        TFilterTextCase{{1},
                        {2, 6},
                        "x",
                        "(PartCatalogueId = 1) AND (PartType = 7 OR PartType = 8 OR PartType = 9 OR PartType = 23 OR "
                        "PartType = 10 OR PartType = 11 OR PartType = 15 OR PartType = 16 OR PartType = 17 OR "
                        "PartType = 18 OR PartType = 19) AND (PartType <> 18) AND (ItemCode LIKE '%x%' OR "
                        "Description LIKE '%x%')"},
        TFilterTextCase{{}, {4}, "", "(PartType = 1) AND (PartType <> 18)"}));

} // namespace
} // namespace vardell
