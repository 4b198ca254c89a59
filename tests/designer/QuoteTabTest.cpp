// The "Quote Details" tab against the demo back end: the quotation rights (stored as the
// account's security settings through the account route) in what can be edited and what shows,
// the administrator's override through the server's check, the discount limits, special pricing
// and tax presentation, and the breakdown's editable cells.
#include "designer/ShowerEditorFixture.h"

#include "business/Price.h"
#include "business/Quote.h"
#include "cloud/CapturedLog.h"
#include "core/Json.h"
#include "core/UserSecuritySettings.h"
#include "forms/designer/ufrmBOQuote.h"
#include "forms/designer/ufrmUserAdminOverride.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Grid.h"
#include "forms/framework/GridModels.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"
#include "models/QuoteDefaultsIntf.h"
#include "rest/AuthenticationServiceIntf.h"
#include "server/BackendDatabase.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <string>

namespace vardell {
namespace {

// SetUp gives this password to the "admin" user, and the override test types it and later searches
// the log for it, so all three places must share the one constant.
constexpr const char* cAdminPassword = "Admin-Pw-7";

// The quotation rights to store: each one given.
struct TRights {
    // Everything starts out refused, so a case names only the rights it grants, as in
    // {.PercentDiscount = true}. The case with every right fills the struct by position, so the
    // order of these fields matters to it.
    bool AdminOverride = false;
    bool AmountDiscount = false;
    bool PercentDiscount = false;
    bool TotalOverride = false;
    // Zero does not take the percentage right away: the "percentage only" case leaves it at 0 and
    // still expects the discount tick box to be enabled.
    int MaxDiscountPercent = 0;
    int Increment = 5;
    bool ViewCosts = false;
    bool ViewBreakdown = false;
};

// A test stores the rights first, then logs in as the clerk if it needs one, and opens the tab
// last, so that the tab is built with those rights. Tests that skip the first two steps run with
// the session the base fixture leaves.
class QuoteTabTest : public TShowerEditorTest {
protected:
    void SetUp() override {
        TShowerEditorTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the back end is used.
        if (HasFatalFailure())
            return;
        AdminToken = LoginToBackend(*Backend, "demo", cSessionDemoPassword);
        ASSERT_FALSE(AdminToken.empty());
        AddTestUser(*Backend, AccountId, "admin", "admin@glass.example", cAdminPassword, true);
    }

    // Stores ARights as the account's quotation rights and has the cache read the account again.
    void StoreRights(const TRights& ARights) {
        // A fresh settings object is filled on each call and every quotation right is set on it,
        // so nothing granted by an earlier case carries over into the next one.
        auto settings = std::make_shared<TUserSecuritySettings>();
        IJEQuotationSecurityOptions& quote = *settings->GetJEQuotation();
        quote.SetAllowAdminOverride(ARights.AdminOverride);
        quote.SetAllowAmountDiscount(ARights.AmountDiscount);
        quote.SetAllowPercentDiscount(ARights.PercentDiscount);
        quote.SetAllowTotalOverride(ARights.TotalOverride);
        quote.SetMaxDiscountPercent(ARights.MaxDiscountPercent);
        quote.SetPercentDiscountIncrement(ARights.Increment);
        quote.SetViewCostsAndProfit(ARights.ViewCosts);
        quote.SetViewDetailedBreakdown(ARights.ViewBreakdown);
        // The request carries AdminToken and not the program's own session, so rights can still be
        // stored after LogInAsClerk, as the loop over the rights cases does.
        ASSERT_TRUE(StoreAccountSecuritySettings(
            *Backend, AdminToken, TJsonSerialiser<TUserSecuritySettings>::SerialiseObject(settings)));
        Cache->RefreshMyAccount();
        // The maximum is read back as a sample that the refreshed account is the one in use. A
        // fatal failure here leaves only this helper; the calling test runs on.
        ASSERT_EQ(CurrentUserSecuritySettings()->GetJEQuotation()->GetMaxDiscountPercent(),
                  ARights.MaxDiscountPercent);
    }

    // Opens a new editor and hands out its hosted quote form. The form belongs to the editor, so
    // the reference ends with Editor.reset() and has to be fetched again after it. The checks are
    // EXPECT because the ASSERT macros need a function that returns void.
    TfrmBOQuote& OpenQuote() {
        OpenEditor();
        auto* quote = dynamic_cast<TfrmBOQuote*>(Editor->HostedForm(TShowerEditorForm::sefQuote));
        EXPECT_NE(quote, nullptr) << "the Quote Details tab is registered";
        // Its tab chosen, as the user clicks it.
        QTabBar* tabs = Editor->grpTabs->TabBar();
        // The index is looked up from the group, so the click still lands on the right tab when
        // tabs are added or moved.
        const int index = Editor->grpTabs->IndexOf(Editor->grpQuote);
        EXPECT_TRUE(tabs->isTabVisible(index));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        RunPending();
        EXPECT_TRUE(quote->isVisible());
        return *quote;
    }

