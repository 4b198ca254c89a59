/*
 * Builds the report settings dialog in code and moves its values between controls and the
 * account's settings objects. The constructor fetches those objects, lays out the option pages,
 * then the header pages, and fills the tax examples. Loading copies the settings into the
 * controls; saving writes them back and persists them last. Header texts take a longer path: each
 * page of each report has an entry in FPages holding a working text, which the Edit, Reset and
 * Copy buttons change and saving stores.
 */
#include "forms/shell/ufrmReportSettingsEditor.h"

#include "core/Currency.h"
#include "core/Exceptions.h"
#include "core/Helpers.h"
#include "core/Raise.h"
#include "core/UserLocale.h"
#include "entities/AccountIntf.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"
#include "forms/shell/ufrmReportFormatHeader.h"
#include "models/QuoteDefaultsIntf.h"
#include "models/ReportSettingsIntf.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"

#include <QButtonGroup>
#include <QGridLayout>

#include <limits>
#include <utility>

namespace vardell {

namespace {

// The "%s" in these three templates is filled with the account's tax name by FillIn, so a changed
// wording has to keep exactly that marker.
constexpr const char* rsTotalIncludes = "Total Includes %s";
constexpr const char* rsTotalExcludes = "Total Excludes %s";
constexpr const char* rsNoTaxInTotal = "No %s in Total";

// The sample amount of the tax examples.
const Currency cSampleAmount(200.0);

// The tabs' least size: the dialog's client area is about 777 by 553 pixels.
constexpr int cPagesWidth = 773;
constexpr int cPagesHeight = 521;
// The header label's box.
constexpr int cHeaderLabelWidth = 440;
constexpr int cHeaderLabelHeight = 120;

// ATemplate with its "%s" replaced by AText (the text is never read as a format).
std::string FillIn(const char* ATemplate, const std::string& AText) {
    // Only the first "%s" is replaced, and a template without one comes back unchanged. With the
    // name "GST", "Total Includes %s" becomes "Total Includes GST"; a percent sign inside the name
    // stays as typed.
    std::string result = ATemplate;
    if (const auto at = result.find("%s"); at != std::string::npos)
        result.replace(at, 2, AText);
    return result;
}

// fromStdString decodes UTF-8, so the strings handed in must be UTF-8 for currency signs and
// accented tax names to show correctly.
QString Text(const std::string& AText) {
    return QString::fromStdString(AText);
}

// Returns the pointer it was given, with its concrete type, so a control can be created and named
// in one expression inside the constructor's initializer list.
template <class T>
T* MakeControl(T* AControl, const char* AName) {
    AControl->setObjectName(QString::fromLatin1(AName));
    return AControl;
}

// A group that only arranges its children: it draws neither border nor caption. BuildTaxFormats
// turns the border back on for its three examples.
TLayoutGroup* MakePlainGroup(TLayoutGroup& AParent, const QString& AName, TLayoutDirection ADirection) {
    TLayoutGroup* group = AParent.CreateGroup(AName, ADirection);
    group->SetShowBorder(false);
    group->SetShowCaption(false);
    return group;
}

TLayoutGroup* MakeCaptionedGroup(TLayoutGroup& AParent, const QString& AName, const QString& ACaption,
                                 TLayoutDirection ADirection = TLayoutDirection::ldVertical) {
    TLayoutGroup* group = AParent.CreateGroup(AName, ADirection);
    group->SetCaption(ACaption);
    return group;
}

// An item whose control shows its own caption (a check box, a radio button, a button, a note).
TLayoutItem* MakeBareItem(TLayoutGroup& AGroup, const QString& AName, QWidget* AControl) {
    // The layout caption is both empty and hidden, because otherwise the item would reserve a
    // label beside a control that already carries its own text.
    TLayoutItem* item = AGroup.CreateItem(AName, QString(), AControl);
    item->SetCaptionVisible(false);
    // In a Qt dialog a push button with autoDefault on can be pressed by the Enter key. Turning it
    // off keeps Enter from starting Edit, Reset or Copy by accident. The cast gives null for check
    // boxes, radio buttons, labels and plain widgets, which are left alone.
    if (auto* button = qobject_cast<QPushButton*>(AControl))
        button->setAutoDefault(false);
    return item;
}

// Starts from the widget's own font, so only the weight changes while family and size stay as they
// are.
QFont BoldFont(const QWidget& AWidget) {
    QFont font = AWidget.font();
    font.setBold(true);
    return font;
}

// Ties a report to the two strings its header tab needs. Name and Caption are separate because the
// name part does not always match the enumerator or the visible title, as with "Installation" and
// "Install Sheet".
struct TReportNames {
    TfrmReportSettingsEditor::TReport Report;
    const char* Name; // in the controls' names
    const char* Caption;
};

// The order of the rows sets the order in which the header tabs are created and FPages is filled.
// Each row takes two entries of FPages, so the four rows need eight; a further report needs a row
// here, room in FPages and a case in ReportObject.
const TReportNames cReports[] = {
    {TfrmReportSettingsEditor::TReport::rpQuote, "Quote", "Quotation"},
    {TfrmReportSettingsEditor::TReport::rpGlassOrder, "GlassOrder", "Glass Order"},
    {TfrmReportSettingsEditor::TReport::rpHardwareOrder, "Hardware", "Hardware Order"},
    {TfrmReportSettingsEditor::TReport::rpInstallSheet, "Installation", "Install Sheet"},
};

} // namespace

// The controls are created and named first, without a place in the layout, and the Build methods
// insert them later. A doubled "&&" in a caption shows as one ampersand, since Qt reads a single
// "&" as the mark of a shortcut key.
TfrmReportSettingsEditor::TfrmReportSettingsEditor(TContainer* AContainer)
    : TfrmMyAccountBaseEditor(AContainer)
    , cbxPageSize(MakeControl(new TImageComboBox, "cbxPageSize"))
    , rbReport3DView(MakeControl(new TRadioButton(QStringLiteral("3D (Normal View)")), "rbReport3DView"))
    , rbReport3DWireFrame(MakeControl(new TRadioButton(QStringLiteral("Wire Frame")), "rbReport3DWireFrame"))
    , chkChannelTotalLength(
          MakeControl(new TCheckBox(QStringLiteral(
                          "Always Print Total Length For Channel, Head Channel && Vinyl Profiles")),
                      "chkChannelTotalLength"))
    , memQuoteNotes(MakeControl(new TMemo, "memQuoteNotes"))
    , rbQuoteFormatOption1(MakeControl(new TRadioButton(QStringLiteral("Format 1")), "rbQuoteFormatOption1"))
    , rbQuoteFormatOption2(MakeControl(new TRadioButton(QStringLiteral("Format 2")), "rbQuoteFormatOption2"))
    , rbQuoteFormatOption3(MakeControl(new TRadioButton(QStringLiteral("Format 3")), "rbQuoteFormatOption3"))
    , chkQuoteWantHardwareImages(
          MakeControl(new TCheckBox(QStringLiteral("Print Hardware Images")), "chkQuoteWantHardwareImages"))
    , chkQuoteWantHardware(
          MakeControl(new TCheckBox(QStringLiteral("Print Hardware List")), "chkQuoteWantHardware"))
    , lblFormat1SubTotal(MakeControl(new TLabel, "lblFormat1SubTotal"))
    , lblTaxFormat1(MakeControl(new TLabel, "lblTaxFormat1"))
    , lblFormat1Tax(MakeControl(new TLabel, "lblFormat1Tax"))
    , lblFormat1Total(MakeControl(new TLabel, "lblFormat1Total"))
    , lblTaxFormat2(MakeControl(new TLabel, "lblTaxFormat2"))
    , lblFormat2Tax(MakeControl(new TLabel, "lblFormat2Tax"))
    , lblFormat2Total(MakeControl(new TLabel, "lblFormat2Total"))
    , lblTaxDesc2(MakeControl(new TLabel, "lblTaxDesc2"))
    , lblFormat3Total(MakeControl(new TLabel, "lblFormat3Total"))
    , lblTaxFormat3(MakeControl(new TLabel, "lblTaxFormat3"))
    , chkGlassOrderScaled2D(
          MakeControl(new TCheckBox(QStringLiteral("Scaled 2D Panels")), "chkGlassOrderScaled2D"))
    , chkGlassOrderCutoutsAddDescription(MakeControl(new TCheckBox(QStringLiteral("Cutouts Add Description")),
                                                     "chkGlassOrderCutoutsAddDescription"))
    , chkAddPolishedLabelToHoles(MakeControl(new TCheckBox(QStringLiteral("Add \"Polished\" Label to Holes")),
                                             "chkAddPolishedLabelToHoles"))
    , chkExtraThickOutageLines(MakeControl(new TCheckBox(QStringLiteral("Extra Thick Outage && Miters")),
                                           "chkExtraThickOutageLines"))
    , rbGlassSummaryFinishedSize(MakeControl(new TRadioButton(QStringLiteral("Use Finished Glass Size")),
                                             "rbGlassSummaryFinishedSize"))
    , rbGlassSummaryRoundedSize(
          MakeControl(new TRadioButton(QStringLiteral("Use Rounded Glass Size (As per pricing)")),
                      "rbGlassSummaryRoundedSize"))
    , chkHardwareShowPrices(
          MakeControl(new TCheckBox(QStringLiteral("Show Prices?")), "chkHardwareShowPrices"))
    , edtInstallPanelsPerRow(MakeControl(new TSpinEdit, "edtInstallPanelsPerRow"))
    , chkShowJunctions(MakeControl(new TCheckBox(QStringLiteral("Show Junctions")), "chkShowJunctions"))
    , chkShowPanelSummary(
          MakeControl(new TCheckBox(QStringLiteral("Show Panel Summary")), "chkShowPanelSummary"))
    , chkShowHardwareFittings(
          MakeControl(new TCheckBox(QStringLiteral("Show Hardware Fittings")), "chkShowHardwareFittings"))
    , FWireFrameGroup(new QButtonGroup(this))
    , FQuoteFormatGroup(new QButtonGroup(this))
    , FGlassSummaryGroup(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("frmReportSettingsEditor"));
    setWindowTitle(QStringLiteral("Report Settings"));
    // cbxPaperSize of this module supplies the choices of the page size box further down, so a
    // missing module has to stop the constructor before its address is taken.
    if (dtmSS == nullptr)
        RaiseDeveloperError("Report Settings needs the lookup module.");
    // Must precede FillTaxExamples, which reads the tax settings through FQuoteDefaults.
    TakeSettings();
    // The whole layout is built before it is laid out once.
    LayoutControl->setUpdatesEnabled(false);

