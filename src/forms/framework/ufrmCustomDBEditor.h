#pragma once
// The OK / Cancel dialog over a row of a remote table. OK is disabled until an editor changes;
// OK checks (ValidateData), saves when there are unsaved changes and ends with the modal result
// OK, staying open when the save fails; Cancel runs BeforeCancel, cancels the row's edit and the
// pending updates when there are any, and ends with Cancel. An embedded editor closes itself after
// either. Closing with unsaved changes asks whether to save them first (Yes: the OK step, No: the
// Cancel step, Cancel: stay). A disabled editor keeps its Cancel button.

#include "forms/framework/Editors.h"
#include "forms/framework/EditorButtons.h"
#include "forms/framework/ufrmCustomDB.h"

namespace vardell {

class TfrmCustomDBEditor : public TfrmCustomDB, public TEditorButtons {
    Q_OBJECT
public:
    explicit TfrmCustomDBEditor(QWidget* AOwner = nullptr, TDATable* ADataSet = nullptr);

    static std::string StaticClassName() { return "TfrmCustomDBEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The components below the content (grpButtonsBottom ... btnCancel) come from TEditorButtons.

    bool AutoSizeToContent() const override { return true; }
    // The inherited alignment, then grpButtonsBottom aligned to the top.
    void AlignRootGroup() override;
    TLayoutLookAndFeel* GetLayoutLookAndFeel() override { return LookAndFeelWithRootBorders(); }
    // The inherited one, then btnOk enabled.
    void EditValueChanged(QObject* ASender) override;
    // The inherited one, then btnCancel enabled again.
    void SetEnabled(bool AValue) override;

    // The OK and Cancel steps (what the buttons run).
    void OkClick();
    void CancelClick();
    bool OkCancelPressed() const noexcept { return FOkCancelPressed; }

protected:
    // grpButtonsBottom placed below the content, then the inherited steps.
    void CreateSteps() override;
    // The inherited binding, then unsaved changes cleared and btnOk disabled.
    void AfterConstruction() override;
    bool CloseQuery() override;

private:
    bool FOkCancelPressed = false;
};

} // namespace vardell
