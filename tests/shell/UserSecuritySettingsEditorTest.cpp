// "User Security Settings" opened through "Security Settings" against the demo back end: what a
// fresh account shows, which cells can be ticked, what OK stores (and what a user who is no
// administrator may then do), the rights it leaves alone, the edits that enable OK, Cancel and
// Refresh.

#include "shell/AccountDialogFixture.h"

#include "core/Errors.h"
#include "entities/CustomerIntf.h"
#include "forms/shell/ufrmUserSecuritySettingsEditor.h"
#include "models/UserSecuritySettingsIntf.h"
#include "rest/CustomerServiceIntf.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vardell {
namespace {

using TCalls = std::vector<std::string>;

// The grids' columns, in their models' order.
enum TModuleColumn { mcName, mcView, mcEdit };
// The values serve as column indexes of the report grid: the fresh-account test counts from pcName
// to pcEmail and uses the same number to pick the expected caption. The order must therefore match
// the model, and the values must stay without gaps.
enum TPrintColumn { pcName, pcPrint, pcPreview, pcPDF, pcEmail };
// The records of the grids, in their rows' order.
enum TModuleRecord { mrHardware, mrSeries, mrGlass, mrCustomers, mrSettings };
// These are row numbers, not identifiers. The fresh-account test lists its expected report names
// in the same order and walks them from 0 to 3, so a new or moved report changes both places.
enum TPrintRecord { prGlassOrder, prHardwareOrder, prInstallSheet, prQuotation };

// The tests compare up to three places where a right can be seen: the dialog's controls, the
// cached account that the dialog works on, and the account stored on the server. StoreSettings
// prepares the last two, OpenSecurity runs a test's steps inside the open dialog, and
// ServerSettings reads back what OK left behind.
class TfrmUserSecuritySettingsEditorTest : public TAccountDialogTest {
protected:
    // AAction runs while the dialog is open and has to end it by clicking OK or Cancel, as every
    // caller here does. What a test expects after this call relies on the dialog having been
    // closed by then.
    void OpenSecurity(std::function<void(TfrmUserSecuritySettingsEditor&)> AAction) {
        Open<TfrmUserSecuritySettingsEditor>(ncSecuritySettings, [&](TfrmUserSecuritySettingsEditor& AForm) {
            QApplication::setActiveWindow(&AForm);
            AAction(AForm);
        });
    }

    // A click in the middle of a cell, as the user clicks it.
    static void ClickCell(TGridView& AGrid, int ARecord, int AColumn) {
        // IndexOfRecord gives an index in the record's row and siblingAtColumn moves it to the
        // wanted column. visualRect answers in viewport coordinates, which is why the click goes
        // to the viewport and not to the grid. A failed assertion returns from this helper only;
        // the calling test runs on without the click.
        const QModelIndex cell = AGrid.IndexOfRecord(ARecord).siblingAtColumn(AColumn);
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(AGrid.viewport(), Qt::LeftButton, {}, AGrid.visualRect(cell).center());
    }

    // A cell's value as the grid shows it: true, false or none (an empty cell).
    static std::optional<bool> CellValue(const TGridView& AGrid, int ARecord, int AColumn) {
        // The value comes from the model, so a tick still waiting in an open editor is not seen
        // here until it is posted. Null is tested before AsBoolean to keep an empty cell apart
        // from an unticked one: comparing the result with false fails for an empty cell.
        const TDAValue value = AGrid.GridModel()->Value(ARecord, AColumn);
        if (value.IsNull())
            return std::nullopt;
        return value.AsBoolean();
    }

    // The stored settings as another session reads them from the server now.
    std::shared_ptr<IUserSecuritySettings> ServerSettings() {
        // Each call fetches the account anew. A pointer kept from before OK would not show what OK
        // stored, so the tests call this again after the dialog has closed.
        return ServerAccount()->GetUserSecuritySettings();
    }