    tabMain = LayoutControlGroup_Root->CreateTabbedGroup(QStringLiteral("tabMain"));
    tabMain->SetAlignHorz(TLayoutAlignHorz::ahClient);
    tabMain->SetAlignVert(TLayoutAlignVert::avClient);
    tabMain->setMinimumSize(cPagesWidth, cPagesHeight);
    BuildReportOptions();
    BuildHeaderOptions();

    cbxPageSize->SetRepositoryItem(&dtmSS->cbxPaperSize);
    // The pages have to exist before one can be made current, so this follows both Build calls.
    tabReportOptions->SetCurrentTab(grpGlobalOptions);
    // Writes into labels that BuildTaxFormats has placed, using the quote defaults fetched above.
    FillTaxExamples();
    LayoutControl->setUpdatesEnabled(true);
}

TfrmReportSettingsEditor::~TfrmReportSettingsEditor() = default;

// Caches both objects of the current account in fields that the other methods dereference without
// a test of their own. The check here is what allows that, so it has to stay ahead of any use.
void TfrmReportSettingsEditor::TakeSettings() {
    FReportSettings = FMyAccount->GetReportSettings();
    FQuoteDefaults = FMyAccount->GetQuoteDefaults();
    if (!FReportSettings || !FQuoteDefaults)
        RaiseDeveloperError("Report Settings needs the account's report settings and quote defaults.");
}

