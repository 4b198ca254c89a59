#pragma once
// The "Junction Editor": one junction between two neighbouring panels of the design, its angle,
// how the glass meets (the intersection), the mitre of each panel's edge and whether the overall
// dimensions are split there, with a top-down picture of the junction.
//
// Every entry is given at once to the junction of the working copy, whose setters make their own
// update of the copy: it recalculates and notifies, and the dialog reloads its controls from it.
// The right mitre is never stored itself: a number typed there becomes the left mitre that makes
// both add up to 180 - the angle, and the junction derives the right one from it. OK only checks
// the values already in the copy; the base then copies it into the editor's shower and notifies
// it without a recalculation. Cancel drops every change with the copy.

#include "forms/designer/ufrmBOShowerDataEditorBase.h"
#include "forms/framework/Editors.h"

#include <memory>
#include <string>

namespace vardell {

class TJunction;
class TPaintBox;
class TSingleJunctionView;

inline constexpr const char* rsAngleIncorrect = "Angle value is incorrect. Please enter a decimal number.";
inline constexpr const char* rsLeftPanelMitreInvalid = "Left Panel Miter invalid and/or missing data";
inline constexpr const char* rsRightPanelMitreInvalid = "Right Panel Miter invalid and/or missing data";
inline constexpr const char* rsMitresOutOfRange = "Miters must be between 90° and -90°";
inline constexpr const char* rsIncorrectMitresForIntersection =
    "Incorrect Miters for the specified Intersection";

class TfrmBOJunctionEditor : public TfrmBOShowerDataEditorBase {
    Q_OBJECT
public:
    // AJunctionIndex is the Index of the junction in the design's junction list; a design without
    // it raises EkwDeveloperException.
    TfrmBOJunctionEditor(QWidget* AOwner, int AJunctionIndex, TShower* AOriginalShower,
                         TContainer* AContainer = nullptr);
    ~TfrmBOJunctionEditor() override;

    static std::string StaticClassName() { return "TfrmBOJunctionEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    int JunctionIndex() const noexcept { return FJunctionIndex; }
    // The junction of the working copy.
    TJunction* Junction() const noexcept { return FJunction; }
    // The picture's view of the junction, observing the working copy.
    TSingleJunctionView* View2D() const noexcept { return FView2D.get(); }

    // The controls from the junction, with the handlers off; then UpdateControls.
    void LoadFromShower() override;
    // The mitres only for a mitred intersection; the split only on a straight junction.
    void UpdateControls() override;
    // Checks the values (see the header comment); raises EkwException to refuse OK.
    void mSaveData() override;
    // Nested: the handlers do nothing from the first disable until the last enable.
    void DisableEventHandlers() override;
    void EnableEventHandlers() override;

    // --- components ---
    TLayoutGroup* grpJunctionDetails;
    TTextEdit* edtLeftPanelDesc;
    TTextEdit* edtRightPanelDesc;
    TComboBox* cbxAngle;
    TCheckBox* chkSplitDimensions;
    TImageComboBox* cbxIntersection;
    TFloatSpinEdit* edtLeftPanelMitre;
    TFloatSpinEdit* edtRightPanelMitre;
    TLayoutGroup* grpPreview;
    TPaintBox* PaintBox;

protected:
    // The inherited steps (the working copy is made), then the junction, its view and the panel
    // names, with the handlers off.
    void AfterConstruction() override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void AngleChanged();
    void IntersectionChanged();
    void SplitDimensionsChanged();
    void LeftMitreChanged();
    void RightMitreChanged();
    void PaintPreview(QPainter& APainter);
    void FreeView();

    int FJunctionIndex;
    TJunction* FJunction = nullptr;
    std::unique_ptr<TSingleJunctionView> FView2D;
    int FDisableEventsCount = 0;
    // A drawing error was shown since the working copy last changed.
    bool FDrawingErrorShown = false;
};

} // namespace vardell
