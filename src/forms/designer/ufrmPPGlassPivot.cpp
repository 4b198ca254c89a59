/*
 * Adds a pivot's own editors to the hinge frame and moves their values to and from the
 * TPPGlassPivot. The constructor builds the editors once; loading and saving each let the hinge
 * frame do its part first. The offsets go into the two cutout groups inherited from the base
 * frames, so those groups must exist before this constructor body runs.
 */
#include "forms/designer/ufrmPPGlassPivot.h"

#include "business/PartProperties.h"
#include "forms/designer/ufrmPPMiniClip.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/Editors.h"
#include "forms/framework/ZRValueEdit.h"

namespace vardell {

TfrmPPGlassPivot::TfrmPPGlassPivot(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPPGlassHinge(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPGlassPivot"));
    GlassPivot();
    cbxOrientation = new TImageComboBox();
    cbxOrientation->setObjectName(QStringLiteral("cbxOrientation"));
    // The combo's values are the numbers 0 to 3, which loading and saving cast from and to
    // TPartOrientation.
    FillOrientationCombo(*cbxOrientation);
    lciOrientation = NewItem(*grpGlassProperties, "lciOrientation", "Orientation", cbxOrientation);
    chkForTransom = new TCheckBox(QStringLiteral("Door to Transom Pivot"));
    chkForTransom->setObjectName(QStringLiteral("chkForTransom"));
    lciForTransom = NewItem(*grpGlassProperties, "lciForTransom", nullptr, chkForTransom);
    edtOffset = NewValueEdit("edtOffset");
    lciOffset = NewItem(*grpCutout, "lciOffset", "Offset", edtOffset);
    edtOffset2 = NewValueEdit("edtOffset2");
    lciOffset2 = NewItem(*grpCutoutAdjacent, "lciOffset2", "Offset", edtOffset2);
}

TPPGlassPivot& TfrmPPGlassPivot::GlassPivot() const {
    return Props<TPPGlassPivot>();
}

void TfrmPPGlassPivot::mLoadData() {
    TfrmPPGlassHinge::mLoadData();
    TPPGlassPivot& pivot = GlassPivot();
    cbxOrientation->SetEditValue(TVariant(static_cast<int>(pivot.Orientation())));
    chkForTransom->SetChecked(pivot.ForTransom());
    edtOffset->SetValue(pivot.Offset());
    edtOffset2->SetValue(pivot.Offset2());
}

void TfrmPPGlassPivot::mSaveData() {
    TfrmPPGlassHinge::mSaveData();
    TPPGlassPivot& pivot = GlassPivot();
    const TVariant orientation = cbxOrientation->EditValue();
    // A null edit value means no choice was made; the stored orientation is then kept.
    if (!orientation.IsNull())
        pivot.SetOrientation(static_cast<TPartOrientation>(orientation.AsInteger()));
    pivot.SetForTransom(chkForTransom->Checked());
    pivot.Offset().Assign(edtOffset->Value());
    pivot.Offset2().Assign(edtOffset2->Value());
}

void TfrmPPGlassPivot::AllowUserEditing(bool AAllow) {
    TfrmPPGlassHinge::AllowUserEditing(AAllow);
    // This frame only adds enabling: on false the offsets stay as the base call left them.
    if (!AAllow)
        return;
    EnableItem(lciOffset);
    EnableItem(lciOffset2);
}

} // namespace vardell
