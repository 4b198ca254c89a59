/*
 * Edits what non-administrator users may do: module and print rights in two grids, quotation and
 * export rights in plain controls. Loading copies the account's settings into two in-memory tables
 * and the controls; saving finishes open edits, copies the values back and then calls PersistData.
 * ModuleRows and PrintRows drive both directions by pairing a row label with its options object,
 * so the label is also the key that finds a row again. A right that cannot be set is null in its
 * table, which the module grid shows as disabled and saving turns into false.
 */
#include "forms/shell/ufrmUserSecuritySettingsEditor.h"

#include "core/Helpers.h"
#include "core/Raise.h"
#include "entities/AccountIntf.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"
#include "models/UserSecuritySettingsIntf.h"

#include <utility>

namespace vardell {

namespace {

constexpr const char* cHelpText = "Define the access levels below for Non-Adminstrator users. By default, "
                                  "Administrators have access to all program functions.";
// The grids' smallest size: every row shown without scrolling.
constexpr int cGridWidth = 300;
constexpr int cGridHeight = 150;

template <class T>
T* MakeControl(const char* AName) {
    auto* control = new T;
    control->setObjectName(QString::fromLatin1(AName));
    return control;
}

// Qt reads a single & in a check box caption as the mark of a shortcut key, so a caption that
// should show one has to write it twice: "Costs && More" appears as "Costs & More".
TCheckBox* MakeCheckBox(const char* AName, const char* ACaption) {
    auto* box = new TCheckBox(QString::fromLatin1(ACaption));
    box->setObjectName(QString::fromLatin1(AName));
    return box;
}

TLayoutGroup* MakeCaptionedGroup(TLayoutGroup& AParent, const char* AName, const char* ACaption) {
    TLayoutGroup* group = AParent.CreateGroup(QString::fromLatin1(AName));
    group->SetCaption(QString::fromLatin1(ACaption));
    return group;
}

// Without a caption the layout item hides its label, which suits grids and check boxes that carry
// their own text. The test is for null only: an empty string would still leave the caption
// visible.
TLayoutItem* AddControl(TLayoutGroup& AGroup, const char* AName, QWidget* AControl,
                        const char* ACaption = nullptr) {
    TLayoutItem* item =
        AGroup.CreateItem(QString::fromLatin1(AName),
                          ACaption != nullptr ? QString::fromLatin1(ACaption) : QString(), AControl);
    if (ACaption == nullptr)
        item->SetCaptionVisible(false);
    return item;
}

TDAField StringField(const char* AName) {
    return {AName, TDAFieldType::WideString, 250};
}

TDAField BooleanField(const char* AName) {
    return {AName, TDAFieldType::Boolean, 0};
}

// Each can_ field has a _settable partner that tells whether the right may be changed at all. The
// names are repeated as plain strings in the grid columns, LoadModules, SaveModules and
// ModuleCellEditable, so a renamed field must be changed in all of them.
std::vector<TDAField> ModuleFields() {
    return {StringField("module_name"), BooleanField("can_view"), BooleanField("can_edit"),
            BooleanField("view_settable"), BooleanField("edit_settable")};
}

// The same pairing for the four rights of a report. The _settable fields are filled by LoadPrints
// but get no column in the grid.
std::vector<TDAField> PrintFields() {
    return {StringField("print_name"),
            BooleanField("print"),
            BooleanField("preview"),
            BooleanField("pdf"),
            BooleanField("email"),
            BooleanField("print_settable"),
            BooleanField("preview_settable"),
            BooleanField("pdf_settable"),
            BooleanField("email_settable")};
}

// Closes ATable and opens it again with AFields and no rows.
void ReopenEmpty(TMemDataTable& ATable, const char* AName, std::vector<TDAField> AFields) {
    // Closing first drops the old rows, so loading a second time does not double them. The data
    // loaded next carries a schema but no rows, which leaves the table open and ready for Append.
    ATable.Close();
    TDATableData data;
    data.TableName = AName;
    data.Schema.Fields = std::move(AFields);
    ATable.LoadFromData(data);
}

// A right's field: its value when it can be set, else null.
TDAValue RightValue(bool ASettable, bool AValue) {
    // Keeps "off" and "not available" apart: settable and false gives false, a cell the user can
    // tick, while not settable gives null whatever AValue is.
    return ASettable ? TDAValue::Boolean(AValue) : TDAValue::Null();
}

// A right's field as saved: null is false.
bool FieldRight(const TMemDataTable& ATable, const char* AField) {
    const TDAValue& value = ATable.FieldByName(AField);
    // Null is tested first, so AsBoolean is not asked of a field that holds no value.
    return !value.IsNull() && value.AsBoolean();
}

// Makes the first row of ATable whose ALabelField equals ALabel, without regard to case, the
// current one; false when there is none.
bool LocateLabel(TMemDataTable& ATable, const char* ALabelField, const std::string& ALabel) {
    // The field index is looked up once, before the loop. The search moves the table's current
    // row, and on success leaves it there for the caller to read: "glass" stops at the row
    // labelled "Glass".
    const int field = ATable.FieldIndex(ALabelField);
    for (ATable.First(); !ATable.Eof(); ATable.Next())
        if (LowerCase(ATable.FieldValue(field).AsString()) == LowerCase(ALabel))
            return true;
    // Reached past the last row, or at once when the table is empty, so callers must not read
    // fields after a false result.
    return false;
}

TGridColumn LabelColumn(const char* AName, const char* AField, const char* ACaption) {
    return {.Name = AName, .FieldName = AField, .Caption = ACaption};
}

// Designated initializers must follow the order in which TGridColumn declares its members; a new
// one has to be put in at its proper place.
TGridColumn CheckColumn(const char* AName, const char* AField, const char* ACaption, bool AImmediatePost) {
    return {.Name = AName,
            .FieldName = AField,
            .Caption = ACaption,
            .Editable = true,
            .CheckBox = true,
            .ImmediatePost = AImmediatePost};
}

} // namespace

// The list is built at the first call and shared afterwards. Its order is the order of the grid's
// rows, and its labels must stay distinct even without regard to case, because LocateLabel stops
// at the first match.
const std::vector<TfrmUserSecuritySettingsEditor::TModuleRow>& TfrmUserSecuritySettingsEditor::ModuleRows() {
    static const std::vector<TModuleRow> rows = {
        {"Hardware", [](const IUserSecuritySettings& A) { return A.GetHardware(); }},
        {"Series", [](const IUserSecuritySettings& A) { return A.GetSeries(); }},
        {"Glass", [](const IUserSecuritySettings& A) { return A.GetGlass(); }},
        {"Customers", [](const IUserSecuritySettings& A) { return A.GetCustomers(); }},
        {"Settings",
         [](const IUserSecuritySettings& A) -> std::shared_ptr<IModuleSecurityOptions> {
             // The explicit return type turns the pointer from GetSystemSettings into one to
             // IModuleSecurityOptions, so that this row can be handled like the others.
             return A.GetSystemSettings();
         }},
    };
    return rows;
}

// Works as ModuleRows does: a report added here gets its grid row, its loading and its saving
// without further code, as long as its options offer the same four rights.
const std::vector<TfrmUserSecuritySettingsEditor::TPrintRow>& TfrmUserSecuritySettingsEditor::PrintRows() {
    static const std::vector<TPrintRow> rows = {
        {"Glass Order", [](const IUserSecuritySettings& A) { return A.GetGlassOrder(); }},
        {"Hardware Order", [](const IUserSecuritySettings& A) { return A.GetHardwareOrder(); }},
        {"Install Sheet", [](const IUserSecuritySettings& A) { return A.GetInstallSheet(); }},
        {"Quotation", [](const IUserSecuritySettings& A) { return A.GetQuotation(); }},
    };
    return rows;
}

TfrmUserSecuritySettingsEditor::TfrmUserSecuritySettingsEditor(TContainer* AContainer)
    : TfrmMyAccountBaseEditor(AContainer)
    , lblHelp(new TLabel(QString::fromLatin1(cHelpText)))
    , tvModules(MakeControl<TGridView>("tvModules"))
    , tvPrint(MakeControl<TGridView>("tvPrint"))
    , chkExportDXF(MakeCheckBox("chkExportDXF", "Allow Export DXF"))
    , chkAllowPercentDiscount(MakeCheckBox("chkAllowPercentDiscount", "Allow Percent Discount"))
    , chkAllowAmountDiscount(MakeCheckBox("chkAllowAmountDiscount", "Allow Amount Discount"))
    , chkAllowTotalOverride(MakeCheckBox("chkAllowTotalOverride", "Allow Total Override"))
    , chkAllowAdminOverride(MakeCheckBox("chkAllowAdminOverride", "Allow Admin Override"))
    , chkShowDetailedBreakdown(MakeCheckBox("chkShowDetailedBreakdown", "Show Detailed Breakdown"))
    , chkShowCostsAndProfit(MakeCheckBox("chkShowCostsAndProfit", "Show Costs && Proft"))
    , edtMaxDiscountPercent(MakeControl<TSpinEdit>("edtMaxDiscountPercent"))
    , edtDiscountIncrement(MakeControl<TSpinEdit>("edtDiscountIncrement")) {
    setObjectName(QStringLiteral("frmUserSecuritySettingsEditor"));
    setWindowTitle(QStringLiteral("User Security Settings"));
    // ModuleCellStyle takes the address of a style in dtmSS without testing the pointer, so the
    // form refuses to be built without that module.
    if (dtmSS == nullptr)
        RaiseDeveloperError("The security settings need the lookup module.");
    FUserSecuritySettings = FMyAccount->GetUserSecuritySettings();
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    // Painting is held back while the layout is put together and switched on again as the
    // constructor's last step.
    LayoutControl->setUpdatesEnabled(false);

    AddControl(*LayoutControlGroup_Root, "lciHelp", lblHelp);
    grpColumns =
        LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpColumns"), TLayoutDirection::ldHorizontal);
    grpColumns->SetShowBorder(false);
    grpColumns->SetShowCaption(false);

    grpModuleSecurity = MakeCaptionedGroup(*grpColumns, "grpModuleSecurity", "Module Security");
    grpModuleSecurity->SetAlignVert(TLayoutAlignVert::avTop);
    AddControl(*grpModuleSecurity, "lciModules", tvModules);

    grpPrintAndExport = grpColumns->CreateGroup(QStringLiteral("grpPrintAndExport"));
    grpPrintAndExport->SetShowBorder(false);
    grpPrintAndExport->SetShowCaption(false);
    grpPrintAndExport->SetAlignVert(TLayoutAlignVert::avTop);
    grpPrintSecurity = MakeCaptionedGroup(*grpPrintAndExport, "grpPrintSecurity", "Print Security");
    AddControl(*grpPrintSecurity, "lciPrint", tvPrint);
    grpExportSecurity = MakeCaptionedGroup(*grpPrintAndExport, "grpExportSecurity", "Export Security");
    AddControl(*grpExportSecurity, "lciExportDXF", chkExportDXF);

    grpQuotationSecurity = MakeCaptionedGroup(*grpColumns, "grpQuotationSecurity", "Quotation Security");
    grpQuotationSecurity->SetAlignVert(TLayoutAlignVert::avTop);
    AddControl(*grpQuotationSecurity, "lciAllowPercentDiscount", chkAllowPercentDiscount);
    AddControl(*grpQuotationSecurity, "lciAllowAmountDiscount", chkAllowAmountDiscount);
    AddControl(*grpQuotationSecurity, "lciAllowTotalOverride", chkAllowTotalOverride);
    grpQuotationSecurity->CreateSeparator(QStringLiteral("sepDiscounts"));
    AddControl(*grpQuotationSecurity, "lciAllowAdminOverride", chkAllowAdminOverride);
    AddControl(*grpQuotationSecurity, "lciShowDetailedBreakdown", chkShowDetailedBreakdown);
    AddControl(*grpQuotationSecurity, "lciShowCostsAndProfit", chkShowCostsAndProfit);
    grpQuotationSecurity->CreateSeparator(QStringLiteral("sepLimits"));
    AddControl(*grpQuotationSecurity, "lciMaxDiscountPercent", edtMaxDiscountPercent, "Discount % Maximum");
    AddControl(*grpQuotationSecurity, "lciDiscountIncrement", edtDiscountIncrement, "Discount % Increment");
    // These ranges also bound what LoadQuotation can show and SaveQuotation can write back.
    edtMaxDiscountPercent->setRange(0, 100);
    edtDiscountIncrement->setRange(0, 10);

    // The tables are opened with their fields but no rows before the models are made on their data
    // sources, so the columns have fields to refer to. The rows come with mLoadData.
    ReopenEmpty(tblModuleSecurity, "tblModuleSecurity", ModuleFields());
    ReopenEmpty(tblPrintSecurity, "tblPrintSecurity", PrintFields());

    FModuleModel = std::make_unique<TDataRowsModel>(&dsModuleSecurity);
    FModuleModel->AddColumn(LabelColumn("tvModulesmodule_name", "module_name", "Module Name"));
    // The column numbers are kept because ModuleCellEditable and ModuleCellStyle recognise the two
    // rights by them.
    FModuleViewColumn = FModuleModel->AddColumn(CheckColumn("tvModulescan_view", "can_view", "View?", true));
    FModuleEditColumn = FModuleModel->AddColumn(CheckColumn("tvModulescan_edit", "can_edit", "Edit?", true));
    // Reads the table again now that the columns exist, and before SetupGrid binds the grid.
    FModuleModel->Reload();
    SetupGrid(*tvModules, *FModuleModel);
    tvModules->OnCellEditable = [this](int ARecord, int AColumn) {
        return ModuleCellEditable(ARecord, AColumn);
    };
    tvModules->OnGetCellStyle = [this](int ARecord, int AColumn) {
        return ModuleCellStyle(ARecord, AColumn);
    };

    FPrintModel = std::make_unique<TDataRowsModel>(&dsPrintSecurity);
    FPrintModel->AddColumn(LabelColumn("tvPrintprint_name", "print_name", "Report Name"));
    FPrintModel->AddColumn(CheckColumn("tvPrintprint", "print", "Print?", true));
    FPrintModel->AddColumn(CheckColumn("tvPrintpreview", "preview", "Preview?", true));
    FPrintModel->AddColumn(CheckColumn("tvPrintpdf", "pdf", "PDF?", true));
    // Unlike the other check columns this one does not post at once, so a change to it may still
    // be pending in the row when the user saves; mSaveData posts it.
    FPrintModel->AddColumn(CheckColumn("tvPrintemail", "email", "Email?", false));
    FPrintModel->Reload();
    SetupGrid(*tvPrint, *FPrintModel);

    LayoutControl->setUpdatesEnabled(true);
}

TfrmUserSecuritySettingsEditor::~TfrmUserSecuritySettingsEditor() {
    // The grids go with the form's widgets, after the models and tables.
    tvModules->SetGridModel(nullptr);
    tvPrint->SetGridModel(nullptr);
}

void TfrmUserSecuritySettingsEditor::SetupGrid(TGridView& AGrid, TDataRowsModel& AModel) {
    AGrid.SetGridModel(&AModel);
    AGrid.setMinimumSize(cGridWidth, cGridHeight);
    // Starting to edit a cell is a change, whatever the value ends as.
    AGrid.OnEditing = [this](int, int) { SetDataChanged(true); };
}

// The base class replaces FMyAccount first. The settings pointer must then be fetched again, or
// loading and saving would go on using the settings of the former account.
void TfrmUserSecuritySettingsEditor::TakeAccount(const std::shared_ptr<IMyAccount>& AAccount) {
    TfrmMyAccountBaseEditor::TakeAccount(AAccount);
    FUserSecuritySettings = FMyAccount->GetUserSecuritySettings();
}

// Translates the column into the field that governs it. Columns other than View and Edit have no
// such field and are not restricted here; the label column is simply not set up as editable.
bool TfrmUserSecuritySettingsEditor::ModuleCellEditable(int ARecord, int AColumn) const {
    const char* settable = AColumn == FModuleViewColumn   ? "view_settable"
                           : AColumn == FModuleEditColumn ? "edit_settable"
                                                          : nullptr;
    if (settable == nullptr)
        return true;
    // The row is taken from the model by record number, not from the table's current row, because
    // the grid may ask about a cell in another row.
    const TDAValue& value =
        FModuleModel->Row(ARecord).at(static_cast<size_t>(tblModuleSecurity.FieldIndex(settable)));
    return !value.IsNull() && value.AsBoolean();
}

const TStyleValues* TfrmUserSecuritySettingsEditor::ModuleCellStyle(int ARecord, int AColumn) const {
    if (AColumn != FModuleViewColumn && AColumn != FModuleEditColumn)
        return nullptr;
    // Null is what RightValue stored for a right that cannot be set, so the disabled style falls
    // on the same cells that ModuleCellEditable refuses. A right that is merely off is false, not
    // null, and keeps the normal look.
    return FModuleModel->Value(ARecord, AColumn).IsNull() ? &dtmSS->stlDisabled : nullptr;
}

// Fills the tables and controls from FUserSecuritySettings before the inherited step runs;
// mSaveData has it the other way round, with the inherited step first.
void TfrmUserSecuritySettingsEditor::mLoadData() {
    LoadModules();
    LoadPrints();
    LoadQuotation();
    chkExportDXF->SetChecked(FUserSecuritySettings->GetExportOptions()->GetDXF());
    TfrmMyAccountBaseEditor::mLoadData();
}

void TfrmUserSecuritySettingsEditor::LoadModules() {
    TMemDataTable& table = tblModuleSecurity;
    // The guard lasts until the method returns, so it spans the reopening, the filling and the
    // final move to the first row.
    const TControlsDisabled disabled(table);
    ReopenEmpty(table, "tblModuleSecurity", ModuleFields());
    for (const TModuleRow& row : ModuleRows()) {
        const std::shared_ptr<IModuleSecurityOptions> options = row.Options(*FUserSecuritySettings);
        table.Append();
        table.SetFieldByName("module_name", TDAValue::Text(row.Label));
        table.SetFieldByName("view_settable", TDAValue::Boolean(options->GetViewSettable()));
        table.SetFieldByName("edit_settable", TDAValue::Boolean(options->GetEditSettable()));
        // With a module whose view is settable and on but whose edit is not settable, can_view
        // becomes true and can_edit null.
        table.SetFieldByName("can_view", RightValue(options->GetViewSettable(), options->GetView()));
        table.SetFieldByName("can_edit", RightValue(options->GetEditSettable(), options->GetEdit()));
        table.Post();
    }
    // Appending leaves the last row current, so the table is put back to the first one.
    table.First();
}

// Follows the steps of LoadModules with four rights to a row; each row is posted before the next
// is appended.
void TfrmUserSecuritySettingsEditor::LoadPrints() {
    TMemDataTable& table = tblPrintSecurity;
    const TControlsDisabled disabled(table);
    ReopenEmpty(table, "tblPrintSecurity", PrintFields());
    for (const TPrintRow& row : PrintRows()) {
        const std::shared_ptr<IPrintSecurityOptions> options = row.Options(*FUserSecuritySettings);
        table.Append();
        table.SetFieldByName("print_name", TDAValue::Text(row.Label));
        table.SetFieldByName("print_settable", TDAValue::Boolean(options->GetPrintSettable()));
        table.SetFieldByName("preview_settable", TDAValue::Boolean(options->GetPreviewSettable()));
        table.SetFieldByName("pdf_settable", TDAValue::Boolean(options->GetPDFSettable()));
        table.SetFieldByName("email_settable", TDAValue::Boolean(options->GetEmailSettable()));
        table.SetFieldByName("print", RightValue(options->GetPrintSettable(), options->GetPrint()));
        table.SetFieldByName("preview", RightValue(options->GetPreviewSettable(), options->GetPreview()));
        table.SetFieldByName("pdf", RightValue(options->GetPDFSettable(), options->GetPDF()));
        table.SetFieldByName("email", RightValue(options->GetEmailSettable(), options->GetEmail()));
        table.Post();
    }
    table.First();
}

void TfrmUserSecuritySettingsEditor::LoadQuotation() {
    const IJEQuotationSecurityOptions& quotation = *FUserSecuritySettings->GetJEQuotation();
    chkAllowPercentDiscount->SetChecked(quotation.GetAllowPercentDiscount());
    chkAllowAmountDiscount->SetChecked(quotation.GetAllowAmountDiscount());
    chkAllowTotalOverride->SetChecked(quotation.GetAllowTotalOverride());
    chkAllowAdminOverride->SetChecked(quotation.GetAllowAdminOverride());
    chkShowDetailedBreakdown->SetChecked(quotation.GetViewDetailedBreakdown());
    chkShowCostsAndProfit->SetChecked(quotation.GetViewCostsAndProfit());
    // The spin box holds the number within the range set in the constructor: a maximum of 25 is
    // shown as it is, while 120 would appear as 100.
    edtMaxDiscountPercent->setValue(quotation.GetMaxDiscountPercent());
    edtDiscountIncrement->setValue(quotation.GetPercentDiscountIncrement());
}

// The order matters: text in open cell editors goes into the tables, the rows are posted, the
// values are copied into the settings objects, and only then is PersistData called.
void TfrmUserSecuritySettingsEditor::mSaveData() {
    TfrmMyAccountBaseEditor::mSaveData();
    // With the tables closed there is nothing to copy back, and the settings keep their values;
    // PersistData below is still called.
    if (tblModuleSecurity.Active()) {
        tvModules->PostEditor();
        tvPrint->PostEditor();
        // Only a table with a row in edit or insert has something to post. This comes before the
        // saving methods, which move through the rows to find their labels.
        for (TMemDataTable* table : {&tblModuleSecurity, &tblPrintSecurity})
            if (table->State() == TDataSetState::Edit || table->State() == TDataSetState::Insert)
                table->Post();
        SaveModules();
        SavePrints();
        SaveQuotation();
        FUserSecuritySettings->GetExportOptions()->SetDXF(chkExportDXF->Checked());
    }
    PersistData();
}

void TfrmUserSecuritySettingsEditor::SaveModules() {
    TMemDataTable& table = tblModuleSecurity;
    const TControlsDisabled disabled(table);
    for (const TModuleRow& row : ModuleRows()) {
        // A label without a row leaves that module's options as they were, instead of clearing
        // them.
        if (!LocateLabel(table, "module_name", row.Label))
            continue;
        const std::shared_ptr<IModuleSecurityOptions> options = row.Options(*FUserSecuritySettings);
        // LocateLabel has made the module's row current, so both fields are read from it. A null
        // right arrives here as false.
        options->SetView(FieldRight(table, "can_view"));
        options->SetEdit(FieldRight(table, "can_edit"));
    }
}

// Mirrors LoadPrints, finding each report by its label and not by position, so the order of the
// rows in the table does not matter.
void TfrmUserSecuritySettingsEditor::SavePrints() {
    TMemDataTable& table = tblPrintSecurity;
    const TControlsDisabled disabled(table);
    for (const TPrintRow& row : PrintRows()) {
        if (!LocateLabel(table, "print_name", row.Label))
            continue;
        const std::shared_ptr<IPrintSecurityOptions> options = row.Options(*FUserSecuritySettings);
        options->SetPrint(FieldRight(table, "print"));
        options->SetPreview(FieldRight(table, "preview"));
        options->SetPDF(FieldRight(table, "pdf"));
        options->SetEmail(FieldRight(table, "email"));
    }
}

// The counterpart of LoadQuotation: a control added to one needs its line in the other, or its
// value would be shown but not kept, or kept but not shown.
void TfrmUserSecuritySettingsEditor::SaveQuotation() {
    IJEQuotationSecurityOptions& quotation = *FUserSecuritySettings->GetJEQuotation();
    quotation.SetAllowPercentDiscount(chkAllowPercentDiscount->Checked());
    quotation.SetAllowAmountDiscount(chkAllowAmountDiscount->Checked());
    quotation.SetAllowTotalOverride(chkAllowTotalOverride->Checked());
    quotation.SetAllowAdminOverride(chkAllowAdminOverride->Checked());
    quotation.SetViewDetailedBreakdown(chkShowDetailedBreakdown->Checked());
    quotation.SetViewCostsAndProfit(chkShowCostsAndProfit->Checked());
    quotation.SetMaxDiscountPercent(edtMaxDiscountPercent->value());
    quotation.SetPercentDiscountIncrement(edtDiscountIncrement->value());
}

} // namespace vardell
