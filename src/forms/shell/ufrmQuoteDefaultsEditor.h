#pragma once
// "Quote & Pricing Defaults": the account's quote defaults (extra charges, the price methods
// with their taxable ticks, the tax), edited in place in the model the account holds, and the
// surcharge parts every quote includes, kept in the data service's table of quote surcharges.
//
// The surcharge selection is the shared part surcharge list of the lookup module, ticked from
// the table when the dialog loads; OK rewrites the account's rows of the table from the ticks
// and applies them before the account is saved. A refused apply stops the save (the dialog
// stays open) and leaves the table as the server holds it.

#include "forms/framework/Editors.h"
#include "forms/shell/ufrmMyAccountBaseEditor.h"

#include <memory>
#include <string>

namespace vardell {

class IQuoteDefaults;
class TContainer;
class TDataRowsModel;
class TGridView;
class TLayoutTabbedGroup;

class TfrmQuoteDefaultsEditor : public TfrmMyAccountBaseEditor {
    Q_OBJECT
public:
    explicit TfrmQuoteDefaultsEditor(TContainer* AContainer = nullptr);
    ~TfrmQuoteDefaultsEditor() override;

    static std::string StaticClassName() { return "TfrmQuoteDefaultsEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The quote defaults the dialog edits (the account's own).
    const std::shared_ptr<IQuoteDefaults>& QuoteDefaults() const { return FQuoteDefaults; }

    // The controls from the model; the surcharge ticks from the table of quote surcharges; then
    // the inherited step.
    void mLoadData() override;
    // The inherited step; the controls into the model; the table of quote surcharges rewritten
    // from the ticks and applied; then PersistData.
    void mSaveData() override;

    // --- components ---
    TLayoutTabbedGroup* tabQuoteDefaults;
    TLayoutGroup* tabPricingAndLabor;
    TCheckBox* chkAddChargePerPanel;
    TCurrencyEdit* edtFirstPanelRate;
    TCurrencyEdit* edtExtraPanelsRate;
    // "Add Panel Charges To Panel Cost", "Keep Panel Charges Separate"
    TRadioGroup* rgPanelLaborCharges;
    TCheckBox* chkAddChargeFlatRate;
    TCurrencyEdit* edtFlatRate;
    TCurrencyEdit* edtExtraHourlyRate;
    TCurrencyEdit* edtRemovalFee;
    TCurrencyEdit* edtShippingFee;
    TQvPopupEdit* pedSurcharges;
    TGridView* grdSurcharges;
    TImageComboBox* cbxShowerPricingMethod;
    TSpinEdit* spnShowerPricingValue;
    TImageComboBox* cbxGlassPricingMethod;
    TSpinEdit* spnGlassPricingValue;
    TImageComboBox* cbxHardwarePricingMethod;
    TSpinEdit* spnHardwarePricingValue;
    TCheckBox* chkGlassTaxable;
    TCheckBox* chkHardwareTaxable;
    TCheckBox* chkLabourTaxable;
    TCheckBox* chkShippingTaxable;
    TImageComboBox* cbxTaxType;
    TTextEdit* edtTaxName;
    TFloatSpinEdit* spnTaxRate;

protected:
    // The inherited step, then the quote defaults of the new account.
    void TakeAccount(const std::shared_ptr<IMyAccount>& AAccount) override;

private:
    // "Margin" allows values up to 99, "Markup" up to 1000; any other method none: the value is
    // 0 and disabled.
    static void ApplyMethod(const TImageComboBox& AMethod, TSpinEdit& AValue);
    void LoadSurchargeTicks();
    void SaveSurcharges();

    std::shared_ptr<IQuoteDefaults> FQuoteDefaults;
    std::unique_ptr<TDataRowsModel> FSurchargeModel;
};

} // namespace vardell
