/*
 * Drives a record page by messages: FormMessage turns each number into a call of a virtual
 * operation that the page overrides as needed. A refresh drops the data set, and the end of the
 * outermost one triggers the reload of the current record, so the details follow the new rows. The
 * data set is reached through dsData, FDataSet and, when the page holds it, FOwnedDataSet; these
 * must change together.
 */
#include "forms/framework/ufrmCustomDataViewerBase.h"

#include "core/Exceptions.h"
#include "core/Registry.h"
#include "data_access/MemDataTable.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"

namespace vardell {

TfrmCustomDataViewerBase::TfrmCustomDataViewerBase(QWidget* AOwner)
    : TfrmCustom(AOwner), dsData(std::make_unique<TDataSource>()) {
    setObjectName(QStringLiteral("frmCustomDataViewerBase"));
    BuildRecordPageComponents(*this);
    actReloadRecord = MakeMessageAction(*this, "actReloadRecord", QString(), 0);
    ConnectGuarded(actReloadRecord, &QAction::triggered, this, [this] {
        // The actions are updated first, then the record is reloaded, in the order of the two
        // posts.
        PostFormMessage(cMsgRecordUpdateActions);
        PostFormMessage(cMsgReloadRecord);
    });
}

TfrmCustomDataViewerBase::~TfrmCustomDataViewerBase() {
    // Unlinks before freeing: FOwnedDataSet is declared after dsData and would otherwise go first,
    // leaving dsData with a dangling pointer.
    dsData->SetDataSet(nullptr);
    FDataSet = nullptr;
    FOwnedDataSet.reset();
}

void TfrmCustomDataViewerBase::AfterConstruction() {
    TfrmCustom::AfterConstruction();
    ApplyRecordPageLook(*this);
    FCurrentRecordId = -1;
    FRefreshCount = 0;
}

void TfrmCustomDataViewerBase::FormMessage(int AMessage, std::int64_t AWParam) {
    switch (AMessage) {
    case cMsgRefreshDataset:
        RefreshData();
        break;
    case cMsgRecordUpdateActions:
        UpdateActions();
        break;
    case cMsgRecordSearch:
        Search();
        break;
    case cMsgRecordClearSearch:
        ClearSearch();
        break;
    case cMsgNewRecord:
        New();
        break;
    case cMsgEditRecord:
        Edit();
        break;
    case cMsgDeleteRecord:
        if (ConfirmDelete())
            DeleteRecord();
        break;
    case cMsgReloadRecord:
        // Clearing comes first because LoadCurrentRecord may return early, for example on an empty
        // data set, and old details would then stay.
        ClearCurrentRecord();
        LoadCurrentRecord();
        break;
    case cMsgCopyRecord:
        Copy();
        break;
    case cMsgRecordPrint:
        Print();
        break;
    case cMsgRecordFromXml:
        FromXml();
        break;
    case cMsgRecordToXml:
        ToXml();
        break;
    default:
        TfrmCustom::FormMessage(AMessage, AWParam);
        break;
    }
}

void TfrmCustomDataViewerBase::FormShow(QObject* ASender) {
    TfrmCustom::FormShow(ASender);
    FitLayoutControlHeight(*this);
}

void TfrmCustomDataViewerBase::DoFormFirstShow() {
    TfrmCustom::DoFormFirstShow();
    actRefreshDataset->trigger();
    UpdateActions();
}

void TfrmCustomDataViewerBase::BeginRefresh() { ++FRefreshCount; }

// With a refresh nested in another the count goes 1, 2, 1, 0, and only the step to 0 triggers the
// reload. The check keeps an unmatched call from making the count negative.
void TfrmCustomDataViewerBase::EndRefresh() {
    if (FRefreshCount <= 0)
        throw EkwDeveloperException("EndRefresh without BeginRefresh");
    if (--FRefreshCount == 0)
        actReloadRecord->trigger();
}

void TfrmCustomDataViewerBase::RefreshData() {
    BeginRefresh();
    try {
        FreeDataSet();
    } catch (...) {
        // The count must drop on failure too; left at 1, it would keep later refreshes from
        // reaching 0 and reloading.
        EndRefresh();
        throw;
    }
    EndRefresh();
}

void TfrmCustomDataViewerBase::SetDataSet(std::unique_ptr<TMemDataTable> ADataSet) {
    TMemDataTable* dataSet = ADataSet.get();
    // The new table is linked before the move below frees the old one, so dsData does not point at
    // freed memory in between.
    dsData->SetDataSet(dataSet);
    FDataSet = dataSet;
    FOwnedDataSet = std::move(ADataSet);
}

void TfrmCustomDataViewerBase::SetDataSet(TMemDataTable* ADataSet) {
    dsData->SetDataSet(ADataSet);
    FDataSet = ADataSet;
    // Passing the table already held keeps it owned; freeing it here would destroy the one just
    // linked.
    if (FOwnedDataSet.get() != ADataSet)
        FOwnedDataSet.reset();
}

void TfrmCustomDataViewerBase::FreeDataSet() {
    if (!OwnsDataSet() || FDataSet == nullptr)
        return;
    dsData->SetDataSet(nullptr);
    FDataSet = nullptr;
    FOwnedDataSet.reset();
}

int TfrmCustomDataViewerBase::GetRecordCount() const {
    return FDataSet == nullptr ? 0 : FDataSet->RecordCount();
}

// When it returns early, FCurrentRecordId keeps its previous value.
void TfrmCustomDataViewerBase::LoadCurrentRecord() {
    if (FDataSet == nullptr || !TrackCurrentRecord() || !FDataSet->Active())
        return;
    const int key = FDataSet->Schema().IndexOf(GetKeyFieldName());
    if (key < 0 || FDataSet->IsEmpty())
        return;
    FCurrentRecordId = static_cast<std::int32_t>(FDataSet->FieldValue(key).AsInteger());
}

int TfrmCustomDataViewerBase::GetCurrentId() {
    if (FDataSet == nullptr)
        return -1;
    return static_cast<int>(FDataSet->FieldByName(GetKeyFieldName()).AsInteger());
}

void TfrmCustomDataViewerBase::UpdateActions() {
    const bool hasRecords = GetRecordCount() > 0;
    actEdit->setEnabled(hasRecords);
    actCopy->setEnabled(hasRecords);
    actDelete->setEnabled(hasRecords);
}

void TfrmCustomDataViewerBase::Search() {
    actRefreshDataset->trigger();
    SelectAndFocusSearch();
}

void TfrmCustomDataViewerBase::ClearSearch() {
    edtSearch->clear();
    actRefreshDataset->trigger();
    edtSearch->setFocus();
}

bool TfrmCustomDataViewerBase::ConfirmDelete() {
    const std::shared_ptr<IDialogs> dialogs = Dialogs();
    if (!dialogs)
        throw EkwDeveloperException("No dialogs are installed to ask before the delete");
    return dialogs->MessageDlg(cConfirmDeleteRecord, TMsgDlgType::mtConfirmation,
                               {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) == TMsgDlgBtn::mbYes;
}

std::string TfrmCustomDataViewerBase::GetGridsRegistryKey() const { return GetAppRegistryKey() + "\\Grids"; }

} // namespace vardell
