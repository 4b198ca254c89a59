#pragma once
// The one edit control for a length, area or weight: it owns a TZRValue, shows and takes the value
// in the program-wide measuring system through a regular-expression mask, shows the unit as the
// caption of its button, and in dual mode opens the "Edit Imperial & Metric" dialog from that
// button, where both systems' values are set.
//
// The masks live here, for the edit and the dialog alike.

#include "core/Types.h"
#include "core/ZRValue.h"
#include "forms/framework/Editors.h"

#include <string>

class QKeyEvent;
class QLineEdit;

namespace vardell {

// The edit mask of a value typed in AMeasuringSystem (1 metric, 2 imperial) for AUnitType: a
// regular expression matched against the whole text. Metric lengths are whole millimetres;
// imperial lengths whole inches with a fraction in sixteenths (after a blank or a hyphen) or a
// decimal sixteenth, or either alone; areas and weights decimal numbers. "" outside the lists.
std::string UnitEditMask(int AMeasuringSystem, TUnitType AUnitType);
// The mask of a length that may be negative, typed in AMeasuringSystem: the linear mask with an
// optional minus sign before the whole number (metric "-?\d+"), and in imperial also before a
// fraction alone and before a decimal alone. "" outside the two systems.
std::string SignedLinearEditMask(int AMeasuringSystem);

// What a text the mask refuses is told with, by measuring system (1 metric, 2 imperial).
inline constexpr const char* rsWholeMmMessage = "Please enter a value in whole MM";
inline constexpr const char* rsSixteenthsMessage = "Please enter a value in 1/16 of an inch";
// The message of the program-wide measuring system.
std::string UnitEditErrorText();

// Gives AEdit a validator over AMask, anchored over the whole text. Text that can still become a
// match is accepted while typing ("12 3/" on the way to "12 3/4"); a key that makes the text
// impossible to complete is refused. The validator replaced is freed when AEdit owned it.
void SetUnitEditMask(QLineEdit& AEdit, const std::string& AMask);

class TZRValueEdit : public TButtonEdit {
    Q_OBJECT
public:
    explicit TZRValueEdit(QWidget* AParent = nullptr);
    ~TZRValueEdit() override;

    // The value shown, in both systems.
    const TZRValue& Value() const noexcept { return FValue; }
    TUnitType UnitType() const noexcept { return FValue.UnitType(); }
    // Sets the unit type and reloads the mask and the unit caption.
    void SetUnitType(TUnitType AValue);

    // The value in the current measuring system.
    double GetValue() const { return FValue.GetValue(); }
    // Sets the current system's value only; the other system's value keeps what it had.
    void SetValue(double AValue);
    // Sets both values (refused whole, with EkwDeveloperException, when one is not finite).
    void SetValue(double AValueImperial, double AValueMetric);
    // Copies AZRValue's two values.
    void SetValue(const TZRValue& AZRValue);

    // Gives the unit button the current system's unit, the edit its mask, and rewrites the text in
    // the current system. Called after the program-wide measuring system changed. Until the next
    // reload, typed text is read in the system the mask was loaded for, also when the program's
    // system changes in between.
    void ReloadDefaultUnits();
    // The system the mask was last loaded for (1 metric, 2 imperial).
    int LoadedMeasuringSystem() const noexcept { return FLoadedSystem; }
    // Brings the other system's value in line with the current system's, through the unit type's
    // converter.
    void ResetOtherDualModeValue();
    // Always true: the mask does the checking.
    bool Validate() const { return true; }

    // The button's work: opens the dialog in dual mode, else nothing.
    void ButtonClick();

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    // After every change of the text that neither a mask reload nor a SetValue made: a text that
    // passes the validity test of the system the mask was loaded for is parsed into that system's
    // value. A leading minus sign (only a signed mask lets one be typed) negates the rest.
    void TextChanged();
    void WriteText();

    TZRValue FValue{TUnitType::utLinear};
    bool FUpdatingEditMask = false;
    bool FSettingValue = false;
    int FLoadedSystem = 1;
};

} // namespace vardell
