#pragma once
// The frame of a head channel or support bar: the clearance beside a side or return panel and the
// clearance above the door.

#include "forms/designer/ufrmPPProfileProps.h"

namespace vardell {

class TPPHeadChannel;

class TfrmPPHeadChannel : public TfrmPPProfileProps {
    Q_OBJECT
public:
    TfrmPPHeadChannel(QWidget* AOwner, TPartProperties* arPartProperties);

    static std::string StaticClassName() { return "TfrmPPHeadChannel"; }
    std::string ClassName() const override { return StaticClassName(); }

    void mLoadData() override;
    void mSaveData() override;
    void AllowUserEditing(bool AAllow) override;

    TZRValueEdit* edtDoorClearance = nullptr;
    TLayoutItem* lciDoorClearance = nullptr;

private:
    TPPHeadChannel& HeadChannel() const;
};

} // namespace vardell
