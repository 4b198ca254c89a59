/*
 * Edits the account's e-mail settings in one dialog that embeds four forms of the same class, one
 * per report kind. The dialog handles the shared check box itself and passes loading and saving on
 * to the embedded forms, each of which edits its own IEmailDefaults object in place. A change in
 * an embedded form marks the whole dialog as changed. When the account is replaced, the forms stay
 * and are only pointed at the new account's objects. The body text is converted on the way in and
 * out, because the memo and the stored text use different line breaks.
 */
#include "forms/shell/ufrmEmailSettingsEditor.h"

#include "core/Raise.h"
#include "entities/AccountIntf.h"
#include "forms/framework/Layout.h"
#include "models/EmailSettingsIntf.h"

#include <string_view>
#include <utility>

namespace vardell {

namespace {

constexpr const char* cAddressListHint = "Seperate emails with a comma or semicolon ( , ;  ).";
constexpr int cEditWidth = 420;
constexpr int cBodyHeight = 180;

// Gives the control its object name as it is made, so it can be created inside a constructor's
// initialiser list.
template <class T>
T* MakeControl(const char* AName) {
    auto* control = new T;
    control->setObjectName(QString::fromLatin1(AName));
    return control;
}

// The memo shows one line per line of the text, whichever line breaks it was stored with.
std::string TextToLines(std::string_view AText) {
    std::string lines;
    lines.reserve(AText.size());
    for (size_t i = 0; i < AText.size(); ++i) {
        // A carriage return becomes one line feed, and a line feed right after it is skipped so
        // that the pair does not count as two lines. Thus "a", CR, LF, "b", CR, "c" becomes "a",
        // LF, "b", LF, "c". A line feed on its own is copied by the other branch.
        if (AText[i] == '\r') {
            lines += '\n';
            if (i + 1 < AText.size() && AText[i + 1] == '\n')
                ++i;
        } else {
            lines += AText[i];
        }
    }
    return lines;
}

// The memo's lines as the program stores a multi-line text: joined by carriage return and line
// feed.
std::string LinesToText(std::string_view ALines) {
    // Expects bare line feeds, as TextToLines produces them; a carriage return already present
    // would be copied and doubled. Each break adds one character, so "a", LF, "b" grows from three
    // characters to four. A body stored with other line breaks therefore comes back with CR LF
    // after a save.
    std::string text;
    text.reserve(ALines.size());
    for (const char c : ALines) {
        if (c == '\n')
            text += "\r\n";
        else
            text += c;
    }
    return text;
}

TLayoutGroup* MakeTabPage(TLayoutTabbedGroup& ATabs, const QString& AName, const QString& ACaption) {
    TLayoutGroup* page = ATabs.CreateGroup(AName);
    page->SetCaption(ACaption);
    return page;
}

} // namespace

// --- one report kind's defaults ---------------------------------------------------------------

TfrmEmailDefaults::TfrmEmailDefaults(QWidget* AOwner, std::shared_ptr<IEmailDefaults> ADefaults)
    : TfrmCustomData(AOwner)
    , edtSubject(MakeControl<TTextEdit>("edtSubject"))
    , edtAlwaysCC(MakeControl<TTextEdit>("edtAlwaysCC"))
    , edtAlwaysBCC(MakeControl<TTextEdit>("edtAlwaysBCC"))
    , memBody(MakeControl<TMemo>("memBody"))
    , FEmailDefaults(std::move(ADefaults)) {
    setObjectName(QStringLiteral("frmEmailDefaults"));
    setWindowTitle(QStringLiteral("Email Options"));
    // Loading and saving use the pointer without testing it, so null is refused here and in
    // SetEmailDefaults.
    if (!FEmailDefaults)
        RaiseDeveloperError("The e-mail options need the defaults they edit.");
    lciSubject = LayoutControlGroup_Root->CreateItem(QStringLiteral("lciSubject"), QStringLiteral("Subject"),
                                                     edtSubject);
    lciAlwaysCC = LayoutControlGroup_Root->CreateItem(QStringLiteral("lciAlwaysCC"),
                                                      QStringLiteral("Always CC"), edtAlwaysCC);
    lciAlwaysBCC = LayoutControlGroup_Root->CreateItem(QStringLiteral("lciAlwaysBCC"),
                                                       QStringLiteral("Always BCC"), edtAlwaysBCC);
    lciBody = LayoutControlGroup_Root->CreateItem(QStringLiteral("lciBody"), QStringLiteral("Body"), memBody);
    for (TTextEdit* edit : {edtAlwaysCC, edtAlwaysBCC})
        edit->setToolTip(QString::fromLatin1(cAddressListHint));
    edtSubject->setMinimumWidth(cEditWidth);
    memBody->setMinimumSize(cEditWidth, cBodyHeight);
}

// The check comes before the move, so a refused null leaves the former defaults in place. The
// controls keep their old contents until the form is loaded again.
void TfrmEmailDefaults::SetEmailDefaults(std::shared_ptr<IEmailDefaults> ADefaults) {
    if (!ADefaults)
        RaiseDeveloperError("The e-mail options need the defaults they edit.");
    FEmailDefaults = std::move(ADefaults);
}

void TfrmEmailDefaults::mLoadData() {
    memBody->SetText(TextToLines(FEmailDefaults->GetEmailBody()));
    edtSubject->SetText(FEmailDefaults->GetEmailSubject());
    edtAlwaysBCC->SetText(FEmailDefaults->GetAlwaysBCCAddress());
    edtAlwaysCC->SetText(FEmailDefaults->GetAlwaysCCAddress());
    TfrmCustomData::mLoadData();
}

// Writes straight into the shared defaults object, so the settings dialog has nothing to collect
// from the form afterwards.
void TfrmEmailDefaults::mSaveData() {
    TfrmCustomData::mSaveData();
    FEmailDefaults->SetEmailBody(LinesToText(memBody->Text()));
    FEmailDefaults->SetEmailSubject(edtSubject->Text());
    FEmailDefaults->SetAlwaysBCCAddress(edtAlwaysBCC->Text());
    FEmailDefaults->SetAlwaysCCAddress(edtAlwaysCC->Text());
}

// --- the settings dialog ----------------------------------------------------------------------

TfrmEmailSettingsEditor::TfrmEmailSettingsEditor(TContainer* AContainer)
    : TfrmMyAccountBaseEditor(AContainer)
    , chkUseAccountContactEmailAsSender(new TCheckBox(QStringLiteral("Use Account Contact Email As Sender")))
    , FEmailSettings(FMyAccount->GetEmailSettings()) {
    setObjectName(QStringLiteral("frmEmailSettingsEditor"));
    setWindowTitle(QStringLiteral("Email Settings"));
    chkUseAccountContactEmailAsSender->setObjectName(QStringLiteral("chkUseAccountContactEmailAsSender"));
    // The settings are used below to make the embedded forms, so their absence has to stop the
    // construction here.
    if (!FEmailSettings)
        RaiseDeveloperError("The account holds no e-mail settings.");
    // The whole layout is built before it is laid out once.
    LayoutControl->setUpdatesEnabled(false);

    grpGlobalOptions = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpGlobalOptions"));
    grpGlobalOptions->SetCaption(QStringLiteral("Global Options"));
    lciUseAccountContactEmailAsSender = grpGlobalOptions->CreateItem(
        QStringLiteral("lciUseAccountContactEmailAsSender"), QString(), chkUseAccountContactEmailAsSender);
    lciUseAccountContactEmailAsSender->SetCaptionVisible(false);

    // All pages exist and the first is selected before any form is made, since each form is moved
    // into its page as soon as it is created.
    tabReports = LayoutControlGroup_Root->CreateTabbedGroup(QStringLiteral("tabReports"));
    tabGlassOrder = MakeTabPage(*tabReports, QStringLiteral("tabGlassOrder"), QStringLiteral("Glass Order"));
    tabQuotation = MakeTabPage(*tabReports, QStringLiteral("tabQuotation"), QStringLiteral("Quotation"));
    tabHardwareOrder =
        MakeTabPage(*tabReports, QStringLiteral("tabHardwareOrder"), QStringLiteral("Hardware Order"));
    tabInstallation =
        MakeTabPage(*tabReports, QStringLiteral("tabInstallation"), QStringLiteral("Installation"));
    tabReports->SetItemIndex(0);

    // A report kind without defaults stops the construction, because the constructor of
    // TfrmEmailDefaults refuses null.
    FGlassOrder = MakeDefaultsForm(FEmailSettings->GetGlassOrder(), tabGlassOrder);
    FQuotation = MakeDefaultsForm(FEmailSettings->GetQuotation(), tabQuotation);
    FHardware = MakeDefaultsForm(FEmailSettings->GetHardwareOrder(), tabHardwareOrder);
    FInstallation = MakeDefaultsForm(FEmailSettings->GetInstallation(), tabInstallation);
    LayoutControl->setUpdatesEnabled(true);
}

TfrmEmailSettingsEditor::~TfrmEmailSettingsEditor() = default;

// The form is made without an owner and is held by the TFormPtr members of the dialog. Its change
// handler captures this, so the form must not be kept beyond the life of the dialog.
TFormPtr<TfrmEmailDefaults>
TfrmEmailSettingsEditor::MakeDefaultsForm(const std::shared_ptr<IEmailDefaults>& ADefaults,
                                          TLayoutGroup* APage) {
    TFormPtr<TfrmEmailDefaults> form = TfrmCustom::Create<TfrmEmailDefaults>(nullptr, ADefaults);
    form->SetOnDataChange([this](QObject*) { SetDataChanged(true); });
    form->MoveIntoLayoutGroup(APage);
    return form;
}

// The inherited step has to come first, since the settings are then read from FMyAccount. The
// embedded forms would otherwise go on editing the defaults of the former account. Their controls
// are not refilled here; that takes a load.
void TfrmEmailSettingsEditor::TakeAccount(const std::shared_ptr<IMyAccount>& AAccount) {
    TfrmMyAccountBaseEditor::TakeAccount(AAccount);
    FEmailSettings = FMyAccount->GetEmailSettings();
    if (!FEmailSettings)
        RaiseDeveloperError("The account holds no e-mail settings.");
    FGlassOrder->SetEmailDefaults(FEmailSettings->GetGlassOrder());
    FQuotation->SetEmailDefaults(FEmailSettings->GetQuotation());
    FHardware->SetEmailDefaults(FEmailSettings->GetHardwareOrder());
    FInstallation->SetEmailDefaults(FEmailSettings->GetInstallation());
}

void TfrmEmailSettingsEditor::mLoadData() {
    chkUseAccountContactEmailAsSender->SetChecked(FEmailSettings->GetUseAccountContactEmailAsSender());
    // Filling the controls can reach the change handler set in MakeDefaultsForm and mark the
    // dialog as changed. That is why the flag and the OK button are reset at the very end, after
    // the inherited step.
    for (TfrmEmailDefaults* form :
         {FGlassOrder.get(), FQuotation.get(), FHardware.get(), FInstallation.get()})
        form->LoadData();
    TfrmMyAccountBaseEditor::mLoadData();
    // Loading is no change.
    FDataChanged = false;
    btnOk->setEnabled(false);
}

void TfrmEmailSettingsEditor::mSaveData() {
    TfrmMyAccountBaseEditor::mSaveData();
    FEmailSettings->SetUseAccountContactEmailAsSender(chkUseAccountContactEmailAsSender->Checked());
    // Each form writes into its part of FEmailSettings, so PersistData must wait until all four
    // are done; an exception from one of them keeps it from being called.
    for (TfrmEmailDefaults* form :
         {FGlassOrder.get(), FQuotation.get(), FHardware.get(), FInstallation.get()})
        form->SaveData();
    PersistData();
}

} // namespace vardell
