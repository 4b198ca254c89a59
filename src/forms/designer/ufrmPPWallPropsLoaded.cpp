/*
 * Turns the cutout frame into one for wall fittings that carry a door: the cutout gets the door's
 * caption, and a block of size limits is added through a shared set of controls. Loading fills
 * those controls after the inherited fields, and saving writes them back in the same order.
 */
#include "forms/designer/ufrmPPWallPropsLoaded.h"

#include "business/PartProperties.h"
#include "forms/framework/Editors.h"
#include "forms/framework/ZRValueEdit.h"

namespace vardell {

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
    // The override flag and the tolerance are stored through setters, so they are passed as
    // callbacks that act on props.
    Limits.Save(props.MaxWeight2Hinges(), props.MaxWidth2Hinges(), props.MaxWeight3Hinges(), props.MaxWidth3Hinges(),
                [&props](bool AValue) { props.SetMaxWidthAllowOverride(AValue); },
                [&props](TLength AValue) { props.SetMaxWidthTolerance(AValue); });
}

void TfrmPPWallPropsLoaded::AllowUserEditing(bool AAllow) {
    TfrmPPCutoutPartProps::AllowUserEditing(AAllow);
    if (AAllow)
        EnableItem(lciClearance);
}

} // namespace vardell
