#pragma once
// The measure edit: a small popup edit that its host lays over the schematic's dimension of the
// measure just clicked. It shows the measure's length, takes a new length typed into it (Enter,
// or leaving it with a typed text), and drops down the measure editor form
// (TfrmBOTightMeasureEditor, its popup control). It keeps the Index of the measure to open next:
// Tab and Shift+Tab step it up and down, and a length entered without Tab steps it on, so the
// host walks from measure to measure after each change.
//
// A typed length is one update of the host's shower: a simple measure's length is assigned and
// locked, a composite's whole is assigned. A length the model refuses steps the index back and
// raises its message; the shower recalculates either way.

#include "forms/framework/Editors.h"

namespace vardell {

class TShower;
class TTightMeasureBase;
class TfrmBOTightMeasureEditor;

class TkwTightMeasureEdit : public TQvPopupEdit {
    Q_OBJECT
public:
    TkwTightMeasureEdit(QWidget* AOwner, TShower* AShower);

    // Setting a measure applies nothing: DataChanged is cleared, CurrentMeasureIndex becomes its
    // Index and the text shows it.
    TTightMeasureBase* TightMeasure() const noexcept { return FTightMeasure; }
    void SetTightMeasure(TTightMeasureBase* AValue);
    int CurrentMeasureIndex() const noexcept { return FCurrentMeasureIndex; }
    // Shows the edit centred over the measure's dimension (a sibling in the same parent).
    void ShowOver(const QWidget& ADimension);
    void SetCurrentMeasureIndex(int AValue) noexcept { FCurrentMeasureIndex = AValue; }
    bool DataChanged() const noexcept { return FDataChanged; }
    bool TabPressed() const noexcept { return FTabPressed; }
    bool ShiftTabPressed() const noexcept { return FShiftTabPressed; }
    void SetTabPressed(bool AValue) noexcept { FTabPressed = AValue; }
    void SetShiftTabPressed(bool AValue) noexcept { FShiftTabPressed = AValue; }

    // The text of the measure: its length without units.
    virtual void UpdateDisplayText();

    // The form whose drop-down this is (the popup control), or nullptr.
    TfrmBOTightMeasureEditor* EditorForm() const;

    // The edit takes or loses the focus (not to or from its own drop-down).
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    void TabKey(bool ABackwards) override;
    void EditValueChanged() override;
    void PopupShown() override;
    void DoCloseUp() override;
    void focusInEvent(QFocusEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;

    TShower* FShower;
    TTightMeasureBase* FTightMeasure = nullptr;

private:
    int FCurrentMeasureIndex = -1;
    bool FDataChanged = false;
    bool FTabPressed = false;
    bool FShiftTabPressed = false;
    bool FSettingMeasure = false;
};

// The head slope editor's control: it shows the measure's outage ("No Outage", or the amount
// and rise or fall), which is not typed; only its drop-down changes the outage.
class TkwHeadSlopeOutageEdit : public TkwTightMeasureEdit {
    Q_OBJECT
public:
    TkwHeadSlopeOutageEdit(QWidget* AOwner, TShower* AShower);
    void UpdateDisplayText() override;
};

} // namespace vardell
