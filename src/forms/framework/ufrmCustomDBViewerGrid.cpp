/*
 * Adds a grid to the table page and keeps it in step with the table. The constructor creates grid
 * and row model unconnected, so derived pages can still add columns; the first show loads the rows
 * and joins the two. From then on a refresh reloads changed rows and returns to the first record,
 * and grid events reach the page through its posted actions.
 */
#include "forms/framework/ufrmCustomDBViewerGrid.h"

#include "data_access/Primitives.h"
#include "forms/framework/Layout.h"

#include <QBoxLayout>
#include <QCoreApplication>

namespace vardell {

TfrmCustomDBViewerGrid::TfrmCustomDBViewerGrid(QWidget* AOwner, TDATable* ADataSet)
    : TfrmCustomDBViewerBase(AOwner, ADataSet) {
    setObjectName(QStringLiteral("frmCustomDBViewerGrid"));

    stlBold.Bold = true;
    stlSearchText.TextColor = QColor(Qt::blue);
    stlNormal.Color = QColor(Qt::white);
    stlContentOdd.Color = ColorFromTColor(16775159);

    grdData = new TGridView(this);
    grdData->setObjectName(QStringLiteral("grdData"));
    // Below the search box and the toolbar, taking the rest of the page.
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->addWidget(grdData, 1);

    tvData = new TDataRowsModel(ADataSet != nullptr ? ADataSet->DataSource() : nullptr, this);
    tvData->setObjectName(QStringLiteral("tvData"));
    TGridColumn id;
    id.Name = "tvData_Id";
    id.FieldName = "Id";
    id.Caption = "Id";
    id.Visible = false;
    tvData_Id = tvData->AddColumn(id);

    // Both handlers just trigger actions, so the work starts after the grid's event has returned,
    // and a disabled actEdit ignores the double-click.
    grdData->OnDblClick = [this](int) { actEdit->trigger(); };
    grdData->OnFocusedRecordChanged = [this](int) { actUpdateActions->trigger(); };
}

TfrmCustomDBViewerGrid::~TfrmCustomDBViewerGrid() {
    // The grid lets go of its rows before they go, telling the page nothing more.
    if (grdData != nullptr) {
        // Handlers go first, because detaching the model could move the focused record and call
        // into a page that is being destroyed.
        grdData->OnFocusedRecordChanged = nullptr;
        grdData->OnDblClick = nullptr;
        grdData->SetGridModel(nullptr);
    }
}

void TfrmCustomDBViewerGrid::AfterConstruction() {
    TfrmCustomDBViewerBase::AfterConstruction();
    grdData->setProperty("SkinName", QString::fromStdString(CurrentSkinController().SkinName));
}

void TfrmCustomDBViewerGrid::FormShow(QObject* ASender) {
    // Read before the base call, which may clear the flag.
    const bool firstShow = FFormFirstShow;
    TfrmCustomDBViewerBase::FormShow(ASender);
    if (firstShow)
        grdData->setFocus();
}

void TfrmCustomDBViewerGrid::DoFormFirstShow() {
    TfrmCustomDBViewerBase::DoFormFirstShow();
    // Lets the refresh queued by the base step run while the grid has no model: RefreshData then
    // stops after the base part.
    QCoreApplication::processEvents();
    const int key = tvData->ColumnByField(GetKeyFieldName());
    if (key >= 0)
        tvData->SetIdColumn(key);
    // The rows are read with the columns the page added since the model was made.
    tvData->Reload();
    grdData->SetGridModel(tvData);
}

void TfrmCustomDBViewerGrid::RefreshData() {
    TfrmCustomDBViewerBase::RefreshData();
    // No model means the first show has not finished; DoFormFirstShow loads the rows itself.
    if (grdData->GridModel() == nullptr)
        return;
    tvData->ReloadIfChanged();
    grdData->FocusFirstRecord();
}

} // namespace vardell