// The cached settings belong to one account. TakeSettings reads FMyAccount, so it runs after the
// base class has handled the new account; without it the form would go on loading and saving the
// objects of the earlier one.
void TfrmReportSettingsEditor::TakeAccount(const std::shared_ptr<IMyAccount>& AAccount) {
    TfrmMyAccountBaseEditor::TakeAccount(AAccount);
    TakeSettings();
}

// --- layout -----------------------------------------------------------------------------------

void TfrmReportSettingsEditor::BuildReportOptions() {
    // The left-hand tabs are created in the order of the blocks below. The group pointers are kept
    // in fields because the constructor and the alignment steps at the end use them again.
    tabReportOptions = tabMain->CreateTabbedGroup(QStringLiteral("tabReportOptions"));
    tabReportOptions->SetCaption(QStringLiteral("Report Options"));
    tabReportOptions->SetTabPosition(TLayoutTabPosition::tpLeft);

    // Global options.
    grpGlobalOptions = tabReportOptions->CreateGroup(QStringLiteral("grpGlobalOptions"));
    grpGlobalOptions->SetCaption(QStringLiteral("Global Options"));
    TLayoutGroup* print = MakeCaptionedGroup(*grpGlobalOptions, QStringLiteral("grpGlobalPrintOptions"),
                                             QStringLiteral("Global Print Options"));
    print->CreateItem(QStringLiteral("lciPageSize"), QStringLiteral("Page Size"), cbxPageSize);
    cbxPageSize->setMinimumWidth(120);
    // The two radio buttons share one row. The first is a normal item, so its layout caption "3D
    // Wire Frame" serves as the heading of the whole row; the second is a bare item and shows only
    // its own text.
    TLayoutGroup* wireFrame =
        MakePlainGroup(*print, QStringLiteral("grpReport3DWireFrame"), TLayoutDirection::ldHorizontal);
    wireFrame->CreateItem(QStringLiteral("lciReport3DView"), QStringLiteral("3D Wire Frame"), rbReport3DView);
    MakeBareItem(*wireFrame, QStringLiteral("lciReport3DWireFrame"), rbReport3DWireFrame);
    MakeBareItem(
        *print, QStringLiteral("lciWireFrameNote"),
        new TLabel(QStringLiteral("(The 3D Wire Frame will produce a clearer picture on some printers.)")));
    MakeBareItem(*print, QStringLiteral("lciChannelTotalLength"), chkChannelTotalLength);
    // Without a button group, Qt makes radio buttons exclusive among those with the same parent
    // widget. The explicit groups keep the wire frame, quote format and glass summary choices
    // independent of each other, however the layout parents the buttons.
    FWireFrameGroup->addButton(rbReport3DView);
    FWireFrameGroup->addButton(rbReport3DWireFrame);

    // Quotation.
    grpQuotation = tabReportOptions->CreateGroup(QStringLiteral("grpQuotation"));
    grpQuotation->SetCaption(QStringLiteral("Quotation"));
    TLayoutGroup* terms =
        MakeCaptionedGroup(*grpQuotation, QStringLiteral("grpQuoteTerms"), QStringLiteral("Quote Terms"));
    TLayoutItem* notes = MakeBareItem(*terms, QStringLiteral("lciQuoteNotes"), memQuoteNotes);
    notes->SetAlignHorz(TLayoutAlignHorz::ahClient);
    memQuoteNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memQuoteNotes->setMinimumHeight(140);
    BuildTaxFormats(*grpQuotation);
    TLayoutGroup* quoteOptions =
        MakeCaptionedGroup(*grpQuotation, QStringLiteral("grpQuoteOptions"), QStringLiteral("Quote Options"));
    MakeBareItem(*quoteOptions, QStringLiteral("lciQuoteWantHardwareImages"), chkQuoteWantHardwareImages);
    MakeBareItem(*quoteOptions, QStringLiteral("lciQuoteWantHardware"), chkQuoteWantHardware);

    // Glass order.
    grpGlassOrder = tabReportOptions->CreateGroup(QStringLiteral("grpGlassOrder"));
    grpGlassOrder->SetCaption(QStringLiteral("Glass Order"));
    TLayoutGroup* glass = MakeCaptionedGroup(*grpGlassOrder, QStringLiteral("grpGlassOrderOptions"),
                                             QStringLiteral("Glass Order Options"));
    MakeBareItem(*glass, QStringLiteral("lciGlassOrderScaled2D"), chkGlassOrderScaled2D);
    MakeBareItem(*glass, QStringLiteral("lciGlassOrderCutoutsAddDescription"),
                 chkGlassOrderCutoutsAddDescription);
    // The single "&" is right here, as tooltips do not treat it as a shortcut mark the way
    // captions do.
    chkGlassOrderCutoutsAddDescription->setToolTip(
        QStringLiteral("Add the Part Code & Description to cutout templates"));
    // Puts a check box and its explanation side by side in a row of their own. All object names
    // derive from AName: "ExtraThickOutageLines" gives grpExtraThickOutageLines,
    // lciExtraThickOutageLines and lciExtraThickOutageLinesNote.
    const auto withNote = [&](const QString& AName, TCheckBox* ABox, const QString& ANote) {
        TLayoutGroup* row =
            MakePlainGroup(*glass, QStringLiteral("grp%1").arg(AName), TLayoutDirection::ldHorizontal);
        MakeBareItem(*row, QStringLiteral("lci%1").arg(AName), ABox);
        MakeBareItem(*row, QStringLiteral("lci%1Note").arg(AName), new TLabel(ANote));
    };
    withNote(QStringLiteral("AddPolishedLabelToHoles"), chkAddPolishedLabelToHoles,
             QStringLiteral("(Only applies when all holes are same diameter on a panel)"));
    withNote(QStringLiteral("ExtraThickOutageLines"), chkExtraThickOutageLines,
             QStringLiteral("(May produce clearer drawings when printing and/or faxing)"));
    // Built like the wire frame row: the first item's caption "Glass Summary" heads both radio
    // buttons.
    TLayoutGroup* summary =
        MakePlainGroup(*glass, QStringLiteral("grpGlassSummary"), TLayoutDirection::ldHorizontal);
    summary->CreateItem(QStringLiteral("lciGlassSummaryFinishedSize"), QStringLiteral("Glass Summary"),
                        rbGlassSummaryFinishedSize);
    MakeBareItem(*summary, QStringLiteral("lciGlassSummaryRoundedSize"), rbGlassSummaryRoundedSize);
    FGlassSummaryGroup->addButton(rbGlassSummaryFinishedSize);
    FGlassSummaryGroup->addButton(rbGlassSummaryRoundedSize);

    // Hardware order.
    grpHardwareOrder = tabReportOptions->CreateGroup(QStringLiteral("grpHardwareOrder"));
    grpHardwareOrder->SetCaption(QStringLiteral("Hardware Order"));
    TLayoutGroup* hardware = MakeCaptionedGroup(*grpHardwareOrder, QStringLiteral("grpHardwareOrderOptions"),
                                                QStringLiteral("Hardware Order Options"));
    MakeBareItem(*hardware, QStringLiteral("lciHardwareShowPrices"), chkHardwareShowPrices);

    // Installation sheet.
    grpInstallSheet = tabReportOptions->CreateGroup(QStringLiteral("grpInstallSheet"));
    grpInstallSheet->SetCaption(QStringLiteral("Install Sheet"));
    TLayoutGroup* install = MakeCaptionedGroup(*grpInstallSheet, QStringLiteral("grpInstallSheetOptions"),
                                               QStringLiteral("Install Sheet Options"));
    // The lower limit rules out zero panels per row, and the upper one is simply the largest int.
    // The range is set here, before mLoadData puts the stored number in.
    edtInstallPanelsPerRow->setRange(1, std::numeric_limits<int>::max());
    lciInstallPanelsPerRow = install->CreateItem(QStringLiteral("lciInstallPanelsPerRow"),
                                                 QStringLiteral("Panels Per Row"), edtInstallPanelsPerRow);
    // Hidden, yet loaded and stored like the other options.
    lciInstallPanelsPerRow->hide();
    MakeBareItem(*install, QStringLiteral("lciShowJunctions"), chkShowJunctions);
    MakeBareItem(*install, QStringLiteral("lciShowPanelSummary"), chkShowPanelSummary);
    MakeBareItem(*install, QStringLiteral("lciShowHardwareFittings"), chkShowHardwareFittings);

    // Stretches the top-level elements of each page to its full width. This loop runs before the
    // spacers are added below, so it touches only the real option groups.
    for (TLayoutGroup* tab :
         {grpGlobalOptions, grpQuotation, grpGlassOrder, grpHardwareOrder, grpInstallSheet})
        for (TLayoutElement* element : tab->Elements())
            element->SetAlignHorz(TLayoutAlignHorz::ahClient);
    // The options sit at the top of their pages; the quotation's terms take the free space.
    for (TLayoutGroup* tab : {grpGlobalOptions, grpGlassOrder, grpHardwareOrder, grpInstallSheet}) {
        // An empty widget that takes the remaining height and so pushes the options to the top.
        // Its item is named after the page, for instance grpGlassOrderSpace. The quotation page
        // gets none, because its terms group fills that role.
        TLayoutItem* space = MakeBareItem(*tab, tab->objectName() + QStringLiteral("Space"), new QWidget);
        space->SetAlignVert(TLayoutAlignVert::avClient);
    }
    // The parent of grpTaxFormat is the quotation page, and its first element is the Quote Terms
    // group, because BuildReportOptions creates that one first. Putting another group ahead of it
    // would give the free height to the wrong element.
    grpTaxFormat->ParentGroup()->Elements().front()->SetAlignVert(TLayoutAlignVert::avClient);
}

