// "Quote & Pricing Defaults" opened through its navigation code against the demo back end: the
// price methods and their limits, the extra charges and the tax reaching the server, and the
// account's default surcharges rewritten from the ticks of the surcharge list (none, unchanged,
// and refused for a user who is no administrator).

#include "shell/AccountDialogFixture.h"

#include "core/Currency.h"
#include "data_access/DataServiceSettings.h"
#include "data_access/Storage.h"
#include "forms/framework/Grid.h"
#include "forms/shell/ufrmQuoteDefaultsEditor.h"
#include "models/QuoteDefaultsIntf.h"

#include <QTest>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace vardell {
namespace {

using TCalls = std::vector<std::string>;
using TParts = std::multiset<int64_t>;

// Fixture of the dialog's tests. A test opens the dialog, works its controls inside the action it
// passes in, and compares the server with its expectation once that action has returned. The ticks
// live in the shared table of dtmSS and not in the form, so Ticks() sees what TickAll() sets
// through the form's grid.
class TfrmQuoteDefaultsEditorTest : public TAccountDialogTest {
protected:
    void SetUp() override {
        TAccountDialogTest::SetUp();
        // A fatal assertion in the base's SetUp leaves that function alone, so without this check
        // the lines below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // What start-up loads into the lookup module.
        Module->LoadPartSurcharges();
    }

    // AAction runs while the dialog is open and has to end it through OK or Cancel; the checks on
    // the server come after this call.
    void OpenQuoteDefaults(std::function<void(TfrmQuoteDefaultsEditor&)> AAction) {
        Open<TfrmQuoteDefaultsEditor>(ncQuoteDefaults, std::move(AAction));
    }

    static void PressOk(TfrmQuoteDefaultsEditor& AForm) {
        // Checked before the click because click() on a disabled button does nothing in Qt, which
        // would show up later as a puzzling modal result. A failed ASSERT returns from this helper
        // only, and the calling action goes on.
        ASSERT_TRUE(AForm.btnOk->isEnabled());
        AForm.btnOk->click();
        EXPECT_EQ(AForm.ModalResult(), mrOk);
    }

    // The account's default surcharge parts as the server stores them.
    TParts StoredSurcharges() {
        // As a multiset the result ignores the order of the rows, yet a part stored twice still
        // differs from a part stored once.
        TParts parts;
        for (const TDARow& row : Db().ReadRows("QuoteSurcharge", std::stoll(Account())))
            parts.insert(row.at(1).AsInteger());
        return parts;
    }

    // The surcharge parts of the shared list and whether each is ticked.
    static std::vector<std::pair<int64_t, bool>> Ticks() {
        std::vector<std::pair<int64_t, bool>> ticks;
        // The walk moves the cursor of the shared table and leaves it behind the last record. A
        // null Selected counts as unticked, the same as False.
        TMemDataTable& parts = dtmSS->tblPartSurcharges;
        for (parts.First(); !parts.Eof(); parts.Next()) {
            const TDAValue& selected = parts.FieldByName("Selected");
            ticks.emplace_back(parts.FieldByName("Id").AsInteger(),
                               !selected.IsNull() && selected.AsBoolean());
        }
        return ticks;
    }

    // Ticks or unticks every part of the drop-down's grid by clicking its tick boxes, then
    // closes the drop-down.
    static void TickAll(TfrmQuoteDefaultsEditor& AForm, bool ATicked) {
        AForm.pedSurcharges->DropDown();
        EXPECT_TRUE(AForm.pedSurcharges->DroppedDown());
        TGridModel* model = AForm.grdSurcharges->GridModel();
        ASSERT_NE(model, nullptr);
        // The column is found by its field name, so moving grid columns does not break the tests.
        // If there is none, column stays -1 and the assertion below ends the helper.
        int column = -1;
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->Column(c).FieldName == "Selected")
                column = c;
        ASSERT_GE(column, 0);
        // One snapshot is taken before anything changes, and its index serves as the grid's record
        // number, so the grid has to show the parts in the table's order. Records that already
        // have the wanted tick are left alone.
        const auto ticks = Ticks();
        for (size_t record = 0; record < ticks.size(); ++record) {
            if (ticks[record].second != ATicked) {
                EXPECT_TRUE(model->SetValue(static_cast<int>(record), column, TDAValue::Boolean(ATicked)));
            }
        }
        // Read again from the table and not from the grid, which proves that the clicks reached
        // the shared list.
        const auto after = Ticks();
        EXPECT_TRUE(
            std::all_of(after.begin(), after.end(), [&](const auto& A) { return A.second == ATicked; }));
        // Closing belongs to the change: a test below shows that opening and closing the drop-down
        // is enough to enable OK.
        AForm.pedSurcharges->ClosePopup();
    }
};

