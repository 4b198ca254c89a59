#pragma once
// The frame of a top and bottom pivot: whether it pivots a door to a head channel.

#include "forms/designer/ufrmPPWallPivot.h"

namespace vardell {

class TPPTopBottomPivot;

class TfrmPPTopBottomPivot : public TfrmPPWallPivot {
    Q_OBJECT
public:
    TfrmPPTopBottomPivot(QWidget* AOwner, TPartProperties* arPartProperties);

    static std::string StaticClassName() { return "TfrmPPTopBottomPivot"; }
    std::string ClassName() const override { return StaticClassName(); }

    void mLoadData() override;
    void mSaveData() override;

    TLayoutGroup* grpPivotHingeProperties = nullptr;
    TCheckBox* chkForHeadChannel = nullptr;
    TLayoutItem* lciForHeadChannel = nullptr;

private:
    TPPTopBottomPivot& TopBottomPivot() const;
};

} // namespace vardell
