// "Email Settings" opened through its navigation code against the demo back end: the sender
// choice and the four report kinds' defaults shown on their tabs, each stored with the account on
// OK, a change of the quotation's subject alone enabling OK and undone by Cancel, the body's
// lines, and Refresh moving the dialog over to the account another session saved.

#include "shell/AccountDialogFixture.h"

#include "forms/framework/Layout.h"
#include "forms/shell/ufrmEmailSettingsEditor.h"
#include "models/EmailSettingsIntf.h"

#include <QTest>
#include <QTextCursor>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vardell {
namespace {

using TCalls = std::vector<std::string>;

// One report kind: its tab, its form in the dialog and its defaults in an account.
struct TReportKind {
    // The caption does more than name the tab: StoreDistinctDefaults builds its texts from it and
    // the parameterized tests their names.
    const char* Tab;
    // Pointers to member functions let one loop handle the report kinds alike: this one finds the
    // form in the dialog, the next the matching defaults in the settings.
    TfrmEmailDefaults* (TfrmEmailSettingsEditor::*Form)() const;
    std::shared_ptr<IEmailDefaults> (IEmailSettings::*Defaults)() const;
};

// The order must be that of the dialog's tabs, because an index into this table is also used for
// tabText and SetItemIndex. The parameterized tests run over the indexes 0 to 3, so a further kind
// needs its index added there.
const TReportKind cReportKinds[] = {
    {"Glass Order", &TfrmEmailSettingsEditor::GlassOrderForm, &IEmailSettings::GetGlassOrder},
    {"Quotation", &TfrmEmailSettingsEditor::QuotationForm, &IEmailSettings::GetQuotation},
    {"Hardware Order", &TfrmEmailSettingsEditor::HardwareForm, &IEmailSettings::GetHardwareOrder},
    {"Installation", &TfrmEmailSettingsEditor::InstallationForm, &IEmailSettings::GetInstallation},
};

class TfrmEmailSettingsEditorTest : public TAccountDialogTest {
protected:
    void OpenSettings(std::function<void(TfrmEmailSettingsEditor&)> AAction) {
        Open<TfrmEmailSettingsEditor>(ncEmailSettings, std::move(AAction));
    }

    // Gives the defaults object held by the account itself, so a setter called on the result
    // changes that account.
    static std::shared_ptr<IEmailDefaults> DefaultsOf(const std::shared_ptr<IMyAccount>& AAccount,
                                                      const TReportKind& AKind) {
        // The settings are dereferenced first because shared_ptr has no ->* operator, and the
        // outer parentheses are needed because a call binds tighter than .*.
        return ((*AAccount->GetEmailSettings()).*AKind.Defaults)();
    }

    // Every report kind's defaults given texts of their own, stored on the server; the data
    // cache reads the account again.
    void StoreDistinctDefaults() {
        // The texts differ from kind to kind so that a form bound to the wrong defaults is
        // noticed. The addresses get the length of the caption, 11, 9, 14 and 12, which differs
        // for each kind and avoids the spaces in the captions.
        const std::shared_ptr<IMyAccount> account = ServerAccount();
        account->GetEmailSettings()->SetUseAccountContactEmailAsSender(true);
        for (const TReportKind& kind : cReportKinds) {
            const std::string tab = kind.Tab;
            const std::shared_ptr<IEmailDefaults> defaults = DefaultsOf(account, kind);
            defaults->SetEmailSubject(tab + " [JobNumber]");
            defaults->SetAlwaysCCAddress("cc." + std::to_string(tab.size()) + "@glass.example");
            defaults->SetAlwaysBCCAddress("bcc." + std::to_string(tab.size()) + "@glass.example");
            // The body has a CR LF break in it, which the tests need to see two lines in the memo
            // and the same break again after a save.
            defaults->SetEmailBody("Dear customer,\r\nthe " + tab + " is attached.");
        }
        FContainer.Resolve<IMyAccountService>()->Update(account);
        // Has to follow the update, as the dialog opens on the cached account.
        Cache->RefreshMyAccount();
    }

