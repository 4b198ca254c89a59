#pragma once
// The frame of every glass-mounted part: whether the part checks the glass thickness, and the
// thinnest and thickest glass it fits, chosen from the glass thickness table (shown in the
// current measuring system). The two limits can be chosen only while the check is ticked; on
// store both must be chosen with the minimum not above the maximum, and unticked both are 0.

#include "forms/designer/ufrmPP.h"

namespace vardell {

class TCheckBox;
class TLookupComboBox;
class TPPGlassPart;

class TfrmPPGlassPart : public TfrmPP {
    Q_OBJECT
public:
    TfrmPPGlassPart(QWidget* AOwner, TPartProperties* arPartProperties);
    ~TfrmPPGlassPart() override;

    static std::string StaticClassName() { return "TfrmPPGlassPart"; }
    std::string ClassName() const override { return StaticClassName(); }

    void mLoadData() override;
    void mSaveData() override;
    void AllowUserEditing(bool AAllow) override;
    // The inherited reload, then the thickness lists show the current system's descriptions.
    void ReloadDefaultUnits() override;

    TLayoutGroup* grpThicknessConstraints = nullptr;
    TLayoutGroup* grpGlassThickness = nullptr;
    TCheckBox* chkCheckGlassThickness = nullptr;
    TLookupComboBox* cbxMinGlassThickness = nullptr;
    TLookupComboBox* cbxMaxGlassThickness = nullptr;
    TLayoutItem* lciCheckGlassThickness = nullptr;
    TLayoutItem* lciMinGlassThickness = nullptr;
    TLayoutItem* lciMaxGlassThickness = nullptr;

protected:
    // The combos enabled while the check is ticked.
    void UpdateThicknessControls();

private:
    TPPGlassPart& GlassPart() const;
    void LoadThickness(TLookupComboBox& ACombo, double AValue);
};

inline constexpr const char* rsAssignMinMaxThickness = "You must assign the Minimum and Maximum Glass Thickness";
inline constexpr const char* rsMinAboveMaxThickness =
    "The Minimum Glass Thickness must be less than or equal to the Maximum Glass Thickness";

} // namespace vardell
