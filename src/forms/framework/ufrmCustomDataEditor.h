#pragma once
// The OK / Cancel dialog over an object form. OK is disabled until the data changes; OK checks
// (ValidateData), stores (mSaveData, when the data was loaded) and ends with the modal result OK;
// Cancel reverts (RevertChanges) and ends with Cancel; an embedded editor closes itself after
// either. An exception of OK leaves the dialog open with the user's input. Closing with unsaved
// data asks whether to save it first (Yes: the OK step, No: the Cancel step, Cancel: stay).
//
// Editors of entities snapshot their entity after construction (TakeSnapshot) and restore it in
// RevertChanges (RestoreSnapshot), so Cancel undoes every change made to the entity object
// itself. Their PersistData calls the inherited one, then PersistEntity, then posts the change
// message of the entity.

#include "core/HttpErrors.h"
#include "forms/framework/Editors.h"
#include "forms/framework/EditorButtons.h"
#include "forms/framework/ufrmCustomData.h"
#include "models/Memento.h"
#include "platform_qt/HourGlass.h"

#include <memory>

namespace vardell {

class TfrmCustomDataEditor : public TfrmCustomData, public TEditorButtons {
    Q_OBJECT
public:
    explicit TfrmCustomDataEditor(QWidget* AOwner = nullptr);

    static std::string StaticClassName() { return "TfrmCustomDataEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The components below the content (grpButtonsBottom ... btnCancel) come from TEditorButtons.

    bool AutoSizeToContent() const override { return true; }
    // The inherited alignment, then grpButtonsBottom aligned by ButtonsAlignVert.
    void AlignRootGroup() override;
    TLayoutLookAndFeel* GetLayoutLookAndFeel() override { return LookAndFeelWithRootBorders(); }
    // The inherited one, then btnCancel enabled again: a disabled editor can still be left.
    void SetEnabled(bool AValue) override;
    // Enables btnOk.
    void DoDataChange(QObject* ASender) override;
    // The vertical alignment of grpButtonsBottom.
    virtual TLayoutAlignVert ButtonsAlignVert() const { return TLayoutAlignVert::avTop; }

    // The OK and Cancel steps (what the buttons and the close question run). An editor may wrap
    // its OK step to answer a failure of its own.
    virtual void OkClick();
    void CancelClick();

    bool OkCancelPressed() const { return mbOkCancelPressed; }

protected:
    // grpButtonsBottom moved below the content; the inherited steps; then OK cleared, btnOk
    // disabled and OnDataChange set to DoDataChange.
    void CreateSteps() override;
    // Asks about unsaved data (see the header comment).
    bool CloseQuery() override;

    // Snapshot of AEntity as JSON text into FMemento.
    template <class T>
    void TakeSnapshot(const std::shared_ptr<T>& AEntity) {
        FMemento = CreateMemento(AEntity);
    }
    // Reads FMemento back into the same AEntity object.
    template <class T>
    void RestoreSnapshot(const std::shared_ptr<T>& AEntity, TContainer& AContainer = GlobalContainer()) {
        RestoreMemento(AEntity, FMemento, AContainer);
    }

    // Under the hour-glass: inserts AEntity through AService when its Id is Null, otherwise
    // updates it. A 422 answer goes to ShowValidationErrors (which marks the fields and raises).
    // True when the entity was inserted.
    template <class T, class S>
    bool PersistEntity(const std::shared_ptr<T>& AEntity, S& AService) {
        THourGlass hourGlass;
        const bool inserting = AEntity->GetId().IsNull();
        try {
            if (inserting)
                AService.Insert(AEntity);
            else
                AService.Update(AEntity);
        } catch (const EHttp422InvalidEntityError& e) {
            ShowValidationErrors(e);
        }
        return inserting;
    }

    bool mbOkCancelPressed = false;
};

} // namespace vardell
