#include "forms/designer/ufrmPPWallPropsLoaded.h"

#include "business/PartProperties.h"
#include "forms/framework/Editors.h"
#include "forms/framework/ZRValueEdit.h"

namespace vardell {

// --- TfrmPPWallPropsLoaded -----------------------------------------------------------------------

TfrmPPWallPropsLoaded::TfrmPPWallPropsLoaded(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPPCutoutPartProps(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPWallPropsLoaded"));
    WallProps();
    lciCutout->SetCaption(QStringLiteral("Door Cutout"));
    Limits.Make(*LayoutControlGroup_Root, "Glass Size Contraints", [this](QObject* ASender) { EditorChanged(ASender); });
}

TPPWallPropsLoaded& TfrmPPWallPropsLoaded::WallProps() const {
    return Props<TPPWallPropsLoaded>();
}

void TfrmPPWallPropsLoaded::mLoadData() {
    TfrmPPCutoutPartProps::mLoadData();
    Limits.Load(WallProps().Limits());
}

void TfrmPPWallPropsLoaded::mSaveData() {
    TfrmPPCutoutPartProps::mSaveData();
    TPPWallPropsLoaded& props = WallProps();
    Limits.Save(props.MaxWeight2Hinges(), props.MaxWidth2Hinges(), props.MaxWeight3Hinges(), props.MaxWidth3Hinges(),
                [&props](bool AValue) { props.SetMaxWidthAllowOverride(AValue); },
                [&props](TLength AValue) { props.SetMaxWidthTolerance(AValue); });
}

void TfrmPPWallPropsLoaded::AllowUserEditing(bool AAllow) {
    TfrmPPCutoutPartProps::AllowUserEditing(AAllow);
    if (AAllow)
        EnableItem(lciClearance);
}

// --- TfrmPPWallHinge ----------------------------------------------------------------------------

TfrmPPWallHinge::TfrmPPWallHinge(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPPWallPropsLoaded(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPWallHinge"));
    WallHinge();
    grpWallHingeProperties = NewGroup(*LayoutControlGroup_Root, "grpWallHingeProperties", "Wall Hinge Properties");
    chkForChannel = new TCheckBox(QStringLiteral("Door to Channel Hinge"));
    chkForChannel->setObjectName(QStringLiteral("chkForChannel"));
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

// --- TfrmPPWallPivot ----------------------------------------------------------------------------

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
    if (AAllow)
        EnableItem(lciOffset);
}

// --- TfrmPPTopBottomPivot -----------------------------------------------------------------------

TfrmPPTopBottomPivot::TfrmPPTopBottomPivot(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPPWallPivot(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPTopBottomPivot"));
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

// --- TfrmPPWallClamp ----------------------------------------------------------------------------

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
    WallClamp().SetAngle(AngleFromText(cbxAngle->currentText().toStdString()));
}

} // namespace vardell