    // Replaces the text by typed keys, so the edit handles it as user input.
    static void Retype(QLineEdit* AEdit, const QString& AText) {
        AEdit->setFocus();
        AEdit->selectAll();
        QTest::keyClicks(AEdit, AText);
    }
};

// Walks through the tabs and compares each with the account, then checks that loading alone
// neither enables OK nor sends a request.
TEST_F(TfrmEmailSettingsEditorTest, TheDialogShowsTheSenderChoiceAndEachReportKindsDefaultsOnItsTab) {
    StoreDistinctDefaults();
    EXPECT_TRUE(Offers(*Window, Window->actEmailSettings)) << "an administrator's entry";
    // Fetched before the dialog opens, to show by pointer comparison that the dialog edits the
    // cached account itself.
    const std::shared_ptr<IMyAccount> account = Cache->GetMyAccount();
    OpenSettings([&](TfrmEmailSettingsEditor& AForm) {
        EXPECT_EQ(AForm.windowTitle(), "Email Settings");
        EXPECT_EQ(AForm.grpGlobalOptions->Caption(), "Global Options");
        EXPECT_EQ(AForm.chkUseAccountContactEmailAsSender->text(), "Use Account Contact Email As Sender");
        EXPECT_TRUE(AForm.chkUseAccountContactEmailAsSender->Checked());
        EXPECT_EQ(AForm.MyAccount(), account);
        ASSERT_EQ(AForm.tabReports->Count(), 4);
        EXPECT_EQ(AForm.tabReports->ItemIndex(), 0) << "the first tab is shown";
        for (int i = 0; i < 4; ++i) {
            const TReportKind& kind = cReportKinds[i];
            SCOPED_TRACE(kind.Tab);
            EXPECT_EQ(AForm.tabReports->TabBar()->tabText(i), kind.Tab);
            TfrmEmailDefaults* form = (AForm.*kind.Form)();
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->windowTitle(), "Email Options");
            EXPECT_EQ(form->EmailDefaults(), DefaultsOf(account, kind)) << "the account's own object";
            // The form's controls sit on the kind's tab.
            auto* page = dynamic_cast<TLayoutGroup*>(AForm.tabReports->Elements()[static_cast<size_t>(i)]);
            ASSERT_NE(page, nullptr);
            // Each form could hold the right texts and still sit on another kind's tab; the
            // ancestor check rules that out.
            EXPECT_TRUE(page->isAncestorOf(form->edtSubject));
            EXPECT_TRUE(page->isAncestorOf(form->memBody));
            const std::shared_ptr<IEmailDefaults> defaults = DefaultsOf(account, kind);
            EXPECT_EQ(form->edtSubject->Text(), defaults->GetEmailSubject());
            EXPECT_EQ(form->edtAlwaysCC->Text(), defaults->GetAlwaysCCAddress());
            EXPECT_EQ(form->edtAlwaysBCC->Text(), defaults->GetAlwaysBCCAddress());
            // toPlainText parts the lines with a single \n, so the CR LF of the stored body must
            // count as one break. Two breaks would give three parts.
            EXPECT_EQ(form->memBody->toPlainText().split('\n').size(), 2) << "the body's two lines";
            for (TTextEdit* edit : {form->edtAlwaysCC, form->edtAlwaysBCC})
                EXPECT_EQ(edit->toolTip(), "Seperate emails with a comma or semicolon ( , ;  ).");
            EXPECT_EQ(AForm.LayoutControl->FindItem(form->edtSubject)->Caption(), "Subject");
            EXPECT_EQ(AForm.LayoutControl->FindItem(form->edtAlwaysCC)->Caption(), "Always CC");
            EXPECT_EQ(AForm.LayoutControl->FindItem(form->edtAlwaysBCC)->Caption(), "Always BCC");
            EXPECT_EQ(AForm.LayoutControl->FindItem(form->memBody)->Caption(), "Body");
        }
        EXPECT_FALSE(AForm.btnOk->isEnabled()) << "loading is no change";
        AForm.btnCancel->click();
    });
    // The requests made while preparing the account do not count here; the dialog itself must have
    // sent none.
    EXPECT_TRUE(Calls.empty());
}