    // Goes through Editor on each call, so it may be used only while an editor is open, that is
    // after OpenQuote and before Editor.reset().
    TShower& Shower() { return *Editor->Shower(); }

    // Counts the stored sessions. The override test compares the count before and after, which
    // shows whether checking a password left a session behind.
    int64_t Sessions() { return Backend->Database().QueryInt("SELECT COUNT(*) FROM \"UserSession\""); }

    // Types ATexts into the override dialog's password one after the other, pressing OK after
    // each; the dialog's user name as it was shown first.
    void DriveOverride(std::vector<std::pair<std::string, std::string>> ATries, std::string* AShownName) {
        // The action is only queued here and runs when the dialog opens, so this must be called
        // before the unlock button is clicked. The tries are copied into it, but AShownName is
        // kept as a pointer and must still be alive at that moment.
        Asked->ModalActions.push_back([this, ATries, AShownName](QWidget* AForm) -> int {
            // The cast is to a reference, so a form of another kind throws std::bad_cast instead
            // of being driven as if it were the override dialog.
            auto& dialog = dynamic_cast<TfrmUserAdminOverride&>(*AForm);
            dialog.show();
            RunPending();
            // Read before the loop, because the first try already types over the name.
            if (AShownName != nullptr)
                *AShownName = dialog.edtUsername->Text();
            for (const auto& [name, password] : ATries) {
                // Only the name is selected for overwriting. The password edit is expected to be
                // empty again after each try, so the next password is typed straight into it.
                dialog.edtUsername->selectAll();
                QTest::keyClicks(dialog.edtUsername, QString::fromStdString(name));
                QTest::keyClicks(dialog.edtPassword, QString::fromStdString(password));
                QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
                RunPending();
                EXPECT_TRUE(dialog.edtPassword->text().isEmpty()) << "the password is cleared after each try";
            }
            return dialog.ModalResult();
        });
    }

