/*
 * Ties a tab to the shower's change notifications and keeps three flags, for being made, shown and
 * loaded, that let SetDataChanged drop what the tab sets on itself.
 */
#include "forms/designer/ufrmBOShowerEditorBase.h"

#include "business/Shower.h"

#include <QScopeGuard>

namespace vardell {

TfrmBOShowerEditorBase::TfrmBOShowerEditorBase(QWidget* AOwner, TShower* AShower)
    : TfrmCustom(AOwner)
    , FShower(AShower) {
    setObjectName(QStringLiteral("frmBOShowerEditorBase"));
    // The descendant's constructor is part of the making.
    FCreating = true;
}

TfrmBOShowerEditorBase::~TfrmBOShowerEditorBase() {
    // A tab that never got as far as AfterConstruction was never attached, so it must not detach.
    if (FAttached && FShower != nullptr)
        FShower->Detach(this);
}

void TfrmBOShowerEditorBase::CreateSteps() {
    const auto made = qScopeGuard([this] { FCreating = false; });
    TfrmCustom::CreateSteps();
}

void TfrmBOShowerEditorBase::AfterConstruction() {
    TfrmCustom::AfterConstruction();
    if (FShower != nullptr) {
        FShower->Attach(this);
        FAttached = true;
    }
}

void TfrmBOShowerEditorBase::FormShow(QObject* ASender) {
    FShowing = true;
    const auto shown = qScopeGuard([this] { FShowing = false; });
    TfrmCustom::FormShow(ASender);
}

void TfrmBOShowerEditorBase::SetDataChanged(bool AValue) {
    if (FCreating || FShowing || FLoading)
        return;
    FDataChanged = AValue;
    FireEvent(FOnDataChange, this);
}

void TfrmBOShowerEditorBase::Update(TkwInterfacedObject*) {
    Update();
}

void TfrmBOShowerEditorBase::Update() {
    FLoading = true;
    // The guard clears the flag even when LoadData throws; otherwise SetDataChanged would ignore
    // the user's edits from then on.
    const auto loaded = qScopeGuard([this] { FLoading = false; });
    LoadData();
}

} // namespace vardell
