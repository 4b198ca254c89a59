#pragma once
// The form over rows of a remote table. When it is made, every data-aware editor the form made is
// bound to the table's data source (combos, check boxes, radio groups, spin, date, currency and
// hyperlink edits with immediate post), and the editors' change events all go to
// EditValueChanged, which marks unsaved changes. Save posts the row and applies every pending
// update to the server; Cancel throws away the current edit and every pending update. The table
// and its data source belong to the caller and outlive the form.
//
// Making one: TfrmCustom::Create<T>(owner, table). After T's constructor (which builds the
// editors and gives them their field names), the construction step binds them: FUnsavedChanges
// cleared, BindDataControls, AfterBindDataControls.

#include "data_access/Primitives.h"
#include "forms/framework/DBEditors.h"
#include "forms/framework/ufrmCustom.h"

#include <vector>

namespace vardell {

class TfrmCustomDB : public TfrmCustom {
    Q_OBJECT
public:
    explicit TfrmCustomDB(QWidget* AOwner = nullptr, TDATable* ADataSet = nullptr);

    static std::string StaticClassName() { return "TfrmCustomDB"; }
    std::string ClassName() const override { return StaticClassName(); }

    TDATable* DataSet() const noexcept { return FDataSet; }
    // Unsaved changes; writing it only stores the value.
    bool DataChanged() const noexcept { return FUnsavedChanges; }
    void SetDataChanged(bool AValue) noexcept { FUnsavedChanges = AValue; }
    const TNotifyEvent& OnDataChange() const noexcept { return FOnDataChange; }
    void SetOnDataChange(TNotifyEvent AValue) { FOnDataChange = std::move(AValue); }
    bool Enabled() const noexcept { return FEnabled; }

    // The table's own data source, or nullptr when there is no table.
    virtual TDataSource* GetDataSource();
    // The table exists and is editing / inserting.
    virtual bool IsEditing();
    virtual bool IsInserting();
    // Under the hour-glass: the current edit or insert is cancelled; when the table or a detail
    // table still holds unapplied changes they are all cancelled and the table goes back to the
    // row it was on (staying where cancelling left it when that row is gone). The editors show
    // the row again and unsaved changes are cleared.
    virtual void Cancel();
    // FUnsavedChanges := true, then OnDataChange.
    virtual void EditValueChanged(QObject* ASender);
    virtual void BeforeCancel() {}
    virtual void BeforeSave() {}
    virtual void AfterSave() {}
    // OK goes on only when true.
    virtual bool ValidateData() { return true; }
    // With a data source: every data-aware editor of the form bound to it (see the header).
    virtual void BindDataControls();
    // The read-only flag of every bound editor except the labels.
    virtual void SetReadOnly(bool AValue);
    virtual void AfterBindDataControls() {}
    // Runs while the form is shown (FShowing set).
    virtual void Load() {}
    // Under the hour-glass: the editors' changes not yet written go to the row, BeforeSave, the
    // row posted and every pending update applied with a full refetch, staying on the row;
    // AfterSave; unsaved changes cleared. On failure the table is put back into edit (when it
    // has a row) and the error is raised again: the user's values stay in the row.
    virtual void Save();
    // Enables or disables every editor and button the form made.
    virtual void SetEnabled(bool AValue);

    // Whether the table or any of its detail tables (recursively) holds unapplied changes.
    bool HasUnappliedChanges() const;
    // The data-aware editors the form made.
    std::vector<TDBEditorControl*> DataControls() const;
    // Writes every editor's change that was not written yet (a text edit still focused).
    void PostEditorValues();

protected:
    void AfterConstruction() override;
    // The inherited show handler, then Load with FShowing set.
    void FormShow(QObject* ASender) override;

    TDATable* FDataSet;
    bool FUnsavedChanges = false;
    TNotifyEvent FOnDataChange;
    bool FEnabled = true;
};

} // namespace vardell
