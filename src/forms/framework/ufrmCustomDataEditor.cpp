#include "forms/framework/ufrmCustomDataEditor.h"

#include "core/Exceptions.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"

namespace vardell {

TfrmCustomDataEditor::TfrmCustomDataEditor(QWidget* AOwner)
    : TfrmCustomData(AOwner)
    , grpButtonsBottom(LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpButtonsBottom"),
                                                            TLayoutDirection::ldVertical))
    , grpButtonsOkCancel(
          grpButtonsBottom->CreateGroup(QStringLiteral("grpButtonsOkCancel"), TLayoutDirection::ldHorizontal))
    , lciOK(nullptr)
    , lciCancel(nullptr)
    , btnOk(new TButton(QStringLiteral("&OK")))
    , btnCancel(new TButton(QStringLiteral("&Cancel"))) {
    setObjectName(QStringLiteral("frmCustomDataEditor"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    grpButtonsBottom->SetShowBorder(false);
    grpButtonsBottom->SetShowCaption(false);
    grpButtonsBottom->SetOffsets(0, 2, 0, 0);
    grpButtonsOkCancel->SetShowBorder(false);
    grpButtonsOkCancel->SetShowCaption(false);
    grpButtonsOkCancel->SetAlignHorz(TLayoutAlignHorz::ahRight);

    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Focus on Cancel does not take the default from OK.
    btnCancel->setAutoDefault(false);
    lciOK = grpButtonsOkCancel->CreateItem(QStringLiteral("lciOK"), QString(), btnOk);
    lciOK->SetCaptionVisible(false);
    lciOK->SetOffsets(0, 0, 6, 0);
    lciCancel = grpButtonsOkCancel->CreateItem(QStringLiteral("lciCancel"), QString(), btnCancel);
    lciCancel->SetCaptionVisible(false);
    // Once the button sits in the dialog: a default button needs its dialog.
    btnOk->setDefault(true);

    ConnectGuarded(btnOk, &QPushButton::clicked, this, [this] { OkClick(); });
    ConnectGuarded(btnCancel, &QPushButton::clicked, this, [this] { CancelClick(); });
}

void TfrmCustomDataEditor::CreateSteps() {
    // The buttons sit below whatever the descendant's constructor added, and come last in the tab
    // order, so the form opens on its first control.
    LayoutControlGroup_Root->Insert(grpButtonsBottom, -1);
    for (QWidget* last = previousInFocusChain(); last != nullptr && last != this;
         last = last->previousInFocusChain()) {
        if (last->focusPolicy() == Qt::NoFocus || last == btnOk || last == btnCancel)
            continue;
        setTabOrder(last, btnOk);
        setTabOrder(btnOk, btnCancel);
        break;
    }
    TfrmCustomData::CreateSteps();
    mbOkCancelPressed = false;
    btnOk->setEnabled(false);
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
