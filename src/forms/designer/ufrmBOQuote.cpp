/*
 * Shows the design's quote as cost, option and total figures above a tree of its items, and writes
 * the user's edits back to the TQuote and TPrice of the shared TShower. LoadData fills the
 * controls from these objects; a handler changes the object first and then calls ShowTotals, so
 * the figures that depend on the change are read again. FFilling keeps the filling itself from
 * being taken for edits. The tree's rows are copies in a memory table, tied to the real items by
 * row numbers that hold until the next LoadQuoteTree. The user's quotation rights, or an
 * administrator's override, decide what is shown and what can be edited.
 */
#include "forms/designer/ufrmBOQuote.h"

#include "business/Price.h"
#include "business/Quote.h"
#include "business/Shower.h"
#include "core/Exceptions.h"
#include "core/SessionLookups.h"
#include "core/Types.h"
#include "core/UserLocale.h"
#include "entities/GlassCatalogueIntf.h"
#include "entities/UserIntf.h"
#include "forms/designer/ufrmUserAdminOverride.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Grid.h"
#include "forms/framework/GridModels.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"
#include "models/CacheIntf.h"
#include "models/QuoteDefaultsIntf.h"
#include "models/UserSecuritySettingsIntf.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"
#include "rest/AuthenticationServiceIntf.h"
#include "rest/Catalogue.h"

#include <QApplication>
#include <QHeaderView>
#include <QPalette>

#include <cmath>
#include <cstdio>
#include <vector>

namespace vardell {

namespace {

// Gives the layout of the table without rows, so loading it also empties the table; LoadQuoteTree
// relies on that. The id and parent_id fields make the rows a tree, and the text sizes 30 and 255
// are the lengths to which AddQuoteItem cuts.
TDATableData QuoteItemsData() {
    TDATableData data;
    data.TableName = "tblQuoteItems";
    data.Schema.Fields = {{"id", TDAFieldType::Integer, 0},
                          {"parent_id", TDAFieldType::Integer, 0},
                          {"part_code", TDAFieldType::WideString, 30},
                          {"description", TDAFieldType::WideString, 255},
                          {"units", TDAFieldType::WideString, 10},
                          {"quantity", TDAFieldType::Float, 0},
                          {"cost_price", TDAFieldType::Float, 0},
                          {"cost_total", TDAFieldType::Float, 0},
                          {"sell_price", TDAFieldType::Float, 0},
                          {"sell_total", TDAFieldType::Float, 0},
                          {"profit", TDAFieldType::Float, 0},
                          {"QuoteItemType", TDAFieldType::Integer, 0}};
    return data;
}

// Shares its name with the function further down that makes an edit; the argument, an amount or a
// control name, picks between them.
double Money(Currency AValue) {
    return AValue.ToDouble();
}

// Rounds to the nearest raw unit instead of cutting, because a decimal amount held in a double can
// lie a hair below its true value. Were Scale 10000, 1.23456 would become the raw 12346. Halves
// round away from zero.
Currency ToCurrency(double AValue) {
    return Currency::FromRaw(std::llround(AValue * static_cast<double>(Currency::Scale)));
}

TDAValue MoneyValue(Currency AValue) {
    return TDAValue::Float(AValue.ToDouble());
}

// The breakdown rows: the line price (quantity x unit price) worked out on reading; money and
// quantities shown with two decimals.
class TQuoteRowsModel : public TDataRowsModel {
public:
    using TDataRowsModel::TDataRowsModel;

    // The unit price is turned into a Currency before it is multiplied, so the line total starts
    // from a rounded price: a quantity of 2.5 at 10.40 gives 26.00.
    TDAValue Value(int ARecord, int AColumn) const override {
        if (AColumn == TfrmBOQuote::colLinePrice) {
            const TDAValue quantity = TDataRowsModel::Value(ARecord, TfrmBOQuote::colQuantity);
            const TDAValue price = TDataRowsModel::Value(ARecord, TfrmBOQuote::colSellPrice);
            // AddQuoteItem leaves the price of some child rows null. Their total then stays empty
            // too, instead of showing a zero.
            if (quantity.IsNull() || price.IsNull())
                return {};
            return MoneyValue(ToCurrency(price.AsFloat()) * quantity.AsFloat());
        }
        return TDataRowsModel::Value(ARecord, AColumn);
    }