    // Another session changes the stored settings with AChange; the data cache reads the account
    // again, as it would at the next start.
    void StoreSettings(const std::function<void(IUserSecuritySettings&)>& AChange) {
        // The steps depend on their order: change a fresh copy of the account, send it, then let
        // the cache read it. Without the last step the dialog would open on the old rights, and
        // its save would be refused as a conflict, as happens in the Cancel test when another
        // session has saved meanwhile.
        const std::shared_ptr<IMyAccount> account = ServerAccount();
        AChange(*account->GetUserSecuritySettings());
        FContainer.Resolve<IMyAccountService>()->Update(account);
        Cache->RefreshMyAccount();
    }

    // A POST "customers" of a new customer in the current session; the exception it raised, if any.
    std::string InsertCustomer() {
        // The outcome is returned as text so that one comparison covers both the kind of result
        // and the message: "stored", "403 " with its message, or "other " with the message of a
        // different exception.
        const auto customer = FContainer.Resolve<ICustomer>();
        customer->SetCompanyName("Walk-in Glass");
        try {
            FContainer.Resolve<ICustomerService>()->Insert(customer);
        } catch (const EHttp403Forbidden& e) {
            // The handler for the refusal stands before the general one. Handlers are tried in
            // order, so the other way round a 403 would be caught as a std::exception and reported
            // as "other".
            return std::string("403 ") + e.what();
        } catch (const std::exception& e) {
            return std::string("other ") + e.what();
        }
        return "stored";
    }
};

// --- the main window's entry ---------------------------------------------------------------------

TEST_F(TfrmUserSecuritySettingsEditorTest, TheMainWindowOffersTheEntryToAdministratorsOnly) {
    // The first half runs in the administrator's session the test starts with, and opens the
    // dialog to show that the entry also works. The window is made again after the clerk's login,
    // so that the last expectation asks a window built in the clerk's session.
    EXPECT_TRUE(Offers(*Window, Window->actSecuritySettings));
    OpenSecurity([](TfrmUserSecuritySettingsEditor& AForm) { AForm.btnCancel->click(); });
    LogInAsClerk();
    MakeWindow();
    EXPECT_FALSE(Offers(*Window, Window->actSecuritySettings));
}

// --- what the dialog shows ----------------------------------------------------------------------

TEST_F(TfrmUserSecuritySettingsEditorTest,
       AFreshAccountGrantsEveryRightAndTheSettingsEditCellIsEmptyAndSilver) {
    OpenSecurity([&](TfrmUserSecuritySettingsEditor& AForm) {
        EXPECT_EQ(AForm.windowTitle(), "User Security Settings");
        EXPECT_EQ(AForm.lblHelp->text(),
                  "Define the access levels below for Non-Adminstrator users. By default, "
                  "Administrators have access to all program functions.");
        TGridView& modules = *AForm.tvModules;
        // An optional without a value stands for a cell that holds nothing, which differs from a
        // right that is denied. Only the Edit cell of Settings expects this; an unticked box there
        // would fail the comparison.
        const struct {
            const char* Label;
            std::optional<bool> View;
            std::optional<bool> Edit;
        } moduleRows[] = {{"Hardware", true, true},
                          {"Series", true, true},
                          {"Glass", true, true},
                          {"Customers", true, true},
                          {"Settings", true, std::nullopt}};
        // The count is asserted, not just expected, because the loop below indexes both the model
        // and the table of five rows; with fewer records it would ask for rows that do not exist.
        ASSERT_EQ(AForm.ModuleModel()->RecordCount(), 5);
        for (int record = 0; record < 5; ++record) {
            SCOPED_TRACE(moduleRows[record].Label);
            EXPECT_EQ(AForm.ModuleModel()->DisplayText(record, mcName), moduleRows[record].Label);
            EXPECT_EQ(CellValue(modules, record, mcView), moduleRows[record].View);
            EXPECT_EQ(CellValue(modules, record, mcEdit), moduleRows[record].Edit);
        }
        EXPECT_EQ(AForm.ModuleModel()->headerData(mcName, Qt::Horizontal).toString(), "Module Name");
        EXPECT_EQ(AForm.ModuleModel()->headerData(mcView, Qt::Horizontal).toString(), "View?");
        EXPECT_EQ(AForm.ModuleModel()->headerData(mcEdit, Qt::Horizontal).toString(), "Edit?");

        // Only the empty cell is silver; it cannot be edited, its row's view cell can.
        const QColor silver = dtmSS->stlDisabled.Color;
        // This asks the grid for the style it gives the cell, so no pixels have to be compared.
        // The two cells checked against silver below share the row or the column of the empty one,
        // which shows that neither a whole row nor a whole column is coloured.
        const auto background = [&](int ARecord, int AColumn) {
            return modules.CellStyle(modules.IndexOfRecord(ARecord).siblingAtColumn(AColumn))
                .backgroundBrush.color();
        };
        EXPECT_EQ(background(mrSettings, mcEdit), silver);
        EXPECT_NE(background(mrSettings, mcView), silver);
        EXPECT_NE(background(mrCustomers, mcEdit), silver);
        const auto editable = [&](int ARecord, int AColumn) {
            return modules.CanEditCell(modules.IndexOfRecord(ARecord).siblingAtColumn(AColumn));
        };
        // The four cells separate the reasons for refusing an edit: the empty Settings cell is
        // closed although its column is editable, and the name column is closed although its row
        // is editable.
        EXPECT_FALSE(editable(mrSettings, mcEdit));
        EXPECT_TRUE(editable(mrSettings, mcView));
        EXPECT_TRUE(editable(mrCustomers, mcEdit));
        EXPECT_FALSE(editable(mrCustomers, mcName));
        // Opening an editor is enough to enable OK, as a later test shows. A click on the empty
        // cell must therefore leave no editor behind, keep the value null and leave OK disabled.
        ClickCell(modules, mrSettings, mcEdit);
        EXPECT_EQ(modules.ActiveEditor(), nullptr);
        EXPECT_EQ(CellValue(modules, mrSettings, mcEdit), std::nullopt) << "the empty cell was ticked";
        EXPECT_FALSE(AForm.btnOk->isEnabled());

        const char* reports[] = {"Glass Order", "Hardware Order", "Install Sheet", "Quotation"};
        ASSERT_EQ(AForm.PrintModel()->RecordCount(), 4);
        for (int record = 0; record < 4; ++record) {
            SCOPED_TRACE(reports[record]);
            EXPECT_EQ(AForm.PrintModel()->DisplayText(record, pcName), reports[record]);
            for (int column : {pcPrint, pcPreview, pcPDF, pcEmail})
                EXPECT_EQ(CellValue(*AForm.tvPrint, record, column), true);
        }
        const char* printCaptions[] = {"Report Name", "Print?", "Preview?", "PDF?", "Email?"};
        for (int column = pcName; column <= pcEmail; ++column)
            EXPECT_EQ(AForm.PrintModel()->headerData(column, Qt::Horizontal).toString(),
                      printCaptions[column]);

        for (TCheckBox* box :
             {AForm.chkAllowPercentDiscount, AForm.chkAllowAmountDiscount, AForm.chkAllowTotalOverride,
              AForm.chkAllowAdminOverride, AForm.chkShowDetailedBreakdown, AForm.chkShowCostsAndProfit,
              AForm.chkExportDXF}) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_TRUE(box->Checked());
        }
        // A doubled ampersand in a Qt caption is drawn as one, and text() returns it undrawn, so
        // the expected string holds both characters.
        EXPECT_EQ(AForm.chkShowCostsAndProfit->text(), "Show Costs && Proft");
        // A fresh account starts with the highest discount at the top of its range, 100 of 0 to
        // 100, and the increment at 5 of 0 to 10. The other tests set 35, 30 and 20 or 2 and 1,
        // which lie inside these ranges and differ from the starting values.
        EXPECT_EQ(AForm.edtMaxDiscountPercent->value(), 100);
        EXPECT_EQ(AForm.edtDiscountIncrement->value(), 5);
        EXPECT_EQ(AForm.edtMaxDiscountPercent->maximum(), 100);
        EXPECT_EQ(AForm.edtDiscountIncrement->maximum(), 10);
        EXPECT_EQ(AForm.edtMaxDiscountPercent->minimum(), 0);
        EXPECT_EQ(AForm.edtDiscountIncrement->minimum(), 0);
        AForm.btnCancel->click();
    });
}