    // The bearer from the direct login in SetUp, kept for StoreRights because the program's own
    // session may change to the clerk's.
    std::string AdminToken;
};

// Whether the tab's widget would show when the tab shows.
bool Shows(const TfrmBOQuote& ATab, const QWidget* AWidget) {
    // isVisibleTo leaves aside whether the tab itself is on screen, but a widget inside a hidden
    // group still counts as hidden. Plain isVisible would also depend on the window being shown.
    return AWidget->isVisibleTo(&ATab);
}

// Each case stores its rights, opens a new editor and compares the six expected flags with the
// tab. The administrator can edit and see everything with no right stored, and so is offered no
// unlock button; the clerk gets just what the rights say.
TEST_F(QuoteTabTest, TheRightsDecideWhatCanBeEditedAndWhatShows) {
    const struct TCase {
        const char* Name;
        bool Clerk;
        TRights Rights;
        bool Percent, Amount, Total, Breakdown, Costs, Unlock;
    } cases[] = {
        {"an administrator without rights", false, {}, true, true, true, true, true, false},
        {"a clerk without rights", true, {}, false, false, false, false, false, false},
        {"a clerk with every right",
         true,
         {true, true, true, true, 20, 5, true, true},
         true,
         true,
         true,
         true,
         true,
         true},
        {"percentage only", true, {.PercentDiscount = true}, true, false, false, false, false, false},
        {"amount only", true, {.AmountDiscount = true}, false, true, false, false, false, false},
        {"total only", true, {.TotalOverride = true}, false, false, true, false, false, false},
        {"breakdown only", true, {.ViewBreakdown = true}, false, false, false, true, false, false},
        {"costs only", true, {.ViewCosts = true}, false, false, false, false, true, false},
        {"override only", true, {.AdminOverride = true}, false, false, false, false, false, true},
    };
    // The login as clerk happens once and lasts for the rest of the loop, so the administrator's
    // case has to stay first in the table.
    bool clerk = false;
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        StoreRights(test.Rights);
        if (test.Clerk && !clerk) {
            LogInAsClerk();
            clerk = true;
        }
        TfrmBOQuote& tab = OpenQuote();
        EXPECT_EQ(tab.chkApplyDiscount->isEnabled(), test.Percent);
        EXPECT_EQ(tab.edtDiscountAmount->isEnabled(), test.Amount);
        EXPECT_EQ(tab.edtTotalIncTax->isEnabled(), test.Total);
        EXPECT_EQ(Shows(tab, tab.grpDetailedBreakdown), test.Breakdown);
        EXPECT_EQ(Shows(tab, tab.lciTotalGlass), test.Breakdown)
            << "the totals by kind go with the breakdown";
        EXPECT_EQ(Shows(tab, tab.lciViewCosts), test.Costs);
        EXPECT_EQ(Shows(tab, tab.lciUnlockAdminOverride), test.Unlock);
        EXPECT_EQ(Shows(tab, tab.grpAdminOverride), test.Unlock) << "the buttons' group shows with a button";
        // No override is on in a newly opened quote, so there is nothing to lock, even where
        // unlocking is offered.
        EXPECT_FALSE(Shows(tab, tab.lciLockAdminOverride));
        // The costs start hidden, also for those who may show them.
        EXPECT_FALSE(Shows(tab, tab.grpCostSummary));
        EXPECT_FALSE(tab.tvQuoteItems->Column(TfrmBOQuote::colCostPrice).Visible);
        if (test.Costs) {
            QTest::mouseClick(tab.btnViewCosts, Qt::LeftButton);
            EXPECT_TRUE(Shows(tab, tab.grpCostSummary));
            EXPECT_TRUE(tab.tvQuoteItems->Column(TfrmBOQuote::colProfit).Visible);
            EXPECT_EQ(tab.btnViewCosts->text().toStdString(), "Hide Costs");
        }
        // Destroys the tab of this case and lets pending events run out, so that the next round
        // builds its tab from the rights stored then.
        Editor.reset();
        RunPending();
    }
}

// Two limits are tried in turn: the stored maximum of 20, then a 30 already held by the quote,
// which raises the limit to 30 but lets the user only go down from there.
TEST_F(QuoteTabTest, ThePercentageStopsAtTheMaximumAndADiscountGrantedEarlierCanOnlyBeLowered) {
    StoreRights({.PercentDiscount = true, .MaxDiscountPercent = 20});
    LogInAsClerk();
    TfrmBOQuote& tab = OpenQuote();
    QTest::mouseClick(tab.chkApplyDiscount, Qt::LeftButton);
    ASSERT_TRUE(tab.edtDiscountPercent->isEnabled());
    tab.edtDiscountPercent->selectAll();
    QTest::keyClicks(tab.edtDiscountPercent, "30");
    QTest::keyClick(tab.edtDiscountPercent, Qt::Key_Enter);
    EXPECT_EQ(Shower().Price().SellPriceMethod(), TPrice::cPricingDiscountPercent);
    // The keys arrive one by one and the edit decides how much of "30" it takes, so the check is a
    // bound of 20 and not an exact value.
    EXPECT_LE(Shower().Price().PriceMethodValue(), 20);
    EXPECT_EQ(tab.edtDiscountPercent->maximum(), 20);

    // 30 % given under an override: 30 is the most from then on, whatever the rights say.
    Shower().Quote().SetAdminOverrideEnabled(true);
    // Written straight to the price, past the edit and its maximum of 20. The tab does not take
    // part in that, so the two calls that follow bring its limits and its shown values up to date.
    Shower().Price().SetPriceMethodValue(30);
    tab.ApplyQuotationSecurity();
    tab.ShowTotals();
    EXPECT_EQ(tab.edtDiscountPercent->maximum(), 30);
    EXPECT_EQ(tab.edtDiscountPercent->value(), 30);
    const struct {
        const char* Typed;
        double Stored;
    } cases[] = {{"35", 30}, {"25", 25}};
    // The order counts: 35 lies above the limit of 30 and is tried while 30 is still stored, so
    // only a bound is checked. 25 lies within it and is checked exactly after the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        tab.edtDiscountPercent->selectAll();
        QTest::keyClicks(tab.edtDiscountPercent, c.Typed);
        QTest::keyClick(tab.edtDiscountPercent, Qt::Key_Enter);
        EXPECT_LE(Shower().Price().PriceMethodValue(), c.Stored);
    }
    EXPECT_EQ(Shower().Price().PriceMethodValue(), 25);
}

