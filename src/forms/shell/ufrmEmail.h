#pragma once
// "Emails": the e-mails the account stored for sending, with their type and the status the
// server records, on the table store's e-mail table. The page only shows them: New, Edit,
// Delete, Copy and Print stay disabled, and no row is changed or deleted from here. Refresh reads
// the table from the server again, so a status the server changed shows up.

#include "forms/framework/ufrmCustomDBViewerGrid.h"

#include <string>

namespace vardell {

class TfrmEmail : public TfrmCustomDBViewerGrid {
    Q_OBJECT
public:
    // ADataSet: the table store's e-mail table, opened for the account; it outlives the page.
    TfrmEmail(QWidget* AOwner, TDATable* ADataSet);

    static std::string StaticClassName() { return "TfrmEmail"; }
    std::string ClassName() const override { return StaticClassName(); }

    // Refresh closes the table and opens it again: a fetch from the server.
    bool ReopenOnRefresh() const override { return true; }
    // Every action that would change, copy or print a row disabled.
    void UpdateActions() override;
    // The page has no row editor: nothing is inserted, edited or deleted.
    bool CanEdit() override { return false; }
    void New() override {}
    void Delete() override {}
    void DeleteRecord() override {}
    TDataEditorClass GetDataEditorClass() const override { return {}; }

    // --- columns (indexes in tvData) ---
    int tvDataCreatedDate = -1;
    int tvDataUserId = -1;
    int tvDataEmailTypeId = -1;
    int tvDataStatusId = -1;
    int tvDataToAddress = -1;
    int tvDataCCAddress = -1;
    int tvDataBCC = -1;
    int tvDataFromAddress = -1;
    int tvDataSubject = -1;
};

} // namespace vardell
