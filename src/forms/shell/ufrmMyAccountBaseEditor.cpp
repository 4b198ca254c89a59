/*
 * Ties an account dialog to the account object in the session cache. The constructor resolves the
 * cache and takes the account with its snapshot, on which both later paths rely: saving writes
 * FMyAccount through the account service, and cancelling restores it from the snapshot.
 * RefreshClick exchanges the account for a newly read one and starts over with a new snapshot.
 * FMyAccount and its snapshot therefore have to change together, which is why both are set in
 * TakeAccount.
 */
#include "forms/shell/ufrmMyAccountBaseEditor.h"

#include "core/Container.h"
#include "core/Raise.h"
#include "entities/AccountIntf.h"
#include "forms/framework/Layout.h"
#include "models/CacheIntf.h"
#include "platform_qt/ErrorGuard.h"
#include "platform_qt/HourGlass.h"
#include "rest/AccountServiceIntf.h"

namespace vardell {

namespace {

// The root group disabled for a scope, enabled again also when the scope ends by an exception.
class TDisabledGroup {
public:
    explicit TDisabledGroup(TLayoutGroup& AGroup)
        : FGroup(AGroup) {
        FGroup.setEnabled(false);
    }
    ~TDisabledGroup() { FGroup.setEnabled(true); }
    TDisabledGroup(const TDisabledGroup&) = delete;
    TDisabledGroup& operator=(const TDisabledGroup&) = delete;

private:
    TLayoutGroup& FGroup;
};

} // namespace

TfrmMyAccountBaseEditor::TfrmMyAccountBaseEditor(TContainer* AContainer)
    : FContainer(AContainer != nullptr ? AContainer : &GlobalContainer()) {
    setObjectName(QStringLiteral("frmMyAccountBaseEditor"));
    FDataCache = FContainer->Resolve<IDataCache>();
    if (!FDataCache)
        RaiseDeveloperError("The account dialogs need the session data cache.");
    // Called with the class name because derived parts do not exist yet; a derived override first
    // runs on a refresh.
    TfrmMyAccountBaseEditor::TakeAccount(FDataCache->GetMyAccount());

    btnRefresh = new TButton(QStringLiteral("Refresh"));
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    btnRefresh->setAutoDefault(false);
    lciRefresh = new TLayoutItem(QStringLiteral("lciRefresh"), QString(), btnRefresh);
    lciRefresh->SetCaptionVisible(false);
    lciRefresh->SetOffsets(0, 0, 6, 0);
    grpButtonsOkCancel->Insert(lciRefresh, 0);
    ConnectGuarded(btnRefresh, &QPushButton::clicked, this, [this] { RefreshClick(); });
}

void TfrmMyAccountBaseEditor::CreateSteps() {
    TfrmCustomDataEditor::CreateSteps();
    // Walks back from OK to the nearest widget that accepts focus, passing over Refresh itself.
    // Reaching the dialog or the end of the chain means there is nothing to place Refresh after,
    // so the order stays as it is.
    QWidget* last = btnOk->previousInFocusChain();
    while (last != nullptr && last != this && (last->focusPolicy() == Qt::NoFocus || last == btnRefresh))
        last = last->previousInFocusChain();
    if (last == nullptr || last == this)
        return;
    QWidget::setTabOrder(last, btnRefresh);
    QWidget::setTabOrder(btnRefresh, btnOk);
}

void TfrmMyAccountBaseEditor::TakeAccount(const std::shared_ptr<IMyAccount>& AAccount) {
    // Checked before anything is assigned, so a null account leaves the current account and
    // snapshot in place.
    if (!AAccount)
        RaiseDeveloperError("The account dialogs need the logged-in account.");
    FMyAccount = AAccount;
    TakeSnapshot(FMyAccount);
}

void TfrmMyAccountBaseEditor::mSaveData() {
    TfrmCustomDataEditor::mSaveData();
    FMyAccount->SetNextJobNumber(std::nullopt);
}

void TfrmMyAccountBaseEditor::PersistData() {
    TfrmCustomDataEditor::PersistData();
    const auto service = FContainer->Resolve<IMyAccountService>();
    PersistEntity(FMyAccount, *service);
}

void TfrmMyAccountBaseEditor::RevertChanges() {
    TfrmCustomDataEditor::RevertChanges();
    RestoreSnapshot(FMyAccount, *FContainer);
}

void TfrmMyAccountBaseEditor::RefreshClick() {
    THourGlass hourGlass;
    TDisabledGroup disabled(*LayoutControlGroup_Root);
    // If this raises, the lines below are skipped and the two scope objects still re-enable the
    // group and end the hour-glass.
    FDataCache->RefreshMyAccount();
    TakeAccount(FDataCache->GetMyAccount());
    LoadData();
}

} // namespace vardell
