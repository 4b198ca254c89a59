// "DXF Allowance Settings" opened through "DXF Allowances" against the demo back end: a list
// without entries gets one row per stored glass thickness, the imperial amount takes sixteenths
// only, an amount that does not read keeps its tab and the dialog, the thickness column follows
// the shown system, the two amounts are stored as typed, and Refresh.

#include "shell/AccountDialogFixture.h"

#include "business/Glass.h"
#include "core/ZRValue.h"
#include "data_access/Storage.h"
#include "forms/framework/udtmSS.h"
#include "forms/shell/ufrmDXFAllowanceEditor.h"
#include "models/DXFAllowancesIntf.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace vardell {
namespace {

using TCalls = std::vector<std::string>;
using TRows = std::vector<std::vector<std::string>>;

// The grid's columns, in its model's order.
enum TColumn { colId, colThickness, colImperial, colMetric };
// The tab positions in the dialog's TabControl. The same numbers serve tabText and tabRect as
// index and are compared with ItemIndex, so they must keep the order in which the dialog creates
// its tabs.
enum TTab { tabGrinding, tabNotch };

// The helpers drive the dialog through its widgets and read the outcome at both ends: Shown gives
// the grid's texts, Entries the amounts in a list. ZeroEntries builds the list to compare with.
class TfrmDXFAllowanceEditorTest : public TAccountDialogTest {
protected:
    // Runs AAction on the open form. The form is made the active window first because Qt gives
    // keyboard focus to widgets of the active window, and the cell editors are driven by keys.
    // Each action in these tests ends with btnOk or btnCancel to close the dialog.
    void OpenAllowances(std::function<void(TfrmDXFAllowanceEditor&)> AAction) {
        Open<TfrmDXFAllowanceEditor>(ncDXFAllowances, [&](TfrmDXFAllowanceEditor& AForm) {
            QApplication::setActiveWindow(&AForm);
            AAction(AForm);
        });
    }

    // Types AText over the amount of ARecord in AColumn and leaves the cell with Enter; the text
    // the cell's editor showed.
    static std::string TypeAmount(TfrmDXFAllowanceEditor& AForm, int ARecord, int AColumn,
                                  const char* AText) {
        // ActiveEditor is asked for after EditCell has opened the cell. Failures are reported with
        // ADD_FAILURE and an empty string, since the ASSERT macros need a function that returns
        // void.
        if (!AForm.tvAllowances->EditCell(ARecord, AColumn)) {
            ADD_FAILURE() << "the cell cannot be edited";
            return {};
        }
        auto* editor = qobject_cast<QLineEdit*>(AForm.tvAllowances->ActiveEditor());
        if (editor == nullptr) {
            ADD_FAILURE() << "no text editor";
            return {};
        }
        // With the old text selected the first key replaces it: "2" typed over "0" gives "2" and
        // not a mix of both.
        editor->selectAll();
        // The keys arrive one by one, so the editor's mask can refuse some and accept others. "1
        // 3/4x" leaves "1 3/4", while "1 3/32" stops at "1 3/".
        QTest::keyClicks(editor, AText);
        // The text has to be read before Return, which ends the editing; the editor pointer is not
        // used after that key.
        const std::string shown = editor->text().toStdString();
        QTest::keyClick(editor, Qt::Key_Return);
        return shown;
    }

    // The grid's rows as shown: thickness, imperial and metric amount.
    static TRows Shown(const TfrmDXFAllowanceEditor& AForm) {
        TRows rows;
        const TDataRowsModel& model = *AForm.AllowancesModel();
        // DisplayText gives the amounts as formatted for the user, so a test can see text that
        // does not read as a number, such as "1 3/". The hidden id column is left out and has to
        // be read through Value.
        for (int record = 0; record < model.RecordCount(); ++record)
            rows.push_back({model.DisplayText(record, colThickness).toStdString(),
                            model.DisplayText(record, colImperial).toStdString(),
                            model.DisplayText(record, colMetric).toStdString()});
        return rows;
    }

