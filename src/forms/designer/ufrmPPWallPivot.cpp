/*
 * Adds an offset editor to the wall fitting frame and carries its value to and from the part's
 * wall pivot properties. Loading and saving run the inherited step first, then the offset.
 */
#include "forms/designer/ufrmPPWallPivot.h"

#include "business/PartProperties.h"
#include "forms/framework/Editors.h"
#include "forms/framework/ZRValueEdit.h"

namespace vardell {

TfrmPPWallPivot::TfrmPPWallPivot(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPPWallPropsLoaded(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPWallPivot"));
    WallPivot();
    edtOffset = NewValueEdit("edtOffset");
    lciOffset = NewItem(*grpCutout, "lciOffset", "Offset", edtOffset);
}

TPPWallPivot& TfrmPPWallPivot::WallPivot() const {
    return Props<TPPWallPivot>();
}

void TfrmPPWallPivot::mLoadData() {
    TfrmPPWallPropsLoaded::mLoadData();
    edtOffset->SetValue(WallPivot().Offset());
}

void TfrmPPWallPivot::mSaveData() {
    TfrmPPWallPropsLoaded::mSaveData();
    WallPivot().Offset().Assign(edtOffset->Value());
}

void TfrmPPWallPivot::AllowUserEditing(bool AAllow) {
    TfrmPPWallPropsLoaded::AllowUserEditing(AAllow);
    // This branch only unlocks; with false the offset stays as the inherited call left it.
    if (AAllow)
        EnableItem(lciOffset);
}

} // namespace vardell