TEST_F(TfrmUserSecuritySettingsEditorTest, TheControlsShowTheStoredRights) {
    // Each value stored here differs from that of a fresh account, for example 30 instead of 100
    // and an increment of 2 instead of 5. A control that ignored the settings and kept its default
    // would be noticed.
    StoreSettings([](IUserSecuritySettings& ASettings) {
        ASettings.GetGlass()->SetView(false);
        ASettings.GetSeries()->SetEdit(false);
        ASettings.GetInstallSheet()->SetPDF(false);
        ASettings.GetJEQuotation()->SetAllowAdminOverride(false);
        ASettings.GetJEQuotation()->SetMaxDiscountPercent(30);
        ASettings.GetJEQuotation()->SetPercentDiscountIncrement(2);
        ASettings.GetExportOptions()->SetDXF(false);
    });
    OpenSecurity([&](TfrmUserSecuritySettingsEditor& AForm) {
        EXPECT_EQ(CellValue(*AForm.tvModules, mrGlass, mcView), false);
        // An unchanged neighbour is checked beside the changed cell: View of Glass is off while
        // its Edit stays on. Two columns bound the wrong way round would fail here. The PDF and
        // Preview cells of the install sheet and the two override boxes are paired in the same
        // way.
        EXPECT_EQ(CellValue(*AForm.tvModules, mrGlass, mcEdit), true);
        EXPECT_EQ(CellValue(*AForm.tvModules, mrSeries, mcEdit), false);
        EXPECT_EQ(CellValue(*AForm.tvPrint, prInstallSheet, pcPDF), false);
        EXPECT_EQ(CellValue(*AForm.tvPrint, prInstallSheet, pcPreview), true);
        EXPECT_FALSE(AForm.chkAllowAdminOverride->Checked());
        EXPECT_TRUE(AForm.chkAllowTotalOverride->Checked());
        EXPECT_EQ(AForm.edtMaxDiscountPercent->value(), 30);
        EXPECT_EQ(AForm.edtDiscountIncrement->value(), 2);
        EXPECT_FALSE(AForm.chkExportDXF->Checked());
        // Filling the controls from stored rights must not count as an edit, even where the values
        // differ from the defaults.
        EXPECT_FALSE(AForm.btnOk->isEnabled());
        AForm.btnCancel->click();
    });
}