// Lays out the three sample totals a user can choose between, each framed with its radio button
// beneath. Only placement happens here; the label texts that depend on the account's tax come
// later from FillTaxExamples.
void TfrmReportSettingsEditor::BuildTaxFormats(TLayoutGroup& AParent) {
    grpTaxFormat =
        MakeCaptionedGroup(AParent, QStringLiteral("grpTaxFormat"),
                           QStringLiteral("Tax/Total Display Format"), TLayoutDirection::ldHorizontal);
    // One example: rows of a caption and an amount (the caption may be a label of its own), a
    // note below them, the radio button last.
    struct TRow {
        QWidget* Caption;
        TLabel* Amount;
    };
    // Builds one numbered example. The number goes into the object names, so 2 gives grpFormat2,
    // pnlFormat2, lciFormat2Example and lciQuoteFormatOption2. ANote may be null, in which case no
    // row is used for it.
    const auto example = [&](int ANumber, std::initializer_list<TRow> ARows, TLabel* ANote,
                             TRadioButton* AOption) {
        TLayoutGroup* group = MakePlainGroup(*grpTaxFormat, QStringLiteral("grpFormat%1").arg(ANumber),
                                             TLayoutDirection::ldVertical);
        group->SetShowBorder(true);
        group->SetAlignVert(TLayoutAlignVert::avClient);
        auto* rows = new QWidget;
        rows->setObjectName(QStringLiteral("pnlFormat%1").arg(ANumber));
        auto* grid = new QGridLayout(rows);
        grid->setContentsMargins(4, 4, 4, 4);
        grid->setHorizontalSpacing(2);
        int row = 0;
        for (const TRow& line : ARows) {
            grid->addWidget(line.Caption, row, 0, Qt::AlignRight);
            line.Amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            line.Amount->setMinimumWidth(70);
            grid->addWidget(line.Amount, row, 1, Qt::AlignRight);
            ++row;
        }
        if (ANote != nullptr)
            grid->addWidget(ANote, row++, 0, 1, 2, Qt::AlignRight);
        // At this point row is the first unused grid row, and giving it all the stretch keeps the
        // lines above packed at the top. The first format has three lines and no note, so row 3
        // stretches; the third has one line and a note, so row 2 does.
        grid->setRowStretch(row, 1);
        TLayoutItem* rowsItem = MakeBareItem(*group, QStringLiteral("lciFormat%1Example").arg(ANumber), rows);
        rowsItem->SetAlignVert(TLayoutAlignVert::avClient);
        MakeBareItem(*group, QStringLiteral("lciQuoteFormatOption%1").arg(ANumber), AOption);
        // The three buttons sit in separate bordered groups, so this shared button group is what
        // makes them one choice.
        FQuoteFormatGroup->addButton(AOption);
    };
    // Makes a label for a fixed caption. It needs no field, since its text does not change after
    // this; the captions with the tax name and rate are member labels instead.
    const auto caption = [](const char* AText, bool ABold) {
        auto* label = new TLabel(QString::fromLatin1(AText));
        if (ABold)
            label->setFont(BoldFont(*label));
        return label;
    };
    for (TLabel* total : {lblFormat1Total, lblFormat2Total, lblFormat3Total})
        total->setFont(BoldFont(*total));
    // The tax line uses lblTaxFormat1 as its caption, because the text holds the account's tax
    // name and rate.
    example(1,
            {{caption("Sub-Total:  ", false), lblFormat1SubTotal},
             {lblTaxFormat1, lblFormat1Tax},
             {caption("Total:  ", true), lblFormat1Total}},
            nullptr, rbQuoteFormatOption1);
    example(2, {{lblTaxFormat2, lblFormat2Tax}, {caption("Total:  ", true), lblFormat2Total}}, lblTaxDesc2,
            rbQuoteFormatOption2);
    example(3, {{caption("Total:  ", true), lblFormat3Total}}, lblTaxFormat3, rbQuoteFormatOption3);
}

