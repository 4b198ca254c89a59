#pragma once
// The "Quote Details" tab of the design editor: the priced quote of the design and what the user
// may adjust of it (quantity, extra charges, surcharges, a percentage or amount discount, an
// overridden total, markup or margin on cost, and the quantity and unit price of single lines),
// with the costs and the profit for users who may see them. The account's quotation rights
// decide what can be edited and what shows; an administrator can unlock every right for this
// tab (the admin override), which the quote remembers.
//
// The tab changes the shower's quote and price directly (no update bracket) and calls the
// shower's quote operations itself; its own changes do not notify the shower but refresh the tab
// and raise DataChanged. Every notification of the shower reloads totals, breakdown and extra
// charges.

#include "data_access/MemDataTable.h"
#include "forms/designer/ufrmBOShowerEditorBase.h"
#include "forms/framework/Styles.h"

#include <map>
#include <memory>
#include <string>

class QRadioButton;

namespace vardell {

class IAuthenticationService;
class IGlassCatalogue;
class TButton;
class TCheckBox;
class TCurrencyEdit;
class TDataRowsModel;
class TGridView;
class TLabel;
class TLayoutElement;
class TLayoutGroup;
class TLayoutItem;
class TLayoutSeparatorItem;
class TQuoteItem;
class TQvPopupEdit;
class TRadioButton;
class TSpinEdit;

class TfrmBOQuote : public TfrmBOShowerEditorBase {
    Q_OBJECT
public:
    TfrmBOQuote(QWidget* AOwner, TShower* AShower, std::shared_ptr<IAuthenticationService> AAuthService);
    ~TfrmBOQuote() override;

    static std::string StaticClassName() { return "TfrmBOQuote"; }
    std::string ClassName() const override { return StaticClassName(); }

    // Totals, breakdown tree, extra charges, in this order.
    void LoadData() override;

    // The columns of the breakdown, in the model's order.
    enum TColumn {
        colId,
        colParentId,
        colItemCode,
        colDescription,
        colUnits,
        colQuantity,
        colCostPrice,
        colCostTotal,
        colSellPrice,
        colLinePrice,
        colProfit,
        colSellTotal,
        colQuoteItemType
    };

    bool AdminOverrideEnabled() const noexcept { return FAdminOverrideEnabled; }
    // The quote item of a breakdown row id, or nullptr.
    TQuoteItem* QuoteItemOfRow(int AId) const;

    void ShowCosts(bool AValue);
    void ApplyQuotationSecurity();
    void ShowTotals();

    // --- components ---
    TMemDataTable tblQuoteItems{nullptr};
    TDataSource dsQuoteItems{&tblQuoteItems};
    std::unique_ptr<TDataRowsModel> tvQuoteItems;
    TStyleValues StyleEnabled;
    TStyleValues StyleDisabled;

    TLayoutGroup* grpQuoteSummary;
    TLabel* lblSpecialPricing;
    TLayoutItem* lciSpecialPricing;
    TLayoutGroup* grpSummaryRow;
    // Cost Price
    TLayoutGroup* grpCostSummary;
    TCurrencyEdit *edtCostGlass, *edtCostFittings, *edtCostExtras, *edtCostTotalEx, *edtCostTax,
        *edtCostTotalInc;
    TLayoutItem *lciCostGlass, *lciCostFittings, *lciCostExtras, *lciCostTotalEx, *lciCostTax,
        *lciCostTotalInc;
    TLayoutSeparatorItem *sepCostTotal1, *sepCostTotal2;
    TLayoutGroup* grpSimpleSell;
    TRadioButton *rbMarkup, *rbMargin;
    TSpinEdit* edtMarkupMarginAmount;
    // Quote Options
    TLayoutGroup* grpExtraCharges;
    TCheckBox *chkAddLabourHours, *chkAddLabourFlat, *chkAddRemovalFee, *chkAddShippingFee, *chkApplyDiscount;
    TSpinEdit *edtLabourHoursQty, *edtLabourFlatQty, *edtRemovalQty;
    TCurrencyEdit *edtLabourHoursRate, *edtLabourFlatRate, *edtRemovalRate, *edtShippingRate;
    TSpinEdit* edtDiscountPercent;
    TQvPopupEdit* cbxSurcharges;
    TGridView* grdSurcharges;
    std::unique_ptr<TDataRowsModel> tvSurcharges;
    // Summary
    TLayoutGroup* grpSummary;
    TSpinEdit* edtQuantity;
    TCurrencyEdit *edtTotalGlass, *edtTotalFittings, *edtTotalExtras, *edtSubTotal, *edtDiscountAmount;
    TLayoutItem *lciTotalGlass, *lciTotalFittings, *lciTotalExtras;
    TLayoutSeparatorItem* sepSubTotal;
    // Total
    TLayoutGroup* grpTotal;
    TCurrencyEdit *edtTotalExTax, *edtTax, *edtTotalIncTax, *edtProfit;
    TLayoutItem *lciTotalExTax, *lciTax, *lciTotalIncTax, *lciProfit;
    TLayoutSeparatorItem *sepTax, *sepProfit;
    TButton *btnRecalc, *btnViewCosts;
    TLayoutItem* lciViewCosts;
    TLayoutGroup* grpAdminOverride;
    TButton *btnUnlockAdminOverride, *btnLockAdminOverride;
    TLayoutItem *lciUnlockAdminOverride, *lciLockAdminOverride;
    // Breakdown
    TLayoutGroup* grpDetailedBreakdown;
    TGridView* grdDetailedQuote;

protected:
    void FormShow(QObject* ASender) override;

private:
    void BuildLayout();
    void ApplyTaxPresentation();
    void LoadQuoteTree();
    void AddQuoteItem(TQuoteItem& AItem, int AParentId, bool AShowPrices);
    void LoadExtraCharges();
    void EnableExtraCharges();
    void ApplyExtraCharges();
    void QuantityChanged();
    void PercentDiscountChanged();
    void AmountDiscountChanged();
    void TotalOverrideChanged(TCurrencyEdit* AEdit);
    void MarkupMarginChanged();
    void SurchargesPopup();
    void SurchargesCloseUp();
    void Recalculate();
    void UnlockAdminOverride();
    void LockAdminOverride();
    // The editable total: edtTotalExTax for exclusive tax, else edtTotalIncTax.
    TCurrencyEdit* EditableTotal() const;
    bool CellEditable(int ARecord, int AColumn) const;
    bool ValidateCell(const QVariant& AValue);
    void CellChanged(int ARecord, int AColumn);
    // Sets a field of the breakdown row AId.
    void SetRowField(int AId, const char* AField, const TDAValue& AValue);

    std::shared_ptr<IAuthenticationService> FAuthService;
    std::shared_ptr<IGlassCatalogue> FGlassCatalogue;
    bool FAdminOverrideEnabled = false;
    std::map<int, TQuoteItem*> FQuoteItems;
    int FRowCounter = 0;
    // The fill of the controls by code is going on: their change handlers do nothing.
    int FFilling = 0;
};

} // namespace vardell
