#pragma once
// The frame of a wall pivot: the offset of its cutout.

#include "forms/designer/ufrmPPWallPropsLoaded.h"

namespace vardell {

class TPPWallPivot;

class TfrmPPWallPivot : public TfrmPPWallPropsLoaded {
    Q_OBJECT
public:
    TfrmPPWallPivot(QWidget* AOwner, TPartProperties* arPartProperties);

    static std::string StaticClassName() { return "TfrmPPWallPivot"; }
    std::string ClassName() const override { return StaticClassName(); }

    void mLoadData() override;
    void mSaveData() override;
    void AllowUserEditing(bool AAllow) override;

    TZRValueEdit* edtOffset = nullptr;
    TLayoutItem* lciOffset = nullptr;

private:
    TPPWallPivot& WallPivot() const;
};

} // namespace vardell
