/*
 * Sets up the columns of the e-mail grid and keeps its changing actions off. The constructor adds
 * the columns through one helper and keeps the index each call returns. User, type and status are
 * shown through lookup lists owned by dtmSS, so that module must exist before the page is made.
 */
#include "forms/shell/ufrmEmail.h"

#include "core/Raise.h"

namespace vardell {

namespace {

// Without ACombo the column has no lookup list. A column added with AVisible false, as BCC is,
// belongs to the model but starts hidden.
int AddColumn(TDataRowsModel& AModel, const char* AName, const char* AField, const char* ACaption,
              TImageComboProperties* ACombo = nullptr, bool AVisible = true) {
    TGridColumn column;
    column.Name = AName;
    column.FieldName = AField;
    column.Caption = ACaption;
    column.Visible = AVisible;
    column.ImageComboProperties = ACombo;
    return AModel.AddColumn(column);
}

} // namespace

TfrmEmail::TfrmEmail(QWidget* AOwner, TDATable* ADataSet)
    : TfrmCustomDBViewerGrid(AOwner, ADataSet) {
    setObjectName(QStringLiteral("frmEmail"));
    setWindowTitle(QStringLiteral("Emails"));
    // Checked before the first column is added, because the lookup columns take addresses of
    // members of dtmSS.
    if (dtmSS == nullptr)
        RaiseDeveloperError("The e-mail page needs the lookup module.");
    TDataRowsModel& rows = *tvData;
    tvDataCreatedDate = AddColumn(rows, "tvDataCreatedDate", "CreatedDate", "Created Date");
    tvDataUserId = AddColumn(rows, "tvDataUserId", "UserId", "User", &dtmSS->cbxUsers);
    tvDataEmailTypeId =
        AddColumn(rows, "tvDataEmailTypeId", "EmailTypeId", "Email Type", &dtmSS->cbxEmailType);
    tvDataStatusId = AddColumn(rows, "tvDataStatusId", "StatusId", "Status", &dtmSS->cbxEmailStatus);
    tvDataToAddress = AddColumn(rows, "tvDataToAddress", "ToAddress", "To");
    tvDataCCAddress = AddColumn(rows, "tvDataCCAddress", "CCAddress", "CC");
    tvDataBCC = AddColumn(rows, "tvDataBCC", "BCC", "BCC", nullptr, false);
    tvDataFromAddress = AddColumn(rows, "tvDataFromAddress", "FromAddress", "From");
    tvDataSubject = AddColumn(rows, "tvDataSubject", "Subject", "Subject");
    UpdateActions();
}

void TfrmEmail::UpdateActions() {
    // The inherited step goes first so that the disabling below has the last word on these
    // actions.
    TfrmCustomDBViewerGrid::UpdateActions();
    for (QAction* action : {actNew, actEdit, actDelete, actCopy, actPrint})
        action->setEnabled(false);
}

} // namespace vardell
