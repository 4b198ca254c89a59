/*
 * Adds a glass group with an angle to the frame of a part with one cutout. The angle passes
 * through the combo as text, formatted on loading and parsed on saving, each time after the cutout
 * frame has handled its own values.
 */
#include "forms/designer/ufrmPPWallClamp.h"

#include "business/PartProperties.h"
#include "forms/framework/Editors.h"
#include "forms/framework/ZRValueEdit.h"

namespace vardell {

TfrmPPWallClamp::TfrmPPWallClamp(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPPCutoutPartProps(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPWallClamp"));
    WallClamp();
    grpGlassProperties = NewGroup(*LayoutControlGroup_Root, "grpGlassProperties", "Glass Properties");
    cbxAngle = NewAngleCombo("cbxAngle");
    lciAngle = NewItem(*grpGlassProperties, "lciAngle", "Angle", cbxAngle);
}

TPPWallClamp& TfrmPPWallClamp::WallClamp() const {
    return Props<TPPWallClamp>();
}

void TfrmPPWallClamp::mLoadData() {
    TfrmPPCutoutPartProps::mLoadData();
    cbxAngle->setEditText(QString::fromStdString(AngleText(WallClamp().Angle())));
}

void TfrmPPWallClamp::mSaveData() {
    TfrmPPCutoutPartProps::mSaveData();
    // Reads the text and not a list index, so what counts is the angle as it stands in the edit
    // field.
    WallClamp().SetAngle(AngleFromText(cbxAngle->currentText().toStdString()));
}

} // namespace vardell
