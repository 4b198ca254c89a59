/*
 * Adds one tick box to the wall fitting frame and moves its state between the screen and the
 * part's wall hinge properties. Loading and saving run the inherited step first and then copy the
 * tick, so the two directions cover the same fields.
 */
#include "forms/designer/ufrmPPWallHinge.h"

#include "business/PartProperties.h"
#include "forms/framework/Editors.h"
#include "forms/framework/ZRValueEdit.h"

namespace vardell {

TfrmPPWallHinge::TfrmPPWallHinge(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPPWallPropsLoaded(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPWallHinge"));
    WallHinge();
    grpWallHingeProperties = NewGroup(*LayoutControlGroup_Root, "grpWallHingeProperties", "Wall Hinge Properties");
    chkForChannel = new TCheckBox(QStringLiteral("Door to Channel Hinge"));
    chkForChannel->setObjectName(QStringLiteral("chkForChannel"));
    // The null caption leaves the wording to the tick box's own text.
    lciForChannel = NewItem(*grpWallHingeProperties, "lciForChannel", nullptr, chkForChannel);
}

TPPWallHinge& TfrmPPWallHinge::WallHinge() const {
    return Props<TPPWallHinge>();
}

void TfrmPPWallHinge::mLoadData() {
    TfrmPPWallPropsLoaded::mLoadData();
    chkForChannel->SetChecked(WallHinge().ForChannel());
}

void TfrmPPWallHinge::mSaveData() {
    TfrmPPWallPropsLoaded::mSaveData();
    WallHinge().SetForChannel(chkForChannel->Checked());
}

} // namespace vardell
