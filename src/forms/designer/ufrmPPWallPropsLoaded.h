#pragma once
// The frame of a wall fitting that carries a door (its cutout is the door's), with the size
// limits of a door on two or three hinges.

#include "forms/designer/ufrmPPCutoutPartProps.h"
#include "forms/designer/ufrmPPGlassHinge.h"

namespace vardell {

class TPPWallPropsLoaded;

class TfrmPPWallPropsLoaded : public TfrmPPCutoutPartProps {
    Q_OBJECT
public:
    TfrmPPWallPropsLoaded(QWidget* AOwner, TPartProperties* arPartProperties);

    static std::string StaticClassName() { return "TfrmPPWallPropsLoaded"; }
    std::string ClassName() const override { return StaticClassName(); }

    void mLoadData() override;
    void mSaveData() override;
    void AllowUserEditing(bool AAllow) override;

    THingeLimitsControls Limits;

private:
    TPPWallPropsLoaded& WallProps() const;
};

} // namespace vardell
