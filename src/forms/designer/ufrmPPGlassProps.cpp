/*
 * Adds an angle to the double cutout frame and carries it as text: loading formats the stored
 * angle with AngleText, saving parses the combo's text with AngleFromText. Derived frames put
 * their own items into the glass group created here, which works because this constructor finishes
 * before theirs begin.
 */
#include "forms/designer/ufrmPPGlassProps.h"

#include "business/PartProperties.h"
#include "forms/framework/Editors.h"

namespace vardell {

TfrmPPGlassProps::TfrmPPGlassProps(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPPDoubleCutoutPartProps(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPGlassProps"));
    GlassProps();
    grpGlassProperties = NewGroup(*LayoutControlGroup_Root, "grpGlassProperties", "Glass Properties");
    cbxAngle = NewAngleCombo("cbxAngle");
    lciAngle = NewItem(*grpGlassProperties, "lciAngle", "Angle", cbxAngle);
}

TPPGlassProps& TfrmPPGlassProps::GlassProps() const {
    return Props<TPPGlassProps>();
}

void TfrmPPGlassProps::mLoadData() {
    TfrmPPDoubleCutoutPartProps::mLoadData();
    cbxAngle->setEditText(QString::fromStdString(AngleText(GlassProps().Angle())));
}

void TfrmPPGlassProps::mSaveData() {
    TfrmPPDoubleCutoutPartProps::mSaveData();
    GlassProps().SetAngle(AngleFromText(cbxAngle->currentText().toStdString()));
}

} // namespace vardell
