/*
 * Builds the OK / Cancel block of an editor dialog and asks what to do when the dialog closes with
 * unsaved data. MakeEditorButtons creates the block in the root group and returns pointers to its
 * parts; PlaceEditorButtons takes that struct once the content is in the root, so it has to run
 * second. AskAboutUnsavedData runs the OK or Cancel handler itself and judges the outcome by the
 * form's modal result, which those handlers have to set.
 */
#include "forms/framework/EditorButtons.h"

#include "core/Exceptions.h"
#include "forms/framework/Editors.h"
#include "forms/framework/Layout.h"
#include "forms/framework/ufrmCustom.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"

#include <utility>

namespace vardell {

TEditorButtons MakeEditorButtons(TfrmCustom& AForm, TLayoutGroup& ARoot, std::function<void()> AOk,
                                 std::function<void()> ACancel) {
    AForm.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    TEditorButtons buttons;
    buttons.grpButtonsBottom = ARoot.CreateGroup(QStringLiteral("grpButtonsBottom"), TLayoutDirection::ldVertical);
    buttons.grpButtonsOkCancel =
        buttons.grpButtonsBottom->CreateGroup(QStringLiteral("grpButtonsOkCancel"), TLayoutDirection::ldHorizontal);
    buttons.grpButtonsBottom->SetShowBorder(false);
    buttons.grpButtonsBottom->SetShowCaption(false);
    buttons.grpButtonsBottom->SetOffsets(0, 2, 0, 0);
    buttons.grpButtonsOkCancel->SetShowBorder(false);
    buttons.grpButtonsOkCancel->SetShowCaption(false);
    buttons.grpButtonsOkCancel->SetAlignHorz(TLayoutAlignHorz::ahRight);

    buttons.btnOk = new TButton(QStringLiteral("&OK"));
    buttons.btnCancel = new TButton(QStringLiteral("&Cancel"));
    buttons.btnOk->setObjectName(QStringLiteral("btnOk"));
    buttons.btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Focus on Cancel does not take the default from OK.
    buttons.btnCancel->setAutoDefault(false);
    buttons.lciOK = buttons.grpButtonsOkCancel->CreateItem(QStringLiteral("lciOK"), QString(), buttons.btnOk);
    buttons.lciOK->SetCaptionVisible(false);
    buttons.lciOK->SetOffsets(0, 0, 6, 0);
    buttons.lciCancel =
        buttons.grpButtonsOkCancel->CreateItem(QStringLiteral("lciCancel"), QString(), buttons.btnCancel);
    buttons.lciCancel->SetCaptionVisible(false);
    // Once the button sits in the dialog: a default button needs its dialog.
    buttons.btnOk->setDefault(true);

    // Both handlers are moved into their connections, so AOk and ACancel are spent from here on.
    ConnectGuarded(buttons.btnOk, &QPushButton::clicked, &AForm, std::move(AOk));
    ConnectGuarded(buttons.btnCancel, &QPushButton::clicked, &AForm, std::move(ACancel));
    return buttons;
}

void PlaceEditorButtons(TfrmCustom& AForm, TLayoutGroup& ARoot, const TEditorButtons& AButtons) {
    ARoot.Insert(AButtons.grpButtonsBottom, -1);
    // Walks the focus chain backwards from the form to the last control that takes focus and is
    // not one of the two buttons. With A, B, OK, Cancel it stops at B and links B, OK, Cancel.
    // Without such a control the walk comes back to the form and the tab order stays as it was.
    for (QWidget* last = AForm.previousInFocusChain(); last != nullptr && last != &AForm;
         last = last->previousInFocusChain()) {
        if (last->focusPolicy() == Qt::NoFocus || last == AButtons.btnOk || last == AButtons.btnCancel)
            continue;
        QWidget::setTabOrder(last, AButtons.btnOk);
        QWidget::setTabOrder(AButtons.btnOk, AButtons.btnCancel);
        break;
    }
}

bool AskAboutUnsavedData(TfrmCustom& AForm, const std::function<void()>& AOk, const std::function<void()>& ACancel) {
    const auto dialogs = Dialogs();
    if (dialogs == nullptr)
        throw EkwDeveloperException("No dialogs are installed to ask about unsaved data.");
    switch (dialogs->MessageDlg(cDataNotSavedQuestion, TMsgDlgType::mtConfirmation,
                                {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel})) {
    case TMsgDlgBtn::mbYes:
        try {
            AOk();
        } catch (...) {
            // Has to stay inside the catch block, where std::current_exception still holds the
            // error of AOk. The error is shown first, so the user knows why the second question
            // comes.
            HandleException(std::current_exception());
            if (dialogs->MessageDlg(cCloseWithoutSavingQuestion, TMsgDlgType::mtConfirmation,
                                    {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) == TMsgDlgBtn::mbYes)
                ACancel();
            else
                AForm.SetModalResult(mrNone);
        }
        break;
    case TMsgDlgBtn::mbNo:
        ACancel();
        break;
    default:
        AForm.SetModalResult(mrNone);
        break;
    }
    // An AOk that returns without an exception but leaves another modal result also keeps the
    // dialog open.
    return AForm.ModalResult() == mrOk || AForm.ModalResult() == mrCancel;
}

} // namespace vardell
