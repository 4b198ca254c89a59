/*
 * Edits one job status in a dialog: the shared object's values go into the controls and come back
 * on saving, and a snapshot taken after construction serves RevertChanges. Storing is followed by
 * a new sort of the shared status list, as an edit may move the status to another place. Only then
 * is the change announced, with the status's index in the sorted list.
 */
#include "forms/jobs/ufrmJobStatusEditor.h"

#include "core/Container.h"
#include "core/SessionLookups.h"
#include "forms/framework/AppNotifier.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Layout.h"
#include "platform_qt/ErrorGuard.h"
#include "rest/JobStatusServiceIntf.h"

#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace vardell {

TfrmJobStatusEditor::TfrmJobStatusEditor(QWidget* AOwner, std::shared_ptr<IJobStatus> AJobStatus,
                                         TContainer* AContainer)
    : TfrmCustomDataEditor(AOwner)
    , FJobStatus(std::move(AJobStatus))
    , FContainer(AContainer ? *AContainer : GlobalContainer()) {
    setWindowTitle(tr("Job Status Editor"));
    grpDetails = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpDetails"));
    grpDetails->SetCaption(tr("Details"));
    edtDescription = new TTextEdit;
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    grpDetails->CreateItem(QStringLiteral("lciDescription"), tr("Description"), edtDescription);
    edtSortOrder = new TSpinEdit;
    edtSortOrder->setObjectName(QStringLiteral("edtSortOrder"));
    // The box also clamps what is loaded: a stored 1200000 would show, and on OK be saved, as
    // 999999.
    edtSortOrder->setRange(0, 999999);
    // Emptying the box changes no value, yet it is an edit (it saves 0).
    // (The spin box tells no change of a text that is not a number: its line edit does.)
    ConnectGuarded(edtSortOrder->findChild<QLineEdit*>(), &QLineEdit::textEdited, this,
                   [this](const QString& AText) {
                       // Only the emptied box is reported here, as a typed number raises the box's
                       // own change event. textEdited comes from the user's typing alone, so
                       // loading the value does not trigger it.
                       if (AText.trimmed().isEmpty())
                           DoDataChange(edtSortOrder);
                   });
    grpDetails->CreateItem(QStringLiteral("lciSortOrder"), tr("Sort Order"), edtSortOrder);
    chkActive = new TCheckBox(tr("Active"));
    chkActive->setObjectName(QStringLiteral("chkActive"));
    grpDetails->CreatePlainItem(QStringLiteral("lciActive"), chkActive);
    chkCompleted = new TCheckBox(tr("Completed"));
    chkCompleted->setObjectName(QStringLiteral("chkCompleted"));
    grpDetails->CreatePlainItem(QStringLiteral("lciCompleted"), chkCompleted);
    chkAllowJobChanges = new TCheckBox(tr("Allow Job Changes"));
    chkAllowJobChanges->setObjectName(QStringLiteral("chkAllowJobChanges"));
    lciAllowJobChanges =
        grpDetails->CreatePlainItem(QStringLiteral("lciAllowJobChanges"), chkAllowJobChanges);
    // Hidden but still in use: the box is loaded and saved like the others, which carries the
    // stored setting through an edit unchanged.
    lciAllowJobChanges->setVisible(false);
}

TfrmJobStatusEditor::~TfrmJobStatusEditor() {
    // The snapshot belongs to a base class and would otherwise outlive FJobStatus.
    FMemento.reset();
}

void TfrmJobStatusEditor::AfterConstruction() {
    TfrmCustomDataEditor::AfterConstruction();
    TakeSnapshot(FJobStatus);
}

QWidget* TfrmJobStatusEditor::GetControlForField(const std::string& AFieldName) {
    if (AFieldName == "Description")
        return edtDescription;
    if (AFieldName == "SortOrder")
        return edtSortOrder;
    return TfrmCustomDataEditor::GetControlForField(AFieldName);
}

void TfrmJobStatusEditor::mLoadData() {
    edtDescription->SetText(FJobStatus->GetDescription());
    edtSortOrder->setValue(FJobStatus->GetSortOrder());
    chkActive->SetChecked(FJobStatus->GetIsActive());
    chkCompleted->SetChecked(FJobStatus->GetIsCompleted());
    chkAllowJobChanges->SetChecked(FJobStatus->GetAllowJobChanges());
    TfrmCustomDataEditor::mLoadData();
}

void TfrmJobStatusEditor::mSaveData() {
    FJobStatus->SetDescription(edtDescription->Text());
    // The text being edited: an emptied spin edit saves 0.
    const QString sortOrder = edtSortOrder->cleanText().trimmed();
    // After a box showing 25 is emptied, its value() is still 25, so the text decides: an empty
    // one gives 0, "30" gives 30.
    FJobStatus->SetSortOrder(sortOrder.isEmpty() ? 0 : sortOrder.toInt());
    FJobStatus->SetIsCompleted(chkCompleted->Checked());
    FJobStatus->SetIsActive(chkActive->Checked());
    FJobStatus->SetAllowJobChanges(chkAllowJobChanges->Checked());
    PersistData();
}

void TfrmJobStatusEditor::PersistData() {
    TfrmCustomDataEditor::PersistData();
    const auto service = FContainer.Resolve<IJobStatusService>();
    const auto list = JobStatusList();
    // Only a newly inserted status is appended; an updated one is already in the list and would
    // appear twice. If PersistEntity throws, the list stays as it was.
    if (PersistEntity(FJobStatus, *service))
        list->push_back(FJobStatus);
    // Needed after an update too, since the sort order may have changed. The sort is stable, so
    // statuses that compare equal keep their places and do not jump about with each save.
    std::stable_sort(list->begin(), list->end(), SortBySortOrder());
    // Looked up after the sort, because the sort can move the status: one appended at index 3 may
    // end at index 1, and 1 is what the message must carry.
    const auto found = std::find(list->begin(), list->end(), FJobStatus);
    PostAppMessage(cMsgJobStatusesChanged, found == list->end() ? 0 : found - list->begin());
}

void TfrmJobStatusEditor::RevertChanges() {
    // Restores the values only; the list needs no new sort, as it is sorted only once a status has
    // been stored.
    RestoreSnapshot(FJobStatus, FContainer);
}

} // namespace vardell