TEST_F(TfrmQuoteDefaultsEditorTest, TheTicksShowTheAccountsDefaultSurcharges) {
    const TParts stored = StoredSurcharges();
    // With no stored rows the comparison below would also pass for a list that ignores the
    // account, so the demo data must hold at least one.
    ASSERT_FALSE(stored.empty());
    OpenQuoteDefaults([&](TfrmQuoteDefaultsEditor& AForm) {
        EXPECT_EQ(AForm.pedSurcharges->text(), QStringLiteral("Click to edit..."));
        const auto ticks = Ticks();
        ASSERT_FALSE(ticks.empty());
        // Checked in both directions: a stored part has to be ticked and a part that is not stored
        // has to be unticked. The part's id is printed on failure.
        for (const auto& [part, ticked] : ticks)
            EXPECT_EQ(ticked, stored.count(part) > 0) << part;
        AForm.btnCancel->click();
    });
}

TEST_F(TfrmQuoteDefaultsEditorTest, NoTicksLeaveNoDefaultSurchargesForTheAccount) {
    ASSERT_FALSE(StoredSurcharges().empty());
    OpenQuoteDefaults([&](TfrmQuoteDefaultsEditor& AForm) {
        // OK starts out disabled, so its being enabled in PressOk is owed to the ticks taken away
        // in between.
        EXPECT_FALSE(AForm.btnOk->isEnabled());
        TickAll(AForm, false);
        PressOk(AForm);
    });
    // The list names the account's own save alone, although the surcharge rows are rewritten by
    // the same OK.
    EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
    EXPECT_TRUE(StoredSurcharges().empty());
    // The program's own table has to be empty as well as the server's, or the next opening would
    // show ticks that are no longer stored.
    EXPECT_TRUE(DAStorage().QuoteSurcharges().IsEmpty());
}

TEST_F(TfrmQuoteDefaultsEditorTest, OkWithoutAChangeOfTheTicksRewritesTheSameRows) {
    // The second pass ticks the whole list and expects these rows back, so the demo account must
    // start with each listed part as a default, stored once.
    const TParts before = StoredSurcharges();
    ASSERT_FALSE(before.empty());
    // An empty list first, so that the second OK has rows to put back.
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked);
        OpenQuoteDefaults([&](TfrmQuoteDefaultsEditor& AForm) {
            TickAll(AForm, ticked);
            PressOk(AForm);
        });
        // The first pass (false) leaves an empty set; the second (true) has to bring back exactly
        // the rows from before.
        EXPECT_EQ(StoredSurcharges(), ticked ? before : TParts{});
    }
    // Opening and closing the drop-down marks a change; OK then rewrites the same rows.
    OpenQuoteDefaults([&](TfrmQuoteDefaultsEditor& AForm) {
        AForm.pedSurcharges->DropDown();
        AForm.pedSurcharges->ClosePopup();
        PressOk(AForm);
    });
    EXPECT_EQ(StoredSurcharges(), before);
    // Rewriting the rows must leave no pending change in the local table.
    EXPECT_FALSE(DAStorage().QuoteSurcharges().HasChanges());
}

TEST_F(TfrmQuoteDefaultsEditorTest, ManualSetsAHiddenMethodsValueToZeroWhichIsWhatIsSaved) {
    struct TCase {
        const char* Name;
        // Member pointers let one test body run for both pairs: Method and Value pick the controls
        // of the form, Model picks the getter of the matching settings object.
        TImageComboBox* TfrmQuoteDefaultsEditor::*Method;
        TSpinEdit* TfrmQuoteDefaultsEditor::*Value;
        std::shared_ptr<IPriceMethodSettings> (IQuoteDefaults::*Model)() const;
    };
    const TCase cases[] = {
        {"glass", &TfrmQuoteDefaultsEditor::cbxGlassPricingMethod,
         &TfrmQuoteDefaultsEditor::spnGlassPricingValue, &IQuoteDefaults::GetGlassPriceMethod},
        {"hardware", &TfrmQuoteDefaultsEditor::cbxHardwarePricingMethod,
         &TfrmQuoteDefaultsEditor::spnHardwarePricingValue, &IQuoteDefaults::GetHardwarePriceMethod},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The account starts with a markup of 35 for the pair.
        const std::shared_ptr<IMyAccount> account = Cache->GetMyAccount();
        ((*account->GetQuoteDefaults()).*c.Model)()->SetPricingMethod(2);
        ((*account->GetQuoteDefaults()).*c.Model)()->SetPriceMethodValue(35);
        account->SetNextJobNumber(std::nullopt);
        // The object changed above is the one the cache holds, so the dialog shows the 35 without
        // a refresh.
        FContainer.Resolve<IMyAccountService>()->Update(account);
        OpenQuoteDefaults([&](TfrmQuoteDefaultsEditor& AForm) {
            TImageComboBox& method = *(AForm.*c.Method);
            TSpinEdit& value = *(AForm.*c.Value);
            // The pair is hidden on the form, but its controls still load and save, and the rest
            // of the case relies on that.
            EXPECT_FALSE(AForm.LayoutControl->FindItem(&method)->isVisibleTo(&AForm))
                << "the pair is not shown";
            EXPECT_EQ(value.value(), 35);
            EXPECT_TRUE(value.isEnabled());
            // Method 1 is "Manual". Choosing it has to drop the 35 to 0 and lock the value, so
            // that no leftover markup is saved with it.
            method.SetEditValue(1);
            EXPECT_EQ(value.value(), 0);
            EXPECT_FALSE(value.isEnabled());
            PressOk(AForm);
        });
        // Read from the server's account and not from the cached object, which the dialog itself
        // has edited.
        const std::shared_ptr<IPriceMethodSettings> stored =
            ((*ServerAccount()->GetQuoteDefaults()).*c.Model)();
        EXPECT_EQ(stored->GetPricingMethod(), 1);
        EXPECT_EQ(stored->GetPriceMethodValue(), 0);
    }
}