TEST_F(QuoteTabTest, TheOverrideUnlocksOnlyForAnAdministratorAndLeavesTheSessionAsItWas) {
    StoreRights({.AdminOverride = true});
    LogInAsClerk();
    // Kept from before the first try, so that the end of the test can show the clerk's session
    // still uses the very same token.
    const std::string token = FContainer.Resolve<IAuthenticationService>()->GetAccessToken();
    TfrmBOQuote& tab = OpenQuote();
    ASSERT_TRUE(Shows(tab, tab.lciUnlockAdminOverride));
    // Counted after the clerk's login and the opening of the editor, so a further row could only
    // come from the override.
    const int64_t sessions = Sessions();
    // Created before the first password is typed, so that whatever the tries write to the log is
    // in the text searched below.
    const TCapturedLog log;

    // A wrong password, then a clerk's own right password: both refused, the dialog stays.
    std::string shownName;
    DriveOverride({{"ADMIN", "Wrong-Pw-1"}, {"clerk", "clerk-pw-7"}}, &shownName);
    // Each refusal shows a message of its own, so two answers must be waiting before the click.
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK};
    QTest::mouseClick(tab.btnUnlockAdminOverride, Qt::LeftButton);
    RunPending();
    EXPECT_EQ(shownName, "ADMIN");
    ASSERT_EQ(Asked->Messages.size(), 2u);
    EXPECT_NE(Asked->Messages[0].Text.find("Login failed!"), std::string::npos) << Asked->Messages[0].Text;
    // The clerk's password is right, so this refusal comes from the user's role and not from the
    // login, and its text differs from that of the first try.
    EXPECT_EQ(Asked->Messages[1].Text, "Only an administrator can unlock the admin override.");
    EXPECT_FALSE(tab.AdminOverrideEnabled());
    EXPECT_FALSE(Shower().Quote().AdminOverrideEnabled());
    EXPECT_FALSE(tab.chkApplyDiscount->isEnabled());

    // The administrator's password, typed in lower case names alike.
    DriveOverride({{"admin", cAdminPassword}}, nullptr);
    QTest::mouseClick(tab.btnUnlockAdminOverride, Qt::LeftButton);
    RunPending();
    EXPECT_TRUE(tab.AdminOverrideEnabled());
    EXPECT_TRUE(Shower().Quote().AdminOverrideEnabled());
    for (QWidget* edit :
         std::initializer_list<QWidget*>{tab.chkApplyDiscount, tab.edtDiscountAmount, tab.edtTotalIncTax})
        EXPECT_TRUE(edit->isEnabled()) << edit->objectName().toStdString();
    // The stored rights leave the maximum at 0, so the 100 comes from the override alone.
    EXPECT_EQ(tab.edtDiscountPercent->maximum(), 100);
    EXPECT_TRUE(Shows(tab, tab.grpDetailedBreakdown));
    EXPECT_TRUE(Shows(tab, tab.lciViewCosts));
    EXPECT_FALSE(Shows(tab, tab.lciUnlockAdminOverride));
    EXPECT_TRUE(Shows(tab, tab.lciLockAdminOverride));
    EXPECT_TRUE(Shows(tab, tab.grpAdminOverride));

    // No session made, the same bearer still the session's and valid.
    EXPECT_EQ(Sessions(), sessions);
    EXPECT_EQ(FContainer.Resolve<IAuthenticationService>()->GetAccessToken(), token);
    // An equal token text would not show that the server still accepts it, so a private route is
    // called with it as well.
    EXPECT_EQ(SendToBackend(*Backend, "GET", "/privateapi/getuserconfig", {}, token).Status, 200);
    const std::string text = log.Text();
    for (const char* secret : {"Wrong-Pw-1", "clerk-pw-7", cAdminPassword})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;

    // Locking takes the rights back and hides the costs; the quote remembers the override.
    QTest::mouseClick(tab.btnViewCosts, Qt::LeftButton);
    // The costs must be showing before the lock is pressed; otherwise finding them hidden
    // afterwards would prove nothing.
    ASSERT_TRUE(tab.tvQuoteItems->Column(TfrmBOQuote::colCostPrice).Visible);
    QTest::mouseClick(tab.btnLockAdminOverride, Qt::LeftButton);
    EXPECT_FALSE(tab.AdminOverrideEnabled());
    EXPECT_FALSE(tab.chkApplyDiscount->isEnabled());
    EXPECT_FALSE(tab.tvQuoteItems->Column(TfrmBOQuote::colCostPrice).Visible);
    EXPECT_FALSE(Shows(tab, tab.grpCostSummary));
    EXPECT_TRUE(Shows(tab, tab.lciUnlockAdminOverride));
    // The two flags part here: the tab's own flag says whether the rights are unlocked now, while
    // the quote's flag stays set once an override was given.
    EXPECT_TRUE(Shower().Quote().AdminOverrideEnabled());
}

TEST_F(QuoteTabTest, SpecialPricingShowsTheRedLineAndNoCostsOrProfit) {
    TfrmBOQuote& tab = OpenQuote();
    ASSERT_FALSE(Shows(tab, tab.lciSpecialPricing));
    Shower().Quote().SetSpecialPricing(true);
    // The flag was set on the quote behind the tab's back, so the tab has to load the quote again
    // to show it.
    tab.LoadData();
    EXPECT_TRUE(Shows(tab, tab.lciSpecialPricing));
    const std::string text = tab.lblSpecialPricing->text().toStdString();
    // rfind with position 0 finds the text only at the very start, so this is a "begins with"
    // check. The name between the two checked parts is left open.
    EXPECT_EQ(text.rfind("Please contact ", 0), 0u) << text;
    EXPECT_NE(text.find(" customer service for pricing on this unit"), std::string::npos) << text;
    EXPECT_EQ(tab.lblSpecialPricing->palette().color(QPalette::WindowText), QColor(Qt::red));
    for (TCurrencyEdit* edit :
         {tab.edtCostGlass, tab.edtCostFittings, tab.edtCostExtras, tab.edtCostTotalEx, tab.edtProfit})
        EXPECT_EQ(edit->Value(), 0) << edit->objectName().toStdString();
}

