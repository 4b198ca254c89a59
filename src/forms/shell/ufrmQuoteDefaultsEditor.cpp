/*
 * Builds the controls of the quote defaults dialog and moves data between them and the account's
 * model. The constructor creates and wires everything; mLoadData then fills the controls, bounds
 * the percentages through ApplyMethod and ticks the surcharges, while mSaveData runs the other way
 * and persists last. The surcharge ticks live in the lookup module's part table, not in the model,
 * so both directions also walk that table beside the data service's quote surcharges. The
 * account's defaults are held in FQuoteDefaults, which TakeAccount must refresh whenever the
 * account changes.
 */
#include "forms/shell/ufrmQuoteDefaultsEditor.h"
#include "forms/shell/FormBuilding.h"

#include "core/Currency.h"
#include "core/Raise.h"
#include "core/Types.h"
#include "data_access/Storage.h"
#include "entities/AccountIntf.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/Grid.h"
#include "forms/framework/GridModels.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"
#include "models/QuoteDefaultsIntf.h"
#include "platform_qt/ErrorGuard.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace vardell {

namespace {

// These numbers are both the keys of the combo entries and the model's pricing methods cast to
// int, so they must stay equal to the model's values: LoadMethod selects by them and SaveMethod
// casts them back.
constexpr int cMethodManual = 1;
constexpr int cMethodMarkup = 2;
constexpr int cMethodMargin = 3;
constexpr int cMaximumMargin = 99;
constexpr int cMaximumMarkup = 1000;

TLayoutGroup* Row(TLayoutGroup& AParent, const char* AName) {
    TLayoutGroup* row = AParent.CreateGroup(QString::fromLatin1(AName), TLayoutDirection::ldHorizontal);
    row->SetShowBorder(false);
    row->SetShowCaption(false);
    return row;
}

TLayoutItem* Item(TLayoutGroup& AGroup, const char* ACaption, QWidget* AControl) {
    // The item's name is the control's name with its three-letter prefix replaced, so
    // "edtFlatRate" gives "lciFlatRate". The control must therefore be named before it is passed
    // in.
    TLayoutItem* item = AGroup.CreateItem(QStringLiteral("lci") + AControl->objectName().mid(3),
                                          QString::fromUtf8(ACaption), AControl);
    // A null caption is accepted as well as an empty one; both hide the caption, which the check
    // boxes and the "%" labels rely on.
    if (ACaption == nullptr || *ACaption == '\0')
        item->SetCaptionVisible(false);
    return item;
}

TCurrencyEdit* Money(const char* AName) {
    auto* edit = Named(new TCurrencyEdit, AName);
    edit->setRange(0, 1e9);
    return edit;
}

// A method choice over AMethods (their captions those of the pricing methods).
TImageComboBox* MethodChoice(const char* AName, const std::vector<int>& AMethods) {
    auto* combo = Named(new TImageComboBox, AName);
    TImageComboUpdate update(combo->Properties());
    for (const int method : AMethods)
        combo->Properties().Add(method, PricingMethodText(method));
    return combo;
}

TSpinEdit* MethodValue(const char* AName) {
    auto* spin = Named(new TSpinEdit, AName);
    // Starts with the widest limit, that of a markup; ApplyMethod narrows it once a method is
    // known.
    spin->setRange(0, cMaximumMarkup);
    spin->setSingleStep(5);
    return spin;
}

// Shows a stored method and its value without enforcing the method's own limit; the caller runs
// ApplyMethod afterwards for that.
void LoadMethod(const IPriceMethodSettings& AMethod, TImageComboBox& ACombo, TSpinEdit& AValue) {
    ACombo.SetEditValue(static_cast<int>(AMethod.GetPricingMethod()));
    // The maximum is widened before the value is set, because a margin shown earlier may have left
    // it at 99 and a stored markup of 150 would then be cut to 99.
    AValue.setMaximum(cMaximumMarkup);
    // The box holds whole numbers, so a stored 32.5 is shown as 33, and SaveMethod writes the
    // number shown.
    AValue.setValue(static_cast<int>(std::lround(AMethod.GetPriceMethodValue())));
}

// Writes the value even when the method is kept. Under any choice but markup or margin,
// ApplyMethod has already set that value to 0.
void SaveMethod(IPriceMethodSettings& AMethod, const TImageComboBox& ACombo, const TSpinEdit& AValue) {
    // A choice that shows nothing (a method the list does not offer) keeps the method.
    if (const TVariant method = ACombo.EditValue(); !method.IsNull())
        AMethod.SetPricingMethod(static_cast<std::uint8_t>(method.AsInteger()));
    AMethod.SetPriceMethodValue(AValue.value());
}

} // namespace

