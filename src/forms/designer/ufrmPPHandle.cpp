/*
 * Keeps the editors, the visible groups and the handle's cutout in step with the chosen type. A
 * choice in the combo runs HandleTypeChanged, which writes the type to the properties at once and
 * then refreshes visibility and hole values. Loading sets the combo under FLoading, which keeps
 * that handler out, and does the refresh itself. Saving settles the type before it looks at the
 * cutout, because the class of the shape decides which hole values can be stored.
 */
#include "forms/designer/ufrmPPHandle.h"

#include "business/CutoutShape.h"
#include "business/PartProperties.h"
#include "forms/framework/EditRepository.h"
#include "forms/framework/Editors.h"
#include "forms/framework/ZRValueEdit.h"

namespace vardell {

namespace {

// Clears both measuring systems, since the imperial and the metric amount are set separately and
// one left behind would still place the hole off the axis.
void Zero(TZRValue& AValue) {
    AValue.SetValueImperial(0);
    AValue.SetValueMetric(0);
}

// A combo counts as a pull here and as a towel bar in HasTowelBar, so both groups show for it.
bool HasPull(THandleType AType) {
    return AType == THandleType::htPull || AType == THandleType::htCombo;
}

bool HasTowelBar(THandleType AType) {
    return AType == THandleType::htTowelBar || AType == THandleType::htCombo;
}

} // namespace

TfrmPPHandle::TfrmPPHandle(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPPGlassPart(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPHandle"));
    Handle();
    grpHandleProperties = NewGroup(*LayoutControlGroup_Root, "grpHandleProperties", "Handle Properties");
    cbxHandleType = new TImageComboBox();
    cbxHandleType->setObjectName(QStringLiteral("cbxHandleType"));
    // Values are numbered from 0 in caption order, so Pull is 2 and Combo is 4. ShownType casts
    // the number to THandleType; a caption inserted or moved here must therefore match the enum.
    int value = 0;
    for (const char* caption : {"Undefined", "Knob", "Pull", "Towel Bar", "Combo", "Thru Glass Pull"})
        cbxHandleType->Properties().Add(TVariant(value++), caption);
    cbxHandleType->RebuildItems();
    lciHandleType = NewItem(*grpHandleProperties, "lciHandleType", "Handle Type", cbxHandleType);
    chkDoubleSided = new TCheckBox(QStringLiteral("Double Sided"));
    chkDoubleSided->setObjectName(QStringLiteral("chkDoubleSided"));
    lciDoubleSided = NewItem(*grpHandleProperties, "lciDoubleSided", nullptr, chkDoubleSided);
    edtHoleDiameter = NewValueEdit("edtHoleDiameter");
    lciHoleDiameter = NewItem(*grpHandleProperties, "lciHoleDiameter", "Hole Diameter", edtHoleDiameter);

    grpPull = NewGroup(*grpHandleProperties, "grpPull", nullptr);
    edtPullHeight = NewValueEdit("edtPullHeight");
    lciPullHeight = NewItem(*grpPull, "lciPullHeight", "Pull Height", edtPullHeight);
    rgPullType = new TRadioGroup();
    rgPullType->setObjectName(QStringLiteral("rgPullType"));
    // The position carries the meaning: index 0 is loaded from and saved as PullIsRectangular, the
    // other as tubular.
    rgPullType->SetItems(QStringList{QStringLiteral("Rectangular"), QStringLiteral("Tubular")});
    rgPullType->SetColumns(2);
    lciPullType = NewItem(*grpPull, "lciPullType", "Pull Type", rgPullType);

    grpTowelBar = NewGroup(*grpHandleProperties, "grpTowelBar", nullptr);
    edtTowelBarWidth = NewValueEdit("edtTowelBarWidth");
    lciTowelBarWidth = NewItem(*grpTowelBar, "lciTowelBarWidth", "Towel Bar Width", edtTowelBarWidth);
    chkCentreOnPanel = new TCheckBox(QStringLiteral("Center Bar On Panel"));
    chkCentreOnPanel->setObjectName(QStringLiteral("chkCentreOnPanel"));
    lciCentreOnPanel = NewItem(*grpTowelBar, "lciCentreOnPanel", nullptr, chkCentreOnPanel);

    chkPositionBarBelowPull = new TCheckBox(QStringLiteral("Position Bar Below Pull"));
    chkPositionBarBelowPull->setObjectName(QStringLiteral("chkPositionBarBelowPull"));
    lciPositionBarBelowPull = NewItem(*grpHandleProperties, "lciPositionBarBelowPull", nullptr, chkPositionBarBelowPull);

    // Connected last, because the handler reaches into editors and groups created above. The
    // direct call then fits the visible groups to the combo before the first load.
    cbxHandleType->OnChange = [this](QObject* ASender) { HandleTypeChanged(ASender); };
    UpdateVisibility();
}

TPPHandle& TfrmPPHandle::Handle() const {
    return Props<TPPHandle>();
}

// An empty combo reads as htUndefined, so callers need no null test of their own. This is the type
// on screen, which may differ from the handle's until HandleTypeChanged or mSaveData has passed it
// on.
THandleType TfrmPPHandle::ShownType() const {
    const TVariant value = cbxHandleType->EditValue();
    return value.IsNull() ? THandleType::htUndefined : static_cast<THandleType>(value.AsInteger());
}

void TfrmPPHandle::HandleTypeChanged(QObject* ASender) {
    // While mLoadData sets the combo, the value comes from the handle itself; going on would
    // report an edit that the user did not make.
    if (FLoading)
        return;
    EditorChanged(ASender);
    const THandleType type = ShownType();
    // Choosing the type the handle already has leaves its cutout untouched.
    if (type != Handle().HandleType())
        Handle().SetHandleType(type);
    // Read back after the type is set, so the box shows what the handle now holds. A tick not yet
    // saved is replaced by this.
    chkCentreOnPanel->SetChecked(Handle().CentreOnPanel());
    UpdateVisibility();
    ShowHoleValues();
}

void TfrmPPHandle::UpdateVisibility() {
    // Centring belongs to a plain towel bar only. For a combo both groups show, the centring box
    // is hidden, the box for the bar below the pull appears and the double sided box goes away.
    const THandleType type = ShownType();
    grpPull->setVisible(HasPull(type));
    grpTowelBar->setVisible(HasTowelBar(type));
    lciCentreOnPanel->setVisible(type == THandleType::htTowelBar);
    lciPositionBarBelowPull->setVisible(type == THandleType::htCombo);
    lciDoubleSided->setVisible(type == THandleType::htKnob || type == THandleType::htPull ||
                               type == THandleType::htTowelBar);
}

void TfrmPPHandle::ShowHoleValues() {
    // The three casts are independent tests, not alternatives: a shape that answers to more than
    // one class fills more than one editor. The pointers are fetched anew on each call because a
    // change of type changes the cutout.
    TCutoutProperties* shape = Handle().Cutout().Properties();
    auto* single = dynamic_cast<TCPHoleSingle*>(shape);
    auto* pair = dynamic_cast<TCPHoleDouble*>(shape);
    auto* triple = dynamic_cast<TCPHoleTriple*>(shape);
    // Start from zero, so that an amount the present shape does not have cannot linger from the
    // type shown before.
    edtHoleDiameter->SetValue(0, 0);
    edtPullHeight->SetValue(0, 0);
    edtTowelBarWidth->SetValue(0, 0);
    if (single != nullptr)
        edtHoleDiameter->SetValue(single->HoleDiameter());
    // The same second hole is read along for a pull, as its height, and inwards for a towel bar,
    // as its width. A combo takes the height from hole 2 and the width from hole 3.
    switch (ShownType()) {
    case THandleType::htPull:
        if (pair != nullptr)
            edtPullHeight->SetValue(pair->Hole2OffsetAlong());
        break;
    case THandleType::htTowelBar:
        if (pair != nullptr)
            edtTowelBarWidth->SetValue(pair->Hole2OffsetInwards());
        break;
    case THandleType::htCombo:
        if (pair != nullptr)
            edtPullHeight->SetValue(pair->Hole2OffsetAlong());
        if (triple != nullptr)
            edtTowelBarWidth->SetValue(triple->Hole3OffsetInwards());
        break;
    default:
        break;
    }
}

void TfrmPPHandle::mLoadData() {
    TfrmPPGlassPart::mLoadData();
    TPPHandle& handle = Handle();
    // The flag must be cleared on the failing path too; left set, it would make HandleTypeChanged
    // ignore each later choice.
    FLoading = true;
    try {
        cbxHandleType->SetEditValue(TVariant(static_cast<int>(handle.HandleType())));
    } catch (...) {
        FLoading = false;
        throw;
    }
    FLoading = false;
    chkDoubleSided->SetChecked(handle.DoubleSided());
    rgPullType->SetItemIndex(handle.PullIsRectangular() ? 0 : 1);
    chkCentreOnPanel->SetChecked(handle.CentreOnPanel());
    chkPositionBarBelowPull->SetChecked(handle.PositionBarBelowPull());
    // HandleTypeChanged returned early during the load, so its two refresh steps are done here.
    UpdateVisibility();
    ShowHoleValues();
}

void TfrmPPHandle::mSaveData() {
    TfrmPPGlassPart::mSaveData();
    const THandleType type = ShownType();
    // Refused before any field below is written; the base frame's part has been saved by then.
    if (type == THandleType::htUndefined)
        throw EkwValidationException(rsAssignHandleType);
    TPPHandle& handle = Handle();
    // Must come before the shape is fetched below, as another type brings another kind of cutout
    // and the casts have to see the new one.
    if (type != handle.HandleType())
        handle.SetHandleType(type);
    handle.SetDoubleSided(chkDoubleSided->Checked());
    handle.SetPullIsRectangular(rgPullType->ItemIndex() == 0);
    handle.SetCentreOnPanel(chkCentreOnPanel->Checked());
    handle.SetPositionBarBelowPull(chkPositionBarBelowPull->Checked());

    TCutoutProperties* shape = handle.Cutout().Properties();
    if (auto* single = dynamic_cast<TCPHoleSingle*>(shape))
        single->HoleDiameter().Assign(edtHoleDiameter->Value());
    auto* pair = dynamic_cast<TCPHoleDouble*>(shape);
    // The unused axis is zeroed so that the second hole lies straight along or straight inwards.
    // An amount of 8 is stored as along 8, inwards 0 for a pull, but as along 0, inwards 8 for a
    // towel bar.
    switch (type) {
    case THandleType::htPull:
        if (pair != nullptr) {
            pair->Hole2OffsetAlong().Assign(edtPullHeight->Value());
            Zero(pair->Hole2OffsetInwards());
        }
        break;
    case THandleType::htTowelBar:
        if (pair != nullptr) {
            Zero(pair->Hole2OffsetAlong());
            pair->Hole2OffsetInwards().Assign(edtTowelBarWidth->Value());
        }
        break;
    case THandleType::htCombo:
        // Hole 2 serves the pull and hole 3 the bar: height 8 and width 24 give hole 2 along 8,
        // inwards 0 and hole 3 along 0, inwards 24.
        if (auto* triple = dynamic_cast<TCPHoleTriple*>(shape)) {
            triple->Hole2OffsetAlong().Assign(edtPullHeight->Value());
            Zero(triple->Hole2OffsetInwards());
            Zero(triple->Hole3OffsetAlong());
            triple->Hole3OffsetInwards().Assign(edtTowelBarWidth->Value());
        }
        break;
    // The remaining types have no second hole to place; their diameter was stored above.
    default:
        break;
    }
}

void TfrmPPHandle::AllowUserEditing(bool AAllow) {
    TfrmPPGlassPart::AllowUserEditing(AAllow);
    if (!AAllow)
        return;
    const THandleType type = ShownType();
    EnableItem(lciHoleDiameter);
    EnableItem(lciPullHeight, HasPull(type));
    EnableItem(lciTowelBarWidth, HasTowelBar(type));
    EnableItem(lciCentreOnPanel, type == THandleType::htTowelBar);
    EnableItem(lciPositionBarBelowPull, type == THandleType::htCombo);
}

} // namespace vardell