// Creates a tab for each report and in it a box for the first page and one for the other pages.
// Each box fills one entry of FPages with its label and buttons, and the lookups and click
// handlers depend on those entries. The header texts themselves arrive with mLoadData.
void TfrmReportSettingsEditor::BuildHeaderOptions() {
    tabHeaderOptions = tabMain->CreateTabbedGroup(QStringLiteral("tabHeaderOptions"));
    tabHeaderOptions->SetCaption(QStringLiteral("Report Headers"));
    tabHeaderOptions->SetTabPosition(TLayoutTabPosition::tpLeft);
    size_t index = 0;
    for (const TReportNames& report : cReports) {
        const QString name = QString::fromLatin1(report.Name);
        TLayoutGroup* tab = tabHeaderOptions->CreateGroup(QStringLiteral("grpFormatHeader%1").arg(name));
        tab->SetCaption(QString::fromLatin1(report.Caption));
        for (const bool page1 : {true, false}) {
            // Entries are taken one after another, first page before other pages, so the quotation
            // has entries 0 and 1 and the glass order 2 and 3. The lookups compare Report and
            // Page1 rather than rely on these positions.
            THeaderPage& page = FPages[index++];
            page.Report = report.Report;
            page.Page1 = page1;
            // The common stem of the object names in this box. For the quotation's first page it
            // is "FormatHeaderQuoteFirstPageLeft", which makes the label
            // lblFormatHeaderQuoteFirstPageLeft and the edit button
            // btnFormatHeaderQuoteFirstPageLeftEdit.
            const QString base = QStringLiteral("FormatHeader%1%2PageLeft")
                                     .arg(name, page1 ? QStringLiteral("First") : QStringLiteral("Other"));
            TLayoutGroup* group = MakeCaptionedGroup(*tab, QStringLiteral("grp%1").arg(base),
                                                     page1 ? QStringLiteral("Page 1 Header")
                                                           : QStringLiteral("Other Page Header"),
                                                     TLayoutDirection::ldHorizontal);
            group->SetAlignHorz(TLayoutAlignHorz::ahClient);
            page.Label = new TLabel;
            page.Label->setObjectName(QStringLiteral("lbl%1").arg(base));
            // By default a Qt label guesses whether its text is rich text. Header text is typed by
            // the user, so something like "<b>" must appear literally instead of being taken as
            // markup.
            page.Label->setTextFormat(Qt::PlainText);
            page.Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            page.Label->setFrameShape(QFrame::StyledPanel);
            page.Label->setMargin(4);
            // The fixed size keeps the boxes alike however long the header is. Text that does not
            // fit is cut off on screen only, as the full text lives in page.Text.
            page.Label->setFixedSize(cHeaderLabelWidth, cHeaderLabelHeight);
            MakeBareItem(*group, QStringLiteral("lci%1").arg(base), page.Label)
                ->SetAlignVert(TLayoutAlignVert::avTop);
            TLayoutGroup* buttons = MakePlainGroup(*group, QStringLiteral("grp%1Buttons").arg(base),
                                                   TLayoutDirection::ldVertical);
            buttons->SetAlignVert(TLayoutAlignVert::avTop);
            const auto button = [&](const QString& ASuffix, const QString& ACaption) {
                auto* result = new TButton(ACaption);
                result->setObjectName(QStringLiteral("btn%1%2").arg(base, ASuffix));
                TLayoutItem* item =
                    MakeBareItem(*buttons, QStringLiteral("lci%1%2").arg(base, ASuffix), result);
                item->SetAlignHorz(TLayoutAlignHorz::ahClient);
                return result;
            };
            page.Edit = button(QStringLiteral("Edit"), QStringLiteral("Edit"));
            page.Reset = button(QStringLiteral("Reset"), QStringLiteral("Reset"));
            // The handler captures the button pointer by value, since the loop's locals are gone
            // when the click comes. PageOfButton later finds the FPages entry from that pointer.
            ConnectGuarded(page.Edit, &QPushButton::clicked, this,
                           [this, sender = page.Edit] { FormatHeaderEditClick(sender); });
            ConnectGuarded(page.Reset, &QPushButton::clicked, this,
                           [this, sender = page.Reset] { FormatHeaderResetClick(sender); });
            // Copying from page 1 makes sense only for the other pages, so a first-page entry is
            // given no Copy button.
            if (!page1) {
                page.Copy = button(QStringLiteral("Copy"), QStringLiteral("Copy Page 1"));
                ConnectGuarded(page.Copy, &QPushButton::clicked, this,
                               [this, sender = page.Copy] { FormatHeaderOtherCopyClick(sender); });
            }
        }
    }
}

