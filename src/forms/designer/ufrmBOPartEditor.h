#pragma once
// The "Part Properties Editor": the design's selected part with its code, description and type,
// and below them the group that holds the properties frame of the part's type (a part type
// without a frame shows the header fields alone). It works on a working copy of the design; OK
// saves the frame into the copy's part and the base copies the design back.

#include "forms/designer/ufrmBOShowerDataEditorBase.h"
#include "forms/framework/Editors.h"

#include <string>

namespace vardell {

class TPart;

inline constexpr const char* rsPartEditorCaption = "Part Properties Editor";

class TfrmBOPartEditor : public TfrmBOShowerDataEditorBase {
    Q_OBJECT
public:
    TfrmBOPartEditor(QWidget* AOwner, TShower* AOriginalShower, TContainer* AContainer = nullptr);
    ~TfrmBOPartEditor() override;

    static std::string StaticClassName() { return "TfrmBOPartEditor"; }
    std::string ClassName() const override { return StaticClassName(); }

    // The working copy's selected part.
    TPart* Part() const;

    // The header fields from the part.
    void LoadFromShower() override;

    // --- components ---
    TTextEdit* edtPartCode;
    TTextEdit* edtDescription;
    TImageComboBox* cbxPartType;
    TLayoutGroup* grpPartProperties;

protected:
    void AfterConstruction() override;
};

} // namespace vardell