TfrmQuoteDefaultsEditor::TfrmQuoteDefaultsEditor(TContainer* AContainer)
    : TfrmMyAccountBaseEditor(AContainer) {
    setObjectName(QStringLiteral("frmQuoteDefaultsEditor"));
    setWindowTitle(QStringLiteral("Quote & Pricing Defaults"));
    // Checked before any control is built, since the surcharge model and the tax type list below
    // are both taken from the lookup module.
    if (dtmSS == nullptr)
        RaiseDeveloperError("Quote & Pricing Defaults needs the lookup module.");
    FQuoteDefaults = FMyAccount->GetQuoteDefaults();
    // Repainting is held back until all controls are in place; the matching call at the end of the
    // constructor must stay, or the layout would remain unpainted.
    LayoutControl->setUpdatesEnabled(false);

    tabQuoteDefaults = LayoutControlGroup_Root->CreateTabbedGroup(QStringLiteral("tabQuoteDefaults"));
    // The ampersand is doubled because Qt reads a single one in a tab's text as the mark of a
    // shortcut key.
    tabPricingAndLabor =
        Group(*tabQuoteDefaults, "tabPricingAndLabor", "Pricing && Labor", TLayoutDirection::ldHorizontal);

    TLayoutGroup* extras = Group(*tabPricingAndLabor, "grpExtrasAndLabor", "Extras & Labor Pricing");
    chkAddChargePerPanel =
        Named(new TCheckBox(QStringLiteral("Add Labor Charge Per Panel")), "chkAddChargePerPanel");
    Item(*extras, "", chkAddChargePerPanel);
    edtFirstPanelRate = Money("edtFirstPanelRate");
    edtExtraPanelsRate = Money("edtExtraPanelsRate");
    Item(*extras, "First Panel Rate", edtFirstPanelRate);
    Item(*extras, "Extra Panels Rate", edtExtraPanelsRate);
    TLayoutGroup* panelCharges = Group(*extras, "grpPanelLaborCharges", "Panel Labor Charges");
    rgPanelLaborCharges = Named(new TRadioGroup, "rgPanelLaborCharges");
    rgPanelLaborCharges->setFlat(true);
    // The order of these entries carries meaning: mLoadData and mSaveData treat index 0 as adding
    // the charges to the panel, so they must change together with this list.
    rgPanelLaborCharges->SetItems(QStringList{QStringLiteral("Add Panel Charges To Panel Cost"),
                                              QStringLiteral("Keep Panel Charges Separate")});
    rgPanelLaborCharges->Button(0)->setToolTip(
        QStringLiteral("This option \"hides\" the Labor charge in the cost of the panel"));
    rgPanelLaborCharges->Button(1)->setToolTip(
        QStringLiteral("This option separates Labor into the \"Extra Charges\""));
    Item(*panelCharges, "", rgPanelLaborCharges);
    chkAddChargeFlatRate =
        Named(new TCheckBox(QStringLiteral("Add Flat Rate Labor Charge")), "chkAddChargeFlatRate");
    Item(*extras, "", chkAddChargeFlatRate);
    edtFlatRate = Money("edtFlatRate");
    edtExtraHourlyRate = Money("edtExtraHourlyRate");
    edtRemovalFee = Money("edtRemovalFee");
    edtShippingFee = Money("edtShippingFee");
    Item(*extras, "Flat Charge Rate", edtFlatRate);
    Item(*extras, "Labor Hourly Rate", edtExtraHourlyRate);
    Item(*extras, "Removal/Disposal Fee", edtRemovalFee);
    Item(*extras, "Shipping Fee", edtShippingFee);

    pedSurcharges = Named(new TQvPopupEdit, "pedSurcharges");
    grdSurcharges = Named(new TGridView, "grdSurcharges");
    // The form owns this model and the grid gets only a bare pointer, which is why the destructor
    // detaches it.
    FSurchargeModel = dtmSS->tvPartSurcharges.CreateModel();
    grdSurcharges->SetGridModel(FSurchargeModel.get());
    pedSurcharges->SetPopupControl(grdSurcharges);
    pedSurcharges->SetPopupSize(360, 220);
    // Closing the popup first posts a cell still being edited, so the last tick is not lost. The
    // form is then marked as changed whether or not a tick differs.
    pedSurcharges->OnCloseUp = [this](QObject*) {
        grdSurcharges->PostEditor();
        SetDataChanged(true);
    };
    Item(*extras, "Always Apply Surcharges", pedSurcharges);

    TLayoutGroup* right = Row(*tabPricingAndLabor, "grpPricingRight");
    // Row makes a horizontal group; this one is turned vertical so that the tax group sits below
    // the price methods.
    right->SetLayoutDirection(TLayoutDirection::ldVertical);
    TLayoutGroup* methods = Group(*right, "grpPriceAndTaxMethods", "Price & Tax Methods");
    // Manual is not offered here, unlike for glass and hardware. An account stored with it shows
    // no choice, which ApplyMethod treats as no percentage.
    cbxShowerPricingMethod = MethodChoice("cbxShowerPricingMethod", {cMethodMarkup, cMethodMargin});
    spnShowerPricingValue = MethodValue("spnShowerPricingValue");
    TLayoutGroup* quotePricing = Row(*methods, "grpQuotePricing");
    Item(*quotePricing, "Quote Pricing", cbxShowerPricingMethod);
    Item(*quotePricing, "", spnShowerPricingValue);
    Item(*quotePricing, "", Named(new TLabel(QStringLiteral("%")), "lblShowerPricingPercent"));
    // The glass and hardware methods are carried, not shown.
    cbxGlassPricingMethod =
        MethodChoice("cbxGlassPricingMethod", {cMethodManual, cMethodMarkup, cMethodMargin});
    spnGlassPricingValue = MethodValue("spnGlassPricingValue");
    cbxHardwarePricingMethod =
        MethodChoice("cbxHardwarePricingMethod", {cMethodManual, cMethodMarkup, cMethodMargin});
    spnHardwarePricingValue = MethodValue("spnHardwarePricingValue");
    // The hidden controls still take part in loading and saving, so the glass and hardware methods
    // go through the same rounding and limits as the visible one.
    for (QWidget* hidden :
         {static_cast<QWidget*>(cbxGlassPricingMethod), static_cast<QWidget*>(spnGlassPricingValue),
          static_cast<QWidget*>(cbxHardwarePricingMethod), static_cast<QWidget*>(spnHardwarePricingValue)})
        Item(*methods, "", hidden)->setVisible(false);
    chkGlassTaxable = Named(new TCheckBox(QStringLiteral("Taxable?")), "chkGlassTaxable");
    chkHardwareTaxable = Named(new TCheckBox(QStringLiteral("Taxable?")), "chkHardwareTaxable");
    chkLabourTaxable = Named(new TCheckBox(QStringLiteral("Taxable?")), "chkLabourTaxable");
    chkShippingTaxable = Named(new TCheckBox(QStringLiteral("Taxable?")), "chkShippingTaxable");
    Item(*methods, "Glass Pricing", chkGlassTaxable);
    Item(*methods, "Hardware Pricing", chkHardwareTaxable);
    Item(*methods, "Labor Pricing", chkLabourTaxable);
    Item(*methods, "Shipping Pricing", chkShippingTaxable);

    TLayoutGroup* tax = Group(*right, "grpTax", "Tax");
    cbxTaxType = Named(new TImageComboBox, "cbxTaxType");
    // The entries come from the lookup module's shared repository item, so no list of tax types is
    // filled here.
    cbxTaxType->SetRepositoryItem(&dtmSS->cbxTaxType);
    edtTaxName = Named(new TTextEdit, "edtTaxName");
    spnTaxRate = Named(new TFloatSpinEdit, "spnTaxRate");
    spnTaxRate->setRange(0, 100);
    Item(*tax, "Tax Type", cbxTaxType);
    Item(*tax, "Tax Name", edtTaxName);
    TLayoutGroup* rate = Row(*tax, "grpTaxRate");
    Item(*rate, "Tax Rate", spnTaxRate);
    Item(*rate, "", Named(new TLabel(QStringLiteral("%")), "lblTaxRatePercent"));

    // The method's own handler, then the change of data the form notes.
    const auto methodChanged = [this](TImageComboBox* AMethod, TSpinEdit* AValue) {
        // The control pointers are captured by value because the handler outlives both this helper
        // and the constructor. The limit is applied before the change is noted.
        AMethod->OnChange = [this, AMethod, AValue](QObject*) {
            ApplyMethod(*AMethod, *AValue);
            SetDataChanged(true);
        };
    };
    methodChanged(cbxShowerPricingMethod, spnShowerPricingValue);
    methodChanged(cbxGlassPricingMethod, spnGlassPricingValue);
    methodChanged(cbxHardwarePricingMethod, spnHardwarePricingValue);
    LayoutControl->setUpdatesEnabled(true);
}

