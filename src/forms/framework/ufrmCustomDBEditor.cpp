#include "forms/framework/ufrmCustomDBEditor.h"

#include "core/Exceptions.h"
#include "forms/framework/ufrmCustomDataEditor.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"

namespace vardell {

TfrmCustomDBEditor::TfrmCustomDBEditor(QWidget* AOwner, TDATable* ADataSet)
    : TfrmCustomDB(AOwner, ADataSet)
    , grpButtonsBottom(LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpButtonsBottom"),
                                                            TLayoutDirection::ldVertical))
    , grpButtonsOkCancel(
          grpButtonsBottom->CreateGroup(QStringLiteral("grpButtonsOkCancel"), TLayoutDirection::ldHorizontal))
    , lciOK(nullptr)
    , lciCancel(nullptr)
    , btnOk(new TButton(QStringLiteral("&OK")))
    , btnCancel(new TButton(QStringLiteral("&Cancel"))) {
    setObjectName(QStringLiteral("frmCustomDBEditor"));

    grpButtonsBottom->SetShowBorder(false);
    grpButtonsBottom->SetShowCaption(false);
    grpButtonsBottom->SetOffsets(0, 2, 0, 0);
    grpButtonsOkCancel->SetShowBorder(false);
    grpButtonsOkCancel->SetShowCaption(false);
    grpButtonsOkCancel->SetAlignHorz(TLayoutAlignHorz::ahRight);

    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    lciOK = grpButtonsOkCancel->CreateItem(QStringLiteral("lciOK"), QString(), btnOk);
    lciOK->SetCaptionVisible(false);
    lciOK->SetOffsets(0, 0, 6, 0);
    lciCancel = grpButtonsOkCancel->CreateItem(QStringLiteral("lciCancel"), QString(), btnCancel);
    lciCancel->SetCaptionVisible(false);

    ConnectGuarded(btnOk, &QPushButton::clicked, this, [this] { OkClick(); });
    ConnectGuarded(btnCancel, &QPushButton::clicked, this, [this] { CancelClick(); });
}

void TfrmCustomDBEditor::CreateSteps() {
    // The buttons sit below whatever the descendant's constructor added.
    LayoutControlGroup_Root->Insert(grpButtonsBottom, -1);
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
    const auto dialogs = Dialogs();
    if (dialogs == nullptr)
        throw EkwDeveloperException("No dialogs are installed to ask about unsaved data.");
    switch (dialogs->MessageDlg(cDataNotSavedQuestion, TMsgDlgType::mtConfirmation,
                                {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel})) {
    case TMsgDlgBtn::mbYes:
        OkClick();
        break;
    case TMsgDlgBtn::mbNo:
        CancelClick();
        break;
    default:
        SetModalResult(mrNone);
        break;
    }
    return ModalResult() == mrOk || ModalResult() == mrCancel;
}

} // namespace vardell
