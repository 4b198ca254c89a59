#pragma once
// The base of the design editor's modal dialogs. A dialog edits a working copy of the editor
// window's shower: the copy is made with the account's defaults through the design factory and
// filled from the window's shower when the dialog is made (the selected panel and part stay
// selected by their Index); the dialog observes the copy only, so its controls change the copy
// inside update brackets and reload from it while the window's shower and its other observers
// see nothing.
//
// OK runs the framework's checks, then ValidateChanges (an exception keeps the dialog open with
// its input). The copy reaches the window's shower only through ApplyChanges, an explicit step
// after the modal showing ended with OK (ShowModalAndApply): with ApplyInUpdate inside one update
// bracket (the window's shower recalculates and notifies), otherwise copied as it is, validated
// when ValidateOnApply, and notified without a recalculation. An apply that fails puts the
// window's shower back as it was before the apply and passes the error on. Cancel, or closing
// without saving, applies nothing. The copy goes with the dialog.

#include "business/Observer.h"
#include "forms/framework/ufrmCustomDataEditor.h"

#include <memory>
#include <string>

namespace vardell {

class IDesignFactory;
class TContainer;
class TShower;

class TfrmBOShowerDataEditorBase : public TfrmCustomDataEditor, public IqvObserver {
    Q_OBJECT
public:
    // The design factory comes from AContainer, the program-wide container when none is given.
    TfrmBOShowerDataEditorBase(QWidget* AOwner, TShower* AOriginalShower, TContainer* AContainer = nullptr);
    ~TfrmBOShowerDataEditorBase() override;

    static std::string StaticClassName() { return "TfrmBOShowerDataEditorBase"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The window's shower (not owned) and the working copy (owned).
    TShower* OriginalShower() const noexcept { return FOriginalShower; }
    TShower* Shower() const noexcept { return FShower.get(); }

    // --- virtual operations ---
    // Checks the input before it is applied; raises EkwException with the message to refuse OK.
    virtual void ValidateChanges() {}
    // Fills the controls from the working copy; dialogs end it with UpdateControls.
    virtual void LoadFromShower() {}
    // Refreshes enabled and visible states.
    virtual void UpdateControls() {}
    // True: the copy is applied inside an update bracket of the window's shower.
    virtual bool ApplyInUpdate() const { return false; }
    // True: the window's shower is validated after a copy applied without a bracket.
    virtual bool ValidateOnApply() const { return false; }
    // The observer entry: LoadFromShower.
    virtual void Update();
    void Update(TkwInterfacedObject* ASubject) override;

    // The inherited load, then the working copy notifies, so the dialog fills itself.
    void mLoadData() override;
    // The inherited save, then ValidateChanges.
    void mSaveData() override;

    // Puts the working copy into the window's shower (see the header comment).
    void ApplyChanges();

protected:
    // The inherited step; then the working copy is made from the window's shower and observed.
    void AfterConstruction() override;

    TShower* FOriginalShower;
    std::unique_ptr<TShower> FShower;

private:
    std::shared_ptr<IDesignFactory> FDesignFactory;
    bool FAttached = false;
};

// Shows ADialog modally over AOwner through the dialogs; when it ends with OK, applies its copy
// to the window's shower. A failed apply shows its message once and leaves that shower as it
// was. The modal result (mrCancel when the apply failed).
int ShowModalAndApply(TfrmBOShowerDataEditorBase& ADialog, QWidget* AOwner);

} // namespace vardell
