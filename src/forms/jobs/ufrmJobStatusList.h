#pragma once
// The list of the account's job statuses, shown as a modal dialog: add, edit, delete, and choose
// the default status that new jobs take. The grid shows the program-wide status list in place (no
// paging, no search row); every change is announced to the other forms with the job statuses
// message, whose parameter names the row to focus (0: none).

#include "entities/JobStatusIntf.h"
#include "forms/framework/ufrmCustomListViewerGrid.h"

#include <memory>
#include <string>

namespace vardell {

class IDataCache;
class TContainer;
class TJobStatusListDataSource;

class TfrmJobStatusList : public TfrmCustomListViewerGrid {
    Q_OBJECT
public:
    // AContainer: where the services come from (nullptr: the program's).
    explicit TfrmJobStatusList(QWidget* AOwner = nullptr, TContainer* AContainer = nullptr);
    ~TfrmJobStatusList() override;

    static std::string StaticClassName() { return "TfrmJobStatusList"; }
    std::string ClassName() const override { return StaticClassName(); }

    // --- components ---
    QAction* actSetDefault;
    QToolButton* tbbSetDefault;

    TJobStatusListDataSource* ListDataSource() const noexcept { return FListDataSource.get(); }
    // The focused status, or nullptr.
    const std::shared_ptr<IJobStatus>& JobStatus() const noexcept { return FJobStatus; }

    int GetRecordCount() override;
    void Initialise() override;
    void LoadData() override;
    void ShowData() override;
    void ShowDetail() override;
    void ClearDetail() override;
    void New() override;
    void Edit() override;
    void DoDelete() override;
    void UpdateActions() override;
    // Makes the focused status the account's default.
    void SetDefault();

private:
    // Opens the editor on AJobStatus modally over the list, then refreshes.
    void RunEditor(const std::shared_ptr<IJobStatus>& AJobStatus);

    TContainer& FContainer;
    std::shared_ptr<IDataCache> FDataCache;
    std::unique_ptr<TJobStatusListDataSource> FListDataSource;
    std::shared_ptr<IJobStatus> FJobStatus;
};

} // namespace vardell
