#pragma once
// The frame of a handle: its type, whether it is double sided, the hole diameter, the pull's
// height and kind, the towel bar's width and centring, and whether the bar sits below the pull.
// The hole values live in the handle's cutout, whose kind follows the type (one hole for a knob
// or a through-glass pull, two for a pull or a towel bar, three for a combo): a change of type
// changes the cutout at once and shows the groups the new type has.

#include "forms/designer/ufrmPPGlassPart.h"

namespace vardell {

class TImageComboBox;
class TPPHandle;
class TRadioGroup;

class TfrmPPHandle : public TfrmPPGlassPart {
    Q_OBJECT
public:
    TfrmPPHandle(QWidget* AOwner, TPartProperties* arPartProperties);

    static std::string StaticClassName() { return "TfrmPPHandle"; }
    std::string ClassName() const override { return StaticClassName(); }

    void mLoadData() override;
    void mSaveData() override;
    void AllowUserEditing(bool AAllow) override;

    TLayoutGroup* grpHandleProperties = nullptr;
    TImageComboBox* cbxHandleType = nullptr;
    TCheckBox* chkDoubleSided = nullptr;
    TZRValueEdit* edtHoleDiameter = nullptr;
    TLayoutGroup* grpPull = nullptr;
    TZRValueEdit* edtPullHeight = nullptr;
    TRadioGroup* rgPullType = nullptr;
    TLayoutGroup* grpTowelBar = nullptr;
    TZRValueEdit* edtTowelBarWidth = nullptr;
    TCheckBox* chkCentreOnPanel = nullptr;
    TCheckBox* chkPositionBarBelowPull = nullptr;
    TLayoutItem* lciHandleType = nullptr;
    TLayoutItem* lciDoubleSided = nullptr;
    TLayoutItem* lciHoleDiameter = nullptr;
    TLayoutItem* lciPullHeight = nullptr;
    TLayoutItem* lciPullType = nullptr;
    TLayoutItem* lciTowelBarWidth = nullptr;
    TLayoutItem* lciCentreOnPanel = nullptr;
    TLayoutItem* lciPositionBarBelowPull = nullptr;

private:
    TPPHandle& Handle() const;
    THandleType ShownType() const;
    void HandleTypeChanged(QObject* ASender);
    // The groups the shown type has.
    void UpdateVisibility();
    // The hole values of the handle's cutout, as the shown type reads them.
    void ShowHoleValues();
    bool FLoading = false;
};

inline constexpr const char* rsAssignHandleType = "You must assign the Handle Type";

} // namespace vardell