    // Clicks the middle of the tab as a user would, so the dialog gets its chance to refuse the
    // change. The caller has to look at ItemIndex afterwards to learn whether the tab really
    // changed.
    static void ClickTab(TfrmDXFAllowanceEditor& AForm, int ATab) {
        QTest::mouseClick(AForm.TabControl, Qt::LeftButton, {}, AForm.TabControl->tabRect(ATab).center());
    }

    // The glass thicknesses the table store holds: their ids and values.
    static std::vector<TGlassThickness> StoreThicknesses() {
        // The columns are found by name through the schema, so their order in the table does not
        // matter. Both the imperial and the metric value are taken over, as the dialog shows one
        // or the other.
        const TDATableData data = GlassThicknessTable().ToData();
        std::vector<TGlassThickness> thicknesses;
        for (const TDARow& row : data.Rows)
            thicknesses.emplace_back(static_cast<int>(row[data.Schema.IndexOf("Id")].AsInteger()),
                                     row[data.Schema.IndexOf("ValueImperial")].AsFloat(),
                                     row[data.Schema.IndexOf("ValueMetric")].AsFloat());
        return thicknesses;
    }
    // The ids keep the order of the stored rows. Expected entries are compared position by
    // position, so this order is part of what the tests check.
    static std::vector<int> StoreThicknessIds() {
        std::vector<int> ids;
        for (const TGlassThickness& thickness : StoreThicknesses())
            ids.push_back(thickness.Id());
        return ids;
    }

    // A list's entries: thickness id, imperial and metric amount.
    struct TEntry {
        int ThicknessId;
        double Imperial;
        double Metric;
        // The comparison of the amounts is exact. That works because the fractions used here are
        // sixteenths or coarser, which a double holds without rounding: 1 3/16 is 1.1875 and 1/16
        // is 0.0625.
        friend bool operator==(const TEntry&, const TEntry&) = default;
        // GoogleTest prints the entries with this operator when a comparison fails; without it the
        // message would show raw bytes.
        friend std::ostream& operator<<(std::ostream& AStream, const TEntry& AEntry) {
            return AStream << "{" << AEntry.ThicknessId << ", " << AEntry.Imperial << ", " << AEntry.Metric
                           << "}";
        }
    };
    static std::vector<TEntry> Entries(IDXFAllowanceList& AList) {
        std::vector<TEntry> entries;
        for (const std::shared_ptr<IDXFAllowance>& entry : AList.GetItems())
            entries.push_back({entry->GetThickness().Id(), entry->GetAmount().ValueImperial(),
                               entry->GetAmount().ValueMetric()});
        return entries;
    }
    // Zero entries for every stored thickness but the first, whose amount is AImperial / AMetric.
    std::vector<TEntry> ZeroEntries(double AImperial = 0, double AMetric = 0) {
        // The list is empty just while the first entry is built, and that picks out the entry that
        // gets the amounts. With four thicknesses ZeroEntries(0, 2) gives {first id, 0, 2}
        // followed by three entries with 0 and 0.
        std::vector<TEntry> entries;
        for (const int id : StoreThicknessIds())
            entries.push_back({id, entries.empty() ? AImperial : 0, entries.empty() ? AMetric : 0});
        return entries;
    }

    // Another session stores grinding allowances of one entry per stored thickness, the first
    // with the amount AImperial / AMetric; the data cache reads the account again.
    void StoreGrinding(double AImperial, double AMetric) {
        const std::shared_ptr<IMyAccount> account = ServerAccount();
        IDXFAllowanceList& list = *account->GetDXFSettings()->GetGrindingAllowances();
        // The list has to be filled before front() is used, because an account without allowances
        // has an empty list and front() needs an entry.
        list.InitialiseFromThicknesses(StoreThicknesses());
        list.GetItems().front()->GetAmount().Assign(AImperial, AMetric);
        FContainer.Resolve<IMyAccountService>()->Update(account);
        // The update reaches the server's account alone. Without this refresh a dialog opened next
        // would still work on the cached account from before.
        Cache->RefreshMyAccount();
    }

