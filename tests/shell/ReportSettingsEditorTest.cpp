// "Report Settings" and its "Report Header Editor", opened through the navigation code against
// the demo back end: the tax examples in the user's money format, what OK stores of every option
// (the hidden panels per row among them), the header labels' Edit, Reset and Copy Page 1, and
// the header editor's memo, its codes and its Insert Field.

#include "shell/AccountDialogFixture.h"

#include "core/ReportHeader.h"
#include "core/SettingsDocument.h"
#include "core/TestLocale.h"
#include "core/UserLocale.h"
#include "data_access/MemDataTable.h"
#include "forms/framework/Layout.h"
#include "forms/shell/ufrmReportFormatHeader.h"
#include "forms/shell/ufrmReportSettingsEditor.h"
#include "models/QuoteDefaultsIntf.h"
#include "models/ReportSettingsIntf.h"

#include <QAbstractItemView>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vardell {
namespace {

using ::testing::HasSubstr;
using TReport = TfrmReportSettingsEditor::TReport;
using TCalls = std::vector<std::string>;

// The settings document text of AAccount's report settings: every value they hold.
std::string ReportSettingsXml(const std::shared_ptr<IMyAccount>& AAccount) {
    // The settings are handed out as an interface; the cast reaches the document behind it, whose
    // XML lets a test compare all settings in one go.
    const auto* document = dynamic_cast<const TSettingsDocument*>(AAccount->GetReportSettings().get());
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. The empty text below merely avoids a null access; the test has failed by then.
    EXPECT_NE(document, nullptr);
    return document != nullptr ? document->GetClientXml() : std::string();
}

// Maps the form's report kind to the settings object, so that tests can loop over the reports. The
// result refers to the object inside ASettings, which means that setters called on it change those
// settings.
std::shared_ptr<IBaseReportSettings> ReportObject(IReportSettings& ASettings, TReport AReport) {
    switch (AReport) {
    case TReport::rpQuote:
        return ASettings.GetQuote();
    case TReport::rpGlassOrder:
        return ASettings.GetGlassOrder();
    case TReport::rpHardwareOrder:
        return ASettings.GetHardwareOrder();
    case TReport::rpInstallSheet:
        return ASettings.GetInstallSheet();
    }
    // Reached for a value outside the four kinds. HeaderOf uses the result unchecked, so its
    // callers must pass one of the four.
    return nullptr;
}

std::string HeaderOf(IReportSettings& ASettings, TReport AReport, bool APage1) {
    const auto report = ReportObject(ASettings, AReport);
    return APage1 ? report->GetPage1() : report->GetPageOther();
}

// Fixture shared by the tests of the settings dialog and of its header editor. StoreReportSettings
// prepares the account, OpenReportSettings runs an action in the dialog, and EditHeader works the
// second window from within such an action.
class TReportSettingsTest : public TAccountDialogTest {
protected:
    void OpenReportSettings(std::function<void(TfrmReportSettingsEditor&)> AAction) {
        Open<TfrmReportSettingsEditor>(ncReportSettings, std::move(AAction));
    }

    // Stores the account with AChange made to its report settings, as another session does, and
    // has the data cache read it again.
    void StoreReportSettings(const std::function<void(IReportSettings&)>& AChange) {
        // ServerAccount() gives an object apart from the cached one, so AChange stays unseen by
        // the program until the refresh at the end.
        const std::shared_ptr<IMyAccount> account = ServerAccount();
        AChange(*account->GetReportSettings());
        account->SetNextJobNumber(std::nullopt);
        FContainer.Resolve<IMyAccountService>()->Update(account);
        // Without the refresh the dialog would open on the values from before AChange.
        Cache->RefreshMyAccount();
    }

    // Clicks the Edit button of a header; the header editor that opens is shown, loaded and
    // handed to AAction, which returns with it closed.
    void EditHeader(TfrmReportSettingsEditor& AForm, TReport AReport, bool APage1,
                    std::function<void(TfrmReportFormatHeader&)> AAction) {
        bool opened = false;
        // The handler has to be queued before the click, because the editor opens and closes
        // inside it. It may capture the locals by reference since it runs before this function
        // returns.
        Asked->ModalActions.push_back([&](QWidget* AWidget) -> int {
            auto* editor = dynamic_cast<TfrmReportFormatHeader*>(AWidget);
            EXPECT_NE(editor, nullptr) << "Edit opened another window";
            // Another window is answered with cancel, so that a wrong button ends the test with a
            // failure and not with a null access.
            if (editor == nullptr)
                return mrCancel;
            opened = true;
            editor->show();
            RunPending();
            AAction(*editor);
            // AAction has to close the editor with one of its buttons; the hide() below only
            // tidies up after one that did not.
            EXPECT_FALSE(editor->isVisible()) << "the header editor was left open";
            editor->hide();
            // This result goes back to the code behind the Edit button, which takes over the
            // header's text on mrOk and drops it on cancel.
            return editor->ModalResult();
        });
        AForm.FormatHeaderEditButton(AReport, APage1)->click();
        // Catches an Edit button that opens nothing: the checks inside the handler would then not
        // run, and the test would pass without them.
        EXPECT_TRUE(opened);
    }

