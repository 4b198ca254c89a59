#pragma once
// The frame of a transom clamp: its type (wall, glass, head channel), whether it is operable,
// and the largest transom it carries. Only a glass transom clamp has an adjacent cutout and an
// angle.

#include "forms/designer/ufrmPPGlassProps.h"

namespace vardell {

class TImageComboBox;
class TPPTransomClamp;

class TfrmPPTransomClamp : public TfrmPPGlassProps {
    Q_OBJECT
public:
    TfrmPPTransomClamp(QWidget* AOwner, TPartProperties* arPartProperties);

    static std::string StaticClassName() { return "TfrmPPTransomClamp"; }
    std::string ClassName() const override { return StaticClassName(); }

    void mLoadData() override;
    void mSaveData() override;

    TImageComboBox* cbxTransomClampType = nullptr;
    TCheckBox* chkIsOperable = nullptr;
    TLayoutGroup* grpGlassSizeConstraints = nullptr;
    TZRValueEdit* edtMaxWidth = nullptr;
    TZRValueEdit* edtMaxHeight = nullptr;
    TLayoutItem* lciTransomClampType = nullptr;
    TLayoutItem* lciIsOperable = nullptr;
    TLayoutItem* lciMaxWidth = nullptr;
    TLayoutItem* lciMaxHeight = nullptr;

private:
    TPPTransomClamp& TransomClamp() const;
    void UpdateControls();
};

} // namespace vardell