// --- what OK stores -----------------------------------------------------------------------------

TEST_F(TfrmUserSecuritySettingsEditorTest,
       UntickingCustomersEditStoresItOnceAndTheUsersCustomerWritesAreRefused) {
    // Rights the dialog has no row for, and the one it cannot set.
    StoreSettings([](IUserSecuritySettings& ASettings) {
        // Cutouts loses View and Finishes loses Edit, so the checks after OK can tell an untouched
        // pair of rights from one that was overwritten with a single value for both.
        ASettings.GetCutouts()->SetView(false);
        ASettings.GetFinishes()->SetEdit(false);
        ASettings.GetSystemSettings()->SetEdit(true);
    });
    // This is the starting point for the later check that the right has become false. If the
    // change had not reached the cache, a false value after OK would say nothing about the empty
    // cell.
    ASSERT_TRUE(Cache->GetMyAccount()->GetUserSecuritySettings()->GetSystemSettings()->GetEdit());
    OpenSecurity([&](TfrmUserSecuritySettingsEditor& AForm) {
        // A single click both opens the cell's editor and flips the box, and this box posts at
        // once: the model already answers false before OK is clicked.
        ClickCell(*AForm.tvModules, mrCustomers, mcEdit);
        EXPECT_EQ(CellValue(*AForm.tvModules, mrCustomers, mcEdit), false);
        EXPECT_TRUE(AForm.btnOk->isEnabled());
        AForm.btnOk->click();
        EXPECT_EQ(AForm.ModalResult(), mrOk);
    });
    // The whole list is compared, so a second save or an extra read of the account would fail the
    // test as surely as a missing PUT.
    EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
    EXPECT_TRUE(Asked->Messages.empty());
    const std::shared_ptr<IUserSecuritySettings> stored = ServerSettings();
    EXPECT_FALSE(stored->GetCustomers()->GetEdit());
    EXPECT_TRUE(stored->GetCustomers()->GetView());
    // The right went in as true, the dialog showed it as an empty cell, and OK wrote false. The
    // View right in the same row keeps its value, so only the empty cell is affected.
    EXPECT_FALSE(stored->GetSystemSettings()->GetEdit()) << "an empty cell is stored as false";
    EXPECT_TRUE(stored->GetSystemSettings()->GetView());
    EXPECT_FALSE(stored->GetCutouts()->GetView());
    EXPECT_TRUE(stored->GetCutouts()->GetEdit());
    EXPECT_TRUE(stored->GetFinishes()->GetView());
    EXPECT_FALSE(stored->GetFinishes()->GetEdit());
    for (const auto& module : {stored->GetHardware(), stored->GetSeries(), stored->GetGlass()}) {
        EXPECT_TRUE(module->GetView());
        EXPECT_TRUE(module->GetEdit());
    }

    // A user who is no administrator, in a session of their own, reads the new rights, and the
    // server refuses their customer writes.
    EXPECT_EQ(InsertCustomer(), "stored") << "an administrator keeps every right";
    LogInAsClerk();
    const std::shared_ptr<IUserSecuritySettings> read = Cache->GetMyAccount()->GetUserSecuritySettings();
    EXPECT_FALSE(read->GetCustomers()->GetEdit());
    EXPECT_TRUE(read->GetCustomers()->GetView());
    // The expected text is taken from a default-made exception, so the check follows that class's
    // wording instead of repeating it.
    EXPECT_EQ(InsertCustomer(), "403 " + EHttp403Forbidden().Message());
}

