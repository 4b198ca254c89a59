/*
 * Edits a copy of a shower and carries it back in a step of its own. AfterConstruction fills the
 * copy through Assign and attaches the dialog to it, so a Notify of the copy comes in through
 * Update and ends in LoadFromShower. ShowModalAndApply joins the modal result to ApplyChanges,
 * which writes to the original and holds a snapshot for the way back.
 */
#include "forms/designer/ufrmBOShowerDataEditorBase.h"

#include "business/Shower.h"
#include "core/Container.h"
#include "core/Exceptions.h"
#include "models/DesignFactoryIntf.h"
#include "platform_qt/DialogsIntf.h"
#include "platform_qt/ErrorGuard.h"

#include <exception>

namespace vardell {

TfrmBOShowerDataEditorBase::TfrmBOShowerDataEditorBase(QWidget* AOwner, TShower* AOriginalShower,
                                                       TContainer* AContainer)
    : TfrmCustomDataEditor(AOwner)
    , FOriginalShower(AOriginalShower)
    , FDesignFactory((AContainer != nullptr ? *AContainer : GlobalContainer()).Resolve<IDesignFactory>()) {
    setObjectName(QStringLiteral("frmBOShowerDataEditorBase"));
    if (FOriginalShower == nullptr)
        throw EkwDeveloperException("A design dialog was made without the editor's shower.");
}

TfrmBOShowerDataEditorBase::~TfrmBOShowerDataEditorBase() {
    // FAttached is still false when AfterConstruction threw before its last line, for instance in
    // Assign, so Detach follows only a finished Attach.
    if (FAttached && FShower)
        FShower->Detach(this);
}

void TfrmBOShowerDataEditorBase::AfterConstruction() {
    TfrmCustomDataEditor::AfterConstruction();
    FShower = FDesignFactory->GetShower();
    FShower->Assign(FOriginalShower);
    FShower->Attach(this);
    FAttached = true;
}

void TfrmBOShowerDataEditorBase::Update(TkwInterfacedObject*) {
    Update();
}

void TfrmBOShowerDataEditorBase::Update() {
    LoadFromShower();
}

void TfrmBOShowerDataEditorBase::mLoadData() {
    TfrmCustomDataEditor::mLoadData();
    FShower->Notify();
}

void TfrmBOShowerDataEditorBase::mSaveData() {
    TfrmCustomDataEditor::mSaveData();
    ValidateChanges();
}

void TfrmBOShowerDataEditorBase::ApplyChanges() {
    // What the window's shower was, to put back when the apply fails half-way.
    const std::unique_ptr<TShower> before = FDesignFactory->GetShower();
    before->Assign(FOriginalShower);
    try {
        if (ApplyInUpdate()) {
            // The bracket lasts to the end of this block, still inside the try.
            TShowerUpdate update(FOriginalShower);
            FOriginalShower->Assign(FShower.get());
        } else {
            FOriginalShower->Assign(FShower.get());
            if (ValidateOnApply())
                FOriginalShower->Validate();
            FOriginalShower->Notify();
        }
    } catch (...) {
        FOriginalShower->Assign(before.get());
        throw;
    }
}

int ShowModalAndApply(TfrmBOShowerDataEditorBase& ADialog, QWidget* AOwner) {
    const int result = RequiredDialogs()->ShowModalOver(&ADialog, AOwner);
    if (result != mrOk)
        return result;
    try {
        ADialog.ApplyChanges();
    } catch (...) {
        HandleException(std::current_exception());
        // mrCancel tells the caller that the design did not change, although the user had pressed
        // OK.
        return mrCancel;
    }
    return result;
}

} // namespace vardell