// --- tax examples -----------------------------------------------------------------------------

void TfrmReportSettingsEditor::FillTaxExamples() {
    // Shows what the sample amount of 200 looks like in each format under the account's tax type
    // and rate. The values are only illustrations on the labels and are not stored.
    const std::shared_ptr<ITaxSettings> tax = FQuoteDefaults->GetTaxSettings();
    const std::string name = tax->GetTaxName();
    const double rate = tax->GetTaxRate();
    const Currency amount = cSampleAmount;
    const std::string amountText = UserCurrencyToStr(amount);

    lblFormat1SubTotal->setText(Text(amountText));
    // For a tax named "GST" at a rate of 10 this reads "GST (10%):" followed by two spaces, which
    // separate it from the amount.
    const QString taxCaption = Text(name + " (" + UserFloatToStr(rate) + "%):  ");
    lblTaxFormat1->setText(taxCaption);
    lblTaxFormat2->setText(taxCaption);
    lblTaxDesc2->setText(Text("(" + FillIn(rsTotalIncludes, name) + ")"));

    // These starting values serve the case without tax: the total and the third format both show
    // the plain sample amount, and the tax amount keeps its default. The cases below replace only
    // what differs.
    std::string note;
    Currency taxAmount;
    Currency total = amount;
    std::string total3 = amountText;
    switch (tax->GetTaxType()) {
    case TTaxType::taxInclusive:
        note = FillIn(rsTotalIncludes, name);
        // The sample already contains the tax, so the net amount is divided out and the total
        // stays as it is. At a rate of 10 the divisor is 1.1, the net about 181.82 and the tax
        // about 18.18.
        if (rate > 0)
            taxAmount = amount - amount / ((rate + 100) / 100);
        break;
    case TTaxType::taxExclusive:
        note = FillIn(rsTotalExcludes, name);
        // Here the tax comes on top of the sample. At a rate of 10 it is 200 * 10 / 100 = 20, and
        // the total becomes 220, while the third format still shows 200 with a note that tax is
        // excluded.
        if (rate > 0)
            taxAmount = amount * rate / 100.0;
        total = AddPercentage(amount, rate);
        // The third format shows the amount before tax.
        total3 = lblFormat1SubTotal->text().toStdString();
        break;
    default:
        note = FillIn(rsNoTaxInTotal, name);
        break;
    }
    lblFormat1Tax->setText(Text(UserCurrencyToStr(taxAmount)));
    lblFormat2Tax->setText(Text(UserCurrencyToStr(taxAmount)));
    lblFormat1Total->setText(Text(UserCurrencyToStr(total)));
    lblFormat2Total->setText(Text(UserCurrencyToStr(total)));
    lblFormat3Total->setText(Text(total3));
    lblTaxFormat3->setText(Text("(" + note + ")"));
}

// --- loading and saving -----------------------------------------------------------------------

void TfrmReportSettingsEditor::FormShow(QObject* ASender) {
    TfrmMyAccountBaseEditor::FormShow(ASender);
    // Each showing starts on the Report Options tab, whichever top-level tab was open before.
    tabMain->SetItemIndex(0);
}

