#pragma once
// The frame of a mini clip: its type (wall, glass, 90° interior, 90° kneewall), the orientation
// of a wall clip and the angle of a glass clip.

#include "forms/designer/ufrmPPGlassPart.h"

namespace vardell {

class TImageComboBox;
class TPPMiniClip;
class TRadioGroup;

class TfrmPPMiniClip : public TfrmPPGlassPart {
    Q_OBJECT
public:
    TfrmPPMiniClip(QWidget* AOwner, TPartProperties* arPartProperties);

    static std::string StaticClassName() { return "TfrmPPMiniClip"; }
    std::string ClassName() const override { return StaticClassName(); }

    void mLoadData() override;
    void mSaveData() override;

    TLayoutGroup* grpMiniClipProperties = nullptr;
    TRadioGroup* rgMiniClipType = nullptr;
    TImageComboBox* cbxOrientation = nullptr;
    TComboBox* cbxAngle = nullptr;
    TLayoutItem* lciMiniClipType = nullptr;
    TLayoutItem* lciOrientation = nullptr;
    TLayoutItem* lciAngle = nullptr;

private:
    TPPMiniClip& MiniClip() const;
    void UpdateControls();
};

// The captions of the part orientations, by value.
void FillOrientationCombo(TImageComboBox& ACombo);

} // namespace vardell
