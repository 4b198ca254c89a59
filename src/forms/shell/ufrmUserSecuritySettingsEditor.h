#pragma once
// "User Security Settings": the rights of the account's users who are not administrators. It
// edits the security settings the logged-in account holds, in place, and saves the whole account
// on OK (the account dialogs' base).
//
// The module and report rights are two grids over memory tables, one row per module or report,
// found again by their label when saved. A right that cannot be set (the edit right of
// "Settings") has a null cell, drawn silver, that cannot be edited; saving writes a null cell as
// false. The rights of Cutouts and Finishes have no row and are left as they are. Starting to
// edit any cell marks the data changed, even when the value ends as it was.

#include "data_access/MemDataTable.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Grid.h"
#include "forms/framework/GridModels.h"
#include "forms/shell/ufrmMyAccountBaseEditor.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vardell {

class IModuleSecurityOptions;
class IPrintSecurityOptions;
class IUserSecuritySettings;
class TContainer;

class TfrmUserSecuritySettingsEditor : public TfrmMyAccountBaseEditor {
    Q_OBJECT
public:
    explicit TfrmUserSecuritySettingsEditor(TContainer* AContainer = nullptr);
    ~TfrmUserSecuritySettingsEditor() override;

    static std::string StaticClassName() { return "TfrmUserSecuritySettingsEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The settings the dialog edits (the account's own).
    const std::shared_ptr<IUserSecuritySettings>& UserSecuritySettings() const {
        return FUserSecuritySettings;
    }

    // The module grid, the report grid, the quotation controls and the export box from the
    // settings; then the inherited step.
    void mLoadData() override;
    // The inherited step; the grids' pending edits posted and every right written into the
    // settings; then PersistData.
    void mSaveData() override;

    // --- components ---
    TLabel* lblHelp;
    TLayoutGroup* grpColumns;
    TLayoutGroup* grpModuleSecurity;
    TLayoutGroup* grpPrintAndExport;
    TLayoutGroup* grpPrintSecurity;
    TLayoutGroup* grpExportSecurity;
    TLayoutGroup* grpQuotationSecurity;
    TGridView* tvModules;
    TGridView* tvPrint;
    TCheckBox* chkExportDXF;
    TCheckBox* chkAllowPercentDiscount;
    TCheckBox* chkAllowAmountDiscount;
    TCheckBox* chkAllowTotalOverride;
    TCheckBox* chkAllowAdminOverride;
    TCheckBox* chkShowDetailedBreakdown;
    TCheckBox* chkShowCostsAndProfit;
    TSpinEdit* edtMaxDiscountPercent;
    TSpinEdit* edtDiscountIncrement;

    // The memory tables behind the grids and their models.
    TMemDataTable tblModuleSecurity{nullptr};
    TMemDataTable tblPrintSecurity{nullptr};
    TDataSource dsModuleSecurity{&tblModuleSecurity};
    TDataSource dsPrintSecurity{&tblPrintSecurity};
    TDataRowsModel* ModuleModel() const { return FModuleModel.get(); }
    TDataRowsModel* PrintModel() const { return FPrintModel.get(); }

protected:
    // The inherited step; then the settings of the new account.
    void TakeAccount(const std::shared_ptr<IMyAccount>& AAccount) override;

private:
    // One row of a grid: its label and the option object behind it.
    struct TModuleRow {
        const char* Label;
        std::function<std::shared_ptr<IModuleSecurityOptions>(const IUserSecuritySettings&)> Options;
    };
    struct TPrintRow {
        const char* Label;
        std::function<std::shared_ptr<IPrintSecurityOptions>(const IUserSecuritySettings&)> Options;
    };
    static const std::vector<TModuleRow>& ModuleRows();
    static const std::vector<TPrintRow>& PrintRows();

    void SetupGrid(TGridView& AGrid, TDataRowsModel& AModel);
    void LoadModules();
    void LoadPrints();
    void LoadQuotation();
    void SaveModules();
    void SavePrints();
    void SaveQuotation();
    // Whether the module cell of ARecord in AColumn may be edited: its right can be set.
    bool ModuleCellEditable(int ARecord, int AColumn) const;
    // The silver style for a module cell without value.
    const TStyleValues* ModuleCellStyle(int ARecord, int AColumn) const;

    std::shared_ptr<IUserSecuritySettings> FUserSecuritySettings;
    std::unique_ptr<TDataRowsModel> FModuleModel;
    std::unique_ptr<TDataRowsModel> FPrintModel;
    int FModuleViewColumn = -1;
    int FModuleEditColumn = -1;
};

} // namespace vardell
