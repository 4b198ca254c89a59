#pragma once
// The frame of a glass hinge (door and side/return cutouts), with the size limits of a door on
// two or three hinges. The wall fittings that carry a door show the same limits.

#include "core/ZRValue.h"
#include "forms/designer/ufrmPPGlassProps.h"
#include "forms/framework/Editors.h"

namespace vardell {

class TPPGlassHinge;
struct THingeLimits;

// The size limits of a door on two or three hinges, in their own group of a frame.
struct THingeLimitsControls {
    TLayoutGroup* Group = nullptr;
    TZRValueEdit* edtMaxWeight2Hinges = nullptr;
    TZRValueEdit* edtMaxWidth2Hinges = nullptr;
    TZRValueEdit* edtMaxWeight3Hinges = nullptr;
    TZRValueEdit* edtMaxWidth3Hinges = nullptr;
    TCheckBox* chkMaxWidthAllowOverride = nullptr;
    TTextEdit* edtMaxWidthTolerance = nullptr;

    // The group captioned ACaption in AParent; the tolerance enabled while the override is
    // allowed; AChanged marks the data changed.
    void Make(TLayoutGroup& AParent, const char* ACaption, const TNotifyEvent& AChanged);
    void Load(const THingeLimits& ALimits);
    // The values into the four limits and the override, through the setters of the owner.
    void Save(TZRValue& AMaxWeight2, TZRValue& AMaxWidth2, TZRValue& AMaxWeight3, TZRValue& AMaxWidth3,
              const std::function<void(bool)>& ASetAllowOverride, const std::function<void(TLength)>& ASetTolerance) const;
    void UpdateTolerance();
};

class TfrmPPGlassHinge : public TfrmPPGlassProps {
    Q_OBJECT
public:
    TfrmPPGlassHinge(QWidget* AOwner, TPartProperties* arPartProperties);

    static std::string StaticClassName() { return "TfrmPPGlassHinge"; }
    std::string ClassName() const override { return StaticClassName(); }

    void mLoadData() override;
    void mSaveData() override;

    THingeLimitsControls Limits;

private:
    TPPGlassHinge& GlassHinge() const;
};

} // namespace vardell
