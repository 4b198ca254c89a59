#pragma once
// The list page with a grid: the grid tvData over the page's model (its id column hidden), the
// local search over every column but the id, paging with a page-size choice (for a paged page),
// and "Save changes?" when the user leaves a record whose detail panel was edited.
//
// A paging page reads FTop (take) and FSkip (skip) in its LoadData, stores the total the server
// reported in FCount, and calls UpdatePagingControls from its ShowData; when one of its own
// filters changes it calls ResetPaging before refreshing.

#include "forms/framework/Grid.h"
#include "forms/framework/ufrmCustomListViewerBase.h"

#include <cstdint>

namespace vardell {

class TImageComboBox;
class TLabel;

class TfrmCustomListViewerGrid : public TfrmCustomListViewerBase {
    Q_OBJECT
public:
    explicit TfrmCustomListViewerGrid(QWidget* AOwner = nullptr);
    ~TfrmCustomListViewerGrid() override;

    static std::string StaticClassName() { return "TfrmCustomListViewerGrid"; }
    std::string ClassName() const override { return StaticClassName(); }

    // --- components ---
    QWidget* grdData;
    TGridView* tvData;
    TLayoutGroup* grpResultPages;
    TButton* btnPrevPage;
    TButton* btnNextPage;
    TImageComboBox* cbxPages;
    TLayoutItem* lciPages;
    TImageComboBox* cbxResultsPerPage;
    TLayoutItem* lciResultsPerPage;
    TLabel* lblCount;

    // The page's records in the grid (not owned); the model's id column is tvData_Id.
    void SetGridModel(TGridModel* AModel);

    // --- virtual operations ---
    virtual bool Paged() { return false; }
    void ResetPaging();
    void UpdatePagingControls();

    void LoadData() override;
    void UpdateActions() override;
    void ApplySearchFilter(const std::string& AFilterText) override;

protected:
    void AfterConstruction() override;

    // The grid's hooks.
    bool tvDataFocusedRecordChanging(int AFrom, int ATo);
    void tvDataFocusedRecordChanged(int ARecord);
    void tvDataDblClick(int ARecord);
    // The paging controls' handlers.
    void btnPrevPageClick();
    void btnNextPageClick();
    void cbxPagesPropertiesChange(QObject* ASender);
    void cbxResultsPerPagePropertiesChange(QObject* ASender);

    // --- fields ---
    bool FUnsavedChanges = false;
    std::int32_t FTop = 0;
    std::int32_t FSkip = 0;
    std::int32_t FCount = 0;

private:
    std::int32_t SelectedPageSize() const;
};

} // namespace vardell
