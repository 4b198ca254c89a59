#pragma once
// The frame of a glass-to-glass fitting: the cutout on the neighbouring glass as well.

#include "forms/designer/ufrmPPCutoutPartProps.h"

namespace vardell {

class TPPDoubleCutoutPartProps;

class TfrmPPDoubleCutoutPartProps : public TfrmPPCutoutPartProps {
    Q_OBJECT
public:
    TfrmPPDoubleCutoutPartProps(QWidget* AOwner, TPartProperties* arPartProperties);

    static std::string StaticClassName() { return "TfrmPPDoubleCutoutPartProps"; }
    std::string ClassName() const override { return StaticClassName(); }

    void mLoadData() override;
    void AllowUserEditing(bool AAllow) override;

    TLayoutGroup* grpCutoutAdjacent = nullptr;
    TButtonEdit* edtCutoutAdjacent = nullptr;
    TLayoutItem* lciCutoutAdjacent = nullptr;

private:
    TPPDoubleCutoutPartProps& DoubleCutoutPart() const;
};

} // namespace vardell