TEST_F(TfrmQuoteDefaultsEditorTest, AMarginStopsAt99AndAMarkupAt1000) {
    struct TCase {
        int Method;
        int Entered;
        int Kept;
    };
    // Method 3 is the margin and 2 the markup. The pairs sit on and beyond each limit: a margin of
    // 150 is kept as 99, while the same 150 stays 150 as a markup, and 1200 is cut to 1000.
    const TCase cases[] = {{3, 99, 99}, {3, 150, 99}, {2, 150, 150}, {2, 1000, 1000}, {2, 1200, 1000}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Method) + " " + std::to_string(c.Entered));
        // Each case starts from "Manual" 0, so that choosing the method is a change.
        const std::shared_ptr<IMyAccount> held = Cache->GetMyAccount();
        held->GetQuoteDefaults()->GetShowerPriceMethod()->SetPricingMethod(1);
        held->GetQuoteDefaults()->GetShowerPriceMethod()->SetPriceMethodValue(0);
        held->SetNextJobNumber(std::nullopt);
        FContainer.Resolve<IMyAccountService>()->Update(held);
        OpenQuoteDefaults([&](TfrmQuoteDefaultsEditor& AForm) {
            // The method has to be chosen before the value is entered, because it sets the maximum
            // that setValue() then cuts to.
            AForm.cbxShowerPricingMethod->SetEditValue(c.Method);
            EXPECT_TRUE(AForm.spnShowerPricingValue->isEnabled());
            EXPECT_EQ(AForm.spnShowerPricingValue->maximum(), c.Method == 3 ? 99 : 1000);
            AForm.spnShowerPricingValue->setValue(c.Entered);
            EXPECT_EQ(AForm.spnShowerPricingValue->value(), c.Kept);
            PressOk(AForm);
        });
        const std::shared_ptr<IPriceMethodSettings> stored =
            ServerAccount()->GetQuoteDefaults()->GetShowerPriceMethod();
        EXPECT_EQ(stored->GetPricingMethod(), c.Method);
        EXPECT_EQ(stored->GetPriceMethodValue(), c.Kept);
    }
    // Typed, a margin of more than two digits does not get in.
    OpenQuoteDefaults([&](TfrmQuoteDefaultsEditor& AForm) {
        // The last case above left a markup of 1000 on the account, so the switch to margin starts
        // from a value beyond the margin's limit.
        EXPECT_EQ(AForm.cbxShowerPricingMethod->EditValue().AsInteger(), 2);
        AForm.cbxShowerPricingMethod->SetEditValue(3);
        AForm.spnShowerPricingValue->setFocus();
        // With the old number selected, the typed digits replace it instead of being added to it.
        AForm.spnShowerPricingValue->selectAll();
        QTest::keyClicks(AForm.spnShowerPricingValue, "150");
        QTest::keyClick(AForm.spnShowerPricingValue, Qt::Key_Tab);
        // Only the bound is checked, not which of the typed digits stay in the field.
        EXPECT_LE(AForm.spnShowerPricingValue->value(), 99);
        AForm.btnCancel->click();
    });
}

