/*
 * Shows and changes the job statuses straight on the program-wide list: the grid's source, the
 * sort in LoadData and the removal in DoDelete work on what JobStatusList() returns. Initialise
 * has to run before the loading and showing methods, because it resolves the cache and builds the
 * source they use. ShowDetail keeps the focused status in FJobStatus, and editing, deleting and
 * setting the default act on that. Deleting and setting the default post cMsgJobStatusesChanged;
 * the handler connected in Initialise answers that message by redrawing the grid.
 */
#include "forms/jobs/ufrmJobStatusList.h"

#include "core/Container.h"
#include "core/SessionLookups.h"
#include "forms/framework/AppNotifier.h"
#include "forms/jobs/ListDataSource.h"
#include "forms/jobs/ufrmJobStatusEditor.h"
#include "models/CacheIntf.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"
#include "platform_qt/HourGlass.h"
#include "rest/JobStatusServiceIntf.h"

#include <algorithm>

namespace vardell {

namespace {

// Hides the button AButton of ABar (with the place it takes).
void HideToolButton(QToolBar* ABar, QWidget* AButton) {
    // A widget placed on a QToolBar is shown and hidden through the action that addWidget made for
    // it, so the action is looked up by its widget; hiding the button directly would not last.
    for (QAction* action : ABar->actions())
        if (ABar->widgetForAction(action) == AButton)
            action->setVisible(false);
}

} // namespace

TfrmJobStatusList::TfrmJobStatusList(QWidget* AOwner, TContainer* AContainer)
    : TfrmCustomListViewerGrid(AOwner)
    , FContainer(AContainer ? *AContainer : GlobalContainer()) {
    setWindowTitle(tr("Job Status List"));
    actSetDefault = new QAction(tr("Set Default"), this);
    actSetDefault->setObjectName(QStringLiteral("actSetDefault"));
    actSetDefault->setToolTip(tr("Set Default"));
    ActionList.append(actSetDefault);
    ConnectGuarded(actSetDefault, &QAction::triggered, this, [this] { SetDefault(); });
    ToolbarData->addSeparator();
    tbbSetDefault = new QToolButton;
    tbbSetDefault->setObjectName(QStringLiteral("tbbSetDefault"));
    tbbSetDefault->setDefaultAction(actSetDefault);
    ToolbarData->addWidget(tbbSetDefault);
    HideToolButton(ToolbarData, tbbCopy);
    HideToolButton(ToolbarData, cmdPrint);
    // Hiding the toolbar buttons does not touch the actions behind them; an invisible action
    // cannot be chosen from a menu either.
    actCopy->setVisible(false);
    actPrint->setVisible(false);
    grpSearchTop->setVisible(false);
}

TfrmJobStatusList::~TfrmJobStatusList() {
    // The members of this class are destroyed before the base class's widgets, so the grid must
    // let go of FListDataSource first or it would be left with a dangling pointer.
    tvData->SetGridModel(nullptr);
}

void TfrmJobStatusList::Initialise() {
    FDataCache = FContainer.Resolve<IDataCache>();
    FListDataSource = std::make_unique<TJobStatusListDataSource>(JobStatusList());
    auto& source = *FListDataSource;
    source.AddSourceColumn({.Name = "tvData_Id", .FieldName = "Id", .Caption = "", .Visible = false}, 0);
    source.AddSourceColumn({.Name = "tvData_SortOrder", .FieldName = "SortOrder", .Caption = "Sort"}, 1);
    source.AddSourceColumn(
        {.Name = "tvData_Description", .FieldName = "Description", .Caption = "Description"}, 2);
    source.AddSourceColumn(
        {.Name = "tvData_Default", .FieldName = "IsDefault", .Caption = "Default?", .CheckBox = true}, 3);
    source.AddSourceColumn(
        {.Name = "tvData_IsActive", .FieldName = "IsActive", .Caption = "Active?", .CheckBox = true}, 4);
    source.AddSourceColumn(
        {.Name = "tvData_IsCompleted", .FieldName = "IsCompleted", .Caption = "Complete?", .CheckBox = true},
        5);
    // The grid receives a plain pointer; FListDataSource stays the owner, which is why the
    // destructor detaches it.
    SetGridModel(FListDataSource.get());
    ConnectGuarded(&TAppNotifier::Instance(), &TAppNotifier::Changed, this,
                   [this](int AMessage, qint64 AWParam) {
                       if (AMessage != cMsgJobStatusesChanged)
                           return;
                       // The redraw comes before the focus, so that the row named by the message
                       // is already in the grid. Index 3 focuses the fourth row; the 0 sent by
                       // DoDelete and SetDefault moves nothing.
                       ShowData();
                       if (AWParam != 0)
                           tvData->FocusRecord(static_cast<int>(AWParam));
                   });
}

int TfrmJobStatusList::GetRecordCount() {
    return static_cast<int>(JobStatusList()->size());
}

void TfrmJobStatusList::LoadData() {
    TfrmCustomListViewerGrid::LoadData();
    THourGlass hourGlass;
    FDataCache->RefreshJobStatuses();
    // The grid shows the statuses by sort order; the list keeps that order, so that a row
    // named by the change message is the status at that index.
    const auto list = JobStatusList();
    // Stable, so statuses that share a sort order stay in the order the refresh gave them: orders
    // 20, 10, 10 become 10, 10, 20 with the two tens not swapped. It must follow the refresh,
    // which can bring the list back in another order.
    std::stable_sort(list->begin(), list->end(), SortBySortOrder());
}

void TfrmJobStatusList::ShowData() {
    FListDataSource->DataChanged();
    // A refill replaced the entities: the focused row's status is the one now at its index.
    if (tvData->FocusedRecord() >= 0)
        ShowDetail();
}

void TfrmJobStatusList::ShowDetail() {
    FJobStatus = FListDataSource->Item(tvData->FocusedRecord());
}

void TfrmJobStatusList::ClearDetail() {
    FJobStatus.reset();
}

void TfrmJobStatusList::UpdateActions() {
    TfrmCustomListViewerGrid::UpdateActions();
    // Both a row and its status are needed. SetDefault tests the status again, since it is public
    // and can be called without the action.
    actSetDefault->setEnabled(tvData->FocusedRecord() >= 0 && FJobStatus != nullptr);
}

void TfrmJobStatusList::New() {
    // A status the editor did not store (cancelled) goes with the last reference.
    RunEditor(FContainer.Resolve<IJobStatus>());
}

void TfrmJobStatusList::Edit() {
    if (FJobStatus)
        RunEditor(FJobStatus);
}

// The modal result is not looked at, so the list is refreshed after Cancel as well as after OK.
// The inner block frees the editor, and with it the editor's reference to the status, before the
// refresh starts.
void TfrmJobStatusList::RunEditor(const std::shared_ptr<IJobStatus>& AJobStatus) {
    {
        TFormPtr<TfrmJobStatusEditor> editor =
            TfrmCustom::Create<TfrmJobStatusEditor>(nullptr, AJobStatus, &FContainer);
        RequiredDialogs()->ShowModalOver(editor.get(), this);
    }
    actRefresh->trigger();
}

void TfrmJobStatusList::DoDelete() {
    if (!FJobStatus)
        return;
    // The local reference keeps this status alive and identifiable for the removal below, even if
    // FJobStatus is replaced meanwhile.
    const std::shared_ptr<IJobStatus> status = FJobStatus;
    {
        THourGlass hourGlass;
        // The service goes first: if it throws, the list is untouched and the row stays.
        FContainer.Resolve<IJobStatusService>()->Delete(status);
    }
    const auto list = JobStatusList();
    // The comparison is by object and not by Id. A status that is no longer in the list leaves it
    // unchanged.
    list->erase(std::remove(list->begin(), list->end(), status), list->end());
    PostAppMessage(cMsgJobStatusesChanged, 0);
}

void TfrmJobStatusList::SetDefault() {
    if (!FJobStatus)
        return;
    // The message box below runs its own event loop, in which a change message could replace
    // FJobStatus; the copy keeps the text about the status that was set.
    const std::shared_ptr<IJobStatus> status = FJobStatus;
    {
        // The block ends the hourglass before the message box opens, so the user does not answer
        // it under a wait cursor.
        THourGlass hourGlass;
        FContainer.Resolve<IJobStatusService>()->SetDefault(status);
    }
    RequiredDialogs()->MessageDlg("\"" + status->GetDescription() + "\" is now the default Job Status",
                                  TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK});
    PostAppMessage(cMsgJobStatusesChanged, 0);
    actRefresh->trigger();
}

} // namespace vardell
