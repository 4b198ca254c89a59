#pragma once
// "DXF Allowance Settings": the account's DXF allowances per glass thickness, one tab per
// allowance list, one grid row per thickness, each amount in inches and in whole millimetres.
// The two amounts are edited independently; neither is converted from the other.
//
// The grid shows a memory table of the current tab's list. A list that is empty when its tab is
// shown gets one zero entry per glass thickness of the table store first. Before the tab changes
// and on OK the rows are read back into the list: every amount is parsed first, so a text that
// does not read (its message: "%s is not valid in inches") changes nothing, keeps the tab and,
// on OK, leaves the dialog open.

#include "data_access/MemDataTable.h"
#include "forms/framework/Grid.h"
#include "forms/framework/GridModels.h"
#include "forms/framework/Layout.h"
#include "forms/shell/ufrmMyAccountBaseEditor.h"

#include <map>
#include <memory>
#include <string>

namespace vardell {

class IDXFAllowanceList;
class IDXFAllowances;
class TContainer;

class TfrmDXFAllowanceEditor : public TfrmMyAccountBaseEditor {
    Q_OBJECT
public:
    explicit TfrmDXFAllowanceEditor(TContainer* AContainer = nullptr);
    ~TfrmDXFAllowanceEditor() override;

    static std::string StaticClassName() { return "TfrmDXFAllowanceEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The allowances the dialog edits (the account's own).
    const std::shared_ptr<IDXFAllowances>& Allowances() const { return FAllowances; }
    // The list of the current tab.
    std::shared_ptr<IDXFAllowanceList> CurrentList() const;

    // The current tab's rows (see the header comment); then the inherited step.
    void mLoadData() override;
    // The inherited step, the current tab read back into its list, then PersistData.
    void mSaveData() override;

    // --- components ---
    TLayoutTabBar* TabControl;
    TGridView* tvAllowances;
    TMemDataTable tblAllowances{nullptr};
    TDataSource dsAllowances{&tblAllowances};
    TDataRowsModel* AllowancesModel() const { return FModel.get(); }

protected:
    // The inherited step; then the allowances of the new account and their tabs' lists.
    void TakeAccount(const std::shared_ptr<IMyAccount>& AAccount) override;

private:
    class TChangeListener;
    // FAllowances and FTabs from the account.
    void TakeAllowances();
    // The grid's rows from the current tab's list.
    void LoadRows();
    // The grid's rows into the current tab's list.
    void StoreRows();
    // Before the tab changes: the rows stored (an error refuses the change).
    bool TabChanging(int AFrom, int ATo);

    std::shared_ptr<IDXFAllowances> FAllowances;
    // The lists by tab caption.
    std::map<std::string, std::shared_ptr<IDXFAllowanceList>> FTabs;
    std::unique_ptr<TDataRowsModel> FModel;
    std::unique_ptr<TChangeListener> FListener;
    bool FLoadingRows = false;
};

} // namespace vardell
