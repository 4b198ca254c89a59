#pragma once
// "Email Settings": whether the account's e-mails go out from its contact address, and for each
// of the four report kinds the default subject, body and the addresses always copied. The
// settings travel with the account, so OK stores the whole account and Cancel restores it from
// the snapshot (see the account dialogs' base).

#include "forms/framework/Editors.h"
#include "forms/framework/ufrmCustomData.h"
#include "forms/shell/ufrmMyAccountBaseEditor.h"

#include <memory>
#include <string>

namespace vardell {

class IEmailDefaults;
class IEmailSettings;
class TLayoutTabbedGroup;

// The defaults of one report kind's e-mails, embedded in the settings dialog.
class TfrmEmailDefaults : public TfrmCustomData {
    Q_OBJECT
public:
    // Edits ADefaults in place.
    TfrmEmailDefaults(QWidget* AOwner, std::shared_ptr<IEmailDefaults> ADefaults);

    static std::string StaticClassName() { return "TfrmEmailDefaults"; }
    std::string ClassName() const override { return StaticClassName(); }

    const std::shared_ptr<IEmailDefaults>& EmailDefaults() const { return FEmailDefaults; }
    // The form edits ADefaults from now on (shown at the next load).
    void SetEmailDefaults(std::shared_ptr<IEmailDefaults> ADefaults);

    // The body's lines, the subject, Always BCC and Always CC from the defaults; the inherited
    // step.
    void mLoadData() override;
    // The body, the subject, Always BCC and Always CC into the defaults, in that order.
    void mSaveData() override;

    // --- components ---
    TLayoutItem* lciSubject;
    TLayoutItem* lciAlwaysCC;
    TLayoutItem* lciAlwaysBCC;
    TLayoutItem* lciBody;
    TTextEdit* edtSubject;
    TTextEdit* edtAlwaysCC;
    TTextEdit* edtAlwaysBCC;
    TMemo* memBody;

private:
    std::shared_ptr<IEmailDefaults> FEmailDefaults;
};

class TfrmEmailSettingsEditor : public TfrmMyAccountBaseEditor {
    Q_OBJECT
public:
    explicit TfrmEmailSettingsEditor(TContainer* AContainer = nullptr);
    ~TfrmEmailSettingsEditor() override;

    static std::string StaticClassName() { return "TfrmEmailSettingsEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The check box from the settings, each defaults form loaded; OK disabled.
    void mLoadData() override;
    // The inherited step; the check box and each defaults form into the settings; PersistData.
    void mSaveData() override;

    TfrmEmailDefaults* GlassOrderForm() const { return FGlassOrder.get(); }
    TfrmEmailDefaults* QuotationForm() const { return FQuotation.get(); }
    TfrmEmailDefaults* HardwareForm() const { return FHardware.get(); }
    TfrmEmailDefaults* InstallationForm() const { return FInstallation.get(); }

    // --- components ---
    TLayoutGroup* grpGlobalOptions;
    TLayoutItem* lciUseAccountContactEmailAsSender;
    TCheckBox* chkUseAccountContactEmailAsSender;
    TLayoutTabbedGroup* tabReports;
    TLayoutGroup* tabGlassOrder;
    TLayoutGroup* tabQuotation;
    TLayoutGroup* tabHardwareOrder;
    TLayoutGroup* tabInstallation;

protected:
    // The inherited step; the defaults forms move over to the new account's settings.
    void TakeAccount(const std::shared_ptr<IMyAccount>& AAccount) override;

private:
    TFormPtr<TfrmEmailDefaults> MakeDefaultsForm(const std::shared_ptr<IEmailDefaults>& ADefaults,
                                                 TLayoutGroup* APage);

    std::shared_ptr<IEmailSettings> FEmailSettings;
    TFormPtr<TfrmEmailDefaults> FGlassOrder;
    TFormPtr<TfrmEmailDefaults> FQuotation;
    TFormPtr<TfrmEmailDefaults> FHardware;
    TFormPtr<TfrmEmailDefaults> FInstallation;
};

} // namespace vardell
