#pragma once
// The customer page: the program-wide customer list in a grid (all customers, searched in hand,
// not paged) and the panel "Customer Properties" of the focused customer, which only the
// account's own customers may change there. New and Edit open the customer editor; the users
// without the customers' edit right see only Refresh. Sub-account and linked customers are the
// other accounts' and are neither changed nor deleted here. Every change is announced with the
// customers message, whose parameter names the row to focus (0: none).

#include "entities/CustomerIntf.h"
#include "forms/framework/ufrmCustomListViewerGrid.h"
#include "forms/jobs/CustomerFields.h"
#include "models/MementoIntf.h"

#include <memory>
#include <string>

namespace vardell {

class IDataCache;
class TContainer;
class TCustomerListDataSource;

class TfrmCustomerList : public TfrmCustomListViewerGrid, public TCustomerFields {
    Q_OBJECT
public:
    // AContainer: where the services come from (nullptr: the program's).
    explicit TfrmCustomerList(QWidget* AOwner = nullptr, TContainer* AContainer = nullptr);
    ~TfrmCustomerList() override;

    static std::string StaticClassName() { return "TfrmCustomerList"; }
    std::string ClassName() const override { return StaticClassName(); }

    // --- components ---
    TLayoutGroup* grpCustomerProperties;
    TLabel* lblCustomerType;
    TLayoutGroup* grpSaveCancel;
    TButton* btnSave;
    TButton* btnCancel;

    TCustomerListDataSource* ListDataSource() const noexcept { return FListDataSource.get(); }
    // The customer in the panel, or nullptr.
    const std::shared_ptr<ICustomer>& Customer() const noexcept { return FCustomer; }
    bool UnsavedChanges() const noexcept { return FUnsavedChanges; }

    int GetRecordCount() override;
    void Initialise() override;
    void LoadData() override;
    void ShowData() override;
    void ShowDetail() override;
    void ClearDetail() override;
    void SaveDetail() override;
    void PersistDetail() override;
    void CancelDetail() override;
    void New() override;
    void Edit() override;
    void Delete() override;
    void DoDelete() override;
    void UpdateActions() override;
    QWidget* GetControlForField(const std::string& AFieldName) override;

private:
    // Raises the refusal of a customer of another account.
    static void CheckChangeable(const ICustomer& ACustomer);
    void RunEditor(const std::shared_ptr<ICustomer>& ACustomer);
    void PanelChanged();
    void SetSaveCancelVisible(bool AVisible);

    TContainer& FContainer;
    std::shared_ptr<IDataCache> FDataCache;
    std::unique_ptr<TCustomerListDataSource> FListDataSource;
    std::shared_ptr<ICustomer> FCustomer;
    bool FLoadingPanel = false;
    // The snapshot of FCustomer taken when it was shown (or saved).
    std::shared_ptr<IMemento> FMemento;
};

} // namespace vardell
