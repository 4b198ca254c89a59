/*
 * Edits one customer in a dialog: its fields go into the edits and, on saving, back into the same
 * shared object, which is then stored through the customer service. AfterConstruction takes the
 * snapshot that RevertChanges restores. mSaveData has to fill the object before it calls
 * PersistData, which stores it and keeps the shared list in step.
 */
#include "forms/jobs/ufrmCustomerEditor.h"

#include "core/Container.h"
#include "core/SessionLookups.h"
#include "forms/framework/AppNotifier.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Layout.h"
#include "platform_qt/ErrorGuard.h"
#include "rest/CustomerServiceIntf.h"

#include <algorithm>
#include <utility>

namespace vardell {

TfrmCustomerEditor::TfrmCustomerEditor(QWidget* AOwner, std::shared_ptr<ICustomer> ACustomer,
                                       TContainer* AContainer)
    : TfrmCustomDataEditor(AOwner)
    , FCustomer(std::move(ACustomer))
    , FContainer(AContainer ? *AContainer : GlobalContainer()) {
    setWindowTitle(tr("Customer Editor"));
    CreateFields(LayoutControlGroup_Root, tr("Customer #"));
    for (TMemo* memo : {memStreetAddress, memMailingAddress, memNotes})
        memo->setMaximumHeight(80);
    ConnectGuarded(btnCopyStreetAddress, &QPushButton::clicked, this, [this] { CopyStreetToMailing(); });
}

TfrmCustomerEditor::~TfrmCustomerEditor() {
    // The snapshot belongs to a base class and would otherwise outlive FCustomer, which is
    // destroyed first.
    FMemento.reset();
}

void TfrmCustomerEditor::AfterConstruction() {
    TfrmCustomDataEditor::AfterConstruction();
    TakeSnapshot(FCustomer);
}

QWidget* TfrmCustomerEditor::GetControlForField(const std::string& AFieldName) {
    if (AFieldName == "CompanyName")
        return edtCompanyName;
    if (AFieldName == "CompanyNumber")
        return edtCompanyNumber;
    return TfrmCustomDataEditor::GetControlForField(AFieldName);
}

void TfrmCustomerEditor::mLoadData() {
    Load(*FCustomer);
    TfrmCustomDataEditor::mLoadData();
}

void TfrmCustomerEditor::mSaveData() {
    Save(*FCustomer);
    // Replaces the number Save has just written as typed: " 1042 " becomes "1042".
    FCustomer->SetCompanyNumber(QString::fromStdString(edtCompanyNumber->Text()).trimmed().toStdString());
    PersistData();
}

void TfrmCustomerEditor::PersistData() {
    TfrmCustomDataEditor::PersistData();
    const auto service = FContainer.Resolve<ICustomerService>();
    const auto list = CustomerList();
    if (PersistEntity(FCustomer, *service))
        list->push_back(FCustomer);
    const auto found = std::find(list->begin(), list->end(), FCustomer);
    // 0 is sent both for the first row and for a customer not in the list; the customer page moves
    // its focus only for other values.
    PostAppMessage(cMsgCustomersChanged, found == list->end() ? 0 : found - list->begin());
}

void TfrmCustomerEditor::RevertChanges() {
    RestoreSnapshot(FCustomer, FContainer);
}

} // namespace vardell