TEST_F(TfrmUserSecuritySettingsEditorTest, EveryControlIsWrittenIntoItsRight) {
    // Each case makes one edit and brings its own test of the result. Stored has to answer false
    // before the dialog opens and true after OK, so a condition that is met from the start cannot
    // pass.
    struct TCase {
        const char* Name;
        std::function<void(TfrmUserSecuritySettingsEditor&)> Change;
        std::function<bool(const IUserSecuritySettings&)> Stored; // true: the change was stored
    };
    // Several conditions also require a neighbouring right to be still granted: the Hardware View
    // case wants View off and Edit on, which exposes a cell written into the wrong right. The two
    // number fields are set to 35 and 2 because the rights are reset to 100 and 5 before each
    // case.
    const TCase cases[] = {
        {"Hardware View", [](auto& F) { ClickCell(*F.tvModules, mrHardware, mcView); },
         [](const IUserSecuritySettings& S) {
             return !S.GetHardware()->GetView() && S.GetHardware()->GetEdit();
         }},
        {"Series Edit", [](auto& F) { ClickCell(*F.tvModules, mrSeries, mcEdit); },
         [](const IUserSecuritySettings& S) {
             return S.GetSeries()->GetView() && !S.GetSeries()->GetEdit();
         }},
        {"Glass View", [](auto& F) { ClickCell(*F.tvModules, mrGlass, mcView); },
         [](const IUserSecuritySettings& S) { return !S.GetGlass()->GetView(); }},
        {"Settings View", [](auto& F) { ClickCell(*F.tvModules, mrSettings, mcView); },
         [](const IUserSecuritySettings& S) { return !S.GetSystemSettings()->GetView(); }},
        {"Glass Order Print", [](auto& F) { ClickCell(*F.tvPrint, prGlassOrder, pcPrint); },
         [](const IUserSecuritySettings& S) {
             return !S.GetGlassOrder()->GetPrint() && S.GetGlassOrder()->GetPreview();
         }},
        {"Hardware Order Preview", [](auto& F) { ClickCell(*F.tvPrint, prHardwareOrder, pcPreview); },
         [](const IUserSecuritySettings& S) { return !S.GetHardwareOrder()->GetPreview(); }},
        {"Install Sheet PDF", [](auto& F) { ClickCell(*F.tvPrint, prInstallSheet, pcPDF); },
         [](const IUserSecuritySettings& S) {
             return !S.GetInstallSheet()->GetPDF() && S.GetInstallSheet()->GetEmail();
         }},
        // The e-mail box is written when its cell is left: OK posts it.
        {"Quotation Email", [](auto& F) { ClickCell(*F.tvPrint, prQuotation, pcEmail); },
         [](const IUserSecuritySettings& S) {
             return !S.GetQuotation()->GetEmail() && S.GetQuotation()->GetPDF();
         }},
        {"Allow Percent Discount", [](auto& F) { F.chkAllowPercentDiscount->click(); },
         [](const IUserSecuritySettings& S) { return !S.GetJEQuotation()->GetAllowPercentDiscount(); }},
        {"Allow Amount Discount", [](auto& F) { F.chkAllowAmountDiscount->click(); },
         [](const IUserSecuritySettings& S) { return !S.GetJEQuotation()->GetAllowAmountDiscount(); }},
        {"Allow Total Override", [](auto& F) { F.chkAllowTotalOverride->click(); },
         [](const IUserSecuritySettings& S) { return !S.GetJEQuotation()->GetAllowTotalOverride(); }},
        {"Allow Admin Override", [](auto& F) { F.chkAllowAdminOverride->click(); },
         [](const IUserSecuritySettings& S) { return !S.GetJEQuotation()->GetAllowAdminOverride(); }},
        {"Show Detailed Breakdown", [](auto& F) { F.chkShowDetailedBreakdown->click(); },
         [](const IUserSecuritySettings& S) { return !S.GetJEQuotation()->GetViewDetailedBreakdown(); }},
        {"Show Costs && Proft", [](auto& F) { F.chkShowCostsAndProfit->click(); },
         [](const IUserSecuritySettings& S) { return !S.GetJEQuotation()->GetViewCostsAndProfit(); }},
        {"Discount % Maximum", [](auto& F) { F.edtMaxDiscountPercent->setValue(35); },
         [](const IUserSecuritySettings& S) { return S.GetJEQuotation()->GetMaxDiscountPercent() == 35; }},
        {"Discount % Increment", [](auto& F) { F.edtDiscountIncrement->setValue(2); },
         [](const IUserSecuritySettings& S) {
             return S.GetJEQuotation()->GetPercentDiscountIncrement() == 2;
         }},
        {"Allow Export DXF", [](auto& F) { F.chkExportDXF->click(); },
         [](const IUserSecuritySettings& S) { return !S.GetExportOptions()->GetDXF(); }},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // All cases share one stored account, and each leaves a right changed behind it. Hardware
        // View, for instance, ends with View off, so without this reset the following cases would
        // start from different rights.
        StoreSettings([](IUserSecuritySettings& ASettings) {
            // Every right granted again, as on a fresh account.
            for (const auto& module :
                 {ASettings.GetHardware(), ASettings.GetSeries(), ASettings.GetGlass(),
                  ASettings.GetCustomers(),
                  std::shared_ptr<IModuleSecurityOptions>(ASettings.GetSystemSettings())}) {
                // The system settings are converted to the common module type in the list above
                // because a braced list in a range-based for needs elements of one type.
                module->SetView(true);
                module->SetEdit(true);
            }
            for (const auto& report : {ASettings.GetGlassOrder(), ASettings.GetHardwareOrder(),
                                       ASettings.GetInstallSheet(), ASettings.GetQuotation()}) {
                report->SetPrint(true);
                report->SetPreview(true);
                report->SetPDF(true);
                report->SetEmail(true);
            }
            IJEQuotationSecurityOptions& quotation = *ASettings.GetJEQuotation();
            quotation.SetAllowPercentDiscount(true);
            quotation.SetAllowAmountDiscount(true);
            quotation.SetAllowTotalOverride(true);
            quotation.SetAllowAdminOverride(true);
            quotation.SetViewDetailedBreakdown(true);
            quotation.SetViewCostsAndProfit(true);
            quotation.SetMaxDiscountPercent(100);
            quotation.SetPercentDiscountIncrement(5);
            ASettings.GetExportOptions()->SetDXF(true);
        });
        // The server is asked before the dialog opens, to prove that the reset undid this case's
        // change. A failure here ends the whole test, so the remaining cases do not run.
        ASSERT_FALSE(test.Stored(*ServerSettings()));
        OpenSecurity([&](TfrmUserSecuritySettingsEditor& AForm) {
            test.Change(AForm);
            EXPECT_TRUE(AForm.btnOk->isEnabled());
            AForm.btnOk->click();
            EXPECT_EQ(AForm.ModalResult(), mrOk);
        });
        // Exactly one PUT is expected on each pass, so the list must contain neither the calls of
        // earlier passes nor the update sent by StoreSettings.
        EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
        EXPECT_TRUE(test.Stored(*ServerSettings()));
        // The cached settings are checked as well as the server's, since the rest of the session
        // reads its rights from the cache.
        EXPECT_TRUE(test.Stored(*Cache->GetMyAccount()->GetUserSecuritySettings()));
    }
}