// Members are destroyed before the base class part, where Qt deletes child widgets. Without this
// step the grid could still point at a surcharge model that is already gone.
TfrmQuoteDefaultsEditor::~TfrmQuoteDefaultsEditor() {
    grdSurcharges->SetGridModel(nullptr);
}

void TfrmQuoteDefaultsEditor::TakeAccount(const std::shared_ptr<IMyAccount>& AAccount) {
    // The inherited step has to come first, because the next line reads the defaults from the
    // account it sets. Without that re-reading, later edits would go into the previous account's
    // defaults.
    TfrmMyAccountBaseEditor::TakeAccount(AAccount);
    FQuoteDefaults = FMyAccount->GetQuoteDefaults();
}

// Lowering the maximum also cuts the current value: a markup of 250 switched to margin becomes 99,
// and switching back to markup leaves it at 99.
void TfrmQuoteDefaultsEditor::ApplyMethod(const TImageComboBox& AMethod, TSpinEdit& AValue) {
    const TVariant method = AMethod.EditValue();
    // No choice is mapped to 0, which matches neither percentage method and so ends in the
    // disabled branch.
    const int chosen = method.IsNull() ? 0 : static_cast<int>(method.AsInteger());
    if (chosen == cMethodMargin || chosen == cMethodMarkup) {
        AValue.setEnabled(true);
        AValue.setMaximum(chosen == cMethodMargin ? cMaximumMargin : cMaximumMarkup);
        return;
    }
    AValue.setValue(0);
    AValue.setEnabled(false);
}

