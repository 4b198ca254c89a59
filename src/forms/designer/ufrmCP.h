#pragma once
// The frames that edit the measurements of one cutout kind: the base frame TfrmCP over the
// kind's properties object, and one member frame per cutout kind. Each frame shows the legend
// picture of the kind (every measurement marked with a letter) beside one measurement edit per
// letter, captioned with it. A frame never lives on its own: its host makes the member of the
// cutout's kind through CutoutPropertiesFrameMaker, moves the frame's layout into its own, wires
// OnDataChange and loads it.
//
// Loading copies both systems of every measurement into its edit; saving first checks the plain
// text edits (the countersink angle) and refuses an empty one before anything is written, then
// assigns every measurement from its edit (both systems).

#include "core/Types.h"
#include "forms/framework/Editors.h"
#include "forms/framework/ufrmCustomData.h"

#include <QPixmap>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QLabel;

namespace vardell {

class TCutoutProperties;
class TCPDoubleHoleCounterSunk;
class TCPDoubleKeyHole;
class TCPHoleCounterSunk;
class TCPHoleDouble;
class TCPHoleQuadruple;
class TCPHoleSingle;
class TCPHoleTriple;
class TCPKeyHole;
class TCPMouseEars;
class TCPMouseEarsAlt;
class TCPNotchRectRoundedDoubleHole;
class TCPNotchRectRoundedSingleHole;
class TCPNotchRectRoundedSingleKeyHole;
class TCPNotchRound;
class TCPRectangle;
class TCPRoundedRectangle;
class TCPUNotch;
class TZRValue;
class TZRValueEdit;

inline constexpr const char* rsEnterAllCutoutProperties = "You must enter all of the Cutout Properties.";
inline constexpr const char* rsNoImageAvailable = "NO IMAGE AVAILABLE";
inline constexpr const char* rsCutoutLegendDiameter = "\u00d8";

// The legend picture named "PNG_" followed by AClassName, looked up among the built-in cutout
// pictures without regard to case; a null pixmap when there is none or it does not read.
QPixmap CutoutPicture(const std::string& AClassName);

// What the cutout frames share: the lettered measurement edits bound to the values they edit,
// the plain text edits checked before a save, and the picture.
class TCutoutFrameItems {
public:
    // A measurement edit and the value it shows and writes (looked up on every load and save,
    // so a getter that computes its value is asked each time).
    struct TBinding {
        TZRValueEdit* Edit;
        std::function<TZRValue&()> Value;
    };

    const std::vector<TBinding>& Bindings() const noexcept { return FBindings; }
    // The lettered items in the order they stand in their group.
    const std::vector<TLayoutItem*>& LetteredItems() const noexcept { return FItems; }

protected:
    // A measurement edit captioned ALetter with the hint AHint (none when empty), placed last in
    // AGroup and bound to AValue.
    TZRValueEdit* AddMeasure(TLayoutGroup& AGroup, const QString& AName, const QString& ALetter,
                             std::function<TZRValue&()> AValue, const QString& AHint = QString());
    // The plain text edit of a countersink angle, captioned "Angle".
    TTextEdit* AddAngle(TLayoutGroup& AGroup);
    // The check box "Countersink front", caption-less.
    TCheckBox* AddCountersinkFront(TLayoutGroup& AGroup);

    // Every measurement edit from its value (both systems).
    void LoadBindings();
    // Every value from its edit (both systems).
    void SaveBindings();
    // Raises rsEnterAllCutoutProperties when a plain text edit of AForm (one of exactly that
    // class, not a measurement edit) holds only blanks.
    static void CheckPlainTextEdits(const QWidget& AForm);
    // The angle's text as a number; a text that is no number is refused as an empty one.
    static double AngleOf(const TTextEdit& AEdit);
    // Shows the picture of AClassName in AImage, or the caption "NO IMAGE AVAILABLE".
    static void ShowPicture(QLabel& AImage, const std::string& AClassName);

private:
    std::vector<TBinding> FBindings;
    std::vector<TLayoutItem*> FItems;
};

class TfrmCP : public TfrmCustomData, public TCutoutFrameItems {
    Q_OBJECT
public:
    // arCutoutProperties is not owned; it must outlive the frame.
    TfrmCP(QWidget* AOwner, TCutoutProperties* arCutoutProperties);