TEST_F(TfrmUserSecuritySettingsEditorTest, StartingACellEditEnablesOkEvenWhenTheValueEndsAsItWas) {
    const struct {
        const char* Name;
        // A pointer to member lets the table name a grid before any form exists; it is bound to
        // the open form inside the loop.
        TGridView* TfrmUserSecuritySettingsEditor::*Grid;
        int Record;
        int Column;
    } cases[] = {
        {"a module box", &TfrmUserSecuritySettingsEditor::tvModules, mrHardware, mcView},
        {"a report box posting at once", &TfrmUserSecuritySettingsEditor::tvPrint, prGlassOrder, pcPreview},
        {"a report box posting when left", &TfrmUserSecuritySettingsEditor::tvPrint, prGlassOrder, pcEmail},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        OpenSecurity([&](TfrmUserSecuritySettingsEditor& AForm) {
            TGridView& grid = *(AForm.*test.Grid);
            // The box goes from true to false with this click, which also opens the editor. The
            // second click goes to the editor itself and turns it back to true.
            ClickCell(grid, test.Record, test.Column);
            ASSERT_NE(grid.ActiveEditor(), nullptr);
            QTest::mouseClick(grid.ActiveEditor(), Qt::LeftButton); // the tick back
            // The value is posted explicitly because the e-mail box writes only when its cell is
            // left. Without this the next line would read the model before that editor had written
            // anything.
            grid.PostEditor();
            EXPECT_EQ(CellValue(grid, test.Record, test.Column), true);
            // The value is true again, as at the start, yet OK is enabled: beginning an edit
            // decides this, not a comparison of old and new values. OK then sends a PUT even
            // though the three rights end as they were.
            EXPECT_TRUE(AForm.btnOk->isEnabled());
            AForm.btnOk->click();
        });
        EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
        EXPECT_TRUE(ServerSettings()->GetHardware()->GetView());
        EXPECT_TRUE(ServerSettings()->GetGlassOrder()->GetPreview());
        EXPECT_TRUE(ServerSettings()->GetGlassOrder()->GetEmail());
    }
}