// Reads through FQuoteDefaults without a null check, so the account must have supplied its
// defaults by now.
void TfrmQuoteDefaultsEditor::mLoadData() {
    const IQuoteDefaults& defaults = *FQuoteDefaults;
    const IExtraChargeSettings& extras = *defaults.GetExtraChargeSettings();
    chkAddChargePerPanel->SetChecked(extras.GetAddChargePerPanel());
    edtFirstPanelRate->setValue(extras.GetFirstPanelRate().ToDouble());
    edtExtraPanelsRate->setValue(extras.GetExtraPanelsRate().ToDouble());
    rgPanelLaborCharges->SetItemIndex(extras.GetAddPanelChargesToPanel() ? 0 : 1);
    chkAddChargeFlatRate->SetChecked(extras.GetAddChargeFlatRate());
    edtFlatRate->setValue(extras.GetFlatRate().ToDouble());
    edtExtraHourlyRate->setValue(extras.GetExtraHourlyRate().ToDouble());
    edtRemovalFee->setValue(extras.GetRemovalFee().ToDouble());
    edtShippingFee->setValue(extras.GetShippingFee().ToDouble());

    LoadMethod(*defaults.GetShowerPriceMethod(), *cbxShowerPricingMethod, *spnShowerPricingValue);
    LoadMethod(*defaults.GetGlassPriceMethod(), *cbxGlassPricingMethod, *spnGlassPricingValue);
    LoadMethod(*defaults.GetHardwarePriceMethod(), *cbxHardwarePricingMethod, *spnHardwarePricingValue);
    // LoadMethod leaves each maximum at 1000, so the limits are applied only now. A stored margin
    // of 120 then shows as 99, and a manual method with a stored 25 shows a disabled 0.
    ApplyMethod(*cbxShowerPricingMethod, *spnShowerPricingValue);
    ApplyMethod(*cbxGlassPricingMethod, *spnGlassPricingValue);
    ApplyMethod(*cbxHardwarePricingMethod, *spnHardwarePricingValue);
    chkGlassTaxable->SetChecked(defaults.GetGlassPriceMethod()->GetTaxable());
    chkHardwareTaxable->SetChecked(defaults.GetHardwarePriceMethod()->GetTaxable());
    // Labor and shipping have only their taxable tick edited here; this dialog neither shows nor
    // writes their method and value.
    chkLabourTaxable->SetChecked(defaults.GetLabourPriceMethod()->GetTaxable());
    chkShippingTaxable->SetChecked(defaults.GetShippingPriceMethod()->GetTaxable());

    const ITaxSettings& tax = *defaults.GetTaxSettings();
    cbxTaxType->SetEditValue(Ord(tax.GetTaxType()));
    edtTaxName->SetText(tax.GetTaxName());
    spnTaxRate->setValue(tax.GetTaxRate());

    LoadSurchargeTicks();
    TfrmMyAccountBaseEditor::mLoadData();
}

