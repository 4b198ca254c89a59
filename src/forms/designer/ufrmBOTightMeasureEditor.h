#pragma once
// The drop-down form of the measure edit: the length of one tight measure with its lock, its
// outage type (a picture per choice) with its lock, and the outage amounts of a plain outage or
// of an elbow. The host sets TightMeasure before each drop-down; the drop-down opening loads the
// form (LoadData) and its closing saves it when something was changed (SaveData). The form
// works on the host's shower directly: a save is one update of it.
//
// A save reads every text first and raises EkwException with the measuring system's message
// before anything is stored when one is not a whole value; a length the model refuses leaves the
// length, both locks and the outage as they were.
//
// The form has no Cancel: its Cancel button is hidden and does nothing, and Escape or a click
// outside the drop-down close it as OK does, through the close-up handling.

#include "core/Types.h"
#include "forms/framework/ZRValueEdit.h"
#include "forms/framework/ufrmCustom.h"

#include <string>

class QPushButton;

namespace vardell {

class TImageComboBox;
class TCheckBox;
class TQvPopupEdit;
class TShower;
class TTightMeasureBase;
class TLayoutGroup;
class TLayoutItem;

inline constexpr const char* rsOverallVoidWidth = "Overall Void Width";
inline constexpr const char* rsVoidHeight = "Void Height";
inline constexpr const char* rsDoorWidth = "Door Width";
inline constexpr const char* rsVoidWidth = "Void Width";

// The descriptions of the outage types, by ordinal.
std::string OutageTypeDescription(TOutageType AType);

// A measurement edit of the form that tells whether it was left with Tab or Shift+Tab. Entering
// it clears both flags; OnTabExit fires after a Tab or Shift+Tab set them.
class TTightMeasureValueEdit : public TZRValueEdit {
    Q_OBJECT
public:
    explicit TTightMeasureValueEdit(QWidget* AParent = nullptr);
    bool TabPressed() const noexcept { return FTabPressed; }
    bool ShiftTabPressed() const noexcept { return FShiftTabPressed; }
    void SetTabPressed(bool AValue) noexcept { FTabPressed = AValue; }
    void SetShiftTabPressed(bool AValue) noexcept { FShiftTabPressed = AValue; }
    // The text when the mask takes it whole; EkwException with the measuring system's message
    // otherwise.
    std::string CheckedText() const;

    TNotifyEvent OnTabExit;

protected:
    bool event(QEvent* AEvent) override;
    void focusInEvent(QFocusEvent* AEvent) override;

private:
    bool FTabPressed = false;
    bool FShiftTabPressed = false;
};

class TfrmBOTightMeasureEditor : public TfrmCustom {
    Q_OBJECT
public:
    TfrmBOTightMeasureEditor(QWidget* ASender, TShower* AShower);
    // Writes the Auto-Popup tick back to the registry.
    ~TfrmBOTightMeasureEditor() override;

    static std::string StaticClassName() { return "TfrmBOTightMeasureEditor"; }
    std::string ClassName() const override { return StaticClassName(); }
    bool AutoSizeToContent() const override { return true; }
    // The inherited sizing; in an open drop-down the drop-down takes the new size too.
    void SizeFormToContent() override;

    TTightMeasureBase* TightMeasure() const noexcept { return FTightMeasure; }
    void SetTightMeasure(TTightMeasureBase* AValue) noexcept { FTightMeasure = AValue; }
    TQvPopupEdit* ParentPopupEdit = nullptr;

    // Fills the controls from the measure; SaveData applies them to it (see the header comment).
    void LoadData();
    void SaveData();
    bool DataModified() const { return LengthModified() || OutageModified(); }
    bool LengthModified() const;
    bool OutageModified() const;
    virtual bool AutoPopup() const;

    bool OkButtonClicked() const noexcept { return FOkButtonClicked; }
    void SetOkButtonClicked(bool AValue) noexcept { FOkButtonClicked = AValue; }
    bool TabPressed() const { return edtTightLength->TabPressed(); }
    bool ShiftTabPressed() const { return edtTightLength->ShiftTabPressed(); }
    void SetTabPressed(bool AValue) { edtTightLength->SetTabPressed(AValue); }
    void SetShiftTabPressed(bool AValue) { edtTightLength->SetShiftTabPressed(AValue); }

    // The combo's outage type, -1 when it shows none.
    int ComboOutageType() const;
    // What a change of the outage type shows (also run by LoadData, without focusing).
    void OutageTypeChange(bool AFocus);

    // --- controls ---
    TLayoutGroup* grpLength;
    TLayoutItem* lciTightLength;
    TTightMeasureValueEdit* edtTightLength;
    TLayoutItem* lciLengthLocked;
    TCheckBox* chkLengthLocked;
    TLayoutItem* lciOutageType;
    TImageComboBox* cbxOutageType;
    TLayoutItem* lciOutageLocked;
    TCheckBox* chkOutageLocked;
    TLayoutItem* lciOutageAmount;
    TTightMeasureValueEdit* edtOutageAmount;
    TLayoutGroup* grpElbow;
    TTightMeasureValueEdit* edtElbowHighOutage;
    TTightMeasureValueEdit* edtElbowHeight;
    TTightMeasureValueEdit* edtElbowLowOutage;
    TLayoutItem* lciAutoPopup;
    TCheckBox* chkAutoPopup;
    QPushButton* btnOk;
    TLayoutItem* lciCancel;
    QPushButton* btnCancel;

protected:
    void AfterConstruction() override;
    void keyPressEvent(QKeyEvent* AEvent) override;

public:
    // Escape and the dialog's own endings close the drop-down instead of the form.
    void reject() override;
    void accept() override;

private:
    void FillOutageCombo();
    void CloseDropDown();
    bool IsStepKind() const;

    TShower* FShower;
    TTightMeasureBase* FTightMeasure = nullptr;
    bool FEventsDisabled = false;
    bool FOrigLengthLockedValue = false;
    std::string FOrigLengthValue;
    bool FOrigOutageLockedValue = false;
    int FOrigOutageType = -1;
    int FPrevOutageType = -1;
    std::string FOrigOutageValue;
    std::string FOrigElbowHeight;
    std::string FOrigElbowLowOutage;
    std::string FOrigElbowHighOutage;
    bool FOkButtonClicked = false;
    std::string FRegistryKey;
};

// The outage part alone, for the head measures: the length and the Auto-Popup tick are hidden,
// and a click on a measure always drops the form down.
class TfrmBOHeadSlopeMeasureEditor : public TfrmBOTightMeasureEditor {
    Q_OBJECT
public:
    TfrmBOHeadSlopeMeasureEditor(QWidget* ASender, TShower* AShower);
    static std::string StaticClassName() { return "TfrmBOHeadSlopeMeasureEditor"; }
    std::string ClassName() const override { return StaticClassName(); }
    bool AutoPopup() const override { return true; }
};

} // namespace vardell
