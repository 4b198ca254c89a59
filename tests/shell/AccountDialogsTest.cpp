// What every dialog that edits the account or one of its settings does with the account, as a
// table over the dialogs opened through their navigation codes: OK sends one account update
// that leaves the next job number to the server, Cancel after a change sends nothing and leaves
// the account's whole JSON as it was (its settings models included), and closing after a change
// whose save another session's save refuses ends, after "Close without saving?", without saving.

#include "shell/AccountDialogFixture.h"

#include "core/Errors.h"
#include "forms/framework/EditorButtons.h"
#include "forms/shell/ufrmDXFAllowanceEditor.h"
#include "forms/shell/ufrmEmailSettingsEditor.h"
#include "forms/shell/ufrmMyAccountEditor.h"
#include "forms/shell/ufrmReportSettingsEditor.h"
#include "forms/shell/ufrmUserSecuritySettingsEditor.h"
#include "forms/shell/ufrmQuoteDefaultsEditor.h"
#include "forms/shell/ufrmShowerDefaultsEditor.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace vardell {
namespace {

using TCalls = std::vector<std::string>;

// One dialog of the table: its navigation code and a change that enables OK.
struct TAccountDialogCase {
    const char* Name;
    int Code;
    std::function<void(TfrmMyAccountBaseEditor&)> Change;
};

class TAccountDialogsTest : public TAccountDialogTest,
                            public ::testing::WithParamInterface<TAccountDialogCase> {
protected:
    void OpenDialog(std::function<void(TfrmMyAccountBaseEditor&)> AAction) {
        Open<TfrmMyAccountBaseEditor>(GetParam().Code, std::move(AAction));
    }

    void Change(TfrmMyAccountBaseEditor& AForm) {
        EXPECT_FALSE(AForm.btnOk->isEnabled()) << "OK before any change";
        GetParam().Change(AForm);
        EXPECT_TRUE(AForm.btnOk->isEnabled()) << "the change did not enable OK";
    }
};

TEST_P(TAccountDialogsTest, OkSendsOneAccountUpdateWithTheNextJobNumberLeftToTheServer) {
    Db().Execute("UPDATE \"Account\" SET \"NextJobNumber\" = 'J-3000' WHERE \"Id\" = " + Account());
    OpenDialog([&](TfrmMyAccountBaseEditor& AForm) {
        Change(AForm);
        AForm.btnOk->click();
        EXPECT_EQ(AForm.ModalResult(), mrOk);
    });
    EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
    EXPECT_EQ(ServerAccount()->GetNextJobNumber(), "J-3000") << "the update named a job number";
    // What the dialog changed reached the server: the stored account reads as the cached one,
    // the next job number (the server's) aside.
    const std::shared_ptr<IMyAccount> stored = ServerAccount();
    stored->SetNextJobNumber(Cache->GetMyAccount()->GetNextJobNumber());
    EXPECT_EQ(TJsonSerialiser<IMyAccount>::SerialiseObject(stored), CachedAccountJson());
    EXPECT_TRUE(Asked->Messages.empty());
}

TEST_P(TAccountDialogsTest, CancelAfterAChangeSendsNothingAndLeavesTheAccountAsItWas) {
    const std::string before = CachedAccountJson();
    const std::shared_ptr<IMyAccount> account = Cache->GetMyAccount();
    OpenDialog([&](TfrmMyAccountBaseEditor& AForm) {
        Change(AForm);
        AForm.btnCancel->click();
        EXPECT_EQ(AForm.ModalResult(), mrCancel);
    });
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(Cache->GetMyAccount(), account);
    EXPECT_EQ(CachedAccountJson(), before);
}

TEST_P(TAccountDialogsTest, ClosingAfterAChangeThatAnotherSessionsSaveRefusesClosesWithoutSaving) {
    const std::string before = CachedAccountJson();
    OpenDialog([&](TfrmMyAccountBaseEditor& AForm) {
        Change(AForm);
        const std::shared_ptr<IMyAccount> other = ServerAccount();
        other->SetPhone("0700 222");
        FContainer.Resolve<IMyAccountService>()->Update(other);
        Backend->ClearRecordedRequests();
        Asked->MessageAnswers = {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbYes};
        EXPECT_TRUE(AForm.close());
        EXPECT_EQ(AForm.ModalResult(), mrCancel);
    });
    ASSERT_EQ(Asked->Messages.size(), 3u);
    EXPECT_EQ(Asked->Messages[0].Text, cDataNotSavedQuestion);
    EXPECT_EQ(Asked->Messages[1].Text, EHttp409Conflict().Message());
    EXPECT_EQ(Asked->Messages[2].Text, cCloseWithoutSavingQuestion);
    EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
    EXPECT_EQ(CachedAccountJson(), before);
    EXPECT_EQ(ServerAccount()->GetPhone(), "0700 222");
}

// Each dialog's row: a change made the way a user makes it.
const TAccountDialogCase cAccountDialogs[] = {
    {"MyAccount", ncAccountSettings,
     [](TfrmMyAccountBaseEditor& AForm) {
         auto& form = dynamic_cast<TfrmMyAccountEditor&>(AForm);
         QTest::keyClicks(form.edtFax, "5");
     }},
    {"ReportSettings", ncReportSettings,
     [](TfrmMyAccountBaseEditor& AForm) {
         auto& form = dynamic_cast<TfrmReportSettingsEditor&>(AForm);
         form.chkHardwareShowPrices->click();
     }},
    {"SecuritySettings", ncSecuritySettings,
     [](TfrmMyAccountBaseEditor& AForm) {
         // A click on the Edit box of "Customers" (the grid's fourth row).
         auto& form = dynamic_cast<TfrmUserSecuritySettingsEditor&>(AForm);
         QApplication::setActiveWindow(&form);
         TGridView& grid = *form.tvModules;
         const QModelIndex cell = grid.IndexOfRecord(3).siblingAtColumn(2);
         QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
     }},
    {"DXFAllowances", ncDXFAllowances,
     [](TfrmMyAccountBaseEditor& AForm) {
         // A metric grinding allowance typed into the first row.
         auto& form = dynamic_cast<TfrmDXFAllowanceEditor&>(AForm);
         ASSERT_TRUE(form.tvAllowances->EditCell(0, 3));
         auto* editor = qobject_cast<QLineEdit*>(form.tvAllowances->ActiveEditor());
         ASSERT_NE(editor, nullptr);
         QTest::keyClicks(editor, "3");
         QTest::keyClick(editor, Qt::Key_Return);
     }},
    {"ShowerDefaults", ncShowerDefaults,
     [](TfrmMyAccountBaseEditor& AForm) {
         auto& form = dynamic_cast<TfrmShowerDefaultsEditor&>(AForm);
         QTest::keyClicks(form.edtGlassStampLogo, "5");
     }},
    {"QuoteDefaults", ncQuoteDefaults,
     [](TfrmMyAccountBaseEditor& AForm) {
         auto& form = dynamic_cast<TfrmQuoteDefaultsEditor&>(AForm);
         QTest::keyClicks(form.edtTaxName, "5");
     }},
    {"EmailSettings", ncEmailSettings,
     [](TfrmMyAccountBaseEditor& AForm) {
         auto& form = dynamic_cast<TfrmEmailSettingsEditor&>(AForm);
         QTest::keyClicks(form.QuotationForm()->edtSubject, " [JobNumber]");
     }},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, TAccountDialogsTest, ::testing::ValuesIn(cAccountDialogs),
                         [](const ::testing::TestParamInfo<TAccountDialogCase>& AInfo) {
                             return std::string(AInfo.param.Name);
                         });

} // namespace
} // namespace vardell
