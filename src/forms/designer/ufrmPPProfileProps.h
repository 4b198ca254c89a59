#pragma once
// The frame of a profile (vinyl profile, channel, head channel) or a water bar: its clearance and
// its stock length, both in the two measuring systems.

#include "forms/designer/ufrmPPGlassPart.h"

namespace vardell {

class TZRValue;

class TfrmPPProfileProps : public TfrmPPGlassPart {
    Q_OBJECT
public:
    TfrmPPProfileProps(QWidget* AOwner, TPartProperties* arPartProperties);

    static std::string StaticClassName() { return "TfrmPPProfileProps"; }
    std::string ClassName() const override { return StaticClassName(); }

    void mLoadData() override;
    void mSaveData() override;
    void AllowUserEditing(bool AAllow) override;

    TLayoutGroup* grpClearances = nullptr;
    TZRValueEdit* edtClearance = nullptr;
    TZRValueEdit* edtStockLength = nullptr;
    TLayoutItem* lciClearance = nullptr;
    TLayoutItem* lciStockLength = nullptr;

private:
    // The edited clearance amount and stock length: the water bar's own, else the profile's.
    TZRValue& ClearanceAmount() const;
    TZRValue& StockLength() const;
};

} // namespace vardell
