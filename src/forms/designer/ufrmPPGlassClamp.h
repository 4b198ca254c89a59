#pragma once
// The frame of a glass clamp: internally or externally fixed, an angle it adjusts to, and whether
// (and with which of its two cutouts) it always overlaps the glass.

#include "forms/designer/ufrmPPGlassProps.h"

namespace vardell {

class TImageComboBox;
class TPPGlassClamp;
class TRadioGroup;

class TfrmPPGlassClamp : public TfrmPPGlassProps {
    Q_OBJECT
public:
    TfrmPPGlassClamp(QWidget* AOwner, TPartProperties* arPartProperties);

    static std::string StaticClassName() { return "TfrmPPGlassClamp"; }
    std::string ClassName() const override { return StaticClassName(); }

    void mLoadData() override;
    void mSaveData() override;

    TRadioGroup* rgClampFixture = nullptr;
    TCheckBox* chkAngleAdjustable = nullptr;
    TComboBox* cbxAngleAdjustableTo = nullptr;
    TCheckBox* chkAlwaysOverlap = nullptr;
    TImageComboBox* cbxOverlapCutoutNumber = nullptr;
    TLayoutItem* lciClampFixture = nullptr;
    TLayoutItem* lciAngleAdjustable = nullptr;
    TLayoutItem* lciAngleAdjustableTo = nullptr;
    TLayoutItem* lciAlwaysOverlap = nullptr;
    TLayoutItem* lciOverlapCutoutNumber = nullptr;

private:
    TPPGlassClamp& GlassClamp() const;
};

inline constexpr const char* rsSelectOverlapCutout = "You must select a cutout for the overlapping panel";

} // namespace vardell
