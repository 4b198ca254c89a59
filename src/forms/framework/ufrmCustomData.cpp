/*
 * Tracks whether a data form's content was changed and ties loading and saving to that form's
 * life. CreateSteps hooks the controls, whose events reach SetDataChanged and then mOnDataChange.
 * FCreating and FShowing mute this path while the form is built or filled on show.
 */
#include "forms/framework/ufrmCustomData.h"

#include "forms/framework/Editors.h"

#include <QPushButton>

namespace vardell {

TfrmCustomData::TfrmCustomData(QWidget* AOwner)
    : TfrmCustom(AOwner) {
    setObjectName(QStringLiteral("frmCustomData"));
    // True until the construction steps have run: T's constructor is part of the making.
    FCreating = true;
}

void TfrmCustomData::CreateSteps() {
    TfrmCustom::CreateSteps();
    FDataLoaded = false;
    FDataChanged = false;
    FEnabled = true;
    try {
        if (AutoHookChangeEvents())
            HookChangeEvents();
    } catch (...) {
        FCreating = false;
        throw;
    }
    FCreating = false;
}

void TfrmCustomData::HookChangeEvents() {
    // The handlers live in the controls, so they hold a QPointer that turns null when the form
    // goes.
    QPointer<TfrmCustomData> self(this);
    const TNotifyEvent handler = [self](QObject* ASender) {
        if (self != nullptr)
            self->EditorChanged(ASender);
    };
    for (QWidget* widget : findChildren<QWidget*>()) {
        // Skips controls that belong to a form nested in this one.
        if (OwnerFormOf(widget) != this)
            continue;
        if (auto* changing = dynamic_cast<TChangeEventControl*>(widget)) {
            // A handler set earlier is kept, so it has to report changes itself.
            if (!changing->OnChange)
                changing->OnChange = handler;
        } else if (auto* clicking = dynamic_cast<TClickEventControl*>(widget)) {
            if (!clicking->OnClick)
                clicking->OnClick = handler;
        }
    }
}

void TfrmCustomData::EditorChanged(QObject*) {
    SetDataChanged(true);
}

void TfrmCustomData::SetDataChanged(bool AValue) {
    // Applies to false as well: a reset during creation or showing is ignored.
    if (FCreating || FShowing)
        return;
    FDataChanged = AValue;
    NotifyDataChange();
}

void TfrmCustomData::NotifyDataChange() {
    if (FCreating || FShowing)
        return;
    FireEvent(mOnDataChange, this);
}

void TfrmCustomData::mLoadData() {
    FDataLoaded = true;
}

void TfrmCustomData::LoadData() {
    mLoadData();
}

void TfrmCustomData::SaveData() {
    // Without a load, the editors hold nothing worth saving.
    if (FDataLoaded)
        mSaveData();
}

void TfrmCustomData::SetEnabled(bool AValue) {
    FEnabled = AValue;
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (OwnerFormOf(widget) != this)
            continue;
        if (dynamic_cast<TEditorControl*>(widget) != nullptr || qobject_cast<QPushButton*>(widget) != nullptr)
            widget->setEnabled(AValue);
    }
}

void TfrmCustomData::DoDataChange(QObject*) {}

void TfrmCustomData::PersistData() {
    SetLayoutItemsLookAndFeel(nullptr);
}

void TfrmCustomData::FormShow(QObject* ASender) {
    TfrmCustom::FormShow(ASender);
    // Filling the editors fires their change events; the flag keeps these from counting as edits.
    FShowing = true;
    try {
        mLoadData();
    } catch (...) {
        // Left set, it would mute later changes.
        FShowing = false;
        throw;
    }
    FShowing = false;
}

} // namespace vardell
