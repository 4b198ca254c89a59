/*
 * Lets a glass-mounted part carry a thinnest and a thickest glass, picked from the glass thickness
 * table. The combos hold row Ids while the part holds thickness values, so loading looks up the
 * row for a value and saving looks up the values for an Id. The tick decides whether the combos
 * are enabled and whether saving checks and stores the choices or writes zeros.
 */
#include "forms/designer/ufrmPPGlassPart.h"

#include "business/CatalogueRows.h"
#include "business/Glass.h"
#include "business/PartProperties.h"
#include "data_access/Storage.h"
#include "forms/framework/Editors.h"
#include "forms/framework/udtmSS.h"

namespace vardell {

namespace {

// The edit value is the row's Id and the text is its description, so a change of measuring system
// has to alter the text alone.
TLookupComboBox* NewThicknessCombo(const char* AName) {
    auto* combo = new TLookupComboBox();
    combo->setObjectName(QString::fromLatin1(AName));
    combo->setMinimumWidth(110);
    SetupLookupComboProperties(combo->Properties(), GlassThicknessTable().DataSource(), GetDescriptionFieldName(),
                               false, TDropDownListStyle::FixedList, "Id");
    combo->PropertiesChanged();
    return combo;
}

} // namespace

TfrmPPGlassPart::TfrmPPGlassPart(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPP(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPGlassPart"));
    GlassPart(); // a programming error shows at once
    grpThicknessConstraints = NewGroup(*LayoutControlGroup_Root, "grpThicknessConstraints", "Thickness Constraints");
    grpGlassThickness = NewGroup(*grpThicknessConstraints, "grpGlassThickness", "Glass Thickness Constraints",
                                 TLayoutDirection::ldHorizontal);
    chkCheckGlassThickness = new TCheckBox(QStringLiteral("Check Glass Thickness"));
    chkCheckGlassThickness->setObjectName(QStringLiteral("chkCheckGlassThickness"));
    lciCheckGlassThickness = NewItem(*grpGlassThickness, "lciCheckGlassThickness", nullptr, chkCheckGlassThickness);
    cbxMinGlassThickness = NewThicknessCombo("cbxMinGlassThickness");
    lciMinGlassThickness = NewItem(*grpGlassThickness, "lciMinGlassThickness", "Minimum Thickness", cbxMinGlassThickness);
    cbxMaxGlassThickness = NewThicknessCombo("cbxMaxGlassThickness");
    lciMaxGlassThickness = NewItem(*grpGlassThickness, "lciMaxGlassThickness", "Maximum Thickness", cbxMaxGlassThickness);
    chkCheckGlassThickness->OnChange = ChangedAfter([this] { UpdateThicknessControls(); });
    UpdateThicknessControls();
}

TfrmPPGlassPart::~TfrmPPGlassPart() = default;

TPPGlassPart& TfrmPPGlassPart::GlassPart() const {
    return Props<TPPGlassPart>();
}

void TfrmPPGlassPart::UpdateThicknessControls() {
    const bool checked = chkCheckGlassThickness->Checked();
    cbxMinGlassThickness->setEnabled(checked);
    cbxMaxGlassThickness->setEnabled(checked);
}

void TfrmPPGlassPart::ReloadDefaultUnits() {
    TfrmPP::ReloadDefaultUnits();
    for (TLookupComboBox* combo : {cbxMinGlassThickness, cbxMaxGlassThickness}) {
        // The pointers are null until the constructor reaches them, so a reload before then passes
        // them over.
        if (combo == nullptr)
            continue;
        combo->Properties().ListFieldNames = GetDescriptionFieldName();
        combo->PropertiesChanged();
    }
}

// LocateByThickness moves the current record of the table that the combos list from, so the
// position is saved and put back. The Id has to be read before the restore. With no matching row
// the combo is left empty: a part saved unticked holds 0, which selects nothing unless the table
// has a row for 0.
void TfrmPPGlassPart::LoadThickness(TLookupComboBox& ACombo, double AValue) {
    TDBGlassThickness& thicknesses = GlassThicknessTable();
    thicknesses.SaveCurrentRecordPosition();
    if (thicknesses.LocateByThickness(AValue))
        ACombo.SetEditValue(TVariant(static_cast<int>(thicknesses.FieldByName("Id").AsInteger())));
    else
        ACombo.SetEditValue(TVariant());
    thicknesses.RestoreCurrentRecordPosition();
}

void TfrmPPGlassPart::mLoadData() {
    TfrmPP::mLoadData();
    TPPGlassPart& part = GlassPart();
    chkCheckGlassThickness->SetChecked(part.CheckGlassThickness());
    LoadThickness(*cbxMinGlassThickness, part.MinGlassThickness().GetValue());
    LoadThickness(*cbxMaxGlassThickness, part.MaxGlassThickness().GetValue());
    UpdateThicknessControls();
}

void TfrmPPGlassPart::mSaveData() {
    TfrmPP::mSaveData();
    TPPGlassPart& part = GlassPart();
    const bool checked = chkCheckGlassThickness->Checked();
    if (checked) {
        const TVariant minId = cbxMinGlassThickness->EditValue();
        const TVariant maxId = cbxMaxGlassThickness->EditValue();
        std::unique_ptr<TGlassThickness> minimum;
        std::unique_ptr<TGlassThickness> maximum;
        // If either combo is empty neither row is fetched, and the null check below then refuses
        // the save.
        if (!minId.IsNull() && !maxId.IsNull()) {
            minimum = GetGlassThickness(DAStorage(), static_cast<int>(minId.AsInteger()));
            maximum = GetGlassThickness(DAStorage(), static_cast<int>(maxId.AsInteger()));
        }
        if (!minimum || !maximum)
            throw EkwException(rsAssignMinMaxThickness);
        // Equal limits pass: 6 and 6 are stored, 10 and 6 throw. Both checks come before the first
        // setter, so a refusal leaves the part's thickness fields unchanged, though the inherited
        // save has already run.
        if (minimum->GetValue() > maximum->GetValue())
            throw EkwException(rsMinAboveMaxThickness);
        // Each system's value is copied from the row as it stands, with no conversion between the
        // two.
        part.MinGlassThickness().SetValueImperial(minimum->GetValueImperial());
        part.MinGlassThickness().SetValueMetric(minimum->GetValueMetric());
        part.MaxGlassThickness().SetValueImperial(maximum->GetValueImperial());
        part.MaxGlassThickness().SetValueMetric(maximum->GetValueMetric());
    } else {
        // Cleared in both systems, so no old limit stays behind the unticked flag.
        part.MinGlassThickness().SetValueImperial(0);
        part.MinGlassThickness().SetValueMetric(0);
        part.MaxGlassThickness().SetValueImperial(0);
        part.MaxGlassThickness().SetValueMetric(0);
    }
    part.SetCheckGlassThickness(checked);
}

void TfrmPPGlassPart::AllowUserEditing(bool AAllow) {
    TfrmPP::AllowUserEditing(AAllow);
    if (!AAllow)
        return;
    // Being allowed to edit does not override the tick: while it is off, both limits are passed
    // false.
    const bool checked = chkCheckGlassThickness->Checked();
    EnableItem(lciMinGlassThickness, checked);
    EnableItem(lciMaxGlassThickness, checked);
}

} // namespace vardell
