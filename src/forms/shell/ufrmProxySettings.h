#pragma once
// The small modal editor of the program's proxy settings (the container's IProxySettings): it
// loads the current values into its controls and, on OK, stores the edited values back into the
// settings object and saves them to the settings store (SaveToReg, which enciphers the password).
// Cancel stores nothing. Every field but "Proxy Enabled?" is enabled exactly while that box is
// ticked.

#include "forms/framework/Editors.h"
#include "forms/framework/ufrmCustomDataEditor.h"
#include "rest/ProxySettingsIntf.h"

#include <memory>
#include <string>

class QWidget;

namespace vardell {

class TfrmProxySettings : public TfrmCustomDataEditor {
    Q_OBJECT
public:
    // Edits ASettings; without one, the container's IProxySettings.
    explicit TfrmProxySettings(QWidget* AOwner = nullptr,
                               std::shared_ptr<IProxySettings> ASettings = nullptr);

    static std::string StaticClassName() { return "TfrmProxySettings"; }
    std::string ClassName() const override { return StaticClassName(); }

    // Makes the dialog over ASettings (without them, the container's), shows it modally over
    // AOwner and frees it.
    static void CreateAndShowModal(QWidget* AOwner = nullptr,
                                   std::shared_ptr<IProxySettings> ASettings = nullptr);

    // The settings the dialog edits.
    const std::shared_ptr<IProxySettings>& ProxySettings() const { return FProxySettings; }

    // The settings into the controls, then the inherited step.
    void mLoadData() override;
    // The controls into the settings, then SaveToReg.
    void mSaveData() override;

    // Detach and re-attach the handler of "Proxy Enabled?".
    void DisableEventHandlers() override;
    void EnableEventHandlers() override;

    // --- components ---
    TLayoutGroup* grpBasic;
    TLayoutGroup* grpAdvanced;
    TLayoutItem* lciProxyEnabled;
    TLayoutItem* lciServer;
    TLayoutItem* lciPort;
    TLayoutItem* lciAutoDetect;
    TLayoutItem* lciAuthScheme;
    TLayoutItem* lciUsername;
    TLayoutItem* lciPassword;
    TLayoutItem* lciSSL;
    TCheckBox* chkProxyEnabled;
    TTextEdit* edtServer;
    TSpinEdit* edtPort;
    TCheckBox* chkAutoDetect;
    TImageComboBox* cbxAuthScheme;
    TTextEdit* edtUsername;
    TTextEdit* edtPassword;
    TImageComboBox* cbxSSL;

private:
    // The click handler of "Proxy Enabled?": the enabled states follow it; the data changed.
    void ProxyEnabledClick(QObject* ASender);
    // Server, port, auto detect, authorisation, user name, password and SSL type enabled exactly
    // when "Proxy Enabled?" is ticked.
    void UpdateEnabledStates();

    std::shared_ptr<IProxySettings> FProxySettings;
};

} // namespace vardell
