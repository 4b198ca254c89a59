/*
 * Adds the clamp's fixture, adjustable angle and overlap choices to the inherited glass frame.
 * mLoadData copies the clamp's fields into the controls, and mSaveData checks the entries before
 * it writes them back. The angle box is enabled only while its check box is ticked, which the
 * constructor, the change handler and mLoadData each see to.
 */
#include "forms/designer/ufrmPPGlassClamp.h"

#include "business/PartProperties.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/Editors.h"

namespace vardell {

TfrmPPGlassClamp::TfrmPPGlassClamp(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPPGlassProps(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPGlassClamp"));
    GlassClamp();
    // The inherited rows are renamed to match the names offered in cbxOverlapCutoutNumber.
    lciCutout->SetCaption(QStringLiteral("Cutout 1"));
    lciCutoutAdjacent->SetCaption(QStringLiteral("Cutout 2"));
    rgClampFixture = new TRadioGroup();
    rgClampFixture->setObjectName(QStringLiteral("rgClampFixture"));
    // The item values are the flag as a number, 1 for true and 0 for false, as mLoadData sets it
    // and mSaveData reads it.
    rgClampFixture->SetItems(std::vector<TRadioGroupItem>{{QStringLiteral("Internally Fixed"), TVariant(1)},
                                                          {QStringLiteral("Externally Fixed"), TVariant(0)}});
    rgClampFixture->SetColumns(2);
    lciClampFixture = NewItem(*grpGlassProperties, "lciClampFixture", "Clamp Fixture", rgClampFixture);
    TLayoutGroup* adjustRow = NewGroup(*grpGlassProperties, "grpAngleAdjustable", nullptr, TLayoutDirection::ldHorizontal);
    chkAngleAdjustable = new TCheckBox(QStringLiteral("Adjustable To"));
    chkAngleAdjustable->setObjectName(QStringLiteral("chkAngleAdjustable"));
    lciAngleAdjustable = NewItem(*adjustRow, "lciAngleAdjustable", nullptr, chkAngleAdjustable);
    cbxAngleAdjustableTo = NewAngleCombo("cbxAngleAdjustableTo");
    lciAngleAdjustableTo = NewItem(*adjustRow, "lciAngleAdjustableTo", nullptr, cbxAngleAdjustableTo);
    chkAlwaysOverlap = new TCheckBox(QStringLiteral("Always Overlap Glass"));
    chkAlwaysOverlap->setObjectName(QStringLiteral("chkAlwaysOverlap"));
    lciAlwaysOverlap = NewItem(*grpGlassProperties, "lciAlwaysOverlap", nullptr, chkAlwaysOverlap);
    cbxOverlapCutoutNumber = new TImageComboBox();
    cbxOverlapCutoutNumber->setObjectName(QStringLiteral("cbxOverlapCutoutNumber"));
    // The blank entry, value 0, means no cutout is chosen; mSaveData accepts it while Always
    // Overlap Glass is unticked.
    cbxOverlapCutoutNumber->Properties().Add(TVariant(0), "");
    cbxOverlapCutoutNumber->Properties().Add(TVariant(1), "Cutout 1");
    cbxOverlapCutoutNumber->Properties().Add(TVariant(2), "Cutout 2");
    cbxOverlapCutoutNumber->RebuildItems();
    lciOverlapCutoutNumber =
        NewItem(*grpGlassProperties, "lciOverlapCutoutNumber", "Overlapping Cutout", cbxOverlapCutoutNumber);
    chkAngleAdjustable->OnChange =
        ChangedAfter([this] { cbxAngleAdjustableTo->setEnabled(chkAngleAdjustable->Checked()); });
    cbxAngleAdjustableTo->setEnabled(false);
}

TPPGlassClamp& TfrmPPGlassClamp::GlassClamp() const {
    return Props<TPPGlassClamp>();
}

void TfrmPPGlassClamp::mLoadData() {
    TfrmPPGlassProps::mLoadData();
    TPPGlassClamp& clamp = GlassClamp();
    rgClampFixture->SetEditValue(TVariant(clamp.InternallyFixed() ? 1 : 0));
    chkAngleAdjustable->SetChecked(clamp.AngleAdjustable());
    // The text made by AngleText is read back by AngleFromText in mSaveData, so the two must agree
    // on the format.
    cbxAngleAdjustableTo->setEditText(QString::fromStdString(AngleText(clamp.AngleAdjustableTo())));
    cbxAngleAdjustableTo->setEnabled(clamp.AngleAdjustable());
    chkAlwaysOverlap->SetChecked(clamp.AlwaysOverlap());
    cbxOverlapCutoutNumber->SetEditValue(TVariant(clamp.OverlapCutoutNumber()));
}

void TfrmPPGlassClamp::mSaveData() {
    TfrmPPGlassProps::mSaveData();
    TPPGlassClamp& clamp = GlassClamp();
    const TVariant overlap = cbxOverlapCutoutNumber->EditValue();
    // An empty combo counts as 0, the same as the blank entry.
    const int overlapNumber = overlap.IsNull() ? 0 : static_cast<int>(overlap.AsInteger());
    // With the box ticked, 0 throws and 2 goes on to be stored; unticked, 0 is stored too. The
    // inherited fields have been saved by this point, but none of the clamp's own.
    if (chkAlwaysOverlap->Checked() && overlapNumber == 0)
        throw EkwException(rsSelectOverlapCutout);
    // Read before the first setter, so if this throws, the clamp's own fields keep their old
    // values.
    const double adjustableTo = AngleFromText(cbxAngleAdjustableTo->currentText().toStdString());
    const TVariant fixture = rgClampFixture->EditValue();
    // With neither option chosen the clamp keeps its stored fixture.
    if (!fixture.IsNull())
        clamp.SetInternallyFixed(fixture.AsInteger() != 0);
    clamp.SetAngleAdjustable(chkAngleAdjustable->Checked());
    clamp.SetAngleAdjustableTo(adjustableTo);
    clamp.SetAlwaysOverlap(chkAlwaysOverlap->Checked());
    clamp.SetOverlapCutoutNumber(overlapNumber);
}

} // namespace vardell
