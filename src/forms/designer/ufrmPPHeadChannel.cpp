/*
 * Extends the profile frame with a door clearance and recaptions the inherited clearance so that
 * the two can be told apart. Loading, saving and enabling each call the profile frame first and
 * then treat the added editor the same way. The new item sits in the clearances group, which the
 * profile frame's constructor has already created.
 */
#include "forms/designer/ufrmPPHeadChannel.h"

#include "business/PartProperties.h"
#include "forms/framework/ZRValueEdit.h"

namespace vardell {

TfrmPPHeadChannel::TfrmPPHeadChannel(QWidget* AOwner, TPartProperties* arPartProperties)
    : TfrmPPProfileProps(AOwner, arPartProperties) {
    setObjectName(QStringLiteral("frmPPHeadChannel"));
    HeadChannel();
    lciClearance->SetCaption(QStringLiteral("Side/Return Clearance"));
    edtDoorClearance = NewValueEdit("edtDoorClearance");
    lciDoorClearance = grpClearances->CreateItem(QStringLiteral("lciDoorClearance"), QStringLiteral("Door Clearance"),
                                                 edtDoorClearance);
}

TPPHeadChannel& TfrmPPHeadChannel::HeadChannel() const {
    return Props<TPPHeadChannel>();
}

void TfrmPPHeadChannel::mLoadData() {
    TfrmPPProfileProps::mLoadData();
    // Loading and saving both use the clearance's own amount, so what is shown is what gets
    // written back.
    edtDoorClearance->SetValue(HeadChannel().DoorClearance().OwnAmount());
}

void TfrmPPHeadChannel::mSaveData() {
    TfrmPPProfileProps::mSaveData();
    HeadChannel().DoorClearance().OwnAmount().Assign(edtDoorClearance->Value());
}

void TfrmPPHeadChannel::AllowUserEditing(bool AAllow) {
    TfrmPPProfileProps::AllowUserEditing(AAllow);
    if (AAllow)
        EnableItem(lciDoorClearance);
}

} // namespace vardell
