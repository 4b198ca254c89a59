#pragma once
// The "Glass Header Editor": the glass lid over the doors of a design whose head support is a
// glass header. It shows the header's tight length and edits its actual length (typed only while
// "Override" is ticked), its width, its glass thickness and its glass type, chosen from the
// active glass types of the account's glass catalogue.
//
// The dialog edits the header of its working copy of the design; OK stores every field into it,
// and the copy is applied to the editor window's shower inside one update bracket, so the design
// recalculates once: the tight length again and, unless the length is overridden, the length too.
// With no glass type chosen (the header's own type may be one the list does not offer, because it
// is no longer active) OK keeps the header's type. Cancel applies nothing.

#include "forms/designer/ufrmBOShowerDataEditorBase.h"
#include "forms/framework/Editors.h"

#include <string>

namespace vardell {

class TGlassHeader;
class TZRValueEdit;

inline constexpr const char* rsGlassHeaderEditorCaption = "Glass Header Editor";

class TfrmBOGlassHeaderEditor : public TfrmBOShowerDataEditorBase {
    Q_OBJECT
public:
    // AShower is the editor window's shower (not owned); the design factory comes from
    // AContainer, the program-wide container when none is given.
    TfrmBOGlassHeaderEditor(QWidget* AOwner, TShower* AShower, TContainer* AContainer = nullptr);

    static std::string StaticClassName() { return "TfrmBOGlassHeaderEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The header being edited: the working copy's.
    TGlassHeader& GlassHeader() const;

    // The header into the controls.
    void LoadFromShower() override;
    // The actual length editable exactly while "Override" is ticked.
    void UpdateControls() override;
    bool ApplyInUpdate() const override { return true; }
    // The controls into the header, then the inherited checks.
    void mSaveData() override;

    // --- components ---
    TLayoutGroup* grpGlassLid;
    TZRValueEdit* edtTightLength;
    TZRValueEdit* edtActualLength;
    TCheckBox* chkOverrideLength;
    TZRValueEdit* edtActualWidth;
    TZRValueEdit* edtGlassThickness;
    TImageComboBox* cbxGlassType;
};

} // namespace vardell