    // Turns a stored header into the text its label is expected to show. Stored lines may be
    // parted by a carriage return alone, while label and memo use a line feed.
    static QString LabelText(const std::string& AStored) {
        return QString::fromStdString(MemoTextOf(AStored));
    }
};

// --- tax examples -----------------------------------------------------------------------------

class TfrmReportSettingsEditorTest : public TReportSettingsTest {};

// One tax setting with the texts expected in the three example layouts. Total12 is the total shown
// by layouts 1 and 2, Total3 and Note3 are the total and the remark of layout 3.
struct TTaxCase {
    const char* Name;
    TTaxType Type;
    double Rate;
    const char* TaxName;
    const char* TaxCaption;
    const char* Tax;
    const char* Total12;
    const char* Total3;
    const char* Note3;
};

class TfrmReportSettingsEditorTaxTest : public TReportSettingsTest,
                                        public ::testing::WithParamInterface<TTaxCase> {};

TEST_P(TfrmReportSettingsEditorTaxTest, TheExamplesShowTheSampleAmountWithTheAccountsTax) {
    const TTaxCase& tax = GetParam();
    // The expected texts are written with a decimal point, so the locale is fixed for the length
    // of the test.
    const TScopedLocale locale("C");
    // These changes are made to the cached account alone and are not saved; the dialog reads its
    // tax from there when it opens.
    const std::shared_ptr<ITaxSettings> settings =
        Cache->GetMyAccount()->GetQuoteDefaults()->GetTaxSettings();
    settings->SetTaxType(tax.Type);
    settings->SetTaxRate(tax.Rate);
    settings->SetTaxName(tax.TaxName);
    OpenReportSettings([&](TfrmReportSettingsEditor& AForm) {
        // The sample amount is 200.00 in each case; the other figures are worked out from it.
        EXPECT_EQ(AForm.lblFormat1SubTotal->text(), "200.00");
        EXPECT_EQ(AForm.lblTaxFormat1->text(), tax.TaxCaption);
        EXPECT_EQ(AForm.lblTaxFormat2->text(), tax.TaxCaption);
        EXPECT_EQ(AForm.lblFormat1Tax->text(), tax.Tax);
        EXPECT_EQ(AForm.lblFormat2Tax->text(), tax.Tax);
        EXPECT_EQ(AForm.lblFormat1Total->text(), tax.Total12);
        EXPECT_EQ(AForm.lblFormat2Total->text(), tax.Total12);
        EXPECT_EQ(AForm.lblFormat3Total->text(), tax.Total3);
        // This remark has the same wording for each tax type, even where the account has no tax,
        // whereas the one of layout 3 changes with the type.
        EXPECT_EQ(AForm.lblTaxDesc2->text(), QStringLiteral("(Total Includes %1)").arg(tax.TaxName));
        EXPECT_EQ(AForm.lblTaxFormat3->text(), tax.Note3);
        AForm.btnCancel->click();
    });
}

// An exclusive tax is added: 10% of 200.00 is 20.00, total 220.00. An inclusive one is taken out
// of the amount: 200.00 * 10 / 110 is 18.18 and the total stays 200.00. With taxNone the caption
// still shows the 15%, but the tax is 0.00. Layout 3 shows 200.00 throughout and leaves the rest
// to its remark.
const TTaxCase cTaxCases[] = {
    {"Exclusive10", TTaxType::taxExclusive, 10, "VAT", "VAT (10%):  ", "20.00", "220.00", "200.00",
     "(Total Excludes VAT)"},
    {"Exclusive12_5", TTaxType::taxExclusive, 12.5, "VAT", "VAT (12.5%):  ", "25.00", "225.00", "200.00",
     "(Total Excludes VAT)"},
    {"Inclusive10", TTaxType::taxInclusive, 10, "GST", "GST (10%):  ", "18.18", "200.00", "200.00",
     "(Total Includes GST)"},
    {"InclusiveRate0", TTaxType::taxInclusive, 0, "GST", "GST (0%):  ", "0.00", "200.00", "200.00",
     "(Total Includes GST)"},
    {"ExclusiveRate0", TTaxType::taxExclusive, 0, "VAT", "VAT (0%):  ", "0.00", "200.00", "200.00",
     "(Total Excludes VAT)"},
    {"None", TTaxType::taxNone, 15, "Sales Tax", "Sales Tax (15%):  ", "0.00", "200.00", "200.00",
     "(No Sales Tax in Total)"},
    // A name holding a format's characters is shown as it is.
    {"NameWithPercent", TTaxType::taxExclusive, 10, "T%s%d", "T%s%d (10%):  ", "20.00", "220.00", "200.00",
     "(Total Excludes T%s%d)"},
};

// The case name becomes part of the test name, where GoogleTest takes letters, digits and
// underscores only. That is why 12.5 is written as 12_5.
INSTANTIATE_TEST_SUITE_P(Taxes, TfrmReportSettingsEditorTaxTest, ::testing::ValuesIn(cTaxCases),
                         [](const ::testing::TestParamInfo<TTaxCase>& AInfo) {
                             return std::string(AInfo.param.Name);
                         });

TEST_F(TfrmReportSettingsEditorTest, TheExamplesUseTheUsersMoneyFormat) {
    // Held by pointer because the constructor throws if the locale is not installed, while the
    // locale itself has to outlive the try block.
    std::unique_ptr<TScopedLocale> locale;
    try {
        locale = std::make_unique<TScopedLocale>(CommaLocale);
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "the comma-decimal locale is not installed";
    }
    const std::shared_ptr<ITaxSettings> settings =
        Cache->GetMyAccount()->GetQuoteDefaults()->GetTaxSettings();
    settings->SetTaxType(TTaxType::taxExclusive);
    settings->SetTaxRate(12.5);
    settings->SetTaxName("MwSt");
    OpenReportSettings([&](TfrmReportSettingsEditor& AForm) {
        EXPECT_EQ(AForm.lblFormat1SubTotal->text().toStdString(), UserCurrencyToStr(Currency(200.0)));
        // Looked for as a part of the text, so that a currency sign around the number does not
        // matter. The total is 200 plus 12.5%, which makes 225,00.
        EXPECT_THAT(AForm.lblFormat1SubTotal->text().toStdString(), HasSubstr("200,00"));
        EXPECT_THAT(AForm.lblFormat1Total->text().toStdString(), HasSubstr("225,00"));
        // The rate takes the decimal comma as well, not just the amounts.
        EXPECT_EQ(AForm.lblTaxFormat1->text(), "MwSt (12,5%):  ");
        AForm.btnCancel->click();
    });
}

// --- what OK stores ---------------------------------------------------------------------------

// One option changed through its control, and the same change made to the model.
struct TOptionCase {
    const char* Name;
    // Control works the dialog as a user would; Model makes the change expected from it on a
    // separate account. A new option needs both, and they have to agree on the starting values set
    // in the test.
    std::function<void(TfrmReportSettingsEditor&)> Control;
    std::function<void(IReportSettings&)> Model;
};

class TfrmReportSettingsEditorOptionTest : public TReportSettingsTest,
                                           public ::testing::WithParamInterface<TOptionCase> {};

// The test compares two complete documents: the one the dialog has saved, and one built from the
// same starting point with the single change of the case. An option that is lost, reset or changed
// along with another therefore fails it too.
TEST_P(TfrmReportSettingsEditorOptionTest, OkStoresTheChangedOptionAndEveryOtherValueAsLoaded) {
    // Every value away from its default first, so that "as loaded" is not "as by default".
    StoreReportSettings([](IReportSettings& ASettings) {
        // The starting values also leave room for the cases: Letter lets the page size case choose
        // A4, and the second total format lets the cases for the first and the third make a
        // change.
        ASettings.SetPageSize(TPageSize::psLetter);
        ASettings.SetWireFrame(!ASettings.GetWireFrame());
        ASettings.SetChannelTotalLength(!ASettings.GetChannelTotalLength());
        const auto glass = ASettings.GetGlassOrder();
        glass->SetScaled2D(!glass->GetScaled2D());
        glass->SetCutoutsAddDescription(!glass->GetCutoutsAddDescription());
        glass->SetUseRoundedSize(!glass->GetUseRoundedSize());
        glass->SetExtraThickOutageLines(!glass->GetExtraThickOutageLines());
        glass->SetAddPolishedLabelForHoles(!glass->GetAddPolishedLabelForHoles());
        // Lines parted by a bare carriage return have to come back unchanged from a dialog in
        // which this header was not edited.
        glass->SetPage1("Glass: [JobName]\rPrinted: [PrintDate]");
        const auto hardware = ASettings.GetHardwareOrder();
        hardware->SetPrices(!hardware->GetPrices());
        const auto quote = ASettings.GetQuote();
        quote->SetNotes("Payment within 30 days.\r\nPrices include delivery.\r\n");
        quote->SetWantHardwareList(!quote->GetWantHardwareList());
        quote->SetWantHardwareListImages(!quote->GetWantHardwareListImages());
        quote->SetTotalPriceFormat(TQuoteTotalFormat::qtfTaxTotal);
        quote->SetPageOther("Quote [JobName]");
        const auto install = ASettings.GetInstallSheet();
        install->SetShowJunctions(!install->GetShowJunctions());
        install->SetShowPanelSummary(!install->GetShowPanelSummary());
        install->SetShowHardwareFittings(!install->GetShowHardwareFittings());
        install->SetPanelsPerRow(3);
    });
    // Built before the dialog opens. It is a separate object, so the change made to it reaches
    // neither the cache nor the server.
    const std::shared_ptr<IMyAccount> expected = ServerAccount();
    GetParam().Model(*expected->GetReportSettings());
    // A case whose model change happens to match the starting values would prove nothing, so it
    // stops here.
    ASSERT_NE(ReportSettingsXml(expected), ReportSettingsXml(ServerAccount())) << "the case changes nothing";

    OpenReportSettings([&](TfrmReportSettingsEditor& AForm) {
        // This field is hidden on the form, yet it has to carry the stored 3 through loading and
        // saving.
        EXPECT_TRUE(AForm.lciInstallPanelsPerRow->isHidden());
        EXPECT_EQ(AForm.edtInstallPanelsPerRow->value(), 3);
        // Loading the values must not count as a change; OK becomes available through the control
        // of the case alone.
        EXPECT_FALSE(AForm.btnOk->isEnabled());
        GetParam().Control(AForm);
        ASSERT_TRUE(AForm.btnOk->isEnabled());
        AForm.btnOk->click();
        EXPECT_EQ(AForm.ModalResult(), mrOk);
    });
    EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
    EXPECT_EQ(ReportSettingsXml(ServerAccount()), ReportSettingsXml(expected));
    // The cache has to hold what was sent, or the program would go on with the old settings after
    // OK.
    EXPECT_EQ(ReportSettingsXml(Cache->GetMyAccount()), ReportSettingsXml(expected));
}

// Clicks whichever of two radio buttons is not checked.
void ClickOther(TRadioButton* AFirst, TRadioButton* ASecond) {
    (AFirst->isChecked() ? ASecond : AFirst)->click();
}

// The cases that flip an option do so on the values set by the test, so control and model move
// from the same state. Where a fixed value is set, as with A4 or 6 panels per row, it differs from
// the starting one.
const TOptionCase cOptionCases[] = {
    {"PageSize", [](TfrmReportSettingsEditor& F) { F.cbxPageSize->SetEditValue(0); },
     [](IReportSettings& S) { S.SetPageSize(TPageSize::psA4); }},
    {"WireFrame", [](TfrmReportSettingsEditor& F) { ClickOther(F.rbReport3DView, F.rbReport3DWireFrame); },
     [](IReportSettings& S) { S.SetWireFrame(!S.GetWireFrame()); }},
    {"ChannelTotalLength", [](TfrmReportSettingsEditor& F) { F.chkChannelTotalLength->click(); },
     [](IReportSettings& S) { S.SetChannelTotalLength(!S.GetChannelTotalLength()); }},
    {"Scaled2D", [](TfrmReportSettingsEditor& F) { F.chkGlassOrderScaled2D->click(); },
     [](IReportSettings& S) { S.GetGlassOrder()->SetScaled2D(!S.GetGlassOrder()->GetScaled2D()); }},
    {"CutoutsAddDescription",
     [](TfrmReportSettingsEditor& F) { F.chkGlassOrderCutoutsAddDescription->click(); },
     [](IReportSettings& S) {
         S.GetGlassOrder()->SetCutoutsAddDescription(!S.GetGlassOrder()->GetCutoutsAddDescription());
     }},
    {"RoundedSize",
     [](TfrmReportSettingsEditor& F) {
         // Clicking a radio button that is already checked changes nothing, so the case looks for
         // the one that is not.
         ClickOther(F.rbGlassSummaryFinishedSize, F.rbGlassSummaryRoundedSize);
     },
     [](IReportSettings& S) {
         S.GetGlassOrder()->SetUseRoundedSize(!S.GetGlassOrder()->GetUseRoundedSize());
     }},
    {"ExtraThickOutageLines", [](TfrmReportSettingsEditor& F) { F.chkExtraThickOutageLines->click(); },
     [](IReportSettings& S) {
         S.GetGlassOrder()->SetExtraThickOutageLines(!S.GetGlassOrder()->GetExtraThickOutageLines());
     }},
    {"PolishedLabel", [](TfrmReportSettingsEditor& F) { F.chkAddPolishedLabelToHoles->click(); },
     [](IReportSettings& S) {
         S.GetGlassOrder()->SetAddPolishedLabelForHoles(!S.GetGlassOrder()->GetAddPolishedLabelForHoles());
     }},
    {"HardwarePrices", [](TfrmReportSettingsEditor& F) { F.chkHardwareShowPrices->click(); },
     [](IReportSettings& S) { S.GetHardwareOrder()->SetPrices(!S.GetHardwareOrder()->GetPrices()); }},
    {"QuoteNotes",
     [](TfrmReportSettingsEditor& F) {
         // The memo shows no empty line for the final line break of the stored notes, so the end
         // of the text is right after "delivery." and Return is needed to start the third line.
         F.memQuoteNotes->moveCursor(QTextCursor::End);
         QTest::keyClick(F.memQuoteNotes, Qt::Key_Return);
         QTest::keyClicks(F.memQuoteNotes, "E&OE");
     },
     [](IReportSettings& S) {
         // The typed line is joined with CR LF like the others, and the text ends with a line
         // break again, as it did before the edit.
         S.GetQuote()->SetNotes("Payment within 30 days.\r\nPrices include delivery.\r\nE&OE\r\n");
     }},
    {"WantHardwareList", [](TfrmReportSettingsEditor& F) { F.chkQuoteWantHardware->click(); },
     [](IReportSettings& S) { S.GetQuote()->SetWantHardwareList(!S.GetQuote()->GetWantHardwareList()); }},
    {"WantHardwareListImages", [](TfrmReportSettingsEditor& F) { F.chkQuoteWantHardwareImages->click(); },
     [](IReportSettings& S) {
         S.GetQuote()->SetWantHardwareListImages(!S.GetQuote()->GetWantHardwareListImages());
     }},
    {"Format1", [](TfrmReportSettingsEditor& F) { F.rbQuoteFormatOption1->click(); },
     [](IReportSettings& S) { S.GetQuote()->SetTotalPriceFormat(TQuoteTotalFormat::qtfSubTotalTaxTotal); }},
    {"Format3", [](TfrmReportSettingsEditor& F) { F.rbQuoteFormatOption3->click(); },
     [](IReportSettings& S) { S.GetQuote()->SetTotalPriceFormat(TQuoteTotalFormat::qtfTotal); }},
    {"ShowJunctions", [](TfrmReportSettingsEditor& F) { F.chkShowJunctions->click(); },
     [](IReportSettings& S) {
         S.GetInstallSheet()->SetShowJunctions(!S.GetInstallSheet()->GetShowJunctions());
     }},
    {"ShowPanelSummary", [](TfrmReportSettingsEditor& F) { F.chkShowPanelSummary->click(); },
     [](IReportSettings& S) {
         S.GetInstallSheet()->SetShowPanelSummary(!S.GetInstallSheet()->GetShowPanelSummary());
     }},
    {"ShowHardwareFittings", [](TfrmReportSettingsEditor& F) { F.chkShowHardwareFittings->click(); },
     [](IReportSettings& S) {
         S.GetInstallSheet()->SetShowHardwareFittings(!S.GetInstallSheet()->GetShowHardwareFittings());
     }},
    {"PanelsPerRow", [](TfrmReportSettingsEditor& F) { F.edtInstallPanelsPerRow->setValue(6); },
     [](IReportSettings& S) { S.GetInstallSheet()->SetPanelsPerRow(6); }},
};

INSTANTIATE_TEST_SUITE_P(Options, TfrmReportSettingsEditorOptionTest, ::testing::ValuesIn(cOptionCases),
                         [](const ::testing::TestParamInfo<TOptionCase>& AInfo) {
                             return std::string(AInfo.param.Name);
                         });

TEST_F(TfrmReportSettingsEditorTest, TheControlsShowTheStoredValues) {
    StoreReportSettings([](IReportSettings& ASettings) {
        ASettings.SetPageSize(TPageSize::psLetter);
        ASettings.SetWireFrame(true);
        // Stored with a line break after the last line, too; the memo is expected to show two
        // lines and no empty third.
        ASettings.GetQuote()->SetNotes("First line\r\nSecond line\r\n");
        ASettings.GetQuote()->SetTotalPriceFormat(TQuoteTotalFormat::qtfTaxTotal);
        ASettings.GetGlassOrder()->SetUseRoundedSize(true);
        ASettings.GetHardwareOrder()->SetPageOther("Customer: [CompanyName]\rPhone: [Phone]");
    });
    OpenReportSettings([&](TfrmReportSettingsEditor& AForm) {
        EXPECT_EQ(AForm.cbxPageSize->currentText(), "Letter");
        EXPECT_TRUE(AForm.rbReport3DWireFrame->isChecked());
        EXPECT_FALSE(AForm.rbReport3DView->isChecked());
        EXPECT_EQ(AForm.memQuoteNotes->toPlainText(), "First line\nSecond line");
        EXPECT_FALSE(AForm.rbQuoteFormatOption1->isChecked());
        EXPECT_TRUE(AForm.rbQuoteFormatOption2->isChecked());
        EXPECT_FALSE(AForm.rbQuoteFormatOption3->isChecked());
        EXPECT_TRUE(AForm.rbGlassSummaryRoundedSize->isChecked());
        EXPECT_FALSE(AForm.rbGlassSummaryFinishedSize->isChecked());
        EXPECT_EQ(AForm.FormatHeaderLabel(TReport::rpHardwareOrder, false)->text(),
                  "Customer: [CompanyName]\nPhone: [Phone]");
        // FormatHeaderText is the working text in its stored form, with the carriage return, while
        // the label above shows the same header with a line feed.
        EXPECT_EQ(AForm.FormatHeaderText(TReport::rpHardwareOrder, false),
                  "Customer: [CompanyName]\rPhone: [Phone]");
        // Nothing was stored for this header above, so it shows the report's default.
        EXPECT_EQ(AForm.FormatHeaderText(TReport::rpQuote, true), DefaultQuoteHeaderPage1());
        EXPECT_EQ(AForm.tabMain->ItemIndex(), 0) << "Report Options first";
        EXPECT_EQ(AForm.tabReportOptions->CurrentTab(), AForm.grpGlobalOptions);
        AForm.btnCancel->click();
    });
    // Opening the dialog and cancelling it sends no request.
    EXPECT_TRUE(Calls.empty());
}

TEST_F(TfrmReportSettingsEditorTest, AStoredPanelsPerRowOfZeroComesBackAsOne) {
    StoreReportSettings([](IReportSettings& ASettings) { ASettings.GetInstallSheet()->SetPanelsPerRow(0); });
    // Makes sure that the server really keeps the 0, so that the 1 seen later comes from the
    // dialog.
    ASSERT_THAT(ReportSettingsXml(ServerAccount()), HasSubstr("PanelsPerRow=\"0\""));
    OpenReportSettings([&](TfrmReportSettingsEditor& AForm) {
        EXPECT_EQ(AForm.edtInstallPanelsPerRow->value(), 1);
        // An unrelated option is changed to have OK enabled; the panels per row are then saved
        // along with it as 1, although nobody touched them.
        AForm.chkShowJunctions->click();
        AForm.btnOk->click();
    });
    EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
    EXPECT_THAT(ReportSettingsXml(ServerAccount()), HasSubstr("PanelsPerRow=\"1\""));
    EXPECT_EQ(ServerAccount()->GetReportSettings()->GetInstallSheet()->GetPanelsPerRow(), 1);
}

TEST_F(TfrmReportSettingsEditorTest, AStoredFormatOutsideTheThreeSelectsNoneAndOkStoresTheThird) {
    StoreReportSettings([](IReportSettings& ASettings) {
        // 7 is no named value of the enumeration and stands for a format this dialog does not
        // know.
        ASettings.GetQuote()->SetTotalPriceFormat(static_cast<TQuoteTotalFormat>(7));
    });
    OpenReportSettings([&](TfrmReportSettingsEditor& AForm) {
        EXPECT_FALSE(AForm.rbQuoteFormatOption1->isChecked());
        EXPECT_FALSE(AForm.rbQuoteFormatOption2->isChecked());
        EXPECT_FALSE(AForm.rbQuoteFormatOption3->isChecked());
        AForm.chkShowJunctions->click();
        AForm.btnOk->click();
    });
    // With no button checked the save falls to the third format, so pressing OK for another reason
    // replaces the unknown value.
    EXPECT_EQ(ServerAccount()->GetReportSettings()->GetQuote()->GetTotalPriceFormat(),
              TQuoteTotalFormat::qtfTotal);
}

// --- headers: Edit, Reset, Copy Page 1 --------------------------------------------------------

TEST_F(TfrmReportSettingsEditorTest,
       EditThenCancelInTheHeaderEditorLeavesTheLabelAndTheObjectEvenAfterItsReset) {
    const std::string custom = "Job: [JobName]\rPO: [PONumber]";
    StoreReportSettings([&](IReportSettings& ASettings) { ASettings.GetQuote()->SetPage1(custom); });
    OpenReportSettings([&](TfrmReportSettingsEditor& AForm) {
        // The dialog and the header editor share this object, which lets the test watch when each
        // of them writes to it.
        const std::shared_ptr<IQuoteSettings> quote = AForm.ReportSettings()->GetQuote();
        EditHeader(AForm, TReport::rpQuote, true, [&](TfrmReportFormatHeader& AEditor) {
            EXPECT_EQ(AEditor.windowTitle(), "Report Header Editor");
            // The same object and not a copy: what the editor writes is at once visible to the
            // dialog.
            EXPECT_EQ(AEditor.Header(), quote);
            EXPECT_EQ(AEditor.memHeader->toPlainText(), "Job: [JobName]\nPO: [PONumber]");
            AEditor.btnResetToDefault->click();
            // The reset does not wait for OK, so Cancel has to write the earlier text back. The
            // checks after the editor is closed are about that.
            EXPECT_EQ(quote->GetPage1(), DefaultQuoteHeaderPage1()) << "the reset writes into the object";
            EXPECT_EQ(AEditor.memHeader->toPlainText(), LabelText(DefaultQuoteHeaderPage1()));
            EXPECT_TRUE(AEditor.btnOk->isEnabled());
            AEditor.btnCancel->click();
        });
        EXPECT_EQ(quote->GetPage1(), custom);
        EXPECT_EQ(AForm.FormatHeaderText(TReport::rpQuote, true), custom);
        EXPECT_EQ(AForm.FormatHeaderLabel(TReport::rpQuote, true)->text(), "Job: [JobName]\nPO: [PONumber]");
        // A cancelled edit must not count as a change of the outer dialog either.
        EXPECT_FALSE(AForm.btnOk->isEnabled());
        AForm.btnCancel->click();
    });
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(Cache->GetMyAccount()->GetReportSettings()->GetQuote()->GetPage1(), custom);
}

TEST_F(TfrmReportSettingsEditorTest, EditStartsFromTheLabelsWorkingTextAndOkThereGivesTheLabelTheMemosText) {
    OpenReportSettings([&](TfrmReportSettingsEditor& AForm) {
        // The working text after a copy, not yet in the object.
        AForm.FormatHeaderCopyButton(TReport::rpInstallSheet)->click();
        // After the copy the other-pages header shows this text while the object still holds its
        // old one. The editor therefore has to be filled from the dialog's working text and not
        // from the object.
        const std::string page1 = AForm.FormatHeaderText(TReport::rpInstallSheet, true);
        EditHeader(AForm, TReport::rpInstallSheet, false, [&](TfrmReportFormatHeader& AEditor) {
            EXPECT_FALSE(AEditor.Page1());
            EXPECT_EQ(AEditor.memHeader->toPlainText(), LabelText(page1));
            AEditor.memHeader->moveCursor(QTextCursor::End);
            QTest::keyClick(AEditor.memHeader, Qt::Key_Return);
            QTest::keyClicks(AEditor.memHeader, "Site: [JobName]");
            AEditor.btnOk->click();
            EXPECT_EQ(AEditor.ModalResult(), mrOk);
        });
        // The memo gives its lines back joined with CR LF and without a final break, so "a\rb"
        // plus the typed line becomes "a\r\nb\r\nSite: [JobName]". The expected text goes through
        // the same split and join.
        const std::string edited = JoinLines(TextLines(page1 + "\rSite: [JobName]"), false);
        EXPECT_EQ(AForm.FormatHeaderText(TReport::rpInstallSheet, false), edited);
        EXPECT_EQ(AForm.FormatHeaderLabel(TReport::rpInstallSheet, false)->text(), LabelText(edited));
        EXPECT_TRUE(AForm.btnOk->isEnabled());
        AForm.btnOk->click();
    });
    EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
    const std::shared_ptr<IMyAccount> stored = ServerAccount();
    const auto install = stored->GetReportSettings()->GetInstallSheet();
    EXPECT_EQ(install->GetPageOther(),
              JoinLines(TextLines(install->GetPage1() + "\rSite: [JobName]"), false));
    // Page 1 was copied from but not edited, so it keeps the default with its own line breaks.
    EXPECT_EQ(install->GetPage1(), DefaultInstallSheetHeaderPage1());
}

// One header's Reset: its report's default text.
struct TResetCase {
    const char* Name;
    TReport Report;
    bool Page1;
    // A function and not its text, so the default is asked for when the test runs and not while
    // the table is being set up.
    std::string (*Default)();
};

class TfrmReportSettingsEditorResetTest : public TReportSettingsTest,
                                          public ::testing::WithParamInterface<TResetCase> {};

TEST_P(TfrmReportSettingsEditorResetTest, ResetShowsTheReportsDefaultAndEnablesOk) {
    const TResetCase& reset = GetParam();
    // All eight headers get a text of their own first. A reset that reaches a wrong header, or
    // more than one, then shows up as a default where "Own ..." belongs.
    StoreReportSettings([&](IReportSettings& ASettings) {
        for (const TReport report :
             {TReport::rpQuote, TReport::rpGlassOrder, TReport::rpHardwareOrder, TReport::rpInstallSheet}) {
            ReportObject(ASettings, report)->SetPage1("Own page 1");
            ReportObject(ASettings, report)->SetPageOther("Own other pages");
        }
    });
    // Taken after the preparation, since this is the state that Cancel has to restore.
    const std::string before = CachedAccountJson();
    OpenReportSettings([&](TfrmReportSettingsEditor& AForm) {
        AForm.FormatHeaderResetButton(reset.Report, reset.Page1)->click();
        EXPECT_EQ(AForm.FormatHeaderText(reset.Report, reset.Page1), reset.Default());
        EXPECT_EQ(AForm.FormatHeaderLabel(reset.Report, reset.Page1)->text(), LabelText(reset.Default()));
        // Reset writes into the settings object straight away, unlike Copy Page 1, which changes
        // the label's text only.
        EXPECT_EQ(HeaderOf(*AForm.ReportSettings(), reset.Report, reset.Page1), reset.Default());
        // The other header of the report and the other reports keep theirs.
        EXPECT_EQ(AForm.FormatHeaderText(reset.Report, !reset.Page1),
                  reset.Page1 ? "Own other pages" : "Own page 1");
        for (const TReport other :
             {TReport::rpQuote, TReport::rpGlassOrder, TReport::rpHardwareOrder, TReport::rpInstallSheet})
            if (other != reset.Report) {
                // Looks at the same page of the other three reports, where a mixed-up report would
                // show.
                EXPECT_EQ(AForm.FormatHeaderText(other, reset.Page1),
                          reset.Page1 ? "Own page 1" : "Own other pages");
            }
        EXPECT_TRUE(AForm.btnOk->isEnabled());
        AForm.btnCancel->click();
    });
    EXPECT_TRUE(Calls.empty());
    // The dialog edits the cached account itself, so this comparison shows that Cancel has undone
    // the reset there.
    EXPECT_EQ(CachedAccountJson(), before);
}

// One row for each of the four reports and its two headers, which makes eight. Pairing a row with
// the wrong default function would fail its label check.
const TResetCase cResetCases[] = {
    {"QuotePage1", TReport::rpQuote, true, DefaultQuoteHeaderPage1},
    {"QuoteOther", TReport::rpQuote, false, DefaultQuoteHeaderPageOther},
    {"GlassOrderPage1", TReport::rpGlassOrder, true, DefaultGlassOrderHeaderPage1},
    {"GlassOrderOther", TReport::rpGlassOrder, false, DefaultGlassOrderHeaderPageOther},
    {"HardwarePage1", TReport::rpHardwareOrder, true, DefaultHardwareOrderHeaderPage1},
    {"HardwareOther", TReport::rpHardwareOrder, false, DefaultHardwareOrderHeaderPageOther},
    {"InstallationPage1", TReport::rpInstallSheet, true, DefaultInstallSheetHeaderPage1},
    {"InstallationOther", TReport::rpInstallSheet, false, DefaultInstallSheetHeaderPageOther},
};

INSTANTIATE_TEST_SUITE_P(Headers, TfrmReportSettingsEditorResetTest, ::testing::ValuesIn(cResetCases),
                         [](const ::testing::TestParamInfo<TResetCase>& AInfo) {
                             return std::string(AInfo.param.Name);
                         });

TEST_F(TfrmReportSettingsEditorTest, ResetOfTheHardwareOrdersOtherPagesShowsContactNameAndPrintDate) {
    StoreReportSettings(
        [](IReportSettings& ASettings) { ASettings.GetHardwareOrder()->SetPageOther("Mine"); });
    OpenReportSettings([&](TfrmReportSettingsEditor& AForm) {
        EXPECT_FALSE(AForm.btnOk->isEnabled());
        AForm.FormatHeaderResetButton(TReport::rpHardwareOrder, false)->click();
        EXPECT_EQ(AForm.FormatHeaderLabel(TReport::rpHardwareOrder, false)->text(),
                  "Customer Name: [ContactName]\nOrder Date: [PrintDate]");
        EXPECT_TRUE(AForm.btnOk->isEnabled());
        AForm.btnOk->click();
    });
    EXPECT_EQ(Calls, (TCalls{"PUT myaccount"}));
    // A header that was reset in the dialog is stored with the bare carriage return of the default
    // text. The CR LF form comes about only when a text passes through the memo of the header
    // editor.
    EXPECT_EQ(ServerAccount()->GetReportSettings()->GetHardwareOrder()->GetPageOther(),
              "Customer Name: [ContactName]\rOrder Date: [PrintDate]");
}

TEST_F(TfrmReportSettingsEditorTest, CopyPage1CopiesTheLabelTextOnlyAndTheObjectTakesItOnOk) {
    StoreReportSettings([](IReportSettings& ASettings) {
        ASettings.GetGlassOrder()->SetPage1("Glass [JobName]\rOrdered [PrintDate]");
        ASettings.GetGlassOrder()->SetPageOther("Continued");
    });
    OpenReportSettings([&](TfrmReportSettingsEditor& AForm) {
        EXPECT_EQ(AForm.FormatHeaderCopyButton(TReport::rpGlassOrder)->text(), "Copy Page 1");
        AForm.FormatHeaderCopyButton(TReport::rpGlassOrder)->click();
        EXPECT_EQ(AForm.FormatHeaderText(TReport::rpGlassOrder, false),
                  "Glass [JobName]\rOrdered [PrintDate]");
        EXPECT_EQ(AForm.FormatHeaderLabel(TReport::rpGlassOrder, false)->text(),
                  "Glass [JobName]\nOrdered [PrintDate]");
        // Until OK the copy exists in the dialog alone, so dropping it needs no change to the
        // object.
        EXPECT_EQ(AForm.ReportSettings()->GetGlassOrder()->GetPageOther(), "Continued") << "the label only";
        EXPECT_TRUE(AForm.btnOk->isEnabled());
        AForm.btnOk->click();
    });
    EXPECT_EQ(ServerAccount()->GetReportSettings()->GetGlassOrder()->GetPageOther(),
              "Glass [JobName]\rOrdered [PrintDate]");
}

TEST_F(TfrmReportSettingsEditorTest, EveryHeaderHasItsButtonsAndOnlyTheOtherPagesCopy) {
    OpenReportSettings([&](TfrmReportSettingsEditor& AForm) {
        int labels = 0;
        for (const TReport report :
             {TReport::rpQuote, TReport::rpGlassOrder, TReport::rpHardwareOrder, TReport::rpInstallSheet})
            for (const bool page1 : {true, false}) {
                // Fatal, so that a header without a label ends the loop before its buttons are
                // asked for their texts.
                ASSERT_NE(AForm.FormatHeaderLabel(report, page1), nullptr);
                EXPECT_EQ(AForm.FormatHeaderEditButton(report, page1)->text(), "Edit");
                EXPECT_EQ(AForm.FormatHeaderResetButton(report, page1)->text(), "Reset");
                ++labels;
            }
        // Four reports with two headers each.
        EXPECT_EQ(labels, 8);
        // The controls also have to be found by their object names. The names say "Installation"
        // where the report kind is called rpInstallSheet.
        EXPECT_NE(AForm.findChild<TLabel*>("lblFormatHeaderQuoteFirstPageLeft"), nullptr);
        EXPECT_NE(AForm.findChild<TLabel*>("lblFormatHeaderInstallationOtherPageLeft"), nullptr);
        EXPECT_NE(AForm.findChild<TButton*>("btnFormatHeaderHardwareOtherPageLeftCopy"), nullptr);
        // A copy button for page 1 would copy the header onto itself, so none exists.
        EXPECT_EQ(AForm.findChild<TButton*>("btnFormatHeaderHardwareFirstPageLeftCopy"), nullptr);
        AForm.btnCancel->click();
    });
}

// A header holding "<b>" is shown as text.
TEST_F(TfrmReportSettingsEditorTest, HeaderLabelsShowTheirTextAsPlainText) {
    StoreReportSettings(
        [](IReportSettings& ASettings) { ASettings.GetQuote()->SetPage1("<b>Bold</b> [JobName]"); });
    OpenReportSettings([&](TfrmReportSettingsEditor& AForm) {
        // A QLabel left on its automatic format would take the tags for rich text and show "Bold"
        // without them.
        EXPECT_EQ(AForm.FormatHeaderLabel(TReport::rpQuote, true)->textFormat(), Qt::PlainText);
        EXPECT_EQ(AForm.FormatHeaderLabel(TReport::rpQuote, true)->text(), "<b>Bold</b> [JobName]");
        AForm.btnCancel->click();
    });
}

TEST_F(TfrmReportSettingsEditorTest, ClosingAfterAResetWithoutSavingPutsTheObjectBack) {
    const std::string before = CachedAccountJson();
    OpenReportSettings([&](TfrmReportSettingsEditor& AForm) {
        AForm.FormatHeaderResetButton(TReport::rpQuote, true)->click();
        // Set before close(), because the question about unsaved changes is asked inside that
        // call. "No" lets the dialog close without saving.
        Asked->MessageAnswers = {TMsgDlgBtn::mbNo};
        EXPECT_TRUE(AForm.close());
        EXPECT_EQ(AForm.ModalResult(), mrCancel);
    });
    ASSERT_EQ(Asked->Messages.size(), 1u) << "the close asks about the unsaved reset";
    EXPECT_TRUE(Calls.empty());
    // The reset had already changed the cached object, so answering "No" has to bring the old
    // header back just as Cancel does.
    EXPECT_EQ(CachedAccountJson(), before);
}

TEST_F(TfrmReportSettingsEditorTest, RefreshShowsAnotherSessionsSettingsAndOkSavesTheAccountTheCacheHolds) {
    OpenReportSettings([&](TfrmReportSettingsEditor& AForm) {
        // Plays the other session: a separate copy of the account is changed and saved while the
        // dialog is open on the cached one.
        const std::shared_ptr<IMyAccount> other = ServerAccount();
        other->GetReportSettings()->GetGlassOrder()->SetPage1("Another session's header");
        other->GetReportSettings()->GetHardwareOrder()->SetPrices(!AForm.chkHardwareShowPrices->isChecked());
        other->SetNextJobNumber(std::nullopt);
        FContainer.Resolve<IMyAccountService>()->Update(other);
        // Drops the requests made by this preparation, so that Calls holds just the GET of the
        // refresh and the PUT of OK.
        Backend->ClearRecordedRequests();
        // Read before the refresh, while the check box still shows the old state; it equals the
        // value the other session has stored.
        const bool prices = !AForm.chkHardwareShowPrices->isChecked();
        AForm.btnRefresh->click();
        // The refresh replaces the cached account. If the dialog kept the old settings object,
        // later edits would go into an account that is no longer the one saved.
        EXPECT_EQ(AForm.ReportSettings(), Cache->GetMyAccount()->GetReportSettings());
        EXPECT_EQ(AForm.FormatHeaderText(TReport::rpGlassOrder, true), "Another session's header");
        EXPECT_EQ(AForm.chkHardwareShowPrices->isChecked(), prices);
        AForm.chkShowJunctions->click();
        AForm.btnOk->click();
    });
    EXPECT_EQ(Calls, (TCalls{"GET myaccount", "PUT myaccount"}));
    const std::shared_ptr<IMyAccount> stored = ServerAccount();
    // The save sends the whole account, so the other session's header survives only if OK started
    // from the refreshed one.
    EXPECT_EQ(stored->GetReportSettings()->GetGlassOrder()->GetPage1(), "Another session's header");
    EXPECT_EQ(ReportSettingsXml(stored), ReportSettingsXml(Cache->GetMyAccount()));
}

// --- the header editor ------------------------------------------------------------------------

class TfrmReportFormatHeaderTest : public TReportSettingsTest {
protected:
    // Opens Report Settings with the quotation's page-1 header AHeader and runs AAction in its
    // header editor.
    void InEditor(const std::string& AHeader, std::function<void(TfrmReportFormatHeader&)> AAction,
                  std::function<void(TfrmReportSettingsEditor&)> AAfter = {}) {
        StoreReportSettings([&](IReportSettings& ASettings) { ASettings.GetQuote()->SetPage1(AHeader); });
        OpenReportSettings([&](TfrmReportSettingsEditor& AForm) {
            EditHeader(AForm, TReport::rpQuote, true, AAction);
            // An empty std::function throws when it is called, and most tests pass no second
            // action.
            if (AAfter)
                AAfter(AForm);
            // The settings dialog is cancelled in each case, so what the header editor's OK gave
            // back is checked in AAfter, on the label and the working text, and not on the server.
            AForm.btnCancel->click();
        });
    }
};

TEST_F(TfrmReportFormatHeaderTest, OffersTheCodesOfTheJobTheCustomerAndThePrintDateInOrder) {
    InEditor("x", [](TfrmReportFormatHeader& AEditor) {
        std::vector<std::pair<std::string, std::string>> rows;
        TMemDataTable& table = AEditor.PredefinedFields();
        // The walk leaves the table behind its last record; the drop-down must still stand on the
        // first entry afterwards.
        for (table.First(); !table.Eof(); table.Next())
            rows.emplace_back(table.FieldByName("FieldName").AsString(),
                              table.FieldByName("Description").AsString());
        const std::vector<std::pair<std::string, std::string>> expected = {
            {"[JobName]", "Job Name"},         {"[PONumber]", "Purchase Order Number"},
            {"[DateEntered]", "Date Entered"}, {"[CompanyName]", "Company Name"},
            {"[ContactName]", "Contact Name"}, {"[Phone]", "Phone"},
            {"[PrintDate]", "Print Date"}};
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(AEditor.cbxPredefinedFields->count(), 7);
        EXPECT_EQ(AEditor.cbxPredefinedFields->currentText(), "Job Name")
            << "the first entry, by description";
        // The value of the entry is the code with its brackets, and this is what gets inserted;
        // the description is for display.
        EXPECT_EQ(AEditor.cbxPredefinedFields->EditValue().AsString(), "[JobName]");
        EXPECT_EQ(AEditor.btnInsertCodeAtPosition->toolTip(),
                  "Selected Pre-Defined Field is inserted as a code at the cursor position.");
        EXPECT_EQ(AEditor.btnResetToDefault->text(), "Reset to Defaults");
        AEditor.btnCancel->click();
    });
}

TEST_F(TfrmReportFormatHeaderTest,
       AHeaderWithCarriageReturnsAloneOpensAsSeparateLinesAndOkStoresTheMemosLines) {
    InEditor(
        "Job: [JobName]\rPO: [PONumber]\rDate: [DateEntered]",
        [](TfrmReportFormatHeader& AEditor) {
            EXPECT_EQ(AEditor.memHeader->blockCount(), 3);
            // Blocks count from 0, so 1 is the second line.
            EXPECT_EQ(AEditor.memHeader->document()->findBlockByNumber(1).text(), "PO: [PONumber]");
            AEditor.memHeader->moveCursor(QTextCursor::End);
            QTest::keyClicks(AEditor.memHeader, " [JobNumber]");
            AEditor.btnOk->click();
            // OK writes the memo's lines with CR LF, even though the header came in with bare
            // carriage returns. [JobNumber] is not among the seven codes offered, and it still has
            // to stay.
            EXPECT_EQ(AEditor.Header()->GetPage1(),
                      "Job: [JobName]\r\nPO: [PONumber]\r\nDate: [DateEntered] [JobNumber]")
                << "a code typed by hand is kept as typed";
        },
        [](TfrmReportSettingsEditor& AForm) {
            EXPECT_EQ(AForm.FormatHeaderLabel(TReport::rpQuote, true)->text(),
                      "Job: [JobName]\nPO: [PONumber]\nDate: [DateEntered] [JobNumber]");
        });
}

// Insert Field with a caret or a selection.
struct TInsertCase {
    const char* Name;
    const char* Text;
    // Positions are those of the memo's document, where a line break counts as one character.
    int SelectionStart;
    int SelectionLength;
    const char* Code;
    const char* Expected;
    // The end of the selection plus the length of the code, for instance 5 + 9 = 14 for [JobName]
    // after "Job: ".
    int Caret;
};

class TfrmReportFormatHeaderInsertTest : public TfrmReportFormatHeaderTest,
                                         public ::testing::WithParamInterface<TInsertCase> {};

TEST_P(TfrmReportFormatHeaderInsertTest,
       InsertFieldPutsTheCodeRightAfterTheSelectionAndTheCaretAfterTheCode) {
    const TInsertCase& insert = GetParam();
    InEditor(insert.Text, [&](TfrmReportFormatHeader& AEditor) {
        // textCursor() returns a copy, so the position has no effect until setTextCursor() hands
        // it back.
        QTextCursor cursor = AEditor.memHeader->textCursor();
        cursor.setPosition(insert.SelectionStart);
        // KeepAnchor stretches the selection from the first position to this one; with a length of
        // 0 it remains a plain caret.
        cursor.setPosition(insert.SelectionStart + insert.SelectionLength, QTextCursor::KeepAnchor);
        AEditor.memHeader->setTextCursor(cursor);
        AEditor.cbxPredefinedFields->SetEditValue(std::string(insert.Code));
        // Makes sure that the code was found in the list; otherwise the insertion would be tested
        // with another entry.
        ASSERT_EQ(AEditor.cbxPredefinedFields->EditValue().AsString(), insert.Code);
        AEditor.btnInsertCodeAtPosition->click();
        EXPECT_EQ(AEditor.memHeader->toPlainText(), insert.Expected);
        EXPECT_EQ(AEditor.memHeader->textCursor().position(), insert.Caret);
        // The selected text stays as it is, but the selection itself is gone, so typing on does
        // not overwrite it.
        EXPECT_FALSE(AEditor.memHeader->textCursor().hasSelection());
        EXPECT_TRUE(AEditor.btnOk->isEnabled());
        AEditor.btnCancel->click();
    });
}

// In the case across lines the memo holds "ab", a break and "cd". Start 1 and length 3 cover "b",
// the break and "c", so the selection ends at 4. The ten characters of [PONumber] go in before "d"
// and the caret ends at 14.
const TInsertCase cInsertCases[] = {
    {"CaretAtTheEnd", "Job: ", 5, 0, "[JobName]", "Job: [JobName]", 14},
    {"CaretAtTheStart", "x", 0, 0, "[Phone]", "[Phone]x", 7},
    {"CaretOnTheSecondLine", "A\rB", 2, 0, "[PrintDate]", "A\n[PrintDate]B", 13},
    {"AfterASelection", "Name: here", 6, 4, "[ContactName]", "Name: here[ContactName]", 23},
    {"AfterASelectionAcrossLines", "ab\rcd", 1, 3, "[PONumber]", "ab\nc[PONumber]d", 14},
    {"IntoAnEmptyHeader", "", 0, 0, "[DateEntered]", "[DateEntered]", 13},
};

INSTANTIATE_TEST_SUITE_P(Positions, TfrmReportFormatHeaderInsertTest, ::testing::ValuesIn(cInsertCases),
                         [](const ::testing::TestParamInfo<TInsertCase>& AInfo) {
                             return std::string(AInfo.param.Name);
                         });

TEST_F(TfrmReportFormatHeaderTest, ResetToDefaultsThenOkStoresTheDefaultLines) {
    InEditor(
        "Mine",
        [](TfrmReportFormatHeader& AEditor) {
            AEditor.btnResetToDefault->click();
            AEditor.btnOk->click();
        },
        [](TfrmReportSettingsEditor& AForm) {
            // The default has passed through the memo here, so its lines come back joined with CR
            // LF. The dialog's own Reset button keeps the default text as it is.
            EXPECT_EQ(AForm.FormatHeaderText(TReport::rpQuote, true),
                      JoinLines(TextLines(DefaultQuoteHeaderPage1()), false));
            EXPECT_TRUE(AForm.btnOk->isEnabled());
        });
}

TEST_F(TfrmReportFormatHeaderTest, TheDropDownIsAtLeast240WideAndClosingItFocusesTheMemo) {
    InEditor("x", [](TfrmReportFormatHeader& AEditor) {
        // A widget reports the focus only in the active window, so the check on the memo below
        // depends on this.
        AEditor.activateWindow();
        // The focus starts on the drop-down, which shows that closing the list is what moves it to
        // the memo.
        AEditor.cbxPredefinedFields->setFocus();
        AEditor.cbxPredefinedFields->resize(200, AEditor.cbxPredefinedFields->height());
        AEditor.cbxPredefinedFields->showPopup();
        // The list is as wide as its box but not below 240: a box of 200 gives 240, and the box of
        // 300 further down gives 300.
        EXPECT_EQ(AEditor.cbxPredefinedFields->view()->minimumWidth(), 240);
        AEditor.cbxPredefinedFields->hidePopup();
        EXPECT_TRUE(AEditor.memHeader->hasFocus());
        AEditor.cbxPredefinedFields->resize(300, AEditor.cbxPredefinedFields->height());
        AEditor.cbxPredefinedFields->showPopup();
        EXPECT_EQ(AEditor.cbxPredefinedFields->view()->minimumWidth(), 300);
        AEditor.cbxPredefinedFields->hidePopup();
        AEditor.btnCancel->click();
    });
}

} // namespace
} // namespace vardell
