#include "forms/framework/ufrmCustomDBEditor.h"

#include "forms/framework/EditorButtons.h"
#include "platform_qt/DialogsIntf.h"

namespace vardell {

TfrmCustomDBEditor::TfrmCustomDBEditor(QWidget* AOwner, TDATable* ADataSet)
    : TfrmCustomDB(AOwner, ADataSet) {
    setObjectName(QStringLiteral("frmCustomDBEditor"));
    static_cast<TEditorButtons&>(*this) =
        MakeEditorButtons(*this, *LayoutControlGroup_Root, [this] { OkClick(); }, [this] { CancelClick(); });
}

void TfrmCustomDBEditor::CreateSteps() {
    PlaceEditorButtons(*this, *LayoutControlGroup_Root, *this);
    TfrmCustomDB::CreateSteps();
}

void TfrmCustomDBEditor::AfterConstruction() {
    TfrmCustomDB::AfterConstruction();
    FUnsavedChanges = false;
    FOkCancelPressed = false;
    btnOk->setEnabled(false);
}

void TfrmCustomDBEditor::AlignRootGroup() {
    TfrmCustomDB::AlignRootGroup();
    grpButtonsBottom->SetAlignVert(TLayoutAlignVert::avTop);
}

void TfrmCustomDBEditor::EditValueChanged(QObject* ASender) {
    TfrmCustomDB::EditValueChanged(ASender);
    FOkCancelPressed = false; // a change after OK or Cancel is unsettled again
    btnOk->setEnabled(true);
}

void TfrmCustomDBEditor::SetEnabled(bool AValue) {
    TfrmCustomDB::SetEnabled(AValue);
    btnCancel->setEnabled(true);
}

void TfrmCustomDBEditor::OkClick() {
    if (!ValidateData())
        return;
    if (FUnsavedChanges)
        Save();
    FOkCancelPressed = true;
    SetModalResult(mrOk);
}

void TfrmCustomDBEditor::CancelClick() {
    BeforeCancel();
    // An editor still holding a change it has not written is part of the edit being cancelled:
    // left alone, it would write it when the closing editor loses the focus.
    bool unwritten = false;
    for (TDBEditorControl* control : DataControls())
        unwritten = unwritten || control->Modified();
    if (IsInserting() || IsEditing() || HasUnappliedChanges() || unwritten)
        Cancel();
    FOkCancelPressed = true;
    SetModalResult(mrCancel);
}

bool TfrmCustomDBEditor::CloseQuery() {
    // OK or Cancel has already settled the row: the close that they start asks nothing.
    if (!FUnsavedChanges || FOkCancelPressed)
        return true;
    return AskAboutUnsavedData(*this, [this] { OkClick(); }, [this] { CancelClick(); });
}

} // namespace vardell