// Writes a tick into every row of the shared part list, replacing whatever an earlier use left
// there. With parts 4, 7 and 9 and a quote surcharge for part 7, only 7 ends up ticked.
void TfrmQuoteDefaultsEditor::LoadSurchargeTicks() {
    TMemDataTable& parts = dtmSS->tblPartSurcharges;
    TMemDataTable& table = DAStorage().QuoteSurcharges();
    if (!parts.Active())
        return;
    // Keeps bound controls from following the cursor through each row. Each call needs its
    // EnableControls, so the catch block repeats it before rethrowing.
    parts.DisableControls();
    try {
        for (parts.First(); !parts.Eof(); parts.Next()) {
            // When the quote surcharges are not open, each part counts as unticked rather than
            // keeping its old tick.
            const bool selected = table.Active() && table.Locate("PartMasterId", parts.FieldByName("Id"));
            parts.Edit();
            parts.SetFieldByName("Selected", TDAValue::Boolean(selected));
            parts.Post();
        }
        parts.First();
    } catch (...) {
        parts.EnableControls();
        throw;
    }
    parts.EnableControls();
    // The grid's model is refreshed only after the walk is complete, so it picks up all the new
    // ticks at once.
    FSurchargeModel->Reload();
}

void TfrmQuoteDefaultsEditor::SaveSurcharges() {
    TMemDataTable& parts = dtmSS->tblPartSurcharges;
    TMemDataTable& table = DAStorage().QuoteSurcharges();
    const TDAValue account = TDAValue::Integer(FMyAccount->GetId().AsInteger());
    // Saving can happen while a tick is still in the cell editor; it must reach the part table
    // before the loop below reads it.
    grdSurcharges->PostEditor();
    try {
        // Removes every row without testing AccountId, so this relies on the table holding only
        // the current account's surcharges.
        table.First();
        while (!table.IsEmpty())
            table.Delete();
        if (parts.Active())
            for (parts.First(); !parts.Eof(); parts.Next()) {
                const TDAValue& selected = parts.FieldByName("Selected");
                // A part whose tick was never set counts as unticked.
                if (selected.IsNull() || !selected.AsBoolean())
                    continue;
                table.Append();
                // Each ticked part becomes one row: for account 12 with parts 4 and 9 ticked, the
                // rows are (12, 4) and (12, 9).
                table.SetFieldByName("AccountId", account);
                table.SetFieldByName("PartMasterId", parts.FieldByName("Id"));
                table.Post();
            }
        // The deletions and new rows stay pending until this call, which is what lets the catch
        // block take them all back.
        table.ApplyUpdates();
    } catch (...) {
        // The table keeps what the server holds: quotes read their surcharges from it.
        table.CancelUpdates();
        // Passing the error on keeps mSaveData from reaching PersistData.
        throw;
    }
}

