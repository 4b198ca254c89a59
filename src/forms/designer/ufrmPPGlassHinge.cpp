/*
 * Edits the weight and width limits for doors on two and three hinges, with an override flag and
 * its tolerance. THingeLimitsControls is not tied to one kind of part: Make builds the controls,
 * Load fills them from a THingeLimits, and Save writes through references and setters supplied by
 * the caller. The hinge frame owns one such set, makes it in its constructor and passes its own
 * properties in and out after the inherited load or save.
 */
#include "forms/designer/ufrmPPGlassHinge.h"

#include "business/PartProperties.h"
#include "forms/framework/Editors.h"
#include "forms/framework/ZRValueEdit.h"

namespace vardell {

namespace {

// The unit type is set per edit because weights and lengths share one editor class.
TZRValueEdit* NewLimitEdit(const char* AName, TUnitType AUnitType) {
    auto* edit = new TZRValueEdit();
    edit->setObjectName(QString::fromLatin1(AName));
    edit->SetUnitType(AUnitType);
    edit->setMaximumWidth(130);
    return edit;
}

} // namespace

// Must run before Load, Save or UpdateTolerance, since the control pointers are null until then.
void THingeLimitsControls::Make(TLayoutGroup& AParent, const char* ACaption, const TNotifyEvent& AChanged) {
    Group = AParent.CreateGroup(QStringLiteral("grpGlassSizeConstraints"));
    Group->SetCaption(QString::fromLatin1(ACaption));
    TLayoutGroup* two = Group->CreatePlainRow(QStringLiteral("grpTwoHinges"));
    edtMaxWeight2Hinges = NewLimitEdit("edtMaxWeight2Hinges", TUnitType::utWeight);
    two->CreateItem(QStringLiteral("lciMaxWeight2Hinges"), QStringLiteral("Max. Weight - 2 Hinges"), edtMaxWeight2Hinges);
    edtMaxWidth2Hinges = NewLimitEdit("edtMaxWidth2Hinges", TUnitType::utLinear);
    two->CreateItem(QStringLiteral("lciMaxWidth2Hinges"), QStringLiteral("Max Width - 2 Hinges"), edtMaxWidth2Hinges);
    TLayoutGroup* three = Group->CreatePlainRow(QStringLiteral("grpThreeHinges"));
    edtMaxWeight3Hinges = NewLimitEdit("edtMaxWeight3Hinges", TUnitType::utWeight);
    three->CreateItem(QStringLiteral("lciMaxWeight3Hinges"), QStringLiteral("3 Hinges"), edtMaxWeight3Hinges);
    edtMaxWidth3Hinges = NewLimitEdit("edtMaxWidth3Hinges", TUnitType::utLinear);
    three->CreateItem(QStringLiteral("lciMaxWidth3Hinges"), QStringLiteral("3 Hinges"), edtMaxWidth3Hinges);
    TLayoutGroup* overrideRow = Group->CreatePlainRow(QStringLiteral("grpAllowOverride"));
    chkMaxWidthAllowOverride = new TCheckBox(QStringLiteral("Allow Override"));
    chkMaxWidthAllowOverride->setObjectName(QStringLiteral("chkMaxWidthAllowOverride"));
    overrideRow->CreatePlainItem(QStringLiteral("lciMaxWidthAllowOverride"), chkMaxWidthAllowOverride);
    edtMaxWidthTolerance = new TTextEdit();
    edtMaxWidthTolerance->setObjectName(QStringLiteral("edtMaxWidthTolerance"));
    edtMaxWidthTolerance->setMaximumWidth(100);
    overrideRow->CreateItem(QStringLiteral("lciMaxWidthTolerance"), QStringLiteral("Tolerance"), edtMaxWidthTolerance);
    // The handler keeps this, so the struct must stay at the same address while the check box can
    // fire. AChanged is held by copy, so the caller may pass a temporary.
    chkMaxWidthAllowOverride->OnChange = [this, AChanged](QObject* ASender) {
        UpdateTolerance();
        FireEvent(AChanged, ASender);
    };
    // Sets the starting state, as no change event has fired yet.
    UpdateTolerance();
}

void THingeLimitsControls::UpdateTolerance() {
    edtMaxWidthTolerance->setEnabled(chkMaxWidthAllowOverride->Checked());
}

void THingeLimitsControls::Load(const THingeLimits& ALimits) {
    edtMaxWeight2Hinges->SetValue(ALimits.MaxWeight2Hinges);
    edtMaxWidth2Hinges->SetValue(ALimits.MaxWidth2Hinges);
    edtMaxWeight3Hinges->SetValue(ALimits.MaxWeight3Hinges);
    edtMaxWidth3Hinges->SetValue(ALimits.MaxWidth3Hinges);
    chkMaxWidthAllowOverride->SetChecked(ALimits.MaxWidthAllowOverride);
    edtMaxWidthTolerance->SetText(static_cast<std::string>(ALimits.MaxWidthTolerance));
    // Called directly, so the tolerance box follows the loaded flag whether or not SetChecked
    // fires OnChange.
    UpdateTolerance();
}

void THingeLimitsControls::Save(TZRValue& AMaxWeight2, TZRValue& AMaxWidth2, TZRValue& AMaxWeight3,
                                TZRValue& AMaxWidth3, const std::function<void(bool)>& ASetAllowOverride,
                                const std::function<void(TLength)>& ASetTolerance) const {
    // The tolerance text is read first: a text that is no length stores nothing.
    const TLength tolerance(edtMaxWidthTolerance->Text());
    AMaxWeight2.Assign(edtMaxWeight2Hinges->Value());
    AMaxWidth2.Assign(edtMaxWidth2Hinges->Value());
    AMaxWeight3.Assign(edtMaxWeight3Hinges->Value());
    AMaxWidth3.Assign(edtMaxWidth3Hinges->Value());
    ASetAllowOverride(chkMaxWidthAllowOverride->Checked());
    // The tolerance is stored even with the override off, so a value in the disabled box survives
    // a save.
    ASetTolerance(tolerance);
}

TfrmPPGlassHinge::TfrmPPGlassHinge(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPPGlassProps(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPGlassHinge"));
    GlassHinge();
    lciCutout->SetCaption(QStringLiteral("Door Cutout"));
    lciCutoutAdjacent->SetCaption(QStringLiteral("Side/Return Cutout"));
    // Limits is a member of the frame, so the address that Make captures stays valid as long as
    // the frame does.
    Limits.Make(*LayoutControlGroup_Root, "Glass Size Constraints", [this](QObject* ASender) { EditorChanged(ASender); });
}

TPPGlassHinge& TfrmPPGlassHinge::GlassHinge() const {
    return Props<TPPGlassHinge>();
}

void TfrmPPGlassHinge::mLoadData() {
    TfrmPPGlassProps::mLoadData();
    Limits.Load(GlassHinge().Limits());
}

void TfrmPPGlassHinge::mSaveData() {
    TfrmPPGlassProps::mSaveData();
    TPPGlassHinge& hinge = GlassHinge();
    // The callbacks hold hinge by reference, which is enough because Save calls them before it
    // returns and keeps no copy.
    Limits.Save(hinge.MaxWeight2Hinges(), hinge.MaxWidth2Hinges(), hinge.MaxWeight3Hinges(), hinge.MaxWidth3Hinges(),
                [&hinge](bool AValue) { hinge.SetMaxWidthAllowOverride(AValue); },
                [&hinge](TLength AValue) { hinge.SetMaxWidthTolerance(AValue); });
}

} // namespace vardell
