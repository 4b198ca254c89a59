/*
 * Gives an object form its two ways out. The buttons and the close question run the same two
 * steps, OkClick and CancelClick, and each step sets mbOkCancelPressed before the modal result, so
 * a close that follows is not questioned again. FDataChanged decides whether the question is
 * needed at all.
 */
#include "forms/framework/ufrmCustomDataEditor.h"

#include "platform_qt/DialogsIntf.h"

namespace vardell {

TfrmCustomDataEditor::TfrmCustomDataEditor(QWidget* AOwner)
    : TfrmCustomData(AOwner) {
    setObjectName(QStringLiteral("frmCustomDataEditor"));
    static_cast<TEditorButtons&>(*this) =
        MakeEditorButtons(*this, *LayoutControlGroup_Root, [this] { OkClick(); }, [this] { CancelClick(); });
}

void TfrmCustomDataEditor::CreateSteps() {
    PlaceEditorButtons(*this, *LayoutControlGroup_Root, *this);
    TfrmCustomData::CreateSteps();
    mbOkCancelPressed = false;
    btnOk->setEnabled(false);
    // The handler holds a guarded pointer, so calling it after the form is destroyed does nothing.
    QPointer<TfrmCustomDataEditor> self(this);
    SetOnDataChange([self](QObject* ASender) {
        if (self != nullptr)
            self->DoDataChange(ASender);
    });
}

void TfrmCustomDataEditor::AlignRootGroup() {
    TfrmCustomData::AlignRootGroup();
    grpButtonsBottom->SetAlignVert(ButtonsAlignVert());
}

void TfrmCustomDataEditor::SetEnabled(bool AValue) {
    TfrmCustomData::SetEnabled(AValue);
    btnCancel->setEnabled(true);
}

void TfrmCustomDataEditor::DoDataChange(QObject*) {
    btnOk->setEnabled(true);
}

void TfrmCustomDataEditor::OkClick() {
    // A failed check returns before anything is stored, with mbOkCancelPressed still false.
    if (!ValidateData())
        return;
    if (FDataLoaded)
        mSaveData();
    mbOkCancelPressed = true;
    SetModalResult(mrOk);
}

void TfrmCustomDataEditor::CancelClick() {
    SetLayoutItemsLookAndFeel(nullptr);
    RevertChanges();
    mbOkCancelPressed = true;
    SetModalResult(mrCancel);
}

bool TfrmCustomDataEditor::CloseQuery() {
    if (!FDataChanged || mbOkCancelPressed)
        return true;
    return AskAboutUnsavedData(*this, [this] { OkClick(); }, [this] { CancelClick(); });
}

} // namespace vardell
