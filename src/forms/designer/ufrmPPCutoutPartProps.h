#pragma once
// The frame of a fitting with one cutout and one clearance: the clearance in both measuring
// systems, and the cutout's description with a button that takes a cutout from the account's
// library. A cutout taken changes the part's cutout at once (it is not stored again on OK) and
// marks the data changed.

#include "forms/designer/ufrmPPGlassPart.h"

namespace vardell {

class TButtonEdit;
class TCutout;
class TPPCutoutPartProps;

class TfrmPPCutoutPartProps : public TfrmPPGlassPart {
    Q_OBJECT
public:
    TfrmPPCutoutPartProps(QWidget* AOwner, TPartProperties* arPartProperties);

    static std::string StaticClassName() { return "TfrmPPCutoutPartProps"; }
    std::string ClassName() const override { return StaticClassName(); }

    void mLoadData() override;
    void mSaveData() override;
    void AllowUserEditing(bool AAllow) override;

    TLayoutGroup* grpClearances = nullptr;
    TZRValueEdit* edtClearance = nullptr;
    TLayoutItem* lciClearance = nullptr;
    TLayoutGroup* grpCutouts = nullptr;
    // The cutout row: the description and, beside it, what a layer adds (an offset).
    TLayoutGroup* grpCutout = nullptr;
    TButtonEdit* edtCutout = nullptr;
    TLayoutItem* lciCutout = nullptr;

protected:
    // A read-only cutout edit whose first button takes a cutout from the library into ACutout.
    TButtonEdit* NewCutoutEdit(const char* AName, TCutout& ACutout);
    static void ShowCutout(TButtonEdit& AEdit, const TCutout& ACutout);

private:
    TPPCutoutPartProps& CutoutPart() const;
};

inline constexpr const char* rsOpenCutoutFromLibrary = "Open existing cutout from library";

} // namespace vardell
