#pragma once
// The frame of a fitting with one cutout and one clearance: the clearance in both measuring
// systems, and the cutout's description with two buttons: one edits a copy of the cutout in the
// cutout editor (taken on OK), the other takes a cutout from the account's library. Either
// changes the part's cutout at once (its shape only; it is not stored again on OK) and marks the
// data changed.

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
    // A read-only cutout edit whose buttons edit ACutout in the cutout editor and take a cutout
    // from the library into it.
    TButtonEdit* NewCutoutEdit(const char* AName, TCutout& ACutout);
    static void ShowCutout(TButtonEdit& AEdit, const TCutout& ACutout);

private:
    TPPCutoutPartProps& CutoutPart() const;
};

inline constexpr const char* rsEditCutoutDetails = "Edit cutout details";
inline constexpr const char* rsOpenCutoutFromLibrary = "Open existing cutout from library";

} // namespace vardell
