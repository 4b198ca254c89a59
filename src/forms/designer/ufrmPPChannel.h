#pragma once
// The frame of a channel: a lift and drop channel has a clearance at the ceiling and one at the
// floor, shown only while the box is ticked.

#include "forms/designer/ufrmPPProfileProps.h"

namespace vardell {

class TPPChannel;

class TfrmPPChannel : public TfrmPPProfileProps {
    Q_OBJECT
public:
    TfrmPPChannel(QWidget* AOwner, TPartProperties* arPartProperties);

    static std::string StaticClassName() { return "TfrmPPChannel"; }
    std::string ClassName() const override { return StaticClassName(); }

    void mLoadData() override;
    void mSaveData() override;
    void AllowUserEditing(bool AAllow) override;

    TLayoutGroup* grpLiftAndDrop = nullptr;
    TCheckBox* chkIsLiftAndDrop = nullptr;
    TZRValueEdit* edtLiftAndDropCeiling = nullptr;
    TZRValueEdit* edtLiftAndDropFloor = nullptr;
    TLayoutItem* lciIsLiftAndDrop = nullptr;
    TLayoutItem* lciLiftAndDropCeiling = nullptr;
    TLayoutItem* lciLiftAndDropFloor = nullptr;

private:
    TPPChannel& Channel() const;
    void UpdateLiftAndDrop();
    bool FAllowUserEditing = false;
    bool FUserEditingSet = false;
};

} // namespace vardell