// --- Cancel and Refresh -------------------------------------------------------------------------

TEST_F(TfrmUserSecuritySettingsEditorTest, CancelAfterChangingEveryKindOfControlRestoresEveryRight) {
    // The text of the whole cached account is kept, so the comparison at the end also covers
    // rights and fields that are not checked one by one.
    const std::string before = CachedAccountJson();
    // This pointer to the cached settings is held through the whole test. It shows the state
    // between the refused save and Cancel, and later proves that the cache still holds the same
    // object.
    const std::shared_ptr<IUserSecuritySettings> settings = Cache->GetMyAccount()->GetUserSecuritySettings();
    OpenSecurity([&](TfrmUserSecuritySettingsEditor& AForm) {
        ClickCell(*AForm.tvModules, mrCustomers, mcEdit);
        ClickCell(*AForm.tvPrint, prQuotation, pcPrint);
        ClickCell(*AForm.tvPrint, prQuotation, pcEmail);
        AForm.chkAllowTotalOverride->click();
        AForm.chkExportDXF->click();
        AForm.edtMaxDiscountPercent->setValue(20);
        // A refused update (another session saved meanwhile) first writes every right into the
        // settings.
        const std::shared_ptr<IMyAccount> other = ServerAccount();
        other->SetPhone("0700 333");
        FContainer.Resolve<IMyAccountService>()->Update(other);
        // The other session's update was a PUT too. Clearing the record here leaves only the
        // dialog's own request for the check after closing.
        Backend->ClearRecordedRequests();
        // The answer must be in place before the click, because the message about the conflict
        // appears while OK is being handled.
        Asked->MessageAnswers = {TMsgDlgBtn::mbOK};
        AForm.btnOk->click();
        // A refused save keeps the dialog open, and Cancel needs it open. The message count is
        // asserted next because the line after it reads the first element.
        ASSERT_TRUE(AForm.isVisible());
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_EQ(Asked->Messages[0].Text, EHttp409Conflict().Message());
        // The refused save has already changed the cached settings. Cancel therefore has to put
        // old values back; dropping what the controls show would leave the Customers edit right
        // off.
        EXPECT_FALSE(settings->GetCustomers()->GetEdit()) << "written before the refusal";
        AForm.btnCancel->click();
        EXPECT_EQ(AForm.ModalResult(), mrCancel);
    });
    // The refused PUT is the only call, so Cancel restores the rights without reading the account
    // from the server again. The cached account also equals its earlier text, which means the
    // other session's phone number has not come into it.
    EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
    EXPECT_EQ(CachedAccountJson(), before);
    EXPECT_EQ(Cache->GetMyAccount()->GetUserSecuritySettings(), settings) << "restored in place";
    EXPECT_TRUE(settings->GetCustomers()->GetEdit());
    EXPECT_TRUE(settings->GetQuotation()->GetPrint());
    EXPECT_TRUE(settings->GetQuotation()->GetEmail());
    EXPECT_TRUE(settings->GetJEQuotation()->GetAllowTotalOverride());
    EXPECT_TRUE(settings->GetExportOptions()->GetDXF());
    EXPECT_EQ(settings->GetJEQuotation()->GetMaxDiscountPercent(), 100);
}