TEST_F(QuoteTabTest, TaxIncludedHidesTheTotalBeforeTaxAndPutsTheTaxBelowTheTotal) {
    const std::shared_ptr<ITaxSettings> tax = CachedQuoteDefaults()->GetTaxSettings();
    const TTaxType before = tax->GetTaxType();
    // The tax settings are the cached object the tab reads, so the type is changed only while the
    // tab is opened and put back before the first check. What is checked below is therefore what
    // the tab took over when it opened.
    tax->SetTaxType(TTaxType::taxInclusive);
    TfrmBOQuote& tab = OpenQuote();
    tax->SetTaxType(before);
    EXPECT_FALSE(Shows(tab, tab.lciTotalExTax));
    EXPECT_FALSE(Shows(tab, tab.sepTax));
    EXPECT_EQ(tab.lciTax->Caption(),
              QStringLiteral("(Inc. %1)").arg(QString::fromStdString(tax->GetTaxName())));
    EXPECT_EQ(tab.grpTotal->IndexOf(tab.lciTax), tab.grpTotal->IndexOf(tab.lciTotalIncTax) + 1);
}

TEST_F(QuoteTabTest, OnlyAPartsQuantityAndUnitPriceAndABlocksUnitPriceCanBeEdited) {
    TfrmBOQuote& tab = OpenQuote();
    // Lines of three kinds in a group priced from its children.
    auto group = std::make_unique<TQuoteItem>(TQuoteItemType::qitItemGroup, true, true, false);
    group->SetDescription("Test group");
    group->SetQuantity(1);
    // Each line sells 2 x 10 = 20, so the group of three starts at 60 and a changed unit price can
    // be followed by simple sums.
    const auto line = [](TQuoteItemType AType, const char* ADescription) {
        auto item = std::make_unique<TQuoteItem>(AType, true, false, false);
        item->SetDescription(ADescription);
        item->SetQuantity(2);
        item->SetSellPrice(Currency(10));
        item->SetCostPrice(Currency(4));
        return item;
    };
    // The list takes the item over and returns a plain pointer to it, which stays good only while
    // the item remains in the quote.
    TQuoteItem* part = group->QuoteItems().Add(line(TQuoteItemType::qitPart, "Test part"));
    group->QuoteItems().Add(line(TQuoteItemType::qitBlockSize, "Test block"));
    group->QuoteItems().Add(line(TQuoteItemType::qitCutout, "Test cutout"));
    TQuoteItem* added = Shower().Quote().QuoteItems().Add(std::move(group));
    // The group was added directly to the quote, so the price is stored and the tab loaded again
    // before rows for it can be looked up.
    Shower().StoreQuotePrice();
    tab.LoadData();
    TGridView& grid = *tab.grdDetailedQuote;
    TDataRowsModel& rows = *tab.tvQuoteItems;
    // Finds a row by its description each time it is needed, because record numbers may shift when
    // the rows are rebuilt after an edit. A missing row fails the test and gives -1.
    const auto recordOf = [&](const char* ADescription) {
        for (int r = 0; r < rows.RecordCount(); ++r)
            if (rows.DisplayText(r, TfrmBOQuote::colDescription).toStdString() == ADescription)
                return r;
        ADD_FAILURE() << "no row " << ADescription;
        return -1;
    };
    const struct {
        const char* Row;
        bool Quantity, Price;
    } cases[] = {{"Test part", true, true},
                 {"Test block", false, true},
                 {"Test cutout", false, false},
                 {"Test group", false, false}};
    // The group allows neither edit, since its price is the sum of its lines. The cutout is
    // refused too, although it is built just like the part and the block, so the item's type
    // decides.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Row);
        const int record = recordOf(c.Row);
        ASSERT_GE(record, 0);
        const QModelIndex index = grid.IndexOfRecord(record);
        EXPECT_EQ(grid.CanEditCell(index.siblingAtColumn(TfrmBOQuote::colQuantity)), c.Quantity);
        EXPECT_EQ(grid.CanEditCell(index.siblingAtColumn(TfrmBOQuote::colSellPrice)), c.Price);
        EXPECT_FALSE(grid.CanEditCell(index.siblingAtColumn(TfrmBOQuote::colDescription)));
        // An editable cell is drawn in the enabled style, the others in the disabled one.
        const QStyleOptionViewItem style = grid.CellStyle(index.siblingAtColumn(TfrmBOQuote::colSellPrice));
        EXPECT_EQ(style.backgroundBrush.color(), (c.Price ? tab.StyleEnabled : tab.StyleDisabled).Color);
        EXPECT_EQ(grid.ParentRecord(record) >= 0, std::string(c.Row) != "Test group");
    }

    // A part's new unit price reaches the item, its group's row, the totals and OK.
    int changes = 0;
    const TNotifyEvent window = tab.OnDataChange();
    // The window's own handler is kept and called from the counting one. Replacing it outright
    // would cut the editor off from the change, and its OK button is checked below.
    tab.SetOnDataChange([&changes, window](QObject* ASender) {
        ++changes;
        if (window)
            window(ASender);
    });
    const double subTotal = tab.edtSubTotal->Value();
    const int partRecord = recordOf("Test part");
    ASSERT_TRUE(grid.EditCell(partRecord, TfrmBOQuote::colSellPrice));
    auto* edit = qobject_cast<QLineEdit*>(grid.ActiveEditor());
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "12.5");
    grid.PostEditor();
    EXPECT_EQ(part->SellPrice(), Currency(12.5));
    EXPECT_EQ(added->SellPrice(), Currency(65)) << "the group sums its lines: 2 x 12.50 + 2 x 10 + 2 x 10";
    const int groupRecord = recordOf("Test group");
    EXPECT_DOUBLE_EQ(rows.Value(groupRecord, TfrmBOQuote::colSellPrice).AsFloat(),
                     added->SellPrice().ToDouble());
    // The unit price rises by 2.50 on a quantity of 2, so the sub-total rises by 5.
    EXPECT_DOUBLE_EQ(tab.edtSubTotal->Value(), subTotal + 5);
    // One posted edit reports one change, however many values were worked out again because of it.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(Editor->btnOk->isEnabled());

    // A text that is no number: "Invalid Value", nothing changes.
    Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
    ASSERT_TRUE(grid.EditCell(recordOf("Test part"), TfrmBOQuote::colQuantity));
    edit = qobject_cast<QLineEdit*>(grid.ActiveEditor());
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "two");
    grid.PostEditor();
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Text, "Invalid Value");
    EXPECT_EQ(part->Quantity(), 2);
    // The refused text must not be reported as a change either, so the count stays where the price
    // edit left it.
    EXPECT_EQ(changes, 1);
}

