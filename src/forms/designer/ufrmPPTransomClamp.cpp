/*
 * Builds on the glass frame, reusing its angle, its two cutouts and its glass group, and adds the
 * clamp type, the operable flag and the size limits. The type steers two inherited editors:
 * UpdateControls opens the adjacent cutout and the angle for a glass clamp and closes them
 * otherwise. It runs at construction, after a change of type and after each load.
 */
#include "forms/designer/ufrmPPTransomClamp.h"

#include "business/PartProperties.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/Editors.h"
#include "forms/framework/ZRValueEdit.h"

namespace vardell {

TfrmPPTransomClamp::TfrmPPTransomClamp(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPPGlassProps(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPTransomClamp"));
    TransomClamp();
    // The inherited captions are replaced to say which glass each cutout belongs to on this clamp.
    lciCutout->SetCaption(QStringLiteral("Transom Cutout"));
    lciCutoutAdjacent->SetCaption(QStringLiteral("Side/Return Cutout"));
    cbxTransomClampType = new TImageComboBox();
    cbxTransomClampType->setObjectName(QStringLiteral("cbxTransomClampType"));
    // Wall becomes 1, Glass 2 and Head Channel 3; UpdateControls, loading and saving treat these
    // numbers as TTransomClampType, so the captions must keep the order of the enum.
    int value = 0;
    for (const char* caption : {"Undefined", "Wall", "Glass", "Head Channel"})
        cbxTransomClampType->Properties().Add(TVariant(value++), caption);
    cbxTransomClampType->RebuildItems();
    lciTransomClampType =
        NewItem(*grpGlassProperties, "lciTransomClampType", "Transom Clamp Type", cbxTransomClampType);
    chkIsOperable = new TCheckBox(QStringLiteral("Operable"));
    chkIsOperable->setObjectName(QStringLiteral("chkIsOperable"));
    lciIsOperable = NewItem(*grpGlassProperties, "lciIsOperable", nullptr, chkIsOperable);
    grpGlassSizeConstraints = NewGroup(*LayoutControlGroup_Root, "grpGlassSizeConstraints", "Glass Size Constraints");
    edtMaxWidth = NewValueEdit("edtMaxWidth");
    lciMaxWidth = NewItem(*grpGlassSizeConstraints, "lciMaxWidth", "Maximum Width", edtMaxWidth);
    edtMaxHeight = NewValueEdit("edtMaxHeight");
    lciMaxHeight = NewItem(*grpGlassSizeConstraints, "lciMaxHeight", "Maximum Height", edtMaxHeight);
    cbxTransomClampType->OnChange = ChangedAfter([this] { UpdateControls(); });
    UpdateControls();
}

TPPTransomClamp& TfrmPPTransomClamp::TransomClamp() const {
    return Props<TPPTransomClamp>();
}

void TfrmPPTransomClamp::UpdateControls() {
    const TVariant type = cbxTransomClampType->EditValue();
    // Null is tested first, so an empty combo counts as not glass and is never converted to a
    // number.
    const bool glass = !type.IsNull() && type.AsInteger() == static_cast<int>(TTransomClampType::tcGlass);
    edtCutoutAdjacent->setEnabled(glass);
    cbxAngle->setEnabled(glass);
}

void TfrmPPTransomClamp::mLoadData() {
    TfrmPPGlassProps::mLoadData();
    TPPTransomClamp& clamp = TransomClamp();
    cbxTransomClampType->SetEditValue(TVariant(static_cast<int>(clamp.TransomClampType())));
    chkIsOperable->SetChecked(clamp.IsOperable());
    edtMaxWidth->SetValue(clamp.MaxWidth());
    edtMaxHeight->SetValue(clamp.MaxHeight());
    // Comes after the combo is set, since the rule reads the type from the combo and not from the
    // clamp.
    UpdateControls();
}

void TfrmPPTransomClamp::mSaveData() {
    TfrmPPGlassProps::mSaveData();
    TPPTransomClamp& clamp = TransomClamp();
    const TVariant type = cbxTransomClampType->EditValue();
    // Without a choice the clamp keeps its stored type. The angle and the cutouts were already
    // saved by the base frames, whether their editors are open or not.
    if (!type.IsNull())
        clamp.SetTransomClampType(static_cast<TTransomClampType>(type.AsInteger()));
    clamp.SetIsOperable(chkIsOperable->Checked());
    clamp.MaxWidth().Assign(edtMaxWidth->Value());
    clamp.MaxHeight().Assign(edtMaxHeight->Value());
}

} // namespace vardell