    QVariant data(const QModelIndex& AIndex, int ARole) const override {
        if (AIndex.isValid() && ARole == Qt::DisplayRole) {
            const int column = AIndex.column();
            // The range takes for granted that the columns from colCostPrice to colSellTotal are
            // amounts. A text column placed between them would wrongly be read as a number here.
            if (column == TfrmBOQuote::colQuantity ||
                (column >= TfrmBOQuote::colCostPrice && column <= TfrmBOQuote::colSellTotal)) {
                const TDAValue value = Value(AIndex.row(), column);
                // QString::number ignores the locale, so 1234.5 shows as 1234.50, with a point and
                // no thousands separator.
                return value.IsNull() ? QString() : QString::number(value.AsFloat(), 'f', 2);
            }
        }
        if (AIndex.isValid() && ARole == Qt::TextAlignmentRole && AIndex.column() == TfrmBOQuote::colUnits)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return TDataRowsModel::data(AIndex, ARole);
    }
};

// Makes an edit for a figure that is only shown: it has the button colour as its background and
// takes no focus, so the Tab key passes over it.
TCurrencyEdit* ReadOnlyMoney(const char* AName) {
    auto* edit = new TCurrencyEdit;
    edit->setObjectName(QString::fromLatin1(AName));
    edit->SetReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
    edit->setPalette(palette);
    return edit;
}

// With keyboard tracking off, a change is reported when the entry is finished and not at each
// keystroke. The handlers end in ShowTotals, which rewrites the edits and would otherwise replace
// the text while the user is typing.
TCurrencyEdit* Money(const char* AName) {
    auto* edit = new TCurrencyEdit;
    edit->setObjectName(QString::fromLatin1(AName));
    edit->setKeyboardTracking(false);
    return edit;
}

// The range also limits values set by code: a number outside it is pulled to the nearest bound,
// which ApplyQuotationSecurity and MarkupMarginChanged have to take into account when they move
// the maximum. Keyboard tracking is off for the same reason as in the money edits.
TSpinEdit* Spin(const char* AName, int AMinimum, int AMaximum, int AStep = 1) {
    auto* edit = new TSpinEdit;
    edit->setObjectName(QString::fromLatin1(AName));
    edit->setRange(AMinimum, AMaximum);
    edit->setSingleStep(AStep);
    edit->setKeyboardTracking(false);
    return edit;
}

// Changes the colour on a copy of the edit's own palette, so a background set earlier, such as
// that of the read-only edits, is kept.
void SetTextColor(QWidget* AEdit, const QColor& AColor) {
    QPalette palette = AEdit->palette();
    palette.setColor(QPalette::Text, AColor);
    AEdit->setPalette(palette);
}

QColor WindowText() {
    return QApplication::palette().color(QPalette::WindowText);
}

// The current user's quotation rights, asked for anew.
std::shared_ptr<IJEQuotationSecurityOptions> QuotationRights() {
    const std::shared_ptr<IUserSecuritySettings> settings = CurrentUserSecuritySettings();
    return settings ? settings->GetJEQuotation() : nullptr;
}

// Without a session cache or a current user the answer is no.
bool CurrentUserIsAdministrator() {
    const std::shared_ptr<IDataCache> cache = SessionDataCache();
    const std::shared_ptr<IUser> user = cache ? cache->GetCurrentUser() : nullptr;
    return user && user->GetIsAdministrator();
}

} // namespace

TfrmBOQuote::TfrmBOQuote(QWidget* AOwner, TShower* AShower,
                         std::shared_ptr<IAuthenticationService> AAuthService)
    : TfrmBOShowerEditorBase(AOwner, AShower)
    , FAuthService(std::move(AAuthService)) {
    setObjectName(QStringLiteral("frmBOQuote"));
    setWindowTitle(QStringLiteral("Quote"));
    // The table needs its fields before BuildLayout, which puts the row model on it and reloads
    // that model.
    tblQuoteItems.LoadFromData(QuoteItemsData());
    BuildLayout();

    if (const std::shared_ptr<IDataCache> cache = SessionDataCache())
        if (const std::shared_ptr<TGlassCatalogueList> list = cache->GetGlassCatalogueList();
            list && !list->empty())
            FGlassCatalogue = list->front();
    FAdminOverrideEnabled = false;
    // Comes after BuildLayout because it works on the finished controls.
    ApplyQuotationSecurity();
    if (const auto rights = QuotationRights())
        edtDiscountPercent->setSingleStep(std::max(1, rights->GetPercentDiscountIncrement()));
    // The surcharge rows come from the shared data module; without it the popup grid stays without
    // a model.
    if (dtmSS != nullptr) {
        tvSurcharges = dtmSS->tvPartSurcharges.CreateModel();
        grdSurcharges->SetGridModel(tvSurcharges.get());
    }
    // isHidden tells whether an element was hidden on purpose. isVisible would be no use here, as
    // it is false for every child while the form itself is not yet shown.
    grpAdminOverride->setVisible(!lciUnlockAdminOverride->isHidden() || !lciLockAdminOverride->isHidden());
    const bool breakdown = !grpDetailedBreakdown->isHidden();
    // The split into glass, fittings and extras is itself a breakdown, so these lines show only
    // when the detailed breakdown does.
    for (QWidget* element :
         std::initializer_list<QWidget*>{lciTotalGlass, lciTotalFittings, lciTotalExtras, sepSubTotal,
                                         lciCostGlass, lciCostFittings, lciCostExtras, sepCostTotal1})
        element->setVisible(breakdown);
    ApplyTaxPresentation();
}

// The models are members and are destroyed before the base class deletes the child widgets, so the
// grids have to let go of them first.
TfrmBOQuote::~TfrmBOQuote() {
    grdDetailedQuote->SetGridModel(nullptr);
    grdSurcharges->SetGridModel(nullptr);
}

// Makes the controls, places them group by group and connects the handlers last, so the start
// values set on the way, such as the quantity 1, set off none of them. The layout depends on the
// order of the calls, as items follow one another in their group in the order they are created.
void TfrmBOQuote::BuildLayout() {
    grpQuoteSummary = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpQuoteSummary"));
    grpQuoteSummary->SetCaption(QStringLiteral("Quote Summary"));
    grpQuoteSummary->SetAlignHorz(TLayoutAlignHorz::ahClient);
    lblSpecialPricing = new TLabel;
    lblSpecialPricing->setObjectName(QStringLiteral("lblSpecialPricing"));
    {
        QFont font = lblSpecialPricing->font();
        font.setBold(true);
        font.setPixelSize(16);
        lblSpecialPricing->setFont(font);
        QPalette palette = lblSpecialPricing->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        lblSpecialPricing->setPalette(palette);
    }
    lciSpecialPricing =
        grpQuoteSummary->CreatePlainItem(QStringLiteral("lciSpecialPricing"), lblSpecialPricing);
    grpSummaryRow = grpQuoteSummary->CreatePlainRow(QStringLiteral("grpSummaryRow"));

    // Cost Price
    grpCostSummary = grpSummaryRow->CreateGroup(QStringLiteral("grpCostSummary"));
    grpCostSummary->SetCaption(QStringLiteral("Cost Price"));
    edtCostGlass = ReadOnlyMoney("edtCostGlass");
    edtCostFittings = ReadOnlyMoney("edtCostFittings");
    edtCostExtras = ReadOnlyMoney("edtCostExtras");
    edtCostTotalEx = ReadOnlyMoney("edtCostTotalEx");
    edtCostTax = ReadOnlyMoney("edtCostTax");
    edtCostTotalInc = ReadOnlyMoney("edtCostTotalInc");
    lciCostGlass =
        grpCostSummary->CreateItem(QStringLiteral("lciCostGlass"), QStringLiteral("Glass"), edtCostGlass);
    lciCostFittings = grpCostSummary->CreateItem(QStringLiteral("lciCostFittings"),
                                                 QStringLiteral("Fittings"), edtCostFittings);
    lciCostExtras =
        grpCostSummary->CreateItem(QStringLiteral("lciCostExtras"), QStringLiteral("Extras"), edtCostExtras);
    sepCostTotal1 = grpCostSummary->CreateSeparator(QStringLiteral("sepCostTotal1"));
    lciCostTotalEx = grpCostSummary->CreateItem(QStringLiteral("lciCostTotalEx"),
                                                QStringLiteral("Total (Ex)"), edtCostTotalEx);
    lciCostTax = grpCostSummary->CreateItem(QStringLiteral("lciCostTax"), QStringLiteral("Tax"), edtCostTax);
    sepCostTotal2 = grpCostSummary->CreateSeparator(QStringLiteral("sepCostTotal2"));
    lciCostTotalInc = grpCostSummary->CreateItem(QStringLiteral("lciCostTotalInc"), QStringLiteral("TOTAL"),
                                                 edtCostTotalInc);
    // ShowTotals fills the costs only as far as the total before tax, so the lines after it are
    // hidden.
    lciCostTax->setVisible(false);
    sepCostTotal2->setVisible(false);
    lciCostTotalInc->setVisible(false);
    grpSimpleSell = grpCostSummary->CreateGroup(QStringLiteral("grpSimpleSell"));
    grpSimpleSell->SetHidden(true);
    grpSimpleSell->CreateSeparator(QStringLiteral("sepSimpleSell"));
    TLayoutGroup* methods = grpSimpleSell->CreatePlainRow(QStringLiteral("grpSimpleSellMethod"));
    rbMarkup = new TRadioButton(QStringLiteral("Markup"));
    rbMarkup->setObjectName(QStringLiteral("rbMarkup"));
    rbMargin = new TRadioButton(QStringLiteral("Margin"));
    rbMargin->setObjectName(QStringLiteral("rbMargin"));
    // Qt would otherwise keep one of the two checked once one has been. A quote can have neither
    // method, so both must be able to be off; the click handlers then have to clear the other
    // button themselves.
    rbMarkup->setAutoExclusive(false);
    rbMargin->setAutoExclusive(false);
    methods->CreatePlainItem(QStringLiteral("lciMarkup"), rbMarkup);
    methods->CreatePlainItem(QStringLiteral("lciMargin"), rbMargin);
    TLayoutGroup* amount = grpSimpleSell->CreatePlainRow(QStringLiteral("grpSimpleSellAmount"));
    edtMarkupMarginAmount = Spin("edtMarkupMarginAmount", 0, 1000, 5);
    edtMarkupMarginAmount->setValue(100);
    edtMarkupMarginAmount->setMinimumWidth(70);
    edtMarkupMarginAmount->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    edtMarkupMarginAmount->setMinimumHeight(edtMarkupMarginAmount->sizeHint().height());
    amount->CreateItem(QStringLiteral("lciMarkupMarginAmount"), QStringLiteral("Amount"),
                       edtMarkupMarginAmount);
    amount->CreatePlainItem(QStringLiteral("lciMarkupMarginPercent"), new TLabel(QStringLiteral("%")));
    grpSummaryRow->CreateSeparator(QStringLiteral("sepRow1"));

    // Quote Options
    grpExtraCharges = grpSummaryRow->CreateGroup(QStringLiteral("grpExtraCharges"));
    grpExtraCharges->SetCaption(QStringLiteral("Quote Options"));
    // Builds one charge row: a tick box, a quantity if one is asked for, and a rate. The controls
    // are handed back through the reference and pointer parameters, which are the form's own
    // members. Shipping passes no quantity, as it has a rate alone.
    const auto chargeRow = [&](const char* ARow, TCheckBox*& ACheck, const char* ACheckName,
                               const char* ACaption, TSpinEdit** AQty, const char* AQtyName,
                               TCurrencyEdit*& ARate, const char* ARateName) {
        TLayoutGroup* row = grpExtraCharges->CreatePlainRow(QString::fromLatin1(ARow));
        ACheck = new TCheckBox(QString::fromLatin1(ACaption));
        ACheck->setObjectName(QString::fromLatin1(ACheckName));
        // Skips the three-letter prefix to name the layout item after its control:
        // chkAddLabourHours gives lciAddLabourHours. A control name with a shorter or longer
        // prefix would yield an odd item name.
        row->CreatePlainItem(QStringLiteral("lci") + QString::fromLatin1(ACheckName + 3), ACheck);
        if (AQty != nullptr) {
            *AQty = Spin(AQtyName, 0, 9999);
            row->CreatePlainItem(QStringLiteral("lci") + QString::fromLatin1(AQtyName + 3), *AQty);
        }
        ARate = Money(ARateName);
        row->CreateItem(QStringLiteral("lci") + QString::fromLatin1(ARateName + 3), QStringLiteral("@"),
                        ARate);
    };
    chargeRow("grpLabourHours", chkAddLabourHours, "chkAddLabourHours", "Add Labor Hours", &edtLabourHoursQty,
              "edtLabourHoursQty", edtLabourHoursRate, "edtLabourHoursRate");
    chargeRow("grpLabourFlat", chkAddLabourFlat, "chkAddLabourFlat", "Add Labor Fee", &edtLabourFlatQty,
              "edtLabourFlatQty", edtLabourFlatRate, "edtLabourFlatRate");
    grpExtraCharges->CreateSeparator(QStringLiteral("sepExtras1"));
    chargeRow("grpRemoval", chkAddRemovalFee, "chkAddRemovalFee", "Add Removal Fee", &edtRemovalQty,
              "edtRemovalQty", edtRemovalRate, "edtRemovalRate");
    chargeRow("grpShipping", chkAddShippingFee, "chkAddShippingFee", "Shipping Fee", nullptr, nullptr,
              edtShippingRate, "edtShippingRate");
    grpExtraCharges->CreateSeparator(QStringLiteral("sepExtras2"));
    TLayoutGroup* discount = grpExtraCharges->CreatePlainRow(QStringLiteral("grpDiscount"));
    chkApplyDiscount = new TCheckBox(QStringLiteral("Apply Discount"));
    chkApplyDiscount->setObjectName(QStringLiteral("chkApplyDiscount"));
    discount->CreatePlainItem(QStringLiteral("lciApplyDiscount"), chkApplyDiscount);
    edtDiscountPercent = Spin("edtDiscountPercent", 0, 100, 5);
    discount->CreatePlainItem(QStringLiteral("lciDiscountPercent"), edtDiscountPercent);
    discount->CreatePlainItem(QStringLiteral("lciDiscountPercentCaption"), new TLabel(QStringLiteral("%")));
    grpExtraCharges->CreateSeparator(QStringLiteral("sepExtras3"));
    cbxSurcharges = new TQvPopupEdit;
    cbxSurcharges->setObjectName(QStringLiteral("cbxSurcharges"));
    cbxSurcharges->setText(QStringLiteral("Click to edit Surcharges"));
    grdSurcharges = new TGridView;
    grdSurcharges->setObjectName(QStringLiteral("grdSurcharges"));
    // The grid lives in the popup and gets its model later, in the constructor. SurchargesPopup
    // and SurchargesCloseUp carry the ticks between it and the quote.
    cbxSurcharges->SetPopupControl(grdSurcharges);
    cbxSurcharges->SetPopupSize(320, 200);
    grpExtraCharges->CreateItem(QStringLiteral("lciSurcharges"), QStringLiteral("Surcharges"), cbxSurcharges);
    grpSummaryRow->CreateSeparator(QStringLiteral("sepRow2"));

    // Summary
    grpSummary = grpSummaryRow->CreateGroup(QStringLiteral("grpSummary"));
    grpSummary->SetCaption(QStringLiteral("Summary"));
    edtQuantity = Spin("edtQuantity", 1, 9999);
    edtQuantity->setValue(1);
    grpSummary->CreateItem(QStringLiteral("lciQuantity"), QStringLiteral("Quantity"), edtQuantity);
    grpSummary->CreateSeparator(QStringLiteral("sepSummary1"));
    edtTotalGlass = ReadOnlyMoney("edtTotalGlass");
    edtTotalFittings = ReadOnlyMoney("edtTotalFittings");
    edtTotalExtras = ReadOnlyMoney("edtTotalExtras");
    edtSubTotal = ReadOnlyMoney("edtSubTotal");
    {
        QFont font = edtSubTotal->font();
        font.setBold(true);
        edtSubTotal->setFont(font);
    }
    lciTotalGlass =
        grpSummary->CreateItem(QStringLiteral("lciTotalGlass"), QStringLiteral("Glass"), edtTotalGlass);
    lciTotalFittings = grpSummary->CreateItem(QStringLiteral("lciTotalFittings"), QStringLiteral("Fittings"),
                                              edtTotalFittings);
    lciTotalExtras =
        grpSummary->CreateItem(QStringLiteral("lciTotalExtras"), QStringLiteral("Extras"), edtTotalExtras);
    sepSubTotal = grpSummary->CreateSeparator(QStringLiteral("sepSubTotal"));
    grpSummary->CreateItem(QStringLiteral("lciSubTotal"), QStringLiteral("Sub Total"), edtSubTotal);
    edtDiscountAmount = Money("edtDiscountAmount");
    {
        QFont font = edtDiscountAmount->font();
        font.setBold(true);
        font.setItalic(true);
        edtDiscountAmount->setFont(font);
    }
    grpSummary->CreateItem(QStringLiteral("lciDiscountAmount"), QStringLiteral("Discount"),
                           edtDiscountAmount);
    grpSummaryRow->CreateSeparator(QStringLiteral("sepRow3"));

    // Total
    grpTotal = grpSummaryRow->CreateGroup(QStringLiteral("grpTotal"));
    grpTotal->SetCaption(QStringLiteral("Total"));
    edtTotalExTax = Money("edtTotalExTax");
    edtTax = ReadOnlyMoney("edtTax");
    edtTotalIncTax = Money("edtTotalIncTax");
    {
        QFont font = edtTotalIncTax->font();
        font.setBold(true);
        font.setUnderline(true);
        edtTotalIncTax->setFont(font);
    }
    edtProfit = ReadOnlyMoney("edtProfit");
    lciTotalExTax =
        grpTotal->CreateItem(QStringLiteral("lciTotalExTax"), QStringLiteral("Total (Ex)"), edtTotalExTax);
    lciTax = grpTotal->CreateItem(QStringLiteral("lciTax"), QStringLiteral("Tax"), edtTax);
    sepTax = grpTotal->CreateSeparator(QStringLiteral("sepTax"));
    lciTotalIncTax =
        grpTotal->CreateItem(QStringLiteral("lciTotalIncTax"), QStringLiteral("TOTAL"), edtTotalIncTax);
    sepProfit = grpTotal->CreateSeparator(QStringLiteral("sepProfit"));
    lciProfit = grpTotal->CreateItem(QStringLiteral("lciProfit"), QStringLiteral("Profit"), edtProfit);
    grpTotal->CreateSeparator(QStringLiteral("sepTotal"));
    TLayoutGroup* buttons = grpTotal->CreatePlainRow(QStringLiteral("grpTotalButtons"));
    btnRecalc = new TButton(QStringLiteral("Recalulate"));
    btnRecalc->setObjectName(QStringLiteral("btnRecalc"));
    btnRecalc->setToolTip(QStringLiteral("Recalculate entire quote"));
    btnViewCosts = new TButton(QStringLiteral("Show Costs"));
    btnViewCosts->setObjectName(QStringLiteral("btnViewCosts"));
    btnViewCosts->setToolTip(QStringLiteral("View costs & profit"));
    buttons->CreatePlainItem(QStringLiteral("lciRecalc"), btnRecalc);
    lciViewCosts = buttons->CreatePlainItem(QStringLiteral("lciViewCosts"), btnViewCosts);
    grpAdminOverride = grpTotal->CreatePlainRow(QStringLiteral("grpAdminOverride"));
    btnUnlockAdminOverride = new TButton(QStringLiteral("Admin"));
    btnUnlockAdminOverride->setObjectName(QStringLiteral("btnUnlockAdminOverride"));
    btnUnlockAdminOverride->setToolTip(QStringLiteral("Unlock admin override"));
    btnLockAdminOverride = new TButton(QStringLiteral("Admin"));
    btnLockAdminOverride->setObjectName(QStringLiteral("btnLockAdminOverride"));
    btnLockAdminOverride->setToolTip(QStringLiteral("Lock admin override"));
    // Enter in the tab's edits takes their value; it presses none of these.
    for (TButton* button : {btnRecalc, btnViewCosts, btnUnlockAdminOverride, btnLockAdminOverride})
        button->setAutoDefault(false);
    lciUnlockAdminOverride =
        grpAdminOverride->CreatePlainItem(QStringLiteral("lciUnlockAdminOverride"), btnUnlockAdminOverride);
    lciLockAdminOverride =
        grpAdminOverride->CreatePlainItem(QStringLiteral("lciLockAdminOverride"), btnLockAdminOverride);

    // Breakdown
    grpDetailedBreakdown = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpDetailedBreakdown"));
    grpDetailedBreakdown->SetCaption(QStringLiteral("Detailed Quote Breakdown"));
    grpDetailedBreakdown->SetAlignHorz(TLayoutAlignHorz::ahClient);
    grpDetailedBreakdown->SetAlignVert(TLayoutAlignVert::avClient);
    tvQuoteItems = std::make_unique<TQuoteRowsModel>(&dsQuoteItems);
    // The description takes what the figures leave.
    constexpr int cPriceColumnWidth = 90;
    // The code addresses the columns by the col constants, so the order of these calls must match
    // the order of those constants; a column added in the middle moves the ones after it.
    tvQuoteItems->AddColumn({.Name = "colId", .FieldName = "id", .Caption = "Id", .Visible = false});
    tvQuoteItems->AddColumn(
        {.Name = "colParentId", .FieldName = "parent_id", .Caption = "Parent", .Visible = false});
    tvQuoteItems->AddColumn(
        {.Name = "colItemCode", .FieldName = "part_code", .Caption = "Item Code", .Visible = false});
    tvQuoteItems->AddColumn({.Name = "colDescription", .FieldName = "description", .Caption = "Description"});
    tvQuoteItems->AddColumn({.Name = "colUnits", .FieldName = "units", .Caption = "Units", .FixedWidth = 50});
    // Editable only opens the column in general. Whether a given row can be edited is decided by
    // CellEditable.
    tvQuoteItems->AddColumn({.Name = "colQuantity",
                             .FieldName = "quantity",
                             .Caption = "Quantity",
                             .Editable = true,
                             .EditorKind = TGridColumn::TEditorKind::ekFloat,
                             .FixedWidth = 70});
    tvQuoteItems->AddColumn({.Name = "colCostPrice", .FieldName = "cost_price", .Caption = "Unit Cost", .FixedWidth = cPriceColumnWidth});
    tvQuoteItems->AddColumn({.Name = "colCostTotal", .FieldName = "cost_total", .Caption = "Total Cost", .FixedWidth = cPriceColumnWidth});
    tvQuoteItems->AddColumn({.Name = "colSellPrice",
                             .FieldName = "sell_price",
                             .Caption = "Unit Price",
                             .Editable = true,
                             .EditorKind = TGridColumn::TEditorKind::ekCurrency,
                             .FixedWidth = cPriceColumnWidth});
    // The line price has no field of its own: it reads the quantity's and works it out.
    tvQuoteItems->AddColumn({.Name = "colLinePrice", .FieldName = "quantity", .Caption = "Total", .FixedWidth = cPriceColumnWidth});
    tvQuoteItems->AddColumn({.Name = "colProfit", .FieldName = "profit", .Caption = "Profit", .FixedWidth = cPriceColumnWidth});
    tvQuoteItems->AddColumn(
        {.Name = "colSellTotal", .FieldName = "sell_total", .Caption = "Sell Total", .Visible = false});
    tvQuoteItems->AddColumn({.Name = "colQuoteItemType",
                             .FieldName = "QuoteItemType",
                             .Caption = "QuoteItemType",
                             .Visible = false});
    // RecordId and FindRecordById depend on this column; CellChanged uses them to get from a
    // record to its quote item and up to its parents.
    tvQuoteItems->SetIdColumn(colId);
    tvQuoteItems->Reload();
    grdDetailedQuote = new TGridView;
    grdDetailedQuote->setObjectName(QStringLiteral("grdDetailedQuote"));
    grdDetailedQuote->SetGridModel(tvQuoteItems.get());
    // Rows with the parent -1 are the roots, the value LoadQuoteTree passes for the quote's own
    // items.
    grdDetailedQuote->SetTreeFields("id", "parent_id", TDAValue::Integer(-1));
    // The breakdown gives way first when the tab is short, so the summary above keeps its rows.
    grdDetailedQuote->setMinimumHeight(80);
    StyleEnabled.Color = QApplication::palette().color(QPalette::Base);
    StyleDisabled.Color = QApplication::palette().color(QPalette::Button);
    grdDetailedQuote->OnCellEditable = [this](int ARecord, int AColumn) {
        return CellEditable(ARecord, AColumn);
    };
    // The same test decides the look and the editing, so a cell that cannot be edited is also
    // drawn in the disabled colour. The returned pointers refer to members of the form and stay
    // valid as long as it does.
    grdDetailedQuote->OnGetCellStyle = [this](int ARecord, int AColumn) -> const TStyleValues* {
        return CellEditable(ARecord, AColumn) ? &StyleEnabled : &StyleDisabled;
    };
    grdDetailedQuote->OnValidateCellValue = [this](int, int, const QVariant& AValue) {
        return ValidateCell(AValue);
    };
    grdDetailedQuote->OnCellValueChanged = [this](int ARecord, int AColumn) {
        CellChanged(ARecord, AColumn);
    };
    TLayoutItem* tree =
        grpDetailedBreakdown->CreatePlainItem(QStringLiteral("lciDetailedQuote"), grdDetailedQuote);
    tree->SetAlignHorz(TLayoutAlignHorz::ahClient);
    tree->SetAlignVert(TLayoutAlignVert::avClient);

    // Handlers: each does nothing while the tab fills its controls.
    const auto guarded = [this](auto AHandler) {
        // The counter is read when the change arrives, not when the handler is attached. Without
        // it the values set by ShowTotals would come back as edits: showing a percentage discount
        // also sets its amount, and AmountDiscountChanged would turn it into a fixed one.
        return [this, AHandler](QObject*) {
            if (FFilling == 0)
                AHandler();
        };
    };
    for (TCheckBox* check : {chkAddLabourHours, chkAddLabourFlat, chkAddRemovalFee, chkAddShippingFee})
        check->OnChange = guarded([this] {
            EnableExtraCharges();
            ApplyExtraCharges();
        });
    for (TSpinEdit* spin : {edtLabourHoursQty, edtLabourFlatQty, edtRemovalQty})
        spin->OnChange = guarded([this] { ApplyExtraCharges(); });
    for (TCurrencyEdit* rate : {edtLabourHoursRate, edtLabourFlatRate, edtRemovalRate, edtShippingRate})
        rate->OnChange = guarded([this] { ApplyExtraCharges(); });
    edtQuantity->OnChange = guarded([this] { QuantityChanged(); });
    // The percentage edit follows the tick box at once, but stays disabled if the user's rights
    // have disabled the box itself.
    chkApplyDiscount->OnChange = guarded([this] {
        edtDiscountPercent->setEnabled(chkApplyDiscount->isChecked() && chkApplyDiscount->isEnabled());
        PercentDiscountChanged();
    });
    edtDiscountPercent->OnChange = guarded([this] { PercentDiscountChanged(); });
    edtDiscountAmount->OnChange = guarded([this] { AmountDiscountChanged(); });
    edtTotalExTax->OnChange = guarded([this] { TotalOverrideChanged(edtTotalExTax); });
    edtTotalIncTax->OnChange = guarded([this] { TotalOverrideChanged(edtTotalIncTax); });
    // The clicked signal comes from the user and not from setChecked, so clearing the other button
    // here starts no second round. A click on the button already checked clears it, which leaves
    // both off.
    ConnectGuarded(rbMarkup, &QRadioButton::clicked, this, [this] {
        if (FFilling == 0) {
            rbMargin->setChecked(false);
            MarkupMarginChanged();
        }
    });
    ConnectGuarded(rbMargin, &QRadioButton::clicked, this, [this] {
        if (FFilling == 0) {
            rbMarkup->setChecked(false);
            MarkupMarginChanged();
        }
    });
    edtMarkupMarginAmount->OnChange = guarded([this] { MarkupMarginChanged(); });
    cbxSurcharges->OnPopup = [this](QObject*) { SurchargesPopup(); };
    cbxSurcharges->OnCloseUp = [this](QObject*) { SurchargesCloseUp(); };
    ConnectGuarded(btnRecalc, &QPushButton::clicked, this, [this] { Recalculate(); });
    // The state is taken from the cost column itself, so the button needs no flag of its own and
    // stays right when ShowCosts is called from elsewhere.
    ConnectGuarded(btnViewCosts, &QPushButton::clicked, this,
                   [this] { ShowCosts(tvQuoteItems->Column(colCostPrice).Visible ? false : true); });
    ConnectGuarded(btnUnlockAdminOverride, &QPushButton::clicked, this, [this] { UnlockAdminOverride(); });
    ConnectGuarded(btnLockAdminOverride, &QPushButton::clicked, this, [this] { LockAdminOverride(); });
}

// Picks the total the user may type over: the one before tax when tax is added on top, otherwise
// the final one. Without quote defaults or tax settings it is the final one too.
TCurrencyEdit* TfrmBOQuote::EditableTotal() const {
    const std::shared_ptr<IQuoteDefaults> defaults = FShower->QuoteDefaults();
    const std::shared_ptr<ITaxSettings> tax = defaults ? defaults->GetTaxSettings() : nullptr;
    return tax && tax->GetTaxType() == TTaxType::taxExclusive ? edtTotalExTax : edtTotalIncTax;
}

// Arranges the total lines for the tax type; missing settings count as no tax. It moves an item
// and changes captions and focus, but undoes nothing, so it relies on the layout as BuildLayout
// left it.
void TfrmBOQuote::ApplyTaxPresentation() {
    const std::shared_ptr<IQuoteDefaults> defaults = FShower->QuoteDefaults();
    const std::shared_ptr<ITaxSettings> tax = defaults ? defaults->GetTaxSettings() : nullptr;
    const TTaxType type = tax ? tax->GetTaxType() : TTaxType::taxNone;
    const QString name = tax ? QString::fromStdString(tax->GetTaxName()) : QString();
    switch (type) {
    case TTaxType::taxInclusive:
        lciTax->SetCaption(QStringLiteral("(Inc. %1)").arg(name));
        lciTotalExTax->setVisible(false);
        sepTax->setVisible(false);
        // The price already contains the tax, so its line goes below TOTAL as a remark. Taking it
        // out first moves TOTAL up by one place, which is why the index is looked up only
        // afterwards.
        grpTotal->Remove(lciTax);
        grpTotal->Insert(lciTax, grpTotal->IndexOf(lciTotalIncTax) + 1);
        break;
    case TTaxType::taxExclusive: {
        lciTax->SetCaption(QStringLiteral("Plus %1").arg(name));
        // Tax is added to the typed price, so the final total is a result here and gets the look
        // of a read-only edit. EditableTotal returns the other one in this case.
        edtTotalIncTax->SetReadOnly(true);
        edtTotalIncTax->setFocusPolicy(Qt::NoFocus);
        QPalette palette = edtTotalIncTax->palette();
        palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
        edtTotalIncTax->setPalette(palette);
        break;
    }
    // With no tax both totals would be the same, so just TOTAL remains.
    case TTaxType::taxNone:
        lciTotalExTax->setVisible(false);
        lciTax->setVisible(false);
        sepTax->setVisible(false);
        break;
    }
}

void TfrmBOQuote::FormShow(QObject* ASender) {
    TfrmBOShowerEditorBase::FormShow(ASender);
    // The costs start hidden on each showing, even for users who may see them; the button brings
    // them up.
    ShowCosts(false);
}

// Sets what the user may see and change, from rights read afresh on each call. An administrator or
// an unlocked override opens everything; otherwise each element follows its own right, and without
// a rights object each of them is refused. It can be called repeatedly, since both branches set
// the same elements.
void TfrmBOQuote::ApplyQuotationSecurity() {
    const std::shared_ptr<IJEQuotationSecurityOptions> rights = QuotationRights();
    const bool administrator = CurrentUserIsAdministrator();
    TCurrencyEdit* total = EditableTotal();
    if (administrator || FAdminOverrideEnabled) {
        // The total may be edtTotalExTax once more; enabling it twice does no harm.
        for (QWidget* edit : std::initializer_list<QWidget*>{chkApplyDiscount, edtDiscountPercent,
                                                             edtDiscountAmount, edtTotalExTax, total})
            edit->setEnabled(true);
        edtDiscountPercent->setMaximum(100);
        grpDetailedBreakdown->setVisible(true);
        grpCostSummary->setVisible(true);
        lciViewCosts->setVisible(true);
        lciUnlockAdminOverride->setVisible(false);
        // An administrator needs no override, so there is nothing to lock again.
        lciLockAdminOverride->setVisible(!administrator);
    } else {
        const bool percent = rights && rights->GetAllowPercentDiscount();
        chkApplyDiscount->setEnabled(percent);
        edtDiscountPercent->setEnabled(percent);
        edtDiscountAmount->setEnabled(rights && rights->GetAllowAmountDiscount());
        const bool totals = rights && rights->GetAllowTotalOverride();
        edtTotalExTax->setEnabled(totals);
        total->setEnabled(totals);
        const TPrice& price = FShower->Price();
        // A percentage given under an override may be higher than the user's own limit. With a
        // limit of 10 and a stored discount of 25, the maximum becomes 25, so the edit can show
        // the 25 instead of cutting it to 10. The user can then lower it, or raise it again up to
        // 25, but no further.
        const bool granted = FShower->Quote().AdminOverrideEnabled() &&
                             price.SellPriceMethod() == TPrice::cPricingDiscountPercent;
        edtDiscountPercent->setMaximum(granted ? static_cast<int>(std::lround(price.PriceMethodValue()))
                                               : (rights ? rights->GetMaxDiscountPercent() : 0));
        grpDetailedBreakdown->setVisible(rights && rights->GetViewDetailedBreakdown());
        const bool costs = rights && rights->GetViewCostsAndProfit();
        grpCostSummary->setVisible(costs);
        lciViewCosts->setVisible(costs);
        lciUnlockAdminOverride->setVisible(rights && rights->GetAllowAdminOverride());
        lciLockAdminOverride->setVisible(false);
    }
    // The buttons' group shows while one of them does.
    grpAdminOverride->setVisible(!lciUnlockAdminOverride->isHidden() || !lciLockAdminOverride->isHidden());
    // The percentage follows its tick box.
    if (!chkApplyDiscount->isChecked())
        edtDiscountPercent->setEnabled(false);
}

// Switches the cost group, the three cost and profit columns and the profit line together. The
// caption names what the next click will do, not the present state.
void TfrmBOQuote::ShowCosts(bool AValue) {
    grpCostSummary->setVisible(AValue);
    tvQuoteItems->SetColumnVisible(colCostPrice, AValue);
    tvQuoteItems->SetColumnVisible(colCostTotal, AValue);
    tvQuoteItems->SetColumnVisible(colProfit, AValue);
    lciProfit->setVisible(AValue);
    sepProfit->setVisible(AValue);
    btnViewCosts->setText(AValue ? QStringLiteral("Hide Costs") : QStringLiteral("Show Costs"));
}

// The steps guard themselves against the change handlers, so LoadData needs no guard around them.
// It is also the way to show a quote that was generated anew, as Recalculate does.
void TfrmBOQuote::LoadData() {
    TfrmBOShowerEditorBase::LoadData();
    ShowTotals();
    LoadQuoteTree();
    LoadExtraCharges();
}

// Reads the figures again from the quote and the price and changes neither. The edit handlers
// finish with it, because one edit can move several totals.
void TfrmBOQuote::ShowTotals() {
    // A counter instead of a flag lets one filling run inside another. It has to come down on an
    // exception too, or the tab's edits would be ignored from then on.
    ++FFilling;
    try {
        TQuote& quote = FShower->Quote();
        TPrice& price = FShower->Price();
        const TQuoteItemTypeSet glass{TQuoteItemType::qitGlassPanel};
        const TQuoteItemTypeSet parts{TQuoteItemType::qitPart};
        const TQuoteItemTypeSet extras{TQuoteItemType::qitExtra};
        edtTotalGlass->SetValue(Money(quote.GetSellSummary(glass)));
        edtTotalFittings->SetValue(Money(quote.GetSellSummary(parts)));
        edtTotalExtras->SetValue(Money(quote.GetSellSummary(extras)));
        // The edit takes whole numbers from 1: a quantity of 2.6 shows as 3 and one of 0 as 1. The
        // quote's own quantity is not touched.
        edtQuantity->setValue(std::max(1, static_cast<int>(std::lround(quote.Quantity()))));
        edtSubTotal->SetValue(Money(quote.SellTotal()));

        edtMarkupMarginAmount->setValue(static_cast<int>(std::lround(quote.SellTotalValue())));
        rbMarkup->setChecked(quote.SellTotalMethod() == QuoteSellTotalMarkup);
        rbMargin->setChecked(quote.SellTotalMethod() == QuoteSellTotalMargin);

        // An invalid design or one with special pricing has no costs to show, so zeros replace the
        // figures of an earlier load.
        if (!FShower->IsValid() || quote.SpecialPricing()) {
            for (TCurrencyEdit* edit : {edtCostGlass, edtCostFittings, edtCostExtras, edtCostTotalEx})
                edit->SetValue(0);
        } else {
            edtCostGlass->SetValue(Money(quote.GetCostSummary(glass)));
            edtCostFittings->SetValue(Money(quote.GetCostSummary(parts)));
            edtCostExtras->SetValue(Money(quote.GetCostSummary(extras)));
            edtCostTotalEx->SetValue(Money(price.CostPrice()));
        }

        // The percentage is written only while it sets the price. Otherwise the edit keeps its
        // last number, ready for when the box is ticked again.
        const bool percent = price.SellPriceMethod() == TPrice::cPricingDiscountPercent;
        chkApplyDiscount->setChecked(percent);
        if (percent)
            edtDiscountPercent->setValue(static_cast<int>(std::lround(price.PriceMethodValue())));
        // The discount is held as a positive amount and shown as a deduction: 50 appears as -50.
        // AmountDiscountChanged turns the sign back.
        edtDiscountAmount->SetValue(-Money(price.Discount()));
        // Blue marks the figure the user has fixed, here the discount amount and further down the
        // total; the ordinary text colour marks a calculated one.
        SetTextColor(edtDiscountAmount, price.SellPriceMethod() == TPrice::cPricingDiscountAmount
                                            ? QColor(Qt::blue)
                                            : WindowText());
        // The state of the tick box stands for the user's right to give a percentage, so the edit
        // needs both that and a percentage discount in force.
        edtDiscountPercent->setEnabled(percent && chkApplyDiscount->isEnabled());

        edtTotalExTax->SetValue(Money(price.SellPrice()));
        edtTax->SetValue(Money(price.TaxInSellPrice()));
        edtTotalIncTax->SetValue(Money(price.SellPriceIncTax()));
        SetTextColor(EditableTotal(),
                     price.SellPriceMethod() == TPrice::cPricingOverride ? QColor(Qt::blue) : WindowText());

        // Special pricing counts as no profit. A profit of exactly zero is shown in red as well,
        // not only a loss.
        const Currency profit = quote.SpecialPricing() ? Currency() : price.Profit();
        edtProfit->SetValue(Money(profit));
        SetTextColor(edtProfit, profit <= Currency() ? QColor(Qt::red) : QColor(Qt::darkGreen));

        if (quote.SpecialPricing()) {
            std::string account;
            // Without a catalogue, or with one of another type, the cast gives null and the
            // account name in the sentence stays empty.
            if (const auto* header = dynamic_cast<const TCatalogueHeader*>(FGlassCatalogue.get()))
                account = header->GetAccountName();
            lblSpecialPricing->setText(
                QStringLiteral("Please contact %1 customer service for pricing on this unit")
                    .arg(QString::fromStdString(account)));
            lciSpecialPricing->setVisible(true);
        } else {
            lciSpecialPricing->setVisible(false);
        }
    } catch (...) {
        --FFilling;
        throw;
    }
    --FFilling;
}

// Rebuilds the rows from nothing. The views are held off until the table is full, so they do not
// follow each appended row, and they are released on an exception as well.
void TfrmBOQuote::LoadQuoteTree() {
    tblQuoteItems.DisableControls();
    try {
        tblQuoteItems.Close();
        tblQuoteItems.LoadFromData(QuoteItemsData());
        // The old pointers go with the old rows. Numbering starts again, so a row number means
        // something only until the next rebuild and must not be kept beyond it.
        FQuoteItems.clear();
        FRowCounter = 0;
        TQuoteItemList& items = FShower->Quote().QuoteItems();
        for (int i = 0; i < items.Count(); ++i)
            AddQuoteItem(*items[i], -1, true);
        tblQuoteItems.First();
    } catch (...) {
        tblQuoteItems.EnableControls();
        throw;
    }
    tblQuoteItems.EnableControls();
    // Comes after EnableControls, when the grid can see the new rows.
    grdDetailedQuote->FocusFirstRecord();
}

// Writes one item and then, by calling itself, its children, so a parent's row is in the table
// before theirs. An item with two children followed by another item gets the rows 1 to 4 with the
// parents -1, 1, 1 and -1.
void TfrmBOQuote::AddQuoteItem(TQuoteItem& AItem, int AParentId, bool AShowPrices) {
    const int id = ++FRowCounter;
    tblQuoteItems.Append();
    tblQuoteItems.SetFieldByName("id", TDAValue::Integer(id));
    tblQuoteItems.SetFieldByName("parent_id", TDAValue::Integer(AParentId));
    // Cut to the size of the field in QuoteItemsData; the description below likewise.
    tblQuoteItems.SetFieldByName("part_code", TDAValue::Text(AItem.ItemCode().substr(0, 30)));
    tblQuoteItems.SetFieldByName("description", TDAValue::Text(AItem.Description().substr(0, 255)));
    tblQuoteItems.SetFieldByName("units", TDAValue::Text(UnitText(AItem.Units())));
    // Rounded to two decimals in the row only: 1.23456 becomes 1.23 here, while the item keeps its
    // full quantity.
    tblQuoteItems.SetFieldByName("quantity", TDAValue::Float(std::round(AItem.Quantity() * 100.0) / 100.0));
    // When the prices are not wanted the fields stay null, and the grid shows them empty.
    if (AShowPrices) {
        tblQuoteItems.SetFieldByName("sell_price", MoneyValue(AItem.SellPrice()));
        tblQuoteItems.SetFieldByName("sell_total", MoneyValue(AItem.SellTotal()));
        tblQuoteItems.SetFieldByName("cost_price", MoneyValue(AItem.CostPrice()));
        tblQuoteItems.SetFieldByName("cost_total", MoneyValue(AItem.CostTotal()));
        tblQuoteItems.SetFieldByName("profit", MoneyValue(AItem.Profit()));
    }
    tblQuoteItems.SetFieldByName("QuoteItemType", TDAValue::Integer(static_cast<int>(AItem.ItemType())));
    tblQuoteItems.Post();
    // The map holds plain pointers into the quote and does not own the items. Whatever replaces
    // the items must be followed by LoadQuoteTree, as in ApplyExtraCharges and Recalculate.
    FQuoteItems[id] = &AItem;
    // Children show prices of their own only if the parent is marked as grouping by price or by
    // quantity. The flag is taken from the direct parent, so it is decided afresh at each level.
    const bool childPrices = AItem.GroupPrice() || AItem.GroupQuantity();
    TQuoteItemList& children = AItem.QuoteItems();
    for (int i = 0; i < children.Count(); ++i)
        AddQuoteItem(*children[i], id, childPrices);
}

TQuoteItem* TfrmBOQuote::QuoteItemOfRow(int AId) const {
    const auto found = FQuoteItems.find(AId);
    return found == FQuoteItems.end() ? nullptr : found->second;
}

// Only the quantity and the unit price can be edited, and that depends on the row's type: both for
// a part, the price alone for a block size or a surface treatment, nothing for the rest. The type
// comes from the hidden column that AddQuoteItem fills; a row without it is closed.
bool TfrmBOQuote::CellEditable(int ARecord, int AColumn) const {
    if (AColumn != colQuantity && AColumn != colSellPrice)
        return false;
    const TDAValue type = tvQuoteItems->Value(ARecord, colQuoteItemType);
    if (type.IsNull())
        return false;
    switch (static_cast<TQuoteItemType>(type.AsInteger())) {
    case TQuoteItemType::qitPart:
        return true;
    case TQuoteItemType::qitBlockSize:
    case TQuoteItemType::qitSurfaceTreatment:
        return AColumn == colSellPrice;
    default:
        return false;
    }
}

// Accepts what reads as a number in the user's own format, with spaces around it ignored.
// Returning false refuses the entry, so CellChanged does not have to deal with text.
bool TfrmBOQuote::ValidateCell(const QVariant& AValue) {
    if (TryUserStrToFloat(AValue.toString().trimmed().toStdString()))
        return true;
    RequiredDialogs()->MessageDlg("Invalid Value", TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
    return false;
}

// Finds the row by its number and not by its position, and does nothing if it is gone. If the
// write fails the edit is cancelled, so the table is not left in edit state for the next caller.
// The table's current record moves to the row.
void TfrmBOQuote::SetRowField(int AId, const char* AField, const TDAValue& AValue) {
    if (!tblQuoteItems.Locate("id", TDAValue::Integer(AId)))
        return;
    tblQuoteItems.Edit();
    try {
        tblQuoteItems.SetFieldByName(AField, AValue);
        tblQuoteItems.Post();
    } catch (...) {
        tblQuoteItems.Cancel();
        throw;
    }
}

// Runs when the new value is already in the row. It passes the value to the quote item, has the
// price stored, and then brings the rows that depend on it up to date without rebuilding the tree,
// which would move the focus back to the first record.
void TfrmBOQuote::CellChanged(int ARecord, int AColumn) {
    const TDAValue id = tvQuoteItems->RecordId(ARecord);
    if (id.IsNull())
        return;
    TQuoteItem* item = QuoteItemOfRow(static_cast<int>(id.AsInteger()));
    if (item == nullptr)
        return;
    const TDAValue value = tvQuoteItems->Value(ARecord, AColumn);
    // An emptied cell counts as 0.
    const double number = value.IsNull() ? 0.0 : value.AsFloat();
    // CellEditable opens just two columns, so anything but the quantity is the unit price.
    if (AColumn == colQuantity)
        item->SetQuantity(number);
    else
        item->SetSellPrice(ToCurrency(number));
    const int row = static_cast<int>(id.AsInteger());
    // The parents to walk, read before the rows are written again.
    std::vector<int> parents;
    // Climbs from the edited row to the root. For row 5 under 3 under 1 it collects 3 and then 1,
    // and stops at the parent -1 or at a row it cannot find.
    for (int at = row; at >= 0;) {
        const int record = tvQuoteItems->FindRecordById(TDAValue::Integer(at));
        if (record < 0)
            break;
        const TDAValue parent = tvQuoteItems->Value(record, colParentId);
        if (parent.IsNull() || parent.AsInteger() < 0)
            break;
        at = static_cast<int>(parent.AsInteger());
        parents.push_back(at);
    }
    SetRowField(row, "profit", MoneyValue(item->Profit()));
    FShower->StoreQuotePrice();
    // A group's price can depend on its children, so it is read again for each row above the
    // edited one, the nearest first.
    for (const int parent : parents)
        if (TQuoteItem* group = QuoteItemOfRow(parent))
            SetRowField(parent, "sell_price", MoneyValue(group->SellPrice()));
    ShowTotals();
    SetDataChanged(true);
}

// Fills the option rows from the quote with the handlers silenced, in the same manner as
// ShowTotals.
void TfrmBOQuote::LoadExtraCharges() {
    ++FFilling;
    try {
        const TQuoteExtraCharges& charges = FShower->Quote().ExtraCharges();
        chkAddLabourHours->setChecked(charges.AddLabourHours());
        edtLabourHoursQty->setValue(charges.LabourHoursQty());
        edtLabourHoursRate->SetValue(Money(charges.LabourHoursRate()));
        chkAddLabourFlat->setChecked(charges.AddLabourFlat());
        edtLabourFlatQty->setValue(charges.LabourFlatQty());
        edtLabourFlatRate->SetValue(Money(charges.LabourFlatRate()));
        chkAddRemovalFee->setChecked(charges.AddRemovalFee());
        edtRemovalQty->setValue(charges.RemovalQty());
        edtRemovalRate->SetValue(Money(charges.RemovalRate()));
        chkAddShippingFee->setChecked(charges.AddShippingFee());
        edtShippingRate->SetValue(Money(charges.ShippingRate()));
        // The tick boxes' handlers are silent during the filling, so the edits have to be enabled
        // or disabled here.
        EnableExtraCharges();
    } catch (...) {
        --FFilling;
        throw;
    }
    --FFilling;
}

void TfrmBOQuote::EnableExtraCharges() {
    edtLabourHoursQty->setEnabled(chkAddLabourHours->isChecked());
    edtLabourHoursRate->setEnabled(chkAddLabourHours->isChecked());
    edtLabourFlatQty->setEnabled(chkAddLabourFlat->isChecked());
    edtLabourFlatRate->setEnabled(chkAddLabourFlat->isChecked());
    edtRemovalQty->setEnabled(chkAddRemovalFee->isChecked());
    edtRemovalRate->setEnabled(chkAddRemovalFee->isChecked());
    edtShippingRate->setEnabled(chkAddShippingFee->isChecked());
}

// Writes the whole set of charges, whichever control was changed. The quantity and rate of an
// unticked charge are stored too, so they are still there when it is ticked again.
void TfrmBOQuote::ApplyExtraCharges() {
    TQuoteExtraCharges& charges = FShower->Quote().ExtraCharges();
    charges.SetAddLabourHours(chkAddLabourHours->isChecked());
    charges.SetLabourHoursQty(edtLabourHoursQty->value());
    charges.SetLabourHoursRate(ToCurrency(edtLabourHoursRate->Value()));
    charges.SetAddLabourFlat(chkAddLabourFlat->isChecked());
    charges.SetLabourFlatQty(edtLabourFlatQty->value());
    charges.SetLabourFlatRate(ToCurrency(edtLabourFlatRate->Value()));
    charges.SetAddRemovalFee(chkAddRemovalFee->isChecked());
    charges.SetRemovalQty(edtRemovalQty->value());
    charges.SetRemovalRate(ToCurrency(edtRemovalRate->Value()));
    charges.SetAddShippingFee(chkAddShippingFee->isChecked());
    charges.SetShippingRate(ToCurrency(edtShippingRate->Value()));
    // The extras are generated before anything is shown, and the tree is rebuilt afterwards
    // because its rows point to quote items that may have been replaced.
    FShower->GenerateQuoteExtras();
    ShowTotals();
    LoadQuoteTree();
    SetDataChanged(true);
}

void TfrmBOQuote::QuantityChanged() {
    FShower->Quote().SetQuantity(edtQuantity->value());
    // Changes to the quote itself are followed by this call before the totals are shown, as in
    // CellChanged and MarkupMarginChanged. The discount and override handlers write to the TPrice
    // directly and do without it.
    FShower->StoreQuotePrice();
    ShowTotals();
    SetDataChanged(true);
}

// Serves both the tick box and the percentage edit. Unticking goes back to the manual method but
// leaves the stored number alone, as the method decides whether it counts.
void TfrmBOQuote::PercentDiscountChanged() {
    TPrice& price = FShower->Price();
    if (chkApplyDiscount->isChecked()) {
        price.SetSellPriceMethod(TPrice::cPricingDiscountPercent);
        price.SetPriceMethodValue(edtDiscountPercent->value());
    } else {
        price.SetSellPriceMethod(TPrice::cPricingManual);
    }
    ShowTotals();
    SetDataChanged(true);
}

void TfrmBOQuote::AmountDiscountChanged() {
    TPrice& price = FShower->Price();
    // An empty edit and a zero both withdraw the discount, so the price is not left with a fixed
    // discount of nothing.
    if (edtDiscountAmount->IsNull() || edtDiscountAmount->Value() == 0) {
        price.SetSellPriceMethod(TPrice::cPricingManual);
        price.SetPriceMethodValue(0);
    } else {
        price.SetSellPriceMethod(TPrice::cPricingDiscountAmount);
        // The edit shows a deduction, so the sign is turned: -50 in the edit is stored as 50.
        price.SetPriceMethodValue(-edtDiscountAmount->Value());
    }
    ShowTotals();
    SetDataChanged(true);
}

// Serves both total edits; the caller passes the one that was changed. Only an empty edit gives up
// the override: a typed 0 is kept as a price of zero, unlike a zero discount.
void TfrmBOQuote::TotalOverrideChanged(TCurrencyEdit* AEdit) {
    TPrice& price = FShower->Price();
    if (AEdit->IsNull()) {
        price.SetSellPriceMethod(TPrice::cPricingManual);
        price.SetPriceMethodValue(0);
    } else {
        price.SetSellPriceMethod(TPrice::cPricingOverride);
        price.SetPriceMethodValue(AEdit->Value());
    }
    ShowTotals();
    SetDataChanged(true);
}

// The limit is set before the amount is read, and lowering it pulls the amount down: 100 as a
// markup becomes 99 on changing to a margin. A margin is a share of the selling price, so with any
// cost at all it cannot reach 100 percent, while a markup on the cost can go far beyond that.
void TfrmBOQuote::MarkupMarginChanged() {
    TQuote& quote = FShower->Quote();
    if (rbMarkup->isChecked()) {
        quote.SetSellTotalMethod(QuoteSellTotalMarkup);
        edtMarkupMarginAmount->setMaximum(1000);
    } else if (rbMargin->isChecked()) {
        quote.SetSellTotalMethod(QuoteSellTotalMargin);
        edtMarkupMarginAmount->setMaximum(99);
    } else {
        // Reached when a click has cleared the button that was checked. The maximum of 0 forces
        // the amount to 0, and that is what is stored below.
        quote.SetSellTotalMethod(1);
        edtMarkupMarginAmount->setMaximum(0);
    }
    quote.SetSellTotalValue(edtMarkupMarginAmount->value());
    FShower->StoreQuotePrice();
    ShowTotals();
}

// The surcharge table belongs to the shared data module and not to this quote, so its ticks are
// set from the quote's list each time the popup opens. Whatever another quote left in them is
// overwritten.
void TfrmBOQuote::SurchargesPopup() {
    if (dtmSS == nullptr)
        return;
    TMemDataTable& table = dtmSS->tblPartSurcharges;
    if (!table.Active())
        return;
    const TQuoteSurchargeList& listed = FShower->Quote().Surcharges();
    for (table.First(); !table.Eof(); table.Next()) {
        const bool selected = listed.IndexOf(static_cast<int>(table.FieldByName("Id").AsInteger())) >= 0;
        table.Edit();
        table.SetFieldByName("Selected", TDAValue::Boolean(selected));
        table.Post();
    }
    // The loop ends behind the last row, so the table is put back on the first.
    table.First();
}

void TfrmBOQuote::SurchargesCloseUp() {
    if (dtmSS == nullptr)
        return;
    // A tick may still sit in the open cell editor and then in an unposted record. Both are
    // brought into the table before the loop below moves through the rows and reads them.
    grdSurcharges->PostEditor();
    TMemDataTable& table = dtmSS->tblPartSurcharges;
    if (!table.Active())
        return;
    if (table.State() == TDataSetState::Edit || table.State() == TDataSetState::Insert)
        table.Post();
    TQuoteSurchargeList& listed = FShower->Quote().Surcharges();
    for (table.First(); !table.Eof(); table.Next()) {
        const int id = static_cast<int>(table.FieldByName("Id").AsInteger());
        const TDAValue selected = table.FieldByName("Selected");
        // A row whose tick was never set counts as not selected.
        const bool isSelected = !selected.IsNull() && selected.AsBoolean();
        // Only the differences are applied: a surcharge that is listed and still ticked stays as
        // it is, and none is added twice.
        if (isSelected && listed.IndexOf(id) < 0)
            listed.Add(id);
        else if (!isSelected && listed.IndexOf(id) >= 0)
            listed.Remove(id);
    }
    table.First();
    // Regenerates the extras with the new list and refreshes the totals and the tree. This also
    // happens when no tick was changed.
    ApplyExtraCharges();
}

void TfrmBOQuote::Recalculate() {
    TPrice& price = FShower->Price();
    // The question appears only when there is a discount to lose. No keeps the discount and the
    // quote is still recalculated.
    if (price.Discount() > Currency()) {
        if (RequiredDialogs()->MessageDlg("Clear discount?", TMsgDlgType::mtConfirmation,
                                          {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) == TMsgDlgBtn::mbYes)
            price.SetSellPriceMethod(TPrice::cPricingManual);
    }
    FShower->GenerateQuote();
    // Generating the quote can replace its items, so the tree and its pointers are rebuilt along
    // with the figures.
    LoadData();
    SetDataChanged(true);
}

void TfrmBOQuote::UnlockAdminOverride() {
    // A refused or abandoned override leaves both flags as they were.
    if (!TfrmUserAdminOverride::GetAdminOverride(this, FAuthService))
        return;
    // The two flags serve different ends. The quote's own lets ApplyQuotationSecurity accept a
    // percentage above the user's limit later on; the form's opens the controls now, and has to be
    // set before the rights are applied again.
    FShower->Quote().SetAdminOverrideEnabled(true);
    FAdminOverrideEnabled = true;
    ApplyQuotationSecurity();
}

// Clears the form's flag only. The quote keeps its own, so a percentage given while unlocked is
// still shown in full.
void TfrmBOQuote::LockAdminOverride() {
    FAdminOverrideEnabled = false;
    ApplyQuotationSecurity();
    // Has to come after the rights, which may just have made the cost group visible, and it also
    // hides the cost columns that they do not touch.
    ShowCosts(false);
}

} // namespace vardell
