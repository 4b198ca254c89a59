#pragma once
// The base of every dialog that edits the logged-in account or one of the settings models it
// holds. The dialog works on the very account object the session data cache holds (no working
// copy) and keeps a snapshot of the account's whole JSON text, settings models included, so
// Cancel puts back every change made to the account object.
//
// The contract with the dialogs derived from it:
//   - Construction: FDataCache and FMyAccount (the cache's account) are taken and the snapshot
//     is made before the derived constructor runs, so a derived dialog takes the settings
//     objects it edits from FMyAccount in its own constructor and keeps them.
//   - mLoadData fills the controls from those objects (on every show and by LoadData).
//   - mSaveData (OK): the base part runs first (the account's next job number becomes none, so
//     the update sends "nextJobNumber" as null); the derived part then copies its controls into
//     its objects and calls PersistData as its last step.
//   - PersistData stores the whole account through the my-account service under the hour-glass.
//     A validation answer (422) marks the controls GetControlForField names, focuses the first
//     and raises its message; any other failure passes on unchanged. Either way OK leaves the
//     dialog open with the user's input.
//   - RevertChanges (Cancel) reads the snapshot back into FMyAccount, which restores every
//     settings model it holds in place.
//   - Refresh (btnRefresh, before OK and Cancel) has the data cache read the account anew; the
//     dialog then moves over to the new account (TakeAccount: FMyAccount, a new snapshot, and in
//     the derived dialogs their settings objects) and loads the controls again, so what OK
//     saves is the account the cache holds. Typed input yields to the server's values; a failed
//     refresh keeps the account the dialog had.

#include "forms/framework/Editors.h"
#include "forms/framework/ufrmCustomDataEditor.h"

#include <memory>
#include <string>

namespace vardell {

class IDataCache;
class IMyAccount;
class TContainer;

class TfrmMyAccountBaseEditor : public TfrmCustomDataEditor {
    Q_OBJECT
public:
    // The session data cache and the REST services come from AContainer, the program-wide
    // container when none is given; it must outlive the dialog.
    explicit TfrmMyAccountBaseEditor(TContainer* AContainer = nullptr);

    static std::string StaticClassName() { return "TfrmMyAccountBaseEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The account the dialog edits.
    const std::shared_ptr<IMyAccount>& MyAccount() const { return FMyAccount; }

    // The base part of the save: the account's next job number becomes none.
    void mSaveData() override;
    // The inherited step, then the account's update (see the header comment).
    void PersistData() override;
    // The inherited step, then the account read back from the snapshot.
    void RevertChanges() override;

    // The Refresh button's step (see the header comment), under the hour-glass with the root
    // group disabled.
    void RefreshClick();

    // --- components ---
    TLayoutItem* lciRefresh;
    TButton* btnRefresh;

protected:
    // The inherited steps, then Refresh placed just before OK in the tab order.
    void CreateSteps() override;
    // FMyAccount becomes AAccount and the snapshot is taken of it. Derived dialogs take their
    // settings objects from the new account after the inherited step.
    virtual void TakeAccount(const std::shared_ptr<IMyAccount>& AAccount);

    TContainer& Container() const { return *FContainer; }

    std::shared_ptr<IDataCache> FDataCache;
    std::shared_ptr<IMyAccount> FMyAccount;

private:
    TContainer* FContainer;
};

} // namespace vardell
