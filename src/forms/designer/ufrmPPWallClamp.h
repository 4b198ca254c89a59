#pragma once
// The frame of a wall clamp: its cutout, clearance and angle.

#include "forms/designer/ufrmPPCutoutPartProps.h"

namespace vardell {

class TPPWallClamp;

class TfrmPPWallClamp : public TfrmPPCutoutPartProps {
    Q_OBJECT
public:
    TfrmPPWallClamp(QWidget* AOwner, TPartProperties* arPartProperties);

    static std::string StaticClassName() { return "TfrmPPWallClamp"; }
    std::string ClassName() const override { return StaticClassName(); }

    void mLoadData() override;
    void mSaveData() override;

    TLayoutGroup* grpGlassProperties = nullptr;
    TComboBox* cbxAngle = nullptr;
    TLayoutItem* lciAngle = nullptr;

private:
    TPPWallClamp& WallClamp() const;
};

} // namespace vardell