    // Reads the allowances from the server's account and not from the cache, so that a check after
    // OK sees what was really stored.
    std::shared_ptr<IDXFAllowances> ServerAllowances() { return ServerAccount()->GetDXFSettings(); }
};

TEST_F(TfrmDXFAllowanceEditorTest, TheMainWindowOffersTheEntryToAdministratorsOnly) {
    EXPECT_TRUE(Offers(*Window, Window->actDXFAllowances));
    // An entry that is offered must also lead to this form, so the dialog is opened once and
    // cancelled before the login changes.
    OpenAllowances([](TfrmDXFAllowanceEditor& AForm) { AForm.btnCancel->click(); });
    LogInAsClerk();
    // The window is made anew after the login, so that the check looks at a window built for the
    // clerk.
    MakeWindow();
    EXPECT_FALSE(Offers(*Window, Window->actDXFAllowances));
}

// Covers the first use of the dialog: the rows come from the thickness store, count as no change,
// and are all stored once a single amount is edited.
TEST_F(TfrmDXFAllowanceEditorTest, AnEmptyListGetsOneRowPerStoredThicknessAndKeepsThemWhenSaved) {
    // Both conditions are asserted up front. With entries already in the list the filling would
    // not be tested, and the four rows expected below depend on four stored thicknesses.
    ASSERT_TRUE(Cache->GetMyAccount()->GetDXFSettings()->GetGrindingAllowances()->GetItems().empty());
    ASSERT_EQ(StoreThicknessIds().size(), 4u);
    OpenAllowances([&](TfrmDXFAllowanceEditor& AForm) {
        EXPECT_EQ(AForm.windowTitle(), "DXF Allowance Settings");
        ASSERT_EQ(AForm.TabControl->count(), 2);
        EXPECT_EQ(AForm.TabControl->tabText(tabGrinding), "Grinding Allowance");
        EXPECT_EQ(AForm.TabControl->tabText(tabNotch), "Notch Fillet Radius");
        EXPECT_EQ(AForm.TabControl->ItemIndex(), tabGrinding);
        EXPECT_GE(AForm.TabControl->height(), AForm.TabControl->sizeHint().height())
            << "the tabs are laid out";
        // Compares the pointers, so the tab must work on the very list of the allowances and not
        // on a copy with equal content.
        EXPECT_EQ(AForm.CurrentList(), AForm.Allowances()->GetGrindingAllowances());
        EXPECT_EQ(Shown(AForm),
                  (TRows{{"6mm", "0", "0"}, {"8mm", "0", "0"}, {"10mm", "0", "0"}, {"12mm", "0", "0"}}));
        std::vector<int> ids;
        // The ids are not visible in the grid but tie each row to its thickness, so they are
        // checked through the model, in store order.
        for (int record = 0; record < AForm.AllowancesModel()->RecordCount(); ++record)
            ids.push_back(static_cast<int>(AForm.AllowancesModel()->Value(record, colId).AsInteger()));
        EXPECT_EQ(ids, StoreThicknessIds());
        EXPECT_TRUE(AForm.tvAllowances->isColumnHidden(colId));
        // The thickness names the row and comes from the store; just the two amounts may be typed.
        EXPECT_FALSE(AForm.tvAllowances->CanEditCell(
            AForm.tvAllowances->IndexOfRecord(0).siblingAtColumn(colThickness)));
        EXPECT_EQ(AForm.AllowancesModel()->headerData(colImperial, Qt::Horizontal).toString(),
                  "Amount Imperial");
        EXPECT_EQ(AForm.AllowancesModel()->headerData(colMetric, Qt::Horizontal).toString(), "Amount Metric");
        EXPECT_FALSE(AForm.btnOk->isEnabled()) << "filling the list is no change";

        EXPECT_EQ(TypeAmount(AForm, 0, colMetric, "2"), "2");
        EXPECT_TRUE(AForm.btnOk->isEnabled());
        AForm.btnOk->click();
        EXPECT_EQ(AForm.ModalResult(), mrOk);
    });
    EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
    const std::shared_ptr<IDXFAllowances> stored = ServerAllowances();
    // The first entry carries the typed 2 and the three untouched rows are stored with zeros, so
    // the whole filled list goes to the server, not just the edited row.
    EXPECT_EQ(Entries(*stored->GetGrindingAllowances()), ZeroEntries(0, 2));
    // The other tab was never shown: its list stays empty.
    EXPECT_TRUE(stored->GetNotchFilletRadiuses()->GetItems().empty());
}

// Each case types into the second row's imperial cell of a freshly opened dialog, presses OK and
// compares the stored amount. "1 3/16" must arrive as 1 + 3/16 = 1.1875, and "1-1/2" shows that a
// hyphen can stand between inches and fraction.
TEST_F(TfrmDXFAllowanceEditorTest, TheImperialAmountTakesWholeInchesAndSixteenthsOnly) {
    const struct {
        const char* Typed;
        const char* Shown; // what the cell's editor holds after the typing
        double Stored;     // -1: refused on OK
    } cases[] = {
        {"1 3/16", "1 3/16", 1.1875}, {"1-1/2", "1-1/2", 1.5}, {"2.0625", "2.0625", 2.0625},
        {"7/8", "7/8", 0.875},        {".25", ".25", 0.25},    {"3", "3", 3},
        {"1 3/32", "1 3/", -1}, // no 32nds: the mask refuses the keys, and "1 3/" does not read
        {"1 3/4x", "1 3/4", 1.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        // Emptied for each case, so that the count of one message below belongs to this case
        // alone.
        Asked->Messages.clear();
        OpenAllowances([&](TfrmDXFAllowanceEditor& AForm) {
            EXPECT_EQ(TypeAmount(AForm, 1, colImperial, c.Typed), c.Shown);
            EXPECT_EQ(AForm.AllowancesModel()->DisplayText(1, colImperial).toStdString(), c.Shown);
            // The answer is laid ready before the click because the message is asked for while the
            // click is still running.
            Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
            AForm.btnOk->click();
            if (c.Stored >= 0) {
                EXPECT_EQ(AForm.ModalResult(), mrOk);
                // Leaves just the action; the checks on the stored list follow once Open has
                // returned.
                return;
            }
            // After the refusal the dialog is still open with the input in the cell, so this
            // branch has to cancel it to let Open return.
            EXPECT_TRUE(AForm.isVisible());
            ASSERT_EQ(Asked->Messages.size(), 1u);
            EXPECT_EQ(Asked->Messages[0].Text, std::string(c.Shown) + " is not valid in inches");
            EXPECT_EQ(AForm.AllowancesModel()->DisplayText(1, colImperial).toStdString(), c.Shown)
                << "the input stays";
            AForm.btnCancel->click();
        });
        const std::shared_ptr<IDXFAllowanceList> stored = ServerAllowances()->GetGrindingAllowances();
        if (c.Stored < 0) {
            EXPECT_TRUE(Calls.empty());
            EXPECT_TRUE(stored->GetItems().empty());
            // The cached account must be as it was too: the rows the dialog filled in for an empty
            // list may not stay behind in the cache after Cancel.
            EXPECT_TRUE(Cache->GetMyAccount()->GetDXFSettings()->GetGrindingAllowances()->GetItems().empty());
            continue;
        }
        EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
        // Asserted, since the lines below index the second entry.
        ASSERT_EQ(stored->GetItems().size(), 4u);
        EXPECT_EQ(stored->GetItems()[1]->GetAmount().ValueImperial(), c.Stored);
        EXPECT_EQ(stored->GetItems()[1]->GetAmount().ValueMetric(), 0)
            << "the metric amount is not converted";
        // The next case starts without allowances.
        const std::shared_ptr<IMyAccount> account = ServerAccount();
        account->GetDXFSettings()->GetGrindingAllowances()->GetItems().clear();
        FContainer.Resolve<IMyAccountService>()->Update(account);
        // The server's account and the cached one both have to lose the entries. If the cache kept
        // them, the next case would open on the old rows and not on an empty list.
        Cache->RefreshMyAccount();
    }
}

// Leaving a tab and pressing OK both read the whole grid into the current list, and one bad amount
// stops either. The test goes through both ways, corrects the input each time and finally checks
// both stored lists.
TEST_F(TfrmDXFAllowanceEditorTest, AnAmountThatDoesNotReadKeepsItsTabAndEachTabKeepsWhatWasTyped) {
    OpenAllowances([&](TfrmDXFAllowanceEditor& AForm) {
        // A good amount is typed ahead of the bad one on purpose: it shows below that a tab is
        // taken over completely or not at all.
        TypeAmount(AForm, 0, colMetric, "7");
        EXPECT_EQ(TypeAmount(AForm, 2, colImperial, "1 3/32"), "1 3/");
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        ClickTab(AForm, tabNotch);
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Text, "1 3/ is not valid in inches");
        EXPECT_EQ(AForm.TabControl->ItemIndex(), tabGrinding);
        EXPECT_EQ(AForm.CurrentList(), AForm.Allowances()->GetGrindingAllowances());
        EXPECT_EQ(Shown(AForm)[2][1], "1 3/");
        // Nothing of the tab reached its list, the amount before the bad one neither.
        EXPECT_EQ(Entries(*AForm.Allowances()->GetGrindingAllowances()), ZeroEntries());
        // The refused click must not have filled the second list either; its rows appear when its
        // tab is really shown.
        EXPECT_TRUE(AForm.Allowances()->GetNotchFilletRadiuses()->GetItems().empty());

        EXPECT_EQ(TypeAmount(AForm, 2, colImperial, "1 3/16"), "1 3/16");
        TypeAmount(AForm, 3, colMetric, "30");
        ClickTab(AForm, tabNotch);
        // Still the one message from before: after the correction the tab change goes through
        // without asking.
        EXPECT_EQ(Asked->Messages.size(), 1u);
        ASSERT_EQ(AForm.TabControl->ItemIndex(), tabNotch);
        EXPECT_EQ(AForm.CurrentList(), AForm.Allowances()->GetNotchFilletRadiuses());
        // The second tab starts with zero rows of its own, so nothing typed for grinding may show
        // here.
        EXPECT_EQ(Shown(AForm),
                  (TRows{{"6mm", "0", "0"}, {"8mm", "0", "0"}, {"10mm", "0", "0"}, {"12mm", "0", "0"}}));
        TypeAmount(AForm, 0, colImperial, "1/8");
        TypeAmount(AForm, 0, colMetric, "3");

        // Going back and forth makes each grid load from its list again, so these rows prove that
        // the amounts were written there when the tab was left.
        ClickTab(AForm, tabGrinding);
        EXPECT_EQ(
            Shown(AForm),
            (TRows{{"6mm", "0", "7"}, {"8mm", "0", "0"}, {"10mm", "1 3/16", "0"}, {"12mm", "0", "30"}}));
        ClickTab(AForm, tabNotch);
        EXPECT_EQ(Shown(AForm)[0], (std::vector<std::string>{"6mm", "1/8", "3"}));
        // A bad amount on OK: the message, the dialog stays on the tab with the input.
        TypeAmount(AForm, 1, colImperial, "2 1/");
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        AForm.btnOk->click();
        // The messages were not cleared in this test, so the one for OK is the second.
        ASSERT_EQ(Asked->Messages.size(), 2u);
        EXPECT_EQ(Asked->Messages[1].Text, "2 1/ is not valid in inches");
        EXPECT_TRUE(AForm.isVisible());
        EXPECT_EQ(AForm.TabControl->ItemIndex(), tabNotch);
        TypeAmount(AForm, 1, colImperial, "2 1/4");
        AForm.btnOk->click();
        EXPECT_EQ(AForm.ModalResult(), mrOk);
    });
    EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
    const std::shared_ptr<IDXFAllowances> stored = ServerAllowances();
    // The expected grinding list is put together from the steps above: 7 in the first row, 1 3/16
    // = 1.1875 in the third after the correction, and 30 in the fourth.
    std::vector<TEntry> grinding = ZeroEntries(0, 7);
    grinding[2].Imperial = 1.1875;
    grinding[3].Metric = 30;
    EXPECT_EQ(Entries(*stored->GetGrindingAllowances()), grinding);
    // The notch list likewise: 1/8 = 0.125 and 3 in the first row, and 2 1/4 = 2.25 in the second,
    // which replaced the refused "2 1/".
    std::vector<TEntry> notch = ZeroEntries(0.125, 3);
    notch[1].Imperial = 2.25;
    EXPECT_EQ(Entries(*stored->GetNotchFilletRadiuses()), notch);
}

// The measuring system decides how the thickness is written, "6mm" or "1/4\"" for the same row,
// and nothing else: both amount columns keep their texts and stay editable.
TEST_F(TfrmDXFAllowanceEditorTest, TheThicknessColumnFollowsTheShownSystemAndBothAmountsAreEditedEitherWay) {
    StoreGrinding(0.125, 3);
    const struct {
        const char* Name;
        bool Imperial;
        std::vector<std::string> Thicknesses;
    } cases[] = {
        {"metric", false, {"6mm", "8mm", "10mm", "12mm"}},
        {"imperial", true, {"1/4\"", "5/16\"", "3/8\"", "1/2\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set before the dialog is opened, so that the rows are built under the system of this
        // case.
        DefaultMeasuringSystem().SetImperial(c.Imperial);
        OpenAllowances([&](TfrmDXFAllowanceEditor& AForm) {
            const TRows rows = Shown(AForm);
            ASSERT_EQ(rows.size(), 4u);
            for (size_t i = 0; i < rows.size(); ++i)
                EXPECT_EQ(rows[i][0], c.Thicknesses[i]);
            EXPECT_EQ(rows[0][1], "1/8");
            EXPECT_EQ(rows[0][2], "3");
            for (const int column : {colImperial, colMetric})
                EXPECT_TRUE(AForm.tvAllowances->CanEditCell(
                    AForm.tvAllowances->IndexOfRecord(0).siblingAtColumn(column)));
            AForm.btnCancel->click();
        });
    }
    // Either amount alone changes only itself.
    OpenAllowances([&](TfrmDXFAllowanceEditor& AForm) {
        TypeAmount(AForm, 0, colMetric, "4");
        AForm.btnOk->click();
    });
    EXPECT_EQ(Entries(*ServerAllowances()->GetGrindingAllowances()), ZeroEntries(0.125, 4));
}

TEST_F(TfrmDXFAllowanceEditorTest, RefreshShowsTheAllowancesAnotherSessionStoredAndOkSavesThem) {
    OpenAllowances([&](TfrmDXFAllowanceEditor& AForm) {
        EXPECT_EQ(Shown(AForm)[0][2], "0");
        // The other session saves while the dialog is open. The cache is deliberately not
        // refreshed here; that is left to the Refresh button.
        const std::shared_ptr<IMyAccount> other = ServerAccount();
        IDXFAllowanceList& list = *other->GetDXFSettings()->GetGrindingAllowances();
        list.InitialiseFromThicknesses(StoreThicknesses());
        list.GetItems().front()->GetAmount().Assign(0.0625, 2);
        FContainer.Resolve<IMyAccountService>()->Update(other);
        // Drops the request of the update above, so that Calls ends up with just the GET of
        // Refresh and the PUT of OK.
        Backend->ClearRecordedRequests();

        AForm.btnRefresh->click();
        // After Refresh the dialog must work on the cache's new object. On the old one the next
        // edit would go into settings that are no longer in use.
        EXPECT_EQ(AForm.Allowances(), Cache->GetMyAccount()->GetDXFSettings());
        EXPECT_EQ(Shown(AForm)[0], (std::vector<std::string>{"6mm", "1/16", "2"}));
        TypeAmount(AForm, 1, colMetric, "5");
        AForm.btnOk->click();
        EXPECT_EQ(AForm.ModalResult(), mrOk);
    });
    EXPECT_EQ(Calls, (TCalls{"GET myaccount", "PUT myaccount"}));
    // The other session's first row, 1/16 = 0.0625 and 2, must survive next to the 5 typed after
    // the refresh.
    std::vector<TEntry> expected = ZeroEntries(0.0625, 2);
    expected[1].Metric = 5;
    EXPECT_EQ(Entries(*ServerAllowances()->GetGrindingAllowances()), expected);
}

} // namespace
} // namespace vardell