TEST_F(TfrmEmailSettingsEditorTest, ChangingOnlyTheQuotationSubjectEnablesOkAndCancelRestoresIt) {
    StoreDistinctDefaults();
    // The whole account is kept as JSON, so that after Cancel a change left in a field not checked
    // by name is found as well.
    const std::string before = CachedAccountJson();
    // This pointer is kept across the dialog, so the check after Cancel looks at the same object
    // the form was editing and not at a replacement.
    const std::shared_ptr<IEmailDefaults> quotation =
        Cache->GetMyAccount()->GetEmailSettings()->GetQuotation();
    OpenSettings([&](TfrmEmailSettingsEditor& AForm) {
        ASSERT_FALSE(AForm.btnOk->isEnabled());
        // Index 1 is the quotation in cReportKinds. The subject is typed into without selecting
        // it, so the keys add to the text.
        AForm.tabReports->SetItemIndex(1);
        QTest::keyClicks(AForm.QuotationForm()->edtSubject, " for you");
        EXPECT_TRUE(AForm.btnOk->isEnabled());
        AForm.btnCancel->click();
    });
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(quotation->GetEmailSubject(), "Quotation [JobNumber]");
    EXPECT_EQ(CachedAccountJson(), before);
    // The server's subject is read separately, since a restored cache alone would not show whether
    // something had been stored.
    EXPECT_EQ(ServerAccount()->GetEmailSettings()->GetQuotation()->GetEmailSubject(),
              "Quotation [JobNumber]");
}

// What OK stores for a change on one report kind's tab: that kind's value, the others as they
// were.
struct TFieldCase {
    // Becomes the end of the test's name, so it may hold just letters, digits and underscores.
    const char* Name;
    std::function<void(TfrmEmailDefaults&)> Type;
    // Applied to the defaults from before and after the save, so one function serves for both
    // sides of the comparison.
    std::function<std::string(const IEmailDefaults&)> Read;
    // The stored value after the typing, from the value before.
    std::function<std::string(const std::string& AWas)> Expected;
};

const TFieldCase cFieldCases[] = {
    {"Subject", [](TfrmEmailDefaults& AForm) { QTest::keyClicks(AForm.edtSubject, " now"); },
     [](const IEmailDefaults& ADefaults) { return ADefaults.GetEmailSubject(); },
     [](const std::string& AWas) { return AWas + " now"; }},
    {"AlwaysCC",
     [](TfrmEmailDefaults& AForm) {
         // The selection makes the keys replace the stored address, which is why Expected ignores
         // the old value in this case and in the next one.
         AForm.edtAlwaysCC->selectAll();
         QTest::keyClicks(AForm.edtAlwaysCC, "a@x.example; b@x.example");
     },
     [](const IEmailDefaults& ADefaults) { return ADefaults.GetAlwaysCCAddress(); },
     [](const std::string&) { return std::string("a@x.example; b@x.example"); }},
    {"AlwaysBCC",
     [](TfrmEmailDefaults& AForm) {
         AForm.edtAlwaysBCC->selectAll();
         QTest::keyClicks(AForm.edtAlwaysBCC, "files@glass.example");
     },
     [](const IEmailDefaults& ADefaults) { return ADefaults.GetAlwaysBCCAddress(); },
     [](const std::string&) { return std::string("files@glass.example"); }},
    // A line added to the body: the lines are stored with the body's line breaks.
    {"Body",
     [](TfrmEmailDefaults& AForm) {
         // The cursor has to go to the end first, or the new line would be typed in front of the
         // text. One Return in the memo must come back as \r\n before "Regards".
         AForm.memBody->moveCursor(QTextCursor::End);
         QTest::keyClick(AForm.memBody, Qt::Key_Return);
         QTest::keyClicks(AForm.memBody, "Regards");
     },
     [](const IEmailDefaults& ADefaults) { return ADefaults.GetEmailBody(); },
     [](const std::string& AWas) { return AWas + "\r\nRegards"; }},
};

