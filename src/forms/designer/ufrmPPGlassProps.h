#pragma once
// The frame of a glass-to-glass fitting with an angle between the two glasses.

#include "forms/designer/ufrmPPDoubleCutoutPartProps.h"

namespace vardell {

class TPPGlassProps;

class TfrmPPGlassProps : public TfrmPPDoubleCutoutPartProps {
    Q_OBJECT
public:
    TfrmPPGlassProps(QWidget* AOwner, TPartProperties* arPartProperties);

    static std::string StaticClassName() { return "TfrmPPGlassProps"; }
    std::string ClassName() const override { return StaticClassName(); }

    void mLoadData() override;
    void mSaveData() override;

    TLayoutGroup* grpGlassProperties = nullptr;
    TComboBox* cbxAngle = nullptr;
    TLayoutItem* lciAngle = nullptr;

private:
    TPPGlassProps& GlassProps() const;
};

} // namespace vardell