// Fills the controls and the header entries from the settings objects, without changing those
// objects. It is the mirror of mSaveData, so an option added to one has to be added to the other,
// or it would be shown but not kept.
void TfrmReportSettingsEditor::mLoadData() {
    const IReportSettings& settings = *FReportSettings;
    rbReport3DWireFrame->setChecked(settings.GetWireFrame());
    rbReport3DView->setChecked(!settings.GetWireFrame());
    // The box holds the page size as the integer value of the enumeration, and mSaveData casts it
    // back.
    cbxPageSize->SetEditValue(static_cast<int>(settings.GetPageSize()));
    chkChannelTotalLength->SetChecked(settings.GetChannelTotalLength());

    const std::shared_ptr<IGlassOrderSettings> glass = settings.GetGlassOrder();
    chkGlassOrderScaled2D->SetChecked(glass->GetScaled2D());
    chkGlassOrderCutoutsAddDescription->SetChecked(glass->GetCutoutsAddDescription());
    rbGlassSummaryFinishedSize->setChecked(!glass->GetUseRoundedSize());
    rbGlassSummaryRoundedSize->setChecked(glass->GetUseRoundedSize());
    chkExtraThickOutageLines->SetChecked(glass->GetExtraThickOutageLines());
    chkAddPolishedLabelToHoles->SetChecked(glass->GetAddPolishedLabelForHoles());

    chkHardwareShowPrices->SetChecked(settings.GetHardwareOrder()->GetPrices());

    const std::shared_ptr<IQuoteSettings> quote = settings.GetQuote();
    memQuoteNotes->SetText(MemoTextOf(quote->GetNotes()));
    chkQuoteWantHardware->SetChecked(quote->GetWantHardwareList());
    chkQuoteWantHardwareImages->SetChecked(quote->GetWantHardwareListImages());
    // A stored format outside the three selects none.
    const TQuoteTotalFormat format = quote->GetTotalPriceFormat();
    // In an exclusive group Qt refuses to uncheck the button that is currently checked. Lifting
    // the exclusivity for these three calls lets all of them end up unchecked, which an unknown
    // format needs when an earlier load had one selected. It is restored afterwards so that clicks
    // behave as a single choice again.
    FQuoteFormatGroup->setExclusive(false);
    rbQuoteFormatOption1->setChecked(format == TQuoteTotalFormat::qtfSubTotalTaxTotal);
    rbQuoteFormatOption2->setChecked(format == TQuoteTotalFormat::qtfTaxTotal);
    rbQuoteFormatOption3->setChecked(format == TQuoteTotalFormat::qtfTotal);
    FQuoteFormatGroup->setExclusive(true);

    const std::shared_ptr<IInstallSheetSettings> install = settings.GetInstallSheet();
    chkShowJunctions->SetChecked(install->GetShowJunctions());
    chkShowPanelSummary->SetChecked(install->GetShowPanelSummary());
    chkShowHardwareFittings->SetChecked(install->GetShowHardwareFittings());
    edtInstallPanelsPerRow->setValue(install->GetPanelsPerRow());

    // Sets each working text and its label from the stored header, so a reload discards header
    // edits that were not saved.
    for (THeaderPage& page : FPages) {
        const std::shared_ptr<IBaseReportSettings> report = ReportObject(page.Report);
        SetHeaderText(page, page.Page1 ? report->GetPage1() : report->GetPageOther());
    }
    // The base class runs here after all controls are filled, whereas in mSaveData it runs before
    // the settings are written.
    TfrmMyAccountBaseEditor::mLoadData();
}

void TfrmReportSettingsEditor::mSaveData() {
    TfrmMyAccountBaseEditor::mSaveData();
    IReportSettings& settings = *FReportSettings;
    // A choice that shows nothing (a stored value the list does not offer) keeps the value.
    if (const TVariant size = cbxPageSize->EditValue(); !size.IsNull())
        settings.SetPageSize(static_cast<TPageSize>(size.AsInteger()));
    settings.SetChannelTotalLength(chkChannelTotalLength->Checked());
    // Reading one button is enough, because the group is exclusive and the other is its opposite.
    // The rounded glass size below works the same way.
    settings.SetWireFrame(rbReport3DWireFrame->isChecked());

    const std::shared_ptr<IGlassOrderSettings> glass = settings.GetGlassOrder();
    glass->SetScaled2D(chkGlassOrderScaled2D->Checked());
    glass->SetUseRoundedSize(rbGlassSummaryRoundedSize->isChecked());
    glass->SetCutoutsAddDescription(chkGlassOrderCutoutsAddDescription->Checked());
    glass->SetExtraThickOutageLines(chkExtraThickOutageLines->Checked());
    glass->SetAddPolishedLabelForHoles(chkAddPolishedLabelToHoles->Checked());

    settings.GetHardwareOrder()->SetPrices(chkHardwareShowPrices->Checked());

    const std::shared_ptr<IQuoteSettings> quote = settings.GetQuote();
    // The memo is split into lines and joined again before it is stored. The flag differs from the
    // one used for headers in FormatHeaderEditClick, so the two conversions are not
    // interchangeable.
    quote->SetNotes(JoinLines(TextLines(memQuoteNotes->Text()), true));
    quote->SetWantHardwareList(chkQuoteWantHardware->Checked());
    quote->SetWantHardwareListImages(chkQuoteWantHardwareImages->Checked());
    if (rbQuoteFormatOption1->isChecked())
        quote->SetTotalPriceFormat(TQuoteTotalFormat::qtfSubTotalTaxTotal);
    else if (rbQuoteFormatOption2->isChecked())
        quote->SetTotalPriceFormat(TQuoteTotalFormat::qtfTaxTotal);
    else
        quote->SetTotalPriceFormat(TQuoteTotalFormat::qtfTotal);

    const std::shared_ptr<IInstallSheetSettings> install = settings.GetInstallSheet();
    install->SetShowJunctions(chkShowJunctions->Checked());
    install->SetShowPanelSummary(chkShowPanelSummary->Checked());
    install->SetShowHardwareFittings(chkShowHardwareFittings->Checked());
    install->SetPanelsPerRow(edtInstallPanelsPerRow->value());

    // Stores the working texts rather than the labels' contents, since a label shows the text
    // after MemoTextOf has converted it. All entries are written, changed or not.
    for (const THeaderPage& page : FPages) {
        const std::shared_ptr<IBaseReportSettings> report = ReportObject(page.Report);
        if (page.Page1)
            report->SetPage1(page.Text);
        else
            report->SetPageOther(page.Text);
    }
    // Has to stay last: a setter called after it would change the object without being part of
    // what is persisted.
    PersistData();
}

// --- headers ----------------------------------------------------------------------------------

