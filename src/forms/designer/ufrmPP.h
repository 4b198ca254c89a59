#pragma once
// The frame that edits the type-specific properties of one hardware part (a TPartProperties
// object the part owns; the frame keeps a reference and owns nothing). Frames have no buttons of
// their own: a host makes the frame for the part's type (GetFormClassForPartType), moves it into a
// layout group, loads it, and on OK calls SaveData, which stores the controls into the properties
// and raises with the message of the first check that fails; nothing after that check is stored.
//
// The descendants follow the properties classes: each layer adds the controls of what its class
// adds, loads them after the inherited load and stores them after the inherited store, and reads
// the properties object as its own class (another class is a programming error).
//
// AllowUserEditing first disables every layout item the frame made, whatever it is told; with
// true each layer then enables again only the items an account may override. A frame on which it
// is never called stays fully editable. Every edit, and every cutout changed through a frame's
// buttons, marks the frame's data changed.

#include "core/Exceptions.h"
#include "core/Types.h"
#include "forms/framework/Layout.h"
#include "forms/framework/ufrmCustomData.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QIcon;

namespace vardell {

class TPartProperties;
class TLayoutItem;
class TEditButton;
class TZRValueEdit;
class TComboBox;

class TfrmPP : public TfrmCustomData {
    Q_OBJECT
public:
    TfrmPP(QWidget* AOwner, TPartProperties* arPartProperties);

    static std::string StaticClassName() { return "TfrmPP"; }
    std::string ClassName() const override { return StaticClassName(); }

    TPartProperties& PartProperties() const noexcept { return *FPartProperties; }

    // See the header comment.
    virtual void AllowUserEditing(bool AAllow);

    // In dual measuring mode every measurement edit of the frame must validate, else
    // "You must enter a value in both Inches and MM".
    void mSaveData() override;

    // The layout items this frame made, in layout order (they stay the frame's when moved into
    // a host's group).
    std::vector<TLayoutItem*> OwnItems() const;

protected:
    // The inherited steps, then the frame's items remembered and the measurement edits given
    // the current units.
    void CreateSteps() override;

    // The properties as the frame's own class.
    template <class T>
    T& Props() const {
        if (auto* props = dynamic_cast<T*>(FPartProperties))
            return *props;
        throw EkwDeveloperException("The part property frame " + ClassName() + " cannot edit " +
                                    ClassNameOfProperties() + ".");
    }

    // Enables the item AItem (its control included).
    static void EnableItem(TLayoutItem* AItem, bool AEnabled = true);
    // Loads with the change events quiet: loading is no change of the data.
    void LoadData() override;

    // Controls and groups the layers make.
    static TZRValueEdit* NewValueEdit(const char* AName, TUnitType AUnitType = TUnitType::utLinear);
    static TLayoutGroup* NewGroup(TLayoutGroup& AParent, const char* AName, const char* ACaption,
                                  TLayoutDirection ADirection = TLayoutDirection::ldVertical);
    static TLayoutItem* NewItem(TLayoutGroup& AParent, const char* AName, const char* ACaption, QWidget* AControl);
    // A change handler that marks the data changed after AThen.
    TNotifyEvent ChangedAfter(std::function<void()> AThen);

private:
    std::string ClassNameOfProperties() const;

    TPartProperties* FPartProperties;
    std::vector<QPointer<TLayoutItem>> FOwnItems;
};

// --- the frame makers by part type ---------------------------------------------------------------

using TPartPropertiesFrameMaker = std::function<TfrmPP*(QWidget* AOwner, TPartProperties* AProperties)>;

// Registers AMaker for APartType (a later registration replaces an earlier one).
void RegisterPartPropertiesFrame(TPartType APartType, TPartPropertiesFrameMaker AMaker);
// The maker registered for APartType, or an empty function.
TPartPropertiesFrameMaker GetFormClassForPartType(TPartType APartType);
// Makes the frame of APartType over AProperties through the form factory's steps; nullptr when
// no frame serves the type.
TFormPtr<TfrmPP> CreatePartPropertiesFrame(TPartType APartType, QWidget* AOwner, TPartProperties* AProperties);
// The frames of the glass-mounted part types.
void RegisterPartPropertiesFrames();

// --- helpers of the frames ------------------------------------------------------------------------

// Makes AButton a glyph button showing image AIndex of AImages, 16 pixels high.
void SetEditButtonGlyph(TEditButton& AButton, const std::vector<QIcon>& AImages, int AIndex);

// The angle text of an angle combo: empty gives 0, a decimal number its value; any other text
// raises EkwValidationException "Angle value is incorrect. Please enter a decimal number.".
double AngleFromText(const std::string& AText);
// An editable combo offering "90", "135" and "180".
TComboBox* NewAngleCombo(const char* AName);
// The angle as the combo shows it.
std::string AngleText(double AAngle);

inline constexpr const char* rsDualValueMissing = "You must enter a value in both Inches and MM";
inline constexpr const char* rsPartAngleIncorrect = "Angle value is incorrect. Please enter a decimal number.";

} // namespace vardell
