#pragma once
// "Report Settings": the account's report settings, the options common to all reports, those of
// the quotation, the glass order, the hardware order and the installation sheet, and the page-1
// and other-pages header texts of each report.
//
// The dialog edits the account's report settings object itself. While it is open the header
// labels hold the working header texts; the settings object takes them when OK stores the data.
// "Edit" opens the header editor over the report's settings object, which starts from the label's
// text; OK there gives the label the editor's text, anything else puts the label's text back into
// the object (the editor's "Reset to Defaults" writes into it at once). "Reset" puts the report's
// default header into the object and the label at once; "Copy Page 1" copies the page-1 label's
// text into the other-pages label only. Cancel restores the whole account from the snapshot.
//
// The tax examples show a sample amount of 200.00 with the account's tax (name, rate and type)
// in the three total formats, in the user's money format; they are filled once, when the dialog
// is made.

#include "forms/framework/Editors.h"
#include "forms/shell/ufrmMyAccountBaseEditor.h"

#include <array>
#include <memory>
#include <string>

class QButtonGroup;

namespace vardell {

class IBaseReportSettings;
class IQuoteDefaults;
class IReportSettings;
class TContainer;
class TLayoutTabbedGroup;

class TfrmReportSettingsEditor : public TfrmMyAccountBaseEditor {
    Q_OBJECT
public:
    // The reports whose headers the dialog edits.
    enum class TReport { rpQuote, rpGlassOrder, rpHardwareOrder, rpInstallSheet };

    explicit TfrmReportSettingsEditor(TContainer* AContainer = nullptr);
    ~TfrmReportSettingsEditor() override;

    static std::string StaticClassName() { return "TfrmReportSettingsEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    const std::shared_ptr<IReportSettings>& ReportSettings() const { return FReportSettings; }

    // The controls and the header labels from the settings; then the inherited step.
    void mLoadData() override;
    // The inherited step; the settings from the controls and the header labels; then PersistData.
    void mSaveData() override;

    // The buttons' steps; each finds its report and page from the button that sent it.
    void FormatHeaderEditClick(QObject* ASender);
    void FormatHeaderResetClick(QObject* ASender);
    void FormatHeaderOtherCopyClick(QObject* ASender);

    // The working header text of AReport's page-1 (APage1) or other-pages header, as its label
    // holds it.
    const std::string& FormatHeaderText(TReport AReport, bool APage1) const;
    // The label, the Edit, Reset and Copy Page 1 buttons of a header (Copy: other pages only,
    // else nullptr).
    TLabel* FormatHeaderLabel(TReport AReport, bool APage1) const;
    TButton* FormatHeaderEditButton(TReport AReport, bool APage1) const;
    TButton* FormatHeaderResetButton(TReport AReport, bool APage1) const;
    TButton* FormatHeaderCopyButton(TReport AReport) const;

    // --- components ---
    TLayoutTabbedGroup* tabMain;
    TLayoutTabbedGroup* tabReportOptions;
    TLayoutTabbedGroup* tabHeaderOptions;
    TLayoutGroup* grpGlobalOptions;
    TLayoutGroup* grpQuotation;
    TLayoutGroup* grpGlassOrder;
    TLayoutGroup* grpHardwareOrder;
    TLayoutGroup* grpInstallSheet;
    TLayoutGroup* grpTaxFormat;
    TLayoutItem* lciInstallPanelsPerRow;

    TImageComboBox* cbxPageSize;
    TRadioButton* rbReport3DView;
    TRadioButton* rbReport3DWireFrame;
    TCheckBox* chkChannelTotalLength;

    TMemo* memQuoteNotes;
    TRadioButton* rbQuoteFormatOption1;
    TRadioButton* rbQuoteFormatOption2;
    TRadioButton* rbQuoteFormatOption3;
    TCheckBox* chkQuoteWantHardwareImages;
    TCheckBox* chkQuoteWantHardware;
    TLabel* lblFormat1SubTotal;
    TLabel* lblTaxFormat1;
    TLabel* lblFormat1Tax;
    TLabel* lblFormat1Total;
    TLabel* lblTaxFormat2;
    TLabel* lblFormat2Tax;
    TLabel* lblFormat2Total;
    TLabel* lblTaxDesc2;
    TLabel* lblFormat3Total;
    TLabel* lblTaxFormat3;

    TCheckBox* chkGlassOrderScaled2D;
    TCheckBox* chkGlassOrderCutoutsAddDescription;
    TCheckBox* chkAddPolishedLabelToHoles;
    TCheckBox* chkExtraThickOutageLines;
    TRadioButton* rbGlassSummaryFinishedSize;
    TRadioButton* rbGlassSummaryRoundedSize;

    TCheckBox* chkHardwareShowPrices;

    TSpinEdit* edtInstallPanelsPerRow;
    TCheckBox* chkShowJunctions;
    TCheckBox* chkShowPanelSummary;
    TCheckBox* chkShowHardwareFittings;

protected:
    // The inherited step; then the report settings and quote defaults of the new account.
    void TakeAccount(const std::shared_ptr<IMyAccount>& AAccount) override;
    // The inherited show, then the first top-level tab.
    void FormShow(QObject* ASender) override;

private:
    // One header: its label with the working text and its buttons.
    struct THeaderPage {
        TReport Report;
        bool Page1;
        TLabel* Label = nullptr;
        TButton* Edit = nullptr;
        TButton* Reset = nullptr;
        TButton* Copy = nullptr;
        std::string Text;
    };

    void BuildReportOptions();
    void BuildTaxFormats(TLayoutGroup& AParent);
    void BuildHeaderOptions();
    void FillTaxExamples();
    void TakeSettings();
    std::shared_ptr<IBaseReportSettings> ReportObject(TReport AReport) const;
    THeaderPage& Page(TReport AReport, bool APage1);
    const THeaderPage& Page(TReport AReport, bool APage1) const;
    // The header whose button ASender is (EkwDeveloperException for another sender).
    THeaderPage& PageOfButton(QObject* ASender);
    void SetHeaderText(THeaderPage& APage, const std::string& AText);

    std::shared_ptr<IReportSettings> FReportSettings;
    std::shared_ptr<IQuoteDefaults> FQuoteDefaults;
    // Page 1 and other pages of each report, in report order.
    std::array<THeaderPage, 8> FPages;
    QButtonGroup* FWireFrameGroup;
    QButtonGroup* FQuoteFormatGroup;
    QButtonGroup* FGlassSummaryGroup;
};

} // namespace vardell