// Takes the helpers from the plain fixture and adds the parameter. Four kinds combined with four
// fields give sixteen tests, each with one change.
class TfrmEmailSettingsEditorOkTest : public TfrmEmailSettingsEditorTest,
                                      public ::testing::WithParamInterface<std::tuple<int, TFieldCase>> {};

TEST_P(TfrmEmailSettingsEditorOkTest, OkStoresTheChangedValueOfThatReportKindAloneWithTheAccount) {
    StoreDistinctDefaults();
    const auto& [kindIndex, field] = GetParam();
    const TReportKind& changed = cReportKinds[kindIndex];
    // Read before the dialog opens, to have the values from before the change for all kinds, the
    // changed one included.
    const std::shared_ptr<IMyAccount> before = ServerAccount();
    OpenSettings([&](TfrmEmailSettingsEditor& AForm) {
        // The tab is shown before the typing, as a user would reach the field.
        AForm.tabReports->SetItemIndex(kindIndex);
        field.Type(*(AForm.*changed.Form)());
        ASSERT_TRUE(AForm.btnOk->isEnabled());
        AForm.btnOk->click();
        EXPECT_EQ(AForm.ModalResult(), mrOk);
    });
    EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
    const std::shared_ptr<IMyAccount> stored = ServerAccount();
    EXPECT_TRUE(stored->GetEmailSettings()->GetUseAccountContactEmailAsSender());
    for (const TReportKind& kind : cReportKinds) {
        SCOPED_TRACE(kind.Tab);
        // The references point into the two accounts, which stored and before keep alive for the
        // whole loop.
        const IEmailDefaults& now = *DefaultsOf(stored, kind);
        const IEmailDefaults& was = *DefaultsOf(before, kind);
        // Both are references into cReportKinds, so comparing the addresses is enough to recognise
        // the changed kind.
        if (&kind == &changed) {
            // For the quotation's subject this compares "Quotation [JobNumber] now" with the old
            // "Quotation [JobNumber]" plus " now".
            EXPECT_EQ(field.Read(now), field.Expected(field.Read(was)));
            continue;
        }
        EXPECT_EQ(now.GetEmailSubject(), was.GetEmailSubject());
        EXPECT_EQ(now.GetAlwaysCCAddress(), was.GetAlwaysCCAddress());
        EXPECT_EQ(now.GetAlwaysBCCAddress(), was.GetAlwaysBCCAddress());
        EXPECT_EQ(now.GetEmailBody(), was.GetEmailBody())
            << "the body's line breaks survive a load and a save";
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, TfrmEmailSettingsEditorOkTest,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3), ::testing::ValuesIn(cFieldCases)),
                         [](const ::testing::TestParamInfo<std::tuple<int, TFieldCase>>& AInfo) {
                             // GoogleTest accepts no spaces in a test name, so they are removed
                             // from the caption: "Glass Order" with the field AlwaysCC becomes
                             // "GlassOrderAlwaysCC".
                             std::string tab = cReportKinds[std::get<0>(AInfo.param)].Tab;
                             std::erase(tab, ' ');
                             return tab + std::get<1>(AInfo.param).Name;
                         });

TEST_F(TfrmEmailSettingsEditorTest, TheSenderChoiceIsStoredAsTicked) {
    // The order matters: the account starts with the choice unticked, the first pass stores it
    // ticked, and the second starts from there and takes it back.
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        OpenSettings([&](TfrmEmailSettingsEditor& AForm) {
            // A click toggles the box, so it leads to the wanted state just when the box starts in
            // the other one.
            ASSERT_NE(AForm.chkUseAccountContactEmailAsSender->Checked(), ticked);
            AForm.chkUseAccountContactEmailAsSender->click();
            AForm.btnOk->click();
        });
        EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
        EXPECT_EQ(ServerAccount()->GetEmailSettings()->GetUseAccountContactEmailAsSender(), ticked);
        // The cache is checked next to the server because the next dialog opens on the cached
        // account.
        EXPECT_EQ(Cache->GetMyAccount()->GetEmailSettings()->GetUseAccountContactEmailAsSender(), ticked);
    }
}