// The model is filled before the surcharges are applied, so after a refused apply it already holds
// the new values, though they are not yet persisted. A second attempt simply writes them again.
void TfrmQuoteDefaultsEditor::mSaveData() {
    TfrmMyAccountBaseEditor::mSaveData();
    IQuoteDefaults& defaults = *FQuoteDefaults;
    SaveMethod(*defaults.GetShowerPriceMethod(), *cbxShowerPricingMethod, *spnShowerPricingValue);
    SaveMethod(*defaults.GetGlassPriceMethod(), *cbxGlassPricingMethod, *spnGlassPricingValue);
    SaveMethod(*defaults.GetHardwarePriceMethod(), *cbxHardwarePricingMethod, *spnHardwarePricingValue);
    defaults.GetGlassPriceMethod()->SetTaxable(chkGlassTaxable->Checked());
    defaults.GetHardwarePriceMethod()->SetTaxable(chkHardwareTaxable->Checked());
    defaults.GetLabourPriceMethod()->SetTaxable(chkLabourTaxable->Checked());
    defaults.GetShippingPriceMethod()->SetTaxable(chkShippingTaxable->Checked());

    IExtraChargeSettings& extras = *defaults.GetExtraChargeSettings();
    extras.SetAddChargePerPanel(chkAddChargePerPanel->Checked());
    extras.SetAddChargeFlatRate(chkAddChargeFlatRate->Checked());
    // Any index other than 0, including no selection, is saved as keeping the charges separate.
    extras.SetAddPanelChargesToPanel(rgPanelLaborCharges->ItemIndex() == 0);
    extras.SetFirstPanelRate(Currency(edtFirstPanelRate->value()));
    extras.SetExtraPanelsRate(Currency(edtExtraPanelsRate->value()));
    extras.SetFlatRate(Currency(edtFlatRate->value()));
    extras.SetExtraHourlyRate(Currency(edtExtraHourlyRate->value()));
    extras.SetRemovalFee(Currency(edtRemovalFee->value()));
    extras.SetShippingFee(Currency(edtShippingFee->value()));

    ITaxSettings& tax = *defaults.GetTaxSettings();
    // An empty choice is passed as -1; when no tax type comes back for the number, the stored type
    // is left as it is.
    if (const auto type = EnumFromOrdinal<TTaxType>(
            cbxTaxType->EditValue().IsNull() ? -1 : cbxTaxType->EditValue().AsInteger()))
        tax.SetTaxType(*type);
    tax.SetTaxName(edtTaxName->Text());
    tax.SetTaxRate(spnTaxRate->value());

    // Must stay ahead of PersistData, so that the account is saved only once its surcharges have
    // been accepted.
    SaveSurcharges();
    PersistData();
}

} // namespace vardell
