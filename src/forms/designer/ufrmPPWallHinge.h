#pragma once
// The frame of a wall hinge: whether it hinges a door to a channel.

#include "forms/designer/ufrmPPWallPropsLoaded.h"

namespace vardell {

class TPPWallHinge;

class TfrmPPWallHinge : public TfrmPPWallPropsLoaded {
    Q_OBJECT
public:
    TfrmPPWallHinge(QWidget* AOwner, TPartProperties* arPartProperties);

    static std::string StaticClassName() { return "TfrmPPWallHinge"; }
    std::string ClassName() const override { return StaticClassName(); }

    void mLoadData() override;
    void mSaveData() override;

    TLayoutGroup* grpWallHingeProperties = nullptr;
    TCheckBox* chkForChannel = nullptr;
    TLayoutItem* lciForChannel = nullptr;

private:
    TPPWallHinge& WallHinge() const;
};

} // namespace vardell
