/*
 * Edits one IProxySettings object, shared with whoever else holds it, through the dialog's
 * controls. mLoadData copies the settings into the controls and mSaveData copies them back and
 * stores them; between the two the object is left alone, so an abandoned dialog changes nothing.
 * The handler of chkProxyEnabled sets the enabled states of the other controls and the changed
 * flag, and is detached while loading so that filling in the box does not count as an edit.
 */
#include "forms/shell/ufrmProxySettings.h"

#include "core/Container.h"
#include "core/Raise.h"
#include "core/Types.h"
#include "forms/framework/EditRepository.h"
#include "platform_qt/DialogsIntf.h"

#include <QLineEdit>
#include <QSpinBox>

#include <cstddef>
#include <limits>
#include <utility>

namespace vardell {

namespace {

// Makes and names a control in one expression, so the constructor's initialiser list can fill its
// members. The control has no parent yet; it is handed to the layout by CreateItem.
template <class T>
T* MakeControl(const char* AName) {
    auto* control = new T;
    control->setObjectName(QString::fromLatin1(AName));
    return control;
}

// The value of the drop-down item that shows AValue: its ordinal.
template <class E>
int OrdinalOf(E AValue) {
    return static_cast<int>(AValue);
}

} // namespace

TfrmProxySettings::TfrmProxySettings(QWidget* AOwner, std::shared_ptr<IProxySettings> ASettings)
    : TfrmCustomDataEditor(AOwner)
    , chkProxyEnabled(MakeControl<TCheckBox>("chkProxyEnabled"))
    , edtServer(MakeControl<TTextEdit>("edtServer"))
    , edtPort(MakeControl<TSpinEdit>("edtPort"))
    , chkAutoDetect(MakeControl<TCheckBox>("chkAutoDetect"))
    , cbxAuthScheme(MakeControl<TImageComboBox>("cbxAuthScheme"))
    , edtUsername(MakeControl<TTextEdit>("edtUsername"))
    , edtPassword(MakeControl<TTextEdit>("edtPassword"))
    , cbxSSL(MakeControl<TImageComboBox>("cbxSSL"))
    , FProxySettings(ASettings ? std::move(ASettings) : GlobalContainer().Resolve<IProxySettings>()) {
    // Loading and saving dereference the pointer without a test, so a missing object is reported
    // here, before the dialog can be used.
    if (!FProxySettings)
        RaiseDeveloperError("The proxy settings dialog was made without proxy settings.");
    setObjectName(QStringLiteral("frmProxySettings"));
    setWindowTitle(QStringLiteral("Proxy Settings"));

    grpBasic = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpBasic"));
    grpBasic->SetCaption(QStringLiteral("Basic Proxy Settings"));
    lciProxyEnabled = grpBasic->CreateItem(QStringLiteral("lciProxyEnabled"),
                                           QStringLiteral("Proxy Enabled?"), chkProxyEnabled);
    lciServer = grpBasic->CreateItem(QStringLiteral("lciServer"), QStringLiteral("Proxy Server"), edtServer);
    lciPort = grpBasic->CreateItem(QStringLiteral("lciPort"), QStringLiteral("Proxy Port"), edtPort);

    grpAdvanced = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpAdvanced"));
    grpAdvanced->SetCaption(QStringLiteral("Advanced Proxy Settings"));
    lciAutoDetect = grpAdvanced->CreateItem(QStringLiteral("lciAutoDetect"), QStringLiteral("Auto Detect"),
                                            chkAutoDetect);
    lciAuthScheme = grpAdvanced->CreateItem(QStringLiteral("lciAuthScheme"), QStringLiteral("Authorisation"),
                                            cbxAuthScheme);
    lciUsername =
        grpAdvanced->CreateItem(QStringLiteral("lciUsername"), QStringLiteral("Username"), edtUsername);
    lciPassword =
        grpAdvanced->CreateItem(QStringLiteral("lciPassword"), QStringLiteral("Password"), edtPassword);
    lciSSL = grpAdvanced->CreateItem(QStringLiteral("lciSSL"), QStringLiteral("SSL Type"), cbxSSL);

    // A port is a whole number typed in, without spin buttons.
    edtPort->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The whole range of port numbers. The spin box holds any value to it, so a stored 70000 would
    // show as 65535 and be saved as that.
    edtPort->setRange(0, 65535);
    // Only the display is masked; mSaveData still reads the typed text.
    edtPassword->setEchoMode(QLineEdit::Password);

    // The items' values are the ordinals of the enumerations, in their order.
    for (size_t i = 0; i < cProxyAuthSchemeTexts.size(); ++i)
        cbxAuthScheme->Properties().Add(static_cast<int>(i), std::string(cProxyAuthSchemeTexts[i]));
    for (size_t i = 0; i < cProxySSLTypeTexts.size(); ++i)
        cbxSSL->Properties().Add(static_cast<int>(i), std::string(cProxySSLTypeTexts[i]));

    // Comes last because the handler reaches for the other controls, which must exist by then.
    // Their enabled states are not set here but by mLoadData.
    EnableEventHandlers();
}

// The form gets no owner; AOwner only says which window it is shown over, and the local pointer
// frees the form on return. The modal result is dropped because storing the values is the work of
// mSaveData.
void TfrmProxySettings::CreateAndShowModal(QWidget* AOwner, std::shared_ptr<IProxySettings> ASettings) {
    const std::shared_ptr<IDialogs> dialogs = RequiredDialogs();
    auto form = TfrmCustom::Create<TfrmProxySettings>(nullptr, std::move(ASettings));
    dialogs->ShowModalOver(form.get(), AOwner);
}

void TfrmProxySettings::DisableEventHandlers() {
    chkProxyEnabled->OnChange = nullptr;
}

// OnChange holds a single handler, so enabling twice replaces it and a change still calls
// ProxyEnabledClick once.
void TfrmProxySettings::EnableEventHandlers() {
    chkProxyEnabled->OnChange = [this](QObject* ASender) { ProxyEnabledClick(ASender); };
}

void TfrmProxySettings::ProxyEnabledClick(QObject*) {
    UpdateEnabledStates();
    SetDataChanged(true);
}

// Only the enabled states change. Unticking the box keeps the server, user name and the rest in
// their controls, and mSaveData stores them all the same, so ticking it again later brings them
// back.
void TfrmProxySettings::UpdateEnabledStates() {
    const bool enabled = chkProxyEnabled->Checked();
    for (QWidget* control : std::initializer_list<QWidget*>{edtServer, edtPort, chkAutoDetect, cbxAuthScheme,
                                                            edtUsername, edtPassword, cbxSSL})
        control->setEnabled(enabled);
}

void TfrmProxySettings::mLoadData() {
    const IProxySettings& settings = *FProxySettings;
    // With the handler attached, ticking the box from the stored value would mark the data as
    // changed although the user did nothing.
    DisableEventHandlers();
    chkProxyEnabled->SetChecked(settings.GetEnabled());
    EnableEventHandlers();
    // Called directly because the handler was detached, and needed even when the box kept its
    // state: a new dialog's controls start out enabled, whatever the settings say.
    UpdateEnabledStates();
    edtServer->SetText(settings.GetServer());
    edtPort->setValue(settings.GetPort());
    edtUsername->SetText(settings.GetUser());
    edtPassword->SetText(settings.GetPassword());
    // A number outside the enumeration selects no item.
    cbxAuthScheme->SetEditValue(OrdinalOf(settings.GetAuthScheme()));
    cbxSSL->SetEditValue(OrdinalOf(settings.GetSSL()));
    chkAutoDetect->SetChecked(settings.GetAutoDetect());
    TfrmCustomDataEditor::mLoadData();
}

void TfrmProxySettings::mSaveData() {
    TfrmCustomDataEditor::mSaveData();
    // The setters below change the shared object itself, so its other holders see the new values
    // without loading them again.
    IProxySettings& settings = *FProxySettings;
    settings.SetEnabled(chkProxyEnabled->Checked());
    settings.SetServer(edtServer->Text());
    settings.SetPort(edtPort->value());
    settings.SetUser(edtUsername->Text());
    settings.SetPassword(edtPassword->Text());
    // A drop-down showing nothing (a stored number outside the enumeration) keeps the value.
    if (const TVariant scheme = cbxAuthScheme->EditValue(); !scheme.IsNull())
        settings.SetAuthScheme(static_cast<TProxyAuthScheme>(scheme.AsInteger()));
    // The null test comes before AsInteger, so an empty selection is never cast to an enumerator.
    // Otherwise the item's value is the ordinal: the first SSL text gives 0, the second 1.
    if (const TVariant ssl = cbxSSL->EditValue(); !ssl.IsNull())
        settings.SetSSL(static_cast<TProxySSLType>(ssl.AsInteger()));
    settings.SetAutoDetect(chkAutoDetect->Checked());
    // Comes after all the setters, so the stored settings hold the complete new set rather than a
    // mixture of old and new values.
    settings.SaveToReg();
}

} // namespace vardell
