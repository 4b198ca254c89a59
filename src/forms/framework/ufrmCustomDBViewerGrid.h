#pragma once
// The record page with a grid: the rows of the page's table in grdData, read-only, one whole row
// selected at a time. The grid shows the table from the first show on (bound to the table's own
// data source, its key the page's key field); every refresh then focuses the first record (the
// first record of the first group when the rows are grouped, the group expanded). A double-click
// edits; a change of the focused record updates the actions.

#include "forms/framework/Grid.h"
#include "forms/framework/udtmSS.h"
#include "forms/framework/ufrmCustomDBViewerBase.h"

namespace vardell {

class TfrmCustomDBViewerGrid : public TfrmCustomDBViewerBase {
    Q_OBJECT
public:
    TfrmCustomDBViewerGrid(QWidget* AOwner, TDATable* ADataSet);
    ~TfrmCustomDBViewerGrid() override;

    static std::string StaticClassName() { return "TfrmCustomDBViewerGrid"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The grid and its rows: tvData reads the table's own data source; its first column
    // tvData_Id (hidden) holds "Id". Pages add their columns to tvData in their constructors.
    TGridView* grdData = nullptr;
    TDataRowsModel* tvData = nullptr;
    int tvData_Id = -1; // the column index

    // The grid's styles.
    TStyleValues stlBold;
    TStyleValues stlSearchText;
    TStyleValues stlNormal;
    TStyleValues stlContentOdd;

    // The base step, then the first record is focused (see the header comment).
    void RefreshData() override;

protected:
    void AfterConstruction() override;
    void FormShow(QObject* ASender) override;
    void DoFormFirstShow() override;
};

} // namespace vardell