TEST_F(QuoteTabTest, RecalculateAsksBeforeClearingADiscountAndAnEmptiedAmountReverts) {
    TfrmBOQuote& tab = OpenQuote();
    // An amount discount of 50, typed as the edit shows discounts: negative.
    tab.edtDiscountAmount->selectAll();
    QTest::keyClicks(tab.edtDiscountAmount, "-50");
    QTest::keyClick(tab.edtDiscountAmount, Qt::Key_Enter);
    ASSERT_EQ(Shower().Price().SellPriceMethod(), TPrice::cPricingDiscountAmount);
    // The edit shows a discount as a negative amount while the price stores it as a positive one,
    // so -50 becomes 50.
    EXPECT_EQ(Shower().Price().PriceMethodValue(), 50);
    ASSERT_GT(Shower().Price().Discount(), Currency());

    // "Clear discount?" No keeps it through the recalculation.
    Asked->MessageAnswers = {TMsgDlgBtn::mbNo};
    QTest::mouseClick(tab.btnRecalc, Qt::LeftButton);
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_EQ(Asked->Messages[0].Text, "Clear discount?");
    EXPECT_EQ(Shower().Price().SellPriceMethod(), TPrice::cPricingDiscountAmount);
    EXPECT_EQ(Shower().Price().PriceMethodValue(), 50);

    // The amount emptied: back to the undiscounted price.
    tab.edtDiscountAmount->selectAll();
    // No Enter follows: emptying the text is enough to drop the discount, and unlike the
    // recalculation it also sets the stored value back to 0.
    QTest::keyClick(tab.edtDiscountAmount, Qt::Key_Backspace);
    EXPECT_EQ(Shower().Price().SellPriceMethod(), TPrice::cPricingManual);
    EXPECT_EQ(Shower().Price().PriceMethodValue(), 0);
    EXPECT_EQ(Shower().Price().Discount(), Currency());

    // Yes clears it (the stored value stays).
    tab.edtDiscountAmount->selectAll();
    QTest::keyClicks(tab.edtDiscountAmount, "-20");
    QTest::keyClick(tab.edtDiscountAmount, Qt::Key_Enter);
    Asked->MessageAnswers = {TMsgDlgBtn::mbYes};
    QTest::mouseClick(tab.btnRecalc, Qt::LeftButton);
    EXPECT_EQ(Shower().Price().SellPriceMethod(), TPrice::cPricingManual);
    // Only the method goes back to manual and the 20 remains, so the method and not the value
    // tells whether a discount is in force.
    EXPECT_EQ(Shower().Price().PriceMethodValue(), 20);
}

} // namespace
} // namespace vardell