std::shared_ptr<IBaseReportSettings> TfrmReportSettingsEditor::ReportObject(TReport AReport) const {
    // The four settings objects share a base interface with the header methods, and returning that
    // lets the header code treat all reports alike.
    switch (AReport) {
    case TReport::rpQuote:
        return FReportSettings->GetQuote();
    case TReport::rpGlassOrder:
        return FReportSettings->GetGlassOrder();
    case TReport::rpHardwareOrder:
        return FReportSettings->GetHardwareOrder();
    case TReport::rpInstallSheet:
        return FReportSettings->GetInstallSheet();
    }
    // Reached only with a value outside the enumeration. The function has no return after this, so
    // the call must not come back.
    RaiseDeveloperError("Unknown report.");
}

// Finds an entry by report and page with a plain search, as the list is short. It works only once
// BuildHeaderOptions has filled the entries, and an unmatched pair raises an error instead of
// returning a null.
const TfrmReportSettingsEditor::THeaderPage& TfrmReportSettingsEditor::Page(TReport AReport,
                                                                            bool APage1) const {
    for (const THeaderPage& page : FPages)
        if (page.Report == AReport && page.Page1 == APage1)
            return page;
    RaiseDeveloperError("Unknown report header.");
}

TfrmReportSettingsEditor::THeaderPage& TfrmReportSettingsEditor::Page(TReport AReport, bool APage1) {
    // as_const selects the const overload; without it this method would call itself without end.
    // Casting the const away again is valid because the object is not const here.
    return const_cast<THeaderPage&>(std::as_const(*this).Page(AReport, APage1));
}

// Maps a clicked button back to its entry, so one handler can serve the same button on all pages.
// The null test matters because first-page entries have no Copy button, and a null sender could
// otherwise match one of them.
TfrmReportSettingsEditor::THeaderPage& TfrmReportSettingsEditor::PageOfButton(QObject* ASender) {
    for (THeaderPage& page : FPages)
        if (ASender != nullptr && (ASender == page.Edit || ASender == page.Reset || ASender == page.Copy))
            return page;
    RaiseDeveloperError("The sender is no header button of Report Settings.");
}

// The one place where a working text changes, which keeps entry and label in step. Assigning
// page.Text directly would leave the label showing the old header.
void TfrmReportSettingsEditor::SetHeaderText(THeaderPage& APage, const std::string& AText) {
    APage.Text = AText;
    APage.Label->setText(Text(MemoTextOf(AText)));
}

// Returns a reference to the entry's working text, which may differ from the stored header until
// the form is saved. Copy it if it must outlast a later edit.
const std::string& TfrmReportSettingsEditor::FormatHeaderText(TReport AReport, bool APage1) const {
    return Page(AReport, APage1).Text;
}

TLabel* TfrmReportSettingsEditor::FormatHeaderLabel(TReport AReport, bool APage1) const {
    return Page(AReport, APage1).Label;
}

TButton* TfrmReportSettingsEditor::FormatHeaderEditButton(TReport AReport, bool APage1) const {
    return Page(AReport, APage1).Edit;
}

TButton* TfrmReportSettingsEditor::FormatHeaderResetButton(TReport AReport, bool APage1) const {
    return Page(AReport, APage1).Reset;
}

// Takes no page argument because the button exists only for the other pages.
TButton* TfrmReportSettingsEditor::FormatHeaderCopyButton(TReport AReport) const {
    return Page(AReport, false).Copy;
}

// Opens the header editor on the report's own settings object, which is only a workspace here. The
// accepted text goes into the entry, and mSaveData writes it to the object for good. For every
// other outcome putBack returns the object to the working text.
void TfrmReportSettingsEditor::FormatHeaderEditClick(QObject* ASender) {
    THeaderPage& page = PageOfButton(ASender);
    const std::shared_ptr<IBaseReportSettings> report = ReportObject(page.Report);
    // Overwrites the clicked page's header in the settings object with the working text. It runs
    // before the editor opens and again after a cancel or an exception. With a working text of
    // "A", a reset inside the editor followed by Cancel thus leaves "A" in the object.
    const auto putBack = [&] {
        if (page.Page1)
            report->SetPage1(page.Text);
        else
            report->SetPageOther(page.Text);
    };
    TFormPtr<TfrmReportFormatHeader> editor =
        TfrmCustom::Create<TfrmReportFormatHeader>(nullptr, report, page.Page1);
    // The editor starts from the working text.
    putBack();
    int result = mrCancel;
    try {
        // An exception from the modal run must not leave the editor's changes in the settings
        // object, so they are undone before it is passed on.
        result = RequiredDialogs()->ShowModalOver(editor.get(), this);
    } catch (...) {
        putBack();
        throw;
    }
    if (result == mrOk) {
        // The editor's lines become the new working text and the label follows. Marking the data
        // as changed is a separate step, since SetHeaderText also serves loading, where nothing
        // has been edited.
        SetHeaderText(page, JoinLines(TextLines(editor->memHeader->Text()), false));
        SetDataChanged(true);
    } else {
        // Undoes what the editor did to the object ("Reset to Defaults" writes into it).
        putBack();
    }
}

void TfrmReportSettingsEditor::FormatHeaderResetClick(QObject* ASender) {
    THeaderPage& page = PageOfButton(ASender);
    const std::shared_ptr<IBaseReportSettings> report = ReportObject(page.Report);
    // The default text is known only to the settings object, so the object is reset first and the
    // result read back into the entry. Reversing the two steps would put the old header into the
    // entry.
    report->ResetToDefault(page.Page1);
    SetHeaderText(page, page.Page1 ? report->GetPage1() : report->GetPageOther());
    SetDataChanged(true);
}

void TfrmReportSettingsEditor::FormatHeaderOtherCopyClick(QObject* ASender) {
    THeaderPage& page = PageOfButton(ASender);
    // Takes the working text of the same report's first page, so edits there count even before
    // they are saved. It is a one-time copy: later changes to page 1 do not carry over.
    SetHeaderText(page, Page(page.Report, true).Text);
    SetDataChanged(true);
}

} // namespace vardell