TEST_F(TfrmQuoteDefaultsEditorTest, TheExtraChargesTicksAndTaxReachTheServer) {
    const std::shared_ptr<IQuoteDefaults> before = Cache->GetMyAccount()->GetQuoteDefaults();
    // The four flags are the reverse of what the account holds, so a flag that is not saved cannot
    // pass by chance.
    const bool perPanel = !before->GetExtraChargeSettings()->GetAddChargePerPanel();
    const bool toPanel = !before->GetExtraChargeSettings()->GetAddPanelChargesToPanel();
    const bool glassTaxable = !before->GetGlassPriceMethod()->GetTaxable();
    const bool shippingTaxable = !before->GetShippingPriceMethod()->GetTaxable();
    OpenQuoteDefaults([&](TfrmQuoteDefaultsEditor& AForm) {
        AForm.chkAddChargePerPanel->SetChecked(perPanel);
        // Item 0 of the group stands for adding the charges to the panel, item 1 for not doing so.
        AForm.rgPanelLaborCharges->SetItemIndex(toPanel ? 0 : 1);
        AForm.edtFirstPanelRate->setValue(45.5);
        AForm.edtFlatRate->setValue(120);
        AForm.edtShippingFee->setValue(12.25);
        AForm.chkGlassTaxable->SetChecked(glassTaxable);
        AForm.chkShippingTaxable->SetChecked(shippingTaxable);
        AForm.cbxTaxType->SetEditValue(Ord(TTaxType::taxExclusive));
        AForm.edtTaxName->setText(QStringLiteral("VAT"));
        AForm.spnTaxRate->setValue(17.5);
        PressOk(AForm);
    });
    const std::shared_ptr<IQuoteDefaults> stored = ServerAccount()->GetQuoteDefaults();
    const std::shared_ptr<IExtraChargeSettings> extras = stored->GetExtraChargeSettings();
    EXPECT_EQ(extras->GetAddChargePerPanel(), perPanel);
    EXPECT_EQ(extras->GetAddPanelChargesToPanel(), toPanel);
    EXPECT_EQ(extras->GetFirstPanelRate(), Currency(45.5));
    EXPECT_EQ(extras->GetFlatRate(), Currency(120.0));
    EXPECT_EQ(extras->GetShippingFee(), Currency(12.25));
    EXPECT_EQ(stored->GetGlassPriceMethod()->GetTaxable(), glassTaxable);
    EXPECT_EQ(stored->GetShippingPriceMethod()->GetTaxable(), shippingTaxable);
    EXPECT_EQ(stored->GetTaxSettings()->GetTaxType(), TTaxType::taxExclusive);
    EXPECT_EQ(stored->GetTaxSettings()->GetTaxName(), "VAT");
    EXPECT_EQ(stored->GetTaxSettings()->GetTaxRate(), 17.5);
}

TEST_F(TfrmQuoteDefaultsEditorTest, AClerksApplyIsRefusedWithTheServersTextAndNothingIsStored) {
    const TParts before = StoredSurcharges();
    ASSERT_FALSE(before.empty());
    // Text of the cached account before the attempt, compared at the end to show that the refusal
    // left no trace in it.
    const std::string account = CachedAccountJson();
    // The main window opens the dialog for administrators only; the data service checks each
    // apply itself: here the table store works in the session of a user who is none.
    AddTestUser(*Backend, AccountId, "clerk", "clerk@glass.example", "clerk-pw-7", false);
    const std::string clerk = LoginToBackend(*Backend, "clerk", "clerk-pw-7");
    ASSERT_FALSE(clerk.empty());
    OpenQuoteDefaults([&](TfrmQuoteDefaultsEditor& AForm) {
        // The session is switched once the dialog is open, so it opens under the session the
        // fixture set up and the apply runs as the clerk. The token is captured by copy, which
        // keeps the source independent of this test's local variable.
        SetSessionTokenSource([clerk] { return clerk; });
        TickAll(AForm, false);
        // The answer has to be in place before the click, since the message box comes up inside
        // it.
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        AForm.btnOk->click();
        EXPECT_EQ(AForm.ModalResult(), mrNone) << "the dialog stays open";
        // Fatal because the next check reads Messages[0].
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_NE(
            Asked->Messages[0].Text.find("Only an administrator may change the table 'QuoteSurcharge'."),
            std::string::npos)
            << Asked->Messages[0].Text;
        AForm.btnCancel->click();
    });
    // The surcharge rows are applied before the account is saved, so a refusal there stops the
    // second step as well.
    EXPECT_TRUE(Calls.empty()) << "the account was saved after the refusal";
    EXPECT_EQ(CachedAccountJson(), account);
    EXPECT_EQ(StoredSurcharges(), before);
    // The unticked rows have to be restored in the local table too: no pending change, and as many
    // records as the server still holds.
    EXPECT_FALSE(DAStorage().QuoteSurcharges().HasChanges());
    EXPECT_EQ(DAStorage().QuoteSurcharges().RecordCount(), static_cast<int>(before.size()));
}

} // namespace
} // namespace vardell
