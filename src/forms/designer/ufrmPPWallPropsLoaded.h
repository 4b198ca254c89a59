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

class TPPWallClamp;

// The frame of a wall clamp: its cutout, clearance and angle.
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