// A body may come with \r as its sole line break. The memo must show three lines and not one.
TEST_F(TfrmEmailSettingsEditorTest, ABodyWithCarriageReturnsAloneOpensAsSeparateLines) {
    const std::shared_ptr<IMyAccount> account = ServerAccount();
    account->GetEmailSettings()->GetInstallation()->SetEmailBody("One\rTwo\rThree");
    FContainer.Resolve<IMyAccountService>()->Update(account);
    Cache->RefreshMyAccount();
    OpenSettings([&](TfrmEmailSettingsEditor& AForm) {
        EXPECT_EQ(AForm.InstallationForm()->memBody->toPlainText(), "One\nTwo\nThree");
        AForm.btnCancel->click();
    });
}

// Refresh gives up what was typed and takes the server's account; what is typed after that is
// saved on top of the other session's change.
TEST_F(TfrmEmailSettingsEditorTest, RefreshShowsWhatAnotherSessionSavedAndOkStoresTheRefreshedAccount) {
    // Kept from before the dialog, as the text that must return once Refresh has discarded "Typed
    // here".
    const std::string glassOrderSubject =
        ServerAccount()->GetEmailSettings()->GetGlassOrder()->GetEmailSubject();
    OpenSettings([&](TfrmEmailSettingsEditor& AForm) {
        Retype(AForm.GlassOrderForm()->edtSubject, "Typed here");
        EXPECT_TRUE(AForm.btnOk->isEnabled());
        const std::shared_ptr<IMyAccount> other = ServerAccount();
        other->GetEmailSettings()->GetQuotation()->SetEmailSubject("Saved elsewhere");
        // Only the server knows the new subject at this point. The test does not refresh the cache
        // itself, so the button has to do it.
        FContainer.Resolve<IMyAccountService>()->Update(other);
        AForm.btnRefresh->click();
        EXPECT_EQ(AForm.MyAccount(), Cache->GetMyAccount()) << "the dialog works on the cache's new account";
        EXPECT_EQ(AForm.QuotationForm()->edtSubject->Text(), "Saved elsewhere");
        EXPECT_EQ(AForm.GlassOrderForm()->edtSubject->Text(), glassOrderSubject)
            << "typed input yields to the server's";
        // The forms on the tabs must move over as well. A form left on the old defaults could show
        // the right text, but typing into it would not reach the account that OK stores.
        EXPECT_EQ(AForm.QuotationForm()->EmailDefaults(),
                  Cache->GetMyAccount()->GetEmailSettings()->GetQuotation());
        EXPECT_FALSE(AForm.btnOk->isEnabled());
        // Forgets the other session's update and the requests of Refresh, so that Calls holds just
        // the PUT of OK.
        Backend->ClearRecordedRequests();
        // The Installation tab is not selected for this; QTest sends the keys straight to the
        // given widget.
        QTest::keyClicks(AForm.InstallationForm()->edtAlwaysCC, "site@glass.example");
        AForm.btnOk->click();
        EXPECT_EQ(AForm.ModalResult(), mrOk);
    });
    EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
    const std::shared_ptr<IEmailSettings> stored = ServerAccount()->GetEmailSettings();
    // The other session's subject must still be there: had OK sent the account the dialog opened
    // with, it would have been overwritten.
    EXPECT_EQ(stored->GetQuotation()->GetEmailSubject(), "Saved elsewhere");
    EXPECT_EQ(stored->GetInstallation()->GetAlwaysCCAddress(), "site@glass.example");
    EXPECT_EQ(Cache->GetMyAccount()->GetEmailSettings()->GetInstallation()->GetAlwaysCCAddress(),
              "site@glass.example");
}

} // namespace
} // namespace vardell