TEST_F(TfrmUserSecuritySettingsEditorTest, RefreshShowsRightsAnotherSessionStoredAndOkSavesThem) {
    OpenSecurity([&](TfrmUserSecuritySettingsEditor& AForm) {
        const std::shared_ptr<IMyAccount> other = ServerAccount();
        other->GetUserSecuritySettings()->GetGlass()->SetView(false);
        other->GetUserSecuritySettings()->GetJEQuotation()->SetPercentDiscountIncrement(1);
        FContainer.Resolve<IMyAccountService>()->Update(other);
        Backend->ClearRecordedRequests();
        // The other session's change is already stored, but the open dialog keeps showing its own
        // values until Refresh is clicked.
        EXPECT_EQ(CellValue(*AForm.tvModules, mrGlass, mcView), true);
        AForm.btnRefresh->click();
        // After the refresh the form must work on the settings the cache holds now. If it kept a
        // different object, OK would write the rights into settings that are no longer those of
        // the account.
        EXPECT_EQ(AForm.UserSecuritySettings(), Cache->GetMyAccount()->GetUserSecuritySettings());
        EXPECT_EQ(CellValue(*AForm.tvModules, mrGlass, mcView), false);
        EXPECT_EQ(CellValue(*AForm.tvModules, mrSettings, mcEdit), std::nullopt);
        EXPECT_EQ(AForm.edtDiscountIncrement->value(), 1);
        // A further edit is made on top of the refreshed rights, so the saved account has to
        // contain both sessions' changes: Glass View and the increment of 1 from the other, Series
        // Edit from this one.
        ClickCell(*AForm.tvModules, mrSeries, mcEdit);
        AForm.btnOk->click();
        EXPECT_EQ(AForm.ModalResult(), mrOk);
    });
    // The order counts: the account is read by Refresh and only then saved. OK succeeds here,
    // unlike in the Cancel test, because the refresh picked up the other session's save first. The
    // outer parentheses keep the comma in the list from splitting the macro's arguments.
    EXPECT_EQ(Calls, (TCalls{"GET myaccount", "PUT myaccount"}));
    const std::shared_ptr<IUserSecuritySettings> stored = ServerSettings();
    EXPECT_FALSE(stored->GetGlass()->GetView());
    EXPECT_FALSE(stored->GetSeries()->GetEdit());
    EXPECT_EQ(stored->GetJEQuotation()->GetPercentDiscountIncrement(), 1);
}

} // namespace
} // namespace vardell
