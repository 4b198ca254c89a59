/*
 * Edits one cutout by letting the user pick its type and inset type and showing, for each choice,
 * a frame that edits the matching measurements. A change in either combo goes to the cutout at
 * once. The frame for that choice is then destroyed, made anew on the cutout's current properties
 * or inset object, wired to the dialog and loaded. Unit reloads, resets, enabling and saving run
 * the inherited step first and then go to whichever of the two frames exist. The radio buttons
 * write the display system to the shared DefaultMeasuringSystem, so their choice reaches beyond
 * this dialog.
 */
#include "forms/designer/ufrmCutoutEditor.h"

#include "business/CutoutShape.h"
#include "core/Raise.h"
#include "core/SessionLookups.h"
#include "core/ZRValue.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/Layout.h"
#include "forms/framework/udtmSS.h"
#include "platform_qt/ErrorGuard.h"

#include <QButtonGroup>
#include <QPointer>

namespace vardell {

namespace {

// Whether the session's current user is an internal one; no session, no internal user.
bool CurrentUserIsInternal() {
    // A lookup that throws a standard exception counts as "not internal", so a failing session
    // hides the reset button instead of stopping the dialog from opening.
    try {
        const std::shared_ptr<IDataCache> cache = SessionDataCache();
        const std::shared_ptr<IUser> user = cache ? cache->GetCurrentUser() : nullptr;
        return user != nullptr && user->GetIsInternal();
    } catch (const std::exception&) {
        return false;
    }
}

// The row is a lasting slot: frames move their layout into it and are replaced, while the row
// keeps its place under the combo.
TLayoutGroup* MakeFrameRow(TLayoutGroup& AGroup, const QString& AName) {
    TLayoutGroup* row = AGroup.CreatePlainRow(AName);
    row->SetLayoutDirection(TLayoutDirection::ldHorizontal);
    return row;
}

} // namespace

// ACutout is kept as a plain pointer and used without a null check from loading onwards, so it
// must be non-null and outlive its use here.
TfrmCutoutEditor::TfrmCutoutEditor(QWidget* AOwner, TCutoutBase* ACutout)
    : TfrmCustomDataEditor(AOwner)
    , cbxCutoutType(new TImageComboBox)
    , cbxInsetType(new TImageComboBox)
    , rbImperial(new TRadioButton(QStringLiteral("Show Imperial")))
    , rbMetric(new TRadioButton(QStringLiteral("Show Metric")))
    , btnResetOtherValue(new TButton(QString::fromLatin1(rsResetMetricValues)))
    , FCutout(ACutout) {
    setObjectName(QStringLiteral("frmCutoutEditor"));
    setWindowTitle(QStringLiteral("Cutout Editor"));
    cbxCutoutType->setObjectName(QStringLiteral("cbxCutoutType"));
    cbxInsetType->setObjectName(QStringLiteral("cbxInsetType"));
    rbImperial->setObjectName(QStringLiteral("rbImperial"));
    rbMetric->setObjectName(QStringLiteral("rbMetric"));
    btnResetOtherValue->setObjectName(QStringLiteral("btnResetOtherValue"));

    grpCutoutProperties = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpCutoutProperties"));
    grpCutoutProperties->SetCaption(QStringLiteral("Cutout Properties"));
    lciCutoutType = grpCutoutProperties->CreateItem(QStringLiteral("lciCutoutType"), QStringLiteral("Cutout Type"),
                                                    cbxCutoutType);
    grpPropertiesFrame = MakeFrameRow(*grpCutoutProperties, QStringLiteral("grpPropertiesFrame"));

    grpInset = LayoutControlGroup_Root->CreateGroup(QStringLiteral("grpInset"));
    grpInset->SetCaption(QStringLiteral("Inset Properties"));
    lciInsetType =
        grpInset->CreateItem(QStringLiteral("lciInsetType"), QStringLiteral("Inset Type"), cbxInsetType);
    grpInsetFrame = MakeFrameRow(*grpInset, QStringLiteral("grpInsetFrame"));

    grpDefaultUnits = new TLayoutGroup(QStringLiteral("grpDefaultUnits"), TLayoutDirection::ldHorizontal);
    grpDefaultUnits->SetShowBorder(false);
    grpDefaultUnits->SetShowCaption(false);
    grpDefaultUnits->CreatePlainItem(QStringLiteral("lciImperial"), rbImperial);
    grpDefaultUnits->CreatePlainItem(QStringLiteral("lciMetric"), rbMetric);
    lciResetMetricValues = grpDefaultUnits->CreatePlainItem(QStringLiteral("lciResetMetricValues"), btnResetOtherValue);
    // The two sit in items of their own: a group keeps them exclusive.
    auto* units = new QButtonGroup(this);
    units->setExclusive(true);
    units->addButton(rbImperial);
    units->addButton(rbMetric);
    // Index 0 puts the unit choice ahead of the items already in the button group.
    grpButtonsOkCancel->Insert(grpDefaultUnits, 0);
    grpDefaultUnits->SetOffsets(0, 0, 12, 0);

    // Changes reported while the combo rebuilds its list are not a user's choice; passing them on
    // would rewrite the cutout's type and replace the frame.
    cbxCutoutType->OnChange = [this](QObject*) {
        if (!cbxCutoutType->Rebuilding())
            CutoutTypeChanged();
    };
    cbxInsetType->OnChange = [this](QObject*) {
        if (!cbxInsetType->Rebuilding())
            InsetTypeChanged();
    };
    ConnectGuarded(btnResetOtherValue, &QPushButton::clicked, this, [this] { ResetOtherDualModeValue(); });
}

TfrmCutoutEditor::~TfrmCutoutEditor() {
    // The frames' items sit in this dialog's groups: they go first.
    FfrmInset.reset();
    FfrmProperties.reset();
}

void TfrmCutoutEditor::AfterConstruction() {
    TfrmCustomDataEditor::AfterConstruction();
    // Both combos take their repository items from dtmSS, so it must exist before the lines below
    // dereference it.
    if (dtmSS == nullptr)
        RaiseDeveloperError("The cutout editor needs the lookup module for its kinds.");
    cbxCutoutType->SetRepositoryItem(&dtmSS->cbxCutoutType);
    cbxInsetType->SetRepositoryItem(&dtmSS->cbxCutoutInsetType);
    lciResetMetricValues->setVisible(CurrentUserIsInternal());
    AttachRadioHandlers(false);
}

// Detaching empties both handlers, so setting the radios from code cannot run ApplyDisplaySystem
// and write a half-set choice back to the shared system.
void TfrmCutoutEditor::AttachRadioHandlers(bool AAttach) {
    if (!AAttach) {
        rbImperial->OnClick = {};
        rbMetric->OnClick = {};
        return;
    }
    rbImperial->OnClick = [this](QObject*) { ApplyDisplaySystem(); };
    rbMetric->OnClick = [this](QObject*) { ApplyDisplaySystem(); };
}

void TfrmCutoutEditor::FormShow(QObject* ASender) {
    const TDefaultMeasuringSystem& system = DefaultMeasuringSystem();
    grpDefaultUnits->setVisible(system.DualMode());
    AttachRadioHandlers(false);
    // In an exclusive group Qt ignores unchecking the checked button; checking the other one is
    // what clears it.
    rbImperial->setChecked(system.Imperial());
    rbMetric->setChecked(system.Metric());
    AttachRadioHandlers(true);
    // The handlers were detached while the radios were set, so the units and the reset button's
    // caption are brought up to date by hand, before the inherited show.
    ApplyDisplaySystem();
    TfrmCustomDataEditor::FormShow(ASender);
}

void TfrmCutoutEditor::ApplyDisplaySystem() {
    // The shared system is set before the reload because frames read it there, as the round notch
    // frame does to choose its mask. Only the imperial radio is read; unchecked means metric.
    DefaultMeasuringSystem().SetImperial(rbImperial->isChecked());
    ReloadDefaultUnits();
    // The caption names the system not on display: with imperial shown, the button offers to reset
    // the metric values.
    btnResetOtherValue->setText(QString::fromLatin1(DefaultMeasuringSystem().Imperial() ? rsResetMetricValues
                                                                                       : rsResetImperialValues));
}

void TfrmCutoutEditor::ReloadDefaultUnits() {
    TfrmCustomDataEditor::ReloadDefaultUnits();
    // Either frame may be null: before the first load, or when the chosen type has no frame maker.
    if (FfrmProperties)
        FfrmProperties->ReloadDefaultUnits();
    if (FfrmInset)
        FfrmInset->ReloadDefaultUnits();
}

void TfrmCutoutEditor::ResetOtherDualModeValue() {
    TfrmCustomDataEditor::ResetOtherDualModeValue();
    if (FfrmProperties)
        FfrmProperties->ResetOtherDualModeValue();
    if (FfrmInset)
        FfrmInset->ResetOtherDualModeValue();
}

void TfrmCutoutEditor::SetEnabled(bool AValue) {
    TfrmCustomDataEditor::SetEnabled(AValue);
    if (FfrmProperties)
        FfrmProperties->SetEnabled(AValue);
    if (FfrmInset)
        FfrmInset->SetEnabled(AValue);
}

void TfrmCutoutEditor::mLoadData() {
    TfrmCustomDataEditor::mLoadData();
    // Setting a combo to the value it already shows changes nothing, so the frames are built here
    // whether or not the value moves.
    cbxCutoutType->SetEditValue(static_cast<int>(FCutout->CutoutType()));
    CutoutTypeChanged();
    cbxInsetType->SetEditValue(static_cast<int>(FCutout->InsetType()));
    InsetTypeChanged();
}

void TfrmCutoutEditor::WireFrame(TfrmCustomData& AFrame) {
    QPointer<TfrmCutoutEditor> self(this);
    // The callback holds a QPointer, which turns null once the dialog is destroyed, so a late
    // change report from a frame is dropped.
    AFrame.SetOnDataChange([self](QObject*) {
        if (self != nullptr)
            self->SetDataChanged(true);
    });
    // SetEnabled reaches only frames that exist at the time, so a new frame copies the dialog's
    // current state here.
    AFrame.SetEnabled(Enabled());
}

void TfrmCutoutEditor::CutoutTypeChanged() {
    SetDataChanged(true);
    const TVariant value = cbxCutoutType->EditValue();
    const auto chosen = static_cast<TCutoutType>(value.IsNull() ? 0 : value.AsInteger());
    // The cutout must hold the new type before the rebuild, which reads type and properties from
    // it. During a load the combo already matches the cutout, so the setter is skipped and only
    // the frame is rebuilt.
    if (chosen != FCutout->CutoutType())
        FCutout->SetCutoutType(chosen);
    RebuildPropertiesFrame();
    // Hiding the group does not remove the inset frame, which still takes part in saving.
    grpInset->setVisible(FCutout->IsEdgeCutout());
}

void TfrmCutoutEditor::RebuildPropertiesFrame() {
    LayoutControl->setUpdatesEnabled(false);
    try {
        // The old frame goes first, taking its items out of the row before the new one moves in.
        // If there is no maker or no properties object, the pointer stays null and the row empty.
        FfrmProperties.reset();
        if (const TCutoutPropertiesFrameMaker maker = CutoutPropertiesFrameMaker(FCutout->CutoutType());
            maker && FCutout->Properties() != nullptr) {
            FfrmProperties = maker(this, FCutout->Properties());
            WireFrame(*FfrmProperties);
            FfrmProperties->MoveIntoLayoutGroup(grpPropertiesFrame);
            FfrmProperties->LoadData();
        }
    } catch (...) {
        // Without this, a frame that fails to build or load would leave the layout control no
        // longer repainting.
        LayoutControl->setUpdatesEnabled(true);
        throw;
    }
    LayoutControl->setUpdatesEnabled(true);
    if (isVisible())
        SizeFormToContent();
}

void TfrmCutoutEditor::InsetTypeChanged() {
    SetDataChanged(true);
    const TVariant value = cbxInsetType->EditValue();
    const auto chosen = static_cast<TCutoutInsetType>(value.IsNull() ? 0 : value.AsInteger());
    if (chosen != FCutout->InsetType())
        FCutout->SetInsetType(chosen);
    RebuildInsetFrame();
}

// Works as RebuildPropertiesFrame does, with the maker chosen by inset type and the result placed
// in the inset row.
void TfrmCutoutEditor::RebuildInsetFrame() {
    LayoutControl->setUpdatesEnabled(false);
    try {
        FfrmInset.reset();
        if (const TCutoutInsetFrameMaker maker = TfrmCutoutInsetBase::GetFormClassForInsetType(FCutout->InsetType());
            maker && FCutout->Inset() != nullptr) {
            FfrmInset = maker(this, FCutout->Inset());
            WireFrame(*FfrmInset);
            FfrmInset->MoveIntoLayoutGroup(grpInsetFrame);
            FfrmInset->LoadData();
        }
    } catch (...) {
        LayoutControl->setUpdatesEnabled(true);
        throw;
    }
    LayoutControl->setUpdatesEnabled(true);
    if (isVisible())
        SizeFormToContent();
}

void TfrmCutoutEditor::mSaveData() {
    TfrmCustomDataEditor::mSaveData();
    const TVariant value = cbxCutoutType->EditValue();
    // A null or 0 type is refused before either frame saves, so no measurement is written for a
    // cutout without a type. The combo values need no saving here, as they were stored when they
    // changed.
    if (value.IsNull() || value.AsInteger() == 0) {
        if (cbxCutoutType->isEnabled())
            cbxCutoutType->setFocus();
        RaiseException(rsSpecifyCutoutType);
    }
    // If this frame refuses, for example over a blank countersink angle, the exception also keeps
    // the inset frame from saving.
    if (FfrmProperties)
        FfrmProperties->SaveData();
    if (FfrmInset)
        FfrmInset->SaveData();
}

} // namespace vardell