namespace vardell {
namespace {

TEST_F(QuoteTabTest, AnExtraChargeTickedAndPricedBecomesAnExtraLineOfTheQuote) {
    TfrmBOQuote& tab = OpenQuote();
    int changes = 0;
    const TNotifyEvent window = tab.OnDataChange();
    tab.SetOnDataChange([&changes, window](QObject* ASender) {
        ++changes;
        if (window)
            window(ASender);
    });
    // Limits the summary to extra lines. The design may already have some, so the test compares
    // sums before and after and expects no fixed total.
    const TQuoteItemTypeSet extras{TQuoteItemType::qitExtra};
    const Currency before = Shower().Quote().GetSellSummary(extras);
    ASSERT_FALSE(tab.chkAddRemovalFee->isChecked());
    EXPECT_FALSE(tab.edtRemovalQty->isEnabled());
    EXPECT_FALSE(tab.edtRemovalRate->isEnabled());

    QTest::mouseClick(tab.chkAddRemovalFee, Qt::LeftButton);
    EXPECT_TRUE(Shower().Quote().ExtraCharges().AddRemovalFee());
    EXPECT_TRUE(tab.edtRemovalQty->isEnabled());
    EXPECT_TRUE(tab.edtRemovalRate->isEnabled());
    tab.edtRemovalQty->selectAll();
    QTest::keyClicks(tab.edtRemovalQty, "2");
    QTest::keyClick(tab.edtRemovalQty, Qt::Key_Enter);
    tab.edtRemovalRate->selectAll();
    QTest::keyClicks(tab.edtRemovalRate, "40");
    QTest::keyClick(tab.edtRemovalRate, Qt::Key_Enter);
    const TQuoteExtraCharges& charges = Shower().Quote().ExtraCharges();
    EXPECT_EQ(charges.RemovalQty(), 2);
    EXPECT_EQ(charges.RemovalRate(), Currency(40));
    const Currency on = Shower().Quote().GetSellSummary(extras);
    EXPECT_GT(on, before);
    EXPECT_DOUBLE_EQ(tab.edtTotalExtras->Value(), on.ToDouble());
    // The tick, the quantity and the rate each report at least one change; more are allowed.
    EXPECT_GE(changes, 3);
    EXPECT_TRUE(Editor->btnOk->isEnabled());

    // Unticked: the rate stays, the removal line of 2 x 40 goes (the other extras stay).
    QTest::mouseClick(tab.chkAddRemovalFee, Qt::LeftButton);
    EXPECT_FALSE(tab.edtRemovalRate->isEnabled());
    const Currency off = Shower().Quote().GetSellSummary(extras);
    // The summary covers all units of the quote, so the removal line of 2 x 40 = 80 counts once
    // for each unit.
    EXPECT_EQ(on - off, Currency(80) * Shower().Quote().Quantity());
    EXPECT_DOUBLE_EQ(tab.edtTotalExtras->Value(), off.ToDouble());
    EXPECT_EQ(Shower().Quote().ExtraCharges().RemovalRate(), Currency(40));
}

// Markup or margin on cost: the chosen method and amount go to the quote, the amount's range
// follows the method, the shown sub-total is the quote's, and choosing neither prices the quote
// as it was quoted.
TEST_F(QuoteTabTest, MarkupOrMarginPricesTheQuoteFromItsCostAndNeitherLeavesItAsQuoted) {
    TfrmBOQuote& tab = OpenQuote();
    tab.ShowCosts(true);
    QTest::mouseClick(tab.btnRecalc, Qt::LeftButton);
    RunPending();
    const TQuote& quote = Shower().Quote();
    // Copied before any method is chosen, as the price the last case has to come back to. The
    // quote itself is held by reference and changes with each case.
    const Currency quoted = quote.SellTotal();
    ASSERT_GT(quoted, Currency()) << "the demo design is priced once recalculated";
    const Currency cost = quote.CostTotal();
    ASSERT_GT(cost, Currency());

    struct TCase {
        const char* Name;
        TRadioButton* Clicked; // nullptr: the amount alone changes
        int Amount;
        std::uint8_t Method;
        int Shown;   // the amount as the spin edit then shows it
        int Maximum;
    };
    // The cases build on one another. A row without a button keeps the method of the row before
    // it, and the last row clicks the margin button while it is already chosen, which switches it
    // off.
    const TCase cases[] = {
        {"markup 50 %", tab.rbMarkup, 50, QuoteSellTotalMarkup, 50, 1000},
        {"markup 100 %", nullptr, 100, QuoteSellTotalMarkup, 100, 1000},
        {"margin, 100 % stopped at 99", tab.rbMargin, 100, QuoteSellTotalMargin, 99, 99},
        {"margin 20 %", nullptr, 20, QuoteSellTotalMargin, 20, 99},
        {"neither", tab.rbMargin, 20, 1, 0, 0},
    };
    std::vector<Currency> totals;
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        if (test.Clicked != nullptr) {
            QTest::mouseClick(test.Clicked, Qt::LeftButton);
            RunPending();
        }
        // The amount is set after the click because the method decides the range: with margin 100
        // is cut to 99, and with neither method the maximum is 0, so the 20 becomes 0.
        tab.edtMarkupMarginAmount->setValue(test.Amount);
        RunPending();
        EXPECT_EQ(quote.SellTotalMethod(), test.Method);
        EXPECT_EQ(tab.edtMarkupMarginAmount->value(), test.Shown);
        EXPECT_EQ(tab.edtMarkupMarginAmount->maximum(), test.Maximum);
        EXPECT_DOUBLE_EQ(quote.SellTotalValue(), test.Shown);
        // Allows half a cent, since the edit may show a rounded figure.
        EXPECT_NEAR(tab.edtSubTotal->Value(), quote.SellTotal().ToDouble(), 0.005);
        totals.push_back(quote.SellTotal());
    }
    // The indexes follow the order of the cases: 0 and 1 are the markups, 2 and 3 the margins, 4
    // is neither.
    EXPECT_GT(totals[0], cost) << "a markup sells above cost";
    EXPECT_GT(totals[1], totals[0]) << "a larger markup sells higher";
    EXPECT_GT(totals[2], totals[3]) << "a 99 % margin sells higher than a 20 % one";
    EXPECT_GT(totals[3], cost);
    EXPECT_FALSE(tab.rbMarkup->isChecked());
    EXPECT_FALSE(tab.rbMargin->isChecked());
    EXPECT_EQ(totals[4], quoted) << "without markup or margin the quote is priced as quoted";
}

// The surcharges popup lists the account's surcharges with the quote's own ticked; a tick
// given in it reaches the quote's surcharges when it closes, and a tick taken away removes it.
TEST_F(QuoteTabTest, TheSurchargesPopupTicksTheQuotesOwnAndClosingItStoresTheTicks) {
    // The surcharges are loaded through this global, which must exist, and the loading comes
    // before the tab is opened so that the popup has rows to list.
    ASSERT_NE(dtmSS, nullptr);
    dtmSS->LoadPartSurcharges(); // as the program's start does after the login
    TfrmBOQuote& tab = OpenQuote();
    QAbstractItemModel* rows = tab.grdSurcharges->model();
    ASSERT_NE(rows, nullptr);
    // Columns of the popup's model: the tick is in 1 and the description in 2, while column 0
    // holds the surcharge's id.
    const int selected = 1;
    const int description = 2;
    int installation = -1;
    for (int row = 0; row < rows->rowCount(); ++row)
        if (rows->data(rows->index(row, description)).toString() == QStringLiteral("Installation surcharge"))
            installation = row;
    ASSERT_GE(installation, 0) << "the demo account's surcharge is listed";
    const int surchargeId = rows->data(rows->index(installation, 0)).toInt();
    TQuoteSurchargeList& charged = Shower().Quote().Surcharges();
    // The account's default surcharges come with the design; the popup takes it out and back.
    const bool charging = charged.IndexOf(surchargeId) >= 0;

    auto ticked = [&] { return rows->data(rows->index(installation, selected), Qt::CheckStateRole) == Qt::Checked; };
    // The first round turns the tick to the opposite of what the quote has and the second turns it
    // back, so both directions are tried whichever way the design starts. If it is charged at
    // first, the rounds are untick, then tick.
    for (const bool tick : {!charging, charging}) {
        SCOPED_TRACE(tick ? "ticked" : "unticked");
        tab.cbxSurcharges->DropDown();
        RunPending();
        // Each round sets the opposite of the current state, so the popup must open with !tick. In
        // the second round this also shows that it reads the quote again.
        EXPECT_EQ(ticked(), !tick) << "the popup shows the quote's surcharges";
        ASSERT_TRUE(rows->setData(rows->index(installation, selected), tick, Qt::EditRole));
        // The quote is checked only after closing, because the ticks are handed over at that
        // moment and not while the popup is open.
        tab.cbxSurcharges->ClosePopup();
        RunPending();
        EXPECT_EQ(charged.IndexOf(surchargeId) >= 0, tick);
    }
}

} // namespace
} // namespace vardell
