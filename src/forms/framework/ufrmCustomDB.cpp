/*
 * Binds a form's editors to one row of a table and carries their changes back. AfterConstruction
 * attaches the data source and a shared change handler; from then on an edit reaches
 * EditValueChanged, which sets FUnsavedChanges and notifies OnDataChange. Save and Cancel are the
 * two ways out: both settle the editors, the row and the pending updates, and clear the flag only
 * once that has succeeded. DataControls decides which editors take part, so binding, read-only,
 * posting and cancelling work on the same set.
 */
#include "forms/framework/ufrmCustomDB.h"

#include "platform_qt/HourGlass.h"

#include <QPointer>

#include <algorithm>
#include <set>

namespace vardell {

namespace {

// Depth-first search that stops at the first changed table. A clean master with one changed detail
// gives true through the loop. AVisited ends the recursion when detail links lead back to a table
// already checked.
bool HasChangesWithin(const TMemDataTable& ATable, std::set<const TMemDataTable*>& AVisited) {
    if (!AVisited.insert(&ATable).second)
        return false;
    if (ATable.HasChanges())
        return true;
    for (const TMemDataTable* detail : ATable.DetailTables())
        if (detail && HasChangesWithin(*detail, AVisited))
            return true;
    return false;
}

// The editors whose change is written when they are left, not at once.
bool PostsWhenLeft(TDBEditorControl* AControl) {
    // A memo answers true, so BindDataControls leaves its immediate post alone and its text may
    // still be unwritten when Save starts; PostEditorValues covers that gap.
    return dynamic_cast<TDBTextEdit*>(AControl) || dynamic_cast<TDBMemo*>(AControl) ||
           dynamic_cast<TDBMaskEdit*>(AControl) || dynamic_cast<TDBButtonEdit*>(AControl);
}

} // namespace

TfrmCustomDB::TfrmCustomDB(QWidget* AOwner, TDATable* ADataSet)
    : TfrmCustom(AOwner)
    , FDataSet(ADataSet) {
    setObjectName(QStringLiteral("frmCustomDB"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void TfrmCustomDB::AfterConstruction() {
    TfrmCustom::AfterConstruction();
    // Cleared before binding, so a change reported during binding stays marked here;
    // TfrmCustomDBEditor clears the flag again afterwards.
    FUnsavedChanges = false;
    BindDataControls();
    AfterBindDataControls();
}

TDataSource* TfrmCustomDB::GetDataSource() {
    return FDataSet ? FDataSet->DataSource() : nullptr;
}

bool TfrmCustomDB::IsEditing() {
    // A new row is in Insert, not Edit, so callers that mean either state must test IsInserting as
    // well.
    return FDataSet && FDataSet->State() == TDataSetState::Edit;
}

bool TfrmCustomDB::IsInserting() {
    return FDataSet && FDataSet->State() == TDataSetState::Insert;
}

std::vector<TDBEditorControl*> TfrmCustomDB::DataControls() const {
    // The form's own editors, also those its elements took into another form's layout group.
    QList<QWidget*> candidates = findChildren<QWidget*>();
    if (FParentLayoutGroup != nullptr)
        candidates += FParentLayoutGroup->findChildren<QWidget*>();
    std::vector<TDBEditorControl*> controls;
    for (QWidget* widget : candidates) {
        // The parent's group can also hold editors of other forms; without this test they would be
        // bound to this form's table.
        if (OwnerFormOf(widget) != this)
            continue;
        auto* control = dynamic_cast<TDBEditorControl*>(widget);
        if (control && std::find(controls.begin(), controls.end(), control) == controls.end())
            controls.push_back(control);
    }
    return controls;
}

void TfrmCustomDB::BindDataControls() {
    TDataSource* source = GetDataSource();
    if (!source)
        return;
    // The handler is stored in the editors, so it holds a guarded pointer: once the form is gone,
    // a late change event does nothing.
    QPointer<TfrmCustomDB> self(this);
    const TNotifyEvent handler = [self](QObject* ASender) {
        if (self)
            self->EditValueChanged(ASender);
    };
    for (TDBEditorControl* control : DataControls()) {
        control->DataBinding().SetDataSource(source);
        // An editor without a change event counts as a label: it gets the data source but neither
        // immediate post nor the handler.
        const bool isLabel = control->ChangeEvent() == nullptr;
        if (!isLabel && !PostsWhenLeft(control))
            control->SetImmediatePost(true);
        if (TNotifyEvent* event = control->ChangeEvent())
            *event = handler;
    }
}

void TfrmCustomDB::SetReadOnly(bool AValue) {
    for (TDBEditorControl* control : DataControls())
        if (TEditorControl* editor = control->Editor())
            editor->SetReadOnly(AValue);
}

void TfrmCustomDB::SetEnabled(bool AValue) {
    FEnabled = AValue;
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (OwnerFormOf(widget) != this)
            continue;
        if (dynamic_cast<TEditorControl*>(widget) || dynamic_cast<TDBEditorControl*>(widget) ||
            qobject_cast<QPushButton*>(widget))
            widget->setEnabled(AValue);
    }
}

void TfrmCustomDB::EditValueChanged(QObject*) {
    // Set before the notification, so a listener that reads DataChanged() already sees true.
    FUnsavedChanges = true;
    FireEvent(FOnDataChange, this);
}

bool TfrmCustomDB::HasUnappliedChanges() const {
    if (!FDataSet)
        return false;
    std::set<const TMemDataTable*> visited;
    return HasChangesWithin(*FDataSet, visited);
}

void TfrmCustomDB::PostEditorValues() {
    for (TDBEditorControl* control : DataControls())
        control->PostEditValue();
}

void TfrmCustomDB::Save() {
    THourGlass hourGlass;
    try {
        // Comes before BeforeSave, so an override sees the row with the user's latest input.
        PostEditorValues();
        BeforeSave();
        if (FDataSet)
            FDataSet->PostApplyUpdates(true, true, true, true);
        AfterSave();
    } catch (...) {
        // Back into edit, so the user's values can be corrected and saved again. A table whose
        // rows were dropped with the refused changes is left as it is: editing an empty table
        // would make a new row.
        if (FDataSet && FDataSet->Active() && FDataSet->State() == TDataSetState::Browse &&
            FDataSet->RecordCount() > 0) {
            try {
                FDataSet->Edit();
            } catch (...) {
                // The save's own failure is what the user must see.
            }
        }
        // Leaves FUnsavedChanges set, and in TfrmCustomDBEditor::OkClick skips the modal result,
        // so the dialog stays open.
        throw;
    }
    FUnsavedChanges = false;
}

void TfrmCustomDB::Cancel() {
    {
        THourGlass hourGlass;
        if (FDataSet) {
            FDataSet->Cancel();
            if (HasUnappliedChanges()) {
                // Read before CancelAllUpdates, which can move the table off the row. It stays
                // empty for a closed or empty table, a missing Id field or a null Id, and then no
                // Locate is tried.
                std::optional<TDAValue> id;
                const int idField = FDataSet->Active() ? FDataSet->Schema().IndexOf("Id") : -1;
                if (idField >= 0 && FDataSet->RecordCount() > 0 && !FDataSet->FieldIsNull(idField))
                    id = FDataSet->FieldValue(idField);
                FDataSet->CancelAllUpdates();
                if (id) {
                    try {
                        FDataSet->Locate("Id", *id);
                    } catch (...) {
                        // The table stays where cancelling left it.
                    }
                }
            }
        }
        // Editors holding a change that never reached the row show the row again.
        for (TDBEditorControl* control : DataControls())
            if (control->Modified())
                control->UpdateDisplay();
    }
    // Cleared last, because a change event raised while the editors are redrawn would set it
    // again.
    FUnsavedChanges = false;
}

void TfrmCustomDB::FormShow(QObject* ASender) {
    TfrmCustom::FormShow(ASender);
    FShowing = true;
    try {
        Load();
    } catch (...) {
        FShowing = false;
        throw;
    }
    FShowing = false;
}

} // namespace vardell
