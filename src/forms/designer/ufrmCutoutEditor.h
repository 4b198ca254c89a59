#pragma once
// The "Cutout Editor": the kind of one cutout and of its inset, and the cutout's measurements in
// the pattern frame of its kind and the inset frame of its inset. A change of kind or inset kind
// is written into the cutout at once (the cutout replaces its properties or inset object with a
// fresh one) and the frame is rebuilt; the measurements are written only by OK. Hosts that must
// undo everything open the dialog on a copy of their cutout and take the copy on OK.
//
// In dual mode "Show Imperial" / "Show Metric" switch the program's measuring system (for good)
// and every measurement is shown again in it; an internal user also gets the button that
// recomputes the values of the system not shown.

#include "forms/designer/ufrmCP.h"
#include "forms/designer/ufrmCutoutInsetBase.h"
#include "forms/framework/Editors.h"
#include "forms/framework/ufrmCustomDataEditor.h"

#include <string>

namespace vardell {

class TCutoutBase;

inline constexpr const char* rsSpecifyCutoutType = "You must specify a cutout type.";
inline constexpr const char* rsResetMetricValues = "Reset Metric Values";
inline constexpr const char* rsResetImperialValues = "Reset Imperial Values";

class TfrmCutoutEditor : public TfrmCustomDataEditor {
    Q_OBJECT
public:
    // ACutout is not owned; it must outlive the dialog.
    TfrmCutoutEditor(QWidget* AOwner, TCutoutBase* ACutout);
    ~TfrmCutoutEditor() override;

    static std::string StaticClassName() { return "TfrmCutoutEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    TCutoutBase* Cutout() const noexcept { return FCutout; }
    // The frames of the cutout's kind and inset; nullptr when there is none.
    TfrmCP* PropertiesFrame() const noexcept { return FfrmProperties.get(); }
    TfrmCutoutInsetBase* InsetFrame() const noexcept { return FfrmInset.get(); }

    // The inherited load, then the two combos from the cutout (which build the frames).
    void mLoadData() override;
    // A kind is needed (the combo focused); then the pattern frame's save, then the inset's.
    void mSaveData() override;
    // The dialog's own edits, then both frames.
    void ReloadDefaultUnits() override;
    void ResetOtherDualModeValue() override;
    void SetEnabled(bool AValue) override;

    // --- components ---
    TLayoutGroup* grpCutoutProperties;
    TLayoutItem* lciCutoutType;
    TImageComboBox* cbxCutoutType;
    TLayoutGroup* grpInset;
    TLayoutItem* lciInsetType;
    TImageComboBox* cbxInsetType;
    TLayoutGroup* grpDefaultUnits;
    TRadioButton* rbImperial;
    TRadioButton* rbMetric;
    TLayoutItem* lciResetMetricValues;
    TButton* btnResetOtherValue;

protected:
    // The inherited steps; the combos take the shared items, the reset button shows only for an
    // internal user, and the radio buttons' handlers are detached.
    void AfterConstruction() override;
    // The units group in dual mode only, the radio buttons from the program's system, the system
    // applied; then the inherited show (which loads the data).
    void FormShow(QObject* ASender) override;

private:
    void CutoutTypeChanged();
    void InsetTypeChanged();
    // The program's system from the radio buttons; every measurement shown again.
    void ApplyDisplaySystem();
    void AttachRadioHandlers(bool AAttach);
    void RebuildPropertiesFrame();
    void RebuildInsetFrame();
    // A new frame's wiring: its changes mark the dialog's data changed, it takes the dialog's
    // enabled state.
    void WireFrame(TfrmCustomData& AFrame);

    TCutoutBase* FCutout;
    TFormPtr<TfrmCP> FfrmProperties;
    TFormPtr<TfrmCutoutInsetBase> FfrmInset;
    // Where the frames' groups are placed: the last rows of the two groups.
    TLayoutGroup* grpPropertiesFrame;
    TLayoutGroup* grpInsetFrame;
};

} // namespace vardell