    static std::string StaticClassName() { return "TfrmCP"; }
    std::string ClassName() const override { return StaticClassName(); }

    TCutoutProperties* CutoutProperties() const noexcept { return FCutoutProperties; }

    // The measurements from the properties; the inherited step last.
    void mLoadData() override;
    // The plain text check, then every measurement from its edit.
    void mSaveData() override;

    // --- components ---
    TLayoutGroup* grpCutoutProperties;
    TLayoutGroup* grpImage;
    QLabel* imgCutout;

protected:
    // The inherited steps, then the units reloaded and the picture of the properties' class.
    void AfterConstruction() override;
    // The inherited show; then the layout control takes its content's width, which becomes the
    // frame's minimum width.
    void FormShow(QObject* ASender) override;
    // The properties as AClass; another class raises EkwDeveloperException.
    template <class AClass>
    AClass& PropertiesAs() const;

    TCutoutProperties* FCutoutProperties;
};

// Makes the member frame of one cutout kind on the cutout's properties.
using TCutoutPropertiesFrameMaker = std::function<TFormPtr<TfrmCP>(QWidget* AOwner, TCutoutProperties* AProperties)>;
// The maker of the frame for AType; empty for ctNone, the legacy kinds and values outside the
// enumeration.
TCutoutPropertiesFrameMaker CutoutPropertiesFrameMaker(TCutoutType AType);
// The frame class name for AType, "" when it has none.
std::string CutoutPropertiesFrameClassName(TCutoutType AType);

// --- the member frames ---------------------------------------------------------------------

class TfrmCPHoleSingle : public TfrmCP {
    Q_OBJECT
public:
    TfrmCPHoleSingle(QWidget* AOwner, TCutoutProperties* AProperties);
    static std::string StaticClassName() { return "TfrmCPHoleSingle"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCPHoleSingle& Properties() const;
    TZRValueEdit* edtHoleOffsetInwards;
    TZRValueEdit* edtHoleDiameter;
};

class TfrmCPHoleDouble : public TfrmCP {
    Q_OBJECT
public:
    TfrmCPHoleDouble(QWidget* AOwner, TCutoutProperties* AProperties);
    static std::string StaticClassName() { return "TfrmCPHoleDouble"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCPHoleDouble& Properties() const;
};

class TfrmCPHoleTriple : public TfrmCP {
    Q_OBJECT
public:
    TfrmCPHoleTriple(QWidget* AOwner, TCutoutProperties* AProperties);
    static std::string StaticClassName() { return "TfrmCPHoleTriple"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCPHoleTriple& Properties() const;
};

class TfrmCPHoleQuadruple : public TfrmCP {
    Q_OBJECT
public:
    TfrmCPHoleQuadruple(QWidget* AOwner, TCutoutProperties* AProperties);
    static std::string StaticClassName() { return "TfrmCPHoleQuadruple"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCPHoleQuadruple& Properties() const;
};

// The countersunk frames also load and save the angle and the front flag.
class TfrmCPHoleCounterSunk : public TfrmCP {
    Q_OBJECT
public:
    TfrmCPHoleCounterSunk(QWidget* AOwner, TCutoutProperties* AProperties);
    static std::string StaticClassName() { return "TfrmCPHoleCounterSunk"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCPHoleCounterSunk& Properties() const;
    void mLoadData() override;
    void mSaveData() override;
    TTextEdit* edtCountersinkAngle;
    TCheckBox* chkCountersinkOnFront;
};

class TfrmCPHoleDoubleCounterSunk : public TfrmCP {
    Q_OBJECT
public:
    TfrmCPHoleDoubleCounterSunk(QWidget* AOwner, TCutoutProperties* AProperties);
    static std::string StaticClassName() { return "TfrmCPHoleDoubleCounterSunk"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCPDoubleHoleCounterSunk& Properties() const;
    void mLoadData() override;
    void mSaveData() override;
    TTextEdit* edtCountersinkAngle;
    TCheckBox* chkCountersinkOnFront;
};

class TfrmCPMouseEars : public TfrmCP {
    Q_OBJECT
public:
    TfrmCPMouseEars(QWidget* AOwner, TCutoutProperties* AProperties);
    static std::string StaticClassName() { return "TfrmCPMouseEars"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCPMouseEars& Properties() const;
};

class TfrmCPMouseEarsAlt : public TfrmCP {
    Q_OBJECT
public:
    TfrmCPMouseEarsAlt(QWidget* AOwner, TCutoutProperties* AProperties);
    static std::string StaticClassName() { return "TfrmCPMouseEarsAlt"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCPMouseEarsAlt& Properties() const;
};

// The one frame whose offset may be negative: the centre of a round notch may lie outside the
// glass, so its A edit takes the signed mask of the current system.
class TfrmCPNotchRound : public TfrmCP {
    Q_OBJECT
public:
    TfrmCPNotchRound(QWidget* AOwner, TCutoutProperties* AProperties);
    static std::string StaticClassName() { return "TfrmCPNotchRound"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCPNotchRound& Properties() const;
    // The inherited reload, then the signed mask for the offset.
    void ReloadDefaultUnits() override;
    TZRValueEdit* edtHoleOffsetInwards;
};

class TfrmCPNotchRect : public TfrmCP {
    Q_OBJECT
public:
    TfrmCPNotchRect(QWidget* AOwner, TCutoutProperties* AProperties);
    static std::string StaticClassName() { return "TfrmCPNotchRect"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCPRectangle& Properties() const;
};

class TfrmCPRoundedRectangle : public TfrmCP {
    Q_OBJECT
public:
    TfrmCPRoundedRectangle(QWidget* AOwner, TCutoutProperties* AProperties);
    static std::string StaticClassName() { return "TfrmCPRoundedRectangle"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCPRoundedRectangle& Properties() const;
};

class TfrmCPNotchRectRoundedSingleHole : public TfrmCP {
    Q_OBJECT
public:
    TfrmCPNotchRectRoundedSingleHole(QWidget* AOwner, TCutoutProperties* AProperties);
    static std::string StaticClassName() { return "TfrmCPNotchRectRoundedSingleHole"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCPNotchRectRoundedSingleHole& Properties() const;
};

// Saving also clears the second hole's offset inwards, which the frame does not show.
class TfrmCPNotchRectRoundedDoubleHole : public TfrmCP {
    Q_OBJECT
public:
    TfrmCPNotchRectRoundedDoubleHole(QWidget* AOwner, TCutoutProperties* AProperties);
    static std::string StaticClassName() { return "TfrmCPNotchRectRoundedDoubleHole"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCPNotchRectRoundedDoubleHole& Properties() const;
    void mSaveData() override;
};

class TfrmCPNotchRectRoundedSingleKeyHole : public TfrmCP {
    Q_OBJECT
public:
    TfrmCPNotchRectRoundedSingleKeyHole(QWidget* AOwner, TCutoutProperties* AProperties);
    static std::string StaticClassName() { return "TfrmCPNotchRectRoundedSingleKeyHole"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCPNotchRectRoundedSingleKeyHole& Properties() const;
};

class TfrmCPUNotch : public TfrmCP {
    Q_OBJECT
public:
    TfrmCPUNotch(QWidget* AOwner, TCutoutProperties* AProperties);
    static std::string StaticClassName() { return "TfrmCPUNotch"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCPUNotch& Properties() const;
};

class TfrmCPKeyHole : public TfrmCP {
    Q_OBJECT
public:
    TfrmCPKeyHole(QWidget* AOwner, TCutoutProperties* AProperties);
    static std::string StaticClassName() { return "TfrmCPKeyHole"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCPKeyHole& Properties() const;
};

class TfrmCPKeyHoleDouble : public TfrmCP {
    Q_OBJECT
public:
    TfrmCPKeyHoleDouble(QWidget* AOwner, TCutoutProperties* AProperties);
    static std::string StaticClassName() { return "TfrmCPKeyHoleDouble"; }
    std::string ClassName() const override { return StaticClassName(); }
    TCPDoubleKeyHole& Properties() const;
};

} // namespace vardell
