/*
 * Adds a single check box to the wall pivot frame, in a group of its own, and copies it to and
 * from the ForHeadChannel flag of the properties. Loading and saving run the wall pivot's part
 * first.
 */
#include "forms/designer/ufrmPPTopBottomPivot.h"

#include "business/PartProperties.h"
#include "forms/framework/Editors.h"
#include "forms/framework/ZRValueEdit.h"

namespace vardell {

TfrmPPTopBottomPivot::TfrmPPTopBottomPivot(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPPWallPivot(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPTopBottomPivot"));
    // Called for its cast alone, so that properties of the wrong class show up on construction and
    // not at the first load.
    TopBottomPivot();
    grpPivotHingeProperties = NewGroup(*LayoutControlGroup_Root, "grpPivotHingeProperties", "Pivot Hinge Properties");
    chkForHeadChannel = new TCheckBox(QStringLiteral("Door To Head Channel Pivot"));
    chkForHeadChannel->setObjectName(QStringLiteral("chkForHeadChannel"));
    lciForHeadChannel = NewItem(*grpPivotHingeProperties, "lciForHeadChannel", nullptr, chkForHeadChannel);
}

TPPTopBottomPivot& TfrmPPTopBottomPivot::TopBottomPivot() const {
    return Props<TPPTopBottomPivot>();
}

void TfrmPPTopBottomPivot::mLoadData() {
    TfrmPPWallPivot::mLoadData();
    chkForHeadChannel->SetChecked(TopBottomPivot().ForHeadChannel());
}

void TfrmPPTopBottomPivot::mSaveData() {
    TfrmPPWallPivot::mSaveData();
    TopBottomPivot().SetForHeadChannel(chkForHeadChannel->Checked());
}

} // namespace vardell
