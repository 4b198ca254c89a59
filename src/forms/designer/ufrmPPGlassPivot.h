#pragma once
// The frame of a glass pivot: its orientation, whether it pivots a door to a transom, and the
// offset of each of its two cutouts.

#include "forms/designer/ufrmPPGlassHinge.h"

namespace vardell {

class TImageComboBox;
class TPPGlassPivot;

class TfrmPPGlassPivot : public TfrmPPGlassHinge {
    Q_OBJECT
public:
    TfrmPPGlassPivot(QWidget* AOwner, TPartProperties* arPartProperties);

    static std::string StaticClassName() { return "TfrmPPGlassPivot"; }
    std::string ClassName() const override { return StaticClassName(); }

    void mLoadData() override;
    void mSaveData() override;
    void AllowUserEditing(bool AAllow) override;

    TImageComboBox* cbxOrientation = nullptr;
    TCheckBox* chkForTransom = nullptr;
    TZRValueEdit* edtOffset = nullptr;
    TZRValueEdit* edtOffset2 = nullptr;
    TLayoutItem* lciOrientation = nullptr;
    TLayoutItem* lciForTransom = nullptr;
    TLayoutItem* lciOffset = nullptr;
    TLayoutItem* lciOffset2 = nullptr;

private:
    TPPGlassPivot& GlassPivot() const;
};

} // namespace vardell
