/*
 * Moves a channel's lift and drop settings between the part properties and three editors added to
 * the inherited profile frame. Loading and saving run the inherited step first and then copy this
 * frame's own fields. Loading, ticking the box and a change of editing rights all end in
 * UpdateLiftAndDrop, which brings the two clearance rows in line with the tick.
 */
#include "forms/designer/ufrmPPChannel.h"

#include "business/PartProperties.h"
#include "forms/framework/Editors.h"
#include "forms/framework/ZRValueEdit.h"

namespace vardell {

TfrmPPChannel::TfrmPPChannel(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPPProfileProps(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPChannel"));
    // The result is unused; the call is there so that properties of the wrong type show up while
    // the frame is built, not at the first load.
    Channel();
    grpLiftAndDrop = NewGroup(*LayoutControlGroup_Root, "grpLiftAndDrop", "Lift & Drop Clearances");
    chkIsLiftAndDrop = new TCheckBox(QStringLiteral("Lift && Drop Channel"));
    chkIsLiftAndDrop->setObjectName(QStringLiteral("chkIsLiftAndDrop"));
    lciIsLiftAndDrop = NewItem(*grpLiftAndDrop, "lciIsLiftAndDrop", nullptr, chkIsLiftAndDrop);
    edtLiftAndDropCeiling = NewValueEdit("edtLiftAndDropCeiling");
    lciLiftAndDropCeiling = NewItem(*grpLiftAndDrop, "lciLiftAndDropCeiling", "Lift & Drop Ceiling", edtLiftAndDropCeiling);
    edtLiftAndDropFloor = NewValueEdit("edtLiftAndDropFloor");
    lciLiftAndDropFloor = NewItem(*grpLiftAndDrop, "lciLiftAndDropFloor", "Lift & Drop Floor", edtLiftAndDropFloor);
    chkIsLiftAndDrop->OnChange = ChangedAfter([this] { UpdateLiftAndDrop(); });
    UpdateLiftAndDrop();
}

TPPChannel& TfrmPPChannel::Channel() const {
    return Props<TPPChannel>();
}

// The rows are enabled here only after AllowUserEditing(true). Ticking the box on a frame last
// given false shows both rows but leaves their enabled state as it was.
void TfrmPPChannel::UpdateLiftAndDrop() {
    const bool ticked = chkIsLiftAndDrop->Checked();
    lciLiftAndDropCeiling->setVisible(ticked);
    lciLiftAndDropFloor->setVisible(ticked);
    if (FUserEditingSet && FAllowUserEditing) {
        EnableItem(lciLiftAndDropCeiling, ticked);
        EnableItem(lciLiftAndDropFloor, ticked);
    }
}

void TfrmPPChannel::mLoadData() {
    TfrmPPProfileProps::mLoadData();
    TPPChannel& channel = Channel();
    chkIsLiftAndDrop->SetChecked(channel.IsLiftAndDrop());
    edtLiftAndDropCeiling->SetValue(channel.LiftAndDropClearanceCeiling().OwnAmount());
    edtLiftAndDropFloor->SetValue(channel.LiftAndDropClearanceFloor().OwnAmount());
    UpdateLiftAndDrop();
}

void TfrmPPChannel::mSaveData() {
    TfrmPPProfileProps::mSaveData();
    TPPChannel& channel = Channel();
    channel.SetIsLiftAndDrop(chkIsLiftAndDrop->Checked());
    // Both amounts are written whatever the tick says, so values in hidden rows are kept.
    channel.LiftAndDropClearanceCeiling().OwnAmount().Assign(edtLiftAndDropCeiling->Value());
    channel.LiftAndDropClearanceFloor().OwnAmount().Assign(edtLiftAndDropFloor->Value());
}

void TfrmPPChannel::AllowUserEditing(bool AAllow) {
    TfrmPPProfileProps::AllowUserEditing(AAllow);
    // Both flags must be set before UpdateLiftAndDrop reads them.
    FUserEditingSet = true;
    FAllowUserEditing = AAllow;
    grpLiftAndDrop->setVisible(chkIsLiftAndDrop->Checked());
    UpdateLiftAndDrop();
}

} // namespace vardell
