/*
 * Shows the shared customer list in a grid and lets the focused customer be edited in a panel or
 * in a modal editor. Initialise has to come before loading and showing, since it resolves the
 * cache and makes the data source they use. ShowDetail fills the panel and takes a snapshot; the
 * first edit raises FUnsavedChanges and reveals Save and Cancel. Changes come back through the
 * customers message, whose handler refreshes the rows and, unless edits are pending, the panel.
 */
#include "forms/jobs/ufrmCustomerList.h"

#include "core/Container.h"
#include "core/Exceptions.h"
#include "core/SessionLookups.h"
#include "core/Types.h"
#include "core/UserSecuritySettings.h"
#include "forms/framework/AppNotifier.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"
#include "forms/jobs/ListDataSource.h"
#include "forms/jobs/ufrmCustomerEditor.h"
#include "models/CacheIntf.h"
#include "models/Memento.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"
#include "platform_qt/HourGlass.h"
#include "rest/CustomerServiceIntf.h"

#include <QToolBar>

#include <algorithm>

namespace vardell {

namespace {

const char* const cEntity = "Customer";

// Puts the entity's name in place of %1: "New %1" becomes "New Customer".
QString Captioned(const char* APattern) {
    return QString::fromLatin1(APattern).arg(QString::fromLatin1(cEntity));
}

// Shows or hides the button AButton of ABar (with the place it takes).
void SetToolButtonVisible(QToolBar* ABar, QWidget* AButton, bool AVisible) {
    // A toolbar holds each widget through an action, and it is the action's visibility that
    // counts; hiding the widget itself would not do.
    for (QAction* action : ABar->actions())
        if (ABar->widgetForAction(action) == AButton)
            action->setVisible(AVisible);
}

} // namespace

// The container is kept by reference, so one passed in must outlive the page.
TfrmCustomerList::TfrmCustomerList(QWidget* AOwner, TContainer* AContainer)
    : TfrmCustomListViewerGrid(AOwner)
    , FContainer(AContainer ? *AContainer : GlobalContainer()) {
    setWindowTitle(Captioned("%1 Maintenance"));
    grpCustomerProperties = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpCustomerProperties"));
    grpCustomerProperties->SetCaption(tr("Customer Properties"));
    lblCustomerType = new TLabel;
    lblCustomerType->setObjectName(QStringLiteral("lblCustomerType"));
    grpCustomerProperties->CreateItem(QStringLiteral("lciCustomerType"), tr("Customer Type"),
                                      lblCustomerType);
    // The groups side by side, so that the grid below keeps most of the page.
    TLayoutGroup* grpFields =
        grpCustomerProperties->CreateGroup(QStringLiteral("grpFields"), TLayoutDirection::ldHorizontal);
    grpFields->SetShowCaption(false);
    grpFields->SetShowBorder(false);
    CreateFields(grpFields, tr("Company #"));
    for (TMemo* memo : {memStreetAddress, memMailingAddress, memNotes})
        memo->setMaximumHeight(60);
    grpSaveCancel =
        grpCustomerProperties->CreateGroup(QStringLiteral("grpSaveCancel"), TLayoutDirection::ldHorizontal);
    grpSaveCancel->SetShowCaption(false);
    grpSaveCancel->SetShowBorder(false);
    btnSave = new TButton(tr("Save"));
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setDefault(true);
    grpSaveCancel->CreatePlainItem(QStringLiteral("lciSave"), btnSave);
    btnCancel = new TButton(tr("Cancel"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    grpSaveCancel->CreatePlainItem(QStringLiteral("lciCancel"), btnCancel);
    ConnectGuarded(btnSave, &QPushButton::clicked, this, [this] { SaveDetail(); });
    ConnectGuarded(btnCancel, &QPushButton::clicked, this, [this] { CancelDetail(); });
    ConnectGuarded(btnCopyStreetAddress, &QPushButton::clicked, this, [this] { CopyStreetToMailing(); });
    // Filling the edits from code can raise these events too; PanelChanged tells the two apart by
    // FLoadingPanel. An edit that is no TChangeEventControl is passed over.
    for (QWidget* edit : Edits())
        if (auto* control = dynamic_cast<TChangeEventControl*>(edit))
            control->OnChange = [this](QObject*) { PanelChanged(); };

    // Only the large toolbar, without Copy and Print.
    ToolbarData->setVisible(false);
    ToolbarDataLarge->setVisible(true);
    SetToolButtonVisible(ToolbarDataLarge, tbbCopyLarge, false);
    SetToolButtonVisible(ToolbarDataLarge, cmdPrintLarge, false);
    actCopy->setVisible(false);
    actPrint->setVisible(false);
    actNew->setText(Captioned("New %1"));
    actEdit->setText(Captioned("Edit %1"));
    actDelete->setText(Captioned("Delete %1"));
}

TfrmCustomerList::~TfrmCustomerList() {
    // The snapshot belongs to a base class and would otherwise outlive FCustomer.
    FMemento.reset();
    // The grid belongs to the base class and lives longer than FListDataSource, so it has to let
    // go of the model before that member is destroyed.
    tvData->SetGridModel(nullptr);
}

void TfrmCustomerList::Initialise() {
    FDataCache = FContainer.Resolve<IDataCache>();
    FListDataSource = std::make_unique<TCustomerListDataSource>(CustomerList());
    auto& source = *FListDataSource;
    // The last argument is the column number in TCustomerListDataSource::ColumnValue, not the
    // place in the grid. Column 9, the notes, gets no grid column and shows only in the panel.
    source.AddSourceColumn({.Name = "tvData_Id", .FieldName = "Id", .Caption = "", .Visible = false}, 0);
    source.AddSourceColumn({.Name = "tvData_CustomerType",
                            .FieldName = "CustomerType",
                            .Caption = "",
                            .ImageComboProperties = dtmSS ? &dtmSS->cbxCustomerType : nullptr},
                           1);
    source.AddSourceColumn({.Name = "tvData_CompanyNumber",
                            .FieldName = "CompanyNumber",
                            .Caption = Captioned("%1 #").toStdString()},
                           2);
    source.AddSourceColumn({.Name = "tvData_CompanyName",
                            .FieldName = "CompanyName",
                            .Caption = Captioned("%1 Name").toStdString()},
                           3);
    source.AddSourceColumn(
        {.Name = "tvData_ContactName", .FieldName = "ContactName", .Caption = "Contact Name"}, 4);
    source.AddSourceColumn({.Name = "tvData_Phone", .FieldName = "Phone", .Caption = "Phone"}, 5);
    source.AddSourceColumn({.Name = "tvData_Mobile", .FieldName = "Mobile", .Caption = "Mobile"}, 6);
    source.AddSourceColumn({.Name = "tvData_Fax", .FieldName = "Fax", .Caption = "Fax"}, 7);
    source.AddSourceColumn({.Name = "tvData_Email", .FieldName = "Email", .Caption = "Email Address"}, 8);
    SetGridModel(FListDataSource.get());
    ClearDetail();
    ConnectGuarded(&TAppNotifier::Instance(), &TAppNotifier::Changed, this,
                   [this](int AMessage, qint64 AWParam) {
                       if (AMessage != cMsgCustomersChanged)
                           return;
                       // The rows are refreshed before the focus moves, because the index sent
                       // counts a newly added customer that the grid may not show yet.
                       FListDataSource->DataChanged();
                       // An index of 3 focuses record 3, while 0 leaves the focus where it is,
                       // even when the changed customer is the first in the list.
                       if (AWParam != 0)
                           tvData->FocusRecord(static_cast<int>(AWParam));
                       // With edits pending the panel is left alone, since ShowDetail would
                       // overwrite what the user has typed.
                       if (!FUnsavedChanges && tvData->FocusedRecord() >= 0)
                           ShowDetail(); // the focused customer as it is now (an editor may have changed it)
                   });
}

int TfrmCustomerList::GetRecordCount() {
    return static_cast<int>(CustomerList()->size());
}

void TfrmCustomerList::LoadData() {
    TfrmCustomListViewerGrid::LoadData();
    // Held until the method ends, so it spans the cache's refresh as well as the load of dtmSS.
    THourGlass hourGlass;
    FDataCache->RefreshCustomers();
    if (dtmSS)
        dtmSS->LoadCustomers();
}

void TfrmCustomerList::ShowData() {
    FListDataSource->DataChanged();
    // A refill replaced the entities: the focused row's customer is the one now at its index.
    if (tvData->FocusedRecord() >= 0)
        ShowDetail();
}

void TfrmCustomerList::ShowDetail() {
    // While this is set, PanelChanged ignores the change events that filling the edits causes;
    // otherwise merely focusing a row would count as an unsaved edit.
    FLoadingPanel = true;
    FCustomer = FListDataSource->Item(tvData->FocusedRecord());
    if (!FCustomer) {
        // Lowered on this path too, or later typing would go unnoticed; ClearDetail raises and
        // lowers the flag for itself.
        FLoadingPanel = false;
        ClearDetail();
        return;
    }
    // Taken before the panel can be edited, so that it holds the values Cancel has to bring back.
    FMemento = CreateMemento(FCustomer);
    lblCustomerType->setText(QString::fromStdString(CustomerTypeText(FCustomer->GetCustomerType())));
    Load(*FCustomer);
    FLoadingPanel = false;
    FUnsavedChanges = false;
    grpCustomerProperties->setEnabled(FCustomer->GetCustomerType() == TCustomerType::ctAccountOwned);
    SetSaveCancelVisible(false);
}

void TfrmCustomerList::ClearDetail() {
    FLoadingPanel = true;
    // The old snapshot stays in FMemento, but SaveDetail and CancelDetail test FCustomer before
    // they use it.
    FCustomer.reset();
    lblCustomerType->clear();
    Clear();
    FLoadingPanel = false;
    FUnsavedChanges = false;
    grpCustomerProperties->setEnabled(false);
    SetSaveCancelVisible(false);
}

void TfrmCustomerList::PanelChanged() {
    // Only the first edit after a load gets past this; later ones find the flag already set and
    // the buttons shown.
    if (FLoadingPanel || FUnsavedChanges || !FCustomer)
        return;
    FUnsavedChanges = true;
    SetSaveCancelVisible(true);
}

void TfrmCustomerList::SetSaveCancelVisible(bool AVisible) {
    grpSaveCancel->setVisible(AVisible);
}

void TfrmCustomerList::SaveDetail() {
    TfrmCustomListViewerGrid::SaveDetail();
    if (!FCustomer)
        return;
    // The edits go into the shared object before the service is called, so PersistDetail has to
    // undo this when the update fails.
    Save(*FCustomer);
    PersistDetail();
}

void TfrmCustomerList::PersistDetail() {
    try {
        THourGlass hourGlass;
        FContainer.Resolve<ICustomerService>()->Update(FCustomer);
    } catch (const EHttp422InvalidEntityError& e) {
        // FCustomer is the very object the shared list holds, so without the restore the grid
        // would go on showing values that were refused.
        RestoreMemento(FCustomer, FMemento, FContainer);
        ShowValidationErrors(e);
    } catch (...) {
        // Other failures restore the customer as well, and the same exception then goes on to the
        // caller.
        RestoreMemento(FCustomer, FMemento, FContainer);
        throw;
    }
    FUnsavedChanges = false;
    SetSaveCancelVisible(false);
    // A fresh snapshot makes Cancel return to the customer as it is now, not as it was when first
    // shown.
    FMemento = CreateMemento(FCustomer);
    // FUnsavedChanges has to be down before this message is handled, or the handler would not
    // reload the panel.
    PostAppMessage(cMsgCustomersChanged, 0);
}

void TfrmCustomerList::CancelDetail() {
    if (FCustomer)
        RestoreMemento(FCustomer, FMemento, FContainer);
    FUnsavedChanges = false;
    TfrmCustomListViewerGrid::CancelDetail();
}

void TfrmCustomerList::CheckChangeable(const ICustomer& ACustomer) {
    switch (ACustomer.GetCustomerType()) {
    case TCustomerType::ctSubAccount:
        throw EkwException("Sub-Accounts cannot be modified.");
    case TCustomerType::ctLinkedAccount:
        throw EkwException("Linked Customers cannot be modified.");
    // Every type not named above passes, including one added to the enum later; a new type that
    // must not be changed needs its own case.
    default:
        break;
    }
}

void TfrmCustomerList::New() {
    const auto customer = FContainer.Resolve<ICustomer>();
    // Set here because the editor neither shows nor changes the type, and the panel is enabled for
    // this type only.
    customer->SetCustomerType(TCustomerType::ctAccountOwned);
    // A customer the editor did not store (cancelled) goes with the last reference.
    RunEditor(customer);
}

void TfrmCustomerList::Edit() {
    if (!FCustomer)
        return;
    // Refuses by exception before the editor opens, so no edits are lost to a late refusal.
    CheckChangeable(*FCustomer);
    RunEditor(FCustomer);
}

// The editor gets the caller's own object, not a copy, and the page's container, so both use the
// same services. It has no owner widget and is held by the TFormPtr until this method returns.
void TfrmCustomerList::RunEditor(const std::shared_ptr<ICustomer>& ACustomer) {
    TFormPtr<TfrmCustomerEditor> editor =
        TfrmCustom::Create<TfrmCustomerEditor>(nullptr, ACustomer, &FContainer);
    RequiredDialogs()->ShowModalOver(editor.get(), this);
}

void TfrmCustomerList::Delete() {
    // The refusal comes before the base class takes over. Without a customer the call still goes
    // on to the base class, and DoDelete then does nothing.
    if (FCustomer)
        CheckChangeable(*FCustomer);
    TfrmCustomListViewerGrid::Delete();
}

void TfrmCustomerList::DoDelete() {
    if (!FCustomer)
        return;
    // Held locally so that the erase below still means the deleted customer, even if the panel has
    // moved to another one by then.
    const std::shared_ptr<ICustomer> customer = FCustomer;
    {
        THourGlass hourGlass;
        // The service goes first: if it throws, the customer stays in the list.
        FContainer.Resolve<ICustomerService>()->Delete(customer);
    }
    const auto list = CustomerList();
    // Compares pointers, so only this object goes, not another customer with equal fields; if it
    // is not in the list, nothing happens.
    list->erase(std::remove(list->begin(), list->end(), customer), list->end());
    PostAppMessage(cMsgCustomersChanged, 0);
}

void TfrmCustomerList::UpdateActions() {
    TfrmCustomListViewerGrid::UpdateActions();
    bool mayEdit = false;
    // The cache is null until Initialise has run. Without a cache or a user, mayEdit stays false
    // and the editing commands are hidden.
    if (const auto user = FDataCache ? FDataCache->GetCurrentUser() : nullptr) {
        const auto settings = CurrentUserSecuritySettings();
        // An administrator needs no settings; for other users a missing settings object or
        // customers entry counts as no right.
        mayEdit = user->GetIsAdministrator() ||
                  (settings && settings->GetCustomers() && settings->GetCustomers()->UserCanEdit(user));
    }
    for (QAction* action : {actNew, actEdit, actDelete})
        action->setVisible(mayEdit);
    for (QWidget* button : {tbbNewLarge, tbbEditLarge, tbbDeleteLarge})
        SetToolButtonVisible(ToolbarDataLarge, button, mayEdit);
}

QWidget* TfrmCustomerList::GetControlForField(const std::string& AFieldName) {
    if (AFieldName == "CompanyName")
        return edtCompanyName;
    if (AFieldName == "CompanyNumber")
        return edtCompanyNumber;
    return TfrmCustomListViewerGrid::GetControlForField(AFieldName);
}

} // namespace vardell
