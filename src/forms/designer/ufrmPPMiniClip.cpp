/*
 * Edits a mini clip whose type decides which further editor is open: the orientation for a wall
 * clip, the angle for a glass clip, neither for the two 90° types. UpdateControls applies this
 * rule after a click on the type and at the end of each load. FillOrientationCombo is shared with
 * the glass pivot frame.
 */
#include "forms/designer/ufrmPPMiniClip.h"

#include "business/PartProperties.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/Editors.h"

namespace vardell {

void FillOrientationCombo(TImageComboBox& ACombo) {
    // Numbers the captions from 0, so Right is 2. Both frames cast these numbers to
    // TPartOrientation, which ties the order here to the enum.
    int value = 0;
    for (const char* caption : {"Undefined", "Left", "Right", "Both"})
        ACombo.Properties().Add(TVariant(value++), caption);
    ACombo.RebuildItems();
}

TfrmPPMiniClip::TfrmPPMiniClip(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPPGlassPart(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPMiniClip"));
    MiniClip();
    grpMiniClipProperties = NewGroup(*LayoutControlGroup_Root, "grpMiniClipProperties", "Mini Clip Properties");
    rgMiniClipType = new TRadioGroup();
    rgMiniClipType->setObjectName(QStringLiteral("rgMiniClipType"));
    rgMiniClipType->setTitle(QStringLiteral("Mini Clip Type"));
    // The button index is cast to and from TMiniClipType, so the order of the captions must follow
    // that enum.
    rgMiniClipType->SetItems(QStringList{QStringLiteral("Wall"), QStringLiteral("Glass"), QStringLiteral("90° Interior"),
                                         QStringLiteral("90° Kneewall")});
    rgMiniClipType->SetColumns(2);
    lciMiniClipType = NewItem(*grpMiniClipProperties, "lciMiniClipType", nullptr, rgMiniClipType);
    cbxOrientation = new TImageComboBox();
    cbxOrientation->setObjectName(QStringLiteral("cbxOrientation"));
    FillOrientationCombo(*cbxOrientation);
    lciOrientation = NewItem(*grpMiniClipProperties, "lciOrientation", "Orientation", cbxOrientation);
    cbxAngle = NewAngleCombo("cbxAngle");
    cbxAngle->setEditText(QStringLiteral("90"));
    lciAngle = NewItem(*grpMiniClipProperties, "lciAngle", "Angle", cbxAngle);
    // Both stay closed until a type is loaded or clicked.
    cbxOrientation->setEnabled(false);
    cbxAngle->setEnabled(false);
    rgMiniClipType->OnClick = ChangedAfter([this] { UpdateControls(); });
}

TPPMiniClip& TfrmPPMiniClip::MiniClip() const {
    return Props<TPPMiniClip>();
}

void TfrmPPMiniClip::UpdateControls() {
    // With no button chosen the index is negative and matches neither type, which closes both
    // editors.
    const int type = rgMiniClipType->ItemIndex();
    cbxOrientation->setEnabled(type == static_cast<int>(TMiniClipType::mcWall));
    cbxAngle->setEnabled(type == static_cast<int>(TMiniClipType::mcGlass));
}

void TfrmPPMiniClip::mLoadData() {
    TfrmPPGlassPart::mLoadData();
    TPPMiniClip& clip = MiniClip();
    rgMiniClipType->SetItemIndex(static_cast<int>(clip.MiniClipType()));
    cbxOrientation->SetEditValue(TVariant(static_cast<int>(clip.Orientation())));
    cbxAngle->setEditText(QString::fromStdString(AngleText(clip.Angle())));
    UpdateControls();
}

void TfrmPPMiniClip::mSaveData() {
    TfrmPPGlassPart::mSaveData();
    TPPMiniClip& clip = MiniClip();
    // Parsed ahead of the setters, so an exception from the parsing would leave the clip's type,
    // orientation and angle as they were.
    const double angle = AngleFromText(cbxAngle->currentText().toStdString());
    if (rgMiniClipType->ItemIndex() >= 0)
        clip.SetMiniClipType(static_cast<TMiniClipType>(rgMiniClipType->ItemIndex()));
    const TVariant orientation = cbxOrientation->EditValue();
    if (!orientation.IsNull())
        clip.SetOrientation(static_cast<TPartOrientation>(orientation.AsInteger()));
    // Angle and orientation are saved whatever the type is; a closed editor simply hands back the
    // value it was loaded with.
    clip.SetAngle(angle);
}

} // namespace vardell
