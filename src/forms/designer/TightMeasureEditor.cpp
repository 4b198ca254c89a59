/*
 * Turns a typed text into a length change on the shower and keeps count of which measure the host
 * should open next. SetTightMeasure loads a measure with FSettingMeasure raised, so text written
 * by code is not taken for an edit when EditValueChanged runs. TabKey, EditValueChanged and
 * DoCloseUp step the same FCurrentMeasureIndex, and the Tab flags keep one move from being counted
 * twice. The text comes from the virtual UpdateDisplayText, which the head slope variant overrides
 * to show an outage in place of a length.
 */
#include "forms/designer/TightMeasureEditor.h"

#include "business/Outage.h"
#include "business/Shower.h"
#include "business/TightMeasure.h"
#include "core/ZRValue.h"
#include "forms/designer/ufrmBOTightMeasureEditor.h"
#include "forms/designer/unitStyleSheet.h"
#include "forms/framework/ZRValueEdit.h"
#include "platform_qt/ErrorGuard.h"

#include <QFocusEvent>
#include <QPalette>

namespace vardell {

namespace {

// The drop-down button's width beside the style sheet's edit width.
constexpr int cDropDownButtonWidth = 13;

// Asked afresh at each use, so a switch of the default system reaches the mask the next time a
// measure is set.
int CurrentMeasuringSystem() {
    return DefaultMeasuringSystem().Metric() ? cMeasuringSystemMetric : cMeasuringSystemImperial;
}

} // namespace

TkwTightMeasureEdit::TkwTightMeasureEdit(QWidget* AOwner, TShower* AShower)
    : TQvPopupEdit(AOwner)
    , FShower(AShower) {
    setObjectName(QStringLiteral("TightMeasureEdit"));
    const TssBuildViewStyle& style = BuildViewStyle();
    resize(style.Edit.Properties().Width + cDropDownButtonWidth, style.Edit.Properties().Height);
    setAlignment(Qt::AlignCenter);
    setFont(style.StyleNormal.Font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, style.StyleNormal.FontColor);
    setPalette(palette);
    SetTextEditable(true);
    clear();
    SetUnitEditMask(*this, UnitEditMask(CurrentMeasuringSystem(), TUnitType::utLinear));
    SetMaskErrorText(QString::fromStdString(UnitEditErrorText()));
}

TfrmBOTightMeasureEditor* TkwTightMeasureEdit::EditorForm() const {
    return qobject_cast<TfrmBOTightMeasureEditor*>(PopupControl());
}

// AValue may be null: the text is then blanked and the measure index stays where it was.
void TkwTightMeasureEdit::SetTightMeasure(TTightMeasureBase* AValue) {
    FSettingMeasure = true;
    try {
        FTightMeasure = AValue;
        FDataChanged = false;
        if (AValue != nullptr)
            FCurrentMeasureIndex = AValue->Index();
        // The mask and its message follow the program's measuring system.
        if (TextEditable()) {
            SetUnitEditMask(*this, UnitEditMask(CurrentMeasuringSystem(), TUnitType::utLinear));
            SetMaskErrorText(QString::fromStdString(UnitEditErrorText()));
        }
        UpdateDisplayText();
    } catch (...) {
        // Without this reset a failed load would leave EditValueChanged ignoring all later typing.
        FSettingMeasure = false;
        throw;
    }
    FSettingMeasure = false;
}

void TkwTightMeasureEdit::UpdateDisplayText() {
    setText(FTightMeasure != nullptr ? QString::fromStdString(FTightMeasure->Length().AsString(false, false))
                                     : QString());
}

void TkwTightMeasureEdit::ShowOver(const QWidget& ADimension) {
    // A dimension narrower than the edit gives a negative offset, so the edit overhangs it on both
    // sides: x 100, width 40 and an edit 73 wide give 100 + (-33) / 2 = 84.
    move(ADimension.x() + (ADimension.width() - width()) / 2,
         ADimension.y() + (ADimension.height() - height()) / 2);
    show();
    raise();
}

void TkwTightMeasureEdit::TabKey(bool ABackwards) {
    // The flags also record that the step below is already counted: from index 4, Tab leaves 5 and
    // Shift+Tab leaves 3.
    FTabPressed = !ABackwards;
    FShiftTabPressed = ABackwards;
    FCurrentMeasureIndex += ABackwards ? -1 : 1;
}

void TkwTightMeasureEdit::EditValueChanged() {
    if (FTightMeasure == nullptr || FSettingMeasure || FShower == nullptr)
        return;
    const std::string text = this->text().toStdString();
    FShower->BeginUpdate();
    try {
        if (FTightMeasure->IsComposite())
            FTightMeasure->AssignLength(text);
        else
            FTightMeasure->AsTightMeasure().AssignLength(text, true);
    } catch (...) {
        --FCurrentMeasureIndex;
        FShower->EndUpdate();
        throw;
    }
    FDataChanged = true;
    // TabKey has already moved the index when a Tab flag is set, so only a length entered another
    // way steps it here.
    if (!FTabPressed && !FShiftTabPressed)
        ++FCurrentMeasureIndex;
    FShower->EndUpdate();
    TQvPopupEdit::EditValueChanged();
}

void TkwTightMeasureEdit::PopupShown() {
    TfrmBOTightMeasureEditor* form = EditorForm();
    // isVisibleTo tells whether the field will show once the form does, even if the form itself is
    // still hidden.
    if (form != nullptr && form->edtTightLength->isVisibleTo(form)) {
        form->edtTightLength->setFocus(Qt::PopupFocusReason);
        form->edtTightLength->selectAll();
        return;
    }
    TQvPopupEdit::PopupShown();
}

void TkwTightMeasureEdit::DoCloseUp() {
    if (TfrmBOTightMeasureEditor* form = EditorForm()) {
        // Tab keys pressed inside the drop-down are tracked by the form's own flags, apart from
        // those of this edit.
        if (form->TabPressed())
            ++FCurrentMeasureIndex;
        else if (form->ShiftTabPressed())
            --FCurrentMeasureIndex;
    }
    TQvPopupEdit::DoCloseUp();
}

void TkwTightMeasureEdit::focusInEvent(QFocusEvent* AEvent) {
    TQvPopupEdit::focusInEvent(AEvent);
    if (AEvent->reason() != Qt::PopupFocusReason)
        RunGuarded([this] { FireEvent(OnEnter, this); });
}

void TkwTightMeasureEdit::focusOutEvent(QFocusEvent* AEvent) {
    // The inherited step takes a typed text first.
    TQvPopupEdit::focusOutEvent(AEvent);
    if (AEvent->reason() != Qt::PopupFocusReason)
        RunGuarded([this] { FireEvent(OnExit, this); });
}

// --- TkwHeadSlopeOutageEdit -------------------------------------------------------------------

TkwHeadSlopeOutageEdit::TkwHeadSlopeOutageEdit(QWidget* AOwner, TShower* AShower)
    : TkwTightMeasureEdit(AOwner, AShower) {
    setObjectName(QStringLiteral("HeadSlopeOutageEdit"));
    SetTextEditable(false);
    // The outage text is no length, so the base constructor's mask must not check it. With text
    // editing off, SetTightMeasure does not put the mask back.
    setValidator(nullptr);
}

void TkwHeadSlopeOutageEdit::UpdateDisplayText() {
    setText(FTightMeasure != nullptr ? QString::fromStdString(FTightMeasure->Outage().AsString(false))
                                     : QString());
}

} // namespace vardell
